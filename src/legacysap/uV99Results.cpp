/*
 * Turns the state of a calculated dwelling into the figures and texts that reports show: fabric
 * efficiency, emission rates and their target, ratings, storeys, yearly income, product summaries
 * and thermal junctions. The getters of the actual fabric efficiency and emission rate recalculate
 * first when an input has changed, while the others here mostly read what is already stored, so
 * the order of calls matters. Text versions of these figures give "n/a" when the dwelling has
 * anomalies, except for the 2012 target. Lists kept as delimited text are split into rows and
 * fields by the small helpers at the top.
 */
#include "uV99Results.h"

#include "OlderFuelTable.h"
#include "SapTextCodes.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uAnomaliesSingle.h"
#include "uBoiler2009.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uProductDatabasesSingle.h"
#include "uV99FuelFactor.h"
#include "uV99Rating.h"

#include <vector>

namespace {

constexpr QChar RowSeparator(0x00AC);           // "¬"
constexpr double TargetFEEOfDetachedOrEnd = 46; // [kWh/m2 per year]
constexpr double TargetFEEOfOthers = 39;
constexpr double TERFactor2010 = 0.6; // the improvement on the 2002 notional of the 2010 method

// Calculates the dwelling when an input changed since the last calculation.
void RecalcWhenNeeded(TSAP_V99_Dwelling &D) {
  if (D.NeedsRecalc)
    D.RecalcV99(false, false, false, false, false, false, 0);
}

// The non-empty rows of a "¬"-separated list.
QStringList Rows(const QString &List) {
  // Empty parts are skipped, so a leading or trailing separator does not add a row to counts or
  // shift row numbers.
  return List.split(RowSeparator, Qt::SkipEmptyParts);
}

// A field read as an integer; Fallback when it is not one.
int IntField(const QString &Row, int n, int Fallback) {
  bool ok = false;
  const int value = GetField(Row, '|', n).trimmed().toInt(&ok);
  return ok ? value : Fallback;
}

// Gives 0 for an empty or unreadable field, which callers cannot tell from an entered zero.
double RealField(const QString &Row, int n) {
  bool ok = false;
  const double value = GetField(Row, '|', n).trimmed().toDouble(&ok);
  return ok ? value : 0;
}

// Year 2 sums elements 13 to 24 and so needs at least 25 elements. The test for Year below 1 comes
// first because a negative year would turn into a huge unsigned number. Throws when the year does
// not fit.
double YearSum(const std::vector<double> &Months, int Year, const char *Name) {
  // element 0 belongs to no year, so the first month of year 1 is element 1
  if (Year < 1 || std::size_t(Year) * 12 >= Months.size())
    throw EV99YearRangeError(std::string(Name) + ": year " + std::to_string(Year) +
                             " is outside the assessment period");
  double sum = 0;
  for (int i = 12 * (Year - 1) + 1; i <= 12 * Year; ++i)
    sum += Months.at(std::size_t(i));
  return sum;
}

} // namespace

// A dwelling without an anomalies object counts as having none.
bool V99HasAnomalies(const TSAP_V99_Dwelling &D) {
  const TAnomaliesSingle *anomalies = D.AnomaliesSingle();
  return anomalies && anomalies->GetAnomaliesCount() > 0;
}

double getFEE(TSAP_V99_Dwelling &D) {
  RecalcWhenNeeded(D);
  return D.ActualFEE;
}

// The value is read first: a recalculation it needs validates the dwelling again.
QString getFEEAsStr(TSAP_V99_Dwelling &D) {
  const double fee = getFEE(D);
  if (V99HasAnomalies(D))
    return QStringLiteral("n/a");
  return Format("%0.1f", fee);
}

// Depends on the house type alone, not on any calculation. Every index not listed, unknown ones
// included, takes the lower target.
double getTargetFEE(const TSAP_V99_Dwelling &D) {
  switch (GetHouseTypeIndex(D.HouseType())) {
  case 0: // detached house
  case 1: // semi-detached house
  case 3: // end-terrace house
  case 4: // detached bungalow
  case 5: // semi-detached bungalow
  case 7: // end-terrace bungalow
    return TargetFEEOfDetachedOrEnd;
  default:
    return TargetFEEOfOthers;
  }
}

// Returns the stored value without a recalculation, unlike getFEE.
double get2012TargetFEE(const TSAP_V99_Dwelling &D) {
  return D.TFEE;
}

QString get2012TargetFEEAsStr(const TSAP_V99_Dwelling &D) {
  return Format("%0.1f", get2012TargetFEE(D));
}

// The comparison is exact, so any factor other than 1, whether above or below it, gives 1.14.
double V99NIExtraFuelFactor(double FuelFactor) {
  return FuelFactor == 1 ? 1 : 1.14;
}

// Works on its inputs alone, so it can be checked without a dwelling. With a fuel factor of 1.2,
// heating 20, lighting term 5 and both EFA values 1, England below 992 gives (24 + 5) * 0.6 =
// 17.4. Northern Ireland with the extra 1.14 gives (27.36 + 5) * 0.6 = 19.416, whatever the
// version.
double V99TargetEmissionRate(const TV99TERInputs &In) {
  const double northernIreland =
      (In.FuelFactor * In.NIFactor * In.Target_Ch * In.EFAH + In.EFAL * In.zTarget_Cl) *
      TERFactor2010;
  switch (In.Country) {
  case id_England:
  case id_Wales:
    // From 992 the fuel factor scales Target_Ch only; the EFA values and the 0.6 no longer apply,
    // and Target_Cp is added.
    if (In.Version >= 992)
      return In.FuelFactor * In.Target_Ch + In.Target_Cp + In.zTarget_Cl;
    return (In.FuelFactor * In.Target_Ch * In.EFAH + In.EFAL * In.zTarget_Cl) * TERFactor2010;
  case id_Scotland:
    // A non-zero community rate takes precedence over the other Scottish results in every version,
    // and it is the only result rounded here.
    if (In.CommunityTER != 0)
      return Round2DP(In.CommunityTER);
    return In.Version >= 992 ? In.TargetDER : In.Target_Ch + In.zTarget_Cl;
  case id_NortherIreland:
    return northernIreland;
  default:
    // Marks a country without a method; callers must not take it for a real rate.
    return -1;
  }
}

// Gathers the inputs for V99TargetEmissionRate from the stored results. It does not test
// NeedsRecalc itself, so a caller that needs current figures should have the dwelling recalculated
// first, as getExcessEmmisions does through getDCER.
double getTCER(TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  TV99TERInputs in;
  in.Version = D.getSAPVersion();
  in.Country = D.Country;
  in.Target_Ch = d.Target_Ch;
  in.zTarget_Cl = d.zTarget_Cl;
  in.Target_Cp = d.Target_Cp;
  in.CommunityTER = D.CommunityTER;
  switch (D.Country) {
  case id_England:
  case id_Wales:
  case id_NortherIreland: {
    in.FuelFactor = getFuelFactor(D, D.TempSAP_V99_Dwelling); // the deciding dwelling kept
    in.NIFactor = V99NIExtraFuelFactor(in.FuelFactor);
    in.EFAH = getEFAH(D);
    in.EFAL = getEFAL();
    break;
  }
  case id_Scotland:
    // The Scottish rate from 992 is the emission rate of the parent's second target dwelling. D
    // must therefore be a companion with a parent; otherwise TargetDER keeps its initial value.
    if (const TSAP_V99_Dwelling *parent = D.ParentSAP_V99_Dwelling;
        parent && parent->TargetSAP_V99_Dwelling2)
      in.TargetDER = parent->TargetSAP_V99_Dwelling2->ActualDCER;
    break;
  default:
    break;
  }
  return V99TargetEmissionRate(in);
}

double getDCER(TSAP_V99_Dwelling &D) {
  RecalcWhenNeeded(D);
  return D.ActualDCER;
}

QString getTCERAsStr(TSAP_V99_Dwelling &D) {
  if (V99HasAnomalies(D))
    return QStringLiteral("n/a");
  return Format("%0.2f", getTCER(D));
}

QString getDCERAsStr(TSAP_V99_Dwelling &D) {
  // Read before the anomalies test, because a recalculation may change the anomalies.
  const double der = getDCER(D);
  if (V99HasAnomalies(D))
    return QStringLiteral("n/a");
  return Format("%0.2f", der);
}

// Percentage by which the dwelling exceeds its target: 22 against 20 gives 10, and a dwelling
// better than its target gives a negative figure. The actual rate is read first since that call
// may recalculate.
double getExcessEmmisions(TSAP_V99_Dwelling &D) {
  const double der = getDCER(D);
  const double ter = getTCER(D);
  return Over(der - ter, ter) * 100;
}

double getEIValue(const TSAP_V99_Dwelling &D) {
  return D.EIValue;
}

int getEIRating(const TSAP_V99_Dwelling &D) {
  const int rating = RoundHalfAway(D.EIValue);
  // The rating never goes below 1: 0.4 rounds to 0 and is reported as 1. There is no upper limit.
  return rating <= 0 ? 1 : rating;
}

QString getEIBand(const TSAP_V99_Dwelling &D) {
  return GetSAPBandLetter(getEIRating(D));
}

QString getSAPBand(TSAP_V99_Dwelling &D) {
  return GetSAPBandLetter(getV99SAPrating(D));
}

// The lowest storey is counted without looking at its area, so the result is at least 1. Each
// upper floor and the extra storey adds one only when it has a floor area, giving 5 at most.
int getNumberOfStories(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  int stories = 1;
  for (int storey = 5; storey <= 7; ++storey) // first, second and third floors
    if (d.zFloorAreaV98[storey] > 0)
      ++stories;
  if (D.getAR(AR_ExtraStoreyFloorArea) > 0)
    ++stories;
  return stories;
}

bool isSingleStorey(const TSAP_V99_Dwelling &D) {
  return getNumberOfStories(D) < 2;
}

// The tank test matters because the heater setting alone does not show that the hot water comes
// from a tank.
bool getHotWtareIsByElectricImmersionHeater(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  return D.GetSAP_V9x_Data()->HotWaterSource == id_HotWaterTank &&
         (d.TankHeater == id_SingleElecImmersion || d.TankHeater == id_DualElecImmersion);
}

// Years count from 1. Like the three getters below, it throws EV99YearRangeError for a year beyond
// the stored months instead of returning 0.
double getYearFeedinTarrif(const TSAP_V99_Dwelling &D, int YearToReturn) {
  return YearSum(D.FeedinIncome, YearToReturn, "getYearFeedinTarrif");
}

double getYearExportIncome(const TSAP_V99_Dwelling &D, int YearToReturn) {
  return YearSum(D.ExportIncome, YearToReturn, "getYearExportIncome");
}

double getYearCostOfEnergySaved(const TSAP_V99_Dwelling &D, int YearToReturn) {
  return YearSum(D.CostOfElectricitySaved, YearToReturn, "getYearCostOfEnergySaved");
}

double getYearTotalBenefit(const TSAP_V99_Dwelling &D, int YearToReturn) {
  return YearSum(D.TotalBenefit, YearToReturn, "getYearTotalBenefit");
}

// Returns null when the product database does not exist, its lists are not created or no record
// matches. The result points at a record of the database's list, so the caller must not delete it.
const TBoiler2009 *FindBoiler2009ByIndex(int Index) {
  const auto *products = static_cast<const TProductDatabasesSingle *>(
      TSingleton::FindInstance(typeid(TProductDatabasesSingle)));
  if (!products || !products->PCDBListsCreated())
    return nullptr;
  for (const auto &record : products->Boilers2009List())
    if (const auto *boiler = record->As<TBoiler2009>(); boiler && boiler->Index == Index)
      return boiler;
  return nullptr;
}

// Names that match none of the four fuels, unknown ones included, give true.
bool IsNotLiquidBiofuel(const QString &FuelName) {
  switch (GetV98FuelIDByName(FuelName, true)) {
  case id_BiodieselFromBiomass_V98FuelID:
  case id_BiodieselCookingOil_V98FuelID:
  case id_RapeseedOil_V98FuelID:
  case id_BioethanolFromBiomass_V98FuelID:
    return false;
  default:
    return true;
  }
}

QString FindJunctionLineByID(const QString &JunctionID) {
  return FindJunctionLine(JunctionID);
}

// The null test must stay ahead of the HWVessel reads, as a heat pump record may be absent.
bool isDBHeatPumpHotWaterVessel(HotWaterSources HotWaterSource, SourceOfBoilerEffs Source,
                                bool MainHeatingIsHeatPump, const THeatPump2009 *HeatPump) {
  return MainHeatingIsHeatPump && Source == id_FromDatabaseSourceOfBoilerEffs && HeatPump &&
         (HeatPump->HWVessel == 1 || HeatPump->HWVessel == 2) &&
         HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump;
}

QString getBoilerSummaryStr(const TSAP_V99_Dwelling &D, bool IncEff) {
  QString text;
  if (D.Boiler && D.BoilerMaker) {
    const TBoiler2009 &b = *D.Boiler;
    text = Format("%s %s %s", b.Brand, b.Model, b.Quaifier);
    // Summer efficiency is printed before winter, but the winter value alone decides whether the
    // prefix appears.
    if (IncEff && b.getSpaceEfficiency(id_Winter) > 0)
      text = Format("Eff %0.2f%% / %0.2f%% ", b.getSpaceEfficiency(id_Summer),
                    b.getSpaceEfficiency(id_Winter)) +
             text;
  }
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  if (x.PrimeHeatingGroup == id_Storage) {
    // Storage heating replaces the boiler text completely, so without database heaters the summary
    // is empty.
    text.clear();
    if (x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs) {
      QStringList heaters;
      for (const QString &row : Rows(D.getAS(AS_StorageHeaters))) {
        const QString count = GetField(row, '|', 1);
        const QString index = GetField(row, '|', 2);
        bool ok = false;
        const int number = index.trimmed().toInt(&ok);
        // Rows whose index is not a number or is not found in the database are left out of the
        // summary without a message.
        if (const TBoiler2009 *heater = ok ? FindBoiler2009ByIndex(number) : nullptr)
          heaters << Format("%s x %s %s %s %s", count, index, heater->Brand, heater->Model,
                            heater->Quaifier);
      }
      text = heaters.join(" / ");
    }
  }
  return text;
}

QString getHeatPumpSummaryStr(const TSAP_V99_Dwelling &D) {
  if (!D.HeatPump2009 || !D.BoilerMaker)
    return QString();
  return Format("%s %s %s", D.HeatPump2009->Brand, D.HeatPump2009->Model, D.HeatPump2009->Quaifier);
}

// Also the highest number getNthThermalBridge accepts, as both split the same list in the same
// way.
int getNumberOfThermalBridges(const TSAP_V99_Dwelling &D) {
  return int(Rows(D.getAS(AS_ThermalJunctions)).size());
}

// BridgeToGet counts from 1. A number out of range shows a message and returns an empty string,
// leaving the output arguments unchanged, so callers should set them beforehand or test the
// result.
QString getNthThermalBridge(const TSAP_V99_Dwelling &D, int BridgeToGet, QString &JunctionID,
                            int &SourceOfValue, int &XMLSourceOfValue, int &JunctionType,
                            QString &JunctionDescription, double &JunctionLength, double &Achived) {
  const QStringList rows = Rows(D.getAS(AS_ThermalJunctions));
  if (BridgeToGet < 1 || BridgeToGet > rows.size()) {
    ShowMsg(Format("Error finding junction number %d", BridgeToGet));
    return QString();
  }
  const QString &row = rows.at(BridgeToGet - 1);
  JunctionID = GetField(row, '|', 1);
  JunctionDescription = GetField(row, '|', 2);
  JunctionLength = RealField(row, 3);
  Achived = RealField(row, 4);
  SourceOfValue = IntField(row, 5, -1);
  JunctionType = IntField(row, 6, -1);
  // Source 0 becomes 2 and 1 becomes 3; anything else, including the -1 of an unreadable field,
  // becomes 4.
  XMLSourceOfValue = SourceOfValue == 0 ? 2 : SourceOfValue == 1 ? 3 : 4;
  return JunctionID;
}

// Keeps the junctions whose table line has -1 as its first "^" field. The description is looked up
// by code, not taken from the row's own second field.
QString get992Junctions(const TSAP_V99_Dwelling &D) {
  QStringList descriptions;
  for (const QString &row : Rows(D.getAS(AS_ThermalJunctions))) {
    const QString code = GetField(row, '|', 1);
    if (GetField(FindJunctionLine(code), '^', 1).trimmed() == QLatin1String("-1"))
      descriptions << GetJunctionDescription(code);
  }
  return descriptions.join('|');
}
