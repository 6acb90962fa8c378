/*
 * Holds one of each dialog that a month window opens, and builds each one only when its accessor
 * is first called, passing the shared application context and the parent window. Later calls
 * return the same instance, so a dialog keeps its state between uses. PasswordShowing answers
 * without creating the password dialog.
 */
#include "month_window/dialog_set.h"

#include "dialogs/frm_about.h"
#include "dialogs/frm_modify.h"
#include "dialogs/frm_new_month.h"
#include "dialogs/frm_password.h"
#include "dialogs/frm_print_preview.h"
#include "dialogs/frm_properties.h"
#include "dialogs/frm_warning.h"

namespace ctimer::ui {

namespace {
// Creates the dialog on the first call only. The slot keeps ownership, so the returned reference
// stays valid until the set itself is destroyed.
template <typename Dialog>
Dialog& Lazy(std::unique_ptr<Dialog>& slot, AppContext& context, QWidget* parent) {
  if (!slot) slot = std::make_unique<Dialog>(context, parent);
  return *slot;
}
}  // namespace

DialogSet::DialogSet(AppContext& context, QWidget* parent) : m_context(context), m_parent(parent) {}

// The dialogs are children of the parent window as well; they go first so
// the parent does not delete them a second time.
DialogSet::~DialogSet() = default;

TFrmModify& DialogSet::Modify() { return Lazy(m_modify, m_context, m_parent); }
TFrmPassword& DialogSet::Password() { return Lazy(m_password, m_context, m_parent); }
TFrmProperties& DialogSet::Properties() { return Lazy(m_properties, m_context, m_parent); }
TFrmWarning& DialogSet::Warning() { return Lazy(m_warning, m_context, m_parent); }
TFrmNewMonth& DialogSet::NewMonth() { return Lazy(m_newMonth, m_context, m_parent); }
TFrmAbout& DialogSet::About() { return Lazy(m_about, m_context, m_parent); }
TFrmPrintPreview& DialogSet::PrintPreview() { return Lazy(m_printPreview, m_context, m_parent); }

bool DialogSet::PasswordShowing() const { return m_password && m_password->isVisible(); }

}  // namespace ctimer::ui
