/*
 * Gives a month document undo and redo. TakeSnapshot copies every table cell, the strip inputs and
 * the selection. Record keeps a before/after pair of such snapshots as one step. Undo and Redo
 * move a step between two stacks and write its saved side back through RestoreSnapshot, which
 * recomputes the figures and marks the document modified.
 */
#include "core/month_history.h"

#include <utility>

#include "core/month_document.h"

namespace ctimer {

namespace {

bool SameInputs(const StripInputs& a, const StripInputs& b) {
  return a.EdtWorkDayHours == b.EdtWorkDayHours && a.EdtWorkDayMinutes == b.EdtWorkDayMinutes &&
         a.EdtBreakDayHours == b.EdtBreakDayHours && a.EdtBreakDayMinutes == b.EdtBreakDayMinutes &&
         a.EdtWorkLastMonthHours == b.EdtWorkLastMonthHours &&
         a.EdtWorkLastMonthMinutes == b.EdtWorkLastMonthMinutes &&
         a.EdtBreakLastMonthHours == b.EdtBreakLastMonthHours &&
         a.EdtBreakLastMonthMinutes == b.EdtBreakLastMonthMinutes && a.EdtSalaryAmount == b.EdtSalaryAmount &&
         a.EdtSalaryCurrency == b.EdtSalaryCurrency;
}

}  // namespace

// The selection is not compared, so a change of selection alone makes no step.
bool SameContent(const MonthSnapshot& a, const MonthSnapshot& b) {
  return a.Rows == b.Rows && SameInputs(a.Inputs, b.Inputs);
}

MonthSnapshot TakeSnapshot(const MonthDocument& document) {
  const MonthTable& table = document.Table();
  MonthSnapshot snapshot;
  snapshot.Rows.resize(static_cast<std::size_t>(table.RowCount()));
  // The columns shown; a hidden salary column is worked out by the figures.
  for (int row = 0; row < table.RowCount(); ++row) {
    auto& cells = snapshot.Rows[static_cast<std::size_t>(row)];
    cells.reserve(static_cast<std::size_t>(table.ColumnCount()));
    for (int column = 0; column < table.ColumnCount(); ++column) cells.push_back(table.Cell(column, row));
  }
  snapshot.Inputs = document.Inputs();
  snapshot.Selection = table.Selection();
  return snapshot;
}

void RestoreSnapshot(MonthDocument& document, const MonthSnapshot& snapshot) {
  MonthTable& table = document.Table();
  table.BeginBatch();
  // Rows beyond the snapshot's count are dropped, and cells beyond the table's current column
  // count are skipped.
  table.SetRowCount(static_cast<int>(snapshot.Rows.size()));
  for (std::size_t row = 0; row < snapshot.Rows.size(); ++row) {
    const auto& cells = snapshot.Rows[row];
    for (std::size_t column = 0; column < cells.size() && column < static_cast<std::size_t>(table.ColumnCount());
         ++column)
      table.SetCell(static_cast<int>(column), static_cast<int>(row), cells[column]);
  }
  table.SetSelection(snapshot.Selection);
  table.EndBatch();
  document.SetInputs(snapshot.Inputs);  // also works out the figures
  document.RestoreClockState(true);
  document.RefreshFigures(false);
  document.SetModified(true);
}

bool MonthHistory::Record(std::string name, bool clock, MonthSnapshot before, MonthSnapshot after) {
  // An edit that leaves the cells and inputs unchanged is not recorded and keeps the redo list
  // intact.
  if (SameContent(before, after)) return false;
  // A new step makes the undone steps unreachable, so redo is emptied.
  m_redo.clear();
  // Oldest steps are discarded once the list exceeds m_cap; with a cap of 20, the 21st step pushes
  // out the first.
  m_undo.push_back(HistoryStep{std::move(name), clock, std::move(before), std::move(after)});
  while (m_undo.size() > m_cap) m_undo.pop_front();
  return true;
}

bool MonthHistory::Undo(MonthDocument& document) {
  if (m_undo.empty()) return false;
  // The step is moved rather than copied, and Redo later applies its After snapshot.
  HistoryStep step = std::move(m_undo.back());
  m_undo.pop_back();
  RestoreSnapshot(document, step.Before);
  m_redo.push_back(std::move(step));
  return true;
}

bool MonthHistory::Redo(MonthDocument& document) {
  if (m_redo.empty()) return false;
  HistoryStep step = std::move(m_redo.back());
  m_redo.pop_back();
  RestoreSnapshot(document, step.After);
  m_undo.push_back(std::move(step));
  return true;
}

void MonthHistory::Clear() {
  m_undo.clear();
  m_redo.clear();
}

}  // namespace ctimer
