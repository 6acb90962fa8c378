// The text, HTML and CSV exports of a month.

#include "core/month_export.h"

#include <string>
#include <string_view>

#include "core/class_table.h"
#include "core/duration.h"
#include "core/file_io.h"
#include "core/month_table.h"

namespace ctimer {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr std::size_t kOpenBreakLength = 8;
constexpr int kSalaryWidth = 12;

std::string OrSpaces(const std::string& text, std::size_t width) {
  return text.empty() ? std::string(width, ' ') : text;
}

// Characters from a 1-based position, cut short at the end of the text.
std::string Copy(std::string_view text, std::size_t position, std::size_t count) {
  if (position < 1 || position > text.size()) return {};
  return std::string(text.substr(position - 1, count));
}

// Cell texts and captions are written into the page as text, never as markup.
std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string TextReportLine(const MonthTable& table, int row) {
  auto cell = [&](int column) -> const std::string& { return table.Cell(column, row); };
  std::string line;
  line += cell(ColDate) + "  ";
  line += OrSpaces(cell(ColDay), 3) + "  ";
  line += OrSpaces(cell(ColBegin), 8) + "  ";
  const std::string& entry = cell(ColBreak);
  if (entry.empty()) {
    line += std::string(19, ' ');
  } else {
    line += entry + "  ";
    // An open break is padded to the width of a closed one.
    if (entry.size() == kOpenBreakLength) line += std::string(9, ' ');
  }
  line += OrSpaces(cell(ColEnd), 8) + "  ";
  for (int column = ColPauseTime; column <= ColPause; ++column) line += OrSpaces(cell(column), 5) + "  ";
  const std::string& salary = cell(ColSalary);
  if (salary.empty() || table.ColumnCount() <= ColSalary)
    line += std::string(11, ' ');
  else
    line += PadLeft(kSalaryWidth, salary, ' ');
  line += " " + cell(ColComment);
  return line;
}

}  // namespace

std::string BuildTextReport(const MonthTable& table, const TFIL_FILEPARAMS& params) {
  auto text = [&params](int n) -> const std::string& { return params.Text(n); };
  std::string out = FileNameOf(text(1)) + kCrLf + kCrLf + text(24);
  for (int row = 1; row < table.RowCount() && !table.Cell(ColDate, row).empty(); ++row)
    out += kCrLf + TextReportLine(table, row);

  out += kCrLf;
  for (int n = 2; n <= 10; n += 2) out += kCrLf + text(n) + " " + text(n + 1);

  out += std::string(kCrLf) + kCrLf + text(12) + " " + text(13) + " - " + text(14) + " " + text(15) + " - " +
         text(16) + " " + text(17);
  out += kCrLf + text(18) + " " + text(19) + " - " + text(14) + " " + text(20) + " - " + text(16) + " " +
         text(21);
  if (!text(22).empty()) out += kCrLf + text(22) + " " + text(23);
  return out;
}

std::string BuildHtmlReport(const MonthTable& table, const TFIL_FILEPARAMS& params) {
  auto text = [&params](int n) { return HtmlEscaped(params.Text(n)); };
  const std::string rowStart = "</td></tr><tr><td bgcolor=\"#cccccc\">";

  std::string out;
  out += "<html>\r\n<head>\r\n";
  out += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n";
  out += "<title>" + text(1) + "</title>\r\n";
  out += "<meta name=\"author\" content=\"Corvane Timer\">\r\n";
  out += "</head>\r\n<body>";
  out += "<b>" + text(1) + "</b><hr>";
  out += "<table cellspacing=\"2\" style=\"border: 1px; border-style: solid\">";
  out += "<tr bgcolor=\"#cccccc\">\r\n";
  for (int column = 0; column < table.ColumnCount(); ++column)
    out += "  <td>" + HtmlEscaped(table.Cell(column, 0)) + "</td>\r\n";
  out += "</tr>\r\n";
  for (int row = 1; row < table.RowCount(); ++row) {
    out += "<tr>\r\n";
    for (int column = 0; column < table.ColumnCount(); ++column)
      out += "<td>" + HtmlEscaped(table.Cell(column, row)) + "</td>\r\n";
    out += "</tr>\r\n";
  }
  out += "</table><hr><table style=\"border: 1px; border-style: solid\" cellspacing=\"2\">\r\n";
  out += "<tr><td bgcolor=\"#cccccc\">" + text(2) + "</td><td>" + text(3);
  for (int n = 4; n <= 10; n += 2) out += rowStart + text(n) + "</td><td>" + text(n + 1);
  out += rowStart + text(12) + "</td><td>" + text(13) + " - " + text(14) + " " + text(15) + " - " + text(16) +
         " " + text(17);
  out += rowStart + text(18) + "</td><td>" + text(19) + " - " + text(14) + " " + text(20) + " - " + text(16) +
         " " + text(21);
  if (!params.Text(22).empty()) out += rowStart + text(22) + "</td><td>" + text(23);
  out += "</td></tr></table>\r\n</body></html>";
  return out;
}

std::string CsvIdentification(const MonthTable& table, const std::string& workPerDay,
                              const std::string& breakPerDay) {
  const std::string& date = table.Cell(ColDate, 1);
  std::string id = "M";
  id += Copy(date, 1, 4);
  id += Copy(date, 6, 2);
  id += 'W';
  id += Copy(workPerDay, 1, 2);
  id += Copy(workPerDay, 4, 2);
  id += 'B';
  id += Copy(breakPerDay, 1, 2);
  id += Copy(breakPerDay, 4, 2);
  return id;
}

bool WriteText(const std::string& path, const MonthTable& table, const TFIL_FILEPARAMS& params) {
  return WriteTextFile(path, BuildTextReport(table, params));
}

bool WriteHtml(const std::string& path, const MonthTable& table, const TFIL_FILEPARAMS& params) {
  return WriteTextFile(path, BuildHtmlReport(table, params));
}

bool WriteCsv(const std::string& path, const MonthTable& table, const std::string& workPerDay,
              const std::string& breakPerDay) {
  const int rows = table.RowCount();
  const int columns = table.ColumnCount();
  class_table csv;
  csv.Dimension(columns, rows + 2);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) csv.PutCell(column, row, table.Cell(column, row));
  for (int column = 0; column < columns; ++column) csv.PutCell(column, rows, "");
  csv.PutCell(0, rows + 1, "TIMER_ID (DO NOT EDIT!)");
  csv.PutCell(1, rows + 1, CsvIdentification(table, workPerDay, breakPerDay));
  for (int column = 2; column < columns; ++column) csv.PutCell(column, rows + 1, "");
  return csv.SaveDelimited(path);
}

}  // namespace ctimer
