#pragma once
// The texts the text and HTML reports print besides the table, and the three
// exports of a month.

#include <array>
#include <string>

namespace ctimer {

class MonthTable;

struct TFIL_FILEPARAMS {
  // Texts 1 to 24; Text(1) is the Title, Text(24) the GridHeader.
  std::array<std::string, 24> texts;
  std::string& Text(int n) { return texts.at(static_cast<std::size_t>(n - 1)); }
  const std::string& Text(int n) const { return texts.at(static_cast<std::size_t>(n - 1)); }
};

inline constexpr const char* kDefaultGridHeader =
    "Date        Day Begin     Break              End       Pause  T.wrk. T.brk. Salary       Comment";

// The report bytes, without touching a file.
std::string BuildTextReport(const MonthTable& table, const TFIL_FILEPARAMS& params);
std::string BuildHtmlReport(const MonthTable& table, const TFIL_FILEPARAMS& params);
// "M" yyyy mm "W" hhmm "B" hhmm, from row 1's date and the two daily targets.
std::string CsvIdentification(const MonthTable& table, const std::string& workPerDay,
                              const std::string& breakPerDay);

bool WriteText(const std::string& path, const MonthTable& table, const TFIL_FILEPARAMS& params);
bool WriteHtml(const std::string& path, const MonthTable& table, const TFIL_FILEPARAMS& params);
bool WriteCsv(const std::string& path, const MonthTable& table, const std::string& workPerDay,
              const std::string& breakPerDay);

}  // namespace ctimer
