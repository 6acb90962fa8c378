/*
 * Converts text between Windows-1252 bytes and UTF-8. Bytes 0x80..0x9F go through the kHigh table;
 * every other byte keeps its value as its code point. The reverse direction decodes one UTF-8
 * sequence at a time, keeps the bytes of a bad sequence as they are, and maps each decoded code
 * point back through EncodeCp1252.
 */
#include "core/codepage.h"

#include <cstdint>

namespace ctimer {
namespace {

// Code points of 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr std::uint16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int EncodeCp1252(std::uint32_t cp) {
  // Code points 0xA0..0xFF have the same value in Windows-1252, so only the 0x80..0x9F bytes need
  // the table search.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] != 0 && kHigh[i] == cp) return 0x80 + i;
  return -1;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c >= 0x80 && c < 0xA0) {
      // Unassigned bytes map to the C1 control of the same value, as Windows does.
      AppendUtf8(out, kHigh[c - 0x80] ? kHigh[c - 0x80] : c);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte sets the sequence length; for example 0xC3 has (0xC3 & 0xE0) == 0xC0 and
    // starts a 2-byte sequence, while a stray continuation byte gives 0.
    int len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool valid = len > 0 && i + static_cast<std::size_t>(len) <= text.size();
    for (int k = 1; valid && k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms are refused; for example C0 80 decodes to 0, which is below 0x80, so it is
    // handled like any other malformed sequence.
    if (valid && len > 1 && cp < (len == 2 ? 0x80u : len == 3 ? 0x800u : 0x10000u)) valid = false;
    if (!valid) {
      // Only the lead byte is taken as it is, and decoding restarts at the next byte.
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    const int b = EncodeCp1252(cp);
    out += b < 0 ? '?' : static_cast<char>(b);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

}  // namespace ctimer
