#pragma once
// Notices that the computer slept: logind's PrepareForSleep signal on the
// system bus where there is one, and always the wall clock between refresh
// ticks. Each sleep is told once, to the callback.

#include <QObject>
#include <functional>

#include "core/sleep_gap.h"

class QTimer;

namespace ctimer::ui {

struct AppContext;

class SleepMonitor : public QObject {
  Q_OBJECT

 public:
  using Callback = std::function<void(const ctimer::SleepGap&)>;
  SleepMonitor(const AppContext& context, Callback resumed, QObject* parent = nullptr);

  // Starts the ticks at the refresh interval and, a moment later so the
  // start of the program does not wait for it, listens on the system bus.
  void Start();
  bool ListensToSystem() const { return m_listening; }

 private slots:
  void Tick();
  void PrepareForSleep(bool sleeping);

 private:
  void ListenToSystem();
  ctimer::WatchTime Now() const;
  void Tell(const std::optional<ctimer::SleepGap>& gap);

  const AppContext& m_context;
  Callback m_resumed;
  QTimer* m_timer = nullptr;
  ctimer::SleepWatch m_watch;
  bool m_listening = false;
  bool m_telling = false;
};

}  // namespace ctimer::ui
