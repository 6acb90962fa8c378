#pragma once
// Where the unsaved changes of a month go when the program has to end
// without asking (a signal, the session's end, a lost display), and when
// the next open of the file should offer them back.

#include <string>

#include "core/date_time.h"

namespace ctimer {

// A hidden file beside the month file: "/a/2026-12 December.ctf" keeps
// its changes in "/a/.2026-12 December.ctf.recovery". Empty for an empty
// path or one that names a folder.
std::string RecoveryCopyPath(const std::string& filePath);

// An untitled month has no folder of its own: its changes become a month
// file in the storage folder that the user can open like any other,
// "Unnamed (recovered 2026-12-15 09-41-07).ctf"; serial > 0 tells several
// apart that were written in the same second.
std::string UntitledRecoveryPath(const std::string& storageFolder, const std::string& untitledName,
                                 const DateTime& now, int serial = 0);

// Whether filePath has a recovery copy worth offering: one exists and the
// file is missing or not newer than it (a file written after the copy
// holds a later state, which the old copy must not replace unasked).
bool HasRecoveryCopy(const std::string& filePath);

}  // namespace ctimer
