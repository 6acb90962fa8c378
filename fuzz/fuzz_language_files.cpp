// Language files and Languages.ini come from the program folder, and users
// write their own translations: any bytes must give usable texts.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/file_io.h"
#include "core/month_figures.h"
#include "core/shortcut_text.h"
#include "core/text_store.h"
#include "core/today_clock.h"

namespace {

// A program folder of our own, removed when the fuzzer ends.
struct ScratchFolder {
  std::string path;
  ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    path = ctimer::WithTrailingSeparator(tmp && *tmp ? tmp : "/dev/shm") + "fuzz_language_" +
           std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static const ScratchFolder folder;

  // As a language file: every built-in key still has a text.
  ctimer::TextStore texts;
  texts.LoadFromText(bytes);
  for (const std::string& key : ctimer::BuiltInKeys())
    if (texts.LookupText(key).empty()) std::abort();
  ctimer::ShortcutWords::From(texts);
  ctimer::DayTypeMarks::From(texts);
  ctimer::ClockTexts::From(texts);

  // As Languages.ini: the choice is a file in the program folder, or none.
  if (!ctimer::WriteFileAtomic(folder.path + "Languages.ini", bytes)) return 0;
  const std::string chosen = ctimer::ChooseLanguageFile(folder.path);
  if (!chosen.empty() && chosen.compare(0, folder.path.size(), folder.path) != 0) std::abort();
  texts.Apply(chosen);
  texts.LookupText("FrmMain.MenFile");
  return 0;
}
