/*
 * Shows a month's printed pages as an image scaled to the window, and prints them or writes them
 * to a PDF file. Execute stores the source, resets the page and zoom, presets the title from the
 * file name, reads the page shape from the owned QPrinter, maximizes the dialog and runs it. Every
 * change ends in FormResize, which redraws the current page through MonthPrinter into an image
 * sized to the scroll area's viewport. The changes include resizing the dialog or viewport,
 * toggling an option, editing the title, paging, zooming and setting up the printer. PrintMonth
 * also works while the preview is closed. It swaps m_source for the call and picks between the
 * printer and a PDF file. The QPrinter keeps its setup between calls.
 */
#include "dialogs/frm_print_preview.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/month_document.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"

namespace ctimer::ui {

namespace {

// Without auto-default, a focused toolbar button does not become the Enter target.
QPushButton* MakeButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TFrmPrintPreview::TFrmPrintPreview(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setObjectName(QStringLiteral("FrmPrintPreview"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setMinimumSize(398, 480);

  PnlTop = new QFrame(this);
  PnlTop->setObjectName(QStringLiteral("PnlTop"));
  ChkDrawBorder = new QCheckBox(PnlTop);
  ChkDrawBorder->setObjectName(QStringLiteral("ChkDrawBorder"));
  ChkDrawBorder->setChecked(true);
  ChkDrawLines = new QCheckBox(PnlTop);
  ChkDrawLines->setObjectName(QStringLiteral("ChkDrawLines"));
  ChkDrawLines->setChecked(true);
  ChkPages = new QCheckBox(PnlTop);
  ChkPages->setObjectName(QStringLiteral("ChkPages"));
  EdtTitle = new QLineEdit(PnlTop);
  EdtTitle->setObjectName(QStringLiteral("EdtTitle"));
  BtnPrinter = MakeButton("BtnPrinter", QString(), PnlTop);
  BtnZoomIn = MakeButton("BtnZoomIn", QStringLiteral("+"), PnlTop);
  BtnZoomOut = MakeButton("BtnZoomOut", QStringLiteral("-"), PnlTop);
  // The zoom buttons are two text lines plus 8 pixels wide, e.g. 40 pixels for a 16-pixel line
  // height.
  for (QPushButton* zoom : {BtnZoomIn, BtnZoomOut}) zoom->setFixedWidth(zoom->fontMetrics().height() * 2 + 8);
  // Two rows, so every option reads in full at the smallest size.
  auto* options = new QHBoxLayout;
  options->addWidget(ChkDrawBorder);
  options->addWidget(ChkDrawLines);
  options->addWidget(ChkPages);
  options->addStretch(1);
  auto* title = new QHBoxLayout;
  title->addWidget(EdtTitle, 1);
  title->addWidget(BtnPrinter);
  title->addSpacing(6);
  title->addWidget(BtnZoomIn);
  title->addWidget(BtnZoomOut);
  auto* top = new QVBoxLayout(PnlTop);
  top->setContentsMargins(9, 6, 9, 6);
  top->setSpacing(4);
  top->addLayout(options);
  top->addLayout(title);

  ScbBack = new QScrollArea(this);
  ScbBack->setObjectName(QStringLiteral("ScbBack"));
  ScbBack->setAlignment(Qt::AlignCenter);
  // The preview keeps the fixed size FormResize gives it, so a zoom larger than the viewport
  // brings up scroll bars instead of shrinking the page.
  ScbBack->setWidgetResizable(false);
  ScbBack->setBackgroundRole(QPalette::Dark);
  ScbBack->setStyleSheet(QStringLiteral("QScrollArea#ScbBack { background: rgb(188,196,205); }"));
  ScbBack->viewport()->setStyleSheet(QStringLiteral("background: rgb(188,196,205);"));
  // Created without a parent; setWidget below hands it to the scroll area.
  PnlPreview = new QFrame;
  PnlPreview->setObjectName(QStringLiteral("PnlPreview"));
  ImgPreview = new QLabel(PnlPreview);
  ImgPreview->setObjectName(QStringLiteral("ImgPreview"));
  ScbBack->setWidget(PnlPreview);
  // The page follows the room it has, which the layout gives after the
  // dialog's own resize.
  ScbBack->viewport()->installEventFilter(this);

  PnlBottom = new QFrame(this);
  PnlBottom->setObjectName(QStringLiteral("PnlBottom"));
  BtnOk = MakeButton("BtnOk", QStringLiteral("OK"), PnlBottom);
  BtnPrint = MakeButton("BtnPrint", QString(), PnlBottom);
  BtnPrev = MakeButton("BtnPrev", QStringLiteral("<"), PnlBottom);
  BtnNext = MakeButton("BtnNext", QStringLiteral(">"), PnlBottom);
  auto* bottom = new QHBoxLayout(PnlBottom);
  bottom->setContentsMargins(9, 6, 9, 6);
  bottom->addStretch(1);
  bottom->addWidget(BtnOk);
  bottom->addSpacing(6);
  bottom->addWidget(BtnPrint);
  bottom->addStretch(1);
  bottom->addWidget(BtnPrev);
  bottom->addWidget(BtnNext);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(PnlTop);
  layout->addWidget(ScbBack, 1);
  layout->addWidget(PnlBottom);

  connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnPrint, &QPushButton::clicked, this, &TFrmPrintPreview::BtnPrintClick);
  connect(BtnPrev, &QPushButton::clicked, this, &TFrmPrintPreview::BtnPrevClick);
  connect(BtnNext, &QPushButton::clicked, this, &TFrmPrintPreview::BtnNextClick);
  connect(BtnPrinter, &QPushButton::clicked, this, &TFrmPrintPreview::BtnPrinterClick);
  connect(BtnZoomIn, &QPushButton::clicked, this, &TFrmPrintPreview::BtnZoomInClick);
  connect(BtnZoomOut, &QPushButton::clicked, this, &TFrmPrintPreview::BtnZoomOutClick);
  // Option and title changes redraw at once, because the drawn page depends on them.
  for (QCheckBox* box : {ChkDrawBorder, ChkDrawLines, ChkPages})
    connect(box, &QCheckBox::toggled, this, &TFrmPrintPreview::FormResize);
  connect(EdtTitle, &QLineEdit::textChanged, this, &TFrmPrintPreview::FormResize);
  // Keys for the buttons a mouse reaches.
  BtnPrev->setShortcut(QKeySequence(Qt::Key_PageUp));
  BtnNext->setShortcut(QKeySequence(Qt::Key_PageDown));
  BtnZoomIn->setShortcut(QKeySequence::ZoomIn);
  BtnZoomOut->setShortcut(QKeySequence::ZoomOut);
  // The texts are looked up here and again in each Execute.
  LookupTexts();
  resize(398, 480);
}

TFrmPrintPreview::~TFrmPrintPreview() = default;

void TFrmPrintPreview::LookupTexts() {
  BtnPrint->setText(m_context.Text("FrmPrint.BtnPrint"));
  ChkDrawBorder->setText(m_context.Text("FrmPrint.ChkDrawBorder"));
  ChkDrawLines->setText(m_context.Text("FrmPrint.ChkDrawLines"));
  ChkPages->setText(m_context.Text("FrmPrint.ChkPages"));
  BtnPrinter->setText(m_context.Text("FrmPrint.BtnPrinter"));
  // Each hint key serves as both the tooltip and the accessible name of its button.
  const std::pair<QPushButton*, const char*> hints[] = {{BtnPrev, "FrmPrint.BtnPrev"},
                                                        {BtnNext, "FrmPrint.BtnNext"},
                                                        {BtnZoomIn, "FrmPrint.BtnZoomIn"},
                                                        {BtnZoomOut, "FrmPrint.BtnZoomOut"}};
  for (const auto& [button, key] : hints) {
    button->setToolTip(m_context.Text(key));
    button->setAccessibleName(button->toolTip());
  }
  EdtTitle->setAccessibleName(m_context.Text("FrmPrint.Caption"));
}

void TFrmPrintPreview::ReadPageShape() {
  const double width = m_printer->width();
  const double height = m_printer->height();
  // A page counts as landscape when it is wider than high. The ratio is always the short side over
  // the long side, e.g. 2480 x 3508 gives 0.707. A zero or negative size leaves the previous ratio
  // in place.
  m_landscape = height < width;
  if (width <= 0 || height <= 0) return;
  m_pageRatio = m_landscape ? height / width : width / height;
}

PrintOptions TFrmPrintPreview::Options(const QString& title) const {
  PrintOptions options;
  options.drawBorder = ChkDrawBorder->isChecked();
  options.drawLines = ChkDrawLines->isChecked();
  options.pageNumbers = ChkPages->isChecked();
  options.title = title;
  return options;
}

// A fresh MonthPrinter is built on each call with the current checkbox options and no title, so
// the count follows the options.
int TFrmPrintPreview::PageCount() const { return MonthPrinter(m_source, Options({})).PageCount(); }

int TFrmPrintPreview::Execute(const PrintSource& source) {
  // Without a document the dialog is never shown and the call reports Rejected.
  if (!source.document) return QDialog::Rejected;
  m_source = source;
  LookupTexts();
  m_pageStart = 1;
  m_zoom = 1.0;
  m_pageNumber = 1;
  {
    // Blocking the signal keeps this preset from triggering FormResize before the page shape has
    // been read.
    const QSignalBlocker block(EdtTitle);
    EdtTitle->setText(QFileInfo(source.filePath).fileName());
  }
  ReadPageShape();
  // While m_showing is set, the print helpers use the edited title instead of the file name.
  m_showing = true;
  // As large as the main window where the desktop does not maximize.
  if (parentWidget()) resize(parentWidget()->window()->size().expandedTo(minimumSize()));
  setWindowState(windowState() | Qt::WindowMaximized);
  // Draws once before the dialog shows; the viewport's resize events then redraw it at its final
  // size.
  FormResize();
  const int result = RunDialog(*this);
  m_showing = false;
  // Clearing the source makes FormResize a no-op after the dialog closes.
  m_source = PrintSource();
  return result;
}

void TFrmPrintPreview::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormResize();
}

bool TFrmPrintPreview::eventFilter(QObject* watched, QEvent* event) {
  // The viewport can change size without the dialog changing size, e.g. when scroll bars appear,
  // so its own resize also redraws.
  if (watched == ScbBack->viewport() && event->type() == QEvent::Resize) FormResize();
  return QDialog::eventFilter(watched, event);
}

void TFrmPrintPreview::FormResize() {
  // Nothing is drawn outside an Execute or a print call, because m_source has no document then.
  if (!m_source.document) return;
  const QSize room = ScbBack->viewport()->size();
  int width = 0, height = 0;
  // A landscape page fills the viewport's width, and a portrait page fills its height. For a
  // portrait page with a viewport 600 high, zoom 1.0 and ratio 0.707, this gives 600 x 424, and
  // zoom 1.2 gives 720 x 509.
  if (m_landscape) {
    width = static_cast<int>(room.width() * m_zoom);
    height = static_cast<int>(width * m_pageRatio);
  } else {
    height = static_cast<int>(room.height() * m_zoom);
    width = static_cast<int>(height * m_pageRatio);
  }
  // At least one pixel, so the image is never empty when the viewport has no room.
  width = std::max(width, 1);
  height = std::max(height, 1);
  // Drawn in the screen's own pixels, so a scaled screen shows it sharp.
  const qreal ratio = std::max<qreal>(devicePixelRatioF(), 1.0);
  const int deviceWidth = static_cast<int>(width * ratio);
  const int deviceHeight = static_cast<int>(height * ratio);
  QImage image(deviceWidth, deviceHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    MonthPrinter(m_source, Options(EdtTitle->text()))
        .DrawPage(m_pageStart, m_pageNumber, painter, deviceWidth, deviceHeight);
  }
  // With the ratio set, the pixmap displays at the logical size set on the label and panel below.
  image.setDevicePixelRatio(ratio);
  ImgPreview->setPixmap(QPixmap::fromImage(image));
  ImgPreview->setGeometry(0, 0, width, height);
  PnlPreview->setFixedSize(width, height);
  // The caption shows the page position, e.g. "(2/3)".
  setWindowTitle(m_context.Text("FrmPrint.Caption") +
                 QStringLiteral(" (%1/%2)").arg(m_pageNumber).arg(PageCount()));
}

void TFrmPrintPreview::BtnNextClick() {
  // Stops at the last page. The first line of the new page comes from MonthPrinter's PageStart for
  // the current options.
  if (m_pageNumber >= PageCount()) return;
  ++m_pageNumber;
  m_pageStart = MonthPrinter(m_source, Options({})).PageStart(m_pageNumber);
  FormResize();
}

void TFrmPrintPreview::BtnPrevClick() {
  // Stops at page 1; otherwise the start is recomputed the same way as in BtnNextClick.
  if (m_pageNumber <= 1) return;
  --m_pageNumber;
  m_pageStart = MonthPrinter(m_source, Options({})).PageStart(m_pageNumber);
  FormResize();
}

void TFrmPrintPreview::BtnZoomInClick() {
  // Zoom grows by a factor of 1.2 and is refused once it would reach 2.0. From 1.0 the steps are
  // 1.2, 1.44 and 1.728, and the next step, 2.07, is refused.
  const double zoom = m_zoom * 1.2;
  if (zoom >= 2.0) return;
  m_zoom = zoom;
  FormResize();
}

void TFrmPrintPreview::BtnZoomOutClick() {
  // 5/6 undoes one 1.2 step, and a step is refused at 0.5 or below. From 1.0 the steps are 0.833,
  // 0.694 and 0.579, and the next step, 0.482, is refused.
  const double zoom = m_zoom * 5.0 / 6.0;
  if (zoom <= 0.5) return;
  m_zoom = zoom;
  FormResize();
}

void TFrmPrintPreview::BtnPrinterClick() {
  // The dialog edits the owned printer in place. Only an accepted setup rereads the page shape and
  // resets the zoom, because the old zoom fit the old shape.
  QPrintDialog dialog(m_printer.get(), this);
  dialog.setObjectName(QStringLiteral("PsdPrinterSetup"));
  if (RunDialog(dialog) != QDialog::Accepted) return;
  ReadPageShape();
  m_zoom = 1.0;
  FormResize();
}

void TFrmPrintPreview::BtnPrintClick() {
  if (!m_source.document) return;
  // A successful print closes the preview; a failed or cancelled one leaves it open.
  if (PrintMonth(m_source)) accept();
}

QString TFrmPrintPreview::ChoosePdfFile() {
  // The PDF is named after the month file in the same folder, e.g. "/work/march.ctm" gives
  // "/work/march.pdf". A file name with no base part gives "month.pdf".
  QString preset = QFileInfo(m_source.filePath).completeBaseName();
  if (preset.isEmpty()) preset = QStringLiteral("month");
  preset = QFileInfo(m_source.filePath).absolutePath() + QLatin1Char('/') + preset + QStringLiteral(".pdf");
  return GetSaveFileName(this, m_context.Text("FrmPrint.BtnPrint"), preset, QStringLiteral("PDF (*.pdf)"),
                         QStringLiteral("pdf"));
}

bool TFrmPrintPreview::PrintMonth(const PrintSource& source) {
  if (!source.document) return false;
  QPrinter& printer = *m_printer;
  // No printer was chosen and none is installed: the pages become a PDF.
  const bool toFile = printer.outputFileName().isEmpty() &&
                      (printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty());
  // ChoosePdfFile reads m_source, so the given source is installed for the call and the preview's
  // own source is restored afterwards.
  const PrintSource kept = m_source;
  m_source = source;
  bool done = false;
  QString target, reason;
  if (toFile) {
    target = ChoosePdfFile();
    if (!target.isEmpty()) done = PrintMonthToPdf(source, target, &reason);
  } else {
    target = printer.outputFileName();
    done = PrintMonth(source, printer);
  }
  // An error is shown for every failure except a cancelled file choice, which leaves toFile set
  // with an empty target. The target and any reason are appended to the message.
  if (!done && (!toFile || !target.isEmpty())) {
    QString text = m_context.Text("FrmPrint.m_aMPrintFailed");
    if (!target.isEmpty()) text += QLatin1Char('\n') + target;
    if (!reason.isEmpty()) text += QStringLiteral(" (%1)").arg(reason);
    ShowMessageBox(this, m_context, text, MsgType::Error, MbOK);
  }
  m_source = kept;
  return done;
}

bool TFrmPrintPreview::PrintMonth(const PrintSource& source, QPrinter& printer) {
  // The title is the edited one while the preview is open, otherwise the file name.
  const QString title = m_showing ? EdtTitle->text() : QFileInfo(source.filePath).fileName();
  return MonthPrinter(source, Options(title)).Print(printer);
}

bool TFrmPrintPreview::PrintMonthToPdf(const PrintSource& source, const QString& path, QString* error) {
  const QString title = m_showing ? EdtTitle->text() : QFileInfo(source.filePath).fileName();
  // The PDF uses the printer's page layout, so it matches the printer setup in size and
  // orientation.
  return MonthPrinter(source, Options(title)).WritePdf(path, m_printer->pageLayout(), error);
}

}  // namespace ctimer::ui
