#pragma once
// The line protocol between a second start or the ctimer command and the
// running program. One request per connection, one reply to it; each is a
// single line "CTIMER1 VERB field ..." ended by "\n". Fields are separated by
// one space and percent-escaped, so any bytes (Linux paths are arbitrary
// bytes) survive. Anything malformed, of another version or longer than
// kMaxInstanceMessage is rejected whole.
//
// A clock request is run only on a second word from ctimer: the program
// answers READY when it reads the request, ctimer confirms with GO while it
// is still waiting, and only then the command runs and its outcome comes
// back (HANDLED or NOTOPEN). A ctimer that gave up and went away never
// confirms, so nothing runs behind its back.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ctimer {

inline constexpr std::size_t kMaxInstanceMessage = 64 * 1024;

struct InstanceRequest {
  enum class Kind { Open, Front, Clock, Confirm };
  Kind kind = Kind::Front;
  std::string path;     // Open, Clock: never empty
  std::string command;  // Clock: begin, break, continue, end or status
  std::string now;      // Clock: "YYYY-MM-DD HH:MM:SS" or empty (the program's clock)
  bool json = false;    // Clock
};

struct InstanceReply {
  enum class Kind { Done, Handled, NotOpen, Ready };
  Kind kind = Kind::Done;  // Done: an Open or Front request was taken; Ready: confirm the clock request
  int exitStatus = 0;      // Handled: 0..255
  std::string out;         // Handled: what ctimer prints on standard output
  std::string err;         // Handled: and on standard error
};

// Each formatter gives the whole line with its "\n", or nothing when the
// line would be longer than kMaxInstanceMessage or a field is not valid.
std::optional<std::string> FormatOpenRequest(std::string_view path);
std::string FormatFrontRequest();
std::optional<std::string> FormatClockRequest(std::string_view command, std::string_view path,
                                              std::string_view now, bool json);
// ctimer's go-ahead after READY.
std::string FormatConfirmRequest();
std::string FormatReadyReply();
std::string FormatDoneReply();
std::string FormatNotOpenReply();
std::optional<std::string> FormatHandledReply(int exitStatus, std::string_view out, std::string_view err);

// message is one line with its "\n" and nothing after it.
std::optional<InstanceRequest> ParseInstanceRequest(std::string_view message);
std::optional<InstanceReply> ParseInstanceReply(std::string_view message);

// Percent-escaping of one field: bytes outside "!".."~" and "%" become
// "%XX". Unescape refuses a stray "%", bad hex digits and unescaped bytes
// outside "!".."~".
std::string EscapeField(std::string_view bytes);
std::optional<std::string> UnescapeField(std::string_view field);

// How both ends name a file: absolute (against the current folder) and
// lexically normal, without following links.
std::string AbsoluteRequestPath(const std::string& path);

// Whether the process at the other end of a connected Unix socket runs as
// our user. Both ends check it: only the user's own processes may talk.
bool SocketPeerIsOurUser(int socketDescriptor);

// The folder of this user's sockets, found the same way in a desktop
// session, under cron and over ssh (no environment variable decides):
// runUserRoot/UID when it is a directory of this user that no one else may
// write, else tmpRoot/corvane-timer-UID, created 0700 and used only while it
// is a real directory of this user with mode 0700. Empty when neither is
// safe: another user could have put it there first.
std::string PrivateRuntimeFolder(unsigned userId, const std::string& runUserRoot = "/run/user",
                                 const std::string& tmpRoot = "/tmp");

// Where the running program of a data folder listens: in the private
// runtime folder of our user, named with a short stable hash of the data
// folder. Empty when there is no safe folder or the path would not fit a
// Unix socket address.
std::string InstanceSocketPath(const std::string& dataFolder);
// The same inside a given folder.
std::string InstanceSocketPath(const std::string& dataFolder, const std::string& runtimeFolder);

}  // namespace ctimer
