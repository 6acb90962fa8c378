/*
 * Tests ComputeFileProperties and FormatFileSize. ComputeFileProperties takes a path and the
 * current DateTime. For an existing file it reports the name, the folder with a trailing slash,
 * the extension, the modification time and the size. For a path that is no regular file it falls
 * back to midnight of the given day and an empty size. FormatFileSize divides the byte count by
 * 1024, shows two decimals with a comma and appends the raw count.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "core/file_io.h"
#include "core/file_properties.h"

namespace ctimer {
namespace {

class FilePropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep the folders of parallel runs and of separate tests apart.
    m_folder = std::filesystem::temp_directory_path() /
               ("ctimer_props_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }
  std::string Path(const std::string& name) const { return (m_folder / name).string(); }

  std::filesystem::path m_folder;
};

TEST_F(FilePropertiesTest, existingFile_givesNameFolderTypeDateAndSize) {
  const std::string path = Path("2014-03 March.ctf");
  ASSERT_TRUE(WriteFileAtomic(path, std::string(2560, 'x')));
  // 2014-03-03 14:05:09 UTC; the tests run with TZ=UTC.
  utimbuf times{1393855509, 1393855509};
  ASSERT_EQ(::utime(path.c_str(), &times), 0);

  // The 2020 date is not used because the file exists; the size 2560 / 1024 = 2.5 gives "2,50".
  const FileProperties p = ComputeFileProperties(path, DateTime{2020, 1, 2, 3, 4, 5});
  EXPECT_EQ(p.FileName, "2014-03 March.ctf");
  EXPECT_EQ(p.Folder, m_folder.string() + "/");
  EXPECT_EQ(p.Type, ".ctf");
  EXPECT_EQ(p.Date, "2014-03-03 14:05:09");
  EXPECT_EQ(p.Size, "2,50 (2560 Bytes)");
}

TEST_F(FilePropertiesTest, fileNeverWritten_givesTodayAtMidnightAndNoSize) {
  const FileProperties p = ComputeFileProperties(Path("new.ctf"), DateTime{2014, 3, 3, 17, 45, 12});
  EXPECT_EQ(p.FileName, "new.ctf");
  EXPECT_EQ(p.Type, ".ctf");
  EXPECT_EQ(p.Date, "2014-03-03 00:00:00");
  EXPECT_EQ(p.Size, "");
}

TEST_F(FilePropertiesTest, folderOrNameWithoutExtension_isNotTakenForTheFile) {
  // A folder of that name is no month file; a dot in the folder is no type.
  const std::string folder = Path("dir.v2");
  std::filesystem::create_directories(folder);
  // A directory is treated like a missing file: no size, and midnight of the given day.
  FileProperties p = ComputeFileProperties(folder, DateTime{2014, 3, 3, 1, 2, 3});
  EXPECT_EQ(p.Size, "");
  EXPECT_EQ(p.Date, "2014-03-03 00:00:00");

  p = ComputeFileProperties(folder + "/README", DateTime{});
  EXPECT_EQ(p.FileName, "README");
  EXPECT_EQ(p.Folder, folder + "/");
  // The dot in "dir.v2" belongs to the folder, so a name without a dot has no type.
  EXPECT_EQ(p.Type, "");
}

TEST(FormatFileSizeTest, usesTheDecimalComma) {
  struct Case {
    unsigned long long bytes;
    const char* text;
  };
  // 1023 / 1024 rounds up to "1,00"; 5000000000 / 1024 = 4882812.5, written with no thousands
  // separator.
  for (const Case& c :
       {Case{0, "0,00 (0 Bytes)"}, Case{1023, "1,00 (1023 Bytes)"}, Case{1536, "1,50 (1536 Bytes)"},
        Case{5000000000ULL, "4882812,50 (5000000000 Bytes)"}})
    EXPECT_EQ(FormatFileSize(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace ctimer
