/*
 * Tests AddRecentPath on a list capped at kRecentMax, which is 16. With true the path goes to the
 * top, an existing copy moves rather than being duplicated, and the entry past 16 falls off. With
 * false the path is added at the end, a duplicate moves there, a full list has its sixteenth entry
 * replaced, and an empty path is ignored.
 */
#include "core/recent_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ctimer {
namespace {

// Builds n distinct paths, /m/1.ctf through /m/n.ctf.
std::vector<std::string> Numbered(int n) {
  std::vector<std::string> list;
  for (int i = 1; i <= n; ++i) list.push_back("/m/" + std::to_string(i) + ".ctf");
  return list;
}

TEST(RecentList, reopenedPath_movesToTopWithoutDuplicate) {
  std::vector<std::string> list{"/a.ctf", "/b.ctf", "/c.ctf"};
  AddRecentPath(list, "/c.ctf", true);
  EXPECT_EQ(list, (std::vector<std::string>{"/c.ctf", "/a.ctf", "/b.ctf"}));
}

TEST(RecentList, seventeenthPath_dropsTheOldest) {
  std::vector<std::string> list = Numbered(16);
  // Adding a seventeenth path on top pushes /m/16.ctf out, so /m/15.ctf becomes the last entry.
  AddRecentPath(list, "/new.ctf", true);
  ASSERT_EQ(list.size(), kRecentMax);
  EXPECT_EQ(list.front(), "/new.ctf");
  EXPECT_EQ(list.back(), "/m/15.ctf");
}

TEST(RecentList, appendedEntries_keepStoredOrder_andTheFirstGoesOnTop) {
  std::vector<std::string> list;
  AddRecentPath(list, "/first.ctf", false);
  AddRecentPath(list, "/second.ctf", false);
  AddRecentPath(list, "/first.ctf", false);
  EXPECT_EQ(list, (std::vector<std::string>{"/second.ctf", "/first.ctf"}));
  AddRecentPath(list, "", true);
  EXPECT_EQ(list.size(), 2u);
}

TEST(RecentList, appendToFullList_replacesTheSixteenth) {
  std::vector<std::string> list = Numbered(16);
  AddRecentPath(list, "/late.ctf", false);
  ASSERT_EQ(list.size(), kRecentMax);
  EXPECT_EQ(list[14], "/m/15.ctf");
  EXPECT_EQ(list.back(), "/late.ctf");
}

}  // namespace
}  // namespace ctimer
