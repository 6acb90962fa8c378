#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/class_table.h"
#include "core/class_timerfile.h"
#include "core/file_io.h"
#include "core/month_table.h"

namespace ctimer {
namespace {

namespace fs = std::filesystem;

const std::string kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

class MonthFileTest : public ::testing::Test {
 protected:
  MonthFileTest() {
    std::random_device rd;
    m_folder = fs::temp_directory_path() / ("ctimer_monthfile_" + std::to_string(rd()));
    fs::create_directories(m_folder);
  }
  ~MonthFileTest() override { fs::remove_all(m_folder); }

  std::string File(const std::string& name) const { return (m_folder / name).string(); }

  static std::string Date(int day) {
    return std::string("2014-10-") + (day < 10 ? "0" : "") + std::to_string(day);
  }

  // October 2014 with two breaks on working days, a vacation day and the
  // header values all different from their defaults.
  static void FillOctober(class_timerfile& file) {
    MonthTable& grid = file.Grid();
    grid.SetRowCount(1);
    grid.SetCell(0, 0, "Date");
    for (int day = 1; day <= 31; ++day) {
      const int first = grid.RowCount();
      if (day == 7) {
        grid.AddRow();
        grid.SetCell(ColDate, first, Date(day));
        grid.SetCell(ColBegin, first, "00:00:00");
        grid.SetCell(ColBreak, first, "Vacation         ");
        grid.SetCell(ColEnd, first, "08:30:00");
        continue;
      }
      grid.SetRowCount(first + 2);
      grid.SetCell(ColDate, first, Date(day));
      grid.SetCell(ColDate, first + 1, Date(day));
      grid.SetCell(ColBegin, first, "08:0" + std::to_string(day % 10) + ":00");
      grid.SetCell(ColBreak, first, "12:00:00-12:30:00");
      grid.SetCell(ColBreak, first + 1, "15:00:00-15:10:00");
      grid.SetCell(ColEnd, first + 1, "16:40:00");
      grid.SetCell(ColComment, first, "day " + std::to_string(day) + " \xe4\x80");
      grid.SetCell(ColPauseTime, first, "00:30");  // calculated, not stored
    }
    file.SetDayTargets("08:00", "00:30");
    file.SetBalances("-05:30", "01:15");
    file.SetSalary("12,50", "EUR");
    file.SealSupervisor("seal");
  }

  static void ExpectSameMonth(const class_timerfile& a, const class_timerfile& b) {
    ASSERT_EQ(a.RowCount(), b.RowCount());
    for (int row = 1; row < a.RowCount(); ++row)
      for (int column : {ColDate, ColBegin, ColBreak, ColEnd, ColComment})
        EXPECT_EQ(a.Cell(column, row), b.Cell(column, row)) << "column " << column << " row " << row;
    EXPECT_EQ(a.WorkPerDay(), b.WorkPerDay());
    EXPECT_EQ(a.BreakPerDay(), b.BreakPerDay());
    EXPECT_EQ(a.WorkLastMonth(), b.WorkLastMonth());
    EXPECT_EQ(a.BreakLastMonth(), b.BreakLastMonth());
    EXPECT_EQ(a.HourlyWage(), b.HourlyWage());
    EXPECT_EQ(a.Currency(), b.Currency());
    EXPECT_EQ(a.SupervisorCheck(), b.SupervisorCheck());
  }

  std::string Read(const std::string& path) const {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
  }

  fs::path m_folder;
  TFIL_FILEPARAMS m_params;
};

TEST_F(MonthFileTest, saveAndLoad_roundTripsStoredColumnsAndHeader) {
  for (const std::string key : {"", "secret", "x"}) {
    SCOPED_TRACE("key '" + key + "'");
    MonthTable grid;
    class_timerfile saved(grid);
    FillOctober(saved);
    saved.SetFileKey(key);
    const std::string path = File("2014-10 October.ctf");
    ASSERT_TRUE(saved.SaveMonth(path, m_params));

    MonthTable loadedGrid;
    class_timerfile loaded(loadedGrid);
    loaded.SetFileKey(key);
    ASSERT_EQ(loaded.LoadMonth(path), LoadOk);
    ExpectSameMonth(saved, loaded);
    EXPECT_EQ(loaded.Cell(ColPauseTime, 1), "") << "calculated columns are not stored";
    EXPECT_EQ(loaded.FirstWeekday(), 3);  // 2014-10-01 was a Wednesday
    EXPECT_FALSE(FileExists(class_timerfile::BackupPathOf(path)));
  }
}

TEST_F(MonthFileTest, plainFile_isTheTableOfRPlusOneRows) {
  MonthTable grid;
  class_timerfile file(grid);
  FillOctober(file);
  const std::string path = File("plain.ctf");
  ASSERT_TRUE(file.SaveMonth(path, m_params));
  const std::string bytes = Read(path);
  EXPECT_EQ(bytes.substr(0, kXmlDeclaration.size() + 2), kXmlDeclaration + "\r\n");
  EXPECT_EQ(bytes.find('\0'), std::string::npos);

  class_table table;
  ASSERT_TRUE(table.ParseXml(bytes));
  const int r = grid.RowCount();
  EXPECT_EQ(table.Rows(), r + 1);
  EXPECT_EQ(table.Columns(), 5);
  EXPECT_EQ(table.GetCell(0, 0), std::to_string(r));
  EXPECT_EQ(table.GetCell(3, 0), "-05:30");
  EXPECT_EQ(table.GetCell(4, 1), "day 1 \xe4\x80");
  EXPECT_EQ(table.GetCell(0, r), "12,50");
  EXPECT_EQ(table.GetCell(1, r), "EUR");
  EXPECT_EQ(table.GetCell(2, r), file.SupervisorCheck());
}

TEST_F(MonthFileTest, protectedFile_isWholeBlocks_andOpensOnlyWithItsKey) {
  MonthTable grid;
  class_timerfile file(grid);
  FillOctober(file);
  file.SetFileKey("p");
  const std::string path = File("locked.ctf");
  ASSERT_TRUE(file.SaveMonth(path, m_params));
  const std::string bytes = Read(path);
  EXPECT_EQ(bytes.size() % 8, 0u);
  EXPECT_EQ(bytes.find("<?xml"), std::string::npos);
  EXPECT_EQ(bytes.find("CLASS_TABLE"), std::string::npos);

  for (const std::string key : {"", "q", "P", "p ", "secret"}) {
    MonthTable otherGrid;
    class_timerfile other(otherGrid);
    other.SetFileKey(key);
    EXPECT_EQ(other.LoadMonth(path), LoadLocked) << "key '" << key << "'";
  }
}

TEST_F(MonthFileTest, fileOfDefaultKey_opensWithoutPassword) {
  MonthTable grid;
  class_timerfile file(grid);
  FillOctober(file);
  file.SetFileKey(file.Keys().defaultFileKey);
  const std::string path = File("old.ctf");
  ASSERT_TRUE(file.SaveMonth(path, m_params));
  MonthTable loadedGrid;
  class_timerfile loaded(loadedGrid);
  EXPECT_EQ(loaded.LoadMonth(path), LoadOk);
  ExpectSameMonth(file, loaded);
}

TEST_F(MonthFileTest, damagedOrForeignContent_givesLocked) {
  MonthTable grid;
  class_timerfile file(grid);
  FillOctober(file);
  const std::string plainPath = File("plain.ctf");
  ASSERT_TRUE(file.SaveMonth(plainPath, m_params));
  const std::string plain = Read(plainPath);
  file.SetFileKey("secret");
  const std::string lockedPath = File("locked.ctf");
  ASSERT_TRUE(file.SaveMonth(lockedPath, m_params));
  const std::string locked = Read(lockedPath);

  std::string lastTagMissing = plain;
  lastTagMissing.erase(lastTagMissing.rfind("</CLASS_TABLE_COLUMN>"), 21);
  // The reader pairs each opening tag with the next closing one, so this
  // spoils the row count in cell (0, 0).
  std::string firstTagMissing = plain;
  firstTagMissing.erase(firstTagMissing.find("</CLASS_TABLE_COLUMN>"), 21);
  struct Case {
    std::string name, bytes;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"last column closing tag missing", lastTagMissing},
      {"first column closing tag missing", firstTagMissing},
      {"partial trailing block", locked.substr(0, locked.size() - 3)},
      {"one byte too many", locked + "x"},
      {"not a month file", "hello world\r\n"},
  };
  for (const Case& c : cases) {
    const std::string path = File("case.ctf");
    ASSERT_TRUE(WriteFileAtomic(path, c.bytes));
    MonthTable otherGrid;
    class_timerfile other(otherGrid);
    other.SetFileKey("secret");
    EXPECT_EQ(other.LoadMonth(path), LoadLocked) << c.name;
    EXPECT_EQ(Read(path), c.bytes) << c.name << ": the file is left as it was";
  }
}

TEST_F(MonthFileTest, missingFile_givesFailed) {
  MonthTable grid;
  class_timerfile file(grid);
  EXPECT_EQ(file.LoadMonth(File("absent.ctf")), LoadFailed);
  EXPECT_EQ(file.LoadMonth(File("absent.csv")), LoadFailed);
  EXPECT_EQ(file.LoadMonth(m_folder.string()), LoadFailed) << "a folder is no file";
}

TEST_F(MonthFileTest, announcedRowCountOutOfRange_givesLocked) {
  for (const std::string rows : {"0", "1", "-3", "x", "99999999"}) {
    const std::string text =
        "<CLASS_TABLE_ROWS>1</CLASS_TABLE_ROWS><CLASS_TABLE_COLUMNS>5</CLASS_TABLE_COLUMNS>"
        "<CLASS_TABLE_ROW><CLASS_TABLE_COLUMN>" +
        rows +
        "</CLASS_TABLE_COLUMN><CLASS_TABLE_COLUMN></CLASS_TABLE_COLUMN><CLASS_TABLE_COLUMN></"
        "CLASS_TABLE_COLUMN>"
        "<CLASS_TABLE_COLUMN></CLASS_TABLE_COLUMN><CLASS_TABLE_COLUMN></CLASS_TABLE_COLUMN>";
    const std::string path = File("rows.ctf");
    ASSERT_TRUE(WriteFileAtomic(path, text));
    MonthTable grid;
    class_timerfile file(grid);
    EXPECT_EQ(file.LoadMonth(path), LoadLocked) << rows;
  }
}

TEST_F(MonthFileTest, fewerRowsThanAnnounced_readAsEmpty) {
  const std::string text =
      "<CLASS_TABLE_ROWS>5</CLASS_TABLE_ROWS><CLASS_TABLE_COLUMNS>5</CLASS_TABLE_COLUMNS>"
      "<CLASS_TABLE_ROW><CLASS_TABLE_COLUMN>4</CLASS_TABLE_COLUMN><CLASS_TABLE_COLUMN>07:00</"
      "CLASS_TABLE_COLUMN>"
      "<CLASS_TABLE_COLUMN>00:45</CLASS_TABLE_COLUMN><CLASS_TABLE_COLUMN></CLASS_TABLE_COLUMN>"
      "<CLASS_TABLE_COLUMN></CLASS_TABLE_COLUMN></CLASS_TABLE_ROW>";
  const std::string path = File("short.ctf");
  ASSERT_TRUE(WriteFileAtomic(path, text));
  MonthTable grid;
  class_timerfile file(grid);
  ASSERT_EQ(file.LoadMonth(path), LoadOk);
  EXPECT_EQ(file.RowCount(), 4);
  EXPECT_EQ(file.WorkPerDay(), "07:00");
  EXPECT_EQ(file.Cell(ColDate, 3), "");
  EXPECT_EQ(file.HourlyWage(), "0,00");
  EXPECT_EQ(file.Currency(), kEuroSign);
}

TEST_F(MonthFileTest, commentWithProductWord_stillLoadsAsMonthFile) {
  MonthTable grid;
  class_timerfile file(grid);
  FillOctober(file);
  file.SetCell(ColComment, 1, "Corvane Timer R E J workshop");
  const std::string path = File("plain.ctf");
  ASSERT_TRUE(file.SaveMonth(path, m_params));

  MonthTable loadedGrid;
  class_timerfile loaded(loadedGrid);
  EXPECT_EQ(loaded.LoadMonth(path), LoadOk);
  ExpectSameMonth(file, loaded);
  EXPECT_FALSE(FileExists(class_timerfile::BackupPathOf(path)));
}

TEST_F(MonthFileTest, htmlExport_isReadAsLegacyForm) {
  MonthTable grid;
  class_timerfile file(grid);
  FillOctober(file);
  const std::string path = File("report.htm");
  ASSERT_TRUE(file.SaveMonth(path, m_params));
  ASSERT_NE(Read(path).find("<html>"), std::string::npos);

  MonthTable loadedGrid;
  class_timerfile loaded(loadedGrid);
  const LoadResult result = loaded.LoadMonth(path);
  EXPECT_NE(result, LoadOk);
  EXPECT_NE(result, LoadLocked);
  EXPECT_EQ(Read(class_timerfile::BackupPathOf(path)), Read(path));
}

TEST_F(MonthFileTest, extensionChoosesTheForm) {
  MonthTable grid;
  class_timerfile file(grid);
  FillOctober(file);
  struct Case {
    std::string name, start;
  };
  const Case cases[] = {
      {"month.html", kXmlDeclaration}, {"month.CTF", kXmlDeclaration}, {"month", kXmlDeclaration},
      {"month.HTM", "<html>"},         {"month.Txt", "month.Txt\r\n"}, {"month.csv", "Date;"},
  };
  for (const Case& c : cases) {
    TFIL_FILEPARAMS params;
    params.Text(1) = File(c.name);
    ASSERT_TRUE(file.SaveMonth(File(c.name), params)) << c.name;
    EXPECT_EQ(Read(File(c.name)).substr(0, c.start.size()), c.start) << c.name;
  }
}

TEST_F(MonthFileTest, cellOf1024BytesOrMore_readsEmpty) {
  MonthTable grid;
  class_timerfile file(grid);
  FillOctober(file);
  file.SetCell(ColComment, 1, std::string(1023, 'a'));
  file.SetCell(ColComment, 3, std::string(1024, 'b'));
  file.SetSalary("12,50", std::string(5000, 'c'));
  const std::string path = File("long.ctf");
  ASSERT_TRUE(file.SaveMonth(path, m_params));
  MonthTable loadedGrid;
  class_timerfile loaded(loadedGrid);
  ASSERT_EQ(loaded.LoadMonth(path), LoadOk);
  EXPECT_EQ(loaded.Cell(ColComment, 1), std::string(1023, 'a'));
  EXPECT_EQ(loaded.Cell(ColComment, 3), "");
  EXPECT_EQ(loaded.Currency(), kEuroSign) << "an empty currency cell reads as the euro sign";
}

TEST_F(MonthFileTest, failedSave_keepsOldFileAndReportsFalse) {
  MonthTable grid;
  class_timerfile file(grid);
  FillOctober(file);
  const std::string path = File("keep.ctf");
  const std::string old = "previous content";
  ASSERT_TRUE(WriteFileAtomic(path, old));

  // The folder of the target is missing, or the target is a folder.
  EXPECT_FALSE(file.SaveMonth(File("no/such/folder/x.ctf"), m_params));
  fs::create_directories(m_folder / "dir.ctf");
  EXPECT_FALSE(file.SaveMonth(File("dir.ctf"), m_params));
  EXPECT_TRUE(fs::is_directory(m_folder / "dir.ctf"));

  // A write that breaks off midway (file size limit) leaves the old file.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 512;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool plainSaved = file.SaveMonth(path, m_params);
  file.SetFileKey("secret");
  const bool lockedSaved = file.SaveMonth(path, m_params);
  const bool csvSaved = file.SaveMonth(File("keep.csv"), m_params);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(plainSaved);
  EXPECT_FALSE(lockedSaved);
  EXPECT_FALSE(csvSaved);
  EXPECT_EQ(Read(path), old);
  std::vector<std::string> leftovers;
  for (const auto& entry : fs::directory_iterator(m_folder))
    leftovers.push_back(entry.path().filename().string());
  EXPECT_EQ(leftovers.size(), 2u) << "no temporary file is left behind";
}

TEST_F(MonthFileTest, csvExport_importsBack) {
  MonthTable grid;
  class_timerfile file(grid);
  FillOctober(file);
  file.SetCell(ColComment, 2, "a;b \"quoted\"");
  file.SetCell(ColComment, 4, "trailing spaces  ");
  const std::string path = File("october.csv");
  ASSERT_TRUE(file.SaveMonth(path, m_params));

  MonthTable loadedGrid;
  class_timerfile loaded(loadedGrid);
  ASSERT_EQ(loaded.LoadMonth(path), LoadOk);
  ASSERT_EQ(loaded.RowCount(), file.RowCount());
  for (int row = 1; row < file.RowCount(); ++row)
    for (int column : {ColDate, ColBegin, ColBreak, ColEnd, ColComment})
      EXPECT_EQ(loaded.Cell(column, row), file.Cell(column, row)) << "column " << column << " row " << row;
  EXPECT_EQ(loaded.WorkPerDay(), "08:00");
  EXPECT_EQ(loaded.BreakPerDay(), "00:30");
  EXPECT_EQ(loaded.FirstWeekday(), 3);
}

TEST_F(MonthFileTest, csvOfOlderLayout_takesRowsAsDays) {
  MonthTable grid;
  class_timerfile file(grid);
  ASSERT_EQ(file.LoadMonth(std::string(CTIMER_TEST_DATA) + "/csv_old_layout.csv"), LoadOk);
  ASSERT_EQ(file.RowCount(), 4);
  EXPECT_EQ(file.WorkPerDay(), "07:45");
  EXPECT_EQ(file.BreakPerDay(), "00:45");
  const std::vector<std::vector<std::string>> expected = {
      {"2014-11-01", "08:00:00", "", "16:30:00", "first", "25,00 \x80"},
      {"2014-11-02", "09:00:00", "12:00:00-12:30:00", "17:00:00", "second", "30,00 \x80"},
      {"2014-11-03", "", "", "", "", ""},
  };
  for (int row = 1; row <= 3; ++row) {
    const auto& e = expected[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(file.Cell(ColDate, row), e[0]);
    EXPECT_EQ(file.Cell(ColBegin, row), e[1]);
    EXPECT_EQ(file.Cell(ColBreak, row), e[2]);
    EXPECT_EQ(file.Cell(ColEnd, row), e[3]);
    EXPECT_EQ(file.Cell(ColComment, row), e[4]);
    EXPECT_EQ(file.Cell(ColSalary, row), e[5]) << "the line end is not part of the last field";
  }
  EXPECT_EQ(file.FirstWeekday(), 6);  // 2014-11-01 was a Saturday
}

TEST_F(MonthFileTest, csvWithoutValidIdentification_givesFailed) {
  const std::string rows = "Date;Day;Begin  \r\n2014-10-01;We;08:00:00  \r\n;;  \r\n";
  const std::string cases[] = {
      rows + ";;;M201410W0800B003;  \r\n",
      rows + ";;;M201410W0800B00300;  \r\n",
      rows + "TIMER_ID (DO NOT EDIT!);M201410W0800;;  \r\n",
      rows + "TIMER_ID (DO NOT EDIT!);;;  \r\n",
      "no separator at all",
      "",
  };
  for (const std::string& bytes : cases) {
    const std::string path = File("bad.csv");
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    MonthTable grid;
    class_timerfile file(grid);
    EXPECT_EQ(file.LoadMonth(path), LoadFailed) << bytes;
  }
}

}  // namespace
}  // namespace ctimer
