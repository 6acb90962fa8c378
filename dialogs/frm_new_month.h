#pragma once
// Asks for the month and year of a new month file.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ctimer::ui {

struct AppContext;

class TFrmNewMonth : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmNewMonth(AppContext& context, QWidget* parent = nullptr);

  // Offers the clock's month and year, then runs modally.
  int Execute();
  QString MonthText() const;
  QString YearText() const;

  QLabel* LblMonth = nullptr;
  QComboBox* CbbMonth = nullptr;
  QLabel* LblYear = nullptr;
  QLineEdit* EdtYear = nullptr;
  QPushButton* MenOk = nullptr;
  QPushButton* BtnCancel = nullptr;

 private:
  void FormShow();

  AppContext& m_context;
};

}  // namespace ctimer::ui
