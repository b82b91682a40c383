#pragma once
// The product-databases singleton: every product read from the product-characteristics data
// files, held in the product lists it owns; where those files are and how current they are;
// the lookups by product index and the built-in SAP 10 Table K1 junction defaults.
//
// Start-up, on the GUI thread: CreatePCDBLists, LoadProductsDatabase (again after a change of
// BRE test mode), and at shut-down DestroyPCDBLists. The lists exist from CreatePCDBLists to
// DestroyPCDBLists (or the release of the object); read them on the GUI thread only, between
// loads.

#include "Sap10ProductRecords.h"
#include "uDelphiFormat.h"
#include "uProductList.h"
#include "uSingle.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class TTable181Cost;
class TTable191Fuel2005;

// Raised by the lookups that must find what they are asked for.
class EProductDatabasesError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// One data file: where it was found and the revision it carries.
class TDAT_FileInformation {
public:
  TDateTime RevisionDate() const { return FRevisionDate; }
  void SetRevisionDate(TDateTime Value) { FRevisionDate = Value; }
  const QString &Filename() const { return FFilename; }
  void SetFilename(const QString &Value) { FFilename = Value; }
  const QString &RevisionNo() const { return FRevisionNo; }
  void SetRevisionNo(const QString &Value) { FRevisionNo = Value; }

private:
  TDateTime FRevisionDate = 0;
  QString FFilename;
  QString FRevisionNo;
};

// One junction of SAP 10 Table K1 with its default psi value.
class TTableK1_Object {
public:
  TTableK1_Object(const QString &Ref, const QString &Name, double DefaultValue)
      : FRef(Ref), FName(Name), FDefaultValue(DefaultValue) {}
  const QString &Ref() const { return FRef; }
  const QString &Name() const { return FName; }
  double DefaultValue() const { return FDefaultValue; } // [W/mK]

private:
  QString FRef;
  QString FName;
  double FDefaultValue;
};

using TTableK1List = std::vector<std::unique_ptr<TTableK1_Object>>;

class TProductDatabasesSingle : public TSingleton {
  friend class TSingleton;

public:
  // Whole days between a revision date and now beyond which a file is out of date: 55 in
  // January, else 38.
  static int OutOfDateDaysFor(TDateTime Today);
  // True while the whole number of days from the revision date to now is not above the limit.
  static bool IsInDate(TDateTime RevisionDate, TDateTime Now, int Limit);
  // The file in the first folder when it exists there, else the one in the second folder (when
  // given), else the first folder's path.
  static QString ChooseDataFile(const QString &FirstFolder, const QString &SecondFolder,
                                const QString &Name);

  // Opens the public PCDB web page; registered by the application (nothing happens until then).
  static void SetOpenPCDBWebPageHook(std::function<void()> Hook);
  // Address of the public PCDB web site named in the missing-database message.
  static QString PCDBWebSiteAddress();
  static void SetPCDBWebSiteAddress(const QString &Address);

  // Also registers, for as long as the lists exist, the dwelling model's lookups in them: the
  // SAP 10 boiler by index and the line of a flue-gas heat-recovery product (integral units).
  void CreatePCDBLists();
  // Frees the lists and takes those lookups back.
  void DestroyPCDBLists();
  // True from CreatePCDBLists to DestroyPCDBLists.
  bool PCDBListsCreated() const { return FBoilerMakersList != nullptr; }
  // Empties every product list, the Table K1 rows and the revision texts (creating the lists
  // first when there are none): the state of a fresh start.
  void ResetProductLists();

  using TListAccessor = TProductList &(TProductDatabasesSingle::*)() const;
  // How the list of the accessor is keyed; false for an accessor of no list a load fills.
  static bool ListKeying(TListAccessor List, TProductList::TKey &Key,
                         TProductList::TDuplicates &Duplicates);

  // The product lists, by the name of each. Raise EProductDatabasesError naming the list when
  // the lists have not been created.
  TProductList &BoilerMakersList() const { return Created(FBoilerMakersList, "BoilerMakersList"); }
  TProductList &BoilerMakers2005List() const {
    return Created(FBoilerMakers2005List, "BoilerMakers2005List");
  }
  TProductList &BoilerMakers2009List() const {
    return Created(FBoilerMakers2009List, "BoilerMakers2009List");
  }
  TProductList &BoilerMakers2012List() const {
    return Created(FBoilerMakers2012List, "BoilerMakers2012List");
  }
  TProductList &Boilers2001List() const { return Created(FBoilers2001List, "Boilers2001List"); }
  TProductList &Boilers2005List() const { return Created(FBoilers2005List, "Boilers2005List"); }
  TProductList &Boilers2009List() const { return Created(FBoilers2009List, "Boilers2009List"); }
  TProductList &BoilersSAP10List() const { return Created(FBoilersSAP10List, "BoilersSAP10List"); }
  TProductList &CentralMEV2005List() const {
    return Created(FCentralMEV2005List, "CentralMEV2005List");
  }
  TProductList &CentralMEV2009List() const {
    return Created(FCentralMEV2009List, "CentralMEV2009List");
  }
  TProductList &CentralMEVSAP10List() const {
    return Created(FCentralMEVSAP10List, "CentralMEVSAP10List");
  }
  TProductList &DeCentralMEV2005List() const {
    return Created(FDeCentralMEV2005List, "DeCentralMEV2005List");
  }
  TProductList &DeCentralMEV2009List() const {
    return Created(FDeCentralMEV2009List, "DeCentralMEV2009List");
  }
  TProductList &DeCentralMEVSAP10List() const {
    return Created(FDeCentralMEVSAP10List, "DeCentralMEVSAP10List");
  }
  TProductList &MVHRDuct2012List() const { return Created(FMVHRDuct2012List, "MVHRDuct2012List"); }
  TProductList &MVHRDuctSAP10List() const {
    return Created(FMVHRDuctSAP10List, "MVHRDuctSAP10List");
  }
  TProductList &MVInUseFactorsList() const {
    return Created(FMVInUseFactorsList, "MVInUseFactorsList");
  }
  TProductList &FGHR2009List() const { return Created(FFGHR2009List, "FGHR2009List"); }
  TProductList &FGHRSAP10List() const { return Created(FFGHRSAP10List, "FGHRSAP10List"); }
  TProductList &WWHR2009List() const { return Created(FWWHR2009List, "WWHR2009List"); }
  TProductList &WWHRSAP10List() const { return Created(FWWHRSAP10List, "WWHRSAP10List"); }
  TProductList &HeatPumps2009List() const {
    return Created(FHeatPumps2009List, "HeatPumps2009List");
  }
  TProductList &HeatPumpsSAP10List() const {
    return Created(FHeatPumpsSAP10List, "HeatPumpsSAP10List");
  }
  TProductList &HeatingControls2012List() const {
    return Created(FHeatingControls2012List, "HeatingControls2012List");
  }
  TProductList &HeatingControlsSAP10List() const {
    return Created(FHeatingControlsSAP10List, "HeatingControlsSAP10List");
  }
  TProductList &HeatNetworks2012List() const {
    return Created(FHeatNetworks2012List, "HeatNetworks2012List");
  }
  TProductList &FuelPrices2005List() const {
    return Created(FFuelPrices2005List, "FuelPrices2005List");
  }
  TProductList &FuelPrices2009List() const {
    return Created(FFuelPrices2009List, "FuelPrices2009List");
  }
  // Table 191 of pcdf2012.dat; empty when that file has none.
  TProductList &FuelPrices2012List() const {
    return Created(FFuelPrices2012List, "FuelPrices2012List");
  }
  TProductList &IndicativeCostsList() const {
    return Created(FIndicativeCostsList, "IndicativeCostsList");
  }
  TProductList &PostcodeRegions2009List() const {
    return Created(FPostcodeRegions2009List, "PostcodeRegions2009List");
  }
  TProductList &PostcodeRegions2012List() const {
    return Created(FPostcodeRegions2012List, "PostcodeRegions2012List");
  }
  TTableK1List &TableK1List() const { return Created(FTableK1List, "TableK1List"); }
  // Revision numbers of pcdf2009.dat and pcdf2012.dat for the reports; empty until loaded.
  const QString &PCDF2009RevisionText() const { return FPCDF2009RevisionText; }
  const QString &PCDF2012RevisionText() const { return FPCDF2012RevisionText; }
  // The system materials tables and the side lists of notes and environmental conditions
  // (the materials side's LoadSystemMaterialsAndSideFiles); a table that cannot be read is
  // reported and loading goes on with the rest of start-up.
  void LoadMaterials();
  // Reloads every product data file into emptied lists. Reports what it cannot read and goes on.
  void LoadProductsDatabase();

  // Start-up reads bedf2005.dat, pcdf2009.dat and pcdf2012.dat ahead, each on a thread of its
  // own, while the window is built: the file's lines, and the lists its loader fills, built
  // there whole. The next load of each file takes its reading when the file is still the one
  // read (same path, size and modification time) and the lists it adds to that check
  // duplicates are still empty, else reads it again; the lists, the revision
  // records and everything told to the user, the event log and the log categories come out as
  // a load without it, in the same order, all on the thread that loads. GUI thread; calling it
  // again reads ahead only the files whose names have changed since (a changed data folder).
  static void ReadOlderFilesAhead();
  // Waits for the readings not yet taken and drops them (the window goes before loading).
  static void DropOlderFilesReadAhead();
  // For the tests: waits until every reading ahead has finished, without taking it.
  static void WaitForOlderFilesReadAhead();
  // For the tests: the readings ahead taken by a load, and those of a file read whole that were
  // dropped because the file had changed or another was loaded, since the start of the process.
  static int OlderFilesReadAheadTaken();
  static int OlderFilesReadAheadStale();
  // Where the older files are looked for, with the data folder as it is set now.
  static QString BEDF2005FileName();
  static QString PCDF2009FileName();
  static QString PCDF2012FileName();

  // The steps of LoadProductsDatabase, in its order.
  void ResetForLoading();
  void SetDataFileNames();
  void LoadBEDF();
  void LoadBEDF2005();
  void LoadPCDF2009();
  void LoadPCDF2012();
  void LoadPCDB10();
  void LoadTableK1Defaults();

  // Builds the record of the line and adds it to the list; a line the record refuses, or a
  // duplicate the list rejects, is logged as an ignored entry. True when the record was added.
  bool AddProductRecord(TProductList &List, TProductRecordClass RecordClass, const QString &Table,
                        const QString &Line);
  // What a load tells of a line refused: the reason, on the log category, and the line, in the
  // event log.
  static void ReportIgnoredEntry(const QString &Table, const char *Reason, const QString &Line);

  // Lookups; null when nothing matches, or when the lists have not been created. The records
  // stay owned by their lists.
  TProductRecord *GetWWHR(int Index, const QString &Table) const;
  TCentralMEV_MVHR_SAP10 *GetCentralMEV(int Index) const;
  TDeCentralMEV_SAP10 *GetDeCentralMEV(int Index) const;
  THeatingControlSAP10 *GetHeatingControl(int Index) const;
  // Raises EProductDatabasesError when no row has exactly that reference.
  TTableK1_Object *GetTableK1_Object(const QString &Ref) const;

  bool BoilerDB2005IsInDate() const { return FBoilerDB2005IsInDate; }
  bool BoilerDB2009IsInDate() const { return FBoilerDB2009IsInDate; }
  bool BoilerDB2012IsInDate() const { return FBoilerDB2012IsInDate; }
  bool AllBoilersIndate() const {
    return FBoilerDB2005IsInDate && FBoilerDB2009IsInDate && FBoilerDB2012IsInDate;
  }
  TDAT_FileInformation *BEDF2005_Inf() const { return FBEDF2005_Inf.get(); }
  TDAT_FileInformation *BEDF_Inf() const { return FBEDF_Inf.get(); }
  TDAT_FileInformation *PCDF10_Inf() const { return FPCDF10_Inf.get(); }
  TDAT_FileInformation *PCDF2009_Inf() const { return FPCDF2009_Inf.get(); }
  TDAT_FileInformation *PCDF2012_Inf() const { return FPCDF2012_Inf.get(); }
  TProductList *ComHeatingNetworkCollectionSAP10() const {
    return FComHeatingNetworkCollectionSAP10.get();
  }

  // The in-date checks read the date through this clock; an empty clock goes back to Now().
  void SetClock(std::function<TDateTime()> Clock) { FClock = std::move(Clock); }

  // Scan state of the older loaders.
  bool BREDateFound = false;
  bool BoilerTableOK = false;
  bool ManufacturerTableOK = false;
  // The in-date limit of the current load [days].
  int OutOfDateDays = 38;

protected:
  TProductDatabasesSingle() = default;
  ~TProductDatabasesSingle() override;
  void Init() override;
  void Done() override;

private:
  TDateTime Today() const { return FClock ? FClock() : Now(); }
  void RegisterModelLookups();
  void UnregisterModelLookups();
  // The lookups registered for the dwelling model, in the lists of FModelLookups; they find
  // nothing while that is null. A plain pointer, so that a release at the end of the process
  // needs nothing that may already be gone.
  static TBoilerSap10 *ModelSap10Boiler(int Index);
  static bool ModelFGHRLine(int Index, const QString &Table, QString &OriginalStr);
  static double ModelMVInUseFactorSFP(int VentType, int DuctType, bool Approved,
                                      bool DuctFromDatabase, int SAPVersion, bool InsulatedDuct);
  static const TTable191Fuel2005 *ModelFuelPrice(bool Of2012, int Category, int Code);
  static const TTable181Cost *ModelIndicativeCost(const QString &Item, const QString &Table);
  static TProductDatabasesSingle *FModelLookups;
  template <class T> static T &Created(const std::unique_ptr<T> &List, const char *Name) {
    if (!List)
      NotCreated(Name);
    return *List;
  }
  [[noreturn]] static void NotCreated(const char *Name);
  // The lists a load empties and fills, with how each is keyed.
  struct TListDefinition;
  static const TListDefinition ListDefinitions[];
  void ClearProductLists();

  bool FBoilerDB2005IsInDate = true;
  bool FBoilerDB2009IsInDate = true;
  bool FBoilerDB2012IsInDate = true;
  std::unique_ptr<TDAT_FileInformation> FBEDF2005_Inf;
  std::unique_ptr<TDAT_FileInformation> FBEDF_Inf;
  std::unique_ptr<TProductList> FComHeatingNetworkCollectionSAP10;
  std::unique_ptr<TDAT_FileInformation> FPCDF10_Inf;
  std::unique_ptr<TDAT_FileInformation> FPCDF2009_Inf;
  std::unique_ptr<TDAT_FileInformation> FPCDF2012_Inf;
  std::function<TDateTime()> FClock;

  std::unique_ptr<TProductList> FBoilerMakersList;
  std::unique_ptr<TProductList> FBoilerMakers2005List;
  std::unique_ptr<TProductList> FBoilerMakers2009List;
  std::unique_ptr<TProductList> FBoilerMakers2012List;
  std::unique_ptr<TProductList> FBoilers2001List;
  std::unique_ptr<TProductList> FBoilers2005List;
  std::unique_ptr<TProductList> FBoilers2009List;
  std::unique_ptr<TProductList> FBoilersSAP10List;
  std::unique_ptr<TProductList> FCentralMEV2005List;
  std::unique_ptr<TProductList> FCentralMEV2009List;
  std::unique_ptr<TProductList> FCentralMEVSAP10List;
  std::unique_ptr<TProductList> FDeCentralMEV2005List;
  std::unique_ptr<TProductList> FDeCentralMEV2009List;
  std::unique_ptr<TProductList> FDeCentralMEVSAP10List;
  std::unique_ptr<TProductList> FMVHRDuct2012List;
  std::unique_ptr<TProductList> FMVHRDuctSAP10List;
  std::unique_ptr<TProductList> FMVInUseFactorsList;
  std::unique_ptr<TProductList> FFGHR2009List;
  std::unique_ptr<TProductList> FFGHRSAP10List;
  std::unique_ptr<TProductList> FWWHR2009List;
  std::unique_ptr<TProductList> FWWHRSAP10List;
  std::unique_ptr<TProductList> FHeatPumps2009List;
  std::unique_ptr<TProductList> FHeatPumpsSAP10List;
  std::unique_ptr<TProductList> FHeatingControls2012List;
  std::unique_ptr<TProductList> FHeatingControlsSAP10List;
  std::unique_ptr<TProductList> FHeatNetworks2012List;
  std::unique_ptr<TProductList> FFuelPrices2005List;
  std::unique_ptr<TProductList> FFuelPrices2009List;
  std::unique_ptr<TProductList> FFuelPrices2012List;
  std::unique_ptr<TProductList> FIndicativeCostsList;
  std::unique_ptr<TProductList> FPostcodeRegions2009List;
  std::unique_ptr<TProductList> FPostcodeRegions2012List;
  std::unique_ptr<TTableK1List> FTableK1List;
  QString FPCDF2009RevisionText;
  QString FPCDF2012RevisionText;
};
