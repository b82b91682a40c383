// The boiler formats of the SAP 10 database.
#include "ProductRecordFields.h"
#include "Sap10ProductRecords.h"
#include "uDelphiFormat.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSap10Boiler, "vuv.sapmodel.sap10boiler")

TBoilerSap10::TBoilerSap10(const QString &Table, const QString &TestLine) {
  TableStr = Table;
  OriginalStr = TestLine;
  if (Table.isEmpty())
    return;
  const bool known = Table == QLatin1String("$105,211") || Table == QLatin1String("$122,225") ||
                     Table == QLatin1String("$131,234") || Table == QLatin1String("$143,243") ||
                     Table == QLatin1String("$143,244") || Table == QLatin1String("$381,482") ||
                     Table == QLatin1String("$391,491");
  if (!known)
    throw EProductRecordError(Format(u"Unhandled Table %s"_qs, Table));
  if (Table == QLatin1String("$381,482")) {
    LoadWarmAirTable();
    return;
  }
  const TProductLineFields f(TestLine);
  Index = f.Int(0);
  ManuRef = f.Int(1);
  Boiler2009Status = f.Int(2);
  Updated = f.Text(3);
  if (Table == QLatin1String("$105,211"))
    LoadGasOilTable(f);
  else if (Table == QLatin1String("$122,225"))
    LoadSolidFuelTable(f);
  else if (Table == QLatin1String("$131,234"))
    LoadRangeCookerTable(f);
  else if (Table == QLatin1String("$143,243"))
    LoadCogenTable(f, 0);
  else if (Table == QLatin1String("$143,244"))
    LoadCogenTable(f, 1);
  else
    LoadStorageHeaterTable(f);
}

void TBoilerSap10::LoadGasOilTable(const TProductLineFields &f) {
  ReadMakerAndModel(f.TextsFrom(4), Manu, &ID);
  Fuel = f.Int(11);
  Mounting = f.IntOrMinus1(12);
  Exposure = f.IntOrMinus1(13);
  Maintype = f.IntOrMinus1(14);
  SubsiduaryType = f.Text(15);
  SubsiduaryTypeTable = f.Text(16);
  SubsiduaryTypeIndex = f.Text(17);
  Condensing = f.IntOrMinus1(18);
  FlueType = f.IntOrMinus1(19);
  FanAssist = f.IntOrMinus1(20);
  OutputLo = f.RealOrMinus1(21);
  OutputHi = f.OutputOrMinus1(22);
  BoilerClass = f.Text(23);
  AnnualSeasonalEfficiency = f.RealOrMinus1(24);
  SAPWinterSeasonalEfficiency = f.RealOrMinus1(25);
  SAPSummerSeasonalEfficiency = f.RealOrMinus1(26);
  HotWaterEfficiency = f.RealOrMinus1(27);
  HotWaterEfficiency2 = f.RealOrMinus1(28);
  Category = f.IntOrMinus1(30);
  TestGasForLPG = f.IntOrMinus1(31);
  TestCorrectionForLPG = f.IntOrMinus1(32);
  Equation = f.RealOrMinus1(33);
  Ignition = f.IntOrMinus1(34);
  Burner = f.IntOrMinus1(35);
  Elect1 = f.RealOrMinus1(36);
  Elect2 = f.RealOrMinus1(37);
  StoreType = f.IntOrMinus1(38);
  LossInTest = f.IntOrMinus1(39);
  SepStore = f.IntOrMinus1(40);
  StoreVol = f.RealOrMinus1(41);
  StoreSolarVol = f.RealOrMinus1(42);
  InsThick = f.RealOrMinus1(43);
  InsType = f.IntOrMinus1(44);
  Temp = f.RealOrMinus1(45);
  StoreLoss = f.RealOrMinus1(46);
  ReadHotWaterTests(f.IntOrMinus1(47), f.RealsOrMinus1From(48));
  KeepHot = f.IntOrMinus1(57);
  khTimer = f.IntOrMinus1(58);
  khPowerAsStr = f.Text(59);
  khPower = f.RealOrMinus1(59);
  ControlCapabilities = f.Text(60);
}

void TBoilerSap10::LoadSolidFuelTable(const TProductLineFields &f) {
  ReadMakerAndModel(f.TextsFrom(4), Manu, &ID);
  Fuel = f.Int(11);
  Maintype = f.IntOrMinus1(12);
  FlueType = f.IntOrMinus1(13);
  FanAssist = f.IntOrMinus1(14);
  FuelFeed = f.IntOrMinus1(15);
  OutputLo = f.RealOrMinus1(16);
  OutputHi = f.OutputOrMinus1(17);
  BoilerPowerAtMinBurnRate = f.RealOrMinus1(18);
  BoilerClass = f.Text(19);
  PrivEfficiency = f.RealOrMinus1(20);
  Category = f.IntOrMinus1(21);
  FuelInAtFullPower = f.RealOrMinus1(22);
  HeatToWaterAtFullPower = f.RealOrMinus1(23);
  HeatToRoomAtFullPower = f.RealOrMinus1(24);
  FuelInAtPartPower = f.RealOrMinus1(25);
  HeatToWaterAtPartPower = f.RealOrMinus1(26);
  HeatToRoomAtPartPower = f.RealOrMinus1(27);
  PLETestMethod = f.IntOrMinus1(28);
  Burner = f.IntOrMinus1(29);
  Elect1 = f.RealOrMinus1(30);
  Elect2 = f.RealOrMinus1(31);
  AdditionalVentilationRate = f.RealOrMinus1(32);
}

void TBoilerSap10::LoadRangeCookerTable(const TProductLineFields &f) {
  ReadMakerAndModel(f.TextsFrom(4), Manu, &ID);
  Fuel = f.Int(11);
  Maintype = f.IntOrMinus1(12);
  Condensing = f.IntOrMinus1(13);
  FlueType = f.IntOrMinus1(14);
  FanAssist = f.IntOrMinus1(15);
  OutputLo = f.RealOrMinus1(16);
  OutputHi = f.OutputOrMinus1(17);
  CaseLossAtFullOutput = f.RealOrMinus1(18);
  FullOutputPower = f.RealOrMinus1(19);
  Band = f.Text(20);
  AnnualSeasonalEfficiency = f.RealOrMinus1(21);
  SAPWinterSeasonalEfficiency = f.RealOrMinus1(22);
  SAPSummerSeasonalEfficiency = f.RealOrMinus1(23);
  WaterHeatingEfficiency = f.RealOrMinus1(24);
  Category = f.IntOrMinus1(26);
  TestGasForLPG = f.IntOrMinus1(27);
  Equation = f.RealOrMinus1(28);
  Ignition = f.IntOrMinus1(29);
  Burner = f.IntOrMinus1(30);
}

// shift 1 for format 244, which has one more field after the fuel.
void TBoilerSap10::LoadCogenTable(const TProductLineFields &f, int shift) {
  AMPVersionNumber = f.Text(3);
  ReadMakerAndModel(f.TextsFrom(5), Manu);
  Fuel = f.Int(11);
  const int s = shift;
  Condensing = f.IntOrMinus1(12 + s);
  FlueType = f.IntOrMinus1(13 + s);
  ServiceProvision = f.Int(14 + s);
  HWVessel = f.Int(15 + s);
  EnergyEffClass = f.Text(16 + s);
  WaterHeatingEffSch2 = f.RealOrMinus1(17 + s);
  NetSpecificEllecConsumedSch2 = f.RealOrMinus1(18 + s);
  WaterHeatingEffSch3 = f.RealOrMinus1(19 + s);
  NetSpecificEllecConsumedSch3 = f.RealOrMinus1(20 + s);
  CogenPackagePowerBottom = f.RealOrMinus1(21 + s);
  CogenPackagePowerTop = f.RealOrMinus1(22 + s);
  HeatingDuration = f.Text(23 + s);
  CogenSeperateCirculator = f.Int(24 + s);
  NumberOfPlantSizes = f.Int(25 + s);
  const int n = NumberOfPlantSizes;
  if (n <= 0)
    return;
  // Three fields for each plant size.
  CheckGroupCount("Number of plant sizes", n, 3, 26 + s, f.Count());
  CogenPlantSizeRations.assign(std::size_t(n) + 1, 0.0);
  CogenSpaceHeatingEffs.assign(std::size_t(n) + 1, 0.0);
  CogenNetSpecificEllecConsumedSpaceHeating.assign(std::size_t(n) + 1, 0.0);
  for (int i = 0; i < n; ++i) {
    const int at = 26 + s + 3 * i;
    CogenPlantSizeRations[std::size_t(i)] = f.RealOrMinus1(at);
    CogenSpaceHeatingEffs[std::size_t(i)] = f.RealOrMinus1(at + 1);
    CogenNetSpecificEllecConsumedSpaceHeating[std::size_t(i)] = f.RealOrMinus1(at + 2);
  }
}

void TBoilerSap10::LoadWarmAirTable() {
  const TProductLineFields f(OriginalStr + QStringLiteral(",,,,,,,,,,,,,,,,,,,,"));
  try {
    Index = f.Int(0);
    ManuRef = f.Int(1);
    Boiler2009Status = f.Int(2);
    Updated = f.Text(3);
    ReadMakerAndModel(f.TextsFrom(4), Manu);
    Fuel = f.Int(10);
    Mounting = f.IntOrMinus1(11);
    WA_HeatExchangerType = f.IntOrMinus1(12);
    Condensing = f.IntOrMinus1(13);
    FlueType = f.IntOrMinus1(14);
    FanAssist = f.IntOrMinus1(15);
    WA_FanPosition = f.IntOrMinus1(16);
    WA_FlowDirection = f.IntOrMinus1(17);
    OutputLo = f.RealOrMinus1(18);
    OutputHi = f.OutputOrMinus1(19);
    BoilerClass = f.Text(20);
    WA_IntegralWarmAirDistributionFan = f.IntOrMinus1(21);
    WA_SpecificFanPower = f.RealOrMinus1(22);
    WA_WaterPump = f.IntOrMinus1(23);
    WA_PumpElectrcity = f.RealOrMinus1(24);
    Ignition = f.IntOrMinus1(25);
    Burner = f.IntOrMinus1(26);
    SAPWinterSeasonalEfficiency = f.RealOrMinus1(31);
    WA_HotWaterService = f.IntOrMinus1(34);
    WA_HotWaterServiceType = f.IntOrMinus1(35);
    StoreVol = f.RealOrMinus1(37);
    InsThick = f.RealOrMinus1(38);
    WA_StoreLossFactor = f.RealOrMinus1(39);
    WA_WaterHeatingEff = f.RealOrMinus1(40);
    ReadHotWaterTests(f.IntOrMinus1(41), f.RealsOrMinus1From(42));
  } catch (const std::exception &) {
    qCWarning(lcSap10Boiler).noquote() << "Exception in TBoilerSap10.LoadWarmAirTable";
    qCWarning(lcSap10Boiler).noquote() << QStringLiteral("Reading - %1").arg(OriginalStr);
    qCWarning(lcSap10Boiler).noquote() << QStringLiteral("Length - %1").arg(f.Count());
  }
}

void TBoilerSap10::LoadStorageHeaterTable(const TProductLineFields &f) {
  ReadMakerAndModel(f.TextsFrom(4), Manu);
  StorageHeaters_StorageCapacity = f.RealOrMinus1(10);
  StorageHeaters_OutputPower = f.RealOrMinus1(11);
  StorageHeaters_BoostOutput = f.RealOrMinus1(12);
  StorageHeaters_HeatRetention = f.RealOrMinus1(13);
  StorageHeaters_HighHeatRetention = f.IntOrMinus1(14);
  Fuel = 39;
}
