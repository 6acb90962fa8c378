/*
 * Notices that the computer slept during a running day and turns the user's answer into clock
 * rows. SleepWatch takes clock readings from two sources, the refresh ticks and the suspend/resume
 * signal. Report lets only one gap through per sleep. The dialog side uses SleepQuestionApplies
 * and the two text builders. ApplySleepAnswer trims the gap with SleepGapOfDay and replays the
 * clock buttons at the gap's times through RunAt.
 */
#include "core/sleep_gap.h"

#include "core/duration.h"
#include "core/month_table.h"

namespace ctimer {

namespace {

std::string HourMinute(const DateTime& t) {
  // Keeps the first five characters of FormatTime, the hours and minutes.
  return FormatTime(t).substr(0, 5);
}

std::string Fill(std::string text, const std::string& first, const std::string& second = {}) {
  // Replaces the first "%s" with first and the next with second; when there are fewer markers the
  // loop stops early, and any extra markers stay in the text.
  for (const std::string* value : {&first, &second}) {
    const std::size_t pos = text.find("%s");
    if (pos == std::string::npos) break;
    text.replace(pos, 2, *value);
  }
  return text;
}

}  // namespace

long long SecondsOf(const DateTime& t) {
  // Day number times 86400 plus the time of day, so a gap across midnight still subtracts right;
  // e.g. 23:59:00 to 00:01:00 the next day is 120.
  return static_cast<long long>(DayNumber(t.year, t.month, t.day)) * 86400 + t.hour * 3600 + t.minute * 60 +
         t.second;
}

std::optional<SleepGap> SleepWatch::Report(const DateTime& from, long long fromSeconds, const DateTime& to,
                                           long long toSeconds) {
  if (toSeconds <= fromSeconds) return std::nullopt;
  // A gap that starts before the end of the last reported one is the same sleep seen by the other
  // source, so it is dropped.
  if (m_reportedUntil && fromSeconds < *m_reportedUntil) return std::nullopt;
  m_reportedUntil = toSeconds;
  return SleepGap{from, to};
}

std::optional<SleepGap> SleepWatch::Tick(const WatchTime& now, int intervalSeconds) {
  std::optional<SleepGap> gap;
  if (m_lastTick) {
    // The time that passed on the wall clock but not on the awake clock; e.g. 3700 s of wall time
    // with 100 s awake gives 3600 asleep.
    const long long asleep =
        (now.WallSeconds - m_lastTick->WallSeconds) - (now.AwakeSeconds - m_lastTick->AwakeSeconds);
    // With a 10-second interval, more than 20 seconds asleep counts as a sleep.
    if (asleep > 2LL * intervalSeconds)
      gap = Report(m_lastTick->Local, m_lastTick->WallSeconds, now.Local, now.WallSeconds);
  }
  // Stored even when nothing was reported, so each tick compares only with the one just before it.
  m_lastTick = now;
  return gap;
}

void SleepWatch::Suspending(const WatchTime& now) {
  m_suspendedAt = now;
}

std::optional<SleepGap> SleepWatch::Resumed(const WatchTime& now) {
  std::optional<SleepGap> gap;
  if (m_suspendedAt)
    gap = Report(m_suspendedAt->Local, m_suspendedAt->WallSeconds, now.Local, now.WallSeconds);
  // A Resumed without an earlier Suspending reports nothing; the stored moment is used at most
  // once.
  m_suspendedAt.reset();
  // The ticks count from here, so the same sleep is not seen twice.
  m_lastTick = now;
  return gap;
}

bool SleepQuestionApplies(const MonthDocument& month) {
  const ClockState state = month.State();
  return state == ClockState::Working || state == ClockState::InBreak;
}

std::string SleepQuestionText(const TextStore& texts, const SleepGap& gap) {
  return Fill(texts.LookupText("FrmUnit.m_aMSlept"), HourMinute(gap.From), HourMinute(gap.To));
}

std::string SleepEndDayText(const TextStore& texts, const SleepGap& gap) {
  return Fill(texts.LookupText("FrmUnit.m_aMSleepEnd"), HourMinute(gap.From));
}

SleepGap SleepGapOfDay(const MonthDocument& month, const SleepGap& gap) {
  SleepGap day = gap;
  // Only a gap that starts on the document's today is trimmed; FormatDate must give the same text
  // as TodayDate.
  if (FormatDate(gap.From) != month.TodayDate()) return day;
  std::string latest;
  const MonthTable& table = month.Table();
  for (int r = 1; r < table.RowCount(); ++r) {
    if (table.Cell(ColDate, r) != month.TodayDate()) continue;
    const std::string& begin = table.Cell(ColBegin, r);
    const std::string& entry = table.Cell(ColBreak, r);
    // Candidates are the begin time and the start and end of a break entry, the end present only
    // in a 17-character entry. The digit test keeps the padded day-type marks out. All stamps
    // share the 8-character hh:mm:ss shape, so text comparison orders them by time.
    for (const std::string& stamp :
         {begin, entry.substr(0, 8), entry.size() == 17 ? entry.substr(9) : std::string()})
      if (stamp.size() == 8 && stamp[0] >= '0' && stamp[0] <= '9' && stamp > latest) latest = stamp;
  }
  const std::string from = FormatTime(gap.From);
  // When no stamp lies after From, the gap stays as asked.
  if (latest.empty() || latest <= from) return day;
  day.From.hour = ToIntOr(std::string_view(latest).substr(0, 2), day.From.hour);
  day.From.minute = ToIntOr(std::string_view(latest).substr(3, 2), day.From.minute);
  day.From.second = ToIntOr(std::string_view(latest).substr(6, 2), day.From.second);
  // A stamp later than To would make the gap negative, so From is clamped to To, which gives an
  // empty gap.
  if (SecondsOf(day.From) > SecondsOf(day.To)) day.From = day.To;
  return day;
}

bool ApplySleepAnswer(MonthDocument& month, const SleepGap& asked, SleepAnswer answer) {
  const SleepGap gap = SleepGapOfDay(month, asked);
  const ClockState state = month.State();
  // Only a running day takes an answer; otherwise nothing is written and the result is false.
  if (state != ClockState::Working && state != ClockState::InBreak) return false;
  const bool inBreak = state == ClockState::InBreak;
  switch (answer) {
    case SleepAnswer::CountAsBreak:
      // A break that was running simply went on through the sleep.
      if (inBreak) return false;
      // A break begins at From and continues at To, each row stamped at its own time by RunAt.
      month.RunAt(gap.From, [&] { month.BtnBreakClick(); });
      month.RunAt(gap.To, [&] { month.BtnContinueClick(); });
      return true;
    case SleepAnswer::CountAsWork:
      // Work needs a row only when a break was running, closed at From; a working day already
      // counts the gap as work.
      if (!inBreak) return false;
      month.RunAt(gap.From, [&] { month.BtnContinueClick(); });
      return true;
    case SleepAnswer::EndDay:
      month.RunAt(gap.From, [&] {
        // A running break is closed first, so End is applied to a working day.
        if (inBreak) month.BtnContinueClick();
        month.BtnEndClick();
      });
      return true;
  }
  return false;
}

}  // namespace ctimer
