/*
 * Runs today's time clock on a month table, which holds all of the clock's state. The free
 * functions read the state from the Begin, Break and End cells of today's rows, then turn it into
 * enabled commands and a running timer. Each button handler finds the row it needs, loads it into
 * the day editor with every panel shown, sets time fields or a break entry, applies the day and
 * refreshes the host's figures. The ticks recompute today's and the month's figures from the table
 * plus m_todayBreakTotal, and return title, tray and hint texts. Each hint is flagged once until
 * ClearHintFlags runs.
 */
#include "core/today_clock.h"

#include "core/duration.h"
#include "core/month_table.h"

namespace ctimer {

namespace {

// A total row of old month tables; a table holding one has no clock.
constexpr const char* kOldTotalDate = "Total_____";

// First row of date searching down from row 1, last row searching up.
int FirstRowOf(const class_timerfile& file, const std::string& date) {
  // Rows are searched from 1 upward; both searches return -1 when no row holds date.
  for (int r = 1; r < file.RowCount(); ++r)
    if (file.Cell(ColDate, r) == date) return r;
  return -1;
}

int LastRowOf(const class_timerfile& file, const std::string& date) {
  for (int r = file.RowCount() - 1; r >= 1; --r)
    if (file.Cell(ColDate, r) == date) return r;
  return -1;
}

bool HasOldTotalRow(const class_timerfile& file) {
  for (int r = 1; r < file.RowCount(); ++r)
    if (file.Cell(ColDate, r) == kOldTotalDate) return true;
  return false;
}

}  // namespace

bool ShowsMonth(const class_timerfile& file, const std::string& yearMonth) {
  return file.Cell(ColDate, 1).find(yearMonth) != std::string::npos;
}

ClockState ClockStateOf(const class_timerfile& file, const std::string& date, const std::string& yearMonth) {
  if (!ShowsMonth(file, yearMonth) || HasOldTotalRow(file)) return ClockState::NoClock;
  const int first = FirstRowOf(file, date);
  const int last = LastRowOf(file, date);
  if (first < 0 || last < 0) return ClockState::NoClock;
  // The last row's End cell is checked first, so a day whose last row has an end time counts as
  // Ended whatever its Begin cell holds.
  if (!file.Cell(ColEnd, last).empty()) return ClockState::Ended;
  if (file.Cell(ColBegin, first).empty()) return ClockState::NotBegun;
  // An open break is a bare "hh:mm:ss" start (8 characters), as written by BtnBreakClick. A closed
  // one is "start-end" (8 + 1 + 8 = 17 characters), as written by BtnContinueClick. An empty cell
  // means no break yet.
  const std::size_t pause = file.Cell(ColBreak, last).size();
  if (pause == 0 || pause == 17) return ClockState::Working;
  if (pause == 8) return ClockState::InBreak;
  return ClockState::NoClock;  // a break cell of no known form enables nothing
}

// Each state enables only the buttons that can follow it: Working allows Break and End, InBreak
// only Continue. NoClock and Ended enable nothing.
ClockCommands CommandsOf(ClockState state) {
  ClockCommands c;
  switch (state) {
    case ClockState::NotBegun: c.Begin = true; break;
    case ClockState::Working: c.Break = c.End = true; break;
    case ClockState::InBreak: c.Continue = true; break;
    case ClockState::NoClock:
    case ClockState::Ended: break;
  }
  return c;
}

RunningTimer TimerOf(ClockState state) {
  if (state == ClockState::Working) return RunningTimer::TimWork;
  if (state == ClockState::InBreak) return RunningTimer::TimBreak;
  return RunningTimer::None;
}

// The first two characters are read as hours (0 when they don't parse) and wrapped onto a 12-hour
// dial. For example, "14:30" gives 2, "12:00" stays 12 and "24:00" gives 12.
int TrayImageIndex(const std::string& workToday) {
  int hours = ToIntOr(std::string_view(workToday).substr(0, 2), 0);
  while (hours > 12) hours -= 12;
  return hours < 0 ? 0 : hours;
}

ClockTexts ClockTexts::From(const TextStore& texts) {
  ClockTexts t;
  t.LblWorkDay = texts.LookupText("FrmUnit.Lblworks");
  t.LblDayOver = texts.LookupText("FrmUnit.LblDayOver");
  // The break label is the Break button's text with a colon appended.
  t.LblBreakDay = texts.LookupText("FrmMain.BtnBreak") + ":";
  t.DayFinished = texts.LookupText("FrmUnit.m_aMDayFinished");
  t.BreakFinished = texts.LookupText("FrmUnit.m_aMBreakFinished");
  t.Hours = texts.LookupText("FrmUnit.m_aMHours");
  return t;
}

TodayClock::TodayClock(DayEditorTarget& host, DayEditor& editor, MonthFigures& figures, const Settings& settings,
                       const Clock& clock, ClockTexts texts)
    : m_host(host), m_editor(editor), m_figures(figures), m_settings(settings), m_clock(clock),
      m_texts(std::move(texts)) {
  // The date is fixed here. Afterwards only SetTodayDate, BtnEndClick, MoveToCurrentDay or the
  // refills in BtnBeginClick, BtnEndClick and RestoreClockState change it.
  m_todayDate = NowDate();
}

std::string TodayClock::NowDate() const { return FormatDate(m_clock.Now()); }
std::string TodayClock::NowTime() const { return FormatTime(m_clock.Now()); }

ClockState TodayClock::State() const {
  return ClockStateOf(m_host.TimerFile(), m_todayDate, FormatYearMonth(m_clock.Now()));
}

void TodayClock::SelectRow(int row) {
  MonthTable& grid = m_host.TimerFile().Grid();
  // Selects the whole row from column 1 to the last column.
  grid.SetSelection({1, row, grid.ColumnCount() - 1, row});
}

void TodayClock::PrepareEditor(int row) {
  // Every panel visible: the day is written wholly from the editor's fields.
  SelectRow(row);
  m_editor.SetTargetUnit(&m_host);
  m_editor.ShowAllPanels();
  m_editor.LoadDay();
}

void TodayClock::StartTimer(RunningTimer timer) {
  // Only a window of the current month runs a timer.
  if (ShowsMonth(m_host.TimerFile(), FormatYearMonth(m_clock.Now()))) m_timer = timer;
}

bool TodayClock::BtnBeginClick() {
  // Begin writes into the first row of today, and only while its Begin cell is empty; a second
  // click writes nothing.
  if (m_todayDate.empty()) m_todayDate = NowDate();
  bool wrote = false;
  const int row = FirstRowOf(m_host.TimerFile(), m_todayDate);
  if (row >= 0 && m_host.TimerFile().Cell(ColBegin, row).empty()) {
    PrepareEditor(row);
    // Drops any end time and break data loaded from the row, so the day is applied with the begin
    // time alone.
    m_editor.ClearEnd();
    m_editor.ClearBreakInput();
    m_editor.BtnBreakClear();
    const DateTime now = m_clock.Now();
    const std::string time = FormatTime(now);
    // NowTime's "hh:mm:ss" is split at offsets 0, 3 and 6 into the hour, minute and second fields.
    m_editor.SetField(DayField::CbbBeginHour, time.substr(0, 2));
    m_editor.SetField(DayField::CbbBeginMinute, time.substr(3, 2));
    m_editor.SetField(DayField::CbbBeginSecond, time.substr(6, 2));
    m_editor.ApplyDay();
    DisableClock();
    // Enables End and Break directly instead of reading the new state back from the table.
    m_enabled.End = m_enabled.Break = true;
    ClearHintFlags();
    wrote = true;
  }
  // Runs even when nothing was written, so clicking on a day already begun still starts the work
  // timer in the current month's window.
  m_host.RefreshFigures(true);
  StartTimer(RunningTimer::TimWork);
  return wrote;
}

bool TodayClock::BtnBreakClick() {
  const class_timerfile& file = m_host.TimerFile();
  int row = -1;
  // Scans upward for today's latest row with no end time and no open break. The row < 0 condition
  // stops the scan at the first match.
  for (int r = file.RowCount() - 1; r >= 1 && row < 0; --r) {
    const std::size_t pause = file.Cell(ColBreak, r).size();
    if (file.Cell(ColDate, r) == m_todayDate && file.Cell(ColEnd, r).empty() && (pause == 0 || pause == 17)) row = r;
  }
  bool wrote = false;
  if (row >= 0) {
    PrepareEditor(row);
    // A bare time opens a break; the 8-character cell then reads back as InBreak.
    m_editor.AddBreakEntry(NowTime());
    m_editor.ApplyDay();
    DisableClock();
    m_enabled.Continue = true;
    wrote = true;
  }
  m_host.RefreshFigures(true);
  StartTimer(RunningTimer::TimBreak);
  return wrote;
}

bool TodayClock::BtnContinueClick() {
  // Disabling first means that when no open break is found, every command stays off while the work
  // timer still starts.
  DisableClock();
  const class_timerfile& file = m_host.TimerFile();
  int row = -1;
  for (int r = file.RowCount() - 1; r >= 1 && row < 0; --r) {
    if (file.Cell(ColDate, r) == m_todayDate && file.Cell(ColEnd, r).empty() && file.Cell(ColBreak, r).size() == 8)
      row = r;
  }
  bool wrote = false;
  if (row >= 0) {
    const std::string start = file.Cell(ColBreak, row);
    PrepareEditor(row);
    // The open entry sits in the break start fields, not in the list; with
    // the closed entry in the list ApplyDay drops the open one.
    m_editor.AddBreakEntry(start + "-" + NowTime());
    m_editor.ApplyDay();
    DisableClock();
    m_enabled.End = m_enabled.Break = true;
    wrote = true;
  }
  m_host.RefreshFigures(true);
  StartTimer(RunningTimer::TimWork);
  return wrote;
}

bool TodayClock::BtnEndClick() {
  if (m_todayDate.empty()) m_todayDate = NowDate();
  bool wrote = false;
  // End writes into the last row of today, and only while its End cell is empty.
  const int row = LastRowOf(m_host.TimerFile(), m_todayDate);
  if (row >= 0 && m_host.TimerFile().Cell(ColEnd, row).empty()) {
    PrepareEditor(row);
    const std::string time = NowTime();
    m_editor.SetField(DayField::CbbEndHour, time.substr(0, 2));
    m_editor.SetField(DayField::CbbEndMinute, time.substr(3, 2));
    m_editor.SetField(DayField::CbbEndSecond, time.substr(6, 2));
    m_editor.ApplyDay();
    DisableClock();
    wrote = true;
  }
  // Without a date change, the commands stay disabled after End; no timer is started here.
  const std::string today = NowDate();
  if (m_todayDate != today) {
    // The working day began before midnight: the new day can begin at once.
    m_enabled.Begin = true;
    m_todayDate = today;
  }
  m_host.RefreshFigures(true);
  return wrote;
}

void TodayClock::DisableClock() {
  // Resets all four commands to false.
  m_enabled = {};
  m_timer = RunningTimer::None;
}

void TodayClock::RestoreClockState(bool scroll) {
  DisableClock();
  class_timerfile& file = m_host.TimerFile();
  file.FirstWeekday();
  const std::string yearMonth = FormatYearMonth(m_clock.Now());
  // A window of another month, or a table with an old total row, keeps everything disabled.
  if (!ShowsMonth(file, yearMonth) || HasOldTotalRow(file)) return;
  if (m_todayDate.empty()) m_todayDate = NowDate();
  m_host.RefreshFigures(scroll);
  // The state is read after RefreshFigures, so the commands and timer match the table as it now
  // stands.
  const ClockState state = ClockStateOf(file, m_todayDate, yearMonth);
  m_enabled = CommandsOf(state);
  m_timer = TimerOf(state);
}

std::string TodayClock::WorkToday() const {
  const class_timerfile& file = m_host.TimerFile();
  // The Begin cell comes from the first row of today; the End and Break cells come from the last.
  const auto [first, last] = file.FindDateRows(m_todayDate, 0);
  std::string work = "00:00";
  if (first >= 0 && !file.Cell(ColBegin, first).empty()) {
    const std::string& begin = file.Cell(ColBegin, first);
    const std::string& end = file.Cell(ColEnd, last);
    const std::string& pause = file.Cell(ColBreak, last);
    // Measures from begin to end, or to now while the day is open. The stored break total is
    // subtracted at the end.
    if (end.empty()) work = SubtractTimes(NowTime(), begin, true);
    else work = SubtractTimes(end, begin, true);
    // In a break the figure stands still at the break's start.
    if (pause.size() == 8) work = SubtractTimes(pause, begin, true);
  }
  return SubtractTimes(work, m_todayBreakTotal, false);
}

std::string TodayClock::BreakToday() const {
  const class_timerfile& file = m_host.TimerFile();
  std::string brk = "00:00";
  // Only the lowest row of today with an open break counts. Time since that break began is added
  // to the breaks already closed in m_todayBreakTotal.
  for (int r = file.RowCount() - 1; r >= 1; --r) {
    const std::string& pause = file.Cell(ColBreak, r);
    if (file.Cell(ColDate, r) == m_todayDate && pause.size() == 8) {
      brk = SubtractTimes(NowTime(), pause, true);
      break;
    }
  }
  return AddDurations(brk, m_todayBreakTotal);
}

TickResult TodayClock::TimWorkTimer(const std::string& fileTitle) {
  FigureFields& f = m_figures.Fields();
  TickResult result;
  const std::string work = WorkToday();
  result.ApplicationTitle = fileTitle + " (" + f.EdtWorkToday + ")";
  // The day target comes from the host's texts and falls back to 8 hours and 0 minutes when they
  // don't parse.
  m_figures.ShowFigure(f.EdtWorkToday, f.EdtWorkTodayOver, false, work, ToIntOr(m_host.WorkDayMinutesText(), 0),
                       ToIntOr(m_host.WorkDayHoursText(), 8));
  // The month total is built from the table together with today's figure just shown.
  const std::string month = MonthFigures::MonthWorkTotal(m_host.TimerFile(), m_todayDate, f.EdtWorkToday);
  m_figures.ShowFigure(f.EdtWorkMonth, f.EdtWorkMonthOver, true, month, f.MonthShouldBe.minutes,
                       f.MonthShouldBe.hours);
  result.TrayHint = fileTitle + "\r\n" + m_texts.LblWorkDay + " " + f.EdtWorkToday + ", " + m_texts.LblDayOver + " " +
                    f.EdtWorkTodayOver;
  result.TrayImage = TrayImageIndex(f.EdtWorkToday);
  // The hint text is rebuilt on every tick while over target, but ShowHint is raised only on the
  // first such tick.
  const bool over = f.EdtWorkTodayOver != "00:00" && m_settings.WorkHint;
  if (over) result.HintText = m_texts.DayFinished + f.EdtWorkTodayOver + m_texts.Hours;
  // Both salaries are derived from the figures shown above.
  f.EdtSalaryMonth = m_host.TimerFile().SalaryFor(f.EdtWorkMonth);
  f.EdtSalaryToday = m_host.TimerFile().SalaryFor(f.EdtWorkToday);
  if (over && !m_workHintShown) {
    m_workHintShown = true;
    result.ShowHint = true;
  }
  return result;
}

TickResult TodayClock::TimBreakTimer(const std::string& fileTitle) {
  FigureFields& f = m_figures.Fields();
  // Another selected day keeps its title: the panel shows its figures.
  if (f.ShowsToday) f.LblDay = m_todayTitle;
  TickResult result;
  const std::string brk = BreakToday();
  result.ApplicationTitle = fileTitle + " (" + f.EdtBreakToday + ")";
  // The break target falls back to 1 hour and 0 minutes.
  m_figures.ShowFigure(f.EdtBreakToday, f.EdtBreakTodayOver, false, brk, ToIntOr(m_host.BreakDayMinutesText(), 0),
                       ToIntOr(m_host.BreakDayHoursText(), 1));
  const std::string month = MonthFigures::MonthBreakTotal(m_host.TimerFile(), m_todayDate, f.EdtBreakToday);
  m_figures.ShowFigure(f.EdtBreakMonth, f.EdtBreakMonthOver, true, month, f.MonthBreakShouldBe.minutes,
                       f.MonthBreakShouldBe.hours);
  result.TrayHint = fileTitle + "\r\n" + m_texts.LblBreakDay + " " + f.EdtBreakToday + ", " + m_texts.LblDayOver +
                    " " + f.EdtBreakTodayOver;
  // During a break the tray picture still follows today's work figure.
  result.TrayImage = TrayImageIndex(f.EdtWorkToday);
  const bool over = f.EdtBreakTodayOver != "00:00" && m_settings.BreakHint;
  if (over) result.HintText = m_texts.BreakFinished + f.EdtBreakTodayOver + m_texts.Hours;
  if (over && !m_breakHintShown) {
    m_breakHintShown = true;
    result.ShowHint = true;
  }
  return result;
}

bool TodayClock::MoveToCurrentDay() {
  const DateTime now = m_clock.Now();
  const std::string today = FormatDate(now);
  const class_timerfile& file = m_host.TimerFile();
  // No move when the date is already today or the table doesn't show the current month.
  if (m_todayDate == today || !ShowsMonth(file, FormatYearMonth(now))) return false;
  // Moves as soon as any row of the old date, searched upward, has an end time or all three cells
  // empty. A row still running is passed over.
  for (int r = file.RowCount() - 1; r >= 1; --r) {
    if (file.Cell(ColDate, r) != m_todayDate) continue;
    const bool ended = !file.Cell(ColEnd, r).empty();
    const bool untouched =
        file.Cell(ColBegin, r).empty() && file.Cell(ColBreak, r).empty() && file.Cell(ColEnd, r).empty();
    if (ended || untouched) {
      m_todayDate = today;
      return true;
    }
  }
  return false;
}

}  // namespace ctimer
