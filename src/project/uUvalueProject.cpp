/*
 * Keeps the state of the U-value half of a project and moves it to and from the project file.
 * Saving builds the complete file in memory and only then commits it to disk; loading passes one
 * line reader through the sections in the order saving writes them. A successful save or load
 * settles the dirty and new-file flags, and SetDirty tells the rest of the program by message. The
 * progress hooks are a single set shared by the whole program.
 */
#include "uUvalueProject.h"

#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uIniFile.h"
#include "uMessages.h"
#include "uProjectFileParts.h"
#include "uProjectFileSave.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "udmQelLogging.h"

#include <QDate>
#include <QDir>
#include <QLocale>

namespace {

TProjectProgressHooks gProgressHooks;

} // namespace

void SetProjectProgressHooks(TProjectProgressHooks hooks) {
  gProgressHooks = std::move(hooks);
}

const TProjectProgressHooks &ProjectProgressHooks() {
  return gProgressHooks;
}

QString ProjectDateToday() {
  return QLocale().toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
}

// The setting is a plain number, so its range is checked before it becomes an enum value; a number
// outside the known regions gives the UK region.
UValueRegions DefaultUvalueRegion() {
  const int region = QelSettings().DefaultUvalueRegionID;
  return (region >= id_UK_UvalueRegion && region <= id_Europe_UvalueRegion) ? UValueRegions(region)
                                                                            : id_UK_UvalueRegion;
}

// The description is set last because SetProjectDefaults clears it. FDirty is assigned directly,
// so constructing a project sends no dirty-flag message.
TUvalueProject::TUvalueProject() {
  SetLayerClipboard(nullptr);
  SetProjectDefaults();
  FDirty = false;
  SetIsNewFile(false);
  ProjectDescription = QStringLiteral("A blank project");
}

TUvalueProject::~TUvalueProject() {
  FreeUvalues();
  LayerLists.Clear();
}

void TUvalueProject::ClearUvalues() {
  while (!UvalueObjectsList.IsEmpty())
    UvalueObjectsList.Delete(0);
  UvalueObjectsList.Clear();
  SetLayerClipboard(nullptr);
}

void TUvalueProject::FreeUvalues() {
  ClearUvalues();
}

// Resets the information texts only: constructions, layer lists, file name, description and region
// stay. The date becomes today's rather than empty.
void TUvalueProject::ClearProjectInfo() {
  // Client, project and rep lines.
  for (int i = 0; i < 6; ++i) {
    Client[i].clear();
    ProjectStrs[i].clear();
    ProjectRepAndProductData[i].clear();
  }
  ProjectDate = ProjectDateToday();
  // Reference and client contact details.
  ProjectRef.clear();
  ClientPhone.clear();
  ClientFax.clear();
  ClientEmail.clear();
  // The advisor prefix is not cleared but read back from the settings file.
  TechAdvisorPrefix =
      TMemIniFile(TQelFilenames::IniFileName())
          .ReadString(QStringLiteral("SAP_2"), QStringLiteral("AdvisorPrefix"), QString());
  // Advisor and local rep details.
  for (QString *s : {&TechAdvisorName, &TechAdvisorPhone, &TechAdvisorFax, &TechAdvisorEmail,
                     &LocalRepName, &LocalRepTitle, &LocalRepAdd1, &LocalRepAdd2, &LocalRepAdd3,
                     &LocalRepAdd4, &LocalRepPostCode, &LocalRepPhone, &LocalRepFax,
                     &LocalRepMobile, &LocalRepEmail, &LocalRepProduct, &LocalRepQuantity})
    s->clear();
}

void TUvalueProject::SetProjectDefaults() {
  ClearProjectInfo();
  ProjectFileName.clear();
  ProjectDescription.clear();
  ProjectRegion = DefaultUvalueRegion();
}

void TUvalueProject::SetDirty(bool Value) {
  FDirty = Value;
  TMessageManager::DefaultManager().SendMessage(TDirtyFlagChangedMessage(Value));
}

int TUvalueProject::saveProjectFile(const QString &FileToSave) {
  ProjectSavePoint(TProjectSaveStep::pssBegin);
  const QByteArray bytes = ProjectFileBytesOf([this](TProjectLineWriter &w) {
    WriteProjectStart(w, *this);
    // The building count, which loadProjectFile reads straight after the project section; anything
    // above zero makes it refuse the file.
    w.Int(0);
    WriteConstructionsSection(w, *this);
    // A number the loader reads past from file version 18 on, without using it.
    w.Int(0);
    WriteLayerListsSection(w, *this);
    // Two pairs of a label line and a count. The loader skips the label and reads the count, so
    // neither line of a pair can be dropped alone.
    w.Text(QStringLiteral("WaterCalculationsObjectsList.Count"));
    w.Int(0);
    w.Text(QStringLiteral("PsiValueCalculationsObjectsList.Count"));
    w.Int(0);
  });
  ProjectSavePoint(TProjectSaveStep::pssBytesBuilt);
  return CommitSavedFile(FileToSave, bytes);
}

int TUvalueProject::CommitSavedFile(const QString &FileToSave, const QByteArray &Bytes) {
  TProjectSaveError error;
  const int code = CommitProjectFile(FileToSave, Bytes, error);
  // A failure returns before the flags are touched, so the project keeps the dirty state it had.
  if (code) {
    // The user is told why in words; the log keeps the system's code and text.
    LogProjectFileError(QStringLiteral("Saving project file"),
                        Format("%s: %s (error %d: %s)", QDir::toNativeSeparators(FileToSave),
                               error.Words, code, error.SystemText));
    PromptError(Format(MsgSaveError, error.Words, QDir::toNativeSeparators(FileToSave)));
    return code;
  }
  SetDirty(false);
  SetIsNewFile(false);
  return 0;
}

int TUvalueProject::loadProjectFile(const QString &FileToLoad, bool Merging,
                                    const QString &SearchUvalueName, bool /*ShowProgress*/) {
  TBridgeWarning warning;
  if (!Merging)
    ClearProjectInfo();
  TProjectLineReader r;
  int version = 0;
  if (const int rc = OpenProjectFile(r, FileToLoad, false, version))
    return rc;
  // No newer-version check here: a later file is read by the rules of this one.
  version = std::min(version, ProjectFileWriterVersion);
  ReadProjectSection(r, *this, version, Merging);
  if (r.Int() > 0) {
    // Building records cannot be skipped, so what follows could not be found.
    PromptInformation(MsgNotAProjectFile);
    return -1;
  }
  ReadConstructionsSection(r, *this, version, Merging, SearchUvalueName, warning);
  if (version >= 18)
    r.Int();
  ReadLayerListsSection(r, *this, version, warning);
  // A version 30 file has one label and count pair to read past here, a version 35 file has two.
  if (version >= 26) {
    r.CheckedSkip(1);
    r.CheckedInt();
  }
  if (version >= 35) {
    r.CheckedSkip(1);
    r.CheckedInt();
  }
  int result = 0;
  // The section readers are not checked one by one; an error met in any of them is picked up here
  // and becomes the result.
  if (r.Error()) {
    result = r.Error();
    PromptError(Format(MsgLoadError, result));
  } else {
    // A merge leaves the dirty flag as it stands, since the open project now differs from its own
    // file.
    if (!Merging)
      SetDirty(false);
    SetIsNewFile(false);
  }
  // Both section readers add to the same warning, so it is shown once, after a failed load too.
  if (warning.Flag)
    PromptInformation(Format(MsgBridgeWarning, warning.Str));
  return result;
}
