#pragma once
// The main window: a frame of month windows with tabs, the merged menus,
// the tool bar, the status line, the break panel and the tray icon; the
// start-up and shutdown sequences, languages, settings and recent files.

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include "core/supervisor.h"
#include "month_window/frm_unit.h"
#include "month_window/month_window_host.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QSplitter;
class QSystemTrayIcon;
class QTabBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace ctimer::ui {

struct AppContext;
class InstanceChannel;
class SleepMonitor;
class TFrmSettings;
class MonthBrowser;


class TFrmTimer : public QMainWindow, public MonthWindowHost {
  Q_OBJECT

 public:
  // arguments: the command line without the program name. The context
  // carries the clock and, when set, the program and data folders.
  TFrmTimer(AppContext& context, QStringList arguments, QWidget* parent = nullptr);
  ~TFrmTimer() override;

  AppContext& Context() { return m_context; }
  // The first-show sequence; runs once (also from the first showEvent).
  void FirstShow();

  // --- month windows
  TFrmUnit* FindMonthWindow(const QString& path) const;
  QList<TFrmUnit*> MonthWindows() const { return m_units; }
  TFrmUnit* ActiveMonthWindow() const { return m_activeUnit; }
  TFrmUnit* NewMonthWindow(const QString& path);
  // Opens path in a month window, or activates the window that has it.
  TFrmUnit* OpenFile(const QString& path);
  // 0 loaded, 2 loaded and upgraded, 1 not loaded (the window may be gone).
  int OpenMonthFile(const QString& path, TFrmUnit* unit, bool quiet);
  TFrmUnit* OpenAutomaticMonth(bool autoBegin);
  void FillNewMonth(int year, int month, TFrmUnit* unit);
  QStringList RecentFiles() const;
  void SyncRecentMenus();
  QString ApplicationTitle() const { return m_applicationTitle; }
  bool TrayAvailable() const;

  // --- commands
  void MenNewClick();
  void MenOpenClick();
  void MenExitClick();
  void MenClearClick();
  void MenDeactivateClick();
  void MenTileClick();
  void MenTileVerticalClick();
  void MenCascadeClick();
  void MenArrangeIconsClick();
  void MenNextClick();
  void MenPreviousClick();
  void MenTodayClick();
  void MenDispTableClick();
  void MenDispCalendarClick();
  void MenDispChartClick();
  void BtnCalendarClick();
  void MenSalaryClick();
  void MenRefreshClick();
  void MenHowToUseClick();
  void MenInfoClick();
  void BtnSaveClick();
  void BtnPrintClick();
  void BtnCopyClick();
  void BtnProtectClick();
  void BtnInsertDayClick();
  void BtnDeleteDayClick();
  void BtnBeginClick();
  void BtnBreakClick();
  void BtnContinueClick();
  void BtnEndClick();
  void BtnBreakDialogCancelClick();
  // Settings and supervisor protection (frm_timer_supervisor.cpp).
  void MenSettingsClick();
  TFrmSettings& SettingsDialog();
  void EngageSupervisor(TFrmUnit* spare = nullptr);
  void DisengageSupervisor(bool keepSetting);
  // The password loop; true when the right password lifted the lock.
  bool UnlockSupervisor(bool forced);
  void SetSupervisorLock(bool on);
  // Closes every month window but the automatic ones and spare; unsaved
  // changes there are kept in recovery copies.
  void CloseOtherWindows(TFrmUnit* spare);
  // Where document's unsaved changes are kept when its window must go
  // without asking (frm_timer_shutdown.cpp); serial tells apart untitled
  // months kept in the same second.
  std::string RecoveryCopyFor(const ctimer::MonthDocument& document, const ctimer::DateTime& now,
                              int& serial) const;
  void BtnSupervisorLockClick();
  void BtnSupervisorUnlockClick();
  // The month browser (F2) and the overview of the months selected in it.
  void MenMonthBrowserClick();
  void FillMonthList();
  void BtnMonthsAddClick();
  // A new untitled month window with the day rows of every readable month
  // of paths; the others are reported by name.
  TFrmUnit* CreateOverview(const QStringList& paths);
  void TimTimeTimer();
  void TimHideTimer();
  // Restores the program from the tray or the task bar and raises it.
  void BringToFront();

  // --- ending without anybody to ask (a signal, the session's end, a lost
  // display): automatic months are saved, every other unsaved month goes
  // to a recovery copy. Shows nothing; widgetsUsable false touches no
  // widget (the display may be gone); ending clears the instance record.
  void SaveForShutdown(bool widgetsUsable, bool ending);
  // After unit read its file: offers the changes a recovery copy kept.
  void OfferRecoveryCopy(TFrmUnit* unit);
  // After the computer slept: each month window whose day ran asks once.
  void AfterSleep(const ctimer::SleepGap& gap);

  // --- MonthWindowHost
  bool ClosingAll() const override { return m_closingAll; }
  ctimer::DialogAnswer AnswerForAll() const override { return m_answerForAll; }
  void SetAnswerForAll(ctimer::DialogAnswer answer) override { m_answerForAll = answer; }
  void SetChildClosed(bool closed) override { m_childClosed = closed; }
  bool ChildClosed() const { return m_childClosed; }
  bool SupervisorLocked() const override;
  bool IsActiveMonthWindow(const TFrmUnit* unit) const override { return unit && unit == m_activeUnit; }
  void AddRecent(const QString& path, bool atTop) override;
  QMenu* RecentMenu() override { return MenRecent; }
  void RenameTab(TFrmUnit* unit, const QString& path) override;
  void ActivateTab(TFrmUnit* unit) override;
  void ShowTick(TFrmUnit* unit, const ctimer::TickResult& result) override;
  void ShowHintWindow(const QString& text) override;
  void SetTrayIconShown(bool shown) override;
  void RunNew() override { MenNewClick(); }
  void RunOpen() override { MenOpenClick(); }
  void RunExit() override { MenExitClick(); }
  bool CloseAllWindows() override;

  // --- controls
  QTabBar* PgcWindows = nullptr;
  QMdiArea* MdiArea = nullptr;
  QMenu* PopChild = nullptr;
  QAction* PopClose = nullptr;
  QAction* PopCopy = nullptr;
  QAction* PopPrint = nullptr;

  QMenu* MenFile = nullptr;
  QAction* MenNew = nullptr;
  QAction* MenOpen = nullptr;
  QMenu* MenRecent = nullptr;
  QAction* MenClear = nullptr;
  QAction* MenDeactivate = nullptr;
  QAction* MenExit = nullptr;
  QMenu* MenWindow = nullptr;
  QAction* MenTile = nullptr;
  QAction* MenTileVertical = nullptr;
  QAction* MenCascade = nullptr;
  QAction* MenArrangeIcons = nullptr;
  QAction* MenNext = nullptr;
  QAction* MenPrevious = nullptr;
  QMenu* MenView = nullptr;
  QAction* MenMonthBrowser = nullptr;
  QAction* MenToday = nullptr;
  QMenu* MenDisplayAs = nullptr;
  QAction* MenDispTable = nullptr;
  QAction* MenDispCalendar = nullptr;
  QAction* MenDispChart = nullptr;
  QAction* MenSalary = nullptr;
  QAction* MenRefresh = nullptr;
  QAction* MenSettings = nullptr;
  // Begin, Break, Continue and End for the keyboard; the items follow the
  // clock buttons' state.
  QMenu* MenClock = nullptr;
  QAction* MenClockBegin = nullptr;
  QAction* MenClockBreak = nullptr;
  QAction* MenClockContinue = nullptr;
  QAction* MenClockEnd = nullptr;
  QMenu* MenHelp = nullptr;
  QAction* MenInfo = nullptr;
  QAction* MenHowToUse = nullptr;

  QToolBar* TlbButtons = nullptr;
  QToolButton* BtnNew = nullptr;
  QToolButton* BtnOpen = nullptr;
  QToolButton* BtnSave = nullptr;
  QToolButton* BtnPrint = nullptr;
  QToolButton* BtnCopy = nullptr;
  QToolButton* BtnProtect = nullptr;
  QToolButton* BtnBegin = nullptr;
  QToolButton* BtnBreak = nullptr;
  QToolButton* BtnContinue = nullptr;
  QToolButton* BtnEnd = nullptr;
  QToolButton* BtnInsertDay = nullptr;
  QToolButton* BtnDeleteDay = nullptr;
  // Checked while the active month window shows its calendar.
  QToolButton* BtnCalendar = nullptr;
  QToolButton* BtnHelp = nullptr;
  QToolButton* BtnSupervisorUnlock = nullptr;
  QToolButton* BtnSupervisorLock = nullptr;

  QSplitter* SptMonths = nullptr;
  // Made when first shown or used: most starts never show it.
  MonthBrowser* PnlMonths = nullptr;
  MonthBrowser* MonthBrowserPanel();

  QWidget* PnlTime = nullptr;
  QLabel* LblTime = nullptr;

  QWidget* PnlBreak = nullptr;
  QFrame* PnlBreakDialog = nullptr;
  QLabel* ImgBreak = nullptr;
  QLabel* LblBreakDialogMessage = nullptr;
  QPushButton* BtnBreakDialogContinue = nullptr;
  QPushButton* BtnBreakDialogCancel = nullptr;

  QSystemTrayIcon* TryTray = nullptr;  // made by the first show
  QMenu* PopTray = nullptr;
  QMenu* MenTToday = nullptr;
  QAction* MenTBegin = nullptr;
  QAction* MenTBreak = nullptr;
  QAction* MenTContinue = nullptr;
  QAction* MenTEnd = nullptr;
  QAction* MenTActivate = nullptr;
  QAction* MenTQuit = nullptr;
  QList<QIcon> ImlTimeImages;

  QTimer* TimTime = nullptr;
  QTimer* TimHide = nullptr;

 signals:
  // The shutdown sequence finished and the window closed: the program ends.
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildFrame();
  void BuildMenus();
  void BuildShortcuts();
  void BuildToolBar();
  void BuildStatusLine();
  void BuildBreakPanel();
  // Shown or not, and the width, for Timer.ini.
  void RememberMonthBrowser();
  // Makes the break panel on first use, with its texts, and shows it.
  void ShowBreakPanel();
  void ApplyBreakPanelTexts();
  // The tray's menu; the icon itself comes after the window is up.
  void BuildTray();
  void BuildTrayIcon();
  void ApplyTexts();
  void ShowShortcutTexts();
  void ShowClockShortcutTexts();
  void LoadLanguages();
  void LoadSettings();
  // The part of the first show the window needs before it maps.
  void PrepareFrame();
  void SaveSettings();
  void ApplyWinPos(const std::string& winPos);
  void RebuildRecentMenu();
  void RebuildMenuBar();
  void FillWindowMenu();
  void OnSubWindowActivated(QMdiSubWindow* sub);
  // Checks "Table" or "Calendar" and the calendar tool button.
  void ShowDisplayChoice(bool calendar);
  // Checks the view the active window shows, the chart included.
  void ShowDisplayChoiceOf(const TFrmUnit& unit);
  void ChildGone(TFrmUnit* unit);
  void UpdateClockButtons();
  // The table of the active month window takes the keyboard.
  void FocusActiveTable();
  void UpdateCommandStates();
  void UpdateWindowTitle();
  void LayoutBreakPanel();
  void Tile(bool horizontal);
  QMdiSubWindow* SubWindowOf(const TFrmUnit* unit) const;
  int TabOf(const TFrmUnit* unit) const;
  // The message of key with each "%s" replaced by the next argument.
  QString Message(const char* key, const QStringList& arguments) const;
  void WriteInstance(bool running);
  void StartSleepMonitor();

  SleepMonitor* m_sleepMonitor = nullptr;
  void SetToolButtonShown(QToolButton* button, bool shown);
  // After a month file was read into unit: engages a configured lock for a
  // protected file, and demands the supervisor for a file whose mark does
  // not match. False when the file was refused (its window is closed).
  bool CheckSupervisorMark(TFrmUnit* unit, bool wasEnciphered);

  AppContext& m_context;
  QStringList m_arguments;
  QList<TFrmUnit*> m_units;
  QPointer<TFrmUnit> m_activeUnit;
  InstanceChannel* m_channel = nullptr;
  QActionGroup* m_displayGroup = nullptr;
  QString m_applicationTitle;
  // An automatic month whose password prompt was cancelled, and a damaged
  // one already reported: the refresh tick leaves them alone until the
  // next start instead of asking every few seconds.
  std::string m_declinedAutomatic;
  std::string m_reportedAutomatic;
  // Recovery copies the user chose not to restore in this run.
  QStringList m_declinedRecovery;
  bool m_ending = false;
  // Recovery copies written at the session's save request, by window.
  QHash<TFrmUnit*, std::string> m_sessionCopies;
  bool m_shownOnce = false;
  bool m_frameReady = false;
  bool m_firstShowQueued = false;
  bool m_trayShown = true;
  bool m_closingAll = false;
  bool m_childClosed = false;
  bool m_shuttingDown = false;
  ctimer::DialogAnswer m_answerForAll = ctimer::DialogAnswer::None;
  ctimer::SupervisorGuard m_supervisor;
  TFrmSettings* m_settingsDialog = nullptr;
};

}  // namespace ctimer::ui
