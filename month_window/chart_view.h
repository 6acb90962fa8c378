#pragma once
// The chart view of a month window: a bar per day (work with the break on
// top, coloured by day type), the daily target and the running balance. It
// shows and forwards; the figures come from the core, and the selected day
// is the table's selection, which the window keeps.

#include <QWidget>

#include "core/month_chart.h"

namespace ctimer {
class MonthDocument;
struct Settings;
class TextStore;
}  // namespace ctimer

namespace ctimer::ui {

class ChartView : public QWidget {
  Q_OBJECT

 public:
  ChartView(ctimer::MonthDocument& document, const ctimer::TextStore& texts, const ctimer::Settings& settings,
            QWidget* parent = nullptr);

  // Reads the month again and takes over the day selected in the table.
  void Refresh();
  void FollowTableSelection();

  const ctimer::MonthChart& Chart() const { return m_chart; }
  int SelectedDay() const { return m_current; }
  // The legend's words: work, break, daily target, balance.
  QStringList LegendTexts() const;
  QString SelectedDate() const;
  // Selects day n as a click does; out of range changes nothing.
  void SelectDay(int n);
  // The plot area in widget coordinates and the centre of day n's bar.
  QRectF PlotRect() const;
  QPoint BarCentre(int n) const;

 signals:
  // The user picked a day (click or keys).
  void daySelected();
  // Double click or Enter on a day: edit it.
  void dayActivated();
  // The pop-up menu at a global position (mouse or keyboard).
  void menuRequested(const QPoint& globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  double YOf(int minutes) const;
  void ShowMenuAtSelectedDay();

  ctimer::MonthDocument& m_document;
  const ctimer::TextStore& m_texts;
  const ctimer::Settings& m_settings;
  ctimer::MonthChart m_chart;
  int m_current = -1;
};

}  // namespace ctimer::ui
