/*
 * Builds the XDG autostart desktop entry that starts the program with -auto at log-in, and writes
 * or removes it. The folder comes from environment values read through an injected lookup, the
 * entry file is a fixed name in that folder, and the program path is checked and quoted into the
 * Exec line. Write and remove report each failure as text in an AutostartResult, with a file
 * system error appended to the path it concerns.
 */
#include "core/autostart.h"

#include <cerrno>
#include <cstdlib>

#include "core/file_io.h"

namespace ctimer {

namespace {

bool Absolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool ValidUtf8WithoutControls(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return false;
    // The lead byte gives the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3,
    // 11110xxx is 4; a stray continuation byte or 0xF8 and above gives 0 and the text fails.
    std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

// An Exec argument in double quotes with the characters that stay special
// inside them escaped, then the string value's own escape of "\" and the
// field code's "%".
std::string ExecArgument(const std::string& argument) {
  // Two layers in turn: first the shell-style quoting inside double quotes, then the desktop
  // entry's own escapes. For /opt/a"b the first loop gives "/opt/a\"b" and the second
  // "/opt/a\\"b"; a % in the path becomes %%.
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string value;
  for (char c : quoted) {
    if (c == '\\') value += "\\\\";
    else if (c == '%') value += "%%";
    else value += c;
  }
  return value;
}

}  // namespace

std::string AutostartFolder(const std::function<std::optional<std::string>(const char*)>& getenv) {
  // A relative XDG_CONFIG_HOME is ignored and HOME is tried next.
  if (const auto config = getenv("XDG_CONFIG_HOME"); config && Absolute(*config))
    return WithTrailingSeparator(*config) + "autostart/";
  if (const auto home = getenv("HOME"); home && Absolute(*home))
    return WithTrailingSeparator(*home) + ".config/autostart/";
  return {};
}

std::string AutostartFolderOfProcess() {
  return AutostartFolder([](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
  });
}

std::string AutostartEntryPath(const std::string& folder) {
  // An empty folder gives an empty path, which WriteAutostartEntry reports as having no
  // configuration folder and RemoveAutostartEntry treats as nothing to remove.
  return folder.empty() ? std::string() : WithTrailingSeparator(folder) + "CorvaneTimer.desktop";
}

std::string AutostartEntryText(const std::string& program) {
  if (!Absolute(program) || !ValidUtf8WithoutControls(program)) return {};
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Corvane Timer\n"
         "Comment=Working-time recorder, started in the notification area\n"
         "Exec=" + ExecArgument(program) + " -auto\n"
         "Icon=corvane-timer\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

AutostartResult WriteAutostartEntry(const std::string& entryPath, const std::string& program) {
  AutostartResult result;
  const std::string text = AutostartEntryText(program);
  // The program path is checked first, so its error is the one reported even when there is no
  // folder either.
  if (text.empty()) {
    result.error = "the program's path " + program + " cannot be started from a desktop entry";
    return result;
  }
  if (entryPath.empty()) {
    result.error = "no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)";
    return result;
  }
  const std::string folder = FolderOf(entryPath);
  // errno is read straight after MakeDirectories, before any other call can change it.
  if (!MakeDirectories(folder)) {
    result.error = folder + ": " + IoErrorText(errno);
    return result;
  }
  if (!WriteFileAtomic(entryPath, text)) {
    result.error = entryPath + ": " + IoErrorText(LastIoError());
    return result;
  }
  result.ok = true;
  return result;
}

AutostartResult RemoveAutostartEntry(const std::string& entryPath) {
  AutostartResult result;
  // An empty path or an entry that is not there counts as removed.
  if (entryPath.empty() || !FileExists(entryPath)) {
    result.ok = true;
    return result;
  }
  if (!RemoveFile(entryPath)) {
    result.error = entryPath + ": " + IoErrorText(errno);
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace ctimer
