#pragma once
// What a month window needs of the frame around it: the shared dialogs,
// the flags of closing many windows, the recent list, the tabs, the tool
// buttons and tray, and the main window's commands. The main window
// implements it; a month window on its own gets this plain default.

#include <QString>

#include "core/month_document.h"
#include "month_window/dialog_set.h"

class QMenu;
class QWidget;

namespace ctimer::ui {

struct AppContext;
class TFrmUnit;

class MonthWindowHost {
 public:
  MonthWindowHost(AppContext& context, QWidget* dialogParent);
  virtual ~MonthWindowHost();

  DialogSet& Dialogs() { return m_dialogs; }

  // Closing many windows at once.
  virtual bool ClosingAll() const { return false; }
  virtual ctimer::DialogAnswer AnswerForAll() const { return ctimer::DialogAnswer::None; }
  virtual void SetAnswerForAll(ctimer::DialogAnswer /*answer*/) {}
  virtual void SetChildClosed(bool /*closed*/) {}
  virtual bool SupervisorLocked() const { return false; }

  virtual bool IsActiveMonthWindow(const TFrmUnit* /*unit*/) const { return true; }
  virtual void AddRecent(const QString& /*path*/, bool /*atTop*/) {}
  // The main window's recent files menu, which every month window copies.
  virtual QMenu* RecentMenu() { return nullptr; }
  virtual void RenameTab(TFrmUnit* /*unit*/, const QString& /*path*/) {}
  virtual void ActivateTab(TFrmUnit* /*unit*/) {}

  // Today's clock: tray hint and picture, application title, hint window.
  virtual void ShowTick(TFrmUnit* /*unit*/, const ctimer::TickResult& /*result*/) {}
  virtual void ShowHintWindow(const QString& text);
  virtual void SetTrayIconShown(bool /*shown*/) {}

  // The main window's File commands.
  virtual void RunNew() {}
  virtual void RunOpen() {}
  virtual void RunExit() {}
  virtual bool CloseAllWindows() { return true; }

 private:
  DialogSet m_dialogs;
};

}  // namespace ctimer::ui
