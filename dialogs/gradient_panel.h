#pragma once
// The painted background of the day editor's panels: a calm vertical
// gradient on which the panel labels stand white and bold.

#include <QFrame>

namespace ctimer::ui {

class GradientPanel : public QFrame {
  Q_OBJECT

 public:
  explicit GradientPanel(const QString& name, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ctimer::ui
