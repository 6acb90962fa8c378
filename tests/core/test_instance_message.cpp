#include <gtest/gtest.h>

#include <string>

#include "core/instance_message.h"

namespace ctimer {
namespace {

std::string AllBytes() {
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  return bytes;
}

TEST(InstanceMessage, requestsRoundTrip_anyBytesInPathAndFields) {
  const std::string path = "/home/u/M\xE4rz " + AllBytes() + " %41 x";
  const auto open = FormatOpenRequest(path);
  ASSERT_TRUE(open);
  EXPECT_EQ(open->rfind("CTIMER1 OPEN ", 0), 0u);
  EXPECT_EQ(open->find('\n'), open->size() - 1);
  const auto parsedOpen = ParseInstanceRequest(*open);
  ASSERT_TRUE(parsedOpen);
  EXPECT_EQ(parsedOpen->kind, InstanceRequest::Kind::Open);
  EXPECT_EQ(parsedOpen->path, path);

  const auto front = ParseInstanceRequest(FormatFrontRequest());
  ASSERT_TRUE(front);
  EXPECT_EQ(front->kind, InstanceRequest::Kind::Front);

  struct Case {
    const char* command;
    const char* now;
    bool json;
  };
  for (const Case& c : {Case{"begin", "2026-03-02 08:00:00", false}, Case{"break", "", false},
                        Case{"continue", "", false}, Case{"end", "", false}, Case{"status", "", true}}) {
    const auto line = FormatClockRequest(c.command, path, c.now, c.json);
    ASSERT_TRUE(line) << c.command;
    const auto clock = ParseInstanceRequest(*line);
    ASSERT_TRUE(clock) << *line;
    EXPECT_EQ(clock->kind, InstanceRequest::Kind::Clock);
    EXPECT_EQ(clock->command, c.command);
    EXPECT_EQ(clock->path, path);
    EXPECT_EQ(clock->now, c.now);
    EXPECT_EQ(clock->json, c.json);
  }
}

TEST(InstanceMessage, repliesRoundTrip) {
  const std::string out = "working work 01:00 (00:00)\n{\"a\":\"\xC3\xA4\"}\r\n";
  const std::string err = "ctimer: end is not possible now: today is not-begun\n" + AllBytes();
  const auto handled = FormatHandledReply(1, out, err);
  ASSERT_TRUE(handled);
  const auto reply = ParseInstanceReply(*handled);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->kind, InstanceReply::Kind::Handled);
  EXPECT_EQ(reply->exitStatus, 1);
  EXPECT_EQ(reply->out, out);
  EXPECT_EQ(reply->err, err);

  const auto empty = ParseInstanceReply(*FormatHandledReply(0, "", ""));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->out, "");
  EXPECT_EQ(empty->err, "");

  EXPECT_EQ(ParseInstanceReply(FormatNotOpenReply())->kind, InstanceReply::Kind::NotOpen);
  EXPECT_EQ(ParseInstanceReply(FormatDoneReply())->kind, InstanceReply::Kind::Done);
}

TEST(InstanceMessage, formattersRefuseWhatTheParserWouldRefuse) {
  EXPECT_FALSE(FormatOpenRequest(""));
  EXPECT_FALSE(FormatClockRequest("delete", "/a.ctf", "", false));
  EXPECT_FALSE(FormatClockRequest("begin", "", "", false));
  EXPECT_FALSE(FormatClockRequest("begin", "/a.ctf", "yesterday", false));
  EXPECT_FALSE(FormatHandledReply(-1, "", ""));
  EXPECT_FALSE(FormatHandledReply(256, "", ""));
  // Escaping triples a byte outside the plain range: this path no longer fits.
  EXPECT_FALSE(FormatOpenRequest(std::string(kMaxInstanceMessage / 3, ' ')));
  EXPECT_TRUE(FormatOpenRequest(std::string(kMaxInstanceMessage - 20, 'a')));
}

TEST(InstanceMessage, malformedMessagesAreRejected) {
  const std::string longPath(kMaxInstanceMessage, 'a');
  const char* const bad[] = {
      "",
      "\n",
      "CTIMER1 FRONT",                   // no line end
      "CTIMER1 FRONT\nCTIMER1 FRONT\n",  // two lines
      "CTIMER2 FRONT\n",                 // another version
      "ctimer1 FRONT\n",
      "CTIMER1\n",
      "CTIMER1 FRONT x\n",
      "CTIMER1 OPEN\n",
      "CTIMER1 OPEN \n",      // empty path
      "CTIMER1 OPEN /a b\n",  // unescaped space
      "CTIMER1 OPEN /a%2\n",  // short escape
      "CTIMER1 OPEN /a%G0\n",
      "CTIMER1 OPEN /a%\n",
      "CTIMER1 OPEN /a\tb\n",
      "CTIMER1 OPEN /a\x80\n",
      "CTIMER1 CLOCK begin /a.ctf  0\r\n",
      "CTIMER1 CLOCK begin /a.ctf  2\n",
      "CTIMER1 CLOCK begin /a.ctf \n",
      "CTIMER1 CLOCK erase /a.ctf  0\n",
      "CTIMER1 CLOCK begin /a.ctf 2026-13-01%2000:00:00 0\n",
      "CTIMER1 CLOCK begin  x 0\n",
      "CTIMER1  FRONT\n",
  };
  for (const char* message : bad) EXPECT_FALSE(ParseInstanceRequest(message)) << message;
  EXPECT_FALSE(ParseInstanceRequest("CTIMER1 OPEN " + longPath + "\n"));
  EXPECT_TRUE(ParseInstanceRequest("CTIMER1 CLOCK begin /a.ctf 2026-03-01%2008:00:00 0\n"));

  const char* const badReplies[] = {
      "CTIMER1 HANDLED\n",        "CTIMER1 HANDLED 0 a\n",    "CTIMER1 HANDLED 256 a b\n",
      "CTIMER1 HANDLED -1 a b\n", "CTIMER1 HANDLED 1x a b\n", "CTIMER1 HANDLED  a b\n",
      "CTIMER1 DONE 0\n",         "CTIMER1 OPEN /a\n",        "CTIMER1 NOTOPEN",
  };
  for (const char* message : badReplies) EXPECT_FALSE(ParseInstanceReply(message)) << message;
  EXPECT_FALSE(ParseInstanceReply("CTIMER1 HANDLED 0 " + longPath + " x\n"));
}

TEST(InstanceMessage, escapeLeavesPlainBytesAndUnescapeAcceptsLowerCaseHex) {
  EXPECT_EQ(EscapeField("/home/u/2026-03 March.ctf"), "/home/u/2026-03%20March.ctf");
  EXPECT_EQ(EscapeField("100%"), "100%25");
  EXPECT_EQ(UnescapeField("%e4%C3"), std::string("\xE4\xC3"));
  EXPECT_EQ(UnescapeField(""), std::string());
}

TEST(InstanceMessage, socketPath_stablePerDataFolderAndShortEnough) {
  const std::string a = InstanceSocketPath("/home/u/.local/share/Corvane/Timer/", "/run/user/1000", 1000);
  EXPECT_EQ(a.rfind("/run/user/1000/corvane-timer-", 0), 0u);
  EXPECT_EQ(a.substr(a.size() - 5), ".sock");
  // The trailing separator does not matter; another folder gives another socket.
  EXPECT_EQ(a, InstanceSocketPath("/home/u/.local/share/Corvane/Timer", "/run/user/1000", 1000));
  EXPECT_NE(a, InstanceSocketPath("/home/u/other/", "/run/user/1000", 1000));

  // No (or a relative) runtime folder: beside the data.
  EXPECT_EQ(InstanceSocketPath("/d/", "", 5).rfind("/d/corvane-timer-", 0), 0u);
  EXPECT_EQ(InstanceSocketPath("/d/", "run", 5).rfind("/d/corvane-timer-", 0), 0u);

  // Too long for a socket address everywhere: a per-user name in /tmp.
  const std::string deep = "/" + std::string(120, 'x') + "/";
  const std::string fallback = InstanceSocketPath(deep, deep, 1234);
  EXPECT_EQ(fallback.rfind("/tmp/corvane-timer-1234-", 0), 0u);
  for (const std::string& path : {a, fallback, InstanceSocketPath(deep, "/run/user/1000", 1)})
    EXPECT_LE(path.size(), 107u) << path;
}

}  // namespace
}  // namespace ctimer
