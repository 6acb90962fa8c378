#pragma once

#include <optional>
#include <string>

namespace ctimer {

// Writes prompt to the controlling terminal and reads one line with echo
// off; nullopt when the process has no terminal.
std::optional<std::string> AskPasswordOnTerminal(const std::string& prompt);

}  // namespace ctimer
