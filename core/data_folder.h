#pragma once
// Where the program keeps its files, and the automatic month file's name.

#include <string>
#include <vector>

#include "core/date_time.h"

namespace ctimer {

// $XDG_DATA_HOME/Corvane/Timer/ (or ~/.local/share/...), created when missing.
std::string DefaultDataFolder();
// The data folder: "ApplicationStorage" of programFolder's SavePath.ini when
// it names an existing folder (relative to programFolder), else the default.
// custom tells which one it is.
std::string ResolveDataFolder(const std::string& programFolder, bool& custom);
// "yyyy-mm mmmm.ctf" of the date, month name from names.
std::string AutomaticMonthFileName(const DateTime& date, const NameProvider& names);
// storageFolder + AutomaticMonthFileName.
std::string AutomaticMonthFilePath(const std::string& storageFolder, const DateTime& date,
                                   const NameProvider& names);

// The names the automatic month file of date may have: first the one under
// names, then the one under each language the program speaks (English,
// German), so a file written under another language is found. No other
// file of the month is ever taken for the automatic one.
std::vector<std::string> AutomaticMonthFileNames(const DateTime& date, const NameProvider& names);
bool IsAutomaticMonthFileName(const std::string& fileName, const DateTime& date, const NameProvider& names);

// The automatic month file of date: storageFolder + the name under names,
// or, when that file does not exist, the first existing file under another
// of AutomaticMonthFileNames, so the desktop program and the ctimer command
// agree on it whatever their locales.
std::string LocateAutomaticMonthFile(const std::string& storageFolder, const DateTime& date,
                                     const NameProvider& names);

// Writes sharedFolder's Installation.ini (folder created when missing) and
// counts the runs in it. Callers ignore the result: a failure stays silent.
bool RecordInstallation(const std::string& sharedFolder, const std::string& programFolder,
                        const DateTime& now);

}  // namespace ctimer
