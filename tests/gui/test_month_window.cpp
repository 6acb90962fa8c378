// The month window on its own: the table model, the figures on screen, the
// clock, saving and closing, the clipboard and the strip's layout rules.

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "core/file_io.h"
#include "core/file_lock.h"
#include "core/month_table.h"
#include "month_window/frm_unit.h"
#include "month_window_fixture.h"
#include "month_window/month_table_model.h"
#include "month_window/month_window_host.h"
#include "month_window/up_down.h"
#include "ui/app_context.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

using namespace ctimer::ui;

namespace {

// Records what a month window tells its frame.
class RecordingHost : public MonthWindowHost {
 public:
  using MonthWindowHost::MonthWindowHost;
  // The test sets closingAll to play the frame that is closing all windows.
  bool ClosingAll() const override { return closingAll; }
  // The answer written by SetAnswerForAll is returned here, so a "to all" answer outlives the
  // window that gave it.
  ctimer::DialogAnswer AnswerForAll() const override { return answer; }
  void SetAnswerForAll(ctimer::DialogAnswer a) override { answer = a; }
  void SetChildClosed(bool closed) override { childClosed = closed; }
  // Records only the path and ignores the flag.
  void AddRecent(const QString& path, bool) override { recent << path; }
  // Only the latest tick is kept.
  void ShowTick(TFrmUnit*, const ctimer::TickResult& result) override { lastTick = result; }
  void ShowHintWindow(const QString& text) override { hints << text; }

  bool closingAll = false;
  bool childClosed = false;
  ctimer::DialogAnswer answer = ctimer::DialogAnswer::None;
  QStringList recent;
  QStringList hints;
  ctimer::TickResult lastTick;
};

// A missing field aborts the whole run with qFatal rather than failing one check.
QLineEdit* Field(QWidget& w, const char* name) {
  auto* field = w.findChild<QLineEdit*>(name);
  if (!field) qFatal("no %s", name);
  return field;
}

}  // namespace

// The fixture's clock starts at 08:03:27 on 14 December 2026, the begin stamp the clock and
// clipboard tests expect.
class TestMonthWindow : public QObject, public MonthWindowFixture<RecordingHost> {
  Q_OBJECT

 public:
  TestMonthWindow() : MonthWindowFixture(ctimer::DateTime{2026, 12, 14, 8, 3, 27}) {}

 private slots:
  void init();
  void cleanup();
  void model_passesTheModelTester_andFollowsTheStore();
  void clock_beginBreakContinueEnd_showsFiguresAndRunsTimers();
  void inputFields_changeTargetsWithoutModifying();
  void save_writesFileAndHtml_andAsksBeforeOverwritingAChangedFile();
  void close_asksForModifiedWindow_cancelKeepsIt();
  void close_usersOwnFileOfTheMonth_asksInsteadOfSavingSilently();
  void save_lockedByAnotherWriter_saysSoAndStaysModified();
  void copyAndPaste_moveADayThroughTheClipboard();
  void layout_columnWidthsAndSalarySwitch();
  void menus_showLookedUpCaptionsWithShortcuts();
  void strip_showsEveryTextWhole_data();
  void strip_showsEveryTextWhole();
  void tableKeys_moveTheSelectionAndTheDayPanelFollows();
  void selectedRow_keepsTheFixedDateColumnColour();
};

void TestMonthWindow::init() { SetUp(); }

void TestMonthWindow::cleanup() {
  TearDown();
}

void TestMonthWindow::model_passesTheModelTester_andFollowsTheStore() {
  // The table is built with 10 columns and 2 rows. Row 0 serves as the header, so the model shows
  // one data row.
  ctimer::MonthTable table(10, 2);
  table.SetCell(0, 0, "Date");
  table.SetCell(0, 1, "2026-12-01");
  MonthTableModel model(table);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
  QCOMPARE(model.rowCount(), 1);
  QCOMPARE(model.columnCount(), 10);
  QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date"));
  QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("2026-12-01"));
  // The date column has a fixed background; other columns are white.
  QCOMPARE(model.data(model.index(0, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(229, 234, 245));
  QCOMPARE(model.data(model.index(0, 3), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));

  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  // The store holds CP1252 bytes. The model shows 0x80 as the euro sign and reports the one
  // changed cell through a single dataChanged.
  table.SetCell(8, 1, "Comment \x80");
  QCOMPARE(changed.count(), 1);
  QCOMPARE(model.data(model.index(0, 8)).toString(), QStringLiteral("Comment \u20ac"));

  // Row counts always exclude the header row: 5 table rows give 4 model rows, and 1 gives none.
  table.SetRowCount(5);
  QCOMPARE(model.rowCount(), 4);
  table.SetColumnCount(9);
  QCOMPARE(model.columnCount(), 9);
  table.SetRowCount(1);
  QCOMPARE(model.rowCount(), 0);

  table.SetRowCount(4);
  // One SetSelection on the store gives one storeSelectionChanged.
  QSignalSpy selection(&model, &MonthTableModel::storeSelectionChanged);
  table.SetSelection({1, 2, 8, 3});
  QCOMPARE(selection.count(), 1);
}

void TestMonthWindow::clock_beginBreakContinueEnd_showsFiguresAndRunsTimers() {
  auto unit = MakeWindow();
  ctimer::MonthDocument& doc = unit->Document();
  QVERIFY(doc.EnabledCommands().Begin);

  unit->BtnBeginClick();
  // FindDateRows gives the first and last rows of the date. Begin goes in the first and breaks in
  // the last.
  const auto [first, last] = doc.TimerFile().FindDateRows("2026-12-14", 1);
  QCOMPARE(doc.Table().Cell(ctimer::ColBegin, first), std::string("08:03:27"));
  QVERIFY(unit->Modified());
  QVERIFY(unit->TimWork->isActive());
  QVERIFY(!unit->TimBreak->isActive());

  // From 08:03:27 to 12:00:05 is 3:56:38 of work, shown as 03:57.
  m_clock.Set({2026, 12, 14, 12, 0, 5});
  unit->TimWorkTimer();
  QCOMPARE(Field(*unit, "EdtWorkToday")->text(), QStringLiteral("03:57"));
  // The tick result goes to the host, which records it.
  QCOMPARE(m_host->lastTick.TrayImage, 3);

  // A break swaps the timers, so exactly one runs at any time.
  unit->BtnBreakClick();
  QVERIFY(unit->TimBreak->isActive());
  QVERIFY(!unit->TimWork->isActive());
  // The break runs from 12:00:05 to 12:31:40.
  m_clock.Set({2026, 12, 14, 12, 31, 40});
  unit->TimBreakTimer();
  QCOMPARE(Field(*unit, "EdtBreakToday")->text(), QStringLiteral("00:31"));
  // While in a break the work figure stands still at the break's start.
  QCOMPARE(Field(*unit, "EdtWorkToday")->text(), QStringLiteral("03:57"));

  unit->BtnContinueClick();
  // Continuing writes the break as a "start-end" span.
  QCOMPARE(doc.Table().Cell(ctimer::ColBreak, last), std::string("12:00:05-12:31:40"));
  QVERIFY(unit->TimWork->isActive());

  // Past the daily target of 8:00 the over field turns yellow; the hint
  // window is asked for once.
  m_clock.Set({2026, 12, 14, 17, 0, 0});
  unit->TimWorkTimer();
  unit->TimWorkTimer();
  QCOMPARE(Field(*unit, "EdtWorkToday")->text(), QStringLiteral("08:26"));
  // The over figure is today's work minus the 8:00 target: 08:26 − 08:00.
  QCOMPARE(Field(*unit, "EdtWorkTodayOver")->text(), QStringLiteral("00:26"));
  QCOMPARE(Field(*unit, "EdtWorkTodayOver")->palette().color(QPalette::Base), QColor(255, 255, 0));
  QCOMPARE(m_host->hints.size(), 1);

  unit->BtnEndClick();
  QVERIFY(!unit->TimWork->isActive());
  QVERIFY(!unit->TimBreak->isActive());
  // Ending stops both timers and leaves the document in the Ended state.
  QCOMPARE(doc.State(), ctimer::ClockState::Ended);
}

void TestMonthWindow::inputFields_changeTargetsWithoutModifying() {
  // The window is marked unmodified first, so the check at the end shows that typing into the
  // target fields did not modify it.
  auto unit = MakeWindow();
  unit->BtnBeginClick();
  unit->Document().SetModified(false);
  // At 16:03:27, exactly 8:00 has passed since the begin stamp.
  m_clock.Set({2026, 12, 14, 16, 3, 27});
  Field(*unit, "EdtWorkDayHours")->setText(QStringLiteral("7"));
  Field(*unit, "EdtWorkDayMinutes")->setText(QStringLiteral("30"));
  QCOMPARE(unit->Document().TimerFile().WorkPerDay(), std::string("07:30"));
  // Against the new target of 7:30, the 8:00 worked gives 00:30 over.
  QCOMPARE(Field(*unit, "EdtWorkTodayOver")->text(), QStringLiteral("00:30"));
  QVERIFY(!unit->Modified());

  // The up-down steps the number and stops at its end; "-0" stays typed.
  auto* upDown = unit->findChild<UpDown*>("UpdWorkDayHours");
  QVERIFY(upDown);
  Field(*unit, "EdtWorkDayHours")->setText(QStringLiteral("23"));
  // At 23, a step up leaves the hour field unchanged.
  upDown->StepBy(1);
  QCOMPARE(Field(*unit, "EdtWorkDayHours")->text(), QStringLiteral("23"));
  Field(*unit, "EdtWorkLastMonthHours")->setText(QStringLiteral("-0"));
  Field(*unit, "EdtWorkLastMonthMinutes")->setText(QStringLiteral("30"));
  // A balance between minus one hour and zero keeps its sign.
  const std::string balance = unit->Document().TimerFile().WorkLastMonth();
  // Only the sign and the minutes are checked, since the hour digits of a "-0:30" balance are not
  // pinned down.
  QVERIFY2(balance.front() == '-' && balance.substr(balance.size() - 3) == ":30", balance.c_str());
}

void TestMonthWindow::save_writesFileAndHtml_andAsksBeforeOverwritingAChangedFile() {
  // Saving writes an .htm next to the .ctf with the same base name and reports the path to the
  // host's recent list.
  auto unit = MakeWindow();
  const QString path = m_dir->filePath(QStringLiteral("2026-11 November.ctf"));
  unit->SetFileName(path);
  unit->BtnBeginClick();
  unit->MenSaveClick();
  QVERIFY(QFileInfo::exists(path));
  QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("2026-11 November.htm"))));
  QVERIFY(!unit->Modified());
  QCOMPARE(m_host->recent, QStringList{path});

  // Another program writes the file: the next save asks first.
  QVERIFY(ctimer::WriteFileAtomic(ToPath(path), "written elsewhere"));
  unit->SetModified(true);
  MessageBoxHook::setNextAnswer(MbNo);
  // After the answer No, the other program's bytes stay and the window keeps its changes.
  unit->MenSaveClick();
  QCOMPARE(MessageBoxHook::shownTexts().size(), 1);
  std::string bytes;
  QVERIFY(ctimer::ReadWholeFile(ToPath(path), bytes));
  QCOMPARE(bytes, std::string("written elsewhere"));
  QVERIFY(unit->Modified());

  MessageBoxHook::setNextAnswer(MbYes);
  // After the answer Yes, the file is overwritten and the window is clean.
  unit->MenSaveClick();
  QVERIFY(ctimer::ReadWholeFile(ToPath(path), bytes));
  QVERIFY(bytes != "written elsewhere");
  QVERIFY(!unit->Modified());
}

void TestMonthWindow::close_asksForModifiedWindow_cancelKeepsIt() {
  // The window is shown so close() goes through the real close path with its question.
  auto unit = MakeWindow();
  const QString path = m_dir->filePath(QStringLiteral("2026-11 November.ctf"));
  unit->SetFileName(path);
  unit->BtnBeginClick();
  unit->show();

  MessageBoxHook::setNextAnswer(MbCancel);
  // Cancel refuses the close, and the host is never told the child closed.
  QVERIFY(!unit->close());
  QCOMPARE(MessageBoxHook::shownTexts().value(0), QStringLiteral("Save changes to ") + path);
  QVERIFY(!m_host->childClosed);

  // While closing all, the two "to all" answers are offered and remembered.
  m_host->closingAll = true;
  // While closing all, the NoToAll answer closes without saving and is stored in the host for the
  // windows that follow.
  MessageBoxHook::setNextAnswer(MbNoToAll);
  QVERIFY(unit->close());
  QVERIFY(m_host->childClosed);
  QCOMPARE(m_host->answer, ctimer::DialogAnswer::NoToAll);
  // The month was never saved, so no file exists.
  QVERIFY(!QFileInfo::exists(path));
}

void TestMonthWindow::close_usersOwnFileOfTheMonth_asksInsteadOfSavingSilently() {
  // The file's name starts with the month but differs from the automatic one, so closing asks
  // about saving.
  auto unit = MakeWindow();
  const QString path = m_dir->filePath(QStringLiteral("2026-12 client A.ctf"));
  unit->SetFileName(path);
  unit->BtnBeginClick();
  unit->MenSaveClick();
  std::string saved;
  QVERIFY(ctimer::ReadWholeFile(ToPath(path), saved));
  // The only file of the month in the folder, yet not the automatic one.
  unit->BtnBreakClick();
  unit->show();
  MessageBoxHook::setNextAnswer(MbNo);
  QVERIFY(unit->close());
  QCOMPARE(MessageBoxHook::shownTexts().value(0), QStringLiteral("Save changes to ") + path);
  std::string after;
  QVERIFY(ctimer::ReadWholeFile(ToPath(path), after));
  // Answering No leaves the file exactly as it was last saved.
  QCOMPARE(after, saved);
}

void TestMonthWindow::save_lockedByAnotherWriter_saysSoAndStaysModified() {
  auto unit = MakeWindow();
  const QString path = m_dir->filePath(QStringLiteral("2026-11 November.ctf"));
  unit->SetFileName(path);
  unit->BtnBeginClick();
  // The pipe lets the child report that it holds the lock before the parent saves. Without it the
  // save could run before the lock exists.
  int ready[2];
  QCOMPARE(::pipe(ready), 0);
  const pid_t holder = ::fork();
  // The child takes an exclusive lock, writes '1' only if it got the lock, and then sleeps, which
  // bounds how long the lock is held if the parent never kills it.
  if (holder == 0) {
    ctimer::FileLock lock;
    const char c = lock.Acquire(ToPath(path), ctimer::LockMode::Exclusive) == ctimer::LockStatus::Locked ? '1' : '0';
    (void)!::write(ready[1], &c, 1);
    ::sleep(8);
    ::_exit(0);
  }
  char c = 0;
  // The blocking read waits for the child's report.
  QCOMPARE(::read(ready[0], &c, 1), ssize_t(1));
  QCOMPARE(c, '1');
  // The save runs while the lock is held. Afterwards the child is killed and reaped, and both pipe
  // ends are closed.
  unit->MenSaveClick();
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  QVERIFY(MessageBoxHook::shownTexts().value(0).contains(QStringLiteral("locked")));
  QVERIFY(unit->Modified());
  // The refused save leaves the window modified and creates no file.
  QVERIFY(!QFileInfo::exists(path));
}

void TestMonthWindow::copyAndPaste_moveADayThroughTheClipboard() {
  // The 14th is worked from 08:03:27 to 12:00:00 and copied through the window's own clipboard
  // format.
  auto unit = MakeWindow();
  ctimer::MonthDocument& doc = unit->Document();
  unit->BtnBeginClick();
  m_clock.Set({2026, 12, 14, 12, 0, 0});
  unit->BtnEndClick();
  QVERIFY(unit->SelectDay(QStringLiteral("2026-12-14")));
  unit->MenCopyClick();
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  QVERIFY(mime && mime->hasFormat(TFrmUnit::ClipboardMimeType()));

  QVERIFY(unit->SelectDay(QStringLiteral("2026-12-02")));
  // Pasting onto the 2nd copies both begin and end, each into its row of that date.
  unit->MenPasteClick();
  const auto [row, last] = doc.TimerFile().FindDateRows("2026-12-02", 1);
  QCOMPARE(doc.Table().Cell(ctimer::ColBegin, row), std::string("08:03:27"));
  QCOMPARE(doc.Table().Cell(ctimer::ColEnd, last), std::string("12:00:00"));

  // Data of another program under our format that reads as nothing is ignored.
  auto* junk = new QMimeData;
  // The payload is nine bytes of non-day data under the window's format. setMimeData gives
  // ownership of the object to the clipboard.
  junk->setData(TFrmUnit::ClipboardMimeType(), QByteArray("\x01\x02garbage", 9));
  QGuiApplication::clipboard()->setMimeData(junk);
  QVERIFY(unit->SelectDay(QStringLiteral("2026-12-03")));
  unit->MenPasteClick();
  const auto [row3, last3] = doc.TimerFile().FindDateRows("2026-12-03", 1);
  // A paste that reads as nothing leaves the 3rd empty.
  QCOMPARE(doc.Table().Cell(ctimer::ColBegin, row3), std::string());
}

void TestMonthWindow::layout_columnWidthsAndSalarySwitch() {
  auto unit = MakeWindow();
  unit->resize(800, 400);
  unit->show();
  QVERIFY(QTest::qWaitForWindowExposed(unit.get()));
  // FormResize is called directly after the window is exposed, so the widths below come from the
  // 800-pixel size.
  unit->FormResize();
  auto* header = unit->StgTime->horizontalHeader();
  QCOMPARE(unit->PnlMain->width(), 800);
  QCOMPARE(header->sectionSize(0), 76);
  QCOMPARE(header->sectionSize(1), 38);
  QCOMPARE(header->sectionSize(3), 114);
  QCOMPARE(unit->PnlDay->width(), 303);

  const QRect month = unit->PnlMonth->geometry();
  const QRect balance = unit->PnlBalance->geometry();
  // ToggleSalary drops the salary column from the model (10 to 9 columns) and narrows the day
  // panel. The month and balance panels move left.
  unit->ToggleSalary();
  // The salary columns go; what the other captions need stays.
  QVERIFY(unit->PnlDay->width() < 303);
  QVERIFY(unit->PnlMonth->x() < month.x());
  QVERIFY(unit->PnlMonth->width() < month.width());
  QVERIFY(unit->PnlBalance->x() < balance.x());
  QCOMPARE(unit->StgTime->model()->columnCount(), 9);
  // A second toggle restores both the width and the column.
  unit->ToggleSalary();
  QCOMPARE(unit->PnlDay->width(), 303);
  QCOMPARE(unit->StgTime->model()->columnCount(), 10);
}

void TestMonthWindow::menus_showLookedUpCaptionsWithShortcuts() {
  auto unit = MakeWindow();
  // Menu captions carry their shortcut after a tab, and the action's real shortcut matches it.
  QCOMPARE(unit->MenSave->text(), QStringLiteral("Save\tCtrl+S"));
  QCOMPARE(unit->MenInsertDay->text(), QStringLiteral("Edit day(s)\tCtrl+Ins"));
  QCOMPARE(unit->MenDeleteDay->text(), QStringLiteral("Delete day(s)\tCtrl+Del"));
  QCOMPARE(unit->MenExit->text(), QStringLiteral("Exit timer\tCtrl+Q"));
  QCOMPARE(unit->MenEditBreaks->text(), QStringLiteral("Edit pause\tCtrl+R"));
  QCOMPARE(unit->MenPCopy->text(), QStringLiteral("Copy"));
  QCOMPARE(unit->LblBreakDay->text(), QStringLiteral("Pause:"));
  QCOMPARE(unit->ActSave->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

namespace {

// What the strip cuts or lets run into each other: every caption and figure
// shows its whole text, stays inside its panel and keeps off its neighbours.
QStringList StripFaults(TFrmUnit& unit) {
  // Only visible labels, line edits and up-downs under PnlView are checked.
  QStringList faults;
  QList<QWidget*> parts;
  for (QWidget* w : unit.PnlView->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&unit)) continue;
    if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<UpDown*>(w)) parts << w;
  }
  // Positions are mapped into PnlView coordinates, so widgets in different panels can be compared.
  auto placeOf = [&unit](const QWidget* w) { return QRect(w->mapTo(unit.PnlView, QPoint(0, 0)), w->size()); };
  for (QWidget* w : parts) {
    const QString name = w->objectName();
    // A label is cut when it is narrower than its size hint.
    if (auto* label = qobject_cast<QLabel*>(w); label && label->width() < label->sizeHint().width())
      faults << name + " cut (" + label->text() + ")";
    // Only read-only fields are measured. The text plus a 5-pixel margin must fit the field.
    if (auto* field = qobject_cast<QLineEdit*>(w);
        field && field->isReadOnly() && field->fontMetrics().horizontalAdvance(field->text()) + 5 > field->width())
      faults << name + " cut (" + field->text() + ")";
    // Each part is checked against its nearest frame ancestor below PnlView. The part must lie
    // inside it with a 1-pixel inset. The loop stops at the first frame.
    for (QWidget* panel = w->parentWidget(); panel && panel != unit.PnlView; panel = panel->parentWidget()) {
      if (!qobject_cast<QFrame*>(panel)) continue;
      if (!placeOf(panel).adjusted(1, 1, -1, -1).contains(placeOf(w))) faults << name + " outside " + panel->objectName();
      break;
    }
  }
  // Every pair of parts is compared once for overlap.
  for (int i = 0; i < parts.size(); ++i)
    for (int j = i + 1; j < parts.size(); ++j)
      if (placeOf(parts[i]).intersects(placeOf(parts[j])))
        faults << parts[i]->objectName() + " on " + parts[j]->objectName();
  const QRect day = unit.PnlDay->geometry(), month = unit.PnlMonth->geometry(), balance = unit.PnlBalance->geometry();
  // Only adjacent panel pairs are compared: day with month, and month with balance.
  if (day.intersects(month) || month.intersects(balance)) faults << "panels overlap";
  return faults;
}

}  // namespace

void TestMonthWindow::strip_showsEveryTextWhole_data() {
  // Three flags give eight rows, named for example "German, salary, another day".
  QTest::addColumn<bool>("german");
  QTest::addColumn<bool>("salary");
  QTest::addColumn<bool>("otherDay");
  for (bool german : {false, true})
    for (bool salary : {true, false})
      for (bool otherDay : {false, true})
        QTest::addRow("%s%s%s", german ? "German" : "English", salary ? ", salary" : "", otherDay ? ", another day" : "")
            << german << salary << otherDay;
}

void TestMonthWindow::strip_showsEveryTextWhole() {
  QFETCH(bool, german);
  QFETCH(bool, salary);
  QFETCH(bool, otherDay);
  // The German texts come from the source tree's language file and are applied before the window
  // is built.
  if (german) m_context->texts.Apply(std::string(CTIMER_SOURCE_DIR) + "/lang/Deutsch.lng");
  auto unit = MakeWindow();
  unit->resize(1100, 400);
  unit->show();
  QVERIFY(QTest::qWaitForWindowExposed(unit.get()));
  // A three-letter currency and amounts of three and four digits.
  unit->EdtSalaryCurrency->setText(QStringLiteral("EUR"));
  ctimer::MonthDocument& doc = unit->Document();
  // 00:30 to 21:30 gives 21:00 worked on both the 11th and the 14th (today), which fills the
  // figures with wide values.
  for (const char* date : {"2026-12-11", "2026-12-14"}) {
    const auto [row, last] = doc.TimerFile().FindDateRows(date, 1);
    doc.Table().SetCell(ctimer::ColBegin, row, "00:30:00");
    doc.Table().SetCell(ctimer::ColEnd, row, "21:30:00");
  }
  unit->RefreshFigures(false);
  if (!salary) unit->ToggleSalary();
  if (otherDay) {
    QVERIFY(unit->SelectDay(QStringLiteral("2026-12-11")));
    // StgTimeClick makes the day panel follow the selection to the 11th.
    unit->StgTimeClick();
    QCOMPARE(unit->LblDay->text(), QStringLiteral("2026-12-11:"));
  }
  // The salary shows in today's field when it is visible, otherwise in the selected day's field.
  if (salary) QCOMPARE(unit->EdtSalaryToday->isVisible() ? unit->EdtSalaryToday->text() : unit->EdtSalaryDay->text(),
                       QStringLiteral("315,00 EUR"));
  const QStringList faults = StripFaults(*unit);
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
}

void TestMonthWindow::tableKeys_moveTheSelectionAndTheDayPanelFollows() {
  auto unit = MakeWindow();
  unit->resize(800, 400);
  unit->show();
  QVERIFY(QTest::qWaitForWindowExposed(unit.get()));
  const ctimer::MonthTable& table = unit->Document().Table();
  // Reads the date in the top row of the store's selection.
  auto top = [&] { return QString::fromStdString(table.Cell(ctimer::ColDate, table.Selection().top)); };
  QVERIFY(unit->SelectDay(QStringLiteral("2026-12-10")));
  unit->StgTime->setFocus();
  // Down moves from the 10th to the 11th, and the panel shows that date with its work-day part.
  QTest::keyClick(unit->StgTime, Qt::Key_Down);
  QCOMPARE(top(), QStringLiteral("2026-12-11"));
  QCOMPARE(unit->LblDay->text(), QStringLiteral("2026-12-11:"));
  QVERIFY(unit->PnlWorkDay->isVisible());
  // Ctrl+Home and Ctrl+End jump to the month's first and last days.
  QTest::keyClick(unit->StgTime, Qt::Key_Home, Qt::ControlModifier);
  QCOMPARE(unit->LblDay->text(), QStringLiteral("2026-12-01:"));
  QTest::keyClick(unit->StgTime, Qt::Key_End, Qt::ControlModifier);
  QCOMPARE(unit->LblDay->text(), QStringLiteral("2026-12-31:"));
  QVERIFY(unit->SelectDay(QStringLiteral("2026-12-13")));
  // Down from the 13th lands on the clock's date, and the panel switches to its "Today:" form.
  QTest::keyClick(unit->StgTime, Qt::Key_Down);
  QCOMPARE(unit->LblDay->text(), QStringLiteral("Today:"));
  QVERIFY(unit->PnlWorkToday->isVisible());
}

void TestMonthWindow::selectedRow_keepsTheFixedDateColumnColour() {
  auto unit = MakeWindow();
  unit->resize(800, 400);
  unit->show();
  QVERIFY(QTest::qWaitForWindowExposed(unit.get()));
  QVERIFY(unit->SelectDay(QStringLiteral("2026-12-02")));
  // The current row after SelectDay is the row of the 2nd. Column 0 is the date and column 1 is
  // the day.
  const int row = unit->StgTime->currentIndex().row();
  const QModelIndex date = unit->StgTime->model()->index(row, 0);
  const QModelIndex day = unit->StgTime->model()->index(row, 1);
  // Scrolling makes the day cell visible in the viewport before the grab.
  unit->StgTime->scrollTo(day);
  QCOMPARE(date.data().toString(), QStringLiteral("2026-12-02"));
  QVERIFY(unit->StgTime->selectionModel()->isSelected(day));
  const QImage image = unit->StgTime->viewport()->grab().toImage();
  const QRect dateRect = unit->StgTime->visualRect(date);
  const QRect dayRect = unit->StgTime->visualRect(day);
  // Each colour is sampled 3 pixels inside the cell's right edge at its vertical centre. The date
  // cell keeps its fixed colour while selected. The selected day cell shows something other than
  // white.
  QCOMPARE(image.pixelColor(dateRect.right() - 3, dateRect.center().y()), QColor(229, 234, 245));
  QVERIFY(image.pixelColor(dayRect.right() - 3, dayRect.center().y()) != QColor(Qt::white));
}

QTEST_MAIN(TestMonthWindow)
#include "test_month_window.moc"
