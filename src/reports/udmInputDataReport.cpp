/*
 * Fills the report tables of a SAP input data report from two sources, the results XML and the
 * dwelling object, and turns them into datasets and a layout for printing. FillTables finds the
 * XML nodes first and then runs the section writers in order inside one database transaction. The
 * writers add lines under a section name, and ReportData later reads the opening lines back to
 * build a grouped dataset from them. Shared sections, preparation and preview come from the base
 * class, which this class adjusts through a set of names and flags and through its overrides.
 */
#include "udmInputDataReport.h"

#include "Element.h"
#include "GlassElementSap10.h"
#include "SAP_10_Data.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uScottishComplianceReportLayout.h"
#include "udmUniqueFrxExport.h"

namespace {

// A free function, so that the names are complete before the base class constructor receives them.
// FiveValues goes with AddDataLine5 and with ReportData, which reads a fifth value from each
// opening line.
TdmScottishComplianceReport::TModuleNames InputDataNames() {
  TdmScottishComplianceReport::TModuleNames n;
  n.Connection = QStringLiteral("SAPInputData");
  n.Unit = QStringLiteral("udmInputDataReport");
  n.CountryMessage = QStringLiteral("Invalid country found in InputDataReport.sqlite %1");
  n.PreviewTitle = QStringLiteral("SAP Input Data");
  n.FiveValues = true;
  n.FabricWithoutLimits = true;
  return n;
}

const QString PropertyDetails = QStringLiteral("PropertyDetails");

} // namespace

TdmInputDataReport::TdmInputDataReport() : TdmScottishComplianceReport(InputDataNames()) {}

// Codes count from 1, so "2" gives "Ground Floor", with blanks around the number ignored. Anything
// else, such as "5" or "x", is printed behind "Unknown " as it came, so an unexpected code stays
// visible in the report.
QString TdmInputDataReport::FloorTypeText(const QString &Code) {
  static const char *const names[] = {"Basement Floor", "Ground Floor", "Upper Floor",
                                      "Party Floor"};
  bool ok = false;
  const int n = Code.trimmed().toInt(&ok);
  if (ok && n >= 1 && n <= 4)
    return QString::fromLatin1(names[n - 1]);
  return QStringLiteral("Unknown ") + Code;
}

QString TdmInputDataReport::EmitterTypeText(const QString &Code) {
  static const char *const names[] = {"Radiators", "Underfloor", "Both radiators and underfloor",
                                      "Fan coil units"};
  bool ok = false;
  const int n = Code.trimmed().toInt(&ok);
  if (ok && n >= 1 && n <= 4)
    return QString::fromLatin1(names[n - 1]);
  return QStringLiteral("Unknown (%1)").arg(Code);
}

// Unlike the other code texts here, these count from 0, so the code is the array index itself: 2
// gives "Average or unknown". The order of the names must not change.
QString TdmInputDataReport::OvershadingText(int Code) {
  static const char *const names[] = {"Heavy (>80 % sky blocked)",
                                      "More than average (60-80 % sky blocked)",
                                      "Average or unknown (20-60 % sky blocked)",
                                      "Very little  (<20 % sky blocked)",
                                      "Unspecified",
                                      "Undefined"};
  if (Code >= 0 && Code <= 5)
    return QString::fromLatin1(names[Code]);
  return QStringLiteral("Unknown overshading %1").arg(Code);
}

// Codes count from 1: 4 gives "SAP table default", while 0 falls through to the unknown text.
QString TdmInputDataReport::SourceOfValueText(int Code) {
  static const char *const names[] = {"Calculated by person with suitable expertise",
                                      "Government approved scheme",
                                      "Not government approved scheme", "SAP table default"};
  if (Code >= 1 && Code <= 4)
    return QString::fromLatin1(names[Code - 1]);
  return QStringLiteral("Unknown source of value %1").arg(Code);
}

void TdmInputDataReport::FillTables() {
  CreateTables();
  // The wrapper element is optional. Its node stays null when the XML starts at "SAP-Report", and
  // WriteDwellingProjectInformation uses that to decide where the client fields come from.
  FSAPComplianceReportNode =
      FComplianceXMLDocument.firstChildElement(QStringLiteral("SAP-Compliance-Report"));
  if (!FSAPComplianceReportNode.isNull())
    FindChild(FSAPComplianceReportNode, QStringLiteral("SAP-Report"), FSapReportNode, true);
  else
    FindChild(FComplianceXMLDocument, QStringLiteral("SAP-Report"), FSapReportNode, true);
  FindReportNodes();
  FNextDataLinesId = 0;
  Database().transaction();
  // Commits when the function is left, also when a writer throws, so the transaction does not stay
  // open. The handle refers to the same connection as Database().
  struct TCommit {
    QSqlDatabase Db;
    ~TCommit() { Db.commit(); }
  } commit{Database()};
  WriteHeader();
  WriteProjectInformation();
  // Follows WriteProjectInformation so that the dwelling's values are the ones set last.
  WriteDwellingProjectInformation();
  WritePropertyDetails();
  WriteThermalBridges();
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

void TdmInputDataReport::WriteDwellingProjectInformation() {
  const TSAP_10_Dwelling *d = Dwelling();
  SetProjectInformationValue(QStringLiteral("PlotReference"), d->BuildingProjectRef);
  SetProjectInformationValue(QStringLiteral("SiteReference"), d->PlotNumber);
  // With the compliance wrapper present the client fields are left as they are; only a bare
  // "SAP-Report" takes them from the dwelling.
  if (!FSAPComplianceReportNode.isNull())
    return;
  SetProjectInformationValue(QStringLiteral("ClientName"), d->BuildingClient[0]);
  SetProjectInformationValue(QStringLiteral("ClientCompany"), d->BuildingClient[0]);
  // Entry 0 is the client name, so the address starts at entry 1, and later empty entries add no
  // comma: "1 High Street", "", "Leeds" gives "1 High Street, Leeds".
  QString address = d->BuildingClient[1];
  for (std::size_t i = 2; i < d->BuildingClient.size(); ++i)
    if (!d->BuildingClient[i].isEmpty())
      address += QStringLiteral(", ") + d->BuildingClient[i];
  SetProjectInformationValue(QStringLiteral("ClientAddress"), address);
}

void TdmInputDataReport::WritePropertyDetails() {
  const QString m2 = QStringLiteral("%1 m\u00B2");
  AddDataLine(PropertyDetails, QStringLiteral("Living area"),
              m2.arg(ChildText(FSapPropertDetailsNode, QStringLiteral("Living-Area"), true)));
  AddDataLine(PropertyDetails, QString());

  // The values of a storey, roof or wall; a missing one prints empty.
  const auto uValue = [this](const QDomElement &E) {
    const QString u = ChildText(E, QStringLiteral("U-Value"), false);
    // A U-value of exactly "0" counts as missing. The comparison is on the text, so "0.00" is
    // still printed.
    return u.isEmpty() || u.trimmed() == QLatin1String("0") ? QString()
                                                            : QStringLiteral("%1 W/m2K").arg(u);
  };
  // Unit is a pattern with a %1 for the number, so "45.2" with the area pattern becomes "45.2 m²".
  // An empty value gives an empty text instead of a lone unit.
  const auto withUnit = [this](const QDomElement &E, const char *Name, const QString &Unit) {
    const QString t = ChildText(E, QString::fromLatin1(Name), false);
    return t.isEmpty() ? QString() : Unit.arg(t);
  };
  const auto description = [this](const QDomElement &E) {
    return ChildText(E, QStringLiteral("Description"), false);
  };
  const std::vector<QDomElement> parts = ChildElements(FSapBuildingPartsNode);
  if (!parts.empty()) {
    // Floors, roofs and walls are listed from the first building part.
    const QDomElement &part = parts.front();
    QDomElement list;
    if (FindChild(part, QStringLiteral("SAP-Floor-Dimensions"), list, false))
      for (const QDomElement &storey : ChildElements(list))
        AddDataLine(PropertyDetails,
                    QStringLiteral("  ") +
                        FloorTypeText(ChildText(storey, QStringLiteral("Floor-Type"), false)),
                    withUnit(storey, "Total-Floor-Area", m2), uValue(storey),
                    withUnit(storey, "Storey-Height", QStringLiteral("%1 m")), description(storey));
    // Roofs and walls differ only in the names of their group and area elements. Their third value
    // stays empty because storeys put the height there, which keeps the description in the same
    // column for all three.
    const std::pair<const char *, const char *> groups[] = {{"SAP-Roofs", "Total-Roof-Area"},
                                                            {"SAP-Walls", "Total-Wall-Area"}};
    for (const auto &[group, area] : groups)
      if (FindChild(part, QString::fromLatin1(group), list, false))
        for (const QDomElement &e : ChildElements(list))
          AddDataLine(PropertyDetails,
                      QStringLiteral("  ") + ChildText(e, QStringLiteral("Name"), false),
                      withUnit(e, area, m2), uValue(e), QString(), description(e));
  }

  const TSAP_10_Dwelling *d = Dwelling();
  if (const TSAP_10_Data *data = d->SAP_10_Data())
    for (const auto &type : data->SAP10_OpeningTypes())
      AddDataLine(QStringLiteral("PropertyDetailsOpeningTypes"), type->Name(),
                  type->FrameTypeName(), type->GlazingGapTypeName(), type->OpeningTypeCodeName(),
                  type->Description());
  // A null collection ends the loop before its first pass, and elements without glass are passed
  // over.
  const TElementCollection *elements = d->GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TElement *element = elements->Objects(i);
    if (!element || !element->GlassCollection)
      continue;
    for (int k = 0; k < element->GlassCollection->Count(); ++k) {
      // The collection is read through its general type, so the cast picks out the SAP 10 openings
      // and skips other objects.
      const auto *opening =
          dynamic_cast<const TGlassElementSap10 *>(element->GlassCollection->Objects(k));
      if (!opening)
        continue;
      const TSAP10_OpeningType *type = opening->SAP10_OpeningType();
      // The openings of one element are written one after the other. ReportData relies on that
      // order, as it starts a new group wherever the element name changes.
      AddDataLine5(QStringLiteral("PropertyDetailsOpenings"), element->SAP_Name,
                   type ? type->Name() : QString(),
                   Format(QStringLiteral("%.2f m\u00B2"), opening->Area()),
                   Format(QStringLiteral("%.2f"), opening->GetGlassUvalue(false)),
                   OvershadingText(opening->Overshading()), opening->Description());
    }
  }
}

void TdmInputDataReport::WriteThermalBridges() {
  const TSAP_10_Dwelling *d = Dwelling();
  const int count = d->getNumberOfThermalBridges();
  // Bridges are numbered from 1 up to and including the count.
  for (int n = 1; n <= count; ++n) {
    QString id, description;
    double psi = 0, length = 0;              // [W/mK], [m]
    int type = 0, xmlSource = 0, source = 0; // xmlSource: 1 to 4 as the report names them
    // Fills all the variables in one call. The type and the second source code are received but
    // not printed; a bridge that comes back with an empty id gets no line.
    d->getNthThermalBridge(n, id, psi, length, description, type, xmlSource, source);
    if (id.isEmpty())
      continue;
    AddDataLine(QStringLiteral("ThermalBridges"), QStringLiteral("%1 %2").arg(id, description),
                Format(QStringLiteral("%.4f"), psi), Format(QStringLiteral("%.3f"), length),
                SourceOfValueText(xmlSource));
  }
}

void TdmInputDataReport::AfterMainHeatingSystem(const QDomElement &System, const QString &Section) {
  // No emitter element means no line, whereas a code outside 1 to 4 still prints, for example as
  // "Unknown (9)".
  const QString emitter = ChildText(System, QStringLiteral("Heat-Emitter-Type"), false);
  if (!emitter.isEmpty())
    AddDataLine(Section, QStringLiteral("Emitter Type"), EmitterTypeText(emitter));
}

void TdmInputDataReport::AfterSecondaryHeating(const QString &Section) {
  // Only "true", in upper or lower case, gives "Yes"; any other text, an empty one included, gives
  // "No".
  const auto yesNo = [this](const char *Name) {
    return ChildText(FSapPropertDetailsNode, QString::fromLatin1(Name), true).toLower() ==
                   QLatin1String("true")
               ? QStringLiteral("Yes")
               : QStringLiteral("No");
  };
  const QString gas = yesNo("Gas-Smart-Meter-Present");
  const QString electric = yesNo("Electricity-Smart-Meter-Present");
  AddDataLine(Section, QStringLiteral("Gas smart meter present"), gas);
  AddDataLine(Section, QStringLiteral("Electric smart meter present"), electric);
}

TReportData TdmInputDataReport::ReportData() const {
  TReportData data = TdmScottishComplianceReport::ReportData();
  // The openings with a group row wherever the element changes.
  TReportDataset openings;
  openings.Name = QStringLiteral("Openings");
  openings.Columns =
      QStringList{QStringLiteral("GroupTitle"), QStringLiteral("Value1"), QStringLiteral("Value2"),
                  QStringLiteral("Value3"),     QStringLiteral("Value4"), QStringLiteral("Value5")};
  QString element;
  // Needed because element starts empty: without it, a first element with an empty name would get
  // no group row.
  bool first = true;
  for (const QStringList &line : DataLines()) {
    if (line.value(0) != QLatin1String("PropertyDetailsOpenings"))
      continue;
    // Only neighbouring lines are compared. Openings of W1, W1 and W2 give five rows: the W1
    // title, its two openings, the W2 title and its opening. A name that returns later gets a new
    // title row.
    if (first || line.value(1) != element) {
      element = line.value(1);
      first = false;
      openings.Rows.push_back({element, {}, {}, {}, {}, {}});
    }
    // Opening rows leave GroupTitle empty and title rows fill nothing else. Index 0 of a line is
    // its section and 1 its title, so the five values sit at 2 to 6.
    openings.Rows.push_back(
        {QString(), line.value(2), line.value(3), line.value(4), line.value(5), line.value(6)});
  }
  data.Datasets.push_back(std::move(openings));
  return data;
}

TBandLayout TdmInputDataReport::Layout() const {
  // Both counts are filled by the call below, and the layout is built to match them.
  int networks = 0, systems = 0;
  CountHeatingBlocks(networks, systems);
  return InputDataReportLayout(networks, systems);
}

std::vector<std::pair<QString, QString>> TdmInputDataReport::frxReportBeforePrint() const {
  // The 1b and 1c headings follow the lines written, as in the compliance report.
  std::vector<std::pair<QString, QString>> texts =
      TdmScottishComplianceReport::frxReportBeforePrint();
  // Bound by reference, so the changes land in the list that is returned. Texts under other names
  // keep what the compliance report gave them.
  for (auto &[name, text] : texts)
    if (name == QLatin1String("MemoTitle"))
      text = QStringLiteral("SAP INPUT DATA");
    else if (name == QLatin1String("MemoNotForBuildingControlSubmission"))
      text.clear();
  return texts;
}

void TdmInputDataReport::PrintReport(const QString &aFilename) {
  // Without a file name the base class prepares and shows the report, so PrepareReport is called
  // here only for the export.
  if (aFilename.isEmpty()) {
    TdmScottishComplianceReport::PrintReport();
    return;
  }
  PrepareReport();
  QString error;
  if (!dmUniqueFrxExport().ExportToFile(Prepared(), aFilename, error))
    throw EComplianceReport(error, Names().Unit);
}
