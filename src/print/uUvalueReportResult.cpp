// The result block of the U-value report (notes, U-value or R-value heading, result text and
// correction factors) and the thermal mass page.

#include "common.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uDynamicProperties.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uQelSingle.h"
#include "uUSectionsToPrint.h"
#include "uUvalueReport.h"
#include "uUvalueReportSections.h"
#include "uUvalueSingle.h"

#include <array>

namespace {

const QString BridgedFootnote = QStringLiteral(
    "(Based on the combined method for determining U-values of structures containing repeating "
    "thermal bridges)");

double TextWidthBetweenMargins() {
  const TPrintState &s = PrintState();
  return s.PageWidthInches - LeftMarginInches(false) - RightMarginInches(false);
}

// A layer's HeatCapacity is density [kg/m³] x specific heat [J/kgK] x thickness [mm]; the
// column shows kJ/m²K.
constexpr double HeatCapacityToKJ = 1e-6;

void Line(const QString &Text) {
  PrintWorksheetLine(Text, {}, {}, {}, {}, false, {});
}

QString ResultHeading(TConstruction &c, int HeatFlowType) {
  if (c.VarLayer)
    return QStringLiteral("U-value");
  switch (HeatFlowType) {
  case id_Outwardz:
    return Format("R-value (Out) = %0.2fm²K/W", Over(1, c.getCombinedMethodUvalueOutward()));
  case id_Inwardz:
    return Format("R-value (In) = %0.2fm²K/W", Over(1, c.getCombinedMethodUvalueInward()));
  default:
    return Format("U-value = %0.2f%sW/m²K", c.getCombinedMethodUvalue(),
                  QelSettings().AddSpaceBetweenValueAndUnit ? QStringLiteral(" ") : QString());
  }
}

// Prints nothing unless the unheated space has a positive resistance. The later form of the
// standard lists ventilation, volume and each external element, while the earlier form gives one
// total area.
void PrintUnheatedSpace(TConstruction &c) {
  if (c.getUnheatedSpaceResistance() <= 0)
    return;
  Line(QStringLiteral(
      "Elements separating heated and small unheated spaces (see ISO 6946 seGlobalC. 5.4)"));
  Line(Format("   Total area of all elements between the internal environment and the unheated "
              "space, Ai  %0.3fm²",
              c.A_Internal));
  if (c.Use6946Post2007) {
    Line(Format("   Ventilation rate of the unheated space, n  %0.3f air changes per hour",
                c.VentilationRate));
    Line(Format("   Volume of the unheated space, V  %0.3f m³", c.VolumeOfUnheatedSpace));
    for (int i = 0; i < c.ExternalElements.size(); ++i) {
      // Each entry holds "area|U-value", so "12.5|0.35" at index 0 prints as Ae0 and Ue0. An entry
      // without two positive numbers is skipped but keeps its index, so the printed numbering can
      // have gaps.
      const QString &entry = c.ExternalElements.at(i);
      const QString area = GetField(entry, QLatin1Char('|'), 1);
      const QString uvalue = GetField(entry, QLatin1Char('|'), 2);
      if (ValFloat(area) > 0 && ValFloat(uvalue) > 0)
        Line(Format("   Ae%d - %s m²  Ue%d - %s W/(m².K)", i, area, i, uvalue));
    }
  } else {
    Line(Format("   Area of all components between unheated space & outside, Ae %0.3fm²)",
                c.A_Externalz));
  }
}

// Prints the combined result text one font size smaller, then the individual corrections in the
// normal font. The text starts at column 1, which nothing in this block sets, so the caller's
// earlier output must have left it at the intended left edge.
void PrintCorrections(TConstruction &c, int HeatFlowType) {
  TPrintState &s = PrintState();
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font.Name, font.Style, font.Size - 1);
  // This call has to stay ahead of the fastener lines below, because building the result text also
  // refills that shared list.
  PrintWrappedText(s.PrintY,
                   c.getCombinedUvalueStr(true, true, true, HeatFlowType, false, nullptr, false),
                   true, s.ColumnX(1), TextWidthBetweenMargins(), pfLeft);
  AdvancePrintLine(0.5);
  SetPrintFont(font);

  SetPrintFont(font.Name, TFontStyle::Bold, font.Size);
  PrintText(QStringLiteral("Correction factors"), -1, false, s.ColumnX(1), s.PrintY);
  AdvancePrintLine(1);
  SetPrintFont(font);

  // The result text above has just refilled the fastener lines; a single line is the heading.
  if (FastenerReportLines.size() > 1)
    for (const QString &line : FastenerReportLines)
      Line(line);
  if (c.ConstructionElement == id_UFlatRoof && c.isInvertedRoof) {
    // The rainwater correction depends on the heat flow direction, so the details are built from
    // the value for the direction being reported.
    const QString details = c.getInvertedRoofDetails(c.zgetDeltaUr(HeatFlowType));
    if (!details.isEmpty()) {
      AdvancePrintLine(0.5);
      PrintWrappedTextLeading(s.PrintY, details, true, s.ColumnX(1), 0, pfLeft);
      AdvancePrintLine(0.5);
    }
  }
  Line(Format("Air gaps, Delta Ug = %0.3fW/m²K", c.getTotalDeltaUg(nullptr, HeatFlowType)));
  if (c.ConstructionElement == id_UPitchedRoofz ||
      c.ConstructionElement == id_BRE443PitchedRoofInsulationAtCeilingz) {
    const int hatch = c.LoftHatchInsulation;
    // An index outside the name table gives an empty name, so the line still prints its Delta U
    // with empty brackets.
    const QString name = hatch >= 0 && hatch < int(LoftHatchInsulationNames.size())
                             ? LoftHatchInsulationNames[std::size_t(hatch)]
                             : QString();
    Line(Format("Loft hatch (%s), Delta U = %0.3fW/m²K", name, c.zgetDeltaULoftHatch()));
  }
  if (c.ConstructionElement == id_UWall && c.HasWindpost)
    Line(Format("Windposts (L=%0.3fm A=%0.3fm² Psi=%0.3fW/mK), Delta U = %0.3fW/m²K",
                c.WindpostLengthMeter, c.WindpostArea, c.WindpostPsiz, c.getDeltaUWindPost()));
  PrintUnheatedSpace(c);
  if (c.isConstructionBridged(true)) {
    AdvancePrintLine(0.5);
    // Moves column 2 to the right margin so that the footnote, printed as a row description, has
    // the full width. The columns are shared state and stay changed, so a table printed afterwards
    // must set its own.
    s.ColumnX(2) = s.PageWidthInches - RightMarginInches(false);
    PrintWorksheetValueLine(BridgedFootnote, QStringLiteral(" "), {}, {}, {}, {}, true, false, {});
  }
}

} // namespace

// Prints the notes, heading and corrections, and returns true only when the counting run found
// that the block did not fit and moved it to the next page. A drawing call returns false wherever
// the block ends, so the caller has to act on the counting run's answer.
bool PrintUvalueResult(int HeatFlowType, TConstruction *Construction) {
  TPrintState &s = PrintState();
  s.TextAlign = TTextAlign::Left;
  s.LineHeight = PrintTextHeight("Xy");
  const double start = s.PrintY;
  if (Construction) {
    TConstruction &c = *Construction;
    if (!c.UvalueReportNotes.isEmpty()) {
      AdvancePrintLine(0.5);
      QString notes = c.UvalueReportNotes;
      // Stored notes use a bar for a line break, so "first|second" prints on two lines.
      notes.replace(QLatin1Char('|'), QLatin1Char('\n'));
      PrintWrappedText(s.PrintY, notes, true, LeftMarginInches(false), TextWidthBetweenMargins(),
                       pfLeft);
      AdvancePrintLine(0.5);
    }
    // Takes back the half line added after the notes; without notes, the heading moves up by half
    // a line instead.
    AdvancePrintLine(-0.5);
    PrintSectionHeading(ResultHeading(c, HeatFlowType));
    AdvancePrintLine(0.25);
    if (c.ConstructionProjectRegion != id_Australia_UvalueRegion)
      PrintCorrections(c, HeatFlowType);
  }
  bool moved = false;
  if (s.CountingOnly && s.PrintY > s.PageBottomInches) {
    // Keeps the block's height and shifts it below the next page's header without measuring again.
    // With a start of 9, an end of 11 and a header bottom of 1.5, PrintY becomes 3.5. The block
    // itself is not split, so one taller than a page would still overrun.
    s.PrintY = GetHeaderBottom(false) + (s.PrintY - start);
    moved = true;
  }
  const TUSectionsToPrint *sections = SectionsToPrint();
  // The graph comes after the fit test, so its height has no part in deciding whether the block
  // moves.
  if (sections && sections->CoverSheet)
    PrintReportConstructionGraph(0, s.PrintCanvas, 0, Construction, HeatFlowType);
  return moved;
}

// Lays out a single page from the header down, with one row for each layer between the two surface
// layers, so fewer than three layers give a table with totals only. The font and position are set
// before the null check, so even a missing construction leaves PrintY at the header bottom.
void PrintThermalMassDetails(TConstruction *Construction) {
  TPrintState &s = PrintState();
  SetPrintFont(QStringLiteral("Arial"), {}, 9);
  s.LineHeight = PrintTextHeight("Xy");
  s.PrintY = GetHeaderBottom(false);
  s.TextAlign = TTextAlign::Left;
  if (!Construction)
    return;
  TConstruction &c = *Construction;
  PrintProjectInformation(1, Construction);
  // Pairs with the restore at the end of the function; a return added in between would leave the
  // saved position unrestored.
  SavePrintPosition();

  s.ColumnX(1) = LeftMarginInches(false);
  const double widths[] = {70, 30, 20, 0, 30, 20, 20}; // [mm]
  // Adds the widths up into columns 2 to 8, at 70, 100, 120, 120, 150, 170 and 190 mm from the
  // left margin. The zero width puts columns 4 and 5 at the same place, and the rows below pass an
  // empty text for the second of them.
  for (int k = 0; k < 7; ++k)
    s.ColumnX(k + 2) = s.ColumnX(k + 1) + MMToInches(widths[k]);

  PrintSectionHeading(QStringLiteral("Thermal Mass Details"));
  PrintHorizontalRule(0.5);
  PrintWorksheetValueLine({}, "Thickness", "Density", "Specific heat", {}, "Heat ", false, false,
                          {});
  PrintWorksheetValueLine({}, "assessed (actual)", {}, "capacity", {}, "capacity", false, false,
                          {});
  PrintWorksheetValueLine({}, "(mm)", "(kg/m³)", "(J/kgK)", {}, "(kJ/m²K)", false, false, {});
  PrintHorizontalRule(0.5);
  // The surface layers carry no mass.
  for (int i = 1; i < c.LayerCount() - 1; ++i) {
    const TLayer &l = *c.Layer(i);
    // Shows the assessed thickness first and the actual one in brackets. For the last column, 2000
    // kg/m³ x 1000 J/kgK x 100 mm is 200,000,000, which the factor turns into 200 kJ/m²K.
    PrintWorksheetValueLine(l.GetName(false, false, &c, i, id_ReturnUK),
                            Format("%0.1f (%s)", l.ThicknessBelow100mm, l.GetmmThicknessStr()),
                            Format("%0.1f", l.Density), Format("%0.1f", l.SpecificHeatCapacity), {},
                            Format("%0.1f", l.HeatCapacity * HeatCapacityToKJ), true, false, {});
  }
  PrintHorizontalRule(0.5);
  // The column's total is kappa m itself: Kappam is already in kJ/m²K.
  PrintWorksheetValueLine(QStringLiteral("Total"), {}, {}, {}, {}, Format("%0.1f", c.Kappam), false,
                          false, {});
  // Repeats the total with four decimals: a Kappam of 110.04 shows as 110.0 above and 110.0400
  // here.
  PrintWorksheetValueLine(QStringLiteral("kappa value"), {}, {}, {}, {}, Format("%0.4f", c.Kappam),
                          false, false, {});
  AdvancePrintLine(0.5);
  static const std::array<QString, 3> limiting = {
      QStringLiteral("100mm in"), QStringLiteral("mid-point"), QStringLiteral("insulation")};
  // The value indexes the table directly, so 0 prints "100mm in"; a value outside the table leaves
  // the line out.
  if (c.KappaMLimitingCondition >= 0 && c.KappaMLimitingCondition < int(limiting.size()))
    PrintWorksheetLine(QStringLiteral("Limiting condition: "),
                       limiting[std::size_t(c.KappaMLimitingCondition)], {}, {}, {}, false, {});
  AdvancePrintLine(2);
  PrintWorksheetLine(getAdmittanceStr(c), {}, {}, {}, {}, false, {});
  RestorePrintPosition();
}
