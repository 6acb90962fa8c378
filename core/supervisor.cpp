/*
 * Checks a typed supervisor password against the stored digest and holds the in-memory lock.
 * SupervisorGuard writes UseSupervisorPwd back through its settings reference when protection is
 * turned off.
 */
#include "core/supervisor.h"

#include "core/blowfish.h"

namespace ctimer {

bool SupervisorConfigured(const Settings& settings) {
  return settings.UseSupervisorPwd && !settings.SupervisorPwd.empty();
}

std::string SupervisorPasswordDigest(const Settings& settings, std::string_view password) {
  return SupervisorDigest(password, settings.Keys.fixedKey);
}

bool SupervisorPasswordMatches(const Settings& settings, std::string_view password) {
  // An empty typed text or an empty stored digest fails at once, so an unset password can never be
  // matched.
  if (password.empty() || settings.SupervisorPwd.empty()) return false;
  return SupervisorPasswordDigest(settings, password) == settings.SupervisorPwd;
}

bool SupervisorGuard::Engage() {
  if (!Configured()) {
    // Engaging without a configured protection also clears UseSupervisorPwd in the shared
    // settings.
    Disengage(false);
    return false;
  }
  m_locked = true;
  return true;
}

void SupervisorGuard::Disengage(bool keepSetting) {
  // Unlock passes true, so the right password lifts the lock while leaving protection on for the
  // next Engage.
  if (!keepSetting) m_settings.UseSupervisorPwd = false;
  m_locked = false;
}

bool SupervisorGuard::Unlock(std::string_view password) {
  if (!SupervisorPasswordMatches(m_settings, password)) return false;
  Disengage(true);
  return true;
}

}  // namespace ctimer
