#pragma once
// Whole-file reads and writes. Every write goes to a temporary file in the
// target's folder and is renamed over the target only once it is complete,
// so a failed save never destroys what was there before. Nothing here
// throws: a failure is a false result, and LastIoError() tells why.

#include <cstddef>
#include <string>
#include <string_view>

namespace ctimer {

// A month is tens of kilobytes; files far beyond this are refused before
// they are read whole, whatever they claim to be.
inline constexpr std::size_t kMaxReadBytes = 4u * 1024u * 1024u;

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool MakeDirectories(const std::string& path);

// The errno of the last failed read or write of this thread (EFBIG for a
// file beyond kMaxReadBytes); 0 after a success.
int LastIoError();
void SetLastIoError(int code);
// A short English reason for an errno value ("permission denied", "the
// disk is full"); empty for 0.
std::string IoErrorText(int code);

// Reads the whole file; false when it cannot be opened or read, or is
// larger than limit.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit = kMaxReadBytes);
// The file's content up to its first zero byte; empty when it cannot be opened.
std::string ReadTextFile(const std::string& path);

enum class WriteAccess {
  Normal,   // new files follow the umask, an existing file keeps its mode
  Private,  // never readable by others: at most 0600
};

// The file a write of path lands in: a symbolic link is followed to its
// target (also one that does not exist yet), so a link keeps pointing at
// the file that holds the data.
std::string ResolveWriteTarget(const std::string& path);

// Atomic replace of path by bytes (temporary file, flush, rename, folder
// synced). Refuses a target the user has made read-only.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, WriteAccess access = WriteAccess::Normal);
inline bool WriteTextFile(const std::string& path, std::string_view text) { return WriteFileAtomic(path, text); }

// Removes the hidden temporary files a killed write of path left behind.
// Only a caller that holds path's write lock may do this.
void RemoveStaleTemporaryFiles(const std::string& path);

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
