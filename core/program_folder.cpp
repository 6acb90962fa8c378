/*
 * Picks the program folder by looking for Languages.ini beside the executable, then in the
 * installed share folder. If neither has it, the executable's folder is used.
 */
#include "core/program_folder.h"

#include <filesystem>

#include "core/file_io.h"

namespace ctimer {

std::string ResolveProgramFolder(const std::string& executableFolder) {
  // An empty folder comes back empty, without a separator.
  if (executableFolder.empty()) return executableFolder;
  const std::string beside = WithTrailingSeparator(executableFolder);
  if (FileExists(beside + "Languages.ini")) return beside;
  const std::filesystem::path shared =
      (std::filesystem::path(beside) / ".." / "share" / "corvane-timer").lexically_normal();
  const std::string installed = WithTrailingSeparator(shared.string());
  if (FileExists(installed + "Languages.ini")) return installed;
  return beside;
}

}  // namespace ctimer
