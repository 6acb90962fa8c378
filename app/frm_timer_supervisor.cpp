// The main window's settings command and supervisor protection: engaging
// and lifting the lock, what it hides and disables, and the supervisor
// mark of every month file opened under it.

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/frm_timer.h"
#include "app/instance_glue.h"
#include "core/file_io.h"
#include "core/recovery_copy.h"
#include "dialogs/frm_password.h"
#include "dialogs/frm_settings.h"
#include "month_window/frm_unit.h"
#include "ui/app_context.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

TFrmSettings& TFrmTimer::SettingsDialog() {
  if (!m_settingsDialog) m_settingsDialog = new TFrmSettings(m_context, this);
  return *m_settingsDialog;
}

void TFrmTimer::MenSettingsClick() {
  // Not offered under the lock; a shortcut or a queued call must not get round it.
  if (m_supervisor.Locked()) return;
  TFrmSettings& dialog = SettingsDialog();
  const int result = dialog.Execute();
  if (result == QDialog::Accepted) {
    // Changed hint settings take effect today.
    for (TFrmUnit* unit : m_units) unit->Document().ClearHintFlags();
    PgcWindows->setVisible(m_context.settings.Tabfolders);
    WriteInstance(true);
    if (dialog.EngageConfirmed()) {
      EngageSupervisor();
    } else {
      DisengageSupervisor(false);
      SetToolButtonShown(BtnSupervisorLock, false);
    }
    if (const QString error = dialog.ApplyAutoStart(); !error.isEmpty())
      ShowMessageBox(this, m_context, Message("FrmOpt.m_aMAutoStartFailed", {error}), MsgType::Warning, MbOK);
  }
  SaveSettings();
  TimTime->setInterval(m_context.settings.RefreshSeconds() * 1000);
  // Highlight colours and the like show at once.
  for (TFrmUnit* unit : m_units)
    for (QWidget* widget : unit->findChildren<QWidget*>()) widget->update();
}

void TFrmTimer::SetToolButtonShown(QToolButton* button, bool shown) {
  for (QAction* action : TlbButtons->actions())
    if (TlbButtons->widgetForAction(action) == button) action->setVisible(shown);
}

void TFrmTimer::EngageSupervisor(TFrmUnit* spare) {
  if (!m_supervisor.Configured()) {
    DisengageSupervisor(false);
    return;
  }
  CloseOtherWindows(spare);
  m_supervisor.Engage();
  SetSupervisorLock(true);
}

void TFrmTimer::DisengageSupervisor(bool keepSetting) {
  m_supervisor.Disengage(keepSetting);
  SetSupervisorLock(false);
  SetToolButtonShown(BtnSupervisorUnlock, false);
}

void TFrmTimer::SetSupervisorLock(bool on) {
  m_context.supervisorLocked = on;
  for (QToolButton* button : {BtnNew, BtnOpen, BtnCopy, BtnProtect, BtnDeleteDay}) SetToolButtonShown(button, !on);
  MenFile->menuAction()->setVisible(!on);
  for (QAction* item : {MenSettings, MenSalary, MenMonthBrowser}) item->setVisible(!on);
  for (const char* name : {"ActMainNew", "ActMainOpen", "ActMonthBrowser", "ActSettings"})
    if (auto* action = findChild<QAction*>(QLatin1String(name))) action->setEnabled(!on);
  for (TFrmUnit* unit : m_units) unit->ApplySupervisorLock(on);
  SetToolButtonShown(BtnSupervisorUnlock, on);
  SetToolButtonShown(BtnSupervisorLock, !on);
}

void TFrmTimer::CloseOtherWindows(TFrmUnit* spare) {
  const ctimer::DateTime now = m_context.clock->Now();
  int serial = 0;
  const QList<TFrmUnit*> units = m_units;
  for (auto it = units.crbegin(); it != units.crend(); ++it) {
    TFrmUnit* unit = *it;
    ctimer::MonthDocument& document = unit->Document();
    if (unit == spare || document.AutoOpened()) continue;
    // The lock closes the window without asking; what was not saved yet
    // waits in a recovery copy, which the next open of the file offers.
    if (document.Modified()) {
      const std::string copy = RecoveryCopyFor(document, now, serial);
      if (!copy.empty() && document.SaveCopy(copy) && document.Caption() == document.UntitledName())
        AddRecent(FromPath(copy), true);
    }
    unit->CloseWithoutPrompt();
  }
}

bool TFrmTimer::UnlockSupervisor(bool forced) {
  TFrmPassword& password = Dialogs().Password();
  while (true) {
    if (forced)
      ShowMessageBox(this, m_context, m_context.Text("FrmMain.m_aMSecurityCorruption"), MsgType::Warning, MbOK);
    password.ClearPassword();
    password.SetConfirmVisible(false);
    const int answer = password.Execute();
    const std::string typed = ToCp1252(password.Password());
    password.ClearPassword();
    if (m_supervisor.Unlock(typed)) {
      DisengageSupervisor(true);
      return true;
    }
    // Cancel ends the loop; the caller keeps the lock and, when forced,
    // refuses the file instead of trapping the user in the prompt.
    if (answer != QDialog::Accepted) return false;
  }
}

bool TFrmTimer::CheckSupervisorMark(TFrmUnit* unit, bool wasEnciphered) {
  const ctimer::MonthDocument& document = unit->Document();
  if (wasEnciphered && m_supervisor.Configured() && !m_supervisor.Locked()) EngageSupervisor(unit);
  if (!m_supervisor.Locked() || document.LoadedSupervisorMatches(m_context.settings.SupervisorPwd)) return true;
  if (UnlockSupervisor(true)) return true;
  unit->CloseWithoutPrompt();
  return false;
}

void TFrmTimer::BtnSupervisorLockClick() {
  EngageSupervisor();
  // Nothing configured: the lock button stays, protection is off.
  if (!m_supervisor.Locked()) SetToolButtonShown(BtnSupervisorLock, true);
}

void TFrmTimer::BtnSupervisorUnlockClick() { UnlockSupervisor(false); }

}  // namespace ctimer::ui
