// The Scottish certificate pages 1 to 3: the main certificate page with its low energy lighting
// evaluation, the Energy Report and the summary of energy performance related features.

#include "uCertificateScotland.h"

#include "OlderFuelTable.h"
#include "SAP_Data.h"
#include "SapTextCodes.h"
#include "Sap_Var.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uEpcDatabase.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uProgress.h"
#include "uQelSingle.h"
#include "uSAPPrintOptions.h"
#include "uSap2005ListingNames.h"
#include "uV99Gains.h"
#include "uV99Rating.h"
#include "uV99Results.h"

#include <algorithm>
#include <cmath>
#include <exception>

using namespace CertificateDrawing;

namespace {

void Band(double Left, double Top, double Right, double Bottom) {
  PrintFilledRect(CertificateColour, Left, Top, Right, Bottom);
}

// The pen set here stays in the shared print state after the call, so callers that go on to text
// or fills put PenWidth back to 0 once their lines are drawn. The width is a hundredth of an inch
// turned into device pixels, which keeps the rule equally thin on paper at any resolution.
void ThinPen() {
  TPrintState &s = PrintState();
  s.ThickLines = false;
  s.PenWidth = RoundUp(0.01 * s.PixelsPerInchX);
  s.PenColour = Qt::black;
}

// The line count of Text wrapped to Width [in] in the current font (at least one).
int WrappedLines(const QString &Text, double X, double Width) {
  // Passing false to PrintWrappedText measures without drawing: it only moves end down by the
  // height of the wrapped text. That height divided by the height of one line gives the count, and
  // rounding absorbs small differences, so 2.98 line heights count as 3. An empty text still
  // answers 1, because a table row keeps its height without a description. The font must already
  // be the one the text is printed in.
  const double top = 0;
  double end = top;
  PrintWrappedText(end, Text, false, X, Width, pfLeft);
  const double lh = PrintTextHeight(QStringLiteral("Xy"));
  return std::max(1, static_cast<int>(std::lround((end - top) / lh)));
}

// A paragraph wrapped from (X, Top) to Width [in] in the largest size from 10 points down to 6
// at which it ends above Bottom, so that it never runs into what follows it.
void PrintParagraphAbove(const QString &Text, double X, double Top, double Width, double Bottom) {
  // Measuring starts again from Top for every size, since a smaller font also changes where the
  // lines break. At 6 points the loop stops whether or not the text fits, so a very long paragraph
  // can still pass Bottom. The chosen size is still the current font when the text is printed
  // below, and the plain 10 point font is put back afterwards for the caller.
  for (int size = 10;; --size) {
    Font({}, size);
    double end = Top;
    PrintWrappedText(end, Text, false, X, Width, pfLeft);
    if (size == 6 || end <= Bottom)
      break;
  }
  double y = Top;
  PrintWrappedText(y, Text, true, X, Width, pfLeft);
  Font({}, 10);
}

// The ratings sub-dwelling, else the dwelling itself.
TSAP_V99_Dwelling &Ratings(TSAP_V99_Dwelling &D) {
  // The sub-dwelling is optional, hence the fallback. Callers take this reference anew after a
  // recalculation instead of keeping one from before it.
  return D.RattingsSAP_V99_Dwelling ? *D.RattingsSAP_V99_Dwelling : D;
}

TSAP_V98_Dwelling &Ratings(TSAP_V98_Dwelling &D) {
  return D.RattingsSAP_V98_Dwelling ? *D.RattingsSAP_V98_Dwelling : D;
}

// The running header and footer of the Energy Report pages: address, date and "RRN: N/A",
// "Energy Report", the version line of the dwelling's own version and "Page n of m".
void EnergyReportFrame(const EPCRecord &Record, const QString &PageText) {
  // The page text is set right-aligned against the right edge of the box, so BoxLeft and BoxWidth
  // must hold the page's box when this is called. Left alignment and black are put back because
  // both live in the shared state and would otherwise carry over to whatever is drawn next.
  TPrintState &s = PrintState();
  const TCertificatePageContext &c = CertificatePageContext();
  PrintPageHeaderEW(Record, QStringLiteral("Energy Report"), true, 0);
  PrintCertificateVersionLine();
  s.TextAlign = TTextAlign::Right;
  PrintText(PageText, -1, false, c.BoxLeft + c.BoxWidth, YMM(280));
  s.TextAlign = TTextAlign::Left;
  s.FontColour = Qt::black;
}

// Runs Recalc with low energy lighting everywhere and then with the dwelling's own lighting;
// AllOutlets(true) sets what else the engine reads for it, AllOutlets(false) puts that back.
template <typename TDwelling, typename TRecalc, typename TValues, typename TAllOutlets>
void EvaluateLowEnergyLighting(TDwelling &D, TRecalc Recalc, TValues Values,
                               TAllOutlets AllOutlets) {
  TSAP_Data &data = *D.GetSAP_Data();
  // The dwelling's own fraction is kept in a local, which restore uses, as well as in
  // SavedLELPercent. The quiet scope below lives until the function is left, so it covers both
  // recalculations and the extra one after an error.
  const double own = data.LowEnergyLightingFraction;
  data.SavedLELPercent = own;
  const TQuietModeScope quiet;
  // Puts back both inputs changed for the improved run. It may run twice, when the second
  // recalculation throws after a first restore; that does no harm, as it assigns the same saved
  // values again.
  const auto restore = [&] {
    data.LowEnergyLightingFraction = own;
    AllOutlets(false);
  };
  try {
    // The order matters here. The improved values are read straight after the first run, before
    // the inputs are restored, because the second run replaces the dwelling's results. The second
    // run is needed so that the pages drawn afterwards show the dwelling as it is and not as it
    // would be with low energy lighting throughout.
    data.LowEnergyLightingFraction = 1.0;
    AllOutlets(true);
    Recalc(D);
    const auto [sap, ei] = Values(D);
    data.ImprovedSAPValue_101 = sap;
    data.ImprovedEIValue_101 = ei;
    restore();
    Recalc(D);
  } catch (...) {
    restore();
    // The exception is held before the retry, because the retry can throw as well and the caller
    // must get the one that explains the failure. The inputs are already restored at this point,
    // so the retry works on the dwelling's own lighting.
    const std::exception_ptr first = std::current_exception();
    try {
      Recalc(D); // the results of the dwelling's own inputs, where the engine can give them
    } catch (...) {
      // the first error is the one reported
    }
    std::rethrow_exception(first);
  }
  // Reached only when both runs succeeded. Values(D) now answers the dwelling's own rating, since
  // the second run came last, and it is compared with the improved rating saved from the first.
  // After an error the flag keeps its former value.
  data.LEL_UsefullImprovement_101 =
      LowEnergyLightingImprovementUseful(data.ImprovedSAPValue_101, Values(D).first);
}

// The recalculations of the lighting evaluation may be refused: the page then gives the reason
// in place of the figures.
bool DrewRefusedCalculation(const TBuilding &Dwelling) {
  // Answers true while counting as well, where nothing is drawn, so that the caller leaves the
  // page at the same point in the counting run and in the printing run.
  if (!Dwelling.isCalculationRefused())
    return false;
  if (!PrintState().CountingOnly)
    PrintRefusedCalculation(Dwelling);
  return true;
}

// ---- Main certificate page ----

struct TMainPageRatings {
  // The current ratings arrive already rounded by the engine's rating functions, whereas the
  // improved ones are raw values that DrawMainChart rounds when it places and labels the pointer.
  // CurrentSAPText is separate from CurrentSAP because the engine supplies its own text for that
  // rating.
  int CurrentSAP = 0;
  QString CurrentSAPText;
  int CurrentEI = 0;
  double ImprovedSAP = 0;
  double ImprovedEI = 0;
  double EnergyPerM2 = 0; // [kWh/m2 per year]
  double CO2PerM2 = 0;    // [kg/m2 per year]
};

// One A-G chart of the main page at left Xc; Step is the explanation's line step, set by the
// energy efficiency chart and kept by the environmental one.
void DrawMainChart(double Xc, bool Energy, const TMainPageRatings &R, bool SAP2005, double &Step) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  // All positions in the chart are offsets from this top edge and from Xc. The frame is 82.5 mm
  // wide and 69.5 mm high. The two rules that form the Current and Potential columns stop at 61.5
  // mm, where the strip with the country name and the EU logo begins.
  const double yt = YMM(95);
  ThinPen();
  for (double y : {yt, yt + MM(5), yt + MM(61.5), yt + MM(69.5)})
    PrintLine(Xc, y, Xc + MM(82.5), y);
  PrintLine(Xc, yt, Xc, yt + MM(69.5));
  PrintLine(Xc + MM(82.5), yt, Xc + MM(82.5), yt + MM(69.5));
  PrintLine(Xc + MM(56.5), yt, Xc + MM(56.5), yt + MM(61.5));
  PrintLine(Xc + MM(70), yt, Xc + MM(70), yt + MM(61.5));
  s.PenWidth = 0;
  Font(TFontStyle::Bold, 7);
  PrintText(QStringLiteral("Current"), -1, false, Xc + MM(58.5), yt + MM(1));
  PrintText(QStringLiteral("Potential"), -1, false, Xc + MM(71), yt + MM(1));
  const TFontStyles caption = TFontStyle::Bold | TFontStyle::Italic;
  Font(caption, 6);
  if (Energy) {
    PrintText(QStringLiteral("Very energy efficient - lower running costs"), -1, false,
              Xc + MM(1.5), yt + MM(5.5));
    PrintText(QStringLiteral("Not energy efficient - higher running costs"), -1, false,
              Xc + MM(1.5), yt + MM(58));
  } else {
    PrintTextWithSubscript(QStringLiteral("Very environmentally friendly - lower CO"),
                           QStringLiteral(" emissions"), 6, Xc + MM(1.5), yt + MM(5.5), 3, -1);
    // The caption font is set again so that the second caption does not depend on the font the
    // subscript call leaves behind. The explanation text further down does the same after its CO2
    // line.
    Font(caption, 6);
    PrintTextWithSubscript(QStringLiteral("Not environmentally friendly - higher CO"),
                           QStringLiteral(" emissions"), 6, Xc + MM(1.5), yt + MM(58), 3, -1);
  }
  const std::array<QColor, 7> &colours =
      Energy ? EnergyEfficiencyBandColours : EnvironmentalImpactBandColours;
  // The band geometry goes into the shared page context before the pointers are drawn. The loop
  // below uses its own step of 7.05 mm, which is the band height of 6 plus the gap of 1.05, so the
  // three figures must be changed together. The last band starts 51.3 mm below the chart top and
  // ends at 57.3, just clear of the lower caption at 58.
  c.FirstBandTop = yt + MM(9);
  c.BandHeight = MM(6);
  c.BandGap = MM(1.05);
  for (int i = 0; i < 7; ++i) {
    const auto n = static_cast<std::size_t>(i);
    const double yb = c.FirstBandTop + MM(7.05 * i);
    // Bands grow by 5.75 mm from A to G: the first ends 19 mm from the left edge and the last at
    // 19 + 34.5 = 53.5 mm, short of the Current column at 56.5.
    const double right = Xc + MM(19 + 5.75 * i);
    PrintFilledRect(colours.at(n), Xc + 0.005, yb, right, yb + MM(6));
    Font(TFontStyle::Bold, 7);
    // White on the dark bands: A and B of energy efficiency, F and G of environmental impact.
    s.FontColour = (Energy ? i < 2 : i > 4) ? Qt::white : Qt::black;
    // The limits run from high to low, and each band reaches from its own lower limit to one below
    // the limit before it. With neighbouring limits of 92 and 81, for example, the label reads
    // (81-91). Seven bands therefore need eight limits, and at() throws if the table is shorter.
    PrintText(Format("(%d-%d)", CertificateBandLimits.at(n + 1), CertificateBandLimits.at(n) - 1),
              -1, false, Xc + MM(2), yb + MM(2));
    s.FontColour = Qt::black;
    Font(TFontStyle::Bold, 14);
    PrintOutlinedText(QString(QChar(u'A' + i)), right - MM(6), yb + MM(0.1));
  }
  // The version of the run decides which pointer function is used. Both must keep the same
  // signature, as one variable holds either of them.
  const auto pointer = SAP2005 ? PrintRatingPointer98 : PrintRatingPointer;
  const double improved = Energy ? R.ImprovedSAP : R.ImprovedEI;
  if (Energy)
    pointer(R.CurrentSAP, R.CurrentSAPText, colours, Xc + MM(56.5), Xc + MM(70), 0, MM(7));
  else
    pointer(R.CurrentEI, Format("%d", R.CurrentEI), colours, Xc + MM(56.5), Xc + MM(70), 0, MM(7));
  // The potential rating is rounded by the same rule for the pointer's position and for its label,
  // so the two cannot disagree.
  pointer(RoundNonNegative(improved), RoundNonNegativeAsStr(improved), colours, Xc + MM(70),
          Xc + MM(82.5), 0, MM(7));

  Font(TFontStyle::Bold, 13);
  PrintText(QStringLiteral("Scotland"), -1, false, Xc + MM(2), yt + MM(63));
  Font({}, 8);
  PrintText(QStringLiteral("EU Directive"), -1, false, Xc + MM(54), yt + MM(62.5));
  PrintText(QStringLiteral("2002/91/EC"), -1, false, Xc + MM(54), yt + MM(66));
  DrawCertificatePicture(TCertificatePicture::EULogo, Xc + MM(72), yt + MM(62), Xc + MM(81.5),
                         yt + MM(69));

  Font({}, 11);
  double y = YMM(166);
  if (Energy) {
    // The step is measured in the 11 point font and handed back through the reference. The
    // environmental chart uses it unchanged, which keeps the lines of both explanations level.
    // When the energy chart is left out, the caller's starting value from its 10 point font
    // applies instead.
    Step = PrintTextHeight(QStringLiteral("Xyg"));
    for (const char *line : {"The energy efficiency rating is a measure of the",
                             "overall efficiency of a home. The higher the rating",
                             "the more energy efficient the home is and the",
                             "lower the fuel bills are likely to be."}) {
      PrintText(U(line), -1, false, Xc, y);
      y += Step;
    }
    return;
  }
  PrintText(QStringLiteral("The environmental impact rating is a measure of a"), -1, false, Xc, y);
  y += Step;
  PrintText(QStringLiteral("Home's impact on the environment in terms of"), -1, false, Xc, y);
  y += Step;
  PrintTextWithSubscript(QStringLiteral("Carbon dioxide (CO"),
                         QStringLiteral(") emissions. The higher the"), 11, Xc, y, 6, -1);
  y += Step;
  Font({}, 11);
  PrintText(QStringLiteral("Rating the less impact it has on the environment."), -1, false, Xc, y);
}

// Serves both versions: a SAP 2009/2012 dwelling is passed as its TSAP_V98_Dwelling base, and
// SAP2005 selects the wording, the pointers and the page number. The lighting evaluation must have
// run before, because the improved ratings and the list of improvements come from it. PageCount is
// not used when SAP2005 is set.
void DrawMainPage(TSAP_V98_Dwelling &D, const TMainPageRatings &R, bool SAP2005, int PageCount) {
  TPrintState &s = PrintState();
  const TCertificatePageContext &c = CertificatePageContext();
  const TSAPSectionsToPrint &options = SAPPrintOptions().Sections;
  const bool omitCost = options.OmitCostRatingCB;
  const double x0 = c.BoxLeft;
  const double w = c.BoxWidth;
  // With both charts, the environmental one starts at 93 mm, which leaves 10.5 mm beside the 82.5
  // mm wide energy chart. Without the cost rating it stands alone and moves in to 47 mm.
  const double xe = x0 + MM(omitCost ? 47 : 93);

  // Title and section bands.
  Font({}, 16);
  s.FontColour = Qt::white;
  Band(x0, YMM(11), x0 + w, YMM(21));
  PrintText(QStringLiteral("Energy Performance Certificate"), -1, false, x0 + MM(2), YMM(13));
  Font({}, 12);
  const QString performance =
      QStringLiteral("This dwelling's performance rating") + (omitCost ? "" : "s");
  for (const auto &[top, heading] :
       {std::pair{25.0, QStringLiteral("Address of dwelling and other details")},
        std::pair{65.0, performance},
        std::pair{198.0, QStringLiteral("Cost effective improvements")}}) {
    Band(x0, YMM(top), x0 + w, YMM(top + 7));
    PrintText(heading, -1, false, x0 + MM(2), YMM(top + 1));
  }
  if (!omitCost) {
    PrintFilledRect(ChartTitleBandColour, x0, YMM(88), x0 + MM(83), YMM(94.5));
    PrintText(QStringLiteral("Energy Efficiency Rating"), -1, false, x0 + MM(2), YMM(88.5));
  }
  PrintFilledRect(ChartTitleBandColour, xe, YMM(88), xe + MM(83), YMM(94.5));
  PrintTextWithSubscript(QStringLiteral("Environmental Impact (CO"), QStringLiteral(") Rating"), 12,
                         xe + MM(2), YMM(88.5), 7, -1);
  s.FontColour = Qt::black;

  // Address and details.
  Font({}, 11);
  double lh = PrintTextHeight(QStringLiteral("Xy"));
  double y = YMM(33);
  // Empty address lines take no row, so the address closes up and stays clear of gaps.
  for (const QString &line : D.BuildingProjectStrs) {
    if (line.isEmpty())
      continue;
    PrintText(line, -1, false, x0, y);
    y += lh;
  }
  y = YMM(33);
  for (const char *label :
       {"Dwelling type:", "Name of protocol:", "Membership number:", "Date of certificate:",
        "Total floor area:", "Main type of heating and fuel:"}) {
    PrintText(U(label), -1, false, x0 + MM(60), y);
    y += lh;
  }
  const bool approved = options.ApprovedOrganisationCB;
  const QString membership = D.MembershipNumber.trimmed();
  // The values start at the same height and use the same line height as the six labels above, so
  // their order must match the labels. The loop prints five; y is then at the sixth row, where the
  // heating text follows. That text comes last because it may wrap over several rows.
  y = YMM(33);
  const double vx = x0 + MM(115);
  for (const QString &value :
       {D.HouseType(), approved ? QStringLiteral("Veltrane") : QStringLiteral("N/A"),
        approved && !membership.isEmpty() ? D.MembershipNumber : QStringLiteral("N/A"),
        CertificateDateText(0), Format("%0.0f m²", D.GetSAP_Data()->TotalFloorArea())}) {
    PrintText(value, -1, false, vx, y);
    y += lh;
  }
  PrintWrappedText(y, ScottishMainHeatingText(D), true, vx,
                   s.PageWidthInches - vx - RightMarginInches(false), pfLeft);

  // Methodology.
  Font({}, 10);
  lh = PrintTextHeight(QStringLiteral("Xy"));
  double step = lh; // the explanation step when only the environmental chart is drawn
  y = YMM(74);
  PrintText(SAP2005 ? QStringLiteral("This dwelling has been assessed using the SAP 2005 "
                                     "methodology. Its performance is rated in terms of the")
                    : Format("This dwelling has been assessed using the SAP %d methodology. Its "
                             "performance is rated in terms of the",
                             SAPVersionToYear(D.getSAPVersion())),
            -1, false, x0, y);
  y += lh;
  PrintText(QStringLiteral("energy use per square metre of floor area") +
                (omitCost ? QString() : QStringLiteral(", energy efficiency based on fuel costs")) +
                QStringLiteral(" and environmental impact"),
            -1, false, x0, y);
  y += lh;
  PrintTextWithSubscript(QStringLiteral("based on carbon dioxide (CO"),
                         QStringLiteral(") emissions. Carbon dioxide is a greenhouse gas that "
                                        "contributes to climate change."),
                         10, x0, y, 5, -1);

  // Charts and their explanations.
  if (!omitCost)
    DrawMainChart(x0, true, R, SAP2005, step);
  DrawMainChart(xe, false, R, SAP2005, step);

  // Current energy use and CO2.
  Font({}, 11);
  // The explanations are four lines long and the last one starts three steps below 166 mm. Another
  // step and a quarter leaves a small gap beneath it. With a step of 5 mm this line comes at 166 +
  // 21.25 = 187.25 mm and the CO2 line at 193.5.
  y = YMM(166) + 3 * step + 1.25 * step;
  PrintText(Format("Approximate current energy use per square metre of floor area: %0.0f kWh/m² "
                   "per year",
                   R.EnergyPerM2),
            -1, false, x0, y);
  y += 1.25 * step;
  // Values between -1 and 1 keep one decimal, because whole numbers would hide most of the figure:
  // 0.6 prints as 0.6, while 12.4 prints as 12. The limits are included, so exactly 1 prints as
  // 1.0.
  const bool small = R.CO2PerM2 >= -1 && R.CO2PerM2 <= 1;
  PrintTextWithSubscript(
      QStringLiteral("Approximate current CO"),
      Format(small ? " emissions: %0.1f kg/m² per year" : " emissions: %0.0f kg/m² per year",
             R.CO2PerM2),
      11, x0, y, 6, -1);

  // The one improvement.
  Font({}, 10);
  lh = PrintTextHeight(QStringLiteral("Xy"));
  PrintText(QStringLiteral("Below is a list of lower cost measures that will raise the energy "
                           "performance of the dwelling to the potential"),
            -1, false, x0, YMM(206));
  PrintText(QStringLiteral("indicated in the table") + (omitCost ? "" : "s") +
                QStringLiteral(" above."),
            -1, false, x0, YMM(206) + lh);
  ThinPen();
  PrintLine(x0, YMM(215), x0 + w, YMM(215));
  PrintLine(x0, YMM(223), x0 + w, YMM(223));
  PrintLine(x0, YMM(215), x0, YMM(223));
  PrintLine(x0 + w, YMM(215), x0 + w, YMM(223));
  s.PenWidth = 0;
  // The flag was set by the lighting evaluation that the page functions run before drawing;
  // without it the line would show the result of an earlier run.
  PrintText(D.GetSAP_Data()->LEL_UsefullImprovement_101
                ? QStringLiteral("1 Low energy lighting for all fixed outlets")
                : QStringLiteral("Not applicable"),
            -1, false, x0 + MM(2.5), YMM(216.5));

  // Notice.
  Font(TFontStyle::Bold, 11);
  lh = PrintTextHeight(QStringLiteral("Xy"));
  PrintText(QStringLiteral("N.B. THIS CERTIFICATE MUST BE AFFIXED TO THE DWELLING AND NOT BE "
                           "REMOVED"),
            -1, false, x0, YMM(273));
  PrintText(QStringLiteral("UNLESS IT IS REPLACED WITH AN UPDATED VERSION"), -1, false, x0,
            YMM(273) + lh);

  if (options.FullEnergyReportCB) {
    Font(TFontStyle::Italic, 10);
    s.TextAlign = TTextAlign::Centre;
    const double centre =
        LeftMarginInches(false) +
        (s.PageWidthInches - RightMarginInches(true) - LeftMarginInches(true)) / 2;
    PrintText(QStringLiteral("A full energy report is appended to this certificate"), -1, false,
              centre, YMM(225));
    s.TextAlign = TTextAlign::Left;
  }

  // Advice band.
  Font({}, 10);
  s.FontColour = Qt::white;
  Band(x0, YMM(232), x0 + w, YMM(257));
  const double ax = x0 + MM(30);
  PrintText(QStringLiteral("Remember to look for the energy saving recommended logo when buying "
                           "energy-efficient"),
            -1, false, ax, YMM(237));
  PrintText(U("products. It’s a quick and easy way to identify the most energy-efficient products "
              "on the market."),
            -1, false, ax, YMM(241));
  PrintText(QStringLiteral("For advice on how to take action and to find out about offers "
                           "available to help make your home"),
            -1, false, ax, YMM(246));
  // PrintTextAndAdvance moves x to the end of each piece, so the pieces in plain and bold type
  // join up into one line whatever their widths. An empty phone number changes the wording too, so
  // that no "call" is left without a number.
  double x = ax;
  const QString phone = CertificateAdviceLinePhone();
  if (phone.isEmpty()) {
    PrintTextAndAdvance(x, QStringLiteral("more energy efficient, visit "), -1, YMM(250));
  } else {
    PrintTextAndAdvance(x, QStringLiteral("more energy efficient, call "), -1, YMM(250));
    Font(TFontStyle::Bold, 10);
    PrintTextAndAdvance(x, phone, -1, YMM(250));
    Font({}, 10);
    PrintTextAndAdvance(x, QStringLiteral(" or visit "), -1, YMM(250));
  }
  Font(TFontStyle::Bold, 10);
  PrintTextAndAdvance(x, CertificateAdviceWebAddress(), -1, YMM(250));
  DrawCertificatePicture(TCertificatePicture::EnergySavingLogo, x0 + MM(2), YMM(233), x0 + MM(23),
                         YMM(256));
  s.FontColour = Qt::black;

  if (!SAP2005) {
    Font({}, 9);
    s.TextAlign = TTextAlign::Right;
    PrintText(Format("Page 1 of %d", PageCount), -1, false, x0 + w, YMM(280));
    s.TextAlign = TTextAlign::Left;
  }
}

// ---- Energy Report ----

const char *const SchemeParagraphScotland =
    "The Energy Performance Certificate and Energy Report for this dwelling were produced "
    "following an energy assessment undertaken by a member of %s. This is an organisation which "
    "has been approved by the Scottish Ministers. The certificate has been produced under the "
    "Building (Scotland) Amendment Regulations 2006.";
const char *const RatingsParagraphScotland =
    "The ratings on the certificate provide a measure of the building’s overall energy efficiency "
    "and its environmental impact, calculated in accordance with a national methodology that "
    "takes into account factors such as insulation, heating and hot water systems, ventilation "
    "and fuels used.";
const char *const OccupancyParagraphScotland =
    "Not all buildings are used in the same way, so energy ratings use ‘standard occupancy’ "
    "assumptions which may be different from the specific way you use your home.";

void DrawEnergyReport(EPCRecord &Record, bool SAP2005, const QString &PageText) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  // The box is set first because every position below is taken from it, and the copies in x0 and w
  // stay valid while the energy use table works with the context.
  SetBox();
  const double x0 = c.BoxLeft;
  const double w = c.BoxWidth;
  const int g = Record.EPCLanguage_id;
  const TAssessorRecord &a = QelSettings().Assessor;
  const double down = SAP2005 ? 0 : 5; // the SAP 2009/2012 page's lower half sits 5 mm lower

  Font({}, 16);
  s.FontColour = Qt::white;
  s.TextAlign = TTextAlign::Left;
  Band(x0, YMM(31), x0 + w, YMM(47));
  PrintText(QStringLiteral("Energy Report"), -1, false, x0 + MM(2), YMM(32));
  DrawCertificatePicture(TCertificatePicture::SAPCrownLogo, x0 + MM(156), YMM(31), x0 + w - MM(1),
                         YMM(46));
  Font({}, 12);
  Band(x0, YMM(102), x0 + w, YMM(109));
  PrintTextWithSubscript(QStringLiteral("Estimated energy use, carbon dioxide (CO"),
                         QStringLiteral(") emissions and fuel costs of this home"), 12, x0 + MM(2),
                         YMM(103), 7, -1);
  Font({}, 12);
  for (const auto &[top, heading] :
       {std::pair{171 + down, "About the building's performance ratings"},
        std::pair{223 + down, "About the impact of buildings on the environment"}}) {
    Band(x0, YMM(top), x0 + w, YMM(top + 7.5));
    PrintText(U(heading), -1, false, x0 + MM(2), YMM(top + 1));
  }
  s.FontColour = Qt::black;

  PrintParagraphAbove(Format(U(SchemeParagraphScotland), QStringLiteral("Veltrane")), x0, YMM(50),
                      w, YMM(63.5));

  // Assessor details: eight labels, the fourth the address's second row.
  Font({}, 10);
  // This line height, measured at 10 points, spaces the labels and the values alike. It is kept
  // when the address is set in a smaller font, so the rows below the address still line up with
  // their labels.
  const double lh = PrintTextHeight(QStringLiteral("Xy"));
  double y = YMM(64);
  // Labels with two languages hold both texts separated by a bar, and they are printed with the
  // record's language g. Texts that have one form are printed with -1 instead.
  for (const char *label :
       {"Assessor's name:|Enw’r Asesydd:", "Company name/trading name:|Enw’r cwmni/enw masnachu:",
        "Address:|Cyfeiriad:", "",
        "Phone number:|Rhif ffôn:", "Fax number:|Rhif ffacs:", "E-mail address:|Cyfeiriad e-bost:",
        "Related party disclosure:|Dadleniad partïon perthnasol:"}) {
    PrintText(U(label), g, false, x0, y);
    y += lh;
  }
  const double vx = x0 + MM(60);
  const QString name = SAP2005 ? GetAssessorFullName() : GetAssessorFullName().trimmed();
  y = YMM(64);
  PrintText(name, -1, false, vx, y);
  PrintText(a.AssessorCompanyName, -1, false, vx, y + lh);
  // The address keeps to its two rows: a longer one is set smaller until it fits them.
  const QString address = SAP2005 ? GetAssessorCompanyAddress98() : GetAssessorCompanyAddress();
  const double addressWidth = w - vx;
  // Each size is tried with the font already set, since WrappedLines measures in the current font.
  // At 4 points the search ends even if the address still needs more than two rows.
  for (int size = 10;; --size) {
    Font({}, size);
    if (size == 4 || WrappedLines(address, vx, addressWidth) <= 2)
      break;
  }
  // A copy is advanced so that y stays on the name row. The phone row then lies four line heights
  // below it, after name, company and two address rows, however many rows the address really
  // takes.
  double wrapped = y + 2 * lh;
  PrintWrappedText(wrapped, address, true, vx, addressWidth, pfLeft);
  Font({}, 10);
  y += 4 * lh; // the phone row: two steps below the first address row
  for (const QString &value :
       {a.AssessorCompanyPhone, a.AssessorCompanyFax, a.AssessorCompanyEmail,
        GetRecordTextForLanguage(g, Record.EPCRecordAssessorCompanyRelatedPartDisclosure)}) {
    PrintText(value, -1, false, vx, y);
    y += lh;
  }

  // The table takes its place from the page context and not from arguments, so the left edge and
  // the cursor are set before the call. SetBox afterwards gives the paragraphs and the frame the
  // normal page box again.
  c.BoxLeft = x0;
  c.CursorY = YMM(112);
  if (SAP2005)
    PrintEnergyUseTable98(Record, true);
  else
    PrintEnergyUseTable(Record, true);
  SetBox();

  // Each entry is a slot in millimetres down the page, with the SAP 2005 positions as the base.
  // The half millimetre taken off the bottom keeps neighbouring paragraphs apart. On the later
  // versions the first slot becomes 185 to 198.5 mm and the second begins at 199. The third slot
  // has to end before the second heading band, which starts where that slot's nominal bottom lies.
  const struct {
    double Top, Bottom;
    const char *Text;
  } paragraphs[] = {{180, 194, RatingsParagraphScotland},
                    {194, 204, OccupancyParagraphScotland},
                    {204, 223, EfficiencyParagraphEnglish},
                    {232, 247, GlobalWarmingParagraphEnglish},
                    {247, 273, HouseholdParagraphEnglish}};
  for (const auto &p : paragraphs)
    PrintParagraphAbove(U(p.Text), x0, YMM(p.Top + down), w, YMM(p.Bottom + down - 0.5));
  EnergyReportFrame(Record, PageText);
}

// ---- Summary of features ----

const char *const FeaturesIntroStars =
    "The following is an assessment of the key individual elements that have an impact on this "
    "home's performance rating. Each element is assessed against the following scale: 1 star = "
    "very poor (least efficient), 2 stars = poor, 3 stars = average, 4 stars = good and 5 stars = "
    "very good (most efficient).";
const char *const FeaturesIntroWords =
    "The following is an assessment of the key individual elements that have an impact on this "
    "home's performance rating. Each element is assessed against the following scale: Compliant "
    "/ Average / Good / Very good.";

const char *const ElementNames[10] = {"Walls",
                                      "Roof",
                                      "Floor",
                                      "Windows",
                                      "Main heating",
                                      "Main heating controls",
                                      "Secondary heating",
                                      "Hot water",
                                      "Lighting",
                                      "Air tightness"};

struct TFeaturesLayout {
  // Filled by position in DrawSummaryOfFeatures, so the order of the fields must match that
  // initialiser. Xa and Xd are the left edges of the element and description texts; Xe and Xv are
  // the centres of the two rating columns, on which words and stars are placed.
  double X0, W, Xa, Xd, Xe, Xv, DescriptionWidth;
  int Language;
  bool SAP2005;
};

void RatingCell(const TFeaturesLayout &L, const QString &Text, double Top, double Xc) {
  TPrintState &s = PrintState();
  Font({}, 10);
  // SAP 2005 records show the rating as a word from the compliance scale, later versions as a row
  // of stars. Alignment is set back to left before returning, as the next description is printed
  // from its left edge.
  if (L.SAP2005) {
    s.TextAlign = TTextAlign::Centre;
    PrintText(GetComplianceText(Text), -1, false, Xc, Top + MM(1.5));
    s.TextAlign = TTextAlign::Left;
    return;
  }
  const int stars = StarTextToStars(Text);
  if (stars < 3) {
    s.TextAlign = TTextAlign::Centre;
    PrintTextOut(QStringLiteral("-"), Xc, Top + MM(1.5));
    s.TextAlign = TTextAlign::Left;
    return;
  }
  for (int k = 1; k <= 5; ++k) {
    // The stars are 2.25 mm wide and 3 mm apart. The first starts 7 mm left of the column centre
    // and the fifth ends 7.25 mm right of it, so the row sits about centred in the 30 mm column. A
    // rating of 4 gives four black stars and one white.
    const double left = Xc - MM(10) + k * MM(3);
    DrawCertificatePicture(k <= stars ? TCertificatePicture::BlackStar
                                      : TCertificatePicture::WhiteStar,
                           left, Top + MM(2.25), left + MM(2.25), Top + MM(4.25));
  }
}

// One description with its two ratings from row top Top; answers the row's bottom.
double FeaturesLine(const TFeaturesLayout &L, const EPCRecord &Record, std::size_t Entry,
                    double Top) {
  Font({}, 10);
  // The record's text is first reduced to a comma list in the report language and then translated.
  // The same finished description is used for printing and for counting lines; measuring the raw
  // text could give a row of the wrong height.
  const QString reduced = RecordStringToCommaList(Record.Page3TableCol2Strs.at(Entry), L.Language);
  const QString description = TranslateText(reduced, false, L.Language);
  double y = Top + MM(1.5);
  PrintWrappedText(y, description, true, L.Xd, L.DescriptionWidth, pfLeft);
  RatingCell(L, Record.Page3TableCol3Strs.at(Entry), Top, L.Xe);
  RatingCell(L, Record.Page3TableCol4Strs.at(Entry), Top, L.Xv);
  // The font is set again because the rating cells come between printing and measuring. The line
  // count must be taken at the size the description was printed in.
  Font({}, 10);
  return Top + MM(ScottishFeaturesRowHeightMM(WrappedLines(description, L.Xd, L.DescriptionWidth)));
}

void TableLine(double X1, double Y1, double X2, double Y2) {
  TPrintState &s = PrintState();
  s.ThickLines = false;
  s.PenWidth = RoundUp(MM(0.4) * s.PixelsPerInchX);
  s.PenColour = TableLineColour;
  PrintLine(X1, Y1, X2, Y2);
}

void CurrentRatingBand(const TFeaturesLayout &L, double &Y, bool Energy, double Value) {
  TPrintState &s = PrintState();
  const std::array<QColor, 7> &colours =
      Energy ? EnergyEfficiencyBandColours : EnvironmentalImpactBandColours;
  // Only the choice of colour uses the capped value; the text below prints the rating itself, so a
  // rating above 101 is still shown in full. The clamp keeps the index within the seven colours
  // whatever band number comes back.
  const int limited = std::min(RoundNonNegative(Value), 101);
  const int band = std::clamp(GetSAPBandNumber(limited) - 1, 0, 6);
  PrintFilledRect(colours.at(static_cast<std::size_t>(band)), L.X0, Y, L.X0 + L.W, Y + MM(7.5));
  Font({}, 12);
  s.FontColour = (Energy ? band < 2 : band > 4) ? Qt::white : Qt::black;
  if (Energy)
    PrintText(QStringLiteral("Current energy efficiency rating"), -1, false, L.Xa, Y + MM(2));
  else
    PrintTextWithSubscript(QStringLiteral("Current environmental impact (CO"),
                           QStringLiteral(") rating"), 12, L.Xa, Y + MM(2), 7, -1);
  Font({}, 12);
  PrintText(Format("%s %s", GetSAPBandLetter(Value), RoundNonNegativeAsStr(Value)), -1, false,
            Energy ? L.Xe : L.Xv, Y + MM(2));
  s.FontColour = Qt::black;
  // Moves the caller's position down by the height of the band, so two calls in a row stack
  // without a gap.
  Y += MM(7.5);
}

void DrawSummaryOfFeatures(EPCRecord &Record, bool SAP2005, const QString &PageText) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  SetBox();
  const double x0 = c.BoxLeft;
  const double w = c.BoxWidth;
  // The description column runs from 42 mm for 136 - 42 - 16 = 78 mm and so ends at 120, one
  // millimetre before the rule at 121. The rating centres at 136 and 166 lie midway in the columns
  // 121 to 151 and 151 to 181. The rules drawn further down use these same offsets and must be
  // moved along with them.
  const TFeaturesLayout L{x0,
                          w,
                          x0 + MM(3),
                          x0 + MM(42),
                          x0 + MM(136),
                          x0 + MM(166),
                          MM(136 - 42 - 16),
                          Record.EPCLanguage_id,
                          SAP2005};
  const double t = YMM(SAP2005 ? 55 : 60);

  s.TextAlign = TTextAlign::Left;
  const auto band = [&](double Top, const char *Heading) {
    Font({}, 12);
    s.FontColour = Qt::white;
    Band(x0, Top, x0 + w, Top + MM(7.5));
    PrintText(U(Heading), -1, false, x0 + MM(2), Top + MM(1));
    s.FontColour = Qt::black;
  };
  band(YMM(34), "Summary of this home's energy performance related features");
  Font({}, 10);
  double y = YMM(44);
  PrintWrappedText(y, U(SAP2005 ? FeaturesIntroWords : FeaturesIntroStars), true, x0, w, pfLeft);

  // Header row.
  PrintFilledRect(TableHeaderFillColour, x0, t, x0 + w, t + MM(10));
  Font({}, 10);
  PrintText(QStringLiteral("Element"), -1, false, L.Xa, t + MM(3));
  PrintText(QStringLiteral("Description"), -1, false, L.Xd, t + MM(3));
  s.TextAlign = TTextAlign::Centre;
  PrintText(QStringLiteral("Current performance"), -1, false, L.Xe + (L.Xv - L.Xe) / 2,
            t + MM(0.5));
  PrintText(QStringLiteral("Energy Efficiency"), -1, false, L.Xe, t + MM(5.5));
  PrintText(QStringLiteral("Environmental"), -1, false, L.Xv, t + MM(5.5));
  s.TextAlign = TTextAlign::Left;
  TableLine(x0, t, x0 + w, t);
  TableLine(x0, t + MM(10), x0 + w, t + MM(10));
  TableLine(x0 + MM(121), t + MM(5), x0 + w, t + MM(5));

  // Rows.
  y = t + MM(10);
  // A second main heating system is recognised by a description in entry 10, and on SAP 2005 pages
  // it is not looked at.
  const bool secondMain = !SAP2005 && !Record.Page3TableCol2Strs[10].isEmpty();
  for (std::size_t i = 0; i < 10; ++i) {
    const double r = y;
    Font({}, 10);
    PrintText(U(ElementNames[i]), L.Language, false, L.Xa, r + MM(1.5));
    y = FeaturesLine(L, Record, i, r);
    // Entries 10 and 11 hold the second system's heating and controls, hence i + 6 for rows 4 and
    // 5. They go into the same table row, without a rule between. Starting 1.5 mm higher cancels
    // the second line's top margin: with one line each, the first ends at r + 6.5, the second
    // starts at r + 5, its text lies at r + 6.5, and the row ends at r + 11.5.
    if (secondMain && (i == 4 || i == 5))
      y = FeaturesLine(L, Record, i + 6, y - MM(1.5));
    TableLine(x0, y, x0 + w, y);
  }
  // The vertical rules wait until the rows are done, because the height of the table depends on
  // how the descriptions wrapped. The rule between the two rating columns is drawn separately, as
  // it starts 5 mm lower, under the shared heading "Current performance".
  for (double x : {x0, x0 + MM(39), x0 + MM(121), x0 + w})
    TableLine(x, t, x, y);
  TableLine(x0 + MM(151), t + MM(5), x0 + MM(151), y);
  s.PenWidth = 0;
  s.PenColour = Qt::black;
  // Half the 0.4 mm width of the table rules, so the coloured band does not cover the last rule.
  y += MM(0.2);

  CurrentRatingBand(L, y, true, Record.BaseSAPValue);
  CurrentRatingBand(L, y, false, Record.BaseEIValue);

  // Notes box.
  s.ThickLines = false;
  s.PenWidth = RoundUp(MM(0.4) * s.PixelsPerInchX);
  s.PenColour = TableLineColour;
  TableLine(x0, y, x0 + w, y);
  TableLine(x0, y + MM(13), x0 + w, y + MM(13));
  TableLine(x0, y, x0, y + MM(13));
  TableLine(x0 + w, y, x0 + w, y + MM(13));
  s.PenWidth = 0;
  s.PenColour = Qt::black;
  y += MM(1);
  const double noteWidth = x0 + w - L.Xa - MM(1);
  const QString notes[] = {
      QStringLiteral("Thermal transmittance is a measure of the rate of heat loss through a "
                     "building fabric; the lower the value the better"),
      QStringLiteral("the energy performance."),
      QStringLiteral("Air permeability is a measure of the air tightness of a building; the lower "
                     "the value the better the air tightness.")};
  // All three notes share one size, the smallest that any of them needs to fit the width, starting
  // from 9 points. One long line therefore shrinks the others too, which keeps the box even. The
  // lines lie 4 mm apart within the 13 mm high box.
  int size = 9;
  for (const QString &note : notes)
    size = std::min(size, FitPrintFont(note, -1, {}, 9, noteWidth));
  Font({}, size);
  for (int n = 0; n < 3; ++n)
    PrintText(notes[n], -1, false, L.Xa, y + MM(4 * n));

  // Low and zero carbon sources, below the notes box when the table's rows have grown.
  const double lzcTop = std::max(YMM(169), y - MM(1) + MM(13) + MM(3));
  band(lzcTop, "Low and zero carbon energy sources");
  Font({}, 10);
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  // A copy, because the loop below uses the text up field by field and the record must keep its
  // list for later calls.
  QString sources = Record.zLowOrZeroCarbonEnergySources;
  QString paragraph = QStringLiteral("These are sources of energy (producing or providing "
                                     "electricity or hot water) which emit little or no carbon "
                                     "dioxide into the atmosphere.");
  if (sources.trimmed().isEmpty())
    paragraph += QStringLiteral(" There are none applicable to this home.");
  y = lzcTop + MM(10);
  PrintWrappedText(y, paragraph, true, x0, w, pfLeft);
  // The functions that print the sources get no position as an argument, so the end of the
  // paragraph is handed over through the context's cursor, and the line height through the print
  // state above.
  c.CursorX = x0;
  c.CursorY = y;
  bool first = true;
  // TakeField removes one field from the front of the list, which is what brings the loop to its
  // end. Blanks left after the last separator end it as well, so they do not print an empty
  // source.
  while (!sources.trimmed().isEmpty()) {
    const QString item = TakeField(sources, QChar(u'¬'));
    Font({}, 10);
    if (SAP2005)
      PrintLZCSourcesEW98(item, first, L.Language);
    else
      PrintLZCSourcesEW(item, first, L.Language);
  }
  s.ThickLines = true;
  EnergyReportFrame(Record, PageText);
  // The page leaves the context with the box it started from, whatever the calls in between did to
  // it.
  c.BoxLeft = x0;
  c.BoxWidth = w;
}

} // namespace

// ---- Low energy lighting evaluation ----

bool LowEnergyLightingImprovementUseful(double ImprovedSAPValue, double CurrentSAPValue) {
  // The 0.005 is a tolerance on the difference, so an improvement counts from about 0.445 points.
  // From 70.00 to 70.44 gives 0.445 against 0.45 and is not useful; 70.45 gives 0.455 and is. No
  // change, or a lower rating, answers false.
  return ImprovedSAPValue - CurrentSAPValue + 0.005 >= 0.45;
}

void EvaluateLowEnergyLightingV99(TSAP_V99_Dwelling &Dwelling) {
  // A SAP 2012 dwelling's lighting is calculated from its low energy outlets.
  const int outlets = Dwelling.getAI(AI_LowEnergyFixedLightingOutlets);
  EvaluateLowEnergyLighting(
      Dwelling,
      [](TSAP_V99_Dwelling &D) { D.RecalcV99(false, false, false, false, false, false, 0); },
      [](TSAP_V99_Dwelling &D) {
        TSAP_V99_Dwelling &r = Ratings(D);
        // The ratings dwelling is looked up inside this function, thus again after each
        // recalculation, and both values come from the same dwelling.
        return std::pair{getV99SAPvalue(r), getEIValue(r)};
      },
      [&](bool All) {
        // Setting the number of low energy outlets to the number of all fixed outlets makes this
        // input agree with the fraction of 1.0. The original count was read before the evaluation
        // began, so it can still be put back after the first run has changed it.
        Dwelling.SetAI(AI_LowEnergyFixedLightingOutlets,
                       All ? Dwelling.getAI(AI_FixedLightingOutlets) : outlets);
      });
}

void EvaluateLowEnergyLightingV98(TSAP_V98_Dwelling &Dwelling) {
  // For this version the fraction is the one input changed, so the function for the outlets does
  // nothing.
  EvaluateLowEnergyLighting(
      Dwelling, [](TSAP_V98_Dwelling &D) { D.RecalcV98(false, false, false); },
      [](TSAP_V98_Dwelling &D) {
        TSAP_V98_Dwelling &r = Ratings(D);
        return std::pair{r.getV98SAPvalue(), r.getEIValue()};
      },
      [](bool) {});
}

QString ScottishMainHeatingText(const TSAP_V98_Dwelling &Dwelling) {
  const TSAP_Data &data = *Dwelling.GetSAP_Data();
  const TSAP_V9x_Data &v9x = *Dwelling.GetSAP_V9x_Data();
  // The name of the main fuel is turned into a fuel record, which supplies the name used on
  // Scottish certificates. The cases below append it where the fuel adds information; storage
  // heaters, electric underfloor heating and the other systems are described without it.
  const QString fuel =
      GetV98FuelsRecord(GetV98FuelIDByName(v9x.PrimeFuelName(), true)).ScotEPCFuelName;
  // Kind is a format with one place for the emitter, so a boiler with radiators reads "Boiler and
  // radiators, " followed by the fuel, and a heat pump reads "Heat pump, radiators, ". An emitter
  // outside the listed ones still gives a complete text.
  const auto emitter = [&](const char *Kind) {
    switch (data.WetHeatingEmitter) {
    case id_WetEmmitterRadsz:
      return Format(Kind, QStringLiteral("radiators"));
    case id_WetUnderConcrete:
    case id_WetUnderChipBoardz:
    case id_WetUnderScreed:
      return Format(Kind, QStringLiteral("underfloor heating"));
    case id_FanCoilUnitsHeatEmmiters:
      return Format(Kind, QStringLiteral("fan coil units"));
    default:
      return Format(Kind, QStringLiteral("undefined heat emmiters"));
    }
  };
  switch (v9x.PrimeHeatingGroup) {
  case id_Wet:
    return (v9x.isHeatPump() ? emitter("Heat pump, %s") : emitter("Boiler and %s")) +
           QStringLiteral(", ") + fuel;
  case id_Storage:
    return QStringLiteral("Electric storage heaters");
  case id_WarmAir:
    return (v9x.isHeatPump() ? QStringLiteral("Warm air, heat pump") : QStringLiteral("Warm air")) +
           QStringLiteral(", ") + fuel;
  case id_Room:
    return QStringLiteral("Room heaters, ") + fuel;
  case id_zOtherHeatingSystemGroup:
    return v9x.PrimeTypeName();
  case id_zCommunityHeatingscheme:
    return QStringLiteral("Community scheme") +
           (data.FractionHeatFromCHP != 0 ? QStringLiteral(" with CHP") : QString()) +
           QStringLiteral(", ") + fuel;
  case id_ElectricUnderfloorHeating:
    return HeatingGroupName(id_ElectricUnderfloorHeating);
  default:
    // An unlisted heating group prints this text on the certificate instead of stopping the page.
    return QStringLiteral("Error finding heating system (drawpage)");
  }
}

double ScottishFeaturesRowHeightMM(int Lines) {
  // The first line takes 6.5 mm with its margins and every further one 5 mm, so three lines give
  // 16.5. Counts below 1 are treated as one line, so a row cannot collapse.
  return 6.5 + 5.0 * (std::max(1, Lines) - 1);
}

// ---- Pages ----

void PrintCertificateMainPage(EPCRecord &, int PageCount) {
  TCertificatePageContext &c = CertificatePageContext();
  // The cast answers null both without a dwelling and for one that is not a SAP 2009/2012
  // dwelling, and in either case nothing is drawn.
  auto *d = dynamic_cast<TSAP_V99_Dwelling *>(c.Dwelling);
  if (!d)
    return;
  // The evaluation comes before the check for a refusal, because its recalculations are what may
  // be refused. The ratings are read after it for the same reason: they are then the results of
  // the last run, made with the dwelling's own lighting.
  EvaluateLowEnergyLightingV99(*d);
  SetBox();
  if (DrewRefusedCalculation(*d))
    return;
  TSAP_V99_Dwelling &r = Ratings(*d);
  const TSAP_Data &data = *d->GetSAP_Data();
  TMainPageRatings ratings;
  ratings.CurrentSAP = getV99SAPrating(r);
  ratings.CurrentSAPText = getV99SAPratingAsStr(r, false);
  ratings.CurrentEI = getEIRating(r);
  ratings.ImprovedSAP = data.ImprovedSAPValue_101;
  ratings.ImprovedEI = data.ImprovedEIValue_101;
  ratings.EnergyPerM2 = r.GetSAP_Data()->TotalPrimaryEnergyPerm2;
  ratings.CO2PerM2 = data.BasekgOfCO2PerYearPerm2;
  DrawMainPage(*d, ratings, false, PageCount);
}

void PrintCertificateMainPage98(EPCRecord &) {
  TCertificatePageContext &c = CertificatePageContext();
  TSAP_V98_Dwelling *d = c.Dwelling;
  if (!d)
    return;
  EvaluateLowEnergyLightingV98(*d);
  SetBox();
  if (DrewRefusedCalculation(*d))
    return;
  TSAP_V98_Dwelling &r = Ratings(*d);
  const TSAP_Data &data = *d->GetSAP_Data();
  TMainPageRatings ratings;
  ratings.CurrentSAP = r.getV98SAPrating();
  ratings.CurrentSAPText = r.getV98SAPratingAsStr(false);
  ratings.CurrentEI = r.getEIRating();
  ratings.ImprovedSAP = data.ImprovedSAPValue_101;
  ratings.ImprovedEI = data.ImprovedEIValue_101;
  ratings.EnergyPerM2 = r.GetSAP_Data()->TotalPrimaryEnergyPerm2;
  // A community scheme with a share of its heat from CHP takes its emissions figure from a
  // different result box than other dwellings. Both conditions must hold, so a community scheme
  // with a fraction of 0 uses the ordinary box.
  const bool chp = d->GetSAP_V9x_Data()->PrimeHeatingGroup == id_zCommunityHeatingscheme &&
                   data.FractionHeatFromCHP != 0;
  ratings.CO2PerM2 = r.GetSAP_Data()->Box[chp ? 120 : 113];
  DrawMainPage(*d, ratings, true, 0);
}

void PrintEnergyReport(EPCRecord &Record, int PageCount) {
  DrawEnergyReport(Record, false, Format("Page 2 of %d", PageCount));
}

void PrintEnergyReport98(EPCRecord &Record) {
  DrawEnergyReport(Record, true, QStringLiteral("Page 2 of 5"));
}

void PrintSummaryOfFeatures(EPCRecord &Record, int PageCount) {
  DrawSummaryOfFeatures(Record, false, Format("Page 3 of %d", PageCount));
}

void PrintSummaryOfFeatures98(EPCRecord &Record) {
  DrawSummaryOfFeatures(Record, true, QStringLiteral("Page 3 of 5"));
}

std::function<void(int Index, int Count)> ScottishCertificatePages() {
  // The function captures nothing and reads the page context at each call, so it draws the
  // dwelling, record and version current at that moment. Index counts from 0, and an index above 2
  // draws nothing. Count reaches the later versions' pages only, as the SAP 2005 pages state their
  // total as fixed text.
  return [](int Index, int Count) {
    TCertificatePageContext &c = CertificatePageContext();
    if (!c.Dwelling || !c.Record)
      return;
    EPCRecord &record = *c.Record;
    const bool sap2005 = c.SAP2005;
    switch (Index) {
    case 0:
      if (sap2005)
        PrintCertificateMainPage98(record);
      else
        PrintCertificateMainPage(record, Count);
      break;
    case 1:
      if (sap2005)
        PrintEnergyReport98(record);
      else
        PrintEnergyReport(record, Count);
      break;
    case 2:
      if (sap2005)
        PrintSummaryOfFeatures98(record);
      else
        PrintSummaryOfFeatures(record, Count);
      break;
    default:
      break;
    }
  };
}
