#pragma once
// Helpers of the tool windows' tests: answering a modal window, dropping files, the seams of the
// file dialogs and the shell, and the screenshots.

#include "TestSupport.h"
#include "uToolTreeSupport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <functional>

namespace tooltest {

// Runs Act on the next modal window of type T once it is shown, then closes it. Call before
// the code that runs exec(). Failing to find one is a test failure.
template <class T> void WhenModal(std::function<void(T &)> Act) {
  QTimer::singleShot(0, [Act] {
    QWidget *modal = QApplication::activeModalWidget();
    auto *dlg = qobject_cast<T *>(modal);
    if (!dlg) {
      ADD_FAILURE() << "no modal window of the expected kind";
      if (auto *d = qobject_cast<QDialog *>(modal))
        d->reject();
      return;
    }
    Act(*dlg);
    if (dlg->isVisible())
      dlg->reject();
  });
}

// Drags Files onto Target and drops them; true when the drop was accepted.
inline bool DropFiles(QWidget *Target, const QStringList &Files) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString &f : Files)
    urls << QUrl::fromLocalFile(f);
  data.setUrls(urls);
  const QPoint at = Target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Target, &enter);
  if (!enter.isAccepted())
    return false;
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Target, &drop);
  return drop.isAccepted();
}

// The tools' dialogs and shell answered by the test while it lives.
class TScopedToolSeams {
public:
  TScopedToolSeams() {
    ToolSeams().OpenFileName = [this](QWidget *, const QString &) {
      return OpenFiles.isEmpty() ? QString() : OpenFiles.takeFirst();
    };
    ToolSeams().SaveFileName = [this](QWidget *, const QString &, const QString &Proposed) {
      Proposals << Proposed;
      return SaveFiles.isEmpty() ? QString() : SaveFiles.takeFirst();
    };
    ToolSeams().OpenDocument = [this](const QString &Path) { Opened << Path; };
  }
  ~TScopedToolSeams() { ToolSeams() = TToolSeams(); }
  TScopedToolSeams(const TScopedToolSeams &) = delete;
  TScopedToolSeams &operator=(const TScopedToolSeams &) = delete;

  QStringList OpenFiles, SaveFiles; // answers; empty cancels
  QStringList Proposals, Opened;
};

inline void SaveScreenshot(QWidget *Window, const QString &Name) {
  QDir().mkpath(vuvtest::ScreenshotDir());
  EXPECT_TRUE(Window->grab().save(vuvtest::ScreenshotDir() + "/" + Name + ".png"));
}

} // namespace tooltest
