#pragma once
// The project: the one document the program edits. TUvalueProject is the U-value half
// (information, constructions, layer lists, region, dirty and new-file flags); the class the
// program instantiates is TUvalueAndSAPProject (uUvalueAndSAPProject.h).

#include "UvalueObjects.h"
#include "uProjectLists.h"

#include <QString>
#include <array>
#include <functional>

class TConstruction;
class TListOfLayers;

class TUvalueProject {
public:
  TUvalueProject();
  virtual ~TUvalueProject();
  TUvalueProject(const TUvalueProject &) = delete;
  TUvalueProject &operator=(const TUvalueProject &) = delete;

  // Frees every construction; also clears the copied-layer slot.
  void ClearUvalues();
  void FreeUvalues();
  void ClearProjectInfo();
  void SetProjectDefaults();
  void SetIsNewFile(bool aIsNewFile) { IsNewFile = aIsNewFile; }
  // Stores the flag and always sends TDirtyFlagChangedMessage.
  void SetDirty(bool Value);
  bool Dirty() const { return FDirty; }

  // The U-value-only project file: header, project section, constructions and layer lists.
  int loadProjectFile(const QString &FileToLoad, bool Merging, const QString &SearchUvalueName,
                      bool ShowProgress);
  int saveProjectFile(const QString &FileToSave);

  QString ProjectFileName;                             // set by the main window, not by the reader
  QString ProjectDescription;                          // "A blank project" after construction
  TProjectObjectList<TConstruction> UvalueObjectsList; // key: construction name
  TProjectObjectList<TListOfLayers> LayerLists;        // key: list name
  std::array<QString, 6> Client;                       // lines 1..6 at [0..5]
  std::array<QString, 6> ProjectStrs;                  // lines 1..6 at [0..5]
  QString ProjectDate;
  QString ProjectRef;
  std::array<QString, 6> ProjectRepAndProductData; // lines 1..6 at [0..5]
  UValueRegions ProjectRegion = id_UK_UvalueRegion;
  QString ClientPhone, ClientFax, ClientEmail;
  QString TechAdvisorPrefix, TechAdvisorName, TechAdvisorPhone, TechAdvisorFax, TechAdvisorEmail;
  QString LocalRepName, LocalRepTitle, LocalRepAdd1, LocalRepAdd2, LocalRepAdd3, LocalRepAdd4,
      LocalRepPostCode, LocalRepPhone, LocalRepFax, LocalRepMobile, LocalRepEmail, LocalRepProduct,
      LocalRepQuantity;
  bool IsNewFile = false;

protected:
  // Writes the built file safely over FileToSave, the file it replaces kept as the newest
  // backup; on success the project is clean and no longer new, on failure the reason is
  // logged and shown in words. Returns 0 or the error code.
  int CommitSavedFile(const QString &FileToSave, const QByteArray &Bytes);
  bool FDirty = false;
};

// Today as "d mmmm yyyy" (full month name of the user's locale).
QString ProjectDateToday();

// The default U-value region of the settings, kept within the known regions.
UValueRegions DefaultUvalueRegion();

// What loading and saving show while they run; the main window registers its progress
// window. Every member may be empty.
struct TProjectProgressHooks {
  std::function<void()> Show;
  std::function<void()> Hide;
  std::function<void(int maximum)> Reset;
  std::function<void(int position, const QString &caption)> Step;
};
void SetProjectProgressHooks(TProjectProgressHooks hooks);
const TProjectProgressHooks &ProjectProgressHooks();
