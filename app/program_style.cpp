/*
 * Hands the toolbar extension arrows and the title bar buttons pictures drawn by the program, and
 * leaves every other standard icon to the wrapped platform style.
 */
#include "app/program_style.h"

#include "app/pictures.h"

namespace ctimer::ui {

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  switch (icon) {
    case SP_ToolBarHorizontalExtensionButton: return ToolBarExtensionIcon(true);
    case SP_ToolBarVerticalExtensionButton: return ToolBarExtensionIcon(false);
    // A month window's system menu.
    case SP_TitleBarMenuButton: return ProgramIcon();
    case SP_TitleBarMinButton: return WindowCommandIcon(WindowPicture::Minimize);
    case SP_TitleBarMaxButton: return WindowCommandIcon(WindowPicture::Maximize);
    case SP_TitleBarNormalButton: return WindowCommandIcon(WindowPicture::Restore);
    case SP_TitleBarCloseButton: return WindowCommandIcon(WindowPicture::Close);
    // Any picture not listed above comes from the platform style unchanged.
    default: return QProxyStyle::standardIcon(icon, option, widget);
  }
}

}  // namespace ctimer::ui
