#pragma once
// The store of one open month: a grid of 8-bit texts, row 0 the column
// titles, one or more entry rows per date. The month window's table view
// only adapts this store; nothing else keeps days.

#include <functional>
#include <string>
#include <vector>

namespace ctimer {

enum MonthColumn {
  ColDate = 0, ColDay = 1, ColBegin = 2, ColBreak = 3, ColEnd = 4,
  ColPauseTime = 5, ColTotal = 6, ColPause = 7, ColComment = 8, ColSalary = 9,
};

struct GridSelection {
  int left = 1, top = 1, right = 9, bottom = 1;
};

class MonthTable {
 public:
  static constexpr int kFullColumns = 10;

  explicit MonthTable(int columns = kFullColumns, int rows = 2);

  // Cells outside the table read as the empty text; writes there are ignored.
  const std::string& Cell(int column, int row) const;
  void SetCell(int column, int row, std::string text);

  int RowCount() const { return static_cast<int>(m_rows.size()); }
  void SetRowCount(int rows);  // at least 1; new rows start empty
  void AddRow() { SetRowCount(RowCount() + 1); }
  void RemoveRow() { SetRowCount(RowCount() - 1); }
  int ColumnCount() const { return m_columns; }
  void SetColumnCount(int columns);  // 9 hides the salary column

  // Exchanges columns 0..lastColumn of two rows (the row sort's swap).
  void SwapRows(int a, int b, int lastColumn);

  const GridSelection& Selection() const { return m_selection; }
  void SetSelection(const GridSelection& selection);
  // Scrolling state: the first visible entry row and how many rows fit.
  int TopRow() const { return m_topRow; }
  void SetTopRow(int row);
  int VisibleRows() const { return m_visibleRows; }
  void SetVisibleRows(int rows) { m_visibleRows = rows; }

  // Told after every change, so a view can follow. Batches report once.
  enum class Change { Cells, Shape, Selection };
  void SetListener(std::function<void(Change)> listener) { m_listener = std::move(listener); }
  void BeginBatch() { ++m_batch; }
  void EndBatch();

 private:
  void Notify(Change change);

  std::vector<std::vector<std::string>> m_rows;
  int m_columns;
  GridSelection m_selection;
  int m_topRow = 1;
  int m_visibleRows = 1000000;  // without a view every row counts as visible
  std::function<void(Change)> m_listener;
  int m_batch = 0;
  bool m_pendingCells = false, m_pendingShape = false, m_pendingSelection = false;
};

}  // namespace ctimer
