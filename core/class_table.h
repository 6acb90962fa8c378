#pragma once
// A rectangle of 8-bit text cells with three serialised forms: the XML text
// form (month files), the binary form "CLASS_TABLE V1.000PDB" (clipboard)
// and the delimited form (CSV export and import).

#include <string>
#include <string_view>
#include <vector>

namespace ctimer {

class class_table {
 public:
  static constexpr const char* kBinarySignature = "CLASS_TABLE V1.000PDB";
  static constexpr int kBinaryHeaderSize = 2064;

  bool Dimension(int columns, int rows);
  bool Resize(int columns, int rows);
  void AddRows(int n);
  bool ClearTable(bool keepUnchanged = false);

  int Rows() const { return m_rows; }
  int Columns() const { return m_columns; }
  bool Changed() const { return m_changed; }
  const std::string& FileName() const { return m_fileName; }
  const std::string& LastError() const { return m_lastError; }
  char Separator() const { return m_separator; }

  bool PutCell(int column, int row, std::string_view text);
  std::string GetCell(int column, int row) const;
  // The cell when it is shorter than bufferSize bytes, else the empty text
  // (the 1024-byte cell buffer of the month file reader).
  std::string GetCellInto(int column, int row, std::size_t bufferSize) const;
  int CellLength(int column, int row) const;
  int CellAsInt(int column, int row) const;

  std::string ToXml() const;
  bool SaveXml(const std::string& path);
  // The XML text followed by one zero byte.
  std::string XmlBuffer();
  bool ParseXml(std::string_view text);
  bool LoadXml(const std::string& path);

  std::string ToBinary();
  // Every count and length is checked against the size of the block.
  bool FromBinary(std::string_view block);

  // Fields holding the separator, a quote or a line break are quoted
  // (RFC 4180 style); the reader understands such quotes.
  bool SaveDelimited(const std::string& path);
  bool LoadDelimited(const std::string& path, bool trim);
  // The reading rules of LoadDelimited applied to bytes already in memory.
  bool ParseDelimited(std::string_view text, bool trim);

 private:
  const std::string* Stored(int column, int row) const;

  std::vector<std::vector<std::string>> m_cells;
  int m_rows = 0;
  int m_columns = 0;
  bool m_dimensioned = false;
  bool m_changed = false;
  // Guard against re-entrant use: 0 free, >0 readers, -1 writing.
  mutable int m_access = 0;
  std::string m_fileName;
  std::string m_lastError;
  char m_separator = ';';
};

}  // namespace ctimer
