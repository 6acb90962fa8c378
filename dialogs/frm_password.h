#pragma once
// Asks for a password, optionally with a confirmation field. The password
// only lives in the edit fields; it is never logged or stored.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ctimer::ui {

struct AppContext;

class TFrmPassword : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmPassword(AppContext& context, QWidget* parent = nullptr);

  // Shows LblConfirm and EdtConfirm (protecting a file) or hides them.
  void SetConfirmVisible(bool visible);
  bool ConfirmVisible() const { return m_confirmVisible; }
  int Execute();
  QString Password() const;
  // Empties the password and the confirmation.
  void ClearPassword();
  const QString& NoMatchText() const { return m_noMatchText; }

  QLabel* LblPassword = nullptr;
  QLineEdit* EdtPass = nullptr;
  QLabel* LblConfirm = nullptr;
  QLineEdit* EdtConfirm = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;

 public slots:
  // Esc and the close button cancel like BtnCancel.
  void reject() override;

 private:
  void FormShow();
  void BtnOkClick();
  void BtnCancelClick();

  AppContext& m_context;
  QString m_noMatchText;
  bool m_confirmVisible = false;
};

}  // namespace ctimer::ui
