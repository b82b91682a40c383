/*
 * Turns one comma-separated product line into a record by walking it once with a field cursor
 * against constexpr rows that give a field's kind and its target member. The rows are positional:
 * their order is the column order of the line, so a row added, dropped or moved shifts what the
 * later members receive. Where a product has several formats, the table header picks the rows, and
 * a header that matches none gets a default layout. Blocks that repeat after the fixed fields are
 * either parsed at once, as for heat pumps, or left in the stored text and read on request by
 * field number. Those later reads need the raw line, and for the newer formats the header too,
 * exactly as they were passed in.
 */
#include "OlderProductRecords.h"

#include "ProductRecordFields.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uDelphiFormat.h"

// Works in fractions and turns them into per cent at the end. With 10 of fuel in, 5 of heat to
// water and 3 to the room, full is 0.8; without part-power figures part is 0.76, and the result is
// 78. Both part-power heats must be above zero for the measured value to count, so a field that
// did not read (-1) also leads to the 95% rule.
double TBoiler2005::FullAndPartPowerEfficiency() const {
  const double full = Over(HeatToWaterAtFullPower + HeatToRoomAtFullPower, FuelInAtFullPower);
  // Without part-power figures the part-power efficiency is taken as 95% of the full.
  const double part = HeatToWaterAtPartPower > 0 && HeatToRoomAtPartPower > 0
                          ? Over(HeatToWaterAtPartPower + HeatToRoomAtPartPower, FuelInAtPartPower)
                          : 0.95 * full;
  return (full + part) / 2 * 100;
}

double TBoiler2005::getEfficiencyz() const {
  // The test is "0 or below" because a figure can be absent in two ways: 0 in a record that never
  // received one, and -1 for a field that did not read.
  if (TableStr == QLatin1String("$121,221") && PrivEfficiency <= 0) {
    return FullAndPartPowerEfficiency();
  }
  // Other tables get the stored value as it is, so callers can meet 0 or -1. A "$141,241" line
  // gives 0, since its layout has no row for this member.
  return PrivEfficiency;
}

QString THeatingControl::getSummaryStr() const {
  // The raw line decides, not the names: formatting three empty names would give two spaces
  // instead of an empty text.
  if (FOriginalStr.isEmpty())
    return QString();
  return Format(u"%s %s %s"_qs, FBrand, FModel, FQuaifier);
}

std::int32_t THeatingControl::getHeatGeneratorControlRequirementsAsInt() const {
  // The line's field is kept as text (fkText) so that its digits can be read in base 16 here: "10"
  // gives 16, not 10.
  return HexStrToInt(FHeatGeneratorControlRequirements);
}

namespace {

using namespace productfields;
using B = TBoiler2005;
using HC = THeatingControl;
using HP = THeatPump2009;
using CM = TCentralMEV_MVHR;
using CM9 = TCentralMEV_MVHR_2009;
using DM = TDeCentralMEV;
using DM9 = TDeCentralMEV_2009;

// An exact comparison of the whole header, dollar sign and comma included; a header that differs
// in one character counts as another format and takes the caller's default branch.
bool IsTable(const QString &Table, const char *Header) {
  return Table == QLatin1String(Header);
}

// ---- Boilers of the 2005 database ----
// Every layout begins with the index, the names and the fuel, and ends with Updated.

constexpr TFieldRow<B> Boiler2005Head[] = {
    IndexAndManuRef<B>, MakerModelAndID<B>, {fkInt, &B::Fuel}};

// "$103,206": gas and oil boilers.
constexpr TFieldRow<B> Boiler2005GasOil[] = {
    Boiler2005Head,
    {fkInt, &B::Mounting},
    {fkInt, &B::Exposure},
    {fkInt, &B::Maintype},
    CondensingToOutputHi<B>,
    {fkText, &B::Band},
    {fkText, &B::BoilerClass},
    {fkReal, &B::PrivEfficiency},
    CategoryToElect2<B>,
    StoreTypeToStoreVol<B>,
    InsulationAndStoreLoss<B>,
    {fkInt, &B::KeepHot},
    {fkInt, &B::khTimer},
    {fkReal, &B::khPower},
    {fkText, &B::Updated},
};

// "$121,221": solid-fuel boilers.
constexpr TFieldRow<B> Boiler2005SolidFuel[] = {
    Boiler2005Head,        {fkInt, &B::Maintype},
    FlueTypeToOutputHi<B>, {fkReal, &B::BoilerPowerAtMinBurnRate},
    {fkText, &B::Band},    SolidFuelTests<B>,
    {fkText, &B::Updated},
};

// "$131,231": range-cooker boilers.
constexpr TFieldRow<B> Boiler2005RangeCooker[] = {
    Boiler2005Head,
    RangeCooker2005Body<B>,
    {fkText, &B::Updated},
};

// One of the four plant-size groups of "$141,241".
constexpr TFieldRow<B::TCogenGroup> CogenGroupFields[] = {
    {fkReal, &B::TCogenGroup::CogenPlantSizeRatio},
    {fkReal, &B::TCogenGroup::CogenAnnualHeatGeneratedForSpaceHeating},
    {fkReal, &B::TCogenGroup::CogenAnnualHeatGeneratedForDHW},
    {fkReal, &B::TCogenGroup::CogenAuxHeatRequired},
    {fkReal, &B::TCogenGroup::CogenHeatingSeasonThermalEff},
    {fkReal, &B::TCogenGroup::CogenSummerSeasonThermalEff},
    {fkReal, &B::TCogenGroup::CogenHeatingSeasonElecConsumed},
    {fkReal, &B::TCogenGroup::CogenSummerSeasonElecConsumed},
    {fkInt, &B::TCogenGroup::CogenDaysOfExcessHeating16_9hrs},
    {fkInt, &B::TCogenGroup::CogenDaysOfExcessHeating24_9hrs},
    {fkInt, &B::TCogenGroup::CogenDaysOfExcessHeating24_16hrs},
};

// Stands as a single row in the layout below but consumes 4 groups of 11 fields, 44 in all, in the
// order A, B, C, D. The Updated row after it depends on the cursor having passed all of them.
void ReadCogenGroups(TFieldCursor &f, B &b) {
  for (B::TCogenGroup *g : {&b.A_, &b.B_, &b.C_, &b.D_})
    ReadFields(f, CogenGroupFields, *g);
}

// "$141,241": micro-cogeneration, then the groups A to D.
constexpr TFieldRow<B> Boiler2005Cogen[] = {
    Boiler2005Head,
    {fkInt, &B::Maintype},
    {fkInt, &B::Condensing},
    {fkInt, &B::FlueType},
    {fkReal, &B::CogenPackagePowerBottom},
    {fkReal, &B::CogenPackagePowerTop},
    {fkText, &B::Band},
    {fkText, &B::BoilerClass},
    {fkInt, &B::CogenDHWService},
    {fkInt, &B::CogenSeperateDHWStore},
    {fkInt, &B::CogenSeperateCirculator},
    ReadCogenGroups,
    {fkText, &B::Updated},
};

// Any other header: the eleventh field is Updated.
constexpr TFieldRow<B> Boiler2005OtherRows[] = {Boiler2005Head, {fkText, &B::Updated}};
// Kept out of the table of layouts because the constructor passes it separately, by address, as
// the fallback for a header that is not listed.
constexpr TLineLayout<B> Boiler2005Other = Layout("", Boiler2005OtherRows);

// A format is recognised only through its entry here. Rows without an entry are not used, and
// lines with that header are read as Boiler2005Other.
constexpr TLineLayout<B> Boiler2005Layouts[] = {
    Layout("$103,206", Boiler2005GasOil),
    Layout("$121,221", Boiler2005SolidFuel),
    Layout("$131,231", Boiler2005RangeCooker),
    Layout("$141,241", Boiler2005Cogen),
};

// ---- Heat pumps of the 2009 and 2012 databases ----

constexpr TFieldRow<HP> HeatPumpWaterHeating[] = {
    {fkInt, &HP::DataQuality},
    {fkInt, &HP::Fuel},
    {fkInt, &HP::EmitterType},
    {fkInt, &HP::FlueType},
    {fkInt, &HP::HeatSource},
    {fkInt, &HP::ServiceProvision},
    {fkInt, &HP::HWVessel},
    {fkReal, &HP::VesselVolume},
    {fkReal, &HP::VesselHeatLoss},
    {fkReal, &HP::VesselHeatExchangerArea},
    {fkText, &HP::EnergyEfficiencyClass},
    {fkReal, &HP::zWaterHeatingEfficiency_Schedule2},
    {fkReal, &HP::NetSpecificElectricityConsumed_Schedule2},
    {fkReal, &HP::WaterHeatingEfficiency_Schedule3},
    {fkReal, &HP::NetSpecificElectricityConsumed_Schedule3},
};
// Separate from the water-heating rows because "$362,464" has a field between the two. The number
// of plant size ratios must stay the last row: the constructor takes whatever follows it as the
// plant size block.
constexpr TFieldRow<HP> HeatPumpSpaceHeating[] = {
    {fkInt, &HP::Reversible},
    {fkReal, &HP::EER},
    {fkReal, &HP::MaximumOutput},
    {fkText, &HP::FHeatingDuration},
    {fkText, &HP::MEV_or_MVHR_ProductIndex},
    {fkInt, &HP::CompensatorEffect},
    {fkInt, &HP::SeparateCirculator},
    {fkInt, &HP::NumberOfAirFlowRates},
    {fkReal, &HP::Air_flow_rate_1},
    {fkReal, &HP::Air_flow_rate_2},
    {fkReal, &HP::Air_flow_rate_3},
    {fkInt, &HP::Number_of_plant_size_ratios},
};

// "$361,462" (and any header but "$362,464").
constexpr TFieldRow<HP> HeatPump2009Fields[] = {
    IndexAndManuRef<HP>,
    HeatPumpNames<HP>,
    HeatPumpWaterHeating,
    HeatPumpSpaceHeating,
};
// "$362,464": a status after ManuRef, the control capabilities before Reversible.
constexpr TFieldRow<HP> HeatPump2012Fields[] = {
    IndexAndManuRef<HP>,
    {fkInt, &HP::Status},
    HeatPumpNames<HP>,
    HeatPumpWaterHeating,
    {fkText, &HP::ControlCapabilities},
    HeatPumpSpaceHeating,
};

// ---- Mechanical ventilation of the 2005 and 2009/2012 databases ----

// "$321,421".
constexpr TFieldRow<CM> CentralMEV2005Fields[] = {
    IndexAndManuRef<CM>,
    ManuNameAndModel<CM>,
    {fkInt, &CM::MainType},
    {fkInt, &CM::DuctingType},
    {fkInt, &CM::ExhaustConfigsTested},
};

// Shared by both formats, with Updated ahead of the names. The two fields that "$323,426" adds
// around this body move its first tested configuration from field 16 to field 18, so a change here
// also has to be made in getOffsetToTestConfig.
constexpr TFieldRow<CM9> CentralMEV2009Body[] = {
    {fkText, &CM9::Updated},     ManuNameAndModel<CM9>,
    {fkInt, &CM9::MainType},     {fkInt, &CM9::IntegralOnly},
    {fkInt, &CM9::DuctingType},  {fkInt, &CM9::TestDuctSize},
    {fkInt, &CM9::SummerByPass}, {fkInt, &CM9::ExhaustConfigsTested},
};
// "$321,425" (and any header but "$323,426").
constexpr TFieldRow<CM9> CentralMEV2009Fields[] = {IndexAndManuRef<CM9>, CentralMEV2009Body};
// "$323,426": a status after ManuRef and the basis of the test flow rates after the count.
constexpr TFieldRow<CM9> CentralMEV2012Fields[] = {
    IndexAndManuRef<CM9>,
    {fkInt, &CM9::CentralMEV_StatusFlag},
    CentralMEV2009Body,
    {fkText, &CM9::TestFlowRatesBasis},
};

constexpr TFieldRow<DM> DeCentralMEVTail[] = {
    {fkInt, &DM::MainType},
    {fkInt, &DM::DuctingType},
    {fkInt, &DM::ConfigsTested},
};
// Table 322 in format 422.
constexpr TFieldRow<DM> DeCentralMEV2005Fields[] = {
    IndexAndManuRef<DM>,
    ManuNameAndModel<DM>,
    DeCentralMEVTail,
};
// Updated comes before the names here, while the format 422 rows have no such field. That one
// field is why the fan power of the first configuration moves from field 14 to field 16 together
// with the longer block.
constexpr TFieldRow<DM9> DeCentralMEV2009Body[] = {
    {fkText, &DM9::Updated},
    ManuNameAndModel<DM9>,
    DeCentralMEVTail,
};
// "$322,424" (and any header but "$322,427").
constexpr TFieldRow<DM9> DeCentralMEV2009Fields[] = {IndexAndManuRef<DM9>, DeCentralMEV2009Body};
// "$322,427": a status after ManuRef.
constexpr TFieldRow<DM9> DeCentralMEV2012Fields[] = {
    IndexAndManuRef<DM9>,
    {fkInt, &DM9::DeCentralMEV_StatusFlag},
    DeCentralMEV2009Body,
};

} // namespace

// ---- Boilers of the 2005 database ----

TBoiler2005::TBoiler2005(const QString &Table, const QString &TestLine) {
  TableStr = Table;
  OriginalStr = TestLine;
  TFieldCursor f(TestLine);
  // A header outside the four listed layouts yields Boiler2005Other, so there is a layout to
  // dereference in either case.
  ReadFields(f, *FindLayout(Boiler2005Layouts, Table, &Boiler2005Other), *this);
}

// ---- Heating controls of the 2012 database ----

constexpr TFieldRow<HC> THeatingControl::MakerAndModelFields[6] = {
    {fkText, &HC::FManu},     {fkText, &HC::FBrand},     {fkText, &HC::FModel},
    {fkText, &HC::FQuaifier}, {fkText, &HC::FFirstyear}, {fkText, &HC::FLastyear},
};

// "$371,471" (and any other header).
constexpr TFieldRow<HC> THeatingControl::LineFields[] = {
    {fkInt, &HC::FIndex},
    {fkInt, &HC::FManuRef},
    {fkInt, &HC::FHeatingControlStatus},
    {fkText, &HC::FUpdated},
    MakerAndModelFields,
    {fkInt, &HC::FControllerType},
    {fkInt, &HC::FHeatingSystemCategory},
    {fkInt, &HC::FFuel},
    {fkText, &HC::FHeatGeneratorControlRequirements},
    {fkRealOr0, &HC::FEfficiencyAdjustmentForBoiler},
    {fkReal, &HC::FHoursHeatingOff},
    {fkInt, &HC::FDelayedStart},
};

THeatingControl::THeatingControl(const QString &Table, const QString &TestLine) {
  // Virtual dispatch does not reach a derived class from a base constructor, and the qualified
  // name makes that plain. A derived control with its own Update has to call it from its own
  // constructor.
  THeatingControl::Update(Table, TestLine);
}

// Also works on a record already in use: header and raw line are replaced together with the parsed
// fields, so the three keep describing the same product. The header is stored but does not select
// the rows.
void THeatingControl::Update(const QString &Table, const QString &TestLine) {
  FTableStr = Table;
  FOriginalStr = TestLine;
  TFieldCursor f(TestLine);
  ReadFields(f, LineFields, *this);
}

// ---- Heat pumps of the 2009 and 2012 databases ----

THeatPump2009::THeatPump2009(const QString &Table, const QString &TestLine) {
  TableStr = Table;
  OriginalStr = TestLine;
  TFieldCursor f(TestLine);
  if (IsTable(Table, "$362,464"))
    ReadFields(f, HeatPump2012Fields, *this);
  else
    ReadFields(f, HeatPump2009Fields, *this);
  // Taken before the early return and before the numbers are read, so the text holds the whole
  // block even when the ratio count is 0 or unreadable.
  PlantSizeData = f.Rest();

  // A rate count of 0, 1 or -1 (unreadable) means one set of values. The counts are widened to 64
  // bits because their product can exceed 32 bits: 100000 times 100000 is 10000000000.
  const std::int64_t r = NumberOfAirFlowRates < 2 ? 1 : NumberOfAirFlowRates;
  // With no positive ratio count the four arrays stay empty, without even the unused index 0, so a
  // reader must check their size before indexing.
  const std::int64_t p = Number_of_plant_size_ratios;
  if (p <= 0)
    return;
  // Four fields for each air-flow rate and plant size ratio.
  CheckGroupCount("Plant size block", r * p, 4, 0, f.Left());
  // Allocated only after the count check, so a count larger than the line can hold raises before
  // it sizes any memory. The extra element makes room for indices from 1: 3 rates and 10 ratios
  // need 120 fields and give each array 4 rows of 11.
  const std::vector<double> zeros(std::size_t(p) + 1, 0.0);
  for (auto *a : {&HeatPumpPlantSizeRatios, &HeatPumpSpaceHeatingEffs,
                  &HeatPumpNetSpecificEllecConsumedSpaceHeating, &HeatPumpRunningHours})
    a->assign(std::size_t(r) + 1, zeros);
  // The ratio runs fastest: all ratios of rate 1 come first, then those of rate 2. With 10 ratios,
  // rate 2 and ratio 3 take fields 49 to 52 of the block, as 4 * (10 + 2) = 48 fields precede
  // them.
  for (std::size_t i = 1; i <= std::size_t(r); ++i)
    for (std::size_t j = 1; j <= std::size_t(p); ++j) {
      // Each read takes the next field, so these four statements must keep the order of the
      // columns.
      HeatPumpPlantSizeRatios[i][j] = f.Real();
      HeatPumpSpaceHeatingEffs[i][j] = f.Real();
      HeatPumpNetSpecificEllecConsumedSpaceHeating[i][j] = f.Real();
      HeatPumpRunningHours[i][j] = f.Real();
    }
}

// ---- Mechanical ventilation of the 2005 and 2009/2012 databases ----

TCentralMEV_MVHR::TCentralMEV_MVHR(const QString &Table, const QString &TestStr) {
  TableStr = Table;
  OriginalStr = TestStr;
  TFieldCursor f(TestStr);
  ReadFields(f, CentralMEV2005Fields, *this);
  // The configuration readers walk the blocks of four that follow.
  CheckGroupCount("Exhaust configurations tested", ExhaustConfigsTested, 4, 0, f.Left());
}

TCentralMEV_MVHR_2009::TCentralMEV_MVHR_2009(const QString &Table, const QString &TestStr) {
  TableStr = Table;
  OriginalStr = TestStr;
  const bool is426 = IsTable(Table, "$323,426");
  TFieldCursor f(TestStr);
  if (is426)
    ReadFields(f, CentralMEV2012Fields, *this);
  else
    ReadFields(f, CentralMEV2009Fields, *this);
  // The check uses the fields left after the fixed ones, and its block size must agree with the
  // step in getOffsetToTestConfig. Seven configurations of "$323,426" need 42 remaining fields.
  CheckGroupCount("Exhaust configurations tested", ExhaustConfigsTested, is426 ? 6 : 5, 0,
                  f.Left());
}

TDeCentralMEV::TDeCentralMEV(const QString &StringToParse) {
  OriginalStr = StringToParse;
  TFieldCursor f(StringToParse);
  ReadFields(f, DeCentralMEV2005Fields, *this);
}

TDeCentralMEV_2009::TDeCentralMEV_2009(const QString &Table, const QString &PassedStringToParse) {
  TableStr = Table;
  OriginalStr = PassedStringToParse;
  TFieldCursor f(PassedStringToParse);
  if (IsTable(Table, "$322,427"))
    ReadFields(f, DeCentralMEV2012Fields, *this);
  else
    ReadFields(f, DeCentralMEV2009Fields, *this);
}

// ---- Configuration readers of the ventilation records ----

namespace {

// Field n (from 1) of the raw line as a real: what of it reads as a number, 0 when empty.
double LineReal(const QString &Line, int n) {
  // Reads the stored text afresh on each call. An empty field gives 0 here, whereas the
  // constructors mark a field that does not read with -1.
  return GetFieldAsFloat(Line, QLatin1Char(','), n);
}

} // namespace

// The number of wet rooms is used as a position and is not looked up in the line: 3 wet rooms read
// field 22, and getEfficiency reads field 23 beside it. This relies on the blocks standing in
// order of wet rooms without gaps.
double TCentralMEV_MVHR::zgetSPF(int NumberOfWetRooms) const {
  return LineReal(OriginalStr, 4 * NumberOfWetRooms + 10);
}

double TCentralMEV_MVHR::getEfficiency(int NumberOfWetRooms) const {
  return LineReal(OriginalStr, 4 * NumberOfWetRooms + 11);
}

int TCentralMEV_MVHR_2009::getOffsetToTestConfig(int NumberOfWetRooms) const {
  const bool is426 = IsTable(TableStr, "$323,426");
  // Stays -1 when nothing matches, which includes a configuration count of 0 or -1, since the loop
  // then does not run.
  int result = -1;
  for (int i = 0; i < ExhaustConfigsTested; ++i) {
    // Blocks in "$321,425" start at fields 16, 21 and 26, in "$323,426" at 18, 24 and 30. There is
    // no early exit, so when two blocks have the same number of wet rooms the later one wins.
    const int first = is426 ? 18 + 6 * i : 16 + 5 * i;
    if (GetFieldAsInt(OriginalStr, QLatin1Char(','), first) == NumberOfWetRooms)
      result = first;
  }
  return result;
}

double TCentralMEV_MVHR_2009::zgetSPF(int NumberOfWetRooms) const {
  const int offset = getOffsetToTestConfig(NumberOfWetRooms);
  // Without this return the -1 would be used as an offset, and -1 + 3 would read field 2, which
  // belongs to the head of the line.
  if (offset < 0)
    return 0;
  // Fan power is the last but one field of the block and efficiency the last. The second block
  // gives fields 24 and 25 in "$321,425", and fields 28 and 29 in "$323,426".
  return LineReal(OriginalStr, offset + (IsTable(TableStr, "$323,426") ? 4 : 3));
}

double TCentralMEV_MVHR_2009::getEfficiency(int NumberOfWetRooms) const {
  const int offset = getOffsetToTestConfig(NumberOfWetRooms);
  if (offset < 0)
    return 0;
  return LineReal(OriginalStr, offset + (IsTable(TableStr, "$323,426") ? 5 : 4));
}

// The tested configurations follow the fixed fields in blocks: number, label, fan power (2005);
// number, flow, label, fan power (2009 and 2012, after one more fixed field in "$322,427"). The
// fan power of configuration n is the last field of block n, as the published files lay it out.
double TDeCentralMEV::getEfficiency(int NumberOfWetRooms) const {
  // The argument counts blocks from 1 and is not compared with the number stored in the block: 1,
  // 2 and 3 read fields 14, 17 and 20.
  return LineReal(OriginalStr, 3 * (NumberOfWetRooms - 1) + 14);
}

double TDeCentralMEV_2009::getEfficiency(int NumberOfWetRooms) const {
  // Also a position and not a search, unlike the centralised 2009 units. Configurations 1 and 2
  // are at fields 16 and 20, or at 17 and 21 for "$322,427", whose status field comes earlier in
  // the line.
  return LineReal(OriginalStr,
                  4 * (NumberOfWetRooms - 1) + 16 + (IsTable(TableStr, "$322,427") ? 1 : 0));
}

// ---- The SAP 2001 boiler database ----

namespace {

using BO = TBoiler;

// The order runs across each line of the table, then down, for 39 fields. Temp is read as an
// integer although its member is a double.
constexpr TFieldRow<BO> Boiler2001Fields[] = {
    {fkInt, &BO::Index},        {fkInt, &BO::ManuRef},     {fkText, &BO::Manu},
    {fkText, &BO::Model},       {fkText, &BO::Quaifier},   {fkText, &BO::ID},
    {fkText, &BO::Firstyear},   {fkText, &BO::Lastyear},   {fkInt, &BO::Fuel},
    {fkInt, &BO::Mounting},     {fkInt, &BO::Exposure},    {fkInt, &BO::Maintype},
    {fkInt, &BO::Condensing},   {fkInt, &BO::FlueType},    {fkInt, &BO::FanAssist},
    {fkReal, &BO::OutputLo},    {fkReal, &BO::OutputHi},   {fkText, &BO::Band},
    {fkText, &BO::BoilerClass}, {fkReal, &BO::Efficiency}, {fkInt, &BO::Category},
    {fkInt, &BO::TestGas},      {fkReal, &BO::Equation},   {fkInt, &BO::Ignition},
    {fkInt, &BO::Burner},       {fkReal, &BO::Elect1},     {fkReal, &BO::Elect2},
    {fkInt, &BO::StoreType},    {fkInt, &BO::LossInTest},  {fkInt, &BO::SepStore},
    {fkReal, &BO::StoreVol},    {fkReal, &BO::InsThick},   {fkInt, &BO::InsType},
    {fkInt, &BO::Temp},         {fkReal, &BO::StoreLoss},  {fkInt, &BO::KeepHot},
    {fkInt, &BO::khTimer},      {fkReal, &BO::khPower},    {fkText, &BO::Updated},
};

// ---- Community heat networks of the 2012 database ----

using CH = TComHeatingNetwork;

// The fkSkip rows step over fields that the record does not keep, so that the rows after them stay
// aligned: Year is field 18, the loss factor 26, the pumping energy 28 and the number of heat
// sources 31. That count must remain last, because the text after it becomes the heat source
// groups.
constexpr TFieldRow<CH> HeatNetwork2012Fields[] = {
    {fkInt, &CH::Index},
    {fkText, &CH::CommunityHeatNetworkVersionNumber},
    {fkText, &CH::Updated},
    {fkText, &CH::Description},
    {fkText, &CH::ValidityEndDate},
    {fkText, &CH::CommunityHeatNetworkName},
    {fkText, &CH::Postcode},
    {fkText, &CH::Locality},
    {fkText, &CH::Town},
    {fkText, &CH::AdministrativeArea},
    {fkText, &CH::DateOfInitialOperation},
    {fkText, &CH::TotalNumberOfDwellingsIncluded},
    {fkText, &CH::NumberOfFlats},
    {fkText, &CH::NondomesticFloorAreaConnected},
    {fkText, &CH::TotalNumberOfExistingDwellings},
    {fkInt, &CH::ServiceProvision},
    {fkInt, &CH::ProvisionalOrActualData},
    {fkText, &CH::Year},
    {fkSkip, 7},
    {fkReal, &CH::DistributionLossFactor},
    {fkSkip, 1},
    {fkReal, &CH::PumpingElectricalEnergyPerDwelling},
    {fkSkip, 2},
    {fkInt, &CH::NumberOfHeatSources},
};

} // namespace

TBoiler::TBoiler(const QString &StringToParse) {
  OriginalStr = StringToParse;
  TFieldCursor f(StringToParse);
  ReadFields(f, Boiler2001Fields, *this);
}

TComHeatingNetwork::TComHeatingNetwork(const QString &Table, const QString &TestLine) {
  TableStr = Table;
  OriginalStr = TestLine;
  TFieldCursor f(TestLine);
  ReadFields(f, HeatNetwork2012Fields, *this);
  // Group field numbers count from the start of this remainder and not from the start of the line,
  // so fixed fields can be added without touching the accessors.
  GroupValuesStr = f.Rest();
}

QString TComHeatingNetwork::getSummaryStr() const {
  // Tests the raw line because a blank record would otherwise give a single space.
  if (OriginalStr.isEmpty())
    return QString();
  return Format(u"%s %s"_qs, ValidityEndDate, Description);
}

QString TComHeatingNetwork::GroupField(int g, int k) const {
  // Groups count from 0 but fields from 1, hence the offset of 1. The heat efficiency (k = 3) of
  // the second source (g = 1) is field 1 + 8 + 3 = 12.
  return GetField(GroupValuesStr, QLatin1Char(','), OffsetToGroups + g * GroupsFieldCount + k);
}

std::int32_t TComHeatingNetwork::getHeatSourceCode(int g) const {
  // The code opens its group, so k is 0: sources 0 and 1 read fields 1 and 9.
  return GetFieldAsInt(GroupValuesStr, QLatin1Char(','), OffsetToGroups + g * GroupsFieldCount);
}

std::int32_t TComHeatingNetwork::getFuelCode(int g) const {
  return GetFieldAsInt(GroupValuesStr, QLatin1Char(','), OffsetToGroups + g * GroupsFieldCount + 1);
}

QString TComHeatingNetwork::getFuelDescription(int g) const {
  return GroupField(g, 2);
}

double TComHeatingNetwork::getHeatEff(int g) const {
  // This and the four accessors below convert the field's text with surrounding blanks removed;
  // the description above is returned with its blanks.
  return ValFloat(GroupField(g, 3).trimmed());
}

double TComHeatingNetwork::getPowerEff(int g) const {
  return ValFloat(GroupField(g, 4).trimmed());
}

double TComHeatingNetwork::getHeatFraction(int g) const {
  return ValFloat(GroupField(g, 5).trimmed());
}

double TComHeatingNetwork::getEmmFactor(int g) const {
  return ValFloat(GroupField(g, 6).trimmed());
}

double TComHeatingNetwork::getFuelFactor(int g) const {
  // The last field of a group, k = 7: field 8 for source 0, directly before source 1 begins at
  // field 9. A longer group needs a larger GroupsFieldCount, or every source after the first is
  // read from the wrong place.
  return ValFloat(GroupField(g, 7).trimmed());
}
