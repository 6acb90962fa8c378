#pragma once
// Day and month names of the C library's current locale (LC_TIME).

#include <string>

#include "core/date_time.h"

namespace ctimer {

class LocaleNames : public NameProvider {
 public:
  // utf8: names for file names; otherwise Windows-1252 texts.
  explicit LocaleNames(bool utf8) : m_utf8(utf8) {}
  std::string ShortDayName(int weekdayMonday1) const override;
  std::string LongMonthName(int month) const override;

 private:
  std::string Convert(const char* name, const std::string& fallback) const;
  bool m_utf8;
};

}  // namespace ctimer
