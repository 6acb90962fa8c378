/*
 * Shows a month as a grid of day cells, one row per week and one column per weekday, built on
 * QTableView. CalendarModel gives Qt the grid's shape, headers and accessible texts from the
 * CalendarLayout that Refresh builds. CalendarDelegate hands every cell to PaintDay, which draws
 * the day from the core's day description. The selected days are two day numbers, m_anchor and
 * m_current. FollowTableSelection copies them from the table's selection, and the mouse and key
 * handlers change them through MoveCurrent and SelectDays. Qt's own selection is switched off, and
 * the results leave as signals.
 */
#include "month_window/calendar_view.h"

#include <QAbstractTableModel>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "core/month_document.h"
#include "core/settings.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {

constexpr int kMinimumCell = 100;
constexpr int kFixedSize = 30;

QColor ToQColor(const ctimer::CalendarColour& c) {
  return QColor(c.red, c.green, c.blue);
}

QFont CellFont(int pixelSize, bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace

// Rows are the week rows, columns Monday..Sunday; the week numbers and
// weekday names are the headers.
class CalendarModel : public QAbstractTableModel {
 public:
  explicit CalendarModel(CalendarView& view) : QAbstractTableModel(&view), m_view(view) {}

  // Model indexes count from 0 while CalendarCell counts from 1, so model row 0, column 0 is cell
  // {1, 1}, the Monday of the first week row.
  static ctimer::CalendarCell CellOf(const QModelIndex& index) {
    return {index.column() + 1, index.row() + 1};
  }

  // With shape true the row count may change, so the model is reset and re-reads m_layout, which
  // Refresh must have replaced first. Otherwise the same cells only get new contents, announced
  // for all 7 columns and the week headers. m_rows is the layout's row count less one: a layout
  // with 7 rows gives 6 model rows.
  void Changed(bool shape) {
    if (shape) {
      beginResetModel();
      m_rows = m_view.m_layout.RowCount() - 1;
      endResetModel();
      return;
    }
    if (m_rows > 0) emit dataChanged(index(0, 0), index(m_rows - 1, 6));
    emit headerDataChanged(Qt::Vertical, 0, std::max(0, m_rows - 1));
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : m_rows;
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : 7;
  }

  // Blank cells outside the month have no date and so give no text.
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
    const std::string date = m_view.m_layout.DateAt(CellOf(index));
    if (date.empty()) return {};
    // What a screen reader says for the day: its date and its entries.
    ctimer::TIME_BLOCK block;
    block.Date = date;
    ctimer::ComputeDayBlock(m_view.m_document.TimerFile(), block);
    QStringList parts{FromCp1252(date)};
    for (const std::string* text : {&block.Begin, &block.Pause, &block.End, &block.Comment})
      if (!text->empty()) parts << FromCp1252(*text).trimmed();
    parts << FromCp1252(block.Work);
    return parts.join(QStringLiteral(", "));
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
      return section >= 0 && section < 7 ? FromCp1252(m_view.m_names.ShortDayName(section + 1)) : QVariant();
    return FromCp1252(m_view.m_layout.WeekLabel(section + 1));
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid() || m_view.m_layout.DayNumberAt(CellOf(index)) < 0) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  }

 private:
  CalendarView& m_view;
  int m_rows = 0;
};

namespace {

class CalendarDelegate : public QStyledItemDelegate {
 public:
  explicit CalendarDelegate(CalendarView& view) : QStyledItemDelegate(&view), m_view(view) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    m_view.PaintDay(*painter, option.rect, CalendarModel::CellOf(index));
  }

 private:
  CalendarView& m_view;
};

}  // namespace

// PaintDay draws the selection itself, so Qt's selection, editing and header clicks are turned
// off; the closing Refresh builds the first layout and sizes the cells.
CalendarView::CalendarView(ctimer::MonthDocument& document, const ctimer::NameProvider& names,
                           const ctimer::Settings& settings, QWidget* parent)
    : QTableView(parent), m_document(document), m_names(names), m_settings(settings) {
  setObjectName(QStringLiteral("DrgTime"));
  m_model = new CalendarModel(*this);
  setModel(m_model);
  setItemDelegate(new CalendarDelegate(*this));
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  // Tab walks the days here and leaves the calendar after the last one.
  setTabKeyNavigation(false);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(true);
  setWordWrap(false);
  setMouseTracking(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setMinimumSectionSize(1);
  }
  horizontalHeader()->setFixedHeight(kFixedSize);
  horizontalHeader()->setFont(CellFont(13, true));
  verticalHeader()->setFixedWidth(kFixedSize);
  verticalHeader()->setFont(CellFont(11, false));
  verticalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setFont(CellFont(11, false));
  setStyleSheet(QStringLiteral(
      "QTableView { gridline-color: rgb(190,198,214); background: white; color: black; }"
      "QHeaderView::section { background: rgb(229,234,245); color: black; border: none;"
      " border-right: 1px solid rgb(190,198,214); border-bottom: 1px solid rgb(190,198,214); padding: 4px "
      "2px; }"
      "QTableCornerButton::section { background: rgb(229,234,245); border: none;"
      " border-right: 1px solid rgb(190,198,214); border-bottom: 1px solid rgb(190,198,214); }"));
  setCornerButtonEnabled(false);
  Refresh();
}

CalendarView::~CalendarView() = default;

// The shape counts as changed when the rows, first weekday or day count differ, or when the
// model's rows no longer match, as on the first call while the model still has 0 rows. m_layout is
// replaced before Changed because Changed reads it through m_view. Cells are resized only for a
// new shape; resizeEvent covers the rest.
void CalendarView::Refresh() {
  ctimer::CalendarLayout layout = ctimer::CalendarLayout::Of(m_document.TimerFile());
  const bool shape = layout.RowCount() != m_layout.RowCount() ||
                     layout.FirstWeekday() != m_layout.FirstWeekday() ||
                     layout.DayCount() != m_layout.DayCount() || m_model->rowCount() != layout.RowCount() - 1;
  m_layout = std::move(layout);
  m_model->Changed(shape);
  if (shape) SizeSections();
  FollowTableSelection();
  viewport()->update();
}

// Maps the table's top and bottom selected rows to day numbers, and a row without a day takes the
// other end's day. anchor and current are replaced only when the span differs, so the direction is
// kept: with m_anchor 5 and m_current 3, a table selection of days 3 to 5 leaves both as they are.
// When neither row names a day, both become -1 and no day shows as selected.
void CalendarView::FollowTableSelection() {
  const ctimer::MonthTable& table = m_document.Table();
  const ctimer::GridSelection s = table.Selection();
  int first = m_layout.DayNumberOf(table.Cell(ctimer::ColDate, s.top));
  int last = m_layout.DayNumberOf(table.Cell(ctimer::ColDate, s.bottom));
  if (first < 0) first = last;
  if (last < 0) last = first;
  const int low = std::min(m_anchor, m_current);
  const int high = std::max(m_anchor, m_current);
  if (low != std::min(first, last) || high != std::max(first, last)) {
    m_anchor = first;
    m_current = last;
  }
  const QModelIndex current = IndexOf(m_layout.CellOf(m_current));
  if (current.isValid()) selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  viewport()->update();
}

QString CalendarView::FirstSelectedDate() const {
  return FromCp1252(m_layout.DateOf(std::min(m_anchor, m_current)));
}

QString CalendarView::LastSelectedDate() const {
  return FromCp1252(m_layout.DateOf(std::max(m_anchor, m_current)));
}

// Refused when either number names no day. Unlike FollowTableSelection, it scrolls the current day
// into view and emits daysSelected.
void CalendarView::SelectDays(int anchor, int current) {
  if (m_layout.DateOf(anchor).empty() || m_layout.DateOf(current).empty()) return;
  m_anchor = anchor;
  m_current = current;
  const QModelIndex index = IndexOf(m_layout.CellOf(current));
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  scrollTo(index);
  viewport()->update();
  emit daysSelected();
}

ctimer::CalendarCell CalendarView::TodayCell() const {
  return m_layout.CellOf(m_layout.DayNumberOf(m_document.TodayDate()));
}

// A cell with a zero column or row gives an invalid index; cell {3, 2} gives model row 1, column
// 2.
QModelIndex CalendarView::IndexOf(ctimer::CalendarCell cell) const {
  if (cell.column < 1 || cell.row < 1) return {};
  return m_model->index(cell.row - 1, cell.column - 1);
}

QRect CalendarView::CellRect(ctimer::CalendarCell cell) const {
  return visualRect(IndexOf(cell));
}

// A day is selected when it lies between anchor and current in either order; with anchor 8 and
// current 4, days 4 to 8 are. An anchor of -1 selects nothing.
bool CalendarView::IsSelected(int n) const {
  return n >= 0 && m_anchor >= 0 && n >= std::min(m_anchor, m_current) && n <= std::max(m_anchor, m_current);
}

void CalendarView::SizeSections() {
  // Cells are at least 100 pixels square and share out the rest of the space.
  const int rows = std::max(1, m_model->rowCount());
  // A viewport 840 pixels wide gives columns of 120 pixels. At 560 pixels the share would be 80,
  // so 100 is used and the grid overflows into the per-pixel scroll bars.
  const int width = std::max(kMinimumCell, (viewport()->width()) / 7);
  const int height = std::max(kMinimumCell, viewport()->height() / rows);
  for (int c = 0; c < 7; ++c) horizontalHeader()->resizeSection(c, width);
  for (int r = 0; r < rows; ++r) verticalHeader()->resizeSection(r, height);
}

void CalendarView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  SizeSections();
}

// Every cell starts white, and blank cells stay that way. save and restore keep this cell's pen
// and font from reaching the next cell the delegate paints.
void CalendarView::PaintDay(QPainter& painter, const QRect& rect, ctimer::CalendarCell cell) const {
  const int n = m_layout.DayNumberAt(cell);
  painter.save();
  painter.fillRect(rect, Qt::white);
  if (n < 0) {
    painter.restore();
    return;
  }
  ctimer::TIME_BLOCK block;
  block.Date = m_layout.DateOf(n);
  // hasRow tells DescribeCalendarDay whether the month holds an entry for the date; the live work
  // and break fields give today its running figures.
  const bool hasRow = ctimer::ComputeDayBlock(m_document.TimerFile(), block);
  ctimer::CalendarDayInputs in;
  in.isToday = block.Date == m_document.TodayDate();
  in.liveWork = m_document.Fields().EdtWorkToday;
  in.liveBreak = m_document.Fields().EdtBreakToday;
  in.salaryShown = m_document.SalaryColumnShown();
  in.highlight = m_settings.Highlight;
  const ctimer::CalendarDayText day =
      ctimer::DescribeCalendarDay(block, hasRow, in, m_document.Figures().Marks());

  const bool selected = IsSelected(n);
  const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
  // Today's colour wins over the selection tint, which mixes a quarter of the palette highlight
  // with three quarters of white: a highlight of 0, 0.4, 0.8 gives 0.75, 0.85, 0.95. Selected days
  // also get a 2-pixel highlight border, and the current day gets a dotted frame while the view
  // has focus.
  if (day.today)
    painter.fillRect(rect, ToQColor(ctimer::kCalendarToday));
  else if (selected)
    painter.fillRect(rect, QColor::fromRgbF(highlight.redF() * 0.25 + 0.75, highlight.greenF() * 0.25 + 0.75,
                                            highlight.blueF() * 0.25 + 0.75));
  if (selected) {
    painter.setPen(QPen(highlight, 2));
    painter.drawRect(rect.adjusted(1, 1, -2, -2));
  }
  if (n == m_current && hasFocus()) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(rect.adjusted(3, 3, -4, -4));
  }

  // Text is inset 5 pixels on each side and elided to that width. An empty text draws nothing, so
  // its line stays blank and the other lines do not move up.
  const int left = rect.left() + 5;
  const int width = rect.width() - 10;
  auto line = [&](const std::string& text, int top, const QFont& font, const QColor& colour) {
    if (text.empty()) return;
    painter.setFont(font);
    painter.setPen(colour);
    const QFontMetrics metrics(font);
    const QString shown = metrics.elidedText(FromCp1252(text).trimmed(), Qt::ElideRight, width);
    painter.drawText(QRect(left, rect.top() + top, width, metrics.height()), Qt::AlignLeft | Qt::AlignTop,
                     shown);
  };
  // Tops are fixed pixels from the cell top: date at 2, begin, break and end at 25, 40 and 55,
  // comment at 68 and totals at 83. Today's date is bold.
  line(day.date, 2, CellFont(12, day.today), Qt::black);
  const QFont entry = CellFont(11, true);
  const QColor entryColour = ToQColor(day.entryColour);
  line(day.begin, 25, entry, entryColour);
  line(day.pause, 40, entry, entryColour);
  line(day.end, 55, entry, entryColour);
  line(day.comment, 68, CellFont(11, false), Qt::black);
  line(day.totals, 83, entry, ToQColor(ctimer::kCalendarNavy));
  painter.restore();
}

int CalendarView::DayNumberAtPoint(const QPoint& viewportPos) const {
  const QModelIndex index = indexAt(viewportPos);
  return index.isValid() ? m_layout.DayNumberAt(CalendarModel::CellOf(index)) : -1;
}

// Extending keeps an existing anchor; otherwise the target becomes both ends. Negative targets are
// ignored.
void CalendarView::MoveCurrent(int target, bool extend) {
  if (target < 0) return;
  SelectDays(extend && m_anchor >= 0 ? m_anchor : target, target);
}

// Navigation keys pass m_current through the layout's Move and select the result, with Shift
// extending from the anchor and Ctrl turning Home and End into month start and end. Unhandled keys
// go straight to QAbstractScrollArea, skipping the item view's handlers, so Qt's own cursor
// movement never runs.
void CalendarView::keyPressEvent(QKeyEvent* event) {
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  auto move = [&](ctimer::CalendarMove m) {
    MoveCurrent(m_layout.Move(m_current, m), extend);
    event->accept();
  };
  switch (event->key()) {
    case Qt::Key_Left: return move(ctimer::CalendarMove::PreviousDay);
    case Qt::Key_Right: return move(ctimer::CalendarMove::NextDay);
    case Qt::Key_Up: return move(ctimer::CalendarMove::PreviousWeek);
    case Qt::Key_Down: return move(ctimer::CalendarMove::NextWeek);
    case Qt::Key_Home: return move(ctrl ? ctimer::CalendarMove::MonthStart : ctimer::CalendarMove::WeekStart);
    case Qt::Key_End: return move(ctrl ? ctimer::CalendarMove::MonthEnd : ctimer::CalendarMove::WeekEnd);
    case Qt::Key_PageUp: return move(ctimer::CalendarMove::FirstWeek);
    case Qt::Key_PageDown: return move(ctimer::CalendarMove::LastWeek);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Only a plain Enter with a current day activates it; with modifiers the key falls through
      // to the base class.
      if (m_current >= 0 && !event->modifiers()) {
        emit dayActivated();
        event->accept();
        return;
      }
      break;
    case Qt::Key_Menu:
    case Qt::Key_F10:
      if (event->key() == Qt::Key_Menu || event->modifiers() == Qt::ShiftModifier) {
        ShowMenuAtCurrentDay();
        event->accept();
        return;
      }
      break;
    case Qt::Key_C:
      // Copied when released, as in the table.
      if (ctrl) {
        event->accept();
        return;
      }
      break;
    default: break;
  }
  // Everything else (window shortcuts, the menu key) goes the usual way.
  QAbstractScrollArea::keyPressEvent(event);
}

// Auto-repeated releases are ignored, so holding Ctrl+C copies once.
void CalendarView::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier) && !event->isAutoRepeat()) {
    emit copyRequested();
    event->accept();
    return;
  }
  QTableView::keyReleaseEvent(event);
}

// While the view has focus and a current day, Tab and Shift+Tab step to the next or previous day.
// When the move leaves the day unchanged, focus passes to the next widget as usual.
bool CalendarView::focusNextPrevChild(bool next) {
  const int target =
      m_layout.Move(m_current, next ? ctimer::CalendarMove::NextDay : ctimer::CalendarMove::PreviousDay);
  if (hasFocus() && m_current >= 0 && target != m_current) {
    MoveCurrent(target, false);
    return true;
  }
  return QWidget::focusNextPrevChild(next);
}

// The base handler is not called, so the view takes focus itself and Qt's press selection never
// runs.
void CalendarView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const int n = DayNumberAtPoint(event->position().toPoint());
  if (event->button() == Qt::LeftButton) {
    // A blank cell selects nothing.
    if (n < 0) return;
    // Starts a drag; mouseMoveEvent extends from this day while the left button stays down.
    m_dragging = true;
    MoveCurrent(n, event->modifiers() & Qt::ShiftModifier);
    return;
  }
  // The right button keeps a selection it points into, else selects its day.
  if (event->button() == Qt::RightButton && n >= 0 && !IsSelected(n)) MoveCurrent(n, false);
}

void CalendarView::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragging || !(event->buttons() & Qt::LeftButton)) return;
  const int n = DayNumberAtPoint(event->position().toPoint());
  if (n >= 0 && n != m_current) MoveCurrent(n, true);
}

void CalendarView::mouseReleaseEvent(QMouseEvent* event) {
  m_dragging = false;
  event->accept();
}

// The first press may have extended the selection; MoveCurrent without extend makes the clicked
// day the only selected one before it is activated.
void CalendarView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int n = DayNumberAtPoint(event->position().toPoint());
  if (n < 0) return;
  MoveCurrent(n, false);
  emit dayActivated();
}

// A keyboard request opens the menu at the current day's cell, and a mouse request at the pointer,
// after mousePressEvent has picked the day.
void CalendarView::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Keyboard)
    ShowMenuAtCurrentDay();
  else
    emit menuRequested(event->globalPos());
  event->accept();
}

// With no current day the cell rectangle is invalid, and the menu opens at the viewport's top-left
// corner.
void CalendarView::ShowMenuAtCurrentDay() {
  const QRect cell = CellRect(m_layout.CellOf(m_current));
  emit menuRequested(viewport()->mapToGlobal(cell.isValid() ? cell.center() : QPoint(0, 0)));
}

}  // namespace ctimer::ui
