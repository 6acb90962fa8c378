#pragma once
// One open month without a window: the month table and its file object,
// the strip's input and figure fields, today's clock, saving with the
// automatic exports, and the decisions of closing. The month window and the
// ctimer command both drive this class and only show what it holds.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/class_table.h"
#include "core/class_timerfile.h"
#include "core/date_time.h"
#include "core/day_editor.h"
#include "core/file_stamp.h"
#include "core/month_export.h"
#include "core/month_figures.h"
#include "core/month_table.h"
#include "core/pinned_clock.h"
#include "core/settings.h"
#include "core/text_store.h"
#include "core/today_clock.h"

namespace ctimer {

// Events that need the user interface.
class MonthDocumentListener {
 public:
  virtual ~MonthDocumentListener() = default;
  // A timer tick ran (also the ones run by RefreshFigures): tray hint and
  // picture, application title, hint window text.
  virtual void TickDone(const TickResult& /*result*/) {}
  // Restore the main window from the tray and show the hint window with text.
  virtual void ShowHint(const std::string& /*text*/) {}
};

// What Save did.
struct SaveOutcome {
  bool NeedsSaveAs = false;    // the caption is the untitled name: run Save as, nothing was written
  bool NothingToSave = false;  // fewer than two entry rows, or no date in the first: nothing written
  bool Written = false;        // the month file (or the export named by FilePath) was written
  bool Failed = false;         // writing it failed: show SaveFailedMessage(); Modified stays set
  bool ChangedOnDisk = false;  // another program changed the file since it was read: nothing written;
                               // ask, then Save(true) writes over it
  std::string LockWarning;     // the file system has no locks: written unlocked, say so once
  std::vector<std::string> ExportsWritten;
  std::vector<std::string> ExportsFailed;
  std::vector<std::string> ExportsDeleted;
};

// Answers of the close and delete questions.
enum class DialogAnswer { None, Yes, No, Cancel, YesToAll, NoToAll };

struct CloseInputs {
  bool CloseSilently = false;
  bool IsAutomaticName = false;  // the file name is the automatic name of now
  bool AutoWorkEnd = false;
  bool Modified = false;
  bool ClosingAll = false;
  DialogAnswer AnswerForAll = DialogAnswer::None;  // YesToAll / NoToAll of an earlier window
};

enum class CloseAction {
  Close,                  // close without saving
  CloseAutomatic,         // RestoreClockState(true), End if AutoWorkEnd and End enabled, Save, close
  Ask,                    // ask SaveChangesQuestion(); then ResolveCloseAnswer
  SaveAndClose,
};

struct CloseDecision {
  CloseAction Action = CloseAction::Close;
  bool OfferToAll = false;  // Ask: offer Yes to all and No to all as well
};

CloseDecision DecideClose(const CloseInputs& in);

struct CloseResolution {
  bool Stay = false;  // Cancel: the window stays, ChildClosed is cleared
  bool Save = false;
  DialogAnswer RememberForAll = DialogAnswer::None;  // store in AnswerForAll when not None
};

CloseResolution ResolveCloseAnswer(DialogAnswer answer);

class MonthDocument : public DayEditorTarget {
 public:
  MonthDocument(const Settings& settings, const TextStore& texts, const Clock& clock,
                const NameProvider& names = EnglishNames());
  MonthDocument(const MonthDocument&) = delete;
  MonthDocument& operator=(const MonthDocument&) = delete;

  void SetListener(MonthDocumentListener* listener) { m_listener = listener; }
  // Names for file names (the automatic month file's); the text names
  // unless set.
  void SetFileNames(const NameProvider& names) { m_fileNames = &names; }

  // --- the table and its file object
  MonthTable& Table() { return m_table; }
  const MonthTable& Table() const { return m_table; }
  class_timerfile& TimerFile() override { return m_file; }
  const class_timerfile& TimerFile() const { return m_file; }
  DayEditor& Editor() { return m_editor; }
  const MonthFigures& Figures() const { return m_figures; }
  const FigureFields& Fields() const { return m_figures.Fields(); }

  // --- file and window members
  const std::string& FilePath() const { return m_filePath; }
  // FilePath := path, caption := its file name, Modified := false.
  void SetFileName(const std::string& path);
  // The window caption: the file name of FilePath, or the untitled name.
  const std::string& Caption() const { return m_caption; }
  const std::string& UntitledName() const { return m_untitledName; }
  const std::string& FilePassword() const { return m_filePassword; }
  bool IsProtected() const { return !m_filePassword.empty(); }
  bool Modified() const { return m_modified; }
  void SetModified(bool modified) { m_modified = modified; }
  bool AutoOpened() const { return m_autoOpened; }
  void SetAutoOpened(bool autoOpened) { m_autoOpened = autoOpened; }
  bool CloseSilently() const { return m_closeSilently; }
  void SetCloseSilently(bool silently) { m_closeSilently = silently; }
  // Supervisor lock of the main window: Save enciphers with the fixed key
  // and seals with the supervisor setting.
  bool SupervisorLocked() const { return m_supervisorLocked; }
  void SetSupervisorLocked(bool locked) { m_supervisorLocked = locked; }

  // --- opening and new months
  // Loads path (LoadMonth with password as FileKey; on LoadLocked again with
  // the fixed cipher key). On success the header goes into the input
  // fields, then RefreshFigures(true) and RestoreClockState(true). LoadLocked
  // means a (different) password is needed. The table is left untouched by
  // a load that fails.
  // The file is read under its shared lock. writeBackup false leaves the
  // folder untouched (a reader that only shows); an upgraded older form
  // then gets its backup before its first save.
  LoadResult Open(const std::string& path, const std::string& password = {}, bool writeBackup = true);
  // Why the last Open or Save failed (errno; EWOULDBLOCK: the file was
  // locked by another writer for the whole wait); 0 when it did not.
  int LastError() const { return m_lastError; }
  // The last Open of an older form left its backup unwritten (it is written
  // before the first save, which fails while it cannot be).
  bool BackupPending() const { return m_backupPending; }
  // The file as it was when it was last read or written here.
  const FileStamp& DiskStamp() const { return m_diskStamp; }
  // After content was taken from elsewhere (a recovery copy): the file as
  // it was when it was read.
  void SetDiskStamp(const FileStamp& stamp) { m_diskStamp = stamp; }
  // The last Open succeeded only with the fixed cipher key (a file saved
  // under supervisor protection).
  bool OpenedWithFixedKey() const { return m_openedWithFixedKey; }
  // Whether the supervisor mark of the last opened file is that of text
  // (the configured supervisor digest).
  bool LoadedSupervisorMatches(const std::string& text) const;
  // One row per day of the month, then RefreshFigures(false).
  void FillNewMonth(int year, int month);
  // The automatic month of now: SetFileName(path), Open quietly, a new month
  // when the file does not exist, RestoreClockState(true), AutoOpened.
  LoadResult OpenAutomaticMonth(const std::string& storageFolder, const std::string& password = {});

  // --- today's clock
  const std::string& TodayDate() const { return m_clock.TodayDate(); }
  void SetTodayDate(std::string date) { m_clock.SetTodayDate(std::move(date)); }
  const std::string& TodayBreakTotal() const { return m_clock.TodayBreakTotal(); }
  bool WorkHintShown() const { return m_clock.WorkHintShown(); }
  bool BreakHintShown() const { return m_clock.BreakHintShown(); }
  const std::string& TodayTitle() const { return m_clock.TodayTitle(); }
  ClockState State() const { return m_clock.State(); }
  const ClockCommands& EnabledCommands() const { return m_clock.Enabled(); }
  RunningTimer Timer() const { return m_clock.Timer(); }
  // Timer interval in milliseconds, from the refresh setting.
  int TimerIntervalMs() const { return m_settings.RefreshSeconds() * 1000; }
  void BtnBeginClick();
  void BtnBreakClick();
  void BtnContinueClick();
  void BtnEndClick();
  void DisableClock() override { m_clock.DisableClock(); }
  void RestoreClockState(bool scroll) override { m_clock.RestoreClockState(scroll); }
  void ClearHintFlags() override { m_clock.ClearHintFlags(); }
  TickResult TimWorkTimer();
  TickResult TimBreakTimer();
  // Runs command as if now were moment (the clock commands write that time).
  void RunAt(const DateTime& moment, const std::function<void()>& command);
  const TickResult& LastTick() const { return m_lastTick; }
  // For a caller without a running window (ctimer): when today is not begun
  // and the day before is begun and not ended, TodayDate goes back to that
  // day, as it stays in a window left running over midnight; true when it did.
  bool ResumeDayBegunBeforeMidnight();
  // The refresh tick's day change; true when TodayDate moved (the clock is
  // then restored and today's rows selected).
  bool MoveToCurrentDay();
  // The Date cell of the first entry row holds now's "yyyy-mm".
  bool IsCurrentMonth() const;
  // The file name of FilePath is the automatic month file name of now.
  bool IsAutomaticFile() const;

  // --- figures and input fields
  void RefreshFigures(bool scroll) override;
  const StripInputs& Inputs() const { return m_inputs; }
  // Each setter runs EdtWorkDayHoursChange (not Modified).
  void SetInputs(const StripInputs& inputs);
  void SetEdtWorkDayHours(std::string text) { SetInput(&StripInputs::EdtWorkDayHours, std::move(text)); }
  void SetEdtWorkDayMinutes(std::string text) { SetInput(&StripInputs::EdtWorkDayMinutes, std::move(text)); }
  void SetEdtBreakDayHours(std::string text) { SetInput(&StripInputs::EdtBreakDayHours, std::move(text)); }
  void SetEdtBreakDayMinutes(std::string text) { SetInput(&StripInputs::EdtBreakDayMinutes, std::move(text)); }
  void SetEdtWorkLastMonthHours(std::string text) { SetInput(&StripInputs::EdtWorkLastMonthHours, std::move(text)); }
  void SetEdtWorkLastMonthMinutes(std::string text) {
    SetInput(&StripInputs::EdtWorkLastMonthMinutes, std::move(text));
  }
  void SetEdtBreakLastMonthHours(std::string text) {
    SetInput(&StripInputs::EdtBreakLastMonthHours, std::move(text));
  }
  void SetEdtBreakLastMonthMinutes(std::string text) {
    SetInput(&StripInputs::EdtBreakLastMonthMinutes, std::move(text));
  }
  void SetEdtSalaryAmount(std::string text) { SetInput(&StripInputs::EdtSalaryAmount, std::move(text)); }
  void SetEdtSalaryCurrency(std::string text) { SetInput(&StripInputs::EdtSalaryCurrency, std::move(text)); }
  void EdtWorkDayHoursChange();
  const std::string& WorkDayHoursText() const override { return m_inputs.EdtWorkDayHours; }
  const std::string& WorkDayMinutesText() const override { return m_inputs.EdtWorkDayMinutes; }
  const std::string& BreakDayHoursText() const override { return m_inputs.EdtBreakDayHours; }
  const std::string& BreakDayMinutesText() const override { return m_inputs.EdtBreakDayMinutes; }
  // The salary column (10 columns) or not (9); then RefreshFigures(false).
  bool SalaryColumnShown() const { return m_table.ColumnCount() == MonthTable::kFullColumns; }
  void SetSalaryColumnShown(bool shown);
  void ToggleSalaryColumn() { SetSalaryColumnShown(!SalaryColumnShown()); }

  // --- the day panel
  // Shows the figures of the day at the top of the selection.
  void StgTimeClick();
  // Selects the first row of date (empty: now's date) and shows its figures.
  bool SelectDay(const std::string& date);

  // --- day editing
  // Applies editor's content to every day from first to last (text order),
  // then RestoreClockState(false) and Modified.
  void ApplyToSelectedDays(DayEditor& editor, const std::string& first, const std::string& last);
  // Deletes the days of rows top..bottom as they stand at the start. ask gets
  // the question text and answers Yes, No, YesToAll or Cancel; without ask
  // (Cut) only row top is handled and nothing is asked.
  void DeleteDay(int top, int bottom, const std::function<DialogAnswer(const std::string&)>& ask);
  // The clipboard payload of the day at the top of the selection; nothing
  // when that day has no row.
  std::optional<class_table> CopyDay() const;
  // Writes payload onto the date at the top of the selection through the
  // editor's OK; IllegalValue when its begin or end is not a valid time.
  DayOkResult PasteDay(const class_table& payload);

  // --- protection
  // The password dialog's OK: a non-empty password protects, empty removes.
  void Protect(const std::string& password);
  // Does nothing while the dialog shows or after Protect in this window.
  void RemoveProtection(bool passwordDialogShowing = false);
  bool ProtectionSet() const { return m_protectionSet; }

  // --- saving
  TFIL_FILEPARAMS CollectFileParams() const;
  // Save's steps without the Save-as dialog and without AddRecent. The
  // whole save, with the check for a change by another program right before
  // the write, holds the file's exclusive lock; overwriteChanged skips that
  // check (the user agreed to write over the change).
  SaveOutcome Save(bool overwriteChanged = false);
  // FilePath := path, caption := its file name, then Save. The extension of
  // path chooses the form (".txt", ".htm", ".csv" write that export).
  SaveOutcome SaveAs(const std::string& path);
  // Writes the month in the form of path's extension without changing
  // FilePath or Modified and without the automatic exports.
  bool SaveCopy(const std::string& path);
  // "File %s could not be saved!" with FilePath, and the reason on a line of its own.
  std::string SaveFailedMessage() const;
  // The reason of LastError() as a line of text; empty when there is none.
  std::string LastErrorText() const;
  // "Save changes to " and FilePath (or the untitled name).
  std::string SaveChangesQuestion() const;
  CloseInputs CloseState(bool closingAll, DialogAnswer answerForAll) const;
  // FormClose's automatic branch: RestoreClockState(true), End when
  // AutoWorkEnd is on and End enabled, then Save.
  SaveOutcome CloseAutomatic();

 private:
  void SetInput(std::string StripInputs::*field, std::string text);
  void PutHeaderFromFields();
  void CopyHeaderToFields();
  void ReportTick(const TickResult& result);
  std::string NowDate() const;
  static std::string FileNameOf(const std::string& path);

  const Settings& m_settings;
  const TextStore& m_texts;
  PinnedClock m_pinnedClock;
  const Clock& m_now;
  const NameProvider& m_names;
  const NameProvider* m_fileNames = &m_names;
  MonthTable m_table;
  class_timerfile m_file;
  StripInputs m_inputs;
  MonthFigures m_figures;
  DayEditor m_editor;
  TodayClock m_clock;
  MonthDocumentListener* m_listener = nullptr;
  TickResult m_lastTick;

  std::string m_untitledName;
  std::string m_filePath;
  std::string m_caption;
  std::string m_filePassword;
  bool m_protectionSet = false;
  bool m_modified = false;
  bool m_autoOpened = false;
  bool m_closeSilently = false;
  bool m_supervisorLocked = false;
  bool m_openedWithFixedKey = false;
  int m_lastError = 0;
  FileStamp m_diskStamp;
  bool m_backupPending = false;
  std::string m_backupOriginal;
  std::string m_backupPath;
  std::string m_loadedSupervisorCheck;
};

}  // namespace ctimer
