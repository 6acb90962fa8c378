// The main window's part in the carried balance and the question after a
// sleep: a new automatic month with the setting on, and a sleep while the
// day runs.

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/frm_timer.h"
#include "core/month_table.h"
#include "core/sleep_gap.h"
#include "month_window/frm_unit.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

using namespace ctimer::ui;

// Each test gets a fresh temporary folder, an AppContext with a fixed clock and a main window
// built only on demand through Start.
class TestMainWindowBalance : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void newAutomaticMonth_takesTheBalanceWhenTheSettingIsOn();
  void sleep_whileTheDayRuns_asksInTheRunningWindow();

 private:
  TFrmTimer& Start();
  void StoreSettings(bool carryBalance);

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<AppContext> m_context;
  std::unique_ptr<TFrmTimer> m_main;
  ctimer::FixedClock m_clock;
  QString m_data;
};

void TestMainWindowBalance::init() {
  m_dir = std::make_unique<QTemporaryDir>();
  // Pointing XDG_DATA_HOME into the temporary folder keeps anything written to the user's data
  // location inside it.
  qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("xdg")).toUtf8());
  m_data = m_dir->filePath(QStringLiteral("data/"));
  QDir().mkpath(m_data);
  QDir().mkpath(m_dir->filePath(QStringLiteral("program/")));
  // The fixed date 14 December 2026 makes December 2026 the month the main window opens by itself.
  m_clock.Set({2026, 12, 14, 8, 0, 0});
  m_context = std::make_unique<AppContext>();
  m_context->clock = &m_clock;
  m_context->dataFolder = ToPath(m_data);
  m_context->programFolder = ToPath(m_dir->filePath(QStringLiteral("program/")));
  MessageBoxHook::clear();
  DialogHook::clear();
}

void TestMainWindowBalance::cleanup() {
  // The automatic No is set before the main window is destroyed, so any question asked while it
  // closes gets an answer. The window goes before the context because it was built from
  // *m_context.
  MessageBoxHook::setAutoAnswer(MbNo);
  m_main.reset();
  MessageBoxHook::clear();
  DialogHook::clear();
  m_context.reset();
  m_dir.reset();
}

TFrmTimer& TestMainWindowBalance::Start() {
  // Without command-line arguments, FirstShow is the step after which these tests expect
  // ActiveMonthWindow to hold the automatic month.
  m_main = std::make_unique<TFrmTimer>(*m_context, QStringList{});
  m_main->FirstShow();
  return *m_main;
}

void TestMainWindowBalance::StoreSettings(bool carryBalance) {
  // Settings are saved as Timer.ini in the data folder, with SafePath on that folder, before
  // Start, so the main window finds November there.
  ctimer::Settings stored;
  stored.SafePath = ToPath(m_data);
  stored.CarryBalance = carryBalance;
  QVERIFY(stored.Save(ToPath(m_data) + "Timer.ini"));
}

// November runs on its own clock, so m_clock stays on 14 December for the main window. Begin at
// 08:00 and end at 17:10 give 9:10 worked against the 8:00 target, so the carried balance is
// +1:10.
void TestMainWindowBalance::newAutomaticMonth_takesTheBalanceWhenTheSettingIsOn() {
  {
    // November: 9:10 worked against 8:00.
    ctimer::FixedClock clock({2026, 11, 30, 8, 0, 0});
    ctimer::MonthDocument november(m_context->settings, m_context->texts, clock);
    november.FillNewMonth(2026, 11);
    november.BtnBeginClick();
    clock.Set({2026, 11, 30, 17, 10, 0});
    november.BtnEndClick();
    QVERIFY(november.SaveAs(ToPath(m_data) + "2026-11 November.ctf").Written);
  }
  StoreSettings(true);
  TFrmTimer& main = Start();
  TFrmUnit* unit = main.ActiveMonthWindow();
  QVERIFY(unit);
  QCOMPARE(unit->Caption(), QStringLiteral("2026-12 December.ctf"));
  // The balance is split into hour and minute fields: 1:10 shows as "1" and "10".
  QCOMPARE(unit->findChild<QLineEdit*>("EdtWorkLastMonthHours")->text(), QStringLiteral("1"));
  QCOMPARE(unit->findChild<QLineEdit*>("EdtWorkLastMonthMinutes")->text(), QStringLiteral("10"));
  // The balance is taken without any message box.
  QVERIFY(MessageBoxHook::shownTexts().isEmpty());
  // Closing saves the automatic month with its balance.
  QVERIFY(main.close());
  // A fresh document read from disk shows the balance reached the file, not only the screen.
  ctimer::MonthDocument saved(m_context->settings, m_context->texts, m_clock);
  QCOMPARE(saved.Open(ToPath(m_data) + "2026-12 December.ctf"), ctimer::LoadOk);
  QCOMPARE(saved.Inputs().EdtWorkLastMonthHours, std::string("1"));
}

void TestMainWindowBalance::sleep_whileTheDayRuns_asksInTheRunningWindow() {
  StoreSettings(false);
  TFrmTimer& main = Start();
  TFrmUnit* unit = main.ActiveMonthWindow();
  QVERIFY(unit);
  // Off by default: a new month keeps a zero balance.
  QCOMPARE(unit->findChild<QLineEdit*>("EdtWorkLastMonthHours")->text(), QStringLiteral("0"));
  // The gap runs from 12:03 to 13:10 on the same day as the clock.
  const ctimer::SleepGap gap{{2026, 12, 14, 12, 3, 0}, {2026, 12, 14, 13, 10, 0}};
  main.AfterSleep(gap);
  QVERIFY(MessageBoxHook::shownTexts().isEmpty());  // not begun: nothing to ask

  main.BtnBeginClick();
  // The clock is placed just after the gap's end, as if the machine had just woken.
  m_clock.Set({2026, 12, 14, 13, 10, 5});
  MessageBoxHook::setNextAnswer(MbOK);  // End the day at 12:03
  main.AfterSleep(gap);
  QCOMPARE(MessageBoxHook::shownTexts().size(), 1);
  // A date can span several rows. The end stamp sits in the last one returned by FindDateRows.
  const auto [first, last] = unit->Document().TimerFile().FindDateRows("2026-12-14", 1);
  QCOMPARE(unit->Document().Table().Cell(ctimer::ColEnd, last), std::string("12:03:00"));
  // Once the day has ended, the main window's end button is disabled.
  QVERIFY(!main.BtnEnd->isEnabled());
  // The end reached the disk at once, as any clock stamp does.
  ctimer::MonthDocument saved(m_context->settings, m_context->texts, m_clock);
  QCOMPARE(saved.Open(ToPath(m_data) + "2026-12 December.ctf"), ctimer::LoadOk);
  QCOMPARE(saved.State(), ctimer::ClockState::Ended);
}

QTEST_MAIN(TestMainWindowBalance)
#include "test_main_window_balance.moc"
