/*
 * Checks BuildMonthChart, which turns a filled month table and its timer file into one bar per day
 * with work, break, a running balance and a colour, plus a vertical scale in whole hours. The
 * fixture writes each day's text cells into the table and sets the day targets on the file that
 * wraps that table. Each test then sets balances or chart inputs before building the chart.
 * ChartDayAt is tested on its own, as the mapping from an x coordinate to a day slot.
 */
#include "core/month_chart.h"

#include <gtest/gtest.h>

#include "core/month_table.h"
#include "core/text_store.h"

namespace ctimer {
namespace {

// One table row as text. Fill writes pause into ColBreak and breakTotal into ColPause, so the
// break intervals and the break sum sit in those two columns.
struct Day {
  const char* date;
  const char* begin;
  const char* pause;
  const char* total;
  const char* breakTotal;
};

// A small month: a table row per day with the computed columns filled.
class MonthChartTest : public ::testing::Test {
 protected:
  // Row 0 is left alone and days start at row 1, so the row count is one more than the number of
  // days. The 08:00 work target set at the end is the 480 minutes checked below.
  void Fill(const std::vector<Day>& days) {
    table.SetRowCount(static_cast<int>(days.size()) + 1);
    int r = 1;
    for (const Day& d : days) {
      table.SetCell(ColDate, r, d.date);
      table.SetCell(ColBegin, r, d.begin);
      table.SetCell(ColBreak, r, d.pause);
      table.SetCell(ColTotal, r, d.total);
      table.SetCell(ColPause, r, d.breakTotal);
      ++r;
    }
    file.SetDayTargets("08:00", "01:00");
  }
  TextStore texts;
  DayTypeMarks marks = DayTypeMarks::From(texts);
  MonthTable table{10, 1};
  class_timerfile file{table};
};

TEST_F(MonthChartTest, runningBalance_startsFromLastMonthAndAddsBegunDaysOnly) {
  // Mon 1 Dec 2025 .. Thu 4 Dec; the balance from last month is negative
  // but above an hour, where a lost sign would turn it positive.
  Fill({{"2025-12-01", "08:00:00", "12:00:00-12:45:00", "08:45", "00:45"},
        {"2025-12-02", "", "", "", ""},  // nothing entered: no target
        {"2025-12-03", "09:00:00", "", "07:00", "00:00"},
        {"2025-12-04", "08:00:00", "", "00:00", "00:00"}});
  file.SetBalances("-00:30", "00:00");
  MonthChartInputs in;
  in.todayDate = "2025-12-04";
  in.liveWork = "02:10";
  in.liveBreak = "00:20";
  const MonthChart chart = BuildMonthChart(file, marks, in);
  EXPECT_EQ(chart.targetMinutes, 480);
  EXPECT_EQ(chart.startBalanceMinutes, -30);
  ASSERT_EQ(chart.bars.size(), 4u);
  // Day 1: 08:45 is 525 minutes, 45 over the target, so -30 + 45 = 15. Day 2 has no begin, so it
  // neither costs nor adds and stays at 15. Day 3 works 420 minutes, giving 15 - 60 = -45.
  EXPECT_EQ(chart.bars[0].workMinutes, 525);
  EXPECT_EQ(chart.bars[0].breakMinutes, 45);
  EXPECT_EQ(chart.bars[0].balanceMinutes, 15);
  EXPECT_EQ(chart.bars[1].balanceMinutes, 15);
  EXPECT_EQ(chart.bars[2].balanceMinutes, -45);
  // Today shows its running figures, not the table's last total.
  EXPECT_TRUE(chart.bars[3].today);
  EXPECT_FALSE(chart.bars[2].today);
  // Today's live 02:10 and 00:20 give 130 and 20 minutes, replacing the 00:00 total in that row.
  EXPECT_EQ(chart.bars[3].workMinutes, 130);
  EXPECT_EQ(chart.bars[3].breakMinutes, 20);
  EXPECT_EQ(chart.bars[3].balanceMinutes, -45 + 130 - 480);
  // The scale holds the lowest balance, the target and the tallest bar.
  EXPECT_LE(chart.lowHours * 60, -395);
  EXPECT_GE(chart.highHours * 60, 525 + 45);
  EXPECT_EQ(chart.lowHours % chart.stepHours, 0);
  EXPECT_EQ(chart.highHours % chart.stepHours, 0);
}

TEST_F(MonthChartTest, dayTypes_takeTheCalendarColoursUnlessHighlightIsOff) {
  Fill({{"2025-12-01", "08:00:00", marks.Vacation.c_str(), "08:00", "01:00"},
        {"2025-12-02", "08:00:00", marks.Illness.c_str(), "08:00", "01:00"},
        {"2025-12-03", "08:00:00", marks.Sliding.c_str(), "00:00", "01:00"},
        {"2025-12-04", "08:00:00", marks.Holiday.c_str(), "08:00", "01:00"},
        {"2025-12-05", "08:00:00", "", "08:00", "01:00"}});
  MonthChartInputs in;
  MonthChart chart = BuildMonthChart(file, marks, in);
  // Days 1 and 2 each meet the 480-minute target, so the running balance is still zero going into
  // the sliding day.
  ASSERT_EQ(chart.bars.size(), 5u);
  EXPECT_EQ(chart.bars[0].colour, kCalendarGreen);
  EXPECT_EQ(chart.bars[1].colour, kCalendarMaroon);
  EXPECT_EQ(chart.bars[2].colour, kCalendarTeal);
  EXPECT_EQ(chart.bars[3].colour, kCalendarPurple);
  EXPECT_EQ(chart.bars[4].colour, kCalendarNavy);
  // A sliding day costs the day's target.
  EXPECT_EQ(chart.bars[2].balanceMinutes, -480);
  in.highlight = false;
  chart = BuildMonthChart(file, marks, in);
  for (const ChartBar& bar : chart.bars) EXPECT_EQ(bar.colour, kCalendarNavy);
}

// A start balance of -95 hours puts at least 103 hours between the scale's ends, and that range
// must still fit in at most ten steps.
TEST_F(MonthChartTest, largeBalance_keepsAFewRoundTicks) {
  Fill({{"2025-12-01", "08:00:00", "", "08:00", "00:00"}});
  file.SetBalances("-95:00", "00:00");
  const MonthChart chart = BuildMonthChart(file, marks, {});
  EXPECT_LE(chart.lowHours, -95);
  EXPECT_GE(chart.highHours, 8);
  EXPECT_LE((chart.highHours - chart.lowHours) / chart.stepHours, 10);
}

// The slot width is the width divided by the count, here 310 / 31 = 10. Any x below the left edge,
// or at left + width and beyond, gives -1, as does a zero count or a zero width.
TEST(MonthChart, dayAt_mapsXToTheDaySlot) {
  struct Case {
    double x;
    int day;
  };
  // 31 slots of 10 pixels from x = 40.
  const Case cases[] = {{39.9, -1}, {40, 0}, {49.9, 0}, {50, 1}, {349.9, 30}, {350, -1}};
  for (const Case& c : cases) EXPECT_EQ(ChartDayAt(c.x, 40, 310, 31), c.day) << c.x;
  EXPECT_EQ(ChartDayAt(50, 40, 310, 0), -1);
  EXPECT_EQ(ChartDayAt(50, 40, 0, 31), -1);
}

}  // namespace
}  // namespace ctimer
