// The end of the detailed U-value calculation: the total resistance from the two limits (their
// mean, or the p-weighting of light steel frames and rail-and-bracket cladding), the floor's
// ground terms for a suspended ground floor, the corrections and the U-value with its numbers.

#include "common.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uUvalueReportDetailedCalculation.h"
#include "uUvalueSingle.h"

namespace {

// A text line at the formula start, broken between words where it would cross the margin.
void FormulaLine(const QString &Text, double Advance = 1) {
  // The words go to the formula one at a time, each with its trailing space, so a line can break
  // at any space. Leading and double spaces give empty words that still print a space, which keeps
  // the indent of texts such as "  Ug = ...".
  TCalcFormula line(CalcPage().FormulaX);
  const QStringList words = Text.split(QLatin1Char(' '));
  for (qsizetype i = 0; i < words.size(); ++i)
    line.Text(i + 1 < words.size() ? words[i] + QLatin1Char(' ') : words[i]);
  line.End(Advance);
}

// Wrapped text from X to the right margin, charged to the line budget by the height it takes.
void WrappedCalcText(const QString &Text, double X, bool Leading) {
  // A line height of zero would make the division below fail, so such a call returns without
  // printing or charging.
  TPrintState &s = PrintState();
  if (s.LineHeight <= 0)
    return;
  const double y = s.PrintY;
  if (Leading)
    PrintWrappedTextLeading(s.PrintY, Text, true, X, 0, pfLeft);
  else
    PrintWrappedText(s.PrintY, Text, true, X, 0, pfLeft);
  // The wrapping routines move PrintY without touching Budget, so the distance is turned into
  // lines here: 0.51 inches at a line height of 0.17 costs 3 lines. The count is right as long as
  // PrintY moves by the same distance in both runs.
  CalcPage().Budget -= (s.PrintY - y) / s.LineHeight;
}

// The p-weighted total resistance of light steel frames and rail-and-bracket cladding.
void PrintWeightedTotal(const TConstruction &c) {
  // With p = 0.6 and limits of 3.0 and 2.5 the total is 0.6 x 3.0 + 0.4 x 2.5 = 2.80 m²K/W. The
  // caller works out the same expression for its Rt, so a change here is needed there as well.
  const double p = c.LightSteelFrame_p;
  TCalcFormula line(CalcPage().FormulaX);
  line.Sub(QStringLiteral("R"), QStringLiteral("T"))
      .Text(QStringLiteral(" = ("))
      .Sub(QStringLiteral("p x R"), QStringLiteral("upper"))
      .Text(QStringLiteral(" + "))
      .Sub(QStringLiteral("(1 - p) x R"), QStringLiteral("lower"))
      .Text(QStringLiteral(" ) = "))
      .Text(Format("(%0.3f x %0.3f + (1 - %0.3f) x %0.3f) = %0.2f m²K/W", p, c.UpperLimit, p,
                   c.LowerLimit, p * c.UpperLimit + (1 - p) * c.LowerLimit));
  line.End();
}

void PrintSuspendedFloorTerms(TConstruction &c, int HeatFlowType, double Rf) {
  // Rf is the mean of the two limits, covering the deck alone. Uf is printed here and used again
  // in the 1 / U line at the end.
  const double Uf = Over(1, Rf);
  TCalcFormula deck(CalcPage().FormulaX);
  deck.Sub(QStringLiteral("U"), QStringLiteral("f"))
      .Text(QStringLiteral(" = "))
      .Text(Format("%0.3f m²K/W", Uf));
  deck.End();
  AdvanceCalcLines(2);
  PrintCalcHeading(QStringLiteral("Calculation of U-value for ground (Ug)"));
  // Together these two advances move half a line back, so the formula stands one and a half lines
  // below its heading instead of two.
  AdvanceCalcLines(-1.5);
  AdvanceCalcLines(1);
  // The surface resistance the ground calculation used: the floor's first layer.
  FormulaLine(Format("Equivalent thickness of ground, dg = %0.3f + %0.3f(%0.3f + %0.3f + %0.3f) = "
                     "%0.3fm",
                     c.WallThickness, c.EarthConductivity,
                     c.zSuspendedGroundFloorSubfloorGroundSurfaceResistance,
                     c.ResistanceOfInsulationOnGroundRg,
                     c.zgetExternalSurfaceResistance(HeatFlowType), c.GroundFloor_dg),
              1.5);
  // The factors and the result are all the model's. With a conductivity of 1.5, B' of 4 and dg of
  // 0.8, it reads 3 / (12.566 + 0.8) x ln(15.708 + 1) = 0.632.
  FormulaLine(Format("  Ug = ((2 x %0.3f) / ((Pi x %0.3f) + %0.3f)) x ln(((Pi x %0.3f) / %0.3f) + "
                     "1) = %0.3f",
                     c.EarthConductivity, c.GroundFloor_BDashz, c.GroundFloor_dg,
                     c.GroundFloor_BDashz, c.GroundFloor_dg, c.GroundFloor_Ug));
  // Other insulation types get no Psi lines and use no budget for them.
  if (c.EdgeInsulationType == id_HorizEdgeInsulation ||
      c.EdgeInsulationType == id_VertEdgeInsulation) {
    const bool horizontal = c.EdgeInsulationType == id_HorizEdgeInsulation;
    FormulaLine(Format("%s edge insulation",
                       horizontal ? QStringLiteral("Horizontal") : QStringLiteral("Vertical")));
    const QString prefix = horizontal ? QStringLiteral("2 x ") : QString();
    // Divided by 1000 to turn millimetres into the metres of the thicknesses beside it: 600
    // becomes 0.600.
    const double D = c.EIInsulationWidthDepth / 1000;
    FormulaLine(Format("  Psi = -(%0.3f / Pi) x [ln((%s%0.3f/ %0.3f) + 1) - ln((%s%0.3f/ (%0.3f + "
                       "%0.3f)) + 1) = %0.3f",
                       c.EarthConductivity, prefix, D, c.GroundFloor_dt, prefix, D,
                       c.GroundFloor_dt, c.GroundFloor_ddash, c.GroundFloor_EdgeReductionFactor));
  }
  AdvanceCalcLines(1);
  PrintCalcHeading(QStringLiteral("Calculation of U-value for sub-floor void (Ux)"));
  AdvanceCalcLines(-0.5);
  // Two terms share the divisor B'. With a height of 0.3, a wall U-value of 1.5 and B' of 4, the
  // first is 0.225; an opening of 0.0015, a wind speed of 5 and a shield factor of 0.05 add 0.136,
  // so Ux = 0.361.
  FormulaLine(Format("  Ux = (2 x (%0.3f x %0.3f / %0.3f)) + (1450 x (%0.3f x %0.3f x %0.3f / "
                     "%0.3f)) = %0.3f",
                     c.MeterFloorHeightAboveExtGround, c.UnderfloorWallUvalue, c.GroundFloor_BDashz,
                     c.VentOpening, c.AverageWindSpeed, c.WindShieldFactor, c.GroundFloor_BDashz,
                     c.GroundFloor_Ux),
              2);
  PrintCalcHeading(QStringLiteral("Floor U-value, U:"));
  AdvanceCalcLines(-0.5);
  // The deck is in series with the ground and the void, which act side by side. With Uf = 0.25, Ug
  // = 0.6 and Ux = 0.4, 1 / U = 4 + 1 = 5, so U is 0.2. The right-hand side is taken from the
  // model's U-value and not added up here.
  FormulaLine(Format("  1 / U = (1 / %0.3f) + (1 / (%0.3f + %0.3f)) = %0.3f", Uf, c.GroundFloor_Ug,
                     c.GroundFloor_Ux, Over(1, c.GroundFloor_GroundFloorUvalue)));
  FormulaLine(Format("  U = %0.3f W/m²K", c.GroundFloor_GroundFloorUvalue));
}

} // namespace

// The words complete the phrase "Total resistance of". The roof types share one word, and a type
// not listed gets "element", so the phrase is not left open.
QString ReportElementWord(int Element) {
  switch (Element) {
  case id_UWall:
    return QStringLiteral("wall");
  case id_UFloor:
    return QStringLiteral("floor");
  case id_USuspendedGroundFloor:
    return QStringLiteral("suspended ground floor");
  case id_USolidGroundFloorz:
    return QStringLiteral("solid ground floor");
  case id_BasementWall:
    return QStringLiteral("basement wall");
  case id_BasementFloor:
    return QStringLiteral("basement floor");
  case id_UFlatRoof:
  case id_UPitchedRoofz:
  case id_UCathRoof:
  case id_BRE443PitchedRoofInsulationAtCeilingz:
  case id_BRE443PitchedRoofInsulationAtRafterFlatCeilingz:
    return QStringLiteral("roof");
  default:
    return QStringLiteral("element");
  }
}

// Runs both for measuring and for the page itself, so each branch must use the same lines whether
// or not text is drawn. The order matters for Rt: one of three branches settles it, and the result
// line at the end prints it.
void PrintTotalResistanceAndUvalue(TConstruction &c, int HeatFlowType) {
  TPrintState &s = PrintState();
  // A reference to the live page state, so the columns are those ComputeColumns set for this page.
  const TCalcPageState &k = CalcPage();
  // The fastener lines are those of this calculation whichever section refilled them last.
  const double deltaUf = c.zgetDeltaUf(c.getUnmodifiedCombinedMethodUvalue(), HeatFlowType);

  PrintCalcLine(QStringLiteral("Total resistance of ") + ReportElementWord(c.ConstructionElement),
                {});
  // The plain mean stands unless one of the two weighted branches replaces it. It is also what the
  // suspended floor takes as its deck resistance.
  const double mean = (c.UpperLimit + c.LowerLimit) / 2;
  double Rt = mean;
  // The steel frame is tested first, so a construction that also has isSCI_P312 set is reported as
  // a steel frame.
  if (c.ConstructionSteelFrameType == id_ColdOrHybridSteelFrame) {
    FormulaLine(QStringLiteral("Light steel-frame construction - Cold frame or Hybrid type"));
    FormulaLine(Format("Stud depth, d : %0.1f mm    Stud spacing, s : %0.1f mm",
                       c.mmConstructionSteelStudDepth, c.mmConstructionSteelStudSpacing));
    FormulaLine(Format("Flange width : %s    p : %0.3f",
                       c.ConstructionSteelFlangeWidth == id_SteelFlangNotLessThan80mm
                           ? QStringLiteral("not exceeding 80mm")
                           : QStringLiteral("not exceeding 50mm"),
                       c.LightSteelFrame_p));
    PrintWeightedTotal(c);
    // Kept unrounded for the result line, while the line just printed shows two decimals.
    Rt = c.LightSteelFrame_p * c.UpperLimit + (1 - c.LightSteelFrame_p) * c.LowerLimit;
  } else if (c.isSCI_P312) {
    FormulaLine(QStringLiteral(
        "Built-up metal roof/wall cladding using rail and bracket spacer (SCI P312)"));
    FormulaLine(Format("Rail spacing : %0.1f mm    Rail width : %0.1f mm    Rail depth : %0.1f mm",
                       c.P312_mm_RailSpacing_s, c.P312_mm_RailWidth_w, c.P312_mm_RailDepth_d));
    // A negative index means that no layer has this type; the line is then left out, and Layer is
    // not called with it.
    const int rail = c.getSteelFrameAndRailLayerTypesLayerIndex(id_BridgedByRail);
    if (rail >= 0)
      FormulaLine(Format("Layer bridged by rail : %s",
                         c.Layer(rail)->GetName(false, false, &c, rail, HeatFlowType)));
    if (c.isInsulationCompressed) {
      FormulaLine(QStringLiteral("Insulation compressed by inner or outer sheet."));
      FormulaLine(Format("Sheet profile width : %0.1f mm   Sheet profile depth : %0.1f mm   Sheet "
                         "profile centres : %0.1f mm",
                         c.P312_mm_Dp_WidthOfProfile, c.P312_mm_Dp_DepthOfProfile,
                         c.P312_mm_Dr_DistanceBetweenRibs));
      // Looked up just for compressed insulation, so a second layer is not mentioned in the other
      // case.
      const int second = c.getSteelFrameAndRailLayerTypesLayerIndex(id_NewIsSecondCompressedLayer);
      if (second >= 0)
        FormulaLine(Format("Second insulation layer not bridged by rail : %s",
                           c.Layer(second)->GetName(false, false, &c, second, HeatFlowType)));
    } else {
      FormulaLine(QStringLiteral("Insulation NOT compressed by inner or outer sheet."));
    }
    PrintWeightedTotal(c);
    Rt = c.LightSteelFrame_p * c.UpperLimit + (1 - c.LightSteelFrame_p) * c.LowerLimit;
  } else {
    const bool suspended = c.ConstructionElement == id_USuspendedGroundFloor;
    TCalcFormula line(k.FormulaX);
    // A suspended floor labels this resistance F, because it covers the deck and the ground terms
    // still follow. Limits of 3.000 and 2.500 give 2.75 m²K/W.
    line.Sub(QStringLiteral("R"), suspended ? QStringLiteral("F") : QStringLiteral("T"))
        .Text(QStringLiteral(" = ("))
        .Sub(QStringLiteral("R"), QStringLiteral("upper"))
        .Text(QStringLiteral(" + "))
        .Sub(QStringLiteral("R"), QStringLiteral("lower"))
        .Text(QStringLiteral(" ) / 2 = "))
        .Text(Format("(%0.3f + %0.3f) / 2 = %0.2f m²K/W", c.UpperLimit, c.LowerLimit, mean));
    line.End();
    if (suspended)
      PrintSuspendedFloorTerms(c, HeatFlowType, mean);
  }

  AdvanceCalcLines(1.5);
  // A list with a single entry counts as having no fasteners to report. The smaller of the two
  // sizes bounds the loop, so the index stays inside both lists.
  if (FastenerReportLines.size() > 1) {
    const qsizetype lines = std::min(FastenerReportLines.size(), FastenerResultLines.size());
    for (qsizetype i = 0; i < lines; ++i) {
      if (FastenerResultLines[i].isEmpty())
        continue; // an empty worksheet line neither prints nor advances
      // PrintWorksheetLine is given no x position, so column 1 is set to the label column first.
      s.ColumnX(1) = k.LabelX;
      PrintWorksheetLine(FastenerResultLines[i], {}, {}, {}, {}, false, {});
      // Charged by hand, one line for each worksheet line printed, because this call does not go
      // through AdvanceCalcLines.
      CalcPage().Budget -= 1;
    }
  }
  const double deltaUg = c.getTotalDeltaUg(nullptr, HeatFlowType);
  PrintCalcLine(Format("Correction for air gaps, Delta Ug = %0.4fW/m²K", deltaUg), {});
  AdvanceCalcLines(1);
  // Worked out for every construction, since it also enters the sum of corrections below; the
  // details text is for inverted flat roofs alone.
  const double deltaUr = c.zgetDeltaUr(HeatFlowType);
  if (c.ConstructionElement == id_UFlatRoof && c.isInvertedRoof) {
    AdvanceCalcLines(1);
    const QString details = c.getInvertedRoofDetails(deltaUr);
    if (!details.isEmpty())
      WrappedCalcText(QStringLiteral("   ") + details, k.LabelX, true);
  }
  // Wall and floor are the two element types for which the cladding text appears. The first text
  // is printed as it comes, the second only when there is one.
  if ((c.ConstructionElement == id_UWall || c.ConstructionElement == id_UFloor) &&
      c.isRainscreenCladding) {
    WrappedCalcText(QStringLiteral("  ") + c.getRainScreenCladdingDetails(1), k.LabelX, false);
    const QString second = c.getRainScreenCladdingDetails(2);
    if (!second.isEmpty())
      WrappedCalcText(QStringLiteral("  ") + second, k.LabelX, false);
    AdvanceCalcLines(1);
  }

  AdvanceCalcLines(0.5);
  const double deltaUp = c.getDeltaUp();
  const double sum = deltaUg + deltaUf + deltaUp + deltaUr;
  // The final U-value comes from the model. Rt and the corrections are printed beside it to show
  // the working, and nothing here derives U from them.
  const double U = c.getCombinedMethodUvalue();
  const QString result =
      sum < 0.03 * U
          ? Format("(Delta Uf + Delta Ug + Delta Up + Delta Ur) is less than 3%% of (1 / Rt) so U "
                   "= (1 / Rt) + (Delta Ur) + (Delta Urc) = %0.2f W/m²K",
                   U)
          : Format("U = (1 / Rt) + (Delta Uf + Delta Ug + Delta Up + Delta Urc2 + Delta Urc2) = "
                   "(1/%0.4f) + %0.4f + %0.4f + %0.4f + %0.4f + %0.4f = %0.2f W/m²K",
                   Rt, deltaUf, deltaUg, deltaUp, c.getDeltaUrc(1), c.getDeltaUrc(2), U);
  // Both forms can be wider than the line, so the text is wrapped and charged by its real height,
  // which is why this part has to be measured rather than given a fixed number of lines.
  WrappedCalcText(result, k.FormulaX, false);
  AdvanceCalcLines(1);
}
