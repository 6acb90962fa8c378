/*
 * Tests the settings dialog helpers. SettingsForDialog replaces each unusable stored value with
 * its default and an unusable storage path with the given fallback folder, while keeping usable
 * values. FirstIllegalField checks the edit fields in order and names the first whose text fails.
 * StorageFolderProblem returns an empty string only for an existing, writable, absolute folder.
 * The checks feed plain Settings and SettingsInput values and real temporary folders straight into
 * these functions.
 */
#include "core/settings_form.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace ctimer {
namespace {

namespace fs = std::filesystem;

// Each junk value breaks a different rule: a relative path, a non-number, hours out of range,
// negative minutes, a unit suffix, 60 minutes, a salary written with a point and an empty
// currency. Every one must come back as its default, and the path as the fallback "/data/".
TEST(SettingsForDialog, junkValuesShowTheirDefaultsAndGoodOnesStay) {
  Settings junk;
  junk.SafePath = "relative/folder";
  junk.RefreshIntervall = "abc";
  junk.WorkHours = "99";
  junk.WorkMinutes = "-1";
  junk.BreakHours = "1h";
  junk.BreakMinutes = "60";
  junk.DefaultSalary = "15.00";
  junk.Currency = "";
  const Settings shown = SettingsForDialog(junk, "/data/");
  const Settings defaults;
  EXPECT_EQ(shown.SafePath, "/data/");
  EXPECT_EQ(shown.RefreshIntervall, defaults.RefreshIntervall);
  EXPECT_EQ(shown.WorkHours, defaults.WorkHours);
  EXPECT_EQ(shown.WorkMinutes, defaults.WorkMinutes);
  EXPECT_EQ(shown.BreakHours, defaults.BreakHours);
  EXPECT_EQ(shown.BreakMinutes, defaults.BreakMinutes);
  EXPECT_EQ(shown.DefaultSalary, defaults.DefaultSalary);
  EXPECT_EQ(shown.Currency, defaults.Currency);

  // Usable values come back unchanged. This includes a comma decimal with a single digit and a
  // break of zero hours.
  Settings good;
  good.SafePath = "/srv/times/";
  good.RefreshIntervall = "30";
  good.WorkHours = "7";
  good.WorkMinutes = "48";
  good.BreakHours = "0";
  good.BreakMinutes = "45";
  good.DefaultSalary = "22,5";
  good.Currency = "CHF";
  const Settings kept = SettingsForDialog(good, "/data/");
  EXPECT_EQ(kept.SafePath, good.SafePath);
  EXPECT_EQ(kept.RefreshIntervall, "30");
  EXPECT_EQ(kept.WorkMinutes, "48");
  EXPECT_EQ(kept.BreakHours, "0");
  EXPECT_EQ(kept.DefaultSalary, "22,5");
  EXPECT_EQ(kept.Currency, "CHF");
}

TEST(SettingsInput, namesTheFirstIllegalField) {
  // The fields are checked in the order refresh interval, work hours, work minutes, break hours,
  // break minutes, salary and currency. A currency made of one byte outside ASCII is accepted.
  const SettingsInput fine{"10", "8", "0", "1", "0", "15,00", "\x80"};
  EXPECT_EQ(FirstIllegalField(fine), "");
  // Each case spoils exactly one field of otherwise fine input. Salary fails on a trailing comma,
  // three decimals or letters. The bare salary "15" passes, so only the empty currency is reported
  // in the last case.
  const struct {
    SettingsInput input;
    std::string field;
  } cases[] = {
      {{"0", "8", "0", "1", "0", "15,00", "$"}, "EdtRefreshInterval"},
      {{"", "8", "0", "1", "0", "15,00", "$"}, "EdtRefreshInterval"},
      {{"10", "24", "0", "1", "0", "15,00", "$"}, "EdtWorkHours"},
      {{"10", "8", "x", "1", "0", "15,00", "$"}, "EdtWorkMinutes"},
      {{"10", "8", "0", "-1", "0", "15,00", "$"}, "EdtBreakHours"},
      {{"10", "8", "0", "1", "60", "15,00", "$"}, "EdtBreakMinutes"},
      {{"10", "8", "0", "1", "0", "15,", "$"}, "EdtDefaultSalary"},
      {{"10", "8", "0", "1", "0", "1,234", "$"}, "EdtDefaultSalary"},
      {{"10", "8", "0", "1", "0", "abc", "$"}, "EdtDefaultSalary"},
      {{"10", "8", "0", "1", "0", "15", ""}, "EdtSalaryCurrency"},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstIllegalField(c.input), c.field);
}

// The folders are real ones under the system temp directory, removed both before and after the
// checks. A leftover from an earlier failed run therefore cannot change the outcome.
TEST(StorageFolder, onlyAnExistingWritableFullPathIsTaken) {
  const fs::path root = fs::temp_directory_path() / "ctimer_storage_folder_test";
  fs::remove_all(root);
  fs::create_directories(root / "ok");
  // An existing folder given with a trailing slash passes. A missing folder, a relative path and
  // the empty string each give a non-empty problem text.
  EXPECT_EQ(StorageFolderProblem((root / "ok").string() + "/"), "");
  EXPECT_NE(StorageFolderProblem((root / "missing/").string()), "");
  EXPECT_NE(StorageFolderProblem("relative/"), "");
  EXPECT_NE(StorageFolderProblem(""), "");
  // Root can write into a read-only folder, so this check runs only for other users. Full
  // permissions are restored before cleanup so the folder can be removed.
  if (::geteuid() != 0) {
    fs::create_directories(root / "ro");
    fs::permissions(root / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NE(StorageFolderProblem((root / "ro/").string()), "");
    fs::permissions(root / "ro", fs::perms::owner_all);
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace ctimer
