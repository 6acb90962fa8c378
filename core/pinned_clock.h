#pragma once
// A clock that tells another clock's time unless a moment is pinned: a
// command can then be carried out as if it had run at that moment.

#include <optional>

#include "core/date_time.h"

namespace ctimer {

class PinnedClock : public Clock {
 public:
  explicit PinnedClock(const Clock& base) : m_base(base) {}
  DateTime Now() const override { return m_pinned ? *m_pinned : m_base.Now(); }
  void Pin(const DateTime& moment) { m_pinned = moment; }
  void Unpin() { m_pinned.reset(); }

 private:
  const Clock& m_base;
  std::optional<DateTime> m_pinned;
};

}  // namespace ctimer
