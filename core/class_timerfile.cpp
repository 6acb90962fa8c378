#include "core/class_timerfile.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "core/date_time.h"
#include "core/duration.h"

namespace ctimer {

namespace {

std::string_view Part(std::string_view text, std::size_t pos, std::size_t len) {
  if (pos >= text.size()) return {};
  return text.substr(pos, len);
}

struct YearMonthDay {
  int year, month, day;
  bool Valid() const { return IsValidDate(year, month, day); }
};

// Year, month and day from characters 1-4, 6-7 and 9-10; 0 where not a number.
YearMonthDay ReadDate(std::string_view date) {
  return {ToIntOr(Part(date, 0, 4), 0), ToIntOr(Part(date, 5, 2), 0), ToIntOr(Part(date, 8, 2), 0)};
}

// Hours: before the first ":" with its sign. Minutes: the two characters after it.
int BalanceHours(std::string_view balance) {
  const std::size_t colon = balance.find(':');
  if (colon == std::string_view::npos) return 0;
  return ToIntOr(balance.substr(0, colon), 0);
}

int BalanceMinutes(std::string_view balance) {
  const std::size_t colon = balance.find(':');
  const std::size_t from = colon == std::string_view::npos ? 0 : colon + 1;
  const int minutes = ToIntOr(Part(balance, from, 2), 0);
  // The sign of a balance rides on its hours; when the hours are zero
  // ("-00:30") the minutes carry it instead, or it would be lost.
  if (!balance.empty() && balance[0] == '-' && BalanceHours(balance) == 0 && minutes > 0)
    return -minutes;
  return minutes;
}

// Row key of the sort: date then break entry, compared as unsigned bytes.
bool KeyLess(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  return c != 0 ? c < 0 : a.size() < b.size();
}

}  // namespace

class_timerfile::class_timerfile(MonthTable& grid, CipherKeys keys)
    : m_grid(grid), m_keys(std::move(keys)) {}

// ---- header values ----

void class_timerfile::SetDayTargets(const std::string& work, const std::string& brk) {
  m_workPerDay = work;
  m_breakPerDay = brk;
}

void class_timerfile::SetBalances(const std::string& work, const std::string& brk) {
  m_workLastMonth = work;
  m_breakLastMonth = brk;
}

void class_timerfile::SetSalary(const std::string& wage, const std::string& currency) {
  m_hourlyWage = wage;
  m_currency = currency;
}

void class_timerfile::SetFileKey(const std::string& key) { m_fileKey = key; }

int class_timerfile::WorkPerDayHours() const { return ToIntOr(Part(m_workPerDay, 0, 2), 8); }
int class_timerfile::WorkPerDayMinutes() const { return ToIntOr(Part(m_workPerDay, 3, 2), 0); }
int class_timerfile::BreakPerDayHours() const { return ToIntOr(Part(m_breakPerDay, 0, 2), 8); }
int class_timerfile::BreakPerDayMinutes() const { return ToIntOr(Part(m_breakPerDay, 3, 2), 0); }
int class_timerfile::WorkLastMonthHours() const { return BalanceHours(m_workLastMonth); }
int class_timerfile::WorkLastMonthMinutes() const { return BalanceMinutes(m_workLastMonth); }
int class_timerfile::BreakLastMonthHours() const { return BalanceHours(m_breakLastMonth); }
int class_timerfile::BreakLastMonthMinutes() const { return BalanceMinutes(m_breakLastMonth); }

int class_timerfile::FirstWeekday() {
  const std::string& first = Cell(ColDate, 1);
  if (first.empty()) return m_firstWeekday;
  const YearMonthDay d = ReadDate(first);
  m_firstWeekday = d.Valid() ? WeekdayMonday1(d.year, d.month, d.day) : 1;
  return m_firstWeekday;
}

// ---- row operations ----

void class_timerfile::SortRows() {
  const int rows = RowCount();
  if (rows < 3) return;
  std::vector<std::string> keys(static_cast<std::size_t>(rows));
  for (int r = 1; r < rows; ++r) keys[static_cast<std::size_t>(r)] = Cell(ColDate, r) + Cell(ColBreak, r);
  auto key = [&](int r) -> const std::string& { return keys[static_cast<std::size_t>(r)]; };

  m_grid.BeginBatch();
  // Quicksort with the middle row as pivot; the salary column stays in place
  // (it is recomputed). The smaller part recurses, the larger one loops, so
  // the depth stays logarithmic on any table.
  auto sort = [&](auto& self, int lo, int hi) -> void {
    while (lo < hi) {
      int i = lo, j = hi;
      const std::string pivot = key((lo + hi) / 2);
      while (i <= j) {
        while (KeyLess(key(i), pivot)) ++i;
        while (KeyLess(pivot, key(j))) --j;
        if (i <= j) {
          m_grid.SwapRows(i, j, ColComment);
          std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(j)]);
          ++i;
          --j;
        }
      }
      if (j - lo < hi - i) {
        if (lo < j) self(self, lo, j);
        lo = i;
      } else {
        if (i < hi) self(self, i, hi);
        hi = j;
      }
    }
  };
  sort(sort, 1, rows - 1);
  m_grid.EndBatch();
}

void class_timerfile::DeleteRow(int row) {
  const int rows = RowCount();
  if (row < 1 || row >= rows) return;
  // Move the row to the end by shifting the following rows up. A marker date
  // sorted to the end would take out the wrong row whenever some date sorts
  // after it (old "Total______" rows do).
  m_grid.BeginBatch();
  for (int r = row; r + 1 < rows; ++r) m_grid.SwapRows(r, r + 1, ColSalary);
  RemoveRow();
  SortRows();
  m_grid.EndBatch();
}

std::pair<int, int> class_timerfile::FindDateRows(const std::string& date, int start) const {
  int first = -1;
  const int rows = RowCount();
  for (int r = start < 0 ? 0 : start; r < rows; ++r) {
    if (Cell(ColDate, r) == date) {
      if (first < 0) first = r;
    } else if (first >= 0) {
      return {first, r - 1};
    }
  }
  if (first >= 0) return {first, rows - 1};
  return {-1, -1};
}

void class_timerfile::SelectDate(const std::string& date, bool scroll) {
  const int columns = ColumnCount();
  const int rows = RowCount();
  // The date's rows are selected even when every row is visible: the figures
  // refresh means "select today's rows, or the last row when there are none".
  const auto [first, last] = date.empty() ? std::pair{-1, -1} : FindDateRows(date, 0);
  m_grid.BeginBatch();
  if (first >= 0) {
    if (scroll) m_grid.SetTopRow(first);  // the table keeps the top row in range
    m_grid.SetSelection({1, first, columns - 1, last});
  } else {
    if (scroll) m_grid.SetTopRow(rows - m_grid.VisibleRows());
    m_grid.SetSelection({1, rows - 1, columns - 1, rows - 1});
  }
  m_grid.EndBatch();
}

int class_timerfile::DayCount() const {
  int count = 0;
  const std::string* previous = nullptr;
  for (int r = 1; r < RowCount(); ++r) {
    const std::string& date = Cell(ColDate, r);
    if (previous ? date != *previous : !date.empty()) ++count;
    previous = &date;
  }
  return count;
}

std::string class_timerfile::DayAt(int n) const {
  if (n < 0) return {};
  int count = 0;
  const std::string* previous = nullptr;
  for (int r = 1; r < RowCount(); ++r) {
    const std::string& date = Cell(ColDate, r);
    if (previous ? date != *previous : !date.empty()) {
      if (count == n) return date;
      ++count;
    }
    previous = &date;
  }
  return {};
}

std::string class_timerfile::WeekOf(const std::string& date) {
  const YearMonthDay d = ReadDate(date);
  if (!d.Valid()) return {};
  const int jan1 = WeekdayMonday1(d.year, 1, 1) % 7 + 1;  // Sunday 1 .. Saturday 7
  const long days = DayNumber(d.year, d.month, d.day) - DayNumber(d.year, 1, 1);
  return std::to_string((jan1 + days - 2) / 7 + 1);
}

// ---- calculated cells ----

void class_timerfile::ComputeDayTotals(int first, int last) {
  if (first < 1) first = 1;
  if (last >= RowCount()) last = RowCount() - 1;
  if (first > last) return;

  std::string pause;
  if (first == last) {
    pause = Cell(ColPauseTime, last);
    if (pause.empty()) pause = "00:00";
  } else {
    pause = "00:00";
    for (int r = first; r <= last; ++r) pause = AddDurations(pause, Cell(ColPauseTime, r));
  }
  m_grid.BeginBatch();
  SetCell(ColPause, last, pause);

  const std::string& begin = Cell(ColBegin, first);
  const std::string& end = Cell(ColEnd, last);
  if (begin.empty() || end.empty()) {
    SetCell(ColTotal, last, "00:00");
  } else {
    const std::string span = SubtractTimes(end, begin, true);
    SetCell(ColTotal, last, SubtractTimes(span, Cell(ColPause, last), false));
  }
  m_grid.EndBatch();
}

void class_timerfile::DayBeginAndBreaks(const std::string& date, std::string& begin,
                                        std::string& breakSum) const {
  std::string sum = "00:00";
  for (int r = 1; r < RowCount(); ++r) {
    if (Cell(ColDate, r) != date) continue;
    if (Cell(ColBegin, r).size() == 8) begin = Cell(ColBegin, r);
    sum = AddDurations(sum, Cell(ColPauseTime, r));
  }
  breakSum = sum;
}

std::string class_timerfile::SalaryFor(const std::string& duration) const {
  if (duration.empty()) return "0" + m_currency;
  const double rate = ParseDecimal(m_hourlyWage).value_or(0.0);
  const Duration d = ParseDuration(duration);
  const double amount = (d.hours + d.minutes / 60.0) * rate;
  return FormatAmount(amount) + " " + m_currency;
}

TakenDay class_timerfile::TakeDay(const std::string& date) {
  TakenDay day;
  day.breaks.Dimension(1, 0);
  m_grid.BeginBatch();
  for (int r = 1; r < RowCount();) {
    if (Cell(ColDate, r) != date) {
      ++r;
      continue;
    }
    if (!day.found) {
      day.found = true;
      day.begin = Cell(ColBegin, r);
      day.comment = Cell(ColComment, r);
    }
    if (day.end.empty() && !Cell(ColEnd, r).empty()) day.end = Cell(ColEnd, r);
    if (!Cell(ColBreak, r).empty()) {
      day.breaks.PutCell(0, day.breaks.Rows(), Cell(ColBreak, r));
      day.breaks.AddRows(1);
    }
    DeleteRow(r);  // the next row moves up into r
    // The delete also sorts: should the table have been out of order, rows
    // of the date may now stand before r.
    const int moved = FindDateRows(date, 1).first;
    if (moved >= 0 && moved < r) r = moved;
  }
  m_grid.EndBatch();
  return day;
}

// ---- supervisor seal ----

std::string class_timerfile::FileDigest(const std::string& text) const {
  return ctimer::FileDigest(text, m_keys.fixedKey);
}

void class_timerfile::SealSupervisor(const std::string& text) { m_supervisorCheck = FileDigest(text); }

bool class_timerfile::SupervisorMatches(const std::string& text) const {
  return FileDigest(text) == m_supervisorCheck;
}

}  // namespace ctimer
