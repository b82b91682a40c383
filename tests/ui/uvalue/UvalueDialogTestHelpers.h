#pragma once
// Shared set-up of the U-value dialog tests: throw-away folders and settings, recorded
// prompts, empty materials and side lists, and answering a modal dialog from a timer.

#include "../../app/AppTestFolders.h"
#include "uMaterialsObjects.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uUvalueSingle.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <functional>

namespace uidlgtest {

class DialogTest : public TAppTestFolders {
protected:
  void SetUp() override {
    TAppTestFolders::SetUp();
    QelSettings() = TQelSettings();
    Reset();
    QDir().mkpath(TQelFilenames::UserDataDirectory());
  }
  void TearDown() override {
    Reset();
    QelSettings() = TQelSettings();
    TAppTestFolders::TearDown();
  }
  static void Reset() {
    UvalueCategoriesList.Clear();
    UvalueProductsList.Clear();
    MechFastCorrList.clear();
    UserThermalBridgesList.Clear();
  }
};

// Runs Act on the next modal dialog of type T once it is shown, then closes it with Result
// unless Act closed it. Call before the code that runs exec().
template <class T> void WhenModal(std::function<void(T &)> Act, int Result = QDialog::Accepted) {
  QTimer::singleShot(0, [Act, Result] {
    auto *dlg = qobject_cast<T *>(QApplication::activeModalWidget());
    if (!dlg) {
      ADD_FAILURE() << "no modal dialog of the expected kind";
      if (QWidget *w = QApplication::activeModalWidget())
        if (auto *d = qobject_cast<QDialog *>(w))
          d->reject();
      return;
    }
    Act(*dlg);
    if (dlg->isVisible())
      dlg->done(Result);
    // A refused close leaves the dialog open: give up with Cancel so the test goes on.
    if (dlg->isVisible())
      dlg->reject();
  });
}

} // namespace uidlgtest
