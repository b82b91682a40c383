// "Detailed U-value Calculation Results": the combined-method calculation of a bridged
// construction written out as formula lines with their numbers, over as many pages as it needs.
// The section runs as a sequence of parts; a part starts on a page only when the lines it needs
// are left, and the path table may break between paths.

#include "uUvalueReportDetailedCalculation.h"

#include "common.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uResistances.h"
#include "uUvalueReportSections.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Lays the section out twice with the same code. CountDetailedCalculationPages has to run first:
// it works through the layout page by page and records in gPageStarts the part and path each page
// begins with. PrintDetailedCalculationPageN later restores one of those entries and lays out that
// page alone. Within a page a loop steps through the parts while gCalc.Budget, the lines left, is
// above zero. The routines share gCalc and the print state, and AdvanceCalcLines moves the pen and
// lowers the budget together; if the advances differed between the two runs, the recorded starts
// would no longer fit.
TCalcPageState gCalc;
// Part and path index at which each page of the section starts (page 1 first).
std::vector<std::pair<int, int>> gPageStarts;
// Chooses between the plain heading and the one marked as continued; both runs set it before they
// lay out a page.
bool gFirstPageOfSection = true;
// Set while a part is laid out only to learn how many lines it takes.
bool gMeasuring = false;

// The values give the order of the parts and are what gPageStarts stores. A start of {2, 6} means
// the path table from its seventh path.
constexpr int PartNonBridged = 0;
constexpr int PartBridged = 1;
constexpr int PartPaths = 2;
constexpr int PartUpper = 5;
constexpr int PartLower = 6;
constexpr int PartTotal = 7;
constexpr int PartDone = 8;

// No page holds more; a guard against a layout that never ends.
constexpr int MaxSectionPages = 500;

// Where layout code tests this, the test wraps the text alone and leaves the line advance outside,
// so that the counting run uses up the same lines.
bool Drawing() {
  return !PrintState().CountingOnly;
}

double RightEdge() {
  const TPrintState &s = PrintState();
  return s.PageWidthInches - RightMarginInches(false);
}

int PathCount(const TConstruction &c) {
  return c.GetConstructionHeatFlowPaths();
}

// The layers the limits walk over: a suspended floor leaves out the ground below its void.
int WalkEnd(const TConstruction &c) {
  // With five layers, a suspended floor is walked over indexes 0 to 3. PrintNonBridgedLayers works
  // out the same end by itself, so the two have to change together.
  return c.ConstructionElement == id_USuspendedGroundFloor ? c.LayerCount() - 1 : c.LayerCount();
}

// A layer with a bridge and OutsideVentedCavity6946_2007 set fails here, and PrintNonBridgedLayers
// passes over it too because its bridge type is not zero, so neither list shows it.
bool IsPathBridgedLayer(const TLayer &l) {
  return l.getBridgeType() > 0 && !l.OutsideVentedCavity6946_2007;
}

// The bridged layers as the report numbers them (L1, L2, ...), with the slope factor in force.
struct TBridgedLayer {
  // Points at the construction's own layer object; nothing here frees it.
  TLayer *Layer;
  // Zero-based position in the construction, which GetName is given. The L and B numbers count
  // from 1 over the bridged layers alone: if indexes 2 and 4 are bridged, they become L1 and L2.
  int Index;
  double Pitch; // [degrees] in force at the layer
};

std::vector<TBridgedLayer> BridgedLayers(const TConstruction &c) {
  std::vector<TBridgedLayer> layers;
  double pitch = StartingPitchAngle(c);
  for (int i = 0; i < WalkEnd(c); ++i) {
    TLayer *l = c.Layer(i);
    // The slope ends at the loft space: that layer and those after it get pitch 0, while the ones
    // before keep the starting pitch. The test stands before the push so that the loft space layer
    // itself is already level.
    if (l->LayerType == id_LoftSpace)
      pitch = 0;
    if (IsPathBridgedLayer(*l))
      layers.push_back({l, i, pitch});
  }
  return layers;
}

// Takes name and size from the report font, not from the font now on the canvas, so a call with an
// empty style brings back the plain report font.
void SetFontStyle(TFontStyles Style) {
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font.Name, Style, font.Size);
}

// Measures text, so the report font must already be set. The value column starts past the widest
// label, counting just the layers with a resistance above zero, since the others get no line.
void ComputeColumns(TConstruction &c, int Direction) {
  TPrintState &s = PrintState();
  TCalcPageState &k = gCalc;
  k.LabelX = LeftMarginInches(false);
  s.ColumnX(1) = k.LabelX;
  double widest = PrintTextWidth(QStringLiteral("Resistance of non-bridged layers, R#=###"));
  for (int i = 0; i < c.LayerCount(); ++i) {
    const TLayer *l = c.Layer(i);
    if (l->GetRoundedThermalResistance(Direction) > 0)
      widest = std::max(widest, PrintTextWidth(l->GetName(false, false, &c, i, Direction)));
  }
  k.ValueX = k.LabelX + widest + PrintTextWidth(QStringLiteral("###"));
  // A very long layer name must not push the values off the paper.
  const double valueRoom = PrintTextWidth(QStringLiteral("00.000 m²K/W (00.000 * cos(00.0))###"));
  // With the right edge at 7.7 and 3.2 inches of room for values, the column may start at 4.5 at
  // most: a computed 4.2 stays, a computed 5.1 is cut back to 4.5.
  k.ValueX = std::min(k.ValueX, RightEdge() - valueRoom);
  s.ColumnX(2) = k.ValueX;
  k.FormulaX = k.LabelX + PrintTextWidth(QStringLiteral("  "));
}

// The lines a part takes, learnt by laying it out without drawing or charging this page.
template <class F> double MeasureLines(F &&Layout) {
  // The layout runs against the live gCalc with CountingOnly set, and the drop in Budget is the
  // answer: from 20 down to 12.5 means 7.5 lines. The budget may go below zero on the way without
  // harm to the result.
  TPrintState &s = PrintState();
  const TCalcPageState saved = gCalc;
  const double y = s.PrintY;
  const bool counting = s.CountingOnly;
  const TPrintFontSpec font = s.CanvasFont;
  const bool measuring = gMeasuring;
  s.CountingOnly = true;
  gMeasuring = true;
  Layout();
  const double used = saved.Budget - gCalc.Budget;
  gMeasuring = measuring;
  s.CountingOnly = counting;
  SetPrintFont(font);
  s.PrintY = y;
  // Put back as a whole once the difference has been taken, which undoes the budget and whatever
  // else Layout changed in the page state.
  gCalc = saved;
  return used;
}

// ---- Non-bridged layers ----

void PrintLayerResistanceLine(TConstruction &c, int Index, double Pitch, bool Underline) {
  const TLayer &l = *c.Layer(Index);
  const double R = l.GetRoundedThermalResistance(gCalc.Direction);
  // A layer with zero resistance adds nothing to the sum, so it gets no line and uses no budget.
  if (R == 0)
    return;
  const double factor = PitchFactor(l.LayerType, &c, Pitch);
  // The printed value is the one after the slope factor. With R = 0.180, a pitch of 60 and a
  // factor of 0.5 the line reads 0.090 m²K/W (0.180 * cos(60.0)).
  QString value = Format("%0.3f m²K/W", R * factor);
  // The cosine form only where the slope changes the value (not in a region that ignores it).
  if (Pitch > 0 && factor != 1)
    value = Format("%s (%0.3f * cos(%0.1f))", value, R, Pitch);
  PrintCalcLine(Format("  %s", l.GetName(false, false, &c, Index, gCalc.Direction)), value,
                Underline);
}

void PrintNonBridgedLayers(TConstruction &c) {
  TPrintState &s = PrintState();
  const bool suspended = c.ConstructionElement == id_USuspendedGroundFloor;
  // The page heading has just moved the pen two lines down. Going back half a line leaves a gap of
  // one and a half and returns that half line to the budget.
  AdvanceCalcLines(-0.5);
  if (suspended) {
    AdvanceCalcLines(0.25);
    PrintCalcHeading(QStringLiteral("Calculation of U-value for floor deck (Uf)"));
    AdvanceCalcLines(-0.5);
  }
  const int bridged = c.getNumberOfBridgedLayersInConstruction(false);
  PrintCalcLine(
      Format("Construction includes %d%s", bridged,
             bridged == 1 ? QStringLiteral(" bridged layer") : QStringLiteral(" bridged layers")),
      {});
  AdvanceCalcLines(0.25);
  if (Drawing()) {
    SetFontStyle(TFontStyle::Underline);
    PrintText(QStringLiteral("Non-bridged layers"), -1, false, gCalc.LabelX, s.PrintY);
    SetFontStyle({});
  }
  AdvanceCalcLines(1);

  // Follows the slope in the same way as BridgedLayers; a change to one walk has to be made in the
  // other, or the two lists would use different pitches.
  double pitch = StartingPitchAngle(c);
  const int last = suspended ? c.LayerCount() - 2 : c.LayerCount() - 1;
  for (int i = 0; i <= last; ++i) {
    const TLayer &l = *c.Layer(i);
    if (l.LayerType == id_LoftSpace)
      pitch = 0;
    // The underline marks the last addend above the total. It is tied to the construction's final
    // layer, so it is missing when that layer is bridged, has zero resistance or is the one a
    // suspended floor leaves out.
    if (l.getBridgeType() == 0)
      PrintLayerResistanceLine(c, i, pitch, i == c.LayerCount() - 1);
  }
  if (suspended)
    PrintCalcLine(Format("  %s", QStringLiteral("Deck underside surface resistance")),
                  Format("%0.3f m²K/W", c.zSuspendedGroundFloorUndersideSurfaceResistance));

  if (Drawing()) {
    // Printed piece by piece because the label holds a subscript, which PrintCalcLine cannot do.
    // The advance that PrintCalcLine would have made follows after the block.
    double x = gCalc.LabelX;
    const QString lead = QStringLiteral("Resistance of non-bridged layers, ");
    PrintText(lead, -1, false, x, s.PrintY);
    x += PrintTextWidth(lead);
    PrintWithSubscript(x, QStringLiteral("R"), QStringLiteral("NB"));
    PrintText(QStringLiteral(" ="), -1, false, x, s.PrintY);
    SetFontStyle(TFontStyle::Underline);
    // The total is the model's own figure, not a sum of the rounded values listed above it.
    PrintText(Format("%0.3f m²K/W", c.getUnBridgedThermalResistance(gCalc.Direction)), -1, false,
              gCalc.ValueX, s.PrintY);
    SetFontStyle({});
  }
  AdvanceCalcLines(1);
  AdvanceCalcLines(0.5);
  AdvanceCalcLines(1);
}

// ---- Bridged layers and the path list ----

void PrintBridgedLayersAndPaths(TConstruction &c) {
  TPrintState &s = PrintState();
  const std::vector<TBridgedLayer> layers = BridgedLayers(c);
  PrintCalcLine(
      layers.size() == 1 ? QStringLiteral("Bridged layer") : QStringLiteral("Bridged layers"), {});
  // The numbers follow the order of BridgedLayers. PrintLowerResistanceLimit calls the same
  // function, so L1 and B1 mean the same layer in its formula.
  int n = 0;
  for (const TBridgedLayer &b : layers) {
    ++n;
    if (Drawing()) {
      const QString layer = QStringLiteral("  ") +
                            b.Layer->GetName(false, false, &c, b.Index, gCalc.Direction) +
                            Format(" (L%d)", n);
      PrintText(layer, -1, false, gCalc.LabelX, s.PrintY);
      PrintText(Format(" bridged by %s (B%d)", b.Layer->GetBridgeName(), n), -1, false,
                gCalc.LabelX + PrintTextWidth(layer), s.PrintY);
    }
    AdvanceCalcLines(1);
  }
  AdvanceCalcLines(0.5);
  const int paths = PathCount(c);
  // Three paths share a line: five paths take two lines, with paths 1 to 3 and then 4 and 5.
  // Descriptions are cut or padded to ten characters.
  for (int i = 0; i < paths; i += 3) {
    QString line;
    for (int j = i; j < std::min(i + 3, paths); ++j)
      line +=
          Format("Path %d - %-10s  ", j + 1, c.HeatPathList.Object(j)->PathDescription.left(10));
    PrintCalcLine(line, {});
  }
  AdvanceCalcLines(0.5);
}

// ---- The path table ----

void PrintHeatPathLine(TConstruction &c, int i) {
  TPrintState &s = PrintState();
  if (Drawing()) {
    const THeatPathObject &path = *c.HeatPathList.Object(i);
    const QString P = Format("P%d", i + 1);
    double x = gCalc.FormulaX;
    PrintWithSubscript(x, QStringLiteral("R"), P);
    // One column for the "=" of every path, past the widest path label.
    x = std::max(x, gCalc.FormulaX +
                        SubscriptWidth(QStringLiteral("R"), Format("P%d", PathCount(c))) +
                        3 * PrintTextWidth(QStringLiteral("X")));
    PrintText(QStringLiteral("= "), -1, false, x, s.PrintY);
    x += PrintTextWidth(QStringLiteral("= "));
    PrintWithSubscript(x, QStringLiteral("R"), QStringLiteral("NB"));
    PrintText(QStringLiteral(" + "), -1, false, x, s.PrintY);
    x += PrintTextWidth(QStringLiteral(" + "));
    PrintWithSubscript(x, QStringLiteral("R"), Format("L%d", i + 1));
    // A path's resistance is added to that of the non-bridged layers, which is common to all
    // paths: 0.200 + 2.500 = 2.700 m²K/W. The upper limit formula divides by this same sum.
    const double rnb = c.getUnBridgedThermalResistance(gCalc.Direction);
    const QString sum =
        Format("%s = %0.3f m²K/W", Format(" = %0.3f + %0.3f ", rnb, path.Resistance),
               rnb + path.Resistance);
    PrintText(sum, -1, false, x, s.PrintY);
    x += PrintTextWidth(sum) + PrintTextWidth(QStringLiteral("  "));
    PrintWithSubscript(x, QStringLiteral("F"), P);
    PrintText(QStringLiteral("= "), -1, false, x, s.PrintY);
    x += PrintTextWidth(QStringLiteral("= "));
    PrintText(Format("%0.3f%%", path.Fraction * 100), -1, false, x, s.PrintY);
  }
  AdvanceCalcLines(1);
}

// Prints the paths from From; returns the path the next page starts with (repeated there), or
// the number of paths when the table is done.
int PrintHeatPathTable(TConstruction &c, int From) {
  const int paths = PathCount(c);
  PrintCalcLine(QStringLiteral("Resistance and fraction of heat flow paths"), {});
  for (int i = From; i < paths; ++i) {
    PrintHeatPathLine(c, i);
    // The last path leaves before the budget test, so a table that just fills the page counts as
    // done and sends no repeated row to a new page.
    if (i == paths - 1)
      break;
    // On a page of 40 lines the heading takes 2 and the title 1, so the budget reaches zero after
    // index 36. The result is 36, and the next page opens with P37 again. If the very first row
    // uses up the budget, From + 1 is returned instead, since repeating it would go on without
    // end.
    if (gCalc.Budget <= 0)
      return std::max(i, From + 1); // a page always moves the table on
  }
  AdvanceCalcLines(0.5);
  return paths;
}

// ---- The resistance limits ----

void SetLimitPen() {
  TPrintState &s = PrintState();
  // Rounded up to whole pixels, so that any positive resolution gives at least 1: 600 pixels per
  // inch give 4, and 96 give 1. PrintDetailedCalculationPage sets the width back to 0 at the end
  // of the page.
  s.PenWidth = int(std::ceil(s.PixelsPerInchX / 150.0));
}

void PrintUpperResistanceLimit(TConstruction &c) {
  SetLimitPen();
  PrintCalcLine(QStringLiteral("Upper resistance limit"), {});
  const int paths = PathCount(c);
  TCalcFormula symbols(gCalc.FormulaX);
  symbols.Sub(QStringLiteral("R"), QStringLiteral("upper")).Text(QStringLiteral(" = 1 / ( "));
  for (int i = 0; i < paths; ++i) {
    const QString P = Format("P%d", i + 1);
    if (i > 0)
      symbols.Text(QStringLiteral(" + "));
    // Keep is given the width of the whole bracket before its pieces are printed, so that a group
    // is not split between two lines. The width has to list the same pieces as the calls after it.
    // The plus sign comes earlier and may stay at the end of the line before.
    symbols
        .Keep(SubscriptWidth(QStringLiteral("(F"), P) + SubscriptWidth(QStringLiteral("/R"), P) +
              PrintTextWidth(QStringLiteral(")")))
        .Sub(QStringLiteral("(F"), P)
        .Sub(QStringLiteral("/R"), P)
        .Text(QStringLiteral(")"));
  }
  symbols.Text(QStringLiteral(" )"));
  symbols.End();

  // The same formula with numbers. A path with fraction 0.85 and resistance 2.5 beside non-bridged
  // layers of 0.2 gives (0.850/2.700).
  const double rnb = c.getUnBridgedThermalResistance(gCalc.Direction);
  TCalcFormula figures(gCalc.FormulaX);
  figures.Sub(QStringLiteral("R"), QStringLiteral("upper")).Text(QStringLiteral(" = 1 / ("));
  for (int i = 0; i < paths; ++i) {
    const THeatPathObject &path = *c.HeatPathList.Object(i);
    figures.Text((i > 0 ? QStringLiteral(" + ") : QString()) +
                 Format(" (%0.3f/%0.3f) ", path.Fraction, rnb + path.Resistance));
  }
  // The result is read from the model, so it can differ in the last digit from what the rounded
  // figures in the formula give.
  figures.Text(QStringLiteral(")") + Format(" = %0.3fm²K/W", c.UpperLimit));
  figures.End(1.5);
}

void PrintLowerResistanceLimit(TConstruction &c) {
  SetLimitPen();
  PrintCalcLine(QStringLiteral("Lower resistance limit"), {});
  // Every bridged layer the lower limit adds up, so that the figures give the model's limit.
  const std::vector<TBridgedLayer> layers = BridgedLayers(c);
  TCalcFormula symbols(gCalc.FormulaX);
  symbols.Sub(QStringLiteral("R"), QStringLiteral("lower"))
      .Sub(QStringLiteral(" = R"), QStringLiteral("NB"));
  for (size_t n = 1; n <= layers.size(); ++n) {
    const QString L = Format("L%d", int(n));
    const QString B = Format("B%d", int(n));
    // As in the upper limit, the width of the full term is reserved first, here with its leading
    // plus sign, so that the term moves to the next line as one piece.
    symbols
        .Keep(SubscriptWidth(QStringLiteral(" + 1 / ((F"), L) +
              SubscriptWidth(QStringLiteral("/R"), L) +
              SubscriptWidth(QStringLiteral(") + (F"), B) +
              SubscriptWidth(QStringLiteral("/R"), B) + PrintTextWidth(QStringLiteral("))")))
        .Sub(QStringLiteral(" + 1 / ((F"), L)
        .Sub(QStringLiteral("/R"), L)
        .Sub(QStringLiteral(") + (F"), B)
        .Sub(QStringLiteral("/R"), B)
        .Text(QStringLiteral("))"));
  }
  symbols.End();

  TCalcFormula figures(gCalc.FormulaX);
  figures.Sub(QStringLiteral("R"), QStringLiteral("lower"))
      .Text(Format(" = %0.3f", c.getUnBridgedThermalResistance(gCalc.Direction)));
  // One term for each bridged layer. With f = 0.85, a layer resistance of 2.5, a bridge of 0.75
  // and a factor of 1, it is 1 / (0.34 + 0.20) = 1.852.
  for (const TBridgedLayer &b : layers) {
    TLayer &l = *b.Layer;
    // The slope factor applies to the layer and to its bridge alike, so both resistances in the
    // term are for the same pitch.
    const double factor = PitchFactor(l.LayerType, &c, b.Pitch);
    const double f = l.getMatFractionz();
    figures.Text(Format(" + 1 / ((%0.3f/%0.3f) + (%0.3f/%0.3f))", f,
                        l.GetRoundedThermalResistance(gCalc.Direction) * factor, 1 - f,
                        l.getBridgeThResT() * factor));
  }
  figures.Text(Format(" = %0.3fm²K/W", c.LowerLimit));
  figures.End(1.5);
}

// ---- The part sequence ----

double LinesNeeded(TConstruction &c, int Part) {
  // Where a fixed minimum stands beside a measured length, the larger one counts. Six layers with
  // one bridged ask for 6 - 1 + 7 = 12 lines, even if the layout itself takes 9.25.
  const int bridged = c.getNumberOfBridgedLayersInConstruction(false);
  const int paths = PathCount(c);
  switch (Part) {
  case PartNonBridged:
    return std::max<double>(c.LayerCount() - bridged + 7,
                            MeasureLines([&] { PrintNonBridgedLayers(c); }));
  case PartBridged:
    return std::max<double>(bridged > 2 ? bridged + 5 : paths + bridged + 3,
                            MeasureLines([&] { PrintBridgedLayersAndPaths(c); }));
  case PartPaths:
    // Title, one line per path and half a line of space make 5.5 lines for four paths, so 6 are
    // asked for. This is the whole table: one that does not fit below other parts starts on a new
    // page, and breaks if it is too long for that page too.
    return paths + 2;
  case PartUpper:
    return std::max<double>(bridged > 2 ? 3 : 5,
                            MeasureLines([&] { PrintUpperResistanceLimit(c); }));
  case PartLower:
    return std::max<double>(5, MeasureLines([&] { PrintLowerResistanceLimit(c); }));
  case PartTotal:
    return MeasureLines([&] { PrintTotalResistanceAndUvalue(c, gCalc.Direction); });
  default:
    return 0;
  }
}

void PrintDetailedCalculationPage(int HeatFlowType, TConstruction *Construction) {
  TPrintState &s = PrintState();
  TCalcPageState &k = gCalc;
  k.Direction = HeatFlowType;
  // The font comes first because the line height and the columns are measured from text in the
  // current font.
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  // Leaves Part unmoved, which would keep the counting loop going up to its page limit; both
  // callers therefore check for null beforehand.
  if (!Construction)
    return;
  TConstruction &c = *Construction;
  ComputeColumns(c, HeatFlowType);
  PrintCalcHeading(gFirstPageOfSection
                       ? QStringLiteral("Detailed U-value Calculation Results")
                       : QStringLiteral("Detailed U-value Calculation Results (continued)"));
  // A part that does not fit even on a page of its own is started at the top of one.
  bool pageEmpty = true;
  // Setting Budget to 0 ends the page loop while Part still names the refused part, so the next
  // page begins with it. The first part on a page skips the test, or a part longer than a page
  // would be put off again and again.
  const auto starts = [&](int Part) {
    if (pageEmpty || k.Budget >= LinesNeeded(c, Part))
      return true;
    k.Budget = 0;
    return false;
  };
  while (k.Part != PartDone && k.Budget > 0) {
    switch (k.Part) {
    case PartNonBridged:
      if (!starts(PartNonBridged))
        break;
      PrintNonBridgedLayers(c);
      // Part moves on after the printing is done, so a page that stops between two parts resumes
      // at the right one.
      k.Part = PartBridged;
      break;
    case PartBridged:
      if (!starts(PartBridged))
        break;
      PrintBridgedLayersAndPaths(c);
      k.PathIndex = 0;
      k.Part = PartPaths;
      // The same figure that LinesNeeded gives for the path table; the two should be changed
      // together.
      if (k.Budget < PathCount(c) + 2)
        k.Budget = 0;
      break;
    case PartPaths: {
      if (!starts(PartPaths))
        break;
      const int reached = PrintHeatPathTable(c, k.PathIndex);
      // Part stays at the table and PathIndex holds the row to resume with; both go into the next
      // entry of gPageStarts.
      if (reached < PathCount(c)) {
        k.PathIndex = reached;
        k.Budget = 0;
      } else {
        k.Part = PartUpper;
      }
      break;
    }
    // No part constant has these two values; a state holding one of them goes straight on to the
    // upper limit.
    case 3:
    case 4:
      k.Part = PartUpper;
      break;
    case PartUpper:
      if (!starts(PartUpper))
        break;
      PrintUpperResistanceLimit(c);
      k.Part = PartLower;
      break;
    case PartLower:
      if (!starts(PartLower))
        break;
      PrintLowerResistanceLimit(c);
      k.Part = PartTotal;
      break;
    case PartTotal:
      if (!starts(PartTotal))
        break;
      PrintTotalResistanceAndUvalue(c, HeatFlowType);
      k.Part = PartDone;
      break;
    default:
      k.Part = PartDone;
      break;
    }
    // From here on, each further part on this page has to pass the room test.
    pageEmpty = false;
  }
  SetPrintFont(PrintFont());
  s.PenWidth = 0;
}

// The lines a fresh page of the section holds below the header. Counted from the header, not
// from the paper's top, so that a full page ends above the footer.
double FreshPageLines() {
  const TPrintState &s = PrintState();
  const TPrintFontSpec saved = s.CanvasFont;
  SetPrintFont(PrintFont());
  const double height = PrintTextHeight(QStringLiteral("Xy"));
  SetPrintFont(saved);
  if (height <= 0)
    return 0;
  return std::floor((s.PageBottomInches - GetHeaderBottom(false)) / height);
}

} // namespace

TCalcPageState &CalcPage() {
  return gCalc;
}

// N may be a fraction, or negative to move back up and regain budget. Code that moves PrintY by
// other means has to charge Budget itself.
void AdvanceCalcLines(double N) {
  TPrintState &s = PrintState();
  s.PrintY += N * s.LineHeight;
  gCalc.Budget -= N;
}

void PrintCalcLine(const QString &Label, const QString &Text, bool UnderlineText) {
  TPrintState &s = PrintState();
  if (Drawing()) {
    // An empty label or text is skipped, but the line is still used up.
    if (!Label.isEmpty())
      PrintText(Label, -1, false, gCalc.LabelX, s.PrintY);
    if (!Text.isEmpty()) {
      if (UnderlineText)
        SetFontStyle(TFontStyle::Underline);
      PrintText(Text, -1, false, gCalc.ValueX, s.PrintY);
      if (UnderlineText)
        SetFontStyle({});
    }
  }
  AdvanceCalcLines(1);
}

void PrintCalcHeading(const QString &Text) {
  TPrintState &s = PrintState();
  if (Drawing()) {
    SetFontStyle(TFontStyle::Bold);
    PrintText(Text, -1, false, gCalc.LabelX, s.PrintY);
    SetFontStyle({});
  }
  AdvanceCalcLines(2);
}

// Has to measure in the same way as PrintWithSubscript advances, with the subscript at size 5;
// otherwise the line breaks of TCalcFormula would not match the printed width.
double SubscriptWidth(const QString &Letter, const QString &Subscript) {
  TPrintState &s = PrintState();
  const TPrintFontSpec font = s.CanvasFont;
  const double letter = PrintTextWidth(Letter);
  SetPrintFont(font.Name, font.Style, 5);
  const double sub = PrintTextWidth(Subscript);
  SetPrintFont(font);
  return letter + sub;
}

void PrintWithSubscript(double &X, const QString &Letter, const QString &Subscript) {
  TPrintState &s = PrintState();
  // A copy, because SetPrintFont changes the canvas font, which must be put back for the text that
  // follows.
  const TPrintFontSpec font = s.CanvasFont;
  PrintText(Letter, -1, false, X, s.PrintY);
  X += PrintTextWidth(Letter);
  SetPrintFont(font.Name, font.Style, 5);
  PrintText(Subscript, -1, false, X, s.PrintY + s.LineHeight / 2);
  X += PrintTextWidth(Subscript);
  SetPrintFont(font);
}

TCalcFormula::TCalcFormula(double StartX) : FStartX(StartX), FX(StartX) {}

// At the start of a line nothing moves, even if the piece is too wide: a new line would offer no
// more room and would only leave a blank one. A break is charged to the budget like any other
// advance.
void TCalcFormula::Fit(double Width) {
  if (FX > FStartX && FX + Width > RightEdge()) {
    AdvanceCalcLines(1);
    FX = FStartX;
  }
}

TCalcFormula &TCalcFormula::Text(const QString &Piece) {
  Fit(PrintTextWidth(Piece));
  PrintText(Piece, -1, false, FX, PrintState().PrintY);
  FX += PrintTextWidth(Piece);
  return *this;
}

TCalcFormula &TCalcFormula::Keep(double Width) {
  Fit(Width);
  return *this;
}

TCalcFormula &TCalcFormula::Sub(const QString &Letter, const QString &Subscript) {
  Fit(SubscriptWidth(Letter, Subscript));
  // FX is passed by reference and comes back past the subscript, ready for the next piece.
  PrintWithSubscript(FX, Letter, Subscript);
  return *this;
}

void TCalcFormula::End(double N) {
  AdvanceCalcLines(N);
}

int CountDetailedCalculationPages(int HeatFlowType, TConstruction *Construction) {
  // Cleared before the checks, so that a construction without bridges leaves no page starts of an
  // earlier one behind.
  gPageStarts.clear();
  // A construction without bridges has no combined-method calculation to show: the section is
  // left out.
  if (!Construction || !Construction->isConstructionBridged(false))
    return 0;
  TPrintState &s = PrintState();
  const double y = s.PrintY;
  const double lineHeight = s.LineHeight;
  const TPrintFontSpec font = s.CanvasFont;
  // A fresh state sets Part back to the first part; LinesPerPage stays in it for the drawing run.
  gCalc = TCalcPageState{};
  gCalc.LinesPerPage = FreshPageLines();
  if (gCalc.LinesPerPage <= 0)
    return 0;
  // The start is stored before the page is laid out, because the layout moves Part and PathIndex
  // on. On a page of two lines or fewer the heading takes the whole budget and no part moves, so
  // the page limit is what ends the loop.
  while (gCalc.Part != PartDone && int(gPageStarts.size()) < MaxSectionPages) {
    gPageStarts.emplace_back(gCalc.Part, gCalc.PathIndex);
    gFirstPageOfSection = gPageStarts.size() == 1;
    s.PrintY = GetHeaderBottom(false);
    gCalc.Budget = gCalc.LinesPerPage;
    PrintDetailedCalculationPage(HeatFlowType, Construction);
  }
  s.PrintY = y;
  s.LineHeight = lineHeight;
  SetPrintFont(font);
  return int(gPageStarts.size());
}

// Relies on LinesPerPage from an earlier count; before one has been made, the budget becomes 0.
void ResetDetailedCalculationLineBudget() {
  gCalc.Budget = gCalc.LinesPerPage;
}

void PrintDetailedCalculationPageN(int N, int HeatFlowType, TConstruction *Construction) {
  if (!Construction || !Construction->isConstructionBridged(false))
    return;
  // Pages count from 1, and a number outside the last count prints nothing. The pen starts where
  // the caller left it, whereas the count places it at the header bottom itself.
  if (N < 1 || N > int(gPageStarts.size()))
    return;
  const auto [part, path] = gPageStarts[size_t(N - 1)];
  // Part, path and budget are set to what the count had at the top of this page, so pages can be
  // drawn singly or out of order.
  gCalc.Part = part;
  gCalc.PathIndex = path;
  gCalc.Budget = gCalc.LinesPerPage;
  gFirstPageOfSection = N == 1;
  PrintDetailedCalculationPage(HeatFlowType, Construction);
}
