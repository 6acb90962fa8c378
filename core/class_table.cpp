#include "core/class_table.h"

#include <climits>
#include <cstdint>

#include "core/file_io.h"

namespace ctimer {

namespace {

// Outside input (a month file, a clipboard block) announces the table's size
// before its cells. Anything above this many cells is refused, so a few bytes
// can never make later loops over Rows() x Columns() run billions of times.
constexpr long long kMaxAnnouncedCells = 1000000;

constexpr std::size_t kSignatureBlockSize = 2056;
constexpr std::size_t kSignatureLength = 21;

constexpr std::string_view kRowsOpen = "<CLASS_TABLE_ROWS>";
constexpr std::string_view kRowsClose = "</CLASS_TABLE_ROWS>";
constexpr std::string_view kColumnsOpen = "<CLASS_TABLE_COLUMNS>";
constexpr std::string_view kColumnsClose = "</CLASS_TABLE_COLUMNS>";
constexpr std::string_view kRowOpen = "<CLASS_TABLE_ROW>";
constexpr std::string_view kRowClose = "</CLASS_TABLE_ROW>";
constexpr std::string_view kColumnOpen = "<CLASS_TABLE_COLUMN>";
constexpr std::string_view kColumnClose = "</CLASS_TABLE_COLUMN>";
constexpr std::string_view kCrLf = "\r\n";

// Holds the writing state for the length of one operation; does nothing
// when the table is already in use.
class WriteHold {
 public:
  explicit WriteHold(int& access) : m_access(access), m_held(access == 0) {
    if (m_held) m_access = -1;
  }
  ~WriteHold() {
    if (m_held) m_access = 0;
  }
  WriteHold(const WriteHold&) = delete;
  WriteHold& operator=(const WriteHold&) = delete;
  bool Held() const { return m_held; }

 private:
  int& m_access;
  bool m_held;
};

// Counts one more reader; refused while the table is being written.
class ReadHold {
 public:
  explicit ReadHold(int& access) : m_access(access), m_held(access >= 0) {
    if (m_held) ++m_access;
  }
  ~ReadHold() {
    if (m_held) --m_access;
  }
  ReadHold(const ReadHold&) = delete;
  ReadHold& operator=(const ReadHold&) = delete;
  bool Held() const { return m_held; }

 private:
  int& m_access;
  bool m_held;
};

// Repeated forward searches for one needle. The readers ask again from
// positions that only grow; remembering the last hit keeps a text with one
// far-away match from being scanned again for every field.
class ForwardFinder {
 public:
  ForwardFinder(std::string_view text, std::string_view needle) : m_text(text), m_needle(needle) {}

  std::size_t Find(std::size_t from) {
    if (m_searched && from >= m_from && (m_found == std::string_view::npos || m_found >= from))
      return m_found;
    m_found = from > m_text.size() ? std::string_view::npos : m_text.find(m_needle, from);
    m_from = from;
    m_searched = true;
    return m_found;
  }

 private:
  std::string_view m_text;
  std::string_view m_needle;
  std::size_t m_from = 0;
  std::size_t m_found = std::string_view::npos;
  bool m_searched = false;
};

// Leading spaces, an optional sign, digits; stops at anything else.
// Saturates instead of overflowing.
int LeadingInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return static_cast<int>(-value);
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

std::string_view TrimSpaces(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  return field;
}

std::string_view TrimTrailingSpaces(std::string_view field) {
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  return field;
}

void AppendInt32(std::string& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((u >> shift) & 0xFF);
}

std::int32_t Int32At(std::string_view block, std::size_t offset) {
  std::uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(block[offset + i]);
  return static_cast<std::int32_t>(u);
}

bool TooManyCells(int columns, int rows) {
  return columns > 0 && rows > 0 && static_cast<long long>(columns) * rows > kMaxAnnouncedCells;
}

// Delimited fields that begin with a double quote. Such a field counts as
// quoted only when it closes properly: the closing quote is followed by
// nothing but spaces up to a separator, a carriage return or the end.
// Anything else is read as unquoted text, as files written before quoting
// existed expect.
class QuotedFieldReader {
 public:
  QuotedFieldReader(std::string_view text, char separator) : m_text(text), m_separator(separator) {}

  // Field starting with a quote at start: its content with doubled quotes
  // made single, and the position after the closing quote.
  bool Read(std::size_t start, std::string& content, std::size_t& afterQuote) {
    const std::size_t closing = ClosingQuote(start + 1);
    if (closing == std::string_view::npos) return false;
    std::size_t j = closing + 1;
    while (j < m_text.size() && m_text[j] == ' ') ++j;
    if (j < m_text.size() && m_text[j] != m_separator && m_text[j] != '\r') return false;
    content.clear();
    for (std::size_t i = start + 1; i < closing; ++i) {
      content += m_text[i];
      if (m_text[i] == '"') ++i;  // the second quote of a pair
    }
    afterQuote = closing + 1;
    return true;
  }

 private:
  std::size_t RunLength(std::size_t from) const {
    std::size_t end = from;
    while (end < m_text.size() && m_text[end] == '"') ++end;
    return end - from;
  }

  // Inside a field, quotes come in pairs; the closing quote is the last one
  // of the first run of odd length.
  std::size_t ClosingQuote(std::size_t contentStart) {
    const std::size_t leading = RunLength(contentStart);
    if (leading % 2 == 1) return contentStart + leading - 1;
    return NextOddRunEnd(contentStart + leading);
  }

  // from is not a quote, so every run after it is seen whole; the answer of
  // an earlier search holds as long as it lies at or after from. Without
  // this a text such as ";\r\"\";\r\"\"..." rescans its whole tail per line.
  std::size_t NextOddRunEnd(std::size_t from) {
    if (m_searched && from >= m_from && (m_found == std::string_view::npos || m_found >= from))
      return m_found;
    m_searched = true;
    m_from = from;
    m_found = std::string_view::npos;
    for (std::size_t q = m_text.find('"', from); q != std::string_view::npos; q = m_text.find('"', q)) {
      const std::size_t run = RunLength(q);
      if (run % 2 == 1) {
        m_found = q + run - 1;
        break;
      }
      q += run;
    }
    return m_found;
  }

  std::string_view m_text;
  char m_separator;
  bool m_searched = false;
  std::size_t m_from = 0;
  std::size_t m_found = std::string_view::npos;
};

}  // namespace

const std::string* class_table::Stored(int column, int row) const {
  if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) return nullptr;
  if (static_cast<std::size_t>(row) >= m_cells.size()) return nullptr;
  const auto& stored = m_cells[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(column) >= stored.size()) return nullptr;
  return &stored[static_cast<std::size_t>(column)];
}

bool class_table::Dimension(int columns, int rows) {
  WriteHold hold(m_access);
  if (!hold.Held()) return false;
  if (m_dimensioned) return true;
  if (columns <= 0 || rows < 0) return false;
  m_columns = columns;
  m_rows = rows;
  m_dimensioned = true;
  return true;
}

bool class_table::Resize(int columns, int rows) {
  WriteHold hold(m_access);
  if (!hold.Held() || rows < 0 || columns <= 0) return false;
  m_columns = columns;
  m_rows = rows;
  m_dimensioned = true;
  return true;
}

void class_table::AddRows(int n) {
  WriteHold hold(m_access);
  if (!hold.Held() || n <= 0 || !m_dimensioned) return;
  if (m_rows > INT_MAX - n) return;
  m_rows += n;
  m_changed = true;
}

bool class_table::ClearTable(bool keepUnchanged) {
  WriteHold hold(m_access);
  if (!hold.Held()) return false;
  m_cells.clear();
  m_cells.shrink_to_fit();
  m_rows = 0;
  m_columns = 0;
  m_dimensioned = false;
  m_changed = !keepUnchanged;
  m_fileName.clear();
  return true;
}

bool class_table::PutCell(int column, int row, std::string_view text) {
  WriteHold hold(m_access);
  if (!hold.Held() || column < 0 || row < 0) return false;
  const auto c = static_cast<std::size_t>(column);
  const auto r = static_cast<std::size_t>(row);
  if (r < m_cells.size()) {
    auto& stored = m_cells[r];
    if (c < stored.size()) {
      stored[c].assign(text);
      return true;
    }
    stored.resize(c + 1);
    stored[c].assign(text);
  } else {
    while (m_cells.size() <= r) m_cells.emplace_back(c + 1);
    m_cells[r][c].assign(text);
  }
  m_changed = true;
  return true;
}

std::string class_table::GetCell(int column, int row) const {
  ReadHold hold(m_access);
  if (!hold.Held()) return {};
  const std::string* cell = Stored(column, row);
  return cell ? *cell : std::string();
}

std::string class_table::GetCellInto(int column, int row, std::size_t bufferSize) const {
  ReadHold hold(m_access);
  if (!hold.Held()) return {};
  const std::string* cell = Stored(column, row);
  if (!cell || cell->size() >= bufferSize) return {};
  return *cell;
}

int class_table::CellLength(int column, int row) const {
  const std::string* cell = Stored(column, row);
  if (!cell) return -1;
  return cell->size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(cell->size());
}

int class_table::CellAsInt(int column, int row) const {
  const std::string* cell = Stored(column, row);
  return cell ? LeadingInt(*cell) : 0;
}

std::string class_table::ToXml() const {
  std::string xml;
  xml += "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n";
  xml += "<CLASS_TABLE_XML>\r\n";
  xml.append(kRowsOpen).append(std::to_string(m_rows)).append(kRowsClose).append(kCrLf);
  xml.append(kColumnsOpen).append(std::to_string(m_columns)).append(kColumnsClose).append(kCrLf);
  for (int r = 0; r < m_rows; ++r) {
    xml.append(" ").append(kRowOpen).append(kCrLf);
    for (int c = 0; c < m_columns; ++c) {
      xml.append("  ").append(kColumnOpen);
      if (const std::string* cell = Stored(c, r)) xml += *cell;
      xml.append(kColumnClose).append(kCrLf);
    }
    xml.append(" ").append(kRowClose).append(kCrLf);
  }
  xml += "</CLASS_TABLE_XML>\r\n";
  return xml;
}

bool class_table::SaveXml(const std::string& path) {
  if (!WriteFileAtomic(path, ToXml())) return false;
  m_changed = false;
  m_fileName = path;
  return true;
}

std::string class_table::XmlBuffer() {
  std::string buffer = ToXml();
  buffer += '\0';
  m_changed = false;
  return buffer;
}

bool class_table::ParseXml(std::string_view text) {
  text = text.substr(0, text.find('\0'));

  const std::size_t rowsOpen = text.find(kRowsOpen);
  const std::size_t rowsClose = text.find(kRowsClose);
  if (rowsOpen == std::string_view::npos || rowsClose == std::string_view::npos) return false;
  const std::size_t rowsText = rowsOpen + kRowsOpen.size();
  const int rows = rowsClose >= rowsText ? LeadingInt(text.substr(rowsText, rowsClose - rowsText)) : 0;

  const std::size_t columnsOpen = text.find(kColumnsOpen, rowsClose + 1);
  if (columnsOpen == std::string_view::npos) return false;
  const std::size_t columnsClose = text.find(kColumnsClose, columnsOpen);
  if (columnsClose == std::string_view::npos) return false;
  const std::size_t columnsText = columnsOpen + kColumnsOpen.size();
  const int columns = LeadingInt(text.substr(columnsText, columnsClose - columnsText));

  if (TooManyCells(columns, rows)) return false;
  Resize(columns, rows);

  ForwardFinder rowTag(text, kRowOpen);
  ForwardFinder columnTag(text, kColumnOpen);
  ForwardFinder columnEndTag(text, kColumnClose);
  std::size_t pos = columnsClose + 1;
  for (int r = 0; r < rows; ++r) {
    const std::size_t row = rowTag.Find(pos);
    if (row == std::string_view::npos) {
      Resize(columns, r);
      m_changed = false;
      return true;
    }
    pos = row + kRowOpen.size();
    for (int c = 0; c < columns; ++c) {
      const std::size_t open = columnTag.Find(pos);
      if (open == std::string_view::npos) {
        Resize(columns, r);
        m_changed = false;
        return false;
      }
      pos = open + kColumnOpen.size();
      const std::size_t close = columnEndTag.Find(pos);
      if (close == std::string_view::npos) {
        Resize(columns, r);
        m_changed = false;
        return false;
      }
      PutCell(c, r, text.substr(pos, close - pos));
    }
  }
  m_changed = false;
  return true;
}

bool class_table::LoadXml(const std::string& path) {
  if (!ClearTable()) return false;
  std::string bytes;
  if (!ReadWholeFile(path, bytes) || bytes.empty()) return false;
  if (!ParseXml(bytes)) return false;
  m_changed = false;
  m_fileName = path;
  return true;
}

std::string class_table::ToBinary() {
  std::size_t size = static_cast<std::size_t>(kBinaryHeaderSize);
  for (int r = 0; r < m_rows; ++r) {
    for (int c = 0; c < m_columns; ++c) {
      size += 4;
      if (const std::string* cell = Stored(c, r); cell && !cell->empty()) size += cell->size() + 1;
    }
  }
  std::string block;
  block.reserve(size);
  block.append(kBinarySignature);
  block.resize(kSignatureBlockSize, '\0');
  AppendInt32(block, m_columns);
  AppendInt32(block, m_rows);
  for (int r = 0; r < m_rows; ++r) {
    for (int c = 0; c < m_columns; ++c) {
      const std::string* cell = Stored(c, r);
      if (!cell || cell->empty()) {
        AppendInt32(block, 0);
        continue;
      }
      AppendInt32(block, static_cast<std::int32_t>(cell->size()));
      block += *cell;
      block += '\0';
    }
  }
  m_changed = false;
  return block;
}

bool class_table::FromBinary(std::string_view block) {
  // The block may come from another program: check the whole of it before
  // the table is touched.
  if (block.size() < static_cast<std::size_t>(kBinaryHeaderSize)) return false;
  if (block.substr(0, kSignatureLength) != kBinarySignature || block[kSignatureLength] != '\0') return false;
  const std::int32_t columns = Int32At(block, kSignatureBlockSize);
  const std::int32_t rows = Int32At(block, kSignatureBlockSize + 4);
  // ToBinary never writes rows without columns; such a block could only
  // make the loops below spin.
  if (columns < 0 || rows < 0 || (columns == 0 && rows > 0) || TooManyCells(columns, rows)) return false;
  const std::size_t cellCount = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  const std::size_t bodySize = block.size() - static_cast<std::size_t>(kBinaryHeaderSize);
  if (cellCount > bodySize / 4) return false;

  std::vector<std::string_view> cells;
  cells.reserve(cellCount);
  std::size_t offset = static_cast<std::size_t>(kBinaryHeaderSize);
  for (std::size_t i = 0; i < cellCount; ++i) {
    if (block.size() - offset < 4) return false;
    const std::int32_t length = Int32At(block, offset);
    offset += 4;
    if (length < 0) return false;
    if (length == 0) {
      cells.emplace_back();
      continue;
    }
    const auto l = static_cast<std::size_t>(length);
    if (block.size() - offset <= l || block[offset + l] != '\0') return false;
    const std::string_view text = block.substr(offset, l);
    cells.push_back(text.substr(0, text.find('\0')));
    offset += l + 1;
  }

  Resize(columns, rows);
  std::size_t i = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) PutCell(c, r, cells[i++]);
  return true;
}

bool class_table::SaveDelimited(const std::string& path) {
  if (path.empty()) return false;
  const std::string_view special{"\"\r\n", 3};
  std::string out;
  for (int r = 0; r < m_rows; ++r) {
    for (int c = 0; c < m_columns; ++c) {
      const std::string* cell = Stored(c, r);
      const std::string_view field = cell ? std::string_view(*cell) : std::string_view();
      if (field.find(m_separator) != std::string_view::npos ||
          field.find_first_of(special) != std::string_view::npos) {
        out += '"';
        for (char ch : field) {
          if (ch == '"') out += '"';
          out += ch;
        }
        out += '"';
      } else {
        out += field;
      }
      if (c + 1 < m_columns) out += m_separator;
    }
    out += "  \r\n";
  }
  if (!WriteFileAtomic(path, out)) return false;
  m_changed = false;
  m_fileName = path;
  return true;
}

bool class_table::LoadDelimited(const std::string& path, bool trim) {
  if (path.empty()) return false;
  std::string bytes;
  if (!ReadWholeFile(path, bytes) || bytes.empty()) return false;
  if (!ParseDelimited(bytes, trim)) return false;
  m_fileName = path;
  return true;
}

bool class_table::ParseDelimited(std::string_view text, bool trim) {
  if (text.empty()) return false;
  if (!ClearTable()) return false;
  Resize(1, 1);

  // Fields end at a separator. From the second field on, a carriage return
  // before the next separator ends the line instead: the field keeps the
  // carriage return and the character after it (the line feed) is skipped.
  // With no separator left, the rest of the text is one last field.
  ForwardFinder separators(text, std::string_view(&m_separator, 1));
  ForwardFinder returns(text, "\r");
  int column = 0;
  int row = 0;
  bool firstField = true;
  std::size_t pos = 0;
  QuotedFieldReader quotedFields(text, m_separator);
  std::string quoted;
  std::string value;

  auto fieldValue = [&](bool isQuoted, std::size_t scanFrom, std::size_t end) -> std::string_view {
    if (!isQuoted) {
      const std::string_view raw = text.substr(pos, end - pos);
      return trim ? TrimSpaces(raw) : raw;
    }
    // Spaces inside the quotes are data; what follows the closing quote
    // stays as an unquoted field's tail would.
    const std::string_view tail = text.substr(scanFrom, end - scanFrom);
    value = quoted;
    value.append(trim ? TrimTrailingSpaces(tail) : tail);
    return value;
  };

  while (true) {
    std::size_t scanFrom = pos;
    bool isQuoted = false;
    if (pos < text.size() && text[pos] == '"') isQuoted = quotedFields.Read(pos, quoted, scanFrom);
    if (!isQuoted) scanFrom = pos;

    const std::size_t next = separators.Find(scanFrom);
    if (next == std::string_view::npos) break;
    std::size_t end = next;
    bool lineEnd = false;
    if (!firstField) {
      const std::size_t cr = returns.Find(scanFrom);
      if (cr != std::string_view::npos && cr < next) {
        lineEnd = true;
        end = cr + 1;
      }
    }
    firstField = false;

    if (end > pos) PutCell(column, row, fieldValue(isQuoted, scanFrom, end));
    pos = end + 1;
    ++column;
    if (Columns() < column) Resize(column, Rows());
    if (lineEnd) {
      column = 0;
      ++row;
      AddRows(1);
    }
  }
  // A text without any separator leaves the table empty.
  if (pos > 0 && pos < text.size()) {
    std::size_t scanFrom = pos;
    const bool isQuoted = text[pos] == '"' && quotedFields.Read(pos, quoted, scanFrom);
    PutCell(column, row, fieldValue(isQuoted, isQuoted ? scanFrom : pos, text.size()));
  }
  m_changed = false;
  return true;
}

}  // namespace ctimer
