/*
 * Entry point of the ctimer command: it builds a CliEnvironment from the standard streams, the
 * system clock, two locale name providers (Windows-1252 texts and UTF-8 file names) and the
 * terminal password prompt, then passes every argument after the program name to RunCtimer and
 * returns its status.
 */
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/ctimer_app.h"
#include "cli/locale_names.h"
#include "cli/terminal.h"
#include "core/file_io.h"
#include "core/program_folder.h"

namespace {

std::string ProgramFolder() {
  char buf[4096];
  // readlink does not end the buffer with a zero, so the returned length builds the string; a
  // failure gives an empty folder, which CliEnvironment allows.
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return ctimer::FolderOf(std::string(buf, static_cast<std::size_t>(n)));
}

}  // namespace

int main(int argc, char** argv) {
  // Both come before any name is asked for: LocaleNames reads nl_langinfo under LC_TIME, and its
  // CODESET check follows LC_CTYPE.
  std::setlocale(LC_TIME, "");
  std::setlocale(LC_CTYPE, "");
  ctimer::SystemClock clock;
  ctimer::LocaleNames textNames(false);
  ctimer::LocaleNames fileNames(true);
  ctimer::CliEnvironment env;
  env.out = &std::cout;
  env.err = &std::cerr;
  // Installed, the language files live in ../share/corvane-timer/.
  env.programFolder = ctimer::ResolveProgramFolder(ProgramFolder());
  env.systemClock = &clock;
  env.textNames = &textNames;
  env.fileNames = &fileNames;
  env.askPassword = ctimer::AskPasswordOnTerminal;
  return ctimer::RunCtimer(std::vector<std::string>(argv + 1, argv + argc), env);
}
