// The boiler formats of the SAP 10 database.
#include "ProductRecordFields.h"
#include "Sap10ProductRecords.h"
#include "uDelphiFormat.h"

#include <QLoggingCategory>

// Used only by LoadWarmAirTable, and kept apart from the category of the other product records so
// that Qt logging rules can switch it by itself.
Q_LOGGING_CATEGORY(lcSap10Boiler, "vuv.sapmodel.sap10boiler")

namespace {

using namespace productfields;
using BS = TBoilerSap10;

// Fields 0 to 3 of every format.
constexpr TFieldRow<BS> Head[] = {
    {fkWhole, &BS::Index},
    {fkWhole, &BS::ManuRef},
    {fkWhole, &BS::Boiler2009Status},
    {fkText, &BS::Updated},
};

// Fields 0 to 11 of the gas and oil, solid-fuel and range-cooker formats.
constexpr TFieldRow<BS> HeadToFuel[] = {Head, MakerModelAndID<BS>, {fkWhole, &BS::Fuel}};

// Fields 18 to 22 of the gas and oil format, 13 to 17 of the range cookers.
constexpr TFieldRow<BS> Sap10CondensingToOutputHi[] = {
    {fkIntOrMinus1, &BS::Condensing},  {fkIntOrMinus1, &BS::FlueType},
    {fkIntOrMinus1, &BS::FanAssist},   {fkRealOrMinus1, &BS::OutputLo},
    {fkOutputOrMinus1, &BS::OutputHi},
};

// The separate-tests flag and the results of the two hot-water tests.
constexpr TFieldRow<BS> HotWaterTests[] = {
    {fkIntOrMinus1, &BS::SeparateDHWTests},
    {fkRealOrMinus1, &BS::FuelEnergyForHWTest1},
    {fkRealOrMinus1, &BS::ElectricalEnergyForHWTest1},
    {fkRealOrMinus1, &BS::RejectedEnergy_R1_inHWTest1},
    {fkRealOrMinus1, &BS::StorageLossFactor_F1},
    {fkRealOrMinus1, &BS::FuelEnergyForHWTest2},
    {fkRealOrMinus1, &BS::ElectricalEnergyForHWTest2},
    {fkRealOrMinus1, &BS::RejectedEnergy_R2_inHWTest2},
    {fkRealOrMinus1, &BS::StorageLossFactorF2},
    {fkRealOrMinus1, &BS::StorageLossFactorF3},
};

// "$105,211": gas and oil boilers.
constexpr TFieldRow<BS> GasOil[] = {
    HeadToFuel,
    {fkIntOrMinus1, &BS::Mounting}, // field 12
    {fkIntOrMinus1, &BS::Exposure},
    {fkIntOrMinus1, &BS::Maintype},
    SubsiduaryTypes<BS>,
    Sap10CondensingToOutputHi,
    {fkText, &BS::BoilerClass},
    {fkRealOrMinus1, &BS::AnnualSeasonalEfficiency},
    {fkRealOrMinus1, &BS::SAPWinterSeasonalEfficiency},
    {fkRealOrMinus1, &BS::SAPSummerSeasonalEfficiency},
    {fkRealOrMinus1, &BS::HotWaterEfficiency},
    {fkRealOrMinus1, &BS::HotWaterEfficiency2},
    {fkSkip, 1},
    {fkIntOrMinus1, &BS::Category}, // field 30
    {fkIntOrMinus1, &BS::TestGasForLPG},
    {fkIntOrMinus1, &BS::TestCorrectionForLPG},
    {fkRealOrMinus1, &BS::Equation},
    {fkIntOrMinus1, &BS::Ignition},
    {fkIntOrMinus1, &BS::Burner},
    {fkRealOrMinus1, &BS::Elect1},
    {fkRealOrMinus1, &BS::Elect2},
    {fkIntOrMinus1, &BS::StoreType},
    {fkIntOrMinus1, &BS::LossInTest},
    {fkIntOrMinus1, &BS::SepStore},
    {fkRealOrMinus1, &BS::StoreVol},
    {fkRealOrMinus1, &BS::StoreSolarVol},
    {fkRealOrMinus1, &BS::InsThick},
    {fkIntOrMinus1, &BS::InsType},
    {fkRealOrMinus1, &BS::Temp},
    {fkRealOrMinus1, &BS::StoreLoss},
    HotWaterTests, // fields 47 to 56
    {fkIntOrMinus1, &BS::KeepHot},
    {fkIntOrMinus1, &BS::khTimer},
    {fkText, &BS::khPowerAsStr}, // field 59, kept as text and read as a real
    TFieldRow<BS>(fkAgain),
    {fkRealOrMinus1, &BS::khPower},
    {fkText, &BS::ControlCapabilities},
};

// "$122,225": solid-fuel boilers.
constexpr TFieldRow<BS> SolidFuel[] = {
    HeadToFuel,
    {fkIntOrMinus1, &BS::Maintype}, // field 12
    {fkIntOrMinus1, &BS::FlueType},
    {fkIntOrMinus1, &BS::FanAssist},
    {fkIntOrMinus1, &BS::FuelFeed},
    {fkRealOrMinus1, &BS::OutputLo},
    {fkOutputOrMinus1, &BS::OutputHi},
    {fkRealOrMinus1, &BS::BoilerPowerAtMinBurnRate},
    {fkText, &BS::BoilerClass},
    {fkRealOrMinus1, &BS::PrivEfficiency},
    {fkIntOrMinus1, &BS::Category},
    {fkRealOrMinus1, &BS::FuelInAtFullPower},
    {fkRealOrMinus1, &BS::HeatToWaterAtFullPower},
    {fkRealOrMinus1, &BS::HeatToRoomAtFullPower},
    {fkRealOrMinus1, &BS::FuelInAtPartPower},
    {fkRealOrMinus1, &BS::HeatToWaterAtPartPower},
    {fkRealOrMinus1, &BS::HeatToRoomAtPartPower},
    {fkIntOrMinus1, &BS::PLETestMethod},
    {fkIntOrMinus1, &BS::Burner},
    {fkRealOrMinus1, &BS::Elect1},
    {fkRealOrMinus1, &BS::Elect2},
    {fkRealOrMinus1, &BS::AdditionalVentilationRate}, // field 32
};

// "$131,234": range-cooker boilers.
constexpr TFieldRow<BS> RangeCooker[] = {
    HeadToFuel,
    {fkIntOrMinus1, &BS::Maintype}, // field 12
    Sap10CondensingToOutputHi,
    {fkRealOrMinus1, &BS::CaseLossAtFullOutput},
    {fkRealOrMinus1, &BS::FullOutputPower},
    {fkText, &BS::Band},
    {fkRealOrMinus1, &BS::AnnualSeasonalEfficiency},
    {fkRealOrMinus1, &BS::SAPWinterSeasonalEfficiency},
    {fkRealOrMinus1, &BS::SAPSummerSeasonalEfficiency},
    {fkRealOrMinus1, &BS::WaterHeatingEfficiency},
    {fkSkip, 1},
    {fkIntOrMinus1, &BS::Category}, // field 26
    {fkIntOrMinus1, &BS::TestGasForLPG},
    {fkRealOrMinus1, &BS::Equation},
    {fkIntOrMinus1, &BS::Ignition},
    {fkIntOrMinus1, &BS::Burner},
};

// n plant sizes of three fields each, stored from element 0 of arrays of n + 1.
void CogenPlantSizes(TFieldCursor &f, BS &b) {
  // The count comes from the row just before this function in CogenBody, so the function has to
  // stay after that row. A count of 0 or less leaves the three arrays as they are.
  const int n = b.NumberOfPlantSizes;
  if (n <= 0)
    return;
  // The start is taken from the cursor because it differs by format: the sizes begin at field 26
  // under "$143,243" and at field 27 under "$143,244". The check comes before the arrays are sized
  // from the count.
  CheckGroupCount("Number of plant sizes", n, 3, f.Index(), f.Count());
  b.CogenPlantSizeRations.assign(std::size_t(n) + 1, 0.0);
  b.CogenSpaceHeatingEffs.assign(std::size_t(n) + 1, 0.0);
  b.CogenNetSpecificEllecConsumedSpaceHeating.assign(std::size_t(n) + 1, 0.0);
  // Unlike the heat pump arrays, these use element 0. With three plant sizes, nine fields fill
  // elements 0 to 2 and element 3 stays 0, so loops over the sizes must go by NumberOfPlantSizes
  // and not by the length of the array.
  for (std::size_t i = 0; i < std::size_t(n); ++i) {
    b.CogenPlantSizeRations[i] = f.RealOrMinus1();
    b.CogenSpaceHeatingEffs[i] = f.RealOrMinus1();
    b.CogenNetSpecificEllecConsumedSpaceHeating[i] = f.RealOrMinus1();
  }
}

// Micro-cogeneration: field 3 is both Updated and the version; field 4 is not read.
constexpr TFieldRow<BS> CogenHead[] = {
    Head,        TFieldRow<BS>(fkAgain), {fkText, &BS::AMPVersionNumber},
    {fkSkip, 1}, MakerAndModel<BS>,      {fkWhole, &BS::Fuel}, // field 11
};
// Shared by both formats, so its rows count from wherever the cursor stands: field 12 under
// "$143,243", field 13 under "$143,244" after the extra skip. The function row must stay last, as
// it takes the rest of its input from the cursor.
constexpr TFieldRow<BS> CogenBody[] = {
    {fkIntOrMinus1, &BS::Condensing},
    {fkIntOrMinus1, &BS::FlueType},
    {fkWhole, &BS::ServiceProvision},
    {fkWhole, &BS::HWVessel},
    {fkText, &BS::EnergyEffClass},
    {fkRealOrMinus1, &BS::WaterHeatingEffSch2},
    {fkRealOrMinus1, &BS::NetSpecificEllecConsumedSch2},
    {fkRealOrMinus1, &BS::WaterHeatingEffSch3},
    {fkRealOrMinus1, &BS::NetSpecificEllecConsumedSch3},
    {fkRealOrMinus1, &BS::CogenPackagePowerBottom},
    {fkRealOrMinus1, &BS::CogenPackagePowerTop},
    {fkText, &BS::HeatingDuration},
    {fkWhole, &BS::CogenSeperateCirculator},
    {fkWhole, &BS::NumberOfPlantSizes},
    CogenPlantSizes,
};
// "$143,243".
constexpr TFieldRow<BS> Cogen243[] = {CogenHead, CogenBody};
// "$143,244": one more field after the fuel, not read.
constexpr TFieldRow<BS> Cogen244[] = {CogenHead, {fkSkip, 1}, CogenBody};

// "$381,482": warm-air systems, read on a line with twenty empty fields after it.
constexpr TFieldRow<BS> WarmAir[] = {
    Head,
    MakerAndModel<BS>,
    {fkWhole, &BS::Fuel}, // field 10
    {fkIntOrMinus1, &BS::Mounting},
    {fkIntOrMinus1, &BS::WA_HeatExchangerType},
    {fkIntOrMinus1, &BS::Condensing},
    {fkIntOrMinus1, &BS::FlueType},
    {fkIntOrMinus1, &BS::FanAssist},
    {fkIntOrMinus1, &BS::WA_FanPosition},
    {fkIntOrMinus1, &BS::WA_FlowDirection},
    {fkRealOrMinus1, &BS::OutputLo},
    {fkOutputOrMinus1, &BS::OutputHi},
    {fkText, &BS::BoilerClass},
    {fkIntOrMinus1, &BS::WA_IntegralWarmAirDistributionFan},
    {fkRealOrMinus1, &BS::WA_SpecificFanPower},
    {fkIntOrMinus1, &BS::WA_WaterPump},
    {fkRealOrMinus1, &BS::WA_PumpElectrcity},
    {fkIntOrMinus1, &BS::Ignition},
    {fkIntOrMinus1, &BS::Burner},
    {fkSkip, 4},
    {fkRealOrMinus1, &BS::SAPWinterSeasonalEfficiency}, // field 31
    {fkSkip, 2},
    {fkIntOrMinus1, &BS::WA_HotWaterService},
    {fkIntOrMinus1, &BS::WA_HotWaterServiceType},
    {fkSkip, 1},
    {fkRealOrMinus1, &BS::StoreVol}, // field 37
    {fkRealOrMinus1, &BS::InsThick},
    {fkRealOrMinus1, &BS::WA_StoreLossFactor},
    {fkRealOrMinus1, &BS::WA_WaterHeatingEff},
    HotWaterTests, // fields 41 to 50
};

// A function row that takes no field from the cursor; it has the same parameters as
// CogenPlantSizes so that it can stand in a row table.
void ElectricFuel(TFieldCursor &, BS &b) {
  // The fuel is set here because no row of the storage heater table reads one, and it would
  // otherwise keep its default.
  b.Fuel = 39;
}

// "$391,491": electric storage heaters, whose fuel is electricity whatever the line says.
constexpr TFieldRow<BS> StorageHeater[] = {
    Head,
    MakerAndModel<BS>,
    {fkRealOrMinus1, &BS::StorageHeaters_StorageCapacity}, // field 10
    {fkRealOrMinus1, &BS::StorageHeaters_OutputPower},
    {fkRealOrMinus1, &BS::StorageHeaters_BoostOutput},
    {fkRealOrMinus1, &BS::StorageHeaters_HeatRetention},
    {fkIntOrMinus1, &BS::StorageHeaters_HighHeatRetention},
    ElectricFuel,
};

// Has a name of its own, besides its entry in the list below, so that the constructor can
// recognise the one format it reads in a different way.
constexpr TLineLayout<BS> WarmAirLayout = Layout("$381,482", WarmAir);

// The list of headers that the constructor accepts. A new format needs its row table and an entry
// here; without the entry its header raises.
constexpr TLineLayout<BS> Layouts[] = {
    Layout("$105,211", GasOil),        Layout("$122,225", SolidFuel),
    Layout("$131,234", RangeCooker),   Layout("$143,243", Cogen243),
    Layout("$143,244", Cogen244),      WarmAirLayout,
    Layout("$391,491", StorageHeater),
};

} // namespace

// Looks up the row table by the header and runs it over the line. Errors pass to the caller, so no
// object comes of a bad line, except for warm air, where LoadWarmAirTable keeps the part that was
// read.
TBoilerSap10::TBoilerSap10(const QString &Table, const QString &TestLine) {
  TableStr = Table;
  // Must be set before LoadWarmAirTable is called, since that method takes the line from this
  // member and not from a parameter.
  OriginalStr = TestLine;
  // An empty header ends here whatever the line holds, so it never counts as an unknown table.
  if (Table.isEmpty())
    return;
  const TLineLayout<BS> *layout = FindLayout(Layouts, Table);
  if (!layout)
    throw EProductRecordError(Format(u"Unhandled Table %s"_qs, Table));
  // The layouts are told apart by their rows, not by the header text. Another header given the
  // WarmAir rows would therefore be read in the same lenient way.
  if (layout->Rows == WarmAirLayout.Rows) {
    LoadWarmAirTable();
    return;
  }
  TFieldCursor f(TestLine, TFieldCursor::RaisePastEnd);
  ReadFields(f, *layout, *this);
}

// Reads the stored line straight into this object, row by row. After an error the members already
// read keep their values, the rest keep their defaults, and the constructor still completes, so a
// caller learns of the error only from the log.
void TBoilerSap10::LoadWarmAirTable() {
  // The rows use fields 0 to 50, which is 51 fields. With twenty empty ones added, a line of 31
  // fields or more reaches the last row, and a shorter one runs past the end and is logged. The
  // cursor is declared outside the try block because the handler still needs it.
  TFieldCursor f(OriginalStr, TFieldCursor::RaisePastEnd, 20);
  try {
    ReadFields(f, WarmAirLayout, *this);
  } catch (const std::exception &) {
    qCWarning(lcSap10Boiler).noquote() << "Exception in TBoilerSap10.LoadWarmAirTable";
    qCWarning(lcSap10Boiler).noquote() << QStringLiteral("Reading - %1").arg(OriginalStr);
    // This length is the number of fields the cursor holds, not the number of characters in the
    // line.
    qCWarning(lcSap10Boiler).noquote() << QStringLiteral("Length - %1").arg(f.Count());
  }
}
