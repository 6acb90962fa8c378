#include "app/instance_channel.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "core/instance_message.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {

constexpr auto kConnectTimeout = std::chrono::milliseconds(1000);
constexpr auto kReplyTimeout = std::chrono::milliseconds(3000);
// Replies are short and the peer reads them at once; a peer that does not
// read is not waited for longer than this.
constexpr auto kSendTimeout = std::chrono::milliseconds(2000);

// One request line and its reply, on a connection of its own, all before
// deadline. With retryConnect a program that is starting (not listening
// yet) is given until then too; a busy one (not reading yet) always is.
std::optional<InstanceReply> Exchange(const std::string& socketPath, const std::string& request,
                                      SocketClock::time_point deadline, bool retryConnect) {
  UnixSocket socket;
  while (true) {
    socket = ConnectUnixSocket(socketPath, std::min(deadline, SocketClock::now() + kConnectTimeout));
    if (socket.IsValid()) break;
    if (!retryConnect || SocketClock::now() >= deadline) return std::nullopt;
    QThread::msleep(100);
  }
  if (!SocketPeerIsOurUser(socket.Fd())) return std::nullopt;
  if (!SendAll(socket.Fd(), request, deadline)) return std::nullopt;
  return ParseInstanceReply(ReceiveLine(socket.Fd(), deadline, kMaxInstanceMessage));
}

}  // namespace

// One client's connection: its request line, the READY/GO of a clock
// request, and the reply, after which it closes. A client that takes too
// long is dropped.
class InstanceConnection : public QObject {
 public:
  InstanceConnection(UnixSocket socket, InstanceChannel* channel)
      : QObject(channel), m_socket(std::move(socket)), m_channel(channel) {
    m_notifier = new QSocketNotifier(static_cast<qintptr>(m_socket.Fd()), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InstanceConnection::OnReadable);
    m_deadline = new QTimer(this);
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, &InstanceConnection::Drop);
    m_deadline->start(InstanceChannel::kRequestTimeoutMs);
  }
  // The notifier goes before the socket it watches is closed.
  ~InstanceConnection() override { delete m_notifier; }

  // Sends the last line and closes.
  void Finish(const std::string& reply) {
    SendAll(m_socket.Fd(), reply, SocketClock::now() + kSendTimeout);
    Drop();
  }
  // Sends a line and waits for the client's next one.
  void SendAndWait(const std::string& line, int timeoutMs) {
    SendAll(m_socket.Fd(), line, SocketClock::now() + kSendTimeout);
    m_deadline->start(timeoutMs);
    m_notifier->setEnabled(true);
    // The next line may have come with the first.
    if (!m_buffer.empty()) QTimer::singleShot(0, this, &InstanceConnection::TakeLine);
  }
  void Drop() {
    if (m_dropped) return;
    m_dropped = true;
    m_deadline->stop();
    m_notifier->setEnabled(false);
    ::shutdown(m_socket.Fd(), SHUT_RDWR);
    deleteLater();
  }
  bool IsDropped() const { return m_dropped; }

  std::optional<ClockRequest> waiting;  // a clock request until its GO

 private:
  void OnReadable() {
    if (m_dropped) return;
    const bool open = ReadAvailable(m_socket.Fd(), m_buffer, kMaxInstanceMessage);
    if (m_buffer.find('\n') != std::string::npos) {
      TakeLine();
      return;
    }
    // Too long, or closed before the line was complete.
    if (!open || m_buffer.size() > kMaxInstanceMessage) Drop();
  }

  void TakeLine() {
    if (m_dropped) return;
    const std::size_t end = m_buffer.find('\n');
    if (end == std::string::npos) return;
    const std::string line = m_buffer.substr(0, end + 1);
    m_buffer.erase(0, end + 1);
    // Nothing more is read until the channel wants the next line.
    m_notifier->setEnabled(false);
    m_deadline->stop();
    if (!waiting) {
      m_channel->Answer(this, line);
      return;
    }
    // The second line of a clock request: ctimer's go-ahead, nothing else.
    const std::optional<InstanceRequest> confirm = ParseInstanceRequest(line);
    if (!confirm || confirm->kind != InstanceRequest::Kind::Confirm) {
      Drop();
      return;
    }
    const ClockRequest clock = *waiting;
    waiting.reset();
    m_channel->RunClockRequest(this, clock);
  }

  UnixSocket m_socket;
  InstanceChannel* m_channel;
  QSocketNotifier* m_notifier = nullptr;
  QTimer* m_deadline = nullptr;
  std::string m_buffer;
  bool m_dropped = false;
};

InstanceChannel::InstanceChannel(QObject* parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel() {
  // Connections and the notifier go before the listening socket is closed.
  const QObjectList kids = children();  // a copy: each delete changes the list
  for (QObject* child : kids)
    if (auto* connection = dynamic_cast<InstanceConnection*>(child)) delete connection;
  delete m_listenerNotifier;
  if (m_listener.IsValid()) ::unlink(m_socketPath.c_str());
}

QString InstanceChannel::SocketPath(const std::string& dataFolder) {
  return FromPath(InstanceSocketPath(dataFolder));
}

bool InstanceChannel::Listen(const std::string& dataFolder) {
  if (IsListening()) return true;
  const std::string path = InstanceSocketPath(dataFolder);
  if (path.empty()) return false;
  if (IsSocketFile(path)) {
    if (ConnectUnixSocket(path, SocketClock::now() + kConnectTimeout).IsValid()) return false;  // another instance answers
    // Left over by a program that ended without closing it.
    ::unlink(path.c_str());
  }
  UnixSocket listener = ListenUnixSocket(path);
  if (!listener.IsValid()) return false;
  m_listener = std::move(listener);
  m_socketPath = path;
  m_listenerNotifier = new QSocketNotifier(static_cast<qintptr>(m_listener.Fd()), QSocketNotifier::Read, this);
  connect(m_listenerNotifier, &QSocketNotifier::activated, this, &InstanceChannel::OnNewConnection);
  return true;
}

bool InstanceChannel::IsListening() const {
  return m_listener.IsValid();
}

bool InstanceChannel::HandOver(const std::string& dataFolder, const QStringList& arguments, int patienceMs) {
  const std::string socketPath = InstanceSocketPath(dataFolder);
  std::vector<std::string> requests;
  for (const QString& argument : arguments) {
    if (argument == QLatin1String("-auto") || argument.isEmpty()) continue;
    // The running program has another current folder: hand over absolute paths.
    if (auto request = FormatOpenRequest(AbsoluteRequestPath(ToPath(argument)))) requests.push_back(*request);
  }
  requests.push_back(FormatFrontRequest());

  bool taken = false;
  for (const std::string& request : requests) {
    // The first request waits for a busy program; the rest follow at once.
    const auto deadline = SocketClock::now() + std::max(std::chrono::milliseconds(taken ? 0 : patienceMs), kReplyTimeout);
    const std::optional<InstanceReply> reply =
        Exchange(socketPath, request, deadline, !taken && patienceMs > 0);
    if (!reply || reply->kind != InstanceReply::Kind::Done) break;
    // Once the program took a request it is in charge; a later failure
    // must not start a second program that opens the same files again.
    taken = true;
  }
  return taken;
}

void InstanceChannel::OnNewConnection() {
  while (true) {
    UnixSocket socket = AcceptUnixSocket(m_listener.Fd());
    if (!socket.IsValid()) return;
    if (!SocketPeerIsOurUser(socket.Fd())) continue;  // closed unanswered
    new InstanceConnection(std::move(socket), this);
  }
}

void InstanceChannel::Answer(InstanceConnection* connection, const std::string& line) {
  const std::optional<InstanceRequest> request = ParseInstanceRequest(line);
  if (!request) {
    connection->Drop();
    return;
  }
  switch (request->kind) {
    case InstanceRequest::Kind::Open:
      // Acknowledged first: opening may show a message box, and the second
      // start must not wait for the user to close it.
      connection->Finish(FormatDoneReply());
      emit openRequested(FromPath(request->path));
      return;
    case InstanceRequest::Kind::Front:
      connection->Finish(FormatDoneReply());
      emit frontRequested();
      return;
    case InstanceRequest::Kind::Confirm:
      // A go-ahead for nothing.
      connection->Drop();
      return;
    case InstanceRequest::Kind::Clock: break;
  }
  if (!m_clockHandler) {
    connection->Finish(FormatNotOpenReply());
    return;
  }
  ClockRequest clock;
  clock.command = QString::fromStdString(request->command);
  clock.path = FromPath(request->path);
  clock.now = QString::fromStdString(request->now);
  clock.json = request->json;
  // Runs only when ctimer confirms that it is still waiting: a ctimer that
  // gave up while this program was busy has gone, and nothing runs for it.
  connection->waiting = clock;
  connection->SendAndWait(FormatReadyReply(), kConfirmTimeoutMs);
}

void InstanceChannel::RunClockRequest(InstanceConnection* connection, const ClockRequest& clock) {
  if (!m_clockHandler) {
    connection->Finish(FormatNotOpenReply());
    return;
  }
  // The handler may run a nested event loop; the connection may be gone after it.
  QPointer<InstanceConnection> guard(connection);
  const ClockReply reply = m_clockHandler(clock);
  if (!guard || guard->IsDropped()) return;
  if (!reply.handled) {
    connection->Finish(FormatNotOpenReply());
    return;
  }
  const int status = reply.exitStatus >= 0 && reply.exitStatus <= 255 ? reply.exitStatus : 2;
  std::optional<std::string> text =
      FormatHandledReply(status, reply.out.toStdString(), reply.err.toStdString());
  // The command ran: never let ctimer think it did not.
  if (!text) text = FormatHandledReply(status, "", "ctimer: the answer was too long to pass on\n");
  connection->Finish(*text);
}

}  // namespace ctimer::ui
