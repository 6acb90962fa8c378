#pragma once
// The recent files list: newest first, at most 16 paths, no duplicates.

#include <cstddef>
#include <string>
#include <vector>

namespace ctimer {

inline constexpr std::size_t kRecentMax = 16;

// Removes an earlier entry of path, drops the sixteenth entry when the list
// is full, then puts path at the top (atTop, or an empty list) or at the end.
void AddRecentPath(std::vector<std::string>& list, const std::string& path, bool atTop);

// Appends a stored entry (newest first in the file) as long as the list has
// room and does not hold it yet, so a hand-edited list keeps its 16 newest.
void AddStoredRecentPath(std::vector<std::string>& list, const std::string& path);

}  // namespace ctimer
