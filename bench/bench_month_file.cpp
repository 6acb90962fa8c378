// Load and save of a full month (31 days, two breaks a day), plain and
// protected.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/class_timerfile.h"
#include "core/month_table.h"

namespace {

namespace fs = std::filesystem;

// A folder under the temporary directory with a random number in its name, deleted with its
// contents when the object is destroyed.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device rd;
    m_path = fs::temp_directory_path() / ("ctimer_bench_" + std::to_string(rd()));
    fs::create_directories(m_path);
  }
  ~ScratchFolder() { fs::remove_all(m_path); }
  std::string File(const std::string& name) const { return (m_path / name).string(); }

 private:
  fs::path m_path;
};

// Pads to two digits: 7 gives "07", while 12 stays "12".
std::string TwoDigits(int n) {
  std::string text = std::to_string(n);
  if (text.size() < 2) text.insert(text.begin(), '0');
  return text;
}

void FillMonth(ctimer::class_timerfile& file) {
  ctimer::MonthTable& grid = file.Grid();
  // Row 0 plus two rows for each of 31 days: 63 rows.
  grid.SetRowCount(1 + 31 * 2);
  for (int day = 1; day <= 31; ++day) {
    // Day d uses row 1 + (d - 1) * 2 and the one after it: day 1 uses rows 1 and 2, day 31 uses
    // rows 61 and 62.
    const int first = 1 + (day - 1) * 2;
    const std::string date = "2014-10-" + TwoDigits(day);
    grid.SetCell(ctimer::ColDate, first, date);
    grid.SetCell(ctimer::ColDate, first + 1, date);
    // The first row holds the begin, the first break and the comment; the second holds the other
    // break and the end.
    grid.SetCell(ctimer::ColBegin, first, "08:00:00");
    grid.SetCell(ctimer::ColBreak, first, "12:00:00-12:30:00");
    grid.SetCell(ctimer::ColBreak, first + 1, "15:00:00-15:10:00");
    grid.SetCell(ctimer::ColEnd, first + 1, "16:40:00");
    grid.SetCell(ctimer::ColComment, first, "meeting with the team");
  }
  file.SetDayTargets("08:00", "00:30");
  file.SetBalances("03:15", "-00:20");
  file.SetSalary("15,00", "\x80");
}

void SaveMonth(benchmark::State& state, const std::string& key) {
  ScratchFolder folder;
  ctimer::MonthTable grid;
  ctimer::class_timerfile file(grid);
  FillMonth(file);
  file.SetFileKey(key);
  const std::string path = folder.File("month.ctf");
  const ctimer::TFIL_FILEPARAMS params;
  for (auto _ : state) {
    // Every pass writes the same path again, so the label below shows the size of the last file
    // written.
    if (!file.SaveMonth(path, params)) state.SkipWithError("save failed");
  }
  state.SetLabel(std::to_string(fs::file_size(path)) + " bytes");
}

void LoadMonth(benchmark::State& state, const std::string& key) {
  ScratchFolder folder;
  ctimer::MonthTable grid;
  ctimer::class_timerfile file(grid);
  FillMonth(file);
  file.SetFileKey(key);
  const std::string path = folder.File("month.ctf");
  // Written once before timing; every load pass reads that one file.
  if (!file.SaveMonth(path, {})) state.SkipWithError("save failed");
  for (auto _ : state) {
    ctimer::MonthTable loadedGrid;
    // A new table and file object each pass, with the key set before LoadMonth.
    ctimer::class_timerfile loaded(loadedGrid);
    loaded.SetFileKey(key);
    if (loaded.LoadMonth(path) != ctimer::LoadOk) state.SkipWithError("load failed");
  }
}

// The four runs differ only in the key and in saving or loading; the month is the same in all of
// them.
void BM_SaveMonthPlain(benchmark::State& state) {
  SaveMonth(state, "");
}
void BM_SaveMonthProtected(benchmark::State& state) {
  SaveMonth(state, "password");
}
void BM_LoadMonthPlain(benchmark::State& state) {
  LoadMonth(state, "");
}
void BM_LoadMonthProtected(benchmark::State& state) {
  LoadMonth(state, "password");
}

BENCHMARK(BM_SaveMonthPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveMonthProtected)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadMonthPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadMonthProtected)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
