// The month window's commands of the balance and of the gap after a sleep.

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QMenu>

#include "core/balance_carry.h"
#include "core/file_io.h"
#include "core/sleep_gap.h"
#include "dialogs/frm_password.h"
#include "month_window/frm_unit.h"
#include "month_window/month_window_host.h"
#include "month_window/sleep_question.h"
#include "ui/app_context.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

// Adds Balance from last month to the Edit menu and as a pop-up on the balance panel; both run
// MenCarryBalanceClick. MenEdit and PnlBalance must already exist.
void TFrmUnit::BuildBalanceMenu() {
  MenCarryBalance = MenEdit->addAction(QStringLiteral("Balance from last month"));
  MenCarryBalance->setObjectName(QStringLiteral("MenCarryBalance"));
  connect(MenCarryBalance, &QAction::triggered, this, &TFrmUnit::MenCarryBalanceClick);

  PopBalance = new QMenu(this);
  PopBalance->setObjectName(QStringLiteral("PopBalance"));
  // The pop-up item copies the Edit item's text, and LookupBalanceMenuTexts keeps the two alike.
  MenPCarryBalance = PopBalance->addAction(MenCarryBalance->text());
  MenPCarryBalance->setObjectName(QStringLiteral("MenPCarryBalance"));
  connect(MenPCarryBalance, &QAction::triggered, this, &TFrmUnit::MenCarryBalanceClick);
  PnlBalance->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(PnlBalance, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // The position is in panel coordinates, so it is mapped to the screen for popup; under the
    // supervisor lock no pop-up opens.
    if (!m_locked) PopBalance->popup(PnlBalance->mapToGlobal(pos));
  });
}

// Must run after BuildBalanceMenu, since it uses both actions.
void TFrmUnit::LookupBalanceMenuTexts() {
  MenCarryBalance->setText(Text("FrmUnit.MenCarryBalance"));
  MenPCarryBalance->setText(MenCarryBalance->text());
}

void TFrmUnit::MenCarryBalanceClick() {
  // Under the supervisor lock the menus that reach this are hidden; a new
  // automatic month still takes its balance.
  int year = 0, month = 0;
  // Without a shown month there is nothing to carry, so nothing changes.
  if (!ctimer::ShownMonth(m_document, year, month)) return;
  // Beside this month's file; an untitled month looks in the storage folder.
  std::string folder = ctimer::FolderOf(m_document.FilePath());
  if (folder.empty()) folder = m_context.StorageFolder();
  const std::string path = ctimer::PreviousMonthFile(folder, year, month, *m_context.fileNames);
  auto read = [&](const QString& password) {
    return ctimer::ReadClosingBalance(path, ToCp1252(password), m_context.settings, m_context.texts,
                                      *m_context.clock, *m_context.names);
  };
  // The first read tries no password; each NeedsPassword result asks again until the file opens or
  // the dialog is cancelled. The typed text is cleared from the dialog right after it is taken.
  ctimer::CarryResult result = read({});
  TFrmPassword& dialog = m_host.Dialogs().Password();
  dialog.ClearPassword();
  while (result.Status == ctimer::CarryStatus::NeedsPassword) {
    dialog.SetConfirmVisible(false);
    const int answer = dialog.Execute();
    const QString typed = dialog.Password();
    dialog.ClearPassword();
    if (answer != QDialog::Accepted) return;  // nothing changes
    result = read(typed);
  }
  if (result.Status != ctimer::CarryStatus::Done) {
    const bool missing = result.Status == ctimer::CarryStatus::Missing;
    QString text = Text(missing ? "FrmUnit.m_aMCarryMissing" : "FrmUnit.m_aMCarryFailed");
    text.replace(QLatin1String("%s"), FromPath(path));
    // Only the message text after its first line break is shown as the reason; a message without a
    // line break adds nothing.
    if (const std::size_t reason = result.Message.find('\n'); reason != std::string::npos)
      text += QLatin1Char('\n') + FromCp1252(result.Message.substr(reason + 1));
    ShowMessageBox(this, m_context, text, MsgType::Error, MbOK);
    return;
  }
  // This is not a clock step, so under the supervisor lock it cannot be undone.
  RecordStep("FrmUnit.m_aStepCarryBalance", false,
             [&] { ctimer::ApplyCarriedBalance(m_document, result.Balance); });
  ShowInputs();
  AfterCommand();
}

// True whenever the question was asked, even when the answer wrote no rows.
bool TFrmUnit::AskAfterSleep(const ctimer::SleepGap& gap) {
  if (!m_context.settings.AskAfterSleep || !ctimer::SleepQuestionApplies(m_document)) return false;
  const ctimer::SleepAnswer answer =
      AskSleepQuestion(this, m_context, ctimer::SleepGapOfDay(m_document, gap));
  // The day may have been changed while the question was open.
  bool applied = false;
  // This is a clock step, so it stays undoable under the supervisor lock. When applied stays
  // false, there is nothing to refresh or save.
  RecordStep("FrmUnit.m_aStepSleep", true, [&] { applied = ctimer::ApplySleepAnswer(m_document, gap, answer); });
  if (applied) {
    AfterCommand();
    SaveAutomaticStamp();
  }
  return true;
}

}  // namespace ctimer::ui
