#pragma once
// The ctimer command: the month window's logic for scripts, terminals and
// status bars. Everything the process environment provides comes in through
// CliEnvironment, so tests run the command in-process.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"

namespace ctimer {

enum ExitStatus { ExitOk = 0, ExitUsage = 1, ExitFile = 2, ExitPassword = 3 };

struct CliEnvironment {
  std::ostream* out = nullptr;
  std::ostream* err = nullptr;
  // Folder of the program (for SavePath.ini); may be empty.
  std::string programFolder;
  // The system clock unless --now is given.
  const Clock* systemClock = nullptr;
  // Names of the user's language: texts (Windows-1252) and file names (UTF-8).
  const NameProvider* textNames = nullptr;
  const NameProvider* fileNames = nullptr;
  // Asks the terminal for a password without echo; nullopt when there is no
  // terminal or the user gave up.
  std::function<std::optional<std::string>(const std::string& prompt)> askPassword;
  // The running desktop program, asked first by the clock commands and
  // status: nullopt derives its socket from the data folder, an empty text
  // asks nobody.
  std::optional<std::string> runningProgramSocket;
  // How long ctimer waits for the program to take a request, and again for its outcome.
  int runningProgramTimeoutMs = 10000;
};

int RunCtimer(const std::vector<std::string>& args, const CliEnvironment& env);

std::string UsageText();

}  // namespace ctimer
