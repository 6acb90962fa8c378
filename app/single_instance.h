#pragma once
// The single-instance test before any window exists, and the instance
// record "Mutex.ini" that the running program keeps up to date.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

namespace ctimer::ui {

enum class InstanceCheck {
  StartHere,     // no running program of ours: this process goes on
  HandedOver,    // the running program took the arguments: this process ends
  NotAnswering,  // it runs but did not answer in time: tell the user and end
};

// Reads "Mutex.ini" of the default data folder. When it names a running
// Corvane Timer and only one instance is allowed, hands the arguments over
// to it, giving a busy program patienceMs to answer; a program that still
// does not answer is never joined by a second one writing the same files.
// Otherwise clears the record's handle (keeping its flag).
InstanceCheck CheckRunningInstance(const QStringList& arguments);
// The same for a given data folder, program file name and patience (tests).
InstanceCheck CheckRunningInstance(const QStringList& arguments, const std::string& dataFolder,
                                   const QString& programName, int patienceMs);
// How long a second start waits for a busy program.
inline constexpr int kHandOverPatienceMs = 30000;

// Whether process pid runs the program file named programName.
bool IsRunningProgram(std::int32_t pid, const QString& programName);

// Writes dataFolder's "Mutex.ini": our process id while running (first
// show, and again after a cancelled shutdown), -1 at shutdown.
void WriteInstanceRecord(const std::string& dataFolder, bool running, bool oneInstance);
// The record's one-instance flag; true when there is no record yet.
bool ReadOneInstanceFlag(const std::string& dataFolder);

}  // namespace ctimer::ui
