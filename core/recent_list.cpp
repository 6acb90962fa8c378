/*
 * Keeps the recent files list at no more than kRecentMax entries, with no duplicates.
 */
#include "core/recent_list.h"

#include <algorithm>

namespace ctimer {

void AddRecentPath(std::vector<std::string>& list, const std::string& path, bool atTop) {
  if (path.empty()) return;
  const auto old = std::find(list.begin(), list.end(), path);
  if (old != list.end()) list.erase(old);
  // After a duplicate is removed, a full list is cut to 15 entries, so adding the new path makes
  // 16.
  if (list.size() >= kRecentMax) list.erase(list.begin() + (kRecentMax - 1), list.end());
  if (atTop || list.empty())
    list.insert(list.begin(), path);
  else
    list.push_back(path);
}

void AddStoredRecentPath(std::vector<std::string>& list, const std::string& path) {
  if (path.empty() || list.size() >= kRecentMax) return;
  if (std::find(list.begin(), list.end(), path) != list.end()) return;
  list.push_back(path);
}

}  // namespace ctimer
