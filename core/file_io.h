#pragma once
// Whole-file reads and writes. Every write goes to a temporary file in the
// target's folder and is renamed over the target only once it is complete,
// so a failed save never destroys what was there before.

#include <string>
#include <string_view>

namespace ctimer {

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool MakeDirectories(const std::string& path);

// Reads the whole file; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// The file's content up to its first zero byte; empty when it cannot be opened.
std::string ReadTextFile(const std::string& path);

// Atomic replace of path by bytes (temporary file, flush, rename).
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
inline bool WriteTextFile(const std::string& path, std::string_view text) { return WriteFileAtomic(path, text); }

bool RemoveFile(const std::string& path);

// The part of path after its last folder separator ("/" or "\").
std::string FileNameOf(const std::string& path);
// The folder part of path including its trailing separator; empty when none.
std::string FolderOf(const std::string& path);
// From the last "." of the file name on, upper-cased (".CTF"); empty when none.
std::string ExtensionUpper(const std::string& path);
// Folder text with exactly one trailing separator.
std::string WithTrailingSeparator(const std::string& folder);

}  // namespace ctimer
