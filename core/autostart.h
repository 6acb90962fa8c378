#pragma once
// Start at log-in: an XDG autostart entry in the user's own configuration
// folder that runs the program with "-auto". Nothing is written elsewhere.

#include <functional>
#include <optional>
#include <string>

namespace ctimer {

// $XDG_CONFIG_HOME/autostart/ (an absolute value only, as the base
// directory rules say), else $HOME/.config/autostart/; empty when neither
// gives an absolute folder. getenv is injected so tests choose the values.
std::string AutostartFolder(const std::function<std::optional<std::string>(const char*)>& getenv);
std::string AutostartFolderOfProcess();
// The entry's file in folder.
std::string AutostartEntryPath(const std::string& folder);

// The desktop entry that starts program (an absolute path) with -auto; the
// path is quoted for the Exec key so no character of it can change the
// command. Empty when program is not absolute, not UTF-8 or holds a
// control character.
std::string AutostartEntryText(const std::string& program);

struct AutostartResult {
  bool ok = false;
  std::string error;  // why not, when !ok
};

// Writes (replacing) or removes the entry at entryPath. Removing an entry
// that is not there succeeds.
AutostartResult WriteAutostartEntry(const std::string& entryPath, const std::string& program);
AutostartResult RemoveAutostartEntry(const std::string& entryPath);

}  // namespace ctimer
