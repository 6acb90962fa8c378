// The calendar view of a month window: its cells, the selection it shares
// with the table, the keys, the editing commands and the clipboard.

#include <QClipboard>
#include <QPushButton>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "dialogs/frm_modify.h"
#include "month_window/calendar_view.h"
#include "month_window/frm_unit.h"
#include "month_window_fixture.h"
#include "month_window/month_window_host.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

using namespace ctimer::ui;

namespace {

// December 2026 starts on a Tuesday; the clock stands on Monday the 14th.
constexpr ctimer::CalendarCell kThird{4, 1};
// Cells are {column, row} counted from 1, with Monday in column 1. The 1st falls in column 2, so
// Thursday the 3rd is {4,1}, Saturday the 5th is {6,1} and Monday the 14th opens the third row at
// {1,3}. The model's indexes count the same cells from 0, so the 5th is index (0, 5).
constexpr ctimer::CalendarCell kFifth{6, 1};
constexpr ctimer::CalendarCell kFourteenth{1, 3};

// Reads the date column of the top row of the document table's selection. The checks therefore
// prove that a click or key in the view reached the shared table, not only the view's own
// highlight.
QString TopDate(TFrmUnit& unit) {
  const ctimer::MonthTable& table = unit.Document().Table();
  return FromCp1252(table.Cell(ctimer::ColDate, table.Selection().top));
}

// The bottom row of the same selection; it differs from TopDate only while a range of days is
// selected.
QString BottomDate(TFrmUnit& unit) {
  const ctimer::MonthTable& table = unit.Document().Table();
  return FromCp1252(table.Cell(ctimer::ColDate, table.Selection().bottom));
}

}  // namespace

// QObject makes the private slots visible to QtTest. The fixture supplies the temporary data
// folder, the fixed clock and the host that each window is built on.
class TestCalendarView : public QObject, public MonthWindowFixture<> {
  Q_OBJECT

 public:
  // With the clock at 8:00 on the 14th, the view's today cell and the "Today:" label both refer to
  // the 14th.
  TestCalendarView() : MonthWindowFixture(ctimer::DateTime{2026, 12, 14, 8, 0, 0}) {}

 private slots:
  // QtTest calls init before each test slot and cleanup after it, so every test starts from a
  // fresh fixture.
  void init();
  void cleanup();
  void cells_holdTheMonthFromItsFirstWeekday();
  void cells_paintTodayYellowAndDayTypesInTheirColour();
  void click_selectsTheDayInTheTableAndShowsItsFigures();
  void keys_moveTheDayAndTheDayPanelFollows();
  void switchingViews_keepsTheSelectedDay();
  void doubleClickAndEnter_editTheSelectedDay_rangeEditWritesEveryDay();
  void cutAndPaste_fromTheCalendar_redrawAndMoveTheDay();
  void copy_betweenTwoMonths_inEitherView();
  void supervisorLock_takesAwayThePopupMenu();
  void protect_worksWhileTheCalendarShows();

 private:
  // Hides the fixture's MakeWindow so that every test here gets a window that is resized, switched
  // to the calendar and shown.
  std::unique_ptr<TFrmUnit> MakeWindow(int month = 12);
  void Click(CalendarView* view, ctimer::CalendarCell cell, Qt::KeyboardModifiers modifiers = {});
};

void TestCalendarView::init() { SetUp(); }

void TestCalendarView::cleanup() {
  // An answer still queued means the action under test never opened the dialog it was meant to
  // open. This check runs before TearDown clears the hooks.
  QVERIFY2(!DialogHook::hasPendingAnswers(), "a dialog answer was not used");
  TearDown();
}

std::unique_ptr<TFrmUnit> TestCalendarView::MakeWindow(int month) {
  auto unit = MonthWindowFixture::MakeWindow(month);
  // A fixed 900 by 700 window keeps the cell geometry the same from run to run, and the size and
  // pixel checks below depend on that geometry.
  unit->resize(900, 700);
  // The view is switched before show(), so the window first appears in the calendar with the table
  // hidden.
  unit->SetView(true);
  unit->show();
  // Clicks and grabs need a mapped, painted window. A failed wait only warns, and the test goes
  // on.
  if (!QTest::qWaitForWindowExposed(unit.get())) qWarning("window not exposed");
  return unit;
}

void TestCalendarView::Click(CalendarView* view, ctimer::CalendarCell cell, Qt::KeyboardModifiers modifiers) {
  // Clicks are sent to the viewport at the centre of the cell's rectangle, because the view maps
  // viewport coordinates to cells.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->CellRect(cell).center());
}

void TestCalendarView::cells_holdTheMonthFromItsFirstWeekday() {
  auto unit = MakeWindow();
  CalendarView* view = unit->findChild<CalendarView*>("DrgTime");
  QVERIFY2(view, "no DrgTime");
  QVERIFY(unit->CalendarShown());
  QVERIFY(!unit->StgTime->isVisible());
  // The 31 days from a Tuesday fill row 1 with the 1st to the 6th, rows 2 to 4 with the 7th to the
  // 27th and row 5 with the 28th to the 31st.
  QCOMPARE(view->model()->rowCount(), 5);
  QCOMPARE(view->model()->columnCount(), 7);
  // Column 0 carries day name 1, so the week runs from Monday.
  QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), FromCp1252(m_context->names->ShortDayName(1)));
  // Vertical header section 2 is the third row, the week of the 14th.
  QCOMPARE(view->model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("51"));
  QCOMPARE(view->Layout().DateAt(kThird), std::string("2026-12-03"));
  QCOMPARE(view->TodayCell(), kFourteenth);
  // The Monday before the first is blank and cannot be selected.
  QCOMPARE(view->model()->flags(view->IndexOf({1, 1})), Qt::NoItemFlags);
  QVERIFY(view->horizontalHeader()->sectionSize(0) >= 100);
  QVERIFY(view->verticalHeader()->sectionSize(0) >= 100);

  // February 2027 starts on a Monday: four weeks and a blank fifth.
  auto february = std::make_unique<TFrmUnit>(*m_context, m_host.get());
  // This month is filled without being shown through MakeWindow; SetView alone must still build
  // the calendar model.
  february->FormShow();
  february->FillNewMonth(2027, 2);
  february->SetView(true);
  // Four full weeks would fit in four rows, yet the grid keeps five rows and leaves the last one
  // blank.
  QCOMPARE(february->DrgTime->model()->rowCount(), 5);
  QCOMPARE(february->DrgTime->Layout().DateAt({7, 4}), std::string("2027-02-28"));
}

void TestCalendarView::cells_paintTodayYellowAndDayTypesInTheirColour() {
  auto unit = MakeWindow();
  ctimer::MonthDocument& doc = unit->Document();
  // The 3rd is a vacation day.
  const int row = doc.TimerFile().FindDateRows("2026-12-03", 1).first;
  // The day-type mark is written into the break column; the view reads the mark from there to
  // choose the colour.
  doc.Table().SetCell(ctimer::ColBreak, row, doc.Figures().Marks().Vacation);
  // The view only repaints from the table after a refresh; without it the grab would still show
  // the old day.
  unit->RefreshFigures(false);
  CalendarView* view = unit->DrgTime;
  // The viewport is grabbed rather than the whole widget, so image coordinates match CellRect.
  const QImage image = view->viewport()->grab().toImage();
  const QRect today = view->CellRect(kFourteenth);
  // A point 6 px in from the right edge and 4 px up from the bottom edge of today's cell must be
  // pure yellow.
  QCOMPARE(image.pixelColor(today.right() - 6, today.bottom() - 4), QColor(255, 255, 0));
  const QRect third = view->CellRect(kThird);
  bool green = false;
  // Scans a 55 by 15 px patch 40 px below the top of the 3rd's cell for any pixel of green
  // (0,128,0), stopping at the first hit.
  for (int y = third.top() + 40; y < third.top() + 55 && !green; ++y)
    for (int x = third.left() + 5; x < third.left() + 60 && !green; ++x)
      green = image.pixelColor(x, y) == QColor(0, 128, 0);
  QVERIFY2(green, "the vacation mark is drawn in green");
}

void TestCalendarView::click_selectsTheDayInTheTableAndShowsItsFigures() {
  auto unit = MakeWindow();
  CalendarView* view = unit->DrgTime;
  Click(view, kThird);
  QCOMPARE(TopDate(*unit), QStringLiteral("2026-12-03"));
  // For any day other than today the label shows the date followed by a colon.
  QCOMPARE(unit->LblDay->text(), QStringLiteral("2026-12-03:"));
  QVERIFY(unit->PnlWorkDay->isVisible());

  // Shift extends from the 3rd as anchor, so both the view and the table hold the 3rd to the 5th.
  Click(view, kFifth, Qt::ShiftModifier);
  QCOMPARE(view->FirstSelectedDate(), QStringLiteral("2026-12-03"));
  QCOMPARE(view->LastSelectedDate(), QStringLiteral("2026-12-05"));
  QCOMPARE(TopDate(*unit), QStringLiteral("2026-12-03"));
  QCOMPARE(BottomDate(*unit), QStringLiteral("2026-12-05"));

  // A blank cell changes nothing.
  Click(view, {1, 1});
  QCOMPARE(view->FirstSelectedDate(), QStringLiteral("2026-12-03"));

  Click(view, kFourteenth);
  // Selecting today swaps the date label for "Today:" and shows the today panel instead of the day
  // panel.
  QCOMPARE(unit->LblDay->text(), QStringLiteral("Today:"));
  QVERIFY(unit->PnlWorkToday->isVisible());
}

void TestCalendarView::keys_moveTheDayAndTheDayPanelFollows() {
  auto unit = MakeWindow();
  CalendarView* view = unit->DrgTime;
  Click(view, kThird);  // Thursday the 3rd
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* date;
  };
  // Traced from Thursday the 3rd: Right to the 4th, Down a week to the 11th, Home to that row's
  // Monday the 7th, End to its Sunday the 13th, Ctrl+End to the last day, PageUp 28 days back to
  // the 3rd, PageDown back to the 31st, Ctrl+Home to the 1st. Left and Up at the 1st go nowhere,
  // Tab moves on a day and Backtab returns.
  const Step steps[] = {
      {Qt::Key_Right, {}, "2026-12-04"},          {Qt::Key_Down, {}, "2026-12-11"},
      {Qt::Key_Home, {}, "2026-12-07"},           {Qt::Key_End, {}, "2026-12-13"},
      {Qt::Key_End, Qt::ControlModifier, "2026-12-31"}, {Qt::Key_PageUp, {}, "2026-12-03"},
      {Qt::Key_PageDown, {}, "2026-12-31"},       {Qt::Key_Home, Qt::ControlModifier, "2026-12-01"},
      {Qt::Key_Left, {}, "2026-12-01"},           {Qt::Key_Up, {}, "2026-12-01"},
      {Qt::Key_Tab, {}, "2026-12-02"},            {Qt::Key_Backtab, Qt::ShiftModifier, "2026-12-01"},
  };
  for (const Step& step : steps) {
    QTest::keyClick(view, step.key, step.modifiers);
    QCOMPARE(TopDate(*unit), QString::fromLatin1(step.date));
    QCOMPARE(unit->LblDay->text(), QString::fromLatin1(step.date) + QLatin1Char(':'));
  }
  // Shift+Right twice from the 1st keeps the 1st as the top and stretches the bottom to the 3rd.
  QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
  QCOMPARE(TopDate(*unit), QStringLiteral("2026-12-01"));
  QCOMPARE(BottomDate(*unit), QStringLiteral("2026-12-03"));
}

void TestCalendarView::switchingViews_keepsTheSelectedDay() {
  auto unit = MakeWindow();
  Click(unit->DrgTime, kThird);
  unit->SetView(false);
  QVERIFY(unit->StgTime->isVisible());
  QVERIFY(!unit->CalendarShown());
  // selectedRows(1) lists rows whose column 1 is wholly selected. Exactly one such row, whose
  // column 0 holds the 3rd, proves the calendar's day moved across to the table.
  const QModelIndexList rows = unit->StgTime->selectionModel()->selectedRows(1);
  QCOMPARE(rows.size(), 1);
  QCOMPARE(unit->StgTime->model()->index(rows.first().row(), 0).data().toString(), QStringLiteral("2026-12-03"));

  // The table's selection shows in the calendar.
  QVERIFY(unit->SelectDay(QStringLiteral("2026-12-20")));
  unit->SetView(true);
  QCOMPARE(unit->DrgTime->FirstSelectedDate(), QStringLiteral("2026-12-20"));
  QCOMPARE(unit->DrgTime->LastSelectedDate(), QStringLiteral("2026-12-20"));
}

void TestCalendarView::doubleClickAndEnter_editTheSelectedDay_rangeEditWritesEveryDay() {
  auto unit = MakeWindow();
  CalendarView* view = unit->DrgTime;
  QString edited;
  // Records the day the editor was opened for and rejects it, so nothing is written to the
  // document.
  auto remember = [&edited](QDialog& d) {
    edited = FromCp1252(static_cast<TFrmModify&>(d).Model().DayDate());
    return int(QDialog::Rejected);
  };
  // Answers are used once each, so one is queued again before every showing; cleanup fails if any
  // is left.
  DialogHook::setNextAnswer(QStringLiteral("FrmModify"), remember);
  // The double click edits the day under the pointer, the 5th, even though no day was selected
  // before.
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->CellRect(kFifth).center());
  QCOMPARE(edited, QStringLiteral("2026-12-05"));

  DialogHook::setNextAnswer(QStringLiteral("FrmModify"), remember);
  QTest::keyClick(view, Qt::Key_Left);
  // Left moves from the 5th to the 4th, and Return opens the editor for the day now selected.
  QTest::keyClick(view, Qt::Key_Return);
  QCOMPARE(edited, QStringLiteral("2026-12-04"));

  // Edit day(s) on the 3rd to the 5th writes all three.
  Click(view, kThird);
  Click(view, kFifth, Qt::ShiftModifier);
  // Sets begin 08:00:00 and end 16:00:00 through the dialog's model, then presses OK and returns
  // the resulting code, as an accepted edit would.
  DialogHook::setNextAnswer(QStringLiteral("FrmModify"), [](QDialog& dialog) {
    auto& d = static_cast<TFrmModify&>(dialog);
    using F = ctimer::DayField;
    for (const auto& [field, text] : {std::pair{F::CbbBeginHour, "08"}, {F::CbbBeginMinute, "00"},
                                      {F::CbbBeginSecond, "00"}, {F::CbbEndHour, "16"}, {F::CbbEndMinute, "00"},
                                      {F::CbbEndSecond, "00"}})
      d.Model().SetField(field, text);
    d.BtnOK->click();
    return d.result();
  });
  // With a range selected, inserting a day writes the editor's values into every selected day.
  unit->MenInsertDayClick();
  const ctimer::class_timerfile& file = unit->Document().TimerFile();
  for (const char* date : {"2026-12-03", "2026-12-04", "2026-12-05"}) {
    // A day may span several rows: begin is checked on its first row and end on its last.
    const auto [first, last] = file.FindDateRows(date, 1);
    QCOMPARE(file.Cell(ctimer::ColBegin, first), std::string("08:00:00"));
    QCOMPARE(file.Cell(ctimer::ColEnd, last), std::string("16:00:00"));
  }
  // The 6th lies outside the range and keeps an empty begin.
  QCOMPARE(file.Cell(ctimer::ColBegin, file.FindDateRows("2026-12-06", 1).first), std::string());
  QVERIFY(unit->Modified());
}

void TestCalendarView::cutAndPaste_fromTheCalendar_redrawAndMoveTheDay() {
  auto unit = MakeWindow();
  ctimer::MonthDocument& doc = unit->Document();
  const int row = doc.TimerFile().FindDateRows("2026-12-03", 1).first;
  doc.Table().SetCell(ctimer::ColBegin, row, "07:30:00");
  doc.Table().SetCell(ctimer::ColEnd, row, "15:00:00");
  doc.Table().SetCell(ctimer::ColComment, row, "Site visit");
  unit->RefreshFigures(false);
  CalendarView* view = unit->DrgTime;
  Click(view, kThird);
  // The cut empties the day in the table while the calendar keeps it selected.
  unit->MenCutClick();
  QCOMPARE(doc.Table().Cell(ctimer::ColBegin, doc.TimerFile().FindDateRows("2026-12-03", 1).first), std::string());
  // The calendar keeps the day selected and the table follows it.
  QCOMPARE(TopDate(*unit), QStringLiteral("2026-12-03"));

  Click(view, kFifth);
  unit->MenPasteClick();
  const auto [first, last] = doc.TimerFile().FindDateRows("2026-12-05", 1);
  QCOMPARE(doc.Table().Cell(ctimer::ColBegin, first), std::string("07:30:00"));
  QCOMPARE(doc.Table().Cell(ctimer::ColComment, last), std::string("Site visit"));
  QCOMPARE(TopDate(*unit), QStringLiteral("2026-12-05"));
  // The 5th's cell text in the calendar model must now show the pasted begin, proving the view was
  // redrawn after the paste.
  QVERIFY(view->model()->index(0, 5).data().toString().contains(QStringLiteral("07:30:00")));

  // Delete day from the calendar asks for the day it shows selected.
  MessageBoxHook::setNextAnswer(MbYes);
  unit->MenDeleteDayClick();
  QVERIFY(MessageBoxHook::shownTexts().last().contains(QStringLiteral("2026-12-05")));
  QCOMPARE(doc.Table().Cell(ctimer::ColBegin, doc.TimerFile().FindDateRows("2026-12-05", 1).first), std::string());
}

void TestCalendarView::copy_betweenTwoMonths_inEitherView() {
  auto december = MakeWindow(12);
  // Two windows built on the same host; the clipboard is the only link between them.
  auto november = MakeWindow(11);
  ctimer::MonthDocument& doc = december->Document();
  const int row = doc.TimerFile().FindDateRows("2026-12-03", 1).first;
  doc.Table().SetCell(ctimer::ColBegin, row, "09:15:00");
  december->RefreshFigures(false);
  Click(december->DrgTime, kThird);
  // Focus is given to the calendar before the copy shortcut is sent to it.
  december->DrgTime->setFocus();
  QTest::keyClick(december->DrgTime, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  // The copy is stored under the program's own MIME type, which is what a paste looks for.
  QVERIFY(mime && mime->hasFormat(TFrmUnit::ClipboardMimeType()));

  // November in the table view: paste onto the 2nd.
  november->SetView(false);
  QVERIFY(november->SelectDay(QStringLiteral("2026-11-02")));
  november->MenPasteClick();
  const ctimer::class_timerfile& file = november->Document().TimerFile();
  QCOMPARE(file.Cell(ctimer::ColBegin, file.FindDateRows("2026-11-02", 1).first), std::string("09:15:00"));
}

void TestCalendarView::supervisorLock_takesAwayThePopupMenu() {
  auto unit = MakeWindow();
  CalendarView* view = unit->DrgTime;
  unit->ApplySupervisorLock(true);
  // A keyboard-reason context menu event at (5,5) is sent straight to the viewport; under the lock
  // the popup must stay hidden.
  QContextMenuEvent locked(QContextMenuEvent::Keyboard, QPoint(5, 5), view->viewport()->mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(view->viewport(), &locked);
  QVERIFY(!unit->PopStgTime->isVisible());

  // The menu key reaches the menu as the right mouse button does.
  unit->ApplySupervisorLock(false);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Menu);
  // QTRY_VERIFY polls while running the event loop, since the menu may only open once pending
  // events are processed.
  QTRY_VERIFY(unit->PopStgTime->isVisible());
  // Closed so that an open popup does not outlive the test.
  unit->PopStgTime->close();
}

void TestCalendarView::protect_worksWhileTheCalendarShows() {
  auto unit = MakeWindow();
  Click(unit->DrgTime, kThird);
  // Fills the password field and the confirmation field, whichever of the two the dialog has, then
  // accepts.
  DialogHook::setNextAnswer(QStringLiteral("FrmPassword"), [](QDialog& dialog) {
    for (const char* name : {"EdtPass", "EdtConfirm"})
      if (auto* field = dialog.findChild<QLineEdit*>(name)) field->setText(QStringLiteral("secret"));
    return int(QDialog::Accepted);
  });
  unit->MenProtectClick();
  QVERIFY(unit->Document().IsProtected());
  // Protecting must not switch the window back to the table.
  QVERIFY(unit->CalendarShown());
  // No second password answer is queued, and cleanup verifies that none is left over.
  unit->MenRemoveProtectionClick();  // protection set in this window stays
  QVERIFY(unit->Document().IsProtected());
}

// QTEST_MAIN builds the QApplication that the widgets and the clipboard need, then runs every
// slot.
QTEST_MAIN(TestCalendarView)
#include "test_calendar_view.moc"
