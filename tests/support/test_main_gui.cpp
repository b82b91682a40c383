#include "uContainment.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// As the program's own application: an exception escaping an event override is contained.
class TTestApplication : public QApplication {
public:
  using QApplication::QApplication;
  bool notify(QObject *receiver, QEvent *event) override {
    return NotifyContained(receiver, [&] { return QApplication::notify(receiver, event); });
  }
};

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  TTestApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
