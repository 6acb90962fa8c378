/*
 * Keeps a settings file as one text body, wrapped on output by a header and footer that SetRoot
 * builds for the XML form and leaves empty for the plain form. Write calls append indented entries
 * to the body. Reads search the body as text for the key's opening and closing text. ReadString,
 * ReadInt and ReadBool always search from the start; each successful search moves the cursor past
 * the value, so ReadNext returns the following occurrence of a repeated key. Loading replaces the
 * body and resets the cursor.
 */
#include "core/class_init.h"

#include <climits>
#include <cstdio>
#include <utility>

#include "core/file_io.h"

namespace ctimer {

namespace {

constexpr std::string_view kDeclaration = "<?xml version='1.0' encoding='utf-8' ?>\r\n";

// Leading-digits conversion in the manner of atoi, clamped instead of
// overflowing: optional blanks, an optional sign, then digits; anything
// else ends the number, and no digits at all give 0.
int LeadingInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Clamping at INT_MAX+1 lets "-2147483648" reach INT_MIN while long digit runs cannot
    // overflow.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  // Example: "99999999999" gives INT_MAX, and "-99999999999" gives INT_MIN.
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

}  // namespace

class_init::class_init(Form form) : m_form(form) {
  // Giving the store a root at once means ToText produces a full XML wrapper even before any load.
  SetRoot("InitFile");
}

void class_init::SetRoot(std::string root) {
  m_root = std::move(root);
  if (m_form == Form::Xml) {
    m_header = std::string(kDeclaration) + "<" + m_root + ">\r\n";
    m_footer = "</" + m_root + ">\r\n";
  } else {
    m_header.clear();
    m_footer.clear();
  }
}

bool class_init::Load(const std::string& path) {
  return LoadFromText(ReadTextFile(path));
}

bool class_init::LoadFromText(std::string_view text) {
  m_body.clear();
  m_cursor = 0;
  // A failed load leaves an empty body under the default root.
  const auto fail = [this] {
    SetRoot("InitFile");
    return false;
  };
  if (text.empty()) return fail();
  if (m_form == Form::Plain) {
    m_body.assign(text);
    return true;
  }
  // The root is the first tag after the declaration's "?>".
  const auto declarationEnd = text.find("?>");
  if (declarationEnd == std::string_view::npos) return fail();
  const auto open = text.find('<', declarationEnd + 2);
  if (open == std::string_view::npos) return fail();
  const auto close = text.find('>', open + 1);
  if (close == std::string_view::npos) return fail();
  const std::string_view root = text.substr(open + 1, close - open - 1);
  // The body ends where the root name occurs again, in its closing tag.
  const auto end = text.find(root, close + 1);
  if (end == std::string_view::npos) return fail();
  SetRoot(std::string(root));
  m_body.assign(text.substr(close + 1, end - close - 1));
  return true;
}

std::string class_init::ToText() const {
  if (m_form == Form::Plain) return m_body;
  return m_header + m_body + m_footer;
}

bool class_init::Save(const std::string& path) const {
  return WriteFileAtomic(path, ToText());
}

void class_init::WriteString(std::string_view key, std::string_view value) {
  // Each entry is indented by (depth+1)*2 spaces. Example: WriteString("Name","x") gives "
  // <Name>x</Name>\r\n" in XML form and "  Name=\"x\"\r\n" in plain form.
  m_body.append(static_cast<std::size_t>(m_depth + 1) * 2, ' ');
  if (m_form == Form::Xml) {
    m_body.append("<").append(key).append(">").append(value);
    m_body.append("</").append(key).append(">");
  } else {
    m_body.append(key).append("=\"").append(value).append("\"");
  }
  m_body.append("\r\n");
}

void class_init::WriteInt(std::string_view key, int value) {
  char text[16];
  // 16 bytes hold any int, including "-2147483648" with its terminator.
  std::snprintf(text, sizeof text, "%d", value);
  WriteString(key, text);
}

void class_init::WriteBool(std::string_view key, bool value) {
  WriteString(key, value ? "1" : "0");
}

bool class_init::Find(std::string_view key, std::size_t from, std::string& value) {
  value.clear();
  // A start past the body's end fails instead of searching.
  if (from > m_body.size()) return false;
  std::string opening;
  std::string closing;
  if (m_form == Form::Xml) {
    opening.append("<").append(key).append(">");
    closing.append("</").append(key).append(">");
  } else {
    // No separator before the key: a longer key ending in this one also
    // matches when it comes first. Existing files rely on that reading.
    opening.append(key).append("=\"");
    closing = "\"";
  }
  const std::string_view body(m_body);
  const auto start = body.find(opening, from);
  if (start == std::string_view::npos) return false;
  const auto valueStart = start + opening.size();
  // The value stops at the first closing text, so in plain form a value cannot contain a double
  // quote.
  const auto stop = body.find(closing, valueStart);
  if (stop == std::string_view::npos) return false;
  value.assign(body.substr(valueStart, stop - valueStart));
  // ReadNext continues from here.
  m_cursor = stop + closing.size();
  return true;
}

std::string class_init::ReadString(std::string_view key, std::string_view fallback) {
  std::string value;
  // An empty value counts as missing and yields the fallback.
  if (!Find(key, 0, value) || value.empty()) return std::string(fallback);
  return value;
}

int class_init::ReadInt(std::string_view key, int fallback) {
  std::string value;
  if (!Find(key, 0, value) || value.empty()) return fallback;
  return LeadingInt(value);
}

bool class_init::ReadBool(std::string_view key, bool fallback) {
  std::string value;
  if (!Find(key, 0, value) || value.empty()) return fallback;
  // Only a value that reads as 1 is true, so "2" or "true" give false.
  return LeadingInt(value) == 1;
}

std::string class_init::ReadNext(std::string_view key) {
  std::string value;
  // On failure the value is already cleared and the cursor is unchanged, so an empty string is
  // returned.
  Find(key, m_cursor, value);
  return value;
}

void class_init::Clear() {
  // Clear keeps the root, header and footer, so a cleared store saves as an empty root element.
  m_body.clear();
  m_cursor = 0;
}

}  // namespace ctimer
