#include "app/shutdown_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace ctimer::ui {

namespace {

int g_pipe[2] = {-1, -1};
std::atomic<ShutdownGuard*> g_guard{nullptr};
bool g_atExitRegistered = false;
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnSignalNumber(int signalNumber) {
  const int saved = errno;
  const char byte = static_cast<char>(signalNumber);
  // Async-signal-safe; a full pipe already holds a request.
  [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

ShutdownGuard::ShutdownGuard(Path path, QObject* parent) : QObject(parent), m_path(std::move(path)) {
  if (g_pipe[0] < 0) {
    if (::pipe(g_pipe) == 0) {
      for (int fd : g_pipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      }
    } else {
      g_pipe[0] = g_pipe[1] = -1;
    }
  }
  if (g_pipe[0] >= 0) {
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ShutdownGuard::OnSignal);
    struct sigaction action {};
    action.sa_handler = OnSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kSignals) ::sigaction(signalNumber, &action, nullptr);
  }
  if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // The session asks every program to save; it may still be cancelled.
    connect(application, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { m_path(true, false); });
  }
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { m_path(true, true); });
  g_guard = this;
  // Registered last, so it runs before the exit handlers of what exists already.
  if (!g_atExitRegistered) g_atExitRegistered = std::atexit(&ShutdownGuard::AtExit) == 0;
}

ShutdownGuard::~ShutdownGuard() {
  ShutdownGuard* self = this;
  g_guard.compare_exchange_strong(self, nullptr);
  if (m_notifier) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kSignals) ::sigaction(signalNumber, &action, nullptr);
  }
}

void ShutdownGuard::OnSignal() {
  char bytes[16];
  const ssize_t count = ::read(g_pipe[0], bytes, sizeof bytes);
  if (count <= 0) return;
  m_path(true, true);
  const int code = kSignalExitBase + static_cast<unsigned char>(bytes[0]);
  // Every event loop, a modal one too, ends, and none starts any more;
  // main then returns. Should anything still hold it up, everything is on
  // disk already and the process ends anyway.
  QCoreApplication::exit(code);
  std::thread([code] {
    std::this_thread::sleep_for(std::chrono::seconds(kGraceSeconds));
    std::_Exit(code);
  }).detach();
}

void ShutdownGuard::AtExit() {
  // Only a process that leaves without main returning gets here armed.
  ShutdownGuard* guard = g_guard.exchange(nullptr);
  if (guard) guard->m_path(false, true);
}

}  // namespace ctimer::ui
