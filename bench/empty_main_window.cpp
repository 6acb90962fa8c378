// The yardstick for bench_startup: an empty Qt main window with a menu bar
// and a status bar, the least a Qt program with such a window can cost.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Empty"));
  for (const char* title : {"&File", "&Window", "&View", "&Clock", "?"})
    window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
  window.statusBar()->showMessage(QStringLiteral("Ready"));
  window.resize(820, 560);
  window.show();
  return QApplication::exec();
}
