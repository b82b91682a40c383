#pragma once
// The product-databases singleton: every product read from the product-characteristics data
// files, held in process-wide lists; where those files are and how current they are; the
// lookups by product index and the built-in SAP 10 Table K1 junction defaults.
//
// Start-up, on the GUI thread: CreatePCDBLists, LoadProductsDatabase (again after a change of
// BRE test mode), and at shut-down DestroyPCDBLists.

#include "Sap10ProductRecords.h"
#include "uDelphiFormat.h"
#include "uProductList.h"
#include "uSingle.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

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

// The process-wide product lists: null until CreatePCDBLists and after DestroyPCDBLists.
// Read them on the GUI thread only, between loads.
extern std::unique_ptr<TProductList> BoilerMakersList;
extern std::unique_ptr<TProductList> BoilerMakers2005List;
extern std::unique_ptr<TProductList> BoilerMakers2009List;
extern std::unique_ptr<TProductList> BoilerMakers2012List;
extern std::unique_ptr<TProductList> Boilers2001List;
extern std::unique_ptr<TProductList> Boilers2005List;
extern std::unique_ptr<TProductList> Boilers2009List;
extern std::unique_ptr<TProductList> BoilersSAP10List;
extern std::unique_ptr<TProductList> CentralMEV2005List;
extern std::unique_ptr<TProductList> CentralMEV2009List;
extern std::unique_ptr<TProductList> CentralMEVSAP10List;
extern std::unique_ptr<TProductList> DeCentralMEV2005List;
extern std::unique_ptr<TProductList> DeCentralMEV2009List;
extern std::unique_ptr<TProductList> DeCentralMEVSAP10List;
extern std::unique_ptr<TProductList> MVHRDuct2012List;
extern std::unique_ptr<TProductList> MVHRDuctSAP10List;
extern std::unique_ptr<TProductList> MVInUseFactorsList;
extern std::unique_ptr<TProductList> FGHR2009List;
extern std::unique_ptr<TProductList> FGHRSAP10List;
extern std::unique_ptr<TProductList> WWHR2009List;
extern std::unique_ptr<TProductList> WWHRSAP10List;
extern std::unique_ptr<TProductList> HeatPumps2009List;
extern std::unique_ptr<TProductList> HeatPumpsSAP10List;
extern std::unique_ptr<TProductList> HeatingControls2012List;
extern std::unique_ptr<TProductList> HeatingControlsSAP10List;
extern std::unique_ptr<TProductList> HeatNetworks2012List;
extern std::unique_ptr<TProductList> FuelPrices2005List;
extern std::unique_ptr<TProductList> FuelPrices2009List;
extern std::unique_ptr<TProductList> IndicativeCostsList;
extern std::unique_ptr<TProductList> PostcodeRegions2009List;
extern std::unique_ptr<TProductList> PostcodeRegions2012List;
extern std::unique_ptr<TTableK1List> TableK1List;

// Revision numbers of pcdf2009.dat and pcdf2012.dat for the reports; empty until loaded.
extern QString PCDF2009RevisionText;
extern QString PCDF2012RevisionText;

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
  // The system materials tables and the side lists of notes and environmental conditions
  // (the materials side's LoadSystemMaterialsAndSideFiles); a table that cannot be read is
  // reported and loading goes on with the rest of start-up.
  void LoadMaterials();
  // Reloads every product data file into emptied lists. Reports what it cannot read and goes on.
  void LoadProductsDatabase();

  // The steps of LoadProductsDatabase, in its order.
  void ResetForLoading();
  void SetDataFileNames();
  void LoadBEDF();
  void LoadBEDF2005();
  void LoadPCDF2009();
  void LoadPCDF2012();
  void LoadPCDB10();
  void LoadTableK1Defaults();

  // Network refresh of the PCDB and materials files: not part of this build yet; they do nothing.
  void CheckForPCDBUpdates() {}
  void CheckForMaterialsUpdates() {}
  void DownloadmaterialsFromServer() {}

  // Builds the record of the line and adds it to the list; a line the record refuses, or a
  // duplicate the list rejects, is logged as an ignored entry. True when the record was added.
  bool AddProductRecord(TProductList &List, TProductRecordClass RecordClass, const QString &Table,
                        const QString &Line);

  // Lookups; null when nothing matches. The records stay owned by their lists.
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
  static void RegisterModelLookups();
  static void UnregisterModelLookups();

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
};
