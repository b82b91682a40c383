// Summer overheating (Appendix P) for the dwelling's present facing.
#include "Element.h"
#include "OlderGlassElements.h"
#include "Sap2005Run.h"
#include "common.h"
#include "uBuilding.h"

#include <array>

namespace {

constexpr int SummerMonth = 7;
constexpr double LowThermalMassLimit = 10;
// Mean summer external temperature [C] of the summer regions 0 to 8.
constexpr std::array<double, 9> SummerRegionTemperatures = {15.5, 17.0, 16.0, 15.5, 14.0,
                                                            14.0, 13.0, 12.0, 11.0};

} // namespace

// Needs Box[35], Box[55] and the dwelling volume from earlier steps, as the driver zeroes the
// boxes at the start of a run. Each call overwrites the summer results, so
// SummerOverheatingAllFacings can repeat it per facing and compare Tthreshold.
void SummerOverheating(TSap2005Run &Run) {
  const TSAP_V98_Dwelling &dw = Run.Dwelling;
  TSAP_Data &d = Run.D;
  // Ventilation heat loss: 4 air changes in 200 m3 give 0.33 * 4 * 200 = 264 W/K.
  d.HvSummer = 0.33 * d.OverheatingEnterAirChangeValue * d.DwellingVolume;
  d.HeatLossEoefficientUnderSummerConditions = d.Box[35] + d.HvSummer;
  const TOpeningOwner owner = dw.OpeningOwner();
  double gains = 0;
  const TElementCollection *elements = dw.GetElementCollection();
  // Without an element collection the loop is skipped and the solar gains stay 0.
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TElement &e = *elements->Objects(i);
    const TGlassCollection *openings = e.GlassCollection;
    for (int j = 0; openings && j < openings->Count(); ++j)
      if (const auto *o = dynamic_cast<const TGlassElementV98 *>(openings->Objects(j)))
        gains += o->getGSummerSolar(dw.SAP_981, false, e.CurtainWall, dw.V98SAPType, SummerMonth,
                                    dw.LocationInCountry, dw.GetBuildingFaces(), dw.getSAPVersion(),
                                    nullptr, owner);
  }
  d.TotalGSummerSolar = gains;
  d.TotalSummerGains = d.TotalGSummerSolar + d.Box[55];
  d.SummerGainLossRation = Over(d.TotalSummerGains, d.HeatLossEoefficientUnderSummerConditions);
  // A region outside the table is taken as region 0 in this same pass.
  if (d.OverheatingBuildingRegionz < 0 ||
      d.OverheatingBuildingRegionz >= int(SummerRegionTemperatures.size()))
    d.OverheatingBuildingRegionz = 0;
  d.TeSummer = SummerRegionTemperatures[std::size_t(d.OverheatingBuildingRegionz)];
  // Falls linearly to 0 at the limit, so there is no jump there: a TMP of 5 adds 2 - 0.2 * 5 = 1
  // K.
  d.DeltaTMass = d.OverheatingTMP < LowThermalMassLimit ? 2 - 0.2 * d.OverheatingTMP : 0;
  // For region 1, a gain/loss ratio of 4 and a TMP of 5: 17 + 4 + 1 = 22 C.
  d.Tthreshold = d.TeSummer + d.SummerGainLossRation + d.DeltaTMass;
}
