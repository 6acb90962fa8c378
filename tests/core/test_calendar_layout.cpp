/*
 * Tests CalendarLayout, which places a month's distinct dates on a grid. Columns 1 to 7 run from
 * Monday to Sunday and rows start at 1 with the first week. Column 0 and row 0 hold no day, so
 * they map to -1. Days are indexed from 0, and the tests check mapping in both directions, row
 * counts and week labels, keyboard moves that stay inside the month, and building a layout from a
 * timer file. They also cover RowsOfCalendarSelection, which turns a date range into table rows,
 * and DescribeCalendarDay, which picks the text and colour shown for one day.
 */
#include "core/calendar_layout.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/month_table.h"
#include "core/text_store.h"

namespace ctimer {
namespace {

// Makes "YYYY-MM-DD" texts for days 1 to days, so (2026, 12, 3) gives "2026-12-03". The modulo
// keeps each field within its width.
std::vector<std::string> MonthDates(int year, int month, int days) {
  std::vector<std::string> dates;
  for (int d = 1; d <= days; ++d) {
    // Negative values would need room for a sign.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year % 10000, month % 100, d % 100);
    dates.emplace_back(text);
  }
  return dates;
}

// For example, 30 days from a Sunday need 6 rows: one for the 1st and five for the remaining 29
// days.
TEST(CalendarLayout, rowCount_followsFirstWeekdayAndDayCount) {
  struct Case {
    int firstWeekday, days, weekRows;
  };
  const Case cases[] = {
      {1, 31, 5},  // 31 days from a Monday
      {7, 30, 6},  // 30 days from a Sunday
      {6, 31, 6},  // 31 days from a Saturday
      {1, 28, 5},  // February from a Monday keeps a blank fifth week
      {5, 31, 5},
      {7, 29, 5},
      {6, 30, 5},
      {7, 13, 3},  // a short table from a Sunday still shows every date
      {1, 0, 1},
  };
  for (const Case& c : cases) {
    const CalendarLayout layout(c.firstWeekday, MonthDates(2026, 1, c.days));
    // RowCount includes one row besides the week rows, hence the - 1. Every day's cell must also
    // lie below RowCount.
    EXPECT_EQ(layout.RowCount() - 1, c.weekRows) << c.firstWeekday << " " << c.days;
    for (int n = 0; n < c.days; ++n) EXPECT_LT(layout.CellOf(n).row, layout.RowCount());
  }
}

TEST(CalendarLayout, cellsAndDates_mapBothWays) {
  // December 2026 starts on a Tuesday.
  const CalendarLayout layout(2, MonthDates(2026, 12, 31));
  EXPECT_EQ(layout.DayNumberAt({1, 1}), -1);  // Monday before the first
  EXPECT_EQ(layout.DateAt({2, 1}), "2026-12-01");
  EXPECT_EQ(layout.DateAt({7, 1}), "2026-12-06");
  EXPECT_EQ(layout.DateAt({1, 2}), "2026-12-07");
  EXPECT_EQ(layout.DateAt({4, 5}), "2026-12-31");
  EXPECT_EQ(layout.DateAt({5, 5}), "");  // beyond the month
  EXPECT_EQ(layout.DayNumberAt({0, 2}), -1);
  EXPECT_EQ(layout.DayNumberAt({3, 0}), -1);
  // CellOf and DayNumberAt undo each other for every day index.
  for (int n = 0; n < 31; ++n) EXPECT_EQ(layout.DayNumberAt(layout.CellOf(n)), n);
  // Day numbers start at 0, so the 14th is 13, and a date outside the month gives -1.
  EXPECT_EQ(layout.DayNumberOf("2026-12-14"), 13);
  EXPECT_EQ(layout.DayNumberOf("2026-11-30"), -1);
  // An index past the last day maps to cell {0, 0}, which holds no day.
  EXPECT_EQ(layout.CellOf(31), (CalendarCell{0, 0}));
  // Each week row has a label, so row 1 gives "49" and row 3 gives "51". Row 6 does not exist for
  // this month, so its label is empty.
  EXPECT_EQ(layout.WeekLabel(1), "49");
  EXPECT_EQ(layout.WeekLabel(3), "51");
  EXPECT_EQ(layout.WeekLabel(6), "");
}

// Of reads dates from the table's ColDate column, starting at row 1. Repeated dates count once, so
// three days remain. 2026-02-01 is a Sunday, hence first weekday 7.
TEST(CalendarLayout, of_readsFirstWeekdayAndDistinctDatesFromTheTable) {
  MonthTable table(10, 5);
  class_timerfile file(table);
  table.SetCell(ColDate, 1, "2026-02-01");
  table.SetCell(ColDate, 2, "2026-02-01");  // a second row of the same day
  table.SetCell(ColDate, 3, "2026-02-02");
  table.SetCell(ColDate, 4, "2026-02-03");
  const CalendarLayout layout = CalendarLayout::Of(file);
  EXPECT_EQ(layout.FirstWeekday(), 7);
  EXPECT_EQ(layout.DayCount(), 3);
  EXPECT_EQ(layout.DateAt({7, 1}), "2026-02-01");
  EXPECT_EQ(layout.DateAt({1, 2}), "2026-02-02");
}

TEST(CalendarLayout, move_staysInsideTheMonth) {
  // Index 0 is Tuesday the 1st, so index 5 is Sunday the 6th, the end of the first row.
  const CalendarLayout layout(2, MonthDates(2026, 12, 31));  // Tue 1st .. Thu 31st
  struct Case {
    int from;
    CalendarMove move;
    int to;
  };
  const Case cases[] = {
      {0, CalendarMove::PreviousDay, 0},   {5, CalendarMove::NextDay, 6},
      {30, CalendarMove::NextDay, 30},     {3, CalendarMove::PreviousWeek, 3},
      {13, CalendarMove::PreviousWeek, 6}, {27, CalendarMove::NextWeek, 27},
      {23, CalendarMove::NextWeek, 30},    {3, CalendarMove::WeekStart, 0},
      {3, CalendarMove::WeekEnd, 5},       {13, CalendarMove::WeekStart, 13},
      {13, CalendarMove::WeekEnd, 19},     {29, CalendarMove::WeekEnd, 30},
      {17, CalendarMove::MonthStart, 0},   {2, CalendarMove::MonthEnd, 30},
      {20, CalendarMove::FirstWeek, 6},    {2, CalendarMove::LastWeek, 30},
      {5, CalendarMove::LastWeek, 26},     {-1, CalendarMove::NextDay, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(layout.Move(c.from, c.move), c.to) << c.from << " move " << static_cast<int>(c.move);
  // In an empty month there is no day to go to, so -1 stays.
  EXPECT_EQ(CalendarLayout(1, {}).Move(-1, CalendarMove::NextDay), -1);
}

TEST(CalendarLayout, selectionRows_runFromTheLastRowOfTheFirstDayToTheLastRowOfTheLast) {
  MonthTable table(10, 7);
  class_timerfile file(table);
  const char* dates[] = {"2026-12-01", "2026-12-02", "2026-12-03", "2026-12-03", "2026-12-04", "2026-12-05"};
  for (int r = 1; r <= 6; ++r) table.SetCell(ColDate, r, dates[r - 1]);
  // Rows 3 and 4 both hold the 3rd, and the span starts at the later one, row 4. It ends at row 6,
  // the last row of the 5th.
  CalendarRowSpan span = RowsOfCalendarSelection(file, "2026-12-03", "2026-12-05");
  EXPECT_TRUE(span.found);
  EXPECT_EQ(span.top, 4);
  EXPECT_EQ(span.bottom, 6);
  span = RowsOfCalendarSelection(file, "2026-12-03", "2026-12-31");
  EXPECT_EQ(span.top, 3);  // only one date exists: its first row
  EXPECT_EQ(span.bottom, 3);
  // An empty first date finds nothing.
  EXPECT_FALSE(RowsOfCalendarSelection(file, "", "2026-12-31").found);
}

TEST(CalendarLayout, describeDay_showsWhatTheDayTypeAndSettingsAsk) {
  TextStore texts;
  const DayTypeMarks marks = DayTypeMarks::From(texts);
  TIME_BLOCK block;
  block.Date = "2026-12-07";
  block.Begin = "08:00:00";
  block.End = "16:30:00";
  block.Pause = "12:00:00-12:30:00";
  block.Comment = "Review";
  block.Work = "08:00";
  block.Break = "00:30";
  block.Salary = "120,00 EUR";

  // With default inputs begin, end and comment are shown and the totals pair work with salary, in
  // navy.
  CalendarDayInputs in;
  CalendarDayText day = DescribeCalendarDay(block, true, in, marks);
  EXPECT_FALSE(day.dayType);
  EXPECT_EQ(day.begin, "08:00:00");
  EXPECT_EQ(day.end, "16:30:00");
  EXPECT_EQ(day.comment, "Review");
  EXPECT_EQ(day.totals, "08:00 / 120,00 EUR");
  EXPECT_EQ(day.entryColour, kCalendarNavy);

  // With the salary hidden the totals pair work with break.
  in.salaryShown = false;
  EXPECT_EQ(DescribeCalendarDay(block, true, in, marks).totals, "08:00 / 00:30");

  // Today takes the running figures.
  in.isToday = true;
  in.liveWork = "03:12";
  in.liveBreak = "00:05";
  day = DescribeCalendarDay(block, true, in, marks);
  EXPECT_TRUE(day.today);
  EXPECT_EQ(day.totals, "03:12 / 00:05");

  struct MarkCase {
    std::string mark;
    bool highlight;
    CalendarColour colour;
  };
  // When Pause holds a day-type mark, begin, end and comment are blank and the mark shows as the
  // pause. With highlighting on, each type has its own colour. With it off, the colour is navy.
  const MarkCase markCases[] = {
      {marks.Vacation, true, kCalendarGreen},   {marks.Illness, true, kCalendarMaroon},
      {marks.Sliding, true, kCalendarTeal},     {marks.Holiday, true, kCalendarPurple},
      {marks.Vacation, false, kCalendarNavy},
  };
  for (const MarkCase& c : markCases) {
    block.Pause = c.mark;
    CalendarDayInputs plain;
    plain.highlight = c.highlight;
    day = DescribeCalendarDay(block, true, plain, marks);
    EXPECT_TRUE(day.dayType) << c.mark;
    EXPECT_EQ(day.entryColour, c.colour) << c.mark;
    EXPECT_EQ(day.pause, c.mark);
    EXPECT_EQ(day.begin, "");
    EXPECT_EQ(day.end, "");
    EXPECT_EQ(day.comment, "");
    EXPECT_EQ(day.totals, "08:00 / 120,00 EUR");
  }

  // With the second argument false the totals are empty.
  EXPECT_EQ(DescribeCalendarDay(block, false, in, marks).totals, "");
}

}  // namespace
}  // namespace ctimer
