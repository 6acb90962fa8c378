#pragma once
// The rules behind the settings dialog that need no display: what its
// fields show for the stored values, which typed values are accepted, and
// whether a folder can become the storage folder.

#include <string>

#include "core/settings.h"

namespace ctimer {

// The values the dialog shows: every field whose stored value is junk
// (a number out of range, a wage that is no amount, an empty currency, a
// storage folder that is not absolute) gets its default instead.
Settings SettingsForDialog(const Settings& stored, const std::string& dataFolder);

// The first typed field that is not acceptable, by its control name;
// empty when all are fine.
struct SettingsInput {
  std::string EdtRefreshInterval;
  std::string EdtWorkHours;
  std::string EdtWorkMinutes;
  std::string EdtBreakHours;
  std::string EdtBreakMinutes;
  std::string EdtDefaultSalary;
  std::string EdtSalaryCurrency;
};
std::string FirstIllegalField(const SettingsInput& input);

// Empty when folder can hold the month files (an existing, writable folder
// given by an absolute path); otherwise why not.
std::string StorageFolderProblem(const std::string& folder);

}  // namespace ctimer
