#pragma once
// A small up-down control bound to a line edit: its arrows step the number
// in the edit within a range, without wrapping. The edit keeps any text the
// user types (such as "-0"); the arrows read it as a number when they can.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace ctimer::ui {

class UpDown : public QWidget {
  Q_OBJECT

 public:
  UpDown(const QString& name, QLineEdit* associate, int minimum, int maximum, QWidget* parent = nullptr);

  int Minimum() const { return m_minimum; }
  int Maximum() const { return m_maximum; }
  // The number in the edit, clamped to the range; the minimum when it is none.
  int Position() const;
  // Writes value (clamped) into the edit.
  void SetPosition(int value);
  void StepBy(int steps);
  // Names the arrows for screen readers after the field they change.
  void SetFieldName(const QString& name);

  QToolButton* UpButton() const { return m_up; }
  QToolButton* DownButton() const { return m_down; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit* m_associate;
  int m_minimum;
  int m_maximum;
  QToolButton* m_up;
  QToolButton* m_down;
};

}  // namespace ctimer::ui
