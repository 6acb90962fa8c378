// The month window's chart: showing it and carrying its day over to the
// table, whose selection the editing commands use.

#include <QBoxLayout>
#include <QMenu>
#include <QTableView>

#include "month_window/calendar_view.h"
#include "month_window/chart_view.h"
#include "month_window/frm_unit.h"
#include "month_window/month_table_model.h"
#include "ui/app_context.h"

namespace ctimer::ui {

bool TFrmUnit::ChartShown() const { return DrgChart && DrgChart->isVisibleTo(PnlMain); }

void TFrmUnit::BuildChart() {
  DrgChart = new ChartView(m_document, m_context.texts, m_context.settings, PnlMain);
  DrgChart->hide();
  PnlMain->layout()->addWidget(DrgChart);
  static_cast<QBoxLayout*>(PnlMain->layout())->setStretchFactor(DrgChart, 1);
  connect(DrgChart, &ChartView::daySelected, this, &TFrmUnit::DrgChartClick);
  connect(DrgChart, &ChartView::dayActivated, this, &TFrmUnit::StgTimeDblClick);
  connect(DrgChart, &ChartView::menuRequested, this, [this](const QPoint& pos) {
    if (!m_locked) PopStgTime->popup(pos);
  });
  connect(this, &TFrmUnit::captionChanged, DrgChart, [this] { DrgChart->setAccessibleName(Caption()); });
  DrgChart->setAccessibleName(Caption());
  connect(m_model, &MonthTableModel::storeSelectionChanged, this, [this] {
    if (ChartShown()) DrgChart->FollowTableSelection();
  });
}

void TFrmUnit::ShowChart() {
  const bool takeFocus = isActiveWindow();
  // Built when first asked for, as the calendar: start-up does not pay for it.
  if (!DrgChart) BuildChart();
  StgTime->hide();
  if (DrgTime) DrgTime->hide();
  DrgChart->show();
  DrgChart->Refresh();
  if (takeFocus) DrgChart->setFocus();
}

void TFrmUnit::DrgChartClick() {
  if (!ChartShown()) return;
  const QString date = DrgChart->SelectedDate();
  if (!date.isEmpty()) SelectDay(date);
}

}  // namespace ctimer::ui
