/*
 * Presents the core month table to Qt views, hiding store row 0 because it holds the header texts,
 * so model row r reads store row r + 1. The constructor registers a listener on the table, and
 * StoreChanged turns each change kind into Qt's notifications: a shape change becomes a model
 * reset, a cell change becomes one dataChanged over every cell plus a header refresh, and a
 * selection change becomes storeSelectionChanged. The cached row and column counts change only
 * between beginResetModel and endResetModel, so views always see the counts of the last reset. The
 * destructor clears the listener because the registered lambda captures this.
 */
#include "month_window/month_table_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "core/month_table.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {
// Background of the Date column's cells and of every horizontal header section.
const QColor kFixedColour(229, 234, 245);
}

// m_rows is one less than the store's rows because store row 0 is the header: a store of 32 rows
// gives 31 model rows.
MonthTableModel::MonthTableModel(ctimer::MonthTable& table, QObject* parent)
    : QAbstractTableModel(parent),
      m_table(table),
      m_rows(table.RowCount() - 1),
      m_columns(table.ColumnCount()) {
  m_table.SetListener([this](ctimer::MonthTable::Change change) { StoreChanged(static_cast<int>(change)); });
}

// Clearing the listener keeps the table from calling StoreChanged on a destroyed model through the
// captured this.
MonthTableModel::~MonthTableModel() { m_table.SetListener({}); }

// The change arrives as an int and is cast back; a value outside the three cases matches none of
// them and emits nothing.
void MonthTableModel::StoreChanged(int change) {
  switch (static_cast<ctimer::MonthTable::Change>(change)) {
    case ctimer::MonthTable::Change::Shape:
      beginResetModel();
      m_rows = m_table.RowCount() - 1;
      m_columns = m_table.ColumnCount();
      endResetModel();
      break;
    case ctimer::MonthTable::Change::Cells:
      // Guarded because an empty model has no last index; with 31 rows and 5 columns this reports
      // cells (0,0) to (30,4).
      if (m_rows > 0 && m_columns > 0) emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
      // The header texts live in store row 0, so a cell change can alter them too.
      if (m_columns > 0) emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
      break;
    case ctimer::MonthTable::Change::Selection:
      emit storeSelectionChanged();
      break;
  }
}

int MonthTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int MonthTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns; }

QVariant MonthTableModel::data(const QModelIndex& index, int role) const {
  // Checked against the cached counts rather than the store, so a view never reads past the shape
  // of the last reset.
  if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
      const QString text = FromCp1252(m_table.Cell(index.column(), StoreRow(index.row())));
      // An empty cell shows no tooltip at all instead of an empty one.
      if (role == Qt::ToolTipRole && text.isEmpty()) return {};
      return text;
    }
    case Qt::BackgroundRole:
      // Only the Date column is tinted; every other cell is white.
      return QBrush(index.column() == ctimer::ColDate ? kFixedColour : QColor(Qt::white));
    case Qt::ForegroundRole:
      return QBrush(Qt::black);
    default:
      return {};
  }
}

QVariant MonthTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= m_columns) return {};
    if (role == Qt::DisplayRole) return FromCp1252(m_table.Cell(section, 0));
    if (role == Qt::BackgroundRole) return QBrush(kFixedColour);
    return {};
  }
  // Vertical header numbers the model rows from 1.
  if (role == Qt::DisplayRole && section >= 0 && section < m_rows) return section + 1;
  return {};
}

Qt::ItemFlags MonthTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Cells can be selected but are never editable through the model.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void MonthTableDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // Clearing the selected state makes the Date column keep its tint while its row is selected.
  if (index.column() == ctimer::ColDate) option->state &= ~QStyle::State_Selected;
}

}  // namespace ctimer::ui
