#pragma once
// Noticing that the computer slept while the day was running, and writing
// the rows that the user's answer stands for, as the clock commands would
// have written them at those times.

#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/month_document.h"
#include "core/text_store.h"

namespace ctimer {

struct SleepGap {
  DateTime From;  // the last moment the program knew the computer awake
  DateTime To;    // the moment it noticed the resume
};

// Seconds since 0001-01-01 of a local time; for differences only.
long long SecondsOf(const DateTime& t);

// One reading of the clocks: the local time for the user, the wall clock in
// seconds in a time without daylight saving (UTC, so a change of the clocks
// is no jump), and a clock that stands still while the computer sleeps
// (seconds awake).
struct WatchTime {
  DateTime Local;
  long long WallSeconds = 0;
  long long AwakeSeconds = 0;
};

// Tells a resume once. Two sources feed it: the system's sleep signal
// (Suspending, then Resumed) and the refresh ticks, where a wall clock that
// ran ahead of the awake clock by more than two intervals between ticks
// means the computer slept (a tick that is merely late, on a busy machine,
// has both clocks run alike).
class SleepWatch {
 public:
  std::optional<SleepGap> Tick(const WatchTime& now, int intervalSeconds);
  void Suspending(const WatchTime& now);
  std::optional<SleepGap> Resumed(const WatchTime& now);

 private:
  std::optional<SleepGap> Report(const DateTime& from, long long fromSeconds, const DateTime& to,
                                 long long toSeconds);

  std::optional<WatchTime> m_lastTick;
  std::optional<WatchTime> m_suspendedAt;
  // The end of the last gap told: a second report of the same sleep (the
  // signal and the tick both see it) is dropped.
  std::optional<long long> m_reportedUntil;
};

enum class SleepAnswer { CountAsBreak, CountAsWork, EndDay };

// Whether the day of month is running (working or in a break), so the
// question is to be asked.
bool SleepQuestionApplies(const MonthDocument& month);
// The gap as far as it lies after the last stamp of the running day: a tick
// seen just before a Begin or Continue does not put the sleep before them.
SleepGap SleepGapOfDay(const MonthDocument& month, const SleepGap& gap);
// "The computer slept from 12:03 to 13:10."
std::string SleepQuestionText(const TextStore& texts, const SleepGap& gap);
// "End the day at 12:03"
std::string SleepEndDayText(const TextStore& texts, const SleepGap& gap);

// Writes the rows of answer into month (for SleepGapOfDay of gap): a break from From to To, nothing
// more for work, or the end at From (a running break closed there first).
// True when it wrote anything.
bool ApplySleepAnswer(MonthDocument& month, const SleepGap& gap, SleepAnswer answer);

}  // namespace ctimer
