/*
 * Gives the shared context its locale day and month names, its UI texts and the folders it derives
 * from the settings. Texts come from the text store as Windows-1252 and are returned as QString,
 * and the automatic month file is looked up in the storage folder for the clock's current moment.
 */
#include "ui/app_context.h"

#include <QLocale>

#include "core/data_folder.h"
#include "core/file_io.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

std::string LocaleNames::ShortDayName(int weekdayMonday1) const {
  // Weekdays run from 1 for Monday to 7 for Sunday, as QLocale counts them; any other value gives
  // "--" without asking QLocale.
  if (weekdayMonday1 < 1 || weekdayMonday1 > 7) return "--";
  const QString name = QLocale().dayName(weekdayMonday1, QLocale::ShortFormat);
  return m_forFileNames ? name.toStdString() : ToCp1252(name);
}

std::string LocaleNames::LongMonthName(int month) const {
  // Months outside 1..12 are left to the base NameProvider.
  if (month < 1 || month > 12) return NameProvider::LongMonthName(month);
  const QString name = QLocale().standaloneMonthName(month, QLocale::LongFormat);
  return m_forFileNames ? name.toStdString() : ToCp1252(name);
}

AppContext::AppContext() : clock(&systemClock), names(&m_textNames), fileNames(&m_fileNames) {}

QString AppContext::Text(const char* key) const { return FromCp1252(texts.LookupText(key)); }

QString AppContext::Text(const char* key, const char* fallback) const {
  return FromCp1252(texts.LookupText(key, fallback));
}

std::string AppContext::StorageFolder() const {
  // A hand-edited relative folder would depend on where the program was started.
  const bool usable = !settings.SafePath.empty() && settings.SafePath[0] == '/';
  return WithTrailingSeparator(usable ? settings.SafePath : dataFolder);
}

}  // namespace ctimer::ui

namespace ctimer::ui {

std::string AppContext::AutomaticMonthFile() const {
  // It uses fileNames, so the month name inside the file name is UTF-8 rather than Windows-1252.
  return LocateAutomaticMonthFile(StorageFolder(), clock->Now(), *fileNames);
}

}  // namespace ctimer::ui
