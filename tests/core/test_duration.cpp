/*
 * Checks the text helpers for durations and money amounts against tables of cases: strict integer
 * parsing, hh:mm values with one sign over the whole value, sums and differences done in minutes,
 * padding, day-type marks, and amounts written with a decimal comma. Each loop reports the failing
 * input.
 */
#include "core/duration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace ctimer;

TEST(ToInt, acceptsSignAndDigitsOnly) {
  EXPECT_EQ(ToInt("42"), 42);
  EXPECT_EQ(ToInt("-05"), -5);
  EXPECT_EQ(ToInt("+7"), 7);
  EXPECT_EQ(ToInt("2147483647"), 2147483647);
  // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int. Any overflow,
  // blank or non-digit character gives no value.
  EXPECT_EQ(ToInt("-2147483648"), -2147483647 - 1);
  for (const char* bad : {"", "-", "+", " 1", "1 ", "1a", "0x10", "$10", "1.0", "2147483648",
                          "99999999999", "-2147483649"})
    EXPECT_FALSE(ToInt(bad).has_value()) << '"' << bad << '"';
}

TEST(ParseDuration, readsSignOverWholeValue) {
  struct Case { const char* text; int hours, minutes; };
  // "-00:30" gives minutes -30 because the sign covers both parts. An unreadable part or minutes
  // of 60 or more become 0, and seconds are ignored. 17895697:00 is accepted in the sum test below
  // (its doubled minutes are 2147483640), while 17895698:00 gives 0:0.
  const Case cases[] = {
      {"07:30", 7, 30},     {"-01:30", -1, -30},  {"-00:30", 0, -30},  {"123:05", 123, 5},
      {"08:00:59", 8, 0},   {"", 0, 0},           {"0730", 0, 0},      {"xx:30", 0, 30},
      {"07:75", 7, 0},      {"07:5", 7, 5},       {"07:", 7, 0},       {"-0005:30", -5, -30},
      {"99999999999:10", 0, 10},                  {"17895698:00", 0, 0},
  };
  for (const auto& c : cases) {
    const Duration d = ParseDuration(c.text);
    EXPECT_EQ(d.hours, c.hours) << c.text;
    EXPECT_EQ(d.minutes, c.minutes) << c.text;
  }
}

TEST(FormatDuration, padsHoursAndPutsSignInFront) {
  struct Case { int hours, minutes; const char* text; };
  // Hours are padded to at least two digits and never cut. A negative minutes value alone still
  // puts "-" in front, as in {0, -45} giving "-00:45".
  const Case cases[] = {
      {7, 30, "07:30"},   {0, -45, "-00:45"}, {-1, -30, "-01:30"}, {123, 5, "123:05"},
      {1000, 0, "1000:00"}, {99, 59, "99:59"}, {100, 0, "100:00"}, {0, 0, "00:00"},
      {-5, 30, "-05:30"},  // balance fields carry the sign on the hours only
      {-2147483647 - 1, 0, "-2147483648:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDuration(c.hours, c.minutes), c.text);
  EXPECT_EQ(FormatMinutes(-90), "-01:30");
  EXPECT_EQ(FormatMinutes(-30), "-00:30");
}

TEST(AddDurations, sumsInMinutesWithSignOfTotal) {
  struct Case { const char* a; const char* b; const char* sum; };
  // Worked example: -00:45 + 01:00 is -45 + 60 = 15 minutes, giving 00:15. Seconds are dropped
  // before adding, so 12:00:59 + 00:00:59 gives 12:00.
  const Case cases[] = {
      {"07:45", "00:30", "08:15"}, {"", "", "00:00"},          {"-00:45", "01:00", "00:15"},
      {"-01:30", "00:45", "-00:45"}, {"12:00:59", "00:00:59", "12:00"},
      {"17895697:00", "17895697:00", "35791394:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(AddDurations(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST(SubtractTimes, overnightComparesHoursOnly) {
  struct Case { const char* a; const char* b; bool overnight; const char* diff; };
  // With overnight set and a's hour below b's hour, a day is added: 75 + 1440 - 1365 = 150
  // minutes, giving 02:30. The 23:30 and 23:50 case has the same hour, so nothing is added.
  const Case cases[] = {
      {"01:15:00", "22:45:00", true, "02:30"},
      {"01:15:00", "22:45:00", false, "-21:30"},
      {"23:30", "23:50", true, "-00:20"},
      {"08:00", "08:45", false, "-00:45"},
      {"16:30:00", "08:00:59", true, "08:30"},  // seconds dropped, not rounded
      {"06:00:00", "22:00:00", true, "08:00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SubtractTimes(c.a, c.b, c.overnight), c.diff) << c.a << " - " << c.b;
}

TEST(Padding, fillsOnTheLeftAndKeepsMinusInFront) {
  // The width counts digits only; the minus stays in front of the fill.
  EXPECT_EQ(PadSigned(3, "-5", '0'), "-005");
  EXPECT_EQ(PadSigned(4, "5", '0'), "0005");
  EXPECT_EQ(PadLeft(2, "7", '0'), "07");
  EXPECT_EQ(PadLeft(2, "123", '0'), "123");  // never cuts
  EXPECT_EQ(PadLeft(-1, "x", ' '), "x");
}

TEST(BreakDuration, closedBreaksAndMarks) {
  const std::string vacation = "Vacation         ";
  struct Case { std::string entry; const char* h; const char* m; const char* result; };
  // A closed break gives end minus start, wrapping at midnight: 23:50 to 00:10 is 20 minutes. A
  // mark takes its length from the hour and minute texts, and an empty minute counts as 0.
  const Case cases[] = {
      {"12:00:00-12:30:00", "1", "0", "00:30"},
      {"23:50:00-00:10:00", "1", "0", "00:20"},  // across midnight
      {vacation, "0", "30", "00:30"},
      {vacation, "8", "5", "08:05"},
      {vacation, "10", "5", "10:05"},
      {vacation, "1", "", "01:00"},
      {vacation, "123", "", "123:00"},  // odd fields never read out of range
  };
  for (const auto& c : cases)
    EXPECT_EQ(BreakDuration(c.entry, c.h, c.m), c.result) << c.entry << " " << c.h << ":" << c.m;
}

TEST(IsDayTypeMark, needsSeventeenCharactersNotStartingWithDigit) {
  EXPECT_TRUE(IsDayTypeMark("Vacation         "));
  EXPECT_TRUE(IsDayTypeMark("Urlaub           "));
  EXPECT_FALSE(IsDayTypeMark("Urlaub"));  // a translation of other length is no mark
  EXPECT_FALSE(IsDayTypeMark("12:00:00-12:30:00"));
  EXPECT_FALSE(IsDayTypeMark(""));
}

TEST(ParseDecimal, decimalCommaOnly) {
  struct Good { const char* text; double value; };
  // Only a comma separates decimals, and either side of it may be empty. A dot, an exponent,
  // blanks, a currency sign and nan or inf are rejected, as are 400 nines.
  const Good good[] = {{"12,00", 12.0}, {"15", 15.0}, {"-2,5", -2.5}, {"+0,25", 0.25}, {",5", 0.5}, {"7,", 7.0}};
  for (const auto& g : good) {
    const auto v = ParseDecimal(g.text);
    ASSERT_TRUE(v.has_value()) << g.text;
    EXPECT_DOUBLE_EQ(*v, g.value) << g.text;
  }
  for (const char* bad : {"", "-", ",", "12.00", "1,2,3", "1 000", " 12", "12€", "1e5", "nan", "inf",
                          "1,0E3"})
    EXPECT_FALSE(ParseDecimal(bad).has_value()) << '"' << bad << '"';
  const std::string huge(400, '9');
  EXPECT_FALSE(ParseDecimal(huge).has_value());
}

TEST(FormatAmount, twoDecimalsAfterSevenSignificantDigits) {
  struct Case { double amount; const char* text; };
  // The value is rounded to 7 significant digits first, then written with two decimals, half away
  // from zero. For example, 123456.789 becomes 123456.8, written "123456,80". A result of 10 000
  // 000 or more, such as 9999999.6, is written in exponent form.
  const Case cases[] = {
      {90.0, "90,00"},
      {123.75, "123,75"},
      {0.0, "0,00"},
      {-12.5, "-12,50"},
      {0.125, "0,13"},             // half away from zero
      {-0.001, "0,00"},            // no "-0,00"
      {123456.789, "123456,80"},   // 7 significant digits first
      {1234567.891, "1234568,00"},
      {999.9995, "1000,00"},
      {9999999.0, "9999999,00"},
      {9999999.6, "1,000000E+007"},
      {12345678.0, "1,234568E+007"},
      {-12345678.0, "-1,234568E+007"},
      {1e300, "1,000000E+300"},
      {1e-300, "0,00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatAmount(c.amount), c.text) << c.amount;
  EXPECT_EQ(FormatAmount(7.5 * 12.0), "90,00");
  EXPECT_EQ(FormatAmount(std::nan("")), "NAN");
}
