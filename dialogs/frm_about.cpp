/*
 * Builds and shows the program's information dialog. The dialog holds a drawn clock logo, the
 * program name, the version, two notices and three read-only link fields. The constructor builds
 * every widget once and lays it out. Each link field keeps its target address in a dynamic
 * property, and the dialog's event filter opens that address on a double-click. Execute refreshes
 * the version text, puts the focus on OK and runs the dialog modally.
 */
#include "dialogs/frm_about.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QtMath>

#include "ui/app_context.h"
#include "ui/dialog_hook.h"

namespace ctimer::ui {

namespace {

// The maker's addresses; placeholders in the reserved example domain.
constexpr const char* kMakerMail = "timer@example.org";
constexpr const char* kMakerWeb = "www.example.org/corvane-timer";
constexpr const char* kTranslatorMail = "italiano@example.org";

// Shown in LblVersion; Execute writes it into the label again before each showing.
constexpr const char* kVersion = "Version 3.110 (28.10.2014)";

// Name of the dynamic property that holds a link field's QUrl. The constructor sets it on each
// link field, and LinkTarget reads it back for eventFilter.
const char* const kLinkTarget = "linkTarget";

// The logo: a clock face showing ten past ten.
QPixmap ClockFace(int size, qreal ratio) {
  // The buffer has size × ratio physical pixels, so with ratio 2 a 72-pixel logo is 144 pixels
  // wide. Setting the ratio lets all drawing below use logical coordinates from 0 to size.
  QPixmap pixmap(QSize(size, size) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(size / 2.0, size / 2.0);
  // The 3-pixel inset keeps the rim pen inside the pixmap. For size 72 the radius is 33 and the
  // pen is 4.5 wide, so the rim's outer edge lies at 35.25, within the half-width of 36.
  const qreal radius = size / 2.0 - 3;
  // The gradient's centre is shifted up and left by a third of the radius, and its reach is 1.4
  // radii, which lightens the upper left of the face.
  QRadialGradient face(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
  face.setColorAt(0, QColor(0xff, 0xff, 0xff));
  face.setColorAt(1, QColor(0xdd, 0xe8, 0xf0));
  p.setPen(QPen(QColor(0x2b, 0x55, 0x73), size / 16.0));
  p.setBrush(face);
  p.drawEllipse(centre, radius, radius);

  p.setPen(QPen(QColor(0x2b, 0x55, 0x73), size / 40.0, Qt::SolidLine, Qt::RoundCap));
  // Twelve hour marks, 30° apart, starting at the top.
  for (int i = 0; i < 12; ++i) {
    const qreal a = qDegreesToRadians(i * 30.0);
    // The marks at 12, 3, 6 and 9 (every third i) start further in, at 0.72 of the radius instead
    // of 0.8, so they come out longer.
    const qreal inner = i % 3 == 0 ? radius * 0.72 : radius * 0.8;
    // The vector (sin a, −cos a) points to 12 o'clock at 0° and turns clockwise, because screen y
    // grows downward.
    p.drawLine(centre + QPointF(qSin(a), -qCos(a)) * inner,
               centre + QPointF(qSin(a), -qCos(a)) * radius * 0.88);
  }
  auto hand = [&](qreal degrees, qreal length, qreal width, const QColor& colour) {
    const qreal a = qDegreesToRadians(degrees);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(qSin(a), -qCos(a)) * length);
  };
  // The hour hand for ten past ten: 10 × 30° plus 10 minutes × 0.5° gives 305°. The minute hand:
  // 10 × 6° gives 60°.
  hand(305, radius * 0.5, size / 18.0, QColor(0x1d, 0x3a, 0x4f));  // hour
  hand(60, radius * 0.75, size / 26.0, QColor(0x1d, 0x3a, 0x4f));  // minute
  p.setPen(Qt::NoPen);
  // The dot is drawn after both hands so it covers the point where they meet.
  p.setBrush(QColor(0xd9, 0x6c, 0x1e));
  p.drawEllipse(centre, size / 22.0, size / 22.0);
  return pixmap;
}

// Gives the label an object name so that it can be found by name.
QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

TFrmAbout::TFrmAbout(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context) {
  setObjectName("FrmAbout");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle("Info");

  auto* panel = new QFrame(this);
  panel->setObjectName("PnlAbout");
  panel->setAccessibleName("Corvane Timer");
  // Without auto-fill the panel would not paint its palette's Window colour, and the white
  // background would not show.
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
  panel->setPalette(white);
  panel->setFrameShape(QFrame::StyledPanel);

  ImgLogo = new QLabel(panel);
  ImgLogo->setObjectName("ImgLogo");
  // Draws the logo at the dialog's device pixel ratio, so it stays sharp on high-density screens.
  ImgLogo->setPixmap(ClockFace(72, devicePixelRatioF()));
  ImgLogo->setAlignment(Qt::AlignCenter);
  ImgLogo->setAccessibleName("Corvane Timer");

  LblApplicationName = MakeLabel("LblApplicationName", "Corvane Timer", panel);
  QFont bold = LblApplicationName->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.4);
  LblApplicationName->setFont(bold);
  LblApplicationName->setAlignment(Qt::AlignCenter);
  LblVersion = MakeLabel("LblVersion", kVersion, panel);
  LblVersion->setAlignment(Qt::AlignCenter);
  LblNotice = MakeLabel("LblNotice", "A personal recorder of working time.", panel);
  LblNotice->setAlignment(Qt::AlignCenter);
  LblNotice->setWordWrap(true);
  LblCopyright = MakeLabel("LblCopyright", "Free to use. No warranty of any kind.", panel);
  LblCopyright->setAlignment(Qt::AlignCenter);
  LblCopyright->setWordWrap(true);
  LblItalian = MakeLabel("LblItalian", "Italian:", panel);
  EdtItalian = MakeLink("EdtItalian", kTranslatorMail, panel);
  // The link field shows the bare address; the property adds the mailto: scheme that
  // QDesktopServices needs.
  EdtItalian->setProperty(kLinkTarget, QUrl(QString("mailto:") + kTranslatorMail));

  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->addWidget(ImgLogo);
  panelLayout->addWidget(LblApplicationName);
  panelLayout->addWidget(LblVersion);
  panelLayout->addSpacing(6);
  panelLayout->addWidget(LblNotice);
  panelLayout->addWidget(LblCopyright);
  // The stretch pushes the translator row to the bottom of the panel.
  panelLayout->addStretch(1);
  auto* translator = new QHBoxLayout;
  translator->addWidget(LblItalian);
  translator->addWidget(EdtItalian, 1);
  panelLayout->addLayout(translator);

  LblMail = MakeLabel("LblMail", "E-Mail:", this);
  EdtMail = MakeLink("EdtMail", kMakerMail, this);
  EdtMail->setProperty(kLinkTarget, QUrl(QString("mailto:") + kMakerMail));
  LblWeb = MakeLabel("LblWeb", "Website:", this);
  EdtWeb = MakeLink("EdtWeb", kMakerWeb, this);
  EdtWeb->setProperty(kLinkTarget, QUrl(QString("https://") + kMakerWeb));
  LblItalian->setBuddy(EdtItalian);
  LblMail->setBuddy(EdtMail);
  LblWeb->setBuddy(EdtWeb);

  BtnOK = new QPushButton("OK", this);
  BtnOK->setObjectName("BtnOK");
  BtnOK->setDefault(true);
  BtnOK->setAccessibleName("OK");
  // OK is the default button, so Enter also accepts.
  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* links = new QGridLayout;
  links->addWidget(LblMail, 0, 0);
  links->addWidget(EdtMail, 0, 1);
  links->addWidget(LblWeb, 1, 0);
  links->addWidget(EdtWeb, 1, 1);
  links->setColumnStretch(1, 1);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  buttonRow->addWidget(BtnOK);
  buttonRow->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel, 1);
  layout->addLayout(links);
  layout->addLayout(buttonRow);
  // The starting size; the layouts still set the minimum.
  resize(290, 310);
}

// Makes a borderless, read-only, blue field that looks like a link. The text stays selectable, and
// it doubles as the accessible name and the tooltip. The caller must set the kLinkTarget property
// afterwards, or a double-click does nothing.
QLineEdit* TFrmAbout::MakeLink(const char* name, const QString& text, QWidget* parent) {
  auto* field = new QLineEdit(text, parent);
  field->setObjectName(name);
  field->setReadOnly(true);
  field->setFrame(false);
  field->setCursor(Qt::PointingHandCursor);
  QPalette palette = field->palette();
  palette.setColor(QPalette::Text, QColor(0x00, 0x33, 0xcc));
  palette.setColor(QPalette::Base, Qt::transparent);
  field->setPalette(palette);
  field->setAccessibleName(text);
  field->setToolTip(text);
  // The dialog itself filters the field's events; eventFilter turns a double-click into opening
  // the link.
  field->installEventFilter(this);
  return field;
}

// Returns an empty QUrl for a field that has no kLinkTarget property.
QUrl TFrmAbout::LinkTarget(const QLineEdit* field) {
  return field->property(kLinkTarget).toUrl();
}

bool TFrmAbout::eventFilter(QObject* watched, QEvent* event) {
  // Only double-clicks are handled; single clicks and keys still reach the field, so the text can
  // be selected and copied.
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (auto* field = qobject_cast<QLineEdit*>(watched); field && !LinkTarget(field).isEmpty()) {
      QDesktopServices::openUrl(LinkTarget(field));
      // Consumes the event, so the field does not also select a word.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Returns whatever RunDialog returns for this dialog.
int TFrmAbout::Execute() {
  LblVersion->setText(kVersion);
  BtnOK->setFocus();
  return RunDialog(*this);
}

}  // namespace ctimer::ui
