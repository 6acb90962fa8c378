#pragma once
// Draws a month chart into a rectangle: the hour scale, a bar per day, the
// daily target and the running balance with their legend. The chart view
// and the printed page share it; the painter's font sets the text size.

#include <QColor>
#include <QRectF>
#include <QStringList>

#include "core/month_chart.h"

class QFontMetricsF;
class QPainter;

namespace ctimer::ui {

struct ChartPaintOptions {
  QStringList legend;       // work, break, daily target, balance
  int selected = -1;        // the highlighted day
  bool focusFrame = false;  // the dotted frame of the keyboard focus
  QColor highlight = QColor(48, 140, 198);
  double unit = 1;          // pixels per screen pixel: pen widths and gaps grow with it
};

// The plot inside area, where the bars and lines go; the rest holds the
// legend above and the labels left and below.
QRectF ChartPlotRect(const QRectF& area, double unit, const QFontMetricsF& metrics);
void PaintMonthChart(QPainter& painter, const QRectF& area, const ctimer::MonthChart& chart,
                     const ChartPaintOptions& options);

}  // namespace ctimer::ui
