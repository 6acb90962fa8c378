#pragma once
// Modal dialogs and file dialogs run through here, so tests can answer them
// without a modal loop: a queued answer for a dialog's object name runs
// instead of exec(), and queued file names answer the file dialogs.

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace ctimer::ui {

namespace DialogHook {
// The next Run of a dialog with this object name calls answer instead of
// exec(); answer may fill the dialog's fields and press its buttons, and
// returns the dialog's result (QDialog::Accepted or QDialog::Rejected).
void setNextAnswer(const QString& objectName, std::function<int(QDialog&)> answer);
// The next open or save file dialog returns these names (empty: cancelled).
void setNextFileNames(const QStringList& names);
bool hasPendingAnswers();
void clear();
}  // namespace DialogHook

// exec() of a modal dialog, or its queued answer.
int RunDialog(QDialog& dialog);

QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                             const QString& filter);
// Asks before overwriting; defaultSuffix is added to a name without one.
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& preset, const QString& filter,
                        const QString& defaultSuffix);

// The folder chooser; the queued file names answer it as well (empty:
// cancelled).
QString GetExistingFolder(QWidget* parent, const QString& caption, const QString& folder);

// A filter of "Text (*.a)|*.a|Other (*.b)|*.b" pairs as Qt writes it.
QString QtFilter(const QString& pairs);

}  // namespace ctimer::ui
