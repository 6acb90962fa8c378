/*
 * Converts between text and numbers for "hh:mm" durations, break entries and money amounts.
 * ParseDuration reads bad parts as zero; sums and differences are computed in minutes and written
 * back by FormatDuration through FormatTotal. ToInt and ParseDecimal are strict: any stray
 * character yields nothing. FormatAmount rounds from the exact decimal digits that to_chars gives
 * and writes a decimal comma.
 */
#include "core/duration.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace ctimer {

namespace {

// Hours beyond this read as "not a number": it keeps hours * 60 and the sum
// of two such values inside an int.
constexpr long long kMaxHours = std::numeric_limits<int>::max() / 120;

std::string_view Sub(std::string_view text, std::size_t pos, std::size_t len) {
  // string_view::substr throws when pos is beyond the size; here it yields empty.
  if (pos >= text.size()) return {};
  return text.substr(pos, len);
}

std::string FormatTotal(long long total) {
  // Truncation toward zero: -125 minutes gives hours -2 and minutes -5, shown as "-02:05".
  return FormatDuration(static_cast<int>(total / 60), static_cast<int>(total % 60));
}

long long Minutes(const Duration& d) { return d.hours * 60LL + d.minutes; }

}  // namespace

std::optional<int> ToInt(std::string_view text) {
  std::size_t pos = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    pos = 1;
  }
  // A lone sign or an empty text is not a number.
  if (pos == text.size()) return std::nullopt;
  long long value = 0;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Stops as soon as the value passes int max + 1, so the long long never overflows and
    // "-2147483648" still parses.
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
    return std::nullopt;
  return static_cast<int>(value);
}

Duration ParseDuration(std::string_view text) {
  const std::size_t colon = text.find(':');
  // No colon reads as 0:00.
  if (colon == std::string_view::npos) return {};
  long long hours = ToIntOr(text.substr(0, colon), 0);
  if (hours > kMaxHours || hours < -kMaxHours) hours = 0;
  // Only two characters after the colon count: "8:305" gives 30 minutes; minutes outside 0..59
  // become 0.
  int minutes = ToIntOr(Sub(text, colon + 1, 2), 0);
  if (minutes < 0 || minutes > 59) minutes = 0;
  // The sign is taken from the text, since "-0:30" gives 0 hours that carry no sign; it becomes 0
  // hours and -30 minutes.
  if (text[0] == '-') {
    hours = -std::llabs(hours);
    minutes = -minutes;
  }
  return {static_cast<int>(hours), minutes};
}

std::string FormatDuration(int hours, int minutes) {
  const long long h = std::llabs(static_cast<long long>(hours));
  const long long m = std::llabs(static_cast<long long>(minutes));
  std::string mm = std::to_string(m);
  if (mm.size() < 2) mm.insert(0, 2 - mm.size(), '0');
  // At least two hour digits: "8:05" becomes "08:05", while "100:05" already fills six.
  std::string text = PadLeft(h < 100 ? 5 : 6, std::to_string(h) + ":" + mm, '0');
  // Both parts print as magnitudes; one minus goes in front if either is negative.
  if (hours < 0 || minutes < 0) text.insert(0, 1, '-');
  return text;
}

std::string FormatMinutes(int totalMinutes) { return FormatTotal(totalMinutes); }

std::string AddDurations(std::string_view a, std::string_view b) {
  return FormatTotal(Minutes(ParseDuration(a)) + Minutes(ParseDuration(b)));
}

std::string SubtractTimes(std::string_view a, std::string_view b, bool overnight) {
  Duration da = ParseDuration(a);
  const Duration db = ParseDuration(b);
  // Only the hours decide whether the span crosses midnight.
  if (overnight && da.hours < db.hours) da.hours += 24;
  return FormatTotal(Minutes(da) - Minutes(db));
}

std::string PadLeft(int width, std::string_view text, char fill) {
  std::string result;
  // A width at or below the text's size returns the text unchanged.
  if (width > 0 && text.size() < static_cast<std::size_t>(width))
    result.assign(static_cast<std::size_t>(width) - text.size(), fill);
  result.append(text);
  return result;
}

std::string PadSigned(int width, std::string_view text, char fill) {
  // The minus stays ahead of the padding: "-5" at width 2 with '0' gives "-05".
  if (text.empty() || text[0] != '-') return PadLeft(width, text, fill);
  std::string result(1, '-');
  result.append(PadLeft(width, text.substr(1), fill));
  return result;
}

bool IsDayTypeMark(std::string_view entry) {
  // Break entries start with a digit; a 17-character text that does not is taken as a day-type
  // mark.
  return entry.size() == 17 && !(entry[0] >= '0' && entry[0] <= '9');
}

std::string BreakDuration(std::string_view entry, std::string_view hourText,
                          std::string_view minuteText) {
  // Only hh:mm of both ends is used; seconds are ignored.
  std::string start(Sub(entry, 0, 5));
  std::string end(Sub(entry, 9, 5));
  if (IsDayTypeMark(entry)) {
    // A mark's break is the daily break target, built from the field texts.
    start = "00:00";
    end = std::string(hourText) + ":";
    // Hour "8" becomes "08:"; a one-digit minute "5" gives "08:5", which the next step turns into
    // "08:05".
    if (end.size() == 2) end.insert(0, 1, '0');
    end.append(minuteText);
    if (end.size() == 4 && !minuteText.empty()) {
      end.back() = '0';
      end.push_back(minuteText[0]);
    }
  }
  // Overnight lets a break from 23:00 to 01:00 count as 02:00.
  return SubtractTimes(end, start, true);
}

std::optional<double> ParseDecimal(std::string_view text) {
  std::string plain;
  std::size_t pos = 0;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    if (text[0] == '-') plain.push_back('-');
    pos = 1;
  }
  bool digit = false, comma = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c >= '0' && c <= '9') {
      digit = true;
      plain.push_back(c);
    } else if (c == ',' && !comma) {
      comma = true;
      plain.push_back('.');
    } else {
      return std::nullopt;
    }
  }
  // A sign or comma without any digit is not a number.
  if (!digit) return std::nullopt;
  // from_chars ignores the C locale, which a desktop program may have changed.
  double value = 0;
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // The whole text must be consumed and the value finite.
  if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Amounts of ten million or more come out as seven significant digits and a
// signed three-digit exponent, for example "1,234568E+007".
std::string FormatAmount(double amount) {
  if (std::isnan(amount)) return "NAN";
  if (std::isinf(amount)) return amount < 0 ? "-INF" : "INF";

  // Seven significant digits as "d.ddddddE±x": exact decimal digits to round from.
  char buf[64];
  // Scientific with six decimals gives seven significant digits, as in "1.234500e+03" for 1234.5.
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(amount),
                                 std::chars_format::scientific, 6);
  const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t e = sci.find('e');
  long long digits = 0;
  for (std::size_t i = 0; i < e; ++i)
    if (sci[i] != '.') digits = digits * 10 + (sci[i] - '0');
  const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
  // A negative zero prints without a minus.
  const bool negative = amount < 0 && digits != 0;

  // 12345678 gives "1.234568e+07", written as "1,234568E+007".
  if (exponent >= 7) {
    std::string mantissa(sci.substr(0, e));
    mantissa[1] = ',';
    char exp[16];
    std::snprintf(exp, sizeof exp, "E+%03d", exponent);
    return (negative ? "-" : "") + mantissa + exp;
  }

  // digits x 10^(exponent - 6), rounded to cents half away from zero.
  long long cents = 0;
  // For 1234.5, shift 1 divides 1234500 by 10 to 123450 cents, "1234,50".
  const int shift = 4 - exponent;  // decimal places beyond the cents
  if (shift <= 0) {
    cents = digits;
    for (int i = 0; i < -shift; ++i) cents *= 10;
  } else if (shift < 8) {
    long long unit = 1;
    for (int i = 0; i < shift; ++i) unit *= 10;
    cents = digits / unit;
    // Rounds the magnitude, so halves go away from zero: 0.005 gives 1 cent.
    if ((digits % unit) * 2 >= unit) ++cents;
  }
  char out[64];
  // The minus is dropped when rounding leaves no cents: -0.001 gives "0,00".
  std::snprintf(out, sizeof out, "%s%lld,%02lld", (negative && cents != 0) ? "-" : "",
                cents / 100, cents % 100);
  return out;
}

}  // namespace ctimer
