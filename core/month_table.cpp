/*
 * Keeps a month as a grid of full-width text rows. A visible column count can hide the last
 * column, and the selection and scroll position are clamped to the table. A listener is told of
 * changes. Each mutator compares with the stored state first and notifies only on a real change.
 * Between BeginBatch and EndBatch the notices are only collected as flags, then delivered once
 * each: shape, then cells, then selection.
 */
#include "core/month_table.h"

#include <algorithm>
#include <utility>

namespace ctimer {

namespace {
// Returned by reference for every cell outside the table, so it has static lifetime.
const std::string kEmpty;
}

MonthTable::MonthTable(int columns, int rows)
    : m_rows(static_cast<std::size_t>(std::max(rows, 1)), std::vector<std::string>(kFullColumns)),
      m_columns(columns == kFullColumns - 1 ? columns : kFullColumns) {
  // The default selection's right edge of 9 is pulled in to the last visible column, for example 8
  // when 9 columns are shown.
  m_selection.right = m_columns - 1;
}

// Every row always stores all ten columns: while the salary column is hidden
// its texts stay stored (the titles and salaries keep being written) but read
// as empty, like any cell beyond the last column.
const std::string& MonthTable::Cell(int column, int row) const {
  if (column < 0 || column >= m_columns || row < 0 || row >= RowCount()) return kEmpty;
  return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void MonthTable::SetCell(int column, int row, std::string text) {
  // Every stored column may be written, including a hidden salary column. Only a change to a
  // visible column notifies, because a view would see nothing else change.
  if (column < 0 || column >= kFullColumns || row < 0 || row >= RowCount()) return;
  std::string& cell = m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  // An equal text changes nothing and sends no notice.
  if (cell == text) return;
  cell = std::move(text);
  if (column < m_columns) Notify(Change::Cells);
}

void MonthTable::SetRowCount(int rows) {
  rows = std::max(rows, 1);
  if (rows == RowCount()) return;
  // Dropped rows lose their texts, so a row added later starts empty.
  m_rows.resize(static_cast<std::size_t>(rows), std::vector<std::string>(kFullColumns));
  Notify(Change::Shape);
  // Shrinking can leave the selection or the top row past the end; applying them again clamps them
  // to the new size.
  SetSelection(m_selection);
  SetTopRow(m_topRow);
}

void MonthTable::SetColumnCount(int columns) {
  columns = columns == kFullColumns - 1 ? columns : kFullColumns;
  if (columns == m_columns) return;
  m_columns = columns;
  Notify(Change::Shape);
  // Hiding the salary column can leave the selection on column 9; applying it again pulls it back
  // to 8.
  SetSelection(m_selection);
}

void MonthTable::SwapRows(int a, int b, int lastColumn) {
  if (a == b || a < 0 || b < 0 || a >= RowCount() || b >= RowCount()) return;
  // lastColumn is capped at 9, and columns after it keep their places in both rows.
  const int last = std::min(lastColumn, kFullColumns - 1);
  auto& ra = m_rows[static_cast<std::size_t>(a)];
  auto& rb = m_rows[static_cast<std::size_t>(b)];
  for (int c = 0; c <= last; ++c) std::swap(ra[static_cast<std::size_t>(c)], rb[static_cast<std::size_t>(c)]);
  Notify(Change::Cells);
}

void MonthTable::SetSelection(const GridSelection& selection) {
  const int lastRow = RowCount() - 1;
  const int lastColumn = m_columns - 1;
  GridSelection s = selection;
  // Reversed edges are put in order before clamping, so left 7 with right 2 becomes 2..7. Each
  // edge is then clamped into the table, and the top may reach row 0.
  if (s.left > s.right) std::swap(s.left, s.right);
  if (s.top > s.bottom) std::swap(s.top, s.bottom);
  s.left = std::clamp(s.left, 0, lastColumn);
  s.right = std::clamp(s.right, 0, lastColumn);
  s.top = std::clamp(s.top, 0, lastRow);
  s.bottom = std::clamp(s.bottom, 0, lastRow);
  // The comparison happens after clamping, so reapplying an in-range selection after a resize
  // stays silent.
  if (s.left == m_selection.left && s.right == m_selection.right && s.top == m_selection.top &&
      s.bottom == m_selection.bottom)
    return;
  m_selection = s;
  Notify(Change::Selection);
}

void MonthTable::SetTopRow(int row) {
  // Like a grid view: never above the first entry row, never scrolled past the end.
  const int maxTop = std::max(1, RowCount() - m_visibleRows);
  row = std::clamp(row, 1, maxTop);
  if (row == m_topRow) return;
  m_topRow = row;
  Notify(Change::Selection);
}

void MonthTable::EndBatch() {
  // An EndBatch without a matching BeginBatch does nothing. Nested batches report only when the
  // outermost one ends.
  if (m_batch == 0) return;
  if (--m_batch > 0) return;
  // The flags are cleared even without a listener, so a later batch does not resend old changes.
  const bool shape = std::exchange(m_pendingShape, false);
  const bool cells = std::exchange(m_pendingCells, false);
  const bool selection = std::exchange(m_pendingSelection, false);
  if (!m_listener) return;
  if (shape) m_listener(Change::Shape);
  if (cells) m_listener(Change::Cells);
  if (selection) m_listener(Change::Selection);
}

void MonthTable::Notify(Change change) {
  if (m_batch > 0) {
    switch (change) {
      case Change::Cells: m_pendingCells = true; break;
      case Change::Shape: m_pendingShape = true; break;
      case Change::Selection: m_pendingSelection = true; break;
    }
    return;
  }
  if (m_listener) m_listener(change);
}

}  // namespace ctimer
