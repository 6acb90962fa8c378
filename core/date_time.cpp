/*
 * Implements the calendar arithmetic, the fixed text layouts, the system clock and the English
 * names declared in the header. DayNumber counts days with March as the first month, so a leap day
 * falls at the end of its year, and WeekdayMonday1 derives the weekday from that count.
 * ParseDateTime checks the layout character by character before converting any digits. AddSeconds
 * settles the time of day first and then steps the date one day at a time.
 */
#include "core/date_time.h"

#include <cstdio>
#include <ctime>

namespace ctimer {

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  switch (month) {
    case 2: return IsLeapYear(year) ? 29 : 28;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
  }
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

long DayNumber(int year, int month, int day) {
  // Days from civil, shifted so that March is the first month of the year.
  const int y = year - (month <= 2 ? 1 : 0);
  // Floor division for negative years: y = -1 gives era -1, not 0.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long mp = (month + 9) % 12;
  // Days before month mp in a March-first year: mp = 1 (April) gives 155 / 5 = 31.
  const long doy = (153 * mp + 2) / 5 + day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

int WeekdayMonday1(int year, int month, int day) {
  // DayNumber 0 is 0000-03-01, a Wednesday.
  const long n = DayNumber(year, month, day);
  // n = 0 gives (0 + 7 + 2) % 7 = 2, so Wednesday returns 3; the added 7 keeps a negative
  // remainder from going below zero.
  const long w = ((n % 7) + 7 + 2) % 7;  // 0 Monday
  return static_cast<int>(w) + 1;
}

static std::string Format(const char* fmt, int a, int b, int c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

std::string FormatDate(const DateTime& t) { return Format("%04d-%02d-%02d", t.year, t.month, t.day); }
std::string FormatTime(const DateTime& t) { return Format("%02d:%02d:%02d", t.hour, t.minute, t.second); }
std::string FormatYearMonth(const DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d", t.year, t.month);
  return buf;
}

bool ParseDateTime(const std::string& text, DateTime& out) {
  if (text.size() != 19) return false;
  const char* pattern = "dddd-dd-dd dd:dd:dd";
  for (std::size_t i = 0; i < 19; ++i) {
    const char c = text[i];
    // Digits where the pattern has 'd', the literal separator elsewhere, so stoi below only ever
    // sees digits.
    if (pattern[i] == 'd' ? (c < '0' || c > '9') : c != pattern[i]) return false;
  }
  auto num = [&](std::size_t pos, std::size_t len) { return std::stoi(text.substr(pos, len)); };
  DateTime t{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
  // Layout alone accepts 30 February or hour 24; these are rejected here.
  if (!IsValidDate(t.year, t.month, t.day) || t.hour > 23 || t.minute > 59 || t.second > 59)
    return false;
  // out is written only on success.
  out = t;
  return true;
}

DateTime AddSeconds(const DateTime& t, long long seconds) {
  long long total = t.hour * 3600LL + t.minute * 60LL + t.second + seconds;
  // Floor division: total = -1 gives days = -1 and leaves 86399 seconds, i.e. 23:59:59 on the
  // previous day.
  long long days = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
  total -= days * 86400;
  DateTime r = t;
  r.hour = static_cast<int>(total / 3600);
  r.minute = static_cast<int>(total / 60 % 60);
  r.second = static_cast<int>(total % 60);
  // One day per step, so the cost grows with the size of the shift.
  while (days > 0) {
    if (++r.day > DaysInMonth(r.year, r.month)) {
      r.day = 1;
      if (++r.month > 12) { r.month = 1; ++r.year; }
    }
    --days;
  }
  while (days < 0) {
    if (--r.day < 1) {
      if (--r.month < 1) { r.month = 12; --r.year; }
      r.day = DaysInMonth(r.year, r.month);
    }
    ++days;
  }
  return r;
}

DateTime SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm tm {};
  // localtime_r fills the caller's tm instead of a shared static one.
  localtime_r(&now, &tm);
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string NameProvider::ShortDayName(int weekdayMonday1) const {
  static const char* names[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
  return weekdayMonday1 >= 1 && weekdayMonday1 <= 7 ? names[weekdayMonday1 - 1] : "--";
}

std::string NameProvider::LongMonthName(int month) const {
  static const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};
  return month >= 1 && month <= 12 ? names[month - 1] : "";
}

const NameProvider& EnglishNames() {
  // Never destroyed: the shutdown path may still name files from an
  // exit handler that runs after static destructors.
  static const NameProvider* const names = new NameProvider;
  return *names;
}

}  // namespace ctimer
