#pragma once
// The balance a month hands on to the next one, read from the file of the
// month before. Closing balance = the month's balance plus what it was over
// or under its should-be, for work and for break.

#include <string>

#include "core/date_time.h"
#include "core/month_document.h"

namespace ctimer {

// The four balance fields of the strip, as typed: the sign on the hours
// ("-0" and "30" for minus half an hour), the minutes without sign.
struct CarriedBalance {
  std::string WorkHours = "0", WorkMinutes = "0";
  std::string BreakHours = "0", BreakMinutes = "0";
  bool operator==(const CarriedBalance&) const = default;
};

// Hours and minutes field texts of a duration text ("-00:30" gives "-0" and
// "30"; "123:05" gives "123" and "5").
void SplitBalance(const std::string& duration, std::string& hours, std::string& minutes);

// The closing balance of an open month: its month over figures, which hold
// its own balance already (a month's total adds the balance it was given).
CarriedBalance ClosingBalance(const MonthDocument& month);

// The month before year-month: its year and month.
void MonthBefore(int year, int month, int& beforeYear, int& beforeMonth);

// The file of the month before year-month in folder: its automatic name under
// names, or under another language the program speaks when only that exists.
std::string PreviousMonthFile(const std::string& folder, int year, int month, const NameProvider& names);

// The year and month a month document shows (from its first entry row);
// false when the first row holds no date.
bool ShownMonth(const MonthDocument& document, int& year, int& month);

enum class CarryStatus {
  Done,           // balance holds the closing balance
  Missing,        // no file of the month before
  NeedsPassword,  // protected: ask for its password and read again
  Unreadable,     // damaged, foreign or not readable: see Message
};

struct CarryResult {
  CarryStatus Status = CarryStatus::Missing;
  std::string Path;
  CarriedBalance Balance;
  std::string Message;  // for Missing and Unreadable, ready to show
};

// Reads path (under its shared lock, writing nothing, not even a backup) and
// takes its closing balance. clock is the clock of the month being filled.
CarryResult ReadClosingBalance(const std::string& path, const std::string& password, const Settings& settings,
                               const TextStore& texts, const Clock& clock, const NameProvider& names);

// Puts balance into the four balance fields of month (one refresh) and marks
// it modified, so the carried balance is not lost on closing.
void ApplyCarriedBalance(MonthDocument& month, const CarriedBalance& balance);

}  // namespace ctimer
