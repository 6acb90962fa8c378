#pragma once
// The program's pictures, drawn as vectors so they stay sharp at any scale:
// the tool bar icons, the thirteen clock faces of the tray icon, the
// break panel's cup and the window icon.

#include <QIcon>

namespace ctimer::ui {

enum class ToolPicture {
  New, Open, Save, Print, Copy, Protect, Begin, Break, Continue, End, EditDay, DeleteDay, Calendar, Help, Unlock, Lock,
};

QIcon ToolIcon(ToolPicture picture);
// A clock face whose hand shows hour 0 to 12 (ImlTimeImages).
QIcon ClockFaceIcon(int hour);
QIcon ProgramIcon();
QIcon BreakCupIcon();
// The chevrons of a tool bar too narrow for its buttons.
QIcon ToolBarExtensionIcon(bool horizontal);
// A month window's own commands: minimise, maximise, restore and close.
enum class WindowPicture { Minimize, Maximize, Restore, Close };
QIcon WindowCommandIcon(WindowPicture picture);

}  // namespace ctimer::ui
