/*
 * Builds a modal password prompt with masked fields, where a second confirmation field can be
 * shown or hidden. SetConfirmVisible switches between plain entry and entry with confirmation, and
 * resizes the dialog to fit. Execute loads the localized texts through FormShow and then runs the
 * dialog. OK accepts only when the confirmation is hidden or both fields match; otherwise it warns
 * and keeps the dialog open. Every cancel path, whether the Cancel button, Esc or the close
 * button, ends in the overridden reject, which empties the password field before closing.
 */
#include "dialogs/frm_password.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"

namespace ctimer::ui {

namespace {

// Both fields are made here so that each one gets the same masking and input settings.
QLineEdit* MakePasswordField(const char* name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setEchoMode(QLineEdit::Password);
  // Keep the text out of input method and completion histories.
  field->setAttribute(Qt::WA_InputMethodEnabled, false);
  return field;
}

}  // namespace

TFrmPassword::TFrmPassword(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context) {
  setObjectName("FrmPassword");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  LblPassword = new QLabel(this);
  LblPassword->setObjectName("LblPassword");
  EdtPass = MakePasswordField("EdtPass", this);
  LblPassword->setBuddy(EdtPass);
  LblConfirm = new QLabel(this);
  LblConfirm->setObjectName("LblConfirm");
  EdtConfirm = MakePasswordField("EdtConfirm", this);
  LblConfirm->setBuddy(EdtConfirm);

  BtnOk = new QPushButton("OK", this);
  BtnOk->setObjectName("BtnOk");
  BtnOk->setDefault(true);
  BtnCancel = new QPushButton(this);
  BtnCancel->setObjectName("BtnCancel");
  connect(BtnOk, &QPushButton::clicked, this, &TFrmPassword::BtnOkClick);
  connect(BtnCancel, &QPushButton::clicked, this, &TFrmPassword::BtnCancelClick);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(BtnOk, QDialogButtonBox::AcceptRole);
  buttons->addButton(BtnCancel, QDialogButtonBox::RejectRole);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LblPassword);
  layout->addWidget(EdtPass);
  layout->addWidget(LblConfirm);
  layout->addWidget(EdtConfirm);
  layout->addStretch(1);
  layout->addWidget(buttons);
  // The dialog starts in single-field mode; callers turn on the confirmation before Execute when
  // they need it.
  SetConfirmVisible(false);
  resize(359, 148);
}

void TFrmPassword::SetConfirmVisible(bool visible) {
  m_confirmVisible = visible;
  LblConfirm->setVisible(visible);
  EdtConfirm->setVisible(visible);
  // adjustSize fits the height to the rows that are visible. The next line keeps the width at 359
  // or more, so an adjustSize result of 300 wide becomes 359.
  adjustSize();
  resize(qMax(width(), 359), height());
}

int TFrmPassword::Execute() {
  FormShow();
  return RunDialog(*this);
}

QString TFrmPassword::Password() const {
  return EdtPass->text();
}

void TFrmPassword::ClearPassword() {
  EdtPass->clear();
  EdtConfirm->clear();
}

void TFrmPassword::FormShow() {
  setWindowTitle(m_context.Text("FrmPass.Caption"));
  LblPassword->setText(m_context.Text("FrmPass.LblPassword"));
  BtnCancel->setText(m_context.Text("FrmPass.BtnCancel"));
  LblConfirm->setText(m_context.Text("FrmPass.LblConfirm"));
  // The mismatch message is cached for BtnOkClick and reloaded on each Execute, so NoMatchText
  // stays empty until the first Execute.
  m_noMatchText = m_context.Text("FrmPass.m_aMNoMatch");
  EdtPass->setAccessibleName(LblPassword->text());
  EdtConfirm->setAccessibleName(LblConfirm->text());
  // BtnOk's caption is the fixed "OK" set in the constructor.
  BtnOk->setAccessibleName(BtnOk->text());
  BtnCancel->setAccessibleName(BtnCancel->text());
  EdtPass->setFocus();
}

void TFrmPassword::BtnOkClick() {
  // The fields are compared only while the confirmation is visible; text left in a hidden
  // confirmation field is ignored.
  if (m_confirmVisible && EdtPass->text() != EdtConfirm->text()) {
    ShowMessageBox(this, m_context, m_noMatchText, MsgType::Warning, MbOK);
    // Returning without accept keeps the dialog open with both fields unchanged, so the user can
    // correct them.
    return;
  }
  accept();
}

void TFrmPassword::BtnCancelClick() {
  // Goes through the overridden reject so the password is emptied here as well.
  reject();
}

void TFrmPassword::reject() {
  // Empties the password, so Password() read after a cancel returns an empty string.
  EdtPass->clear();
  QDialog::reject();
}

}  // namespace ctimer::ui
