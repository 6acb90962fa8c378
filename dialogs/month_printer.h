#pragma once
// The drawing of printed month pages: header with the title, the table or
// the calendar, and the month summary box. The print preview draws its
// bitmap and the printer its pages with this one routine.

#include <QString>
#include <QStringList>
#include <array>

#include "core/month_chart.h"

class QPageLayout;
class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace ctimer {
class MonthDocument;
}

namespace ctimer::ui {

// What the pages show of one month window, as it stands now.
struct PrintSource {
  ctimer::MonthDocument* document = nullptr;
  bool calendar = false;  // the window shows its calendar
  bool chart = false;     // the window shows its chart: one page of it
  ctimer::MonthChart monthChart;  // the chart as the window shows it
  QStringList chartLegend;        // work, break, daily target, balance
  QString filePath;       // the window's file (the untitled name without one)
  // The summary box: four rows of five cells, as the month panel shows them.
  std::array<std::array<QString, 5>, 4> summary;
};

struct PrintOptions {
  bool drawBorder = true;
  bool drawLines = true;
  bool pageNumbers = false;
  QString title;  // as typed; only the part after its last folder separator is printed
};

class MonthPrinter {
 public:
  MonthPrinter(const PrintSource& source, const PrintOptions& options);

  int PageCount() const;
  // The start of page (from 1): a table row, or the calendar's cell offset.
  int PageStart(int page) const;
  // Draws page number pageNumber, which begins at start, on a canvas of
  // width x height pixels; returns the start of the following page.
  int DrawPage(int start, int pageNumber, QPainter& painter, int width, int height) const;
  // Every page into printer as one job; false when the printer could not
  // be started.
  bool Print(QPrinter& printer) const;
  // Every page into a PDF file: written beside it first and renamed over
  // it when complete, so a failure leaves what was there. error gets why.
  bool WritePdf(const QString& path, const QPageLayout& layout, QString* error = nullptr) const;

 private:
  void DrawHeader(int pageNumber, QPainter& painter, int width, int height) const;
  int DrawTablePage(int start, QPainter& painter, int width, int height) const;
  int DrawCalendarPage(int start, QPainter& painter, int width, int height) const;
  void DrawChartPage(QPainter& painter, int width, int height) const;
  void DrawSummary(QPainter& painter, int width, int height) const;
  bool PrintPages(QPagedPaintDevice& device, QPainter& painter) const;

  const PrintSource& m_source;
  PrintOptions m_options;
};

// "Corvane Timer - " and the file name of path.
QString PrintJobTitle(const QString& path);

}  // namespace ctimer::ui
