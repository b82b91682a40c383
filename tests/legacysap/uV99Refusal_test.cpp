// A SAP 2009/2012 dwelling whose heating is not installed, or whose row lacks a value the
// worksheet reads, is not calculated: the reason names the dwelling, the system and the value,
// no result of it or its companions is kept, the user is told once, and the next change of
// input calculates afresh. Controls whose checklist passes or efficiency are not installed are
// not assessed.

#include "OlderHeatingLookups.h"
#include "V99WorksheetDwellings.h"
#include "common.h"
#include "uCalculationRefusal.h"
#include "uOlderHeatingTables.h"
#include "uPromptService.h"
#include "uV99CheckListLines.h"
#include "uV99InputDataLines.h"
#include "uV99Rating.h"
#include "uV99Results.h"

#include <gtest/gtest.h>

namespace {

const QString kPlot = QStringLiteral("Plot 5");
// The combi's row as the table holds it:
// group|sub|code|name|fuel|eff|T4|R|fan|T11|col 2|pumps|boilers|NHER|water|hot water|main T11|
// EPC code|2009 winter|2009 summer
const char *const kCombiLine = "1|1|104|Condensing combi|1|84|1|1|Y|1||1|1|||T|1|104|84|75";

class V99Refusal : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterUnitInUseFactors(*Services);
    SetPromptService(&FPrompts);
    MakeSemiDetachedGasCombiWithPump(D);
    D.BuildingDescription = kPlot;
  }
  void TearDown() override {
    SetPromptService(nullptr);
    QuietMode = false;
    HeatingSystems2005Table.fill({});
    HeatingSystems2012Table.fill({});
    HeatingControls2005Table.fill({});
    HeatingControls2012Table.fill({});
  }
  void Calculate() { D.RecalcV99(false, false, false, false, false, false, 0); }
  // The dwelling's own system as the reader gives it from a line of the table.
  static void InstallCombiLine(const QString &Line) {
    HeatingSystems2012Table[0] = ReadHeatingSystemLine2005(Line);
  }
  // The line of the combi with field n (from 1 after the name) replaced.
  static QString CombiLineWith(int Field, const char *Value) {
    QStringList f = QString::fromLatin1(kCombiLine).split('|');
    f[3 + Field] = QString::fromLatin1(Value);
    return f.join('|');
  }
  static HeatingSystemRecord &ReferenceRow(const char *Name) {
    for (HeatingSystemRecord &r : HeatingSystems2012Table)
      if (r.zSystemName == QLatin1String(Name))
        return r;
    throw std::logic_error("no reference row of that name");
  }
  QStringList Checklist(int Section) {
    TCheckListLines lines;
    EXPECT_TRUE(getCheckListSectionLines(D, Section, lines));
    QStringList texts;
    for (int i = 0; i < lines.Count(); ++i) {
      const TCheckListLine &l = *lines.Objects(i);
      texts << QStringList{l.Col0Text, l.Col1Text, l.Col2Text, l.Col3Text, l.Col4Text, l.Col5Text}
                   .join(QLatin1Char('|'));
    }
    return texts;
  }

  TV99ServicesScope Services;
  TRecordingPromptService FPrompts;
  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

TEST_F(V99Refusal, ASystemOrControlsNotInTheTableRefusesNamingThem) {
  // Not found, the dwelling was calculated without any heating (rating 92.5).
  D.GetSAP_V9x_Data()->SetPrimeTypeName(QStringLiteral("Condensing combi boiler"));
  Calculate();
  EXPECT_EQ(D.CalculationRefusal,
            "Error finding heating system. The dwelling \"Plot 5\" cannot be calculated: its main "
            "heating system \"Condensing combi boiler\" (group 1 wet systems, sub-group \"Gas "
            "boilers (including LPG) 1998 or later\") is not found in the installed SAP 2012 "
            "heating table.");
  EXPECT_DOUBLE_EQ(D.ActualSAP, 0);
  // SAP 2009 dwellings look in the SAP 2005 and 2009 table, which lacks the combi
  D.GetSAP_V9x_Data()->SetPrimeTypeName(QStringLiteral("Condensing combi"));
  D.SetSAPVersion(990);
  Calculate();
  EXPECT_TRUE(D.CalculationRefusal.endsWith(
      "is not found in the installed SAP 2005 and 2009 heating table."))
      << D.CalculationRefusal.toStdString();
  D.SetSAPVersion(992);

  TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  x.SecondHeatingGroup = id_Room;
  x.SecondSubGroupName = QStringLiteral("Solid fuel");
  x.SecondTypeName = QStringLiteral("Stove");
  x.SecondFuelName = QStringLiteral("House coal");
  Calculate();
  EXPECT_EQ(D.CalculationRefusal,
            "Error finding heating system. The dwelling \"Plot 5\" cannot be calculated: its "
            "secondary heating system \"Stove\" (group 4 room heaters, sub-group \"Solid fuel\") "
            "is not found in the installed SAP 2012 heating table.");
  x.SecondHeatingGroup = id_UndefinedHeatingSystemGroup;
  x.PrimeControlsName = QStringLiteral("Programmer only");
  Calculate();
  EXPECT_EQ(D.CalculationRefusal,
            "Error finding heating controls. The dwelling \"Plot 5\" cannot be calculated: its "
            "main heating controls \"Programmer only\" (group 1 wet systems) are not found in the "
            "installed SAP 2012 controls table.");
  EXPECT_EQ(FPrompts.Texts().size(), 4); // each refusal told once
}

// Each value the worksheet reads for this dwelling, left empty in its row as the reader leaves
// it: refused naming it. A value the emitter rule or the 2009 efficiencies give, or that the
// dwelling does not read, refuses nothing.
TEST_F(V99Refusal, ARowWithoutAValueTheWorksheetReadsRefusesNamingIt) {
  const QString lead = QStringLiteral(
      "The dwelling \"Plot 5\" cannot be calculated: its main heating system \"Condensing "
      "combi\" (group 1 wet systems, sub-group \"Gas boilers (including LPG) 1998 or later\", "
      "code 104) has ");
  const struct {
    int Field;
    const char *Value;
    WetHeatingEmitters Emitter;
    const char *Missing; // empty: calculated
  } cases[] = {
      {0, "", id_WetEmmitterRadsz, ""}, // the line as it is
      {4, "", id_WetEmmitterRadsz, "no responsiveness"},
      {4, "", id_WetUnderScreed, ""}, // the emitter gives it
      {8, "", id_WetEmmitterRadsz, "no number of pumps"},
      {9, "", id_WetEmmitterRadsz, "no number of boilers"},
      {5, "", id_WetEmmitterRadsz, "no fan-assisted flue entry"},
      {14, "", id_WetEmmitterRadsz, "no EPC code"},
      {2, "", id_WetEmmitterRadsz, ""}, // the 2009 winter and summer efficiencies stand in
      {3, "", id_WetEmmitterRadsz, ""}, // the Table 4 heating type is not read
      {6, "", id_WetEmmitterRadsz, ""}, // nor, without a secondary system, the Table 11 group
  };
  for (const auto &c : cases) {
    InstallCombiLine(c.Field == 0 ? QString::fromLatin1(kCombiLine)
                                  : CombiLineWith(c.Field, c.Value));
    D.GetSAP_Data()->WetHeatingEmitter = c.Emitter;
    Calculate();
    if (*c.Missing) {
      EXPECT_EQ(D.CalculationRefusal.toStdString(),
                (lead + QString::fromLatin1(c.Missing) +
                 QStringLiteral(" in the installed SAP 2012 heating table."))
                    .toStdString())
          << c.Field;
    } else {
      EXPECT_FALSE(D.isCalculationRefused()) << c.Field << D.CalculationRefusal.toStdString();
      EXPECT_GT(D.ActualSAP, 1) << c.Field;
    }
  }
  // neither the table's nor the 2009 efficiency
  QStringList f = QString::fromLatin1(kCombiLine).split('|');
  f[5] = f[18] = f[19] = QString();
  InstallCombiLine(f.join('|'));
  Calculate();
  EXPECT_TRUE(D.CalculationRefusal.endsWith("has no space efficiency in the installed SAP 2012 "
                                            "heating table."))
      << D.CalculationRefusal.toStdString();
}

TEST_F(V99Refusal, AControlsRowWithoutAValueTheWorksheetReadsRefusesNamingIt) {
  const QString lead = QStringLiteral(
      "The dwelling \"Plot 5\" cannot be calculated: its main heating controls \"Programmer, "
      "room thermostat and TRVs\" (group 1 wet systems, code 2106) have ");
  const struct {
    // group|order|name|type|efficiency|temperature adjustment|thermostat|passes ...|EPC code
    const char *Line;
    bool Interlock;
    const char *Missing; // empty: calculated
  } cases[] = {
      {"1|6|Programmer, room thermostat and TRVs|2||0|1|T|T|T|T|F||2106", true, ""},
      {"1|6|Programmer, room thermostat and TRVs|2|||1|T|T|T|T|F||2106", true,
       "no temperature adjustment"},
      {"1|6|Programmer, room thermostat and TRVs|2|5|0|1|T|T|T|T|F||2106", true, ""},
      // the thermostat counts only without a boiler interlock
      {"1|6|Programmer, room thermostat and TRVs|2||0||T|T|T|T|F||2106", true, ""},
      {"1|6|Programmer, room thermostat and TRVs|2||0||T|T|T|T|F||2106", false,
       "no room thermostat entry"},
  };
  for (const auto &c : cases) {
    HeatingControls2012Table[0] = ReadHeatingControlsLine2005(QString::fromLatin1(c.Line));
    D.GetSAP_Data()->BoilerInterlock = c.Interlock;
    Calculate();
    if (*c.Missing)
      EXPECT_EQ(D.CalculationRefusal.toStdString(),
                (lead + QString::fromLatin1(c.Missing) +
                 QStringLiteral(" in the installed SAP 2012 controls table."))
                    .toStdString())
          << c.Line;
    else
      EXPECT_FALSE(D.isCalculationRefused()) << c.Line << D.CalculationRefusal.toStdString();
  }
  // the control type the mean internal temperature reads
  HeatingControls2012Table[0] = ReadHeatingControlsLine2005(
      QStringLiteral("1|6|Programmer, room thermostat and TRVs|||0|1|T|T|T|T|F||2106"));
  Calculate();
  EXPECT_EQ(D.CalculationRefusal, lead + "no control type in the installed SAP 2012 controls "
                                         "table.");
}

// A heat pump heating the cylinder through its coil: its water efficiency is read.
TEST_F(V99Refusal, AHeatPumpHeatingTheWaterNeedsItsWaterEfficiency) {
  HeatingSystems2012Table[1] = ReadHeatingSystemLine2005(
      QStringLiteral("1|8|211|Ground source heat pump|4|300|1|1|N|1||1|0|||T|1|211|300|300"));
  HeatingControls2012Table[1] = HeatingControls2012Table[0];
  HeatingControls2012Table[1].GroupCode = 8; // heat pumps' controls
  TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  TSAP_Data &s = *D.GetSAP_Data();
  x.PrimeSubGroupName = QStringLiteral("Heat pumps");
  x.SetPrimeTypeName(QStringLiteral("Ground source heat pump"));
  x.SetPrimeFuelName(QStringLiteral("Standard tariff"));
  x.HotWaterSource = id_HotWaterTank;
  s.TankHeater = id_BoilerFeedz;
  s.TankVolumeRealUserEntered = 150;
  s.HotWaterTankInsulationType = id_Foam;
  s.HotWaterTankInsulationThickness = 50;
  Calculate();
  EXPECT_EQ(D.CalculationRefusal,
            "The dwelling \"Plot 5\" cannot be calculated: its main heating system \"Ground "
            "source heat pump\" (group 1 wet systems, sub-group \"Heat pumps\", code 211) has no "
            "heat-pump water efficiency in the installed SAP 2012 heating table.");
  HeatingSystems2012Table[1].HeatPumpWaterHeatingEff_WasCost = 170;
  HeatingSystems2012Table[1].MissingFields &= ~std::uint32_t(hsfHeatPumpWaterHeatingEff);
  Calculate();
  EXPECT_FALSE(D.isCalculationRefused()) << D.CalculationRefusal.toStdString();
  // with an immersion helping, the heat pump's water efficiency is not the one taken
  HeatingSystems2012Table[1].MissingFields |= hsfHeatPumpWaterHeatingEff;
  s.HeatPumpSupplementedByImmersion = true;
  Calculate();
  EXPECT_FALSE(D.isCalculationRefused()) << D.CalculationRefusal.toStdString();
}

// A refused run keeps none of its partial figures, none of the last good run's, and none of
// its companions'; the getters do not ask again; a changed input calculates afresh.
TEST_F(V99Refusal, ARefusedRunStoresNoResultAsksOnceAndAnInputChangeCalculatesAfresh) {
  Calculate();
  ASSERT_FALSE(D.isCalculationRefused()) << D.CalculationRefusal.toStdString();
  const double sap = D.ActualSAP, der = D.ActualDCER, ter = getTCER(D);
  ASSERT_GT(sap, 1);
  ASSERT_GT(der, 0);
  ASSERT_GT(ter, 0);
  ASSERT_GT(D.GetSAP_Data()->Box[255], 0);
  ASSERT_GT(D.Box98[1], 0);
  ASSERT_GT(D.RattingsSAP_V99_Dwelling->ActualSAP, 1);

  HeatingSystems2012Table[0].MissingFields = hsfResponsiveness;
  D.NeedsRecalc = true;
  EXPECT_EQ(getV99SAPrating(D), 0); // what a dwelling without a result reads
  EXPECT_DOUBLE_EQ(getV99SAPvalue(D), 0);
  EXPECT_DOUBLE_EQ(getDCER(D), 0);
  EXPECT_DOUBLE_EQ(getFEE(D), 0);
  EXPECT_DOUBLE_EQ(getTCER(D), 0);
  getV99SAPratingAsStr(D, true);
  ASSERT_TRUE(D.isCalculationRefused());
  EXPECT_TRUE(D.CalculationRefusal.contains("has no responsiveness"));
  EXPECT_FALSE(D.NeedsRecalc);
  EXPECT_EQ(FPrompts.Texts(), QStringList{D.CalculationRefusal});
  const TSAP_Data &s = *D.GetSAP_Data();
  for (int box : {31, 35, 201, 211, 255, 272, 273})
    EXPECT_DOUBLE_EQ(s.Box[box], 0) << box; // what the stopped run had formed as well
  for (int m = 1; m <= 12; ++m) {
    EXPECT_DOUBLE_EQ(D.Box98[m], 0) << m;
    EXPECT_DOUBLE_EQ(D.Box39[m], 0) << m;
  }
  EXPECT_FALSE(D.GetSAP_V9x_Data()->ChecklistPrimeControlsFail);
  for (TSAP_V99_Dwelling *companion :
       {D.TargetSAP_V99_Dwelling2.get(), D.RattingsSAP_V99_Dwelling.get(),
        D.FabricSAP_V99_Dwelling.get(), D.SecondMainHeatingSAP_V99_Dwelling.get()}) {
    EXPECT_EQ(companion->CalculationRefusal, D.CalculationRefusal);
    EXPECT_DOUBLE_EQ(companion->ActualSAP, 0);
    EXPECT_DOUBLE_EQ(companion->GetSAP_Data()->Box[255], 0);
  }

  HeatingSystems2012Table[0].MissingFields = 0;
  D.NeedsRecalc = true; // as an input change sets it
  EXPECT_DOUBLE_EQ(getV99SAPvalue(D), sap);
  EXPECT_DOUBLE_EQ(getDCER(D), der);
  EXPECT_DOUBLE_EQ(getTCER(D), ter);
  EXPECT_FALSE(D.isCalculationRefused());
  EXPECT_FALSE(D.TargetSAP_V99_Dwelling2->isCalculationRefused());
  EXPECT_EQ(FPrompts.Texts().size(), 1);
}

// The target reference dwelling's combi lacks a value: the dwelling has no TER and is refused
// with the target's reason.
TEST_F(V99Refusal, ACompanionThatCannotBeCalculatedRefusesTheDwelling) {
  ReferenceRow("Condensing combi with automatic ignition").MissingFields = hsfResponsiveness;
  Calculate();
  EXPECT_EQ(D.CalculationRefusal,
            "The target reference dwelling of \"Plot 5\" cannot be calculated: its main heating "
            "system \"Condensing combi with automatic ignition\" (group 1 wet systems, sub-group "
            "\"Gas boilers (including LPG) 1998 or later\", code 104) has no responsiveness in "
            "the installed SAP 2012 heating table.");
  EXPECT_DOUBLE_EQ(D.ActualSAP, 0);
  EXPECT_DOUBLE_EQ(D.GetSAP_Data()->Box[255], 0);
  EXPECT_EQ(FPrompts.Texts(), QStringList{D.CalculationRefusal});
}

TEST_F(V99Refusal, AHotWaterOnlyBoilerOutsideTheListIsRefused) {
  TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  TSAP_Data &s = *D.GetSAP_Data();
  x.HotWaterSource = id_HotWaterTank;
  s.TankHeater = id_HotWaterOnlyBoiler;
  s.TankVolumeRealUserEntered = 120;
  s.SetHotWaterOnlyBoiler_id(14);
  Calculate();
  EXPECT_FALSE(D.isCalculationRefused()) << D.CalculationRefusal.toStdString();
  s.SetHotWaterOnlyBoiler_id(15);
  Calculate();
  EXPECT_EQ(D.CalculationRefusal,
            "Error finding heating system. The dwelling \"Plot 5\" cannot be calculated: its "
            "hot-water-only boiler 15 has no water-heating efficiency (the listed hot-water-only "
            "boilers are 0 to 14).");
}

TEST_F(V99Refusal, TheListingsOfARefusedDwellingAreTheReasonAlone) {
  HeatingSystems2012Table[0].MissingFields = hsfNumberOfPumps;
  Calculate();
  ASSERT_TRUE(D.isCalculationRefused());
  const QString line = QStringLiteral("Not calculated. ") + D.CalculationRefusal;
  TOwnedStringList<TInputDataLine> list;
  GetV99InputDataLines(D, list, TV99InputDataContext{});
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Objects(0)->Col0Text, line);
  EXPECT_EQ(Checklist(clsHeader), QStringList{line + "|||||"});
  for (int section = clsTERAndDER; section <= clsThermalBridging; ++section)
    EXPECT_TRUE(Checklist(section).isEmpty()) << section;
}

// Controls whose checklist pass is not installed are not assessed: the checklist says so and the
// overall result is not failed by them; a published pass still judges them.
TEST_F(V99Refusal, ControlsWithoutInstalledPassesAreNotAssessedAndFailNothing) {
  const struct {
    const char *Line;
    bool NotAssessed, Fail;
  } cases[] = {
      {"1|6|Programmer, room thermostat and TRVs|2||0|1|||||F||2106", true, false},
      {"1|6|Programmer, room thermostat and TRVs|2||0|1|F|F|F|F|F||2106", false, true},
      {"1|6|Programmer, room thermostat and TRVs|2||0|1|T|T|T|T|F||2106", false, false},
  };
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  for (const auto &c : cases) {
    HeatingControls2012Table[0] = ReadHeatingControlsLine2005(QString::fromLatin1(c.Line));
    Calculate();
    ASSERT_FALSE(D.isCalculationRefused()) << D.CalculationRefusal.toStdString();
    EXPECT_EQ(x.ChecklistPrimeControlsNotAssessed, c.NotAssessed) << c.Line;
    EXPECT_EQ(x.ChecklistPrimeControlsFail, c.Fail) << c.Line;
    EXPECT_EQ(x.getOverallCompliance().contains("Primary heating controls unsuitable"), c.Fail)
        << c.Line;
    const QStringList controls = Checklist(clsControls);
    EXPECT_EQ(controls.contains("||" + QString::fromLatin1(ControlsPassesNotAssessedText) + "|||"),
              c.NotAssessed)
        << c.Line << controls.join("\n").toStdString();
    EXPECT_EQ(controls.contains("Space heating controls||Programmer, room thermostat and "
                                "TRVs|||" +
                                QString(c.NotAssessed ? ""
                                        : c.Fail      ? "Fail"
                                                      : "OK")),
              true)
        << c.Line << controls.join("\n").toStdString();
  }
}

// Controls of type 1 with an efficiency are unacceptable; without an installed efficiency the
// test is not assessed, said so, and fails nothing.
TEST_F(V99Refusal, UnacceptableControlsWithoutAnInstalledEfficiencyAreNotAssessed) {
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  HeatingControls2012Table[0] = ReadHeatingControlsLine2005(
      QStringLiteral("1|6|Programmer, room thermostat and TRVs|1||0|1|T|T|T|T|F||2106"));
  Calculate();
  ASSERT_FALSE(D.isCalculationRefused()) << D.CalculationRefusal.toStdString();
  EXPECT_TRUE(x.PrimeUnAcceptableNotAssessed);
  EXPECT_FALSE(x.PrimeUnAcceptable);
  EXPECT_FALSE(x.OtherFailStr.contains("primary heating unacceptable"));
  EXPECT_TRUE(Checklist(clsControls)
                  .contains("Unacceptable controls||Main heating controls " +
                            QString::fromLatin1(ControlsEfficiencyNotAssessedText) + "|||"));
  HeatingControls2012Table[0] = ReadHeatingControlsLine2005(
      QStringLiteral("1|6|Programmer, room thermostat and TRVs|1|5|0|1|T|T|T|T|F||2106"));
  Calculate();
  EXPECT_FALSE(x.PrimeUnAcceptableNotAssessed);
  EXPECT_TRUE(x.PrimeUnAcceptable);
  EXPECT_TRUE(x.OtherFailStr.contains("primary heating unacceptable"));
}

} // namespace
