#include "app/instance_channel.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "core/instance_message.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr int kReplyTimeoutMs = 3000;

// Milliseconds left before deadline, at least 1 (0 would mean no wait at all).
int Left(const QDeadlineTimer& deadline) {
  return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 1, 24 * 3600 * 1000));
}

// One request line and its reply, on a connection of its own, all before
// deadline. With retryConnect a program that is starting (not listening
// yet) is given until then too; a busy one (not reading yet) always is.

std::optional<InstanceReply> Exchange(const QString& socketPath, const std::string& request,
                                      const QDeadlineTimer& deadline, bool retryConnect) {
  QLocalSocket socket;
  while (true) {
    socket.connectToServer(socketPath);
    if (socket.waitForConnected(std::min(Left(deadline), kConnectTimeoutMs))) break;
    socket.abort();
    if (!retryConnect || deadline.hasExpired()) return std::nullopt;
    QThread::msleep(100);
  }
  if (!SocketPeerIsOurUser(static_cast<int>(socket.socketDescriptor()))) return std::nullopt;
  socket.write(request.data(), static_cast<qint64>(request.size()));
  if (!socket.waitForBytesWritten(Left(deadline))) return std::nullopt;
  QByteArray reply;
  while (!reply.contains('\n') && reply.size() <= static_cast<qsizetype>(kMaxInstanceMessage)) {
    if (socket.bytesAvailable() == 0 &&
        (deadline.hasExpired() || !socket.waitForReadyRead(Left(deadline))))
      break;
    reply += socket.readAll();
  }
  const qsizetype end = reply.indexOf('\n');
  if (end < 0) return std::nullopt;
  return ParseInstanceReply(std::string_view(reply.constData(), static_cast<std::size_t>(end + 1)));
}

void Send(QLocalSocket* socket, const std::string& reply) {
  socket->write(reply.data(), static_cast<qint64>(reply.size()));
  socket->flush();
  socket->disconnectFromServer();
}

}  // namespace

InstanceChannel::InstanceChannel(QObject* parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel() {
  if (m_server) m_server->close();  // removes the socket file
}

QString InstanceChannel::SocketPath(const std::string& dataFolder) {
  return FromPath(InstanceSocketPath(dataFolder));
}

bool InstanceChannel::Listen(const std::string& dataFolder) {
  if (IsListening()) return true;
  const QString path = SocketPath(dataFolder);
  if (QFileInfo::exists(path)) {
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(kConnectTimeoutMs)) return false;  // another instance answers
    // Left over by a program that ended without closing it.
    QLocalServer::removeServer(path);
  }
  auto* server = new QLocalServer(this);
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(path)) {
    delete server;
    return false;
  }
  m_server = server;
  connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::OnNewConnection);
  return true;
}

bool InstanceChannel::IsListening() const {
  return m_server && m_server->isListening();
}

bool InstanceChannel::HandOver(const std::string& dataFolder, const QStringList& arguments, int patienceMs) {
  const QString socketPath = SocketPath(dataFolder);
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
    const QDeadlineTimer deadline(taken ? kReplyTimeoutMs : std::max(patienceMs, kReplyTimeoutMs));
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
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!SocketPeerIsOurUser(static_cast<int>(socket->socketDescriptor()))) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    // A client that never finishes its request (or its confirmation) is dropped.
    auto* deadline = new QTimer(socket);
    deadline->setObjectName(QStringLiteral("deadline"));
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    deadline->start(kRequestTimeoutMs);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    if (socket->bytesAvailable() > 0) OnReadyRead(socket);
  }
}

void InstanceChannel::OnReadyRead(QLocalSocket* socket) {
  // The line so far lives on the socket itself until it is complete.
  QByteArray buffer = socket->property("request").toByteArray() + socket->readAll();
  const qsizetype end = buffer.indexOf('\n');
  if (end < 0) {
    if (buffer.size() > static_cast<qsizetype>(kMaxInstanceMessage)) {
      socket->abort();
      socket->deleteLater();
      return;
    }
    socket->setProperty("request", buffer);
    return;
  }
  disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
  socket->setProperty("request", QVariant());
  const QByteArray line = buffer.left(end + 1);
  const QVariant waiting = socket->property("clockRequest");
  if (!waiting.isValid()) {
    Answer(socket, line);
    return;
  }
  // The second line of a clock request: ctimer's go-ahead, nothing else.
  const std::optional<InstanceRequest> confirm =
      ParseInstanceRequest(std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
  if (!confirm || confirm->kind != InstanceRequest::Kind::Confirm) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  if (auto* deadline = socket->findChild<QTimer*>(QStringLiteral("deadline"))) deadline->stop();
  RunClockRequest(socket, waiting.value<ClockRequest>());
}

void InstanceChannel::Answer(QLocalSocket* socket, const QByteArray& line) {
  const std::optional<InstanceRequest> request =
      ParseInstanceRequest(std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
  if (!request) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  switch (request->kind) {
    case InstanceRequest::Kind::Open:
      // Acknowledged first: opening may show a message box, and the second
      // start must not wait for the user to close it.
      Send(socket, FormatDoneReply());
      emit openRequested(FromPath(request->path));
      return;
    case InstanceRequest::Kind::Front:
      Send(socket, FormatDoneReply());
      emit frontRequested();
      return;
    case InstanceRequest::Kind::Confirm:
      // A go-ahead for nothing.
      socket->abort();
      socket->deleteLater();
      return;
    case InstanceRequest::Kind::Clock: break;
  }
  if (!m_clockHandler) {
    Send(socket, FormatNotOpenReply());
    return;
  }
  ClockRequest clock;
  clock.command = QString::fromStdString(request->command);
  clock.path = FromPath(request->path);
  clock.now = QString::fromStdString(request->now);
  clock.json = request->json;
  // Runs only when ctimer confirms that it is still waiting: a ctimer that
  // gave up while this program was busy has gone, and nothing runs for it.
  socket->setProperty("clockRequest", QVariant::fromValue(clock));
  const std::string ready = FormatReadyReply();
  socket->write(ready.data(), static_cast<qint64>(ready.size()));
  socket->flush();
  if (auto* deadline = socket->findChild<QTimer*>(QStringLiteral("deadline")))
    deadline->start(kConfirmTimeoutMs);
  connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
  if (socket->bytesAvailable() > 0) OnReadyRead(socket);
}

void InstanceChannel::RunClockRequest(QLocalSocket* socket, const ClockRequest& clock) {
  if (!m_clockHandler) {
    Send(socket, FormatNotOpenReply());
    return;
  }
  // The handler may run a nested event loop; the connection may be gone after it.
  QPointer<QLocalSocket> guard(socket);
  const ClockReply reply = m_clockHandler(clock);
  if (!guard) return;
  if (!reply.handled) {
    Send(socket, FormatNotOpenReply());
    return;
  }
  const int status = reply.exitStatus >= 0 && reply.exitStatus <= 255 ? reply.exitStatus : 2;
  std::optional<std::string> text =
      FormatHandledReply(status, reply.out.toStdString(), reply.err.toStdString());
  // The command ran: never let ctimer think it did not.
  if (!text) text = FormatHandledReply(status, "", "ctimer: the answer was too long to pass on\n");
  Send(socket, *text);
}

}  // namespace ctimer::ui
