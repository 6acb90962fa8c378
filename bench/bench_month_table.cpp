// Row order and day totals over month tables: a normal month (31 days with
// three rows each) and large tables read from outside files.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/class_timerfile.h"
#include "core/duration.h"

namespace {

void FillMonth(ctimer::MonthTable& grid, int days, int rowsPerDay, bool reversed) {
  grid.SetRowCount(1);
  for (int i = 0; i < days; ++i) {
    const int d = reversed ? days - i : i + 1;
    char date[32];
    std::snprintf(date, sizeof date, "%06d-03-%02d", d / 31, d % 31 + 1);
    for (int k = 0; k < rowsPerDay; ++k) {
      grid.AddRow();
      const int r = grid.RowCount() - 1;
      grid.SetCell(ctimer::ColDate, r, date);
      if (k == 0) grid.SetCell(ctimer::ColBegin, r, "08:00:00");
      char brk[32];
      std::snprintf(brk, sizeof brk, "%02d:00:00-%02d:15:00", 16 - k, 16 - k);
      grid.SetCell(ctimer::ColBreak, r, brk);
      if (k == rowsPerDay - 1) grid.SetCell(ctimer::ColEnd, r, "17:00:00");
    }
  }
}

void BM_SortRows(benchmark::State& state) {
  ctimer::MonthTable prototype;
  FillMonth(prototype, static_cast<int>(state.range(0)), 3, true);
  ctimer::MonthTable grid;
  ctimer::class_timerfile file(grid);
  for (auto _ : state) {
    grid = prototype;  // see BM_CopyMonth for the cost of the copy
    file.SortRows();
  }
  state.SetItemsProcessed(state.iterations() * grid.RowCount());
}
BENCHMARK(BM_SortRows)->Arg(31)->Arg(3100)->Arg(31000);

void BM_DayTotalsPass(benchmark::State& state) {
  ctimer::MonthTable grid;
  ctimer::class_timerfile file(grid);
  FillMonth(grid, static_cast<int>(state.range(0)), 3, false);
  for (auto _ : state) {
    for (int r = 1; r < grid.RowCount(); ++r)
      grid.SetCell(ctimer::ColPauseTime, r, ctimer::BreakDuration(grid.Cell(ctimer::ColBreak, r), "1", "0"));
    for (int r = 1; r + 2 < grid.RowCount(); r += 3) file.ComputeDayTotals(r, r + 2);
  }
  state.SetItemsProcessed(state.iterations() * grid.RowCount());
}
BENCHMARK(BM_DayTotalsPass)->Arg(31)->Arg(3100);

// Pausing the timer costs more than the work, so the month is restored by
// copy inside the loop; BM_CopyMonth is that copy alone.
void BM_CopyMonth(benchmark::State& state) {
  ctimer::MonthTable prototype;
  FillMonth(prototype, 31, 3, false);
  ctimer::MonthTable grid;
  for (auto _ : state) {
    grid = prototype;
    benchmark::DoNotOptimize(grid.RowCount());
  }
}
BENCHMARK(BM_CopyMonth);

void BM_TakeDay(benchmark::State& state) {
  ctimer::MonthTable prototype;
  FillMonth(prototype, 31, 3, false);
  const std::string date = prototype.Cell(ctimer::ColDate, 46);
  ctimer::MonthTable grid;
  ctimer::class_timerfile file(grid);
  for (auto _ : state) {
    grid = prototype;
    benchmark::DoNotOptimize(file.TakeDay(date));
  }
}
BENCHMARK(BM_TakeDay);

}  // namespace

BENCHMARK_MAIN();
