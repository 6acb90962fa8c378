// The month window's Undo and Redo, driven through the Edit menu, the
// keyboard and the message box hook.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "core/month_document.h"
#include "core/month_table.h"
#include "month_window/frm_unit.h"
#include "month_window_fixture.h"
#include "month_window/month_window_host.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

using namespace ctimer::ui;

// The fixture's clock stands at 2026-12-14 08:03:27, and that time is the Begin stamp copied and
// pasted below.
class TestMonthWindowUndo : public QObject, public MonthWindowFixture<> {
  Q_OBJECT

 public:
  TestMonthWindowUndo() : MonthWindowFixture(ctimer::DateTime{2026, 12, 14, 8, 3, 27}) {}

 private slots:
  void init();
  void cleanup();
  void ctrlZ_takesBackAMistakenEnd_andTheAutomaticMonthIsSavedAtOnce();
  void deleteDayAndPaste_undoAndRedoRestoreTheTable();
  void supervisorLock_offersOnlyTheClockSteps();

 private:
  // End is read from the last row of the day and every other column from its first row, since one
  // day may span several rows.
  std::string Cell(TFrmUnit& unit, int column, const char* date) {
    const auto [row, last] = unit.Document().TimerFile().FindDateRows(date, 1);
    return unit.Document().Table().Cell(column, column == ctimer::ColEnd ? last : row);
  }
};

void TestMonthWindowUndo::init() { SetUp(); }

void TestMonthWindowUndo::cleanup() {
  TearDown();
}

// Gives the window a file in the storage folder named after the current month, then takes an End
// stamp back with Ctrl+Z. The test checks that the undo reaches the file on disk as well.
// Ctrl+Shift+Z and Ctrl+Y both redo, and after the last redo Redo is disabled.
void TestMonthWindowUndo::ctrlZ_takesBackAMistakenEnd_andTheAutomaticMonthIsSavedAtOnce() {
  auto unit = MakeWindow();
  const QString path = FromPath(m_context->StorageFolder()) + QStringLiteral("2026-12 December.ctf");
  unit->SetFileName(path);
  // Undo and Redo must be the first two Edit menu items, in that order.
  QCOMPARE(unit->MenEdit->actions().value(0), unit->MenUndo);
  QCOMPARE(unit->MenEdit->actions().value(1), unit->MenRedo);
  QCOMPARE(unit->MenUndo->text(), QStringLiteral("Undo\tCtrl+Z"));
  QVERIFY(!unit->MenUndo->isEnabled() && !unit->MenRedo->isEnabled());

  unit->BtnBeginClick();
  m_clock.Set({2026, 12, 14, 12, 0, 0});
  unit->BtnEndClick();
  QVERIFY(!unit->Modified());  // the stamp was saved at once
  // The Undo caption names the step it would take back.
  QCOMPARE(unit->MenUndo->text(), QStringLiteral("Undo End\tCtrl+Z"));
  QVERIFY(unit->MenUndo->isEnabled());

  // The window must be shown, its shortcuts switched on and the window active before key clicks on
  // the table reach the shortcuts.
  unit->show();
  unit->SetShortcutsActive(true);
  unit->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(unit.get()));
  QTest::keyClick(unit->StgTime, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(unit->Document().State(), ctimer::ClockState::Working);
  QCOMPARE(Cell(*unit, ctimer::ColEnd, "2026-12-14"), std::string());
  QCOMPARE(unit->MenUndo->text(), QStringLiteral("Undo Begin\tCtrl+Z"));
  QCOMPARE(unit->MenRedo->text(), QStringLiteral("Redo End\tCtrl+Y"));
  // Taken back on disk too: the file holds the running day.
  QVERIFY(!unit->Modified());
  {
    // A second document reads the file independently, so the check sees what was written and not
    // the window's memory.
    ctimer::MonthDocument onDisk(m_context->settings, m_context->texts, m_clock);
    QCOMPARE(onDisk.Open(ToPath(path)), ctimer::LoadOk);
    QCOMPARE(onDisk.State(), ctimer::ClockState::Working);
  }

  // Ctrl+Shift+Z acts as Redo, just as Ctrl+Y does.
  QTest::keyClick(unit->StgTime, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(unit->Document().State(), ctimer::ClockState::Ended);
  QCOMPARE(Cell(*unit, ctimer::ColEnd, "2026-12-14"), std::string("12:00:00"));
  QTest::keyClick(unit->StgTime, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(unit->StgTime, Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(unit->Document().State(), ctimer::ClockState::Ended);
  QVERIFY(!unit->MenRedo->isEnabled());
}

// Pastes today's row onto 2 December, then deletes today. Two undos must bring back the content
// snapshot taken after End and the same month work figure. A save keeps the undo steps, while
// filling a new month clears them.
void TestMonthWindowUndo::deleteDayAndPaste_undoAndRedoRestoreTheTable() {
  auto unit = MakeWindow();
  unit->BtnBeginClick();
  m_clock.Set({2026, 12, 14, 12, 0, 0});
  unit->BtnEndClick();
  const QString workBefore = unit->EdtWorkMonth->text();
  const ctimer::MonthSnapshot ended = ctimer::TakeSnapshot(unit->Document());

  QVERIFY(unit->SelectDay(QStringLiteral("2026-12-14")));
  unit->MenCopyClick();
  QVERIFY(unit->SelectDay(QStringLiteral("2026-12-02")));
  unit->MenPasteClick();
  QCOMPARE(Cell(*unit, ctimer::ColBegin, "2026-12-02"), std::string("08:03:27"));
  QCOMPARE(unit->MenUndo->text(), QStringLiteral("Undo Paste\tCtrl+Z"));

  QVERIFY(unit->SelectDay(QStringLiteral("2026-12-14")));
  MessageBoxHook::setNextAnswer(MbYes);
  unit->MenDeleteDayClick();
  QCOMPARE(Cell(*unit, ctimer::ColBegin, "2026-12-14"), std::string());
  QCOMPARE(unit->MenUndo->text(), QStringLiteral("Undo Delete day\tCtrl+Z"));

  // A cancelled Delete day changed nothing and is no step.
  MessageBoxHook::setNextAnswer(MbCancel);
  unit->MenDeleteDayClick();
  QCOMPARE(unit->MenUndo->text(), QStringLiteral("Undo Delete day\tCtrl+Z"));

  // Clearing the modified flag first shows that an undo marks the window modified again.
  unit->SetModified(false);
  unit->MenUndo->trigger();
  QCOMPARE(Cell(*unit, ctimer::ColBegin, "2026-12-14"), std::string("08:03:27"));
  QVERIFY(unit->Modified());
  unit->MenUndo->trigger();
  QCOMPARE(Cell(*unit, ctimer::ColBegin, "2026-12-02"), std::string());
  // Compares content snapshots rather than single cells, so any stray change to the table would
  // fail here.
  QVERIFY(ctimer::SameContent(ctimer::TakeSnapshot(unit->Document()), ended));
  QCOMPARE(unit->EdtWorkMonth->text(), workBefore);

  unit->MenRedo->trigger();
  QCOMPARE(Cell(*unit, ctimer::ColBegin, "2026-12-02"), std::string("08:03:27"));
  // After one redo of the Paste, the next redo offered is the Delete day.
  QCOMPARE(unit->MenRedo->text(), QStringLiteral("Redo Delete day\tCtrl+Y"));

  // Save keeps the steps; a new month in the window drops them.
  unit->SetFileName(m_dir->filePath(QStringLiteral("mine.ctf")));
  unit->MenSaveClick();
  QVERIFY(!unit->Modified());
  QVERIFY(unit->MenUndo->isEnabled());
  unit->FillNewMonth(2026, 11);
  QVERIFY(!unit->MenUndo->isEnabled() && !unit->MenRedo->isEnabled());
}

// Steps made before the supervisor lock can't be taken back, whether through the menu, the action
// or a direct MenUndoClick. An End stamped after the lock can be undone. After that the earlier
// Paste is hidden behind a bare "Undo" caption, while Redo stays enabled. Lifting the lock offers
// the Paste again.
void TestMonthWindowUndo::supervisorLock_offersOnlyTheClockSteps() {
  auto unit = MakeWindow();
  unit->BtnBeginClick();
  QVERIFY(unit->SelectDay(QStringLiteral("2026-12-14")));
  unit->MenCopyClick();  // today's running day
  QVERIFY(unit->SelectDay(QStringLiteral("2026-12-02")));
  unit->MenPasteClick();
  unit->ApplySupervisorLock(true);
  // The days the supervisor sees may not be taken back.
  QVERIFY(!unit->MenUndo->isEnabled());
  QVERIFY(!unit->ActUndo->isEnabled());
  unit->MenUndoClick();
  QCOMPARE(Cell(*unit, ctimer::ColBegin, "2026-12-02"), std::string("08:03:27"));

  m_clock.Set({2026, 12, 14, 9, 0, 0});
  unit->BtnEndClick();
  QCOMPARE(unit->MenUndo->text(), QStringLiteral("Undo End\tCtrl+Z"));
  QVERIFY(unit->MenUndo->isEnabled());
  unit->MenUndoClick();
  QCOMPARE(unit->Document().State(), ctimer::ClockState::Working);
  // Next would be the Paste: not offered.
  QVERIFY(!unit->MenUndo->isEnabled());
  QCOMPARE(unit->MenUndo->text(), QStringLiteral("Undo\tCtrl+Z"));
  QVERIFY(unit->MenRedo->isEnabled());

  unit->ApplySupervisorLock(false);
  QCOMPARE(unit->MenUndo->text(), QStringLiteral("Undo Paste\tCtrl+Z"));
}

QTEST_MAIN(TestMonthWindowUndo)
#include "test_month_window_undo.moc"
