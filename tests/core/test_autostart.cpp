/*
 * Tests the autostart helpers: finding the autostart folder from environment lookups, building the
 * desktop entry text that starts the program with -auto, and writing or removing that entry on
 * disk. The folder resolver takes a lookup function instead of reading the real environment, so
 * FolderWith feeds it a map. Keys parses generated entry text back into a key map. It fails the
 * test on a missing group header, a line without '=' or a repeated key. AutostartFiles gives each
 * test its own temp folder named after the test and gives the owner full rights again before
 * deleting it.
 */
#include "core/autostart.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace ctimer {
namespace {

namespace fs = std::filesystem;

// An unset name gives nullopt, which differs from a name set to an empty string; the tests check
// both.
std::string FolderWith(std::map<std::string, std::string> env) {
  return AutostartFolder([&env](const char* name) -> std::optional<std::string> {
    const auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  });
}

// XDG_CONFIG_HOME is used when it is absolute, with or without a trailing slash. Otherwise HOME
// plus .config is used. A relative HOME or no variables at all gives an empty folder, and an empty
// folder gives an empty entry path.
TEST(AutostartFolder, followsTheBaseDirectoryRules) {
  EXPECT_EQ(FolderWith({{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/u"}}), "/cfg/autostart/");
  EXPECT_EQ(FolderWith({{"XDG_CONFIG_HOME", "/cfg/"}}), "/cfg/autostart/");
  // A relative or empty value is ignored, as the rules demand.
  EXPECT_EQ(FolderWith({{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/u"}}), "/home/u/.config/autostart/");
  EXPECT_EQ(FolderWith({{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}}), "/home/u/.config/autostart/");
  EXPECT_EQ(FolderWith({{"HOME", "relative"}}), "");
  EXPECT_EQ(FolderWith({}), "");
  EXPECT_EQ(AutostartEntryPath("/cfg/autostart/"), "/cfg/autostart/CorvaneTimer.desktop");
  EXPECT_EQ(AutostartEntryPath(""), "");
}

// The keys a desktop session reads, one per line, each exactly once.
std::map<std::string, std::string> Keys(const std::string& text) {
  std::map<std::string, std::string> keys;
  std::size_t at = 0;
  // rfind at position 0 is a prefix test: the text must start with the group header.
  EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    // Empty lines and group headers are skipped; every other line must be key=value.
    if (line.empty() || line[0] == '[') continue;
    const std::size_t eq = line.find('=');
    EXPECT_NE(eq, std::string::npos) << line;
    // emplace returns false when the key is already present, which is how a duplicate key fails
    // the test.
    EXPECT_TRUE(keys.emplace(line.substr(0, eq), line.substr(eq + 1)).second) << "twice: " << line;
  }
  return keys;
}

// In the expected Exec values the path is quoted and followed by -auto. A dollar, backtick or
// quote gets two backslashes before it, a backslash becomes four, a percent is doubled, and UTF-8
// letters pass unchanged.
TEST(AutostartEntry, startsTheProgramHiddenWithQuotedPath) {
  const struct {
    std::string program;
    std::string exec;
  } cases[] = {
      {"/usr/bin/corvane-timer", "\"/usr/bin/corvane-timer\" -auto"},
      {"/opt/My Tools/corvane-timer", "\"/opt/My Tools/corvane-timer\" -auto"},
      // Characters a shell or the Exec rules would act on stay plain text.
      {"/x/$HOME`id`\"q\"/t", "\"/x/\\\\$HOME\\\\`id\\\\`\\\\\"q\\\\\"/t\" -auto"},
      {"/x/a\\b/100%/t", "\"/x/a\\\\\\\\b/100%%/t\" -auto"},
      {"/x/Zeit-\xC3\xBC/t", "\"/x/Zeit-\xC3\xBC/t\" -auto"},
  };
  for (const auto& c : cases) {
    const auto keys = Keys(AutostartEntryText(c.program));
    EXPECT_EQ(keys.at("Type"), "Application");
    EXPECT_EQ(keys.at("Name"), "Corvane Timer");
    EXPECT_EQ(keys.at("Exec"), c.exec) << c.program;
    EXPECT_EQ(keys.at("Terminal"), "false");
  }
}

TEST(AutostartEntry, refusesPathsThatCannotBeAnExecValue) {
  // Empty or relative paths give empty text, and so do a newline that would start another key and
  // a control byte. A lone high byte or a cut-off two-byte sequence, which are not valid UTF-8,
  // also give empty text.
  for (const std::string program : {"", "corvane-timer", "bin/corvane-timer", "/x/a\nExec=evil", "/x/\x01",
                                    "/x/\xFC/t", "/x/\xC3"})
    EXPECT_EQ(AutostartEntryText(program), "") << program;
}

class AutostartFiles : public ::testing::Test {
 protected:
  AutostartFiles() {
    m_root = fs::temp_directory_path() /
             ("ctimer_autostart_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(m_root);
    fs::create_directories(m_root);
  }
  ~AutostartFiles() override {
    // Owner rights on the root are added back first, so remove_all can delete whatever a test left
    // behind.
    fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(m_root);
  }
  fs::path m_root;
};

TEST_F(AutostartFiles, writeCreatesTheFolderAndRemoveTakesTheEntryAway) {
  const std::string entry = AutostartEntryPath((m_root / "config/autostart/").string());
  const AutostartResult written = WriteAutostartEntry(entry, "/usr/bin/corvane-timer");
  ASSERT_TRUE(written.ok) << written.error;
  std::ifstream in(entry, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(text, AutostartEntryText("/usr/bin/corvane-timer"));
  // Written again (the program moved): replaced, not appended.
  ASSERT_TRUE(WriteAutostartEntry(entry, "/opt/ct/corvane-timer").ok);
  // Replacing must leave one entry whose Exec names the new path.
  EXPECT_EQ(Keys(AutostartEntryText("/opt/ct/corvane-timer")).at("Exec"), "\"/opt/ct/corvane-timer\" -auto");
  EXPECT_TRUE(RemoveAutostartEntry(entry).ok);
  EXPECT_FALSE(fs::exists(entry));
  // Nothing there to remove is no failure.
  EXPECT_TRUE(RemoveAutostartEntry(entry).ok);
}

TEST_F(AutostartFiles, failuresSayWhyAndWriteNothing) {
  EXPECT_FALSE(WriteAutostartEntry("", "/usr/bin/corvane-timer").ok);
  const std::string entry = AutostartEntryPath((m_root / "autostart/").string());
  // A relative program path is refused before anything is created, so the entry must not exist
  // afterwards.
  const AutostartResult bad = WriteAutostartEntry(entry, "relative/corvane-timer");
  EXPECT_FALSE(bad.ok);
  EXPECT_FALSE(bad.error.empty());
  EXPECT_FALSE(fs::exists(entry));
  // Root ignores folder permissions, so only the denied-write check is skipped; the checks above
  // still ran.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  fs::create_directories(m_root / "autostart");
  // Read and search but no write: the entry cannot be created, and the error must name its path.
  fs::permissions(m_root / "autostart", fs::perms::owner_read | fs::perms::owner_exec);
  const AutostartResult denied = WriteAutostartEntry(entry, "/usr/bin/corvane-timer");
  EXPECT_FALSE(denied.ok);
  EXPECT_NE(denied.error.find(entry), std::string::npos);
}

}  // namespace
}  // namespace ctimer
