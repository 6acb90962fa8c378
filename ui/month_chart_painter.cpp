/*
 * Paints a month chart with QPainter, with pen widths and gaps scaled by options.unit so screen
 * and print share the code. ChartPlotRect cuts the plot out of the area and leaves room for the
 * hour labels on the left, the legend above and the day numbers below. PaintMonthChart maps
 * minutes to y through one linear scale and draws the hour lines, one bar per day with its break
 * stacked on the work, the selection and the day numbers. It then adds the dashed target line, the
 * balance path and the legend. The painter's state is saved before all of it and restored at the
 * end.
 */
#include "ui/month_chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {

const QColor kTargetColour(220, 120, 0);
const QColor kBalanceColour(200, 0, 0);

QColor ToQColor(const ctimer::CalendarColour& c) { return QColor(c.red, c.green, c.blue); }

// The break sits on the work in a lighter shade of the day's colour.
QColor Lighter(const QColor& c) {
  // Each channel moves two thirds of the way towards 255, so (0,0,128) becomes (170,170,212).
  return QColor((c.red() + 2 * 255) / 3, (c.green() + 2 * 255) / 3, (c.blue() + 2 * 255) / 3);
}

}  // namespace

QRectF ChartPlotRect(const QRectF& area, double unit, const QFontMetricsF& metrics) {
  // The left margin is the width of the sample label "-000:00" plus a gap, so negative and
  // three-digit hour labels fit.
  const double left = metrics.horizontalAdvance(QStringLiteral("-000:00")) + 8 * unit;
  const double top = metrics.height() + 16 * unit;
  const double bottom = metrics.height() + 14 * unit;
  const double right = 16 * unit;
  // Each side is at least 1, so a tiny area never gives an empty or inverted plot.
  return QRectF(area.left() + left, area.top() + top, std::max(1.0, area.width() - left - right),
                std::max(1.0, area.height() - top - bottom));
}

void PaintMonthChart(QPainter& painter, const QRectF& area, const ctimer::MonthChart& chart,
                     const ChartPaintOptions& options) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double u = options.unit;
  const QFontMetricsF metrics(painter.font());
  const QRectF plot = ChartPlotRect(area, u, metrics);
  const int count = static_cast<int>(chart.bars.size());
  // max(1, count) keeps a chart without bars from dividing by zero.
  const double slot = plot.width() / std::max(1, count);
  // high is at least one hour above low, so the divisor in yOf is never zero; low 0 and high 0
  // hours give a 0..60 minute scale.
  const double low = chart.lowHours * 60.0, high = std::max(chart.highHours * 60.0, low + 60);
  // With a plot from y 100 down to y 300, low 0 and high 600 minutes, 300 minutes maps to 300 -
  // 0.5 × 200 = 200.
  auto yOf = [&](int minutes) { return plot.bottom() - (minutes - low) / (high - low) * plot.height(); };

  // Hour lines and labels.
  for (int h = chart.lowHours; h <= chart.highHours; h += std::max(1, chart.stepHours)) {
    const double y = yOf(h * 60);
    painter.setPen(QPen(h == 0 ? QColor(Qt::black) : QColor(220, 224, 232), u));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), y - metrics.height() / 2, plot.left() - area.left() - 6 * u,
                            metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1:00").arg(h));
  }

  for (int n = 0; n < count; ++n) {
    const ctimer::ChartBar& bar = chart.bars[static_cast<std::size_t>(n)];
    const double x = plot.left() + slot * n;
    if (n == options.selected) {
      QColor pale = options.highlight;
      pale.setAlpha(60);
      // The selected day's whole column gets a translucent wash of the highlight colour behind its
      // bar.
      painter.fillRect(QRectF(x, plot.top(), slot, plot.height()), pale);
    }
    if (bar.today)
      painter.fillRect(QRectF(x, plot.bottom(), slot, metrics.height() + 4 * u), ToQColor(ctimer::kCalendarToday));
    const QColor colour = ToQColor(bar.colour);
    const double barLeft = x + slot * 0.15, barWidth = slot * 0.7;
    const double workTop = yOf(bar.workMinutes);
    // The work rises from the zero line, and the break is stacked on top of it in the lighter
    // shade.
    painter.fillRect(QRectF(barLeft, workTop, barWidth, yOf(0) - workTop), colour);
    const double breakTop = yOf(bar.workMinutes + bar.breakMinutes);
    painter.fillRect(QRectF(barLeft, breakTop, barWidth, workTop - breakTop), Lighter(colour));
    if (n == options.selected) {
      painter.setPen(QPen(options.highlight, 2 * u));
      painter.drawRect(QRectF(x + u, plot.top() + u, slot - 2 * u, plot.height() - 2 * u));
      if (options.focusFrame) {
        painter.setPen(QPen(Qt::black, u, Qt::DotLine));
        painter.drawRect(QRectF(x + 3 * u, plot.top() + 3 * u, slot - 6 * u, plot.height() - 6 * u));
      }
    }
    // Day numbers under the bars, every one while they fit, else every fifth.
    const QString day = FromCp1252(bar.date.size() >= 10 ? bar.date.substr(8, 2) : bar.date);
    // When labels don't fit, only bars with index 0, 5, 10 and so on are labelled.
    if (slot >= metrics.horizontalAdvance(day) + 2 * u || n % 5 == 0) {
      QFont f = painter.font();
      const QFont plain = f;
      f.setBold(bar.today);
      painter.setFont(f);
      painter.setPen(Qt::black);
      // The text box is three slots wide and centred on the bar, so a label wider than its slot is
      // not clipped.
      painter.drawText(QRectF(x - slot, plot.bottom() + 2 * u, 3 * slot, metrics.height()), Qt::AlignCenter, day);
      // The plain font is put back, so today's bold does not carry over to the next day or the
      // legend.
      painter.setFont(plain);
    }
  }

  // The target across the month and the running balance through it.
  painter.setPen(QPen(kTargetColour, 2 * u, Qt::DashLine));
  painter.drawLine(QPointF(plot.left(), yOf(chart.targetMinutes)), QPointF(plot.right(), yOf(chart.targetMinutes)));
  if (count > 0) {
    // The path starts at the left edge on the start balance, and day n's point lies at the right
    // edge of its slot, so each balance reads at the end of its day.
    QPainterPath path(QPointF(plot.left(), yOf(chart.startBalanceMinutes)));
    for (int n = 0; n < count; ++n)
      path.lineTo(QPointF(plot.left() + slot * (n + 1), yOf(chart.bars[static_cast<std::size_t>(n)].balanceMinutes)));
    painter.setPen(QPen(kBalanceColour, 2 * u));
    painter.drawPath(path);
  }

  // The legend above the plot.
  double lx = plot.left();
  const double ly = area.top() + 8 * u;
  const double mid = ly + metrics.height() / 2;
  const QColor navy = ToQColor(ctimer::kCalendarNavy);
  const struct {
    QColor colour;
    int kind;  // 0 box, 1 dashed line, 2 line
  } keys[] = {{navy, 0}, {Lighter(navy), 0}, {kTargetColour, 1}, {kBalanceColour, 2}};
  // Keys sized by the text, so the printed legend keeps the screen's proportions.
  const double box = metrics.ascent() * 0.8;
  const double keyWidth = metrics.height() * 1.4;
  // At most four keys are drawn, and fewer if the legend is shorter.
  for (int i = 0; i < 4 && i < options.legend.size(); ++i) {
    if (keys[i].kind == 0) {
      painter.fillRect(QRectF(lx + (keyWidth - box) / 2, mid - box / 2, box, box), keys[i].colour);
    } else {
      painter.setPen(QPen(keys[i].colour, 2 * u, keys[i].kind == 1 ? Qt::DashLine : Qt::SolidLine));
      painter.drawLine(QPointF(lx, mid), QPointF(lx + keyWidth, mid));
    }
    const double textLeft = lx + keyWidth + metrics.height() * 0.3;
    painter.setPen(Qt::black);
    painter.drawText(QRectF(textLeft, ly, metrics.horizontalAdvance(options.legend[i]) + 2 * u, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, options.legend[i]);
    // The next key starts one line height after this key's text.
    lx = textLeft + metrics.horizontalAdvance(options.legend[i]) + metrics.height();
  }
  painter.restore();
}

}  // namespace ctimer::ui
