/*
 * Tests class_table, a grid of text cells addressed by column then row, for its shape rules, cell
 * reads and writes, the change flag, and its three stored forms: XML text, a binary block with a
 * fixed header, and semicolon-delimited text, each also saved to and loaded from files. The
 * helpers make a throwaway temp folder, read and write raw file bytes, build a table from nested
 * rows, and patch little-endian 32-bit numbers into a binary block to make damaged input. Every
 * test builds its own tables, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/class_table.h"

namespace ctimer {
namespace {

namespace fs = std::filesystem;

// Owns a uniquely named folder under the system temp folder, named with one number from
// std::random_device, and removes it with all contents on destruction.
class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    m_path = fs::temp_directory_path() / ("ctimer_table_" + std::to_string(rd()));
    fs::create_directories(m_path);
  }
  ~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  // Only joins the name to the folder and creates nothing; an empty name gives the folder itself,
  // which the load tests use as a path that is not a readable file.
  std::string File(const std::string& name) const { return (m_path / name).string(); }

 private:
  fs::path m_path;
};

// Binary mode keeps CR LF and zero bytes as written; a missing file reads as an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Dimension runs once on a fresh table with the given column count and one row per entry, then
// each listed cell is put; a row listing fewer cells than columns leaves the rest unset.
class_table MakeTable(int columns, const std::vector<std::vector<std::string>>& rows) {
  class_table t;
  t.Dimension(columns, static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) t.PutCell(c, r, rows[r][c]);
  return t;
}

// Overwrites four bytes at offset with the value's two's-complement bytes, least significant
// first, so -1 gives FF FF FF FF and 65536 gives 00 00 01 00; offset + 3 must lie inside the
// block.
void PutInt32(std::string& block, std::size_t offset, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) block[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// ---- shape, cells and flags ----

TEST(ClassTableShape, dimensionOnlyOnce_resizeAlways) {
  class_table t;
  EXPECT_TRUE(t.Dimension(5, 10));
  // A second Dimension still returns true but keeps the first 5 by 10 shape; only Resize changes
  // the shape after that.
  EXPECT_TRUE(t.Dimension(3, 3));
  EXPECT_EQ(t.Columns(), 5);
  EXPECT_EQ(t.Rows(), 10);
  EXPECT_TRUE(t.Resize(3, 3));
  EXPECT_EQ(t.Columns(), 3);
  EXPECT_EQ(t.Rows(), 3);
  // Resize refuses zero columns or negative rows and leaves the 3 by 3 shape as it was.
  EXPECT_FALSE(t.Resize(0, 3));
  EXPECT_FALSE(t.Resize(3, -1));
  EXPECT_EQ(t.Columns(), 3);
  EXPECT_EQ(t.Rows(), 3);
}

TEST(ClassTableShape, invalidFirstDimension_leavesTableUndimensioned) {
  class_table t;
  // A refused first Dimension leaves the table undimensioned, so AddRows does nothing until
  // Dimension(2, 0) succeeds; a zero row count is accepted.
  EXPECT_FALSE(t.Dimension(0, 4));
  t.AddRows(2);  // needs a dimensioned table
  EXPECT_EQ(t.Rows(), 0);
  EXPECT_TRUE(t.Dimension(2, 0));
  t.AddRows(2);
  EXPECT_EQ(t.Rows(), 2);
  EXPECT_TRUE(t.Changed());
}

TEST(ClassTableShape, cellOutsideLogicalSize_unreadableUntilTakenIn) {
  class_table t;
  t.Dimension(1, 1);
  // PutCell outside the logical 1 by 1 size returns true and stores the text, but reads give ""
  // and length -1 until the logical size covers column 2, row 3.
  EXPECT_TRUE(t.PutCell(2, 3, "x"));
  EXPECT_EQ(t.GetCell(2, 3), "");
  EXPECT_EQ(t.CellLength(2, 3), -1);
  t.Resize(3, 4);
  EXPECT_EQ(t.GetCell(2, 3), "x");
  // The rows appended on the way hold empty cells up to the new column.
  EXPECT_EQ(t.CellLength(2, 2), 0);
  EXPECT_EQ(t.CellLength(0, 3), 0);
  // Shrinking to three rows hides row 3 without dropping its text, and AddRows(1) makes it
  // readable again.
  t.Resize(3, 3);
  EXPECT_EQ(t.GetCell(2, 3), "");
  t.AddRows(1);
  EXPECT_EQ(t.GetCell(2, 3), "x");
}

TEST(ClassTableShape, changedFlag_setByGrowthNotByReplacement) {
  class_table t;
  t.Dimension(2, 2);
  t.PutCell(0, 0, "a");
  EXPECT_TRUE(t.Changed());
  t.ClearTable(true);
  EXPECT_FALSE(t.Changed());
  EXPECT_EQ(t.Rows(), 0);
  EXPECT_EQ(t.Columns(), 0);
  t.Dimension(2, 2);
  t.PutCell(1, 1, "a");
  // Making the XML buffer resets the change flag, so the checks below only see what later puts do.
  t.XmlBuffer();
  EXPECT_FALSE(t.Changed());
  t.PutCell(1, 1, "b");  // the cell is already stored
  EXPECT_FALSE(t.Changed());
  t.PutCell(0, 0, "c");  // stored as an empty cell when row 1 was appended
  EXPECT_FALSE(t.Changed());
  // Column 2 is past the two columns stored so far, so new storage is made and the flag is set.
  t.PutCell(2, 0, "d");
  EXPECT_TRUE(t.Changed());
  // ClearTable without an argument returns true and, unlike ClearTable(true), leaves the flag set.
  EXPECT_TRUE(t.ClearTable());
  EXPECT_TRUE(t.Changed());
}

TEST(ClassTableCells, negativePositions_refusedAndReadEmpty) {
  class_table t;
  t.Dimension(2, 2);
  // Negative positions are refused by PutCell and read as "", length -1 and integer 0.
  EXPECT_FALSE(t.PutCell(-1, 0, "x"));
  EXPECT_FALSE(t.PutCell(0, -1, "x"));
  EXPECT_EQ(t.GetCell(-1, 0), "");
  EXPECT_EQ(t.CellLength(0, -1), -1);
  EXPECT_EQ(t.CellAsInt(-1, -1), 0);
}

TEST(ClassTableCells, getCellInto_emptyWhenCellDoesNotFitBuffer) {
  class_table t;
  t.Dimension(1, 2);
  t.PutCell(0, 0, std::string(1023, 'a'));
  t.PutCell(0, 1, std::string(1024, 'b'));
  // The buffer size counts a closing zero, so a cell fits only when its length is below the size:
  // 1023 characters fit 1024, 1024 characters need 1025; a cell outside the table gives "".
  EXPECT_EQ(t.GetCellInto(0, 0, 1024), std::string(1023, 'a'));
  EXPECT_EQ(t.GetCellInto(0, 1, 1024), "");
  EXPECT_EQ(t.GetCellInto(0, 1, 1025), std::string(1024, 'b'));
  EXPECT_EQ(t.GetCellInto(0, 5, 1024), "");
}

TEST(ClassTableCells, cellAsInt_readsLeadingInteger) {
  // Only spaces are skipped before an optional sign, so a tab or a space after the sign gives 0;
  // digits stop at the first other character and values beyond int are held at INT_MAX or INT_MIN.
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"", 0},
      {"42", 42},
      {"  -17abc", -17},
      {"+8", 8},
      {"x12", 0},
      {"\t5", 0},
      {"- 5", 0},
      {"3 4", 3},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
  };
  for (const auto& c : cases) {
    class_table t;
    t.Dimension(1, 1);
    t.PutCell(0, 0, c.text);
    EXPECT_EQ(t.CellAsInt(0, 0), c.value) << '"' << c.text << '"';
  }
  // A table never dimensioned reads 0 for any position.
  class_table empty;
  EXPECT_EQ(empty.CellAsInt(0, 0), 0);
}

// ---- XML text form ----

const char* const kTwoByOneXml =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"
    "<CLASS_TABLE_XML>\r\n"
    "<CLASS_TABLE_ROWS>1</CLASS_TABLE_ROWS>\r\n"
    "<CLASS_TABLE_COLUMNS>2</CLASS_TABLE_COLUMNS>\r\n"
    " <CLASS_TABLE_ROW>\r\n"
    "  <CLASS_TABLE_COLUMN>a</CLASS_TABLE_COLUMN>\r\n"
    "  <CLASS_TABLE_COLUMN></CLASS_TABLE_COLUMN>\r\n"
    " </CLASS_TABLE_ROW>\r\n"
    "</CLASS_TABLE_XML>\r\n";

// ToXml writes the row count before the column count, and puts each row and each cell on its own
// CR LF line with one- and two-space indents; XmlBuffer is the same text with one zero byte added.
TEST(ClassTableXml, toXml_writesExactLayout) {
  class_table t = MakeTable(2, {{"a", ""}});
  EXPECT_EQ(t.ToXml(), kTwoByOneXml);
  const std::string buffer = t.XmlBuffer();
  EXPECT_EQ(buffer, std::string(kTwoByOneXml) + '\0');
}

TEST(ClassTableXml, roundTrip_keepsBytesWithoutEscaping) {
  // Markup characters, a CR LF pair and a byte above 0x7F go in without escaping, and reading back
  // gives the same cells with the change flag clear.
  class_table t = MakeTable(3, {{"a<b>&", "line\r\nbreak", ""}, {"\x80 euro", "", "x"}});
  class_table back;
  ASSERT_TRUE(back.ParseXml(t.ToXml()));
  EXPECT_FALSE(back.Changed());
  ASSERT_EQ(back.Rows(), 2);
  ASSERT_EQ(back.Columns(), 3);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(back.GetCell(c, r), t.GetCell(c, r)) << c << "," << r;
}

TEST(ClassTableXml, missingRowTag_acceptsRowsRead) {
  std::string xml = MakeTable(1, {{"first"}, {"second"}}).ToXml();
  const std::string rowTag = "<CLASS_TABLE_ROW>";
  // With the last row's opening tag removed, parsing stops there and still succeeds with the one
  // row read, although two were announced.
  xml.erase(xml.rfind(rowTag), rowTag.size());
  class_table t;
  EXPECT_TRUE(t.ParseXml(xml));
  EXPECT_EQ(t.Rows(), 1);
  EXPECT_EQ(t.GetCell(0, 0), "first");
  EXPECT_FALSE(t.Changed());
}

TEST(ClassTableXml, missingColumnTag_failsKeepingCompletedRows) {
  for (const std::string tag : {"</CLASS_TABLE_COLUMN>", "<CLASS_TABLE_COLUMN>"}) {
    std::string xml = MakeTable(2, {{"a", "b"}, {"c", "d"}}).ToXml();
    // Removing either tag of the last cell makes ParseXml fail, yet the first complete row stays
    // loaded with the announced two columns, so false here does not mean the table is untouched.
    xml.erase(xml.rfind(tag), tag.size());
    class_table t;
    EXPECT_FALSE(t.ParseXml(xml)) << tag;
    EXPECT_EQ(t.Rows(), 1) << tag;
    EXPECT_EQ(t.Columns(), 2) << tag;
    EXPECT_EQ(t.GetCell(1, 0), "b") << tag;
  }
}

TEST(ClassTableXml, missingSizeTags_fail) {
  // Each text lacks a closed rows tag followed by a closed columns tag; the last case has both,
  // but in the wrong order.
  const char* const texts[] = {
      "",
      "<CLASS_TABLE_ROWS>1",
      "<CLASS_TABLE_ROWS>1</CLASS_TABLE_ROWS><CLASS_TABLE_COLUMNS>1",
      // the column count must come after the row count
      "<CLASS_TABLE_COLUMNS>1</CLASS_TABLE_COLUMNS><CLASS_TABLE_ROWS>1</CLASS_TABLE_ROWS>",
  };
  for (const char* text : texts) {
    class_table t;
    EXPECT_FALSE(t.ParseXml(text)) << text;
  }
}

TEST(ClassTableXml, zeroByteEndsText) {
  std::string xml = MakeTable(1, {{"a"}, {"b"}}).ToXml();
  // The text ends at the first zero byte, here placed before "b", so the second row's cell is cut
  // off.
  xml.insert(xml.find("b</"), 1, '\0');
  class_table t;
  // The cut leaves row 1 without its closing column tag.
  EXPECT_FALSE(t.ParseXml(xml));
  EXPECT_EQ(t.Rows(), 1);
  EXPECT_EQ(t.GetCell(0, 0), "a");
}

TEST(ClassTableXml, absurdAnnouncedSize_refusedWithoutTouchingTable) {
  class_table t = MakeTable(1, {{"kept"}});
  // Sizes that are absurd, 2000000000 by 2000000000, or a row count past int range, are refused
  // before the existing table is changed.
  EXPECT_FALSE(t.ParseXml(
      "<CLASS_TABLE_ROWS>2000000000</CLASS_TABLE_ROWS><CLASS_TABLE_COLUMNS>2000000000</CLASS_TABLE_COLUMNS>"
      "<CLASS_TABLE_ROW><CLASS_TABLE_COLUMN>x</CLASS_TABLE_COLUMN>"));
  EXPECT_FALSE(
      t.ParseXml("<CLASS_TABLE_ROWS>99999999999999999999</CLASS_TABLE_ROWS><CLASS_TABLE_COLUMNS>2</"
                 "CLASS_TABLE_COLUMNS>"));
  EXPECT_EQ(t.Rows(), 1);
  EXPECT_EQ(t.GetCell(0, 0), "kept");
}

TEST(ClassTableXml, saveAndLoadFile_setFileNameAndClearChanged) {
  TempFolder folder;
  const std::string path = folder.File("table.xml");
  class_table t = MakeTable(2, {{"a", ""}});
  // SaveXml writes ToXml's bytes without the buffer's trailing zero, records the path and clears
  // the flag.
  ASSERT_TRUE(t.SaveXml(path));
  EXPECT_FALSE(t.Changed());
  EXPECT_EQ(t.FileName(), path);
  EXPECT_EQ(ReadBytes(path), kTwoByOneXml);

  // Loading replaces all earlier content, including the second row this table had.
  class_table back = MakeTable(1, {{"old"}, {"rows"}});
  ASSERT_TRUE(back.LoadXml(path));
  EXPECT_EQ(back.FileName(), path);
  EXPECT_FALSE(back.Changed());
  EXPECT_EQ(back.Rows(), 1);
  EXPECT_EQ(back.Columns(), 2);
  EXPECT_EQ(back.GetCell(0, 0), "a");
  EXPECT_EQ(back.CellLength(0, 1), -1);  // the old second row is gone
}

TEST(ClassTableXml, loadMissingOrEmptyFile_fails) {
  TempFolder folder;
  WriteBytes(folder.File("empty.xml"), "");
  class_table t;
  // A missing file, an empty file and a folder all fail and leave FileName empty; saving into a
  // folder that does not exist fails too.
  EXPECT_FALSE(t.LoadXml(folder.File("missing.xml")));
  EXPECT_FALSE(t.LoadXml(folder.File("empty.xml")));
  EXPECT_FALSE(t.LoadXml(folder.File("")));
  EXPECT_EQ(t.FileName(), "");
  EXPECT_FALSE(t.SaveXml(folder.File("no/such/folder.xml")));
}

// ---- binary form ----

TEST(ClassTableBinary, toBinary_sizeAndLayout) {
  class_table t = MakeTable(1, {{"08:00:00"}, {""}, {"x"}});
  // The block is a 22-byte signature with its zero byte, zero padding up to 2056, the column and
  // row counts as little-endian int32 at 2056 and 2060, then each cell row by row as an int32
  // length, its text and a zero byte; an empty cell is only its zero length, so 2064 + 13 + 4 + 6
  // = 2087.
  const std::string block = t.ToBinary();
  ASSERT_EQ(block.size(), 2087u);
  // Making the block clears the change flag set by MakeTable's puts.
  EXPECT_FALSE(t.Changed());
  EXPECT_EQ(block.substr(0, 22), std::string("CLASS_TABLE V1.000PDB") + '\0');
  EXPECT_EQ(block.substr(22, 2034), std::string(2034, '\0'));
  EXPECT_EQ(block.substr(2056, 8), std::string("\x01\0\0\0\x03\0\0\0", 8));
  EXPECT_EQ(block.substr(2064), std::string("\x08\0\0\0"
                                            "08:00:00\0"
                                            "\0\0\0\0"
                                            "\x01\0\0\0x\0",
                                            23));

  class_table back;
  ASSERT_TRUE(back.FromBinary(block));
  EXPECT_EQ(back.Columns(), 1);
  EXPECT_EQ(back.Rows(), 3);
  EXPECT_EQ(back.GetCell(0, 0), "08:00:00");
  EXPECT_EQ(back.GetCell(0, 1), "");
  EXPECT_EQ(back.GetCell(0, 2), "x");
}

TEST(ClassTableBinary, emptyTable_roundTrips) {
  class_table t;
  const std::string block = t.ToBinary();
  // An empty table is the 2064-byte header alone, with both counts zero, and reads back as zero
  // rows.
  EXPECT_EQ(block.size(), 2064u);
  class_table back;
  EXPECT_TRUE(back.FromBinary(block));
  EXPECT_EQ(back.Rows(), 0);
}

TEST(ClassTableBinary, trailingBytesAfterCells_ignored) {
  std::string block = MakeTable(1, {{"a"}}).ToBinary();
  // Bytes after the last cell are not read, so appended filler is accepted.
  block.append(16, '\xAA');
  class_table back;
  ASSERT_TRUE(back.FromBinary(block));
  EXPECT_EQ(back.GetCell(0, 0), "a");
}

TEST(ClassTableBinary, damagedBlocks_refusedWithoutTouchingTable) {
  // Each damaged block must be refused with the one-cell table left as it was, so FromBinary
  // checks the whole block before replacing any content.
  const std::string good = MakeTable(2, {{"ab", ""}, {"c", "d"}}).ToBinary();
  // Cell (0,0) starts at 2064 with its length, its text at 2068.
  const struct {
    const char* name;
    std::string block;
  } cases[] = {
      {"empty", ""},
      {"signature only", std::string("CLASS_TABLE V1.000PDB") + '\0'},
      {"short signature", std::string("CLASS_TABLE V1.000") + std::string(2100, '\0')},
      {"longer signature",
       [&] {
         auto b = good;
         // Byte 21 is the signature's closing zero; any other byte there makes the signature
         // longer than expected.
         b[21] = 'X';
         return b;
       }()},
      {"header cut", good.substr(0, 2060)},
      {"cells cut", good.substr(0, good.size() - 3)},
      {"zero byte missing after cell",
       [&] {
         auto b = good;
         // Byte 2070 is the zero byte after the two text bytes of "ab" at 2068 and 2069.
         b[2070] = 'z';
         return b;
       }()},
      {"negative columns",
       [&] {
         auto b = good;
         PutInt32(b, 2056, -1);
         return b;
       }()},
      {"negative rows",
       [&] {
         auto b = good;
         PutInt32(b, 2060, -2);
         return b;
       }()},
      {"rows without columns",
       [&] {
         auto b = good;
         PutInt32(b, 2056, 0);
         // Zero columns with two billion rows is refused although it describes no cells.
         PutInt32(b, 2060, 2000000000);
         return b;
       }()},
      {"more cells than block",
       [&] {
         auto b = good;
         // One thousand rows of two cells need at least 8000 bytes, far more than the block holds.
         PutInt32(b, 2060, 1000);
         return b;
       }()},
      {"huge counts",
       [&] {
         auto b = good;
         PutInt32(b, 2056, 0x7FFFFFFF);
         PutInt32(b, 2060, 0x7FFFFFFF);
         return b;
       }()},
      {"count product overflows",
       [&] {
         auto b = good;
         // 65536 times 65537 is 4295032832, which wrapped to 32 bits would be 65536; the block is
         // still refused.
         PutInt32(b, 2056, 65536);
         PutInt32(b, 2060, 65537);
         return b;
       }()},
      {"negative length",
       [&] {
         auto b = good;
         PutInt32(b, 2064, -5);
         return b;
       }()},
      {"length past end",
       [&] {
         auto b = good;
         // The length asks for almost 2 GB past the cell start, beyond the block's end.
         PutInt32(b, 2064, 0x7FFFFFF0);
         return b;
       }()},
  };
  for (const auto& c : cases) {
    class_table t = MakeTable(1, {{"kept"}});
    EXPECT_FALSE(t.FromBinary(c.block)) << c.name;
    EXPECT_EQ(t.Rows(), 1) << c.name;
    EXPECT_EQ(t.Columns(), 1) << c.name;
    EXPECT_EQ(t.GetCell(0, 0), "kept") << c.name;
  }
}

TEST(ClassTableBinary, zeroByteInsideCell_endsItsText) {
  std::string block = MakeTable(1, {{"abc"}, {"d"}}).ToBinary();
  // Byte 2069 is the "b" of "abc"; the text now ends at that zero, but the stored length of 3
  // still leads to the next cell, which reads "d".
  block[2069] = '\0';  // "a\0c"
  class_table t;
  ASSERT_TRUE(t.FromBinary(block));
  EXPECT_EQ(t.GetCell(0, 0), "a");
  EXPECT_EQ(t.GetCell(0, 1), "d");
}

// ---- delimited form ----

struct DelimitedCase {
  const char* name;
  std::string text;
  // When set, spaces around unquoted fields are removed.
  bool trim;
  int rows;
  int columns;
  // Only cells inside the expected logical size are compared.
  std::vector<std::vector<std::string>> cells;  // by row, within the logical size
};

TEST(ClassTableDelimited, readingRules_unquotedText) {
  // The expected cells record the reader's present behaviour: the column count comes from the
  // first line, a CR stays in the field it ends, the character after a CR is taken as the line end
  // whatever it is, a bare LF is data, trimming removes spaces but not tabs, and a quote that does
  // not open the field is plain text.
  const DelimitedCase cases[] = {
      {"trimmed single line", " a ; b ; c \r\n", true, 1, 2, {{"a", "b"}}},
      {"untrimmed keeps spaces", " a ; b ;c\r\n", false, 1, 2, {{" a ", " b "}}},
      {"two lines as written", "a;b  \r\nc;d  \r\n", false, 2, 2, {{"a", "b  \r"}, {"c", "d  \r\n"}}},
      {"no separator", "abc\r\ndef\r\n", false, 1, 1, {{""}}},
      {"first field ignores line ends",
       "a\r\nb;c;d\r\ne;f",
       false,
       2,
       3,
       {{"a\r\nb", "c", "d\r"}, {"e", "f", ""}}},
      {"character after a lone CR is skipped", "x;y\rZw;v", false, 2, 2, {{"x", "y\r"}, {"w", "v"}}},
      {"empty fields", ";;a;\r\n;b", false, 2, 4, {{"", "", "a", "\r"}, {"", "b", "", ""}}},
      {"line feed only is data", "a;b\nc;d\n", false, 1, 2, {{"a", "b\nc"}}},
      {"trim removes spaces only", "\t a;\tb \r\n", true, 1, 1, {{"\t a"}}},
      {"old field starting with a quote",
       "x;\"Hi\" there;\"open;z",
       false,
       1,
       3,
       {{"x", "\"Hi\" there", "\"open"}}},
  };
  for (const auto& c : cases) {
    class_table t;
    ASSERT_TRUE(t.ParseDelimited(c.text, c.trim)) << c.name;
    EXPECT_FALSE(t.Changed()) << c.name;
    ASSERT_EQ(t.Rows(), c.rows) << c.name;
    ASSERT_EQ(t.Columns(), c.columns) << c.name;
    for (int r = 0; r < c.rows; ++r)
      for (int col = 0; col < c.columns; ++col)
        EXPECT_EQ(t.GetCell(col, r), c.cells[r][col]) << c.name << " cell " << col << "," << r;
  }
}

TEST(ClassTableDelimited, emptyText_fails) {
  class_table t = MakeTable(1, {{"kept"}});
  // Empty text fails and leaves the table's cells as they were.
  EXPECT_FALSE(t.ParseDelimited("", false));
  EXPECT_EQ(t.GetCell(0, 0), "kept");
}

TEST(ClassTableDelimited, readingRules_quotedFields) {
  // Inside quotes a semicolon and CR LF are data and a doubled quote reads as one quote; trimming
  // leaves spaces inside quotes.
  const DelimitedCase cases[] = {
      {"separator, quote and line break inside quotes",
       "\"a;b\";\"say \"\"hi\"\"\";\"x\r\ny\"  \r\n1;2;3  \r\n",
       false,
       2,
       3,
       {{"a;b", "say \"hi\"", "x\r\ny  \r"}, {"1", "2", "3  \r\n"}}},
      {"quoted last field of the last line", "a;\"b;c\"  \r\n", false, 1, 1, {{"a"}}},
      {"quoted field keeps inner spaces under trim", " a ;\" b \";c", true, 1, 2, {{"a", " b "}}},
      {"empty quoted field", "\"\";x;y", false, 1, 2, {{"", "x"}}},
  };
  for (const auto& c : cases) {
    class_table t;
    ASSERT_TRUE(t.ParseDelimited(c.text, c.trim)) << c.name;
    ASSERT_EQ(t.Rows(), c.rows) << c.name;
    ASSERT_EQ(t.Columns(), c.columns) << c.name;
    for (int r = 0; r < c.rows; ++r)
      for (int col = 0; col < c.columns; ++col)
        EXPECT_EQ(t.GetCell(col, r), c.cells[r][col]) << c.name << " cell " << col << "," << r;
  }
}

TEST(ClassTableDelimited, save_writesRowsWithQuotesWhereNeeded) {
  TempFolder folder;
  const std::string path = folder.File("out.csv");
  class_table t = MakeTable(3, {{"a", "x;y", "say \"hi\""}, {"", "line\r\nbreak", "c"}});
  ASSERT_TRUE(t.SaveDelimited(path));
  EXPECT_EQ(t.FileName(), path);
  // Cells are joined by semicolons and every line ends with two spaces and CR LF; a cell holding a
  // semicolon, a quote or a line break is quoted with inner quotes doubled, and an empty cell is
  // written as nothing.
  EXPECT_EQ(ReadBytes(path),
            "a;\"x;y\";\"say \"\"hi\"\"\"  \r\n"
            ";\"line\r\nbreak\";c  \r\n");
}

TEST(ClassTableDelimited, saveThenLoad_givesRowsColumnsAndCells) {
  TempFolder folder;
  const std::string path = folder.File("round.csv");
  class_table t = MakeTable(3, {{"a", "b;c", "x"}, {"\"q\"", "", "y\r\nz"}, {"1", "2", "3"}});
  ASSERT_TRUE(t.SaveDelimited(path));

  class_table back;
  // Loading records the path and leaves the change flag clear.
  ASSERT_TRUE(back.LoadDelimited(path, false));
  EXPECT_EQ(back.FileName(), path);
  EXPECT_FALSE(back.Changed());
  ASSERT_EQ(back.Rows(), 3);
  ASSERT_EQ(back.Columns(), 3);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 2; ++c) EXPECT_EQ(back.GetCell(c, r), t.GetCell(c, r)) << c << "," << r;
  }
  // The last field of a line keeps the writer's line end.
  EXPECT_EQ(back.GetCell(2, 0), "x  \r");
  EXPECT_EQ(back.GetCell(2, 1), "y\r\nz  \r");
  EXPECT_EQ(back.GetCell(2, 2), "3  \r\n");
}

TEST(ClassTableDelimited, singleRowSaved_lastFieldOutsideColumns) {
  TempFolder folder;
  const std::string path = folder.File("one.csv");
  // A file holding one saved row reads back with two columns, so the third cell lies outside the
  // logical size.
  ASSERT_TRUE(MakeTable(3, {{"a", "b", "c"}}).SaveDelimited(path));
  class_table back;
  ASSERT_TRUE(back.LoadDelimited(path, false));
  EXPECT_EQ(back.Rows(), 1);
  EXPECT_EQ(back.Columns(), 2);
  EXPECT_EQ(back.GetCell(1, 0), "b");
}

TEST(ClassTableDelimited, missingEmptyOrUnwritableFiles_fail) {
  TempFolder folder;
  WriteBytes(folder.File("empty.csv"), "");
  class_table t = MakeTable(1, {{"kept"}});
  // Failed loads from a missing file, an empty file or an empty path keep the old cell; saving to
  // an empty path or a missing folder fails.
  EXPECT_FALSE(t.LoadDelimited(folder.File("missing.csv"), false));
  EXPECT_FALSE(t.LoadDelimited(folder.File("empty.csv"), false));
  EXPECT_FALSE(t.LoadDelimited("", false));
  EXPECT_EQ(t.GetCell(0, 0), "kept");
  EXPECT_FALSE(t.SaveDelimited(""));
  EXPECT_FALSE(t.SaveDelimited(folder.File("no/such/folder.csv")));
}

}  // namespace
}  // namespace ctimer
