#pragma once
// The month window: one open month file inside the main window. It shows
// and forwards; the month itself, its figures, today's clock and saving
// live in the MonthDocument it owns.

#include <QWidget>
#include <functional>
#include <memory>

#include "core/file_stamp.h"
#include "core/month_document.h"
#include "core/month_history.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QTimer;
class QFrame;

namespace ctimer {
struct SleepGap;
}

namespace ctimer::ui {

struct AppContext;
class MonthTableModel;
class MonthWindowHost;
class UpDown;
class CalendarView;
class ChartView;

class TFrmUnit : public QWidget, private ctimer::MonthDocumentListener {
  Q_OBJECT

 public:
  // Without a host the window stands alone with its own dialogs.
  explicit TFrmUnit(AppContext& context, MonthWindowHost* host = nullptr, QWidget* parent = nullptr);
  ~TFrmUnit() override;

  ctimer::MonthDocument& Document() { return m_document; }
  const ctimer::MonthDocument& Document() const { return m_document; }
  MonthTableModel& Model() { return *m_model; }
  QString FilePath() const;
  QString Caption() const;
  bool Modified() const { return m_document.Modified(); }
  bool AutoOpened() const { return m_document.AutoOpened(); }
  bool CalendarShown() const;
  bool ChartShown() const;
  bool SalaryShown() const;

  // "begin", "break", "continue" or "end" as the tool button runs it when
  // the clock enables it; false when refused or unknown. Unlike the tool
  // button it leaves saving to the caller.
  bool RunClockCommand(const QString& command);

  // --- when nobody can be asked (ctimer's hand-over, the program's end)
  // Writes the month as Save does, but asks nothing and shows nothing: a
  // file another program changed since it was read here is left alone, as
  // is an untitled month. True when nothing is left unsaved. refresh false
  // touches no widget (the display may be gone).
  bool SaveWithoutAsking(bool refresh = true);
  // Loads a recovery copy's content into this window as unsaved changes;
  // the copy is removed once the window has saved them.
  bool RestoreRecoveryCopy(const QString& copyPath);

  // --- operations other windows call
  void FormShow();
  void FormActivate();
  void FormResize();
  void SetFileName(const QString& path);
  void CloseWithoutPrompt();
  void DisableClock();
  void RestoreClockState(bool scroll);
  void RefreshFigures(bool scroll);
  bool SelectDay(const QString& date);
  void SetView(bool calendar);
  // The third view: the month as a chart, built on first use.
  void ShowChart();
  // The main window's Salary command.
  void ToggleSalary();
  void CopyRecentMenu();
  void ShowShortcutTexts();
  // Only the active window's shortcuts may fire.
  void SetShortcutsActive(bool active);
  void ApplySupervisorLock(bool locked);
  void SetModified(bool modified);
  // After the main window loaded a file or filled a new month: remember the
  // file on disk and show everything.
  void DocumentLoaded();
  // Loads path into the window (Open of the document); the password opens
  // a protected file.
  ctimer::LoadResult OpenDocument(const QString& path, const QString& password = {});
  // The automatic month of now in the storage folder (quiet; new in memory
  // when it has no file yet).
  ctimer::LoadResult OpenAutomaticDocument(const QString& password = {});
  void FillNewMonth(int year, int month);
  // The refresh tick's day change; true when the window moved to today.
  bool MoveToCurrentDay();
  // Shows every figure and input field as the document holds them.
  void ShowFigures();

  // --- commands
  void MenNewClick();
  void MenOpenClick();
  void MenExitClick();
  void MenSaveClick();
  void MenSaveAsClick();
  void MenPrintClick();
  void MenPrintPreviewClick();
  void MenCloseClick();
  void MenCloseAllClick();
  void MenPropertiesClick();
  void MenTrayIconClick();
  void BtnBeginClick();
  void BtnBreakClick();
  void BtnContinueClick();
  void BtnEndClick();
  void TimWorkTimer();
  void TimBreakTimer();
  void StgTimeClick();
  void StgTimeDblClick();
  // Carries the calendar's selection over to the table.
  void DrgTimeClick();
  void MenInsertDayClick();
  void MenPEditBeginClick();
  void MenPEditBreaksClick();
  void MenPEditEndClick();
  void MenDeleteDayClick();
  void MenCutClick();
  void MenCopyClick();
  void MenPasteClick();
  void MenProtectClick();
  void MenRemoveProtectionClick();
  // Balance from last month: the four balance fields get the closing
  // balance of the month before, read from its file beside this one.
  // Also run for a new automatic month when the setting asks for it.
  void MenCarryBalanceClick();
  // After the computer slept while today's clock ran: asks once how to count
  // the gap and writes the rows of the answer. False when nothing was asked.
  bool AskAfterSleep(const ctimer::SleepGap& gap);
  // Takes back or does again the last step that changed the month. Under
  // the supervisor lock only the clock commands' steps.
  void MenUndoClick();
  void MenRedoClick();
  const ctimer::MonthHistory& History() const { return m_history; }

  // The clipboard format of a copied day.
  static QString ClipboardMimeType();

  // --- controls
  QWidget* PnlMain = nullptr;
  QWidget* PnlView = nullptr;
  QFrame* PnlDay = nullptr;
  QLabel* LblDay = nullptr;
  QLabel* LblDayCurrent = nullptr;
  QLabel* LblDayOver = nullptr;
  QLabel* LblWorkDay = nullptr;
  QLabel* LblBreakDay = nullptr;
  QWidget* PnlWorkToday = nullptr;
  QLineEdit* EdtWorkToday = nullptr;
  QLineEdit* EdtWorkTodayOver = nullptr;
  QWidget* PnlBreakToday = nullptr;
  QLineEdit* EdtBreakToday = nullptr;
  QLineEdit* EdtBreakTodayOver = nullptr;
  QWidget* PnlWorkDay = nullptr;
  QLineEdit* EdtWorkDay = nullptr;
  QLineEdit* EdtWorkDayOver = nullptr;
  QWidget* PnlBreakDay = nullptr;
  QLineEdit* EdtBreakDay = nullptr;
  QLineEdit* EdtBreakDayOver = nullptr;
  QLabel* LblDaySettings = nullptr;
  QLineEdit* EdtWorkDayHours = nullptr;
  UpDown* UpdWorkDayHours = nullptr;
  QLabel* LblPrzw = nullptr;
  QLineEdit* EdtWorkDayMinutes = nullptr;
  UpDown* UpdWorkDayMinutes = nullptr;
  QLineEdit* EdtBreakDayHours = nullptr;
  UpDown* UpdBreakDayHours = nullptr;
  QLabel* LblPrzb = nullptr;
  QLineEdit* EdtBreakDayMinutes = nullptr;
  UpDown* UpdBreakDayMinutes = nullptr;
  QLabel* LblSalaryDay = nullptr;
  QLineEdit* EdtSalaryToday = nullptr;
  QLineEdit* EdtSalaryDay = nullptr;
  QLineEdit* EdtSalaryAmount = nullptr;

  QFrame* PnlMonth = nullptr;
  QLabel* LblMonth = nullptr;
  QLabel* LblMonthCurrent = nullptr;
  QLabel* LblMonthOver = nullptr;
  QLabel* LblMonthShouldBe = nullptr;
  QLabel* LblWorkMonth = nullptr;
  QLabel* LblBreakMonth = nullptr;
  QLineEdit* EdtWorkMonth = nullptr;
  QLineEdit* EdtWorkMonthOver = nullptr;
  QLineEdit* EdtWorkMonthShouldBe = nullptr;
  QLineEdit* EdtBreakMonth = nullptr;
  QLineEdit* EdtBreakMonthOver = nullptr;
  QLineEdit* EdtBreakMonthShouldBe = nullptr;
  QLabel* LblSalaryMonth = nullptr;
  QLineEdit* EdtSalaryMonth = nullptr;
  QLineEdit* EdtSalaryCurrency = nullptr;

  QFrame* PnlBalance = nullptr;
  QLabel* LblLastMonth = nullptr;
  QLabel* LblWorkLastMonth = nullptr;
  QLabel* LblBreakLastMonth = nullptr;
  QLineEdit* EdtWorkLastMonthHours = nullptr;
  UpDown* UpdWorkLastMonthHours = nullptr;
  QLineEdit* EdtWorkLastMonthMinutes = nullptr;
  UpDown* UpdWorkLastMonthMinutes = nullptr;
  QLineEdit* EdtBreakLastMonthHours = nullptr;
  UpDown* UpdBreakLastMonthHours = nullptr;
  QLineEdit* EdtBreakLastMonthMinutes = nullptr;
  UpDown* UpdBreakLastMonthMinutes = nullptr;
  QLabel* LblWorkPercent = nullptr;
  QLabel* LblBreakPercent = nullptr;

  QLabel* LblDays = nullptr;
  QLabel* LblDaysCount = nullptr;
  QLabel* LblHolidays = nullptr;
  QLabel* LblHolidaysCount = nullptr;
  QLabel* LblSlidings = nullptr;
  QLabel* LblSlidingsCount = nullptr;
  QLabel* LblIllness = nullptr;
  QLabel* LblIllnessCount = nullptr;
  QLabel* LblHolidaysByLand = nullptr;
  QLabel* LblHolidaysByLandCount = nullptr;

  QTableView* StgTime = nullptr;
  CalendarView* DrgTime = nullptr;
  ChartView* DrgChart = nullptr;

  QMenu* MenFile = nullptr;
  QAction* MenNew = nullptr;
  QAction* MenOpen = nullptr;
  QAction* MenSave = nullptr;
  QAction* MenSaveAs = nullptr;
  QAction* MenPrint = nullptr;
  QAction* MenPrintPreview = nullptr;
  QAction* MenClose = nullptr;
  QAction* MenCloseAll = nullptr;
  QMenu* MenRecent = nullptr;
  QAction* MenProperties = nullptr;
  QAction* MenExit = nullptr;
  QMenu* MenEdit = nullptr;
  QAction* MenInsertDay = nullptr;
  QAction* MenEditBegin = nullptr;
  QAction* MenEditBreaks = nullptr;
  QAction* MenEditEnd = nullptr;
  QAction* MenDeleteDay = nullptr;
  QAction* MenCut = nullptr;
  QAction* MenCopy = nullptr;
  QAction* MenPaste = nullptr;
  QAction* MenProtect = nullptr;
  QAction* MenRemoveProtection = nullptr;
  QAction* MenTrayIcon = nullptr;
  QMenu* PopStgTime = nullptr;
  QAction* MenPEditDay = nullptr;
  QAction* MenPEditBegin = nullptr;
  QAction* MenPEditBreaks = nullptr;
  QAction* MenPEditEnd = nullptr;
  QAction* MenPDeleteDay = nullptr;
  QAction* MenPCut = nullptr;
  QAction* MenPCopy = nullptr;
  QAction* MenPPaste = nullptr;
  QAction* MenCarryBalance = nullptr;
  QMenu* PopBalance = nullptr;
  QAction* MenPCarryBalance = nullptr;
  QAction* MenUndo = nullptr;
  QAction* MenRedo = nullptr;

  QAction* ActNew = nullptr;
  QAction* ActOpen = nullptr;
  QAction* ActSave = nullptr;
  QAction* ActPrint = nullptr;
  QAction* ActProperties = nullptr;
  QAction* ActExit = nullptr;
  QAction* ActEditDay = nullptr;
  QAction* ActEditBegin = nullptr;
  QAction* ActEditBreak = nullptr;
  QAction* ActEditEnd = nullptr;
  QAction* ActDeleteDay = nullptr;
  QAction* ActTrayIcon = nullptr;
  QAction* ActUndo = nullptr;
  QAction* ActRedo = nullptr;

  QTimer* TimWork = nullptr;
  QTimer* TimBreak = nullptr;

 signals:
  void captionChanged();
  void modifiedChanged(bool modified);
  void clockCommandsChanged();
  // The window agreed to close; it goes away with its sub-window.
  void windowClosed();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class SaveResult { Saved, NothingToSave, Failed, Kept };

  // MonthDocumentListener
  void TickDone(const ctimer::TickResult& result) override;
  void ShowHint(const std::string& text) override;

  void BuildStrip();
  void BuildDayPanel();
  void BuildMonthPanel();
  void BuildBalancePanel();
  void BuildCounters();
  void BuildTable();
  void BuildCalendar();
  void BuildChart();
  void DrgChartClick();
  void BuildMenus();
  // Balance from last month in the Edit menu and the balance panel's pop-up.
  void BuildBalanceMenu();
  void LookupBalanceMenuTexts();
  // Undo and Redo at the top of the Edit menu, with their shortcuts.
  void BuildUndoMenu();
  // Names the next steps in Undo and Redo and enables them.
  void ShowUndoState();
  // Runs command and keeps the month as it was before as a step named by
  // the text nameKey; a clock step is also undone under the supervisor lock.
  void RecordStep(const char* nameKey, bool clock, const std::function<void()>& command);
  bool MayUndoStep(const ctimer::HistoryStep* step) const;
  void BuildActions();
  void LookupTexts();
  void PlaceSalaryLayout(bool shown);
  // Places the strip's captions, fields and panels so that every text fits.
  void ArrangeStrip();
  void ConnectInputs();
  void ShowInputs();
  void ShowCounters();
  void ShowOverColours();
  void SyncTimers();
  // After a command: timers, buttons, figures, the modified mark.
  void AfterCommand();
  void ShowStoreSelection();
  void ViewSelectionChanged();
  SaveResult Save();
  SaveResult SaveAs();
  // A clock stamp in the automatic month reaches the disk at once.
  void SaveAutomaticStamp();
  // The file on disk changed since this window read or wrote it: asks
  // whether to write over it. False keeps the file and the window modified.
  bool MayOverwrite();
  void ShowSaveOutcome(const ctimer::SaveOutcome& outcome);
  void EditDays(int arrangement, bool restoreSelection);
  // Runs an editing command; a shown calendar keeps its selected days and
  // carries them over to the table again afterwards.
  void KeepCalendarDays(const std::function<void()>& command);
  bool ShowShortcut(QAction* item, bool ctrl, bool del, bool ins, const char* key);
  QString Text(const char* key) const;

  AppContext& m_context;
  std::unique_ptr<MonthWindowHost> m_ownHost;
  MonthWindowHost& m_host;
  ctimer::MonthDocument m_document;
  MonthTableModel* m_model = nullptr;
  bool m_shown = false;
  bool m_shortcutsActive = false;
  bool m_syncingSelection = false;
  bool m_showingInputs = false;
  int m_shownTopRow = 1;
  bool m_lastModified = false;
  bool m_salaryShown = true;
  bool m_locked = false;
  QString m_restoredRecoveryCopy;
  ctimer::MonthHistory m_history;
};

}  // namespace ctimer::ui
