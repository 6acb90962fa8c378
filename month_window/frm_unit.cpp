/*
 * A month window: the table of days, the strip of figures, an optional calendar and chart, the
 * menus, the keyboard shortcuts and two clock timers, all working on one MonthDocument. User
 * commands are handed to the document, and nearly every one ends in AfterCommand, which lines up
 * the timers, figures, views, undo state and change signals with the document. The table selection
 * is copied both ways between the document's table and the view's selection model, and
 * m_syncingSelection stops each direction from echoing the other. The host is either given by the
 * caller or created and owned by the window when it runs on its own. Closing asks the core for a
 * decision and saves before the window goes.
 */
#include "month_window/frm_unit.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/data_folder.h"
#include "core/file_io.h"
#include "core/shortcut_text.h"
#include "core/status_line.h"
#include "month_window/calendar_view.h"
#include "month_window/chart_view.h"
#include "month_window/month_table_model.h"
#include "month_window/month_window_style.h"
#include "dialogs/frm_print_preview.h"
#include "month_window/month_window_host.h"
#include "month_window/print_source.h"
#include "month_window/up_down.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {

// Gives the item an object name as well as its text, so it can be found by name. The text is only
// a default that LookupTexts later replaces with the looked-up one.
QAction* MakeItem(QMenu* menu, const char* name, const QString& text) {
  auto* action = menu->addAction(text);
  action->setObjectName(QLatin1String(name));
  return action;
}

}  // namespace

// m_host refers either to the given host or, when none is given, to the host this window creates
// and keeps in m_ownHost.
TFrmUnit::TFrmUnit(AppContext& context, MonthWindowHost* host, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_ownHost(host ? nullptr : std::make_unique<MonthWindowHost>(context, this)),
      m_host(host ? *host : *m_ownHost),
      m_document(context.settings, context.texts, *context.clock, *context.names) {
  setObjectName(QStringLiteral("FrmUnit"));
  m_document.SetFileNames(*context.fileNames);
  // The document reports back through this window as its listener until the destructor clears it
  // again.
  m_document.SetListener(this);
  resize(753, 303);

  PnlMain = new QWidget(this);
  PnlMain->setObjectName(QStringLiteral("PnlMain"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(PnlMain);
  auto* layout = new QVBoxLayout(PnlMain);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // BuildStrip has to run before PnlView is added, and BuildTable before StgTime is added. The
  // table gets stretch 1, so it takes all the height the strip leaves.
  BuildStrip();
  layout->addWidget(PnlView);
  BuildTable();
  layout->addWidget(StgTime, 1);
  // The calendar is built when it is first shown (SetView).

  TimWork = new QTimer(this);
  // One timer for work and one for break. SyncTimers keeps each one running only while the
  // document names it as the running timer.
  TimWork->setObjectName(QStringLiteral("TimWork"));
  TimBreak = new QTimer(this);
  TimBreak->setObjectName(QStringLiteral("TimBreak"));
  connect(TimWork, &QTimer::timeout, this, &TFrmUnit::TimWorkTimer);
  connect(TimBreak, &QTimer::timeout, this, &TFrmUnit::TimBreakTimer);

  // The menus and actions have to exist before the shortcut contexts and the first AfterCommand
  // touch them.
  BuildMenus();
  BuildActions();
  ConnectInputs();
  setWindowTitle(Caption());
  // The table is named like the window's tab, whichever way the name came.
  connect(this, &TFrmUnit::captionChanged, this, [this] { StgTime->setAccessibleName(Caption()); });
  // On its own the window is always the active one.
  if (m_ownHost) SetShortcutsActive(true);
  // Brings the timers, figures and signals in line with the fresh document once, before the window
  // is shown.
  AfterCommand();
}

TFrmUnit::~TFrmUnit() {
  // The document stops calling back into a window that is being destroyed.
  m_document.SetListener(nullptr);
  // No filtering of a view that is being torn down.
  StgTime->viewport()->removeEventFilter(this);
  StgTime->removeEventFilter(this);
  // The view goes before the model it shows.
  delete StgTime;
  StgTime = nullptr;
  // The calendar reads the document, which goes before the child widgets.
  delete DrgTime;
  DrgTime = nullptr;
  delete DrgChart;
  DrgChart = nullptr;
}

// Looks up a translated text by its key through the application context.
QString TFrmUnit::Text(const char* key) const { return m_context.Text(key); }

// An untitled document carries its built-in name in the 1252 code page, while a real path is
// converted as a file path. Comparing with UntitledName picks the conversion.
QString TFrmUnit::FilePath() const {
  const std::string& path = m_document.FilePath();
  return path == m_document.UntitledName() ? FromCp1252(path) : FromPath(path);
}

QString TFrmUnit::Caption() const {
  const std::string& caption = m_document.Caption();
  return caption == m_document.UntitledName() ? FromCp1252(caption) : FromPath(caption);
}

// This is false until the calendar has been built, because DrgTime stays null until then.
// isVisibleTo measures against PnlMain, so the answer holds even while the window itself is
// hidden.
bool TFrmUnit::CalendarShown() const { return DrgTime && DrgTime->isVisibleTo(PnlMain); }

// ---------------------------------------------------------------- table

void TFrmUnit::BuildTable() {
  StgTime = new QTableView(PnlMain);
  StgTime->setObjectName(QStringLiteral("StgTime"));
  // The model reads the document's table directly. The window owns the model as its Qt parent, and
  // the view owns the delegate.
  m_model = new MonthTableModel(m_document.Table(), this);
  StgTime->setModel(m_model);
  StgTime->setItemDelegate(new MonthTableDelegate(StgTime));
  StgTime->setFrameShape(QFrame::NoFrame);
  // Tab reaches the table like any other control.
  StgTime->setFocusPolicy(Qt::StrongFocus);
  // Tab leaves the table instead of stepping from cell to cell.
  StgTime->setTabKeyNavigation(false);
  StgTime->setShowGrid(true);
  StgTime->setWordWrap(false);
  // Whole rows are selected, in one unbroken block, to match the store's selection, which is given
  // by a top row and a bottom row.
  StgTime->setSelectionBehavior(QAbstractItemView::SelectRows);
  StgTime->setSelectionMode(QAbstractItemView::ContiguousSelection);
  // Cells are never edited in place. Days are changed through the edit commands and by double
  // click.
  StgTime->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StgTime->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  StgTime->setContextMenuPolicy(Qt::CustomContextMenu);
  StgTime->verticalHeader()->hide();
  StgTime->verticalHeader()->setMinimumSectionSize(1);
  // Every row has the fixed height kRowHeight, which eventFilter divides into the viewport height
  // to count the visible rows.
  StgTime->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StgTime->verticalHeader()->setDefaultSectionSize(MonthTableModel::kRowHeight);
  StgTime->horizontalHeader()->setMinimumSectionSize(1);
  StgTime->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  StgTime->horizontalHeader()->setHighlightSections(false);
  StgTime->horizontalHeader()->setFixedHeight(MonthTableModel::kRowHeight + 2);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  StgTime->setFont(font);
  StgTime->horizontalHeader()->setFont(font);
  MonthWindowStyle::ApplyToTable(StgTime);
  // The selection shows also while the table has no focus.
  QPalette palette = StgTime->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  StgTime->setPalette(palette);
  // Starting widths in pixels, one for each column in order. The loop reads one entry per model
  // column.
  const int widths[] = {72, 37, 116, 49, 66, 66, 53, 54, 69, 63};
  for (int c = 0; c < m_model->columnCount(); ++c) StgTime->horizontalHeader()->resizeSection(c, widths[c]);

  // Selection changes on the store side are pushed into the view. After a full model reset, the
  // sizes and the selection are laid out again.
  connect(m_model, &MonthTableModel::storeSelectionChanged, this, &TFrmUnit::ShowStoreSelection);
  connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
    FormResize();
    ShowStoreSelection();
  });
  connect(StgTime->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TFrmUnit::ViewSelectionChanged);
  connect(StgTime, &QTableView::clicked, this, &TFrmUnit::StgTimeClick);
  connect(StgTime, &QTableView::doubleClicked, this, &TFrmUnit::StgTimeDblClick);
  // The pop-up menu opens at the click position, mapped to global coordinates, and only while the
  // window is not locked.
  connect(StgTime, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    if (!m_locked) PopStgTime->popup(StgTime->viewport()->mapToGlobal(pos));
  });
  // A scroll made by the user tells the store its new top row. The guard skips this while
  // ShowStoreSelection is moving the scroll bar itself, and it is raised during SetTopRow so any
  // selection echo from the store is ignored.
  connect(StgTime->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (m_syncingSelection) return;
    m_shownTopRow = MonthTableModel::StoreRow(value);
    m_syncingSelection = true;
    m_document.Table().SetTopRow(m_shownTopRow);
    m_syncingSelection = false;
  });
  // The table is filtered for keys, and its viewport for resizes.
  StgTime->installEventFilter(this);
  StgTime->viewport()->installEventFilter(this);
}

// Copies the store's selection and top row into the view. It returns at once while another copy is
// running, before the table exists, or when the model is empty. The current index goes on column
// 1, or on column 0 when there is only one column, and does not change the selection.
void TFrmUnit::ShowStoreSelection() {
  if (m_syncingSelection || !StgTime) return;
  const ctimer::MonthTable& table = m_document.Table();
  const int rows = m_model->rowCount();
  const int columns = m_model->columnCount();
  if (rows <= 0 || columns <= 0) return;
  m_syncingSelection = true;
  const ctimer::GridSelection s = table.Selection();
  // The rows are clamped into the model, and the bottom row is never above the top row. In a
  // 10-row model, model rows 5 to 2 become 5 to 5, and 12 to 14 become 9 to 9.
  const int top = std::clamp(MonthTableModel::ModelRow(s.top), 0, rows - 1);
  const int bottom = std::clamp(MonthTableModel::ModelRow(s.bottom), top, rows - 1);
  const QItemSelection selection(m_model->index(top, 0), m_model->index(bottom, columns - 1));
  StgTime->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  StgTime->selectionModel()->setCurrentIndex(m_model->index(top, std::min(1, columns - 1)),
                                             QItemSelectionModel::NoUpdate);
  // The scroll bar moves only when the store's top row differs from the one last shown, so a
  // scroll the user just made is not undone.
  if (table.TopRow() != m_shownTopRow) {
    m_shownTopRow = table.TopRow();
    StgTime->verticalScrollBar()->setValue(MonthTableModel::ModelRow(m_shownTopRow));
  }
  StgTime->viewport()->update();
  m_syncingSelection = false;
}

// Takes the view's selection back into the store. selectedIndexes holds one index for each
// selected cell, so the loop reduces them to the lowest and the highest row.
void TFrmUnit::ViewSelectionChanged() {
  if (m_syncingSelection) return;
  const QModelIndexList indexes = StgTime->selectionModel()->selectedIndexes();
  if (indexes.isEmpty()) return;
  int top = indexes.first().row();
  int bottom = top;
  for (const QModelIndex& index : indexes) {
    top = std::min(top, index.row());
    bottom = std::max(bottom, index.row());
  }
  // The guard stops the store's selection signal from running ShowStoreSelection and writing the
  // same selection back into the view.
  m_syncingSelection = true;
  m_document.Table().SetSelection({1, MonthTableModel::StoreRow(top), m_document.Table().ColumnCount() - 1,
                                   MonthTableModel::StoreRow(bottom)});
  m_syncingSelection = false;
  // Keys move the selection as the mouse does: the day panel follows both.
  m_document.StgTimeClick();
  ShowFigures();
  // The calendar and the chart follow the new day only while they are showing.
  if (CalendarShown()) DrgTime->FollowTableSelection();
  if (ChartShown()) DrgChart->FollowTableSelection();
}

// Exact Ctrl+C on the table is consumed on both press and release, so the view never copies a
// single cell. Shift or Alt held with it makes the masked modifiers differ, and the key passes on.
bool TFrmUnit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StgTime) {
    auto* key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
                    ? static_cast<QKeyEvent*>(event)
                    : nullptr;
    // Ctrl+C copies the day when the key is released, instead of the view's
    // own copy of one cell.
    // Ctrl+Shift+C is the main window's Continue.
    const auto modifiers = key ? key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)
                               : Qt::KeyboardModifiers();
    if (key && key->key() == Qt::Key_C && modifiers == Qt::ControlModifier) {
      // Only the release of a key that is not repeating copies, so holding the keys down copies
      // once.
      if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat()) MenCopyClick();
      return true;
    }
  }
  if (watched == StgTime->viewport() && event->type() == QEvent::Resize) {
    // The store learns how many whole rows fit. With a row height of 16, a 200-pixel viewport
    // gives 12. The result is at least 1 even when the viewport is shorter than one row.
    m_document.Table().SetVisibleRows(std::max(1, StgTime->viewport()->height() / MonthTableModel::kRowHeight));
  }
  return QWidget::eventFilter(watched, event);
}

// The document updates the day panel for the clicked row, and the figures are redrawn after it.
void TFrmUnit::StgTimeClick() {
  m_document.StgTimeClick();
  ShowFigures();
}

// The date is converted to the 1252 code page for the document. The figures are redrawn whether or
// not the day was found, and the result tells the caller which.
bool TFrmUnit::SelectDay(const QString& date) {
  const bool found = m_document.SelectDay(ToCp1252(date));
  ShowFigures();
  return found;
}

// ---------------------------------------------------------------- menus

void TFrmUnit::BuildMenus() {
  // The texts here are defaults. LookupTexts replaces them with the looked-up texts when the
  // window is first shown.
  MenFile = new QMenu(QStringLiteral("&File"), this);
  MenFile->setObjectName(QStringLiteral("MenFile"));
  MenFile->setToolTipsVisible(true);
  MenNew = MakeItem(MenFile, "MenNew", QStringLiteral("&New"));
  MenOpen = MakeItem(MenFile, "MenOpen", QStringLiteral("&Open..."));
  MenSave = MakeItem(MenFile, "MenSave", QStringLiteral("&Save"));
  MenSaveAs = MakeItem(MenFile, "MenSaveAs", QStringLiteral("Save &as..."));
  MenPrint = MakeItem(MenFile, "MenPrint", QStringLiteral("&Print"));
  MenPrintPreview = MakeItem(MenFile, "MenPrintPreview", QStringLiteral("Print preview"));
  MenClose = MakeItem(MenFile, "MenClose", QStringLiteral("&Close"));
  MenCloseAll = MakeItem(MenFile, "MenCloseAll", QStringLiteral("Close all"));
  MenFile->addSeparator();
  // The recent submenu stays empty here and is filled by CopyRecentMenu.
  MenRecent = new QMenu(QStringLiteral("Recent"), MenFile);
  MenRecent->setObjectName(QStringLiteral("MenRecent"));
  MenRecent->setToolTipsVisible(true);
  MenFile->addMenu(MenRecent);
  MenFile->addSeparator();
  MenProperties = MakeItem(MenFile, "MenProperties", QStringLiteral("Properties"));
  MenExit = MakeItem(MenFile, "MenExit", QStringLiteral("E&xit"));

  MenEdit = new QMenu(QStringLiteral("&Edit"), this);
  MenEdit->setObjectName(QStringLiteral("MenEdit"));
  MenInsertDay = MakeItem(MenEdit, "MenInsertDay", QStringLiteral("Edit day(s)"));
  MenEditBegin = MakeItem(MenEdit, "MenEditBegin", QStringLiteral("Edit begin"));
  MenEditBreaks = MakeItem(MenEdit, "MenEditBreaks", QStringLiteral("Edit break"));
  MenEditEnd = MakeItem(MenEdit, "MenEditEnd", QStringLiteral("Edit end"));
  MenEdit->addSeparator();
  MenDeleteDay = MakeItem(MenEdit, "MenDeleteDay", QStringLiteral("Delete day"));
  MenEdit->addSeparator();
  MenCut = MakeItem(MenEdit, "MenCut", QStringLiteral("Cut"));
  MenCopy = MakeItem(MenEdit, "MenCopy", QStringLiteral("&Copy"));
  MenPaste = MakeItem(MenEdit, "MenPaste", QStringLiteral("Paste"));
  BuildBalanceMenu();
  MenEdit->addSeparator();
  MenProtect = MakeItem(MenEdit, "MenProtect", QStringLiteral("Protect"));
  MenRemoveProtection = MakeItem(MenEdit, "MenRemoveProtection", QStringLiteral("Remove protection"));
  MenEdit->addSeparator();
  MenTrayIcon = MakeItem(MenEdit, "MenTrayIcon", QStringLiteral("Tray icon"));
  // The tray icon item starts checked. Ctrl+T and the menu item both toggle it.
  MenTrayIcon->setCheckable(true);
  MenTrayIcon->setChecked(true);
  BuildUndoMenu();

  // The pop-up menu of the table, opened from customContextMenuRequested.
  PopStgTime = new QMenu(this);
  PopStgTime->setObjectName(QStringLiteral("PopStgTime"));
  MenPEditDay = MakeItem(PopStgTime, "MenPEditDay", QStringLiteral("Edit day"));
  MenPEditBegin = MakeItem(PopStgTime, "MenPEditBegin", QStringLiteral("Edit begin"));
  MenPEditBreaks = MakeItem(PopStgTime, "MenPEditBreaks", QStringLiteral("Edit break(s)"));
  MenPEditEnd = MakeItem(PopStgTime, "MenPEditEnd", QStringLiteral("Edit end"));
  PopStgTime->addSeparator();
  MenPDeleteDay = MakeItem(PopStgTime, "MenPDeleteDay", QStringLiteral("Delete day"));
  PopStgTime->addSeparator();
  MenPCut = MakeItem(PopStgTime, "MenPCut", QStringLiteral("Cut"));
  MenPCopy = MakeItem(PopStgTime, "MenPCopy", QStringLiteral("&Copy"));
  MenPPaste = MakeItem(PopStgTime, "MenPPaste", QStringLiteral("Paste"));

  connect(MenNew, &QAction::triggered, this, &TFrmUnit::MenNewClick);
  connect(MenOpen, &QAction::triggered, this, &TFrmUnit::MenOpenClick);
  connect(MenSave, &QAction::triggered, this, &TFrmUnit::MenSaveClick);
  connect(MenSaveAs, &QAction::triggered, this, &TFrmUnit::MenSaveAsClick);
  connect(MenPrint, &QAction::triggered, this, &TFrmUnit::MenPrintClick);
  connect(MenPrintPreview, &QAction::triggered, this, &TFrmUnit::MenPrintPreviewClick);
  connect(MenClose, &QAction::triggered, this, &TFrmUnit::MenCloseClick);
  connect(MenCloseAll, &QAction::triggered, this, &TFrmUnit::MenCloseAllClick);
  connect(MenProperties, &QAction::triggered, this, &TFrmUnit::MenPropertiesClick);
  connect(MenExit, &QAction::triggered, this, &TFrmUnit::MenExitClick);
  connect(MenInsertDay, &QAction::triggered, this, &TFrmUnit::MenInsertDayClick);
  // The Edit menu's begin, break and end items run the pop-up menu's handlers, so both menus do
  // the same thing.
  connect(MenEditBegin, &QAction::triggered, this, &TFrmUnit::MenPEditBeginClick);
  connect(MenEditBreaks, &QAction::triggered, this, &TFrmUnit::MenPEditBreaksClick);
  connect(MenEditEnd, &QAction::triggered, this, &TFrmUnit::MenPEditEndClick);
  connect(MenDeleteDay, &QAction::triggered, this, &TFrmUnit::MenDeleteDayClick);
  connect(MenCut, &QAction::triggered, this, &TFrmUnit::MenCutClick);
  connect(MenCopy, &QAction::triggered, this, &TFrmUnit::MenCopyClick);
  connect(MenPaste, &QAction::triggered, this, &TFrmUnit::MenPasteClick);
  connect(MenProtect, &QAction::triggered, this, &TFrmUnit::MenProtectClick);
  connect(MenRemoveProtection, &QAction::triggered, this, &TFrmUnit::MenRemoveProtectionClick);
  connect(MenTrayIcon, &QAction::triggered, this, &TFrmUnit::MenTrayIconClick);
  // Edit day in the pop-up menu does what a double click on the table does.
  connect(MenPEditDay, &QAction::triggered, this, &TFrmUnit::StgTimeDblClick);
  connect(MenPEditBegin, &QAction::triggered, this, &TFrmUnit::MenPEditBeginClick);
  connect(MenPEditBreaks, &QAction::triggered, this, &TFrmUnit::MenPEditBreaksClick);
  connect(MenPEditEnd, &QAction::triggered, this, &TFrmUnit::MenPEditEndClick);
  connect(MenPDeleteDay, &QAction::triggered, this, &TFrmUnit::MenDeleteDayClick);
  connect(MenPCut, &QAction::triggered, this, &TFrmUnit::MenCutClick);
  connect(MenPCopy, &QAction::triggered, this, &TFrmUnit::MenCopyClick);
  connect(MenPPaste, &QAction::triggered, this, &TFrmUnit::MenPasteClick);
}

// Each action is added to the window with the WidgetShortcut context, so its key fires only while
// the window itself has focus, until SetShortcutsActive widens it.
void TFrmUnit::BuildActions() {
  auto make = [this](QAction*& action, const char* name, QKeySequence key, auto handler) {
    action = new QAction(QLatin1String(name), this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, handler);
    addAction(action);
  };
  make(ActNew, "ActNew", QKeySequence(Qt::CTRL | Qt::Key_N), &TFrmUnit::MenNewClick);
  make(ActOpen, "ActOpen", QKeySequence(Qt::CTRL | Qt::Key_O), &TFrmUnit::MenOpenClick);
  make(ActSave, "ActSave", QKeySequence(Qt::CTRL | Qt::Key_S), &TFrmUnit::MenSaveClick);
  make(ActPrint, "ActPrint", QKeySequence(Qt::CTRL | Qt::Key_P), &TFrmUnit::MenPrintClick);
  make(ActProperties, "ActProperties", QKeySequence(Qt::CTRL | Qt::Key_I), &TFrmUnit::MenPropertiesClick);
  make(ActExit, "ActExit", QKeySequence(Qt::CTRL | Qt::Key_Q), &TFrmUnit::MenExitClick);
  make(ActEditDay, "ActEditDay", QKeySequence(Qt::CTRL | Qt::Key_Insert), &TFrmUnit::MenInsertDayClick);
  make(ActEditBegin, "ActEditBegin", QKeySequence(Qt::CTRL | Qt::Key_B), &TFrmUnit::MenPEditBeginClick);
  make(ActEditBreak, "ActEditBreak", QKeySequence(Qt::CTRL | Qt::Key_R), &TFrmUnit::MenPEditBreaksClick);
  make(ActEditEnd, "ActEditEnd", QKeySequence(Qt::CTRL | Qt::Key_E), &TFrmUnit::MenPEditEndClick);
  make(ActDeleteDay, "ActDeleteDay", QKeySequence(Qt::CTRL | Qt::Key_Delete), &TFrmUnit::MenDeleteDayClick);
  // Ctrl+T toggles the check mark as the menu item does.
  make(ActTrayIcon, "ActTrayIcon", QKeySequence(Qt::CTRL | Qt::Key_T), [this] {
    MenTrayIcon->setChecked(!MenTrayIcon->isChecked());
    MenTrayIconClick();
  });
}

// An active window gives its actions the WindowShortcut context, so the keys work from any child
// of the window. An inactive one falls back to WidgetShortcut, so windows do not compete for the
// same keys.
void TFrmUnit::SetShortcutsActive(bool active) {
  m_shortcutsActive = active;
  // New, Open and Exit are the main window's own shortcuts as well; only
  // the main window's fire, so they are never ambiguous.
  const bool own = m_ownHost != nullptr;
  for (QAction* action : {ActSave, ActPrint, ActProperties, ActEditDay, ActEditBegin, ActEditBreak, ActEditEnd,
                          ActDeleteDay, ActTrayIcon, ActUndo, ActRedo})
    action->setShortcutContext(active ? Qt::WindowShortcut : Qt::WidgetShortcut);
  for (QAction* action : {ActNew, ActOpen, ActExit})
    action->setShortcutContext(active && own ? Qt::WindowShortcut : Qt::WidgetShortcut);
}

// Sets every caption, tooltip and accessible name from the text store. The order matters: the
// tooltips are set before the up-down controls copy them as field names, and the labels get their
// texts before the derived captions and the name lambda read them.
void TFrmUnit::LookupTexts() {
  struct MenuText {
    QAction* item;
    const char* key;
  };
  const MenuText menus[] = {
      {MenNew, "FrmUnit.MenNew"},           {MenOpen, "FrmUnit.MenOpen"},
      {MenClose, "FrmUnit.MenClose"},       {MenSave, "FrmUnit.MenSave"},
      {MenSaveAs, "FrmUnit.MenSaveAs"},     {MenPrint, "FrmUnit.MenPrint"},
      {MenPrintPreview, "FrmUnit.MenPrintPreview"}, {MenCloseAll, "FrmUnit.MenCloseAll"},
      {MenProperties, "FrmUnit.MenProperties"}, {MenExit, "FrmUnit.MenExit"},
      {MenDeleteDay, "FrmUnit.MenDeleteDay"}, {MenInsertDay, "FrmUnit.MenInsertDay"},
      {MenCopy, "FrmUnit.MenCopy"},         {MenCut, "FrmUnit.MenCut"},
      {MenPaste, "FrmUnit.MenPaste"},       {MenProtect, "FrmUnit.MenProtect"},
      {MenRemoveProtection, "FrmUnit.MenRemoveProtection"}, {MenPEditDay, "FrmUnit.MenPEditDay"},
      {MenPEditBegin, "FrmUnit.MenPEditBegin"}, {MenPEditBreaks, "FrmUnit.MenPEditBreaks"},
      {MenPEditEnd, "FrmUnit.MenPEditEnd"},
  };
  for (const MenuText& c : menus) c.item->setText(Text(c.key));
  MenFile->setTitle(Text("FrmUnit.MenFile"));
  MenEdit->setTitle(Text("FrmUnit.MenEdit"));

  struct Label {
    QLabel* label;
    const char* key;
  };
  const Label labels[] = {
      {LblMonth, "FrmUnit.LblMonth"},         {LblDayCurrent, "FrmUnit.LblDayCurrent"},
      {LblMonthCurrent, "FrmUnit.LblCurrentMonth"}, {LblMonthOver, "FrmUnit.LblOverMonth"},
      {LblDayOver, "FrmUnit.LblDayOver"},     {LblWorkDay, "FrmUnit.Lblworks"},
      {LblWorkMonth, "FrmUnit.LblMworks"},    {LblMonthShouldBe, "FrmUnit.LblShouldBe"},
      {LblDaySettings, "FrmUnit.LblOneDay"},  {LblDays, "FrmUnit.LblDays"},
      {LblLastMonth, "FrmUnit.LblLastMonth"}, {LblHolidays, "FrmUnit.LblHolidays"},
      {LblSlidings, "FrmUnit.LblSlidings"},   {LblIllness, "FrmUnit.LblIllness"},
      {LblHolidaysByLand, "FrmUnit.LblHolidaysByLand"}, {LblSalaryDay, "FrmUnit.LblSalary"},
  };
  for (const Label& l : labels) l.label->setText(Text(l.key));
  // The today label comes from the document and is converted from the 1252 code page.
  LblDay->setText(FromCp1252(m_document.TodayTitle()));

  struct Hint {
    QWidget* field;
    const char* key;
  };
  const Hint hints[] = {
      {EdtWorkLastMonthHours, "FrmUnit.EdtLastMonthHours"},
      {EdtWorkLastMonthMinutes, "FrmUnit.EdtLastMonthMinutes"},
      {EdtBreakLastMonthHours, "FrmUnit.EdtLastMonthBreakHours"},
      {EdtBreakLastMonthMinutes, "FrmUnit.EdtLastMonthBreakMinutes"},
      {EdtWorkDayHours, "FrmUnit.EdtJobHours"},
      {EdtWorkDayMinutes, "FrmUnit.EdtJobMinutes"},
      {EdtBreakDayHours, "FrmUnit.EdtBreakHours"},
      {EdtBreakDayMinutes, "FrmUnit.EdtBreakMinutes"},
      {EdtWorkToday, "FrmUnit.LblWork"},
      {EdtBreakToday, "FrmUnit.LblBreak"},
      {EdtWorkTodayOver, "FrmUnit.Lblworksover"},
      {EdtBreakTodayOver, "FrmUnit.Lblbreaksover"},
      {EdtWorkMonth, "FrmUnit.LblMWork"},
      {EdtBreakMonth, "FrmUnit.LblMBreak"},
      {EdtWorkMonthOver, "FrmUnit.LblMworksover"},
      {EdtBreakMonthOver, "FrmUnit.LblMbreaksover"},
      {EdtSalaryAmount, "FrmUnit.EdtSalary"},
      {EdtSalaryCurrency, "FrmUnit.EdtSalaryCurrency"},
  };
  for (const Hint& h : hints) {
    h.field->setToolTip(Text(h.key));
    // Screen readers read the same words as the tooltip.
    h.field->setAccessibleName(h.field->toolTip());
  }
  const std::pair<UpDown*, QLineEdit*> upDowns[] = {
      {UpdWorkDayHours, EdtWorkDayHours},         {UpdWorkDayMinutes, EdtWorkDayMinutes},
      {UpdBreakDayHours, EdtBreakDayHours},       {UpdBreakDayMinutes, EdtBreakDayMinutes},
      {UpdWorkLastMonthHours, EdtWorkLastMonthHours}, {UpdWorkLastMonthMinutes, EdtWorkLastMonthMinutes},
      {UpdBreakLastMonthHours, EdtBreakLastMonthHours}, {UpdBreakLastMonthMinutes, EdtBreakLastMonthMinutes},
  };
  // Each up-down control takes the tooltip of the field it steps as its name.
  for (const auto& [upDown, field] : upDowns) upDown->SetFieldName(field->toolTip());

  // Derived captions.
  const QString breakCaption = Text("FrmMain.BtnBreak") + QLatin1Char(':');
  LblBreakDay->setText(breakCaption);
  LblBreakMonth->setText(breakCaption);
  LblWorkLastMonth->setText(LblWorkDay->text());
  LblBreakLastMonth->setText(LblBreakDay->text());
  LblSalaryMonth->setText(LblSalaryDay->text());
  // Each pair of menu items shares one looked-up text, copied from the item that has a text key in
  // the table above.
  MenPCopy->setText(MenCopy->text());
  MenPCut->setText(MenCut->text());
  MenPPaste->setText(MenPaste->text());
  MenPDeleteDay->setText(MenDeleteDay->text());
  MenEditBegin->setText(MenPEditBegin->text());
  MenEditBreaks->setText(MenPEditBreaks->text());
  MenEditEnd->setText(MenPEditEnd->text());
  LookupBalanceMenuTexts();
  ShowUndoState();

  // Figures without a hint of their own are named after their row and column.
  auto name = [](QLineEdit* field, const QLabel* row, const QLabel* column) {
    field->setAccessibleName(row->text() + QLatin1Char(' ') + column->text());
  };
  name(EdtWorkDay, LblWorkDay, LblDayCurrent);
  name(EdtWorkDayOver, LblWorkDay, LblDayOver);
  name(EdtBreakDay, LblBreakDay, LblDayCurrent);
  name(EdtBreakDayOver, LblBreakDay, LblDayOver);
  name(EdtWorkMonthShouldBe, LblWorkMonth, LblMonthShouldBe);
  name(EdtBreakMonthShouldBe, LblBreakMonth, LblMonthShouldBe);
  name(EdtSalaryToday, LblSalaryDay, LblDay);
  name(EdtSalaryDay, LblSalaryDay, LblDayCurrent);
  name(EdtSalaryMonth, LblSalaryMonth, LblMonth);
  // The labels are resized to their new texts before ArrangeStrip places them.
  for (QLabel* label : findChildren<QLabel*>()) label->adjustSize();
  ArrangeStrip();
  StgTime->setAccessibleName(Caption());
}

// Builds the item's caption with the key spelled out in the text store's words. ShortcutCaption
// takes and returns 1252 text, so the item text is converted both ways.
bool TFrmUnit::ShowShortcut(QAction* item, bool ctrl, bool del, bool ins, const char* key) {
  const ctimer::ShortcutWords words = ctimer::ShortcutWords::From(m_context.texts);
  ctimer::ShortcutKey shortcut;
  shortcut.ctrl = ctrl;
  shortcut.del = del;
  shortcut.ins = ins;
  shortcut.key = key;
  item->setText(FromCp1252(ctimer::ShortcutCaption(ToCp1252(item->text()), shortcut, words)));
  return true;
}

void TFrmUnit::ShowShortcutTexts() {
  // This has to run after LookupTexts, which overwrites the captions these shortcuts are appended
  // to. The keys match the ones set in BuildActions.
  ShowShortcut(MenNew, true, false, false, "N");
  ShowShortcut(MenOpen, true, false, false, "O");
  ShowShortcut(MenSave, true, false, false, "S");
  ShowShortcut(MenPrint, true, false, false, "P");
  ShowShortcut(MenProperties, true, false, false, "I");
  ShowShortcut(MenExit, true, false, false, "Q");
  ShowShortcut(MenInsertDay, true, false, true, "");
  ShowShortcut(MenEditBegin, true, false, false, "B");
  ShowShortcut(MenEditBreaks, true, false, false, "R");
  ShowShortcut(MenEditEnd, true, false, false, "E");
  ShowShortcut(MenDeleteDay, true, true, false, "");
  ShowShortcut(MenTrayIcon, true, false, false, "T");
}

// Mirrors the host's recent-files menu. Without a host menu, the submenu stays disabled under the
// default title. Each copy hands the command to its original, so the copy's checked state is only
// a snapshot taken now.
void TFrmUnit::CopyRecentMenu() {
  MenRecent->clear();
  QMenu* source = m_host.RecentMenu();
  if (!source) {
    MenRecent->setTitle(Text("FrmMain.MenRecent"));
    MenRecent->setEnabled(false);
    return;
  }
  MenRecent->setTitle(source->title());
  MenRecent->setEnabled(true);
  for (QAction* item : source->actions()) {
    if (item->isSeparator()) {
      MenRecent->addSeparator();
      continue;
    }
    QAction* copy = MenRecent->addAction(item->text());
    copy->setObjectName(item->objectName());
    copy->setToolTip(item->toolTip());
    copy->setStatusTip(item->statusTip());
    copy->setCheckable(item->isCheckable());
    copy->setChecked(item->isChecked());
    copy->setEnabled(item->isEnabled());
    // The original runs the command; a checkable original toggles itself.
    connect(copy, &QAction::triggered, item, [item] { item->trigger(); });
  }
}

// ---------------------------------------------------------------- life

void TFrmUnit::FormShow() {
  // Runs only on the first show. Later shows leave the texts and the layout as they are.
  if (m_shown) return;
  m_shown = true;
  // Without a salary column, the strip is laid out without the salary fields before the texts are
  // sized.
  if (!m_document.SalaryColumnShown()) PlaceSalaryLayout(false);
  LookupTexts();
  CopyRecentMenu();
  ShowShortcutTexts();
  // A window opened while the host is locked starts out locked as well.
  if (m_host.SupervisorLocked()) ApplySupervisorLock(true);
  FormResize();
  ShowFigures();
}

void TFrmUnit::showEvent(QShowEvent* event) {
  FormShow();
  QWidget::showEvent(event);
}

void TFrmUnit::resizeEvent(QResizeEvent* event) {
  // The base class handles the resize first, then the window lays itself out again.
  QWidget::resizeEvent(event);
  FormResize();
}

// The document's clock is switched off and then put back from its stored state without scrolling,
// before the host selects this window's tab.
void TFrmUnit::FormActivate() {
  m_document.DisableClock();
  m_document.RestoreClockState(false);
  AfterCommand();
  m_host.ActivateTab(this);
}

// The title, the table's accessible name and the captionChanged signal all follow the new name.
void TFrmUnit::SetFileName(const QString& path) {
  m_document.SetFileName(ToPath(path));
  setWindowTitle(Caption());
  StgTime->setAccessibleName(Caption());
  emit captionChanged();
  AfterCommand();
}

void TFrmUnit::SetModified(bool modified) {
  m_document.SetModified(modified);
  AfterCommand();
}

// The document is marked to close silently. The window then closes its MDI frame if it sits in
// one, or else itself.
void TFrmUnit::CloseWithoutPrompt() {
  m_document.SetCloseSilently(true);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

// When the window sits in an MDI frame, the frame is closed, which takes the whole sub-window
// away.
void TFrmUnit::MenCloseClick() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

void TFrmUnit::MenCloseAllClick() { m_host.CloseAllWindows(); }
void TFrmUnit::MenNewClick() { m_host.RunNew(); }
void TFrmUnit::MenOpenClick() { m_host.RunOpen(); }
void TFrmUnit::MenExitClick() { m_host.RunExit(); }
// Printing and print preview both use a print source built from this window, through the host's
// shared dialogs.
void TFrmUnit::MenPrintClick() { m_host.Dialogs().PrintPreview().PrintMonth(PrintSourceOf(*this)); }
void TFrmUnit::MenPrintPreviewClick() { m_host.Dialogs().PrintPreview().Execute(PrintSourceOf(*this)); }
void TFrmUnit::MenTrayIconClick() { m_host.SetTrayIconShown(MenTrayIcon->isChecked()); }

// Called once a month has been loaded. The title, the table name and the caption signal follow the
// new file.
void TFrmUnit::DocumentLoaded() {
  m_history.Clear();  // the steps were of the month shown before
  setWindowTitle(Caption());
  StgTime->setAccessibleName(Caption());
  emit captionChanged();
  AfterCommand();
}

ctimer::LoadResult TFrmUnit::OpenDocument(const QString& path, const QString& password) {
  // A failed or locked open keeps the month shown before and only refreshes. Any other result
  // counts as loaded.
  const ctimer::LoadResult result = m_document.Open(ToPath(path), ToCp1252(password));
  if (result == ctimer::LoadFailed || result == ctimer::LoadLocked) {
    AfterCommand();
    return result;
  }
  DocumentLoaded();
  return result;
}

ctimer::LoadResult TFrmUnit::OpenAutomaticDocument(const QString& password) {
  const ctimer::LoadResult result =
      m_document.OpenAutomaticMonth(m_context.StorageFolder(), ToCp1252(password));
  // Only Ok, Updated and Corrupt count as loaded here. Any other result keeps the undo steps but
  // still renews the title and emits captionChanged.
  if (result == ctimer::LoadOk || result == ctimer::LoadUpdated || result == ctimer::LoadCorrupt)
    DocumentLoaded();
  else {
    setWindowTitle(Caption());
    emit captionChanged();
    AfterCommand();
  }
  return result;
}

void TFrmUnit::FillNewMonth(int year, int month) {
  // The undo steps are cleared before the document is filled, because they belong to the month
  // shown before.
  m_history.Clear();
  m_document.FillNewMonth(year, month);
  if (CalendarShown()) DrgTime->Refresh();
  if (ChartShown()) DrgChart->Refresh();
  AfterCommand();
}

bool TFrmUnit::MoveToCurrentDay() {
  // The window is refreshed only when the document actually moved to the current day.
  if (!m_document.MoveToCurrentDay()) return false;
  AfterCommand();
  return true;
}

// Asks the core what to do, given the document's state, whether all windows are closing and any
// answer already given for all of them. Staying open resets the silent-close flag and the host's
// closed flag and ignores the event. Closing stops both timers before windowClosed is emitted.
void TFrmUnit::closeEvent(QCloseEvent* event) {
  // The host hears about the close before the decision is made, and is told again if the window
  // stays.
  m_host.SetChildClosed(true);
  const ctimer::CloseDecision decision =
      ctimer::DecideClose(m_document.CloseState(m_host.ClosingAll(), m_host.AnswerForAll()));
  bool stay = false;
  auto saveKept = [this] {
    const SaveResult result = Save();
    // A month that could not be written is not thrown away.
    return result == SaveResult::Failed || result == SaveResult::Kept;
  };
  switch (decision.Action) {
    case ctimer::CloseAction::Close:
      break;
    case ctimer::CloseAction::CloseAutomatic:
      // An automatic month puts its clock state back with scrolling. It ends the work first if
      // AutoWorkEnd is set and End is available, and then saves.
      m_document.RestoreClockState(true);
      if (m_context.settings.AutoWorkEnd && m_document.EnabledCommands().End) m_document.BtnEndClick();
      stay = saveKept();
      break;
    case ctimer::CloseAction::SaveAndClose:
      stay = saveKept();
      break;
    case ctimer::CloseAction::Ask: {
      int buttons = MbYes | MbNo | MbCancel;
      // The to-all buttons appear only when the core offers them.
      if (decision.OfferToAll) buttons |= MbYesToAll | MbNoToAll;
      const int pressed = ShowMessageBox(this, m_context, FromCp1252(m_document.SaveChangesQuestion()),
                                         MsgType::Confirmation, buttons);
      // Any other button, including closing the box, counts as Cancel.
      ctimer::DialogAnswer answer = ctimer::DialogAnswer::Cancel;
      if (pressed == MbYes) answer = ctimer::DialogAnswer::Yes;
      if (pressed == MbNo) answer = ctimer::DialogAnswer::No;
      if (pressed == MbYesToAll) answer = ctimer::DialogAnswer::YesToAll;
      if (pressed == MbNoToAll) answer = ctimer::DialogAnswer::NoToAll;
      const ctimer::CloseResolution resolution = ctimer::ResolveCloseAnswer(answer);
      // An answer meant for all windows is stored on the host, so the windows that close next
      // follow it.
      if (resolution.RememberForAll != ctimer::DialogAnswer::None) m_host.SetAnswerForAll(resolution.RememberForAll);
      // The window stays on Cancel, or when a save was chosen but the month was not written. The
      // short-circuit means saveKept runs only when Stay is false.
      stay = resolution.Stay || (resolution.Save && saveKept());
      break;
    }
  }
  if (stay) {
    m_document.SetCloseSilently(false);
    m_host.SetChildClosed(false);
    event->ignore();
    AfterCommand();
    return;
  }
  TimWork->stop();
  TimBreak->stop();
  event->accept();
  emit windowClosed();
}

// ---------------------------------------------------------------- saving

void TFrmUnit::MenSaveClick() { Save(); }

void TFrmUnit::MenSaveAsClick() { SaveAs(); }

bool TFrmUnit::MayOverwrite() {
  // The %s in the text is replaced by the file's path. Only Yes allows the write.
  QString text = FromCp1252(m_context.texts.LookupText(
      "FrmUnit.m_aMChangedOnDisk",
      "The file %s was changed by another program after it was read here. Write over it?"));
  text.replace(QStringLiteral("%s"), FilePath());
  return ShowMessageBox(this, m_context, text, MsgType::Warning, MbYes | MbNo) == MbYes;
}

void TFrmUnit::ShowSaveOutcome(const ctimer::SaveOutcome& outcome) {
  // The flag is static in the function, so the lock warning appears at most once per program run
  // across all month windows. A failure shows its message every time.
  static bool lockWarningShown = false;
  if (!outcome.LockWarning.empty() && !lockWarningShown) {
    lockWarningShown = true;
    ShowMessageBox(this, m_context, FromCp1252(outcome.LockWarning), MsgType::Warning, MbOK);
  }
  if (outcome.Failed)
    ShowMessageBox(this, m_context, FromCp1252(m_document.SaveFailedMessage()), MsgType::Error, MbOK);
}

// An untitled month goes to Save as. A change on disk asks first, and No returns Kept. Nothing to
// save returns without a refresh. Any other outcome shows its messages, adds the path to the
// recent list and refreshes, and the result is Failed or Saved.
TFrmUnit::SaveResult TFrmUnit::Save() {
  if (m_document.Caption() == m_document.UntitledName()) return SaveAs();
  ctimer::SaveOutcome outcome = m_document.Save();
  // The check ran under the file's lock; the question cannot hold the lock,
  // so a Yes writes over whatever is there then.
  if (outcome.ChangedOnDisk) {
    if (!MayOverwrite()) return SaveResult::Kept;
    // The true argument writes the file without checking it again.
    outcome = m_document.Save(true);
  }
  if (outcome.NeedsSaveAs) return SaveAs();
  if (outcome.NothingToSave) return SaveResult::NothingToSave;
  ShowSaveOutcome(outcome);
  m_host.AddRecent(FilePath(), true);
  AfterCommand();
  return outcome.Failed ? SaveResult::Failed : SaveResult::Saved;
}

TFrmUnit::SaveResult TFrmUnit::SaveAs() {
  QString preset = FilePath();
  // An untitled month is offered in the storage folder.
  if (ctimer::FolderOf(ToPath(preset)).empty()) preset = FromPath(m_context.StorageFolder()) + preset;
  // The dialog's title is the Save-as menu text up to any tab character, and ctf is the default
  // suffix.
  const QString name = GetSaveFileName(this, MenSaveAs->text().section(QLatin1Char('\t'), 0, 0), preset,
                                       QtFilter(Text("FrmUnit.SvdFile")), QStringLiteral("ctf"));
  // A cancelled dialog leaves the document and its name as they were.
  if (name.isEmpty()) return SaveResult::Kept;
  const ctimer::SaveOutcome outcome = m_document.SaveAs(ToPath(name));
  // The title, the table name and the tab follow the new name even when there was nothing to save.
  setWindowTitle(Caption());
  StgTime->setAccessibleName(Caption());
  m_host.RenameTab(this, name);
  emit captionChanged();
  if (outcome.NothingToSave) {
    AfterCommand();
    return SaveResult::NothingToSave;
  }
  ShowSaveOutcome(outcome);
  m_host.AddRecent(FilePath(), true);
  AfterCommand();
  return outcome.Failed ? SaveResult::Failed : SaveResult::Saved;
}

// ---------------------------------------------------------------- clock

void TFrmUnit::SyncTimers() {
  // The document names at most one running timer. The matching QTimer is started if it is idle,
  // and the other one is stopped. A timer that is already running is left alone, so its current
  // period does not start again.
  const ctimer::RunningTimer timer = m_document.Timer();
  const int interval = m_document.TimerIntervalMs();
  auto run = [interval](QTimer* t, bool on) {
    if (!on) {
      t->stop();
    } else if (!t->isActive()) {
      t->start(interval);
    }
  };
  run(TimWork, timer == ctimer::RunningTimer::TimWork);
  run(TimBreak, timer == ctimer::RunningTimer::TimBreak);
}

// Most commands end here. modifiedChanged is emitted only when the flag differs from the last
// value sent, while clockCommandsChanged is emitted every time so its listeners read the commands
// again.
void TFrmUnit::AfterCommand() {
  SyncTimers();
  ShowFigures();
  if (DrgTime && CalendarShown()) DrgTime->Refresh();
  ShowUndoState();
  if (ChartShown()) DrgChart->Refresh();
  const bool modified = m_document.Modified();
  if (modified != m_lastModified) {
    m_lastModified = modified;
    emit modifiedChanged(modified);
  }
  emit clockCommandsChanged();
}

bool TFrmUnit::RunClockCommand(const QString& command) {
  // The word is trimmed and lower-cased, so " Break " becomes "break".
  const std::string name = command.trimmed().toLower().toStdString();
  static const std::pair<const char*, const char*> kSteps[] = {{"begin", "FrmUnit.m_aStepBegin"},
                                                               {"break", "FrmUnit.m_aStepBreak"},
                                                               {"continue", "FrmUnit.m_aStepContinue"},
                                                               {"end", "FrmUnit.m_aStepEnd"}};
  // The undo step is named after the matching word, and an unknown word gets the End step's name.
  // The core decides what the word does and whether the command was done.
  const char* step = "FrmUnit.m_aStepEnd";
  for (const auto& [word, key] : kSteps)
    if (name == word) step = key;
  ctimer::ClockCommandResult result = ctimer::ClockCommandResult::Done;
  // result keeps Done unless the recorded action sets it.
  RecordStep(step, true, [&] { result = ctimer::RunClockCommand(m_document, name); });
  AfterCommand();
  return result == ctimer::ClockCommandResult::Done;
}

void TFrmUnit::BtnBeginClick() {
  // Each clock button records an undo step, refreshes the window and then saves the automatic
  // stamp from the updated document.
  RecordStep("FrmUnit.m_aStepBegin", true, [this] { m_document.BtnBeginClick(); });
  AfterCommand();
  SaveAutomaticStamp();
}

void TFrmUnit::BtnBreakClick() {
  RecordStep("FrmUnit.m_aStepBreak", true, [this] { m_document.BtnBreakClick(); });
  AfterCommand();
  SaveAutomaticStamp();
}

void TFrmUnit::BtnContinueClick() {
  RecordStep("FrmUnit.m_aStepContinue", true, [this] { m_document.BtnContinueClick(); });
  AfterCommand();
  SaveAutomaticStamp();
}

void TFrmUnit::BtnEndClick() {
  RecordStep("FrmUnit.m_aStepEnd", true, [this] { m_document.BtnEndClick(); });
  AfterCommand();
  SaveAutomaticStamp();
}

void TFrmUnit::DisableClock() {
  m_document.DisableClock();
  AfterCommand();
}

void TFrmUnit::RestoreClockState(bool scroll) {
  m_document.RestoreClockState(scroll);
  AfterCommand();
}

void TFrmUnit::RefreshFigures(bool scroll) {
  m_document.RefreshFigures(scroll);
  AfterCommand();
}

void TFrmUnit::TimWorkTimer() {
  // Each tick reads the interval again, so a change takes effect from the next tick. Only the
  // figures and the two views are redrawn, not everything AfterCommand updates.
  TimWork->setInterval(m_document.TimerIntervalMs());
  m_document.TimWorkTimer();
  ShowFigures();
  if (CalendarShown()) DrgTime->Refresh();
  if (ChartShown()) DrgChart->Refresh();
}

void TFrmUnit::TimBreakTimer() {
  // The break tick works like the work tick, with the break timer.
  TimBreak->setInterval(m_document.TimerIntervalMs());
  m_document.TimBreakTimer();
  ShowFigures();
  if (CalendarShown()) DrgTime->Refresh();
  if (ChartShown()) DrgChart->Refresh();
}

// The document's tick report is shown by the host, which is told which window it came from.
void TFrmUnit::TickDone(const ctimer::TickResult& result) { m_host.ShowTick(this, result); }

// The hint text is converted from the 1252 code page and shown in the host's hint window.
void TFrmUnit::ShowHint(const std::string& text) { m_host.ShowHintWindow(FromCp1252(text)); }

}  // namespace ctimer::ui
