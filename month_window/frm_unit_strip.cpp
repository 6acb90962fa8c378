// The figures strip of the month window: today's, the month's and the
// balance panels with the counters, and showing what the document computed.

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <algorithm>

#include "month_window/frm_unit.h"
#include "month_window/month_window_style.h"
#include "month_window/up_down.h"
#include "ui/app_context.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {

// Design geometry of the strip; without salary the day and month panels
// are narrower by the salary column.
constexpr int kPanelHeight = 66;
// Design x positions and widths of the three panels: the month panel starts two pixels after the
// day panel (303 + 2 = 305), and the balance panel three after the month panel's last pixel (305 +
// 296 - 1 + 3 = 603). ArrangeStrip recomputes the same numbers and only grows them.
constexpr int kDayWidth = 303;
constexpr int kMonthLeft = 305;
constexpr int kMonthWidth = 296;
constexpr int kBalanceLeft = 603;
constexpr int kBalanceWidth = 150;
// Without salary, ArrangeStrip lets the day panel shrink to at least 303 - 64 = 239 and the month
// panel to at least 296 - 80 = 216, before the other columns' needs are applied.
constexpr int kDayShrink = 64;
constexpr int kMonthShrink = 80;
// The counters line starts two pixels below the 66-pixel panels; with its 15-pixel height it fills
// the 83-pixel strip (68 + 15).
constexpr int kCountersTop = 68;

// Row tops inside a panel: the caption line at 2, then the work and pause rows 21 pixels apart,
// each 19 pixels high.
constexpr int kTitleTop = 2;
constexpr int kWorkRowTop = 22;
constexpr int kBreakRowTop = 43;
constexpr int kRowHeight = 19;

// Text colour of every over figure, and white as the panel and default figure background.
const QColor kMaroon(128, 0, 0);
const QColor kPanelColour(Qt::white);

// Sizes are given in pixels, the same unit as the strip's fixed geometry.
QFont StripFont(int pixelSize, bool bold) {
  // The strip's widths are those of Arial (Liberation Sans on Linux).
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// Labels get a fixed 16-pixel height (row height less 3), and adjustSize then fits only the width
// to the text.
QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent, int x, int y, bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setFont(StripFont(11, bold));
  label->move(x, y);
  label->setFixedHeight(kRowHeight - 3);
  label->adjustSize();
  return label;
}

// Figures are read-only, frameless and take no focus, and they show 00:00 until ShowFigures fills
// them. Each stores 0 in overColour, which ShowOverColours compares against to skip restyling a
// field.
QLineEdit* MakeFigure(const char* name, QWidget* parent, int x, int y, int width, bool over) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  field->setReadOnly(true);
  field->setFrame(false);
  field->setFocusPolicy(Qt::NoFocus);
  field->setFont(StripFont(12, true));
  field->setText(QStringLiteral("00:00"));
  field->setGeometry(x, y, width, kRowHeight);
  MonthWindowStyle::ApplyToFigure(field, kPanelColour, over ? kMaroon : QColor(Qt::black));
  field->setProperty("overColour", 0);
  return field;
}

// Editable strip fields accept at most 8 characters; their text reaches the document through
// ConnectInputs.
QLineEdit* MakeInput(const char* name, QWidget* parent, int x, int y, int width) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  field->setFont(StripFont(11, false));
  field->setGeometry(x, y, width, kRowHeight);
  field->setMaxLength(8);
  MonthWindowStyle::ApplyToInput(field);
  return field;
}

// The up-down button sits right after the field, because right() + 1 equals x + width. A field at
// 170 with width 22 gets its 11-pixel button at 192.
UpDown* MakeUpDown(const char* name, QLineEdit* field, int minimum, int maximum) {
  auto* upDown = new UpDown(QLatin1String(name), field, minimum, maximum, field->parentWidget());
  const QRect r = field->geometry();
  upDown->setGeometry(r.right() + 1, r.top(), 11, r.height());
  return upDown;
}

// A white panel with a thin border, painted by hand: a style sheet here
// would be applied to every label and field inside it, which costs start-up
// time and memory for each of them.
class StripPanel : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  // The border is drawn on a rectangle one pixel smaller, so its right and bottom lines fall
  // inside the widget rather than just outside it.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), kPanelColour);
    painter.setPen(QColor(200, 208, 224));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

// Panels start at the strip's top and take the fixed panel height; ArrangeStrip later resets their
// x and width.
QFrame* MakePanel(const char* name, QWidget* parent, int x, int width) {
  auto* panel = new StripPanel(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setGeometry(x, 0, width, kPanelHeight);
  return panel;
}

// A row holds a value figure and its over figure, so the pair can be moved, shown or hidden as
// one.
QWidget* MakeRow(const char* name, QWidget* parent, int x, int y, int width) {
  auto* row = new QWidget(parent);
  row->setObjectName(QLatin1String(name));
  row->setGeometry(x, y, width, kRowHeight);
  return row;
}

int LabelWidth(const QLabel* label) { return label->sizeHint().width(); }

// The width a borderless figure needs to show text whole: the line edit's
// inner margins and the cursor come on top of the letters.
int FigureWidth(const QLineEdit* field, const QString& text) {
  return field->fontMetrics().horizontalAdvance(text) + 7;
}

// Same placement as MakeUpDown, used when ArrangeStrip moves a field: the button goes at x + width
// and is 11 pixels wide.
void PlaceInput(QLineEdit* field, UpDown* upDown, int x, int y, int width) {
  field->setGeometry(x, y, width, kRowHeight);
  upDown->setGeometry(x + width, y, 11, kRowHeight);
}

// Gap between a caption and what follows it on the same line.
constexpr int kGap = 4;

}  // namespace

// The strip's 83 pixels hold the 66-pixel panels and the counters line below them; the white
// palette with auto-fill paints the gaps between the panels. The four builders create the widgets
// that ArrangeStrip and ShowFigures later use.
void TFrmUnit::BuildStrip() {
  PnlView = new QWidget(PnlMain);
  PnlView->setObjectName(QStringLiteral("PnlView"));
  PnlView->setFixedHeight(83);
  PnlView->setAutoFillBackground(true);
  QPalette palette = PnlView->palette();
  palette.setColor(QPalette::Window, Qt::white);
  PnlView->setPalette(palette);
  BuildDayPanel();
  BuildMonthPanel();
  BuildBalancePanel();
  BuildCounters();
}

// Everything is built at the design places; ArrangeStrip moves it once the real text widths are
// known.
void TFrmUnit::BuildDayPanel() {
  PnlDay = MakePanel("PnlDay", PnlView, 0, kDayWidth);
  LblDay = MakeLabel("LblDay", QStringLiteral("Today:"), PnlDay, 4, kTitleTop, true);
  LblDayCurrent = MakeLabel("LblDayCurrent", QStringLiteral("Is:"), PnlDay, 76, kTitleTop);
  LblDayOver = MakeLabel("LblDayOver", QStringLiteral("Over:"), PnlDay, 122, kTitleTop);
  LblWorkDay = MakeLabel("LblWorkDay", QStringLiteral("Work:"), PnlDay, 4, kWorkRowTop + 2);
  LblBreakDay = MakeLabel("LblBreakDay", QStringLiteral("Pause:"), PnlDay, 4, kBreakRowTop + 2);

  // Today's figures and those of another selected day share their place.
  PnlWorkToday = MakeRow("PnlWorkToday", PnlDay, 74, kWorkRowTop, 94);
  EdtWorkToday = MakeFigure("EdtWorkToday", PnlWorkToday, 0, 0, 46, false);
  EdtWorkTodayOver = MakeFigure("EdtWorkTodayOver", PnlWorkToday, 46, 0, 46, true);
  PnlBreakToday = MakeRow("PnlBreakToday", PnlDay, 74, kBreakRowTop, 94);
  EdtBreakToday = MakeFigure("EdtBreakToday", PnlBreakToday, 0, 0, 46, false);
  EdtBreakTodayOver = MakeFigure("EdtBreakTodayOver", PnlBreakToday, 46, 0, 46, true);
  PnlWorkDay = MakeRow("PnlWorkDay", PnlDay, 74, kWorkRowTop, 94);
  EdtWorkDay = MakeFigure("EdtWorkDay", PnlWorkDay, 0, 0, 46, false);
  EdtWorkDayOver = MakeFigure("EdtWorkDayOver", PnlWorkDay, 46, 0, 46, true);
  PnlBreakDay = MakeRow("PnlBreakDay", PnlDay, 74, kBreakRowTop, 94);
  EdtBreakDay = MakeFigure("EdtBreakDay", PnlBreakDay, 0, 0, 46, false);
  EdtBreakDayOver = MakeFigure("EdtBreakDayOver", PnlBreakDay, 46, 0, 46, true);
  // The other day's rows start hidden; ShowFigures shows either these rows or today's rows,
  // according to ShowsToday.
  PnlWorkDay->hide();
  PnlBreakDay->hide();

  LblDaySettings = MakeLabel("LblDaySettings", QStringLiteral("Daily settings:"), PnlDay, 170, kTitleTop);
  EdtWorkDayHours = MakeInput("EdtWorkDayHours", PnlDay, 170, kWorkRowTop, 22);
  // The daily settings accept 0 to 23 hours and 0 to 59 minutes through their up-down buttons.
  UpdWorkDayHours = MakeUpDown("UpdWorkDayHours", EdtWorkDayHours, 0, 23);
  LblPrzw = MakeLabel("LblPrzw", QStringLiteral(":"), PnlDay, 204, kWorkRowTop + 1);
  EdtWorkDayMinutes = MakeInput("EdtWorkDayMinutes", PnlDay, 208, kWorkRowTop, 22);
  UpdWorkDayMinutes = MakeUpDown("UpdWorkDayMinutes", EdtWorkDayMinutes, 0, 59);
  EdtBreakDayHours = MakeInput("EdtBreakDayHours", PnlDay, 170, kBreakRowTop, 22);
  UpdBreakDayHours = MakeUpDown("UpdBreakDayHours", EdtBreakDayHours, 0, 23);
  LblPrzb = MakeLabel("LblPrzb", QStringLiteral(":"), PnlDay, 204, kBreakRowTop + 1);
  EdtBreakDayMinutes = MakeInput("EdtBreakDayMinutes", PnlDay, 208, kBreakRowTop, 22);
  UpdBreakDayMinutes = MakeUpDown("UpdBreakDayMinutes", EdtBreakDayMinutes, 0, 59);

  LblSalaryDay = MakeLabel("LblSalaryDay", QStringLiteral("Salary:"), PnlDay, 244, kTitleTop);
  EdtSalaryToday = MakeFigure("EdtSalaryToday", PnlDay, 243, kWorkRowTop, 58, false);
  // Today's salary and another day's salary share one place; ShowFigures shows at most one of
  // them.
  EdtSalaryDay = MakeFigure("EdtSalaryDay", PnlDay, 243, kWorkRowTop, 58, false);
  EdtSalaryDay->hide();
  EdtSalaryAmount = MakeInput("EdtSalaryAmount", PnlDay, 244, kBreakRowTop, 54);
}

void TFrmUnit::BuildMonthPanel() {
  PnlMonth = MakePanel("PnlMonth", PnlView, kMonthLeft, kMonthWidth);
  LblMonth = MakeLabel("LblMonth", QStringLiteral("Month:"), PnlMonth, 4, kTitleTop, true);
  LblMonthCurrent = MakeLabel("LblMonthCurrent", QStringLiteral("Is:"), PnlMonth, 56, kTitleTop);
  LblMonthOver = MakeLabel("LblMonthOver", QStringLiteral("Over:"), PnlMonth, 104, kTitleTop);
  LblMonthShouldBe = MakeLabel("LblMonthShouldBe", QStringLiteral("Should be:"), PnlMonth, 158, kTitleTop);
  LblWorkMonth = MakeLabel("LblWorkMonth", QStringLiteral("Work:"), PnlMonth, 4, kWorkRowTop + 2);
  LblBreakMonth = MakeLabel("LblBreakMonth", QStringLiteral("Pause:"), PnlMonth, 4, kBreakRowTop + 2);
  EdtWorkMonth = MakeFigure("EdtWorkMonth", PnlMonth, 54, kWorkRowTop, 48, false);
  EdtWorkMonthOver = MakeFigure("EdtWorkMonthOver", PnlMonth, 102, kWorkRowTop, 56, true);
  EdtWorkMonthShouldBe = MakeFigure("EdtWorkMonthShouldBe", PnlMonth, 158, kWorkRowTop, 56, false);
  EdtBreakMonth = MakeFigure("EdtBreakMonth", PnlMonth, 54, kBreakRowTop, 48, false);
  EdtBreakMonthOver = MakeFigure("EdtBreakMonthOver", PnlMonth, 102, kBreakRowTop, 56, true);
  EdtBreakMonthShouldBe = MakeFigure("EdtBreakMonthShouldBe", PnlMonth, 158, kBreakRowTop, 56, false);
  LblSalaryMonth = MakeLabel("LblSalaryMonth", QStringLiteral("Salary:"), PnlMonth, 220, kTitleTop);
  EdtSalaryMonth = MakeFigure("EdtSalaryMonth", PnlMonth, 218, kWorkRowTop, 76, false);
  // The currency typed here is also added to the sample amounts that ArrangeStrip measures for the
  // salary widths.
  EdtSalaryCurrency = MakeInput("EdtSalaryCurrency", PnlMonth, 220, kBreakRowTop, 40);
}

void TFrmUnit::BuildBalancePanel() {
  PnlBalance = MakePanel("PnlBalance", PnlView, kBalanceLeft, kBalanceWidth);
  LblLastMonth = MakeLabel("LblLastMonth", QStringLiteral("Last month balance"), PnlBalance, 4, kTitleTop, true);
  LblWorkLastMonth = MakeLabel("LblWorkLastMonth", QStringLiteral("Work:"), PnlBalance, 4, kWorkRowTop + 2);
  LblBreakLastMonth = MakeLabel("LblBreakLastMonth", QStringLiteral("Pause:"), PnlBalance, 4, kBreakRowTop + 2);
  EdtWorkLastMonthHours = MakeInput("EdtWorkLastMonthHours", PnlBalance, 48, kWorkRowTop, 32);
  // Last month's balance hours range from -200 to 200, so negative hours can be entered; minutes
  // stay 0 to 59.
  UpdWorkLastMonthHours = MakeUpDown("UpdWorkLastMonthHours", EdtWorkLastMonthHours, -200, 200);
  LblWorkPercent = MakeLabel("LblWorkPercent", QStringLiteral(":"), PnlBalance, 92, kWorkRowTop + 1);
  EdtWorkLastMonthMinutes = MakeInput("EdtWorkLastMonthMinutes", PnlBalance, 97, kWorkRowTop, 24);
  UpdWorkLastMonthMinutes = MakeUpDown("UpdWorkLastMonthMinutes", EdtWorkLastMonthMinutes, 0, 59);
  EdtBreakLastMonthHours = MakeInput("EdtBreakLastMonthHours", PnlBalance, 48, kBreakRowTop, 32);
  UpdBreakLastMonthHours = MakeUpDown("UpdBreakLastMonthHours", EdtBreakLastMonthHours, -200, 200);
  LblBreakPercent = MakeLabel("LblBreakPercent", QStringLiteral(":"), PnlBalance, 92, kBreakRowTop + 1);
  EdtBreakLastMonthMinutes = MakeInput("EdtBreakLastMonthMinutes", PnlBalance, 97, kBreakRowTop, 24);
  UpdBreakLastMonthMinutes = MakeUpDown("UpdBreakLastMonthMinutes", EdtBreakLastMonthMinutes, 0, 59);
  for (QLabel* colon : {LblWorkPercent, LblBreakPercent}) colon->setToolTip(tr("Your working time for today"));
}

// Each pair in the counters line is a caption and a bold count starting at 0, followed by 14 extra
// pixels; the final stretch keeps the pairs at the left. The 753-pixel width is the design right
// edge of the balance panel (603 + 150).
void TFrmUnit::BuildCounters() {
  auto* counters = new QWidget(PnlView);
  counters->setObjectName(QStringLiteral("PnlCounters"));
  counters->setGeometry(0, kCountersTop, 753, 15);
  auto* layout = new QHBoxLayout(counters);
  layout->setContentsMargins(4, 0, 4, 0);
  layout->setSpacing(4);
  auto pair = [&](QLabel*& caption, const char* captionName, const QString& text, QLabel*& count,
                  const char* countName) {
    caption = MakeLabel(captionName, text, counters, 0, 0);
    count = MakeLabel(countName, QStringLiteral("0"), counters, 0, 0, true);
    layout->addWidget(caption);
    layout->addWidget(count);
    layout->addSpacing(14);
  };
  pair(LblDays, "LblDays", QStringLiteral("Day(s):"), LblDaysCount, "LblDaysCount");
  pair(LblHolidays, "LblHolidays", QStringLiteral("Vacation:"), LblHolidaysCount, "LblHolidaysCount");
  pair(LblSlidings, "LblSlidings", QStringLiteral("Slidings:"), LblSlidingsCount, "LblSlidingsCount");
  pair(LblIllness, "LblIllness", QStringLiteral("Illness:"), LblIllnessCount, "LblIllnessCount");
  pair(LblHolidaysByLand, "LblHolidaysByLand", QStringLiteral("Holidays:"), LblHolidaysByLandCount,
       "LblHolidaysByLandCount");
  layout->addStretch(1);
}

// Shows or hides the salary captions, the amount and currency inputs and the month salary. The day
// salary figures are left to ShowFigures, which this calls so the strip is refilled and rearranged
// for the new setting.
void TFrmUnit::PlaceSalaryLayout(bool shown) {
  m_salaryShown = shown;
  for (QWidget* w : {static_cast<QWidget*>(LblSalaryDay), static_cast<QWidget*>(EdtSalaryAmount),
                     static_cast<QWidget*>(LblSalaryMonth), static_cast<QWidget*>(EdtSalaryMonth),
                     static_cast<QWidget*>(EdtSalaryCurrency)})
    w->setVisible(shown);
  ShowFigures();
}

// With the default English captions, every max below falls back to the design numbers: value
// column 74, over at 74 + 46 = 120, daily settings at 120 + 50 = 170 and salary at 170 + 74 = 244,
// and the month columns at 54, 102, 158 and 218. Every label is first resized to its text, because
// all the widths below come from sizeHint.
void TFrmUnit::ArrangeStrip() {
  // The design places hold as long as the texts fit; a longer caption (a
  // language, another day's date as the title) or a wider amount moves
  // what follows it to the right and widens its panel, so nothing is cut
  // and nothing runs into its neighbour. Without salary the panels lose the
  // salary column and keep what the other columns need.
  for (QLabel* label : PnlView->findChildren<QLabel*>()) label->adjustSize();
  const bool salary = m_salaryShown;

  // Today's panel: captions | value | over | daily settings | salary.
  const int dayTitle = std::max(LabelWidth(LblDay), LblDay->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00:")));
  const int dayCaptions = std::max(LabelWidth(LblWorkDay), LabelWidth(LblBreakDay));
  // The -2 lets the value column start two pixels before the end of the title plus gap. For
  // example, a 70-pixel title gives 4 + 70 + 4 - 2 = 76, which beats the design 74.
  const int dayValue = std::max({74, 4 + dayCaptions + kGap, 4 + dayTitle + kGap - 2});
  const int dayOver = std::max(dayValue + 46, dayValue + 2 + LabelWidth(LblDayCurrent) + kGap);
  const int daySettings = std::max(dayOver + 50, dayOver + 2 + LabelWidth(LblDayOver) + kGap);
  const int daySalary = daySettings + std::max(74, LabelWidth(LblDaySettings) + kGap);
  LblDayCurrent->move(dayValue + 2, kTitleTop);
  LblDayOver->move(dayOver + 2, kTitleTop);
  // Each row spans the value figure and the over figure. With the design numbers, a row at 74 is
  // 120 - 74 + 46 = 92 wide, the value figure is 46 wide and the over figure sits at 46.
  for (QWidget* row : {PnlWorkToday, PnlBreakToday, PnlWorkDay, PnlBreakDay})
    row->setGeometry(dayValue, row->y(), dayOver - dayValue + 46, kRowHeight);
  for (QLineEdit* value : {EdtWorkToday, EdtBreakToday, EdtWorkDay, EdtBreakDay})
    value->setGeometry(0, 0, dayOver - dayValue, kRowHeight);
  for (QLineEdit* over : {EdtWorkTodayOver, EdtBreakTodayOver, EdtWorkDayOver, EdtBreakDayOver})
    over->setGeometry(dayOver - dayValue, 0, 46, kRowHeight);
  LblDaySettings->move(daySettings, kTitleTop);
  // The hours field and its button take 22 + 11 pixels, the colon sits 34 pixels in, and the
  // minutes follow at 38.
  PlaceInput(EdtWorkDayHours, UpdWorkDayHours, daySettings, kWorkRowTop, 22);
  LblPrzw->move(daySettings + 34, kWorkRowTop + 1);
  PlaceInput(EdtWorkDayMinutes, UpdWorkDayMinutes, daySettings + 38, kWorkRowTop, 22);
  PlaceInput(EdtBreakDayHours, UpdBreakDayHours, daySettings, kBreakRowTop, 22);
  LblPrzb->move(daySettings + 34, kBreakRowTop + 1);
  PlaceInput(EdtBreakDayMinutes, UpdBreakDayMinutes, daySettings + 38, kBreakRowTop, 22);
  // Room for a day's three-digit and a month's four-digit amount in the
  // chosen currency, and for whatever amount is shown.
  const QString currency = EdtSalaryCurrency->text();
  // For example, with the currency EUR the sample is "000,00 EUR", and its measured width plus 7
  // wins over 58 only when it is wider. The current today and other-day texts are measured too, so
  // the amount shown now also fits.
  const int daySalaryWidth = std::max({58, FigureWidth(EdtSalaryToday, QStringLiteral("000,00 ") + currency),
                                       FigureWidth(EdtSalaryToday, EdtSalaryToday->text()),
                                       FigureWidth(EdtSalaryDay, EdtSalaryDay->text())});
  LblSalaryDay->move(daySalary, kTitleTop);
  // Both day salary figures take the same place and width, so switching between them moves
  // nothing.
  EdtSalaryToday->setGeometry(daySalary - 1, kWorkRowTop, daySalaryWidth, kRowHeight);
  EdtSalaryDay->setGeometry(daySalary - 1, kWorkRowTop, daySalaryWidth, kRowHeight);
  EdtSalaryAmount->setGeometry(daySalary, kBreakRowTop, 54, kRowHeight);
  // With the design numbers, salary on gives max(303, 243 + 58 + 2 = 303, ...) = 303. Salary off
  // gives max(239, 170 + 71 + 3 = 244, ...) = 244, where 71 is the settings column from the hours
  // field at 170 to the minutes button's end at 241.
  const int dayWidth =
      salary ? std::max({kDayWidth, daySalary - 1 + daySalaryWidth + 2, daySalary + LabelWidth(LblSalaryDay) + kGap})
             : std::max({kDayWidth - kDayShrink, daySettings + 71 + 3, daySettings + LabelWidth(LblDaySettings) + kGap});

  // The month's panel: captions | value | over | should be | salary.
  const int monthCaptions = std::max(LabelWidth(LblWorkMonth), LabelWidth(LblBreakMonth));
  // Same rules as the day panel: the value column starts at 54 by design, and the value, over and
  // should-be columns are 48, 56 and 60 pixels wide unless a caption needs more.
  const int monthValue = std::max({54, 4 + monthCaptions + kGap, 4 + LabelWidth(LblMonth) + kGap - 2});
  const int monthOver = std::max(monthValue + 48, monthValue + 2 + LabelWidth(LblMonthCurrent) + kGap);
  const int monthShouldBe = std::max(monthOver + 56, monthOver + 2 + LabelWidth(LblMonthOver) + kGap);
  const int monthSalary = std::max(monthShouldBe + 60, monthShouldBe + LabelWidth(LblMonthShouldBe) + kGap);
  LblMonthCurrent->move(monthValue + 2, kTitleTop);
  LblMonthOver->move(monthOver + 2, kTitleTop);
  LblMonthShouldBe->move(monthShouldBe, kTitleTop);
  EdtWorkMonth->setGeometry(monthValue, kWorkRowTop, monthOver - monthValue, kRowHeight);
  EdtBreakMonth->setGeometry(monthValue, kBreakRowTop, monthOver - monthValue, kRowHeight);
  EdtWorkMonthOver->setGeometry(monthOver, kWorkRowTop, 56, kRowHeight);
  EdtBreakMonthOver->setGeometry(monthOver, kBreakRowTop, 56, kRowHeight);
  EdtWorkMonthShouldBe->setGeometry(monthShouldBe, kWorkRowTop, 56, kRowHeight);
  EdtBreakMonthShouldBe->setGeometry(monthShouldBe, kBreakRowTop, 56, kRowHeight);
  // The month sample has four digits before the comma; the minimum of 76 is the design width.
  const int monthSalaryWidth = std::max({76, FigureWidth(EdtSalaryMonth, QStringLiteral("0000,00 ") + currency),
                                         FigureWidth(EdtSalaryMonth, EdtSalaryMonth->text())});
  LblSalaryMonth->move(monthSalary + 2, kTitleTop);
  EdtSalaryMonth->setGeometry(monthSalary, kWorkRowTop, monthSalaryWidth, kRowHeight);
  EdtSalaryCurrency->setGeometry(monthSalary + 2, kBreakRowTop, 40, kRowHeight);
  // Without salary, the month panel ends two pixels after the should-be figure: with the design
  // numbers, max(216, 158 + 56 + 2 = 216, ...) = 216.
  const int monthWidth =
      salary ? std::max({kMonthWidth, monthSalary + monthSalaryWidth + 2,
                         monthSalary + 2 + LabelWidth(LblSalaryMonth) + kGap})
             : std::max({kMonthWidth - kMonthShrink, monthShouldBe + 56 + 2,
                         monthShouldBe + LabelWidth(LblMonthShouldBe) + kGap});

  // Last month's balance: captions | hours : minutes.
  const int balanceCaptions = std::max(LabelWidth(LblWorkLastMonth), LabelWidth(LblBreakLastMonth));
  // Inputs start at 48 unless the captions need more. The hours field with its button takes 32 +
  // 11, the colon follows at 44 and the minutes at 49, so the row ends 84 pixels in (49 + 24 +
  // 11).
  const int balanceInput = std::max(48, 4 + balanceCaptions + kGap);
  PlaceInput(EdtWorkLastMonthHours, UpdWorkLastMonthHours, balanceInput, kWorkRowTop, 32);
  LblWorkPercent->move(balanceInput + 44, kWorkRowTop + 1);
  PlaceInput(EdtWorkLastMonthMinutes, UpdWorkLastMonthMinutes, balanceInput + 49, kWorkRowTop, 24);
  PlaceInput(EdtBreakLastMonthHours, UpdBreakLastMonthHours, balanceInput, kBreakRowTop, 32);
  LblBreakPercent->move(balanceInput + 44, kBreakRowTop + 1);
  PlaceInput(EdtBreakLastMonthMinutes, UpdBreakLastMonthMinutes, balanceInput + 49, kBreakRowTop, 24);
  // With the design start of 48 this gives max(150, 48 + 84 + 4 = 136, ...) = 150.
  const int balanceWidth = std::max({kBalanceWidth, balanceInput + 84 + kGap, 4 + LabelWidth(LblLastMonth) + kGap});

  // Panels side by side, 2 pixels apart as designed.
  PnlDay->setGeometry(0, 0, dayWidth, kPanelHeight);
  // Each panel's x follows from the final width of the panel before it, so a wider day panel
  // shifts the month and balance panels right by the same amount.
  PnlMonth->setGeometry(dayWidth + 2, 0, monthWidth, kPanelHeight);
  PnlBalance->setGeometry(PnlMonth->geometry().right() + 3, 0, balanceWidth, kPanelHeight);
  if (QWidget* counters = PnlView->findChild<QWidget*>(QStringLiteral("PnlCounters"))) {
    // The counters line is no narrower than 753, the width its layout asks for, or the balance
    // panel's right edge.
    const int needed = counters->layout() ? counters->layout()->sizeHint().width() : 0;
    counters->resize(std::max({753, needed, PnlBalance->geometry().right() + 1}), counters->height());
  }
}

void TFrmUnit::ToggleSalary() {
  const bool show = !m_salaryShown;
  PlaceSalaryLayout(show);
  // The choice is kept in the document as well as in m_salaryShown.
  m_document.SetSalaryColumnShown(show);
  FormResize();
  AfterCommand();
}

bool TFrmUnit::SalaryShown() const { return m_salaryShown; }

// Returns early until the grid and its model exist. The width less a 40-pixel margin is split into
// units of 1/(2 × columns): the day column gets one unit, the break column three and every other
// column two, so the total stays 2 × columns units. For example, 840 pixels and 8 columns give u =
// 800 / 16 = 50, so day 50, break 150 and the rest 100 each.
void TFrmUnit::FormResize() {
  if (!StgTime || !StgTime->model()) return;
  const int columns = m_document.Table().ColumnCount();
  const int u = std::max(0, (PnlMain->width() - 40) / (2 * columns));
  auto* header = StgTime->horizontalHeader();
  for (int c = 0; c < columns; ++c) {
    int width = 2 * u;
    if (c == ctimer::ColDay) width = u;
    if (c == ctimer::ColBreak) width = 3 * u;
    header->resizeSection(c, width);
  }
}

// Each editable strip field is bound through a pointer to member to the document setter of the
// same name. Adding a field means one more entry here and one more line in ShowInputs.
void TFrmUnit::ConnectInputs() {
  struct Binding {
    QLineEdit* field;
    void (ctimer::MonthDocument::*setter)(std::string);
  };
  const Binding bindings[] = {
      {EdtWorkDayHours, &ctimer::MonthDocument::SetEdtWorkDayHours},
      {EdtWorkDayMinutes, &ctimer::MonthDocument::SetEdtWorkDayMinutes},
      {EdtBreakDayHours, &ctimer::MonthDocument::SetEdtBreakDayHours},
      {EdtBreakDayMinutes, &ctimer::MonthDocument::SetEdtBreakDayMinutes},
      {EdtWorkLastMonthHours, &ctimer::MonthDocument::SetEdtWorkLastMonthHours},
      {EdtWorkLastMonthMinutes, &ctimer::MonthDocument::SetEdtWorkLastMonthMinutes},
      {EdtBreakLastMonthHours, &ctimer::MonthDocument::SetEdtBreakLastMonthHours},
      {EdtBreakLastMonthMinutes, &ctimer::MonthDocument::SetEdtBreakLastMonthMinutes},
      {EdtSalaryAmount, &ctimer::MonthDocument::SetEdtSalaryAmount},
      {EdtSalaryCurrency, &ctimer::MonthDocument::SetEdtSalaryCurrency},
  };
  for (const Binding& b : bindings) {
    // EdtWorkDayHoursChange: the document copies the field into the header
    // and refreshes the figures; the window is not modified by it.
    connect(b.field, &QLineEdit::textChanged, this, [this, b](const QString& text) {
      // The flag is set while ShowInputs writes the document's values into the fields, so those
      // setText calls do not feed the same text back into the document.
      if (m_showingInputs) return;
      (m_document.*(b.setter))(ToCp1252(text));
      AfterCommand();
    });
  }
}

// A field is written only when its text differs, which leaves an unchanged field's cursor and
// selection alone and emits no textChanged for it.
void TFrmUnit::ShowInputs() {
  const ctimer::StripInputs& in = m_document.Inputs();
  m_showingInputs = true;
  auto put = [](QLineEdit* field, const std::string& text) {
    const QString value = FromCp1252(text);
    if (field->text() != value) field->setText(value);
  };
  put(EdtWorkDayHours, in.EdtWorkDayHours);
  put(EdtWorkDayMinutes, in.EdtWorkDayMinutes);
  put(EdtBreakDayHours, in.EdtBreakDayHours);
  put(EdtBreakDayMinutes, in.EdtBreakDayMinutes);
  put(EdtWorkLastMonthHours, in.EdtWorkLastMonthHours);
  put(EdtWorkLastMonthMinutes, in.EdtWorkLastMonthMinutes);
  put(EdtBreakLastMonthHours, in.EdtBreakLastMonthHours);
  put(EdtBreakLastMonthMinutes, in.EdtBreakLastMonthMinutes);
  put(EdtSalaryAmount, in.EdtSalaryAmount);
  put(EdtSalaryCurrency, in.EdtSalaryCurrency);
  m_showingInputs = false;
}

void TFrmUnit::ShowFigures() {
  // Returns quietly when called before BuildStrip has created the figures.
  if (!EdtWorkToday) return;
  const ctimer::FigureFields& f = m_document.Fields();
  auto put = [](QLineEdit* field, const std::string& text) {
    const QString value = FromCp1252(text);
    if (field->text() != value) field->setText(value);
  };
  put(EdtWorkToday, f.EdtWorkToday);
  put(EdtWorkTodayOver, f.EdtWorkTodayOver);
  put(EdtBreakToday, f.EdtBreakToday);
  put(EdtBreakTodayOver, f.EdtBreakTodayOver);
  put(EdtWorkDay, f.EdtWorkDay);
  put(EdtWorkDayOver, f.EdtWorkDayOver);
  put(EdtBreakDay, f.EdtBreakDay);
  put(EdtBreakDayOver, f.EdtBreakDayOver);
  put(EdtWorkMonth, f.EdtWorkMonth);
  put(EdtWorkMonthOver, f.EdtWorkMonthOver);
  put(EdtWorkMonthShouldBe, f.EdtWorkMonthShouldBe);
  put(EdtBreakMonth, f.EdtBreakMonth);
  put(EdtBreakMonthOver, f.EdtBreakMonthOver);
  put(EdtBreakMonthShouldBe, f.EdtBreakMonthShouldBe);
  put(EdtSalaryToday, f.EdtSalaryToday);
  put(EdtSalaryDay, f.EdtSalaryDay);
  put(EdtSalaryMonth, f.EdtSalaryMonth);
  // The title can change here, so it is resized now; ArrangeStrip at the end uses its new width.
  LblDay->setText(FromCp1252(f.LblDay));
  LblDay->adjustSize();
  PnlWorkToday->setVisible(f.ShowsToday);
  PnlBreakToday->setVisible(f.ShowsToday);
  PnlWorkDay->setVisible(!f.ShowsToday);
  PnlBreakDay->setVisible(!f.ShowsToday);
  // A salary figure shows only if salary is on and it belongs to the kind of day being shown, so
  // at most one of the two is visible.
  EdtSalaryToday->setVisible(m_salaryShown && f.ShowsToday);
  EdtSalaryDay->setVisible(m_salaryShown && !f.ShowsToday);
  // Inputs and arrangement come last because ArrangeStrip measures the texts just written,
  // including the salary amounts and the currency.
  ShowCounters();
  ShowOverColours();
  ShowInputs();
  ArrangeStrip();
}

void TFrmUnit::ShowCounters() {
  const ctimer::FigureFields& f = m_document.Fields();
  LblDaysCount->setText(FromCp1252(f.LblDaysCount));
  LblHolidaysCount->setText(FromCp1252(f.LblHolidaysCount));
  LblSlidingsCount->setText(FromCp1252(f.LblSlidingsCount));
  LblIllnessCount->setText(FromCp1252(f.LblIllnessCount));
  LblHolidaysByLandCount->setText(FromCp1252(f.LblHolidaysByLandCount));
}

// overColour remembers the colour last applied to each field, so a field is restyled only when its
// colour changes. A field still holding the 0 from MakeFigure keeps its initial style while its
// colour's value is 0.
void TFrmUnit::ShowOverColours() {
  const ctimer::FigureFields& f = m_document.Fields();
  const std::pair<QLineEdit*, ctimer::OverField> overs[] = {
      {EdtWorkTodayOver, ctimer::OverField::EdtWorkTodayOver},
      {EdtBreakTodayOver, ctimer::OverField::EdtBreakTodayOver},
      {EdtWorkDayOver, ctimer::OverField::EdtWorkDayOver},
      {EdtBreakDayOver, ctimer::OverField::EdtBreakDayOver},
      {EdtWorkMonthOver, ctimer::OverField::EdtWorkMonthOver},
      {EdtBreakMonthOver, ctimer::OverField::EdtBreakMonthOver},
  };
  for (const auto& [field, which] : overs) {
    const int colour = static_cast<int>(f.Colour(which));
    if (field->property("overColour").toInt() == colour) continue;
    field->setProperty("overColour", colour);
    QColor background = kPanelColour;
    // Yellow and PaleYellow get their own backgrounds, any other colour gets the white panel
    // background, and the text stays maroon in every case.
    if (f.Colour(which) == ctimer::OverColour::Yellow) background = QColor(255, 255, 0);
    if (f.Colour(which) == ctimer::OverColour::PaleYellow) background = QColor(255, 255, 128);
    MonthWindowStyle::ApplyToFigure(field, background, kMaroon);
  }
}

}  // namespace ctimer::ui
