/*
 * Builds a SAP-Compliance-Report around the SAP-Report it is given and completes it with client,
 * heating, product and assessor data. The constructor does all of this: it parses the input, takes
 * the current dwelling and calls Generate, which writes the new document as text, parses that text
 * and then edits the resulting tree. GetComplianceXML only serialises the finished tree. A missing
 * required element raises EComplianceXML out of the constructor, so no half-filled object reaches
 * a caller. The input tree itself is not changed.
 */
#include "uComplianceXML.h"

#include "SAP10HeatingObjects.h"
#include "SAP_10_Data.h"
#include "Sap10ProductRecords.h"
#include "uBuilding.h"
#include "uQelSingle.h"
#include "uXML_Base_Generation.h"
#include "uXML_SAP10_Generation.h"

#include <QDomNodeList>
#include <QTextStream>

namespace {

QString ParseError(const QString &What, const QString &Error, int Line, int Column) {
  // The parser's message is inserted last, so a percent sequence inside it is not replaced by a
  // later argument.
  return QStringLiteral("%1 is not well-formed XML (line %2, column %3): %4")
      .arg(What)
      .arg(Line)
      .arg(Column)
      .arg(Error);
}

// A direct child by name; a missing one raises "Element %s not found in %s".
QDomElement Required(const QDomElement &Parent, const QString &Name) {
  // Looks at direct children only; an element of that name deeper in the tree does not count.
  QDomElement e = Parent.firstChildElement(Name);
  if (e.isNull())
    throw EComplianceXML(QStringLiteral("Element %1 not found in %2").arg(Name, Parent.tagName()));
  return e;
}

// A path of required children below Parent.
QDomElement RequiredPath(QDomElement Parent, std::initializer_list<const char *> Names) {
  // Parent is a handle passed by value. Stepping it down leaves the caller's variable alone, while
  // the returned element still refers to the same tree.
  for (const char *name : Names)
    Parent = Required(Parent, QString::fromLatin1(name));
  return Parent;
}

// A new last child with a text value (the serializer escapes it).
void Append(QDomElement &Parent, const QString &Name, const QString &Value) {
  // A node has to be created by the document it will live in, which is why the owner is asked for
  // first.
  QDomDocument doc = Parent.ownerDocument();
  QDomElement e = doc.createElement(Name);
  // An empty value still writes the element, only without a text node.
  if (!Value.isEmpty())
    e.appendChild(doc.createTextNode(Value));
  // New elements go behind the existing children, so the order of the Append calls is the order in
  // the output.
  Parent.appendChild(e);
}

// Replaces the whole content, child elements included. The element is a shared handle, so the
// change reaches the tree although it is passed by value.
void SetText(QDomElement Element, const QString &Value) {
  while (!Element.firstChild().isNull())
    Element.removeChild(Element.firstChild());
  if (!Value.isEmpty())
    Element.appendChild(Element.ownerDocument().createTextNode(Value));
}

} // namespace

TComplianceXML::TComplianceXML(const QString &aCalcXML)
    : FCalcXML(aCalcXML), FComplianceData(std::make_unique<TComplianceData>()) {
  QString error;
  int line = 0;
  int column = 0;
  if (!FCalcXMLDocument.setContent(FCalcXML, &error, &line, &column))
    throw EComplianceXML(ParseError(QStringLiteral("The EPC XML"), error, line, column));
  // Has to be set before Generate, which refuses to run without a dwelling and reads it
  // throughout.
  FSAP_10_Dwelling = CurrentSAP10Dwelling();
  Generate();
}

TComplianceXML::~TComplianceXML() = default;

QString TComplianceXML::GetComplianceXML() const {
  QString text;
  QTextStream stream(&text);
  // Saving a single element writes no XML declaration, so it is put in front by hand.
  FSAPComplianceReportNode.save(stream, 1);
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + text;
}

// Appends the declaration, the wrapper element, the report and the client data to FComplianceXML.
// Generate joins these pieces and parses them, so the tags opened here must also be closed here.
void TComplianceXML::WriteTextualForm(const QDomElement &SapReport) {
  const QString host = QString::fromLatin1(EpcRegisterSchemaHost);
  const QString ns = host + QStringLiteral("/xsd/sap");
  FComplianceXML << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  FComplianceXML << QStringLiteral("<SAP-Compliance-Report xmlns=\"%1\" "
                                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                   "xsi:schemaLocation=\"%1 %2/xsd/SAP/Templates/SAP-Report.xsd\">")
                        .arg(ns, host);
  QString report;
  QTextStream stream(&report);
  // The report is copied as text, so later edits act on the copy and not on FCalcXMLDocument.
  SapReport.save(stream, 1);
  FComplianceXML << report;

  // Entries 0 to 5 are read below, so the client record needs at least six.
  const auto &c = FSAP_10_Dwelling->BuildingClient;
  auto line = [this](const char *Name, const QString &Value) {
    // This part is raw text, so the values must be escaped here; texts added later as DOM nodes
    // are escaped on saving. Name and value go into one arg call, so a "%1" typed by a user stays
    // as it is.
    FComplianceXML << QStringLiteral("<%1>%2</%1>").arg(QLatin1String(Name), XmlEscape(Value));
  };
  line("Client-Name", c[0]);
  line("Client-Company", c[0]);
  FComplianceXML << QStringLiteral("<Client-Address>");
  line("Address-Line-1", c[1]);
  line("Address-Line-2", c[2]);
  line("Address-Line-3", c[3]);
  line("Post-Town", c[4]);
  line("Postcode", c[5].toUpper());
  FComplianceXML << QStringLiteral("</Client-Address>");
  FComplianceXML << QStringLiteral("</SAP-Compliance-Report>");
}

void TComplianceXML::Generate() {
  if (!FSAP_10_Dwelling)
    throw EComplianceXML(QStringLiteral("FSAP_10_Dwelling not set in TComplianceXML.Generate"));
  const QDomElement calcRoot = FCalcXMLDocument.documentElement();
  // The plain tag name is compared, so a root with a namespace prefix or any other report type is
  // refused before anything is written.
  if (calcRoot.tagName() != QLatin1String("SAP-Report"))
    throw EComplianceXML(QStringLiteral("Element SAP-Report not found"));
  WriteTextualForm(calcRoot);

  QString error;
  int line = 0;
  int column = 0;
  // Parsing the joined text makes wrapper and report one tree that can be edited, and a malformed
  // piece is reported here before any edit starts.
  if (!FComplianceXMLDocument.setContent(FComplianceXML.join(QStringLiteral("\r\n")), &error, &line,
                                         &column))
    throw EComplianceXML(
        ParseError(QStringLiteral("The compliance document"), error, line, column));
  FSAPComplianceReportNode = FComplianceXMLDocument.documentElement();
  if (FSAPComplianceReportNode.tagName() != QLatin1String("SAP-Compliance-Report"))
    throw EComplianceXML(QStringLiteral("Element SAP-Compliance-Report not found"));

  TSAP_10_Dwelling &d = *FSAP_10_Dwelling;
  const TComplianceData &data = *FComplianceData;
  // The elements fetched from here on are handles into FComplianceXMLDocument, so each Append or
  // removal shows up directly in FSAPComplianceReportNode.
  QDomElement report = Required(FSAPComplianceReportNode, QStringLiteral("SAP-Report"));

  // The system's own section does not leave the system.
  const QDomElement own = report.firstChildElement(QStringLiteral("QEL-SAP-Project"));
  // The section is optional, and it is removed from the new tree only.
  if (!own.isNull())
    report.removeChild(own);

  // Main heating and its controls.
  QDomElement details = RequiredPath(report, {"SAP10-Data", "SAP-Property-Details"});
  QDomElement heating = Required(details, QStringLiteral("SAP-Heating"));
  // Adds its elements inside Main-Heating, while the calls that follow add theirs directly to
  // SAP-Heating, behind the children already there.
  AddMainHeating(heating);

  // Secondary heating and hot-water controls.
  Append(heating, QStringLiteral("Secondary-Heating-Commisioning-Certificate"),
         data.SecondaryHeatingCommisioningCertificate);
  Append(heating, QStringLiteral("Secondary-Heating-Installation-Engineer"),
         data.SecondaryHeatingInstallationEngineer);
  Append(heating, QStringLiteral("Hot-Water-Controls-Manufacturer"),
         data.HotWaterControlsManufacturer);
  Append(heating, QStringLiteral("Hot-Water-Controls-Model"), data.HotWaterControlsModel);

  // The site and plot references.
  QDomElement header = Required(report, QStringLiteral("Report-Header"));
  QDomElement property = Required(header, QStringLiteral("Property"));
  Append(property, QStringLiteral("Site-Reference"), d.PlotNumber);
  Append(property, QStringLiteral("Plot-Reference"), d.BuildingProjectRef);

  // Thermal bridges and floor names, in every building part.
  const QDomElement parts = details.firstChildElement(QStringLiteral("SAP-Building-Parts"));
  // Building parts, bridges and floors are optional: a missing container is a null element, and
  // the loop over its children does not run.
  for (QDomElement part = parts.firstChildElement(QStringLiteral("SAP-Building-Part"));
       !part.isNull(); part = part.nextSiblingElement(QStringLiteral("SAP-Building-Part"))) {
    const QDomElement bridges = part.firstChildElement(QStringLiteral("SAP-Thermal-Bridges"));
    for (QDomElement b = bridges.firstChildElement(QStringLiteral("SAP-Thermal-Bridge"));
         !b.isNull(); b = b.nextSiblingElement(QStringLiteral("SAP-Thermal-Bridge")))
      Append(b, QStringLiteral("Psi-Value-Calculation-Reference"),
             data.PsiValueCalculationReference);
    // The number is the position among all children, the own exposed floors included.
    const QDomElement floors = part.firstChildElement(QStringLiteral("SAP-Floor-Dimensions"));
    int position = 0;
    for (QDomElement f = floors.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
      // Counted before the tag is tested. If the first child is some other element and the second
      // a SAP-Floor-Dimension, that floor becomes "Name 2".
      ++position;
      if (f.tagName() == QLatin1String("SAP-Floor-Dimension"))
        Append(f, QStringLiteral("Name"), QStringLiteral("Name %1").arg(position));
    }
  }

  // Certificates the service asks for.
  QDomElement ventilation = details.firstChildElement(QStringLiteral("SAP-Ventilation"));
  // Unlike the heating section, ventilation and energy source may be absent; their certificate
  // elements are then left out.
  if (!ventilation.isNull())
    Append(ventilation, QStringLiteral("Pressure-Test-Certificate-Number"),
           data.PressureTestCertificateNumber);
  QDomElement energy = details.firstChildElement(QStringLiteral("SAP-Energy-Source"));
  if (!energy.isNull())
    Append(energy, QStringLiteral("Hydro-Electric-Certificate"), data.HydroElectricCertificate);

  // The assessor as the settings hold them now.
  AddHomeInspector(header);
}

// Fills the first Main-Heating only, from the dwelling's product records. Each element is appended
// in every case and stays empty where no data applies, so the structure does not depend on the
// heating chosen.
void TComplianceXML::AddMainHeating(QDomElement &SapHeating) {
  QDomElement mainHeating = RequiredPath(SapHeating, {"Main-Heating-Details", "Main-Heating"});
  const TSAP_10_Dwelling &d = *FSAP_10_Dwelling;
  const TSAP_10_Data &t = *d.SAP_10_Data();
  // Product details are used only when the boiler efficiency comes from the database. With any
  // other source both branches below are skipped and the four texts stay empty.
  const bool fromDatabase = t.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs;
  const TSAP10HeatingSystem *system = t.GetPrimeHeatingSystem();
  QString manufacturer, model, efficiency, systemType;
  if (!t.IsHeatPump() && fromDatabase) {
    // Without a boiler record the product texts stay empty, but the system type is still filled
    // in.
    if (d.Boiler) {
      manufacturer = d.Boiler->Manu;
      model = d.Boiler->Model;
      efficiency = d.Boiler->BoilerClass;
    }
    // The prime heating system can be null, which gives an empty type.
    systemType = system ? system->SystemName() : QString();
  } else if (d.HeatPump() && fromDatabase) {
    manufacturer = d.HeatPump()->Manu;
    model = d.HeatPump()->Model;
    efficiency = d.HeatPump()->EnergyEfficiencyClass;
    systemType = system ? system->SystemName() : QString();
  }
  Append(mainHeating, QStringLiteral("Main-Heating-Manufacturer"), manufacturer);
  Append(mainHeating, QStringLiteral("Main-Heating-Model"), model);
  Append(mainHeating, QStringLiteral("Main-Heating-Efficiency"), efficiency);
  Append(mainHeating, QStringLiteral("Main-Heating-System-Type"), systemType);
  // Certificate and engineer are written as empty elements, whatever the heating is.
  Append(mainHeating, QStringLiteral("Main-Heating-Commissioning-Certificate"), QString());
  Append(mainHeating, QStringLiteral("Main-Heating-Installation-Engineer"), QString());

  const THeatingControlSAP10 *control = d.HeatingControlPCDF;
  // A control counts only with an index above 0. The null test comes first and also covers the
  // uses below, which read the control only when this is true.
  const bool hasControl = control && control->Index() > 0;
  Append(mainHeating, QStringLiteral("Heating-Controller-Function"),
         hasControl ? control->HeatGeneratorControlRequirements() : QString());
  Append(mainHeating, QStringLiteral("Heating-Controller-Ecodesign-Class"),
         hasControl ? QString::number(control->EcodesignCategory()) : QString());
  Append(mainHeating, QStringLiteral("Heating-Controller-Manufacturer"),
         hasControl ? control->Manu() : QString());
  Append(mainHeating, QStringLiteral("Heating-Controller-Model"),
         hasControl ? control->Model() : QString());
}

// Overwrites elements that the report must already contain, where the other steps append new ones.
// A missing one raises EComplianceXML, so the input needs the complete Home-Inspector section.
void TComplianceXML::AddHomeInspector(QDomElement &ReportHeader) {
  const TAssessorRecord &a = QelSettings().Assessor;
  const QDomElement inspector = Required(ReportHeader, QStringLiteral("Home-Inspector"));
  // Looks up a direct child of Home-Inspector and replaces its content; an empty setting therefore
  // empties the element.
  auto set = [&inspector](const char *Name, const QString &Value) {
    SetText(Required(inspector, QString::fromLatin1(Name)), Value);
  };
  set("Name",
      QStringLiteral("%1 %2 %3 %4")
          .arg(a.AssessorPrefix, a.AssessorFirstName, a.AssessorLastName, a.AssessorSuffix));
  set("Notify-Lodgement", QStringLiteral("Y"));
  set("Fax", a.AssessorCompanyFax);
  set("Company-Name", a.AssessorCompanyName);
  set("Telephone", a.AssessorCompanyPhone);
  set("Web-Site", a.AssessorCompanyURL);
  set("E-Mail", a.AssessorCompanyEmail);
  set("Scheme-Name", a.AssessorSchemeName);
  // The scheme's web-site address comes with the scheme's definitions, a setting.
  set("Scheme-Web-Site", a.AssessorCertificationSchemeURL);
  // The certificate number sits one level deeper, below Identification-Number, so the helper above
  // cannot reach it.
  SetText(Required(Required(inspector, QStringLiteral("Identification-Number")),
                   QStringLiteral("Certificate-Number")),
          a.AssessorAccreditationNumber);
  const QDomElement address = Required(inspector, QStringLiteral("Contact-Address"));
  const QString lines[] = {a.AssessorCompanyAddress1, a.AssessorCompanyAddress2,
                           a.AssessorCompanyAddress3};
  // Address lines without text are skipped: their elements need not exist, and an existing one
  // keeps its content. With only the second line filled, Address-Line-2 is required and the other
  // two are not looked up.
  for (int i = 0; i < 3; ++i)
    if (!lines[i].isEmpty())
      SetText(Required(address, QStringLiteral("Address-Line-%1").arg(i + 1)), lines[i]);
  // The fourth company address line holds the town. Town and postcode are written even when empty,
  // so both elements must be present.
  SetText(Required(address, QStringLiteral("Post-Town")), a.AssessorCompanyAddress4);
  SetText(Required(address, QStringLiteral("Postcode")), a.AssessorCompanyPostcode);
}
