// Drives the day editor and the small dialogs through their widgets.

#include <QAccessible>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/month_document.h"
#include "core/month_table.h"
#include "dialogs/frm_about.h"
#include "dialogs/frm_modify.h"
#include "dialogs/frm_new_month.h"
#include "dialogs/frm_password.h"
#include "dialogs/frm_properties.h"
#include "dialogs/frm_warning.h"
#include "dialogs/gradient_panel.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

using namespace ctimer;
using namespace ctimer::ui;

// Catches what the dialogs open with the desktop services.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  // URLs in the order the handler received them.
  QList<QUrl> urls;

 public slots:
  // Registered with QDesktopServices::setUrlHandler under the slot name "open". Opening a URL then
  // calls this slot instead of starting an outside program.
  void open(const QUrl& url) { urls << url; }
};

namespace {

// The day every editor test opens on.
const char* kDay = "2014-03-05";

// Stops the whole run with qFatal when the named child is missing, so a renamed widget fails at
// once instead of dereferencing null.
template <typename T>
T* Child(QWidget& parent, const char* name) {
  T* child = parent.findChild<T*>(name);
  if (!child) qFatal("no %s", name);
  return child;
}

bool HasFocus(QWidget& dialog, QWidget* field) {
  QWidget* focus = dialog.focusWidget();
  // Accepts the field itself, a widget whose focus proxy is the field, or a direct child of it.
  // The line edit inside an editable combo box, which is what actually holds focus, counts as its
  // combo.
  return focus && (focus == field || focus->focusProxy() == field || focus->parentWidget() == field);
}

// Scans from row 1, skipping row 0, and returns the first row whose date matches, or -1 when none
// does.
int RowOf(const MonthDocument& doc, const std::string& date) {
  for (int r = 1; r < doc.Table().RowCount(); ++r)
    if (doc.Table().Cell(ColDate, r) == date) return r;
  return -1;
}

QString CellOf(const MonthDocument& doc, int column, const std::string& date) {
  // Gives the cell as a QString so that tests can compare it with Qt strings.
  return FromCp1252(doc.Table().Cell(column, RowOf(doc, date)));
}

// The accessible name of every named control that a user can see.
QStringList ControlsWithoutName(QWidget& window) {
  QStringList missing;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    const QString name = w->objectName();
    // Only widgets whose object names start with one of these prefixes are checked; unnamed layout
    // widgets are skipped.
    static const QStringList prefixes = {"Btn", "Men", "Edt", "Cbb", "Lis", "Img", "Lbl", "Pnl"};
    bool named = false;
    for (const QString& p : prefixes) named = named || name.startsWith(p);
    // Controls hidden within the window are skipped, so the list changes with the dialog's
    // arrangement and settings.
    if (!named || !w->isVisibleTo(&window)) continue;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    // A control counts as missing if it has no accessible interface or if its name is blank after
    // trimming.
    if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty()) missing << name;
  }
  return missing;
}

}  // namespace

// Unlike the window tests, one context serves every slot. It is built in initTestCase, while init
// rebuilds the document and the editor before each slot.
class TestDialogs : public QObject {
  Q_OBJECT

 private:
  // Lives for the whole run and serves as the data folder.
  QTemporaryDir m_dataHome;
  std::unique_ptr<AppContext> m_context;
  // Shared by the context and every document; the "Now" buttons and the new-month defaults read
  // it.
  FixedClock m_clock{DateTime{2014, 3, 3, 10, 20, 30}};
  std::unique_ptr<MonthDocument> m_doc;
  std::unique_ptr<TFrmModify> m_modify;

  // A March 2014 month whose 5th has begin, one break, end and comment.
  void NewDocument() {
    m_doc = std::make_unique<MonthDocument>(m_context->settings, m_context->texts, m_clock);
    m_doc->FillNewMonth(2014, 3);
    const int r = RowOf(*m_doc, kDay);
    m_doc->Table().SetCell(ColBegin, r, "08:00:00");
    m_doc->Table().SetCell(ColBreak, r, "12:00:00-12:30:00");
    m_doc->Table().SetCell(ColEnd, r, "17:00:00");
    m_doc->Table().SetCell(ColComment, r, "office");
    m_doc->SetEdtWorkDayHours("8");
    m_doc->SetEdtWorkDayMinutes("0");
    m_doc->SetEdtBreakDayHours("0");
    m_doc->SetEdtBreakDayMinutes("45");
    QVERIFY(m_doc->SelectDay(kDay));
  }

  int ShowModify(std::function<int(TFrmModify&)> answer) {
    // The callback runs while the editor is shown, and the int it returns becomes ShowFor's
    // result, which the tests compare.
    DialogHook::setNextAnswer("FrmModify",
                              [answer](QDialog& d) { return answer(static_cast<TFrmModify&>(d)); });
    return m_modify->ShowFor(*m_doc);
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_dataHome.isValid());
    // Set before the context is built, and only once for the whole run.
    qputenv("XDG_DATA_HOME", m_dataHome.path().toLocal8Bit());
    m_context = std::make_unique<AppContext>();
    m_context->clock = &m_clock;
    m_context->dataFolder = ToPath(m_dataHome.path()) + "/";
  }

  void init() {
    // The context is shared, so any setting a slot changes is put back here before the next slot.
    m_context->settings.NoSeconds = false;
    m_context->supervisorLocked = false;
    MessageBoxHook::clear();
    DialogHook::clear();
    NewDocument();
    // A fresh editor for each slot, so no field text, arrangement or focus carries over.
    m_modify = std::make_unique<TFrmModify>(*m_context);
  }

  void cleanup() {
    // Checked before the hooks are cleared, otherwise the leftover answer would be lost unseen.
    QVERIFY2(!DialogHook::hasPendingAnswers(), "a dialog answer was not used");
    MessageBoxHook::clear();
    m_modify.reset();
    m_doc.reset();
  }

  void modify_showingLoadsTheDay() {
    const int result = ShowModify([](TFrmModify& d) {
      // QCOMPARE and QVERIFY return from the function they appear in when they fail. Wrapping them
      // in a lambda returning void lets the callback still return an int that closes the dialog.
      [&] {
        QCOMPARE(d.windowTitle(), QString(kDay));
        QCOMPARE(d.CbbBeginHour->currentText(), QString("08"));
        QCOMPARE(d.CbbBreakEndMinute->currentText(), QString("30"));
        QCOMPARE(d.CbbEndHour->currentText(), QString("17"));
        QCOMPARE(d.EdtComment->text(), QString("office"));
        QCOMPARE(d.LisBreaks->count(), 1);
        QCOMPARE(d.LisBreaks->currentItem()->text(), QString("12:00:00-12:30:00"));
        QCOMPARE(d.LblBegin->text(), QString("Begin:"));
        QCOMPARE(d.BtnEndClear->text(), QString("Delete"));
        QCOMPARE(d.BtnBreakEndNow->text(), QString("Now"));
        // The editor opens with focus in the begin hour.
        QVERIFY(HasFocus(d, d.CbbBeginHour));
        QCOMPARE(d.CbbBeginHour->count(), 24);
        QCOMPARE(d.CbbEndSecond->count(), 60);
        // Each time field takes at most two characters.
        QCOMPARE(d.CbbBeginHour->lineEdit()->maxLength(), 2);
      }();
      return int(QDialog::Rejected);
    });
    QCOMPARE(result, int(QDialog::Rejected));
  }

  void modify_typedBeginHour8_movesNoFocusAndOkWrites08() {
    const int result = ShowModify([](TFrmModify& d) {
      d.CbbBeginHour->clearEditText();
      // One digit leaves the focus in place, since a second digit may still follow.
      QTest::keyClicks(d.CbbBeginHour, "8");
      [&] { QVERIFY2(HasFocus(d, d.CbbBeginHour), "one character keeps the focus"); }();
      QTest::keyClick(d.CbbBeginMinute->lineEdit(), Qt::Key_Backspace);
      QTest::keyClick(d.CbbBeginMinute->lineEdit(), Qt::Key_Backspace);
      // Two digits fill the minute field, so focus moves on to the second field.
      QTest::keyClicks(d.CbbBeginMinute, "15");
      [&] { QVERIFY2(HasFocus(d, d.CbbBeginSecond), "two characters move on"); }();
      d.BtnOK->click();
      // On OK the single digit is padded to two, giving 08:15:00 for the cell.
      [&] { QCOMPARE(d.CbbBeginHour->currentText(), QString("08")); }();
      return d.result();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(CellOf(*m_doc, ColBegin, kDay), QString("08:15:00"));
    // A valid entry shows no message box.
    QVERIFY(MessageBoxHook::shownTexts().isEmpty());
  }

  void modify_illegalBeginHour_reportsAndWritesNothing_data() {
    QTest::addColumn<QString>("typed");
    // Hours run from 00 to 23, so 24 is rejected.
    QTest::newRow("out of range") << "24";
    // A time field holds digits only: a sign would reach the cell as typed.
    QTest::newRow("plus sign") << "+8";
    QTest::newRow("minus zero") << "-0";
  }

  void modify_illegalBeginHour_reportsAndWritesNothing() {
    QFETCH(QString, typed);
    // The error box is answered OK in advance, and its text is checked afterwards.
    MessageBoxHook::setNextAnswer(MbOK);
    const int result = ShowModify([typed](TFrmModify& d) {
      d.CbbBeginHour->clearEditText();
      QTest::keyClicks(d.CbbBeginHour, typed);
      d.BtnOK->click();
      // OK with a bad field leaves the dialog unaccepted; the callback then rejects it itself.
      [&] { QVERIFY2(d.result() != QDialog::Accepted, "the editor stays open"); }();
      return int(QDialog::Rejected);
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(MessageBoxHook::shownTexts(), QStringList{"Illegal value. Check your input!"});
    // The cell keeps its earlier begin time.
    QCOMPARE(CellOf(*m_doc, ColBegin, kDay), QString("08:00:00"));
  }

  void modify_typingOverAFilledDay_replacesEachField() {
    // A begin with non-zero minutes shows that every field is replaced rather than appended to.
    m_doc->Table().SetCell(ColBegin, RowOf(*m_doc, kDay), "08:37:00");
    m_modify->Arrange(TFrmModify::Arrangement::EditBegin);
    const int result = ShowModify([](TFrmModify& d) {
      // Each field the focus reaches arrives with its text selected.
      for (const char* key : {"0", "6", "1", "0"}) QTest::keyClicks(d.focusWidget(), key);
      [&] { QVERIFY2(HasFocus(d, d.CbbBeginSecond), "the focus moved on twice"); }();
      d.BtnOK->click();
      return d.result();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(CellOf(*m_doc, ColBegin, kDay), QString("06:10:00"));
  }

  void modify_textSetRatherThanTyped_isWrittenByOk() {
    const int result = ShowModify([](TFrmModify& d) {
      // As an input method, a paste or an accessibility tool puts it there.
      d.CbbEndHour->lineEdit()->setText("18");
      d.EdtComment->setText("home office");
      d.BtnOK->click();
      return d.result();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(CellOf(*m_doc, ColEnd, kDay), QString("18:00:00"));
    QCOMPARE(CellOf(*m_doc, ColComment, kDay), QString("home office"));
  }

  void modify_filledTimeField_isNamedByItsLabel() {
    ShowModify([](TFrmModify& d) {
      [&] {
        // Both the combo box and the line edit inside it report the label plus "hh" as name and
        // the field's text as value.
        for (QWidget* w : {static_cast<QWidget*>(d.CbbBeginHour), static_cast<QWidget*>(d.CbbBeginHour->lineEdit())}) {
          QAccessibleInterface* field = QAccessible::queryAccessibleInterface(w);
          QVERIFY(field);
          QCOMPARE(field->text(QAccessible::Name), QString("Begin: hh"));
          QCOMPARE(field->text(QAccessible::Value), QString("08"));
        }
      }();
      return int(QDialog::Rejected);
    });
  }

  void modify_sixBreakFieldsTyped_addSelectAndFollowEdits() {
    const int r = RowOf(*m_doc, kDay);
    // The day starts with no break, so the list starts empty.
    m_doc->Table().SetCell(ColBreak, r, "");
    ShowModify([](TFrmModify& d) {
      [&] {
        QCOMPARE(d.LisBreaks->count(), 0);
        // Values set by the program never reach the list.
        d.BtnBreakBeginNow->click();
        d.BtnBreakEndNow->click();
        QCOMPARE(d.LisBreaks->count(), 0);
        QCOMPARE(d.CbbBreakHour->currentText(), QString("10"));
        d.BtnBreakBeginClear->click();
        d.BtnBreakEndClear->click();

        // Two digits move the focus from break hour to break minute.
        QTest::keyClicks(d.CbbBreakHour, "12");
        QVERIFY(HasFocus(d, d.CbbBreakMinute));
        QTest::keyClicks(d.CbbBreakMinute, "00");
        QTest::keyClicks(d.CbbBreakSecond, "00");
        QTest::keyClicks(d.CbbBreakEndHour, "12");
        QTest::keyClicks(d.CbbBreakEndMinute, "30");
        // The list gains an entry only once all six fields are filled.
        QCOMPARE(d.LisBreaks->count(), 0);
        QTest::keyClicks(d.CbbBreakEndSecond, "00");
        QCOMPARE(d.LisBreaks->count(), 1);
        QCOMPARE(d.LisBreaks->currentItem()->text(), QString("12:00:00-12:30:00"));
        QVERIFY(d.LisBreaks->currentItem()->isSelected());

        // A later change rewrites the selected entry; a number out of range
        // becomes 00.
        d.CbbBreakEndMinute->clearEditText();
        QTest::keyClicks(d.CbbBreakEndMinute, "75");
        QCOMPARE(d.CbbBreakEndMinute->currentText(), QString("00"));
        QCOMPARE(d.LisBreaks->count(), 1);
        QCOMPARE(d.LisBreaks->item(0)->text(), QString("12:00:00-12:00:00"));
        // Adding a break equal to an existing entry leaves a single entry.
        d.BtnBreakAdd->click();
        QCOMPARE(d.LisBreaks->count(), 1);
      }();
      d.BtnOK->click();
      return d.result();
    });
    QCOMPARE(CellOf(*m_doc, ColBreak, kDay), QString("12:00:00-12:00:00"));
  }

  void modify_listClick_fillsTheBreakFields() {
    // A second row of the day with another break, out of order at the end.
    m_doc->Table().AddRow();
    const int extra = m_doc->Table().RowCount() - 1;
    m_doc->Table().SetCell(ColDate, extra, kDay);
    m_doc->Table().SetCell(ColBreak, extra, "15:00:00-15:10:00");
    ShowModify([](TFrmModify& d) {
      [&] {
        QCOMPARE(d.LisBreaks->count(), 2);
        QCOMPARE(d.LisBreaks->currentRow(), 0);
        const QRect second = d.LisBreaks->visualItemRect(d.LisBreaks->item(1));
        // Clicking the second entry selects it and loads its times: break hour 15 and break end
        // minute 10, so the two strings joined read 1510.
        QTest::mouseClick(d.LisBreaks->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(d.LisBreaks->currentRow(), 1);
        QCOMPARE(d.CbbBreakHour->currentText() + d.CbbBreakEndMinute->currentText(), QString("1510"));
        // Typing now changes the selected entry only.
        d.CbbBreakEndMinute->clearEditText();
        // The edit rewrites only the selected second entry.
        QTest::keyClicks(d.CbbBreakEndMinute, "20");
        QCOMPARE(d.LisBreaks->item(0)->text(), QString("12:00:00-12:30:00"));
        QCOMPARE(d.LisBreaks->item(1)->text(), QString("15:00:00-15:20:00"));
      }();
      d.BtnOK->click();
      return d.result();
    });
    // After OK the day's rows sit together. The second break is in the row straight after the
    // first, and that row also holds the day's end, while the comment stays on the first row.
    const int r = RowOf(*m_doc, kDay);
    QCOMPARE(FromCp1252(m_doc->Table().Cell(ColBreak, r)), QString("12:00:00-12:30:00"));
    QCOMPARE(FromCp1252(m_doc->Table().Cell(ColBreak, r + 1)), QString("15:00:00-15:20:00"));
    QCOMPARE(FromCp1252(m_doc->Table().Cell(ColEnd, r + 1)), QString("17:00:00"));
    QCOMPARE(FromCp1252(m_doc->Table().Cell(ColComment, r)), QString("office"));
  }

  void modify_noSeconds_hidesSecondFieldsAndWritesZeroSeconds() {
    m_context->settings.NoSeconds = true;
    // Stored seconds of 42 show what happens to seconds the editor does not show.
    m_doc->Table().SetCell(ColBegin, RowOf(*m_doc, kDay), "08:15:42");
    ShowModify([](TFrmModify& d) {
      [&] {
        for (QWidget* w :
             {static_cast<QWidget*>(d.CbbBeginSecond), static_cast<QWidget*>(d.CbbBreakSecond),
              static_cast<QWidget*>(d.CbbBreakEndSecond), static_cast<QWidget*>(d.CbbEndSecond),
              static_cast<QWidget*>(d.LblPercBeginMinute), static_cast<QWidget*>(d.LblPercEndMinute)})
          QVERIFY2(!w->isVisibleTo(&d), qPrintable(w->objectName()));
        QVERIFY(d.LblPercBeginHour->isVisibleTo(&d));
        // The hidden seconds read 00, so OK writes 08:16:00 and drops the stored 42.
        QCOMPARE(d.CbbBeginSecond->currentText(), QString("00"));
        d.CbbBeginMinute->clearEditText();
        QTest::keyClicks(d.CbbBeginMinute, "16");
        // With the second field hidden, two minute digits move the focus straight to the break
        // hour.
        QVERIFY2(HasFocus(d, d.CbbBreakHour), "the hidden second field is skipped");
      }();
      d.BtnOK->click();
      return d.result();
    });
    QCOMPARE(CellOf(*m_doc, ColBegin, kDay), QString("08:16:00"));
    // The break, which has zero seconds, is written back unchanged.
    QCOMPARE(CellOf(*m_doc, ColBreak, kDay), QString("12:00:00-12:30:00"));

    m_context->settings.NoSeconds = false;
    // Visibility is set at each showing, so the second fields return once the setting is off.
    ShowModify([](TFrmModify& d) {
      [&] { QVERIFY(d.CbbBeginSecond->isVisibleTo(&d)); }();
      return int(QDialog::Rejected);
    });
  }

  void modify_dayTypeButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("breakHours");
    QTest::addColumn<QString>("breakMinutes");
    QTest::addColumn<QString>("endShown");
    QTest::addColumn<QString>("endWritten");
    // Begin becomes 00:00:00 and end is the work target plus the break target, so 8:00 + 0:45 =
    // 08:45:00. The shown end hour lacks the leading zero that the written cell has.
    QTest::newRow("vacation 8:00 + 0:45") << "BtnHoliday"
                                          << "0"
                                          << "45"
                                          << "8|45|00"
                                          << "08:45:00";
    QTest::newRow("illness 8:00 + 1:30") << "BtnIllness"
                                         << "1"
                                         << "30"
                                         << "9|30|00"
                                         << "09:30:00";
    // The sliding day's end is the break target alone: a break of 1:00 gives an end of 01:00:00.
    QTest::newRow("sliding day 1:0") << "BtnSlidingDay"
                                     << "1"
                                     << "0"
                                     << "1|0|00"
                                     << "01:00:00";
    QTest::newRow("holiday 8:00 + 0:30") << "BtnHolidayByLand"
                                         << "0"
                                         << "30"
                                         << "8|30|00"
                                         << "08:30:00";
  }

  void modify_dayTypeButtons() {
    QFETCH(QString, button);
    QFETCH(QString, breakHours);
    QFETCH(QString, breakMinutes);
    QFETCH(QString, endShown);
    QFETCH(QString, endWritten);
    // Only the break target varies between rows; the work target stays at 8:00.
    m_doc->SetEdtBreakDayHours(breakHours.toStdString());
    m_doc->SetEdtBreakDayMinutes(breakMinutes.toStdString());
    QVERIFY(m_doc->SelectDay(kDay));  // a target change scrolls to today
    QString mark;
    const int result = ShowModify([&](TFrmModify& d) {
      // The button is found by its object name from the data row.
      Child<QPushButton>(d, qPrintable(button))->click();
      [&] {
        QCOMPARE(QStringList({d.CbbBeginHour->currentText(), d.CbbBeginMinute->currentText(),
                              d.CbbBeginSecond->currentText()}),
                 QStringList({"00", "00", "00"}));
        QCOMPARE(d.CbbEndHour->currentText() + "|" + d.CbbEndMinute->currentText() + "|" +
                     d.CbbEndSecond->currentText(),
                 endShown);
        QCOMPARE(d.LisBreaks->count(), 1);
        mark = d.LisBreaks->item(0)->text();
        // The day-type button puts a single 17-character entry in the break list, and OK writes
        // that same text into the break cell.
        QCOMPARE(mark.size(), 17);
      }();
      d.BtnOK->click();
      return d.result();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(CellOf(*m_doc, ColBegin, kDay), QString("00:00:00"));
    QCOMPARE(CellOf(*m_doc, ColEnd, kDay), endWritten);
    QCOMPARE(CellOf(*m_doc, ColBreak, kDay), mark);
  }

  void modify_editBeginArrangement_keepsBreaksEndAndComment() {
    m_modify->Arrange(TFrmModify::Arrangement::EditBegin);
    // The arrangement is in the model before the dialog is shown.
    QVERIFY(!m_modify->Model().Panels().PnlBreak);
    ShowModify([](TFrmModify& d) {
      [&] {
        QVERIFY(d.PnlBegin->isVisibleTo(&d));
        QVERIFY(!d.PnlBreak->isVisibleTo(&d));
        QVERIFY(!d.PnlEnd->isVisibleTo(&d));
        QVERIFY(!d.PnlComment->isVisibleTo(&d));
        // Shown so that the layout assigns real heights before they are compared.
        d.show();
        QVERIFY2(d.PnlBegin->height() > d.height() / 2, "the begin panel fills the dialog");
      }();
      d.CbbBeginHour->clearEditText();
      QTest::keyClicks(d.CbbBeginHour, "09");
      d.BtnOK->click();
      return d.result();
    });
    // Only the begin changes; the breaks, end and comment of the hidden panels are kept.
    QCOMPARE(CellOf(*m_doc, ColBegin, kDay), QString("09:00:00"));
    QCOMPARE(CellOf(*m_doc, ColBreak, kDay), QString("12:00:00-12:30:00"));
    QCOMPARE(CellOf(*m_doc, ColEnd, kDay), QString("17:00:00"));
    QCOMPARE(CellOf(*m_doc, ColComment, kDay), QString("office"));

    m_modify->Arrange(TFrmModify::Arrangement::EditEnd);
    QCOMPARE(m_modify->Model().Panels().PnlEnd, true);
    QCOMPARE(m_modify->Model().Panels().PnlBegin, false);
    m_modify->Arrange(TFrmModify::Arrangement::EditDay);
    // The full-day arrangement shows the break and comment panels again.
    QVERIFY(m_modify->PnlBreak->isVisibleTo(m_modify.get()) &&
            m_modify->PnlComment->isVisibleTo(m_modify.get()));
  }

  void modify_keyboard_enterIsOkAndEscapeCancels() {
    int result = ShowModify([](TFrmModify& d) {
      // Shown and activated so that Return reaches the default button.
      d.show();
      d.activateWindow();
      d.CbbBeginHour->clearEditText();
      QTest::keyClicks(d.CbbBeginHour, "7");
      // Return accepts the dialog, and 7 is written as 07:00:00.
      QTest::keyClick(d.CbbBeginHour, Qt::Key_Return);
      return d.result();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(CellOf(*m_doc, ColBegin, kDay), QString("07:00:00"));

    result = ShowModify([](TFrmModify& d) {
      d.show();
      // With the result set to -1, a Rejected result can come only from the Escape key.
      d.setResult(-1);
      QTest::keyClicks(d.CbbEndHour, "9");
      QTest::keyClick(d.CbbEndHour, Qt::Key_Escape);
      return d.result();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    // Escape discards the typed 9, and the end stays as it was.
    QCOMPARE(CellOf(*m_doc, ColEnd, kDay), QString("17:00:00"));
  }

  void modify_supervisorLock_leavesOnlyTheCommentEditable() {
    m_context->supervisorLocked = true;
    ShowModify([](TFrmModify& d) {
      [&] {
        // Under the lock the time fields, the break list, the Now buttons and the day-type buttons
        // are disabled, while the comment and OK stay enabled.
        QVERIFY(!d.CbbBeginHour->isEnabled());
        QVERIFY(!d.LisBreaks->isEnabled());
        QVERIFY(!d.BtnEndNow->isEnabled());
        QVERIFY(!d.BtnHoliday->isEnabled());
        QVERIFY(d.EdtComment->isEnabled());
        QVERIFY(d.BtnOK->isEnabled());
      }();
      d.EdtComment->clear();
      QTest::keyClicks(d.EdtComment, "audit");
      d.BtnOK->click();
      return d.result();
    });
    QCOMPARE(CellOf(*m_doc, ColComment, kDay), QString("audit"));
    // The begin is left alone while the comment is written.
    QCOMPARE(CellOf(*m_doc, ColBegin, kDay), QString("08:00:00"));
    m_context->supervisorLocked = false;
    // Unlocking restores the fields at the next showing.
    ShowModify([](TFrmModify& d) {
      [&] { QVERIFY(d.CbbBeginHour->isEnabled()); }();
      return int(QDialog::Rejected);
    });
  }

  void newMonth_offersTheClocksMonthAndYear() {
    TFrmNewMonth dialog(*m_context);
    DialogHook::setNextAnswer("FrmNewMonth", [](QDialog& d) {
      auto& f = static_cast<TFrmNewMonth&>(d);
      [&] {
        // The clock's month and year are offered when the dialog opens.
        QCOMPARE(f.CbbMonth->currentText(), QString("3"));
        QCOMPARE(f.EdtYear->text(), QString("2014"));
        QCOMPARE(f.CbbMonth->count(), 12);
        QVERIFY(!f.CbbMonth->isEditable());
        QCOMPARE(f.windowTitle(), QString("Date"));
        QVERIFY(f.MenOk->isDefault());
      }();
      // Index 10 is month 11, because the list starts at 1.
      f.CbbMonth->setCurrentIndex(10);
      f.EdtYear->setText("2015");
      f.MenOk->click();
      return f.result();
    });
    QCOMPARE(dialog.Execute(), int(QDialog::Accepted));
    QCOMPARE(dialog.MonthText(), QString("11"));
    QCOMPARE(dialog.YearText(), QString("2015"));

    // The next showing offers the clock's month again.
    m_clock.Set(DateTime{2015, 12, 31, 23, 0, 0});
    DialogHook::setNextAnswer("FrmNewMonth", [](QDialog&) { return int(QDialog::Rejected); });
    // A later showing offers the clock's new month even though the earlier one chose another and
    // this one is rejected.
    QCOMPARE(dialog.Execute(), int(QDialog::Rejected));
    QCOMPARE(dialog.MonthText(), QString("12"));
    QCOMPARE(dialog.YearText(), QString("2015"));
    // The shared clock is put back for the slots that follow.
    m_clock.Set(DateTime{2014, 3, 3, 10, 20, 30});
  }

  void password_confirmationMismatch_warnsAndStays() {
    TFrmPassword dialog(*m_context);
    dialog.SetConfirmVisible(true);
    // The mismatch warning is answered OK in advance.
    MessageBoxHook::setNextAnswer(MbOK);
    DialogHook::setNextAnswer("FrmPassword", [](QDialog& d) {
      auto& f = static_cast<TFrmPassword&>(d);
      [&] {
        QCOMPARE(f.EdtPass->echoMode(), QLineEdit::Password);
        QCOMPARE(f.EdtConfirm->echoMode(), QLineEdit::Password);
        QVERIFY(f.EdtConfirm->isVisibleTo(&f) && f.LblConfirm->isVisibleTo(&f));
        QVERIFY(HasFocus(f, f.EdtPass));
      }();
      QTest::keyClicks(f.EdtPass, "Secret1");
      QTest::keyClicks(f.EdtConfirm, "Secret2");
      f.BtnOk->click();
      [&] {
        // After the warning the dialog stays open and keeps both texts, so the user can correct
        // the confirmation.
        QVERIFY(f.result() != QDialog::Accepted);
        QCOMPARE(f.EdtPass->text(), QString("Secret1"));
        QCOMPARE(f.EdtConfirm->text(), QString("Secret2"));
      }();
      f.EdtConfirm->setText("Secret1");
      f.BtnOk->click();
      return f.result();
    });
    QCOMPARE(dialog.Execute(), int(QDialog::Accepted));
    QCOMPARE(MessageBoxHook::shownTexts(),
             QStringList{"Password and confirmation do not match! Correct your input"});
    QCOMPARE(dialog.Password(), QString("Secret1"));

    // Both empty agree: the caller decides what that means.
    dialog.ClearPassword();
    DialogHook::setNextAnswer("FrmPassword", [](QDialog& d) {
      static_cast<TFrmPassword&>(d).BtnOk->click();
      return d.result();
    });
    QCOMPARE(dialog.Execute(), int(QDialog::Accepted));
    QCOMPARE(dialog.Password(), QString());
  }

  void password_cancelAndEscape_emptyThePassword() {
    TFrmPassword dialog(*m_context);
    // The confirmation field is hidden unless SetConfirmVisible is called.
    QVERIFY(!dialog.EdtConfirm->isVisibleTo(&dialog));
    DialogHook::setNextAnswer("FrmPassword", [](QDialog& d) {
      auto& f = static_cast<TFrmPassword&>(d);
      QTest::keyClicks(f.EdtPass, "abc");
      // Cancel empties the password even though text was typed.
      f.BtnCancel->click();
      return f.result();
    });
    QCOMPARE(dialog.Execute(), int(QDialog::Rejected));
    QCOMPARE(dialog.Password(), QString());

    DialogHook::setNextAnswer("FrmPassword", [](QDialog& d) {
      auto& f = static_cast<TFrmPassword&>(d);
      f.show();
      QTest::keyClicks(f.EdtPass, "abc");
      // Escape behaves like Cancel.
      QTest::keyClick(f.EdtPass, Qt::Key_Escape);
      return f.result();
    });
    QCOMPARE(dialog.Execute(), int(QDialog::Rejected));
    QCOMPARE(dialog.Password(), QString());
  }

  void properties_savedFile_showsItsTexts() {
    QTemporaryDir folder;
    const QString path = folder.filePath("2014-03 March.ctf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 2560 bytes is 2.5 KB, shown as "2,50" with a comma and two decimals.
    file.write(QByteArray(2560, 'x'));
    file.close();
    m_doc->SetFileName(ToPath(path));
    // Protecting the document makes the padlock image visible.
    m_doc->Protect("pw");

    TFrmProperties dialog(*m_context);
    QStringList shown;
    DialogHook::setNextAnswer("FrmProperties", [&](QDialog& d) {
      auto& f = static_cast<TFrmProperties&>(d);
      shown = {f.EdtFileName->text(), f.EdtFolder->text(), f.EdtType->text(), f.EdtSize->text()};
      [&] {
        QVERIFY(f.ImgPassword->isVisibleTo(&f));
        QVERIFY(
            f.EdtDate->text().contains(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")));
        QVERIFY(f.EdtFileName->isReadOnly());
        QCOMPARE(f.windowTitle(), QString("Properties"));
        QCOMPARE(f.LblSize->text(), QString("Size [KB]"));
      }();
      return int(QDialog::Accepted);
    });
    QCOMPARE(dialog.ShowFor(m_doc.get()), int(QDialog::Accepted));
    // The folder ends in a slash, and the type is the extension including its dot.
    QCOMPARE(shown, QStringList({"2014-03 March.ctf", folder.path() + "/", ".ctf", "2,50 (2560 Bytes)"}));

    // The folder opens while it exists, and not after it is gone.
    UrlCatcher catcher;
    // File URLs now go to the catcher instead of a file manager.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    dialog.BtnOpenFolder->click();
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(folder.path() + "/")});
    // Once the folder is removed, the button opens nothing, so the count stays at one.
    QVERIFY(folder.remove());
    dialog.BtnOpenFolder->click();
    QCOMPARE(catcher.urls.size(), 1);
    QDesktopServices::unsetUrlHandler("file");
  }

  void properties_neverSavedFile_showsTodayAndNoSize() {
    m_doc->SetFileName(ToPath(m_dataHome.filePath("never.ctf")));
    TFrmProperties dialog(*m_context);
    DialogHook::setNextAnswer("FrmProperties", [](QDialog& d) {
      auto& f = static_cast<TFrmProperties&>(d);
      [&] {
        // A file never written shows the clock's date at midnight, no size and no padlock.
        QCOMPARE(f.EdtDate->text(), QString("2014-03-03 00:00:00"));
        QCOMPARE(f.EdtSize->text(), QString());
        QVERIFY(!f.ImgPassword->isVisibleTo(&f));
      }();
      return int(QDialog::Accepted);
    });
    dialog.ShowFor(m_doc.get());

    // Without an active month window the fields stay as they are.
    DialogHook::setNextAnswer("FrmProperties", [](QDialog& d) {
      [&] { QCOMPARE(static_cast<TFrmProperties&>(d).EdtFileName->text(), QString("never.ctf")); }();
      return int(QDialog::Accepted);
    });
    // With no document the dialog keeps the texts from the previous showing.
    dialog.ShowFor(nullptr);
  }

  void about_showsVersionAndOpensLinks() {
    TFrmAbout dialog(*m_context);
    UrlCatcher catcher;
    // Mail and web links are caught instead of opened.
    QDesktopServices::setUrlHandler("mailto", &catcher, "open");
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    DialogHook::setNextAnswer("FrmAbout", [](QDialog& d) {
      auto& f = static_cast<TFrmAbout&>(d);
      [&] {
        QCOMPARE(f.windowTitle(), QString("Info"));
        QCOMPARE(f.LblApplicationName->text(), QString("Corvane Timer"));
        QVERIFY(f.LblApplicationName->font().bold());
        QCOMPARE(f.LblVersion->text(), QString("Version 3.110 (28.10.2014)"));
        QCOMPARE(f.LblItalian->text(), QString("Italian:"));
        QVERIFY(f.EdtMail->isReadOnly() && !f.EdtMail->hasFrame());
        QCOMPARE(f.EdtWeb->cursor().shape(), Qt::PointingHandCursor);
      }();
      // Each link opens on a double click.
      for (QLineEdit* link : {f.EdtMail, f.EdtWeb, f.EdtItalian}) QTest::mouseDClick(link, Qt::LeftButton);
      return int(QDialog::Accepted);
    });
    QCOMPARE(dialog.Execute(), int(QDialog::Accepted));
    QDesktopServices::unsetUrlHandler("mailto");
    QDesktopServices::unsetUrlHandler("https");
    // Three links open: mail, web and a second mail address.
    QCOMPARE(catcher.urls.size(), 3);
    QCOMPARE(catcher.urls[0].scheme(), QString("mailto"));
    // The mail URL ends with the address shown in the field.
    QVERIFY(catcher.urls[0].toString().endsWith(dialog.EdtMail->text()));
    QCOMPARE(catcher.urls[1].scheme(), QString("https"));
    QVERIFY(catcher.urls[1].host().endsWith("example.org"));
    QCOMPARE(catcher.urls[2].scheme(), QString("mailto"));
  }

  void warning_isNonModalOnTopAndReused() {
    TFrmWarning warning(*m_context);
    warning.ShowHint("Your working time of today is reached!");
    QVERIFY(warning.isVisible());
    QVERIFY(!warning.isModal());
    // The hint stays on top but does not block other windows.
    QVERIFY(warning.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(warning.windowTitle(), QString("Info"));
    QVERIFY(warning.LblWarning->wordWrap());

    const QString longText = QString("Break target reached. ").repeated(12);
    warning.ShowHint(longText);
    QCOMPARE(warning.LblWarning->text(), longText);
    // The word-wrapped label must be at least as tall as its text needs at its current width.
    QVERIFY2(warning.LblWarning->height() >= warning.LblWarning->heightForWidth(warning.LblWarning->width()),
             "the label grows with its text");
    // OK only hides the window, so the same object is shown again by the next hint.
    warning.BtnOk->click();
    QVERIFY(!warning.isVisible());
    warning.ShowHint("again");
    QVERIFY(warning.isVisible());
    // The clock changes the text of the open window; it is read out as shown.
    warning.LblWarning->setText("Break time finished.");
    // The accessible name follows text set after the window opened.
    QCOMPARE(QAccessible::queryAccessibleInterface(warning.LblWarning)->text(QAccessible::Name),
             QString("Break time finished."));
    warning.close();
  }

  void everyVisibleControl_hasAnAccessibleName() {
    TFrmNewMonth newMonth(*m_context);
    TFrmPassword password(*m_context);
    password.SetConfirmVisible(true);
    TFrmProperties properties(*m_context);
    TFrmAbout about(*m_context);
    TFrmWarning warning(*m_context);
    QStringList missing;
    auto check = [&missing](QDialog& d) {
      missing << ControlsWithoutName(d);
      return int(QDialog::Rejected);
    };
    // One answer is queued for each modal dialog, and each answer collects the missing names while
    // its dialog is shown; cleanup then proves that every dialog opened.
    DialogHook::setNextAnswer("FrmModify", check);
    DialogHook::setNextAnswer("FrmNewMonth", check);
    DialogHook::setNextAnswer("FrmPassword", check);
    DialogHook::setNextAnswer("FrmProperties", check);
    DialogHook::setNextAnswer("FrmAbout", check);
    m_modify->ShowFor(*m_doc);
    newMonth.Execute();
    password.Execute();
    properties.ShowFor(m_doc.get());
    about.Execute();
    warning.ShowHint("hint");
    // The hint window is not modal and has no hook, so it is checked directly after being shown.
    missing << ControlsWithoutName(warning);
    warning.close();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
  }
};

// QTEST_MAIN creates the application and runs the slots, with init and cleanup around each one.
QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
