#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/file_io.h"

namespace ctimer {
namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    m_folder = fs::temp_directory_path() / ("ctimer_file_io_" + std::to_string(rd()));
    fs::create_directories(m_folder);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_folder, ec);
  }
  std::string Path(const std::string& name) const { return (m_folder / name).string(); }
  // Everything in the folder, so a left-over temporary file shows up.
  int EntryCount() const {
    return static_cast<int>(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()));
  }

  fs::path m_folder;
};

std::string Content(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
  return bytes;
}

TEST_F(FileIo, writeFileAtomic_replacesWholeContent) {
  const std::string path = Path("month.ctf");
  ASSERT_TRUE(WriteFileAtomic(path, "a much longer first content"));
  ASSERT_TRUE(WriteFileAtomic(path, std::string("new\0bytes", 9)));
  EXPECT_EQ(Content(path), std::string("new\0bytes", 9));
  EXPECT_EQ(EntryCount(), 1);
}

TEST_F(FileIo, writeFileAtomic_targetIsFolder_failsAndKeepsIt) {
  const std::string path = Path("month.ctf");
  fs::create_directory(path);
  std::ofstream(path + "/inside") << "kept";
  EXPECT_FALSE(WriteFileAtomic(path, "new"));
  EXPECT_TRUE(DirectoryExists(path));
  EXPECT_EQ(Content(path + "/inside"), "kept");
  EXPECT_EQ(EntryCount(), 1);
}

TEST_F(FileIo, writeFileAtomic_missingFolder_fails) {
  EXPECT_FALSE(WriteFileAtomic(Path("no/such/month.ctf"), "new"));
  EXPECT_FALSE(WriteFileAtomic("", "new"));
  EXPECT_EQ(EntryCount(), 0);
}

TEST_F(FileIo, writeFileAtomic_folderNotWritable_keepsOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  const std::string path = Path("month.ctf");
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(WriteFileAtomic(path, "new"));
  fs::permissions(m_folder, fs::perms::owner_all);
  EXPECT_EQ(Content(path), "old");
  EXPECT_EQ(EntryCount(), 1);
}

TEST_F(FileIo, readTextFile_stopsAtZeroByte) {
  const std::string path = Path("text.txt");
  ASSERT_TRUE(WriteFileAtomic(path, std::string("abc\0def", 7)));
  EXPECT_EQ(ReadTextFile(path), "abc");
  EXPECT_EQ(ReadTextFile(Path("missing.txt")), "");
  std::string bytes = "untouched";
  EXPECT_FALSE(ReadWholeFile(Path("missing.txt"), bytes));
  EXPECT_EQ(bytes, "");
}

TEST(FilePaths, nameFolderAndExtension) {
  const struct {
    const char* path;
    const char* name;
    const char* folder;
    const char* extension;
  } cases[] = {
      {"/home/u/2014-10 October.ctf", "2014-10 October.ctf", "/home/u/", ".CTF"},
      {"C:\\Timer\\month.Csv", "month.Csv", "C:\\Timer\\", ".CSV"},
      {"report.html", "report.html", "", ".HTML"},
      {"a.b/file", "file", "a.b/", ""},
      {"/data/.hidden", ".hidden", "/data/", ".HIDDEN"},
      {"/data/", "", "/data/", ""},
      {"month.ctf.bak", "month.ctf.bak", "", ".BAK"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
    EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(ExtensionUpper(c.path), c.extension) << c.path;
  }
}

TEST(FilePaths, withTrailingSeparator_exactlyOne) {
  EXPECT_EQ(WithTrailingSeparator("/data"), "/data/");
  EXPECT_EQ(WithTrailingSeparator("/data//"), "/data/");
  EXPECT_EQ(WithTrailingSeparator("/"), "/");
  EXPECT_EQ(WithTrailingSeparator(""), "");
}

}  // namespace
}  // namespace ctimer
