/*
 * Works out page breaks and page geometry for printing a month table or calendar, in integer
 * arithmetic only. The page functions are used in a loop: begin at row or number 1, lay out a
 * page, then continue from next until done. The geometry functions take the target's pixel size
 * and scale every box, edge and font height from it. Table and calendar bodies lie between an
 * eighth of the height at the top and at the bottom, less a margin.
 */
#include "core/print_layout.h"

#include <algorithm>

namespace ctimer {

int TablePageCount(int rowCount) {
  // Row 0 is the header and is not counted. For example, 81 rows give 80 entry rows and (80 + 39)
  // / 40 = 2 pages; an empty table still gives 1 page.
  const int rows = std::max(rowCount - 1, 0);
  return std::max(1, (rows + kPrintTableRows - 1) / kPrintTableRows);
}

TablePageRows TableRowsOnPage(int start, int rowCount) {
  TablePageRows page;
  // A start before row 1 is moved to 1, so the header never prints as an entry.
  page.first = std::max(start, 1);
  const int lastRow = rowCount - 1;
  page.last = std::min(lastRow, page.first + kPrintTableRows - 1);
  // When start lies past the end, last becomes first - 1, so the page holds no rows and is done.
  if (page.last < page.first) page.last = page.first - 1;
  page.done = page.last >= lastRow;
  page.next = page.last + 1;
  return page;
}

int CalendarPageCount(int dayCount, int firstWeekday) {
  int k = 1;
  while (kPrintCalendarStep * k + 1 - firstWeekday < dayCount) ++k;
  return k;
}

int CalendarCellNumber(int start, int row, int column, int firstWeekday) {
  // Rows and columns count from 1, and subtracting firstWeekday moves date 1 under its weekday.
  // For example, start 1, row 1, column 3 and firstWeekday 3 give 1 + 0 + 3 - 3 = 1.
  return start + 7 * (row - 1) + column - firstWeekday;
}

CalendarPageRows CalendarRowsOnPage(int start, int dayCount, int firstWeekday) {
  CalendarPageRows page;
  // Rows are added until the Sunday cell of a row reaches dayCount. If no row does so within
  // seven, the page holds all seven rows and is not done.
  for (int row = 1; row <= 7; ++row) {
    page.rows = row;
    if (CalendarCellNumber(start, row, 7, firstWeekday) >= dayCount) {
      page.done = true;
      break;
    }
  }
  // The next page always begins 49 numbers on, whatever this page held.
  page.next = start + kPrintCalendarStep;
  return page;
}

namespace {

PrintBox BodyBox(int width, int height) {
  // The margin is a fortieth of the width. For example, 800 x 1000 gives a margin of 20 and a body
  // from (20, 145) to (780, 855).
  const int m = width / 40;
  return {m, height / 8 + m, width - m, height - height / 8 - m};
}

}  // namespace

PrintHeaderGeometry LayOutPrintHeader(int width, int height) {
  PrintHeaderGeometry g;
  g.margin = width / 40;
  g.titleFontHeight = height / 45;
  g.titleTop = height / 17 - height / 45;
  g.ruleY = height / 17 + g.margin;
  g.pagesFontHeight = height / 60;
  g.pagesTop = height / 17 - 2 * (height / 45);
  return g;
}

PrintTableGeometry LayOutPrintTable(int width, int height, int columnCount) {
  PrintTableGeometry g;
  g.body = BodyBox(width, height);
  // The pitch is at least 1, so a tiny target never gives zero. A 710-pixel body gives 710 / 40 =
  // 17.
  g.rowPitch = std::max((g.body.bottom - g.body.top) / kPrintTableRows, 1);
  // The grid spans the title line plus 40 rows, which is 41 pitches below body.top.
  g.gridBottom = g.body.top + (kPrintTableRows + 1) * g.rowPitch;
  g.fontHeight = std::max(height / 70, 1);
  columnCount = std::max(columnCount, 1);
  const int unit = (g.body.right - g.body.left) / columnCount;
  const int half = unit / 2;
  int x = g.body.left;
  g.columnEdges.push_back(x);
  for (int c = 0; c < columnCount; ++c) {
    // Column 1 gets half a unit and column 3 one and a half units; the others get one unit. The
    // last edge is then set to body.right, which takes up any rounding.
    x += c == 1 ? half : c == 3 ? unit + half : unit;
    g.columnEdges.push_back(x);
  }
  g.columnEdges.back() = g.body.right;
  return g;
}

PrintCalendarGeometry LayOutPrintCalendar(int width, int height) {
  PrintCalendarGeometry g;
  g.body = BodyBox(width, height);
  // The grid is eight cells across and down. The first column (week numbers) and the first row
  // (day names) are half a cell; the others are one and a fourteenth cells.
  g.cellWidth = (g.body.right - g.body.left) / 8;
  g.cellHeight = (g.body.bottom - g.body.top) / 8;
  g.gridBottom = g.body.top + 8 * g.cellHeight;
  g.fontHeight = std::max(g.cellHeight / 7, 1);
  int x = g.body.left;
  int y = g.body.top;
  g.columnEdges[0] = x;
  g.rowEdges[0] = y;
  for (int i = 0; i < 8; ++i) {
    x += i == 0 ? g.cellWidth / 2 : g.cellWidth + g.cellWidth / 14;
    y += i == 0 ? g.cellHeight / 2 : g.cellHeight + g.cellHeight / 14;
    g.columnEdges[i + 1] = x;
    g.rowEdges[i + 1] = y;
  }
  // The grid closes on the body's edges, so the frame is whole.
  g.columnEdges[8] = g.body.right;
  g.rowEdges[8] = g.gridBottom;
  return g;
}

PrintSummaryGeometry LayOutPrintSummary(int width, int height) {
  PrintSummaryGeometry g;
  const int m = width / 40;
  // The summary box is the bottom eighth of the page less the margin, divided into 5 columns and 4
  // rows.
  g.box = {m, height - height / 8, width - m, height - m};
  g.columnWidth = (g.box.right - g.box.left) / 5;
  g.rowHeight = (g.box.bottom - g.box.top) / 4;
  g.fontHeight = std::max((g.box.bottom - g.box.top) / 5, 1);
  g.smallFontHeight = std::max((g.box.bottom - g.box.top) / 7, 1);
  return g;
}

std::string PrintTitleOf(const std::string& text) {
  // Cuts after the last slash, backslash or colon, so "C:\a\May.ctf" gives "May.ctf". A text
  // without any of them comes back whole.
  const std::size_t at = text.find_last_of("\\/:");
  return at == std::string::npos ? text : text.substr(at + 1);
}

std::string PrintPageNumberText(int page, int count) {
  return "(" + std::to_string(page) + " / " + std::to_string(count) + ")";
}

}  // namespace ctimer
