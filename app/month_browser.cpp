/*
 * Builds the month list panel: a two-column tree that shows each file name in column 0 and keeps
 * the full path in a hidden column 1, with a row of four small buttons beneath it. Enter, double
 * click and the total button all read the selection through SelectedPaths, and they emit only when
 * something is selected. Adding only emits addRequested; entries arrive through AddFiles or
 * FillMonthList. Delete and clear act on the list alone.
 */
#include "app/month_browser.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "core/month_overview.h"
#include "ui/app_context.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {

// Paths and SelectedPaths read the full path from this column, so the visible column can show just
// the file name.
constexpr int kPathColumn = 1;

// The expanding horizontal policy lets the four buttons share the row's width, while the minimum
// width of 20 keeps each one clickable in a narrow panel.
QToolButton* SmallButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setText(text);
  button->setAutoRaise(true);
  button->setMinimumWidth(20);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return button;
}

// Enter opens the selected months, as a double click does.
class MonthList : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  std::function<void()> onEnter;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Return and Enter are consumed only when a handler is set. Otherwise they, like every other
    // key, reach the tree's default handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter) {
      onEnter();
      return;
    }
    QTreeWidget::keyPressEvent(event);
  }
};

}  // namespace

MonthBrowser::MonthBrowser(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PnlMonths"));
  setMinimumWidth(20);
  auto* list = new MonthList(this);
  LisMonths = list;
  LisMonths->setObjectName(QStringLiteral("LisMonths"));
  LisMonths->setColumnCount(2);
  LisMonths->setHeaderHidden(true);
  // The path column stays hidden; it is data for the code, not something the user reads.
  LisMonths->setColumnHidden(kPathColumn, true);
  LisMonths->setRootIsDecorated(false);
  LisMonths->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LisMonths->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LisMonths->setSortingEnabled(true);
  LisMonths->sortByColumn(0, Qt::AscendingOrder);
  LisMonths->setIconSize(QSize(16, 16));
  LisMonths->setTextElideMode(Qt::ElideRight);

  BtnMonthsAdd = SmallButton("BtnMonthsAdd", QStringLiteral("+"), this);
  BtnMonthsDelete = SmallButton("BtnMonthsDelete", QStringLiteral("-"), this);
  BtnMonthsClear = SmallButton("BtnMonthsClear", QStringLiteral("x"), this);
  // The clear button gets red, bold text because it empties the whole list at once.
  QPalette warning = BtnMonthsClear->palette();
  warning.setColor(QPalette::ButtonText, QColor(200, 0, 0));
  BtnMonthsClear->setPalette(warning);
  QFont bold = BtnMonthsClear->font();
  bold.setBold(true);
  BtnMonthsClear->setFont(bold);
  BtnMonthsTotal = SmallButton("BtnMonthsTotal", QStringLiteral("="), this);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(1);
  for (QToolButton* button : {BtnMonthsAdd, BtnMonthsDelete, BtnMonthsClear, BtnMonthsTotal})
    buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 2);
  layout->setSpacing(2);
  layout->addWidget(LisMonths, 1);
  layout->addLayout(buttons);

  // One lambda serves both Enter and double click, so both open the same selection. The arguments
  // of itemDoubleClicked are ignored; the whole selection opens, not just the clicked item.
  auto open = [this] {
    const QStringList paths = SelectedPaths();
    if (!paths.isEmpty()) emit openRequested(paths);
  };
  list->onEnter = open;
  connect(LisMonths, &QTreeWidget::itemDoubleClicked, this, open);
  connect(BtnMonthsAdd, &QToolButton::clicked, this, &MonthBrowser::addRequested);
  connect(BtnMonthsDelete, &QToolButton::clicked, this, &MonthBrowser::BtnMonthsDeleteClick);
  connect(BtnMonthsClear, &QToolButton::clicked, this, &MonthBrowser::BtnMonthsClearClick);
  connect(BtnMonthsTotal, &QToolButton::clicked, this, [this] {
    const QStringList paths = SelectedPaths();
    if (!paths.isEmpty()) emit overviewRequested(paths);
  });
}

void MonthBrowser::ApplyTexts(const AppContext& context) {
  const std::pair<QToolButton*, const char*> hints[] = {{BtnMonthsAdd, "FrmMain.BtnMonthsAdd"},
                                                        {BtnMonthsDelete, "FrmMain.BtnMonthsDelete"},
                                                        {BtnMonthsClear, "FrmMain.BtnMonthsClear"},
                                                        {BtnMonthsTotal, "FrmMain.BtnMonthsTotal"}};
  for (const auto& [button, key] : hints) {
    button->setToolTip(context.Text(key));
    button->setAccessibleName(button->toolTip());
  }
  LisMonths->setAccessibleName(context.Text("FrmMain.MenMonthBrowser"));
}

void MonthBrowser::FillMonthList(const std::string& folder) {
  // The list is cleared first so a rebuild keeps no entries from an earlier folder. The folder is
  // joined directly with each name, so it must end with a separator.
  LisMonths->clear();
  QStringList paths;
  for (const std::string& name : ctimer::ListMonthFiles(folder)) paths << FromPath(folder + name);
  AddFiles(paths);
}

void MonthBrowser::AddFiles(const QStringList& paths) {
  const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
  // Sorting is off during insertion so the tree does not re-sort after each new item. Turning it
  // back on and sorting once puts old and new entries in file-name order. Duplicate paths are not
  // checked.
  LisMonths->setSortingEnabled(false);
  for (const QString& path : paths) {
    auto* item = new QTreeWidgetItem(LisMonths);
    item->setIcon(0, icon);
    item->setText(0, QFileInfo(path).fileName());
    item->setText(kPathColumn, path);
    item->setToolTip(0, path);
  }
  LisMonths->setSortingEnabled(true);
  LisMonths->sortByColumn(0, Qt::AscendingOrder);
}

QStringList MonthBrowser::Paths() const {
  QStringList paths;
  // Paths come back in the list's current sorted order, not the order they were added in.
  for (int i = 0; i < LisMonths->topLevelItemCount(); ++i) paths << LisMonths->topLevelItem(i)->text(kPathColumn);
  return paths;
}

QStringList MonthBrowser::SelectedPaths() const {
  QStringList paths;
  for (int i = 0; i < LisMonths->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = LisMonths->topLevelItem(i);
    if (item->isSelected()) paths << item->text(kPathColumn);
  }
  return paths;
}

// Deleting the items removes them from the tree only; the month files on disk are not touched.
void MonthBrowser::BtnMonthsDeleteClick() { qDeleteAll(LisMonths->selectedItems()); }

void MonthBrowser::BtnMonthsClearClick() { LisMonths->clear(); }

}  // namespace ctimer::ui
