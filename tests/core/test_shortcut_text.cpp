/*
 * Tests ShortcutCaption. It appends a tab and a shortcut text to a menu caption, with the modifier
 * words in the order Ctrl, Shift and Alt, followed by Ins, Del, an F-prefixed function key or the
 * plain key. ShortcutWords::From takes those words from a TextStore and falls back to the built-in
 * words for keys the store does not set.
 */
#include "core/shortcut_text.h"

#include <gtest/gtest.h>

namespace ctimer {
namespace {

TEST(ShortcutText, captionsOfTheMenus) {
  const ShortcutWords words;
  struct Case {
    ShortcutKey key;
    const char* expected;
  };
  // With Ins or Del the empty key adds nothing. Setting function to true turns the key "10" into
  // F10.
  const Case cases[] = {
      {{.ctrl = true, .key = "S"}, "Save\tCtrl+S"},
      {{.ctrl = true, .ins = true, .key = ""}, "Save\tCtrl+Ins"},
      {{.ctrl = true, .del = true, .key = ""}, "Save\tCtrl+Del"},
      {{.function = true, .key = "10"}, "Save\tF10"},
      {{.ctrl = true, .shift = true, .alt = true, .key = "X"}, "Save\tCtrl+Shift+Alt+X"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortcutCaption("Save", c.key, words), c.expected);
}

// Only Ctrl and Insert are loaded, so Del keeps its built-in word. A caption that already carries
// a tab-separated shortcut gets that suffix replaced rather than a second one appended.
TEST(ShortcutText, languageWords_andAnEarlierSuffixIsReplaced) {
  TextStore texts;
  texts.LoadFromText("  m_aMenScCtrl=\"Strg\"\r\n  m_aMenScInsert=\"Einfg\"\r\n");
  const ShortcutWords words = ShortcutWords::From(texts);
  EXPECT_EQ(words.Ctrl, "Strg");
  EXPECT_EQ(words.Del, "Del");
  EXPECT_EQ(ShortcutCaption("Neu\tCtrl+N", {.ctrl = true, .key = "N"}, words), "Neu\tStrg+N");
  EXPECT_EQ(ShortcutCaption("Tag", {.ctrl = true, .ins = true, .key = ""}, words), "Tag\tStrg+Einfg");
}

}  // namespace
}  // namespace ctimer
