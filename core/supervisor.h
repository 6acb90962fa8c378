#pragma once
// Supervisor protection: a second person locks the recorded times under a
// password. The settings keep only the password's digest; this class holds
// whether the lock is engaged and answers the password check.

#include <string>
#include <string_view>

#include "core/settings.h"

namespace ctimer {

// Protection is configured: switched on and a digest is stored.
bool SupervisorConfigured(const Settings& settings);
// The digest of a typed password (empty for an empty text).
std::string SupervisorPasswordDigest(const Settings& settings, std::string_view password);
// The typed password is the supervisor's; an empty entry never matches.
bool SupervisorPasswordMatches(const Settings& settings, std::string_view password);

// Whether the lock is engaged. Engaging without a configured protection
// switches protection off instead; the lock is never stored.
class SupervisorGuard {
 public:
  explicit SupervisorGuard(Settings& settings) : m_settings(settings) {}

  bool Locked() const { return m_locked; }
  bool Configured() const { return SupervisorConfigured(m_settings); }

  // True when the lock is engaged afterwards.
  bool Engage();
  // keepSetting false switches protection off in the settings as well.
  void Disengage(bool keepSetting);
  // The right password disengages until the next engaging event.
  bool Unlock(std::string_view password);

 private:
  Settings& m_settings;
  bool m_locked = false;
};

}  // namespace ctimer
