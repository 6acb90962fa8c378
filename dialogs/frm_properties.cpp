/*
 * Shows the active month file's name, folder, type, date and size in read-only fields, with a
 * padlock when the file is protected. A button opens the folder in the desktop's file browser.
 * ShowFor loads the localized captions, then Fill takes the properties from ComputeFileProperties
 * and decodes them into the fields, and then the dialog runs modally. Without a document, the
 * fields keep whatever the previous call put in them.
 */
#include "dialogs/frm_properties.h"

#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/file_properties.h"
#include "core/month_document.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {

// A small padlock, drawn for the current scale.
QPixmap LockPicture(qreal ratio) {
  // The size is 32 logical pixels. The backing pixmap is scaled by the ratio, e.g. 64 x 64 device
  // pixels at ratio 2, while the drawing coordinates below stay logical.
  const int size = 32;
  QPixmap pixmap(QSize(size, size) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x55, 0x5f, 0x6b), 3.5));
  p.setBrush(Qt::NoBrush);
  // Arc angles are in sixteenths of a degree, so 180 * 16 draws the upper half of the ellipse as
  // the shackle.
  p.drawArc(QRectF(9, 3, 14, 18), 0, 180 * 16);
  p.drawLine(QPointF(9, 12), QPointF(9, 15));
  p.drawLine(QPointF(23, 12), QPointF(23, 15));
  QLinearGradient body(0, 14, 0, 30);
  body.setColorAt(0, QColor(0xf2, 0xc1, 0x4e));
  body.setColorAt(1, QColor(0xc8, 0x8a, 0x12));
  p.setPen(QPen(QColor(0x8a, 0x5d, 0x0b), 1));
  p.setBrush(body);
  p.drawRoundedRect(QRectF(5, 14, 22, 16), 3, 3);
  p.setBrush(QColor(0x5a, 0x3c, 0x06));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(16, 20.5), 2.2, 2.2);
  p.drawRect(QRectF(15.2, 21, 1.6, 5));
  return pixmap;
}

QLineEdit* MakeField(const char* name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  // Read-only fields let the user select and copy the values but not change them.
  field->setReadOnly(true);
  return field;
}

}  // namespace

TFrmProperties::TFrmProperties(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context) {
  setObjectName("FrmProperties");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    return l;
  };
  LblFileName = label("LblFileName");
  EdtFileName = MakeField("EdtFileName", this);
  LblFolder = label("LblFolder");
  EdtFolder = MakeField("EdtFolder", this);
  BtnOpenFolder = new QPushButton(">", this);
  BtnOpenFolder->setObjectName("BtnOpenFolder");
  BtnOpenFolder->setAutoDefault(false);
  // The button is as wide as the text "  >  " plus 12 pixels.
  BtnOpenFolder->setFixedWidth(BtnOpenFolder->fontMetrics().horizontalAdvance("  >  ") + 12);
  LblType = label("LblType");
  EdtType = MakeField("EdtType", this);
  LblDate = label("LblDate");
  EdtDate = MakeField("EdtDate", this);
  LblSize = label("LblSize");
  EdtSize = MakeField("EdtSize", this);
  ImgPassword = label("ImgPassword");
  // The padlock is drawn at the screen scale in effect when the dialog is built, and stays hidden
  // until Fill finds a protected file.
  ImgPassword->setPixmap(LockPicture(devicePixelRatioF()));
  ImgPassword->setVisible(false);
  ImgPassword->setAccessibleName("Protected");
  BtnOk = new QPushButton("OK", this);
  BtnOk->setObjectName("BtnOk");
  BtnOk->setDefault(true);
  BtnOk->setAccessibleName("OK");
  connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnOpenFolder, &QPushButton::clicked, this, &TFrmProperties::BtnOpenFolderClick);

  LblFileName->setBuddy(EdtFileName);
  LblFolder->setBuddy(EdtFolder);
  LblType->setBuddy(EdtType);
  LblDate->setBuddy(EdtDate);
  LblSize->setBuddy(EdtSize);

  auto* layout = new QVBoxLayout(this);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(EdtFileName, 1);
  nameRow->addWidget(ImgPassword);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(EdtFolder, 1);
  folderRow->addWidget(BtnOpenFolder);
  layout->addWidget(LblFileName);
  layout->addLayout(nameRow);
  layout->addWidget(LblFolder);
  layout->addLayout(folderRow);
  layout->addWidget(LblType);
  layout->addWidget(EdtType);
  layout->addWidget(LblDate);
  layout->addWidget(EdtDate);
  layout->addWidget(LblSize);
  layout->addWidget(EdtSize);
  layout->addStretch(1);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  buttonRow->addWidget(BtnOk);
  layout->addLayout(buttonRow);
  resize(458, 301);
}

void TFrmProperties::LookupTexts() {
  setWindowTitle(m_context.Text("FrmProp.Caption"));
  LblFileName->setText(m_context.Text("FrmProp.LblFileName"));
  LblFolder->setText(m_context.Text("FrmProp.LblFolder"));
  LblType->setText(m_context.Text("FrmProp.LblType"));
  LblDate->setText(m_context.Text("FrmProp.LblDate"));
  LblSize->setText(m_context.Text("FrmProp.LblSize"));
  const std::pair<QLabel*, QWidget*> pairs[] = {{LblFileName, EdtFileName},
                                                {LblFolder, EdtFolder},
                                                {LblType, EdtType},
                                                {LblDate, EdtDate},
                                                {LblSize, EdtSize}};
  // The accessible names copy the label texts, so this has to come after the setText calls above.
  for (const auto& [lbl, field] : pairs) field->setAccessibleName(lbl->text());
  BtnOpenFolder->setAccessibleName(LblFolder->text() + " >");
  BtnOpenFolder->setToolTip(LblFolder->text());
}

void TFrmProperties::Fill(const ctimer::MonthDocument* active) {
  // With a null document the fields and padlock keep their earlier state, and ShowFor still shows
  // the dialog.
  if (!active) return;
  ImgPassword->setVisible(active->IsProtected());
  // The current clock time is passed in along with the file path.
  const FileProperties p = ComputeFileProperties(active->FilePath(), m_context.clock->Now());
  // The name, folder and type are decoded as paths, while the date and size are decoded as cp1252
  // text.
  EdtFileName->setText(FromPath(p.FileName));
  EdtFolder->setText(FromPath(p.Folder));
  EdtType->setText(FromPath(p.Type));
  EdtDate->setText(FromCp1252(p.Date));
  EdtSize->setText(FromCp1252(p.Size));
}

int TFrmProperties::ShowFor(const ctimer::MonthDocument* active) {
  LookupTexts();
  Fill(active);
  BtnOk->setFocus();
  return RunDialog(*this);
}

void TFrmProperties::BtnOpenFolderClick() {
  const QString folder = EdtFolder->text();
  // An empty or missing folder does nothing, so no desktop call is made for a path that does not
  // exist.
  if (folder.isEmpty() || !QDir(folder).exists()) return;
  QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

}  // namespace ctimer::ui
