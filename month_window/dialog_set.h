#pragma once
// The dialogs a month window uses, created once on first use and kept for
// the program's life (the main window owns one set for all windows).

#include <memory>

class QWidget;

namespace ctimer::ui {

struct AppContext;
class TFrmAbout;
class TFrmModify;
class TFrmNewMonth;
class TFrmPassword;
class TFrmPrintPreview;
class TFrmProperties;
class TFrmWarning;

class DialogSet {
 public:
  DialogSet(AppContext& context, QWidget* parent);
  ~DialogSet();
  DialogSet(const DialogSet&) = delete;
  DialogSet& operator=(const DialogSet&) = delete;

  TFrmModify& Modify();
  TFrmPassword& Password();
  TFrmProperties& Properties();
  TFrmWarning& Warning();
  TFrmNewMonth& NewMonth();
  TFrmAbout& About();
  TFrmPrintPreview& PrintPreview();
  // The password dialog exists and is showing.
  bool PasswordShowing() const;

 private:
  AppContext& m_context;
  QWidget* m_parent;
  std::unique_ptr<TFrmModify> m_modify;
  std::unique_ptr<TFrmPassword> m_password;
  std::unique_ptr<TFrmProperties> m_properties;
  std::unique_ptr<TFrmWarning> m_warning;
  std::unique_ptr<TFrmNewMonth> m_newMonth;
  std::unique_ptr<TFrmAbout> m_about;
  std::unique_ptr<TFrmPrintPreview> m_printPreview;
};

}  // namespace ctimer::ui
