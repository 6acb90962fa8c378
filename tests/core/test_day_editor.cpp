/*
 * Drives DayEditor against a fake month window to check how one day's rows are loaded into the
 * edit fields, validated and written back. FakeTarget owns a MonthTable whose row 0 is never
 * filled or read. The fixture's Load fills the later rows, selects one of them and calls LoadDay.
 * Tests then edit fields, call BtnOKClick or ApplyDay and compare the table rows with the expected
 * ones. A fixed clock makes the now buttons predictable. Group and TypeBreak rely on the DayField
 * enum listing hour, minute and second next to each other, with break start directly before break
 * end.
 */
#include "core/day_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/month_table.h"

namespace ctimer {
namespace {

using F = DayField;

// One table row as its five cell texts in column order. pause holds a closed break such as
// 12:00:00-12:30:00, an open break start, or a day-type mark.
struct Row {
  std::string date, begin, pause, end, comment;
};

// A month window as the editor sees it.
class FakeTarget : public DayEditorTarget {
 public:
  // The tests read every outcome straight from this table.
  MonthTable table;
  // Built on table, so table must be declared above it; member order makes sure table is
  // constructed first.
  class_timerfile file{table};
  // Workday and break length texts that the day-type buttons read; the button test overwrites them
  // for each case.
  std::string workHours = "8", workMinutes = "0", breakHours = "1", breakMinutes = "0";
  // Counted so tests can check that OK refreshed the figures and restored the clock exactly once.
  int refreshes = 0, restores = 0;
  bool hintsCleared = false;

  class_timerfile& TimerFile() override { return file; }
  const std::string& WorkDayHoursText() const override { return workHours; }
  const std::string& WorkDayMinutesText() const override { return workMinutes; }
  const std::string& BreakDayHoursText() const override { return breakHours; }
  const std::string& BreakDayMinutesText() const override { return breakMinutes; }
  void RefreshFigures(bool) override { ++refreshes; }
  void ClearHintFlags() override { hintsCleared = true; }
  void DisableClock() override {}
  void RestoreClockState(bool) override { ++restores; }

  // Row count is one more than rows.size() because row 0 stays unused, so rows[i] lands in table
  // row i+1.
  void SetRows(const std::vector<Row>& rows) {
    table.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      table.SetCell(ColDate, r, rows[i].date);
      table.SetCell(ColBegin, r, rows[i].begin);
      table.SetCell(ColBreak, r, rows[i].pause);
      table.SetCell(ColEnd, r, rows[i].end);
      table.SetCell(ColComment, r, rows[i].comment);
    }
  }
  // Reads back from row 1, mirroring SetRows, so the result can be compared with the vector that
  // was loaded.
  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    for (int r = 1; r < table.RowCount(); ++r)
      rows.push_back({table.Cell(ColDate, r), table.Cell(ColBegin, r), table.Cell(ColBreak, r),
                      table.Cell(ColEnd, r), table.Cell(ColComment, r)});
    return rows;
  }
  // Marks row as the selected one, which LoadDay uses to find the day to edit.
  void SelectRow(int row) { table.SetSelection({1, row, 9, row}); }
};

// Needed for EXPECT_EQ on vectors of Row; PrintTo makes gtest print a failing Row as its five
// cells.
bool operator==(const Row& a, const Row& b) {
  return a.date == b.date && a.begin == b.begin && a.pause == b.pause && a.end == b.end && a.comment == b.comment;
}

void PrintTo(const Row& r, std::ostream* os) {
  *os << "{" << r.date << "|" << r.begin << "|" << r.pause << "|" << r.end << "|" << r.comment << "}";
}

class DayEditorTest : public ::testing::Test {
 protected:
  // The editor keeps texts and clock, which are declared before it and so are constructed first;
  // the target is attached afterwards.
  DayEditorTest() : editor(texts, clock) { editor.SetTargetUnit(&target); }

  // Order matters: the rows must exist and a row must be selected before LoadDay reads them.
  void Load(const std::vector<Row>& rows, int selectRow) {
    target.SetRows(rows);
    target.SelectRow(selectRow);
    editor.LoadDay();
  }
  // Joins a field with the two fields after it. For example, Group(CbbBeginHour) gives "08:00:00"
  // from the begin hour, minute and second.
  std::string Group(F first) const {
    const int i = static_cast<int>(first);
    return editor.Field(first) + ":" + editor.Field(static_cast<F>(i + 1)) + ":" + editor.Field(static_cast<F>(i + 2));
  }
  // Goes through UserChangedField, as typing does, so the live break-list update runs. SetField
  // does not trigger it. Order: start hour, minute, second, then end hour, minute, second.
  void TypeBreak(const std::vector<std::string>& six) {
    for (int i = 0; i < 6; ++i) editor.UserChangedField(static_cast<F>(static_cast<int>(F::CbbBreakHour) + i), six[i]);
  }

  TextStore texts;
  FixedClock clock{DateTime{2024, 5, 14, 9, 30, 15}};
  FakeTarget target;
  DayEditor editor;
};

// A row of another day that every write-back must leave in place.
const Row kOther{"2024-05-13", "07:00:00", "", "15:00:00", "other"};

TEST_F(DayEditorTest, dayWithTwoBreaks_loadsAndIsWrittenBackAsTwoRows) {
  // Row 1 is kOther, so selecting row 2 opens 2024-05-14. Begin and comment come from the day's
  // first row, end from its last row, and each break row gives one list entry.
  Load({kOther,
        {"2024-05-14", "08:00:00", "12:00:00-12:30:00", "", "Doc visit"},
        {"2024-05-14", "", "15:00:00-15:10:00", "17:00:00", ""}},
       2);
  EXPECT_EQ(editor.DayDate(), "2024-05-14");
  EXPECT_EQ(Group(F::CbbBeginHour), "08:00:00");
  EXPECT_EQ(Group(F::CbbEndHour), "17:00:00");
  EXPECT_EQ(editor.EdtComment(), "Doc visit");
  ASSERT_EQ(editor.LisBreaks().size(), 2u);
  EXPECT_EQ(editor.SelectedBreak(), 0);
  EXPECT_EQ(Group(F::CbbBreakHour), "12:00:00");
  EXPECT_EQ(Group(F::CbbBreakEndHour), "12:30:00");

  // Writing back unchanged fields must rebuild the same rows: the first break with the begin and
  // the comment, the second break with the end.
  ASSERT_EQ(editor.BtnOKClick(), DayOkResult::Ok);
  const std::vector<Row> expected{kOther,
                                  {"2024-05-14", "08:00:00", "12:00:00-12:30:00", "", "Doc visit"},
                                  {"2024-05-14", "", "15:00:00-15:10:00", "17:00:00", ""}};
  EXPECT_EQ(target.Rows(), expected);
  EXPECT_TRUE(target.hintsCleared);
  EXPECT_EQ(target.restores, 1);
  EXPECT_GE(target.refreshes, 1);
}

TEST_F(DayEditorTest, openBreak_goesToStartFieldsAndIsWrittenBack) {
  // A pause without "-end" is an open break: it is not listed, it is shown in the start fields and
  // it is written back as it was.
  Load({{"2024-05-14", "08:00:00", "12:00:00", "", "x"}}, 1);
  EXPECT_TRUE(editor.LisBreaks().empty());
  EXPECT_EQ(Group(F::CbbBreakHour), "12:00:00");
  ASSERT_EQ(editor.BtnOKClick(), DayOkResult::Ok);
  EXPECT_EQ(target.Rows(), (std::vector<Row>{{"2024-05-14", "08:00:00", "12:00:00", "", "x"}}));
}

TEST_F(DayEditorTest, noSeconds_replacesSecondsOfBeginAndEndOnly) {
  // Seconds are zeroed in begin (08:15:42 to 08:15:00) and end (16:59:59 to 16:59:00), while the
  // break entry keeps its seconds.
  Load({{"2024-05-14", "08:15:42", "12:00:10-12:30:20", "16:59:59", ""}}, 1);
  editor.SetSecondsVisible(false);
  editor.ApplyNoSeconds();
  ASSERT_EQ(editor.BtnOKClick(), DayOkResult::Ok);
  EXPECT_EQ(target.Rows(), (std::vector<Row>{{"2024-05-14", "08:15:00", "12:00:10-12:30:20", "16:59:00", ""}}));
}

TEST_F(DayEditorTest, okChecksBeginAndEnd) {
  struct Case {
    const char* hour;
    const char* minute;
    DayOkResult result;
    const char* written;  // begin cell after OK
  };
  // On IllegalValue the begin cell keeps 07:00:00. An empty hour with minute 15 is accepted and
  // clears begin, and "8","05" is padded to 08:05:00.
  const Case cases[] = {
      {"8", "05", DayOkResult::Ok, "08:05:00"},      {"24", "00", DayOkResult::IllegalValue, "07:00:00"},
      {"", "15", DayOkResult::Ok, ""},               {"ab", "00", DayOkResult::IllegalValue, "07:00:00"},
      {"23", "60", DayOkResult::IllegalValue, "07:00:00"}, {"0", "0", DayOkResult::Ok, "00:00:00"},
      // Digits only: a sign or a blank never reaches the cell.
      {"+8", "00", DayOkResult::IllegalValue, "07:00:00"}, {"-0", "00", DayOkResult::IllegalValue, "07:00:00"},
      {"08", "-5", DayOkResult::IllegalValue, "07:00:00"}, {" 8", "00", DayOkResult::IllegalValue, "07:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hour) + ":" + c.minute);
    // Reloaded for each case so a write from one case does not leak into the next.
    Load({{"2024-05-14", "07:00:00", "", "", "keep"}}, 1);
    editor.SetField(F::CbbBeginHour, c.hour);
    editor.SetField(F::CbbBeginMinute, c.minute);
    editor.SetField(F::CbbBeginSecond, "00");
    EXPECT_EQ(editor.BtnOKClick(), c.result);
    EXPECT_EQ(target.Rows().at(0).begin, c.written);
    EXPECT_EQ(target.Rows().at(0).comment, "keep");
  }
}

TEST_F(DayEditorTest, illegalEnd_writesNothingAndKeepsHints) {
  Load({kOther, {"2024-05-14", "08:00:00", "", "", ""}}, 2);
  const std::vector<Row> before = target.Rows();
  // The minute is set first. A minute of 99 makes OK fail, so the table stays as it was and the
  // hint flags stay set.
  editor.SetField(F::CbbEndMinute, "99");
  editor.SetField(F::CbbEndHour, "17");
  editor.SetField(F::CbbEndSecond, "00");
  EXPECT_EQ(editor.BtnOKClick(), DayOkResult::IllegalValue);
  EXPECT_EQ(target.Rows(), before);
  EXPECT_FALSE(target.hintsCleared);
  EXPECT_EQ(editor.IllegalValueText(), "Illegal value. Check your input!");
}

TEST_F(DayEditorTest, liveUpdate_addsThenChangesSelectedEntry) {
  Load({{"2024-05-14", "08:00:00", "", "", ""}}, 1);
  // The end second 75 is out of range; it is shown as 00 and the entry is built with 00.
  TypeBreak({"12", "00", "00", "12", "30", "75"});
  ASSERT_EQ(editor.LisBreaks(), (std::vector<std::string>{"12:00:00-12:30:00"}));
  EXPECT_EQ(editor.SelectedBreak(), 0);
  EXPECT_EQ(editor.Field(F::CbbBreakEndSecond), "00");

  // Changing a field of the selected entry replaces that entry instead of adding a second one.
  editor.UserChangedField(F::CbbBreakEndMinute, "45");
  EXPECT_EQ(editor.LisBreaks(), (std::vector<std::string>{"12:00:00-12:45:00"}));

  editor.BtnBreakAdd();  // same text: nothing added
  EXPECT_EQ(editor.LisBreaks().size(), 1u);
  // With both hours moved to 09, the text differs, so Add inserts it. The list stays in time order
  // and the new entry is selected at index 0.
  editor.SetField(F::CbbBreakHour, "09");
  editor.SetField(F::CbbBreakEndHour, "09");
  editor.BtnBreakAdd();
  EXPECT_EQ(editor.LisBreaks(), (std::vector<std::string>{"09:00:00-09:45:00", "12:00:00-12:45:00"}));
  EXPECT_EQ(editor.SelectedBreak(), 0);

  // Each break gets its own row: the 09:00 break shares row 0 with the begin, so the 12:00 break
  // is in row 1.
  ASSERT_EQ(editor.BtnOKClick(), DayOkResult::Ok);
  EXPECT_EQ(target.Rows().size(), 2u);
  EXPECT_EQ(target.Rows()[1].pause, "12:00:00-12:45:00");
}

TEST_F(DayEditorTest, liveUpdate_signedBreakField_becomesZero) {
  Load({{"2024-05-14", "08:00:00", "", "", ""}}, 1);
  // "+9" and "-0" count as zero, and the fields are rewritten as "00".
  TypeBreak({"+9", "00", "00", "12", "-0", "00"});
  EXPECT_EQ(editor.LisBreaks(), (std::vector<std::string>{"00:00:00-12:00:00"}));
  EXPECT_EQ(editor.Field(F::CbbBreakHour), "00");
  EXPECT_EQ(editor.Field(F::CbbBreakEndMinute), "00");
}

TEST_F(DayEditorTest, liveUpdate_withAFieldEmpty_changesNothing) {
  Load({{"2024-05-14", "08:00:00", "", "", ""}}, 1);
  // No entry is built until all six break fields hold text.
  TypeBreak({"12", "00", "00", "12", "30", ""});
  EXPECT_TRUE(editor.LisBreaks().empty());
}

TEST_F(DayEditorTest, focusAdvance_followsVisibleFields) {
  Load({{"2024-05-14", "", "", "", ""}}, 1);
  // A two-digit entry moves the focus to the next field; a single digit keeps it. The last end
  // field has no next field.
  EXPECT_EQ(editor.UserChangedField(F::CbbBeginHour, "08"), F::CbbBeginMinute);
  EXPECT_EQ(editor.UserChangedField(F::CbbBeginHour, "8"), std::nullopt);
  EXPECT_EQ(editor.UserChangedField(F::CbbBreakHour, "12"), F::CbbBreakMinute);
  EXPECT_EQ(editor.UserChangedField(F::CbbEndSecond, "00"), std::nullopt);

  // The second argument of NextFocusField says whether seconds are shown; with false, a minute
  // field skips to the next group. With only the first panel on, the cases below expect focus to
  // stop where the next field is in a panel that is off.
  DayEditorPanels beginOnly{true, false, false, false};
  EXPECT_EQ(NextFocusField(F::CbbBeginMinute, false, beginOnly), std::nullopt);
  EXPECT_EQ(NextFocusField(F::CbbBeginMinute, true, beginOnly), F::CbbBeginSecond);
  EXPECT_EQ(NextFocusField(F::CbbBeginMinute, false, DayEditorPanels{}), F::CbbBreakHour);
  EXPECT_EQ(NextFocusField(F::CbbBreakMinute, false, beginOnly), F::CbbBreakEndHour);
  EXPECT_EQ(NextFocusField(F::CbbBreakEndMinute, false, DayEditorPanels{}), F::CbbEndHour);
  EXPECT_EQ(NextFocusField(F::CbbBreakEndSecond, true, beginOnly), std::nullopt);
  EXPECT_EQ(NextFocusField(F::CbbEndMinute, false, DayEditorPanels{}), std::nullopt);
}

TEST_F(DayEditorTest, dayTypeButtons_setBeginEndAndMark) {
  struct Case {
    const char* wh;
    const char* wm;
    const char* bh;
    const char* bm;
    void (DayEditor::*button)();
    const char* endHour;
    const char* endMinute;
    const char* written;
    const char* mark;
  };
  // End equals work time plus break. For example, 8:00 + 0:45 = 8:45 and 7:40 + 0:30 = 8:10, while
  // a sliding day ends after the break alone (1:00). Each mark is a 17-character text padded with
  // blanks.
  const Case cases[] = {
      {"8", "0", "0", "45", &DayEditor::BtnHolidayClick, "8", "45", "08:45:00", "Vacation         "},
      {"7", "40", "0", "30", &DayEditor::BtnIllnessClick, "8", "10", "08:10:00", "Illness          "},
      {"8", "0", "1", "0", &DayEditor::BtnSlidingDayClick, "1", "0", "01:00:00", "Sliding day      "},
      {"8", "0", "1", "0", &DayEditor::BtnHolidayByLandClick, "9", "0", "09:00:00", "Holiday          "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark);
    target.workHours = c.wh;
    target.workMinutes = c.wm;
    target.breakHours = c.bh;
    target.breakMinutes = c.bm;
    Load({{"2024-05-14", "08:00:00", "12:00:00-12:30:00", "17:00:00", "c"}}, 1);
    (editor.*c.button)();
    // Every button sets begin to 00:00:00 and replaces the old break with the mark.
    EXPECT_EQ(Group(F::CbbBeginHour), "00:00:00");
    EXPECT_EQ(editor.Field(F::CbbEndHour), c.endHour);
    EXPECT_EQ(editor.Field(F::CbbEndMinute), c.endMinute);
    EXPECT_EQ(editor.LisBreaks(), (std::vector<std::string>{c.mark}));
    ASSERT_EQ(editor.BtnOKClick(), DayOkResult::Ok);
    EXPECT_EQ(target.Rows(), (std::vector<Row>{{"2024-05-14", "00:00:00", c.mark, c.written, "c"}}));
  }
}

TEST_F(DayEditorTest, clickingAnEntry_fillsBreakFieldsOnlyForClosedBreaks) {
  // Clicking a day-type mark leaves the break fields alone, so the 07 typed before survives.
  Load({{"2024-05-14", "00:00:00", "Vacation         ", "09:00:00", ""}}, 1);
  editor.SetField(F::CbbBreakHour, "07");
  editor.SelectBreak(0);
  editor.LisBreaksClick();
  EXPECT_EQ(editor.Field(F::CbbBreakHour), "07");

  // Selecting row 1 loads both rows of the day; entry 1 is the 12:00 break, whose times fill both
  // field groups.
  Load({{"2024-05-14", "08:00:00", "10:00:00-10:15:00", "", ""},
        {"2024-05-14", "", "12:00:00-12:30:00", "", ""}},
       1);
  editor.SelectBreak(1);
  editor.LisBreaksClick();
  EXPECT_EQ(Group(F::CbbBreakHour), "12:00:00");
  EXPECT_EQ(Group(F::CbbBreakEndHour), "12:30:00");
}

TEST_F(DayEditorTest, beginPanelOnly_keepsBreaksEndAndComment) {
  Load({{"2024-05-14", "08:00:00", "12:00:00-12:30:00", "", "note"},
        {"2024-05-14", "", "15:00:00-15:10:00", "17:00:00", ""}},
       1);
  // With only the begin panel on, clearing the other panels must not reach the table: breaks, end
  // and comment are written as loaded.
  editor.SetPanels({true, false, false, false});
  editor.ClearBreakInput();
  editor.BtnBreakClear();
  editor.ClearEnd();
  editor.BtnCommentClearClick();
  editor.SetField(F::CbbBeginHour, "07");
  ASSERT_EQ(editor.BtnOKClick(), DayOkResult::Ok);
  EXPECT_EQ(target.Rows(), (std::vector<Row>{{"2024-05-14", "07:00:00", "12:00:00-12:30:00", "", "note"},
                                             {"2024-05-14", "", "15:00:00-15:10:00", "17:00:00", ""}}));
}

TEST_F(DayEditorTest, applyWithEverythingEmpty_leavesOnlyTheDate) {
  Load({{"2024-05-14", "08:00:00", "12:00:00-12:30:00", "", "note"},
        {"2024-05-14", "", "15:00:00-15:10:00", "17:00:00", ""},
        kOther},
       1);
  editor.ClearBegin();
  editor.ClearBreakInput();
  editor.BtnBreakClear();
  editor.ClearEnd();
  editor.BtnCommentClearClick();
  // The day's two rows become one row that holds only the date, and that row follows kOther in the
  // expected result.
  editor.ApplyDay();
  EXPECT_EQ(target.Rows(), (std::vector<Row>{kOther, {"2024-05-14", "", "", "", ""}}));
}

TEST_F(DayEditorTest, nowButtonsAndCommentLimit) {
  // The clock is fixed at 09:30:15, so "now" fills exactly that time.
  editor.BtnBreakEndNowClick();
  EXPECT_EQ(Group(F::CbbBreakEndHour), "09:30:15");
  editor.SetComment(std::string(150, 'x'));
  // A comment of 150 characters is cut to 100.
  EXPECT_EQ(editor.EdtComment().size(), 100u);
}

TEST_F(DayEditorTest, withoutTarget_loadAndApplyDoNothing) {
  target.SetRows({{"2024-05-14", "08:00:00", "", "", ""}});
  // With no target, ApplyDay writes nothing, so the row keeps 08:00:00.
  editor.SetTargetUnit(nullptr);
  editor.SetDayDate("2024-05-14");
  editor.ApplyDay();
  EXPECT_EQ(target.Rows().at(0).begin, "08:00:00");
}

}  // namespace
}  // namespace ctimer
