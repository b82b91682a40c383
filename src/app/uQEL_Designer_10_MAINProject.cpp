// Project commands of the main window: new, open, open backup, save with five rotating
// backups, save as, project name, asking to save, and the recent-files list of the Home card.

#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uMainWindowChooser.h"
#include "uMainWindowSeams.h"
#include "uMessages.h"
#include "uProjectDialogFolder.h"
#include "uProjectTextFile.h"
#include "uProjectTree.h"
#include "uPromptService.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uUvalueAndSAPProject.h"
#include "udmQelLogging.h"
#include "uframeSAP10Uvalue.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>

namespace {

QString BackupName(const QString &file, int n) {
  return Format("%s.bak%d", file, n);
}

// The previous file waits under this name while the new one is written.
QString PendingName(const QString &file) {
  return file + QStringLiteral(".previous");
}

void ShowText(const QString &text) {
  PromptService().Show(TPromptKind::Plain, text, QString());
}

} // namespace

void TQEL_DESIGNER_10_MAIN::CreateCurrentProject() {
  ReplaceCurrentProject(std::make_unique<TUvalueAndSAPProject>());
}

void TQEL_DESIGNER_10_MAIN::ReplaceCurrentProject(std::unique_ptr<TUvalueAndSAPProject> project) {
  // Nothing may point into the old project once it is freed.
  ForgetCurrentItems();
  ClearProjectTree();
  FlbMultipleDwellings->clear();
  FMultipleDwellingPanel->hide();
  TUvalueAndSAPProject *old = CurrentProject;
  CurrentProject = nullptr;
  delete old;
  CurrentProject = project.release();
}

void TQEL_DESIGNER_10_MAIN::ForgetCurrentItems() {
  if (FUvalueFrame)
    FUvalueFrame->ClearConstruction();
  if (FQelSingle) {
    FQelSingle->QelSAP10()->SetCurrent_SAP_10_Dwelling(nullptr);
    FQelSingle->QelSAP10()->SetCurrent_SAP10MultipleDwelling(nullptr);
  }
  if (MainWindowSeams().SetValidationDwelling)
    MainWindowSeams().SetValidationDwelling(nullptr);
  if (!FCurrentConstruction.isEmpty())
    TMessageManager::DefaultManager().SendMessage(
        TUpdateUvalueReportFormsMessage(uurfmConstructionClosed, nullptr));
  FCurrentDwelling.clear();
  FCurrentConstruction.clear();
  if (FCards->currentWidget() == FCardSAP10Dwelling || FCards->currentWidget() == FCardUValue)
    ShowProjectCard();
}

void TQEL_DESIGNER_10_MAIN::ShowProjectTitles() {
  FlblProjectName->setText(CurrentProject->ProjectDescription);
  FlblDirectory->setText(CurrentProject->ProjectFileName);
  // The caption always names the product, and the file once there is one.
  const QString file = CurrentProject->ProjectFileName;
  setWindowTitle(file.isEmpty()
                     ? ProductCaption()
                     : Format("%s - %s", ProductCaption(),
                              QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath())));
}

bool TQEL_DESIGNER_10_MAIN::AskToSaveChanges() {
  // An unchanged project needs no question.
  if (!CurrentProject || !CurrentProject->Dirty())
    return true;
  const int answer = PromptService().Ask(
      TPromptKind::Information,
      QStringLiteral("This project has changed, do you want to save your changes?"),
      pbYes | pbNo | pbCancel, pbYes, QString());
  // Yes saves (Save As without a file name); No drops the changes; Cancel stays.
  if (answer == pbYes)
    return CurrentProject->ProjectFileName.isEmpty() ? SaveProjectAs() : SaveProject();
  if (answer == pbNo) {
    CurrentProject->SetDirty(false);
    return true;
  }
  return false;
}

void TQEL_DESIGNER_10_MAIN::NewProject(const QString &name) {
  // A fresh project with the defaults, unchanged, under the name given.
  auto project = std::make_unique<TUvalueAndSAPProject>();
  project->SetProjectDefaults();
  project->SetIsNewFile(true);
  project->ProjectDescription = name;
  ReplaceCurrentProject(std::move(project));
  CurrentProject->SetDirty(false);
  // Titles, tree and actions follow.
  FProjectOpened = true;
  ShowProjectTitles();
  RebuildProjectTree();
  UpdateActionStates();
}

void TQEL_DESIGNER_10_MAIN::SetIsBackup(bool value) {
  FIsBackup = value;
  FBackupPanel->setVisible(value);
}

void TQEL_DESIGNER_10_MAIN::OpenProject(const QString &fileName, bool asBackup) {
  // The backup marking and the opened flag.
  SetIsBackup(asBackup);
  FProjectOpened = true;
  // A fresh project read from the file.
  auto project = std::make_unique<TUvalueAndSAPProject>();
  project->SetProjectDefaults();
  ReplaceCurrentProject(std::move(project));
  int rc = 0;
  QString reason; // the reader's own words, so the user sees more than a number
  try {
    rc = CurrentProject->loadProjectFile(fileName, false, QString(), true);
  } catch (const EProjectInOutError &e) {
    rc = e.ErrorCode;
    reason = QString::fromUtf8(e.what());
  } catch (const std::exception &e) {
    rc = -1;
    reason = QString::fromUtf8(e.what());
  }
  // A file that did not read: say why and start a new project.
  if (rc != 0) {
    if (!reason.isEmpty())
      LogEventQuietly(Format("Error opening %s", fileName), reason, eltException);
    QString text = Format("Error %d opening QDP10 file", rc);
    if (!reason.isEmpty())
      text += QStringLiteral(": ") + reason;
    ShowText(text);
    NewProject(QStringLiteral("New Project"));
    return;
  }
  // The project is open: titles, last file, log, tree.
  CurrentProject->ProjectFileName = fileName;
  ShowProjectTitles();
  FQelSingle->QelSAP10()->SetLastOpenedFile(fileName);
  LogEventQuietly(Format("Opened %s", CurrentProject->ProjectDescription), fileName,
                  eltInformation);
  RebuildProjectTree();
  ToggleSidePanel();
  UpdateActionStates();
}

bool TQEL_DESIGNER_10_MAIN::SaveProject() {
  // The new file is written before any backup moves, so that a failed write costs nothing:
  // the previous file waits under a pending name and comes back when the write fails.
  const QString f = CurrentProject->ProjectFileName;
  const QString pending = PendingName(f);
  QFile::remove(pending);
  const bool hadPrevious = QFileInfo::exists(f) && QFile::rename(f, pending);
  int rc = 0;
  try {
    rc = CurrentProject->saveProjectFile(f);
  } catch (const std::exception &e) {
    LogEventQuietly(Format("Error saving %s", f), QString::fromLocal8Bit(e.what()), eltException);
    rc = -1;
  }
  if (rc != 0) {
    if (hadPrevious) {
      QFile::remove(f);
      QFile::rename(pending, f);
    }
    CurrentProject->SetDirty(true);
    return false;
  }
  // Rotate by renames; a failed rename or deletion does not undo the save.
  if (hadPrevious) {
    QFile::remove(BackupName(f, 5));
    for (int n = 4; n >= 1; --n)
      if (QFileInfo::exists(BackupName(f, n)))
        QFile::rename(BackupName(f, n), BackupName(f, n + 1));
    QFile::rename(pending, BackupName(f, 1));
  }
  CurrentProject->SetDirty(false);
  return true;
}

bool TQEL_DESIGNER_10_MAIN::SaveProjectAs() {
  // Offer the file's own name, else the project's description.
  const QString current = CurrentProject->ProjectFileName;
  const QString proposedName = current.isEmpty() ? CurrentProject->ProjectDescription
                                                 : QFileInfo(current).completeBaseName();
  // The dialog starts where the project lives, else where the last project was, else in the
  // user's documents: never in the program's own folder.
  const QString folder = ProjectDialogFolder(current, FQelSingle->QelSAP10()->LastOpenedFile());
  const QString proposed = QDir(folder).filePath(proposedName);
  // Cancelling saves nothing.
  const QString file = MainWindowChooser().SaveFileName(this, QStringLiteral("QDP10 (*.qdp10)"),
                                                        QStringLiteral("qdp10"), proposed);
  if (file.isEmpty())
    return false;
  // An existing file is never overwritten.
  if (QFileInfo::exists(file)) {
    ShowText(QStringLiteral("Cannot overwrite an existing project"));
    return false;
  }
  // Write the project to the chosen file.
  int rc = 0;
  try {
    rc = CurrentProject->saveProjectFile(file);
  } catch (const std::exception &e) {
    LogEventQuietly(Format("Error saving %s", file), QString::fromLocal8Bit(e.what()),
                    eltException);
    rc = -1;
  }
  FillRecentFilesList();
  if (rc != 0)
    return false;
  // The project lives in the new file from now on.
  CurrentProject->ProjectFileName = file;
  FQelSingle->QelSAP10()->AddFileToRecentFilesList(file);
  FillRecentFilesList();
  ShowProjectTitles();
  CurrentProject->SetIsNewFile(false);
  CurrentProject->SetDirty(false);
  FQelSingle->QelSAP10()->SetLastOpenedFile(file);
  LogEventQuietly(Format("Saved as %s", CurrentProject->ProjectDescription), file, eltInformation);
  return true;
}

void TQEL_DESIGNER_10_MAIN::actNewExecute() {
  if (!AskToSaveChanges())
    return;
  QString name;
  if (PromptInputQuery(QStringLiteral("Project Name"),
                       QStringLiteral("Enter a name for this Project:"), name) &&
      !name.trimmed().isEmpty()) {
    NewProject(name);
    ToggleSidePanel();
  }
}

void TQEL_DESIGNER_10_MAIN::actOpenExecute() {
  if (!AskToSaveChanges())
    return;
  const QString file = MainWindowChooser().OpenFileName(
      this, QStringLiteral("qdp10 (*.qdp10)"), QStringLiteral("qdp10"),
      ProjectDialogFolder(CurrentProject->ProjectFileName,
                          FQelSingle->QelSAP10()->LastOpenedFile()));
  if (file.isEmpty())
    return;
  OpenProject(file, false);
  if (!CurrentProject->ProjectFileName.isEmpty())
    FQelSingle->QelSAP10()->AddFileToRecentFilesList(CurrentProject->ProjectFileName);
  FillRecentFilesList();
}

void TQEL_DESIGNER_10_MAIN::actOpenBackupExecute() {
  if (!AskToSaveChanges())
    return;
  const QString file = MainWindowChooser().OpenFileName(
      this, QStringLiteral("qdp10 backup (*.qdp10.bak*)"), QStringLiteral("qdp10.bak"),
      ProjectDialogFolder(CurrentProject->ProjectFileName,
                          FQelSingle->QelSAP10()->LastOpenedFile()));
  if (!file.isEmpty())
    OpenProject(file, true);
}

void TQEL_DESIGNER_10_MAIN::actSaveExecute() {
  if (CurrentProject->ProjectFileName.isEmpty()) {
    actSaveAsExecute();
    return;
  }
  if (SaveProject()) {
    CurrentProject->SetDirty(false);
    if (FCards->currentWidget() == FCardHome)
      ToggleSidePanel();
  }
}

void TQEL_DESIGNER_10_MAIN::actSaveAsExecute() {
  if (SaveProjectAs()) {
    ShowProjectTitles();
    ToggleSidePanel();
  }
}

void TQEL_DESIGNER_10_MAIN::actUpdateProjectNameExecute() {
  QString name = CurrentProject->ProjectDescription;
  if (PromptInputQuery(QStringLiteral("Project Name"),
                       QStringLiteral("Enter a name for this Project:"), name) &&
      !name.trimmed().isEmpty()) {
    CurrentProject->ProjectDescription = name;
    FlblProjectName->setText(name);
    CurrentProject->SetDirty(true);
  }
}

void TQEL_DESIGNER_10_MAIN::UpdateActionStates() {
  if (!CurrentProject)
    return;
  // Save, Save As and the dwelling import.
  SetRule(Action("actSave"), CurrentProject->Dirty() && !FIsBackup);
  SetRule(Action("actSaveAs"), true);
  SetRule(Action("actImportSAP10Dwellling"), true);
  for (QWidget *b : FSaveButtons)
    b->show();
  // Calculation needs a current dwelling without findings.
  TSAP_10_Dwelling *current =
      FQelSingle ? FQelSingle->QelSAP10()->Current_SAP_10_Dwelling() : nullptr;
  const int findings =
      current && MainWindowSeams().AnomalyCount ? MainWindowSeams().AnomalyCount(*current) : 0;
  SetRule(Action("actCalculate"), findings == 0);
  // The Home card's buttons, rebuilt.
  while (QLayoutItem *item = FHomeButtonsLayout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  QStringList names{QStringLiteral("actNew"), QStringLiteral("actOpen")};
  if (FProjectOpened) {
    if (!CurrentProject->ProjectFileName.isEmpty() && !FIsBackup && CurrentProject->Dirty())
      names << QStringLiteral("actSave");
    names << QStringLiteral("actSaveAs") << QStringLiteral("actImportSAP10Dwellling")
          << QStringLiteral("actImportIES");
  }
  for (const QString &name : names) {
    auto *b = new QToolButton(FHomeButtons);
    b->setObjectName(QStringLiteral("btnHome_") + name);
    b->setDefaultAction(Action(name));
    b->setMinimumHeight(36);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FHomeButtonsLayout->addWidget(b);
  }
  FHomeButtonsLayout->addStretch();
}

void TQEL_DESIGNER_10_MAIN::DirtyFlagChangedMessageListener(bool isDirty) {
  if (isDirty && FQelSingle && FQelSingle->QelSAP10()->Current_SAP_10_Dwelling())
    TMessageManager::DefaultManager().SendMessage(
        TCalculateMessage(0, QString(), QString(), cmsCalcNeeded, QString()));
  UpdateActionStates();
}

// ---- Recent files ----

void TQEL_DESIGNER_10_MAIN::FillRecentFilesList() {
  if (!FQelSingle)
    return;
  TQelSAP10 *sap10 = FQelSingle->QelSAP10();
  sap10->LoadRecentFilesList();
  FlbRecentFiles->clear();
  const auto &files = sap10->RecentFilesLists();
  const int n = std::min<int>(int(files.size()), sap10->RecentFilesListMaxSaved());
  for (int i = 0; i < n; ++i) {
    const TRecentFile &f = *files[size_t(i)];
    auto *item = new QListWidgetItem(QFileInfo(f.Filename()).fileName(), FlbRecentFiles);
    item->setData(Qt::UserRole, f.Filename());
    item->setData(Qt::UserRole + 1, f.RecentFileExists());
    item->setToolTip(f.Filename());
    item->setBackground(palette().color(f.RecentFileExists() ? QPalette::Base : QPalette::Button));
    item->setForeground(palette().color(QPalette::WindowText));
  }
  FedtRecentFilesCount->setText(QString::number(sap10->RecentFilesListMaxSaved()));
}

void TQEL_DESIGNER_10_MAIN::RecentFilesOpen() {
  QListWidgetItem *item = FlbRecentFiles->currentItem();
  if (!item)
    return;
  const QString file = item->data(Qt::UserRole).toString();
  if (CurrentProject->Dirty()) {
    const int answer = PromptService().Ask(
        TPromptKind::Information,
        QStringLiteral("The current project has changed, do you want to save your changes?"),
        pbYes | pbNo | pbCancel, pbYes, QString());
    if (answer == pbCancel)
      return;
    if (answer == pbYes &&
        !(CurrentProject->ProjectFileName.isEmpty() ? SaveProjectAs() : SaveProject()))
      return;
  }
  OpenRecentProject(file);
}

void TQEL_DESIGNER_10_MAIN::OpenRecentProject(const QString &fileName) {
  if (!QFileInfo::exists(fileName)) {
    ShowText(QStringLiteral("File not found"));
    return;
  }
  OpenProject(fileName, false);
  FQelSingle->QelSAP10()->AddFileToRecentFilesList(fileName);
  FillRecentFilesList();
}

void TQEL_DESIGNER_10_MAIN::RecentFilesShowInFolder() {
  if (QListWidgetItem *item = FlbRecentFiles->currentItem())
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QFileInfo(item->data(Qt::UserRole).toString()).absolutePath()));
}

void TQEL_DESIGNER_10_MAIN::RecentFilesRemove() {
  QListWidgetItem *item = FlbRecentFiles->currentItem();
  if (!item)
    return;
  const QString file = item->data(Qt::UserRole).toString();
  if (PromptService().Ask(TPromptKind::Confirmation,
                          Format("Are you sure you want to remove \"%s\" from list?", file),
                          pbYes | pbNo, pbNo, QString()) != pbYes)
    return;
  FQelSingle->QelSAP10()->RemoveFileFromRecentFilesList(file);
  FillRecentFilesList();
}

void TQEL_DESIGNER_10_MAIN::RecentFilesRemoveMissing() {
  TQelSAP10 *sap10 = FQelSingle->QelSAP10();
  sap10->LoadRecentFilesList();
  int missing = 0;
  for (const auto &f : sap10->RecentFilesLists())
    missing += f->RecentFileExists() ? 0 : 1;
  if (missing == 0) {
    ShowText(QStringLiteral("No missing files found"));
    return;
  }
  if (PromptService().Ask(
          TPromptKind::Confirmation,
          Format("Are you sure you want to remove \"%d\" missing files from the list?", missing),
          pbYes | pbNo, pbNo, QString()) != pbYes)
    return;
  sap10->RemoveMissingFilesFromRecentFilesList();
  FillRecentFilesList();
}

void TQEL_DESIGNER_10_MAIN::RecentFilesCountEdited() {
  bool ok = false;
  const int n = FedtRecentFilesCount->text().toInt(&ok);
  TQelSAP10 *sap10 = FQelSingle->QelSAP10();
  if (ok && n > 0) {
    sap10->SetRecentFilesListMaxSaved(n);
    FillRecentFilesList();
  } else {
    ShowText(QStringLiteral("Recent files saved must be greater than zero"));
    FedtRecentFilesCount->setText(QString::number(sap10->RecentFilesListMaxSaved()));
  }
}
