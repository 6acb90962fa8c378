#pragma once
// The program's one message box: localised captions and buttons, and a hook
// through which tests answer it without a modal loop.

#include <QString>
#include <QStringList>

class QWidget;

namespace ctimer::ui {

struct AppContext;

enum class MsgType { Warning, Error, Information, Confirmation, Custom };

enum MsgButton {
  MbNone = 0,
  MbYes = 1,
  MbNo = 2,
  MbOK = 4,
  MbCancel = 8,
  MbYesToAll = 16,
  MbNoToAll = 32,
};

// Shows text with the given buttons (an OR of MsgButton) and returns the one
// pressed; closing the box counts as Cancel, or No, or OK, whichever it has.
int ShowMessageBox(QWidget* parent, const AppContext& context, const QString& text, MsgType type,
                   int buttons);

// Test hook: while answers are queued, ShowMessageBox records the text and
// returns the next answer instead of showing anything.
namespace MessageBoxHook {
void setNextAnswer(int button);
void setAutoAnswer(int button);  // every box after the queue; MbNone to show again
bool active();
QStringList shownTexts();        // everything asked since the last clear
void clear();
}  // namespace MessageBoxHook

}  // namespace ctimer::ui
