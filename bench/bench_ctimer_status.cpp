// What the file lock costs `ctimer status`: the whole command in-process on
// a month with every day worked, then the lock alone (shared for readers,
// exclusive with the clean-up of a killed save's temporary files).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "cli/ctimer_app.h"
#include "core/file_lock.h"
#include "core/month_document.h"

namespace {

namespace fs = std::filesystem;

// Builds a scratch month file once per benchmark run and removes its folder, with everything in
// it, when destroyed.
class Month {
 public:
  Month() {
    m_folder = fs::temp_directory_path() / ("ctimer_bench_status_" + std::to_string(std::random_device{}()));
    // Creates the program folder, then points XDG_DATA_HOME into the scratch folder, so code
    // reading that variable finds its data there rather than in the user's home.
    fs::create_directories(m_folder / "program");
    ::setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
    m_path = (m_folder / "2026-12 December.ctf").string();
    ctimer::Settings settings;
    ctimer::TextStore texts;
    ctimer::FixedClock clock({2026, 12, 1, 8, 0, 0});
    ctimer::MonthDocument doc(settings, texts, clock);
    doc.SetFileName(m_path);
    doc.FillNewMonth(2026, 12);
    // Days 1 to 30 each get begin 08:00, break 12:00, continue 12:30 and end 16:30, each stamped
    // by moving the fixed clock before the click.
    for (int day = 1; day <= 30; ++day) {
      clock.Set({2026, 12, day, 8, 0, 0});
      doc.MoveToCurrentDay();
      doc.BtnBeginClick();
      clock.Set({2026, 12, day, 12, 0, 0});
      doc.BtnBreakClick();
      clock.Set({2026, 12, day, 12, 30, 0});
      doc.BtnContinueClick();
      clock.Set({2026, 12, day, 16, 30, 0});
      doc.BtnEndClick();
    }
    doc.Save();
  }
  ~Month() { fs::remove_all(m_folder); }
  const std::string& Path() const { return m_path; }
  std::string ProgramFolder() const { return (m_folder / "program").string() + "/"; }

 private:
  fs::path m_folder;
  std::string m_path;
};

void BM_CtimerStatus(benchmark::State& state) {
  Month month;
  ctimer::SystemClock clock;
  for (auto _ : state) {
    // Fresh streams and a fresh environment each pass, so output does not pile up between passes.
    std::ostringstream out, err;
    ctimer::CliEnvironment env;
    env.out = &out;
    env.err = &err;
    env.programFolder = month.ProgramFolder();
    env.systemClock = &clock;
    env.textNames = &ctimer::EnglishNames();
    env.fileNames = &ctimer::EnglishNames();
    env.runningProgramSocket = std::string();  // nobody to ask
    // The --now time is 09:00 on day 31, which has no entries; any non-zero status marks the run
    // as failed.
    const int status = ctimer::RunCtimer({"status", month.Path(), "--now=2026-12-31 09:00:00"}, env);
    if (status != 0) state.SkipWithError("status failed");
    benchmark::DoNotOptimize(out.str());
  }
}
BENCHMARK(BM_CtimerStatus)->Unit(benchmark::kMicrosecond);

void BM_FileLock(benchmark::State& state) {
  Month month;
  // Argument 0 measures a shared lock, any other value an exclusive one.
  const auto mode = state.range(0) == 0 ? ctimer::LockMode::Shared : ctimer::LockMode::Exclusive;
  for (auto _ : state) {
    // A new FileLock each pass, so every pass times one Acquire on a fresh object.
    ctimer::FileLock lock;
    if (lock.Acquire(month.Path(), mode) != ctimer::LockStatus::Locked) state.SkipWithError("not locked");
  }
  state.SetLabel(state.range(0) == 0 ? "shared" : "exclusive");
}
BENCHMARK(BM_FileLock)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
