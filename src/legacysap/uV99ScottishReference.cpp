/*
 * Fills a companion dwelling T as the reference dwelling of the Scottish target emission rate and
 * then works out that rate. BuildScottishReferenceDwelling comes first: it writes settings,
 * heating, fabric and photovoltaics into T, steered by the package number in D's ScotishPackage.
 * ScottishTargetCalculation then recalculates T through the callbacks it is given: once for a
 * plain dwelling, twice for two main systems at 992, or once per community heat source. The blends
 * reuse the same T and add up in D's CommunityTER, so a later pass overwrites the heating of the
 * one before.
 */
#include "uV99ScottishReference.h"

#include "Element.h"
#include "OlderFuelTable.h"
#include "OlderProductRecords.h"
#include "Sap_VarFields.h"
#include "Sap_VarLookups.h"
#include "WWHR.h"
#include "common.h"
#include "uBoiler2009.h"
#include "uBuilding.h"
#include "uV99Gains.h"
#include "uV99ReferenceDwelling.h"
#include "uV99Renewables.h"
#include "uV99WaterHeating.h"

#include <QDebug>
#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr int BoilerPackage1 = 690103; // the notional gas, LPG and oil boilers
constexpr int BoilerPackage2 = 690104;
constexpr int BoilerPackage3 = 690105;
constexpr int WWHRSystemA = 695101;
constexpr int WWHRSystemB = 695102;
const char *const BoilerTable2012 = "$105,210";
constexpr double ReferenceGlazingShare = 0.25;

bool IsRoof(ElementTypes t) {
  return t == id_PitchedRoofsInsuBetweenJoist || t == id_Skillingzz || t == id_FlatRoofz ||
         t == id_PitchedRoofsIntegratedInsulation || t == id_PitchedRoofsInsuBetweenRafters;
}

// Walls, floors and roofs get fixed values and an element type not listed keeps its own U-value.
// An exposed wall of 0.30, for example, becomes 0.17 at 992 and 0.19 otherwise.
double ScottishUvalue(const TElement &e, bool v992) {
  switch (e.ElementType) {
  case id_PartyWall:
    return v992 ? 0 : 0.2;
  case id_ExposedWall:
  case id_OldSemiExposedWall:
  case id_BasementWallV98SAP:
    return v992 ? 0.17 : 0.19;
  case id_GroundFloor:
  case id_OldSemiExposedFloor:
  case id_ExposedFloor:
  case id_BasementFloorV98SAP:
    return 0.15;
  default:
    return IsRoof(e.ElementType) ? (v992 ? 0.11 : 0.13) : e.getUvalue();
  }
}

// A number outside 1 to 6 also heats the tank from the boiler. BuildScottishReferenceDwelling
// turns package 6 into 3 beforehand, so in the calls made here the dual immersion arises for
// community sources or a second main system.
HotWaterHeatings PackageTankHeater(int Package) {
  return Package == 4   ? id_SingleElecImmersion
         : Package == 6 ? id_DualElecImmersion
                        : id_BoilerFeedz;
}

// Flues, thermal bridging and the tank heater of a package.
void PackageVentilationAndWater(const TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T, int Package) {
  TSAP_Data &t = *T.GetSAP_Data();
  T.GetSAP_V9x_Data()->NumberOfFlues = Package == 1 || Package == 4 ? 0 : 1;
  t.UserSpecifiedHtb = true;
  // The loss is a y-value times D's exposed area, entered as a user value: 200 m2 gives 16 W/K at
  // 0.08 and 12 W/K at 0.06.
  t.UserSpecifiedHtbValue = (Package == 6 ? 0.06 : 0.08) * D.GetSAP_Data()->TotalExposedSurfaceArea;
  t.TankHeater = PackageTankHeater(Package);
}

// The boiler of the product database with that index, or none.
void SetDatabaseBoiler(TSAP_V99_Dwelling &T, int Index) {
  const QString table = QString::fromLatin1(BoilerTable2012);
  const auto &lookup = V99ReferenceProducts().ProductLine;
  const QString line = lookup ? lookup(table, Index) : QString();
  // The source is set to the database even when no product is found. In that case the boiler and
  // its line are both cleared, so a product of an earlier package cannot linger on a reused T.
  T.GetSAP_V9x_Data()->SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  if (line.isEmpty()) {
    T.Boiler.reset();
    T.SetAS(AS_BoilerLine, QString());
    return;
  }
  T.Boiler = std::make_unique<TBoiler2009>(table, line);
  T.SetAS(AS_BoilerLine, line);
  T.SetAS(AS_BoilerTableHeader, table);
}

// Step 4 with the package given: the photovoltaics of T at 992.
void ReferencePV(const TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T, int Package) {
  // T may still carry the array of another package, so it is cleared before the choice; packages 4
  // and 5 then stay without photovoltaics.
  ClearScottishReferencePV(T);
  if (Package != 4 && Package != 5)
    SetScottishReferencePV(D, T);
}

int PackageOfFuelName(const QString &FuelName) {
  return GetV98FuelsRecord(GetV98FuelIDByName(FuelName, false)).ScotishTCERFuelFactorType;
}

// Copies the results of T's last recalculation into the target parts of both dwellings, so it has
// to run after Calc.Recalc.
void TakeTargetTerms(TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T) {
  TSAP_Data &d = *D.GetSAP_Data();
  TSAP_Data &t = *T.GetSAP_Data();
  d.Target_Ch = t.Target_Ch = t.Ch_value;
  d.zTarget_Cl = t.zTarget_Cl = t.zCl_value;
  d.Target_Cp = t.Target_Cp = t.Cp_value;
}

void BlendTwoMainSystems(TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T,
                         const TV99TargetCalculation &Calc) {
  TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &dx = *D.GetSAP_V9x_Data();
  D.ComunityHeatingScotishTERBox273Lines.Clear();
  const SolarTankDirections savedDirection = T.GetSAP_V9x_Data()->PVDirection;
  const int original = d.ScotishPackage;
  // The numbers run rate, share, product here, while the lines of CommunityTarget put the product
  // before the fraction, so the two kinds of line cannot be read alike.
  auto line = [&](const QString &fuel, int package, double ter, double share) {
    D.ComunityHeatingScotishTERBox273Lines.Add(
        QString::asprintf("%s|%s|%0.4f|%0.4f|%0.4f", qUtf8Printable(fuel),
                          qUtf8Printable(ScottishPackageName(package)), ter, share, share * ter));
  };
  const double ter1 = Round2DP(Calc.TER(T));
  const double s = D.getAR(AR_FirstMainSystemShare);
  D.CommunityTER += s * ter1;
  line(dx.PrimeFuelName(), original, ter1, s);

  const QString secondFuel =
      D.SecondMainHeatingSAP_V99_Dwelling
          ? D.SecondMainHeatingSAP_V99_Dwelling->GetSAP_V9x_Data()->PrimeFuelName()
          : QString();
  const int second = PackageOfFuelName(secondFuel);
  d.ScotishPackage = second;
  // Heating and photovoltaics both depend on the package, so both are switched before the
  // recalculation that ter2 reads.
  SetScottishPackageHeating(second, T);
  ReferencePV(D, T, second);
  Calc.Recalc(T, 0);
  const double ter2 = Round2DP(Calc.TER(T));
  D.CommunityTER += (1 - s) * ter2;
  line(secondFuel, second, ter2, 1 - s);

  // Puts back the first system's package number and photovoltaic inputs. ReferencePV writes the
  // direction too, which is why the saved direction is restored after it.
  d.ScotishPackage = original;
  ReferencePV(D, T, original);
  T.GetSAP_V9x_Data()->PVDirection = savedDirection;
}

// Weights one rate per heat source by the source's fraction, used as given and not scaled to a sum
// of 1. Fractions of 0.6 and 0.4 with rates of 10.00 and 25.00 give 6 + 10 = 16. An empty source
// list leaves CommunityTER at 0.
void CommunityTarget(TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T,
                     const TV99TargetCalculation &Calc) {
  TSAP_Data &d = *D.GetSAP_Data();
  TSAP_Data &t = *T.GetSAP_Data();
  const int version = D.getSAPVersion();
  D.CommunityTER = 0;
  D.ComunityHeatingScotishTERBox273Lines.Clear();
  const bool networkFromDatabase = D.HeatNetwork && D.HeatNetwork->Index >= 1;
  for (int i = 0; i < D.CommunityHeatingHeatSourceCollection.Count(); ++i) {
    const QString source = D.CommunityHeatingHeatSourceCollection.Strings(i);
    const int fuelID = GetHeatSourceFuelID(source);
    const V98FuelsRecord F = GetV98FuelsRecord(fuelID);
    double e = 0;
    // The source's emission factor is read just for this fuel on a database network; otherwise e
    // stays 0 and the heating follows the fuel instead of an emission band.
    const bool byFactor = fuelID == id_HeatFromBoilersSpecialFuel_V98FuelID && networkFromDatabase;
    if (byFactor)
      e = GetHeatSourceField6(source);
    const int package = CommunityHeatSourcePackage(fuelID, networkFromDatabase, e);
    d.ScotishPackage = package;
    // Flues, bridging and photovoltaics follow package, while the heating follows k.
    // SetScottishPackageHeating runs later and sets the tank heater again from k, so the order of
    // the two calls decides which one counts.
    PackageVentilationAndWater(D, T, package);
    // k starts as the gas package for the special fuel below 992 and as the fuel's own package
    // otherwise, and a positive emission factor overrides either. With e = 0.25 the band gives
    // package 2, so T is heated by LPG.
    int k = fuelID == id_HeatFromBoilersSpecialFuel_V98FuelID && version < 992
                ? 1
                : int(F.ScotishTCERFuelFactorType);
    if (e > 0)
      k = package;
    SetScottishPackageHeating(k, T);
    if (version == 992)
      ReferencePV(D, T, package);
    Calc.Recalc(T, e);
    const double fraction = GetHeatSourceField3(source);
    // At 992 the rate comes from the TER callback and is explained in a text line. Other versions
    // add up the rounded sum of two result values of T and write no line.
    if (version == 992) {
      const double ter = Round2DP(Calc.TER(T));
      const double v = fraction * ter;
      D.CommunityTER += v;
      D.ComunityHeatingScotishTERBox273Lines.Add(
          QString::asprintf("%s|%s|%s|%0.4f|%0.4f|%0.4f|%s", qUtf8Printable(F.FuelName),
                            qUtf8Printable(HeatSourceKindName(GetHeatSourceKind(source))),
                            qUtf8Printable(GetHeatSourceField8Str(source)), ter, v, fraction,
                            qUtf8Printable(ScottishPackageName(package))));
    } else {
      D.CommunityTER += fraction * Round2DP(t.Ch_value + t.zCl_value);
    }
  }
  // Zeroing the parts in both dwellings leaves CommunityTER as the sole carrier of the result. The
  // caller returns after this path without TakeTargetTerms, which would fill them again.
  d.zTarget_Cl = d.Target_Ch = d.Target_Cp = 0;
  t.zTarget_Cl = t.Target_Ch = t.Target_Cp = 0;
}

} // namespace

// One registry for the whole process, created on first use. ProductLine is empty until a function
// is registered, so the lookups here test it first and treat an empty one like a product that was
// not found.
TV99ReferenceProducts &V99ReferenceProducts() {
  static TV99ReferenceProducts products;
  return products;
}

QString ScottishPackageName(int Package) {
  static const std::array<const char *, 6> names = {"Gas (mains)", "LPG",     "Oil",
                                                    "Electricity", "Biomass", "Solid fuel"};
  if (Package < 1 || Package > 6)
    return QString();
  return QString::fromLatin1(names[std::size_t(Package - 1)]);
}

// Kinds count from 0, unlike packages, so the kind is the array index itself.
QString HeatSourceKindName(int Kind) {
  static const std::array<const char *, 5> names = {"Boilers", "Heat pumps", "Waste heat",
                                                    "Geothermal", "CHP"};
  if (Kind < 0 || Kind > 4)
    return QString();
  return QString::fromLatin1(names[std::size_t(Kind)]);
}

// A fixed 2 m2 applies below 35 m2 of floor, then one of two straight lines that meet at 4.5 for
// 100 m2. A floor of 90 m2 gives 4.125, rounded to 4.1, and 120 m2 gives 4.54, rounded to 4.5.
double ScottishSolarCollectorArea(double TotalFloorArea) {
  if (TotalFloorArea < 35)
    return 2;
  const double x =
      TotalFloorArea > 100 ? 0.002 * TotalFloorArea + 4.3 : 0.0375 * TotalFloorArea + 0.75;
  return std::nearbyint(x * 10) / 10; // tenths, halves to even
}

// The emission factor is ignored unless both conditions hold. The band limits are exclusive at the
// top: 0.2 gives package 1, 0.2285 already gives 2, and 0.4085 or more gives 4.
int CommunityHeatSourcePackage(int FuelID, bool NetworkFromDatabase, double EmissionFactor) {
  if (FuelID != id_HeatFromBoilersSpecialFuel_V98FuelID || !NetworkFromDatabase)
    return GetV98FuelsRecord(FuelID).ScotishTCERFuelFactorType;
  const double e = EmissionFactor;
  return e < 0.1275 ? 5 : e < 0.2285 ? 1 : e < 0.2695 ? 2 : e < 0.4085 ? 3 : 4;
}

// Gets called repeatedly on one dwelling, so it first resets the controls, compensator and
// efficiency settings that an earlier package may have left. The switch then writes the main
// heating and the last part the secondary heating. A setting that just some packages change
// belongs in the common part as well, or it leaks into the next package.
void SetScottishPackageHeating(int Package, TSAP_V99_Dwelling &Dwelling) {
  TSAP_Data &d = *Dwelling.GetSAP_Data();
  TSAP_V9x_Data &x = *Dwelling.GetSAP_V9x_Data();
  const bool v992 = Dwelling.getSAPVersion() == 992;
  d.CHPFuelName.clear();
  x.SecondControlsName.clear();
  x.SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  Dwelling.SetAI(AI_MainHeatingSystemInput, 2);
  d.DeclaredSEDBUKBoilerIsCondensing = false;
  d.CombiWithLoadCompensator = d.CombiWithWeatherCompensator = false;
  Dwelling.SetAB(AB_MainHeatingSystemInput1, false);
  d.BoilerInterlock = true;
  d.TankHeater = PackageTankHeater(Package);

  const QString gasSubGroup = QStringLiteral("Gas boilers (including LPG) 1998 or later");
  const QString delayedStart =
      v992 ? QStringLiteral("Delayed start time and temperature zone control")
           : QStringLiteral("Delayed start thermostat + programmer + TRVs");
  switch (Package) {
  case 1:
  case 2:
    x.PrimeSubGroupName = gasSubGroup;
    x.SetPrimeTypeName(QStringLiteral("Condensing with automatic ignition"));
    x.PrimeControlsName = delayedStart;
    x.SetPrimeFuelName(Package == 1 ? QStringLiteral("Gas (mains)") : QStringLiteral("Bulk LPG"));
    // Goes with the SEDBUK source set above. At 992 SetDatabaseBoiler then moves the source to the
    // product database.
    d.DeclaredSEDBUK = 89.0;
    d.zFlueTypeV98 = id_RoomSealedFlueType;
    d.SEDBUKFannedFlue = true;
    d.CombiWithWeatherCompensator = true;
    d.isHETASPrimSolidFuelRoomHeater = false;
    if (v992) {
      SetDatabaseBoiler(Dwelling, Package == 1 ? BoilerPackage1 : BoilerPackage2);
      // BlendTwoMainSystems gets here without PackageVentilationAndWater, so after a first package
      // with no flue this line is what raises the count to 1.
      if (Package == 2)
        x.NumberOfFlues = 1;
    }
    break;
  case 3:
    x.PrimeSubGroupName = QStringLiteral("Oil boilers");
    x.SetPrimeTypeName(QStringLiteral("Condensing boiler"));
    x.PrimeControlsName = delayedStart;
    x.SetPrimeFuelName(QStringLiteral("Heating oil"));
    d.DeclaredSEDBUK = 90.9;
    d.CombiWithWeatherCompensator = true;
    if (v992) {
      x.NumberOfFlues = 1;
      SetDatabaseBoiler(Dwelling, BoilerPackage3);
    }
    break;
  case 4:
    x.PrimeSubGroupName = QStringLiteral("Heat pumps");
    x.SetPrimeTypeName(v992 ? QStringLiteral("Electric Air source heat pump in other cases")
                            : QStringLiteral("Air-to-water heat pump"));
    x.PrimeControlsName = v992 ? QStringLiteral("2207 Time and temperature zone control")
                               : QStringLiteral("Programmer + room thermostat");
    x.SetPrimeFuelName(QStringLiteral("Standard tariff"));
    x.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
    d.SEDBUKFannedFlue = false;
    d.DeclaredSEDBUK = 0;
    if (v992)
      Dwelling.SetAB(AB_MCSInstalledHeatPump, true);
    break;
  case 5:
    x.PrimeSubGroupName = QStringLiteral("Solid fuel boilers");
    x.SetPrimeTypeName(QStringLiteral("Wood chip/pellet boiler"));
    x.PrimeControlsName = delayedStart;
    x.SetPrimeFuelName(QStringLiteral("Wood pellets (bulk supply in bags, for main heating)"));
    d.SEDBUKFannedFlue = false;
    d.isHETASPrimSolidFuelRoomHeater = true;
    d.CombiWithWeatherCompensator = true;
    // At 992 the SEDBUK source from above stays and needs a declared efficiency; other versions
    // switch to the default source and declare none.
    if (v992) {
      d.DeclaredSEDBUK = 86.0;
    } else {
      x.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
      d.DeclaredSEDBUK = 0;
    }
    break;
  case 6:
    x.PrimeSubGroupName = QStringLiteral("Solid fuel boilers");
    x.SetPrimeTypeName(QStringLiteral("Auto (gravity) feed independent boiler in heated space"));
    x.PrimeControlsName = QStringLiteral("Programmer + roomstat + TRVs");
    x.SetPrimeFuelName(QStringLiteral("Anthracite"));
    x.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
    d.DeclaredSEDBUK = 0;
    d.isHETASPrimSolidFuelRoomHeater = true;
    break;
  // An unknown package keeps just the common settings and gets no secondary heating.
  default:
    break;
  }

  // Packages 1, 5 and 6 end with an undefined group, meaning no secondary heating. The group alone
  // is reset; names from an earlier secondary system stay in their fields.
  x.SecondHeatingGroup = id_UndefinedHeatingSystemGroup;
  if (Package == 2 || Package == 3) {
    d.isHETASSecondSolidFuelRoomHeater = false;
    x.SecondHeatingGroup = id_Room;
    x.SecondSubGroupName = QStringLiteral("Solid fuel");
    x.SecondTypeName = QStringLiteral("Closed room heater");
    x.SecondFuelName = QStringLiteral("Wood logs");
  } else if (Package == 4) {
    x.SecondHeatingGroup = id_Room;
    x.SecondSubGroupName = QStringLiteral("Electric (direct acting)");
    x.SecondTypeName = QStringLiteral("Panel, convector or radiant heaters");
    x.SecondFuelName = QStringLiteral("Standard tariff");
  }
}

// Resets each value that SetScottishReferencePV writes. A field added there needs a reset here,
// because the blends reuse T for packages without an array.
void ClearScottishReferencePV(TSAP_V99_Dwelling &T) {
  TSAP_Data &t = *T.GetSAP_Data();
  TSAP_V9x_Data &tx = *T.GetSAP_V9x_Data();
  T.Scotland_kWpFromFloorArea = T.Scotland_kWpFromRoofAreaLimit = 0;
  T.Scotland_kWpFromFloorAreaStr.clear();
  T.Scotland_kWpFromRoofAreaLimitStr.clear();
  t.PhotovoltaicsPeakkW = 0;
  t.PVPitch = id_UndefinedSolarPannelPitch;
  tx.PVDirection = id_UndefinedSolarTankDirection;
  T.SetAI(AI_PVArray1Excluded, 0);
  t.PVOvershading = 0;
}

// Takes the smaller of a floor-area figure and a roof limit, where 0.0414 is 0.3 × 1.15 × 0.12. A
// house with 100 m2 of floor and 50 m2 of roof gets min(1.00, 2.07) = 1.00 kWp.
void SetScottishReferencePV(const TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T) {
  const TSAP_Data &d = *D.GetSAP_Data();
  TSAP_Data &t = *T.GetSAP_Data();
  const double tfa = d.TotalFloorArea();
  T.Scotland_kWpFromFloorArea = Round2DP(0.01 * tfa);
  T.Scotland_kWpFromFloorAreaStr = QString::asprintf(
      "kWp from floor area:  0.01 × total floor area = %0.2f", T.Scotland_kWpFromFloorArea);
  if (GetFlatLevel(D.HouseType()) < 0) {
    const double roof = d.TotalRoofAreaForMaxUvalue;
    T.Scotland_kWpFromRoofAreaLimit = Round2DP(0.0414 * roof);
    T.Scotland_kWpFromRoofAreaLimitStr =
        QString::asprintf("kWp from roof area limit:  0.3 × 1.15 × 0.12 × %0.2f = %0.2f", roof,
                          T.Scotland_kWpFromRoofAreaLimit);
  } else {
    // The dwelling counts itself, so n is at least 1 and the division is defined. A flat of 70 m2
    // with one dwelling below and three above has n = 5, a limit of 0.58 against 0.70 from the
    // floor, and so gets 0.58 kWp.
    double n = 1;
    if (D.getAI(AI_DwellingsBelow) > 0)
      n += D.getAI(AI_DwellingsBelow);
    if (D.getAI(AI_DwellingsAbove) > 0)
      n += D.getAI(AI_DwellingsAbove);
    T.Scotland_kWpFromRoofAreaLimit = Round2DP(0.0414 * tfa / n);
    T.Scotland_kWpFromRoofAreaLimitStr =
        QString::asprintf("kWp from roof area limit:  0.3 × 1.15 × 0.12 × %0.2f / %0.0f = %0.2f",
                          tfa, n, T.Scotland_kWpFromRoofAreaLimit);
  }
  t.PhotovoltaicsPeakkW = std::min(T.Scotland_kWpFromFloorArea, T.Scotland_kWpFromRoofAreaLimit);
  t.PVPitch = id_30SolarPannelPitch;
  T.GetSAP_V9x_Data()->PVDirection = id_SESWSolarTankDirection;
  T.SetAI(AI_PVArray1Excluded, 0);
  t.PVOvershading = 3;
}

// The caller puts the wanted index into the record first. The lookup finishes before anything is
// replaced, so a miss leaves both the record and the text input as they were.
bool getWWHRSystemFromIndex(std::unique_ptr<TWWHR> &WWHR, int VarToSet,
                            TSAP_V99_Dwelling &Dwelling) {
  const int version = Dwelling.getSAPVersion();
  const QString table = QString::fromLatin1(version == 100   ? "$353,454"
                                            : version == 992 ? "$353,453"
                                                             : "$351,451");
  // A null record is looked up as index 0 and is not dereferenced.
  const int index = WWHR ? WWHR->Index : 0;
  const auto &lookup = V99ReferenceProducts().ProductLine;
  const QString line = lookup ? lookup(table, index) : QString();
  if (line.isEmpty()) {
    qDebug().noquote() << "WWHRS not found in \"getWWHRSystemFromIndex\"";
    return false;
  }
  WWHR = std::make_unique<TWWHR>(table, line);
  Dwelling.SetAS(VarToSet, line);
  return true;
}

// Reads D and writes nearly everything to T; in D it changes the two package numbers. General
// settings come before the package heating, which overrides some of them, and the walls are copied
// before the openings are placed in one of them.
void BuildScottishReferenceDwelling(TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T) {
  TSAP_Data &d = *D.GetSAP_Data();
  TSAP_Data &t = *T.GetSAP_Data();
  TSAP_V9x_Data &tx = *T.GetSAP_V9x_Data();
  const bool v992 = D.getSAPVersion() == 992;
  const double tfa = d.TotalFloorArea();

  // 1. the package of the target; the one found stays in UnModifiedScotishPackage
  d.UnModifiedScotishPackage = d.ScotishPackage;
  // The solid fuel package is replaced by oil for the target, after the original number has been
  // kept.
  if (d.ScotishPackage == 6)
    d.ScotishPackage = 3;
  const int package = d.ScotishPackage;

  // 2. settings
  T.SetAB(AB_FGHRSFitted, false);
  CopyReferenceGeometry(D, T);
  T.SetAB(AB_OverheatingTMPUserEntered, D.getAB(AB_OverheatingTMPUserEntered));
  t.OverheatingTMP = d.OverheatingTMP;
  // The limit is exclusive: 80 m2 still gives 3 fans.
  t.NumberOfFans = tfa > 80 ? 4 : 3;
  t.NumberOfShelteredSides = 2;
  t.L50Value = 7;
  PackageVentilationAndWater(D, T, package);
  t.AllDetailsAreRobust = id_AllDetailsAreRobust;
  t.EnterThermalBridgingYvalue = false;
  t.ThermalBridgingYvalue = 0.08;

  t.SeperateTimerForDHW = true;
  tx.HotWaterSource = id_HotWaterTank;
  t.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore = false;
  t.TankVolumeRealUserEntered = 150;
  t.HotWaterTankInsulationThickness = 50;
  t.HotWaterTankInsulationType = id_Foam;
  t.PrimaryNoMoreThan1500mmlong = true;
  t.InsulatedPrimary = true;
  t.zCylinderStat = true;
  t.LowEnergyLightingFraction = 1;
  if (!v992) {
    t.SolarPannelArea = ScottishSolarCollectorArea(tfa);
    tx.SolarTankDirection = id_SESWSolarTankDirection;
    t.SolarPannelPitch = id_45SolarPannelPitch;
    t.SolarPannelsOvershading = 3;
    t.SolarTankVolume = 75;
    t.SeparateSolarCylinder = false;
    t.SolarPoweredPump = true;
    t.SolarCollectorType = id_EvacTubeSolarCollectorType;
    t.SolarZeroLossEff = 0.6;
    t.SolarCollectorHeatLossCoef = 3;
  } else {
    T.SetAI(AI_PrimaryPipeworkInsulation, 1);
    T.SetAB(AB_CentralHeatingPump2013, true);
    T.SetAB(AB_WWHRSPresent, true);
    // the product lines go to the two waste-water inputs, where every step reads them
    if (!T.WWHRSystem1)
      T.WWHRSystem1 = std::make_unique<TWWHR>();
    if (!T.WWHRSystem2)
      T.WWHRSystem2 = std::make_unique<TWWHR>();
    // The index has to be in the record before the lookup, which reads it from there; the two
    // blocks above make sure that a record exists to hold it.
    T.WWHRSystem1->Index = WWHRSystemA;
    T.WWHRSystem2->Index = WWHRSystemB;
    getWWHRSystemFromIndex(T.WWHRSystem1, AS_WWHRSystem1Line, T);
    getWWHRSystemFromIndex(T.WWHRSystem2, AS_WWHRSystem2Line, T);
    if (tfa > 100) {
      T.SetAI(AI_WWHRSRoomsWithBathOrShower, 2);
      T.SetAI(AI_WWHRS1ShowersWithoutBath, 1);
      T.SetAI(AI_WWHRS2ShowersWithoutBath, 1);
    } else {
      T.SetAI(AI_WWHRSRoomsWithBathOrShower, 1);
      T.SetAI(AI_WWHRS1ShowersWithoutBath, 1);
    }
    T.UseManuDeclaredHotWaterTankLossFactor = true;
    t.ManuDeclaredHotWaterTankLossFactorUserEntered = 1.89;
  }

  t.BoilerInterlock = true;
  tx.PrimeHeatingGroup = id_Wet;
  t.WetHeatingEmitter = id_WetEmmitterRadsz;
  t.CHPFuelName.clear();
  tx.SecondControlsName.clear();
  t.PumpInHeatedSpace = true;
  t.SEDBUKFannedFlue = true;
  tx.SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  t.CombiWithLoadCompensator = t.CombiWithWeatherCompensator = false;
  // Comes after the general heating values because the package overrides them; packages 4 and 5,
  // for example, turn the fanned flue set above off again.
  SetScottishPackageHeating(package, T);

  // 3. fabric: the Scottish U-values, one reference window and door
  double W = 0;
  const TElementCollection *from = D.GetElementCollection();
  for (int i = 0; from && i < from->Count(); ++i) {
    const TElement *e = from->Objects(i);
    if (!e)
      continue;
    // W adds up gross areas of the exposed walls alone, while every non-null element is copied.
    // Without an element collection the loop does not run and W stays 0.
    if (e->ElementType == id_ExposedWall)
      W += e->getGrossArea();
    AddReferenceElement(T, CopyReferenceElement(*e, ScottishUvalue(*e, v992), e->getGrossArea()));
  }
  // The glazing cannot exceed the exposed wall: 120 m2 of floor asks for 30 m2, but 25 m2 of wall
  // limits it to 25. Without a suitable wall no openings are added.
  const double G = std::min(ReferenceGlazingShare * tfa, W);
  if (TElement *wall = LargestExposedWallWithoutResistance(T))
    AddReferenceOpenings(*wall, G, id_DblAirLowESoft, v992 ? 1.4 : 1.5, !D.ElementAreasAreGross);

  // 4. photovoltaics
  if (v992)
    ReferencePV(D, T, d.UnModifiedScotishPackage);
}

// Does nothing, and leaves earlier results in place, when the companion or one of the callbacks is
// missing. BuildScottishReferenceDwelling must have prepared the companion.
void ScottishTargetCalculation(TSAP_V99_Dwelling &D, const TV99TargetCalculation &Calc) {
  if (!D.TargetSAP_V99_Dwelling2 || !Calc.Recalc || !Calc.TER)
    return;
  TSAP_V99_Dwelling &T = *D.TargetSAP_V99_Dwelling2;
  // BlendTwoMainSystems adds to CommunityTER without clearing it, so it relies on this reset.
  D.CommunityTER = 0; // never the blend of an earlier calculation
  if (D.GetSAP_V9x_Data()->PrimeHeatingGroup == id_zCommunityHeatingscheme) {
    CommunityTarget(D, T, Calc);
    return;
  }
  // This run supplies the first system's rate to the blend, so it cannot move below it. The factor
  // 0 stands for no community emission factor.
  Calc.Recalc(T, 0);
  if (D.getSAPVersion() == 992 && D.getAB(AB_SecondMainHeatingSystem)) {
    BlendTwoMainSystems(D, T, Calc);
  }
  TakeTargetTerms(D, T);
}
