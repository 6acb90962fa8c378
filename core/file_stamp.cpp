/*
 * Records whether a file exists, its size and its raw file-clock modification ticks, then compares
 * such a stamp with the file's current one. Any filesystem error yields a stamp whose exists is
 * false.
 */
#include "core/file_stamp.h"

#include <filesystem>
#include <system_error>

namespace ctimer {

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return stamp;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return stamp;
  const auto time = std::filesystem::last_write_time(path, ec);
  if (ec) return stamp;
  stamp.exists = true;
  stamp.size = size;
  stamp.modified = static_cast<std::int64_t>(time.time_since_epoch().count());
  return stamp;
}

bool ChangedOnDisk(const FileStamp& remembered, const std::string& path) {
  const FileStamp now = StampOf(path);
  // A missing file never counts as changed, even if it existed when remembered.
  return now.exists && !(now == remembered);
}

}  // namespace ctimer
