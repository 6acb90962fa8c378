/*
 * Gives the desktop program's folder by applying core's shared folder rule to the running
 * executable's directory.
 */
#include "app/program_folder.h"

#include <QCoreApplication>

#include "ui/text_codec.h"

namespace ctimer::ui {

std::string ProgramFolderOfThisProcess() {
  return ctimer::ResolveProgramFolder(ToPath(QCoreApplication::applicationDirPath()));
}

}  // namespace ctimer::ui
