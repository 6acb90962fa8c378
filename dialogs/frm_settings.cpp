/*
 * Builds the settings dialog on one gradient panel, fills its controls from the shared settings
 * record each time Execute runs, and writes them back when the dialog closes. FormShow loads a
 * cleaned copy of the settings. BtnOkClick checks the typed numbers, turns a newly typed
 * supervisor password into a digest and asks before protection goes on. done then stores every
 * other control, whichever way the dialog ends. The start-at-log-in box shows whether the entry
 * file exists; Execute never calls ApplyAutoStart, which acts on that box when the caller invokes
 * it.
 */
#include "dialogs/frm_settings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/autostart.h"
#include "core/file_io.h"
#include "core/settings_form.h"
#include "core/supervisor.h"
#include "dialogs/gradient_panel.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {

// A check box's text stands beside it; a click on the text ticks the box.
class BoxLabel : public QLabel {
 public:
  // White text for normal use, and a paler colour for the disabled state, so the rows that
  // ChbNoAutoFileClick disables look dimmed. The buddy link is what LookupTexts follows to give
  // the box its accessible name.
  BoxLabel(QCheckBox* box, QWidget* parent) : QLabel(parent), m_box(box) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xa8, 0xb8, 0xc8));
    setPalette(palette);
    setBuddy(box);
  }

 protected:
  // Only a left-button release on an enabled box counts. click() toggles the box and emits its
  // signals, so handlers such as ChbNoAutoFileClick run just as if the box itself had been
  // clicked.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && m_box->isEnabled()) m_box->click();
  }

 private:
  QCheckBox* m_box;
};

// A plain white label with no buddy, so the buddy loop in LookupTexts passes over it and
// LookupTexts names its field in a separate list.
QLabel* WhiteLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  return label;
}

// The fixed width keeps the rows aligned. The maximum length caps what can be typed, for example
// two characters for each hours and minutes field.
QLineEdit* Field(const char* name, int width, int maxLength, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  field->setFixedWidth(width);
  field->setMaxLength(maxLength);
  return field;
}

}  // namespace

TFrmSettings::TFrmSettings(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context) {
  setObjectName(QStringLiteral("FrmSettings"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Settings"));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  font.setBold(true);
  setFont(font);

  // The zero outer margins let the gradient reach every edge of the dialog.
  auto* panel = new GradientPanel(QStringLiteral("PnlSettings"), this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(panel);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setSpacing(5);

  // Creates the check box and its clickable label, writes both into the member pointers passed by
  // reference, and returns a row that the caller must still add. The indent is in pixels; the
  // three options that ChbNoAutoFile switches off get 20.
  auto box = [panel](QCheckBox*& target, const char* name, QLabel*& label, const char* labelName, int indent) {
    target = new QCheckBox(panel);
    target->setObjectName(QLatin1String(name));
    label = new BoxLabel(target, panel);
    label->setObjectName(QLatin1String(labelName));
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addSpacing(indent);
    row->addWidget(target);
    row->addWidget(label, 1);
    return row;
  };

  // Labels go in column 0 and controls in column 1, which takes all the spare width (see
  // setColumnStretch below).
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  LblAutoSafePath = WhiteLabel("LblAutoSafePath", panel);
  EdtAutoSafePath = new QLineEdit(panel);
  EdtAutoSafePath->setObjectName(QStringLiteral("EdtAutoSafePath"));
  // The path can change only through the folder chooser, which refuses folders that cannot hold
  // the files.
  EdtAutoSafePath->setReadOnly(true);
  BtnAutoSafePath = new QPushButton(QStringLiteral("..."), panel);
  BtnAutoSafePath->setObjectName(QStringLiteral("BtnAutoSafePath"));
  BtnOpenFolder = new QPushButton(QStringLiteral(">"), panel);
  BtnOpenFolder->setObjectName(QStringLiteral("BtnOpenFolder"));
  // With autoDefault off, these buttons never take over as default when they have focus, so Enter
  // keeps triggering OK.
  for (QPushButton* button : {BtnAutoSafePath, BtnOpenFolder}) {
    button->setFixedWidth(30);
    button->setAutoDefault(false);
  }
  auto* pathRow = new QHBoxLayout;
  pathRow->setSpacing(3);
  pathRow->addWidget(EdtAutoSafePath, 1);
  pathRow->addWidget(BtnAutoSafePath);
  pathRow->addWidget(BtnOpenFolder);
  grid->addWidget(LblAutoSafePath, 0, 0);
  grid->addLayout(pathRow, 0, 1);

  LblRefreshInterval = WhiteLabel("LblRefreshInterval", panel);
  EdtRefreshInterval = Field("EdtRefreshInterval", 48, 4, panel);
  grid->addWidget(LblRefreshInterval, 1, 0);
  grid->addWidget(EdtRefreshInterval, 1, 1, Qt::AlignLeft);

  // One row of hours, a colon and minutes, each field two characters wide, followed after 14
  // pixels by the row's hint check box.
  auto timeRow = [&](QLineEdit*& hours, const char* hoursName, QLineEdit*& minutes, const char* minutesName,
                     QCheckBox*& hint, const char* hintName, QLabel*& hintLabel, const char* hintLabelName) {
    hours = Field(hoursName, 36, 2, panel);
    minutes = Field(minutesName, 36, 2, panel);
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    row->addWidget(hours);
    // The colon is only decoration; its object name stays empty and it gets no language text.
    QLabel* colon = WhiteLabel("", panel);
    colon->setText(QStringLiteral(":"));
    row->addWidget(colon);
    row->addWidget(minutes);
    row->addSpacing(14);
    row->addLayout(box(hint, hintName, hintLabel, hintLabelName, 0), 1);
    return row;
  };
  LblWorkTime = WhiteLabel("LblWorkTime", panel);
  grid->addWidget(LblWorkTime, 2, 0);
  grid->addLayout(timeRow(EdtWorkHours, "EdtWorkHours", EdtWorkMinutes, "EdtWorkMinutes", ChbWorkHint, "ChbWorkHint",
                          LblWorkHint, "LblWorkHint"),
                  2, 1);
  LblBreakTime = WhiteLabel("LblBreakTime", panel);
  grid->addWidget(LblBreakTime, 3, 0);
  grid->addLayout(timeRow(EdtBreakHours, "EdtBreakHours", EdtBreakMinutes, "EdtBreakMinutes", ChbBreakHint,
                          "ChbBreakHint", LblBreakHint, "LblBreakHint"),
                  3, 1);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);

  layout->addSpacing(4);
  layout->addLayout(box(ChkSalary, "ChkSalary", LblSalary, "LblSalary", 0));
  LblDefaultSalary = WhiteLabel("LblDefaultSalary", panel);
  EdtDefaultSalary = Field("EdtDefaultSalary", 70, 10, panel);
  EdtSalaryCurrency = Field("EdtSalaryCurrency", 44, 8, panel);
  auto* salaryRow = new QHBoxLayout;
  salaryRow->addSpacing(20);
  salaryRow->addWidget(LblDefaultSalary);
  salaryRow->addWidget(EdtDefaultSalary);
  salaryRow->addWidget(EdtSalaryCurrency);
  salaryRow->addStretch(1);
  layout->addLayout(salaryRow);
  layout->addSpacing(4);

  layout->addLayout(box(ChbAutoTXT, "ChbAutoTXT", LblAutoTXT, "LblAutoTXT", 0));
  layout->addLayout(box(ChbAutoHTML, "ChbAutoHTML", LblAutoHTML, "LblAutoHTML", 0));
  layout->addLayout(box(ChbNoAutoFile, "ChbNoAutoFile", LblNoAutoFile, "LblNoAutoFile", 0));
  // Indented by 20 pixels because these three depend on ChbNoAutoFile and are disabled while it is
  // ticked.
  layout->addLayout(box(ChbAutoWorkStart, "ChbAutoWorkStart", LblAutoWorkStart, "LblAutoWorkStart", 20));
  layout->addLayout(box(ChbAutoWorkEnd, "ChbAutoWorkEnd", LblAutoWorkEnd, "LblAutoWorkEnd", 20));
  layout->addLayout(box(ChbPauseDialog, "ChbPauseDialog", LblPauseDialog, "LblPauseDialog", 20));
  layout->addLayout(box(ChbOneInstance, "ChbOneInstance", LblOneInstance, "LblOneInstance", 0));
  layout->addLayout(box(ChkAutoStart, "ChkAutoStart", LblAutoStart, "LblAutoStart", 0));
  layout->addLayout(box(ChbTabfolders, "ChbTabfolders", LblTabfolders, "LblTabfolders", 0));
  layout->addLayout(box(ChkHighlight, "ChkHighlight", LblHighlight, "LblHighlight", 0));
  layout->addLayout(box(ChbNoSeconds, "ChbNoSeconds", LblNoSeconds, "LblNoSeconds", 0));
  layout->addLayout(box(ChbCarryBalance, "ChbCarryBalance", LblCarryBalance, "LblCarryBalance", 0));
  layout->addLayout(box(ChbAskAfterSleep, "ChbAskAfterSleep", LblAskAfterSleep, "LblAskAfterSleep", 0));
  layout->addSpacing(4);
  layout->addLayout(box(ChkSupervisorPassword, "ChkSupervisorPassword", LblSupervisorPassword,
                        "LblSupervisorPassword", 0));
  EdtSupervisorPassword = new QLineEdit(panel);
  EdtSupervisorPassword->setObjectName(QStringLiteral("EdtSupervisorPassword"));
  EdtSupervisorPassword->setEchoMode(QLineEdit::Password);
  // Keep the text out of input method and completion histories.
  EdtSupervisorPassword->setAttribute(Qt::WA_InputMethodEnabled, false);
  auto* passwordRow = new QHBoxLayout;
  passwordRow->addSpacing(20);
  passwordRow->addWidget(EdtSupervisorPassword, 1);
  layout->addLayout(passwordRow);
  layout->addStretch(1);

  BtnOk = new QPushButton(QStringLiteral("OK"), panel);
  BtnOk->setObjectName(QStringLiteral("BtnOk"));
  // OK is the default button, so Enter in any field runs BtnOkClick.
  BtnOk->setDefault(true);
  BtnOk->setMinimumWidth(88);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BtnOk);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  connect(BtnOk, &QPushButton::clicked, this, &TFrmSettings::BtnOkClick);
  connect(BtnAutoSafePath, &QPushButton::clicked, this, &TFrmSettings::BtnAutoSafePathClick);
  connect(BtnOpenFolder, &QPushButton::clicked, this, &TFrmSettings::BtnOpenFolderClick);
  // toggled fires on programmatic changes too, but only when the state actually changes, which is
  // why FormShow also calls the handler directly.
  connect(ChbNoAutoFile, &QCheckBox::toggled, this, &TFrmSettings::ChbNoAutoFileClick);

  // The texts are set before sizing so the size hint reflects the real label widths; the width is
  // never below 520.
  LookupTexts();
  resize(qMax(520, sizeHint().width()), sizeHint().height());
}

// With no folder set, the process's own autostart folder is used. The entry's full path is built
// from whichever folder applies.
QString TFrmSettings::AutostartEntry() const {
  const std::string folder = m_autostartFolder.isEmpty() ? ctimer::AutostartFolderOfProcess() : ToPath(m_autostartFolder);
  return FromPath(ctimer::AutostartEntryPath(folder));
}

// FormShow must run before the modal loop so every showing starts from the current settings.
int TFrmSettings::Execute() {
  FormShow();
  return RunDialog(*this);
}

void TFrmSettings::FormShow() {
  // A confirmation from an earlier showing must not carry over into this one.
  m_engageConfirmed = false;
  // A hand-edited file's junk shows as the defaults.
  const ctimer::Settings shown = ctimer::SettingsForDialog(m_context.settings, m_context.dataFolder);
  EdtAutoSafePath->setText(FromPath(shown.SafePath));
  // The tooltip repeats the path, because the read-only field may be too narrow to show it whole.
  EdtAutoSafePath->setToolTip(EdtAutoSafePath->text());
  EdtRefreshInterval->setText(FromCp1252(shown.RefreshIntervall));
  EdtWorkHours->setText(FromCp1252(shown.WorkHours));
  EdtWorkMinutes->setText(FromCp1252(shown.WorkMinutes));
  EdtBreakHours->setText(FromCp1252(shown.BreakHours));
  EdtBreakMinutes->setText(FromCp1252(shown.BreakMinutes));
  ChbWorkHint->setChecked(shown.WorkHint);
  ChbBreakHint->setChecked(shown.BreakHint);
  ChkSalary->setChecked(shown.UseSalary);
  EdtDefaultSalary->setText(FromCp1252(shown.DefaultSalary));
  EdtSalaryCurrency->setText(FromCp1252(shown.Currency));
  ChbAutoTXT->setChecked(shown.AutoTXT);
  ChbAutoHTML->setChecked(shown.AutoHTML);
  ChbNoAutoFile->setChecked(shown.NoAutoFile);
  // Applies the enabled state even when setChecked left the box unchanged and therefore emitted no
  // toggled.
  ChbNoAutoFileClick();
  ChbAutoWorkStart->setChecked(shown.AutoWorkStart);
  ChbAutoWorkEnd->setChecked(shown.AutoWorkEnd);
  ChbPauseDialog->setChecked(shown.PauseDialog);
  ChbOneInstance->setChecked(shown.OneInstance);
  // This box reflects whether the entry file exists on disk, not any value in the settings record.
  ChkAutoStart->setChecked(QFileInfo::exists(AutostartEntry()));
  ChbTabfolders->setChecked(shown.Tabfolders);
  ChkHighlight->setChecked(shown.Highlight);
  ChbNoSeconds->setChecked(shown.NoSeconds);
  ChbCarryBalance->setChecked(shown.CarryBalance);
  ChbAskAfterSleep->setChecked(shown.AskAfterSleep);
  ChkSupervisorPassword->setChecked(shown.UseSupervisorPwd);
  EdtSupervisorPassword->setText(FromCp1252(shown.SupervisorPwd));
  // The texts are looked up again on every showing, so a language change since the last showing is
  // picked up.
  LookupTexts();
  // Remembers the stored digest as shown, so BtnOkClick can tell a newly typed password from an
  // untouched one.
  m_passwordAtShow = EdtSupervisorPassword->text();
  EdtRefreshInterval->setFocus();
}

// Each label gets its text from the context by key, and each control gets an accessible name from
// the label beside it or from a button's tooltip.
void TFrmSettings::LookupTexts() {
  auto text = [this](const char* key) { return m_context.Text(key); };
  const std::pair<QLabel*, const char*> labels[] = {
      {LblAutoSafePath, "FrmOpt.LblAutoSafePath"},   {LblRefreshInterval, "FrmOpt.LblRefreshInterval"},
      {LblWorkTime, "FrmOpt.LblWorkTime"},           {LblBreakTime, "FrmOpt.LblBreakTime"},
      {LblAutoTXT, "FrmOpt.LblAutoTXT"},             {LblAutoHTML, "FrmOpt.LblAutoHTML"},
      {LblWorkHint, "FrmOpt.LblWorkHint"},           {LblBreakHint, "FrmOpt.LblBreakHint"},
      {LblNoAutoFile, "FrmOpt.LblNoAutoFile"},       {LblAutoWorkStart, "FrmOpt.LblAutoWorkStart"},
      {LblAutoWorkEnd, "FrmOpt.LblAutoWorkEnd"},     {LblPauseDialog, "FrmOpt.LblPauseDialog"},
      {LblOneInstance, "FrmOpt.LblOneInstance"},     {LblTabfolders, "FrmOpt.LblTabfolders"},
      {LblAutoStart, "FrmOpt.LblAutoStart"},         {LblHighlight, "FrmOpt.LblHighlight"},
      {LblNoSeconds, "FrmOpt.LblNoSeconds"},         {LblSalary, "FrmOpt.LblSalary"},
      {LblDefaultSalary, "FrmOpt.LblDefaultSalary"}, {LblSupervisorPassword, "FrmOpt.LblSupervisorPassword"},
      {LblCarryBalance, "FrmOpt.LblCarryBalance"},   {LblAskAfterSleep, "FrmOpt.LblAskAfterSleep"},
  };
  // Only BoxLabels have a buddy, so only check boxes get their names in this loop.
  for (const auto& [label, key] : labels) {
    label->setText(text(key));
    // A screen reader finds each control by the text beside it.
    if (QWidget* buddy = label->buddy()) buddy->setAccessibleName(label->text());
  }
  // Kept for BtnOkClick, which shows it before protection is switched on.
  m_supervisorWarningText = text("FrmOpt.m_aMSupervisorWarning");
  setWindowTitle(text("FrmOpt.Caption"));
  BtnAutoSafePath->setToolTip(text("FrmOpt.BtnAutoSafePath"));
  BtnOpenFolder->setToolTip(text("FrmOpt.BtnOpenFolder"));
  // Controls without a buddy take their name from the nearby label. Hours and minutes share one
  // name, and so do salary and currency.
  const std::pair<QWidget*, QString> names[] = {
      {EdtAutoSafePath, LblAutoSafePath->text()},        {BtnAutoSafePath, BtnAutoSafePath->toolTip()},
      {BtnOpenFolder, BtnOpenFolder->toolTip()},         {EdtRefreshInterval, LblRefreshInterval->text()},
      {EdtWorkHours, LblWorkTime->text()},               {EdtWorkMinutes, LblWorkTime->text()},
      {EdtBreakHours, LblBreakTime->text()},             {EdtBreakMinutes, LblBreakTime->text()},
      {EdtDefaultSalary, LblDefaultSalary->text()},      {EdtSalaryCurrency, LblDefaultSalary->text()},
      {EdtSupervisorPassword, LblSupervisorPassword->text()}, {BtnOk, BtnOk->text()},
  };
  for (const auto& [widget, name] : names) widget->setAccessibleName(name);
}

// Ticking ChbNoAutoFile disables the three dependent boxes and their labels. Their checked state
// is kept, and StoreControls still stores it.
void TFrmSettings::ChbNoAutoFileClick() {
  const bool enabled = !ChbNoAutoFile->isChecked();
  for (QCheckBox* box : {ChbAutoWorkStart, ChbAutoWorkEnd, ChbPauseDialog}) box->setEnabled(enabled);
  for (QLabel* label : {LblAutoWorkStart, LblAutoWorkEnd, LblPauseDialog}) label->setEnabled(enabled);
}

void TFrmSettings::BtnAutoSafePathClick() {
  // The chooser starts at the current path. An empty result means it was cancelled, and the field
  // stays as it was.
  const QString chosen = GetExistingFolder(this, QString(), EdtAutoSafePath->text());
  if (chosen.isEmpty()) return;
  // The folder is stored with a trailing separator.
  const std::string folder = ctimer::WithTrailingSeparator(ToPath(chosen));
  // Month files stay where they are; only a folder they can go to is taken.
  if (const std::string problem = ctimer::StorageFolderProblem(folder); !problem.empty()) {
    QString message = m_context.Text("FrmOpt.m_aMFolderNotWritable");
    // The first "%s" in the language text is replaced by the folder, and the reason follows in
    // parentheses.
    message.replace(message.indexOf(QStringLiteral("%s")), 2, FromPath(folder));
    message += QStringLiteral(" (") + FromCp1252(problem) + QLatin1Char(')');
    ShowMessageBox(this, m_context, message, MsgType::Error, MbOK);
    return;
  }
  // The field changes only after the folder has passed the check.
  EdtAutoSafePath->setText(FromPath(folder));
  EdtAutoSafePath->setToolTip(EdtAutoSafePath->text());
}

void TFrmSettings::BtnOpenFolderClick() {
  const QString folder = EdtAutoSafePath->text();
  // Nothing happens unless the field names an existing directory.
  if (QFileInfo(folder).isDir()) QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

// Trimmed texts are checked first, so stray spaces never count as illegal characters.
void TFrmSettings::BtnOkClick() {
  ctimer::SettingsInput input;
  input.EdtRefreshInterval = ToCp1252(EdtRefreshInterval->text().trimmed());
  input.EdtWorkHours = ToCp1252(EdtWorkHours->text().trimmed());
  input.EdtWorkMinutes = ToCp1252(EdtWorkMinutes->text().trimmed());
  input.EdtBreakHours = ToCp1252(EdtBreakHours->text().trimmed());
  input.EdtBreakMinutes = ToCp1252(EdtBreakMinutes->text().trimmed());
  input.EdtDefaultSalary = ToCp1252(EdtDefaultSalary->text().trimmed());
  input.EdtSalaryCurrency = ToCp1252(EdtSalaryCurrency->text().trimmed());
  // The returned name is looked up as a child's object name, for example "EdtWorkMinutes". That
  // field gets focus with its text selected, and the dialog stays open.
  if (const std::string field = ctimer::FirstIllegalField(input); !field.empty()) {
    ShowMessageBox(this, m_context, m_context.Text("FrmSet.m_aMIllegal"), MsgType::Error, MbOK);
    if (auto* edit = findChild<QLineEdit*>(QString::fromStdString(field))) {
      edit->setFocus();
      edit->selectAll();
    }
    return;
  }
  // Only the digest of a newly typed password is kept; a digest stored
  // earlier stays as it is.
  if (EdtSupervisorPassword->text() != m_passwordAtShow)
    EdtSupervisorPassword->setText(FromCp1252(
        ctimer::SupervisorPasswordDigest(m_context.settings, ToCp1252(EdtSupervisorPassword->text()))));
  // Protection with an empty password is switched off rather than kept.
  if (ChkSupervisorPassword->isChecked() && EdtSupervisorPassword->text().isEmpty())
    ChkSupervisorPassword->setChecked(false);
  // Reset before asking, so only an OK in the warning box sets it.
  m_engageConfirmed = false;
  if (ChkSupervisorPassword->isChecked()) {
    // OK in the warning confirms. Cancel unticks protection, and the dialog still closes with the
    // other changes.
    if (ShowMessageBox(this, m_context, m_supervisorWarningText, MsgType::Warning, MbOK | MbCancel) == MbOK)
      m_engageConfirmed = true;
    else
      ChkSupervisorPassword->setChecked(false);
  }
  // The supervisor fields reach the settings record only here. done resets the controls from the
  // record, so any other way of closing leaves protection as it was.
  m_context.settings.UseSupervisorPwd = ChkSupervisorPassword->isChecked();
  m_context.settings.SupervisorPwd = ToCp1252(EdtSupervisorPassword->text());
  // accept goes through done, which stores the remaining controls.
  accept();
}

// Copies every control except the supervisor fields and the autostart box into the record. The
// texts are trimmed as in BtnOkClick; the safe path is not trimmed.
void TFrmSettings::StoreControls() {
  ctimer::Settings& s = m_context.settings;
  s.SafePath = ToPath(EdtAutoSafePath->text());
  s.RefreshIntervall = ToCp1252(EdtRefreshInterval->text().trimmed());
  s.WorkHours = ToCp1252(EdtWorkHours->text().trimmed());
  s.WorkMinutes = ToCp1252(EdtWorkMinutes->text().trimmed());
  s.BreakHours = ToCp1252(EdtBreakHours->text().trimmed());
  s.BreakMinutes = ToCp1252(EdtBreakMinutes->text().trimmed());
  s.WorkHint = ChbWorkHint->isChecked();
  s.BreakHint = ChbBreakHint->isChecked();
  s.UseSalary = ChkSalary->isChecked();
  s.DefaultSalary = ToCp1252(EdtDefaultSalary->text().trimmed());
  s.Currency = ToCp1252(EdtSalaryCurrency->text().trimmed());
  s.AutoTXT = ChbAutoTXT->isChecked();
  s.AutoHTML = ChbAutoHTML->isChecked();
  s.NoAutoFile = ChbNoAutoFile->isChecked();
  s.AutoWorkStart = ChbAutoWorkStart->isChecked();
  s.AutoWorkEnd = ChbAutoWorkEnd->isChecked();
  s.PauseDialog = ChbPauseDialog->isChecked();
  s.OneInstance = ChbOneInstance->isChecked();
  s.Tabfolders = ChbTabfolders->isChecked();
  s.Highlight = ChkHighlight->isChecked();
  s.NoSeconds = ChbNoSeconds->isChecked();
  s.CarryBalance = ChbCarryBalance->isChecked();
  s.AskAfterSleep = ChbAskAfterSleep->isChecked();
}

// QDialog sends accept, reject, Escape and the close button through done, so StoreControls runs on
// every close.
void TFrmSettings::done(int result) {
  StoreControls();
  // Protection changes only with OK; a typed password never stays in the
  // field once the dialog is gone.
  ChkSupervisorPassword->setChecked(m_context.settings.UseSupervisorPwd);
  // After a cancel the field shows the stored digest again, so a typed password does not stay in
  // the widget.
  EdtSupervisorPassword->setText(FromCp1252(m_context.settings.SupervisorPwd));
  // Any result other than Accepted leaves the lock disengaged.
  if (result != Accepted) m_engageConfirmed = false;
  QDialog::done(result);
}

// The program defaults to this executable's path. A ticked box writes the entry and an unticked
// one removes it. An empty string means success; otherwise the error text is returned.
QString TFrmSettings::ApplyAutoStart() const {
  const std::string entry = ToPath(AutostartEntry());
  const QString program = m_programPath.isEmpty() ? QCoreApplication::applicationFilePath() : m_programPath;
  const ctimer::AutostartResult result = ChkAutoStart->isChecked()
                                             ? ctimer::WriteAutostartEntry(entry, ToPath(program))
                                             : ctimer::RemoveAutostartEntry(entry);
  return result.ok ? QString() : FromPath(result.error);
}

}  // namespace ctimer::ui
