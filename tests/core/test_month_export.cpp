#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/month_export.h"
#include "core/month_table.h"

namespace ctimer {
namespace {

namespace fs = std::filesystem;

const char* const kTitles[] = {"Date",       "Day",   "Begin", "Pause",   "End",
                               "Pause time", "Total", "Pause", "Comment", "Salary"};

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    m_path = fs::temp_directory_path() / ("ctimer_export_" + std::to_string(rd()));
    fs::create_directories(m_path);
  }
  ~TempFolder() { fs::remove_all(m_path); }
  std::string File(const std::string& name) const { return (m_path / name).string(); }

 private:
  fs::path m_path;
};

struct Row {
  std::vector<std::string> cells;  // columns 0 to 9
};

MonthTable MakeTable(const std::vector<Row>& rows, int columns = 10) {
  MonthTable table(10, static_cast<int>(rows.size()) + 1);
  for (int c = 0; c < 10; ++c) table.SetCell(c, 0, kTitles[c]);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].cells.size(); ++c)
      table.SetCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r].cells[c]);
  table.SetColumnCount(columns);
  return table;
}

TFIL_FILEPARAMS NumberedParams() {
  TFIL_FILEPARAMS params;
  for (int n = 1; n <= 24; ++n) params.Text(n) = "T" + std::to_string(n);
  params.Text(1) = "/home/user/2014-10 October.ctf";
  params.Text(24) = kDefaultGridHeader;
  return params;
}

std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const auto pos = text.find("\r\n", start);
    lines.push_back(text.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
    if (pos == std::string::npos) return lines;
    start = pos + 2;
  }
}

const Row kFullDay{{"2014-10-01", "We", "08:00:00", "12:00:00-12:30:00", "16:30:00", "00:30", "08:00",
                    "00:30", "Planning", "96,00 \x80"}};

TEST(TextReport, wholeReport_isByteExact) {
  const MonthTable table = MakeTable({kFullDay});
  const std::string expected =
      "2014-10 October.ctf\r\n"
      "\r\n" +
      std::string(kDefaultGridHeader) +
      "\r\n"
      "2014-10-01  We  08:00:00  12:00:00-12:30:00  16:30:00  00:30  08:00  00:30       96,00 \x80 "
      "Planning\r\n"
      "\r\n"
      "T2 T3\r\n"
      "T4 T5\r\n"
      "T6 T7\r\n"
      "T8 T9\r\n"
      "T10 T11\r\n"
      "\r\n"
      "T12 T13 - T14 T15 - T16 T17\r\n"
      "T18 T19 - T14 T20 - T16 T21\r\n"
      "T22 T23";
  EXPECT_EQ(BuildTextReport(table, NumberedParams()), expected);
}

TEST(TextReport, fields_lineUpUnderHeaderWords) {
  const std::string header = kDefaultGridHeader;
  ASSERT_EQ(header.size(), 96u);
  const MonthTable table = MakeTable({kFullDay});
  const std::string line = SplitCrLf(BuildTextReport(table, NumberedParams()))[3];
  // Character positions counted from 1, as the header words stand.
  struct Field {
    std::size_t position;
    std::string text;
    std::string headerWord;
  };
  const Field fields[] = {
      {13, "We", "Day"},       {17, "08:00:00", "Begin"},   {27, "12:00:00-12:30:00", "Break"},
      {46, "16:30:00", "End"}, {56, "00:30", "Pause"},      {63, "08:00", "T.wrk."},
      {70, "00:30", "T.brk."}, {90, "Planning", "Comment"},
  };
  for (const Field& f : fields) {
    EXPECT_EQ(line.substr(f.position - 1, f.text.size()), f.text) << f.headerWord;
    EXPECT_EQ(header.substr(f.position - 1, f.headerWord.size()), f.headerWord);
  }
  EXPECT_EQ(line.substr(76, 12), "     96,00 \x80");
  EXPECT_EQ(header.substr(76, 6), "Salary");
}

TEST(TextReport, blankAndOpenFields_keepTheirWidths) {
  struct Case {
    Row row;
    int columns;
    std::size_t commentPosition;
    std::size_t endPosition;
  };
  const Case cases[] = {
      // Only date and day: every field blank; 11 spaces for the salary.
      {{{"2014-10-02", "Th", "", "", "", "", "", "", "note", ""}}, 10, 89, 46},
      // An open break is padded to a closed break's width.
      {{{"2014-10-03", "Fr", "08:00:00", "12:00:00", "", "", "", "", "note", "1,00 \x80"}}, 10, 90, 46},
      // Without the salary column the salary cell is not written.
      {{{"2014-10-04", "Sa", "08:00:00", "", "16:00:00", "", "08:00", "00:00", "note", "99,99 \x80"}},
       9,
       89,
       46},
  };
  for (const Case& c : cases) {
    const MonthTable table = MakeTable({c.row}, c.columns);
    const std::string line = SplitCrLf(BuildTextReport(table, NumberedParams()))[3];
    EXPECT_EQ(line.size(), c.commentPosition - 1 + 4) << c.row.cells[0];
    EXPECT_EQ(line.substr(c.commentPosition - 1), "note") << c.row.cells[0];
    EXPECT_EQ(line.substr(c.endPosition - 1, 8),
              c.row.cells[4].empty() ? std::string(8, ' ') : c.row.cells[4]);
    EXPECT_EQ(line.find("99,99"), std::string::npos);
  }
  // An empty day name is three spaces wide.
  const MonthTable noDay = MakeTable({{{"2014-10-05", "", "08:00:00"}}});
  EXPECT_EQ(SplitCrLf(BuildTextReport(noDay, NumberedParams()))[3].substr(10, 17), "       08:00:00  ");
}

TEST(TextReport, stopsAtFirstEmptyDate_andOmitsEmptySalaryLine) {
  TFIL_FILEPARAMS params = NumberedParams();
  params.Text(22).clear();
  params.Text(23).clear();
  const MonthTable table = MakeTable({{{"", "", "08:00:00"}}, kFullDay});
  const std::vector<std::string> lines = SplitCrLf(BuildTextReport(table, params));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[2], kDefaultGridHeader);
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "T2 T3");
  EXPECT_EQ(lines.back(), "T18 T19 - T14 T20 - T16 T21");
}

TEST(HtmlReport, wholePage_hasOneRowPerEntryRow_andTitlesFirst) {
  MonthTable table = MakeTable({kFullDay, {{"", "", "", "", "", "", "", "", "orphan"}}});
  const std::string page = BuildHtmlReport(table, NumberedParams());
  const std::string expectedStart =
      "<html>\r\n<head>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
      "<title>/home/user/2014-10 October.ctf</title>\r\n"
      "<meta name=\"author\" content=\"Corvane Timer\">\r\n"
      "</head>\r\n<body><b>/home/user/2014-10 October.ctf</b><hr>"
      "<table cellspacing=\"2\" style=\"border: 1px; border-style: solid\"><tr bgcolor=\"#cccccc\">\r\n"
      "  <td>Date</td>\r\n  <td>Day</td>\r\n";
  EXPECT_EQ(page.substr(0, expectedStart.size()), expectedStart);
  EXPECT_NE(page.find("<tr>\r\n<td>2014-10-01</td>\r\n<td>We</td>\r\n"), std::string::npos);
  EXPECT_NE(page.find("<tr>\r\n<td></td>\r\n"), std::string::npos) << "row with an empty date";

  const std::string expectedEnd =
      "</table><hr><table style=\"border: 1px; border-style: solid\" cellspacing=\"2\">\r\n"
      "<tr><td bgcolor=\"#cccccc\">T2</td><td>T3"
      "</td></tr><tr><td bgcolor=\"#cccccc\">T4</td><td>T5"
      "</td></tr><tr><td bgcolor=\"#cccccc\">T6</td><td>T7"
      "</td></tr><tr><td bgcolor=\"#cccccc\">T8</td><td>T9"
      "</td></tr><tr><td bgcolor=\"#cccccc\">T10</td><td>T11"
      "</td></tr><tr><td bgcolor=\"#cccccc\">T12</td><td>T13 - T14 T15 - T16 T17"
      "</td></tr><tr><td bgcolor=\"#cccccc\">T18</td><td>T19 - T14 T20 - T16 T21"
      "</td></tr><tr><td bgcolor=\"#cccccc\">T22</td><td>T23"
      "</td></tr></table>\r\n</body></html>";
  ASSERT_GE(page.size(), expectedEnd.size());
  EXPECT_EQ(page.substr(page.size() - expectedEnd.size()), expectedEnd);

  std::size_t rows = 0;
  for (auto pos = page.find("<tr>\r\n"); pos != std::string::npos; pos = page.find("<tr>\r\n", pos + 1))
    ++rows;
  EXPECT_EQ(rows, 2u);
  std::size_t cells = 0;
  for (auto pos = page.find("<td>"); pos != std::string::npos; pos = page.find("<td>", pos + 1)) ++cells;
  EXPECT_EQ(cells, 3u * 10u + 8u);  // titles and two rows, plus the summary's value cells
}

TEST(HtmlReport, nineColumns_giveNineCellsAndNoSalaryLine) {
  TFIL_FILEPARAMS params = NumberedParams();
  params.Text(22).clear();
  params.Text(23).clear();
  const MonthTable table = MakeTable({kFullDay}, 9);
  const std::string page = BuildHtmlReport(table, params);
  EXPECT_EQ(page.find("Salary"), std::string::npos);
  EXPECT_EQ(page.find("96,00"), std::string::npos);
  EXPECT_NE(page.find("<td>Planning</td>\r\n</tr>\r\n"), std::string::npos);
  EXPECT_NE(page.find("T19 - T14 T20 - T16 T21</td></tr></table>"), std::string::npos);
}

TEST(HtmlReport, markupCharacters_areEscapedEverywhere) {
  TFIL_FILEPARAMS params = NumberedParams();
  params.Text(1) = "/tmp/A&B <x>.ctf";
  params.Text(2) = "Days \"worked\"";
  MonthTable table =
      MakeTable({{{"2014-10-01", "We", "", "", "", "", "", "", "<script>alert(1)</script> & \"q\""}}});
  table.SetCell(8, 0, "Note<>");
  const std::string page = BuildHtmlReport(table, params);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_NE(page.find("<td>&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;q&quot;</td>"),
            std::string::npos);
  EXPECT_NE(page.find("<title>/tmp/A&amp;B &lt;x&gt;.ctf</title>"), std::string::npos);
  EXPECT_NE(page.find("<b>/tmp/A&amp;B &lt;x&gt;.ctf</b>"), std::string::npos);
  EXPECT_NE(page.find(">Days &quot;worked&quot;</td>"), std::string::npos);
  EXPECT_NE(page.find("  <td>Note&lt;&gt;</td>"), std::string::npos);
  // Bytes of the code page pass through unchanged.
  EXPECT_NE(BuildHtmlReport(MakeTable({kFullDay}), params).find("96,00 \x80"), std::string::npos);
}

TEST(CsvIdentification, isBuiltFromFirstDateAndTargets) {
  struct Case {
    std::string date, work, brk, expected;
  };
  const Case cases[] = {
      {"2014-10-01", "08:00", "00:30", "M201410W0800B0030"},
      {"1999-02-28", "10:45", "01:05", "M199902W1045B0105"},
      {"", "08:00", "00:30", "MW0800B0030"},
  };
  for (const Case& c : cases) {
    const MonthTable table = MakeTable({{{c.date}}});
    EXPECT_EQ(CsvIdentification(table, c.work, c.brk), c.expected);
  }
}

TEST(CsvExport, monthOf31Days_gives34LinesOf10Fields) {
  TempFolder folder;
  std::vector<Row> rows;
  for (int d = 1; d <= 31; ++d) {
    Row row = kFullDay;
    row.cells[0] = "2014-10-" + std::string(d < 10 ? "0" : "") + std::to_string(d);
    rows.push_back(row);
  }
  const MonthTable table = MakeTable(rows);
  const std::string path = folder.File("month.csv");
  ASSERT_TRUE(WriteCsv(path, table, "08:00", "00:30"));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  std::vector<std::string> lines = SplitCrLf(bytes);
  ASSERT_EQ(lines.back(), "") << "the last line ends with a line end";
  lines.pop_back();
  ASSERT_EQ(lines.size(), 34u);
  for (const std::string& line : lines) {
    EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 9) << line;
    EXPECT_EQ(line.substr(line.size() - 2), "  ") << line;
  }
  EXPECT_EQ(lines[0], "Date;Day;Begin;Pause;End;Pause time;Total;Pause;Comment;Salary  ");
  EXPECT_EQ(lines[1],
            "2014-10-01;We;08:00:00;12:00:00-12:30:00;16:30:00;00:30;08:00;00:30;Planning;96,00 \x80  ");
  EXPECT_EQ(lines[32], ";;;;;;;;;  ");
  EXPECT_EQ(lines[33], "TIMER_ID (DO NOT EDIT!);M201410W0800B0030;;;;;;;;  ");
}

TEST(CsvExport, separatorInComment_isQuotedNotShifted) {
  TempFolder folder;
  const MonthTable table = MakeTable({{{"2014-10-01", "We", "", "", "", "", "", "", "a;b \"c\"", ""}}});
  const std::string path = folder.File("month.csv");
  ASSERT_TRUE(WriteCsv(path, table, "08:00", "00:30"));
  const std::vector<std::string> lines = SplitCrLf(ReadTextFile(path));
  EXPECT_EQ(lines[1], "2014-10-01;We;;;;;;;\"a;b \"\"c\"\"\";  ");
}

TEST(Exports, writes_replaceWholeFile_andFailWithoutFolder) {
  TempFolder folder;
  const MonthTable table = MakeTable({kFullDay});
  const std::string path = folder.File("report.txt");
  ASSERT_TRUE(WriteTextFile(path, std::string(100000, 'x')));
  ASSERT_TRUE(WriteText(path, table, NumberedParams()));
  EXPECT_EQ(ReadTextFile(path), BuildTextReport(table, NumberedParams()));
  ASSERT_TRUE(WriteHtml(folder.File("report.htm"), table, NumberedParams()));
  EXPECT_EQ(ReadTextFile(folder.File("report.htm")), BuildHtmlReport(table, NumberedParams()));

  const std::string missing = folder.File("no/such/folder/report");
  EXPECT_FALSE(WriteText(missing + ".txt", table, NumberedParams()));
  EXPECT_FALSE(WriteHtml(missing + ".htm", table, NumberedParams()));
  EXPECT_FALSE(WriteCsv(missing + ".csv", table, "08:00", "00:30"));
  EXPECT_FALSE(FileExists(missing + ".txt"));
}

}  // namespace
}  // namespace ctimer
