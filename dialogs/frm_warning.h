#pragma once
// The hint window: stays on top, not modal, shows the clock's hints.
// It has no language texts; the context keeps its construction like the
// other dialogs.

#include <QDialog>

class QLabel;
class QPushButton;

namespace ctimer::ui {

struct AppContext;

class TFrmWarning : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmWarning(AppContext& context, QWidget* parent = nullptr);

  // Sets the text and shows the window, or brings it back with the new text.
  void ShowHint(const QString& text);

  QLabel* ImgIcon = nullptr;
  QLabel* LblWarning = nullptr;
  QPushButton* BtnOk = nullptr;
};

}  // namespace ctimer::ui
