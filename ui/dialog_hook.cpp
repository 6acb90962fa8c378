/*
 * Keeps process-wide queues of test answers: one queue of callbacks per dialog object name, and
 * one shared queue of file-name lists. RunDialog and the file choosers first use up a queued
 * answer. On the offscreen platform they then return a cancel result, and only otherwise open the
 * real Qt dialog. Open, save and folder choosers all draw from the same file-name queue in call
 * order, so a test must queue its lists in the order the code asks for them.
 */
#include "ui/dialog_hook.h"

#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHash>
#include <QQueue>

namespace ctimer::ui {
namespace {

QHash<QString, QQueue<std::function<int(QDialog&)>>>& Answers() {
  // Built on first use and kept for the life of the process; only clear empties it.
  static QHash<QString, QQueue<std::function<int(QDialog&)>>> answers;
  return answers;
}
QQueue<QStringList>& FileNames() {
  static QQueue<QStringList> names;
  return names;
}

}  // namespace

namespace DialogHook {
void setNextAnswer(const QString& objectName, std::function<int(QDialog&)> answer) {
  Answers()[objectName].enqueue(std::move(answer));
}
void setNextFileNames(const QStringList& names) { FileNames().enqueue(names); }
bool hasPendingAnswers() {
  // A name whose queue has been used up stays in the hash with an empty queue, so each queue is
  // checked rather than the hash's size.
  for (const auto& queue : Answers())
    if (!queue.isEmpty()) return true;
  return !FileNames().isEmpty();
}
void clear() {
  Answers().clear();
  FileNames().clear();
}
}  // namespace DialogHook

int RunDialog(QDialog& dialog) {
  auto it = Answers().find(dialog.objectName());
  if (it != Answers().end() && !it->isEmpty()) {
    // The answer is taken off the queue before it runs, so a nested RunDialog for the same name
    // sees the next entry.
    const auto answer = it->dequeue();
    const int result = answer(dialog);
    // Setting the result and hiding leave the dialog as exec() would after closing, for code that
    // reads result() afterwards.
    dialog.setResult(result);
    dialog.hide();
    return result;
  }
  // Offscreen runs are tests: a dialog nobody answers would block them
  // forever, so it counts as cancelled.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    qWarning("unanswered dialog %s cancelled", qPrintable(dialog.objectName()));
    return QDialog::Rejected;
  }
  return dialog.exec();
}

QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                             const QString& filter) {
  // One queued list answers one call; a list of several names is the whole selection.
  if (!FileNames().isEmpty()) return FileNames().dequeue();
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return {};
  return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& preset, const QString& filter,
                        const QString& defaultSuffix) {
  if (!FileNames().isEmpty()) {
    const QStringList names = FileNames().dequeue();
    // Save and folder choosers take only the first name; an empty queued list means cancelled.
    return names.isEmpty() ? QString() : names.first();
  }
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return {};
  QFileDialog dialog(parent, caption, preset, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(defaultSuffix);
  dialog.selectFile(preset);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

QString GetExistingFolder(QWidget* parent, const QString& caption, const QString& folder) {
  if (!FileNames().isEmpty()) {
    const QStringList names = FileNames().dequeue();
    return names.isEmpty() ? QString() : names.first();
  }
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return {};
  return QFileDialog::getExistingDirectory(parent, caption, folder);
}

QString QtFilter(const QString& pairs) {
  const QStringList parts = pairs.split(QLatin1Char('|'));
  QStringList filters;
  // Walks text|pattern pairs, so a trailing text without a pattern is dropped.
  // "Timer|*.ctf|All|*.a;*.b" gives "Timer (*.ctf);;All (*.a *.b)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString text = parts[i];
    const QString pattern = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
    // "Files(*.ctf)" already names its pattern; Qt reads the one in brackets.
    if (!text.contains(QLatin1Char('('))) text += QStringLiteral(" (") + pattern + QLatin1Char(')');
    filters << text;
  }
  return filters.join(QStringLiteral(";;"));
}

}  // namespace ctimer::ui
