/*
 * Keeps the current dwelling, the user switches, the last opened file and the recent files list,
 * with the registry behind all but the first. The constructor reads the switches before the list,
 * because one of them sets how many slots are loaded. Each change to the list takes the same path:
 * reload it from the registry, edit the vector, write the slots back. The path helpers work on
 * plain text, so a Windows path is split the same way on every platform.
 */
#include "uQEL_SAP10.h"

#include "uIniFile.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// Position where the file name starts, for Windows and POSIX separators alike.
qsizetype NameStart(const QString &path) {
  // An empty path, or one without a separator, ends the loop at -1 and so gives 0.
  qsizetype i = path.size() - 1;
  while (i >= 0 && path[i] != QLatin1Char('\\') && path[i] != QLatin1Char('/') &&
         path[i] != QLatin1Char(':'))
    --i;
  return i + 1;
}

// ".ext" of the file name, or empty.
QString FileExt(const QString &path) {
  const qsizetype start = NameStart(path);
  // In "C:\a.b\file" the name starts at 7 and the last dot is at 4, so that dot belongs to a
  // folder and the result is empty. Without a dot the index is -1, which is below every start.
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot >= start ? path.mid(dot) : QString();
}

QString SlotName(int i) {
  return QStringLiteral("File-%1").arg(i);
}

} // namespace

TRecentFile::TRecentFile(const QString &Filename)
    : FFilename(Filename), FRecentFileExists(QFileInfo::exists(Filename)) {}

// Just the last extension goes: "Plot 4.v2.qel" gives "Plot 4.v2".
QString TRecentFile::FilenameOnly() const {
  const QString name = FFilename.mid(NameStart(FFilename));
  const QString ext = FileExt(name);
  return name.left(name.size() - ext.size());
}

TQelSAP10::TQelSAP10(const QString &ProductName)
    : FQELRegIniFile(std::make_unique<TRegistryIniFile>()), FProductName(ProductName) {
  FLastOpenedFile = FQELRegIniFile->ReadString(FProductName, "LastOpenedFile", QString());
  // An EPC XML file is never reopened as a project at start-up.
  if (FileExt(FLastOpenedFile) == QLatin1String(".xml"))
    FLastOpenedFile.clear();
  FBreAddClientIfMissing = FQELRegIniFile->ReadBool(FProductName, "BREAddClientIfMissing", false);
  FBreIgnoreAnomalyUserDefinedMech =
      FQELRegIniFile->ReadBool(FProductName, "BreIgnoreAnomalyUserDefinedMech", false);
  FAutoCalculate = FQELRegIniFile->ReadBool(FProductName, "AutoCalculate", false);
  FRecentFilesListMaxSaved =
      FQELRegIniFile->ReadInteger(FProductName, "RecentFilesListMaxSaved", 20);
  // Must come after FRecentFilesListMaxSaved is read, as SlotCount() depends on it.
  LoadRecentFilesList();
}

// Defined here because deleting through the unique_ptr needs the full TRegistryIniFile, which the
// header only declares.
TQelSAP10::~TQelSAP10() = default;

void TQelSAP10::SetAutoCalculate(bool Value) {
  FAutoCalculate = Value;
  FQELRegIniFile->WriteBool(FProductName, "AutoCalculate", Value);
}

void TQelSAP10::SetBreAddClientIfMissing(bool Value) {
  FBreAddClientIfMissing = Value;
  FQELRegIniFile->WriteBool(FProductName, "BREAddClientIfMissing", Value);
}

void TQelSAP10::SetBreIgnoreAnomalyUserDefinedMech(bool Value) {
  FBreIgnoreAnomalyUserDefinedMech = Value;
  FQELRegIniFile->WriteBool(FProductName, "BreIgnoreAnomalyUserDefinedMech", Value);
}

void TQelSAP10::SetLastOpenedFile(const QString &Value) {
  FLastOpenedFile = Value;
  FQELRegIniFile->WriteString(FProductName, "LastOpenedFile", Value);
}

// The list in memory is not trimmed here; the new limit counts from the next load or save.
void TQelSAP10::SetRecentFilesListMaxSaved(int Value) {
  FRecentFilesListMaxSaved = Value;
  FQELRegIniFile->WriteInteger(FProductName, "RecentFilesListMaxSaved", Value);
}

// Passing null leaves none of the three objects current.
void TQelSAP10::SetCurrent_SAP_10_Dwelling(TSAP_10_Dwelling *Value) {
  FCurrent_SAP_10_Dwelling = Value;
  FCurrent_SAP10MultipleDwelling = nullptr;
  FCurrent_OlderSAPDwelling = nullptr;
}

void TQelSAP10::SetCurrent_SAP10MultipleDwelling(TSAP10MultipleDwelling *Value) {
  FCurrent_SAP10MultipleDwelling = Value;
  FCurrent_SAP_10_Dwelling = nullptr;
  FCurrent_OlderSAPDwelling = nullptr;
}

void TQelSAP10::SetCurrent_OlderSAPDwelling(TBuilding *Value) {
  FCurrent_OlderSAPDwelling = Value;
  FCurrent_SAP_10_Dwelling = nullptr;
  FCurrent_SAP10MultipleDwelling = nullptr;
}

// A stored -3 gives 0 slots and 5000 gives 1000.
int TQelSAP10::SlotCount() const {
  return std::clamp(FRecentFilesListMaxSaved, 0, MaxRecentFileSlots);
}

// Blank slots are skipped, which closes gaps. Every entry is built anew, so its exists flag is
// fresh, and pointers to earlier entries do not survive a load.
void TQelSAP10::LoadRecentFilesList() {
  FQELRegIniFile->Sync(); // picks up what another running copy wrote
  FRecentFilesLists.clear();
  const int slotCount = SlotCount();
  for (int i = 0; i < slotCount; ++i) {
    const QString name = FQELRegIniFile->ReadString(FProductName, SlotName(i), QString());
    if (!name.isEmpty())
      FRecentFilesLists.push_back(std::make_unique<TRecentFile>(name));
  }
}

// Slots past the end of the list are blanked, or removed files would return at the next load: with
// 3 files and 20 slots, File-3 to File-19 become empty.
void TQelSAP10::SaveRecentFilesList() {
  const int slotCount = SlotCount();
  for (int i = 0; i < slotCount; ++i) {
    const size_t at = static_cast<size_t>(i);
    FQELRegIniFile->WriteString(FProductName, SlotName(i),
                                at < FRecentFilesLists.size() ? FRecentFilesLists[at]->Filename()
                                                              : QString());
  }
  // What did not fit is gone from the registry, so the list shows no more than it holds.
  if (FRecentFilesLists.size() > static_cast<size_t>(slotCount))
    FRecentFilesLists.resize(static_cast<size_t>(slotCount));
  FQELRegIniFile->Sync();
}

void TQelSAP10::AddFileToRecentFilesList(const QString &aFilename) {
  LoadRecentFilesList();
  // Dropping an equal name first moves a known file to the front instead of listing it twice.
  std::erase_if(FRecentFilesLists, [&](const auto &f) { return f->Filename() == aFilename; });
  FRecentFilesLists.insert(FRecentFilesLists.begin(), std::make_unique<TRecentFile>(aFilename));
  SaveRecentFilesList();
}

void TQelSAP10::RemoveFileFromRecentFilesList(const QString &aFilename) {
  LoadRecentFilesList();
  std::erase_if(FRecentFilesLists, [&](const auto &f) { return f->Filename() == aFilename; });
  SaveRecentFilesList();
}

void TQelSAP10::RemoveMissingFilesFromRecentFilesList() {
  LoadRecentFilesList();
  std::erase_if(FRecentFilesLists, [](const auto &f) { return !f->RecentFileExists(); });
  SaveRecentFilesList();
}
