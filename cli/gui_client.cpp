#include "cli/gui_client.h"

#include "core/instance_message.h"
#include "core/unix_socket.h"

namespace ctimer {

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
  const auto deadline = SocketClock::now() + std::chrono::milliseconds(timeoutMs);
  const UnixSocket socket = ConnectUnixSocket(socketPath, deadline);
  if (!socket.IsValid() || !SocketPeerIsOurUser(socket.Fd()))
    return answer;  // NoProgram: nothing was sent (another user's socket is no program of ours)

  answer.outcome = RunningProgramAnswer::Outcome::NoAnswer;
  if (!SendAll(socket.Fd(), request, deadline)) return answer;
  const std::optional<InstanceReply> first = ParseInstanceReply(ReceiveLine(socket.Fd(), deadline, kMaxInstanceMessage));
  // "Not open here" runs nothing; an outcome straight away is one too.
  if (!first || first->kind != InstanceReply::Kind::Ready) {
    if (!TakeOutcome(first, answer)) answer.outcome = RunningProgramAnswer::Outcome::NoAnswer;
    return answer;
  }
  // Still waiting: confirm. Past the deadline ctimer has already given up
  // (and says so), so it must not confirm any more.
  if (SocketClock::now() >= deadline || !SendAll(socket.Fd(), FormatConfirmRequest(), deadline)) return answer;
  answer.outcome = RunningProgramAnswer::Outcome::NoOutcome;
  const auto outcomeDeadline = SocketClock::now() + std::chrono::milliseconds(timeoutMs);
  TakeOutcome(ParseInstanceReply(ReceiveLine(socket.Fd(), outcomeDeadline, kMaxInstanceMessage)), answer);
  return answer;
}

}  // namespace ctimer
