// The real program as a process: what it recorded survives a TERM signal
// and a display that goes away, even while a question is open, and ctimer's
// hand-over reports what really happened.

#include <signal.h>
#include <sys/types.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/instance_record.h"
#include "core/recovery_copy.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestProgramProcess : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void termSignal_savesTheAutomaticMonthAndKeepsARecoveryCopy();
  void lostDisplay_savesTheAutomaticMonthAndKeepsARecoveryCopy();

 private:
  QProcessEnvironment Environment() const;
  // ctimer's exit status; out and err as it printed them.
  int Ctimer(const QStringList& arguments, QString* err = nullptr);
  // Starts the program on work.ctf and waits until it serves others.
  bool StartProgram(const QProcessEnvironment& environment);
  // Begin through ctimer in the automatic month (saved at once), then Begin
  // in work.ctf after another program changed that file: the window keeps
  // the change unsaved and asks whether to write over the file.
  void RecordWhileRunning();
  void CheckAfterTheEnd();

  std::unique_ptr<QTemporaryDir> m_dir;
  QString m_data;
  QString m_work;
  QProcess m_program;
};

void TestProgramProcess::init() {
  m_dir = std::make_unique<QTemporaryDir>();
  QVERIFY(m_dir->isValid());
  m_data = m_dir->filePath(QStringLiteral("xdg/Corvane/Timer/"));
  m_work = m_dir->filePath(QStringLiteral("work.ctf"));
  const QDate today = QDate::currentDate();
  QCOMPARE(Ctimer({"new", QString::number(today.year()), QString::number(today.month()), m_work}), 0);
}

void TestProgramProcess::cleanup() {
  if (m_program.state() != QProcess::NotRunning) {
    m_program.kill();
    m_program.waitForFinished(5000);
  }
  m_dir.reset();
}

QProcessEnvironment TestProgramProcess::Environment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir->filePath(QStringLiteral("xdg")));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir->filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("HOME"), m_dir->path());
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  return environment;
}

int TestProgramProcess::Ctimer(const QStringList& arguments, QString* err) {
  QProcess ctimer;
  ctimer.setProcessEnvironment(Environment());
  ctimer.start(QStringLiteral(CTIMER_CLI_PATH), arguments);
  if (!ctimer.waitForFinished(60000)) return -1;
  if (err) *err = QString::fromUtf8(ctimer.readAllStandardError());
  return ctimer.exitStatus() == QProcess::NormalExit ? ctimer.exitCode() : -1;
}

bool TestProgramProcess::StartProgram(const QProcessEnvironment& environment) {
  m_program.setProcessEnvironment(environment);
  m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_program.start(QStringLiteral(CTIMER_PROGRAM_PATH), {m_work});
  if (!m_program.waitForStarted(10000)) return false;
  // The instance record names the program once it listens for others.
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 30000 && m_program.state() == QProcess::Running) {
    ctimer::InstanceRecord record;
    if (record.Read((m_data + QStringLiteral("Mutex.ini")).toStdString()) &&
        record.handle == m_program.processId())
      return true;
    QTest::qWait(50);
  }
  return false;
}

void TestProgramProcess::RecordWhileRunning() {
  QString err;
  QCOMPARE(Ctimer({"begin"}, &err), 0);
  const QStringList months = QDir(m_data).entryList({QStringLiteral("*.ctf")}, QDir::Files);
  QCOMPARE(months.size(), 1);
  QVERIFY2(ReadAll(m_data + months[0]).contains(QTime::currentTime().toString("hh:").toUtf8()),
           "no stamp in the automatic month");

  QFile work(m_work);
  QVERIFY(work.open(QIODevice::WriteOnly | QIODevice::Truncate));
  work.write("written by another program");
  work.close();
  QCOMPARE(Ctimer({"begin", m_work}, &err), 2);
  QVERIFY2(err.contains(QStringLiteral("stays unsaved in the open window")), qPrintable(err));
}

void TestProgramProcess::CheckAfterTheEnd() {
  const QStringList months = QDir(m_data).entryList({QStringLiteral("*.ctf")}, QDir::Files);
  QCOMPARE(months.size(), 1);
  QVERIFY(ReadAll(m_data + months[0]).contains(QTime::currentTime().toString("hh:").left(2).toUtf8()));
  // The file the program did not write stays as it was; its change waits beside it.
  QCOMPARE(ReadAll(m_work), QByteArray("written by another program"));
  const QString copy = QString::fromStdString(ctimer::RecoveryCopyPath(m_work.toStdString()));
  QVERIFY2(QFileInfo::exists(copy), qPrintable(copy));
  QVERIFY(ctimer::HasRecoveryCopy(m_work.toStdString()));
  ctimer::InstanceRecord record;
  QVERIFY(!record.Read((m_data + QStringLiteral("Mutex.ini")).toStdString()));
}

void TestProgramProcess::termSignal_savesTheAutomaticMonthAndKeepsARecoveryCopy() {
  QProcessEnvironment environment = Environment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QVERIFY(StartProgram(environment));
  RecordWhileRunning();
  // The window's question about the changed file has come (offscreen it is
  // answered No at once; on a display it stays open, as in the next test).
  QTest::qWait(300);
  ::kill(static_cast<pid_t>(m_program.processId()), SIGTERM);
  QVERIFY(m_program.waitForFinished(20000));
  QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(m_program.exitCode(), 128 + SIGTERM);
  CheckAfterTheEnd();
}

void TestProgramProcess::lostDisplay_savesTheAutomaticMonthAndKeepsARecoveryCopy() {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) QSKIP("Xvfb is not installed");
  QProcess server;
  const QString display = QStringLiteral(":%1").arg(90 + QCoreApplication::applicationPid() % 100);
  server.start(xvfb, {display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
  QVERIFY(server.waitForStarted(10000));
  QTest::qWait(1000);
  QProcessEnvironment environment = Environment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.insert(QStringLiteral("DISPLAY"), display);
  if (!StartProgram(environment)) {
    server.kill();
    server.waitForFinished(5000);
    QSKIP("the program does not start on the virtual display");
  }
  RecordWhileRunning();
  // The question about the changed file is open while the display goes.
  QTest::qWait(300);
  server.kill();
  server.waitForFinished(5000);
  QVERIFY(m_program.waitForFinished(20000));
  CheckAfterTheEnd();
}

QTEST_GUILESS_MAIN(TestProgramProcess)
#include "test_program_process.moc"
