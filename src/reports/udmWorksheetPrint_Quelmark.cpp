/*
 * Fills four report tables from one worksheet of a JSON result and prepares printable pages from
 * them. SetItem supplies the JSON; SetupReportData then selects the worksheet, rebuilds the tables
 * and writes header, company details and sections, and the pages are prepared from those tables. A
 * single worksheet replaces the prepared pages, while a combined print appends one worksheet after
 * another before it previews or saves them. FRoot_Item carries the outcome between these steps:
 * null after the setup means the worksheet was not found and must not be printed. A missing
 * section raises EWorksheetPrint.
 */
#include "udmWorksheetPrint_Quelmark.h"

#include "uBuilding.h"
#include "uCompanyDetails.h"
#include "uJsonParse.h"
#include "uPromptService.h"
#include "uWorksheetReportLayout.h"
#include "uWorksheetText.h"
#include "udmUniqueFrxExport.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace {

struct TKindNames {
  const char *JsonMember;
  const char *CheckCaption;
};
// Indexed by the number of the TWorksheetType, so the rows must keep the order of that
// enumeration. The first text is the member looked up in the JSON and cannot be reworded freely;
// the second is only a caption.
constexpr TKindNames KindNames[WorksheetTypeCount] = {
    {"DER", "DER"},
    {"TER", "TER"},
    {"TER_1", "TER 1"},
    {"TER_2", "TER 2"},
    {"DFEE", "DFEE"},
    {"TFEE", "TFEE"},
    {"DSHD", "DSHD"},
    {"ISHD", "ISHD"},
    {"ISHD_1", "ISHD 1"},
    {"ISHD_2", "ISHD 2"},
    {"EnergyRatings", "Ratings"},
    {"ImprovedEnergyRatings", "Improved Ratings"},
    {"CostEmissionAndEnergy", "EPC Costs"},
    {"ImprovedCostEmissionAndEnergy", "Improved EPC Costs"},
};

const char *const Text255 = ReportText255;

// The table definitions are function-local statics, so the pointers given to FTables in the
// constructor stay valid. Rows are inserted by position: a column added or moved here needs the
// same change in the InsertRow calls.
const TReportTableDef &HeaderTable() {
  static const TReportTableDef t{"Header",
                                 {{"Title", Text255},
                                  {"ReportDate", Text255},
                                  {"UPRN", Text255},
                                  {"RRN", Text255},
                                  {"Address", Text255},
                                  {"WaterMark", Text255},
                                  {"CalcSoftwareName", Text255},
                                  {"CalcSoftwareVersion", Text255},
                                  {"DwellingType", Text255},
                                  {"ProjectType", Text255},
                                  {"QelSoftwareVersion", Text255}}};
  return t;
}
const TReportTableDef &DataLinesTable() {
  static const TReportTableDef t{
      "DataLines",
      {{"Section", Text255}, {"Title", Text255}, {"Value", Text255}, {"BoxNo", Text255}}};
  return t;
}
const TReportTableDef &CompanyDetailsTable() {
  static const TReportTableDef t{"CompanyDetails",
                                 {{"CompanyName", Text255},
                                  {"CompanyAddress1", Text255},
                                  {"CompanyAddress2", Text255},
                                  {"CompanyAddress3", Text255},
                                  {"CompanyAddress4", Text255},
                                  {"CompanyAddress5", Text255},
                                  {"SAPDisclaimer", "VARCHAR[2048]"},
                                  {"Logo", "VARCHAR[512]"}}};
  return t;
}
const TReportTableDef &HeadingsTable() {
  static const TReportTableDef t{"Headings", {{"Section", Text255}, {"Value", Text255}}};
  return t;
}

const QString NoIdentityDisclaimer =
    QStringLiteral("This report covers items included within the SAP calculations. It is not a "
                   "complete report of regulations compliance;");

// Codes outside 1 to 6 give an empty text, so the header row then carries no project type.
QString ProjectTypeText(int SapDataType) {
  switch (SapDataType) {
  case 1:
    return QStringLiteral("New dwelling as designed");
  case 2:
    return QStringLiteral("New dwelling as built");
  case 3:
    return QStringLiteral("New extension to existing dwelling");
  case 4:
    return QStringLiteral("New dwelling created by change of use");
  case 5:
    return QStringLiteral("Existing dwelling");
  case 6:
    return QStringLiteral("Other");
  default:
    return QString();
  }
}

} // namespace

// The remainder keeps the index inside the table: a value equal to WorksheetTypeCount wraps to
// entry 0, "DER".
const char *WorksheetJsonMember(TWorksheetType Type) {
  return KindNames[std::size_t(Type) % WorksheetTypeCount].JsonMember;
}

const char *WorksheetCheckCaption(TWorksheetType Type) {
  return KindNames[std::size_t(Type) % WorksheetTypeCount].CheckCaption;
}

// The hook is empty until something assigns it; PrintCombined raises an exception if it needs a
// preview before then.
TReportPreviewHook &ReportPreviewHook() {
  static TReportPreviewHook hook;
  return hook;
}

TdmWorksheetPrint_Quelmark::TdmWorksheetPrint_Quelmark()
    : FQelSoftwareVersion(ReportProgramNameAndVersion()),
      FTables(QStringLiteral("dmWorksheetPrint"),
              {&HeaderTable(), &DataLinesTable(), &CompanyDetailsTable(), &HeadingsTable()}) {}

TdmWorksheetPrint_Quelmark::~TdmWorksheetPrint_Quelmark() = default;

QSqlDatabase TdmWorksheetPrint_Quelmark::Database() const {
  return FTables.Database();
}

// FRoot_Item points into the previous JSON tree, so it is dropped with it. Only the pointer is
// stored: the new tree must stay alive while worksheets are set up from it.
void TdmWorksheetPrint_Quelmark::SetItem(TJSONItem *Value) {
  FItem = Value;
  FRoot_Item = nullptr;
}

void TdmWorksheetPrint_Quelmark::CreateReportTables() {
  FTables.Recreate();
}

void TdmWorksheetPrint_Quelmark::AddDataLine(const QString &Section, const QString &Title,
                                             const QString &BoxNo, const QString &Value) {
  // The values follow the column order of the table, Value before BoxNo, although the parameters
  // come the other way round. The counter is raised first, so the first ID is 1.
  FTables.InsertRow(DataLinesTable(), ++FNextDataLinesId, {Section, Title, Value, BoxNo});
}

void TdmWorksheetPrint_Quelmark::AddHeading(const QString &Value, const QString &Section) {
  FTables.InsertRow(HeadingsTable(), ++FNextHeadingsId, {Section, Value});
}

// Sets FRoot_Item as well as returning whether it was found. Having no JSON at all counts as not
// found, and a failed search clears the worksheet of an earlier call.
bool TdmWorksheetPrint_Quelmark::GetRootFromJson(TWorksheetType aType, bool ShowErrorMessage) {
  const QString member = QString::fromLatin1(WorksheetJsonMember(aType));
  FRoot_Item = FItem ? FItem->GetPair(member) : nullptr;
  if (!FRoot_Item && ShowErrorMessage)
    PromptService().Show(TPromptKind::Plain, QStringLiteral("Cannot find %1 element").arg(member),
                         QString());
  return FRoot_Item != nullptr;
}

// For sections the report cannot do without: the result is never null, and an unselected worksheet
// raises the same exception as a missing section.
TJSONItem *TdmWorksheetPrint_Quelmark::Section(const QString &Name) const {
  TJSONItem *s = FRoot_Item ? FRoot_Item->GetPair(Name) : nullptr;
  if (!s)
    throw EWorksheetPrint(QStringLiteral("can't find element %1").arg(Name).toStdString());
  return s;
}

// Name serves only the error text; the search is made in the section passed in.
TJSONItem *TdmWorksheetPrint_Quelmark::Details(TJSONItem &Section, const QString &Name) const {
  TJSONItem *d = Section.GetPair(QStringLiteral("Details"));
  if (!d)
    throw EWorksheetPrint(QStringLiteral("can't find element %1 in %2")
                              .arg(QStringLiteral("Details"), Name)
                              .toStdString());
  return d;
}

// Both ID counters restart with the tables, so each worksheet numbers its rows from 1. If the
// worksheet is not in the JSON, the user is told and the method returns normally with no rows
// written; callers must test FRoot_Item before printing.
void TdmWorksheetPrint_Quelmark::SetupReportData(TWorksheetType aType, int aCompanyIndex) {
  CreateReportTables();
  FNextDataLinesId = 0;
  FNextHeadingsId = 0;
  FTables.DeleteRows(HeadingsTable());
  if (!GetRootFromJson(aType, true))
    return;
  FTables.BeginTransaction();
  // Commits on every way out of the method. When a required section is missing, the exception
  // would otherwise leave the transaction open; the rows written up to then are kept.
  struct TCommit {
    TReportTables &T;
    ~TCommit() { T.Commit(); }
  } commit{FTables};

  SetupHeader();
  SetupCompanyDetails(aCompanyIndex);

  const QString dimensionsName = QStringLiteral("1.0 Overall dwelling dimensions");
  TJSONItem *FDwellingDimensions = Section(dimensionsName);
  AddSectionLines(QStringLiteral("1"), *FDwellingDimensions, false);

  // The blanks are part of the heading text and space the words out over their columns, so a
  // changed word may need its blanks adjusted.
  AddHeading(QStringLiteral(" Main        Secondary         Other      Total       M\u00B3 per"),
             QStringLiteral("2"));
  AddHeading(QStringLiteral("Heating       Heating                                  Hour"),
             QStringLiteral("2"));
  TJSONItem *FVentilation = Section(QStringLiteral("2.0 Ventilation rate"));
  // A bound dwelling is used together with the JSON section for the ventilation lines; without one
  // they come from the JSON section alone.
  if (const TSAP_10_Dwelling *d = FDwelling)
    AddVentilationLinesFromDwelling(*FVentilation, *d);
  else
    AddVentilationLines(*FVentilation);

  // This section feeds two groups: its own values go under "3b", and its Details child follows the
  // two heading rows of "3a1". Both the section and its Details are required.
  const QString heatLossName = QStringLiteral("3. Heat losses and heat loss parameter");
  TJSONItem *FHeatLoss = Section(heatLossName);
  AddSectionLines(QStringLiteral("3b"), *FHeatLoss, true);
  TJSONItem *FHeatLossDetails = Details(*FHeatLoss, heatLossName);
  AddHeading(QStringLiteral("Gross Area  Openings    Net area    U-value     A x U       K Value "
                            "      A x K"),
             QStringLiteral("3a1"));
  AddHeading(QStringLiteral("(m\u00B2)        (m\u00B2)        (m\u00B2)        (W/m\u00B2K)     "
                            "(W/K)       kJ/m\u00B2K)       (kJ/K)"),
             QStringLiteral("3a1"));
  AddHeatLossDetails(*FHeatLossDetails);

  // The trailing blank belongs to the member name that is looked up; removing it would ask for a
  // different name.
  TJSONItem *FWaterHeating = Section(QStringLiteral("4. Water heating energy requirements "));
  AddSectionLines(QStringLiteral("4"), *FWaterHeating, false);
  TJSONItem *FInternalGains = Section(QStringLiteral("5. Internal gains"));
  AddSectionLines(QStringLiteral("5"), *FInternalGains, false);

  const QString solarName = QStringLiteral("6. Solar gains");
  TJSONItem *FSolarGains = Section(solarName);
  AddSectionLines(QStringLiteral("6a"), *FSolarGains, true);
  TJSONItem *FSolarGainsDetails = Details(*FSolarGains, solarName);
  AddSolarGainsDetails(*FSolarGainsDetails);

  struct TPlainSection {
    const char *Name;
    const char *Code;
  };
  // Each name is a required JSON member and each code is the section key of its lines. One missing
  // entry raises an exception and ends the setup, so later sections and the moves below are not
  // reached.
  constexpr TPlainSection plain[] = {
      {"7. Mean internal temperature", "7"},
      {"8. Space heating requirement", "8"},
      {"8c. Space cooling requirement", "8c"},
      {"9. Energy requirements", "9"},
      {"10. Fuel costs", "10"},
      {"11. SAP rating", "11"},
  };
  for (const TPlainSection &p : plain)
    AddSectionLines(QString::fromLatin1(p.Code), *Section(QString::fromLatin1(p.Name)), false);

  AddEnergyFactorLines(QStringLiteral("12"),
                       *Section(QStringLiteral("12. Carbon dioxide emissions")));
  AddEnergyFactorLines(QStringLiteral("13"), *Section(QStringLiteral("13. Primary Energy")));

  // The moves and the column alignment work on lines already stored, so they follow the last
  // section writer, with the alignment after the moves. Sections 12 and 13 are not in the
  // alignment list.
  MoveMonthlyVentilationLines();
  MoveVentilationLossLines();
  MoveLongEnergyLines();
  for (const char *code :
       {"1", "2a", "3b", "3c", "4", "5", "6a", "7", "8", "8c", "9", "9a", "10", "11"})
    AlignSectionColumns(QString::fromLatin1(code));
}

// Needs a worksheet in FRoot_Item, which is dereferenced unchecked; SetupReportData calls this
// only after finding one. Address, dwelling type and project type come from the bound dwelling if
// there is one, otherwise from the JSON.
void TdmWorksheetPrint_Quelmark::SetupHeader() {
  const TJSONItem &w = *FRoot_Item;
  QString address, dwellingType, projectType;
  if (const TSAP_10_Dwelling *d = FDwelling) {
    // Blank parts after the first are skipped so that no doubled commas appear: "A", "", "B"
    // becomes "A, B".
    address = d->BuildingProjectStrs[0];
    for (std::size_t i = 1; i < d->BuildingProjectStrs.size(); ++i)
      if (!d->BuildingProjectStrs[i].trimmed().isEmpty())
        address += QStringLiteral(", ") + d->BuildingProjectStrs[i];
    dwellingType = d->HouseType();
    projectType = ProjectTypeText(d->XMLSAPDataTypeInt);
  } else {
    address = w.GetPairValue(QStringLiteral("Address"));
    dwellingType = w.GetPairValue(QStringLiteral("DwellingType"));
    projectType = w.GetPairValue(QStringLiteral("PropertyType"));
  }
  QString version =
      w.GetPairValue(QStringLiteral("Calculated by Kestrow Calculation Engine (KCE)"));
  // "Not Found" is the text that marks an absent member. The version can stand under either of two
  // member names, and the second is tried only when the first is absent.
  if (version == QLatin1String("Not Found"))
    version = w.GetPairValue(QStringLiteral("Calculated by Veltrane KCE Calculation Engine"));
  // The empty sixth value is the WaterMark column. The software name after it is a fixed text,
  // whichever member supplied the version.
  FTables.InsertRow(HeaderTable(), 1,
                    {w.GetPairValue(QStringLiteral("Title")),
                     w.GetPairValue(QStringLiteral("Date")), w.GetPairValue(QStringLiteral("UPRN")),
                     w.GetPairValue(QStringLiteral("RRN")), address, QString(),
                     QStringLiteral("Calculated by Veltrane KCE Calculation Engine"), version,
                     dwellingType, projectType, FQelSoftwareVersion});
}

// Leaves exactly one company row, because the old one is deleted first and both paths insert with
// ID 1.
void TdmWorksheetPrint_Quelmark::SetupCompanyDetails(int aCompanyIndex) {
  FLogoFileName.clear();
  FTables.DeleteRows(CompanyDetailsTable());
  // Sets are numbered from 1, so an index such as 0 means a report without company identity: blank
  // name, address and logo, with the general disclaimer.
  if (aCompanyIndex < 1 || aCompanyIndex > CompanyDetailsSetCount) {
    FTables.InsertRow(CompanyDetailsTable(), 1,
                      {QString(), QString(), QString(), QString(), QString(), QString(),
                       NoIdentityDisclaimer, QString()});
    return;
  }
  const CompanyDetailsForPrintRecord &set = CompanyDetailsArray()[aCompanyIndex];
  const QStringList lines = ReportCompanyAddressLines(set);
  // The disclaimer falls back in steps: the text of the set, then the program's default, then the
  // general one. A text of blanks only in the set counts as missing.
  QString disclaimer = set.DisclaimerSAPText;
  if (disclaimer.trimmed().isEmpty())
    disclaimer = DefaultSAPDisclaimer().isEmpty() ? NoIdentityDisclaimer : DefaultSAPDisclaimer();
  // A logo path is kept only if the file exists now; otherwise both FLogoFileName and the Logo
  // column stay empty.
  if (!set.LogoFileName.isEmpty() && QFileInfo::exists(set.LogoFileName))
    FLogoFileName = set.LogoFileName;
  FTables.InsertRow(CompanyDetailsTable(), 1,
                    {set.CompanyName, lines[0], lines[1], lines[2], lines[3], lines[4], disclaimer,
                     FLogoFileName});
}

TReportData TdmWorksheetPrint_Quelmark::ReportData() const {
  return FTables.ReportData();
}

// The final false replaces the pages prepared before; PrintCombined passes true to append.
void TdmWorksheetPrint_Quelmark::PrintReport() {
  FPrepared.Prepare(WorksheetReportLayout(), ReportData(), false);
}

void TdmWorksheetPrint_Quelmark::Print(TWorksheetType aType, int aCompanyIndex) {
  SetupReportData(aType, aCompanyIndex);
  if (!FRoot_Item) {
    // Without this, the pages of an earlier worksheet would remain and be taken for this one.
    FPrepared.Clear();
    return;
  }
  PrintReport();
}

// Returns the number of worksheets prepared. An empty file name sends them to the preview, any
// other name to a PDF. A chosen worksheet absent from the JSON is reported to the user and
// skipped.
int TdmWorksheetPrint_Quelmark::PrintCombined(const TWorksheetSelection &Selection,
                                              const QString &aFileName) {
  // A print that chose nothing must not show or write the pages of an earlier one.
  FPrepared.Clear();
  int prepared = 0;
  for (int k = 0; k < WorksheetTypeCount; ++k) {
    if (!Selection.Chosen[std::size_t(k)])
      continue;
    SetupReportData(TWorksheetType(k), Selection.CompanyIndex);
    if (!FRoot_Item)
      continue;
    // The tables hold one worksheet at a time, so its pages are prepared before the next setup
    // clears them. With DER, TER and DFEE chosen and TER absent, DER starts the report (0 > 0 is
    // false), DFEE is appended (1 > 0) and the result is 2.
    FPrepared.Prepare(WorksheetReportLayout(), ReportData(), prepared > 0);
    ++prepared;
  }
  if (aFileName.isEmpty()) {
    if (prepared == 0)
      return 0;
    const TReportPreviewHook &preview = ReportPreviewHook();
    if (!preview)
      throw EWorksheetPrint("No report preview window is registered.");
    preview(FPrepared, QStringLiteral("Worksheets"));
    return prepared;
  }
  // With nothing prepared no file is written, and the caller gets 0 instead of the exception an
  // empty report would cause below.
  if (prepared == 0)
    return 0;
  QString error;
  if (!dmUniqueFrxExport().ExportToFile(FPrepared, aFileName, error))
    throw EWorksheetPrint(QStringLiteral("The worksheets could not be saved to %1: %2")
                              .arg(aFileName, error)
                              .toStdString());
  return prepared;
}

bool TdmWorksheetPrint_Quelmark::PrintToStream(TWorksheetType aType, QIODevice &aStream,
                                               int aCompanyIndex) {
  // For an absent worksheet Print leaves no pages, and the export then returns false. A missing
  // section raises an exception instead, before anything reaches the stream.
  Print(aType, aCompanyIndex);
  return dmUniqueFrxExport().ExportToStream(FPrepared, aStream);
}
