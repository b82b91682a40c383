// The condensation sections of the U-value report: the risk analysis table of one season and
// the BS 5250 moisture accumulation page. Both print the figures the construction's
// condensation calculation stored; nothing is worked out again here.

#include "uUvalueReportCondensation.h"

#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uUvalueReportSections.h"

#include <algorithm>
#include <vector>

namespace {

// Column k of the sections is ColumnX(k + 1).
double &Col(int k) {
  // Returns a reference, so the same call both sets a column position and reads it back; Col(0) is
  // ColumnX(1).
  return PrintState().ColumnX(k + 1);
}

double UsableWidth() {
  const TPrintState &s = PrintState();
  return s.PageWidthInches - LeftMarginInches(false) - RightMarginInches(false);
}

// Months run from 1 to 12 and the name table from 0; a month outside that range gives an empty
// string instead of an index past the table.
QString MonthName(int Month) {
  return Month >= 1 && Month <= 12 ? MonthShortNames[std::size_t(Month - 1)] : QString();
}

QString ElementName(int Element) {
  return Element >= 0 && Element < int(UElementTypeNames.size())
             ? UElementTypeNames[std::size_t(Element)]
             : QString();
}

// One month with a build-up above zero is enough; months at zero or below do not count.
bool Condenses(const TLayer &Layer) {
  return std::any_of(Layer.WaterBuildup.begin(), Layer.WaterBuildup.end(),
                     [](double g) { return g > 0; });
}

// The values at the interface below one layer, in the season's figures.
struct TInterfaceValues {
  // VP and SVP are held here in kPa, as the table headings state, and Buildup in g/m².
  double Temp, Dew, VP, SVP, Buildup;
};

TInterfaceValues InterfaceValues(const TLayer &l, int Season) {
  // Season 1 reads the summer figures and any other value the winter ones. The stored vapour
  // pressures are divided by ten to suit the kPa column, so a stored 12.8 prints as 1.28.
  if (Season == 1)
    return {l.SumInterfaceTempBelow, l.SumDewTempBelow, l.SumVPBelow / 10, l.SumSVPBelow / 10,
            l.GetSummerBuildupBelow()};
  return {l.InterfaceTempBelow, l.DewTempBelow, l.VPBelow / 10, l.SVPBelow / 10,
          l.GetWinterBuildupBelow()};
}

// Numbers the layer by its position in the construction, counted from 1, so Index 0 reads "1 ...".
// The air gap correction is appended only when it is above zero.
QString LayerText(TConstruction &c, int Index) {
  const TLayer &l = *c.Layer(Index);
  QString text = Format("%d %s", Index + 1, l.GetName(false, false, &c, Index, id_ReturnUK));
  if (l.AirGapDeltaU > 0)
    text = Format("%s (Delta U\" = %0.3fW/m²K)", text, l.AirGapDeltaU);
  return text.trimmed();
}

} // namespace

double InterfaceColumnX(int N, double FirstInterfaceColumnX, double ColumnWidth) {
  // Each interface takes two columns, Gc and Ma, so interface N starts 2N - 2 widths along. With
  // the first column at 4.0 and a width of 0.5, interface 3 starts at 4.0 + 4 * 0.5 = 6.0.
  return FirstInterfaceColumnX + (2 * N - 2) * ColumnWidth;
}

QString WorstCondensationText(double PeakBuildup, int Month) {
  // Both limits are inclusive: exactly 0.1 still gives an empty cell and exactly 10 still shows as
  // 10.0, while 10.4 drops its decimal and shows as 10.
  if (PeakBuildup <= 0.1)
    return {};
  if (PeakBuildup <= 10)
    return Format("%0.1f in %s", PeakBuildup, MonthName(Month));
  return Format("%0.0f in %s", PeakBuildup, MonthName(Month));
}

// ---- Condensation risk analysis ----

void PrintCondensationRiskAnalysis(int Season, int Page, TConstruction *Construction) {
  Q_UNUSED(Page);
  if (!Construction)
    return;
  TConstruction &c = *Construction;
  TPrintState &s = PrintState();
  // Keeps the report font so that it can be set again after the bold title and after the small
  // monthly grid.
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font);
  s.LineHeight = PrintTextHeight("Xy");
  s.PrintY = GetHeaderBottom(false);
  s.TextAlign = TTextAlign::Left;
  const double left = LeftMarginInches(false);
  const bool ground = ElementIsGroundFloor(c.ConstructionElement);
  const bool older = c.FUse2003CondensationMethod;
  // The trailing space joins the word to the title; the column heading further down trims it off.
  // A season other than 0 or 1 leaves the title without a season word.
  const QString seasonWord = Season == 0   ? QStringLiteral("Winter ")
                             : Season == 1 ? QStringLiteral("Summer ")
                                           : QString();

  // A ground floor gets neither this title nor the figures between its layers, but its conditions,
  // column headings and layer names are still printed.
  if (!ground) {
    SetPrintFont(font.Name, TFontStyle::Bold, font.Size);
    PrintText(
        Format("%sCondensation Risk Analysis (no account taken of thermal bridges)", seasonWord),
        -1, false, left, s.PrintY);
    SetPrintFont(font);
    AdvancePrintLine(1);
  }

  const bool summer = Season == 1;
  const double intTemp = summer ? c.InternalSumTemp : c.InternalWntTemp;
  const double intRH = summer ? c.InternalSumRH : c.InternalWntRH;
  const double extTemp = summer ? c.ExternalSumTemp : c.ExternalWntTemp;
  const double extRH = summer ? c.ExternalSumRH : c.ExternalWntRH;
  // The newer method states its single pair of conditions in one line here. The older one prints a
  // grid of twelve months instead and gives that pair below the table.
  if (!older) {
    PrintText(Format("Internal / External Conditions : %0.1f°C @ %0.1f%%RH / %0.1f°C @ "
                     "%0.1f%%RH  Buildup period %0.0f days",
                     intTemp, intRH, extTemp, extRH, c.BuildUpPeriod),
              -1, false, left, s.PrintY);
    AdvancePrintLine(1);
  } else {
    PrintText(c.NewBuildingUse, -1, false, left, s.PrintY);
    AdvancePrintLine(1);
    SetPrintFont(font.Name, font.Style, 7);
    // Row offsets are worked out from LineHeight, so it has to be measured again whenever the font
    // size changes; otherwise the 7 point rows would keep the spacing of the larger font.
    s.LineHeight = PrintTextHeight("Xy");
    // Twelve columns start one step apart, the last at 11 steps, which leaves half a step for its
    // text. A usable width of 6.9 inches gives a step of 0.6, with December starting 6.6 from the
    // margin.
    const double step = UsableWidth() / 11.5;
    for (int m = 1; m <= 12; ++m) {
      const double x = left + (m - 1) * step;
      const QString name = m == c.ColdestMonth ? Format("%s (worst)", MonthName(m)) : MonthName(m);
      PrintText(name, -1, false, x, s.PrintY);
      // The conditions arrays hold twelve temperatures followed by twelve humidities: January is
      // at 0 and 12, December at 11 and 23.
      PrintText(Format("%0.1fC %0.1f%%", c.IntConditions[std::size_t(m - 1)],
                       c.IntConditions[std::size_t(m + 11)]),
                -1, false, x, s.PrintY + s.LineHeight);
      PrintText(Format("%0.1fC %0.1f%%", c.ExtConditions[std::size_t(m - 1)],
                       c.ExtConditions[std::size_t(m + 11)]),
                -1, false, x, s.PrintY + 2 * s.LineHeight);
    }
    // The grid's three rows were placed by offset without moving PrintY, so two lines lead to its
    // last row and the advance after this block clears it. This comes before the font is restored
    // because the grid is spaced in small lines.
    AdvancePrintLine(2);
    SetPrintFont(font);
    s.LineHeight = PrintTextHeight("Xy");
  }

  AdvancePrintLine(1);
  Col(0) = left;
  // The figure columns reserve their width from the right-hand side, measured on sample text in
  // the current font, and the layer names wrap in what remains.
  Col(1) = Col(0) + UsableWidth() -
           PrintTextWidth(QStringLiteral(
               "InterfaceXDewpointXVapourXSaturatedX999 in XXXX999 in XXXXXXConden-"));
  const char *widths[] = {"InterfaceX", "DewpointX",     "PressureX",
                          "SaturatedX", "9999.9 in XXX", "9999.9 in XXX"};
  // Each column starts where the sample text of the column before it ends: Col(2) is Col(1) plus
  // the width of "InterfaceX".
  for (int k = 2; k <= 7; ++k)
    Col(k) = Col(k - 1) + PrintTextWidth(QString::fromLatin1(widths[k - 2]));

  const QString head5[] = {older ? QStringLiteral("Worst") : seasonWord.trimmed(),
                           older ? QStringLiteral("Cond.") : QStringLiteral("Buildup"),
                           QStringLiteral("(g/m²)")};
  const QString head6[] = {older ? QStringLiteral("Peak") : QStringLiteral("Annual"),
                           QStringLiteral("Buildup"), QStringLiteral("(g/m²)")};
  const QString heads[3][6] = {{"Interface", "Dewpoint", "Vapour", "Saturated", head5[0], head6[0]},
                               {"Temp.", "Temp.", "Pressure", "V.P.", head5[1], head6[1]},
                               {"ºC", "ºC", "(kPa)", "(kPa)", head5[2], head6[2]}};
  const QString head7[] = {QStringLiteral("Conden-"), QStringLiteral("sation"), QString()};
  // Headings go through the same routine as the figures below, which keeps both on the same
  // columns.
  for (int line = 0; line < 3; ++line) {
    const QString *h = heads[line];
    PrintWorksheetExtraColumns({}, h[0], h[1], h[2], h[3], h[4], h[5], head7[line], false, {});
  }

  // Floors are listed from the ground up, everything else from the outside in.
  const int n = c.LayerCount();
  std::vector<int> order;
  for (int i = 0; i < n; ++i)
    order.push_back(i);
  // Only the order of printing is reversed. The entries stay construction indexes, so a floor of
  // three layers is listed as 3, 2, 1.
  if (ElementIsFloor(c.ConstructionElement))
    std::reverse(order.begin(), order.end());
  // Ground floors and constructions with a variable layer list their layer names alone.
  const bool rows = !ground && !c.ContainsVarLayer();

  for (std::size_t k = 0; k < order.size(); ++k) {
    const int i = order[k];
    const TLayer &l = *c.Layer(i);
    PrintWrappedText(s.PrintY, LayerText(c, i), true, Col(0), Col(1) - left, pfLeft);
    // The last layer listed has no neighbour to share an interface with, so four layers give three
    // rows of figures.
    if (!rows || k + 1 == order.size())
      continue;
    // The row straddles the boundary between this layer and the next: half a line up, and
    // half a line up again after it, so the next name starts where this one ended.
    AdvancePrintLine(-0.5);
    const TInterfaceValues v = InterfaceValues(l, Season);
    // The winter build-up decides the Yes or No in either season's table, which is why it is read
    // apart from the season's own figures.
    const double winter = l.GetWinterBuildupBelow();
    QString worst, peak, condensation;
    if (older) {
      worst = WorstCondensationText(l.PeakBuildup, l.PeakMonth);
      // A peak month below 1 means there is no cumulative peak to show, and the cell stays blank.
      if (l.CumlativePeakMonth >= 1)
        peak = Format("%0.0f in %s", l.CumlativePeakBuildup, MonthName(l.CumlativePeakMonth));
      condensation = winter > 0 ? QStringLiteral("  Yes") : QStringLiteral("  No");
    } else if (winter > 0) {
      worst = Format("%0.0f", v.Buildup);
      // The annual figure is the sum of both seasons: a winter build-up of 12 and a summer one of
      // -9 print as 3, whichever season's table this is.
      peak = Format("%0.0f", winter + l.GetSummerBuildupBelow());
      condensation = QStringLiteral("  Yes");
    } else {
      worst = QStringLiteral("-");
      peak = QStringLiteral("-");
      condensation = QStringLiteral("  No");
    }
    PrintWorksheetExtraColumns({}, Format("%0.1f", v.Temp), Format("%0.1f", v.Dew),
                               Format("%0.2f", v.VP), Format("%0.2f", v.SVP), worst, peak,
                               condensation, false, {});
    AdvancePrintLine(-0.5);
  }

  if (older) {
    AdvancePrintLine(1);
    PrintText(Format("Worst case internal / external conditions for graph : %0.1f°C @ "
                     "%0.1f%%RH / %0.1f°C @ %0.1f%%RH ",
                     intTemp, intRH, extTemp, extRH),
              -1, false, left, s.PrintY);
    AdvancePrintLine(1);
  }
}

// ---- BS 5250 moisture page ----

namespace {

// An unbordered cell, its text wrapped within the cell.
void Cell(const QString &Text, double Left, double Top, double Width, double Lines) {
  // The box takes its bottom edge, not its height, hence Top plus the lines. Callers move PrintY
  // themselves once a whole row of cells is placed.
  PrintTextInBox(Text, true, pfLeft, Left, Top, Width, Top + Lines * PrintState().LineHeight,
                 false);
}

} // namespace

void PrintMoisturePage(TConstruction *Construction) {
  TPrintState &s = PrintState();
  SetPrintFont(QStringLiteral("Arial"), {}, 9);
  s.LineHeight = PrintTextHeight("Xy");
  s.PrintY = GetHeaderBottom(false);
  s.TextAlign = TTextAlign::Left;
  const double left = LeftMarginInches(false);
  // Measured in the font set just above, so the values line up only while that font stays in use.
  const double valueX = left + PrintTextWidth(QStringLiteral("External conditions###"));
  if (!Construction)
    return;
  TConstruction &c = *Construction;

  PrintText(QStringLiteral("Structure element"), -1, false, left, s.PrintY);
  PrintText(Format(": %s", ElementName(c.ConstructionElement)), -1, false, valueX, s.PrintY);
  AdvancePrintLine(1);
  if (!c.ConstructionDescription.isEmpty()) {
    PrintText(QStringLiteral("Description"), -1, false, left, s.PrintY);
    PrintText(Format(": %s", c.ConstructionDescription), -1, false, valueX, s.PrintY);
    AdvancePrintLine(1);
  }
  PrintText(QStringLiteral("Condensation calculations performed in accordance with BS5250:2021"),
            -1, false, left, s.PrintY);
  AdvancePrintLine(4);

  // The interfaces between inner layers whose upper layer condenses, by the upper layer.
  std::vector<int> condensing;
  // The outermost layer at each end is left out on both sides of the interface. Five layers test
  // indexes 1 and 2, pairing 1 with 2 and 2 with 3; fewer than four layers give no interface at
  // all.
  for (int i = 1; i <= c.LayerCount() - 3; ++i)
    if (Condenses(*c.Layer(i)))
      condensing.push_back(i);

  // The summary speaks of condensation only where there is some.
  SetPrintFont(QStringLiteral("Arial Narrow"), TFontStyle::Bold, 9);
  PrintText(condensing.empty()
                ? QStringLiteral("No condensation is predicted at any layer interface.")
                : QStringLiteral("Condensation is occuring at the following layers interfaces:-"),
            -1, false, left, s.PrintY);
  AdvancePrintLine(1);
  SetPrintFont(QStringLiteral("Arial Narrow"), {}, 9);
  for (std::size_t n = 0; n < condensing.size(); ++n) {
    const int i = condensing[n];
    // The number is the position in the condensing list, not the layer index, and matches the
    // table headings below. If layers at index 2 and 4 condense, they become interfaces 1 and 2.
    PrintText(Format("Interface %d : %s / %s", int(n + 1),
                     c.Layer(i)->GetName(false, false, &c, i, id_ReturnUK),
                     c.Layer(i + 1)->GetName(false, false, &c, i + 1, id_ReturnUK)),
              -1, false, left, s.PrintY);
    AdvancePrintLine(1);
  }
  AdvancePrintLine(1);

  const double monthWidth = PrintTextWidth(QStringLiteral("#99.99##"));
  // Five columns come first: the month, then temperature and humidity inside and outside.
  const double firstInterfaceX = left + 5 * monthWidth;
  double interfaceWidth = PrintTextWidth(QStringLiteral("#-0.000000##"));
  // Many condensing interfaces share the width that is left rather than run off the page.
  if (!condensing.empty()) {
    const double room = s.PageWidthInches - RightMarginInches(false) - firstInterfaceX;
    // Two columns per interface share the room, so 4.0 inches and five interfaces allow at most
    // 0.4 each. The check for an empty list also keeps this from dividing by zero.
    interfaceWidth = std::min(interfaceWidth, room / (2.0 * double(condensing.size())));
  }

  // The three heading lines are all placed from this fixed top; PrintY moves past them in one step
  // afterwards.
  const double top = s.PrintY;
  const char *monthHeads[5][2] = {
      {"Month", ""}, {"Int", "(C°)"}, {"Int", "(%RH)"}, {"Ext", "(C°)"}, {"Ext", "(%RH)"}};
  for (int k = 0; k < 5; ++k) {
    const double x = left + k * monthWidth;
    Cell(QString::fromUtf8(monthHeads[k][0]), x, top, monthWidth, 3);
    Cell(QString::fromUtf8(monthHeads[k][1]), x, top + s.LineHeight, monthWidth, 2);
  }
  for (std::size_t n = 1; n <= condensing.size(); ++n) {
    const double x = InterfaceColumnX(int(n), firstInterfaceX, interfaceWidth);
    Cell(Format("Interface %d", int(n)), x, top, 2 * interfaceWidth, 1);
    Cell(QStringLiteral("Gc"), x, top + s.LineHeight, interfaceWidth, 1);
    Cell(QStringLiteral("Ma"), x + interfaceWidth, top + s.LineHeight, interfaceWidth, 1);
    Cell(QStringLiteral("(Kg/m²)"), x, top + 2 * s.LineHeight, interfaceWidth, 1);
    Cell(QStringLiteral("(Kg/m²)"), x + interfaceWidth, top + 2 * s.LineHeight, interfaceWidth, 1);
  }
  AdvancePrintLine(3);

  for (int m = 1; m <= 12; ++m) {
    const QString cells[] = {MonthName(m), Format("%0.2f", c.IntConditions[std::size_t(m - 1)]),
                             Format("%0.2f", c.IntConditions[std::size_t(m + 11)]),
                             Format("%0.2f", c.ExtConditions[std::size_t(m - 1)]),
                             Format("%0.2f", c.ExtConditions[std::size_t(m + 11)])};
    for (int k = 0; k < 5; ++k)
      Cell(cells[k], left + k * monthWidth, s.PrintY, monthWidth, 1);
    AdvancePrintLine(1);
  }
  for (std::size_t n = 1; n <= condensing.size(); ++n) {
    const TLayer &upper = *c.Layer(condensing[n - 1]);
    const double x = InterfaceColumnX(int(n), firstInterfaceX, interfaceWidth);
    // Goes back to the January row for this interface's two columns. The twelve advances below
    // return to the foot of the table, so the text after it starts at the same height for any
    // number of interfaces, none included.
    AdvancePrintLine(-12);
    for (std::size_t m = 0; m < 12; ++m) {
      // Build-ups are stored in grams and headed in kilograms, so 25 prints as 0.02500.
      Cell(Format("%0.5f", upper.WaterBuildup[m] / 1000), x, s.PrintY, interfaceWidth, 1);
      Cell(Format("%0.5f", upper.CumlativeBuildup[m] / 1000), x + interfaceWidth, s.PrintY,
           interfaceWidth, 1);
      AdvancePrintLine(1);
    }
  }

  SetPrintFont(QStringLiteral("Arial"), {}, 9);
  AdvancePrintLine(1.5);
  PrintText(QStringLiteral("Gc = Monthly moisture accumulation per area at an interface"), -1,
            false, left, s.PrintY);
  AdvancePrintLine(1);
  PrintText(QStringLiteral("Ma = Accumulated moisture content per area at an interface"), -1, false,
            left, s.PrintY);
  AdvancePrintLine(2);
  PrintText(Format("Peak accumulated moisture content per area at interface (Ma) = %0.5f Kg/m²",
                   c.OverallPeakCumlative / 1000),
            -1, false, left, s.PrintY);
  AdvancePrintLine(2);
  PrintText(Format("Annual moisture accumulation = %0.5f Kg/m²", c.AnualTotal / 1000), -1, false,
            left, s.PrintY);
  AdvancePrintLine(2);
}

// ---- Sections left out ----

QString CondensationLeftOutText(bool RiskAnalysisLeftOut, bool MoisturePageLeftOut) {
  const QString why =
      QStringLiteral(" not included: the environmental conditions of this construction have "
                     "not been set.");
  // Both flags are tested together first, as either single test would also match and name just one
  // section.
  if (RiskAnalysisLeftOut && MoisturePageLeftOut)
    return QStringLiteral("Condensation risk analysis and ISO moisture table") + why;
  if (RiskAnalysisLeftOut)
    return QStringLiteral("Condensation risk analysis") + why;
  if (MoisturePageLeftOut)
    return QStringLiteral("ISO moisture table not included: the monthly environmental "
                          "conditions of this construction have not been set.");
  return {};
}

void PrintCondensationLeftOutNote(bool RiskAnalysisLeftOut, bool MoisturePageLeftOut) {
  const QString text = CondensationLeftOutText(RiskAnalysisLeftOut, MoisturePageLeftOut);
  // With nothing left out, the print position and font stay untouched and the page carries on as
  // if this had not been called.
  if (text.isEmpty())
    return;
  TPrintState &s = PrintState();
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font.Name, TFontStyle::Bold, font.Size);
  s.LineHeight = PrintTextHeight("Xy");
  const double left = LeftMarginInches(false);
  PrintWrappedText(s.PrintY, text, true, left, UsableWidth(), pfLeft);
  SetPrintFont(font);
  // Measured again in the restored font, so that the closing advance counts lines of the normal
  // text and not of the bold note.
  s.LineHeight = PrintTextHeight("Xy");
  // The layer table that follows starts a line up, as after the construction block.
  AdvancePrintLine(1.5);
}
