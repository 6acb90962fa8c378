// The month window's Undo and Redo: every command that changes the month
// keeps a step in the window's history, which lives as long as the window.

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "month_window/frm_unit.h"

namespace ctimer::ui {

void TFrmUnit::BuildUndoMenu() {
  QAction* first = MenEdit->actions().value(0);
  MenUndo = new QAction(QStringLiteral("Undo"), MenEdit);
  MenUndo->setObjectName(QStringLiteral("MenUndo"));
  MenRedo = new QAction(QStringLiteral("Redo"), MenEdit);
  MenRedo->setObjectName(QStringLiteral("MenRedo"));
  MenEdit->insertAction(first, MenUndo);
  MenEdit->insertAction(first, MenRedo);
  MenEdit->insertSeparator(first);
  connect(MenUndo, &QAction::triggered, this, &TFrmUnit::MenUndoClick);
  connect(MenRedo, &QAction::triggered, this, &TFrmUnit::MenRedoClick);

  // Window shortcuts like the other commands': live only in the active window.
  ActUndo = new QAction(QStringLiteral("ActUndo"), this);
  ActUndo->setObjectName(QStringLiteral("ActUndo"));
  ActUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  ActRedo = new QAction(QStringLiteral("ActRedo"), this);
  ActRedo->setObjectName(QStringLiteral("ActRedo"));
  ActRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  for (QAction* action : {ActUndo, ActRedo}) {
    action->setShortcutContext(Qt::WidgetShortcut);
    addAction(action);
  }
  connect(ActUndo, &QAction::triggered, this, &TFrmUnit::MenUndoClick);
  connect(ActRedo, &QAction::triggered, this, &TFrmUnit::MenRedoClick);
  ShowUndoState();
}

bool TFrmUnit::MayUndoStep(const ctimer::HistoryStep* step) const {
  // The supervisor fixed the days; a mistaken clock stamp may still go.
  return step && (!m_locked || step->Clock);
}

void TFrmUnit::ShowUndoState() {
  if (!MenUndo) return;
  auto show = [this](QAction* item, QAction* shortcut, const ctimer::HistoryStep* step, const char* named,
                     const char* plain, const char* key) {
    const bool may = MayUndoStep(step);
    QString text = Text(plain);
    if (may) {
      text = Text(named);
      text.replace(QLatin1String("%s"), Text(step->Name.c_str()));
    }
    item->setText(text);
    ShowShortcut(item, true, false, false, key);
    item->setEnabled(may);
    shortcut->setEnabled(may);
  };
  show(MenUndo, ActUndo, m_history.NextUndo(), "FrmUnit.MenUndoStep", "FrmUnit.MenUndo", "Z");
  show(MenRedo, ActRedo, m_history.NextRedo(), "FrmUnit.MenRedoStep", "FrmUnit.MenRedo", "Y");
}

void TFrmUnit::RecordStep(const char* nameKey, bool clock, const std::function<void()>& command) {
  ctimer::MonthSnapshot before = ctimer::TakeSnapshot(m_document);
  command();
  m_history.Record(nameKey, clock, std::move(before), ctimer::TakeSnapshot(m_document));
  ShowUndoState();
}

void TFrmUnit::MenUndoClick() {
  const ctimer::HistoryStep* step = m_history.NextUndo();
  if (!MayUndoStep(step)) return;
  const bool clock = step->Clock;
  KeepCalendarDays([this] { m_history.Undo(m_document); });
  AfterCommand();
  // Taking back a clock stamp reaches the disk as the stamp did.
  if (clock) SaveAutomaticStamp();
}

void TFrmUnit::MenRedoClick() {
  const ctimer::HistoryStep* step = m_history.NextRedo();
  if (!MayUndoStep(step)) return;
  const bool clock = step->Clock;
  KeepCalendarDays([this] { m_history.Redo(m_document); });
  AfterCommand();
  if (clock) SaveAutomaticStamp();
}

}  // namespace ctimer::ui
