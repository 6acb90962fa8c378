// Timer.ini and Mutex.ini are read at every start and may hold any bytes:
// the settings record and the instance record must take them, and what the
// settings writer makes of a loaded record must load as the same record.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/file_io.h"
#include "core/instance_record.h"
#include "core/settings.h"

namespace {

// The name is appended straight after the process id: with pid 42 and "_again.ini" the file is
// fuzz_settings_42_again.ini in TMPDIR, or in /dev/shm when TMPDIR is unset or empty.
std::string ScratchPath(const char* name) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string folder = tmp && *tmp ? tmp : "/dev/shm";
  return ctimer::WithTrailingSeparator(folder) + "fuzz_settings_" + std::to_string(::getpid()) + name;
}

// Held in a static, so the three paths are built once per process and the files are removed when
// the fuzzer exits.
struct ScratchFiles {
  std::string ini = ScratchPath(".ini");
  std::string again = ScratchPath("_again.ini");
  std::string mutex = ScratchPath("_mutex.ini");
  ~ScratchFiles() {
    ctimer::RemoveFile(ini);
    ctimer::RemoveFile(again);
    ctimer::RemoveFile(mutex);
  }
};

// The file form has no escapes: a value holding a tag or the root's name
// cannot come back, so the round trip is checked only without them.
bool Storable(const std::string& value) {
  // A single '<' or '>' anywhere in the value is enough to rule it out, as is the root's name
  // anywhere in it.
  return value.find_first_of("<>") == std::string::npos && value.find("InitFile") == std::string::npos;
}

// Only the text fields and the Recent entries are checked; the flags and numbers that SameRecord
// also compares are not free text.
bool AllStorable(const ctimer::Settings& s) {
  for (const std::string* v : {&s.SafePath, &s.WorkHours, &s.WorkMinutes, &s.BreakHours, &s.BreakMinutes,
                               &s.RefreshIntervall, &s.DefaultSalary, &s.Currency, &s.SupervisorPwd, &s.WinPos,
                               &s.Keys.fixedKey, &s.Keys.defaultFileKey})
    if (!Storable(*v)) return false;
  // An empty Recent list passes.
  for (const std::string& entry : s.Recent)
    if (!Storable(entry)) return false;
  return true;
}

// Hours, minutes and the refresh interval are compared through their parsed values, not their
// texts, so two texts with the same value count as equal.
bool SameRecord(const ctimer::Settings& a, const ctimer::Settings& b) {
  return a.SafePath == b.SafePath && a.WorkHoursValue() == b.WorkHoursValue() &&
         a.WorkMinutesValue() == b.WorkMinutesValue() && a.BreakHoursValue() == b.BreakHoursValue() &&
         a.BreakMinutesValue() == b.BreakMinutesValue() && a.RefreshSeconds() == b.RefreshSeconds() &&
         a.AutoTXT == b.AutoTXT && a.AutoHTML == b.AutoHTML && a.WorkHint == b.WorkHint &&
         a.BreakHint == b.BreakHint && a.NoAutoFile == b.NoAutoFile && a.AutoWorkStart == b.AutoWorkStart &&
         a.AutoWorkEnd == b.AutoWorkEnd && a.PauseDialog == b.PauseDialog && a.OneInstance == b.OneInstance &&
         a.Tabfolders == b.Tabfolders && a.MonthBrowser == b.MonthBrowser &&
         a.MonthBrowserWidth == b.MonthBrowserWidth && a.DispCalendar == b.DispCalendar &&
         a.Highlight == b.Highlight && a.MenDeactivate == b.MenDeactivate && a.NoSeconds == b.NoSeconds &&
         a.UseSalary == b.UseSalary && a.DefaultSalary == b.DefaultSalary && a.Currency == b.Currency &&
         a.UseSupervisorPwd == b.UseSupervisorPwd && a.SupervisorPwd == b.SupervisorPwd &&
         a.Recent == b.Recent && a.WinPos == b.WinPos && a.Keys.fixedKey == b.Keys.fixedKey &&
         a.Keys.defaultFileKey == b.Keys.defaultFileKey;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static const ScratchFiles files;

  if (ctimer::WriteFileAtomic(files.ini, bytes)) {
    ctimer::Settings loaded;
    // Load's result is ignored: whatever record it leaves, even from a rejected file, goes on to
    // the save and the check.
    loaded.Load(files.ini, "/data/");
    if (AllStorable(loaded)) {
      // A record that holds only storable values must save; a failed save aborts as a finding.
      if (!loaded.Save(files.again)) std::abort();
      ctimer::Settings again;
      // The saved file must load, with the same folder argument, and match the first record field
      // by field.
      if (!again.Load(files.again, "/data/") || !SameRecord(loaded, again)) std::abort();
    }
  }

  if (ctimer::WriteFileAtomic(files.mutex, bytes)) {
    ctimer::InstanceRecord record;
    // Read must report a record exactly when it leaves a handle other than kNoHandle.
    const bool found = record.Read(files.mutex);
    if (found != (record.handle != ctimer::InstanceRecord::kNoHandle)) std::abort();
    // With five or more bytes, flag must equal the fifth byte of the file, whatever Read returned.
    if (size >= 5 && record.flag != data[4]) std::abort();
  }
  return 0;
}
