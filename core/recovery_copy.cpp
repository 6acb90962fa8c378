/*
 * Names recovery copies and decides whether one should be offered. A titled month's copy is a
 * hidden file beside it. An untitled month's copy becomes an ordinary month file in the storage
 * folder, named after the moment it was written plus an optional serial.
 */
#include "core/recovery_copy.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/file_io.h"

namespace ctimer {

namespace {

bool RegularFileTime(const std::string& path, std::filesystem::file_time_type& time) {
  std::error_code error;
  // A missing path, a folder, or any error reading its state or time counts as no regular file.
  if (!std::filesystem::is_regular_file(path, error) || error) return false;
  time = std::filesystem::last_write_time(path, error);
  return !error;
}

}  // namespace

std::string RecoveryCopyPath(const std::string& filePath) {
  const std::string name = FileNameOf(filePath);
  // An empty name, "." or ".." gives no copy path, so HasRecoveryCopy reports none.
  if (name.empty() || name == "." || name == "..") return {};
  return FolderOf(filePath) + "." + name + ".recovery";
}

std::string UntitledRecoveryPath(const std::string& storageFolder, const std::string& untitledName,
                                 const DateTime& now, int serial) {
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d-%02d-%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  std::string name = untitledName.empty() ? std::string("Unnamed") : untitledName;
  // The untitled name comes from a language file: it must not lead elsewhere.
  for (char& c : name)
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  name += " (recovered " + std::string(stamp);
  if (serial > 0) name += " " + std::to_string(serial);
  name += ").ctf";
  return WithTrailingSeparator(storageFolder) + name;
}

bool HasRecoveryCopy(const std::string& filePath) {
  const std::string copy = RecoveryCopyPath(filePath);
  std::filesystem::file_time_type copyTime;
  if (copy.empty() || !RegularFileTime(copy, copyTime)) return false;
  std::filesystem::file_time_type fileTime;
  // There is a copy but no readable original: the copy is the only state left, so it is offered.
  if (!RegularFileTime(filePath, fileTime)) return true;
  // Equal times favour the copy.
  return fileTime <= copyTime;
}

}  // namespace ctimer
