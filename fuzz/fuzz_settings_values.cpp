// Values of a hand-edited Timer.ini reach the settings dialog, and the
// program's own path reaches the autostart entry: any bytes must give a
// shown value or a refusal, and never an entry with a line of its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/autostart.h"
#include "core/settings_form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ctimer::Settings stored;
  stored.SafePath = text;
  stored.RefreshIntervall = text;
  stored.WorkHours = text;
  stored.WorkMinutes = text.substr(size / 2);
  stored.BreakHours = text.substr(0, size / 2);
  stored.BreakMinutes = text;
  stored.DefaultSalary = text;
  stored.Currency = text;
  const ctimer::Settings shown = ctimer::SettingsForDialog(stored, "/data/");
  const ctimer::SettingsInput input{shown.RefreshIntervall, shown.WorkHours,     shown.WorkMinutes,
                                    shown.BreakHours,       shown.BreakMinutes, shown.DefaultSalary,
                                    shown.Currency};
  // What the dialog shows is always acceptable to its own OK.
  if (!ctimer::FirstIllegalField(input).empty()) std::abort();
  ctimer::FirstIllegalField(ctimer::SettingsInput{text, text, text, text, text, text, text});

  const std::string entry = ctimer::AutostartEntryText(text);
  if (!entry.empty()) {
    std::size_t lines = 0;
    for (char c : entry) lines += c == '\n';
    if (lines != 8) std::abort();
  }
  return 0;
}
