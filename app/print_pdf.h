#pragma once
// corvane-timer --print-pdf OUT.pdf [--calendar] [--password-file PATH] FILE.ctf:
// the pages Print gives, written into a PDF without a window or a display.

#include <QStringList>

namespace ctimer::ui {

// True when the command line asks for --print-pdf.
bool WantsPrintPdf(int argc, char* argv[]);
// Without a display, Qt is told to draw offscreen (before the application exists).
void PrepareHeadlessPlatform();
// Runs it: 0 written, 1 usage, 2 a file error, 3 a password is needed or wrong.
int RunPrintPdf(const QStringList& arguments);

}  // namespace ctimer::ui
