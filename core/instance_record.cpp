/*
 * Reads and writes the 5-byte instance record. The handle is four little-endian bytes of a signed
 * 32-bit value and the flag is one byte. The file helpers check that the file exists, read it with
 * a size cap and replace it atomically.
 */
#include "core/instance_record.h"

#include "core/file_io.h"

namespace ctimer {

namespace {
constexpr std::size_t kRecordSize = 5;
}

bool InstanceRecord::Read(const std::string& path) {
  handle = kNoHandle;
  if (!FileExists(path)) return false;
  std::string content;
  // A failed read, or fewer than five bytes, returns false with flag unchanged; bytes past the
  // fifth are ignored.
  if (!ReadWholeFile(path, content, 4096) || content.size() < kRecordSize) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(content.data());
  flag = bytes[4];
  if (flag == 1) {
    // The low byte comes first; e.g. bytes FF FF FF FF give raw 0xFFFFFFFF, which casts to -1, the
    // same as kNoHandle.
    const std::uint32_t raw = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                              std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
    handle = static_cast<std::int32_t>(raw);
  }
  return handle != kNoHandle;
}

bool InstanceRecord::Write(const std::string& path) const {
  const auto raw = static_cast<std::uint32_t>(handle);
  const char bytes[kRecordSize] = {static_cast<char>(raw & 0xFF), static_cast<char>((raw >> 8) & 0xFF),
                                   static_cast<char>((raw >> 16) & 0xFF),
                                   static_cast<char>((raw >> 24) & 0xFF), static_cast<char>(flag)};
  return WriteFileAtomic(path, std::string_view(bytes, kRecordSize));
}

}  // namespace ctimer
