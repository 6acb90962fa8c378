#pragma once
// The overview of several months: the day rows of every readable month in
// the given order, gathered into one month table, so that the ordinary
// month figures become totals over the selection. A month that cannot be
// read is named in the result and left out; it never stops the others.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/class_timerfile.h"
#include "core/date_time.h"
#include "core/month_table.h"
#include "core/settings.h"
#include "core/text_store.h"

namespace ctimer {

// The names of the month files ("*.ctf", ordinary files) in folder, sorted
// by name; none when the folder cannot be read.
std::vector<std::string> ListMonthFiles(const std::string& folder);

// Copies every day row of month (rows 1..last whose date is not empty and
// does not begin with "T", the total rows) to the end of overview.
void AppendOverviewRows(const MonthTable& month, MonthTable& overview);

struct OverviewFailure {
  std::string path;
  std::string reason;  // why it could not be read; may be empty
};

struct OverviewResult {
  std::vector<std::string> loaded;    // in the order read
  std::vector<std::string> declined;  // protected, and no (right) password was given
  std::vector<OverviewFailure> failed;
  bool upgraded = false;  // one of the months was in an older form (read, not written)
};

// Asked for the password of a protected month; attempt counts from 1.
// Nothing means the user gave up on that month.
using OverviewPasswordAsk = std::function<std::optional<std::string>(const std::string& path, int attempt)>;

// Reads every path (under its shared lock, writing nothing) and appends its
// day rows to overview, which keeps its header row. The overview ends with
// at least one entry row, empty when nothing was read.
OverviewResult CollectOverview(const std::vector<std::string>& paths, const Settings& settings,
                               const TextStore& texts, const OverviewPasswordAsk& askPassword,
                               MonthTable& overview);

}  // namespace ctimer
