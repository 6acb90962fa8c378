// The main window's part when the program has to end without asking: a
// signal, the session's end or a lost display. Nothing recorded is lost
// and nothing waits for an answer nobody can give.

#include "app/frm_timer.h"
#include "core/file_io.h"
#include "core/recovery_copy.h"
#include "month_window/frm_unit.h"
#include "ui/app_context.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

void TFrmTimer::SaveForShutdown(bool widgetsUsable, bool ending) {
  const ctimer::DateTime now = m_context.clock->Now();
  int serial = 0;
  for (TFrmUnit* unit : m_units) {
    ctimer::MonthDocument& document = unit->Document();
    // Ticks and hints would reach for the tray and the hint window.
    if (!widgetsUsable) document.SetListener(nullptr);
    if (document.CloseSilently()) continue;
    if (document.IsAutomaticFile()) {
      // As closing the automatic window does: End when asked for, then save.
      // A session's save request may still be cancelled: no End then.
      if (ending && m_context.settings.AutoWorkEnd) {
        document.RestoreClockState(true);
        if (document.EnabledCommands().End) document.BtnEndClick();
      }
      if (!document.Modified() || unit->SaveWithoutAsking(widgetsUsable)) continue;
      // Not written (changed on disk, or an error): kept as a copy below.
    }
    if (!document.Modified()) continue;
    const bool untitled = document.Caption() == document.UntitledName();
    std::string copy = m_sessionCopies.value(unit);
    if (!copy.empty()) {
      // Written at an earlier request of this run: the same copy again.
    } else {
      copy = RecoveryCopyFor(document, now, serial);
    }
    if (copy.empty() || !document.SaveCopy(copy)) continue;
    // An untitled month comes back through the recent files.
    if (untitled && widgetsUsable) AddRecent(FromPath(copy), true);
    if (!ending && !m_sessionCopies.contains(unit)) {
      // The session only asked to save and the program runs on: once the
      // user has closed the window (saving or not), the copy has done its job.
      m_sessionCopies.insert(unit, copy);
      connect(unit, &TFrmUnit::windowClosed, this,
              [this, unit] { ctimer::RemoveFile(m_sessionCopies.take(unit)); });
    }
  }
  if (widgetsUsable) SaveSettings();
  if (ending) {
    m_ending = true;
    WriteInstance(false);
  }
}

void TFrmTimer::OfferRecoveryCopy(TFrmUnit* unit) {
  // Nobody is there to answer once the program is ending.
  if (m_ending || !unit || !m_units.contains(unit)) return;
  // A copy carries no supervisor seal: under the lock it waits until the
  // supervisor has lifted it.
  if (m_supervisor.Locked()) return;
  const std::string path = unit->Document().FilePath();
  if (!ctimer::HasRecoveryCopy(path)) return;
  const QString copy = FromPath(ctimer::RecoveryCopyPath(path));
  // Asked once per run; the copy stays for a later one.
  if (m_declinedRecovery.contains(copy)) return;
  if (ShowMessageBox(this, m_context, Message("FrmMain.m_aMRecoveryFound", {FromPath(path)}),
                     MsgType::Confirmation, MbYes | MbNo) != MbYes) {
    m_declinedRecovery << copy;
    return;
  }
  if (!unit->RestoreRecoveryCopy(copy))
    ShowMessageBox(this, m_context, Message("FrmMain.m_aMOpenFailed", {copy}), MsgType::Error, MbOK);
}

std::string TFrmTimer::RecoveryCopyFor(const ctimer::MonthDocument& document, const ctimer::DateTime& now,
                                       int& serial) const {
  if (document.Caption() != document.UntitledName()) return ctimer::RecoveryCopyPath(document.FilePath());
  // An untitled month has no folder of its own: a new file in the storage folder.
  const std::string folder = m_context.StorageFolder();
  ctimer::MakeDirectories(folder);
  std::string copy;
  do {
    copy = ctimer::UntitledRecoveryPath(folder, document.UntitledName(), now, serial++);
  } while (ctimer::FileExists(copy));
  return copy;
}

}  // namespace ctimer::ui
