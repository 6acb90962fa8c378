// ParseXml on any bytes; whatever it reads must serialise again. With the
// first byte odd, bytes from 0xF8 on stand for the tags, so the fuzzer
// reaches the cells without guessing 20-letter tag texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/class_table.h"

namespace {

constexpr const char* kTags[8] = {
    "<CLASS_TABLE_ROWS>", "</CLASS_TABLE_ROWS>", "<CLASS_TABLE_COLUMNS>", "</CLASS_TABLE_COLUMNS>",
    "<CLASS_TABLE_ROW>",  "</CLASS_TABLE_ROW>",  "<CLASS_TABLE_COLUMN>",  "</CLASS_TABLE_COLUMN>",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string text;
  for (std::size_t i = 1; i < size; ++i) {
    if ((data[0] & 1) && data[i] >= 0xF8)
      text += kTags[data[i] - 0xF8];
    else
      text += static_cast<char>(data[i]);
  }
  ctimer::class_table table;
  table.ParseXml(text);

  std::size_t total = 0;
  for (int r = 0; r < table.Rows(); ++r)
    for (int c = 0; c < table.Columns(); ++c) total += table.GetCell(c, r).size() + table.CellLength(c, r);
  (void)total;

  const std::string xml = table.ToXml();
  ctimer::class_table again;
  // A cell may hold tag texts, so the XML form need not read back; the
  // binary form must.
  again.ParseXml(xml);
  const std::string block = table.ToBinary();
  ctimer::class_table copy;
  if (!copy.FromBinary(block) || copy.Rows() != table.Rows() || copy.Columns() != table.Columns())
    __builtin_trap();
  return 0;
}
