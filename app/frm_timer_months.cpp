// The main window's month browser and the overview of the selected months.

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QSplitter>
#include <QTreeWidget>
#include <algorithm>
#include <optional>

#include "app/frm_timer.h"
#include "app/month_browser.h"
#include "core/month_overview.h"
#include "dialogs/frm_password.h"
#include "month_window/frm_unit.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

// Made once, as the splitter's first pane: stretch 0 keeps its width fixed while the month area at
// index 1 takes any extra space. It starts hidden, so the caller decides whether it shows. Each
// path it asks to open goes through OpenFile, which activates a window that already has the file.
MonthBrowser* TFrmTimer::MonthBrowserPanel() {
  if (PnlMonths) return PnlMonths;
  PnlMonths = new MonthBrowser(SptMonths);
  SptMonths->insertWidget(0, PnlMonths);
  SptMonths->setCollapsible(0, false);
  SptMonths->setStretchFactor(0, 0);
  SptMonths->setStretchFactor(1, 1);
  PnlMonths->hide();
  connect(PnlMonths, &MonthBrowser::openRequested, this, [this](const QStringList& paths) {
    for (const QString& path : paths) OpenFile(path);
  });
  connect(PnlMonths, &MonthBrowser::addRequested, this, &TFrmTimer::BtnMonthsAddClick);
  connect(PnlMonths, &MonthBrowser::overviewRequested, this, &TFrmTimer::CreateOverview);
  PnlMonths->ApplyTexts(m_context);
  return PnlMonths;
}

void TFrmTimer::MenMonthBrowserClick() {
  // Worked out before MonthBrowserPanel runs: a panel not made yet counts as hidden, so the first
  // call shows it.
  const bool show = !PnlMonths || PnlMonths->isHidden();
  MonthBrowserPanel()->setVisible(show);
  MenMonthBrowser->setChecked(show);
  // The browser gets its remembered width; the month area gets the splitter's width, at least 200.
  if (show) SptMonths->setSizes({m_context.settings.MonthBrowserWidth, std::max(SptMonths->width(), 200)});
  LayoutBreakPanel();
  FillMonthList();
  // Switched on from the keyboard, the list takes the keys.
  if (show) PnlMonths->LisMonths->setFocus();
  else FocusActiveTable();
}

void TFrmTimer::FillMonthList() {
  // Before the panel exists there is no list to fill.
  if (PnlMonths) PnlMonths->FillMonthList(m_context.StorageFolder());
}

void TFrmTimer::BtnMonthsAddClick() {
  // The dialog's title is the Open item's text up to the tab, so "Open...\tCtrl+O" gives
  // "Open...".
  const QStringList paths = GetOpenFileNames(this, MenOpen->text().section(QLatin1Char('\t'), 0, 0),
                                             FromPath(m_context.StorageFolder()),
                                             QtFilter(m_context.Text("FrmMain.OpdFile")));
  MonthBrowserPanel()->AddFiles(paths);
}

void TFrmTimer::RememberMonthBrowser() {
  ctimer::Settings& settings = m_context.settings;
  settings.MonthBrowser = PnlMonths && !PnlMonths->isHidden();
  // The width is kept only while the panel shows and has a width, so a hidden panel never stores
  // 0.
  if (settings.MonthBrowser && PnlMonths->width() > 0) settings.MonthBrowserWidth = PnlMonths->width();
}

TFrmUnit* TFrmTimer::CreateOverview(const QStringList& paths) {
  // An empty selection makes no window and returns nullptr.
  if (paths.isEmpty()) return nullptr;
  TFrmUnit* overview = NewMonthWindow(QString());
  std::vector<std::string> files;
  for (const QString& path : paths) files.push_back(ToPath(path));
  TFrmPassword& password = Dialogs().Password();
  // Asks for each month's password; the field is cleared before returning so nothing typed stays
  // in the dialog, and Cancel gives no password.
  auto ask = [&password](const std::string&, int) -> std::optional<std::string> {
    password.ClearPassword();
    password.SetConfirmVisible(false);
    const int answer = password.Execute();
    const std::string typed = ToCp1252(password.Password());
    password.ClearPassword();
    if (answer != QDialog::Accepted) return std::nullopt;
    return typed;
  };
  // The months' day rows go straight into the overview window's table.
  const ctimer::OverviewResult result =
      ctimer::CollectOverview(files, m_context.settings, m_context.texts, ask, overview->Document().Table());
  // Every month that could not be read is named; the others are in.
  for (const ctimer::OverviewFailure& failure : result.failed) {
    QString text = Message("FrmMain.m_aMOpenFailed", {FromPath(failure.path)});
    if (!failure.reason.empty()) text += QLatin1Char('\n') + FromCp1252(failure.reason);
    ShowMessageBox(this, m_context, text, MsgType::Error, MbOK);
  }
  for (const std::string& declined : result.declined)
    ShowMessageBox(this, m_context, Message("FrmMain.m_aMOverviewLeftOut", {FromPath(declined)}), MsgType::Warning,
                   MbOK);
  // Only months that were read join the recent files.
  for (const std::string& loaded : result.loaded) AddRecent(FromPath(loaded), true);
  overview->RefreshFigures(false);
  overview->setWindowTitle(m_context.Text("FrmMain.m_aMOverview"));
  ActivateTab(overview);
  return overview;
}

}  // namespace ctimer::ui
