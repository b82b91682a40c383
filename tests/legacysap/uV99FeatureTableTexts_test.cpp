// The whole EPC feature table of a few SAP 2009/2012 dwellings, with the equation texts and band
// values built beside it, against fixtures/V99FeatureTables.txt: the texts the program wrote
// for these dwellings before its feature table was built without the general formatter. The
// certificates print these texts, so they may not change by a byte. VUV_WRITE_GOLDEN=1 writes
// the file again.
#include "OlderFuelPrices.h"
#include "OlderProductTables.h"
#include "TestSupport.h"
#include "V99WorksheetDwellings.h"
#include "uRecalcV99.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// 12 digits: a dwelling's elements are summed in the order of their random identifiers, so the
// last digits of a band value may differ between two builds of the same dwelling.
void AddNumber(QStringList &Lines, const QString &Name, double v) {
  Lines << Name + " = " + QString::number(v, 'g', 12);
}

// One line a field, the name before " = ".
void AddFeatures(QStringList &Lines, const QString &Dwelling, const TSAP_V99_Dwelling &C) {
  const TSAP_Data &d = *C.GetSAP_Data();
  const QString head = Dwelling + ", ";
  for (std::size_t i = 0; i < d.Page3TableCol2Strs.size(); ++i) {
    const QString row = QString::number(i);
    Lines << head + "description " + row + " = " + d.Page3TableCol2Strs[i];
    Lines << head + "efficiency " + row + " = " + d.Page3TableCol3Strs[i];
    Lines << head + "environment " + row + " = " + d.Page3TableCol4Strs[i];
  }
  Lines << head + "low carbon sources = " + d.zLowOrZeroCarbonEnergySources;
  Lines << head + "heating cost text = " + d.HeatingCostBandEquStr;
  Lines << head + "heating emission text = " + d.HeatingEmmBandEquStr;
  Lines << head + "water cost text = " + d.WaterHeatingCostBandEquStr;
  Lines << head + "water emission text = " + d.WaterHeatingEmmBandEquStr;
  AddNumber(Lines, head + "heating cost", d.ObjectHeatingCostBand);
  AddNumber(Lines, head + "heating emission", d.ObjectHeatingEmmBand);
  AddNumber(Lines, head + "water cost", d.ObjectHotWaterCostBand);
  AddNumber(Lines, head + "water emission", d.ObjectHotWaterEmmBand);
  AddNumber(Lines, head + "hot water tank", d.EPCHasHotWaterTank);
  AddNumber(Lines, head + "air tested", C.AirTested);
}

class V99FeatureTableTextsTest : public ::testing::Test {
protected:
  // The scope finds no postcode and empty price lists: the companions keep the built-in prices.
  void SetUp() override { RegisterUnitInUseFactors(*Services); }
  void TearDown() override { ClearTables(); }
  static void ClearTables() {
    HeatingSystems2012Table.fill({});
    HeatingControls2012Table.fill({});
    HeatingSystems2005Table.fill({});
    HeatingControls2005Table.fill({});
  }
  // The dwelling's rows away, the reference dwellings' rows back for the next one.
  static void NextDwelling() {
    ClearTables();
    AddV99ReferenceRows();
  }
  // A companion calculated directly, as the family calculates its ratings companion.
  void AddRatings(const QString &Name, void (*Make)(TSAP_V99_Dwelling &), int Version) {
    TSAP_V99_Dwelling D{Ratings_V98SAPTypes};
    Make(D);
    D.SetSAPVersion(Version);
    // versions before 992 look their systems up in the SAP 2009 table
    for (std::size_t i = 0; i < 2; ++i) {
      HeatingSystems2005Table[i] = HeatingSystems2012Table[i];
      HeatingControls2005Table[i] = HeatingControls2012Table[i];
    }
    RecalcV99(D, {});
    ASSERT_FALSE(D.isCalculationRefused()) << D.CalculationRefusal.toStdString();
    AddFeatures(Lines, Name, D);
    NextDwelling();
  }

  TV99ServicesScope Services;
  QStringList Lines;
};

// The flat of the storage heaters on a community scheme of gas boilers, with an electric
// immersion for its water.
void MakeCommunityFlat(TSAP_V99_Dwelling &D) {
  MakeElectricStorageFlat(D);
  HeatingControlsRecord controls;
  controls.GroupCode = 6;
  controls.ControlsName = "Charging system linked to use, programmer and TRVs";
  controls.ControlsNameForEPC = controls.ControlsName;
  controls.XMLSystemCode = 2306;
  HeatingControls2012Table[1] = controls;
  const HeatingSystemRecord r = V99CommunitySchemeRow();
  HeatingSystems2012Table[1] = r;
  TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  x.PrimeHeatingGroup = id_zCommunityHeatingscheme;
  x.PrimeSubGroupName = "All";
  x.SetPrimeTypeName(r.zSystemName);
  x.PrimeControlsName = controls.ControlsName;
  x.SetPrimeFuelName("Heat from boilers - mains gas");
  x.PrimeControlXMLCode = 2306;
  TSAP_Data &s = *D.GetSAP_Data();
  s.ComunityHeatDistSystem = 1;
  s.TankHeater = id_SingleElecImmersion;
  s.OffPeakElecImmers = false;
  D.SetAS(AS_CommunityHeatSources, "0|85|1|1|29|0|0|Boilers");
}

// The gas-combi semi with a slower system, secondary room heaters, an air test assumed as
// designed and solar water heating: other rows, stars and sources.
void MakeVariedSemi(TSAP_V99_Dwelling &D) {
  MakeSemiDetachedGasCombiWithPump(D);
  HeatingSystems2012Table[0].Responsiveness = 0.75;
  TSAP_Data &s = *D.GetSAP_Data();
  TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  x.AsDesigned = true;
  s.LowEnergyLightingFraction = 0.37;
  s.SolarPannelArea = 3;
}

TEST_F(V99FeatureTableTextsTest, WholeTablesAsTheProgramWroteThem) {
  AddRatings("semi 992", MakeSemiDetachedGasCombiWithPump, 992);
  AddRatings("semi 991", MakeSemiDetachedGasCombiWithPump, 991);
  AddRatings("semi 990", MakeSemiDetachedGasCombiWithPump, 990);
  AddRatings("varied semi 992", MakeVariedSemi, 992);
  AddRatings("varied semi 990", MakeVariedSemi, 990);
  AddRatings("storage flat 992", MakeElectricStorageFlat, 992);
  AddRatings("storage flat 990", MakeElectricStorageFlat, 990);
  AddRatings("community flat 992", MakeCommunityFlat, 992);
  AddRatings("community flat 991", MakeCommunityFlat, 991);
  // the actual semi with its family: the companions that keep a table
  {
    TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
    MakeSemiDetachedGasCombi(D);
    D.SetHouseType("Semi-detached house");
    D.GetSAP_Data()->SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
    ASSERT_NO_THROW(D.RecalcV99(false, false, false, false, false, false, 0));
    ASSERT_FALSE(D.isCalculationRefused()) << D.CalculationRefusal.toStdString();
    for (const auto &[name, c] :
         {std::pair{"family ratings", D.RattingsSAP_V99_Dwelling.get()},
          {"family improved", D.ImprovedDwellingSAP_V99_Dwelling.get()},
          {"family improved EPC", D.ImprovedEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get()}}) {
      ASSERT_NE(c, nullptr) << name;
      AddFeatures(Lines, name, *c);
    }
  }

  const QString path = vuvtest::TestsDir() + "/legacysap/fixtures/V99FeatureTables.txt";
  if (qEnvironmentVariableIsSet("VUV_WRITE_GOLDEN")) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write((Lines.join(u'\n') + u'\n').toUtf8());
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
  QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
  if (!expected.isEmpty() && expected.last().isEmpty())
    expected.removeLast();
  ASSERT_EQ(Lines.size(), expected.size());
  for (qsizetype i = 0; i < Lines.size(); ++i)
    EXPECT_EQ(Lines[i], expected[i]) << "line " << i + 1;
}

} // namespace
