// Project commands of the main window: new, open, open backup, save with five rotating
// backups, save as, project name, asking to save, and the recent-files list of the Home card.

#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uMainWindowChooser.h"
#include "uMainWindowSeams.h"
#include "uMessages.h"
#include "uProjectDialogFolder.h"
#include "uProjectFileLock.h"
#include "uProjectFileSave.h"
#include "uProjectTextFile.h"
#include "uProjectTree.h"
#include "uPromptService.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uStartupMessages.h"
#include "uUvalueAndSAPProject.h"
#include "udmQelLogging.h"
#include "uframeSAP10Uvalue.h"
#include "ufrmNameDialog.h"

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

QString Native(const QString &file) {
  return QDir::toNativeSeparators(file);
}

void ShowText(const QString &text) {
  PromptService().Show(TPromptKind::Plain, text, QString());
}

// A save that raised before its file was written: said and logged, never silent.
int SaveFailedWith(const QString &file, const std::exception &e) {
  const QString why = QString::fromLocal8Bit(e.what());
  LogEventQuietly(Format("Error saving %s", file), why, eltException);
  ShowText(Format("The project could not be saved: %s.\nThe file \"%s\" on disk has not been "
                  "changed.",
                  why, Native(file)));
  return -1;
}

const QString MsgProjectInUse = QStringLiteral(
    "The project \"%s\" is in use by %s.\n\nDo you want to open it read-only? You can then keep "
    "your changes with Save As under another name.\n\nIf you are sure that the project is no "
    "longer open there, delete \"%s\" and open the project again.");
const QString MsgInUseNotSaved =
    QStringLiteral("The project \"%s\" is in use by %s and has not been saved. Use Save As to "
                   "keep your changes under another name.");
const QString MsgReadOnlyNotSaved =
    QStringLiteral("The project \"%s\" is open read-only because %s had it open. It has not "
                   "been saved: use Save As to keep your changes under another name.");
const QString MsgLeftoverCopy = QStringLiteral(
    "%s\n\n%s\n(last changed %s)\n\nDo you want to open that copy? It opens as a backup: keep "
    "it with Save As. Nothing is deleted.");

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
  FChangesGivenUp = false;
  // An unchanged project needs no question.
  if (!CurrentProject || !CurrentProject->Dirty())
    return true;
  const int answer = PromptService().Ask(
      TPromptKind::Information,
      QStringLiteral("This project has changed, do you want to save your changes?"),
      pbYes | pbNo | pbCancel, pbYes, QString());
  // Yes saves (Save As without a file name); No drops the changes; Cancel stays.
  if (answer == pbYes)
    return CurrentProject->ProjectFileName.isEmpty() || FIsReadOnly ? SaveProjectAs()
                                                                    : SaveProject();
  if (answer == pbNo) {
    CurrentProject->SetDirty(false);
    FChangesGivenUp = true;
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
  // A new project holds no file.
  FProjectLock.reset();
  SetIsReadOnly(QString());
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

int TQEL_DESIGNER_10_MAIN::AskAboutProject(TPromptKind kind, const QString &text, int buttons,
                                           int defaultButton) {
  return FStartupMessages ? FStartupMessages->AskNow(kind, text, buttons, defaultButton, QString())
                          : PromptService().Ask(kind, text, buttons, defaultButton, QString());
}

void TQEL_DESIGNER_10_MAIN::SetIsReadOnly(const QString &heldBy) {
  FIsReadOnly = !heldBy.isEmpty();
  FReadOnlyHeldBy = heldBy;
  FReadOnlyPanel->setVisible(FIsReadOnly);
  FReadOnlyPanel->setToolTip(FIsReadOnly ? Format("In use by %s", heldBy) : QString());
}

bool TQEL_DESIGNER_10_MAIN::TakeProjectLock(const QString &fileName,
                                            std::unique_ptr<TProjectFileLock> &lock,
                                            QString &heldBy) {
  heldBy.clear();
  // Opening the project that is open here again keeps its lock.
  if (FProjectLock && FProjectLock->IsFor(fileName)) {
    lock = std::move(FProjectLock);
    return true;
  }
  lock = std::make_unique<TProjectFileLock>(fileName);
  switch (lock->TryLock()) {
  case TProjectFileLock::TState::Locked:
    return true;
  case TProjectFileLock::TState::NotLockable:
    // A folder that cannot be written: opening goes on, and a save will say why it failed.
    LogEventQuietly(QStringLiteral("Project opened without a lock"), Native(lock->LockFileName()),
                    eltWarning);
    lock.reset();
    return true;
  case TProjectFileLock::TState::HeldByOther:
    break;
  }
  const QString holder = lock->Holder();
  const QString lockFile = lock->LockFileName();
  lock.reset();
  if (AskAboutProject(TPromptKind::Warning,
                      Format(MsgProjectInUse, Native(fileName), holder, Native(lockFile)),
                      pbYes | pbNo, pbYes) != pbYes)
    return false;
  heldBy = holder;
  return true;
}

QString TQEL_DESIGNER_10_MAIN::ChooseLeftoverCopy(const QString &fileName) {
  const bool missing = !QFileInfo::exists(fileName);
  for (const QString &copy : LeftoverSaveFiles(fileName)) {
    const QString head =
        missing ? Format("The project \"%s\" could not be found, but a save that did not finish "
                         "left a copy of it:",
                         Native(fileName))
                : Format("A save of the project \"%s\" did not finish and left a copy of it:",
                         Native(fileName));
    const QString when =
        QFileInfo(copy).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (AskAboutProject(TPromptKind::Confirmation,
                        Format(MsgLeftoverCopy, head, Native(copy), when), pbYes | pbNo,
                        missing ? pbYes : pbNo) == pbYes)
      return copy;
  }
  return QString();
}

bool TQEL_DESIGNER_10_MAIN::OfferLeftoverOfMissingProject(const QString &fileName) {
  const QString copy = ChooseLeftoverCopy(fileName);
  return !copy.isEmpty() && OpenProject(copy, true);
}

bool TQEL_DESIGNER_10_MAIN::OpenProject(const QString &fileName, bool asBackup) {
  std::unique_ptr<TProjectFileLock> lock;
  QString heldBy;
  if (!asBackup) {
    if (!TakeProjectLock(fileName, lock, heldBy))
      return false;
    // What a save left beside the project is offered back, never deleted. Not while another
    // program holds the project: its temporary file may be a save still running.
    if (heldBy.isEmpty()) {
      const QString copy = ChooseLeftoverCopy(fileName);
      if (!copy.isEmpty() && ReadProjectFile(copy, true, nullptr, QString()))
        return true;
    }
  }
  return ReadProjectFile(fileName, asBackup, std::move(lock), heldBy);
}

bool TQEL_DESIGNER_10_MAIN::ReadProjectFile(const QString &fileName, bool asBackup,
                                            std::unique_ptr<TProjectFileLock> lock,
                                            const QString &heldBy) {
  // The file is read into a project of its own: only a whole project replaces the open one.
  auto project = std::make_unique<TUvalueAndSAPProject>();
  project->SetProjectDefaults();
  int rc = 0;
  QString reason; // the reader's own words when it raised; it reports its return codes itself
  {
    // The reader names new dwellings against the current project: that is the one being read.
    struct TReadingScope {
      TUvalueAndSAPProject *Open;
      explicit TReadingScope(TUvalueAndSAPProject *Reading) : Open(CurrentProject) {
        CurrentProject = Reading;
      }
      ~TReadingScope() { CurrentProject = Open; }
    } reading(project.get());
    try {
      rc = project->loadProjectFile(fileName, false, QString(), true);
    } catch (const EProjectInOutError &e) {
      rc = e.ErrorCode;
      reason = QString::fromUtf8(e.what());
    } catch (const std::exception &e) {
      rc = -1;
      reason = QString::fromUtf8(e.what());
    }
  }
  // A file that did not read: one message, and the open project stays as it was, lock and all.
  if (rc != 0) {
    if (!reason.isEmpty()) {
      LogEventQuietly(Format("Error opening %s", fileName), reason, eltException);
      ShowText(Format("Error %d opening QDP10 file \"%s\": %s\nThe open project has not been "
                      "changed.",
                      rc, Native(fileName), reason));
    }
    if (lock && CurrentProject && lock->IsFor(CurrentProject->ProjectFileName))
      FProjectLock = std::move(lock);
    if (FChangesGivenUp && CurrentProject)
      CurrentProject->SetDirty(true);
    FChangesGivenUp = false;
    UpdateActionStates();
    return false;
  }
  // The project is open: the backup marking, its lock, titles, last file, log, tree.
  FChangesGivenUp = false;
  SetIsBackup(asBackup);
  FProjectOpened = true;
  ReplaceCurrentProject(std::move(project));
  CurrentProject->ProjectFileName = fileName;
  FProjectLock = std::move(lock);
  SetIsReadOnly(heldBy);
  ShowProjectTitles();
  FQelSingle->QelSAP10()->SetLastOpenedFile(fileName);
  LogEventQuietly(Format("Opened %s", CurrentProject->ProjectDescription), fileName,
                  eltInformation);
  RebuildProjectTree();
  ToggleSidePanel();
  UpdateActionStates();
  return true;
}

bool TQEL_DESIGNER_10_MAIN::SaveProject() {
  const QString f = CurrentProject->ProjectFileName;
  // A project that another program holds is written by that program only.
  if (FIsReadOnly) {
    ShowText(Format(MsgReadOnlyNotSaved, Native(f), FReadOnlyHeldBy));
    return false;
  }
  if (!(FProjectLock && FProjectLock->IsFor(f) && FProjectLock->IsLocked())) {
    auto lock = std::make_unique<TProjectFileLock>(f);
    const TProjectFileLock::TState state = lock->TryLock();
    if (state == TProjectFileLock::TState::HeldByOther) {
      ShowText(Format(MsgInUseNotSaved, Native(f), lock->Holder()));
      return false;
    }
    // Without a lock (a folder that cannot be written) the writer says why it fails.
    if (state == TProjectFileLock::TState::Locked)
      FProjectLock = std::move(lock);
  }
  // The writer keeps the file it replaces as the newest of the five rotating backups and
  // replaces it in one rename: killed at any point, the project is whole under its name.
  int rc = 0;
  try {
    rc = CurrentProject->saveProjectFile(f);
  } catch (const std::exception &e) {
    rc = SaveFailedWith(f, e);
  }
  if (rc != 0) {
    CurrentProject->SetDirty(true);
    return false;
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
  // The new file is this program's from the start.
  auto lock = std::make_unique<TProjectFileLock>(file);
  switch (lock->TryLock()) {
  case TProjectFileLock::TState::Locked:
    break;
  case TProjectFileLock::TState::HeldByOther:
    ShowText(Format(MsgInUseNotSaved, Native(file), lock->Holder()));
    return false;
  case TProjectFileLock::TState::NotLockable:
    lock.reset();
    break;
  }
  // Write the project to the chosen file.
  int rc = 0;
  try {
    rc = CurrentProject->saveProjectFile(file);
  } catch (const std::exception &e) {
    rc = SaveFailedWith(file, e);
  }
  FillRecentFilesList();
  if (rc != 0)
    return false;
  // The project lives in the new file from now on, and holds it.
  CurrentProject->ProjectFileName = file;
  FProjectLock = std::move(lock);
  SetIsReadOnly(QString());
  FQelSingle->QelSAP10()->AddFileToRecentFilesList(file);
  FillRecentFilesList();
  ShowProjectTitles();
  CurrentProject->SetIsNewFile(false);
  CurrentProject->SetDirty(false);
  FQelSingle->QelSAP10()->SetLastOpenedFile(file);
  LogEventQuietly(Format("Saved as %s", CurrentProject->ProjectDescription), file, eltInformation);
  return true;
}

namespace {

// Asks for the project's name, starting from Name: false when cancelled or left empty. The name
// is one line, trimmed; one that is not (a line break pasted inside it) is refused with the
// reason and asked again as typed.
bool AskProjectName(QString &Name) {
  QString typed = Name;
  for (;;) {
    if (!PromptInputQuery(QStringLiteral("Project Name"),
                          QStringLiteral("Enter a name for this Project:"), typed))
      return false;
    const QString problem = NameTextProblem(typed);
    if (problem.isEmpty())
      break;
    PromptWarning(problem);
  }
  if (typed.trimmed().isEmpty())
    return false;
  Name = typed.trimmed();
  return true;
}

} // namespace

void TQEL_DESIGNER_10_MAIN::actNewExecute() {
  if (!AskToSaveChanges())
    return;
  QString name;
  if (AskProjectName(name)) {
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
  if (OpenProject(file, false) && !FIsBackup)
    FQelSingle->QelSAP10()->AddFileToRecentFilesList(CurrentProject->ProjectFileName);
  FillRecentFilesList();
}

void TQEL_DESIGNER_10_MAIN::actOpenBackupExecute() {
  if (!AskToSaveChanges())
    return;
  const QString file = MainWindowChooser().OpenFileName(
      this, QStringLiteral("qdp10 backup (*.qdp10.bak* *.BAK)"), QStringLiteral("qdp10.bak"),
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
  if (AskProjectName(name)) {
    CurrentProject->ProjectDescription = name;
    FlblProjectName->setText(name);
    CurrentProject->SetDirty(true);
  }
}

void TQEL_DESIGNER_10_MAIN::UpdateActionStates() {
  if (!CurrentProject)
    return;
  // Save, Save As and the dwelling import.
  SetRule(Action("actSave"), CurrentProject->Dirty() && !FIsBackup && !FIsReadOnly);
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
    if (!CurrentProject->ProjectFileName.isEmpty() && !FIsBackup && !FIsReadOnly &&
        CurrentProject->Dirty())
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
        !(CurrentProject->ProjectFileName.isEmpty() || FIsReadOnly ? SaveProjectAs()
                                                                   : SaveProject()))
      return;
  }
  OpenRecentProject(file);
}

void TQEL_DESIGNER_10_MAIN::OpenRecentProject(const QString &fileName) {
  if (!QFileInfo::exists(fileName)) {
    if (!OfferLeftoverOfMissingProject(fileName))
      ShowText(QStringLiteral("File not found"));
    return;
  }
  if (OpenProject(fileName, false) && !FIsBackup)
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
