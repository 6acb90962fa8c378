/*
 * Lays a month's distinct dates onto a week grid. Of reads the dates from the table once; every
 * other layout method works only from the first weekday and that date list. DayNumberAt and CellOf
 * are inverse mappings over date numbers 0 to DayCount()-1, using position = n + firstWeekday - 1,
 * so the column is position % 7 + 1 and the row is position / 7 + 1. RowsOfCalendarSelection and
 * DescribeCalendarDay work directly on the table or on one block, without a layout.
 */
#include "core/calendar_layout.h"

#include <algorithm>

namespace ctimer {

CalendarLayout::CalendarLayout(int firstWeekday, std::vector<std::string> dates)
    : m_firstWeekday(firstWeekday >= 1 && firstWeekday <= 7 ? firstWeekday : 1), m_dates(std::move(dates)) {}

CalendarLayout CalendarLayout::Of(class_timerfile& file) {
  std::vector<std::string> dates;
  const std::string* previous = nullptr;
  // One pass over the rows gives what DayAt gives for every n.
  for (int r = 1; r < file.RowCount(); ++r) {
    const std::string& date = file.Cell(ColDate, r);
    // A date is added only when it differs from the row above, so adjacent rows of one day give
    // one date; a leading empty date is skipped.
    if (previous ? date != *previous : !date.empty()) dates.push_back(date);
    previous = &date;
  }
  return CalendarLayout(file.FirstWeekday(), std::move(dates));
}

int CalendarLayout::RowCount() const {
  const int count = DayCount();
  const bool longLast = (m_firstWeekday == 7 && count > 29) || (m_firstWeekday == 6 && count > 30);
  // Example: Monday start with 28 days gives 28/7+2 = 6 rows, which is the blank fifth week.
  // Sunday start with 31 days gives 4+3 = 7 rows.
  const int rows = count / 7 + (longLast ? 3 : 2);
  // A short table starting late in the week needs one row more than the
  // month rule gives; no date may fall off the view.
  const int needed = (m_firstWeekday - 1 + count + 6) / 7 + 1;
  return std::max(rows, needed);
}

int CalendarLayout::DayNumberAt(CalendarCell cell) const {
  if (cell.column < 1 || cell.column > 7 || cell.row < 1) return -1;
  // Example: firstWeekday 3 and cell {1,1} give n = -2, a blank cell; cell {3,1} gives date 0.
  const int n = (cell.row - 1) * 7 + cell.column - m_firstWeekday;
  return n >= 0 && n < DayCount() ? n : -1;
}

std::string CalendarLayout::DateAt(CalendarCell cell) const {
  const int n = DayNumberAt(cell);
  return n < 0 ? std::string() : m_dates[static_cast<std::size_t>(n)];
}

CalendarCell CalendarLayout::CellOf(int n) const {
  if (n < 0 || n >= DayCount()) return {};
  const int position = n + m_firstWeekday - 1;
  // Example: n 5 with firstWeekday 3 gives position 7, which is cell {1,2}.
  return {position % 7 + 1, position / 7 + 1};
}

int CalendarLayout::DayNumberOf(const std::string& date) const {
  if (date.empty()) return -1;
  const auto it = std::find(m_dates.begin(), m_dates.end(), date);
  return it == m_dates.end() ? -1 : static_cast<int>(it - m_dates.begin());
}

const std::string& CalendarLayout::DateOf(int n) const {
  // A static empty string keeps the returned reference valid for out-of-range n.
  static const std::string none;
  return n >= 0 && n < DayCount() ? m_dates[static_cast<std::size_t>(n)] : none;
}

std::string CalendarLayout::WeekLabel(int row) const {
  // Week numbers run Monday to Sunday, so any date of the row names it.
  for (int c = 1; c <= 7; ++c) {
    const std::string date = DateAt({c, row});
    if (!date.empty()) return class_timerfile::WeekOf(date);
  }
  return {};
}

int CalendarLayout::Move(int n, CalendarMove move) const {
  const int count = DayCount();
  // From an invalid current day, any key goes to the first date, or to -1 when the month has no
  // dates.
  if (n < 0 || n >= count) return count > 0 ? 0 : -1;
  auto within = [&](int target) { return target >= 0 && target < count ? target : n; };
  // This may be negative in the first row. Example: firstWeekday 3 and n 0 give -2, so WeekStart
  // clamps to 0 and WeekEnd gives 4.
  const int rowStart = CellOf(n).row * 7 - 7 + 1 - m_firstWeekday;  // date number of the row's Monday
  switch (move) {
    case CalendarMove::PreviousDay: return within(n - 1);
    case CalendarMove::NextDay: return within(n + 1);
    case CalendarMove::PreviousWeek: return within(n - 7);
    case CalendarMove::NextWeek: return within(n + 7);
    case CalendarMove::WeekStart: return std::max(0, rowStart);
    case CalendarMove::WeekEnd: return std::min(count - 1, rowStart + 6);
    case CalendarMove::MonthStart: return 0;
    case CalendarMove::MonthEnd: return count - 1;
    // Stepping back by whole weeks keeps the weekday; the result 0..6 is always below count
    // because it is at most n.
    case CalendarMove::FirstWeek: return n % 7;
    // Example: count 31 and n 2 give 2 + 28 = 30.
    case CalendarMove::LastWeek: return n + (count - 1 - n) / 7 * 7;
  }
  return n;
}

CalendarRowSpan RowsOfCalendarSelection(const class_timerfile& file, const std::string& first,
                                        const std::string& last) {
  // Scans every entry row and keeps the last match; an empty or absent date gives -1.
  auto lastRowOf = [&](const std::string& date) {
    int found = -1;
    if (date.empty()) return found;
    for (int r = 1; r < file.RowCount(); ++r)
      if (file.Cell(ColDate, r) == date) found = r;
    return found;
  };
  auto firstRowOf = [&](const std::string& date) {
    return date.empty() ? -1 : file.FindDateRows(date, 1).first;
  };
  const int top = lastRowOf(first);
  const int bottom = lastRowOf(last);
  // The two dates may come in either order; min and max make top the upper row.
  if (top >= 0 && bottom >= 0) return {true, std::min(top, bottom), std::max(top, bottom)};
  if (top >= 0) return {true, firstRowOf(first), firstRowOf(first)};
  if (bottom >= 0) return {true, firstRowOf(last), firstRowOf(last)};
  return {};
}

CalendarDayText DescribeCalendarDay(const TIME_BLOCK& block, bool hasRow, const CalendarDayInputs& in,
                                    const DayTypeMarks& marks) {
  CalendarDayText text;
  text.date = block.Date;
  text.hasRow = hasRow;
  if (!hasRow) return text;
  text.today = in.isToday;
  // Today's cell shows the running figures in place of the stored ones.
  const std::string& work = in.isToday ? in.liveWork : block.Work;
  const std::string& brk = in.isToday ? in.liveBreak : block.Break;
  // A space in Pause marks a day type. Begin, end and comment are then left empty.
  text.dayType = block.Pause.find(' ') != std::string::npos;
  // Exact matches are checked in order and the first one wins; any other Pause keeps navy.
  if (in.highlight) {
    if (block.Pause == marks.Vacation)
      text.entryColour = kCalendarGreen;
    else if (block.Pause == marks.Illness)
      text.entryColour = kCalendarMaroon;
    else if (block.Pause == marks.Sliding)
      text.entryColour = kCalendarTeal;
    else if (block.Pause == marks.Holiday)
      text.entryColour = kCalendarPurple;
  }
  text.pause = block.Pause;
  if (!text.dayType) {
    text.begin = block.Begin;
    text.end = block.End;
    text.comment = block.Comment;
  }
  // Example: "8:00 / 0:30" when the break is shown instead of salary.
  text.totals = work + " / " + (in.salaryShown ? block.Salary : brk);
  return text;
}

}  // namespace ctimer
