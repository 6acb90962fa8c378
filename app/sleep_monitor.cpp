#include "app/sleep_monitor.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>
#ifdef CTIMER_HAVE_DBUS
#include <QDBusConnection>
#endif

#include "ui/app_context.h"

namespace ctimer::ui {

namespace {
// CLOCK_MONOTONIC, which stands still while the computer sleeps.
const QElapsedTimer& AwakeClock() {
  static const QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock;
}
}  // namespace

ctimer::WatchTime SleepMonitor::Now() const {
  return {m_context.clock->Now(), QDateTime::currentSecsSinceEpoch(), AwakeClock().elapsed() / 1000};
}

SleepMonitor::SleepMonitor(const AppContext& context, Callback resumed, QObject* parent)
    : QObject(parent), m_context(context), m_resumed(std::move(resumed)) {
  m_timer = new QTimer(this);
  m_timer->setObjectName(QStringLiteral("TimSleepWatch"));
  connect(m_timer, &QTimer::timeout, this, &SleepMonitor::Tick);
}

void SleepMonitor::Start() {
  m_timer->setInterval(m_context.settings.RefreshSeconds() * 1000);
  m_timer->start();
  m_watch.Tick(Now(), m_context.settings.RefreshSeconds());
  if (!m_listening) QTimer::singleShot(1000, this, &SleepMonitor::ListenToSystem);
}

void SleepMonitor::ListenToSystem() {
#ifdef CTIMER_HAVE_DBUS
  if (m_listening) return;
  // Only the owner of logind's name can send on it, so the signal cannot
  // come from another program on the bus.
  m_listening = QDBusConnection::systemBus().connect(
      QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
      QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
      SLOT(PrepareForSleep(bool)));
#endif
}

void SleepMonitor::Tick() {
  const int interval = m_context.settings.RefreshSeconds();
  m_timer->setInterval(interval * 1000);
  Tell(m_watch.Tick(Now(), interval));
}

void SleepMonitor::PrepareForSleep(bool sleeping) {
  if (sleeping)
    m_watch.Suspending(Now());
  else
    Tell(m_watch.Resumed(Now()));
}

void SleepMonitor::Tell(const std::optional<ctimer::SleepGap>& gap) {
  // The question is modal; ticks that arrive while it is open ask nothing.
  if (!gap || m_telling || !m_resumed) return;
  m_telling = true;
  m_resumed(*gap);
  m_telling = false;
}

}  // namespace ctimer::ui
