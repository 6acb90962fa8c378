// Figures of a full month and the sum over ten years of month files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/month_document.h"
#include "core/month_table.h"

namespace {

using namespace ctimer;

// Fills every day alike: begin 08:00:00, end 16:45:00, and breaks of 15 and 30 minutes, which is a
// span of 8:45 with 0:45 of breaks.
void FillWorkedMonth(MonthDocument& doc, int year, int month) {
  doc.FillNewMonth(year, month);
  DayEditor& editor = doc.Editor();
  const char* fields[][2] = {{"08", "00"}, {"16", "45"}};
  editor.SetField(DayField::CbbBeginHour, fields[0][0]);
  editor.SetField(DayField::CbbBeginMinute, fields[0][1]);
  editor.SetField(DayField::CbbBeginSecond, "00");
  editor.SetField(DayField::CbbEndHour, fields[1][0]);
  editor.SetField(DayField::CbbEndMinute, fields[1][1]);
  editor.SetField(DayField::CbbEndSecond, "00");
  editor.AddBreakEntry("10:00:00-10:15:00");
  editor.AddBreakEntry("12:00:00-12:30:00");
  editor.SetComment("bench");
  // Copies the editor's fields into the days that ApplyToSelectedDays picks with the bounds "0000"
  // and "9999".
  doc.ApplyToSelectedDays(editor, "0000", "9999");
}

void BM_RefreshFiguresFullMonth(benchmark::State& state) {
  Settings settings;
  TextStore texts;
  FixedClock clock(DateTime{2024, 5, 14, 12, 0, 0});
  MonthDocument doc(settings, texts, clock);
  FillWorkedMonth(doc, 2024, 5);
  for (auto _ : state) {
    // Only the figures are recomputed; the month itself stays as it was filled before the loop.
    doc.RefreshFigures(false);
    benchmark::DoNotOptimize(doc.Fields().EdtWorkMonth);
  }
  // The rows of the table minus row 0.
  state.counters["rows"] = doc.Table().RowCount() - 1;
}
BENCHMARK(BM_RefreshFiguresFullMonth);

class TenYears : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    // Builds the files once per fixture object; later SetUp calls find the folder set and return.
    if (!m_folder.empty()) return;
    m_folder = std::filesystem::temp_directory_path() / "ctimer_bench_figures";
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    FixedClock clock(DateTime{2030, 1, 1, 12, 0, 0});
    // i runs from 0 to 119: 0 is January 2014 and 119 is December 2023.
    for (int i = 0; i < 120; ++i) {
      const int year = 2014 + i / 12, month = 1 + i % 12;
      MonthDocument doc(m_settings, m_texts, clock);
      FillWorkedMonth(doc, year, month);
      doc.SaveAs(PathOf(i));
    }
  }
  ~TenYears() override {
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
  }
  std::string PathOf(int i) const { return (m_folder / ("month" + std::to_string(i) + ".ctf")).string(); }

  // AutoHTML and AutoTXT are turned off for every document the fixture saves or opens.
  Settings m_settings = [] {
    Settings s;
    s.AutoHTML = s.AutoTXT = false;
    return s;
  }();
  TextStore m_texts;
  std::filesystem::path m_folder;
};

BENCHMARK_F(TenYears, SumOf120MonthFiles)(benchmark::State& state) {
  FixedClock clock(DateTime{2030, 1, 1, 12, 0, 0});
  for (auto _ : state) {
    int minutes = 0;
    for (int i = 0; i < 120; ++i) {
      MonthDocument doc(m_settings, m_texts, clock);
      // A file that does not open as LoadOk adds nothing to the sum.
      if (doc.Open(PathOf(i)) == LoadOk) minutes += ParseDuration(doc.Fields().EdtWorkMonth).TotalMinutes();
    }
    benchmark::DoNotOptimize(minutes);
    // Whole hours by integer division: 125 minutes count as 2.
    state.counters["hours"] = minutes / 60;
  }
}

}  // namespace

BENCHMARK_MAIN();
