// The comparison of the DER with the TER and the zero-carbon assessment of an assessed
// dwelling, from its own results and those of its ratings dwelling.
#include "OlderFuelTable.h"
#include "SAP_Data.h"
#include "Sap2005Run.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"

#include <cmath>

namespace {

constexpr double SmallDwellingArea = 43; // [m2]
constexpr double SmallDwellingOccupancy = 1.464;
constexpr double ZeroCarbonHeatLossParameter = 0.8; // [W/m2K]

double &ZC(TSAP_Data &D, int n) {
  return D.ZCBoxes.at(std::size_t(n - 1));
}

// A "%0.2f" text as whole hundredths.
long long Hundredths(const QString &Text) {
  return std::llround(Text.toDouble() * 100);
}

} // namespace

bool DerAboveTer(TSAP_V98_Dwelling &Assessed) {
  // Without a TER there is nothing the DER can meet.
  if (!Assessed.HasTCER())
    return true;
  TSAP_V98_Dwelling &derSource =
      Assessed.Country == id_Scotland || !Assessed.RattingsSAP_V98_Dwelling
          ? Assessed
          : *Assessed.RattingsSAP_V98_Dwelling;
  const QString der = Format("%0.2f", derSource.ActualDCER);
  return Hundredths(Assessed.getTCERAsStr()) < Hundredths(der);
}

double ZeroCarbonOccupancy(double FloorArea) {
  if (FloorArea < SmallDwellingArea)
    return SmallDwellingOccupancy;
  return 2.844 * (1 - std::exp(-0.000391 * FloorArea * FloorArea));
}

void ZeroCarbonAssessment(TSAP_V98_Dwelling &Assessed, const TSAP_V98_Dwelling &Ratings) {
  TSAP_Data &d = *Assessed.SAP_Data();
  const TSAP_Data &r = *Ratings.SAP_Data();
  const bool chp = Assessed.SAP_V9x_Data()->PrimeHeatingGroup == id_zCommunityHeatingscheme &&
                   d.FractionHeatFromCHP != 0;
  const int b = chp ? 120 : 113;
  const double tfa = d.TotalFloorArea();
  ZC(d, 1) = r.Box[b];
  ZC(d, 4) = d.Box[b] - ZC(d, 1);
  const double n = ZeroCarbonOccupancy(tfa);
  ZC(d, 2) = Over(99.9 * std::pow(tfa * n, 0.4714) - 3.267 * tfa + 32.23 * n + 72.65, tfa);
  ZC(d, 3) = ZC(d, 1) + ZC(d, 2);
  ZC(d, 5) = Over(r.SavedBox115, tfa);
  ZC(d, 6) = d.ZCBox6;
  ZC(d, 7) = -ZC(d, 6) * GetV98FuelsRecord(id_ElectricityDisplacedFromGrid_V98FuelID).Emissions;
  ZC(d, 8) = ZC(d, 3) + ZC(d, 4) + ZC(d, 5) + ZC(d, 7);
  d.IsZeroCarbonDwellingHLPOK = d.Box[38] <= ZeroCarbonHeatLossParameter;
  d.IsZeroCarbonDwellingDEROK = ZC(d, 1) <= 0;
  d.IsZeroCarbonDwellingNETCO2OK = ZC(d, 8) <= 0;
  d.IsZeroCarbonDwelling =
      d.IsZeroCarbonDwellingHLPOK && d.IsZeroCarbonDwellingDEROK && d.IsZeroCarbonDwellingNETCO2OK;
}
