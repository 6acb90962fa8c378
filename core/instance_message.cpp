/*
 * Builds and parses the one-line messages that program instances exchange over a Unix socket, and
 * picks that socket's path. Each message is "CTIMER1", space-separated fields and a newline.
 * Fields that carry paths or output are percent-escaped, so they hold no spaces or newlines.
 * SplitLine and the two parsers accept each request or reply word only with its exact field count.
 * The socket path joins a hash of the data folder to a per-user runtime folder whose owner and
 * mode are checked.
 */
#include "core/instance_message.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/date_time.h"
#include "core/file_io.h"

namespace ctimer {

namespace {

// Every message starts with this word; SplitLine rejects any line that starts with another.
constexpr std::string_view kVersion = "CTIMER1";
// sun_path holds 108 bytes including the terminating zero.
constexpr std::size_t kMaxSocketPath = 107;

// Space must be escaped because it separates fields, and '%' because it starts an escape.
bool IsPlainByte(unsigned char c) {
  return c >= 0x21 && c <= 0x7E && c != '%';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsClockCommand(std::string_view command) {
  return command == "begin" || command == "break" || command == "continue" || command == "end" ||
         command == "status";
}

bool IsValidNow(std::string_view now) {
  DateTime ignored;
  return now.empty() || ParseDateTime(std::string(now), ignored);
}

// Rejects a line longer than kMaxInstanceMessage, the bound SplitLine applies on receipt, so every
// message built here stays within it.
std::optional<std::string> Finish(std::string line) {
  line += '\n';
  if (line.size() > kMaxInstanceMessage) return std::nullopt;
  return line;
}

// The fields after the version word, split at single spaces (an empty field
// is two spaces in a row). Nothing when the line is malformed.
std::optional<std::vector<std::string_view>> SplitLine(std::string_view message) {
  // Exactly one newline, at the very end, is required, so a line cut short or two lines joined are
  // rejected.
  if (message.size() > kMaxInstanceMessage || message.empty() || message.back() != '\n') return std::nullopt;
  message.remove_suffix(1);
  if (message.find('\n') != std::string_view::npos) return std::nullopt;
  std::vector<std::string_view> fields;
  std::size_t from = 0;
  while (true) {
    const std::size_t space = message.find(' ', from);
    fields.push_back(
        message.substr(from, space == std::string_view::npos ? std::string_view::npos : space - from));
    if (space == std::string_view::npos) break;
    from = space + 1;
  }
  // Needs the version word and at least one field: "CTIMER1 GO\n" gives {"GO"}, while "CTIMER1 GO
  // \n" gives {"GO", ""}, which the parsers then reject.
  if (fields.size() < 2 || fields[0] != kVersion) return std::nullopt;
  fields.erase(fields.begin());
  return fields;
}

std::optional<int> ParseStatus(std::string_view text) {
  // At most three digits and no sign, bounded to 0 to 255 like an exit status; "256" and "0255"
  // fail.
  if (text.empty() || text.size() > 3) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > 255) return std::nullopt;
  return value;
}

// 64-bit FNV-1a: stable across runs, builds and machines.
std::uint64_t StableHash(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

// Each byte outside IsPlainByte becomes '%' and two upper-case hex digits, e.g. space gives "%20"
// and newline "%0A". An empty input gives an empty field.
std::string EscapeField(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    if (IsPlainByte(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

// Accepts both hex cases but fails on a raw byte EscapeField would never emit, or on a '%' without
// two hex digits after it, e.g. "%2" at the end.
std::optional<std::string> UnescapeField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto c = static_cast<unsigned char>(field[i]);
    if (c == '%') {
      if (i + 2 >= field.size()) return std::nullopt;
      const int high = HexValue(field[i + 1]);
      const int low = HexValue(field[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else if (IsPlainByte(c)) {
      out += static_cast<char>(c);
    } else {
      return std::nullopt;
    }
  }
  return out;
}

std::optional<std::string> FormatOpenRequest(std::string_view path) {
  if (path.empty()) return std::nullopt;
  return Finish(std::string(kVersion) + " OPEN " + EscapeField(path));
}

std::string FormatFrontRequest() {
  return std::string(kVersion) + " FRONT\n";
}

std::optional<std::string> FormatClockRequest(std::string_view command, std::string_view path,
                                              std::string_view now, bool json) {
  // now may be empty or any text ParseDateTime accepts; the json flag travels as "1" or "0".
  if (!IsClockCommand(command) || path.empty() || !IsValidNow(now)) return std::nullopt;
  return Finish(std::string(kVersion) + " CLOCK " + std::string(command) + " " + EscapeField(path) + " " +
                EscapeField(now) + " " + (json ? "1" : "0"));
}

std::string FormatConfirmRequest() {
  return std::string(kVersion) + " GO\n";
}

std::string FormatReadyReply() {
  return std::string(kVersion) + " READY\n";
}

std::string FormatDoneReply() {
  return std::string(kVersion) + " DONE\n";
}

std::string FormatNotOpenReply() {
  return std::string(kVersion) + " NOTOPEN\n";
}

// The status range matches ParseStatus, so a reply built here parses back.
std::optional<std::string> FormatHandledReply(int exitStatus, std::string_view out, std::string_view err) {
  if (exitStatus < 0 || exitStatus > 255) return std::nullopt;
  return Finish(std::string(kVersion) + " HANDLED " + std::to_string(exitStatus) + " " + EscapeField(out) +
                " " + EscapeField(err));
}

std::optional<InstanceRequest> ParseInstanceRequest(std::string_view message) {
  const auto fields = SplitLine(message);
  if (!fields) return std::nullopt;
  const std::vector<std::string_view>& f = *fields;
  InstanceRequest request;
  if (f[0] == "FRONT" && f.size() == 1) {
    request.kind = InstanceRequest::Kind::Front;
    return request;
  }
  if (f[0] == "GO" && f.size() == 1) {
    request.kind = InstanceRequest::Kind::Confirm;
    return request;
  }
  if (f[0] == "OPEN" && f.size() == 2) {
    auto path = UnescapeField(f[1]);
    if (!path || path->empty()) return std::nullopt;
    request.kind = InstanceRequest::Kind::Open;
    request.path = std::move(*path);
    return request;
  }
  // Repeats the checks of FormatClockRequest on the received fields: command, path, now and the
  // json flag.
  if (f[0] == "CLOCK" && f.size() == 5) {
    auto path = UnescapeField(f[2]);
    auto now = UnescapeField(f[3]);
    if (!IsClockCommand(f[1]) || !path || path->empty() || !now || !IsValidNow(*now)) return std::nullopt;
    if (f[4] != "0" && f[4] != "1") return std::nullopt;
    request.kind = InstanceRequest::Kind::Clock;
    request.command = std::string(f[1]);
    request.path = std::move(*path);
    request.now = std::move(*now);
    request.json = f[4] == "1";
    return request;
  }
  return std::nullopt;
}

std::optional<InstanceReply> ParseInstanceReply(std::string_view message) {
  const auto fields = SplitLine(message);
  if (!fields) return std::nullopt;
  const std::vector<std::string_view>& f = *fields;
  InstanceReply reply;
  if (f[0] == "DONE" && f.size() == 1) {
    reply.kind = InstanceReply::Kind::Done;
    return reply;
  }
  if (f[0] == "NOTOPEN" && f.size() == 1) {
    reply.kind = InstanceReply::Kind::NotOpen;
    return reply;
  }
  if (f[0] == "READY" && f.size() == 1) {
    reply.kind = InstanceReply::Kind::Ready;
    return reply;
  }
  if (f[0] == "HANDLED" && f.size() == 4) {
    const auto status = ParseStatus(f[1]);
    auto out = UnescapeField(f[2]);
    auto err = UnescapeField(f[3]);
    if (!status || !out || !err) return std::nullopt;
    reply.kind = InstanceReply::Kind::Handled;
    reply.exitStatus = *status;
    reply.out = std::move(*out);
    reply.err = std::move(*err);
    return reply;
  }
  return std::nullopt;
}

// Made absolute against the current directory, with "." and ".." folded lexically, without
// following links. On error the path is returned as given.
std::string AbsoluteRequestPath(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return path;
  return absolute.lexically_normal().string();
}

// The name carries 16 hex digits of the hash of the data folder with one trailing separator, so
// "/d" and "/d/" share a socket. The result is empty for an empty runtime folder or a path over
// 107 bytes.
std::string InstanceSocketPath(const std::string& dataFolder, const std::string& runtimeFolder) {
  static constexpr char kHex[] = "0123456789abcdef";
  if (runtimeFolder.empty()) return {};
  const std::uint64_t hash = StableHash(WithTrailingSeparator(dataFolder));
  std::string name = "corvane-timer-";
  for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(hash >> shift) & 0x0F];
  name += ".sock";
  const std::string path = WithTrailingSeparator(runtimeFolder) + name;
  return path.size() <= kMaxSocketPath ? path : std::string();
}

std::string PrivateRuntimeFolder(unsigned userId, const std::string& runUserRoot,
                                 const std::string& tmpRoot) {
  const std::string uid = std::to_string(userId);
  struct stat info {};
  // The session's runtime folder, when the system made one for us.
  const std::string run = WithTrailingSeparator(runUserRoot) + uid;
  // lstat is used, so a link does not qualify. The folder must be a real directory owned by userId
  // and not writable by group or others.
  if (::lstat(run.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == userId &&
      (info.st_mode & (S_IWGRP | S_IWOTH)) == 0)
    return run;
  // Else one of our own in the shared temporary folder. mkdir does not
  // follow a link, and what is there already must be exactly ours.
  const std::string own = WithTrailingSeparator(tmpRoot) + "corvane-timer-" + uid;
  if (::mkdir(own.c_str(), 0700) == 0)
    ::chmod(own.c_str(), 0700);  // whatever the umask took away
  else if (errno != EEXIST)
    return {};
  // A folder that was already there passes only as a directory owned by userId with mode exactly
  // 0700.
  if (::lstat(own.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != userId ||
      (info.st_mode & 07777) != 0700)
    return {};
  return own;
}

// Accepts a peer only when its user id equals this process's real user id. SO_PEERCRED is used
// where defined, getpeereid elsewhere, and a failed query rejects the peer.
bool SocketPeerIsOurUser(int socketDescriptor) {
#if defined(SO_PEERCRED)
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
  return credentials.uid == ::getuid();
#else
  uid_t uid = 0;
  gid_t gid = 0;
  if (::getpeereid(socketDescriptor, &uid, &gid) != 0) return false;
  return uid == ::getuid();
#endif
}

// When no private runtime folder can be had, the runtime folder is empty and so is the socket
// path.
std::string InstanceSocketPath(const std::string& dataFolder) {
  return InstanceSocketPath(dataFolder, PrivateRuntimeFolder(::getuid()));
}

}  // namespace ctimer
