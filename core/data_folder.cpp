/*
 * Works out where the program keeps its data and names its month files. The data folder is the one
 * that SavePath.ini names beside the program when that folder exists, else the folder under the
 * XDG data home. Month file names are built from the date and a month name. Lookups try the
 * caller's language, then English, then German, so that a file saved under another language is
 * still found. An installation record counts the program's runs in a plain ini file.
 */
#include "core/data_folder.h"

#include <algorithm>

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/class_init.h"
#include "core/file_io.h"

namespace ctimer {

namespace {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  // Used when HOME is unset or empty; "/tmp" is the last fallback.
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/tmp";
}

// An absolute, normalised folder text with one trailing separator.
std::string AbsoluteFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  // When making the path absolute fails, the given path is kept as it is and is only normalised.
  if (error) absolute = folder;
  return WithTrailingSeparator(absolute.lexically_normal().string());
}

}  // namespace

std::string DefaultDataFolder() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // For example, with XDG_DATA_HOME unset and HOME=/home/u, base becomes "/home/u/.local/share",
  // and the program's subfolders are appended below it.
  std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : HomeFolder() + "/.local/share";
  const std::string folder = WithTrailingSeparator(base) + "Corvane/Timer/";
  // The folder is created here, so the returned path exists whenever creation succeeds.
  MakeDirectories(folder);
  return folder;
}

std::string ResolveDataFolder(const std::string& programFolder, bool& custom) {
  custom = false;
  // An empty program folder stays empty, so SavePath.ini is then looked up relative to the current
  // folder.
  const std::string program = programFolder.empty() ? programFolder : WithTrailingSeparator(programFolder);
  class_init savePath(class_init::Form::Plain);
  if (savePath.Load(program + "SavePath.ini")) {
    const std::string storage = savePath.ReadString("ApplicationStorage", "");
    if (!storage.empty()) {
      // Relative to the program folder, joined rather than by changing the
      // process's current folder.
      std::filesystem::path folder(storage);
      if (folder.is_relative()) folder = std::filesystem::path(program) / folder;
      // A named folder that does not exist falls through to the default folder, and custom stays
      // false.
      if (DirectoryExists(folder.string())) {
        custom = true;
        return AbsoluteFolder(folder);
      }
    }
  }
  return DefaultDataFolder();
}

std::string AutomaticMonthFileName(const DateTime& date, const NameProvider& names) {
  return FormatYearMonth(date) + " " + names.LongMonthName(date.month) + ".ctf";
}

std::string AutomaticMonthFilePath(const std::string& storageFolder, const DateTime& date,
                                   const NameProvider& names) {
  return storageFolder + AutomaticMonthFileName(date, names);
}

namespace {

// Month names (UTF-8, as file names are) of the languages the program speaks.
class GermanMonthNames : public NameProvider {
 public:
  std::string LongMonthName(int month) const override {
    static const char* const names[] = {"Januar", "Februar", "M\xC3\xA4rz",     "April",   "Mai",      "Juni",
                                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    return month >= 1 && month <= 12 ? names[month - 1] : NameProvider::LongMonthName(month);
  }
};

}  // namespace

std::vector<std::string> AutomaticMonthFileNames(const DateTime& date, const NameProvider& names) {
  // Never destroyed, like EnglishNames(): exit handlers may still ask.
  static const NameProvider* const german = new GermanMonthNames;
  std::vector<std::string> result;
  // Duplicates are dropped, so when the providers agree on a month's name only one candidate
  // remains. The first entry always comes from the caller's provider.
  for (const NameProvider* provider : {&names, &EnglishNames(), german}) {
    std::string name = AutomaticMonthFileName(date, *provider);
    if (std::find(result.begin(), result.end(), name) == result.end()) result.push_back(std::move(name));
  }
  return result;
}

bool IsAutomaticMonthFileName(const std::string& fileName, const DateTime& date, const NameProvider& names) {
  const std::vector<std::string> candidates = AutomaticMonthFileNames(date, names);
  return std::find(candidates.begin(), candidates.end(), fileName) != candidates.end();
}

std::string LocateAutomaticMonthFile(const std::string& storageFolder, const DateTime& date,
                                     const NameProvider& names) {
  const std::vector<std::string> candidates = AutomaticMonthFileNames(date, names);
  // The first existing candidate wins, in list order.
  for (const std::string& name : candidates)
    if (FileExists(storageFolder + name)) return storageFolder + name;
  // When no file exists yet, the caller's language name is returned, so that a new file is created
  // under it.
  return storageFolder + candidates.front();
}

bool RecordInstallation(const std::string& sharedFolder, const std::string& programFolder,
                        const DateTime& now) {
  MakeDirectories(sharedFolder);
  const std::string path = WithTrailingSeparator(sharedFolder) + "Installation.ini";
  class_init record(class_init::Form::Plain);
  int runs = 0;
  if (FileExists(path)) {
    record.Load(path);
    const int previous = record.ReadInt("ProgramRuns", 0);
    // The counter stops at INT_MAX instead of overflowing. A missing file starts at 0, and an
    // existing file without the key gives 1.
    runs = previous == INT_MAX ? previous : previous + 1;
  }
  // Clearing drops every other key, so the saved file holds only the five values written below.
  record.Clear();
  record.WriteString("InstallationDirectory", programFolder);
  record.WriteString("LanguageFile", "Languages.ini");
  record.WriteString("Version", "Version 3.110 (28.10.2014)");
  record.WriteInt("ProgramRuns", runs);
  record.WriteString("LastRun", FormatDate(now) + " " + FormatTime(now));
  return record.Save(path);
}

}  // namespace ctimer
