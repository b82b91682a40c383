#pragma once
// The project the program instantiates: the U-value half plus the buildings (dwellings of every
// SAP version and multiple-dwelling groups) and the psi-value and water-efficiency
// calculations, read from and written to the ".QDP10" project file.

#include "uProjectLists.h"
#include "uUvalueProject.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class TBuilding;
class TSAP_10_Dwelling;
class TPsivalueCalculation;
class TWaterCalculation;

// The assertion of the project file reader (a SAP 10 block without its start line).
class EProjectFileAssertion : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// How SAP 10 dwellings travel in the project file: as their EPC XML. The EPC XML writer and
// reader register these; until then SAP 10 dwellings are left out when a file is read and a
// project holding them is not saved.
struct TSAP10ProjectXmlHooks {
  // The dwelling's SAP-Report XML as the calculation service receives it, with the project's
  // own section (no EPC database record, development endpoints, both PDFs included, not a
  // draft, report reference number kept, scheme and assessor not overridden, the scheme id of
  // the global assessor record, no long address).
  std::function<QString(TSAP_10_Dwelling &Dwelling)> Generate;
  // Fills the dwelling (given the defaults of a new dwelling first); returns "" or
  // "Error, Exception : " and the parser's message.
  std::function<QString(const QString &Xml, TSAP_10_Dwelling &Dwelling)> Import;
};
void SetSAP10ProjectXmlHooks(TSAP10ProjectXmlHooks hooks);

// Results of loadProjectFile besides 0 and the input/output error codes.
enum : int {
  lpWrongMagic = -1,
  lpNewerVersion = -2,
  lpSAP10BlockUnterminated = -3,
};
// Result of saveProjectFile when the project holds dwellings that cannot be written yet.
enum : int { spDwellingsNotWritable = -1 };

class TUvalueAndSAPProject : public TUvalueProject {
public:
  TUvalueAndSAPProject();
  ~TUvalueAndSAPProject() override;

  // Takes ownership, then sorts the buildings; returns the building.
  TBuilding *AddBuilding(std::unique_ptr<TBuilding> aBuilding);
  // First building whose description equals the text exactly (case-sensitive); nil when none.
  TBuilding *FindBuilding(const QString &aBuildingDescription) const;
  int FindBuildingIndex(const QString &aBuildingDescription) const;
  // By description, folding only the ASCII letters; equal descriptions end in no set order.
  void SortBuildings();

  // Adds one SAP 10 dwelling made from the IES export's room group (uLoadIES.cpp); -1 when
  // the user cancels the description. Raises EIESImport, adding nothing, for an unreadable export.
  int xaddIES_MITFileToProject_SAP10(const QString &FileToLoad, const QString &RoomGroup);
  // The same into a new SAP 2009/2012 dwelling (uLoadIESV99.cpp); -2, adding nothing, for a text
  // export of a refused version.
  int xaddIES_MITFileToProject(const QString &FileToLoad, const QString &RoomGroup);

  // Reads a stand-alone SAP 2001 file into a new dwelling of the project under a description
  // the user gives (the proposal as it is in quiet mode): 0 when added, -1 when the user
  // cancelled, else the reader's result (uSap2001File.h). A file that is not read, or a
  // damaged one (ESap2001FileError, passed on), adds nothing.
  int addSAPFileToProject(const QString &FileToLoad);
  int loadProjectFile(const QString &FileToLoad, bool Merging, const QString &SearchUvalueName,
                      bool ShowProgress);
  int saveProjectFile(const QString &FileToSave);
  // The bytes saveProjectFile writes, built in memory.
  QByteArray ProjectFileBytes();

  const std::vector<std::unique_ptr<TBuilding>> &Buildings() const { return FBuildings; }
  int BuildingCount() const { return int(FBuildings.size()); }
  TBuilding *Building(int index) const { return FBuildings.at(size_t(index)).get(); }
  // The building's type and description without needing the dwelling classes.
  int BuildingTypeOf(int index) const;
  QString BuildingDescriptionOf(int index) const;
  // Frees every building.
  void ClearBuildings();
  // Takes a building out of the project and hands it to the caller; null when it is not here.
  std::unique_ptr<TBuilding> ExtractBuilding(TBuilding *aBuilding);

  // Dwellings of the last load that could not be read and were left out; while any are left
  // out the project is not saved, so that their file is never rewritten without them.
  int UnreadDwellingCount() const { return FUnreadDwellingCount; }
  // Why the project cannot be saved now; empty when it can.
  QString UnsavableReason() const;

  int QeFileVersionNumberAsInt = 0;
  bool ChangedBridgeDeatilsWarningFlag = false;
  QString ChangedBridgeDeatilsWarningStr;
  TProjectObjectList<TPsivalueCalculation> PsiValueCalculationsObjectsList;
  TProjectObjectList<TWaterCalculation> WaterCalculationsObjectsList;
  bool zEPCRecommendationsxmlLoaded = false, zLoadXMLRelatedPartyDisclosureXMLLoaded = false;
  // "code|English|Welsh" per related-party disclosure choice; filled by the SAP data model.
  QStringList XMLRelatedPartyDisclosureStrings;

private:
  // resetProgress gets the bar's maximum for the buildings, progress the description of each
  // older dwelling as it is read.
  int ReadBuildingsSection(class TProjectLineReader &r, bool Merging,
                           const std::function<void(const QString &)> &progress,
                           const std::function<void(int)> &resetProgress);
  // A SAP 2001, SAP 2005 or SAP 2009/2012 dwelling record; 0, or the input/output error code of
  // a record that could not be read (the dwelling is then left out).
  int ReadOlderDwelling(class TProjectLineReader &r, int type, bool Merging,
                        const std::function<void(const QString &)> &progress);
  void WriteOlderDwelling(class TProjectLineWriter &w, TBuilding &b);
  // Free against the buildings of the application's project ("Merged in - N ..." otherwise).
  QString UniqueBuildingName(const QString &name) const;
  bool ReadSAP10Block(class TProjectLineReader &r);
  void ReadGroupsSection(class TProjectLineReader &r);
  void ReadWaterSection(class TProjectLineReader &r);
  void ReadPsiSection(class TProjectLineReader &r);
  // blocks: the lines of each SAP 10 dwelling's block, in the order of the buildings.
  void WriteBuildingsSection(class TProjectLineWriter &w, const std::vector<QStringList> &blocks);
  void WriteGroupsSection(class TProjectLineWriter &w);
  void WriteWaterSection(class TProjectLineWriter &w);
  void WritePsiSection(class TProjectLineWriter &w);

  std::vector<std::unique_ptr<TBuilding>> FBuildings;
  int FUnreadDwellingCount = 0;
  // What the dwelling blocks of the file being read have taken so far [characters, nodes].
  qint64 FDwellingXmlSize = 0;
  qint64 FDwellingXmlNodes = 0;
  QString FLoadingFile;
  QStringList FDwellingReadErrors; // the reader's texts for the dwellings of the last load
};

// The object at one absolute position of the project tree.
struct TProjectTreePosition {
  enum TKind { tiNone, tiProject, tiBuilding, tiUvalue, tiWaterCalculation, tiPsiValueCalculation };
  TKind Kind = tiNone;
  TUvalueAndSAPProject *Project = nullptr;
  TBuilding *Building = nullptr;
  TConstruction *Construction = nullptr;
  TWaterCalculation *WaterCalculation = nullptr;
  TPsivalueCalculation *PsiValueCalculation = nullptr;
};
// Position 0 is the project; then its buildings, its U-value constructions, its water
// calculations and its psi-value calculations in their lists' order; tiNone beyond the last.
TProjectTreePosition GetProjectItemByTreeIndex(TUvalueAndSAPProject &Project, int n);

// The application's project; the main window sets it. Merged dwellings are named uniquely
// against it (this project when it is not set).
extern TUvalueAndSAPProject *CurrentProject;
