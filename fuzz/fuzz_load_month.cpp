// LoadMonth of arbitrary bytes as a month file: read as they are, with and
// without a key, and enciphered with the key so that the bytes reach the
// table reader behind the decryption.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/blowfish.h"
#include "core/class_timerfile.h"
#include "core/file_io.h"
#include "core/month_table.h"

namespace {

std::string ScratchPath() {
  const char* tmp = std::getenv("TMPDIR");
  const std::string folder = tmp && *tmp ? tmp : "/dev/shm";
  return ctimer::WithTrailingSeparator(folder) + "fuzz_load_month_" + std::to_string(::getpid()) + ".ctf";
}

void Load(const std::string& path, const std::string& key) {
  ctimer::MonthTable grid;
  ctimer::class_timerfile file(grid);
  file.SetFileKey(key);
  file.LoadMonth(path);
}

// Removes the scratch files when the fuzzer ends.
struct ScratchFile {
  std::string path = ScratchPath();
  ~ScratchFile() {
    ctimer::RemoveFile(path);
    ctimer::RemoveFile(ctimer::class_timerfile::BackupPathOf(path));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const ScratchFile scratch;
  const std::string& path = scratch.path;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string key = "k";
  switch (data[0] % 3) {
    case 0:
      if (ctimer::WriteFileAtomic(path, bytes)) Load(path, "");
      break;
    case 1:
      if (ctimer::WriteFileAtomic(path, bytes)) Load(path, key);
      break;
    default:
      if (ctimer::CBlowFish::EncryptToFile(bytes, path, key)) Load(path, key);
      break;
  }
  ctimer::RemoveFile(ctimer::class_timerfile::BackupPathOf(path));
  return 0;
}
