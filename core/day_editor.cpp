/*
 * Implements the day editor model: twelve time-field strings indexed by DayField, a sorted break
 * list with a selection index, and a comment. LoadDay copies the selected day's rows of the
 * target's timer file into this form; ApplyDay takes the day out of the file and appends fresh
 * rows built from the form, then sorts. UserChangedField moves the focus and runs the live break
 * update, which turns six filled break fields into one "hh:mm:ss-hh:mm:ss" entry. BtnOKClick pads
 * and checks begin and end before ApplyDay. Field groups rely on the enum order: each hour field
 * is followed by its minute and second fields.
 */
#include "core/day_editor.h"

#include <algorithm>
#include <cstdio>

#include "core/duration.h"
#include "core/month_table.h"

namespace ctimer {

namespace {

using F = DayField;

int Index(DayField field) { return static_cast<int>(field); }
// With Index, gives the next field of a group: At(Index(CbbEndHour) + 1) is CbbEndMinute.
DayField At(int index) { return static_cast<DayField>(index); }

// Two characters of a time text from position pos (0-based), or empty.
std::string Part(const std::string& text, std::size_t pos) {
  // Part("08:15:30", 3) is "15"; a text too short yields empty, so an empty time clears all three
  // fields of a group.
  return text.size() >= pos + 2 ? text.substr(pos, 2) : std::string();
}

// Relies on the six break fields being contiguous in DayField.
bool IsBreakField(DayField field) { return field >= F::CbbBreakHour && field <= F::CbbBreakEndSecond; }

BreakTrigger TriggerOf(DayField field) {
  // CbbBreakMinute (index 4) maps to BreakTrigger::CbbBreakMinute (1), since both enums list the
  // six break fields in the same order.
  return static_cast<BreakTrigger>(Index(field) - Index(F::CbbBreakHour));
}

// A time field holds digits only: a sign or a blank would reach the cell
// as it stands ("+8:00:00") and upset every sum built on it.
std::optional<int> TimePart(const std::string& text, int maximum) {
  // More than two characters is rejected; a single digit such as "7" reads as 7.
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > maximum) return std::nullopt;
  return value;
}

std::string TwoDigits(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}

}  // namespace

std::optional<DayField> NextFocusField(DayField field, bool secondsVisible, const DayEditorPanels& panels) {
  const std::optional<DayField> breakStart = panels.PnlBreak ? std::optional(F::CbbBreakHour) : std::nullopt;
  const std::optional<DayField> endStart = panels.PnlEnd ? std::optional(F::CbbEndHour) : std::nullopt;
  switch (field) {
    case F::CbbBeginHour: return F::CbbBeginMinute;
    // A hidden panel gives no focus move rather than a jump past it.
    case F::CbbBeginMinute: return secondsVisible ? std::optional(F::CbbBeginSecond) : breakStart;
    case F::CbbBeginSecond: return breakStart;
    case F::CbbBreakHour: return F::CbbBreakMinute;
    case F::CbbBreakMinute: return secondsVisible ? F::CbbBreakSecond : F::CbbBreakEndHour;
    case F::CbbBreakSecond: return F::CbbBreakEndHour;
    case F::CbbBreakEndHour: return F::CbbBreakEndMinute;
    case F::CbbBreakEndMinute: return secondsVisible ? std::optional(F::CbbBreakEndSecond) : endStart;
    case F::CbbBreakEndSecond: return endStart;
    case F::CbbEndHour: return F::CbbEndMinute;
    case F::CbbEndMinute: return secondsVisible ? std::optional(F::CbbEndSecond) : std::nullopt;
    case F::CbbEndSecond: break;
  }
  return std::nullopt;
}

// Texts are looked up once here; LookupTexts can be called again later.
DayEditor::DayEditor(const TextStore& texts, const Clock& clock) : m_texts(texts), m_clock(clock) {
  LookupTexts();
}

void DayEditor::LookupTexts() { m_illegalValueText = m_texts.LookupText("FrmSet.m_aMIllegal"); }

std::string DayEditor::Caption() const {
  return m_lastDayDate.empty() ? m_dayDate : m_dayDate + " - " + m_lastDayDate;
}

const std::string& DayEditor::Field(DayField field) const { return m_fields[Index(field)]; }

void DayEditor::SetField(DayField field, std::string text) { Ref(field) = std::move(text); }

void DayEditor::SetComment(std::string text) {
  if (text.size() > kCommentMaxLength) text.resize(kCommentMaxLength);
  m_comment = std::move(text);
}

std::optional<DayField> DayEditor::UserChangedField(DayField field, std::string text) {
  // Begin, break and end controls are disabled under the supervisor lock.
  if (m_locked) return std::nullopt;
  Ref(field) = std::move(text);
  // Measured after storing, so it reflects the new text.
  const bool full = Field(field).size() == 2;
  // The break hour's focus comes from the live update, which returns CbbBreakMinute once the hour
  // has two characters.
  if (field == F::CbbBreakHour) return CbbBreakHourChange(BreakTrigger::CbbBreakHour);
  const std::optional<DayField> focus = full ? NextFocusField(field, m_secondsVisible, m_panels) : std::nullopt;
  // The other break fields run the live update for its list change only; their focus comes from
  // NextFocusField.
  if (IsBreakField(field)) CbbBreakHourChange(TriggerOf(field));
  return focus;
}

void DayEditor::SelectBreak(int index) {
  // Any out-of-range index, including -1, clears the selection.
  m_selected = index >= 0 && index < static_cast<int>(m_breaks.size()) ? index : -1;
}

void DayEditor::InsertSorted(const std::string& entry) {
  // upper_bound keeps the list ascending and places an equal entry after the existing ones.
  const auto pos = std::upper_bound(m_breaks.begin(), m_breaks.end(), entry);
  const int index = static_cast<int>(pos - m_breaks.begin());
  m_breaks.insert(pos, entry);
  // Selected 2 with an insert at index 1 makes the selection 3.
  if (m_selected >= index) ++m_selected;  // keeps pointing at the same entry
}

void DayEditor::AddBreakEntry(const std::string& entry) { InsertSorted(entry); }

void DayEditor::BtnBreakClear() {
  m_breaks.clear();
  m_selected = -1;
}

void DayEditor::SetGroup(DayField first, const std::string& time, int offset) {
  // hh:nn:ss, or the second half of a closed break entry with offset 9.
  const auto o = static_cast<std::size_t>(offset);
  Ref(first) = Part(time, o);
  Ref(At(Index(first) + 1)) = Part(time, o + 3);
  Ref(At(Index(first) + 2)) = Part(time, o + 6);
}

void DayEditor::SetBreakFieldsFrom(const std::string& entry) {
  SetGroup(F::CbbBreakHour, entry);
  SetGroup(F::CbbBreakEndHour, entry, 9);
}

void DayEditor::ClearBegin() { SetGroup(F::CbbBeginHour, {}); }
void DayEditor::ClearEnd() { SetGroup(F::CbbEndHour, {}); }
void DayEditor::BtnBreakBeginClearClick() { SetGroup(F::CbbBreakHour, {}); }
void DayEditor::BtnBreakEndClearClick() { SetGroup(F::CbbBreakEndHour, {}); }

void DayEditor::ClearBreakInput() {
  BtnBreakBeginClearClick();
  BtnBreakEndClearClick();
}

void DayEditor::ApplyNoSeconds() {
  for (DayField f : {F::CbbBeginSecond, F::CbbBreakSecond, F::CbbBreakEndSecond, F::CbbEndSecond}) Ref(f) = "00";
}

void DayEditor::LoadDay() {
  std::string begin, end;
  // Cleared before the target check, so without a target the form stays empty.
  BtnBreakClear();
  ClearBreakInput();
  if (!m_target) return;
  const class_timerfile& file = m_target->TimerFile();
  const GridSelection& selection = file.Grid().Selection();
  m_dayDate = file.Cell(ColDate, selection.top);
  // The top row of the grid selection is the day edited; the bottom one only widens the caption
  // and is dropped when equal.
  m_lastDayDate = file.Cell(ColDate, selection.bottom);
  if (m_lastDayDate == m_dayDate) m_lastDayDate.clear();

  for (int r = 0; r < file.RowCount(); ++r) {
    if (file.Cell(ColDate, r) != m_dayDate) continue;
    // Until a begin is found each matching row overwrites begin and comment, so both come from the
    // first row with a begin, or the last row scanned if none has one.
    if (begin.empty()) {
      begin = file.Cell(ColBegin, r);
      SetComment(file.Cell(ColComment, r));
    }
    if (end.empty()) end = file.Cell(ColEnd, r);
    const std::string& pause = file.Cell(ColBreak, r);
    // A 17-character entry is a closed break for the list; an 8-character one is an open break
    // loaded into the break start fields, and it ends the scan.
    if (pause.size() == 17) InsertSorted(pause);
    if (pause.size() == 8) {
      SetGroup(F::CbbBreakHour, pause);
      break;
    }
  }
  // Only a full hh:mm:ss is shown; any other length clears the group.
  SetGroup(F::CbbBeginHour, begin.size() == 8 ? begin : std::string());
  SetGroup(F::CbbEndHour, end.size() == 8 ? end : std::string());
  // The first entry is preloaded and selected unless it is a day-type mark, whose text is not a
  // time.
  if (!m_breaks.empty() && m_breaks.front().size() == 17 && !IsDayTypeMark(m_breaks.front())) {
    SetBreakFieldsFrom(m_breaks.front());
    m_selected = 0;
  }
}

void DayEditor::ApplyDay() {
  if (!m_target) return;
  class_timerfile& file = m_target->TimerFile();
  file.Grid().BeginBatch();
  // Hidden panels below take their values from old, so parts of the day the user could not see are
  // written back as they were.
  TakenDay old = file.TakeDay(m_dayDate);

  if (!m_panels.PnlBreak) {
    BtnBreakClear();
    ClearBreakInput();
    // The list is rebuilt from the old breaks, not from the form.
    for (int r = 0; r < old.breaks.Rows(); ++r) InsertSorted(old.breaks.GetCell(0, r));
  }
  if (!m_panels.PnlBegin) SetGroup(F::CbbBeginHour, old.begin);
  if (!m_panels.PnlEnd) SetGroup(F::CbbEndHour, old.end);
  if (!m_panels.PnlComment) SetComment(old.comment);

  auto timeText = [this](DayField first) {
    const std::string& h = Field(first);
    const std::string& m = Field(At(Index(first) + 1));
    const std::string& s = Field(At(Index(first) + 2));
    // A part-filled time is dropped.
    return h.empty() || m.empty() || s.empty() ? std::string() : h + ":" + m + ":" + s;
  };
  const std::string beginText = timeText(F::CbbBeginHour);
  const std::string endText = timeText(F::CbbEndHour);

  // Rows are appended at the end with only the date set; SortRows puts them in place afterwards.
  auto appendRow = [&file, this]() {
    file.AddRow();
    const int row = file.RowCount() - 1;
    file.SetCell(ColDate, row, m_dayDate);
    return row;
  };
  const int n = static_cast<int>(m_breaks.size());
  if (n > 0) {
    // One row per break: begin and comment on the first, end on the last; with three breaks, begin
    // goes on j = 0 and end on j = 2.
    for (int j = 0; j < n; ++j) {
      const int row = appendRow();
      file.SetCell(ColBreak, row, m_breaks[static_cast<std::size_t>(j)]);
      if (j == 0) {
        if (!beginText.empty()) file.SetCell(ColBegin, row, beginText);
        file.SetCell(ColComment, row, m_comment);
      }
      if (j == n - 1 && !endText.empty()) file.SetCell(ColEnd, row, endText);
    }
  } else {
    const int row = appendRow();
    file.SetCell(ColComment, row, m_comment);
    if (!beginText.empty()) file.SetCell(ColBegin, row, beginText);
    if (!endText.empty()) file.SetCell(ColEnd, row, endText);
    const std::string openBreak = timeText(F::CbbBreakHour);
    // Without breaks, a started break is stored only while the day has no end.
    if (endText.empty() && !openBreak.empty()) file.SetCell(ColBreak, row, openBreak);
  }
  file.SortRows();
  // EndBatch closes the batch opened above, after the sort.
  file.Grid().EndBatch();
  m_target->RefreshFigures(false);
}

std::optional<DayField> DayEditor::CbbBreakHourChange(BreakTrigger trigger) {
  static constexpr DayField kBreakFields[] = {F::CbbBreakHour,    F::CbbBreakMinute,    F::CbbBreakSecond,
                                              F::CbbBreakEndHour, F::CbbBreakEndMinute, F::CbbBreakEndSecond};
  // The entry is built only when all six break fields hold text.
  const bool complete =
      std::none_of(std::begin(kBreakFields), std::end(kBreakFields), [this](DayField f) { return Field(f).empty(); });
  if (complete) {
    int values[6];
    for (int i = 0; i < 6; ++i) {
      const bool hour = i % 3 == 0;
      // A part that is not a valid number is written as 0 and its field reset to "00": a minute of
      // "75" becomes "00".
      const std::optional<int> v = TimePart(Field(kBreakFields[i]), hour ? 23 : 59);
      if (!v) {
        values[i] = 0;
        Ref(kBreakFields[i]) = "00";
      } else {
        values[i] = *v;
      }
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d-%02d:%02d:%02d", values[0], values[1], values[2], values[3],
                  values[4], values[5]);
    std::string entry = buf;
    std::replace(entry.begin(), entry.end(), ' ', '0');

    // Editing with a non-empty list replaces the selected entry, reinserts it in sorted place and
    // selects it; with nothing selected the list is unchanged.
    if (!m_breaks.empty() && trigger != BreakTrigger::Add) {
      if (m_selected >= 0) {
        m_breaks.erase(m_breaks.begin() + m_selected);
        m_selected = -1;
        const auto pos = std::upper_bound(m_breaks.begin(), m_breaks.end(), entry);
        m_selected = static_cast<int>(pos - m_breaks.begin());
        m_breaks.insert(pos, entry);
      }
    } else {
      // A duplicate on Add or into an empty list is dropped, and the early return also skips the
      // focus step below.
      if (std::find(m_breaks.begin(), m_breaks.end(), entry) != m_breaks.end()) return std::nullopt;
      const auto pos = std::upper_bound(m_breaks.begin(), m_breaks.end(), entry);
      const int index = static_cast<int>(pos - m_breaks.begin());
      m_breaks.insert(pos, entry);
      m_selected = index;
    }
  }
  // Focus moves to the minute once the hour holds two characters, for the hour field and for Add.
  if ((trigger == BreakTrigger::CbbBreakHour || trigger == BreakTrigger::Add) &&
      Field(F::CbbBreakHour).size() == 2)
    return F::CbbBreakMinute;
  return std::nullopt;
}

void DayEditor::SetGroupNow(DayField first) {
  // The injected clock, so a FixedClock gives fixed values.
  const DateTime now = m_clock.Now();
  Ref(first) = TwoDigits(now.hour);
  Ref(At(Index(first) + 1)) = TwoDigits(now.minute);
  Ref(At(Index(first) + 2)) = TwoDigits(now.second);
}

void DayEditor::BtnBeginNowClick() { SetGroupNow(F::CbbBeginHour); }
void DayEditor::BtnEndNowClick() { SetGroupNow(F::CbbEndHour); }
void DayEditor::BtnBreakBeginNowClick() { SetGroupNow(F::CbbBreakHour); }
void DayEditor::BtnBreakEndNowClick() { SetGroupNow(F::CbbBreakEndHour); }

void DayEditor::LisBreaksClick() {
  if (m_selected < 0) return;
  const std::string& entry = m_breaks[static_cast<std::size_t>(m_selected)];
  // Only a 17-character entry whose last character is not a blank fills the break fields.
  if (entry.size() == 17 && entry[16] != ' ') SetBreakFieldsFrom(entry);
}

void DayEditor::DayTypeBase(const std::string& markKey) {
  ClearBegin();
  ClearBreakInput();
  ClearEnd();
  // Every day type begins at 00:00:00 and gets an end equal to the daily targets.
  SetGroup(F::CbbBeginHour, "00:00:00");
  // Static, so the references below stay valid without a target.
  static const std::string kNone;
  const std::string& wh = m_target ? m_target->WorkDayHoursText() : kNone;
  const std::string& wm = m_target ? m_target->WorkDayMinutesText() : kNone;
  const std::string& bh = m_target ? m_target->BreakDayHoursText() : kNone;
  const std::string& bm = m_target ? m_target->BreakDayMinutesText() : kNone;
  int minutes = ToIntOr(wm, 0) + ToIntOr(bm, 0);
  int hours = ToIntOr(wh, 0) + ToIntOr(bh, 0);
  // Example: work 8:30 plus break 0:45 gives 75 minutes, so the end fields become "9", "15", "00".
  if (minutes > 59) {
    minutes -= 60;
    hours += 1;
  }
  // Plain numbers: OK pads a single digit.
  Ref(F::CbbEndHour) = std::to_string(hours);
  Ref(F::CbbEndMinute) = std::to_string(minutes);
  Ref(F::CbbEndSecond) = "00";
  BtnBreakClear();
  // The mark text becomes the only break entry; IsDayTypeMark recognizes it later.
  InsertSorted(m_texts.LookupText(markKey));
}

void DayEditor::BtnHolidayClick() { DayTypeBase("FrmMain.m_aMHoliday"); }
void DayEditor::BtnIllnessClick() { DayTypeBase("FrmMain.m_aMIllness"); }
void DayEditor::BtnHolidayByLandClick() { DayTypeBase("FrmMain.m_aMHolidayByLand"); }

void DayEditor::BtnSlidingDayClick() {
  DayTypeBase("FrmMain.m_aMSliding");
  // The end is then the daily break target alone, overwriting the sum set above.
  Ref(F::CbbEndHour) = m_target ? m_target->BreakDayHoursText() : std::string();
  Ref(F::CbbEndMinute) = m_target ? m_target->BreakDayMinutesText() : std::string();
}

DayOkResult DayEditor::BtnOKClick() {
  static constexpr DayField kChecked[] = {F::CbbBeginHour, F::CbbBeginMinute, F::CbbBeginSecond,
                                          F::CbbEndHour,   F::CbbEndMinute,   F::CbbEndSecond};
  bool failed = false;
  for (DayField f : kChecked) {
    std::string& text = Ref(f);
    // Single digits are padded first, "7" to "07"; this stays in the fields even when the check
    // fails.
    if (text.size() == 1) text.insert(0, 1, '0');
  }
  for (DayField f : kChecked) {
    const std::string& text = Field(f);
    // Empty fields pass; ApplyDay drops any part-filled time.
    if (text.empty()) continue;
    const bool hour = f == F::CbbBeginHour || f == F::CbbEndHour;
    if (!TimePart(text, hour ? 23 : 59)) failed = true;
  }
  // Returns before ApplyDay, so the file is untouched.
  if (failed) return DayOkResult::IllegalValue;
  ApplyDay();
  // Without a target ApplyDay returned at once, yet Ok is still reported.
  if (m_target) {
    m_target->ClearHintFlags();
    m_target->DisableClock();
    m_target->RestoreClockState(false);
  }
  return DayOkResult::Ok;
}

}  // namespace ctimer
