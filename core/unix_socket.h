#pragma once
// Unix stream sockets for the instance channel, on plain POSIX calls so
// that neither ctimer nor the program needs a network library for them.
// Every blocking step is bounded by a deadline; the descriptors are
// non-blocking, so the program's event loop can also drive them.

#include <chrono>
#include <string>
#include <string_view>

namespace ctimer {

using SocketClock = std::chrono::steady_clock;

// Owns one socket descriptor.
class UnixSocket {
 public:
  UnixSocket() = default;
  explicit UnixSocket(int fd) : m_fd(fd) {}
  ~UnixSocket() { Close(); }
  UnixSocket(UnixSocket&& other) noexcept : m_fd(other.Release()) {}
  UnixSocket& operator=(UnixSocket&& other) noexcept;
  UnixSocket(const UnixSocket&) = delete;
  UnixSocket& operator=(const UnixSocket&) = delete;

  bool IsValid() const { return m_fd >= 0; }
  int Fd() const { return m_fd; }
  int Release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
  }
  void Close();

 private:
  int m_fd = -1;
};

// Connects to the socket at path; invalid when nobody listens there (or
// the path does not fit a socket address) before the deadline.
UnixSocket ConnectUnixSocket(const std::string& path, SocketClock::time_point deadline);

// Binds and listens at path, readable by our user alone. The caller has
// made sure nothing else lies at path. Invalid on failure, with errno set.
UnixSocket ListenUnixSocket(const std::string& path);

// Takes a waiting connection of a listening socket; invalid when none waits.
UnixSocket AcceptUnixSocket(int listeningFd);

// Whether the file at path is a socket (not following a link).
bool IsSocketFile(const std::string& path);

// Waits until fd is ready for events (POLLIN, POLLOUT) or the deadline
// passes.
bool WaitForSocket(int fd, short events, SocketClock::time_point deadline);

// Writes all bytes before the deadline; a peer that went away is a failure,
// never a signal.
bool SendAll(int fd, std::string_view bytes, SocketClock::time_point deadline);

// One line with its "\n", read before the deadline; empty when none came,
// the peer closed first or the line grew beyond maxBytes.
std::string ReceiveLine(int fd, SocketClock::time_point deadline, std::size_t maxBytes);

// Appends what is there to buffer without waiting, until buffer holds
// more than limit bytes. False when the peer has closed or the socket
// failed (what came before that is still appended).
bool ReadAvailable(int fd, std::string& buffer, std::size_t limit);

}  // namespace ctimer
