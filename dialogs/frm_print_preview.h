#pragma once
// The print preview: a month window's printed pages, with paging, zoom,
// the printer's setup, the page title, borders, inner lines and page
// numbers. It draws with the same routine as the printer.

#include <QDialog>
#include <memory>

#include "dialogs/month_printer.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace ctimer::ui {

struct AppContext;

class TFrmPrintPreview : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmPrintPreview(AppContext& context, QWidget* parent = nullptr);
  ~TFrmPrintPreview() override;

  // Shows source's pages modally (the month window's Print preview).
  int Execute(const PrintSource& source);
  // Prints every page of source without showing anything (the month
  // window's Print); true when the pages went to the printer. Without a
  // printer it asks for a PDF file.
  bool PrintMonth(const PrintSource& source);
  // Every page of source into printer, with the preview's options; the
  // title is the shown one, or the file name when the preview is closed.
  bool PrintMonth(const PrintSource& source, QPrinter& printer);
  // Every page of source into the PDF file path, on the printer's page;
  // error gets why it failed.
  bool PrintMonthToPdf(const PrintSource& source, const QString& path, QString* error = nullptr);
  QPrinter& Printer() { return *m_printer; }

  int PageStart() const { return m_pageStart; }
  int PageNumber() const { return m_pageNumber; }
  int PageCount() const;
  double Zoom() const { return m_zoom; }

  void BtnPrintClick();
  void BtnPrevClick();
  void BtnNextClick();
  void BtnPrinterClick();
  void BtnZoomInClick();
  void BtnZoomOutClick();
  // Draws the shown page again (size, options or title changed).
  void FormResize();

  QFrame* PnlTop = nullptr;
  QCheckBox* ChkDrawBorder = nullptr;
  QCheckBox* ChkDrawLines = nullptr;
  QCheckBox* ChkPages = nullptr;
  QLineEdit* EdtTitle = nullptr;
  QPushButton* BtnPrinter = nullptr;
  QPushButton* BtnZoomIn = nullptr;
  QPushButton* BtnZoomOut = nullptr;
  QScrollArea* ScbBack = nullptr;
  QFrame* PnlPreview = nullptr;
  QLabel* ImgPreview = nullptr;
  QFrame* PnlBottom = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnPrev = nullptr;
  QPushButton* BtnNext = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LookupTexts();
  void ReadPageShape();
  PrintOptions Options(const QString& title) const;
  // No printer to send to: the pages go to a PDF file the user names.
  QString ChoosePdfFile();

  AppContext& m_context;
  std::unique_ptr<QPrinter> m_printer;
  PrintSource m_source;
  bool m_showing = false;
  int m_pageStart = 1;
  int m_pageNumber = 1;
  bool m_landscape = false;
  double m_pageRatio = 1.0 / 1.414;
  double m_zoom = 1.0;
};

}  // namespace ctimer::ui
