/*
 * Implements whole-file reads and atomic replacing writes on POSIX calls, plus helpers that split
 * paths. Every failing operation records its errno through Fail in a per-thread slot that
 * LastIoError returns, and ReadWholeFile and WriteFileAtomic reset that slot to 0 on entry. A
 * write first resolves symbolic links with ResolveWriteTarget. It then fills a mkstemp file named
 * ".NAME.XXXXXX" in the target's folder, sets owner and mode, syncs it, renames it over the target
 * and syncs the folder. RemoveStaleTemporaryFiles deletes exactly that naming pattern, so the two
 * must stay in step.
 */
#include "core/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ctimer {

namespace {

// Per thread, so a read or write in another thread cannot overwrite the reason a caller is about
// to query.
thread_local int g_lastIoError = 0;

// Lets callers write return Fail(errno). A zero code is stored as EIO, so a failure never reads as
// success through LastIoError.
bool Fail(int code) {
  g_lastIoError = code != 0 ? code : EIO;
  return false;
}

// The process's umask, read without changing it where /proc tells.
mode_t CurrentUmask() {
  std::string status;
  // Reading /proc avoids the set-and-restore fallback below, which briefly changes the mask for
  // every thread of the process.
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) status.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    const auto pos = status.find("Umask:");
    // The offset 6 is the length of "Umask:", strtoul skips the whitespace after it, and base 8 is
    // used because the field is octal, e.g. "0022" gives 022.
    if (pos != std::string::npos) return static_cast<mode_t>(std::strtoul(status.c_str() + pos + 6, nullptr, 8));
  }
  // Fallback where /proc is absent or lacks the field: umask can only be read by setting it, so a
  // value is set and the old mask restored at once.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// Syncs the folder entry so the rename survives a crash. An empty folder means the current
// directory, hence "."; failures are ignored.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // some file systems cannot sync a folder; the data is synced already
  ::close(fd);
}

// write may accept fewer bytes than asked, so this loops until all bytes are written. EINTR
// retries; any other error returns false with errno left for the caller.
bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// True only for prefix followed by exactly six ASCII letters or digits, the filled-in XXXXXX of
// WriteFileAtomic's template. E.g. prefix ".may.ctf." matches ".may.ctf.a1B2c3" but not
// ".may.ctf.lock".
bool IsTemporaryName(const std::string& entry, const std::string& prefix) {
  if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
    const char c = entry[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

int LastIoError() { return g_lastIoError; }
void SetLastIoError(int code) { g_lastIoError = code; }

// EWOULDBLOCK is worded as a lock held by another program and EINVAL as a non-regular file,
// matching how the read and write paths use these codes; other values fall back to strerror.
std::string IoErrorText(int code) {
  switch (code) {
    case 0: return {};
    case ENOENT: return "the file or folder does not exist";
    case EACCES:
    case EPERM: return "permission denied";
    case EROFS: return "the file system is read-only";
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EFBIG: return "the file is far too large to be a month file";
    case EISDIR: return "it is a folder";
    case EIO: return "input/output error (the disk or network share failed)";
    case EWOULDBLOCK: return "another program is writing the file";
    case ENAMETOOLONG: return "the file name is too long";
    case ELOOP: return "too many symbolic links";
    case EINVAL: return "it is not a regular file";
    default: return std::strerror(code);
  }
}

// stat follows symbolic links, so a link to a regular file counts. An empty path is rejected
// before any system call.
bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates one prefix at a time, at each separator and at the end: "a/b/c" tries "a/", "a/b/",
// "a/b/c". A lone "/" is skipped, and EEXIST is tolerated in case another process creates the same
// folder meanwhile.
bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  if (DirectoryExists(path)) return true;
  std::string partial;
  for (std::size_t i = 0; i < path.size(); ++i) {
    partial += path[i];
    if ((path[i] == '/' || i + 1 == path.size()) && partial != "/") {
      if (!DirectoryExists(partial) && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    }
  }
  // The final check decides the result, so a prefix that exists as a plain file still yields
  // false.
  return DirectoryExists(path);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit) {
  bytes.clear();
  g_lastIoError = 0;
  if (path.empty()) return Fail(ENOENT);
  // Non-blocking, so a named pipe given as a month file cannot hang us.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Fail(errno);
  struct stat st {};
  // A regular file is required. A folder gives EISDIR, and a pipe or device gives EINVAL; if fstat
  // itself fails, st stays zeroed and the result is EINVAL.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int code = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return Fail(code);
  }
  // Refused by the reported size before reading, e.g. a 5 MB file fails with EFBIG under the
  // default 4 MiB limit.
  if (static_cast<std::size_t>(st.st_size) > limit) {
    ::close(fd);
    return Fail(EFBIG);
  }
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  // Reads until read returns 0. On error or overflow the partial bytes are cleared, so a false
  // result never leaves content behind.
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int code = errno;
      ::close(fd);
      bytes.clear();
      return Fail(code);
    }
    if (n == 0) break;
    // A file that grows while it is read (or reports no size) is bounded too.
    if (bytes.size() + static_cast<std::size_t>(n) > limit) {
      ::close(fd);
      bytes.clear();
      return Fail(EFBIG);
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

std::string ReadTextFile(const std::string& path) {
  std::string bytes;
  // A failed read gives empty text, which only LastIoError tells apart from an empty file.
  if (!ReadWholeFile(path, bytes)) return {};
  const auto zero = bytes.find('\0');
  if (zero != std::string::npos) bytes.resize(zero);
  return bytes;
}

std::string ResolveWriteTarget(const std::string& path) {
  std::string current = path;
  // Follows at most 40 links; a loop ends there with the last name reached. A relative link is
  // joined to the link's own folder, e.g. "/d/may.ctf" pointing at "../x/may.ctf" gives
  // "/d/../x/may.ctf". A dangling link's target is returned, since lstat on it then fails.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::string link(4096, '\0');
    const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return current;
    link.resize(static_cast<std::size_t>(n));
    current = link[0] == '/' ? link : FolderOf(current) + link;
  }
  return current;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, WriteAccess access) {
  g_lastIoError = 0;
  if (path.empty()) return Fail(ENOENT);
  const std::string target = ResolveWriteTarget(path);
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists) {
    if (S_ISDIR(st.st_mode)) return Fail(EISDIR);
    if (!S_ISREG(st.st_mode)) return Fail(EINVAL);
    // A file made read-only is not replaced, even where the folder would
    // allow the rename (and even for root, who passes access()).
    if (::access(target.c_str(), W_OK) != 0) return Fail(errno);
    if (st.st_uid == ::geteuid() && (st.st_mode & S_IWUSR) == 0) return Fail(EACCES);
  }
  // An existing file keeps its permission bits; a new one gets 0666 less the umask rather than
  // mkstemp's own 0600. Private then masks the mode, e.g. 0644 becomes 0600.
  mode_t mode = exists ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());
  if (access == WriteAccess::Private) mode &= 0600;

  // The temporary file sits in the target's folder, so rename stays on one file system and
  // replaces the target in one step.
  std::string name = FolderOf(target) + "." + FileNameOf(target) + ".XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return Fail(errno);
  int code = 0;
  // After the first failure the later steps are skipped, but close still runs and the temporary
  // file is unlinked, so no partial copy remains.
  if (!WriteAll(fd, bytes)) code = errno;
  // Keep the owner of the file being replaced where we may.
  if (code == 0 && exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()))
    (void)!::fchown(fd, st.st_uid, st.st_gid);
  // The mode is set after fchown, since a change of owner can clear set-id bits.
  if (code == 0 && ::fchmod(fd, mode) != 0) code = errno;
  // Synced before rename, so the target name never points at data not yet on disk.
  if (code == 0 && ::fsync(fd) != 0) code = errno;
  if (::close(fd) != 0 && code == 0) code = errno;
  if (code == 0 && ::rename(name.c_str(), target.c_str()) != 0) code = errno;
  if (code != 0) {
    ::unlink(name.c_str());
    return Fail(code);
  }
  // Best effort: the rename has already succeeded, so the result stays true.
  SyncFolder(FolderOf(target));
  return true;
}

// Only names that pass IsTemporaryName are unlinked, so the lock file ".NAME.lock" and other
// dotfiles are kept. Unlink failures are ignored.
void RemoveStaleTemporaryFiles(const std::string& path) {
  const std::string target = ResolveWriteTarget(path);
  const std::string folder = FolderOf(target);
  const std::string prefix = "." + FileNameOf(target) + ".";
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string entryName = entry->d_name;
    if (IsTemporaryName(entryName, prefix)) ::unlink((folder + entryName).c_str());
  }
  ::closedir(dir);
}

bool RemoveFile(const std::string& path) { return !path.empty() && ::unlink(path.c_str()) == 0; }

// Both slash and backslash count as separators.
static std::size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

std::string FileNameOf(const std::string& path) {
  const auto pos = LastSeparator(path);
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string FolderOf(const std::string& path) {
  const auto pos = LastSeparator(path);
  // Keeps the separator, so FolderOf plus FileNameOf rebuilds path: "/d/may.ctf" gives "/d/" and
  // "may.ctf".
  return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

// Only ASCII a to z is upper-cased. "may.ctf" gives ".CTF"; "a.b/c" has none, since the dot lies
// in the folder part.
std::string ExtensionUpper(const std::string& path) {
  const std::string name = FileNameOf(path);
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return {};
  std::string ext = name.substr(dot);
  for (char& c : ext)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return ext;
}

// Strips every trailing slash or backslash, then adds one "/", e.g. "/d//" gives "/d/". A root "/"
// stays as it is.
std::string WithTrailingSeparator(const std::string& folder) {
  if (folder.empty()) return folder;
  std::string out = folder;
  while (out.size() > 1 && (out.back() == '/' || out.back() == '\\')) out.pop_back();
  if (out != "/") out += '/';
  return out;
}

}  // namespace ctimer
