// The layer tables of the U-value report: the cover sheet's construction table, the layer table
// (U-value and condensation variants) and the variable layers table. Their counting run records
// one page-list entry "first, end" per page; a page call draws the rows of its entry.

#include "common.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uQelSingle.h"
#include "uUValueDetails.h"
#include "uUvalueReport.h"
#include "uUvalueReportItems.h"
#include "uUvalueReportSections.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>

namespace {

bool gVariableLayerSeen = false;

const QColor ShadingColour(240, 240, 240);
const QString BridgedFootnote = QStringLiteral(
    "(Based on the combined method for determining U-values of structures containing repeating "
    "thermal bridges)");

// Column k of the tables is ColumnX(k + 1).
double &Col(int k) {
  return PrintState().ColumnX(k + 1);
}

double UsableWidth() {
  const TPrintState &s = PrintState();
  return s.PageWidthInches - LeftMarginInches(false) - RightMarginInches(false);
}

double RightMarginX() {
  return PrintState().PageWidthInches - RightMarginInches(false);
}

struct TPageRange {
  int First = 0;
  int End = 0; // one past the last row
};

// Entry Index (from 0) of a page list; false when there is none.
bool PageEntry(const QStringList &List, int Index, TPageRange &Range) {
  if (Index < 0 || Index >= List.size())
    return false;
  const QString &entry = List.at(Index);
  Range.First = ValInt(GetField(entry, QLatin1Char(','), 1).trimmed(), false);
  Range.End = ValInt(GetField(entry, QLatin1Char(','), 2).trimmed(), false);
  return true;
}

// The pitch text of row Index: the roof pitch above a loft space of a pitched roof.
QString PitchText(const TConstruction &c, int Index) {
  if (c.ConstructionElement != id_UPitchedRoofz &&
      c.ConstructionElement != id_BRE443PitchedRoofInsulationAtRafterFlatCeilingz)
    return {};
  for (int j = 0; j <= Index && j < c.LayerCount(); ++j)
    if (c.Layer(j)->LayerType == id_LoftSpace)
      return {};
  return Format("%0.1f°", c.RoofPitch);
}

QString BridgingText(const TLayer &Layer) {
  return GetLayerBridgingDescription(Layer, false).trimmed();
}

// Runs the rows First..End-1 of a table. In the counting run a row that ends below the page
// bottom closes the page before it and is measured again at the top of the next page; the
// first row of a page always stays on it, so an overlong row cannot make an empty page.
// Overflows(i, rowTop) says whether row i overflowed.
void RunRows(int First, int End, QStringList *PageList, const char *EntryFormat,
             const std::function<void(int)> &Row, const std::function<bool(int)> &Overflows,
             double NewPageTop) {
  TPrintState &s = PrintState();
  int pageFirst = First;
  for (int i = First; i < End; ++i) {
    Row(i);
    if (s.CountingOnly && PageList && i > pageFirst && Overflows(i)) {
      PageList->append(Format(EntryFormat, pageFirst, i));
      pageFirst = i;
      s.PrintY = NewPageTop;
      Row(i);
    }
  }
  if (s.CountingOnly && PageList)
    PageList->append(Format("%d, %d", pageFirst, End));
}

// Row i drawn over a grey band as high as the row: measured first without drawing.
void ShadedRow(int i, const std::function<void(int)> &Row) {
  TPrintState &s = PrintState();
  if (s.CountingOnly) {
    Row(i);
    return;
  }
  const double top = s.PrintY;
  s.CountingOnly = true;
  Row(i);
  s.CountingOnly = false;
  const double bottom = s.PrintY;
  s.PrintY = top;
  PrintShadedRect(ShadingColour, LeftMarginInches(false), top, RightMarginX(), bottom);
  Row(i);
}

const TPrintFontSpec CoverTableFont{QStringLiteral("Arial Narrow"), {}, 9};

// Text with every word that is wider than Width broken into pieces that fit, so that word
// wrapping keeps the whole text within Width (in the canvas font).
QString BreakLongWords(const QString &Text, double Width) {
  if (Width <= 0)
    return Text;
  QString result;
  QString word;
  const auto flush = [&] {
    QString piece;
    for (const QChar ch : word) {
      if (!piece.isEmpty() && PrintTextWidth(piece + ch) > Width) {
        result += piece + QLatin1Char('\n');
        piece.clear();
      }
      piece += ch;
    }
    result += piece;
    word.clear();
  };
  for (const QChar ch : Text) {
    if (ch.isSpace()) {
      flush();
      result += ch;
    } else {
      word += ch;
    }
  }
  flush();
  return result;
}

// One row of the cover sheet table in the table font: the description wrapped within column 0,
// the thickness at column 1 and the other values from column 2 (numbers right-aligned half an
// inch right of their column). PrintY ends below the taller of the line and the description.
void PrintCoverTableRow(const QString &Description, const std::array<QString, 6> &Values) {
  TPrintState &s = PrintState();
  SetPrintFont(CoverTableFont);
  const double top = s.PrintY;
  for (int k = 1; k <= 6; ++k) {
    const QString &value = Values[std::size_t(k - 1)];
    if (value.isEmpty())
      continue;
    if (k > 1 && IsNumeric(value)) {
      s.TextAlign = TTextAlign::Right;
      PrintText(value, -1, false, Col(k) + 0.5, top);
      s.TextAlign = TTextAlign::Left;
    } else {
      PrintText(value, -1, false, Col(k), top);
    }
  }
  double bottom = top;
  const double width = Col(1) - Col(0) - 0.1;
  if (!Description.trimmed().isEmpty())
    PrintWrappedText(bottom, BreakLongWords(Description, width), true, Col(0), width, pfLeft);
  s.PrintY = std::max(top + s.LineHeight, bottom);
}

} // namespace

QString AirspaceDescription(const TLayer &l) {
  QString kind;
  switch (l.LayerType) {
  case id_UnVentedClearCavityz:
    kind = QStringLiteral("Un-vented cavity");
    break;
  case id_BridgedCavity:
    kind = QStringLiteral("Bridged un-vented cavity");
    break;
  case id_SlightlyVentedCavity6946_2007:
    kind = QStringLiteral("Slightly vented cavity");
    break;
  default:
    return {};
  }
  if (l.SmallAirSpace_HeatFlowDirection < 0 || l.SmallAirSpace_mm_b <= 0)
    return {};
  QString text =
      Format("%s - width=%0.1fmm, hro=%0.3f, E1=%0.3f, E2=%0.3f", kind, l.SmallAirSpace_mm_b,
             l.SmallAirSpace_hro, l.SmallAirSpace_E1, l.SmallAirSpace_E2);
  switch (l.SmallAirSpace_HeatFlowDirection) {
  case 0:
    text = Format("%s, horizontal", text);
    break;
  case 1:
    text = Format("%s, upward", text);
    break;
  case 2:
    text = Format("%s, downward", text);
    break;
  default:
    break;
  }
  text = QStringLiteral("  (") + text + QStringLiteral(" heat flow");
  if (l.LayerType == id_SlightlyVentedCavity6946_2007)
    text = Format("%s, opening area %d mm²/m", text, l.VentedCavityOpening);
  return text + QStringLiteral(")");
}

bool &VariableLayerSeen() {
  return gVariableLayerSeen;
}

// ---- Cover sheet construction table ----

void PrintCoverConstructionTable(int Page, int HeatFlowType, TConstruction *Construction,
                                 QStringList &PageList) {
  TPrintState &s = PrintState();
  s.TextAlign = TTextAlign::Left;
  s.LineHeight = PrintTextHeight("Xy");
  // The column heads start on the line below the heading: the description column is narrow
  // enough for the heading to run into them.
  PrintSectionHeading(Page >= 2 ? QStringLiteral(" Construction (continued)")
                                : QStringLiteral(" Construction"));
  if (!Construction)
    return;
  TConstruction &c = *Construction;
  const TPrintFontSpec savedFont = s.CanvasFont;
  // The columns are measured, and the rows printed, in the table's own font.
  SetPrintFont(CoverTableFont);
  s.LineHeight = PrintTextHeight("Xy");

  Col(0) = LeftMarginInches(false);
  Col(1) =
      Col(0) + UsableWidth() -
      PrintTextWidth(QStringLiteral("ThicknessXConductivityXResistanceXXResistivityXXResistanceX"
                                    "XPitchXInterfaceXDewpointXPressureXSaturatedXBuildup"));
  const char *templates[] = {"ThicknessX",   "ConductivityX", "ResistanceXX", "ResistivityXX",
                             "ResistanceXX", "PitchX",        "InterfaceX",   "DewpointX",
                             "PressureX",    "SaturatedX",    "BuildupX"};
  for (int k = 2; k <= 12; ++k)
    Col(k) = Col(k - 1) + PrintTextWidth(QString::fromLatin1(templates[k - 2]));

  const double tableTop = s.PrintY;
  const char *heads[11][3] = {{"Thickness", "", "(mm)"},
                              {"Thermal", "Conductivity", "(W/mK)"},
                              {"Thermal", "Resistance", "(m²K/W)"},
                              {"Vapour", "Resistivity", "(MNs/gm)"},
                              {"Vapour", "Resistance", "(MNs/g)"},
                              {"Pitch", "", ""},
                              {"Interface", "Temp.", "(°C)"},
                              {"Dewpoint", "Temp.", "(°C)"},
                              {"Vapour", "Pressure", "(kPa)"},
                              {"Saturated", "V.P.", "(kPa)"},
                              {"Annual", "Buildup", ""}};
  for (int line = 0; line < 3; ++line) {
    for (int k = 1; k <= 11; ++k)
      PrintText(QString::fromUtf8(heads[k - 1][line]), -1, false, Col(k), s.PrintY);
    AdvancePrintLine(1);
  }

  const int n = c.LayerCount();
  TPageRange range{0, n};
  if (Page >= 1 && !PageEntry(PageList, Page - 1, range)) {
    SetPrintFont(savedFont);
    return;
  }
  range.End = std::min(range.End, n);
  const double mm1 = MMToInches(1);
  const auto row = [&](int i) {
    const TLayer &l = *c.Layer(i);
    const double rowTop = s.PrintY;
    PrintLine(Col(0), rowTop, Col(7) - mm1, rowTop);
    AdvancePrintLine(0.5);
    if (i < n - 1) {
      const QString values[] = {
          Format("%0.1f", l.InterfaceTempBelow), Format("%0.1f", l.DewTempBelow),
          Format("%0.2f", l.VPBelow / 10), Format("%0.2f", l.SVPBelow / 10),
          l.GetWinterBuildupBelow() > 0
              ? Format("%0.0f", l.GetWinterBuildupBelow() + l.GetSummerBuildupBelow())
              : QStringLiteral("-")};
      s.TextAlign = TTextAlign::Right;
      for (int k = 7; k <= 11; ++k)
        PrintText(values[k - 7], -1, false, Col(k) + 0.3, s.PrintY);
      s.TextAlign = TTextAlign::Left;
    }
    AdvancePrintLine(-0.5);
    const double shift = PrintTextWidth(QStringLiteral(" "));
    Col(0) += shift;
    PrintCoverTableRow(
        Format("%s %s", l.GetName(false, false, &c, i, HeatFlowType), BridgingText(l)),
        {l.GetmmThicknessStr(), l.GetlambdaStr(), l.GetResistanceStr(HeatFlowType),
         l.GetVpResVStr(), l.GetVpResTStr(), PitchText(c, i)});
    Col(0) -= shift;
    if (i > 0 && i < n - 1)
      PrintLine(Col(7) - mm1, rowTop + 0.5 * s.LineHeight, RightMarginX(),
                rowTop + 0.5 * s.LineHeight);
  };
  RunRows(
      range.First, range.End, Page == -1 ? &PageList : nullptr, "%d, %d", row,
      [&](int) { return s.PrintY > s.PageBottomInches; },
      GetHeaderBottom(false) + 4.5 * s.LineHeight);

  // Frame: the verticals from the table top, the rules at the top, under the headings and at
  // the foot.
  PrintLine(Col(0), tableTop, Col(0), s.PrintY);
  for (int k = 1; k <= 11; ++k)
    PrintLine(Col(k) - mm1, tableTop, Col(k) - mm1, s.PrintY);
  PrintLine(RightMarginX(), tableTop, RightMarginX(), s.PrintY);
  for (double y : {tableTop, tableTop + 3 * s.LineHeight, s.PrintY})
    PrintLine(Col(0), y, RightMarginX(), y);
  SetPrintFont(savedFont);
}

// ---- Layer table ----

void PrintLayerTable(int Page, int HeatFlowType, TConstruction *Construction,
                     bool CondensationVariant) {
  if (!Construction)
    return;
  TConstruction &c = *Construction;
  TPrintState &s = PrintState();
  s.TextAlign = TTextAlign::Left;
  s.LineHeight = PrintTextHeight("Xy");
  AdvancePrintLine(-1);

  Col(0) = LeftMarginInches(false);
  Col(1) = Col(0) + UsableWidth() -
           PrintTextWidth(
               QStringLiteral("ThicknessXConductivityXResistanceXResistivityXBridge DetailsX"));
  Col(2) = Col(1) + PrintTextWidth(QStringLiteral("ThicknessX"));
  Col(3) = Col(2) + PrintTextWidth(QStringLiteral("ConductivityX"));
  Col(4) = Col(3) + PrintTextWidth(QStringLiteral("ResistanceX"));
  Col(5) = Col(4) + PrintTextWidth(QStringLiteral("ResistivityX"));
  if (!CondensationVariant)
    Col(5) = Col(4) + PrintTextWidth(QStringLiteral("PitchX"));

  const bool shading = QelSettings().PrintUvalueTableRowShading;
  if (shading)
    PrintShadedRect(ShadingColour, LeftMarginInches(false), s.PrintY, RightMarginX(),
                    s.PrintY + 3 * s.LineHeight);
  if (CondensationVariant) {
    PrintWorksheetValueLine({}, "Thickness", "Thermal", "Thermal", "Vapour", "Vapour", false, false,
                            {});
    PrintWorksheetValueLine({}, " ", "Conductivity", "Resistance", "Resistivity", "Resistance",
                            false, false, {});
    PrintWorksheetValueLine({}, "(mm)", "(W/mK)", "(m²K/W)", "(MNs/gm)", "(MNs/g)", false, false,
                            {});
  } else {
    PrintWorksheetValueLine({}, "Thickness", "Thermal", "Thermal", "Pitch", "Bridge details", false,
                            false, {});
    PrintWorksheetValueLine({}, " ", "Conductivity", "Resistance", "(º)", "Air gaps", false, false,
                            {});
    PrintWorksheetValueLine({}, "(mm)", "(W/mK)", "(m²K/W)", {}, "(Level, Delta U\")", false, false,
                            {});
  }

  QStringList &list = CondensationVariant ? CondensationPageList() : LayerPageList();
  const int n = c.LayerCount();
  TPageRange range{0, n};
  if (Page >= 1 && !PageEntry(list, Page - 1, range))
    return;
  range.End = std::min(range.End, n);
  const bool reachesLast = range.End >= n;
  // The deck underside of a suspended floor is its own line, not a row.
  const bool suspended = c.ConstructionElement == id_USuspendedGroundFloor;
  const int rowsEnd = reachesLast && suspended ? n - 1 : range.End;

  gVariableLayerSeen = false;
  const auto plainRow = [&](int i) {
    const TLayer &l = *c.Layer(i);
    if (l.LayerType == id_VariableLayer)
      gVariableLayerSeen = true;
    const QString name = l.GetName(false, false, &c, i, HeatFlowType);
    if (CondensationVariant)
      PrintWorksheetValueLine(name, l.GetmmThicknessStr(), l.GetlambdaStr(),
                              l.GetResistanceStr(HeatFlowType), l.GetVpResVStr(), l.GetVpResTStr(),
                              true, false, {});
    else
      PrintWorksheetValueLine(name, l.GetmmThicknessStr(), l.GetlambdaStr(),
                              l.GetResistanceStr(HeatFlowType), PitchText(c, i), BridgingText(l),
                              true, false, {});
    const QString airspace = AirspaceDescription(l);
    if (!airspace.isEmpty())
      PrintWorksheetLine(airspace, {}, {}, {}, {}, false, {});
  };
  const auto row = [&](int i) {
    if (shading && i % 2 == 1)
      ShadedRow(i, plainRow);
    else
      plainRow(i);
  };
  RunRows(
      range.First, rowsEnd, Page == -1 ? &list : nullptr, "%d, %d", row,
      [&](int) { return s.PrintY > s.PageBottomInches; },
      GetHeaderBottom(false) + 4.5 * s.LineHeight);
  // The entry names the whole table, the deck underside included.
  if (Page == -1 && rowsEnd != range.End && !list.isEmpty()) {
    TPageRange last;
    PageEntry(list, int(list.size()) - 1, last);
    list.last() = Format("%d, %d", last.First, range.End);
  }

  if (reachesLast && suspended)
    PrintWorksheetLine(QStringLiteral("Deck underside surface resistance"), {}, {},
                       Format("%0.3f", c.zSuspendedGroundFloorUndersideSurfaceResistance), {},
                       false, {});
  // The total belongs under the table's last row, and means nothing beside variable layers.
  if (QelSettings().PrintUvalueConstructionTotalThickness && reachesLast && !c.ContainsVarLayer()) {
    AdvancePrintLine(0.25);
    PrintWorksheetTableRow(QStringLiteral("Total thickness"),
                           Format("%0.1fmm", c.GetTotalThickness(false)), {}, {}, {}, {},
                           TFontStyle::Bold, TFontStyle::Bold, TFontStyle::Bold, TFontStyle::Bold,
                           TFontStyle::Bold, TFontStyle::Bold);
    SetPrintFont(PrintFont());
  }
}

// ---- Variable layers table ----

void PrintVariableLayersTable(int Page, TConstruction *Construction) {
  if (!Construction || !Construction->ContainsVarLayer())
    return;
  TConstruction &c = *Construction;
  TPrintState &s = PrintState();
  s.TextAlign = TTextAlign::Left;
  s.LineHeight = PrintTextHeight("Xy");
  const int m = c.VarLayerCollection.Count();

  Col(0) = LeftMarginInches(false);
  Col(1) =
      Col(0) + UsableWidth() -
      PrintTextWidth(QStringLiteral("ThicknessXXConductivityXX(W/m²K)XXX0.0001XXBridgeXDetailsX"));
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font.Name, TFontStyle::Bold, font.Size);
  double widest = PrintTextWidth(QStringLiteral("Variable Layers (continued)XXX"));
  SetPrintFont(font);
  for (int i = 0; i < m; ++i)
    widest = std::max(widest, PrintTextWidth(c.VarLayerCollection.Object(i)->LayerName));
  const double xxx = PrintTextWidth(QStringLiteral("XXX"));
  if (widest + xxx < Col(1) - Col(0))
    Col(1) = Col(0) + widest + xxx;
  Col(2) = Col(1) + PrintTextWidth(QStringLiteral("ThicknessX"));
  Col(3) = Col(2) + PrintTextWidth(QStringLiteral("ConductivityX"));
  Col(4) = Col(3) + PrintTextWidth(QStringLiteral("U-valueX"));
  Col(5) = Col(4) + PrintTextWidth(QStringLiteral("0.0001XXX"));

  const double footnoteRoom = c.isConstructionBridged(false) ? 2 * s.LineHeight : 0;
  QStringList &list = VariableLayerPageList();
  const double newPageTop = GetHeaderBottom(false) + 4.5 * s.LineHeight;
  TPageRange range{0, m};
  if (Page == -1) {
    // Too little room below the layer tables: the table starts on the next page.
    if (s.PageBottomInches < s.PrintY + footnoteRoom + 6 * s.LineHeight) {
      list.append(QStringLiteral("0,0"));
      s.PrintY = newPageTop;
    }
  } else if (!PageEntry(list, Page, range) || range.First >= range.End) {
    return;
  }
  range.End = std::min(range.End, m);

  QString heading = QStringLiteral("Variable Layers");
  if (Page >= 2)
    heading += QStringLiteral(" (continued)");
  PrintSectionHeading(heading);
  AdvancePrintLine(-1);
  PrintWorksheetValueLine({}, "Thickness", "Thermal", "U-value", "dU\"", "Bridge Details", false,
                          false, {});
  PrintWorksheetValueLine({}, " ", "Conductivity", {}, {}, {}, false, false, {});
  PrintWorksheetValueLine({}, "(mm)", "(W/mK)", "(W/m²K)", {}, {}, false, false, {});

  const auto row = [&](int i) {
    const TLayer &l = *c.VarLayerCollection.Object(i);
    PrintWorksheetValueLine(l.LayerName, l.GetmmThicknessStr(), l.GetlambdaStr(),
                            Format("%0.2f", l.VarLayerCombinedMethodUvalue),
                            Format("%0.3f", l.AirGapDeltaU), BridgingText(l), true, false, {});
  };
  RunRows(
      range.First, range.End, Page == -1 ? &list : nullptr, "%d,%d", row,
      [&](int) { return s.PageBottomInches < s.PrintY + footnoteRoom; }, newPageTop);

  // The footnote stands under the table's last row.
  if (c.isConstructionBridged(true) && range.End >= m) {
    Col(1) = RightMarginX();
    PrintWorksheetValueLine(BridgedFootnote, QStringLiteral(" "), {}, {}, {}, {}, true, false, {});
  }
}
