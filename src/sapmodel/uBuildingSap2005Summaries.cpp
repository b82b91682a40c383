// Operations of the SAP 2005 dwelling that the calculation and the reports call for single
// jobs: the engine seam, product summaries, fan power of user-defined fans, the solar input of
// Appendix H, the Scottish reference heating packages and the upgrade from SAP 2001.
#include "MVInUseFactor.h"
#include "OlderProductRecords.h"
#include "common.h"
#include "uBoilerMakerRecord.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uNumberedInputStore.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace {

// The static lives inside the function so that it is constructed on first use. Registration from
// another file's static initialiser then works whatever the order of initialisation.
TSAP_V98_Dwelling::TSap2005Engine &RegisteredEngine() {
  static TSAP_V98_Dwelling::TSap2005Engine engine;
  return engine;
}

// Annual solar radiation [kWh/m2] by collector pitch (rows: horizontal, 30, 45, 60 degrees,
// vertical) and orientation (columns: south, SE/SW, east/west, NE/NW, north).
constexpr std::array<std::array<double, 5>, 5> SolarRadiation = {{
    {933, 933, 933, 933, 933},
    {1042, 997, 886, 762, 709},
    {1023, 968, 829, 666, 621},
    {960, 900, 753, 580, 485},
    {724, 684, 565, 427, 360},
}};

} // namespace

// An unknown code gives 0, which makes the solar input H(7) and with it the whole solar
// contribution 0.
double SolarOvershadingFactorV98(int Overshading) {
  switch (Overshading) {
  case 0:
    return 0.5;
  case 1:
    return 0.65;
  case 2:
    return 0.8;
  case 3:
    return 1.0;
  default:
    return 0;
  }
}

// Looks up the radiation by pitch and orientation code. A 30 degree pitch facing south-east gives
// 997. A code outside either range gives 0 and is never used as an index.
double AnnualSolarRadiationV98(int Pitch, int Facing) {
  // Subtracting the first code turns each enumeration into a table index, so the order of the
  // enumerators must match the rows and columns of SolarRadiation.
  if (Pitch >= id_HorizontalSolarPannelPitch && Pitch <= id_90SolarPannelPitch &&
      Facing >= id_SouthSolarTankDirection && Facing <= id_NorthSolarTankDirection)
    return SolarRadiation[std::size_t(Pitch - id_HorizontalSolarPannelPitch)]
                         [std::size_t(Facing - id_SouthSolarTankDirection)];
  return 0;
}

namespace {

// The two flow rates weight the fans in getSPFFromUserDefinedData, so a kitchen fan counts 13
// parts to the 8 of a fan in another wet room.
constexpr int KitchenFlow = 13;     // [l/s]
constexpr int OtherWetRoomFlow = 8; // [l/s]
constexpr int ThroughWallDuct = 2;

} // namespace

// Replaces the engine registered before, if there was one. It has to run before the first getter
// that may recalculate.
void TSAP_V98_Dwelling::RegisterSap2005Engine(TSap2005Engine Engine) {
  RegisteredEngine() = std::move(Engine);
}

void TSAP_V98_Dwelling::RecalcV98(bool First, bool PriceForEPC, bool SupressLELOverWrite) {
  const TSap2005Engine &engine = RegisteredEngine();
  // Returning silently would leave old or empty figures looking like results, so the missing
  // engine is reported by an exception, which also reaches callers of getters such as
  // getV98SAPvalue.
  if (!engine)
    throw std::logic_error("The SAP 2005 calculation engine is not registered: the dwelling "
                           "cannot be calculated");
  engine(*this, First, PriceForEPC, SupressLELOverWrite);
}

// Both the boiler and its maker record are needed; without either the summary is empty. The
// efficiency is put in front only when it is above 0.
QString TSAP_V98_Dwelling::getBoilerSummaryStr(bool) const {
  if (!Boiler || !BoilerMaker)
    return QString();
  QString text = Format("%s %s %s %s %s %d", BoilerMaker->Name, Boiler->Manu, Boiler->Model,
                        Boiler->Quaifier, Boiler->ID, Boiler->Index);
  if (const double eff = Boiler->getEfficiencyz(); eff > 0)
    text = Format("Eff %0.2f%%", eff) + QLatin1Char(' ') + text;
  return text;
}

// The ventilation type is taken from the dwelling's data, not from the unnamed argument. The
// summary is empty when the maker is missing or when no product of the kind that fits the type is
// selected.
QString TSAP_V98_Dwelling::getMechVentSummaryStr(BuildingVentilationsV98) const {
  const TSAP_Data &d = *SAP_Data();
  if (!d.MechVentMaker)
    return QString();
  const TProductRecordHead *product = nullptr;
  QString manu;
  switch (d.VentType) {
  case id_V98BalancedMechNoRecover:
  case id_V98BalancedMechWithRecover:
  case id_zV98WholeHouseExtracrVentilation:
    // The manufacturer's name is copied here, while the concrete product record is at hand,
    // because product points only to the common record head.
    if (d.CentralMEV_MVHR)
      product = d.CentralMEV_MVHR, manu = d.CentralMEV_MVHR->ManuName;
    break;
  case id_V98DecentralizedWholeHouseExtracrVentilation:
    if (d.DeCentralMEV)
      product = d.DeCentralMEV, manu = d.DeCentralMEV->ManuName;
    break;
  default:
    break;
  }
  if (!product)
    return QString();
  return Format("%s %s %s %s %d", d.MechVentMaker->Name, manu, product->Model, product->Quaifier,
                product->Index);
}

// For decentralised extract this is the flow-weighted mean of the fan powers after the in-use
// factor. With an assumed factor of 1.3, one in-room kitchen fan of 0.3 and one other in-room fan
// of 0.2 give (13 * 0.39 + 8 * 0.26) / 21, about 0.34. Other systems have a single fan power and a
// single factor.
double TSAP_V98_Dwelling::getSPFFromUserDefinedData() const {
  const TSAP_Data &d = *SAP_Data();
  const auto factor = [&](int DuctKind) { return GetDefaultMVInUseFactor(d.VentType, DuctKind); };
  if (d.VentType != id_V98DecentralizedWholeHouseExtracrVentilation)
    return factor(d.zMechVentDuctType) * d.MechVentUserDefinedSPF;
  const double ducted = factor(d.zMechVentDuctType);
  // Through-wall fans take the factor of their own duct kind, while the in-room and in-duct fans
  // share the factor of the duct type entered.
  const double wall = factor(ThroughWallDuct);
  const double numerator = KitchenFlow * (ducted * d.Kit_Room_SPF * d.Kit_Room_Num +
                                          ducted * d.Kit_Duct_SPF * d.Kit_Duct_Num +
                                          wall * d.Kit_Wall_SPF * d.Kit_Wall_Num) +
                           OtherWetRoomFlow * (ducted * d.Other_Room_SPF * d.Other_Room_Num +
                                               ducted * d.Other_Duct_SPF * d.Other_Duct_Num +
                                               wall * d.Other_Wall_SPF * d.Other_Wall_Num);
  // Uses the same flow weights and fan counts as the numerator. A fan kind added to one sum has to
  // be added to the other, or the mean is distorted.
  const int denominator =
      KitchenFlow * (d.Kit_Room_Num + d.Kit_Duct_Num + d.Kit_Wall_Num) +
      OtherWetRoomFlow * (d.Other_Room_Num + d.Other_Duct_Num + d.Other_Wall_Num);
  return Over(numerator, denominator);
}

// Fills the H boxes in order, each from those before it, and returns the solar contribution in
// Box50value. Boxes 39 and 40 of the main calculation must already hold their values.
void TSAP_V98_Dwelling::getSolarValuesV98(double SolarPannelAreaToUse, double TankVolume,
                                          double &Box50value, double HotWaterUsage, bool isSAP981) {
  TSAP_Data &d = *SAP_Data();
  d.HBoxes.fill(0);
  Box50value = 0;
  // The boxes are cleared first, so leaving here means no solar contribution. Written as a negated
  // comparison, the test also catches a NaN area.
  if (!(SolarPannelAreaToUse > 0))
    return;
  const auto H = [&d](int n) -> double & { return HBox(d, n); };
  H(1) = d.SolarPannelArea;
  H(2) = d.SolarZeroLossEff;
  H(3) = d.SolarCollectorHeatLossCoef;
  H(4) = Over(H(3), H(2));
  const int pitch = d.SolarPannelPitch;
  const int facing = SAP_V9x_Data()->SolarTankDirection;
  H(5) = AnnualSolarRadiationV98(pitch, facing);
  H(6) = SolarOvershadingFactorV98(d.SolarPannelsOvershading);
  H(7) = H(1) * H(2) * H(5) * H(6);
  H(8) = Over(H(7), d.Box[39] + d.Box[40]);
  // The utilisation falls as solar input grows against demand: a ratio of 0.5 gives 1 - exp(-2),
  // about 0.86, and a ratio of 1 about 0.63. The guard avoids a division by 0 when there is no
  // input.
  H(9) = H(8) > 0 ? 1 - std::exp(-1 / H(8)) : 0;
  if (!d.zCylinderStat && d.TankHeater == id_BoilerFeedz)
    H(9) *= 0.9;
  // A heat loss ratio of 5 gives 0.87 - 0.17 + 0.015 = 0.715. At 20 both formulas give 0.43, so
  // the switch makes no jump; above it the straight line falls while the quadratic turns up again.
  H(10) =
      H(4) >= 20 && isSAP981 ? 0.604 - 0.0087 * H(4) : 0.87 - 0.034 * H(4) + 0.0006 * H(4) * H(4);
  H(11) = d.SolarTankVolume;
  H(12) = TankVolume;
  // In a combined cylinder the dedicated solar volume counts in full and the rest at 0.3: 100
  // litres of 250 give 100 + 0.3 * 150 = 145.
  H(13) = d.SeparateSolarCylinder ? H(11) : H(11) + 0.3 * (H(12) - H(11));
  H(14) = HotWaterUsage;
  H(15) = Over(H(13), H(14));
  // A volume equal to the daily use gives a factor of 1, half of it about 0.86, and a larger one
  // is held at 1. The guard keeps 0 out of the logarithm.
  H(16) = H(15) > 0 ? std::min(1.0, 1 + 0.2 * std::log(H(15))) : 0;
  H(17) = H(7) * H(9) * H(10) * H(16);
  Box50value = H(17);
}

// Writes the chosen reference package into the dwelling passed in, not into this one. Package
// numbers run from 1 to 6 and are the table position plus 1, so the branches below depend on the
// order of the table.
void TSAP_V98_Dwelling::SetScotishHeatingPackage(int ScotishPackageToUse,
                                                 TSAP_V98_Dwelling &SAP_V98_DwellingToUse) {
  TSAP_Data &d = *SAP_V98_DwellingToUse.SAP_Data();
  TSAP_V9x_Data &v = *SAP_V98_DwellingToUse.SAP_V9x_Data();
  v.SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  struct TPackage {
    const char *SubGroup, *Type, *Controls, *Fuel;
    double DeclaredSEDBUK;
  };
  static const std::array<TPackage, 6> packages = {{
      {"Gas boilers (including LPG) 1998 or later", "Condensing with automatic ignition",
       "Programmer + roomstat + TRVs", "Gas (mains)", 90.0},
      {"Gas boilers (including LPG) 1998 or later", "Condensing with automatic ignition",
       "Programmer + roomstat + TRVs", "Bulk LPG", 90.0},
      {"Oil boilers", "Condensing boiler", "Programmer + roomstat + TRVs", "Heating oil", 93.0},
      {"Heat pumps", "Air-to-water heat pump", "Programmer + room thermostat", "Standard tariff",
       0},
      {"Solid fuel boilers", "Wood chip/pellet boiler", "Programmer + roomstat + TRVs",
       "Wood pellets (bulk supply in bags, for main heating)", 0},
      {"Solid fuel boilers", "Auto (gravity) feed independent boiler in heated space",
       "Programmer + roomstat + TRVs", "Anthracite", 0},
  }};
  if (ScotishPackageToUse < 1 || ScotishPackageToUse > int(packages.size()))
    return;
  const TPackage &p = packages[std::size_t(ScotishPackageToUse - 1)];
  v.PrimeSubGroupName = QString::fromLatin1(p.SubGroup);
  v.SetPrimeTypeName(QString::fromLatin1(p.Type));
  v.PrimeControlsName = QString::fromLatin1(p.Controls);
  v.SetPrimeFuelName(QString::fromLatin1(p.Fuel));
  d.DeclaredSEDBUK = p.DeclaredSEDBUK;
  // Packages 1 to 3 are the gas, LPG and oil boilers with a declared efficiency. The others carry
  // 0 there and switch the efficiency source to the default.
  if (ScotishPackageToUse <= 3) {
    d.CombiWithLoadCompensator = false;
    d.CombiWithWeatherCompensator = false;
  } else {
    v.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
    if (ScotishPackageToUse != 6)
      d.SEDBUKFannedFlue = false;
    // Packages 5 and 6 are the solid fuel boilers.
    if (ScotishPackageToUse >= 5)
      d.isHETASPrimSolidFuelRoomHeater = true;
  }
  v.SecondHeatingGroup = id_Room;
  // LPG and oil get a wood log room heater as secondary heating; the other packages get direct
  // electric heaters.
  if (ScotishPackageToUse == 2 || ScotishPackageToUse == 3) {
    d.isHETASSecondSolidFuelRoomHeater = false;
    v.SecondSubGroupName = QStringLiteral("Solid fuel");
    v.SecondTypeName = QStringLiteral("Closed room heater");
    v.SecondFuelName = QStringLiteral("Wood logs");
  } else {
    v.SecondSubGroupName = QStringLiteral("Electric (direct acting)");
    v.SecondTypeName = QStringLiteral("Panel, convector or radiant heaters");
    v.SecondFuelName = QStringLiteral("Standard tariff");
  }
}
