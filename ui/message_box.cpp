/*
 * Shows the program's message boxes or, under the test hook, answers them without a window. While
 * the hook holds a queued answer or an auto answer, the text is recorded and the next queued
 * button is returned, or else the auto answer. On the offscreen platform an unhooked box is
 * recorded and answered with its mildest exit. Otherwise a QMessageBox is built with a localised
 * caption and buttons, and the clicked standard button is mapped back to its MsgButton flag.
 */
#include "ui/message_box.h"

#include <QPushButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QQueue>

#include "ui/app_context.h"

namespace ctimer::ui {
namespace {

QQueue<int>& Queue() {
  static QQueue<int> queue;
  return queue;
}
int& AutoAnswer() {
  // MbNone means no auto answer; the hook counts as active only while the queue has entries or
  // this holds another value.
  static int answer = MbNone;
  return answer;
}
QStringList& Shown() {
  static QStringList shown;
  return shown;
}

}  // namespace

namespace MessageBoxHook {
void setNextAnswer(int button) { Queue().enqueue(button); }
void setAutoAnswer(int button) { AutoAnswer() = button; }
bool active() { return !Queue().isEmpty() || AutoAnswer() != MbNone; }
QStringList shownTexts() { return Shown(); }
void clear() {
  Queue().clear();
  AutoAnswer() = MbNone;
  Shown().clear();
}
}  // namespace MessageBoxHook

int ShowMessageBox(QWidget* parent, const AppContext& context, const QString& text, MsgType type,
                   int buttons) {
  if (MessageBoxHook::active()) {
    Shown().append(text);
    // The queue wins; once it runs dry, every later box gets the auto answer.
    return Queue().isEmpty() ? AutoAnswer() : Queue().dequeue();
  }

  // Offscreen runs are tests: an unanswered box would block them forever.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    Shown().append(text);
    qWarning("unanswered message box: %s", qPrintable(text));
    // Cancel goes before No, and No before OK, the same order the escape button follows below;
    // MbYes|MbNo gives MbNo.
    return (buttons & MbCancel) ? MbCancel : (buttons & MbNo) ? MbNo : MbOK;
  }

  QMessageBox box(parent);
  box.setText(text);
  switch (type) {
    case MsgType::Warning:
      box.setIcon(QMessageBox::Warning);
      box.setWindowTitle(context.Text("FrmMain.m_aMWarning"));
      break;
    case MsgType::Error:
      box.setIcon(QMessageBox::Critical);
      box.setWindowTitle(context.Text("FrmMain.m_aMError"));
      break;
    case MsgType::Information:
      box.setIcon(QMessageBox::Information);
      box.setWindowTitle(context.Text("FrmMain.m_aMInformation"));
      break;
    case MsgType::Confirmation:
      box.setIcon(QMessageBox::Question);
      box.setWindowTitle(context.Text("FrmMain.m_aMConfirmation"));
      break;
    case MsgType::Custom:
      box.setWindowTitle(QStringLiteral("Corvane Timer"));
      break;
  }

  struct Choice {
    int button;
    QMessageBox::StandardButton standard;
    const char* key;
  };
  // The array order is the order in which the buttons are added. OK has no key, so it keeps Qt's
  // own text.
  const Choice choices[] = {
      {MbYes, QMessageBox::Yes, "FrmMain.m_aMYes"},
      {MbYesToAll, QMessageBox::YesToAll, "FrmMain.m_aMYesToAll"},
      {MbNo, QMessageBox::No, "FrmMain.m_aMNo"},
      {MbNoToAll, QMessageBox::NoToAll, "FrmMain.m_aMNoToAll"},
      {MbOK, QMessageBox::Ok, nullptr},
      {MbCancel, QMessageBox::Cancel, "FrmMain.m_aMCancel"},
  };
  for (const Choice& c : choices) {
    if (!(buttons & c.button)) continue;
    QPushButton* b = box.addButton(c.standard);
    if (c.key) b->setText(context.Text(c.key));
    // The accessible name drops the & mnemonic marker, so "&Yes" becomes "Yes".
    b->setAccessibleName(b->text().remove(QLatin1Char('&')));
  }
  if (buttons & MbCancel)
    box.setEscapeButton(QMessageBox::Cancel);
  else if (buttons & MbNo)
    box.setEscapeButton(QMessageBox::No);
  else if (buttons & MbOK)
    box.setEscapeButton(QMessageBox::Ok);

  box.exec();
  const auto pressed = box.standardButton(box.clickedButton());
  // Closing the box matches no button in the asked set, so it falls through to the same Cancel,
  // No, OK order as the escape button.
  for (const Choice& c : choices)
    if (c.standard == pressed && (buttons & c.button)) return c.button;
  if (buttons & MbCancel) return MbCancel;
  if (buttons & MbNo) return MbNo;
  return MbOK;
}

}  // namespace ctimer::ui
