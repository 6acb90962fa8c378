#pragma once
// Printed pages of a month without pixels: how the table and the calendar
// break into pages, and where header, body and summary box lie on a page
// of W x H pixels. The preview and the printer draw from the same numbers.

#include <array>
#include <string>
#include <vector>

namespace ctimer {

inline constexpr int kPrintTableRows = 40;     // table rows on a page, after the header line
inline constexpr int kPrintCalendarStep = 49;  // cell numbers a calendar page moves on

// --- page breaking
// rowCount: the month table's rows including the header row 0.
int TablePageCount(int rowCount);
struct TablePageRows {
  int first = 1;      // first table row on the page
  int last = 0;       // last table row on the page (first - 1 when there is none)
  bool done = false;  // the table ends on this page
  int next = 1;       // the start of the following page
};
TablePageRows TableRowsOnPage(int start, int rowCount);

// firstWeekday: 1 Monday .. 7 Sunday, the weekday of the first date.
int CalendarPageCount(int dayCount, int firstWeekday);
// The date number (from 1) shown in week row (1..7) and day column (1..7)
// of the page that begins with start; below 1 or above dayCount: no date.
int CalendarCellNumber(int start, int row, int column, int firstWeekday);
struct CalendarPageRows {
  int rows = 0;       // week rows that hold cells of this page, 1..7
  bool done = false;  // the month ends on this page
  int next = 1;
};
CalendarPageRows CalendarRowsOnPage(int start, int dayCount, int firstWeekday);

// --- geometry (all in pixels of the target, integer arithmetic)
struct PrintBox {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct PrintHeaderGeometry {
  int margin = 0;
  int titleFontHeight = 0;
  int titleTop = 0;
  int ruleY = 0;
  int pagesFontHeight = 0;
  int pagesTop = 0;
};
PrintHeaderGeometry LayOutPrintHeader(int width, int height);

struct PrintTableGeometry {
  PrintBox body;
  int rowPitch = 0;
  int gridBottom = 0;  // the lowest horizontal line; the vertical lines end here
  int fontHeight = 0;
  std::vector<int> columnEdges;  // columnCount + 1 edges; the last is body.right
  int LineTop(int line) const { return body.top + line * rowPitch; }
};
PrintTableGeometry LayOutPrintTable(int width, int height, int columnCount);

struct PrintCalendarGeometry {
  PrintBox body;
  int cellWidth = 0, cellHeight = 0;
  int gridBottom = 0;
  int fontHeight = 0;
  std::array<int, 9> columnEdges{};  // week numbers, Monday..Sunday; the last is body.right
  std::array<int, 9> rowEdges{};     // day names, seven week rows; the last is gridBottom
};
PrintCalendarGeometry LayOutPrintCalendar(int width, int height);

struct PrintSummaryGeometry {
  PrintBox box;
  int columnWidth = 0, rowHeight = 0;
  int fontHeight = 0, smallFontHeight = 0;  // small: the cell in row 0, column 4
};
PrintSummaryGeometry LayOutPrintSummary(int width, int height);

// The title printed from the title field: the part after its last folder
// separator or drive colon.
std::string PrintTitleOf(const std::string& text);
// "(2 / 3)"
std::string PrintPageNumberText(int page, int count);

}  // namespace ctimer
