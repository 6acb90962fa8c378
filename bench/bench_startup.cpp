// Start-up of corvane-timer against an empty Qt main window with a menu bar
// and a status bar: the time from exec to the first map of a top-level
// window (watched on the X server, so neither program needs a hook), and
// the resident memory two seconds after exec. Runs alternate between the
// two programs so a busy machine slows both alike; the medians and their
// ratios are printed. Needs an X server: `xvfb-run -a build/bench/bench_startup`.
// BENCH_STARTUP_PROGRAM and BENCH_STARTUP_EMPTY put other programs in
// either place; BENCH_STARTUP_PAIRS sets the number of runs of each.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Sample {
  double mapMs = 0;
  long rssKb = 0;
};

class XWatch {
 public:
  XWatch() {
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection)) return;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
    m_ok = true;
  }
  ~XWatch() { xcb_disconnect(m_connection); }
  bool ok() const { return m_ok; }

  void Drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) free(event);
  }

  // Waits for a top-level window (not a menu or tooltip) to be mapped.
  bool WaitForMap(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                            !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
        free(event);
        if (mapped) return true;
      }
      pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      ::poll(&fd, 1, static_cast<int>(std::max<long long>(left, 1)));
      if (xcb_connection_has_error(m_connection)) return false;
    }
    return false;
  }

 private:
  xcb_connection_t* m_connection = nullptr;
  bool m_ok = false;
};

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// Starts the program with a data folder of its own, times its first map
// and reads its memory two seconds after exec, then ends it.
bool RunOnce(XWatch& watch, const std::string& program, Sample& sample) {
  watch.Drain();
  const auto start = Clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const bool mapped = watch.WaitForMap(std::chrono::seconds(30));
  const auto mappedAt = Clock::now();
  if (mapped) std::this_thread::sleep_until(start + std::chrono::seconds(2));
  sample.mapMs = std::chrono::duration<double, std::milli>(mappedAt - start).count();
  sample.rssKb = ResidentKb(pid);
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return mapped;
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A home of its own for the programs, so no one's real settings or months
// are read or changed.
fs::path PrepareHome() {
  const fs::path home = fs::temp_directory_path() / ("ctimer_bench_startup_" + std::to_string(std::random_device{}()));
  for (const char* sub : {"data", "config", "cache", "runtime"}) fs::create_directories(home / sub);
  ::chmod((home / "runtime").c_str(), 0700);
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  return home;
}

void BM_StartUp(benchmark::State& state) {
  XWatch watch;
  if (!watch.ok()) {
    state.SkipWithError("needs an X server: run under xvfb-run -a");
    return;
  }
  const fs::path home = PrepareHome();
  // Either side can be swapped for another build to compare the two.
  const char* program = std::getenv("BENCH_STARTUP_PROGRAM");
  const char* empty = std::getenv("BENCH_STARTUP_EMPTY");
  const std::string programs[2] = {program && *program ? program : CTIMER_PROGRAM,
                                    empty && *empty ? empty : CTIMER_EMPTY_WINDOW};
  const char* pairsSet = std::getenv("BENCH_STARTUP_PAIRS");
  const int pairs = pairsSet && std::atoi(pairsSet) > 0 ? std::atoi(pairsSet) : static_cast<int>(state.range(0));
  std::vector<double> mapMs[2];
  std::vector<long> rssKb[2];
  for (auto _ : state) {
    Sample sample;
    // The first start writes the settings and warms the file cache.
    for (const std::string& program : programs) RunOnce(watch, program, sample);
    for (int i = 0; i < pairs; ++i) {
      for (int which = 0; which < 2; ++which) {
        // Alternate which one goes first, too.
        const int p = (i % 2) ? 1 - which : which;
        if (!RunOnce(watch, programs[p], sample)) {
          state.SkipWithError(("no window mapped within 30 s: " + programs[p]).c_str());
          fs::remove_all(home);
          return;
        }
        mapMs[p].push_back(sample.mapMs);
        rssKb[p].push_back(sample.rssKb);
      }
    }
  }
  fs::remove_all(home);
  const double programMs = Median(mapMs[0]), emptyMs = Median(mapMs[1]);
  // The two runs of a pair follow each other, so they share the machine's
  // load at that moment; the median of their ratios shrugs off load that
  // comes and goes over the whole run better than the ratio of medians.
  std::vector<double> pairRatios;
  for (std::size_t i = 0; i < mapMs[0].size() && i < mapMs[1].size(); ++i)
    pairRatios.push_back(mapMs[0][i] / mapMs[1][i]);
  const double pairedRatio = Median(pairRatios);
  const double programKb = static_cast<double>(Median(rssKb[0])), emptyKb = static_cast<double>(Median(rssKb[1]));
  // The fastest runs show the programs' own cost with the least of the
  // machine's other work in it.
  const double programBest = *std::min_element(mapMs[0].begin(), mapMs[0].end());
  const double emptyBest = *std::min_element(mapMs[1].begin(), mapMs[1].end());
  state.counters["program_best_ms"] = programBest;
  state.counters["empty_best_ms"] = emptyBest;
  state.counters["best_ratio"] = programBest / emptyBest;
  state.counters["program_ms"] = programMs;
  state.counters["empty_ms"] = emptyMs;
  state.counters["time_ratio"] = programMs / emptyMs;
  state.counters["paired_ratio"] = pairedRatio;
  state.counters["program_rss_kb"] = programKb;
  state.counters["empty_rss_kb"] = emptyKb;
  state.counters["rss_ratio"] = programKb / emptyKb;
  std::printf("exec to first map (median of %d): corvane-timer %.1f ms, empty window %.1f ms, ratio %.3f\n", pairs,
              programMs, emptyMs, programMs / emptyMs);
  std::printf("exec to first map (median of the %d paired ratios): ratio %.3f\n", pairs, pairedRatio);
  std::printf("exec to first map (fastest): corvane-timer %.1f ms, empty window %.1f ms, ratio %.3f\n", programBest,
              emptyBest, programBest / emptyBest);
  std::printf("resident memory after 2 s (median): corvane-timer %.0f kB, empty window %.0f kB, ratio %.3f\n",
              programKb, emptyKb, programKb / emptyKb);
}

BENCHMARK(BM_StartUp)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
