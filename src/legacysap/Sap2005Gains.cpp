// Internal and solar gains, mean internal temperature, degree-days and the space heating
// requirement, boxes (53) to (81), with the lighting energy.
#include "Element.h"
#include "OlderCalcHelpers.h"
#include "OlderGlassElements.h"
#include "Sap10CalcHelpers.h"
#include "Sap2005Run.h"
#include "SapTextCodes.h"
#include "common.h"
#include "uBuilding.h"

namespace {

constexpr double ScottishAssessedLowEnergyLightingFraction = 0.5;
constexpr int RangeCookerSubGroupA = 9;
constexpr int RangeCookerSubGroupB = 10;
constexpr int FirstTable4HeatingType = 1;
constexpr int LastTable4HeatingType = 7;
constexpr int FirstZoneControlType = 1;
constexpr int LastZoneControlType = 3;
// Equals the 68 days of 16-hour and 170 days of 9-hour heating that the micro-CHP branch starts
// from; the three numbers must stay in step.
constexpr int HeatingSeasonDays = 238;

// Passes each opening together with its parent element, because the callers need the element's
// CurtainWall flag. Missing collections and openings of another class are skipped.
template <class F> void ForEachOpening(const TSAP_V98_Dwelling &Dwelling, F &&Visit) {
  const TElementCollection *elements = Dwelling.GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TElement &e = *elements->Objects(i);
    const TGlassCollection *openings = e.GlassCollection;
    for (int j = 0; openings && j < openings->Count(); ++j)
      if (const auto *o = dynamic_cast<const TGlassElementV98 *>(openings->Objects(j)))
        Visit(e, *o);
  }
}

} // namespace

// The parabola reaches its lowest point near Gl = 0.095, where it gives about 0.96, so the
// constant continues it without a jump and keeps it from rising again. For Gl = 0.05 the result is
// 0.1305 - 0.497 + 1.433 = 1.0665.
double DaylightCorrectionC2(double Gl) {
  return Gl <= 0.095 ? 52.2 * Gl * Gl - 9.94 * Gl + 1.433 : 0.96;
}

// Reads Box[37], Box[38] and Box[52], which must be filled beforehand, and the system, controls
// and temperature adjustment that HeatingSystemsAndControls leaves in Run. The boxes are computed
// in dependency order: gains, useful gains, temperatures, degree-days, then the requirement.
void GainsTemperatureAndSpaceHeating(TSap2005Run &Run) {
  const TSAP_V98_Dwelling &dw = Run.Dwelling;
  TSAP_Data &d = Run.D;
  const TSAP_V9x_Data &v = Run.V;
  auto &Box = d.Box;
  const double tfa = d.TotalFloorArea();
  const bool scottishAssessed = dw.V98SAPType == ActualDER_V98SAPTypes && dw.Country == id_Scotland;
  // True for the Scottish ActualDER case and for Ratings runs outside Scotland. It is handed to
  // the access factor lookups of both the daylight and the solar sum, so the two stay consistent.
  const bool forDER =
      scottishAssessed || (dw.V98SAPType == Ratings_V98SAPTypes && dw.Country != id_Scotland);
  const TOpeningOwner owner = dw.OpeningOwner();

  Box[53] = CalcInternalGains(dw.Country, tfa);
  // The fixed fraction replaces the dwelling's own one only in the Scottish case, and only while
  // SupressLELOverWrite is off.
  const double lowEnergyFraction = scottishAssessed && !Run.SupressLELOverWrite
                                       ? ScottishAssessedLowEnergyLightingFraction
                                       : d.LowEnergyLightingFraction;
  d.C1 = 1 - 0.5 * lowEnergyFraction;
  double gl = 0;
  ForEachOpening(dw, [&](const TElement &e, const TGlassElementV98 &o) {
    // Doors add nothing to the daylight sum. The solar sum further down has no such test and
    // visits every opening.
    if (!IsWindowOrRooflight(o.WindowRooflightDoorElement))
      return;
    gl += 0.9 * o.getGlassArea() *
          o.getFrameFactor(id_LightTransmittanceType, e.CurtainWall, dw.V98SAPType, false) *
          o.getTransmittanceFactors(id_LightTransmittanceType) *
          o.getGlassSolarAccessFactorV98(id_LightAccessFactorTypes, dw.SAP_981, forDER,
                                         dw.V98SAPType, owner);
  });
  d.Gl = Over(gl, tfa);
  d.C2 = DaylightCorrectionC2(d.Gl);
  // El and DeltaEl split 9.3 * tfa * C2 by C1. For 100 m2, C2 = 0.96 and a low-energy fraction of
  // 0.5, C1 is 0.75, El is 669.6 and the saving DeltaEl is 223.2.
  d.El = 9.3 * tfa * d.C1 * d.C2;
  d.DeltaEl = 9.3 * tfa * (1 - d.C1) * d.C2;
  Box[140] = 0.15 * d.DeltaEl;
  Box[127] = CalcPumpAndFanGainsV98(Run.MainSystem.NumberOfPumps, v.PrimeHeatingGroup, d.VentType,
                                    d.PumpInHeatedSpace, d.OilPumpInHeatedSpace, v.PrimeFuelName(),
                                    d.DwellingVolume, d.SpecificFanPower, dw.SAP_981);
  // Turns kWh a year into a mean power in watts, as a year has 8760 hours: 876 kWh gives 100 W.
  Box[54] = Box[52] / 8.76;
  Box[55] = Box[53] + Box[127] + Box[54] - Box[140];

  double solar = 0;
  ForEachOpening(dw, [&](const TElement &e, const TGlassElementV98 &o) {
    solar += o.getZeroPointNineValue() * o.GetGains(e.CurtainWall, dw.V98SAPType, owner) *
             o.getGlassSolarAccessFactorV98(id_SolarAccessFactorTypes, dw.SAP_981, forDER,
                                            dw.V98SAPType, owner);
  });
  Box[65] = solar;
  Box[66] = Box[65] + Box[55];
  // The ratio of gains to heat loss sets the share of the gains that is useful: Box[68] is that
  // share and Box[69] the useful gains, which the temperature steps below use in place of the
  // total.
  Box[67] = Over(Box[66], Box[37]);
  Box[68] = CalcExpDecayFactor(Box[67]);
  Box[69] = Box[66] * Box[68];

  if (v.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump) {
    // No 24-hour temperature is given for the days of 24-hour heating: they add nothing.
    const int days16 = d.MicroCHPDays16InsteadOf9 - d.MicroCHPDays24InsteadOf16 + 68;
    const int days9 = 170 - d.MicroCHPDays16InsteadOf9 - d.MicroCHPDays24InsteadOf9;
    Box[70] = (days16 * d.T16 + days9 * d.T9) / HeatingSeasonDays;
  } else {
    const int heatingType = Run.MainSystem.Table4HeatingType;
    // The heating type is checked only when a main heating group is chosen; without one, an
    // out-of-range type simply leads to 0 in Box[70].
    if (v.PrimeHeatingGroup > id_UndefinedHeatingSystemGroup) {
      const TOlderHeatingRefusals refuse = Sap2005Refusals(Run);
      refuse.Require(Run.MainSystem, THeatingRole::MainSystem, hsfTable4HeatingType);
      if (heatingType < FirstTable4HeatingType || heatingType > LastTable4HeatingType)
        refuse.Table4HeatingTypeOutside(Run.MainSystem, THeatingRole::MainSystem, heatingType);
    }
    // Without a main heating system there is no living-area temperature to read.
    Box[70] = heatingType >= FirstTable4HeatingType && heatingType <= LastTable4HeatingType
                  ? InterpolateTableByValueA(heatingType, Box[38])
                  : 0;
  }
  Box[71] = Run.ControlTemperatureAdjustment;
  // Corrects for the temperature rise from useful gains relative to 4 degrees, scaled by
  // responsiveness. At responsiveness 1, a rise of 6 adds 0.4 and a rise of 3 takes off 0.2.
  Box[72] = (Over(Box[69], Box[37]) - 4) * 0.2 * Run.MainSystem.Responsiveness;
  Box[73] = Box[70] + Box[71] + Box[72];
  const int controlType = Run.MainControls.ControlCode;
  if (v.PrimeHeatingGroup > id_UndefinedHeatingSystemGroup) {
    const TOlderHeatingRefusals refuse = Sap2005Refusals(Run);
    refuse.Require(Run.MainControls, THeatingRole::MainControls, hcfControlCode);
    if (controlType < FirstZoneControlType || controlType > LastZoneControlType)
      refuse.Refuse(
          Run.MainControls, THeatingRole::MainControls,
          QStringLiteral("a control type (%1) outside the types 1 to 3").arg(controlType));
  }
  Box[74] = controlType >= FirstZoneControlType && controlType <= LastZoneControlType
                ? InterpolateTableByValueC(controlType, Box[38])
                : 0;
  Box[75] = Over(d.LivingArea, tfa);
  Box[76] = 1 - Box[75];
  // Box[74] is the temperature difference of the other rooms and applies only to their share of
  // the floor area. With 30 of 100 m2 as living area, 19 and a difference of 1.5 give 19 - 1.5 *
  // 0.7 = 17.95.
  Box[77] = Box[73] - Box[74] * Box[76];
  Box[78] = Over(Box[69], Box[37]);
  // The rise that the useful gains supply is taken off, which leaves the base temperature for the
  // degree-day lookup.
  Box[79] = Box[77] - Box[78];
  Box[80] = InterpolateTableByValue40(dw.Country, Box[79]);
  d.CommHeatFuelCosts.fill(0);
  // 0.024 converts degree-days times W/K into kWh (24 hours, 1000 W to the kW): 2000 degree-days
  // at 200 W/K give 9600 kWh.
  d.SpaceHeatingRequirement = 0.024 * Box[80] * Box[37];
  if ((Run.MainSystem.SubGroupCode == RangeCookerSubGroupA ||
       Run.MainSystem.SubGroupCode == RangeCookerSubGroupB) &&
      (v.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK ||
       v.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs))
    d.RangeCookerAdj = 1 - Over(d.RangeCookerEmissionFactor, d.RangeCookerHeatTransferToWater);
  // RangeCookerAdj is assigned here only in the branch above; otherwise the value it came in with
  // decides. At -1 or below the requirement stays unscaled, while 0.8 reduces 9600 to 7680.
  Box[81] = d.RangeCookerAdj > -1 ? d.RangeCookerAdj * d.SpaceHeatingRequirement
                                  : d.SpaceHeatingRequirement;
}
