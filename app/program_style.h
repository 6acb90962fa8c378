#pragma once
// The program's style: the platform's own, with the standard pictures that
// the main window and its month windows ask for at start drawn by the
// program. The style would
// load them from image files, and finding a reader for those loads every
// image format plug-in (and libjpeg) before the window can appear.

#include <QProxyStyle>

namespace ctimer::ui {

class ProgramStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace ctimer::ui
