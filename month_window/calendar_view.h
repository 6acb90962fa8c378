#pragma once
// The calendar view of a month window: one row per week, one column per
// weekday, each day cell showing its entries and totals. It shows and
// forwards; the layout and the cell texts come from the core, and the
// selected days are the table's selection, which the window keeps.

#include <QTableView>

#include "core/calendar_layout.h"

namespace ctimer {
class MonthDocument;
class NameProvider;
struct Settings;
}  // namespace ctimer

namespace ctimer::ui {

class CalendarModel;

class CalendarView : public QTableView {
  Q_OBJECT

 public:
  CalendarView(ctimer::MonthDocument& document, const ctimer::NameProvider& names,
               const ctimer::Settings& settings, QWidget* parent = nullptr);
  ~CalendarView() override;

  // Reads the month again (rows, today's running figures) and takes over
  // the days selected in the table.
  void Refresh();
  // Takes over the days selected in the table without reading the month.
  void FollowTableSelection();

  const ctimer::CalendarLayout& Layout() const { return m_layout; }
  // The selected days in date order; empty when nothing is selected.
  QString FirstSelectedDate() const;
  QString LastSelectedDate() const;
  // Selects the days from anchor to current (date numbers) as the user does.
  void SelectDays(int anchor, int current);
  std::pair<int, int> SelectedDays() const { return {m_anchor, m_current}; }
  // The cell of today while the month holds today; {0, 0} otherwise.
  ctimer::CalendarCell TodayCell() const;
  // The model index and the view rectangle of a cell.
  QModelIndex IndexOf(ctimer::CalendarCell cell) const;
  QRect CellRect(ctimer::CalendarCell cell) const;

  // Paints one day cell; the delegate calls it.
  void PaintDay(QPainter& painter, const QRect& rect, ctimer::CalendarCell cell) const;

 signals:
  // The user selected days (click, drag, keys).
  void daysSelected();
  // Double click or Enter on a day: edit it.
  void dayActivated();
  // Ctrl+C released.
  void copyRequested();
  // The pop-up menu at a global position (mouse or keyboard).
  void menuRequested(const QPoint& globalPos);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  int DayNumberAtPoint(const QPoint& viewportPos) const;
  bool IsSelected(int n) const;
  void SizeSections();
  void MoveCurrent(int target, bool extend);
  void ShowMenuAtCurrentDay();

  ctimer::MonthDocument& m_document;
  const ctimer::NameProvider& m_names;
  const ctimer::Settings& m_settings;
  ctimer::CalendarLayout m_layout;
  CalendarModel* m_model = nullptr;
  int m_anchor = -1;
  int m_current = -1;
  bool m_dragging = false;
  friend class CalendarModel;
};

}  // namespace ctimer::ui
