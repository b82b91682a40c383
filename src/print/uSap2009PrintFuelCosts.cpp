// Worksheet section 10 of the SAP 2009/2012 print: the fuel costs, in form a for individual
// heating and form b for a community scheme.

#include "OlderFuelPrices.h"
#include "OlderFuelTable.h"
#include "SAP_Data.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "Sap_VarFields.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPrinting.h"
#include "uSAPPageParts.h"
#include "uSAPWorksheetLabels.h"
#include "uSap2009PrintResultParts.h"
#include "uSap2009PrintResults.h"

using namespace sap2009results;

namespace {

// Prints the fuel cost section as rows of label, energy, unit price, yearly cost and box number.
// PrintFuelCosts99 writes the headings, hands the dwelling to FormB if it is on a community scheme
// and otherwise to FormA, and finishes with CommonEnd for generation, Appendix Q and the total.
// Costs are read from the dwelling's stored results and not added up here; many of the prices are
// worked back from cost and energy. The price revision text comes from a routine kept in a
// function-local static, returned by reference so that the setter can replace it and the printer
// can call it.
std::function<QString()> &RevisionRoutine() {
  static std::function<QString()> routine;
  return routine;
}

// Energy (column 2), price in p/kWh (column 3) and cost in pounds a year (column 4). In
// column 1 the label stands in the second label column.
void Priced(const QString &Label, const QString &Energy, double Price, double Cost,
            const QString &BoxNo, bool Column1 = false) {
  // Energy arrives as finished text, so each caller picks its decimals; the price always shows
  // three and the cost two.
  PrintWorksheetLine(Column1 ? QString() : Label, Column1 ? Label : QString(), Energy, F3(Price),
                     F2(Cost), true, BoxNo);
}
// The price is 100 x cost / energy, 0 without energy.
void CostOver(const QString &Label, double Energy, double Cost, const QString &BoxNo,
              bool ThreeDecimals = false, bool Column1 = false) {
  // The factor 100 turns pounds into pence: a cost of 60.00 for 500 kWh gives 6000 / 500 = 12.000
  // p/kWh. The price uses the unrounded energy, so ThreeDecimals changes only what is shown.
  Priced(Label, ThreeDecimals ? F3(Energy) : F2(Energy), Over(100 * Cost, Energy), Cost, BoxNo,
         Column1);
}
void Label(const QString &Text, bool Bold = true) {
  PrintWorksheetLine(Text, QString(), QString(), QString(), QString(), Bold, QString());
}

// "Water heating from %s" lines: energy field 11, cost field 13.
void WaterFromSources(const QStringList &Sources) {
  // The position in the list is passed on for the lettering, so the order of the collection
  // decides which source gets which number. An empty list prints nothing.
  for (int i = 0; i < Sources.size(); ++i)
    CostOver(Format("Water heating from %s", HeatSourceKindText(GetHeatSourceKind(Sources[i]))),
             GetHeatSourceField11(Sources[i]), GetHeatSourceField13(Sources[i]),
             Lettered("342", i));
}

// The off-peak split of a water heating energy: the engine's high-rate and low-rate
// percentages and costs are boxes High to LowCost (243 to 246, in form b 343 to 346).
void OffPeakSplit(const TSAP_Data &d, double Energy, int High, int Low, int HighCost, int LowCost) {
  // The box index is also the number printed beside the row, so callers pass each box once.
  const auto no = [](int n) { return QString::number(n); };
  PrintWorksheetLine({}, "High-rate percentage", Format("%0.3f%%", d.Box[High]), {}, {}, true,
                     no(High));
  PrintWorksheetLine({}, "Low-rate percentage", Format("%0.3f%%", d.Box[Low]), {}, {}, true,
                     no(Low));
  // The energy is a percentage share of the whole: 20% of 2000 kWh shows 400.00. The cost is read
  // from its own box, not multiplied out from the energy and price in the row.
  Priced("High-rate cost", F2(d.Box[High] / 100 * Energy), d.OnPeakElecCost, d.Box[HighCost],
         no(HighCost), true);
  Priced("Low-rate", F2(d.Box[Low] / 100 * Energy), d.OffPeakElecCost, d.Box[LowCost], no(LowCost),
         true);
}

// Nearly every price in this form is worked back by CostOver, so a row without energy shows a
// price of 0. The exceptions are the off-peak immersion split, which uses the stored tariffs, and
// the standing charges, which have no price.
void FormB(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TV99EnergyBoxes &e = D.EnergyBoxes;
  // With source 9 the hot water comes from a community system of its own, so its heat sources are
  // read from the separate DHW-only collection and not from the space heating one.
  const bool dhwOnly = int(D.GetSAP_V9x_Data()->HotWaterSource) == 9;
  const QStringList sources = Lines(D.CommunityHeatingHeatSourceCollection);
  // Space heating takes fields 10 and 12 of a source, water heating fields 11 and 13 of the same
  // kind of record.
  for (int i = 0; i < sources.size(); ++i)
    CostOver(Format("Space heating from %s", HeatSourceKindText(GetHeatSourceKind(sources[i]))),
             GetHeatSourceField10(sources[i]), GetHeatSourceField12(sources[i]),
             Lettered("340", i));
  CostOver("Space heating (secondary)", d.Box[309], d.Box[341], "341");
  if (dhwOnly)
    Label("Water heating from separate community system:");
  // Tank heater 1 or 2 selects the immersion rows in place of the heat source rows, so water
  // heating is never listed both ways.
  const bool immersion = int(d.TankHeater) == 1 || int(d.TankHeater) == 2;
  if (immersion) {
    Label("Water heating (immersion)");
    // the community water heating electricity, (312)
    if (d.OffPeakElecImmers)
      OffPeakSplit(d, d.Box[312], 343, 344, 345, 346);
    else
      CostOver("Water heating  (immersion)", d.Box[312], d.Box[347], "347");
  } else {
    WaterFromSources(dhwOnly ? Lines(D.DHWOnlyCommunityHeatingHeatSourceCollection) : sources);
  }
  if (d.DwellingHasFixedAirConditioning)
    CostOver("Space cooling (community cooling system)", e.CommunityCoolingEnergy, d.Box[348],
             "348");
  // Three separate rows share number 349. Only the first takes its cost from that box; the other
  // two have cost fields of their own.
  CostOver("Mech vent fans", e.Box330a, d.Box[349], "349");
  CostOver("Warm air heating system fans", e.Box330b, e.WarmAirFanCost, "349");
  CostOver("Pump for solar water heating", e.Box330g, e.SolarPumpCost, "349");
  CostOver("Electricity for lighting", d.Box[332], d.Box[350], "350", true);
  PrintWorksheetLine("Additional standing charges ", {}, {}, {}, F2(d.Box[351]), true, "351");
}

// The first matching case wins, so the order of the tests matters: the later ones rely on
// instantaneous heaters, systems without a cylinder and the electric CPSU having been dealt with.
void WaterHeatingA(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &v = *D.GetSAP_V9x_Data();
  const int source = int(v.HotWaterSource);
  // Fuels 23 and 25 count as off-peak here. That sends tank heater 3 past the boiler case and on
  // to the high-rate and low-rate split.
  const int fuel = GetV98FuelIDByName(v.PrimeFuelName(), false);
  const bool fuelOffPeak = fuel == 23 || fuel == 25;
  const QString cost = QStringLiteral("Water heating cost");
  if (source == 9) {
    Label("Water heating from separate community system:");
    // The helper is shared with form b, so these rows carry 342 numbers in form a too.
    WaterFromSources(Lines(D.DHWOnlyCommunityHeatingHeatSourceCollection));
  } else if (IsInstantHotWater(v.HotWaterSource)) {
    // The price is the stored one, so it shows even when the energy is 0.
    Priced(cost, F2(d.Box[219]), d.InstantWaterHeatingUnitFuelPrice, d.Box[247], "247", true);
  } else if (IsWithoutHotWaterCylinder(v.HotWaterSource, d.CombiBoilerType(), 0,
                                       d.TankVolumeRealToUseInCalculation, 0)) {
    CostOver(cost, d.Box[219], d.Box[247], "247", false, true);
  } else if ((int(d.TankHeater) >= 3 && int(d.TankHeater) <= 4 && !fuelOffPeak &&
              !v.isHeatPump()) ||
             (source == 8 && d.MicroCHPHasSummerImmersion)) {
    // A summer immersion splits water heating between boiler and immersion, each with its own
    // energy, price and cost, both numbered 247. Source 8 with a micro-CHP summer immersion gets
    // here whatever the tank heater.
    if (d.SummerImmersionHeater || (source == 8 && d.MicroCHPHasSummerImmersion)) {
      Priced("Water heating cost (boiler)", F3(d.WaterHeatingFuelBoiler),
             d.WaterHeatingUnitCostBoiler, d.WaterHeatingCostBoiler, "247", true);
      Priced("Water heating cost (immersion)", F3(d.WaterHeatingFuelImmersion),
             d.WaterHeatingUnitCostImmersion, d.WaterHeatingCostImmersion, "247", true);
    } else {
      CostOver(cost, d.Box[219], d.Box[247], "247", false, true);
    }
  } else if (D.CSPUisSecondaryHeating) {
    // Only cost and tariff are used here, so the energy is worked back: 30.00 pounds at 15 p/kWh
    // is 30 / 0.15 = 200.00 kWh.
    Priced("High-rate cost", F2(Over(d.Box[245], d.OnPeakElecCost / 100)), d.OnPeakElecCost,
           d.Box[245], "245", true);
    Priced("Low-rate", F2(Over(d.Box[246], d.OffPeakElecCost / 100)), d.OffPeakElecCost, d.Box[246],
           "246", true);
  } else if (d.OffPeakElecImmers || (int(d.TankHeater) == 3 && fuelOffPeak) || v.isHeatPump()) {
    // Heat pumps are kept out of the boiler case above so that they can reach this split.
    OffPeakSplit(d, d.Box[219], 243, 244, 245, 246);
  } else if (fuel == 26) {
    Priced(cost, F2(d.Box[219]), GetFuelUnitPriceV98ByFuelID(26, D.SAP_981, false), d.Box[247],
           "247", true);
  } else {
    CostOver(SAPWorksheetLabel(180), d.Box[219], d.Box[247], "247", false, true);
  }
}

void FormA(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TV99EnergyBoxes &e = D.EnergyBoxes;
  // The CPSU has a high-rate and a low-rate part, so two rows numbered 240 replace the single row
  // for system 1. The same flag picks the CPSU case in WaterHeatingA.
  if (D.CSPUisSecondaryHeating) {
    Label("Space heating - main system (electric CPSU)", false);
    CostOver("  High-rate cost", e.CPSUHighRateEnergy, e.CPSUHighRateCost, "240", true);
    CostOver("  Low-rate cost", e.CPSULowRateEnergy, e.CPSULowRateCost, "240", true);
  } else {
    CostOver("Space heating - main system 1", d.Box[211], d.Box[240], "240", true);
  }
  // Printed even without a second system; with no energy the price is 0, not a division by zero.
  CostOver("Space heating - main system 2", d.Box[213], d.Box[241], "241", true);
  if (d.SecondFraction != 0)
    CostOver("Space heating - secondary system", d.Box[215], d.Box[242], "242", true);
  Label(SAPWorksheetLabel(175));
  WaterHeatingA(D);
  if (d.DwellingHasFixedAirConditioning)
    Priced("Space cooling", F3(d.Box[221]), d.PumpFanEnergyCost, d.Box[248], "248");
  Priced("Mech vent fans cost", F3(e.Box230a), d.MechVentFanEnergyCost, e.MechVentFanCost, "249");
  // Box 231 includes the ventilation fans, which have a row of their own above, so their energy is
  // taken off: 175 less 100 leaves 75.000.
  Priced(Format("Pump/fan%s energy cost",
                d.ElectPartOfCombiLoss > 0 ? QStringLiteral("/keep-hot") : QString()),
         F3(d.Box[231] - e.Box230a), d.PumpFanEnergyCost, d.Box[249], "249");
  Priced("Energy for lighting", F3(d.El), d.UnitCostOfLightingElectric, d.Box[250], "250");
  PrintWorksheetLine("Additional standing charges", {}, {}, {}, F2(d.Box[251]), true, "251");
  if (D.GetSAP_V9x_Data()->isMicroCHP())
    Priced("Electricity generated - µCHP", F3(d.MicroCHPFuelSoldBack),
           d.MicroCHPFuelSoldBackUnitCost, d.MicroCHPFuelSoldBackCostPerYear, "253");
}

// FormB changes the printed box numbers and the box of the total. The other amounts come from the
// same places for both forms.
void CommonEnd(const TSAP_V99_Dwelling &D, bool FormB) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const QString b252 = FormB ? "352" : "252", b253 = FormB ? "353" : "253",
                b254 = FormB ? "354" : "254", b255 = FormB ? "355" : "255";
  // The minus sign turns a credit into a positive price: a cost of -120 for 1000 kWh gives 12.000
  // p/kWh.
  Priced("Electricity generated - PVs", F3(d.Box[233]), Over(-100 * d.Box[252], d.Box[233]),
         d.Box[252], b252);
  if (D.getAR(AR_HydroGeneration) > 0)
    Priced("Electricity generated - hydro", F3(D.getAR(AR_HydroGeneration)),
           d.UnitCostOfHydroElectric, D.EnergyBoxes.HydroCost, b252);
  // The stored wind figures are shown with their sign reversed. Subtracting from 0.0 keeps a zero
  // as plain 0, where a unary minus would give negative zero.
  if (D.GetSAP_V9x_Data()->WindTurbines_NumberOfTurbines > 0)
    Priced("Electricity generated - wind", F2(0.0 - d.EWind), d.EWindPrice, 0.0 - d.EWindCost,
           b252);
  Label(Format("Appendix Q - %s", D.AltTechDescription));
  Priced(Format("  Energy saved or generated (%s):", WorksheetFuelName(D.AltTechFuelTypeSaved)),
         F3(D.AltTechEnergySaved), d.AltTechEnergySavedUnitPrice, d.AltTechTotalEnergySaved, b253);
  Priced(Format("  Energy used (%s):", WorksheetFuelName(D.AltTechFuelTypeUsed)),
         F3(D.AltTechEnergyUsed), d.AltTechEnergyUsedUnitPrice, d.AltTechTotalEnergyUsed, b254);
  // Each item is one line of fields separated by bars. Its cost is shown with three decimals, so
  // these rows bypass Priced, which would show two.
  for (const QString &item : Lines(D.AppendixQCollection)) {
    Label(Format("Appendix Q - %s", GetField(item, QLatin1Char('|'), 1)));
    PrintWorksheetLine(
        Format("   Energy saved or generated (%s):", WorksheetFuelName(GetAppendixQField3(item))),
        {}, F3(GetAppendixQField2(item)), F3(GetAppendixQField22(item)),
        F3(GetAppendixQField23(item)), true, b253);
    PrintWorksheetLine(Format("   Energy used (%s):", WorksheetFuelName(GetAppendixQField5(item))),
                       {}, F3(GetAppendixQField4(item)), F3(GetAppendixQField24(item)),
                       F3(GetAppendixQField25(item)), true, b254);
  }
  // (355) of a community scheme is also its (255)
  PrintWorksheetLine("Total energy cost", {}, {}, {}, F2(FormB ? d.Box[355] : d.Box[255]), true,
                     b255);
}

} // namespace

// Replaces any routine set before. An empty one is allowed and leaves the revision blank.
void SetPCDF2012RevisionRoutine(std::function<QString()> Routine) {
  RevisionRoutine() = std::move(Routine);
}

// Returns true if the section fits the page or was the first thing on it. Accepting a first
// section even when it overruns keeps an overlong one from being moved on for ever.
bool PrintFuelCosts99(int) {
  TPrintState &s = PrintState();
  const bool first = s.FirstOnPage;
  const int state = s.WorksheetState;
  // Reads PrintY when called, so it must be called after the rows are laid out.
  const auto fits = [&] { return s.PrintY < s.PageBottomInches || first; };
  const TSAP_V99_Dwelling *D = GetPrintDwelling();
  if (!D)
    return fits();
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  if (first) {
    QString title;
    PrintWorksheetTitle(state, title);
    PrintSectionHeading(title);
    AdvancePrintLine(1);
  }
  // These worksheet states have no fuel costs and get just the heading.
  if (state < 2 || state == 5) {
    PrintSectionHeading(QStringLiteral("10a. Does not apply"));
    return fits();
  }
  const bool community = Community(*D);
  const QString prefix = community ? QStringLiteral("10b.") : QStringLiteral("10a.");
  // States 8 and 10 use PCDF prices. The routine is tested before the call because calling an
  // empty std::function throws.
  if (state == 8 || state == 10)
    PrintSectionHeading(Format("%s Fuel costs using PCDF prices (rev %s) ", prefix,
                               RevisionRoutine() ? RevisionRoutine()() : QString()));
  else
    PrintSectionHeading(Format("%s Fuel costs using Table 12 prices", prefix));
  PrintWorksheetLine({}, {}, "kWh/year", "Fuel price", "£/year", true, {});
  PrintWorksheetLine({}, {}, {}, "p/kWh", {}, true, {});
  if (community)
    FormB(*D);
  else
    FormA(*D);
  CommonEnd(*D, community);
  SetPrintFont(PrintFont());
  AdvancePrintLine(1);
  return fits();
}
