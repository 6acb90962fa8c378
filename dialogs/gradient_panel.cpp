/*
 * Paints a panel background as a vertical two-colour gradient with a darker line along the bottom
 * edge. The name given becomes the object name and, without its first three characters, the
 * accessible name.
 */
#include "dialogs/gradient_panel.h"

#include <QLinearGradient>
#include <QPainter>

namespace ctimer::ui {

GradientPanel::GradientPanel(const QString& name, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  setAccessibleName(name.mid(3));  // "PnlBegin" -> "Begin"
}

void GradientPanel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0.0, QColor(0x3a, 0x6d, 0x8c));
  gradient.setColorAt(1.0, QColor(0x23, 0x45, 0x5e));
  painter.fillRect(rect(), gradient);
  // A hairline between stacked panels.
  painter.setPen(QColor(0x1a, 0x33, 0x47));
  painter.drawLine(0, height() - 1, width(), height() - 1);
}

}  // namespace ctimer::ui
