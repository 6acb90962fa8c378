/*
 * Tests the single-line message protocol between program instances and the helpers that place its
 * socket. Every message starts with "CTIMER1" and a word for its kind, may carry space-separated
 * fields and ends in one '\n'. Fields are percent-escaped, so any byte, including spaces and
 * newlines, survives a round trip. Formatters return nothing for input the parser would reject,
 * and requests and replies go through separate parsers that refuse each other's words.
 * InstanceSocketPath builds the socket name inside a runtime folder, and PrivateRuntimeFolder
 * picks that folder, accepting only one that belongs to the user alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <string>

#include "core/file_io.h"
#include "core/instance_message.h"

namespace ctimer {
namespace {

// Each byte value from 0 to 255 appears once, NUL and '\n' included, so every byte has to pass
// through the escaping.
std::string AllBytes() {
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  return bytes;
}

TEST(InstanceMessage, requestsRoundTrip_anyBytesInPathAndFields) {
  // The literal "%41" only comes back unchanged if its '%' is itself escaped when the message is
  // formatted.
  const std::string path = "/home/u/M\xE4rz " + AllBytes() + " %41 x";
  const auto open = FormatOpenRequest(path);
  ASSERT_TRUE(open);
  EXPECT_EQ(open->rfind("CTIMER1 OPEN ", 0), 0u);
  // Any newline inside the path is escaped, so the only '\n' is the terminator.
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
  // Each clock command is formatted and parsed back, and both an empty now and a true json flag
  // have to survive.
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
  // out carries a newline, CR LF and non-ASCII bytes, and err ends with every byte value.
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

  // Empty fields parse back as empty strings and are not taken for missing fields.
  const auto empty = ParseInstanceReply(*FormatHandledReply(0, "", ""));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->out, "");
  EXPECT_EQ(empty->err, "");

  EXPECT_EQ(ParseInstanceReply(FormatNotOpenReply())->kind, InstanceReply::Kind::NotOpen);
  EXPECT_EQ(ParseInstanceReply(FormatDoneReply())->kind, InstanceReply::Kind::Done);
  // The two words that let a clock request run.
  EXPECT_EQ(ParseInstanceReply(FormatReadyReply())->kind, InstanceReply::Kind::Ready);
  EXPECT_EQ(ParseInstanceRequest(FormatConfirmRequest())->kind, InstanceRequest::Kind::Confirm);
  // READY parses only as a reply and CONFIRM only as a request.
  EXPECT_FALSE(ParseInstanceRequest(FormatReadyReply()));
  EXPECT_FALSE(ParseInstanceReply(FormatConfirmRequest()));
}

TEST(InstanceMessage, formattersRefuseWhatTheParserWouldRefuse) {
  EXPECT_FALSE(FormatOpenRequest(""));
  EXPECT_FALSE(FormatClockRequest("delete", "/a.ctf", "", false));
  EXPECT_FALSE(FormatClockRequest("begin", "", "", false));
  // now must be empty or a date with a time, and "yesterday" is neither.
  EXPECT_FALSE(FormatClockRequest("begin", "/a.ctf", "yesterday", false));
  EXPECT_FALSE(FormatHandledReply(-1, "", ""));
  // The exit status has to fit the range 0 to 255.
  EXPECT_FALSE(FormatHandledReply(256, "", ""));
  // Escaping triples a byte outside the plain range: this path no longer fits.
  EXPECT_FALSE(FormatOpenRequest(std::string(kMaxInstanceMessage / 3, ' ')));
  // Plain 'a' bytes are not escaped: kMaxInstanceMessage - 20 path bytes, plus 13 for the prefix
  // and 1 for '\n', leave 6 bytes to spare.
  EXPECT_TRUE(FormatOpenRequest(std::string(kMaxInstanceMessage - 20, 'a')));
}

TEST(InstanceMessage, malformedMessagesAreRejected) {
  // A field of exactly kMaxInstanceMessage bytes makes the whole line too long for either parser.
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
      "CTIMER1 GO x\n",
      "CTIMER1 GO",
  };
  // The request parser refuses every entry above, whether for framing, version, case, field count,
  // a broken escape, a raw tab or high byte, a CR, a json flag other than 0 or 1, an unknown
  // command or an impossible date.
  for (const char* message : bad) EXPECT_FALSE(ParseInstanceRequest(message)) << message;
  EXPECT_FALSE(ParseInstanceRequest("CTIMER1 OPEN " + longPath + "\n"));
  // The time's space travels as %20, while an empty now is written as nothing between two spaces.
  EXPECT_TRUE(ParseInstanceRequest("CTIMER1 CLOCK begin /a.ctf 2026-03-01%2008:00:00 0\n"));

  const char* const badReplies[] = {
      "CTIMER1 HANDLED\n",        "CTIMER1 HANDLED 0 a\n",    "CTIMER1 HANDLED 256 a b\n",
      "CTIMER1 HANDLED -1 a b\n", "CTIMER1 HANDLED 1x a b\n", "CTIMER1 HANDLED  a b\n",
      "CTIMER1 DONE 0\n",         "CTIMER1 OPEN /a\n",        "CTIMER1 NOTOPEN",
      "CTIMER1 READY 1\n",
  };
  // Replies need an in-range decimal exit status and both fields; DONE, NOTOPEN and READY take no
  // fields, and a request word is no reply.
  for (const char* message : badReplies) EXPECT_FALSE(ParseInstanceReply(message)) << message;
  EXPECT_FALSE(ParseInstanceReply("CTIMER1 HANDLED 0 " + longPath + " x\n"));
}

TEST(InstanceMessage, escapeLeavesPlainBytesAndUnescapeAcceptsLowerCaseHex) {
  // Letters, digits, '/', '-' and '.' pass through unchanged, while the space becomes %20 and '%'
  // becomes %25.
  EXPECT_EQ(EscapeField("/home/u/2026-03 March.ctf"), "/home/u/2026-03%20March.ctf");
  EXPECT_EQ(EscapeField("100%"), "100%25");
  // Upper and lower case hex digits decode alike.
  EXPECT_EQ(UnescapeField("%e4%C3"), std::string("\xE4\xC3"));
  EXPECT_EQ(UnescapeField(""), std::string());
}

TEST(InstanceMessage, socketPath_stablePerDataFolderAndShortEnough) {
  // The name is derived from the data folder and placed in the given runtime folder.
  const std::string a = InstanceSocketPath("/home/u/.local/share/Corvane/Timer/", "/run/user/1000");
  EXPECT_EQ(a.rfind("/run/user/1000/corvane-timer-", 0), 0u);
  EXPECT_EQ(a.substr(a.size() - 5), ".sock");
  // The trailing separator does not matter; another folder gives another socket.
  EXPECT_EQ(a, InstanceSocketPath("/home/u/.local/share/Corvane/Timer", "/run/user/1000"));
  EXPECT_NE(a, InstanceSocketPath("/home/u/other/", "/run/user/1000"));
  // A data folder of any length gives a name that fits; a runtime folder
  // too long for a socket address, or none, gives no path at all.
  EXPECT_LE(InstanceSocketPath("/" + std::string(300, 'x') + "/", "/run/user/1000").size(), 107u);
  EXPECT_EQ(InstanceSocketPath("/d/", "/" + std::string(120, 'x')), std::string());
  EXPECT_EQ(InstanceSocketPath("/d/", ""), std::string());
}

// The runtime folder comes from the user id alone, so a desktop session and
// cron find the same socket; a folder that someone else could have made
// or can write is never used.
class PrivateRuntimeFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = std::filesystem::temp_directory_path() /
             ("ctimer_runtime_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_root / "run");
    std::filesystem::create_directories(m_root / "tmp");
    m_run = (m_root / "run").string();
    m_tmp = (m_root / "tmp").string();
  }
  void TearDown() override { std::filesystem::remove_all(m_root); }
  // Folder() passes the fixture's run and tmp folders, so the checks never touch the system's own.
  std::string Folder() const { return PrivateRuntimeFolder(m_uid, m_run, m_tmp); }

  std::filesystem::path m_root;
  std::string m_run, m_tmp;
  unsigned m_uid = ::getuid();
};

TEST_F(PrivateRuntimeFolderTest, theSessionFolderOfTheUser_whenItIsPrivate) {
  // run/<uid> is the session folder the function looks for first.
  const std::string session = m_run + "/" + std::to_string(m_uid);
  ASSERT_EQ(::mkdir(session.c_str(), 0700), 0);
  EXPECT_EQ(Folder(), session);
  // Writable by others: the temporary folder of our own instead.
  ASSERT_EQ(::chmod(session.c_str(), 0777), 0);
  // With the session folder writable by everyone, the function uses tmp/corvane-timer-<uid>
  // instead and creates it when it is absent.
  EXPECT_EQ(Folder(), m_tmp + "/corvane-timer-" + std::to_string(m_uid));
}

TEST_F(PrivateRuntimeFolderTest, ownFolderIsCreatedPrivate_andRefusedWhenNotExactlyOurs) {
  const std::string own = m_tmp + "/corvane-timer-" + std::to_string(m_uid);
  // With umask 0 nothing masks the creation mode, so the 0700 checked below must come from the
  // function itself.
  const mode_t oldMask = ::umask(0);
  EXPECT_EQ(Folder(), own);
  ::umask(oldMask);
  struct stat info {};
  ASSERT_EQ(::lstat(own.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  // A second call finds the folder it made, passes the same checks and returns it.
  EXPECT_EQ(Folder(), own);  // found again

  ASSERT_EQ(::chmod(own.c_str(), 0755), 0);
  EXPECT_EQ(Folder(), std::string());  // loosened: not ours alone any more

  // A link planted in its place, even to a private folder, is refused.
  std::filesystem::remove(own);
  const std::string target = (m_root / "elsewhere").string();
  ASSERT_EQ(::mkdir(target.c_str(), 0700), 0);
  std::filesystem::create_directory_symlink(target, own);
  EXPECT_EQ(Folder(), std::string());
  // A file in its place too.
  std::filesystem::remove(own);
  ASSERT_TRUE(WriteFileAtomic(own, "x"));
  EXPECT_EQ(Folder(), std::string());
  // Another user's id never matches what we own.
  std::filesystem::remove(own);
  EXPECT_EQ(PrivateRuntimeFolder(m_uid + 1, m_run, m_tmp), std::string());
}

}  // namespace
}  // namespace ctimer
