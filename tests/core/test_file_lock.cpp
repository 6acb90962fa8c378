/*
 * Tests FileLock across processes. Each fixture makes a fresh folder in the temporary directory.
 * HoldElsewhere forks a child that takes the month file's lock in a given mode and keeps it for a
 * set time, so the parent can call Acquire with short timeouts and see Busy or Locked. The tests
 * cover where the lock file lives and its mode, and how exclusive and shared holders treat each
 * other. They also cover nested locking within one process, cleanup of leftover temporary files by
 * a writer, and the Unsupported result for a missing folder.
 */
#include "core/file_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace ctimer {
namespace {

namespace fs = std::filesystem;

class FileLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random number in the folder name keeps concurrent runs from sharing lock files.
    m_folder = fs::temp_directory_path() / ("ctimer_lock_" + std::to_string(std::random_device{}()));
    fs::create_directories(m_folder);
    m_path = (m_folder / "2026-12 December.ctf").string();
  }
  void TearDown() override { fs::remove_all(m_folder); }

  // Holds path's lock in another process for holdMs; returns when it holds it.
  pid_t HoldElsewhere(LockMode mode, int holdMs) {
    // The one byte sent through the pipe tells the parent whether the child's Acquire succeeded; a
    // '0' fails the test instead of letting it go on against an unheld lock.
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    // The child ends with _exit so it never returns into the test body, where it would run the
    // parent's checks and TearDown, which deletes the folder.
    const pid_t child = ::fork();
    if (child == 0) {
      FileLock lock;
      const bool locked = lock.Acquire(m_path, mode, 1000) == LockStatus::Locked;
      char c = locked ? '1' : '0';
      (void)!::write(ready[1], &c, 1);
      ::usleep(static_cast<useconds_t>(holdMs) * 1000);
      ::_exit(0);
    }
    char c = 0;
    // read blocks until the child writes, and the child writes only after its Acquire has
    // returned.
    EXPECT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, '1');
    ::close(ready[0]);
    ::close(ready[1]);
    return child;
  }

  fs::path m_folder;
  std::string m_path;
};

TEST_F(FileLockTest, lockFile_isHiddenBesideTheFileAndPrivate) {
  FileLock lock;
  ASSERT_EQ(lock.Acquire(m_path, LockMode::Exclusive), LockStatus::Locked);
  const std::string lockPath = (m_folder / ".2026-12 December.ctf.lock").string();
  EXPECT_EQ(FileLock::LockPathOf(m_path), lockPath);
  EXPECT_EQ(static_cast<int>(fs::status(lockPath).permissions()) & 0777, 0600);
  // A symlinked month is locked at its target, where it is written.
  fs::create_symlink(m_path, m_folder / "link.ctf");
  EXPECT_EQ(FileLock::LockPathOf((m_folder / "link.ctf").string()), lockPath);
}

TEST_F(FileLockTest, writerOfAnotherProcess_keepsOthersOutUntilItIsDone) {
  // The child holds the exclusive lock for 600 ms, and both 50 ms attempts below end well inside
  // that window.
  const pid_t writer = HoldElsewhere(LockMode::Exclusive, 600);
  FileLock reader, other;
  EXPECT_EQ(reader.Acquire(m_path, LockMode::Shared, 50), LockStatus::Busy);
  EXPECT_EQ(other.Acquire(m_path, LockMode::Exclusive, 50), LockStatus::Busy);
  EXPECT_FALSE(other.Held());
  // Waiting long enough gets the turn.
  EXPECT_EQ(other.Acquire(m_path, LockMode::Exclusive, 5000), LockStatus::Locked);
  int status = 0;
  ::waitpid(writer, &status, 0);
}

TEST_F(FileLockTest, readersShare_butKeepAWriterOut) {
  const pid_t reader = HoldElsewhere(LockMode::Shared, 400);
  FileLock mine, writer;
  EXPECT_EQ(mine.Acquire(m_path, LockMode::Shared, 50), LockStatus::Locked);
  // Released so that only the child's shared hold stands in the writer's way.
  mine.Release();
  EXPECT_EQ(writer.Acquire(m_path, LockMode::Exclusive, 50), LockStatus::Busy);
  int status = 0;
  ::waitpid(reader, &status, 0);
  // After waitpid the child has exited and its shared hold is gone, so the same 50 ms attempt now
  // locks.
  EXPECT_EQ(writer.Acquire(m_path, LockMode::Exclusive, 50), LockStatus::Locked);
}

TEST_F(FileLockTest, holderMayLockAgain_andTheLockLastsUntilTheOuterRelease) {
  FileLock outer;
  ASSERT_EQ(outer.Acquire(m_path, LockMode::Shared), LockStatus::Locked);
  {
    FileLock inner;
    // Within one process, an exclusive Acquire succeeds over the process's own shared hold, and
    // destroying inner at the brace does not give up outer's lock.
    EXPECT_EQ(inner.Acquire(m_path, LockMode::Exclusive, 50), LockStatus::Locked);
  }
  // Still held: another process cannot write.
  const pid_t child = ::fork();
  // The forked child reports through its exit code: 0 when its exclusive attempt is Busy, 1
  // otherwise.
  if (child == 0) {
    FileLock lock;
    ::_exit(lock.Acquire(m_path, LockMode::Exclusive, 50) == LockStatus::Busy ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(FileLockTest, writer_removesTemporaryFilesOfAKilledSave) {
  // Both names follow the hidden ".<name>.<suffix>" pattern, one for the month file and one for a
  // .txt file with the same stem.
  std::ofstream(m_folder / ".2026-12 December.ctf.Ab12Cd") << "torn";
  std::ofstream(m_folder / ".2026-12 December.txt.Ab12Cd") << "torn";
  FileLock reader;
  ASSERT_EQ(reader.Acquire(m_path, LockMode::Shared), LockStatus::Locked);
  EXPECT_TRUE(fs::exists(m_folder / ".2026-12 December.ctf.Ab12Cd")) << "a reader leaves them";
  reader.Release();
  FileLock writer;
  // Only the exclusive Acquire removes the leftover files, for both extensions.
  ASSERT_EQ(writer.Acquire(m_path, LockMode::Exclusive), LockStatus::Locked);
  EXPECT_FALSE(fs::exists(m_folder / ".2026-12 December.ctf.Ab12Cd"));
  EXPECT_FALSE(fs::exists(m_folder / ".2026-12 December.txt.Ab12Cd"));
}

TEST_F(FileLockTest, folderWithoutLockFile_goesOnUnlocked) {
  FileLock lock;
  // No lock file can be made in a folder that does not exist, so Acquire reports Unsupported
  // rather than Busy, and nothing is held.
  EXPECT_EQ(lock.Acquire((m_folder / "missing" / "x.ctf").string(), LockMode::Exclusive, 50),
            LockStatus::Unsupported);
  EXPECT_FALSE(lock.Held());
}

}  // namespace
}  // namespace ctimer
