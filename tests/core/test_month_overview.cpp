/*
 * Tests building an overview of several months. CollectOverview reads a list of month files into
 * one table. It asks a callback for the password of each protected file and sorts every path into
 * loaded, declined or failed. AppendOverviewRows copies only the dated rows of a month. After
 * collection, RefreshFigures on the overview document totals the copied days. The fixture gives
 * each test its own temporary folder and removes it afterwards, and WriteMonth saves real month
 * files into it. ListMonthFiles lists the ordinary .ctf names of a folder.
 */
#include "core/month_overview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/month_document.h"

namespace ctimer {
namespace {

namespace fs = std::filesystem;

// One worked day: its row in the month table and the texts for the begin, break ("from-to" or
// empty) and end columns.
struct Day {
  int day;
  const char* begin;
  const char* pause;
  const char* end;
};

class MonthOverviewTest : public ::testing::Test {
 protected:
  MonthOverviewTest() {
    // Naming the folder after the test keeps tests from sharing files, and removing it first
    // clears any leftovers from an earlier run.
    folder = fs::temp_directory_path() / ("ctimer_overview_" + std::string(::testing::UnitTest::GetInstance()
                                                                              ->current_test_info()
                                                                              ->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~MonthOverviewTest() override { fs::remove_all(folder); }

  // Writes a month with the given days worked; protected when password is set.
  std::string WriteMonth(const std::string& name, int year, int month, const std::vector<Day>& days,
                         const std::string& password = {}) {
    MonthDocument doc(settings, texts, clock);
    doc.FillNewMonth(year, month);
    for (const Day& d : days) {
      doc.Table().SetCell(ColBegin, d.day, d.begin);
      doc.Table().SetCell(ColBreak, d.day, d.pause);
      doc.Table().SetCell(ColEnd, d.day, d.end);
    }
    // Figures are computed before saving, so the written file carries totals for the days just
    // filled in.
    doc.RefreshFigures(false);
    const std::string path = (folder / name).string();
    doc.SetFileName(path);
    // Protecting before Save makes the file be written enciphered, so reading it back needs the
    // password.
    if (!password.empty()) doc.Protect(password);
    // EXPECT rather than ASSERT because the helper returns a value; the path is reported on
    // failure.
    EXPECT_TRUE(doc.Save().Written) << path;
    return path;
  }

  fs::path folder;
  Settings settings;
  TextStore texts;
  // Far from the months, so no day counts as today.
  FixedClock clock{DateTime{2030, 6, 1, 12, 0, 0}};
};

TEST_F(MonthOverviewTest, quarterWithProtectedAndUnreadableMonth_totalsTheReadableOnes) {
  const std::string january = WriteMonth("2024-01 January.ctf", 2024, 1,
                                         {{2, "08:00:00", "12:00:00-12:30:00", "16:30:00"},  // 8:00, break 0:30
                                          {3, "09:00:00", "", "13:15:00"}});                // 4:15
  const std::string february = WriteMonth("2024-02 February.ctf", 2024, 2,
                                          {{5, "07:30:00", "", "15:30:00"},    // 8:00
                                           {6, "10:00:00", "", "11:00:00"}},  // 1:00
                                          "pw");
  // A month cut off in the middle cannot be told from an enciphered one:
  // its password is asked for, no password opens it, and it is left out.
  const std::string march = (folder / "2024-03 March.ctf").string();
  // March is January cut to half its size, so it cannot be read as a whole month.
  fs::copy_file(january, march);
  fs::resize_file(march, fs::file_size(march) / 2);
  const std::string april = WriteMonth("2024-04 April.ctf", 2024, 4,
                                       {{1, "08:00:00", "10:00:00-10:15:00", "12:00:00"}});  // 3:45, break 0:15

  MonthDocument overview(settings, texts, clock);
  std::vector<std::string> asked;
  // The callback gets the path and a 1-based attempt number and returns std::nullopt to give up.
  // February is answered "wrong" first and "pw" second; March and any third attempt get
  // std::nullopt.
  const OverviewResult result = CollectOverview(
      {january, february, march, april}, settings, texts,
      [&](const std::string& path, int attempt) -> std::optional<std::string> {
        asked.push_back(path);
        if (path != february || attempt > 2) return std::nullopt;
        return attempt == 1 ? "wrong" : "pw";
      },
      overview.Table());
  overview.RefreshFigures(false);

  // February is asked twice because the first password fails, and March once before it is
  // declined. The unprotected January and April are never asked for.
  EXPECT_EQ(asked, (std::vector<std::string>{february, february, march}));
  EXPECT_EQ(result.loaded, (std::vector<std::string>{january, february, april}));
  EXPECT_EQ(result.declined, (std::vector<std::string>{march}));
  EXPECT_TRUE(result.failed.empty());

  // 31 + 29 + 30 day rows in list order, no total rows.
  const MonthTable& table = overview.Table();
  // One header row, then 31 days of January, 29 of February (2024 is a leap year) and 30 of April.
  // March adds none.
  ASSERT_EQ(table.RowCount(), 1 + 31 + 29 + 30);
  EXPECT_EQ(table.Cell(ColDate, 1), "2024-01-01");
  EXPECT_EQ(table.Cell(ColDate, 32), "2024-02-01");
  // 1 + 31 + 29 = 61, so April's first day follows directly after February's last.
  EXPECT_EQ(table.Cell(ColDate, 61), "2024-04-01");
  EXPECT_EQ(table.Cell(ColDate, 90), "2024-04-30");

  const FigureFields& f = overview.Fields();
  // The break total is 0:30 + 0:15 = 0:45.
  EXPECT_EQ(f.EdtWorkMonth, "25:00");  // 8:00 + 4:15 + 8:00 + 1:00 + 3:45
  EXPECT_EQ(f.EdtBreakMonth, "00:45");
  EXPECT_EQ(f.LblDaysCount, "5");
  // The target is the 5 worked days times the default 8:00. The difference is 25:00 - 40:00 =
  // -15:00, and the break target is 5 times the default 1:00.
  EXPECT_EQ(f.EdtWorkMonthShouldBe, "40:00");  // five days of 8:00
  EXPECT_EQ(f.EdtWorkMonthOver, "-15:00");
  EXPECT_EQ(f.EdtBreakMonthShouldBe, "05:00");

  // The damaged month is left as it was.
  EXPECT_EQ(fs::file_size(march), fs::file_size(january) / 2);
}

TEST_F(MonthOverviewTest, cancelledPasswordAndMissingFile_addNoRowsAndStopNothing) {
  const std::string protectedMonth =
      WriteMonth("2024-02 February.ctf", 2024, 2, {{5, "07:30:00", "", "15:30:00"}}, "pw");
  const std::string missing = (folder / "gone.ctf").string();
  const std::string june = WriteMonth("2024-06 June.ctf", 2024, 6, {{3, "08:00:00", "", "09:00:00"}});

  MonthDocument overview(settings, texts, clock);
  const OverviewResult result = CollectOverview(
      {protectedMonth, missing, june}, settings, texts,
      [](const std::string&, int) -> std::optional<std::string> { return std::nullopt; }, overview.Table());
  overview.RefreshFigures(false);
  EXPECT_EQ(result.declined, (std::vector<std::string>{protectedMonth}));
  ASSERT_EQ(result.failed.size(), 1u);
  EXPECT_EQ(result.failed[0].path, missing);
  EXPECT_EQ(result.loaded, (std::vector<std::string>{june}));
  // The header plus June's 30 days; June's single day of 08:00 to 09:00 gives the 01:00 total.
  EXPECT_EQ(overview.Table().RowCount(), 1 + 30);
  EXPECT_EQ(overview.Fields().EdtWorkMonth, "01:00");
}

TEST_F(MonthOverviewTest, appendSkipsTotalAndEmptyRows_andNothingReadLeavesOneEmptyRow) {
  MonthTable month;
  // Row 0 is the header, rows 1 and 4 carry dates, row 2 is a total row and row 3 is empty. Only
  // rows 1 and 4 are copied, so the month's row 4 becomes overview row 2 with its comment.
  month.SetRowCount(5);
  month.SetCell(ColDate, 1, "2024-01-01");
  month.SetCell(ColDate, 2, "Total______");
  month.SetCell(ColDate, 4, "2024-01-02");
  month.SetCell(ColComment, 4, "kept");
  MonthTable overview;
  overview.SetRowCount(1);
  AppendOverviewRows(month, overview);
  ASSERT_EQ(overview.RowCount(), 3);
  EXPECT_EQ(overview.Cell(ColDate, 2), "2024-01-02");
  EXPECT_EQ(overview.Cell(ColComment, 2), "kept");

  MonthTable empty;
  // An empty list with no callback loads nothing and leaves the header plus one empty row.
  const OverviewResult result = CollectOverview({}, settings, texts, {}, empty);
  EXPECT_TRUE(result.loaded.empty());
  EXPECT_EQ(empty.RowCount(), 2);
}

TEST_F(MonthOverviewTest, listMonthFiles_ordinaryMonthFilesSortedByName) {
  // Among these entries are a wrong extension, a name starting with a dot, and a folder named like
  // a month file. Only the two ordinary .ctf files come back, as bare names sorted by name. A
  // folder given with a trailing slash works, and a missing folder gives an empty list.
  for (const char* name : {"2024-10 October.ctf", "2024-02 February.ctf", "notes.txt", "2024-02 February.txt", ".hidden.ctf"})
    std::ofstream(folder / name) << "x";
  fs::create_directory(folder / "folder.ctf");
  EXPECT_EQ(ListMonthFiles(folder.string() + "/"),
            (std::vector<std::string>{"2024-02 February.ctf", "2024-10 October.ctf"}));
  EXPECT_TRUE(ListMonthFiles((folder / "missing").string()).empty());
}

}  // namespace
}  // namespace ctimer
