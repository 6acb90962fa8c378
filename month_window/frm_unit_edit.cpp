// The month window's editing commands: the day editor, deleting, the
// clipboard, file protection and the file's properties.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <string_view>

#include "dialogs/frm_modify.h"
#include "dialogs/frm_password.h"
#include "dialogs/frm_properties.h"
#include "month_window/frm_unit.h"
#include "month_window/month_window_host.h"
#include "month_window/up_down.h"
#include "ui/app_context.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

// Format name under which copied days go onto the clipboard. The paste command only accepts data
// offered under this same name, so copy and paste must both take it from here.
QString TFrmUnit::ClipboardMimeType() {
  return QStringLiteral("application/x-qt-windows-mime;value=\"CLIP_CRVTIMER\"");
}

// Reads the dates of the selection's first and last rows before the dialog opens and hands them to
// ApplyToSelectedDays as the range, recorded as a named step. The old selection is put back only
// when restoreSelection is set, and AfterCommand runs whether the dialog was accepted or
// cancelled.
void TFrmUnit::EditDays(int arrangement, bool restoreSelection) {
  ctimer::MonthTable& table = m_document.Table();
  const ctimer::GridSelection selection = table.Selection();
  const std::string first = table.Cell(ctimer::ColDate, selection.top);
  const std::string last = table.Cell(ctimer::ColDate, selection.bottom);
  TFrmModify& modify = m_host.Dialogs().Modify();
  // The int comes from the callers' TFrmModify::Arrangement values and is cast back before the
  // dialog is shown.
  modify.Arrange(static_cast<TFrmModify::Arrangement>(arrangement));
  if (modify.ShowFor(m_document) == QDialog::Accepted) {
    RecordStep("FrmUnit.m_aStepEditDay", false,
               [&] { m_document.ApplyToSelectedDays(modify.Model(), first, last); });
    if (restoreSelection) table.SetSelection(selection);
  }
  AfterCommand();
}

void TFrmUnit::MenInsertDayClick() {
  // Inserting a day is the only edit command that puts the earlier selection back afterwards; the
  // double-click and the begin, breaks and end commands pass false.
  KeepCalendarDays([this] { EditDays(static_cast<int>(TFrmModify::Arrangement::EditDay), true); });
}
void TFrmUnit::StgTimeDblClick() {
  KeepCalendarDays([this] { EditDays(static_cast<int>(TFrmModify::Arrangement::EditDay), false); });
}
void TFrmUnit::MenPEditBeginClick() {
  KeepCalendarDays([this] { EditDays(static_cast<int>(TFrmModify::Arrangement::EditBegin), false); });
}
void TFrmUnit::MenPEditBreaksClick() {
  KeepCalendarDays([this] { EditDays(static_cast<int>(TFrmModify::Arrangement::EditBreaks), false); });
}
void TFrmUnit::MenPEditEndClick() {
  KeepCalendarDays([this] { EditDays(static_cast<int>(TFrmModify::Arrangement::EditEnd), false); });
}

void TFrmUnit::MenDeleteDayClick() {
  if (m_locked) return;  // days and protection stay as the supervisor locked them
  KeepCalendarDays([this] {
    const ctimer::GridSelection selection = m_document.Table().Selection();
    RecordStep("FrmUnit.m_aStepDeleteDay", false, [&] {
      // DeleteDay asks its questions through this callback. The CP1252 question is shown with Yes,
      // No, Yes to all and Cancel, and any other result, such as closing the box, is answered as
      // Cancel.
      m_document.DeleteDay(selection.top, selection.bottom, [this](const std::string& question) {
        const int pressed = ShowMessageBox(this, m_context, FromCp1252(question), MsgType::Confirmation,
                                           MbYes | MbNo | MbYesToAll | MbCancel);
        switch (pressed) {
          case MbYes: return ctimer::DialogAnswer::Yes;
          case MbNo: return ctimer::DialogAnswer::No;
          case MbYesToAll: return ctimer::DialogAnswer::YesToAll;
          default: return ctimer::DialogAnswer::Cancel;
        }
      });
    });
    AfterCommand();
  });
}

void TFrmUnit::MenCopyClick() {
  // With nothing to copy, CopyDay returns no value and the clipboard keeps what it had.
  std::optional<ctimer::class_table> payload = m_document.CopyDay();
  if (!payload) return;
  const std::string bytes = payload->ToBinary();
  // setMimeData hands the QMimeData to the clipboard, which owns it from then on, so it is not
  // freed here.
  auto* mime = new QMimeData;
  mime->setData(ClipboardMimeType(), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  QGuiApplication::clipboard()->setMimeData(mime);
}

void TFrmUnit::MenCutClick() {
  if (m_locked) return;  // days and protection stay as the supervisor locked them
  KeepCalendarDays([this] {
    // Checked first so that a cut with nothing to copy deletes nothing; MenCopyClick then calls
    // CopyDay again to fill the clipboard.
    if (!m_document.CopyDay()) return;
    MenCopyClick();
    const int top = m_document.Table().Selection().top;
    // Only the selection's top row is deleted, and the null callback gives DeleteDay no way to ask
    // a question.
    RecordStep("FrmUnit.m_aStepCut", false, [&] { m_document.DeleteDay(top, top, nullptr); });
    AfterCommand();
  });
}

void TFrmUnit::MenPasteClick() {
  if (m_locked) return;  // days and protection stay as the supervisor locked them
  KeepCalendarDays([this] {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasFormat(ClipboardMimeType())) return;
    // Clipboard data comes from other programs: the readers check every length.
    const QByteArray data = mime->data(ClipboardMimeType());
    const std::string_view block(data.constData(), static_cast<std::size_t>(data.size()));
    ctimer::class_table payload;
    // The block is read as the binary form first and as XML second; if neither reads, nothing is
    // pasted and no step is recorded.
    if (!payload.FromBinary(block) && !payload.ParseXml(block)) return;
    ctimer::DayOkResult pasted = ctimer::DayOkResult::Ok;
    RecordStep("FrmUnit.m_aStepPaste", false, [&] { pasted = m_document.PasteDay(payload); });
    // pasted starts as Ok, so only an IllegalValue result from PasteDay brings up the error
    // message.
    if (pasted == ctimer::DayOkResult::IllegalValue)
      ShowMessageBox(this, m_context, Text("FrmSet.m_aMIllegal"), MsgType::Error, MbOK);
    AfterCommand();
  });
}

void TFrmUnit::MenProtectClick() {
  if (m_locked) return;  // days and protection stay as the supervisor locked them
  TFrmPassword& dialog = m_host.Dialogs().Password();
  // Cleared before showing so an earlier entry does not appear, and the confirmation field is made
  // visible for this command.
  dialog.ClearPassword();
  dialog.SetConfirmVisible(true);
  if (dialog.Execute() == QDialog::Accepted) m_document.Protect(ToCp1252(dialog.Password()));
  // The password lives in the document only.
  dialog.ClearPassword();
  AfterCommand();
}

void TFrmUnit::MenRemoveProtectionClick() {
  if (m_locked) return;  // days and protection stay as the supervisor locked them
  // The document is told whether the password dialog is showing at this moment.
  m_document.RemoveProtection(m_host.Dialogs().PasswordShowing());
  AfterCommand();
}

// This function does not check m_locked itself; under the lock its menu entry is hidden and its
// action disabled instead.
void TFrmUnit::MenPropertiesClick() { m_host.Dialogs().Properties().ShowFor(&m_document); }

// Sets m_locked, which the delete, cut, paste and protection commands check first. It hides the
// File and Edit menus and the Properties entry, and disables the listed actions, the strip's input
// fields and their up-down buttons. ShowUndoState then refreshes the undo state on show.
void TFrmUnit::ApplySupervisorLock(bool locked) {
  m_locked = locked;
  // Saved under the lock: fixed key and the supervisor's seal.
  m_document.SetSupervisorLocked(locked);
  MenFile->menuAction()->setVisible(!locked);
  MenEdit->menuAction()->setVisible(!locked);
  MenProperties->setVisible(!locked);
  for (QAction* action : {ActNew, ActOpen, ActProperties, ActDeleteDay}) action->setEnabled(!locked);
  for (QWidget* field : std::initializer_list<QWidget*>{
           EdtWorkDayHours, EdtWorkDayMinutes, EdtBreakDayHours, EdtBreakDayMinutes, EdtSalaryAmount,
           EdtWorkLastMonthHours, EdtWorkLastMonthMinutes, EdtBreakLastMonthHours, EdtBreakLastMonthMinutes,
           UpdWorkDayHours, UpdWorkDayMinutes, UpdBreakDayHours, UpdBreakDayMinutes, UpdWorkLastMonthHours,
           UpdWorkLastMonthMinutes, UpdBreakLastMonthHours, UpdBreakLastMonthMinutes})
    field->setEnabled(!locked);
  ShowUndoState();
}

}  // namespace ctimer::ui
