// The order of the start: the main window shows its frame with the texts
// and the stored place first and gets its month windows in the next turn
// of the event loop; a window closed in between opens none. The calendar
// view and the break panel are made when they are first shown.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/frm_timer.h"
#include "core/settings.h"
#include "month_window/calendar_view.h"
#include "month_window/frm_unit.h"
#include "ui/app_context.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

using namespace ctimer::ui;

class TestStartOrder : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void show_placesTheFrameFirst_thenOpensTheMonth();
  void closedBeforeTheMonthCame_opensNone();
  void calendar_isMadeWhenFirstShown();
  void breakPanel_isMadeWithItsTextsOnTheFirstBreak();

 private:
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<AppContext> m_context;
  ctimer::FixedClock m_clock;
  QString m_data;
};

void TestStartOrder::init() {
  m_dir = std::make_unique<QTemporaryDir>();
  qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("xdg")).toUtf8());
  m_data = m_dir->filePath(QStringLiteral("data/"));
  const QString program = m_dir->filePath(QStringLiteral("program/"));
  QDir().mkpath(m_data);
  QDir().mkpath(program);
  m_clock.Set({2026, 12, 14, 9, 0, 0});
  m_context = std::make_unique<AppContext>();
  m_context->clock = &m_clock;
  m_context->dataFolder = ToPath(m_data);
  m_context->programFolder = ToPath(program);
  MessageBoxHook::clear();
}

void TestStartOrder::cleanup() {
  MessageBoxHook::clear();
  m_context.reset();
  m_dir.reset();
}

void TestStartOrder::show_placesTheFrameFirst_thenOpensTheMonth() {
  ctimer::Settings stored;
  stored.WinPos = "40-50-700-450";
  QVERIFY(stored.Save(ToPath(m_data) + "Timer.ini"));

  TFrmTimer main(*m_context, {});
  main.show();
  // Settings and place are there as the window maps; the month is not yet.
  QCOMPARE(main.size(), QSize(700, 450));
  QVERIFY(main.MonthWindows().isEmpty());
  QVERIFY(!QFileInfo::exists(m_data + QStringLiteral("Mutex.ini")));

  QTRY_COMPARE(main.MonthWindows().size(), 1);
  QCOMPARE(main.ActiveMonthWindow()->Caption(), QStringLiteral("2026-12 December.ctf"));
  QVERIFY(QFileInfo::exists(m_data + QStringLiteral("Mutex.ini")));
  QVERIFY(QFileInfo::exists(m_data + QStringLiteral("Installation.ini")));
  QVERIFY(!main.windowIcon().isNull());
  // A later show does not start again.
  main.hide();
  main.show();
  QCoreApplication::processEvents();
  QCOMPARE(main.MonthWindows().size(), 1);
}

void TestStartOrder::closedBeforeTheMonthCame_opensNone() {
  TFrmTimer main(*m_context, {});
  QSignalSpy closed(&main, &TFrmTimer::closed);
  main.show();
  main.close();
  QCOMPARE(closed.size(), 1);
  QTest::qWait(50);
  QVERIFY(main.MonthWindows().isEmpty());
  // No instance record claims a program that has ended.
  QVERIFY(!QFileInfo::exists(m_data + QStringLiteral("Mutex.ini")));
}

void TestStartOrder::calendar_isMadeWhenFirstShown() {
  TFrmTimer main(*m_context, {});
  main.FirstShow();
  TFrmUnit* unit = main.ActiveMonthWindow();
  QVERIFY(unit);
  QVERIFY(!unit->findChild<CalendarView*>("DrgTime"));
  QVERIFY(!unit->CalendarShown());
  // Back to the table before any calendar exists changes nothing.
  unit->SetView(false);
  QVERIFY(!unit->findChild<CalendarView*>("DrgTime"));

  unit->SetView(true);
  auto* calendar = unit->findChild<CalendarView*>("DrgTime");
  QVERIFY2(calendar, "no DrgTime");
  QVERIFY(unit->CalendarShown());
  QCOMPARE(calendar->accessibleName(), unit->Caption());
  QVERIFY(calendar->Layout().DateAt({1, 1}).empty());  // the Monday before the 1st
  unit->SetView(false);
  unit->SetView(true);
  QCOMPARE(unit->findChildren<CalendarView*>().size(), 1);
}

void TestStartOrder::breakPanel_isMadeWithItsTextsOnTheFirstBreak() {
  TFrmTimer main(*m_context, {});
  main.FirstShow();
  QVERIFY(!main.findChild<QWidget*>("PnlBreak"));
  // Continue without a panel is fine.
  main.BtnBegin->click();
  main.BtnBreak->click();
  main.BtnContinue->click();
  QVERIFY(!main.findChild<QWidget*>("PnlBreak"));

  m_context->settings.PauseDialog = true;
  main.BtnBreak->click();
  auto* panel = main.findChild<QWidget*>("PnlBreak");
  QVERIFY2(panel, "no PnlBreak");
  QVERIFY(panel->isVisibleTo(&main));
  QCOMPARE(main.BtnBreakDialogContinue->text(), QStringLiteral("Continue"));
  QCOMPARE(main.BtnBreakDialogContinue->accessibleName(), QStringLiteral("Continue"));
  QCOMPARE(main.LblBreakDialogMessage->text(), m_context->Text("FrmMain.LblBreakDialogMessage"));
  QVERIFY(!main.BtnBreakDialogCancel->text().isEmpty());
  main.BtnBreakDialogContinue->click();
  QVERIFY(!panel->isVisibleTo(&main));
  QVERIFY(main.BtnEnd->isEnabled());
}

QTEST_MAIN(TestStartOrder)
#include "test_start_order.moc"
