/*
 * Builds and runs the program's main frame. The frame holds a tab bar and an MDI area for month
 * windows, a status band, a break panel built on first use, menus, hidden shortcut actions, a tool
 * bar, a tray menu and two timers. The constructor builds the widgets with placeholder captions,
 * and ApplyTexts then replaces them from the context's texts and adds the key captions. The first
 * show runs PrepareFrame (folders, languages, settings) at once and queues FirstShow, which opens
 * files, records the instance, listens for other instances and starts the refresh timer.
 * closeEvent saves settings and closes every month window, and resumes the program if that is
 * cancelled.
 */
#include "app/frm_timer.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QPushButton>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

#include "app/instance_glue.h"
#include "app/month_browser.h"
#include "app/pictures.h"
#include "dialogs/frm_password.h"
#include "core/data_folder.h"
#include "core/file_io.h"
#include "core/shortcut_text.h"
#include "month_window/frm_unit.h"
#include "ui/app_context.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {

// The break dialog's fixed size in pixels. BuildBreakPanel fixes the frame at this size and
// LayoutBreakPanel centres it with the same numbers, so both must change together.
constexpr int kBreakDialogWidth = 312;
constexpr int kBreakDialogHeight = 169;

// The picture under the status line and the tool bar: a calm blue band.
QLinearGradient BandGradient(const QRect& rect) {
  // Runs from the rect's top edge to its bottom edge, so the colour changes only with height and
  // every column of the band looks the same.
  QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
  gradient.setColorAt(0, QColor(236, 241, 250));
  gradient.setColorAt(1, QColor(203, 215, 236));
  return gradient;
}

// The status line's panel (PnlTime): the band over its whole area plus a one-pixel line along its
// top edge.
class BandPanel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), BandGradient(rect()));
    painter.setPen(QColor(170, 182, 205));
    // The top line divides the band from the splitter with the month windows above it in the
    // client layout.
    painter.drawLine(rect().topLeft(), rect().topRight());
  }
};

// The break panel's backdrop dims the month windows under it.
class Backdrop : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // An alpha of 90 out of 255 tints the month windows without hiding them while a break is
    // shown.
    painter.fillRect(rect(), QColor(20, 30, 50, 90));
  }
};

// The tool bar's look: the band, a line below it, no frame or margin and
// one pixel between the buttons.
class ToolBarStyle : public QProxyStyle {
 public:
  // Any metric not listed here falls through to the base style.
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    switch (metric) {
      case PM_ToolBarItemSpacing: return 1;
      case PM_ToolBarFrameWidth:
      case PM_ToolBarItemMargin: return 0;
      default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    // Every element other than the tool bar's background, such as its buttons and separators,
    // keeps the base style's drawing.
    if (element != CE_ToolBar) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    // The tool bar's full rectangle, as Qt passes it for CE_ToolBar.
    const QRect r = option->rect;
    // The gradient runs over the whole height, as a style sheet's does.
    painter->fillRect(r, BandGradient(r.adjusted(0, 0, 0, 1)));
    painter->setPen(QColor(170, 182, 205));
    // The same colour as BandPanel's top line, so the tool bar and the status band match.
    painter->drawLine(r.bottomLeft(), r.bottomRight());
  }
};

// Adds a menu entry and gives it the object name name. The caption passed here is only a
// placeholder that ApplyTexts replaces from the context's texts.
QAction* Item(QMenu* menu, const char* name, const QString& text) {
  QAction* action = menu->addAction(text);
  action->setObjectName(QLatin1String(name));
  return action;
}

}  // namespace

// The widgets are built before the timers and before ApplyTexts, because ApplyTexts and the
// shortcut captions use every menu item and tool button. Folders, language files and settings are
// not read here. That waits for the first show (PrepareFrame).
TFrmTimer::TFrmTimer(AppContext& context, QStringList arguments, QWidget* parent)
    : QMainWindow(parent),
      MonthWindowHost(context, this),
      m_context(context),
      m_arguments(std::move(arguments)),
      m_supervisor(context.settings) {
  setObjectName(QStringLiteral("FrmMain"));
  setWindowTitle(QStringLiteral("Corvane Timer"));
  setMinimumSize(560, 310);
  resize(820, 560);
  setAcceptDrops(true);
  // Thirteen clock-face icons, for hours 0 through 12. Entry 0 becomes the tray icon in
  // BuildTrayIcon.
  for (int hour = 0; hour <= 12; ++hour) ImlTimeImages.append(ClockFaceIcon(hour));

  BuildFrame();
  BuildMenus();
  BuildShortcuts();
  BuildToolBar();
  BuildTray();

  // Fires every 10 s until LoadSettings sets the interval to RefreshSeconds() * 1000. It is
  // started only in FirstShow and stopped and restarted around closing.
  TimTime = new QTimer(this);
  TimTime->setObjectName(QStringLiteral("TimTime"));
  TimTime->setInterval(10000);
  connect(TimTime, &QTimer::timeout, this, &TFrmTimer::TimTimeTimer);
  // A single 250 ms delay, started by the "-auto" argument in FirstShow, after which TimHideTimer
  // hides or minimises the frame.
  TimHide = new QTimer(this);
  TimHide->setObjectName(QStringLiteral("TimHide"));
  TimHide->setInterval(250);
  TimHide->setSingleShot(true);
  connect(TimHide, &QTimer::timeout, this, &TFrmTimer::TimHideTimer);

  // Applies whatever texts the context holds now. LoadLanguages calls ApplyTexts again once the
  // language files have been read.
  ApplyTexts();
  RebuildMenuBar();
  UpdateClockButtons();
  UpdateCommandStates();
}

TFrmTimer::~TFrmTimer() {
  // The month windows go while the frame they report to still exists.
  m_activeUnit = nullptr;
  // The loop walks a copy, and m_units is emptied first, so m_units never lists a unit that is
  // being deleted. m_activeUnit was cleared above for the same reason.
  const QList<TFrmUnit*> units = m_units;
  m_units.clear();
  // Each unit goes by deleting its sub window.
  for (TFrmUnit* unit : units) delete SubWindowOf(unit);
}

// The client is a column: the tab bar on top, the splitter with the MDI area taking all spare
// height (stretch 1), and the status band at the bottom.
void TFrmTimer::BuildFrame() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("PnlClient"));
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // One tab per month window. Each tab's data holds its unit, which currentChanged reads back.
  // With no focus, the keyboard stays in the month windows.
  PgcWindows = new QTabBar(client);
  PgcWindows->setObjectName(QStringLiteral("PgcWindows"));
  PgcWindows->setAccessibleName(tr("Month windows"));
  PgcWindows->setDocumentMode(true);
  PgcWindows->setExpanding(false);
  PgcWindows->setDrawBase(false);
  PgcWindows->setContextMenuPolicy(Qt::CustomContextMenu);
  PgcWindows->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(PgcWindows);

  SptMonths = new QSplitter(Qt::Horizontal, client);
  SptMonths->setObjectName(QStringLiteral("SptMonths"));
  SptMonths->setChildrenCollapsible(false);
  MdiArea = new QMdiArea(SptMonths);
  MdiArea->setObjectName(QStringLiteral("MdiArea"));
  MdiArea->setBackground(QColor(171, 182, 204));
  // Sub windows are ordered by creation rather than by the most recent activation.
  MdiArea->setActivationOrder(QMdiArea::CreationOrder);
  SptMonths->addWidget(MdiArea);
  layout->addWidget(SptMonths, 1);
  // At this point centralWidget() is still null, so PnlTime is first parented to the frame. The
  // addWidget on the next line moves it into the client.
  BuildStatusLine();
  layout->addWidget(PnlTime);
  setCentralWidget(client);
  // The break panel is made when a break first asks for it (ShowBreakPanel).

  PopChild = new QMenu(this);
  PopChild->setObjectName(QStringLiteral("PopChild"));
  // The tab bar's context menu. ApplyTexts gives Close its own text and gives Copy and Print the
  // hints of the Copy and Print tool buttons.
  PopClose = Item(PopChild, "PopClose", QStringLiteral("Close"));
  PopCopy = Item(PopChild, "PopCopy", QStringLiteral("Copy"));
  PopPrint = Item(PopChild, "PopPrint", QStringLiteral("Print"));
  connect(PopClose, &QAction::triggered, this, [this] {
    if (m_activeUnit) m_activeUnit->MenCloseClick();
  });
  connect(PopCopy, &QAction::triggered, this, &TFrmTimer::BtnCopyClick);
  connect(PopPrint, &QAction::triggered, this, &TFrmTimer::BtnPrintClick);
  // A right click on a tab first makes that tab current, so the menu acts on its month window. A
  // click beside the tabs (tabAt returns -1) keeps the current window. The menu opens only while a
  // month window is active.
  connect(PgcWindows, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    const int tab = PgcWindows->tabAt(pos);
    if (tab >= 0) PgcWindows->setCurrentIndex(tab);
    if (m_activeUnit) PopChild->popup(PgcWindows->mapToGlobal(pos));
  });
  // An index of -1 means no tab is left. The activation is skipped when the tab's sub window is
  // already the active one.
  connect(PgcWindows, &QTabBar::currentChanged, this, [this](int index) {
    if (index < 0) return;
    auto* unit = qobject_cast<TFrmUnit*>(PgcWindows->tabData(index).value<QObject*>());
    if (QMdiSubWindow* sub = SubWindowOf(unit); sub && MdiArea->activeSubWindow() != sub)
      MdiArea->setActiveSubWindow(sub);
  });
  connect(MdiArea, &QMdiArea::subWindowActivated, this, &TFrmTimer::OnSubWindowActivated);
}

// The band's height is the bold 11-pixel font's height plus 2, but at least 15. For example, a
// font height of 14 gives 16, and a height of 12 still gives 15.
void TFrmTimer::BuildStatusLine() {
  PnlTime = new BandPanel(centralWidget() ? centralWidget() : this);
  PnlTime->setObjectName(QStringLiteral("PnlTime"));
  QFont font;
  font.setPixelSize(11);
  font.setBold(true);
  const int height = std::max(15, QFontMetrics(font).height() + 2);
  PnlTime->setFixedHeight(height);
  auto* layout = new QHBoxLayout(PnlTime);
  layout->setContentsMargins(4, 0, 6, 0);
  LblTime = new QLabel(PnlTime);
  LblTime->setObjectName(QStringLiteral("LblTime"));
  LblTime->setFont(font);
  LblTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Translucent, so the band's gradient shows behind the time text.
  LblTime->setAttribute(Qt::WA_TranslucentBackground);
  layout->addWidget(LblTime, 1);
}

// Built on the first call only, and its texts are applied then, because ApplyBreakPanelTexts does
// nothing while PnlBreak is null. Every call shows the panel and places it again.
void TFrmTimer::ShowBreakPanel() {
  if (!PnlBreak) {
    BuildBreakPanel();
    ApplyBreakPanelTexts();
  }
  PnlBreak->show();
  LayoutBreakPanel();
}

void TFrmTimer::BuildBreakPanel() {
  // The backdrop covers the central widget. The dialog is its child, placed by LayoutBreakPanel.
  PnlBreak = new Backdrop(centralWidget());
  PnlBreak->setObjectName(QStringLiteral("PnlBreak"));
  PnlBreakDialog = new QFrame(PnlBreak);
  PnlBreakDialog->setObjectName(QStringLiteral("PnlBreakDialog"));
  PnlBreakDialog->setFixedSize(kBreakDialogWidth, kBreakDialogHeight);
  // The border and gradient are keyed to this frame's object name, so only the frame gets them.
  // Every label inside gets white text on a transparent background.
  PnlBreakDialog->setStyleSheet(QStringLiteral(
      "QFrame#PnlBreakDialog { border: 1px solid rgb(20,40,90); border-radius: 6px;"
      " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(62,103,178), stop:1 rgb(28,52,110)); }"
      "QLabel { color: white; background: transparent; }"));
  auto* layout = new QVBoxLayout(PnlBreakDialog);
  layout->setContentsMargins(16, 14, 16, 14);
  auto* top = new QHBoxLayout;
  ImgBreak = new QLabel(PnlBreakDialog);
  ImgBreak->setObjectName(QStringLiteral("ImgBreak"));
  ImgBreak->setPixmap(BreakCupIcon().pixmap(56, 56));
  ImgBreak->setFixedSize(60, 60);
  top->addWidget(ImgBreak);
  LblBreakDialogMessage = new QLabel(PnlBreakDialog);
  LblBreakDialogMessage->setObjectName(QStringLiteral("LblBreakDialogMessage"));
  QFont font = LblBreakDialogMessage->font();
  font.setBold(true);
  font.setPixelSize(15);
  LblBreakDialogMessage->setFont(font);
  LblBreakDialogMessage->setWordWrap(true);
  top->addWidget(LblBreakDialogMessage, 1);
  layout->addLayout(top, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  BtnBreakDialogContinue = new QPushButton(PnlBreakDialog);
  BtnBreakDialogContinue->setObjectName(QStringLiteral("BtnBreakDialogContinue"));
  BtnBreakDialogContinue->setIcon(ToolIcon(ToolPicture::Continue));
  // The default button, so Enter continues the clock.
  BtnBreakDialogContinue->setDefault(true);
  BtnBreakDialogCancel = new QPushButton(PnlBreakDialog);
  BtnBreakDialogCancel->setObjectName(QStringLiteral("BtnBreakDialogCancel"));
  buttons->addWidget(BtnBreakDialogContinue);
  buttons->addWidget(BtnBreakDialogCancel);
  layout->addLayout(buttons);
  connect(BtnBreakDialogContinue, &QPushButton::clicked, this, &TFrmTimer::BtnContinueClick);
  connect(BtnBreakDialogCancel, &QPushButton::clicked, this, &TFrmTimer::BtnBreakDialogCancelClick);
  // Stays hidden until ShowBreakPanel shows it.
  PnlBreak->hide();
}

void TFrmTimer::BuildMenus() {
  MenFile = new QMenu(QStringLiteral("&File"), this);
  MenFile->setObjectName(QStringLiteral("MenFile"));
  MenNew = Item(MenFile, "MenNew", QStringLiteral("New"));
  MenOpen = Item(MenFile, "MenOpen", QStringLiteral("Open..."));
  MenFile->addSeparator();
  MenRecent = new QMenu(QStringLiteral("Recent"), MenFile);
  MenRecent->setObjectName(QStringLiteral("MenRecent"));
  MenRecent->setToolTipsVisible(true);
  MenFile->addMenu(MenRecent);
  // MenClear and MenDeactivate are created as free actions owned by the frame, not added to
  // MenFile here.
  MenClear = new QAction(QStringLiteral("Clear list"), this);
  MenClear->setObjectName(QStringLiteral("MenClear"));
  MenDeactivate = new QAction(QStringLiteral("Deactivate"), this);
  MenDeactivate->setObjectName(QStringLiteral("MenDeactivate"));
  MenDeactivate->setCheckable(true);
  MenFile->addSeparator();
  MenExit = Item(MenFile, "MenExit", QStringLiteral("Exit"));
  connect(MenNew, &QAction::triggered, this, &TFrmTimer::MenNewClick);
  connect(MenOpen, &QAction::triggered, this, &TFrmTimer::MenOpenClick);
  connect(MenClear, &QAction::triggered, this, &TFrmTimer::MenClearClick);
  connect(MenDeactivate, &QAction::triggered, this, &TFrmTimer::MenDeactivateClick);
  connect(MenExit, &QAction::triggered, this, &TFrmTimer::MenExitClick);
  // Fills the recent list with what the settings hold now. LoadSettings and ApplyTexts fill it
  // again later.
  RebuildRecentMenu();

  MenWindow = new QMenu(QStringLiteral("&Window"), this);
  MenWindow->setObjectName(QStringLiteral("MenWindow"));
  MenTile = Item(MenWindow, "MenTile", QStringLiteral("Tile horizontally"));
  MenTileVertical = Item(MenWindow, "MenTileVertical", QStringLiteral("Tile vertically"));
  MenCascade = Item(MenWindow, "MenCascade", QStringLiteral("Cascade"));
  MenArrangeIcons = Item(MenWindow, "MenArrangeIcons", QStringLiteral("Arrange icons"));
  MenWindow->addSeparator();
  MenNext = Item(MenWindow, "MenNext", QStringLiteral("Next"));
  MenPrevious = Item(MenWindow, "MenPrevious", QStringLiteral("Previous"));
  connect(MenTile, &QAction::triggered, this, &TFrmTimer::MenTileClick);
  connect(MenTileVertical, &QAction::triggered, this, &TFrmTimer::MenTileVerticalClick);
  connect(MenCascade, &QAction::triggered, this, &TFrmTimer::MenCascadeClick);
  connect(MenArrangeIcons, &QAction::triggered, this, &TFrmTimer::MenArrangeIconsClick);
  connect(MenNext, &QAction::triggered, this, &TFrmTimer::MenNextClick);
  connect(MenPrevious, &QAction::triggered, this, &TFrmTimer::MenPreviousClick);
  // The window menu is refilled each time it is about to open.
  connect(MenWindow, &QMenu::aboutToShow, this, &TFrmTimer::FillWindowMenu);

  MenView = new QMenu(QStringLiteral("&View"), this);
  MenView->setObjectName(QStringLiteral("MenView"));
  MenMonthBrowser = Item(MenView, "MenMonthBrowser", QStringLiteral("Month browser"));
  MenMonthBrowser->setCheckable(true);
  connect(MenMonthBrowser, &QAction::triggered, this, &TFrmTimer::MenMonthBrowserClick);
  MenToday = Item(MenView, "MenToday", QStringLiteral("Today"));
  MenView->addSeparator();
  MenDisplayAs = new QMenu(QStringLiteral("Display As"), MenView);
  MenDisplayAs->setObjectName(QStringLiteral("MenDisplayAs"));
  MenView->addMenu(MenDisplayAs);
  MenDispTable = Item(MenDisplayAs, "MenDispTable", QStringLiteral("Table"));
  MenDispCalendar = Item(MenDisplayAs, "MenDispCalendar", QStringLiteral("Calendar"));
  MenDispChart = Item(MenDisplayAs, "MenDispChart", QStringLiteral("Chart"));
  // In an exclusive action group, checking one display unchecks the other two. Table starts
  // checked.
  m_displayGroup = new QActionGroup(this);
  for (QAction* item : {MenDispTable, MenDispCalendar, MenDispChart}) {
    item->setCheckable(true);
    m_displayGroup->addAction(item);
  }
  MenDispTable->setChecked(true);
  MenSalary = Item(MenView, "MenSalary", QStringLiteral("Salary"));
  MenRefresh = Item(MenView, "MenRefresh", QStringLiteral("Refresh"));
  MenView->addSeparator();
  MenSettings = Item(MenView, "MenSettings", QStringLiteral("Settings"));
  connect(MenSettings, &QAction::triggered, this, &TFrmTimer::MenSettingsClick);
  connect(MenToday, &QAction::triggered, this, &TFrmTimer::MenTodayClick);
  connect(MenDispTable, &QAction::triggered, this, &TFrmTimer::MenDispTableClick);
  connect(MenDispCalendar, &QAction::triggered, this, &TFrmTimer::MenDispCalendarClick);
  connect(MenDispChart, &QAction::triggered, this, &TFrmTimer::MenDispChartClick);
  connect(MenSalary, &QAction::triggered, this, &TFrmTimer::MenSalaryClick);
  connect(MenRefresh, &QAction::triggered, this, &TFrmTimer::MenRefreshClick);

  MenClock = new QMenu(QStringLiteral("&Clock"), this);
  MenClock->setObjectName(QStringLiteral("MenClock"));
  MenClockBegin = Item(MenClock, "MenClockBegin", QStringLiteral("Begin"));
  MenClockBreak = Item(MenClock, "MenClockBreak", QStringLiteral("Pause"));
  MenClockContinue = Item(MenClock, "MenClockContinue", QStringLiteral("Continue"));
  MenClockEnd = Item(MenClock, "MenClockEnd", QStringLiteral("End"));
  MenClockBegin->setIcon(ToolIcon(ToolPicture::Begin));
  MenClockBreak->setIcon(ToolIcon(ToolPicture::Break));
  MenClockContinue->setIcon(ToolIcon(ToolPicture::Continue));
  MenClockEnd->setIcon(ToolIcon(ToolPicture::End));
  connect(MenClockBegin, &QAction::triggered, this, &TFrmTimer::BtnBeginClick);
  connect(MenClockBreak, &QAction::triggered, this, &TFrmTimer::BtnBreakClick);
  connect(MenClockContinue, &QAction::triggered, this, &TFrmTimer::BtnContinueClick);
  connect(MenClockEnd, &QAction::triggered, this, &TFrmTimer::BtnEndClick);

  MenHelp = new QMenu(QStringLiteral("?"), this);
  MenHelp->setObjectName(QStringLiteral("MenHelp"));
  MenInfo = Item(MenHelp, "MenInfo", QStringLiteral("Info"));
  MenHowToUse = Item(MenHelp, "MenHowToUse", QStringLiteral("How to use?"));
  connect(MenInfo, &QAction::triggered, this, &TFrmTimer::MenInfoClick);
  connect(MenHowToUse, &QAction::triggered, this, &TFrmTimer::MenHowToUseClick);
}

// Each shortcut lives on a hidden action added to the frame with window context, so it works
// anywhere in the frame's window. ShowShortcutTexts only writes the matching key text into the
// captions.
void TFrmTimer::BuildShortcuts() {
  // The shortcuts belong to these actions; the menu captions only show them.
  auto add = [this](const char* name, QKeySequence key, auto handler) {
    auto* action = new QAction(QLatin1String(name), this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, handler);
    addAction(action);
    return action;
  };
  add("ActMainNew", QKeySequence(Qt::CTRL | Qt::Key_N), &TFrmTimer::MenNewClick);
  add("ActMainOpen", QKeySequence(Qt::CTRL | Qt::Key_O), &TFrmTimer::MenOpenClick);
  add("ActMainExit", QKeySequence(Qt::CTRL | Qt::Key_Q), &TFrmTimer::MenExitClick);
  add("ActMonthBrowser", QKeySequence(Qt::Key_F2), &TFrmTimer::MenMonthBrowserClick);
  add("ActNext", QKeySequence(Qt::Key_F3), &TFrmTimer::MenNextClick);
  add("ActPrevious", QKeySequence(Qt::Key_F4), &TFrmTimer::MenPreviousClick);
  add("ActToday", QKeySequence(Qt::CTRL | Qt::Key_H), &TFrmTimer::MenTodayClick);
  add("ActDispCalendar", QKeySequence(Qt::Key_F6), &TFrmTimer::MenDispCalendarClick);
  add("ActDispTable", QKeySequence(Qt::Key_F7), &TFrmTimer::MenDispTableClick);
  add("ActDispChart", QKeySequence(Qt::Key_F8), &TFrmTimer::MenDispChartClick);
  add("ActSalary", QKeySequence(Qt::Key_F10), &TFrmTimer::MenSalaryClick);
  add("ActRefresh", QKeySequence(Qt::Key_F5), &TFrmTimer::MenRefreshClick);
  add("ActSettings", QKeySequence(Qt::Key_F9), &TFrmTimer::MenSettingsClick);
  add("ActHowToUse", QKeySequence(Qt::Key_F1), &TFrmTimer::MenHowToUseClick);
  // The clock commands run only while their button is enabled, as a click
  // would; Ctrl+Shift keeps clear of the month window's Ctrl shortcuts.
  auto clock = [this, &add](const char* name, Qt::Key key, QToolButton* const* button, void (TFrmTimer::*command)()) {
    add(name, QKeySequence(Qt::CTRL | Qt::SHIFT | key), [this, button, command] {
      if (*button && (*button)->isEnabled()) (this->*command)();
    });
  };
  // Ctrl+Shift+B, P, C and E. ShowClockShortcutTexts shows the same letters in the clock captions.
  clock("ActBegin", Qt::Key_B, &BtnBegin, &TFrmTimer::BtnBeginClick);
  clock("ActBreak", Qt::Key_P, &BtnBreak, &TFrmTimer::BtnBreakClick);
  clock("ActContinue", Qt::Key_C, &BtnContinue, &TFrmTimer::BtnContinueClick);
  clock("ActEnd", Qt::Key_E, &BtnEnd, &TFrmTimer::BtnEndClick);
}

void TFrmTimer::BuildToolBar() {
  TlbButtons = new QToolBar(this);
  TlbButtons->setObjectName(QStringLiteral("TlbButtons"));
  // A fixed, non-floating bar. With its toggle action disabled and the frame's context menu off,
  // the bar cannot be hidden from the menus.
  TlbButtons->setMovable(false);
  TlbButtons->setFloatable(false);
  TlbButtons->setIconSize(QSize(24, 24));
  TlbButtons->toggleViewAction()->setEnabled(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  // The band and its bottom line come from a small style rather than a
  // style sheet, which every button of the bar would have to carry.
  auto* style = new ToolBarStyle;
  // setStyle does not take ownership of the style, so parenting it to the bar lets it be deleted
  // with the bar.
  TlbButtons->setStyle(style);
  style->setParent(TlbButtons);
  addToolBar(Qt::TopToolBarArea, TlbButtons);
  // Every button gets a 24-pixel icon in a fixed 36 by 35 box, auto-raise and no focus, and is
  // appended to the bar in call order, so the order of the calls below is the bar's order.
  auto button = [this](QToolButton*& target, const char* name, ToolPicture picture, void (TFrmTimer::*handler)()) {
    target = new QToolButton(TlbButtons);
    target->setObjectName(QLatin1String(name));
    target->setIcon(ToolIcon(picture));
    target->setIconSize(QSize(24, 24));
    target->setFixedSize(36, 35);
    target->setAutoRaise(true);
    target->setFocusPolicy(Qt::NoFocus);
    connect(target, &QToolButton::clicked, this, handler);
    TlbButtons->addWidget(target);
  };
  button(BtnNew, "BtnNew", ToolPicture::New, &TFrmTimer::MenNewClick);
  button(BtnOpen, "BtnOpen", ToolPicture::Open, &TFrmTimer::MenOpenClick);
  button(BtnSave, "BtnSave", ToolPicture::Save, &TFrmTimer::BtnSaveClick);
  TlbButtons->addSeparator();
  button(BtnPrint, "BtnPrint", ToolPicture::Print, &TFrmTimer::BtnPrintClick);
  TlbButtons->addSeparator();
  button(BtnCopy, "BtnCopy", ToolPicture::Copy, &TFrmTimer::BtnCopyClick);
  button(BtnProtect, "BtnProtect", ToolPicture::Protect, &TFrmTimer::BtnProtectClick);
  TlbButtons->addSeparator();
  button(BtnBegin, "BtnBegin", ToolPicture::Begin, &TFrmTimer::BtnBeginClick);
  button(BtnBreak, "BtnBreak", ToolPicture::Break, &TFrmTimer::BtnBreakClick);
  button(BtnContinue, "BtnContinue", ToolPicture::Continue, &TFrmTimer::BtnContinueClick);
  button(BtnEnd, "BtnEnd", ToolPicture::End, &TFrmTimer::BtnEndClick);
  TlbButtons->addSeparator();
  button(BtnInsertDay, "BtnInsertDay", ToolPicture::EditDay, &TFrmTimer::BtnInsertDayClick);
  button(BtnDeleteDay, "BtnDeleteDay", ToolPicture::DeleteDay, &TFrmTimer::BtnDeleteDayClick);
  TlbButtons->addSeparator();
  button(BtnCalendar, "BtnCalendar", ToolPicture::Calendar, &TFrmTimer::BtnCalendarClick);
  // Checkable, so the button can show the calendar display's state.
  BtnCalendar->setCheckable(true);
  TlbButtons->addSeparator();
  button(BtnHelp, "BtnHelp", ToolPicture::Help, &TFrmTimer::MenHowToUseClick);
  // Shown by supervisor protection only.
  button(BtnSupervisorUnlock, "BtnSupervisorUnlock", ToolPicture::Unlock, &TFrmTimer::BtnSupervisorUnlockClick);
  button(BtnSupervisorLock, "BtnSupervisorLock", ToolPicture::Lock, &TFrmTimer::BtnSupervisorLockClick);
  // Both supervisor buttons start hidden.
  SetToolButtonShown(BtnSupervisorUnlock, false);
  SetToolButtonShown(BtnSupervisorLock, false);
}

// Only the tray menu is built with the frame. The icon that shows it waits for BuildTrayIcon in
// FirstShow.
void TFrmTimer::BuildTray() {
  PopTray = new QMenu(this);
  PopTray->setObjectName(QStringLiteral("PopTray"));
  MenTToday = new QMenu(QStringLiteral("Today:"), PopTray);
  MenTToday->setObjectName(QStringLiteral("MenTToday"));
  PopTray->addMenu(MenTToday);
  MenTBegin = Item(MenTToday, "MenTBegin", QStringLiteral("Begin"));
  MenTBreak = Item(MenTToday, "MenTBreak", QStringLiteral("Pause"));
  MenTContinue = Item(MenTToday, "MenTContinue", QStringLiteral("Continue"));
  MenTEnd = Item(MenTToday, "MenTEnd", QStringLiteral("End"));
  PopTray->addSeparator();
  MenTActivate = Item(PopTray, "MenTActivate", QStringLiteral("Show timer"));
  // The default action is drawn as the menu's main entry.
  PopTray->setDefaultAction(MenTActivate);
  MenTQuit = Item(PopTray, "MenTQuit", QStringLiteral("Quit timer"));
  MenTBegin->setIcon(ToolIcon(ToolPicture::Begin));
  MenTBreak->setIcon(ToolIcon(ToolPicture::Break));
  MenTContinue->setIcon(ToolIcon(ToolPicture::Continue));
  MenTEnd->setIcon(ToolIcon(ToolPicture::End));
  connect(MenTBegin, &QAction::triggered, this, &TFrmTimer::BtnBeginClick);
  connect(MenTBreak, &QAction::triggered, this, &TFrmTimer::BtnBreakClick);
  connect(MenTContinue, &QAction::triggered, this, &TFrmTimer::BtnContinueClick);
  connect(MenTEnd, &QAction::triggered, this, &TFrmTimer::BtnEndClick);
  connect(MenTActivate, &QAction::triggered, this, &TFrmTimer::BringToFront);
  connect(MenTQuit, &QAction::triggered, this, &TFrmTimer::MenExitClick);
}

void TFrmTimer::BuildTrayIcon() {
  // Finding the notification area asks the session bus and the X server;
  // the window does not wait for that.
  if (TryTray) return;
  // Created at most once, guarded by the check above.
  TryTray = new QSystemTrayIcon(this);
  TryTray->setObjectName(QStringLiteral("TryTray"));
  TryTray->setIcon(ImlTimeImages.value(0));
  TryTray->setContextMenu(PopTray);
  // Only a single click or a double click brings the frame back. Other activation reasons are
  // ignored. A showing password dialog is rejected first so the frame comes up unblocked.
  connect(TryTray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::DoubleClick) return;
    if (Dialogs().PasswordShowing()) Dialogs().Password().reject();
    BringToFront();
  });
  // Shown only when m_trayShown is set and the platform reports a notification area.
  if (m_trayShown && TrayAvailable()) TryTray->show();
}

bool TFrmTimer::TrayAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

// ---------------------------------------------------------------- texts

void TFrmTimer::ApplyTexts() {
  // Each key is looked up through m_context.Text, so a missing language entry falls back to
  // whatever that lookup returns.
  auto text = [this](const char* key) { return m_context.Text(key); };
  MenFile->setTitle(text("FrmMain.MenFile"));
  MenNew->setText(text("FrmMain.MenNew"));
  MenOpen->setText(text("FrmMain.MenOpen"));
  MenRecent->setTitle(text("FrmMain.MenRecent"));
  MenClear->setText(text("FrmMain.MenClear"));
  MenDeactivate->setText(text("FrmMain.MenDeactivate"));
  MenExit->setText(text("FrmMain.MenExit"));
  MenWindow->setTitle(text("FrmMain.MenWindow"));
  MenTile->setText(text("FrmMain.MenTile"));
  MenTileVertical->setText(text("FrmMain.MenTileVertical"));
  MenCascade->setText(text("FrmMain.MenCascade"));
  MenArrangeIcons->setText(text("FrmMain.MenArrangeIcons"));
  MenNext->setText(text("FrmMain.MenNext"));
  MenPrevious->setText(text("FrmMain.MenPrevious"));
  MenHowToUse->setText(text("FrmMain.MenHowToUse"));
  MenView->setTitle(text("FrmMain.MenView"));
  MenSettings->setText(text("FrmMain.MenSettings"));
  MenMonthBrowser->setText(text("FrmMain.MenMonthBrowser"));
  // The month browser takes its texts only if it has been built.
  if (PnlMonths) PnlMonths->ApplyTexts(m_context);
  MenToday->setText(text("FrmMain.MenToday"));
  MenDisplayAs->setTitle(text("FrmMain.MenDisplayAs"));
  MenDispTable->setText(text("FrmMain.MenDispTable"));
  MenDispCalendar->setText(text("FrmMain.MenDispCalendar"));
  MenDispChart->setText(text("FrmMain.MenDispChart"));
  MenSalary->setText(text("FrmMain.MenSalary"));
  MenRefresh->setText(text("FrmMain.MenRefresh"));
  // Pairs each tool button with the key of its hint text. The clock buttons' hints become the
  // source of the clock menu and tray captions below.
  const std::pair<QToolButton*, const char*> hints[] = {
      {BtnBegin, "FrmMain.BtnBegin"},       {BtnBreak, "FrmMain.BtnBreak"},
      {BtnContinue, "FrmMain.BtnContinue"}, {BtnEnd, "FrmMain.BtnEnd"},
      {BtnSave, "FrmMain.BtnSave"},         {BtnPrint, "FrmMain.BtnPrint"},
      {BtnDeleteDay, "FrmMain.BtnDeleteDay"}, {BtnInsertDay, "FrmMain.BtnInsertDay"},
      {BtnCopy, "FrmMain.BtnCopy"},         {BtnProtect, "FrmMain.BtnProtect"},
      {BtnSupervisorUnlock, "FrmMain.BtnSupervisorUnlock"}, {BtnSupervisorLock, "FrmMain.BtnSupervisorLock"},
  };
  for (const auto& [button, key] : hints) button->setToolTip(text(key));
  MenTActivate->setText(text("FrmMain.MenTActivate"));
  MenTQuit->setText(text("FrmMain.MenTQuit"));
  PopClose->setText(text("FrmMain.PopClose"));

  // Texts copied between controls.
  BtnNew->setToolTip(MenNew->text());
  BtnOpen->setToolTip(MenOpen->text());
  // These copies read controls set above, so they must stay after them.
  PopCopy->setText(BtnCopy->toolTip());
  PopPrint->setText(BtnPrint->toolTip());
  BtnHelp->setToolTip(MenHowToUse->text());
  BtnCalendar->setToolTip(MenDispCalendar->text());
  MenTToday->setTitle(text("FrmUnit.LblDay"));
  MenTBegin->setText(BtnBegin->toolTip());
  MenTBreak->setText(BtnBreak->toolTip());
  MenTContinue->setText(BtnContinue->toolTip());
  MenTEnd->setText(BtnEnd->toolTip());
  MenClock->setTitle(text("FrmMain.MenClock"));
  MenClockBegin->setText(BtnBegin->toolTip());
  MenClockBreak->setText(BtnBreak->toolTip());
  MenClockContinue->setText(BtnContinue->toolTip());
  MenClockEnd->setText(BtnEnd->toolTip());
  // Every tool button's accessible name is its hint. This runs before ShowShortcutTexts adds the
  // key to the clock hints, so the accessible names carry no key.
  for (QToolButton* button : TlbButtons->findChildren<QToolButton*>())
    button->setAccessibleName(button->toolTip());
  ApplyBreakPanelTexts();
  // Adds the key text to the captions just set, so it must follow them.
  ShowShortcutTexts();
  RebuildRecentMenu();
}

// Does nothing until the break panel exists. ShowBreakPanel calls it once right after building the
// panel.
void TFrmTimer::ApplyBreakPanelTexts() {
  if (!PnlBreak) return;
  LblBreakDialogMessage->setText(m_context.Text("FrmMain.LblBreakDialogMessage"));
  BtnBreakDialogCancel->setText(m_context.Text("FrmMain.BtnBreakDialogCancel"));
  // The dialog's Continue button shares the tool bar's Continue text.
  BtnBreakDialogContinue->setText(m_context.Text("FrmMain.BtnContinue"));
  for (QPushButton* button : {BtnBreakDialogContinue, BtnBreakDialogCancel})
    button->setAccessibleName(button->text());
}

void TFrmTimer::ShowShortcutTexts() {
  // The words that name the keys come from the current texts. Captions are converted to CP1252 for
  // ShortcutCaption and back.
  const ctimer::ShortcutWords words = ctimer::ShortcutWords::From(m_context.texts);
  auto show = [&words](QAction* item, bool ctrl, bool function, const char* key) {
    ctimer::ShortcutKey shortcut;
    shortcut.ctrl = ctrl;
    shortcut.function = function;
    shortcut.key = key;
    item->setText(FromCp1252(ctimer::ShortcutCaption(ToCp1252(item->text()), shortcut, words)));
  };
  // The letters and function numbers must match BuildShortcuts. For example, MenNext uses F3,
  // passed here as function true with key "3".
  show(MenNew, true, false, "N");
  show(MenOpen, true, false, "O");
  show(MenExit, true, false, "Q");
  show(MenNext, false, true, "3");
  show(MenPrevious, false, true, "4");
  show(MenMonthBrowser, false, true, "2");
  show(MenToday, true, false, "H");
  show(MenDispCalendar, false, true, "6");
  show(MenDispTable, false, true, "7");
  show(MenDispChart, false, true, "8");
  show(MenSalary, false, true, "10");
  show(MenRefresh, false, true, "5");
  show(MenSettings, false, true, "9");
  show(MenHowToUse, false, true, "1");
  ShowClockShortcutTexts();
}

// Each clock command gets one caption with its Ctrl+Shift key. The menu item and the tray item
// take it as is, and the tool button's hint turns its tab into a parenthesis, so
// "caption<tab>keys" becomes "caption (keys)".
void TFrmTimer::ShowClockShortcutTexts() {
  const ctimer::ShortcutWords words = ctimer::ShortcutWords::From(m_context.texts);
  struct ClockText {
    QToolButton* button;
    QAction* menuItem;
    QAction* trayItem;
    const char* key;
  };
  const ClockText clock[] = {
      {BtnBegin, MenClockBegin, MenTBegin, "B"},
      {BtnBreak, MenClockBreak, MenTBreak, "P"},
      {BtnContinue, MenClockContinue, MenTContinue, "C"},
      {BtnEnd, MenClockEnd, MenTEnd, "E"},
  };
  for (const ClockText& c : clock) {
    ctimer::ShortcutKey shortcut;
    shortcut.ctrl = true;
    shortcut.shift = true;
    shortcut.key = c.key;
    // Reads the plain hint that ApplyTexts set. It is the source for both items before the hint is
    // overwritten at the end of this loop body.
    const std::string caption = ToCp1252(c.button->toolTip());
    const QString withKey = FromCp1252(ctimer::ShortcutCaption(caption, shortcut, words));
    c.menuItem->setText(withKey);
    c.trayItem->setText(withKey);
    // The hint names the key; the accessible name stays the command's name.
    c.button->setToolTip(QString(withKey).replace(QLatin1Char('\t'), QStringLiteral(" (")) + QLatin1Char(')'));
  }
}

void TFrmTimer::LoadLanguages() {
  // The built-in texts first, so a language file needs only what it changes.
  m_context.texts.Apply(std::string());
  m_context.texts.Apply(ctimer::ChooseLanguageFile(m_context.programFolder));
  ApplyTexts();
}

// Replaces each "%s" in turn with the next argument. Extra arguments are dropped and extra
// placeholders stay. For example, "%s and %s" with {"a"} gives "a and %s". Each search restarts at
// the text's start, so a "%s" inside an inserted argument is the next one replaced.
QString TFrmTimer::Message(const char* key, const QStringList& arguments) const {
  QString text = m_context.Text(key);
  for (const QString& argument : arguments) {
    const int at = text.indexOf(QStringLiteral("%s"));
    if (at < 0) break;
    text.replace(at, 2, argument);
  }
  return text;
}

// ---------------------------------------------------------------- settings

void TFrmTimer::LoadSettings() {
  ctimer::Settings& settings = m_context.settings;
  // When Load reports failure, the rest of this method treats the start as a first start.
  const bool loaded = settings.Load(m_context.SettingsPath(), m_context.dataFolder);
  // The tab bar shows only when the Tabfolders setting is on.
  PgcWindows->setVisible(settings.Tabfolders);
  // The browser click is made only when the browser is absent or hidden.
  if (settings.MonthBrowser && (!PnlMonths || PnlMonths->isHidden())) MenMonthBrowserClick();
  if (settings.DispCalendar) MenDispCalendarClick();
  MenDeactivate->setChecked(settings.MenDeactivate);
  RebuildRecentMenu();
  // A first start keeps a size that shows a whole month window; the
  // stored place applies from then on.
  if (loaded) ApplyWinPos(settings.WinPos);
  // Replaces the 10-second default interval that the constructor set.
  TimTime->setInterval(settings.RefreshSeconds() * 1000);
  // A first start writes the settings at once, including the window's current place.
  if (!loaded) SaveSettings();
}

// Takes "MAX" or "left-top-width-height". For example, "100-80-820-560" moves the frame to (100,
// 80) and resizes it to 820 by 560. A string without four numbers, or with any value at zero or
// below, changes nothing.
void TFrmTimer::ApplyWinPos(const std::string& winPos) {
  if (winPos == "MAX") {
    setWindowState(windowState() | Qt::WindowMaximized);
    return;
  }
  int left = 0, top = 0, width = 0, height = 0;
  if (std::sscanf(winPos.c_str(), "%d-%d-%d-%d", &left, &top, &width, &height) != 4) return;
  // A window at the screen's left or top edge keeps the system's placement.
  if (left <= 0 || top <= 0 || width <= 0 || height <= 0) return;
  move(left, top);
  resize(width, height);
}

void TFrmTimer::SaveSettings() {
  // Without a data folder nothing is stored.
  if (m_context.dataFolder.empty()) return;
  ctimer::Settings& settings = m_context.settings;
  settings.DispCalendar = MenDispCalendar->isChecked();
  settings.MenDeactivate = MenDeactivate->isChecked();
  // Stores the month browser's state along with the other settings.
  RememberMonthBrowser();
  if (isMaximized()) {
    settings.WinPos = "MAX";
  } else {
    // The position is the frame's outer corner but the size is the client width and height,
    // matching what ApplyWinPos later passes to move and resize.
    const QRect frame = frameGeometry();
    settings.WinPos = QStringLiteral("%1-%2-%3-%4").arg(frame.x()).arg(frame.y()).arg(width()).arg(height()).toStdString();
  }
  settings.Save(m_context.SettingsPath());
}

// ---------------------------------------------------------------- start and stop

void TFrmTimer::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Runs only on the first show. The lambda checks m_firstShowQueued again, so a closeEvent that
  // clears it before the queued call runs stops FirstShow.
  if (!m_shownOnce && !m_firstShowQueued) {
    // Texts, settings and the window's place are ready before the window
    // maps; the month windows follow in the first turn of the event loop,
    // ahead of the first paint, so the window does not wait for them.
    PrepareFrame();
    m_firstShowQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { if (m_firstShowQueued) FirstShow(); }, Qt::QueuedConnection);
  }
  // The break panel is placed again on every show.
  LayoutBreakPanel();
}

void TFrmTimer::PrepareFrame() {
  // Runs only once, although both showEvent and FirstShow call it.
  if (m_frameReady) return;
  m_frameReady = true;
  if (m_context.programFolder.empty()) m_context.programFolder = ThisProgramFolder();
  if (m_context.dataFolder.empty()) {
    bool custom = false;
    m_context.dataFolder = ctimer::ResolveDataFolder(m_context.programFolder, custom);
    m_context.customStorage = custom;
  }
  // The data folder always ends in a separator, so later paths can be joined to it directly.
  m_context.dataFolder = ctimer::WithTrailingSeparator(m_context.dataFolder);
  // Languages come before settings, so any captions rebuilt by LoadSettings use the loaded texts.
  LoadLanguages();
  LoadSettings();
}

void TFrmTimer::FirstShow() {
  // Runs only once. PrepareFrame is repeated for the case where FirstShow runs without a prior
  // showEvent.
  if (m_shownOnce) return;
  PrepareFrame();
  m_shownOnce = true;
  m_firstShowQueued = false;
  BuildTrayIcon();
  // Reset here, so month windows opened from now on are not treated as part of a close-all.
  m_closingAll = false;
  // Drawn at six sizes for the window system: after the window is up.
  setWindowIcon(ProgramIcon());
  // No folder shared by all users is writable here: the installation is
  // recorded in the data folder itself.
  if (!m_context.customStorage)
    ctimer::RecordInstallation(m_context.dataFolder, m_context.programFolder, m_context.clock->Now());
  // The lock is never stored: every start with protection configured begins engaged.
  m_supervisor.Disengage(true);
  // Clearing the lock flag before EngageSupervisor lets it lock again whenever protection is
  // configured.
  m_context.supervisorLocked = false;
  if (m_supervisor.Configured()) EngageSupervisor();
  // The automatic month opens first, before any file named on the command line.
  if (!m_context.settings.NoAutoFile) OpenAutomaticMonth(true);
  // "-auto" starts the 250 ms TimHide delay. Every other argument is opened as a file, with a
  // relative path taken from the current folder.
  for (const QString& argument : m_arguments) {
    if (argument == QStringLiteral("-auto"))
      TimHide->start();
    else
      OpenFile(QFileInfo(argument).absoluteFilePath());
  }
  m_context.settings.OneInstance = RecordedOneInstance(m_context.dataFolder);
  // Recorded as running only after the settings' OneInstance flag has been read back from the data
  // folder.
  WriteInstance(true);
  // The channel to other instances is created once.
  if (!m_channel) m_channel = ListenForOthers(*this, m_context.dataFolder);
  // One refresh right away, so the time shows before the first timer tick.
  TimTimeTimer();
  TimTime->start();
  StartSleepMonitor();
  FocusActiveTable();
}

void TFrmTimer::WriteInstance(bool running) {
  RecordInstance(m_context.dataFolder, running, m_context.settings.OneInstance);
}

void TFrmTimer::closeEvent(QCloseEvent* event) {
  // m_shownOnce is false while FirstShow has not run, because the queued call is still waiting.
  if (!m_shownOnce) {
    // Closed before the month windows came: they never will.
    m_firstShowQueued = false;
    event->accept();
    emit closed();
    return;
  }
  // Settings are saved and the instance is recorded as stopped before any month window closes.
  SaveSettings();
  WriteInstance(false);
  TimTime->stop();
  m_closingAll = true;
  // Cleared so that an answer given for all windows in an earlier, cancelled close is not reused.
  m_answerForAll = ctimer::DialogAnswer::None;
  const bool allClosed = CloseAllWindows();
  m_closingAll = false;
  if (!allClosed) {
    // Cancelled: the program runs on and can be found again.
    event->ignore();
    // A cancelled close restarts the refresh timer and records the instance as running again,
    // undoing the two steps above.
    TimTime->start();
    WriteInstance(true);
    return;
  }
  // The tray icon is hidden before the close is accepted.
  if (TryTray) TryTray->hide();
  event->accept();
  emit closed();
}

void TFrmTimer::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Keeps the backdrop over the whole client area and the dialog centred.
  LayoutBreakPanel();
}

void TFrmTimer::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  // The title switches between the normal title and the clock's title on every window-state
  // change.
  UpdateWindowTitle();
  // Minimised with a tray icon to come back by, the task bar entry goes.
  if (isMinimized() && TryTray && TryTray->isVisible() && TrayAvailable())
    QMetaObject::invokeMethod(this, [this] { if (isMinimized()) hide(); }, Qt::QueuedConnection);
}

void TFrmTimer::UpdateWindowTitle() {
  // The task bar shows the clock's title while the window is minimised.
  if (isMinimized() && !m_applicationTitle.isEmpty())
    setWindowTitle(m_applicationTitle);
  else
    setWindowTitle(QStringLiteral("Corvane Timer"));
}

// Does nothing until the break panel exists.
void TFrmTimer::LayoutBreakPanel() {
  if (!PnlBreak || !centralWidget()) return;
  PnlBreak->setGeometry(centralWidget()->rect());
  // The backdrop's offset inside the frame. The dialog is centred on the whole frame window, so
  // the offset is subtracted. For example, with a frame of 820 by 560 and an offset of (0, 40): x
  // = (820 - 312) / 2 = 254 and y = (560 - 169) / 2 - 40 = 195 - 40 = 155.
  const QPoint outer = PnlBreak->mapTo(this, QPoint(0, 0));
  PnlBreakDialog->move((width() - kBreakDialogWidth) / 2 - outer.x(), (height() - kBreakDialogHeight) / 2 - outer.y());
  // Raised so the backdrop stays above the MDI area and the status band.
  PnlBreak->raise();
}

void TFrmTimer::TimHideTimer() {
  TimHide->stop();
  // With a visible tray icon to come back by, the frame hides completely. Otherwise it only
  // minimises.
  if (TryTray && TryTray->isVisible() && TrayAvailable())
    hide();
  else
    showMinimized();
}

void TFrmTimer::BringToFront() {
  // Clears only the minimised bit, so a maximised frame comes back maximised.
  if (isMinimized())
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  // show() is needed for a frame that was hidden to the tray, since clearing the state alone does
  // not map it.
  show();
  raise();
  activateWindow();
}

}  // namespace ctimer::ui
