#include "OlderProductRecords.h"

#include "ProductRecordFields.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uDelphiFormat.h"

double TBoiler2005::FullAndPartPowerEfficiency() const {
  const double full = Over(HeatToWaterAtFullPower + HeatToRoomAtFullPower, FuelInAtFullPower);
  // Without part-power figures the part-power efficiency is taken as 95% of the full.
  const double part = HeatToWaterAtPartPower > 0 && HeatToRoomAtPartPower > 0
                          ? Over(HeatToWaterAtPartPower + HeatToRoomAtPartPower, FuelInAtPartPower)
                          : 0.95 * full;
  return (full + part) / 2 * 100;
}

double TBoiler2005::getEfficiencyz() const {
  if (TableStr == QLatin1String("$121,221") && PrivEfficiency <= 0) {
    return FullAndPartPowerEfficiency();
  }
  return PrivEfficiency;
}

QString THeatingControl::getSummaryStr() const {
  if (FOriginalStr.isEmpty())
    return QString();
  return Format(u"%s %s %s"_qs, FBrand, FModel, FQuaifier);
}

std::int32_t THeatingControl::getHeatGeneratorControlRequirementsAsInt() const {
  return HexStrToInt(FHeatGeneratorControlRequirements);
}

namespace {

bool IsTable(const QString &Table, const char *Header) {
  return Table == QLatin1String(Header);
}

} // namespace

// ---- Boilers of the 2005 database ----

TBoiler2005::TBoiler2005(const QString &Table, const QString &TestLine) {
  TableStr = Table;
  OriginalStr = TestLine;
  TFieldTaker f(TestLine);
  Index = f.Int();
  ManuRef = f.Int();
  ReadMakerAndModel([&] { return f.Text(); }, Manu, &ID);
  Fuel = f.Int();
  if (IsTable(Table, "$103,206")) {
    Mounting = f.Int();
    Exposure = f.Int();
    Maintype = f.Int();
    Condensing = f.Int();
    FlueType = f.Int();
    FanAssist = f.Int();
    OutputLo = f.Real();
    OutputHi = f.Real();
    Band = f.Text();
    BoilerClass = f.Text();
    PrivEfficiency = f.Real();
    Category = f.Int();
    TestGasForLPG = f.Int();
    Equation = f.Real();
    Ignition = f.Int();
    Burner = f.Int();
    Elect1 = f.Real();
    Elect2 = f.Real();
    StoreType = f.Int();
    LossInTest = f.Int();
    SepStore = f.Int();
    StoreVol = f.Real();
    InsThick = f.Real();
    InsType = f.Int();
    Temp = f.Int();
    StoreLoss = f.Real();
    KeepHot = f.Int();
    khTimer = f.Int();
    khPower = f.Real();
  } else if (IsTable(Table, "$121,221")) {
    Maintype = f.Int();
    FlueType = f.Int();
    FanAssist = f.Int();
    OutputLo = f.Real();
    OutputHi = f.Real();
    BoilerPowerAtMinBurnRate = f.Real();
    Band = f.Text();
    BoilerClass = f.Text();
    PrivEfficiency = f.Real();
    Category = f.Int();
    FuelInAtFullPower = f.Real();
    HeatToWaterAtFullPower = f.Real();
    HeatToRoomAtFullPower = f.Real();
    FuelInAtPartPower = f.Real();
    HeatToWaterAtPartPower = f.Real();
    HeatToRoomAtPartPower = f.Real();
    PLETestMethod = f.Int();
    Burner = f.Int();
    Elect1 = f.Real();
    Elect2 = f.Real();
    AdditionalVentilationRate = f.Real();
  } else if (IsTable(Table, "$131,231")) {
    Maintype = f.Int();
    Condensing = f.Int();
    FlueType = f.Int();
    FanAssist = f.Int();
    OutputLo = f.Real();
    OutputHi = f.Real();
    CaseLossAtFullOutput = f.Real();
    FullOutputPower = f.Real();
    Band = f.Text();
    BoilerClass = f.Text();
    PrivEfficiency = f.Real();
    Category = f.Int();
    TestGasForLPG = f.Int();
    Equation = f.Real();
    Ignition = f.Int();
    Burner = f.Int();
    Elect1 = f.Real();
    Elect2 = f.Real();
  } else if (IsTable(Table, "$141,241")) {
    Maintype = f.Int();
    Condensing = f.Int();
    FlueType = f.Int();
    CogenPackagePowerBottom = f.Real();
    CogenPackagePowerTop = f.Real();
    Band = f.Text();
    BoilerClass = f.Text();
    CogenDHWService = f.Int();
    CogenSeperateDHWStore = f.Int();
    CogenSeperateCirculator = f.Int();
    for (TCogenGroup *g : {&A_, &B_, &C_, &D_}) {
      g->CogenPlantSizeRatio = f.Real();
      g->CogenAnnualHeatGeneratedForSpaceHeating = f.Real();
      g->CogenAnnualHeatGeneratedForDHW = f.Real();
      g->CogenAuxHeatRequired = f.Real();
      g->CogenHeatingSeasonThermalEff = f.Real();
      g->CogenSummerSeasonThermalEff = f.Real();
      g->CogenHeatingSeasonElecConsumed = f.Real();
      g->CogenSummerSeasonElecConsumed = f.Real();
      g->CogenDaysOfExcessHeating16_9hrs = f.Int();
      g->CogenDaysOfExcessHeating24_9hrs = f.Int();
      g->CogenDaysOfExcessHeating24_16hrs = f.Int();
    }
  }
  Updated = f.Text();
}

// ---- Heating controls of the 2012 database ----

THeatingControl::THeatingControl(const QString &Table, const QString &TestLine) {
  THeatingControl::Update(Table, TestLine);
}

void THeatingControl::Update(const QString &Table, const QString &TestLine) {
  FTableStr = Table;
  FOriginalStr = TestLine;
  TFieldTaker f(TestLine);
  FIndex = f.Int();
  FManuRef = f.Int();
  FHeatingControlStatus = f.Int();
  FUpdated = f.Text();
  ReadMakerAndModel([&] { return f.Text(); }, FManu, FBrand, FModel, FQuaifier, FFirstyear,
                    FLastyear);
  FControllerType = f.Int();
  FHeatingSystemCategory = f.Int();
  FFuel = f.Int();
  FHeatGeneratorControlRequirements = f.Text();
  FEfficiencyAdjustmentForBoiler = f.RealOr0();
  FHoursHeatingOff = f.Real();
  FDelayedStart = f.Int();
}

// ---- Heat pumps of the 2009 and 2012 databases ----

THeatPump2009::THeatPump2009(const QString &Table, const QString &TestLine) {
  TableStr = Table;
  OriginalStr = TestLine;
  const bool is464 = IsTable(Table, "$362,464");
  TFieldTaker f(TestLine);
  Index = f.Int();
  ManuRef = f.Int();
  if (is464)
    Status = f.Int();
  Updated = f.Text();
  APMVersionNumber = f.Text();
  ReadMakerAndModel([&] { return f.Text(); }, Manu);
  DataQuality = f.Int();
  Fuel = f.Int();
  EmitterType = f.Int();
  FlueType = f.Int();
  HeatSource = f.Int();
  ServiceProvision = f.Int();
  HWVessel = f.Int();
  VesselVolume = f.Real();
  VesselHeatLoss = f.Real();
  VesselHeatExchangerArea = f.Real();
  EnergyEfficiencyClass = f.Text();
  zWaterHeatingEfficiency_Schedule2 = f.Real();
  NetSpecificElectricityConsumed_Schedule2 = f.Real();
  WaterHeatingEfficiency_Schedule3 = f.Real();
  NetSpecificElectricityConsumed_Schedule3 = f.Real();
  if (is464)
    ControlCapabilities = f.Text();
  Reversible = f.Int();
  EER = f.Real();
  MaximumOutput = f.Real();
  FHeatingDuration = f.Text();
  MEV_or_MVHR_ProductIndex = f.Text();
  CompensatorEffect = f.Int();
  SeparateCirculator = f.Int();
  NumberOfAirFlowRates = f.Int();
  Air_flow_rate_1 = f.Real();
  Air_flow_rate_2 = f.Real();
  Air_flow_rate_3 = f.Real();
  Number_of_plant_size_ratios = f.Int();
  PlantSizeData = f.Rest();

  const std::int64_t r = NumberOfAirFlowRates < 2 ? 1 : NumberOfAirFlowRates;
  const std::int64_t p = Number_of_plant_size_ratios;
  if (p <= 0)
    return;
  // Four fields for each air-flow rate and plant size ratio.
  CheckGroupCount("Plant size block", r * p, 4, 0, f.Left());
  for (auto *a : {&HeatPumpPlantSizeRatios, &HeatPumpSpaceHeatingEffs,
                  &HeatPumpNetSpecificEllecConsumedSpaceHeating, &HeatPumpRunningHours})
    a->assign(std::size_t(r) + 1, std::vector<double>(std::size_t(p) + 1, 0.0));
  for (std::size_t i = 1; i <= std::size_t(r); ++i)
    for (std::size_t j = 1; j <= std::size_t(p); ++j) {
      HeatPumpPlantSizeRatios[i][j] = f.Real();
      HeatPumpSpaceHeatingEffs[i][j] = f.Real();
      HeatPumpNetSpecificEllecConsumedSpaceHeating[i][j] = f.Real();
      HeatPumpRunningHours[i][j] = f.Real();
    }
}

// ---- Mechanical ventilation of the 2005 and 2009/2012 databases ----

TCentralMEV_MVHR::TCentralMEV_MVHR(const QString &Table, const QString &TestStr) {
  TableStr = Table;
  OriginalStr = TestStr;
  TFieldTaker f(TestStr);
  Index = f.Int();
  ManuRef = f.Int();
  ReadMakerAndModel([&] { return f.Text(); }, ManuName);
  MainType = f.Int();
  DuctingType = f.Int();
  ExhaustConfigsTested = f.Int();
  // The configuration readers walk the blocks of four that follow.
  CheckGroupCount("Exhaust configurations tested", ExhaustConfigsTested, 4, 0, f.Left());
}

TCentralMEV_MVHR_2009::TCentralMEV_MVHR_2009(const QString &Table, const QString &TestStr) {
  TableStr = Table;
  OriginalStr = TestStr;
  const bool is426 = IsTable(Table, "$323,426");
  TFieldTaker f(TestStr);
  Index = f.Int();
  ManuRef = f.Int();
  if (is426)
    CentralMEV_StatusFlag = f.Int();
  Updated = f.Text();
  ReadMakerAndModel([&] { return f.Text(); }, ManuName);
  MainType = f.Int();
  IntegralOnly = f.Int();
  DuctingType = f.Int();
  TestDuctSize = f.Int();
  SummerByPass = f.Int();
  ExhaustConfigsTested = f.Int();
  if (is426)
    TestFlowRatesBasis = f.Text();
  CheckGroupCount("Exhaust configurations tested", ExhaustConfigsTested, is426 ? 6 : 5, 0,
                  f.Left());
}

TDeCentralMEV::TDeCentralMEV(const QString &StringToParse) {
  OriginalStr = StringToParse;
  TFieldTaker f(StringToParse);
  Index = f.Int();
  ManuRef = f.Int();
  ReadMakerAndModel([&] { return f.Text(); }, ManuName);
  MainType = f.Int();
  DuctingType = f.Int();
  ConfigsTested = f.Int();
}

TDeCentralMEV_2009::TDeCentralMEV_2009(const QString &Table, const QString &PassedStringToParse) {
  TableStr = Table;
  OriginalStr = PassedStringToParse;
  TFieldTaker f(PassedStringToParse);
  Index = f.Int();
  ManuRef = f.Int();
  if (IsTable(Table, "$322,427"))
    DeCentralMEV_StatusFlag = f.Int();
  Updated = f.Text();
  ReadMakerAndModel([&] { return f.Text(); }, ManuName);
  MainType = f.Int();
  DuctingType = f.Int();
  ConfigsTested = f.Int();
}
