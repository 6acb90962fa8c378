// ctimer and a running desktop program: a small fake program listens on a
// Unix socket in a thread and answers as the real one would.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <chrono>
#include <thread>

#include "cli/ctimer_app.h"
#include "core/file_io.h"
#include "core/instance_message.h"

namespace fs = std::filesystem;
using namespace ctimer;

namespace {

// Listens on path and serves the first connection as the program would:
// reads the request and either replies at once (Direct), or answers READY,
// waits for ctimer's GO and then sends reply as the outcome (Confirmed).
// busyMs keeps it from reading the request for that long first; an empty
// reply keeps the connection open without a word until ctimer gives up.
class FakeProgram {
 public:
  enum class Mode { Direct, Confirmed };
  FakeProgram(const std::string& path, std::string reply, Mode mode = Mode::Confirmed, int busyMs = 0)
      : m_reply(std::move(reply)), m_mode(mode), m_busyMs(busyMs) {
    m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ::unlink(path.c_str());
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_fd, 4) != 0)
      ADD_FAILURE() << "cannot listen on " << path;
    m_thread = std::thread([this] { Serve(); });
  }
  ~FakeProgram() {
    ::shutdown(m_fd, SHUT_RDWR);
    Join();
    ::close(m_fd);
  }
  // Valid once the fake program is gone.
  const std::string& Request() const { return m_request; }
  // Whether ctimer confirmed, which is when the real program runs the command.
  bool Confirmed() const { return m_confirmed; }
  void Join() {
    if (m_thread.joinable()) m_thread.join();
  }

 private:
  static std::string ReadLine(int client, std::string& bytes) {
    char buffer[4096];
    while (bytes.find('\n') == std::string::npos) {
      const ssize_t n = ::read(client, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t end = bytes.find('\n');
    std::string line = end == std::string::npos ? bytes : bytes.substr(0, end + 1);
    bytes.erase(0, line.size());
    return line;
  }
  static void Write(int client, const std::string& text) {
    [[maybe_unused]] const ssize_t written = ::send(client, text.data(), text.size(), MSG_NOSIGNAL);
  }
  void Serve() {
    const int client = ::accept(m_fd, nullptr, nullptr);
    if (client < 0) return;
    if (m_busyMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(m_busyMs));
    std::string bytes;
    m_request = ReadLine(client, bytes);
    if (m_mode == Mode::Confirmed && !m_reply.empty()) {
      Write(client, FormatReadyReply());
      m_confirmed = ReadLine(client, bytes) == FormatConfirmRequest();
      if (m_confirmed) Write(client, m_reply);
    } else if (!m_reply.empty()) {
      Write(client, m_reply);
    } else {
      // A hung program: keep the connection open until ctimer gives up.
      char buffer[4096];
      while (::read(client, buffer, sizeof buffer) > 0) {
      }
    }
    ::close(client);
  }

  int m_fd = -1;
  std::string m_reply;
  Mode m_mode;
  int m_busyMs;
  std::string m_request;
  bool m_confirmed = false;
  std::thread m_thread;
};

struct Result {
  int status;
  std::string out, err;
};

class CtimerWithProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = fs::temp_directory_path() / ("ctimer-gui-" + std::to_string(::getpid()));
    fs::remove_all(m_root);
    fs::create_directories(m_root / "program");
    ::setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
    m_socket = (m_root / "s.sock").string();
    m_month = (m_root / "2026-12 December.ctf").string();
  }
  void TearDown() override {
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(m_root);
  }

  Result Run(std::vector<std::string> args) {
    std::ostringstream out, err;
    CliEnvironment env;
    env.out = &out;
    env.err = &err;
    env.programFolder = (m_root / "program").string() + "/";
    env.systemClock = &m_clock;
    env.textNames = &EnglishNames();
    env.fileNames = &EnglishNames();
    env.runningProgramSocket = m_socket;
    env.runningProgramTimeoutMs = 300;
    const int status = RunCtimer(args, env);
    return {status, out.str(), err.str()};
  }

  std::string Read(const std::string& path) const {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
  }

  fs::path m_root;
  std::string m_socket;
  std::string m_month;
  FixedClock m_clock{{2026, 12, 15, 8, 0, 0}};
};

TEST_F(CtimerWithProgram, programShowingTheFile_answersAndTheFileIsLeftAlone) {
  ASSERT_EQ(Run({"new", "2026", "12", m_month}).status, 0);
  const std::string before = Read(m_month);
  const std::string refused = "ctimer: end is not possible now: today is not-begun\n";
  const std::string line = "not-begun work 00:00 (00:00) break 00:00 (00:00) month 00:00 (00:00)\n";
  {
    FakeProgram program(m_socket, *FormatHandledReply(1, line, refused));
    // A relative FILE goes over as the absolute path the program knows it by.
    fs::current_path(m_root / "program");
    const Result r = Run({"end", "--now=2026-12-15 17:00:00", "../2026-12 December.ctf"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, line);
    EXPECT_EQ(r.err, refused);
    EXPECT_EQ(program.Request(), *FormatClockRequest("end", m_month, "2026-12-15 17:00:00", false));
  }
  {
    const std::string json = "{\"state\":\"working\"}\n";
    FakeProgram program(m_socket, *FormatHandledReply(0, json, ""));
    const Result r = Run({"status", "--json", m_month});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, json);
    EXPECT_EQ(program.Request(), *FormatClockRequest("status", m_month, "", true));
  }
  EXPECT_EQ(Read(m_month), before);
}

TEST_F(CtimerWithProgram, programWithoutTheFileOrNobodyListening_ctimerDoesTheWork) {
  {
    FakeProgram program(m_socket, FormatNotOpenReply(), FakeProgram::Mode::Direct);
    const Result r = Run({"begin", "--now=2026-12-15 08:00:00"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("working ", 0), 0u) << r.out;
    // The automatic month of the data folder, asked for by its full path.
    const std::string automatic = (m_root / "data" / "Corvane" / "Timer" / "2026-12 December.ctf").string();
    EXPECT_EQ(program.Request(), *FormatClockRequest("begin", automatic, "2026-12-15 08:00:00", false));
    EXPECT_TRUE(FileExists(automatic));
  }
  // Nobody listens: the socket file is gone, or left behind by a program that ended.
  Result r = Run({"break", "--now=2026-12-15 12:00:00"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("in-break ", 0), 0u) << r.out;
  { FakeProgram ended(m_socket, FormatNotOpenReply(), FakeProgram::Mode::Direct); }
  ASSERT_TRUE(fs::exists(m_socket));
  r = Run({"continue", "--now=2026-12-15 12:30:00"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("working ", 0), 0u) << r.out;
}

TEST_F(CtimerWithProgram, programThatDoesNotAnswer_failsWithoutTouchingTheFile) {
  ASSERT_EQ(Run({"new", "2026", "12", m_month}).status, 0);
  const std::string before = Read(m_month);
  for (const std::string& reply :
       {std::string(), std::string("CTIMER1 HANDLED x\n"), std::string("garbage\n")}) {
    FakeProgram program(m_socket, reply, FakeProgram::Mode::Direct);
    const Result r = Run({"begin", "--now=2026-12-15 08:00:00", m_month});
    EXPECT_EQ(r.status, 2) << reply;
    EXPECT_NE(r.err.find("did not answer within 1 second; nothing was done"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(Read(m_month), before);
}

// The program was busy longer than ctimer waits: ctimer reports that nothing
// was done, and indeed it never confirms, so the program runs nothing when
// it gets to the request. Either the command runs and ctimer says so, or it
// does not run.
TEST_F(CtimerWithProgram, busyProgram_ctimerGivesUpAndNeverConfirms) {
  ASSERT_EQ(Run({"new", "2026", "12", m_month}).status, 0);
  const std::string before = Read(m_month);
  const std::string line = "working work 00:00\n";
  FakeProgram program(m_socket, *FormatHandledReply(0, line, ""), FakeProgram::Mode::Confirmed, 800);
  const Result r = Run({"begin", "--now=2026-12-15 08:00:00", m_month});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("nothing was done"), std::string::npos) << r.err;
  program.Join();
  EXPECT_FALSE(program.Confirmed());
  EXPECT_EQ(Read(m_month), before);

  // Busy but within the limit: confirmed, and the outcome is reported.
  FakeProgram slow(m_socket, *FormatHandledReply(0, line, ""), FakeProgram::Mode::Confirmed, 50);
  const Result done = Run({"begin", "--now=2026-12-15 08:00:00", m_month});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(done.out, line);
  slow.Join();
  EXPECT_TRUE(slow.Confirmed());
}

// Confirmed, but the outcome never came: ctimer cannot know whether the
// command ran, and says exactly that instead of "did not answer".
TEST_F(CtimerWithProgram, confirmedWithoutOutcome_saysItMayHaveRun) {
  std::thread program;
  {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, m_socket.c_str(), m_socket.size() + 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    program = std::thread([fd] {
      const int client = ::accept(fd, nullptr, nullptr);
      char buffer[4096];
      [[maybe_unused]] ssize_t n = ::read(client, buffer, sizeof buffer);
      const std::string ready = FormatReadyReply();
      n = ::send(client, ready.data(), ready.size(), MSG_NOSIGNAL);
      while (::read(client, buffer, sizeof buffer) > 0) {
      }
      ::close(client);
      ::close(fd);
    });
  }
  const Result r = Run({"end", "--now=2026-12-15 17:00:00", m_month});
  program.join();
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("did not report the outcome within 1 second; the command may have run"), std::string::npos)
      << r.err;
}

}  // namespace
