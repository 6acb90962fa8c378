/*
 * Formats today's figures as one text or JSON line and maps the command-line verbs onto the clock
 * buttons. StatusLine reads the document's figure fields and its state name. The fields are
 * Windows-1252 and are converted to UTF-8 on the way out. RunClockCommand checks the document's
 * enabled commands before clicking. RefusalMessage explains a refusal by the current state.
 */
#include "core/status_line.h"

#include "core/codepage.h"

namespace ctimer {
namespace {

std::string JsonString(const std::string& cp1252) {
  std::string out = "\"";
  // Escaping happens after conversion, so multi-byte UTF-8 sequences (bytes 0x80 and above) pass
  // through unchanged.
  for (unsigned char c : Cp1252ToUtf8(cp1252)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      static const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace

const char* ClockStateName(ClockState state) {
  switch (state) {
    case ClockState::NotBegun: return "not-begun";
    case ClockState::Working: return "working";
    case ClockState::InBreak: return "in-break";
    case ClockState::Ended: return "ended";
    // NoClock, and any value outside the listed ones, falls through to "no-clock".
    case ClockState::NoClock: break;
  }
  return "no-clock";
}

std::string StatusLine(const MonthDocument& doc, bool json) {
  const FigureFields& f = doc.Fields();
  const std::string state = ClockStateName(doc.State());
  if (json) {
    // The state is not passed through JsonString because ClockStateName returns only fixed
    // lowercase words with hyphens.
    return "{\"state\":\"" + state + "\",\"work\":" + JsonString(f.EdtWorkToday) +
           ",\"work_over\":" + JsonString(f.EdtWorkTodayOver) + ",\"break\":" + JsonString(f.EdtBreakToday) +
           ",\"break_over\":" + JsonString(f.EdtBreakTodayOver) + ",\"month\":" + JsonString(f.EdtWorkMonth) +
           ",\"month_over\":" + JsonString(f.EdtWorkMonthOver) + "}\n";
  }
  return state + " work " + Cp1252ToUtf8(f.EdtWorkToday) + " (" + Cp1252ToUtf8(f.EdtWorkTodayOver) + ") break " +
         Cp1252ToUtf8(f.EdtBreakToday) + " (" + Cp1252ToUtf8(f.EdtBreakTodayOver) + ") month " +
         Cp1252ToUtf8(f.EdtWorkMonth) + " (" + Cp1252ToUtf8(f.EdtWorkMonthOver) + ")\n";
}

ClockCommandResult RunClockCommand(MonthDocument& doc, const std::string& command) {
  const ClockCommands& enabled = doc.EnabledCommands();
  if (command == "begin") {
    // A disabled command returns before any click, so the document is left untouched.
    if (!enabled.Begin) return ClockCommandResult::Refused;
    doc.BtnBeginClick();
  } else if (command == "break") {
    if (!enabled.Break) return ClockCommandResult::Refused;
    doc.BtnBreakClick();
  } else if (command == "continue") {
    if (!enabled.Continue) return ClockCommandResult::Refused;
    doc.BtnContinueClick();
  } else if (command == "end") {
    if (!enabled.End) return ClockCommandResult::Refused;
    doc.BtnEndClick();
  } else {
    // Any other text, including a different case such as "Begin", is Unknown rather than Refused.
    return ClockCommandResult::Unknown;
  }
  return ClockCommandResult::Done;
}

std::string RefusalMessage(const MonthDocument& doc, const std::string& command) {
  return "ctimer: " + command + " is not possible now: today is " + ClockStateName(doc.State()) + "\n";
}

}  // namespace ctimer
