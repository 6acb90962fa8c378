#pragma once
// The day editor's model: reads the rows of one day of a month table into a
// form (begin, break list, end, comment) and writes that form back as fresh
// rows. The dialog shows these fields; the clock and the editing commands use
// the same operations without any dialog.

#include <optional>
#include <string>
#include <vector>

#include "core/class_timerfile.h"
#include "core/date_time.h"
#include "core/text_store.h"

namespace ctimer {

// The month window a day editor works on.
class DayEditorTarget {
 public:
  virtual ~DayEditorTarget() = default;
  virtual class_timerfile& TimerFile() = 0;
  // Texts of the daily target fields.
  virtual const std::string& WorkDayHoursText() const = 0;
  virtual const std::string& WorkDayMinutesText() const = 0;
  virtual const std::string& BreakDayHoursText() const = 0;
  virtual const std::string& BreakDayMinutesText() const = 0;
  virtual void RefreshFigures(bool scroll) = 0;
  // Clears WorkHintShown and BreakHintShown.
  virtual void ClearHintFlags() = 0;
  virtual void DisableClock() = 0;
  virtual void RestoreClockState(bool scroll) = 0;
};

// The twelve time fields of the editor.
enum class DayField {
  CbbBeginHour, CbbBeginMinute, CbbBeginSecond,
  CbbBreakHour, CbbBreakMinute, CbbBreakSecond,
  CbbBreakEndHour, CbbBreakEndMinute, CbbBreakEndSecond,
  CbbEndHour, CbbEndMinute, CbbEndSecond,
};
inline constexpr int kDayFieldCount = 12;

// What started a live update of the break list.
enum class BreakTrigger {
  CbbBreakHour, CbbBreakMinute, CbbBreakSecond,
  CbbBreakEndHour, CbbBreakEndMinute, CbbBreakEndSecond,
  Add,
};

struct DayEditorPanels {
  bool PnlBegin = true;
  bool PnlBreak = true;
  bool PnlEnd = true;
  bool PnlComment = true;
};

enum class DayOkResult { Ok, IllegalValue };

// Which field the focus moves to when the user's change leaves `field` with
// exactly two characters; nothing when it stays.
std::optional<DayField> NextFocusField(DayField field, bool secondsVisible, const DayEditorPanels& panels);

class DayEditor {
 public:
  static constexpr std::size_t kCommentMaxLength = 100;

  DayEditor(const TextStore& texts, const Clock& clock);

  void SetTargetUnit(DayEditorTarget* target) { m_target = target; }
  DayEditorTarget* TargetUnit() const { return m_target; }
  const std::string& DayDate() const { return m_dayDate; }
  void SetDayDate(std::string date) { m_dayDate = std::move(date); }
  const std::string& LastDayDate() const { return m_lastDayDate; }
  void SetLastDayDate(std::string date) { m_lastDayDate = std::move(date); }
  // Looked up again by FormShow; the model looks it up at construction.
  const std::string& IllegalValueText() const { return m_illegalValueText; }
  void LookupTexts();
  // The dialog's caption: DayDate, or "DayDate - LastDayDate".
  std::string Caption() const;

  // Fields as the program sets them: no live update runs.
  const std::string& Field(DayField field) const;
  void SetField(DayField field, std::string text);
  const std::string& EdtComment() const { return m_comment; }
  void SetComment(std::string text);  // cut to 100 characters

  // The user typed or chose a value. Runs the live update for break fields
  // and returns the field that should receive the focus, if any.
  std::optional<DayField> UserChangedField(DayField field, std::string text);

  // The break list, always sorted ascending; -1 when nothing is selected.
  const std::vector<std::string>& LisBreaks() const { return m_breaks; }
  int SelectedBreak() const { return m_selected; }
  void SelectBreak(int index);
  // Adds an entry as a caller would (the Break command); no live update.
  void AddBreakEntry(const std::string& entry);

  const DayEditorPanels& Panels() const { return m_panels; }
  void SetPanels(const DayEditorPanels& panels) { m_panels = panels; }
  void ShowAllPanels() { m_panels = DayEditorPanels{}; }
  bool SecondsVisible() const { return m_secondsVisible; }
  void SetSecondsVisible(bool visible) { m_secondsVisible = visible; }
  // Supervisor lock: the begin, break and end controls and the day-type
  // buttons are disabled; the comment stays editable.
  bool Locked() const { return m_locked; }
  void SetLocked(bool locked) { m_locked = locked; }

  void LoadDay();
  void ApplyDay();
  void ClearBegin();
  void ClearEnd();
  void ClearBreakInput();
  void BtnCommentClearClick() { m_comment.clear(); }
  void BtnBreakBeginClearClick();
  void BtnBreakEndClearClick();
  // NoSeconds: after LoadDay the four second fields become "00".
  void ApplyNoSeconds();

  // The live update of the break list; returns the focus target of step 6.
  std::optional<DayField> CbbBreakHourChange(BreakTrigger trigger);

  void BtnBeginNowClick();
  void BtnEndNowClick();
  void BtnBreakBeginNowClick();
  void BtnBreakEndNowClick();
  void BtnBreakAdd() { CbbBreakHourChange(BreakTrigger::Add); }
  void BtnBreakClear();
  void LisBreaksClick();

  void BtnHolidayClick();
  void BtnIllnessClick();
  void BtnSlidingDayClick();
  void BtnHolidayByLandClick();

  // Checks begin and end; on success applies the day, clears the hint flags
  // and re-derives the clock. On IllegalValue nothing is written: the dialog
  // shows IllegalValueText and stays open.
  DayOkResult BtnOKClick();

 private:
  std::string& Ref(DayField field) { return m_fields[static_cast<int>(field)]; }
  void SetGroup(DayField first, const std::string& time, int offset = 0);
  void SetGroupNow(DayField first);
  void SetBreakFieldsFrom(const std::string& entry);
  void InsertSorted(const std::string& entry);
  void DayTypeBase(const std::string& markKey);

  const TextStore& m_texts;
  const Clock& m_clock;
  DayEditorTarget* m_target = nullptr;
  std::string m_dayDate;
  std::string m_lastDayDate;
  std::string m_illegalValueText;
  std::string m_fields[kDayFieldCount];
  std::string m_comment;
  std::vector<std::string> m_breaks;
  int m_selected = -1;
  DayEditorPanels m_panels;
  bool m_secondsVisible = true;
  bool m_locked = false;
};

}  // namespace ctimer
