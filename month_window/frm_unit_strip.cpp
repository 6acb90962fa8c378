// The figures strip of the month window: today's, the month's and the
// balance panels with the counters, and showing what the document computed.

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>

#include "month_window/frm_unit.h"
#include "month_window/up_down.h"
#include "ui/app_context.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {

// Design geometry of the strip; the salary switch moves the panels by the
// amounts the salary column takes.
constexpr int kPanelHeight = 66;
constexpr int kDayWidth = 303;
constexpr int kMonthLeft = 305;
constexpr int kMonthWidth = 296;
constexpr int kBalanceLeft = 603;
constexpr int kBalanceWidth = 150;
constexpr int kDayShrink = 64;
constexpr int kMonthShift = 64;
constexpr int kMonthShrink = 80;
constexpr int kBalanceShift = 144;
constexpr int kCountersTop = 68;

constexpr int kTitleTop = 2;
constexpr int kWorkRowTop = 22;
constexpr int kBreakRowTop = 43;
constexpr int kRowHeight = 19;

const QColor kMaroon(128, 0, 0);
const QColor kPanelColour(Qt::white);

QFont StripFont(int pixelSize, bool bold) {
  QFont font;
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent, int x, int y, bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setFont(StripFont(11, bold));
  label->move(x, y);
  label->setFixedHeight(kRowHeight - 3);
  label->adjustSize();
  return label;
}

QLineEdit* MakeFigure(const char* name, QWidget* parent, int x, int y, int width, bool over) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  field->setReadOnly(true);
  field->setFrame(false);
  field->setFocusPolicy(Qt::NoFocus);
  field->setFont(StripFont(12, true));
  field->setText(QStringLiteral("00:00"));
  field->setGeometry(x, y, width, kRowHeight);
  field->setStyleSheet(QStringLiteral("QLineEdit { border: none; padding: 0px; background: %1; color: %2; }")
                           .arg(kPanelColour.name(), over ? kMaroon.name() : QStringLiteral("black")));
  field->setProperty("overColour", 0);
  return field;
}

QLineEdit* MakeInput(const char* name, QWidget* parent, int x, int y, int width) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  field->setFont(StripFont(11, false));
  field->setGeometry(x, y, width, kRowHeight);
  field->setMaxLength(8);
  field->setStyleSheet(QStringLiteral(
      "QLineEdit { border: 1px solid rgb(160,170,190); padding: 0px 1px; background: white; color: black; }"
      "QLineEdit:disabled { background: rgb(240,240,240); color: rgb(120,120,120); }"));
  return field;
}

UpDown* MakeUpDown(const char* name, QLineEdit* field, int minimum, int maximum) {
  auto* upDown = new UpDown(QLatin1String(name), field, minimum, maximum, field->parentWidget());
  const QRect r = field->geometry();
  upDown->setGeometry(r.right() + 1, r.top(), 11, r.height());
  return upDown;
}

QFrame* MakePanel(const char* name, QWidget* parent, int x, int width) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setGeometry(x, 0, width, kPanelHeight);
  panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid rgb(200,208,224); }")
                           .arg(QLatin1String(name)));
  return panel;
}

QWidget* MakeRow(const char* name, QWidget* parent, int x, int y, int width) {
  auto* row = new QWidget(parent);
  row->setObjectName(QLatin1String(name));
  row->setGeometry(x, y, width, kRowHeight);
  return row;
}

}  // namespace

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
  PnlWorkDay->hide();
  PnlBreakDay->hide();

  LblDaySettings = MakeLabel("LblDaySettings", QStringLiteral("Daily settings:"), PnlDay, 170, kTitleTop);
  EdtWorkDayHours = MakeInput("EdtWorkDayHours", PnlDay, 170, kWorkRowTop, 22);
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
  EdtSalaryCurrency = MakeInput("EdtSalaryCurrency", PnlMonth, 220, kBreakRowTop, 40);
}

void TFrmUnit::BuildBalancePanel() {
  PnlBalance = MakePanel("PnlBalance", PnlView, kBalanceLeft, kBalanceWidth);
  LblLastMonth = MakeLabel("LblLastMonth", QStringLiteral("Last month balance"), PnlBalance, 4, kTitleTop, true);
  LblWorkLastMonth = MakeLabel("LblWorkLastMonth", QStringLiteral("Work:"), PnlBalance, 4, kWorkRowTop + 2);
  LblBreakLastMonth = MakeLabel("LblBreakLastMonth", QStringLiteral("Pause:"), PnlBalance, 4, kBreakRowTop + 2);
  EdtWorkLastMonthHours = MakeInput("EdtWorkLastMonthHours", PnlBalance, 48, kWorkRowTop, 32);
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

void TFrmUnit::PlaceSalaryLayout(bool shown) {
  m_salaryShown = shown;
  const int daySalary = shown ? 0 : kDayShrink;
  PnlDay->setGeometry(0, 0, kDayWidth - daySalary, kPanelHeight);
  PnlMonth->setGeometry(kMonthLeft - (shown ? 0 : kMonthShift), 0, kMonthWidth - (shown ? 0 : kMonthShrink),
                        kPanelHeight);
  PnlBalance->setGeometry(kBalanceLeft - (shown ? 0 : kBalanceShift), 0, kBalanceWidth, kPanelHeight);
  for (QWidget* w : {static_cast<QWidget*>(LblSalaryDay), static_cast<QWidget*>(EdtSalaryAmount),
                     static_cast<QWidget*>(LblSalaryMonth), static_cast<QWidget*>(EdtSalaryMonth),
                     static_cast<QWidget*>(EdtSalaryCurrency)})
    w->setVisible(shown);
  ShowFigures();
}

void TFrmUnit::ToggleSalary() {
  // The day panel's width tells which layout is in force.
  const bool show = PnlDay->width() != kDayWidth;
  PlaceSalaryLayout(show);
  m_document.SetSalaryColumnShown(show);
  FormResize();
  AfterCommand();
}

bool TFrmUnit::SalaryShown() const { return m_salaryShown; }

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
      if (m_showingInputs) return;
      (m_document.*(b.setter))(ToCp1252(text));
      AfterCommand();
    });
  }
}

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
  LblDay->setText(FromCp1252(f.LblDay));
  LblDay->adjustSize();
  PnlWorkToday->setVisible(f.ShowsToday);
  PnlBreakToday->setVisible(f.ShowsToday);
  PnlWorkDay->setVisible(!f.ShowsToday);
  PnlBreakDay->setVisible(!f.ShowsToday);
  EdtSalaryToday->setVisible(m_salaryShown && f.ShowsToday);
  EdtSalaryDay->setVisible(m_salaryShown && !f.ShowsToday);
  ShowCounters();
  ShowOverColours();
  ShowInputs();
}

void TFrmUnit::ShowCounters() {
  const ctimer::FigureFields& f = m_document.Fields();
  LblDaysCount->setText(FromCp1252(f.LblDaysCount));
  LblHolidaysCount->setText(FromCp1252(f.LblHolidaysCount));
  LblSlidingsCount->setText(FromCp1252(f.LblSlidingsCount));
  LblIllnessCount->setText(FromCp1252(f.LblIllnessCount));
  LblHolidaysByLandCount->setText(FromCp1252(f.LblHolidaysByLandCount));
}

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
    if (f.Colour(which) == ctimer::OverColour::Yellow) background = QColor(255, 255, 0);
    if (f.Colour(which) == ctimer::OverColour::PaleYellow) background = QColor(255, 255, 128);
    field->setStyleSheet(QStringLiteral("QLineEdit { border: none; padding: 0px; background: %1; color: %2; }")
                             .arg(background.name(), kMaroon.name()));
  }
}

}  // namespace ctimer::ui
