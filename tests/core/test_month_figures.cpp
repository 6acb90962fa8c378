/*
 * Tests for MonthFigures: TablePass fills the calculated columns of a month table (day name, pause
 * time, pause, total, salary), ComputeMonthTargets counts days and sets the month targets,
 * ShowFigure writes over or under figures with their colours, and ComputeDayBlock and
 * MonthWorkTotal read the totals back. Every test shares one MonthTable, a class_timerfile bound
 * to it, inputs with a salary of 15,00 EUR, and day targets of 08:00 work and 01:00 break. Tests
 * that read totals or day blocks run TablePass over the rows first.
 */
#include "core/month_figures.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/month_table.h"

namespace ctimer {
namespace {

struct Row {
  std::string date, begin, pause, end;
};

class MonthFiguresTest : public ::testing::Test {
 protected:
  // texts is declared before figures, so it is already built when DayTypeMarks::From reads it.
  MonthFiguresTest() : figures(EnglishNames(), DayTypeMarks::From(texts)) {
    in.EdtSalaryAmount = "15,00";
    in.EdtSalaryCurrency = "EUR";
    file.SetDayTargets("08:00", "01:00");
  }

  // Row 0 is left for the titles, so the table gets one row more than given and data starts at row
  // 1; only date, begin, break and end are set.
  void SetRows(const std::vector<Row>& rows) {
    table.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      table.SetCell(ColDate, r, rows[i].date);
      table.SetCell(ColBegin, r, rows[i].begin);
      table.SetCell(ColBreak, r, rows[i].pause);
      table.SetCell(ColEnd, r, rows[i].end);
    }
  }

  // Members are built in this order: file binds to table and figures reads texts, so these two
  // must stay declared first.
  TextStore texts;
  MonthTable table;
  class_timerfile file{table};
  StripInputs in;
  MonthFigures figures;
};

TEST_F(MonthFiguresTest, tablePass_writesPauseTotalAndSalary) {
  // 08:00 to 17:00 less a 45 minute break is 08:15; 8.25 hours at 15,00 give 123,75.
  SetRows({{"2024-05-13", "08:00:00", "12:00:00-12:45:00", "17:00:00"}, {"2024-05-14", "08:00:00", "", ""}});
  figures.TablePass(file, in);
  EXPECT_EQ(table.Cell(ColDay, 1), "Mo");
  EXPECT_EQ(table.Cell(ColPauseTime, 1), "00:45");
  EXPECT_EQ(table.Cell(ColPause, 1), "00:45");
  EXPECT_EQ(table.Cell(ColTotal, 1), "08:15");
  EXPECT_EQ(table.Cell(ColSalary, 1), "123,75 EUR");
  // Begun and not ended.
  EXPECT_EQ(table.Cell(ColTotal, 2), "00:00");
  EXPECT_EQ(table.Cell(ColSalary, 2), "0,00 EUR");

  FigureFields& f = figures.Fields();
  // 08:15 against a target of 8 hours and 0 minutes leaves 00:15 over.
  figures.ShowFigure(f.EdtWorkToday, f.EdtWorkTodayOver, false, "08:15", 0, 8);
  EXPECT_EQ(f.EdtWorkTodayOver, "00:15");
  EXPECT_EQ(f.Colour(OverField::EdtWorkTodayOver), OverColour::Yellow);
}

TEST_F(MonthFiguresTest, tablePass_lastDayOfTwoRows_getsTotalsOnSecondRowOnly) {
  // Both rows share one date. The breaks add up to 30 + 10 = 40 minutes, and 08:00 to 16:40 less
  // 00:40 is 08:00, which at 15,00 gives 120,00.
  SetRows({{"2024-05-14", "08:00:00", "12:00:00-12:30:00", ""}, {"2024-05-14", "", "15:00:00-15:10:00", "16:40:00"}});
  figures.TablePass(file, in);
  EXPECT_EQ(table.Cell(ColTotal, 1), "");
  EXPECT_EQ(table.Cell(ColPause, 1), "");
  EXPECT_EQ(table.Cell(ColSalary, 1), "");
  EXPECT_EQ(table.Cell(ColPause, 2), "00:40");
  EXPECT_EQ(table.Cell(ColTotal, 2), "08:00");
  EXPECT_EQ(table.Cell(ColSalary, 2), "120,00 EUR");
}

TEST_F(MonthFiguresTest, tablePass_dayNamesAndRates) {
  // 2014-02-30 is no valid date and gets "--". The amount "abc" turns 1.5 hours into 0,00.
  SetRows({{"2014-02-30", "", "", ""}, {"2024-05-19", "08:00:00", "", "09:30:00"}});
  in.EdtSalaryAmount = "abc";
  figures.TablePass(file, in);
  EXPECT_EQ(table.Cell(ColDay, 1), "--");
  EXPECT_EQ(table.Cell(ColDay, 2), "Su");
  EXPECT_EQ(table.Cell(ColSalary, 2), "0,00 EUR");
}

TEST_F(MonthFiguresTest, tablePass_computesSalaryWhileColumnHidden) {
  // With the salary column hidden, 2 hours at 15,00 are still written as 30,00.
  table.SetColumnCount(9);
  SetRows({{"2024-05-13", "08:00:00", "", "10:00:00"}});
  figures.TablePass(file, in);
  table.SetColumnCount(10);
  EXPECT_EQ(table.Cell(ColSalary, 1), "30,00 EUR");
}

TEST_F(MonthFiguresTest, monthTargets_shouldBeCountersAndShortfall) {
  std::vector<Row> rows;
  for (int d = 1; d <= 10; ++d) rows.push_back({"2024-05-" + PadLeft(2, std::to_string(d), '0'), "08:00:00", "", ""});
  // Vacation and sliding days count as days because their begin is 00:00:00. Illness and holiday
  // rows have no begin and are counted only by type, so 12 days at 08:00 give 96:00.
  rows.push_back({"2024-05-11", "00:00:00", "Vacation         ", "09:00:00"});
  rows.push_back({"2024-05-12", "00:00:00", "Sliding day      ", "01:00:00"});
  rows.push_back({"2024-05-13", "", "Illness          ", ""});
  rows.push_back({"2024-05-14", "", "Holiday          ", ""});
  rows.push_back({"Total______", "08:00:00", "", ""});
  SetRows(rows);
  figures.ComputeMonthTargets(file, in);
  const FigureFields& f = figures.Fields();
  EXPECT_EQ(f.EdtWorkMonthShouldBe, "96:00");  // 12 days begun; the old total row is no day
  EXPECT_EQ(f.LblDaysCount, "12");
  EXPECT_EQ(f.LblHolidaysCount, "1");
  EXPECT_EQ(f.LblSlidingsCount, "1");
  EXPECT_EQ(f.LblIllnessCount, "1");
  EXPECT_EQ(f.LblHolidaysByLandCount, "1");
  EXPECT_EQ(f.EdtBreakMonthShouldBe, "13:00");  // every begin counts here

  SetRows(std::vector<Row>(rows.begin(), rows.begin() + 10));
  figures.ComputeMonthTargets(file, in);
  EXPECT_EQ(figures.Fields().EdtWorkMonthShouldBe, "80:00");
  FigureFields& g = figures.Fields();
  // 72:30 against the 80:00 target is 07:30 short and shows as negative.
  figures.ShowFigure(g.EdtWorkMonth, g.EdtWorkMonthOver, true, "72:30", g.MonthShouldBe.minutes,
                     g.MonthShouldBe.hours);
  EXPECT_EQ(g.EdtWorkMonthOver, "-07:30");
  EXPECT_EQ(g.Colour(OverField::EdtWorkMonthOver), OverColour::PaleYellow);
  // A day's shortfall is not shown.
  figures.ShowFigure(g.EdtWorkToday, g.EdtWorkTodayOver, false, "07:00", 0, 8);
  EXPECT_EQ(g.EdtWorkTodayOver, "00:00");
  EXPECT_EQ(g.Colour(OverField::EdtWorkTodayOver), OverColour::Panel);
}

TEST_F(MonthFiguresTest, negativeBalance_isSubtractedFromMonthTotal) {
  // 08:00 to 18:00 is 10:00 of work. The balance of -5 hours and 30 minutes subtracts 05:30 in
  // all, giving 04:30; a balance of +2:30 gives 12:30.
  SetRows({{"2024-05-13", "08:00:00", "", "18:00:00"}});
  figures.TablePass(file, in);
  in.EdtWorkLastMonthHours = "-5";
  in.EdtWorkLastMonthMinutes = "30";
  figures.ComputeMonthTargets(file, in);
  EXPECT_EQ(file.WorkLastMonth(), "-0005:30");
  EXPECT_EQ(MonthFigures::MonthWorkTotal(file, "2024-05-20", "00:00"), "04:30");
  in.EdtWorkLastMonthHours = "2";
  figures.ComputeMonthTargets(file, in);
  EXPECT_EQ(MonthFigures::MonthWorkTotal(file, "2024-05-20", "00:00"), "12:30");
}

TEST_F(MonthFiguresTest, balanceTexts_keepTheSignOfMinusZero) {
  struct Case {
    const char* hours;
    const char* minutes;
    const char* duration;
    const char* padded;
  };
  const Case cases[] = {
      {"-5", "30", "-05:30", "-0005:30"}, {"0", "30", "00:30", "0000:30"},
      {"-0", "30", "-00:30", "-0000:30"}, {"x", "y", "00:00", "0000:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hours) + ":" + c.minutes);
    StripInputs s;
    s.EdtWorkLastMonthHours = c.hours;
    s.EdtWorkLastMonthMinutes = c.minutes;
    EXPECT_EQ(WorkBalanceText(s), c.duration);
    EXPECT_EQ(PaddedBalanceText(c.hours, c.minutes), c.padded);
  }
  SetRows({{"2024-05-13", "08:00:00", "", "10:00:00"}});
  figures.TablePass(file, in);
  // 02:00 of work less the -0000:30 balance gives 01:30.
  file.SetBalances("-0000:30", "00:00");
  EXPECT_EQ(MonthFigures::MonthWorkTotal(file, "2024-05-20", "00:00"), "01:30");
}

TEST_F(MonthFiguresTest, monthTotal_takesTodayFromTheClockUnlessZero) {
  SetRows({{"2024-05-13", "08:00:00", "", "10:00:00"}, {"2024-05-14", "08:00:00", "", "09:00:00"}});
  figures.TablePass(file, in);
  // The clock's 03:00 takes the place of today's 1 hour in the table: 2 + 3 = 5. A clock of 00:00
  // keeps the table value: 2 + 1 = 3.
  EXPECT_EQ(MonthFigures::MonthWorkTotal(file, "2024-05-14", "03:00"), "05:00");
  EXPECT_EQ(MonthFigures::MonthWorkTotal(file, "2024-05-14", "00:00"), "03:00");
}

TEST_F(MonthFiguresTest, dayBlock_ofDayAndOfMissingDay) {
  SetRows({{"2024-05-13", "08:00:00", "12:00:00-12:30:00", ""}, {"2024-05-13", "", "14:00:00-14:10:00", "15:00:00"}});
  table.SetCell(ColComment, 1, "dentist");  // written on the first row of a day
  figures.TablePass(file, in);
  TIME_BLOCK block;
  block.Date = "2024-05-13";
  ASSERT_TRUE(ComputeDayBlock(file, block));
  // 08:00 to 15:00 less 40 minutes of breaks is 06:20, which is 01:40 under the 08:00 target;
  // 00:40 of breaks is 00:20 under 01:00. 6h20 at 15,00 gives 95,00.
  EXPECT_EQ(block.Work, "06:20");
  EXPECT_EQ(block.Break, "00:40");
  EXPECT_EQ(block.WorkOver, "-01:40");
  EXPECT_EQ(block.BreakOver, "-00:20");
  EXPECT_EQ(block.Begin, "08:00:00");
  EXPECT_EQ(block.End, "15:00:00");
  EXPECT_EQ(block.Pause, "12:00:00-12:30:00");
  EXPECT_EQ(block.DayName, "Mo");
  EXPECT_EQ(block.Week, "20");
  EXPECT_EQ(block.Salary, "95,00 EUR");
  EXPECT_EQ(block.Breaks.Rows(), 2);
  EXPECT_EQ(block.Comment, "dentist");

  // For a date with no rows the call returns false, and the salary has no currency.
  block.Date = "2024-05-30";
  EXPECT_FALSE(ComputeDayBlock(file, block));
  EXPECT_EQ(block.Work, "00:00");
  EXPECT_EQ(block.Salary, "0,00");
  EXPECT_EQ(block.Begin, "");
}

}  // namespace
}  // namespace ctimer
