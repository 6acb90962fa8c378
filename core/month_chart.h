#pragma once
// The chart view of a month without pixels: one bar per day (work with the
// break stacked on it), the daily work target and the running balance, the
// hour scale that holds them all, and which day an x position falls on.

#include <string>
#include <vector>

#include "core/calendar_layout.h"
#include "core/class_timerfile.h"
#include "core/month_figures.h"

namespace ctimer {

struct ChartBar {
  std::string date;
  bool hasRow = false;  // the table has the date
  bool today = false;
  int workMinutes = 0;
  int breakMinutes = 0;
  // The day's bar colour: the calendar's colour of its day type, navy else.
  CalendarColour colour = kCalendarNavy;
  // Last month's balance plus the over/under of every day up to this one.
  int balanceMinutes = 0;
};

struct MonthChart {
  std::vector<ChartBar> bars;
  int targetMinutes = 0;        // daily work target
  int startBalanceMinutes = 0;  // balance from last month
  // The scale in whole hours: lowHours <= 0 < highHours, a tick every stepHours.
  int lowHours = 0, highHours = 1, stepHours = 1;
};

struct MonthChartInputs {
  std::string todayDate;
  std::string liveWork, liveBreak;  // today's running figures
  bool highlight = true;             // colour the day types
};

MonthChart BuildMonthChart(class_timerfile& file, const DayTypeMarks& marks, const MonthChartInputs& in);

// The day whose slot holds x when dayCount slots share plotWidth from
// plotLeft; -1 outside.
int ChartDayAt(double x, double plotLeft, double plotWidth, int dayCount);

}  // namespace ctimer
