#include "cli/locale_names.h"

#include <langinfo.h>

#include "core/codepage.h"

namespace ctimer {

std::string LocaleNames::Convert(const char* name, const std::string& fallback) const {
  if (!name || !*name) return fallback;
  const std::string text(name);
  // Only UTF-8 and plain ASCII locales are expected; anything else keeps
  // the English name rather than guessing an encoding.
  const char* codeset = nl_langinfo(CODESET);
  const bool isUtf8 = codeset && std::string(codeset) == "UTF-8";
  bool ascii = true;
  for (unsigned char c : text) ascii = ascii && c < 0x80;
  if (!ascii && !isUtf8) return fallback;
  return m_utf8 ? text : Utf8ToCp1252(text);
}

std::string LocaleNames::ShortDayName(int weekdayMonday1) const {
  if (weekdayMonday1 < 1 || weekdayMonday1 > 7) return "--";
  // ABDAY_1 is Sunday.
  static const nl_item days[] = {ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7, ABDAY_1};
  return Convert(nl_langinfo(days[weekdayMonday1 - 1]), NameProvider::ShortDayName(weekdayMonday1));
}

std::string LocaleNames::LongMonthName(int month) const {
  if (month < 1 || month > 12) return NameProvider::LongMonthName(month);
  // The nominative form where the C library has one, as the desktop program
  // names the month on its own.
#ifdef ALTMON_1
  static const nl_item months[] = {ALTMON_1, ALTMON_2, ALTMON_3, ALTMON_4,  ALTMON_5,  ALTMON_6,
                                   ALTMON_7, ALTMON_8, ALTMON_9, ALTMON_10, ALTMON_11, ALTMON_12};
#else
  static const nl_item months[] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                   MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
#endif
  return Convert(nl_langinfo(months[month - 1]), NameProvider::LongMonthName(month));
}

}  // namespace ctimer
