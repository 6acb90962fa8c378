// Settings and language files come from disk and may hold any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/class_init.h"

namespace {

void Exercise(ctimer::class_init::Form form, std::string_view text) {
  ctimer::class_init ini(form);
  ini.LoadFromText(text);
  for (std::string_view key : {"SafePath", "Recent", "LanguageName", "Name", "", "<", "\""}) {
    ini.ReadString(key, "default");
    ini.ReadInt(key, 7);
    ini.ReadBool(key, true);
  }
  // Every found value moves the cursor forward, so a walk ends; the cap only
  // guards against a fault in that rule.
  for (std::string_view key : {"Recent", "LanguageFile", "A"}) {
    ini.ReadString(key, "");
    for (int i = 0; i < 100000 && !ini.ReadNext(key).empty(); ++i) {
    }
  }
  ini.WriteString("Key", text.substr(0, 64));
  ini.ToText();
  ini.Clear();
  ini.ReadNext("Key");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Exercise(ctimer::class_init::Form::Xml, text);
  Exercise(ctimer::class_init::Form::Plain, text);
  return 0;
}
