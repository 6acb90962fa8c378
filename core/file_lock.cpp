#include "core/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "core/file_io.h"

namespace ctimer {

namespace {

struct HeldLock {
  int fd = -1;
  LockMode mode = LockMode::Shared;
  int count = 0;
};

// Never destroyed: a save run from an exit handler (the display went
// away) still takes its lock after static destructors ran.
std::mutex& RegistryMutex() {
  static std::mutex* const mutex = new std::mutex;
  return *mutex;
}

std::map<std::string, HeldLock>& Registry() {
  static auto* const lockMap = new std::map<std::string, HeldLock>;
  auto& locks = *lockMap;
  static pid_t owner = ::getpid();
  // A forked child shares its parent's lock descriptions; unlocking them
  // would release the parent's locks, so the child forgets them.
  if (owner != ::getpid()) {
    for (auto& entry : locks) ::close(entry.second.fd);
    locks.clear();
    owner = ::getpid();
  }
  return locks;
}

// Tries flock until it succeeds, fails for good, or the wait is over.
int WaitForLock(int fd, LockMode mode, int waitMs) {
  const int operation = (mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    if (::flock(fd, operation) == 0) return 0;
    if (errno != EWOULDBLOCK && errno != EINTR) return errno;
    if (std::chrono::steady_clock::now() >= deadline) return EWOULDBLOCK;
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(50)) pause *= 2;
  }
}

}  // namespace

std::string FileLock::LockPathOf(const std::string& path) {
  const std::string target = ResolveWriteTarget(path);
  return FolderOf(target) + "." + FileNameOf(target) + ".lock";
}

LockStatus FileLock::Acquire(const std::string& path, LockMode mode, int waitMs) {
  Release();
  m_error = 0;
  const std::string lockPath = LockPathOf(path);
  std::lock_guard<std::mutex> guard(RegistryMutex());
  auto& registry = Registry();
  if (auto it = registry.find(lockPath); it != registry.end()) {
    HeldLock& held = it->second;
    if (mode == LockMode::Exclusive && held.mode == LockMode::Shared) {
      // A reader of this process becomes a writer.
      if (const int error = WaitForLock(held.fd, LockMode::Exclusive, waitMs); error != 0) {
        m_error = error;
        return error == EWOULDBLOCK ? LockStatus::Busy : LockStatus::Unsupported;
      }
      held.mode = LockMode::Exclusive;
    }
    ++held.count;
    m_key = lockPath;
    return LockStatus::Locked;
  }
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    m_error = errno;
    return LockStatus::Unsupported;
  }
  if (const int error = WaitForLock(fd, mode, waitMs); error != 0) {
    ::close(fd);
    m_error = error;
    return error == EWOULDBLOCK ? LockStatus::Busy : LockStatus::Unsupported;
  }
  registry[lockPath] = HeldLock{fd, mode, 1};
  m_key = lockPath;
  // The writer that holds the lock clears what a killed save left.
  if (mode == LockMode::Exclusive) {
    const std::string target = ResolveWriteTarget(path);
    RemoveStaleTemporaryFiles(target);
    const std::string base = target.size() > 4 ? target.substr(0, target.size() - 4) : target;
    RemoveStaleTemporaryFiles(base + ".txt");
    RemoveStaleTemporaryFiles(base + ".htm");
    RemoveStaleTemporaryFiles(target + ".bak");
  }
  return LockStatus::Locked;
}

void FileLock::Release() {
  if (m_key.empty()) return;
  std::lock_guard<std::mutex> guard(RegistryMutex());
  auto& registry = Registry();
  if (auto it = registry.find(m_key); it != registry.end() && --it->second.count <= 0) {
    ::flock(it->second.fd, LOCK_UN);
    ::close(it->second.fd);
    registry.erase(it);
  }
  m_key.clear();
}

}  // namespace ctimer
