#include "Sap10ProductRecords.h"

#include "ProductRecordFields.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uDelphiFormat.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSap10Records, "vuv.sapmodel.sap10records")

// ---- Flue-gas heat recovery ----

TFGHR::TFGHR(const QString &Table, const QString &TestLine) : TableStr(Table) {
  OriginalStr = TestLine;
  if (TestLine.isEmpty())
    return;
  TFieldTaker f(TestLine);
  Index = f.Int();
  ManuRef = f.Int();
  if (Table == QLatin1String("$313,413") || Table == QLatin1String("$313,414"))
    FGHR_StatusFlag = f.Int();
  Updated = f.Text();
  ReadMakerAndModel([&] { return f.Text(); }, Manu);
  ApplicableFuel = f.Int();
  TestFuel = f.Int();
  ApplicableBoilerTypes = f.Text();
  IntegralOnly = f.Int();
  HeatStore = f.Int();
  HeatStoreTotalVolume = f.Real();
  HeatStoreRecaputuredVolume = f.Real();
  HeatStoreLossRate = f.Real();
  DirectTotalHeatTecovered = f.Real();
  DirectUsefulHeatRecovered = f.Real();
  PowerConsumption = f.Real();
  PhotovoltaicModule = f.Int();
  CableLoss = f.Real();
  NumberOfEquations = f.Int();
  if (NumberOfEquations > 0) {
    CheckGroupCount("Number of equations", NumberOfEquations, 7, 0, f.Left());
    Coefficients.assign(std::size_t(7) * NumberOfEquations + 1, 0.0);
    for (std::size_t i = 1; i < Coefficients.size(); ++i)
      Coefficients[i] = f.Real();
  }
}

void TFGHR::getCoefs(double Qspm, bool InInstCombiWithOUTKeepHot, double &a_below, double &b_below,
                     double &c_below, double &Qspm_below, double &a_above, double &b_above,
                     double &c_above, double &Qspm_above) const {
  a_below = b_below = c_below = Qspm_below = 0;
  a_above = b_above = c_above = Qspm_above = 0;
  const int n = NumberOfEquations;
  if (n <= 0 || Coefficients.size() < std::size_t(7 * n + 1))
    return;
  const int k = InInstCombiWithOUTKeepHot ? 1 : 4;
  const auto &C = Coefficients;
  auto threshold = [&](int e) { return C[std::size_t(7 * (e - 1) + 1)]; }; // e from 1
  int below = 1;
  int above = 1;
  if (Qspm <= threshold(1)) {
    below = above = 1;
  } else if (Qspm >= threshold(n)) {
    below = above = n;
  } else {
    for (int e = 1; e < n; ++e)
      if (threshold(e) < Qspm && threshold(e + 1) >= Qspm) {
        below = e;
        above = e + 1;
        break;
      }
  }
  const auto at = [&](int e, int offset) { return C[std::size_t(7 * (e - 1) + 1 + offset)]; };
  Qspm_below = at(below, 0);
  a_below = at(below, k);
  b_below = at(below, k + 1);
  c_below = at(below, k + 2);
  Qspm_above = at(above, 0);
  a_above = at(above, k);
  b_above = at(above, k + 1);
  c_above = at(above, k + 2);
}

QString TFGHR::getSummaryStr() const {
  if (OriginalStr.isEmpty())
    return QString();
  return Format(u"%s %s %s"_qs, Brand, Model, Quaifier);
}

// ---- Heat networks ----

TComHeatingNetwork_DB_SAP10::TComHeatingNetwork_DB_SAP10(const QString &Table,
                                                         const QString &TestStr)
    : TableStr(Table), OriginalStr(TestStr) {
  if (TestStr.isEmpty())
    return;
  const TProductLineFields f(TestStr);
  Index = f.Int(0);
  CommunityHeatNetworkVersionNumber = f.Text(1);
  FStatus = f.Int(2);
  Updated = f.Text(3);
  CommunityHeatNetworkName = f.Text(4);
  Description = f.Text(5);
  ValidityEndDate = f.Text(6);
  Postcode = f.Text(7);
  ServiceProvision = f.IntOrMinus1(8);
  ProvisionalOrActualData = f.IntOrMinus1(9);
  Year = f.Text(10);
  const int count = f.IntOrMinus1(11);
  // Seven fields for each sub-network.
  CheckGroupCount("Number of sub-networks", count, 7, 12, f.Count());
  for (int i = 0; i < count; ++i) {
    auto sub = std::make_unique<TSubHeatNetwork>(this);
    sub->SetSubNetworkName(f.Text(12 + 7 * i));
    sub->SetDistributionLossFactor(f.RealOrMinus1(13 + 7 * i));
    FSubHeatNetworkList.push_back(std::move(sub));
  }
}

TCommunityHeatingUse TComHeatingNetwork_DB_SAP10::GetCommunityHeatingUse() const {
  switch (ServiceProvision) {
  case 1:
    return chuSpaceAndWaterHeating;
  case 3:
    return chuSpaceHeatingOnly;
  case 4:
    return chuWaterHeatingOnly;
  default:
    return chuNotSet;
  }
}

QString CommunityHeatingUseDescription(TCommunityHeatingUse Use) {
  switch (Use) {
  case chuSpaceHeatingOnly:
    return QStringLiteral("Space heating only");
  case chuWaterHeatingOnly:
    return QStringLiteral("Water heating only");
  case chuSpaceAndWaterHeating:
    return QStringLiteral("Space and water heating");
  default:
    return QStringLiteral("Not set");
  }
}

QString TComHeatingNetwork_DB_SAP10::GetCommunityHeatingUseDescription() const {
  return ::CommunityHeatingUseDescription(GetCommunityHeatingUse());
}

// ---- Heating controls ----

THeatingControlSAP10::THeatingControlSAP10(const QString &Table,
                                           const QString &PassedStringToParse) {
  Update(Table, PassedStringToParse);
}

void THeatingControlSAP10::Update(const QString &Table, const QString &TestLine) {
  FTableStr = Table;
  FOriginalStr = TestLine;
  if (TestLine.isEmpty())
    return;
  const TProductLineFields f(TestLine);
  FIndex = f.Int(0);
  FManuRef = f.Int(1);
  FHeatingControlStatus = f.Int(2);
  FUpdated = f.Text(3);
  ReadMakerAndModel(f.TextsFrom(4), FManu, FBrand, FModel, FQuaifier, FFirstyear, FLastyear);
  FIndexNumberOfMasterModel = f.IntOrMinus1(10);
  FControllerType = f.Int(11);
  FHeatingSystemCategory = f.IntOrMinus1(12);
  FFuel = f.IntOrMinus1(13);
  FHeatGeneratorControlRequirements = f.Text(14);
  FEcodesignCategory = f.IntOrMinus1(15);
  // Zone 2 comes before zone 1 in the line.
  FAdditionalHoursHeatingOffZone2 = f.RealOrMinus1(16);
  FTemperatureReductionZone2 = f.RealOrMinus1(17);
  FDelayedStart = f.Int(18);
  FHeatingControlType = f.IntOrMinus1(19);
  FAdditionalHoursHeatingOffZone1 = f.RealOrMinus1(20);
  FTemperatureReductionZone1 = f.RealOrMinus1(21);
  FIndexNumberOfFuel = f.IntOrMinus1(22);
}

// ---- Mechanical ventilation ----

TDeCentralMEV_SAP10::TDeCentralMEV_SAP10(const QString &Table, const QString &PassedStringToParse) {
  TableStr = Table;
  OriginalStr = PassedStringToParse;
  if (Table.isEmpty())
    return;
  const TProductLineFields f(PassedStringToParse);
  Index = f.Int(0);
  ManuRef = f.Int(1);
  DeCentralMEV_StatusFlag = f.IntOrMinus1(2);
  Updated = f.Text(3);
  ReadMakerAndModel(f.TextsFrom(4), ManuName);
  FIndexNumberOfMasterModel = f.IntOrMinus1(10);
  MainType = f.IntOrMinus1(11);
  ConfigsTested = f.IntOrMinus1(12);
}

TCentralMEV_MVHR_SAP10::TCentralMEV_MVHR_SAP10(const QString &Table, const QString &TestStr) {
  TableStr = Table;
  OriginalStr = TestStr;
  if (Table.isEmpty())
    return;
  // Padding on a working copy only: the kept line must rebuild the same record.
  const TProductLineFields f(TestStr + QStringLiteral(",,,,"));
  Index = f.Int(0);
  ManuRef = f.Int(1);
  CentralMEV_StatusFlag = f.Int(2);
  Updated = f.Text(3);
  ReadMakerAndModel(f.TextsFrom(4), ManuName);
  FIndexNumberOfMasterModel = f.IntOrMinus1(10);
  MainType = f.IntOrMinus1(11);
  IntegralOnly = f.IntOrMinus1(12);
  DuctingType = f.IntOrMinus1(13);
  TestDuctSize = f.IntOrMinus1(14);
  SummerByPass = f.IntOrMinus1(15);
  ExhaustConfigsTested = f.IntOrMinus1(16);
  // Against the line as given: the padding only fills a short last group.
  CheckGroupCount("Exhaust configurations tested", ExhaustConfigsTested, 4, 17,
                  FieldCountOf(TestStr));
  for (int i = 0; i < ExhaustConfigsTested; ++i) {
    const int at = 17 + 4 * i;
    try {
      FExhaustConfigsTestedList.push_back(
          std::make_unique<TExhaustConfigTested>(f.IntOrMinus1(at), f.RealOrMinus1(at + 1),
                                                 f.RealOrMinus1(at + 2), f.RealOrMinus1(at + 3)));
    } catch (const std::exception &e) {
      qCWarning(lcSap10Records).noquote() << e.what();
    }
  }
}

// ---- Heat pumps ----

THeatPumpSAP10::THeatPumpSAP10(const QString &Table, const QString &PassedStringToParse) {
  TableStr = Table;
  OriginalStr = PassedStringToParse;
  if (PassedStringToParse.isEmpty())
    return;
  const TProductLineFields f(OriginalStr + QStringLiteral(",,,,,,"));
  // A line without a readable index is no product, and a plant-size block larger than the
  // line is refused; anything else that stops the reading keeps what was read.
  Index = f.Int(0);
  try {
    Parse(f);
  } catch (const EProductCountError &) {
    throw;
  } catch (const std::exception &e) {
    qCWarning(lcSap10Records).noquote() << e.what() << OriginalStr;
  }
}

void THeatPumpSAP10::Parse(const TProductLineFields &f) {
  ManuRef = f.Int(1);
  Status = f.IntOrMinus1(2);
  Updated = f.Text(3);
  APMVersionNumber = f.Text(4);
  ReadMakerAndModel(f.TextsFrom(5), Manu);
  FIndexNumberOfMasterModel = f.IntOrMinus1(11);
  DataQuality = f.IntOrMinus1(12);
  HeatSource = f.IntOrMinus1(13);
  FCombinedElecHeatPumpBoilerPackage = f.IntOrMinus1(14);
  FIndexNumberOfBoilerWithinCombined = f.IntOrMinus1(15);
  Fuel = f.IntOrMinus1(16);
  FIndexNumberOfFuel = f.IntOrMinus1(17);
  EmitterType = f.IntOrMinus1(18);
  FWeatherCompensationControl = f.Text(19);
  FlueType = f.IntOrMinus1(20);
  MEV_or_MVHR_ProductIndex = f.Text(21);
  ServiceProvision = f.IntOrMinus1(22);
  HWVessel = f.IntOrMinus1(23);
  VesselVolume = f.RealOrMinus1(24);
  VesselHeatLoss = f.RealOrMinus1(25);
  VesselHeatExchangerArea = f.RealOrMinus1(26);
  ControlCapabilities = f.Text(34);
  // A water-heating-only heat pump has no space-heating data.
  if (ServiceProvision == 4)
    return;
  Reversible = f.IntOrMinus1(45);
  MaximumOutput = f.RealOrMinus1(47);
  FHeatingDuration = f.Text(48);
  NumberOfAirFlowRates = f.IntOrMinus1(54);
  Air_flow_rate_1 = f.RealOrMinus1(55);
  Air_flow_rate_2 = f.RealOrMinus1(56);
  Air_flow_rate_3 = f.RealOrMinus1(57);
  Number_of_plant_size_ratios = f.IntOrMinus1(58);
  PlantSizeData = OriginalStr;

  const int p = Number_of_plant_size_ratios;
  int r = NumberOfAirFlowRates;
  if ((p > 0 || r > 0) && r < 2)
    r = 1;
  if (p <= 0)
    return;
  // Nine fields for each air-flow rate and plant size ratio, from field 59.
  CheckGroupCount("Plant size block", std::int64_t(r) * p, 9, 59, FieldCountOf(OriginalStr));
  const auto rows = std::size_t(r) + 1;
  const auto cols = std::size_t(p) + 1;
  for (auto *a : {&HeatPumpPlantSizeRatios, &HeatPumpSpaceHeatingEffs,
                  &HeatPumpNetSpecificEllecConsumedSpaceHeating, &HeatPumpRunningHours})
    a->assign(rows, std::vector<double>(cols, 0.0));
  // "V" stands for a value the test did not give.
  auto efficiency = [&](int i) { return f.Text(i).trimmed() == u'V' ? 0.0 : f.RealOrMinus1(i); };
  int at = 59;
  for (std::size_t j = 1; j < rows; ++j)
    for (std::size_t k = 1; k < cols; ++k, at += 9) {
      HeatPumpPlantSizeRatios[j][k] = f.RealOrMinus1(at);
      HeatPumpSpaceHeatingEffs[j][k] = efficiency(at + 2);
      HeatPumpNetSpecificEllecConsumedSpaceHeating[j][k] = f.RealOrMinus1(at + 4);
      // The eighth field is also an efficiency; it takes the place of the third.
      HeatPumpSpaceHeatingEffs[j][k] = efficiency(at + 7);
    }
}

std::int32_t THeatPumpSAP10::getControlCompatibilitiesAsInt() const {
  return HexStrToInt(ControlCapabilities);
}
