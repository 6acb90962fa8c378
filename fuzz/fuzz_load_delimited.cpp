// ParseDelimited on any bytes, then a written table read back from a file:
// with at least two rows and two columns and no trimming, every cell comes
// back, the last column's with the writer's line end after it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/class_table.h"

namespace {

std::string ScratchFile() {
  // tmpfs where there is one: the atomic write syncs every file.
  std::filesystem::path folder = "/dev/shm";
  if (!std::filesystem::is_directory(folder)) folder = std::filesystem::temp_directory_path();
  return (folder / ("ctimer_fuzz_delimited_" + std::to_string(::getpid()) + ".csv")).string();
}

void RoundTrip(std::string_view bytes) {
  if (bytes.size() < 2) return;
  const int columns = 2 + (static_cast<unsigned char>(bytes[0]) % 4);
  const int rows = 2 + (static_cast<unsigned char>(bytes[1]) % 4);
  bytes.remove_prefix(2);
  // Cells are the pieces of the rest between 0xFF bytes.
  ctimer::class_table table;
  table.Dimension(columns, rows);
  std::vector<std::string> cells(static_cast<std::size_t>(columns * rows));
  std::size_t i = 0;
  for (char ch : bytes) {
    if (static_cast<unsigned char>(ch) == 0xFF) {
      if (++i == cells.size()) break;
    } else {
      cells[i] += ch;
    }
  }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) table.PutCell(c, r, cells[static_cast<std::size_t>(r * columns + c)]);

  static const std::string path = ScratchFile();
  if (!table.SaveDelimited(path)) __builtin_trap();
  ctimer::class_table back;
  if (!back.LoadDelimited(path, false)) __builtin_trap();
  if (back.Rows() != rows || back.Columns() != columns) __builtin_trap();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      std::string expected = table.GetCell(c, r);
      if (c == columns - 1) expected += r == rows - 1 ? "  \r\n" : "  \r";
      if (back.GetCell(c, r) != expected) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  ctimer::class_table table;
  table.ParseDelimited(bytes, (data[0] & 1) != 0);
  for (int r = 0; r < table.Rows(); ++r)
    for (int c = 0; c < table.Columns(); ++c) (void)table.CellLength(c, r);
  if (data[0] & 2) RoundTrip(bytes);
  return 0;
}
