#pragma once
// The program's application object: its notify() is the last net under every window, so an
// exception raised by an event override is shown and logged instead of ending the program.

#include <QApplication>

class TQelApplication : public QApplication {
public:
  TQelApplication(int &argc, char **argv) : QApplication(argc, argv) {}
  bool notify(QObject *receiver, QEvent *event) override;
};
