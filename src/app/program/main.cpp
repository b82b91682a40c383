#include <QApplication>
#include <QLabel>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QLabel w("QEL Vuvazavi 10");
  w.show();
  return app.exec();
}
