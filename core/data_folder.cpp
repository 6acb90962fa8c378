#include "core/data_folder.h"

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
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/tmp";
}

// An absolute, normalised folder text with one trailing separator.
std::string AbsoluteFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  if (error) absolute = folder;
  return WithTrailingSeparator(absolute.lexically_normal().string());
}

}  // namespace

std::string DefaultDataFolder() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : HomeFolder() + "/.local/share";
  const std::string folder = WithTrailingSeparator(base) + "Corvane/Timer/";
  MakeDirectories(folder);
  return folder;
}

std::string ResolveDataFolder(const std::string& programFolder, bool& custom) {
  custom = false;
  const std::string program = programFolder.empty() ? programFolder : WithTrailingSeparator(programFolder);
  class_init savePath(class_init::Form::Plain);
  if (savePath.Load(program + "SavePath.ini")) {
    const std::string storage = savePath.ReadString("ApplicationStorage", "");
    if (!storage.empty()) {
      // Relative to the program folder, joined rather than by changing the
      // process's current folder.
      std::filesystem::path folder(storage);
      if (folder.is_relative()) folder = std::filesystem::path(program) / folder;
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

std::string LocateAutomaticMonthFile(const std::string& storageFolder, const DateTime& date,
                                     const NameProvider& names) {
  const std::string path = AutomaticMonthFilePath(storageFolder, date, names);
  if (FileExists(path) || storageFolder.empty()) return path;
  const std::string prefix = FormatYearMonth(date) + " ";
  std::string found;
  int count = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(storageFolder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > prefix.size() + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
        name.compare(name.size() - 4, 4, ".ctf") == 0 && entry.is_regular_file(error)) {
      found = storageFolder + name;
      ++count;
    }
  }
  return count == 1 ? found : path;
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
    runs = previous == INT_MAX ? previous : previous + 1;
  }
  record.Clear();
  record.WriteString("InstallationDirectory", programFolder);
  record.WriteString("LanguageFile", "Languages.ini");
  record.WriteString("Version", "Version 3.110 (28.10.2014)");
  record.WriteInt("ProgramRuns", runs);
  record.WriteString("LastRun", FormatDate(now) + " " + FormatTime(now));
  return record.Save(path);
}

}  // namespace ctimer
