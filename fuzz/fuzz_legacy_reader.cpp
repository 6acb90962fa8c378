// The legacy and CSV readers on arbitrary file content.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/class_timerfile.h"
#include "core/file_io.h"
#include "core/month_table.h"

namespace {

// Builds a scratch path in TMPDIR, or in /dev/shm when TMPDIR is unset or empty, named with the
// process id so fuzzer processes running side by side each get their own files.
std::string ScratchPath(const char* extension) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string folder = tmp && *tmp ? tmp : "/dev/shm";
  return ctimer::WithTrailingSeparator(folder) + "fuzz_legacy_" + std::to_string(::getpid()) + extension;
}

// Removes the scratch files when the fuzzer ends.
struct ScratchFiles {
  std::string legacy = ScratchPath(".ctf");
  std::string csv = ScratchPath(".csv");
  ~ScratchFiles() {
    ctimer::RemoveFile(legacy);
    ctimer::RemoveFile(csv);
    ctimer::RemoveFile(ctimer::class_timerfile::BackupPathOf(legacy));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Static, so both paths are built once per process and its destructor removes the files when the
  // fuzzer exits.
  static const ScratchFiles files;
  const std::string& legacyPath = files.legacy;
  const std::string& csvPath = files.csv;
  // The same bytes go to both files; if either write fails, the input is skipped.
  if (!ctimer::WriteFileAtomic(legacyPath, bytes) || !ctimer::WriteFileAtomic(csvPath, bytes)) return 0;

  {
    // Each reader gets a fresh grid and file object in its own scope, so nothing one reader leaves
    // behind reaches the other.
    ctimer::MonthTable grid;
    ctimer::class_timerfile file(grid);
    file.ReadLegacy(legacyPath);
    // FirstWeekday runs on whatever ReadLegacy left in the grid, whether or not the read
    // succeeded.
    file.FirstWeekday();
  }
  {
    ctimer::MonthTable grid;
    ctimer::class_timerfile file(grid);
    file.ReadCsv(csvPath);
  }
  // Removed after every input so that a backup from one run never carries into the next.
  ctimer::RemoveFile(ctimer::class_timerfile::BackupPathOf(legacyPath));
  return 0;
}
