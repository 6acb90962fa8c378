/*
 * Gathers what the printer needs from a month window: the document, which views are shown, the
 * chart and its legend when the chart is shown, the file path, and a four-row summary taken as
 * text from the month panel's labels and edits. Reading the panel's texts means the printout
 * carries the figures exactly as they are shown.
 */
#include "month_window/print_source.h"

#include <QLabel>
#include <QLineEdit>

#include "core/month_table.h"
#include "month_window/chart_view.h"
#include "month_window/frm_unit.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

PrintSource PrintSourceOf(TFrmUnit& unit) {
  PrintSource source;
  ctimer::MonthDocument& document = unit.Document();
  source.document = &document;
  source.calendar = unit.CalendarShown();
  source.chart = unit.ChartShown();
  if (source.chart) {
    // Chart and legend are read only while the chart is shown; otherwise those fields keep their
    // defaults.
    source.monthChart = unit.DrgChart->Chart();
    source.chartLegend = unit.DrgChart->LegendTexts();
  }
  source.filePath = unit.FilePath();
  // Four summary rows of five texts each: the month heading row, work, break and the day counts.
  auto& s = source.summary;
  s[0] = {unit.LblMonth->text(), unit.LblMonthCurrent->text(), unit.LblMonthOver->text(),
          unit.LblMonthShouldBe->text(), unit.LblLastMonth->text()};
  QString work = unit.LblWorkMonth->text();
  // The salary text joins the work label only on tables with the full column count.
  if (document.Table().ColumnCount() >= ctimer::MonthTable::kFullColumns)
    work += QLatin1Char(' ') + unit.EdtSalaryMonth->text();
  // Last month's balance comes from the timer file through FromCp1252, not from a panel field.
  s[1] = {work, unit.EdtWorkMonth->text(), unit.EdtWorkMonthOver->text(), unit.EdtWorkMonthShouldBe->text(),
          FromCp1252(document.TimerFile().WorkLastMonth())};
  s[2] = {unit.LblBreakMonth->text(), unit.EdtBreakMonth->text(), unit.EdtBreakMonthOver->text(),
          unit.EdtBreakMonthShouldBe->text(), FromCp1252(document.TimerFile().BreakLastMonth())};
  // Each count pairs a label with its number in one string, so a label "Days: " and a count "21"
  // print as "Days: 21".
  s[3] = {unit.LblDays->text() + unit.LblDaysCount->text(), unit.LblHolidays->text() + unit.LblHolidaysCount->text(),
          unit.LblSlidings->text() + unit.LblSlidingsCount->text(),
          unit.LblIllness->text() + unit.LblIllnessCount->text(),
          unit.LblHolidaysByLand->text() + unit.LblHolidaysByLandCount->text()};
  return source;
}

}  // namespace ctimer::ui
