/*
 * Tests that StampOf records whether a file exists along with what it needs for comparison, and
 * that ChangedOnDisk compares such a stamp with the file as it is now. A different size or
 * modification time counts as a change, and so does a file that appears after a missing stamp; a
 * file that disappears does not. Each test writes through WriteFileAtomic into a folder of its
 * own.
 */
#include "core/file_stamp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/file_io.h"

namespace ctimer {
namespace {

class FileStampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = std::filesystem::temp_directory_path() /
               ("ctimer_stamp_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_folder);
    m_path = (m_folder / "month.ctf").string();
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  std::filesystem::path m_folder;
  std::string m_path;
};

TEST_F(FileStampTest, unchangedFile_isNotReported) {
  ASSERT_TRUE(WriteFileAtomic(m_path, "one"));
  const FileStamp stamp = StampOf(m_path);
  EXPECT_TRUE(stamp.exists);
  EXPECT_FALSE(ChangedOnDisk(stamp, m_path));
}

TEST_F(FileStampTest, otherSizeOrTime_isReported) {
  ASSERT_TRUE(WriteFileAtomic(m_path, "one"));
  const FileStamp stamp = StampOf(m_path);
  ASSERT_TRUE(WriteFileAtomic(m_path, "three"));
  // "one" and "three" differ in size, so the size alone shows the change.
  EXPECT_TRUE(ChangedOnDisk(stamp, m_path));

  // Same size, written later: only the time tells.
  ASSERT_TRUE(WriteFileAtomic(m_path, "abc"));
  const FileStamp second = StampOf(m_path);
  // Moving the time 5 seconds forward leaves the three bytes of "abc" as they were, so only the
  // time differs from the stamp.
  std::filesystem::last_write_time(m_path, std::filesystem::last_write_time(m_path) + std::chrono::seconds(5));
  EXPECT_TRUE(ChangedOnDisk(second, m_path));
}

TEST_F(FileStampTest, fileThatAppeared_isReported_andOneThatWentIsNot) {
  const FileStamp missing = StampOf(m_path);
  EXPECT_FALSE(missing.exists);
  // Still missing on both sides: nothing to report.
  EXPECT_FALSE(ChangedOnDisk(missing, m_path));
  ASSERT_TRUE(WriteFileAtomic(m_path, "new"));
  EXPECT_TRUE(ChangedOnDisk(missing, m_path));

  const FileStamp present = StampOf(m_path);
  ASSERT_TRUE(RemoveFile(m_path));
  EXPECT_FALSE(ChangedOnDisk(present, m_path));
}

}  // namespace
}  // namespace ctimer
