/*
 * Builds a modal dialog that asks for a month, chosen from a combo box, and a year, typed into a
 * field of at most four characters. The constructor only creates and lays out the widgets. Each
 * Execute call runs FormShow first, which presets both fields from the application clock and loads
 * the localized captions, and then runs the dialog through RunDialog. After that the caller reads
 * the raw choices through MonthText and YearText.
 */
#include "dialogs/frm_new_month.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/app_context.h"
#include "ui/dialog_hook.h"

namespace ctimer::ui {

TFrmNewMonth::TFrmNewMonth(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context) {
  setObjectName("FrmNewMonth");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  LblMonth = new QLabel(this);
  LblMonth->setObjectName("LblMonth");
  CbbMonth = new QComboBox(this);
  CbbMonth->setObjectName("CbbMonth");
  // The items "1" to "12" sit at indexes 0 to 11, so index = month - 1, and MonthText returns the
  // item text, e.g. index 2 gives "3".
  for (int m = 1; m <= 12; ++m) CbbMonth->addItem(QString::number(m));
  LblMonth->setBuddy(CbbMonth);

  LblYear = new QLabel(this);
  LblYear->setObjectName("LblYear");
  EdtYear = new QLineEdit(this);
  EdtYear->setObjectName("EdtYear");
  // This caps typing at four characters but does not restrict which characters are typed.
  EdtYear->setMaxLength(4);
  LblYear->setBuddy(EdtYear);

  // The OK caption is fixed here, and FormShow reuses it for the accessible name instead of
  // looking up a text.
  MenOk = new QPushButton("OK", this);
  MenOk->setObjectName("MenOk");
  MenOk->setDefault(true);
  BtnCancel = new QPushButton(this);
  BtnCancel->setObjectName("BtnCancel");
  connect(MenOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow(LblMonth, CbbMonth);
  form->addRow(LblYear, EdtYear);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(MenOk, QDialogButtonBox::AcceptRole);
  buttons->addButton(BtnCancel, QDialogButtonBox::RejectRole);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addStretch(1);
  layout->addWidget(buttons);
  resize(278, 159);
}

void TFrmNewMonth::FormShow() {
  const DateTime now = m_context.clock->Now();
  // Pads the year with zeros to four digits, matching the field's length limit, e.g. year 987
  // shows as "0987".
  EdtYear->setText(QString("%1").arg(now.year, 4, 10, QChar('0')));
  // Maps the clock's month to the combo index, e.g. month 3 selects index 2, whose text is "3".
  CbbMonth->setCurrentIndex(now.month - 1);

  setWindowTitle(m_context.Text("FrmNew.Caption"));
  LblMonth->setText(m_context.Text("FrmNew.LblMonth"));
  LblYear->setText(m_context.Text("FrmNew.LblYear"));
  BtnCancel->setText(m_context.Text("FrmNew.BtnCancel"));
  // The accessible names copy the label and button texts, so they must come after the setText
  // calls above.
  CbbMonth->setAccessibleName(LblMonth->text());
  EdtYear->setAccessibleName(LblYear->text());
  MenOk->setAccessibleName(MenOk->text());
  BtnCancel->setAccessibleName(BtnCancel->text());
  CbbMonth->setFocus();
}

int TFrmNewMonth::Execute() {
  // FormShow runs on every call, so the preset follows the clock at the time the dialog opens.
  FormShow();
  return RunDialog(*this);
}

QString TFrmNewMonth::MonthText() const {
  return CbbMonth->currentText();
}

QString TFrmNewMonth::YearText() const {
  return EdtYear->text();
}

}  // namespace ctimer::ui
