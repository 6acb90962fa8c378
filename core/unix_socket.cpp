/*
 * Owns Unix stream socket descriptors and drives them with POSIX calls bounded by a steady-clock
 * deadline. Every socket, accepted ones too, is close-on-exec and non-blocking, so connect, send
 * and recv return at once. WaitForSocket's poll does the waiting, for the time left until the
 * deadline. The connect, listen and accept calls return an invalid UnixSocket on failure. SendAll,
 * ReceiveLine and ReadAvailable loop over partial transfers and EINTR.
 */
#include "core/unix_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ctimer {

namespace {

#if defined(MSG_NOSIGNAL)
constexpr int kSendFlags = MSG_NOSIGNAL;  // a peer that went away must not kill us
#else
constexpr int kSendFlags = 0;
#endif

// Remaining time is rounded down to whole milliseconds, and is 0 once the deadline has passed, so
// poll returns at once. For example, 1.9 ms left gives 1.
int MillisecondsLeft(SocketClock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SocketClock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// The zeroed address keeps sun_path NUL-terminated. The path must be non-empty and leave at least
// one byte for that terminator.
bool FillAddress(const std::string& path, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

UnixSocket NewSocket() {
  return UnixSocket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

}  // namespace

// A self-move is a no-op; otherwise the own descriptor is closed before the other's is taken.
UnixSocket& UnixSocket::operator=(UnixSocket&& other) noexcept {
  if (this != &other) {
    Close();
    m_fd = other.Release();
  }
  return *this;
}

void UnixSocket::Close() {
  // Repeated calls close only once, since the descriptor is set to -1.
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

bool WaitForSocket(int fd, short events, SocketClock::time_point deadline) {
  while (true) {
    pollfd entry{fd, events, 0};
    // After EINTR, poll is retried with the recomputed time left. Time-out or any other error
    // gives false.
    const int ready = ::poll(&entry, 1, MillisecondsLeft(deadline));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

UnixSocket ConnectUnixSocket(const std::string& path, SocketClock::time_point deadline) {
  sockaddr_un address;
  if (!FillAddress(path, address)) return {};
  UnixSocket socket = NewSocket();
  if (!socket.IsValid()) return {};
  if (::connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return socket;
  // A listener whose backlog is full makes us wait.
  if (errno != EINPROGRESS && errno != EAGAIN) return {};
  if (!WaitForSocket(socket.Fd(), POLLOUT, deadline)) return {};
  int error = 0;
  socklen_t size = sizeof error;
  // A pending connect's outcome is read from SO_ERROR once the socket turns writable.
  if (::getsockopt(socket.Fd(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return {};
  return socket;
}

UnixSocket ListenUnixSocket(const std::string& path) {
  sockaddr_un address;
  if (!FillAddress(path, address)) {
    // ENAMETOOLONG is also reported for an empty path.
    errno = ENAMETOOLONG;
    return {};
  }
  UnixSocket socket = NewSocket();
  if (!socket.IsValid()) return {};
  // The socket lies in a folder of our own (0700); its mode says the same.
  if (::bind(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
  // If chmod or listen fails, the bound socket file is removed. errno is saved across unlink so
  // the caller sees the original error.
  if (::chmod(path.c_str(), 0600) != 0 || ::listen(socket.Fd(), 16) != 0) {
    const int error = errno;
    ::unlink(path.c_str());
    errno = error;
    return {};
  }
  return socket;
}

UnixSocket AcceptUnixSocket(int listeningFd) {
  while (true) {
    const int fd = ::accept4(listeningFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    // Only EINTR is retried. With no waiting connection, or any other error, the -1 descriptor
    // yields an invalid socket.
    if (fd >= 0 || errno != EINTR) return UnixSocket(fd);
  }
}

bool IsSocketFile(const std::string& path) {
  struct stat info {};
  // lstat is used so a link to a socket is not followed.
  return ::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool SendAll(int fd, std::string_view bytes, SocketClock::time_point deadline) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, kSendFlags);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitForSocket(fd, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

std::string ReceiveLine(int fd, SocketClock::time_point deadline, std::size_t maxBytes) {
  std::string bytes;
  char buffer[4096];
  // Data already held is searched for a newline before reading more, and bytes after the newline
  // are dropped. Once more than maxBytes have arrived, the result is empty even if a newline is
  // among them.
  while (bytes.size() <= maxBytes) {
    if (const std::size_t end = bytes.find('\n'); end != std::string::npos) return bytes.substr(0, end + 1);
    if (!WaitForSocket(fd, POLLIN, deadline)) return {};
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

bool ReadAvailable(int fd, std::string& buffer, std::size_t limit) {
  char chunk[4096];
  // Stops with true when nothing more is waiting or buffer has passed limit, which a 4096-byte
  // chunk can overshoot. A closed peer (0) or an error returns false.
  while (buffer.size() <= limit) {
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n > 0) {
      buffer.append(chunk, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return true;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace ctimer
