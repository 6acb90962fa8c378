#pragma once
// The single-instance test before any window exists, and the instance
// record "Mutex.ini" that the running program keeps up to date.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

namespace ctimer::ui {

// Reads "Mutex.ini" of the default data folder. When it names a running
// Corvane Timer and only one instance is allowed, hands the arguments over
// to it and returns true: this process then ends. Otherwise clears the
// record's handle (keeping its flag) and returns false.
bool CheckRunningInstance(const QStringList& arguments);
// The same for a given data folder and program file name (tests).
bool CheckRunningInstance(const QStringList& arguments, const std::string& dataFolder,
                          const QString& programName);

// Whether process pid runs the program file named programName.
bool IsRunningProgram(std::int32_t pid, const QString& programName);

// Writes dataFolder's "Mutex.ini": our process id while running (first
// show, and again after a cancelled shutdown), -1 at shutdown.
void WriteInstanceRecord(const std::string& dataFolder, bool running, bool oneInstance);
// The record's one-instance flag; true when there is no record yet.
bool ReadOneInstanceFlag(const std::string& dataFolder);

}  // namespace ctimer::ui
