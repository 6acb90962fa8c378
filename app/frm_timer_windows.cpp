// The main window's month windows: creating, opening, naming, arranging and
// closing them, the recent files, the refresh tick, and the commands that
// go to the active month window.

#include <QAction>
#include <QActionGroup>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

#include "app/frm_timer.h"
#include "app/pictures.h"
#include "core/duration.h"
#include "core/file_io.h"
#include "core/recent_list.h"
#include "dialogs/frm_about.h"
#include "dialogs/frm_new_month.h"
#include "dialogs/frm_password.h"
#include "dialogs/frm_warning.h"
#include "month_window/frm_unit.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {

// Hints put file names (UTF-8 on this system) and language texts
// (Windows-1252) together: each byte run is read in its own encoding.
QString FromMixed(const std::string& text) {
  // Decodes one character per step: plain ASCII bytes and complete UTF-8 sequences are read as
  // UTF-8, and any other byte is read alone as Windows-1252.
  QString out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Sequence length from the UTF-8 lead byte: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3,
    // 11110xxx is 4, and anything else (a stray continuation byte, for example) is 0. For example,
    // 0xC3 shifted right by 5 gives 0x6, so its length is 2.
    std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    // A multi-byte sequence counts as UTF-8 only if all its bytes fit in the text; a lead byte
    // near the end falls back to Windows-1252.
    bool utf8 = length > 1 && i + length <= text.size();
    // Every follow byte must have the form 10xxxxxx. For example, 0xE9 followed by 'x' (0x78)
    // fails because 0x78 & 0xC0 is 0x40, so 0xE9 is decoded alone.
    for (std::size_t k = 1; utf8 && k < length; ++k)
      utf8 = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (length == 1 || utf8) {
      out += QString::fromUtf8(text.data() + i, static_cast<qsizetype>(length));
      i += length;
    } else {
      // Only one byte is taken here, so the next byte gets its own chance to start a valid UTF-8
      // sequence.
      out += FromCp1252(text.substr(i, 1));
      ++i;
    }
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- windows

QMdiSubWindow* TFrmTimer::SubWindowOf(const TFrmUnit* unit) const {
  // addSubWindow makes the frame window the unit's parent, so the parent is cast back. Null comes
  // back for a null unit or for a parent that is not a frame window.
  return unit ? qobject_cast<QMdiSubWindow*>(unit->parentWidget()) : nullptr;
}

int TFrmTimer::TabOf(const TFrmUnit* unit) const {
  // Each tab stores its unit as tab data, set when the window is made, so a linear search by
  // pointer finds it. The result is -1 when no tab matches.
  for (int i = 0; i < PgcWindows->count(); ++i)
    if (PgcWindows->tabData(i).value<QObject*>() == unit) return i;
  return -1;
}

TFrmUnit* TFrmTimer::FindMonthWindow(const QString& path) const {
  const QFileInfo wanted(path);
  for (TFrmUnit* unit : m_units) {
    const QString own = unit->FilePath();
    const QFileInfo info(own);
    // canonicalFilePath is only meaningful for files that exist. With both present, links and
    // different spellings of one file still match; otherwise the exact path strings are compared.
    if (wanted.exists() && info.exists()) {
      if (wanted.canonicalFilePath() == info.canonicalFilePath()) return unit;
    } else if (own == path) {
      return unit;
    }
  }
  return nullptr;
}

TFrmUnit* TFrmTimer::NewMonthWindow(const QString& path) {
  auto* unit = new TFrmUnit(m_context, this);
  auto* sub = MdiArea->addSubWindow(unit);
  // Closing the frame window deletes it together with the unit; ChildGone cleans up through the
  // windowClosed signal.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowIcon(ProgramIcon());
  m_units.append(unit);
  connect(unit, &TFrmUnit::captionChanged, this, [this, unit] { RenameTab(unit, unit->FilePath()); });
  connect(unit, &TFrmUnit::clockCommandsChanged, this, [this, unit] {
    // Clock button changes from a window that is not active are ignored, since the shared buttons
    // show only the active window.
    if (unit == m_activeUnit) UpdateClockButtons();
  });
  connect(unit, &TFrmUnit::windowClosed, this, [this, unit] { ChildGone(unit); });

  const QString caption = path.isEmpty() ? m_context.Text("FrmMain.m_aMUnnamed") : QFileInfo(path).fileName();
  // The tab bar's signals stay silent while the tab is added, given its data and selected, so no
  // handler sees a tab without its unit.
  const QSignalBlocker block(PgcWindows);
  const int tab = PgcWindows->addTab(caption);
  PgcWindows->setTabData(tab, QVariant::fromValue<QObject*>(unit));
  PgcWindows->setTabToolTip(tab, path);
  PgcWindows->setCurrentIndex(tab);

  // The new window takes the tray choice and the view currently chosen in the main window's menu.
  unit->FormShow();
  unit->MenTrayIcon->setChecked(m_trayShown);
  if (MenDispCalendar->isChecked()) unit->SetView(true);
  if (MenDispChart->isChecked()) unit->ShowChart();
  sub->showMaximized();
  MdiArea->setActiveSubWindow(sub);
  // If activating the frame window has not already made this unit the active one, activation is
  // done directly so menus and buttons follow it.
  if (m_activeUnit != unit) OnSubWindowActivated(sub);
  // The keyboard starts in the table, not in the first input of the strip.
  FocusActiveTable();
  return unit;
}

void TFrmTimer::ChildGone(TFrmUnit* unit) {
  // The unit leaves the list first; OnSubWindowActivated rejects widgets that are no longer
  // listed, so a window that is closing cannot become active again.
  m_units.removeAll(unit);
  const int tab = TabOf(unit);
  if (tab >= 0) {
    const QSignalBlocker block(PgcWindows);
    PgcWindows->removeTab(tab);
  }
  if (m_activeUnit == unit) {
    m_activeUnit = nullptr;
    // The frame activates the next window once this one is gone.
    QTimer::singleShot(0, this, [this] {
      if (!m_activeUnit) OnSubWindowActivated(MdiArea->activeSubWindow());
    });
    RebuildMenuBar();
    UpdateClockButtons();
    UpdateCommandStates();
  }
}

void TFrmTimer::OnSubWindowActivated(QMdiSubWindow* sub) {
  // The frame reports no window while the program itself is not active.
  if (!sub) sub = MdiArea->currentSubWindow();
  auto* unit = sub ? qobject_cast<TFrmUnit*>(sub->widget()) : nullptr;
  // Widgets whose unit has already left the list are treated as no window.
  if (unit && !m_units.contains(unit)) unit = nullptr;
  if (unit == m_activeUnit) return;
  // Only the active window's shortcuts are live, so a key never reaches two month windows.
  if (m_activeUnit) m_activeUnit->SetShortcutsActive(false);
  m_activeUnit = unit;
  if (unit) {
    unit->SetShortcutsActive(true);
    unit->FormActivate();
    // Each window keeps its view; the menu and the tool button show it.
    ShowDisplayChoiceOf(*unit);
  }
  RebuildMenuBar();
  UpdateClockButtons();
  UpdateCommandStates();
}

void TFrmTimer::RebuildMenuBar() {
  QMenuBar* bar = menuBar();
  bar->clear();
  // An active month window's own File and Edit menus take the place of the main window's File
  // menu; the other menus are shared.
  if (m_activeUnit) {
    bar->addMenu(m_activeUnit->MenFile);
    bar->addMenu(m_activeUnit->MenEdit);
  } else {
    bar->addMenu(MenFile);
  }
  bar->addMenu(MenClock);
  bar->addMenu(MenWindow);
  bar->addMenu(MenView);
  bar->addMenu(MenHelp);
}

void TFrmTimer::FillWindowMenu() {
  // The fixed items, then one item per open month window.
  const QList<QAction*> items = MenWindow->actions();
  // Everything up to and including MenPrevious is fixed. The rest, a separator and one item per
  // window, is removed from the back and rebuilt on each call.
  const int fixed = static_cast<int>(items.indexOf(MenPrevious)) + 1;
  for (int i = static_cast<int>(items.size()) - 1; i >= fixed; --i) {
    MenWindow->removeAction(items[i]);
    // Only actions the menu created itself, and therefore owns, are deleted.
    if (items[i]->parent() == MenWindow) delete items[i];
  }
  if (m_units.isEmpty()) return;
  MenWindow->addSeparator();
  for (int i = 0; i < m_units.size(); ++i) {
    TFrmUnit* unit = m_units[i];
    // The "&" makes the number the keyboard mnemonic; for example, the third window becomes "&3
    // caption".
    QAction* item = MenWindow->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(unit->Caption()));
    item->setCheckable(true);
    item->setChecked(unit == m_activeUnit);
    connect(item, &QAction::triggered, this, [this, unit] {
      // A stale item may still fire after its window closed, so the unit is checked before it is
      // used.
      if (m_units.contains(unit)) ActivateTab(unit);
    });
  }
}

void TFrmTimer::RenameTab(TFrmUnit* unit, const QString& path) {
  const int tab = TabOf(unit);
  if (tab < 0) return;
  // A window counts as untitled when it has no path or still carries the unnamed caption; such a
  // tab shows the unnamed text and loses its tooltip.
  const bool untitled = path.isEmpty() || unit->Caption() == m_context.Text("FrmMain.m_aMUnnamed");
  PgcWindows->setTabText(tab, untitled ? m_context.Text("FrmMain.m_aMUnnamed") : unit->Caption());
  PgcWindows->setTabToolTip(tab, untitled ? QString() : path);
}

void TFrmTimer::ActivateTab(TFrmUnit* unit) {
  const int tab = TabOf(unit);
  if (tab >= 0 && PgcWindows->currentIndex() != tab) {
    // The tab is changed silently so the tab bar's handler does not start a second activation; the
    // frame window is activated next.
    const QSignalBlocker block(PgcWindows);
    PgcWindows->setCurrentIndex(tab);
  }
  QMdiSubWindow* sub = SubWindowOf(unit);
  if (sub && MdiArea->activeSubWindow() != sub) MdiArea->setActiveSubWindow(sub);
}

void TFrmTimer::UpdateClockButtons() {
  ctimer::ClockCommands enabled;
  // With no active window, the default-constructed command set is used for every control.
  if (m_activeUnit) enabled = m_activeUnit->Document().EnabledCommands();
  // The same four states go to the tool buttons, the MenT items and the clock menu, which keeps
  // all three in step.
  BtnBegin->setEnabled(enabled.Begin);
  BtnBreak->setEnabled(enabled.Break);
  BtnContinue->setEnabled(enabled.Continue);
  BtnEnd->setEnabled(enabled.End);
  MenTBegin->setEnabled(enabled.Begin);
  MenTBreak->setEnabled(enabled.Break);
  MenTContinue->setEnabled(enabled.Continue);
  MenTEnd->setEnabled(enabled.End);
  MenClockBegin->setEnabled(enabled.Begin);
  MenClockBreak->setEnabled(enabled.Break);
  MenClockContinue->setEnabled(enabled.Continue);
  MenClockEnd->setEnabled(enabled.End);
}

void TFrmTimer::FocusActiveTable() {
  // Focus goes to the table only when it is shown inside the window.
  if (m_activeUnit && m_activeUnit->StgTime->isVisibleTo(m_activeUnit)) m_activeUnit->StgTime->setFocus();
}

void TFrmTimer::UpdateCommandStates() {
  // These buttons and menu items are enabled exactly when a month window is active.
  const bool any = m_activeUnit != nullptr;
  for (QToolButton* button : {BtnSave, BtnPrint, BtnCopy, BtnProtect, BtnInsertDay, BtnDeleteDay})
    button->setEnabled(any);
  for (QAction* item : {MenToday, MenSalary, MenRefresh, PopClose, PopCopy, PopPrint}) item->setEnabled(any);
}

bool TFrmTimer::SupervisorLocked() const { return m_context.supervisorLocked; }

// ---------------------------------------------------------------- opening

TFrmUnit* TFrmTimer::OpenFile(const QString& path) {
  if (path.isEmpty()) return nullptr;
  // A window whose path string matches exactly is brought forward instead of opening the file
  // twice.
  for (TFrmUnit* unit : m_units) {
    if (unit->FilePath() == path) {
      ActivateTab(unit);
      BringToFront();
      return unit;
    }
  }
  TFrmUnit* unit = NewMonthWindow(path);
  unit->SetFileName(path);
  // Opening can show dialogs and close the window (a refused password, for example), so a guard
  // detects that the unit is gone.
  const QPointer<TFrmUnit> alive(unit);
  const int result = OpenMonthFile(path, unit, false);
  if (!alive || !m_units.contains(unit)) return nullptr;
  // Results from OpenMonthFile are 0 for opened, 1 for failed or refused, and 2 for opened in a
  // corrected form. Only the corrected form is marked modified, so its changes count as unsaved.
  if (result != 1) {
    unit->RestoreClockState(true);
    if (result == 2) unit->SetModified(true);
  }
  OfferRecoveryCopy(unit);
  return unit;
}

int TFrmTimer::OpenMonthFile(const QString& path, TFrmUnit* unit, bool quiet) {
  ctimer::LoadResult result = unit->OpenDocument(path);
  // The first load's failure is kept apart from the final result, because the password loop
  // replaces the result.
  const bool firstFailed = result == ctimer::LoadFailed;
  // Whether the month was protected is recorded before the password loop; the supervisor check
  // later needs it.
  const bool enciphered = result == ctimer::LoadLocked || unit->Document().OpenedWithFixedKey();
  // The password dialog is made only for a protected month.
  if (result == ctimer::LoadLocked) Dialogs().Password().ClearPassword();
  // The dialog comes back until a password opens the file or the user cancels; cancelling closes
  // the window without a prompt and counts as failed.
  while (result == ctimer::LoadLocked) {
    TFrmPassword& password = Dialogs().Password();
    password.SetConfirmVisible(false);
    const int answer = password.Execute();
    const QString typed = password.Password();
    // The typed password is taken out of the dialog right away so it does not stay in the widget.
    password.ClearPassword();
    if (answer != QDialog::Accepted) {
      unit->CloseWithoutPrompt();
      return 1;
    }
    result = unit->OpenDocument(path, typed);
  }
  const ctimer::MonthDocument& document = unit->Document();
  if (firstFailed || result == ctimer::LoadFailed) {
    if (!quiet) {
      // Say why, so a file that cannot be read is not taken for a damaged one.
      QString text = Message("FrmMain.m_aMOpenFailed", {path});
      if (const std::string reason = document.LastErrorText(); !reason.empty())
        text += QLatin1Char('\n') + FromCp1252(reason);
      ShowMessageBox(this, m_context, text, MsgType::Error, MbOK);
    }
    return 1;
  }
  // The backup name is the full path plus ".bak"; for example, "may.ctm" becomes "may.ctm.bak".
  const QString backup = path + QStringLiteral(".bak");
  // With quiet set, no message boxes are shown, but the result is returned the same way.
  if ((result == ctimer::LoadCorrupt || result == ctimer::LoadUpdated) && document.BackupPending() && !quiet) {
    // Nothing may claim a backup that is not there; the file stays as it
    // is until the backup can be written.
    ShowMessageBox(this, m_context,
                   QStringLiteral("%1 is in an older form, and its backup %2 could not be written (%3). "
                                  "The file is left as it is until its backup can be written.")
                       .arg(path, backup, FromCp1252(ctimer::IoErrorText(document.LastError()))),
                   MsgType::Warning, MbOK);
  } else {
    if (result == ctimer::LoadCorrupt && !quiet)
      ShowMessageBox(this, m_context, Message("FrmMain.m_aMCorrupted", {path, backup}), MsgType::Warning, MbOK);
    if (result == ctimer::LoadUpdated && !quiet)
      ShowMessageBox(this, m_context, Message("FrmMain.m_aMCorrected", {path, backup}), MsgType::Information, MbOK);
  }
  // The file enters the recent list before the supervisor check, so a refused file is still
  // recorded.
  AddRecent(path, true);
  if (!CheckSupervisorMark(unit, enciphered)) return 1;
  // A refused supervisor check gives 1; otherwise 2 for an updated file and 0 for everything else.
  return result == ctimer::LoadUpdated ? 2 : 0;
}

TFrmUnit* TFrmTimer::OpenAutomaticMonth(bool autoBegin) {
  const std::string automatic = m_context.AutomaticMonthFile();
  TFrmUnit* unit = NewMonthWindow(FromPath(automatic));
  ctimer::LoadResult result = unit->OpenAutomaticDocument();
  const bool enciphered = result == ctimer::LoadLocked || unit->Document().OpenedWithFixedKey();
  // The password dialog is made only for a protected month.
  if (result == ctimer::LoadLocked) Dialogs().Password().ClearPassword();
  while (result == ctimer::LoadLocked) {
    TFrmPassword& password = Dialogs().Password();
    password.SetConfirmVisible(false);
    const int answer = password.Execute();
    const QString typed = password.Password();
    password.ClearPassword();
    if (answer != QDialog::Accepted) {
      // A declined password is remembered, so the refresh tick does not ask again for the same
      // automatic month.
      m_declinedAutomatic = automatic;
      unit->CloseWithoutPrompt();
      return nullptr;
    }
    result = unit->OpenAutomaticDocument(typed);
  }
  const std::string path = unit->Document().FilePath();
  // The load failed although the file exists, so the file is unreadable rather than absent.
  if (result == ctimer::LoadFailed && ctimer::FileExists(path)) {
    // The month's file is there but unreadable: it stays untouched and the
    // user hears of it once, instead of a new month that would replace it.
    if (m_reportedAutomatic != path)
      ShowMessageBox(this, m_context, Message("FrmMain.m_aMOpenFailed", {FromPath(path)}), MsgType::Error, MbOK);
    // The path is remembered whether or not the message showed, so repeated ticks report one file
    // only once.
    m_reportedAutomatic = path;
  } else if (result != ctimer::LoadFailed) {
    AddRecent(FromPath(path), true);
    if (!CheckSupervisorMark(unit, enciphered)) {
      // Refused: the refresh tick leaves it alone until the next start.
      m_declinedAutomatic = automatic;
      return nullptr;
    }
  } else if (m_context.settings.CarryBalance) {
    // A month made new here: its balance from the month before.
    unit->MenCarryBalanceClick();
  }
  unit->RestoreClockState(true);
  OfferRecoveryCopy(unit);
  // autoBegin comes only from the caller, and the work start also needs the setting and an enabled
  // Begin command on the active window.
  if (autoBegin && m_context.settings.AutoWorkStart && m_activeUnit &&
      m_activeUnit->Document().EnabledCommands().Begin)
    BtnBeginClick();
  return unit;
}

void TFrmTimer::FillNewMonth(int year, int month, TFrmUnit* unit) {
  if (unit) unit->FillNewMonth(year, month);
}

void TFrmTimer::MenNewClick() {
  TFrmNewMonth& dialog = Dialogs().NewMonth();
  if (dialog.Execute() != QDialog::Accepted) return;
  // A year or month that is not a number falls back to 2000 or 1; for example, "abc" as the year
  // gives 2000.
  const int year = ctimer::ToIntOr(ToCp1252(dialog.YearText().trimmed()), 2000);
  const int month = ctimer::ToIntOr(ToCp1252(dialog.MonthText().trimmed()), 1);
  FillNewMonth(year, month, NewMonthWindow(QString()));
}

void TFrmTimer::MenOpenClick() {
  // The dialog title is the menu text before its tab; for example, "&Open...\tCtrl+O" gives
  // "&Open...".
  const QStringList paths = GetOpenFileNames(this, MenOpen->text().section(QLatin1Char('\t'), 0, 0),
                                             FromPath(m_context.StorageFolder()),
                                             QtFilter(m_context.Text("FrmMain.OpdFile")));
  for (const QString& path : paths) OpenFile(path);
}

void TFrmTimer::MenExitClick() { close(); }

void TFrmTimer::dragEnterEvent(QDragEnterEvent* event) {
  // Any drag carrying URLs is accepted here; unusable entries are skipped at the drop.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TFrmTimer::dropEvent(QDropEvent* event) {
  for (const QUrl& url : event->mimeData()->urls()) {
    const QString path = url.toLocalFile();
    // Non-local URLs give an empty path and are skipped, as are paths longer than 1024 characters.
    if (!path.isEmpty() && path.size() <= 1024) OpenFile(path);
  }
  event->acceptProposedAction();
}

// ---------------------------------------------------------------- recent files

QStringList TFrmTimer::RecentFiles() const {
  QStringList files;
  for (const std::string& path : m_context.settings.Recent) files << FromPath(path);
  return files;
}

void TFrmTimer::AddRecent(const QString& path, bool atTop) {
  // While recording is switched off, nothing is added to the list.
  if (MenDeactivate->isChecked()) return;
  ctimer::AddRecentPath(m_context.settings.Recent, ToPath(path), atTop);
  RebuildRecentMenu();
}

void TFrmTimer::RebuildRecentMenu() {
  for (QAction* item : MenRecent->actions()) {
    MenRecent->removeAction(item);
    // MenClear and MenDeactivate are kept and put back below. The others are deleted later because
    // a recent item may be the one whose triggered signal led here through OpenFile and AddRecent.
    if (item != MenClear && item != MenDeactivate) item->deleteLater();
  }
  for (const QString& path : RecentFiles()) {
    QAction* item = MenRecent->addAction(QFileInfo(path).fileName());
    item->setToolTip(path);
    item->setStatusTip(path);
    connect(item, &QAction::triggered, this, [this, path] {
      // An entry whose file no longer exists does nothing when chosen.
      if (QFileInfo::exists(path)) OpenFile(path);
    });
  }
  MenRecent->addSeparator();
  MenRecent->addAction(MenClear);
  MenRecent->addAction(MenDeactivate);
  // Each month window copies the rebuilt menu for its own File menu.
  SyncRecentMenus();
}

void TFrmTimer::SyncRecentMenus() {
  for (TFrmUnit* unit : m_units) unit->CopyRecentMenu();
}

void TFrmTimer::MenClearClick() {
  m_context.settings.Recent.clear();
  RebuildRecentMenu();
}

void TFrmTimer::MenDeactivateClick() {
  m_context.settings.MenDeactivate = MenDeactivate->isChecked();
  SyncRecentMenus();
}

// ---------------------------------------------------------------- closing

bool TFrmTimer::CloseAllWindows() {
  // The shared answer for all windows is reset unless the caller is already in a close-all
  // sequence.
  if (!m_closingAll) m_answerForAll = ctimer::DialogAnswer::None;
  // A copy is iterated, because each close removes a unit from m_units.
  const QList<TFrmUnit*> units = m_units;
  if (units.isEmpty()) {
    m_childClosed = true;
    return true;
  }
  // Newest windows close first.
  for (auto it = units.crbegin(); it != units.crend(); ++it) {
    QMdiSubWindow* sub = SubWindowOf(*it);
    if (!sub) continue;
    // A window counts as closed only if m_childClosed was set while close() ran. If it stays false
    // the user kept the window: the loop stops and the remaining windows stay open.
    m_childClosed = false;
    sub->close();
    if (!m_childClosed) return false;
  }
  return true;
}

// ---------------------------------------------------------------- arranging

void TFrmTimer::Tile(bool horizontal) {
  QList<QMdiSubWindow*> subs;
  // Only visible, non-minimised windows are tiled, in the order they were made.
  for (QMdiSubWindow* sub : MdiArea->subWindowList(QMdiArea::CreationOrder))
    if (!sub->isMinimized() && sub->isVisible()) subs << sub;
  if (subs.isEmpty()) return;
  const QRect area = MdiArea->viewport()->rect();
  const int n = static_cast<int>(subs.size());
  for (int i = 0; i < n; ++i) {
    // A maximised window would ignore the new geometry, so it is made normal first.
    subs[i]->showNormal();
    if (horizontal) {
      // Integer division can leave a few pixels unused; for example, a height of 500 shared by 3
      // windows gives 166 each, leaving 2.
      const int h = area.height() / n;
      subs[i]->setGeometry(0, i * h, area.width(), h);
    } else {
      const int w = area.width() / n;
      subs[i]->setGeometry(i * w, 0, w, area.height());
    }
  }
}

void TFrmTimer::MenTileClick() { Tile(true); }
void TFrmTimer::MenTileVerticalClick() { Tile(false); }
void TFrmTimer::MenCascadeClick() { MdiArea->cascadeSubWindows(); }

void TFrmTimer::MenArrangeIconsClick() {
  // Minimised windows line up along the bottom edge.
  int x = 0;
  const int bottom = MdiArea->viewport()->height();
  for (QMdiSubWindow* sub : MdiArea->subWindowList(QMdiArea::CreationOrder)) {
    if (!sub->isMinimized()) continue;
    // Each minimised window sits on the bottom edge, to the right of the one before it.
    sub->move(x, bottom - sub->height());
    x += sub->width();
  }
}

void TFrmTimer::MenNextClick() {
  MdiArea->activateNextSubWindow();
  // The area's next or previous window is now active, so its tab is selected to match.
  if (m_activeUnit) ActivateTab(m_activeUnit);
}

void TFrmTimer::MenPreviousClick() {
  MdiArea->activatePreviousSubWindow();
  if (m_activeUnit) ActivateTab(m_activeUnit);
}

// ---------------------------------------------------------------- view and help

void TFrmTimer::MenTodayClick() {
  if (m_activeUnit) m_activeUnit->SelectDay(QString());
}

void TFrmTimer::MenDispTableClick() {
  if (m_activeUnit) m_activeUnit->SetView(false);
  ShowDisplayChoice(false);
}

void TFrmTimer::MenDispCalendarClick() {
  if (m_activeUnit) m_activeUnit->SetView(true);
  ShowDisplayChoice(true);
}

void TFrmTimer::MenDispChartClick() {
  if (m_activeUnit) m_activeUnit->ShowChart();
  // The chart is a third choice, so the calendar button is cleared while the chart is checked.
  MenDispChart->setChecked(true);
  BtnCalendar->setChecked(false);
}

void TFrmTimer::ShowDisplayChoiceOf(const TFrmUnit& unit) {
  // The chart takes precedence over the calendar when the menu and the button show a window's
  // view.
  if (unit.ChartShown()) {
    MenDispChart->setChecked(true);
    BtnCalendar->setChecked(false);
    return;
  }
  ShowDisplayChoice(unit.CalendarShown());
}

void TFrmTimer::BtnCalendarClick() {
  // The button has already toggled when this runs, so its new state picks the view.
  if (BtnCalendar->isChecked())
    MenDispCalendarClick();
  else
    MenDispTableClick();
}

void TFrmTimer::ShowDisplayChoice(bool calendar) {
  (calendar ? MenDispCalendar : MenDispTable)->setChecked(true);
  BtnCalendar->setChecked(calendar);
}

void TFrmTimer::MenSalaryClick() {
  if (m_activeUnit) m_activeUnit->ToggleSalary();
}

void TFrmTimer::MenRefreshClick() {
  if (m_activeUnit) m_activeUnit->RefreshFigures(false);
}

void TFrmTimer::MenHowToUseClick() {
  const QString folder = FromPath(m_context.programFolder);
  // The folder is joined to the file name without a separator, so programFolder has to end with
  // one.
  const QString chm = folder + QStringLiteral("HelpTimer.chm");
  QStringList candidates{chm, folder + QStringLiteral("help/index.html"),
                         folder + QStringLiteral("../share/corvane-timer/help/index.html")};
  // The candidates are tried in order and the first one that is a file opens; if none is found,
  // nothing happens.
  for (const QString& candidate : candidates) {
    if (QFileInfo(candidate).isFile()) {
      QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(candidate).absoluteFilePath()));
      return;
    }
  }
}

void TFrmTimer::MenInfoClick() { Dialogs().About().Execute(); }

// ---------------------------------------------------------------- routed commands

void TFrmTimer::BtnSaveClick() {
  if (m_activeUnit) m_activeUnit->MenSaveClick();
}

void TFrmTimer::BtnPrintClick() {
  if (m_activeUnit) m_activeUnit->MenPrintPreviewClick();
}

void TFrmTimer::BtnCopyClick() {
  if (m_activeUnit) m_activeUnit->MenCopyClick();
}

void TFrmTimer::BtnProtectClick() {
  if (m_activeUnit) m_activeUnit->MenProtectClick();
}

void TFrmTimer::BtnInsertDayClick() {
  if (m_activeUnit) m_activeUnit->MenInsertDayClick();
}

void TFrmTimer::BtnDeleteDayClick() {
  if (m_activeUnit) m_activeUnit->MenDeleteDayClick();
}

void TFrmTimer::BtnBeginClick() {
  if (m_activeUnit) m_activeUnit->BtnBeginClick();
}

void TFrmTimer::BtnBreakClick() {
  if (!m_activeUnit) return;
  m_activeUnit->BtnBreakClick();
  // The break panel appears only when the pause dialog setting is on, and it brings the program
  // forward.
  if (m_context.settings.PauseDialog) {
    ShowBreakPanel();
    BringToFront();
  }
}

void TFrmTimer::BtnContinueClick() {
  if (!m_activeUnit) return;
  m_activeUnit->BtnContinueClick();
  // Continuing hides the break panel if it is showing.
  if (PnlBreak && PnlBreak->isVisible()) PnlBreak->hide();
}

void TFrmTimer::BtnEndClick() {
  if (m_activeUnit) m_activeUnit->BtnEndClick();
}

void TFrmTimer::BtnBreakDialogCancelClick() { PnlBreak->hide(); }

// ---------------------------------------------------------------- clock and tray

void TFrmTimer::ShowTick(TFrmUnit* unit, const ctimer::TickResult& result) {
  // Only the active window's tick sets the program title, and an empty title leaves it as it was.
  if (unit == m_activeUnit && !result.ApplicationTitle.empty()) {
    m_applicationTitle = FromMixed(result.ApplicationTitle);
    UpdateWindowTitle();
  }
  if (TryTray) {
    TryTray->setToolTip(FromMixed(result.TrayHint));
    // The tray image index is clamped to 0 to 12 before it is looked up.
    TryTray->setIcon(ImlTimeImages.value(std::clamp(result.TrayImage, 0, 12)));
  }
  // The warning label changes only when the tick brings a hint.
  if (!result.HintText.empty()) Dialogs().Warning().LblWarning->setText(FromCp1252(result.HintText));
}

void TFrmTimer::ShowHintWindow(const QString& text) {
  BringToFront();
  Dialogs().Warning().ShowHint(text);
}

void TFrmTimer::SetTrayIconShown(bool shown) {
  m_trayShown = shown;
  // The choice is kept in m_trayShown for windows made later, and the icon shows only where a tray
  // exists.
  if (TryTray) TryTray->setVisible(shown && TrayAvailable());
  for (TFrmUnit* unit : m_units) unit->MenTrayIcon->setChecked(shown);
}

void TFrmTimer::TimTimeTimer() {
  const ctimer::DateTime now = m_context.clock->Now();
  // Day and year are zero-padded; for example, day 5 of a year becomes "05", followed by the long
  // month name, the year and the time.
  LblTime->setText(QStringLiteral("%1-%2-%3  %4")
                       .arg(now.day, 2, 10, QLatin1Char('0'))
                       .arg(FromCp1252(m_context.names->LongMonthName(now.month)))
                       .arg(now.year, 4, 10, QLatin1Char('0'))
                       .arg(QString::fromStdString(ctimer::FormatTime(now))));
  // A copy is iterated so that changes to the list during the calls do not disturb the loop.
  const QList<TFrmUnit*> units = m_units;
  for (TFrmUnit* unit : units) unit->MoveToCurrentDay();
  if (m_context.settings.NoAutoFile) return;
  const std::string automatic = m_context.AutomaticMonthFile();
  // An automatic month that was declined this session is not offered again.
  if (automatic == m_declinedAutomatic) return;
  // Nothing happens when a window already holds the automatic month's file.
  for (TFrmUnit* unit : m_units)
    if (unit->Document().FilePath() == automatic) return;
  OpenAutomaticMonth(false);
}

}  // namespace ctimer::ui
