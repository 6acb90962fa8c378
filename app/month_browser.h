#pragma once
// The month browser: a list of month files on the left of the main window,
// by default every month file of the storage folder, with buttons to add
// and remove entries and to build an overview of the selected months.

#include <QStringList>
#include <QWidget>
#include <string>

class QToolButton;
class QTreeWidget;

namespace ctimer::ui {

struct AppContext;

class MonthBrowser : public QWidget {
  Q_OBJECT

 public:
  explicit MonthBrowser(QWidget* parent = nullptr);

  void ApplyTexts(const AppContext& context);
  // Rebuilds the list from the month files of folder.
  void FillMonthList(const std::string& folder);
  // Adds entries (also paths already listed).
  void AddFiles(const QStringList& paths);
  QStringList Paths() const;
  // The selected entries' paths in list order.
  QStringList SelectedPaths() const;

  void BtnMonthsDeleteClick();
  void BtnMonthsClearClick();

  QTreeWidget* LisMonths = nullptr;
  QToolButton* BtnMonthsAdd = nullptr;
  QToolButton* BtnMonthsDelete = nullptr;
  QToolButton* BtnMonthsClear = nullptr;
  QToolButton* BtnMonthsTotal = nullptr;

 signals:
  void openRequested(const QStringList& paths);
  void addRequested();
  void overviewRequested(const QStringList& paths);
};

}  // namespace ctimer::ui
