#pragma once
// Name, folder, type, date and size of the active month window's file.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ctimer {
class MonthDocument;
}

namespace ctimer::ui {

struct AppContext;

class TFrmProperties : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmProperties(AppContext& context, QWidget* parent = nullptr);

  // Fills the fields from active (nullptr leaves them as they are) and runs
  // modally.
  int ShowFor(const ctimer::MonthDocument* active);
  // The fill alone, as every showing does it.
  void Fill(const ctimer::MonthDocument* active);

  QLabel* LblFileName = nullptr;
  QLineEdit* EdtFileName = nullptr;
  QLabel* LblFolder = nullptr;
  QLineEdit* EdtFolder = nullptr;
  QPushButton* BtnOpenFolder = nullptr;
  QLabel* LblType = nullptr;
  QLineEdit* EdtType = nullptr;
  QLabel* LblDate = nullptr;
  QLineEdit* EdtDate = nullptr;
  QLabel* LblSize = nullptr;
  QLineEdit* EdtSize = nullptr;
  QLabel* ImgPassword = nullptr;
  QPushButton* BtnOk = nullptr;

 private:
  void LookupTexts();
  void BtnOpenFolderClick();

  AppContext& m_context;
};

}  // namespace ctimer::ui
