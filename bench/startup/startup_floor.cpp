// The floor of the start-up benchmark: a bare QApplication with one QMainWindow, to idle.

#include "StartupIdleReport.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.show();
  int rc = 0;
  QTimer::singleShot(0, [&] {
    if (!ReportStartupIdle())
      rc = 3;
    window.close();
  });
  if (app.exec() != 0)
    rc = 1;
  return rc;
}
