/*
 * Draws a month onto any paged paint device: a header with the title and page numbers, then a
 * table, calendar or chart body, then a summary box. PrintPages loops over PageCount pages and
 * feeds the start each DrawPage returns into the next page. Print sends the pages to a printer.
 * WritePdf renders them into a QSaveFile, which is committed only when every page was drawn. Sizes
 * come from the print layout functions, so they scale with the device's resolution.
 */
#include "dialogs/month_printer.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>

#include "core/calendar_layout.h"
#include "ui/month_chart_painter.h"
#include "core/month_document.h"
#include "core/print_layout.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {

// The pixel size is at least 1, so a very small layout still gives a valid font.
QFont PrintFont(int pixelHeight) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(std::max(pixelHeight, 1));
  return font;
}

// Draws text with its top left at (x, y) in the given height; a text wider
// than room is drawn smaller (down to two thirds) and then shortened, so it
// never runs into the next cell.
void DrawFitted(QPainter& painter, int x, int y, int room, const QString& text, int pixelHeight) {
  // Empty text or no room draws nothing.
  if (text.isEmpty() || room <= 0) return;
  QFont font = PrintFont(pixelHeight);
  painter.setFont(font);
  int width = painter.fontMetrics().horizontalAdvance(text);
  if (width > room) {
    // Example: height 30, room 100, measured width 200. The scaled size is 30 × 100 / 200 = 15,
    // below the floor of 20, so 20 is used and the text is then elided.
    const int smaller = std::max(pixelHeight * 2 / 3, pixelHeight * room / std::max(width, 1));
    font.setPixelSize(std::max(smaller, 1));
    painter.setFont(font);
    width = painter.fontMetrics().horizontalAdvance(text);
  }
  const QString shown = width > room ? painter.fontMetrics().elidedText(text, Qt::ElideRight, room) : text;
  // y is the top of the text, so the baseline lies one ascent below it.
  painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), shown);
}

// The room kept between a line and a text; the few pixels of a screen are
// nothing on a printer's page.
int Padding(int width) { return std::max(2, width / 300); }

// Border lines and inner lines have separate switches in the options.
void Line(QPainter& painter, bool drawn, int x1, int y1, int x2, int y2) {
  if (drawn) painter.drawLine(x1, y1, x2, y2);
}

}  // namespace

// Only the file name appears in the title, not its folder.
QString PrintJobTitle(const QString& path) {
  return QStringLiteral("Corvane Timer - ") + QFileInfo(path).fileName();
}

MonthPrinter::MonthPrinter(const PrintSource& source, const PrintOptions& options)
    : m_source(source), m_options(options) {}

// With no document, or when a chart is printed, there is one page. A table's page count follows
// its row count; a calendar's follows its day count and the weekday of the first day.
int MonthPrinter::PageCount() const {
  if (!m_source.document || m_source.chart) return 1;
  if (!m_source.calendar) return ctimer::TablePageCount(m_source.document->Table().RowCount());
  const ctimer::CalendarLayout layout = ctimer::CalendarLayout::Of(m_source.document->TimerFile());
  return ctimer::CalendarPageCount(layout.DayCount(), layout.FirstWeekday());
}

int MonthPrinter::PageStart(int page) const {
  // Example: page 3 starts at 1 + 2 × step, where the step is the calendar step or the table rows
  // per page. Page numbers below 1 count as page 1.
  return 1 + (std::max(page, 1) - 1) * (m_source.calendar ? ctimer::kPrintCalendarStep : ctimer::kPrintTableRows);
}

int MonthPrinter::DrawPage(int start, int pageNumber, QPainter& painter, int width, int height) const {
  // save and restore keep the pen and background settings from leaking to the caller. The pen
  // width grows with the page: 4800 pixels wide gives 2.
  painter.save();
  painter.setPen(QPen(Qt::black, std::max(1, width / 2000)));
  painter.setBackground(Qt::white);
  DrawHeader(pageNumber, painter, width, height);
  int next = start;
  // A chart, or no document, returns the same start it was given.
  if (m_source.chart)
    DrawChartPage(painter, width, height);
  else if (m_source.document)
    next = m_source.calendar ? DrawCalendarPage(start, painter, width, height)
                             : DrawTablePage(start, painter, width, height);
  DrawSummary(painter, width, height);
  painter.restore();
  return next;
}

void MonthPrinter::DrawHeader(int pageNumber, QPainter& painter, int width, int height) const {
  const ctimer::PrintHeaderGeometry g = ctimer::LayOutPrintHeader(width, height);
  painter.setBackgroundMode(Qt::TransparentMode);
  const QString title = FromPath(ctimer::PrintTitleOf(ToPath(m_options.title)));
  painter.setFont(PrintFont(g.titleFontHeight));
  // The title is centred on its measured width, capped at the room between the margins.
  const int titleWidth = std::min(painter.fontMetrics().horizontalAdvance(title), width - 2 * g.margin);
  DrawFitted(painter, (width - titleWidth) / 2, g.titleTop, width - 2 * g.margin, title, g.titleFontHeight);
  painter.drawLine(g.margin, g.ruleY, width - g.margin, g.ruleY);
  if (m_options.pageNumbers) {
    const QString pages = QString::fromStdString(ctimer::PrintPageNumberText(pageNumber, PageCount()));
    painter.setFont(PrintFont(g.pagesFontHeight));
    const int pagesWidth = painter.fontMetrics().horizontalAdvance(pages);
    // Right-aligned at the margin. One extra pixel of room keeps the text from being shrunk.
    DrawFitted(painter, width - g.margin - pagesWidth, g.pagesTop, pagesWidth + 1, pages, g.pagesFontHeight);
  }
}

int MonthPrinter::DrawTablePage(int start, QPainter& painter, int width, int height) const {
  const ctimer::MonthTable& table = m_source.document->Table();
  const int columns = table.ColumnCount();
  const ctimer::PrintTableGeometry g = ctimer::LayOutPrintTable(width, height, columns);
  const ctimer::TablePageRows rows = ctimer::TableRowsOnPage(start, table.RowCount());
  const int pad = Padding(width);
  // The opaque mode paints a background behind each text. The grid is drawn afterwards, so its
  // lines stay on top.
  painter.setBackgroundMode(Qt::OpaqueMode);
  auto drawLine = [&](int line, int row) {
    for (int c = 0; c < columns; ++c) {
      const int x = g.columnEdges[c] + pad;
      const int room = g.columnEdges[c + 1] - x - pad;
      DrawFitted(painter, x, g.LineTop(line), room, FromCp1252(table.Cell(c, row)), g.fontHeight);
    }
  };
  drawLine(0, 0);
  int line = 0;
  for (int row = rows.first; row <= rows.last; ++row) drawLine(++line, row);
  painter.setBackgroundMode(Qt::TransparentMode);

  for (int c = 0; c <= columns; ++c) {
    const bool outer = c == 0 || c == columns;
    Line(painter, outer ? m_options.drawBorder : m_options.drawLines, g.columnEdges[c], g.body.top,
         g.columnEdges[c], g.gridBottom);
  }
  // The grid is always drawn for a full page of lines plus the title line; only the first and last
  // count as border.
  for (int j = 0; j <= ctimer::kPrintTableRows + 1; ++j) {
    const bool outer = j == 0 || j == ctimer::kPrintTableRows + 1;
    Line(painter, outer ? m_options.drawBorder : m_options.drawLines, g.body.left, g.LineTop(j), g.body.right,
         g.LineTop(j));
  }
  // On the last page, the border closes under the last row, and everything below it down to the
  // grid's bottom is painted white.
  if (rows.done) {
    // The unused lines below the last row go; the border closes there.
    int y = g.LineTop(line + 1);
    int right = g.body.right;
    if (m_options.drawBorder) {
      painter.drawLine(g.body.left, y, right, y);
      // With a border, the white fill starts one pixel lower and reaches one pixel further right,
      // so it does not cover the line just drawn.
      ++y;
      ++right;
    }
    const int penWidth = painter.pen().width();
    if (g.gridBottom + penWidth >= y)
      painter.fillRect(QRect(QPoint(g.body.left - penWidth, y + penWidth / 2),
                             QPoint(right + penWidth, g.gridBottom + penWidth)),
                       Qt::white);
  }
  return rows.next;
}

int MonthPrinter::DrawCalendarPage(int start, QPainter& painter, int width, int height) const {
  ctimer::class_timerfile& file = m_source.document->TimerFile();
  const ctimer::CalendarLayout layout = ctimer::CalendarLayout::Of(file);
  const int w = layout.FirstWeekday();
  const int days = layout.DayCount();
  const ctimer::PrintCalendarGeometry g = ctimer::LayOutPrintCalendar(width, height);
  // Rows i run from 1 to page.rows and day columns j from 1 to 7. CalendarCellNumber maps each
  // cell to a day number; column 0 holds the week numbers.
  const ctimer::CalendarPageRows page = ctimer::CalendarRowsOnPage(start, days, w);
  const bool withSalary = m_source.document->Table().ColumnCount() >= ctimer::MonthTable::kFullColumns;
  const int font = g.fontHeight;
  const int pad = Padding(width);
  painter.setBackgroundMode(Qt::OpaqueMode);

  auto blockOf = [&](int n, ctimer::TIME_BLOCK& block) {
    // Cells whose number falls outside the month's days, or for which ComputeDayBlock fails, stay
    // empty.
    if (n < 1 || n > days) return false;
    block = ctimer::TIME_BLOCK();
    block.Date = layout.DateOf(n - 1);
    return ctimer::ComputeDayBlock(file, block);
  };
  for (int i = 1; i <= page.rows; ++i) {
    const int top = g.rowEdges[i];
    for (int j = 1; j <= 7; ++j) {
      const int left = g.columnEdges[j] + pad;
      const int room = g.columnEdges[j + 1] - left - pad;
      ctimer::TIME_BLOCK block;
      if (!blockOf(ctimer::CalendarCellNumber(start, i, j, w), block)) continue;
      // The day names are taken from row 2's cells and drawn at the top of the body.
      if (i == 2) DrawFitted(painter, left, g.body.top + pad, room, FromCp1252(block.DayName), font);
      DrawFitted(painter, left, top + pad, room, FromCp1252(block.Date), font);
      // Text line k starts k font heights below the top of the cell.
      auto at = [&](int k, const std::string& text) {
        DrawFitted(painter, left, top + pad + k * font, room, FromCp1252(text), font);
      };
      // A day-type mark stands in the break entry: no begin, end or comment.
      const bool dayType = block.Pause.find(' ') != std::string::npos;
      if (!dayType) {
        at(2, block.Begin);
        at(4, block.End);
        at(5, block.Comment);
      }
      at(3, block.Pause);
      // The last line is work with salary when the table has the full columns, and work with break
      // otherwise.
      at(6, withSalary ? block.Work + " / " + block.Salary : block.Work + " / " + block.Break);
    }
    // The week number beside the row, from its first or last day.
    for (int j : {1, 7}) {
      ctimer::TIME_BLOCK block;
      if (!blockOf(ctimer::CalendarCellNumber(start, i, j, w), block)) continue;
      DrawFitted(painter, g.body.left + pad, top + pad, g.columnEdges[1] - g.body.left - 2 * pad,
                 FromCp1252(block.Week), font);
      break;
    }
  }
  painter.setBackgroundMode(Qt::TransparentMode);
  // Nine edges, indexes 0 to 8, run in each direction; edges 0 and 8 follow the border switch.
  for (int k = 0; k < 9; ++k) {
    const bool outer = k == 0 || k == 8;
    const bool drawn = outer ? m_options.drawBorder : m_options.drawLines;
    Line(painter, drawn, g.columnEdges[k], g.body.top, g.columnEdges[k], g.gridBottom);
    Line(painter, drawn, g.body.left, g.rowEdges[k], g.body.right, g.rowEdges[k]);
  }
  return page.next;
}

void MonthPrinter::DrawChartPage(QPainter& painter, int width, int height) const {
  // The chart fills the room the calendar grid has between header and summary.
  const ctimer::PrintCalendarGeometry g = ctimer::LayOutPrintCalendar(width, height);
  painter.save();
  painter.setFont(PrintFont(g.fontHeight));
  ChartPaintOptions options;
  options.legend = m_source.chartLegend;
  // The chart's line unit scales with the page width: 1600 pixels give 2, and it is never below 1.
  options.unit = std::max(1.0, width / 800.0);
  PaintMonthChart(painter, QRectF(QPointF(g.body.left, g.body.top), QPointF(g.body.right, g.gridBottom)),
                  m_source.monthChart, options);
  painter.restore();
}

void MonthPrinter::DrawSummary(QPainter& painter, int width, int height) const {
  const ctimer::PrintSummaryGeometry g = ctimer::LayOutPrintSummary(width, height);
  painter.setBackgroundMode(Qt::TransparentMode);
  // The summary is a grid of five columns and four rows; the right and bottom edges use the box
  // itself, so rounding leaves no gap.
  for (int i = 0; i <= 5; ++i) {
    const int x = i == 5 ? g.box.right : g.box.left + i * g.columnWidth;
    Line(painter, i == 0 || i == 5 ? m_options.drawBorder : m_options.drawLines, x, g.box.top, x, g.box.bottom);
  }
  for (int j = 0; j <= 4; ++j) {
    const int y = j == 4 ? g.box.bottom : g.box.top + j * g.rowHeight;
    Line(painter, j == 0 || j == 4 ? m_options.drawBorder : m_options.drawLines, g.box.left, y, g.box.right, y);
  }
  for (int j = 0; j < 4; ++j) {
    for (int k = 0; k < 5; ++k) {
      // The top-right cell uses the smaller font.
      const int font = j == 0 && k == 4 ? g.smallFontHeight : g.fontHeight;
      DrawFitted(painter, g.box.left + k * g.columnWidth + Padding(width), g.box.top + j * g.rowHeight,
                 g.columnWidth - 2 * Padding(width), m_source.summary[j][k], font);
    }
  }
}

bool MonthPrinter::PrintPages(QPagedPaintDevice& device, QPainter& painter) const {
  if (!painter.begin(&device)) return false;
  const int width = device.width();
  const int height = device.height();
  int start = 1;
  const int pages = PageCount();
  for (int page = 1; page <= pages; ++page) {
    // Every page after the first needs a new page. If the device refuses one, the painter is ended
    // and false is returned.
    if (page > 1 && !device.newPage()) {
      painter.end();
      return false;
    }
    start = DrawPage(start, page, painter, width, height);
  }
  // The result of end tells whether the device finished the output.
  return painter.end();
}

bool MonthPrinter::Print(QPrinter& printer) const {
  printer.setDocName(PrintJobTitle(m_source.filePath));
  QPainter painter;
  return PrintPages(printer, painter);
}

bool MonthPrinter::WritePdf(const QString& path, const QPageLayout& layout, QString* error) const {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  bool drawn = false;
  {
    QPdfWriter writer(&file);
    // At 1200 dots per inch the layout functions work in large pixel sizes, so all lengths scale
    // up with them.
    writer.setResolution(1200);
    writer.setPageLayout(layout);
    writer.setTitle(PrintJobTitle(m_source.filePath));
    writer.setCreator(QStringLiteral("Corvane Timer"));
    QPainter painter;
    // The writer is scoped so it finishes its output before the file is committed.
    drawn = PrintPages(writer, painter);
  }
  if (!drawn) {
    // Cancelling leaves any existing file at the path untouched.
    file.cancelWriting();
    if (error) *error = QStringLiteral("the pages could not be drawn");
    return false;
  }
  if (!file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace ctimer::ui
