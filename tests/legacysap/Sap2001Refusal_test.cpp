// A SAP 2001 dwelling whose heating is not installed, or whose row lacks a value the worksheet
// reads, is not calculated: the reason names the dwelling, the system and the value, no result
// is kept, the user is told once, and the next change of input calculates afresh.

#include "Sap2001Run.h"
#include "Sap2001TestDwelling.h"
#include "TestSupport.h"
#include "common.h"
#include "uOlderHeatingTables.h"
#include "uPromptService.h"

#include <gtest/gtest.h>

using namespace sap2001test;

namespace {

class Sap2001Refusal : public ::testing::Test {
protected:
  void SetUp() override {
    InstallFixtureTables();
    RegisterSap2001Engine({});
    MakeSmallDwelling(D);
    D.BuildingDescription = QStringLiteral("Plot 9");
  }
  void TearDown() override {
    ClearFixtureTables();
    HeatingSystems2005Table.fill({});
    HeatingSystems2012Table.fill({});
    HeatingControls2005Table.fill({});
    HeatingControls2012Table.fill({});
    TDwelling::RegisterSap2001Engine({});
    QuietMode = false;
  }
  // The fixture boiler's row as the table reader gives it from a line of the table.
  static void InstallBoilerLine(const QString &Line) {
    HeatingSystemsTable[0] = ReadHeatingSystemLine2001(Line);
  }

  TDwelling D;
  TRecordingPromptService FPrompts;
  TScopedPromptService FScoped{&FPrompts};
};

TEST_F(Sap2001Refusal, OnTheInstalledTablesEveryDwellingIsRefusedWithTheLookupMessage) {
  const QString data = vuvtest::DataDir();
  ReadOlderHeatingTables({data + "/heating.txt", data + "/controls.txt", data + "/heating2005.txt",
                          data + "/heating2012.txt", data + "/controls2005.txt",
                          data + "/controls2012.txt"});
  ASSERT_EQ(HeatingSystemsTable[0].GroupCode, 0) << "a SAP 2001 heating table is installed";
  ASSERT_EQ(HeatingControlsTable[0].GroupCode, 0) << "a SAP 2001 controls table is installed";
  EXPECT_EQ(D.getSAPrating(), 1); // what a dwelling without a result reads
  EXPECT_EQ(D.CalculationRefusal,
            "Error finding heating controls. The dwelling \"Plot 9\" cannot be calculated: its "
            "main heating controls \"Programmer + roomstat + TRVs\" (group 1 wet systems) are not "
            "found in the installed SAP 2001 controls table.");
  EXPECT_DOUBLE_EQ(D.ActualSAP, 0);
  EXPECT_DOUBLE_EQ(D.getCarbonIndexValue(), 0);
  // no method is failed: none was assessed
  EXPECT_FALSE(D.ElFail || D.TargetFail || D.CIFail || D.OtherFail);
  EXPECT_EQ(FPrompts.Texts(), QStringList{D.CalculationRefusal});
}

TEST_F(Sap2001Refusal, ASystemOrControlsNotInTheTableRefusesNamingThem) {
  const struct {
    const char *Case;
    void (*Change)(TDwelling &);
    const char *Reason;
  } cases[] = {
      {"main system", [](TDwelling &d) { d.PrimeTypeName = QStringLiteral("Combi boiler"); },
       "Error finding heating system. The dwelling \"Plot 9\" cannot be calculated: its main "
       "heating system \"Combi boiler\" (group 1 wet systems, sub-group \"Gas boilers (including "
       "LPG) 1998 or later\") is not found in the installed SAP 2001 heating table."},
      {"secondary system",
       [](TDwelling &d) {
         d.SecondHeatingGroup = id_Room;
         d.SecondSubGroupName = kRoomGas;
         d.SecondTypeName = QStringLiteral("Flueless fire");
       },
       "Error finding heating system. The dwelling \"Plot 9\" cannot be calculated: its "
       "secondary heating system \"Flueless fire\" (group 4 room heaters, sub-group \"Gas\") is "
       "not found in the installed SAP 2001 heating table."},
      {"main controls",
       [](TDwelling &d) { d.PrimeControlsName = QStringLiteral("Programmer only"); },
       "Error finding heating controls. The dwelling \"Plot 9\" cannot be calculated: its main "
       "heating controls \"Programmer only\" (group 1 wet systems) are not found in the "
       "installed SAP 2001 controls table."},
  };
  for (const auto &c : cases) {
    TDwelling d;
    MakeSmallDwelling(d);
    d.BuildingDescription = QStringLiteral("Plot 9");
    c.Change(d);
    d.Recalc(false);
    EXPECT_EQ(d.CalculationRefusal, QString::fromUtf8(c.Reason)) << c.Case;
  }
}

// Each value the worksheet reads for this dwelling, left empty in its row: refused naming it.
// A value it does not read for the dwelling, or takes from the emitter rule, refuses nothing.
TEST_F(Sap2001Refusal, ARowWithoutAValueTheWorksheetReadsRefusesNamingIt) {
  const QString lead = QStringLiteral(
      "The dwelling \"Plot 9\" cannot be calculated: its main heating system \"Condensing "
      "boiler\" (group 1 wet systems, sub-group \"Gas boilers (including LPG) 1998 or later\", "
      "code 1) has ");
  const struct {
    const char *Line; // group|sub|code|name|fuel|efficiency|T4|R|fan|T11|col 2|pumps|boilers
    WetHeatingEmitters Emitter;
    const char *Missing; // empty: calculated
  } cases[] = {
      {"1|1|1|Condensing boiler|1|85|1|1|Y|1||1|1", id_WetEmmitterRadsz, ""},
      {"1|1|1|Condensing boiler|1|85|1||Y|1||1|1", id_WetEmmitterRadsz, "no responsiveness"},
      {"1|1|1|Condensing boiler|1|85||1|Y|1||1|1", id_WetEmmitterRadsz, "no Table 4 heating type"},
      {"1|1|1|Condensing boiler|1||1|1|Y|1||1|1", id_WetEmmitterRadsz, "no space efficiency"},
      {"1|1|1|Condensing boiler|1|85|1|1|Y|1|||1", id_WetEmmitterRadsz, "no number of pumps"},
      {"1|1|1|Condensing boiler|1|85|1|1|Y|1||1|", id_WetEmmitterRadsz, "no number of boilers"},
      {"1|1|1|Condensing boiler|1|85|1|1||1||1|1", id_WetEmmitterRadsz,
       "no fan-assisted flue entry"},
      // under a concrete floor the emitter gives responsiveness and heating type
      {"1|1|1|Condensing boiler|1|85|||Y|1||1|1", id_WetUnderConcrete, ""},
      // a boiler without a fan-assisted flue has no flue fan to count
      {"1|1|1|Condensing boiler|1|85|1|1|N|1||1|", id_WetEmmitterRadsz, ""},
      {"1|1|1|Condensing boiler|1|85|1|1|Y|1|2|1|1|||", id_WetEmmitterRadsz, ""},
  };
  for (const auto &c : cases) {
    InstallBoilerLine(QString::fromLatin1(c.Line));
    D.WetHeatingEmitter = c.Emitter;
    D.NeedsRecalc = true;
    D.getSAPvalue();
    if (*c.Missing) {
      EXPECT_EQ(D.CalculationRefusal,
                lead + QString::fromLatin1(c.Missing) +
                    QStringLiteral(" in the installed SAP 2001 heating table."))
          << c.Line;
      EXPECT_DOUBLE_EQ(D.ActualSAP, 0) << c.Line;
    } else {
      EXPECT_FALSE(D.isCalculationRefused()) << c.Line << D.CalculationRefusal.toStdString();
      EXPECT_GT(D.ActualSAP, 1) << c.Line;
    }
  }
  // The secondary system's Table 11 column when there is one.
  InstallBoilerLine(QStringLiteral("1|1|1|Condensing boiler|1|85|1|1|Y|1||1|1"));
  HeatingSystemsTable[2] =
      ReadHeatingSystemLine2001(QStringLiteral("4|1|1|Gas fire|1|60|1|1|N|1||0|0"));
  D.SecondHeatingGroup = id_Room;
  D.SecondSubGroupName = kRoomGas;
  D.SecondTypeName = kGasFire;
  D.NeedsRecalc = true;
  D.getSAPvalue();
  EXPECT_TRUE(D.CalculationRefusal.endsWith(
      "its secondary heating system \"Gas fire\" (group 4 room heaters, sub-group \"Gas\", code "
      "1) has no Table 11 secondary group in the installed SAP 2001 heating table."))
      << D.CalculationRefusal.toStdString();
}

TEST_F(Sap2001Refusal, ATableFourHeatingTypeOutsideTheTableRefuses) {
  HeatingSystemsTable[0].Table4HeatingType = 9;
  D.Recalc(false);
  EXPECT_TRUE(D.CalculationRefusal.endsWith(
      "code 1) has a Table 4 heating type (9) that Table 4 has no row for in the installed SAP "
      "2001 heating table."))
      << D.CalculationRefusal.toStdString();
}

// A refused run keeps none of its partial figures and none of the last good run's; the getters
// do not ask again; a changed input calculates afresh and clears the reason.
TEST_F(Sap2001Refusal, ARefusedRunStoresNoResultAsksOnceAndAnInputChangeCalculatesAfresh) {
  D.Recalc(false);
  ASSERT_FALSE(D.isCalculationRefused());
  const double sap = D.ActualSAP, ci = D.ActualCarbonIndex;
  ASSERT_GT(sap, 1);
  ASSERT_GT(D.Box[37], 0);
  ASSERT_GT(D.Box[81], 0);
  ASSERT_GT(D.TargetUValue, 0);

  HeatingSystemsTable[0].MissingFields = hsfResponsiveness;
  D.NeedsRecalc = true;
  EXPECT_EQ(D.getSAPrating(), 1);
  EXPECT_DOUBLE_EQ(D.getSAPvalue(), 0);
  EXPECT_DOUBLE_EQ(D.getCarbonIndexValue(), 0);
  EXPECT_DOUBLE_EQ(D.getTargetUValue(), 0);
  EXPECT_DOUBLE_EQ(D.getAverageUValue(), 0);
  EXPECT_FALSE(D.NeedsRecalc);
  ASSERT_TRUE(D.isCalculationRefused());
  EXPECT_TRUE(D.CalculationRefusal.contains("has no responsiveness"));
  for (int box : {25, 37, 38, 70, 81, 99, 107})
    EXPECT_DOUBLE_EQ(D.Box[box], 0) << box; // the heat losses the stopped run had formed too
  EXPECT_DOUBLE_EQ(D.TotalFloorArea, 0);
  EXPECT_EQ(FPrompts.Texts(), QStringList{D.CalculationRefusal});

  HeatingSystemsTable[0].MissingFields = 0;
  D.NeedsRecalc = true; // as an input change sets it
  EXPECT_DOUBLE_EQ(D.getSAPvalue(), sap);
  EXPECT_DOUBLE_EQ(D.getCarbonIndexValue(), ci);
  EXPECT_FALSE(D.isCalculationRefused());
  EXPECT_EQ(FPrompts.Texts().size(), 1);
}

// Controls of type 1 with an efficiency are unacceptable; without an installed efficiency the
// test is not assessed, said so, and fails nothing.
TEST_F(Sap2001Refusal, UnacceptableControlsWithoutAnInstalledEfficiencyAreNotAssessed) {
  // nothing else fails the dwelling
  D.InsulationThickness = 50;
  D.CondensingBoilerExempt = true;
  const struct {
    const char *Line;
    bool NotAssessed, Unacceptable;
  } cases[] = {
      {"1|6|Programmer + roomstat + TRVs|2||0", false, false}, // type 2: never unacceptable
      {"1|6|Programmer + roomstat + TRVs|1||0", true, false},
      {"1|6|Programmer + roomstat + TRVs|1|5|0", false, true},
  };
  for (const auto &c : cases) {
    HeatingControlsTable[0] = ReadHeatingControlsLine2001(QString::fromLatin1(c.Line));
    D.Recalc(false);
    ASSERT_FALSE(D.isCalculationRefused()) << D.CalculationRefusal.toStdString();
    EXPECT_EQ(D.PrimeUnAcceptableNotAssessed, c.NotAssessed) << c.Line;
    EXPECT_EQ(D.PrimeUnAcceptable, c.Unacceptable) << c.Line;
    EXPECT_EQ(D.OtherFail, c.Unacceptable) << c.Line;
  }
}

} // namespace
