#pragma once
// ctimer's side of the running program's door: before a clock command or
// status works on a month file itself, ctimer asks the desktop program,
// which may have that file open, so the two never write the same file behind
// each other's back. Plain POSIX sockets; the protocol lives in the core.

#include <string>

namespace ctimer {

struct RunningProgramAnswer {
  enum class Outcome {
    NoProgram,  // nobody listens there (or another user does): work on the file
    NotOpen,    // the program does not show the file: work on the file
    Handled,    // the program did the work: print its texts, exit with its status
    NoAnswer,   // the request went out, but no valid answer came back in time
  };
  Outcome outcome = Outcome::NoProgram;
  int exitStatus = 0;
  std::string out;
  std::string err;
};

// Sends one request line to the program listening on socketPath and reads its
// reply, all within timeoutMs.
RunningProgramAnswer AskRunningProgram(const std::string& socketPath, const std::string& request,
                                       int timeoutMs);

}  // namespace ctimer
