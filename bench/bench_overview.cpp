// The overview of ten years of month files (120 months read, their day
// rows gathered and the figures computed over them), and the browser's
// listing of such a folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/month_document.h"
#include "core/month_overview.h"

namespace {

using namespace ctimer;
namespace fs = std::filesystem;

// Writes 120 month files, one for each month from 2015 to 2024, into a temporary folder that is
// emptied first. Every row from 1 up gets the same begin, break, end and comment. Figures are
// refreshed before each save. The destructor deletes the folder again.
struct TenYears {
  TenYears() {
    folder = fs::temp_directory_path() / "ctimer_bench_overview";
    fs::remove_all(folder);
    fs::create_directories(folder);
    FixedClock clock(DateTime{2030, 1, 1, 12, 0, 0});
    for (int year = 2015; year < 2025; ++year) {
      for (int month = 1; month <= 12; ++month) {
        MonthDocument doc(settings, texts, clock);
        doc.FillNewMonth(year, month);
        for (int r = 1; r < doc.Table().RowCount(); ++r) {
          doc.Table().SetCell(ColBegin, r, "08:00:00");
          doc.Table().SetCell(ColBreak, r, "12:00:00-12:30:00");
          doc.Table().SetCell(ColEnd, r, "16:45:00");
          doc.Table().SetCell(ColComment, r, "bench");
        }
        doc.RefreshFigures(false);
        char name[32];
        // Names run from "2015-01.ctf" to "2024-12.ctf"; %02d keeps months two digits wide.
        std::snprintf(name, sizeof name, "%04d-%02d.ctf", year, month);
        doc.SetFileName((folder / name).string());
        doc.Save();
        paths.push_back((folder / name).string());
      }
    }
  }
  ~TenYears() { fs::remove_all(folder); }

  Settings settings;
  TextStore texts;
  fs::path folder;
  std::vector<std::string> paths;
};

// The function-local static writes the files once, on first use, and both benchmarks share them.
// The folder is removed when the program exits.
TenYears& Months() {
  static TenYears months;
  return months;
}

void BM_OverviewOfTenYears(benchmark::State& state) {
  TenYears& months = Months();
  FixedClock clock(DateTime{2030, 1, 1, 12, 0, 0});
  for (auto _ : state) {
    MonthDocument overview(months.settings, months.texts, clock);
    // CollectOverview reads every path into the overview's table. The count of loaded months is
    // checked against the paths, so a month that fails to read ends the run with an error instead
    // of timing a shorter read.
    const OverviewResult result = CollectOverview(months.paths, months.settings, months.texts, {}, overview.Table());
    overview.RefreshFigures(false);
    // The month's work figure is kept observable, so computing it is part of the timed loop.
    benchmark::DoNotOptimize(overview.Fields().EdtWorkMonth);
    if (result.loaded.size() != months.paths.size()) state.SkipWithError("a month was not read");
  }
  state.counters["months"] = static_cast<double>(months.paths.size());
}
BENCHMARK(BM_OverviewOfTenYears)->Unit(benchmark::kMillisecond);

void BM_ListTenYearsFolder(benchmark::State& state) {
  TenYears& months = Months();
  // The folder is given to ListMonthFiles with a trailing "/".
  const std::string folder = months.folder.string() + "/";
  for (auto _ : state) benchmark::DoNotOptimize(ListMonthFiles(folder));
}
BENCHMARK(BM_ListTenYearsFolder)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
