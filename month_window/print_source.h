#pragma once
// What the printed pages take from a month window: its month, its view and
// the figures of its month panel as they are shown.

#include "dialogs/month_printer.h"

namespace ctimer::ui {

class TFrmUnit;

PrintSource PrintSourceOf(TFrmUnit& unit);

}  // namespace ctimer::ui
