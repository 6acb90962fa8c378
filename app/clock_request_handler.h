#pragma once
// ctimer's clock commands carried out by the running program, in the month
// window that shows the file, so that the window and the file never part.

#include "app/instance_channel.h"

namespace ctimer::ui {

class TFrmTimer;

// Runs request in main's month window of request.path and answers as ctimer
// would have: the status line, a refusal with exit status 1, or a save
// failure with exit status 2. Not handled when no window shows the path.
// A request's "now" is the moment of this one command (the program's own
// clock otherwise).
ClockReply HandleClockRequest(TFrmTimer& main, const ClockRequest& request);

}  // namespace ctimer::ui
