/*
 * A plain host that owns the dialog set and shows hints through its warning dialog; all its other
 * hooks do nothing.
 */
#include "month_window/month_window_host.h"

#include "dialogs/frm_warning.h"

namespace ctimer::ui {

MonthWindowHost::MonthWindowHost(AppContext& context, QWidget* dialogParent)
    : m_dialogs(context, dialogParent) {}

MonthWindowHost::~MonthWindowHost() = default;

void MonthWindowHost::ShowHintWindow(const QString& text) { m_dialogs.Warning().ShowHint(text); }

}  // namespace ctimer::ui
