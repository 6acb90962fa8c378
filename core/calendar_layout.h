#pragma once
// The calendar view of a month without pixels: which date stands in which
// cell, how many week rows there are, where the keys move the current day,
// and what a day cell shows in which colour.
//
// Cells: column 0 holds the week numbers, columns 1..7 Monday..Sunday; row
// 0 holds the weekday names, every further row one week.

#include <string>
#include <utility>
#include <vector>

#include "core/class_timerfile.h"
#include "core/month_figures.h"

namespace ctimer {

struct CalendarCell {
  int column = 0;
  int row = 0;
  friend bool operator==(const CalendarCell&, const CalendarCell&) = default;
};

// Keys that move the current day of the calendar.
enum class CalendarMove {
  PreviousDay,   // Left, Shift+Tab
  NextDay,       // Right, Tab
  PreviousWeek,  // Up
  NextWeek,      // Down
  WeekStart,     // Home: first day of the week row
  WeekEnd,       // End: last day of the week row
  MonthStart,    // Ctrl+Home
  MonthEnd,      // Ctrl+End
  FirstWeek,     // Page Up: the same weekday in the first week
  LastWeek,      // Page Down: the same weekday in the last week
};

class CalendarLayout {
 public:
  static constexpr int kColumnCount = 8;

  CalendarLayout() = default;
  // firstWeekday: 1 Monday .. 7 Sunday, the weekday of dates[0]; dates: the
  // distinct dates of the table in table order.
  CalendarLayout(int firstWeekday, std::vector<std::string> dates);
  // From the table's first entry row and its days (DayAt).
  static CalendarLayout Of(class_timerfile& file);

  int FirstWeekday() const { return m_firstWeekday; }
  int DayCount() const { return static_cast<int>(m_dates.size()); }
  // Rows including the weekday row; a month whose days end early in the
  // last week row keeps that row, and a February of 28 days starting on a
  // Monday keeps a blank fifth week.
  int RowCount() const;

  // The date number (0 = first date) of a cell; -1 for the fixed row and
  // column and for blank cells.
  int DayNumberAt(CalendarCell cell) const;
  // The date of a cell, or empty for a cell without a date.
  std::string DateAt(CalendarCell cell) const;
  // The cell of date number n; {0, 0} when n is not a date of the month.
  CalendarCell CellOf(int n) const;
  // The date number of date, -1 when the month has no such date.
  int DayNumberOf(const std::string& date) const;
  const std::string& DateOf(int n) const;

  // The week number shown at the left of week row r (empty for a row
  // without a date).
  std::string WeekLabel(int row) const;

  // Where a key moves the current day n; n itself when the move would
  // leave the month.
  int Move(int n, CalendarMove move) const;

 private:
  int m_firstWeekday = 1;
  std::vector<std::string> m_dates;
};

// The table rows a calendar selection from first to last date stands for:
// from the last row of first to the last row of last (columns 1 to the last).
// Both dates missing gives nothing; one missing selects the other's first
// row alone.
struct CalendarRowSpan {
  bool found = false;
  int top = 0, bottom = 0;
};
CalendarRowSpan RowsOfCalendarSelection(const class_timerfile& file, const std::string& first,
                                        const std::string& last);

// Text colours of a day cell.
struct CalendarColour {
  int red = 0, green = 0, blue = 0;
  friend bool operator==(const CalendarColour&, const CalendarColour&) = default;
};
inline constexpr CalendarColour kCalendarNavy{0, 0, 128};
inline constexpr CalendarColour kCalendarGreen{0, 128, 0};     // vacation
inline constexpr CalendarColour kCalendarMaroon{128, 0, 0};    // illness
inline constexpr CalendarColour kCalendarTeal{0, 128, 128};    // sliding day
inline constexpr CalendarColour kCalendarPurple{128, 0, 128};  // public holiday
inline constexpr CalendarColour kCalendarToday{255, 255, 0};   // background of today
inline constexpr CalendarColour kCalendarFixed{229, 234, 245};

// What one day cell shows: the lines that are empty are not drawn.
struct CalendarDayText {
  bool hasRow = false;   // the table has the date; otherwise only the date is known
  bool today = false;    // bold, yellow background
  bool dayType = false;  // vacation, illness, sliding day or holiday: no begin, end, comment
  std::string date;      // top line
  std::string begin;     // navy lines, in the entry colour
  std::string pause;
  std::string end;
  std::string comment;  // regular black
  std::string totals;   // work " / " salary, or work " / " break without the salary column
  CalendarColour entryColour = kCalendarNavy;
};

struct CalendarDayInputs {
  bool isToday = false;
  std::string liveWork, liveBreak;  // today's running figures
  bool salaryShown = true;
  bool highlight = true;
};

CalendarDayText DescribeCalendarDay(const TIME_BLOCK& block, bool hasRow, const CalendarDayInputs& in,
                                    const DayTypeMarks& marks);

}  // namespace ctimer
