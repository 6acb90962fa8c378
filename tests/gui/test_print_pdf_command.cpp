// corvane-timer --print-pdf as a user runs it, without a display: the PDF
// and the exit statuses for a file error and a protected month.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <QImage>
#include <QPrinter>

#include "core/date_time.h"
#include "core/month_document.h"
#include "core/month_table.h"
#include "dialogs/frm_print_preview.h"
#include "month_window/frm_unit.h"
#include "month_window/print_source.h"
#include "ui/app_context.h"
#include "ui/text_codec.h"

// Runs the built program as a child process with the given arguments and checks the PDF it writes
// and its exit codes.
class TestPrintPdfCommand : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void printPdf_writesTheMonthWithoutADisplay();
  void printPdf_fileAndPasswordErrors();
  void printPdf_givesTheSamePagesAsPrintInTheWindow();

 private:
  // Returns the child's exit code, -1 if it hasn't finished within 60 seconds and -2 if it didn't
  // exit normally. Standard error is collected only when err is given.
  int Program(const QStringList& arguments, QString* err = nullptr);
  QString WriteMonth(const QString& name, const std::string& password = {});
  QString PdfText(const QString& pdf);

  std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPrintPdfCommand::init() { m_dir = std::make_unique<QTemporaryDir>(); }

int TestPrintPdfCommand::Program(const QStringList& arguments, QString* err) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Removing the display variables and the platform choice makes the child run without any
  // display.
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  // Settings and data go to the temporary folder, so the child never touches the user's own data.
  environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir->filePath(QStringLiteral("xdg")));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir->path());
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(CTIMER_PROGRAM_PATH), arguments);
  if (!process.waitForFinished(60000)) return -1;
  if (err) *err = QString::fromUtf8(process.readAllStandardError());
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
}

// Writes a May 2024 month whose row 6 runs 08:00 to 17:00 with a 12:00-12:45 break: 9:00 minus
// 0:45 gives 8:15 of work and 0:45 of breaks. RefreshFigures runs before Save so the stored
// figures match the table, and Protect runs before Save so the file is written protected.
QString TestPrintPdfCommand::WriteMonth(const QString& name, const std::string& password) {
  ctimer::Settings settings;
  ctimer::TextStore texts;
  ctimer::FixedClock clock(ctimer::DateTime{2030, 1, 1, 12, 0, 0});
  ctimer::MonthDocument doc(settings, texts, clock);
  doc.FillNewMonth(2024, 5);
  doc.Table().SetCell(ctimer::ColBegin, 6, "08:00:00");
  doc.Table().SetCell(ctimer::ColBreak, 6, "12:00:00-12:45:00");
  doc.Table().SetCell(ctimer::ColEnd, 6, "17:00:00");
  doc.RefreshFigures(false);
  const QString path = m_dir->filePath(name);
  doc.SetFileName(path.toStdString());
  if (!password.empty()) doc.Protect(password);
  doc.Save();
  return path;
}

// Extracts the PDF's text with poppler's pdftotext, keeping the layout and writing to standard
// output ("-"). The exit code isn't checked, so a failure shows up as missing text.
QString TestPrintPdfCommand::PdfText(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Prints the month both as a table and as a calendar. Each PDF must show the title and the 08:15
// and 00:45 totals. Only the table lists the dates and the break cell.
void TestPrintPdfCommand::printPdf_writesTheMonthWithoutADisplay() {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("poppler-utils missing");
  const QString month = WriteMonth(QStringLiteral("2024-05 May.ctf"));
  const QString table = m_dir->filePath(QStringLiteral("table.pdf"));
  const QString calendar = m_dir->filePath(QStringLiteral("calendar.pdf"));
  QString err;
  QCOMPARE(Program({QStringLiteral("--print-pdf"), table, month}, &err), 0);
  QVERIFY2(err.isEmpty(), qPrintable(err));
  QCOMPARE(Program({QStringLiteral("--print-pdf"), calendar, QStringLiteral("--calendar"), month}), 0);
  const QString tableText = PdfText(table);
  const QString calendarText = PdfText(calendar);
  for (const QString& text : {tableText, calendarText}) {
    QVERIFY(text.contains(QStringLiteral("2024-05 May.ctf")));
    QVERIFY(text.contains(QStringLiteral("08:15")));  // the month's work
    QVERIFY(text.contains(QStringLiteral("00:45")));  // and breaks
  }
  QVERIFY(tableText.contains(QStringLiteral("2024-05-31")));
  QVERIFY(tableText.contains(QStringLiteral("12:00:00-12:45:00")));
  // The calendar shows the totals line of the day in its cell.
  QVERIFY(calendarText.contains(QStringLiteral("08:15 /")));
  // The month file is left as it was.
  QVERIFY(!QFile::exists(month + QStringLiteral(".bak")));
}

// A missing input and an output that can't be written exit with 2, and no PDF is left behind. A
// protected month without a password, or with a wrong password file, exits with 3 and names
// --password-file. --password given on the command line exits with 1. The right password file
// prints even though its line ends in a newline.
void TestPrintPdfCommand::printPdf_fileAndPasswordErrors() {
  const QString pdf = m_dir->filePath(QStringLiteral("out.pdf"));
  QString err;
  QCOMPARE(Program({QStringLiteral("--print-pdf"), pdf, m_dir->filePath(QStringLiteral("missing.ctf"))}, &err), 2);
  QVERIFY(err.contains(QStringLiteral("missing.ctf")));
  QVERIFY(!QFile::exists(pdf));

  const QString locked = WriteMonth(QStringLiteral("locked.ctf"), "s3cret");
  QCOMPARE(Program({QStringLiteral("--print-pdf"), pdf, locked}, &err), 3);
  QVERIFY(err.contains(QStringLiteral("--password-file")));
  QCOMPARE(Program({QStringLiteral("--print-pdf"), pdf, QStringLiteral("--password"), QStringLiteral("s3cret"),
                    locked}),
           1);
  const QString wrong = m_dir->filePath(QStringLiteral("wrong.txt"));
  const QString right = m_dir->filePath(QStringLiteral("right.txt"));
  {
    QFile file(wrong);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("nope\n");
  }
  {
    QFile file(right);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("s3cret\n");
  }
  QCOMPARE(Program({QStringLiteral("--print-pdf"), pdf, QStringLiteral("--password-file"), wrong, locked}), 3);
  QVERIFY(!QFile::exists(pdf));
  QCOMPARE(Program({QStringLiteral("--print-pdf"), pdf, QStringLiteral("--password-file"), right, locked}), 0);
  QVERIFY(QFileInfo(pdf).size() > 0);
  // An output that cannot be written is a file error.
  QCOMPARE(Program({QStringLiteral("--print-pdf"), m_dir->filePath(QStringLiteral("no/such/out.pdf")), QStringLiteral("--password-file"), right, locked}), 2);
}

// Prints the same month through the command and through a month window in this process, as a table
// and as a calendar. The extracted text must match, and so must the pages rendered at 50 dpi,
// pixel for pixel.
void TestPrintPdfCommand::printPdf_givesTheSamePagesAsPrintInTheWindow() {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) QSKIP("poppler-utils missing");
  const QString month = WriteMonth(QStringLiteral("2024-05 May.ctf"));
  for (const bool calendar : {false, true}) {
    const QString command = m_dir->filePath(QStringLiteral("command.pdf"));
    QStringList arguments{QStringLiteral("--print-pdf"), command};
    if (calendar) arguments << QStringLiteral("--calendar");
    QCOMPARE(Program(arguments << month), 0);

    // Print in a month window of this process, into a PDF as well.
    qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("xdg")).toUtf8());
    ctimer::ui::AppContext context;
    // This is the same fixed time WriteMonth used, so both prints see the month from the same
    // date.
    ctimer::FixedClock clock(ctimer::DateTime{2030, 1, 1, 12, 0, 0});
    context.clock = &clock;
    ctimer::ui::TFrmUnit unit(context);
    unit.SetFileName(month);
    QCOMPARE(unit.OpenDocument(month), ctimer::LoadOk);
    unit.FormShow();
    unit.SetView(calendar);
    const QString window = m_dir->filePath(QStringLiteral("window.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(window);
    ctimer::ui::TFrmPrintPreview preview(context);
    QVERIFY(preview.PrintMonth(ctimer::ui::PrintSourceOf(unit), printer));

    QCOMPARE(PdfText(command), PdfText(window));
    for (const QString& pdf : {command, window}) {
      QProcess render;
      // With -singlefile and the PDF path as the output root, pdftoppm writes the page to the PDF
      // path plus ".png", which is what is read below.
      render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                                QStringLiteral("-singlefile"), pdf, pdf});
      QVERIFY(render.waitForFinished(60000));
    }
    const QImage fromCommand(command + QStringLiteral(".png"));
    QVERIFY(!fromCommand.isNull());
    QCOMPARE(fromCommand, QImage(window + QStringLiteral(".png")));
  }
}

QTEST_MAIN(TestPrintPdfCommand)
#include "test_print_pdf_command.moc"
