// The input data listing of a SAP 2009/2012 dwelling: its blocks, the rules that leave lines out
// and the texts word for word, and the whole listing of a calculated dwelling against its golden
// file.
#include "OlderProductRecords.h"
#include "Sap_VarLookups.h"
#include "TestSupport.h"
#include "V99TestDwelling.h"
#include "uBoiler2009.h"
#include "uRecalcV99.h"
#include "uV99InputDataLines.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// Separates the records inside one stored text, while the fields within a record are split by "|".
// The tests mostly end such a text with a further separator, so the last record is closed like the
// others.
const QString Sep = QStringLiteral("¬");

// Googletest builds a new fixture object for each test, so the dwelling D and the context start
// fresh. Within one test the settings accumulate: a second List() shows the earlier changes as
// well as the new ones.
class V99InputDataLinesTest : public ::testing::Test {
protected:
  // The date is fixed so that the listing cannot change with the day the tests run. The two
  // revision texts differ, which lets ByVersionAndCountry see which of them was printed.
  void SetUp() override {
    Context.Today = EncodeDate(2026, 12, 28);
    Context.PCDF2009Revision = QStringLiteral("2009 revision 9");
    Context.PCDF2012Revision = QStringLiteral("2012 revision 12");
  }
  // These tables are not members of the fixture and outlive it. They are emptied so that rows put
  // in during one test cannot change the result of the next.
  void TearDown() override {
    HeatingSystems2012Table.fill({});
    HeatingControls2012Table.fill({});
  }

  // The listing as lines of four texts joined by " | ".
  QStringList List() {
    TOwnedStringList<TInputDataLine> lines;
    EXPECT_EQ(GetV99InputDataLines(D, lines, Context), 1);
    QStringList out;
    for (int i = 0; i < lines.Count(); ++i) {
      // The texts of a line live in the object attached to it; the string of the list entry itself
      // stays empty.
      EXPECT_TRUE(lines.Strings(i).isEmpty());
      const TInputDataLine &l = *lines.Objects(i);
      // Empty columns keep their separators, so a line with a caption alone reads "Doors |  |  |
      // ". Expected texts must therefore carry the trailing spaces too.
      out << QStringList{l.Col0Text, l.Col1Text, l.Col2Text, l.Col3Text}.join(" | ");
    }
    return out;
  }
  // The lines whose first column is the caption.
  static QStringList WithCaption(const QStringList &Lines, const QString &Caption) {
    QStringList out;
    // The separator is part of the prefix, so the caption has to fill the whole first column:
    // "SFP:" does not match a line whose first column merely starts with it.
    for (const QString &l : Lines)
      if (l.startsWith(Caption + " | "))
        out << l;
    return out;
  }
  // Returns the dwelling's live data, so a value written through it is seen by the next List()
  // call.
  TSAP_Data &Data() { return *D.GetSAP_Data(); }
  TSAP_V9x_Data &V9x() { return *D.GetSAP_V9x_Data(); }

  TV99InputDataContext Context;
  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

// What List() makes of a line with four empty texts: nothing but the three separators.
const QString Blank = QStringLiteral(" |  |  | ");

TEST_F(V99InputDataLinesTest, StoreysWithoutAreaAndHeightAreSkipped) {
  // Index 2 is the level listed as "Ground floor (1)"; index 6, used further down, is "Second
  // floor".
  Data().zFloorAreaV98[2] = 48.5;
  Data().zRoomHeightV98[2] = 2.45;
  const QStringList lines = List();
  const int at = lines.indexOf("Dwelling type: |  |  | ");
  ASSERT_GE(at, 0);
  EXPECT_EQ(lines[at + 1], "Ground floor (1) | area = 48.50m² | storey height = 2.45m | ");
  // The blank line straight after the ground floor shows that the levels holding neither figure
  // gave no line, not even an empty one.
  EXPECT_EQ(lines[at + 2], Blank);
  // a storey with a height but no area is still an input
  Data().zFloorAreaV98[6] = 0;
  Data().zRoomHeightV98[6] = 2.3;
  const QStringList two = List();
  // The second floor takes the place where the blank line was, so the levels between the two are
  // still skipped. The missing area is printed as 0.00 and not left empty.
  EXPECT_EQ(two[at + 2], "Second floor | area = 0.00m² | storey height = 2.30m | ");
}

TEST_F(V99InputDataLinesTest, OpeningsThatLoseNoHeatAreLeftOut) {
  TElement *wall = AddElement(D, id_ExposedWall, 0.3, 40, 60);
  // The last two arguments are the U-value and the area. With a U-value of 0 this door must be
  // missing from the listing although it has an area of 1.9 m²; the next one, U = 3.0 and 2.0 m²,
  // is listed.
  AddOpening(*wall, id_SolidDoor, id_NewzUndefinedGlassElementType, 0, 1.9);
  AddOpening(*wall, id_SolidDoor, id_NewzUndefinedGlassElementType, 3.0, 2.0);
  TElement *roof = AddElement(D, id_FlatRoofz, 0.2, 40, 9);
  // The rooflight over 70 degrees is added first but expected last, so its place in the listing
  // must come from its kind and not from the order of adding.
  AddOpening(*roof, id_RLightDblOver70, id_DblAirLowESoft, 1.7, 1.2)->Overshading = 0;
  AddOpening(*roof, id_RLightDblUnder70, id_DblAirLowESoft, 1.8, 0.8)->Overshading = 3;
  const QStringList lines = List();
  const int doors = lines.indexOf("Doors |  |  | ");
  ASSERT_GE(doors, 0);
  EXPECT_EQ(lines[doors + 1], "  Solid door | area = 2.00 | U = 3.00 | ");
  EXPECT_EQ(lines[doors + 2], Blank);
  // The Windows heading stands even though the dwelling has no window, and Rooflights follows it
  // with no blank line between.
  EXPECT_EQ(lines[doors + 3], "Windows |  |  | ");
  EXPECT_EQ(lines[doors + 4], "Rooflights |  |  | ");
  // under 70 degrees first, each with its overshading like a window
  EXPECT_TRUE(lines[doors + 5].startsWith("  Rooflight") &&
              lines[doors + 5].contains("area = 0.80 | U = 1.80"))
      << lines[doors + 5].toStdString();
  // Overshading code 3, set on the rooflight under 70 degrees, is the lightest shading; code 0 on
  // the other one is the heaviest. The scale runs opposite to what the numbers suggest.
  EXPECT_EQ(lines[doors + 6], "    Overshading: | Very little  (<20 % sky blocked) |  | ");
  EXPECT_EQ(lines[doors + 7], Blank);
  EXPECT_TRUE(lines[doors + 8].contains("area = 1.20 | U = 1.70"));
  EXPECT_EQ(lines[doors + 9], "    Overshading: | Heavy (>80 % sky blocked) |  | ");
  EXPECT_EQ(lines[doors + 10], Blank);
  // Two blank lines in a row: the first closes the last rooflight's own lines, the second closes
  // the whole block.
  EXPECT_EQ(lines[doors + 11], Blank);
  EXPECT_EQ(lines[doors + 12], "Opaque Elements |  |  | ");
  // walls come before flat roofs in the order of the element types
  EXPECT_EQ(lines[doors + 13], "Walls | area = 40.00 | U = 0.30,  k = 60.0 | E");
  // The line is matched by its beginning alone, so the roof's figures are not pinned by this test.
  EXPECT_TRUE(lines[doors + 14].startsWith("Roofs | area = ")) << lines[doors + 14].toStdString();
}

TEST_F(V99InputDataLinesTest, AppendixQItemsInStoredOrder) {
  QStringList months;
  for (int m = 1; m <= 12; ++m)
    months << QString::number(0.1 * m);
  // name, saved, fuel saved, used, fuel used, two factors, kind of monthly values, -, months
  const QStringList items = {"Zeta heat store|120.5|1|10|39|0|0|-1|-1|" + months.join('|'),
                             "Alpha air|0|1|25.25|39|0|0|0|0|" + months.join('|'),
                             "Mid item|5|1|0|1|0|0|3|0|" + months.join('|')};
  D.SetAS(AS_AppendixQItems, items.join(Sep) + Sep);
  const QStringList lines = List();
  const int at = lines.indexOf("Special features / new energy-saving technologies |  |  | ");
  ASSERT_GE(at, 0);
  // The first five lines are an entry without a name, with zero energy and no fuels, which comes
  // ahead of the stored items. A stored item then takes five lines, or seven with monthly values:
  // Zeta is 5 to 9, Alpha 10 to 16 and Mid 17 to 23.
  const QStringList expected = {
      " |  |  | ", " | Energy saved (kWh/year) : 0.0000 |  | ", " | Fuel saved :  |  | ",
      " | Energy used (kWh/year) : 0.0000 |  | ", " | Fuel used :  |  | ",
      " | Zeta heat store |  | ", " | Energy saved (kWh/year) : 120.5000 |  | ",
      " | Fuel saved : " + GetV98FuelName(1) + " |  | ",
      " | Energy used (kWh/year) : 10.0000 |  | ",
      " | Fuel used : " + GetV98FuelName(39) + " |  | ", " | Alpha air |  | ",
      " | Energy saved (kWh/year) : 0.0000 |  | ",
      " | Fuel saved : " + GetV98FuelName(1) + " |  | ",
      " | Energy used (kWh/year) : 25.2500 |  | ",
      " | Fuel used : " + GetV98FuelName(39) + " |  | ",
      " | Monthly values : 0|Air change rates |  | ",
      " | Values : 0.1000 0.2000 0.3000 0.4000 0.5000 0.6000 0.7000 0.8000 0.9000 1.0000 "
      "1.1000 1.2000  |  | ",
      " | Mid item |  | ", " | Energy saved (kWh/year) : 5.0000 |  | ",
      " | Fuel saved : " + GetV98FuelName(1) + " |  | ", " | Energy used (kWh/year) : 0.0000 |  | ",
      " | Fuel used : " + GetV98FuelName(1) + " |  | ",
      // a kind without a label of its own shows its number
      " | Monthly values : 3 |  | ",
      " | Values : 0.1000 0.2000 0.3000 0.4000 0.5000 0.6000 0.7000 0.8000 0.9000 1.0000 "
      "1.1000 1.2000  |  | "};
  EXPECT_EQ(lines.mid(at + 1, expected.size()), expected);
  // The next block starts right after the last item, with no blank line between them.
  EXPECT_TRUE(lines[at + 1 + expected.size()].startsWith("Additional allowable electricity"));
  // an item of the older layout, without the two factors, reads its kind and months as the
  // calculation does
  D.SetAS(AS_AppendixQItems, "Old air|0|1|0|1|0|0|" + months.join('|'));
  const QStringList old = List();
  // The older item has 19 fields instead of 21, so its kind is the sixth field and its months
  // start at the eighth. Read by the newer positions, the kind would be the January figure 0.1 and
  // the months would be shifted by two.
  const int oldAt = old.indexOf(" | Old air |  | ");
  ASSERT_GE(oldAt, 0);
  EXPECT_EQ(old[oldAt + 5], " | Monthly values : 0|Air change rates |  | ");
  // Entry 16 of the expected lines is Alpha's line of monthly values. The older item holds the
  // same months and must print the same text.
  EXPECT_EQ(old[oldAt + 6], expected[16]);
}

TEST_F(V99InputDataLinesTest, DecentralisedExtractListsItsFansAndNoFanPower) {
  Data().SourceOfMechVentParams = 1;
  Data().UserDefinedMechVentBrandModel = "Brand X / Model 2";
  // This fan power is stored throughout the test. It must stay out of the listing while the system
  // is decentralised and appear as 0.456 once the type changes to centralised extract.
  Data().MechVentUserDefinedSPF = 0.456;
  Data().Kit_Room_Num = 1;
  Data().Kit_Room_SPF = 0.15;
  Data().Other_Wall_Num = 3;
  // Printed with three decimals, so 0.2346 becomes 0.235. The fields named Other_ are listed as
  // "Non Kitchen".
  Data().Other_Wall_SPF = 0.2346;
  Data().VentType = id_V98DecentralizedWholeHouseExtracrVentilation;
  QStringList lines = List();
  EXPECT_TRUE(WithCaption(lines, "SFP:").isEmpty());
  const int at = lines.indexOf("Wet room count: | 0 (ex. kitchens) |  | ");
  ASSERT_GE(at, 0);
  // Six kinds of fan with a count and a power each make twelve lines. Kinds with a count of 0 are
  // listed too; giving just two of the six a value shows that each figure lands on the line of its
  // own field.
  const QStringList fans = {"Kitchen Room Fans Count: | 1 |  | ",
                            "Kitchen Room Fans Specific Power: | 0.150 |  | ",
                            "Non Kitchen Room Fans Count: | 0 |  | ",
                            "Non Kitchen Room Fans Specific Power: | 0.000 |  | ",
                            "Kitchen Duct Fans Count: | 0 |  | ",
                            "Kitchen Duct Fans Specific Power: | 0.000 |  | ",
                            "Non Kitchen Duct Fans Count: | 0 |  | ",
                            "Non Kitchen Duct Fans Specific Power: | 0.000 |  | ",
                            "Kitchen Wall Fans Count: | 0 |  | ",
                            "Kitchen Wall Fans Specific Power: | 0.000 |  | ",
                            "Non Kitchen Wall Fans Count: | 3 |  | ",
                            "Non Kitchen Wall Fans Specific Power: | 0.235 |  | "};
  EXPECT_EQ(lines.mid(at + 1, 12), fans);
  EXPECT_TRUE(lines[at + 13].startsWith("Number of chimneys:"));
  // a centralised extract system gives its fan power and no fan lines
  Data().VentType = id_zV98WholeHouseExtracrVentilation;
  lines = List();
  // Comparing with a list of one also fails if the fan power were printed twice.
  EXPECT_EQ(WithCaption(lines, "SFP:"), QStringList{"SFP: | 0.456 |  | "});
  EXPECT_TRUE(WithCaption(lines, "Kitchen Room Fans Count:").isEmpty());
}

TEST_F(V99InputDataLinesTest, ByVersionAndCountry) {
  // One row per combination of version and country. Before 992 England is listed as "England or
  // Wales", while Wales is named by itself in 990 as well.
  struct TCase {
    int Version;
    Countries Country;
    const char *LocatedIn;
    bool RevisionAndSecondOrder;
  } cases[] = {{990, id_England, "England or Wales", false},
               {991, id_England, "England or Wales", false},
               {992, id_England, "England", true},
               {990, id_Wales, "Wales", false},
               {992, id_Wales, "Wales", true},
               {992, id_Scotland, "Scotland", true},
               {992, id_NortherIreland, "Northern Ireland", true}};
  Data().SolarPannelArea = 3;
  // The coefficient is set for all the cases, so where its line is missing the version left it out
  // and not a lack of input. It prints with five decimals: 0.0071 becomes 0.00710.
  D.SetAR(24, 0.0071);
  for (const TCase &c : cases) {
    // The same dwelling is used for all the cases, so both the version and the country have to be
    // set again on each pass.
    D.SetSAPVersion(c.Version);
    D.Country = c.Country;
    const QStringList lines = List();
    EXPECT_EQ(WithCaption(lines, "Located in:"),
              QStringList{QString("Located in: | %1 |  | ").arg(c.LocatedIn)})
        << c.Version;
    const QStringList revision = WithCaption(lines, "PCDF revision number:");
    const bool secondOrder = lines.contains(" | Second order heat loss coefficient: 0.00710 |  | ");
    // An empty result means the line is absent altogether. A line with the caption and no revision
    // would count as present and fail the versions before 992.
    EXPECT_EQ(!revision.isEmpty(), c.RevisionAndSecondOrder) << c.Version;
    EXPECT_EQ(secondOrder, c.RevisionAndSecondOrder) << c.Version;
    if (!revision.isEmpty()) {
      EXPECT_EQ(revision[0], "PCDF revision number: | 2012 revision 12 |  | ");
    }
  }
}

TEST_F(V99InputDataLinesTest, ThermalBridgeRowsSortedWithTheirSourceTags) {
  Data().UserSpecifiedHtb = true;
  // Shown with two decimals as 12.35 in the caption line, next to which the junction rows are
  // listed.
  Data().UserSpecifiedHtbValue = 12.345;
  // code, description, length, psi, source, type
  const QStringList rows = {"E6|Floor Z|12.5|0.07|2|1", "E2|lintel b|3|0.3|-1|1",
                            "E2|lintel a|4|0.05|0|1",   "E5|floor|10|0.16|1|1",
                            "E3|sill|2.25|0.04|7|1",    "E2|lintel a|4|0.05|0|1"};
  D.SetAS(2, rows.join(Sep) + Sep);
  const QStringList lines = List();
  const int at = lines.indexOf("Thermal bridges: | Htb = 12.35 |  | ");
  ASSERT_GE(at, 0);
  // Builds an expected row from the lookups for the code's description and its psi value, so these
  // texts follow the tables. The row gives the psi value before the length, the reverse of the
  // stored order.
  auto row = [](const char *code, const char *tag, const char *text, const char *psi,
                const char *length) {
    const QString c = QString::fromLatin1(code);
    return QStringList{c + " " + GetJunctionDescription(c) + " " + tag + " " + text,
                       Format("%0.3f", GetJunctionPsiValue(c, 1)), QString::fromLatin1(psi),
                       QString::fromLatin1(length)}
        .join(" | ");
  };
  // The expected rows use this same lookup, so an empty description would match on both sides and
  // hide a failing lookup. This check rules that out for E2.
  ASSERT_FALSE(GetJunctionDescription("E2").isEmpty());
  // The tag comes from the stored source number: -1 gives [T], 0 gives [A], 1 gives [N] and 2
  // gives [D]. The 7 of the sill row is none of these and shows as [?]. The separator at the end
  // of the stored text adds no row.
  const QStringList expected = {row("E2", "[A]", "lintel a", "0.050", "4.000"),
                                row("E2", "[A]", "lintel a", "0.050", "4.000"),
                                row("E2", "[T]", "lintel b", "0.300", "3.000"),
                                row("E3", "[?]", "sill", "0.040", "2.250"),
                                row("E5", "[N]", "floor", "0.160", "10.000"),
                                row("E6", "[D]", "Floor Z", "0.070", "12.500"),
                                Blank};
  EXPECT_EQ(lines.mid(at + 1, expected.size()), expected);
}

TEST_F(V99InputDataLinesTest, ThermalBridgingTextsByTheirRule) {
  // The cases follow the order in which the rules win. An entered Htb beats everything, then
  // details that are not robust, then the user's y value. In the first case all three apply and
  // just the Htb is printed.
  struct TCase {
    bool Htb;
    AllDetailsAreRobustType Robust;
    bool UserY;
    const char *Text;
  } cases[] = {
      {true, id_AllDetailsAreNOTRobust, true, "Htb = 5.00"},
      {false, id_AllDetailsAreNOTRobust, true, "NOT Accredited Construction Details (y = 0.1500)"},
      {false, id_AllDetailsAreRobust, true, "User entered y value (y = 0.1500) Reference: Calc 7"},
      {false, id_AllDetailsAreRobust, false, ""}};
  // The figures and the reference stay set for all the cases; the flags alone decide which of them
  // is printed. The reference appears with the user's y value and not with the other text that
  // shows 0.1500.
  Data().UserSpecifiedHtbValue = 5;
  Data().ThermalBridgingYvalue = 0.15;
  Data().UserDefinedYCalcRef = "Calc 7";
  for (const TCase &c : cases) {
    Data().UserSpecifiedHtb = c.Htb;
    Data().AllDetailsAreRobust = c.Robust;
    Data().EnterThermalBridgingYvalue = c.UserY;
    // The last case expects the caption with an empty second column: the line stays even when
    // there is nothing to say.
    EXPECT_EQ(WithCaption(List(), "Thermal bridges:"),
              QStringList{QString("Thermal bridges: | %1 |  | ").arg(c.Text)});
  }
}

TEST_F(V99InputDataLinesTest, TextsWordForWord) {
  Data().SolarPannelArea = 2.5;
  // The same code 3 reads "None or very little" for the solar panel but "Very little" for a
  // rooflight, so the two texts must not be merged.
  Data().SolarPannelsOvershading = 3;
  Data().PhotovoltaicsPeakkW = 1.5;
  Data().PVOvershading = 0;
  Data().PVPitch = id_30SolarPannelPitch;
  V9x().PVDirection = id_SouthSolarTankDirection;
  Data().DwellingHasFixedAirConditioning = true;
  D.SetAI(8, 0); // no energy label class chosen
  // The stored word "Default" is listed as "Standard tariff", whereas "Economy 7" below is printed
  // as stored.
  D.SetAS(1, "Default");
  QStringList lines = List();
  EXPECT_TRUE(lines.contains(" | Overshading: None or very little  (<20 % sky blocked) |  | "));
  EXPECT_TRUE(lines.contains(" | Solar panel aperture area of collector (net) (m²): 2.50 |  | "));
  EXPECT_EQ(WithCaption(lines, "Electricity tariff:"),
            QStringList{"Electricity tariff: | Standard tariff |  | "});
  // Class 0 leaves the second column empty but keeps the line; class 2 gives "B" in the second
  // half of the test.
  EXPECT_EQ(WithCaption(lines, "Energy label class:"), QStringList{"Energy label class: |  |  | "});
  const int pv = lines.indexOf("Photovoltaics 1: | Peak kW: 1.50 |  | ");
  ASSERT_GE(pv, 0);
  // The pitch, the direction and the overshading follow the peak power in this order. Overshading
  // code 0 is the heaviest, as for the rooflights.
  EXPECT_EQ(lines.mid(pv + 1, 3), (QStringList{" | 30 degrees |  | ", " | South |  | ",
                                               " | Heavy (>80 % sky blocked) |  | "}));
  // arrays 2 and 3 list their details after array 1's: pitch and direction 0 have no name
  EXPECT_EQ(lines.mid(pv + 4, 4), (QStringList{"Photovoltaics 2: | Peak kW: 0.00 |  | ", Blank,
                                               Blank, " | Heavy (>80 % sky blocked) |  | "}));
  D.SetAS(1, "Economy 7");
  D.SetAI(8, 2);
  lines = List();
  EXPECT_EQ(WithCaption(lines, "Electricity tariff:"),
            QStringList{"Electricity tariff: | Economy 7 |  | "});
  EXPECT_EQ(WithCaption(lines, "Energy label class:"),
            QStringList{"Energy label class: | B |  | "});
}

TEST_F(V99InputDataLinesTest, CommunitySchemeCylinderAndSecondMainSystem) {
  // A community scheme fed by two sources. The first has kind 4 and is listed as CHP with its heat
  // to power ratio of 2.5; the second has kind 0 and is listed as boilers, with no ratio line.
  V9x().PrimeHeatingGroup = id_zCommunityHeatingscheme;
  V9x().SourceOfBoilerEff = id_NotNeededSourceOfBoilerEffs;
  V9x().PrimeControlsName = "Charging system linked to use";
  Data().ComunityHeatDistSystem = 2;
  Data().ComunityHeatHotWaterCylInHousez = true;
  // ratio, efficiency, heat fraction, kind, fuel
  D.SetAS(AS_CommunityHeatSources, "2.5|75|0.6|4|29|0|0" + Sep + "0|88|0.4|0|29|0|0" + Sep);
  V9x().HotWaterSource = id_HotWaterTank;
  Data().TankVolumeRealToUseInCalculation = 150;
  // The stored value id_Foam is listed as "Factory".
  Data().HotWaterTankInsulationType = id_Foam;
  Data().HotWaterTankInsulationThickness = 50;
  Data().TankHeater = id_DualElecImmersion;
  Data().OffPeakElecImmers = true;
  Data().zCylinderStat = true;
  Data().CylinderInHeatedSpace = false;
  Data().InsulatedPrimary = false;
  Data().SeperateTimerForDHW = false;
  D.SetAB(AB_SecondMainHeatingSystem, true);
  // The second main system is held in a dwelling of its own. Its heating group, names and keep-hot
  // settings have to be written to that dwelling's data, because the same fields of D describe the
  // first system.
  TSAP_V9x_Data &second = *D.SecondMainHeatingSAP_V99_Dwelling->GetSAP_V9x_Data();
  second.PrimeHeatingGroup = id_Room;
  second.PrimeSubGroupName = "Room heaters - gas";
  second.SetPrimeTypeName("Gas fire, open flue");
  second.SetPrimeFuelName("Gas (mains)");
  second.SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  D.SecondMainHeatingSAP_V99_Dwelling->GetSAP_Data()->SEDBUKKeepHot = id_KeepHotTimed;
  // An undefined keep-hot fuel does not drop its line: the listing keeps the label with nothing
  // after it.
  D.SecondMainHeatingSAP_V99_Dwelling->GetSAP_Data()->SEDBUKKeepHotFuel = id_KeepFuleUndefined;
  D.SecondMainHeatingSAP_V99_Dwelling->GetSAP_Data()->RangeCookerAdj = -1;
  Data().RangeCookerAdj = -1;
  const QStringList lines = List();
  const int main = lines.indexOf("Main heating system: | Community Heating Scheme |  | ");
  ASSERT_GE(main, 0);
  const QString gas = GetV98FuelName(29);
  // The whole run of lines is compared, so an extra or missing line anywhere in it fails.
  // Fractions, efficiencies and the ratio have four decimals, and the flue and draught that were
  // not set read "Unknown".
  const QStringList community = {
      "CHP Heat distribution system | Piping >= 1991, pre-insulated, medium temp, variable flow |"
      "  | ",
      "Cylinder In Dwelling | Yes |  | ",
      "Source: | CHP |  | ",
      "Fuel: | " + gas + " |  | ",
      "Heat fraction: | 0.6000 |  | ",
      "Efficiency: | 75.0000% |  | ",
      "CHP heat to power ratio: | 2.5000 |  | ",
      "Source: | Boilers |  | ",
      "Fuel: | " + gas + " |  | ",
      "Heat fraction: | 0.4000 |  | ",
      "Efficiency: | 88.0000% |  | ",
      Blank, // the scheme's fuel, none here
      "Main heating controls: | Charging system linked to use |  | ",
      "Second main heating system: | Room heater systems |  | ",
      " | Room heaters - gas |  | ",
      " | Gas fire, open flue |  | ",
      " | Manufacturer's data |  | ",
      " | Boiler Make :  |  | ",
      " | Boiler Model :  |  | ",
      " | Keep-hot facility : Timed |  | ",
      " | Keep-hot fuel :  |  | ",
      " | Flue : Unknown |  | ",
      " | Draught : Unknown |  | ",
      " | Gas (mains) |  | ",
      "Main heating controls: |  |  | ",
      Blank};
  EXPECT_EQ(lines.mid(main + 1, community.size()), community);
  const int water = lines.indexOf("Water heating: | Hot water storage tank |  | ");
  ASSERT_GE(water, 0);
  const QStringList cylinder = {" | Cylinder volume : 150.00 |  | ",
                                " | Insulation type : Factory |  | ",
                                " | Insulation thickness : 50.00 |  | ",
                                " | Cylinder heater : Dual electric immersion heater |  | ",
                                " | Off peak electricity immersion heaters: Yes |  | ",
                                " | Cylinder in heated space: No |  | ",
                                " | Insulated primary: No |  | ",
                                " | Cylinder thermostat: Yes |  | ",
                                " | Separate timer for domestic hot water: No |  | ",
                                " | Solar panel: no |  | "};
  // The comparison starts three lines below the caption, so the two lines directly after "Water
  // heating:" are not checked here.
  EXPECT_EQ(lines.mid(water + 3, cylinder.size()), cylinder);
}

TEST_F(V99InputDataLinesTest, DatabaseBoilerAndHeatPumpGiveTheirIndex) {
  V9x().PrimeHeatingGroup = id_Wet;
  V9x().PrimeSubGroupName = "Gas boilers (including LPG) 1998 or later";
  V9x().SetPrimeTypeName("Condensing combi");
  V9x().SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  Data().WetHeatingEmitter = id_WetEmmitterRadsz;
  // Built from an empty header and an empty record, so the index has to be set by hand. The
  // listing must take the number from this object.
  D.Boiler = std::make_unique<TBoiler2009>(QString(), QString());
  D.Boiler->Index = 17404;
  QStringList lines = List();
  int at = lines.indexOf(" | Condensing combi |  | ");
  ASSERT_GE(at, 0);
  EXPECT_EQ(lines[at + 1], " | Index : 17404 |  | ");
  // Flue and draught lines would come before the emitter and push it down, so finding Radiators at
  // this fixed distance shows that there are none.
  EXPECT_EQ(lines[at + 3], " | Radiators |  | ") << "no flue lines for a database boiler";
  // a boiler with a flue-gas heat recovery device of its own names the device
  D.Boiler->SubsiduaryType = "1";
  D.Boiler->SubsiduaryTypeIndex = "60012";
  lines = List();
  // The device takes the position where Radiators stood, so it is listed ahead of the emitter.
  EXPECT_EQ(lines[at + 3], " | (has integral PFGHRD, index 60012) |  | ");
  // a heat pump gives its record's index and the MCS line
  V9x().PrimeSubGroupName = "Heat pumps";
  V9x().SetPrimeTypeName("Air source heat pump");
  // The boiler with its heat recovery device stays on the dwelling. The checks below therefore
  // show that the chosen system type decides which record is listed, and not which records exist.
  D.HeatPump2009 = std::make_unique<THeatPump2009>(QString(), QString());
  D.HeatPump2009->Index = 100123;
  D.SetAB(30, true);
  lines = List();
  at = lines.indexOf(" | Air source heat pump |  | ");
  ASSERT_GE(at, 0);
  EXPECT_EQ(lines[at + 1], " | Index : 100123 |  | ");
  EXPECT_TRUE(lines.contains(" | MCS Approved Installer |  | "));
  EXPECT_FALSE(lines.contains(" | (has integral PFGHRD, index 60012) |  | "));
}

TEST_F(V99InputDataLinesTest, BlocksAreSeparatedAndTheListIsClearedFirst) {
  D.BuildingProjectStrs = {"1 High Street", "", "Townsville", "", "", "AB1 2CD"};
  TOwnedStringList<TInputDataLine> lines;
  // The list owns the objects added to it, so the leftover line needs no delete here. It must be
  // gone once the listing has been built.
  lines.AddObject("old", new TInputDataLine("left", "over", "", ""));
  ASSERT_EQ(GetV99InputDataLines(D, lines, Context), 1);
  ASSERT_GT(lines.Count(), 4);
  EXPECT_EQ(lines.Objects(0)->Col0Text, "1 High Street");
  EXPECT_EQ(lines.Objects(1)->Col0Text, "Townsville");
  EXPECT_EQ(lines.Objects(2)->Col0Text, "AB1 2CD");
  EXPECT_TRUE(lines.Objects(3)->isBlankLine());
  const QStringList all = List();
  // every block ends with one blank line before the next caption
  for (const char *caption :
       {"Located in:", "Property description", "Living area:", "Front of dwelling faces:", "Doors",
        "Opaque Elements", "Thermal bridges:", "Main heating system:", "Secondary heating system:",
        "Water heating:", "Low energy lights:"}) {
    // Searching a string list by an expression needs a match of the whole string, hence the ".*"
    // at the end. The caption is escaped so that its characters are taken literally.
    const int at = all.indexOf(QRegularExpression(
        QString("^%1 \\|.*").arg(QRegularExpression::escape(QString::fromLatin1(caption)))));
    // Has to be above 0 and not just found, because the next check reads the line before it.
    ASSERT_GT(at, 0) << caption;
    EXPECT_EQ(all[at - 1], Blank) << caption;
  }
  // The blank line separates blocks and does not close the listing, so the last block has none
  // after it.
  EXPECT_NE(all.last(), Blank);
}

TEST_F(V99InputDataLinesTest, TheDwellingListsThroughTheRegisteredBuilder) {
  TOwnedStringList<TInputDataLine> lines;
  // An empty function takes the registered builder away. A request without a builder must throw,
  // so that a missing registration cannot pass for an empty listing.
  RegisterV99InputDataLister({});
  EXPECT_THROW(D.getInputDataLines(lines), std::logic_error);
  // The function captures this fixture, but the registration outlives it. It is taken away again
  // at the end of the test, as a later call would otherwise use a destroyed object.
  RegisterV99InputDataLines([this] { return Context; });
  // Called through the base class, which shows that a caller knowing just the V98 type still
  // reaches the V99 listing.
  const TSAP_V98_Dwelling &base = D;
  EXPECT_TRUE(base.getInputDataLines(lines));
  EXPECT_EQ(lines.Count(), List().size());
  RegisterV99InputDataLister({});
}

// ---- The whole listing of a calculated dwelling ----

// An element with a fixed GUID, so that the collection (keyed by the GUID) keeps one order.
TElement *AddKeyedElement(TSAP_V99_Dwelling &D, int Key, ElementTypes Type, double Uvalue,
                          double Area, double HeatCap, const char *Description) {
  auto *e = new TElement(Type, Uvalue, Area, 0, 0, "E", 0, QString(), 0, 0, -1, false, false, "",
                         HeatCap, 0, 0, "", "");
  // The key is padded with zeros to twelve digits, so 3 ends in 000000000003 and the text order of
  // the GUIDs is the order of the numbers. It must be set before the element is added, because the
  // collection key is made from it.
  e->GUID = QString("{00000000-0000-0000-0000-%1}").arg(Key, 12, 10, QChar('0'));
  e->Description = QString::fromLatin1(Description);
  D.GetElementCollection()->AddObject(GetElementTypeLetter(e->ElementType, e->GUID), e);
  return e;
}

// The semi-detached gas-combi house of two storeys with the inputs of every block the listing
// shows, its elements in a fixed order.
void MakeListingDwelling(TSAP_V99_Dwelling &D) {
  MakeSemiDetachedGasCombi(D);
  // The elements of the basic house are removed so that the listing holds none but the keyed ones
  // added below.
  D.ClearElements();
  TElement *front = AddKeyedElement(D, 1, id_ExposedWall, 0.28, 45, 60, "Front wall");
  AddOpening(*front, id_Window, id_DblAirLowESoft, 1.6, 9)->Overshading = 2;
  AddOpening(*front, id_SolidDoor, id_NewzUndefinedGlassElementType, 2.0, 1.9);
  TElement *back = AddKeyedElement(D, 2, id_ExposedWall, 0.28, 40, 60, "Back wall");
  AddOpening(*back, id_Window, id_DblAirLowESoft, 1.6, 8)->Overshading = 1;
  AddOpening(*back, id_HalfGlazedDoor, id_DblAirLowESoft, 2.2, 1.9);
  AddKeyedElement(D, 3, id_PartyWall, 0, 48, 45, "Party wall");
  TElement *roof = AddKeyedElement(D, 4, id_PitchedRoofsInsuBetweenJoist, 0.16, 42, 9, "Loft");
  AddOpening(*roof, id_RLightDblUnder70, id_DblAirLowESoft, 1.8, 0.6)->Overshading = 3;
  AddKeyedElement(D, 5, id_GroundFloor, 0.22, 42, 110, "Slab");
  AddKeyedElement(D, 6, id_InternalWall, 0, 80, 9, "Partitions");
  D.BuildingProjectStrs = {"Plot 7", "12 Mill Lane", "", "Hebden Bridge", "", "HX7 8AB"};
  D.Country = id_England;
  D.LocationInCountry = 19;
  D.UPRN = "100012345678";
  D.XMLSAPDataTypeInt = 1;
  D.SetHouseType("Semi-detached house");
  D.SetProjectAssessorCompanyRelatedPartDisclosure("1|No related party");
  D.SetBuildingFaces(id_S);
  TSAP_Data &d = *D.GetSAP_Data();
  TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  // ground floor (1) and first floor
  d.zFloorAreaV98[1] = 0;
  // Level 1 is zeroed because the ground floor is entered at index 2. Any figures left here would
  // add a storey to the listing and to the calculation.
  d.zRoomHeightV98[1] = 0;
  d.zFloorAreaV98[2] = 42;
  d.zRoomHeightV98[2] = 2.5;
  d.zFloorAreaV98[5] = 42;
  d.zRoomHeightV98[5] = 2.4;
  d.ApplicationDate = EncodeDate(2026, 11, 3);
  x.SecondHeatingGroup = id_Room;
  x.SecondSubGroupName = "Electric (direct acting)";
  x.SecondTypeName = "Panel, convector or radiant heaters";
  x.SecondFuelName = "Standard tariff";
  d.CombiWithWeatherCompensator = true;
  d.PumpInHeatedSpace = true;
  d.SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
  D.SetAS(1, "Default");
  D.SetAS(19, "3");
  D.SetAI(23, 12);
  D.SetAB(AB_WaterUseTarget, true);
}

TEST_F(V99InputDataLinesTest, CalculatedDwellingsMatchTheirGoldenListings) {
  const struct {
    Countries Country;
    int Region;
    const char *File;
  } cases[] = {{id_England, 19, "V99InputDataListing.txt"},
               {id_Wales, 18, "V99InputDataListingWales.txt"},
               {id_Scotland, 4, "V99InputDataListingScotland.txt"},
               {id_NortherIreland, 10, "V99InputDataListingNorthernIreland.txt"}};
  // Services and dwelling are built anew for each country, so nothing calculated for one can reach
  // the listing of the next.
  for (const auto &c : cases) {
    TV99ServicesScope services;
    RegisterUnitInUseFactors(*services);
    TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
    MakeListingDwelling(d);
    // Replaces the England and region 19 set by MakeListingDwelling. This must come before the
    // recalculation, or the listed results would belong to the wrong climate.
    d.Country = c.Country;
    d.LocationInCountry = c.Region;
    RecalcV99(d, {});
    TOwnedStringList<TInputDataLine> list;
    GetV99InputDataLines(d, list, Context);
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i) {
      const TInputDataLine &l = *list.Objects(i);
      lines << QStringList{l.Col0Text, l.Col1Text, l.Col2Text, l.Col3Text}.join(" | ");
    }
    const QString path = vuvtest::TestsDir() + "/legacysap/fixtures/" + c.File;
    QFile file(path);
    // Stays empty if the file cannot be opened, and the size check below then fails and names the
    // path. Skipping empty parts drops the end of the last line but no blank listing line, since
    // those still contain their separators.
    QStringList golden;
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
      golden = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // On a difference the listing is written to the working directory in the same form as the
    // golden file, so that the two can be compared directly.
    if (lines != golden) {
      QFile actual(QString::fromLatin1(c.File) + ".actual");
      if (actual.open(QIODevice::WriteOnly | QIODevice::Text))
        actual.write((lines.join('\n') + '\n').toUtf8());
    }
    // Stops the test here when the sizes differ, since the loop below would read past the end of
    // the shorter list. The countries after this one are then not run.
    ASSERT_EQ(lines.size(), golden.size()) << "golden file " << path.toStdString();
    for (int i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i], golden[i]) << c.File << " line " << i + 1;
  }
}

} // namespace
