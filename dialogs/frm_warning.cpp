/*
 * Builds the always-on-top, non-modal hint window: an information icon, a wrapping message the
 * user can select, and an OK button that closes it. ShowHint puts in the text and shows or raises
 * the window.
 */
#include "dialogs/frm_warning.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/app_context.h"

namespace ctimer::ui {

// The context is not used. The flags keep only a title bar and a close button on a window that
// stays above the others.
TFrmWarning::TFrmWarning(AppContext& /*context*/, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("FrmWarning");
  setWindowTitle("Info");
  setModal(false);

  ImgIcon = new QLabel(this);
  ImgIcon->setObjectName("ImgIcon");
  // The icon takes the style's message-box icon size.
  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  ImgIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSize));
  ImgIcon->setAccessibleName("Info");
  ImgIcon->setAlignment(Qt::AlignTop);

  LblWarning = new QLabel(this);
  LblWarning->setObjectName("LblWarning");
  LblWarning->setWordWrap(true);
  LblWarning->setTextInteractionFlags(Qt::TextSelectableByMouse);
  LblWarning->setMinimumWidth(300);

  BtnOk = new QPushButton("OK", this);
  BtnOk->setObjectName("BtnOk");
  BtnOk->setDefault(true);
  BtnOk->setAccessibleName("OK");
  // Closing only hides the window; ShowHint can show it again.
  connect(BtnOk, &QPushButton::clicked, this, &QDialog::close);

  auto* message = new QHBoxLayout;
  message->addWidget(ImgIcon);
  message->addWidget(LblWarning, 1);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  buttonRow->addWidget(BtnOk);
  buttonRow->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(message, 1);
  layout->addLayout(buttonRow);
  // The window never shrinks below the size its layout needs.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  resize(409, 98);
}

void TFrmWarning::ShowHint(const QString& text) {
  // No accessible name of its own: the label is read as the text it shows,
  // also when the clock changes it while the window is open.
  LblWarning->setText(text);
  // Fits the size to the new text, then keeps the width at no less than the 409 it starts with.
  adjustSize();
  resize(qMax(width(), 409), height());
  show();
  // raise brings an already open window back to the front.
  raise();
  BtnOk->setFocus();
}

}  // namespace ctimer::ui
