/*
 * Prints three parts of a dwelling assessment: the table of thermal junctions, a Code for
 * Sustainable Homes page and an Ene 7 page. They share the global print state, whose PrintY moves
 * down as rows are printed, and the SAPColumn positions, which each page sets before it prints
 * worksheet lines. The junction table can span pages: a counting pass stores the row each page
 * starts with, and the printing pass looks it up. The credits, ratings and percentages come from a
 * routine registered beforehand, while the ZC values are read from the dwelling's own data.
 */
#include "uSap2009PrintResults.h"

#include "SAP_Data.h"
#include "SapTextCodes.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uQelSingle.h"
#include "uSAPPageParts.h"
#include "uSAPPrintContext.h"
#include "uUvalueReportItems.h"

#include <algorithm>

namespace {

// Holds the one registered routine as a function-local static, created empty on first use.
// Returning a reference lets the setter assign to it and the page test whether it was set.
TCSHPrintFiguresRoutine &FiguresRoutine() {
  static TCSHPrintFiguresRoutine routine;
  return routine;
}

const double RowHeight = MMToInches(5.5);

struct TJunctionColumn {
  double Left, Width; // [in]
  int Align;
};

// Junction type, psi, length and psi x length.
std::array<TJunctionColumn, 4> JunctionColumns() {
  // Worked out on every call because the left margin comes from a function. The offsets add up the
  // widths before them: 0, 100, 125 and 150 mm, so the table ends 175 mm from the margin.
  const double x0 = LeftMarginInches(false);
  return {{{x0, MMToInches(100), pfLeft},
           {x0 + MMToInches(100), MMToInches(25), pfRight},
           {x0 + MMToInches(125), MMToInches(25), pfRight},
           {x0 + MMToInches(150), MMToInches(25), pfRight}}};
}

// One row of the table from y, each text wrapped in its column; the bottom of each text.
std::array<double, 4> JunctionRow(const std::array<QString, 4> &Texts) {
  // All four texts start at the same y, and a text that wraps must not push its neighbours down.
  // The caller moves PrintY on, using the returned bottoms.
  const double y = PrintState().PrintY;
  const std::array<TJunctionColumn, 4> columns = JunctionColumns();
  std::array<double, 4> bottoms{};
  for (std::size_t i = 0; i < 4; ++i) {
    bottoms[i] = y;
    PrintTextInBoxAt(bottoms[i], Texts[i], true, columns[i].Left, y, columns[i].Width,
                     columns[i].Align, false, true);
  }
  return bottoms;
}

// The junction lines of the dwelling in the order of their text, letter case ignored; both of
// two identical lines.
QStringList JunctionLines(const TSAP_V99_Dwelling &D) {
  QStringList lines;
  // The list ends at the first empty entry, so a trailing separator adds no row.
  for (const QString &line : D.getAS(AS_ThermalJunctions).split(QChar(0x00AC))) {
    if (line.isEmpty())
      break;
    lines << line;
  }
  // Page entries refer to rows by their index in this list, so the order must be the same on every
  // call. The stable sort keeps lines that differ only in case in their stored order.
  std::stable_sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  return lines;
}

// The first row of the page: entries "page,0,first row" of the counting pass.
int FirstJunctionRow(int Page) {
  TPrintState &s = PrintState();
  QStringList &entries = s.ThermalBridgePageEntries;
  // When counting, the last entry belongs to the page now being laid out. The first call finds no
  // entry and adds one for the current page starting at row 0. For example, a table starting on
  // page 3 with 20 rows there gives "3,0,0" and then "4,0,20".
  if (s.CountingOnly) {
    if (entries.isEmpty()) {
      entries << Format("%d,%d,%d", int(s.PageList.size()), 0, 0);
      return 0;
    }
    return GetField(entries.last(), QLatin1Char(','), 3).toInt();
  }
  // When printing, the entry is found by its page number, so page 4 in that example resumes at row
  // 20. A page without an entry starts at row 0.
  for (const QString &entry : entries)
    if (GetField(entry, QLatin1Char(','), 1).toInt() == Page)
      return GetField(entry, QLatin1Char(','), 3).toInt();
  return 0;
}

// The number n is the one printed in the ZC marks and counts from 1, so ZC8 is read from index 7.
double ZC(const TSAP_V99_Dwelling &D, int n) {
  return D.GetSAP_Data()->ZCBoxes.at(std::size_t(n - 1));
}

void Line(const QString &Label, const QString &Text) {
  PrintWorksheetLine(Label, Text, QString(), QString(), QString(), false, QString());
}

// A row of the Ene 7 table: cells of the given widths [mm] from the left margin, 5.5 mm high.
void TableRow(const std::vector<std::pair<double, QString>> &Cells,
              const std::vector<int> &Formats) {
  // Formats needs at least as many items as Cells, since both are read with the same index. PrintY
  // moves on by the fixed row height, whatever the cells contain.
  TPrintState &s = PrintState();
  double x = LeftMarginInches(false);
  for (std::size_t i = 0; i < Cells.size(); ++i) {
    const double w = MMToInches(Cells[i].first);
    PrintTextInBox(Cells[i].second, true, Formats[i], x, s.PrintY, w, s.PrintY + RowHeight, true);
    x += w;
  }
  s.PrintY += RowHeight;
}

} // namespace

// Turns the last field read from a junction line into the mark printed after its description. An
// unlisted value gives [?], so the row is still printed.
QString JunctionSourceMarker99(int Source) {
  switch (Source) {
  case -1:
    return QStringLiteral("[T]");
  case 0:
    return QStringLiteral("[A]");
  case 1:
    return QStringLiteral("[N]");
  case 2:
    return QStringLiteral("[D]");
  default:
    return QStringLiteral("[?]");
  }
}

// Labels for ZC1 to ZC8, shared by both Ene 7 tables; their order must match that of ZCBoxes. A
// number outside 1 to 8 gives an empty text.
QString ZeroCarbonLabel(int n) {
  static const char *const labels[] = {"DER",
                                       "CO2 emissions from appliances",
                                       "CO2 emissions from cooking",
                                       "Total CO2 emissions",
                                       "Residual CO2 emissions offset from biofuel CHP",
                                       "Additional allowable generation",
                                       "Resulting CO2 emissions offset",
                                       "Net CO2 emissions"};
  return n >= 1 && n <= 8 ? QString::fromUtf8(labels[n - 1]) : QString();
}

// Replaces the routine that works out the figures for the Code for Sustainable Homes page. It has
// to be set before that page is printed; with none set, the page shows default figures.
void SetCSHPrintFiguresRoutine(TCSHPrintFiguresRoutine Routine) {
  FiguresRoutine() = std::move(Routine);
}

// Prints the junction rows that fit on one page and returns true once the last row is done, or
// false while rows remain. It also returns false, printing nothing, when the page already has
// content and selector mode is off.
bool PrintThermalBridgeTable(int Page) {
  TPrintState &s = PrintState();
  if (!s.FirstOnPage && !s.SelectorMode)
    return false;
  int n = FirstJunctionRow(Page);
  // The counting pass works on the last page of PageList and ignores the page number passed in.
  const int layoutPage = s.CountingOnly ? int(s.PageList.size()) : Page;
  if (layoutPage == 1) {
    if (QelSettings().PrintHeader)
      PrintCompanyDetails();
    PrintProjectInformationHeader(false, 9);
    SetPrintFont(PrintFont());
    s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  }
  s.TextAlign = TTextAlign::Left;
  s.PrintX = SAPColumn(0) = LeftMarginInches(false);

  PrintSectionHeading(n > 0 ? QStringLiteral("Htb Values continued")
                            : QStringLiteral("Htb Values"));
  PrintHorizontalRule(0.5);
  const std::array<double, 4> header =
      JunctionRow({QStringLiteral("Junction type"),
                   QStringLiteral("Achieved linear thermal transmittance (W/mK)"),
                   QStringLiteral("Detail length (m)"),
                   QStringLiteral("Linear thermal transmittance x Detail length (W/K)")});
  // The headings take at least one row height, or more if the tallest wrapped heading reaches
  // lower.
  s.PrintY = std::max(s.PrintY + RowHeight, *std::max_element(header.begin(), header.end()));
  PrintHorizontalRule(0.5);

  // Without a dwelling the list is empty, so the headings and a total of 0.000 are printed and the
  // table counts as finished.
  const TSAP_V99_Dwelling *D = SAPPrintContext().V99Part(0);
  const QStringList lines = D ? JunctionLines(*D) : QStringList();
  const int rows = int(lines.size());
  const double limit = s.PageBottomInches - 0.5;
  double sum = 0;
  while (n < rows && s.PrintY <= limit) {
    QString rest = lines[n];
    // The fields must be taken in stored order: code, extra text, length, psi, source. Length
    // comes before psi here, although the table shows psi first. A length of 10 and a psi of 0.05
    // print as 0.500 in the last column.
    const QString code = TakeField(rest, QLatin1Char('|'));
    const QString extra = TakeField(rest, QLatin1Char('|'));
    const double length = TakeFloatField(rest, QLatin1Char('|'), false);
    const double psi = TakeFloatField(rest, QLatin1Char('|'), false);
    const int source = TakeIntField(rest, QLatin1Char('|'), false);
    QString description = GetJunctionDescription(code);
    if (!extra.isEmpty())
      description += QLatin1Char(' ') + extra;
    const std::array<double, 4> bottoms =
        JunctionRow({Format("%s %s", description, JunctionSourceMarker99(source)),
                     Format("%0.3f", psi), Format("%0.3f", length), Format("%0.3f", psi * length)});
    sum += psi * length;
    // A description that wraps below the normal row height gets one extra line height, which keeps
    // the next row clear of it.
    if (bottoms[0] > s.PrintY + RowHeight)
      s.PrintY += s.LineHeight;
    s.PrintY += RowHeight;
    ++n;
    // Once a row passes the limit the loop ends, and n, already moved on, is the first row of the
    // next page.
    if (s.CountingOnly && s.PrintY > limit)
      s.ThermalBridgePageEntries << Format("%d,%d,%d", layoutPage + 1, 0, n);
  }
  PrintHorizontalRule(0.5);
  // Printing from a copy leaves PrintY at the rule. The box runs from 125 to 175 mm, so the total
  // ends flush with the last column.
  double y = s.PrintY;
  PrintWrappedText(y, Format("Running Total: %0.3f", sum), true,
                   LeftMarginInches(false) + MMToInches(125), MMToInches(50), pfRight);
  return n >= rows;
}

// Prints the whole page in one call and always reports it finished. Without a dwelling only the
// headers appear.
bool PrintCodeForSustainableHomesPage(int) {
  TPrintState &s = PrintState();
  if (QelSettings().PrintHeader)
    PrintCompanyDetails();
  PrintProjectInformationHeader(false, 9);
  TSAP_V99_Dwelling *D = SAPPrintContext().V99Part(0);
  if (!D)
    return true;
  const TCSHPrintFigures figures = FiguresRoutine() ? FiguresRoutine()(*D) : TCSHPrintFigures();

  // The font is set before any text is measured, because the line height and column positions
  // below depend on it.
  SetPrintFont(PrintFont());
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  s.TextAlign = TTextAlign::Left;
  s.PrintX = SAPColumn(0) = LeftMarginInches(false);
  SAPColumn(1) = SAPColumn(0) + PrintTextWidth(QStringLiteral("House TypeXXXX:XXX"));
  for (int c = 2; c <= 4; ++c)
    SAPColumn(c) = SAPColumn(c - 1) + PrintTextWidth(QStringLiteral("XXX"));

  PrintSectionHeading(QStringLiteral("Code for Sustainable Homes"));
  PrintHorizontalRule(0);
  Line(QStringLiteral("Assessor Name:"), QelSettings().CSHAssessorName);
  Line(QStringLiteral("Assessor No.:"), QelSettings().CSHAssessorNumber);
  PrintHorizontalRule(0);
  Line(QStringLiteral("Ene 1:"), QStringLiteral("Dwelling Emission Rating"));
  Line(QStringLiteral("TER:"), figures.TER);
  Line(QStringLiteral("DER:"), figures.DER);
  Line(QStringLiteral("% improvement:"), figures.Reduction);
  Line(QStringLiteral("Credits:"), QString::number(figures.Credits));
  Line(QStringLiteral("Level:"), figures.Level);
  PrintHorizontalRule(0);
  Line(QStringLiteral("Ene 2:"), QStringLiteral("Fabric Energy Efficiency"));
  Line(QStringLiteral("Dwelling Type:"), D->HouseType());
  Line(QStringLiteral("FEE:"), figures.FEE);
  Line(QStringLiteral("Target FEE:"), Format("%0.1f", figures.TargetFEE));
  Line(QStringLiteral("Credits:"), QString::number(figures.FEECredits));
  PrintHorizontalRule(0);
  Line(QStringLiteral("Ene 7:"), QStringLiteral("Low and Zero Carbon Technologies"));
  // The Ene 7 labels are much longer, so the text column moves right to clear the longest one.
  SAPColumn(1) =
      SAPColumn(0) + PrintTextWidth(QStringLiteral(
                         "Energy is supplied by low or zero carbon technologiesXXXX:XXX"));
  Line(QStringLiteral("Energy is supplied by low or zero carbon technologies:"),
       GetYesNoStr(figures.LowCarbonSource ? 1 : 0));
  Line(QStringLiteral("Reduction in CO2 emissions as a result:"), figures.LowCarbonReductionText);

  // The Ene 7 table: the standard case beside the actual case.
  const std::vector<int> formats = {pfLeft, pfCentre, pfCentre, pfCentre, pfCentre, pfLeft};
  // Each 43 mm heading spans the 23 and 20 mm unit columns below it, so both layouts come to 181
  // mm and their edges line up.
  TableRow({{85, {}}, {43, "Standard case"}, {43, "Actual case"}, {10, {}}},
           {pfLeft, pfCentre, pfCentre, pfLeft});
  const QString kWh = QStringLiteral("kWh/m²/year"), kg = QStringLiteral("kg/m²/year");
  TableRow({{85, {}}, {23, kWh}, {20, kg}, {23, kWh}, {20, kg}, {10, {}}}, formats);
  // May be null; the standard case cells then stay blank while the actual case is still printed.
  const TSAP_V99_Dwelling *standard = D->CSHStandardCaseActual_V99_Dwelling.get();
  for (int n = 1; n <= 8; ++n) {
    const QString standardValue = standard ? Format("%0.4f", ZC(*standard, n)) : QString();
    const QString actualValue = Format("%0.4f", ZC(*D, n));
    // ZC6 is the one value given in kWh, so it goes in the energy column and the other seven in
    // the kg column.
    const bool energy = n == 6;
    TableRow({{85, ZeroCarbonLabel(n)},
              {23, energy ? standardValue : QString()},
              {20, energy ? QString() : standardValue},
              {23, energy ? actualValue : QString()},
              {20, energy ? QString() : actualValue},
              {10, Format("(ZC%d)", n)}},
             formats);
  }
  AdvancePrintLine(0.5);
  Line(QStringLiteral("Reduction in emissions"),
       QStringLiteral("= 100 x (1 - (ZC8actual / ZC8standard))"));
  // This line only shows the sum as text. The percentage below comes from the registered routine,
  // so both must rest on the same ZC8 values: 18 against 20 would be 10%.
  Line(QString(),
       Format("= 100 x (1 - (%0.4f / %0.4f))", ZC(*D, 8), standard ? ZC(*standard, 8) : 0.0));
  Line(QString(), Format("= %0.0f%%", figures.LowCarbonReduction));
  Line(QStringLiteral("Credits"), QString::number(figures.LowCarbonCredits));
  PrintHorizontalRule(0);
  return true;
}

// Prints the ZC values of the current print dwelling alone, with no standard case beside them. It
// needs a fresh page and returns false without printing when it is not at the top of one.
bool PrintEne7Page99(int) {
  TPrintState &s = PrintState();
  if (!s.FirstOnPage)
    return false;
  const TSAP_V99_Dwelling *D = GetPrintDwelling();
  PrintProjectInformationHeader(true, 9); // its bold line height stays for the page
  AdvancePrintLine(0.5);
  if (!D)
    return true;
  s.PrintX = SAPColumn(0) = LeftMarginInches(false);
  SAPColumn(1) = SAPColumn(0) + MMToInches(90);
  SAPColumn(2) = SAPColumn(1) + MMToInches(30);
  for (int c = 3; c <= 5; ++c)
    SAPColumn(c) = SAPColumn(c - 1) + MMToInches(25);
  s.TextAlign = TTextAlign::Left;
  PrintSectionHeading(QStringLiteral("Ene 7 Low and Zero Carbon Technologies"));
  PrintWorksheetLine(D->GetSAP_V9x_Data()->AsDesigned ? QStringLiteral("New dwelling as designed")
                                                      : QStringLiteral("New dwelling as built"),
                     {}, {}, {}, {}, false, {});
  AdvancePrintLine(0.5);
  PrintWorksheetLine({}, {}, QStringLiteral("kWh/m²/year"), QStringLiteral("kg/m²/year"), {}, false,
                     {});
  for (int n = 1; n <= 8; ++n) {
    const QString value = Format("%0.4f", ZC(*D, n));
    // The kWh and kg values take separate arguments, matching the unit headings above; only ZC6
    // fills the first.
    PrintWorksheetLine(ZeroCarbonLabel(n), {}, n == 6 ? value : QString(),
                       n == 6 ? QString() : value, Format("(ZC%d)", n), false, {});
  }
  return true;
}
