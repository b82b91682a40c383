// Part L1 (2002) compliance of a SAP 2001 dwelling: the elemental, target U-value and Carbon
// Index methods, maximum U-values, heating checks and the boiler test; and the values of the
// Southern Ireland variant, calculated in every run.
#include "OlderCalcHelpers.h"
#include "OlderFuelTable.h"
#include "OlderProductRecords.h"
#include "Sap2001Run.h"
#include "SapTextCodes.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"

#include <algorithm>

namespace {

constexpr double Tolerance = 0.005;

bool Above(double value, double limit) {
  return value - limit > Tolerance;
}

// Besides the joist type, this takes the unbroken range from id_Skillingzz to 10, so an element
// type renumbered into or out of that range changes both the total roof area and the roof U-value
// check.
bool IsRoof(int type) {
  return type == id_PitchedRoofsInsuBetweenJoist || (type >= id_Skillingzz && type <= 10);
}

// Every opening of every element, with its owner.
template <class F> void ForEachOpening(const TDwelling &d, F &&f) {
  const TElementCollection &elements = *d.GetElementCollection();
  for (int i = 0; i < elements.Count(); ++i) {
    const TGlassCollection &openings = *elements.Objects(i)->GlassCollection;
    // Openings of another class fail the cast and are passed over, so they add neither area nor
    // heat loss to any sum built on this walk.
    for (int j = 0; j < openings.Count(); ++j)
      if (const auto *o = dynamic_cast<const TGlassElementOld *>(openings.Objects(j)))
        f(*o);
  }
}
template <class F> void ForEachElement(const TDwelling &d, F &&f) {
  const TElementCollection &elements = *d.GetElementCollection();
  for (int i = 0; i < elements.Count(); ++i)
    f(*elements.Objects(i));
}

double NetGroundFloorArea(const TDwelling &d) {
  double a = 0;
  ForEachElement(d, [&a](const TElement &e) {
    if (e.ElementType == id_GroundFloor)
      a += e.getNetArea();
  });
  return a;
}

// A step table, not an interpolation: the first limit that is not below the area decides, so 50
// gives 120 and 51 already gives 145. An area above 300 matches no limit and gives -1.
double IrishLighting(double groundFloor) {
  static constexpr double limits[] = {40, 50, 75, 100, 125, 150, 175, 200, 250, 300};
  static constexpr double kWh[] = {110, 120, 145, 165, 185, 205, 220, 235, 265, 290};
  for (int i = 0; i < 10; ++i)
    if (groundFloor <= limits[i])
      return kWh[i];
  return -1;
}

// Brings a U-value to whole hundredths, so that two values are compared as they would print with
// two decimals.
double Round100(double x) {
  return double(Round(100 * x));
}

} // namespace

// Controls pick the row and System the column, both counted from 1: controls 2 with system 3 give
// 18.97. Either one out of range gives -1 instead of a read outside the table.
double Sap2001IrishMeanTemperature(int Controls, int System) {
  static constexpr double table[3][4] = {
      {18.45, 18.9, 19.35, 19.8}, {18.07, 18.52, 18.97, 19.41}, {17.81, 18.26, 18.71, 19.15}};
  if (Controls < 1 || Controls > 3 || System < 1 || System > 4)
    return -1;
  return table[Controls - 1][System - 1];
}

// The first of three Irish steps. It needs the volume and boxes 12 and 21, and leaves the
// ventilation loss in SI_Box49 for Sap2001IrishFabric, whose total SI_Box50 in turn feeds
// Sap2001IrishEnergyPerArea.
void Sap2001IrishVentilation(TSap2001Run &Run) {
  TDwelling &d = Run.Dwelling;
  const auto &vent = d.VentValues;
  d.SI_Box32 = d.ConstructionType == id_Masonry       ? 0.4
               : d.ConstructionType == id_TimberFrame ? 0.3
                                                      : 0;
  d.SI_Box34 = d.FloorType == id_NonTimber ? 0 : Over(0.1, vent[5]);
  d.SI_Box35 = d.SI_Box32 + d.Box[12] + d.SI_Box34;
  // From here to SI_Box42 each count is weighted with an air flow, and the sum is divided by the
  // volume. One unit of vent[1] and two fans make 40 + 20 = 60, which in 240 m3 adds 0.25 to the
  // air change rate.
  d.SI_Box36 = vent[1] * 40;
  d.SI_Box37 = vent[2] * 20;
  d.SI_Box38 = d.SI_NumberOfLargePermanentVents * 15.0;
  d.SI_Box39 = d.SI_NumberOfSmallPermanentVents * 8.0;
  d.SI_Box40 = vent[3] * 10;
  d.SI_Box41 = d.SI_NumberOfFans * 10.0;
  d.SI_Box42 = d.SI_NumberOfExtDoorsWithoutDraughtLobbies * 10.0;
  d.SI_Box43 =
      Over(d.SI_Box36 + d.SI_Box37 + d.SI_Box38 + d.SI_Box39 + d.SI_Box40 + d.SI_Box41 + d.SI_Box42,
           Run.V);
  d.SI_Box44 = d.SI_Box35 + d.SI_Box43;
  d.SI_Box47 = d.SI_Box44 * d.Box[21];
  // Rates below 1 are replaced by a curve that never falls under 0.5: 0.6 becomes 0.5 + 0.5 * 0.36
  // = 0.68. Both branches give 1 at a rate of 1, so there is no jump.
  d.SI_Box48 = d.SI_Box47 >= 1 ? d.SI_Box47 : 0.5 + 0.5 * d.SI_Box47 * d.SI_Box47;
  d.SI_Box49 = d.SI_Box48 * Run.V * 0.33;
}

void Sap2001IrishFabric(TSap2001Run &Run, double FabricUA) {
  TDwelling &d = Run.Dwelling;
  double area = 0;
  // The elements' net area and the openings' own area are added together; gross element areas here
  // would count the openings twice.
  ForEachElement(d, [&area](const TElement &e) { area += e.getNetArea(); });
  ForEachOpening(d, [&area](const TGlassElementOld &o) { area += o.Area; });
  d.SI_Box29 = area;
  d.SI_Box30 = FabricUA;
  // An allowance of 15% on top of the fabric loss: 100 gives 15. SI_Box50 then adds the
  // ventilation loss, so SI_Box49 must already be filled.
  d.SI_Box31 = 0.15 * d.SI_Box30;
  d.SI_Box50 = d.SI_Box30 + d.SI_Box31 + d.SI_Box49;
}

void Sap2001IrishEnergyPerArea(TSap2001Run &Run) {
  TDwelling &d = Run.Dwelling;
  // Gains divided by the loss coefficient give the temperature rise they supply. Taking that from
  // the mean temperature leaves the base for the degree-day lookup.
  d.SI_Box76 = Over(d.Box[69], d.SI_Box50);
  d.SI_Box77 = Sap2001IrishMeanTemperature(d.SI_HeatingControls, d.SI_HeatingSystem);
  d.SI_Box78 = d.SI_Box77 - d.SI_Box76;
  d.SI_Box79 = InterpolateTableByValue15(d.SI_Box78);
  // The factor 0.024 turns watts over a day into kWh: 2000 degree days at a loss of 200 W/K come
  // to 9600 kWh.
  d.SI_Box80 = d.SI_Box79 * 0.024 * d.SI_Box50;
  d.SI_Box81 = IrishLighting(NetGroundFloorArea(d));
  const bool mechanical = d.VentType == id_MechNoRecover || d.VentType == id_MechWithRecover;
  // The pump allowance is a flat 120 however many pumps the two systems have; warm air and
  // mechanical ventilation add their own amounts to it.
  d.SI_Box82 = (Run.MainSystem.NumberOfPumps + Run.SecondSystem.NumberOfPumps > 0 ? 120 : 0) +
               (d.PrimeHeatingGroup == id_WarmAir ? 150 : 0) + (mechanical ? 300 : 0);
  d.SI_Box83 = d.SI_Box80 + d.SI_Box81 + d.SI_Box82;
  d.SI_Box84 = d.Box[51] + d.SI_Box83;
  d.SI_Box85 = Over(d.SI_Box84, Run.TFA);
  d.SI_Box86 = Over(d.SI_Box29, Run.V);
  // The limit grows with the exposed area per unit of volume: a ratio of 0.9 gives 19.8 + 75 =
  // 94.8. Sap2001Compliance holds the energy per square metre from SI_Box85 against it.
  d.SI_Box87 = d.SI_Box86 * 22 + 75;
}

void GetRequiredWindowUvalueAndArea(const TDwelling &d, double &RequiredU, double &AllowedArea,
                                    bool F, double AverageOpeningU, double TFA) {
  AllowedArea = 0.25 * TFA;
  RequiredU = d.getAllFramesAreMetal() ? 2.2 : 2.0;
  if (d.Country == id_SoutherIreland) {
    // The better the openings insulate, the more area is allowed: for 100 m2 of floor an average
    // of 2.2 allows 48.25 / 1.93 = 25 m2, and 2.0 about 27.9 m2. An average below 0.27 would turn
    // the quotient negative, hence the floor at zero.
    AllowedArea = std::max(0.0, Over(TFA * 0.4825, AverageOpeningU - 0.27));
    RequiredU = 2.2;
  }
  if (d.Country == id_Scotland) {
    // Scotland asks for a U-value lower by 0.2 unless a wet or warm air system reaches the minimum
    // efficiency. Equality is enough, but a minimum of 0 does not count as reached.
    const double minimum = GetMinimumBoilerEfficiency(d.PrimeFuelName, d.HotWaterSource, F);
    const bool efficientBoiler =
        (d.PrimeHeatingGroup == id_Wet || d.PrimeHeatingGroup == id_WarmAir) && minimum != 0 &&
        !(minimum > d.SpaceHeatingUnadjustedEfficiency);
    if (!efficientBoiler)
      RequiredU -= 0.2;
  }
}

// Runs after the fuel cost, Carbon Index and Irish steps: it reads ActualCarbonIndex, SI_Box87,
// SecondFraction and the ElectricCPSU flag that they set. Results are left as flags and values on
// the dwelling.
void Sap2001Compliance(TSap2001Run &Run) {
  TDwelling &d = Run.Dwelling;
  const bool irish = d.Country == id_SoutherIreland;
  // True for the earlier rules, which also hold for every country other than England and Wales
  // whatever the date. The same flag goes to the element, window and boiler lookups, so that they
  // judge by one set of rules.
  const bool F = d.PreApril1st2005z || (d.Country != id_England && d.Country != id_Wales);
  const double TFA = Run.TFA;

  // Elemental method.
  static constexpr int rowTypes[11] = {id_PitchedRoofsInsuBetweenJoist,
                                       id_ExposedWall,
                                       id_ExposedFloor,
                                       id_GroundFloor,
                                       id_PitchedRoofsInsuBetweenRafters,
                                       id_PitchedRoofsIntegratedInsulation,
                                       id_Skillingzz,
                                       0,
                                       0,
                                       id_FlatRoofz,
                                       0};
  // Rows with type 0 are cleared and skipped; rows 8 and 9 are filled from the openings after the
  // loop.
  for (int row = 1; row <= 11; ++row) {
    d.AchievedElementsV1[row] = 0;
    d.RequiredElementsV1[row] = 0;
    const int type = rowTypes[row - 1];
    if (!type)
      continue;
    // The worst element of a type stands for its row. Elements without net area are ignored, and a
    // row left at 0 is not judged later.
    double largest = 0;
    ForEachElement(d, [&](const TElement &e) {
      if (e.ElementType == type && e.getNetArea() > 0)
        largest = std::max(largest, e.getFactoredUvalue());
    });
    d.AchievedElementsV1[row] = largest;
    d.RequiredElementsV1[row] =
        GetRequiredElementUvalue(type, d.Country, d.PrimeHeatingGroup, d.HotWaterSource, Run.E1,
                                 d.PrimeFuelName, d.IsNewBuilding, F);
  }
  double openingUA = 0, openingArea = 0;
  ForEachOpening(d, [&](const TGlassElementOld &o) {
    openingUA += o.getGlassUA();
    openingArea += o.getGlassArea();
  });
  // Row 8 is the area-weighted average U-value and row 9 the total area. Row 8 has to be set
  // before the call below, because the Irish area limit depends on it.
  d.AchievedElementsV1[8] = Over(openingUA, openingArea);
  d.AchievedElementsV1[9] = openingArea;
  GetRequiredWindowUvalueAndArea(d, d.RequiredElementsV1[8], d.RequiredElementsV1[9], F,
                                 d.AchievedElementsV1[8], TFA);

  // Target U-value method.
  double ua = 0;
  d.TotalExposedArea = 0;
  d.TotalRoofArea = 0;
  d.TotalGroundFloorArea = 0;
  ForEachElement(d, [&](const TElement &e) {
    const int t = e.ElementType;
    // Types 4 and 5 add neither exposed area nor heat loss here, so they do not affect the average
    // U-value.
    if ((t >= 1 && t <= 3) || (t >= 6 && t <= 10)) {
      d.TotalExposedArea += e.getNetArea();
      ua += e.getFactoredUA();
    }
    if (IsRoof(t))
      d.TotalRoofArea += e.getNetArea();
    if (t == id_GroundFloor)
      d.TotalGroundFloorArea += e.getNetArea();
  });
  double AT = 0, AN = 0, AS = 0;
  ForEachOpening(d, [&](const TGlassElementOld &o) {
    d.TotalExposedArea += o.Area;
    ua += o.getGlassFactoredUA();
    // Area and heat loss are added before this test, so other kinds of opening still count in the
    // average U-value and drop out of the solar sums alone. A half glazed door counts with half
    // its area.
    const WindowRooflightDoorElements k = o.WindowRooflightDoorElement;
    if (k != id_Window && k != id_HalfGlazedDoor && k != id_FullGlazedDoor &&
        k != id_RLightDblUnder70 && k != id_RLightDblOver70)
      return;
    const double a = k == id_HalfGlazedDoor ? o.Area / 2 : o.Area;
    AT += a;
    if (o.Orientation == id_N)
      AN += a;
    if (o.Orientation == id_S)
      AS += a;
  });
  d.AverageUValue = Over(ua, d.TotalExposedArea);
  // Rewards more south than north glazing: 8 m2 south, 3 m2 north and 20 m2 in total give 5 * 0.04
  // / 20 = 0.01. A surplus to the north gives 0. The amount is added to the target further down,
  // which makes it easier to meet.
  d.Reduction = std::max(0.0, Over((AS - AN) * 0.04, AT));

  const HeatingSystemRecord &m = Run.MainSystem;
  const int sub = m.SubGroupCode;
  d.NewUseBoilerEffAgainstFabric =
      (d.PrimeHeatingGroup == id_Wet && sub >= 1 && sub <= 5) ||
      (d.PrimeHeatingGroup == id_WarmAir && sub == 5) ||
      (d.PrimeHeatingGroup == id_zCommunityHeatingscheme && d.FractionHeatFromCHP != 0);
  const double minimum = GetMinimumBoilerEfficiency(d.PrimeFuelName, d.HotWaterSource, F);
  const int mainFuel = GetFuelNumberByName(d.PrimeFuelName, true);
  // Heating counts as unsuitable until a case below clears it, so groups without a case, such as
  // community heating, stay unsuitable outside Jersey.
  bool unsuitable = true;
  if (d.Country == id_Jersey)
    unsuitable = false;
  else if (d.PrimeHeatingGroup == id_Wet)
    unsuitable = !((sub >= 1 && sub <= 5 && !(minimum > d.SpaceHeatingUnadjustedEfficiency)) ||
                   (sub == 6 && (mainFuel == 19 || mainFuel == 20)) || sub == 8);
  else if (d.PrimeHeatingGroup == id_WarmAir)
    unsuitable = !(sub == 1 || sub == 2 || sub == 3 || sub == 5);
  d.HeatingNotSuitableForElemetelMethod = unsuitable;

  d.BoilerModifier = 1.0;
  if (d.NewUseBoilerEffAgainstFabric) {
    // An efficiency of 86 against a minimum of 80 raises the target by a factor of 1.075. Scotland
    // grants no such gain, and a result of 0 is reset to 1 since it would wipe out the target.
    d.BoilerModifier = Over(d.SpaceHeatingUnadjustedEfficiency, minimum);
    if (d.BoilerModifier == 0 || (d.Country == id_Scotland && d.BoilerModifier > 1))
      d.BoilerModifier = 1.0;
  }
  const double AE = d.TotalExposedArea;
  if (d.Country == id_Scotland)
    d.UnmodifiedTargetUValue = 0.3 - 0.14 * Over(d.TotalRoofArea, AE) -
                               0.05 * Over(d.TotalGroundFloorArea, AE) + 0.425 * Over(TFA, AE);
  else
    d.UnmodifiedTargetUValue = 0.35 - 0.19 * Over(d.TotalRoofArea, AE) -
                               0.10 * Over(d.TotalGroundFloorArea, AE) + 0.413 * Over(TFA, AE);
  // The factors come first and Reduction last, so the solar allowance is not scaled by them. A
  // base of 0.484, for instance, drops to about 0.421 when the heating is unsuitable.
  d.TargetUValue = d.UnmodifiedTargetUValue;
  if (unsuitable)
    d.TargetUValue /= 1.15;
  d.TargetUValue *= d.BoilerModifier;
  if (d.getAllFramesAreMetal())
    d.TargetUValue *= 1.03;
  d.TargetUValue += d.Reduction;
  // the Irish target stands in before the flag that tests it
  if (irish)
    d.TargetUValue = d.UnmodifiedTargetUValue = 0.24 + 0.19 * Over(Run.V, AE);

  // Flags.
  d.ElFail = false;
  // Both sides are rounded to hundredths first: 0.354 against 0.35 compares 35 with 35 and passes,
  // while 0.356 becomes 36 and fails.
  for (int row = 1; row <= 10; ++row)
    if (d.AchievedElementsV1[row] > 0 &&
        Round100(d.AchievedElementsV1[row]) - Round100(d.RequiredElementsV1[row]) > Tolerance)
      d.ElFail = true;
  d.TargetFail = Round100(d.AverageUValue) - Round100(d.TargetUValue) > Tolerance;
  const double carbonIndex = std::clamp(d.ActualCarbonIndex, 0.0, 10.0);
  // The direction turns round: the Irish figure is energy use, where more is worse, whereas
  // elsewhere a Carbon Index below the required one fails.
  if (irish)
    d.CIFail = Above(d.ActualCarbonIndex, d.SI_Box87);
  else
    d.CIFail = Above(d.getRequiredCI(), carbonIndex) || d.Country == id_NortherIreland;

  d.RoofToHigh = d.ExpWallToHigh = d.GroundFloorToHigh = d.ExpFloorToHigh = false;
  // These limits hold for every single element, whichever of the three methods the dwelling
  // passes, and therefore feed OtherFail.
  ForEachElement(d, [&](const TElement &e) {
    const double u = e.getFactoredUvalue();
    const int t = e.ElementType;
    const double roofLimit = irish ? 0.25 : 0.35;
    const double otherLimit = irish ? 0.37 : 0.7;
    if (IsRoof(t) && Above(u, roofLimit))
      d.RoofToHigh = true;
    if (t == id_ExposedWall && Above(u, otherLimit))
      d.ExpWallToHigh = true;
    if (t == id_GroundFloor && Above(u, otherLimit))
      d.GroundFloorToHigh = true;
    if (t == id_ExposedFloor && Above(u, otherLimit))
      d.ExpFloorToHigh = true;
  });
  d.OtherFail = d.RoofToHigh || d.ExpWallToHigh || d.GroundFloorToHigh || d.ExpFloorToHigh;
  if (d.VentValues[6] < 100)
    d.OtherFail = true;
  const bool instant = d.HotWaterSource == id_HotWaterInstantAtPointOfUse;
  // Applies where hot water is stored. Missing primary insulation, a missing cylinder thermostat
  // or thin insulation is enough by itself; thickness is tested for foam and jacket alone.
  if (!instant && !Run.WithoutCylinder &&
      (!d.InsulatedPrimary || !d.zCylinderStat ||
       (d.InsulationType == id_Foam && d.InsulationThickness < 35) ||
       (d.InsulationType == id_Jacket && d.InsulationThickness < 112)))
    d.OtherFail = true;
  // Controls of type 1 are unacceptable when they have an efficiency; an efficiency the table
  // does not hold judges nothing.
  const HeatingControlsRecord &mc = Run.MainControls;
  const HeatingControlsRecord &sc = Run.SecondControls;
  d.PrimeUnAcceptableNotAssessed = mc.ControlCode <= 1 && mc.isMissing(hcfEfficiency);
  d.PrimeUnAcceptable =
      mc.ControlCode <= 1 && mc.Efficiency != 0 && !d.PrimeUnAcceptableNotAssessed;
  // An electric CPSU's on-peak top-up takes the place of the secondary system, so the secondary
  // controls are not judged then.
  d.SecondUnAcceptableNotAssessed =
      !Run.ElectricCPSU && sc.ControlCode <= 1 && sc.isMissing(hcfEfficiency);
  d.SecondUnAcceptable = !Run.ElectricCPSU && sc.ControlCode <= 1 && sc.Efficiency != 0 &&
                         !d.SecondUnAcceptableNotAssessed;
  if (d.PrimeUnAcceptable || (d.SecondFraction != 0 && d.SecondUnAcceptable))
    d.OtherFail = true;
  // With unsuitable heating, a clear ElFail does not mean that the elemental method may be used.
  // If the other two methods fail as well, no route is left and the dwelling fails here.
  if (unsuitable && d.CIFail && d.TargetFail && !d.ElFail)
    d.OtherFail = true;

  d.BoilerFail = false;
  if (!d.PreApril1st2005z && (d.Country == id_England || d.Country == id_Wales) &&
      m.GroupCode == 1 && (m.FuelGroup == 1 || m.FuelGroup == 2) && !d.CondensingBoilerExempt) {
    // Without a product record, the type name must read as condensing and the efficiency reach 86.
    // With one, its band and condensing flag decide instead.
    if (d.SourceOfBoilerEff == id_SourceOfBoilerEffsDefault ||
        d.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK) {
      if (!IsCondensingText(d.PrimeTypeName) || m.SpaceEfficiency < 86)
        d.BoilerFail = d.OtherFail = true;
    } else if (d.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs && d.Boiler) {
      // Trimming and upper case make the test independent of how the band was typed; its first
      // letter alone is compared.
      const QString band = d.Boiler->Band.trimmed().toUpper();
      if (!(band.startsWith(QLatin1Char('A')) || band.startsWith(QLatin1Char('B'))) ||
          d.Boiler->Condensing == 0)
        d.BoilerFail = true;
    }
  }
}
