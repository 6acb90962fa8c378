// The main window's part in noticing a sleep of the computer.

#include "app/frm_timer.h"
#include "app/sleep_monitor.h"
#include "core/sleep_gap.h"
#include "ui/app_context.h"

namespace ctimer::ui {

void TFrmTimer::StartSleepMonitor() {
  if (!m_sleepMonitor)
    m_sleepMonitor = new SleepMonitor(
        m_context, [this](const ctimer::SleepGap& gap) { AfterSleep(gap); }, this);
  m_sleepMonitor->Start();
}

void TFrmTimer::AfterSleep(const ctimer::SleepGap& gap) {
  if (!m_context.settings.AskAfterSleep) return;
  const QList<TFrmUnit*> units = m_units;
  for (TFrmUnit* unit : units) {
    if (!m_units.contains(unit) || !ctimer::SleepQuestionApplies(unit->Document())) continue;
    // The question is seen even when the program waited in the tray.
    BringToFront();
    unit->AskAfterSleep(gap);
  }
}

}  // namespace ctimer::ui
