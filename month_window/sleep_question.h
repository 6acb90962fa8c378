#pragma once
// The question after the computer slept while the day ran: "Count as
// break", "Count as work" or "End the day at ...". Tests answer it through
// the message box hook: Yes is break, No is work, OK ends the day.

#include "core/sleep_gap.h"

class QWidget;

namespace ctimer::ui {

struct AppContext;

// Closing the question counts the gap as work: nothing is written.
ctimer::SleepAnswer AskSleepQuestion(QWidget* parent, const AppContext& context, const ctimer::SleepGap& gap);

}  // namespace ctimer::ui
