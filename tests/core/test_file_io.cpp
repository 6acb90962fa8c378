/*
 * Exercises the file helpers on a fresh temporary folder per test. Atomic writes replace the whole
 * content through a temporary file, keep the target when anything fails, follow symlinks and set
 * file modes. Reads report errors through LastIoError, and path helpers split names, folders and
 * upper-cased extensions. EntryCount after a write shows that no temporary file was left behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
    // A random suffix keeps parallel or repeated runs from sharing a folder.
    m_folder = fs::temp_directory_path() / ("ctimer_file_io_" + std::to_string(rd()));
    fs::create_directories(m_folder);
  }
  void TearDown() override {
    std::error_code ec;
    // Owner rights are restored first because one test makes the folder read-only, and remove_all
    // would then fail. The error codes are ignored so teardown never throws.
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
  // Fails the calling test when the read fails, so later comparisons cannot pass on an empty
  // string by accident.
  EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
  return bytes;
}

TEST_F(FileIo, writeFileAtomic_replacesWholeContent) {
  const std::string path = Path("month.ctf");
  ASSERT_TRUE(WriteFileAtomic(path, "a much longer first content"));
  // The second content is shorter and contains a zero byte. It must fully replace the first, with
  // no tail left over and no byte cut off.
  ASSERT_TRUE(WriteFileAtomic(path, std::string("new\0bytes", 9)));
  EXPECT_EQ(Content(path), std::string("new\0bytes", 9));
  EXPECT_EQ(EntryCount(), 1);
}

TEST_F(FileIo, writeFileAtomic_targetIsFolder_failsAndKeepsIt) {
  const std::string path = Path("month.ctf");
  fs::create_directory(path);
  std::ofstream(path + "/inside") << "kept";
  // A folder in the way makes the write fail without touching the folder or its contents.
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
  // Root ignores the folder's write permission, so the test could not fail the write.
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
  // A missing file reads as an empty text, and ReadWholeFile clears its output on failure.
  EXPECT_EQ(ReadTextFile(Path("missing.txt")), "");
  std::string bytes = "untouched";
  EXPECT_FALSE(ReadWholeFile(Path("missing.txt"), bytes));
  EXPECT_EQ(bytes, "");
}

TEST_F(FileIo, writeFileAtomic_symlink_writesThroughToItsTarget) {
  fs::create_directory(m_folder / "synced");
  const std::string target = Path("synced/month.ctf");
  ASSERT_TRUE(WriteFileAtomic(target, "old"));
  fs::create_symlink("synced/month.ctf", Path("link.ctf"));
  // The link stays a link and the file it points to gets the new content.
  ASSERT_TRUE(WriteFileAtomic(Path("link.ctf"), "new"));
  EXPECT_TRUE(fs::is_symlink(Path("link.ctf")));
  EXPECT_EQ(Content(target), "new");
  // A link whose target does not exist yet creates the target.
  fs::create_symlink(m_folder / "synced" / "later.ctf", Path("dangling.ctf"));
  ASSERT_TRUE(WriteFileAtomic(Path("dangling.ctf"), "first"));
  EXPECT_TRUE(fs::is_symlink(Path("dangling.ctf")));
  EXPECT_EQ(Content(Path("synced/later.ctf")), "first");
}

TEST_F(FileIo, writeFileAtomic_readOnlyFile_isNotReplaced) {
  const std::string path = Path("month.ctf");
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(WriteFileAtomic(path, "new"));
  // A read-only file is refused rather than replaced, even though the folder itself is writable.
  EXPECT_EQ(LastIoError(), EACCES);
  EXPECT_EQ(IoErrorText(LastIoError()), "permission denied");
  EXPECT_EQ(Content(path), "old");
  EXPECT_EQ(EntryCount(), 1);
}

TEST_F(FileIo, writeFileAtomic_modes) {
  auto modeOf = [](const std::string& path) { return static_cast<int>(fs::status(path).permissions()) & 0777; };
  const mode_t old = ::umask(077);
  // New files follow the umask: 077 gives 0600 and 022 gives 0644.
  ASSERT_TRUE(WriteFileAtomic(Path("private-umask.ctf"), "x"));
  ::umask(022);
  ASSERT_TRUE(WriteFileAtomic(Path("shared-umask.ctf"), "x"));
  // An existing file keeps its mode; a private write never widens it.
  ASSERT_TRUE(WriteFileAtomic(Path("kept.ctf"), "x"));
  fs::permissions(Path("kept.ctf"), static_cast<fs::perms>(0640));
  // A plain write keeps the existing 0640; a Private write sets 0600, and on kept.ctf that narrows
  // 0640 to 0600.
  ASSERT_TRUE(WriteFileAtomic(Path("kept.ctf"), "y"));
  ASSERT_TRUE(WriteFileAtomic(Path("protected.ctf"), "x", WriteAccess::Private));
  ASSERT_TRUE(WriteFileAtomic(Path("kept.ctf"), "z", WriteAccess::Private));
  ::umask(old);
  EXPECT_EQ(modeOf(Path("private-umask.ctf")), 0600);
  EXPECT_EQ(modeOf(Path("shared-umask.ctf")), 0644);
  EXPECT_EQ(modeOf(Path("protected.ctf")), 0600);
  EXPECT_EQ(modeOf(Path("kept.ctf")), 0600);
}

TEST_F(FileIo, readWholeFile_errorsAreResults) {
  std::string bytes;
  // /proc/self/mem fails every read at offset 0 with an I/O error.
  EXPECT_FALSE(ReadWholeFile("/proc/self/mem", bytes));
  EXPECT_EQ(LastIoError(), EIO);
  EXPECT_FALSE(ReadWholeFile(Path("missing.ctf"), bytes));
  EXPECT_EQ(LastIoError(), ENOENT);
  fs::create_directory(Path("folder.ctf"));
  EXPECT_FALSE(ReadWholeFile(Path("folder.ctf"), bytes));
  EXPECT_EQ(LastIoError(), EISDIR);

  const std::string big = Path("big.csv");
  ASSERT_TRUE(WriteFileAtomic(big, std::string(4096, ';')));
  // A 4096-byte file over a limit of 4095 fails with EFBIG and leaves bytes empty. A limit equal
  // to the size succeeds and resets the error to 0.
  EXPECT_FALSE(ReadWholeFile(big, bytes, 4095));
  EXPECT_EQ(LastIoError(), EFBIG);
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(ReadWholeFile(big, bytes, 4096));
  EXPECT_EQ(LastIoError(), 0);
}

TEST_F(FileIo, staleTemporaryFiles_areRemovedAndOthersKept) {
  const std::string path = Path("month.ctf");
  ASSERT_TRUE(WriteFileAtomic(path, "data"));
  // Names of the form "." + file name + "." + six characters are removed. The lock, recovery,
  // other-file and .bak names are kept, which leaves month.ctf plus four files.
  for (const char* name : {".month.ctf.a1B2c3", ".month.ctf.zzzzzz"}) std::ofstream(Path(name)) << "torn";
  for (const char* name : {".month.ctf.lock", ".month.ctf.recovery", ".other.ctf.a1B2c3", "month.ctf.bak"})
    std::ofstream(Path(name)) << "kept";
  RemoveStaleTemporaryFiles(path);
  EXPECT_FALSE(fs::exists(Path(".month.ctf.a1B2c3")));
  EXPECT_FALSE(fs::exists(Path(".month.ctf.zzzzzz")));
  EXPECT_EQ(EntryCount(), 5);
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
  // Repeated separators collapse to one; an empty path stays empty rather than becoming "/".
  EXPECT_EQ(WithTrailingSeparator("/data"), "/data/");
  EXPECT_EQ(WithTrailingSeparator("/data//"), "/data/");
  EXPECT_EQ(WithTrailingSeparator("/"), "/");
  EXPECT_EQ(WithTrailingSeparator(""), "");
}

}  // namespace
}  // namespace ctimer
