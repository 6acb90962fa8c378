// The chart view of a month window: built on first use, its bars and
// lines, the day it shares with the table, the keys and the editor.

#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "dialogs/frm_modify.h"
#include "dialogs/month_printer.h"
#include "month_window/calendar_view.h"
#include "month_window/chart_view.h"
#include "month_window/frm_unit.h"
#include "month_window_fixture.h"
#include "month_window/month_window_host.h"
#include "month_window/print_source.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

using namespace ctimer::ui;

namespace {

// Date of the top selected row in the document table, read back from CP1252; the chart's choice of
// day is checked there.
QString TopDate(TFrmUnit& unit) {
  const ctimer::MonthTable& table = unit.Document().Table();
  return FromCp1252(table.Cell(ctimer::ColDate, table.Selection().top));
}

}  // namespace

// Uses the same fixture as the calendar tests, with the clock at 8:00 on the 14th.
class TestChartView : public QObject, public MonthWindowFixture<> {
  Q_OBJECT

 public:
  // December 2026; the clock stands on Monday the 14th.
  TestChartView() : MonthWindowFixture(ctimer::DateTime{2026, 12, 14, 8, 0, 0}) {}

 private slots:
  void init();
  void cleanup();
  void chart_isBuiltOnFirstUse_andHoldsADayPerBar();
  void clickAndKeys_selectTheDayInTheTable();
  void switchingViews_keepsTheSelectedDay();
  void editingADay_redrawsItsBarAndTheBalance();
  void popupMenu_byMouseAndKey_notUnderTheSupervisorLock();
  void printing_whileTheChartShows_drawsItOnOnePage();

 private:
  // Unlike the calendar tests, the window opens in the table view; each test shows the chart
  // itself.
  std::unique_ptr<TFrmUnit> MakeWindow();
};

void TestChartView::init() { SetUp(); }

void TestChartView::cleanup() {
  // A queued dialog answer left unused means the expected editor never opened.
  QVERIFY2(!DialogHook::hasPendingAnswers(), "a dialog answer was not used");
  TearDown();
}

std::unique_ptr<TFrmUnit> TestChartView::MakeWindow() {
  auto unit = MonthWindowFixture::MakeWindow();
  unit->resize(900, 700);
  unit->show();
  // A failed expose wait only warns; the clicks below need a mapped window.
  if (!QTest::qWaitForWindowExposed(unit.get())) qWarning("window not exposed");
  return unit;
}

void TestChartView::chart_isBuiltOnFirstUse_andHoldsADayPerBar() {
  auto unit = MakeWindow();
  // Before the first ShowChart there is no chart widget at all; it is created on demand.
  QVERIFY(!unit->findChild<ChartView*>("DrgChart"));
  unit->ShowChart();
  auto* chart = unit->findChild<ChartView*>("DrgChart");
  QVERIFY2(chart, "no DrgChart");
  QVERIFY(unit->ChartShown());
  QVERIFY(!unit->CalendarShown());
  QVERIFY(!unit->StgTime->isVisible());
  QVERIFY(!chart->accessibleName().isEmpty());
  // December gets 31 bars, one per day, with bar n standing for day n + 1.
  QCOMPARE(chart->Chart().bars.size(), std::size_t{31});
  // Bar 13 is the 14th, the clock's day.
  QVERIFY(chart->Chart().bars[13].today);
  // The daily target in minutes: 480 minutes is eight hours.
  QCOMPARE(chart->Chart().targetMinutes, 8 * 60);
  // Every bar lies inside the plot, so every day can be clicked.
  for (int n : {0, 30}) QVERIFY(chart->PlotRect().contains(chart->BarCentre(n)));
}

void TestChartView::clickAndKeys_selectTheDayInTheTable() {
  auto unit = MakeWindow();
  unit->ShowChart();
  ChartView* chart = unit->DrgChart;
  // Bar 2 is the 3rd.
  QTest::mouseClick(chart, Qt::LeftButton, {}, chart->BarCentre(2));
  QCOMPARE(TopDate(*unit), QStringLiteral("2026-12-03"));
  QCOMPARE(unit->LblDay->text(), QStringLiteral("2026-12-03:"));
  // A click gives the chart keyboard focus, so the following keys reach it.
  QVERIFY(chart->hasFocus());

  // Outside the plot nothing changes.
  QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(2, 2));
  QCOMPARE(TopDate(*unit), QStringLiteral("2026-12-03"));

  // Right and Left move one day; End and Home jump to the 31st and the 1st. Right at the 31st and
  // Left at the 1st stay where they are.
  const std::pair<Qt::Key, const char*> steps[] = {
      {Qt::Key_Right, "2026-12-04"}, {Qt::Key_Left, "2026-12-03"}, {Qt::Key_End, "2026-12-31"},
      {Qt::Key_Right, "2026-12-31"}, {Qt::Key_Home, "2026-12-01"}, {Qt::Key_Left, "2026-12-01"},
  };
  for (const auto& [key, date] : steps) {
    QTest::keyClick(chart, key);
    QCOMPARE(TopDate(*unit), QString::fromLatin1(date));
    QCOMPARE(chart->SelectedDate(), QString::fromLatin1(date));
  }
  // Bar 13 is today, so the label switches to "Today:".
  QTest::mouseClick(chart, Qt::LeftButton, {}, chart->BarCentre(13));
  QCOMPARE(unit->LblDay->text(), QStringLiteral("Today:"));
}

void TestChartView::switchingViews_keepsTheSelectedDay() {
  auto unit = MakeWindow();
  // The day is chosen in the table before the chart exists; the new chart must pick it up.
  QVERIFY(unit->SelectDay(QStringLiteral("2026-12-20")));
  unit->ShowChart();
  QCOMPARE(unit->DrgChart->SelectedDate(), QStringLiteral("2026-12-20"));
  QTest::keyClick(unit->DrgChart, Qt::Key_Right);
  // Switching to the calendar replaces the chart, and the calendar must show the 21st that the
  // chart moved to.
  unit->SetView(true);
  QVERIFY(unit->CalendarShown());
  QVERIFY(!unit->ChartShown());
  QCOMPARE(unit->DrgTime->FirstSelectedDate(), QStringLiteral("2026-12-21"));
  unit->ShowChart();
  QVERIFY(!unit->CalendarShown());
  unit->SetView(false);
  QVERIFY(!unit->ChartShown());
  QVERIFY(unit->StgTime->isVisible());
  QCOMPARE(TopDate(*unit), QStringLiteral("2026-12-21"));
}

void TestChartView::editingADay_redrawsItsBarAndTheBalance() {
  auto unit = MakeWindow();
  unit->ShowChart();
  ChartView* chart = unit->DrgChart;
  // Bar 4 is Saturday the 5th, which starts with no work recorded.
  QCOMPARE(chart->Chart().bars[4].workMinutes, 0);
  DialogHook::setNextAnswer(QStringLiteral("FrmModify"), [](QDialog& dialog) {
    auto& d = static_cast<TFrmModify&>(dialog);
    using F = ctimer::DayField;
    for (const auto& [field, text] : {std::pair{F::CbbBeginHour, "08"}, {F::CbbBeginMinute, "00"},
                                      {F::CbbBeginSecond, "00"}, {F::CbbEndHour, "18"}, {F::CbbEndMinute, "00"},
                                      {F::CbbEndSecond, "00"}})
      d.Model().SetField(field, text);
    d.BtnOK->click();
    return d.result();
  });
  // Double click edits the day under the pointer.
  QTest::mouseDClick(chart, Qt::LeftButton, {}, chart->BarCentre(4));
  QCOMPARE(TopDate(*unit), QStringLiteral("2026-12-05"));
  // 08:00 to 18:00 with no break gives 600 minutes.
  QCOMPARE(chart->Chart().bars[4].workMinutes, 10 * 60);
  // Ten hours against a target of eight: two hours over from the 5th on.
  QCOMPARE(chart->Chart().bars[4].balanceMinutes, 2 * 60);
  // The last bar's balance equals today's, so the days after the 14th leave the balance unchanged.
  QCOMPARE(chart->Chart().bars[30].balanceMinutes, chart->Chart().bars[13].balanceMinutes);
}

void TestChartView::popupMenu_byMouseAndKey_notUnderTheSupervisorLock() {
  auto unit = MakeWindow();
  unit->ShowChart();
  ChartView* chart = unit->DrgChart;
  unit->ApplySupervisorLock(true);
  // A mouse-reason event at the 4th's bar, sent straight to the chart while it is locked.
  QContextMenuEvent locked(QContextMenuEvent::Mouse, chart->BarCentre(3), chart->mapToGlobal(chart->BarCentre(3)));
  QCoreApplication::sendEvent(chart, &locked);
  QVERIFY(!unit->PopStgTime->isVisible());

  unit->ApplySupervisorLock(false);
  chart->setFocus();
  QTest::keyClick(chart, Qt::Key_Menu);
  // The Menu key opens the same popup as the mouse; QTRY_VERIFY waits for it to appear.
  QTRY_VERIFY(unit->PopStgTime->isVisible());
  unit->PopStgTime->close();
}

void TestChartView::printing_whileTheChartShows_drawsItOnOnePage() {
  auto unit = MakeWindow();
  // The editor answer writes 08:00 to 17:00 for the day that is double clicked below.
  DialogHook::setNextAnswer(QStringLiteral("FrmModify"), [](QDialog& dialog) {
    auto& d = static_cast<TFrmModify&>(dialog);
    using F = ctimer::DayField;
    for (const auto& [field, text] : {std::pair{F::CbbBeginHour, "08"}, {F::CbbBeginMinute, "00"},
                                      {F::CbbBeginSecond, "00"}, {F::CbbEndHour, "17"}, {F::CbbEndMinute, "00"},
                                      {F::CbbEndSecond, "00"}})
      d.Model().SetField(field, text);
    d.BtnOK->click();
    return d.result();
  });
  unit->ShowChart();
  QTest::mouseDClick(unit->DrgChart, Qt::LeftButton, {}, unit->DrgChart->BarCentre(2));

  // Renders page 1 of 1 on a white 1000 by 1414 image and counts the pixels that are exactly navy
  // (0,0,128).
  auto navyPixels = [](const PrintSource& source) {
    MonthPrinter printer(source, PrintOptions{});
    QImage page(1000, 1414, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    printer.DrawPage(1, 1, painter, page.width(), page.height());
    painter.end();
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) count += page.pixel(x, y) == qRgb(0, 0, 128);
    return count;
  };
  // The print source captures whichever view the window shows at that moment.
  const PrintSource chart = PrintSourceOf(*unit);
  QVERIFY(chart.chart);
  QVERIFY(!chart.calendar);
  // The chart and its legend must fit on a single page.
  QCOMPARE(MonthPrinter(chart, PrintOptions{}).PageCount(), 1);
  QCOMPARE(chart.monthChart.bars[2].workMinutes, 9 * 60);  // 08:00 to 17:00 without a break
  QCOMPARE(chart.chartLegend.size(), 4);
  // The 3rd's bar is printed in the colour of work.
  QVERIFY(navyPixels(chart) > 1000);

  // In the table view the source carries no chart, and fewer than 100 navy pixels remain on the
  // page.
  unit->SetView(false);
  const PrintSource table = PrintSourceOf(*unit);
  QVERIFY(!table.chart);
  QVERIFY(navyPixels(table) < 100);
}

// QTEST_MAIN creates the application object and runs the slots in order.
QTEST_MAIN(TestChartView)
#include "test_chart_view.moc"
