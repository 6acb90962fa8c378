#pragma once
// Runs the program's shutdown path when it has to end without its main
// window closing: on TERM, INT and HUP, at the session's end, when the
// application quits, and when the process exits on its own (the display
// connection broke and the platform called exit()). The signal handler
// only writes a byte into a pipe; the work runs in the event loop.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace ctimer::ui {

class ShutdownGuard : public QObject {
  Q_OBJECT
 public:
  // path(widgetsUsable, ending): widgetsUsable is false when the process is
  // already exiting; ending is false at the session's save request, after
  // which the program may run on.
  using Path = std::function<void(bool widgetsUsable, bool ending)>;
  explicit ShutdownGuard(Path path, QObject* parent = nullptr);
  ~ShutdownGuard() override;
  ShutdownGuard(const ShutdownGuard&) = delete;
  ShutdownGuard& operator=(const ShutdownGuard&) = delete;

  // The exit code after a signal: 128 + the signal, as the shells count.
  static constexpr int kSignalExitBase = 128;
  // How long main may take to return after a signal before the process ends.
  static constexpr int kGraceSeconds = 10;

 private:
  void OnSignal();
  static void AtExit();
  Path m_path;
  QSocketNotifier* m_notifier = nullptr;
};

}  // namespace ctimer::ui
