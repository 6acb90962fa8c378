#pragma once
// Writers of a month file take turns: an advisory flock on a hidden lock
// file beside it (".NAME.lock", 0600, one per month file) covers a whole
// read, change and write. Readers that only show take the shared lock.
// Locks are counted per process, so a holder may lock the same file again
// (ctimer holds the lock across its load and save; the save locks too).

#include <string>

namespace ctimer {

enum class LockMode { Shared, Exclusive };

enum class LockStatus {
  Locked,       // held until Release or destruction
  Busy,         // another process held it for the whole wait: do nothing
  Unsupported,  // the file system has no locks (or no lock file can be made): go on unlocked
};

inline constexpr int kDefaultLockWaitMs = 5000;

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Waits up to waitMs for the lock of path's file (its symlink target).
  LockStatus Acquire(const std::string& path, LockMode mode, int waitMs = kDefaultLockWaitMs);
  void Release();
  bool Held() const { return !m_key.empty(); }
  // Why the last Acquire did not lock (errno), for the one warning.
  int Error() const { return m_error; }

  // ".NAME.lock" beside the file a write of path lands in.
  static std::string LockPathOf(const std::string& path);

 private:
  std::string m_key;
  int m_error = 0;
};

}  // namespace ctimer
