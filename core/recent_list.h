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

}  // namespace ctimer
