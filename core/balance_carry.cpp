/*
 * Carries the closing balance of one month into the next month's strip. ShownMonth takes year and
 * month from the first entry row, PreviousMonthFile names the file of the month before,
 * ReadClosingBalance opens that file read-only and turns its month-over work and break figures
 * into CarriedBalance field texts, and ApplyCarriedBalance writes these into the open month. A
 * protected file stops with NeedsPassword, so the caller asks for the password and calls
 * ReadClosingBalance again.
 */
#include "core/balance_carry.h"

#include <cerrno>

#include "core/data_folder.h"
#include "core/duration.h"
#include "core/file_io.h"

namespace ctimer {

namespace {

std::string WithPath(std::string text, const std::string& path) {
  // Only the first %s is replaced; a text without one comes back unchanged.
  const std::size_t pos = text.find("%s");
  if (pos != std::string::npos) text.replace(pos, 2, path);
  return text;
}

}  // namespace

void SplitBalance(const std::string& duration, std::string& hours, std::string& minutes) {
  const Duration d = ParseDuration(duration);
  // The sign comes from the total, since the hours can be zero with negative minutes: "-00:30" has
  // total -30, so hours becomes "-0" and minutes "30".
  const bool negative = d.TotalMinutes() < 0;
  const int h = d.hours < 0 ? -d.hours : d.hours;
  const int m = d.minutes < 0 ? -d.minutes : d.minutes;
  // The sign lives on the hours field, also when they are zero.
  hours = (negative ? "-" : "") + std::to_string(h);
  minutes = std::to_string(m);
}

CarriedBalance ClosingBalance(const MonthDocument& month) {
  CarriedBalance b;
  SplitBalance(month.Fields().EdtWorkMonthOver, b.WorkHours, b.WorkMinutes);
  SplitBalance(month.Fields().EdtBreakMonthOver, b.BreakHours, b.BreakMinutes);
  return b;
}

void MonthBefore(int year, int month, int& beforeYear, int& beforeMonth) {
  // Month 1 wraps to month 12 of the year before; a month of 0 or below does the same.
  beforeYear = month <= 1 ? year - 1 : year;
  beforeMonth = month <= 1 ? 12 : month - 1;
}

std::string PreviousMonthFile(const std::string& folder, int year, int month, const NameProvider& names) {
  DateTime before;
  MonthBefore(year, month, before.year, before.month);
  return LocateAutomaticMonthFile(folder, before, names);
}

bool ShownMonth(const MonthDocument& document, int& year, int& month) {
  const MonthTable& table = document.Table();
  // Row 1 is the first entry row, so a table with fewer than two rows shows no month; the date
  // must start as four year digits, a '-' and two month digits.
  if (table.RowCount() < 2) return false;
  const std::string& date = table.Cell(ColDate, 1);
  if (date.size() < 7 || date[4] != '-') return false;
  const std::optional<int> y = ToInt(std::string_view(date).substr(0, 4));
  const std::optional<int> m = ToInt(std::string_view(date).substr(5, 2));
  if (!y || !m || *y < 1 || *m < 1 || *m > 12) return false;
  year = *y;
  month = *m;
  return true;
}

CarryResult ReadClosingBalance(const std::string& path, const std::string& password, const Settings& settings,
                               const TextStore& texts, const Clock& clock, const NameProvider& names) {
  CarryResult result;
  result.Path = path;
  if (!FileExists(path)) {
    // Not there at all, or there but no file that can be read (a folder).
    std::string probe;
    // FileExists is false both for a missing path and for a folder; reading it once tells them
    // apart, since only a missing path fails with ENOENT.
    const bool missing = !ReadWholeFile(path, probe) && LastIoError() == ENOENT;
    result.Status = missing ? CarryStatus::Missing : CarryStatus::Unreadable;
    result.Message =
        WithPath(texts.LookupText(missing ? "FrmUnit.m_aMCarryMissing" : "FrmUnit.m_aMCarryFailed"), path);
    if (!missing) {
      // Only the unreadable case gets the system's reason, on a line of its own with a closing
      // period.
      std::string reason = IoErrorText(LastIoError());
      if (!reason.empty()) result.Message += "\n" + reason + ".";
    }
    return result;
  }
  MonthDocument previous(settings, texts, clock, names);
  // Only read: an older form of the file gets no backup from here.
  const LoadResult loaded = previous.Open(path, password, false);
  // No message is set here: the caller asks for the password and tries again.
  if (loaded == LoadLocked) {
    result.Status = CarryStatus::NeedsPassword;
    return result;
  }
  if (loaded == LoadFailed) {
    result.Status = CarryStatus::Unreadable;
    result.Message = WithPath(texts.LookupText("FrmUnit.m_aMCarryFailed"), path);
    if (const std::string reason = previous.LastErrorText(); !reason.empty()) result.Message += "\n" + reason;
    return result;
  }
  result.Status = CarryStatus::Done;
  result.Balance = ClosingBalance(previous);
  return result;
}

void ApplyCarriedBalance(MonthDocument& month, const CarriedBalance& balance) {
  StripInputs in = month.Inputs();
  in.EdtWorkLastMonthHours = balance.WorkHours;
  in.EdtWorkLastMonthMinutes = balance.WorkMinutes;
  in.EdtBreakLastMonthHours = balance.BreakHours;
  in.EdtBreakLastMonthMinutes = balance.BreakMinutes;
  month.SetInputs(in);
  // SetInputs alone leaves the month unmodified, so the carried balance would be lost on closing
  // without this.
  month.SetModified(true);
}

}  // namespace ctimer
