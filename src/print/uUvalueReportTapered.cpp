// The "Tapered Insulation Details" page of the U-value report: the tapered layer's summary and
// one boxed table per kind of tapered area, each with the kind's diagram beside it.

#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uTaperDiagram.h"
#include "uUvalueReportSections.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <array>
#include <vector>

namespace {

const TPrintFontSpec TaperFont{QStringLiteral("Arial"), {}, 9};

// Column widths [mm] and heads of the area tables.
constexpr std::array<double, 7> ColumnWidthsMM = {45, 10, 15, 10, 15, 15, 15};
const char *const ColumnHeads[7] = {"Reference\n ", "d0\n(mm)",   "lambda\n(W/m.K)",
                                    "t\n(mm)",      "Area\n(m²)", "U-value\n(W/m².K)",
                                    "UA\n(W/K)"};

// The area kinds in TaperTypes order, with the titles of the tapered-areas dialog.
const char *const KindTitles[4] = {"Rectangular area", "Triangular area, thickest at apex",
                                   "Triangular area, thinnest at apex", "Flat boards"};

// The diagram is laid out on the dialog's picture box and stretched to the width asked for.
constexpr double DiagramBoxWidth = 300;
constexpr double DiagramBoxHeight = 116;
constexpr double PictureWidthInches = 2.0;

// The dialog's plain picture colours: black lines on white, which is what a page wants.
TTaperDiagramColors PrintColours() {
  return {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFC0C0C0, 0xFFEFEFEF, 0xFF000000,
          0xFF808080, 0xFF808080, 0xFF000000, 0xFF000000, 0xFF000000};
}

using TTaperRow = std::array<QString, 7>;

TTaperRow RowOf(const TTaperedArea &a) {
  const QString d0 = a.TaperType == id_SumpGullyFlatArea ? QStringLiteral("-")
                                                         : Format("%0.1f", a.mmTaperMinThickness);
  return {a.TaperDescription,
          d0,
          Format("%0.3f", a.TaperLambda),
          Format("%0.1f", a.mmTaperThickness),
          Format("%0.2f", a.TaperArea),
          Format("%0.3f", a.TaperUvalue),
          Format("%0.3f", a.UA)};
}

// A boxed cell, its text wrapped within the cell less 0.5 mm each side; returns its bottom.
double BoxedCell(const QString &Text, double Left, double Top, double Width, int Format) {
  TPrintState &s = PrintState();
  const double m = MMToInches(0.5);
  double bottom = Top + m / 2;
  PrintWrappedTextLeading(bottom, Text.isEmpty() ? QStringLiteral(" ") : Text, true, Left + m,
                          Width - 2 * m, Format);
  bottom += m / 2;
  s.BrushKind = TBrushKind::Clear;
  PrintRectangle(Left, Top, Left + Width, bottom);
  return bottom;
}

// One row of boxed cells from PrintY; PrintY ends below its tallest cell.
void PrintBoxedRow(const TTaperRow &Cells) {
  TPrintState &s = PrintState();
  const double top = s.PrintY;
  double x = LeftMarginInches(false);
  double bottom = top;
  for (std::size_t k = 0; k < Cells.size(); ++k) {
    const double width = MMToInches(ColumnWidthsMM[k]);
    bottom = std::max(bottom, BoxedCell(Cells[k], x, top, width, k == 0 ? pfLeft : pfRight));
    x += width;
  }
  s.PrintY = bottom;
}

void PrintTaperPicture(int TaperType, double Top) {
  TPrintState &s = PrintState();
  QPainter *p = s.CountingOnly ? nullptr : s.PrintCanvas;
  if (!p)
    return;
  const double left = s.PageWidthInches - RightMarginInches(false) - PictureWidthInches;
  const double scale = PictureWidthInches * s.PixelsPerInchX / DiagramBoxWidth;
  p->save();
  p->translate(XToPixels(left), YToPixels(Top));
  p->scale(scale, scale * s.PixelsPerInchY / std::max(1, s.PixelsPerInchX));
  p->setClipRect(QRectF(0, 0, DiagramBoxWidth, DiagramBoxHeight));
  TTaperDiagram::Draw(*p, QRectF(0, 0, DiagramBoxWidth, DiagramBoxHeight), TaperType, QString(),
                      PrintColours());
  p->restore();
}

// One kind's table: the title, the heads, the rows and the picture at the right margin.
void PrintTaperKindTable(const QString &Title, const std::vector<TTaperRow> &Rows, int TaperType) {
  TPrintState &s = PrintState();
  AdvancePrintLine(0.25);
  PrintSectionHeading(Title);
  SetPrintFont(TaperFont);
  const double tableTop = s.PrintY;
  TTaperRow heads;
  for (std::size_t k = 0; k < heads.size(); ++k)
    heads[k] = QString::fromUtf8(ColumnHeads[k]);
  PrintBoxedRow(heads);
  for (const TTaperRow &row : Rows)
    PrintBoxedRow(row);
  PrintTaperPicture(TaperType, tableTop);
  const double pictureBottom = tableTop + PictureWidthInches * DiagramBoxHeight / DiagramBoxWidth;
  s.PrintY = std::max(s.PrintY, pictureBottom) - MMToInches(5);
}

} // namespace

void PrintTaperedInsulationDetails(TConstruction *Construction) {
  TPrintState &s = PrintState();
  SetPrintFont(TaperFont);
  s.LineHeight = PrintTextHeight("Xy");
  s.PrintY = GetHeaderBottom(false);
  s.PrintX = LeftMarginInches(false);
  s.ColumnX(1) = s.PrintX;
  s.TextAlign = TTextAlign::Left;
  if (!Construction)
    return;
  TConstruction &c = *Construction;

  PrintSectionHeading(QStringLiteral("Tapered Insulation Details"));
  AdvancePrintLine(0.5);
  // The summary lines are printed in the report font: space them by its height.
  s.LineHeight = PrintTextHeight("Xy");
  const auto line = [](const QString &Text) {
    PrintWorksheetLine(Text, {}, {}, {}, {}, false, {});
  };
  if (const TLayer *layer = c.getTaperedLayer()) {
    line(QStringLiteral("Description: ") + layer->LayerName);
    line(Format("Minimum tapered layer thickness: %0.1f mm", layer->GetmmThickness()));
    line(Format("lambda: %0.3f W/mK", layer->lambda));
  }
  line(Format("Total Area: %0.3fm²", c.TaperTotalA));
  line(Format("Total UA: %0.3fW/K", c.TaperTotalUA));
  line(Format("Average U-value: %0.3fW/m²K", c.TaperAverageUvalue));

  std::array<std::vector<TTaperRow>, 4> kinds;
  for (int i = 0; i < c.TaperedAreas.Count(); ++i) {
    const TTaperedArea &a = *c.TaperedAreas.Object(i);
    const int kind = int(a.TaperType);
    if (kind >= 0 && kind < 4)
      kinds[std::size_t(kind)].push_back(RowOf(a));
  }
  for (int kind = 0; kind < 4; ++kind)
    if (!kinds[std::size_t(kind)].empty())
      PrintTaperKindTable(QString::fromLatin1(KindTitles[kind]), kinds[std::size_t(kind)], kind);
}
