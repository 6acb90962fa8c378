// The month window's calendar: switching views and carrying the calendar's
// selection over to the table, whose selection the editing commands use.

#include <QBoxLayout>
#include <QMenu>
#include <QTableView>

#include "core/calendar_layout.h"
#include "month_window/calendar_view.h"
#include "month_window/chart_view.h"
#include "month_window/frm_unit.h"
#include "month_window/month_table_model.h"
#include "ui/app_context.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

void TFrmUnit::BuildCalendar() {
  DrgTime = new CalendarView(m_document, *m_context.names, m_context.settings, PnlMain);
  DrgTime->hide();
  PnlMain->layout()->addWidget(DrgTime);
  static_cast<QBoxLayout*>(PnlMain->layout())->setStretchFactor(DrgTime, 1);
  connect(DrgTime, &CalendarView::daysSelected, this, &TFrmUnit::DrgTimeClick);
  connect(DrgTime, &CalendarView::dayActivated, this, &TFrmUnit::StgTimeDblClick);
  connect(DrgTime, &CalendarView::copyRequested, this, &TFrmUnit::MenCopyClick);
  connect(DrgTime, &CalendarView::menuRequested, this, [this](const QPoint& pos) {
    if (!m_locked) PopStgTime->popup(pos);
  });
  // Screen readers name the calendar after its month file, as the table.
  connect(this, &TFrmUnit::captionChanged, DrgTime, [this] { DrgTime->setAccessibleName(Caption()); });
  DrgTime->setAccessibleName(Caption());
  connect(m_model, &MonthTableModel::storeSelectionChanged, this, [this] {
    if (CalendarShown()) DrgTime->FollowTableSelection();
  });
}

void TFrmUnit::SetView(bool calendar) {
  // The view just chosen takes the keys, so the days are reachable at once.
  const bool takeFocus = isActiveWindow();
  // Most people stay with the table: the calendar costs nothing until asked for.
  if (calendar && !DrgTime) BuildCalendar();
  if (DrgChart) DrgChart->hide();
  StgTime->setVisible(!calendar);
  if (DrgTime) DrgTime->setVisible(calendar);
  if (calendar) {
    DrgTime->Refresh();
    if (takeFocus) DrgTime->setFocus();
  } else {
    // The table shows the day the calendar had selected.
    ShowStoreSelection();
    const QModelIndex current = StgTime->currentIndex();
    if (current.isValid()) StgTime->scrollTo(current);
    if (takeFocus) StgTime->setFocus();
  }
}

void TFrmUnit::DrgTimeClick() {
  if (!CalendarShown()) return;
  const QString first = DrgTime->FirstSelectedDate();
  const QString last = DrgTime->LastSelectedDate();
  // Blank cells cannot be selected: an empty selection changes nothing.
  if (first.isEmpty() || last.isEmpty()) return;
  if (first == last) {
    SelectDay(first);
    return;
  }
  const ctimer::CalendarRowSpan span =
      ctimer::RowsOfCalendarSelection(m_document.TimerFile(), ToCp1252(first), ToCp1252(last));
  if (!span.found) return;
  ctimer::MonthTable& table = m_document.Table();
  table.SetSelection({1, span.top, table.ColumnCount() - 1, span.bottom});
  m_document.StgTimeClick();
  ShowFigures();
}

void TFrmUnit::KeepCalendarDays(const std::function<void()>& command) {
  if (ChartShown()) {
    // The chart keeps its day as well, not today's the refresh selects.
    const int day = DrgChart->SelectedDay();
    command();
    DrgChart->Refresh();
    DrgChart->SelectDay(day);
    return;
  }
  if (!CalendarShown()) {
    command();
    return;
  }
  const auto [anchor, current] = DrgTime->SelectedDays();
  command();
  DrgTime->Refresh();
  // The figures refresh selects today in the table; the calendar's days win.
  DrgTime->SelectDays(anchor, current);
}

}  // namespace ctimer::ui
