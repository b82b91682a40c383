// A SAP 2005 dwelling whose heating is not installed, or whose row lacks a value the worksheet
// reads, is not calculated: the reason names the dwelling, the system and the value, no result
// of it or its companions is kept, the user is told once, and the next change of input
// calculates afresh. Controls whose checklist passes or efficiency are not installed are not
// assessed.

#include "OlderHeatingLookups.h"
#include "Sap2005TestDwelling.h"
#include "uOlderHeatingTables.h"
#include "uReportLines.h"

using namespace sap2005test;

namespace {

const QString kPlot = QStringLiteral("Plot 4");
const QString kOilBoilers = QStringLiteral("Oil boilers");
const QString kOilBoiler = QStringLiteral("Standard oil boiler, 1998 or later");

struct Sap2005Refusal : Sap2005EngineTest {
  TSAP_V98_Dwelling Dwelling{ActualDER_V98SAPTypes};
  TSAP_Data &d = *Dwelling.SAP_Data();
  TSAP_V9x_Data &v = *Dwelling.SAP_V9x_Data();

  void SetUp() override {
    Sap2005EngineTest::SetUp();
    MakeSmallGasBoilerDwelling(Dwelling);
    Dwelling.BuildingDescription = kPlot;
  }
  // A row of the test's own table slot as the reader gives it from a line of the table.
  static void InstallSystemLine(std::size_t Slot, const char *Line) {
    HeatingSystems2005Table.at(Slot) = ReadHeatingSystemLine2005(QString::fromLatin1(Line));
  }
  void UseOilBoiler() {
    v.PrimeSubGroupName = kOilBoilers;
    v.SetPrimeTypeName(kOilBoiler);
    v.SetPrimeFuelName(QStringLiteral("Heating oil"));
  }
  QStringList Listing() const {
    TInputDataLines lines;
    Dwelling.getInputDataLines(lines);
    QStringList texts;
    for (int i = 0; i < lines.Count(); ++i)
      texts << lines.Objects(i)->Col0Text;
    return texts;
  }
  QStringList Checklist(int Section) {
    TCheckListLines lines;
    EXPECT_TRUE(Dwelling.getCheckListSectionLines(Section, lines));
    QStringList texts;
    for (int i = 0; i < lines.Count(); ++i) {
      const TCheckListLine &l = *lines.Objects(i);
      texts << QStringList{l.Col0Text, l.Col1Text, l.Col2Text, l.Col3Text, l.Col4Text, l.Col5Text}
                   .join(QLatin1Char('|'));
    }
    return texts;
  }
};

TEST_F(Sap2005Refusal, ASystemOrControlsNotInTheTableRefusesNamingThem) {
  const struct {
    const char *Case;
    void (*Change)(TSAP_V9x_Data &);
    const char *Reason;
  } cases[] = {
      {"main system", [](TSAP_V9x_Data &x) { x.SetPrimeTypeName(QStringLiteral("Combi")); },
       "Error finding heating system. The dwelling \"Plot 4\" cannot be calculated: its main "
       "heating system \"Combi\" (group 1 wet systems, sub-group \"Gas boilers (including LPG) "
       "1998 or later\") is not found in the installed SAP 2005 and 2009 heating table."},
      {"secondary system",
       [](TSAP_V9x_Data &x) {
         x.SecondHeatingGroup = id_Room;
         x.SecondSubGroupName = QStringLiteral("Gas");
         x.SecondTypeName = QStringLiteral("Gas fire, flueless");
         x.SecondFuelName = QStringLiteral("Gas (mains)");
       },
       "Error finding heating system. The dwelling \"Plot 4\" cannot be calculated: its "
       "secondary heating system \"Gas fire, flueless\" (group 4 room heaters, sub-group "
       "\"Gas\") is not found in the installed SAP 2005 and 2009 heating table."},
      {"main controls",
       [](TSAP_V9x_Data &x) { x.PrimeControlsName = QStringLiteral("Room thermostat only"); },
       "Error finding heating controls. The dwelling \"Plot 4\" cannot be calculated: its main "
       "heating controls \"Room thermostat only\" (group 1 wet systems) are not found in the "
       "installed SAP 2005 and 2009 controls table."},
  };
  for (const auto &c : cases) {
    TSAP_V98_Dwelling dwelling(ActualDER_V98SAPTypes);
    MakeSmallGasBoilerDwelling(dwelling);
    dwelling.BuildingDescription = kPlot;
    c.Change(*dwelling.SAP_V9x_Data());
    dwelling.RecalcV98(false, false, false);
    EXPECT_EQ(dwelling.CalculationRefusal, QString::fromUtf8(c.Reason)) << c.Case;
    EXPECT_DOUBLE_EQ(dwelling.ActualSAP, 0) << c.Case;
  }
}

// Each value the worksheet reads for this dwelling, left empty in its row as the reader leaves
// it: refused naming it. A value it does not read for the dwelling, or that the emitter rule,
// the declared SEDBUK or the cylinder gives, refuses nothing.
TEST_F(Sap2005Refusal, ARowWithoutAValueTheWorksheetReadsRefusesNamingIt) {
  const QString lead = QStringLiteral(
      "The dwelling \"Plot 4\" cannot be calculated: its main heating system \"Standard oil "
      "boiler, 1998 or later\" (group 1 wet systems, sub-group \"Oil boilers\", code 126) has ");
  const struct {
    // group|sub|code|name|fuel|eff|T4|R|fan|T11|col 2|pumps|boilers|NHER|water|hot water|T11
    // main|EPC code|2009 winter|2009 summer
    const char *Line;
    SourceOfBoilerEffs Source;
    const char *Missing; // empty: calculated
  } cases[] = {
      {"1|5|126|Standard oil boiler, 1998 or later|2|80|1|1|N|1||1|1|||T|1|126|80|68",
       id_SourceOfBoilerEffsDefault, ""},
      {"1|5|126|Standard oil boiler, 1998 or later|2|80||1|N|1||1|1|||T|1|126|80|68",
       id_SourceOfBoilerEffsDefault, "no Table 4 heating type"},
      {"1|5|126|Standard oil boiler, 1998 or later|2|80|1||N|1||1|1|||T|1|126|80|68",
       id_SourceOfBoilerEffsDefault, "no responsiveness"},
      {"1|5|126|Standard oil boiler, 1998 or later|2||1|1|N|1||1|1|||T|1|126|80|68",
       id_SourceOfBoilerEffsDefault, "no space efficiency"},
      {"1|5|126|Standard oil boiler, 1998 or later|2|80|1|1|N|1|||1|||T|1|126|80|68",
       id_SourceOfBoilerEffsDefault, "no number of pumps"},
      {"1|5|126|Standard oil boiler, 1998 or later|2|80|1|1||1||1|1|||T|1|126|80|68",
       id_SourceOfBoilerEffsDefault, "no fan-assisted flue entry"},
      {"1|5|126|Standard oil boiler, 1998 or later|2|80|1|1|N|1||1|1|||T|1||80|68",
       id_SourceOfBoilerEffsDefault, "no EPC code"},
      // the declared SEDBUK gives the efficiency and the flue
      {"1|5|126|Standard oil boiler, 1998 or later|2||1|1||1||1|1|||T|1|126|80|68",
       id_SourceOfBoilerEffsSEDBUK, ""},
      // without a fan-assisted flue no flue fan is counted: the number of boilers is not read
      {"1|5|126|Standard oil boiler, 1998 or later|2|80|1|1|N|1||1||||T|1|126|80|68",
       id_SourceOfBoilerEffsDefault, ""},
  };
  UseOilBoiler();
  d.DeclaredSEDBUK = 86;
  for (const auto &c : cases) {
    InstallSystemLine(2, c.Line);
    v.SourceOfBoilerEff = c.Source;
    Dwelling.NeedsRecalc = true;
    Dwelling.getV98SAPvalue();
    if (*c.Missing) {
      EXPECT_EQ(Dwelling.CalculationRefusal,
                lead + QString::fromLatin1(c.Missing) +
                    QStringLiteral(" in the installed SAP 2005 and 2009 heating table."))
          << c.Line;
    } else {
      EXPECT_FALSE(Dwelling.isCalculationRefused())
          << c.Line << Dwelling.CalculationRefusal.toStdString();
      EXPECT_GT(Dwelling.ActualSAP, 1) << c.Line;
    }
  }
  // A gas boiler of sub-group 1 takes its responsiveness and heating type from the emitter.
  HeatingSystems2005Table[0] = ReadHeatingSystemLine2005(
      QStringLiteral("1|1|102|Condensing with automatic ignition|1|84|||N|1||1|1|||T|1|102|84|74"));
  v.PrimeSubGroupName = QString::fromLatin1(GasSubGroup);
  v.SetPrimeTypeName(QString::fromLatin1(GasBoiler));
  v.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  v.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
  Dwelling.NeedsRecalc = true;
  Dwelling.getV98SAPvalue();
  EXPECT_FALSE(Dwelling.isCalculationRefused()) << Dwelling.CalculationRefusal.toStdString();
}

TEST_F(Sap2005Refusal, ASecondaryOrControlsRowWithoutAValueTheWorksheetReadsRefusesNamingIt) {
  const struct {
    const char *Case;
    const char *System; // the secondary system's row, or none
    const char *Controls;
    bool HETAS;
    const char *Fuel;
    const char *Reason;
  } cases[] = {
      {"secondary pumps", "4|3|691|Panel, convector or radiant heaters|4|100|1|1|N|3||||", nullptr,
       false, "Standard tariff",
       "its secondary heating system \"Panel, convector or radiant heaters\" (group 4 room "
       "heaters, sub-group \"Electric (direct acting)\", code 691) has no number of pumps in the "
       "installed SAP 2005 and 2009 heating table."},
      {"control type", nullptr, "1|6|Programmer + roomstat + TRVs|||0|1|T|T|T|T|F||2106", false,
       nullptr,
       "its main heating controls \"Programmer + roomstat + TRVs\" (group 1 wet systems, code "
       "2106) have no control type in the installed SAP 2005 and 2009 controls table."},
      {"temperature adjustment", nullptr, "1|6|Programmer + roomstat + TRVs|2|||1|T|T|T|T|F||2106",
       false, nullptr,
       "its main heating controls \"Programmer + roomstat + TRVs\" (group 1 wet systems, code "
       "2106) have no temperature adjustment in the installed SAP 2005 and 2009 controls "
       "table."},
  };
  for (const auto &c : cases) {
    TSAP_V98_Dwelling dwelling(ActualDER_V98SAPTypes);
    MakeSmallGasBoilerDwelling(dwelling);
    dwelling.BuildingDescription = kPlot;
    FillHeatingTables();
    if (c.System) {
      const HeatingSystemRecord row = ReadHeatingSystemLine2005(QString::fromLatin1(c.System));
      // in place of the fixture's row of that name, else in a free slot
      std::size_t slot = 3;
      for (std::size_t i = 0; i < 3; ++i)
        if (HeatingSystems2005Table[i].zSystemName == row.zSystemName)
          slot = i;
      HeatingSystems2005Table[slot] = row;
      TSAP_V9x_Data &x = *dwelling.SAP_V9x_Data();
      x.SecondHeatingGroup = HeatingSystemGroups(row.GroupCode);
      x.SecondSubGroupName = GetHeatingSubGroupName(row.GroupCode, row.SubGroupCode);
      x.SecondTypeName = row.zSystemName;
      x.SecondFuelName = QString::fromLatin1(c.Fuel);
      dwelling.SAP_Data()->isHETASSecondSolidFuelRoomHeater = c.HETAS;
    }
    if (c.Controls)
      HeatingControls2005Table[0] = ReadHeatingControlsLine2005(QString::fromLatin1(c.Controls));
    dwelling.RecalcV98(false, false, false);
    EXPECT_EQ(dwelling.CalculationRefusal.toStdString(),
              "The dwelling \"Plot 4\" cannot be calculated: " + std::string(c.Reason))
        << c.Case;
  }
}

// A HETAS-approved heater or an LPG secondary takes its own figure where the row gives one, and
// else the row's efficiency; a row with neither is refused naming the space efficiency.
TEST_F(Sap2005Refusal, AnAbsentHetasFigureLeavesTheRowsOwnEfficiencyWhichMustBeThere) {
  const struct {
    const char *Line;
    double Efficiency; // 0: refused
  } cases[] = {
      {"4|2|633|Closed room heater|3|60|65|3|0.5|N|1||0|0|||F|1|633||", 65},
      {"4|2|633|Closed room heater|3|60||3|0.5|N|1||0|0|||F|1|633||", 60},
      {"4|2|633|Closed room heater|3|||3|0.5|N|1||0|0|||F|1|633||", 0},
  };
  v.SecondHeatingGroup = id_Room;
  v.SecondSubGroupName = QStringLiteral("Solid fuel");
  v.SecondTypeName = QStringLiteral("Closed room heater");
  v.SecondFuelName = QStringLiteral("House coal");
  d.isHETASSecondSolidFuelRoomHeater = true;
  for (const auto &c : cases) {
    InstallSystemLine(3, c.Line);
    Dwelling.RecalcV98(false, false, false);
    if (c.Efficiency > 0) {
      EXPECT_FALSE(Dwelling.isCalculationRefused()) << Dwelling.CalculationRefusal.toStdString();
      EXPECT_DOUBLE_EQ(d.Box[84], c.Efficiency) << c.Line;
    } else {
      EXPECT_TRUE(Dwelling.CalculationRefusal.endsWith(
          "its secondary heating system \"Closed room heater\" (group 4 room heaters, sub-group "
          "\"Solid fuel\", code 633) has no space efficiency in the installed SAP 2005 and 2009 "
          "heating table."))
          << Dwelling.CalculationRefusal.toStdString();
    }
  }
}

// A refused run keeps none of its partial figures, none of the last good run's, and none of
// its companions'; the getters do not ask again; a changed input calculates afresh.
TEST_F(Sap2005Refusal, ARefusedRunStoresNoResultAsksOnceAndAnInputChangeCalculatesAfresh) {
  Dwelling.RecalcV98(false, false, false);
  ASSERT_FALSE(Dwelling.isCalculationRefused()) << Dwelling.CalculationRefusal.toStdString();
  const double sap = Dwelling.ActualSAP, der = Dwelling.RattingsSAP_V98_Dwelling->getDCER();
  ASSERT_GT(sap, 1);
  ASSERT_GT(d.Box[37], 0);
  ASSERT_GT(d.Box[81], 0);
  ASSERT_GT(d.Box[97], 0);
  ASSERT_GT(d.Target_Ch, 0);
  ASSERT_GT(Dwelling.TargetSAP_V98_Dwelling2->SAP_Data()->Box[81], 0);

  HeatingSystems2005Table[0].MissingFields = hsfNumberOfPumps;
  Dwelling.NeedsRecalc = true;
  EXPECT_EQ(Dwelling.getV98SAPrating(), 0);
  EXPECT_DOUBLE_EQ(Dwelling.getDCER(), 0);
  EXPECT_DOUBLE_EQ(Dwelling.getV98SAPvalue(), 0);
  Dwelling.getV98SAPratingAsStr(true);
  ASSERT_TRUE(Dwelling.isCalculationRefused());
  EXPECT_EQ(Dwelling.CalculationRefusal,
            "The dwelling \"Plot 4\" cannot be calculated: its main heating system \"Condensing "
            "with automatic ignition\" (group 1 wet systems, sub-group \"Gas boilers (including "
            "LPG) 1998 or later\", code 102) has no number of pumps in the installed SAP 2005 and "
            "2009 heating table.");
  EXPECT_FALSE(Dwelling.NeedsRecalc);
  EXPECT_EQ(FPrompts.Texts(), QStringList{Dwelling.CalculationRefusal});
  for (int box : {25, 37, 38, 70, 81, 97, 99, 113})
    EXPECT_DOUBLE_EQ(d.Box[box], 0) << box; // what the stopped run had formed as well
  EXPECT_DOUBLE_EQ(d.Target_Ch, 0);
  EXPECT_FALSE(v.ChecklistPrimeControlsFail);
  for (TSAP_V98_Dwelling *companion :
       {Dwelling.TargetSAP_V98_Dwelling2.get(), Dwelling.RattingsSAP_V98_Dwelling.get()}) {
    EXPECT_EQ(companion->CalculationRefusal, Dwelling.CalculationRefusal);
    EXPECT_DOUBLE_EQ(companion->SAP_Data()->Box[81], 0);
    EXPECT_DOUBLE_EQ(companion->ActualDCER, 0);
  }

  HeatingSystems2005Table[0].MissingFields = 0;
  Dwelling.NeedsRecalc = true; // as an input change sets it
  EXPECT_DOUBLE_EQ(Dwelling.getV98SAPvalue(), sap);
  EXPECT_FALSE(Dwelling.isCalculationRefused());
  EXPECT_DOUBLE_EQ(Dwelling.RattingsSAP_V98_Dwelling->getDCER(), der);
  EXPECT_EQ(FPrompts.Texts().size(), 1);
}

// The target reference dwelling's boiler lacks a value: the assessed dwelling has no TER and is
// refused with the target's reason.
TEST_F(Sap2005Refusal, ACompanionThatCannotBeCalculatedRefusesTheAssessedDwelling) {
  InstallSystemLine(2,
                    "1|5|126|Standard oil boiler, 1998 or later|2|80|1|1|N|1||1|1|||T|1|126|80|68");
  UseOilBoiler();
  HeatingSystems2005Table[0].MissingFields = hsfNumberOfPumps; // the target's gas boiler
  Dwelling.RecalcV98(false, false, false);
  EXPECT_EQ(Dwelling.CalculationRefusal,
            "The target reference dwelling of \"Plot 4\" cannot be calculated: its main heating "
            "system \"Condensing with automatic ignition\" (group 1 wet systems, sub-group \"Gas "
            "boilers (including LPG) 1998 or later\", code 102) has no number of pumps in the "
            "installed SAP 2005 and 2009 heating table.");
  EXPECT_DOUBLE_EQ(Dwelling.ActualSAP, 0);
  EXPECT_DOUBLE_EQ(d.Box[81], 0);
  EXPECT_EQ(FPrompts.Texts(), QStringList{Dwelling.CalculationRefusal});
}

// An unlisted hot-water-only boiler has no efficiency: no rating, and the user is told once.
TEST_F(Sap2005Refusal, AHotWaterOnlyBoilerOutsideTheListIsRefusedOnce) {
  d.TankHeater = id_HotWaterOnlyBoiler;
  d.SetHotWaterOnlyBoiler_id(13);
  Dwelling.NeedsRecalc = true;
  EXPECT_GT(Dwelling.getV98SAPrating(), 1) << Dwelling.CalculationRefusal.toStdString();
  EXPECT_NEAR(d.WaterHeatingEff, 0.55, 1e-12); // the listed boiler's efficiency
  d.SetHotWaterOnlyBoiler_id(14);
  Dwelling.NeedsRecalc = true;
  EXPECT_EQ(Dwelling.getV98SAPrating(), 0);
  EXPECT_EQ(Dwelling.getV98SAPrating(), 0);
  EXPECT_DOUBLE_EQ(Dwelling.getDCER(), 0);
  EXPECT_EQ(Dwelling.CalculationRefusal,
            "Error finding heating system. The dwelling \"Plot 4\" cannot be calculated: its "
            "hot-water-only boiler 14 has no water-heating efficiency (the listed hot-water-only "
            "boilers are 0 to 13).");
  EXPECT_EQ(FPrompts.Texts(), QStringList{Dwelling.CalculationRefusal});
}

TEST_F(Sap2005Refusal, TheListingsOfARefusedDwellingAreTheReasonAlone) {
  HeatingSystems2005Table[0].MissingFields = hsfResponsiveness | hsfNumberOfPumps;
  Dwelling.RecalcV98(false, false, false);
  ASSERT_TRUE(Dwelling.isCalculationRefused());
  const QString line = QStringLiteral("Not calculated. ") + Dwelling.CalculationRefusal;
  EXPECT_EQ(Listing(), QStringList{line});
  EXPECT_EQ(Checklist(0), QStringList{line + "|||||"});
  for (int section : {1, 21, 23, 25, 31, 41, 50, 51})
    EXPECT_TRUE(Checklist(section).isEmpty()) << section;
}

// Controls whose checklist pass is not installed are not assessed: the checklist says so and the
// overall result is not failed by them; a published pass still judges them.
TEST_F(Sap2005Refusal, ControlsWithoutInstalledPassesAreNotAssessedAndFailNothing) {
  const struct {
    const char *Line;
    bool NotAssessed, Fail;
  } cases[] = {
      {"1|6|Programmer + roomstat + TRVs|2||0|1|||||F||2106", true, false},
      {"1|6|Programmer + roomstat + TRVs|2||0|1|F|F|F|F|F||2106", false, true},
      {"1|6|Programmer + roomstat + TRVs|2||0|1|T|T|T|T|F||2106", false, false},
  };
  for (const auto &c : cases) {
    HeatingControls2005Table[0] = ReadHeatingControlsLine2005(QString::fromLatin1(c.Line));
    Dwelling.RecalcV98(false, false, false);
    ASSERT_FALSE(Dwelling.isCalculationRefused()) << Dwelling.CalculationRefusal.toStdString();
    EXPECT_EQ(v.ChecklistPrimeControlsNotAssessed, c.NotAssessed) << c.Line;
    EXPECT_EQ(v.ChecklistPrimeControlsFail, c.Fail) << c.Line;
    EXPECT_EQ(v.getOverallCompliance().contains("Primary heating controls unsuitable"), c.Fail)
        << c.Line;
    const QStringList controls = Checklist(25);
    EXPECT_EQ(controls.contains("||" + QString::fromLatin1(ControlsPassesNotAssessedText) + "|||"),
              c.NotAssessed)
        << c.Line << controls.join("\n").toStdString();
    EXPECT_EQ(controls.contains("Space heating controls||Programmer + roomstat + TRVs|||" +
                                QString(c.Fail ? "Fail" : "OK")),
              !c.NotAssessed)
        << c.Line << controls.join("\n").toStdString();
  }
}

// Controls of type 1 with an efficiency are unacceptable; without an installed efficiency the
// test is not assessed, said so, and fails nothing.
TEST_F(Sap2005Refusal, UnacceptableControlsWithoutAnInstalledEfficiencyAreNotAssessed) {
  HeatingControls2005Table[0] = ReadHeatingControlsLine2005(
      QStringLiteral("1|6|Programmer + roomstat + TRVs|1||0|1|T|T|T|T|F||2106"));
  Dwelling.RecalcV98(false, false, false);
  ASSERT_FALSE(Dwelling.isCalculationRefused()) << Dwelling.CalculationRefusal.toStdString();
  EXPECT_TRUE(v.PrimeUnAcceptableNotAssessed);
  EXPECT_FALSE(v.PrimeUnAcceptable);
  EXPECT_FALSE(v.OtherFailStr.contains("primary heating unacceptable"));
  EXPECT_TRUE(Checklist(25).contains("Unacceptable controls||Main heating controls " +
                                     QString::fromLatin1(ControlsEfficiencyNotAssessedText) +
                                     "|||"));
  HeatingControls2005Table[0] = ReadHeatingControlsLine2005(
      QStringLiteral("1|6|Programmer + roomstat + TRVs|1|5|0|1|T|T|T|T|F||2106"));
  Dwelling.RecalcV98(false, false, false);
  EXPECT_FALSE(v.PrimeUnAcceptableNotAssessed);
  EXPECT_TRUE(v.PrimeUnAcceptable);
  EXPECT_TRUE(v.OtherFailStr.contains("primary heating unacceptable"));
}

} // namespace
