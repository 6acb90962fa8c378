/*
 * Reads and writes the program settings through class_init in its XML form. Load resets every
 * field to its default, then reads each key in a fixed order with that default. Save writes the
 * same keys back, turning the numeric text fields into the numbers they stand for. The work, break
 * and refresh fields keep the text as typed. The Value accessors and RefreshSeconds turn that text
 * into numbers, falling back to defaults.
 */
#include "core/settings.h"

#include <climits>

#include "core/class_init.h"
#include "core/file_io.h"
#include "core/recent_list.h"

namespace ctimer {

namespace {

// A whole-text integer (leading blanks and a sign allowed); anything else,
// or a value outside int, gives fallback.
int NumberOr(const std::string& text, int fallback) {
  // Only spaces count as leading blanks. A tab, or a blank after the digits, makes the text
  // invalid.
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // An empty text, only blanks, or a bare sign gives fallback.
  if (i == text.size()) return fallback;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return fallback;
    value = value * 10 + (text[i] - '0');
    // The loop stops once the value passes INT_MAX + 1, so the long long cannot overflow. INT_MAX
    // + 1 itself is kept, so the text of INT_MIN still reads.
    if (value > static_cast<long long>(INT_MAX) + 1) return fallback;
  }
  if (negative) value = -value;
  // A positive INT_MAX + 1 is rejected here.
  if (value > INT_MAX || value < INT_MIN) return fallback;
  return static_cast<int>(value);
}

constexpr int kDefaultBrowserWidth = 116;

}  // namespace

int Settings::WorkHoursValue() const {
  return NumberOr(WorkHours, 8);
}
int Settings::WorkMinutesValue() const {
  return NumberOr(WorkMinutes, 0);
}
int Settings::BreakHoursValue() const {
  return NumberOr(BreakHours, 1);
}
int Settings::BreakMinutesValue() const {
  return NumberOr(BreakMinutes, 0);
}

int Settings::RefreshSeconds() const {
  const int seconds = NumberOr(RefreshIntervall, 10);
  // Zero or negative seconds give 10, the same as unreadable text.
  return seconds < 1 ? 10 : seconds;
}

bool Settings::Load(const std::string& path, const std::string& dataFolder) {
  *this = Settings{};
  class_init ini(class_init::Form::Xml);
  const bool loaded = ini.Load(path);

  // Read order matters: Recent is walked with the store's cursor.
  SafePath = ini.ReadString("SafePath", dataFolder);
  WorkHours = ini.ReadString("WorkHours", "8");
  WorkMinutes = ini.ReadString("WorkMinutes", "0");
  BreakHours = ini.ReadString("BreakHours", "1");
  BreakMinutes = ini.ReadString("BreakMinutes", "0");
  RefreshIntervall = ini.ReadString("RefreshIntervall", "10");
  AutoTXT = ini.ReadBool("AutoTXT", false);
  AutoHTML = ini.ReadBool("AutoHTML", true);
  WorkHint = ini.ReadBool("WorkHint", true);
  BreakHint = ini.ReadBool("BreakHint", false);
  NoAutoFile = ini.ReadBool("NoAutoFile", false);
  AutoWorkStart = ini.ReadBool("AutoWorkStart", false);
  AutoWorkEnd = ini.ReadBool("AutoWorkEnd", false);
  PauseDialog = ini.ReadBool("PauseDialog", false);
  OneInstance = ini.ReadBool("OneInstance", false);
  Tabfolders = ini.ReadBool("Tabfolders", true);
  Highlight = ini.ReadBool("Highlight", true);
  NoSeconds = ini.ReadBool("NoSeconds", true);
  UseSalary = ini.ReadBool("UseSalary", true);
  DefaultSalary = ini.ReadString("DefaultSalary", "15,00");
  Currency = ini.ReadString("Currency", "\x80");
  UseSupervisorPwd = ini.ReadBool("UseSupervisorPwd", false);
  SupervisorPwd = ini.ReadString("SupervisorPwd", "");
  MonthBrowser = ini.ReadBool("MonthBrowser", false);
  MonthBrowserWidth = ini.ReadInt("MonthBrowserWidth", kDefaultBrowserWidth);
  // A zero or negative stored width falls back to 116.
  if (MonthBrowserWidth <= 0) MonthBrowserWidth = kDefaultBrowserWidth;
  DispCalendar = ini.ReadBool("DispCalendar", false);

  // ReadString gives the first Recent entry and ReadNext the ones after it; an empty entry ends
  // the walk. Entries that fail FileExists are skipped, and AddStoredRecentPath keeps only the
  // first 16 distinct ones.
  for (std::string entry = ini.ReadString("Recent", ""); !entry.empty(); entry = ini.ReadNext("Recent")) {
    if (FileExists(entry)) AddStoredRecentPath(Recent, entry);
  }

  MenDeactivate = ini.ReadBool("MenDeactivate", false);
  WinPos = ini.ReadString("WinPos", "20-20-640-410");

  const CipherKeys defaults;
  Keys.fixedKey = ini.ReadString("CipherKey", defaults.fixedKey);
  Keys.defaultFileKey = ini.ReadString("DefaultFileKey", defaults.defaultFileKey);
  CarryBalance = ini.ReadBool("CarryBalance", false);
  AskAfterSleep = ini.ReadBool("AskAfterSleep", true);
  // Reports whether the file was read; the fields are set either way.
  return loaded;
}

bool Settings::Save(const std::string& path) const {
  class_init ini(class_init::Form::Xml);
  ini.WriteString("SafePath", SafePath);
  // A box that holds no number is written as the value it stood for, so the
  // next start sees the same targets (not an 8-hour break).
  ini.WriteInt("WorkHours", WorkHoursValue());
  ini.WriteInt("WorkMinutes", WorkMinutesValue());
  ini.WriteInt("BreakHours", BreakHoursValue());
  ini.WriteInt("BreakMinutes", BreakMinutesValue());
  // Written through NumberOr, so a stored number below 1 is written as it is. Only RefreshSeconds
  // turns it into 10.
  ini.WriteInt("RefreshIntervall", NumberOr(RefreshIntervall, 10));
  ini.WriteBool("AutoTXT", AutoTXT);
  ini.WriteBool("AutoHTML", AutoHTML);
  ini.WriteBool("WorkHint", WorkHint);
  ini.WriteBool("BreakHint", BreakHint);
  ini.WriteBool("NoAutoFile", NoAutoFile);
  ini.WriteBool("AutoWorkStart", AutoWorkStart);
  ini.WriteBool("AutoWorkEnd", AutoWorkEnd);
  ini.WriteBool("PauseDialog", PauseDialog);
  ini.WriteBool("OneInstance", OneInstance);
  ini.WriteBool("Tabfolders", Tabfolders);
  ini.WriteBool("MonthBrowser", MonthBrowser);
  ini.WriteInt("MonthBrowserWidth", MonthBrowserWidth);
  // DispCalendar and Highlight are written as the numbers 0 and 1, while Load reads them with
  // ReadBool.
  ini.WriteInt("DispCalendar", DispCalendar ? 1 : 0);
  ini.WriteInt("Highlight", Highlight ? 1 : 0);
  ini.WriteBool("MenDeactivate", MenDeactivate);
  ini.WriteBool("NoSeconds", NoSeconds);
  ini.WriteBool("UseSalary", UseSalary);
  ini.WriteString("DefaultSalary", DefaultSalary);
  ini.WriteString("Currency", Currency);
  ini.WriteBool("UseSupervisorPwd", UseSupervisorPwd);
  ini.WriteString("SupervisorPwd", SupervisorPwd);
  // Each entry goes under the same Recent key in list order, newest first, which is the order the
  // Load walk reads them back.
  for (const std::string& entry : Recent) ini.WriteString("Recent", entry);
  ini.WriteString("WinPos", WinPos);

  // Only a changed cipher configuration is stored, so ordinary files keep
  // exactly the usual keys.
  const CipherKeys defaults;
  if (Keys.fixedKey != defaults.fixedKey) ini.WriteString("CipherKey", Keys.fixedKey);
  if (Keys.defaultFileKey != defaults.defaultFileKey) ini.WriteString("DefaultFileKey", Keys.defaultFileKey);
  // Keys added later come after all the others, and only when changed, so
  // a file of the usual settings stays as it always was.
  if (CarryBalance) ini.WriteBool("CarryBalance", CarryBalance);
  if (!AskAfterSleep) ini.WriteBool("AskAfterSleep", AskAfterSleep);
  return ini.Save(path);
}

}  // namespace ctimer
