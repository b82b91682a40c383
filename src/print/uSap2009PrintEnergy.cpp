// Worksheet section 9 of the SAP 2009/2012 print: the energy requirements, in form a for
// individual heating and form b (boxes 100 higher, one lettered line per heat source) for a
// community scheme.

#include "SAP_Data.h"
#include "Sap_VarFields.h"
#include "Sap_VarLookups.h"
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

// A value in column 3 or 4 with the box number.
void In3(const QString &Label, const QString &Value, const QString &BoxNo) {
  // A null string leaves a column blank, so the value lands in the third of the four value
  // columns. Lines from here and from In4 are bold.
  PrintWorksheetLine(Label, QString(), QString(), Value, QString(), true, BoxNo);
}
// The fourth column takes energy amounts for the most part, while In3 takes fractions, factors and
// efficiencies.
void In4(const QString &Label, const QString &Value, const QString &BoxNo) {
  PrintWorksheetLine(Label, QString(), QString(), QString(), Value, true, BoxNo);
}
void Label(const QString &Text, bool Bold = true) {
  PrintWorksheetLine(Text, QString(), QString(), QString(), QString(), Bold, QString());
}
// Only the first cell carries text and the underline; the empty arguments leave the other cells
// and their styles at their defaults.
void SubHeading(const QString &Text) {
  PrintWorksheetTableRow(Text, {}, {}, {}, {}, {}, TFontStyle::Underline, {}, {}, {}, {}, {});
}

// Shifts from the 1-based month arrays of the dwelling to the 0-based array PrintMonthlyRow takes:
// Values[1], January, becomes months[0].
std::array<double, 12> Months(const Double12Array &Values) {
  std::array<double, 12> months{};
  for (int m = 1; m <= 12; ++m)
    months[std::size_t(m - 1)] = Values[m];
  return months;
}
// Gives the annual figure where only the monthly box is at hand, as for box 64. The index runs
// from 1 to 12, as in Months.
double Sum(const Double12Array &Values) {
  double sum = 0;
  for (int m = 1; m <= 12; ++m)
    sum += Values[m];
  return sum;
}
// Prints the text on a line of its own and the month values on the row below, with the box number
// on that row. First may be greater than Last: 10 and 5 ask for the heating season, October to
// May.
void Monthly(const QString &Text, const Double12Array &Values, const QString &BoxNo, int First = 1,
             int Last = 12, bool Bold = true) {
  Label(Text, Bold);
  PrintMonthlyRow(Months(Values), BoxNo, First, Last);
}

// Maps the field number to its getter. Callers pass 3, 9, 10 or 11; any number other than the
// first three falls through to field 11, so a new field needs its own case.
double Field(const QString &Source, int n) {
  switch (n) {
  case 3:
    return GetHeatSourceField3(Source);
  case 9:
    return GetHeatSourceField9(Source);
  case 10:
    return GetHeatSourceField10(Source);
  default:
    return GetHeatSourceField11(Source);
  }
}

// One line per heat source: Format(Text, name), field n in column 3 or 4, the lettered box.
void SourceLines(const QStringList &Sources, const char *Text, int FieldNo, bool Column4,
                 const QString &Box) {
  // The position in the list picks the letter of the box, so the order of the sources decides the
  // lettering, and an empty list prints nothing.
  for (int i = 0; i < Sources.size(); ++i) {
    // Text must hold exactly one %s, which takes the name of the heat source.
    const QString label = Format(Text, HeatSourceKindText(GetHeatSourceKind(Sources[i])));
    const QString value = F2(Field(Sources[i], FieldNo));
    if (Column4)
      In4(label, value, Lettered(Box, i));
    else
      In3(label, value, Lettered(Box, i));
  }
}

// Prints the community form up to the total for pumps and fans; CommonEnd adds the rest. Here d
// holds the annual boxes by number, D the monthly arrays, and e the lettered boxes and the figures
// for a scheme that heats water only.
void FormB(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &v = *D.GetSAP_V9x_Data();
  // Source 9 means the hot water comes from a community system separate from the one for space
  // heating. It has its own source list, distribution loss factor and pumping energy.
  const bool dhwOnly = int(v.HotWaterSource) == 9;
  const QStringList sources = Lines(D.CommunityHeatingHeatSourceCollection);
  const QStringList dhwSources = Lines(D.DHWOnlyCommunityHeatingHeatSourceCollection);
  const TV99EnergyBoxes &e = D.EnergyBoxes;
  In3("Fraction of space heat from secondary system", F2(d.Box[301]), "301");
  In3("Fraction of space heat from community system", F2(d.Box[302]), "302");
  SourceLines(sources, "Fraction of community heat from %s", 3, false, "303");
  SourceLines(sources, "Fraction of total space heat from %s", 9, false, "304");
  In3("Factor for control and charging method for community space heating", F2(d.Box[305]), "305");
  In3("Factor for charging method for community water heating", F2(e.Box305a), "305a");
  In3("Distribution loss factor", F2(d.Box[306]), "306");
  SubHeading("Space heating");
  // The annual value from the numbered box array, not the monthly array D.Box98 that form a
  // prints.
  In3("Annual space heating requirement", F2(d.Box[98]), "98");
  SourceLines(sources, "Space heat from %s", 10, true, "307");
  In3("Efficiency of secondary heating system", F2(d.Box[308]), "308");
  In4("Space heating fuel for secondary system", F2(d.Box[309]), "309");
  SubHeading("Water heating");
  In3("Annual water heating requirement", F2(Sum(D.Box64)), "64");
  // Repeats boxes 303, 305a and 306 for the water-only scheme, since the lines at the top of the
  // form describe the scheme for space heating.
  if (dhwOnly) {
    Label("Water heating from separate community system:");
    SourceLines(dhwSources, "  Fraction of community heat from %s", 3, false, "303");
    In3("  Factor for charging method for community water heating", F2(e.Box305a), "305a");
    In3("  Distribution loss factor for community water heating", F2(e.DHWOnlyDistributionLoss),
        "306");
  }
  // A positive box 311 marks water heated by an immersion or instantaneous heater. Its efficiency
  // and energy then replace the box 310 lines, one per heat source.
  if (d.Box[311] > 0) {
    In3("  Efficiency of water heating", F2(d.Box[311]), "311");
    In4("  Water heated by immersion or instantaneous heater", F2(d.Box[312]), "312");
  } else {
    // The water heat must be listed by the scheme that supplies it, so the list follows dhwOnly.
    SourceLines(dhwOnly ? dhwSources : sources, "Water heat from %s", 11, true, "310");
  }
  SubHeading("Other energy");
  // The ratio is read from box 209, the same value form a prints, but is shown here under box
  // number 314.
  if (d.DwellingHasFixedAirConditioning) {
    In3("Cooling system energy efficiency ratio", Format("%0.2f%%", d.Box[209]), "314");
    In4("Space cooling", F2(e.CommunityCoolingEnergy), "315");
  }
  In4("Electrical energy for heat distribution", F2(d.Box[313]), "313");
  // The pumping of the separate water scheme is a second line under the same box number, told
  // apart by its label.
  if (dhwOnly)
    In4("Electrical energy for heat distribution (water)", F2(e.DHWOnlyPumping), "313");
  Label("Electricity for pumps and fans within dwelling:");
  Label("Electricity for pumps, fans and electric keep-hot");
  // The lines for boxes 330a to 330h print even at zero, unlike the pump lines of form a.
  In4(Format("  mechanical ventilation - balanced, extract or positive input from outside "
             "(SFP=%0.2f)",
             d.SpecificFanPower),
      F2(e.Box330a), "330a");
  In4("  warm air heating system fans", F2(e.Box330b), "330b");
  In4("  pump for solar water heating", F2(e.Box330g), "330g");
  In4("  pump for waste water heat recovery", F2(e.Box330h), "330h");
  In4("Total electricity for the above, kWh/year", F2(d.Box[331]), "331");
}

// Chooses one of three layouts: boiler with summer immersion, separate community system, or a
// single water heater. The electric CPSU rows can follow any of them.
void WaterHeatingA(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  SubHeading("Water heating");
  // Two heaters share the year, so boxes 64, 216, 217 and 219 each appear twice, once for the
  // boiler and once for the immersion heater.
  if (SummerImmersion(D)) {
    Monthly("Water heating requirement (boiler)", D.Box64, "64");
    In4("Efficiency of water heater (boiler)", F2(d.Box[216]), "216");
    PrintMonthlyRow(Months(D.Box217), "217", 1, 12);
    Monthly("Water heating fuel (boiler)", D.Box219, "219");
    Monthly("Water heating requirement (immersion)", D.Box64SummerImmersion, "64");
    // The immersion heater is taken as 100% efficient, so its fuel equals its requirement. That is
    // why the box 219 row below prints the Box64SummerImmersion array again.
    In4("Efficiency of water heater (immersion)", F2(100), "216");
    // Months 6 to 8, June to August, are when the immersion heater does the work.
    PrintMonthlyRow(Months(D.Box217SummerImmersion), "217", 6, 8);
    Monthly("Water heating fuel (immersion)", D.Box64SummerImmersion, "219");
  } else if (int(D.GetSAP_V9x_Data()->HotWaterSource) == 9) {
    const QStringList sources = Lines(D.DHWOnlyCommunityHeatingHeatSourceCollection);
    Label("Water heating from separate community system:");
    // Box 64 is held by month, so the annual requirement is added up here.
    In4("  Annual water heating requirement", F2(Sum(D.Box64)), "64");
    const TV99EnergyBoxes &e = D.EnergyBoxes;
    SourceLines(sources, "  Fraction of community heat from %s", 3, false, "303");
    In3("  Factor for charging method for community water heating", F2(e.Box305a), "305a");
    In3("  Distribution loss factor for community water heating", F2(e.DHWOnlyDistributionLoss),
        "306");
    SourceLines(sources, "  Water heat from %s", 11, true, "310");
    // In this form the immersion lines come in addition to the box 310 lines, not in place of
    // them.
    if (d.Box[311] > 0) {
      In4("  Efficiency of water heating", F2(d.Box[311]), "311");
      In4("  Water heated by immersion or instantaneous heater", F2(d.Box[312]), "312");
    }
    In4("Electrical energy for heat distribution (water)", F2(e.DHWOnlyPumping), "313");
  } else {
    Monthly("Water heating requirement", D.Box64, "64");
    QString suffix;
    // Electric keep-hot covers part of the requirement. The two extra rows, which have no box
    // number, show the deduction and what remains, and the suffix marks the fuel row as excluding
    // that electricity.
    if (d.ElectPartOfCombiLoss > 0) {
      Monthly("   less provided by electric keep hot", D.LessProvidedByElectricKeepHot, {});
      Monthly("Total water heating requirement per month", D.WaterheatingReqLessElecKeephot, {});
      suffix = QStringLiteral(" (not electricity)");
    }
    In4("Efficiency of water heater", F2(d.Box[216]), "216");
    PrintMonthlyRow(Months(D.Box217), "217", 1, 12);
    Monthly("Water heating fuel" + suffix, D.Box219, "219");
  }
  if (D.CSPUisSecondaryHeating) {
    Label("Electric CPSU water heating:");
    Monthly("  high-rate units", D.ElectricCPSUWaterHeatingHighRateUnits, {});
    Monthly("  low-rate units", D.ElectricCPSUWaterHeatingLowRateUnits, {});
  }
}

// Prints fractions and efficiencies first, then the month table, then the annual totals and the
// pumps. The same box number can appear twice: D.Box211 is the monthly row, d.Box[211] its annual
// total.
void FormA(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const bool second = D.getAB(AB_SecondMainHeatingSystem);
  // An exact zero means there is no secondary system. The same test decides below whether the
  // efficiency in box 208 is printed.
  if (d.SecondFraction == 0)
    Label("No secondary heating system selected");
  else
    In3(SAPWorksheetLabel(168), F4(d.Box[201]), "201");
  In3("Fraction of space heat from main system(s)", F4(d.Box[202]), "202");
  if (second) {
    In3("Fraction of main heating from main system 2", F4(d.Box[203]), "203");
    In3("Fraction of total heating from main system 1", F4(d.Box[204]), "204");
    In3("Fraction of total heating from main system 2", F4(d.Box[205]), "205");
  }
  // The value is already a percentage and is not scaled: 90.5 prints as 90.50%.
  const auto percent = [](double v) { return Format("%0.2f%%", v); };
  In3("Efficiency of main heating system", percent(d.Box[206]), "206");
  if (second)
    In3("Efficiency of main heating system 2", percent(d.Box[207]), "207");
  if (d.SecondFraction != 0)
    In3("Efficiency of secondary heating system", percent(d.Box[208]), "208");
  if (d.DwellingHasFixedAirConditioning)
    In3("Cooling system energy efficiency ratio", percent(d.Box[209]), "209");

  // The rows below carry values without month names, so this header has to come before the first
  // of them.
  PrintMonthHeaderRow(false, false);
  // October to May, the same span as the other space heating rows; June to September are left out.
  Monthly("Space heating requirement", D.Box98, "98", 10, 5);
  Monthly("Appendix Q - monthly energy saved (main heating system 1)", D.Box210, "210", 10, 5);
  Monthly("Space heating fuel (main heating system 1)", D.Box211, "211", 10, 5);
  // Working figures for the electric CPSU: not bold, without box numbers, and for all twelve
  // months, not just the heating season.
  if (D.CSPUisSecondaryHeating) {
    PrintWorksheetLine("Electric CPSU space heating: Cmax =", {}, {}, F4(D.Cmax), {}, false, {});
    Monthly("  TMin", D.TminMonthly, {}, 1, 12, false);
    Monthly("  high-rate fract.", D.ElecCPSUHighRateFraction, {}, 1, 12, false);
    Monthly("  high-rate units", D.ElecCPSUHighRateUnits, {}, 1, 12, false);
    Monthly("  low-rate units", D.ElecCPSULowRateUnits, {}, 1, 12, false);
  }
  // The monthly rows for system 2 print whether or not there is a second system; only its
  // fractions, efficiency and annual total depend on that flag.
  Monthly("Appendix Q - monthly energy saved (main heating system 2)", D.Box212, "212", 10, 5);
  Monthly("Space heating fuel (main heating system 2)", D.Box213, "213", 10, 5);
  Monthly("Appendix Q - monthly energy saved (secondary heating system)", D.Box214, "214", 10, 5);
  Monthly("Space heating fuel (secondary)", D.Box215, "215", 10, 5);
  WaterHeatingA(D);

  AdvancePrintLine(0.5);
  In4("Annual totals", "kWh/year", {});
  In4("Space heating fuel used, main system 1", F2(d.Box[211]), "211");
  if (second)
    In4("Space heating fuel used, main system 2", F2(d.Box[213]), "213");
  In4("Space heating fuel (secondary)", F2(d.Box[215]), "215");
  In4("Water heating fuel", F2(d.Box[219]), "219");
  if (d.DwellingHasFixedAirConditioning) {
    In4("Space cooling fuel used", F2(d.Box[221]), "221");
    // The cooling season is June to August, so only months 6 to 8 are asked for.
    PrintMonthlyRow(Months(D.Box221), "221", 6, 8);
  }
  Label("Electricity for pumps, fans and electric keep-hot");
  const TV99EnergyBoxes &e = D.EnergyBoxes;
  // The order of the table is the order on the page. Each entry keeps value, box number and text
  // together, so a new pump needs only one new row here.
  const struct {
    double Value;
    const char *BoxNo;
    QString Text;
  } pumps[] = {
      {e.Box230a, "230a",
       Format("  mechanical ventilation - balanced, extract or positive input from outside "
              "(SFP=%0.4f)",
              d.SpecificFanPower)},
      {e.Box230b, "230b", "  warm air heating system fans"},
      {e.Box230c, "230c", "  central heating pump"},
      {e.Box230d, "230d", "  oil boiler pump"},
      {e.Box230e, "230e", "  boiler with a fan-assisted flue"},
      {e.Box230f, "230f", "  maintaining electric keep-hot facility for gas combi boiler"},
      {e.Box230g, "230g", "  pump for solar water heating"},
      {e.Box230h, "230h", "  pump for waste water heat recovery"}};
  // Entries at zero are left out, but the total below prints even when no entry does.
  for (const auto &p : pumps)
    if (p.Value > 0)
      In4(p.Text, F2(p.Value), p.BoxNo);
  In4("Total electricity for the above, kWh/year", F2(d.Box[231]), "231");
}

// 0.8 x peak power x orientation factor x overshading factor.
double ArrayEnergy(double Peak, double Orientation, double Overshading) {
  // The divisor 100.0 keeps the division in floating point; with an integer 100 the factor 80 /
  // 100 would be 0. A peak of 2 with factors 1000 and 0.5 gives 0.8 x 2 x 1000 x 0.5 = 800.
  return (100 - 20) / 100.0 * Peak * Orientation * Overshading;
}

// Prints what both forms share: lighting, generation, Appendix Q and the delivered total. In this
// function FormB is the flag for the community form and hides the function of that name.
void CommonEnd(const TSAP_V99_Dwelling &D, bool FormB, int State) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &v = *D.GetSAP_V9x_Data();
  // Numbers are written as in form a and raised for form b: box(232) gives 232 or 332.
  const auto box = [&](int n) { return IntToStrPlus100(n, FormB); };
  // The fraction is scaled to a percentage for the label: 0.75 shows as 75.00%.
  In4(Format("Electricity for lighting (%0.2f%% fixed LEL)", d.LowEnergyLightingFraction * 100),
      F2(d.El), box(232));
  Label("Energy saving/generation technologies");
  if (d.Box[233] > 0) {
    // Version and country are read from the parent when there is one, otherwise from the dwelling
    // itself. The two Scottish text lines still come from D.
    const TSAP_V99_Dwelling &main = D.ParentSAP_V99_Dwelling ? *D.ParentSAP_V99_Dwelling : D;
    // The Scottish lines explain how the peak power was derived, and print only in worksheet state
    // 1, the TER worksheet, for versions above 991 and when the text is filled.
    if (main.getSAPVersion() > 991 && main.Country == id_Scotland && State == 1 &&
        !D.Scotland_kWpFromFloorAreaStr.isEmpty()) {
      Label(D.Scotland_kWpFromFloorAreaStr, false);
      Label(D.Scotland_kWpFromRoofAreaLimitStr, false);
    }
    // One row per array: peak power, orientation factor, overshading factor, in the order
    // ArrayEnergy takes them. The first array lives in the SAP data, the other two in the
    // dwelling's own fields.
    const double arrays[3][3] = {{d.PhotovoltaicsPeakkW, d.HBoxes5ForPV, d.HBoxes6ForPV},
                                 {D.getAR(AR_PVArray2PeakPower), D.getAR(AR_PVArray2Radiation),
                                  D.getAR(AR_PVArray2Overshading)},
                                 {D.getAR(AR_PVArray3PeakPower), D.getAR(AR_PVArray3Radiation),
                                  D.getAR(AR_PVArray3Overshading)}};
    // All three arrays print once box 233 is positive, so an unused one shows zeros. The 0.8 in
    // the text must match the factor in ArrayEnergy.
    for (const auto &a : arrays)
      In4(Format("   PVs %0.2f x %0.3f x %0.3f x %0.3f", 0.8, a[0], a[1], a[2]),
          F3(ArrayEnergy(a[0], a[1], a[2])), {});
    // The total is the stored box value, not a sum of the lines above.
    PrintWorksheetLine({}, {}, {}, {}, F3(d.Box[233]), false, box(233));
  }
  // The sign is turned for display, so a stored -500 prints as 500. Subtracting from 0.0 also
  // keeps a zero from becoming negative zero.
  if (v.WindTurbines_NumberOfTurbines > 0)
    In4("Wind generation ", F2(0.0 - d.EWind), box(234));
  if (int(v.HotWaterSource) == 8)
    In4("Electricity generated - µCHP/heat pump", F2(d.MicroCHPFuelSoldBack), box(235));
  if (D.getAR(AR_HydroGeneration) > 0)
    In4("Electricity generated - hydro", F2(D.getAR(AR_HydroGeneration)), box(235) + "a");
  // This single Appendix Q entry prints even when its energies are zero, unlike the collection
  // entries below.
  Label(Format("Appendix Q - %s", D.AltTechDescription));
  In4(Format("   Energy saved or generated (%s):", WorksheetFuelName(D.AltTechFuelTypeSaved)),
      F3(D.AltTechEnergySaved), box(236) + "a");
  In4(Format("   Energy used (%s):", WorksheetFuelName(D.AltTechFuelTypeUsed)),
      F3(D.AltTechEnergyUsed), box(237) + "a");
  for (const QString &item : Lines(D.AppendixQCollection)) {
    // An item with no energy saved is skipped whole, including any energy it uses.
    if (GetAppendixQField2(item) == 0)
      continue;
    Label(Format("Appendix Q - %s", GetField(item, QLatin1Char('|'), 1)));
    In4(Format("   Energy saved or generated (%s):", WorksheetFuelName(GetAppendixQField3(item))),
        F3(GetAppendixQField2(item)), box(236) + "a");
    In4(Format("   Energy used (%s):", WorksheetFuelName(GetAppendixQField5(item))),
        F3(GetAppendixQField4(item)), box(237) + "a");
  }
  AdvancePrintLine(1);
  In4("Total delivered energy for all uses", F2(FormB ? d.Box[338] : d.Box[238]),
      FormB ? "338" : "238");
}

} // namespace

// The page number is not used. FirstOnPage and the worksheet state are copied before anything is
// printed, so the result rests on how the section began.
bool PrintEnergyRequirements99(int) {
  TPrintState &s = PrintState();
  const bool first = s.FirstOnPage;
  const int state = s.WorksheetState;
  const TSAP_V99_Dwelling *D = GetPrintDwelling();
  // Without a worksheet dwelling nothing is printed and the position stays put; only the fit
  // result is returned.
  if (!D)
    return s.PrintY < s.PageBottomInches || first;
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  if (first) {
    QString title;
    PrintWorksheetTitle(state, title);
    PrintSectionHeading(title);
    AdvancePrintLine(1);
  }
  // One flag picks the heading, the form and the box numbering in CommonEnd; all three must agree,
  // or 200 and 300 numbers would mix on one worksheet.
  const bool community = Community(*D);
  PrintSectionHeading(community ? QStringLiteral("9b. Energy requirements")
                                : QStringLiteral("9a. Energy requirements"));
  In4({}, "kWh/year", {});
  if (community)
    FormB(*D);
  else
    FormA(*D);
  CommonEnd(*D, community, state);
  SetPrintFont(PrintFont());
  // The blank line is added before the fit test, so it counts towards the space this section
  // takes.
  AdvancePrintLine(1);
  return s.PrintY < s.PageBottomInches || first;
}
