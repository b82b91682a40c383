/*
 * Weights each member's result figures by its floor area and turns them into group averages, pass
 * or fail verdicts and checks on the set. A member's figures arrive as text through one registered
 * hook, are parsed and summed as Q x A, and the sum is then divided by the total area. The sums
 * are worked out again from the member list at each call, so a changed member or result shows at
 * the next one.
 */
#include "uBuildingMultipleDwelling.h"

#include "common.h"
#include "uDelphiFormat.h"

#include <stdexcept>

namespace {

// A function-local static is built on first use, so the hook can be registered even during another
// file's static initialisation.
TCalcItemResultsHook &ResultsHook() {
  static TCalcItemResultsHook hook;
  return hook;
}

// dynamic_cast gives null for a null member too, so that case ends in the same exception.
const TSAP_10_Base_Dwelling &AsSap10(const TBuilding *member) {
  const auto *dwelling = dynamic_cast<const TSAP_10_Base_Dwelling *>(member);
  if (!dwelling)
    throw std::runtime_error("A member of the multiple dwelling is not a SAP 10 dwelling");
  return *dwelling;
}

TCalcItemResults ResultsOf(const TBuilding *member) {
  const TSAP_10_Base_Dwelling &dwelling = AsSap10(member);
  const TCalcItem *item = dwelling.SAP_10_Data() ? dwelling.SAP_10_Data()->CalcItem() : nullptr;
  // The item handed to the hook is null when the dwelling has no SAP 10 data or no CalcItem, so a
  // hook must cope with that.
  return ResultsHook() ? ResultsHook()(item) : TCalcItemResults{};
}

double FloorAreaOf(const TBuilding *member) {
  const TSAP_Data *data = AsSap10(member).GetSAP_Data();
  return data ? data->TotalFloorArea() : 0.0;
}

// Sum of Q x A over the members, in list order.
template <class F> double SumTimesArea(const std::vector<TBuilding *> &members, F value) {
  // Members of 90 m2 at 12.0 and 60 m2 at 17.0 give 1080 + 1020 = 2100, an average of 2100 / 150 =
  // 14.0.
  double total = 0;
  for (const TBuilding *member : members)
    total += StrToFloat(value(ResultsOf(member))) * FloorAreaOf(member);
  return total;
}

} // namespace

void SetCalcItemResultsHook(TCalcItemResultsHook Hook) {
  ResultsHook() = std::move(Hook);
}

TCalcItemResults MemberCalcItemResults(const TBuilding *Member) {
  return ResultsOf(Member);
}

TBaseMultipleDwelling::TBaseMultipleDwelling() {
  BuildingType = id_MultipleDwellingBuilding;
}

double TSAP10MultipleDwelling::getTotalFloorArea() {
  double total = 0;
  for (const TBuilding *member : DwellingsCollection())
    total += FloorAreaOf(member);
  MultipleDwellingsTotalFloorArea = total;
  return total;
}

double TSAP10MultipleDwelling::GetTotalDERxFloorArea() {
  FTotalDERxFloorArea =
      SumTimesArea(DwellingsCollection(), [](const TCalcItemResults &r) { return r.FDER; });
  return FTotalDERxFloorArea;
}

double TSAP10MultipleDwelling::GetTotalTERxFloorArea() const {
  return SumTimesArea(DwellingsCollection(), [](const TCalcItemResults &r) { return r.FTER; });
}

double TSAP10MultipleDwelling::GetTotalDFEExFloorArea() {
  FTotalDFEExFloorArea =
      SumTimesArea(DwellingsCollection(), [](const TCalcItemResults &r) { return r.FDFEE; });
  return FTotalDFEExFloorArea;
}

double TSAP10MultipleDwelling::GetTotalTFEExFloorArea() {
  FTotalTFEExFloorArea =
      SumTimesArea(DwellingsCollection(), [](const TCalcItemResults &r) { return r.FTFEE; });
  return FTotalTFEExFloorArea;
}

// The sum of Q x A first, the floor area second.
double TSAP10MultipleDwelling::getAverageDER() {
  const double s = GetTotalDERxFloorArea();
  return Over(s, getTotalFloorArea());
}

double TSAP10MultipleDwelling::getAverageTER() {
  const double s = GetTotalTERxFloorArea();
  return Over(s, getTotalFloorArea());
}

double TSAP10MultipleDwelling::getAverageDFEE() {
  const double s = GetTotalDFEExFloorArea();
  return Over(s, getTotalFloorArea());
}

double TSAP10MultipleDwelling::getAverageTFEE() {
  const double s = GetTotalTFEExFloorArea();
  return Over(s, getTotalFloorArea());
}

// Equal values pass after rounding: a DER of 14.004 against a TER of 14.00 compares 14.00 with
// 14.00.
bool TSAP10MultipleDwelling::getDERPassFailAsBool() {
  return Round2DP(getAverageTER()) >= Round2DP(getAverageDER());
}

bool TSAP10MultipleDwelling::getDFEEPassFailAsBool() {
  return Trunc(100 * getAverageTFEE()) > Trunc(100 * getAverageDFEE());
}

QString TSAP10MultipleDwelling::getDERPassFail() {
  return getDERPassFailAsBool() ? QStringLiteral("Pass") : QStringLiteral("Fail");
}

QString TSAP10MultipleDwelling::getDFEEPassFail() {
  return getDFEEPassFailAsBool() ? QStringLiteral("Pass") : QStringLiteral("Fail");
}

// A member without a result counts too, as a default TCalcItemResults is not valid.
int TSAP10MultipleDwelling::GetDwellingsWithErrors() const {
  int count = 0;
  for (const TBuilding *member : DwellingsCollection())
    if (!ResultsOf(member).IsValid)
      ++count;
  return count;
}

// The first member with a defined country sets the reference; an empty group matches.
bool TSAP10MultipleDwelling::GetCountriesMatch() const {
  Countries reference = id_UndefinedCountry;
  for (const TBuilding *member : DwellingsCollection()) {
    if (reference == id_UndefinedCountry)
      reference = member->Country;
    else if (member->Country != reference)
      return false;
  }
  return true;
}

bool TSAP10MultipleDwelling::getShowTFEEandDFEE() const {
  for (const TBuilding *member : DwellingsCollection())
    if (member->Country == id_England)
      return true;
  return false;
}
