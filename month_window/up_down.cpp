/*
 * Two arrow buttons stacked in the widget read the number in the bound line edit, add one step and
 * write the result back. Position parses the edit's text and clamps it to the range, taking the
 * minimum when the text is no number. SetPosition clamps again before writing, so the arrows never
 * put a number outside the range into the edit.
 */
#include "month_window/up_down.h"

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "core/duration.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

UpDown::UpDown(const QString& name, QLineEdit* associate, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), m_associate(associate), m_minimum(minimum), m_maximum(maximum) {
  setObjectName(name);
  setFocusPolicy(Qt::NoFocus);
  // Auto-repeat makes a held arrow keep stepping; taking no focus leaves the caret in the edit.
  auto makeArrow = [this](Qt::ArrowType type, int step) {
    auto* button = new QToolButton(this);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, step] { StepBy(step); });
    return button;
  };
  m_up = makeArrow(Qt::UpArrow, 1);
  m_down = makeArrow(Qt::DownArrow, -1);
  m_up->setObjectName(name + QStringLiteral("Up"));
  m_down->setObjectName(name + QStringLiteral("Down"));
  SetFieldName(name);
}

void UpDown::SetFieldName(const QString& name) {
  setAccessibleName(name);
  m_up->setAccessibleName(tr("Increase %1").arg(name));
  m_down->setAccessibleName(tr("Decrease %1").arg(name));
  m_up->setToolTip(m_up->accessibleName());
  m_down->setToolTip(m_down->accessibleName());
}

int UpDown::Position() const {
  const auto value = ctimer::ToInt(ToCp1252(m_associate->text()));
  // With a range of 0 to 59, the text "75" gives 59 and "abc" gives 0.
  return std::clamp(value.value_or(m_minimum), m_minimum, m_maximum);
}

void UpDown::SetPosition(int value) {
  m_associate->setText(QString::number(std::clamp(value, m_minimum, m_maximum)));
}

void UpDown::StepBy(int steps) {
  // A disabled control ignores steps, including those from auto-repeat.
  if (!isEnabled()) return;
  SetPosition(Position() + steps);
}

void UpDown::resizeEvent(QResizeEvent* /*event*/) {
  // Up takes the top half rounded down and down takes the rest: a height of 21 gives 10 and 11.
  const int half = height() / 2;
  m_up->setGeometry(0, 0, width(), half);
  m_down->setGeometry(0, half, width(), height() - half);
}

}  // namespace ctimer::ui
