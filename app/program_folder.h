#pragma once
// The program folder of the desktop program (Languages.ini, language files,
// SavePath.ini, help): beside the executable, or ../share/corvane-timer/
// when installed. The rule is core's ResolveProgramFolder, shared with ctimer.

#include <string>

#include "core/program_folder.h"

namespace ctimer::ui {

// ResolveProgramFolder of the running executable's folder; needs the
// QCoreApplication.
std::string ProgramFolderOfThisProcess();

}  // namespace ctimer::ui
