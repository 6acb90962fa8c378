/*
 * Tests class_timerfile working on a MonthTable whose row 0 is a title row and whose entry rows
 * hold date, begin, break, end and comment cells. The fixture appends entry rows, reads rows back
 * as date|break keys, and fills pause-time cells the way the figures refresh does before asking
 * the file for day totals. The cases cover sorting, row deletion, date lookup and selection, day
 * and week counting, parsing of the header values and balances, day totals, salary, taking a whole
 * day out of the grid, and the supervisor seal. Every class_timerfile works on the grid passed to
 * it, so the test reads results straight from the grid.
 */
#include "core/class_timerfile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/duration.h"

using namespace ctimer;

namespace {

// Padded to 17 characters, the width of a break such as 12:00:00-12:30:00, so Totals treats it as
// a break cell.
const std::string kVacation = "Vacation         ";

struct Row {
  std::string date, begin, brk, end, comment;
};

class TimerFile : public ::testing::Test {
 protected:
  // Ten columns and just the title row; grid is declared first so it is already built when file is
  // made over it.
  MonthTable grid{10, 1};
  class_timerfile file{grid};

  // Returns the new row's index, so the first entry is row 1.
  int Add(const Row& r) {
    grid.AddRow();
    const int row = grid.RowCount() - 1;
    grid.SetCell(ColDate, row, r.date);
    grid.SetCell(ColBegin, row, r.begin);
    grid.SetCell(ColBreak, row, r.brk);
    grid.SetCell(ColEnd, row, r.end);
    grid.SetCell(ColComment, row, r.comment);
    return row;
  }
  void AddAll(const std::vector<Row>& rows) {
    for (const Row& r : rows) Add(r);
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    // Starts at row 1 so the title row is left out of every comparison.
    for (int r = 1; r < grid.RowCount(); ++r) keys.push_back(grid.Cell(ColDate, r) + "|" + grid.Cell(ColBreak, r));
    return keys;
  }
  // Fills the pause-time cells as the figures refresh does, then the day totals.
  void Totals(int first, int last, const char* breakHours = "1", const char* breakMinutes = "0") {
    // Only 17-character break cells get a pause time; rows with no break keep an empty one.
    for (int r = first; r <= last; ++r)
      if (grid.Cell(ColBreak, r).size() == 17)
        grid.SetCell(ColPauseTime, r, BreakDuration(grid.Cell(ColBreak, r), breakHours, breakMinutes));
    file.ComputeDayTotals(first, last);
  }
};

}  // namespace

TEST_F(TimerFile, sortRows_ordersByDateThenBreakWithEmptyFirstAndMarkLast) {
  AddAll({{"2024-03-02", "", "12:00:00-12:30:00", "", ""},
          {"2024-03-01", "", "Holiday          ", "", ""},
          {"2024-03-02", "", "09:00:00-09:15:00", "", ""},
          {"2024-03-02", "08:00:00", "", "", "first"},
          {"2024-03-01", "", "", "", ""},
          {"2024-03-02", "", kVacation, "", ""}});
  // Marks row 1 so the check below can show that the salary column is left out of the sort.
  grid.SetCell(ColSalary, 1, "stays");
  // Rows are ordered by date, then by break text, and an empty break comes before any text, so the
  // plain day row precedes its breaks and the padded vacation mark follows the times.
  file.SortRows();
  const std::vector<std::string> expected = {
      "2024-03-01|", "2024-03-01|Holiday          ", "2024-03-02|", "2024-03-02|09:00:00-09:15:00",
      "2024-03-02|12:00:00-12:30:00", "2024-03-02|" + kVacation};
  EXPECT_EQ(Keys(), expected);
  EXPECT_EQ(grid.Cell(ColComment, 3), "first");  // the row moved whole
  EXPECT_EQ(grid.Cell(ColSalary, 1), "stays");   // the salary column does not move
}

TEST_F(TimerFile, sortRows_comparesUnsignedBytes) {
  AddAll({{"2024-03-01", "", "\x80x", "", ""}, {"2024-03-01", "", "zz", "", ""}, {"2024-03-01", "", "A", "", ""}});
  // Bytes compare as unsigned, so 0x80 sorts after "zz".
  file.SortRows();
  const std::vector<std::string> expected = {"2024-03-01|A", "2024-03-01|zz", "2024-03-01|\x80x"};
  EXPECT_EQ(Keys(), expected);
}

TEST_F(TimerFile, sortRows_handlesLargeReversedAndEqualTables) {
  // Two thousand distinct dates in falling order, then two thousand equal dates, so the sort meets
  // both a reversed run and a long run of ties.
  for (int i = 2000; i > 0; --i) Add({std::to_string(100000 + i), "", "", "", ""});
  for (int i = 0; i < 2000; ++i) Add({"same", "", "", "", ""});
  file.SortRows();
  for (int r = 2; r < grid.RowCount(); ++r) ASSERT_LE(grid.Cell(ColDate, r - 1), grid.Cell(ColDate, r));
}

TEST_F(TimerFile, deleteRow_inTheMiddleKeepsOrderAndLeavesNoTrace) {
  AddAll({{"2024-03-01", "", "", "", ""},
          {"2024-03-02", "08:00:00", "", "16:00:00", "gone"},
          {"2024-03-03", "", "", "", ""},
          {"2024-03-04", "", "", "", ""}});
  // Later rows move up one place and the row count drops from 5 to 4.
  file.DeleteRow(2);
  EXPECT_EQ(grid.RowCount(), 4);
  const std::vector<std::string> expected = {"2024-03-01|", "2024-03-03|", "2024-03-04|"};
  EXPECT_EQ(Keys(), expected);
  // A newly appended row has all ten cells empty, so nothing of the deleted row comes back.
  grid.AddRow();
  for (int c = 0; c < 10; ++c) EXPECT_EQ(grid.Cell(c, 4), "") << c;
  file.DeleteRow(0);  // the title row is never deleted
  file.DeleteRow(9);
  // Deleting row 0 or row 9, which is past the end, changed nothing.
  EXPECT_EQ(grid.RowCount(), 5);
}

TEST_F(TimerFile, deleteRow_removesTheGivenRowEvenBeforeOldTotalRows) {
  AddAll({{"2024-03-01", "", "", "", "a"}, {"2024-03-02", "", "", "", "b"}, {"Total______", "", "", "", "t"}});
  // Row 1 is removed even though a total row follows later.
  file.DeleteRow(1);
  const std::vector<std::string> expected = {"2024-03-02|", "Total______|"};
  EXPECT_EQ(Keys(), expected);
}

TEST_F(TimerFile, findDateRows_firstRunOnly) {
  AddAll({{"2024-03-01", "", "", "", ""},
          {"2024-03-02", "", "", "", ""},
          {"2024-03-03", "", "", "", ""},
          {"2024-03-03", "", "", "", ""}});
  // The search starts at the given row and returns the first and last row of the first run of the
  // date; a negative start searches from the top, and a date not at or after the start gives -1,
  // -1.
  EXPECT_EQ(file.FindDateRows("2024-03-03", 0), std::make_pair(3, 4));  // at the end
  EXPECT_EQ(file.FindDateRows("2024-03-01", -5), std::make_pair(1, 1));
  EXPECT_EQ(file.FindDateRows("2024-03-01", 2), std::make_pair(-1, -1));
  EXPECT_EQ(file.FindDateRows("2024-03-09", 0), std::make_pair(-1, -1));
}

TEST_F(TimerFile, selectDate_selectsTheDayOrTheLastRow) {
  for (int d = 1; d <= 30; ++d) Add({"2024-04-" + std::string(d < 10 ? "0" : "") + std::to_string(d), "", "", "", ""});
  Add({"2024-04-30", "", "12:00:00-12:30:00", "", ""});
  grid.SetVisibleRows(10);

  // With scrolling on, the day's first row becomes the top row and its rows are selected from
  // column 1 to the last column, 9 with ten columns.
  file.SelectDate("2024-04-05", true);
  EXPECT_EQ(grid.TopRow(), 5);
  EXPECT_EQ(grid.Selection().top, 5);
  EXPECT_EQ(grid.Selection().bottom, 5);
  EXPECT_EQ(grid.Selection().left, 1);
  EXPECT_EQ(grid.Selection().right, 9);

  file.SelectDate("2024-04-30", false);
  EXPECT_EQ(grid.TopRow(), 5);  // not scrolled
  EXPECT_EQ(grid.Selection().top, 30);
  EXPECT_EQ(grid.Selection().bottom, 31);

  grid.SetColumnCount(9);
  // A date that is not in the table selects the last row, 31; scrolled, the top row is 31 - 10 + 1
  // = 22, which puts that row at the bottom of the ten visible rows.
  file.SelectDate("2024-05-01", true);
  EXPECT_EQ(grid.TopRow(), 22);
  EXPECT_EQ(grid.Selection().top, 31);
  EXPECT_EQ(grid.Selection().right, 8);

  // When every row fits, the top row stays at 1, the first entry row.
  grid.SetVisibleRows(100);  // every row visible: the date's rows are still selected
  file.SelectDate("2024-04-07", true);
  EXPECT_EQ(grid.Selection().top, 7);
  EXPECT_EQ(grid.TopRow(), 1);
}

TEST_F(TimerFile, dayCountAndDayAt_countRunsOfDates) {
  AddAll({{"2024-03-01", "", "", "", ""},
          {"2024-03-01", "", "", "", ""},
          {"2024-03-02", "", "", "", ""},
          {"2024-03-04", "", "", "", ""}});
  // Days are runs of equal adjacent dates: two rows of 2024-03-01, one of 03-02 and one of 03-04
  // make 3, and DayAt gives "" outside 0 to 2.
  EXPECT_EQ(file.DayCount(), 3);
  EXPECT_EQ(file.DayAt(0), "2024-03-01");
  EXPECT_EQ(file.DayAt(2), "2024-03-04");
  EXPECT_EQ(file.DayAt(3), "");
  EXPECT_EQ(file.DayAt(-1), "");
}

TEST(WeekOf, countsFromTheWeekdayOfJanuaryFirst) {
  struct Case { const char* date; const char* week; };
  // Where week 2 begins depends on the weekday of January first, as the 2024 and 2023 cases show;
  // an impossible day such as February 30, an empty text or an incomplete date gives an empty
  // week.
  const Case cases[] = {
      {"2024-01-01", "1"}, {"2024-01-07", "1"}, {"2024-01-08", "2"},  // 2024 starts on a Monday
      {"2023-01-01", "1"}, {"2023-01-08", "1"}, {"2023-01-09", "2"},  // 2023 starts on a Sunday
      {"2024-12-31", "53"}, {"2014-02-30", ""}, {"", ""}, {"garbage", ""}, {"2024", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(class_timerfile::WeekOf(c.date), c.week) << c.date;
}

TEST_F(TimerFile, firstWeekday_fromFirstEntryRow) {
  // Weekdays run 1 for Monday to 7 for Sunday; with no entry row or with an empty date the last
  // value is kept, while an impossible date gives 1.
  EXPECT_EQ(file.FirstWeekday(), 1);  // no entry row: keeps its value
  Add({"2023-10-01", "", "", "", ""});  // a Sunday
  EXPECT_EQ(file.FirstWeekday(), 7);
  grid.SetCell(ColDate, 1, "");
  EXPECT_EQ(file.FirstWeekday(), 7);  // empty date: keeps its value
  grid.SetCell(ColDate, 1, "2014-02-30");
  EXPECT_EQ(file.FirstWeekday(), 1);
  grid.SetCell(ColDate, 1, "2024-03-06");  // a Wednesday
  EXPECT_EQ(file.FirstWeekday(), 3);
}

TEST_F(TimerFile, headerGetters_defaultsForTextsThatAreNotNumbers) {
  // Before anything is set, the header gives "00:00", "0,00" and a one-byte currency text.
  EXPECT_EQ(file.WorkPerDay(), "00:00");
  EXPECT_EQ(file.HourlyWage(), "0,00");
  EXPECT_EQ(file.Currency(), "\x80");
  // Empty targets read as 8 hours and 0 minutes, as does a text that is not a number; a bare "0"
  // reads as 0 hours and 0 minutes.
  file.SetDayTargets("", "");
  EXPECT_EQ(file.WorkPerDayHours(), 8);
  EXPECT_EQ(file.BreakPerDayHours(), 8);
  EXPECT_EQ(file.WorkPerDayMinutes(), 0);
  EXPECT_EQ(file.BreakPerDayMinutes(), 0);
  file.SetDayTargets("07:30", "00:45");
  EXPECT_EQ(file.WorkPerDayHours(), 7);
  EXPECT_EQ(file.WorkPerDayMinutes(), 30);
  EXPECT_EQ(file.BreakPerDayHours(), 0);
  EXPECT_EQ(file.BreakPerDayMinutes(), 45);
  file.SetDayTargets("x7:3y", "0");
  EXPECT_EQ(file.WorkPerDayHours(), 8);
  EXPECT_EQ(file.WorkPerDayMinutes(), 0);
  EXPECT_EQ(file.BreakPerDayHours(), 0);
  EXPECT_EQ(file.BreakPerDayMinutes(), 0);
}

TEST_F(TimerFile, balances_signOnHoursAndKeptForLessThanAnHour) {
  struct Case { const char* text; int hours, minutes; };
  const Case cases[] = {
      {"-05:30", -5, 30},      // callers take the sign of the hours for the whole
      {"-0005:30", -5, 30},    // as the month window writes it
      {"-00:30", 0, -30},      // no hours to carry the sign: the minutes do
      {"-0000:30", 0, -30},
      {"12:15", 12, 15},
      {"00:30", 0, 30},
      {"", 0, 0},
      {"1530", 0, 15},         // without ":" the minutes are the first two characters
      {"ab:cd", 0, 0},
  };
  for (const auto& c : cases) {
    // The same text goes into both balances, so the work and break readings must agree case by
    // case.
    file.SetBalances(c.text, c.text);
    EXPECT_EQ(file.WorkLastMonthHours(), c.hours) << c.text;
    EXPECT_EQ(file.WorkLastMonthMinutes(), c.minutes) << c.text;
    EXPECT_EQ(file.BreakLastMonthHours(), c.hours) << c.text;
    EXPECT_EQ(file.BreakLastMonthMinutes(), c.minutes) << c.text;
  }
  // Written back, the kept sign gives the same balance.
  file.SetBalances("-00:30", "");
  EXPECT_EQ(FormatDuration(file.WorkLastMonthHours(), file.WorkLastMonthMinutes()), "-00:30");
}

TEST_F(TimerFile, computeDayTotals_twoRowDay) {
  // One day in two rows: pause times 00:30 and 00:10, so the last row gets a pause of 00:40 and a
  // total of 08:00 to 16:40 less 00:40, which is 08:00.
  Add({"2024-03-04", "08:00:00", "12:00:00-12:30:00", "", ""});
  Add({"2024-03-04", "", "15:00:00-15:10:00", "16:40:00", ""});
  Totals(1, 2);
  EXPECT_EQ(grid.Cell(ColPauseTime, 1), "00:30");
  EXPECT_EQ(grid.Cell(ColPauseTime, 2), "00:10");
  EXPECT_EQ(grid.Cell(ColPause, 2), "00:40");
  EXPECT_EQ(grid.Cell(ColTotal, 2), "08:00");
  EXPECT_EQ(grid.Cell(ColPause, 1), "");  // only the last row of the group
  EXPECT_EQ(grid.Cell(ColTotal, 1), "");
}

TEST_F(TimerFile, computeDayTotals_singleRowDays) {
  struct Case { Row row; const char* breakHours; const char* breakMinutes; const char* pause; const char* total; };
  // Worked cases: with no end the total is 00:00; 22:00 to 06:00 wraps past midnight to 08:00;
  // vacation takes its pause from the minutes setting, 08:30 less 00:30; a sliding day takes one
  // hour from the hours setting, so 01:00 less 01:00 is 00:00; seconds are dropped, so 08:00:59 to
  // 16:30 gives 08:30.
  const Case cases[] = {
      {{"d", "08:00:00", "12:00:00-12:30:00", "", ""}, "1", "0", "00:30", "00:00"},  // no end yet
      {{"d", "22:00:00", "", "06:00:00", ""}, "1", "0", "00:00", "08:00"},           // night shift
      {{"d", "00:00:00", kVacation, "08:30:00", ""}, "0", "30", "00:30", "08:00"},   // vacation
      {{"d", "00:00:00", "Sliding day      ", "01:00:00", ""}, "1", "0", "01:00", "00:00"},
      {{"d", "08:00:59", "", "16:30:00", ""}, "1", "0", "00:00", "08:30"},
  };
  for (const auto& c : cases) {
    // Dropping back to the title row lets each case use row 1 alone.
    grid.SetRowCount(1);
    Add(c.row);
    Totals(1, 1, c.breakHours, c.breakMinutes);
    EXPECT_EQ(grid.Cell(ColPause, 1), c.pause) << c.row.begin << " " << c.row.brk;
    EXPECT_EQ(grid.Cell(ColTotal, 1), c.total) << c.row.begin << " " << c.row.brk;
  }
}

TEST_F(TimerFile, computeDayTotals_ignoresRowsOutsideTheTable) {
  Add({"d", "08:00:00", "", "09:00:00", ""});
  // A range past the table's end is held to existing rows, so row 1 still gets 08:00 to 09:00,
  // which is 01:00.
  file.ComputeDayTotals(0, 99);
  EXPECT_EQ(grid.Cell(ColTotal, 1), "01:00");
  // A range whose first row is after its last changes nothing and adds no rows.
  file.ComputeDayTotals(5, 3);
  EXPECT_EQ(grid.RowCount(), 2);
}

TEST_F(TimerFile, dayBeginAndBreaks_lastBeginAndSumOfPauseTimes) {
  Add({"2024-03-04", "08:00:00", "12:00:00-12:30:00", "", ""});
  Add({"2024-03-04", "", "15:00:00-15:10:00", "", ""});
  Add({"2024-03-05", "09:00:00", "10:00:00-11:00:00", "", ""});
  Totals(1, 2);
  Totals(3, 3);
  std::string begin = "unchanged", sum = "x";
  // The day's begin is 08:00:00 and its pause times 00:30 and 00:10 add up to 00:40.
  file.DayBeginAndBreaks("2024-03-04", begin, sum);
  EXPECT_EQ(begin, "08:00:00");
  EXPECT_EQ(sum, "00:40");
  begin = "unchanged";
  // An unknown date leaves begin as it was but still sets the sum to "00:00".
  file.DayBeginAndBreaks("2024-03-09", begin, sum);
  EXPECT_EQ(begin, "unchanged");
  EXPECT_EQ(sum, "00:00");
}

TEST_F(TimerFile, salaryFor_rateTimesHoursWithCurrency) {
  file.SetSalary("12,00", "EUR");
  // The rate uses a decimal comma: 12,00 times 7.5 hours gives 90,00, followed by a space and the
  // currency, while an empty duration gives "0" with the currency directly after it.
  EXPECT_EQ(file.SalaryFor("07:30"), "90,00 EUR");
  EXPECT_EQ(file.SalaryFor(""), "0EUR");
  EXPECT_EQ(file.SalaryFor("-01:30"), "-18,00 EUR");
  file.SetSalary("15,00", "\x80");
  // 15,00 times 8.25 hours gives 123,75.
  EXPECT_EQ(file.SalaryFor("08:15"), "123,75 \x80");
  file.SetSalary("12.00", "EUR");  // not a number with the decimal comma
  EXPECT_EQ(file.SalaryFor("07:30"), "0,00 EUR");
}

TEST_F(TimerFile, takeDay_removesAllRowsOfTheDateAndReturnsThem) {
  AddAll({{"2024-03-03", "07:00:00", "", "15:00:00", "other"},
          {"2024-03-04", "08:00:00", "", "", "note"},
          {"2024-03-04", "", "12:00:00-12:30:00", "16:00:00", ""},
          {"2024-03-04", "", "15:00:00-15:10:00", "17:00:00", "late"},
          {"2024-03-05", "", "", "", ""}});
  // Every row of 2024-03-04 is removed and its begin and comment come from its first row; the end
  // taken is 16:00:00, not 17:00:00, and the breaks come back in row order as a one-column table.
  const TakenDay day = file.TakeDay("2024-03-04");
  EXPECT_TRUE(day.found);
  EXPECT_EQ(day.begin, "08:00:00");
  EXPECT_EQ(day.comment, "note");
  EXPECT_EQ(day.end, "16:00:00");
  ASSERT_EQ(day.breaks.Rows(), 2);
  EXPECT_EQ(day.breaks.Columns(), 1);
  EXPECT_EQ(day.breaks.GetCell(0, 0), "12:00:00-12:30:00");
  EXPECT_EQ(day.breaks.GetCell(0, 1), "15:00:00-15:10:00");
  const std::vector<std::string> rest = {"2024-03-03|", "2024-03-05|"};
  EXPECT_EQ(Keys(), rest);

  // A second take of the same date finds nothing, returns no breaks and leaves the three remaining
  // rows.
  const TakenDay none = file.TakeDay("2024-03-04");
  EXPECT_FALSE(none.found);
  EXPECT_EQ(none.breaks.Rows(), 0);
  EXPECT_EQ(grid.RowCount(), 3);
}

TEST_F(TimerFile, supervisorSeal_matchesOnlyTheSealedText) {
  const std::string verifier(64, 'a');
  EXPECT_EQ(file.FileDigest(""), "");
  // The digest of a verifier is 128 lowercase hexadecimal characters.
  const std::string digest = file.FileDigest(verifier);
  EXPECT_EQ(digest.size(), 128u);
  EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);

  // Sealing stores the digest as the supervisor check, which then matches only the same verifier.
  file.SealSupervisor(verifier);
  EXPECT_EQ(file.SupervisorCheck(), digest);
  EXPECT_TRUE(file.SupervisorMatches(verifier));
  EXPECT_FALSE(file.SupervisorMatches(std::string(64, 'b')));
  EXPECT_FALSE(file.SupervisorMatches(""));

  // Another installation's fixed key seals differently.
  CipherKeys other;
  other.fixedKey = "0123456789abcdefghijklmnopqrstuv";
  // A file built over the same grid with a different fixed key makes another digest and does not
  // accept the verifier.
  class_timerfile foreign(grid, other);
  EXPECT_NE(foreign.FileDigest(verifier), digest);
  EXPECT_FALSE(foreign.SupervisorMatches(verifier));

  // Sealing with an empty verifier clears the check.
  file.SealSupervisor("");
  EXPECT_EQ(file.SupervisorCheck(), "");
}
