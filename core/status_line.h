#pragma once
// The one-line report about today that the ctimer command prints and the
// running program answers with, and the clock commands by name.

#include <string>

#include "core/month_document.h"

namespace ctimer {

const char* ClockStateName(ClockState state);  // "no-clock", "not-begun", ...

// "STATE work W (WO) break B (BO) month M (MO)" or, with json, the same as
// one JSON object; UTF-8, with a line end.
std::string StatusLine(const MonthDocument& doc, bool json);

enum class ClockCommandResult { Done, Refused, Unknown };
// Runs "begin", "break", "continue" or "end" when the day's state enables
// it, as the tool button would; refused otherwise (nothing changes).
ClockCommandResult RunClockCommand(MonthDocument& doc, const std::string& command);
// "ctimer: end is not possible now: today is not-begun"
std::string RefusalMessage(const MonthDocument& doc, const std::string& command);

}  // namespace ctimer
