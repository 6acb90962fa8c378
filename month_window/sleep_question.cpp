/*
 * Asks what to do with a gap while the computer slept and turns the chosen button into a
 * SleepAnswer. Under the message box hook or the offscreen platform it asks through ShowMessageBox
 * with Yes, No and OK; otherwise it builds a QMessageBox with three labelled buttons. On both
 * paths any answer other than break or end of day counts the gap as work.
 */
#include "month_window/sleep_question.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include "ui/app_context.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

ctimer::SleepAnswer AskSleepQuestion(QWidget* parent, const AppContext& context,
                                     const ctimer::SleepGap& gap) {
  const QString text = FromCp1252(ctimer::SleepQuestionText(context.texts, gap));
  // Offscreen runs cannot click a real box, so they take the path the hook can answer.
  if (MessageBoxHook::active() || QGuiApplication::platformName() == QLatin1String("offscreen")) {
    switch (ShowMessageBox(parent, context, text, MsgType::Confirmation, MbYes | MbNo | MbOK)) {
      case MbYes: return ctimer::SleepAnswer::CountAsBreak;
      case MbOK: return ctimer::SleepAnswer::EndDay;
      // No, and any other result of the box such as closing it, counts the gap as work.
      default: return ctimer::SleepAnswer::CountAsWork;
    }
  }

  QMessageBox box(parent);
  box.setIcon(QMessageBox::Question);
  box.setWindowTitle(QStringLiteral("Corvane Timer"));
  box.setText(text);
  auto add = [&box](const QString& label, QMessageBox::ButtonRole role) {
    QPushButton* button = box.addButton(label, role);
    // The accessible name is the visible label, so screen readers and tests find each button by
    // its text.
    button->setAccessibleName(label);
    return button;
  };
  QPushButton* asBreak = add(context.Text("FrmUnit.m_aMSleepBreak"), QMessageBox::AcceptRole);
  QPushButton* asWork = add(context.Text("FrmUnit.m_aMSleepWork"), QMessageBox::RejectRole);
  QPushButton* endDay =
      add(FromCp1252(ctimer::SleepEndDayText(context.texts, gap)), QMessageBox::DestructiveRole);
  // Break is the default, so Enter counts the gap as break.
  box.setDefaultButton(asBreak);
  // Escape and the close button change nothing.
  box.setEscapeButton(asWork);
  box.exec();
  // Any button other than break and end of day, including Escape and the close button, falls
  // through to work.
  if (box.clickedButton() == asBreak) return ctimer::SleepAnswer::CountAsBreak;
  if (box.clickedButton() == endDay) return ctimer::SleepAnswer::EndDay;
  return ctimer::SleepAnswer::CountAsWork;
}

}  // namespace ctimer::ui
