/*
 * Tests Settings reading and writing its XML file, Timer.ini. The helpers write raw bytes and read
 * them back, so line endings and element order can be compared exactly. A failed Load resets every
 * field to its default. Save writes a fixed list of keys in order with CRLF line endings, and adds
 * the cipher keys and the later keys at the end only when they differ from their defaults. Number
 * fields keep their text when read, but are written as the value they stand for. Recent entries
 * are kept only for files that exist, at most 16 of them without duplicates.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/settings.h"

namespace ctimer {
namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random seed and the test name give each test and run its own folder, and removing it
    // first clears any leftovers.
    m_dir = fs::temp_directory_path() /
            ("ctimer_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    // The folder ends in a slash, so file names are simply appended.
    m_folder = m_dir.string() + "/";
    m_ini = m_folder + "Timer.ini";
  }
  void TearDown() override { fs::remove_all(m_dir); }

  void Put(const std::string& path, const std::string& bytes) const {
    // Binary mode writes the bytes exactly, keeping any CR before LF.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string Xml(const std::string& entries) const {
    // Wraps entries in the same declaration and InitFile root, with CRLF line endings, that Save
    // produces.
    return "<?xml version='1.0' encoding='utf-8' ?>\r\n<InitFile>\r\n" + entries + "</InitFile>\r\n";
  }

  fs::path m_dir;
  std::string m_folder;
  std::string m_ini;
};

TEST_F(SettingsFile, LoadMissingFile_failsAndGivesDefaults) {
  Settings s;
  // Non-default values are set first, so the checks show that a failed Load resets every field.
  // SafePath comes from the second argument.
  s.WorkHours = "3";
  s.Recent = {"/x.ctf"};
  s.Keys.fixedKey = "changed";
  EXPECT_FALSE(s.Load(m_ini, "/data/"));

  EXPECT_EQ(s.SafePath, "/data/");
  EXPECT_EQ(s.WorkHours, "8");
  EXPECT_EQ(s.WorkMinutes, "0");
  EXPECT_EQ(s.BreakHours, "1");
  EXPECT_EQ(s.BreakMinutes, "0");
  EXPECT_EQ(s.RefreshIntervall, "10");
  EXPECT_FALSE(s.AutoTXT);
  EXPECT_TRUE(s.AutoHTML);
  EXPECT_TRUE(s.WorkHint);
  EXPECT_FALSE(s.BreakHint);
  EXPECT_FALSE(s.OneInstance);
  EXPECT_TRUE(s.Tabfolders);
  EXPECT_EQ(s.MonthBrowserWidth, 116);
  EXPECT_TRUE(s.Highlight);
  EXPECT_TRUE(s.NoSeconds);
  EXPECT_TRUE(s.UseSalary);
  EXPECT_EQ(s.DefaultSalary, "15,00");
  EXPECT_EQ(s.Currency, "\x80");
  EXPECT_EQ(s.SupervisorPwd, "");
  EXPECT_TRUE(s.Recent.empty());
  EXPECT_EQ(s.WinPos, "20-20-640-410");
  // Compared with a default-built CipherKeys rather than with literal key text.
  EXPECT_EQ(s.Keys.fixedKey, CipherKeys{}.fixedKey);
  EXPECT_EQ(s.Keys.defaultFileKey, CipherKeys{}.defaultFileKey);
}

TEST_F(SettingsFile, SaveDefaults_writesEveryKeyInOrderByteForByte) {
  Settings s;
  // Only SafePath differs from the defaults. The empty recent list writes no Recent element, and
  // keys at their defaults write nothing.
  s.SafePath = "/home/u/.local/share/Corvane/Timer/";
  ASSERT_TRUE(s.Save(m_ini));
  EXPECT_EQ(Get(m_ini), Xml("  <SafePath>/home/u/.local/share/Corvane/Timer/</SafePath>\r\n"
                            "  <WorkHours>8</WorkHours>\r\n"
                            "  <WorkMinutes>0</WorkMinutes>\r\n"
                            "  <BreakHours>1</BreakHours>\r\n"
                            "  <BreakMinutes>0</BreakMinutes>\r\n"
                            "  <RefreshIntervall>10</RefreshIntervall>\r\n"
                            "  <AutoTXT>0</AutoTXT>\r\n"
                            "  <AutoHTML>1</AutoHTML>\r\n"
                            "  <WorkHint>1</WorkHint>\r\n"
                            "  <BreakHint>0</BreakHint>\r\n"
                            "  <NoAutoFile>0</NoAutoFile>\r\n"
                            "  <AutoWorkStart>0</AutoWorkStart>\r\n"
                            "  <AutoWorkEnd>0</AutoWorkEnd>\r\n"
                            "  <PauseDialog>0</PauseDialog>\r\n"
                            "  <OneInstance>0</OneInstance>\r\n"
                            "  <Tabfolders>1</Tabfolders>\r\n"
                            "  <MonthBrowser>0</MonthBrowser>\r\n"
                            "  <MonthBrowserWidth>116</MonthBrowserWidth>\r\n"
                            "  <DispCalendar>0</DispCalendar>\r\n"
                            "  <Highlight>1</Highlight>\r\n"
                            "  <MenDeactivate>0</MenDeactivate>\r\n"
                            "  <NoSeconds>1</NoSeconds>\r\n"
                            "  <UseSalary>1</UseSalary>\r\n"
                            "  <DefaultSalary>15,00</DefaultSalary>\r\n"
                            "  <Currency>\x80</Currency>\r\n"
                            "  <UseSupervisorPwd>0</UseSupervisorPwd>\r\n"
                            "  <SupervisorPwd></SupervisorPwd>\r\n"
                            "  <WinPos>20-20-640-410</WinPos>\r\n"));
}

TEST_F(SettingsFile, SaveThenLoad_keepsEveryValue) {
  // Both files are created because Load keeps only recent entries whose files exist.
  const std::string first = m_folder + "2026-01 January.ctf";
  const std::string second = m_folder + "2026-02 February.ctf";
  Put(first, "x");
  Put(second, "x");

  Settings out;
  out.SafePath = "/months/";
  out.WorkHours = "7";
  out.WorkMinutes = "30";
  out.BreakHours = "0";
  out.BreakMinutes = "45";
  out.RefreshIntervall = "5";
  out.AutoTXT = true;
  out.AutoHTML = false;
  out.WorkHint = false;
  out.BreakHint = true;
  out.NoAutoFile = true;
  out.AutoWorkStart = true;
  out.AutoWorkEnd = true;
  out.PauseDialog = true;
  out.OneInstance = true;
  out.Tabfolders = false;
  out.MonthBrowser = true;
  out.MonthBrowserWidth = 250;
  out.DispCalendar = true;
  out.Highlight = false;
  out.MenDeactivate = true;
  out.NoSeconds = false;
  out.UseSalary = false;
  out.DefaultSalary = "22,50";
  out.Currency = "$";
  out.UseSupervisorPwd = true;
  out.SupervisorPwd = "0a1b2c";
  // The recent list is stored newest first and comes back in the same order.
  out.Recent = {second, first};
  out.WinPos = "MAX";
  ASSERT_TRUE(out.Save(m_ini));

  Settings in;
  // The second argument goes unused here, as the file holds its own SafePath.
  ASSERT_TRUE(in.Load(m_ini, "/unused/"));
  EXPECT_EQ(in.SafePath, "/months/");
  EXPECT_EQ(in.WorkHours, "7");
  EXPECT_EQ(in.WorkMinutes, "30");
  EXPECT_EQ(in.BreakHours, "0");
  EXPECT_EQ(in.BreakMinutes, "45");
  EXPECT_EQ(in.RefreshIntervall, "5");
  EXPECT_EQ(in.RefreshSeconds(), 5);
  EXPECT_TRUE(in.AutoTXT);
  EXPECT_FALSE(in.AutoHTML);
  EXPECT_FALSE(in.WorkHint);
  EXPECT_TRUE(in.BreakHint);
  EXPECT_TRUE(in.NoAutoFile);
  EXPECT_TRUE(in.AutoWorkStart);
  EXPECT_TRUE(in.AutoWorkEnd);
  EXPECT_TRUE(in.PauseDialog);
  EXPECT_TRUE(in.OneInstance);
  EXPECT_FALSE(in.Tabfolders);
  EXPECT_TRUE(in.MonthBrowser);
  EXPECT_EQ(in.MonthBrowserWidth, 250);
  EXPECT_TRUE(in.DispCalendar);
  EXPECT_FALSE(in.Highlight);
  EXPECT_TRUE(in.MenDeactivate);
  EXPECT_FALSE(in.NoSeconds);
  EXPECT_FALSE(in.UseSalary);
  EXPECT_EQ(in.DefaultSalary, "22,50");
  EXPECT_EQ(in.Currency, "$");
  EXPECT_TRUE(in.UseSupervisorPwd);
  EXPECT_EQ(in.SupervisorPwd, "0a1b2c");
  EXPECT_EQ(in.Recent, (std::vector<std::string>{second, first}));
  EXPECT_EQ(in.WinPos, "MAX");
}

TEST_F(SettingsFile, NumberBoxes_keepTextOnReadAndWriteTheValuesTheyStoodFor) {
  // Non-numeric texts come back unchanged, while the readers fall back to 8 hours and a 10-second
  // refresh.
  Put(m_ini, Xml("  <WorkHours>x</WorkHours>\r\n  <RefreshIntervall>abc</RefreshIntervall>\r\n"));
  Settings s;
  ASSERT_TRUE(s.Load(m_ini, "/d/"));
  EXPECT_EQ(s.WorkHours, "x");
  EXPECT_EQ(s.RefreshIntervall, "abc");
  EXPECT_EQ(s.RefreshSeconds(), 10);
  EXPECT_EQ(s.WorkHoursValue(), 8);

  // Each field is saved as the value its text stands for: "5min" as 0 minutes, the empty break
  // hours as 1 and "-" as 0.
  s.WorkMinutes = "5min";
  s.BreakHours = "";
  s.BreakMinutes = "-";
  ASSERT_TRUE(s.Save(m_ini));
  const std::string text = Get(m_ini);
  EXPECT_NE(text.find("  <WorkHours>8</WorkHours>\r\n"), std::string::npos);
  EXPECT_NE(text.find("  <WorkMinutes>0</WorkMinutes>\r\n"), std::string::npos);
  // The value the break target stood for, not the work hours' default.
  EXPECT_NE(text.find("  <BreakHours>1</BreakHours>\r\n"), std::string::npos);
  EXPECT_NE(text.find("  <BreakMinutes>0</BreakMinutes>\r\n"), std::string::npos);
  EXPECT_NE(text.find("  <RefreshIntervall>10</RefreshIntervall>\r\n"), std::string::npos);

  // Reading the saved file gives the same numbers the odd texts stood for.
  Settings again;
  ASSERT_TRUE(again.Load(m_ini, "/d/"));
  EXPECT_EQ(again.WorkHoursValue(), s.WorkHoursValue());
  EXPECT_EQ(again.WorkMinutesValue(), s.WorkMinutesValue());
  EXPECT_EQ(again.BreakHoursValue(), s.BreakHoursValue());
  EXPECT_EQ(again.BreakMinutesValue(), s.BreakMinutesValue());
}

// Each case puts the same text into four fields with different fallbacks: 8, 0, 1 and 10. Zero and
// negatives pass for the hour and minute readers, but the refresh reader still gives 10. Trailing
// letters and a number too large for int fall back.
TEST(SettingsValues, NumberReaders_fallBackOnNonNumbers) {
  const struct {
    std::string text;
    int hours, minutes, breakHours, refresh;
  } cases[] = {
      {"6", 6, 6, 6, 6},
      {"abc", 8, 0, 1, 10},
      {"", 8, 0, 1, 10},
      {"0", 0, 0, 0, 10},
      {"-2", -2, -2, -2, 10},
      {"7x", 8, 0, 1, 10},
      {"99999999999", 8, 0, 1, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Settings s;
    // Break minutes are not set, so only these four fields are checked.
    s.WorkHours = s.WorkMinutes = s.BreakHours = s.RefreshIntervall = c.text;
    EXPECT_EQ(s.WorkHoursValue(), c.hours);
    EXPECT_EQ(s.WorkMinutesValue(), c.minutes);
    EXPECT_EQ(s.BreakHoursValue(), c.breakHours);
    EXPECT_EQ(s.RefreshSeconds(), c.refresh);
  }
}

TEST_F(SettingsFile, MonthBrowserWidthOfZeroOrLess_gives116) {
  // A width of zero or less is replaced by the default 116.
  for (const std::string width : {"-5", "0"}) {
    Put(m_ini, Xml("  <MonthBrowserWidth>" + width + "</MonthBrowserWidth>\r\n"));
    Settings s;
    ASSERT_TRUE(s.Load(m_ini, "/d/"));
    EXPECT_EQ(s.MonthBrowserWidth, 116) << width;
  }
}

TEST_F(SettingsFile, RecentEntriesOfMissingFiles_areDropped) {
  // b.ctf is never created, so its entry is dropped.
  const std::string a = m_folder + "a.ctf", b = m_folder + "b.ctf", c = m_folder + "c.ctf";
  Put(a, "x");
  Put(c, "x");
  // Read before MenDeactivate, so the entries come back also with recording off.
  Put(m_ini, Xml("  <Recent>" + a + "</Recent>\r\n  <Recent>" + b + "</Recent>\r\n  <Recent>" + c +
                 "</Recent>\r\n  <MenDeactivate>1</MenDeactivate>\r\n"));
  Settings s;
  ASSERT_TRUE(s.Load(m_ini, "/d/"));
  EXPECT_EQ(s.Recent, (std::vector<std::string>{a, c}));
  EXPECT_TRUE(s.MenDeactivate);

  // A second load starts from an empty list.
  ASSERT_TRUE(s.Load(m_ini, "/d/"));
  EXPECT_EQ(s.Recent.size(), 2u);
}

TEST_F(SettingsFile, StoredRecentList_keepsItsSixteenNewestWithoutDuplicates) {
  // Twenty files and one of them twice, as a hand-edited Timer.ini may hold.
  std::string entries;
  std::vector<std::string> files;
  for (int i = 1; i <= 20; ++i) {
    files.push_back(m_folder + std::to_string(i) + ".ctf");
    Put(files.back(), "x");
    entries += "  <Recent>" + files.back() + "</Recent>\r\n";
    if (i == 2) entries += "  <Recent>" + files[0] + "</Recent>\r\n";
  }
  Put(m_ini, Xml(entries));
  Settings s;
  ASSERT_TRUE(s.Load(m_ini, "/d/"));
  EXPECT_EQ(s.Recent, std::vector<std::string>(files.begin(), files.begin() + 16));
}

TEST_F(SettingsFile, CipherKeys_writtenOnlyWhenChangedAndReadBack) {
  Settings s;
  // With both keys at their defaults, neither element is written.
  ASSERT_TRUE(s.Save(m_ini));
  EXPECT_EQ(Get(m_ini).find("CipherKey"), std::string::npos);
  EXPECT_EQ(Get(m_ini).find("DefaultFileKey"), std::string::npos);

  // Only the changed default-file key is written, directly after WinPos at the end of the file.
  s.Keys.defaultFileKey = "Other";
  ASSERT_TRUE(s.Save(m_ini));
  std::string text = Get(m_ini);
  EXPECT_EQ(text.find("CipherKey"), std::string::npos);
  const std::string tail =
      "  <WinPos>20-20-640-410</WinPos>\r\n  <DefaultFileKey>Other</DefaultFileKey>\r\n</InitFile>\r\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

  // A changed fixed key is written as well, and both keys read back.
  s.Keys.fixedKey = "AnotherFixedKey0123456789abcdefg";
  ASSERT_TRUE(s.Save(m_ini));
  Settings in;
  ASSERT_TRUE(in.Load(m_ini, "/d/"));
  EXPECT_EQ(in.Keys.fixedKey, "AnotherFixedKey0123456789abcdefg");
  EXPECT_EQ(in.Keys.defaultFileKey, "Other");
}

TEST_F(SettingsFile, FileOfOtherVersion_readsKnownKeysAndDropsOthersOnSave) {
  // A different root element, LF line endings and an unknown key do not stop known keys from being
  // read. Save writes the InitFile form without the unknown key.
  Put(m_ini,
      "<?xml version='1.0'?>\n<Config>\n  <OldKey>1</OldKey>\n  <WorkHours>6</WorkHours>\n</Config>\n");
  Settings s;
  ASSERT_TRUE(s.Load(m_ini, "/d/"));
  EXPECT_EQ(s.WorkHours, "6");
  ASSERT_TRUE(s.Save(m_ini));
  const std::string text = Get(m_ini);
  EXPECT_EQ(text.find("OldKey"), std::string::npos);
  // 13 is the length of "</InitFile>\r\n", so this checks that the closing tag ends the file.
  EXPECT_EQ(text.rfind("</InitFile>\r\n"), text.size() - 13);
}

TEST_F(SettingsFile, LaterKeys_writtenLastWhenChangedAndReadBack) {
  Settings s;
  ASSERT_TRUE(s.Save(m_ini));
  EXPECT_EQ(Get(m_ini).find("CarryBalance"), std::string::npos);
  EXPECT_EQ(Get(m_ini).find("AskAfterSleep"), std::string::npos);

  // CarryBalance and AskAfterSleep are written only once they differ from their defaults, false
  // and true, and then after DefaultFileKey.
  s.Keys.defaultFileKey = "Other";
  s.CarryBalance = true;
  s.AskAfterSleep = false;
  ASSERT_TRUE(s.Save(m_ini));
  const std::string text = Get(m_ini);
  const std::string tail =
      "  <DefaultFileKey>Other</DefaultFileKey>\r\n  <CarryBalance>1</CarryBalance>\r\n"
      "  <AskAfterSleep>0</AskAfterSleep>\r\n</InitFile>\r\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

  Settings in;
  ASSERT_TRUE(in.Load(m_ini, "/d/"));
  EXPECT_TRUE(in.CarryBalance);
  EXPECT_FALSE(in.AskAfterSleep);
  Settings defaults;
  EXPECT_FALSE(defaults.CarryBalance);
  EXPECT_TRUE(defaults.AskAfterSleep);
}

}  // namespace
}  // namespace ctimer
