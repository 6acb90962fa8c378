/*
 * Holds one open month: a table of days, its timer file, figures, day editor and today's clock.
 * All of them share one pinned clock, so a command can run at a chosen moment. Open reads into a
 * separate table under a shared lock, trying no key, then the fixed key, then the password, and
 * copies rows in only on success. Save takes an exclusive lock, checks the disk stamp, writes any
 * pending backup of an older form first, then the month and its text and HTML exports. Clock
 * buttons, day edits and input fields mark the month modified and recompute the figures.
 */
#include "core/month_document.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/data_folder.h"
#include "core/duration.h"
#include "core/file_io.h"
#include "core/file_lock.h"

namespace ctimer {

namespace {

// Two characters of a time text from position pos (0-based), or empty.
std::string Part(const std::string& text, std::size_t pos) {
  // E.g. "08:15:30" with pos 3 gives "15", with pos 7 gives empty, since only one character is
  // left.
  return text.size() >= pos + 2 ? text.substr(pos, 2) : std::string();
}

// Month files are what other writers share; exports and our own recovery
// copies are written only here and need no lock file beside them.
bool IsSharedMonthFile(const std::string& path) {
  const std::string extension = ExtensionUpper(path);
  // Any other extension, including none, counts as shared and gets a lock beside it.
  return extension != ".TXT" && extension != ".HTM" && extension != ".CSV" && extension != ".RECOVERY";
}

bool RemoveIfPresent(const std::string& path) {
  std::error_code ec;
  // The error_code overload keeps a failure from throwing; true only when a file was removed, so
  // only exports that really existed are listed as deleted.
  return std::filesystem::remove(path, ec);
}

}  // namespace

// Checks run in priority order: a silent close, then an automatic name, then an unmodified month.
// After that a remembered YesToAll or NoToAll answers without asking. Only then is the user asked,
// with ClosingAll passed along.
CloseDecision DecideClose(const CloseInputs& in) {
  if (in.CloseSilently) return {CloseAction::Close, false};
  if (in.IsAutomaticName) return {CloseAction::CloseAutomatic, false};
  if (!in.Modified) return {CloseAction::Close, false};
  if (in.AnswerForAll == DialogAnswer::YesToAll) return {CloseAction::SaveAndClose, false};
  if (in.AnswerForAll == DialogAnswer::NoToAll) return {CloseAction::Close, false};
  return {CloseAction::Ask, in.ClosingAll};
}

// The first value is set only for Cancel and None, the second only for Yes and YesToAll. Only the
// to-all answers are carried on to the documents that follow.
CloseResolution ResolveCloseAnswer(DialogAnswer answer) {
  switch (answer) {
    case DialogAnswer::Yes: return {false, true, DialogAnswer::None};
    case DialogAnswer::YesToAll: return {false, true, DialogAnswer::YesToAll};
    case DialogAnswer::No: return {false, false, DialogAnswer::None};
    case DialogAnswer::NoToAll: return {false, false, DialogAnswer::NoToAll};
    case DialogAnswer::None:
    case DialogAnswer::Cancel: break;
  }
  return {true, false, DialogAnswer::None};
}

// The later initializers take m_pinnedClock, m_table, m_figures and m_editor, so these members
// must be declared before their users. The table leaves out the last column when UseSalary is off.
MonthDocument::MonthDocument(const Settings& settings, const TextStore& texts, const Clock& clock,
                             const NameProvider& names)
    : m_settings(settings),
      m_texts(texts),
      m_pinnedClock(clock),
      m_now(m_pinnedClock),
      m_names(names),
      m_table(settings.UseSalary ? MonthTable::kFullColumns : MonthTable::kFullColumns - 1, 2),
      m_file(m_table, settings.Keys),
      m_figures(names, DayTypeMarks::From(texts)),
      m_editor(texts, m_pinnedClock),
      m_clock(*this, m_editor, m_figures, settings, m_pinnedClock, ClockTexts::From(texts)) {
  // Row 0 holds the captions, looked up for all kFullColumns columns whatever the table's column
  // count.
  for (int c = 0; c < MonthTable::kFullColumns; ++c)
    m_table.SetCell(c, 0, texts.LookupText("FrmUnit.StgTime" + std::to_string(c)));
  m_untitledName = texts.LookupText("FrmMain.m_aMUnnamed");
  // The untitled name doubles as a marker: Save asks for a name while the caption still equals it.
  m_filePath = m_caption = m_untitledName;
  m_clock.SetTodayTitle(texts.LookupText("FrmUnit.LblDay"));
  m_figures.Fields().LblDay = m_clock.TodayTitle();
  // Fields start from the settings; the closing EdtWorkDayHoursChange pushes them into the file
  // header and computes the first figures.
  m_inputs.EdtWorkDayHours = std::to_string(settings.WorkHoursValue());
  m_inputs.EdtWorkDayMinutes = std::to_string(settings.WorkMinutesValue());
  m_inputs.EdtBreakDayHours = std::to_string(settings.BreakHoursValue());
  m_inputs.EdtBreakDayMinutes = std::to_string(settings.BreakMinutesValue());
  m_inputs.EdtSalaryAmount = settings.DefaultSalary;
  m_inputs.EdtSalaryCurrency = settings.Currency;
  EdtWorkDayHoursChange();
}

std::string MonthDocument::FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string MonthDocument::NowDate() const { return FormatDate(m_now.Now()); }

void MonthDocument::SetFileName(const std::string& path) {
  m_filePath = path;
  m_caption = FileNameOf(path);
  m_modified = false;
}

// ---- opening and new months ----

LoadResult MonthDocument::Open(const std::string& path, const std::string& password, bool writeBackup) {
  m_lastError = 0;
  // The lock is held until return, so the whole read happens under it. Only Busy aborts; a folder
  // that cannot be locked is still read.
  FileLock lock;
  if (IsSharedMonthFile(path) && lock.Acquire(path, LockMode::Shared) == LockStatus::Busy) {
    m_lastError = EWOULDBLOCK;
    return LoadFailed;
  }
  // Read into a table of its own, so that a file that does not load leaves
  // this month as it was.
  MonthTable loaded;
  std::optional<class_timerfile> reader;
  // Each attempt starts from an empty table and a fresh reader, so a failed earlier try leaves
  // nothing behind; the reader's error is kept each time.
  auto load = [&](const std::string& key) {
    loaded = MonthTable();
    reader.emplace(loaded, m_settings.Keys);
    reader->SetFileKey(key);
    reader->SetWriteBackup(writeBackup);
    const LoadResult result = reader->LoadMonth(path);
    m_lastError = reader->LastError();
    return result;
  };
  bool withFixedKey = false;
  bool withPassword = false;
  // Keys are tried as none, the fixed key, then the password. withFixedKey records that the fixed
  // key opened the file, and a successful password attempt clears it.
  LoadResult result = load({});
  if (result == LoadLocked) {
    result = load(m_settings.Keys.fixedKey);
    withFixedKey = result != LoadLocked;
  }
  if (result == LoadLocked && !password.empty()) {
    result = load(password);
    withFixedKey = false;
    withPassword = result != LoadLocked;
  }
  if (result == LoadFailed || result == LoadLocked) {
    // Nothing was read: a later save over that file has to ask first.
    m_diskStamp = {};
    return result;
  }
  // From here the load succeeded, possibly updated or corrupt, so errors from earlier attempts are
  // cleared.
  m_lastError = 0;
  m_diskStamp = StampOf(path);
  m_backupOriginal = reader->LegacyOriginal();
  m_backupPath = class_timerfile::BackupPathOf(path);
  // A backup is still owed only when the reader found an older form and did not write the backup
  // itself. Save writes it before replacing the file.
  m_backupPending = !m_backupOriginal.empty() && !reader->BackupWritten();
  if (!m_backupPending) m_backupOriginal.clear();

  m_openedWithFixedKey = withFixedKey;
  m_filePassword = withPassword ? password : std::string();
  // An older file that named a password in its footer stays protected when
  // it is written again in the current form.
  if ((result == LoadUpdated || result == LoadCorrupt) && !withPassword) m_filePassword = reader->FileKey();
  m_protectionSet = false;
  m_loadedSupervisorCheck = reader->SupervisorCheck();

  // The table is rebuilt in one batch with at least two rows; the copy starts at row 1, so row 0
  // keeps this table's captions.
  m_table.BeginBatch();
  m_table.SetRowCount(std::max(loaded.RowCount(), 2));
  for (int r = 1; r < m_table.RowCount(); ++r)
    for (int c = 0; c < MonthTable::kFullColumns; ++c) m_table.SetCell(c, r, loaded.Cell(c, r));
  m_table.EndBatch();

  StripInputs in = m_inputs;
  in.EdtWorkDayHours = std::to_string(reader->WorkPerDayHours());
  in.EdtWorkDayMinutes = std::to_string(reader->WorkPerDayMinutes());
  in.EdtBreakDayHours = std::to_string(reader->BreakPerDayHours());
  in.EdtBreakDayMinutes = std::to_string(reader->BreakPerDayMinutes());
  auto balance = [](int hours, int minutes, std::string& hoursField, std::string& minutesField) {
    // A balance between -01:00 and 00:00 keeps its sign on the hours field.
    hoursField = hours == 0 && minutes < 0 ? std::string("-0") : std::to_string(hours);
    // Minutes are stored unsigned: hours 0 and minutes -30 give "-0" and "30".
    minutesField = std::to_string(std::abs(minutes));
  };
  balance(reader->WorkLastMonthHours(), reader->WorkLastMonthMinutes(), in.EdtWorkLastMonthHours,
          in.EdtWorkLastMonthMinutes);
  balance(reader->BreakLastMonthHours(), reader->BreakLastMonthMinutes(), in.EdtBreakLastMonthHours,
          in.EdtBreakLastMonthMinutes);
  in.EdtSalaryAmount = reader->HourlyWage();
  in.EdtSalaryCurrency = reader->Currency();
  // SetInputs recomputes figures once. The next refresh scrolls to today, and RestoreClockState
  // picks today's state from the loaded rows.
  SetInputs(in);
  RefreshFigures(true);
  RestoreClockState(true);
  return result;
}

// The check is a digest of the given text under the fixed key, compared with the one read from the
// file.
bool MonthDocument::LoadedSupervisorMatches(const std::string& text) const {
  return ctimer::FileDigest(text, m_settings.Keys.fixedKey) == m_loadedSupervisorCheck;
}

void MonthDocument::FillNewMonth(int year, int month) {
  // Out-of-range years fall back to 2000 so the date helpers get a year they accept.
  if (year <= 0 || year > 9999) year = 2000;
  // A new month has no file behind it: the cleared stamp and backup mean nothing old is compared
  // or written on save.
  m_diskStamp = {};
  m_backupPending = false;
  m_backupOriginal.clear();
  m_table.BeginBatch();
  // Shrinking to one row drops every day but keeps the captions; growing to two gives the row that
  // day 1 is written into.
  m_table.SetRowCount(1);
  m_table.SetRowCount(2);
  const int days = DaysInMonth(year, month);
  for (int day = 1; day <= days; ++day) {
    if (!IsValidDate(year, month, day)) break;
    if (day > 1) m_table.AddRow();
    m_table.SetCell(ColDate, m_table.RowCount() - 1, FormatDate(DateTime{year, month, day}));
  }
  m_table.EndBatch();
  RefreshFigures(false);
}

LoadResult MonthDocument::OpenAutomaticMonth(const std::string& storageFolder, const std::string& password) {
  const DateTime now = m_now.Now();
  // The path comes from the storage folder, the current date and the file-name provider; Open
  // fails there when the month has no file yet.
  SetFileName(LocateAutomaticMonthFile(storageFolder, now, *m_fileNames));
  const LoadResult result = Open(m_filePath, password);
  if (result == LoadLocked) return result;
  // Only a month without a file is new; a file that exists but cannot be
  // read stays as it is and the window stays empty, so no save replaces it.
  if (result == LoadFailed && !FileExists(m_filePath)) FillNewMonth(now.year, now.month);
  // Runs after a fresh fill as well, so the clock matches whichever month the window now holds.
  RestoreClockState(true);
  m_autoOpened = true;
  return result;
}

// ---- today's clock ----

void MonthDocument::BtnBeginClick() {
  // Each button marks the month modified only when the clock reports a change.
  if (m_clock.BtnBeginClick()) m_modified = true;
}

void MonthDocument::BtnBreakClick() {
  if (m_clock.BtnBreakClick()) m_modified = true;
}

void MonthDocument::BtnContinueClick() {
  if (m_clock.BtnContinueClick()) m_modified = true;
}

void MonthDocument::BtnEndClick() {
  if (m_clock.BtnEndClick()) m_modified = true;
}

void MonthDocument::RunAt(const DateTime& moment, const std::function<void()>& command) {
  // Pinning the shared clock makes the clock, editor and m_now all see moment while command runs.
  m_pinnedClock.Pin(moment);
  command();
  m_pinnedClock.Unpin();
}

void MonthDocument::ReportTick(const TickResult& result) {
  // The last tick is kept even without a listener; a hint is shown only when the tick asks for
  // one.
  m_lastTick = result;
  if (!m_listener) return;
  m_listener->TickDone(result);
  if (result.ShowHint) m_listener->ShowHint(result.HintText);
}

TickResult MonthDocument::TimWorkTimer() {
  TickResult result = m_clock.TimWorkTimer(FileNameOf(m_filePath));
  ReportTick(result);
  return result;
}

TickResult MonthDocument::TimBreakTimer() {
  TickResult result = m_clock.TimBreakTimer(FileNameOf(m_filePath));
  ReportTick(result);
  return result;
}

bool MonthDocument::ResumeDayBegunBeforeMidnight() {
  const DateTime now = m_now.Now();
  // Applies only while the clock shows today and today has not begun. If yesterday was left
  // working or in a break, the clock moves back to yesterday so a shift across midnight keeps
  // running.
  if (TodayDate() != FormatDate(now) || State() != ClockState::NotBegun) return false;
  // Starting from noon of today, one day of seconds back gives yesterday's date; e.g. the 1st of a
  // month gives the last day of the month before.
  const std::string yesterday = FormatDate(AddSeconds(DateTime{now.year, now.month, now.day, 12, 0, 0}, -86400));
  const ClockState before = ClockStateOf(m_file, yesterday, FormatYearMonth(now));
  if (before != ClockState::Working && before != ClockState::InBreak) return false;
  SetTodayDate(yesterday);
  RestoreClockState(true);
  return true;
}

bool MonthDocument::MoveToCurrentDay() {
  if (!m_clock.MoveToCurrentDay()) return false;
  RestoreClockState(true);
  m_file.SelectDate(TodayDate(), true);
  return true;
}

bool MonthDocument::IsCurrentMonth() const { return ShowsMonth(m_file, FormatYearMonth(m_now.Now())); }

bool MonthDocument::IsAutomaticFile() const {
  // Only the month's own name counts (also when written under another
  // language), never another file of the month a user keeps beside it.
  return IsAutomaticMonthFileName(FileNameOf(m_filePath), m_now.Now(), *m_fileNames);
}

// ---- figures and input fields ----

void MonthDocument::RefreshFigures(bool scroll) {
  // A month other than the current one cannot run the clock, so it is switched off before the
  // figures are computed.
  if (!IsCurrentMonth()) DisableClock();
  // The table pass comes first; today's break total and the month targets build on it, then both
  // timers recompute today's figures and report a tick.
  m_figures.TablePass(m_file, m_inputs);
  std::string begin, breakSum;
  m_file.DayBeginAndBreaks(TodayDate(), begin, breakSum);
  m_clock.SetTodayBreakTotal(breakSum);
  m_figures.ComputeMonthTargets(m_file, m_inputs);
  TimWorkTimer();
  TimBreakTimer();
  m_file.FirstWeekday();
  m_file.SelectDate(TodayDate(), scroll);
  // The selection moved: the day panel's title and figures follow it together.
  StgTimeClick();
}

void MonthDocument::SetInput(std::string StripInputs::*field, std::string text) {
  // Unchanged text returns at once, so setting the same value again recomputes nothing.
  if (m_inputs.*field == text) return;
  m_inputs.*field = std::move(text);
  EdtWorkDayHoursChange();
}

void MonthDocument::SetInputs(const StripInputs& inputs) {
  m_inputs = inputs;
  EdtWorkDayHoursChange();
}

void MonthDocument::EdtWorkDayHoursChange() {
  // Any input change, whichever field, rewrites the header's targets, balances and salary and
  // recomputes all figures.
  m_file.SetDayTargets(WorkTargetText(m_inputs), BreakTargetText(m_inputs));
  m_file.SetBalances(WorkBalanceText(m_inputs), BreakBalanceText(m_inputs));
  m_file.SetSalary(m_inputs.EdtSalaryAmount, m_inputs.EdtSalaryCurrency);
  RefreshFigures(false);
}

void MonthDocument::SetSalaryColumnShown(bool shown) {
  // The salary column is the last one, so hiding it means one column fewer.
  m_table.SetColumnCount(shown ? MonthTable::kFullColumns : MonthTable::kFullColumns - 1);
  RefreshFigures(false);
}

// ---- the day panel ----

void MonthDocument::StgTimeClick() {
  TIME_BLOCK block;
  block.Date = m_file.Cell(ColDate, m_table.Selection().top);
  ComputeDayBlock(m_file, block);
  FigureFields& f = m_figures.Fields();
  // Today's row shows the live clock title and figures; any other date copies its computed block
  // into the day panel.
  if (block.Date == TodayDate()) {
    f.LblDay = TodayTitle();
    f.ShowsToday = true;
  } else {
    f.ShowsToday = false;
    f.EdtSalaryDay = block.Salary;
    f.LblDay = block.Date + ":";
    f.EdtWorkDay = block.Work;
    f.EdtBreakDay = block.Break;
    f.EdtWorkDayOver = block.WorkOver;
    f.EdtBreakDayOver = block.BreakOver;
  }
  m_figures.ColourOverFields();
}

bool MonthDocument::SelectDay(const std::string& date) {
  // An empty date selects today; rows are matched on their date cell and the first match wins.
  const std::string wanted = date.empty() ? NowDate() : date;
  for (int r = 0; r < m_table.RowCount(); ++r) {
    if (m_table.Cell(ColDate, r) != wanted) continue;
    // The selection spans column 1 to the last column of that row.
    m_table.SetSelection({1, r, m_table.ColumnCount() - 1, r});
    StgTimeClick();
    return true;
  }
  return false;
}

// ---- day editing ----

void MonthDocument::ApplyToSelectedDays(DayEditor& editor, const std::string& first, const std::string& last) {
  editor.SetTargetUnit(this);
  // Rows move while days are rewritten; each row is compared with the one
  // above it as the table stands now.
  for (int r = 1; r <= m_table.RowCount(); ++r) {
    const std::string date = m_table.Cell(ColDate, r);
    // Only the first row of each day is applied; empty dates and rows repeating the date above are
    // skipped. Dates compare as strings against first and last.
    if (date.empty() || date == m_table.Cell(ColDate, r - 1)) continue;
    if (first <= date && date <= last) {
      editor.SetDayDate(date);
      editor.ApplyDay();
    }
  }
  // The edits may have changed today's row, so the clock state is read again, without scrolling.
  RestoreClockState(false);
  m_modified = true;
}

void MonthDocument::DeleteDay(int top, int bottom, const std::function<DialogAnswer(const std::string&)>& ask) {
  const GridSelection selection = m_table.Selection();
  if (!ask) bottom = top;  // Cut: the top day only, without a question
  bool questions = static_cast<bool>(ask);
  const std::string question = m_texts.LookupText("FrmUnit.m_aMDeleteDay");
  // The selected days are taken before any is rewritten: rows move up when a
  // day of several rows shrinks to one, and must not pull unselected days in.
  std::vector<std::string> dates;
  for (int i = top; i <= bottom; ++i) {
    const std::string& date = m_table.Cell(ColDate, i);
    if (date.empty()) break;
    // A day spread over several neighbouring rows is taken once.
    if (dates.empty() || dates.back() != date) dates.push_back(date);
  }
  for (const std::string& date : dates) {
    if (questions) {
      const DialogAnswer answer = ask(question + date + "?");
      // Cancel, or a dialog closed without an answer, stops with the earlier days already cleared.
      // No skips this day; YesToAll clears the rest without asking.
      if (answer == DialogAnswer::Cancel || answer == DialogAnswer::None) break;
      if (answer == DialogAnswer::No) continue;
      if (answer == DialogAnswer::YesToAll) questions = false;
    }
    // Clearing begin, breaks, end and comment, then applying, leaves the date without entries.
    m_editor.SetTargetUnit(this);
    m_editor.ShowAllPanels();
    m_editor.ClearBegin();
    m_editor.ClearBreakInput();
    m_editor.BtnBreakClear();
    m_editor.ClearEnd();
    m_editor.BtnCommentClearClick();
    m_editor.SetDayDate(date);
    m_editor.ApplyDay();
  }
  RestoreClockState(false);
  // The selection from before the deletions is put back.
  m_table.SetSelection(selection);
  m_modified = true;
}

std::optional<class_table> MonthDocument::CopyDay() const {
  TIME_BLOCK block;
  block.Date = m_file.Cell(ColDate, m_table.Selection().top);
  // Nothing is copied when the selected date has no row.
  if (!ComputeDayBlock(m_file, block)) return std::nullopt;
  class_table payload;
  // The payload is one column: row 0 begin, row 1 end, row 2 comment, then one row per break.
  payload.Dimension(1, 3 + block.Breaks.Rows());
  payload.PutCell(0, 0, block.Begin);
  payload.PutCell(0, 1, block.End);
  payload.PutCell(0, 2, block.Comment);
  for (int i = 0; i < block.Breaks.Rows(); ++i) payload.PutCell(0, 3 + i, block.Breaks.GetCell(0, i));
  return payload;
}

DayOkResult MonthDocument::PasteDay(const class_table& payload) {
  const std::string date = m_file.Cell(ColDate, m_table.Selection().top);
  m_editor.SetTargetUnit(this);
  m_editor.ShowAllPanels();
  m_editor.SetDayDate(date);
  m_editor.SetLastDayDate({});
  auto group = [this](DayField first, const std::string& text, std::size_t offset) {
    const int i = static_cast<int>(first);
    // Fills the three fields from first onward with two-character pieces at offset, offset+3 and
    // offset+6; e.g. "08:15:30" gives "08", "15", "30".
    for (int k = 0; k < 3; ++k) m_editor.SetField(static_cast<DayField>(i + k), Part(text, offset + 3 * k));
  };
  const int rows = payload.Rows();
  const std::string firstBreak = rows > 3 ? payload.GetCell(0, 3) : std::string();
  group(DayField::CbbBeginHour, rows > 0 ? payload.GetCell(0, 0) : std::string(), 0);
  group(DayField::CbbEndHour, rows > 1 ? payload.GetCell(0, 1) : std::string(), 0);
  group(DayField::CbbBreakHour, firstBreak, 0);
  // The first break text holds its start at offset 0 and its end at offset 9, so both field groups
  // come from it.
  group(DayField::CbbBreakEndHour, firstBreak, 9);
  // After the first break's fields are set, the break list is cleared and refilled from every
  // payload break.
  m_editor.BtnBreakClear();
  for (int r = 3; r < rows; ++r) m_editor.AddBreakEntry(payload.GetCell(0, r));
  m_editor.SetComment(rows > 2 ? payload.GetCell(0, 2) : std::string());
  const DayOkResult result = m_editor.BtnOKClick();
  RestoreClockState(false);
  m_modified = true;
  return result;
}

// ---- protection ----

void MonthDocument::Protect(const std::string& password) {
  // An empty password turns protection off; m_protectionSet keeps RemoveProtection from dropping a
  // password set this way.
  m_filePassword = password;
  m_protectionSet = !password.empty();
}

void MonthDocument::RemoveProtection(bool passwordDialogShowing) {
  // Only a password not set through Protect is cleared, and not while the password dialog is
  // showing.
  if (passwordDialogShowing || m_protectionSet) return;
  m_filePassword.clear();
}

// ---- saving ----

TFIL_FILEPARAMS MonthDocument::CollectFileParams() const {
  const FigureFields& f = m_figures.Fields();
  TFIL_FILEPARAMS p;
  // Slots 1 to 24 hold the caption and value texts passed to SaveMonth; 22 and 23 stay unset
  // without the salary column.
  p.Text(1) = m_caption;
  p.Text(2) = m_texts.LookupText("FrmUnit.LblDays");
  p.Text(3) = f.LblDaysCount;
  p.Text(4) = m_texts.LookupText("FrmUnit.LblHolidays");
  p.Text(5) = f.LblHolidaysCount;
  p.Text(6) = m_texts.LookupText("FrmUnit.LblSlidings");
  p.Text(7) = f.LblSlidingsCount;
  p.Text(8) = m_texts.LookupText("FrmUnit.LblIllness");
  p.Text(9) = f.LblIllnessCount;
  p.Text(10) = m_texts.LookupText("FrmUnit.LblHolidaysByLand");
  p.Text(11) = f.LblHolidaysByLandCount;
  p.Text(12) = m_texts.LookupText("FrmUnit.Lblworks");
  p.Text(13) = f.EdtWorkMonth;
  p.Text(14) = m_texts.LookupText("FrmUnit.LblOverMonth");
  p.Text(15) = f.EdtWorkMonthOver;
  p.Text(16) = m_texts.LookupText("FrmUnit.LblLastMonth");
  p.Text(17) = m_file.WorkLastMonth();
  p.Text(18) = m_texts.LookupText("FrmMain.BtnBreak") + ":";
  p.Text(19) = f.EdtBreakMonth;
  p.Text(20) = f.EdtBreakMonthOver;
  p.Text(21) = m_file.BreakLastMonth();
  if (SalaryColumnShown()) {
    p.Text(22) = m_texts.LookupText("FrmUnit.LblSalary");
    p.Text(23) = f.EdtSalaryMonth;
  }
  p.Text(24) = m_texts.LookupText("FrmUnit.m_aMGridHeader");
  return p;
}

void MonthDocument::PutHeaderFromFields() {
  // A supervisor lock writes with the fixed key and seals the supervisor password. Otherwise the
  // file password, possibly empty, is the key and the seal is empty.
  m_file.SetFileKey(m_supervisorLocked ? m_settings.Keys.fixedKey : m_filePassword);
  m_file.SetDayTargets(WorkTargetText(m_inputs), BreakTargetText(m_inputs));
  m_file.SetBalances(WorkBalanceText(m_inputs), BreakBalanceText(m_inputs));
  m_file.SetSalary(m_inputs.EdtSalaryAmount, m_inputs.EdtSalaryCurrency);
  m_file.SealSupervisor(m_supervisorLocked ? m_settings.SupervisorPwd : std::string());
}

SaveOutcome MonthDocument::Save(bool overwriteChanged) {
  SaveOutcome out;
  const TFIL_FILEPARAMS params = CollectFileParams();
  if (m_caption == m_untitledName) {
    out.NeedsSaveAs = true;
    return out;
  }
  // Fewer than three rows, or no date in row 1, means there are no days to write.
  if (m_table.RowCount() < 3 || m_table.Cell(ColDate, 1).empty()) {
    out.NothingToSave = true;
    return out;
  }
  m_lastError = 0;
  FileLock lock;
  const LockStatus locked =
      IsSharedMonthFile(m_filePath) ? lock.Acquire(m_filePath, LockMode::Exclusive) : LockStatus::Locked;
  if (locked == LockStatus::Busy) {
    m_lastError = EWOULDBLOCK;
    out.Failed = true;
    return out;
  }
  // The stamp keeps a save from replacing a file another writer changed since it was read or
  // saved; SaveAs passes true to skip the check.
  if (!overwriteChanged && ChangedOnDisk(m_diskStamp, m_filePath)) {
    out.ChangedOnDisk = true;
    return out;
  }
  // An older form is replaced only once its backup is on disk.
  if (m_backupPending) {
    // The backup gets Private access when the month has a password; a failure stops the save with
    // the backup still pending.
    if (!WriteFileAtomic(m_backupPath, m_backupOriginal,
                         m_filePassword.empty() ? WriteAccess::Normal : WriteAccess::Private)) {
      m_lastError = LastIoError();
      out.Failed = true;
      return out;
    }
    m_backupPending = false;
    m_backupOriginal.clear();
  }
  PutHeaderFromFields();
  if (m_file.SaveMonth(m_filePath, params)) {
    out.Written = true;
    m_modified = false;
    // The stamp is taken after the write, so the next save compares against this version.
    m_diskStamp = StampOf(m_filePath);
    // Written, but without the turns other writers keep: say so.
    if (locked == LockStatus::Unsupported)
      out.LockWarning = "Files in the folder of " + m_filePath + " cannot be locked (" +
                        IoErrorText(lock.Error()) + "); it was written without a lock.";
  } else {
    m_lastError = LastIoError();
    out.Failed = true;
  }
  // The exports sit beside the month file, named like it.
  const std::string base = m_filePath.size() > 4 ? m_filePath.substr(0, m_filePath.size() - 4) : std::string();
  if (base.empty()) return out;
  const std::string txt = base + ".txt";
  const std::string htm = base + ".htm";
  if (!m_filePassword.empty()) {
    // A protected month leaves no readable copy next to it.
    for (const std::string& path : {txt, htm})
      if (RemoveIfPresent(path)) out.ExportsDeleted.push_back(path);
    return out;
  }
  // Each export replaces the old one in a single step, so a failed write
  // keeps the previous export.
  auto exportTo = [&](const std::string& path) {
    (m_file.SaveMonth(path, params) ? out.ExportsWritten : out.ExportsFailed).push_back(path);
  };
  if (m_settings.AutoTXT) exportTo(txt);
  if (m_settings.AutoHTML) exportTo(htm);
  return out;
}

SaveOutcome MonthDocument::SaveAs(const std::string& path) {
  m_filePath = path;
  // An empty path falls back to the untitled caption, which Save answers with NeedsSaveAs.
  m_caption = path.empty() ? m_untitledName : FileNameOf(path);
  // The file dialog asked before an existing file is replaced.
  return Save(true);
}

bool MonthDocument::SaveCopy(const std::string& path) {
  m_lastError = 0;
  FileLock lock;
  if (IsSharedMonthFile(path) && lock.Acquire(path, LockMode::Exclusive) == LockStatus::Busy) {
    m_lastError = EWOULDBLOCK;
    return false;
  }
  const TFIL_FILEPARAMS params = CollectFileParams();
  // The header is refreshed in the live file; the copy leaves the path, the stamp and the modified
  // flag as they were.
  PutHeaderFromFields();
  if (m_file.SaveMonth(path, params)) return true;
  m_lastError = LastIoError();
  return false;
}

std::string MonthDocument::LastErrorText() const {
  // A busy lock gets its own message instead of the system text.
  if (m_lastError == EWOULDBLOCK) return "Another program kept the file locked; nothing was written.";
  std::string reason = IoErrorText(m_lastError);
  // The first letter is capitalised and a full stop added; no reason gives an empty string.
  if (!reason.empty()) reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
  return reason.empty() ? reason : reason + ".";
}

std::string MonthDocument::SaveFailedMessage() const {
  std::string text = m_texts.LookupText("FrmUnit.m_aMSaveFailed");
  const std::size_t pos = text.find("%s");
  // Only the first "%s" is replaced by the path.
  if (pos != std::string::npos) text.replace(pos, 2, m_filePath);
  // The backup note is added while the backup is still pending and the failure was not a busy
  // lock.
  if (m_backupPending && m_lastError != EWOULDBLOCK)
    text += "\nThe backup " + m_backupPath + " of the older file form could not be written, so the file was left as it was.";
  if (const std::string reason = LastErrorText(); !reason.empty()) text += "\n" + reason;
  return text;
}

std::string MonthDocument::SaveChangesQuestion() const {
  return m_texts.LookupText("FrmUnit.m_aMSaveChanges") + (m_filePath.empty() ? m_untitledName : m_filePath);
}

CloseInputs MonthDocument::CloseState(bool closingAll, DialogAnswer answerForAll) const {
  CloseInputs in;
  in.CloseSilently = m_closeSilently;
  in.IsAutomaticName = IsAutomaticFile();
  in.AutoWorkEnd = m_settings.AutoWorkEnd;
  in.Modified = m_modified;
  in.ClosingAll = closingAll;
  in.AnswerForAll = answerForAll;
  return in;
}

SaveOutcome MonthDocument::CloseAutomatic() {
  // Today's state is restored first, so EnabledCommands reflects today's row before AutoWorkEnd
  // may end the day ahead of the save.
  RestoreClockState(true);
  if (m_settings.AutoWorkEnd && EnabledCommands().End) BtnEndClick();
  return Save();
}

}  // namespace ctimer
