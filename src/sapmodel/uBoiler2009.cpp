#include "uBoiler2009.h"

#include "ProductRecordFields.h"
#include "Sap10ProductRecords.h"
#include "Sap_VarLookups.h"
#include "common.h"

namespace {

TFindFGHR2009LineHook &FindFGHR2009Line() {
  static TFindFGHR2009LineHook hook;
  return hook;
}

bool IsOneOf(const QString &table, std::initializer_list<const char *> tables) {
  for (const char *t : tables)
    if (table == QLatin1String(t))
      return true;
  return false;
}

} // namespace

void SetFindFGHR2009LineHook(TFindFGHR2009LineHook Hook) {
  FindFGHR2009Line() = std::move(Hook);
}

TBoiler2009::TBoiler2009(const QString &Table, const QString &TestLine) {
  TableStr = Table;
  OriginalStr = TestLine;
  Parse(TestLine);
}

void TBoiler2009::Parse(QString line) {
  TFieldTaker f(std::move(line));
  const QString &t = TableStr;
  const bool cogen = IsOneOf(t, {"$142,242", "$143,243"});

  Index = f.Int();
  ManuRef = f.Int();
  if (IsOneOf(t, {"$105,210", "$122,224", "$131,233", "$381,481", "$143,243", "$391,491"}))
    Boiler2009Status = f.Int();
  Updated = f.Text();
  if (cogen)
    AMPVersionNumber = f.Text();
  const bool hasID = !IsOneOf(t, {"$142,242", "$143,243", "$381,481", "$391,491"});
  ReadMakerAndModel([&] { return f.Text(); }, Manu, hasID ? &ID : nullptr);

  const bool gasOil = IsOneOf(t, {"$104,208", "$105,210"});
  if (t == QLatin1String("$391,491")) {
    StorageHeaters_StorageCapacity = f.Real();
    StorageHeaters_OutputPower = f.Real();
    StorageHeaters_BoostOutput = f.Real();
    StorageHeaters_HeatRetention = f.Real();
    StorageHeaters_HighHeatRetention = f.Int();
  } else if (gasOil) {
    Fuel = f.Int();
    Mounting = f.Int();
    Exposure = f.Int();
    Maintype = f.Int();
    SubsiduaryType = f.Text();
    SubsiduaryTypeTable = f.Text();
    SubsiduaryTypeIndex = f.Text();
    Condensing = f.Int();
    FlueType = f.Int();
    FanAssist = f.Int();
    OutputLo = f.Real();
    OutputHi = f.Real();
    BoilerClass = f.Text();
    AnnualSeasonalEfficiency = f.Real();
    SAPWinterSeasonalEfficiency = f.Real();
    SAPSummerSeasonalEfficiency = f.Real();
    HotWaterEfficiency = f.Real();
    if (t == QLatin1String("$105,210"))
      HotWaterEfficiency2 = f.Real();
    SAP2005SeasonalEfficiency = f.Real();
    Category = f.Int();
    TestGasForLPG = f.Int();
    TestCorrectionForLPG = f.Int();
    Equation = f.Real();
    Ignition = f.Int();
    Burner = f.Int();
    Elect1 = f.Real();
    Elect2 = f.Real();
    StoreType = f.Int();
    LossInTest = f.Int();
    SepStore = f.Int();
    StoreVol = f.Real();
    StoreSolarVol = f.Real();
    InsThick = f.Real();
    InsType = f.Int();
    Temp = f.Int();
    StoreLoss = f.Real();
    ReadHotWaterTests(f.Int(), [&] { return f.Real(); });
    KeepHot = f.Int();
    khTimer = f.Int();
    khPowerAsStr = f.Text();
    if (t == QLatin1String("$105,210"))
      ControlCapabilities = f.Text();
  } else if (t == QLatin1String("$381,481")) {
    Fuel = f.Int();
    Mounting = f.Int();
    WA_HeatExchangerType = f.Int();
    Condensing = f.Int();
    FlueType = f.Int();
    FanAssist = f.Int();
    WA_FanPosition = f.Int();
    WA_FlowDirection = f.Int();
    OutputLo = f.Real();
    OutputHi = f.Real();
    BoilerClass = f.Text();
    WA_IntegralWarmAirDistributionFan = f.Int();
    WA_SpecificFanPower = f.Real();
    WA_WaterPump = f.Int();
    WA_PumpElectrcity = f.Real();
    Ignition = f.Int();
    Burner = f.Int();
    f.Skip(4);
    SAPWinterSeasonalEfficiency = f.Real();
    f.Skip(2);
    WA_HotWaterService = f.Int();
    WA_HotWaterServiceType = f.Int();
    StoreVol = f.Real();
    InsThick = f.Real();
    WA_StoreLossFactor = f.Real();
    WA_WaterHeatingEff = f.Real();
    ReadHotWaterTests(f.Int(), [&] { return f.Real(); });
  } else if (IsOneOf(t, {"$131,231", "$131,232", "$131,233"})) {
    Fuel = f.Int();
    Maintype = f.Int();
    Condensing = f.Int();
    FlueType = f.Int();
    FanAssist = f.Int();
    OutputLo = f.Real();
    OutputHi = f.Real();
    CaseLossAtFullOutput = f.Real();
    FullOutputPower = f.Real();
    Band = f.Text();
    if (t == QLatin1String("$131,231")) {
      BoilerClass = f.Text();
      PrivEfficiency = f.Real();
    } else {
      AnnualSeasonalEfficiency = f.Real();
      SAPWinterSeasonalEfficiency = f.Real();
      SAPSummerSeasonalEfficiency = f.Real();
      WaterHeatingEfficiency = f.Real();
      SAP2005SeasonalEfficiency = f.Real();
    }
    Category = f.Int();
    TestGasForLPG = f.Int();
    Equation = f.Real();
    Ignition = f.Int();
    Burner = f.Int();
    Elect1 = f.Real();
    Elect2 = f.Real();
  } else if (cogen) {
    Fuel = f.Int();
    Condensing = f.Int();
    FlueType = f.Int();
    ServiceProvision = f.Int();
    HWVessel = f.Int();
    EnergyEffClass = f.Text();
    WaterHeatingEffSch2 = f.Real();
    NetSpecificEllecConsumedSch2 = f.Real();
    WaterHeatingEffSch3 = f.Real();
    NetSpecificEllecConsumedSch3 = f.Real();
    CogenPackagePowerBottom = f.Real();
    CogenPackagePowerTop = f.Real();
    HeatingDuration = f.Text();
    CogenSeperateCirculator = f.Int();
    NumberOfPlantSizes = f.Int();
    if (NumberOfPlantSizes > 0) {
      // Three fields for each plant size.
      CheckGroupCount("Number of plant sizes", NumberOfPlantSizes, 3, 0, f.Left());
      const auto n = std::size_t(NumberOfPlantSizes) + 1;
      CogenPlantSizeRations.assign(n, 0.0);
      CogenSpaceHeatingEffs.assign(n, 0.0);
      CogenNetSpecificEllecConsumedSpaceHeating.assign(n, 0.0);
      for (std::size_t i = 1; i < n; ++i) {
        CogenPlantSizeRations[i] = f.Real();
        CogenSpaceHeatingEffs[i] = f.Real();
        CogenNetSpecificEllecConsumedSpaceHeating[i] = f.Real();
      }
    }
  } else if (IsOneOf(t, {"$121,227", "$122,224"})) {
    Fuel = f.Int();
    Maintype = f.Int();
    FlueType = f.Int();
    FanAssist = f.Int();
    FuelFeed = f.Int();
    OutputLo = f.Real();
    OutputHi = f.Real();
    BoilerPowerAtMinBurnRate = f.Real();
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
  }

  if (gasOil) {
    if (khPowerAsStr.isEmpty()) {
      khPower = -1;
    } else {
      // No -1 substitution here: a text that does not read leaves its partial value.
      khPower = ValFloat(khPowerAsStr);
    }
  }
}

double TBoiler2009::getSpaceEfficiency(Seasons Season) const {
  if (TableStr == QLatin1String("$121,227") || TableStr == QLatin1String("$122,224")) {
    if (PrivEfficiency > 0)
      return PrivEfficiency;
    return FullAndPartPowerEfficiency();
  }
  if (TableStr == QLatin1String("$381,481"))
    return SAPWinterSeasonalEfficiency;
  if (Season == id_Winter)
    return SAPWinterSeasonalEfficiency;
  if (Season == id_Summer)
    return SAPSummerSeasonalEfficiency;
  return 0;
}

bool TBoiler2009::getHasIntegralFGHRInDatabase() const {
  return SubsiduaryType == QLatin1String("1");
}

bool TBoiler2009::zgetHasIntegralFGHRInDatabaseWithSubsiduary() const {
  return getHasIntegralFGHRInDatabase() && !SubsiduaryTypeTable.isEmpty() &&
         !SubsiduaryTypeIndex.isEmpty();
}

TFGHR *TBoiler2009::getIntegralFGHRInDatabase() const {
  if (!zgetHasIntegralFGHRInDatabaseWithSubsiduary())
    return nullptr;
  if (SubsiduaryTypeTable != QLatin1String("312") && SubsiduaryTypeTable != QLatin1String("313"))
    return nullptr;
  // A SAP 10 boiler's unit is a product of the SAP 10 list, which holds them under "$313,414".
  QString header = QStringLiteral("$312,412");
  if (TableStr == QLatin1String("$105,210"))
    header = QStringLiteral("$313,413");
  else if (TableStr == QLatin1String("$105,211"))
    header = QStringLiteral("$313,414");
  const int wanted = int(ValIntViaFloat(SubsiduaryTypeIndex, false));
  QString line;
  if (!FindFGHR2009Line() || !FindFGHR2009Line()(wanted, header, line))
    return nullptr;
  return new TFGHR(header, line);
}

std::int32_t TBoiler2009::getControlCompatibilitiesAsInt() const {
  return HexStrToInt(ControlCapabilities);
}
