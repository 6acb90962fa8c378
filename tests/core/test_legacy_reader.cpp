/*
 * Tests how class_timerfile reads the legacy month format into a MonthTable. Legacy builds such
 * files from three parts: a header of "CorvaneTimer", a three-digit announced row count and "
 * V2.00"; one "R" line per row; and a "J" footer with the daily work and break targets and an
 * optional "P" password. For a month announced with fewer than 40 rows, the tests check that every
 * day is filled in, lines of other months are dropped and stale grid content is cleared. With 40
 * or more, rows are kept as they stand. The tests also check which result LoadMonth and ReadLegacy
 * return and when a backup of the file appears.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/class_timerfile.h"
#include "core/file_io.h"
#include "core/month_table.h"

namespace ctimer {
namespace {

namespace fs = std::filesystem;

// This footer sets WorkPerDay to 08:00 and BreakPerDay to 00:30, with no password.
const std::string kFooter = "\r\nJ 08:00 00:30";

std::string TwoDigits(int n) {
  std::string text = std::to_string(n);
  if (text.size() < 2) text.insert(text.begin(), '0');
  return text;
}

// A legacy file: header with the announced row count, one "R" line per
// row, then the given tail (usually the footer).
std::string Legacy(int count, const std::vector<std::string>& lines, const std::string& tail = kFooter) {
  // The count always takes three digits: 3 gives "CorvaneTimer003", 40 gives "040" and 100 gives
  // "100".
  std::string text = "CorvaneTimer" + std::string(count < 100 ? "0" : "") + TwoDigits(count) + " V2.00\r\n";
  // Lines are joined by CR LF with an "R" before each; the tail supplies the CR LF in front of the
  // footer.
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\nR" : "R") + lines[i];
  return text + tail;
}

std::string DayLine(const std::string& date, const std::string& comment = "note") {
  // Begin 08:00:00 and end 16:30:00, with "E" markers in the other places and the comment last.
  return date + " 08:00:00 E 16:30:00 E E E " + comment;
}

class LegacyReaderTest : public ::testing::Test {
 protected:
  LegacyReaderTest() {
    std::random_device rd;
    m_folder = fs::temp_directory_path() / ("ctimer_legacy_" + std::to_string(rd()));
    fs::create_directories(m_folder);
  }
  ~LegacyReaderTest() override { fs::remove_all(m_folder); }

  std::string Write(const std::string& bytes, const std::string& name = "old.ctf") {
    const std::string path = (m_folder / name).string();
    EXPECT_TRUE(WriteFileAtomic(path, bytes));
    return path;
  }
  std::string Fixture(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(std::string(CTIMER_TEST_DATA) + "/" + name, bytes)) << name;
    // The fixture is copied into the temporary folder under its own name, because a load can write
    // a backup beside the file it reads.
    return Write(bytes, name);
  }
  static std::string Read(const std::string& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
  }
  // BackupPathOf gives the backup's name, and whether that file exists shows whether the load
  // backed up.
  static bool HasBackup(const std::string& path) { return FileExists(class_timerfile::BackupPathOf(path)); }

  // Column 0 of every entry row.
  static std::vector<std::string> Dates(const class_timerfile& file) {
    std::vector<std::string> dates;
    // Row 0 is skipped; entry rows start at 1.
    for (int row = 1; row < file.RowCount(); ++row) dates.push_back(file.Cell(ColDate, row));
    return dates;
  }
  static std::vector<std::string> Month(const std::string& prefix, int days) {
    std::vector<std::string> dates;
    for (int d = 1; d <= days; ++d) dates.push_back(prefix + TwoDigits(d));
    return dates;
  }

  fs::path m_folder;
  // m_file is constructed from m_grid, and members are initialized in declaration order, so m_grid
  // must stay declared above it.
  MonthTable m_grid;
  class_timerfile m_file{m_grid};
};

TEST_F(LegacyReaderTest, sparseMonth_isFilledBeforeBetweenAndAfter) {
  const std::string path = Fixture("legacy_sparse_september.ctf");
  EXPECT_EQ(m_file.LoadMonth(path), LoadUpdated);

  // Every September day appears once, even though the fixture leaves some of them out.
  EXPECT_EQ(Dates(m_file), Month("2014-09-", 30));
  struct Expected {
    int row;
    std::string begin, brk, end, comment;
  };
  // Row 6 is a day-type row: begin 00:00:00, and "Vacation" padded to 17 characters in the break
  // column.
  const Expected rows[] = {
      {1, "", "", "", ""},
      {3, "08:00:00", "12:00:00-12:30:00", "16:30:00", "Planning"},
      {4, "07:45:00", "", "16:00:00", "review"},
      {5, "", "", "", ""},
      {6, "00:00:00", "Vacation         ", "08:30:00", ""},
      {30, "", "", "", ""},
  };
  for (const Expected& e : rows) {
    EXPECT_EQ(m_file.Cell(ColBegin, e.row), e.begin) << e.row;
    EXPECT_EQ(m_file.Cell(ColBreak, e.row), e.brk) << e.row;
    EXPECT_EQ(m_file.Cell(ColEnd, e.row), e.end) << e.row;
    EXPECT_EQ(m_file.Cell(ColComment, e.row), e.comment) << e.row;
    for (int column = ColPauseTime; column <= ColPause; ++column)
      EXPECT_EQ(m_file.Cell(column, e.row), "") << "calculated columns are not kept";
  }
  EXPECT_EQ(m_file.WorkPerDay(), "08:00");
  EXPECT_EQ(m_file.BreakPerDay(), "00:30");
  EXPECT_EQ(m_file.FileKey(), "secret");
  EXPECT_EQ(m_file.FirstWeekday(), 1);  // 2014-09-01 was a Monday
  // The backup holds the same bytes as the file at path after the load.
  EXPECT_EQ(Read(class_timerfile::BackupPathOf(path)), Read(path));
}

TEST_F(LegacyReaderTest, staleGridContent_doesNotLeakIntoReadDays) {
  // 45 rows of 10 "stale" cells act as a grid left over from an earlier month.
  m_grid.SetRowCount(45);
  for (int row = 1; row < 45; ++row)
    for (int column = 0; column < 10; ++column) m_grid.SetCell(column, row, "stale");
  const std::string path = Fixture("legacy_sparse_september.ctf");
  EXPECT_EQ(m_file.LoadMonth(path), LoadUpdated);
  EXPECT_EQ(Dates(m_file), Month("2014-09-", 30));
  EXPECT_EQ(m_file.Cell(ColBegin, 3), "08:00:00");
  EXPECT_EQ(m_file.Cell(ColEnd, 5), "");
  // ColDay is not read from the file, so it stays empty instead of showing "stale".
  EXPECT_EQ(m_file.Cell(ColDay, 3), "");

  // Rows beyond those read are not kept either.
  MonthTable grid(10, 50);
  for (int row = 1; row < 50; ++row) grid.SetCell(ColDate, row, "2014-08-01");
  class_timerfile file(grid);
  EXPECT_EQ(file.LoadMonth(Write(Legacy(45, {DayLine("2014-09-01")}), "big.ctf")), LoadUpdated);
  EXPECT_EQ(Dates(file), std::vector<std::string>{"2014-09-01"});
}

TEST_F(LegacyReaderTest, daysAfterTheLastRow_stopAtMonthEnd) {
  struct Case {
    std::string prefix;
    int days;
  };
  // 2016 is a leap year, so its February ends on the 29th; 2015 ends on the 28th.
  const Case cases[] = {{"2014-09-", 30}, {"2014-10-", 31}, {"2016-02-", 29}, {"2015-02-", 28}};
  for (const Case& c : cases) {
    MonthTable grid;
    class_timerfile file(grid);
    // Only days 1 and 2 are in the file; the rest are appended up to the month's last day.
    const std::string path = Write(Legacy(3, {DayLine(c.prefix + "01"), DayLine(c.prefix + "02")}));
    EXPECT_EQ(file.LoadMonth(path), LoadUpdated) << c.prefix;
    EXPECT_EQ(Dates(file), Month(c.prefix, c.days)) << c.prefix;
  }
}

TEST_F(LegacyReaderTest, completeMonth_readsWithoutChange_andStillBacksUp) {
  std::vector<std::string> lines;
  for (int d = 1; d <= 30; ++d) lines.push_back(DayLine("2014-09-" + TwoDigits(d), "d" + std::to_string(d)));
  // A second row of the same day (a second break) is no gap.
  lines.insert(lines.begin() + 5, "2014-09-05 E 15:00:00-15:10:00 E E E E E");
  const std::string path = Write(Legacy(32, lines));
  // Even with nothing to add, the load counts as an update and writes a backup.
  EXPECT_EQ(m_file.LoadMonth(path), LoadUpdated);
  EXPECT_EQ(m_file.RowCount(), 32);
  EXPECT_EQ(m_file.Cell(ColDate, 6), "2014-09-05");
  EXPECT_EQ(m_file.Cell(ColBreak, 6), "15:00:00-15:10:00");
  EXPECT_EQ(m_file.Cell(ColComment, 31), "d30");
  EXPECT_TRUE(HasBackup(path));
}

TEST_F(LegacyReaderTest, lineOfAnotherMonth_isDropped) {
  std::vector<std::string> lines;
  for (int d = 1; d <= 30; ++d) lines.push_back(DayLine("2014-09-" + TwoDigits(d), "d" + std::to_string(d)));
  // At index 10 the August line would take row 11, between days 10 and 11.
  lines.insert(lines.begin() + 10, DayLine("2014-08-31", "august"));

  const std::string path = Write(Legacy(31, lines));
  // Dropping a line gives LoadCorrupt, while the remaining 30 rows stay in order.
  EXPECT_EQ(m_file.LoadMonth(path), LoadCorrupt);
  EXPECT_EQ(Dates(m_file), Month("2014-09-", 30));
  EXPECT_EQ(m_file.Cell(ColComment, 11), "d11") << "the row after the dropped line is whole";
  EXPECT_EQ(Read(class_timerfile::BackupPathOf(path)), Read(path));

  // With days inserted as well, the result is the update.
  lines.erase(lines.begin() + 20);
  MonthTable grid;
  class_timerfile file(grid);
  EXPECT_EQ(file.LoadMonth(Write(Legacy(31, lines), "gap.ctf")), LoadUpdated);
  EXPECT_EQ(Dates(file), Month("2014-09-", 30));
}

TEST_F(LegacyReaderTest, announcedCountOf40OrMore_takesRowsAsTheyStand) {
  // With a count of 40, out-of-order, repeated and other-month rows all stay where they are.
  const std::string path = Write(Legacy(
      40, {DayLine("2014-09-05"), DayLine("2014-09-03"), DayLine("2014-08-31"), DayLine("2014-09-03")}));
  EXPECT_EQ(m_file.LoadMonth(path), LoadUpdated);
  EXPECT_EQ(Dates(m_file),
            (std::vector<std::string>{"2014-09-05", "2014-09-03", "2014-08-31", "2014-09-03"}));
  EXPECT_TRUE(HasBackup(path));
}

TEST_F(LegacyReaderTest, footer_setsTargetsAndPassword) {
  struct Case {
    std::string footer, work, brk, key;
  };
  const Case cases[] = {
      {"\r\nJ 07:30 00:45 P pass word", "07:30", "00:45", "pass word"},
      {"\r\nJ 07:30 00:45 P x", "07:30", "00:45", "x"},
      {"\r\nJ 07:30 00:45 P ", "07:30", "00:45", ""},  // nothing after the marker
      {"\r\nJ 07:30 00:45", "07:30", "00:45", ""},
      {"\r\nJ 07", "07", "", ""},
  };
  // Each footer is read into a fresh file whose key was set beforehand, so an empty key shows the
  // footer replaced it, even without a "P".
  for (const Case& c : cases) {
    MonthTable grid;
    class_timerfile file(grid);
    file.SetFileKey("before");
    EXPECT_EQ(file.LoadMonth(Write(Legacy(2, {DayLine("2014-09-01")}, c.footer))), LoadUpdated) << c.footer;
    EXPECT_EQ(file.WorkPerDay(), c.work) << c.footer;
    EXPECT_EQ(file.BreakPerDay(), c.brk) << c.footer;
    EXPECT_EQ(file.FileKey(), c.key) << c.footer;
  }
}

TEST_F(LegacyReaderTest, markerLetters_actWhereverTheyStand) {
  struct Case {
    std::string comment, column8, column9;
  };
  const Case cases[] = {
      {"Rainy  day", "ainy ", "day"},   // "R" dropped, a double space is kept
      {"abEcd", "cd", ""},              // "E" empties the cell so far
      {"one two three", "one", "two"},  // words after the comment fill the next columns
      {"ok Jour fixe", "ok", ""},       // "J" ends the reading as the footer
  };
  for (const Case& c : cases) {
    MonthTable grid;
    class_timerfile file(grid);
    // The comment word is the last field of DayLine, so any marker letter in it acts as it would
    // anywhere in the line.
    file.LoadMonth(Write(Legacy(2, {DayLine("2014-09-01", c.comment)})));
    EXPECT_EQ(file.Cell(ColComment, 1), c.column8) << c.comment;
    // ColSalary is column 9, right after the comment in column 8.
    EXPECT_EQ(file.Cell(ColSalary, 1), c.column9) << c.comment;
  }
}

TEST_F(LegacyReaderTest, missingFooter_isReadingError) {
  // Complete rows, no day inserted: the load fails and nothing is backed up.
  const std::string noFooter = Fixture("legacy_no_footer.ctf");
  // ReadLegacy is called directly rather than through LoadMonth.
  EXPECT_EQ(m_file.ReadLegacy(noFooter), LoadFailed);
  EXPECT_FALSE(HasBackup(noFooter));

  MonthTable grid;
  class_timerfile file(grid);
  // The only line ends in a space and no footer follows; with a count of 40 no day is inserted, so
  // the error fails the load.
  const std::string endsInSpace = Write(Legacy(40, {DayLine("2014-09-01", "last ")}, ""), "space.ctf");
  EXPECT_EQ(file.ReadLegacy(endsInSpace), LoadFailed);
  EXPECT_FALSE(HasBackup(endsInSpace));

  // Days inserted before the error: the update stands, with its backup.
  MonthTable grid2;
  class_timerfile file2(grid2);
  // Only day 3 is present and the tail is a bare CR LF; the days inserted around it make the
  // result LoadUpdated despite the missing footer.
  const std::string gap = Write(Legacy(12, {DayLine("2014-09-03")}, "\r\n"), "gap.ctf");
  EXPECT_EQ(file2.ReadLegacy(gap), LoadUpdated);
  EXPECT_TRUE(HasBackup(gap));
  EXPECT_EQ(Dates(file2), Month("2014-09-", 30));
}

TEST_F(LegacyReaderTest, contentWithoutProductWord_isNotLegacy) {
  m_file.SetFileKey("kept");
  EXPECT_EQ(m_file.ReadLegacy(Write("")), LoadFailed);
  EXPECT_EQ(m_file.FileKey(), "kept") << "an empty file changes nothing";
  // "Timer012" lacks the word CorvaneTimer, so the file fails even with a row and a footer after
  // it.
  EXPECT_EQ(m_file.ReadLegacy(Write("Timer012 V2.00\r\nR2014-09-01 x\r\nJ 08:00 00:30")), LoadFailed);
  EXPECT_EQ(m_file.FileKey(), "") << "every non-empty file empties the key";
  // A path that does not exist fails as well.
  EXPECT_EQ(m_file.ReadLegacy((m_folder / "absent.ctf").string()), LoadFailed);
}

}  // namespace
}  // namespace ctimer
