// The main window end to end: start-up on an empty data folder, the clock
// through the tool buttons across midnight, saving, closing many windows,
// protected files, a language file and the recent files list.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "app/frm_timer.h"
#include "core/data_folder.h"
#include "core/file_io.h"
#include "core/instance_record.h"
#include "core/recovery_copy.h"
#include "dialogs/frm_password.h"
#include "month_window/frm_unit.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

using namespace ctimer::ui;

namespace {

// Fills both password fields when they exist, so one helper serves a dialog with or without the
// confirm field. The returned code becomes the dialog's result through the hook, so `accept`
// chooses between OK and Cancel without any click.
int AnswerPassword(QDialog& dialog, const QString& password, bool accept) {
  auto* pass = dialog.findChild<QLineEdit*>("EdtPass");
  auto* confirm = dialog.findChild<QLineEdit*>("EdtConfirm");
  if (pass) pass->setText(password);
  if (confirm) confirm->setText(password);
  return accept ? QDialog::Accepted : QDialog::Rejected;
}

}  // namespace

// Qt Test runs each private slot as one test function. `init` runs before each test and `cleanup`
// after it, so every test starts on a fresh temporary folder, context and main window.
class TestMainWindow : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void startup_onEmptyDataFolder_opensTheAutomaticMonth();
  void startup_withUnreadableAutomaticFile_keepsItAndAsksOnce();
  void clock_throughToolButtons_acrossMidnight();
  void save_writesTheMonthAndItsHtmlExport();
  void clock_inTheAutomaticMonth_reachesTheDiskAtOnce();
  void endingWithoutAsking_savesAutomaticMonthsAndKeepsRecoveryCopies();
  void sessionSaveRequest_keepsACopyUntilTheWindowCloses();
  // Supplies the rows for the test function of the same name. Each row pairs the answer given to
  // the save question with whether all three files should change on disk.
  void shutdown_withThreeModifiedWindows_data();
  void shutdown_withThreeModifiedWindows();
  void shutdown_cancelled_keepsRunning();
  void protectedFile_wrongThenRightPassword_andCancel();
  void protectedFile_recoveryCopyStaysEnciphered();
  void languageFile_renamesMenusAndShortcutWords();
  void recentList_orderLimitAndDeactivate();
  void keyboard_startsInTheTableAndReachesTheClock();
  void displayAs_switchesTheActiveWindow_andShowsEachWindowsView();

 private:
  // Builds the main window on the shared context and runs its first show. `arguments` are paths
  // the window opens at start-up, as a command line would give them.
  TFrmTimer& Start(const QStringList& arguments = {});
  QString WriteMonth(const QString& name);
  QString WriteProtectedMonth(const QString& name, const QString& password);
  // A Timer.ini with "NoAutoFile" set.
  void NoAutomaticMonth();

  // Owns the temporary folder, which holds the data folder, the program folder and the month
  // files. Resetting it deletes everything, so it goes last in `cleanup`.
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<AppContext> m_context;
  std::unique_ptr<TFrmTimer> m_main;
  // The context points at this clock, so a test moves time with `Set` and every stamp, label and
  // date check reads that value.
  ctimer::FixedClock m_clock;
  // Both folder strings end in a slash, so file names are appended to them directly.
  QString m_data;
  QString m_program;
};

void TestMainWindow::init() {
  m_dir = std::make_unique<QTemporaryDir>();
  // Points the XDG data location into the temporary folder, so anything written there stays inside
  // the test and is removed with it.
  qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("xdg")).toUtf8());
  m_data = m_dir->filePath(QStringLiteral("data/"));
  m_program = m_dir->filePath(QStringLiteral("program/"));
  QDir().mkpath(m_data);
  QDir().mkpath(m_program);
  // Every test starts at 22:00 on the same day. That is why Begin stamps "22:00:00" and why the
  // fourteenth day, zero-based row 13, is selected.
  m_clock.Set({2026, 12, 14, 22, 0, 0});
  m_context = std::make_unique<AppContext>();
  m_context->clock = &m_clock;
  m_context->dataFolder = ToPath(m_data);
  m_context->programFolder = ToPath(m_program);
  // Clears answers and shown texts queued by an earlier test, so they cannot leak into this one.
  MessageBoxHook::clear();
  DialogHook::clear();
}

void TestMainWindow::cleanup() {
  // Any question the teardown raises is answered No, so destroying the window writes nothing the
  // next test could see. The window goes before the context, because it was built on `*m_context`.
  MessageBoxHook::setAutoAnswer(MbNo);
  m_main.reset();
  MessageBoxHook::clear();
  DialogHook::clear();
  m_context.reset();
  m_dir.reset();
}

TFrmTimer& TestMainWindow::Start(const QStringList& arguments) {
  m_main = std::make_unique<TFrmTimer>(*m_context, arguments);
  m_main->FirstShow();
  return *m_main;
}

// Must run before `Start`: the setting is read from the data folder at start-up, and with it no
// automatic month window opens.
void TestMainWindow::NoAutomaticMonth() {
  ctimer::Settings stored;
  stored.NoAutoFile = true;
  QVERIFY(stored.Save(ToPath(m_data) + "Timer.ini"));
}

// A month file written by a window of its own, so the tests open real files.
QString TestMainWindow::WriteMonth(const QString& name) {
  // The month is filled and saved by a `TFrmUnit` of its own, which is destroyed on return while
  // its file stays. Every file written this way has the same content, and so the same size.
  const QString path = m_dir->filePath(name);
  TFrmUnit unit(*m_context);
  unit.FillNewMonth(2026, 11);
  unit.SetFileName(path);
  unit.MenSaveClick();
  return path;
}

void TestMainWindow::startup_onEmptyDataFolder_opensTheAutomaticMonth() {
  // Starts on the empty data folder prepared by `init`.
  TFrmTimer& main = Start();
  QCOMPARE(main.objectName(), QStringLiteral("FrmMain"));
  QCOMPARE(main.windowTitle(), QStringLiteral("Corvane Timer"));
  QCOMPARE(main.minimumSize(), QSize(560, 310));
  QCOMPARE(main.MonthWindows().size(), 1);
  TFrmUnit* unit = main.ActiveMonthWindow();
  QVERIFY(unit);
  QVERIFY(unit->AutoOpened());
  QCOMPARE(unit->Caption(), QStringLiteral("2026-12 December.ctf"));
  // One row per day of the month.
  QCOMPARE(unit->StgTime->model()->rowCount(), 31);
  // The automatic month lives only in memory until it is saved or stamped.
  QVERIFY(!QFileInfo::exists(unit->FilePath()));
  // Start-up creates these three files in an empty data folder.
  QVERIFY(QFileInfo::exists(m_data + QStringLiteral("Timer.ini")));
  QVERIFY(QFileInfo::exists(m_data + QStringLiteral("Installation.ini")));
  QVERIFY(QFileInfo::exists(m_data + QStringLiteral("Mutex.ini")));
  // The tab bar has one tab per month window, with the same caption.
  QCOMPARE(main.PgcWindows->count(), 1);
  QCOMPARE(main.PgcWindows->tabText(0), QStringLiteral("2026-12 December.ctf"));

  // Today's rows are selected.
  const ctimer::GridSelection selection = unit->Document().Table().Selection();
  // The top row of the selection holds the day of the fixed clock.
  QCOMPARE(unit->Document().Table().Cell(ctimer::ColDate, selection.top), std::string("2026-12-14"));
  const QModelIndexList rows = unit->StgTime->selectionModel()->selectedRows();
  QCOMPARE(rows.size(), 1);
  // The fourteenth day is zero-based row 13.
  QCOMPARE(rows.first().row(), 13);

  // The month window's File and Edit stand first in the menu bar.
  const QList<QAction*> bar = main.menuBar()->actions();
  // The active month window's File and Edit menus are merged ahead of the main window's own four.
  QCOMPARE(bar.size(), 6);
  QCOMPARE(bar[0], unit->MenFile->menuAction());
  QCOMPARE(bar[1], unit->MenEdit->menuAction());
  QCOMPARE(bar[2], main.MenClock->menuAction());
  QCOMPARE(bar[3], main.MenWindow->menuAction());
  QCOMPARE(bar[4]->text(), QStringLiteral("View"));
  QCOMPARE(bar[5]->text(), QStringLiteral("?"));
  // The menu text carries its shortcut after a tab.
  QCOMPARE(main.MenNew->text(), QStringLiteral("New\tCtrl+N"));
  QCOMPARE(main.MenSalary->text(), QStringLiteral("Salary\tF10"));

  // Tool buttons: the hint is the accessible name, the clock ones follow
  // the day's state.
  QCOMPARE(main.BtnBegin->accessibleName(), QStringLiteral("Begin"));
  // The tool tip adds the shortcut in parentheses, while the accessible name stays the plain hint.
  QCOMPARE(main.BtnBreak->toolTip(), QStringLiteral("Pause (Ctrl+Shift+P)"));
  QCOMPARE(main.BtnNew->toolTip(), QStringLiteral("New"));
  // No Begin has been stamped yet, so End is disabled.
  QVERIFY(main.BtnBegin->isEnabled());
  QVERIFY(!main.BtnEnd->isEnabled());
  // The clock label shows the fixed clock with two spaces between date and time.
  QCOMPARE(main.LblTime->text(), QStringLiteral("14-December-2026  22:00:00"));
}

void TestMainWindow::startup_withUnreadableAutomaticFile_keepsItAndAsksOnce() {
  // A damaged month file reads like an enciphered one: the password prompt
  // comes, Cancel closes its window, and the refresh tick does not ask again.
  const std::string automatic = ToPath(m_data) + "2026-12 December.ctf";
  // The bytes do not read as a month, so opening the file leads to the password prompt.
  QVERIFY(ctimer::WriteFileAtomic(automatic, "<?xml not a month"));
  int prompts = 0;
  // Counts each prompt and cancels it.
  auto cancel = [&prompts](QDialog&) {
    ++prompts;
    return int(QDialog::Rejected);
  };
  // A second answer is queued so a repeated prompt would raise the count to 2 and fail the check,
  // rather than wait for input.
  DialogHook::setNextAnswer(QStringLiteral("FrmPassword"), cancel);
  DialogHook::setNextAnswer(QStringLiteral("FrmPassword"), cancel);
  TFrmTimer& main = Start();
  QCOMPARE(prompts, 1);
  // Cancel left no month window open.
  QCOMPARE(main.MonthWindows().size(), 0);
  // Calls the refresh tick directly instead of waiting for the timer.
  main.TimTimeTimer();
  QCOMPARE(prompts, 1);
  // With no window to ask about, closing succeeds.
  QVERIFY(main.close());
  std::string bytes;
  // The damaged file is left byte for byte as it was written.
  QVERIFY(ctimer::ReadWholeFile(automatic, bytes));
  QCOMPARE(bytes, std::string("<?xml not a month"));
}

void TestMainWindow::clock_throughToolButtons_acrossMidnight() {
  TFrmTimer& main = Start();
  TFrmUnit* unit = main.ActiveMonthWindow();
  ctimer::MonthDocument& doc = unit->Document();

  // Begin stamps at 22:00 from the fixed clock.
  main.BtnBegin->click();
  QVERIFY(!main.BtnBegin->isEnabled());
  QVERIFY(main.BtnBreak->isEnabled());
  QVERIFY(main.BtnEnd->isEnabled());
  // The End entry in the tray menu follows the same state as the End button.
  QVERIFY(main.MenTEnd->isEnabled());

  // Break from 23:00, Continue at 23:30.
  m_clock.Set({2026, 12, 14, 23, 0, 0});
  main.BtnBreak->click();
  QVERIFY(main.BtnContinue->isEnabled());
  QVERIFY(!main.BtnEnd->isEnabled());
  // Continue makes End available again; during the break it was disabled.
  m_clock.Set({2026, 12, 14, 23, 30, 0});
  main.BtnContinue->click();

  m_clock.Set({2026, 12, 15, 0, 20, 0});
  // Runs the window's work tick directly. From 22:00 to 00:20 is 2:20, and the 30-minute break
  // leaves "01:50".
  unit->TimWorkTimer();
  QCOMPARE(unit->findChild<QLineEdit*>("EdtWorkToday")->text(), QStringLiteral("01:50"));
  // Still working past midnight: the refresh keeps the old day.
  main.TimTimeTimer();
  QCOMPARE(doc.TodayDate(), std::string("2026-12-14"));

  // End lands in the last row of the old day. `FindDateRows` gives the first and last row of that
  // day as a pair.
  main.BtnEnd->click();
  const auto [first, last] = doc.TimerFile().FindDateRows("2026-12-14", 1);
  QCOMPARE(doc.Table().Cell(ctimer::ColEnd, last), std::string("00:20:00"));
  QCOMPARE(doc.Table().Cell(ctimer::ColTotal, last), std::string("01:50"));
  // Only after End does today move to the next day.
  QCOMPARE(doc.TodayDate(), std::string("2026-12-15"));
  QVERIFY(main.BtnBegin->isEnabled());
  QVERIFY(!main.BtnEnd->isEnabled());

  // The break panel comes with Break when the setting asks for it.
  m_context->settings.PauseDialog = true;
  main.BtnBegin->click();
  main.BtnBreak->click();
  // The main window is never shown, so visibility is checked relative to it rather than on screen.
  QVERIFY(main.PnlBreak->isVisibleTo(&main));
  // Continue on the panel hides it and resumes work, which enables End again.
  main.BtnBreakDialogContinue->click();
  QVERIFY(!main.PnlBreak->isVisibleTo(&main));
  QVERIFY(main.BtnEnd->isEnabled());
}

void TestMainWindow::save_writesTheMonthAndItsHtmlExport() {
  TFrmTimer& main = Start();
  TFrmUnit* unit = main.ActiveMonthWindow();
  main.BtnBegin->click();
  // Begin makes the month changed; Save then writes it.
  main.BtnSave->click();
  const QString path = unit->FilePath();
  QVERIFY(QFileInfo::exists(path));
  // The export sits beside the month: the path without its four-character extension, plus ".htm".
  QVERIFY(QFileInfo::exists(path.left(path.size() - 4) + QStringLiteral(".htm")));
  QVERIFY(!unit->Modified());
  // A saved file goes to the top of the recent list, and each month window's menu shows it by file
  // name.
  QCOMPARE(main.RecentFiles().value(0), path);
  QCOMPARE(unit->MenRecent->actions().value(0)->text(), QStringLiteral("2026-12 December.ctf"));
}

void TestMainWindow::clock_inTheAutomaticMonth_reachesTheDiskAtOnce() {
  TFrmTimer& main = Start();
  TFrmUnit* unit = main.ActiveMonthWindow();
  const std::string path = ToPath(unit->FilePath());
  // Nothing is on disk until the first clock command.
  QVERIFY(!ctimer::FileExists(path));
  std::string bytes;

  // Begin from the tool bar, Break from the tray menu: each is on disk at
  // once, without closing and without a question.
  main.BtnBegin->click();
  QVERIFY(ctimer::ReadWholeFile(path, bytes));
  // The Begin stamp is already in the file, and the window counts as unchanged.
  QVERIFY(bytes.find("22:00:00") != std::string::npos);
  QVERIFY(!unit->Modified());
  m_clock.Set({2026, 12, 14, 22, 30, 0});
  // The tray menu's Break takes the same path as the tool button.
  main.MenTBreak->trigger();
  QVERIFY(ctimer::ReadWholeFile(path, bytes));
  QVERIFY(bytes.find("22:30:00") != std::string::npos);
  QVERIFY(MessageBoxHook::shownTexts().isEmpty());

  // A save that fails says so and keeps the stamp in the window: a folder
  // now stands where the file was.
  QVERIFY(ctimer::RemoveFile(path));
  QVERIFY(QDir().mkdir(FromPath(path)));
  // Answers the error box the failed save raises.
  MessageBoxHook::setNextAnswer(MbOK);
  m_clock.Set({2026, 12, 14, 22, 45, 0});
  main.BtnContinue->click();
  // The stamp stays in the window as an unsaved change.
  QVERIFY(unit->Modified());
  QCOMPARE(MessageBoxHook::shownTexts().size(), 1);
  QVERIFY2(MessageBoxHook::shownTexts().last().contains(QStringLiteral("could not be saved")),
           qPrintable(MessageBoxHook::shownTexts().last()));
  // Removes the folder again, so the path is free for later steps.
  QVERIFY(QDir().rmdir(FromPath(path)));

  // A month that is not the automatic one waits for Save, as before.
  const QString other = m_dir->filePath(QStringLiteral("december-work.ctf"));
  {
    // The writer goes out of scope before the file is opened, so only one window holds it.
    TFrmUnit writer(*m_context);
    writer.FillNewMonth(2026, 12);
    writer.SetFileName(other);
    writer.MenSaveClick();
  }
  // The buttons now follow this newly opened, active month.
  TFrmUnit* second = main.OpenFile(other);
  QVERIFY(second && main.BtnBegin->isEnabled());
  main.BtnBegin->click();
  // Outside the automatic month, a stamp only marks the window changed.
  QVERIFY(second->Modified());
}

void TestMainWindow::endingWithoutAsking_savesAutomaticMonthsAndKeepsRecoveryCopies() {
  TFrmTimer& main = Start();
  TFrmUnit* automatic = main.ActiveMonthWindow();
  const std::string automaticPath = ToPath(automatic->FilePath());
  // Changes that no clock command saved yet.
  automatic->Document().Table().SetCell(ctimer::ColComment, 3, "automatic note");
  automatic->SetModified(true);

  // Keeps the file's bytes to prove later that the ending does not touch it.
  const QString other = WriteMonth(QStringLiteral("b.ctf"));
  std::string before;
  QVERIFY(ctimer::ReadWholeFile(ToPath(other), before));
  TFrmUnit* named = main.OpenFile(other);
  QVERIFY(named);
  named->Document().Table().SetCell(ctimer::ColComment, 2, "kept for later");
  named->SetModified(true);

  // An empty name gives an untitled window, which is then filled with a month.
  TFrmUnit* untitled = main.NewMonthWindow(QString());
  main.FillNewMonth(2026, 11, untitled);
  untitled->SetModified(true);
  // An unchanged window must leave no recovery copy.
  TFrmUnit* unchanged = main.OpenFile(WriteMonth(QStringLiteral("c.ctf")));
  QVERIFY(unchanged && !unchanged->Modified());

  // A true second argument is the real end; the session test below contrasts it with false, a
  // request that may still be cancelled.
  main.SaveForShutdown(true, true);
  QVERIFY2(MessageBoxHook::shownTexts().isEmpty(), "the ending asked something");
  std::string bytes;
  // The automatic month is saved in place with its change.
  QVERIFY(ctimer::ReadWholeFile(automaticPath, bytes));
  QVERIFY(bytes.find("automatic note") != std::string::npos);
  QVERIFY(!automatic->Modified());
  // The named month stays as it was on disk; its changes wait beside it.
  QVERIFY(ctimer::ReadWholeFile(ToPath(other), bytes));
  QCOMPARE(bytes, before);
  // The named month's change goes to a recovery copy beside the file.
  const std::string copy = ctimer::RecoveryCopyPath(ToPath(other));
  QVERIFY(ctimer::FileExists(copy));
  QVERIFY(!ctimer::FileExists(ctimer::RecoveryCopyPath(ToPath(unchanged->FilePath()))));
  // The untitled month is saved in the data folder under a "recovered" name and added to the
  // recent list.
  const QStringList recovered =
      QDir(m_data).entryList({QStringLiteral("Unnamed (recovered *).ctf")}, QDir::Files);
  QCOMPARE(recovered.size(), 1);
  QCOMPARE(main.RecentFiles().value(0), m_data + recovered[0]);
  ctimer::InstanceRecord record;
  // After the ending, the instance record holds no handle.
  record.Read(ToPath(m_data) + "Mutex.ini");
  QCOMPARE(record.handle, ctimer::InstanceRecord::kNoHandle);

  // The next run offers the copy when the file opens. No keeps it for later.
  m_main.reset();
  TFrmTimer& again = Start();
  // No to the offer opens the disk content and keeps the copy.
  MessageBoxHook::setNextAnswer(MbNo);
  TFrmUnit* declined = again.OpenFile(other);
  QCOMPARE(MessageBoxHook::shownTexts().size(), 1);
  // The question names the file.
  QVERIFY(MessageBoxHook::shownTexts()[0].contains(other));
  QVERIFY(!declined->Modified());
  QVERIFY(ctimer::FileExists(copy));
  declined->CloseWithoutPrompt();

  // Yes brings the changes back as unsaved ones; saving them removes the copy.
  m_main.reset();
  MessageBoxHook::clear();
  TFrmTimer& third = Start();
  MessageBoxHook::setNextAnswer(MbYes);
  TFrmUnit* restored = third.OpenFile(other);
  QVERIFY(restored->Modified());
  QCOMPARE(restored->Document().Table().Cell(ctimer::ColComment, 2), std::string("kept for later"));
  // Restoring keeps the copy until the changes are saved.
  QVERIFY(ctimer::FileExists(copy));
  // Saving writes the changes to the file and removes the copy.
  restored->MenSaveClick();
  QVERIFY(!restored->Modified());
  QVERIFY(!ctimer::FileExists(copy));
  QVERIFY(ctimer::ReadWholeFile(ToPath(other), bytes));
  QVERIFY(bytes.find("kept for later") != std::string::npos);
}

void TestMainWindow::sessionSaveRequest_keepsACopyUntilTheWindowCloses() {
  TFrmTimer& main = Start();
  const QString path = WriteMonth(QStringLiteral("b.ctf"));
  TFrmUnit* unit = main.OpenFile(path);
  unit->SetModified(true);
  const std::string copy = ctimer::RecoveryCopyPath(ToPath(path));

  // The session asks to save and may still be cancelled: the program runs
  // on, its record stays, and a second request writes the same copy.
  main.SaveForShutdown(true, false);
  main.SaveForShutdown(true, false);
  QVERIFY(ctimer::FileExists(copy));
  QVERIFY(unit->Modified());
  ctimer::InstanceRecord record;
  // The instance record is still there to read.
  QVERIFY(record.Read(ToPath(m_data) + "Mutex.ini"));
  QVERIFY(MessageBoxHook::shownTexts().isEmpty());

  // The user closes the window (here without saving): the copy goes.
  MessageBoxHook::setNextAnswer(MbNo);
  unit->MenCloseClick();
  QVERIFY(!main.MonthWindows().contains(unit));
  QVERIFY(!ctimer::FileExists(copy));

  // With "AutoWorkEnd" only the real end stamps End, as closing would.
  m_context->settings.AutoWorkEnd = true;
  main.BtnBegin->click();
  // A request that may be cancelled leaves the day running, so End stays enabled.
  main.SaveForShutdown(true, false);
  QVERIFY(main.BtnEnd->isEnabled());
  m_clock.Set({2026, 12, 14, 23, 0, 0});
  // The real end at 23:00 stamps End, and it reaches the disk.
  main.SaveForShutdown(true, true);
  std::string bytes;
  QVERIFY(ctimer::ReadWholeFile(ToPath(main.ActiveMonthWindow()->FilePath()), bytes));
  QVERIFY(bytes.find("23:00:00") != std::string::npos);
}

void TestMainWindow::shutdown_withThreeModifiedWindows_data() {
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("saved");
  QTest::newRow("yes to all") << int(MbYesToAll) << true;
  QTest::newRow("no to all") << int(MbNoToAll) << false;
}

void TestMainWindow::shutdown_withThreeModifiedWindows() {
  QFETCH(int, answer);
  QFETCH(bool, saved);
  // Without the automatic month, the three files from the arguments are the only windows.
  NoAutomaticMonth();
  QStringList paths;
  for (const char* name : {"a.ctf", "b.ctf", "c.ctf"}) paths << WriteMonth(QLatin1String(name));
  // All three files were written from the same month, so one size stands for all of them. A saved
  // "changed" note alters the size.
  const qint64 size = QFileInfo(paths[0]).size();
  TFrmTimer& main = Start(paths);
  QCOMPARE(main.MonthWindows().size(), 3);
  for (TFrmUnit* unit : main.MonthWindows()) {
    unit->Document().Table().SetCell(ctimer::ColComment, 2, "changed");
    unit->SetModified(true);
  }
  // One answer covers all three windows, so only one question is shown.
  MessageBoxHook::setNextAnswer(answer);
  QVERIFY(main.close());
  // The last window asks first, and only once.
  QCOMPARE(MessageBoxHook::shownTexts(), QStringList{QStringLiteral("Save changes to ") + paths[2]});
  QCOMPARE(main.MonthWindows().size(), 0);
  for (const QString& path : paths) QCOMPARE(QFileInfo(path).size() != size, saved);
  // The instance record no longer names this process.
  ctimer::InstanceRecord record;
  // After a normal close the record can no longer be read.
  QVERIFY(!record.Read(ToPath(m_data) + "Mutex.ini"));
}

void TestMainWindow::shutdown_cancelled_keepsRunning() {
  TFrmTimer& main = Start();
  // Under another file name the window no longer counts as the automatic month, so closing asks
  // about it.
  main.ActiveMonthWindow()->SetFileName(m_dir->filePath(QStringLiteral("other.ctf")));
  main.ActiveMonthWindow()->SetModified(true);
  // Cancel on the save question stops the close.
  MessageBoxHook::setNextAnswer(MbCancel);
  QVERIFY(!main.close());
  QCOMPARE(main.MonthWindows().size(), 1);
  // The clock timer keeps running.
  QVERIFY(main.TimTime->isActive());
  // The closing-all state is reset.
  QVERIFY(!main.ClosingAll());
  ctimer::InstanceRecord record;
  // The instance record stays in place.
  QVERIFY(record.Read(ToPath(m_data) + "Mutex.ini"));
}

QString TestMainWindow::WriteProtectedMonth(const QString& name, const QString& password) {
  const QString path = m_dir->filePath(name);
  TFrmUnit unit(*m_context);
  unit.FillNewMonth(2026, 11);
  unit.SetFileName(path);
  // The answer must be queued before Protect opens the password dialog. Save then writes the
  // enciphered file.
  DialogHook::setNextAnswer(QStringLiteral("FrmPassword"),
                            [password](QDialog& d) { return AnswerPassword(d, password, true); });
  unit.MenProtectClick();
  unit.MenSaveClick();
  return path;
}

void TestMainWindow::protectedFile_wrongThenRightPassword_andCancel() {
  // Protect a month and save it.
  const QString path = WriteProtectedMonth(QStringLiteral("secret.ctf"), QStringLiteral("s3cret"));
  std::string bytes;
  QVERIFY(ctimer::ReadWholeFile(ToPath(path), bytes));
  // A date of the month does not appear in clear in the saved bytes.
  QVERIFY(bytes.find("2026-11-01") == std::string::npos);

  NoAutomaticMonth();
  TFrmTimer& main = Start();
  // Answers are used in order: the wrong password leads to a second prompt, which gets the right
  // one.
  DialogHook::setNextAnswer(QStringLiteral("FrmPassword"),
                            [](QDialog& d) { return AnswerPassword(d, QStringLiteral("wrong"), true); });
  DialogHook::setNextAnswer(QStringLiteral("FrmPassword"),
                            [](QDialog& d) { return AnswerPassword(d, QStringLiteral("s3cret"), true); });
  TFrmUnit* unit = main.OpenFile(path);
  QVERIFY(unit);
  // Both queued answers were used.
  QVERIFY(!DialogHook::hasPendingAnswers());
  // The opened month has 30 rows.
  QCOMPARE(unit->StgTime->model()->rowCount(), 30);
  // The window keeps the password for later saves.
  QCOMPARE(unit->Document().FilePassword(), std::string("s3cret"));
  QCOMPARE(main.RecentFiles().value(0), path);
  QVERIFY(MessageBoxHook::shownTexts().isEmpty());

  // Cancel closes the new window without a question.
  unit->CloseWithoutPrompt();
  QCOMPARE(main.MonthWindows().size(), 0);
  // Cancel at the prompt makes `OpenFile` return null and leaves no window or tab behind.
  DialogHook::setNextAnswer(QStringLiteral("FrmPassword"), [](QDialog& d) { return AnswerPassword(d, {}, false); });
  QVERIFY(!main.OpenFile(path));
  QCOMPARE(main.MonthWindows().size(), 0);
  QCOMPARE(main.PgcWindows->count(), 0);
}

void TestMainWindow::protectedFile_recoveryCopyStaysEnciphered() {
  const QString path = WriteProtectedMonth(QStringLiteral("secret.ctf"), QStringLiteral("s3cret"));
  // Every opening of the file needs its own queued answer, so this queues one each time it is
  // called.
  auto typePassword = [] {
    DialogHook::setNextAnswer(QStringLiteral("FrmPassword"),
                              [](QDialog& d) { return AnswerPassword(d, QStringLiteral("s3cret"), true); });
  };
  NoAutomaticMonth();
  typePassword();
  TFrmUnit* unit = Start().OpenFile(path);
  QVERIFY(unit);
  unit->Document().Table().SetCell(ctimer::ColComment, 2, "secret note");
  unit->SetModified(true);
  // `m_main` holds the window built by `Start`.
  m_main->SaveForShutdown(true, true);

  const std::string copy = ctimer::RecoveryCopyPath(ToPath(path));
  std::string bytes;
  QVERIFY(ctimer::ReadWholeFile(copy, bytes));
  // The recovery copy shows neither the new note nor a month date in clear.
  QVERIFY(bytes.find("secret note") == std::string::npos);
  QVERIFY(bytes.find("2026-11-01") == std::string::npos);

  // Opened with its password, the file offers the copy, which opens with it too.
  m_main.reset();
  typePassword();
  // Yes takes the copy. Its restored content proves it was read with the same password.
  MessageBoxHook::setNextAnswer(MbYes);
  TFrmUnit* restored = Start().OpenFile(path);
  QVERIFY(restored && restored->Modified());
  QCOMPARE(restored->Document().Table().Cell(ctimer::ColComment, 2), std::string("secret note"));
  QCOMPARE(restored->Document().FilePassword(), std::string("s3cret"));
}

void TestMainWindow::languageFile_renamesMenusAndShortcutWords() {
  // The language list names two languages and picks a default. Each line is quoted and ends in CR
  // LF.
  ctimer::WriteFileAtomic(ToPath(m_program) + "Languages.ini",
                          "  DefautltLanguage=\"Deutsch\"\r\n  LanguageName=\"English\"\r\n"
                          "  LanguageFile=\"English.lng\"\r\n  LanguageName=\"Deutsch\"\r\n"
                          "  LanguageFile=\"Deutsch.lng\"\r\n");
  // The language file renames the File menu of both forms and replaces the Ctrl word in shortcut
  // texts.
  ctimer::WriteFileAtomic(ToPath(m_program) + "Deutsch.lng",
                          "  FrmMain.MenFile=\"Datei\"\r\n  m_aMenScCtrl=\"Strg\"\r\n"
                          "  FrmUnit.MenFile=\"Datei\"\r\n");
  TFrmTimer& main = Start();
  QCOMPARE(main.MenFile->title(), QStringLiteral("Datei"));
  // The shortcut word changes even on the untranslated "New" entry.
  QCOMPARE(main.MenNew->text(), QStringLiteral("New\tStrg+N"));
  // Entries missing from the language file keep their English text.
  QCOMPARE(main.MenView->title(), QStringLiteral("View"));
  TFrmUnit* unit = main.ActiveMonthWindow();
  // The first menu bar entry is the month window's File, translated through its own key.
  QCOMPARE(main.menuBar()->actions().value(0)->text(), QStringLiteral("Datei"));
  QCOMPARE(unit->MenSave->text(), QStringLiteral("Save\tStrg+S"));
}

void TestMainWindow::recentList_orderLimitAndDeactivate() {
  NoAutomaticMonth();
  TFrmTimer& main = Start();
  QStringList paths;
  // One path more than the list holds.
  for (int i = 1; i <= 17; ++i) paths << m_dir->filePath(QStringLiteral("m%1.ctf").arg(i));
  // The newest file is first, the list keeps 16, and the first path added drops out.
  for (const QString& path : paths) main.AddRecent(path, true);
  QStringList recent = main.RecentFiles();
  QCOMPARE(recent.size(), 16);
  QCOMPARE(recent.first(), paths[16]);
  QVERIFY(!recent.contains(paths[0]));
  // File entries, a separator, Clear and Deactivate.
  QCOMPARE(main.MenRecent->actions().size(), 19);
  QCOMPARE(main.MenRecent->actions().value(0)->toolTip(), paths[16]);

  // Adding a listed path again moves it to the front without a duplicate.
  main.AddRecent(paths[5], true);
  recent = main.RecentFiles();
  QCOMPARE(recent.first(), paths[5]);
  QCOMPARE(recent.count(paths[5]), 1);

  // Once deactivated, additions are ignored.
  main.MenDeactivate->trigger();
  main.AddRecent(paths[0], true);
  QCOMPARE(main.RecentFiles().first(), paths[5]);

  // Every month window carries a copy.
  TFrmUnit* unit = main.NewMonthWindow(QString());
  QCOMPARE(unit->MenRecent->actions().size(), 19);
  QVERIFY(unit->MenRecent->actions().last()->isChecked());
  main.MenClear->trigger();
  QVERIFY(main.RecentFiles().isEmpty());
  // After Clear only the separator, Clear and Deactivate remain.
  QCOMPARE(unit->MenRecent->actions().size(), 3);
}

void TestMainWindow::keyboard_startsInTheTableAndReachesTheClock() {
  TFrmTimer& main = Start();
  // Focus checks need the window shown and active.
  main.show();
  main.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&main));
  TFrmUnit* unit = main.ActiveMonthWindow();
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(unit->StgTime));
  // The cursor starts on today's row.
  QCOMPARE(unit->StgTime->currentIndex().row(), 13);
  // The table of a month that has no file yet is named like its tab.
  QCOMPARE(unit->StgTime->accessibleName(), QStringLiteral("2026-12 December.ctf"));

  // No two live shortcuts share a key.
  QMap<QString, QString> owners;
  // A widget shortcut fires only while its widget has focus, so it may share a key and is skipped.
  for (QAction* action : main.findChildren<QAction*>()) {
    if (action->shortcut().isEmpty() || action->shortcutContext() == Qt::WidgetShortcut) continue;
    const QString key = action->shortcut().toString();
    QVERIFY2(!owners.contains(key), qPrintable(key + ": " + owners.value(key) + ", " + action->objectName()));
    owners.insert(key, action->objectName());
  }

  QCOMPARE(main.MenClock->title(), QStringLiteral("Clock"));
  QCOMPARE(main.MenClockBegin->text(), QStringLiteral("Begin\tCtrl+Shift+B"));
  QCOMPARE(main.MenTEnd->text(), QStringLiteral("End\tCtrl+Shift+E"));
  QCOMPARE(main.BtnContinue->toolTip(), QStringLiteral("Continue (Ctrl+Shift+C)"));
  QCOMPARE(main.BtnContinue->accessibleName(), QStringLiteral("Continue"));

  // Keys go to the table; Ctrl+Shift shortcuts must reach the clock from there.
  const auto press = [unit](Qt::Key key) { QTest::keyClick(unit->StgTime, key, Qt::ControlModifier | Qt::ShiftModifier); };
  // Without a Begin, End does nothing and Begin stays enabled.
  press(Qt::Key_E);  // End before Begin is refused
  QVERIFY(main.BtnBegin->isEnabled());
  press(Qt::Key_B);
  QVERIFY(!main.BtnBegin->isEnabled());
  QVERIFY(!main.MenClockBegin->isEnabled());
  // Break from 22:10 to 22:20, End at 23:00.
  m_clock.Set({2026, 12, 14, 22, 10, 0});
  press(Qt::Key_P);
  QVERIFY(main.BtnContinue->isEnabled());
  m_clock.Set({2026, 12, 14, 22, 20, 0});
  press(Qt::Key_C);
  QVERIFY(main.BtnEnd->isEnabled());
  m_clock.Set({2026, 12, 14, 23, 0, 0});
  press(Qt::Key_E);
  const ctimer::MonthDocument& doc = unit->Document();
  const auto [first, last] = doc.TimerFile().FindDateRows("2026-12-14", 1);
  QCOMPARE(doc.Table().Cell(ctimer::ColBegin, first), std::string("22:00:00"));
  // The break is stored as one "from-to" range in the first row.
  QCOMPARE(doc.Table().Cell(ctimer::ColBreak, first), std::string("22:10:00-22:20:00"));
  QCOMPARE(doc.Table().Cell(ctimer::ColEnd, last), std::string("23:00:00"));

  // Ctrl+Ins in the table edits the day instead of copying a cell.
  int edits = 0;
  // Counts each time the edit dialog opens, and cancels it.
  DialogHook::setNextAnswer(QStringLiteral("FrmModify"), [&edits](QDialog&) {
    ++edits;
    return int(QDialog::Rejected);
  });
  QTest::keyClick(unit->StgTime, Qt::Key_Insert, Qt::ControlModifier);
  QCOMPARE(edits, 1);

  // An opened month takes the keyboard in its table as well.
  MessageBoxHook::setAutoAnswer(MbNo);
  TFrmUnit* opened = main.OpenFile(WriteMonth(QStringLiteral("opened.ctf")));
  QVERIFY(opened);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(opened->StgTime));
}

void TestMainWindow::displayAs_switchesTheActiveWindow_andShowsEachWindowsView() {
  TFrmTimer& main = Start();
  TFrmUnit* december = main.ActiveMonthWindow();
  QVERIFY(december);
  QVERIFY(main.BtnCalendar);
  QVERIFY(!main.BtnCalendar->isChecked());
  // Triggered by object name, as F6 would do.
  main.findChild<QAction*>("ActDispCalendar")->trigger();  // F6
  QVERIFY(december->CalendarShown());
  QVERIFY(main.MenDispCalendar->isChecked());
  QVERIFY(main.BtnCalendar->isChecked());

  // A new window follows the choice; the tool button switches it back.
  TFrmUnit* november = main.OpenFile(WriteMonth(QStringLiteral("2026-11 November.ctf")));
  QVERIFY(november && november->CalendarShown());
  // The button changes only the active window; December stays in the calendar view.
  main.BtnCalendar->click();
  QVERIFY(!november->CalendarShown());
  QVERIFY(main.MenDispTable->isChecked());
  QVERIFY(december->CalendarShown());

  // Going back to December shows its own view in the menu and on the button.
  main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(december->parentWidget()));
  QCOMPARE(main.ActiveMonthWindow(), december);
  QVERIFY(main.MenDispCalendar->isChecked());
  QVERIFY(main.BtnCalendar->isChecked());

  // The chart is the third choice: F8 shows it, a new window follows it,
  // and the calendar button is off while it shows.
  main.findChild<QAction*>("ActDispChart")->trigger();  // F8
  QVERIFY(december->ChartShown());
  QVERIFY(!december->CalendarShown());
  QVERIFY(main.MenDispChart->isChecked());
  QVERIFY(!main.BtnCalendar->isChecked());
  TFrmUnit* october = main.OpenFile(WriteMonth(QStringLiteral("2026-10 October.ctf")));
  QVERIFY(october && october->ChartShown());
  // Each window's own view drives the checked menu entry when it becomes active.
  main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(november->parentWidget()));
  QVERIFY(main.MenDispTable->isChecked());
  main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(december->parentWidget()));
  QVERIFY(main.MenDispChart->isChecked());
}

// Creates the application object and runs every test slot in order.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
