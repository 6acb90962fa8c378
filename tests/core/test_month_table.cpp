/*
 * Tests MonthTable, a grid of text cells whose row 0 holds the headers and which starts with 2
 * rows and 10 columns. Reads outside the grid give empty text and writes there are ignored. The
 * row count never drops below 1. The column count is only 9 or 10, and at 9 the last column is
 * hidden but keeps its texts. Selection and top row are kept inside the table. A listener is told
 * of each change kind, and nested batches hold reports back until the outermost one ends.
 */
#include "core/month_table.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ctimer;

TEST(MonthTable, outsideCellsReadEmptyAndIgnoreWrites) {
  MonthTable t;
  EXPECT_EQ(t.RowCount(), 2);
  EXPECT_EQ(t.ColumnCount(), 10);
  // Column 10 and row 2 lie just past a 10 by 2 table, and -1 is before it; none of these writes
  // grows the table.
  t.SetCell(0, 1, "2024-03-01");
  t.SetCell(10, 1, "x");
  t.SetCell(0, 2, "x");
  t.SetCell(-1, 0, "x");
  EXPECT_EQ(t.Cell(0, 1), "2024-03-01");
  EXPECT_EQ(t.Cell(10, 1), "");
  EXPECT_EQ(t.Cell(0, 2), "");
  EXPECT_EQ(t.Cell(-1, -1), "");
  EXPECT_EQ(t.RowCount(), 2);
}

TEST(MonthTable, rowCountKeepsOneRowAndNewRowsStartEmpty) {
  MonthTable t(10, 3);
  t.SetCell(8, 2, "comment");
  // Asking for zero rows still leaves one. The rows added back start empty, so the old comment in
  // row 2 is gone.
  t.SetRowCount(0);
  EXPECT_EQ(t.RowCount(), 1);
  t.AddRow();
  t.AddRow();
  EXPECT_EQ(t.RowCount(), 3);
  EXPECT_EQ(t.Cell(8, 2), "");  // a shrunk row lost its texts
  // Three removals from three rows stop at the one row that must remain.
  t.RemoveRow();
  t.RemoveRow();
  t.RemoveRow();
  EXPECT_EQ(t.RowCount(), 1);
}

TEST(MonthTable, hiddenSalaryColumnReadsEmptyButKeepsItsTexts) {
  MonthTable t;
  t.SetCell(9, 0, "Salary");
  t.SetCell(9, 1, "90,00 EUR");
  // At 9 columns, column 9 reads empty, yet a write to it still lands and shows again once the
  // table is back at 10 columns.
  t.SetColumnCount(9);
  EXPECT_EQ(t.ColumnCount(), 9);
  EXPECT_EQ(t.Cell(9, 1), "");
  t.SetCell(9, 1, "95,00 EUR");  // salaries are still computed while hidden
  t.SetColumnCount(10);
  EXPECT_EQ(t.Cell(9, 0), "Salary");
  EXPECT_EQ(t.Cell(9, 1), "95,00 EUR");
  t.SetColumnCount(3);  // only 9 or 10 exist
  EXPECT_EQ(t.ColumnCount(), 10);
}

TEST(MonthTable, swapRowsExchangesOnlyTheGivenColumns) {
  MonthTable t(10, 3);
  for (int c = 0; c < 10; ++c) {
    t.SetCell(c, 1, "a" + std::to_string(c));
    t.SetCell(c, 2, "b" + std::to_string(c));
  }
  // The last argument 8 limits the swap to columns 0 through 8, so column 9 stays put. Row 7 lies
  // outside the 3-row table, so the second swap does nothing.
  t.SwapRows(1, 2, 8);
  EXPECT_EQ(t.Cell(0, 1), "b0");
  EXPECT_EQ(t.Cell(8, 1), "b8");
  EXPECT_EQ(t.Cell(9, 1), "a9");
  EXPECT_EQ(t.Cell(9, 2), "b9");
  t.SwapRows(1, 7, 8);  // out of range: nothing happens
  EXPECT_EQ(t.Cell(0, 1), "b0");
}

TEST(MonthTable, selectionAndTopRowStayInsideTheTable) {
  MonthTable t(10, 41);
  t.SetVisibleRows(20);
  // The corners arrive reversed and past the end. They are put in order, and row 50 is cut to row
  // 40, the last of 41 rows.
  t.SetSelection({9, 50, 1, 30});
  EXPECT_EQ(t.Selection().left, 1);
  EXPECT_EQ(t.Selection().right, 9);
  EXPECT_EQ(t.Selection().top, 30);
  EXPECT_EQ(t.Selection().bottom, 40);
  // With 41 rows and 20 visible, the highest top row is 41 - 20 = 21. A negative value goes to row
  // 1, the first under the header.
  t.SetTopRow(35);
  EXPECT_EQ(t.TopRow(), 21);  // never scrolled past the end
  t.SetTopRow(-4);
  EXPECT_EQ(t.TopRow(), 1);
  // Shrinking the table pulls the selection in: bottom to row 4 of 5 rows, right to column 8 of 9
  // columns.
  t.SetRowCount(5);
  EXPECT_EQ(t.Selection().bottom, 4);
  t.SetColumnCount(9);
  EXPECT_EQ(t.Selection().right, 8);
}

TEST(MonthTable, listenerHearsChangesAndBatchesReportOnce) {
  MonthTable t;
  std::vector<MonthTable::Change> heard;
  t.SetListener([&](MonthTable::Change c) { heard.push_back(c); });

  t.SetCell(0, 1, "2024-03-01");
  t.SetCell(0, 1, "2024-03-01");  // unchanged: silent
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], MonthTable::Change::Cells);

  heard.clear();
  // In nested batches only the outermost EndBatch reports. Each change kind is reported once, in
  // the order Shape, Cells, Selection, even though two cells changed.
  t.BeginBatch();
  t.BeginBatch();
  t.AddRow();
  t.SetCell(0, 2, "2024-03-02");
  t.SetCell(0, 1, "2024-03-03");
  t.SetSelection({1, 2, 9, 2});
  t.EndBatch();
  EXPECT_TRUE(heard.empty());  // still inside the outer batch
  t.EndBatch();
  const std::vector<MonthTable::Change> once = {MonthTable::Change::Shape, MonthTable::Change::Cells,
                                                MonthTable::Change::Selection};
  EXPECT_EQ(heard, once);

  heard.clear();
  // An extra EndBatch leaves no batch open, so the next write is reported at once.
  t.EndBatch();  // unbalanced end is harmless
  t.SetCell(1, 1, "Fr");
  EXPECT_EQ(heard.size(), 1u);
}
