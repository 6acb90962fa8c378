#include "cli/gui_client.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/instance_message.h"

namespace ctimer {

namespace {

using Clock = std::chrono::steady_clock;

class Socket {
 public:
  Socket() : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return m_fd; }

 private:
  int m_fd;
};

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool WaitFor(int fd, short events, Clock::time_point deadline) {
  while (true) {
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, MillisecondsLeft(deadline));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

bool Connect(int fd, const std::string& path, Clock::time_point deadline) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  const int flags = ::fcntl(fd, F_GETFL, 0);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
  if (errno != EINPROGRESS && errno != EAGAIN) return false;
  if (!WaitFor(fd, POLLOUT, deadline)) return false;
  int error = 0;
  socklen_t size = sizeof error;
  return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

bool SendAll(int fd, const std::string& bytes, Clock::time_point deadline) {
#if defined(MSG_NOSIGNAL)
  const int flags = MSG_NOSIGNAL;  // a peer that went away must not kill ctimer
#else
  const int flags = 0;
#endif
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, flags);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      if (!WaitFor(fd, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// One line with its "\n"; empty when none came in time or it is too long.
std::string ReceiveLine(int fd, Clock::time_point deadline) {
  std::string bytes;
  char buffer[4096];
  while (bytes.size() <= kMaxInstanceMessage) {
    if (const std::size_t end = bytes.find('\n'); end != std::string::npos) return bytes.substr(0, end + 1);
    if (!WaitFor(fd, POLLIN, deadline)) return {};
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      continue;
    } else {
      return {};
    }
  }
  return {};
}

}  // namespace

namespace {

// Fills answer from an outcome line; false when it is none.
bool TakeOutcome(const std::optional<InstanceReply>& reply, RunningProgramAnswer& answer) {
  if (!reply) return false;
  switch (reply->kind) {
    case InstanceReply::Kind::NotOpen: answer.outcome = RunningProgramAnswer::Outcome::NotOpen; return true;
    case InstanceReply::Kind::Handled:
      answer.outcome = RunningProgramAnswer::Outcome::Handled;
      answer.exitStatus = reply->exitStatus;
      answer.out = reply->out;
      answer.err = reply->err;
      return true;
    case InstanceReply::Kind::Done:
    case InstanceReply::Kind::Ready: break;  // not an outcome of a clock request
  }
  return false;
}

}  // namespace

RunningProgramAnswer AskRunningProgram(const std::string& socketPath, const std::string& request,
                                       int timeoutMs) {
  RunningProgramAnswer answer;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  Socket socket;
  if (socket.fd() < 0 || !Connect(socket.fd(), socketPath, deadline) || !SocketPeerIsOurUser(socket.fd()))
    return answer;  // NoProgram: nothing was sent (another user's socket is no program of ours)

  answer.outcome = RunningProgramAnswer::Outcome::NoAnswer;
  if (!SendAll(socket.fd(), request, deadline)) return answer;
  const std::optional<InstanceReply> first = ParseInstanceReply(ReceiveLine(socket.fd(), deadline));
  // "Not open here" runs nothing; an outcome straight away is one too.
  if (!first || first->kind != InstanceReply::Kind::Ready) {
    if (!TakeOutcome(first, answer)) answer.outcome = RunningProgramAnswer::Outcome::NoAnswer;
    return answer;
  }
  // Still waiting: confirm. Past the deadline ctimer has already given up
  // (and says so), so it must not confirm any more.
  if (Clock::now() >= deadline || !SendAll(socket.fd(), FormatConfirmRequest(), deadline)) return answer;
  answer.outcome = RunningProgramAnswer::Outcome::NoOutcome;
  const Clock::time_point outcomeDeadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  TakeOutcome(ParseInstanceReply(ReceiveLine(socket.fd(), outcomeDeadline)), answer);
  return answer;
}

}  // namespace ctimer
