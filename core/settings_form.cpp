/*
 * Checks the settings dialog's typed text against fixed ranges and repairs stored values before
 * they are shown. InRange and IsAmount are the two tests. SettingsForDialog swaps each failing
 * field for the default of a fresh Settings. FirstIllegalField names the first failing typed
 * field, in a fixed order. StorageFolderProblem turns a folder path into a reason text, or empty.
 */
#include "core/settings_form.h"

#include <unistd.h>

#include <cerrno>
#include <optional>

#include "core/duration.h"
#include "core/file_io.h"

namespace ctimer {

namespace {

// False both when ToInt gives no value and when the value lies outside low..high, both bounds
// included.
bool InRange(const std::string& text, int low, int high) {
  const std::optional<int> value = ToInt(text);
  return value && *value >= low && *value <= high;
}

// An amount with the decimal comma: digits, optionally "," and one or two
// digits ("15", "15,5", "15,00").
bool IsAmount(const std::string& text) {
  // Without a comma, find gives npos, so whole is the entire text and cents is empty; e.g. "15,5"
  // gives whole "15" and cents "5".
  const std::size_t comma = text.find(',');
  const std::string whole = text.substr(0, comma);
  const std::string cents = comma == std::string::npos ? std::string() : text.substr(comma + 1);
  auto digits = [](const std::string& part) {
    for (char c : part)
      if (c < '0' || c > '9') return false;
    return true;
  };
  // At most seven whole digits; cents must be digits too, so a second comma ("1,2,3") fails here.
  if (whole.empty() || whole.size() > 7 || !digits(whole) || !digits(cents)) return false;
  // A trailing comma ("15,") leaves cents empty and is refused, as are three cent digits
  // ("15,000").
  return comma == std::string::npos || (!cents.empty() && cents.size() <= 2);
}

constexpr int kLongestRefresh = 3600;
constexpr std::size_t kLongestCurrency = 8;

}  // namespace

Settings SettingsForDialog(const Settings& stored, const std::string& dataFolder) {
  Settings shown = stored;
  // The defaults come from the member initializers of Settings, e.g. RefreshIntervall "10" and
  // DefaultSalary "15,00".
  const Settings defaults;
  // An empty or relative folder falls back to dataFolder, the same absolute-path test that
  // StorageFolderProblem applies.
  if (shown.SafePath.empty() || shown.SafePath[0] != '/') shown.SafePath = dataFolder;
  if (!InRange(shown.RefreshIntervall, 1, kLongestRefresh)) shown.RefreshIntervall = defaults.RefreshIntervall;
  if (!InRange(shown.WorkHours, 0, 23)) shown.WorkHours = defaults.WorkHours;
  if (!InRange(shown.WorkMinutes, 0, 59)) shown.WorkMinutes = defaults.WorkMinutes;
  if (!InRange(shown.BreakHours, 0, 23)) shown.BreakHours = defaults.BreakHours;
  if (!InRange(shown.BreakMinutes, 0, 59)) shown.BreakMinutes = defaults.BreakMinutes;
  if (!IsAmount(shown.DefaultSalary)) shown.DefaultSalary = defaults.DefaultSalary;
  if (shown.Currency.empty() || shown.Currency.size() > kLongestCurrency) shown.Currency = defaults.Currency;
  return shown;
}

std::string FirstIllegalField(const SettingsInput& in) {
  // Checked in a fixed order and the first failure wins, so a bad refresh interval hides a bad
  // wage behind it.
  if (!InRange(in.EdtRefreshInterval, 1, kLongestRefresh)) return "EdtRefreshInterval";
  if (!InRange(in.EdtWorkHours, 0, 23)) return "EdtWorkHours";
  if (!InRange(in.EdtWorkMinutes, 0, 59)) return "EdtWorkMinutes";
  if (!InRange(in.EdtBreakHours, 0, 23)) return "EdtBreakHours";
  if (!InRange(in.EdtBreakMinutes, 0, 59)) return "EdtBreakMinutes";
  if (!IsAmount(in.EdtDefaultSalary)) return "EdtDefaultSalary";
  if (in.EdtSalaryCurrency.empty() || in.EdtSalaryCurrency.size() > kLongestCurrency) return "EdtSalaryCurrency";
  return {};
}

std::string StorageFolderProblem(const std::string& folder) {
  if (folder.empty() || folder[0] != '/') return "it is not a full path";
  if (!DirectoryExists(folder)) return IoErrorText(ENOENT);
  // The folder needs write and search rights; the errno of the failed access call becomes the
  // text.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return IoErrorText(errno);
  return {};
}

}  // namespace ctimer
