/*
 * Tests the settings store class_init in its two forms, both of which end each line with CR LF.
 * Xml writes a declaration, a root element and one indented element per entry. Plain writes
 * indented key="value" lines. Entries keep the order they were written in, and values are written
 * as given, without escaping. Reads search the text: ReadString finds the first match, and
 * ReadNext continues after the last successful read. A failed load empties the store and puts the
 * root back to InitFile. A fixture gives each file test its own folder.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/class_init.h"

namespace ctimer {
namespace {

namespace fs = std::filesystem;

class ClassInitFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the run's random seed and the test name, so tests never share a
    // folder. remove_all first clears anything left from an earlier run.
    m_dir = fs::temp_directory_path() /
            ("ctimer_class_init_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path m_dir;
};

// The exact bytes that begin and end every Xml file, used for byte-by-byte comparisons.
const std::string kXmlHead = "<?xml version='1.0' encoding='utf-8' ?>\r\n<InitFile>\r\n";
const std::string kXmlFoot = "</InitFile>\r\n";

// Values go out unescaped, so "<a&b>" and the byte 0x80 appear as given. Integers are written in
// decimal and booleans as 1 or 0.
TEST_F(ClassInitFiles, SaveXml_writesHeaderEntriesFooterByteForByte) {
  class_init ini(class_init::Form::Xml);
  ini.WriteString("SafePath", "/data/<a&b>\"x\"/");
  ini.WriteInt("WorkHours", -5);
  ini.WriteBool("AutoTXT", true);
  ini.WriteBool("AutoHTML", false);
  ini.WriteString("Currency", "\x80");
  ASSERT_TRUE(ini.Save(PathOf("Timer.ini")));
  EXPECT_EQ(Get("Timer.ini"), kXmlHead +
                                  "  <SafePath>/data/<a&b>\"x\"/</SafePath>\r\n"
                                  "  <WorkHours>-5</WorkHours>\r\n"
                                  "  <AutoTXT>1</AutoTXT>\r\n"
                                  "  <AutoHTML>0</AutoHTML>\r\n"
                                  "  <Currency>\x80</Currency>\r\n" +
                                  kXmlFoot);
}

// An empty Xml store still writes its header and footer, while an empty Plain store writes a
// zero-length file.
TEST_F(ClassInitFiles, SaveEmptyStore_writesHeaderAndFooterOrNothing) {
  ASSERT_TRUE(class_init(class_init::Form::Xml).Save(PathOf("x.ini")));
  EXPECT_EQ(Get("x.ini"), kXmlHead + kXmlFoot);
  ASSERT_TRUE(class_init(class_init::Form::Plain).Save(PathOf("p.ini")));
  EXPECT_EQ(Get("p.ini"), "");
}

// Each line is two spaces, the key, "=", the value in double quotes, then CR LF.
TEST_F(ClassInitFiles, SavePlain_writesKeyEqualsQuotedValueLines) {
  class_init ini(class_init::Form::Plain);
  ini.WriteString("InstallationDirectory", "/opt/timer/");
  ini.WriteInt("ProgramRuns", 3);
  ini.WriteBool("Flag", false);
  ASSERT_TRUE(ini.Save(PathOf("Installation.ini")));
  EXPECT_EQ(Get("Installation.ini"),
            "  InstallationDirectory=\"/opt/timer/\"\r\n"
            "  ProgramRuns=\"3\"\r\n"
            "  Flag=\"0\"\r\n");
}

TEST_F(ClassInitFiles, SaveIntoMissingFolder_fails) {
  class_init ini(class_init::Form::Xml);
  ini.WriteInt("A", 1);
  // Save does not create missing folders, so it fails here.
  EXPECT_FALSE(ini.Save(PathOf("no/such/Timer.ini")));
}

TEST_F(ClassInitFiles, SavedFile_loadsBackIntoNewStore) {
  class_init out(class_init::Form::Xml);
  out.WriteString("DefaultSalary", "15,00");
  out.WriteInt("MonthBrowserWidth", 200);
  out.WriteBool("Highlight", false);
  ASSERT_TRUE(out.Save(PathOf("Timer.ini")));

  class_init in(class_init::Form::Xml);
  ASSERT_TRUE(in.Load(PathOf("Timer.ini")));
  EXPECT_EQ(in.ReadString("DefaultSalary", "x"), "15,00");
  EXPECT_EQ(in.ReadInt("MonthBrowserWidth", 0), 200);
  EXPECT_FALSE(in.ReadBool("Highlight", true));
  EXPECT_EQ(in.ReadString("Missing", "fallback"), "fallback");
}

TEST(ClassInit, LoadXml_lineEndsAreNotInterpreted) {
  // Loading does not depend on the line ending, because parsing searches for tags rather than
  // lines.
  for (const std::string eol : {"\r\n", "\r\r\n", "\n"}) {
    SCOPED_TRACE(::testing::PrintToString(eol));
    class_init ini(class_init::Form::Xml);
    ASSERT_TRUE(ini.LoadFromText("<?xml version='1.0' encoding='utf-8' ?>" + eol + "<InitFile>" + eol +
                                 "  <WorkHours>7</WorkHours>" + eol + "  <WinPos>MAX</WinPos>" + eol +
                                 "</InitFile>" + eol));
    EXPECT_EQ(ini.ReadInt("WorkHours", 0), 7);
    EXPECT_EQ(ini.ReadString("WinPos", ""), "MAX");
    EXPECT_EQ(ini.Root(), "InitFile");
  }
}

TEST(ClassInit, LoadXml_unknownRootIsTakenFromFile) {
  class_init ini(class_init::Form::Xml);
  ASSERT_TRUE(ini.LoadFromText("<?xml version='1.0' ?>\r\n<Options>\r\n  <A>1</A>\r\n</Options>\r\n"));
  EXPECT_EQ(ini.Root(), "Options");
  EXPECT_EQ(ini.ReadString("A", ""), "1");
  // A store that is written again keeps the root it was given.
  ini.Clear();
  ini.WriteInt("B", 2);
  EXPECT_EQ(ini.ToText(),
            "<?xml version='1.0' encoding='utf-8' ?>\r\n<Options>\r\n  <B>2</B>\r\n</Options>\r\n");
}

TEST(ClassInit, LoadXml_bodyEndsAtNextRootName) {
  // Entries after the root's closing tag are not part of the body.
  class_init ini(class_init::Form::Xml);
  // The body ends at the next mention of the root name, so B after the closing tag is not read.
  ASSERT_TRUE(ini.LoadFromText("<?xml?><InitFile><A>1</A></InitFile><B>2</B>"));
  EXPECT_EQ(ini.ReadString("A", ""), "1");
  EXPECT_EQ(ini.ReadString("B", "none"), "none");
}

TEST(ClassInit, LoadBrokenText_failsAndReadsGiveDefaults) {
  const struct {
    const char* name;
    class_init::Form form;
    std::string text;
  } cases[] = {
      {"empty xml", class_init::Form::Xml, ""},
      {"empty plain", class_init::Form::Plain, ""},
      {"no declaration end", class_init::Form::Xml, "<InitFile><A>1</A></InitFile>"},
      {"no root start", class_init::Form::Xml, "<?xml ?>  A=1"},
      {"no root end", class_init::Form::Xml, "<?xml ?><InitFile"},
      {"no closing root", class_init::Form::Xml, "<?xml ?><Root><A>1</A>"},
  };
  // Each case first loads good text with A=9, so the checks show that a failed load throws away
  // both the old entries and the old root.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    class_init ini(c.form);
    ASSERT_TRUE(ini.LoadFromText(c.form == class_init::Form::Xml ? "<?xml?><Other><A>9</A></Other>"
                                                                 : "  A=\"9\"\r\n"));
    EXPECT_FALSE(ini.LoadFromText(c.text));
    EXPECT_EQ(ini.Root(), "InitFile");
    EXPECT_EQ(ini.ReadString("A", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadNext("A"), "");
  }
}

TEST_F(ClassInitFiles, LoadMissingOrEmptyFile_fails) {
  class_init ini(class_init::Form::Plain);
  // A missing file and an empty file both fail to load.
  EXPECT_FALSE(ini.Load(PathOf("missing.ini")));
  Put("empty.ini", "");
  EXPECT_FALSE(ini.Load(PathOf("empty.ini")));
  Put("ok.ini", "  Key=\"v\"\r\n");
  EXPECT_TRUE(ini.Load(PathOf("ok.ini")));
  EXPECT_EQ(ini.ReadString("Key", ""), "v");
}

// Leading digits are read and out-of-range values are clamped, so "99999999999" gives INT_MAX.
// ReadBool is true only when that number is 1, so "2" is false and "01" is true.
TEST(ClassInit, ReadIntAndReadBool_convertLeadingDigits) {
  const struct {
    std::string value;
    int asInt;
    bool asBool;
  } cases[] = {
      {"1", 1, true},
      {"2", 2, false},
      {"0", 0, false},
      {"01", 1, true},
      {"1abc", 1, true},
      {"abc", 0, false},
      {"-3", -3, false},
      {"12,5", 12, false},
      {"99999999999", INT_MAX, false},
      {"-99999999999", INT_MIN, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    class_init ini(class_init::Form::Xml);
    ini.WriteString("K", c.value);
    EXPECT_EQ(ini.ReadInt("K", 77), c.asInt);
    // The default is the opposite of the expected value, so a fallback to the default would show
    // up as a failure.
    EXPECT_EQ(ini.ReadBool("K", !c.asBool), c.asBool);
  }
}

// An empty value counts as missing, and so does a value whose closing tag or quote never comes.
TEST(ClassInit, EmptyMissingOrUnterminatedValue_givesDefault) {
  class_init xml(class_init::Form::Xml);
  ASSERT_TRUE(xml.LoadFromText("<?xml ?><InitFile>  <E></E>  <U>open  </InitFile>"));
  EXPECT_EQ(xml.ReadString("E", "d"), "d");
  EXPECT_EQ(xml.ReadInt("E", 42), 42);
  EXPECT_TRUE(xml.ReadBool("E", true));
  EXPECT_EQ(xml.ReadString("U", "d"), "d");
  EXPECT_EQ(xml.ReadString("Nope", "d"), "d");

  class_init plain(class_init::Form::Plain);
  ASSERT_TRUE(plain.LoadFromText("  E=\"\"\r\n  U=\"open\r\n"));
  EXPECT_EQ(plain.ReadString("E", "d"), "d");
  EXPECT_EQ(plain.ReadString("U", "d"), "d");
}

TEST(ClassInit, ReadNext_walksRepeatedKeysInFileOrder) {
  for (const auto form : {class_init::Form::Xml, class_init::Form::Plain}) {
    class_init ini(form);
    ini.WriteString("Recent", "/a.ctf");
    ini.WriteString("Other", "x");
    ini.WriteString("Recent", "/b.ctf");
    ini.WriteString("Recent", "/c.ctf");
    EXPECT_EQ(ini.ReadString("Recent", ""), "/a.ctf");
    EXPECT_EQ(ini.ReadNext("Recent"), "/b.ctf");
    EXPECT_EQ(ini.ReadNext("Recent"), "/c.ctf");
    EXPECT_EQ(ini.ReadNext("Recent"), "");
    EXPECT_EQ(ini.ReadNext("Recent"), "");  // a miss leaves the cursor where it was
    // Any successful read moves the cursor, also one of another key.
    EXPECT_EQ(ini.ReadString("Other", ""), "x");
    EXPECT_EQ(ini.ReadNext("Recent"), "/b.ctf");
    // Clear also resets the cursor, so the next ReadNext searches from the start.
    ini.Clear();
    EXPECT_EQ(ini.ReadNext("Recent"), "");
    ini.WriteString("Recent", "/d.ctf");
    EXPECT_EQ(ini.ReadNext("Recent"), "/d.ctf");
  }
}

// Plain keys are found as a text match, so "Name" first matches the end of "LanguageName=".
// ReadNext then reaches the real Name line.
TEST(ClassInit, PlainKeyMatchesEndOfLongerKeyThatComesFirst) {
  class_init ini(class_init::Form::Plain);
  ASSERT_TRUE(ini.LoadFromText("  LanguageName=\"English\"\r\n  Name=\"Own\"\r\n"));
  EXPECT_EQ(ini.ReadString("Name", ""), "English");
  EXPECT_EQ(ini.ReadNext("Name"), "Own");

  class_init later(class_init::Form::Plain);
  ASSERT_TRUE(later.LoadFromText("  Name=\"Own\"\r\n  LanguageName=\"English\"\r\n"));
  EXPECT_EQ(later.ReadString("Name", ""), "Own");
}

// Xml reads match the whole "<Name>" tag, so LanguageName is passed over.
TEST(ClassInit, XmlKeyNeedsWholeTag) {
  class_init ini(class_init::Form::Xml);
  ini.WriteString("LanguageName", "English");
  ini.WriteString("Name", "Own");
  EXPECT_EQ(ini.ReadString("Name", ""), "Own");
}

}  // namespace
}  // namespace ctimer
