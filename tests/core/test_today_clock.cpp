/*
 * Tests the day clock of MonthDocument. The Begin, Break, Continue and End commands write times
 * from a FixedClock into the day's row of a MonthTable, and RestoreClockState derives the
 * ClockState, the enabled commands and the running timer from that row. The fixture fills May 2024
 * below a header row, so row n is May n, and starts the clock at 08:03:27 on the 14th. Each test
 * moves the clock with Set before calling a command or a timer tick.
 */
#include "core/today_clock.h"

#include <gtest/gtest.h>

#include "core/month_document.h"
#include "core/month_table.h"

namespace ctimer {
namespace {

DateTime At(int day, int hour, int minute, int second = 0) { return DateTime{2024, 5, day, hour, minute, second}; }

class TodayClockTest : public ::testing::Test {
 protected:
  // RestoreClockState runs after FillNewMonth, so the state is derived from the freshly filled
  // rows.
  TodayClockTest() : doc(settings, texts, clock) {
    doc.FillNewMonth(2024, 5);
    doc.RestoreClockState(true);
  }

  MonthTable& Table() { return doc.Table(); }
  // Row of a May day in a table with one row per day.
  static int RowOf(int day) { return day; }
  void SetDay(int day, const std::string& begin, const std::string& pause, const std::string& end,
              const std::string& comment = {}) {
    Table().SetCell(ColBegin, RowOf(day), begin);
    Table().SetCell(ColBreak, RowOf(day), pause);
    Table().SetCell(ColEnd, RowOf(day), end);
    Table().SetCell(ColComment, RowOf(day), comment);
  }
  // Counts the rows that carry the date. A second break on one day adds a row, so this gives the
  // number of rows the day spans.
  int RowsOf(const std::string& date) {
    int n = 0;
    for (int r = 1; r < Table().RowCount(); ++r) n += Table().Cell(ColDate, r) == date;
    return n;
  }

  Settings settings;
  TextStore texts;
  FixedClock clock{At(14, 8, 3, 27)};
  // doc is declared after settings, texts and clock, so those members are already constructed when
  // doc is built from them.
  MonthDocument doc;
};

// Reading ClockCommands in the order Begin, Break, Continue, End, beginning a day with no begin
// time enables only Break and End. It writes the clock time, clears the break and end, keeps the
// comment and marks the document modified.
TEST_F(TodayClockTest, beginOnDayWithoutBegin_writesTimeKeepsCommentDropsEndAndBreaks) {
  SetDay(14, "", "12:00:00-12:30:00", "17:00:00", "keep me");
  doc.BtnBeginClick();
  EXPECT_EQ(RowsOf("2024-05-14"), 1);
  EXPECT_EQ(Table().Cell(ColBegin, 14), "08:03:27");
  EXPECT_EQ(Table().Cell(ColBreak, 14), "");
  EXPECT_EQ(Table().Cell(ColEnd, 14), "");
  EXPECT_EQ(Table().Cell(ColComment, 14), "keep me");
  EXPECT_EQ(doc.EnabledCommands(), (ClockCommands{false, true, false, true}));
  EXPECT_EQ(doc.Timer(), RunningTimer::TimWork);
  EXPECT_EQ(doc.State(), ClockState::Working);
  EXPECT_TRUE(doc.Modified());
}

// An existing begin time is kept and the document stays unmodified, but the work timer still
// starts.
TEST_F(TodayClockTest, beginOnDayWithBegin_writesNothingAndStartsWorkTimer) {
  SetDay(14, "07:00:00", "", "");
  doc.BtnBeginClick();
  EXPECT_EQ(Table().Cell(ColBegin, 14), "07:00:00");
  EXPECT_FALSE(doc.Modified());
  EXPECT_EQ(doc.Timer(), RunningTimer::TimWork);
}

TEST_F(TodayClockTest, breakAndContinue_closeTheBreakAndWorkStandsStill) {
  doc.BtnBeginClick();
  clock.Set(At(14, 12, 0, 5));
  doc.BtnBreakClick();
  EXPECT_EQ(Table().Cell(ColBreak, 14), "12:00:05");
  EXPECT_EQ(doc.State(), ClockState::InBreak);
  EXPECT_EQ(doc.EnabledCommands(), (ClockCommands{false, false, true, false}));
  EXPECT_EQ(doc.Timer(), RunningTimer::TimBreak);

  clock.Set(At(14, 12, 20, 0));
  doc.TimWorkTimer();
  doc.TimBreakTimer();
  EXPECT_EQ(doc.Fields().EdtWorkToday, "03:57");  // 12:00 - 08:03
  EXPECT_EQ(doc.Fields().EdtBreakToday, "00:20");

  clock.Set(At(14, 12, 31, 40));
  // Continue closes the open break in the same row rather than adding a row.
  doc.BtnContinueClick();
  EXPECT_EQ(RowsOf("2024-05-14"), 1);
  EXPECT_EQ(Table().Cell(ColBreak, 14), "12:00:05-12:31:40");
  // Pause time counts whole clock minutes: 12:31 minus 12:00 gives 00:31. The day's break total
  // matches it.
  EXPECT_EQ(Table().Cell(ColPauseTime, 14), "00:31");
  EXPECT_EQ(doc.TodayBreakTotal(), "00:31");
  EXPECT_EQ(doc.State(), ClockState::Working);
  EXPECT_EQ(doc.Timer(), RunningTimer::TimWork);
  clock.Set(At(14, 13, 3, 0));
  doc.TimWorkTimer();
  EXPECT_EQ(doc.Fields().EdtWorkToday, "04:29");  // 13:03 - 08:03 - 00:31
}

// The second break goes into a new row below, which also takes the end time; the first row keeps
// the begin and the first break. The total of 08:17 on the second row is 08:03 to 17:00, which is
// 8:57, less the 30 and 10 minutes of breaks.
TEST_F(TodayClockTest, twoBreaks_giveTwoRowsAndEndGoesToTheSecond) {
  doc.BtnBeginClick();
  const int plan[][2] = {{12, 0}, {12, 30}, {15, 0}, {15, 10}};
  clock.Set(At(14, plan[0][0], plan[0][1]));
  doc.BtnBreakClick();
  clock.Set(At(14, plan[1][0], plan[1][1]));
  doc.BtnContinueClick();
  clock.Set(At(14, plan[2][0], plan[2][1]));
  doc.BtnBreakClick();
  clock.Set(At(14, plan[3][0], plan[3][1]));
  doc.BtnContinueClick();
  clock.Set(At(14, 17, 0));
  doc.BtnEndClick();
  ASSERT_EQ(RowsOf("2024-05-14"), 2);
  EXPECT_EQ(Table().Cell(ColBegin, 14), "08:03:27");
  EXPECT_EQ(Table().Cell(ColBreak, 14), "12:00:00-12:30:00");
  EXPECT_EQ(Table().Cell(ColEnd, 14), "");
  EXPECT_EQ(Table().Cell(ColBreak, 15), "15:00:00-15:10:00");
  EXPECT_EQ(Table().Cell(ColEnd, 15), "17:00:00");
  EXPECT_EQ(Table().Cell(ColTotal, 15), "08:17");
  // The inserted row pushes May 15 down to row 16.
  EXPECT_EQ(Table().Cell(ColDate, 16), "2024-05-15");
  EXPECT_EQ(doc.State(), ClockState::Ended);
  EXPECT_EQ(doc.EnabledCommands(), ClockCommands{});
  EXPECT_EQ(doc.Timer(), RunningTimer::None);
}

// The end after midnight goes into the row of the day that was begun. Its total is 02:20, from
// 22:00 to 00:20, and the 15th then becomes today with Begin enabled.
TEST_F(TodayClockTest, endAfterMidnight_closesThePreviousDayAndMovesToday) {
  clock.Set(At(14, 22, 0, 0));
  doc.BtnBeginClick();
  clock.Set(At(15, 0, 20, 0));
  doc.BtnEndClick();
  EXPECT_EQ(Table().Cell(ColEnd, 14), "00:20:00");
  EXPECT_EQ(Table().Cell(ColTotal, 14), "02:20");
  EXPECT_EQ(doc.TodayDate(), "2024-05-15");
  EXPECT_TRUE(doc.EnabledCommands().Begin);
}

// The first of the month is row 1, directly under the header, and it still gets its end and its
// total.
TEST_F(TodayClockTest, endOnFirstDayOfMonth_writesFirstEntryRow) {
  clock.Set(At(1, 8, 0));
  doc.SetTodayDate("2024-05-01");
  doc.BtnBeginClick();
  clock.Set(At(1, 16, 0));
  doc.BtnEndClick();
  EXPECT_EQ(Table().Cell(ColEnd, 1), "16:00:00");
  EXPECT_EQ(Table().Cell(ColTotal, 1), "08:00");
}

// Work hours above 12 wrap modulo 12, so 13 and 25 both give 1, while exactly 12 gives 12. An hour
// that cannot be read gives 0.
TEST_F(TodayClockTest, trayImage_followsWorkHoursModulo12) {
  const std::pair<const char*, int> cases[] = {
      {"00:40", 0}, {"09:45", 9}, {"12:10", 12}, {"13:05", 1}, {"25:00", 1}, {"xx:00", 0}};
  for (const auto& [work, image] : cases) EXPECT_EQ(TrayImageIndex(work), image) << work;
}

// The checks here expect a target of eight hours, so after an 08:00 begin the target is passed at
// 16:00. The first tick past it sets ShowHint; later ticks do not show the hint again but keep its
// overtime text current.
TEST_F(TodayClockTest, workHint_showsOnceAndItsTextFollowsTheOvertime) {
  clock.Set(At(14, 8, 0));
  doc.BtnBeginClick();
  clock.Set(At(14, 16, 15));
  TickResult tick = doc.TimWorkTimer();
  EXPECT_TRUE(tick.ShowHint);
  EXPECT_TRUE(doc.WorkHintShown());
  EXPECT_EQ(tick.HintText, "Working time finished. Overhead 00:15 hours.");
  EXPECT_EQ(tick.TrayHint, "Unnamed\r\nWork: 08:15, Over: 00:15");
  // An image index of 8 follows from 08:15 hours of work.
  EXPECT_EQ(tick.TrayImage, 8);
  clock.Set(At(14, 16, 16));
  tick = doc.TimWorkTimer();
  EXPECT_FALSE(tick.ShowHint);
  EXPECT_EQ(tick.HintText, "Working time finished. Overhead 00:16 hours.");
  EXPECT_EQ(tick.ApplicationTitle, "Unnamed (08:15)");
}

// With the target field emptied, overtime is counted against eight hours: 08:30 of work gives
// 00:30 over.
TEST_F(TodayClockTest, emptiedWorkTarget_countsEightHours) {
  clock.Set(At(14, 8, 0));
  doc.BtnBeginClick();
  doc.SetEdtWorkDayHours("");
  clock.Set(At(14, 16, 30));
  doc.TimWorkTimer();
  EXPECT_EQ(doc.Fields().EdtWorkTodayOver, "00:30");
}

// A table for April, while the clock stands in May, leaves the clock in NoClock. No command is
// enabled, and Begin starts no timer.
TEST_F(TodayClockTest, otherMonth_neverEnablesOrRuns) {
  doc.FillNewMonth(2024, 4);
  doc.SetTodayDate("2024-04-30");
  doc.RestoreClockState(true);
  EXPECT_EQ(doc.State(), ClockState::NoClock);
  EXPECT_EQ(doc.EnabledCommands(), ClockCommands{});
  doc.BtnBeginClick();
  EXPECT_EQ(doc.Timer(), RunningTimer::None);
  EXPECT_EQ(doc.EnabledCommands(), ClockCommands{});
}

// A row whose date reads Total_____ turns the clock off.
TEST_F(TodayClockTest, oldTotalRow_disablesTheClock) {
  Table().SetCell(ColDate, 31, "Total_____");
  doc.RestoreClockState(false);
  EXPECT_EQ(doc.State(), ClockState::NoClock);
  EXPECT_EQ(doc.EnabledCommands(), ClockCommands{});
}

// An open break holds one time and a closed break holds a range. A break time written without
// seconds gives NoClock with no commands enabled.
TEST_F(TodayClockTest, restoreClockState_derivesEveryState) {
  struct Case {
    const char* begin;
    const char* pause;
    const char* end;
    ClockState state;
    ClockCommands commands;
  };
  const Case cases[] = {
      {"", "", "", ClockState::NotBegun, {true, false, false, false}},
      {"08:00:00", "", "", ClockState::Working, {false, true, false, true}},
      {"08:00:00", "12:00:00-12:30:00", "", ClockState::Working, {false, true, false, true}},
      {"08:00:00", "12:00:00", "", ClockState::InBreak, {false, false, true, false}},
      {"08:00:00", "", "16:00:00", ClockState::Ended, {}},
      {"08:00:00", "12:00", "", ClockState::NoClock, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.begin) + "|" + c.pause + "|" + c.end);
    SetDay(14, c.begin, c.pause, c.end);
    doc.RestoreClockState(false);
    EXPECT_EQ(doc.State(), c.state);
    EXPECT_EQ(doc.EnabledCommands(), c.commands);
    EXPECT_EQ(doc.Timer(), TimerOf(c.state));
  }
}

// MoveToCurrentDay refuses while the day is still being worked, and End then moves to the 15th by
// itself. A day that was never started is moved at once, which re-enables only Begin and selects
// row 15.
TEST_F(TodayClockTest, dayChange_movesOnlyFromEndedOrUntouchedDays) {
  clock.Set(At(14, 8, 0));
  doc.BtnBeginClick();
  clock.Set(At(15, 0, 5));
  EXPECT_FALSE(doc.MoveToCurrentDay());  // still working
  EXPECT_EQ(doc.TodayDate(), "2024-05-14");
  doc.BtnEndClick();
  EXPECT_EQ(doc.TodayDate(), "2024-05-15");

  doc.SetTodayDate("2024-05-13");  // never started
  EXPECT_TRUE(doc.MoveToCurrentDay());
  EXPECT_EQ(doc.TodayDate(), "2024-05-15");
  EXPECT_EQ(doc.EnabledCommands(), (ClockCommands{true, false, false, false}));
  EXPECT_EQ(Table().Selection().top, 15);
}

// Break still writes its start time into the break cell after the editor panels are set to show
// only the first panel.
TEST_F(TodayClockTest, afterBeginOnlyEdit_breakStillWritesItsEntry) {
  clock.Set(At(14, 8, 0));
  doc.BtnBeginClick();
  doc.Editor().SetPanels({true, false, false, false});
  clock.Set(At(14, 10, 0));
  doc.BtnBreakClick();
  EXPECT_EQ(Table().Cell(ColBreak, 14), "10:00:00");
  EXPECT_EQ(Table().Cell(ColBegin, 14), "08:00:00");
}

}  // namespace
}  // namespace ctimer
