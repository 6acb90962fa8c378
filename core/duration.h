#pragma once
// Time texts and their arithmetic in whole minutes (seconds are dropped).
// Durations are [-]HH:MM with the sign applying to the whole value.

#include <optional>
#include <string>
#include <string_view>

namespace ctimer {

struct Duration {
  int hours = 0;
  int minutes = 0;  // same sign as hours
  int TotalMinutes() const { return hours * 60 + minutes; }
};

// A decimal integer (optional sign, digits, nothing else); nullopt otherwise.
std::optional<int> ToInt(std::string_view text);
inline int ToIntOr(std::string_view text, int fallback) { return ToInt(text).value_or(fallback); }

Duration ParseDuration(std::string_view text);
std::string FormatDuration(int hours, int minutes);
inline std::string FormatDuration(Duration d) { return FormatDuration(d.hours, d.minutes); }
// A duration of total minutes, both parts truncated toward zero.
std::string FormatMinutes(int totalMinutes);
std::string AddDurations(std::string_view a, std::string_view b);
std::string SubtractTimes(std::string_view a, std::string_view b, bool overnight);

std::string PadLeft(int width, std::string_view text, char fill);
std::string PadSigned(int width, std::string_view text, char fill);

// 17 characters, the first not a digit.
bool IsDayTypeMark(std::string_view entry);
// Duration of a closed break entry or of a mark (then the daily break target
// given as its hour and minute field texts).
std::string BreakDuration(std::string_view entry, std::string_view hourText, std::string_view minuteText);

// The decimal comma is the program's separator everywhere.
std::optional<double> ParseDecimal(std::string_view text);
// Two decimals after rounding to 7 significant digits ("90,00").
std::string FormatAmount(double amount);

}  // namespace ctimer
