/*
 * Tests text lookup. BuiltInText holds default texts for keys written either as a window name and
 * a member name joined by a dot, or as bare m_aMenSc names. TextStore lays non-empty values from a
 * language text over those defaults; the text uses indented key="value" lines ending in CRLF, and
 * Apply loads such a file by path. ChooseLanguageFile reads Languages.ini in a folder and returns
 * the file paired with the DefautltLanguage name. The LanguageFiles fixture gives each test its
 * own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/text_store.h"

namespace ctimer {
namespace {

namespace fs = std::filesystem;

// The folder name joins the random seed and the test name, so each test writes into its own
// folder. The folder is emptied before use and removed in TearDown.
class LanguageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() /
            ("ctimer_text_store_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    // The trailing slash lets the expected file paths be built by simply appending a file name.
    m_folder = m_dir.string() + "/";
  }
  void TearDown() override { fs::remove_all(m_dir); }
  void Put(const std::string& name, const std::string& bytes) const {
    // Binary mode writes the CRLF line endings to the file unchanged.
    std::ofstream(m_folder + name, std::ios::binary) << bytes;
  }

  fs::path m_dir;
  std::string m_folder;
};

// An unknown key gives the empty string. So does a window member given without its window prefix,
// as with MenFile.
TEST(BuiltInText, givesTheDefaultOfEachWindowsKeys) {
  const struct {
    const char* key;
    std::string text;
  } cases[] = {
      {"m_aMenScShift", "Shift"},
      {"m_aMenScCtrl", "Ctrl"},
      {"m_aMenScAlt", "Alt"},
      {"m_aMenScDelete", "Del"},
      {"m_aMenScInsert", "Ins"},
      {"m_aMenScF", "F"},
      {"FrmMain.MenFile", "File"},
      {"FrmMain.MenHowToUse", "Help"},
      {"FrmMain.MenTQuit", "Quit timer"},
      {"FrmMain.OpdFile", "Corvane Timer Files(*.ctf)|*.ctf|CSV Files (*.csv)|*.csv"},
      {"FrmMain.m_aMOpenFailed", "The file %s cannot be opened!"},
      {"FrmUnit.MenExit", "Exit timer"},
      {"FrmUnit.StgTime5", "Pause time"},
      {"FrmUnit.StgTime9", "Salary"},
      {"FrmUnit.LblCurrentMonth", "Is:"},
      {"FrmUnit.EdtSalaryCurrency", "Currency, e.g \x80 or $"},
      {"FrmUnit.m_aMHours", " hours."},
      {"FrmUnit.SvdFile",
       "Corvane Timer Files (*.ctf)|*.ctf|CSV Files (*.csv)|*.csv|Text Export Files (*.txt)|*.txt|"
       "HTML Export Files (*.htm)|*.htm"},
      {"FrmSet.BtnHoliday", "Vacation"},
      {"FrmSet.m_aMIllegal", "Illegal value. Check your input!"},
      {"FrmOpt.LblOneInstance", "Allow only one instance of 'Corvane Timer'"},
      {"FrmPrint.Caption", "Print preview"},
      {"FrmNew.Caption", "Date"},
      {"FrmPass.m_aMNoMatch", "Password and confirmation do not match! Correct your input"},
      {"FrmProp.LblSize", "Size [KB]"},
      {"FrmMain.NoSuchKey", ""},
      {"MenFile", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(BuiltInText(c.key), c.text) << c.key;
}

// Each day-type mark is its word padded with spaces to 17 characters. That is the length of a
// break entry such as 12:00:00-12:30:00, which is 8 + 1 + 8 characters.
TEST(BuiltInText, dayTypeMarksHaveTheLengthOfABreakEntry) {
  const struct {
    const char* key;
    const char* word;
  } marks[] = {{"FrmMain.m_aMHoliday", "Vacation"},
               {"FrmMain.m_aMIllness", "Illness"},
               {"FrmMain.m_aMSliding", "Sliding day"},
               {"FrmMain.m_aMHolidayByLand", "Holiday"}};
  for (const auto& m : marks) {
    const std::string text = BuiltInText(m.key);
    EXPECT_EQ(text.size(), 17u) << m.key;
    EXPECT_EQ(text.substr(0, std::string(m.word).size()), m.word);
    EXPECT_EQ(text.find_first_not_of(' ', std::string(m.word).size()), std::string::npos) << m.key;
  }
}

// The grid header is a fixed-width line of 96 characters that starts with the Date and Day columns
// and ends with Comment.
TEST(BuiltInText, gridHeaderIs96Characters) {
  const std::string header = BuiltInText("FrmUnit.m_aMGridHeader");
  EXPECT_EQ(header.size(), 96u);
  EXPECT_EQ(header.substr(0, 16), "Date        Day ");
  EXPECT_EQ(header.substr(header.size() - 7), "Comment");
}

// An empty language value does not hide the built-in text. A second argument to LookupText beats
// the built-in default but not a loaded language text: FrmUnit.MenExit gives "Exit" instead of
// "Exit timer", while FrmMain.MenFile stays "Datei".
TEST(TextStore, languageTextOverridesOnlyNonEmptyKeys) {
  TextStore store;
  store.LoadFromText("  FrmMain.MenFile=\"Datei\"\r\n  FrmMain.MenNew=\"\"\r\n  m_aMenScCtrl=\"Strg\"\r\n");
  EXPECT_EQ(store.LookupText("FrmMain.MenFile"), "Datei");
  EXPECT_EQ(store.LookupText("FrmMain.MenNew"), "New");
  EXPECT_EQ(store.LookupText("FrmMain.MenOpen"), "Open");
  EXPECT_EQ(store.LookupText("m_aMenScCtrl"), "Strg");
  EXPECT_EQ(store.LookupText("FrmUnit.MenExit", "Exit"), "Exit");
  EXPECT_EQ(store.LookupText("FrmMain.MenFile", "x"), "Datei");
  // Repeated lookups do not depend on each other.
  EXPECT_EQ(store.LookupText("FrmMain.MenFile"), "Datei");
}

// Apply records the path even when the file is missing, and lookups then fall back to the built-in
// texts. An empty path clears the recorded path, and both an empty path and an empty file drop
// texts loaded earlier.
TEST_F(LanguageFiles, Apply_loadsFileOrFallsBackToBuiltInTexts) {
  Put("Deutsch.lng", "  FrmMain.MenFile=\"Datei\"\r\n");
  TextStore store;
  store.Apply(m_folder + "Deutsch.lng");
  EXPECT_EQ(store.FilePath(), m_folder + "Deutsch.lng");
  EXPECT_EQ(store.LookupText("FrmMain.MenFile"), "Datei");

  store.Apply(m_folder + "Missing.lng");
  EXPECT_EQ(store.FilePath(), m_folder + "Missing.lng");
  EXPECT_EQ(store.LookupText("FrmMain.MenFile"), "File");

  store.Apply(m_folder + "Deutsch.lng");
  store.Apply("");
  EXPECT_EQ(store.FilePath(), "");
  EXPECT_EQ(store.LookupText("FrmMain.MenFile"), "File");

  Put("Empty.lng", "");
  store.Apply(m_folder + "Deutsch.lng");
  store.Apply(m_folder + "Empty.lng");
  EXPECT_EQ(store.LookupText("FrmMain.MenFile"), "File");
}

// Each case rewrites Languages.ini with a different DefautltLanguage value followed by the same
// three pairs. A match returns the folder plus that pair's file name. A case difference, an
// unlisted name or an empty name gives an empty string.
TEST_F(LanguageFiles, ChooseLanguageFile_takesThePairWhoseNameMatches) {
  const std::string pairs =
      "  LanguageName=\"English\"\r\n  LanguageFile=\"English.lng\"\r\n"
      "  LanguageName=\"Deutsch\"\r\n  LanguageFile=\"Deutsch.lng\"\r\n"
      "  LanguageName=\"Italiano\"\r\n  LanguageFile=\"Italiano.lng\"\r\n";
  const struct {
    const char* wanted;
    std::string expected;
  } cases[] = {
      {"Deutsch", "Deutsch.lng"},
      {"English", "English.lng"},
      {"Italiano", "Italiano.lng"},
      {"deutsch", ""},  // names compare case-sensitively
      {"Français", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wanted);
    Put("Languages.ini", std::string("  DefautltLanguage=\"") + c.wanted + "\"\r\n" + pairs);
    EXPECT_EQ(ChooseLanguageFile(m_folder), c.expected.empty() ? "" : m_folder + c.expected);
  }
}

// With no Languages.ini the result is empty. An earlier pair with an empty LanguageFile also gives
// an empty result, even though a later Deutsch pair would match.
TEST_F(LanguageFiles, ChooseLanguageFile_stopsAtIncompletePairOrMissingList) {
  EXPECT_EQ(ChooseLanguageFile(m_folder), "");
  Put("Languages.ini",
      "  DefautltLanguage=\"Deutsch\"\r\n"
      "  LanguageName=\"English\"\r\n  LanguageFile=\"\"\r\n"
      "  LanguageName=\"Deutsch\"\r\n  LanguageFile=\"Deutsch.lng\"\r\n");
  EXPECT_EQ(ChooseLanguageFile(m_folder), "");
}

}  // namespace
}  // namespace ctimer
