#pragma once
// Undo and redo of one open month: each step keeps the month as it was
// before and after a command that changed it. A step brings back the table
// rows and the strip's input fields exactly; today's clock and the figures
// are worked out again from them.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/month_figures.h"
#include "core/month_table.h"

namespace ctimer {

class MonthDocument;

struct MonthSnapshot {
  std::vector<std::vector<std::string>> Rows;  // every cell of every row, titles included
  StripInputs Inputs;
  GridSelection Selection;
};

// The same content (the selection does not count).
bool SameContent(const MonthSnapshot& a, const MonthSnapshot& b);

MonthSnapshot TakeSnapshot(const MonthDocument& document);
// Puts the snapshot back: table, input fields and selection, then the clock
// and the figures from them. The document is marked modified.
void RestoreSnapshot(MonthDocument& document, const MonthSnapshot& snapshot);

struct HistoryStep {
  std::string Name;    // names the step in the menu ("Undo End"); the window keeps its text key
  bool Clock = false;  // a clock command (Begin, Break, Continue, End)
  MonthSnapshot Before;
  MonthSnapshot After;
};

class MonthHistory {
 public:
  static constexpr std::size_t kDefaultCap = 100;
  explicit MonthHistory(std::size_t cap = kDefaultCap) : m_cap(cap == 0 ? 1 : cap) {}

  // A command changed the month from before to after; nothing is recorded
  // when it changed nothing. A new step drops what could be redone; past
  // the cap the oldest step goes.
  bool Record(std::string name, bool clock, MonthSnapshot before, MonthSnapshot after);

  // The step Undo or Redo would take back or do again; null when none.
  const HistoryStep* NextUndo() const { return m_undo.empty() ? nullptr : &m_undo.back(); }
  const HistoryStep* NextRedo() const { return m_redo.empty() ? nullptr : &m_redo.back(); }
  std::size_t UndoCount() const { return m_undo.size(); }
  std::size_t RedoCount() const { return m_redo.size(); }

  // Restores the month before (Undo) or after (Redo) the next step and moves
  // the step to the other stack; false when there is none.
  bool Undo(MonthDocument& document);
  bool Redo(MonthDocument& document);

  void Clear();

 private:
  std::size_t m_cap;
  std::deque<HistoryStep> m_undo;
  std::deque<HistoryStep> m_redo;
};

}  // namespace ctimer
