// The file operations of class_timerfile: the month file in its plain and
// protected forms, and the readers of the legacy and CSV forms.

#include <algorithm>
#include <string>
#include <string_view>

#include "core/blowfish.h"
#include "core/class_table.h"
#include "core/class_timerfile.h"
#include "core/date_time.h"
#include "core/duration.h"
#include "core/file_io.h"
#include "core/month_export.h"

namespace ctimer {

namespace {

// Cells of this size or more read as empty (the reader's fixed cell buffer).
constexpr std::size_t kCellBuffer = 1024;
// A month has a few rows per day; a count far beyond that comes from a
// damaged file and must not make us allocate a grid of that size.
constexpr int kMaxMonthRows = 10000;
constexpr int kFileColumns = 5;
constexpr std::string_view kProductWord = "Corvane";
constexpr std::string_view kCsvIdMarker = "TIMER_ID (DO NOT EDIT!)";
constexpr std::size_t kIdLength = 17;

// Characters from a 1-based position, cut short at the end of the text.
std::string Copy(std::string_view text, long position, long count) {
  if (position < 1 || count <= 0 || static_cast<std::size_t>(position) > text.size()) return {};
  return std::string(text.substr(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(count)));
}

std::string TwoDigits(int value) {
  return PadLeft(2, std::to_string(value), '0');
}

// The table row count a month file announces in its cell (0, 0).
int AnnouncedRows(const class_table& table) {
  return ToIntOr(table.GetCellInto(0, 0, kCellBuffer), 0);
}

// A table that announces no usable row count is no month file: a damaged
// cell (0, 0) or a count that would make us allocate a huge grid.
bool IsFileRowCount(int rows) {
  return rows >= 2 && rows <= kMaxMonthRows;
}

// Reads text as a month file table; false when it is not one.
bool ParseMonthFile(std::string_view text, class_table& table) {
  table.ClearTable();
  return table.ParseXml(text) && IsFileRowCount(AnnouncedRows(table));
}

// The delimited reader leaves the line end, and the two spaces the writer
// puts before it, on the last field of a line.
std::string StripLineEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "  ") == 0) text.resize(text.size() - 2);
  return text;
}

// A look beyond the end of the legacy content ends its reading.
struct LegacyReadError {};

class LegacyText {
 public:
  explicit LegacyText(std::string_view text) : m_text(text) {}
  long Length() const { return static_cast<long>(m_text.size()); }
  char At(long position) const {
    if (position < 1 || position > Length()) throw LegacyReadError{};
    return m_text[static_cast<std::size_t>(position - 1)];
  }
  std::string Copy(long position, long count) const { return ::ctimer::Copy(m_text, position, count); }
  long Find(char c, long from) const {  // 1-based; 0 when absent
    if (from < 1) from = 1;
    if (from > Length()) return 0;
    const auto pos = m_text.find(c, static_cast<std::size_t>(from - 1));
    return pos == std::string_view::npos ? 0 : static_cast<long>(pos) + 1;
  }

 private:
  std::string_view m_text;
};

// The month table as the legacy reader writes it: the cell being filled
// character by character is kept aside (appending through the table would
// copy it once per character), and a write below the table's end grows the
// table so that lines beyond the announced row count are kept.
class LegacyGrid {
 public:
  explicit LegacyGrid(MonthTable& table) : m_table(table) {}

  std::string Get(int column, int row) const {
    if (IsPending(column, row)) return m_pending;
    return m_table.Cell(column, row);
  }
  void Set(int column, int row, std::string text) {
    if (row < 1 || column < 0 || column >= m_table.ColumnCount()) return;
    if (IsPending(column, row)) {
      m_pending = std::move(text);
      return;
    }
    EnsureRow(row);
    m_table.SetCell(column, row, std::move(text));
  }
  // Emptying needs no new row: a cell beyond the end is empty already.
  void Clear(int column, int row) {
    if (row < 1) return;
    if (IsPending(column, row))
      m_pending.clear();
    else if (!m_table.Cell(column, row).empty())
      m_table.SetCell(column, row, std::string());
  }
  void Append(int column, int row, char c) {
    if (row < 1 || column < 0 || column >= m_table.ColumnCount()) return;
    if (!IsPending(column, row)) {
      Flush();
      m_pending = m_table.Cell(column, row);
      m_pendingColumn = column;
      m_pendingRow = row;
    }
    m_pending.push_back(c);
  }
  void Flush() {
    if (m_pendingRow < 0) return;
    EnsureRow(m_pendingRow);
    m_table.SetCell(m_pendingColumn, m_pendingRow, std::move(m_pending));
    m_pending.clear();
    m_pendingRow = m_pendingColumn = -1;
  }
  void SetRowCount(int rows) {
    Flush();
    m_table.SetRowCount(rows);
  }
  void AddRow() { SetRowCount(m_table.RowCount() + 1); }
  // The table keeps its header row and one entry row.
  void RemoveRow() {
    if (m_table.RowCount() > 2) SetRowCount(m_table.RowCount() - 1);
  }

 private:
  bool IsPending(int column, int row) const { return column == m_pendingColumn && row == m_pendingRow; }
  void EnsureRow(int row) {
    if (row >= m_table.RowCount()) m_table.SetRowCount(row + 1);
  }

  MonthTable& m_table;
  std::string m_pending;
  int m_pendingColumn = -1;
  int m_pendingRow = -1;
};

// Day (characters 9-10) and "yyyy-mm-" prefix (characters 1-8) of a date text.
int DayOf(std::string_view date) {
  return ToIntOr(Copy(date, 9, 2), 0);
}
std::string PrefixOf(std::string_view date) {
  return Copy(date, 1, 8);
}

}  // namespace

class_table class_timerfile::BuildFileTable() const {
  const int rows = RowCount();
  class_table table;
  table.Dimension(kFileColumns, rows + 1);
  table.PutCell(0, 0, std::to_string(rows));
  table.PutCell(1, 0, m_workPerDay);
  table.PutCell(2, 0, m_breakPerDay);
  table.PutCell(3, 0, m_workLastMonth);
  table.PutCell(4, 0, m_breakLastMonth);
  static constexpr int kStoredColumns[kFileColumns] = {ColDate, ColBegin, ColBreak, ColEnd, ColComment};
  for (int row = 1; row < rows; ++row)
    for (int c = 0; c < kFileColumns; ++c) table.PutCell(c, row, Cell(kStoredColumns[c], row));
  table.PutCell(0, rows, m_hourlyWage);
  table.PutCell(1, rows, m_currency);
  table.PutCell(2, rows, m_supervisorCheck);
  table.PutCell(3, rows, "");
  table.PutCell(4, rows, "");
  return table;
}

void class_timerfile::ApplyFileTable(const class_table& table) {
  const int rows = AnnouncedRows(table);
  if (!IsFileRowCount(rows)) return;  // no month file table; LoadMonth never gets here
  auto cell = [&table](int column, int row) { return table.GetCellInto(column, row, kCellBuffer); };
  m_grid.BeginBatch();
  SetRowCount(rows);
  m_workPerDay = cell(1, 0);
  m_breakPerDay = cell(2, 0);
  m_workLastMonth = cell(3, 0);
  m_breakLastMonth = cell(4, 0);
  for (int row = 1; row < rows; ++row) {
    SetCell(ColDate, row, cell(0, row));
    SetCell(ColBegin, row, cell(1, row));
    SetCell(ColBreak, row, cell(2, row));
    SetCell(ColEnd, row, cell(3, row));
    SetCell(ColComment, row, cell(4, row));
  }
  auto orDefault = [](std::string text, std::string_view fallback) {
    return text.empty() ? std::string(fallback) : text;
  };
  m_hourlyWage = orDefault(cell(0, rows), "0,00");
  m_currency = orDefault(cell(1, rows), kEuroSign);
  m_supervisorCheck = cell(2, rows);
  m_grid.EndBatch();
  FirstWeekday();
}

bool class_timerfile::SaveMonth(const std::string& path, const TFIL_FILEPARAMS& params) {
  const std::string extension = ExtensionUpper(path);
  if (extension == ".CSV") return WriteCsv(path, m_grid, m_workPerDay, m_breakPerDay);
  if (extension == ".HTM") return WriteHtml(path, m_grid, params);
  if (extension == ".TXT") return WriteText(path, m_grid, params);

  class_table table = BuildFileTable();
  if (m_fileKey.empty()) return WriteFileAtomic(path, table.ToXml());
  // XmlBuffer carries the terminating zero byte that the reader stops at.
  return CBlowFish::EncryptToFile(table.XmlBuffer(), path, m_fileKey);
}

LoadResult class_timerfile::LoadMonth(const std::string& path) {
  // ReadLegacy empties FileKey, so the key is taken first.
  const std::string key = m_fileKey.empty() ? m_keys.defaultFileKey : m_fileKey;
  // One read: a file that cannot be read is reported as such, never taken
  // for a protected or damaged one.
  std::string bytes;
  if (!StartReading(path, bytes)) return LoadFailed;
  if (ExtensionUpper(path) == ".CSV") return ReadCsv(path);

  const LoadResult legacy = ReadLegacyContent(bytes, path);
  if (legacy != LoadFailed) return legacy;

  class_table table;
  bool parsed = ParseMonthFile(bytes, table);
  if (!parsed) {
    std::string plain;
    // DecryptBytes refuses a length that is not whole blocks.
    if (CBlowFish::DecryptBytes(std::move(bytes), key, plain)) parsed = ParseMonthFile(plain, table);
  }
  if (!parsed) return LoadLocked;
  ApplyFileTable(table);
  return LoadOk;
}

bool class_timerfile::WriteBackup(const std::string& path) {
  if (m_legacyOriginal.empty()) return m_backupWritten;
  // A month that named a password leaves no readable copy.
  m_backupWritten = WriteFileAtomic(BackupPathOf(path), m_legacyOriginal,
                                    m_fileKey.empty() ? WriteAccess::Normal : WriteAccess::Private);
  if (!m_backupWritten) m_lastError = LastIoError();
  return m_backupWritten;
}

bool class_timerfile::StartReading(const std::string& path, std::string& bytes) {
  m_lastError = 0;
  m_legacyOriginal.clear();
  m_backupWritten = false;
  if (ReadWholeFile(path, bytes)) return true;
  m_lastError = LastIoError();
  return false;
}

LoadResult class_timerfile::ReadLegacy(const std::string& path) {
  std::string bytes;
  if (!StartReading(path, bytes)) return LoadFailed;
  return ReadLegacyContent(bytes, path);
}

LoadResult class_timerfile::ReadLegacyContent(const std::string& bytes, const std::string& path) {
  const std::string_view content(bytes.data(), std::min(bytes.find('\0'), bytes.size()));
  if (content.empty()) return LoadFailed;
  m_fileKey.clear();
  if (content.find(kProductWord) == std::string_view::npos) return LoadFailed;
  // Content that reads as the current plain form is a month file, whatever
  // words its comments hold.
  if (class_table table; ParseMonthFile(content, table)) return LoadFailed;

  const LegacyText text(content);
  LegacyGrid grid(m_grid);
  LoadResult result = LoadUpdated;
  bool updated = false;
  bool skip = false;
  int column = 0;
  int row = 1;

  auto clearRow = [&](int r) {
    for (int c = 0; c < ColumnCount(); ++c) grid.Clear(c, r);
  };
  auto insertDay = [&](const std::string& prefix, int day) {
    if (row >= kMaxMonthRows) throw LegacyReadError{};
    grid.AddRow();
    clearRow(row);
    grid.Set(ColDate, row, prefix + TwoDigits(day));
    ++row;
  };

  m_grid.BeginBatch();
  const int announced = ToIntOr(text.Copy(13, 3), 2);
  // Entry rows start empty: cells the legacy lines leave alone must not keep
  // what an earlier month left in the grid.
  grid.SetRowCount(1);
  grid.SetRowCount(std::clamp(announced, 2, kMaxMonthRows));
  const bool fill = announced < 40;

  const long headerEnd = text.Find('\r', 17);
  long p = headerEnd + 2;

  grid.Clear(ColDate, 1);
  {
    const std::string firstDate = text.Copy(p + 1, 10);
    const int firstDay = DayOf(firstDate);
    const std::string prefix = PrefixOf(firstDate);
    if (fill && firstDay != 1) {
      for (int d = 1; d <= firstDay - 1; ++d) insertDay(prefix, d);
      clearRow(row);
      updated = true;
    }
  }

  try {
    for (; p <= text.Length(); ++p) {
      const char c = text.At(p);
      for (int col = ColPauseTime; col <= ColPause; ++col) grid.Clear(col, row);

      if (c == 'J') {
        m_workPerDay = text.Copy(p + 2, 5);
        m_breakPerDay = text.Copy(p + 8, 5);
        grid.AddRow();
        if (text.Length() > p + 15 && text.At(p + 14) == 'P') m_fileKey = text.Copy(p + 16, text.Length());
        break;
      }

      if (c == '\r' && text.At(p + 1) == '\n' && text.At(p + 2) == 'R') {
        if (row >= kMaxMonthRows) throw LegacyReadError{};
        ++row;
        column = 0;
        p += 2;
        grid.Clear(ColDate, row);
        if (fill) {
          skip = false;
          const std::string newDate = text.Copy(p + 1, 10);
          const int newDay = DayOf(newDate);
          const std::string newPrefix = PrefixOf(newDate);
          const std::string previousDate = grid.Get(ColDate, row - 1);
          const int previousDay = DayOf(previousDate);
          if (newPrefix != PrefixOf(previousDate)) {
            // A line of another month: dropped up to the next row start.
            skip = true;
            --row;
            grid.RemoveRow();
            result = LoadCorrupt;
            continue;
          }
          if (newDay != previousDay + 1) {
            for (int d = previousDay + 1; d < newDay; ++d) insertDay(newPrefix, d);
            // The line's date is appended to this cell, so it must start empty.
            grid.Clear(ColDate, row);
            updated = true;
          }
        }
      }

      if (skip) continue;

      const bool columnBreak = c == ' ' && text.At(p + 1) != ' ';
      if (columnBreak) {
        ++column;
        if (column == 1) column = 2;  // the day name is never read
        grid.Clear(column, row);
      }
      if (c == 'E') grid.Clear(column, row);
      if (c != 'R' && c != 'E' && c != '\n' && c != '\r' && !columnBreak) grid.Append(column, row, c);
    }
  } catch (const LegacyReadError&) {
    result = LoadFailed;
  }

  if (fill) {
    const std::string lastDate = grid.Get(ColDate, row);
    const int year = ToIntOr(Copy(lastDate, 1, 4), 0);
    const int month = ToIntOr(Copy(lastDate, 6, 2), 0);
    const std::string prefix = PrefixOf(lastDate);
    for (int d = DayOf(lastDate) + 1; d <= 31 && IsValidDate(year, month, d); ++d) {
      ++row;
      grid.SetRowCount(row + 1);
      clearRow(row);
      grid.Set(ColDate, row, prefix + TwoDigits(d));
      updated = true;
    }
  }
  grid.Flush();

  if (updated || result != LoadFailed) {
    // The backup is the file exactly as it was; the upgraded month may only
    // be written once the backup is on disk.
    m_legacyOriginal = bytes;
    if (m_writeBackup) WriteBackup(path);
    if (updated) result = LoadUpdated;
  }

  while (RowCount() > 2 && Cell(ColDate, RowCount() - 1).empty()) RemoveRow();
  m_grid.EndBatch();
  FirstWeekday();
  return result;
}

LoadResult class_timerfile::ReadCsv(const std::string& path) {
  class_table table;
  if (!table.LoadDelimited(path, false)) return LoadFailed;
  const int rows = table.Rows();
  const int lastColumn = table.Columns() - 1;
  const int last = rows - 1;
  if (rows < 1) return LoadFailed;

  auto cell = [&](int column, int row) {
    std::string value = table.GetCellInto(column, row, kCellBuffer);
    return column == lastColumn ? StripLineEnd(std::move(value)) : value;
  };

  // The export writes its marker in column 0 and the identification in
  // column 1; files of older versions hold the identification in column 3
  // and one row per day.
  std::string id = StripLineEnd(cell(1, last));
  const bool exportLayout = cell(0, last) == kCsvIdMarker && id.size() == kIdLength;
  if (!exportLayout) id = StripLineEnd(cell(3, last));
  if (id.size() != kIdLength) return LoadFailed;
  // Titles, at least one entry row, the identification.
  const int monthRows = rows - 2;
  if (monthRows < 2 || monthRows > kMaxMonthRows) return LoadFailed;

  const std::string year = id.substr(1, 4);
  const std::string month = id.substr(5, 2);
  m_workPerDay = id.substr(8, 2) + ":" + id.substr(10, 2);
  m_breakPerDay = id.substr(13, 2) + ":" + id.substr(15, 2);

  m_grid.BeginBatch();
  SetRowCount(monthRows);
  for (int i = 1; i <= rows - 3; ++i) {
    for (int c = ColBegin; c <= ColSalary; ++c) SetCell(c, i, cell(c, i));
    SetCell(ColDate, i, exportLayout ? cell(0, i) : year + "-" + month + "-" + TwoDigits(i));
  }
  m_grid.EndBatch();
  FirstWeekday();
  return LoadOk;
}

}  // namespace ctimer
