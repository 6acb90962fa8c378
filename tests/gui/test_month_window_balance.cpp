// The month window's Balance from last month and its question after a sleep,
// driven through the menus and the dialog hooks.

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "core/month_table.h"
#include "core/sleep_gap.h"
#include "dialogs/frm_password.h"
#include "month_window/frm_unit.h"
#include "month_window_fixture.h"
#include "month_window/month_window_host.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

using namespace ctimer::ui;

namespace {

// Looks up a line edit by its object name and returns its text. A missing field stops the whole
// test run through qFatal, so a renamed field fails loudly instead of being compared as an empty
// string.
QString FieldText(QWidget& w, const char* name) {
  auto* field = w.findChild<QLineEdit*>(name);
  if (!field) qFatal("no %s", name);
  return field->text();
}

// Looks up an action by its object name the same way, so a renamed menu item aborts the run rather
// than yielding a null pointer to trigger.
QAction* Item(QWidget& w, const char* name) {
  auto* item = w.findChild<QAction*>(name);
  if (!item) qFatal("no %s", name);
  return item;
}

}  // namespace

// The fixture's clock stands at 2026-12-14 08:03:27, so the month before, which the carry reads,
// is November 2026.
class TestMonthWindowBalance : public QObject, public MonthWindowFixture<> {
  Q_OBJECT

 public:
  TestMonthWindowBalance() : MonthWindowFixture(ctimer::DateTime{2026, 12, 14, 8, 3, 27}) {}

 private slots:
  void init();
  void cleanup();
  void carryBalance_fillsTheFieldsFromTheProtectedMonthBefore();
  void carryBalance_missingMonthBefore_saysSoAndChangesNothing();
  void afterSleep_asksOnceAndWritesTheBreak();

 private:
  // November 2026 in the storage folder: one day of 7:30 against 8:00.
  void WriteNovember(const std::string& password);
};

void TestMonthWindowBalance::init() { SetUp(); }

void TestMonthWindowBalance::cleanup() {
  TearDown();
}

// Writes a separate November document with its own fixed clock. Begin at 08:00 and End at 15:30 on
// the 2nd give 7:30 of work. It is protected only when a password is given and saved under the
// file name the window looks for in the storage folder.
void TestMonthWindowBalance::WriteNovember(const std::string& password) {
  ctimer::FixedClock clock({2026, 11, 2, 8, 0, 0});
  ctimer::MonthDocument doc(m_context->settings, m_context->texts, clock);
  doc.FillNewMonth(2026, 11);
  doc.BtnBeginClick();
  clock.Set({2026, 11, 2, 15, 30, 0});
  doc.BtnEndClick();
  if (!password.empty()) doc.Protect(password);
  QVERIFY(doc.SaveAs(m_context->StorageFolder() + "2026-11 November.ctf").Written);
}

// Rejecting the FrmPassword dialog must leave the hours at "0" and the window unmodified.
// Accepting it with the right password fills all four carry fields and the month total and marks
// the window modified, without any message box.
void TestMonthWindowBalance::carryBalance_fillsTheFieldsFromTheProtectedMonthBefore() {
  WriteNovember("secret");
  auto unit = MakeWindow();
  QVERIFY(!unit->Modified());
  QVERIFY(unit->MenEdit->actions().contains(Item(*unit, "MenCarryBalance")));
  QVERIFY(unit->PopBalance->actions().contains(Item(*unit, "MenPCarryBalance")));

  // A cancelled password changes nothing; the right one fills the fields.
  DialogHook::setNextAnswer(QStringLiteral("FrmPassword"), [](QDialog&) { return int(QDialog::Rejected); });
  Item(*unit, "MenCarryBalance")->trigger();
  QCOMPARE(FieldText(*unit, "EdtWorkLastMonthHours"), QStringLiteral("0"));
  QVERIFY(!unit->Modified());

  // Typing into the dialog's own password field before accepting makes the window read the
  // password as if the user had entered it.
  DialogHook::setNextAnswer(QStringLiteral("FrmPassword"), [](QDialog& dialog) {
    static_cast<TFrmPassword&>(dialog).EdtPass->setText(QStringLiteral("secret"));
    return int(QDialog::Accepted);
  });
  // The popup item on the balance box runs the same command as the Edit menu item.
  Item(*unit, "MenPCarryBalance")->trigger();
  // A 30-minute deficit keeps its sign in the hours field as "-0", with the minutes unsigned.
  QCOMPARE(FieldText(*unit, "EdtWorkLastMonthHours"), QStringLiteral("-0"));
  QCOMPARE(FieldText(*unit, "EdtWorkLastMonthMinutes"), QStringLiteral("30"));
  QCOMPARE(FieldText(*unit, "EdtBreakLastMonthHours"), QStringLiteral("-1"));
  QCOMPARE(FieldText(*unit, "EdtBreakLastMonthMinutes"), QStringLiteral("0"));
  // The month total shows only the carried -00:30, because no December day has been begun yet.
  QCOMPARE(FieldText(*unit, "EdtWorkMonth"), QStringLiteral("-00:30"));
  QVERIFY(unit->Modified());
  QVERIFY(MessageBoxHook::shownTexts().isEmpty());
}

// No November file is written here, so the carry finds nothing and the message box hook answers
// the one message with OK.
void TestMonthWindowBalance::carryBalance_missingMonthBefore_saysSoAndChangesNothing() {
  auto unit = MakeWindow();
  MessageBoxHook::setNextAnswer(MbOK);
  Item(*unit, "MenCarryBalance")->trigger();
  QCOMPARE(MessageBoxHook::shownTexts().size(), 1);
  QVERIFY2(
      MessageBoxHook::shownTexts().first().contains(QStringLiteral("2026-11 November.ctf does not exist")),
      qPrintable(MessageBoxHook::shownTexts().first()));
  QCOMPARE(FieldText(*unit, "EdtWorkLastMonthHours"), QStringLiteral("0"));
  QVERIFY(!unit->Modified());
}

// The gap runs from 12:03 to 13:10, which is 67 minutes and shows as "01:07". The window asks
// nothing while the clock is not running, and nothing when the setting is off. Once both hold, a
// Yes answer writes the gap as a break and leaves the work timer running.
void TestMonthWindowBalance::afterSleep_asksOnceAndWritesTheBreak() {
  auto unit = MakeWindow();
  const ctimer::SleepGap gap{{2026, 12, 14, 12, 3, 0}, {2026, 12, 14, 13, 10, 0}};
  // Nothing runs yet: nothing is asked.
  QVERIFY(!unit->AskAfterSleep(gap));
  unit->BtnBeginClick();
  m_context->settings.AskAfterSleep = false;
  QVERIFY(!unit->AskAfterSleep(gap));
  QVERIFY(MessageBoxHook::shownTexts().isEmpty());

  m_context->settings.AskAfterSleep = true;
  // The clock is moved just past the gap's end, as it would be when the window wakes.
  m_clock.Set({2026, 12, 14, 13, 10, 5});
  MessageBoxHook::setNextAnswer(MbYes);  // Count as break
  QVERIFY(unit->AskAfterSleep(gap));
  QCOMPARE(MessageBoxHook::shownTexts(),
           QStringList{QStringLiteral("The computer slept from 12:03 to 13:10.")});
  // A day may span several rows. The break is checked in the last row of today's rows.
  const auto [first, last] = unit->Document().TimerFile().FindDateRows("2026-12-14", 1);
  QCOMPARE(unit->Document().Table().Cell(ctimer::ColBreak, last), std::string("12:03:00-13:10:00"));
  QVERIFY(unit->TimWork->isActive());
  QCOMPARE(FieldText(*unit, "EdtBreakToday"), QStringLiteral("01:07"));
}

QTEST_MAIN(TestMonthWindowBalance)
#include "test_month_window_balance.moc"
