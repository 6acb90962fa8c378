/*
 * Tests supervisor protection. SupervisorPasswordDigest turns a password into the digest stored in
 * Settings::SupervisorPwd, and SupervisorPasswordMatches checks an entry against that digest.
 * SupervisorGuard moves between locked and unlocked as Engage, Unlock and Disengage are called,
 * and it writes the UseSupervisorPwd switch back into the Settings it was built from.
 */
#include "core/supervisor.h"

#include <gtest/gtest.h>

namespace ctimer {
namespace {

// Gives Settings with protection switched on and the digest of the given password stored.
Settings Configured(const std::string& password) {
  Settings s;
  s.UseSupervisorPwd = true;
  s.SupervisorPwd = SupervisorPasswordDigest(s, password);
  return s;
}

TEST(SupervisorPassword, onlyTheRightNonEmptyPasswordMatches) {
  const Settings s = Configured("boss");
  // The digest is exactly 64 lowercase hex characters.
  EXPECT_EQ(s.SupervisorPwd.size(), 64u);
  EXPECT_EQ(s.SupervisorPwd.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_TRUE(SupervisorPasswordMatches(s, "boss"));
  EXPECT_FALSE(SupervisorPasswordMatches(s, "Boss"));
  EXPECT_FALSE(SupervisorPasswordMatches(s, ""));
  // No digest stored: nothing matches, not even the empty entry.
  Settings none;
  // For default Settings, even an empty entry does not match, and digesting an empty password
  // yields an empty string.
  EXPECT_FALSE(SupervisorPasswordMatches(none, ""));
  EXPECT_TRUE(SupervisorPasswordDigest(none, "").empty());
}

// A new guard starts unlocked, and Engage locks it because protection is configured. A wrong or
// empty entry leaves it locked, and the right one unlocks it without switching protection off.
TEST(SupervisorGuard, configuredEngagesAndOnlyThePasswordUnlocks) {
  Settings s = Configured("boss");
  SupervisorGuard guard(s);
  EXPECT_FALSE(guard.Locked());
  ASSERT_TRUE(guard.Engage());
  EXPECT_TRUE(guard.Locked());
  EXPECT_FALSE(guard.Unlock("wrong"));
  EXPECT_FALSE(guard.Unlock(""));
  EXPECT_TRUE(guard.Locked());
  EXPECT_TRUE(guard.Unlock("boss"));
  // Disengaged until the next engaging event; the setting stays on.
  EXPECT_FALSE(guard.Locked());
  EXPECT_TRUE(s.UseSupervisorPwd);
  EXPECT_TRUE(guard.Engage());
  // Disengage(false) unlocks the guard and also switches UseSupervisorPwd off in the shared
  // Settings, after which Configured reports false.
  guard.Disengage(false);
  EXPECT_FALSE(guard.Locked());
  EXPECT_FALSE(s.UseSupervisorPwd);
  EXPECT_FALSE(guard.Configured());
}

// Whenever the switch is off or no digest is stored, Engage fails, stays unlocked and switches
// protection off.
TEST(SupervisorGuard, engagingWithoutConfigurationSwitchesProtectionOff) {
  const struct {
    bool use;
    std::string digest;
  } cases[] = {{false, "00ff"}, {true, ""}, {false, ""}};
  for (const auto& c : cases) {
    Settings s;
    s.UseSupervisorPwd = c.use;
    s.SupervisorPwd = c.digest;
    SupervisorGuard guard(s);
    EXPECT_FALSE(guard.Engage());
    EXPECT_FALSE(guard.Locked());
    EXPECT_FALSE(s.UseSupervisorPwd);
    // The digest is not thrown away with the switch.
    EXPECT_EQ(s.SupervisorPwd, c.digest);
  }
}

}  // namespace
}  // namespace ctimer
