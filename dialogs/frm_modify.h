#pragma once
// The day editor dialog: a thin view over the core's DayEditor. Every user
// edit goes to the model; the widgets are refreshed from it afterwards.

#include <QDialog>
#include <array>

#include "core/day_editor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace ctimer {
class MonthDocument;
}

namespace ctimer::ui {

struct AppContext;
class GradientPanel;

class TFrmModify : public QDialog {
  Q_OBJECT

 public:
  // Which panels the month window's editing commands show.
  enum class Arrangement { EditDay, EditBegin, EditBreaks, EditEnd };

  explicit TFrmModify(AppContext& context, QWidget* parent = nullptr);

  ctimer::DayEditor& Model() { return m_model; }
  const ctimer::DayEditor& Model() const { return m_model; }

  // Sets the visible panels and keeps the model's Panels() in step.
  void Arrange(Arrangement arrangement);
  // Binds the editor to target, loads its selected day and shows the dialog
  // modally; QDialog::Accepted once OK wrote the day, else Rejected.
  int ShowFor(ctimer::MonthDocument& target);
  // Puts the model's fields, list and comment into the widgets.
  void RefreshFromModel();

  GradientPanel* PnlBegin = nullptr;
  GradientPanel* PnlBreak = nullptr;
  GradientPanel* PnlEnd = nullptr;
  GradientPanel* PnlComment = nullptr;
  GradientPanel* PnlButtons = nullptr;

  QLabel* LblBegin = nullptr;
  QComboBox* CbbBeginHour = nullptr;
  QComboBox* CbbBeginMinute = nullptr;
  QComboBox* CbbBeginSecond = nullptr;
  QLabel* LblPercBeginHour = nullptr;
  QLabel* LblPercBeginMinute = nullptr;
  QPushButton* BtnBeginNow = nullptr;
  QPushButton* BtnBeginClear = nullptr;

  QLabel* LblBreak = nullptr;
  QComboBox* CbbBreakHour = nullptr;
  QComboBox* CbbBreakMinute = nullptr;
  QComboBox* CbbBreakSecond = nullptr;
  QLabel* LblBreakTo = nullptr;
  QComboBox* CbbBreakEndHour = nullptr;
  QComboBox* CbbBreakEndMinute = nullptr;
  QComboBox* CbbBreakEndSecond = nullptr;
  QLabel* LblPercBreakBeginHour = nullptr;
  QLabel* LblPercBreakBeginMinute = nullptr;
  QLabel* LblPercBreakEndHour = nullptr;
  QLabel* LblPercBreakEndMinute = nullptr;
  QPushButton* BtnBreakBeginNow = nullptr;
  QPushButton* BtnBreakBeginClear = nullptr;
  QPushButton* BtnBreakEndNow = nullptr;
  QPushButton* BtnBreakEndClear = nullptr;
  QListWidget* LisBreaks = nullptr;
  QPushButton* BtnBreakAdd = nullptr;
  QPushButton* BtnBreakClear = nullptr;

  QLabel* LblEnd = nullptr;
  QComboBox* CbbEndHour = nullptr;
  QComboBox* CbbEndMinute = nullptr;
  QComboBox* CbbEndSecond = nullptr;
  QLabel* LblPercEndHour = nullptr;
  QLabel* LblPercEndMinute = nullptr;
  QPushButton* BtnEndNow = nullptr;
  QPushButton* BtnEndClear = nullptr;

  QLabel* LblComment = nullptr;
  QLineEdit* EdtComment = nullptr;
  QPushButton* BtnCommentClear = nullptr;

  QPushButton* BtnHoliday = nullptr;
  QPushButton* BtnIllness = nullptr;
  QPushButton* BtnSlidingDay = nullptr;
  QPushButton* BtnHolidayByLand = nullptr;
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;

 private:
  void BuildBeginPanel();
  void BuildBreakPanel();
  void BuildEndPanel();
  void BuildCommentPanel();
  void BuildButtonPanel();
  QComboBox* MakeTimeField(ctimer::DayField field, const char* name, int maxValue, QWidget* parent);
  QLabel* MakeColon(const char* name, QWidget* parent);
  QPushButton* MakeButton(const char* name, QWidget* parent);
  QLabel* MakePanelLabel(const char* name, QWidget* parent);
  QComboBox* FieldWidget(ctimer::DayField field) const;
  void FieldEdited(ctimer::DayField field, const QString& text, bool moveFocus);
  void FocusField(QComboBox* field);
  // Runs a model command, then shows its result.
  template <typename Command>
  void Run(Command command);
  void LookupTexts();
  void ApplySecondsVisibility();
  void ApplyLock();
  void AlignLabelColumn();
  void FocusFirstField();
  void BtnOKClick();

  AppContext& m_context;
  ctimer::DayEditor m_model;
  std::array<QComboBox*, ctimer::kDayFieldCount> m_fields{};
  QVBoxLayout* m_layout = nullptr;
  bool m_refreshing = false;
};

}  // namespace ctimer::ui
