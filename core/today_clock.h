#pragma once
// Today's clock: Begin, Break, Continue and End written through the day
// editor, the clock state read back from today's rows, and the work and
// break timer ticks. The table is the clock's only store.

#include <string>

#include "core/class_timerfile.h"
#include "core/date_time.h"
#include "core/day_editor.h"
#include "core/month_figures.h"
#include "core/settings.h"
#include "core/text_store.h"

namespace ctimer {

enum class ClockState { NoClock, NotBegun, Working, InBreak, Ended };
enum class RunningTimer { None, TimWork, TimBreak };

// The tool buttons and tray items that are enabled.
struct ClockCommands {
  bool Begin = false, Break = false, Continue = false, End = false;
  bool operator==(const ClockCommands&) const = default;
};

// The state of date's rows; NoClock when the table does not show the month
// yearMonth ("yyyy-mm"), holds a "Total_____" row, or has no row of date.
ClockState ClockStateOf(const class_timerfile& file, const std::string& date, const std::string& yearMonth);
ClockCommands CommandsOf(ClockState state);
RunningTimer TimerOf(ClockState state);
// Whether the Date cell of the first entry row contains yearMonth.
bool ShowsMonth(const class_timerfile& file, const std::string& yearMonth);
// The tray picture, 0 to 12, from the hours of today's work figure.
int TrayImageIndex(const std::string& workToday);

// The texts a tick puts together.
struct ClockTexts {
  std::string LblWorkDay, LblDayOver, LblBreakDay;
  std::string DayFinished, BreakFinished, Hours;
  static ClockTexts From(const TextStore& texts);
};

// What a tick produced for the main window.
struct TickResult {
  std::string ApplicationTitle;  // for the active month window only
  std::string TrayHint;
  int TrayImage = 0;
  std::string HintText;     // empty when the target is not exceeded or the hint is off
  bool ShowHint = false;    // restore from the tray and show the hint window now
};

class TodayClock {
 public:
  TodayClock(DayEditorTarget& host, DayEditor& editor, MonthFigures& figures, const Settings& settings,
             const Clock& clock, ClockTexts texts);

  const std::string& TodayDate() const { return m_todayDate; }
  void SetTodayDate(std::string date) { m_todayDate = std::move(date); }
  const std::string& TodayBreakTotal() const { return m_todayBreakTotal; }
  void SetTodayBreakTotal(std::string total) { m_todayBreakTotal = std::move(total); }
  bool WorkHintShown() const { return m_workHintShown; }
  bool BreakHintShown() const { return m_breakHintShown; }
  void ClearHintFlags() { m_workHintShown = m_breakHintShown = false; }
  const std::string& TodayTitle() const { return m_todayTitle; }
  void SetTodayTitle(std::string title) { m_todayTitle = std::move(title); }

  const ClockCommands& Enabled() const { return m_enabled; }
  RunningTimer Timer() const { return m_timer; }
  // The state of TodayDate's rows as of now.
  ClockState State() const;

  // Each returns whether it wrote to the table (the window is then modified).
  bool BtnBeginClick();
  bool BtnBreakClick();
  bool BtnContinueClick();
  bool BtnEndClick();

  void DisableClock();
  void RestoreClockState(bool scroll);

  // The ticks; fileTitle is the file name of FilePath.
  TickResult TimWorkTimer(const std::string& fileTitle);
  TickResult TimBreakTimer(const std::string& fileTitle);
  // Today's figures as of now, without touching any field.
  std::string WorkToday() const;
  std::string BreakToday() const;

  // The refresh tick's day change: when TodayDate is not today, the table
  // shows this month and TodayDate's last row is ended or empty, TodayDate
  // becomes today. True when it moved; the caller then restores the clock.
  bool MoveToCurrentDay();

 private:
  std::string NowDate() const;
  std::string NowTime() const;
  void SelectRow(int row);
  void PrepareEditor(int row);
  void StartTimer(RunningTimer timer);

  DayEditorTarget& m_host;
  DayEditor& m_editor;
  MonthFigures& m_figures;
  const Settings& m_settings;
  const Clock& m_clock;
  ClockTexts m_texts;
  std::string m_todayDate;
  std::string m_todayBreakTotal = "00:00";
  bool m_workHintShown = false;
  bool m_breakHintShown = false;
  std::string m_todayTitle;
  ClockCommands m_enabled;
  RunningTimer m_timer = RunningTimer::None;
};

}  // namespace ctimer
