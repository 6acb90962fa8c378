/*
 * Builds menu captions with their shortcut spelt in the words of the loaded language, each word
 * falling back to its English default.
 */
#include "core/shortcut_text.h"

namespace ctimer {

ShortcutWords ShortcutWords::From(const TextStore& texts) {
  ShortcutWords w;
  // Each word keeps its member default when the language store lacks the key, because that default
  // is passed as the fallback.
  w.Shift = texts.LookupText("m_aMenScShift", w.Shift);
  w.Ctrl = texts.LookupText("m_aMenScCtrl", w.Ctrl);
  w.Alt = texts.LookupText("m_aMenScAlt", w.Alt);
  w.Del = texts.LookupText("m_aMenScDelete", w.Del);
  w.Ins = texts.LookupText("m_aMenScInsert", w.Ins);
  w.F = texts.LookupText("m_aMenScF", w.F);
  return w;
}

std::string ShortcutCaption(const std::string& caption, const ShortcutKey& key, const ShortcutWords& words) {
  // Captions may be shown again; the old shortcut text goes first.
  std::string text = caption.substr(0, caption.find('\t'));
  // A tab always follows, even when key is empty; e.g. ctrl with function and key "3" on "Open"
  // gives "Open\tCtrl+F3".
  text += '\t';
  if (key.ctrl) text += words.Ctrl + "+";
  if (key.shift) text += words.Shift + "+";
  if (key.alt) text += words.Alt + "+";
  if (key.function) text += words.F;
  if (key.del) text += words.Del;
  if (key.ins) text += words.Ins;
  text += key.key;
  return text;
}

}  // namespace ctimer
