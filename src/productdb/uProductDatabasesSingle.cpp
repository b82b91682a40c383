/*
 * Creates, empties, fills and frees the product lists, and decides which data files a load reads.
 * One static table describes most of the lists, and the create, clear and destroy loops all run
 * over it, so the three stay in step. A load empties the lists, sets the file names, makes the
 * program folder current and then runs the loaders from the oldest data to SAP 10. Each accepted
 * line becomes a record owned by its list, while a refused line is logged and skipped. The file
 * records live from Init to Done, independently of the lists.
 */
#include "uProductDatabasesSingle.h"

#include "common.h"
#include "uMaterialsObjects.h"
#include "uProductsDatabaseParser.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uUvalueSingle.h"
#include "udmQelLogging.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(lcProductDatabases, "vuv.productdb.databases")

namespace {

using L = TProductList;
using D = TProductDatabasesSingle;

// Held for the whole process and not by the singleton, so a changed address survives a release of
// the object.
QString gPCDBWebSiteAddress = QStringLiteral("https://www.ncm-pcdb.org.uk");

// The event log must never stop a load.
void LogIgnoredEntry(const QString &Line) {
  LogEventQuietly(QStringLiteral("Error Parsing Data File, entry ignored"), Line, eltWarning);
}

} // namespace

// ---------------------------------------------------------------------------------------------

struct TProductDatabasesSingle::TListDefinition {
  // A pointer to the member, not to a list, so that one static table serves whichever object the
  // loops run on.
  std::unique_ptr<TProductList> TProductDatabasesSingle::*List;
  // Identifies the row for ListKeying, which compares it with the accessor its caller passes.
  TListAccessor Accessor;
  L::TKey Key;
  L::TDuplicates Duplicates;
};

// A list needs a row here to be created, emptied and freed with the others; without one its
// accessor goes on raising after CreatePCDBLists. The Table K1 rows and the SAP 10 heat-network
// collection have no row and are handled by name in those methods.
const TProductDatabasesSingle::TListDefinition TProductDatabasesSingle::ListDefinitions[] = {
    {&D::FBoilerMakersList, &D::BoilerMakersList, L::lkName, L::dupError},
    {&D::FBoilerMakers2005List, &D::BoilerMakers2005List, L::lkIndex, L::dupIgnore},
    {&D::FBoilerMakers2009List, &D::BoilerMakers2009List, L::lkIndex, L::dupError},
    {&D::FBoilerMakers2012List, &D::BoilerMakers2012List, L::lkIndex, L::dupError},
    {&D::FBoilers2001List, &D::Boilers2001List, L::lkModel, L::dupAccept},
    {&D::FBoilers2005List, &D::Boilers2005List, L::lkModel, L::dupAccept},
    {&D::FBoilers2009List, &D::Boilers2009List, L::lkModel, L::dupAccept},
    {&D::FBoilersSAP10List, &D::BoilersSAP10List, L::lkModel, L::dupAccept},
    {&D::FCentralMEV2005List, &D::CentralMEV2005List, L::lkModel, L::dupAccept},
    {&D::FCentralMEV2009List, &D::CentralMEV2009List, L::lkModel, L::dupAccept},
    {&D::FCentralMEVSAP10List, &D::CentralMEVSAP10List, L::lkModel, L::dupAccept},
    {&D::FDeCentralMEV2005List, &D::DeCentralMEV2005List, L::lkModel, L::dupAccept},
    {&D::FDeCentralMEV2009List, &D::DeCentralMEV2009List, L::lkModel, L::dupAccept},
    {&D::FDeCentralMEVSAP10List, &D::DeCentralMEVSAP10List, L::lkModel, L::dupAccept},
    {&D::FMVHRDuct2012List, &D::MVHRDuct2012List, L::lkModel, L::dupAccept},
    {&D::FMVHRDuctSAP10List, &D::MVHRDuctSAP10List, L::lkModel, L::dupAccept},
    {&D::FMVInUseFactorsList, &D::MVInUseFactorsList, L::lkNone, L::dupAccept},
    {&D::FFGHR2009List, &D::FGHR2009List, L::lkModel, L::dupAccept},
    {&D::FFGHRSAP10List, &D::FGHRSAP10List, L::lkModel, L::dupAccept},
    {&D::FWWHR2009List, &D::WWHR2009List, L::lkModel, L::dupAccept},
    {&D::FWWHRSAP10List, &D::WWHRSAP10List, L::lkModel, L::dupAccept},
    {&D::FHeatPumps2009List, &D::HeatPumps2009List, L::lkModel, L::dupAccept},
    {&D::FHeatPumpsSAP10List, &D::HeatPumpsSAP10List, L::lkModel, L::dupAccept},
    {&D::FHeatingControls2012List, &D::HeatingControls2012List, L::lkModel, L::dupAccept},
    {&D::FHeatingControlsSAP10List, &D::HeatingControlsSAP10List, L::lkModel, L::dupAccept},
    {&D::FHeatNetworks2012List, &D::HeatNetworks2012List, L::lkNone, L::dupAccept},
    {&D::FFuelPrices2005List, &D::FuelPrices2005List, L::lkNone, L::dupAccept},
    {&D::FFuelPrices2009List, &D::FuelPrices2009List, L::lkNone, L::dupAccept},
    {&D::FFuelPrices2012List, &D::FuelPrices2012List, L::lkNone, L::dupAccept},
    {&D::FIndicativeCostsList, &D::IndicativeCostsList, L::lkNone, L::dupAccept},
    {&D::FPostcodeRegions2009List, &D::PostcodeRegions2009List, L::lkNone, L::dupAccept},
    {&D::FPostcodeRegions2012List, &D::PostcodeRegions2012List, L::lkNone, L::dupAccept},
};

bool TProductDatabasesSingle::ListKeying(TListAccessor List, TProductList::TKey &Key,
                                         TProductList::TDuplicates &Duplicates) {
  for (const TListDefinition &definition : ListDefinitions)
    if (definition.Accessor == List) {
      Key = definition.Key;
      Duplicates = definition.Duplicates;
      return true;
    }
  // Key and Duplicates are left as the caller passed them.
  return false;
}

void TProductDatabasesSingle::NotCreated(const char *Name) {
  throw EProductDatabasesError(
      QStringLiteral("%1 is not loaded: the product lists have not been created")
          .arg(QLatin1String(Name))
          .toStdString());
}

int TProductDatabasesSingle::OutOfDateDaysFor(TDateTime Today) {
  int year = 0, month = 0, day = 0;
  DecodeDate(Today, year, month, day);
  return month == 1 ? 55 : 38;
}

bool TProductDatabasesSingle::IsInDate(TDateTime RevisionDate, TDateTime Now, int Limit) {
  // Whole days, with half a millisecond of slack as the platform's day count has.
  const double days = std::floor(std::fabs(Now - RevisionDate) + 0.5 / 86400000.0);
  // With a limit of 38, a file 38.9 days old counts 38 whole days and is in date, while one 39
  // days old is not. The difference is taken without its sign, so a revision date 39 days ahead of
  // the clock is out of date too.
  return days <= Limit;
}

QString TProductDatabasesSingle::ChooseDataFile(const QString &FirstFolder,
                                                const QString &SecondFolder, const QString &Name) {
  const QString first = TQelFilenames::JoinPath(FirstFolder, Name);
  // The first path is also the answer when neither file exists, so a returned name is no proof of
  // a file.
  if (QFileInfo::exists(first) || SecondFolder.isEmpty())
    return first;
  const QString second = TQelFilenames::JoinPath(SecondFolder, Name);
  return QFileInfo::exists(second) ? second : first;
}

QString TProductDatabasesSingle::PCDBWebSiteAddress() {
  return gPCDBWebSiteAddress;
}

void TProductDatabasesSingle::SetPCDBWebSiteAddress(const QString &Address) {
  gPCDBWebSiteAddress = Address;
}

TProductDatabasesSingle::~TProductDatabasesSingle() = default;

void TProductDatabasesSingle::Init() {
  TSingleton::Init();
  // SetDataFileNames and the loaders use these records without a null check, so they must exist
  // before any load.
  FBEDF2005_Inf = std::make_unique<TDAT_FileInformation>();
  FBEDF_Inf = std::make_unique<TDAT_FileInformation>();
  FPCDF10_Inf = std::make_unique<TDAT_FileInformation>();
  FPCDF2009_Inf = std::make_unique<TDAT_FileInformation>();
  FPCDF2012_Inf = std::make_unique<TDAT_FileInformation>();
}

void TProductDatabasesSingle::Done() {
  // The lookups registered for the dwelling model find nothing once this object is gone.
  if (FModelLookups == this)
    FModelLookups = nullptr;
  FBEDF2005_Inf.reset();
  FBEDF_Inf.reset();
  FPCDF10_Inf.reset();
  FPCDF2009_Inf.reset();
  FPCDF2012_Inf.reset();
  FComHeatingNetworkCollectionSAP10.reset();
  TSingleton::Done();
}

void TProductDatabasesSingle::CreatePCDBLists() {
  // Lists already there are kept: their records may be referred to.
  for (const TListDefinition &definition : ListDefinitions)
    if (!(this->*definition.List))
      this->*definition.List =
          std::make_unique<TProductList>(definition.Key, definition.Duplicates);
  // Outside the table because its type is a plain vector, not a TProductList.
  if (!FTableK1List)
    FTableK1List = std::make_unique<TTableK1List>();
  if (!FComHeatingNetworkCollectionSAP10)
    FComHeatingNetworkCollectionSAP10 =
        std::make_unique<TProductList>(L::lkNone, L::dupAccept, false);
  // Comes last, when the lists that the lookups search all exist.
  RegisterModelLookups();
}

void TProductDatabasesSingle::DestroyPCDBLists() {
  // No lookup may outlive the records it hands out.
  UnregisterModelLookups();
  // The lists own their records, so record pointers handed out earlier are invalid from here on.
  // PCDBListsCreated turns false and the accessors raise again.
  for (const TListDefinition &definition : ListDefinitions)
    (this->*definition.List).reset();
  FTableK1List.reset();
  FComHeatingNetworkCollectionSAP10.reset();
}

void TProductDatabasesSingle::ClearProductLists() {
  // Makes sure that no list pointer is null in the loop below. The list objects themselves stay,
  // so a reference to a list remains good, but one to a record does not.
  CreatePCDBLists();
  for (const TListDefinition &definition : ListDefinitions)
    (this->*definition.List)->Clear();
  FComHeatingNetworkCollectionSAP10->Clear();
}

void TProductDatabasesSingle::ResetProductLists() {
  ClearProductLists();
  // These rows and the two revision texts are what this adds to ClearProductLists; ResetForLoading
  // leaves them alone.
  FTableK1List->clear();
  FPCDF2009RevisionText.clear();
  FPCDF2012RevisionText.clear();
}

bool TProductDatabasesSingle::AddProductRecord(TProductList &List, TProductRecordClass RecordClass,
                                               const QString &Table, const QString &Line) {
  try {
    // Building and adding share one try block, so a line refused at either step costs only itself
    // and the caller's loop goes on with the next.
    return List.Add(TProductRecord::Make(RecordClass, Table, Line));
  } catch (const std::exception &e) {
    ReportIgnoredEntry(Table, e.what(), Line);
    return false;
  }
}

void TProductDatabasesSingle::ReportIgnoredEntry(const QString &Table, const char *Reason,
                                                 const QString &Line) {
  qCWarning(lcProductDatabases).noquote() << Table << Reason;
  LogIgnoredEntry(Line);
}

void TProductDatabasesSingle::LoadProductsDatabase() {
  // Runs before anything that can fail, so when the folder change below raises, the lists are
  // already empty.
  ResetForLoading();
  SetDataFileNames();
  if (!QDir::setCurrent(TQelFilenames::ProgramDirectory()))
    throw EInOutError(QStringLiteral("Cannot make %1 the current folder")
                          .arg(TQelFilenames::ProgramDirectory())
                          .toStdString());
  // A starting date far beyond any in-date limit, replaced only if a later step sets a real one.
  // Until then GetPCDBRevisionDate gives it for versions below 992.
  FPCDF2009_Inf->SetRevisionDate(EncodeDate(1900, 1, 1));
  LoadBEDF();
  LoadBEDF2005();
  LoadPCDF2009();
  LoadPCDF2012();
  LoadPCDB10();
  LoadTableK1Defaults();
}

void TProductDatabasesSingle::ResetForLoading() {
  // Set again at each load, so that a verdict on the previous files does not carry over.
  FBoilerDB2005IsInDate = true;
  FBoilerDB2009IsInDate = true;
  FBoilerDB2012IsInDate = true;
  // Worked out once per load through the clock, so SetClock has to be called earlier: a load on 31
  // January gets 55 days, one on 1 February 38.
  OutOfDateDays = OutOfDateDaysFor(Today());
  ClearProductLists();
}

void TProductDatabasesSingle::SetDataFileNames() {
  const QString user = TQelFilenames::UserDataDirectory();
  FBEDF2005_Inf->SetFilename(BEDF2005FileName());
  FPCDF2009_Inf->SetFilename(PCDF2009FileName());
  FPCDF2012_Inf->SetFilename(PCDF2012FileName());

  // The BRE test mode lives in the test ini file of the application singleton; without a live
  // one there is no test mode.
  TBreTestMode mode = btmOff;
  if (auto *qel = static_cast<TQelSingle *>(TSingleton::FindInstance(typeid(TQelSingle))))
    mode = qel->GetBreTestMode();
  QString sap10 = QStringLiteral("pcdb10.dat");
  if (mode == btmSap_10)
    sap10 = QStringLiteral("pcdf10_v008.dat");
  else if (mode == btmSap_10_3)
    sap10 = QStringLiteral("pcdb10_testing_10_3_v013-1.dat");
  // Only the user data folder is considered for this file; there is no fallback to the program
  // folder as for bedf2005.dat and pcdf2012.dat.
  FPCDF10_Inf->SetFilename(TQelFilenames::JoinPath(user, sap10));
}

QString TProductDatabasesSingle::BEDF2005FileName() {
  return ChooseDataFile(TQelFilenames::UserDataDirectory(), TQelFilenames::ProgramDirectory(),
                        QStringLiteral("bedf2005.dat"));
}

QString TProductDatabasesSingle::PCDF2009FileName() {
  // The empty second folder switches the fallback off: the path is in the user data folder whether
  // or not the file exists.
  return ChooseDataFile(TQelFilenames::UserDataDirectory(), QString(),
                        QStringLiteral("pcdf2009.dat"));
}

QString TProductDatabasesSingle::PCDF2012FileName() {
  return ChooseDataFile(TQelFilenames::UserDataDirectory(), TQelFilenames::ProgramDirectory(),
                        QStringLiteral("pcdf2012.dat"));
}

void TProductDatabasesSingle::LoadPCDB10() {
  // Lets this step run on its own, but it does not empty the lists. Calling it twice without
  // ResetForLoading would add the same products again, since the lists it fills accept duplicates.
  CreatePCDBLists();
  // Texts that successive lines repeat are shared by their records.
  TProductTextPool texts;
  // Declared after the pool so that it ends before the pool is destroyed, on the early returns as
  // well.
  TProductTextPool::TScope textScope(texts);
  const QString fileName = FPCDF10_Inf->Filename();
  // On this return and the one after a failed open, the revision number and date keep their
  // earlier values, which are empty and 0 on a first load.
  if (!QFileInfo::exists(fileName)) {
    ShowMsg(QStringLiteral("SAP 10 PCD File does not exist %1").arg(fileName));
    return;
  }

  TProductsDatabaseParser parser;
  try {
    parser.OpenPcdFile(fileName);
  } catch (const std::exception &e) {
    // A file that cannot be read or parsed loads nothing; the rest of the start-up goes on.
    PromptError(QStringLiteral("Error reading SAP 10 PCD File %1: %2")
                    .arg(fileName, QString::fromUtf8(e.what())));
    return;
  }
  // Taken before the tables are read, so the revision is recorded even when some tables turn out
  // to be missing.
  FPCDF10_Inf->SetRevisionNo(parser.RevisionNo());
  FPCDF10_Inf->SetRevisionDate(parser.RevisionDate());

  using C = TProductRecordClass;
  // One table to load: its code and format in the file, the list that receives it and the class of
  // record built from each line.
  struct TWanted {
    const char *Code;
    const char *Format;
    TProductList *List;
    C RecordClass;
    bool TableText; // records of the postcode table are built from the line alone
  };
  const auto load = [&](const TWanted &w) {
    const QString code = QString::fromLatin1(w.Code);
    const QString format = QString::fromLatin1(w.Format);
    // Code and format must both match, so a table present in another format counts as missing.
    const TPCDTable *table = parser.GetTable(code, format);
    if (!table) {
      ShowMsg(QStringLiteral("Cannot find table %1 (%2) Format code %3")
                  .arg(PCDTableName(code), code, format));
      // Leaves only the lambda: the user is told of this table and the next ones are still loaded.
      return;
    }
    // For code $105 and format 211 the text is "$105,211". It goes with each line to the record,
    // and into the log if the line is refused.
    const QString text = w.TableText ? code + QLatin1Char(',') + format : QString();
    for (const QString &line : table->Lines())
      AddProductRecord(*w.List, w.RecordClass, text, line);
  };

  // Several tables share this one list, so a search in it covers all of their products.
  TProductList *boilers = FBoilersSAP10List.get();
  load({"$105", "211", boilers, C::TBoilerSap10, true});
  load({"$122", "225", boilers, C::TBoilerSap10, true});
  load({"$131", "234", boilers, C::TBoilerSap10, true});
  // Format 243 of the CoGen table stands in when the file has no 244.
  if (parser.GetTable(QStringLiteral("$143"), QStringLiteral("244")))
    load({"$143", "244", boilers, C::TBoilerSap10, true});
  else
    load({"$143", "243", boilers, C::TBoilerSap10, true});
  load({"$381", "482", boilers, C::TBoilerSap10, true});
  load({"$391", "491", boilers, C::TBoilerSap10, true});
  load({"$353", "454", FWWHRSAP10List.get(), C::TWWHR, true});
  load({"$323", "431", FCentralMEVSAP10List.get(), C::TCentralMEV_MVHR_SAP10, true});
  load({"$322", "428", FDeCentralMEVSAP10List.get(), C::TDeCentralMEV_SAP10, true});
  load({"$371", "473", FHeatingControlsSAP10List.get(), C::THeatingControlSAP10, true});
  load({"$362", "465", FHeatPumpsSAP10List.get(), C::THeatPumpSAP10, true});
  load({"$501", "602", FComHeatingNetworkCollectionSAP10.get(), C::TComHeatingNetwork_DB_SAP10,
        true});
  load({"$313", "414", FFGHRSAP10List.get(), C::TFGHR, true});
  load({"$341", "442", FMVHRDuctSAP10List.get(), C::TMVHRDuct_2012, true});
  // Fills the list that FindPostcodeDistrict2012 searches, so the older engines' postcode lookups
  // also see districts from the SAP 10 file.
  load({"$172", "272", FPostcodeRegions2012List.get(), C::TTable171PostcodeRegion2012, false});
}

void TProductDatabasesSingle::LoadMaterials() {
  try {
    // Only EMaterialsFileError is turned into a prompt; any other exception passes on to the
    // caller.
    LoadSystemMaterialsAndSideFiles();
  } catch (const EMaterialsFileError &e) {
    PromptError(QString::fromLocal8Bit(e.what()));
  }
}
