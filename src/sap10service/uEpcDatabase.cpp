/*
 * Keeps certificate records in the SQLite table "EPCs" and converts between its columns, the
 * dwelling being lodged and an EPCRecord. One column list drives table creation, name checks and
 * both directions of transfer, so EPCRecordColumns writes under the names LoadEPCRecord later
 * looks up. Each TEpcDatabase owns one Qt connection under a unique name; Open must succeed before
 * any other method runs, and it notes which columns the file really has. Failures in the class are
 * raised as EEpcDatabase, whereas CompactEPCDatabase works on a connection of its own and reports
 * through its result and an error text.
 */
#include "uEpcDatabase.h"

#include "SAP10HeatingObjects.h"
#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "Sap10FuelList.h"
#include "uBuilding.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

namespace {

// The kind settles the SQLite type in CreateTableSql. Yes/no columns are INTEGER on disk like
// plain integers, but they are filled through YesNo and read through EpcFieldYesNo.
enum TColumnKind { ckKey, ckDate, ckInteger, ckText, ckReal, ckYesNo, ckBlob };

struct TColumn {
  QString Name;
  TColumnKind Kind;
};

// Reals kept in the dwelling's shared record and in the EPC record under the column's name.
struct TRealColumn {
  // The two member pointers let one loop copy all these figures: EPCRecordColumns reads through
  // Data and LoadEPCRecord writes through Record.
  const char *Name;
  double TSAP_Data::*Data;
  double EPCRecord::*Record;
};
// One spelling gives the column name and both members, so they cannot drift apart:
// VUV_REAL(BaseSAPValue) becomes {"BaseSAPValue", &TSAP_Data::BaseSAPValue,
// &EPCRecord::BaseSAPValue}. A name missing from either type fails to compile.
#define VUV_REAL(n)                                                                                \
  { #n, &TSAP_Data::n, &EPCRecord::n }
// A line added here gains a table column, is written and is loaded without further code. The
// spellings are the names on disk, so correcting one would lose sight of the values already stored
// under it. A table that already exists is not altered by Open, so writing a newly added name to
// an older file raises.
const TRealColumn RealColumns[] = {
    VUV_REAL(BaseSAPValue),
    VUV_REAL(BaseEIValue),
    VUV_REAL(ImprovedSAPValue_101),
    VUV_REAL(ImprovedSAPValue_102),
    VUV_REAL(ImprovedSAPValue_103),
    VUV_REAL(ImprovedSAPValue_104),
    VUV_REAL(ImprovedEIValue_101),
    VUV_REAL(ImprovedEIValue_102),
    VUV_REAL(ImprovedEIValue_103),
    VUV_REAL(ImprovedEIValue_104),
    VUV_REAL(AnnualCostSaving_101),
    VUV_REAL(AnnualCostSaving_102),
    VUV_REAL(AnnualCostSaving_103),
    VUV_REAL(AnnualCostSaving_104),
    VUV_REAL(PotentailCO2AnnualEmmisions_101),
    VUV_REAL(TonnesOfCO2PerYear),
    VUV_REAL(PotentailAnnualEnergyUse_101),
    VUV_REAL(TotalPrimaryEnergyPerm2),
    VUV_REAL(AnnualHeatingCostCurrent),
    VUV_REAL(AnnualHeatingCostPotential_101),
    VUV_REAL(AnnualLightingCostCurrent),
    VUV_REAL(AnnualLightingCostPotential_101),
    VUV_REAL(AnnualHotWaterCostCurrent),
    VUV_REAL(AnnualHotWaterCostPotential_101),
    VUV_REAL(SolarPannelArea),
    VUV_REAL(PhotovoltaicsPeakkW),
};
#undef VUV_REAL

// The same arrangement for flags; they need their own table because they pass through the -1 and 0
// conversion on the way out and back.
struct TYesNoColumn {
  const char *Name;
  bool TSAP_Data::*Data;
  bool EPCRecord::*Record;
};
#define VUV_YESNO(n)                                                                               \
  { #n, &TSAP_Data::n, &EPCRecord::n }
const TYesNoColumn YesNoColumns[] = {
    VUV_YESNO(LEL_UsefullImprovement_101),
    VUV_YESNO(SolarWaterHeatingUsefullImprovement_102),
    VUV_YESNO(PhotovoltaicsUsefullImprovement_103),
    VUV_YESNO(WindTurbineUsefullImprovement_104),
    VUV_YESNO(SeparatedConservatoryWithFixedHeater),
    VUV_YESNO(DwellingHasFixedAirConditioning),
    VUV_YESNO(EPCHasHotWaterTank),
};
#undef VUV_YESNO

// The position in this array is also the BuildingProjectStrs index: Add1 is element 0 and Add4 is
// element 3. Element 4 has no column and is neither stored nor loaded.
const char *const AddressColumns[] = {"Add1", "Add2", "Add3", "Add4"};
constexpr int PostCodeIndex = 5; // BuildingProjectStrs element of PostCode
// Rows are numbered from 0 in the column names, so each feature column runs from, for example,
// Page3TableCol2Strs0 to Page3TableCol2Strs9. The string arrays on both sides need at least this
// many elements.
constexpr int FeatureRows = 10;

// The order here is the order of the columns in a newly made table and of ColumnNames. Reading
// does not depend on it, because records are looked up by name.
QList<TColumn> MakeColumns() {
  QList<TColumn> c = {{"EPC_ID", ckKey},
                      {"DateAdded", ckDate},
                      {"Status", ckInteger},
                      {"UPRN", ckText},
                      {"DwellingNameWithinQDPProject", ckText},
                      {"QEL_QDPFileName", ckText},
                      {"ApprovalCompanyID", ckInteger},
                      {"EPCReferenceNumber", ckText},
                      {"SAP05-ReportXML", ckText},
                      {"UploadResultID", ckInteger},
                      {"UploadResultText", ckText}};
  for (const char *a : AddressColumns)
    c.append({a, ckText});
  c.append({"PostCode", ckText});
  for (const char *col : {"Page3TableCol2Strs", "Page3TableCol3Strs", "Page3TableCol4Strs"})
    for (int i = 0; i < FeatureRows; ++i)
      c.append({QString::fromLatin1(col) + QString::number(i), ckText});
  c.append({"TotalFloorArea", ckReal});
  c.append({"HouseType", ckText});
  c.append({"BuildingProjectDate", ckText});
  for (const TRealColumn &r : RealColumns)
    c.append({r.Name, ckReal});
  for (const TYesNoColumn &y : YesNoColumns)
    c.append({y.Name, ckYesNo});
  c.append({"PrimeHeatingGroup", ckInteger});
  c.append({"CHPFuelName", ckText});
  c.append({"PrimeFuelName", ckText});
  c.append({"SecondFuelName", ckText});
  c.append({"GlobalPrimeHeatingSystemGroupCode", ckInteger});
  c.append({"GlobalPrimeHeatingSystemSubGroupCode", ckInteger});
  c.append({"GlobalPrimeHeatingSystemSystemCode", ckInteger});
  c.append({"WindTurbines_NumberOfTurbines", ckInteger});
  c.append({"LowOrZeroCarbonEnergySources", ckText});
  // Present for records of other tools; this program never writes them.
  c.append({"DrafteEPC_PDF", ckBlob});
  c.append({"QEL_QDPFile", ckBlob});
  return c;
}

// Built once, on first use, and never changed afterwards, so the returned reference stays valid
// for the whole run.
const QList<TColumn> &Columns() {
  static const QList<TColumn> columns = MakeColumns();
  return columns;
}

// Quoting is required for names such as SAP05-ReportXML, whose hyphen SQL would otherwise read as
// a minus. A quote inside the name is not doubled, so pass only names from the column list or from
// the table itself.
QString Quoted(const QString &Column) {
  return QLatin1Char('"') + Column + QLatin1Char('"');
}

QString CreateTableSql() {
  QStringList defs;
  for (const TColumn &c : Columns()) {
    switch (c.Kind) {
    case ckKey:
      defs << Quoted(c.Name) + " INTEGER PRIMARY KEY AUTOINCREMENT";
      break;
    case ckDate:
      // The default applies only when an insert leaves the column out; an explicit null would be
      // stored as null. The trailing Z marks the text as UTC, which LocalDateText relies on when
      // it converts.
      defs << Quoted(c.Name) + " TEXT DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ','now'))";
      break;
    case ckInteger:
    case ckYesNo:
      defs << Quoted(c.Name) + " INTEGER";
      break;
    case ckText:
      defs << Quoted(c.Name) + " TEXT";
      break;
    case ckReal:
      defs << Quoted(c.Name) + " REAL";
      break;
    case ckBlob:
      defs << Quoted(c.Name) + " BLOB";
      break;
    }
  }
  return QStringLiteral("CREATE TABLE IF NOT EXISTS \"EPCs\" (%1)").arg(defs.join(", "));
}

// Yes/no values are stored as the -1 and 0 of the original format.
QVariant YesNo(bool Value) {
  return Value ? -1 : 0;
}

// Text that is not an ISO date, including empty text, is returned unchanged, so rows with another
// date format still show something. With a Z at the end the time is shifted for display: 12:00:00Z
// appears as 13:00:00 on a machine one hour ahead of UTC.
QString LocalDateText(const QString &Stored) {
  QDateTime t = QDateTime::fromString(Stored, Qt::ISODate);
  if (!t.isValid())
    return Stored;
  return t.toLocalTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Qt keeps connections in one process-wide register, and adding a name already in use replaces the
// earlier connection. The counter gives every database object and every compaction its own name;
// only uniqueness matters, so relaxed ordering is enough.
QAtomicInt ConnectionCounter;

} // namespace

int EpcFieldInteger(const QVariant &Value) {
  return Value.isNull() ? 0 : Value.toInt();
}

// A number is tried first, and only -1 counts as true: 0 and also 1 give false. Text that is not a
// number must be exactly "True", with that capital, so "true" gives false.
bool EpcFieldYesNo(const QVariant &Value) {
  if (Value.isNull())
    return false;
  bool isNumber = false;
  const int n = Value.toInt(&isNumber);
  if (isNumber)
    return n == -1;
  return Value.toString() == QLatin1String("True");
}

double EpcFieldReal(const QVariant &Value) {
  return Value.isNull() ? 0.0 : Value.toDouble();
}

QString EpcFieldText(const QVariant &Value) {
  return Value.isNull() ? QString() : Value.toString();
}

TEpcDatabase::TEpcDatabase() : TEpcDatabase(TQelFilenames::EPCDatabaseFileName()) {}

// The connection name has to be set before Open, which registers the connection under it.
TEpcDatabase::TEpcDatabase(const QString &FileName) : FFileName(FileName) {
  FConnectionName =
      QStringLiteral("QEL_EPCS_Connection_%1").arg(ConnectionCounter.fetchAndAddRelaxed(1));
  try {
    Open();
  } catch (...) {
    // No destructor runs for a half-made object: the connection goes with it here.
    FDb.close();
    // The member must let go of the connection before removeDatabase, since Qt expects no handle
    // to it to remain at that point. This also works when Open raised before registering anything,
    // as removing an unknown name does nothing.
    FDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(FConnectionName);
    throw;
  }
}

TEpcDatabase::~TEpcDatabase() {
  FDb.close();
  // Assigning an empty handle drops the last reference to the connection, so the order close,
  // release, remove must be kept.
  FDb = QSqlDatabase();
  QSqlDatabase::removeDatabase(FConnectionName);
}

const QStringList &TEpcDatabase::ColumnNames() {
  static const QStringList names = [] {
    QStringList n;
    for (const TColumn &c : Columns())
      n << c.Name;
    return n;
  }();
  return names;
}

// The steps build on each other: SQLite creates a missing file but not a missing folder, so the
// folder is made first, and the column names can be read only once the table is sure to exist. An
// existing table is left as it is, which is why its real columns are then asked for.
void TEpcDatabase::Open() {
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
    throw EEpcDatabase(QStringLiteral("The SQLite database driver is not available."));
  const QString folder = QFileInfo(FFileName).absolutePath();
  if (!QDir().mkpath(folder))
    throw EEpcDatabase(QStringLiteral("The EPC database folder %1 cannot be made.").arg(folder));
  FDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnectionName);
  FDb.setDatabaseName(FFileName);
  if (!FDb.open())
    throw EEpcDatabase(QStringLiteral("The EPC database %1 cannot be opened: %2")
                           .arg(FFileName, FDb.lastError().text()));
  QSqlQuery q(FDb);
  if (!q.exec(CreateTableSql()))
    throw EEpcDatabase(QStringLiteral("The EPC database %1 cannot be prepared: %2")
                           .arg(FFileName, q.lastError().text()));
  if (!q.exec(QStringLiteral("PRAGMA table_info(\"EPCs\")")))
    throw EEpcDatabase(QStringLiteral("The EPC database %1 cannot be read: %2")
                           .arg(FFileName, q.lastError().text()));
  // Column 1 of the table_info result is the column's name. The list stays fixed for the life of
  // the object and is what Selected and Field test against.
  while (q.next())
    FColumnsOnDisk << q.value(1).toString();
}

// The NULL stands in the column's place, so the positions of a SELECT list stay the same whichever
// columns the file has, and the readers turn it into 0 or an empty text.
QString TEpcDatabase::Selected(const QString &Column) const {
  return FColumnsOnDisk.contains(Column) ? Quoted(Column) : QStringLiteral("NULL");
}

// Runs a query whose values are already bound and turns a failure into an exception; What
// completes the message, as in "adding a record failed". The texts go in through one arg call, so
// a percent sign in the path or in the driver's message is not taken for a placeholder.
void TEpcDatabase::Exec(QSqlQuery &Query, const QString &What) {
  if (!Query.exec())
    throw EEpcDatabase(QStringLiteral("EPC database (%1): %2 failed: %3")
                           .arg(FFileName, What, Query.lastError().text()));
}

// Tests the program's own column list, not the file's. The comparison is case-sensitive, so "add1"
// raises although SQLite itself would accept it.
void TEpcDatabase::CheckColumn(const QString &Column) {
  if (!ColumnNames().contains(Column))
    throw EEpcDatabase(QStringLiteral("The EPC database has no column %1.").arg(Column));
}

// Columns not given take their defaults, which is how EPC_ID and DateAdded get filled. Names and
// marks grow together: Add1 and PostCode give ("Add1","PostCode") VALUES (?,?), and the values are
// then bound in the same order.
int TEpcDatabase::AppendRecord(const TEpcColumnValues &Values) {
  QStringList names, marks;
  for (const auto &v : Values) {
    CheckColumn(v.first);
    names << Quoted(v.first);
    marks << QStringLiteral("?");
  }
  QSqlQuery q(FDb);
  // An empty column list is not valid in an SQLite INSERT, so a record without values needs the
  // DEFAULT VALUES form.
  q.prepare(names.isEmpty() ? QStringLiteral("INSERT INTO \"EPCs\" DEFAULT VALUES")
                            : QStringLiteral("INSERT INTO \"EPCs\" (%1) VALUES (%2)")
                                  .arg(names.join(","), marks.join(",")));
  for (const auto &v : Values)
    q.addBindValue(v.second);
  Exec(q, QStringLiteral("adding a record"));
  return q.lastInsertId().toInt();
}

void TEpcDatabase::UpdateRecord(int EpcId, const TEpcColumnValues &Values) {
  // Checked first because an UPDATE that matches no row is no error in SQL and would pass
  // unnoticed. A missing record therefore raises even when there are no values to store.
  if (!RecordExists(EpcId))
    throw EEpcDatabase(QStringLiteral("EPC record %1 not found.").arg(EpcId));
  if (Values.isEmpty())
    return;
  QStringList sets;
  for (const auto &v : Values) {
    CheckColumn(v.first);
    sets << Quoted(v.first) + QStringLiteral("=?");
  }
  QSqlQuery q(FDb);
  q.prepare(QStringLiteral("UPDATE \"EPCs\" SET %1 WHERE \"EPC_ID\"=?").arg(sets.join(",")));
  for (const auto &v : Values)
    q.addBindValue(v.second);
  // The marks are filled by position, so the id has to be bound last, after all the SET values, to
  // reach the WHERE clause.
  q.addBindValue(EpcId);
  Exec(q, QStringLiteral("storing record %1").arg(EpcId));
}

// Deleting an id that is not there is no error; the count of affected rows tells the two cases
// apart.
bool TEpcDatabase::DeleteRecord(int EpcId) {
  QSqlQuery q(FDb);
  q.prepare(QStringLiteral("DELETE FROM \"EPCs\" WHERE \"EPC_ID\"=?"));
  q.addBindValue(EpcId);
  Exec(q, QStringLiteral("deleting record %1").arg(EpcId));
  return q.numRowsAffected() > 0;
}

bool TEpcDatabase::RecordExists(int EpcId) {
  QSqlQuery q(FDb);
  q.prepare(QStringLiteral("SELECT 1 FROM \"EPCs\" WHERE \"EPC_ID\"=?"));
  q.addBindValue(EpcId);
  Exec(q, QStringLiteral("finding record %1").arg(EpcId));
  return q.next();
}

// There are two separate checks: the name must be known to the program, and this file's table must
// have it. Without the second, SQLite could hand back the quoted name itself as if it were the
// stored text. A stored null is returned as a null QVariant, ready for the EpcField readers.
QVariant TEpcDatabase::Field(int EpcId, const QString &Column) {
  CheckColumn(Column);
  if (!FColumnsOnDisk.contains(Column))
    throw EEpcDatabase(
        QStringLiteral("The EPC database %1 has no column %2.").arg(FFileName, Column));
  QSqlQuery q(FDb);
  q.prepare(QStringLiteral("SELECT %1 FROM \"EPCs\" WHERE \"EPC_ID\"=?").arg(Quoted(Column)));
  q.addBindValue(EpcId);
  Exec(q, QStringLiteral("reading record %1").arg(EpcId));
  if (!q.next())
    throw EEpcDatabase(QStringLiteral("EPC record %1 not found.").arg(EpcId));
  return q.value(0);
}

int TEpcDatabase::RecordCount() {
  QSqlQuery q(FDb);
  q.prepare(QStringLiteral("SELECT COUNT(*) FROM \"EPCs\""));
  Exec(q, QStringLiteral("counting records"));
  return q.next() ? q.value(0).toInt() : 0;
}

// The value indexes 0 to 4 below follow the order of this SELECT list and must change with it.
// Forward-only reading spares Qt from caching rows that are visited once.
std::vector<TEpcListRow> TEpcDatabase::ListRecords() {
  QSqlQuery q(FDb);
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("SELECT %1 FROM \"EPCs\" ORDER BY \"EPC_ID\" DESC")
                .arg(QStringList{Selected("EPC_ID"), Selected("DateAdded"), Selected("Status"),
                                 Selected("Add1"), Selected("PostCode")}
                         .join(QLatin1Char(','))));
  Exec(q, QStringLiteral("listing records"));
  std::vector<TEpcListRow> rows;
  while (q.next()) {
    TEpcListRow r;
    r.EPC_ID = EpcFieldInteger(q.value(0));
    r.DateAdded = LocalDateText(EpcFieldText(q.value(1)));
    r.Status = EpcFieldInteger(q.value(2));
    r.Add1 = EpcFieldText(q.value(3));
    r.PostCode = EpcFieldText(q.value(4));
    rows.push_back(std::move(r));
  }
  return rows;
}

// Fields that have a column are overwritten even when the stored value is null, so an EPCRecord
// used before does not keep the previous record's figures in them. A missing record raises before
// anything in Record is touched.
void TEpcDatabase::LoadEPCRecord(int EpcId, EPCRecord &Record) {
  QSqlQuery q(FDb);
  q.prepare(QStringLiteral("SELECT * FROM \"EPCs\" WHERE \"EPC_ID\"=?"));
  q.addBindValue(EpcId);
  Exec(q, QStringLiteral("reading record %1").arg(EpcId));
  if (!q.next())
    throw EEpcDatabase(QStringLiteral("EPC record %1 not found.").arg(EpcId));
  // SELECT * returns the columns in the file's own order, hence the lookup by name through this
  // record.
  const QSqlRecord rec = q.record();
  // A column the file lacks (a table of another tool) reads as null.
  auto value = [&](const QString &Column) {
    const int at = rec.indexOf(Column);
    return at >= 0 ? q.value(at) : QVariant();
  };

  for (int i = 0; i < 4; ++i)
    Record.BuildingProjectStrs[size_t(i)] = EpcFieldText(value(AddressColumns[i]));
  Record.BuildingProjectStrs[PostCodeIndex] = EpcFieldText(value("PostCode"));
  for (int i = 0; i < FeatureRows; ++i) {
    const QString n = QString::number(i);
    Record.Page3TableCol2Strs[size_t(i)] = EpcFieldText(value("Page3TableCol2Strs" + n));
    Record.Page3TableCol3Strs[size_t(i)] = EpcFieldText(value("Page3TableCol3Strs" + n));
    Record.Page3TableCol4Strs[size_t(i)] = EpcFieldText(value("Page3TableCol4Strs" + n));
  }
  Record.TotalFloorArea = EpcFieldReal(value("TotalFloorArea"));
  Record.HouseType = EpcFieldText(value("HouseType"));
  Record.BuildingProjectDate = EpcFieldText(value("BuildingProjectDate"));
  Record.EPCReferenceNumber = EpcFieldText(value("EPCReferenceNumber"));
  for (const TRealColumn &r : RealColumns)
    Record.*r.Record = EpcFieldReal(value(r.Name));
  for (const TYesNoColumn &y : YesNoColumns)
    Record.*y.Record = EpcFieldYesNo(value(y.Name));
  // The stored number is checked against the enumeration's range before the cast; -1, or a value
  // equal to the count or above it, becomes the undefined group instead of an invalid enumerator.
  const int group = EpcFieldInteger(value("PrimeHeatingGroup"));
  Record.PrimeHeatingGroup = group >= 0 && group < SapEnumCount<HeatingSystemGroups>
                                 ? HeatingSystemGroups(group)
                                 : id_UndefinedHeatingSystemGroup;
  Record.CHPFuelName = EpcFieldText(value("CHPFuelName"));
  Record.PrimeFuelName = EpcFieldText(value("PrimeFuelName"));
  Record.SecondFuelName = EpcFieldText(value("SecondFuelName"));
  Record.GlobalPrimeHeatingSystemGroupCode =
      EpcFieldInteger(value("GlobalPrimeHeatingSystemGroupCode"));
  Record.GlobalPrimeHeatingSystemSubGroupCode =
      EpcFieldInteger(value("GlobalPrimeHeatingSystemSubGroupCode"));
  Record.GlobalPrimeHeatingSystemSystemCode =
      EpcFieldInteger(value("GlobalPrimeHeatingSystemSystemCode"));
  Record.WindTurbines_NumberOfTurbines = EpcFieldInteger(value("WindTurbines_NumberOfTurbines"));
  Record.zLowOrZeroCarbonEnergySources = EpcFieldText(value("LowOrZeroCarbonEnergySources"));
}

// The dwelling must have both its SAP_Data and its SAP_10_Data, as both are dereferenced at once.
// The id, the date added, the UPRN, the report XML and the upload result are not in the list, so
// an update with these values leaves them alone, but it does set Status back to created.
TEpcColumnValues EPCRecordColumns(const TSAP_10_Dwelling &Dwelling) {
  const TSAP_Data &s = *Dwelling.SAP_Data();
  const TSAP_10_Data &t = *Dwelling.SAP_10_Data();
  TEpcColumnValues v;
  v.append({"Status", EpcStatusCreated});
  for (int i = 0; i < 4; ++i)
    v.append({AddressColumns[i], Dwelling.BuildingProjectStrs[size_t(i)]});
  v.append({"PostCode", Dwelling.BuildingProjectStrs[PostCodeIndex]});
  for (int i = 0; i < FeatureRows; ++i) {
    const QString n = QString::number(i);
    v.append({"Page3TableCol2Strs" + n, s.Page3TableCol2Strs[size_t(i)]});
    v.append({"Page3TableCol3Strs" + n, s.Page3TableCol3Strs[size_t(i)]});
    v.append({"Page3TableCol4Strs" + n, s.Page3TableCol4Strs[size_t(i)]});
  }
  v.append({"TotalFloorArea", s.TotalFloorArea()});
  v.append({"HouseType", Dwelling.HouseType()});
  v.append({"BuildingProjectDate", Dwelling.BuildingProjectDate});
  v.append({"EPCReferenceNumber", Dwelling.EPCReferenceNumber});
  for (const TRealColumn &r : RealColumns)
    v.append({r.Name, s.*r.Data});
  for (const TYesNoColumn &y : YesNoColumns)
    v.append({y.Name, YesNo(s.*y.Data)});
  v.append({"CHPFuelName", s.CHPFuelName});
  v.append({"LowOrZeroCarbonEnergySources", s.zLowOrZeroCarbonEnergySources});

  // A dwelling without a prime heating group stores null for the group, since 0 passes as a group
  // number when read back; the numeric codes below store 0 when their object is absent.
  const TSAP10HeatingGroup *group = t.PrimeHeatingGroup();
  v.append({"PrimeHeatingGroup", group ? QVariant(int(group->HeatingSystemGroup())) : QVariant()});
  v.append({"PrimeFuelName", t.PrimeFuel() ? t.PrimeFuel()->Name() : QString()});
  v.append({"SecondFuelName", t.SecondaryFuel() ? t.SecondaryFuel()->Name() : QString()});
  v.append({"GlobalPrimeHeatingSystemGroupCode", group ? group->GroupCode() : 0});
  // The subgroup is reached through the system, so without a system both codes are 0.
  const TSAP10HeatingSystem *system = t.GetPrimeHeatingSystem();
  const TSAP10HeatingSubGroup *sub = system ? system->SubGroup() : nullptr;
  v.append({"GlobalPrimeHeatingSystemSubGroupCode", sub ? sub->SubGroupCode() : 0});
  v.append({"GlobalPrimeHeatingSystemSystemCode", system ? system->XMLSystemCode() : 0});
  v.append({"WindTurbines_NumberOfTurbines",
            int(const_cast<TSAP_10_Data &>(t).SapWindTurbines().size())});
  return v;
}

// Call this while no TEpcDatabase has the file open: where the rename replaces an open file, such
// a connection would go on using the old file and its later writes would be lost.
bool CompactEPCDatabase(const QString &DatabaseFile, const QString &ScratchFile, QString &Error) {
  Error.clear();
  if (!QFile::exists(DatabaseFile)) {
    Error = QStringLiteral("The EPC database %1 does not exist.").arg(DatabaseFile);
    return false;
  }
  const QString scratchFolder = QFileInfo(ScratchFile).absolutePath();
  if (!QDir().mkpath(scratchFolder)) {
    Error = QStringLiteral("The folder %1 cannot be made.").arg(scratchFolder);
    return false;
  }
  // VACUUM INTO refuses a target that already holds data, so a leftover from an interrupted run
  // would make every later attempt fail.
  if (QFile::exists(ScratchFile) && !QFile::remove(ScratchFile)) {
    Error = QStringLiteral("The old scratch file %1 cannot be removed.").arg(ScratchFile);
    return false;
  }
  const QString name =
      QStringLiteral("QEL_EPCS_Compact_%1").arg(ConnectionCounter.fetchAndAddRelaxed(1));
  bool copied = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(DatabaseFile);
    // The option takes effect only when set before open. Read-only access also means that a
    // database file that has vanished since the check above is not created anew as an empty one.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
      Error = db.lastError().text();
    } else {
      QSqlQuery q(db);
      q.prepare(QStringLiteral("VACUUM INTO ?"));
      q.addBindValue(ScratchFile);
      copied = q.exec();
      if (!copied)
        Error = q.lastError().text();
      // The query and the connection are finished inside this block, and both objects are
      // destroyed at its end, so nothing refers to the connection when it is removed by name.
      q.finish();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(name);
  if (!copied) {
    // A failed VACUUM INTO may leave a partial file behind, which must not be mistaken for a
    // finished copy.
    QFile::remove(ScratchFile);
    return false;
  }
  // The original stays as it is until the copy is complete; then one rename replaces it. Where
  // the platform's rename does not replace an existing file, the copy is written beside the
  // database and renamed over it by QSaveFile.
  if (std::rename(QFile::encodeName(ScratchFile).constData(),
                  QFile::encodeName(DatabaseFile).constData()) == 0)
    return true;
  // Reached only when the rename failed, for example because the two files lie on different file
  // systems. Until commit the new content sits in a temporary file, so the database stays whole if
  // copying stops halfway.
  QFile scratch(ScratchFile);
  QSaveFile target(DatabaseFile);
  bool written = scratch.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly);
  while (written && !scratch.atEnd()) {
    // Copies in pieces of 1 MiB, so a file of 2.5 MiB takes three rounds. An empty piece before
    // the end means a read error, and a short write counts as failure; either ends the loop with
    // written false, and commit is then not called.
    const QByteArray chunk = scratch.read(1 << 20);
    written = !chunk.isEmpty() && target.write(chunk) == chunk.size();
  }
  if (!written || !target.commit()) {
    Error = QStringLiteral("The compacted copy %1 cannot replace %2: %3")
                .arg(ScratchFile, DatabaseFile, target.errorString());
    target.cancelWriting();
    scratch.close();
    QFile::remove(ScratchFile);
    return false;
  }
  scratch.close();
  QFile::remove(ScratchFile);
  return true;
}

QString GetAssessorFullName() {
  const TAssessorRecord &a = QelSettings().Assessor;
  return QStringList{a.AssessorPrefix, a.AssessorFirstName, a.AssessorLastName, a.AssessorSuffix}
      .join(QLatin1Char(' '));
}
