#pragma once
// The about box: program name, version, notices and the links.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QUrl;

namespace ctimer::ui {

struct AppContext;

class TFrmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmAbout(AppContext& context, QWidget* parent = nullptr);

  int Execute();
  // The address a double-click on the link field opens.
  static QUrl LinkTarget(const QLineEdit* field);

  QLabel* ImgLogo = nullptr;
  QLabel* LblApplicationName = nullptr;
  QLabel* LblVersion = nullptr;
  QLabel* LblNotice = nullptr;
  QLabel* LblCopyright = nullptr;
  QLabel* LblItalian = nullptr;
  QLineEdit* EdtItalian = nullptr;
  QLabel* LblMail = nullptr;
  QLineEdit* EdtMail = nullptr;
  QLabel* LblWeb = nullptr;
  QLineEdit* EdtWeb = nullptr;
  QPushButton* BtnOK = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* MakeLink(const char* name, const QString& text, QWidget* parent);

  AppContext& m_context;
};

}  // namespace ctimer::ui
