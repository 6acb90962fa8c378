// Corvane Timer: the single-instance test first, then the main window.

#include <QApplication>
#include <QTimer>

#include "app/frm_timer.h"
#include "app/instance_glue.h"
#include "app/pictures.h"
#include "app/print_pdf.h"
#include "app/program_style.h"
#include "app/shutdown_guard.h"
#include "ui/app_context.h"

int main(int argc, char* argv[]) {
  // The monthly timesheet as a PDF needs no window and no display.
  const bool printPdf = ctimer::ui::WantsPrintPdf(argc, argv);
  if (printPdf) ctimer::ui::PrepareHeadlessPlatform();
  QApplication app(argc, argv);
  if (printPdf) return ctimer::ui::RunPrintPdf(QApplication::arguments().mid(1));
  QApplication::setApplicationName(QStringLiteral("Corvane Timer"));
  QApplication::setOrganizationName(QStringLiteral("Corvane"));
  // The program lives on in the tray while its window is hidden; it ends
  // when the main window's shutdown has finished.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setStyle(new ctimer::ui::ProgramStyle);

  const QStringList arguments = QApplication::arguments().mid(1);
  if (ctimer::ui::HandOverToRunningInstance(arguments)) return 0;

  ctimer::ui::AppContext context;
  context.programFolder = ctimer::ui::ThisProgramFolder();
  ctimer::ui::TFrmTimer window(context, arguments);
  QObject::connect(&window, &ctimer::ui::TFrmTimer::closed, &app, &QApplication::quit, Qt::QueuedConnection);
  // A signal, the session's end or a lost display: nothing recorded is lost.
  ctimer::ui::ShutdownGuard guard([&window](bool widgetsUsable, bool ending) {
    window.SaveForShutdown(widgetsUsable, ending);
  });
  window.show();
  // The icon is drawn at six sizes; the window does not wait for that.
  QTimer::singleShot(0, &app, [] { QApplication::setWindowIcon(ctimer::ui::ProgramIcon()); });
  return QApplication::exec();
}
