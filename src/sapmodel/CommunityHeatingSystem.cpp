/*
 * Fills the fixed code lists and implements the copying, resetting and describing of a community
 * heating system and its heat sources. A source stores only codes and looks the names up in lists
 * of its own when they are needed. The system owns its sources, so cloning it makes new source
 * objects, while the sub-network is shared by pointer. Questions about what the system includes
 * are answered from the source codes alone.
 */
#include "CommunityHeatingSystem.h"

#include "uDelphiFormat.h"

TSap10HeatSourceTypeList::TSap10HeatSourceTypeList() {
  // The position in this array is the code, so a new name goes at the end and the loop bound grows
  // with it. IncludesCHP, IncludesBoilers and IncludesHeatPumps rely on positions 1, 2 and 3.
  const char *names[] = {"", "CHP", "Boilers", "Heat pumps", "Waste heat", "Geothermal"};
  for (int code = 0; code < 6; ++code)
    FItems.push_back(std::make_unique<TSap10HeatSourceType>(code, QString::fromUtf8(names[code])));
}

TSap10HeatSourceType *TSap10HeatSourceTypeList::GetItem(std::int32_t aCode) const {
  for (const auto &item : FItems)
    if (item->Code() == aCode)
      return item.get();
  // The constructor adds code 0 first, so the front item is the blank type. A code such as 9
  // therefore gives an empty name and not a null pointer.
  return FItems.front().get();
}

TSap10CHPGenerationList::TSap10CHPGenerationList() {
  const struct {
    int code;
    // The codes jump from 0 to 81, so each row carries its own code instead of taking it from its
    // position.
    const char *name;
  } rows[] = {
      {0, ""},
      {81, "New CHP, export only."},
      {82, "New CHP, flexible operation."},
      {83, "New CHP, standard."},
      {84, "Existing CHP (2015+), export only."},
      {85, "Existing CHP (2015+), flexible operation."},
      {86, "Existing CHP (2015+),standard."},
      {87, "Existing CHP (pre-2015), export only."},
      {88, "Existing CHP (pre-2015), flexible operation."},
      {89, "Existing CHP (pre-2015), standard."},
  };
  for (const auto &row : rows)
    FItems.push_back(std::make_unique<TSap10CHPGeneration>(row.code, QString::fromUtf8(row.name)));
}

TCommunityHeatSource::TCommunityHeatSource()
    : FSap10HeatSourceTypesList(std::make_unique<TSap10HeatSourceTypeList>()),
      FSap10FuelList(std::make_unique<TSap10FuelList>()) {}

// A new value field must be added here by hand, or TCommunityHeatingSystem::Clone will lose it as
// well. The two lists hold the same fixed content in each source and need no copying.
void TCommunityHeatSource::Clone(const TCommunityHeatSource &aCommunityHeatSource) {
  FCHPElectricityGenerationCode = aCommunityHeatSource.FCHPElectricityGenerationCode;
  FDescription = aCommunityHeatSource.FDescription;
  FFuelTypeCode = aCommunityHeatSource.FFuelTypeCode;
  FHeatEfficiency = aCommunityHeatSource.FHeatEfficiency;
  FHeatFraction = aCommunityHeatSource.FHeatFraction;
  FHeatSourceTypeCode = aCommunityHeatSource.FHeatSourceTypeCode;
  FPCDFFuelIndex = aCommunityHeatSource.FPCDFFuelIndex;
  FPowerEfficiency = aCommunityHeatSource.FPowerEfficiency;
}

TSap10HeatSourceType *TCommunityHeatSource::HeatSourceType() const {
  return FSap10HeatSourceTypesList->GetItem(FHeatSourceTypeCode);
}

QString TCommunityHeatSource::DisplayString() const {
  // An unknown fuel code has been reported by GetFuel; the line then shows no fuel name.
  const TSap10Fuel *fuel = FSap10FuelList->GetFuel(FFuelTypeCode);
  QString result = Format(u"Source : %s  Fuel : %s  Heat fraction : %0.4f  Efficiency %0.4f%%"_qs,
                          HeatSourceType()->Name(), fuel ? fuel->ShortName() : QString(),
                          FHeatFraction, FHeatEfficiency);
  // Code 1 is CHP. The first text is passed as an argument and not joined to the format, because
  // it already contains a percent sign that would be read as a placeholder.
  if (FHeatSourceTypeCode == 1)
    result = Format(u"%s  CHP power efficiency : %0.4f"_qs, result, FPowerEfficiency);
  return result;
}

void TCommunityHeatingSystem::Clear() {
  FActive = false;
  // Destroys the sources, so pointers taken from HeatSources() are no longer valid after this.
  FHeatSources.clear();
  FCommunityHeatingUse = chuNotSet;
  FHeatDistributionTypeCode = -1;
  FHeatingDistributionLossFactor = 0;
  FHeatNetworkExisting = false;
  FHeatNetworkAssessedAsNew = false;
  FIsCommunityHeatingCylinderInDwelling = false;
  FSubHeatNetwork = nullptr;
}

void TCommunityHeatingSystem::Clone(const TCommunityHeatingSystem &aCommunityHeatingSystem) {
  // Without this test, cloning a system onto itself would clear the very list that is about to be
  // copied.
  if (&aCommunityHeatingSystem == this)
    return;
  const TCommunityHeatingSystem &other = aCommunityHeatingSystem;
  FActive = other.FActive;
  FCommunityHeatingUse = other.FCommunityHeatingUse;
  FHeatDistributionTypeCode = other.FHeatDistributionTypeCode;
  FHeatingDistributionLossFactor = other.FHeatingDistributionLossFactor;
  FHeatNetworkExisting = other.FHeatNetworkExisting;
  FHeatNetworkAssessedAsNew = other.FHeatNetworkAssessedAsNew;
  FIsCommunityHeatingCylinderInDwelling = other.FIsCommunityHeatingCylinderInDwelling;
  FSubHeatNetwork = other.FSubHeatNetwork;
  FHeatSources.clear();
  for (const auto &source : other.FHeatSources) {
    auto copy = std::make_unique<TCommunityHeatSource>();
    copy->Clone(*source);
    FHeatSources.push_back(std::move(copy));
  }
}

// Looks only at the source list: Active, the sub-network and the heat fractions play no part. With
// an empty list the answer is false for each code.
bool TCommunityHeatingSystem::Includes(int HeatSourceTypeCode) const {
  for (const auto &source : FHeatSources)
    if (source->HeatSourceTypeCode() == HeatSourceTypeCode)
      return true;
  return false;
}
