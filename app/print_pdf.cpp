/*
 * Runs the headless --print-pdf mode. main spots the flag before QApplication exists, so the
 * offscreen platform can still be chosen. The rest of the arguments are parsed here, the month
 * file is opened through a month window object, and it is printed to PDF through the print
 * preview. The exit status is 0 on success, 1 for a usage error, 2 when a file cannot be read,
 * opened or written, and 3 when the file stays locked.
 */
#include "app/print_pdf.h"

#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <cstring>

#include "app/instance_glue.h"
#include "core/codepage.h"
#include "core/data_folder.h"
#include "core/file_io.h"
#include "dialogs/frm_print_preview.h"
#include "month_window/frm_unit.h"
#include "month_window/print_source.h"
#include "ui/app_context.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

namespace {

int Fail(int status, const QString& message) {
  QTextStream(stderr) << "corvane-timer: " << message << '\n';
  return status;
}

}  // namespace

// Every argument after the program name is checked, so the flag may appear anywhere.
bool WantsPrintPdf(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--print-pdf") == 0) return true;
  return false;
}

void PrepareHeadlessPlatform() {
  // The offscreen platform is forced only when no display and no explicit platform is set. This
  // must happen before QApplication is constructed, because Qt picks its platform then.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

int RunPrintPdf(const QStringList& arguments) {
  const QString usage = QStringLiteral(
      "usage: corvane-timer --print-pdf OUT.pdf [--calendar] [--password-file PATH] FILE.ctf");
  QString out, file, passwordFile;
  bool calendar = false;
  // The list still contains --print-pdf itself, so the output path is the word after it. A value
  // option at the end has no value to take: a final "--password-file" falls to the --password
  // check and ends with status 1. A second plain word is a usage error.
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a == QStringLiteral("--print-pdf") && i + 1 < arguments.size()) {
      out = arguments[++i];
    } else if (a == QStringLiteral("--calendar")) {
      calendar = true;
    } else if (a == QStringLiteral("--password-file") && i + 1 < arguments.size()) {
      passwordFile = arguments[++i];
    } else if (a.startsWith(QStringLiteral("--password"))) {
      return Fail(1, QStringLiteral("a password is never taken from the command line; use --password-file PATH"));
    } else if (a.startsWith(QStringLiteral("-")) || !file.isEmpty()) {
      return Fail(1, usage);
    } else {
      file = a;
    }
  }
  if (out.isEmpty() || file.isEmpty()) return Fail(1, usage);

  std::string password;
  if (!passwordFile.isEmpty()) {
    std::string bytes;
    if (!ctimer::ReadWholeFile(ToPath(passwordFile), bytes))
      return Fail(2, QStringLiteral("cannot read the password file %1").arg(passwordFile));
    // Only the first line counts, up to the first CR or LF, so a trailing newline in the file is
    // not part of the password. That line is converted from UTF-8 to code page 1252.
    const std::size_t end = bytes.find_first_of("\r\n");
    password = ctimer::Utf8ToCp1252(end == std::string::npos ? bytes : bytes.substr(0, end));
  }

  AppContext context;
  context.programFolder = ThisProgramFolder();
  bool custom = false;
  // The data folder, texts and settings are set up from the program folder, giving the document
  // what it needs without any window.
  context.dataFolder = ctimer::WithTrailingSeparator(ctimer::ResolveDataFolder(context.programFolder, custom));
  context.customStorage = custom;
  context.texts.Apply(std::string());
  context.texts.Apply(ctimer::ChooseLanguageFile(context.programFolder));
  context.settings.Load(context.SettingsPath(), context.dataFolder);

  const QString path = QFileInfo(file).absoluteFilePath();
  TFrmUnit unit(context);
  unit.SetFileName(path);
  const ctimer::LoadResult result = unit.OpenDocument(path, FromCp1252(password));
  // The password bytes are overwritten with zeros as soon as the document has them, so the plain
  // text does not stay in this string.
  password.assign(password.size(), '\0');
  if (result == ctimer::LoadLocked)
    return Fail(3, passwordFile.isEmpty()
                       ? QStringLiteral("%1 is protected or damaged: give its password with --password-file PATH").arg(file)
                       : QStringLiteral("%1: the password does not open it (or the file is damaged)").arg(file));
  if (result == ctimer::LoadFailed) {
    // "%s" in the text is replaced by the file name, and the document's own error text is appended
    // when it has one.
    QString message = context.Text("FrmMain.m_aMOpenFailed").replace(QStringLiteral("%s"), file);
    if (const std::string reason = unit.Document().LastErrorText(); !reason.empty())
      message += QLatin1Char(' ') + FromCp1252(reason);
    return Fail(2, message);
  }
  unit.FormShow();
  // true selects the calendar view (--calendar) for printing.
  unit.SetView(calendar);

  TFrmPrintPreview preview(context);
  QString reason;
  if (!preview.PrintMonthToPdf(PrintSourceOf(unit), out, &reason))
    return Fail(2, QStringLiteral("%1 could not be written: %2").arg(out, reason));
  return 0;
}

}  // namespace ctimer::ui
