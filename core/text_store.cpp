/*
 * Supplies each user-visible text by key, from a loaded language file when it has the key and from
 * a compiled-in English table otherwise. TextStore wraps a class_init store in Plain form, which
 * Apply or LoadFromText fill. LookupText reads a key with a fallback, and its one-argument form
 * uses the built-in table's text as that fallback. A language file therefore needs only the keys
 * it translates. ChooseLanguageFile reads Languages.ini in the program folder to find the file to
 * hand to Apply.
 */
#include "core/text_store.h"

#include <string_view>

#include "core/file_io.h"

namespace ctimer {

namespace {

// One key-to-text pair of the built-in table; string_views over literals let the table be
// constexpr with nothing built at start-up.
struct BuiltIn {
  // The key as the language file names it, either "Form.Control" or a bare name such as
  // "m_aMenScShift".
  std::string_view key;
  // Texts holding %s are filled in by their callers; e.g. FrmUnit.m_aMSlept takes two times
  // through Fill in sleep_gap.
  std::string_view text;
};

// Every text the user can see, in Windows-1252 bytes. The main window's keys
// come first, in the order that window applies them; the day-type marks are
// padded to the 17 characters of a closed break entry.
constexpr BuiltIn kBuiltInTexts[] = {
    {"m_aMenScShift", "Shift"},
    {"m_aMenScCtrl", "Ctrl"},
    {"m_aMenScAlt", "Alt"},
    {"m_aMenScDelete", "Del"},
    {"m_aMenScInsert", "Ins"},
    {"m_aMenScF", "F"},
    {"FrmMain.MenFile", "File"},
    {"FrmMain.MenNew", "New"},
    {"FrmMain.MenOpen", "Open"},
    {"FrmMain.MenRecent", "Recent"},
    {"FrmMain.MenClear", "Clear"},
    {"FrmMain.MenDeactivate", "Deactivate"},
    {"FrmMain.MenExit", "Exit"},
    {"FrmMain.MenWindow", "Window"},
    {"FrmMain.MenTile", "Tile horizontal"},
    {"FrmMain.MenTileVertical", "Tile vertical"},
    {"FrmMain.MenCascade", "Cascade"},
    {"FrmMain.MenArrangeIcons", "Arrange icons"},
    {"FrmMain.MenNext", "Next"},
    {"FrmMain.MenPrevious", "Previous"},
    {"FrmMain.MenHowToUse", "Help"},
    {"FrmMain.MenView", "View"},
    {"FrmMain.MenSettings", "Options"},
    {"FrmMain.MenMonthBrowser", "Month list"},
    {"FrmMain.MenToday", "Today"},
    {"FrmMain.MenDisplayAs", "Display as"},
    {"FrmMain.MenDispTable", "Table"},
    {"FrmMain.MenDispCalendar", "Calendar"},
    {"FrmMain.MenDispChart", "Chart"},
    {"FrmMain.ChartWork", "Work"},
    {"FrmMain.ChartBreak", "Break"},
    {"FrmMain.ChartTarget", "Daily target"},
    {"FrmMain.ChartBalance", "Balance"},
    {"FrmMain.MenSalary", "Salary"},
    {"FrmMain.MenRefresh", "Refresh"},
    {"FrmMain.MenClock", "Clock"},
    {"FrmMain.BtnBegin", "Begin"},
    {"FrmMain.BtnBreak", "Pause"},
    {"FrmMain.BtnContinue", "Continue"},
    {"FrmMain.BtnEnd", "End"},
    {"FrmMain.BtnSave", "Save"},
    {"FrmMain.BtnPrint", "Print"},
    {"FrmMain.BtnDeleteDay", "Delete day(s)"},
    {"FrmMain.BtnInsertDay", "Edit day(s)"},
    {"FrmMain.BtnCopy", "Copy"},
    {"FrmMain.BtnProtect", "Protect"},
    {"FrmMain.BtnSupervisorUnlock", "Disable supervisor protection (temporary)"},
    {"FrmMain.BtnSupervisorLock", "Enable supervisor protection"},
    {"FrmMain.BtnMonthsClear", "Clear list"},
    {"FrmMain.BtnMonthsAdd", "Add file(s)"},
    {"FrmMain.BtnMonthsDelete", "Remove selected file(s)"},
    {"FrmMain.BtnMonthsTotal", "Create overview"},
    {"FrmMain.MenTActivate", "Show timer"},
    {"FrmMain.MenTQuit", "Quit timer"},
    {"FrmMain.m_aMUnnamed", "Unnamed"},
    {"FrmMain.m_aMOverview", "Overview"},
    {"FrmMain.m_aMOverviewLeftOut", "%s is left out of the overview: no password opened it, or it is damaged."},
    {"FrmMain.PopClose", "Close"},
    {"FrmMain.OpdFile", "Corvane Timer Files(*.ctf)|*.ctf|CSV Files (*.csv)|*.csv"},
    {"FrmMain.LblBreakDialogMessage", "You are currently in break..."},
    {"FrmMain.BtnBreakDialogCancel", "Cancel"},
    {"FrmMain.m_aMNo", "No"},
    {"FrmMain.m_aMYes", "Yes"},
    {"FrmMain.m_aMYesToAll", "Yes to all"},
    {"FrmMain.m_aMNoToAll", "No to all"},
    {"FrmMain.m_aMCancel", "Cancel"},
    {"FrmMain.m_aMError", "Error"},
    {"FrmMain.m_aMInformation", "Information"},
    {"FrmMain.m_aMConfirmation", "Confirmation"},
    {"FrmMain.m_aMWarning", "Warning"},
    {"FrmMain.m_aMCorrupted",
     "The file %s contains corrupt lines. A backup has been created as %s. Please correct manually!!"},
    {"FrmMain.m_aMCorrected",
     "The file %s was saved with an older version of Corvane Timer and has been updated. A backup has been "
     "created as %s."},
    {"FrmMain.m_aMOpenFailed", "The file %s cannot be opened!"},
    {"FrmMain.m_aMHoliday", "Vacation         "},
    {"FrmMain.m_aMIllness", "Illness          "},
    {"FrmMain.m_aMSliding", "Sliding day      "},
    {"FrmMain.m_aMHolidayByLand", "Holiday          "},
    {"FrmMain.m_aMSecurityCorruption",
     "Security warning: Supervisor protection is enabled and file has been either modified outside, saved "
     "with protection turned off or password has been changed!"},
    {"FrmMain.m_aMRecoveryFound",
     "Corvane Timer had to end before the changes to %s were saved; they were kept in a copy. Restore "
     "them?"},
    {"FrmMain.m_aMNotAnswering",
     "Corvane Timer is already running but does not answer. Try again in a moment, or end the running "
     "program first."},
    {"FrmUnit.MenFile", "File"},
    {"FrmUnit.MenNew", "New"},
    {"FrmUnit.MenOpen", "Open"},
    {"FrmUnit.MenClose", "Close"},
    {"FrmUnit.MenSave", "Save"},
    {"FrmUnit.MenSaveAs", "Save as ..."},
    {"FrmUnit.MenPrint", "Print"},
    {"FrmUnit.MenPrintPreview", "Print preview"},
    {"FrmUnit.MenCloseAll", "Close all"},
    {"FrmUnit.MenProperties", "Properties"},
    {"FrmUnit.MenExit", "Exit timer"},
    {"FrmUnit.MenEdit", "Edit"},
    {"FrmUnit.MenDeleteDay", "Delete day(s)"},
    {"FrmUnit.MenInsertDay", "Edit day(s)"},
    {"FrmUnit.MenCopy", "Copy"},
    {"FrmUnit.MenCut", "Cut"},
    {"FrmUnit.MenPaste", "Paste"},
    {"FrmUnit.MenProtect", "Protect"},
    {"FrmUnit.MenRemoveProtection", "Remove protection"},
    {"FrmUnit.MenPEditDay", "Edit day(s)"},
    {"FrmUnit.MenPEditBegin", "Edit begin"},
    {"FrmUnit.MenPEditBreaks", "Edit pause"},
    {"FrmUnit.MenPEditEnd", "Edit end"},
    {"FrmUnit.StgTime0", "Date"},
    {"FrmUnit.StgTime1", "Day"},
    {"FrmUnit.StgTime2", "Begin"},
    {"FrmUnit.StgTime3", "Pause"},
    {"FrmUnit.StgTime4", "End"},
    {"FrmUnit.StgTime5", "Pause time"},
    {"FrmUnit.StgTime6", "Total"},
    {"FrmUnit.StgTime7", "Pause"},
    {"FrmUnit.StgTime8", "Comment"},
    {"FrmUnit.StgTime9", "Salary"},
    {"FrmUnit.LblMonth", "Month:"},
    {"FrmUnit.LblDayCurrent", "Is:"},
    {"FrmUnit.LblCurrentMonth", "Is:"},
    {"FrmUnit.LblOverMonth", "Over:"},
    {"FrmUnit.LblDayOver", "Over:"},
    {"FrmUnit.Lblworks", "Work:"},
    {"FrmUnit.LblMworks", "Work:"},
    {"FrmUnit.LblShouldBe", "Should be:"},
    {"FrmUnit.LblOneDay", "Daily settings:"},
    {"FrmUnit.LblDays", "Day(s):"},
    {"FrmUnit.LblLastMonth", "Last month balance"},
    {"FrmUnit.LblDay", "Today:"},
    {"FrmUnit.LblHolidays", "Vacation:"},
    {"FrmUnit.LblSlidings", "Slidings:"},
    {"FrmUnit.LblIllness", "Illness:"},
    {"FrmUnit.LblHolidaysByLand", "Holidays:"},
    {"FrmUnit.LblSalary", "Salary:"},
    {"FrmUnit.EdtLastMonthHours", "Working hours difference of last month"},
    {"FrmUnit.EdtLastMonthMinutes", "Working minutes difference of last month"},
    {"FrmUnit.EdtLastMonthBreakHours", "Break hours difference of last month"},
    {"FrmUnit.EdtLastMonthBreakMinutes", "Break minutes difference of last month"},
    {"FrmUnit.EdtJobHours", "Amount of daily hours to work"},
    {"FrmUnit.EdtJobMinutes", "Amount of daily minutes to work"},
    {"FrmUnit.EdtBreakHours", "Amount of daily pause hours"},
    {"FrmUnit.EdtBreakMinutes", "Amount of daily pause minutes"},
    {"FrmUnit.LblWork", "Working time today"},
    {"FrmUnit.LblBreak", "Pause time today"},
    {"FrmUnit.Lblworksover", "Over working time"},
    {"FrmUnit.Lblbreaksover", "Over pause time"},
    {"FrmUnit.LblMWork", "Total working time this month"},
    {"FrmUnit.LblMBreak", "Total pause time this month"},
    {"FrmUnit.LblMworksover", "Over working time this month"},
    {"FrmUnit.LblMbreaksover", "Over pause time this month"},
    {"FrmUnit.EdtSalary", "Amount of money for one hour, e.g. 15,00"},
    {"FrmUnit.EdtSalaryCurrency",
     "Currency, e.g \x80"
     " or $"},
    {"FrmUnit.m_aMDeleteDay", "Sure to delete day: "},
    {"FrmUnit.m_aMSaveChanges", "Save changes to "},
    {"FrmUnit.m_aMDayFinished", "Working time finished. Overhead "},
    {"FrmUnit.m_aMHours", " hours."},
    {"FrmUnit.m_aMBreakFinished", "Break time finished. Overhead "},
    {"FrmUnit.m_aMGridHeader",
     "Date        Day Begin     Break              End       Pause  T.wrk. T.brk. Salary       Comment"},
    {"FrmUnit.m_aMSaveFailed", "File %s could not be saved!"},
    {"FrmUnit.MenCarryBalance", "Balance from last month"},
    {"FrmUnit.m_aMCarryMissing", "The balance cannot be taken from last month: %s does not exist."},
    {"FrmUnit.m_aMCarryFailed", "The balance cannot be taken from last month: %s cannot be read."},
    {"FrmUnit.m_aMSlept", "The computer slept from %s to %s."},
    {"FrmUnit.m_aMSleepBreak", "Count as break"},
    {"FrmUnit.m_aMSleepWork", "Count as work"},
    {"FrmUnit.m_aMSleepEnd", "End the day at %s"},
    {"FrmUnit.MenUndo", "Undo"},
    {"FrmUnit.MenUndoStep", "Undo %s"},
    {"FrmUnit.MenRedo", "Redo"},
    {"FrmUnit.MenRedoStep", "Redo %s"},
    {"FrmUnit.m_aStepBegin", "Begin"},
    {"FrmUnit.m_aStepBreak", "Break"},
    {"FrmUnit.m_aStepContinue", "Continue"},
    {"FrmUnit.m_aStepEnd", "End"},
    {"FrmUnit.m_aStepEditDay", "Edit day"},
    {"FrmUnit.m_aStepDeleteDay", "Delete day"},
    {"FrmUnit.m_aStepCut", "Cut"},
    {"FrmUnit.m_aStepPaste", "Paste"},
    {"FrmUnit.m_aStepCarryBalance", "Balance from last month"},
    {"FrmUnit.m_aStepSleep", "Time asleep"},
    {"FrmUnit.SvdFile",
     "Corvane Timer Files (*.ctf)|*.ctf|CSV Files (*.csv)|*.csv|Text Export Files (*.txt)|*.txt|HTML Export "
     "Files (*.htm)|*.htm"},
    {"FrmSet.LblBegin", "Begin:"},
    {"FrmSet.LblBreak", "Break(s):"},
    {"FrmSet.LblEnd", "End:"},
    {"FrmSet.LblComment", "Comment:"},
    {"FrmSet.BtnCancel", "Cancel"},
    {"FrmSet.BtnBeginNow", "Now"},
    {"FrmSet.BtnBreakAdd", "Add"},
    {"FrmSet.BtnBreakClear", "Delete"},
    {"FrmSet.BtnHoliday", "Vacation"},  // the button's designed caption; "Vacatopm" was a slip
    {"FrmSet.BtnSlidingDay", "Sliding day"},
    {"FrmSet.BtnIllness", "Illness"},
    {"FrmSet.BtnHolidayByLand", "Holiday"},
    {"FrmSet.m_aMIllegal", "Illegal value. Check your input!"},
    {"FrmOpt.LblAutoSafePath", "Autosafe path:"},
    {"FrmOpt.LblRefreshInterval", "Refresh interval [sec]:"},
    {"FrmOpt.LblWorkTime", "Working time per day (Default):"},
    {"FrmOpt.LblBreakTime", "Break time per day (Default):"},
    {"FrmOpt.LblAutoTXT", "Create TXT-export files automatically"},
    {"FrmOpt.LblAutoHTML", "Create HTML-export files automatically"},
    {"FrmOpt.LblWorkHint", "Hint on overdue"},
    {"FrmOpt.LblBreakHint", "Hint on overdue"},
    {"FrmOpt.LblNoAutoFile", "No automatic files"},
    {"FrmOpt.LblAutoWorkStart", "Begin on program-start"},
    {"FrmOpt.LblAutoWorkEnd", "End on program-end"},
    {"FrmOpt.LblPauseDialog", "Display break-dialog"},
    {"FrmOpt.LblOneInstance", "Allow only one instance of 'Corvane Timer'"},
    {"FrmOpt.LblTabfolders", "Show tabfolders"},
    {"FrmOpt.LblAutoStart", "Run on system startup"},
    {"FrmOpt.LblHighlight", "Use highlight colors in calendar view"},
    {"FrmOpt.LblNoSeconds", "Show no input fields for seconds"},
    {"FrmOpt.LblCarryBalance", "Carry the balance over into a new month"},
    {"FrmOpt.LblAskAfterSleep", "Ask how to count the time the computer slept"},
    {"FrmOpt.LblSalary", "Use salary function"},
    {"FrmOpt.LblDefaultSalary", "Default salary (hour)"},
    {"FrmOpt.LblSupervisorPassword", "Protect time and attendance by supervisor password"},
    {"FrmOpt.m_aMSupervisorWarning",
     "Program will enter protected mode. Did you remember your password? Are you really sure to proceed?"},
    {"FrmOpt.Caption", "Settings"},
    {"FrmOpt.BtnAutoSafePath", "Choose the storage folder"},
    {"FrmOpt.BtnOpenFolder", "Open the storage folder"},
    {"FrmOpt.m_aMFolderNotWritable", "Month files cannot be stored in %s; the storage folder stays as it was."},
    {"FrmOpt.m_aMAutoStartFailed", "Starting at log-in could not be changed: %s"},
    {"FrmPrint.Caption", "Print preview"},
    {"FrmPrint.BtnPrint", "Print"},
    {"FrmPrint.ChkDrawBorder", "Draw border"},
    {"FrmPrint.ChkDrawLines", "Draw lines"},
    {"FrmPrint.BtnPrev", "Previous page"},
    {"FrmPrint.BtnNext", "Next page"},
    {"FrmPrint.ChkPages", "Add page numbers"},
    {"FrmPrint.BtnPrinter", "Printer"},
    {"FrmPrint.BtnZoomIn", "Zoom in"},
    {"FrmPrint.BtnZoomOut", "Zoom out"},
    {"FrmPrint.m_aMPrintFailed", "The pages could not be printed."},
    {"FrmNew.Caption", "Date"},
    {"FrmNew.LblMonth", "Month:"},
    {"FrmNew.LblYear", "Year:"},
    {"FrmNew.BtnCancel", "Cancel"},
    {"FrmPass.Caption", "Password dialog"},
    {"FrmPass.LblPassword", "Enter password"},
    {"FrmPass.BtnCancel", "Cancel"},
    {"FrmPass.LblConfirm", "Confirmation"},
    {"FrmPass.m_aMNoMatch", "Password and confirmation do not match! Correct your input"},
    {"FrmProp.Caption", "Properties"},
    {"FrmProp.LblFileName", "Filename"},
    {"FrmProp.LblFolder", "Folder"},
    {"FrmProp.LblType", "Type"},
    {"FrmProp.LblDate", "Date"},
    {"FrmProp.LblSize", "Size [KB]"},
};

}  // namespace

// Linear scan over the whole table; the first matching key wins. Every one-argument LookupText
// pays this scan, even when the language file has the key.
std::string BuiltInText(std::string_view key) {
  for (const BuiltIn& entry : kBuiltInTexts)
    if (entry.key == key) return std::string(entry.text);
  // An unknown key gives an empty string, which then also becomes the fallback of LookupText.
  return {};
}

// The keys come in table order, so a caller that applies them in sequence starts with the main
// window's texts.
std::vector<std::string> BuiltInKeys() {
  std::vector<std::string> keys;
  for (const BuiltIn& entry : kBuiltInTexts) keys.emplace_back(entry.key);
  return keys;
}

// The store starts empty, so before Apply each lookup returns its fallback, the built-in English
// text.
TextStore::TextStore() : m_store(class_init::Form::Plain) {}

void TextStore::Apply(const std::string& languageFilePath) {
  // The path is recorded even when the file turns out to be missing.
  m_path = languageFilePath;
  // An empty path or a missing file empties the store rather than keeping the earlier language, so
  // lookups return to the built-in texts.
  if (languageFilePath.empty() || !FileExists(languageFilePath)) {
    m_store.Clear();
    return;
  }
  // A file that cannot be read leaves the store empty.
  m_store.Load(languageFilePath);
}

void TextStore::LoadFromText(std::string_view text) {
  // Whatever a failed LoadFromText left behind is cleared, so lookups fall back to the built-in
  // texts instead of a mix.
  if (!m_store.LoadFromText(text)) m_store.Clear();
}

std::string TextStore::LookupText(std::string_view key, std::string_view fallback) const {
  // The fallback is returned when the store lacks key; ShortcutWords::From passes its own member
  // defaults here.
  return m_store.ReadString(key, fallback);
}

std::string TextStore::LookupText(std::string_view key) const {
  // A key missing both from the language file and from the built-in table gives an empty string.
  return LookupText(key, BuiltInText(key));
}

std::string ChooseLanguageFile(const std::string& programFolder) {
  // An empty folder stays empty, so Languages.ini is then looked up relative to the working
  // directory; otherwise a separator is ensured before the name is appended.
  const std::string folder = programFolder.empty() ? programFolder : WithTrailingSeparator(programFolder);
  const std::string listPath = folder + "Languages.ini";
  // Without Languages.ini the result is an empty path, which Apply treats as no file, giving the
  // built-in texts.
  if (!FileExists(listPath)) return {};
  class_init list(class_init::Form::Plain);
  list.Load(listPath);
  // The key is read exactly as written here. An absent key gives empty, which never matches
  // because the loop stops before any empty name could be compared.
  const std::string wanted = list.ReadString("DefautltLanguage", "");
  // Each pair is name then file; ReadNext walks on from the last value found.
  std::string name = list.ReadString("LanguageName", "");
  std::string file = list.ReadString("LanguageFile", "");
  // The search ends at the first pair whose name or file is empty.
  while (!name.empty() && !file.empty()) {
    // e.g. a wanted "Deutsch" that meets a LanguageName "Deutsch" paired with LanguageFile
    // "de.lng" returns folder + "de.lng".
    if (name == wanted) return folder + file;
    // Both keys advance together, so the n-th name is paired with the n-th file.
    name = list.ReadNext("LanguageName");
    file = list.ReadNext("LanguageFile");
  }
  // No matching name gives an empty path, the same result as a missing list.
  return {};
}

}  // namespace ctimer
