// The section groups of the U-value report JSON: bridge details with the detailed
// calculation, thermal mass, tapered insulation, ISO moisture and the condensation risk
// analysis. They write the calculation's figures; only sums, ratios and units are worked here.

#include "common.h"
#include "uCondensationGraph.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uDynamicProperties.h"
#include "uResistances.h"
#include "uTaperDiagram.h"
#include "uUvalueReportCondensation.h"
#include "uUvalueReportJson.h"
#include "uUvalueReportSections.h"
#include "uUvalueSingle.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// Months count from 1. Any other number, such as the 0 of a month that was not set, gives an empty
// name instead of a read outside the table.
QString MonthName(int Month) {
  return Month >= 1 && Month <= 12 ? MonthShortNames[std::size_t(Month - 1)] : QString();
}

// Decides which layers get an L and B number, in the list of bridged layers and in the lower limit
// formula alike, so that L1 means the same layer in both. A bridged cavity marked as vented to the
// outside is not numbered, and since it has a bridge type it is not among the non-bridged rows
// either.
bool IsPathBridgedLayer(const TLayer &l) {
  return l.getBridgeType() > 0 && !l.OutsideVentedCavity6946_2007;
}

// One month of ISO 13788 moisture data, held while the ISO moisture group is written.
class TIsoMoisture {
public:
  void SetMonth(const QString &Value) { FMonth = Value; }
  const QString &Month() const { return FMonth; }

  double IntTemperature = 0, IntPercent = 0, ExtTemperature = 0, ExtPercent = 0; // [°C], [%]
  // Filled with zeros, so a construction with fewer than four interfaces sends 0.0 in the columns
  // it does not use.
  std::array<double, 4> CumulativeBuildup{}; // interfaces 1..4 [kg/m2]
  std::array<double, 4> WaterBuildUp{};      // interfaces 1..4 [kg/m2]

private:
  QString FMonth;
};

// One month above zero is enough; a layer whose twelve figures are all zero or less does not
// count.
bool Condenses(const TLayer &Layer) {
  return std::any_of(Layer.WaterBuildup.begin(), Layer.WaterBuildup.end(),
                     [](double g) { return g > 0; });
}

// Entries 2 to third-last of the layer list that hold water in any month, in list order.
std::vector<int> MoistureInterfaces(const TConstruction &c) {
  // An interface lies between entry i and entry i + 1, and AddIsoMoisture names both. Stopping at
  // the third-last entry keeps the first and the last entry out of those names: a list of 7 is
  // searched from 1 to 4. A list with fewer than four entries has no interface.
  std::vector<int> found;
  for (int i = 1; i <= c.LayerCount() - 3; ++i)
    if (Condenses(*c.Layer(i)))
      found.push_back(i);
  return found;
}

} // namespace

// ---- Bridge details ----

void TUvalueReportExport::AddBridgeDetails(TJsonObject &o) const {
  // This group comes first and unconditionally, because it also writes the count and the heading
  // of the bridged layers, even when there are none.
  AddNonBridgedLayers(o);
  // The path list and the formulas for the two limits have a meaning only with a bridge. The total
  // resistance lines below are written either way and read the two limits from the construction.
  if (FConstruction->getNumberOfBridgedLayersInConstruction(false) > 0) {
    AddBridgedLayersAndPaths(o);
    AddHeatFlowPaths(o);
    AddUpperResistanceFormula(o);
    AddLowerResistanceFormula(o);
  }
  AddTotalResistanceLines(o);
}

// Lists the layers that add up to the resistance the formulas call R NB. The total is taken from
// the construction and not summed from the rows, so the two can differ by rounding.
void TUvalueReportExport::AddNonBridgedLayers(TJsonObject &o) const {
  const TConstruction &c = *FConstruction;
  const bool suspended = c.ConstructionElement == id_USuspendedGroundFloor;
  const int n = c.getNumberOfBridgedLayersInConstruction(false);
  if (suspended) {
    AddFlagPair(o, QStringLiteral("BridgeDetails_IsSuspendedGroundFloor"));
    AddNumberPair(o, QStringLiteral("BridgeDetails_DeckUndersideSurfaceResistance"),
                  c.zSuspendedGroundFloorUndersideSurfaceResistance);
  }
  AddIntegerPair(o, QStringLiteral("BridgeDetails_BridgedLayersCount"), n);
  // Only a count of 1 takes the singular; 0 reads "includes 0 bridged layers".
  AddStringPair(o, QStringLiteral("BridgeDetails_BridgedLayersHeading"),
                Format(n == 1 ? "Construction includes %d bridged layer"
                              : "Construction includes %d bridged layers",
                       n));
  std::vector<TJsonObject> rows;
  // For a suspended ground floor the last list entry is replaced by the deck row made below;
  // keeping both would show that surface twice.
  const int end = suspended ? c.LayerCount() - 1 : c.LayerCount();
  for (int i = 0; i < end; ++i) {
    const TLayer &l = *c.Layer(i);
    // Layers whose resistance rounds to zero are left out, as they add nothing to the sum the rows
    // explain.
    if (l.getBridgeType() == 0 && l.GetRoundedThermalResistance(id_ReturnUK) > 0)
      rows.push_back(AddLayerRow(l, i));
  }
  // The underside resistance is a plain figure of the construction, so a temporary layer is built
  // around it to give it the same row form as the others. It has no place in the layer list, hence
  // the index -1.
  if (suspended) {
    TLayerParams p;
    p.NewName = QStringLiteral("Deck underside surface resistance");
    p.NewLayerType = id_Normal;
    p.NewResistance = c.zSuspendedGroundFloorUndersideSurfaceResistance;
    const auto deck = std::make_unique<TLayer>(p);
    rows.push_back(AddLayerRow(*deck, -1));
  }
  o.AddArray(QStringLiteral("BridgeDetails_NonBridgedLayers"), rows);
  AddIntegerPair(o, QStringLiteral("BridgeDetails_NonBridgedLayers_count"), int(rows.size()));
  AddNumberPair(o, QStringLiteral("BridgeDetails_ResistanceOfNonBridgedLayers"),
                c.getUnBridgedThermalResistance(id_ReturnUK));
}

void TUvalueReportExport::AddBridgedLayersAndPaths(TJsonObject &o) const {
  const TConstruction &c = *FConstruction;
  const int n = c.getNumberOfBridgedLayersInConstruction(false);
  AddStringPair(o, QStringLiteral("BridgeDetails_BridgedLayerTitle"),
                n == 1 ? QStringLiteral("Bridged layer") : QStringLiteral("Bridged layers"));
  std::vector<TJsonObject> rows;
  int k = 0;
  for (int i = 0; i < c.LayerCount(); ++i) {
    const TLayer &l = *c.Layer(i);
    if (!IsPathBridgedLayer(l))
      continue;
    // The number counts bridged layers and is not the list position: with entries 2 and 4 bridged,
    // the rows read L1/B1 and L2/B2.
    ++k;
    rows.push_back(
        AddLayerRow(l, i, Format("%s (L%d) bridged by %s (B%d)", l.LayerName, k, l.BridgeName, k)));
  }
  o.AddArray(QStringLiteral("BridgeDetails_BridgedLayers"), rows);
  AddIntegerPair(o, QStringLiteral("BridgeDetails_BridgedLayers_Count"), int(rows.size()));

  QStringList paths;
  // Paths are numbered by their place in HeatPathList, and the resistance lines and the upper
  // limit formula walk the same list in the same order, so P1 is the same path in all three. Short
  // descriptions are padded to ten characters, and the trailing spaces go into the document.
  for (int p = 0; p < c.HeatPathList.Count(); ++p)
    paths << Format("Path %d - %-10s  ", p + 1, c.HeatPathList.Object(p)->PathDescription);
  AddLineList(o, QStringLiteral("HeatPaths"), paths, true);
}

void TUvalueReportExport::AddHeatFlowPaths(TJsonObject &o) const {
  const TConstruction &c = *FConstruction;
  const double rnb = c.getUnBridgedThermalResistance(id_ReturnUK);
  QStringList lines;
  for (int i = 0; i < c.HeatPathList.Count(); ++i) {
    const THeatPathObject &path = *c.HeatPathList.Object(i);
    const int p = i + 1;
    // A path's total is the non-bridged resistance plus the path's own. With R NB 0.5, a path
    // resistance of 2.0 and a fraction of 0.85, the line reads 0.500 + 2.000 = 2.500 and 85.000%.
    // The fraction is stored as a part of one and shown as a percentage.
    lines << Format("R<sub>P%d</sub> = R<sub>NB</sub> + R<sub>L%d</sub> = %.3f + %.3f = %.3f "
                    "M<sup>2</sup>K/W F<sub>P%d</sub> = %.3f%%",
                    p, p, rnb, path.Resistance, rnb + path.Resistance, p, path.Fraction * 100);
  }
  AddLineList(o, QStringLiteral("HeatFlowPaths"), lines, true);
}

// Builds two texts side by side, one with symbols and one with figures. With R NB 0.5 and paths of
// 0.85 at 2.0 and 0.15 at 0.5, the figures read 1 / (0.85/2.5 + 0.15/1.0), which is 1 / 0.49 =
// 2.041. The result printed is the construction's UpperLimit and is not worked out here, so the
// terms must follow the way the calculation forms it.
void TUvalueReportExport::AddUpperResistanceFormula(TJsonObject &o) const {
  const TConstruction &c = *FConstruction;
  const double rnb = c.getUnBridgedThermalResistance(id_ReturnUK);
  QString symbols = QStringLiteral("1 / ( ");
  QString values = QStringLiteral("1 / ( ");
  for (int i = 0; i < c.HeatPathList.Count(); ++i) {
    const THeatPathObject &path = *c.HeatPathList.Object(i);
    if (i > 0) {
      symbols += QStringLiteral(" + ");
      values += QStringLiteral(" + ");
    }
    // The text so far is passed in as an argument and is never the format itself, so nothing in it
    // can be taken for a placeholder.
    symbols = Format("%s (F<sub>P%d</sub>/R<sub>P%d</sub>)", symbols, i + 1, i + 1);
    values = Format("%s (%0.3f/%0.3f) ", values, path.Fraction, rnb + path.Resistance);
  }
  symbols += QStringLiteral(" )");
  values = Format("%s) = %0.3fm²K/W", values, c.UpperLimit);
  AddStringPair(o, QStringLiteral("UpperResistanceLine1"), symbols);
  AddStringPair(o, QStringLiteral("UpperResistanceLineFormula"), values);
}

void TUvalueReportExport::AddLowerResistanceFormula(TJsonObject &o) const {
  const TConstruction &c = *FConstruction;
  QString symbols = QStringLiteral("R<sub>NB</sub>");
  QString values = Format("%0.3f", c.getUnBridgedThermalResistance(id_ReturnUK));
  // Every bridged layer the lower limit adds up, with the slope factor in force at it, so that
  // the figures give the model's limit.
  const int end =
      c.ConstructionElement == id_USuspendedGroundFloor ? c.LayerCount() - 1 : c.LayerCount();
  // The pitch in force is carried down the list as a running value, so the layers must be visited
  // in list order.
  double pitch = StartingPitchAngle(c);
  int k = 0;
  for (int i = 0; i < end; ++i) {
    TLayer &l = *c.Layer(i);
    // This has to stand before the bridge test. A loft space that is not bridged is skipped just
    // below, yet it must still set the pitch to zero for every layer that follows it.
    if (l.LayerType == id_LoftSpace)
      pitch = 0;
    if (!IsPathBridgedLayer(l))
      continue;
    ++k;
    // One factor scales both resistances of the layer, that of the main material and that of the
    // bridge, because both lie at the same slope.
    const double factor = PitchFactor(l.LayerType, &c, pitch);
    const double f = l.getMatFractionz();
    symbols =
        Format("%s + 1 / ((F<sub>L%d</sub>/R<sub>P%d</sub>( + (F<sub>B%d</sub>/R<sub>B%d</sub>)",
               symbols, k, k, k, k);
    // The main material has the fraction f and the bridge takes the rest. With f 0.85, resistances
    // 2.0 and 0.5 and a factor of 1, the term is 1 / (0.425 + 0.3) = 1.379; added to an R NB of
    // 0.5 that makes 1.879.
    values = Format("%s + 1/ ((%0.3f/%0.3f)  + (%0.3f/%0.3f))", values, f,
                    l.GetRoundedThermalResistance(id_ReturnUK) * factor, 1 - f,
                    l.getBridgeThResT() * factor);
  }
  values = Format("%s = %0.3fm²K/W", values, c.LowerLimit);
  AddStringPair(o, QStringLiteral("LowerResistanceLine1"), symbols);
  AddStringPair(o, QStringLiteral("LowerResistanceLineFormula"), values);
}

// Writes the last part of the detailed calculation as one ordered list of text lines: the total
// resistance in the wording of the construction type, then the corrections, then the final
// U-value. Empty lines are spacers and count as lines. Most figures are read from the calculation
// and only shown in a formula, so a changed formula in the calculation needs its text changed here
// too.
void TUvalueReportExport::AddTotalResistanceLines(TJsonObject &o) const {
  TConstruction &c = *FConstruction;
  AddStringPair(o, QStringLiteral("BridgeDetailsPart8Title"),
                Format("Total resistance of %s", ReportElementWord(c.ConstructionElement)));
  const double U = c.UpperLimit;
  const double L = c.LowerLimit;
  const double mean = (U + L) / 2;
  // The total resistance of the calculation and the printed page: light steel frames and
  // rail-and-bracket cladding weigh the limits by p, everything else takes their mean.
  const double p = c.LightSteelFrame_p;
  const bool weighted = c.ConstructionSteelFrameType == id_ColdOrHybridSteelFrame || c.isSCI_P312;
  // With p 0.6 and limits of 3.0 and 2.0, the weighted total is 0.6 x 3.0 + 0.4 x 2.0 = 2.6, where
  // the mean would be 2.5. The final line divides by this same Rt.
  const double Rt = weighted ? p * U + (1 - p) * L : mean;
  const QString weightedValues =
      Format("(%0.3f x %0.3f + (1 - %0.3f) x %0.3f) = %0.2f m²K/W", p, U, p, L, Rt);
  QStringList lines;
  // The steel frame is tested first, so a construction that is marked as both gets the steel frame
  // wording. Both cases use the same weighted total.
  if (c.ConstructionSteelFrameType == id_ColdOrHybridSteelFrame) {
    lines << QStringLiteral("Light steel-frame construction - Cold frame or Hybrid type")
          << Format("Stud depth, d : %0.1f mm    Stud spacing, s : %0.1f mm",
                    c.mmConstructionSteelStudDepth, c.mmConstructionSteelStudSpacing)
          << Format("Flange width : %s    p : %0.3f",
                    c.ConstructionSteelFlangeWidth == id_SteelFlangNotLessThan80mm
                        ? QStringLiteral("not exceeding 80mm")
                        : QStringLiteral("not exceeding 50mm"),
                    p)
          << QStringLiteral("R<sub>T</sub> = ( p x R<sub>upper</sub> + (1 - p) x "
                            "R<sub>lower</sub> ) =") +
                 weightedValues;
  } else if (c.isSCI_P312) {
    lines << QStringLiteral(
                 "Built-up metal roof/wall cladding using rail and bracket spacer (SCI P312)")
          << Format("Rail spacing : %0.1f mm    Rail width : %0.1f mm    Rail depth : %0.1f mm",
                    c.P312_mm_RailSpacing_s, c.P312_mm_RailWidth_w, c.P312_mm_RailDepth_d)
          << QString();
    const int rail = c.getSteelFrameAndRailLayerTypesLayerIndex(id_BridgedByRail);
    // A negative index means that no layer is bridged by the rail; the test keeps it from being
    // used as a list position.
    if (rail >= 0)
      lines << Format("Layer bridged by rail : %s", c.Layer(rail)->LayerName) << QString();
    if (c.isInsulationCompressed) {
      lines << QStringLiteral("Insulation compressed by inner or outer sheet.")
            << Format("Sheet profile width : %0.1f mm   Sheet profile depth : %0.1f mm   Sheet "
                      "profile centres : %0.1f mm",
                      c.P312_mm_Dp_WidthOfProfile, c.P312_mm_Dp_DepthOfProfile,
                      c.P312_mm_Dr_DistanceBetweenRibs)
            << QString();
      // A second insulation layer is looked up only when the insulation is compressed, and its
      // line is left out when there is none.
      const int second = c.getSteelFrameAndRailLayerTypesLayerIndex(id_NewIsSecondCompressedLayer);
      if (second >= 0)
        lines << Format("Second insulation layer not bridged by rail : %s",
                        c.Layer(second)->LayerName);
    } else {
      lines << QStringLiteral("Insulation NOT compressed by inner or outer sheet.");
    }
    lines << Format("  R<sub>R</sub> = ( p x R<sub>upper</sub> + (1- p) x R<sub>lower</sub> = %s",
                    weightedValues);
  } else {
    // In this branch the mean and Rt are the same number. The suspended ground floor differs in
    // its symbol and goes on with the ground and void calculation below.
    const bool suspended = c.ConstructionElement == id_USuspendedGroundFloor;
    lines << Format("%s (%0.3f + %0.3f) / 2 = %0.2f m²K/W",
                    suspended ? QStringLiteral("  R<sub>F</sub> = ( R<sub>upper</sub> + "
                                               "R<sub>lower</sub> /2 = ")
                              : QStringLiteral("  R<sub>T</sub> = ( R<sub>upper</sub> + "
                                               "R<sub>lower</sub> /2 = "),
                    U, L, mean);
    if (suspended) {
      // The reciprocal of the deck's resistance: 2.5 gives 0.400. It returns in the floor U-value
      // at the end of this branch.
      const double Uf = Over(1, mean);
      // Shows how the ground below the void is worked out. With a wall of 0.3 m, a conductivity of
      // 1.5 and resistances of 0.17, 0 and 0.04, dg is 0.3 + 1.5 x 0.21 = 0.615 m. With B' at 5,
      // Ug is then 3 / (15.708 + 0.615) x ln(15.708 / 0.615 + 1), about 0.603.
      lines << Format(" U<sub>f</sub> = %0.3f m²K/W", Uf) << QString()
            << QStringLiteral("Calculation of U-value for ground (Ug)")
            << Format("  Equivalent thickness of ground, dg = %0.3f + %0.3f(%0.3f + %0.3f + "
                      "%0.3f) = %0.3fm",
                      c.WallThickness, c.EarthConductivity,
                      c.zSuspendedGroundFloorSubfloorGroundSurfaceResistance,
                      c.ResistanceOfInsulationOnGroundRg,
                      // the floor's first layer, as the ground calculation took it
                      c.zgetExternalSurfaceResistance(id_ReturnUK), c.GroundFloor_dg)
            << Format("  Ug = ((2 x %0.3f) / ((Pi x %0.3f) + %0.3f)) x ln(((Pi x %0.3f) / %0.3f) "
                      "+ 1) = %0.3f",
                      c.EarthConductivity, c.GroundFloor_BDashz, c.GroundFloor_dg,
                      c.GroundFloor_BDashz, c.GroundFloor_dg, c.GroundFloor_Ug);
      // Any other edge insulation type skips these lines. The test also makes sure that the type
      // has a name before it is used as an index.
      if (c.EdgeInsulationType == id_HorizEdgeInsulation ||
          c.EdgeInsulationType == id_VertEdgeInsulation) {
        const bool horizontal = c.EdgeInsulationType == id_HorizEdgeInsulation;
        const QString prefix = horizontal ? QStringLiteral("2 x ") : QString();
        // The width or depth is kept in millimetres and the formula works in metres, so 600
        // becomes 0.6.
        const double D = c.EIInsulationWidthDepth / 1000;
        lines << Format("%s edge insulation",
                        EdgeInsulationTypeNames[std::size_t(c.EdgeInsulationType)])
              << Format("  Psi = -(%0.3f / Pi) x [ln((%s%0.3f/ %0.3f) + 1) - ln((%s%0.3f/ (%0.3f "
                        "+ %0.3f)) + 1) = %0.3f",
                        c.EarthConductivity, prefix, D, c.GroundFloor_dt, prefix, D,
                        c.GroundFloor_dt, c.GroundFloor_ddash, c.GroundFloor_EdgeReductionFactor);
      }
      // The void loses heat through its walls and by ventilation. With a height of 0.3, a wall
      // U-value of 1.5, B' 5, an opening of 0.002, wind at 5 and a shield factor of 0.05, Ux is
      // 0.18 + 0.145 = 0.325. With Ug 0.603 and Uf 0.400 the floor then has 1 / U = 2.5 + 1 /
      // 0.928 = 3.578, so U is about 0.280.
      lines << QString() << QStringLiteral("Calculation of U-value for sub-floor void (Ux)")
            << Format("  Ux = (2 x (%0.3f x %0.3f / %0.3f)) + (1450 x (%0.3f x %0.3f x %0.3f / "
                      "%0.3f)) = %0.3f",
                      c.MeterFloorHeightAboveExtGround, c.UnderfloorWallUvalue,
                      c.GroundFloor_BDashz, c.VentOpening, c.AverageWindSpeed, c.WindShieldFactor,
                      c.GroundFloor_BDashz, c.GroundFloor_Ux)
            << QString() << QStringLiteral("Floor U-value, U:")
            << Format("  1 / U = (1 / %0.3f) + (1 / (%0.3f + %0.3f)) = %0.3f", Uf, c.GroundFloor_Ug,
                      c.GroundFloor_Ux, Over(1, c.GroundFloor_GroundFloorUvalue))
            << Format("  U = %0.3f W/m²K", c.GroundFloor_GroundFloorUvalue);
    }
  }

  // Refills the shared fastener lists with this construction's lines.
  const double deltaUf = c.zgetDeltaUf(c.getUnmodifiedCombinedMethodUvalue(), id_ReturnUK);
  // One list decides and another is printed: FastenerReportLines tells whether there are
  // fasteners, and FastenerResultLines holds the lines added here. The call above must come first,
  // or both could still hold another construction's text.
  if (FastenerReportLines.size() > 1)
    lines << FastenerResultLines;
  const double deltaUg = c.getTotalDeltaUg(nullptr, id_ReturnUK);
  lines << Format("Correction for air gaps, Delta Ug = %0.4fW/m²K", deltaUg) << QString();
  // The sum of the corrections only chooses which of the two closing sentences is printed. With Uc
  // at 0.20 the limit is 0.006, so corrections of 0.004 give the short sentence and 0.010 the full
  // one. Uc comes from the calculation in both cases.
  const double D = deltaUg + deltaUf + c.getDeltaUp() + c.zgetDeltaUr(id_ReturnUK);
  const double Uc = c.getCombinedMethodUvalue();
  if (D < 0.03 * Uc)
    lines << Format("(Delta Uf + Delta Ug + Delta Up + Delta Ur) is less than 3%% of (1 / Rt) so U "
                    "= (1 / Rt) + (Delta Ur) + (Delta Urc) = %0.2f W/m²K",
                    Uc);
  else
    lines << Format("U = (1 / Rt) + (Delta Uf + Delta Ug + Delta Up + Delta Urc2 + Delta Urc2) = "
                    "(1/%0.4f) + %0.4f + %0.4f + %0.4f + %0.4f + %0.4f = %0.2f W/m²K",
                    Rt, deltaUf, deltaUg, c.getDeltaUp(), c.getDeltaUrc(1), c.getDeltaUrc(2), Uc);
  AddLineList(o, QStringLiteral("BridgeDetailsPart8Lines"), lines, true);
}

// ---- Thermal mass ----

void TUvalueReportExport::AddThermalMass(TJsonObject &o) const {
  const TConstruction &c = *FConstruction;
  // A layer's HeatCapacity holds density x specific heat x thickness [mm]: 1e-6 makes kJ/m²K.
  constexpr double HeatCapacityToKJ = 1e-6;
  std::vector<TJsonObject> rows;
  // The first and the last entry are left out, the same range that NumLayers counts.
  for (int i = 1; i <= c.LayerCount() - 2; ++i) {
    const TLayer &l = *c.Layer(i);
    TJsonObject row;
    AddStringPair(row, QStringLiteral("LayerName"), l.LayerName);
    AddStringPair(row, QStringLiteral("ThicknessAssessed"), Format("%.1f", l.ThicknessBelow100mm));
    AddStringPair(row, QStringLiteral("Thickness"), l.GetmmThicknessStr());
    AddStringPair(row, QStringLiteral("Density"), Format("%.1f", l.Density));
    AddStringPair(row, QStringLiteral("SpecificHeatCapacity"),
                  Format("%.1f", l.SpecificHeatCapacity));
    // A layer of 2000 kg/m³ with 1000 J/kgK and 100 mm holds 200000000, which the factor turns
    // into 200.0 kJ/m²K.
    AddStringPair(row, QStringLiteral("HeatCapacity"),
                  Format("%.1f", l.HeatCapacity * HeatCapacityToKJ));
    rows.push_back(std::move(row));
  }
  o.AddArray(QStringLiteral("ThermalMassDetails"), rows);
  AddIntegerPair(o, QStringLiteral("ThermalMassDetails_Count"), int(rows.size()));
  // Kappam is kept in kJ/m²K already, as the printed report shows it.
  AddStringPair(o, QStringLiteral("ThermalMassTotal"), Format("%.1f", c.Kappam));
  // The same figure as the total, with four decimals instead of one: 123.4567 is sent as "123.5"
  // above and as "123.4567" here.
  AddStringPair(o, QStringLiteral("ThermalMassKappaValue"), Format("%.4f", c.Kappam));
  // KappaMLimitingCondition is used as the index, so the order of these texts must match its
  // values. A value outside the table leaves the pair out.
  static const std::array<QString, 3> limiting = {
      QStringLiteral("100mm in"), QStringLiteral("mid-point"), QStringLiteral("insulation")};
  if (c.KappaMLimitingCondition >= 0 && c.KappaMLimitingCondition < int(limiting.size()))
    AddStringPair(o, QStringLiteral("ThermalMassLimitingCondition"),
                  limiting[std::size_t(c.KappaMLimitingCondition)]);
  AddStringPair(o, QStringLiteral("ThermalMassAdmittanceString"), getAdmittanceStr(c));
}

// ---- Tapered insulation ----

void TUvalueReportExport::AddTaperedLayer(TJsonObject &o) const {
  const TConstruction &c = *FConstruction;
  const TLayer *taper = c.getTaperedLayer();
  // Without a tapered layer nothing of the group is written, not even empty arrays.
  if (!taper)
    return;
  AddStringPair(o, QStringLiteral("Taperedlayer_LayerName"), taper->LayerName);
  AddNumberPair(o, QStringLiteral("Taperedlayer_Thickness"), taper->mmThickness);
  AddNumberPair(o, QStringLiteral("Taperedlayer_Lambda"), taper->lambda);
  AddNumberPair(o, QStringLiteral("Taperedlayer_TotalA"), c.TaperTotalA);
  AddNumberPair(o, QStringLiteral("Taperedlayer_TotalUA"), c.TaperTotalUA);
  AddNumberPair(o, QStringLiteral("Taperedlayer_AverageUvalue"), c.TaperAverageUvalue);

  struct TKind {
    TaperTypes Type;
    const char *Name;
  };
  // The names are part of the JSON keys, as in Taperedlayer_AreasRectangular and
  // Taperedlayer_ImageRectangular, so changing one changes the document's format. Their order here
  // is the order of the groups.
  static const TKind kinds[] = {{id_RectArea, "Rectangular"},
                                {id_TriangThickAtApex, "TriangularThickAtApex"},
                                {id_TriangThinAtApexz, "TriangularThinAtApex"},
                                {id_SumpGullyFlatArea, "FlatBoards"}};
  // Each kind gets its array and its count even when it has no areas, so a reader can count on all
  // four; only the picture depends on there being rows.
  for (const TKind &kind : kinds) {
    std::vector<const TTaperedArea *> areas;
    for (int i = 0; i < c.TaperedAreas.Count(); ++i)
      if (c.TaperedAreas.Object(i)->TaperType == kind.Type)
        areas.push_back(c.TaperedAreas.Object(i));
    // Pointers are sorted, so the construction's own list keeps its order. The sort ignores case,
    // and being stable it leaves areas with equal descriptions in the order they were entered.
    std::stable_sort(areas.begin(), areas.end(), [](const TTaperedArea *a, const TTaperedArea *b) {
      return QString::compare(a->TaperDescription, b->TaperDescription, Qt::CaseInsensitive) < 0;
    });
    std::vector<TJsonObject> rows;
    for (const TTaperedArea *a : areas) {
      TJsonObject row;
      AddStringPair(row, QStringLiteral("Description"), a->TaperDescription);
      // Flat boards have no separate minimum thickness, so a dash stands in that column.
      AddStringPair(row, QStringLiteral("MinThickness"),
                    kind.Type == id_SumpGullyFlatArea ? QStringLiteral("-")
                                                      : Format("%0.1f", a->mmTaperMinThickness));
      AddStringPair(row, QStringLiteral("Lambda"), Format("%0.3f", a->TaperLambda));
      AddStringPair(row, QStringLiteral("Thickness"), Format("%0.1f", a->mmTaperThickness));
      AddStringPair(row, QStringLiteral("Area"), Format("%0.2f", a->TaperArea));
      AddStringPair(row, QStringLiteral("Uvalue"), Format("%0.3f", a->TaperUvalue));
      AddStringPair(row, QStringLiteral("UA"), Format("%0.3f", a->UA));
      rows.push_back(std::move(row));
    }
    const QString areasKey = QStringLiteral("Taperedlayer_Areas") + QLatin1String(kind.Name);
    o.AddArray(areasKey, rows);
    AddIntegerPair(o, areasKey + QStringLiteral("_Count"), int(rows.size()));
    // The picture is drawn for the kind and not for a single area, so one is enough however many
    // rows there are.
    if (!rows.empty())
      AddStringPair(o, QStringLiteral("Taperedlayer_Image") + QLatin1String(kind.Name),
                    BytesToBase64(TTaperDiagram::RenderToPNGBytes(kind.Type, QString(), 900, 348)));
  }
}

// ---- ISO moisture ----

void TUvalueReportExport::AddIsoMoisture(TJsonObject &o) const {
  const TConstruction &c = *FConstruction;
  // The construction keeps moisture in g/m² and the document carries kg/m², so 250 goes out as
  // 0.25. The monthly figures below are divided in the same way.
  AddNumberPair(o, QStringLiteral("IsoMoisture_OverallPeakCumlative"),
                c.OverallPeakCumlative / 1000);
  AddNumberPair(o, QStringLiteral("IsoMoisture_AnnualTotal"), c.AnualTotal / 1000);

  const std::vector<int> interfaces = MoistureInterfaces(c);
  QStringList titles;
  for (std::size_t j = 0; j < interfaces.size(); ++j) {
    // The interface is named after the two layers that meet there. The printed number counts from
    // 1 through the wet interfaces only and is not a position in the layer list.
    const int i = interfaces[j];
    titles << Format("Interface %d : %s / %s", int(j + 1), c.Layer(i)->LayerName,
                     c.Layer(i + 1)->LayerName);
  }
  AddLineList(o, QStringLiteral("IsoMoisture_Interfaces"), titles, true);

  std::vector<std::unique_ptr<TIsoMoisture>> months;
  for (int m = 1; m <= 12; ++m) {
    auto month = std::make_unique<TIsoMoisture>();
    month->SetMonth(MonthName(m));
    // Each conditions array holds twelve temperatures followed by twelve humidities. For m = 1 the
    // temperature is at index 0 and the humidity at 12; for m = 12 they are at 11 and 23.
    month->IntTemperature = c.IntConditions[std::size_t(m - 1)];
    month->IntPercent = c.IntConditions[std::size_t(m + 11)];
    month->ExtTemperature = c.ExtConditions[std::size_t(m - 1)];
    month->ExtPercent = c.ExtConditions[std::size_t(m + 11)];
    months.push_back(std::move(month));
  }
  // The portal's table has room for four interfaces; later ones are listed but not carried.
  for (std::size_t j = 0; j < interfaces.size() && j < 4; ++j) {
    const TLayer &l = *c.Layer(interfaces[j]);
    // Turns the data round: a layer holds twelve months for one interface, while the document
    // wants one row per month with the interfaces as columns. Column j belongs to title number j +
    // 1.
    for (std::size_t m = 0; m < 12; ++m) {
      months[m]->WaterBuildUp[j] = l.WaterBuildup[m] / 1000;
      months[m]->CumulativeBuildup[j] = l.CumlativeBuildup[m] / 1000;
    }
  }
  std::vector<TJsonObject> rows;
  for (const auto &month : months) {
    TJsonObject row;
    AddStringPair(row, QStringLiteral("IsoMoisture_Month"), month->Month());
    AddNumberPair(row, QStringLiteral("IsoMoisture_IntPercent"), month->IntPercent);
    AddNumberPair(row, QStringLiteral("IsoMoisture_IntTemperature"), month->IntTemperature);
    AddNumberPair(row, QStringLiteral("IsoMoisture_ExtPercent"), month->ExtPercent);
    AddNumberPair(row, QStringLiteral("IsoMoisture_ExtTemperature"), month->ExtTemperature);
    // All four columns are written for every month, used or not, so each row has the same keys.
    for (std::size_t j = 0; j < 4; ++j) {
      AddNumberPair(row, Format("IsoMoisture_WaterBuildUp%d", int(j + 1)), month->WaterBuildUp[j]);
      AddNumberPair(row, Format("IsoMoisture_CumulativeBuildup%d", int(j + 1)),
                    month->CumulativeBuildup[j]);
    }
    rows.push_back(std::move(row));
  }
  o.AddArray(QStringLiteral("IsoMoisture_MonthlyData"), rows);
  AddIntegerPair(o, QStringLiteral("IsoMoisture_MonthlyData_Count"), int(rows.size()));
}

// ---- Condensation risk ----

void TUvalueReportExport::AddMonthlyConditions(TJsonObject &o) const {
  const TConstruction &c = *FConstruction;
  // The monthly table belongs to the 2003 method. Without that method the flag's key is passed
  // with empty text and no month pairs follow.
  if (!c.Use2003CondensationMethod()) {
    AddStringPair(o, QStringLiteral("CondensationRisk_Use2003"), QString());
    return;
  }
  AddFlagPair(o, QStringLiteral("CondensationRisk_Use2003"));
  AddStringPair(o, QStringLiteral("CondensationRisk_NewBuildingUse"), c.NewBuildingUse);
  for (int m = 1; m <= 12; ++m) {
    const QString M = MonthName(m);
    // The worst month is marked in the title's value only. The keys keep the plain short month
    // name, so a reader finds them whichever month is coldest.
    AddStringPair(o, Format("CondRiskTitle%s", M),
                  m == c.ColdestMonth ? Format("%s (worst)", M) : M);
    AddNumberPair(o, Format("CondRiskIntTemperature%s", M), c.IntConditions[std::size_t(m - 1)]);
    AddNumberPair(o, Format("CondRiskIntHumidity%s", M), c.IntConditions[std::size_t(m + 11)]);
    AddNumberPair(o, Format("CondRiskExtTemperature%s", M), c.ExtConditions[std::size_t(m - 1)]);
    AddNumberPair(o, Format("CondRiskExtHumidity%s", M), c.ExtConditions[std::size_t(m + 11)]);
  }
}

// Lists every entry, including the first and the last, and for a suspended ground floor too. The
// values are the texts the layer itself provides, so the resistance is a string here and a number
// in the rows of AddLayerRow.
void TUvalueReportExport::AddVapourLayers(TJsonObject &o) const {
  const TConstruction &c = *FConstruction;
  std::vector<TJsonObject> rows;
  for (int i = 0; i < c.LayerCount(); ++i) {
    const TLayer &l = *c.Layer(i);
    TJsonObject row;
    AddStringPair(row, QStringLiteral("LayerName"), l.LayerName);
    AddStringPair(row, QStringLiteral("mmThickness"), l.GetmmThicknessStr());
    AddStringPair(row, QStringLiteral("lambda"), l.GetlambdaStr());
    AddStringPair(row, QStringLiteral("Resistance"), l.GetResistanceStr(id_ReturnUK));
    AddStringPair(row, QStringLiteral("VpResV"), l.GetVpResVStr());
    AddStringPair(row, QStringLiteral("VpResT"), l.GetVpResTStr());
    rows.push_back(std::move(row));
  }
  o.AddArray(QStringLiteral("CondensationRiskVapourLayers"), rows);
  AddIntegerPair(o, QStringLiteral("CondensationRiskVapourLayers_Count"), int(rows.size()));
}

// Writes one season. The season's name ends each key, or stands before "_Count", so winter and
// summer can share one object without a clash. Needs the results of the condensation calculation
// to be in the construction already.
void TUvalueReportExport::AddCondensationSeason(TJsonObject &o, bool Summer) const {
  const TConstruction &c = *FConstruction;
  const QString season = Summer ? QStringLiteral("Summer") : QStringLiteral("Winter");
  const QString conditions = Format(
      "%0.1f°C @ %0.1f%%RH / %0.1f°C @ %0.1f%%RH", Summer ? c.InternalSumTemp : c.InternalWntTemp,
      Summer ? c.InternalSumRH : c.InternalWntRH, Summer ? c.ExternalSumTemp : c.ExternalWntTemp,
      Summer ? c.ExternalSumRH : c.ExternalWntRH);
  // The two methods use different keys for the conditions, and only the older one has a build-up
  // period to show. A reader can tell them apart by the flag from AddMonthlyConditions.
  if (c.Use2003CondensationMethod()) {
    AddStringPair(o, QStringLiteral("CondensationRisk_WorstCaseIntExtConditions") + season,
                  QStringLiteral("Worst case internal / external conditions for graph : ") +
                      conditions + QLatin1Char(' '));
  } else {
    AddStringPair(o, QStringLiteral("CondRiskIntExtConditions") + season, conditions);
    AddStringPair(o, QStringLiteral("CondRiskIntExtBuildUpPeriod") + season,
                  Format("Buildup period %0.0f days", c.BuildUpPeriod));
  }
  // The picture is embedded as base64 text, so the document needs no files beside it. The one
  // renderer is handed the season and the construction on each call.
  AddStringPair(o, QStringLiteral("CondRiskImage") + season,
                BytesToBase64(FCondensationGraph->RenderGraphToPNGBytes(Summer ? 1 : 0, id_ReturnUK,
                                                                        &c, 1200, 700)));

  // Holds list positions and not layers, so the rows can be turned round for floors while each
  // still knows its own number.
  std::vector<int> order;
  for (int i = 0; i < c.LayerCount(); ++i)
    order.push_back(i);
  // Floors are listed from the ground up (a basement wall is not one here).
  const int element = c.ConstructionElement;
  if (element == id_UFloor || element == id_USuspendedGroundFloor ||
      element == id_USolidGroundFloorz || element == id_BasementFloor)
    std::reverse(order.begin(), order.end());
  // Ground floors and constructions with a variable layer get no interface figures; their rows
  // carry zeros and empty texts.
  const bool interfaceValues =
      !ElementIsGroundFloor(c.ConstructionElement) && !c.ContainsVarLayer();
  std::vector<TJsonObject> rows;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const int i = order[k];
    const TLayer &l = *c.Layer(i);
    // The number is the place in the layer list and not in the table: a floor of 7 entries is
    // listed from 7 down to 1.
    QString name = Format("%d %s", i + 1, l.LayerName);
    // An air gap correction is shown in the name itself, so a layer with 0.01 has "= 0.010W/m²K"
    // after its name. Zero adds nothing.
    if (l.AirGapDeltaU > 0)
      name = Format("%s (Delta U\" = %0.3fW/m²K)", name, l.AirGapDeltaU);
    rows.push_back(AddCondensationLayerRow(l, name.trimmed(), Summer,
                                           interfaceValues && k + 1 < order.size()));
  }
  o.AddArray(QStringLiteral("CondensationRiskLayers") + season, rows);
  AddIntegerPair(o, QStringLiteral("CondensationRiskLayers") + season + QStringLiteral("_Count"),
                 int(rows.size()));
}

TJsonObject TUvalueReportExport::AddCondensationLayerRow(const TLayer &l, const QString &Name,
                                                         bool Summer, bool InterfaceValues) const {
  const TConstruction &c = *FConstruction;
  TJsonObject row;
  AddStringPair(row, QStringLiteral("LayerName"), Name.isEmpty() ? l.LayerName : Name);
  // Uses the same keys as a full row, so all rows of the table have one shape. Zeros here mean
  // that there is no figure, not a measured 0.
  if (!InterfaceValues) {
    for (const char *key :
         {"InterfaceTemp", "DewpointTemp", "VapourPressure", "SaturatedVapourPressure"})
      AddIntegerPair(row, QLatin1String(key), 0);
    for (const char *key : {"WorstConditionOrSeasonBuildup", "PeakBuildup", "Condensation"})
      AddStringPair(row, QLatin1String(key), QString());
    return row;
  }
  const double winter = l.GetWinterBuildupBelow();
  const double seasonBuildup = Summer ? l.GetSummerBuildupBelow() : winter;
  QString B1, B2, W;
  if (c.Use2003CondensationMethod()) {
    B1 = WorstCondensationText(l.PeakBuildup, l.PeakMonth);
    // Month 0 means there is no peak, and the text then stays empty. Otherwise a peak of 120 reads
    // "120 in" followed by the short month name.
    if (l.CumlativePeakMonth > 0)
      B2 = Format("%0.0f in %s", l.CumlativePeakBuildup, MonthName(l.CumlativePeakMonth));
    W = winter > 0 ? QStringLiteral("Yes") : QStringLiteral("No");
  } else if (winter > 0) {
    W = QStringLiteral("  Yes");
    // The first figure is that of the season asked for and the second is the sum of both seasons.
    // With 100 in winter and 20 in summer, the winter row shows "100" and the summer row "20", and
    // both show "120" as the second.
    B1 = Format("%0.0f", seasonBuildup);
    B2 = Format("%0.0f", winter + l.GetSummerBuildupBelow());
  } else {
    W = QStringLiteral("  No");
    B1 = QStringLiteral("-");
    B2 = QStringLiteral("-");
  }
  AddNumberPair(row, QStringLiteral("InterfaceTemp"),
                Summer ? l.SumInterfaceTempBelow : l.InterfaceTempBelow);
  AddNumberPair(row, QStringLiteral("DewpointTemp"), Summer ? l.SumDewTempBelow : l.DewTempBelow);
  // Both vapour pressures are sent at a tenth of the stored value, so 23.4 becomes 2.34. They have
  // to be scaled alike, or the two could no longer be compared.
  AddNumberPair(row, QStringLiteral("VapourPressure"), (Summer ? l.SumVPBelow : l.VPBelow) * 0.1);
  AddNumberPair(row, QStringLiteral("SaturatedVapourPressure"),
                (Summer ? l.SumSVPBelow : l.SVPBelow) * 0.1);
  AddStringPair(row, QStringLiteral("WorstConditionOrSeasonBuildup"), B1);
  AddStringPair(row, QStringLiteral("PeakBuildup"), B2);
  AddStringPair(row, QStringLiteral("Condensation"), W);
  return row;
}
