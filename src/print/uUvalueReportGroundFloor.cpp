// "Ground Floor Details" and "Basement Details": the inputs of the ISO 13370 calculation, after
// the layer tables. In the counting run a block that runs past the page bottom moves whole to
// the next page.

#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uUvalueReportSections.h"

#include <algorithm>
#include <array>

namespace {

// Moves a block that did not fit to the top of the next page, keeping its height.
bool MoveBlockWhenFull(double Start) {
  TPrintState &s = PrintState();
  // A block moves just in the counting run, and one that ends exactly at PageBottomInches stays
  // where it is. In the drawing run this returns false, so the caller reports no move then.
  if (!s.CountingOnly || s.PrintY <= s.PageBottomInches)
    return false;
  // PrintY - Start is the height the block has just used. With a header bottom of 1.5, a block
  // that ran from 9.0 to 11.2 ends at 1.5 + 2.2 = 3.7 on the new page.
  s.PrintY = GetHeaderBottom(false) + (s.PrintY - Start);
  return true;
}

// Fills in the trailing arguments that the ground floor rows leave unused, so a row has at most
// two label and value pairs. The callers put ": " in front of the values themselves, which lines
// the colons up in the value column.
void Row(const QString &Label, const QString &Value, const QString &Label2 = {},
         const QString &Value2 = {}) {
  PrintWorksheetLine(Label, Value, Label2, Value2, {}, false, {});
}

// The type code is used directly as the index, so the order of the names must follow the codes. A
// code of 2 gives "Beam & Block floor"; -1 or 4 lies outside the table and gives an empty text,
// and the row is still printed with its colon.
QString FloorTypeName(int Type) {
  static const std::array<QString, 4> names = {
      QStringLiteral("Undefined"), QStringLiteral("Solid floor"),
      QStringLiteral("Beam & Block floor"), QStringLiteral("Suspended floor")};
  return Type >= 0 && Type < int(names.size()) ? names[size_t(Type)] : QString();
}

// Works like FloorTypeName, with three entries. Code 2 gives "None", so a construction without
// edge insulation still gets a position row.
QString EdgeInsulationName(int Type) {
  static const std::array<QString, 3> names = {QStringLiteral("Horizontal"),
                                               QStringLiteral("Vertical"), QStringLiteral("None")};
  return Type >= 0 && Type < int(names.size()) ? names[size_t(Type)] : QString();
}

// Prints the block from the current PrintY and returns true when it was moved to the next page. It
// sets its own columns, so it does not depend on those of the layer tables before it.
bool PrintGroundFloorDetails(TConstruction *Construction) {
  if (!Construction)
    return false;
  TConstruction &c = *Construction;
  // This is a range test on the element ids, so their numeric order matters: an id added between
  // these two would be let in here. PrintGroundDetails takes the basement elements out before
  // calling.
  if (c.ConstructionElement < id_USuspendedGroundFloor || c.ConstructionElement > id_BasementFloor)
    return false;
  TPrintState &s = PrintState();
  s.TextAlign = TTextAlign::Left;
  SetPrintFont(PrintFont());
  // Text height depends on the current font, so it is measured after SetPrintFont.
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  // Taken before the heading is printed, so the heading moves together with its rows.
  const double start = s.PrintY;

  // The second labels get a column as wide as the widest of them.
  double secondLabels = PrintTextWidth(QStringLiteral("Height of floor above ground, h:X"));
  // The trailing "X" leaves a gap between the longest label and its value. A new label on the
  // right-hand side belongs in this list too, or it may run into the fifth column's neighbour when
  // it is wider than these.
  for (const char *label : {"Characteristic dimension, B'", "Width of walls, w:",
                            "U-value of sub-floor walls, Uw:", "Wind shielding factor, fw:",
                            "Subfloor ground resistance, Rs", "External surface resistance, Rse",
                            "Screed conductivity", "Block conductivity", "Beam conductivity"})
    secondLabels = std::max(secondLabels, PrintTextWidth(QString::fromUtf8(label) + "X"));
  s.ColumnX(1) = LeftMarginInches(false);
  // The column positions build on one another, each adding the width of a sample text in the
  // report font. They must therefore be set from left to right, and after the font.
  s.ColumnX(2) =
      s.ColumnX(1) + PrintTextWidth(QStringLiteral("Resistance of insulation on ground, RgX"));
  s.ColumnX(3) = s.ColumnX(2) + PrintTextWidth(QStringLiteral(": XXX.XXXm²K/WX"));
  s.ColumnX(4) = s.ColumnX(3) + secondLabels;
  s.ColumnX(5) = s.ColumnX(4) + PrintTextWidth(QStringLiteral(": XXX.XXXm²K/WX"));
  s.ColumnX(6) = s.ColumnX(5) + 1;
  s.PrintX = s.ColumnX(1);

  PrintSectionHeading(QStringLiteral("Ground Floor Details"));
  Row(QStringLiteral("Floor type"), Format(": %s", FloorTypeName(c.GroundFloorType)));
  Row(QStringLiteral("Calculation method"), QStringLiteral(": EN ISO 13370:2007"));
  // Perimeter and area are shown just when PoverACalculated is set. The P/A row below is printed
  // in both cases.
  if (c.PoverACalculated)
    Row(QStringLiteral("Perimeter"), Format(": %0.2f m", c.FloorPerimeter), QStringLiteral("Area"),
        Format(": %0.2f m²", c.FloorArea));
  Row(QStringLiteral("P/A"), Format(": %0.3f", c.FloorPOverA),
      QStringLiteral("Characteristic dimension, B'"), Format(": %0.3f", c.GroundFloor_BDashz));
  Row(QStringLiteral("Thermal conductivity of ground:"),
      Format(": %0.3f W/mK", c.EarthConductivity), QStringLiteral("Width of walls, w:"),
      Format(": %0.3f m", c.WallThickness));
  // The test is for "not solid" rather than for a suspended type, so a code without a name in
  // FloorTypeName gets these rows as well.
  if (c.GroundFloorType != id_SolidFloor) {
    Row(QStringLiteral("Height of floor above ground, h:"),
        Format(": %0.3f m", c.MeterFloorHeightAboveExtGround),
        QStringLiteral("U-value of sub-floor walls, Uw:"),
        Format(": %0.3f W/m²K", c.UnderfloorWallUvalue));
    Row(QStringLiteral("Average wind speed, V:"), Format(": %0.3f m/s", c.AverageWindSpeed),
        QStringLiteral("Wind shielding factor, fw:"), Format(": %0.3f", c.WindShieldFactor));
    Row(QStringLiteral("Ventilation opening area, E:"), Format(": %0.4f m²/m", c.VentOpening),
        QStringLiteral("Subfloor ground resistance, Rs"),
        Format(": %0.3f m²K/W", c.zSuspendedGroundFloorSubfloorGroundSurfaceResistance));
    Row(QStringLiteral("Resistance of insulation on ground, Rg"),
        Format(": %0.3f m²K/W", c.ResistanceOfInsulationOnGroundRg),
        QStringLiteral("External surface resistance, Rse"),
        Format(": %0.3f m²K/W", c.getInternalSurfaceResistance(id_ReturnUK)));
    // CalcDeck chooses between two views of the deck. When it is off the resistance is printed as
    // one figure; when it is on the screed, block and beam inputs are listed further down instead.
    if (!c.CalcDeck)
      Row(QStringLiteral("Deck resistance"), Format(": %0.3fm²K/W", c.zDeckResistance));
    if (!c.BlockAndBeamDescription.isEmpty())
      Row(QStringLiteral("Description"), Format(": %s", c.BlockAndBeamDescription));
    if (c.CalcDeck) {
      Row(QStringLiteral("Screed depth"), Format(": %0.0fmm", c.mmScreedDepth),
          QStringLiteral("Screed conductivity"), Format(": %0.3fW/mK", c.ScreedConductivity));
      Row(QStringLiteral("Block thickness"), Format(": %0.0fmm", c.mmBlockThickness),
          QStringLiteral("Block conductivity"), Format(": %0.3fW/mK", c.BlockConductivity));
      Row(QStringLiteral("Block width"), Format(": %0.0fmm", c.mmBlockWidth));
      Row(QStringLiteral("Beam web width"), Format(": %0.0fmm", c.mmBeamWidth),
          QStringLiteral("Beam conductivity"), Format(": %0.3fW/mK", c.BeamConductivity));
    }
  }
  Row(QStringLiteral("Edge insulation position"),
      Format(": %s", EdgeInsulationName(c.EdgeInsulationType)));
  // Without edge insulation the sizes and the foundation text are skipped, and the position row
  // above is the last one of the block.
  if (c.EdgeInsulationType != id_NoEdgeInsulation) {
    if (!c.InsulationName.isEmpty())
      Row(QStringLiteral("Edge insulation material"), Format(": %s", c.InsulationName));
    // One field holds both measures, so the label depends on the position: horizontal insulation
    // reads "Insulation width", any other kind that gets here reads "Insulation depth".
    const QString label =
        Format(c.EdgeInsulationType == id_HorizEdgeInsulation ? "%s width" : "%s depth",
               QStringLiteral("Insulation"));
    Row(label, Format(": %0.0fmm", c.EIInsulationWidthDepth));
    Row(QStringLiteral("Insulation thickness"), Format(": %0.0fmm", c.EIInsulationThickness),
        QStringLiteral("Insulation conductivity"),
        Format(": %0.3fW/mK", c.EIInsulationConductivity));
    if (!c.EdgeBlockDiscription.isEmpty())
      Row(QStringLiteral("Foundations"), Format(": %s", c.EdgeBlockDiscription));
  }
  // The height is known only once the last optional row has been printed, so the check comes at
  // the end.
  return MoveBlockWhenFull(start);
}

// Has its own fixed font and two columns, and places texts with PrintText instead of Row.
// PrintGroundDetails calls it for the two basement elements; the element is not checked here.
bool PrintBasementDetails(TConstruction *Construction) {
  if (!Construction)
    return false;
  TConstruction &c = *Construction;
  TPrintState &s = PrintState();
  s.TextAlign = TTextAlign::Left;
  SetPrintFont(QStringLiteral("Arial"), TFontStyle::Bold, 9);
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  // The three blank lines come before start is taken, so they are not counted in the height
  // carried to a new page.
  AdvancePrintLine(3);
  const double start = s.PrintY;
  const double left = LeftMarginInches(false);
  // Measured while the bold font is set, although the rows use the regular one. Moving this below
  // the next SetPrintFont would shift the value column.
  const double valueX = left + PrintTextWidth(QStringLiteral("(As defined in BRE IP 7/93)###"));
  PrintText(QStringLiteral("Basement Details"), -1, false, left, s.PrintY);
  SetPrintFont(QStringLiteral("Arial"), {}, 9);
  AdvancePrintLine(2);
  // Prints a label and its value at the current PrintY and then goes down one line. An empty value
  // is left out, which lets a label stand alone as a subheading.
  const auto line = [&](const QString &Label, const QString &Value) {
    PrintText(Label, -1, false, left, s.PrintY);
    if (!Value.isEmpty())
      PrintText(Value, -1, false, valueX, s.PrintY);
    AdvancePrintLine(1);
  };
  line(QStringLiteral("Calculation method"), QStringLiteral(": BS EN ISO 13370:2007"));
  if (c.PoverACalculated) {
    line(QStringLiteral("Perimeter"), Format(": %0.2fm", c.FloorPerimeter));
    line(QStringLiteral("Area"), Format(": %0.2fm²", c.FloorArea));
  }
  line(QStringLiteral("P/A"), Format(": %0.3f", c.FloorPOverA));
  // Anything that is not a basement wall is named a floor here, which relies on the caller passing
  // just these two elements.
  line(QStringLiteral("Element"), c.ConstructionElement == id_BasementWall
                                      ? QStringLiteral(": Basement wall")
                                      : QStringLiteral(": Basement floor"));
  // The depth is read from the same field that the ground floor block prints as the height of the
  // floor above ground.
  line(QStringLiteral("Average basement depth"),
       Format(": %0.1fm", c.MeterFloorHeightAboveExtGround));
  line(QStringLiteral("Earth conductivity"), Format(": %0.1f", c.EarthConductivity));
  // Floor insulation is listed for a basement wall, and just when both thickness and conductivity
  // differ from zero. If either is 0 the subheading goes too.
  if (c.ConstructionElement == id_BasementWall && c.EIInsulationConductivity != 0 &&
      c.EIInsulationThickness != 0) {
    line(QStringLiteral("Basement floor insulation"), {});
    if (!c.InsulationName.isEmpty())
      line(QStringLiteral("Insulation"), Format(": %s", c.InsulationName));
    line(QStringLiteral("Insulation thickness"), Format(": %0.1fmm", c.EIInsulationThickness));
    line(QStringLiteral("Insulation conductivity"),
         Format(": %0.3fW/mK", c.EIInsulationConductivity));
  }
  const bool moved = MoveBlockWhenFull(start);
  // The sections below go on in the report font.
  SetPrintFont(PrintFont());
  // The line height still belongs to the 9 point font until it is measured again.
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  return moved;
}

} // namespace

// Chooses the block that suits the element and returns 1 when that block moved to a new page,
// otherwise 0. A null construction, or an element that has no ground details, prints nothing and
// gives 0.
int PrintGroundDetails(TConstruction *Construction) {
  if (!Construction)
    return 0;
  const TConstruction &c = *Construction;
  if (c.ConstructionElement == id_BasementWall || c.ConstructionElement == id_BasementFloor)
    return PrintBasementDetails(Construction) ? 1 : 0;
  // A suspended ground floor in the Australian or New Zealand region gets no details block. Other
  // ground floor elements in those regions still go on to the call below.
  if (c.ConstructionElement == id_USuspendedGroundFloor &&
      (c.ConstructionProjectRegion == id_Australia_UvalueRegion ||
       c.ConstructionProjectRegion == id_NewZealand_UvalueRegion))
    return 0;
  return PrintGroundFloorDetails(Construction) ? 1 : 0;
}
