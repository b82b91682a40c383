// The input data report's tables from hand-built results XML and a dwelling, and the report
// printed to PDF and read back.

#include "../sapmodel/Sap10ValidDwelling.h"
#include "InputDataXmlBuilder.h"
#include "ReportsTestSupport.h"
#include "uBuilding.h"
#include "udmInputDataReport.h"
#include "udmUniqueFrxExport.h"

#include <QFile>
#include <functional>
#include <map>
#include <optional>

using namespace reportstest;

namespace {

// Loads built results XML and a dwelling into TdmInputDataReport and checks the lines it makes,
// the heading texts, the errors and the printed PDF. LoadXml comes first each time; after it
// DataLines, ProjectInformationValue, frxReportBeforePrint or PrintReport show what came of the
// two inputs. Most line checks are rows of a table: each alters the XML or the dwelling and names
// lines that must or must not be there. SetUp provides the dwelling, which the table test replaces
// for every case.
class InputDataReportModule : public TReportsTest {
protected:
  void SetUp() override {
    TReportsTest::SetUp();
    FDwelling = std::make_unique<TValidSap10Dwelling>();
  }
  void TearDown() override {
    FDwelling.reset();
    TReportsTest::TearDown();
  }
  // Gives the lines of a section in report order. An empty title matches every title, which lets a
  // case rule out a whole section.
  static std::vector<QStringList> Lines(const TdmInputDataReport &M, const QString &Section,
                                        const QString &Title = {}) {
    std::vector<QStringList> found;
    // value() gives an empty string when a line is too short, so lines of any length can be
    // compared.
    for (const QStringList &l : M.DataLines())
      if (l.value(0) == Section && (Title.isEmpty() || l.value(1) == Title))
        found.push_back(l);
    return found;
  }
  std::unique_ptr<TValidSap10Dwelling> FDwelling;
};

// Columns of a five-value line after the ID.
enum { cSection, cTitle, cV1, cV2, cV3, cV4, cV5, cStatus };

// Lists only the columns a case cares about. An empty text demands an empty column, while a column
// left out is not checked.
struct TLine {
  const char *Section;
  const char *Title;
  std::vector<std::pair<int, QString>> Columns;
};

// Present names lines that must be found, and further lines do no harm. Absent names section and
// title of lines that must not occur; with an empty title it forbids the whole section, as
// {"4-SEC", ""} does.
struct TCase {
  const char *Name;
  std::function<void(TInputXml &, TValidSap10Dwelling &)> Change;
  std::vector<TLine> Present;
  std::vector<std::pair<const char *, const char *>> Absent;
};

// The category decides whether the report has a section for the secondary system: the default 10
// gives 4-SEC, while 9, used by one case, gives none.
QString Room(int Category = 10) {
  return QStringLiteral("<Secondary-Heating-Category>%1</Secondary-Heating-Category>"
                        "<Secondary-Fuel-Type>1</Secondary-Fuel-Type>")
      .arg(Category);
}

const std::vector<TCase> &Cases() {
  const QString m2 = QStringLiteral(" m\u00B2");
  // Static, so the table is built on the first call and the reference returned stays good. The
  // texts made with m2 are stored in it, so nothing refers to that local afterwards.
  static const std::vector<TCase> cases = {
      {"StoreysRoofsAndWalls",
       [](TInputXml &, TValidSap10Dwelling &) {},
       {{"PropertyDetails", "Living area", {{cV1, "21.5" + m2}}},
        {"PropertyDetails",
         "  Ground Floor",
         {{cV1, "50" + m2}, {cV2, "0.25 W/m2K"}, {cV3, "2.5 m"}, {cV4, "Slab"}}},
        {"PropertyDetails", "  Upper Floor", {{cV2, ""}, {cV3, "2.4 m"}, {cV4, ""}}},
        {"PropertyDetails", "  Unknown 9", {{cV1, ""}}},
        {"PropertyDetails", "  Roof (1)", {{cV1, "50" + m2}, {cV2, "0.15 W/m2K"}, {cV3, ""}}},
        {"PropertyDetails", "  Walls (1)", {{cV1, "100" + m2}, {cV4, "Cavity"}}}},
       {}},
      {"OpeningTypesAndOpeningsFromTheDwelling",
       [](TInputXml &, TValidSap10Dwelling &) {},
       {{"PropertyDetailsOpeningTypes", "Windows (1)", {{cV4, ""}}},
        {"PropertyDetailsOpeningTypes", "Doors (1)", {}},
        // The wall's openings in the order of its collection (the door first).
        {"PropertyDetailsOpenings",
         "Walls (1)",
         {{cV1, "Doors (1)"},
          {cV2, "2.00" + m2},
          {cV3, "1.80"},
          {cV4, "Average or unknown (20-60 % sky blocked)"},
          {cV5, ""}}}},
       {}},
      {"JunctionFormats",
       [](TInputXml &, TValidSap10Dwelling &d) {
         // Fields are parted by bars. E3 and Sill join to form the title, the fourth field prints
         // first with four decimals, 0.05 as 0.0500, and the third follows with three, 12.5 as
         // 12.500.
         d.D().SetAS(2, QStringLiteral("E3|Sill|12.5|0.05|0|2\u00AC"));
       },
       {{"ThermalBridges",
         "E3 Sill",
         {{cV1, "0.0500"}, {cV2, "12.500"}, {cV3, "Government approved scheme"}}}},
       {}},
      {"EmitterAfterEfficiencyAndMetersInTheLastMainBlock",
       [](TInputXml &x, TValidSap10Dwelling &) {
         // The emitter stands after the efficiency in the first block only; the second is a plain
         // boiler. So "Underfloor" in 4-1 shows that the emitter is found there and read from its
         // own block.
         x.Xml.MainHeating =
             QStringLiteral("<Main-Heating><Main-Heating-Category>2</Main-Heating-Category>"
                            "<Main-Fuel-Type>1</Main-Fuel-Type><Main-Heating-Efficiency>89"
                            "</Main-Heating-Efficiency><Heat-Emitter-Type>2</Heat-Emitter-Type>"
                            "</Main-Heating>") +
             Boiler();
         // With category 9 there is no 4-SEC for the meter lines to go to, so they stay in the
         // last main block, 4-2, and must not show in 4-1.
         x.Xml.HeatingExtra += Room(9);
       },
       {{"4-1", "Emitter Type", {{cV1, "Underfloor"}}},
        {"4-2", "Gas smart meter present", {{cV1, "Yes"}}},
        {"4-2", "Electric smart meter present", {{cV1, "No"}}}},
       {{"4-SEC", ""}, {"4-1", "Gas smart meter present"}}},
      {"MetersWithARoomHeaterSecondary",
       [](TInputXml &x, TValidSap10Dwelling &) {
         // Two main blocks, so that a 4-2 exists where the meter lines could have gone. They have
         // to move on to 4-SEC instead.
         x.Xml.MainHeating = Boiler() + Boiler();
         x.Xml.HeatingExtra += Room();
       },
       {{"4-SEC", "Gas smart meter present", {{cV1, "Yes"}}},
        {"4-SEC", "Electric smart meter present", {{cV1, "No"}}}},
       {{"4-2", "Gas smart meter present"}}},
      {"UnknownEmitter",
       [](TInputXml &x, TValidSap10Dwelling &) {
         // Puts an emitter code without a text of its own before the closing tag. The report must
         // show the number, "Unknown (7)", rather than drop the line.
         x.Xml.MainHeating.replace(
             QStringLiteral("</Main-Heating>"),
             QStringLiteral("<Heat-Emitter-Type>7</Heat-Emitter-Type></Main-Heating>"));
       },
       {{"4-1", "Emitter Type", {{cV1, "Unknown (7)"}}}},
       {}},
      {"LightsNinetyAndEighty",
       [](TInputXml &x, TValidSap10Dwelling &) {
         // The higher value comes first, so taking the first light would give 90. The lowest, 80,
         // is the one compared with the limit of 75.0, and it passes.
         x.Xml.Lighting = QStringLiteral(
             "<SAP-Lighting><Fixed-Lights><Fixed-Light><Lighting-Efficacy>90</Lighting-Efficacy>"
             "</Fixed-Light><Fixed-Light><Lighting-Efficacy>80</Lighting-Efficacy></Fixed-Light>"
             "</Fixed-Lights></SAP-Lighting>");
       },
       {{"7", "Lowest light fitting efficacy", {{cV1, "80"}, {cV2, "75.0"}, {cStatus, "Pass"}}}},
       {}},
      {"NorthernIrelandGetsAchievedValuesOnly",
       [](TInputXml &, TValidSap10Dwelling &d) { d.D().Country = id_NortherIreland; },
       {{"2", "External Walls", {{cV1, ""}, {cStatus, ""}}}},
       {}},
      {"EnglandKeepsItsLimits",
       [](TInputXml &, TValidSap10Dwelling &) {},
       {{"2", "External Walls", {{cV1, "0.26"}, {cStatus, "Pass"}}}},
       {}},
  };
  return cases;
}

} // namespace

TEST_F(InputDataReportModule, LinesOfEachCase) {
  for (const TCase &c : Cases()) {
    SCOPED_TRACE(c.Name);
    // Made anew for each case, as Change may have set a country or junctions on the one before.
    FDwelling = std::make_unique<TValidSap10Dwelling>();
    TInputXml xml;
    c.Change(xml, *FDwelling);
    TdmInputDataReport module;
    ASSERT_NO_THROW(module.LoadXml(xml.Build(), &FDwelling->D()));
    for (const TLine &e : c.Present) {
      // Only the first line of that section and title is compared below. For the openings of
      // "Walls (1)" that is the door, which is why the order of the collection counts there.
      const auto found = Lines(module, QLatin1String(e.Section), QString::fromUtf8(e.Title));
      // Stops before front() is called on an empty list.
      ASSERT_FALSE(found.empty()) << e.Section << " '" << e.Title << "'";
      for (const auto &[column, text] : e.Columns)
        EXPECT_EQ(found.front().value(column), text) << e.Title << " column " << column;
    }
    for (const auto &[section, title] : c.Absent)
      EXPECT_TRUE(Lines(module, QLatin1String(section), QString::fromUtf8(title)).empty())
          << section << " " << title;
  }
}

TEST_F(InputDataReportModule, ResultsWithoutTheWrapperTakeTheClientFromTheDwelling) {
  struct TClient {
    std::array<QString, 6> Fields;
    const char *Address;
  };
  const TClient clients[] = {
      {{"A Client", "A", "", "", "", "P"}, "A, P"},
      {{"B Client", "1 Road", "Flat 2", "Area", "Town", "AB1 2CD"},
       "1 Road, Flat 2, Area, Town, AB1 2CD"},
  };
  // The first field is the client's name, and the other five are joined with commas to form the
  // address. Empty ones are left out with their comma: "A", three empty fields and "P" give "A,
  // P".
  for (const TClient &c : clients) {
    FDwelling->D().BuildingClient = c.Fields;
    FDwelling->D().BuildingProjectRef = QStringLiteral("Site 7");
    FDwelling->D().PlotNumber = QStringLiteral("Plot 9");
    TInputXml xml;
    // Leaves out the outer element that carries the client's details, so the module has to turn to
    // the dwelling for them.
    xml.Wrapped = false;
    TdmInputDataReport module;
    ASSERT_NO_THROW(module.LoadXml(xml.Build(), &FDwelling->D()));
    EXPECT_EQ(module.ProjectInformationValue(QStringLiteral("ClientName")), c.Fields[0]);
    // The dwelling has a single name field, and it fills both the client's name and the company.
    EXPECT_EQ(module.ProjectInformationValue(QStringLiteral("ClientCompany")), c.Fields[0]);
    EXPECT_EQ(module.ProjectInformationValue(QStringLiteral("ClientAddress")),
              QString::fromUtf8(c.Address));
    EXPECT_EQ(module.ProjectInformationValue(QStringLiteral("PlotReference")),
              QStringLiteral("Site 7"));
    EXPECT_EQ(module.ProjectInformationValue(QStringLiteral("SiteReference")),
              QStringLiteral("Plot 9"));
  }
  // With the wrapper the client comes from the reply.
  TdmInputDataReport module;
  module.LoadXml(TInputXml().Build(), &FDwelling->D());
  // The dwelling still holds "B Client" from the last round of the loop, so "A Client" can only
  // have come from the XML.
  EXPECT_EQ(module.ProjectInformationValue(QStringLiteral("ClientName")),
            QStringLiteral("A Client"));
  EXPECT_EQ(module.ProjectInformationValue(QStringLiteral("ClientAddress")),
            QStringLiteral("Place, SK1 1AB"));
}

TEST_F(InputDataReportModule, FailuresNameWhatIsWrong) {
  struct TFailure {
    const char *Name;
    // A function and not a finished text, so each row can change a builder of its own before the
    // XML is made.
    std::function<QString()> Xml;
    const char *Message;
  };
  const TFailure failures[] = {
      {"NoLivingArea",
       [] {
         TInputXml x;
         x.LivingArea.clear();
         return x.Build();
       },
       "Element Living-Area not found in SAP-Property-Details"},
      {"NoGasMeter",
       [] {
         TInputXml x;
         // Puts the electricity meter in alone, so the gas meter is the element that cannot be
         // found.
         x.SmartMeters = QStringLiteral(
             "<Electricity-Smart-Meter-Present>true</Electricity-Smart-Meter-Present>");
         return x.Build();
       },
       "Element Gas-Smart-Meter-Present not found in SAP-Property-Details"},
      {"WrapperWithoutReport",
       [] {
         return QStringLiteral("<SAP-Compliance-Report><Client-Name/></SAP-Compliance-Report>");
       },
       "Element SAP-Report not found in SAP-Compliance-Report"},
      {"NeitherTopElement", [] { return QStringLiteral("<Error>busy</Error>"); },
       "Element SAP-Report not found in #document"},
  };
  for (const TFailure &f : failures) {
    SCOPED_TRACE(f.Name);
    TdmInputDataReport module;
    try {
      module.LoadXml(f.Xml(), &FDwelling->D());
      // Reached only if LoadXml returned. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "no exception";
    } catch (const EComplianceReport &e) {
      // The message names the element and the parent it was looked for in. For a reply with
      // neither top element that parent is the document itself, hence "#document".
      EXPECT_EQ(e.Message(), QString::fromUtf8(f.Message));
      EXPECT_EQ(e.Unit(), QStringLiteral("udmInputDataReport"));
    }
  }
}

TEST_F(InputDataReportModule, PdfListsEveryOpeningTypeThenTheOpeningsByElement) {
  // Two elements of two openings each (elements and openings in the order of their sorted
  // collections), and four opening types.
  TValidSap10Dwelling &d = *FDwelling;
  // The dwelling already has a window and a door type, and its wall two openings of 2.00 and
  // 10.00. Two rooflight types and two roof openings make up the four types and two elements that
  // the order below goes through.
  TElement *roof = d.Element(QStringLiteral("roof"));
  TValidSap10Dwelling::AddOpening(
      roof, d.AddOpeningType("Rooflight (1)", otcRoofWindow, 1.6, sgtDouble), 1.25);
  TValidSap10Dwelling::AddOpening(
      roof, d.AddOpeningType("Rooflight (2)", otcRoofWindow, 1.5, sgtDouble), 0.75);
  d.D().SetAS(2, QStringLiteral("E3|Sill|12.5|0.05|0|2\u00AC"));
  TInputXml xml;
  // Code 1 is printed as "Radiators", which the list below looks for under "Emitter Type".
  xml.Xml.MainHeating.replace(
      QStringLiteral("</Main-Heating>"),
      QStringLiteral("<Heat-Emitter-Type>1</Heat-Emitter-Type></Main-Heating>"));
  TdmInputDataReport module;
  module.LoadXml(xml.Build(), &FDwelling->D());
  const QString file = FRoot.filePath(QStringLiteral("inputs.pdf"));
  module.PrintReport(file);
  ASSERT_TRUE(QFile::exists(file));
  const TPdfText pdf = ReadPdfFile(file);
  ASSERT_GE(pdf.Pages, 1);
  const QString text = Normalized(pdf.All());
  QFile pdfFile(file);
  ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
  // The number of pages saved as pictures must match the pages read from the same PDF.
  EXPECT_EQ(SavePdfPagesAsPng(pdfFile.readAll(), QStringLiteral("input_data_report")), pdf.Pages);
  const QStringList order{"SAP INPUT DATA",
                          "Project Information",
                          "Client Details",
                          "Property Details",
                          "Living area",
                          "Ground Floor",
                          "Opening Types",
                          "Windows (1)",
                          "Doors (1)",
                          "Rooflight (1)",
                          "Rooflight (2)",
                          "Openings",
                          "Roof (1)",
                          "1.25",
                          "0.75",
                          "Walls (1)",
                          "2.00",
                          "10.00",
                          "Thermal Bridges",
                          "E3 Sill",
                          "0.0500",
                          "12.500",
                          "1. Regulatory Compliance Checks",
                          "Emitter Type",
                          "Radiators",
                          "Gas smart meter present",
                          "Calculated by"};
  // Each text is looked for behind the end of the one before, so the list checks the order as well
  // as the presence. "2.00" counts only after "Walls (1)", wherever else it may stand.
  qsizetype at = 0;
  for (const QString &t : order) {
    const qsizetype found = text.indexOf(t, at);
    EXPECT_GE(found, 0) << qPrintable(t) << " not after position " << at;
    // After a miss the position stays where it was, so one absent text is reported once and the
    // rest are still checked from the last hit.
    if (found >= 0)
      at = found + t.size();
  }
  // These two phrases belong to the compliance report, which the input data report must not
  // repeat.
  EXPECT_EQ(Occurrences(text, QStringLiteral("Domestic Technical Handbook")), 0);
  EXPECT_EQ(Occurrences(text, QStringLiteral("not a complete report of regulations")), 0);
  // The title comes from the report, the compliance title never shows.
  EXPECT_EQ(Occurrences(text, QStringLiteral("Regulations Compliance Report")), 0);
}

TEST_F(InputDataReportModule, HeadingsFollowTheLinesWritten) {
  struct TCase {
    const char *Name;
    QString EnergyUse;
    const char *Memo1b;
    const char *Memo1c;
  };
  const TCase cases[] = {
      {"PrimaryAndFabric", TComplianceXml().EnergyUse,
       "1b. Target primary energy rate and dwelling primary energy rate",
       "1c. Target fabric energy efficiency and dwelling fabric energy efficiency"},
      {"DeliveredAndDemand",
       QStringLiteral("<DER>7</DER><TER>8</TER><TDER>40</TDER><DDER>41</DDER>"
                      "<DSHD>30</DSHD><ISHD>35</ISHD>"),
       "1b. Target delivered energy rate and dwelling delivered energy rate",
       "1c. Target space heating demand limit and dwelling space heating demand limit"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TInputXml xml;
    // The headings follow the energy elements alone: with target and dwelling delivered rates in
    // place of primary ones 1b changes its wording, and with the space heating demand pair 1c
    // does.
    xml.Xml.EnergyUse = c.EnergyUse;
    xml.Xml.DataType = QStringLiteral("4"); // the compliance report's notice would show
    TdmInputDataReport module;
    module.LoadXml(xml.Build(), &FDwelling->D());
    std::map<QString, QString> texts;
    // The pairs of memo name and text go into a map, so that each heading can be looked up by name
    // whatever its place in the list.
    for (const auto &[name, text] : module.frxReportBeforePrint())
      texts[name] = text;
    EXPECT_EQ(texts[QStringLiteral("MemoTitle")], QStringLiteral("SAP INPUT DATA"));
    EXPECT_EQ(texts[QStringLiteral("MemoNotForBuildingControlSubmission")], QString());
    EXPECT_EQ(texts[QStringLiteral("Memo1b")], QString::fromUtf8(c.Memo1b));
    EXPECT_EQ(texts[QStringLiteral("Memo1c")], QString::fromUtf8(c.Memo1c));
  }
}

// Floor and emitter codes come as text and the other two as numbers. A floor code without a name
// is shown in the result, "Unknown x", while an overshading number outside its list gives the
// plain "Undefined".
TEST(InputDataReportTexts, SmallRoutines) {
  EXPECT_EQ(TdmInputDataReport::FloorTypeText(QStringLiteral("1")),
            QStringLiteral("Basement Floor"));
  EXPECT_EQ(TdmInputDataReport::FloorTypeText(QStringLiteral("4")), QStringLiteral("Party Floor"));
  EXPECT_EQ(TdmInputDataReport::FloorTypeText(QStringLiteral("x")), QStringLiteral("Unknown x"));
  EXPECT_EQ(TdmInputDataReport::EmitterTypeText(QStringLiteral("3")),
            QStringLiteral("Both radiators and underfloor"));
  EXPECT_EQ(TdmInputDataReport::EmitterTypeText(QStringLiteral("4")),
            QStringLiteral("Fan coil units"));
  EXPECT_EQ(TdmInputDataReport::OvershadingText(3),
            QStringLiteral("Very little  (<20 % sky blocked)"));
  EXPECT_EQ(TdmInputDataReport::OvershadingText(5), QStringLiteral("Undefined"));
  EXPECT_EQ(TdmInputDataReport::SourceOfValueText(4), QStringLiteral("SAP table default"));
}
