#pragma once
// The month table as a Qt model: an adapter over the core's MonthTable that
// follows its change listener. Row 0 of the store is the header; model row
// r is store row r + 1.

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

namespace ctimer {
class MonthTable;
}

namespace ctimer::ui {

class MonthTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 17;

  explicit MonthTableModel(ctimer::MonthTable& table, QObject* parent = nullptr);
  ~MonthTableModel() override;

  ctimer::MonthTable& Table() { return m_table; }
  static int StoreRow(int modelRow) { return modelRow + 1; }
  static int ModelRow(int storeRow) { return storeRow - 1; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // The store's selection or top row changed.
  void storeSelectionChanged();

 private:
  void StoreChanged(int change);

  ctimer::MonthTable& m_table;
  // The shape as last reported, so the model's counts change only inside a reset.
  int m_rows = 0;
  int m_columns = 0;
};

// Paints the fixed Date column in its own colour even inside a selected row:
// the selection covers the Day column to the last.
class MonthTableDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace ctimer::ui
