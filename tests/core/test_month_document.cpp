/*
 * Exercises MonthDocument end to end: defaults taken from Settings, saving the month file with its
 * text and HTML exports, password and supervisor protection, the outcomes of opening good,
 * damaged, legacy and unreadable files, the automatic month file, close decisions, and day editing
 * through the table and DayEditor. Every test gets its own temporary folder and a FixedClock that
 * it moves forward to drive the begin, break and end clicks. Most tests call RecordDay first and
 * then check the figures, tables and files that result.
 */
#include "core/month_document.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/month_table.h"

namespace ctimer {
namespace {

namespace fs = std::filesystem;

// Every test date falls in May 2024, with seconds at zero.
DateTime At(int day, int hour, int minute) { return DateTime{2024, 5, day, hour, minute, 0}; }

// Reads the file's raw bytes. A missing file gives an empty string, which the tests use to compare
// contents before and after.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MonthDocumentTest : public ::testing::Test {
 protected:
  // The folder name joins the random seed and the test name, so each test writes to its own
  // folder. remove_all clears anything left from an earlier run. Both export flags are on, so a
  // plain Save also writes the .txt and .htm files.
  MonthDocumentTest() {
    folder = fs::temp_directory_path() /
             ("ctimer_doc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    settings.AutoTXT = true;
    settings.AutoHTML = true;
  }
  ~MonthDocumentTest() override { fs::remove_all(folder); }

  std::string PathOf(const std::string& name) const { return (folder / name).string(); }
  // A month of May with one worked day, saved under name.
  void RecordDay(MonthDocument& doc) {
    doc.FillNewMonth(2024, 5);
    doc.RestoreClockState(true);
    clock.Set(At(14, 8, 0));
    doc.BtnBeginClick();
    clock.Set(At(14, 16, 30));
    doc.BtnEndClick();
  }

  fs::path folder;
  Settings settings;
  TextStore texts;
  // Starting at 14 May 08:00 makes 2024-05-14 today in every new document. Tests call Set to move
  // time on.
  FixedClock clock{At(14, 8, 0)};
};

// The non-numeric minutes setting falls back to "0". Break hours default to "1" when the settings
// give none. WorkPerDay combines the two work fields as 07:00.
TEST_F(MonthDocumentTest, creation_takesDefaultsFromSettings) {
  settings.WorkHours = "7";
  settings.WorkMinutes = "x";
  settings.DefaultSalary = "20,50";
  settings.Currency = "USD";
  MonthDocument doc(settings, texts, clock);
  EXPECT_EQ(doc.Inputs().EdtWorkDayHours, "7");
  EXPECT_EQ(doc.Inputs().EdtWorkDayMinutes, "0");
  EXPECT_EQ(doc.Inputs().EdtBreakDayHours, "1");
  EXPECT_EQ(doc.Inputs().EdtSalaryAmount, "20,50");
  EXPECT_EQ(doc.Inputs().EdtSalaryCurrency, "USD");
  EXPECT_EQ(doc.TimerFile().WorkPerDay(), "07:00");
  EXPECT_EQ(doc.TodayDate(), "2024-05-14");
  EXPECT_EQ(doc.FilePath(), "Unnamed");
  EXPECT_EQ(doc.Caption(), "Unnamed");
  EXPECT_EQ(doc.TodayTitle(), "Today:");
  EXPECT_FALSE(doc.Modified());
}

// A fresh month has a header row plus one row per day, so the 14th is row 14. Reopening restores
// the cells, the 08:30 month total and the Ended clock state from the saved XML. The exports are
// listed in the order txt, htm.
TEST_F(MonthDocumentTest, save_writesMonthFileThenTextAndHtmlExports) {
  MonthDocument doc(settings, texts, clock);
  RecordDay(doc);
  EXPECT_TRUE(doc.Modified());
  const std::string path = PathOf("2024-05 May.ctf");
  doc.SetFileName(path);
  doc.SetModified(true);
  const SaveOutcome out = doc.Save();
  EXPECT_TRUE(out.Written);
  EXPECT_FALSE(out.Failed);
  EXPECT_FALSE(doc.Modified());
  EXPECT_EQ(out.ExportsWritten, (std::vector<std::string>{PathOf("2024-05 May.txt"), PathOf("2024-05 May.htm")}));
  EXPECT_NE(ReadAll(path).find("<?xml"), std::string::npos);
  EXPECT_NE(ReadAll(PathOf("2024-05 May.txt")).find("08:30"), std::string::npos);
  EXPECT_NE(ReadAll(PathOf("2024-05 May.htm")).find("08:30"), std::string::npos);

  MonthDocument reopened(settings, texts, clock);
  ASSERT_EQ(reopened.Open(path), LoadOk);
  EXPECT_EQ(reopened.Table().Cell(ColBegin, 14), "08:00:00");
  EXPECT_EQ(reopened.Table().Cell(ColEnd, 14), "16:30:00");
  EXPECT_EQ(reopened.Fields().EdtWorkMonth, "08:30");
  EXPECT_EQ(reopened.State(), ClockState::Ended);
}

// Protect makes the next save write a file that is no longer plain XML and delete the earlier
// exports.
TEST_F(MonthDocumentTest, protectedSave_deletesExportsAndNeedsThePassword) {
  MonthDocument doc(settings, texts, clock);
  RecordDay(doc);
  const std::string path = PathOf("2024-05 May.ctf");
  doc.SetFileName(path);
  ASSERT_TRUE(doc.Save().Written);
  ASSERT_TRUE(fs::exists(PathOf("2024-05 May.txt")));

  doc.Protect("s3cret");
  const SaveOutcome out = doc.Save();
  EXPECT_TRUE(out.Written);
  EXPECT_TRUE(out.ExportsWritten.empty());
  EXPECT_FALSE(fs::exists(PathOf("2024-05 May.txt")));
  EXPECT_FALSE(fs::exists(PathOf("2024-05 May.htm")));
  EXPECT_EQ(ReadAll(path).find("<?xml"), std::string::npos);

  MonthDocument other(settings, texts, clock);
  other.FillNewMonth(2024, 6);
  // Opening with no password or a wrong one gives LoadLocked and leaves the June month loaded
  // before it in place.
  EXPECT_EQ(other.Open(path), LoadLocked);
  EXPECT_EQ(other.Open(path, "wrong"), LoadLocked);
  EXPECT_EQ(other.Table().Cell(ColDate, 1), "2024-06-01");  // untouched
  ASSERT_EQ(other.Open(path, "s3cret"), LoadOk);
  EXPECT_EQ(other.FilePassword(), "s3cret");
  EXPECT_EQ(other.Table().Cell(ColEnd, 14), "16:30:00");

  // Removing the protection brings the exports back.
  other.SetFileName(path);
  // RemoveProtection followed by a save writes plain XML and the exports again.
  other.RemoveProtection();
  EXPECT_TRUE(other.Save().Written);
  EXPECT_TRUE(fs::exists(PathOf("2024-05 May.txt")));
  EXPECT_NE(ReadAll(path).find("<?xml"), std::string::npos);
}

// A supervisor lock also hides the XML, yet the file opens without a password because a fixed key
// is tried. The loaded supervisor password can then be compared, while the document does not count
// as protected.
TEST_F(MonthDocumentTest, supervisorLockedSave_opensWithTheFixedKey) {
  settings.SupervisorPwd = "abcdef";
  MonthDocument doc(settings, texts, clock);
  RecordDay(doc);
  const std::string path = PathOf("2024-05 May.ctf");
  doc.SetFileName(path);
  doc.SetSupervisorLocked(true);
  ASSERT_TRUE(doc.Save().Written);
  EXPECT_EQ(ReadAll(path).find("<?xml"), std::string::npos);

  MonthDocument other(settings, texts, clock);
  other.SetFileName(path);
  ASSERT_EQ(other.Open(path), LoadOk);
  EXPECT_TRUE(other.OpenedWithFixedKey());
  EXPECT_FALSE(other.IsProtected());
  EXPECT_TRUE(other.LoadedSupervisorMatches("abcdef"));
  EXPECT_FALSE(other.LoadedSupervisorMatches("other"));
}

// "-0" hours with 30 minutes is minus half an hour, a sign a plain integer parse of the hours
// would lose. The second save and open checks that the "-0" text survives a save of a document
// that was itself loaded.
TEST_F(MonthDocumentTest, balanceBetweenMinusOneHourAndZero_survivesSaveAndLoad) {
  MonthDocument doc(settings, texts, clock);
  RecordDay(doc);
  doc.SetEdtWorkLastMonthHours("-0");
  doc.SetEdtWorkLastMonthMinutes("30");
  doc.SetEdtBreakLastMonthHours("-3");
  doc.SetEdtBreakLastMonthMinutes("15");
  EXPECT_EQ(doc.Fields().EdtWorkMonth, "08:00");  // 08:30 - 00:30
  const std::string path = PathOf("2024-05 May.ctf");
  doc.SetFileName(path);
  ASSERT_TRUE(doc.Save().Written);

  MonthDocument reopened(settings, texts, clock);
  ASSERT_EQ(reopened.Open(path), LoadOk);
  EXPECT_EQ(reopened.Inputs().EdtWorkLastMonthHours, "-0");
  EXPECT_EQ(reopened.Inputs().EdtWorkLastMonthMinutes, "30");
  EXPECT_EQ(reopened.Inputs().EdtBreakLastMonthHours, "-3");
  EXPECT_EQ(reopened.Inputs().EdtBreakLastMonthMinutes, "15");
  EXPECT_EQ(reopened.Fields().EdtWorkMonth, "08:00");
  reopened.SetFileName(path);
  ASSERT_TRUE(reopened.Save().Written);
  MonthDocument again(settings, texts, clock);
  ASSERT_EQ(again.Open(path), LoadOk);
  EXPECT_EQ(again.Inputs().EdtWorkLastMonthHours, "-0");
}

// A filled but untitled document reports NeedsSaveAs. A document that was never filled reports
// NothingToSave and creates no file. SaveAs names the file, and the caption then shows only its
// file name.
TEST_F(MonthDocumentTest, save_writesNothingWhenUntitledOrEmpty) {
  MonthDocument doc(settings, texts, clock);
  doc.FillNewMonth(2024, 5);
  EXPECT_TRUE(doc.Save().NeedsSaveAs);

  MonthDocument empty(settings, texts, clock);
  empty.SetFileName(PathOf("empty.ctf"));
  EXPECT_TRUE(empty.Save().NothingToSave);
  EXPECT_FALSE(fs::exists(PathOf("empty.ctf")));

  const SaveOutcome out = doc.SaveAs(PathOf("as.ctf"));
  EXPECT_TRUE(out.Written);
  EXPECT_EQ(doc.Caption(), "as.ctf");
}

// The missing folder makes the write fail. Modified stays set so the changes are not lost, and the
// message names the full path and the reason.
TEST_F(MonthDocumentTest, failedSave_keepsModifiedAndNamesThePath) {
  MonthDocument doc(settings, texts, clock);
  RecordDay(doc);
  const std::string path = PathOf("missing/x.ctf");
  doc.SetFileName(path);
  doc.SetModified(true);
  const SaveOutcome out = doc.Save();
  EXPECT_TRUE(out.Failed);
  EXPECT_TRUE(doc.Modified());
  EXPECT_EQ(doc.SaveFailedMessage(), "File " + path + " could not be saved!\nThe file or folder does not exist.");
}

// A truncated XML file is not readable as a month, so it is reported as LoadLocked, the same as an
// encrypted one. A missing file is LoadFailed. In both cases the recorded day and the 32 rows
// (header plus 31 days) stay.
TEST_F(MonthDocumentTest, open_badFilesLeaveTheMonthAlone) {
  MonthDocument doc(settings, texts, clock);
  RecordDay(doc);
  std::ofstream(PathOf("damaged.ctf"), std::ios::binary) << "<?xml version=\"1.0\"?><table><col";
  EXPECT_EQ(doc.Open(PathOf("damaged.ctf")), LoadLocked);
  EXPECT_EQ(doc.Open(PathOf("nothing.ctf")), LoadFailed);
  EXPECT_EQ(doc.Table().Cell(ColBegin, 14), "08:00:00");
  EXPECT_EQ(doc.Table().RowCount(), 32);
}

TEST_F(MonthDocumentTest, openAutomaticMonth_createsTheMonthInMemory) {
  MonthDocument doc(settings, texts, clock);
  // With no file for the current month in the folder, the open fails but still builds the month in
  // memory under its automatic name. Only the first clock command is enabled, and nothing is
  // written until a save.
  EXPECT_EQ(doc.OpenAutomaticMonth(folder.string() + "/"), LoadFailed);
  EXPECT_EQ(doc.Caption(), "2024-05 May.ctf");
  EXPECT_TRUE(doc.AutoOpened());
  EXPECT_TRUE(doc.IsAutomaticFile());
  EXPECT_TRUE(doc.IsCurrentMonth());
  EXPECT_EQ(doc.Table().RowCount(), 32);
  EXPECT_EQ(doc.EnabledCommands(), (ClockCommands{true, false, false, false}));
  EXPECT_FALSE(fs::exists(PathOf("2024-05 May.ctf")));
}

TEST_F(MonthDocumentTest, openAutomaticMonth_unreadableFileIsNotReplacedByANewMonth) {
  const std::string path = PathOf("2024-05 May.ctf");
  // The length cannot be a whole number of cipher blocks, so the content cannot be decrypted and
  // the open reports LoadLocked.
  std::ofstream(path, std::ios::binary) << "not a month at all!";  // not whole cipher blocks either
  MonthDocument doc(settings, texts, clock);
  EXPECT_EQ(doc.OpenAutomaticMonth(folder.string() + "/"), LoadLocked);
  MonthDocument other(settings, texts, clock);
  // The second file begins with the legacy header text and holds nothing else. Whatever the open
  // returns, the month stays empty, so the save must leave the file's bytes as they were.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "Corvane, but nothing else";
  other.OpenAutomaticMonth(folder.string() + "/");
  // Nothing to save: a save cannot write an empty month over the file.
  EXPECT_TRUE(other.Save().NothingToSave);
  EXPECT_EQ(ReadAll(path), "Corvane, but nothing else");
}

TEST_F(MonthDocumentTest, legacyFileWithAPassword_staysProtectedWhenSavedAgain) {
  const std::string path = PathOf("old.ctf");
  // The legacy text format has a header line, one R line per day and a J line that carries the
  // password after P. Reading it gives LoadUpdated and takes over that password, so the next save
  // encrypts the file.
  std::ofstream(path, std::ios::binary) << "CorvaneTimer031 V2.00\r\nR2024-05-01 08:00:00 E 16:30:00 E E E note"
                                           "\r\nJ 08:00 00:30 P secret";
  MonthDocument doc(settings, texts, clock);
  doc.SetFileName(path);
  ASSERT_EQ(doc.Open(path), LoadUpdated);
  EXPECT_EQ(doc.FilePassword(), "secret");
  doc.SetFileName(path);
  ASSERT_TRUE(doc.Save().Written);
  EXPECT_EQ(ReadAll(path).find("<?xml"), std::string::npos);
  MonthDocument again(settings, texts, clock);
  EXPECT_EQ(again.Open(path), LoadLocked);
  EXPECT_EQ(again.Open(path, "secret"), LoadOk);
}

// The day is begun at 22:00 on the 13th and the clock is then moved to 00:10 on the 14th. Copying
// the first nine columns into a fresh document gives it a running day that is not today's, so
// RestoreClockState finds today NotBegun.
TEST_F(MonthDocumentTest, resumeDayBegunBeforeMidnight_onlyForARunningDayBefore) {
  MonthDocument doc(settings, texts, clock);
  doc.FillNewMonth(2024, 5);
  clock.Set(At(13, 22, 0));
  doc.SetTodayDate("2024-05-13");
  doc.RestoreClockState(true);
  doc.BtnBeginClick();
  clock.Set(At(14, 0, 10));
  MonthDocument fresh(settings, texts, clock);
  fresh.FillNewMonth(2024, 5);
  for (int r = 1; r < doc.Table().RowCount(); ++r)
    for (int c = 0; c < 9; ++c) fresh.Table().SetCell(c, r, doc.Table().Cell(c, r));
  fresh.RestoreClockState(true);
  EXPECT_EQ(fresh.State(), ClockState::NotBegun);
  // Resuming switches today back to the 13th and sets Working. A second call finds nothing to
  // resume, and ending writes 00:10:00 into the 13th's row before today moves on to the 14th.
  EXPECT_TRUE(fresh.ResumeDayBegunBeforeMidnight());
  EXPECT_EQ(fresh.TodayDate(), "2024-05-13");
  EXPECT_EQ(fresh.State(), ClockState::Working);
  EXPECT_FALSE(fresh.ResumeDayBegunBeforeMidnight());
  fresh.BtnEndClick();
  EXPECT_EQ(fresh.Table().Cell(ColEnd, 13), "00:10:00");
  EXPECT_EQ(fresh.TodayDate(), "2024-05-14");
  EXPECT_FALSE(fresh.ResumeDayBegunBeforeMidnight());  // the day before is ended now
}

// With AutoWorkEnd and an automatic month, the close decision is CloseAutomatic. CloseAutomatic
// then ends the running day at the clock's 17:00 and writes the month file into the folder.
TEST_F(MonthDocumentTest, closeAutomatic_endsTheDayAndSaves) {
  settings.AutoWorkEnd = true;
  MonthDocument doc(settings, texts, clock);
  doc.OpenAutomaticMonth(folder.string() + "/");
  doc.BtnBeginClick();
  clock.Set(At(14, 17, 0));
  const CloseDecision decision = DecideClose(doc.CloseState(false, DialogAnswer::None));
  ASSERT_EQ(decision.Action, CloseAction::CloseAutomatic);
  EXPECT_TRUE(doc.CloseAutomatic().Written);
  MonthDocument reopened(settings, texts, clock);
  ASSERT_EQ(reopened.Open(PathOf("2024-05 May.ctf")), LoadOk);
  EXPECT_EQ(reopened.Table().Cell(ColEnd, 14), "17:00:00");
}

TEST_F(MonthDocumentTest, closeDecision_table) {
  struct Case {
    CloseInputs in;
    CloseAction action;
    bool offerToAll;
  };
  // Each case pairs five flags and a remembered answer with the expected action and with whether
  // the to-all buttons are offered. A remembered YesToAll turns Ask into SaveAndClose, and NoToAll
  // turns it into Close.
  const Case cases[] = {
      {{true, true, true, true, true, DialogAnswer::None}, CloseAction::Close, false},
      {{false, true, false, false, false, DialogAnswer::None}, CloseAction::CloseAutomatic, false},
      {{false, false, false, false, false, DialogAnswer::None}, CloseAction::Close, false},
      {{false, false, false, true, false, DialogAnswer::None}, CloseAction::Ask, false},
      {{false, false, false, true, true, DialogAnswer::None}, CloseAction::Ask, true},
      {{false, false, false, true, true, DialogAnswer::YesToAll}, CloseAction::SaveAndClose, false},
      {{false, false, false, true, true, DialogAnswer::NoToAll}, CloseAction::Close, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const CloseDecision d = DecideClose(cases[i].in);
    EXPECT_EQ(d.Action, cases[i].action);
    EXPECT_EQ(d.OfferToAll, cases[i].offerToAll);
  }
  // Cancel keeps the document open, Yes saves, No does not save, and both to-all answers are
  // handed back to be remembered for the documents that follow.
  EXPECT_TRUE(ResolveCloseAnswer(DialogAnswer::Cancel).Stay);
  EXPECT_TRUE(ResolveCloseAnswer(DialogAnswer::Yes).Save);
  EXPECT_FALSE(ResolveCloseAnswer(DialogAnswer::No).Save);
  EXPECT_EQ(ResolveCloseAnswer(DialogAnswer::YesToAll).RememberForAll, DialogAnswer::YesToAll);
  EXPECT_EQ(ResolveCloseAnswer(DialogAnswer::NoToAll).RememberForAll, DialogAnswer::NoToAll);

  MonthDocument doc(settings, texts, clock);
  doc.SetFileName("/data/2024-04 April.ctf");
  // The question names the full path, not just the caption.
  EXPECT_EQ(doc.SaveChangesQuestion(), "Save changes to /data/2024-04 April.ctf");
}

TEST_F(MonthDocumentTest, collectFileParams_followsFieldsAndSalaryColumn) {
  MonthDocument doc(settings, texts, clock);
  RecordDay(doc);
  doc.SetFileName(PathOf("2024-05 May.ctf"));
  // Text takes a fixed index for each slot: 1 is the file name, 2 and 3 the day count, 12 and 13
  // the month's work, 18 the pause label, and 22 and 23 the salary label and the amount that
  // follows from the 08:30 worked.
  TFIL_FILEPARAMS p = doc.CollectFileParams();
  EXPECT_EQ(p.Text(1), "2024-05 May.ctf");
  EXPECT_EQ(p.Text(2), "Day(s):");
  EXPECT_EQ(p.Text(3), "1");
  EXPECT_EQ(p.Text(12), "Work:");
  EXPECT_EQ(p.Text(13), "08:30");
  EXPECT_EQ(p.Text(17), "0000:00");
  EXPECT_EQ(p.Text(18), "Pause:");
  EXPECT_EQ(p.Text(22), "Salary:");
  EXPECT_EQ(p.Text(23), "127,50 \x80");
  EXPECT_EQ(p.Text(24), kDefaultGridHeader);
  // Hiding the salary column leaves 9 columns and empties the two salary slots.
  doc.ToggleSalaryColumn();
  EXPECT_EQ(doc.Table().ColumnCount(), 9);
  p = doc.CollectFileParams();
  EXPECT_EQ(p.Text(22), "");
  EXPECT_EQ(p.Text(23), "");
}

// Lowering the target to 07:30 against 08:30 worked gives 01:00 over, both today and for the
// month, shown yellow. The timer file takes the new target, but the document stays unmodified.
TEST_F(MonthDocumentTest, changingTheWorkTarget_recomputesWithoutModifying) {
  MonthDocument doc(settings, texts, clock);
  RecordDay(doc);
  doc.SetModified(false);
  doc.SetEdtWorkDayHours("7");
  doc.SetEdtWorkDayMinutes("30");
  EXPECT_EQ(doc.Fields().EdtWorkMonthShouldBe, "07:30");
  EXPECT_EQ(doc.Fields().EdtWorkTodayOver, "01:00");
  EXPECT_EQ(doc.Fields().EdtWorkMonthOver, "01:00");
  EXPECT_EQ(doc.Fields().Colour(OverField::EdtWorkMonthOver), OverColour::Yellow);
  EXPECT_EQ(doc.TimerFile().WorkPerDay(), "07:30");
  EXPECT_FALSE(doc.Modified());
}

TEST_F(MonthDocumentTest, selectDay_showsTheFiguresOfAnotherDay) {
  MonthDocument doc(settings, texts, clock);
  RecordDay(doc);
  // The 13th runs 09:00 to 15:00, which is 06:00. RefreshFigures(false) computes its total before
  // the selection, and against the 08:00 default target it is 02:00 short, shown pale yellow. An
  // empty date selects today again, and a date outside the month is refused.
  doc.Table().SetCell(ColBegin, 13, "09:00:00");
  doc.Table().SetCell(ColEnd, 13, "15:00:00");
  doc.RefreshFigures(false);
  ASSERT_TRUE(doc.SelectDay("2024-05-13"));
  EXPECT_FALSE(doc.Fields().ShowsToday);
  EXPECT_EQ(doc.Fields().LblDay, "2024-05-13:");
  EXPECT_EQ(doc.Fields().EdtWorkDay, "06:00");
  EXPECT_EQ(doc.Fields().EdtWorkDayOver, "-02:00");
  EXPECT_EQ(doc.Fields().Colour(OverField::EdtWorkDayOver), OverColour::PaleYellow);
  ASSERT_TRUE(doc.SelectDay(""));
  EXPECT_TRUE(doc.Fields().ShowsToday);
  EXPECT_EQ(doc.Fields().LblDay, "Today:");
  EXPECT_FALSE(doc.SelectDay("2024-06-01"));
}

TEST_F(MonthDocumentTest, dayPanel_titleAndFiguresAlwaysNameTheSameDay) {
  MonthDocument doc(settings, texts, clock);
  doc.FillNewMonth(2024, 5);
  doc.RestoreClockState(true);
  doc.BtnBeginClick();
  clock.Set(At(14, 12, 0));
  doc.BtnBreakClick();  // the break timer runs
  ASSERT_EQ(doc.Timer(), RunningTimer::TimBreak);
  // While the break timer runs, a tick must not switch the panel back to today when another day is
  // selected.
  ASSERT_TRUE(doc.SelectDay("2024-05-13"));
  doc.TimBreakTimer();
  EXPECT_FALSE(doc.Fields().ShowsToday);
  EXPECT_EQ(doc.Fields().LblDay, "2024-05-13:");

  // A recalculation selects today again, and the panel shows today's figures.
  doc.RefreshFigures(false);
  const GridSelection s = doc.Table().Selection();
  EXPECT_EQ(doc.Table().Cell(ColDate, s.top), "2024-05-14");
  EXPECT_TRUE(doc.Fields().ShowsToday);
  EXPECT_EQ(doc.Fields().LblDay, "Today:");
}

TEST_F(MonthDocumentTest, applyToSelectedDays_writesEveryDayOfTheRange) {
  MonthDocument doc(settings, texts, clock);
  doc.FillNewMonth(2024, 5);
  DayEditor& editor = doc.Editor();
  editor.SetField(DayField::CbbBeginHour, "08");
  editor.SetField(DayField::CbbBeginMinute, "00");
  editor.SetField(DayField::CbbBeginSecond, "00");
  editor.SetField(DayField::CbbEndHour, "16");
  editor.SetField(DayField::CbbEndMinute, "00");
  editor.SetField(DayField::CbbEndSecond, "00");
  editor.AddBreakEntry("12:00:00-12:30:00");
  editor.AddBreakEntry("10:00:00-10:10:00");
  editor.SetComment("week");
  // Each applied day takes two rows, one per break, with the breaks in time order. The begin goes
  // into the first row and the end and total into the second: 8 hours less 40 minutes of breaks is
  // 07:20.
  doc.ApplyToSelectedDays(editor, "2024-05-06", "2024-05-08");
  for (int day = 6; day <= 8; ++day) {
    // Days 1 to 5 take one row each, so day 6 starts at row 6 and each later day two rows further
    // on. Day 9 therefore moves to row 12.
    const int first = 6 + (day - 6) * 2;
    SCOPED_TRACE(day);
    EXPECT_EQ(doc.Table().Cell(ColBegin, first), "08:00:00");
    EXPECT_EQ(doc.Table().Cell(ColBreak, first), "10:00:00-10:10:00");
    EXPECT_EQ(doc.Table().Cell(ColEnd, first + 1), "16:00:00");
    EXPECT_EQ(doc.Table().Cell(ColTotal, first + 1), "07:20");
  }
  EXPECT_EQ(doc.Table().Cell(ColBegin, 5), "");
  EXPECT_EQ(doc.Table().Cell(ColDate, 12), "2024-05-09");
  EXPECT_EQ(doc.Table().Cell(ColBegin, 12), "");
  EXPECT_TRUE(doc.Modified());
}

TEST_F(MonthDocumentTest, deleteDay_asksPerDayAndEmptiesTheRows) {
  MonthDocument doc(settings, texts, clock);
  doc.FillNewMonth(2024, 5);
  DayEditor& editor = doc.Editor();
  editor.SetField(DayField::CbbBeginHour, "08");
  editor.SetField(DayField::CbbBeginMinute, "00");
  editor.SetField(DayField::CbbBeginSecond, "00");
  editor.AddBreakEntry("12:00:00-12:30:00");
  editor.AddBreakEntry("13:00:00-13:30:00");
  editor.AddBreakEntry("14:00:00-14:30:00");
  // Three breaks give each of days 1 to 3 three rows, so 31 days plus 6 extra rows plus the header
  // make 38.
  doc.ApplyToSelectedDays(editor, "2024-05-01", "2024-05-03");
  ASSERT_EQ(doc.Table().RowCount(), 38);

  // Rows 1-4: the three rows of the first day and the first row of the second.
  std::vector<std::string> asked;
  // YesToAll on the first question also covers day 2, so only one question is asked. Each deleted
  // day shrinks to one empty row with its date, which takes 38 rows down to 34.
  doc.DeleteDay(1, 4, [&](const std::string& q) {
    asked.push_back(q);
    return DialogAnswer::YesToAll;
  });
  EXPECT_EQ(asked, (std::vector<std::string>{"Sure to delete day: 2024-05-01?"}));
  EXPECT_EQ(doc.Table().RowCount(), 34);
  EXPECT_EQ(doc.Table().Cell(ColDate, 3), "2024-05-03");  // not selected: kept
  EXPECT_EQ(doc.Table().Cell(ColBegin, 3), "08:00:00");
  EXPECT_EQ(doc.Table().Cell(ColBegin, 1), "");
  EXPECT_EQ(doc.Table().Cell(ColBreak, 1), "");
  EXPECT_EQ(doc.Table().Cell(ColDate, 2), "2024-05-02");
  EXPECT_EQ(doc.Table().Cell(ColBreak, 2), "");
  EXPECT_TRUE(doc.Modified());

  doc.Table().SetCell(ColBegin, 1, "08:00:00");
  doc.Table().SetCell(ColBegin, 2, "09:00:00");
  asked.clear();
  int answers = 0;
  // No keeps day 1, and Cancel on the second question stops the deletion, so both begins stay.
  doc.DeleteDay(1, 3, [&](const std::string& q) {
    asked.push_back(q);
    return answers++ == 0 ? DialogAnswer::No : DialogAnswer::Cancel;
  });
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(doc.Table().Cell(ColBegin, 1), "08:00:00");
  EXPECT_EQ(doc.Table().Cell(ColBegin, 2), "09:00:00");
}

TEST_F(MonthDocumentTest, copyAndPaste_moveADayToAnotherDate) {
  MonthDocument doc(settings, texts, clock);
  doc.FillNewMonth(2024, 5);
  doc.Table().SetCell(ColBegin, 3, "08:00:00");
  doc.Table().SetCell(ColBreak, 3, "10:00:00-10:15:00");
  doc.Table().SetCell(ColComment, 3, "moved");
  // The added row shares the 3rd's date. SortRows places it right after row 3, so the day spans
  // two rows before it is copied.
  doc.Table().AddRow();
  doc.Table().SetCell(ColDate, 32, "2024-05-03");
  doc.Table().SetCell(ColBreak, 32, "12:00:00-12:30:00");
  doc.Table().SetCell(ColEnd, 32, "16:00:00");
  doc.TimerFile().SortRows();
  doc.Table().SetSelection({1, 3, 9, 3});
  // CopyDay takes the selected day's rows into a one-column payload, with the begin, end and
  // comment in its first three rows.
  const std::optional<class_table> payload = doc.CopyDay();
  ASSERT_TRUE(payload);
  ASSERT_EQ(payload->Rows(), 5);
  EXPECT_EQ(payload->GetCell(0, 0), "08:00:00");
  EXPECT_EQ(payload->GetCell(0, 1), "16:00:00");
  EXPECT_EQ(payload->GetCell(0, 2), "moved");

  // A null callback deletes without asking.
  doc.DeleteDay(3, 3, nullptr);
  doc.Table().SetSelection({1, 10, 9, 10});
  // Pasting onto day 10 writes the begin and comment into row 10 and the second break and end into
  // an extra row 11.
  ASSERT_EQ(doc.PasteDay(*payload), DayOkResult::Ok);
  EXPECT_EQ(doc.Table().Cell(ColBegin, 3), "");
  EXPECT_EQ(doc.Table().Cell(ColDate, 10), "2024-05-10");
  EXPECT_EQ(doc.Table().Cell(ColBegin, 10), "08:00:00");
  EXPECT_EQ(doc.Table().Cell(ColComment, 10), "moved");
  EXPECT_EQ(doc.Table().Cell(ColBreak, 11), "12:00:00-12:30:00");
  EXPECT_EQ(doc.Table().Cell(ColEnd, 11), "16:00:00");

  // An hour of 25 is refused as IllegalValue, and row 10 keeps its begin.
  class_table bad;
  bad.Dimension(1, 3);
  bad.PutCell(0, 0, "25:00:00");
  doc.SetModified(false);
  EXPECT_EQ(doc.PasteDay(bad), DayOkResult::IllegalValue);
  EXPECT_TRUE(doc.Modified());
  EXPECT_EQ(doc.Table().Cell(ColBegin, 10), "08:00:00");
}

TEST_F(MonthDocumentTest, protectionFlag_blocksRemoveUntilProtectWithEmptyPassword) {
  MonthDocument doc(settings, texts, clock);
  // RemoveProtection right after Protect keeps the password. Protecting with an empty password
  // then clears both the protection and its flag without marking the document modified.
  doc.Protect("pw");
  doc.RemoveProtection();
  EXPECT_EQ(doc.FilePassword(), "pw");
  doc.Protect("");
  EXPECT_FALSE(doc.IsProtected());
  EXPECT_FALSE(doc.ProtectionSet());
  EXPECT_FALSE(doc.Modified());
}

}  // namespace
}  // namespace ctimer

namespace ctimer {
namespace {

TEST_F(MonthDocumentTest, save_changedByAnotherWriter_asksBeforeWritingOverIt) {
  MonthDocument doc(settings, texts, clock);
  RecordDay(doc);
  const std::string path = PathOf("2024-05 May.ctf");
  doc.SetFileName(path);
  ASSERT_TRUE(doc.Save().Written);
  // Reopening the saved file gives doc the file's current state on disk before the second document
  // changes it.
  ASSERT_TRUE(doc.Open(path) == LoadOk);

  // Another program (ctimer, say) stamps the file meanwhile.
  MonthDocument other(settings, texts, clock);
  other.SetFileName(path);
  ASSERT_EQ(other.Open(path), LoadOk);
  clock.Set(At(15, 7, 0));
  other.RestoreClockState(true);
  other.BtnBeginClick();
  ASSERT_TRUE(other.Save().Written);
  const std::string stamped = ReadAll(path);

  // Since the other save, the file on disk differs from what doc read. A plain Save reports
  // ChangedOnDisk and writes nothing, while Save(true) writes anyway.
  doc.SetEdtWorkDayHours("6");
  SaveOutcome out = doc.Save();
  EXPECT_TRUE(out.ChangedOnDisk);
  EXPECT_FALSE(out.Written);
  EXPECT_EQ(ReadAll(path), stamped) << "nothing is written before the user agrees";
  out = doc.Save(true);
  EXPECT_TRUE(out.Written);
  // Once written, the next save does not ask again.
  EXPECT_FALSE(doc.Save().ChangedOnDisk);
}

TEST_F(MonthDocumentTest, legacyUpgrade_withoutBackup_leavesTheOriginalUntouched) {
  const std::string path = PathOf("2014-09 September.ctf");
  fs::copy_file(std::string(CTIMER_TEST_DATA) + "/legacy_sparse_september.ctf", path);
  const std::string original = ReadAll(path);
  // The backup cannot be written: a folder stands in its place.
  fs::create_directory(path + ".bak");

  MonthDocument doc(settings, texts, clock);
  doc.SetFileName(path);
  ASSERT_EQ(doc.Open(path), LoadUpdated);
  EXPECT_TRUE(doc.BackupPending());
  doc.SetModified(true);
  SaveOutcome out = doc.Save();
  EXPECT_TRUE(out.Failed);
  EXPECT_FALSE(out.Written);
  EXPECT_EQ(ReadAll(path), original);
  EXPECT_NE(doc.SaveFailedMessage().find("backup"), std::string::npos) << doc.SaveFailedMessage();
  EXPECT_TRUE(doc.Modified());

  // Once the obstacle is gone, the backup receives the original bytes and the month file is
  // rewritten in the new format.
  fs::remove(path + ".bak");
  out = doc.Save();
  EXPECT_TRUE(out.Written);
  EXPECT_EQ(ReadAll(path + ".bak"), original);
  EXPECT_NE(ReadAll(path), original);
}

TEST_F(MonthDocumentTest, usersOwnFileOfTheMonth_isClosedWithTheQuestion) {
  MonthDocument doc(settings, texts, clock);
  RecordDay(doc);
  doc.SetFileName(PathOf("2024-05 client A.ctf"));
  doc.SetModified(true);
  // A file name that does not name the month is not automatic, so closing it with changes asks the
  // user. A month named in German is taken as automatic.
  EXPECT_FALSE(doc.IsAutomaticFile());
  EXPECT_EQ(DecideClose(doc.CloseState(false, DialogAnswer::None)).Action, CloseAction::Ask);
  doc.SetFileName(PathOf("2024-05 Mai.ctf"));
  EXPECT_TRUE(doc.IsAutomaticFile()) << "the month's name in German";
}

TEST_F(MonthDocumentTest, legacyRead_thatOnlyShows_writesNoBackup) {
  const std::string path = PathOf("2014-09 September.ctf");
  fs::copy_file(std::string(CTIMER_TEST_DATA) + "/legacy_sparse_september.ctf", path);
  MonthDocument doc(settings, texts, clock);
  // The third argument opens without writing a backup. The backup stays pending for a later save.
  ASSERT_EQ(doc.Open(path, {}, false), LoadUpdated);
  EXPECT_FALSE(fs::exists(path + ".bak"));
  EXPECT_TRUE(doc.BackupPending());
}

TEST_F(MonthDocumentTest, open_unreadableOrHugeFile_isAFailureWithItsReason) {
  MonthDocument doc(settings, texts, clock);
  RecordDay(doc);
  // An I/O error is no protected file: LoadFailed, not LoadLocked.
  EXPECT_EQ(doc.Open("/proc/self/mem"), LoadFailed);
  EXPECT_EQ(doc.LastError(), EIO);
  EXPECT_NE(doc.LastErrorText().find("Input/output error"), std::string::npos);

  const std::string huge = PathOf("huge.csv");
  {
    std::ofstream out(huge, std::ios::binary);
    // 5120 lines of 1024 bytes make 5 MiB, which the loader refuses with EFBIG while keeping the
    // month already loaded.
    const std::string line(1023, ';');
    for (int i = 0; i < 5 * 1024; ++i) out << line << '\n';
  }
  EXPECT_EQ(doc.Open(huge), LoadFailed);
  EXPECT_EQ(doc.LastError(), EFBIG);
  EXPECT_EQ(doc.Table().Cell(ColBegin, 14), "08:00:00") << "the month stays as it was";
}

TEST_F(MonthDocumentTest, protectedMonth_isWrittenPrivate) {
  MonthDocument doc(settings, texts, clock);
  RecordDay(doc);
  const std::string path = PathOf("2024-05 May.ctf");
  doc.SetFileName(path);
  doc.Protect("secret");
  ASSERT_TRUE(doc.Save().Written);
  // Only the owner may read and write a protected month file, and no text export is written beside
  // it.
  EXPECT_EQ(static_cast<int>(fs::status(path).permissions()) & 0777, 0600);
  EXPECT_FALSE(fs::exists(PathOf("2024-05 May.txt")));
}

}  // namespace
}  // namespace ctimer
