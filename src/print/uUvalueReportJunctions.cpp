// The "Thermal Bridge Calculation" table of the thermal-bridge report: one row per junction of
// the construction, as stored, with the totals and the Y factor under the table on every page.

#include "common.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uUvalueReport.h"
#include "uUvalueReportItems.h"
#include "uUvalueReportSections.h"

#include <algorithm>

namespace {

// Column k of the table is ColumnX(k + 1).
double &Col(int k) {
  return PrintState().ColumnX(k + 1);
}

double RightMarginX() {
  return PrintState().PageWidthInches - RightMarginInches(false);
}

const TPrintFontSpec TableFont{QStringLiteral("Arial Narrow"), {}, 9};

// Heading, column heads and rules down to where the first row starts.
void PrintTableHead(int Page, TConstruction *Construction, double &TableTop) {
  TPrintState &s = PrintState();
  PrintSectionHeading(Page >= 2 ? QStringLiteral("Thermal Bridge Calculation (continued)")
                                : QStringLiteral("Thermal Bridge Calculation"));
  AdvancePrintLine(0.5);
  TableTop = s.PrintY;
  if (!Construction)
    return;
  SetPrintFont(TableFont);
  const double mm1 = MMToInches(1);
  Col(0) = LeftMarginInches(false) + mm1;
  const double widths[] = {0.5, 1.0, 0.5, 2.0, 1.0, 0.5, 0.5, 0.5};
  for (int k = 1; k <= 8; ++k)
    Col(k) = Col(k - 1) + widths[k - 1];
  const char *heads[] = {"Table",       "Section", "Block",     "Target U-value",
                         "Description", "Length",  "Psi value", "Psi * L"};
  for (int k = 0; k < 8; ++k)
    PrintText(QString::fromLatin1(heads[k]), -1, false, Col(k), s.PrintY);
  const double units = s.PrintY + s.LineHeight;
  PrintText(QStringLiteral("L (m)"), -1, false, Col(5), units);
  PrintText(QStringLiteral("(W/mK)"), -1, false, Col(6), units);
  PrintText(QStringLiteral("(W/K)"), -1, false, Col(7), units);
  // The rule goes under the unit line, not through it.
  AdvancePrintLine(2.25);
  PrintLine(Col(0) - mm1, s.PrintY, RightMarginX(), s.PrintY);
}

// One junction row; PrintY ends on the rule under it.
void PrintJunctionRow(const QString &Entry) {
  TPrintState &s = PrintState();
  const double mm1 = MMToInches(1);
  const double top = s.PrintY;
  double bottom = top + 1.5 * s.LineHeight;
  for (const int k : {0, 1, 3, 4}) {
    double y = top;
    // The column's rule stands 1 mm before the next column: keep half a millimetre off it.
    PrintWrappedTextLeading(y, GetField(Entry, QLatin1Char('^'), k + 1), true, Col(k),
                            Col(k + 1) - Col(k) - 1.5 * mm1, pfLeft);
    bottom = std::max(bottom, y);
  }
  for (const int k : {2, 5, 6, 7})
    PrintText(GetField(Entry, QLatin1Char('^'), k + 1), -1, false, Col(k), top);
  s.PrintY = bottom;
  PrintLine(Col(0) - mm1, s.PrintY, RightMarginX(), s.PrintY);
}

// The frame of the table, then the totals.
void PrintTableFoot(const TConstruction &c, double TableTop) {
  TPrintState &s = PrintState();
  const double mm1 = MMToInches(1);
  for (int k = 0; k <= 7; ++k)
    PrintLine(Col(k) - mm1, TableTop, Col(k) - mm1, s.PrintY);
  PrintLine(RightMarginX(), TableTop, RightMarginX(), s.PrintY);
  PrintLine(Col(0) - mm1, TableTop, RightMarginX(), TableTop);
  PrintLine(Col(0) - mm1, s.PrintY, RightMarginX(), s.PrintY);

  const double labelX = Col(3) + MMToInches(20);
  const auto total = [&](double Down, const QString &Label, const QString &Value) {
    AdvancePrintLine(Down);
    PrintText(Label, -1, false, labelX, s.PrintY);
    PrintText(Value, -1, false, Col(7), s.PrintY);
  };
  total(1, QStringLiteral("Total Psi * L (W/K)"), Format(": %0.3f", c.PLRunningSum));
  total(1.5, QStringLiteral("Total envelope area containing Thermal Bridges (m²)"),
        Format(": %0.1f", c.EnvelopeArea));
  total(1.5, QStringLiteral("Calculated Y Factor for Thermal Bridging (W/m²K)"),
        Format(": %0.3f", c.Yvalue));
}

// What the totals take below the table's last rule.
double TotalsHeight() {
  return 4 * PrintState().LineHeight + PrintTextHeight(QStringLiteral("Xy"));
}

} // namespace

void PrintJunctionPsiTable(int Page, TConstruction *Construction) {
  TPrintState &s = PrintState();
  s.TextAlign = TTextAlign::Left;
  s.LineHeight = PrintTextHeight("Xy");
  if (!s.CountingOnly) {
    PrintCompanyDetails();
    PrintCompetentMemberBadge();
  }
  const double pageTop = s.PrintY;
  PrintProjectInformation(1, Construction);
  double tableTop = 0;
  PrintTableHead(Page, Construction, tableTop);
  if (!Construction)
    return;
  TConstruction &c = *Construction;
  const TPrintFontSpec savedFont = s.CanvasFont;
  SetPrintFont(TableFont);
  QStringList &list = LayerPageList();
  const int n = int(c.JunctionsCollection.size());

  if (Page == -1) {
    // Where the rows of a later page start: that page repeats the project block and the head.
    const double firstRowY = s.PrintY;
    s.PrintY = GetHeaderBottom(false) + (pageTop - TopMarginInches(false));
    PrintProjectInformation(1, Construction);
    double unused = 0;
    PrintTableHead(2, Construction, unused);
    const double laterRowY = s.PrintY;
    s.PrintY = firstRowY;
    SetPrintFont(TableFont);

    // A row that would leave no room for the totals above the page bottom starts the next
    // page; the first row of a page always stays on it.
    const double limit = s.PageBottomInches - TotalsHeight();
    int pageFirst = 0;
    for (int i = 0; i < n; ++i) {
      const double before = s.PrintY;
      PrintJunctionRow(c.JunctionsCollection.at(i));
      if (i > pageFirst && s.PrintY > limit) {
        list.append(Format("%d, %d", pageFirst, i));
        pageFirst = i;
        s.PrintY = laterRowY + (s.PrintY - before);
      }
    }
    list.append(Format("%d, %d", pageFirst, n));
  } else {
    const int index = Page - 1;
    if (index >= 0 && index < list.size()) {
      const QString &entry = list.at(index);
      const int first = std::max(0, ValInt(GetField(entry, QLatin1Char(','), 1).trimmed(), false));
      const int end = std::min(n, ValInt(GetField(entry, QLatin1Char(','), 2).trimmed(), false));
      for (int i = first; i < end; ++i)
        PrintJunctionRow(c.JunctionsCollection.at(i));
    }
  }
  PrintTableFoot(c, tableTop);
  SetPrintFont(savedFont);
}
