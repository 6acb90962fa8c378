#pragma once
// Texts of the program are Windows-1252 bytes; terminals, JSON and Linux
// file names speak UTF-8. These two functions are the only bridge in core.

#include <string>
#include <string_view>

namespace ctimer {

std::string Cp1252ToUtf8(std::string_view text);
// Characters without a Windows-1252 form become "?"; malformed UTF-8 bytes
// are taken as Windows-1252 bytes already.
std::string Utf8ToCp1252(std::string_view text);

}  // namespace ctimer
