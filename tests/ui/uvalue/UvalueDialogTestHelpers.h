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
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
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

// Runs Act once a modal dialog of type T is the active one, trying for a while: a dialog
// opened from inside another one's handler shows only after that handler's loop has ended.
template <class T>
void WhenModalShows(std::function<void(T &)> Act, int Result = QDialog::Accepted, int Tries = 200) {
  QTimer::singleShot(5, [Act, Result, Tries] {
    auto *dlg = qobject_cast<T *>(QApplication::activeModalWidget());
    if (!dlg) {
      if (Tries > 0)
        WhenModalShows<T>(Act, Result, Tries - 1);
      else
        ADD_FAILURE() << "the expected modal dialog never showed";
      return;
    }
    Act(*dlg);
    QDialog *asDialog = dlg; // QFileDialog keeps its done() protected
    if (asDialog->isVisible())
      asDialog->done(Result);
    if (asDialog->isVisible())
      asDialog->reject();
  });
}

// Types Text into a cell through the grid's own editor, as a user would, and commits it.
inline void TypeInCell(QTableWidget *Grid, int Row, int Col, const QString &Text) {
  const QModelIndex index = Grid->model()->index(Row, Col);
  Grid->setCurrentIndex(index); // opens the editor, as the grid edits on every current cell
  if (!Grid->indexWidget(index))
    Grid->edit(index);
  auto *editor = qobject_cast<QLineEdit *>(Grid->indexWidget(index));
  ASSERT_NE(editor, nullptr) << "no cell editor";
  editor->selectAll();
  QTest::keyClicks(editor, Text);
  QTest::keyClick(editor, Qt::Key_Return);
  // Return commits through a queued call: let it run while the editor is still the cell's.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

} // namespace uidlgtest
