// The print preview and printing: paging, zoom, options and caption of the
// preview, and the pages printed into a PDF, read back with poppler.

#include <QCheckBox>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

#include "core/month_table.h"
#include "dialogs/frm_print_preview.h"
#include "month_window/frm_unit.h"
#include "month_window/print_source.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

using namespace ctimer::ui;

// Checks inside a dialog's answer, which returns the dialog's result; the
// failures are reported when the dialog has closed.
static QStringList g_failures;
// QCOMPARE returns from the enclosing function, which can't compile inside a dialog answer that
// must return an int. This macro records the failing expression and its line instead, and cleanup
// fails the test with them after the dialog has closed.
#define CHECK_IN_DIALOG(actual, expected)                                              \
  do {                                                                                  \
    if (!((actual) == (expected))) g_failures << QStringLiteral(#actual " at line %1").arg(__LINE__); \
  } while (false)

namespace {

// Runs a helper program and returns its standard output. It returns an empty string if the program
// times out after 60 seconds or exits nonzero, so callers can test with isEmpty.
QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class TestPrintPreview : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void preview_pagesZoomAndCaption();
  void preview_optionsAndTitleRedrawAtOnce();
  void print_tableAndCalendarIntoPdf_showTheSummaryFigures();
  void print_withoutPrinter_asksForAPdfFileAndReportsAFailure();
  void monthWindow_printPreviewCommandShowsItsPages();

 private:
  // A month of May 2024 with two worked days in a window of its own.
  std::unique_ptr<TFrmUnit> WorkedMonth();

  // A fresh temporary folder for each test holds the data folder, the settings and the PDFs.
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<AppContext> m_context;
  ctimer::FixedClock m_clock;
};

// The clock stands at 2024-06-20, after the printed month. Both hooks are cleared so answers left
// over from an earlier test can't answer this test's dialogs.
void TestPrintPreview::init() {
  m_dir = std::make_unique<QTemporaryDir>();
  qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("xdg")).toUtf8());
  m_clock.Set({2024, 6, 20, 12, 0, 0});
  m_context = std::make_unique<AppContext>();
  m_context->clock = &m_clock;
  m_context->dataFolder = ToPath(m_dir->filePath(QStringLiteral("data/")));
  MessageBoxHook::clear();
  DialogHook::clear();
}

// Reports the failures gathered inside dialog answers first, then resets them so the next test
// starts clean. The context is destroyed before the folder it points into.
void TestPrintPreview::cleanup() {
  QVERIFY2(g_failures.isEmpty(), qPrintable(g_failures.join(QLatin1Char('\n'))));
  g_failures.clear();
  MessageBoxHook::clear();
  DialogHook::clear();
  m_context.reset();
  m_dir.reset();
}

// Day 2 runs 08:00 to 16:30 with a 30-minute break, which is 8:00 of work. Day 3 runs 09:00 to
// 13:15, which is 4:15. Together they make the 12:15 checked in the print test. The figures are
// refreshed after the cells are set, and the window is shown before it is returned.
std::unique_ptr<TFrmUnit> TestPrintPreview::WorkedMonth() {
  auto unit = std::make_unique<TFrmUnit>(*m_context);
  unit->FillNewMonth(2024, 5);
  ctimer::MonthTable& table = unit->Document().Table();
  table.SetCell(ctimer::ColBegin, 2, "08:00:00");
  table.SetCell(ctimer::ColBreak, 2, "12:00:00-12:30:00");
  table.SetCell(ctimer::ColEnd, 2, "16:30:00");
  table.SetCell(ctimer::ColComment, 2, "Quarterly report");
  table.SetCell(ctimer::ColBegin, 3, "09:00:00");
  table.SetCell(ctimer::ColEnd, 3, "13:15:00");
  unit->SetFileName(m_dir->filePath(QStringLiteral("2024-05 May.ctf")));
  unit->RefreshFigures(false);
  unit->resize(900, 600);
  unit->FormShow();
  return unit;
}

// Each zoom step multiplies by 1.2. Four steps in give 1.2^4 = 1.728, and seven steps out from
// there give 1.2^-3 = 125/216. Next on a one-page month stays on page 1.
void TestPrintPreview::preview_pagesZoomAndCaption() {
  auto unit = WorkedMonth();
  TFrmPrintPreview preview(*m_context);
  preview.resize(800, 900);
  bool ran = false;
  DialogHook::setNextAnswer("FrmPrintPreview", [&](QDialog&) -> int {
    ran = true;
    CHECK_IN_DIALOG(preview.windowTitle(), QStringLiteral("Print preview (1/1)"));
    CHECK_IN_DIALOG(preview.EdtTitle->text(), QStringLiteral("2024-05 May.ctf"));
    // Portrait: the page is as high as the scroll box at zoom 1.
    const QPixmap page = preview.ImgPreview->pixmap();
    CHECK_IN_DIALOG(page.height() > page.width(), true);
    for (int i = 0; i < 4; ++i) preview.BtnZoomInClick();
    CHECK_IN_DIALOG(qAbs(preview.Zoom() - 1.728) < 1e-9, true);
    for (int i = 0; i < 7; ++i) preview.BtnZoomOutClick();
    CHECK_IN_DIALOG(qAbs(preview.Zoom() - 125.0 / 216.0) < 1e-9, true);
    preview.BtnNextClick();
    CHECK_IN_DIALOG(preview.PageNumber(), 1);
    return QDialog::Accepted;
  });
  preview.Execute(PrintSourceOf(*unit));
  QVERIFY(ran);

  // 40 rows after the header fill one page; the 41st begins a second page.
  ctimer::MonthTable& table = unit->Document().Table();
  table.SetRowCount(41);
  for (int r = 32; r <= 40; ++r) table.SetCell(ctimer::ColDate, r, "2024-05-31");
  DialogHook::setNextAnswer("FrmPrintPreview", [&](QDialog&) -> int {
    CHECK_IN_DIALOG(preview.PageCount(), 1);
    return QDialog::Accepted;
  });
  preview.Execute(PrintSourceOf(*unit));
  // A 42nd row gives a 41st data row, which must begin page 2. Next past the last page stays on
  // page 2, and Prev returns to the page starting at row 1.
  table.SetRowCount(42);
  table.SetCell(ctimer::ColDate, 41, "2024-05-31");
  DialogHook::setNextAnswer("FrmPrintPreview", [&](QDialog&) -> int {
    CHECK_IN_DIALOG(preview.windowTitle(), QStringLiteral("Print preview (1/2)"));
    preview.ChkPages->setChecked(true);
    preview.BtnNextClick();
    CHECK_IN_DIALOG(preview.PageNumber(), 2);
    CHECK_IN_DIALOG(preview.PageStart(), 41);
    CHECK_IN_DIALOG(preview.windowTitle(), QStringLiteral("Print preview (2/2)"));
    preview.BtnNextClick();
    CHECK_IN_DIALOG(preview.PageNumber(), 2);
    preview.BtnPrevClick();
    CHECK_IN_DIALOG(preview.PageStart(), 1);
    return QDialog::Accepted;
  });
  preview.Execute(PrintSourceOf(*unit));
  // A landscape page is as wide as the scroll box at zoom 1.
  preview.Printer().setPageOrientation(QPageLayout::Landscape);
  DialogHook::setNextAnswer("FrmPrintPreview", [&](QDialog&) -> int {
    const QPixmap page = preview.ImgPreview->pixmap();
    CHECK_IN_DIALOG(page.width() > page.height(), true);
    CHECK_IN_DIALOG(page.width(), preview.ScbBack->viewport()->width());
    return QDialog::Accepted;
  });
  preview.Execute(PrintSourceOf(*unit));
  preview.Printer().setPageOrientation(QPageLayout::Portrait);
  // Each showing starts again at the first page and zoom 1.
  DialogHook::setNextAnswer("FrmPrintPreview", [&](QDialog&) -> int {
    CHECK_IN_DIALOG(preview.PageNumber(), 1);
    CHECK_IN_DIALOG(preview.Zoom(), 1.0);
    CHECK_IN_DIALOG(preview.ChkPages->isChecked(), true);
    return QDialog::Accepted;
  });
  preview.Execute(PrintSourceOf(*unit));
}

// Unchecking draw lines must change the pixmap at once, with no further call. Unchecking the
// border and changing the title must change it again. On the next showing the lines option is
// still off, while the title is reset to the file name.
void TestPrintPreview::preview_optionsAndTitleRedrawAtOnce() {
  auto unit = WorkedMonth();
  TFrmPrintPreview preview(*m_context);
  preview.resize(600, 800);
  DialogHook::setNextAnswer("FrmPrintPreview", [&](QDialog&) -> int {
    const QImage before = preview.ImgPreview->pixmap().toImage();
    preview.ChkDrawLines->setChecked(false);
    const QImage noLines = preview.ImgPreview->pixmap().toImage();
    CHECK_IN_DIALOG(noLines != before, true);
    preview.ChkDrawBorder->setChecked(false);
    preview.EdtTitle->setText(QStringLiteral("C:\\Timesheets\\May for the office"));
    CHECK_IN_DIALOG(preview.ImgPreview->pixmap().toImage() != noLines, true);
    return QDialog::Accepted;
  });
  preview.Execute(PrintSourceOf(*unit));
  // The options stay for the next showing; the title is set again.
  DialogHook::setNextAnswer("FrmPrintPreview", [&](QDialog&) -> int {
    CHECK_IN_DIALOG(!preview.ChkDrawLines->isChecked(), true);
    CHECK_IN_DIALOG(preview.EdtTitle->text(), QStringLiteral("2024-05 May.ctf"));
    return QDialog::Accepted;
  });
  preview.Execute(PrintSourceOf(*unit));
}

// Prints the table and the calendar into PDFs with no preview dialog. Each must hold the title,
// every summary figure exactly as the window's fields show it, the day count label, a break cell,
// a comment and the last date, all on a single page.
void TestPrintPreview::print_tableAndCalendarIntoPdf_showTheSummaryFigures() {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("poppler-utils missing");
  auto unit = WorkedMonth();
  QCOMPARE(unit->EdtWorkMonth->text(), QStringLiteral("12:15"));
  TFrmPrintPreview preview(*m_context);
  for (const bool calendar : {false, true}) {
    unit->SetView(calendar);
    const QString pdf = m_dir->filePath(calendar ? QStringLiteral("calendar.pdf") : QStringLiteral("table.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QVERIFY(preview.PrintMonth(PrintSourceOf(*unit), printer));
    const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY2(!text.isEmpty(), qPrintable(pdf));
    // The title, the summary box's figures as the month window shows them,
    // and the days.
    QVERIFY(text.contains(QStringLiteral("2024-05 May.ctf")));
    for (QLineEdit* field : {unit->EdtWorkMonth, unit->EdtWorkMonthOver, unit->EdtWorkMonthShouldBe,
                             unit->EdtBreakMonth, unit->EdtBreakMonthShouldBe})
      QVERIFY2(text.contains(field->text()), qPrintable(field->objectName() + QLatin1Char('=') + field->text()));
    QVERIFY(text.contains(unit->LblDays->text() + unit->LblDaysCount->text()));
    QVERIFY(text.contains(QStringLiteral("12:00:00-12:30:00")));
    QVERIFY(text.contains(QStringLiteral("Quarterly")));
    QVERIFY(text.contains(QStringLiteral("2024-05-31")));
    QVERIFY(Run(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    // Rendered, the page is not blank.
    const QString png = m_dir->filePath(calendar ? QStringLiteral("calendar") : QStringLiteral("table"));
    // Renders at 40 dpi and counts pixels with gray below 128. More than one in 200 must be dark,
    // so a 300 by 400 page needs over 600 dark pixels to count as not blank.
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                     QStringLiteral("-singlefile"), pdf, png});
    QImage image(png + QStringLiteral(".png"));
    QVERIFY(!image.isNull());
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    QVERIFY(dark > image.width() * image.height() / 200);
  }
}

// With PDF output and no file name, PrintMonth asks for a file through the file dialog hook. An
// empty answer counts as cancelling and returns false without a message. A given path is written.
// A path in a missing folder returns false and shows exactly one message.
void TestPrintPreview::print_withoutPrinter_asksForAPdfFileAndReportsAFailure() {
  auto unit = WorkedMonth();
  TFrmPrintPreview preview(*m_context);
  preview.Printer().setOutputFormat(QPrinter::PdfFormat);
  preview.Printer().setOutputFileName(QString());
  // Cancelled: nothing printed, nothing said.
  DialogHook::setNextFileNames({});
  QVERIFY(!preview.PrintMonth(PrintSourceOf(*unit)));
  const QString pdf = m_dir->filePath(QStringLiteral("asked.pdf"));
  DialogHook::setNextFileNames({pdf});
  QVERIFY(preview.PrintMonth(PrintSourceOf(*unit)));
  QVERIFY(QFileInfo(pdf).size() > 0);
  // A file that cannot be written is reported, not taken for printed.
  MessageBoxHook::setNextAnswer(MbOK);
  DialogHook::setNextFileNames({m_dir->filePath(QStringLiteral("no/such/folder/x.pdf"))});
  QVERIFY(!preview.PrintMonth(PrintSourceOf(*unit)));
  QCOMPARE(MessageBoxHook::shownTexts().size(), 1);
  QVERIFY(MessageBoxHook::shownTexts().first().contains(QStringLiteral("could not be printed")));
}

// In the calendar view the preview command opens the preview with one page. Inside that dialog the
// hook is set again for the printer setup dialog, and the rejected setup must keep the zoom that
// was raised before it.
void TestPrintPreview::monthWindow_printPreviewCommandShowsItsPages() {
  auto unit = WorkedMonth();
  QVERIFY(unit->MenPrint->isEnabled());
  QVERIFY(unit->MenPrintPreview->isEnabled());
  QVERIFY(unit->ActPrint->isEnabled());
  QCOMPARE(unit->ActPrint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  unit->SetView(true);
  bool shown = false;
  DialogHook::setNextAnswer("FrmPrintPreview", [&](QDialog& dialog) -> int {
    shown = true;
    auto& preview = static_cast<TFrmPrintPreview&>(dialog);
    CHECK_IN_DIALOG(preview.windowTitle(), QStringLiteral("Print preview (1/1)"));
    // A cancelled printer setup changes nothing.
    const double zoom = preview.Zoom();
    preview.BtnZoomInClick();
    DialogHook::setNextAnswer("PsdPrinterSetup", [](QDialog&) { return int(QDialog::Rejected); });
    preview.BtnPrinterClick();
    CHECK_IN_DIALOG(preview.Zoom() > zoom, true);
    return QDialog::Accepted;
  });
  unit->MenPrintPreview->trigger();
  QVERIFY(shown);
}

QTEST_MAIN(TestPrintPreview)
#include "test_print_preview.moc"
