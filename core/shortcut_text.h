#pragma once
// Menu captions show their shortcut after a tab, spelt with the words of the
// current language ("Ctrl", "Ins", the function-key prefix "F", ...).

#include <string>

#include "core/text_store.h"

namespace ctimer {

struct ShortcutWords {
  std::string Shift = "Shift", Ctrl = "Ctrl", Alt = "Alt", Del = "Del", Ins = "Ins", F = "F";
  static ShortcutWords From(const TextStore& texts);
};

struct ShortcutKey {
  bool ctrl = false, shift = false, alt = false;
  bool function = false;  // the function-key prefix, then the key text ("F" "3")
  bool del = false, ins = false;
  std::string key;
};

// caption (without an earlier shortcut text), a tab, then the words that
// apply: Ctrl+, Shift+, Alt+, the function prefix, Del, Ins, the key text.
std::string ShortcutCaption(const std::string& caption, const ShortcutKey& key, const ShortcutWords& words);

}  // namespace ctimer
