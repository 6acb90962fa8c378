// Cell texts come from month files, CSV imports and the clipboard: every
// reader of times, durations, dates and amounts must take any bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/class_timerfile.h"
#include "core/duration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  // Split the input at zero bytes into the cells of a small table.
  ctimer::MonthTable grid(10, 1);
  ctimer::class_timerfile file(grid);
  std::size_t start = 0;
  int cell = 0;
  while (start <= input.size() && cell < 200) {
    std::size_t end = input.find('\0', start);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view text = input.substr(start, end - start);
    if (cell % 5 == 0) grid.AddRow();
    static const int kColumns[5] = {ctimer::ColDate, ctimer::ColBegin, ctimer::ColBreak, ctimer::ColEnd,
                                    ctimer::ColPauseTime};
    grid.SetCell(kColumns[cell % 5], grid.RowCount() - 1, std::string(text));

    ctimer::ParseDuration(text);
    ctimer::AddDurations(text, text);
    ctimer::SubtractTimes(text, "23:59:59", true);
    ctimer::BreakDuration(text, text, text);
    ctimer::ToInt(text);
    if (const auto v = ctimer::ParseDecimal(text)) ctimer::FormatAmount(*v * 1e6);
    ctimer::class_timerfile::WeekOf(std::string(text));
    ++cell;
    start = end + 1;
  }

  const std::string first = grid.Cell(ctimer::ColDate, 1);
  file.SetBalances(first, grid.Cell(ctimer::ColBegin, 1));
  file.SetDayTargets(first, first);
  file.SetSalary(grid.Cell(ctimer::ColEnd, 1), "EUR");
  file.WorkLastMonthHours();
  file.WorkLastMonthMinutes();
  file.WorkPerDayHours();
  file.FirstWeekday();
  file.SortRows();
  file.ComputeDayTotals(1, grid.RowCount() - 1);
  file.SalaryFor(grid.Cell(ctimer::ColTotal, grid.RowCount() - 1));
  file.DayCount();
  file.SelectDate(first, true);
  file.TakeDay(first);
  return 0;
}
