/*
 * Forwards the main window's single-instance calls to whichever helpers the build enables,
 * choosing per feature macro at compile time. Without a feature, each function falls back to a
 * plain default: no hand-over, a process-id record written directly, the Qt application folder, or
 * no listening channel. ListenForOthers connects the channel's signals and clock handler to the
 * main window, so requests from other processes become calls on it.
 */
#include "app/instance_glue.h"

#include <QCoreApplication>
#include <unistd.h>

#include "app/frm_timer.h"
#include "core/instance_record.h"
#include "core/text_store.h"
#include "ui/app_context.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

#ifdef CTIMER_HAVE_SINGLE_INSTANCE
#include "app/single_instance.h"
#endif
#ifdef CTIMER_HAVE_PROGRAM_FOLDER
#include "app/program_folder.h"
#endif
#ifdef CTIMER_HAVE_INSTANCE_CHANNEL
#include "app/instance_channel.h"
#endif
#ifdef CTIMER_HAVE_CLOCK_HANDLER
#include "app/clock_request_handler.h"
#endif

namespace ctimer::ui {

bool HandOverToRunningInstance([[maybe_unused]] const QStringList& arguments) {
#ifdef CTIMER_HAVE_SINGLE_INSTANCE
  // StartHere lets this process start normally, and HandedOver ends it because the running
  // instance took the arguments. NotAnswering falls through to the warning, and the true returned
  // there also ends this process.
  switch (CheckRunningInstance(arguments)) {
    case InstanceCheck::StartHere: return false;
    case InstanceCheck::HandedOver: return true;
    case InstanceCheck::NotAnswering: break;
  }
  // A second program would write the same files: say so and end instead.
  AppContext context;
  context.programFolder = ThisProgramFolder();
  context.texts.Apply(std::string());
  context.texts.Apply(ctimer::ChooseLanguageFile(context.programFolder));
  ShowMessageBox(nullptr, context, context.Text("FrmMain.m_aMNotAnswering"), MsgType::Warning, MbOK);
  return true;
#else
  return false;
#endif
}

void RecordInstance(const std::string& dataFolder, bool running, bool oneInstance) {
  // With no folder there is nowhere to write the record, so nothing is recorded.
  if (dataFolder.empty()) return;
#ifdef CTIMER_HAVE_SINGLE_INSTANCE
  WriteInstanceRecord(dataFolder, running, oneInstance);
#else
  ctimer::InstanceRecord record;
  // The record holds this process id while running and kNoHandle at shutdown. The folder is joined
  // directly to "Mutex.ini", so it must end with a separator.
  record.handle = running ? static_cast<std::int32_t>(::getpid()) : ctimer::InstanceRecord::kNoHandle;
  record.flag = oneInstance ? 1 : 0;
  record.Write(dataFolder + "Mutex.ini");
#endif
}

bool RecordedOneInstance(const std::string& dataFolder) {
#ifdef CTIMER_HAVE_SINGLE_INSTANCE
  return ReadOneInstanceFlag(dataFolder);
#else
  ctimer::InstanceRecord record;
  record.Read(dataFolder + "Mutex.ini");
  // Only a stored 1 counts as one-instance; any other value reads as false.
  return record.flag == 1;
#endif
}

std::string ThisProgramFolder() {
#ifdef CTIMER_HAVE_PROGRAM_FOLDER
  return ProgramFolderOfThisProcess();
#else
  // The trailing slash lets callers append file names directly, for example folder +
  // "Languages.ini".
  return ToPath(QCoreApplication::applicationDirPath()) + "/";
#endif
}

InstanceChannel* ListenForOthers([[maybe_unused]] TFrmTimer& main, [[maybe_unused]] const std::string& dataFolder) {
#ifdef CTIMER_HAVE_INSTANCE_CHANNEL
  // Parented to the main window, the channel is destroyed with it. If Listen fails because another
  // instance already listens, it is deleted here and nullptr is returned.
  auto* channel = new InstanceChannel(&main);
  if (!channel->Listen(dataFolder)) {
    delete channel;
    return nullptr;
  }
  // Passing &main as the context object means Qt drops these connections when the window is
  // destroyed, so the captured reference is not used afterwards.
  QObject::connect(channel, &InstanceChannel::openRequested, &main,
                   [&main](const QString& path) { main.OpenFile(path); });
  QObject::connect(channel, &InstanceChannel::frontRequested, &main, [&main] { main.BringToFront(); });
#ifdef CTIMER_HAVE_CLOCK_HANDLER
  channel->SetClockHandler([&main](const ClockRequest& request) { return HandleClockRequest(main, request); });
#endif
  return channel;
#else
  return nullptr;
#endif
}

}  // namespace ctimer::ui
