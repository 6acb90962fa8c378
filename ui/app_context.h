#pragma once
// What every window of the desktop program shares: the settings record, the
// UI texts, the clock, the names of the user's locale and the folders. The
// main window owns it; the other windows get a reference.

#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/settings.h"
#include "core/text_store.h"

namespace ctimer::ui {

// Day and month names of the user's locale (QLocale): Windows-1252 texts
// for the windows, UTF-8 for file names.
class LocaleNames : public NameProvider {
 public:
  explicit LocaleNames(bool forFileNames) : m_forFileNames(forFileNames) {}
  std::string ShortDayName(int weekdayMonday1) const override;
  std::string LongMonthName(int month) const override;

 private:
  bool m_forFileNames;
};

// The system time, unless a moment is set: the running program carries out
// a command that ctimer was given with --now at that moment.
class OverridableClock : public Clock {
 public:
  DateTime Now() const override { return m_override ? *m_override : m_system.Now(); }
  const std::optional<DateTime>& Override() const { return m_override; }
  void SetOverride(std::optional<DateTime> moment) { m_override = moment; }

 private:
  SystemClock m_system;
  std::optional<DateTime> m_override;
};

struct AppContext {
  AppContext();

  Settings settings;
  TextStore texts;
  // The clock every window asks for "now": systemClock unless a test
  // replaces it.
  const Clock* clock = nullptr;
  OverridableClock systemClock;
  // Names for texts, and for file names such as the automatic month file's.
  const NameProvider* names = nullptr;
  const NameProvider* fileNames = nullptr;
  std::string programFolder;  // ends with a separator
  std::string dataFolder;     // ends with a separator
  bool customStorage = false;
  bool supervisorLocked = false;

  // The language's text of key, or its built-in default.
  QString Text(const char* key) const;
  QString Text(const char* key, const char* fallback) const;
  // Timer.ini in the data folder.
  std::string SettingsPath() const { return dataFolder + "Timer.ini"; }
  // The storage folder of the month files ("SafePath", else the data folder).
  std::string StorageFolder() const;
  // This month's automatic month file in the storage folder.
  std::string AutomaticMonthFile() const;

 private:
  LocaleNames m_textNames{false};
  LocaleNames m_fileNames{true};
};

}  // namespace ctimer::ui
