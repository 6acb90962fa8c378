#include "app/single_instance.h"

#include <unistd.h>

#include <QFileInfo>
#include <csignal>

#include "app/instance_channel.h"
#include "core/data_folder.h"
#include "core/instance_record.h"

namespace ctimer::ui {

namespace {

constexpr const char* kRecordName = "Mutex.ini";
constexpr const char* kProgramName = "corvane-timer";

}  // namespace

bool IsRunningProgram(std::int32_t pid, const QString& programName) {
  if (pid <= 0) return false;
#if defined(__linux__)
  // A process id can be reused by any program: look at what it runs.
  QString target = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
  if (target.isEmpty()) return false;
  // The program file was replaced (an update) while it ran.
  if (target.endsWith(QLatin1String(" (deleted)"))) target.chop(10);
  return QFileInfo(target).fileName() == programName;
#else
  // Elsewhere the hand-over itself tells: only our program listens there.
  (void)programName;
  return ::kill(pid, 0) == 0;
#endif
}

InstanceCheck CheckRunningInstance(const QStringList& arguments, const std::string& dataFolder,
                                   const QString& programName, int patienceMs) {
  const std::string path = dataFolder + kRecordName;
  InstanceRecord record;
  if (!record.Read(path)) return InstanceCheck::StartHere;
  if (record.flag == 1 && record.handle != static_cast<std::int32_t>(::getpid()) &&
      IsRunningProgram(record.handle, programName)) {
    if (InstanceChannel::HandOver(dataFolder, arguments, patienceMs)) return InstanceCheck::HandedOver;
    // Still running (or it ended while we waited, which makes room).
    if (IsRunningProgram(record.handle, programName)) return InstanceCheck::NotAnswering;
  }
  // A record of an ended program or a foreign process: this start takes over.
  record.handle = InstanceRecord::kNoHandle;
  record.Write(path);
  return InstanceCheck::StartHere;
}

InstanceCheck CheckRunningInstance(const QStringList& arguments) {
  // Always the default data folder, even when SavePath.ini redirects it.
  return CheckRunningInstance(arguments, DefaultDataFolder(), QString::fromLatin1(kProgramName),
                              kHandOverPatienceMs);
}

void WriteInstanceRecord(const std::string& dataFolder, bool running, bool oneInstance) {
  InstanceRecord record;
  record.handle = running ? static_cast<std::int32_t>(::getpid()) : InstanceRecord::kNoHandle;
  record.flag = oneInstance ? 1 : 0;
  record.Write(dataFolder + kRecordName);  // a failure stays silent, as for every settings file
}

bool ReadOneInstanceFlag(const std::string& dataFolder) {
  InstanceRecord record;
  record.Read(dataFolder + kRecordName);
  return record.flag == 1;
}

}  // namespace ctimer::ui
