// The month browser in the main window: the list from the storage folder,
// its buttons and keys, and the overview of the selected months.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "app/frm_timer.h"
#include "app/month_browser.h"
#include "core/month_table.h"
#include "core/settings.h"
#include "month_window/frm_unit.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

using namespace ctimer::ui;

// Each test starts with a storage folder that holds only a Timer.ini with NoAutoFile set. A second
// folder, "elsewhere", holds months outside the storage folder.
class TestMonthBrowser : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void browser_listsTheStorageFolder_andIsRebuiltWhenSwitched();
  void browser_enterOpensTheSelectedMonths();
  void overview_ofAQuarter_totalsTheReadableMonths();
  void settings_browserShownAndWidthComeBack();

 private:
  // The window is resized and shown because the key tests need a visible window that can become
  // active and take focus.
  TFrmTimer& Start();
  // A month with the given days worked (day, begin, end), saved in folder.
  QString WriteMonth(const QString& folder, const QString& name, int month,
                     const QList<std::tuple<int, const char*, const char*>>& days, const QString& password = {});
  // Collects the first-column text of each top-level item in list order, which is the order the
  // browser sorted them in.
  QStringList Names(const TFrmTimer& main) const;

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<AppContext> m_context;
  std::unique_ptr<TFrmTimer> m_main;
  ctimer::FixedClock m_clock;
  QString m_data;
};

void TestMonthBrowser::init() {
  m_dir = std::make_unique<QTemporaryDir>();
  qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("xdg")).toUtf8());
  m_data = m_dir->filePath(QStringLiteral("data/"));
  QDir().mkpath(m_data);
  QDir().mkpath(m_dir->filePath(QStringLiteral("program")));
  QDir().mkpath(m_dir->filePath(QStringLiteral("elsewhere")));
  m_clock.Set({2026, 12, 14, 10, 0, 0});
  m_context = std::make_unique<AppContext>();
  m_context->clock = &m_clock;
  m_context->dataFolder = ToPath(m_data);
  m_context->programFolder = ToPath(m_dir->filePath(QStringLiteral("program/")));
  ctimer::Settings stored;
  // With NoAutoFile, no automatic month window is expected at start. The overview test relies on
  // this when it counts exactly one window.
  stored.NoAutoFile = true;
  QVERIFY(stored.Save(ToPath(m_data) + "Timer.ini"));
  MessageBoxHook::clear();
  DialogHook::clear();
}

void TestMonthBrowser::cleanup() {
  MessageBoxHook::setAutoAnswer(MbNo);
  m_main.reset();
  MessageBoxHook::clear();
  DialogHook::clear();
  m_context.reset();
  m_dir.reset();
}

TFrmTimer& TestMonthBrowser::Start() {
  m_main = std::make_unique<TFrmTimer>(*m_context, QStringList());
  m_main->resize(900, 600);
  m_main->show();
  m_main->FirstShow();
  return *m_main;
}

// WriteMonth builds the month through a real TFrmUnit and saves it with the window's own save
// command. For a month of 2024, it writes begin and end cells at row index equal to the day, which
// assumes the freshly filled month has row 0 as header and one row per day. RefreshFigures
// recomputes the totals before saving. A non-empty password is converted to CP1252 and protects
// the file.
QString TestMonthBrowser::WriteMonth(const QString& folder, const QString& name, int month,
                                     const QList<std::tuple<int, const char*, const char*>>& days,
                                     const QString& password) {
  const QString path = QDir(folder).filePath(name);
  TFrmUnit unit(*m_context);
  unit.FillNewMonth(2024, month);
  for (const auto& [day, begin, end] : days) {
    unit.Document().Table().SetCell(ctimer::ColBegin, day, begin);
    unit.Document().Table().SetCell(ctimer::ColEnd, day, end);
  }
  unit.RefreshFigures(false);
  unit.SetFileName(path);
  if (!password.isEmpty()) unit.Document().Protect(ToCp1252(password));
  unit.MenSaveClick();
  return path;
}

QStringList TestMonthBrowser::Names(const TFrmTimer& main) const {
  QStringList names;
  for (int i = 0; i < main.PnlMonths->LisMonths->topLevelItemCount(); ++i)
    names << main.PnlMonths->LisMonths->topLevelItem(i)->text(0);
  return names;
}

void TestMonthBrowser::browser_listsTheStorageFolder_andIsRebuiltWhenSwitched() {
  WriteMonth(m_data, QStringLiteral("2024-10 October.ctf"), 10, {});
  WriteMonth(m_data, QStringLiteral("2024-02 February.ctf"), 2, {});
  // The "0-" prefix makes this file sort before the 2024 names once it is added.
  const QString other = WriteMonth(m_dir->filePath(QStringLiteral("elsewhere")), QStringLiteral("0-other.ctf"), 3, {});
  TFrmTimer& main = Start();
  QVERIFY(main.MonthBrowserPanel()->isHidden());
  QVERIFY(main.MenMonthBrowser->isEnabled());
  main.activateWindow();
  // The F2 key click only reaches the window after it is active.
  QVERIFY(QTest::qWaitForWindowActive(&main));
  QTest::keyClick(&main, Qt::Key_F2);
  QVERIFY(!main.MonthBrowserPanel()->isHidden());
  QVERIFY(main.MenMonthBrowser->isChecked());
  // Only the two storage-folder files are listed, sorted by name and not by the order they were
  // written.
  QCOMPARE(Names(main), (QStringList{"2024-02 February.ctf", "2024-10 October.ctf"}));
  QCOMPARE(main.MonthBrowserPanel()->BtnMonthsTotal->toolTip(), QStringLiteral("Create overview"));
  QCOMPARE(main.MonthBrowserPanel()->BtnMonthsClear->accessibleName(), QStringLiteral("Clear list"));

  // "+" adds from anywhere (sorted in), "-" removes the selected, "x" all.
  DialogHook::setNextFileNames({other});
  // The file dialog is answered through DialogHook with the path in the "elsewhere" folder.
  main.MonthBrowserPanel()->BtnMonthsAdd->click();
  QCOMPARE(Names(main), (QStringList{"0-other.ctf", "2024-02 February.ctf", "2024-10 October.ctf"}));
  // The browser keeps full paths alongside the names, in the same sorted order.
  QCOMPARE(main.MonthBrowserPanel()->Paths().first(), other);
  // Index 2 is October after the sorted insert.
  main.MonthBrowserPanel()->LisMonths->topLevelItem(2)->setSelected(true);
  main.MonthBrowserPanel()->BtnMonthsDelete->click();
  QCOMPARE(Names(main), (QStringList{"0-other.ctf", "2024-02 February.ctf"}));
  // "=" with nothing selected does nothing.
  const int windows = main.MonthWindows().size();
  main.MonthBrowserPanel()->BtnMonthsTotal->click();
  QCOMPARE(main.MonthWindows().size(), windows);

  // Off and on again: the storage folder's files only.
  main.MenMonthBrowser->trigger();
  QVERIFY(main.MonthBrowserPanel()->isHidden());
  QVERIFY(!main.MenMonthBrowser->isChecked());
  main.MenMonthBrowser->trigger();
  // Showing the browser again rebuilds the list from the folder. The added file from elsewhere is
  // gone and the removed October is back.
  QCOMPARE(Names(main), (QStringList{"2024-02 February.ctf", "2024-10 October.ctf"}));
  main.MonthBrowserPanel()->BtnMonthsClear->click();
  QVERIFY(Names(main).isEmpty());
}

// With every item selected, Return on the focused list opens one window per month in list order.
void TestMonthBrowser::browser_enterOpensTheSelectedMonths() {
  const QString february = WriteMonth(m_data, QStringLiteral("2024-02 February.ctf"), 2, {});
  const QString march = WriteMonth(m_data, QStringLiteral("2024-03 March.ctf"), 3, {});
  TFrmTimer& main = Start();
  main.MenMonthBrowserClick();
  QTreeWidget* list = main.MonthBrowserPanel()->LisMonths;
  list->selectAll();
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Return);
  QCOMPARE(main.MonthWindows().size(), 2);
  QCOMPARE(main.MonthWindows()[0]->FilePath(), february);
  QCOMPARE(main.MonthWindows()[1]->FilePath(), march);
}

void TestMonthBrowser::overview_ofAQuarter_totalsTheReadableMonths() {
  // January holds 8:30 and 4:15.
  const QString january = WriteMonth(m_data, QStringLiteral("2024-01 January.ctf"), 1,
                                     {{2, "08:00:00", "16:30:00"}, {3, "09:00:00", "13:15:00"}});
  // February holds 8:00 and is password-protected with "pw".
  const QString february =
      WriteMonth(m_data, QStringLiteral("2024-02 February.ctf"), 2, {{5, "07:30:00", "15:30:00"}}, "pw");
  // March holds 1:00.
  const QString march = WriteMonth(m_data, QStringLiteral("2024-03 March.ctf"), 3, {{1, "08:00:00", "09:00:00"}});
  // A fourth month is cut off in the middle.
  const QString april = m_data + QStringLiteral("2024-04 April.ctf");
  QVERIFY(QFile::copy(march, april));
  // Halving a copy of March gives a fourth file that cannot be read whole.
  QVERIFY(QFile::resize(april, QFileInfo(april).size() / 2));

  TFrmTimer& main = Start();
  main.MenMonthBrowserClick();
  main.MonthBrowserPanel()->LisMonths->selectAll();
  QStringList asked;
  // Each call builds a handler for the next password dialog. It records the password offered,
  // types it into EdtPass, and accepts the dialog, or cancels it when the password is empty.
  auto answer = [&asked](const QString& password) {
    return [&asked, password](QDialog& dialog) {
      asked << password;
      dialog.findChild<QLineEdit*>("EdtPass")->setText(password);
      return password.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted);
    };
  };
  // Two password dialogs are queued. The first gets the right password and the second is
  // cancelled.
  DialogHook::setNextAnswer("FrmPassword", answer(QStringLiteral("pw")));
  DialogHook::setNextAnswer("FrmPassword", answer(QString()));
  // Every message box raised during the overview is answered OK.
  MessageBoxHook::setAutoAnswer(MbOK);
  main.MonthBrowserPanel()->BtnMonthsTotal->click();

  // Both queued dialogs were used, in the order queued.
  QCOMPARE(asked, (QStringList{"pw", ""}));
  const QStringList shown = MessageBoxHook::shownTexts();
  QCOMPARE(shown.size(), 1);
  // The one message names the broken April file.
  QVERIFY2(shown.first().contains(april), qPrintable(shown.first()));

  TFrmUnit* overview = main.ActiveMonthWindow();
  QVERIFY(overview);
  // The overview is the only month window.
  QCOMPARE(main.MonthWindows().size(), 1);
  QCOMPARE(overview->windowTitle(), QStringLiteral("Overview"));
  QCOMPARE(main.PgcWindows->tabText(main.PgcWindows->currentIndex()), QStringLiteral("Unnamed"));
  QVERIFY(!overview->Modified());
  // The table has one header row plus one row per day of January (31), February 2024 (29, a leap
  // year) and March (31). April adds nothing.
  QCOMPARE(overview->Document().Table().RowCount(), 1 + 31 + 29 + 31);
  // 8:30 + 4:15 + 8:00 + 1:00 over four days.
  QCOMPARE(overview->EdtWorkMonth->text(), QStringLiteral("21:45"));
  QCOMPARE(overview->LblDaysCount->text(), QStringLiteral("4"));
  // The target of 32:00 is four worked days at 8:00 each.
  QCOMPARE(overview->EdtWorkMonthShouldBe->text(), QStringLiteral("32:00"));
  // The months that were read went to the top of the recent list.
  QCOMPARE(main.RecentFiles().first(), march);
}

// The browser's visibility and the splitter width are read from the settings at start and written
// back on close. Here the width is 180 going in and 140 coming out.
void TestMonthBrowser::settings_browserShownAndWidthComeBack() {
  ctimer::Settings stored;
  stored.NoAutoFile = true;
  stored.MonthBrowser = true;
  stored.MonthBrowserWidth = 180;
  QVERIFY(stored.Save(ToPath(m_data) + "Timer.ini"));
  TFrmTimer& main = Start();
  QVERIFY(!main.MonthBrowserPanel()->isHidden());
  QVERIFY(main.MenMonthBrowser->isChecked());
  QCOMPARE(main.SptMonths->sizes().first(), 180);
  main.SptMonths->setSizes({140, 600});
  QVERIFY(main.close());
  ctimer::Settings read;
  // The file is read back independently of the closed window.
  read.Load(ToPath(m_data) + "Timer.ini", ToPath(m_data));
  QVERIFY(read.MonthBrowser);
  QCOMPARE(read.MonthBrowserWidth, 140);
}

QTEST_MAIN(TestMonthBrowser)
#include "test_month_browser.moc"
