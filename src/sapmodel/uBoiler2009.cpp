/*
 * Reads one product line into a TBoiler2009 and answers questions about its efficiency and
 * built-in heat-recovery unit. Each format is a constant array of rows in the order of the line's
 * fields, assembled from fragments that several formats share. The constructor picks the layout by
 * table header and ReadFields works through its rows; a function among the rows is a step that
 * uses members filled by earlier rows. The getters then go by the stored members, above all
 * TableStr. Finding the heat-recovery unit also needs the hook to have been registered.
 */
#include "uBoiler2009.h"

#include "ProductRecordFields.h"
#include "Sap10ProductRecords.h"
#include "Sap_VarLookups.h"
#include "common.h"

namespace {

// The hook lives inside a function so that it is constructed on first use, whichever source file
// registers or asks first.
TFindFGHR2009LineHook &FindFGHR2009Line() {
  static TFindFGHR2009LineHook hook;
  return hook;
}

using namespace productfields;
using B9 = TBoiler2009;

// The results of the two hot-water tests of the gas and oil and the warm-air layouts.
constexpr TFieldRow<B9> HotWaterTests[] = {
    {fkInt, &B9::SeparateDHWTests},
    {fkReal, &B9::FuelEnergyForHWTest1},
    {fkReal, &B9::ElectricalEnergyForHWTest1},
    {fkReal, &B9::RejectedEnergy_R1_inHWTest1},
    {fkReal, &B9::StorageLossFactor_F1},
    {fkReal, &B9::FuelEnergyForHWTest2},
    {fkReal, &B9::ElectricalEnergyForHWTest2},
    {fkReal, &B9::RejectedEnergy_R2_inHWTest2},
    {fkReal, &B9::StorageLossFactorF2},
    {fkReal, &B9::StorageLossFactorF3},
};

// Keep-hot power: the text read as a real with no -1 substitution (a text that does not
// read leaves its partial value); -1 when empty.
void KeepHotPower(TFieldCursor &, B9 &b) {
  // This step takes nothing from the cursor, but it must stand after the row that reads
  // khPowerAsStr. That is why both gas and oil layouts end with it.
  b.khPower = b.khPowerAsStr.isEmpty() ? -1 : ValFloat(b.khPowerAsStr);
}

// The heads of the layouts: the 2009 ones with no status and with the ID; the 2012 ones with
// the status, the names following in each layout (with or without the ID).
constexpr TFieldRow<B9> Head2009[] = {
    IndexAndManuRef<B9>,
    {fkText, &B9::Updated},
    MakerModelAndID<B9>,
};
// The head stops before the names because what follows differs: cogeneration puts AMPVersionNumber
// first, and warm-air systems and storage heaters use the names without an ID.
constexpr TFieldRow<B9> Head2012[] = {
    IndexAndManuRef<B9>,
    {fkInt, &B9::Boiler2009Status},
    {fkText, &B9::Updated},
};

// ---- Gas and oil boilers ("$104,208", "$105,210") ----

constexpr TFieldRow<B9> GasOilOutputs[] = {
    {fkInt, &B9::Fuel},
    {fkInt, &B9::Mounting},
    {fkInt, &B9::Exposure},
    {fkInt, &B9::Maintype},
    SubsiduaryTypes<B9>,
    CondensingToOutputHi<B9>,
    {fkText, &B9::BoilerClass},
    {fkReal, &B9::AnnualSeasonalEfficiency},
    {fkReal, &B9::SAPWinterSeasonalEfficiency},
    {fkReal, &B9::SAPSummerSeasonalEfficiency},
    {fkReal, &B9::HotWaterEfficiency},
};
// Kept apart from GasOilOutputs because the 2012 layout has HotWaterEfficiency2 between the two. A
// row added here moves the later fields of both gas and oil formats.
constexpr TFieldRow<B9> GasOilTestsAndStore[] = {
    {fkReal, &B9::SAP2005SeasonalEfficiency},
    {fkInt, &B9::Category},
    {fkInt, &B9::TestGasForLPG},
    {fkInt, &B9::TestCorrectionForLPG},
    {fkReal, &B9::Equation},
    IgnitionToElect2<B9>,
    StoreTypeToStoreVol<B9>,
    {fkReal, &B9::StoreSolarVol},
    InsulationAndStoreLoss<B9>,
    HotWaterTests,
    {fkInt, &B9::KeepHot},
    {fkInt, &B9::khTimer},
    {fkText, &B9::khPowerAsStr},
};
// "$104,208".
constexpr TFieldRow<B9> GasOil2009[] = {Head2009, GasOilOutputs, GasOilTestsAndStore, KeepHotPower};
// "$105,210": a status after ManuRef, a second hot-water efficiency and the control
// capabilities.
constexpr TFieldRow<B9> GasOil2012[] = {
    Head2012,
    MakerModelAndID<B9>,
    GasOilOutputs,
    {fkReal, &B9::HotWaterEfficiency2},
    GasOilTestsAndStore,
    {fkText, &B9::ControlCapabilities},
    KeepHotPower,
};

// ---- Warm-air systems ("$381,481") ----

constexpr TFieldRow<B9> WarmAir2012[] = {
    Head2012,
    MakerAndModel<B9>,
    {fkInt, &B9::Fuel},
    {fkInt, &B9::Mounting},
    {fkInt, &B9::WA_HeatExchangerType},
    {fkInt, &B9::Condensing},
    {fkInt, &B9::FlueType},
    {fkInt, &B9::FanAssist},
    {fkInt, &B9::WA_FanPosition},
    {fkInt, &B9::WA_FlowDirection},
    {fkReal, &B9::OutputLo},
    {fkReal, &B9::OutputHi},
    {fkText, &B9::BoilerClass},
    {fkInt, &B9::WA_IntegralWarmAirDistributionFan},
    {fkReal, &B9::WA_SpecificFanPower},
    {fkInt, &B9::WA_WaterPump},
    {fkReal, &B9::WA_PumpElectrcity},
    {fkInt, &B9::Ignition},
    {fkInt, &B9::Burner},
    {fkSkip, 4},
    {fkReal, &B9::SAPWinterSeasonalEfficiency},
    {fkSkip, 2},
    {fkInt, &B9::WA_HotWaterService},
    {fkInt, &B9::WA_HotWaterServiceType},
    {fkReal, &B9::StoreVol},
    {fkReal, &B9::InsThick},
    {fkReal, &B9::WA_StoreLossFactor},
    {fkReal, &B9::WA_WaterHeatingEff},
    HotWaterTests,
};

// ---- Range-cooker boilers ("$131,231", "$131,232", "$131,233") ----

constexpr TFieldRow<B9> RangeCooker2005[] = {Head2009, {fkInt, &B9::Fuel}, RangeCooker2005Body<B9>};
// Serves the 2009 and 2012 formats, which differ just in their heads, so a change of rows here
// applies to both.
constexpr TFieldRow<B9> RangeCookerBody2009[] = {
    {fkInt, &B9::Fuel},
    RangeCookerBody<B9>,
    {fkReal, &B9::AnnualSeasonalEfficiency},
    {fkReal, &B9::SAPWinterSeasonalEfficiency},
    {fkReal, &B9::SAPSummerSeasonalEfficiency},
    {fkReal, &B9::WaterHeatingEfficiency},
    {fkReal, &B9::SAP2005SeasonalEfficiency},
    CategoryToElect2<B9>,
};
constexpr TFieldRow<B9> RangeCooker2009[] = {Head2009, RangeCookerBody2009};
constexpr TFieldRow<B9> RangeCooker2012[] = {Head2012, MakerModelAndID<B9>, RangeCookerBody2009};

// ---- Micro-cogeneration ("$142,242", "$143,243") ----

// n plant sizes of three reals each, stored from element 1.
void CogenPlantSizes(TFieldCursor &f, B9 &b) {
  // A count of zero, or the -1 of a count that did not read, leaves the three vectors empty; a
  // reader must look at the count before taking element 1.
  if (b.NumberOfPlantSizes <= 0)
    return;
  // The count comes from the line itself, so it is checked against the fields left, three to a
  // size, before it sets the length of the vectors.
  CheckGroupCount("Number of plant sizes", b.NumberOfPlantSizes, 3, 0, f.Left());
  // One extra element leaves index 0 as an unused zero. A count of 3 gives vectors of 4, and the
  // loop takes nine reals into elements 1 to 3.
  const auto n = std::size_t(b.NumberOfPlantSizes) + 1;
  b.CogenPlantSizeRations.assign(n, 0.0);
  b.CogenSpaceHeatingEffs.assign(n, 0.0);
  b.CogenNetSpecificEllecConsumedSpaceHeating.assign(n, 0.0);
  for (std::size_t i = 1; i < n; ++i) {
    // The line holds the three figures of one size together, not three runs, so these reads must
    // keep their order.
    b.CogenPlantSizeRations[i] = f.Real();
    b.CogenSpaceHeatingEffs[i] = f.Real();
    b.CogenNetSpecificEllecConsumedSpaceHeating[i] = f.Real();
  }
}

// CogenPlantSizes reads a varying number of fields and depends on NumberOfPlantSizes, so it
// follows that row and closes the layout.
constexpr TFieldRow<B9> CogenBody[] = {
    {fkText, &B9::AMPVersionNumber},
    MakerAndModel<B9>,
    {fkInt, &B9::Fuel},
    {fkInt, &B9::Condensing},
    {fkInt, &B9::FlueType},
    {fkInt, &B9::ServiceProvision},
    {fkInt, &B9::HWVessel},
    {fkText, &B9::EnergyEffClass},
    {fkReal, &B9::WaterHeatingEffSch2},
    {fkReal, &B9::NetSpecificEllecConsumedSch2},
    {fkReal, &B9::WaterHeatingEffSch3},
    {fkReal, &B9::NetSpecificEllecConsumedSch3},
    {fkReal, &B9::CogenPackagePowerBottom},
    {fkReal, &B9::CogenPackagePowerTop},
    {fkText, &B9::HeatingDuration},
    {fkInt, &B9::CogenSeperateCirculator},
    {fkInt, &B9::NumberOfPlantSizes},
    CogenPlantSizes,
};
// Head2009 does not fit here: it goes on to the names and ID straight after Updated, where this
// format has AMPVersionNumber.
constexpr TFieldRow<B9> Cogen2009[] = {IndexAndManuRef<B9>, {fkText, &B9::Updated}, CogenBody};
constexpr TFieldRow<B9> Cogen2012[] = {Head2012, CogenBody};

// ---- Solid-fuel boilers ("$121,227", "$122,224") ----

constexpr TFieldRow<B9> SolidFuelBody[] = {
    {fkInt, &B9::Fuel},      {fkInt, &B9::Maintype},
    {fkInt, &B9::FlueType},  {fkInt, &B9::FanAssist},
    {fkInt, &B9::FuelFeed},  {fkReal, &B9::OutputLo},
    {fkReal, &B9::OutputHi}, {fkReal, &B9::BoilerPowerAtMinBurnRate},
    SolidFuelTests<B9>,
};
constexpr TFieldRow<B9> SolidFuel2009[] = {Head2009, SolidFuelBody};
constexpr TFieldRow<B9> SolidFuel2012[] = {Head2012, MakerModelAndID<B9>, SolidFuelBody};

// ---- Electric storage heaters ("$391,491"); Fuel stays unset ----

constexpr TFieldRow<B9> StorageHeater2012[] = {
    Head2012,
    MakerAndModel<B9>,
    {fkReal, &B9::StorageHeaters_StorageCapacity},
    {fkReal, &B9::StorageHeaters_OutputPower},
    {fkReal, &B9::StorageHeaters_BoostOutput},
    {fkReal, &B9::StorageHeaters_HeatRetention},
    {fkInt, &B9::StorageHeaters_HighHeatRetention},
};

// Any other header: the head alone.
constexpr TLineLayout<B9> Other = Layout("", Head2009);

// The header strings pair each table with its layout. A new format needs a row here, or its lines
// are read with the head alone.
constexpr TLineLayout<B9> Boiler2009Layouts[] = {
    Layout("$104,208", GasOil2009),        Layout("$105,210", GasOil2012),
    Layout("$381,481", WarmAir2012),       Layout("$131,231", RangeCooker2005),
    Layout("$131,232", RangeCooker2009),   Layout("$131,233", RangeCooker2012),
    Layout("$142,242", Cogen2009),         Layout("$143,243", Cogen2012),
    Layout("$121,227", SolidFuel2009),     Layout("$122,224", SolidFuel2012),
    Layout("$391,491", StorageHeater2012),
};

} // namespace

// An empty function unregisters the lookup; getIntegralFGHRInDatabase then returns null.
void SetFindFGHR2009LineHook(TFindFGHR2009LineHook Hook) {
  FindFGHR2009Line() = std::move(Hook);
}

TBoiler2009::TBoiler2009(const QString &Table, const QString &TestLine) {
  TableStr = Table;
  OriginalStr = TestLine;
  TFieldCursor f(TestLine);
  // Other is passed as the fallback for an unlisted header, so there is a layout to dereference.
  // Members that the chosen layout does not name keep their initial values.
  ReadFields(f, *FindLayout(Boiler2009Layouts, Table, &Other), *this);
}

// Solid-fuel records ignore the season: a positive PrivEfficiency wins, otherwise the figure is
// worked out from the full and part power tests. Warm-air records answer with the winter figure in
// summer too, because their layout fills no summer one. For other tables a season that is neither
// winter nor summer gives 0.
double TBoiler2009::getSpaceEfficiency(Seasons Season) const {
  if (TableStr == QLatin1String("$121,227") || TableStr == QLatin1String("$122,224")) {
    if (PrivEfficiency > 0)
      return PrivEfficiency;
    return FullAndPartPowerEfficiency();
  }
  if (TableStr == QLatin1String("$381,481"))
    return SAPWinterSeasonalEfficiency;
  if (Season == id_Winter)
    return SAPWinterSeasonalEfficiency;
  if (Season == id_Summer)
    return SAPSummerSeasonalEfficiency;
  return 0;
}

bool TBoiler2009::getHasIntegralFGHRInDatabase() const {
  return SubsiduaryType == QLatin1String("1");
}

// The flag alone does not identify a unit; the table and index texts must be present as well
// before a lookup makes sense.
bool TBoiler2009::zgetHasIntegralFGHRInDatabaseWithSubsiduary() const {
  return getHasIntegralFGHRInDatabase() && !SubsiduaryTypeTable.isEmpty() &&
         !SubsiduaryTypeIndex.isEmpty();
}

TFGHR *TBoiler2009::getIntegralFGHRInDatabase() const {
  if (!zgetHasIntegralFGHRInDatabaseWithSubsiduary())
    return nullptr;
  // The table named in the record only decides whether to search at all. The header searched under
  // follows from the boiler's own table, so a "$105,210" boiler looks under "$313,413".
  if (SubsiduaryTypeTable != QLatin1String("312") && SubsiduaryTypeTable != QLatin1String("313"))
    return nullptr;
  // A SAP 10 boiler's unit is a product of the SAP 10 list, which holds them under "$313,414".
  QString header = QStringLiteral("$312,412");
  // "$105,211" has no layout in Boiler2009Layouts; the test serves descendants that fill TableStr
  // from their own parsing.
  if (TableStr == QLatin1String("$105,210"))
    header = QStringLiteral("$313,413");
  else if (TableStr == QLatin1String("$105,211"))
    header = QStringLiteral("$313,414");
  const int wanted = int(ValIntViaFloat(SubsiduaryTypeIndex, false));
  QString line;
  // The hook is tested before it is called, since calling an empty std::function raises
  // std::bad_function_call.
  if (!FindFGHR2009Line() || !FindFGHR2009Line()(wanted, header, line))
    return nullptr;
  return new TFGHR(header, line);
}

// The capabilities are kept as hexadecimal text and converted at each call, so "1A" gives 26. Of
// the layouts here, the "$105,210" one fills that text.
std::int32_t TBoiler2009::getControlCompatibilitiesAsInt() const {
  return HexStrToInt(ControlCapabilities);
}
