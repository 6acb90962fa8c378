#pragma once
// The program folder: where Languages.ini, the language files, SavePath.ini
// and the help live. Beside the executable in a build tree or a portable
// copy; ../share/corvane-timer/ beside an installed bin/.

#include <string>

namespace ctimer {

// The folder that holds Languages.ini, ending with a separator: the
// executable's folder, else its ../share/corvane-timer/; the executable's
// folder when neither has one.
std::string ResolveProgramFolder(const std::string& executableFolder);

}  // namespace ctimer
