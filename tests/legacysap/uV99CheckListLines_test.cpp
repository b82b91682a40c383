// The regulation compliance report lines of a SAP 2009/2012 dwelling: the section numbers by
// country, the lines of each section, and the whole report of a calculated fixture house of
// each country against its golden file.
#include "OlderFuelTable.h"
#include "TestSupport.h"
#include "V99TestDwelling.h"
#include "common.h"
#include "uAnomaliesSingle.h"
#include "uBoiler2009.h"
#include "uRecalcV99.h"
#include "uSingle.h"
#include "uV99CheckListLines.h"
#include "uV99FuelFactor.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A fixed moment and locale, so that the printed date and time do not depend on the machine or the
// day of the run.
const TCheckListClock FixedClock{[] { return QDateTime(QDate(2026, 12, 28), QTime(6, 40, 12)); },
                                 QLocale(QLocale::English, QLocale::UnitedKingdom)};

// One letter for each of the six columns. A value that is neither bold, underlined nor plain, such
// as two styles combined, shows as a question mark and fails the comparison.
QString Styles(const TCheckListLine &l) {
  QString s;
  for (TFontStyles st :
       {l.Col0Style, l.Col1Style, l.Col2Style, l.Col3Style, l.Col4Style, l.Col5Style})
    s += st == fsBold ? u'B' : st == fsUnderline ? u'U' : st == 0 ? u'-' : u'?';
  return s;
}

// One text per line: the list text, the six columns and the styles, joined by "|".
QString LineText(const TCheckListLines &lines, int i) {
  // A blank line of section 0 comes out as "0|||||||------": the list text, six empty columns and
  // six plain styles.
  const TCheckListLine &l = *lines.Objects(i);
  return QStringList{lines.Strings(i), l.Col0Text, l.Col1Text, l.Col2Text,
                     l.Col3Text,       l.Col4Text, l.Col5Text, Styles(l)}
      .join(u'|');
}

QStringList Texts(const TCheckListLines &lines) {
  QStringList t;
  for (int i = 0; i < lines.Count(); ++i)
    t.append(LineText(lines, i));
  return t;
}

// The non-empty columns of every line, joined by "|", without the list text and styles.
QStringList Columns(const TCheckListLines &lines) {
  // A line with no text at all still adds an empty string, so positions in the result are those of
  // the report lines.
  QStringList t;
  for (int i = 0; i < lines.Count(); ++i) {
    const TCheckListLine &l = *lines.Objects(i);
    QStringList cols;
    for (const QString *c :
         {&l.Col0Text, &l.Col1Text, &l.Col2Text, &l.Col3Text, &l.Col4Text, &l.Col5Text})
      if (!c->isEmpty())
        cols.append(*c);
    t.append(cols.join(u'|'));
  }
  return t;
}

class CheckListLinesTest : public ::testing::Test {
protected:
  void SetUp() override { RegisterUnitInUseFactors(*Services); }
  // These two tables belong to no single test, so they are emptied here; rows filled by one test
  // would otherwise be found by the next.
  void TearDown() override {
    HeatingSystems2012Table.fill({});
    HeatingControls2012Table.fill({});
  }

  // Lines of one section of D.
  QStringList Section(int Id) {
    // Starts from an empty list on each call and expects the section to be known, so it does not
    // suit identifiers for which the function returns false.
    TCheckListLines lines;
    EXPECT_TRUE(getCheckListSectionLines(D, Id, lines, FixedClock));
    return Columns(lines);
  }

  TSAP_Data &S() { return *D.GetSAP_Data(); }
  TSAP_V9x_Data &X() { return *D.GetSAP_V9x_Data(); }

  // Declared before D, so the services exist while the dwelling is built and are destroyed after
  // it.
  TV99ServicesScope Services;
  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

// The identifier is fixed while the printed number depends on the country: identifier 3 prints as
// 3 in England and Wales and as 5 in Scotland and Northern Ireland. An empty text means that the
// section has no number there, as for 9 in Scotland and 99 in England.
TEST_F(CheckListLinesTest, SectionNumbersOfTheThreeCountryGroups) {
  struct TRow {
    int Id;
    const char *EnglandWales, *Scotland, *NorthernIreland;
  };
  const TRow rows[] = {{0, "", "", ""},        {1, "1", "1", "1"},   {11, "1b", "2", "2"},
                       {12, "2", "3", "3"},    {2, "2b", "4", "4"},  {3, "3", "5", "5"},
                       {4, "4", "6", "6"},     {5, "5", "7", "7"},   {6, "6", "8", "8"},
                       {7, "7", "9", "9"},     {8, "8", "10", "10"}, {9, "9", "", ""},
                       {10, "10", "1b", "1b"}, {99, "", "2b", "2b"}};
  for (const TRow &r : rows) {
    for (Countries c : {id_England, id_Wales}) {
      D.Country = c;
      EXPECT_EQ(getCheckListSectionNumber(D, r.Id), r.EnglandWales) << r.Id;
    }
    D.Country = id_Scotland;
    EXPECT_EQ(getCheckListSectionNumber(D, r.Id), r.Scotland) << r.Id;
    D.Country = id_NortherIreland;
    EXPECT_EQ(getCheckListSectionNumber(D, r.Id), r.NorthernIreland) << r.Id;
  }
  // For other countries the answer is an error text. It also comes for 42, which is not in the
  // table, so the country is judged before the identifier.
  for (Countries c : {id_SoutherIreland, id_Jersey, id_UndefinedCountry}) {
    D.Country = c;
    EXPECT_EQ(getCheckListSectionNumber(D, 3), "Error (getCheckListSectionNumber > country).");
    EXPECT_EQ(getCheckListSectionNumber(D, 42), "Error (getCheckListSectionNumber > country).");
  }
  // an identifier the table does not hold is an error, never a read past the table
  for (Countries c : {id_England, id_Scotland, id_NortherIreland, id_Wales}) {
    D.Country = c;
    // The neighbours of the valid identifiers, which are 0 to 12 and 99.
    for (int id : {-1, 13, 98, 100})
      EXPECT_THROW(getCheckListSectionNumber(D, id), std::range_error) << id;
  }
}

// The header has four lines: title, program and print time, a blank line and the kind of
// assessment. The count stays the same when the country is unknown and the title is an error text.
// At 990 England and Wales share one title; later versions name the country.
TEST_F(CheckListLinesTest, HeaderTitleByCountryAndVersion) {
  struct TCase {
    Countries Country;
    int Version;
    const char *Title;
  };
  const TCase cases[] = {
      {id_Wales, 992, "REGULATION COMPLIANCE REPORT - Approved Document L1A, 2014 Edition, Wales"},
      {id_England, 992,
       "REGULATION COMPLIANCE REPORT - Approved Document L1A, 2012 Edition, England"},
      {id_England, 991,
       "REGULATION COMPLIANCE REPORT - Approved Document L1A, 2012 Edition, England"},
      {id_England, 990, "REGULATION COMPLIANCE REPORT - Approved Document L1A, 2010 Edition"},
      {id_Wales, 990, "REGULATION COMPLIANCE REPORT - Approved Document L1A, 2010 Edition"},
      {id_Scotland, 990, "REGULATION COMPLIANCE REPORT - Domestic Handbook 2010, Section 6"},
      {id_Scotland, 992, "REGULATION COMPLIANCE REPORT - Domestic Handbook 2015, Section 6"},
      {id_NortherIreland, 992,
       "REGULATION COMPLIANCE REPORT - Technical Booklet F1, October 2012 "},
      {id_Jersey, 992, "Error (getCheckListSectionLines > country)."},
  };
  // The kind of assessment is read from the ratings dwelling, not from D. 5 prints as "Existing
  // dwelling".
  D.RattingsSAP_V99_Dwelling->XMLSAPDataTypeInt = 5;
  for (const TCase &c : cases) {
    D.Country = c.Country;
    D.SetSAPVersion(c.Version);
    TCheckListLines lines;
    ASSERT_TRUE(getCheckListSectionLines(D, clsHeader, lines, FixedClock));
    ASSERT_EQ(lines.Count(), 4);
    EXPECT_EQ(lines.Objects(0)->Col0Text, c.Title);
    EXPECT_EQ(lines.Objects(0)->Col0Style, fsBold);
    // The version text is 5.04x for 990 and 6.04 for the later ones. The seconds of the fixed
    // clock are not printed.
    EXPECT_EQ(lines.Objects(1)->Col0Text,
              QString("assessed by program %1 version %2, printed on 28/12/2026 at 06:40")
                  .arg(ProgramTitle(), c.Version == 990 ? "5.04x" : "6.04"));
    EXPECT_EQ(LineText(lines, 2), "0|||||||------");
    EXPECT_EQ(LineText(lines, 3), "0|Existing dwelling||||||B-----");
  }
  // The title brings its own trailing space, so the printed line has two spaces in front of
  // "version".
  EXPECT_TRUE(ProgramTitle().endsWith(u' '));
  // an assessment type outside 1 to 6 names nothing
  D.RattingsSAP_V99_Dwelling->XMLSAPDataTypeInt = 7;
  // The fourth line is still there, but empty.
  EXPECT_EQ(Section(clsHeader).at(3), "");
}

// An unknown identifier returns false and leaves the list as it was. 99 is among them: it has a
// number in Scotland but no lines. A known section is added behind what the list already holds, so
// one list can collect the whole report.
TEST_F(CheckListLinesTest, IdentifiersOutsideTheSectionsAddNothingAndLinesAreAppended) {
  TCheckListLines lines;
  lines.AddObject("x", new TCheckListLine("kept", "", "", "", "", "", 0, 0, 0, 0, 0, 0));
  for (int id : {-1, 13, 99, 1000})
    EXPECT_FALSE(getCheckListSectionLines(D, id, lines, FixedClock)) << id;
  EXPECT_EQ(lines.Count(), 1);
  ASSERT_TRUE(getCheckListSectionLines(D, clsLowEnergyLights, lines, FixedClock));
  // One line from before and three of the section.
  ASSERT_EQ(lines.Count(), 4);
  EXPECT_EQ(lines.Objects(0)->Col0Text, "kept");
  EXPECT_EQ(lines.Strings(1), "7");
  EXPECT_EQ(lines.Strings(3), "7");
  // the list text is the identifier, not the printed number
  D.Country = id_Scotland;
  ASSERT_TRUE(getCheckListSectionLines(D, clsLowEnergyLights, lines, FixedClock));
  // Position 4 is the first line of the second call. It carries 7 as its list text while the
  // heading prints the Scottish number 9.
  EXPECT_EQ(lines.Strings(4), "7");
  EXPECT_EQ(lines.Objects(4)->Col0Text, "9 Low energy lights");
  AddBlankCheckListLine(lines, 12);
  EXPECT_EQ(LineText(lines, lines.Count() - 1), "12|||||||------");
}

// The verdict comes from the stored flag and not from the two printed numbers: 4.57 is below the
// maximum of 10.00 and still reads "Fail" because the flag is set.
TEST_F(CheckListLinesTest, AirPermeabilityMaximumOnlyInEnglandAndWales) {
  S().L50ToUseInCalculation = 4.567;
  X().CheckListPressureTestFail = true;
  const QStringList englandWales{"3 Air permeability", "Air permeability at 50 pascals:|4.57|Fail",
                                 "Maximum :|10.00"};
  for (Countries c : {id_England, id_Wales}) {
    D.Country = c;
    EXPECT_EQ(Section(clsAirPermeability), englandWales);
  }
  D.Country = id_Scotland;
  // Adds the line in brackets. The flag stays set for the Northern Ireland check below, where the
  // three lines are heading, value and this note, again without a maximum.
  X().SmallDevelopmentNoPressureTesting = true;
  X().CheckListPressureTestFail = false;
  EXPECT_EQ(Section(clsAirPermeability),
            (QStringList{"5 Air permeability", "Air permeability at 50 pascals:|4.57|OK",
                         "(Small development - no pressure testing carried out)"}));
  D.Country = id_NortherIreland;
  EXPECT_EQ(Section(clsAirPermeability).size(), 3);
}

TEST_F(CheckListLinesTest, SummertimeSectionHasNoNumberInScotland) {
  D.Country = id_Scotland;
  // The empty number leaves the space that separates it from the title, so the heading starts with
  // a blank.
  EXPECT_EQ(Section(clsSummertimeTemperature).at(0), " Summertime temperature");
}

// The section needs both England and version 992. Wales at 992 and England at 991 each lack one of
// the two and get no lines at all, not even the heading.
TEST_F(CheckListLinesTest, TFEEAndDFEEOnlyForEnglandFrom992) {
  // 48.25 can be held exactly in binary, so the expected 48.3 also settles that a half is rounded
  // up.
  D.TFEE = 48.25;
  D.ActualFEE = 45.04;
  X().ChecklistFEEFail = false;
  D.Country = id_Wales;
  D.SetSAPVersion(992);
  EXPECT_TRUE(Section(clsTFEEAndDFEE).isEmpty());
  D.Country = id_England;
  D.SetSAPVersion(991);
  EXPECT_TRUE(Section(clsTFEEAndDFEE).isEmpty());
  D.SetSAPVersion(992);
  EXPECT_EQ(Section(clsTFEEAndDFEE),
            (QStringList{"1b TFEE and DFEE", "Target Fabric Energy Efficiency (TFEE)|TFEE = 48.3",
                         "Dwelling Fabric Energy Efficiency (DFEE)|DFEE = 45.0|OK"}));
  // with a validation finding the dwelling's value reads "n/a", the target's still a number
  TSingletonRef<TAnomaliesSingle> anomalies;
  // One finding is enough to withhold the dwelling's figure; the verdict beside it still follows
  // the flag. In the emission section the target reads "n/a" too.
  anomalies->AddDiscrepancy(id_DwellingInfoDlg, false, "Undefined project type");
  EXPECT_EQ(Section(clsTFEEAndDFEE).at(2),
            "Dwelling Fabric Energy Efficiency (DFEE)|DFEE = n/a|OK");
  EXPECT_EQ(Section(clsTERAndDER).at(2), "Target Carbon Dioxide Emission Rate|TER = n/a");
  // The findings are shared through the singleton, so they are removed before other code can see
  // them. The checks above are EXPECTs, so this line is reached even when one of them fails.
  anomalies->Clear();
}

// The target is the fuel factor times the heating part plus the two other parts. With a factor of
// 1.2 it would be 12 + 1 + 2 = 15, and the rate of 16.50 would exceed it by 1.50, or 10.0 %.
TEST_F(CheckListLinesTest, TERAndDERWithExcessEmissions) {
  D.Country = id_England;
  D.SetSAPVersion(992);
  X().SetPrimeFuelName("Electricity (off-peak)");
  S().Target_Ch = 10;
  S().Target_Cp = 1;
  S().zTarget_Cl = 2;
  D.ActualDCER = 16.5;
  TSAP_V99_Dwelling *decided = nullptr;
  // The factor is taken from the program's own function, so the test checks how it is used and
  // printed, not its value.
  const double ff = getFuelFactor(D, decided);
  const double ter = ff * 10 + 1 + 2;
  const QStringList lines = Section(clsTERAndDER);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(
      lines[1],
      QString("Fuel for main heating system: Electricity (fuel factor = %1)").arg(ff, 0, 'f', 2));
  EXPECT_EQ(lines[2], QString("Target Carbon Dioxide Emission Rate|TER = %1").arg(ter, 0, 'f', 2));
  EXPECT_EQ(lines[3], "Dwelling Carbon Dioxide Emission Rate|DER = 16.50|OK");
  // Setting the flag turns the verdict and adds a fifth line with the excess, although none of the
  // emission figures has changed.
  X().ChecklistCIFail = true;
  const QStringList failed = Section(clsTERAndDER);
  ASSERT_EQ(failed.size(), 5);
  EXPECT_EQ(failed[3], "Dwelling Carbon Dioxide Emission Rate|DER = 16.50|Fail");
  EXPECT_EQ(failed[4], QString("Excess emissions = %1kg/m² (%2%)")
                           .arg(16.5 - ter, 0, 'f', 2)
                           .arg((16.5 - ter) / ter * 100, 0, 'f', 1));
}

// Each row sets an average and a highest value against their limits, and the verdict comes from
// the flags alone. The openings fail with 1.55 against 2.00 and 2.20 against 3.30 because their
// flag is set.
TEST_F(CheckListLinesTest, FabricUvalueRowsWithTheirLimitsAndVerdicts) {
  D.Country = id_England;
  D.SetSAPVersion(992);
  TSAP_Data &s = S();
  // The roof limit comes before the floor limit here, while the report prints the floor first; the
  // limits of 0.25 and 0.20 in the expected rows show which is which. The limits for the highest
  // values are not set by this test.
  s.LimitingUvalues = {0.3, 0.2, 0.25, 2.0, 2.2, 2.2};
  s.WallsAreaWeightedUvalue = 0.284;
  s.WallsWorstUvalue = 0.31;
  s.FloorsAreaWeightedUvalue = 0.22;
  s.FloorsWorstUvalue = 0.22;
  s.RoofsAreaWeightedUvalue = 0.16;
  s.RoofsWorstUvalue = 0.4;
  // The two averages differ on purpose, 1.55 and 1.70, so that the printed one tells which field
  // was read.
  s.WindowsAreaWeightedUvalueFor992CheckList = 1.55;
  s.WindowsAreaWeightedUvalueForEPC = 1.7;
  s.HighestWindowUvalue = 2.2;
  X().ChecklistRoofToHighV98 = true;
  X().ChecklistAverageGlassToHighV98 = true;
  const QStringList expected{"2b Fabric U-values",
                             "Element|Average|Highest",
                             "Wall|0.28 (max. 0.30)|0.31 (max. 0.70)|OK",
                             "Floor|0.22 (max. 0.25)|0.22 (max. 0.70)|OK",
                             "Roof|0.16 (max. 0.20)|0.40 (max. 0.35)|Fail",
                             "Openings|1.55 (max. 2.00)|2.20 (max. 3.30)|Fail"};
  EXPECT_EQ(Section(clsFabricUvalues), expected);
  TCheckListLines lines;
  getCheckListSectionLines(D, clsFabricUvalues, lines, FixedClock);
  // The column heads are underlined and the first column is empty and plain.
  EXPECT_EQ(LineText(lines, 1), "2||Element|Average|Highest|||-UUU--");
  // party and curtain walls appear with an average; below 9.92 the openings average of the EPC
  s.PartyWallsAreaWeightedUvalue = 0.1;
  s.CurtainWallsAreaWeightedUvalue = 1.8;
  s.CurtainWallsWorstUvalue = 2.4;
  X().ChecklistCurtainWallToHighV98 = true;
  D.SetSAPVersion(991);
  const QStringList more = Section(clsFabricUvalues);
  // The six lines from before and the two new walls, which stand between the wall and the floor
  // and move the openings to position 7.
  ASSERT_EQ(more.size(), 8);
  EXPECT_EQ(more[3], "Party Wall|0.10 (max. 0.20)|-|OK");
  EXPECT_EQ(more[4], "Curtain Wall|1.80 (max. 2.20)|2.40 (max. 2.20)|Fail");
  EXPECT_EQ(more[7], "Openings|1.70 (max. 2.00)|2.20 (max. 3.30)|Fail");
}

TEST_F(CheckListLinesTest, InstantaneousCombiHasNoCylinderOnceInEachSection) {
  // The test house comes with its heating and controls filled in; the cylinder answer then depends
  // on the combi type set below.
  MakeSemiDetachedGasCombi(D);
  S().SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
  // Turns the verdict of the space heating controls; the interlock line beside it is unaffected.
  X().ChecklistPrimeControlsFail = true;
  EXPECT_EQ(Section(clsCylinderInsulation),
            (QStringList{"5 Cylinder insulation", "Hot water storage|No cylinder"}));
  EXPECT_EQ(Section(clsControls),
            (QStringList{"6 Controls",
                         "(Also refer to \"Domestic Building Services Compliance Guide\" by the "
                         "DCLG)",
                         "Space heating controls|Programmer, room thermostat and TRVs|Fail",
                         "Hot water controls|No cylinder", "Boiler Interlock|Yes|OK"}));
  // instantaneous water heaters too
  X().HotWaterSource = id_HotWaterInstantAtPointOfUse;
  // Both reasons for having no cylinder now hold at once, and the line must still appear a single
  // time in each section.
  EXPECT_EQ(Section(clsCylinderInsulation).count("Hot water storage|No cylinder"), 1);
  EXPECT_EQ(Section(clsControls).count("Hot water controls|No cylinder"), 1);
}

// The flags record failures and the printed answer is their opposite: a failed insulation flag
// reads "No" with "Fail", a cleared cylinder thermostat flag reads "Yes" with "OK". The loss
// figures are cut to two decimals by rounding, 1.234 to 1.23 and 2.0156 to 2.02.
TEST_F(CheckListLinesTest, CylinderLinesOfATankHeatedByTheBoiler) {
  X().HotWaterSource = id_HotWaterTank;
  S().TankHeater = id_BoilerFeedz;
  S().TankVolumeRealToUseInCalculation = 150;
  X().ChecklistCylinderLoss = 1.234;
  S().PermittedByDHCGCylinderLoss = 2.0156;
  X().CheckListInsulatedPrimaryFail = true;
  X().CheckListCylinderStatFail = false;
  X().CheckListNoIndTimeerForDHWFail = true;
  EXPECT_EQ(Section(clsCylinderInsulation),
            (QStringList{"5 Cylinder insulation", "Hot water storage",
                         "Calculated cylinder loss factor (kWh/day)|1.23",
                         "Permitted by DBSCG|2.02|OK", "Primary pipework insulated|No|Fail"}));
  const QStringList controls = Section(clsControls);
  EXPECT_TRUE(controls.contains("Hot water controls|Cylinderstat - Yes|OK"));
  EXPECT_TRUE(controls.contains("Independent timer for DHW - No|Fail"));
  // an electric immersion needs no timer line; a declared loss and a CPSU change the texts
  S().TankHeater = id_SingleElecImmersion;
  EXPECT_FALSE(Section(clsControls).join(u' ').contains("Independent timer"));
  X().HotWaterSource = id_HotWaterCPSU;
  // A declared factor changes the wording only. The figure is still the calculated loss of 1.23
  // and not the 1.1 entered here.
  S().ManuDeclaredHotWaterTankLossFactorToUseInCalculation = 1.1;
  const QStringList cpsu = Section(clsCylinderInsulation);
  EXPECT_EQ(cpsu[2], "Manufacturer's declared cylinder loss factor (kWh/day)|1.23");
  // A CPSU replaces the pipework question by one plain statement. It is the last of the five
  // cylinder lines, so the solar block starts at position 5.
  EXPECT_EQ(cpsu[4], "No primary pipework");
  // solar storage
  S().SolarPannelArea = 4;
  HBox(S(), 11) = 74.6;
  HBox(S(), 13) = 60.2;
  X().CheckListMinSolarHotWaterCylinderSize = 100;
  X().CheckListSolarHotWaterCylinderTooSmallFail = true;
  const QStringList solar = Section(clsCylinderInsulation);
  // 74.6 prints as 75 because the litres are rounded to whole numbers.
  EXPECT_EQ(solar.mid(5),
            (QStringList{"", "Solar water heating", "Dedicated solar volume|75 litres",
                         "Minimum|100 litres|Fail"}));
  D.Country = id_Scotland;
  // The same line of the block, but in Scotland it has another wording and takes its figure from
  // box 13, 60.2, instead of box 11.
  EXPECT_EQ(Section(clsCylinderInsulation).at(7), "Effective solar storage volume|60 litres");
}

// Six openings are added, of which three glazed ones with different texts count. Each overshading
// text and each blinds text is listed once, the blinds sorted by their text and not in the order
// of the windows.
TEST_F(CheckListLinesTest, OvershadingOnceAndBlindsInAlphabeticalOrder) {
  TElement *wall = AddElement(D, id_ExposedWall, 0.28, 60, 60);
  // Gives each opening the same glass and size, so the openings differ only in the values that
  // this section reads.
  auto window = [&](int Overshading, int Blinds, double Closed, WindowRooflightDoorElements Kind) {
    TGlassElementV98 *g = AddOpening(*wall, Kind, id_DblAirLowESoft, 1.6, 2);
    g->Overshading = Overshading;
    g->OverheatingBlindsCurtainsAndShutters = Blinds;
    g->OverheatingFractionOfDaylightHoursClosed = Closed;
  };
  // Blind type 5 with a fraction of 0.5 becomes "venetian blind ... closed 50.00%". It is added
  // first and printed second, after the curtain of the half-glazed door.
  window(2, 5, 0.5, id_Window);
  window(2, 0, 0, id_Window);
  window(3, 3, 0.25, id_HalfGlazedDoor);
  window(0, 1, 1, id_SolidDoor);        // not a glazed opening: left out
  window(0, 1, 1, id_RLightDblUnder70); // rooflights are not asked
  window(2, 5, 0.5, id_FullGlazedDoor); // the same text as the first window
  D.LocationInCountry = 17;
  D.SetBuildingFaces(id_SE);
  S().OverheatingTMP = 250;
  S().OverheatingEnterAirChangeValue = 4;
  // The threshold temperature is set on the ratings dwelling, while the mass and the ventilation
  // rate come from D.
  D.RattingsSAP_V99_Dwelling->GetSAP_Data()->Tthreshold = 22.5;
  EXPECT_EQ(
      Section(clsSummertimeTemperature),
      (QStringList{"9 Summertime temperature", "Overheating risk (Thames Valley):|OK", "Medium|OK",
                   "Based on:", "   Thermal mass parameter :|250.00",
                   "   Overshading :|Average or unknown (20-60 % sky blocked), Very little  (<20 % "
                   "sky blocked)",
                   "Orientation : SouthEast", "   Ventilation rate :|4.00", "   Blinds/curtains :",
                   "   Dark-coloured curtain or roller blind with blinds/shutters closed 25.00% of "
                   "daylight hours",
                   "   Dark-coloured venetian blind with blinds/shutters closed 50.00% of daylight "
                   "hours",
                   "   None with blinds/shutters closed 0.00% of daylight hours"}));
}

// When no feature applies the section says "None", which the later checks rely on to show that a
// value adds nothing.
TEST_F(CheckListLinesTest, KeyFeatures) {
  D.Country = id_England;
  D.SetSAPVersion(992);
  // 6 is above both limits and keeps the air permeability out of the list; other tests of this
  // section set it for the same reason.
  S().L50ToUseInCalculation = 6;
  EXPECT_EQ(Section(clsKeyFeatures), (QStringList{"10 Key features", "None"}));
  // the design air permeability below 4 at 9.92 outside Wales, else below 5
  struct TCase {
    Countries Country;
    int Version;
    double L50;
    bool Feature;
  };
  // Pairs on both sides of the limits. 4.0 at 992 in England is no feature because the value has
  // to be below the limit, while 4.5 in Wales is one because the limit there is 5.
  const TCase cases[] = {{id_England, 992, 3.99, true}, {id_England, 992, 4.0, false},
                         {id_Scotland, 992, 3.5, true}, {id_Wales, 992, 4.5, true},
                         {id_Wales, 992, 5.0, false},   {id_England, 990, 4.5, true},
                         {id_England, 991, 4.99, true}};
  for (const TCase &c : cases) {
    D.Country = c.Country;
    D.SetSAPVersion(c.Version);
    S().L50ToUseInCalculation = c.L50;
    const QStringList lines = Section(clsKeyFeatures);
    // The unrounded value is compared. 3.99 and 4.0 both print as 4.0, yet only the first is a
    // feature.
    EXPECT_EQ(lines.contains(QString("Design air permeability %1 m³/h.m²").arg(c.L50, 0, 'f', 1)),
              c.Feature)
        << c.Country << " " << c.Version << " " << c.L50;
  }
  D.Country = id_England;
  D.SetSAPVersion(992);
  S().L50ToUseInCalculation = 6;
  // The wall is added before the floor but printed after it, so the list does not follow the order
  // of the elements.
  TElement *wall = AddElement(D, id_ExposedWall, 0.14, 40);
  AddElement(D, id_ExposedWall, 0.14, 30); // the same text once
  AddElement(D, id_GroundFloor, 0.12, 40);
  AddElement(D, id_PitchedRoofsInsuBetweenJoist, 0.2, 40); // no key feature
  AddOpening(*wall, id_Window, id_NewzUndefinedGlassElementType, 1.1, 2);
  S().SolarPannelArea = 3;
  S().PhotovoltaicsPeakkW = 1.5;
  S().DwellingHasFixedAirConditioning = true;
  X().WindTurbines_NumberOfTurbines = 1;
  // A low-carbon secondary fuel takes two lines, the statement and the fuel's name.
  X().SecondFuelName = "Wood logs";
  D.AltTechDescription = "Heat recovery from grey water";
  // With a described technology present as well, the Appendix Q item adds no line of its own; the
  // last expected line comes from the description.
  D.AppendixQCollection.Add("item");
  EXPECT_EQ(
      Section(clsKeyFeatures),
      (QStringList{"10 Key features", "Ground floors U-value 0.12 W/m²K",
                   "Walls U-value 0.14 W/m²K", "Window U-value 1.10 W/m²K", "Fixed cooling system",
                   "Low-carbon or renewable for secondary heating fuel.", "Wood logs",
                   "Solar panel", "Photovoltaic array", "Wind turbine",
                   "New energy-saving technology : Heat recovery from grey water"}));
}

// The fuel entered for the dwelling is mains gas throughout, so the low-carbon line can come only
// from the heat sources. Each source is one stored line with its fields separated by bars; the
// second source has the wood fuel id as its fifth field.
TEST_F(CheckListLinesTest, KeyFeaturesOfCommunityHeating) {
  D.SetSAPVersion(992);
  S().L50ToUseInCalculation = 6;
  X().PrimeHeatingGroup = id_zCommunityHeatingscheme;
  X().SetPrimeFuelName("Gas (mains)");
  // Looked up by name, so the test does not depend on the number of the fuel.
  const int wood = GetV98FuelIDByName("Wood logs", false);
  // a CHP source of the main scheme
  D.CommunityHeatingHeatSourceCollection.Add("1|75|0.6|4|1|0.2");
  EXPECT_EQ(Section(clsKeyFeatures), (QStringList{"10 Key features", "CHP community heating"}));
  // a wood-fired source makes the main fuel low-carbon
  D.CommunityHeatingHeatSourceCollection.Add(QString("0|80|0.4|0|%1|0.02").arg(wood));
  EXPECT_EQ(Section(clsKeyFeatures),
            (QStringList{"10 Key features", "Low-carbon or renewable for main heating fuel.",
                         "CHP community heating"}));
  // the hot-water-only scheme counts only for community hot water
  D.CommunityHeatingHeatSourceCollection.Clear();
  D.DHWOnlyCommunityHeatingHeatSourceCollection.Add("1|75|1|4|1|0.2");
  // The CHP source is now in the list for hot water alone, and the dwelling's hot water does not
  // come from it yet, so nothing is reported.
  EXPECT_EQ(Section(clsKeyFeatures), (QStringList{"10 Key features", "None"}));
  X().HotWaterSource = id_HotWaterCommunityDHWOnly;
  EXPECT_EQ(Section(clsKeyFeatures), (QStringList{"10 Key features", "CHP community heating"}));
  // outside the four countries the numbers are error texts, not exceptions
  D.Country = id_Jersey;
  // The error text takes the place of the number in the heading and the section is still written.
  EXPECT_EQ(Section(clsKeyFeatures).at(0),
            "Error (getCheckListSectionNumber > country). Key features");
}

// 5 / 200 = 0.025 is a feature and prints as 0.03, while 0.035 / 0.5 = 0.07 is none. These two
// rows would swap their results if box 36 were compared by itself. A y-value of 0 counts as a
// feature, but an area of 0 gives no y-value and no division.
TEST_F(CheckListLinesTest, ThermalBridgingKeyFeatureComparesTheYValue) {
  // the y-value (36) / (31), not the heat loss (36), is held against 0.04
  struct TCase {
    double Box36; // [W/K]
    double Box31; // [m2]
    const char *Line;
  };
  const TCase cases[] = {
      {5.0, 200, "Thermal bridging (0.03) less than 0.04"}, // box alone 5 W/K: not below 0.04
      {0.035, 0.5, nullptr},                                // y 0.07, though the box is below
      {0, 150, "Thermal bridging (0.00) less than 0.04"},
      {0.02, 0, nullptr},  // no exposed area: no y-value
      {6.0, 150, nullptr}, // exactly 0.04
  };
  D.SetSAPVersion(992);
  S().L50ToUseInCalculation = 6;
  for (const TCase &c : cases) {
    S().Box[36] = c.Box36;
    S().Box[31] = c.Box31;
    const QStringList lines = Section(clsKeyFeatures);
    // A null line means that the case must yield "None".
    if (c.Line) {
      EXPECT_EQ(lines, (QStringList{"10 Key features", c.Line})) << c.Box36 << " " << c.Box31;
    } else {
      EXPECT_EQ(lines, (QStringList{"10 Key features", "None"})) << c.Box36 << " " << c.Box31;
    }
  }
}

// The wall is added and freed again, so the lists are read after they have been emptied and not
// merely before first use. At a U-value of 0.1 the wall would be listed if it were still found.
TEST_F(CheckListLinesTest, ADwellingWithoutElementsListsNoOpeningsAndNoFabricFeatures) {
  AddElement(D, id_ExposedWall, 0.1, 40);
  D.FreeElements();
  S().L50ToUseInCalculation = 6;
  EXPECT_EQ(Section(clsKeyFeatures), (QStringList{"10 Key features", "None"}));
  // The label remains with nothing after it, because there are no openings to describe.
  EXPECT_EQ(Section(clsSummertimeTemperature).at(5), "   Overshading :");
}

// True with no lines means that the section is known but does not apply; false is kept for unknown
// identifiers. A caller that treats an empty section as an error would stop at every Welsh report.
TEST_F(CheckListLinesTest, SectionElevenOfAWelshDwellingIsEmptyButAnswered) {
  D.Country = id_Wales;
  D.SetSAPVersion(992);
  TCheckListLines lines;
  EXPECT_TRUE(getCheckListSectionLines(D, clsTFEEAndDFEE, lines, FixedClock));
  EXPECT_EQ(lines.Count(), 0);
}

// The block runs from the system and the source of its efficiency to the boiler's name, the
// efficiency and the minimum with its verdict. The main efficiency has one decimal, 89.34 as
// 89.3%, and the secondary one two, 90 as 90.00%.
TEST_F(CheckListLinesTest, HeatingEfficiencyOfABoilerAndASecondaryHeater) {
  MakeSemiDetachedGasCombi(D);
  D.Country = id_England;
  X().SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  S().BoilerMake = "Makers";
  S().BoilerModel = "Combi 30";
  D.SetAI(AI_MainHeatingSystemInput, 2);
  X().ChecklistPrimaryHeatingSystemAssessed = true;
  X().ChecklistSecondaryHeatingSystemAssessed = true;
  X().ChecklistPrimeBoilerEff = 89.34;
  X().ChecklistPrimeMinBoilerEff = 88;
  X().SecondHeatingGroup = id_Room;
  X().SecondSubGroupName = "Gas";
  X().SecondTypeName = "Flueless gas fire";
  X().ChecklistSecondBoilerEff = 90;
  X().ChecklistSecondMinBoilerEff = 63;
  // Adds the range cooker line, which is printed with the main system and in front of the
  // secondary one.
  X().ChecklistSingleBurinerRangeCookerFail = true;
  EXPECT_EQ(Section(clsHeatingEfficiency),
            (QStringList{"4 Heating efficiency",
                         "Main heating system:", "Boiler and radiators, mains gas",
                         "Source of efficiency:|from manufacturer", "Makers Combi 30",
                         "Efficiency: 89.3% SEDBUK2009", "Minimum: 88.0%|OK",
                         "Range cookers must be twin burner|Fail",
                         "Secondary heating system:", "Room heater systems - Gas",
                         "Flueless gas fire", "Efficiency: 90.00%", "Minimum: 63.00%|OK"}));
  // a default efficiency of a gas boiler fails; Scotland names no secondary efficiency
  X().SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
  D.Country = id_Scotland;
  // The secondary block now ends with its group and sub-group; the heater's name, efficiency and
  // minimum are gone, though their values are still set.
  const QStringList lines = Section(clsHeatingEfficiency);
  EXPECT_TRUE(lines.contains("SAP default data|default from Table 4 of SAP document|Fail"));
  EXPECT_EQ(lines.last(), "Room heater systems - Gas");
}

TEST_F(CheckListLinesTest, HeatingEfficiencyFromTheDatabaseMicroCHPAndASecondMainSystem) {
  MakeSemiDetachedGasCombi(D);
  X().ChecklistPrimaryHeatingSystemAssessed = true;
  X().SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  // The boiler record supplies the name here in place of the make and model typed by the user. The
  // line after the source adds the qualifier, "ErP", to brand and model.
  D.Boiler = std::make_unique<TBoiler2009>(QString(), QString());
  D.Boiler->Brand = "Acme";
  D.Boiler->Model = "Combi 24";
  D.Boiler->Quaifier = "ErP";
  X().ChecklistPrimeBoilerEff = 89.06;
  X().ChecklistPrimeMinBoilerEff = 88;
  // Fails the boiler although 89.1 is above 88.0, so again the flag decides and not the
  // comparison.
  X().ChecklistPrimeBoilerFail = true;
  const QStringList database = Section(clsHeatingEfficiency);
  ASSERT_GE(database.size(), 8);
  // The first two lines, the section heading and the label of the main system, are skipped.
  EXPECT_EQ(database.mid(2, 6),
            (QStringList{"Boiler and radiators, mains gas", "Acme Combi 24",
                         "Source of efficiency:|from boiler database", "Acme Combi 24 ErP",
                         "Efficiency: 89.1% SEDBUK2009", "Minimum: 88.0%|Fail"}));
  // micro-CHP is judged by its heating plant emission rate
  X().PrimeSubGroupName = "Micro-CHP";
  X().ChecklistHPER = 0.2345;
  X().ChecklistTargetHPER = 0.25;
  X().ChecklistPrimeBoilerFail = false;
  const QStringList chp = Section(clsHeatingEfficiency);
  EXPECT_EQ(chp.mid(6, 2), (QStringList{"HPER: 0.23 ", "Maximum: 0.25|OK"}));
  // the second main system gets its own block between blank lines
  X().PrimeSubGroupName = "Gas boilers (including LPG) 1998 or later";
  X().SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  D.SetAB(AB_SecondMainHeatingSystem, true);
  // The second system is described by a dwelling object of its own, held by D, so its heating
  // fields are set there.
  TSAP_V99_Dwelling &second = *D.SecondMainHeatingSAP_V99_Dwelling;
  TSAP_V9x_Data &x2 = *second.GetSAP_V9x_Data();
  x2.PrimeHeatingGroup = id_Storage;
  x2.SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  x2.SetPrimeFuelName("Electricity (off-peak)"); // described from its own heating
  const QStringList two = Section(clsHeatingEfficiency);
  const int at = int(two.indexOf("Main heating system 2:"));
  // indexOf gives -1 when the label is missing, and the test has to stop before that is used as a
  // position.
  ASSERT_GT(at, 0);
  EXPECT_EQ(two[at - 1], "");
  EXPECT_EQ(two.mid(at + 1, 4), (QStringList{"Electric storage heaters", "",
                                             "Source of efficiency:|from boiler database", ""}));
}

// Asking for the emission section has a side effect on the dwelling: if it is marked as out of
// date, it is calculated first and the mark is cleared. Asking for the fabric section leaves the
// mark alone.
TEST_F(CheckListLinesTest, TheEmissionRateIsRecalculatedWhenTheDwellingNeedsIt) {
  // The recalculation goes through a registered engine, so one has to be in place before the
  // section is asked for.
  RegisterV99Engine();
  MakeSemiDetachedGasCombi(D);
  D.NeedsRecalc = true;
  TCheckListLines lines;
  // the other sections read what the last calculation left
  getCheckListSectionLines(D, clsFabricUvalues, lines, FixedClock);
  EXPECT_TRUE(D.NeedsRecalc);
  getCheckListSectionLines(D, clsTERAndDER, lines, FixedClock);
  EXPECT_FALSE(D.NeedsRecalc);
  // Registers an empty engine, so that the one from this test is not left behind for the next.
  RegisterRecalcV99Engine({});
}

// ---- Golden files ----

// The fixture house calculated in a country, given the values that the checklist, emission,
// companion and certificate steps store (so that the lines read known values).
void MakeCalculatedHouse(TSAP_V99_Dwelling &d, Countries Country, int Location) {
  // The steps have a fixed order: inputs first, then the calculation, then the stored values.
  // Values set before RecalcV99 could be replaced by calculated ones, and inputs changed after it
  // would not reach the results.
  MakeSemiDetachedGasCombi(d);
  d.Country = Country;
  d.LocationInCountry = Location;
  d.XMLSAPDataTypeInt = 1;
  d.GetSAP_Data()->OverheatingEnterAirChangeValue = 4;
  if (Country == id_Wales) {
    // a regular boiler with a cylinder and solar water heating
    TSAP_Data &s = *d.GetSAP_Data();
    d.GetSAP_V9x_Data()->HotWaterSource = id_HotWaterTank;
    s.TankHeater = id_BoilerFeedz;
    s.TankVolumeRealUserEntered = 150;
    s.SolarPannelArea = 3;
  }
  // Gives the Scottish report a secondary heater with a wood fuel, so its heating and key feature
  // lines have something to show.
  if (Country == id_Scotland) {
    d.GetSAP_V9x_Data()->SecondHeatingGroup = id_Room;
    d.GetSAP_V9x_Data()->SecondSubGroupName = "Solid fuel";
    d.GetSAP_V9x_Data()->SecondTypeName = "Closed room heater";
    d.GetSAP_V9x_Data()->SecondFuelName = "Wood logs";
  }
  // Fills what the report reads and the code below does not set, such as the areas and U-values of
  // the elements.
  RecalcV99(d, {});
  TSAP_Data &s = *d.GetSAP_Data();
  TSAP_V9x_Data &x = *d.GetSAP_V9x_Data();
  // The parts of the target rate. Without a fuel factor they would add up to 17.6, the same figure
  // as the Scottish target set below.
  s.Target_Ch = 14.2;
  s.Target_Cp = 1.3;
  s.zTarget_Cl = 2.1;
  d.ActualDCER = 16.87;
  // the Scottish TER is the DER of the notional dwelling, whose package heating rows these
  // tables do not hold
  d.TargetSAP_V99_Dwelling2->ActualDCER = 17.6;
  d.TFEE = 52.44;
  d.ActualFEE = 49.61;
  x.ChecklistPrimeBoilerEff = 89.1;
  x.ChecklistPrimeMinBoilerEff = 88;
  x.ChecklistPrimeBoilerFail = false; // the efficiencies above replace the calculated ones
  x.ChecklistCIFail = false;          // and the emission rates the companions gave
  x.ChecklistSecondBoilerEff = 65;
  x.ChecklistSecondMinBoilerEff = 63;
  x.ChecklistCylinderLoss = 1.47;
  s.PermittedByDHCGCylinderLoss = 2.02;
  // 48 litres against a minimum of 75, in keeping with the flag set two lines further on.
  HBox(s, 11) = 48;
  x.CheckListMinSolarHotWaterCylinderSize = 75;
  x.CheckListSolarHotWaterCylinderTooSmallFail = true;
  // Wales is the one country whose report has a failing wall, so the golden files cover both
  // verdicts.
  x.ChecklistAverageWallToHighV98 = Country == id_Wales;
  TSAP_V99_Dwelling &ratings = *d.RattingsSAP_V99_Dwelling;
  ratings.XMLSAPDataTypeInt = 1;
  ratings.GetSAP_Data()->Tthreshold = 20.9;
  // English and Welsh pieces alternate between the bars. Taking every other piece from the first
  // gives "Boiler and radiators, mains gas".
  ratings.GetSAP_Data()->Page3TableCol2Strs[ftrMainHeating] =
      "Boiler and radiators, |Bwyler a rheiddiaduron, |mains gas|nwy prif gyflenwad";
}

// The sections in the order the report prints them.
constexpr int PrintOrder[] = {0, 1, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10};

struct TGolden {
  const char *Name; // of the fixture "CheckList<Name>.txt"
  Countries Country;
  int Location;
};

// Takes over the services, the dwelling and the clean-up of the base class and adds the country as
// a parameter.
class CheckListGoldenTest : public CheckListLinesTest,
                            public ::testing::WithParamInterface<TGolden> {};

// All sections are written into one list in print order and compared line by line, with list text,
// columns and styles, so a change in any of them shows.
TEST_P(CheckListGoldenTest, WholeReportMatchesItsGoldenFile) {
  const TGolden &g = GetParam();
  MakeCalculatedHouse(D, g.Country, g.Location);
  TCheckListLines lines;
  for (int id : PrintOrder)
    ASSERT_TRUE(getCheckListSectionLines(D, id, lines, FixedClock)) << id;
  const QStringList actual = Texts(lines);
  const QString path = vuvtest::TestsDir() + "/legacysap/fixtures/CheckList" + g.Name + ".txt";
  // With the variable set, the file is written and then read back and compared, so such a run
  // passes by itself. The changed file has to be looked at before it is kept.
  if (qEnvironmentVariableIsSet("VUV_WRITE_GOLDEN")) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Text));
    // The stream is a temporary and is flushed at the end of the statement; out closes with the
    // block, before the same path is opened for reading.
    QTextStream(&out) << actual.join(u'\n') << '\n';
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(path);
  QStringList expected = QTextStream(&file).readAll().split(u'\n');
  // The file ends with a newline, which split turns into one empty last entry. It is dropped so
  // that the line counts agree.
  if (!expected.isEmpty() && expected.last().isEmpty())
    expected.removeLast();
  // Stops on different lengths and prints the whole report, since the loop below would otherwise
  // index past the shorter list.
  ASSERT_EQ(actual.size(), expected.size()) << actual.join(u'\n').toStdString();
  for (int i = 0; i < actual.size(); ++i)
    EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

// One run for each country, with its own location. The name serves both the test and the golden
// file.
INSTANTIATE_TEST_SUITE_P(Countries, CheckListGoldenTest,
                         ::testing::Values(TGolden{"England", id_England, 17},
                                           TGolden{"Wales", id_Wales, 18},
                                           TGolden{"Scotland", id_Scotland, 4},
                                           TGolden{"NorthernIreland", id_NortherIreland, 10}),
                         [](const ::testing::TestParamInfo<TGolden> &p) {
                           // Test names may hold letters, digits and underscores, so a country is
                           // written without a space, as in NorthernIreland.
                           return std::string(p.param.Name);
                         });

} // namespace
