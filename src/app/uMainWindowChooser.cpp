/*
 * Puts the main window's questions to the user through one replaceable chooser, with Qt dialogs as
 * the default. Each method runs its dialog modally and hands back the answer only when it is
 * accepted; cancelling gives an empty string, false or -1. Callers fetch the chooser through
 * MainWindowChooser() each time, so a replacement takes effect from the next call.
 */
#include "uMainWindowChooser.h"

#include "uContainment.h"
#include "uPromptService.h"
#include "ufrmBuildingDescription.h"
#include "ufrmUvalueName.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

// Not owned: whoever registers a chooser keeps it alive until it is replaced or reset with null.
IMainWindowChooser *gChooser = nullptr;

QFileDialog *MakeFileDialog(QWidget *parent, const QString &filter, const QString &defaultExt) {
  auto *d = new QFileDialog(parent);
  d->setNameFilter(filter);
  d->setDefaultSuffix(defaultExt);
  // The callers hold the dialog in a unique_ptr and read selectedFiles() after it closes; deleting
  // itself on close would break both. Deleting it there also detaches it from its parent, so it is
  // not freed twice.
  d->setAttribute(Qt::WA_DeleteOnClose, false);
  return d;
}

} // namespace

IMainWindowChooser &MainWindowChooser() {
  static TQtMainWindowChooser qtChooser;
  return gChooser ? *gChooser : qtChooser;
}

void SetMainWindowChooser(IMainWindowChooser *chooser) {
  gChooser = chooser;
}

QString TQtMainWindowChooser::OpenFileName(QWidget *parent, const QString &filter,
                                           const QString &defaultExt, const QString &folder) {
  std::unique_ptr<QFileDialog> d(MakeFileDialog(parent, filter, defaultExt));
  d->setAcceptMode(QFileDialog::AcceptOpen);
  d->setFileMode(QFileDialog::ExistingFile);
  // With no folder given, the dialog keeps its own starting directory.
  if (!folder.isEmpty())
    d->setDirectory(folder);
  if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
    return QString();
  return d->selectedFiles().first();
}

QString TQtMainWindowChooser::SaveFileName(QWidget *parent, const QString &filter,
                                           const QString &defaultExt, const QString &proposedName) {
  std::unique_ptr<QFileDialog> d(MakeFileDialog(parent, filter, defaultExt));
  d->setAcceptMode(QFileDialog::AcceptSave);
  // An existing file is refused by the caller, never overwritten after a question.
  d->setOption(QFileDialog::DontConfirmOverwrite, true);
  d->selectFile(proposedName);
  if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
    return QString();
  return d->selectedFiles().first();
}

bool TQtMainWindowChooser::BuildingDescription(QWidget *parent,
                                               TBuildingDescriptionRequest &request) {
  TfrmBuildingDescription d(parent);
  d.edtName()->setEnabled(request.NameEnabled);
  d.SAPVersionRG()->setEnabled(request.VersionEnabled);
  d.SetIs10_3(request.Is10_3);
  d.SetNameTaken(request.NameTaken);
  d.SetName(request.Name);
  if (d.exec() != QDialog::Accepted)
    return false;
  // The request is written only after acceptance, so a cancelled dialog leaves the caller's name
  // and version as they were.
  request.Name = d.Name();
  request.Is10_3 = d.Is10_3();
  return true;
}

bool TQtMainWindowChooser::UvalueName(QWidget *parent, QString &name,
                                      const std::function<bool(const QString &)> &nameTaken) {
  TfrmUvalueName d(parent);
  d.SetNameTaken(nameTaken);
  d.SetName(name);
  if (d.exec() != QDialog::Accepted)
    return false;
  name = d.Name();
  return true;
}

// Returns the position of the chosen name in names, or -1 on cancel. The list is filled in order
// and not sorted, so row and index agree: picking the second of three names returns 1.
int TQtMainWindowChooser::SelectObject(QWidget *parent, const QStringList &names) {
  // TSelectObjectFormFileForm
  QDialog d(parent);
  d.setObjectName(QStringLiteral("SelectObjectFormFileForm"));
  d.setWindowTitle(QStringLiteral("Import Object from Project"));
  auto *lay = new QVBoxLayout(&d);
  lay->addWidget(new QLabel(QStringLiteral("Select an object to import:"), &d));
  auto *list = new QListWidget(&d);
  list->addItems(names);
  lay->addWidget(list);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
  lay->addWidget(buttons);
  ConnectContained(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  ConnectContained(buttons, &QDialogButtonBox::accepted, &d, [&d, list] {
    if (list->currentRow() < 0) {
      PromptInformation(QStringLiteral("Select a U-value to import."));
      // Without a chosen row the dialog stays open, so OK cannot end it with -1. An empty list can
      // therefore only be cancelled.
      return;
    }
    d.accept();
  });
  if (d.exec() != QDialog::Accepted)
    return -1;
  return list->currentRow();
}
