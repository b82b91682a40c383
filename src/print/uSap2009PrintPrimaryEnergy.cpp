/*
 * Prints the primary energy section of the SAP worksheet, as 13b for a dwelling on community
 * heating and as 13a otherwise. PrintPrimaryEnergy99 decides from dwelling type, SAP version and
 * worksheet state whether the section belongs, then prints the headings, FormB or FormA, and
 * CommonEnd down to the yearly totals. The figures come from the calculated dwelling; multiplying
 * or dividing here fills in a column that is not read from it. Position, font and page state live
 * in the shared PrintState, so lines land on the page in the order of the calls.
 */
#include "OlderFuelTable.h"
#include "SAP_Data.h"
#include "Sap_VarFields.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPrinting.h"
#include "uSAPPageParts.h"
#include "uSap2009PrintResults.h"

namespace {

QString F2(double v) {
  return Format("%0.2f", v);
}
QString F3(double v) {
  return Format("%0.3f", v);
}
QString F4(double v) {
  return Format("%0.4f", v);
}

// Energy (column 2), factor (column 3) and primary energy (column 4) with the box number.
void Line(const QString &Label, const QString &Energy, const QString &Factor,
          const QString &Primary, const QString &BoxNo) {
  PrintWorksheetLine(Label, QString(), Energy, Factor, Primary, true, BoxNo);
}
void Line(const QString &Label, const QString &BoxNo = {}) {
  Line(Label, {}, {}, {}, BoxNo);
}
// A line whose factor is the quotient of the primary energy over the energy (0 without energy).
void QuotientLine(const QString &Label, double Energy, double Primary, const QString &BoxNo) {
  // The energy and the primary energy are given, and the factor is derived: 200 kWh with 614
  // prints 3.0700. It has four decimals, against three in ProductLine.
  Line(Label, F2(Energy), F4(Over(Primary, Energy)), F2(Primary), BoxNo);
}
// A line whose primary energy is energy x factor.
void ProductLine(const QString &Label, double Energy, double Factor, const QString &BoxNo) {
  // The product is taken before rounding, so the printed columns need not multiply out: 100.004 x
  // 2.9996 prints as 100.00, 3.000 and 299.97.
  Line(Label, F2(Energy), F3(Factor), F2(Energy * Factor), BoxNo);
}

template <class T> QStringList Lines(const TOwnedStringList<T> &List) {
  QStringList lines;
  for (int i = 0; i < List.Count(); ++i)
    lines << List.Strings(i);
  return lines;
}

QString Lettered(const QString &Box, int i) {
  // 97 is the code of 'a', so the lines run from 367a (i = 0) to 367z (i = 25).
  return Box + QChar(97 + i);
}

bool Community(const TSAP_V9x_Data &v) {
  return v.PrimeHeatingGroup == id_zCommunityHeatingscheme;
}

// The CHP lines 361 and 362 of a source of kind 4, then 363 and 364 (space heat) and 365 and
// 366 (water heat) as asked.
void CHPLines(const QString &Source, bool SpaceFromCHP, bool WaterFromCHP) {
  Line(Format("Electrical efficiency of CHP unit - %0.2f%%", GetHeatSourceField14(Source)), "361");
  Line(Format("Heat efficiency of CHP unit - %0.2f%%", GetHeatSourceField15(Source)), "362");
  // The primary energy sits two fields after its energy: 16 and 18, 19 and 21, 22 and 24, 25 and
  // 27.
  if (SpaceFromCHP) {
    QuotientLine("Space heating from CHP", GetHeatSourceField16(Source),
                 GetHeatSourceField18(Source), "363");
    QuotientLine("  less credit emissions for electricity", GetHeatSourceField19(Source),
                 GetHeatSourceField21(Source), "364");
  }
  if (WaterFromCHP) {
    QuotientLine("Water heating from CHP", GetHeatSourceField22(Source),
                 GetHeatSourceField24(Source), "365");
    QuotientLine("  less credit emissions for electricity", GetHeatSourceField25(Source),
                 GetHeatSourceField27(Source), "366");
  }
}

// Box 373: the community total, and when the engine set a negative total to 0 the unclipped
// value first.
void CommunityTotal(const TSAP_V99_Dwelling &D, const QString &Label) {
  const double total = D.GetSAP_Data()->Box[396];
  const double before = D.SpaceAndWaterPrimaryEnergyBeforeZeroing;
  // A stored 0 with a nonzero earlier value marks a clipped total: with 0 and -120.5 both lines
  // appear, -120.50 and then 0.00. When both are 0, the single line is enough.
  if (total != 0 || before == 0) {
    Line(Label, {}, {}, F2(total), "373");
    return;
  }
  Line(QStringLiteral("Total primary energy  associated with community systems"), {}, {},
       F2(before), "373");
  Line(QStringLiteral("   Since it is negative, set to"), {}, {}, F2(total), "373");
}

// The hot-water-only community lines (both forms) from "Water heating from separate community
// system:" to box 372.
void SeparateWaterSystem(const TSAP_V99_Dwelling &D, bool FormA) {
  // In form a a source of kind 4 gets the CHP lines, or nothing when the CHP fraction for hot
  // water is 0. In form b it is listed like the other kinds. The community total, box 373, is left
  // to the caller.
  const TSAP_Data &d = *D.GetSAP_Data();
  Line(QStringLiteral("Water heating from separate community system:"));
  const QStringList sources = Lines(D.DHWOnlyCommunityHeatingHeatSourceCollection);
  for (int i = 0; i < sources.size(); ++i) {
    const QString &source = sources[i];
    const int kind = GetHeatSourceKind(source);
    if (kind == 4) {
      if (FormA && d.FractionHeatFromCHP_DHW != 0)
        CHPLines(source, false, true);
      if (FormA)
        continue;
    }
    const QString name = HeatSourceKindText(kind);
    if (FormA) {
      Line(Format("Efficiency of %s", name), {}, F2(GetHeatSourceField2(source)), {},
           Lettered("367", i));
      QuotientLine(Format("CO2 emissions from %s", name), GetHeatSourceField28(source),
                   GetHeatSourceField30(source), "368");
    } else {
      Line(Format("   Efficiency of %s", name), {}, F2(GetHeatSourceField2(source)), {},
           Lettered("367", i));
      QuotientLine(Format("   primary energy from %s", name), GetHeatSourceField28(source),
                   GetHeatSourceField30(source), "368");
    }
  }
  QuotientLine("Electrical energy for heat distribution (water)", d.Box[401], d.Box[402], "372");
}

void FormB(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &v = *D.GetSAP_V9x_Data();
  // Hot water source 9 has its own list of community heat sources. The CHP water lines are then
  // dropped from the main sources, and SeparateWaterSystem prints the water side instead.
  const bool dhwOnly = int(v.HotWaterSource) == 9;
  const QStringList sources = Lines(D.CommunityHeatingHeatSourceCollection);
  // The letter of box 367 follows i, which also counts CHP sources, so boilers after one CHP unit
  // print as 367b.
  for (int i = 0; i < sources.size(); ++i) {
    const QString &source = sources[i];
    const int kind = GetHeatSourceKind(source);
    if (kind == 4) {
      if (d.FractionHeatFromCHP != 0)
        CHPLines(source, true, !dhwOnly);
      continue;
    }
    const QString name = HeatSourceKindText(kind);
    Line(Format("Efficiency of %s - %0.2f%%", name, GetHeatSourceField2(source)),
         Lettered("367", i));
    QuotientLine(Format("CO2 emissions from %s", name), GetHeatSourceField28(source),
                 GetHeatSourceField30(source), "368");
  }
  QuotientLine("Electrical energy for heat distribution", d.Box[299], d.Box[395], "372");
  if (dhwOnly)
    SeparateWaterSystem(D, false);
  CommunityTotal(D, QStringLiteral("Total primary energy  associated with community systems"));
  if (d.Box[397] > 0)
    QuotientLine("Space heating, secondary", d.Box[291], d.Box[397], "374");
  if (int(d.TankHeater) == 1 || int(d.TankHeater) == 2)
    QuotientLine("Water heating by immersion", d.Box[298], d.Box[398], "375");
  Line(QStringLiteral("Total primary energy  associated with space and water heating"), {}, {},
       F2(d.Box[399]), "376");
  if (d.DwellingHasFixedAirConditioning)
    Line("Space cooling", F2(d.Box[301]), F3(d.Box[370]), F2(d.Box[371]), "377");
}

void FormA(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &v = *D.GetSAP_V9x_Data();
  // Energies and factors are paired by place: the primary energy factor of e[n] is f[n + 9], as
  // with e[0] and f[9] or e[8] and f[17].
  const auto &e = d.CO2Energys;
  const auto &f = d.CO2emmFactors;
  ProductLine("Space heating, main", e[0], f[9], "261");
  QuotientLine("Space heating, main system 2", d.Box[205], d.Box[403], "262");
  ProductLine("Space heating, secondary", e[1], f[10], "263");
  // A summer immersion heater is tested before source 9 and splits box 264 into two lines,
  // energies 2 and 7. It is flagged either directly or, with hot water source 8, by the micro-CHP
  // flag.
  const bool summerImmersion =
      d.SummerImmersionHeater || (int(v.HotWaterSource) == 8 && d.MicroCHPHasSummerImmersion);
  if (summerImmersion) {
    ProductLine("Water heating (boiler)", e[2], f[11], "264");
    ProductLine("Water heating (immersion)", e[7], f[16], "264");
  } else if (int(v.HotWaterSource) == 9) {
    SeparateWaterSystem(D, true);
    CommunityTotal(D, QStringLiteral("Total primary energy associated with community systems"));
  } else {
    ProductLine("Water heating", e[2], f[11], "264");
  }
  Line("Space and water heating", {}, {}, F2(d.TotalSpaceHeatingAndWater), "265");
}

// Runs after either form and uses the box numbers 266 to 273 for both.
void CommonEnd(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const auto &e = d.CO2Energys;
  const auto &f = d.CO2emmFactors;
  ProductLine(Format("Electricity for pumps/fans%s",
                     d.ElectPartOfCombiLoss > 0 ? QStringLiteral("/keep-hot") : QString()),
              e[3], f[12], "267");
  if (d.DwellingHasFixedAirConditioning)
    Line("Space cooling", F2(d.Box[212]), F3(d.Box[370]), F2(d.Box[371]), "266");
  ProductLine("Electricity for lighting", e[4], f[13], "268");
  ProductLine("Electricity generated - PV", e[5], f[14], "269");
  Line("Electricity generated - µCHP", F2(d.MicroCHPFuelSoldBack), F3(d.MicroCHPFuelSoldBackPrime),
       F2(d.MicroCHPFuelSoldBackPrimePerYear), "269");
  if (D.getAR(5) > 0)
    Line("Electricity generated - hydro", F3(D.getAR(5)), F3(d.PrimaryFactorOfHydroElectric),
         F2(d.Box[378]), "269");
  // Wind generation is turned negative for display. Subtracting from 0.0 keeps a zero amount at
  // 0.00, where a unary minus would give a negative zero.
  Line("Electricity generated - wind", F2(0.0 - d.EWind), F3(d.EWindPrimEnergyFactor),
       F2(0.0 - d.EWindPrimEnergyFactorPerYear), "269");
  Line(Format("New energy-saving technology : %s", D.AltTechDescription));
  Line(Format("   Energy saved (%s):", WorksheetFuelName(D.AltTechFuelTypeSaved)), F2(e[6]),
       F3(f[15]), F2(0.0 - e[6] * f[15]), "270");
  Line(Format("   Energy used (%s):", WorksheetFuelName(D.AltTechFuelTypeUsed)), F2(e[8]),
       F3(f[17]), F2(e[8] * f[17]), "271");
  // Each item is one text of fields split by '|', and prints its name and two lines. Saved energy
  // uses fields 2, 30 and 31, used energy fields 4, 32 and 33, in the order energy, factor and
  // primary energy.
  for (const QString &item : Lines(D.AppendixQCollection)) {
    Line(Format("Appendix Q - %s", GetField(item, QLatin1Char('|'), 1)));
    Line(Format("   Energy saved or generated (%s):", WorksheetFuelName(GetAppendixQField3(item))),
         F3(GetAppendixQField2(item)), F3(GetAppendixQField30(item)), F3(GetAppendixQField31(item)),
         "270");
    Line(Format("   Energy used (%s):", WorksheetFuelName(GetAppendixQField5(item))),
         F3(GetAppendixQField4(item)), F3(GetAppendixQField32(item)), F3(GetAppendixQField33(item)),
         "271");
  }
  PrintSAPWorksheetLine("Primary energy kWh/year", {}, {}, {}, F2(d.TotalPrimaryEnergy), true,
                        "272");
  PrintSAPWorksheetLine("Primary energy kWh/m²/year", {}, {}, {}, F2(d.TotalPrimaryEnergyPerm2),
                        true, "273");
}

} // namespace

QString HeatSourceKindText(int Kind) {
  static const char *const names[] = {"Boilers", "Heat pumps", "Waste heat", "Geothermal", "CHP"};
  // Index 4 is the CHP kind that the forms test for. A negative number or one above 4 gets the
  // fallback text, so the array is not read outside its bounds.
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

bool PrintPrimaryEnergy99(int) {
  TPrintState &s = PrintState();
  const bool first = s.FirstOnPage;
  const auto fits = [&] { return s.PrintY < s.PageBottomInches || first; };
  const int state = s.WorksheetState;
  const TSAP_V99_Dwelling *D = GetPrintDwelling();
  // Nothing has been drawn at this point, so a section that does not belong takes no room. The
  // null test has to precede the use of the parent below.
  if (!D || D->V98SAPType < Ratings_V98SAPTypes)
    return fits();
  const TSAP_V99_Dwelling &main = D->ParentSAP_V99_Dwelling ? *D->ParentSAP_V99_Dwelling : *D;
  // The version is the parent's when there is one. Up to 990 the section prints in any state;
  // later versions print it in states 8 and 10, which the driver sets for sections 117 to 131 and
  // 152 to 170.
  if (!(main.getSAPVersion() <= 990 || state == 8 || state == 10))
    return fits();

  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  if (first) {
    QString title;
    PrintWorksheetTitle(state, title);
    PrintSectionHeading(title);
    AdvancePrintLine(1);
  }
  const bool community = Community(*D->GetSAP_V9x_Data());
  PrintSectionHeading(community ? QStringLiteral("13b. Primary energy")
                                : QStringLiteral("13a. Primary energy"));
  PrintWorksheetLine({}, {}, "Energy", "Primary", "P. Energy", true, {});
  PrintWorksheetLine({}, {}, "kWh/year", "factor", "(kWh/year)", true, {});
  if (community)
    FormB(*D);
  else
    FormA(*D);
  CommonEnd(*D);
  SetPrintFont(PrintFont());
  AdvancePrintLine(1);
  return fits();
}
