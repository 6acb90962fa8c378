#pragma once
// The settings dialog: the user changes every setting here. It edits the
// shared settings record; OK also confirms the supervisor password (only
// its digest is ever kept) and the start at log-in.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ctimer::ui {

struct AppContext;

class TFrmSettings : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmSettings(AppContext& context, QWidget* parent = nullptr);

  // Shows the dialog modally. Whichever way it closes, the control values
  // (but for the supervisor fields) go back into the settings record.
  // Accepted means OK.
  int Execute();
  // Set by OK: protection on and the warning confirmed, so the caller
  // engages the lock; false means it disengages.
  bool EngageConfirmed() const { return m_engageConfirmed; }
  // The start-at-log-in entry: its folder (tests point it elsewhere) and
  // the program it starts.
  void SetAutostartFolder(const QString& folder) { m_autostartFolder = folder; }
  void SetProgramPath(const QString& path) { m_programPath = path; }
  // Writes or removes the entry as ChkAutoStart says; empty or why not.
  QString ApplyAutoStart() const;

  QLabel* LblAutoSafePath = nullptr;
  QLineEdit* EdtAutoSafePath = nullptr;
  QPushButton* BtnAutoSafePath = nullptr;
  QPushButton* BtnOpenFolder = nullptr;
  QLabel* LblRefreshInterval = nullptr;
  QLineEdit* EdtRefreshInterval = nullptr;
  QLabel* LblWorkTime = nullptr;
  QLineEdit* EdtWorkHours = nullptr;
  QLineEdit* EdtWorkMinutes = nullptr;
  QCheckBox* ChbWorkHint = nullptr;
  QLabel* LblWorkHint = nullptr;
  QLabel* LblBreakTime = nullptr;
  QLineEdit* EdtBreakHours = nullptr;
  QLineEdit* EdtBreakMinutes = nullptr;
  QCheckBox* ChbBreakHint = nullptr;
  QLabel* LblBreakHint = nullptr;
  QCheckBox* ChkSalary = nullptr;
  QLabel* LblSalary = nullptr;
  QLabel* LblDefaultSalary = nullptr;
  QLineEdit* EdtDefaultSalary = nullptr;
  QLineEdit* EdtSalaryCurrency = nullptr;
  QCheckBox* ChbAutoTXT = nullptr;
  QLabel* LblAutoTXT = nullptr;
  QCheckBox* ChbAutoHTML = nullptr;
  QLabel* LblAutoHTML = nullptr;
  QCheckBox* ChbNoAutoFile = nullptr;
  QLabel* LblNoAutoFile = nullptr;
  QCheckBox* ChbAutoWorkStart = nullptr;
  QLabel* LblAutoWorkStart = nullptr;
  QCheckBox* ChbAutoWorkEnd = nullptr;
  QLabel* LblAutoWorkEnd = nullptr;
  QCheckBox* ChbPauseDialog = nullptr;
  QLabel* LblPauseDialog = nullptr;
  QCheckBox* ChbOneInstance = nullptr;
  QLabel* LblOneInstance = nullptr;
  QCheckBox* ChkAutoStart = nullptr;
  QLabel* LblAutoStart = nullptr;
  QCheckBox* ChbTabfolders = nullptr;
  QLabel* LblTabfolders = nullptr;
  QCheckBox* ChkHighlight = nullptr;
  QLabel* LblHighlight = nullptr;
  QCheckBox* ChbNoSeconds = nullptr;
  QLabel* LblNoSeconds = nullptr;
  QCheckBox* ChbCarryBalance = nullptr;
  QLabel* LblCarryBalance = nullptr;
  QCheckBox* ChbAskAfterSleep = nullptr;
  QLabel* LblAskAfterSleep = nullptr;
  QCheckBox* ChkSupervisorPassword = nullptr;
  QLabel* LblSupervisorPassword = nullptr;
  QLineEdit* EdtSupervisorPassword = nullptr;
  QPushButton* BtnOk = nullptr;

 public slots:
  void done(int result) override;

 private:
  void FormShow();
  void LookupTexts();
  void BtnOkClick();
  void BtnAutoSafePathClick();
  void BtnOpenFolderClick();
  void ChbNoAutoFileClick();
  void StoreControls();
  QString AutostartEntry() const;

  AppContext& m_context;
  QString m_passwordAtShow;
  QString m_supervisorWarningText;
  QString m_autostartFolder;
  QString m_programPath;
  bool m_engageConfirmed = false;
};

}  // namespace ctimer::ui
