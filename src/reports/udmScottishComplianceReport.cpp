/*
 * Turns a SAP 10 compliance XML and its dwelling into rows of three in-memory SQLite tables, then
 * prints them through a band layout. LoadXml checks and parses the text; FillTables then rebuilds
 * the tables, finds the XML nodes and runs the Write methods in order, most of them appending
 * numbered DataLines rows. ReportData reads the tables back and adds a RunTime dataset of
 * captions, which PrintReport prepares and shows. The nodes, flags and row counter are members set
 * while loading, so layout and captions are right only after a finished load. A missing required
 * element raises EComplianceReport.
 */
#include "udmScottishComplianceReport.h"

#include "SAP_10_Data.h"
#include "Sap10FuelList.h"
#include "Sap10ProductRecords.h"
#include "Sap_VarLookups.h"
#include "WWHR.h"
#include "common.h"
#include "uBuilding.h"
#include "uCalcItem.h"
#include "uDelphiFormat.h"
#include "uDwellingInfoRules.h"
#include "uMaxPermitted.h"
#include "uOutsideXml.h"
#include "uProductDatabasesSingle.h"
#include "uProductRecord.h"
#include "uQelSingle.h"
#include "uReportTables.h"
#include "uScottishComplianceReportLayout.h"
#include "udmUniqueFrxExport.h"
#include "udmWorksheetPrint_Quelmark.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

namespace {

const char *const Text255 = ReportText255;
using TTable = TReportTableDef;

// The column order matters: InsertRow pairs values with columns by position, so WriteHeader must
// list its values in this order. The definition is built once, on first use, and shared by all
// instances.
const TTable &HeaderTable() {
  static const TTable t{"Header",
                        {{"CalcSoftwareName", Text255},
                         {"CalcSoftwareVersion", Text255},
                         {"WaterMark", Text255},
                         {"QelSoftwareVersion", Text255}}};
  return t;
}
// WriteProjectInformation supplies sixteen values in exactly this order. The last column's name is
// repeated, letter for letter, in SetNoDirectEmissionsMessage, so a change of spelling has to be
// made in both places and in any layout that prints it.
const TTable &ProjectInformationTable() {
  static const TTable t{"ProjectInformation",
                        {{"AssessedBy", Text255},
                         {"BuildingType", Text255},
                         {"OcdeaRegistration", Text255},
                         {"PlotReference", Text255},
                         {"Address", Text255},
                         {"AssessmentType", Text255},
                         {"AssessmentDate", Text255},
                         {"TotalFloorArea", Text255},
                         {"SiteReference", Text255},
                         {"ClientName", Text255},
                         {"ClientCompany", Text255},
                         {"ClientAddress", Text255},
                         {"UPRN", Text255},
                         {"RRN", Text255},
                         {"RelatedPartyDisclosure", Text255},
                         {"NoDirectEmmissionsMessage", Text255}}};
  return t;
}
// FormatCode is the one Integer column; InsertRow looks at the type text to decide whether to
// convert a value. Section is the first column after the ID, which CountHeatingBlocks relies on.
const TTable &DataLinesTable() {
  static const TTable t{"DataLines",
                        {{"Section", Text255},
                         {"Title", Text255},
                         {"Value1", Text255},
                         {"Value2", Text255},
                         {"Value3", Text255},
                         {"Value4", Text255},
                         {"Status", Text255},
                         {"FormatCode", "Integer"}}};
  return t;
}
// Shares the table name DataLines with the four-value form, so queries read either without knowing
// which is in use. Only one of the two is created for a module, chosen by FNames.FiveValues.
const TTable &DataLines5Table() {
  static const TTable t{"DataLines",
                        {{"Section", Text255},
                         {"Title", Text255},
                         {"Value1", Text255},
                         {"Value2", Text255},
                         {"Value3", Text255},
                         {"Value4", Text255},
                         {"Value5", Text255},
                         {"Status", Text255},
                         {"FormatCode", "Integer"}}};
  return t;
}
// Both CreateTables and ReportData walk this list, so the tables that are read back are the ones
// that were made, and the datasets come out in this order. Both must pass the same FiveValues
// flag.
std::vector<const TTable *> Tables(bool FiveValues) {
  return {&HeaderTable(), &ProjectInformationTable(),
          FiveValues ? &DataLines5Table() : &DataLinesTable()};
}

// Gives each module its own connection name. Qt replaces an existing connection when a name is
// added again, so two modules sharing a name would lose one database. The counter is atomic so
// that parallel constructions still draw different numbers.
std::atomic<int> gConnectionNumber{0};

// For these two codes WriteHotWater leaves out the cylinder lines and WriteControls the thermostat
// and timer lines. An absent code arrives as an empty string and so counts as having a store.
bool IsNoStoreWaterHeating(const QString &Code) {
  return Code == QLatin1String("907") || Code == QLatin1String("909");
}

} // namespace

EComplianceReport::EComplianceReport(const QString &Message, const QString &Unit)
    : std::runtime_error(Message.toStdString()), FUnit(Unit) {}

// Codes start at 1, hence the index Type - 1: code 2 gives "New dwelling as built". Anything
// outside 1 to 7 gives a null string, which WriteProjectInformation replaces by, for example,
// "Unknown building type 9".
QString BuildingTypeName(int Type) {
  static const char *const names[] = {"New dwelling as designed",
                                      "New dwelling as built",
                                      "New extension to existing dwelling",
                                      "New dwelling created by change of use",
                                      "Existing dwelling",
                                      "Other",
                                      "Undefined"};
  return Type >= 1 && Type <= 7 ? QString::fromLatin1(names[Type - 1]) : QString();
}

// Code 0 is accepted although its name is empty, so WriteRenewables prints a blank pitch for 0 and
// "Unknown pitch code 6" for 6.
bool IsPvPitchCode(int Pitch) {
  return Pitch >= 0 && Pitch <= 5;
}

// The code indexes the list directly, without an offset, because the list has an entry for 0: code
// 3 gives "45 degrees".
QString PvPitchName(int Pitch) {
  static const char *const names[] = {"",           "Horizontal", "30 degrees",
                                      "45 degrees", "60 degrees", "Vertical"};
  return IsPvPitchCode(Pitch) ? QString::fromLatin1(names[Pitch]) : QString();
}

TdmScottishComplianceReport::TdmScottishComplianceReport()
    : TdmScottishComplianceReport(TModuleNames()) {}

// Only registers the connection; CreateTables opens it. An in-memory SQLite database lives as long
// as its connection is open, so there are no tables until the first load.
TdmScottishComplianceReport::TdmScottishComplianceReport(const TModuleNames &Names)
    : FNames(Names), FQelSoftwareVersion(ReportProgramNameAndVersion()) {
  FConnectionName = QStringLiteral("%1_%2").arg(FNames.Connection).arg(++gConnectionNumber);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnectionName);
  db.setDatabaseName(QStringLiteral(":memory:"));
}

// The order is fixed by Qt: a connection may be removed only when no query or handle still uses
// it. The prepared statements go first, and the inner block ends the life of the local handle
// before removeDatabase runs.
TdmScottishComplianceReport::~TdmScottishComplianceReport() {
  FStatements.clear();
  {
    QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(FConnectionName);
}

QSqlDatabase TdmScottishComplianceReport::Database() const {
  // The false stops Qt from opening the connection by itself. Opening is left to CreateTables, so
  // a query made before any load fails instead of running on a new, empty database.
  return QSqlDatabase::database(FConnectionName, false);
}

// For statements without parameters that run once, such as creating or emptying a table. Repeated
// inserts and updates go through Statement, which keeps them prepared.
void TdmScottishComplianceReport::Exec(const QString &Sql) {
  QSqlQuery q(Database());
  if (!q.exec(Sql))
    throw EComplianceReport(q.lastError().text(), FNames.Unit);
}

// Returns a prepared query for this exact SQL text, preparing it on first use. The queries are
// held by unique_ptr, so a returned reference survives later additions to FStatements, but not
// CreateTables, which clears the list. Callers must bind every parameter again, since a reused
// query still holds its previous values.
QSqlQuery &TdmScottishComplianceReport::Statement(const QString &Sql) {
  for (auto &[text, query] : FStatements)
    if (text == Sql)
      return *query;
  auto query = std::make_unique<QSqlQuery>(Database());
  if (!query->prepare(Sql))
    throw EComplianceReport(query->lastError().text(), FNames.Unit);
  // Reached only after a successful prepare, so a statement that failed is not kept and found
  // again by a later call.
  FStatements.emplace_back(Sql, std::move(query));
  return *FStatements.back().second;
}

namespace {
// Fills one row by matching Values to the table's columns by position; the ID is passed apart and
// is not part of Values. Every parameter is bound on each call, so nothing from the previous row
// stays in the reused query.
void InsertRow(QSqlQuery &Q, const TTable &T, int Id, const QStringList &Values,
               const QString &Unit) {
  Q.bindValue(QStringLiteral(":ID"), Id);
  for (std::size_t i = 0; i < T.Columns.size(); ++i) {
    const QString param = QLatin1Char(':') + QLatin1String(T.Columns[i].Name);
    // A list shorter than the table leaves the remaining columns empty instead of reading past its
    // end. A value left out in the middle is not noticed, however: all later values move one
    // column to the left.
    const QString value = int(i) < Values.size() ? Values[int(i)] : QString();
    if (QLatin1String(T.Columns[i].Type) == QLatin1String("Integer"))
      Q.bindValue(param, value.toInt());
    else
      Q.bindValue(param, value);
  }
  if (!Q.exec())
    throw EComplianceReport(Q.lastError().text(), Unit);
}
} // namespace

// Gives each load an empty set of tables. The cached statements are cleared before the connection
// closes because they were prepared on it and could not be used after it is reopened.
void TdmScottishComplianceReport::CreateTables() {
  // Closing the connection discards the in-memory database of the previous load.
  FStatements.clear();
  QSqlDatabase db = Database();
  db.close();
  if (!db.open())
    throw EComplianceReport(
        QStringLiteral("The report tables cannot be made: %1").arg(db.lastError().text()),
        FNames.Unit);
  for (const TTable *t : Tables(FNames.FiveValues)) {
    Exec(QStringLiteral("drop table if exists %1 ;").arg(QLatin1String(t->Name)));
    Exec(ReportCreateStatement(*t));
  }
}

// ---- XML look-ups ----

bool TdmScottishComplianceReport::FindChild(const QDomNode &Parent, const QString &Name,
                                            QDomElement &Node, bool MustExist) const {
  // Node is overwritten even when nothing is found, so a caller never keeps an element from an
  // earlier look-up. A null Parent counts as "not found". Only direct children are searched and
  // the first match wins. With MustExist a miss raises, which is why callers passing true can
  // ignore the result.
  Node = Parent.isNull() ? QDomElement() : Parent.firstChildElement(Name);
  if (Node.isNull() && MustExist)
    throw EComplianceReport(
        QStringLiteral("Element %1 not found in %2").arg(Name, Parent.nodeName()), FNames.Unit);
  return !Node.isNull();
}

// An absent optional element and one that is present but empty both give an empty string. Code
// that must tell them apart uses FindChild or HasChild instead.
QString TdmScottishComplianceReport::ChildText(const QDomNode &Parent, const QString &Name,
                                               bool MustExist) const {
  QDomElement e;
  return FindChild(Parent, Name, e, MustExist) ? e.text() : QString();
}

bool TdmScottishComplianceReport::HasChild(const QDomNode &Parent, const QString &Name) const {
  QDomElement e;
  return FindChild(Parent, Name, e, false);
}

// Takes element children of any name and skips text and comments between them. They come in
// document order, and callers number systems, networks, arrays and turbines by that position.
std::vector<QDomElement> TdmScottishComplianceReport::ChildElements(const QDomNode &Node) {
  std::vector<QDomElement> children;
  for (QDomElement e = Node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
    children.push_back(e);
  return children;
}

int TdmScottishComplianceReport::ToInt(const QString &Text) {
  return StrToInt(Text.trimmed());
}

double TdmScottishComplianceReport::ToFloat(const QString &Text) {
  return StrToFloat(Text.trimmed());
}

// ---- Lines and small texts ----

void TdmScottishComplianceReport::AddDataLine(const QString &Section, const QString &Title,
                                              const QString &Value1, const QString &Value2,
                                              const QString &Value3, const QString &Value4,
                                              const QString &Status, int FormatCode) {
  // Passes an empty fifth value. With four-value tables AddDataLine5 drops it, so the sections can
  // use this form with either table.
  AddDataLine5(Section, Title, Value1, Value2, Value3, Value4, {}, Status, FormatCode);
}

void TdmScottishComplianceReport::AddDataLine5(const QString &Section, const QString &Title,
                                               const QString &Value1, const QString &Value2,
                                               const QString &Value3, const QString &Value4,
                                               const QString &Value5, const QString &Status,
                                               int FormatCode) {
  const TTable &t = FNames.FiveValues ? DataLines5Table() : DataLinesTable();
  // The list is built in column order: Value5, when the table has it, belongs between Value4 and
  // Status. Without five-value tables a Value5 given by the caller is not stored.
  QStringList values{Section, Title, Value1, Value2, Value3, Value4};
  if (FNames.FiveValues)
    values << Value5;
  values << Status << QString::number(FormatCode);
  // The counter is raised before use and FillTables sets it to 0, so the first line of a load gets
  // ID 1. DataLines sorts by this ID, which makes the order of the Add calls the order of the
  // lines.
  InsertRow(Statement(ReportInsertStatement(t)), t, ++FNextDataLinesId, values, FNames.Unit);
}

// Returns each row without its ID: column 0 is skipped, so index 0 is Section and index 1 Title. A
// failed query, as before the first load, gives an empty list rather than an exception.
std::vector<QStringList> TdmScottishComplianceReport::DataLines() const {
  std::vector<QStringList> lines;
  QSqlQuery q(Database());
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("Select * from DataLines order by ID")))
    return lines;
  while (q.next()) {
    QStringList row;
    for (int c = 1; c < q.record().count(); ++c)
      row << q.value(c).toString();
    lines.push_back(row);
  }
  return lines;
}

// Reads the first row of a table that is kept at one row. A failed query, an empty table and an
// unknown column all give an empty string, so a caller cannot tell these cases from an empty
// value.
QString TdmScottishComplianceReport::OneRowValue(const QString &Table,
                                                 const QString &Column) const {
  QSqlQuery q(Database());
  if (!q.exec(QStringLiteral("Select * from %1").arg(Table)) || !q.next())
    return QString();
  return q.record().contains(Column) ? q.value(Column).toString() : QString();
}

QString TdmScottishComplianceReport::HeaderValue(const QString &Column) const {
  return OneRowValue(QStringLiteral("Header"), Column);
}

QString TdmScottishComplianceReport::ProjectInformationValue(const QString &Column) const {
  return OneRowValue(QStringLiteral("ProjectInformation"), Column);
}

// Changes one field of the row that WriteProjectInformation inserted with ID 1. Before that insert
// the update matches no row and ends without an error, so the order of calls matters.
void TdmScottishComplianceReport::SetProjectInformationValue(const QString &Column,
                                                             const QString &Value) {
  // A column name cannot be bound as an SQL parameter and has to be put into the text, so it is
  // accepted only if it matches a defined column exactly, upper and lower case included. The value
  // itself is bound.
  bool known = false;
  for (const TReportColumnDef &c : ProjectInformationTable().Columns)
    known = known || Column == QLatin1String(c.Name);
  if (!known)
    throw EComplianceReport(QStringLiteral("No project information column %1").arg(Column),
                            FNames.Unit);
  QSqlQuery &q = Statement(
      QStringLiteral("Update ProjectInformation Set %1 = :Value where ID = 1").arg(Column));
  q.bindValue(QStringLiteral(":Value"), Value);
  if (!q.exec())
    throw EComplianceReport(q.lastError().text(), FNames.Unit);
}

// Expects the markers to enclose the whole text. They take 9 characters in front and 3 behind:
// "<![CDATA[Plot 1]]>" has 18, so mid(9, 6) gives "Plot 1". Text shorter than 12 cannot hold both
// markers and is returned unchanged. Markers that the XML parser has already resolved do not show
// up in an element's text, so ordinary text passes straight through.
QString TdmScottishComplianceReport::StripCData(const QString &Text) {
  if (!Text.contains(QLatin1String("<![CDATA[")) || Text.size() < 12)
    return Text;
  return Text.mid(9, Text.size() - 12);
}

// Absent and empty parts are left out before joining, so no doubled commas appear: a first line
// "Plot 1" and a post town "Perth" give "Plot 1, Perth".
QString TdmScottishComplianceReport::JoinAddress(const QDomNode &Address) const {
  QStringList parts;
  for (const char *name :
       {"Address-Line-1", "Address-Line-2", "Address-Line-3", "Post-Town", "Postcode"}) {
    const QString text = ChildText(Address, QString::fromLatin1(name), false);
    if (!text.isEmpty())
      parts << text;
  }
  return parts.join(QStringLiteral(", "));
}

// Fails when Y is below X rounded to two decimals; equal values pass. For a maximum, X is the
// achieved value and Y the limit: 0.214 against 0.21 rounds to 0.21 and passes. For a minimum the
// roles swap: PassOrFail(75, 66) fails because 66 is below 75. A Y of exactly 0 gives no status.
QString TdmScottishComplianceReport::PassOrFail(double X, double Y) {
  if (Y == 0)
    return QString();
  return Y < Round2DP(X) ? QStringLiteral("Fail") : QStringLiteral("Pass");
}

// Codes are compared as text because two of them are letters. There is no trimming or change of
// case, so any other spelling is printed back as unknown.
QString TdmScottishComplianceReport::OrientationText(const QString &Code) {
  static const std::pair<const char *, const char *> names[] = {
      {"1", "North"},       {"2", "North East"},   {"3", "East"}, {"4", "South East"},
      {"5", "South"},       {"6", "South West"},   {"7", "West"}, {"8", "North West"},
      {"ND", "Horizontal"}, {"NR", "Not recorded"}};
  for (const auto &[code, name] : names)
    if (Code == QLatin1String(code))
      return QString::fromLatin1(name);
  return QStringLiteral("Unknown orientation code %1").arg(Code);
}

// An unlisted code is printed with its number and does not stop the load, as in the other
// code-to-text methods here.
QString TdmScottishComplianceReport::PipeworkInsulationText(int Code) {
  switch (Code) {
  case 1:
    return QStringLiteral("Not insulated");
  case 2:
    return QStringLiteral("First 1 metre from cylinder insulated");
  case 3:
    return QStringLiteral("All accessible pipework insulated");
  case 4:
    return QStringLiteral("Fully insulated");
  default:
    return QStringLiteral("Unknown pipework insulation code %1").arg(Code);
  }
}

QString TdmScottishComplianceReport::RelatedPartyDisclosureText(const QString &Number) {
  static const char *const texts[] = {
      "No related party",
      "Relative of homeowner or occupier of the property",
      "Residing at the property",
      "Financial interest in the property",
      "Owner or Director of the organisation dealing with the property transaction",
      "Employed by the professional dealing with the property transaction",
      "Relative of the professional dealing with the property transaction"};
  int n = 0;
  // TryStrToInt reports failure instead of raising, so a code that is not a number also ends in
  // the "Unknown" text below, as does one outside 1 to 7.
  if (TryStrToInt(Number.trimmed(), n) && n >= 1 && n <= 7)
    return QString::fromLatin1(texts[n - 1]);
  return QStringLiteral("Unknown related party disclosure code %1").arg(Number);
}

// Codes start at 1, where 1 is "none". Codes 4 and 5 are the two heat pump entries, the same
// numbers that WriteComplianceChecks treats as electric.
QString TdmScottishComplianceReport::MainHeatingCategoryText(int Category) {
  static const char *const texts[] = {"none",
                                      "boiler with radiators or underfloor heating",
                                      "micro-cogeneration",
                                      "heat pump with radiators or underfloor heating",
                                      "heat pump with warm air distribution",
                                      "community heating system",
                                      "electric storage heaters",
                                      "electric underfloor heating",
                                      "warm air system (not heat pump)",
                                      "room heaters",
                                      "other system"};
  if (Category >= 1 && Category <= 11)
    return QString::fromLatin1(texts[Category - 1]);
  return QStringLiteral("Unknown heating category %1").arg(Category);
}

// WriteVentilation tests the same codes by number: 5 and 6 are the centralised and decentralised
// extract systems, 7 and 8 the balanced ones without and with heat recovery. Moving an entry would
// separate the printed name from those rules.
QString TdmScottishComplianceReport::VentilationTypeText(int Type) {
  static const char *const texts[] = {
      "Natural with intermittent extract fans",
      "Natural with passive vents",
      "Positive input from loft",
      "Positive input from outside",
      "Mechanical extract, centralised (MEV c)",
      "Mechanical extract, decentralised (MEV dc)",
      "Balanced without heat recovery (MV)",
      "Balanced with heat recovery (MVHR)",
      "Natural with intermittent extract fans and/or passive vents.  For backwards "
      "compatibility only, do not use.",
      "Natural with intermittent extract fans and passive vents"};
  if (Type >= 1 && Type <= 10)
    return QString::fromLatin1(texts[Type - 1]);
  return QStringLiteral("Unknown vent type code - %1").arg(Type);
}

void TdmScottishComplianceReport::SetPdfFileName(const QString &Rrn) {
  FPdfFileName = QStringLiteral("%1-Compliance.pdf").arg(Rrn);
}

// Updates row 1 of ProjectInformation, so it has an effect only after WriteProjectInformation has
// inserted that row. WriteComplianceChecks calls it when no main heating system is counted as
// having direct emissions.
void TdmScottishComplianceReport::SetNoDirectEmissionsMessage() {
  QSqlQuery &q = Statement(
      QStringLiteral("Update %1 Set %2 = 'No direct emissions heating "
                     "system' where ID = :ID")
          .arg(QStringLiteral("ProjectInformation"), QStringLiteral("NoDirectEmmissionsMessage")));
  q.bindValue(QStringLiteral(":ID"), 1);
  if (!q.exec())
    throw EComplianceReport(q.lastError().text(), FNames.Unit);
}

// Main heating lines ask for the short name, the secondary heating line for the full one. The
// application's list is used only when the dwelling has no list at all, not when the dwelling's
// list lacks the code. A code that is not found stops the load, so no line is printed with a blank
// fuel.
QString TdmScottishComplianceReport::FuelName(const QString &CodeText, bool ShortName) const {
  const int code = ToInt(CodeText);
  // The dwelling's own tables; the application's when it was made without them.
  const TSap10FuelList *fuels = FSAP_10_Dwelling ? FSAP_10_Dwelling->Tables().FuelList() : nullptr;
  if (!fuels)
    if (const auto *qel =
            static_cast<const TQelSingle *>(TSingleton::FindInstance(typeid(TQelSingle))))
      fuels = qel->FuelList();
  const TSap10Fuel *fuel = fuels ? fuels->GetFuel(code) : nullptr;
  if (!fuel)
    throw EComplianceReport(QStringLiteral("Cannot find SAP10 fuel with code of %1").arg(code),
                            FNames.Unit);
  return ShortName ? fuel->ShortName() : fuel->Name();
}

// ---- Loading ----

void TdmScottishComplianceReport::LoadXml(const QString &aXmlString, TSAP_10_Dwelling *aDwelling) {
  // The pointer is kept, not a copy: the dwelling must stay alive until printing is over, because
  // the captions read its country and data type again. The flags, file name and document of the
  // previous load are reset before the checks below, while the tables are rebuilt only in
  // FillTables.
  FSAP_10_Dwelling = aDwelling;
  // Kept as text as well as parsed, because WriteComplianceChecks hands the same XML to a
  // calculation item to read the rates.
  FSourceXml = aXmlString;
  FUsingDDER = false;
  FUsingDSHD = false;
  FPdfFileName.clear();
  FComplianceXMLDocument = QDomDocument();
  if (!FSAP_10_Dwelling)
    throw EComplianceReport(QStringLiteral("There is no SAP 10 dwelling to report on."),
                            FNames.Unit);
  // Runs before setContent, so a text that is refused here never reaches the XML parser.
  const TOutsideXmlCheck check = CheckOutsideXml(aXmlString);
  if (!check.Accepted())
    throw EComplianceReport(
        QStringLiteral("The compliance report cannot be read: %1").arg(check.Text()), FNames.Unit);
  QString error;
  int line = 0, column = 0;
  // Namespace processing is off, so elements are matched by their tag name as written; a prefixed
  // name would not be found by the look-ups in this module.
  if (!FComplianceXMLDocument.setContent(aXmlString, false, &error, &line, &column))
    throw EComplianceReport(QStringLiteral("The compliance report cannot be read: %1 (line %2, "
                                           "column %3)")
                                .arg(error)
                                .arg(line)
                                .arg(column),
                            FNames.Unit);
  FillTables();
}

// Handles only the outer wrapper and the SAP-Report element. The rest is in FindReportNodes, which
// needs nothing but FSapReportNode and therefore also works for a document without the wrapper.
void TdmScottishComplianceReport::FindNodes() {
  FSAPComplianceReportNode =
      FComplianceXMLDocument.firstChildElement(QStringLiteral("SAP-Compliance-Report"));
  if (FSAPComplianceReportNode.isNull())
    throw EComplianceReport(
        QStringLiteral("Element %1 not found").arg(QStringLiteral("SAP-Compliance-Report")),
        FNames.Unit);
  FindChild(FSAPComplianceReportNode, QStringLiteral("SAP-Report"), FSapReportNode, true);
  FindReportNodes();
}

// Every node here is required, and parents are found before their children, since a null parent
// would raise for the child instead. Two elements are held under two names each: FSAP10Data and
// FSap10DataNode are the same element, as are FEnergyAssessment and FEnergyAssessmentDetailsNode.
void TdmScottishComplianceReport::FindReportNodes() {
  FindChild(FSapReportNode, QStringLiteral("SAP10-Data"), FSAP10Data, true);
  FindChild(FSapReportNode, QStringLiteral("Report-Header"), FReportHeaderNode, true);
  FindChild(FSapReportNode, QStringLiteral("Energy-Assessment"), FEnergyAssessment, true);
  FindChild(FEnergyAssessment, QStringLiteral("Property-Summary"), FPropertySummaryNode, true);
  FindChild(FReportHeaderNode, QStringLiteral("Property"), FPropertyNode, true);
  FindChild(FSapReportNode, QStringLiteral("SAP10-Data"), FSap10DataNode, true);
  FindChild(FSap10DataNode, QStringLiteral("SAP-Property-Details"), FSapPropertDetailsNode, true);
  FindChild(FSapPropertDetailsNode, QStringLiteral("SAP-Building-Parts"), FSapBuildingPartsNode,
            true);
  FindChild(FSapReportNode, QStringLiteral("Energy-Assessment"), FEnergyAssessmentDetailsNode,
            true);
}

// Runs the whole load in one fixed order. The rows are printed in the order they are added, and
// WriteComplianceChecks updates the row inserted by WriteProjectInformation, so the calls cannot
// be rearranged freely.
void TdmScottishComplianceReport::FillTables() {
  CreateTables();
  FindNodes();
  FNextDataLinesId = 0;
  Database().transaction();
  // Commits when the method is left, by return or by exception, so the transaction does not stay
  // open. After an exception the rows written up to that point are therefore kept; the next load
  // discards them in CreateTables. One transaction around all the inserts also spares SQLite a
  // commit for each row.
  struct TCommit {
    QSqlDatabase Db;
    ~TCommit() { Db.commit(); }
  } commit{Database()};
  WriteHeader();
  WriteProjectInformation();
  WriteComplianceChecks();
  WriteFabricUValues();
  WriteAirPermeability();
  WriteCommunityHeating();
  WriteHeatingSystems();
  WriteHotWater();
  WriteControls();
  WriteLighting();
  WriteVentilation();
  WriteRenewables();
}

void TdmScottishComplianceReport::WriteHeader() {
  Exec(QStringLiteral("delete from %1 ;").arg(QStringLiteral("Header")));
  const QString name = ChildText(FSapReportNode, QStringLiteral("Calculation-Software-Name"), true);
  const QString version =
      ChildText(FSapReportNode, QStringLiteral("Calculation-Software-Version"), true);
  const TTable &t = HeaderTable();
  // WaterMark, the third value, is written empty. The last value was taken when the module was
  // constructed, whereas the first two come from the XML.
  InsertRow(Statement(ReportInsertStatement(t)), t, 1,
            {name, version, QString(), FQelSoftwareVersion}, FNames.Unit);
}

void TdmScottishComplianceReport::WriteProjectInformation() {
  // Emptying the table before inserting ID 1 keeps it at a single row, which the read and update
  // methods depend on.
  Exec(QStringLiteral("delete from %1 ;").arg(QStringLiteral("ProjectInformation")));
  // The assessor comes from the application's settings, not from the XML, so loading the same XML
  // under other settings prints another name and registration.
  const TAssessorRecord &assessor = QelSettings().Assessor;
  const QString assessedBy =
      QStringLiteral("%1 %2").arg(assessor.AssessorFirstName, assessor.AssessorLastName);
  const QString buildingType =
      ChildText(FPropertySummaryNode, QStringLiteral("Dwelling-Type"), true);
  // The national schema makes the plot and site references optional: absent, they print empty.
  const QString plot =
      StripCData(ChildText(FPropertyNode, QStringLiteral("Plot-Reference"), false));
  QDomElement address;
  FindChild(FPropertyNode, QStringLiteral("Address"), address, true);
  const QString addressText = JoinAddress(address);
  const int dataType = ToInt(ChildText(FSAP10Data, QStringLiteral("Data-Type"), true));
  QString assessmentType = BuildingTypeName(dataType);
  if (assessmentType.isEmpty())
    assessmentType = QStringLiteral("Unknown building type %1").arg(dataType);
  const QString date = ChildText(FEnergyAssessment, QStringLiteral("Assessment-Date"), true);
  const QString area = ChildText(FPropertySummaryNode, QStringLiteral("Total-Floor-Area"), true);
  const QString site =
      StripCData(ChildText(FPropertyNode, QStringLiteral("Site-Reference"), false));
  // Without the compliance wrapper (a report built on this module reading a results XML) the
  // client fields are left to that report.
  QString clientName, clientCompany, clientAddressText;
  // The wrapper alone decides: when it is there, all client elements are required and a missing
  // one raises; when it is not, the three fields stay empty.
  if (!FSAPComplianceReportNode.isNull()) {
    clientName = ChildText(FSAPComplianceReportNode, QStringLiteral("Client-Name"), true);
    clientCompany = ChildText(FSAPComplianceReportNode, QStringLiteral("Client-Company"), true);
    QDomElement clientAddress;
    FindChild(FSAPComplianceReportNode, QStringLiteral("Client-Address"), clientAddress, true);
    clientAddressText = JoinAddress(clientAddress);
  }
  const QString uprn = ChildText(FPropertyNode, QStringLiteral("UPRN"), true);
  const QString rrn = ChildText(FReportHeaderNode, QStringLiteral("RRN"), true);
  SetPdfFileName(rrn);
  QDomElement disclosure;
  FindChild(FReportHeaderNode, QStringLiteral("Related-Party-Disclosure"), disclosure, true);
  const QString disclosureText = RelatedPartyDisclosureText(
      ChildText(disclosure, QStringLiteral("Related-Party-Disclosure-Number"), true));
  const TTable &t = ProjectInformationTable();
  // Sixteen values in the order of the table's columns. The closing empty one holds the place of
  // the no-direct-emissions message, which may be filled in later.
  InsertRow(Statement(ReportInsertStatement(t)), t, 1,
            {assessedBy, buildingType, assessor.AssessorAccreditationNumber, plot, addressText,
             assessmentType, date, area, site, clientName, clientCompany, clientAddressText, uprn,
             rrn, disclosureText, QString()},
            FNames.Unit);
}

// Writes section 1: the fuels, then up to three pairs of target and achieved rates. The fuel part
// decides whether a carbon dioxide target is shown at all, so it has to run first.
void TdmScottishComplianceReport::WriteComplianceChecks() {
  const QString s1 = QStringLiteral("1");
  QDomElement heating, details;
  FindChild(FSapPropertDetailsNode, QStringLiteral("SAP-Heating"), heating, true);
  FindChild(heating, QStringLiteral("Main-Heating-Details"), details, true);
  const std::vector<QDomElement> systems = ChildElements(details);
  // No system under Main-Heating-Details is reported as a heat network and gives this single line.
  // The loop below then adds nothing.
  if (systems.empty())
    AddDataLine(s1, QStringLiteral("Heat network"));
  for (std::size_t n = 0; n < systems.size(); ++n) {
    QDomElement fuel;
    if (FindChild(systems[n], QStringLiteral("Main-Fuel-Type"), fuel, false))
      AddDataLine(s1, QStringLiteral("Fuel for main Heating %1").arg(n + 1),
                  FuelName(fuel.text(), true));
  }
  // Becomes true as soon as one system is not a heat pump. With categories 2 and 4 the lines read
  // "Gas" and "Electricity" and the flag is true, so the target is shown. A system without a
  // category counts as gas. With community heating details the flag stays false.
  bool directEmissions = false;
  if (HasChild(heating, QStringLiteral("SAP-Community-Heating-Systems"))) {
    AddDataLine(s1, QStringLiteral("Notional heating system fuel"),
                QStringLiteral("Compliance modelled with heat network details"));
  } else {
    for (std::size_t n = 0; n < systems.size(); ++n) {
      QDomElement category;
      bool electric = false;
      if (FindChild(systems[n], QStringLiteral("Main-Heating-Category"), category, false)) {
        const int c = ToInt(category.text());
        electric = c == 4 || c == 5;
      }
      AddDataLine(s1, QStringLiteral("Notional heating system fuel (MHS %1)").arg(n + 1),
                  electric ? QStringLiteral("Electricity") : QStringLiteral("Gas"));
      if (!electric)
        directEmissions = true;
    }
  }
  QDomElement energyUse;
  FindChild(FEnergyAssessment, QStringLiteral("Energy-Use"), energyUse, true);
  TCalcItem item;
  item.SetCalcResults(FSourceXml);

  const QString pass = QStringLiteral("Pass"), fail = QStringLiteral("Fail");
  QString status;
  // Without direct emissions there is no target line and status stays empty, so the dwelling's
  // rate is still printed below but with neither "Pass" nor "Fail".
  if (directEmissions) {
    AddDataLine(QStringLiteral("1aT"), QStringLiteral("Target Carbon Dioxide Emission Rate (TER)"),
                item.TER(), {}, {}, {}, {}, 1);
    // Only a rate above the target fails; equal values pass. The figures are compared as the
    // result item gives them, without the rounding used in PassOrFail.
    status = ToFloat(item.DER()) > ToFloat(item.TER()) ? fail : pass;
  } else {
    SetNoDirectEmissionsMessage();
  }
  AddDataLine(QStringLiteral("1aD"), QStringLiteral("Dwelling Carbon Dioxide Emission Rate (DER)"),
              item.DER(), {}, {}, {}, status);

  // A delivered energy rate takes precedence over a primary energy rate, so at most one of the two
  // pairs is printed. The flag is kept because frxReportBeforePrint chooses the heading of 1b by
  // it, and heading and lines must agree.
  FUsingDDER = !item.DDER().isEmpty();
  if (FUsingDDER) {
    AddDataLine(QStringLiteral("1bT"), QStringLiteral("Target Delivered Energy Rate (TDER)"),
                item.TDER(), {}, {}, {}, {}, 1);
    AddDataLine(QStringLiteral("1bD"), QStringLiteral("Dwelling Delivered Energy Rate (DDER)"),
                item.DDER(), {}, {}, {}, ToFloat(item.DDER()) > ToFloat(item.TDER()) ? fail : pass);
  } else if (!item.DPER().isEmpty()) {
    AddDataLine(QStringLiteral("1bT"), QStringLiteral("Target Primary Energy Rate (TPER)"),
                item.TPER(), {}, {}, {}, {}, 1);
    AddDataLine(QStringLiteral("1bD"), QStringLiteral("Dwelling Primary Energy Rate (DPER)"),
                item.DPER(), {}, {}, {}, ToFloat(item.DPER()) > ToFloat(item.TPER()) ? fail : pass);
  }

  // Works like 1b: the space heating demand, if present, replaces the fabric energy efficiency
  // pair, and the flag selects the matching heading of 1c. If neither result is present, 1c gets
  // no lines.
  FUsingDSHD = !item.DSHD().isEmpty();
  if (FUsingDSHD) {
    AddDataLine(QStringLiteral("1cI"),
                QStringLiteral("Dwelling Space Heating Demand Limit (DSHDL)"), item.ISHD(), {}, {},
                {}, {}, 1);
    AddDataLine(QStringLiteral("1cD"), QStringLiteral("Dwelling Space Heating Demand (DSHD)"),
                item.DSHD(), {}, {}, {}, ToFloat(item.DSHD()) > ToFloat(item.ISHD()) ? fail : pass);
  } else if (!item.DFEE().isEmpty()) {
    AddDataLine(QStringLiteral("1cI"), QStringLiteral("Target Fabric Energy Efficiency (TFEE)"),
                item.TFEE(), {}, {}, {}, {}, 1);
    AddDataLine(QStringLiteral("1cD"), QStringLiteral("Dwelling Fabric Energy Efficiency (DFEE)"),
                item.DFEE(), {}, {}, {}, ToFloat(item.DFEE()) > ToFloat(item.TFEE()) ? fail : pass);
  }
}

// The U-values come from the dwelling's own calculated data, not from the XML, so the dwelling
// passed to LoadXml must be the one the XML describes and must already hold its results.
void TdmScottishComplianceReport::WriteFabricUValues() {
  const Countries country = Countries(FSAP_10_Dwelling->Country);
  const bool hasLimits = TMaxPermitted::HasLimits(country);
  // A country without limits stops the load unless FNames.FabricWithoutLimits allows it; the rows
  // then show the achieved values with an empty limit and no status.
  if (!hasLimits && !FNames.FabricWithoutLimits)
    throw EComplianceReport(FNames.CountryMessage.arg(CountryDisplayName(country)), FNames.Unit);
  // England only fills the place of a country here when there are no limits. Its figures are not
  // shown, because each use of Limit below first tests hasLimits.
  const TMaxPermitted limits(hasLimits ? country : id_England);
  const TSAP_Data &sap = *FSAP_10_Dwelling->SAP_Data();
  struct TRow {
    const char *Title;
    double Limit;
    double Achieved; // [W/m2K] area-weighted
    bool Always;
  };
  // Curtain walls are the one row that is left out when the achieved value is 0. The others are
  // printed even at 0, so the section keeps the same rows for dwellings without, say, a party
  // wall.
  const TRow rows[] = {
      {"External Walls", limits.ExternalWalls(), sap.WallsAreaWeightedUvalue, true},
      {"Party Walls", limits.PartyWalls(), sap.PartyWallsAreaWeightedUvalue, true},
      {"Curtain Walls", limits.CurtainWalls(), sap.CurtainWallsAreaWeightedUvalue, false},
      {"Floors", limits.Floors(), sap.FloorsAreaWeightedUvalue, true},
      {"Roofs", limits.Roofs(), sap.RoofsAreaWeightedUvalue, true},
      {"Openings", limits.WindowsDoorsAnRoofWindows(), sap.WindowsAreaWeightedUvalue, true},
  };
  // The achieved value is shown as it is compared (rounded to two decimals first), so that a
  // value of 0.175 against 0.17 shows 0.18 beside its "Fail", not 0.17.
  for (const TRow &r : rows)
    if (r.Always || r.Achieved > 0)
      AddDataLine(QStringLiteral("2"), QString::fromLatin1(r.Title),
                  hasLimits ? Format(QStringLiteral("%.2f"), r.Limit) : QString(),
                  Format(QStringLiteral("%.2f"), Round2DP(r.Achieved)), {}, {},
                  hasLimits ? PassOrFail(r.Achieved, r.Limit) : QString());
}

void TdmScottishComplianceReport::WriteAirPermeability() {
  QDomElement ventilation, permeability;
  FindChild(FSapPropertDetailsNode, QStringLiteral("SAP-Ventilation"), ventilation, true);
  // Without an air permeability the section gets no line at all, unlike the lighting and
  // renewables sections, which say that nothing was found.
  if (!FindChild(ventilation, QStringLiteral("Air-Permeability"), permeability, false))
    return;
  QDomElement test;
  QString title;
  // Code 7 is the test at 4 pascals and any other code is taken as 50 pascals; only an absent
  // element gives the "unknown" title. The figure is printed as it stands in the XML, without a
  // limit or status.
  if (!FindChild(ventilation, QStringLiteral("Pressure-Test"), test, false))
    title = QStringLiteral("Air permeability (unknown pressure test)");
  else if (ToInt(test.text()) == 7)
    title = QStringLiteral("Air permeability at 4 pascals");
  else
    title = QStringLiteral("Air permeability at 50 pascals");
  AddDataLine(QStringLiteral("3"), title, permeability.text());
}

void TdmScottishComplianceReport::WriteCommunityHeating() {
  QDomElement heating, networks;
  FindChild(FSapPropertDetailsNode, QStringLiteral("SAP-Heating"), heating, true);
  if (!FindChild(heating, QStringLiteral("SAP-Community-Heating-Systems"), networks, false))
    return;
  const std::vector<QDomElement> list = ChildElements(networks);
  for (std::size_t k = 0; k < list.size(); ++k) {
    const QDomElement &network = list[k];
    // CountHeatingBlocks reads the number back from this text ("4-CHS2" gives 2) to size the
    // layout, so the form of the name must be changed in both places. The number is the position
    // in the list.
    const QString section = QStringLiteral("4-CHS%1").arg(k + 1);
    const QString name = ChildText(network, QStringLiteral("Community-Heating-Name"), false);
    if (!name.isEmpty())
      AddDataLine(section, StripCData(name));
    QDomElement use;
    QString useText = QStringLiteral("Unknown heating use");
    if (FindChild(network, QStringLiteral("Community-Heating-Use"), use, false)) {
      const int u = ToInt(use.text());
      useText = u == 1   ? QStringLiteral("space heating only")
                : u == 2 ? QStringLiteral("water heating only")
                : u == 3 ? QStringLiteral("space and water heating")
                         : QStringLiteral("Unknown heating use %1").arg(u);
    }
    // Written for every network, whatever else is missing, so each network has at least one line
    // and is counted by CountHeatingBlocks.
    AddDataLine(section, QStringLiteral("Service provision"), useText);
    if (ChildText(network, QStringLiteral("Heat-Network-Existing"), false) == QLatin1String("true"))
      AddDataLine(section, QStringLiteral("Type of network"),
                  QStringLiteral("Heat network existing"));
    const QString co2 =
        ChildText(network, QStringLiteral("Community-Heating-CO2-Emission-Factor"), false);
    if (!co2.isEmpty())
      AddDataLine(section, QStringLiteral("CO2 emission factor"), co2);
    const QString pef =
        ChildText(network, QStringLiteral("Community-Heating-Primary-Energy-Factor"), false);
    if (!pef.isEmpty())
      AddDataLine(section, QStringLiteral("Primary energy factor"), pef);
  }
}

void TdmScottishComplianceReport::WriteHeatingSystems() {
  QDomElement heating, details;
  FindChild(FSapPropertDetailsNode, QStringLiteral("SAP-Heating"), heating, true);
  FindChild(heating, QStringLiteral("Main-Heating-Details"), details, true);
  const std::vector<QDomElement> systems = ChildElements(details);
  for (std::size_t n = 0; n < systems.size(); ++n) {
    const QDomElement &system = systems[n];
    // Section names run "4-1", "4-2" and so on, and CountHeatingBlocks reads them back. The Type
    // line below is written for each system, so a system with no other details still gets its
    // block.
    const QString section = QStringLiteral("4-%1").arg(n + 1);
    QDomElement category;
    QString type = QStringLiteral("Unknown heating category");
    if (FindChild(system, QStringLiteral("Main-Heating-Category"), category, false))
      type = MainHeatingCategoryText(ToInt(category.text()));
    QDomElement fuel;
    if (FindChild(system, QStringLiteral("Main-Fuel-Type"), fuel, false))
      type = QStringLiteral("%1 - %2").arg(type, FuelName(fuel.text(), true));
    AddDataLine(section, QStringLiteral("Type"), type);
    const QString maker = ChildText(system, QStringLiteral("Main-Heating-Manufacturer"), false);
    if (!maker.isEmpty())
      AddDataLine(section, QStringLiteral("Manufacturer"), StripCData(maker));
    const QString model = ChildText(system, QStringLiteral("Main-Heating-Model"), false);
    if (!model.isEmpty())
      AddDataLine(section, QStringLiteral("Model"), StripCData(model));
    const QString efficiency = ChildText(system, QStringLiteral("Main-Heating-Efficiency"), false);
    if (!efficiency.isEmpty())
      AddDataLine(section, QStringLiteral("Heating efficiency"), efficiency);
    // Comes after the system's own lines and before the next system, so lines added there under
    // the same section stay within that system's block.
    AfterMainHeatingSystem(system, section);
  }
  // The section that the closing call may extend: "4-2" after two systems, "4-SEC" when secondary
  // heating is printed, and empty when there is neither.
  QString lastSection = systems.empty() ? QString() : QStringLiteral("4-%1").arg(systems.size());
  // Secondary heating is printed only for category 10, the room heaters of
  // MainHeatingCategoryText. Any other or absent category gives no secondary lines.
  if (ChildText(heating, QStringLiteral("Secondary-Heating-Category"), false) ==
      QLatin1String("10")) {
    const QString section = QStringLiteral("4-SEC");
    QString type = QStringLiteral("Room Heaters");
    QDomElement fuel;
    if (FindChild(heating, QStringLiteral("Secondary-Fuel-Type"), fuel, false))
      type = QStringLiteral("%1 - %2").arg(type, FuelName(fuel.text(), false));
    AddDataLine(section, QStringLiteral("Type"), type);
    const QString efficiency =
        ChildText(heating, QStringLiteral("Secondary-Heating-Efficiency"), false);
    if (!efficiency.isEmpty())
      AddDataLine(section, QStringLiteral("Heating efficiency"), efficiency);
    lastSection = section;
  }
  AfterSecondaryHeating(lastSection);
}

namespace {
// The result may be null, so both callers test it and print an unknown product index instead of
// stopping the load.
const TProductDatabasesSingle *ProductDatabases() {
  return static_cast<const TProductDatabasesSingle *>(
      TSingleton::FindInstance(typeid(TProductDatabasesSingle)));
}
} // namespace

void TdmScottishComplianceReport::WriteHotWater() {
  QDomElement heating;
  FindChild(FSapPropertDetailsNode, QStringLiteral("SAP-Heating"), heating, true);
  const QString s5 = QStringLiteral("5");
  // Within this block each line is printed only if its element is present, and the size, loss and
  // pipework lines also need the cylinder answer to be true, in any letter case.
  if (!IsNoStoreWaterHeating(ChildText(heating, QStringLiteral("Water-Heating-Code"), false))) {
    const QString has = ChildText(heating, QStringLiteral("Has-Hot-Water-Cylinder"), false);
    if (!has.isEmpty())
      AddDataLine(s5, QStringLiteral("Has hot water cylinder"), has);
    if (has.toLower() == QLatin1String("true")) {
      const QString size = ChildText(heating, QStringLiteral("Hot-Water-Store-Size"), false);
      if (!size.isEmpty())
        AddDataLine(s5, QStringLiteral("Water storage volume"), size);
      const QString loss = ChildText(heating, QStringLiteral("Hot-Water-Store-Heat-Loss"), false);
      if (!loss.isEmpty())
        AddDataLine(s5, QStringLiteral("Declared heat loss"), loss);
      const QString pipework =
          ChildText(heating, QStringLiteral("Primary-Pipework-Insulation"), false);
      if (!pipework.isEmpty())
        AddDataLine(s5, QStringLiteral("Primary pipework insulation"),
                    PipeworkInsulationText(ToInt(pipework)));
    }
  }
  QDomElement wwhrs;
  if (!FindChild(heating, QStringLiteral("Instantaneous-WWHRS"), wwhrs, false))
    return;
  const TProductDatabasesSingle *products = ProductDatabases();
  // The element names carry the number 1 or 2. The two are looked up independently, so a second
  // system without a first still prints, under "5-WWHRS2".
  for (int m = 1; m <= 2; ++m) {
    QDomElement index;
    if (!FindChild(wwhrs, QStringLiteral("WWHRS-Index-Number%1").arg(m), index, false))
      continue;
    const QString section = QStringLiteral("5-WWHRS%1").arg(m);
    const TProductRecord *record =
        products ? products->GetWWHR(ToInt(index.text()), QStringLiteral("$353,454")) : nullptr;
    // Null when there are no databases, no such record, or a record of another kind; all three
    // print the unknown index. Inside the branch below record cannot be null, because product was
    // obtained from it.
    const TWWHR *product = record ? record->As<TWWHR>() : nullptr;
    if (product) {
      AddDataLine(section, QStringLiteral("Manufacturer"), product->Manu);
      AddDataLine(section, QStringLiteral("Model"), record->Model());
    } else {
      AddDataLine(section, QStringLiteral("Manufacturer"),
                  QStringLiteral("Unknown product index %1").arg(index.text()));
    }
    // Read from the XML rather than from the product, so the efficiency is printed even when the
    // index is unknown.
    QDomElement efficiency;
    if (FindChild(wwhrs, QStringLiteral("WWHRS-Efficiency%1").arg(m), efficiency, false))
      AddDataLine(section, QStringLiteral("Efficiency"), efficiency.text());
  }
}

void TdmScottishComplianceReport::WriteControls() {
  const QString s6 = QStringLiteral("6");
  QDomElement controls, description;
  if (FindChild(FPropertySummaryNode, QStringLiteral("Main-Heating-Controls"), controls, false) &&
      FindChild(controls, QStringLiteral("Description"), description, false))
    AddDataLine(s6, QStringLiteral("Main heating control type"), description.text());
  QDomElement heating, details, mainHeating, control;
  FindChild(FSapPropertDetailsNode, QStringLiteral("SAP-Heating"), heating, true);
  FindChild(heating, QStringLiteral("Main-Heating-Details"), details, true);
  // FindChild returns the first match, so with several main systems only the first one's control
  // is reported.
  FindChild(details, QStringLiteral("Main-Heating"), mainHeating, true);
  if (FindChild(mainHeating, QStringLiteral("Main-Heating-Control"), control, false)) {
    const int code = ToInt(control.text());
    const HeatingControlsRecord *found = nullptr;
    // Takes the first entry that has the code and a name. Entries with the same code but an empty
    // name are passed over, so they cannot hide a later entry that can be printed.
    for (const HeatingControlsRecord &r : HeatingControls2012Table)
      if (r.XMLSystemCode == code && !r.ControlsName.isEmpty()) {
        found = &r;
        break;
      }
    if (found)
      AddDataLine(s6, QStringLiteral("Main heating control"), found->ControlsName);
    else
      AddDataLine(s6, QStringLiteral("Cannot find SAP 10 heating control"), control.text());
  }
  // Both lines are printed even when their elements are absent: anything other than the exact text
  // "true" reads as no thermostat or no separate timing.
  if (!IsNoStoreWaterHeating(ChildText(heating, QStringLiteral("Water-Heating-Code"), false))) {
    AddDataLine(s6, QStringLiteral("DHW Thermostat"),
                ChildText(heating, QStringLiteral("Has-Cylinder-Thermostat"), false) ==
                        QLatin1String("true")
                    ? QStringLiteral("Cylinder themostat present")
                    : QStringLiteral("No cylinder thermostat"));
    AddDataLine(s6, QStringLiteral("DHW Timer"),
                ChildText(heating, QStringLiteral("Is-Hot-Water-Separately-Timed"), false) ==
                        QLatin1String("true")
                    ? QStringLiteral("Independent timer for DHW")
                    : QStringLiteral("No separate DHW timing control"));
  }
}

void TdmScottishComplianceReport::WriteLighting() {
  const QString s7 = QStringLiteral("7");
  QDomElement lighting, fixed;
  // Three cases are kept apart: no lighting details, details without any light, and lights to
  // compare. The first two print a line without a status and return.
  if (!FindChild(FSapPropertDetailsNode, QStringLiteral("SAP-Lighting"), lighting, false)) {
    AddDataLine(s7, QStringLiteral("Lowest light fitting efficacy"),
                QStringLiteral("Unknown (no lighting details)"), QStringLiteral("75.0"));
    return;
  }
  FindChild(lighting, QStringLiteral("Fixed-Lights"), fixed, true);
  const std::vector<QDomElement> lights = ChildElements(fixed);
  if (lights.empty()) {
    AddDataLine(s7, QStringLiteral("No Fixed Lights Found"));
    return;
  }
  // A starting value meant to be above any real fitting, so the first light replaces it.
  // Efficacies of 80, 66.9 and 100 give 66.9.
  double lowest = 1000; // [lm/W]
  for (const QDomElement &light : lights)
    lowest = std::min(lowest, ToFloat(ChildText(light, QStringLiteral("Lighting-Efficacy"), true)));
  // The required 75 goes first because it is a minimum: PassOrFail(75, 66.9) fails and
  // PassOrFail(75, 80) passes.
  AddDataLine(s7, QStringLiteral("Lowest light fitting efficacy"), FloatToStr(lowest),
              QStringLiteral("75.0"), {}, {}, PassOrFail(75, lowest));
}

void TdmScottishComplianceReport::WriteVentilation() {
  const QString s8 = QStringLiteral("8");
  QDomElement ventilation;
  FindChild(FSapPropertDetailsNode, QStringLiteral("SAP-Ventilation"), ventilation, true);
  const int type = ToInt(ChildText(ventilation, QStringLiteral("Ventilation-Type"), true));
  AddDataLine(s8, QStringLiteral("Ventilation"), VentilationTypeText(type));
  QDomElement index;
  if (FindChild(ventilation, QStringLiteral("Mechanical-Vent-System-Index-Number"), index, false)) {
    const TProductDatabasesSingle *products = ProductDatabases();
    const int n = ToInt(index.text());
    QString maker, model;
    bool found = false;
    // Index numbers are looked up by kind of system: type 6, decentralised extract, has its own
    // records and every other type uses the centralised ones. The type therefore has to be read
    // before the product.
    if (products && type == 6) {
      if (const TDeCentralMEV_SAP10 *p = products->GetDeCentralMEV(n)) {
        maker = p->ManuName;
        model = p->Model;
        found = true;
      }
    } else if (products) {
      if (const TCentralMEV_MVHR_SAP10 *p = products->GetCentralMEV(n)) {
        maker = p->ManuName;
        model = p->Model;
        found = true;
      }
    }
    // A missing database and an unknown index end in the same line, which shows the index so that
    // it can be looked up.
    if (found) {
      AddDataLine(s8, QStringLiteral("Manufacturer"), maker);
      AddDataLine(s8, QStringLiteral("Model"), model);
    } else {
      AddDataLine(s8, QStringLiteral("Manufacturer"),
                  QStringLiteral("Unknown product index %1").arg(index.text()));
    }
  }
  QDomElement sfp;
  if (type >= 5 && type <= 8 &&
      FindChild(ventilation, QStringLiteral("Mechanical-Vent-Specific-Fan-Power"), sfp, false)) {
    // The highest fan power allowed is 0.7 for types 5 and 6, 0.5 for type 7 and 1.5 for type 8. A
    // type 7 system at 0.62 fails against 0.5. The outer test admits only 5 to 8, so the last
    // branch can only mean 8.
    const double limit = type <= 6 ? 0.7 : type == 7 ? 0.5 : 1.5; // [W/(l/s)]
    AddDataLine(s8, QStringLiteral("Specific fan power"), sfp.text(), FloatToStr(limit), {}, {},
                PassOrFail(ToFloat(sfp.text()), limit));
  }
  QDomElement recovery;
  // Only type 8 recovers heat. The 73 is a minimum, so it is the first argument: an efficiency of
  // 85 passes and 70 fails.
  if (type == 8 &&
      FindChild(ventilation, QStringLiteral("Mechanical-Vent-Heat-Recovery-Efficiency"), recovery,
                false))
    AddDataLine(s8, QStringLiteral("Heat recovery efficiency"), recovery.text(),
                QStringLiteral("73"), {}, {}, PassOrFail(73, ToFloat(recovery.text())));
}

// Writes sections 9a to 9f. Each of them gets at least one line, a "No ..." text if the dwelling
// has no such system, so no part of the section prints blank.
void TdmScottishComplianceReport::WriteRenewables() {
  // Read before anything else and required, so its absence stops the load even for a dwelling
  // without generation. The answer is printed only with photovoltaic arrays and wind turbines.
  const QString exportAnswer =
      ChildText(FSapPropertDetailsNode, QStringLiteral("Is-Dwelling-Export-Capable"), true) ==
              QLatin1String("true")
          ? QStringLiteral("True")
          : QStringLiteral("False");
  QDomElement source, heating;
  FindChild(FSapPropertDetailsNode, QStringLiteral("SAP-Energy-Source"), source, true);
  FindChild(FSapPropertDetailsNode, QStringLiteral("SAP-Heating"), heating, true);

  QDomElement solar;
  // Once the details element exists, both the aperture area and the store volume are required.
  if (FindChild(heating, QStringLiteral("Solar-Heating-Details"), solar, false)) {
    AddDataLine(QStringLiteral("9a"), QStringLiteral("Collector size"),
                QStringLiteral("%1 m\u00B2")
                    .arg(ChildText(solar, QStringLiteral("Solar-Panel-Aperture-Area"), true)));
    AddDataLine(
        QStringLiteral("9a"), QStringLiteral("Solar storage volume"),
        QStringLiteral("%1 L").arg(ChildText(solar, QStringLiteral("Solar-Store-Volume"), true)));
  } else {
    AddDataLine(QStringLiteral("9a"), QStringLiteral("No solar thermal heating"));
  }

  const QString s9b = QStringLiteral("9b");
  QDomElement arrays;
  if (FindChild(source, QStringLiteral("PV-Arrays"), arrays, false)) {
    AddDataLine(s9b, QStringLiteral("Is dwelling export capable?"), exportAnswer);
    QDomElement connection;
    // The connection is optional and gives no line when absent. An unlisted number is put into the
    // title, leaving the value empty.
    if (FindChild(FSapPropertDetailsNode, QStringLiteral("PV-Connection"), connection, false)) {
      switch (ToInt(connection.text())) {
      case 0:
        AddDataLine(s9b, QStringLiteral("Are PV arrays connected to meter?"),
                    QStringLiteral("Not applicable (FGHRS)"));
        break;
      case 1:
        AddDataLine(s9b, QStringLiteral("Are PV arrays connected meter?"), QStringLiteral("No"));
        break;
      case 2:
        AddDataLine(s9b, QStringLiteral("Are PV arrays connected meter?"), QStringLiteral("Yes"));
        break;
      default:
        AddDataLine(s9b, QStringLiteral("Unknown PV-Connection - %1").arg(connection.text()));
        break;
      }
    }
    const std::vector<QDomElement> list = ChildElements(arrays);
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Numbered headings appear only when there is more than one array; a single array's lines
      // follow the export answer directly. The turbines below are treated the same way.
      if (list.size() > 1)
        AddDataLine(s9b, QStringLiteral("Photovoltaic array %1").arg(i + 1), {}, {}, {}, {}, {}, 2);
      AddDataLine(
          s9b, QStringLiteral("Peak power"),
          QStringLiteral("%1 kWh").arg(ChildText(list[i], QStringLiteral("Peak-Power"), true)));
      AddDataLine(s9b, QStringLiteral("Orientation"),
                  OrientationText(ChildText(list[i], QStringLiteral("Orientation"), true)));
      const int pitch = ToInt(ChildText(list[i], QStringLiteral("Pitch"), true));
      AddDataLine(s9b, QStringLiteral("Pitch"),
                  IsPvPitchCode(pitch) ? PvPitchName(pitch)
                                       : QStringLiteral("Unknown pitch code %1").arg(pitch));
    }
  } else {
    AddDataLine(s9b, QStringLiteral("No photovoltaic generation"));
  }

  const QString s9c = QStringLiteral("9c");
  QDomElement turbines;
  if (FindChild(source, QStringLiteral("Wind-Turbines"), turbines, false)) {
    AddDataLine(s9c, QStringLiteral("Is dwelling export capable?"), exportAnswer);
    const std::vector<QDomElement> list = ChildElements(turbines);
    for (std::size_t t = 0; t < list.size(); ++t) {
      if (list.size() > 1)
        AddDataLine(s9c, QStringLiteral("Wind turbine %1").arg(QString::number(t + 1)), {}, {}, {},
                    {}, {}, 2);
      AddDataLine(s9c, QStringLiteral("Turbine height"),
                  ChildText(list[t], QStringLiteral("Wind-Turbine-Hub-Height"), true));
      AddDataLine(s9c, QStringLiteral("Diameter of rotor"),
                  ChildText(list[t], QStringLiteral("Wind-Turbine-Rotor-Diameter"), true));
    }
  } else {
    AddDataLine(s9c, QStringLiteral("No wind generation"));
  }

  const QString s9d = QStringLiteral("9d");
  QDomElement hydro;
  // A yearly figure is preferred and printed as written. Only without it are the monthly values
  // added up, and then each month must have a value.
  if (FindChild(source, QStringLiteral("Hydro-Electric-Generation"), hydro, false)) {
    AddDataLine(s9d, QStringLiteral("Annual hydro generation"), hydro.text());
  } else if (FindChild(source, QStringLiteral("Hydro-Electric-Generation-Months"), hydro, false)) {
    double sum = 0; // [kWh]
    for (const QDomElement &month : ChildElements(hydro))
      sum += ToFloat(ChildText(month, QStringLiteral("Hydro-Value"), true));
    AddDataLine(s9d, QStringLiteral("Annual hydro generation"), Format("%f", sum));
  } else {
    AddDataLine(s9d, QStringLiteral("No hydro generation"));
  }

  QDomElement battery;
  if (FindChild(FSapPropertDetailsNode, QStringLiteral("Battery-Capacity"), battery, false))
    AddDataLine(QStringLiteral("9e"), QStringLiteral("Capacity of battery"), battery.text());
  else
    AddDataLine(QStringLiteral("9e"), QStringLiteral("No battery storage"));

  if (ChildText(source, QStringLiteral("PV-Diverter"), false) == QLatin1String("true"))
    AddDataLine(QStringLiteral("9f"), QStringLiteral("PV Diverter"), QStringLiteral("True"));
  else
    AddDataLine(QStringLiteral("9f"), QStringLiteral("No PV diverter present"));
}

// ---- Report ----

void TdmScottishComplianceReport::CountHeatingBlocks(int &Networks, int &Systems) const {
  // Finds the highest block numbers in use from the section names, so Layout can make that many
  // blocks. Both counts stay 0 when nothing is loaded.
  Networks = 0;
  Systems = 0;
  for (const QStringList &line : DataLines()) {
    const QString &section = line.value(0);
    // Has to be tested first, because these names also start with "4-". In the second branch "4-2"
    // gives 2, while "4-SEC" leaves "SEC", which converts to 0 and does not change the count.
    if (section.startsWith(QLatin1String("4-CHS")))
      Networks = std::max(Networks, section.mid(5).toInt());
    else if (section.startsWith(QLatin1String("4-")))
      Systems = std::max(Systems, section.mid(2).toInt());
  }
}

// The layout depends on the rows loaded, so it is built anew on each call and one taken before a
// load does not fit the rows after it.
TBandLayout TdmScottishComplianceReport::Layout() const {
  int networks = 0, systems = 0;
  CountHeatingBlocks(networks, systems);
  return ScottishComplianceReportLayout(networks, systems);
}

// Gives pairs of a memo name and its text, which ReportData turns into the RunTime dataset.
// Without a dwelling the country is empty and the notice against submission is printed; with one,
// only a data type below 3 leaves the notice out.
std::vector<std::pair<QString, QString>> TdmScottishComplianceReport::frxReportBeforePrint() const {
  const TSAP_10_Dwelling *d = FSAP_10_Dwelling;
  const QString country = d ? CountryDisplayName(d->Country) : QString();
  return {
      {QStringLiteral("MemoTitle"),
       QStringLiteral("Building (%1) Regulations Compliance Report").arg(country)},
      {QStringLiteral("MemoNotForBuildingControlSubmission"),
       d && d->XMLSAPDataTypeInt < 3 ? QString()
                                     : QStringLiteral("NOT FOR BUILDING CONTROL SUBMISSION")},
      {QStringLiteral("Memo1b"),
       FUsingDDER
           ? QStringLiteral("1b. Target delivered energy rate and dwelling delivered energy rate")
           : QStringLiteral("1b. Target primary energy rate and dwelling primary energy rate")},
      {QStringLiteral("Memo1c"),
       FUsingDSHD ? QStringLiteral("1c. Target space heating demand limit and dwelling space "
                                   "heating demand limit")
                  : QStringLiteral("1c. Target fabric energy efficiency and dwelling fabric "
                                   "energy efficiency")},
  };
}

TReportData TdmScottishComplianceReport::ReportData() const {
  TReportData data;
  for (const TTable *t : Tables(FNames.FiveValues)) {
    TReportDataset set;
    set.Name = QLatin1String(t->Name);
    QSqlQuery q(Database());
    q.setForwardOnly(true);
    // When a table cannot be read, as before the first load, its dataset still gets the defined
    // column names and no rows, so all datasets are present. Only in this case is the ID column
    // missing from the list.
    if (!q.exec(QStringLiteral("Select * from %1").arg(set.Name))) {
      for (const TReportColumnDef &c : t->Columns)
        set.Columns << QLatin1String(c.Name);
      data.Datasets.push_back(std::move(set));
      continue;
    }
    // The record describes the columns even if the result has no rows, so an empty table still
    // delivers its names.
    const QSqlRecord record = q.record();
    for (int c = 0; c < record.count(); ++c)
      set.Columns << record.fieldName(c);
    while (q.next()) {
      QStringList row;
      row.reserve(record.count());
      for (int c = 0; c < record.count(); ++c)
        row << q.value(c).toString();
      set.Rows.push_back(std::move(row));
    }
    data.Datasets.push_back(std::move(set));
  }
  // One row in which each memo name is a column, so the captions reach the layout in the same way
  // as the table data. They are worked out on each call from the current flags and dwelling.
  TReportDataset runTime;
  runTime.Name = QStringLiteral("RunTime");
  QStringList row;
  for (const auto &[name, text] : frxReportBeforePrint()) {
    runTime.Columns << name;
    row << text;
  }
  runTime.Rows.push_back(row);
  data.Datasets.push_back(std::move(runTime));
  return data;
}

// Layout and data are both taken from the tables at this moment, so a later load does not change
// FPrepared until this is called again.
void TdmScottishComplianceReport::PrepareReport() {
  FPrepared.Prepare(Layout(), ReportData(), false);
}

// A bound Preview takes precedence over the application's preview window. If neither is set the
// call raises, but the pages have already been prepared by then and remain in FPrepared.
void TdmScottishComplianceReport::PrintReport() {
  PrepareReport();
  if (Preview) {
    Preview(FPrepared);
    return;
  }
  const TReportPreviewHook &preview = ReportPreviewHook();
  if (!preview)
    throw EComplianceReport(QStringLiteral("No report preview window is registered."), FNames.Unit);
  preview(FPrepared, FNames.PreviewTitle);
}
