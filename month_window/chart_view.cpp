/*
 * Shows the month as a bar chart with one bar per day, which BuildMonthChart builds in Refresh and
 * PaintMonthChart draws. The selection is a single index, m_current, into m_chart.bars.
 * FollowTableSelection takes it from the table's top selected row, and clicks and keys set it
 * through SelectDay, which emits daySelected. PlotRect gives the plot area for hit testing with
 * ChartDayAt and for placing the menu.
 */
#include "month_window/chart_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFontMetricsF>
#include <QPainter>

#include "core/month_document.h"
#include "core/settings.h"
#include "core/text_store.h"
#include "ui/month_chart_painter.h"
#include "ui/text_codec.h"

namespace ctimer::ui {


ChartView::ChartView(ctimer::MonthDocument& document, const ctimer::TextStore& texts,
                     const ctimer::Settings& settings, QWidget* parent)
    : QWidget(parent), m_document(document), m_texts(texts), m_settings(settings) {
  setObjectName(QStringLiteral("DrgChart"));
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  p.setColor(QPalette::WindowText, Qt::black);
  setPalette(p);
  setMinimumSize(320, 200);
  Refresh();
}

// Today's date and the live work and break fields give today's bar its running figures;
// FollowTableSelection then finds the selected day among the new bars.
void ChartView::Refresh() {
  ctimer::MonthChartInputs in;
  in.todayDate = m_document.TodayDate();
  in.liveWork = m_document.Fields().EdtWorkToday;
  in.liveBreak = m_document.Fields().EdtBreakToday;
  in.highlight = m_settings.Highlight;
  m_chart = ctimer::BuildMonthChart(m_document.TimerFile(), m_document.Figures().Marks(), in);
  FollowTableSelection();
}

// Only the top row of the table's selection counts. The loop visits every bar, so the last bar
// with a matching date wins; with no match m_current stays -1 and no bar is selected.
void ChartView::FollowTableSelection() {
  const ctimer::MonthTable& table = m_document.Table();
  const std::string& date = table.Cell(ctimer::ColDate, table.Selection().top);
  m_current = -1;
  for (int n = 0; n < static_cast<int>(m_chart.bars.size()); ++n)
    if (m_chart.bars[static_cast<std::size_t>(n)].date == date) m_current = n;
  update();
}

QString ChartView::SelectedDate() const {
  if (m_current < 0 || m_current >= static_cast<int>(m_chart.bars.size())) return {};
  return FromCp1252(m_chart.bars[static_cast<std::size_t>(m_current)].date);
}

// Out-of-range numbers are ignored without a signal.
void ChartView::SelectDay(int n) {
  if (n < 0 || n >= static_cast<int>(m_chart.bars.size())) return;
  m_current = n;
  update();
  emit daySelected();
}

QRectF ChartView::PlotRect() const {
  return ChartPlotRect(QRectF(rect()), 1, QFontMetricsF(font()));
}

// Maps minutes linearly onto the plot, with the low end at the bottom edge. The range is at least
// an hour, so equal low and high hours never divide by zero. With lowHours -2 and highHours 10 the
// range is -120 to 600 minutes, and 0 minutes sits a sixth of the height above the bottom.
double ChartView::YOf(int minutes) const {
  const QRectF plot = PlotRect();
  const double low = m_chart.lowHours * 60.0, high = std::max(m_chart.highHours * 60.0, low + 60);
  return plot.bottom() - (minutes - low) / (high - low) * plot.height();
}

// Each day gets an equal slot, and an empty chart counts as one slot. With the plot starting at x
// 40, 600 wide, and 30 bars, each slot is 20 and bar 3 centres at x 110. The y lies halfway
// between the zero line and the plot top.
QPoint ChartView::BarCentre(int n) const {
  const QRectF plot = PlotRect();
  const int count = std::max<int>(1, static_cast<int>(m_chart.bars.size()));
  const double slot = plot.width() / count;
  return QPointF(plot.left() + slot * (n + 0.5), (YOf(0) + plot.top()) / 2).toPoint();
}

QStringList ChartView::LegendTexts() const {
  QStringList texts;
  for (const char* key : {"FrmMain.ChartWork", "FrmMain.ChartBreak", "FrmMain.ChartTarget", "FrmMain.ChartBalance"})
    texts << FromCp1252(m_texts.LookupText(key));
  return texts;
}

void ChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  ChartPaintOptions options;
  options.legend = LegendTexts();
  options.selected = m_current;
  options.focusFrame = hasFocus();
  options.highlight = palette().color(QPalette::Active, QPalette::Highlight);
  PaintMonthChart(painter, QRectF(rect()), m_chart, options);
}

// Any button selects the day under the pointer by its x position alone; a negative day number from
// ChartDayAt changes nothing.
void ChartView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const QRectF plot = PlotRect();
  const int n = ctimer::ChartDayAt(event->position().x(), plot.left(), plot.width(),
                                   static_cast<int>(m_chart.bars.size()));
  // The right button keeps the day it points at for the pop-up menu.
  if (n >= 0 && n != m_current) SelectDay(n);
  event->accept();
}

// With no selected bar the menu opens at the plot's centre.
void ChartView::ShowMenuAtSelectedDay() {
  emit menuRequested(mapToGlobal(m_current >= 0 ? BarCentre(m_current) : PlotRect().center().toPoint()));
}

void ChartView::contextMenuEvent(QContextMenuEvent* event) {
  // From the keyboard the menu opens at the selected bar.
  if (event->reason() == QContextMenuEvent::Keyboard)
    ShowMenuAtSelectedDay();
  else
    emit menuRequested(event->globalPos());
  event->accept();
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QRectF plot = PlotRect();
  const int n = ctimer::ChartDayAt(event->position().x(), plot.left(), plot.width(),
                                   static_cast<int>(m_chart.bars.size()));
  if (n < 0) return;
  SelectDay(n);
  emit dayActivated();
}

// Left and Right move one bar, clamped to the first and last, and start at bar 0 when none is
// selected. With no bars, last is -1 and SelectDay refuses every index. Handled keys are accepted
// after the switch; the others go to QWidget.
void ChartView::keyPressEvent(QKeyEvent* event) {
  const int last = static_cast<int>(m_chart.bars.size()) - 1;
  const int from = m_current < 0 ? 0 : m_current;
  switch (event->key()) {
    case Qt::Key_Left: SelectDay(m_current < 0 ? 0 : std::max(0, from - 1)); break;
    case Qt::Key_Right: SelectDay(m_current < 0 ? 0 : std::min(last, from + 1)); break;
    case Qt::Key_Home: SelectDay(0); break;
    case Qt::Key_End: SelectDay(last); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (m_current >= 0 && !event->modifiers()) {
        emit dayActivated();
        break;
      }
      return QWidget::keyPressEvent(event);
    case Qt::Key_Menu:
    case Qt::Key_F10:
      if (event->key() == Qt::Key_Menu || event->modifiers() == Qt::ShiftModifier) {
        ShowMenuAtSelectedDay();
        break;
      }
      return QWidget::keyPressEvent(event);
    default: return QWidget::keyPressEvent(event);
  }
  event->accept();
}

}  // namespace ctimer::ui
