#include "month_window/chart_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/month_document.h"
#include "core/settings.h"
#include "core/text_store.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {

constexpr int kLeft = 56, kRight = 16, kTop = 36, kBottom = 34;
const QColor kTargetColour(220, 120, 0);
const QColor kBalanceColour(200, 0, 0);

QColor ToQColor(const ctimer::CalendarColour& c) { return QColor(c.red, c.green, c.blue); }

// The break sits on the work in a lighter shade of the day's colour.
QColor Lighter(const QColor& c) {
  return QColor((c.red() + 2 * 255) / 3, (c.green() + 2 * 255) / 3, (c.blue() + 2 * 255) / 3);
}

}  // namespace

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

void ChartView::Refresh() {
  ctimer::MonthChartInputs in;
  in.todayDate = m_document.TodayDate();
  in.liveWork = m_document.Fields().EdtWorkToday;
  in.liveBreak = m_document.Fields().EdtBreakToday;
  in.highlight = m_settings.Highlight;
  m_chart = ctimer::BuildMonthChart(m_document.TimerFile(), m_document.Figures().Marks(), in);
  FollowTableSelection();
}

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

void ChartView::SelectDay(int n) {
  if (n < 0 || n >= static_cast<int>(m_chart.bars.size())) return;
  m_current = n;
  update();
  emit daySelected();
}

QRectF ChartView::PlotRect() const {
  return QRectF(kLeft, kTop, std::max(1, width() - kLeft - kRight), std::max(1, height() - kTop - kBottom));
}

double ChartView::YOf(int minutes) const {
  const QRectF plot = PlotRect();
  const double low = m_chart.lowHours * 60.0, high = m_chart.highHours * 60.0;
  return plot.bottom() - (minutes - low) / (high - low) * plot.height();
}

QPoint ChartView::BarCentre(int n) const {
  const QRectF plot = PlotRect();
  const int count = std::max<int>(1, static_cast<int>(m_chart.bars.size()));
  const double slot = plot.width() / count;
  return QPointF(plot.left() + slot * (n + 0.5), (YOf(0) + plot.top()) / 2).toPoint();
}

void ChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF plot = PlotRect();
  const QFontMetrics metrics(font());
  const int count = static_cast<int>(m_chart.bars.size());
  const double slot = plot.width() / std::max(1, count);

  // Hour lines and labels.
  for (int h = m_chart.lowHours; h <= m_chart.highHours; h += m_chart.stepHours) {
    const double y = YOf(h * 60);
    painter.setPen(QPen(h == 0 ? QColor(Qt::black) : QColor(220, 224, 232), 1));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, y - metrics.height() / 2.0, kLeft - 6, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1:00").arg(h));
  }

  // Bars; today's date label in bold, the selected day behind a highlight.
  const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
  for (int n = 0; n < count; ++n) {
    const ctimer::ChartBar& bar = m_chart.bars[static_cast<std::size_t>(n)];
    const double x = plot.left() + slot * n;
    if (n == m_current) {
      QColor pale = highlight;
      pale.setAlpha(60);
      painter.fillRect(QRectF(x, plot.top(), slot, plot.height()), pale);
    }
    if (bar.today) painter.fillRect(QRectF(x, plot.bottom(), slot, kBottom - 14), ToQColor(ctimer::kCalendarToday));
    const QColor colour = ToQColor(bar.colour);
    const double barLeft = x + slot * 0.15, barWidth = slot * 0.7;
    const double workTop = YOf(bar.workMinutes);
    painter.fillRect(QRectF(barLeft, workTop, barWidth, YOf(0) - workTop), colour);
    const double breakTop = YOf(bar.workMinutes + bar.breakMinutes);
    painter.fillRect(QRectF(barLeft, breakTop, barWidth, workTop - breakTop), Lighter(colour));
    if (n == m_current) {
      painter.setPen(QPen(highlight, 2));
      painter.drawRect(QRectF(x + 1, plot.top() + 1, slot - 2, plot.height() - 2));
      if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(QRectF(x + 3, plot.top() + 3, slot - 6, plot.height() - 6));
      }
    }
    // Day numbers under the bars, every one while they fit.
    const QString day = FromCp1252(bar.date.size() >= 10 ? bar.date.substr(8, 2) : bar.date);
    if (slot >= metrics.horizontalAdvance(day) + 2 || n % 5 == 0) {
      QFont f = font();
      f.setBold(bar.today);
      painter.setFont(f);
      painter.setPen(Qt::black);
      painter.drawText(QRectF(x - 10, plot.bottom() + 2, slot + 20, metrics.height()), Qt::AlignCenter, day);
      painter.setFont(font());
    }
  }

  // The target line across the month and the running balance through it.
  painter.setPen(QPen(kTargetColour, 2, Qt::DashLine));
  painter.drawLine(QPointF(plot.left(), YOf(m_chart.targetMinutes)), QPointF(plot.right(), YOf(m_chart.targetMinutes)));
  if (count > 0) {
    QPainterPath path(QPointF(plot.left(), YOf(m_chart.startBalanceMinutes)));
    for (int n = 0; n < count; ++n)
      path.lineTo(QPointF(plot.left() + slot * (n + 1), YOf(m_chart.bars[static_cast<std::size_t>(n)].balanceMinutes)));
    painter.setPen(QPen(kBalanceColour, 2));
    painter.drawPath(path);
  }

  // The legend over the plot.
  double lx = plot.left();
  const double ly = 8;
  auto legend = [&](const QString& text, const QColor& colour, bool line) {
    if (line) {
      painter.setPen(QPen(colour, 2, colour == kTargetColour ? Qt::DashLine : Qt::SolidLine));
      painter.drawLine(QPointF(lx, ly + 8), QPointF(lx + 18, ly + 8));
    } else {
      painter.fillRect(QRectF(lx + 3, ly + 2, 12, 12), colour);
    }
    painter.setPen(Qt::black);
    painter.drawText(QPointF(lx + 24, ly + 8 + metrics.ascent() / 2.0 - 1), text);
    lx += 24 + metrics.horizontalAdvance(text) + 18;
  };
  auto text = [&](const char* key) { return FromCp1252(m_texts.LookupText(key)); };
  legend(text("FrmMain.ChartWork"), ToQColor(ctimer::kCalendarNavy), false);
  legend(text("FrmMain.ChartBreak"), Lighter(ToQColor(ctimer::kCalendarNavy)), false);
  legend(text("FrmMain.ChartTarget"), kTargetColour, true);
  legend(text("FrmMain.ChartBalance"), kBalanceColour, true);
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const QRectF plot = PlotRect();
  const int n = ctimer::ChartDayAt(event->position().x(), plot.left(), plot.width(),
                                   static_cast<int>(m_chart.bars.size()));
  if (n >= 0 && n != m_current) SelectDay(n);
  event->accept();
}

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
