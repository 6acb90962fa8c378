/*
 * Computes a month's figures from the table and the strip's input texts. TablePass writes each
 * row's day name, break time, the day totals and salary back into the table. ComputeMonthTargets
 * counts begun rows and day-type marks into the should-be targets and stores the padded balances
 * in the file. ShowFigure and ColourOverFields set each over figure and its colour. MonthTotal
 * adds a column and last month's balance, and ComputeDayBlock gathers the rows of one date for the
 * day panel.
 */
#include "core/month_figures.h"

#include <cstdlib>

namespace ctimer {

namespace {

// A Total row of old month tables: not a day worked.
constexpr const char* kOldTotalDate = "Total______";

bool StartsWithMinus(const std::string& text) { return !text.empty() && text[0] == '-'; }

std::string Balance(const std::string& hoursText, const std::string& minutesText) {
  const int hours = ToIntOr(hoursText, 0);
  int minutes = std::abs(ToIntOr(minutesText, 0));
  // The sign lives on the hours field; "-0" there keeps a balance between
  // -01:00 and 00:00 negative.
  if (hours == 0 && StartsWithMinus(hoursText)) minutes = -minutes;
  return FormatDuration(hours, minutes);
}

// Adds or, for a negative balance, subtracts the balance without its sign.
std::string WithBalance(const std::string& total, const std::string& balance) {
  if (StartsWithMinus(balance)) return SubtractTimes(total, std::string_view(balance).substr(1), false);
  return AddDurations(total, balance);
}

std::string MonthTotal(const class_timerfile& file, int column, const std::string& todayDate,
                       const std::string& today, const std::string& balance) {
  // A non-zero today figure stands in for today's rows, which are skipped. When today reads
  // "00:00", today's rows are summed like every other row. Example: today "02:00" with today's
  // rows holding 01:30 gives 120 minutes for today, not 90.
  const bool addToday = today == "00:00";
  int minutes = ParseDuration(today).TotalMinutes();
  for (int r = 1; r < file.RowCount(); ++r) {
    if (file.Cell(ColDate, r) != todayDate || addToday) minutes += ParseDuration(file.Cell(column, r)).TotalMinutes();
  }
  return WithBalance(FormatMinutes(minutes), balance);
}

}  // namespace

std::string WorkTargetText(const StripInputs& in) {
  // The fallbacks given to ToIntOr make the work target 8 hours 0 minutes when the fields don't
  // parse. BreakTargetText uses 1 hour 0 minutes.
  return FormatDuration(ToIntOr(in.EdtWorkDayHours, 8), ToIntOr(in.EdtWorkDayMinutes, 0));
}

std::string BreakTargetText(const StripInputs& in) {
  return FormatDuration(ToIntOr(in.EdtBreakDayHours, 1), ToIntOr(in.EdtBreakDayMinutes, 0));
}

std::string WorkBalanceText(const StripInputs& in) {
  return Balance(in.EdtWorkLastMonthHours, in.EdtWorkLastMonthMinutes);
}

std::string BreakBalanceText(const StripInputs& in) {
  return Balance(in.EdtBreakLastMonthHours, in.EdtBreakLastMonthMinutes);
}

std::string PaddedBalanceText(const std::string& hoursText, const std::string& minutesText) {
  // The hours text is kept as typed only when ToInt accepts it, otherwise "0". It is then padded
  // signed to four places and the minutes to two digits, the form SetBalances stores in the file.
  const std::string hours = ToInt(hoursText) ? hoursText : std::string("0");
  return PadSigned(4, hours, '0') + ":" + PadLeft(2, std::to_string(ToIntOr(minutesText, 0)), '0');
}

const std::string& FigureFields::Over(OverField field) const {
  switch (field) {
    case OverField::EdtWorkTodayOver: return EdtWorkTodayOver;
    case OverField::EdtBreakTodayOver: return EdtBreakTodayOver;
    case OverField::EdtWorkDayOver: return EdtWorkDayOver;
    case OverField::EdtBreakDayOver: return EdtBreakDayOver;
    case OverField::EdtWorkMonthOver: return EdtWorkMonthOver;
    // The last field is returned after the switch, so every path returns a reference.
    case OverField::EdtBreakMonthOver: break;
  }
  return EdtBreakMonthOver;
}

DayTypeMarks DayTypeMarks::From(const TextStore& texts) {
  // A Break cell equal to one of these texts marks the day type. ComputeMonthTargets counts a mark
  // only when the cell is 17 characters long.
  return {texts.LookupText("FrmMain.m_aMHoliday"), texts.LookupText("FrmMain.m_aMIllness"),
          texts.LookupText("FrmMain.m_aMSliding"), texts.LookupText("FrmMain.m_aMHolidayByLand")};
}

std::string SalaryCellText(const std::string& total, const std::string& rateText, const std::string& currency) {
  const std::optional<double> rate = ParseDecimal(rateText);
  // An unparsable rate still gives an amount text, so the cell is never left empty for a row with
  // a total.
  if (!rate) return "0,00 " + currency;
  const Duration d = ParseDuration(total);
  // Example: total "07:30" at rate 20 gives 7.5 × 20 = 150 before FormatAmount.
  return FormatAmount((d.hours + d.minutes / 60.0) * *rate) + " " + currency;
}

std::string DayNameCell(const std::string& date, const NameProvider& names) {
  // Reads yyyy-mm-dd at fixed positions, with fallbacks for parts that don't parse. A day past the
  // month's end fails IsValidDate and shows "--".
  const int year = ToIntOr(std::string_view(date).substr(0, 4), 2000);
  const int month = ToIntOr(std::string_view(date).substr(5, 2), 1);
  const int day = ToIntOr(std::string_view(date).substr(8, 2), 1);
  if (!IsValidDate(year, month, day)) return "--";
  return names.ShortDayName(WeekdayMonday1(year, month, day));
}

MonthFigures::MonthFigures(const NameProvider& names, DayTypeMarks marks)
    : m_names(names), m_marks(std::move(marks)) {}

void MonthFigures::TablePass(class_timerfile& file, const StripInputs& in) const {
  MonthTable& grid = file.Grid();
  // The batch wraps every cell write of the pass, which ends at EndBatch.
  grid.BeginBatch();
  auto salary = [&](int row) {
    const std::string& total = file.Cell(ColTotal, row);
    file.SetCell(ColSalary, row, total.empty() ? std::string() : SalaryCellText(total, in.EdtSalaryAmount,
                                                                                  in.EdtSalaryCurrency));
  };
  int start = 1;
  // One row past the last reads as empty and closes the last day.
  const int end = file.RowCount();
  for (int r = 1; r <= end; ++r) {
    const std::string& date = file.Cell(ColDate, r);
    if (date.size() == 10) file.SetCell(ColDay, r, DayNameCell(date, m_names));
    const std::string& pause = file.Cell(ColBreak, r);
    if (pause.size() == 17)
      file.SetCell(ColPauseTime, r, BreakDuration(pause, in.EdtBreakDayHours, in.EdtBreakDayMinutes));
    // A date change closes the day from start to r-1. Its last row's salary is then recomputed,
    // because the salary written earlier in the loop came before ComputeDayTotals. Example: rows 1
    // and 2 share a date and row 3 differs, so at r = 3 the totals of rows 1–2 are computed and
    // row 2's salary is redone.
    if (file.Cell(ColDate, r) != file.Cell(ColDate, start)) {
      file.ComputeDayTotals(start, r - 1);
      salary(r - 1);
      start = r;
    }
    salary(r);
  }
  grid.EndBatch();
}

void MonthFigures::ComputeMonthTargets(class_timerfile& file, const StripInputs& in) {
  // The per-day target goes through FormatDuration and ParseDuration to get plain minutes.
  const int workTarget = ParseDuration(FormatDuration(file.WorkPerDayHours(), file.WorkPerDayMinutes())).TotalMinutes();
  int days = 0, begun = 0, vacation = 0, illness = 0, sliding = 0, holiday = 0;
  for (int r = 1; r < file.RowCount(); ++r) {
    // Rows are counted, not distinct dates: every row with an 8-character Begin counts once. Old
    // Total rows count as begun but not as days.
    if (file.Cell(ColBegin, r).size() == 8) {
      ++begun;
      if (file.Cell(ColDate, r) != kOldTotalDate) ++days;
    }
    const std::string& pause = file.Cell(ColBreak, r);
    if (pause.size() != 17) continue;
    if (pause == m_marks.Vacation) ++vacation;
    else if (pause == m_marks.Illness) ++illness;
    else if (pause == m_marks.Sliding) ++sliding;
    else if (pause == m_marks.Holiday) ++holiday;
  }
  // Example: 20 day rows at a 480-minute target give 9600 minutes for FormatMinutes.
  m_fields.EdtWorkMonthShouldBe = FormatMinutes(days * workTarget);
  m_fields.MonthShouldBe = ParseDuration(m_fields.EdtWorkMonthShouldBe);

  file.SetBalances(PaddedBalanceText(in.EdtWorkLastMonthHours, in.EdtWorkLastMonthMinutes),
                   PaddedBalanceText(in.EdtBreakLastMonthHours, in.EdtBreakLastMonthMinutes));

  m_fields.LblDaysCount = std::to_string(days);
  m_fields.LblHolidaysCount = std::to_string(vacation);
  m_fields.LblIllnessCount = std::to_string(illness);
  m_fields.LblSlidingsCount = std::to_string(sliding);
  m_fields.LblHolidaysByLandCount = std::to_string(holiday);

  const int breakTarget =
      ParseDuration(FormatDuration(file.BreakPerDayHours(), file.BreakPerDayMinutes())).TotalMinutes();
  // The break target is multiplied by all begun rows, old Total rows included, unlike the work
  // target.
  m_fields.EdtBreakMonthShouldBe = FormatMinutes(begun * breakTarget);
  m_fields.MonthBreakShouldBe = ParseDuration(m_fields.EdtBreakMonthShouldBe);
}

void MonthFigures::ShowFigure(std::string& value, std::string& over, bool monthMode, const std::string& d,
                              int targetMinutes, int targetHours) {
  value = d;
  const int minutes = ParseDuration(d).TotalMinutes();
  const int target = targetHours * 60 + targetMinutes;
  over = "00:00";
  // In day mode only time above the target is shown, so 07:30 against 08:00 leaves "00:00". In
  // month mode a shortfall also gets the difference, which ColourOverFields shades pale yellow
  // when it starts with a minus.
  if (minutes > target || (monthMode && minutes < target))
    over = SubtractTimes(d, FormatDuration(targetHours, targetMinutes), false);
  // The should-be figures need no recomputation here: every change of the
  // table or of an input field runs RefreshFigures, which computes them.
  ColourOverFields();
}

void MonthFigures::ColourOverFields() {
  // Index i of OverColours belongs to the OverField of the same value, so the enum order and the
  // colour array must agree.
  for (int i = 0; i < kOverFieldCount; ++i) {
    const std::string& text = m_fields.Over(static_cast<OverField>(i));
    OverColour colour = OverColour::Panel;
    if (!text.empty() && text != "00:00") colour = StartsWithMinus(text) ? OverColour::PaleYellow : OverColour::Yellow;
    m_fields.OverColours[i] = colour;
  }
}

std::string MonthFigures::MonthWorkTotal(const class_timerfile& file, const std::string& todayDate,
                                         const std::string& workToday) {
  // The work total sums the Total column and the break total sums the Pause column. Each adds the
  // file's stored last-month balance.
  return MonthTotal(file, ColTotal, todayDate, workToday, file.WorkLastMonth());
}

std::string MonthFigures::MonthBreakTotal(const class_timerfile& file, const std::string& todayDate,
                                          const std::string& breakToday) {
  return MonthTotal(file, ColPause, todayDate, breakToday, file.BreakLastMonth());
}

bool ComputeDayBlock(const class_timerfile& file, TIME_BLOCK& block) {
  // Every field is reset first, so a date with no rows returns false with a cleared block.
  block.Work = block.Break = block.WorkOver = block.BreakOver = "00:00";
  block.Salary = "0,00";
  block.Begin.clear();
  block.End.clear();
  block.DayName.clear();
  block.Pause.clear();
  block.Week.clear();
  block.Comment.clear();
  block.Breaks.Dimension(1, 0);
  int first = -1, last = -1;
  // Scans every row from 0 and collects each non-empty Break cell of the date in row order.
  for (int r = 0; r < file.RowCount(); ++r) {
    if (file.Cell(ColDate, r) != block.Date) continue;
    if (first < 0) first = r;
    last = r;
    const std::string& pause = file.Cell(ColBreak, r);
    if (!pause.empty()) {
      block.Breaks.PutCell(0, block.Breaks.Rows(), pause);
      block.Breaks.AddRows(1);
    }
  }
  if (first < 0) return false;
  // Work, Break, End and Salary come from the day's last row, while Begin, day name and first
  // break come from its first row.
  block.Work = file.Cell(ColTotal, last);
  block.Break = file.Cell(ColPause, last);
  // The day editor writes the comment on a day's first row; a day of several
  // rows would otherwise lose it in the calendar, the print and the clipboard.
  block.Comment = file.Cell(ColComment, last);
  if (block.Comment.empty()) block.Comment = file.Cell(ColComment, first);
  // Over figures are only computed for a day with a Begin on its first row. A day without one
  // keeps "00:00".
  if (!file.Cell(ColBegin, first).empty()) {
    block.WorkOver =
        SubtractTimes(block.Work, FormatDuration(file.WorkPerDayHours(), file.WorkPerDayMinutes()), false);
    block.BreakOver =
        SubtractTimes(block.Break, FormatDuration(file.BreakPerDayHours(), file.BreakPerDayMinutes()), false);
  }
  block.DayName = file.Cell(ColDay, first);
  block.Begin = file.Cell(ColBegin, first);
  block.Pause = file.Cell(ColBreak, first);
  block.End = file.Cell(ColEnd, last);
  block.Salary = file.Cell(ColSalary, last);
  block.Week = class_timerfile::WeekOf(block.Date);
  return true;
}

}  // namespace ctimer
