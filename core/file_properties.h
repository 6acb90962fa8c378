#pragma once
// The texts the file properties dialog shows for a month window's file.

#include <string>

#include "core/date_time.h"

namespace ctimer {

struct FileProperties {
  std::string FileName;  // name with extension, no folder
  std::string Folder;    // with its trailing separator
  std::string Type;      // extension with the dot (".ctf"); empty when none
  std::string Date;      // "yyyy-mm-dd hh:nn:ss"
  std::string Size;      // "2,50 (2560 Bytes)"; empty for a file never written
};

// A file that exists gives its modification time (local time) and size; a
// file never written gives today's date at 00:00:00 and no size.
FileProperties ComputeFileProperties(const std::string& path, const DateTime& now);

// "%.2f (%d Bytes)" of bytes / 1024 with the decimal comma.
std::string FormatFileSize(unsigned long long bytes);

}  // namespace ctimer
