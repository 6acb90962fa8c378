// Writes seed inputs for every fuzz target, made with this project's own
// writers, into OUT/TARGET/. scripts/fuzz_corpus.sh merges them with the
// fixtures and what the fuzzers found into fuzz/corpus/.
//   make_fuzz_seeds OUT
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/class_init.h"
#include "core/class_table.h"
#include "core/class_timerfile.h"
#include "core/file_io.h"
#include "core/instance_message.h"
#include "core/month_table.h"
#include "core/settings.h"

namespace fs = std::filesystem;
using namespace ctimer;

namespace {

fs::path g_out;

void Seed(const char* target, const std::string& name, std::string_view bytes) {
  const fs::path folder = g_out / target;
  fs::create_directories(folder);
  if (!WriteFileAtomic((folder / name).string(), bytes)) std::fprintf(stderr, "cannot write %s\n", name.c_str());
}

// The first byte of most harnesses' input chooses how they read the rest.
std::string Mode(char mode) {
  return std::string(1, mode);
}

std::string Read(const fs::path& path) {
  std::string bytes;
  ReadWholeFile(path.string(), bytes);
  return bytes;
}

// Four days of a month: breaks, an open break, a vacation mark, a comment
// with the euro sign, a separator and a quote.
void FillMonth(class_timerfile& file) {
  MonthTable& grid = file.Grid();
  grid.SetRowCount(1);
  const auto row = [&](const char* date, const char* begin, const char* brk, const char* end, const char* comment) {
    const int r = grid.RowCount();
    grid.AddRow();
    grid.SetCell(ColDate, r, date);
    grid.SetCell(ColBegin, r, begin);
    grid.SetCell(ColBreak, r, brk);
    grid.SetCell(ColEnd, r, end);
    grid.SetCell(ColComment, r, comment);
  };
  row("2014-10-01", "08:00:00", "12:00:00-12:30:00", "", "day \x80; \"x\"");
  row("2014-10-01", "", "15:00:00-15:10:00", "16:40:00", "");
  row("2014-10-02", "07:45:00", "12:05:00", "", "");
  row("2014-10-07", "00:00:00", "Vacation         ", "08:30:00", "");
  row("2014-10-31", "22:00:00", "", "23:59:00", "night");
  for (int r = 1; r < grid.RowCount(); ++r) file.ComputeDayTotals(r, r);
  file.SetDayTargets("08:00", "00:30");
  file.SetBalances("-05:30", "01:15");
  file.SetSalary("12,50", "EUR");
}

class_table SmallTable() {
  class_table table;
  table.Dimension(3, 2);
  table.PutCell(0, 0, "a");
  table.PutCell(1, 0, "b;c");
  table.PutCell(2, 0, "\"q\"");
  table.PutCell(0, 1, "line\r\nbreak");
  table.PutCell(2, 1, "\x80");
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds OUT\n");
    return 2;
  }
  g_out = argv[1];
  const fs::path scratch = g_out / "scratch";
  fs::create_directories(scratch);
  const auto file = [&](const char* name) { return (scratch / name).string(); };

  MonthTable grid;
  class_timerfile month(grid);
  FillMonth(month);
  class_table small = SmallTable();
  const class_table monthTable = month.BuildFileTable();
  class_table empty;
  empty.Dimension(1, 1);

  // XML table form; odd first byte: the harness's tag bytes.
  Seed("fuzz_parse_xml", "small", Mode(0) + small.ToXml());
  Seed("fuzz_parse_xml", "month", Mode(0) + monthTable.ToXml());
  Seed("fuzz_parse_xml", "tags", "\x01\xF8" "2\xF9\xFA" "1\xFB\xFC\xFE" "x\xFF\xFD");

  // Binary form; odd first byte: the harness supplies the first 2056 bytes.
  for (auto [name, table] : {std::pair{"small", small}, std::pair{"month", monthTable}, std::pair{"empty", empty}}) {
    const std::string block = table.ToBinary();
    Seed("fuzz_from_binary", std::string(name) + "_tail", Mode(1) + block.substr(2056));
  }
  Seed("fuzz_from_binary", "small_whole", Mode(0) + small.ToBinary());

  // Delimited form: the table writer's and the month CSV export.
  TFIL_FILEPARAMS params;
  if (small.SaveDelimited(file("small.csv"))) {
    const std::string csv = Read(file("small.csv"));
    Seed("fuzz_load_delimited", "small", Mode(0) + csv);
    Seed("fuzz_load_delimited", "small_trim", Mode(1) + csv);
  }
  Seed("fuzz_load_delimited", "roundtrip", "\x02\x01\x02" "a\xFF" "b;c\xFF\"\xFF" "\r\n\xFF");
  if (month.SaveMonth(file("month.csv"), params)) {
    const std::string csv = Read(file("month.csv"));
    Seed("fuzz_load_delimited", "month", Mode(0) + csv);
    Seed("fuzz_legacy_reader", "month_csv", csv);
  }

  // Month files: plain, plain to be enciphered by the harness, protected.
  if (month.SaveMonth(file("plain.ctf"), params)) {
    const std::string plain = Read(file("plain.ctf"));
    Seed("fuzz_load_month", "plain", Mode(0) + plain);
    Seed("fuzz_load_month", "enciphered_by_harness", Mode(2) + plain);
  }
  month.SetFileKey("k");
  if (month.SaveMonth(file("protected.ctf"), params)) Seed("fuzz_load_month", "protected", Mode(1) + Read(file("protected.ctf")));

  // Cell texts, one cell after another between zero bytes.
  std::string cells;
  for (int r = 1; r < grid.RowCount(); ++r)
    for (int c : {ColDate, ColBegin, ColBreak, ColEnd, ColPauseTime}) cells += grid.Cell(c, r) + '\0';
  Seed("fuzz_time_texts", "month", cells);
  Seed("fuzz_time_texts", "signs", std::string("-00:30\0" "12,50\0" "-1:05\0" "2014-02-29\0" "99:99:99", 33));

  // Settings files in both forms and the settings writer's Timer.ini.
  class_init xml(class_init::Form::Xml);
  xml.WriteString("SafePath", "/home/u/Timer/");
  xml.WriteString("Recent", "/tmp");
  xml.WriteString("Recent", "/");
  xml.WriteInt("MonthBrowserWidth", -3);
  Seed("fuzz_init_load", "xml", xml.ToText());
  class_init plain(class_init::Form::Plain);
  plain.WriteString("LanguageName", "English");
  plain.WriteString("LanguageFile", "English.lng");
  plain.WriteString("ALanguageName", "A");
  Seed("fuzz_init_load", "plain", plain.ToText());
  Settings settings;
  settings.Recent = {"/tmp"};
  settings.BreakHours = "x";
  settings.Keys.fixedKey = "k";
  if (settings.Save(file("Timer.ini"))) {
    const std::string ini = Read(file("Timer.ini"));
    Seed("fuzz_init_load", "timer_ini", ini);
    Seed("fuzz_settings_file", "timer_ini", ini);
  }
  Seed("fuzz_settings_file", "defaults", xml.ToText());
  Seed("fuzz_language_files", "languages", plain.ToText());
  Seed("fuzz_language_files", "texts",
       "  FrmMain.MenFile=\"Datei\"\r\n  FrmMain.m_aMHoliday=\"Urlaub\"\r\n  m_aMenScF=\"\"\r\n");

  // Instance channel: every request and reply form.
  const std::string path = "/home/u/a b%\x80.ctf";
  Seed("fuzz_instance_message", "open", FormatOpenRequest(path).value_or(""));
  Seed("fuzz_instance_message", "front", FormatFrontRequest());
  Seed("fuzz_instance_message", "clock", FormatClockRequest("break", path, "2014-10-01 12:00:00", true).value_or(""));
  Seed("fuzz_instance_message", "status", FormatClockRequest("status", path, "", false).value_or(""));
  Seed("fuzz_instance_message", "done", FormatDoneReply());
  Seed("fuzz_instance_message", "not_open", FormatNotOpenReply());
  Seed("fuzz_instance_message", "handled", FormatHandledReply(3, "Work 08:00\n", "no\tfile").value_or(""));

  fs::remove_all(scratch);
  return 0;
}
