#pragma once
// The main window's calls into the single-instance pieces, in one place:
// the instance record, the hand-over of a second start, the clock requests
// of ctimer and the program folder.

#include <QStringList>
#include <string>

namespace ctimer::ui {

class InstanceChannel;
class TFrmTimer;

// True when a running instance took the arguments over (this process ends).
bool HandOverToRunningInstance(const QStringList& arguments);
// "Mutex.ini" of dataFolder: this process while running, none at shutdown.
void RecordInstance(const std::string& dataFolder, bool running, bool oneInstance);
// The record's one-instance flag; true without a record.
bool RecordedOneInstance(const std::string& dataFolder);
// Where Languages.ini, the language files and the help live.
std::string ThisProgramFolder();
// Listens for second starts and ctimer on dataFolder; nullptr when the
// channel is not available.
InstanceChannel* ListenForOthers(TFrmTimer& main, const std::string& dataFolder);

}  // namespace ctimer::ui
