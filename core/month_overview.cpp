/*
 * Gathers the day rows of several month files into one overview table. ListMonthFiles finds
 * candidate files. CollectOverview opens each path into its own short-lived MonthDocument and
 * retries protected files with passwords from the callback. It sorts each outcome into loaded,
 * declined or failed, and hands every readable table to AppendOverviewRows. That function copies
 * the day rows inside one batch, so the overview's listener hears about each month once.
 */
#include "core/month_overview.h"

#include <algorithm>
#include <filesystem>

#include "core/month_document.h"

namespace ctimer {

std::vector<std::string> ListMonthFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code error;
  // An empty folder text means the current directory. If the folder cannot be opened, error is
  // set, the loop below never runs and the list comes back empty.
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), error);
  for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
    std::error_code statError;
    // An entry whose type cannot be read counts as not regular and is skipped, and the walk goes
    // on.
    if (!it->is_regular_file(statError)) continue;
    const std::string name = it->path().filename().string();
    // Hidden names are the program's own companions (locks, recovery copies).
    if (name.size() > 4 && name[0] != '.' && name.compare(name.size() - 4, 4, ".ctf") == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void AppendOverviewRows(const MonthTable& month, MonthTable& overview) {
  overview.BeginBatch();
  for (int r = 1; r < month.RowCount(); ++r) {
    const std::string& date = month.Cell(ColDate, r);
    // Row 0 holds the titles and is skipped by starting at 1. Empty dates and dates beginning with
    // T (the total rows) are left out.
    if (date.empty() || date[0] == 'T') continue;
    const int to = overview.RowCount();
    overview.AddRow();
    // month.Cell reads a hidden salary column as empty, so that column arrives empty here even
    // though the overview stores all kFullColumns.
    for (int c = 0; c < MonthTable::kFullColumns; ++c) overview.SetCell(c, to, month.Cell(c, r));
  }
  overview.EndBatch();
}

namespace {

// Whether row 1 on is nothing but one empty row (a fresh window's table).
bool OnlyEmptyRow(const MonthTable& table) {
  if (table.RowCount() != 2) return false;
  for (int c = 0; c < MonthTable::kFullColumns; ++c)
    if (!table.Cell(c, 1).empty()) return false;
  return true;
}

}  // namespace

OverviewResult CollectOverview(const std::vector<std::string>& paths, const Settings& settings,
                               const TextStore& texts, const OverviewPasswordAsk& askPassword,
                               MonthTable& overview) {
  OverviewResult result;
  // The single empty row of a fresh table is dropped, so the first month's rows begin right under
  // the titles. For example, a 2-row empty overview becomes 1 row before anything is appended.
  if (OnlyEmptyRow(overview)) overview.SetRowCount(1);
  // Reading needs no clock; the document only wants one to exist.
  const FixedClock clock(DateTime{2000, 1, 1, 0, 0, 0});
  for (const std::string& path : paths) {
    MonthDocument month(settings, texts, clock);
    LoadResult loaded = month.Open(path, {}, false);
    bool declined = false;
    // Each LoadLocked result asks again with attempt 1, 2, 3 and so on. The loop only ends when
    // the open gives another result, or when the callback is missing or returns nothing or an
    // empty text, which counts as declining.
    for (int attempt = 1; loaded == LoadLocked; ++attempt) {
      const std::optional<std::string> password = askPassword ? askPassword(path, attempt) : std::nullopt;
      if (!password || password->empty()) {
        declined = true;
        break;
      }
      loaded = month.Open(path, *password, false);
    }
    if (declined) {
      result.declined.push_back(path);
      continue;
    }
    if (loaded == LoadFailed) {
      result.failed.push_back({path, month.LastErrorText()});
      continue;
    }
    // Older or corrupt forms still give rows; they only raise the upgraded flag.
    if (loaded == LoadUpdated || loaded == LoadCorrupt) result.upgraded = true;
    AppendOverviewRows(month.Table(), overview);
    result.loaded.push_back(path);
  }
  // If nothing was appended, one empty entry row is put back, so row 1 always exists.
  if (overview.RowCount() < 2) overview.SetRowCount(2);
  return result;
}

}  // namespace ctimer
