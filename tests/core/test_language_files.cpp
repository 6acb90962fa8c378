// The language files we ship, read the way the program reads them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/program_folder.h"
#include "core/text_store.h"

namespace ctimer {
namespace {

const std::string kLangFolder = std::string(CTIMER_TEST_DATA) + "/../../lang/";

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  // The search resumes after each match, so matches never overlap: "%s%s" holds 2, and "aaa" holds
  // "aa" only once.
  for (std::size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + part.size()))
    ++count;
  return count;
}

std::vector<std::size_t> WordStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] != ' ' && (i == 0 || text[i - 1] == ' ')) starts.push_back(i);
  return starts;
}

// Each line on its own, so a lookup that finds another key's value shows.
std::map<std::string, std::string> LinesOf(const std::string& bytes) {
  std::map<std::string, std::string> entries;
  std::size_t from = 0;
  while (from < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", from);
    // A last line without CR LF is reported and ends the loop.
    EXPECT_NE(end, std::string::npos) << "a line without CR LF at byte " << from;
    if (end == std::string::npos) break;
    const std::string line = bytes.substr(from, end - from);
    from = end + 2;
    const std::size_t eq = line.find("=\"");
    // Each line must be two spaces, the key, =", the value and a closing quote; a line without ="
    // fails the test and is skipped.
    EXPECT_TRUE(line.rfind("  ", 0) == 0 && eq != std::string::npos && line.back() == '"') << line;
    if (eq == std::string::npos) continue;
    // For the 7-byte line   A="b", eq is 3, so the key is the 1 byte from index 2 and the value
    // the 7 - 3 - 3 = 1 byte from index 5.
    entries[line.substr(2, eq - 2)] = line.substr(eq + 2, line.size() - eq - 3);
  }
  return entries;
}

TEST(LanguageFiles, germanCoversEveryKeyWithItsOwnText) {
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(kLangFolder + "Deutsch.lng", bytes));
  const std::map<std::string, std::string> lines = LinesOf(bytes);
  TextStore texts;
  texts.Apply(kLangFolder + "Deutsch.lng");

  for (const std::string& key : BuiltInKeys()) {
    const std::string builtIn = BuiltInText(key);
    // Comparing the lookup with the value read straight from the file catches a key whose lookup
    // lands on another key's line.
    const std::string german = texts.LookupText(key, "");
    EXPECT_FALSE(german.empty()) << key;
    ASSERT_TRUE(lines.count(key)) << key;
    EXPECT_EQ(german, lines.at(key)) << key << " reads another key's value";
    // The number of %s must match the built-in text, so the same arguments fit both.
    EXPECT_EQ(CountOf(german, "%s"), CountOf(builtIn, "%s")) << key;
    EXPECT_EQ(german.find('\n'), std::string::npos) << key;
  }
  // With every built-in key present, equal sizes mean the file holds no key beyond them.
  EXPECT_EQ(lines.size(), BuiltInKeys().size()) << "keys the program does not know";

  EXPECT_EQ(texts.LookupText("m_aMenScCtrl"), "Strg");
  EXPECT_EQ(texts.LookupText("m_aMenScShift"), "Umschalt");
  EXPECT_EQ(texts.LookupText("m_aMenScDelete"), "Entf");
  EXPECT_EQ(texts.LookupText("m_aMenScInsert"), "Einfg");
  // The split literal stops "ff" from being read as further hex digits of the \xD6 escape.
  EXPECT_EQ(texts.LookupText("FrmMain.MenOpen"),
            "\xD6"
            "ffnen");  // one Windows-1252 byte
  // The export's header keeps the columns of the rows under it.
  EXPECT_EQ(WordStarts(texts.LookupText("FrmUnit.m_aMGridHeader")),
            WordStarts(BuiltInText("FrmUnit.m_aMGridHeader")));
}

TEST(LanguageFiles, dayTypeMarksHaveTheLengthOfABreakEntry) {
  TextStore texts;
  texts.Apply(kLangFolder + "Deutsch.lng");
  const std::map<std::string, std::string> marks = {{"FrmMain.m_aMHoliday", "Urlaub"},
                                                    {"FrmMain.m_aMIllness", "Krankheit"},
                                                    {"FrmMain.m_aMSliding", "Gleittag"},
                                                    {"FrmMain.m_aMHolidayByLand", "Feiertag"}};
  for (const auto& [key, word] : marks) {
    const std::string mark = texts.LookupText(key);
    // 17 is the width of a break entry such as "12:00:00-12:30:00" (8 + 1 + 8); "Urlaub" takes 6
    // characters, and 11 spaces pad it.
    EXPECT_EQ(mark.size(), 17u) << key;
    EXPECT_EQ(mark, word + std::string(17 - word.size(), ' ')) << key;
  }
}

TEST(LanguageFiles, languageListDefaultsToTheBuiltInEnglish) {
  // English.lng is not shipped: the built-in texts apply.
  EXPECT_EQ(ChooseLanguageFile(kLangFolder), WithTrailingSeparator(kLangFolder) + "English.lng");
  TextStore texts;
  texts.Apply(ChooseLanguageFile(kLangFolder));
  EXPECT_EQ(texts.LookupText("FrmMain.MenFile"), "File");

  // Choosing Deutsch is one edit of "DefautltLanguage".
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ctimer-lang-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string list;
  ASSERT_TRUE(ReadWholeFile(kLangFolder + "Languages.ini", list));
  const std::string from = "DefautltLanguage=\"English\"";
  ASSERT_NE(list.find(from), std::string::npos);
  // Only the copy in the temporary folder changes; the shipped list stays as it is.
  list.replace(list.find(from), from.size(), "DefautltLanguage=\"Deutsch\"");
  ASSERT_TRUE(WriteFileAtomic((folder / "Languages.ini").string(), list));
  // The chosen language file is taken from the folder that was passed in, so Deutsch.lng has to
  // sit beside the edited list.
  std::filesystem::copy_file(kLangFolder + "Deutsch.lng", folder / "Deutsch.lng");
  texts.Apply(ChooseLanguageFile(folder.string()));
  EXPECT_EQ(texts.LookupText("FrmMain.MenFile"), "Datei");
  std::filesystem::remove_all(folder);
}

TEST(ProgramFolder, besideTheProgramElseTheInstalledShareFolder) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("ctimer-prefix-" + std::to_string(::getpid()));
  const std::string bin = (root / "bin").string();
  const std::string share = (root / "share" / "corvane-timer").string();
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(share);

  // Nothing anywhere: the program's own folder.
  EXPECT_EQ(ResolveProgramFolder(bin), bin + "/");
  EXPECT_EQ(ResolveProgramFolder(bin + "/"), bin + "/");

  ASSERT_TRUE(WriteFileAtomic(share + "/Languages.ini", "  DefautltLanguage=\"English\"\r\n"));
  // The share folder, found from bin's parent as share/corvane-timer, is chosen once it holds a
  // Languages.ini.
  EXPECT_EQ(ResolveProgramFolder(bin), share + "/");

  // A portable copy with its own list wins.
  ASSERT_TRUE(WriteFileAtomic(bin + "/Languages.ini", "  DefautltLanguage=\"English\"\r\n"));
  EXPECT_EQ(ResolveProgramFolder(bin), bin + "/");
  EXPECT_EQ(ResolveProgramFolder(""), "");
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace ctimer
