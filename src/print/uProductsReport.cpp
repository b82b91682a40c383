/*
 * Turns a list of category and product rows into a paged table and saves it as a PDF.
 * SaveProductsReportPdf points the shared list at its rows and runs PrintProductsReportPage once
 * to count and once per page to draw. Both runs go through PrintProductsReportBody and PrintEntry,
 * so each row takes the same height in either. The counting run stamps a page number into a row's
 * first field, and the drawing runs pick rows by that number. The helpers share PrintState(),
 * where PrintY stays fixed at the left margin while D moves down the sheet.
 */
#include "uProductsReport.h"

#include "common.h"
#include "uDelphiFormat.h"
#include "uLayer.h"
#include "uMaterialsObjects.h"
#include "uPrintGeometry.h"
#include "uPrintOutput.h"
#include "uPrinting.h"

#include <QDate>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QSaveFile>
#include <QTransform>

namespace {

// Borrowed, not owned. SaveProductsReportPdf swaps its own rows in and puts the former pointer
// back on each way out.
TProductsReportLines *gLines = nullptr;

// The sheet is the portrait A4 canvas turned: its width across is the canvas height.
constexpr double SheetWidthInches = A4HeightInches; // across
constexpr double SheetHeightInches = A4WidthInches; // down
constexpr int TitleFontSize = 20;                   // [pt]
const QString TitleFont = QStringLiteral("Times New Roman");
const QString RowFont = QStringLiteral("Arial Narrow");

// Canvas y of column C [mm from the 10 mm margin]; PrintY holds the margin's y.
double ColumnY(double C) {
  // Going right across the sheet means going down in canvas y, hence the subtraction: column 114
  // lies 10 + 114 = 124 mm from the sheet's left edge.
  return PrintState().PrintY - MMToInches(C);
}

// Text standing on the current line D (its baseline there), so that rules drawn between rows
// pass under one row and over the next. Right-aligned texts end at Y's column.
void SheetText(const QString &Text, double Y, double D, TTextAlign Align = TTextAlign::Left) {
  TPrintState &s = PrintState();
  if (Text.isEmpty())
    return;
  // The ascent comes from the font in force, so the font must be set before this call. It is
  // converted with the X resolution because down the sheet is the canvas x direction.
  const double ascent = Over(QFontMetrics(CanvasQFont()).ascent(), s.PixelsPerInchX);
  const TTextAlign align = s.TextAlign;
  s.TextAlign = Align;
  PrintText(Text, -1, false, D - ascent, Y);
  s.TextAlign = align;
}

// Keeps LineHeight in step with the font. PrintEntry moves D by LineHeight, so a bare SetPrintFont
// would space the rows for the previous font.
void SheetFont(const QString &Name, TFontStyles Style, int Size) {
  SetPrintFont(Name, Style, Size);
  PrintState().LineHeight = PrintTextHeight(QStringLiteral("Xy"));
}

const TFontStyles BoldItalic = TFontStyle::Bold | TFontStyle::Italic;

// The bridge size text: the user's proportion, or the widths (and the height of a bridge in
// two directions).
QString BridgeSizeText(const TUvalueProduct &p) {
  // A stored proportion of 0.15 prints as "15.000%".
  if (p.UProduct_UseUserDefinedThermalBridgeProportion)
    return Format("%0.3f%%", p.UProduct_UserDefinedThermalBridgeProportion * 100);
  QString text = Format("%0.1f %0.1f", p.zBridgeWidth, p.NonBridgeWidth);
  if (p.BridgeType == 2)
    text = Format("%s %0.1f", text, p.NonBridgeHeight);
  return text;
}

void PrintProductValues(const TUvalueProduct &p, double D) {
  const TTextAlign right = TTextAlign::Right;
  // A zero thickness or resistance leaves its cell blank, while the lambda and resistivity cells
  // are filled for each product.
  if (p.Thickness > 0)
    SheetText(p.GetmThicknessStr(), ColumnY(114), D, right);
  SheetText(p.GetlambdaStr(), ColumnY(129), D, right);
  if (p.GetResistance() > 0)
    SheetText(p.GetResistanceStr(), ColumnY(147), D, right);
  SheetText(p.GetVpResVStr(), ColumnY(169), D, right);
  if (p.GetVpResT() > 0)
    SheetText(p.GetVpResTStr(), ColumnY(189), D, right);
  SheetText(LayerTypeToLayerTypeName(p.GetLayerType()), ColumnY(196), D);
  SheetText(p.Moisturesens < 0 ? QStringLiteral("Yes") : QStringLiteral("No"), ColumnY(223), D,
            right);
  if (p.BridgeType > 0) {
    SheetText(Format("%s %0.3fW/m.K", p.BridgeName, p.BridgeLambda), ColumnY(225), D);
    SheetText(BridgeSizeText(p), ColumnY(257), D);
  }
}

// One row at D; D ends where the next row starts.
void PrintEntry(const TProductsReportLine &Line, double &D) {
  const TPrintState &s = PrintState();
  // The text is everything after the second bar, so a name holding a bar prints whole.
  const QString text = Line.Entry.section(QLatin1Char('|'), 2);
  double g = 0;
  // Field 2 is the kind, counted from 1, whereas section() above counts from 0. A product row
  // moves D by LineHeight + 1 mm in all (-2 + 3). A heading moves it by LineHeight + 5 mm (3 - 1 +
  // 3), which sets it apart from the rows above.
  if (GetFieldAsInt(Line.Entry, QLatin1Char('|'), 2) != 0) {
    SheetFont(RowFont, {}, 8);
    SheetText(text, s.PrintY - s.LineHeight, D);
    // A name wider than 90 mm would run into the right-aligned thickness that ends at 114 mm, so
    // the values drop to a line of their own. The width is measured in the row font set just
    // above.
    if (PrintTextWidth(text) > MMToInches(90))
      D += s.LineHeight;
    if (Line.Product)
      PrintProductValues(*Line.Product, D);
    g = MMToInches(2);
  } else {
    D += MMToInches(3);
    SheetFont(TitleFont, BoldItalic, 10);
    SheetText(text, s.PrintY - s.LineHeight, D);
    g = MMToInches(1);
  }
  D += s.LineHeight - g;
  DrawProductsRule(D);
  D += MMToInches(3);
}

QString TodayText() {
  // Qt numbers months from 1 and the name table is indexed from 0.
  const QDate today = QDate::currentDate();
  return QStringLiteral("%1 %2 %3")
      .arg(today.day())
      .arg(MonthShortNames[std::size_t(today.month() - 1)])
      .arg(today.year());
}

} // namespace

void AddProductsReportCategory(TProductsReportLines &Lines, const QString &CategoryName) {
  // Page 0 marks a row that has not been placed yet, which is what the counting run looks for.
  Lines.push_back({Format("0|0|%s", CategoryName), nullptr});
}

void AddProductsReportProduct(TProductsReportLines &Lines, const TUvalueProduct &Product) {
  // The product's address is stored, so the product must stay alive and in place until the last
  // page is drawn.
  Lines.push_back({Format("0|1|%s", Product.Name), &Product});
}

void SetProductsReportList(TProductsReportLines *Lines) {
  gLines = Lines;
}

TProductsReportLines *ProductsReportList() {
  return gLines;
}

void DrawProductsRule(double D) {
  // D is the canvas x of both ends, so the line runs along canvas y, from the margin in PrintY to
  // the right margin. PrintY must therefore be set first.
  const TPrintState &s = PrintState();
  if (!s.CountingOnly)
    PrintLine(D, s.PrintY, D, RightMarginInches(false));
}

void PrintProductsReportPage(QPainter *Canvas, int Page, int CanvasWidthPx, int CanvasHeightPx,
                             bool Flag, int PixelsPerInchX, int PixelsPerInchY) {
  Q_UNUSED(CanvasWidthPx);
  Q_UNUSED(CanvasHeightPx);
  Q_UNUSED(Flag);
  TPrintState &s = PrintState();
  // Rows may reach down to 20 mm above the sheet's lower edge, which is 210 - 20 = 190 mm. The
  // foot is drawn below that.
  s.PageBottomInches = SheetHeightInches - MMToInches(20);
  s.PrintCanvas = Canvas;
  s.PenColour = Qt::black;
  s.PenKind = TPenKind::Solid;
  s.BrushColour = Qt::white;
  s.BrushKind = TBrushKind::Solid;
  s.FontColour = Qt::black;
  s.RotationAngle = 0;
  s.PixelsPerInchX = PixelsPerInchX;
  s.PixelsPerInchY = PixelsPerInchY;
  s.CountingOnly = Page == -1;
  if (Canvas && !s.CountingOnly)
    Canvas->fillRect(QRectF(0, 0, A4WidthInches * PixelsPerInchX, A4HeightInches * PixelsPerInchY),
                     Qt::white);
  SetPrintFont(PrintFont());
  if (Canvas)
    Canvas->setBackgroundMode(Qt::TransparentMode);
  double d = MMToInches(10);
  s.ColumnX(1) = MMToInches(10);
  // Reset for counting only. The drawing runs need the total left by the counting run for their
  // "Page x of y".
  if (s.CountingOnly)
    s.PageCount = 1;
  PrintProductsReportBody(s.CountingOnly ? 1 : Page, d);
}

void PrintProductsReportBody(int Page, double &D) {
  TPrintState &s = PrintState();
  // Turns the texts that follow a quarter turn. The state is shared, so the value stays set after
  // the report.
  s.FontEscapement = 900;
  // Counting looks for rows still at page 0 and drawing for rows stamped with its own page. A
  // stamped row no longer matches 0, so the page fields must be reset before another count.
  const int P = s.CountingOnly ? 0 : Page;
  s.PrintY = SheetWidthInches - MMToInches(10);
  s.TextAlign = TTextAlign::Left;

  if (Page == 1) {
    SheetFont(TitleFont, BoldItalic, TitleFontSize);
    DrawProductsRule(D);
    D += s.LineHeight - MMToInches(2);
    SheetText(QStringLiteral("QEL Vuvazavi U-value Produts Report"), s.PrintY - s.LineHeight, D);
    D += MMToInches(2);
    DrawProductsRule(D);
    D = MMToInches(25);
  } else {
    D = MMToInches(10);
  }

  // Column heads, three lines; the first row starts under their rule.
  const double f = D;
  SheetFont(TitleFont, BoldItalic, 10);
  const struct {
    double Column; // [mm]
    TTextAlign Align;
    const char *Lines[3];
  } heads[] = {{114, TTextAlign::Right, {"Thickness", "", "(mm)"}},
               {129, TTextAlign::Right, {"lambda", "", "(W/m.K)"}},
               {147, TTextAlign::Right, {"Thermal", "Resistance", "(m².K/W)"}},
               {169, TTextAlign::Right, {"Vapour", "Resistivity", "(MN.s/g.m)"}},
               {189, TTextAlign::Right, {"Vapour", "Resistance", "(MN.s/g)"}},
               {196, TTextAlign::Left, {"Type", "", ""}},
               {223, TTextAlign::Right, {"Insulation", "", ""}},
               {225, TTextAlign::Left, {"Bridge", "type", ""}},
               {257, TTextAlign::Left, {"Bridge width,", "non-bridge", "width & height"}}};
  for (const auto &h : heads)
    for (int line = 0; line < 3; ++line)
      SheetText(QString::fromUtf8(h.Lines[line]), ColumnY(h.Column), D + line * s.LineHeight,
                h.Align);
  // The heads put their third line at D + 2 * LineHeight, so the rule goes 2 mm below that
  // baseline.
  D += 2 * s.LineHeight + MMToInches(2);
  DrawProductsRule(D);
  D += MMToInches(2);
  if (Page > 1)
    D += MMToInches(1);
  const double h = D;

  if (gLines) {
    // Set while one row is being laid out a second time, and cleared once a row has been placed.
    bool retaken = false;
    for (std::size_t i = 0; i < gLines->size();) {
      TProductsReportLine &line = (*gLines)[i];
      if (GetFieldAsInt(line.Entry, QLatin1Char('|'), 1) == P) {
        PrintEntry(line, D);
        if (s.CountingOnly) {
          // The row that crossed the bottom goes to the top of the next page; a row that does
          // not fit even there stays, so the run always ends.
          if (D > s.PageBottomInches && !retaken) {
            // A new page has no title, so its rows start at 10 mm plus the height of the head
            // block, h - f. For example, a row ending at 193 mm passes the 190 mm limit: the count
            // goes from 1 to 2, and the same row is laid out again from the new D, because i has
            // not moved.
            D = MMToInches(10) + (h - f);
            ++s.PageCount;
            retaken = true;
            continue;
          }
          ReplaceField(line.Entry, QLatin1Char('|'), 1, QString::number(s.PageCount));
        }
      }
      retaken = false;
      ++i;
    }
  }

  // The foot needs the final page total, which is not known while counting.
  if (!s.CountingOnly) {
    SheetFont(TitleFont, BoldItalic, 8);
    SheetText(TodayText(), ColumnY(0), SheetHeightInches - MMToInches(7));
    SheetText(Format("Page %d of %d", Page, s.PageCount), RightMarginInches(false),
              SheetHeightInches - RightMarginInches(false), TTextAlign::Right);
  }
}

bool SaveProductsReportPdf(TProductsReportLines &Lines, const QString &FileName, QString &Error) {
  Error.clear();
  // A fresh count: every line waits for its page.
  for (TProductsReportLine &line : Lines)
    ReplaceField(line.Entry, QLatin1Char('|'), 1, QStringLiteral("0"));
  // Kept so that a list set by another caller is in place again after the save.
  TProductsReportLines *const previous = ProductsReportList();
  SetProductsReportList(&Lines);
  ClearPrinterOffsets();
  TPrintState &s = PrintState();
  const int ppi = ReportPdfResolution;
  s.PageCount = -1;
  {
    // The counting run measures text on a picture that is then thrown away. The same resolution is
    // used as for the PDF, so that rounding to pixels breaks the pages at the same rows.
    QPicture counting;
    QPainter painter(&counting);
    PrintProductsReportPage(&painter, -1, 0, 0, false, ppi, ppi);
  }
  const int pages = s.PageCount;

  bool drawn = false;
  QSaveFile file(FileName);
  if (!file.open(QIODevice::WriteOnly)) {
    Error = file.errorString();
    SetProductsReportList(previous);
    return false;
  }
  {
    // The writer lives in its own block so that it is destroyed, and has finished with the file,
    // before the commit below.
    QPdfWriter writer(&file);
    writer.setResolution(ppi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setTitle(QStringLiteral("QEL Vuvazavi U-value Products Report"));
    QPainter painter;
    if (painter.begin(&writer)) {
      drawn = true;
      for (int page = 1; page <= pages && drawn; ++page) {
        // The transform below maps canvas (x, y) to page (11.6929 - y, x) in inches. The sheet
        // point 2 across and 1 down is canvas (1, 9.6929) and lands on (2, 1).
        if (page > 1)
          drawn = writer.newPage();
        // The portrait canvas turned a quarter turn clockwise onto the landscape page, so the
        // sheet reads upright in the file.
        painter.setTransform(QTransform(0, 1, -1, 0, A4HeightInches * ppi, 0));
        if (drawn)
          PrintProductsReportPage(&painter, page, 0, 0, false, ppi, ppi);
      }
      // end() stands first so that it runs even when a page has failed.
      drawn = painter.end() && drawn;
    }
  }
  SetProductsReportList(previous);
  if (!drawn) {
    // The temporary file is dropped, so a report already saved under FileName stays as it was.
    file.cancelWriting();
    Error = QStringLiteral("The report pages could not be written.");
    return false;
  }
  if (!file.commit()) {
    Error = file.errorString();
    return false;
  }
  return true;
}
