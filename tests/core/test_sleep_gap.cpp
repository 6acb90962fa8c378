#include <gtest/gtest.h>

#include "core/month_table.h"
#include "core/sleep_gap.h"

namespace ctimer {
namespace {

DateTime At(int hour, int minute, int second = 0) {
  return DateTime{2024, 5, 14, hour, minute, second};
}

// A reading where the computer has been awake all along since 00:00.
WatchTime Awake(const DateTime& t) {
  return {t, SecondsOf(t), SecondsOf(t) - SecondsOf(At(0, 0))};
}
// A reading after sleeping for asleep seconds.
WatchTime AfterSleep(const DateTime& t, long long asleep) {
  WatchTime w = Awake(t);
  w.AwakeSeconds -= asleep;
  return w;
}

TEST(SleepWatch, wallClockAheadOfTheAwakeClockByMoreThanTwoIntervals_isOneGapFromTheLastTick) {
  SleepWatch watch;
  DateTime t = At(12, 0);
  EXPECT_FALSE(watch.Tick(Awake(t), 10));
  for (int i = 0; i < 20; ++i) {  // ticks on time: nothing
    t = AddSeconds(t, 10);
    EXPECT_FALSE(watch.Tick(Awake(t), 10));
  }
  // Ten seconds awake, then 20 asleep: two intervals exactly, no sleep yet.
  EXPECT_FALSE(watch.Tick(AfterSleep(AddSeconds(t, 30), 20), 10));
  watch = SleepWatch{};
  EXPECT_FALSE(watch.Tick(Awake(At(12, 3, 20)), 10));
  const std::optional<SleepGap> gap = watch.Tick(AfterSleep(At(13, 10), 4000), 10);
  ASSERT_TRUE(gap);
  EXPECT_EQ(FormatTime(gap->From), "12:03:20");
  EXPECT_EQ(FormatTime(gap->To), "13:10:00");
  EXPECT_FALSE(watch.Tick(AfterSleep(At(13, 10, 10), 4000), 10));
}

TEST(SleepWatch, lateTickOrChangedClocks_isNoSleep) {
  SleepWatch watch;
  // The program was held up for a minute: both clocks ran on alike.
  EXPECT_FALSE(watch.Tick(Awake(At(12, 0)), 10));
  EXPECT_FALSE(watch.Tick(Awake(At(12, 1)), 10));
  // Summer time: the local time leaps an hour, the wall clock ten seconds.
  WatchTime before = Awake(At(1, 59, 55));
  WatchTime after = before;
  after.Local = At(3, 0, 5);
  after.WallSeconds += 10;
  after.AwakeSeconds += 10;
  EXPECT_FALSE(watch.Tick(before, 10));
  EXPECT_FALSE(watch.Tick(after, 10));
}

TEST(SleepWatch, signalAndTickSeeingTheSameSleep_reportItOnce) {
  {
    SleepWatch watch;  // the signal first
    watch.Tick(Awake(At(12, 3)), 10);
    watch.Suspending(Awake(At(12, 3, 4)));
    const std::optional<SleepGap> gap = watch.Resumed(AfterSleep(At(13, 10), 4016));
    ASSERT_TRUE(gap);
    EXPECT_EQ(FormatTime(gap->From), "12:03:04");
    EXPECT_FALSE(watch.Tick(AfterSleep(At(13, 10, 2), 4016), 10));
  }
  {
    SleepWatch watch;  // the tick first
    watch.Tick(Awake(At(12, 3)), 10);
    watch.Suspending(Awake(At(12, 3, 4)));
    EXPECT_TRUE(watch.Tick(AfterSleep(At(13, 10), 4016), 10));
    EXPECT_FALSE(watch.Resumed(AfterSleep(At(13, 10, 1), 4016)));
    // A later sleep is told again.
    watch.Suspending(AfterSleep(At(15, 0), 4016));
    EXPECT_TRUE(watch.Resumed(AfterSleep(At(15, 30), 4016 + 1800)));
  }
  SleepWatch watch;  // a resume without a suspend seen tells nothing by itself
  EXPECT_FALSE(watch.Resumed(Awake(At(9, 0))));
}

class SleepAnswerTest : public ::testing::Test {
 protected:
  SleepAnswerTest() {
    doc.FillNewMonth(2024, 5);
    doc.RestoreClockState(true);
    clock.Set(At(8, 0));
    doc.BtnBeginClick();
  }

  // Begin, break entries and end of the day's rows, "|" between rows.
  std::string Day() const {
    std::string out;
    for (int r = 1; r < doc.Table().RowCount(); ++r) {
      if (doc.Table().Cell(ColDate, r) != "2024-05-14") continue;
      if (!out.empty()) out += "|";
      out += doc.Table().Cell(ColBegin, r) + "," + doc.Table().Cell(ColBreak, r) + "," +
             doc.Table().Cell(ColEnd, r);
    }
    return out;
  }

  Settings settings;
  TextStore texts;
  FixedClock clock{At(8, 0)};
  MonthDocument doc{settings, texts, clock};
  const SleepGap gap{At(12, 3), At(13, 10)};
};

TEST_F(SleepAnswerTest, eachAnswer_writesWhatTheClockCommandsWouldHaveWrittenThen) {
  struct Case {
    bool inBreak;
    SleepAnswer answer;
    bool writes;
    const char* day;
    ClockState after;
  };
  const Case cases[] = {
      {false, SleepAnswer::CountAsBreak, true, "08:00:00,12:03:00-13:10:00,", ClockState::Working},
      {false, SleepAnswer::CountAsWork, false, "08:00:00,,", ClockState::Working},
      {false, SleepAnswer::EndDay, true, "08:00:00,,12:03:00", ClockState::Ended},
      {true, SleepAnswer::CountAsBreak, false, "08:00:00,11:30:00,", ClockState::InBreak},
      {true, SleepAnswer::CountAsWork, true, "08:00:00,11:30:00-12:03:00,", ClockState::Working},
      {true, SleepAnswer::EndDay, true, "08:00:00,11:30:00-12:03:00,12:03:00", ClockState::Ended},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    MonthDocument month(settings, texts, clock);
    month.FillNewMonth(2024, 5);
    month.RestoreClockState(true);
    clock.Set(At(8, 0));
    month.BtnBeginClick();
    if (c.inBreak) {
      clock.Set(At(11, 30));
      month.BtnBreakClick();
    }
    month.SetModified(false);
    clock.Set(At(13, 10, 30));  // the moment the answer is given
    ASSERT_TRUE(SleepQuestionApplies(month));
    EXPECT_EQ(ApplySleepAnswer(month, gap, c.answer), c.writes);
    EXPECT_EQ(month.Modified(), c.writes);
    EXPECT_EQ(month.State(), c.after);
    std::string day;
    for (int r = 1; r < month.Table().RowCount(); ++r) {
      if (month.Table().Cell(ColDate, r) != "2024-05-14") continue;
      if (!day.empty()) day += "|";
      day += month.Table().Cell(ColBegin, r) + "," + month.Table().Cell(ColBreak, r) + "," +
             month.Table().Cell(ColEnd, r);
    }
    EXPECT_EQ(day, c.day);
    // The clock is the real one again afterwards.
    EXPECT_EQ(month.TodayDate(), "2024-05-14");
  }
}

TEST_F(SleepAnswerTest, breakAfterSleep_countsInTheFigures) {
  clock.Set(At(17, 0));
  ASSERT_TRUE(ApplySleepAnswer(doc, gap, SleepAnswer::CountAsBreak));
  doc.RefreshFigures(false);
  // 9:00 since the begin, 1:07 of it asleep.
  EXPECT_EQ(doc.Fields().EdtWorkToday, "07:53");
  EXPECT_EQ(doc.Fields().EdtBreakToday, "01:07");
}

TEST_F(SleepAnswerTest, tickSeenJustBeforeAContinue_putsTheSleepAfterIt) {
  clock.Set(At(11, 0));
  doc.BtnBreakClick();
  clock.Set(At(12, 3, 15));
  doc.BtnContinueClick();
  // The last tick before the sleep came at 12:03:10, before the Continue.
  const SleepGap seen{At(12, 3, 10), At(13, 10)};
  EXPECT_EQ(FormatTime(SleepGapOfDay(doc, seen).From), "12:03:15");
  clock.Set(At(13, 10, 5));
  ASSERT_TRUE(ApplySleepAnswer(doc, seen, SleepAnswer::CountAsBreak));
  EXPECT_EQ(Day(), "08:00:00,11:00:00-12:03:15,|,12:03:15-13:10:00,");
  // A gap of another day is left as it is.
  const SleepGap yesterday{DateTime{2024, 5, 13, 23, 0, 0}, At(7, 0)};
  EXPECT_EQ(FormatTime(SleepGapOfDay(doc, yesterday).From), "23:00:00");
}

TEST_F(SleepAnswerTest, dayNotRunning_isNotAskedAndNothingWritten) {
  clock.Set(At(12, 0));
  doc.BtnEndClick();
  const std::string before = Day();
  EXPECT_FALSE(SleepQuestionApplies(doc));
  for (SleepAnswer a : {SleepAnswer::CountAsBreak, SleepAnswer::CountAsWork, SleepAnswer::EndDay})
    EXPECT_FALSE(ApplySleepAnswer(doc, gap, a));
  EXPECT_EQ(Day(), before);
}

TEST(SleepQuestion, texts_nameTheTimesInHoursAndMinutes) {
  TextStore texts;
  const SleepGap gap{At(12, 3, 59), At(13, 10, 1)};
  EXPECT_EQ(SleepQuestionText(texts, gap), "The computer slept from 12:03 to 13:10.");
  EXPECT_EQ(SleepEndDayText(texts, gap), "End the day at 12:03");
}

}  // namespace
}  // namespace ctimer
