#pragma once
// Size and modification time of a file as a window last read or wrote it,
// so a save can tell when another program changed the file in between.

#include <cstdint>
#include <string>

namespace ctimer {

struct FileStamp {
  bool exists = false;
  std::uintmax_t size = 0;
  std::int64_t modified = 0;  // file clock ticks
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path);

// True when path exists now and is not the file remembered: it appeared,
// or its size or modification time differ. A file that is gone has nothing
// left to lose.
bool ChangedOnDisk(const FileStamp& remembered, const std::string& path);

}  // namespace ctimer
