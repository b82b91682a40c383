/*
 * Sets up the state that one worksheet calculation carries through its steps and answers their
 * wind-speed and fuel-id questions. The run refers to the dwelling's data instead of copying it,
 * so the dwelling must outlive the run, while the arguments and QuietMode are captured once at
 * construction.
 */
#include "uV99CalcContext.h"

#include "OlderFuelTable.h"
#include "OlderProductTables.h"
#include "common.h"
#include "uBuilding.h"

#include <array>

namespace {
// SAP 2009 Table U2 and SAP 2012 Table U2, UK average, January to December [m/s].
constexpr std::array<double, 12> Wind2009{5.4, 5.1, 5.1, 4.5, 4.1, 3.9,
                                          3.7, 3.7, 4.2, 4.5, 4.8, 5.1};
constexpr std::array<double, 12> Wind2012{5.1, 5.0, 4.9, 4.4, 4.3, 3.8,
                                          3.8, 3.7, 4.0, 4.3, 4.5, 4.7};

double MonthOf(const std::array<double, 12> &Table, int Month) {
  if (Month < 1 || Month > 12)
    throw std::out_of_range("Month outside 1 to 12");
  // The tables count from 0, so month 1 reads entry 0 and month 12 reads entry 11.
  return Table[std::size_t(Month - 1)];
}
} // namespace

TV99CalcServices &V99CalcServices() {
  static TV99CalcServices services;
  return services;
}

double UKWindSpeed2009(int Month) {
  return MonthOf(Wind2009, Month);
}
double UKWindSpeed2012(int Month) {
  return MonthOf(Wind2012, Month);
}

TV99CalcRun::TV99CalcRun(TSAP_V99_Dwelling &Dwelling, const TV99RecalcArgs &Arguments)
    : D(Dwelling), Data(*Dwelling.GetSAP_Data()), V9x(*Dwelling.GetSAP_V9x_Data()), Args(Arguments),
      Services(V99CalcServices()), Version(Dwelling.getSAPVersion()), Kind(Dwelling.V98SAPType),
      ForRHI(Arguments.ForRHI), Quiet(QuietMode) {}

bool TV99CalcRun::UsesPostcodeClimate() const {
  return Version == 992 &&
         (Kind == HeatDemand_V98_SAPTypes || Kind == EPCCostEmmAndPrimEnergy_V98_SAPType ||
          Kind == ImprovedEPCCostEmmAndPrimEnergy_V98SAPType);
}

double TV99CalcRun::WindSpeed(int Month) const {
  if (Version < 992)
    return UKWindSpeed2009(Month);
  // The district's array takes the month itself as its index, unlike the UK tables, which go
  // through MonthOf and its range check.
  if (UsesPostcodeClimate() && D.ATable171PostcodeRegion2012)
    return D.ATable171PostcodeRegion2012->WindSpeeds[Month];
  return UKWindSpeed2012(Month);
}

TOlderHeatingRefusals TV99CalcRun::Refusals() const {
  return TOlderHeatingRefusals(D, OlderHeatingTablesOf(Version));
}

int TV99CalcRun::FirstFuelID(const QString &FuelName, bool OffPeak) const {
  // FuelID matches by shared storage, so a name with equal text in another buffer lands here and
  // is matched by content. Once the eight entries are taken, further names are looked up at each
  // request.
  for (std::size_t i = 0; i < FuelIDCount; ++i)
    if (FuelIDs[i].OffPeak == OffPeak && FuelIDs[i].Name == FuelName)
      return FuelIDs[i].ID;
  const int id = GetV98FuelIDByName(FuelName, OffPeak);
  // A string over storage it does not own changes with that storage: the memo keeps a copy.
  if (FuelIDCount < FuelIDs.size())
    FuelIDs[FuelIDCount++] = {
        FuelName.data_ptr().isMutable() ? FuelName : QString(FuelName.constData(), FuelName.size()),
        OffPeak, id};
  return id;
}
