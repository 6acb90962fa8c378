/*
 * Prompts on the controlling terminal with echo off, reads one line a byte at a time, and restores
 * the saved terminal settings before returning.
 */
#include "cli/terminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

namespace ctimer {

std::optional<std::string> AskPasswordOnTerminal(const std::string& prompt) {
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  termios saved {};
  if (::tcgetattr(fd, &saved) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  termios quiet = saved;
  quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
  // ECHONL still echoes the newline, so later output starts on its own line.
  quiet.c_lflag |= ECHONL;
  (void)!::write(fd, prompt.data(), prompt.size());
  ::tcsetattr(fd, TCSAFLUSH, &quiet);
  std::string line;
  bool gotLine = false;
  char c = 0;
  while (::read(fd, &c, 1) == 1) {
    if (c == '\n') {
      gotLine = true;
      break;
    }
    if (c != '\r') line += c;
  }
  ::tcsetattr(fd, TCSAFLUSH, &saved);
  ::close(fd);
  // End of input with nothing typed means giving up; text typed before end of input without a
  // newline is still returned.
  if (!gotLine && line.empty()) return std::nullopt;
  return line;
}

}  // namespace ctimer
