#pragma once
// "Timer.ini": every user setting as a plain record. The desktop program's
// settings dialog edits this record; the core and the ctimer command read it.

#include <string>
#include <vector>

#include "core/blowfish.h"

namespace ctimer {

struct Settings {
  std::string SafePath;  // storage folder, ends with a separator
  // The number boxes hold text as typed; the readers below give the values.
  std::string WorkHours = "8";
  std::string WorkMinutes = "0";
  std::string BreakHours = "1";
  std::string BreakMinutes = "0";
  std::string RefreshIntervall = "10";
  bool AutoTXT = false;
  bool AutoHTML = true;
  bool WorkHint = true;
  bool BreakHint = false;
  bool NoAutoFile = false;
  bool AutoWorkStart = false;
  bool AutoWorkEnd = false;
  bool PauseDialog = false;
  bool OneInstance = false;
  bool Tabfolders = true;
  bool MonthBrowser = false;
  int MonthBrowserWidth = 116;
  bool DispCalendar = false;
  bool Highlight = true;
  bool MenDeactivate = false;
  bool NoSeconds = true;
  bool UseSalary = true;
  std::string DefaultSalary = "15,00";
  std::string Currency = "\x80";
  bool UseSupervisorPwd = false;
  std::string SupervisorPwd;  // digest, never the password
  std::vector<std::string> Recent;
  std::string WinPos = "20-20-640-410";
  // Read when present, written back only when they differ from the defaults.
  CipherKeys Keys;
  // A new automatic month takes the closing balance of the month before.
  bool CarryBalance = false;
  // After the computer slept while the day ran, ask how to count the gap.
  bool AskAfterSleep = true;

  int WorkHoursValue() const;     // 8 when not a number
  int WorkMinutesValue() const;   // 0
  int BreakHoursValue() const;    // 1
  int BreakMinutesValue() const;  // 0
  int RefreshSeconds() const;     // 10 when not a number or below 1

  // Reads Timer.ini (XML form). dataFolder is the default of SafePath.
  // Recent entries of missing files are dropped. False when the file could
  // not be read; the record then holds the defaults.
  bool Load(const std::string& path, const std::string& dataFolder);
  bool Save(const std::string& path) const;
};

}  // namespace ctimer
