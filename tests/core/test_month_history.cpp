/*
 * Tests MonthHistory, an undo and redo stack of named steps, each holding a before and an after
 * MonthSnapshot of a MonthDocument. The fixture sets up an empty May 2024 month on a FixedClock
 * that the tests move by hand. Step takes the before snapshot, runs the command, then records both
 * snapshots, so the command must not run before that first snapshot. The tests check four things:
 * undo and redo restore the table, the fields, the clock state and the running timer exactly; a
 * new step clears the redo list; a command that changed nothing adds no step; and a capacity drops
 * the oldest steps.
 */
#include "core/month_history.h"

#include <gtest/gtest.h>

#include "core/month_document.h"

namespace ctimer {
namespace {

// Every reading falls on 14 May 2024, so only the hour and minute differ between clock settings.
DateTime At(int hour, int minute) { return DateTime{2024, 5, 14, hour, minute, 0}; }

class MonthHistoryTest : public ::testing::Test {
 protected:
  MonthHistoryTest() {
    doc.FillNewMonth(2024, 5);
    doc.RestoreClockState(true);
    // Clearing the flag after setup lets the later Modified check show that Undo itself marks the
    // document as changed.
    doc.SetModified(false);
  }
  // Runs command on the document and records it as a step.
  void Step(const std::string& name, bool clockStep, const std::function<void()>& command) {
    // This snapshot has to be taken before command runs, because it is the state Undo returns to.
    MonthSnapshot before = TakeSnapshot(doc);
    command();
    history.Record(name, clockStep, std::move(before), TakeSnapshot(doc));
  }

  Settings settings;
  TextStore texts;
  // Begin is stamped at 08:00, the clock's starting time.
  FixedClock clock{At(8, 0)};
  MonthDocument doc{settings, texts, clock};
  MonthHistory history;
};

TEST_F(MonthHistoryTest, undoAndRedo_restoreTableFieldsClockAndFiguresExactly) {
  Step("Begin", true, [&] { doc.BtnBeginClick(); });
  // End is stamped at 16:30; running is the state that undoing End must bring back.
  clock.Set(At(16, 30));
  const MonthSnapshot running = TakeSnapshot(doc);
  Step("End", true, [&] { doc.BtnEndClick(); });
  const MonthSnapshot ended = TakeSnapshot(doc);
  const std::string endedTotal = doc.Fields().EdtWorkMonth;
  ASSERT_EQ(doc.State(), ClockState::Ended);
  Step("Balance", false, [&] { doc.SetEdtWorkLastMonthHours("-3"); });
  // With the flag cleared here, the Modified expectation after the first undo can only come from
  // Undo.
  doc.SetModified(false);

  ASSERT_EQ(history.NextUndo()->Name, "Balance");
  ASSERT_TRUE(history.Undo(doc));
  EXPECT_TRUE(SameContent(TakeSnapshot(doc), ended));
  EXPECT_EQ(doc.Inputs().EdtWorkLastMonthHours, "0");
  EXPECT_TRUE(doc.Modified());

  ASSERT_EQ(history.NextUndo()->Name, "End");
  // End was recorded with clockStep true, and NextUndo reports that through Clock.
  EXPECT_TRUE(history.NextUndo()->Clock);
  ASSERT_TRUE(history.Undo(doc));
  EXPECT_TRUE(SameContent(TakeSnapshot(doc), running));
  // The day runs again, as before the mistaken End.
  EXPECT_EQ(doc.State(), ClockState::Working);
  EXPECT_TRUE(doc.EnabledCommands().End);
  EXPECT_EQ(doc.Timer(), RunningTimer::TimWork);
  EXPECT_EQ(history.NextRedo()->Name, "End");

  ASSERT_TRUE(history.Redo(doc));
  EXPECT_TRUE(SameContent(TakeSnapshot(doc), ended));
  EXPECT_EQ(doc.Fields().EdtWorkMonth, endedTotal);
  EXPECT_EQ(doc.State(), ClockState::Ended);
  // These two undos take back End and then Begin, which leaves no step, so a further Undo returns
  // false.
  ASSERT_TRUE(history.Undo(doc));
  ASSERT_TRUE(history.Undo(doc));
  EXPECT_EQ(doc.State(), ClockState::NotBegun);
  EXPECT_EQ(history.NextUndo(), nullptr);
  EXPECT_FALSE(history.Undo(doc));
}

TEST_F(MonthHistoryTest, aNewStepDropsTheRedo_andACommandThatChangedNothingIsNoStep) {
  Step("Begin", true, [&] { doc.BtnBeginClick(); });
  Step("Break", true, [&] { doc.BtnBreakClick(); });
  ASSERT_TRUE(history.Undo(doc));
  ASSERT_EQ(history.RedoCount(), 1u);
  // Recording a step after an undo drops the one pending redo step, Break.
  Step("Edit day", false, [&] { doc.SetEdtSalaryAmount("20,00"); });
  EXPECT_EQ(history.RedoCount(), 0u);
  EXPECT_EQ(history.NextUndo()->Name, "Edit day");
  EXPECT_FALSE(history.NextUndo()->Clock);

  // An empty command gives equal before and after snapshots, so UndoCount stays at 2 (Begin and
  // Edit day).
  Step("Nothing", false, [] {});
  EXPECT_EQ(history.UndoCount(), 2u);
  EXPECT_EQ(history.NextUndo()->Name, "Edit day");
  history.Clear();
  EXPECT_EQ(history.NextUndo(), nullptr);
  EXPECT_EQ(history.NextRedo(), nullptr);
}

TEST_F(MonthHistoryTest, pastTheCapTheOldestStepGoes) {
  // With a cap of 3, recording five steps drops steps 1 and 2. Undoing everything left stops at
  // the state before step 3, where step 2 had set the day hours to "2".
  MonthHistory small(3);
  for (int i = 1; i <= 5; ++i) {
    MonthSnapshot before = TakeSnapshot(doc);
    doc.SetEdtWorkDayHours(std::to_string(i));
    small.Record("Step " + std::to_string(i), false, std::move(before), TakeSnapshot(doc));
  }
  EXPECT_EQ(small.UndoCount(), 3u);
  while (small.Undo(doc)) {
  }
  // Back to where step 3 began, not further.
  EXPECT_EQ(doc.Inputs().EdtWorkDayHours, "2");
  EXPECT_EQ(small.NextRedo()->Name, "Step 3");
}

TEST_F(MonthHistoryTest, undoOfADeletedDayBringsBackItsRowsAndTheRunningBreak) {
  Step("Begin", true, [&] { doc.BtnBeginClick(); });
  clock.Set(At(12, 0));
  Step("Break", true, [&] { doc.BtnBreakClick(); });
  // The comment is written outside any step, so it belongs to the full snapshot and must survive
  // the undo.
  doc.Table().SetCell(ColComment, 1, "kept");
  const MonthSnapshot full = TakeSnapshot(doc);
  const int rows = doc.Table().RowCount();
  // Cutting the table to two rows stands for deleting the day; undo must bring back every row and
  // the break started at 12:00.
  Step("Delete day", false, [&] { doc.Table().SetRowCount(2); });
  ASSERT_TRUE(history.Undo(doc));
  EXPECT_EQ(doc.Table().RowCount(), rows);
  EXPECT_TRUE(SameContent(TakeSnapshot(doc), full));
  EXPECT_EQ(doc.Table().Cell(ColComment, 1), "kept");
  EXPECT_EQ(doc.State(), ClockState::InBreak);
  EXPECT_EQ(doc.Timer(), RunningTimer::TimBreak);
}

}  // namespace
}  // namespace ctimer
