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
    NoAnswer,   // no READY in time: ctimer went away unconfirmed and nothing ran
    NoOutcome,  // confirmed, so the command may have run, but no outcome came in time
  };
  Outcome outcome = Outcome::NoProgram;
  int exitStatus = 0;
  std::string out;
  std::string err;
};

// Sends one clock request to the program listening on socketPath. The
// program answers READY when it reads it; only if that comes within
// timeoutMs does ctimer confirm (GO), and the program runs the command and
// sends its outcome, which ctimer waits for another timeoutMs. A program
// that was too busy to answer in time finds ctimer gone and runs nothing.
RunningProgramAnswer AskRunningProgram(const std::string& socketPath, const std::string& request,
                                       int timeoutMs);

}  // namespace ctimer
