#include "app/clock_request_handler.h"

#include <QPointer>
#include <QTimer>
#include <optional>

#include "app/frm_timer.h"
#include "core/codepage.h"
#include "core/date_time.h"
#include "core/status_line.h"
#include "month_window/frm_unit.h"
#include "ui/app_context.h"

namespace ctimer::ui {

namespace {

// For one command the program's clock stands at the moment ctimer was
// given, and today is that moment's day, as when ctimer opens the file
// itself; afterwards the window goes back to the real time.
class MomentOfRequest {
 public:
  MomentOfRequest(AppContext& context, TFrmUnit& unit, const DateTime& moment)
      : m_context(context),
        m_unit(unit),
        m_previous(context.systemClock.Override()),
        m_today(unit.Document().TodayDate()) {
    m_context.systemClock.SetOverride(moment);
    m_unit.Document().SetTodayDate(FormatDate(moment));
    m_unit.RestoreClockState(false);
  }
  ~MomentOfRequest() {
    m_context.systemClock.SetOverride(m_previous);
    m_unit.Document().SetTodayDate(m_today);
    m_unit.RestoreClockState(false);
  }
  MomentOfRequest(const MomentOfRequest&) = delete;
  MomentOfRequest& operator=(const MomentOfRequest&) = delete;

 private:
  AppContext& m_context;
  TFrmUnit& m_unit;
  std::optional<DateTime> m_previous;
  std::string m_today;
};

ClockReply Reply(int status, const std::string& out, const std::string& err) {
  ClockReply reply;
  reply.handled = true;
  reply.exitStatus = status;
  reply.out = QString::fromStdString(out);
  reply.err = QString::fromStdString(err);
  return reply;
}

}  // namespace

ClockReply HandleClockRequest(TFrmTimer& main, const ClockRequest& request) {
  TFrmUnit* unit = main.FindMonthWindow(request.path);
  if (!unit) return {};

  std::optional<MomentOfRequest> moment;
  if (!request.now.isEmpty()) {
    DateTime at;
    if (!ParseDateTime(request.now.toStdString(), at))
      return Reply(1, {}, "ctimer: --now takes \"YYYY-MM-DD HH:MM:SS\"\n");
    moment.emplace(main.Context(), *unit, at);
  }

  const MonthDocument& document = unit->Document();
  const std::string command = request.command.toStdString();
  if (command == "status") return Reply(0, StatusLine(document, request.json), {});

  if (!unit->RunClockCommand(request.command))
    return Reply(1, StatusLine(document, request.json), RefusalMessage(document, command));
  // Saved as the window's Save does (recent list, automatic exports), but
  // without a question: ctimer is waiting for this answer.
  if (!unit->SaveWithoutAsking()) {
    // The window says why (or asks about a file changed on disk) once
    // ctimer has its answer.
    QTimer::singleShot(0, unit, [unit = QPointer<TFrmUnit>(unit)] {
      if (unit && unit->Modified()) unit->MenSaveClick();
    });
    return Reply(2, {}, "ctimer: " + Cp1252ToUtf8(document.SaveFailedMessage()) +
                            " The change stays unsaved in the open window.\n");
  }
  return Reply(0, StatusLine(document, request.json), {});
}

}  // namespace ctimer::ui
