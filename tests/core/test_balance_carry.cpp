/*
 * Tests carrying a month's closing balance into the next month. It covers splitting a signed
 * duration into hours and minutes, finding the previous month's file, and reading the balance from
 * a saved month that is plain, missing, unreadable or password-protected. It also applies that
 * balance to a new month. The fixture builds real month files with MonthDocument in a temp folder
 * named from the random seed and the test name, with a fixed clock and AutoHTML off. It reads them
 * back through ReadClosingBalance with English names. Balances compare as four strings: work
 * hours, work minutes, break hours, break minutes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/balance_carry.h"
#include "core/month_table.h"

namespace ctimer {
namespace {

namespace fs = std::filesystem;

// Raw bytes, so a file can be compared byte for byte before and after reading its balance.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One row of a hand-made month; times are written as the cells hold them, and a break is a from-to
// pair.
struct WorkedDay {
  int day;
  const char* begin;
  const char* pause;  // break entry or empty
  const char* end;
};

class BalanceCarryTest : public ::testing::Test {
 protected:
  BalanceCarryTest() {
    folder = fs::temp_directory_path() /
             ("ctimer_carry_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    settings.AutoHTML = false;
  }
  ~BalanceCarryTest() override { fs::remove_all(folder); }

  std::string Folder() const { return folder.string() + "/"; }

  // A hand-made month file: the days given (one row each), its balance, an
  // optional password.
  std::string WriteMonth(const std::string& name, int year, int month, std::initializer_list<WorkedDay> days,
                         const char* workHours, const char* workMinutes, const std::string& password = {}) {
    MonthDocument doc(settings, texts, clock);
    doc.FillNewMonth(year, month);
    for (const WorkedDay& d : days) {
      // Each listed day fills its begin, break and end cells; an empty break leaves that cell
      // empty.
      doc.Table().SetCell(ColBegin, d.day, d.begin);
      doc.Table().SetCell(ColBreak, d.day, d.pause);
      doc.Table().SetCell(ColEnd, d.day, d.end);
    }
    // The opening balance goes in as strings, so the sign rides on the hours, e.g. "-0" and "30"
    // for minus half an hour.
    doc.SetEdtWorkLastMonthHours(workHours);
    doc.SetEdtWorkLastMonthMinutes(workMinutes);
    // Protection is set before saving, so the file on disk is the protected one.
    if (!password.empty()) doc.Protect(password);
    const std::string path = Folder() + name;
    // A failed save fails the test but still returns the path.
    EXPECT_TRUE(doc.SaveAs(path).Written) << path;
    return path;
  }

  CarryResult Read(const std::string& path, const std::string& password = {}) {
    return ReadClosingBalance(path, password, settings, texts, clock, EnglishNames());
  }

  fs::path folder;
  Settings settings;
  TextStore texts;
  FixedClock clock{DateTime{2024, 11, 5, 9, 0, 0}};
};

TEST(BalanceCarry, splitBalance_keepsTheSignOnTheHours) {
  struct Case {
    const char* duration;
    const char* hours;
    const char* minutes;
  };
  // The sign stays on the hours even when they are zero: "-00:30" gives "-0" and "30", which a
  // plain integer 0 could not carry. Leading zeros are dropped, so "-05:05" gives "-5" and "5".
  const Case cases[] = {
      {"01:45", "1", "45"}, {"-00:30", "-0", "30"}, {"-05:05", "-5", "5"},
      {"00:00", "0", "0"},  {"123:00", "123", "0"}, {"-00:01", "-0", "1"},
  };
  for (const Case& c : cases) {
    std::string hours, minutes;
    SplitBalance(c.duration, hours, minutes);
    EXPECT_EQ(hours, c.hours) << c.duration;
    EXPECT_EQ(minutes, c.minutes) << c.duration;
  }
}

TEST_F(BalanceCarryTest, previousMonthFile_isTheAutomaticNameOfTheMonthBeforeInAnyLanguage) {
  EXPECT_EQ(PreviousMonthFile(Folder(), 2024, 11, EnglishNames()), Folder() + "2024-10 October.ctf");
  // For January the previous month is December of the year before.
  EXPECT_EQ(PreviousMonthFile(Folder(), 2025, 1, EnglishNames()), Folder() + "2024-12 December.ctf");
  // Written under German month names, found under English ones.
  std::ofstream(folder / "2024-10 Oktober.ctf") << "x";
  // Only a German-named October file exists, and it is still found when the names used are
  // English.
  EXPECT_EQ(PreviousMonthFile(Folder(), 2024, 11, EnglishNames()), Folder() + "2024-10 Oktober.ctf");
}

TEST_F(BalanceCarryTest, closingBalance_isBalancePlusMonthOverForWorkAndBreak) {
  // Two days of 8:30 against 8:00 each, a 45-minute balance: 1:45 over.
  // Breaks: none taken against 1:00 a day: 2:00 under.
  const std::string path =
      WriteMonth("2024-10 October.ctf", 2024, 10,
                 {{1, "08:00:00", "", "16:30:00"}, {2, "08:00:00", "", "16:30:00"}}, "0", "45");
  const CarryResult r = Read(path);
  ASSERT_EQ(r.Status, CarryStatus::Done) << r.Message;
  // Work is 2 × 0:30 = 1:00 over, plus 0:45 of balance, giving 1:45. Breaks are 2:00 under with no
  // break balance, giving "-2" and "0".
  EXPECT_EQ(r.Balance, (CarriedBalance{"1", "45", "-2", "0"}));
}

TEST_F(BalanceCarryTest, negativeBalanceUnderAnHour_keepsItsSignThroughTwoMonths) {
  // September 7:30 against 8:00 leaves -00:30; October, one day of exactly
  // 8:00 with a 1:00 break, carries it on unchanged.
  const std::string september =
      WriteMonth("2024-09 September.ctf", 2024, 9, {{2, "08:00:00", "", "15:30:00"}}, "0", "0");
  const CarryResult first = Read(september);
  ASSERT_EQ(first.Status, CarryStatus::Done);
  // 15:30 − 08:00 = 7:30 against 8:00 is half an hour short, carried as "-0" and "30".
  EXPECT_EQ(first.Balance.WorkHours, "-0");
  EXPECT_EQ(first.Balance.WorkMinutes, "30");

  const std::string october =
      WriteMonth("2024-10 October.ctf", 2024, 10, {{1, "08:00:00", "12:00:00-13:00:00", "17:00:00"}},
                 first.Balance.WorkHours.c_str(), first.Balance.WorkMinutes.c_str());
  const CarryResult second = Read(october);
  ASSERT_EQ(second.Status, CarryStatus::Done);
  // 08:00 to 17:00 less the 1:00 break is 8:00 worked, and the break equals its 1:00 target.
  // Neither adds anything, so the balance stays at −0:30.
  EXPECT_EQ(second.Balance, (CarriedBalance{"-0", "30", "0", "0"}));

  MonthDocument november(settings, texts, clock);
  november.FillNewMonth(2024, 11);
  ApplyCarriedBalance(november, second.Balance);
  // Applying a balance marks the new month modified, and its month and over fields show −00:30
  // before any day is worked.
  EXPECT_TRUE(november.Modified());
  EXPECT_EQ(november.Inputs().EdtWorkLastMonthHours, "-0");
  EXPECT_EQ(november.Fields().EdtWorkMonth, "-00:30");
  EXPECT_EQ(november.Fields().EdtWorkMonthOver, "-00:30");
}

TEST_F(BalanceCarryTest, missingOrUnreadableFile_isSaidAndReadsNothing) {
  const std::string missing = Folder() + "2024-10 October.ctf";
  const CarryResult none = Read(missing);
  EXPECT_EQ(none.Status, CarryStatus::Missing);
  EXPECT_NE(none.Message.find(missing), std::string::npos);
  EXPECT_NE(none.Message.find("does not exist"), std::string::npos);

  fs::create_directories(missing);  // there, but no file to read
  // A directory at the path exists but is not a file, which must give Unreadable rather than
  // Missing.
  const CarryResult unreadable = Read(missing);
  EXPECT_EQ(unreadable.Status, CarryStatus::Unreadable);
  EXPECT_NE(unreadable.Message.find("cannot be read"), std::string::npos);
  // A failed read leaves the balance at its default.
  EXPECT_EQ(unreadable.Balance, CarriedBalance{});
}

TEST_F(BalanceCarryTest, protectedMonth_needsItsPasswordAndIsLeftAsItWas) {
  const std::string path =
      WriteMonth("2024-10 October.ctf", 2024, 10, {{1, "08:00:00", "", "17:00:00"}}, "-3", "15", "secret");
  const std::string before = ReadAll(path);
  EXPECT_EQ(Read(path).Status, CarryStatus::NeedsPassword);
  // No password and a wrong password both report NeedsPassword instead of reading anything.
  EXPECT_EQ(Read(path, "wrong").Status, CarryStatus::NeedsPassword);
  const CarryResult r = Read(path, "secret");
  ASSERT_EQ(r.Status, CarryStatus::Done);
  // 9:00 worked against 8:00, balance -3:15: -2:15.
  EXPECT_EQ(r.Balance.WorkHours, "-2");
  EXPECT_EQ(r.Balance.WorkMinutes, "15");
  EXPECT_EQ(ReadAll(path), before);
  // Reading a protected month changes no byte and leaves no backup file.
  EXPECT_FALSE(fs::exists(path + ".bak"));
}

}  // namespace
}  // namespace ctimer
