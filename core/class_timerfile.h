#pragma once
// The month file object: bound to one month table for its whole life, it
// holds the month's header values, gives cell access, keeps the entry rows
// in order, computes the calculated cells of a day and reads and writes the
// month in its file forms. It keeps no copy of the table.

#include <string>
#include <utility>

#include "core/blowfish.h"
#include "core/class_table.h"
#include "core/month_export.h"
#include "core/month_table.h"

namespace ctimer {

enum LoadResult { LoadOk = 0, LoadFailed = 1, LoadUpdated = 2, LoadCorrupt = 3, LoadLocked = 4 };

inline constexpr const char* kEuroSign = "\x80";  // Windows-1252

// What TakeDay removed from the table.
struct TakenDay {
  bool found = false;
  std::string begin, comment, end;
  class_table breaks;  // one column, the break entries in row order
};

class class_timerfile {
 public:
  explicit class_timerfile(MonthTable& grid, CipherKeys keys = {});

  // Header values.
  void SetDayTargets(const std::string& work, const std::string& brk);
  void SetBalances(const std::string& work, const std::string& brk);
  void SetSalary(const std::string& wage, const std::string& currency);
  void SetFileKey(const std::string& key);
  int WorkPerDayHours() const;
  int WorkPerDayMinutes() const;
  int BreakPerDayHours() const;
  int BreakPerDayMinutes() const;
  int WorkLastMonthHours() const;
  int WorkLastMonthMinutes() const;
  int BreakLastMonthHours() const;
  int BreakLastMonthMinutes() const;
  const std::string& WorkPerDay() const { return m_workPerDay; }
  const std::string& BreakPerDay() const { return m_breakPerDay; }
  const std::string& WorkLastMonth() const { return m_workLastMonth; }
  const std::string& BreakLastMonth() const { return m_breakLastMonth; }
  const std::string& HourlyWage() const { return m_hourlyWage; }
  const std::string& Currency() const { return m_currency; }
  const std::string& FileKey() const { return m_fileKey; }
  const std::string& SupervisorCheck() const { return m_supervisorCheck; }
  const CipherKeys& Keys() const { return m_keys; }
  // Recomputes from the first entry row and returns it (Monday 1 .. Sunday 7).
  int FirstWeekday();

  // Grid access.
  MonthTable& Grid() { return m_grid; }
  const MonthTable& Grid() const { return m_grid; }
  const std::string& Cell(int column, int row) const { return m_grid.Cell(column, row); }
  void SetCell(int column, int row, std::string text) { m_grid.SetCell(column, row, std::move(text)); }
  int RowCount() const { return m_grid.RowCount(); }
  void SetRowCount(int rows) { m_grid.SetRowCount(rows); }
  void AddRow() { m_grid.AddRow(); }
  void RemoveRow() { m_grid.RemoveRow(); }
  int ColumnCount() const { return m_grid.ColumnCount(); }

  // Row operations.
  void SortRows();
  void DeleteRow(int row);
  // First and last row of the first run of date at or after start; -1, -1 when absent.
  std::pair<int, int> FindDateRows(const std::string& date, int start) const;
  void SelectDate(const std::string& date, bool scroll);
  int DayCount() const;
  std::string DayAt(int n) const;
  static std::string WeekOf(const std::string& date);

  // Calculated cells of one day (rows first..last of a day group).
  void ComputeDayTotals(int first, int last);
  // begin is assigned only when a row with an 8-character begin exists.
  void DayBeginAndBreaks(const std::string& date, std::string& begin, std::string& breakSum) const;
  std::string SalaryFor(const std::string& duration) const;
  // Removes every row of date and returns what it held.
  TakenDay TakeDay(const std::string& date);

  // Supervisor seal.
  std::string FileDigest(const std::string& text) const;
  void SealSupervisor(const std::string& text);
  bool SupervisorMatches(const std::string& text) const;

  // Files. The extension of path chooses the form (".txt", ".htm", ".csv"
  // exports, anything else a month file).
  bool SaveMonth(const std::string& path, const TFIL_FILEPARAMS& params);
  LoadResult LoadMonth(const std::string& path);
  LoadResult ReadLegacy(const std::string& path);
  LoadResult ReadLegacyContent(const std::string& bytes, const std::string& path);
  LoadResult ReadCsv(const std::string& path);
  // The month file table (5 columns, R + 1 rows) of the current month.
  class_table BuildFileTable() const;
  // Fills the month from a parsed month file table.
  void ApplyFileTable(const class_table& table);
  static std::string BackupPathOf(const std::string& path) { return path + ".bak"; }
  // Whether reading an older form writes its backup at once (the default);
  // a reader that only shows leaves the folder as it is.
  void SetWriteBackup(bool write) { m_writeBackup = write; }
  // After an upgrading read: whether the backup of the original is on disk.
  bool BackupWritten() const { return m_backupWritten; }
  // After an upgrading read: the file exactly as it was (empty otherwise).
  const std::string& LegacyOriginal() const { return m_legacyOriginal; }
  // Writes the backup of an upgrading read now; false (LastError) when it fails.
  bool WriteBackup(const std::string& path);
  // errno of the last failed read or write of this object; 0 when none.
  int LastError() const { return m_lastError; }

 private:
  // Forgets the last read's results and reads path whole; false (LastError) when it cannot.
  bool StartReading(const std::string& path, std::string& bytes);

  MonthTable& m_grid;
  CipherKeys m_keys;
  std::string m_workPerDay = "00:00";
  std::string m_breakPerDay = "00:00";
  std::string m_fileKey;
  std::string m_workLastMonth = "00:00";
  std::string m_breakLastMonth = "00:00";
  std::string m_hourlyWage = "0,00";
  std::string m_currency = kEuroSign;
  std::string m_supervisorCheck;
  int m_firstWeekday = 1;
  bool m_writeBackup = true;
  bool m_backupWritten = false;
  std::string m_legacyOriginal;
  int m_lastError = 0;
};

}  // namespace ctimer
