#pragma once
// "Mutex.ini": the 5-byte record through which a second start finds the
// running instance. Bytes 0-3 hold the running instance's handle (here its
// process id) as a little-endian 32-bit integer, -1 for none; byte 4 is 1
// when only one instance is allowed.

#include <cstdint>
#include <string>

namespace ctimer {

struct InstanceRecord {
  static constexpr std::int32_t kNoHandle = -1;
  std::int32_t handle = kNoHandle;
  std::uint8_t flag = 1;

  // Sets handle to -1, then reads the record whole. A missing or short file
  // keeps flag; the handle is taken only when the flag byte is 1. True when
  // a handle was read.
  bool Read(const std::string& path);
  bool Write(const std::string& path) const;
};

}  // namespace ctimer
