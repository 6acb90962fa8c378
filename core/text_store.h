#pragma once
// UI texts: the loaded language file over the built-in defaults.

#include <string>
#include <string_view>
#include <vector>

#include "core/class_init.h"

namespace ctimer {

class TextStore {
 public:
  TextStore();
  // Loads a language file (plain form); an empty or missing path, or a file
  // that cannot be read, leaves only the built-in texts.
  void Apply(const std::string& languageFilePath);
  void LoadFromText(std::string_view text);
  const std::string& FilePath() const { return m_path; }

  // The language's text, or the default when the key is missing or empty.
  std::string LookupText(std::string_view key, std::string_view fallback) const;
  // The same with the built-in default of the key (empty for unknown keys).
  std::string LookupText(std::string_view key) const;

 private:
  mutable class_init m_store;
  std::string m_path;
};

// The built-in default of a key; empty when the key is unknown.
std::string BuiltInText(std::string_view key);
// Every key that has a built-in text, in table order.
std::vector<std::string> BuiltInKeys();

// The language file named by "DefautltLanguage" in Languages.ini of
// programFolder; empty when none applies.
std::string ChooseLanguageFile(const std::string& programFolder);

}  // namespace ctimer
