// LoadMonth of arbitrary bytes as a month file: read as they are, with and
// without a key, and enciphered with the key so that the bytes reach the
// table reader behind the decryption. A month that loads is then used as
// the month window uses it, saved, and must load again unchanged.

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

constexpr int kStoredColumns[] = {ctimer::ColDate, ctimer::ColBegin, ctimer::ColBreak, ctimer::ColEnd,
                                  ctimer::ColComment};

// The file form has no escapes and its reader keeps cells under 1 KB: a
// cell with a tag text or longer than that cannot come back unchanged.
bool Storable(const std::string& text) {
  return text.size() < 1024 && text.find("CLASS_TABLE") == std::string::npos;
}

bool AllStorable(const ctimer::class_timerfile& file) {
  for (const std::string* v : {&file.WorkPerDay(), &file.BreakPerDay(), &file.WorkLastMonth(),
                               &file.BreakLastMonth(), &file.HourlyWage(), &file.Currency(),
                               &file.SupervisorCheck()})
    if (!Storable(*v)) return false;
  for (int row = 1; row < file.RowCount(); ++row)
    for (int column : kStoredColumns)
      if (!Storable(file.Cell(column, row))) return false;
  return true;
}

// What the month window does with a loaded month, then a save: what we
// wrote must load again as the same month.
void UseAndSave(ctimer::class_timerfile& file, const std::string& again) {
  file.WorkPerDayHours();
  file.BreakPerDayMinutes();
  file.WorkLastMonthHours();
  file.WorkLastMonthMinutes();
  file.BreakLastMonthHours();
  file.BreakLastMonthMinutes();
  file.SortRows();
  for (int day = 0; day < file.DayCount(); ++day) {
    const auto [first, last] = file.FindDateRows(file.DayAt(day), 1);
    if (first > 0) file.ComputeDayTotals(first, last);
  }
  if (!AllStorable(file)) return;
  if (!file.SaveMonth(again, ctimer::TFIL_FILEPARAMS{})) return;
  ctimer::MonthTable grid;
  ctimer::class_timerfile back(grid);
  back.SetFileKey(file.FileKey());
  if (back.LoadMonth(again) != ctimer::LoadOk || back.RowCount() != file.RowCount()) std::abort();
  for (int row = 1; row < file.RowCount(); ++row)
    for (int column : kStoredColumns)
      if (back.Cell(column, row) != file.Cell(column, row)) std::abort();
  if (back.WorkPerDay() != file.WorkPerDay() || back.WorkLastMonth() != file.WorkLastMonth() ||
      back.BreakLastMonth() != file.BreakLastMonth() || back.HourlyWage() != file.HourlyWage() ||
      back.Currency() != file.Currency() || back.SupervisorCheck() != file.SupervisorCheck())
    std::abort();
}

// Removes the scratch files when the fuzzer ends.
struct ScratchFile {
  std::string path = ScratchPath();
  std::string again = path + ".again.ctf";
  ~ScratchFile() {
    for (const std::string* p : {&path, &again}) {
      ctimer::RemoveFile(*p);
      ctimer::RemoveFile(ctimer::class_timerfile::BackupPathOf(*p));
    }
  }
};

void Load(const ScratchFile& scratch, const std::string& key) {
  ctimer::MonthTable grid;
  ctimer::class_timerfile file(grid);
  file.SetFileKey(key);
  const ctimer::LoadResult result = file.LoadMonth(scratch.path);
  if (result == ctimer::LoadOk || result == ctimer::LoadUpdated) UseAndSave(file, scratch.again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const ScratchFile scratch;
  const std::string& path = scratch.path;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string key = "k";
  switch (data[0] % 3) {
    case 0:
      if (ctimer::WriteFileAtomic(path, bytes)) Load(scratch, "");
      break;
    case 1:
      if (ctimer::WriteFileAtomic(path, bytes)) Load(scratch, key);
      break;
    default:
      if (ctimer::CBlowFish::EncryptToFile(bytes, path, key)) Load(scratch, key);
      break;
  }
  ctimer::RemoveFile(ctimer::class_timerfile::BackupPathOf(path));
  return 0;
}
