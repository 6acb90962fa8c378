#pragma once
// The running program's door for other processes: a second start hands its
// file arguments over and asks it to come to the front, and the ctimer
// command hands clock commands to it when it has the file open. It listens
// on a Unix socket whose name is derived from the data folder, so every
// data folder has its own running instance. Only processes of our own user
// are served; the line protocol is core/instance_message.h.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "core/unix_socket.h"

class QSocketNotifier;

namespace ctimer::ui {

// What ctimer asks the running program to do with a month file.
struct ClockRequest {
  QString command;  // "begin", "break", "continue", "end" or "status"
  QString path;     // the month file
  QString now;      // "YYYY-MM-DD HH:MM:SS", or empty for the system clock
  bool json = false;
};

// The running program's answer: handled (with the command's exit status and
// output) or not open here (ctimer then does the work itself).
struct ClockReply {
  bool handled = false;
  int exitStatus = 0;
  QString out;
  QString err;
};

class InstanceConnection;

class InstanceChannel : public QObject {
  Q_OBJECT
 public:
  explicit InstanceChannel(QObject* parent = nullptr);
  ~InstanceChannel() override;

  // The socket path of a data folder.
  static QString SocketPath(const std::string& dataFolder);
  // Starts listening; false when another instance listens already. A socket
  // file that nobody answers on is left over from a crash and is replaced.
  bool Listen(const std::string& dataFolder);
  bool IsListening() const;

  // Client side of a second start: hands every argument over (as an
  // absolute path to open, "-auto" left out) and asks the running program
  // to come to the front, one request after the other. False when no
  // program took the first request within patienceMs (at least a few
  // seconds).
  static bool HandOver(const std::string& dataFolder, const QStringList& arguments, int patienceMs = 0);

  // Answers ctimer's clock requests; without a handler every request is
  // answered "not open here".
  void SetClockHandler(std::function<ClockReply(const ClockRequest&)> handler) {
    m_clockHandler = std::move(handler);
  }

  // How long a client may take to send its request, and ctimer to confirm
  // a clock request after READY.
  static constexpr int kRequestTimeoutMs = 2000;
  static constexpr int kConfirmTimeoutMs = 2000;

 signals:
  void openRequested(const QString& path);
  void frontRequested();

 private:
  friend class InstanceConnection;
  void OnNewConnection();
  // Answers one complete request line and closes the connection, or for a
  // clock request answers READY and waits for the go-ahead.
  void Answer(InstanceConnection* connection, const std::string& line);
  void RunClockRequest(InstanceConnection* connection, const ClockRequest& clock);
  UnixSocket m_listener;
  QSocketNotifier* m_listenerNotifier = nullptr;
  std::string m_socketPath;
  std::function<ClockReply(const ClockRequest&)> m_clockHandler;
};

}  // namespace ctimer::ui
