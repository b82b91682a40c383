/*
 * Widget helpers shared by windows and dialogs: they empty grids, copy a file under a progress
 * window, switch the stay-on-top flag and build recurring rows of controls. Closing a dialog works
 * in layers: FieldsCheckPasses turns a refusal message into a yes or no for DialogMayClose, which
 * runs the check inside Contain. AddErrorLineAndOkCancel supplies the label for that message and
 * relies on AddOkCancelButtons for the buttons.
 */
#include "commonGui.h"

#include "uContainment.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTableWidget>

void ClearStringGrid(QTableWidget *grid, bool resetSize, int firstCol, int firstRow,
                     bool setRowHeight) {
  if (!grid)
    return;
  if (setRowHeight)
    grid->verticalHeader()->setDefaultSectionSize(18);
  // A negative start counts as 0. Cells that never got an item are null and are skipped; existing
  // items stay and lose only their text.
  for (int c = std::max(firstCol, 0); c < grid->columnCount(); ++c)
    for (int r = std::max(firstRow, 0); r < grid->rowCount(); ++r)
      if (QTableWidgetItem *item = grid->item(r, c))
        item->setText(QString());
  if (resetSize) {
    grid->setRowCount(0);
    grid->setColumnCount(0);
  }
}

namespace {

// One copy; the destination is replaced only once the whole copy has been written, so a
// failed try leaves it as it was.
int CopyOnce(QProgressDialog &progress, const QString &source, const QString &destination) {
  QFile in(source);
  // The fallback keeps a failed open from returning 0, which the caller takes as success.
  if (!in.open(QIODevice::ReadOnly))
    return in.error() != QFileDevice::NoError ? int(in.error()) : int(QFileDevice::OpenError);
  // QSaveFile writes to a temporary file, and commit puts it in place of the destination.
  QSaveFile out(destination);
  if (!out.open(QIODevice::WriteOnly))
    return out.error() != QFileDevice::NoError ? int(out.error()) : int(QFileDevice::OpenError);
  const qint64 total = in.size();
  // Progress runs in thousandths because byte counts can exceed the int the dialog takes: 3 MiB
  // done of 12 MiB gives 250. A size of 0 sets the maximum to 0, which shows a busy bar and avoids
  // dividing by zero below.
  progress.setMaximum(total > 0 ? 1000 : 0);
  qint64 done = 0;
  QByteArray buf(1 << 20, Qt::Uninitialized);
  for (;;) {
    const qint64 n = in.read(buf.data(), buf.size());
    if (n < 0) {
      out.cancelWriting();
      return int(QFileDevice::ReadError);
    }
    if (n == 0)
      break;
    if (out.write(buf.constData(), n) != n) {
      out.cancelWriting();
      return int(QFileDevice::WriteError);
    }
    done += n;
    // For a modal progress dialog setValue also processes events, so the window repaints, and
    // other code may run, during the copy.
    if (total > 0)
      progress.setValue(int(done * 1000 / total));
  }
  if (!out.commit())
    return out.error() != QFileDevice::NoError ? int(out.error()) : int(QFileDevice::WriteError);
  return 0;
}

} // namespace

int CopyFileWithProgress(QWidget *owner, const QString &source, const QString &destination,
                         int attempts) {
  QProgressDialog progress(owner);
  progress.setWindowTitle(QStringLiteral("Copying %1 to %2 ...").arg(source, destination));
  progress.setLabelText(progress.windowTitle());
  // The copy loop never asks for a cancellation, so no button offers one.
  progress.setCancelButton(nullptr);
  progress.setWindowModality(Qt::WindowModal);
  int result = 0;
  int tries = 0;
  // At least one try is made, even when attempts is 0 or less. Each try starts again from the
  // first byte.
  do {
    result = CopyOnce(progress, source, destination);
    ++tries;
  } while (result != 0 && tries < attempts);
  progress.reset();
  return result;
}

void SetWindowStaysOnTop(QWidget &Window, bool On) {
  if (bool(Window.windowFlags() & Qt::WindowStaysOnTopHint) == On)
    return;
  // Both are read before the flag changes, because the change hides the window and isVisible would
  // then answer false. A window that was hidden stays hidden.
  const bool visible = Window.isVisible();
  const QPoint place = Window.pos();
  Window.setWindowFlag(Qt::WindowStaysOnTopHint, On);
  if (visible) {
    Window.move(place);
    Window.show();
  }
}

QTableWidget *NewReadOnlyRowGrid(QWidget *Parent, const QString &ObjectName) {
  auto *grid = new QTableWidget(Parent);
  grid->setObjectName(ObjectName);
  grid->verticalHeader()->hide();
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return grid;
}

bool DialogMayClose(int Result, const QString &Where, const std::function<bool()> &Check,
                    const std::function<void()> &WriteBack) {
  if (Result == QDialog::Rejected)
    return true;
  bool valid = false;
  const bool ran = Contain(Where, [&] {
    valid = Check();
    if (valid && WriteBack)
      WriteBack();
  });
  // Both are needed: valid is already true when WriteBack fails, and ran is true when Check merely
  // refuses.
  return ran && valid;
}

QPushButton *AddOkCancelButtons(QDialog &Dialog, QBoxLayout &Layout, const QString &AcceptText) {
  QDialogButtonBox *buttons = nullptr;
  QPushButton *accept = nullptr;
  if (AcceptText.isEmpty()) {
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
    accept = buttons->button(QDialogButtonBox::Ok);
  } else {
    buttons = new QDialogButtonBox(&Dialog);
    // The accept role makes this button emit accepted, as the standard OK does, so the connections
    // below serve both cases.
    accept = buttons->addButton(AcceptText, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
  }
  Layout.addWidget(buttons);
  ConnectContained(buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
  return accept;
}

QLabel *AddErrorLineAndOkCancel(QDialog &Dialog, QBoxLayout &Layout) {
  auto *line = new QLabel(&Dialog);
  line->setObjectName(QStringLiteral("lblError"));
  line->setStyleSheet(QStringLiteral("color: #b00000"));
  line->hide();
  Layout.addWidget(line);
  AddOkCancelButtons(Dialog, Layout);
  return line;
}

bool FieldsCheckPasses(int Result, const QString &Where, QLabel &ErrorLine,
                       const std::function<QString()> &CheckFields) {
  // An empty message means the fields pass, so a refusal must have a text. No WriteBack is passed
  // on; the caller has to store the fields itself.
  return DialogMayClose(Result, Where, [&] {
    const QString message = CheckFields();
    if (message.isEmpty())
      return true;
    ErrorLine.setText(message);
    ErrorLine.show();
    return false;
  });
}

QHBoxLayout *NewSeasonResultsRow(QWidget &Owner, const QString &Caption,
                                 Qt::Alignment CloseAlignment, QGroupBox *&Group,
                                 QButtonGroup *&Seasons, QCheckBox *&AlwaysOnTop,
                                 QPushButton *&Close) {
  // The row has no parent yet, so the caller has to add it to a layout, which then owns it.
  auto *row = new QHBoxLayout;
  Group = new QGroupBox(Caption, &Owner);
  auto *seasons = new QHBoxLayout(Group);
  Seasons = new QButtonGroup(&Owner);
  auto *winter = new QRadioButton(QStringLiteral("&Winter"), Group);
  auto *summer = new QRadioButton(QStringLiteral("&Summer"), Group);
  Seasons->addButton(winter, 0);
  Seasons->addButton(summer, 1);
  // With one button chosen from the start, the group's checked id is 0 and not -1.
  winter->setChecked(true);
  seasons->addWidget(winter);
  seasons->addWidget(summer);
  row->addWidget(Group);
  AlwaysOnTop = new QCheckBox(QStringLiteral("&Always on top"), &Owner);
  row->addWidget(AlwaysOnTop);
  row->addStretch(1);
  Close = new QPushButton(QStringLiteral("Close"), &Owner);
  // Without this, Enter in a dialog could press Close.
  Close->setAutoDefault(false);
  row->addWidget(Close, 0, CloseAlignment);
  return row;
}
