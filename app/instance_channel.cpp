#include "app/instance_channel.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include "core/instance_message.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr int kReplyTimeoutMs = 3000;

// One request line and its reply, on a connection of its own.
std::optional<InstanceReply> Exchange(const QString& socketPath, const std::string& request) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return std::nullopt;
  if (!SocketPeerIsOurUser(static_cast<int>(socket.socketDescriptor()))) return std::nullopt;
  socket.write(request.data(), static_cast<qint64>(request.size()));
  if (!socket.waitForBytesWritten(kReplyTimeoutMs)) return std::nullopt;
  QByteArray reply;
  while (!reply.contains('\n') && reply.size() <= static_cast<qsizetype>(kMaxInstanceMessage)) {
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(kReplyTimeoutMs)) break;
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

bool InstanceChannel::HandOver(const std::string& dataFolder, const QStringList& arguments) {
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
    const std::optional<InstanceReply> reply = Exchange(socketPath, request);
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
    // A client that never finishes its request is dropped.
    QTimer::singleShot(kRequestTimeoutMs, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    if (socket->bytesAvailable() > 0) OnReadyRead(socket);
  }
}

void InstanceChannel::OnReadyRead(QLocalSocket* socket) {
  // The request so far lives on the socket itself until its line is complete.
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
  Answer(socket, buffer.left(end + 1));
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
