#include "core/print_layout.h"

#include <gtest/gtest.h>

namespace ctimer {
namespace {

TEST(PrintLayoutTest, tablePages_fortyRowsToAPage) {
  struct Case {
    int rowsAfterHeader;
    int pages;
    int lastRowOfPageOne;
    bool doneOnPageOne;
  };
  for (const Case& c : {Case{0, 1, 0, true}, Case{1, 1, 1, true}, Case{31, 1, 31, true}, Case{40, 1, 40, true},
                        Case{41, 2, 40, false}, Case{80, 2, 40, false}, Case{81, 3, 40, false}}) {
    SCOPED_TRACE(c.rowsAfterHeader);
    const int rowCount = c.rowsAfterHeader + 1;
    EXPECT_EQ(TablePageCount(rowCount), c.pages);
    const TablePageRows first = TableRowsOnPage(1, rowCount);
    EXPECT_EQ(first.first, 1);
    EXPECT_EQ(first.last, c.lastRowOfPageOne);
    EXPECT_EQ(first.done, c.doneOnPageOne);
    // Walking the pages meets every row once and ends on the counted page.
    int start = 1, pages = 0, rows = 0;
    for (;;) {
      const TablePageRows page = TableRowsOnPage(start, rowCount);
      ++pages;
      rows += page.last - page.first + 1;
      if (page.done) break;
      ASSERT_LT(pages, 10);
      start = page.next;
    }
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(rows, c.rowsAfterHeader);
  }
  const TablePageRows second = TableRowsOnPage(41, 42);
  EXPECT_EQ(second.first, 41);
  EXPECT_EQ(second.last, 41);
  EXPECT_TRUE(second.done);
}

TEST(PrintLayoutTest, calendarPage_cellsAndRowsOfAMonth) {
  // May 2024 begins on a Wednesday: the first two cells of week row 1 stay empty.
  EXPECT_LT(CalendarCellNumber(1, 1, 1, 3), 1);
  EXPECT_LT(CalendarCellNumber(1, 1, 2, 3), 1);
  EXPECT_EQ(CalendarCellNumber(1, 1, 3, 3), 1);
  EXPECT_EQ(CalendarCellNumber(1, 5, 5, 3), 31);
  const CalendarPageRows may = CalendarRowsOnPage(1, 31, 3);
  EXPECT_EQ(may.rows, 5);
  EXPECT_TRUE(may.done);
  EXPECT_EQ(CalendarPageCount(31, 3), 1);
  // A 31-day month beginning on a Sunday needs six week rows, still one page.
  EXPECT_EQ(CalendarRowsOnPage(1, 31, 7).rows, 6);
  EXPECT_EQ(CalendarPageCount(31, 7), 1);
  // February of 28 days beginning on a Monday: four rows.
  EXPECT_EQ(CalendarRowsOnPage(1, 28, 1).rows, 4);
  // An overview of several months goes on to further pages.
  EXPECT_EQ(CalendarPageCount(90, 1), 2);
  const CalendarPageRows first = CalendarRowsOnPage(1, 90, 1);
  EXPECT_EQ(first.rows, 7);
  EXPECT_FALSE(first.done);
  EXPECT_EQ(first.next, 50);
  EXPECT_EQ(CalendarCellNumber(50, 1, 1, 1), 50);
}

TEST(PrintLayoutTest, tableGrid_closesExactlyOnTallAndSmallPages) {
  for (const auto& [w, h, columns] : {std::tuple{4960, 7016, 10}, std::tuple{4960, 7016, 9},
                                      std::tuple{398, 563, 9}, std::tuple{7016, 4960, 10}}) {
    SCOPED_TRACE(h);
    const PrintTableGeometry g = LayOutPrintTable(w, h, columns);
    if (h > 7000) {
      EXPECT_GT(g.rowPitch, 40);
    }
    // The last horizontal line lies where the vertical lines end.
    EXPECT_EQ(g.LineTop(kPrintTableRows + 1), g.gridBottom);
    ASSERT_EQ(static_cast<int>(g.columnEdges.size()), columns + 1);
    EXPECT_EQ(g.columnEdges.front(), w / 40);
    EXPECT_EQ(g.columnEdges.back(), w - w / 40);
    for (int c = 0; c < columns; ++c) EXPECT_LT(g.columnEdges[c], g.columnEdges[c + 1]);
    // The weekday column is half a unit, the break entry one and a half.
    EXPECT_LT(g.columnEdges[2] - g.columnEdges[1], g.columnEdges[1] - g.columnEdges[0]);
    EXPECT_GT(g.columnEdges[4] - g.columnEdges[3], g.columnEdges[1] - g.columnEdges[0]);
    // The grid stays above the summary box.
    EXPECT_LT(g.gridBottom, LayOutPrintSummary(w, h).box.top);

    const PrintCalendarGeometry cal = LayOutPrintCalendar(w, h);
    EXPECT_EQ(cal.columnEdges.back(), w - w / 40);
    EXPECT_EQ(cal.rowEdges.back(), cal.gridBottom);
    EXPECT_LT(cal.gridBottom, LayOutPrintSummary(w, h).box.top);
  }
}

TEST(PrintLayoutTest, titleAndPageNumber) {
  EXPECT_EQ(PrintTitleOf("C:\\Timer\\2024-05 May.ctf"), "2024-05 May.ctf");
  EXPECT_EQ(PrintTitleOf("/home/me/2024-05 May.ctf"), "2024-05 May.ctf");
  EXPECT_EQ(PrintTitleOf("D:May"), "May");
  EXPECT_EQ(PrintTitleOf("Timesheet May"), "Timesheet May");
  EXPECT_EQ(PrintPageNumberText(2, 3), "(2 / 3)");
}

}  // namespace
}  // namespace ctimer
