// The settings dialog and supervisor protection driven through the real
// main window: OK and the close button, start at log-in, junk in the
// settings file, and every state of the lock with the files it guards.

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "app/frm_timer.h"
#include "core/blowfish.h"
#include "core/file_io.h"
#include "core/month_document.h"
#include "core/recovery_copy.h"
#include "core/text_store.h"
#include "dialogs/frm_settings.h"
#include "month_window/frm_unit.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

using namespace ctimer::ui;

namespace {

// Looks a child up by object name and type; when nothing matches it logs the name before returning
// nullptr, so the test log says which widget or action was not found.
template <typename T>
T* Child(QObject* parent, const char* name) {
  T* child = parent->findChild<T*>(QLatin1String(name));
  if (!child) qWarning("no %s", name);
  return child;
}

// A toolbar button's visibility belongs to its QAction and not to the widget, so this looks for
// the action whose widget is this button and reports that action's visibility; a button that is
// not on TlbButtons counts as not shown.
bool Shown(TFrmTimer& main, QToolButton* button) {
  for (QAction* action : main.TlbButtons->actions())
    if (main.TlbButtons->widgetForAction(action) == button) return action->isVisible();
  return false;
}

// Fills the password field of the dialog the hook intercepted and returns the result code the hook
// lambda hands back, so accept=false acts like Cancel whatever text was entered.
int AnswerPassword(QDialog& dialog, const QString& password, bool accept) {
  dialog.findChild<QLineEdit*>("EdtPass")->setText(password);
  return accept ? QDialog::Accepted : QDialog::Rejected;
}

}  // namespace

// Each test builds a fresh main window over a temporary data folder and a fixed clock;
// MessageBoxHook and DialogHook answer every box and dialog, so nothing waits for a user.
class TestSettingsSupervisor : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test: a new temporary tree, a clock fixed at 14 December 2026 08:00 so the
  // automatic month is always December 2026, and hooks emptied so no answer queued by an earlier
  // test is used.
  void init();
  void cleanup();
  void ok_keepsEveryValueAcrossARestart();
  void closeButton_keepsValuesButConfirmsNothing();
  void junkSettingsFile_showsDefaults_andIllegalInputIsRefused();
  void storageFolderThatCannotHoldFiles_isRefused();
  void startAtLogInThatCannotBeWritten_isReported();
  void supervisorPassword_okLocks_cancelLeavesItOff();
  void restartWithProtection_clockSavesSealed_andPasswordLifts();
  void fileWithoutTheMark_raisesTheWarning_andIsRefusedOnCancel();
  void engaging_keepsUnsavedChangesOfClosedWindows();
  void lockButtonWithNothingConfigured_switchesProtectionOff();

 private:
  TFrmTimer& Start();
  void Restart();
  // Opens the settings dialog; fill runs in it and presses a button.
  void RunSettings(const std::function<int(TFrmSettings&)>& fill);
  void ConfigureProtection(const std::string& password);
  ctimer::Settings Stored() const;

  // Destroyed last in cleanup, so the window and context never outlive the folder their files live
  // in.
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<AppContext> m_context;
  std::unique_ptr<TFrmTimer> m_main;
  // m_context->clock points here, so the clock must outlive every context; tests move it with Set
  // to stamp clock events at chosen times.
  ctimer::FixedClock m_clock;
  // Ends in '/', so names such as "Timer.ini" are appended directly.
  QString m_data;
  QString m_autostart;
};

// XDG_DATA_HOME goes into this process's own environment, so every window created in the test
// looks up its data under the temporary folder.
void TestSettingsSupervisor::init() {
  m_dir = std::make_unique<QTemporaryDir>();
  qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("xdg")).toUtf8());
  m_data = m_dir->filePath(QStringLiteral("data/"));
  m_autostart = m_dir->filePath(QStringLiteral("config/autostart/"));
  QDir().mkpath(m_data);
  QDir().mkpath(m_dir->filePath(QStringLiteral("program")));
  m_clock.Set({2026, 12, 14, 8, 0, 0});
  m_context = std::make_unique<AppContext>();
  m_context->clock = &m_clock;
  m_context->dataFolder = ToPath(m_data);
  m_context->programFolder = ToPath(m_dir->filePath(QStringLiteral("program/")));
  MessageBoxHook::clear();
  DialogHook::clear();
}

// Every close-time question is answered No before the window goes, so a test that left changes
// unsaved writes nothing; the window is destroyed before the context it was built on.
void TestSettingsSupervisor::cleanup() {
  MessageBoxHook::setAutoAnswer(MbNo);
  m_main.reset();
  MessageBoxHook::clear();
  DialogHook::clear();
  m_context.reset();
  m_dir.reset();
}

TFrmTimer& TestSettingsSupervisor::Start() {
  m_main = std::make_unique<TFrmTimer>(*m_context, QStringList{});
  m_main->SettingsDialog().SetAutostartFolder(m_autostart);
  m_main->SettingsDialog().SetProgramPath(QStringLiteral("/opt/Corvane Timer/corvane-timer"));
  m_main->FirstShow();
  return *m_main;
}

// A new AppContext makes the next window read Timer.ini from disk again instead of keeping the
// previous window's settings in memory; close-time questions are answered No, as in cleanup.
void TestSettingsSupervisor::Restart() {
  MessageBoxHook::setAutoAnswer(MbNo);
  m_main->close();
  m_main.reset();
  MessageBoxHook::clear();
  m_context = std::make_unique<AppContext>();
  m_context->clock = &m_clock;
  m_context->dataFolder = ToPath(m_data);
  m_context->programFolder = ToPath(m_dir->filePath(QStringLiteral("program/")));
  Start();
}

void TestSettingsSupervisor::RunSettings(const std::function<int(TFrmSettings&)>& fill) {
  DialogHook::setNextAnswer(QStringLiteral("FrmSettings"),
                            [fill](QDialog& dialog) { return fill(static_cast<TFrmSettings&>(dialog)); });
  m_main->MenSettingsClick();
}

// Loads what was actually written to Timer.ini, as opposed to m_context->settings, which may hold
// values that were never saved.
ctimer::Settings TestSettingsSupervisor::Stored() const {
  ctimer::Settings stored;
  stored.Load(ToPath(m_data) + "Timer.ini", ToPath(m_data));
  return stored;
}

// Saves default settings with the switch on and the digest of password under the fixed key; called
// before Start so the window begins engaged.
void TestSettingsSupervisor::ConfigureProtection(const std::string& password) {
  ctimer::Settings stored;
  stored.UseSupervisorPwd = true;
  stored.SupervisorPwd = ctimer::SupervisorDigest(password, stored.Keys.fixedKey);
  QVERIFY(stored.Save(ToPath(m_data) + "Timer.ini"));
}

void TestSettingsSupervisor::ok_keepsEveryValueAcrossARestart() {
  TFrmTimer& main = Start();
  const QString storage = m_dir->filePath(QStringLiteral("store"));
  QDir().mkpath(storage);
  // A month in the old folder stays where it is.
  main.ActiveMonthWindow()->MenSaveClick();
  const std::string oldMonth = m_context->AutomaticMonthFile();
  QVERIFY(ctimer::FileExists(oldMonth));
  // The default of OneInstance is not assumed; the test only checks that one click inverts it.
  const bool oneInstance = m_context->settings.OneInstance;

  RunSettings([&](TFrmSettings& d) {
    // The folder dialog opened by the browse button is answered with storage, so the answer is
    // queued before the click.
    DialogHook::setNextFileNames({storage});
    d.BtnAutoSafePath->click();
    d.EdtRefreshInterval->setText("30");
    d.EdtWorkHours->setText("7");
    d.EdtWorkMinutes->setText("48");
    d.EdtBreakHours->setText("0");
    d.EdtBreakMinutes->setText("45");
    d.EdtDefaultSalary->setText("21,50");
    d.EdtSalaryCurrency->setText("CHF");
    for (QCheckBox* box : {d.ChbWorkHint, d.ChbBreakHint, d.ChkSalary, d.ChbAutoTXT, d.ChbAutoHTML, d.ChbOneInstance,
                           d.ChbTabfolders, d.ChkHighlight, d.ChbNoSeconds, d.ChbAutoWorkStart, d.ChbAutoWorkEnd,
                           d.ChbPauseDialog, d.ChkAutoStart, d.ChbCarryBalance, d.ChbAskAfterSleep})
      box->click();
    d.BtnOk->click();
    return d.result();
  });
  // The refresh interval is entered in seconds and the timer runs in milliseconds: 30 becomes
  // 30000.
  QCOMPARE(main.TimTime->interval(), 30000);
  QVERIFY(!main.PgcWindows->isVisibleTo(&main));
  QCOMPARE(ctimer::ReadTextFile(oldMonth).empty(), false);

  const QString entry = m_autostart + QStringLiteral("CorvaneTimer.desktop");
  const std::string text = ctimer::ReadTextFile(ToPath(entry));
  // Start at log-in writes a desktop entry whose Exec line quotes the program path and adds -auto.
  QVERIFY2(text.find("Exec=\"/opt/Corvane Timer/corvane-timer\" -auto\n") != std::string::npos, text.c_str());

  Restart();
  const ctimer::Settings s = m_context->settings;
  // The chosen folder is stored with a trailing slash, so "store" becomes "store/".
  QCOMPARE(QString::fromStdString(s.SafePath), storage + QLatin1Char('/'));
  QCOMPARE(s.RefreshIntervall, std::string("30"));
  QCOMPARE(s.WorkHours + ":" + s.WorkMinutes + " " + s.BreakHours + ":" + s.BreakMinutes, std::string("7:48 0:45"));
  QCOMPARE(s.DefaultSalary + s.Currency, std::string("21,50CHF"));
  QVERIFY(!s.WorkHint && s.BreakHint && !s.UseSalary && s.AutoTXT && !s.AutoHTML);
  QCOMPARE(s.OneInstance, !oneInstance);
  QVERIFY(!s.Tabfolders && !s.Highlight && !s.NoSeconds && s.AutoWorkStart && s.AutoWorkEnd && s.PauseDialog);
  QVERIFY(s.CarryBalance && !s.AskAfterSleep);
  // The automatic month is looked up in the new folder from now on.
  QCOMPARE(QString::fromStdString(m_context->AutomaticMonthFile()).startsWith(storage), true);
  // The month saved in the old folder is neither moved nor deleted.
  QVERIFY(ctimer::FileExists(oldMonth));

  // The dialog shows the kept values; unticking removes the entry.
  RunSettings([&](TFrmSettings& d) {
    if (d.EdtWorkMinutes->text() != "48" || !d.ChkAutoStart->isChecked() || d.ChbTabfolders->isChecked())
      return int(QDialog::Rejected);
    d.ChkAutoStart->click();
    d.BtnOk->click();
    return d.result();
  });
  QVERIFY(!QFileInfo::exists(entry));
}

void TestSettingsSupervisor::closeButton_keepsValuesButConfirmsNothing() {
  TFrmTimer& main = Start();
  const bool oneInstance = m_context->settings.OneInstance;
  bool dependentsFollow = false;
  // Ticking ChbNoAutoFile must disable the three automatic options while keeping their ticks;
  // unticking it enables them again with the ticks unchanged.
  RunSettings([&dependentsFollow](TFrmSettings& d) {
    d.ChbAutoWorkEnd->click();
    d.ChbNoAutoFile->click();
    dependentsFollow = !d.ChbAutoWorkStart->isEnabled() && !d.ChbAutoWorkEnd->isEnabled() &&
                       !d.ChbPauseDialog->isEnabled() && d.ChbAutoWorkEnd->isChecked();
    d.ChbNoAutoFile->click();
    dependentsFollow = dependentsFollow && d.ChbPauseDialog->isEnabled() && d.ChbAutoWorkEnd->isChecked();
    // These values are entered before the dialog is closed with the close button rather than OK.
    d.EdtRefreshInterval->setText("20");
    d.ChkAutoStart->click();
    d.ChkSupervisorPassword->click();
    d.EdtSupervisorPassword->setText("boss");
    d.ChbOneInstance->click();
    // Closing the window is a reject, not a press of BtnOk.
    d.reject();
    return d.result();
  });
  QVERIFY(dependentsFollow);
  // The refresh interval takes effect and is stored even after reject: 20 seconds gives 20000 ms.
  QCOMPARE(main.TimTime->interval(), 20000);
  const ctimer::Settings stored = Stored();
  QCOMPARE(stored.RefreshIntervall, std::string("20"));
  QCOMPARE(stored.OneInstance, !oneInstance);
  // Neither the password, its digest, the protection switch nor the entry.
  QVERIFY(!stored.UseSupervisorPwd);
  QVERIFY(stored.SupervisorPwd.empty());
  QVERIFY(ctimer::ReadTextFile(ToPath(m_data) + "Timer.ini").find("boss") == std::string::npos);
  QVERIFY(main.SettingsDialog().EdtSupervisorPassword->text().isEmpty());
  QVERIFY(!QFileInfo::exists(m_autostart + QStringLiteral("CorvaneTimer.desktop")));
  QVERIFY(!m_context->supervisorLocked);
}

void TestSettingsSupervisor::junkSettingsFile_showsDefaults_andIllegalInputIsRefused() {
  // The file holds a relative folder, bytes that are not digits, 75 minutes, a negative interval,
  // a salary that is not a number, an empty currency and protection switched on without a digest.
  const std::string junk =
      "<?xml version='1.0' encoding='utf-8' ?>\r\n<InitFile>\r\n  <SafePath>nowhere</SafePath>\r\n"
      "  <WorkHours>\x01\xff</WorkHours>\r\n  <WorkMinutes>75</WorkMinutes>\r\n  <RefreshIntervall>-3</RefreshIntervall>\r\n"
      "  <DefaultSalary>lots</DefaultSalary>\r\n  <Currency></Currency>\r\n  <UseSupervisorPwd>1</UseSupervisorPwd>\r\n"
      "</InitFile>\r\n";
  QVERIFY(ctimer::WriteTextFile(ToPath(m_data) + "Timer.ini", junk));
  TFrmTimer& main = Start();
  // Switched on without a digest: not configured, nothing engaged.
  QVERIFY(!m_context->supervisorLocked);
  // The relative folder never decides where month files go.
  QCOMPARE(m_context->AutomaticMonthFile().rfind(ToPath(m_data), 0), 0u);
  QStringList shown;
  bool stayedOpen = false;
  MessageBoxHook::setNextAnswer(MbOK);
  RunSettings([&](TFrmSettings& d) {
    shown << d.EdtAutoSafePath->text() << d.EdtWorkHours->text() << d.EdtWorkMinutes->text()
          << d.EdtRefreshInterval->text() << d.EdtDefaultSalary->text() << d.EdtSalaryCurrency->text();
    // "6o" has a letter o in place of a zero, so OK must be refused; the message is answered OK,
    // the dialog stays open, and the test then closes it with reject.
    d.EdtBreakMinutes->setText("6o");
    d.BtnOk->click();
    stayedOpen = d.result() != QDialog::Accepted;
    d.reject();
    return d.result();
  });
  // Each invalid value is shown with its default; an empty currency gives U+20AC, the euro sign.
  QCOMPARE(shown, (QStringList{m_data, "8", "0", "10", "15,00", QString(QChar(0x20AC))}));
  QVERIFY(stayedOpen);
  QVERIFY(MessageBoxHook::shownTexts().contains(m_context->Text("FrmSet.m_aMIllegal")));
  Q_UNUSED(main);
}

void TestSettingsSupervisor::storageFolderThatCannotHoldFiles_isRefused() {
  Start();
  // Neither "gone" nor "away" exists, so the chosen folder is refused before it reaches the field.
  const QString missing = m_dir->filePath(QStringLiteral("gone/away"));
  MessageBoxHook::setNextAnswer(MbOK);
  QString after;
  RunSettings([&](TFrmSettings& d) {
    DialogHook::setNextFileNames({missing});
    d.BtnAutoSafePath->click();
    after = d.EdtAutoSafePath->text();
    d.BtnOk->click();
    return d.result();
  });
  QCOMPARE(after, m_data);
  // Exactly one box is shown, and it names the folder that was refused.
  QCOMPARE(MessageBoxHook::shownTexts().size(), 1);
  QVERIFY(MessageBoxHook::shownTexts().first().contains(missing));
  // The storage folder in use stays the data folder.
  QCOMPARE(m_context->StorageFolder(), ToPath(m_data));
}

void TestSettingsSupervisor::startAtLogInThatCannotBeWritten_isReported() {
  // The configuration "folder" is a file: nothing can be created below it.
  const QString blocker = m_dir->filePath(QStringLiteral("config-file"));
  QVERIFY(ctimer::WriteTextFile(ToPath(blocker), "x"));
  // An autostart path below a plain file, so the directory for the desktop entry cannot be
  // created.
  m_autostart = blocker + QStringLiteral("/autostart/");
  TFrmTimer& main = Start();
  MessageBoxHook::setAutoAnswer(MbOK);
  RunSettings([](TFrmSettings& d) {
    d.ChkAutoStart->click();
    d.BtnOk->click();
    return d.result();
  });
  QCOMPARE(MessageBoxHook::shownTexts().size(), 1);
  QVERIFY2(MessageBoxHook::shownTexts().first().contains(blocker), qPrintable(MessageBoxHook::shownTexts().first()));
  // The box shows what is there the next time.
  bool ticked = true;
  // On the next opening the box reflects whether an entry exists, so it is shown unticked after
  // the failed write.
  RunSettings([&](TFrmSettings& d) {
    ticked = d.ChkAutoStart->isChecked();
    d.reject();
    return d.result();
  });
  QVERIFY(!ticked);
  Q_UNUSED(main);
}

void TestSettingsSupervisor::supervisorPassword_okLocks_cancelLeavesItOff() {
  TFrmTimer& main = Start();
  // Cancel to the warning: off, box cleared, the digest kept.
  MessageBoxHook::setNextAnswer(MbCancel);
  RunSettings([](TFrmSettings& d) {
    d.ChkSupervisorPassword->click();
    d.EdtSupervisorPassword->setText("boss");
    d.BtnOk->click();
    return d.result();
  });
  const std::string digest = ctimer::SupervisorDigest("boss", m_context->settings.Keys.fixedKey);
  QVERIFY(!m_context->supervisorLocked);
  QVERIFY(!Stored().UseSupervisorPwd);
  QCOMPARE(Stored().SupervisorPwd, digest);
  QVERIFY(!Shown(main, main.BtnSupervisorLock) && !Shown(main, main.BtnSupervisorUnlock));

  // OK to the warning with the field untouched: the stored digest engages.
  MessageBoxHook::setNextAnswer(MbOK);
  QString fieldAfterOk;
  RunSettings([&](TFrmSettings& d) {
    d.ChkSupervisorPassword->click();
    d.BtnOk->click();
    fieldAfterOk = d.EdtSupervisorPassword->text();
    return d.result();
  });
  QCOMPARE(ToCp1252(fieldAfterOk), digest);
  QVERIFY(m_context->supervisorLocked);
  // Timer.ini holds only the digest and the switch, never the password in clear text.
  const std::string ini = ctimer::ReadTextFile(ToPath(m_data) + "Timer.ini");
  QVERIFY(ini.find("boss") == std::string::npos);
  QVERIFY(ini.find("<SupervisorPwd>" + digest + "</SupervisorPwd>") != std::string::npos);
  QVERIFY(ini.find("<UseSupervisorPwd>1</UseSupervisorPwd>") != std::string::npos);

  TFrmUnit* unit = main.ActiveMonthWindow();
  QVERIFY(Shown(main, main.BtnSupervisorUnlock) && !Shown(main, main.BtnSupervisorLock));
  // Locked, the file, protection and delete buttons are hidden, while Save and Begin remain for
  // recording time.
  for (QToolButton* hidden : {main.BtnNew, main.BtnOpen, main.BtnCopy, main.BtnProtect, main.BtnDeleteDay})
    QVERIFY2(!Shown(main, hidden), qPrintable(hidden->objectName()));
  QVERIFY(Shown(main, main.BtnSave) && Shown(main, main.BtnBegin));
  QVERIFY(!main.MenSettings->isVisible() && !main.MenSalary->isVisible() && !main.MenMonthBrowser->isVisible());
  QVERIFY(!Child<QAction>(&main, "ActMainNew")->isEnabled() && !Child<QAction>(&main, "ActMainOpen")->isEnabled());
  QVERIFY(!unit->MenFile->menuAction()->isVisible() && !unit->MenEdit->menuAction()->isVisible());
  QVERIFY(!unit->ActDeleteDay->isEnabled() && !unit->EdtWorkDayHours->isEnabled());
  QVERIFY(unit->Document().SupervisorLocked());
  // A routed or queued command cannot get round the hidden buttons.
  const int rows = unit->Document().Table().RowCount();
  MessageBoxHook::setAutoAnswer(MbYes);
  main.BtnDeleteDayClick();
  QCOMPARE(unit->Document().Table().RowCount(), rows);
  // Settings cannot be reached while the lock is on.
  RunSettings([](TFrmSettings& d) { return d.result(); });
  QVERIFY(DialogHook::hasPendingAnswers());
}

void TestSettingsSupervisor::restartWithProtection_clockSavesSealed_andPasswordLifts() {
  ConfigureProtection("boss");
  TFrmTimer& main = Start();
  QVERIFY(m_context->supervisorLocked);
  QVERIFY(Shown(main, main.BtnSupervisorUnlock));
  // The clock and Save still work, and the file is enciphered and sealed.
  main.BtnBeginClick();
  m_clock.Set({2026, 12, 14, 12, 0, 0});
  main.BtnBreakClick();
  main.BtnSaveClick();
  const std::string path = m_context->AutomaticMonthFile();
  QVERIFY(ctimer::ReadTextFile(path).find("<?xml") == std::string::npos);
  {
    // A separate document opens the saved file on its own, showing it uses the fixed key and
    // carries the configured supervisor's digest.
    ctimer::TextStore texts;
    ctimer::MonthDocument doc(m_context->settings, texts, m_clock);
    QCOMPARE(doc.Open(path), ctimer::LoadOk);
    QVERIFY(doc.OpenedWithFixedKey());
    QVERIFY(doc.LoadedSupervisorMatches(m_context->settings.SupervisorPwd));
  }
  // Wrong password, then Cancel: still locked, no message.
  DialogHook::setNextAnswer("FrmPassword", [](QDialog& d) { return AnswerPassword(d, "guess", true); });
  DialogHook::setNextAnswer("FrmPassword", [](QDialog& d) { return AnswerPassword(d, "", false); });
  main.BtnSupervisorUnlockClick();
  QVERIFY(m_context->supervisorLocked);
  QVERIFY(MessageBoxHook::shownTexts().isEmpty());
  // The right one lifts it until the next lock; the setting stays on.
  DialogHook::setNextAnswer("FrmPassword", [](QDialog& d) { return AnswerPassword(d, "boss", true); });
  main.BtnSupervisorUnlockClick();
  QVERIFY(!m_context->supervisorLocked);
  QVERIFY(Shown(main, main.BtnSupervisorLock) && !Shown(main, main.BtnSupervisorUnlock));
  QVERIFY(main.ActiveMonthWindow()->EdtWorkDayHours->isEnabled());
  QVERIFY(m_context->settings.UseSupervisorPwd);
  // Locking again disables the month inputs that unlocking enabled.
  main.BtnSupervisorLockClick();
  QVERIFY(m_context->supervisorLocked);
  QVERIFY(!main.ActiveMonthWindow()->EdtWorkDayHours->isEnabled());
  // A restart begins engaged again.
  Restart();
  QVERIFY(m_context->supervisorLocked);
  QCOMPARE(m_main->ActiveMonthWindow()->Document().State(), ctimer::ClockState::InBreak);
}

void TestSettingsSupervisor::fileWithoutTheMark_raisesTheWarning_andIsRefusedOnCancel() {
  // A month saved without the lock, and one sealed for another supervisor.
  const QString plain = m_dir->filePath(QStringLiteral("plain.ctf"));
  const QString other = m_dir->filePath(QStringLiteral("other.ctf"));
  {
    // Both files are written with the digest of "someone"; only other is sealed, plain is saved
    // without the lock.
    ctimer::Settings foreign;
    foreign.SupervisorPwd = ctimer::SupervisorDigest("someone", foreign.Keys.fixedKey);
    ctimer::TextStore texts;
    for (const QString& path : {plain, other}) {
      ctimer::MonthDocument doc(foreign, texts, m_clock);
      doc.SetFileName(ToPath(path));
      doc.FillNewMonth(2026, 11);
      doc.SetSupervisorLocked(path == other);
      QVERIFY(doc.Save().Written);
    }
  }
  ConfigureProtection("boss");
  TFrmTimer& main = Start();
  const QString warning = m_context->Text("FrmMain.m_aMSecurityCorruption");
  // Under boss's lock each file shows the warning, accepts a wrong password, shows the warning
  // again and is refused on Cancel, so two identical warnings are recorded.
  for (const QString& path : {plain, other}) {
    MessageBoxHook::clear();
    MessageBoxHook::setAutoAnswer(MbOK);
    DialogHook::setNextAnswer("FrmPassword", [](QDialog& d) { return AnswerPassword(d, "wrong", true); });
    DialogHook::setNextAnswer("FrmPassword", [](QDialog& d) { return AnswerPassword(d, "", false); });
    QVERIFY(!main.OpenFile(path));
    // The warning came back after the wrong password; Cancel refused the file.
    QCOMPARE(MessageBoxHook::shownTexts(), (QStringList{warning, warning}));
    QVERIFY(!main.FindMonthWindow(path));
    QVERIFY(m_context->supervisorLocked);
  }
  // The supervisor's password opens it and lifts the lock.
  DialogHook::setNextAnswer("FrmPassword", [](QDialog& d) { return AnswerPassword(d, "boss", true); });
  QVERIFY(main.OpenFile(plain));
  QVERIFY(!m_context->supervisorLocked);
  // Disengaged, a file under the fixed key engages the lock again.
  main.ActiveMonthWindow()->CloseWithoutPrompt();
  MessageBoxHook::clear();
  MessageBoxHook::setAutoAnswer(MbOK);
  // With the lock disengaged, opening the file sealed for someone else engages it again; Cancel at
  // the password prompt refuses the file after a single warning.
  DialogHook::setNextAnswer("FrmPassword", [](QDialog& d) { return AnswerPassword(d, "", false); });
  QVERIFY(!main.OpenFile(other));
  QVERIFY(m_context->supervisorLocked);
  QCOMPARE(MessageBoxHook::shownTexts(), QStringList{warning});
}

void TestSettingsSupervisor::engaging_keepsUnsavedChangesOfClosedWindows() {
  TFrmTimer& main = Start();
  // A month sealed for the supervisor "boss", who is not configured yet.
  const QString path = m_dir->filePath(QStringLiteral("november.ctf"));
  {
    ctimer::Settings boss;
    boss.SupervisorPwd = ctimer::SupervisorDigest("boss", boss.Keys.fixedKey);
    ctimer::TextStore texts;
    ctimer::MonthDocument doc(boss, texts, m_clock);
    doc.SetFileName(ToPath(path));
    doc.FillNewMonth(2026, 11);
    doc.SetSupervisorLocked(true);
    QVERIFY(doc.Save().Written);
  }
  TFrmUnit* unit = main.OpenFile(path);
  QVERIFY(unit);
  QVERIFY(!m_context->supervisorLocked);
  unit->EdtWorkDayHours->setText("6");
  unit->SetModified(true);
  // Engaging through the settings closes the opened month; only the automatically opened month
  // stays open, and the unsaved "6" goes to a recovery copy.
  MessageBoxHook::setNextAnswer(MbOK);
  RunSettings([](TFrmSettings& d) {
    d.ChkSupervisorPassword->click();
    d.EdtSupervisorPassword->setText("boss");
    d.BtnOk->click();
    return d.result();
  });
  QVERIFY(m_context->supervisorLocked);
  QCOMPARE(main.MonthWindows().size(), 1);
  QVERIFY(main.ActiveMonthWindow()->AutoOpened());
  QVERIFY(ctimer::HasRecoveryCopy(ToPath(path)));
  // The copy holds the change; the file itself is untouched.
  ctimer::TextStore texts;
  ctimer::MonthDocument copy(m_context->settings, texts, m_clock);
  QCOMPARE(copy.Open(ctimer::RecoveryCopyPath(ToPath(path))), ctimer::LoadOk);
  QCOMPARE(copy.Inputs().EdtWorkDayHours, std::string("6"));
  // Under the lock the sealed file opens, but its copy (which has no seal)
  // is not offered; it waits for the supervisor.
  MessageBoxHook::clear();
  // Yes is the auto-answer, yet no question is shown: the unsealed copy is not offered under the
  // lock, and it remains on disk.
  MessageBoxHook::setAutoAnswer(MbYes);
  QVERIFY(main.OpenFile(path));
  QCOMPARE(MessageBoxHook::shownTexts(), QStringList{});
  QCOMPARE(main.ActiveMonthWindow()->Document().Inputs().EdtWorkDayHours, std::string("8"));
  QVERIFY(ctimer::HasRecoveryCopy(ToPath(path)));
}

void TestSettingsSupervisor::lockButtonWithNothingConfigured_switchesProtectionOff() {
  // The switch is stored on without a digest, so protection counts as not configured.
  ctimer::Settings stored;
  stored.UseSupervisorPwd = true;  // but no digest
  QVERIFY(stored.Save(ToPath(m_data) + "Timer.ini"));
  TFrmTimer& main = Start();
  QVERIFY(!m_context->supervisorLocked);
  // Pressing lock with nothing configured turns the switch off instead of locking, and the hidden
  // buttons come back.
  main.BtnSupervisorLockClick();
  QVERIFY(!m_context->supervisorLocked);
  QVERIFY(!m_context->settings.UseSupervisorPwd);
  QVERIFY(Shown(main, main.BtnSupervisorLock));
  QVERIFY(Shown(main, main.BtnNew));
}

// QTEST_MAIN creates a full application object, which the widgets require.
QTEST_MAIN(TestSettingsSupervisor)
#include "test_settings_supervisor.moc"
