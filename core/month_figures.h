#pragma once
// The figures strip of a month window as data: the computed cells of the
// month table, today's, the month's and the balance figures, the counters
// and the colours of the over fields. Everything is recomputed from the
// table and the strip's input fields; nothing here keeps days.

#include <array>
#include <string>

#include "core/class_table.h"
#include "core/class_timerfile.h"
#include "core/date_time.h"
#include "core/duration.h"
#include "core/text_store.h"

namespace ctimer {

// The strip's input fields, as typed.
struct StripInputs {
  std::string EdtWorkDayHours = "8";
  std::string EdtWorkDayMinutes = "0";
  std::string EdtBreakDayHours = "1";
  std::string EdtBreakDayMinutes = "0";
  std::string EdtWorkLastMonthHours = "0";
  std::string EdtWorkLastMonthMinutes = "0";
  std::string EdtBreakLastMonthHours = "0";
  std::string EdtBreakLastMonthMinutes = "0";
  std::string EdtSalaryAmount = "15,00";
  std::string EdtSalaryCurrency = kEuroSign;
};

// The daily targets and balances as duration texts, each field that is not
// a number counting as its default. A balance whose hours field reads "-0"
// keeps its sign ("-00:30").
std::string WorkTargetText(const StripInputs& in);   // 8:00 default
std::string BreakTargetText(const StripInputs& in);  // 1:00 default
std::string WorkBalanceText(const StripInputs& in);
std::string BreakBalanceText(const StripInputs& in);
// The balance as ComputeMonthTargets copies it: PadSigned hours, ":", minutes.
std::string PaddedBalanceText(const std::string& hoursText, const std::string& minutesText);

enum class OverField {
  EdtWorkTodayOver, EdtBreakTodayOver, EdtWorkDayOver, EdtBreakDayOver, EdtWorkMonthOver, EdtBreakMonthOver,
};
inline constexpr int kOverFieldCount = 6;

// Background of an over field: its panel's colour, yellow (255, 255, 0) for
// an excess, pale yellow (255, 255, 128) for a shortfall.
enum class OverColour { Panel, Yellow, PaleYellow };

// The read-only fields of the strip and the counters.
struct FigureFields {
  std::string EdtWorkToday = "00:00", EdtWorkTodayOver = "00:00";
  std::string EdtBreakToday = "00:00", EdtBreakTodayOver = "00:00";
  std::string EdtWorkDay, EdtWorkDayOver, EdtBreakDay, EdtBreakDayOver;
  std::string EdtWorkMonth = "00:00", EdtWorkMonthOver = "00:00", EdtWorkMonthShouldBe = "00:00";
  std::string EdtBreakMonth = "00:00", EdtBreakMonthOver = "00:00", EdtBreakMonthShouldBe = "00:00";
  std::string EdtSalaryToday, EdtSalaryDay, EdtSalaryMonth;
  std::string LblDaysCount = "0", LblHolidaysCount = "0", LblSlidingsCount = "0", LblIllnessCount = "0",
              LblHolidaysByLandCount = "0";
  Duration MonthShouldBe, MonthBreakShouldBe;
  // The day panel: today's live figures, or those of another selected day.
  std::string LblDay;
  bool ShowsToday = true;  // PnlWorkToday/PnlBreakToday vs PnlWorkDay/PnlBreakDay/EdtSalaryDay
  std::array<OverColour, kOverFieldCount> OverColours{};

  const std::string& Over(OverField field) const;
  OverColour Colour(OverField field) const { return OverColours[static_cast<int>(field)]; }
};

// The four day-type marks of the current language, 17 characters each.
struct DayTypeMarks {
  std::string Vacation, Illness, Sliding, Holiday;
  static DayTypeMarks From(const TextStore& texts);
};

class MonthFigures {
 public:
  MonthFigures(const NameProvider& names, DayTypeMarks marks);

  FigureFields& Fields() { return m_fields; }
  const FigureFields& Fields() const { return m_fields; }
  const DayTypeMarks& Marks() const { return m_marks; }

  // Day names, Pause time, the day totals of every day group and the Salary
  // cells (also while the Salary column is hidden).
  void TablePass(class_timerfile& file, const StripInputs& in) const;
  // Should-be figures and counters; copies the balances into the header.
  void ComputeMonthTargets(class_timerfile& file, const StripInputs& in);
  // Shows d in value and its over value against the target th:tm in over.
  void ShowFigure(std::string& value, std::string& over, bool monthMode, const std::string& d, int targetMinutes,
                  int targetHours);
  void ColourOverFields();
  // Today's figure plus every other day's, plus the balance of last month.
  static std::string MonthWorkTotal(const class_timerfile& file, const std::string& todayDate,
                                    const std::string& workToday);
  static std::string MonthBreakTotal(const class_timerfile& file, const std::string& todayDate,
                                     const std::string& breakToday);

 private:
  const NameProvider& m_names;
  DayTypeMarks m_marks;
  FigureFields m_fields;
};

// The Salary cell of a Total: amount, " ", currency; "0,00" when the rate
// does not read as a number.
std::string SalaryCellText(const std::string& total, const std::string& rateText, const std::string& currency);
// The Day cell of a Date cell: short day name, or "--".
std::string DayNameCell(const std::string& date, const NameProvider& names);

// The figures of one day, for the day panel, the calendar and printing.
struct TIME_BLOCK {
  std::string Date;
  std::string Work = "00:00", Break = "00:00", WorkOver = "00:00", BreakOver = "00:00";
  std::string Begin, End, Pause, DayName, Week;
  std::string Salary = "0,00";
  std::string Comment;
  class_table Breaks;
};

// Fills block for block.Date; false when the table has no row of that date.
bool ComputeDayBlock(const class_timerfile& file, TIME_BLOCK& block);

}  // namespace ctimer
