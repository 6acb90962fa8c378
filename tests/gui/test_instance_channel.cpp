// The running program's door: listening, the hand-over of a second start,
// ctimer's clock requests, and what happens to bad requests.

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

#include "app/clock_request_handler.h"
#include "app/frm_timer.h"
#include "app/instance_channel.h"
#include "app/single_instance.h"
#include "cli/gui_client.h"
#include "core/file_io.h"
#include "core/instance_message.h"
#include "core/instance_record.h"
#include "core/month_document.h"
#include "core/status_line.h"
#include "core/unix_socket.h"
#include "month_window/frm_unit.h"
#include "ui/app_context.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

using namespace ctimer;
using namespace ctimer::ui;

namespace {

// Runs work on another thread (a second process would block the same way)
// while this thread keeps serving the channel.
template <typename Work>
auto RunBeside(Work work) {
  using Result = decltype(work());
  Result result{};
  std::atomic<bool> done{false};
  std::thread thread([&] {
    result = work();
    done = true;
  });
  QElapsedTimer timer;
  timer.start();
  while (!done && timer.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  thread.join();
  return result;
}

// Sends raw bytes and returns whatever came back before the channel closed.
QByteArray Exchange(const QString& socketPath, const QByteArray& bytes) {
  return RunBeside([&] {
    const auto limit = SocketClock::now() + std::chrono::seconds(1);
    const UnixSocket socket = ConnectUnixSocket(ToPath(socketPath), limit);
    if (!socket.IsValid()) return QByteArray("no connection");
    SendAll(socket.Fd(), bytes.toStdString(), limit);
    std::string reply;
    while (WaitForSocket(socket.Fd(), POLLIN, SocketClock::now() + std::chrono::seconds(3)) &&
           ReadAvailable(socket.Fd(), reply, kMaxInstanceMessage)) {
    }
    return QByteArray::fromStdString(reply);
  });
}

QByteArray Line(const std::string& text) {
  return QByteArray::fromStdString(text);
}

// ctimer's own client, beside the channel.
RunningProgramAnswer AskAsCtimer(const QString& socketPath, const std::string& request,
                                 int timeoutMs = 3000) {
  return RunBeside([&] { return AskRunningProgram(ToPath(socketPath), request, timeoutMs); });
}

}  // namespace

class TestInstanceChannel : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_home;
  std::string m_data;

  std::string NewDataFolder(const QString& name) {
    const QString folder = m_home.path() + "/" + name + "/";
    QDir().mkpath(folder);
    return ToPath(folder);
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_home.isValid());
    QDir().mkpath(m_home.path() + "/runtime");
    qputenv("XDG_RUNTIME_DIR", (m_home.path() + "/runtime").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (m_home.path() + "/xdg").toLocal8Bit());
    m_data = NewDataFolder("data");
  }

  void oneListenerPerDataFolder_andAStaleSocketIsReplaced() {
    const QString path = InstanceChannel::SocketPath(m_data);
    // In the user's private runtime folder, whatever XDG_RUNTIME_DIR says.
    const QString runtime = FromPath(PrivateRuntimeFolder(::getuid()));
    QVERIFY2(path.startsWith(runtime + "/corvane-timer-"), qPrintable(path));
    {
      InstanceChannel first;
      InstanceChannel second;
      InstanceChannel elsewhere;
      QVERIFY(first.Listen(m_data));
      QVERIFY(!second.Listen(m_data));
      QVERIFY(!second.IsListening());
      QVERIFY(elsewhere.Listen(NewDataFolder("other")));
      QVERIFY(QFileInfo::exists(path));
      // Only our user may connect.
      QCOMPARE(QFileInfo(path).permissions() &
                   (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
               QFile::Permissions());
    }
    QVERIFY2(!QFileInfo::exists(path), "the socket file outlives its channel");

    // A program that crashed leaves its socket file behind; nobody answers there.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(), static_cast<std::size_t>(encoded.size()) + 1);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(path));
    InstanceChannel after;
    QVERIFY(after.Listen(m_data));
  }

  void handOver_deliversAbsolutePathsThenTheFrontRequest_inOrder() {
    InstanceChannel channel;
    QVERIFY(channel.Listen(m_data));
    QStringList events;
    connect(&channel, &InstanceChannel::openRequested, this,
            [&](const QString& p) { events << "open " + p; });
    connect(&channel, &InstanceChannel::frontRequested, this, [&] { events << "front"; });

    const QString cwd = QDir::currentPath();
    const QStringList arguments = {"-auto", "month/2026-03 M\u00e4rz.ctf", "/srv/a b/x.ctf",
                                   "/srv/../srv/y.ctf"};
    QVERIFY(RunBeside([&] { return InstanceChannel::HandOver(m_data, arguments); }));
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 4, 2000);
    QCOMPARE(events, QStringList({"open " + cwd + "/month/2026-03 M\u00e4rz.ctf", "open /srv/a b/x.ctf",
                                  "open /srv/y.ctf", "front"}));

    // Without arguments only the front request goes over.
    events.clear();
    QVERIFY(RunBeside([&] { return InstanceChannel::HandOver(m_data, {"-auto"}); }));
    QTRY_COMPARE_WITH_TIMEOUT(events, QStringList({"front"}), 2000);
  }

  void handOver_withNobodyListening_fails() {
    QVERIFY(!RunBeside([&] { return InstanceChannel::HandOver(NewDataFolder("nobody"), {"/a.ctf"}); }));
  }

  void clockRequest_isAnsweredByTheHandler() {
    InstanceChannel channel;
    QVERIFY(channel.Listen(m_data));
    const QString socket = InstanceChannel::SocketPath(m_data);
    const std::string path = "/home/u/2026-03 M\xC3\xA4rz.ctf";

    // No handler (yet): not open here, at once.
    QCOMPARE(Exchange(socket, Line(*FormatClockRequest("begin", path, "", false))),
             Line(FormatNotOpenReply()));

    QList<ClockRequest> seen;
    channel.SetClockHandler([&](const ClockRequest& request) {
      seen << request;
      ClockReply reply;
      reply.handled = request.path.endsWith(QString::fromUtf8("M\u00e4rz.ctf"));
      reply.exitStatus = 1;
      reply.out = "not-begun work 00:00\n";
      reply.err = QString::fromUtf8("ctimer: end is not possible now: \u00e4\n");
      return reply;
    });
    const RunningProgramAnswer answer =
        AskAsCtimer(socket, *FormatClockRequest("end", path, "2026-03-02 17:00:00", true));
    QCOMPARE(answer.outcome, RunningProgramAnswer::Outcome::Handled);
    QCOMPARE(answer.exitStatus, 1);
    QCOMPARE(answer.out, std::string("not-begun work 00:00\n"));
    QCOMPARE(answer.err, std::string("ctimer: end is not possible now: \xC3\xA4\n"));
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].command, QString("end"));
    QCOMPARE(seen[0].path, FromPath(path));
    QCOMPARE(seen[0].now, QString("2026-03-02 17:00:00"));
    QVERIFY(seen[0].json);

    // A file the program does not show.
    QCOMPARE(AskAsCtimer(socket, *FormatClockRequest("status", "/other.ctf", "", false)).outcome,
             RunningProgramAnswer::Outcome::NotOpen);
  }

  // The request is only run on ctimer's go-ahead after READY: a client that
  // went away, never confirms, or says something else gets nothing run.
  void clockRequest_runsOnlyOnConfirmation() {
    InstanceChannel channel;
    QVERIFY(channel.Listen(m_data));
    int handled = 0;
    channel.SetClockHandler([&](const ClockRequest&) {
      ++handled;
      return ClockReply{true, 0, "working\n", {}};
    });
    const QString socket = InstanceChannel::SocketPath(m_data);
    const QByteArray request = Line(*FormatClockRequest("begin", "/a.ctf", "", false));

    // Sends the request and closes: the READY finds nobody.
    QCOMPARE(RunBeside([&] {
               const auto limit = SocketClock::now() + std::chrono::seconds(1);
               const UnixSocket client = ConnectUnixSocket(ToPath(socket), limit);
               return client.IsValid() && SendAll(client.Fd(), request.toStdString(), limit);
             }),
             true);
    // Confirms something that is not GO, or nothing at all until the limit.
    QCOMPARE(Exchange(socket, request + "CTIMER1 FRONT\n"), Line(FormatReadyReply()));
    QCOMPARE(Exchange(socket, request), Line(FormatReadyReply()));
    // GO before anything was asked.
    QCOMPARE(Exchange(socket, Line(FormatConfirmRequest())), QByteArray());
    QTest::qWait(100);
    QCOMPARE(handled, 0);

    // The program is busy (its event loop does not run) longer than ctimer
    // waits: ctimer reports that nothing was done, and when the program gets
    // to the request it finds ctimer gone and runs nothing.
    std::atomic<int> outcome{-1};
    std::thread ctimer([&] {
      outcome = static_cast<int>(AskRunningProgram(ToPath(socket), request.toStdString(), 300).outcome);
    });
    ctimer.join();  // all while this thread, the program's, is busy
    QCOMPARE(outcome.load(), static_cast<int>(RunningProgramAnswer::Outcome::NoAnswer));
    QTest::qWait(300);
    QCOMPARE(handled, 0);

    // Confirmed: it runs once and ctimer hears the outcome.
    const RunningProgramAnswer answer = AskAsCtimer(socket, request.toStdString());
    QCOMPARE(answer.outcome, RunningProgramAnswer::Outcome::Handled);
    QCOMPARE(answer.out, std::string("working\n"));
    QCOMPARE(handled, 1);
  }

  void badRequests_areDroppedWithoutEffect() {
    InstanceChannel channel;
    QVERIFY(channel.Listen(m_data));
    QSignalSpy opened(&channel, &InstanceChannel::openRequested);
    QSignalSpy front(&channel, &InstanceChannel::frontRequested);
    int handled = 0;
    channel.SetClockHandler([&](const ClockRequest&) {
      ++handled;
      return ClockReply{true, 0, {}, {}};
    });
    const QString socket = InstanceChannel::SocketPath(m_data);

    QByteArray oversized = "CTIMER1 OPEN /";
    oversized += QByteArray(static_cast<qsizetype>(kMaxInstanceMessage), 'a');
    oversized += '\n';
    const QList<QByteArray> bad = {
        "GET / HTTP/1.0\r\n\r\n",
        "CTIMER2 FRONT\n",
        "CTIMER1 OPEN /a b\n",
        "CTIMER1 CLOCK rm /a.ctf  0\n",
        QByteArray("CTIMER1 OPEN /a\0b\n", 18),
        QByteArray(70000, '\xFF'),
        oversized,
    };
    for (const QByteArray& bytes : bad) QCOMPARE(Exchange(socket, bytes), QByteArray());
    QCOMPARE(opened.count(), 0);
    QCOMPARE(front.count(), 0);
    QCOMPARE(handled, 0);

    // The channel still serves a good request afterwards; bytes after the
    // first line are ignored.
    QCOMPARE(Exchange(socket, Line(FormatFrontRequest()) + "CTIMER1 OPEN /x\n"), Line(FormatDoneReply()));
    QTRY_COMPARE_WITH_TIMEOUT(front.count(), 1, 2000);
    QCOMPARE(opened.count(), 0);
  }

  // A channel that goes while a client is still connected ends the
  // connection: the client sees the end at once instead of its deadline.
  void closingTheChannel_endsOpenConnections() {
    auto channel = std::make_unique<InstanceChannel>();
    QVERIFY(channel->Listen(m_data));
    const auto limit = SocketClock::now() + std::chrono::seconds(1);
    const UnixSocket client = ConnectUnixSocket(ToPath(InstanceChannel::SocketPath(m_data)), limit);
    QVERIFY(client.IsValid());
    QVERIFY(SendAll(client.Fd(), "CTIMER1 FR", limit));
    QTest::qWait(50);  // the channel takes the connection and reads half a line
    channel.reset();
    std::string rest;
    QVERIFY(WaitForSocket(client.Fd(), POLLIN, SocketClock::now() + std::chrono::seconds(1)));
    QVERIFY(!ReadAvailable(client.Fd(), rest, kMaxInstanceMessage));
    QCOMPARE(rest, std::string());
  }

  void checkRunningInstance_handsOverOnlyToTheRunningProgram() {
    const std::string folder = NewDataFolder("check");
    const std::string record = folder + "Mutex.ini";
    auto channel = std::make_unique<InstanceChannel>();
    QVERIFY(channel->Listen(folder));
    QStringList opened;
    connect(channel.get(), &InstanceChannel::openRequested, this, [&](const QString& p) { opened << p; });

    // A stand-in for the running program's process.
    QProcess running;
    running.start("sleep", {"30"});
    QVERIFY(running.waitForStarted());
    const auto pid = static_cast<std::int32_t>(running.processId());
    auto check = [&](const QString& programName) {
      return RunBeside([&] { return CheckRunningInstance({"/m/a.ctf", "-auto"}, folder, programName, 500); });
    };
    auto recordOf = [&] {
      InstanceRecord r;
      r.Read(record);
      return std::make_pair(r.handle, r.flag);
    };

    // No record: this start goes on and writes nothing yet.
    QCOMPARE(check("sleep"), InstanceCheck::StartHere);
    QVERIFY(!FileExists(record));

    // The running program with "OneInstance": it takes the arguments.
    InstanceRecord{pid, 1}.Write(record);
    QCOMPARE(check("sleep"), InstanceCheck::HandedOver);
    QTRY_COMPARE_WITH_TIMEOUT(opened, QStringList({"/m/a.ctf"}), 2000);
    QCOMPARE(recordOf(), std::make_pair(pid, std::uint8_t{1}));

    // A process that is not our program (a reused process id): the record is cleared.
    QCOMPARE(check("corvane-timer"), InstanceCheck::StartHere);
    QCOMPARE(recordOf(), std::make_pair(InstanceRecord::kNoHandle, std::uint8_t{1}));

    // Several instances allowed: flag 0, the handle is not even read.
    InstanceRecord{pid, 0}.Write(record);
    QCOMPARE(check("sleep"), InstanceCheck::StartHere);

    // The program runs but does not answer in time (busy, or not listening):
    // no second program that would write the same files. The record stays.
    channel.reset();
    QVERIFY(!QFileInfo::exists(InstanceChannel::SocketPath(folder)));
    InstanceRecord{pid, 1}.Write(record);
    QCOMPARE(check("sleep"), InstanceCheck::NotAnswering);
    QCOMPARE(recordOf(), std::make_pair(pid, std::uint8_t{1}));
    QCOMPARE(opened.size(), 1);
    // It listens, but its event loop is busy for longer than the patience.
    channel = std::make_unique<InstanceChannel>();
    QVERIFY(channel->Listen(folder));
    QCOMPARE(CheckRunningInstance({"-auto"}, folder, "sleep", 300), InstanceCheck::NotAnswering);
    running.kill();
    running.waitForFinished();
  }

  void clockRequests_runInTheWindowThatShowsTheFile() {
    const std::string folder = NewDataFolder("window");
    AppContext context;
    context.dataFolder = folder;
    context.programFolder = NewDataFolder("program");
    // The program's own clock, standing still for the test.
    context.systemClock.SetOverride(DateTime{2026, 12, 15, 8, 0, 0});
    auto main = std::make_unique<TFrmTimer>(context, QStringList());
    main->FirstShow();
    TFrmUnit* unit = main->ActiveMonthWindow();
    QVERIFY2(unit, "no automatic month window");
    const QString path = unit->FilePath();
    QVERIFY(!QFileInfo::exists(path));
    auto ask = [&](const char* command, const QString& file, const QString& now = {}, bool json = false) {
      return HandleClockRequest(*main, ClockRequest{command, file, now, json});
    };

    ClockReply reply = ask("begin", path);
    QVERIFY(reply.handled);
    QCOMPARE(reply.exitStatus, 0);
    QVERIFY2(reply.out.startsWith("working work 00:00"), qPrintable(reply.out));
    QCOMPARE(reply.err, QString());
    QVERIFY2(QFileInfo::exists(path), "Begin was not saved");
    QVERIFY(!unit->Modified());

    // At ctimer's --now, then back on the program's clock.
    reply = ask("end", path, "2026-12-15 17:30:00");
    QCOMPARE(reply.exitStatus, 0);
    QVERIFY2(reply.out.startsWith("ended work 09:30"), qPrintable(reply.out));
    QCOMPARE(context.clock->Now().hour, 8);
    std::string bytes;
    QVERIFY(ReadWholeFile(ToPath(path), bytes));
    QVERIFY(bytes.find("17:30:00") != std::string::npos);

    // Refused as ctimer refuses: nothing changes, the status line still comes.
    reply = ask("continue", path);
    QVERIFY(reply.handled);
    QCOMPARE(reply.exitStatus, 1);
    QCOMPARE(reply.err, QString::fromStdString(RefusalMessage(unit->Document(), "continue")));
    QVERIFY(reply.err.startsWith("ctimer: continue is not possible now"));
    QVERIFY(reply.out.startsWith("ended "));
    QVERIFY(!unit->Modified());

    reply = ask("status", path, {}, true);
    QCOMPARE(reply.exitStatus, 0);
    QVERIFY2(reply.out.startsWith("{\"state\":\"ended\""), qPrintable(reply.out));

    // A file no window shows: ctimer does the work itself.
    QVERIFY(!ask("begin", m_home.path() + "/elsewhere.ctf").handled);

    // The same through the main window's own door.
    const RunningProgramAnswer answer = AskAsCtimer(
        InstanceChannel::SocketPath(folder), *FormatClockRequest("status", ToPath(path), "", false));
    QCOMPARE(answer.outcome, RunningProgramAnswer::Outcome::Handled);
    QCOMPARE(QString::fromStdString(answer.out), QString::fromStdString(StatusLine(unit->Document(), false)));

    MessageBoxHook::setAutoAnswer(MbNo);
    main.reset();
    MessageBoxHook::clear();
  }

  void instanceRecord_ofTheRunningProgramAndAtShutdown() {
    const std::string folder = NewDataFolder("record");
    QVERIFY(ReadOneInstanceFlag(folder));  // no record yet
    WriteInstanceRecord(folder, true, true);
    std::string bytes;
    QVERIFY(ReadWholeFile(folder + "Mutex.ini", bytes));
    QCOMPARE(bytes.size(), std::size_t{5});
    const auto pid = static_cast<std::uint32_t>(::getpid());
    QCOMPARE(static_cast<unsigned char>(bytes[0]), static_cast<unsigned char>(pid & 0xFF));
    QCOMPARE(static_cast<unsigned char>(bytes[1]), static_cast<unsigned char>((pid >> 8) & 0xFF));
    QCOMPARE(bytes[4], '\x01');
    WriteInstanceRecord(folder, false, false);
    QVERIFY(ReadWholeFile(folder + "Mutex.ini", bytes));
    QCOMPARE(bytes, std::string("\xFF\xFF\xFF\xFF\x00", 5));
    QVERIFY(!ReadOneInstanceFlag(folder));
  }
};

QTEST_MAIN(TestInstanceChannel)
#include "test_instance_channel.moc"
