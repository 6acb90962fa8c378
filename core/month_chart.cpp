/*
 * Builds the chart model of a month from a timer file. Each calendar day of the layout gets a bar
 * from its day block, or from the live inputs for today. A begun day adds its over/under to a
 * running balance that starts at last month's. The lowest and highest values seen set an hour
 * scale rounded outward to a tick step. ChartDayAt maps an x position back to a day slot.
 */
#include "core/month_chart.h"

#include <algorithm>
#include <cmath>

namespace ctimer {

namespace {

int FloorHours(int minutes) { return static_cast<int>(std::floor(minutes / 60.0)); }
int CeilHours(int minutes) { return static_cast<int>(std::ceil(minutes / 60.0)); }

}  // namespace

MonthChart BuildMonthChart(class_timerfile& file, const DayTypeMarks& marks, const MonthChartInputs& in) {
  MonthChart chart;
  // The hours and minutes go through the duration text and back, giving one minute count.
  chart.targetMinutes = ParseDuration(FormatDuration(file.WorkPerDayHours(), file.WorkPerDayMinutes())).TotalMinutes();
  chart.startBalanceMinutes = ParseDuration(file.WorkLastMonth()).TotalMinutes();
  int balance = chart.startBalanceMinutes;
  // The scale always holds zero, the daily target and the starting balance.
  int low = std::min(0, balance), high = std::max(chart.targetMinutes, balance);
  const CalendarLayout layout = CalendarLayout::Of(file);
  for (int n = 0; n < layout.DayCount(); ++n) {
    TIME_BLOCK block;
    block.Date = layout.DateOf(n);
    ChartBar bar;
    bar.date = block.Date;
    bar.hasRow = ComputeDayBlock(file, block);
    bar.today = !in.todayDate.empty() && block.Date == in.todayDate;
    const std::string& work = bar.today ? in.liveWork : block.Work;
    const std::string& brk = bar.today ? in.liveBreak : block.Break;
    bar.workMinutes = std::max(0, ParseDuration(work).TotalMinutes());
    bar.breakMinutes = std::max(0, ParseDuration(brk).TotalMinutes());
    // Only a begun day has a target, as in the month's should-be figure.
    if (!block.Begin.empty()) balance += bar.workMinutes - chart.targetMinutes;
    bar.balanceMinutes = balance;
    if (in.highlight) {
      if (block.Pause == marks.Vacation) bar.colour = kCalendarGreen;
      else if (block.Pause == marks.Illness) bar.colour = kCalendarMaroon;
      else if (block.Pause == marks.Sliding) bar.colour = kCalendarTeal;
      else if (block.Pause == marks.Holiday) bar.colour = kCalendarPurple;
    }
    low = std::min(low, balance);
    // A bar stands work plus break high, so the top must cover that sum as well as the balance.
    high = std::max({high, balance, bar.workMinutes + bar.breakMinutes});
    chart.bars.push_back(std::move(bar));
  }
  chart.lowHours = std::min(0, FloorHours(low));
  chart.highHours = std::max(1, CeilHours(high));
  // About eight ticks at most, on round hours.
  const int span = chart.highHours - chart.lowHours;
  // Takes the first step leaving at most eight intervals; if none does, 5000 stays. E.g. low -4,
  // high 16: span 20 gives 20 and 10 for steps 1 and 2, then 4 for step 5, so step 5. The bounds
  // then round outward to -5 and 20.
  for (int step : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000}) {
    chart.stepHours = step;
    if (span / step <= 8) break;
  }
  chart.lowHours = -((-chart.lowHours + chart.stepHours - 1) / chart.stepHours) * chart.stepHours;
  chart.highHours = (chart.highHours + chart.stepHours - 1) / chart.stepHours * chart.stepHours;
  return chart;
}

int ChartDayAt(double x, double plotLeft, double plotWidth, int dayCount) {
  if (dayCount <= 0 || plotWidth <= 0 || x < plotLeft || x >= plotLeft + plotWidth) return -1;
  // Scales the offset into slot units; e.g. 30 days over width 300 from left 5, x 155 gives
  // 150*30/300 = 15. The min keeps a floating-point result that reaches dayCount inside the last
  // slot.
  const int n = static_cast<int>((x - plotLeft) * dayCount / plotWidth);
  return std::min(n, dayCount - 1);
}

}  // namespace ctimer
