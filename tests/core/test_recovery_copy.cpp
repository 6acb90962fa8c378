/*
 * Tests the recovery copies kept beside month files. RecoveryCopyPath gives a hidden name in the
 * same folder, with ".recovery" appended, and empty text when the path has no file name.
 * UntitledRecoveryPath names a month file in the storage folder, stamped with the time and
 * optionally a number. HasRecoveryCopy offers a copy only when it is a regular file no older than
 * the month file, or when the month file is gone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/file_io.h"
#include "core/recovery_copy.h"

namespace ctimer {
namespace {

TEST(RecoveryCopyPathTest, hiddenBesideTheFile) {
  struct Case {
    std::string file, copy;
  } cases[] = {
      {"/a/2026-12 December.ctf", "/a/.2026-12 December.ctf.recovery"},
      {"month.ctf", ".month.ctf.recovery"},
      {"/a/b/export.txt", "/a/b/.export.txt.recovery"},
      {"", ""},
      {"/a/", ""},
      {"/a/..", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RecoveryCopyPath(c.file), c.copy) << c.file;
}

TEST(RecoveryCopyPathTest, untitledMonth_becomesAMonthFileInTheStorageFolder) {
  const DateTime now{2026, 12, 15, 9, 4, 7};
  EXPECT_EQ(UntitledRecoveryPath("/s", "Unnamed", now), "/s/Unnamed (recovered 2026-12-15 09-04-07).ctf");
  // The extra argument 2 is placed after the time stamp, inside the parentheses.
  EXPECT_EQ(UntitledRecoveryPath("/s/", "Unnamed", now, 2),
            "/s/Unnamed (recovered 2026-12-15 09-04-07 2).ctf");
  // A language's untitled name cannot reach another folder.
  EXPECT_EQ(UntitledRecoveryPath("/s/", "../x/y", now), "/s/.._x_y (recovered 2026-12-15 09-04-07).ctf");
  // An empty name gives "Unnamed".
  EXPECT_EQ(UntitledRecoveryPath("/s/", "", now), "/s/Unnamed (recovered 2026-12-15 09-04-07).ctf");
}

class HasRecoveryCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs and tests out of each other's folders.
    m_folder = std::filesystem::temp_directory_path() /
               ("ctimer_recovery_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_folder);
    m_file = (m_folder / "month.ctf").string();
    m_copy = RecoveryCopyPath(m_file);
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }
  // Moves a file's modification time back by the given seconds, which fixes which file is older
  // without waiting.
  void Age(const std::string& path, int seconds) {
    std::filesystem::last_write_time(path,
                                     std::filesystem::last_write_time(path) - std::chrono::seconds(seconds));
  }

  std::filesystem::path m_folder;
  std::string m_file, m_copy;
};

TEST_F(HasRecoveryCopyTest, offeredOnlyWhenTheCopyIsNotOlderThanTheFile) {
  EXPECT_FALSE(HasRecoveryCopy(m_file));  // neither exists
  ASSERT_TRUE(WriteFileAtomic(m_file, "file"));
  EXPECT_FALSE(HasRecoveryCopy(m_file));  // no copy

  ASSERT_TRUE(WriteFileAtomic(m_copy, "copy"));
  // The month file is now 60 seconds older than the copy.
  Age(m_file, 60);
  EXPECT_TRUE(HasRecoveryCopy(m_file));  // written after the file

  // The copy is now 60 seconds older than the month file, so it is not offered.
  Age(m_copy, 120);
  EXPECT_FALSE(HasRecoveryCopy(m_file));  // the file was saved later

  ASSERT_TRUE(RemoveFile(m_file));
  EXPECT_TRUE(HasRecoveryCopy(m_file));  // the file is gone: the copy is all there is
}

TEST_F(HasRecoveryCopyTest, aFolderInPlaceOfTheCopy_isNoCopy) {
  ASSERT_TRUE(WriteFileAtomic(m_file, "file"));
  // A folder standing at the copy's path is not taken for a copy.
  std::filesystem::create_directory(m_copy);
  EXPECT_FALSE(HasRecoveryCopy(m_file));
}

}  // namespace
}  // namespace ctimer
