#pragma once
// Calendar helpers, the injectable clock and the provider of day and month
// names. The core never asks the system for the time itself.

#include <string>

namespace ctimer {

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

bool IsLeapYear(int year);
// Days of a month; month values outside 1..12 count 31 like the other long months.
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);
// Weekday, Monday 1 to Sunday 7. Only for valid dates.
int WeekdayMonday1(int year, int month, int day);
// Days since 0001-01-01 (proleptic Gregorian); for differences only.
long DayNumber(int year, int month, int day);

std::string FormatDate(const DateTime& t);       // yyyy-mm-dd
std::string FormatTime(const DateTime& t);       // hh:nn:ss
std::string FormatYearMonth(const DateTime& t);  // yyyy-mm
// "YYYY-MM-DD HH:MM:SS", checked for a valid date and time.
bool ParseDateTime(const std::string& text, DateTime& out);
DateTime AddSeconds(const DateTime& t, long long seconds);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
};

class SystemClock : public Clock {
 public:
  DateTime Now() const override;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime t = {}) : m_now(t) {}
  DateTime Now() const override { return m_now; }
  void Set(const DateTime& t) { m_now = t; }
  void Advance(long long seconds) { m_now = AddSeconds(m_now, seconds); }

 private:
  DateTime m_now;
};

// Names in the user's language; the desktop program supplies its locale's.
class NameProvider {
 public:
  virtual ~NameProvider() = default;
  virtual std::string ShortDayName(int weekdayMonday1) const;  // "Mo" .. "Su"
  virtual std::string LongMonthName(int month) const;          // "January" ..
};

const NameProvider& EnglishNames();

}  // namespace ctimer
