/*
 * Fills the file properties dialog texts for a path. Name, folder and extension come from string
 * splitting alone. Date and size come from std::filesystem, and only when the path is a regular
 * file whose size and modification time can both be read. Otherwise the date falls back to
 * midnight of the given now, and the size stays empty.
 */
#include "core/file_properties.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/file_io.h"

namespace ctimer {

namespace {

// Keeps the dot and the case, unlike ExtensionUpper: "may.ctf" gives ".ctf".
std::string ExtensionOf(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string FormatStamp(const DateTime& t) {
  return FormatDate(t) + " " + FormatTime(t);
}

DateTime LocalTime(std::time_t stamp) {
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &stamp);
#else
  localtime_r(&stamp, &tm);
#endif
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

std::string FormatFileSize(unsigned long long bytes) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f (%llu Bytes)", static_cast<double>(bytes) / 1024.0, bytes);
  std::string text = buf;
  // The program's decimal separator is the comma, whatever the C locale says.
  const auto point = text.find_first_of(".,");
  // The first point or comma found belongs to the %.2f, which comes before the byte count: 2560
  // bytes gives "2.50 (2560 Bytes)", then "2,50 (2560 Bytes)".
  if (point != std::string::npos) text[point] = ',';
  return text;
}

FileProperties ComputeFileProperties(const std::string& path, const DateTime& now) {
  FileProperties p;
  p.FileName = FileNameOf(path);
  p.Folder = FolderOf(path);
  p.Type = ExtensionOf(p.FileName);

  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path file(path);
  if (!path.empty() && fs::is_regular_file(file, error)) {
    const auto size = fs::file_size(file, error);
    const bool sizeOk = !error;
    const auto written = fs::last_write_time(file, error);
    if (sizeOk && !error) {
      // The file clock is converted to the system clock so that to_time_t can give local time.
      const auto system = std::chrono::file_clock::to_sys(written);
      p.Date = FormatStamp(LocalTime(std::chrono::system_clock::to_time_t(
          std::chrono::time_point_cast<std::chrono::system_clock::duration>(system))));
      p.Size = FormatFileSize(size);
      return p;
    }
  }
  DateTime midnight = now;
  midnight.hour = midnight.minute = midnight.second = 0;
  p.Date = FormatStamp(midnight);
  return p;
}

}  // namespace ctimer
