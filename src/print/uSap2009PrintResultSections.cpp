// Worksheet sections 11 (SAP rating), 12 (carbon dioxide emissions) and 13 (primary energy) of
// the SAP 2009/2012 print. Sections 12 and 13 share their layout: form b lists the community
// heat sources, form a the uses of individual heating, and both end with the electricity lines
// and the Appendix Q items.

#include "OlderFuelTable.h"
#include "SAP_Data.h"
#include "Sap_VarFields.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPrinting.h"
#include "uSAPPageParts.h"
#include "uSAPPrintContext.h"
#include "uSAPWorksheetLabels.h"
#include "uSap2009PrintResultParts.h"
#include "uSap2009PrintResults.h"

using namespace sap2009results;

namespace {

// Starts with empty callbacks, set by SetSap2009RatingFigures. Each use below tests its callback
// first and falls back to 0, an empty text or "n/a", so the sections print without them.
TSap2009RatingFigures &Figures() {
  static TSap2009RatingFigures figures;
  return figures;
}

// Energy (column 2), factor (column 3) and result (column 4) with the box number.
void Line(const QString &Label, const QString &Energy, const QString &Factor, const QString &Result,
          const QString &BoxNo) {
  PrintWorksheetLine(Label, QString(), Energy, Factor, Result, true, BoxNo);
}
void Line(const QString &Label, const QString &BoxNo = {}) {
  Line(Label, {}, {}, {}, BoxNo);
}
// A line whose factor is the quotient of the result over the energy (0 without energy).
void QuotientLine(const QString &Label, double Energy, double Result, const QString &BoxNo,
                  bool FourDecimals = true) {
  // Derived from the two amounts: 400 kWh with a result of 207.6 prints 0.5190, or 0.519 with
  // FourDecimals off, the form that matches StoredLine.
  const double factor = Over(Result, Energy);
  Line(Label, F2(Energy), FourDecimals ? F4(factor) : F3(factor), F2(Result), BoxNo);
}
// A line with a stored factor and result.
void StoredLine(const QString &Label, double Energy, double Factor, double Result,
                const QString &BoxNo) {
  Line(Label, F2(Energy), F3(Factor), F2(Result), BoxNo);
}

// Turns the numbered accessors into one indexed read, so that HeatLine can reach a result by
// adding an offset to the energy field. Energy fields 16, 19, 22, 25 and 28 each start a group of
// three: energy, emissions, primary energy.
double HeatField(const QString &Source, int n) {
  switch (n) {
  case 2:
    return GetHeatSourceField2(Source);
  case 14:
    return GetHeatSourceField14(Source);
  case 15:
    return GetHeatSourceField15(Source);
  case 16:
    return GetHeatSourceField16(Source);
  case 17:
    return GetHeatSourceField17(Source);
  case 18:
    return GetHeatSourceField18(Source);
  case 19:
    return GetHeatSourceField19(Source);
  case 20:
    return GetHeatSourceField20(Source);
  case 21:
    return GetHeatSourceField21(Source);
  case 22:
    return GetHeatSourceField22(Source);
  case 23:
    return GetHeatSourceField23(Source);
  case 24:
    return GetHeatSourceField24(Source);
  case 25:
    return GetHeatSourceField25(Source);
  case 26:
    return GetHeatSourceField26(Source);
  case 27:
    return GetHeatSourceField27(Source);
  case 28:
    return GetHeatSourceField28(Source);
  case 29:
    return GetHeatSourceField29(Source);
  // Field 30 is served here, the result of energy field 28 in section 13 (28 + 2). A number
  // without a case reads field 30 as well, so a new field needs its own case.
  default:
    return GetHeatSourceField30(Source);
  }
}

const TSAP_V99_Dwelling &MainOf(const TSAP_V99_Dwelling &D) {
  return D.ParentSAP_V99_Dwelling ? *D.ParentSAP_V99_Dwelling : D;
}

// What tells the community lines of section 12 from those of section 13.
struct TCommunityTerms {
  // With Result 1, energy field 16 leads to 17, its emissions; with 2 it leads to 18, its primary
  // energy.
  int Result; // heat-source field of the result of energy field n: n + Result
  // Each holds one %s for the name of the heat source. Form b uses OtherLine for the main sources
  // and SeparateOtherLine for the separate hot water system; form a uses OtherLine there.
  const char *OtherLine, *SeparateOtherLine;
  // TotalLabel serves form b and SeparateTotalLabel form a. NegativeLabel names the unclipped
  // value; null means the label of the total is used for it.
  const char *TotalLabel, *SeparateTotalLabel, *NegativeLabel;
  bool Emissions() const { return Result == 1; }
  // The engine prices the pumping of a heat network at standard-tariff electricity, the factor
  // of its pumps and fans.
  double ElectricityFactor(const TSAP_Data &d) const {
    // Index 3 is the emission factor that EmissionsEnd uses for pumps and fans, and 12 the primary
    // energy factor that PrimaryEnd uses, nine places further on.
    return d.CO2emmFactors[Emissions() ? 3 : 12];
  }
  // The community total as the engine keeps it (a negative sum set to 0).
  double Total(const TSAP_V99_Dwelling &D) const {
    return Emissions() ? D.EnergyBoxes.CommunitySpaceAndWaterCO2
                       : D.EnergyBoxes.CommunitySpaceAndWaterPrimaryEnergy;
  }
  double Before(const TSAP_V99_Dwelling &D) const {
    return Emissions() ? D.SpaceAndWaterEmmsionBeforeZeroing
                       : D.SpaceAndWaterPrimaryEnergyBeforeZeroing;
  }
};

const TCommunityTerms EmissionTerms{1,
                                    "CO2 emissions from %s",
                                    "   CO2 emissions from %s",
                                    "Total CO2 associated with community systems",
                                    "Total CO2 associated with community systems",
                                    nullptr};
const TCommunityTerms PrimaryTerms{2,
                                   "CO2 emissions from %s",
                                   "   primary energy from %s",
                                   "Total primary energy  associated with community systems",
                                   "Total primary energy associated with community systems",
                                   "Total primary energy  associated with community systems"};

// The same call serves both sections: for field 28 it divides field 29 by 28 in section 12 and
// field 30 by 28 in section 13.
void HeatLine(const QString &Label, const QString &Source, int EnergyField,
              const TCommunityTerms &T, const QString &BoxNo) {
  QuotientLine(Label, HeatField(Source, EnergyField), HeatField(Source, EnergyField + T.Result),
               BoxNo);
}

// The CHP lines 361 and 362 of a source of kind 4, then 363 and 364 (space heat) and 365 and
// 366 (water heat) as asked.
void CHPLines(const QString &Source, bool SpaceFromCHP, bool WaterFromCHP,
              const TCommunityTerms &T) {
  Line(Format("Electrical efficiency of CHP unit - %0.2f%%", HeatField(Source, 14)), "361");
  Line(Format("Heat efficiency of CHP unit - %0.2f%%", HeatField(Source, 15)), "362");
  if (SpaceFromCHP) {
    HeatLine("Space heating from CHP", Source, 16, T, "363");
    HeatLine("  less credit emissions for electricity", Source, 19, T, "364");
  }
  if (WaterFromCHP) {
    HeatLine("Water heating from CHP", Source, 22, T, "365");
    HeatLine("  less credit emissions for electricity", Source, 25, T, "366");
  }
}

// A total the engine sets to 0 when negative: the unclipped value first, then the stored one.
void NegativeNoteTotal(const QString &Label, const QString &NegativeLabel, double Stored,
                       double Before, const QString &BoxNo) {
  // A stored 0 with a nonzero value before it means the sum was clipped: 0 after -35.2 prints
  // -35.20 and then 0.00 under the same box. A true 0 has 0 in both and takes one line.
  if (Stored != 0 || Before == 0) {
    Line(Label, {}, {}, F2(Stored), BoxNo);
    return;
  }
  Line(NegativeLabel, {}, {}, F2(Before), BoxNo);
  Line(QStringLiteral("   Since it is negative, set to"), {}, {}, F2(Stored), BoxNo);
}

void CommunityTotal(const TSAP_V99_Dwelling &D, const TCommunityTerms &T, const char *Label) {
  const QString label = QString::fromUtf8(Label);
  NegativeNoteTotal(label, T.NegativeLabel ? QString::fromUtf8(T.NegativeLabel) : label, T.Total(D),
                    T.Before(D), "373");
}

// The hot-water-only community lines from "Water heating from separate community system:" to
// box 372 (form a also its total).
void SeparateWaterSystem(const TSAP_V99_Dwelling &D, bool FormA, const TCommunityTerms &T) {
  const TSAP_Data &d = *D.GetSAP_Data();
  Line(QStringLiteral("Water heating from separate community system:"));
  const QStringList sources = Lines(D.DHWOnlyCommunityHeatingHeatSourceCollection);
  for (int i = 0; i < sources.size(); ++i) {
    const QString &source = sources[i];
    const int kind = GetHeatSourceKind(source);
    // In form a a CHP source is printed from its water fields, or not at all when CHP gives no hot
    // water. In form b it passes on to the efficiency and energy lines used for the other kinds.
    if (FormA && kind == 4) {
      if (d.FractionHeatFromCHP_DHW != 0)
        CHPLines(source, false, true, T);
      continue;
    }
    const QString name = HeatSourceKindText(kind);
    Line(Format(FormA ? "Efficiency of %s" : "   Efficiency of %s", name), {},
         F2(HeatField(source, 2)), {}, Lettered("367", i));
    HeatLine(Format(FormA ? T.OtherLine : T.SeparateOtherLine, name), source, 28, T, "368");
  }
  // The result is energy times factor, and QuotientLine divides it back: 50 kWh at 0.519 gives
  // 25.95 and prints 0.5190. Without pumping energy the factor column shows 0.0000, whatever the
  // stored factor is.
  const double pumping = D.EnergyBoxes.DHWOnlyPumping;
  QuotientLine("Electrical energy for heat distribution (water)", pumping,
               pumping * T.ElectricityFactor(d), "372");
  // In form a the main heating is not a community scheme, so the community total belongs here.
  // Form b prints its one total in CommunitySources, after the main sources and this system.
  if (FormA)
    CommunityTotal(D, T, T.SeparateTotalLabel);
}

// Form b up to the community total.
void CommunitySources(const TSAP_V99_Dwelling &D, const TCommunityTerms &T) {
  const TSAP_Data &d = *D.GetSAP_Data();
  // Hot water source 9 means a separate list of sources for the water. CHPLines then leaves out
  // 365 and 366 for the main sources, and SeparateWaterSystem shows the water heat instead.
  const bool dhwOnly = int(D.GetSAP_V9x_Data()->HotWaterSource) == 9;
  const QStringList sources = Lines(D.CommunityHeatingHeatSourceCollection);
  for (int i = 0; i < sources.size(); ++i) {
    const QString &source = sources[i];
    const int kind = GetHeatSourceKind(source);
    if (kind == 4) {
      // CHP that gives no share of the heat prints nothing, but it still uses up a letter of box
      // 367.
      if (d.FractionHeatFromCHP != 0)
        CHPLines(source, true, !dhwOnly, T);
      continue;
    }
    const QString name = HeatSourceKindText(kind);
    Line(Format("Efficiency of %s - %0.2f%%", name, HeatField(source, 2)), Lettered("367", i));
    HeatLine(Format(T.OtherLine, name), source, 28, T, "368");
  }
  QuotientLine("Electrical energy for heat distribution", d.Box[313],
               d.Box[313] * T.ElectricityFactor(d), "372");
  if (dhwOnly)
    SeparateWaterSystem(D, false, T);
  CommunityTotal(D, T, T.TotalLabel);
}

// The section frame: the worksheet title first on a page, then the heading.
void Frame(const QString &Heading) {
  // Font and alignment are set before any text, so the frame does not depend on what was printed
  // before. An empty heading gives the page title alone, which PrintSAPRating99 uses for states 8
  // and 10. FirstOnPage is read here and left for the driver to clear.
  TPrintState &s = PrintState();
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  if (s.FirstOnPage) {
    QString title;
    PrintWorksheetTitle(s.WorksheetState, title);
    PrintSectionHeading(title);
    AdvancePrintLine(1);
  }
  if (!Heading.isEmpty())
    PrintSectionHeading(Heading);
}

void AppendixQItems(const TSAP_V99_Dwelling &D, bool Emissions, bool FormB) {
  // Section 13 passes FormB as false for both forms, so its items stay under 270 and 271.
  const QString saved = FormB ? "381" : "270", used = FormB ? "382" : "271";
  for (const QString &item : Lines(D.AppendixQCollection)) {
    Line(Format("Appendix Q - %s", GetField(item, QLatin1Char('|'), 1)));
    // An item with no saved energy is taken to state its emissions directly: fields 6 and 7 are
    // printed as they are, with dashes for energy and factor, in place of the two energy lines.
    // The test is for exactly 0.
    if (Emissions && GetAppendixQField2(item) == 0) {
      Line("   Emissions saved:", "-", "-", F3(GetAppendixQField6(item)), saved);
      Line("   Emissions created:", "-", "-", F3(GetAppendixQField7(item)), used);
      continue;
    }
    // The item holds a factor and a result for each direction and section: 26 and 27 saved, 28 and
    // 29 used for emissions, then 30 to 33 in the same order for primary energy.
    Line(Format("   Energy saved or generated (%s):", WorksheetFuelName(GetAppendixQField3(item))),
         F3(GetAppendixQField2(item)),
         F3(Emissions ? GetAppendixQField26(item) : GetAppendixQField30(item)),
         F3(Emissions ? GetAppendixQField27(item) : GetAppendixQField31(item)), saved);
    Line(Format("   Energy used (%s):", WorksheetFuelName(GetAppendixQField5(item))),
         F3(GetAppendixQField4(item)),
         F3(Emissions ? GetAppendixQField28(item) : GetAppendixQField32(item)),
         F3(Emissions ? GetAppendixQField29(item) : GetAppendixQField33(item)), used);
  }
}

// ---- Section 12 ----

void EmissionsFormB(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TV99EnergyBoxes &e = D.EnergyBoxes;
  CommunitySources(D, EmissionTerms);
  if (e.CommunitySecondaryCO2 > 0)
    QuotientLine("Space heating, secondary", e.CommunitySecondaryFuel, e.CommunitySecondaryCO2,
                 "374");
  if (int(D.GetSAP_V9x_Data()->HotWaterSource) == 2)
    QuotientLine("Water heating by instantaneous heater", e.CommunityWaterHeatingElectricity,
                 e.CommunityWaterHeatingCO2, "375", false);
  if (int(d.TankHeater) == 1 || int(d.TankHeater) == 2)
    QuotientLine("Water heating by immersion", e.CommunityWaterHeatingElectricity,
                 e.CommunityWaterHeatingCO2, "375", false);
  Line("Total CO2 associated with space and water heating", {}, {}, F2(e.CommunityCO2), "376");
  if (d.DwellingHasFixedAirConditioning)
    QuotientLine("Space cooling", e.CommunityCoolingEnergy, d.Box[266], "377", false);
}

void EmissionsFormA(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const auto &e = d.CO2Energys;
  const auto &f = d.CO2emmFactors;
  // Main, secondary and water heating take factor and result as stored. Energy n is paired with
  // factor n here, while section 13 pairs it with n + 9.
  StoredLine("Space heating, main system 1", e[0], f[0], d.Box[261], "261");
  QuotientLine("Space heating, main system 2", d.Box[213], d.Box[262], "262", false);
  StoredLine("Space heating, secondary", e[1], f[1], d.Box[263], "263");
  // Tested before source 9, so a summer immersion heater takes precedence and box 264 is split
  // into a boiler and an immersion line, with energies 2 and 7.
  if (SummerImmersion(D)) {
    StoredLine("Water heating (boiler)", e[2], f[2], d.WaterHeatingBoilerCO2, "264");
    StoredLine("Water heating (immersion)", e[7], f[7], d.WaterHeatingImmersionCO2, "264");
  } else if (int(D.GetSAP_V9x_Data()->HotWaterSource) == 9) {
    SeparateWaterSystem(D, true, EmissionTerms);
  } else {
    StoredLine("Water heating", e[2], f[2], d.Box[264], "264");
  }
  // Both labels are the same, so a sum that was clipped to 0 appears under this label with its
  // unclipped value, followed by the "set to" line with the 0.
  NegativeNoteTotal("Space and water heating", "Space and water heating", d.Box[265],
                    D.SpaceAndWaterEmmsionBeforeZeroing, "265");
  if (d.DwellingHasFixedAirConditioning)
    QuotientLine("Space cooling", d.Box[221], d.Box[266], "266", false);
}

void EmissionsEnd(const TSAP_V99_Dwelling &D, bool FormB) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const auto &e = d.CO2Energys;
  const auto &f = d.CO2emmFactors;
  // Picks the box number by form: the first for form a, the second for form b, as 267 and 378 for
  // pumps and fans. The amounts are read from the same places for both.
  const auto box = [&](const char *A, const char *B) { return QString(FormB ? B : A); };
  StoredLine("Electricity for pumps and fans", e[3], f[3], d.Box[267], box("267", "378"));
  StoredLine("Electricity for lighting", e[4], f[4], d.Box[268], box("268", "379"));
  StoredLine("Electricity generated - PVs", e[5], f[5], d.Box[269], box("269", "380"));
  StoredLine("Electricity generated - µCHP", d.MicroCHPFuelSoldBack, d.MicroCHPFuelSoldBackEmm,
             d.MicroCHPFuelSoldBackEmmPerYear, box("269", "380"));
  if (D.getAR(AR_HydroGeneration) > 0)
    Line("Electricity generated - hydro", F3(D.getAR(AR_HydroGeneration)),
         F3(d.EmmissionFactorOfHydroElectric), F2(D.EnergyBoxes.HydroCO2), box("269", "380"));
  Line(Format("Appendix Q - %s", D.AltTechDescription));
  // the energy saved is kept negative, as the total counts it
  StoredLine(Format("   Energy saved (%s):", WorksheetFuelName(D.AltTechFuelTypeSaved)), e[6], f[6],
             e[6] * f[6], box("270", "381"));
  StoredLine(Format("   Energy used (%s):", WorksheetFuelName(D.AltTechFuelTypeUsed)), e[8], f[8],
             e[8] * f[8], box("271", "382"));
  AppendixQItems(D, true, FormB);
  // The turbine count decides, not the amount. Generation is turned negative for display and shown
  // with the factor of the PV line, f[5]. Subtracting from 0.0 keeps a zero amount at 0.00, where
  // a unary minus would give a negative zero.
  if (D.GetSAP_V9x_Data()->WindTurbines_NumberOfTurbines > 0)
    StoredLine("Electricity generated - wind", 0.0 - d.EWind, f[5], 0.0 - d.EWindEmmissions,
               box("269", "380"));
  Line("Total CO2, kg/year", {}, {}, F2(d.Box[272]), box("272", "383"));
}

void Caption(const QString &Text) {
  PrintWorksheetLine({}, {}, {}, {}, Text, true, {});
}
void RateLine(const QString &Label, const QString &Value, const QString &BoxNo) {
  PrintSAPWorksheetLine(Label, {}, {}, {}, Value, true, BoxNo);
}

// Writes out the calculation behind the TER with its numbers; the rate itself comes from TERText.
// The shape depends on the version and country of the main dwelling, while the Target amounts come
// from the printed one. An empty text means there is no single formula, and a country without a
// branch gives "Country error".
QString TERFormula(const TSAP_V99_Dwelling &D, const TSAP_V99_Dwelling &Main) {
  const TSap2009RatingFigures &g = Figures();
  const TSAP_Data &d = *D.GetSAP_Data();
  const auto value = [](const std::function<double(TSAP_V99_Dwelling &)> &F,
                        const TSAP_V99_Dwelling &Of) {
    return F ? F(const_cast<TSAP_V99_Dwelling &>(Of)) : 0.0;
  };
  const double efal = g.EFAL ? g.EFAL() : 0.0;
  const bool ew = Main.Country == id_England || Main.Country == id_Wales;
  // From 992 on pumps and fans are a term of their own and the fuel factor applies to Target_Ch
  // alone. Scotland gets an empty text, because TargetRate explains the rate by heating system
  // there.
  if (Main.getSAPVersion() >= 992) {
    if (ew)
      return Format("= (%0.4f x %0.2f) + %0.4f + %0.4f", d.Target_Ch, value(g.FuelFactor, Main),
                    d.zTarget_Cl, d.Target_Cp);
    return Main.Country == id_Scotland ? QString() : QStringLiteral("Country error");
  }
  // Before 992 the fuel factor and EFAH scale the heating term, EFAL scales the lighting term, and
  // the sum is multiplied by 0.6.
  if (ew)
    return Format("= [ (%0.4f x %0.4f x %0.4f) + (%0.4f  x %0.4f)] x %0.4f", d.Target_Ch,
                  value(g.FuelFactor, Main), value(g.EFAH, Main), d.zTarget_Cl, efal, 0.6);
  if (Main.Country == id_Scotland)
    return Format("= %0.2f + %0.2f", d.Target_Ch, d.zTarget_Cl);
  // Northern Ireland puts an extra fuel factor in front and, unlike the England and Wales branch,
  // asks for FuelFactor and EFAH of the printed dwelling rather than the main one.
  if (Main.Country == id_NortherIreland)
    return Format("= [ (%0.2f x %0.2f x %0.2f x %0.2f) + (%0.2f x %0.2f) ] x %0.2f",
                  D.getNI_XtraFuelFactor(), d.Target_Ch, value(g.FuelFactor, D), value(g.EFAH, D),
                  d.zTarget_Cl, efal, 0.6);
  return QStringLiteral("Country error");
}

QString TERText(const TSAP_V99_Dwelling &Main) {
  return Figures().TERAsStr ? Figures().TERAsStr(const_cast<TSAP_V99_Dwelling &>(Main))
                            : QStringLiteral("n/a");
}

void TargetRate(const TSAP_V99_Dwelling &D) {
  const TSAP_V99_Dwelling &main = MainOf(D);
  const TSAP_Data &d = *D.GetSAP_Data();
  // Scotland from 992 on has its own layout: lines by heat source or heating system under 273a,
  // 273b and so on, in place of the three components 272a to 272c.
  const bool scotland992 = main.getSAPVersion() >= 992 && main.Country == id_Scotland;
  if (!scotland992) {
    Caption(QStringLiteral("kg/m²/year"));
    RateLine("Emissions per m² for space and water heating", F2(d.Target_Ch), "272a");
    RateLine("Emissions per m² for lighting", F2(d.zTarget_Cl), "272b");
    RateLine("Emissions per m² for pumps and fans", F2(d.Target_Cp), "272c");
    RateLine("Target Carbon Dioxide Emission Rate (TER)", TERText(main), "273");
  }
  // Empty in just the Scottish case above, so one of the two explanations is printed: the formula,
  // or the lines by heating system.
  const QString formula = TERFormula(D, main);
  if (!formula.isEmpty())
    PrintWorksheetLine(formula, {}, {}, {}, {}, true, {});
  if (!scotland992)
    return;
  PrintWorksheetLine({}, {}, "TER", "Heat fraction", "kg/m²/year", true, {});
  const QStringList lines = Lines(main.ComunityHeatingScotishTERBox273Lines);
  for (int i = 0; i < lines.size(); ++i) {
    // Each line is a text of fields split by '|'. The community form prints fields 4, 6 and 5
    // below its wording, the other form fields 3, 4 and 5 beside it; field 5 stands in the
    // kg/m²/year column in both.
    const auto field = [&](int n) { return GetField(lines[i], QLatin1Char('|'), n); };
    if (Community(D)) {
      PrintWorksheetLine(
          Format("Using %s (for community heat source %d, %s)", field(7), i + 1, field(1)), {}, {},
          {}, {}, true, {});
      PrintWorksheetLine({}, {}, field(4), field(6), field(5), false, Lettered("273", i));
    }
    if (main.getAB(AB_SecondMainHeatingSystem))
      PrintWorksheetLine(
          Format("Using %s (for main heating system %d, %s)", field(2), i + 1, field(1)), {},
          field(3), field(4), field(5), true, Lettered("273", i));
  }
  RateLine("Target Carbon Dioxide Emission Rate (TER)", TERText(main), "273");
  PrintWorksheetLine(" = sum of kg/m²/year, rounded to 2 d.p.", {}, {}, {}, {}, true, {});
}

// Chooses the closing figures by worksheet state: the target rate for 1, the dwelling rate for 0
// and 5, nothing for 8 and 10, and the EI figures for the rest. With the driver's numbering that
// rest is states 2 and 9.
void RateBlock(const TSAP_V99_Dwelling &D, int State, bool FormB) {
  TSAP_V99_Dwelling &d = const_cast<TSAP_V99_Dwelling &>(D);
  const TSap2009RatingFigures &g = Figures();
  if (State == 1) {
    TargetRate(D);
    return;
  }
  if (State == 8 || State == 10)
    return;
  Caption(QStringLiteral("kg/m²/year"));
  if (State == 0 || State == 5) {
    RateLine("Dwelling Carbon Dioxide Emission Rate (DER)", F2(g.DER ? g.DER(d) : 0.0),
             FormB ? "384" : "273");
    return;
  }
  RateLine("CO2 emissions per m²", F2(D.GetSAP_Data()->Box[273]), FormB ? "384" : "273");
  PrintWorksheetLine("EI value", {}, {}, {}, F2(g.EIValue ? g.EIValue(d) : 0.0), true,
                     FormB ? "384a" : "273a");
  RateLine("EI rating", Format("%d", g.EIRating ? g.EIRating(d) : 0), FormB ? "385" : "274");
  RateLine("EI band", g.EIBand ? g.EIBand(d) : QString(), {});
}

void Stars(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V99_Dwelling &main = MainOf(D);
  // The second system counts when the first one's share is 0.9 or less, so at a share of 0.95 its
  // lines are left out. The pointer can also be null with a smaller share, which is why the lines
  // below test it and not the share.
  const TSAP_V99_Dwelling *second =
      main.getAB(AB_SecondMainHeatingSystem) && main.getAR(AR_FirstMainSystemShare) <= 0.9
          ? main.SecondMainHeatingSAP_V99_Dwelling.get()
          : nullptr;
  const auto line = [](const char *Label, const QString &Text) {
    PrintWorksheetLine(Label, {}, Text, {}, {}, true, {});
  };
  AdvancePrintLine(1);
  PrintSAPWorksheetLine("Calculation of stars for heating and DHW", {}, {}, {}, {}, true, {});
  line("Main heating energy efficiency", d.HeatingCostBandEquStr);
  if (second)
    line("Main heating 2 energy efficiency", second->GetSAP_Data()->HeatingCostBandEquStr);
  line("Main heating environmental impact", d.HeatingEmmBandEquStr);
  if (second)
    line("Main heating 2 environmental impact", second->GetSAP_Data()->HeatingEmmBandEquStr);
  line("Water heating energy efficiency", d.WaterHeatingCostBandEquStr);
  line("Water heating environmental impact", d.WaterHeatingEmmBandEquStr);
}

// ---- Section 13 ----

void PrimaryFormB(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TV99EnergyBoxes &e = D.EnergyBoxes;
  CommunitySources(D, PrimaryTerms);
  if (e.CommunitySecondaryPrimaryEnergy > 0)
    QuotientLine("Space heating, secondary", e.CommunitySecondaryFuel,
                 e.CommunitySecondaryPrimaryEnergy, "374");
  if (int(d.TankHeater) == 1 || int(d.TankHeater) == 2)
    QuotientLine("Water heating by immersion", e.CommunityWaterHeatingElectricity,
                 e.CommunityWaterHeatingPrimaryEnergy, "375");
  // Box 376 is added up here from its three stored parts, where section 12 prints a stored total.
  // Community heat of 8000, secondary heating of 500 and a water heater at 300 give 8800.00.
  Line(QStringLiteral("Total primary energy  associated with space and water heating"), {}, {},
       F2(e.CommunitySpaceAndWaterPrimaryEnergy + e.CommunitySecondaryPrimaryEnergy +
          e.CommunityWaterHeatingPrimaryEnergy),
       "376");
  if (d.DwellingHasFixedAirConditioning)
    QuotientLine("Space cooling", e.CommunityCoolingEnergy, e.CoolingPrimaryEnergy, "377", false);
}

// A line whose result is energy x factor.
void ProductLine(const QString &Label, double Energy, double Factor, const QString &BoxNo) {
  StoredLine(Label, Energy, Factor, Energy * Factor, BoxNo);
}

// Goes through the uses in the order of EmissionsFormA. Results are worked as energy n times
// factor n + 9, apart from the second main system and box 265, which are stored. Water heating
// from a community system prints its own total, 373, before 265.
void PrimaryFormA(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const auto &e = d.CO2Energys;
  const auto &f = d.CO2emmFactors;
  ProductLine("Space heating, main", e[0], f[9], "261");
  QuotientLine("Space heating, main system 2", d.Box[213], D.EnergyBoxes.Box262PrimaryEnergy,
               "262");
  ProductLine("Space heating, secondary", e[1], f[10], "263");
  if (SummerImmersion(D)) {
    ProductLine("Water heating (boiler)", e[2], f[11], "264");
    ProductLine("Water heating (immersion)", e[7], f[16], "264");
  } else if (int(D.GetSAP_V9x_Data()->HotWaterSource) == 9) {
    SeparateWaterSystem(D, true, PrimaryTerms);
  } else {
    ProductLine("Water heating", e[2], f[11], "264");
  }
  Line("Space and water heating", {}, {}, F2(d.TotalSpaceHeatingAndWater), "265");
}

void PrimaryEnd(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const auto &e = d.CO2Energys;
  const auto &f = d.CO2emmFactors;
  ProductLine(Format("Electricity for pumps/fans%s",
                     d.ElectPartOfCombiLoss > 0 ? QStringLiteral("/keep-hot") : QString()),
              e[3], f[12], "267");
  if (d.DwellingHasFixedAirConditioning)
    QuotientLine("Space cooling", d.Box[221], D.EnergyBoxes.CoolingPrimaryEnergy, "266", false);
  ProductLine("Electricity for lighting", e[4], f[13], "268");
  ProductLine("Electricity generated - PV", e[5], f[14], "269");
  StoredLine("Electricity generated - µCHP", d.MicroCHPFuelSoldBack, d.MicroCHPFuelSoldBackPrime,
             d.MicroCHPFuelSoldBackPrimePerYear, "269");
  if (D.getAR(AR_HydroGeneration) > 0)
    Line("Electricity generated - hydro", F3(D.getAR(AR_HydroGeneration)),
         F3(d.PrimaryFactorOfHydroElectric), F2(D.EnergyBoxes.HydroPrimaryEnergy), "269");
  // Not tied to a turbine count as in section 12, so the line also appears, with 0.00, when the
  // wind amounts are 0.
  StoredLine("Electricity generated - wind", 0.0 - d.EWind, d.EWindPrimEnergyFactor,
             0.0 - d.EWindPrimEnergyFactorPerYear, "269");
  Line(Format("New energy-saving technology : %s", D.AltTechDescription));
  // the energy saved is kept negative, as the total counts it
  ProductLine(Format("   Energy saved (%s):", WorksheetFuelName(D.AltTechFuelTypeSaved)), e[6],
              f[15], "270");
  ProductLine(Format("   Energy used (%s):", WorksheetFuelName(D.AltTechFuelTypeUsed)), e[8], f[17],
              "271");
  AppendixQItems(D, false, false);
  PrintSAPWorksheetLine("Primary energy kWh/year", {}, {}, {}, F2(d.TotalPrimaryEnergy), true,
                        "272");
  PrintSAPWorksheetLine("Primary energy kWh/m²/year", {}, {}, {}, F2(d.TotalPrimaryEnergyPerm2),
                        true, "273");
}

void EnergyCaptions(const char *Factor, const char *Result, const char *FactorUnit,
                    const char *ResultUnit) {
  PrintWorksheetLine({}, {}, "Energy", Factor, Result, true, {});
  PrintWorksheetLine({}, {}, "kWh/year", FactorUnit, ResultUnit, true, {});
}

} // namespace

void SetSap2009RatingFigures(TSap2009RatingFigures Figures_) {
  Figures() = std::move(Figures_);
}

QString HeatSourceKindText(int Kind) {
  static const char *const names[] = {"Boilers", "Heat pumps", "Waste heat", "Geothermal", "CHP"};
  return Kind >= 0 && Kind <= 4 ? QString::fromLatin1(names[Kind])
                                : QStringLiteral("Other heat source");
}

QString WorksheetFuelName(int FuelId) {
  // Item lines keep their fuel id in a byte below 128.
  if (FuelId < 0 || FuelId >= 128)
    return QStringLiteral("Unknown fuel");
  for (const V98FuelsRecord &fuel : V98FuelsTable())
    if (int(fuel.V98FuelID) == FuelId)
      return fuel.FuelName;
  return QStringLiteral("Unknown fuel");
}

// Covers three cases by state: the frame alone for 8 and 10, a note that the section does not
// apply for 0, 1 and 5, and the rating for the others. The page argument is unused, as the section
// prints in one go.
bool PrintSAPRating99(int) {
  TPrintState &s = PrintState();
  // Taken before anything is drawn. A section that opened the page reports that it fits even when
  // it runs past the bottom.
  const bool first = s.FirstOnPage;
  const int state = s.WorksheetState;
  const TSAP_V99_Dwelling *D = GetPrintDwelling();
  if (!D)
    return s.PrintY < s.PageBottomInches || first;
  TSAP_V99_Dwelling &d = const_cast<TSAP_V99_Dwelling &>(*D);
  const TSap2009RatingFigures &g = Figures();
  const TSAP_Data &data = *D->GetSAP_Data();
  if (state == 8 || state == 10) {
    Frame({});
  } else if (state == 0 || state == 1 || state == 5) {
    Frame(QStringLiteral("11a. Does not apply"));
  } else {
    const double value = g.SAPValue ? g.SAPValue(d) : 0.0;
    if (Community(*D)) {
      Frame(QStringLiteral("11b. SAP rating"));
      // the rating of a community scheme is worked in the boxes of individual heating
      Line("Energy cost deflator", {}, {}, F2(data.Box[256]), "356");
      Line("Energy cost factor (ECF)", {}, {}, F2(data.Box[257]), "357");
      Line("SAP value ", {}, {}, F2(value), "358");
      Line("SAP rating ", {}, {}, F2(data.Box[258]), "358");
    } else {
      Frame(QStringLiteral("11a. SAP rating"));
      Line(SAPWorksheetLabel(184), {}, {}, F2(data.Box[256]), "256");
      Line(SAPWorksheetLabel(185), {}, {}, F2(data.Box[257]), "257");
      Line("SAP value", {}, {}, F2(value), {});
      // A copy of the current font, so bold applies to the rating line and the band line after it
      // returns to the normal style.
      const TPrintFontSpec font = PrintFont();
      SetPrintFont(font.Name, font.Style | TFontStyle::Bold, font.Size);
      PrintSAPWorksheetLine(SAPWorksheetLabel(186), {}, {}, {},
                            g.SAPRatingText ? g.SAPRatingText(d) : QString(), true, "258");
      SetPrintFont(font);
    }
    PrintSAPWorksheetLine("SAP band", {}, {}, {}, g.SAPBand ? g.SAPBand(d) : QString(), true, {});
  }
  AdvancePrintLine(1);
  return s.PrintY < s.PageBottomInches || first;
}

// Runs the heading, the column captions, the uses of form a or b, the shared end and then the
// closing rates. The printed dwelling decides the form, not its parent.
bool PrintCO2Emissions99(int) {
  TPrintState &s = PrintState();
  const bool first = s.FirstOnPage;
  const int state = s.WorksheetState;
  const TSAP_V99_Dwelling *D = GetPrintDwelling();
  if (!D)
    return s.PrintY < s.PageBottomInches || first;
  const bool community = Community(*D);
  Frame(community ? QStringLiteral("12b. Carbon dioxide emissions")
                  : QStringLiteral("12a. Carbon dioxide emissions"));
  EnergyCaptions("Emission factor", "Emissions", "kg CO2/kWh", "kg CO2/year");
  if (community)
    EmissionsFormB(*D);
  else
    EmissionsFormA(*D);
  EmissionsEnd(*D, community);
  AdvancePrintLine(1);
  RateBlock(*D, state, community);
  // Stars belong to state 2, which the driver sets for sections 1 to 20, and to versions above
  // 991; the version is taken from the print context.
  if (state == 2 && SAPPrintContext().SapVersion() > 991)
    Stars(*D);
  SetPrintFont(PrintFont());
  AdvancePrintLine(1);
  return s.PrintY < s.PageBottomInches || first;
}

bool PrintPrimaryEnergy99(int) {
  TPrintState &s = PrintState();
  const bool first = s.FirstOnPage;
  const auto fits = [&] { return s.PrintY < s.PageBottomInches || first; };
  const int state = s.WorksheetState;
  const TSAP_V99_Dwelling *D = GetPrintDwelling();
  if (!D || D->V98SAPType < Ratings_V98SAPTypes)
    return fits();
  // A main dwelling up to version 990 prints this in any state that reaches it; a later one in
  // states 8 and 10, so a 992 dwelling in state 2 gets no section 13.
  if (!(MainOf(*D).getSAPVersion() <= 990 || state == 8 || state == 10))
    return fits();
  const bool community = Community(*D);
  Frame(community ? QStringLiteral("13b. Primary energy") : QStringLiteral("13a. Primary energy"));
  EnergyCaptions("Primary", "P. Energy", "factor", "(kWh/year)");
  if (community)
    PrimaryFormB(*D);
  else
    PrimaryFormA(*D);
  PrimaryEnd(*D);
  SetPrintFont(PrintFont());
  AdvancePrintLine(1);
  return fits();
}
