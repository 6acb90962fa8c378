// The ctimer command run in-process against a temporary data folder.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "cli/ctimer_app.h"
#include "core/file_io.h"
#include "core/blowfish.h"
#include "core/file_lock.h"
#include "core/month_document.h"
#include "core/settings.h"
#include "core/text_store.h"

namespace fs = std::filesystem;
using namespace ctimer;

namespace {

// Exit status and captured standard output and error of one in-process run.
struct Result {
  int status;
  std::string out, err;
};

// Each test works in its own folder under the temp directory, named by process id and test name so
// that concurrent processes and tests never share one.
class Ctimer : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = fs::temp_directory_path() / ("ctimer-cli-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an earlier run of the same test are removed first.
    fs::remove_all(m_root);
    fs::create_directories(m_root / "program");
    ::setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
    // The automatic data folder follows from XDG_DATA_HOME, which was just pointed into the test's
    // folder.
    m_data = (m_root / "data" / "Corvane" / "Timer").string() + "/";
  }
  void TearDown() override { fs::remove_all(m_root); }

  // Runs the command with captured streams, the fixture's clock, English names, and a password
  // prompt that answers m_typed, where an empty optional means no answer.
  Result Run(std::vector<std::string> args) {
    std::ostringstream out, err;
    CliEnvironment env;
    env.out = &out;
    env.err = &err;
    env.programFolder = (m_root / "program").string() + "/";
    env.systemClock = &m_clock;
    env.textNames = &EnglishNames();
    env.fileNames = &EnglishNames();
    env.askPassword = [this](const std::string&) { return m_typed; };
    const int status = RunCtimer(args, env);
    return {status, out.str(), err.str()};
  }

  std::string Path(const std::string& name) const { return (m_root / name).string(); }
  // Reads the whole file as bytes so tests can compare contents exactly.
  std::string Read(const std::string& path) const {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
  }

  // A month saved through the same core the desktop program uses.
  void MakeMonth(const std::string& path, const std::string& password) {
    // A month on the fixture's day, begun at 09:00, saved protected when a password is given; a
    // failed save fails the test.
    Settings settings;
    TextStore texts;
    FixedClock clock({2026, 12, 15, 9, 0, 0});
    MonthDocument doc(settings, texts, clock);
    doc.SetFileName(path);
    doc.FillNewMonth(2026, 12);
    doc.BtnBeginClick();
    if (!password.empty()) doc.Protect(password);
    ASSERT_TRUE(doc.Save().Written);
  }

  fs::path m_root;
  std::string m_data;
  // The system clock given to every run; --now sets the moment a command uses.
  FixedClock m_clock{{2026, 12, 15, 8, 0, 0}};
  std::optional<std::string> m_typed;
};

// Prefix of --now for the fixture's day; tests append the time of day.
const std::string kNow = "--now=2026-12-15 ";

}  // namespace

// Each bad command line must give the usage status, its own complaint and the usage text on
// standard error; no files are involved, so no fixture is needed.
TEST(CtimerUsage, wrongUsage_givesStatus1WithUsageText) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{}, "no command"},
      {{"frobnicate"}, "unknown command"},
      {{"show"}, "show takes one FILE"},
      {{"export", "a.ctf"}, "export takes FILE and OUT"},
      {{"new", "2026", "13", "x.ctf"}, "MONTH"},
      {{"new", "year", "1", "x.ctf"}, "YEAR"},
      {{"status", "--now", "yesterday"}, "--now takes"},
      {{"begin", "--password", "secret"}, "never taken from the command line"},
      {{"status", "--bogus"}, "unknown option"},
      {{"begin", "--json"}, "--json goes with status"},
      {{"status", "a.ctf", "b.ctf"}, "at most one FILE"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    FixedClock clock;
    CliEnvironment env;
    env.out = &out;
    env.err = &err;
    env.systemClock = &clock;
    env.textNames = env.fileNames = &EnglishNames();
    EXPECT_EQ(RunCtimer(c.args, env), ExitUsage) << c.says;
    // The complaint text doubles as the failure message, so a failing case names itself.
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("usage: ctimer"), std::string::npos);
  }
}

// A whole day on the automatic file: begin, break, continue and end, then the saved file and its
// exports are checked.
TEST_F(Ctimer, workingDayOnTheAutomaticFile_recordsAndReports) {
  // Before begin every figure is zero.
  EXPECT_EQ(Run({"status", kNow + "07:59:00"}).out, "not-begun work 00:00 (00:00) break 00:00 (00:00) month 00:00 (00:00)\n");
  // Nothing is written just by looking.
  EXPECT_FALSE(fs::exists(m_data + "2026-12 December.ctf"));

  EXPECT_EQ(Run({"begin", kNow + "08:00:00"}).status, ExitOk);
  EXPECT_EQ(Run({"break", kNow + "12:00:05"}).status, ExitOk);
  EXPECT_EQ(Run({"continue", kNow + "12:31:40"}).status, ExitOk);
  Result status = Run({"status", "--json", kNow + "17:10:00"});
  // Work 08:39 is the 9:10 from 08:00 to 17:10 less the 00:31 break shown, and 00:39 over matches
  // an 8:00 day.
  EXPECT_EQ(status.out,
            "{\"state\":\"working\",\"work\":\"08:39\",\"work_over\":\"00:39\",\"break\":\"00:31\","
            "\"break_over\":\"00:00\",\"month\":\"08:39\",\"month_over\":\"00:39\"}\n");
  Result end = Run({"end", kNow + "17:10:00"});
  EXPECT_EQ(end.status, ExitOk);
  EXPECT_EQ(end.out, "ended work 08:39 (00:39) break 00:31 (00:00) month 08:39 (00:39)\n");

  const std::string month = m_data + "2026-12 December.ctf";
  const std::string file = Read(month);
  EXPECT_EQ(file.rfind("<?xml", 0), 0u);
  // A break is stored as one cell holding its start and end joined by a dash.
  EXPECT_NE(file.find("<CLASS_TABLE_COLUMN>12:00:05-12:31:40</CLASS_TABLE_COLUMN>"), std::string::npos);
  EXPECT_NE(file.find("<CLASS_TABLE_COLUMN>17:10:00</CLASS_TABLE_COLUMN>"), std::string::npos);
  // The automatic HTML export is on by default, the text export off.
  EXPECT_TRUE(fs::exists(m_data + "2026-12 December.htm"));
  EXPECT_FALSE(fs::exists(m_data + "2026-12 December.txt"));
}

// A command that the day's state forbids gives the usage status and creates no file; after begin,
// a second begin and a continue without a break are refused as well.
TEST_F(Ctimer, commandThatDoesNotFitTheDay_isRefusedAndWritesNothing) {
  Result r = Run({"end", kNow + "08:00:00"});
  EXPECT_EQ(r.status, ExitUsage);
  EXPECT_NE(r.err.find("end is not possible now: today is not-begun"), std::string::npos);
  EXPECT_FALSE(fs::exists(m_data + "2026-12 December.ctf"));
  ASSERT_EQ(Run({"begin", kNow + "08:00:00"}).status, ExitOk);
  EXPECT_EQ(Run({"begin", kNow + "08:05:00"}).status, ExitUsage);
  EXPECT_EQ(Run({"continue", kNow + "08:05:00"}).status, ExitUsage);
}

// Builds a plain XML month file by hand, then checks show, the HTML, CSV and month-file exports,
// and that the copy reads back.
TEST_F(Ctimer, showAndExport_ofAHandMadeFile) {
  // A month file written by hand in the plain form: two days.
  const std::string path = Path("2014-10 October.ctf");
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<CLASS_TABLE_XML>\r\n"
      "<CLASS_TABLE_ROWS>4</CLASS_TABLE_ROWS>\r\n<CLASS_TABLE_COLUMNS>5</CLASS_TABLE_COLUMNS>\r\n";
  // Four rows, as CLASS_TABLE_ROWS declares, of five cells each, as CLASS_TABLE_COLUMNS declares;
  // the cell with <, > and & checks escaping in the HTML export.
  const std::vector<std::vector<std::string>> rows = {
      {"3", "08:00", "00:30", "00:00", "00:00"},
      {"2014-10-01", "08:00:00", "12:00:00-12:30:00", "16:45:00", "a <b> & c"},
      {"2014-10-02", "", "Vacation         ", "", ""},
      {"15,00", "EUR", "", "", ""},
  };
  for (const auto& row : rows) {
    xml += " <CLASS_TABLE_ROW>\r\n";
    for (const auto& cell : row) xml += "  <CLASS_TABLE_COLUMN>" + cell + "</CLASS_TABLE_COLUMN>\r\n";
    xml += " </CLASS_TABLE_ROW>\r\n";
  }
  xml += "</CLASS_TABLE_XML>\r\n";
  ASSERT_TRUE(WriteFileAtomic(path, xml));

  Result show = Run({"show", path, kNow + "10:00:00"});
  ASSERT_EQ(show.status, ExitOk) << show.err;
  // Show begins with the file name, a blank line and the column heads, with CRLF line ends.
  EXPECT_EQ(show.out.rfind("2014-10 October.ctf\r\n\r\nDate        Day Begin", 0), 0u) << show.out;
  // The first day runs 08:00 to 16:45, which is 8:45, less the 00:30 break, giving 08:15 of work.
  EXPECT_NE(show.out.find("2014-10-01  We  08:00:00  12:00:00-12:30:00  16:45:00  00:30  08:15  00:30"),
            std::string::npos)
      << show.out;

  const std::string html = Path("out.htm");
  ASSERT_EQ(Run({"export", path, html, kNow + "10:00:00"}).status, ExitOk);
  const std::string page = Read(html);
  // The page is titled with the output file's name.
  EXPECT_NE(page.find("<title>out.htm</title>"), std::string::npos);
  EXPECT_NE(page.find("a &lt;b&gt; &amp; c"), std::string::npos);

  const std::string csv = Path("out.csv");
  ASSERT_EQ(Run({"export", path, csv, kNow + "10:00:00"}).status, ExitOk);
  EXPECT_NE(Read(csv).find("M201410W0800B0030"), std::string::npos);

  // A month file export reads back with the same days.
  const std::string copy = Path("copy.ctf");
  // Exporting to a .ctf path writes a month file, and showing it gives the same stamps.
  ASSERT_EQ(Run({"export", path, copy, kNow + "10:00:00"}).status, ExitOk);
  Result again = Run({"show", copy, kNow + "10:00:00"});
  EXPECT_NE(again.out.find("12:00:00-12:30:00  16:45:00"), std::string::npos);
}

// February of a leap year runs to the 29th and no further; a second new onto the same path fails
// with the file status and leaves the bytes unchanged.
TEST_F(Ctimer, newMonth_hasOneRowPerDayAndNeverOverwrites) {
  const std::string out = Path("feb.ctf");
  ASSERT_EQ(Run({"new", "2024", "2", out}).status, ExitOk);
  const std::string shown = Run({"show", out}).out;
  EXPECT_NE(shown.find("2024-02-29"), std::string::npos);
  EXPECT_EQ(shown.find("2024-03-01"), std::string::npos);
  const std::string before = Read(out);
  Result again = Run({"new", "2024", "3", out});
  EXPECT_EQ(again.status, ExitFile);
  EXPECT_EQ(Read(out), before);
}

// A missing file gives the file status and the program's own message naming the path.
TEST_F(Ctimer, missingOrDamagedFile_givesStatus2WithTheProgramsMessage) {
  Result missing = Run({"status", Path("nope.ctf")});
  EXPECT_EQ(missing.status, ExitFile);
  EXPECT_NE(missing.err.find("The file " + Path("nope.ctf") + " cannot be opened!"), std::string::npos);

  // An automatic month file that exists but cannot be read is not replaced
  // by a new month.
  fs::create_directories(m_data);
  const std::string automatic = m_data + "2026-12 December.ctf";
  // A damaged automatic file stops begin, and its bytes stay as they were.
  ASSERT_TRUE(WriteFileAtomic(automatic, "not a month"));
  Result damaged = Run({"begin", kNow + "08:00:00"});
  EXPECT_NE(damaged.status, ExitOk);
  EXPECT_EQ(Read(automatic), "not a month");
}

// A protected month opens only with its password, typed or from a file, and stays protected after
// a save.
TEST_F(Ctimer, protectedFile_needsItsPassword) {
  const std::string path = Path("secret.ctf");
  MakeMonth(path, "pa55");
  const std::string right = Path("right.txt"), wrong = Path("wrong.txt");
  ASSERT_TRUE(WriteFileAtomic(right, "pa55\n"));
  ASSERT_TRUE(WriteFileAtomic(wrong, "nope\r\n"));

  // With m_typed empty the prompt gives no password, which yields the password status.
  EXPECT_EQ(Run({"status", path}).status, ExitPassword);  // no terminal
  EXPECT_EQ(Run({"status", path, "--password-file", wrong}).status, ExitPassword);
  // A password file that cannot be read is a file error, not a password error.
  EXPECT_EQ(Run({"status", path, "--password-file", Path("absent.txt")}).status, ExitFile);
  m_typed = "pa55";
  // The typed password opens it; the day MakeMonth began at 09:00 is working at 09:30.
  EXPECT_EQ(Run({"status", path, kNow + "09:30:00"}).out.rfind("working", 0), 0u);

  m_typed.reset();
  Result brk = Run({"break", path, "--password-file", right, kNow + "10:00:00"});
  ASSERT_EQ(brk.status, ExitOk) << brk.err;
  // Still protected after the save, and no readable export beside it.
  EXPECT_EQ(Read(path).find("<?xml"), std::string::npos);
  EXPECT_FALSE(fs::exists(Path("secret.htm")));
  EXPECT_EQ(Run({"status", path, "--password-file", right, kNow + "10:00:00"}).out.rfind("in-break", 0), 0u);
}

// With SafePath set in the settings file, begin writes the automatic month into that folder
// instead of the data folder.
TEST_F(Ctimer, storageFolderOfTheSettings_holdsTheAutomaticFile) {
  const std::string storage = Path("store") + "/";
  fs::create_directories(storage);
  Settings settings;
  settings.SafePath = storage;
  fs::create_directories(m_data);
  ASSERT_TRUE(settings.Save(m_data + "Timer.ini"));
  ASSERT_EQ(Run({"begin", kNow + "08:00:00"}).status, ExitOk);
  EXPECT_TRUE(fs::exists(storage + "2026-12 December.ctf"));
}

// An automatic file named with another language's month name is used, and no English-named file is
// made beside it.
TEST_F(Ctimer, automaticFileWrittenUnderAnotherLanguage_isFound) {
  fs::create_directories(m_data);
  MakeMonth(m_data + "2026-12 Dezember.ctf", "");
  Result r = Run({"status", kNow + "09:30:00"});
  // Begun at 09:00 by MakeMonth, so 00:30 of work at 09:30.
  EXPECT_EQ(r.out.rfind("working work 00:30", 0), 0u) << r.out << r.err;
  EXPECT_FALSE(fs::exists(m_data + "2026-12 December.ctf"));
}

// A day begun at 22:00 the day before keeps running past midnight: 02:10 at 00:10.
TEST_F(Ctimer, dayBegunBeforeMidnight_isEndedAfterIt) {
  ASSERT_EQ(Run({"begin", "--now=2026-12-14 22:00:00"}).status, ExitOk);
  EXPECT_EQ(Run({"status", kNow + "00:10:00"}).out.rfind("working work 02:10", 0), 0u);
  Result end = Run({"end", kNow + "00:20:00"});
  ASSERT_EQ(end.status, ExitOk) << end.err;
  const std::string file = Read(m_data + "2026-12 December.ctf");
  const std::size_t day14 = file.find("2026-12-14");
  const std::size_t day15 = file.find("2026-12-15");
  const std::size_t endCell = file.find("<CLASS_TABLE_COLUMN>00:20:00</CLASS_TABLE_COLUMN>");
  ASSERT_NE(endCell, std::string::npos);
  // The end stamp lies between the previous day's row and today's, so it closed the day that was
  // begun.
  EXPECT_TRUE(day14 < endCell && endCell < day15);
  // The new day starts as a day of its own.
  EXPECT_EQ(Run({"status", kNow + "00:30:00"}).out.rfind("not-begun", 0), 0u);
  EXPECT_EQ(Run({"begin", kNow + "08:00:00"}).status, ExitOk);
}

namespace {

// A freely named month file in the data folder keeps its bytes; begin writes to the automatic file
// instead.
TEST_F(Ctimer, usersOwnFileOfTheMonth_neverReceivesTheAutomaticStamps) {
  fs::create_directories(m_data);
  MakeMonth(m_data + "2026-12 client A.ctf", "");
  const std::string client = Read(m_data + "2026-12 client A.ctf");
  const Result r = Run({"begin", kNow + "08:00:00"});
  ASSERT_EQ(r.status, ExitOk) << r.err;
  EXPECT_EQ(Read(m_data + "2026-12 client A.ctf"), client);
  EXPECT_TRUE(fs::exists(m_data + "2026-12 December.ctf"));
}

// A day begun at 22:00 on the last day of the previous month shows 03:00 at 01:00, and its end
// goes into that month's file after its last day.
TEST_F(Ctimer, nightShiftAcrossTheEndOfAMonth_isEndedInLastMonthsFile) {
  ASSERT_EQ(Run({"begin", "--now=2026-11-30 22:00:00"}).status, ExitOk);
  EXPECT_EQ(Run({"status", "--now=2026-12-01 01:00:00"}).out.rfind("working work 03:00", 0), 0u);
  const Result end = Run({"end", "--now=2026-12-01 02:00:00"});
  ASSERT_EQ(end.status, ExitOk) << end.err;
  const std::string november = Read(m_data + "2026-11 November.ctf");
  const std::size_t day30 = november.find("2026-11-30");
  const std::size_t endCell = november.find("<CLASS_TABLE_COLUMN>02:00:00</CLASS_TABLE_COLUMN>");
  ASSERT_NE(endCell, std::string::npos);
  EXPECT_LT(day30, endCell);
  // The first of the month is a day of its own.
  EXPECT_EQ(Run({"status", "--now=2026-12-01 02:10:00"}).out.rfind("not-begun", 0), 0u);
  // With the crossed day closed, today is not begun, so end is refused.
  EXPECT_EQ(Run({"end", "--now=2026-12-01 02:20:00"}).status, ExitUsage);
}

// Show, status and export of a legacy file leave it unchanged and make no backup; the folder
// listing proves nothing else was written.
TEST_F(Ctimer, commandsThatOnlyShow_writeNothing) {
  const std::string path = Path("2014-09 September.ctf");
  fs::copy_file(std::string(CTIMER_TEST_DATA) + "/legacy_sparse_september.ctf", path);
  const std::string original = Read(path);
  const auto entries = [this] {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_root)) names.insert(entry.path().filename().string());
    return names;
  };
  EXPECT_EQ(Run({"show", path}).status, ExitOk);
  EXPECT_EQ(Run({"status", path}).status, ExitOk);
  EXPECT_EQ(Run({"export", path, Path("out.txt")}).status, ExitOk);
  EXPECT_EQ(Read(path), original);
  EXPECT_FALSE(fs::exists(path + ".bak"));
  // Beside the lock file, only the export's result (and the data folder).
  EXPECT_EQ(entries(), (std::set<std::string>{".2014-09 September.ctf.lock", "2014-09 September.ctf", "data",
                                               "out.txt", "program"}));
}

// A directory at the backup path keeps the backup from being made, so begin stops with the file
// status, reports no created backup and leaves the old bytes.
TEST_F(Ctimer, upgradeWithoutItsBackup_leavesTheOldFileAlone) {
  const std::string path = Path("2014-09 September.ctf");
  fs::copy_file(std::string(CTIMER_TEST_DATA) + "/legacy_sparse_september.ctf", path);
  const std::string original = Read(path);
  fs::create_directory(path + ".bak");
  const Result r = Run({"begin", path, "--now=2014-09-10 08:00:00"});
  EXPECT_EQ(r.status, ExitFile);
  EXPECT_NE(r.err.find("backup"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("has been created"), std::string::npos) << r.err;
  EXPECT_EQ(Read(path), original);
}

// A forked child holds an exclusive lock on the month; the parent waits for its byte on the pipe
// before running end, so the lock is held throughout the run.
TEST_F(Ctimer, fileLockedByAnotherWriter_isLeftAloneWithStatus2) {
  const std::string path = Path("month.ctf");
  MakeMonth(path, "");
  const std::string before = Read(path);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    FileLock lock;
    // The child sends '1' when it got the lock and '0' otherwise.
    char c = lock.Acquire(path, LockMode::Exclusive) == LockStatus::Locked ? '1' : '0';
    (void)!::write(ready[1], &c, 1);
    ::sleep(7);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  const Result r = Run({"end", path, kNow + "16:00:00"});
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(r.status, ExitFile);
  EXPECT_NE(r.err.find("locked"), std::string::npos) << r.err;
  EXPECT_EQ(Read(path), before);
}

// Twenty-three children each begin a different day of the same file at the same time; each must
// exit OK, and the file must hold exactly 23 stamps of 07:13:00, so no write was lost.
TEST_F(Ctimer, concurrentClockCommands_everyStampReachesTheFile) {
  const std::string path = Path("month.ctf");
  MakeMonth(path, "");  // begun on the 15th
  std::vector<int> days;
  // Day 15 is skipped because MakeMonth already began it.
  for (int day = 1; day <= 24; ++day)
    if (day != 15) days.push_back(day);
  std::vector<pid_t> children;
  for (int day : days) {
    const pid_t child = ::fork();
    if (child == 0) {
      const std::string now = "--now=2026-12-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " 07:13:00";
      ::_exit(Run({"begin", path, now}).status);
    }
    children.push_back(child);
  }
  int acknowledged = 0;
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == ExitOk) ++acknowledged;
  }
  EXPECT_EQ(acknowledged, static_cast<int>(days.size()));
  const std::string file = Read(path);
  std::size_t stamps = 0;
  // Counts each occurrence of the stamp as cell text; ++pos steps past a match so it is counted
  // once.
  for (std::size_t pos = 0; (pos = file.find(">07:13:00<", pos)) != std::string::npos; ++pos) ++stamps;
  EXPECT_EQ(stamps, days.size());
}

}  // namespace

// The previous month's day runs 08:00 to 15:30, 7:30 against 8:00, so new with carry-over must
// start with a balance of minus 0:30.
TEST_F(Ctimer, newWithCarryOver_takesTheClosingBalanceOfTheMonthBefore) {
  // November 2026 beside it: one day of 7:30 against 8:00, protected.
  const std::string november = Path("2026-11 November.ctf");
  {
    Settings settings;
    TextStore texts;
    FixedClock clock({2026, 11, 2, 8, 0, 0});
    MonthDocument doc(settings, texts, clock);
    doc.SetFileName(november);
    doc.FillNewMonth(2026, 11);
    doc.BtnBeginClick();
    clock.Set({2026, 11, 2, 15, 30, 0});
    doc.BtnEndClick();
    doc.Protect("secret");
    ASSERT_TRUE(doc.Save().Written);
  }
  const std::string out = Path("2026-12 December.ctf");
  Result refused = Run({"new", "--carry-over", "2026", "12", out});
  // The previous month is protected, so without a password the carry-over fails with the password
  // status and writes nothing.
  EXPECT_EQ(refused.status, ExitPassword);
  EXPECT_FALSE(fs::exists(out));

  const std::string passwordFile = Path("pw");
  std::ofstream(passwordFile) << "secret\n";
  ASSERT_EQ(Run({"new", "--carry-over", "--password-file", passwordFile, "2026", "12", out}).status, ExitOk);
  Settings settings;
  TextStore texts;
  MonthDocument december(settings, texts, m_clock);
  ASSERT_EQ(december.Open(out), LoadOk);
  // A deficit under an hour keeps its sign in the hours field: minus 0:30 splits into "-0" and
  // "30".
  EXPECT_EQ(december.Inputs().EdtWorkLastMonthHours, "-0");
  EXPECT_EQ(december.Inputs().EdtWorkLastMonthMinutes, "30");
  EXPECT_EQ(december.TimerFile().WorkLastMonth(), "-0000:30");

  // No month before: said, and nothing written.
  const std::string lone = Path("2026-06 June.ctf");
  // Without the previous month's file the status is the file status, the message names the missing
  // path, and nothing is written.
  Result missing = Run({"new", "--carry-over", "2026", "6", lone});
  EXPECT_EQ(missing.status, ExitFile);
  EXPECT_NE(missing.err.find(Path("2026-05 May.ctf") + " does not exist"), std::string::npos);
  EXPECT_FALSE(fs::exists(lone));
  // --carry-over goes only with new.
  EXPECT_EQ(Run({"show", "--carry-over", out}).status, ExitUsage);
}

// With the supervisor password set in the settings, clock commands still work, month files cannot
// be made or copied, and files without the supervisor mark are refused.
TEST_F(Ctimer, underSupervisorProtection_clockRunsSealedAndFilesAreGuarded) {
  Settings settings;
  settings.UseSupervisorPwd = true;
  settings.SupervisorPwd = SupervisorDigest("boss", settings.Keys.fixedKey);
  fs::create_directories(m_data);
  ASSERT_TRUE(settings.Save(m_data + "Timer.ini"));
  const std::string month = m_data + "2026-12 December.ctf";

  // The clock runs and saves under the lock: fixed key, sealed.
  ASSERT_EQ(Run({"begin", kNow + "08:00:00"}).status, ExitOk);
  ASSERT_EQ(Run({"break", kNow + "12:00:00"}).status, ExitOk);
  // The file saved under the lock is not plain XML.
  EXPECT_EQ(Read(month).find("<?xml"), std::string::npos);
  {
    TextStore texts;
    MonthDocument doc(settings, texts, m_clock);
    ASSERT_EQ(doc.Open(month), LoadOk);
    // The saved month opens with the fixed key and carries the current supervisor digest.
    EXPECT_TRUE(doc.OpenedWithFixedKey());
    EXPECT_TRUE(doc.LoadedSupervisorMatches(settings.SupervisorPwd));
  }
  EXPECT_EQ(Run({"show", month}).status, ExitOk);
  EXPECT_EQ(Run({"export", month, Path("out.csv")}).status, ExitOk);
  EXPECT_TRUE(fs::exists(Path("out.csv")));

  // Month files cannot be made or copied past the lock.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"new", "2027", "1", Path("new.ctf")},
        std::vector<std::string>{"export", month, Path("copy.ctf")}}) {
    // Both new and a month-file export give the usage status and name supervisor protection.
    const Result refused = Run(args);
    EXPECT_EQ(refused.status, ExitUsage) << args[0];
    EXPECT_NE(refused.err.find("supervisor protection"), std::string::npos) << refused.err;
  }
  EXPECT_FALSE(fs::exists(Path("new.ctf")));
  EXPECT_FALSE(fs::exists(Path("copy.ctf")));

  // A month saved without the lock does not carry the mark: refused with
  // the security warning, and nothing is written.
  const std::string plain = Path("plain.ctf");
  MakeMonth(plain, "");
  const std::string before = Read(plain);
  // Every command, even show, is refused with the security warning on a file without the mark.
  for (const char* command : {"end", "status", "show"}) {
    const Result tampered = Run({command, kNow + "17:00:00", plain});
    EXPECT_EQ(tampered.status, ExitPassword) << command;
    EXPECT_NE(tampered.err.find("Security warning"), std::string::npos) << tampered.err;
  }
  EXPECT_EQ(Read(plain), before);
  std::set<std::string> names;
  // The listing allows plain.htm but no backup, export or copy made by the refused commands.
  for (const auto& entry : fs::directory_iterator(m_root)) names.insert(entry.path().filename().string());
  // No backup, no export, no copy beside it.
  EXPECT_EQ(names, (std::set<std::string>{".plain.ctf.lock", "data", "out.csv", "plain.ctf", "plain.htm", "program"}));
}
