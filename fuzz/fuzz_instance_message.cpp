// The running program reads requests from any local process of the user,
// and ctimer reads the replies: both parsers must take any bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/instance_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  using namespace ctimer;

  // What parses must format back to the same request.
  if (const auto request = ParseInstanceRequest(bytes)) {
    std::optional<std::string> again;
    switch (request->kind) {
      case InstanceRequest::Kind::Open: again = FormatOpenRequest(request->path); break;
      case InstanceRequest::Kind::Front: again = FormatFrontRequest(); break;
      case InstanceRequest::Kind::Confirm: again = FormatConfirmRequest(); break;
      case InstanceRequest::Kind::Clock:
        again = FormatClockRequest(request->command, request->path, request->now, request->json);
        break;
    }
    if (!again) std::abort();
    const auto reparsed = ParseInstanceRequest(*again);
    if (!reparsed || reparsed->kind != request->kind || reparsed->path != request->path ||
        reparsed->now != request->now ||
        reparsed->command != request->command || reparsed->json != request->json)
      std::abort();
  }
  if (const auto reply = ParseInstanceReply(bytes)) {
    // A word-only reply is exactly its formatted line.
    if (reply->kind == InstanceReply::Kind::Ready && bytes != FormatReadyReply()) std::abort();
    if (reply->kind == InstanceReply::Kind::Done && bytes != FormatDoneReply()) std::abort();
    if (reply->kind == InstanceReply::Kind::NotOpen && bytes != FormatNotOpenReply()) std::abort();
    if (reply->kind == InstanceReply::Kind::Handled) {
      const auto again = FormatHandledReply(reply->exitStatus, reply->out, reply->err);
      if (!again) std::abort();
      const auto reparsed = ParseInstanceReply(*again);
      if (!reparsed || reparsed->out != reply->out || reparsed->err != reply->err ||
          reparsed->exitStatus != reply->exitStatus)
        std::abort();
    }
  }
  // Any bytes as a field round-trip through the escaping.
  const auto unescaped = UnescapeField(EscapeField(bytes));
  if (!unescaped || *unescaped != bytes) std::abort();
  return 0;
}
