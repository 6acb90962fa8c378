/*
 * Tests where the program's data folder is found and how the files kept there are named and
 * written. The default folder comes from XDG_DATA_HOME or else HOME, and a SavePath.ini beside the
 * program can point elsewhere when that folder exists. Further cases cover the automatic month
 * file's name and lookup, the installation record that counts runs, and the five-byte instance
 * record. ScopedEnv changes one environment variable for a scope, and the Folders fixture gives
 * each test a fresh temp folder named by the gtest random seed and the test name, removed in
 * TearDown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "core/data_folder.h"
#include "core/instance_record.h"

namespace ctimer {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // The old value is saved before the change so the destructor can restore it; a null value unsets
  // the variable, and the name pointer is kept, so it must outlive the object.
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (m_old)
      ::setenv(m_name, m_old->c_str(), 1);
    else
      ::unsetenv(m_name);
  }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

class Folders : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() /
            ("ctimer_data_folder_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removing first clears anything left from an earlier run with the same seed and test name.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    // Ends with a slash so paths are built by plain string joining.
    m_root = m_dir.string() + "/";
  }
  void TearDown() override { fs::remove_all(m_dir); }

  void Put(const std::string& path, const std::string& bytes) const {
    // The temporary stream truncates or creates the file and is closed at the end of the
    // statement, before any read.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path m_dir;
  std::string m_root;
};

TEST_F(Folders, DefaultDataFolder_isUnderXdgDataHomeAndCreated) {
  ScopedEnv xdg("XDG_DATA_HOME", (m_root + "xdg").c_str());
  // The default folder is XDG_DATA_HOME plus the program's two subfolders and a closing slash, and
  // it is created on the way.
  EXPECT_EQ(DefaultDataFolder(), m_root + "xdg/Corvane/Timer/");
  EXPECT_TRUE(fs::is_directory(m_root + "xdg/Corvane/Timer"));
}

TEST_F(Folders, DefaultDataFolder_withoutUsableXdgUsesHomeLocalShare) {
  ScopedEnv home("HOME", (m_root + "home").c_str());
  // An unset, empty or relative XDG_DATA_HOME is passed over for HOME/.local/share.
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/data"}) {
    ScopedEnv env("XDG_DATA_HOME", xdg);
    EXPECT_EQ(DefaultDataFolder(), m_root + "home/.local/share/Corvane/Timer/");
  }
  EXPECT_TRUE(fs::is_directory(m_root + "home/.local/share/Corvane/Timer"));
  // No folder was made relative to the working directory for the relative value.
  EXPECT_FALSE(fs::exists(fs::current_path() / "relative"));
}

TEST_F(Folders, ResolveDataFolder_takesExistingSavePathFolderElseDefault) {
  ScopedEnv xdg("XDG_DATA_HOME", (m_root + "xdg").c_str());
  const std::string program = m_root + "program/";
  const std::string fallback = m_root + "xdg/Corvane/Timer/";
  fs::create_directories(program + "store");
  fs::create_directories(m_root + "elsewhere");
  const auto cwd = fs::current_path();

  bool custom = true;
  EXPECT_EQ(ResolveDataFolder(program, custom), fallback) << "no SavePath.ini";
  // With no SavePath.ini the default folder is used and custom is set to false.
  EXPECT_FALSE(custom);

  const struct {
    std::string value;
    std::string expected;
    bool custom;
  } cases[] = {
      {"store", program + "store/", true},
      {"store/", program + "store/", true},
      {"./store/../store", program + "store/", true},
      {"../elsewhere", m_root + "elsewhere/", true},
      {m_root + "elsewhere", m_root + "elsewhere/", true},
      {"missing", fallback, false},
      {m_root + "missing/", fallback, false},
      {"", fallback, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // A SavePath.ini line holds two spaces, ApplicationStorage="value" and CR LF; relative values
    // are taken from the program folder and normalised with a closing slash, and only a folder
    // that exists sets custom.
    Put(program + "SavePath.ini", "  ApplicationStorage=\"" + c.value + "\"\r\n");
    EXPECT_EQ(ResolveDataFolder(program, custom), c.expected);
    EXPECT_EQ(custom, c.custom);
  }
  // Resolving relative values did not change the working directory.
  EXPECT_EQ(fs::current_path(), cwd);
}

class GermanNames : public NameProvider {
 public:
  // A non-ASCII name for month 3 and "?" for every other month, to show that names come from the
  // given provider.
  std::string LongMonthName(int month) const override { return month == 3 ? "M\xE4rz" : "?"; }
};

TEST(AutomaticMonthFile, nameIsYearMonthAndLongMonthName) {
  // The name is the four-digit year, the two-digit month, a space, the long month name and ".ctf";
  // day and time are ignored.
  EXPECT_EQ(AutomaticMonthFileName({2026, 12, 31}, EnglishNames()), "2026-12 December.ctf");
  EXPECT_EQ(AutomaticMonthFileName({2027, 1, 1, 23, 59, 59}, EnglishNames()), "2027-01 January.ctf");
  EXPECT_EQ(AutomaticMonthFileName({2026, 3, 5}, GermanNames()), "2026-03 M\xE4rz.ctf");
  EXPECT_EQ(AutomaticMonthFilePath("/data/", {2026, 2, 1}, EnglishNames()), "/data/2026-02 February.ctf");
}

TEST_F(Folders, automaticMonthFile_isOnlyTheMonthsOwnName) {
  const DateTime december{2026, 12, 15};
  // A user's own file of the month is never the automatic one.
  std::ofstream(m_root + "2026-12 client A.ctf") << "mine";
  // With only a user's own file present, the path for the English name is still returned.
  EXPECT_EQ(LocateAutomaticMonthFile(m_root, december, EnglishNames()), m_root + "2026-12 December.ctf");
  EXPECT_FALSE(IsAutomaticMonthFileName("2026-12 client A.ctf", december, EnglishNames()));
  EXPECT_FALSE(IsAutomaticMonthFileName("2026-11 November.ctf", december, EnglishNames()));
  EXPECT_TRUE(IsAutomaticMonthFileName("2026-12 December.ctf", december, EnglishNames()));

  // The month's name under another language the program speaks is found.
  std::ofstream(m_root + "2026-12 Dezember.ctf") << "german";
  // A file under the month's name in another language the program knows is found when the English
  // one is absent.
  EXPECT_EQ(LocateAutomaticMonthFile(m_root, december, EnglishNames()), m_root + "2026-12 Dezember.ctf");
  EXPECT_TRUE(IsAutomaticMonthFileName("2026-12 Dezember.ctf", december, EnglishNames()));
  EXPECT_TRUE(IsAutomaticMonthFileName("2026-03 M\xC3\xA4rz.ctf", {2026, 3, 1}, EnglishNames()));
  // The name under the user's own language comes first.
  std::ofstream(m_root + "2026-12 December.ctf") << "english";
  EXPECT_EQ(LocateAutomaticMonthFile(m_root, december, EnglishNames()), m_root + "2026-12 December.ctf");
}

TEST_F(Folders, RecordInstallation_writesRecordAndCountsRuns) {
  const std::string shared = m_root + "shared/Corvane/Timer/";
  const std::string path = shared + "Installation.ini";
  // The folder is created and the first record counts 0 runs, with LastRun written from the given
  // date and time, zero-padded.
  ASSERT_TRUE(RecordInstallation(shared, "/opt/corvane/", {2026, 4, 7, 8, 5, 9}));
  EXPECT_EQ(Get(path),
            "  InstallationDirectory=\"/opt/corvane/\"\r\n"
            "  LanguageFile=\"Languages.ini\"\r\n"
            "  Version=\"Version 3.110 (28.10.2014)\"\r\n"
            "  ProgramRuns=\"0\"\r\n"
            "  LastRun=\"2026-04-07 08:05:09\"\r\n");

  // Each later call adds one to ProgramRuns and replaces LastRun.
  ASSERT_TRUE(RecordInstallation(shared, "/opt/corvane/", {2026, 4, 8, 9, 0, 0}));
  ASSERT_TRUE(RecordInstallation(shared, "/opt/corvane/", {2026, 4, 9, 9, 0, 0}));
  const std::string text = Get(path);
  EXPECT_NE(text.find("  ProgramRuns=\"2\"\r\n"), std::string::npos);
  EXPECT_NE(text.find("  LastRun=\"2026-04-09 09:00:00\"\r\n"), std::string::npos);

  // An existing file without the count counts as one earlier run.
  Put(path, "  Version=\"old\"\r\n");
  ASSERT_TRUE(RecordInstallation(shared, "/opt/corvane/", {2026, 4, 9, 9, 0, 0}));
  EXPECT_NE(Get(path).find("  ProgramRuns=\"1\"\r\n"), std::string::npos);
}

TEST_F(Folders, RecordInstallation_unwritableFolderFailsQuietly) {
  Put(m_root + "plainfile", "x");
  // A plain file where a folder is needed stops creation, and the call returns false.
  EXPECT_FALSE(RecordInstallation(m_root + "plainfile/sub/", "/p/", {}));
}

TEST_F(Folders, InstanceRecord_isFiveBytesLittleEndian) {
  const std::string path = m_root + "Mutex.ini";
  InstanceRecord record;
  record.handle = 0x12345678;
  record.flag = 1;
  // The handle is written as four little-endian bytes, followed by the flag as one byte.
  ASSERT_TRUE(record.Write(path));
  EXPECT_EQ(Get(path), std::string("\x78\x56\x34\x12\x01", 5));

  // The no-handle value is written as FF FF FF FF, which reads back as -1.
  record.handle = InstanceRecord::kNoHandle;
  record.flag = 0;
  ASSERT_TRUE(record.Write(path));
  EXPECT_EQ(Get(path), std::string("\xFF\xFF\xFF\xFF\x00", 5));
}

TEST_F(Folders, InstanceRecord_readTakesHandleOnlyWithFlagOne) {
  const std::string path = m_root + "Mutex.ini";
  const struct {
    const char* name;
    std::string bytes;
    bool ok;
    int handle;
    int flag;
  } cases[] = {
      {"running", std::string("\x39\x30\x00\x00\x01", 5), true, 12345, 1},
      {"no instance", std::string("\xFF\xFF\xFF\xFF\x01", 5), false, -1, 1},
      {"not only one", std::string("\x39\x30\x00\x00\x00", 5), false, -1, 0},
      {"foreign flag", std::string("\x39\x30\x00\x00\x07", 5), false, -1, 7},
      {"longer file", std::string("\x02\x00\x00\x00\x01junk", 9), true, 2, 1},
      {"short file", std::string("\x39\x30\x00", 3), false, -1, 9},
      {"empty file", std::string(), false, -1, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(path, c.bytes);
    InstanceRecord record;
    record.handle = 77;
    record.flag = 9;
    EXPECT_EQ(record.Read(path), c.ok);
    EXPECT_EQ(record.handle, c.handle);
    EXPECT_EQ(record.flag, c.flag);
  }
}

TEST_F(Folders, InstanceRecord_missingFileKeepsFlag) {
  InstanceRecord record;
  record.handle = 5;
  // A missing file resets the handle to the no-handle value, while the flag keeps its initial
  // value, 1 here.
  EXPECT_FALSE(record.Read(m_root + "Mutex.ini"));
  EXPECT_EQ(record.handle, InstanceRecord::kNoHandle);
  EXPECT_EQ(record.flag, 1);
}

}  // namespace
}  // namespace ctimer
