/*
 * Edits one day (begin time, breaks, end time, comment and day type) as a view over a
 * ctimer::DayEditor held in m_model. Every widget action goes through Run: the model command runs
 * first, then RefreshFromModel copies the model's fields, break list and comment back into the
 * widgets. While that copy runs, m_refreshing is set and the widgets' own change signals are
 * ignored, which stops the copy from feeding back into the model. The twelve-odd time combo boxes
 * are also stored in m_fields, indexed by DayField, so refreshes, focus moves and accessible names
 * can loop over them by index. ShowFor binds the model to a MonthDocument, loads the day, applies
 * texts, the seconds setting and the lock, and then runs the dialog modally.
 */
#include "dialogs/frm_modify.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/month_document.h"
#include "dialogs/gradient_panel.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {

using F = ctimer::DayField;

// The left and right margin of every panel grid. Equal margins, together with the label widths set
// in AlignLabelColumn, keep the columns of all panels under one another.
constexpr int kPanelMargin = 8;

// Pads with a zero to two digits: 5 becomes "05" and 23 stays "23".
QString TwoDigits(int value) {
  return QString("%1").arg(value, 2, 10, QChar('0'));
}

// A row of hour, minute and second fields with ":" between them.
QHBoxLayout* TimeGroup(QComboBox* hour, QLabel* colon1, QComboBox* minute, QLabel* colon2,
                       QComboBox* second) {
  auto* row = new QHBoxLayout;
  row->setSpacing(2);
  row->addWidget(hour);
  row->addWidget(colon1);
  row->addWidget(minute);
  row->addWidget(colon2);
  row->addWidget(second);
  return row;
}

// On Linux Qt names an editable combo box by its text, so a filled field
// would be read out as "08". A time field is named by its label and keeps
// its text as the value.
class TimeFieldAccessible : public QAccessibleWidget {
 public:
  // Reports the widget with the ComboBox role.
  explicit TimeFieldAccessible(QComboBox* field) : QAccessibleWidget(field, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    const auto* field = static_cast<const QComboBox*>(widget());
    if (t == QAccessible::Name) return field->accessibleName();
    if (t == QAccessible::Value) return field->currentText();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* TimeFieldFactory(const QString& className, QObject* object) {
  auto* field = qobject_cast<QComboBox*>(object);
  // Returns nullptr for every object except a QComboBox marked with the timeField property, so Qt
  // falls back to its own interface for all other widgets.
  if (className != QLatin1String("QComboBox") || !field || !field->property("timeField").toBool()) return nullptr;
  return new TimeFieldAccessible(field);
}

QGridLayout* PanelGrid(QWidget* panel) {
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(kPanelMargin, 6, kPanelMargin, 6);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  return grid;
}

}  // namespace

TFrmModify::TFrmModify(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_model(context.texts, *context.clock) {
  setObjectName("FrmModify");
  // The static local runs installFactory once per process, however many dialogs are built.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(TimeFieldFactory);
    return true;
  }();
  Q_UNUSED(factoryInstalled);
  // The explicit flags leave out the context-help button.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowTitle("Modify");
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  font.setBold(true);
  setFont(font);
  setSizeGripEnabled(true);

  // The panels must exist before the Build functions run, because those functions parent their
  // widgets to the panels.
  PnlBegin = new GradientPanel("PnlBegin", this);
  PnlBreak = new GradientPanel("PnlBreak", this);
  PnlEnd = new GradientPanel("PnlEnd", this);
  PnlComment = new GradientPanel("PnlComment", this);
  PnlButtons = new GradientPanel("PnlButtons", this);
  BuildBeginPanel();
  BuildBreakPanel();
  BuildEndPanel();
  BuildCommentPanel();
  BuildButtonPanel();

  m_layout = new QVBoxLayout(this);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);
  for (QWidget* panel :
       {static_cast<QWidget*>(PnlBegin), static_cast<QWidget*>(PnlBreak), static_cast<QWidget*>(PnlEnd),
        static_cast<QWidget*>(PnlComment), static_cast<QWidget*>(PnlButtons)})
    m_layout->addWidget(panel);

  // Texts are looked up before Arrange, so AlignLabelColumn measures real label widths.
  LookupTexts();
  Arrange(Arrangement::EditDay);
  setMinimumSize(470, 300);
  resize(529, 368);
}

// Makes an editable two-character combo box offering "00" up to maxValue ("00" to "23" for hours,
// 24 items). It registers the box in m_fields under field and wires its edits to FieldEdited.
QComboBox* TFrmModify::MakeTimeField(F field, const char* name, int maxValue, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setProperty("timeField", true);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  // Inline completion would show more than the user typed.
  combo->setCompleter(nullptr);
  for (int v = 0; v <= maxValue; ++v) combo->addItem(TwoDigits(v));
  // No item is selected and the text is empty, so a new field starts blank instead of showing
  // "00".
  combo->setCurrentIndex(-1);
  combo->setEditText(QString());
  combo->lineEdit()->setMaxLength(2);
  combo->setMinimumContentsLength(2);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMaxVisibleItems(12);
  // Fixed widths keep the columns of all panels aligned.
  combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Registers the box by its DayField index; FieldWidget, RefreshFromModel and LookupTexts read it
  // from there.
  m_fields[static_cast<int>(field)] = combo;
  // Every change of the text reaches the model, typed or put there by an
  // input method, a paste or an accessibility tool; the program's own
  // refresh is held off by m_refreshing. Only typing and choosing move the
  // focus on (either signal may come first; the model takes the same text
  // twice without harm).
  connect(combo->lineEdit(), &QLineEdit::textChanged, this, [this, field](const QString& text) {
    // Skips texts the model already holds, so a change that repeats the model's value makes no
    // second model call.
    if (ToCp1252(text) != m_model.Field(field)) FieldEdited(field, text, false);
  });
  connect(combo->lineEdit(), &QLineEdit::textEdited, this,
          [this, field](const QString& text) { FieldEdited(field, text, true); });
  connect(combo, &QComboBox::textActivated, this,
          [this, field](const QString& text) { FieldEdited(field, text, true); });
  return combo;
}

QLabel* TFrmModify::MakeColon(const char* name, QWidget* parent) {
  // The colon uses the same white bold style as the panel labels.
  auto* label = MakePanelLabel(name, parent);
  label->setText(":");
  return label;
}

// A bold label with white text for the gradient panels. In the disabled state the text turns a
// pale grey instead of the default.
QLabel* TFrmModify::MakePanelLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xd0, 0xd8, 0xe0));
  label->setPalette(palette);
  return label;
}

QPushButton* TFrmModify::MakeButton(const char* name, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  // Enter belongs to OK, whichever button has the focus.
  button->setAutoDefault(false);
  // The buttons keep a fixed height and may grow in width.
  button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return button;
}

void TFrmModify::BuildBeginPanel() {
  LblBegin = MakePanelLabel("LblBegin", PnlBegin);
  CbbBeginHour = MakeTimeField(F::CbbBeginHour, "CbbBeginHour", 23, PnlBegin);
  CbbBeginMinute = MakeTimeField(F::CbbBeginMinute, "CbbBeginMinute", 59, PnlBegin);
  CbbBeginSecond = MakeTimeField(F::CbbBeginSecond, "CbbBeginSecond", 59, PnlBegin);
  LblPercBeginHour = MakeColon("LblPercBeginHour", PnlBegin);
  LblPercBeginMinute = MakeColon("LblPercBeginMinute", PnlBegin);
  BtnBeginNow = MakeButton("BtnBeginNow", PnlBegin);
  BtnBeginClear = MakeButton("BtnBeginClear", PnlBegin);
  LblBegin->setBuddy(CbbBeginHour);

  // The grid columns are shared by all panels: 0 holds the label, 1 the time fields, 2 Now, 3
  // Clear, and 4 a stretch that takes the spare width.
  auto* grid = PanelGrid(PnlBegin);
  grid->addWidget(LblBegin, 0, 0);
  grid->addLayout(
      TimeGroup(CbbBeginHour, LblPercBeginHour, CbbBeginMinute, LblPercBeginMinute, CbbBeginSecond), 0, 1);
  grid->addWidget(BtnBeginNow, 0, 2);
  grid->addWidget(BtnBeginClear, 0, 3);
  grid->setColumnStretch(4, 1);
  // The empty stretching row keeps the fields at the top when the panel gets taller.
  grid->setRowStretch(1, 1);

  // Each click runs through Run, so the model acts first and the widgets show the result
  // afterwards.
  connect(BtnBeginNow, &QPushButton::clicked, this, [this] { Run([this] { m_model.BtnBeginNowClick(); }); });
  connect(BtnBeginClear, &QPushButton::clicked, this, [this] { Run([this] { m_model.ClearBegin(); }); });
}

void TFrmModify::BuildBreakPanel() {
  LblBreak = MakePanelLabel("LblBreak", PnlBreak);
  CbbBreakHour = MakeTimeField(F::CbbBreakHour, "CbbBreakHour", 23, PnlBreak);
  CbbBreakMinute = MakeTimeField(F::CbbBreakMinute, "CbbBreakMinute", 59, PnlBreak);
  CbbBreakSecond = MakeTimeField(F::CbbBreakSecond, "CbbBreakSecond", 59, PnlBreak);
  LblBreakTo = MakePanelLabel("LblBreakTo", PnlBreak);
  // This label marks the row holding the end of the break.
  LblBreakTo->setText("-");
  LblBreakTo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  CbbBreakEndHour = MakeTimeField(F::CbbBreakEndHour, "CbbBreakEndHour", 23, PnlBreak);
  CbbBreakEndMinute = MakeTimeField(F::CbbBreakEndMinute, "CbbBreakEndMinute", 59, PnlBreak);
  CbbBreakEndSecond = MakeTimeField(F::CbbBreakEndSecond, "CbbBreakEndSecond", 59, PnlBreak);
  LblPercBreakBeginHour = MakeColon("LblPercBreakBeginHour", PnlBreak);
  LblPercBreakBeginMinute = MakeColon("LblPercBreakBeginMinute", PnlBreak);
  LblPercBreakEndHour = MakeColon("LblPercBreakEndHour", PnlBreak);
  LblPercBreakEndMinute = MakeColon("LblPercBreakEndMinute", PnlBreak);
  BtnBreakBeginNow = MakeButton("BtnBreakBeginNow", PnlBreak);
  BtnBreakBeginClear = MakeButton("BtnBreakBeginClear", PnlBreak);
  BtnBreakEndNow = MakeButton("BtnBreakEndNow", PnlBreak);
  BtnBreakEndClear = MakeButton("BtnBreakEndClear", PnlBreak);
  LisBreaks = new QListWidget(PnlBreak);
  LisBreaks->setObjectName("LisBreaks");
  LisBreaks->setSelectionMode(QAbstractItemView::SingleSelection);
  LisBreaks->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LisBreaks->setUniformItemSizes(true);
  LisBreaks->setMinimumHeight(40);
  BtnBreakAdd = MakeButton("BtnBreakAdd", PnlBreak);
  BtnBreakClear = MakeButton("BtnBreakClear", PnlBreak);
  LblBreak->setBuddy(CbbBreakHour);

  auto* grid = PanelGrid(PnlBreak);
  grid->addWidget(LblBreak, 0, 0);
  grid->addLayout(
      TimeGroup(CbbBreakHour, LblPercBreakBeginHour, CbbBreakMinute, LblPercBreakBeginMinute, CbbBreakSecond),
      0, 1);
  grid->addWidget(BtnBreakBeginNow, 0, 2);
  grid->addWidget(BtnBreakBeginClear, 0, 3);
  grid->addWidget(LblBreakTo, 1, 0);
  grid->addLayout(TimeGroup(CbbBreakEndHour, LblPercBreakEndHour, CbbBreakEndMinute, LblPercBreakEndMinute,
                            CbbBreakEndSecond),
                  1, 1);
  grid->addWidget(BtnBreakEndNow, 1, 2);
  grid->addWidget(BtnBreakEndClear, 1, 3);
  // The list takes the panel's remaining height, 3 pixels above its edge;
  // Add and Delete stand under the Delete buttons so the panel is no wider
  // than the others.
  grid->addWidget(LisBreaks, 2, 1, 1, 2);
  auto* listButtons = new QVBoxLayout;
  listButtons->addWidget(BtnBreakAdd);
  listButtons->addWidget(BtnBreakClear);
  listButtons->addStretch(1);
  grid->addLayout(listButtons, 2, 3);
  grid->setColumnStretch(4, 1);
  grid->setRowStretch(2, 1);
  // Replaces the 6-pixel bottom margin set by PanelGrid with 3, as stated above.
  grid->setContentsMargins(kPanelMargin, 6, kPanelMargin, 3);

  connect(BtnBreakBeginNow, &QPushButton::clicked, this,
          [this] { Run([this] { m_model.BtnBreakBeginNowClick(); }); });
  connect(BtnBreakBeginClear, &QPushButton::clicked, this,
          [this] { Run([this] { m_model.BtnBreakBeginClearClick(); }); });
  connect(BtnBreakEndNow, &QPushButton::clicked, this,
          [this] { Run([this] { m_model.BtnBreakEndNowClick(); }); });
  connect(BtnBreakEndClear, &QPushButton::clicked, this,
          [this] { Run([this] { m_model.BtnBreakEndClearClick(); }); });
  connect(BtnBreakAdd, &QPushButton::clicked, this, [this] {
    std::optional<F> focus;
    // The model returns the field that should take the focus next; it is captured by reference and
    // used after Run, once the widgets have been refreshed. If Run is skipped during a refresh,
    // focus stays empty and nothing moves.
    Run([this, &focus] { focus = m_model.CbbBreakHourChange(ctimer::BreakTrigger::Add); });
    if (focus) FocusField(FieldWidget(*focus));
  });
  connect(BtnBreakClear, &QPushButton::clicked, this, [this] { Run([this] { m_model.BtnBreakClear(); }); });
  // A click fills the break fields, also on the entry already selected;
  // the keyboard moves the selection the same way.
  auto listClick = [this] {
    // setCurrentRow and clear during RefreshFromModel emit itemSelectionChanged; this check
    // ignores those signals.
    if (m_refreshing) return;
    const QList<QListWidgetItem*> selected = LisBreaks->selectedItems();
    // With nothing selected, −1 goes to the model.
    const int row = selected.isEmpty() ? -1 : LisBreaks->row(selected.first());
    Run([this, row] {
      m_model.SelectBreak(row);
      m_model.LisBreaksClick();
    });
  };
  connect(LisBreaks, &QListWidget::itemSelectionChanged, this, listClick);
  // Both signals are connected. A click on the entry that is already selected emits itemClicked
  // but no selection change, and it should still reload the break fields.
  connect(LisBreaks, &QListWidget::itemClicked, this, listClick);
}

void TFrmModify::BuildEndPanel() {
  LblEnd = MakePanelLabel("LblEnd", PnlEnd);
  CbbEndHour = MakeTimeField(F::CbbEndHour, "CbbEndHour", 23, PnlEnd);
  CbbEndMinute = MakeTimeField(F::CbbEndMinute, "CbbEndMinute", 59, PnlEnd);
  CbbEndSecond = MakeTimeField(F::CbbEndSecond, "CbbEndSecond", 59, PnlEnd);
  LblPercEndHour = MakeColon("LblPercEndHour", PnlEnd);
  LblPercEndMinute = MakeColon("LblPercEndMinute", PnlEnd);
  BtnEndNow = MakeButton("BtnEndNow", PnlEnd);
  BtnEndClear = MakeButton("BtnEndClear", PnlEnd);
  LblEnd->setBuddy(CbbEndHour);

  auto* grid = PanelGrid(PnlEnd);
  grid->addWidget(LblEnd, 0, 0);
  grid->addLayout(TimeGroup(CbbEndHour, LblPercEndHour, CbbEndMinute, LblPercEndMinute, CbbEndSecond), 0, 1);
  grid->addWidget(BtnEndNow, 0, 2);
  grid->addWidget(BtnEndClear, 0, 3);
  grid->setColumnStretch(4, 1);
  grid->setRowStretch(1, 1);

  connect(BtnEndNow, &QPushButton::clicked, this, [this] { Run([this] { m_model.BtnEndNowClick(); }); });
  connect(BtnEndClear, &QPushButton::clicked, this, [this] { Run([this] { m_model.ClearEnd(); }); });
}

void TFrmModify::BuildCommentPanel() {
  LblComment = MakePanelLabel("LblComment", PnlComment);
  EdtComment = new QLineEdit(PnlComment);
  EdtComment->setObjectName("EdtComment");
  // The field's limit comes from the model's own comment limit, so typing cannot go beyond what
  // the model accepts.
  EdtComment->setMaxLength(static_cast<int>(ctimer::DayEditor::kCommentMaxLength));
  BtnCommentClear = MakeButton("BtnCommentClear", PnlComment);
  LblComment->setBuddy(EdtComment);

  auto* grid = PanelGrid(PnlComment);
  grid->addWidget(LblComment, 0, 0);
  grid->addWidget(EdtComment, 0, 1);
  grid->addWidget(BtnCommentClear, 0, 2);
  grid->setColumnStretch(1, 1);

  connect(EdtComment, &QLineEdit::textChanged, this, [this](const QString& text) {
    // The comment goes to the model directly, without Run and without a refresh, so typing does
    // not rewrite the field or move its cursor.
    if (!m_refreshing) m_model.SetComment(ToCp1252(text));
  });
  connect(BtnCommentClear, &QPushButton::clicked, this,
          [this] { Run([this] { m_model.BtnCommentClearClick(); }); });
}

void TFrmModify::BuildButtonPanel() {
  BtnHoliday = MakeButton("BtnHoliday", PnlButtons);
  BtnIllness = MakeButton("BtnIllness", PnlButtons);
  BtnSlidingDay = MakeButton("BtnSlidingDay", PnlButtons);
  BtnHolidayByLand = MakeButton("BtnHolidayByLand", PnlButtons);
  BtnOK = MakeButton("BtnOK", PnlButtons);
  BtnOK->setText("OK");
  BtnOK->setDefault(true);
  BtnCancel = MakeButton("BtnCancel", PnlButtons);

  auto* dayTypes = new QHBoxLayout;
  // The four day-type buttons have equal stretch and so share the row's width equally.
  for (QPushButton* button : {BtnHoliday, BtnIllness, BtnSlidingDay, BtnHolidayByLand}) {
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    dayTypes->addWidget(button, 1);
  }
  // OK ends 3 pixels left of the centre and Cancel starts 3 pixels right of
  // it: equal widths between equal stretches.
  auto* okCancel = new QHBoxLayout;
  okCancel->setSpacing(6);
  okCancel->addStretch(1);
  okCancel->addWidget(BtnOK);
  okCancel->addWidget(BtnCancel);
  okCancel->addStretch(1);
  auto* column = new QVBoxLayout(PnlButtons);
  column->setContentsMargins(kPanelMargin, 6, kPanelMargin, 8);
  column->setSpacing(6);
  column->addLayout(dayTypes);
  column->addLayout(okCancel);

  connect(BtnHoliday, &QPushButton::clicked, this, [this] { Run([this] { m_model.BtnHolidayClick(); }); });
  connect(BtnIllness, &QPushButton::clicked, this, [this] { Run([this] { m_model.BtnIllnessClick(); }); });
  connect(BtnSlidingDay, &QPushButton::clicked, this,
          [this] { Run([this] { m_model.BtnSlidingDayClick(); }); });
  connect(BtnHolidayByLand, &QPushButton::clicked, this,
          [this] { Run([this] { m_model.BtnHolidayByLandClick(); }); });
  // OK goes through BtnOKClick, which can refuse and keep the dialog open; Cancel rejects at once.
  connect(BtnOK, &QPushButton::clicked, this, &TFrmModify::BtnOKClick);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QComboBox* TFrmModify::FieldWidget(F field) const {
  return m_fields[static_cast<int>(field)];
}

// Passes a field's new text to the model. When moveFocus is set and the model names a next field,
// the focus goes there, but only if that field is visible. Fields can be hidden by Arrange or by
// the seconds setting, and a hidden field would take the focus without the user seeing it.
void TFrmModify::FieldEdited(F field, const QString& text, bool moveFocus) {
  if (m_refreshing) return;
  std::optional<F> focus;
  Run([&] { focus = m_model.UserChangedField(field, ToCp1252(text)); });
  if (moveFocus && focus && FieldWidget(*focus)->isVisibleTo(this)) FocusField(FieldWidget(*focus));
}

void TFrmModify::FocusField(QComboBox* field) {
  field->setFocus();
  // Typing replaces what the field holds, as after Tab.
  field->lineEdit()->selectAll();
}

template <typename Command>
void TFrmModify::Run(Command command) {
  // During a refresh, commands are dropped, so signals fired by the refresh itself cannot reach
  // the model.
  if (m_refreshing) return;
  command();
  RefreshFromModel();
}

void TFrmModify::RefreshFromModel() {
  // The flag stays set for the whole refresh; FieldEdited, Run, the comment handler and the list
  // handler all check it.
  m_refreshing = true;
  for (int i = 0; i < ctimer::kDayFieldCount; ++i) {
    const QString text = FromCp1252(m_model.Field(static_cast<F>(i)));
    // Leave a field alone that already shows its value: the cursor stays.
    if (m_fields[i]->currentText() != text) m_fields[i]->setEditText(text);
  }
  const auto& entries = m_model.LisBreaks();
  // The list is rebuilt only when its count or any entry's text differs, which keeps the scroll
  // position during ordinary refreshes.
  bool same = LisBreaks->count() == static_cast<int>(entries.size());
  for (int i = 0; same && i < LisBreaks->count(); ++i)
    same = LisBreaks->item(i)->text() == FromCp1252(entries[i]);
  if (!same) {
    LisBreaks->clear();
    for (const std::string& entry : entries) LisBreaks->addItem(FromCp1252(entry));
  }
  const int selected = m_model.SelectedBreak();
  if (selected >= 0) {
    // ClearAndSelect leaves exactly the model's selected row marked, whatever the user had
    // selected before.
    LisBreaks->setCurrentRow(selected, QItemSelectionModel::ClearAndSelect);
    LisBreaks->scrollToItem(LisBreaks->item(selected));
  } else {
    LisBreaks->clearSelection();
  }
  const QString comment = FromCp1252(m_model.EdtComment());
  // The comment is written only when it changed, so its cursor stays in place.
  if (EdtComment->text() != comment) EdtComment->setText(comment);
  m_refreshing = false;
}

void TFrmModify::Arrange(Arrangement arrangement) {
  ctimer::DayEditorPanels panels;
  switch (arrangement) {
    // EditDay keeps the default-constructed DayEditorPanels.
    case Arrangement::EditDay: break;
    // The other arrangements each show a single time panel and hide the comment; the button panel
    // is never hidden.
    case Arrangement::EditBegin: panels = {true, false, false, false}; break;
    case Arrangement::EditBreaks: panels = {false, true, false, false}; break;
    case Arrangement::EditEnd: panels = {false, false, true, false}; break;
  }
  // The model is told first, so it knows which panels are shown.
  m_model.SetPanels(panels);
  PnlBegin->setVisible(panels.PnlBegin);
  PnlBreak->setVisible(panels.PnlBreak);
  PnlEnd->setVisible(panels.PnlEnd);
  PnlComment->setVisible(panels.PnlComment);
  // The break panel fills the rest; a single begin or end panel fills the
  // dialog.
  m_layout->setStretchFactor(PnlBegin, arrangement == Arrangement::EditBegin ? 1 : 0);
  m_layout->setStretchFactor(PnlBreak, 1);
  m_layout->setStretchFactor(PnlEnd, arrangement == Arrangement::EditEnd ? 1 : 0);
  m_layout->setStretchFactor(PnlComment, 0);
  m_layout->setStretchFactor(PnlButtons, 0);
}

void TFrmModify::LookupTexts() {
  m_model.LookupTexts();
  LblBegin->setText(m_context.Text("FrmSet.LblBegin"));
  LblBreak->setText(m_context.Text("FrmSet.LblBreak"));
  LblEnd->setText(m_context.Text("FrmSet.LblEnd"));
  LblComment->setText(m_context.Text("FrmSet.LblComment"));
  BtnCancel->setText(m_context.Text("FrmSet.BtnCancel"));
  BtnBeginNow->setText(m_context.Text("FrmSet.BtnBeginNow"));
  // The other Now buttons copy BtnBeginNow's text, so a single text key serves all four.
  for (QPushButton* now : {BtnEndNow, BtnBreakBeginNow, BtnBreakEndNow}) now->setText(BtnBeginNow->text());
  BtnBreakAdd->setText(m_context.Text("FrmSet.BtnBreakAdd"));
  BtnBreakClear->setText(m_context.Text("FrmSet.BtnBreakClear"));
  for (QPushButton* clear :
       {BtnBeginClear, BtnEndClear, BtnBreakBeginClear, BtnBreakEndClear, BtnCommentClear})
    clear->setText(BtnBreakClear->text());
  BtnHoliday->setText(m_context.Text("FrmSet.BtnHoliday"));
  BtnSlidingDay->setText(m_context.Text("FrmSet.BtnSlidingDay"));
  BtnIllness->setText(m_context.Text("FrmSet.BtnIllness"));
  BtnHolidayByLand->setText(m_context.Text("FrmSet.BtnHolidayByLand"));

  // Accessible names: the visible text; the group says which Now or Delete.
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAccessibleName(button->text());
  const std::pair<QWidget*, QLabel*> groups[] = {{BtnBeginNow, LblBegin},      {BtnBeginClear, LblBegin},
                                                 {BtnBreakBeginNow, LblBreak}, {BtnBreakBeginClear, LblBreak},
                                                 {BtnBreakEndNow, LblBreak},   {BtnBreakEndClear, LblBreak},
                                                 {BtnEndNow, LblEnd},          {BtnEndClear, LblEnd},
                                                 {BtnCommentClear, LblComment}};
  for (const auto& [button, label] : groups) button->setAccessibleDescription(label->text());
  const QString hms[] = {"hh", "mm", "ss"};
  // Index i / 3 picks the group and i % 3 picks hh, mm or ss. This assumes DayField lists hour,
  // minute and second for begin, break begin, break end and end, in that order. Example: i = 7
  // gives the break-end prefix followed by "mm".
  const QString prefixes[] = {LblBegin->text(), LblBreak->text(), LblBreak->text() + " -", LblEnd->text()};
  for (int i = 0; i < ctimer::kDayFieldCount; ++i) {
    m_fields[i]->setAccessibleName(prefixes[i / 3] + " " + hms[i % 3]);
    m_fields[i]->lineEdit()->setAccessibleName(m_fields[i]->accessibleName());
  }
  LisBreaks->setAccessibleName(LblBreak->text());
  EdtComment->setAccessibleName(LblComment->text());
  // Comes last, because it measures the labels with their new texts.
  AlignLabelColumn();
}

// Gives all panel labels the width of the widest one, so the time fields start in the same column
// on every panel. Example: hint widths 40, 52 and 8 give each label a minimum of 52.
void TFrmModify::AlignLabelColumn() {
  int width = 0;
  for (QLabel* label : {LblBegin, LblBreak, LblBreakTo, LblEnd, LblComment})
    width = qMax(width, label->sizeHint().width());
  for (QLabel* label : {LblBegin, LblBreak, LblBreakTo, LblEnd, LblComment}) label->setMinimumWidth(width);
  // OK and Cancel share one width so that they sit symmetric to the centre.
  const int buttonWidth = qMax(BtnOK->sizeHint().width(), BtnCancel->sizeHint().width());
  BtnOK->setFixedWidth(buttonWidth);
  BtnCancel->setFixedWidth(buttonWidth);
}

void TFrmModify::ApplySecondsVisibility() {
  const bool noSeconds = m_context.settings.NoSeconds;
  m_model.SetSecondsVisible(!noSeconds);
  // Besides the second fields, it hides the colons that stand between minute and second.
  for (QWidget* w : std::initializer_list<QWidget*>{CbbBeginSecond, CbbBreakSecond, CbbBreakEndSecond,
                                                    CbbEndSecond, LblPercBeginMinute, LblPercBreakBeginMinute,
                                                    LblPercBreakEndMinute, LblPercEndMinute})
    w->setVisible(!noSeconds);
  // When seconds are hidden, the model is also told to apply the no-seconds setting to its data.
  if (noSeconds) m_model.ApplyNoSeconds();
}

void TFrmModify::ApplyLock() {
  const bool locked = m_context.supervisorLocked;
  m_model.SetLocked(locked);
  // Only direct children of the three time panels are switched, and labels are skipped, so the
  // group names stay readable. The comment panel, OK and Cancel stay enabled.
  for (QWidget* panel :
       {static_cast<QWidget*>(PnlBegin), static_cast<QWidget*>(PnlBreak), static_cast<QWidget*>(PnlEnd)})
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!qobject_cast<QLabel*>(child)) child->setEnabled(!locked);
  for (QPushButton* button : {BtnHoliday, BtnIllness, BtnSlidingDay, BtnHolidayByLand})
    button->setEnabled(!locked);
}

// Focuses the first time panel that is visible and whose field is enabled, then the comment. Under
// the lock the time fields are disabled, so the comment field gets the focus. If no candidate
// qualifies, OK does.
void TFrmModify::FocusFirstField() {
  for (auto [panel, field] : {std::pair<QWidget*, QWidget*>{PnlBegin, CbbBeginHour},
                              {PnlBreak, CbbBreakHour},
                              {PnlEnd, CbbEndHour},
                              {PnlComment, EdtComment}}) {
    if (panel->isVisibleTo(this) && field->isEnabled()) {
      if (auto* time = qobject_cast<QComboBox*>(field))
        FocusField(time);
      else
        field->setFocus();
      return;
    }
  }
  BtnOK->setFocus();
}

int TFrmModify::ShowFor(ctimer::MonthDocument& target) {
  // The order matters. The day is loaded after the break selection is cleared. Texts, seconds and
  // lock are applied before the refresh, because ApplyNoSeconds may change field values. The lock
  // is applied before FocusFirstField, which checks isEnabled.
  m_model.SetTargetUnit(&target);
  m_model.BtnBreakClear();
  m_model.LoadDay();
  setWindowTitle(FromCp1252(m_model.Caption()));
  LookupTexts();
  ApplySecondsVisibility();
  ApplyLock();
  RefreshFromModel();
  FocusFirstField();
  return RunDialog(*this);
}

void TFrmModify::BtnOKClick() {
  // The model validates and writes the day. On IllegalValue the dialog stays open after the error
  // message.
  const ctimer::DayOkResult result = m_model.BtnOKClick();
  // OK pads one-digit begin and end fields, also when a check fails.
  RefreshFromModel();
  // The message box appears after the refresh, so the padded values are already visible behind it.
  if (result == ctimer::DayOkResult::IllegalValue) {
    ShowMessageBox(this, m_context, FromCp1252(m_model.IllegalValueText()), MsgType::Error, MbOK);
    return;
  }
  accept();
}

}  // namespace ctimer::ui
