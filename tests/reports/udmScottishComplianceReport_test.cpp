// The compliance report's tables from hand-built replies and the public sample, and the report
// printed to PDF and read back.

#include "../sapmodel/Sap10ValidDwelling.h"
#include "ComplianceXmlBuilder.h"
#include "ReportsTestSupport.h"
#include "uBuilding.h"
#include "uExceptions.h"
#include "uMaxPermitted.h"
#include "uScottishComplianceReportLayout.h"
#include "udmScottishComplianceReport.h"
#include "udmUniqueFrxExport.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QSqlQuery>
#include <functional>
#include <optional>

using namespace reportstest;

namespace {

class ComplianceReportModule : public TReportsTest {
protected:
  void SetUp() override {
    TReportsTest::SetUp();
    FDwelling = std::make_unique<TValidSap10Dwelling>();
  }
  void TearDown() override {
    // The dwelling goes before the base fixture is torn down, the reverse of the order in SetUp.
    FDwelling.reset();
    TReportsTest::TearDown();
  }
  // The lines of one section and title.
  static std::vector<QStringList> Lines(const TdmScottishComplianceReport &M,
                                        const QString &Section, const QString &Title = {}) {
    // Keeps the order of DataLines, so front() of the result is the first such line of the report.
    // An empty Title matches every line of the section, and value() gives an empty string instead
    // of failing when a line is short.
    std::vector<QStringList> found;
    for (const QStringList &l : M.DataLines())
      if (l.value(0) == Section && (Title.isEmpty() || l.value(1) == Title))
        found.push_back(l);
    return found;
  }
  std::unique_ptr<TValidSap10Dwelling> FDwelling;
};

// One expected line: Section, Title, then Value1, Value2 and Status when given.
struct TLine {
  const char *Section;
  const char *Title;
  // An unset value is not checked, while an empty string demands an empty cell: the party wall
  // line leaves Value2 open but insists on an empty Status.
  std::optional<QString> Value1 = std::nullopt;
  std::optional<QString> Value2 = std::nullopt;
  std::optional<QString> Status = std::nullopt;
  // Compared as an integer with column 7. The cases expect 1 on target lines such as the TER and 2
  // on numbered headings such as "Photovoltaic array 1".
  std::optional<int> FormatCode = std::nullopt;
};

struct TCase {
  const char *Name;
  // Edits the reply's parts and the dwelling before the reply is built, so one case can alter
  // either source of the lines.
  std::function<void(TComplianceXml &, TValidSap10Dwelling &)> Change;
  std::vector<TLine> Present;
  std::vector<std::pair<const char *, const char *>> Absent; // section, title ("" any)
  // For what the lines do not show, such as the project information; left empty, it is skipped.
  std::function<void(const TdmScottishComplianceReport &)> Check = nullptr;
};

// The efficacies are text, so they reach the reply as typed, and "75" can be expected back as "75"
// beside a limit printed "75.0".
QString Lights(std::initializer_list<const char *> Efficacies) {
  QString s = QStringLiteral("<SAP-Lighting><Fixed-Lights>");
  for (const char *e : Efficacies)
    s += QStringLiteral("<Fixed-Light><Lighting-Efficacy>%1</Lighting-Efficacy></Fixed-Light>")
             .arg(QLatin1String(e));
  return s + QStringLiteral("</Fixed-Lights></SAP-Lighting>");
}

// The arrays are identical: orientation 5 is expected as "South" and pitch 2 as "30 degrees". The
// count decides whether the report numbers them.
QString PvArrays(int Count) {
  QString s = QStringLiteral("<PV-Arrays>");
  for (int i = 0; i < Count; ++i)
    s += QStringLiteral("<PV-Array><Peak-Power>1.5</Peak-Power><Orientation>5</Orientation>"
                        "<Pitch>2</Pitch></PV-Array>");
  return s + QStringLiteral("</PV-Arrays>");
}

// Built once, on the first call, and kept until the program ends, so the returned reference stays
// valid. The lambdas capture nothing, so no case depends on another.
const std::vector<TCase> &Cases() {
  static const std::vector<TCase> cases = {
      {"LightsLowestFails",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // The lowest stands in the middle, so taking the first or the last light would not give
         // 74.5. It is under 75.0 and fails.
         x.Lighting = Lights({"80", "74.5", "90"});
       },
       {{"7", "Lowest light fitting efficacy", "74.5", "75.0", "Fail"}},
       {}},
      {"LightsAtMinimumPass",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // A lowest light equal to the minimum passes.
         x.Lighting = Lights({"80", "75"});
       },
       {{"7", "Lowest light fitting efficacy", "75", "75.0", "Pass"}},
       {}},
      {"NoFixedLights",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // An empty list of lights says that there are none and gets its own line. Lighting
         // details missing altogether, as in the next case, give "Unknown" and no status.
         x.Lighting = QStringLiteral("<SAP-Lighting><Fixed-Lights/></SAP-Lighting>");
       },
       {{"7", "No Fixed Lights Found", "", "", ""}},
       {{"7", "Lowest light fitting efficacy"}}},
      {"NoLightingDetailsSaysUnknown",
       [](TComplianceXml &x, TValidSap10Dwelling &) { x.Lighting.clear(); },
       {{"7", "Lowest light fitting efficacy", "Unknown (no lighting details)", "75.0", ""}},
       {}},
      {"BalancedFanPowerFails",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // Fan power has a maximum, so 0.6 against 0.5 fails. This text replaces the builder's
         // whole ventilation part and holds no air permeability, which is why section 3 must have
         // no line.
         x.Ventilation = QStringLiteral("<Ventilation-Type>7</Ventilation-Type>"
                                        "<Mechanical-Vent-Specific-Fan-Power>0.6"
                                        "</Mechanical-Vent-Specific-Fan-Power>");
       },
       {{"8", "Ventilation", "Balanced without heat recovery (MV)"},
        {"8", "Specific fan power", "0.6", "0.5", "Fail"}},
       {{"3", ""}}},
      {"RecoveryAtMinimumPasses",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // Heat recovery has a minimum, the other way round from fan power: 73 against 73 passes,
         // and 72.9 in the next case fails.
         x.Ventilation = QStringLiteral("<Ventilation-Type>8</Ventilation-Type>"
                                        "<Mechanical-Vent-Heat-Recovery-Efficiency>73"
                                        "</Mechanical-Vent-Heat-Recovery-Efficiency>");
       },
       {{"8", "Heat recovery efficiency", "73", "73", "Pass"}},
       {}},
      {"RecoveryBelowMinimumFails",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         x.Ventilation = QStringLiteral("<Ventilation-Type>8</Ventilation-Type>"
                                        "<Mechanical-Vent-Heat-Recovery-Efficiency>72.9"
                                        "</Mechanical-Vent-Heat-Recovery-Efficiency>");
       },
       {{"8", "Heat recovery efficiency", "72.9", "73", "Fail"}},
       {}},
      {"UnknownMechanicalProductPrintsUnknown",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // A product index that cannot be found is printed in the manufacturer line; the report
         // does not fail over it.
         x.Ventilation = QStringLiteral("<Ventilation-Type>6</Ventilation-Type>"
                                        "<Mechanical-Vent-System-Index-Number>500776"
                                        "</Mechanical-Vent-System-Index-Number>");
       },
       {{"8", "Manufacturer", "Unknown product index 500776"}},
       {}},
      {"OnlyHeatPumps",
       [](TComplianceXml &x, TValidSap10Dwelling &) { x.MainHeating = HeatPump(4) + HeatPump(5); },
       {{"1aD", "Dwelling Carbon Dioxide Emission Rate (DER)", "7.42", "", ""},
        {"1", "Notional heating system fuel (MHS 2)", "Electricity"}},
       {{"1aT", ""}},
       [](const TdmScottishComplianceReport &m) {
         // With heat pumps alone there is no TER line and the DER carries no status; this message
         // is given in their place.
         EXPECT_EQ(m.ProjectInformationValue(QStringLiteral("NoDirectEmmissionsMessage")),
                   QStringLiteral("No direct emissions heating system"));
       }},
      {"HeatPumpAndBoilerEqualRatesPass",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // One boiler beside the heat pump is enough to bring back the target line and the
         // comparison.
         x.MainHeating = HeatPump() + Boiler();
         // Equal rates pass. With no other pair of rates in the reply, sections 1b and 1c have no
         // lines.
         x.EnergyUse = QStringLiteral("<DER>7.99</DER><TER>7.99</TER>");
       },
       {{"1aT", "Target Carbon Dioxide Emission Rate (TER)", "7.99", "", "", 1},
        {"1aD", "Dwelling Carbon Dioxide Emission Rate (DER)", "7.99", "", "Pass"},
        {"1", "Fuel for main Heating 2", "Mains gas"}},
       {{"1bT", ""}, {"1cI", ""}},
       [](const TdmScottishComplianceReport &m) {
         // The message must be gone as soon as a target is shown, or the page would contradict
         // itself.
         EXPECT_TRUE(
             m.ProjectInformationValue(QStringLiteral("NoDirectEmmissionsMessage")).isEmpty());
       }},
      {"DeliveredEnergyRate",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // With both pairs present, delivered energy takes section 1b and primary energy is left
         // out. The result shows which was used: 41 over 40 fails, whereas 38 under 43 would have
         // passed. Space heating is within its limit, 29 against 30.
         x.EnergyUse =
             QStringLiteral("<DER>7</DER><TER>8</TER><TDER>40</TDER><DDER>41</DDER>"
                            "<TPER>43</TPER><DPER>38</DPER><ISHD>30</ISHD><DSHD>29</DSHD>");
       },
       {{"1bT", "Target Delivered Energy Rate (TDER)", "40", "", "", 1},
        {"1bD", "Dwelling Delivered Energy Rate (DDER)", "41", "", "Fail"},
        {"1cI", "Dwelling Space Heating Demand Limit (DSHDL)", "30", "", "", 1},
        {"1cD", "Dwelling Space Heating Demand (DSHD)", "29", "", "Pass"}},
       {{"1bT", "Target Primary Energy Rate (TPER)"}},
       [](const TdmScottishComplianceReport &m) {
         EXPECT_TRUE(m.UsingDDER());
         EXPECT_TRUE(m.UsingDSHD());
       }},
      {"PrimaryEnergyRateOnly",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // Without the delivered energy pair, section 1b falls back on primary energy, and 44 over
         // 43 fails. Section 1c needs rates of its own and stays away.
         x.EnergyUse = QStringLiteral("<DER>7</DER><TER>8</TER><TPER>43</TPER><DPER>44</DPER>");
       },
       {{"1bT", "Target Primary Energy Rate (TPER)", "43"},
        {"1bD", "Dwelling Primary Energy Rate (DPER)", "44", "", "Fail"}},
       {{"1cI", ""}},
       [](const TdmScottishComplianceReport &m) { EXPECT_FALSE(m.UsingDDER()); }},
      {"NoRateLines",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // With neither pair, section 1b is left out and is not printed empty; the DER is still
         // judged, 7 against 8.
         x.EnergyUse = QStringLiteral("<DER>7</DER><TER>8</TER>");
       },
       {{"1aD", "Dwelling Carbon Dioxide Emission Rate (DER)", "7", "", "Pass"}},
       {{"1bT", ""}, {"1bD", ""}}},
      {"WallRoundingUpFails",
       [](TComplianceXml &, TValidSap10Dwelling &d) {
         d.D().Country = id_Scotland;
         // 0.175 rounds to 0.18, over the limit of 0.17. The nearest double lies just below 0.175,
         // so rounding its exact binary value would give 0.17 and a pass. In this section the
         // limit comes first and the dwelling's figure second, the reverse of sections 7 and 8.
         d.Sap().WallsAreaWeightedUvalue = 0.175;
       },
       {{"2", "External Walls", "0.17", "0.18", "Fail"},
        {"2", "Party Walls", "0.00", std::nullopt, ""}},
       {}},
      {"WallRoundingDownPasses",
       [](TComplianceXml &, TValidSap10Dwelling &d) {
         d.D().Country = id_Scotland;
         // 0.1749 is over 0.17 as it stands but rounds to 0.17 and passes: the comparison uses the
         // figure as printed.
         d.Sap().WallsAreaWeightedUvalue = 0.1749;
       },
       {{"2", "External Walls", "0.17", "0.17", "Pass"}},
       {}},
      {"CurtainWallsOnlyWhenPresent",
       [](TComplianceXml &, TValidSap10Dwelling &d) { d.Sap().CurtainWallsAreaWeightedUvalue = 0; },
       {{"2", "Openings", "1.60"}},
       {{"2", "Curtain Walls"}}},
      {"CurtainWallsChecked",
       [](TComplianceXml &, TValidSap10Dwelling &d) {
         // A value of 0, as in the case before, means no curtain walls and no line; a real value
         // is judged, here 1.70 against 1.60.
         d.Sap().CurtainWallsAreaWeightedUvalue = 1.7;
       },
       {{"2", "Curtain Walls", "1.60", "1.70", "Fail"}},
       {}},
      {"ThreePvArrays",
       [](TComplianceXml &x, TValidSap10Dwelling &) { x.EnergySource = PvArrays(3); },
       {{"9b", "Photovoltaic array 1", "", "", "", 2},
        {"9b", "Photovoltaic array 2", "", "", "", 2},
        {"9b", "Photovoltaic array 3", "", "", "", 2},
        {"9b", "Peak power", "1.5 kWh"},
        {"9b", "Orientation", "South"},
        {"9b", "Pitch", "30 degrees"},
        {"9b", "Is dwelling export capable?", "True"}},
       {}},
      {"OnePvArray",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // A single array gets no numbered heading; the numbers come in when there are several.
         x.EnergySource = PvArrays(1);
         x.PropertyDetailsExtra = QStringLiteral("<PV-Connection>2</PV-Connection>");
       },
       {{"9b", "Are PV arrays connected meter?", "Yes"}},
       {{"9b", "Photovoltaic array 1"}, {"9b", "No photovoltaic generation"}}},
      {"PvPitchOutsideTable",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // A pitch code outside the table is printed with its number, so the reader can see what
         // the reply held. Orientation ND has a text of its own and is not treated as unknown.
         x.EnergySource = QStringLiteral("<PV-Arrays><PV-Array><Peak-Power>1</Peak-Power>"
                                         "<Orientation>ND</Orientation><Pitch>9</Pitch></PV-Array>"
                                         "</PV-Arrays>");
       },
       {{"9b", "Pitch", "Unknown pitch code 9"}, {"9b", "Orientation", "Horizontal"}},
       {}},
      {"TwoWindTurbines",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         const QString t = QStringLiteral("<Wind-Turbine><Wind-Turbine-Hub-Height>10"
                                          "</Wind-Turbine-Hub-Height><Wind-Turbine-Rotor-Diameter>2"
                                          "</Wind-Turbine-Rotor-Diameter></Wind-Turbine>");
         // The same turbine twice, so the numbered headings are what tells the two apart.
         x.EnergySource =
             QStringLiteral("<Wind-Turbines>") + t + t + QStringLiteral("</Wind-Turbines>");
       },
       {{"9c", "Wind turbine 1", "", "", "", 2},
        {"9c", "Wind turbine 2", "", "", "", 2},
        {"9c", "Diameter of rotor", "2"}},
       {{"9c", "No wind generation"}}},
      {"NoRenewables",
       [](TComplianceXml &, TValidSap10Dwelling &) {},
       {{"9a", "No solar thermal heating"},
        {"9b", "No photovoltaic generation"},
        {"9c", "No wind generation"},
        {"9d", "No hydro generation"},
        {"9e", "No battery storage"},
        {"9f", "No PV diverter present"}},
       {}},
      {"HydroMonths",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // The months are added up: 10 + 20 + 30.5 = 60.5, printed with two decimals as "60.50".
         // The sum takes the months that are there and does not need twelve.
         x.EnergySource = QStringLiteral(
             "<Hydro-Electric-Generation-Months><M><Hydro-Value>10</Hydro-Value></M>"
             "<M><Hydro-Value>20</Hydro-Value></M><M><Hydro-Value>30.5</Hydro-Value></M>"
             "</Hydro-Electric-Generation-Months>");
       },
       {{"9d", "Annual hydro generation", "60.50"}},
       {}},
      {"HydroAnnual",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // An annual figure is printed as the reply gives it, "123.4", without the two decimals of
         // a monthly sum.
         x.EnergySource =
             QStringLiteral("<Hydro-Electric-Generation>123.4</Hydro-Electric-Generation>"
                            "<PV-Diverter>true</PV-Diverter>");
       },
       {{"9d", "Annual hydro generation", "123.4"}, {"9f", "PV Diverter", "True"}},
       {}},
      {"NoStoreWaterHeating",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // The water heating code outweighs the cylinder data: with 907 the cylinder and hot water
         // control lines stay away, although the reply claims a cylinder of 150.
         x.HeatingExtra = QStringLiteral("<Water-Heating-Code>907</Water-Heating-Code>"
                                         "<Has-Hot-Water-Cylinder>true</Has-Hot-Water-Cylinder>"
                                         "<Hot-Water-Store-Size>150</Hot-Water-Store-Size>");
       },
       {{"6", "Main heating control type", "Programmer and TRVs"}},
       {{"5", "Has hot water cylinder"},
        {"5", "Water storage volume"},
        {"6", "DHW Thermostat"},
        {"6", "DHW Timer"}}},
      {"CylinderLines",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // The cylinder flag is written "True" here and "true" elsewhere, and both must count. The
         // secondary heating type joins the texts of category and fuel. One waste water index is
         // given, so there is a first block and no second.
         x.HeatingExtra =
             QStringLiteral("<Water-Heating-Code>901</Water-Heating-Code>"
                            "<Has-Hot-Water-Cylinder>True</Has-Hot-Water-Cylinder>"
                            "<Hot-Water-Store-Size>150</Hot-Water-Store-Size>"
                            "<Hot-Water-Store-Heat-Loss>1.2</Hot-Water-Store-Heat-Loss>"
                            "<Primary-Pipework-Insulation>3</Primary-Pipework-Insulation>"
                            "<Has-Cylinder-Thermostat>true</Has-Cylinder-Thermostat>"
                            "<Secondary-Heating-Category>10</Secondary-Heating-Category>"
                            "<Secondary-Fuel-Type>1</Secondary-Fuel-Type>"
                            "<Secondary-Heating-Efficiency>70</Secondary-Heating-Efficiency>"
                            "<Instantaneous-WWHRS><WWHRS-Index-Number1>080183</WWHRS-Index-Number1>"
                            "<WWHRS-Efficiency1>69.4</WWHRS-Efficiency1></Instantaneous-WWHRS>");
       },
       {{"5", "Water storage volume", "150"},
        {"5", "Declared heat loss", "1.2"},
        {"5", "Primary pipework insulation", "All accessible pipework insulated"},
        {"5-WWHRS1", "Manufacturer", "Unknown product index 080183"},
        {"5-WWHRS1", "Efficiency", "69.4"},
        {"4-SEC", "Type", "Room Heaters - Gas: mains gas"},
        {"4-SEC", "Heating efficiency", "70"},
        {"6", "DHW Thermostat", "Cylinder themostat present"},
        {"6", "DHW Timer", "No separate DHW timing control"}},
       {{"5-WWHRS2", ""}}},
      {"HeatingBlocks",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // Appends to the builder's own system, so the blocks 4-1, 4-2 and 4-3 follow the order of
         // the reply. The second gives no manufacturer and must have no such line, not the first
         // one's. The third has a fuel and no category, which prints as unknown without a code.
         x.MainHeating =
             x.MainHeating + Boiler() +
             QStringLiteral("<Main-Heating><Main-Fuel-Type>1</Main-Fuel-Type></Main-Heating>");
       },
       {{"4-1", "Type", "boiler with radiators or underfloor heating - Mains gas"},
        {"4-1", "Manufacturer", "Ideal"},
        {"4-1", "Heating efficiency", "90.75"},
        {"4-3", "Type", "Unknown heating category - Mains gas"},
        {"6", "Cannot find SAP 10 heating control", "2106"}},
       {{"4-2", "Manufacturer"}}},
      {"HeatNetworks",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // Appended, so the builder's other heating details stay. The first network is complete,
         // the second has a use code outside the table, and the third is empty: "Unknown heating
         // use 8" against "Unknown heating use". The markers round the name are escaped, so they
         // survive parsing as text and have to be stripped. Having networks also removes the TER
         // line.
         x.HeatingExtra += QStringLiteral(
             "<SAP-Community-Heating-Systems><SAP-Community-Heating-System>"
             "<Community-Heating-Name>&lt;![CDATA[Town network]]&gt;</Community-Heating-Name>"
             "<Community-Heating-Use>3</Community-Heating-Use>"
             "<Heat-Network-Existing>true</Heat-Network-Existing>"
             "<Community-Heating-CO2-Emission-Factor>0.21</Community-Heating-CO2-Emission-Factor>"
             "</SAP-Community-Heating-System><SAP-Community-Heating-System>"
             "<Community-Heating-Use>8</Community-Heating-Use></SAP-Community-Heating-System>"
             "<SAP-Community-Heating-System/></SAP-Community-Heating-Systems>");
       },
       {{"1", "Notional heating system fuel", "Compliance modelled with heat network details"},
        {"4-CHS1", "Town network", ""},
        {"4-CHS1", "Service provision", "space and water heating"},
        {"4-CHS1", "Type of network", "Heat network existing"},
        {"4-CHS1", "CO2 emission factor", "0.21"},
        {"4-CHS2", "Service provision", "Unknown heating use 8"},
        {"4-CHS3", "Service provision", "Unknown heating use"}},
       {{"4-CHS2", "Type of network"}, {"1aT", ""}}},
      {"PressureTestAt4Pascals",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // The pressure test code picks the title of the air permeability line; 7 gives the one at
         // 4 pascals.
         x.Ventilation =
             QStringLiteral("<Pressure-Test>7</Pressure-Test><Air-Permeability>1.1"
                            "</Air-Permeability><Ventilation-Type>10</Ventilation-Type>");
       },
       {{"3", "Air permeability at 4 pascals", "1.1"},
        {"8", "Ventilation", "Natural with intermittent extract fans and passive vents"}},
       {}},
      {"PressureTestMissing",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // The permeability is still printed when the kind of test is not given, and the title
         // says so.
         x.Ventilation = QStringLiteral("<Air-Permeability>4</Air-Permeability>"
                                        "<Ventilation-Type>12</Ventilation-Type>");
       },
       {{"3", "Air permeability (unknown pressure test)", "4"},
        {"8", "Ventilation", "Unknown vent type code - 12"}},
       {}},
      {"DisclosureOutsideTable",
       [](TComplianceXml &x, TValidSap10Dwelling &) { x.Disclosure = QStringLiteral("9"); },
       {},
       {},
       [](const TdmScottishComplianceReport &m) {
         // A disclosure code outside the table gives a text with the code in it and does not stop
         // the report.
         EXPECT_EQ(m.ProjectInformationValue(QStringLiteral("RelatedPartyDisclosure")),
                   QStringLiteral("Unknown related party disclosure code 9"));
       }},
      {"DisclosureTwoHasNoBar",
       [](TComplianceXml &x, TValidSap10Dwelling &) { x.Disclosure = QStringLiteral("2"); },
       {},
       {},
       [](const TdmScottishComplianceReport &m) {
         EXPECT_EQ(m.ProjectInformationValue(QStringLiteral("RelatedPartyDisclosure")),
                   QStringLiteral("Relative of homeowner or occupier of the property"));
       }},
      {"PlotReferenceInCDataAndShortAddress",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // Two spellings of the same wrapping. The plot reference is escaped, so the parser hands
         // over the markers as text for the report to remove; the site reference is real CDATA,
         // which the parser resolves. Both must come out plain.
         x.Property = QStringLiteral(
             "<Address><Address-Line-1>A</Address-Line-1><Address-Line-2></Address-Line-2>"
             "<Postcode>P</Postcode></Address><UPRN>1</UPRN>"
             "<Plot-Reference>&lt;![CDATA[Plot 7]]&gt;</Plot-Reference>"
             "<Site-Reference><![CDATA[Site 3]]></Site-Reference>");
         x.DataType = QStringLiteral("9");
       },
       {},
       {},
       [](const TdmScottishComplianceReport &m) {
         EXPECT_EQ(m.ProjectInformationValue(QStringLiteral("PlotReference")),
                   QStringLiteral("Plot 7"));
         EXPECT_EQ(m.ProjectInformationValue(QStringLiteral("SiteReference")),
                   QStringLiteral("Site 3"));
         // The empty second address line is skipped, so there is no doubled comma between "A" and
         // "P".
         EXPECT_EQ(m.ProjectInformationValue(QStringLiteral("Address")), QStringLiteral("A, P"));
         EXPECT_EQ(m.ProjectInformationValue(QStringLiteral("AssessmentType")),
                   QStringLiteral("Unknown building type 9"));
       }},
      {"ProjectInformationWithoutReferences",
       [](TComplianceXml &, TValidSap10Dwelling &) {},
       {},
       {},
       [](const TdmScottishComplianceReport &m) {
         // This case changes nothing, so the texts expected here follow from the defaults of the
         // test helpers; changing those means changing these lines too.
         EXPECT_TRUE(m.ProjectInformationValue(QStringLiteral("PlotReference")).isEmpty());
         EXPECT_EQ(m.ProjectInformationValue(QStringLiteral("AssessedBy")),
                   QStringLiteral("Ann Assessor"));
         EXPECT_EQ(m.ProjectInformationValue(QStringLiteral("OcdeaRegistration")),
                   QStringLiteral("ABCD123456"));
         EXPECT_EQ(m.ProjectInformationValue(QStringLiteral("AssessmentType")),
                   QStringLiteral("New dwelling as built"));
         EXPECT_EQ(m.ProjectInformationValue(QStringLiteral("ClientAddress")),
                   QStringLiteral("Place, SK1 1AB"));
         EXPECT_EQ(m.HeaderValue(QStringLiteral("CalcSoftwareName")),
                   QStringLiteral("Test Engine"));
         EXPECT_EQ(m.PdfFileName(), QStringLiteral("0000-0000-0000-0000-0007-Compliance.pdf"));
       }},
  };
  return cases;
}

} // namespace

// Runs the table: the case edits a new reply and dwelling, a new module loads them, then the
// wanted lines, the unwanted lines and the extra check follow. A failed ASSERT ends the whole
// test, so the cases after it are not run.
TEST_F(ComplianceReportModule, LinesOfEachCase) {
  for (const TCase &c : Cases()) {
    // Adds the case's name to a failure message, which would otherwise give just a line shared by
    // the whole table.
    SCOPED_TRACE(c.Name);
    // A new dwelling for each case, because Change may have altered the last one's U-values or
    // country.
    FDwelling = std::make_unique<TValidSap10Dwelling>();
    TComplianceXml xml;
    c.Change(xml, *FDwelling);
    TdmScottishComplianceReport module;
    ASSERT_NO_THROW(module.LoadXml(xml.Build(), &FDwelling->D()));
    for (const TLine &e : c.Present) {
      const auto found = Lines(module, QLatin1String(e.Section), QString::fromUtf8(e.Title));
      // front() of an empty vector is undefined, so the test has to stop here when the line is
      // missing.
      ASSERT_FALSE(found.empty()) << e.Section << " " << e.Title;
      // When several lines share section and title, the first is the one compared; with three
      // arrays, "Peak power" is that of array 1.
      const QStringList &l = found.front();
      if (e.Value1) {
        EXPECT_EQ(l.value(2), *e.Value1) << e.Title;
      }
      if (e.Value2) {
        EXPECT_EQ(l.value(3), *e.Value2) << e.Title;
      }
      if (e.Status) {
        // Status is in column 6 and the format code in column 7; the two values are in 2 and 3.
        EXPECT_EQ(l.value(6), *e.Status) << e.Title;
      }
      if (e.FormatCode) {
        EXPECT_EQ(l.value(7).toInt(), *e.FormatCode) << e.Title;
      }
    }
    // An empty title here asks that the whole section be missing, since Lines then matches on the
    // section alone.
    for (const auto &[section, title] : c.Absent)
      EXPECT_TRUE(Lines(module, QLatin1String(section), QString::fromUtf8(title)).empty())
          << section << " " << title;
    // A std::function made from nullptr is empty, and calling it would throw.
    if (c.Check)
      c.Check(module);
  }
}

TEST_F(ComplianceReportModule, LoadingTwiceGivesTheSameRowsNumberedFromOne) {
  TComplianceXml first;
  first.EnergySource = PvArrays(3);
  TdmScottishComplianceReport module;
  module.LoadXml(TComplianceXml().Build(), &FDwelling->D());
  // A copy, so the later loads cannot change what the last result is compared with.
  const auto once = module.DataLines();
  // A longer report in between would show rows that the next load failed to clear away.
  module.LoadXml(first.Build(), &FDwelling->D()); // more lines in between
  module.LoadXml(TComplianceXml().Build(), &FDwelling->D());
  EXPECT_EQ(module.DataLines(), once);
  QSqlQuery q(module.Database());
  // DataLines gives no view of the ID itself, so the table is read directly: numbering that ran on
  // from the earlier loads would not start at 1.
  ASSERT_TRUE(q.exec(QStringLiteral("Select ID from DataLines order by ID")));
  int expected = 1;
  while (q.next())
    EXPECT_EQ(q.value(0).toInt(), expected++);
  // The counter stands one past the last ID, so with n rows it is n + 1. This also catches a query
  // that returned no rows, for which the loop checks nothing.
  EXPECT_EQ(expected - 1, int(once.size()));
}

TEST_F(ComplianceReportModule, OneReplyLoadedForTwoDwellingsInTurnGivesEachItsOwnLines) {
  // The wall lines come from the dwelling the reply is loaded with, whatever dwelling the user
  // has open: A, then B, then A again gives A's lines, the same as the first time.
  TValidSap10Dwelling b;
  // Both dwellings are in the same country, so the limit of 0.17 is the same and the result turns
  // on the walls alone.
  FDwelling->D().Country = b.D().Country = id_Scotland;
  FDwelling->Sap().WallsAreaWeightedUvalue = 0.15;
  b.Sap().WallsAreaWeightedUvalue = 0.30;
  const QString reply = TComplianceXml().Build();
  TdmScottishComplianceReport module;
  // The current dwelling is set to the other one before each load, so lines taken from it would
  // show the wrong U-value.
  SetCurrentDwelling(&b.D());
  module.LoadXml(reply, &FDwelling->D());
  const auto first = module.DataLines();
  const std::vector<QStringList> walls = Lines(module, "2", "External Walls");
  ASSERT_EQ(walls.size(), 1u);
  // mid(2, 2) takes the limit and the dwelling's figure: 0.15 is within 0.17, while the second
  // dwelling's 0.30 is not.
  EXPECT_EQ(walls[0].mid(2, 2), (QStringList{"0.17", "0.15"}));
  EXPECT_EQ(walls[0].value(6), "Pass");
  SetCurrentDwelling(&FDwelling->D());
  module.LoadXml(reply, &b.D());
  const std::vector<QStringList> other = Lines(module, "2", "External Walls");
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0].mid(2, 2), (QStringList{"0.17", "0.30"}));
  EXPECT_EQ(other[0].value(6), "Fail");
  SetCurrentDwelling(&b.D());
  module.LoadXml(reply, &FDwelling->D());
  // Compares the whole report, not just the walls, so something kept from the second dwelling
  // would show in other sections too.
  EXPECT_EQ(module.DataLines(), first);
  // The second dwelling is a local, so the global pointer must not be left on it when the test
  // returns.
  SetCurrentDwelling(nullptr);
}

TEST_F(ComplianceReportModule, FailuresNameWhatIsWrong) {
  struct TFailure {
    const char *Name;
    std::function<void(TComplianceXml &, TValidSap10Dwelling &)> Change;
    // The whole text is compared. For a missing element it names both the element and its parent,
    // so a reader can find the place in the reply.
    const char *Message;
  };
  const TFailure failures[] = {
      {"OtherTopElement",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         x.TopElement = QStringLiteral("SAP-Report");
       },
       "Element SAP-Compliance-Report not found"},
      {"NorthernIreland",
       [](TComplianceXml &, TValidSap10Dwelling &d) { d.D().Country = id_NortherIreland; },
       "Invalid country found in TdmScottishComplianceReport Northern Ireland"},
      {"RequiredElementMissing",
       [](TComplianceXml &x, TValidSap10Dwelling &) { x.Property = QStringLiteral("<Address/>"); },
       "Element UPRN not found in Property"},
      {"LightWithoutEfficacy",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // A light without an efficacy is an error, unlike lighting details that are missing
         // altogether, which print as "Unknown".
         x.Lighting = QStringLiteral("<SAP-Lighting><Fixed-Lights><Fixed-Light/></Fixed-Lights>"
                                     "</SAP-Lighting>");
       },
       "Element Lighting-Efficacy not found in Fixed-Light"},
  };
  for (const TFailure &f : failures) {
    SCOPED_TRACE(f.Name);
    FDwelling = std::make_unique<TValidSap10Dwelling>();
    TComplianceXml xml;
    f.Change(xml, *FDwelling);
    TdmScottishComplianceReport module;
    try {
      module.LoadXml(xml.Build(), &FDwelling->D());
      // Reached when LoadXml returns normally. An exception of another type is not caught below
      // and fails the test as well.
      ADD_FAILURE() << "no failure";
    } catch (const EComplianceReport &e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(f.Message));
      EXPECT_EQ(e.Unit(), QStringLiteral("udmScottishComplianceReport"));
    }
  }
}

TEST_F(ComplianceReportModule, RefusesXmlWithADocumentType) {
  TdmScottishComplianceReport module;
  // section() drops the builder's text up to its first line break, and a first line with a
  // document type takes its place. The entity is declared and not used, so the declaration alone
  // must be enough for the refusal.
  const QString xml = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"b\">]>") +
                      TComplianceXml().Build().section(QLatin1Char('\n'), 1);
  EXPECT_THROW(module.LoadXml(xml, &FDwelling->D()), EComplianceReport);
  // An unclosed element and, below, an empty text must give the report's own exception too, so
  // callers have one type to catch for unreadable XML.
  EXPECT_THROW(module.LoadXml(QStringLiteral("<SAP-Compliance-Report><unclosed>"), &FDwelling->D()),
               EComplianceReport);
  EXPECT_THROW(module.LoadXml(QString(), &FDwelling->D()), EComplianceReport);
}

TEST_F(ComplianceReportModule, ANumberThatIsNotOneRaisesTheConversionError) {
  TComplianceXml xml;
  // The XML is in order and just the number is wrong, so the conversion error comes through as it
  // is. Code that catches EComplianceReport alone has to allow for this.
  xml.EnergyUse = QStringLiteral("<DER>seven</DER><TER>8</TER>");
  TdmScottishComplianceReport module;
  EXPECT_THROW(module.LoadXml(xml.Build(), &FDwelling->D()), EConvertError);
}

TEST_F(ComplianceReportModule, PublicSampleWithAnEnglishDwelling) {
  QFile f(vuvtest::SharedDir() +
          QStringLiteral("/anchors/epc-schema/SAP-Schema-19.0.0/samples/compliance-report.xml"));
  // The sample is a shared file that may not be there; skipping ends the test at this point
  // without counting as a failure.
  if (!f.open(QIODevice::ReadOnly))
    GTEST_SKIP() << "the public compliance sample is not at hand: " << qPrintable(f.fileName());
  TdmScottishComplianceReport module;
  ASSERT_NO_THROW(module.LoadXml(QString::fromUtf8(f.readAll()), &FDwelling->D()));
  // front() relies on the line being there. The dwelling is used as the fixture made it: section
  // 1b shows primary energy, and 1c shows fabric energy efficiency where the Scottish rates gave
  // the space heating limit.
  EXPECT_EQ(Lines(module, QStringLiteral("1bT")).front().value(1),
            QStringLiteral("Target Primary Energy Rate (TPER)"));
  EXPECT_EQ(Lines(module, QStringLiteral("1bD")).front().value(6), QStringLiteral("Pass"));
  EXPECT_EQ(Lines(module, QStringLiteral("1cI")).front().value(1),
            QStringLiteral("Target Fabric Energy Efficiency (TFEE)"));
  EXPECT_EQ(Lines(module, QStringLiteral("1cD")).front().value(2), QStringLiteral("34.53"));
  EXPECT_EQ(module.ProjectInformationValue(QStringLiteral("RelatedPartyDisclosure")),
            QStringLiteral("No related party"));
  // The address is joined into one line with commas, the postcode last.
  EXPECT_EQ(module.ProjectInformationValue(QStringLiteral("Address")),
            QStringLiteral("1 Some Street, Some Area, Some County, Whitbury, SW1A 2AA"));
  EXPECT_EQ(Lines(module, QStringLiteral("8"), QStringLiteral("Manufacturer")).front().value(2),
            QStringLiteral("Unknown product index 500776"));
}

// These routines are static, so they are tested without a module, a dwelling or the fixture.
TEST(ComplianceReportTexts, SmallRoutines) {
  EXPECT_EQ(TdmScottishComplianceReport::StripCData(QStringLiteral("<![CDATA[Plot 7]]>")),
            QStringLiteral("Plot 7"));
  // Text without the markers comes back unchanged, so it can be applied whether or not a value was
  // wrapped.
  EXPECT_EQ(TdmScottishComplianceReport::StripCData(QStringLiteral("Plot 7")),
            QStringLiteral("Plot 7"));
  struct TPass {
    double X, Y;
    const char *Result;
  };
  // The first number must not exceed the second. For a maximum the dwelling's figure goes first:
  // 0.175 becomes 0.18, over 0.17, and fails, while 0.1749 becomes 0.17 and passes. For a minimum
  // the limit goes first, so 75 against 74.9 fails and 75 against 75 passes. A second number of 0
  // gives no status.
  for (const TPass &p : {TPass{0.3, 0, ""}, TPass{0.175, 0.17, "Fail"}, TPass{0.1749, 0.17, "Pass"},
                         TPass{75, 74.9, "Fail"}, TPass{75, 75, "Pass"}})
    EXPECT_EQ(TdmScottishComplianceReport::PassOrFail(p.X, p.Y), QString::fromLatin1(p.Result))
        << p.X << " " << p.Y;
  // NR is a known code with its own text; 9 is not known and is printed with the code.
  EXPECT_EQ(TdmScottishComplianceReport::OrientationText(QStringLiteral("NR")),
            QStringLiteral("Not recorded"));
  EXPECT_EQ(TdmScottishComplianceReport::OrientationText(QStringLiteral("9")),
            QStringLiteral("Unknown orientation code 9"));
  // The tables looked up by number answer in the same way: a code past the end gives a text naming
  // it, not an error.
  EXPECT_EQ(TdmScottishComplianceReport::PipeworkInsulationText(5),
            QStringLiteral("Unknown pipework insulation code 5"));
  EXPECT_EQ(TdmScottishComplianceReport::MainHeatingCategoryText(12),
            QStringLiteral("Unknown heating category 12"));
}
