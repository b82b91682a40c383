#pragma once
// The SAP 10 working state of the running program: the current SAP 10 dwelling or multiple
// dwelling, the user switches kept in the registry, the last opened project file and the list
// of recently opened project files. The application singleton owns the one instance.

#include <QString>
#include <memory>
#include <vector>

class TBuilding;
class TRegistryIniFile;
class TSAP_10_Dwelling;
class TSAP10MultipleDwelling;

class TRecentFile {
public:
  // The exists flag is tested here, once.
  explicit TRecentFile(const QString &Filename);

  const QString &Filename() const { return FFilename; }
  bool RecentFileExists() const { return FRecentFileExists; }
  // The file name without folder and extension.
  QString FilenameOnly() const;

private:
  QString FFilename;
  bool FRecentFileExists = false;
};

class TQelSAP10 {
public:
  // ProductName names the registry subkey of the values ("QEL Vuvazavi 10").
  explicit TQelSAP10(const QString &ProductName);
  ~TQelSAP10();
  TQelSAP10(const TQelSAP10 &) = delete;
  TQelSAP10 &operator=(const TQelSAP10 &) = delete;

  // Reading gives the field; writing stores it and writes the registry value at once.
  bool AutoCalculate() const { return FAutoCalculate; }
  void SetAutoCalculate(bool Value);
  bool BreAddClientIfMissing() const { return FBreAddClientIfMissing; }
  void SetBreAddClientIfMissing(bool Value);
  bool BreIgnoreAnomalyUserDefinedMech() const { return FBreIgnoreAnomalyUserDefinedMech; }
  void SetBreIgnoreAnomalyUserDefinedMech(bool Value);
  const QString &LastOpenedFile() const { return FLastOpenedFile; }
  void SetLastOpenedFile(const QString &Value);
  int RecentFilesListMaxSaved() const { return FRecentFilesListMaxSaved; }
  void SetRecentFilesListMaxSaved(int Value);

  // Not owned (the project owns them); setting one clears the other.
  TSAP_10_Dwelling *Current_SAP_10_Dwelling() const { return FCurrent_SAP_10_Dwelling; }
  void SetCurrent_SAP_10_Dwelling(TSAP_10_Dwelling *Value);
  TSAP10MultipleDwelling *Current_SAP10MultipleDwelling() const {
    return FCurrent_SAP10MultipleDwelling;
  }
  void SetCurrent_SAP10MultipleDwelling(TSAP10MultipleDwelling *Value);
  // The current dwelling when it is of an older SAP version (SAP 2001, 2005 or 2009/2012), for
  // its print; not owned. Setting any of the three current objects clears the other two.
  TBuilding *Current_OlderSAPDwelling() const { return FCurrent_OlderSAPDwelling; }
  void SetCurrent_OlderSAPDwelling(TBuilding *Value);

  // Most recent first, as loaded by the last list operation.
  const std::vector<std::unique_ptr<TRecentFile>> &RecentFilesLists() const {
    return FRecentFilesLists;
  }
  // Every operation reloads the list from the registry first and writes it back after, so
  // another running copy sees the latest list.
  void AddFileToRecentFilesList(const QString &aFilename);
  void RemoveFileFromRecentFilesList(const QString &aFilename);
  void RemoveMissingFilesFromRecentFilesList();
  // Reloads the list from the registry.
  void LoadRecentFilesList();

  const QString &ProductName() const { return FProductName; }

  // Slot counts beyond this are taken as this many, so a damaged value cannot stall start-up.
  static constexpr int MaxRecentFileSlots = 1000;

private:
  void SaveRecentFilesList();
  int SlotCount() const;

  bool FAutoCalculate = false;
  std::unique_ptr<TRegistryIniFile> FQELRegIniFile;
  TSAP_10_Dwelling *FCurrent_SAP_10_Dwelling = nullptr;
  QString FLastOpenedFile;
  bool FBreAddClientIfMissing = false;
  bool FBreIgnoreAnomalyUserDefinedMech = false;
  TSAP10MultipleDwelling *FCurrent_SAP10MultipleDwelling = nullptr;
  TBuilding *FCurrent_OlderSAPDwelling = nullptr;
  QString FProductName;
  int FRecentFilesListMaxSaved = 20;
  std::vector<std::unique_ptr<TRecentFile>> FRecentFilesLists;
};
