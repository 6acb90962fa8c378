// FromBinary on any bytes. The first byte chooses between the raw bytes and
// a block that carries the signature, so the fuzzer reaches the counts and
// cells without guessing a 2 KB header.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/class_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string block;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    block = ctimer::class_table::kBinarySignature;
    block.resize(2056, '\0');
  }
  block.append(rest);

  ctimer::class_table table;
  if (!table.FromBinary(block)) return 0;
  // Whatever is accepted must round-trip through the binary form.
  const std::string again = table.ToBinary();
  ctimer::class_table copy;
  if (!copy.FromBinary(again) || copy.Rows() != table.Rows() || copy.Columns() != table.Columns())
    __builtin_trap();
  for (int r = 0; r < table.Rows(); ++r)
    for (int c = 0; c < table.Columns(); ++c)
      if (copy.GetCell(c, r) != table.GetCell(c, r)) __builtin_trap();
  if (copy.ToBinary() != again) __builtin_trap();
  return 0;
}
