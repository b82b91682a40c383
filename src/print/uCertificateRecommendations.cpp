// The recommendations page and the page about the cost effective measures of the certificate
// sets of the SAP 2005 and SAP 2009/2012 print runs.

#include "uCertificateRecommendations.h"

#include "SapTextCodes.h"
#include "Sap_Var.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uCertificate.h"
#include "uDelphiFormat.h"
#include "uEpcExternalDefinitions.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

using namespace CertificateDrawing;

namespace {

// Fills the heading row of the lower cost table. The further measures table has no heading row, so
// this colour appears once on the page at most.
const QColor RecommendationsHeadingFill(217, 227, 239);

// Decides whether the further measures table is drawn at all. The table's row loop relies on it:
// at least one row follows, so the rating boxes below the table have a measure's figures to show.
bool AnyFurther(const EPCRecord &r) {
  return r.SolarWaterHeatingUsefullImprovement_102 || r.PhotovoltaicsUsefullImprovement_103 ||
         r.WindTurbineUsefullImprovement_104;
}

// True when either section of the page lists something. The closing note about the two ratings
// depends on it and is left out when both sections say "None."
bool AnyMeasure(const EPCRecord &r) {
  return r.LEL_UsefullImprovement_101 || AnyFurther(r);
}

// An 8 mm heading band across the box with its top at Top [in].
void HeadingBand(double Top, const QString &Heading, int Language) {
  TPrintState &s = PrintState();
  const TCertificatePageContext &c = CertificatePageContext();
  PrintFilledRect(CertificateColour, c.BoxLeft, Top, c.BoxLeft + c.BoxWidth, Top + MM(8));
  // The font stays at size 12 when the band is done, while the text colour goes back to black.
  // Callers therefore set their own font before they print under the band.
  Font({}, 12);
  s.FontColour = Qt::white;
  PrintText(Heading, Language, false, c.BoxLeft + MM(2), Top + MM(1));
  s.FontColour = Qt::black;
}

// A paragraph of alternating English and Welsh fields, reduced for the language and wrapped
// across the box from Y, which it moves below the last line.
void Paragraph(double &Y, const QString &Text, int Language) {
  const TCertificatePageContext &c = CertificatePageContext();
  Font({}, 10);
  PrintWrappedText(Y, RecordStringToCommaList(Text, Language), true, c.BoxLeft, c.BoxWidth, pfLeft);
}

// ---- Recommendations ----

// The program's own wording of the long paragraphs; where no Welsh wording is held the English
// one prints on both pages.
const char *const LowerCostParagraph =
    "The measures below are cost effective. The performance ratings after improvements listed "
    "below are cumulative, that is they assume the improvements have been installed in the order "
    "that they appear in the table. The indicative costs are representative for most properties "
    "but may not apply in a particular case.";
// Used for Scotland in both print runs. It is English only, so it prints unchanged whatever the
// record's language.
const char *const LowerCostParagraphScotland =
    "The measures below are cost effective. The performance ratings after improvement listed "
    "below are cumulative, that is they assume the improvements have been installed in the order "
    "that they appear in the table. Further information about the measures is given later in "
    "this report. Before any work is carried out, check whether a building warrant is required, "
    "whether planning consent is needed and whether listed building restrictions apply. The "
    "indicative costs are representative for most properties but may not apply in a particular "
    "case.";
// Speaks of measures "in addition to those already specified", so it only fits a page that lists
// the lower cost measure. Without that measure DrawRecommendations prints a different
// introduction.
const char *const FurtherParagraph =
    "The further measures listed below should be considered in addition to those already "
    "specified if aiming for the highest possible standards for this home. However you should "
    "check the conditions in any covenants, planning conditions, warranties or sale contracts. "
    "The indicative costs are representative for most properties but may not apply in a "
    "particular case.";
const char *const FurtherParagraphScotland =
    "The further measures listed below should be considered in addition to those already "
    "specified if aiming for the highest possible standards for this home. However you should "
    "check the conditions in any covenants, planning conditions, warranties or sale contracts. A "
    "building warrant may be required for some of these measures, and planning consent or listed "
    "building consent may also be needed: check with your local authority before any work is "
    "carried out. If you are a tenant, check the terms of your lease and obtain approval from "
    "your landlord before undertaking any work. The indicative costs are representative for most "
    "properties but may not apply in a particular case.";
// Chosen for Northern Ireland in the SAP 2009/2012 run only. The SAP 2005 run prints the general
// FurtherParagraph there.
const char *const FurtherParagraphNorthernIreland =
    "The further measures listed below should be considered in addition to those already "
    "specified if aiming for the highest possible standards for this home. However you should "
    "check the conditions in any covenants, planning conditions, warranties or sale contracts. "
    "Building regulations apply to most measures, and building regulations approval and planning "
    "consent may be required for some of them. If you are a tenant, check the terms of your "
    "lease and obtain approval from your landlord before undertaking any work. The indicative "
    "costs are representative for most properties but may not apply in a particular case.";

// One row of a measures table. The pointers to members name the record fields of the row, so the
// same drawing code serves every measure: Record.*m.Saving reads the saving of whichever measure m
// describes. Text holds the English and Welsh names separated by "|".
struct TMeasure {
  const char *Text;
  bool EPCRecord::*Useful;
  QString EPCRecord::*Cost;
  double EPCRecord::*Saving;
  double EPCRecord::*Energy;
  double EPCRecord::*Environment;
};

// Stands apart from FurtherMeasures because it has a table of its own, with a heading row and a
// total, and takes the number 1 whenever it is listed.
const TMeasure LowEnergyLighting{
    "Low energy lighting for all fixed outlets|Goleuo ynni isel ar gyfer yr holl osodiadau "
    "sefydlog",
    &EPCRecord::LEL_UsefullImprovement_101,
    &EPCRecord::IndicativeCost_101,
    &EPCRecord::AnnualCostSaving_101,
    &EPCRecord::ImprovedSAPValue_101,
    &EPCRecord::ImprovedEIValue_101};

// The order here is the print order, and the ratings of the last useful entry end up in the
// enhanced rating boxes. DrawAboutMeasures walks the same three measures in its own arrays, so a
// reordering has to be made in both places or the numbers on the two pages will disagree.
const std::array<TMeasure, 3> FurtherMeasures{
    TMeasure{"Solar water heating|Gwresogi drwy ynni'r haul",
             &EPCRecord::SolarWaterHeatingUsefullImprovement_102, &EPCRecord::IndicativeCost_102,
             &EPCRecord::AnnualCostSaving_102, &EPCRecord::ImprovedSAPValue_102,
             &EPCRecord::ImprovedEIValue_102},
    TMeasure{"Solar photovoltaic panels, 2.5kWp|Paneli solar ffotofoltäig, 2.5 kWp",
             &EPCRecord::PhotovoltaicsUsefullImprovement_103, &EPCRecord::IndicativeCost_103,
             &EPCRecord::AnnualCostSaving_103, &EPCRecord::ImprovedSAPValue_103,
             &EPCRecord::ImprovedEIValue_103},
    TMeasure{"Wind turbine|Tyrbin gwynt", &EPCRecord::WindTurbineUsefullImprovement_104,
             &EPCRecord::IndicativeCost_104, &EPCRecord::AnnualCostSaving_104,
             &EPCRecord::ImprovedSAPValue_104, &EPCRecord::ImprovedEIValue_104}};

// Column positions of one version's tables, from the box left [mm]; Cost < 0: no cost column.
struct TColumns {
  // Centres of the columns, not their left edges, since the texts are printed through Centred. In
  // Columns98, for example, savings sits at 91, midway between the borders at 73 and 109.
  double Cost, Savings, Energy, Environment;
  // A negative entry marks an unused slot, which Borders skips. Columns98 needs three borders and
  // fills the fourth place with -1.
  std::array<double, 4> Borders;   // inner borders
  // Must repeat one of the values in Borders exactly, because the two are compared with ==. If
  // they differed, that line would start at the table top and cut through the heading that spans
  // both rating columns.
  double RatingsBorder;            // the inner border that starts below the ratings heading
  double MeasureWidth, TotalRight; // lower cost measure text width, "Total" right edge
  double HeadingHeight, HeadingTextTop;
  // Widths [mm] a heading centred in its column may take.
  double SavingsWidth, EnergyWidth, EnvironmentWidth, RatingsWidth;
};

// Initialised by position, so a new field in TColumns shifts the meaning of every later number in
// both tables. The drawing code picks the cost column by its SAP2005 flag and not by the sign of
// Cost, so the flag and the table have to be changed together.
const TColumns Columns99{82, 112, 140, 169, {67, 97, 124, 154}, 154, 60, 63, 15, 6, 24, 28, 22, 52};
const TColumns Columns98{-1, 91, 127, 163, {73, 109, 145, -1}, 145, 70, 70, 10, 4, 36, 36, 34, 70};

// One 7.5 mm box of a potential or enhanced rating at Y [in], filled with the band colour of
// the capped rounded value; the bands (1 A .. 7 G) before BlackFrom and from WhiteFrom print
// their texts in white.
void RatingBox(double Y, double Value, const QString &ValueText,
               const std::array<QColor, 7> &Colours, int BlackFrom, int WhiteFrom,
               bool Environmental, const QString &Label, const QString &Rest, double CentreMM,
               int Language) {
  TPrintState &s = PrintState();
  const TCertificatePageContext &c = CertificatePageContext();
  // Capping at 101 affects the choice of band only. A value of 104.6 takes the colour of 101,
  // while the number printed is whatever the caller put in ValueText.
  const int rounded = std::min(RoundNonNegative(Value), 101);
  // The clamp keeps the index into Colours between 0 and 6, whatever number the band look-up
  // gives.
  const int band = std::clamp(GetSAPBandNumber(rounded), 1, 7);
  PrintFilledRect(Colours.at(static_cast<std::size_t>(band - 1)), c.BoxLeft, Y,
                  c.BoxLeft + c.BoxWidth, Y + MM(7.5));
  Font({}, 12);
  // With BlackFrom 3 and WhiteFrom 8, bands 1 and 2 print in white and 3 to 7 in black, as no band
  // reaches 8. With 1 and 5, bands 1 to 4 print in black and 5 to 7 in white.
  s.FontColour = band < BlackFrom || band >= WhiteFrom ? Qt::white : Qt::black;
  s.TextAlign = TTextAlign::Left;
  if (Environmental) {
    // The label is split at the subscript: Label ends in "(CO" and Rest carries on after the small
    // figure. Energy boxes have no subscript and pass an empty Rest.
    PrintTextWithSubscript(Label, Rest, 12, c.BoxLeft + MM(3), Y + MM(2), 7, Language);
    // Sets the size again after the mixed-size text, so that the rating value prints at 12 as it
    // does in the energy boxes.
    Font({}, 12);
  } else {
    PrintText(Label, Language, false, c.BoxLeft + MM(3), Y + MM(2));
  }
  s.TextAlign = TTextAlign::Centre;
  PrintText(ValueText, -1, false, c.BoxLeft + MM(CentreMM), Y + MM(2));
  s.TextAlign = TTextAlign::Left;
  s.FontColour = Qt::black;
}

// Number comes in ready made because the tables round differently: the lower cost table uses
// RoundNonNegative or its string form, the further table RoundHalfAway. The band letter is worked
// out the same way for both, with the cap of 101 that RatingBox uses, so letter and colour agree.
// A value of 84.3 with "84" gives "B 84".
QString RatingText(double Value, const QString &Number) {
  return GetSAPBandLetter(std::min(RoundNonNegative(Value), 101)) + QLatin1Char(' ') + Number;
}

void TablePen() {
  TPrintState &s = PrintState();
  s.ThickLines = false;
  // MM gives inches, so the product is in device pixels. At 600 pixels per inch 0.4 mm comes to
  // 9.45, which rounds up to 10, and rounding up also keeps the line at least one pixel wide at
  // low resolutions.
  s.PenWidth = RoundUp(MM(0.4) * s.PixelsPerInchX);
  s.PenColour = TableLineColour;
}

// Counterpart of TablePen. The pen is shared print state, so a table that did not call this would
// pass its thick coloured lines on to whatever is drawn next.
void PenBack() {
  TPrintState &s = PrintState();
  s.PenWidth = 0;
  s.PenColour = Qt::black;
}

void LineAcross(double Y) {
  const TCertificatePageContext &c = CertificatePageContext();
  PrintLine(c.BoxLeft, Y, c.BoxLeft + c.BoxWidth, Y);
}

// Draws the two outer edges and the inner column lines. RatingsTop is where the line between the
// two rating columns begins: 5 mm down in the lower cost table, under the shared heading, and
// level with Top in the further table, which has no heading.
void Borders(const TColumns &k, double Top, double Bottom, double RatingsTop) {
  const TCertificatePageContext &c = CertificatePageContext();
  const double l = c.BoxLeft;
  PrintLine(l, Top, l, Bottom);
  PrintLine(l + c.BoxWidth, Top, l + c.BoxWidth, Bottom);
  for (double x : k.Borders) {
    if (x < 0)
      continue;
    // The exact comparison of doubles works because both values come from the same whole-number
    // literals in the column tables.
    PrintLine(l + MM(x), x == k.RatingsBorder ? RatingsTop : Top, l + MM(x), Bottom);
  }
}

// Goes back to left alignment afterwards, because the other print calls on the page take it as
// given and do not set it themselves.
void Centred(const QString &Text, int Language, double XMM, double Y) {
  TPrintState &s = PrintState();
  s.TextAlign = TTextAlign::Centre;
  PrintText(Text, Language, false, CertificatePageContext().BoxLeft + MM(XMM), Y);
  s.TextAlign = TTextAlign::Left;
}

// A column heading centred at XMM, made smaller where it would not fit the column's WidthMM.
void Heading(const QString &Text, int Language, double XMM, double Y, double WidthMM) {
  TPrintState &s = PrintState();
  // Kept as a copy because FitPrintFont may leave a smaller font set. Without the restore at the
  // end, one long heading would shrink all the headings printed after it.
  const TPrintFontSpec font = s.CanvasFont;
  // One millimetre of the width is held back so that the text does not touch the column lines; a
  // 30 mm column gives it 29 mm.
  FitPrintFont(Text, Language, font.Style, font.Size, MM(WidthMM - 1));
  Centred(Text, Language, XMM, Y);
  SetPrintFont(font);
}

} // namespace

std::int32_t RoundSavingToPounds(double Saving) {
  // Halves go away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
  const double r = std::round(Saving);
  // Written as a negated "in range" test so that NaN, which fails both comparisons, is rejected as
  // well. The limits are checked before the cast because converting an out of range double to an
  // integer is undefined behaviour. A saving of 2147483647.4 still passes, while 2147483647.5
  // rounds to 2147483648 and throws.
  if (!(r >= double(std::numeric_limits<std::int32_t>::min()) &&
        r <= double(std::numeric_limits<std::int32_t>::max())))
    throw std::range_error("Range check error");
  return static_cast<std::int32_t>(r);
}

namespace {

// Draws the whole page for both print runs, working downwards with y in inches. Each section
// starts where the one before ended, so a change of height in one moves everything below it. An
// exception from RoundSavingToPounds leaves the function halfway, with the table pen still set.
void DrawRecommendations(EPCRecord &Record, int Page, int PageCount, int Country, bool SAP2005) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  const int g = Record.EPCLanguage_id;
  const bool scotland = Country == id_Scotland;
  const bool ni = Country == id_NortherIreland;
  const TColumns &k = SAP2005 ? Columns98 : Columns99;
  const double l = c.BoxLeft;
  s.FontColour = Qt::black;
  s.TextAlign = TTextAlign::Left;

  // 1. Heading band.
  QString heading = U("Recommendations|Argymhellion");
  if (scotland)
    heading = SAP2005 ? U("Summary of this home’s energy performance related features")
                      : U("Recommended measures to improve this home’s energy performance");
  HeadingBand(YMM(31), heading, g);
  Font({}, 10);
  double y = YMM(41);

  // Running ratings, overwritten by each listed measure in turn because the improvements are
  // cumulative. If lighting gives 80 and solar water heating then gives 84, the potential box
  // shows 80 and the enhanced box 84.
  double energy = Record.BaseSAPValue;
  double environment = Record.BaseEIValue;

  // 2. Lower cost measures.
  if (Record.LEL_UsefullImprovement_101) {
    const TMeasure &m = LowEnergyLighting;
    // Parsed as Record.*(m.Energy): the member access on m comes first and yields the pointer that
    // is then applied to the record.
    energy = Record.*m.Energy;
    environment = Record.*m.Environment;
    Paragraph(y, U(scotland ? LowerCostParagraphScotland : LowerCostParagraph), g);
    const double top = y + MM(5);
    const double headingBottom = top + MM(k.HeadingHeight);
    PrintFilledRect(RecommendationsHeadingFill, l, top, l + c.BoxWidth, headingBottom);
    // Sizes differ within the heading row: bold 10 for the title, plain 9 for the column headings.
    // The headings pick up their starting size from the font set here in the print state, not from
    // an argument.
    Font(TFontStyle::Bold, 10);
    PrintText(SAP2005 ? U("Lower cost measures (up to £500)|Mesurau costau is (hyd at £500)")
                      : U("Lower cost measures|Mesurau costau is"),
              g, false, l + MM(3), top + MM(k.HeadingTextTop));
    Font({}, 9);
    if (!SAP2005)
      Heading(U("Indicative cost|Cost ddangosol"), g, k.Cost, top + MM(3), 30);
    Heading(U("Typical savings|Arbedion arferol"), g, k.Savings, top + MM(1), k.SavingsWidth);
    Heading(U("per year|y flwyddyn"), g, k.Savings, top + MM(5), k.SavingsWidth);
    if (SAP2005) {
      // The centre of 145 mm is the border between the two rating columns, since this heading
      // spans both of them. The other run does the same with its border at 154 mm.
      Heading(U("Performance ratings after improvements|Cyfraddiadau perfformiad yn dilyn y "
                "gwelliannau"),
              g, 145, top + MM(0.5), k.RatingsWidth);
      Heading(U("Energy Efficiency|Effeithlonrwydd ynni"), g, k.Energy, top + MM(5.5),
              k.EnergyWidth);
      Heading(U("Environmental impact|Effaith amgylcheddol"), g, k.Environment, top + MM(5.5),
              k.EnvironmentWidth);
    } else {
      Heading(U("Ratings after improvements|Cyfraddiadau yn dilyn y gwelliannau"), g, 154,
              top + MM(0.5), k.RatingsWidth);
      Heading(U("Energy|Effeithlonrwydd"), g, k.Energy, top + MM(5.5), k.EnergyWidth);
      Heading(U("efficiency|ynni"), g, k.Energy, top + MM(9.5), k.EnergyWidth);
      Heading(U("Environmental|Effaith"), g, k.Environment, top + MM(5.5), k.EnvironmentWidth);
      Heading(U("impact|amgylcheddol"), g, k.Environment, top + MM(9.5), k.EnvironmentWidth);
    }
    Font(TFontStyle::Bold, 10);
    TablePen();
    LineAcross(top);
    LineAcross(headingBottom);
    // The left border of the energy column, repeated from Borders in the column tables (109 and
    // 124). The rule drawn from here separates the shared ratings heading from the two column
    // headings under it and has to move when those borders move.
    const double ratingsLeft = SAP2005 ? 109 : 124;
    PrintLine(l + MM(ratingsLeft), top + MM(5), l + c.BoxWidth, top + MM(5));

    y = headingBottom + MM(3.5);
    // The wrapped measure name moves this copy, while y stays on the first line of the row, where
    // the figures are printed beside it.
    double below = y;
    // The number can be fixed at 1 because this table holds a single measure and comes before the
    // further ones.
    PrintWrappedText(below, QStringLiteral("1 ") + RecordStringToCommaList(U(m.Text), g), true,
                     l + MM(3), MM(k.MeasureWidth), pfLeft);
    if (!SAP2005) {
      // The cost column runs from 67 to 97 mm, so a limit of 28 mm leaves 1 mm free on either
      // side. The bold size 10 font is set again afterwards, as the fitted one may be smaller.
      FitPrintFont(Record.*m.Cost, -1, TFontStyle::Bold, 10, MM(28));
      Centred(Record.*m.Cost, -1, k.Cost, y);
      Font(TFontStyle::Bold, 10);
    }
    Centred(Format("£%0.0f", Record.*m.Saving), -1, k.Savings, y);
    Centred(RatingText(energy, RoundNonNegativeAsStr(energy)), -1, k.Energy, y);
    Centred(RatingText(environment, RoundNonNegativeAsStr(environment)), -1, k.Environment, y);
    // A measure text wrapped onto more lines than the row holds makes the row taller.
    y = std::max(y + MM(9.5), below + MM(1));
    LineAcross(y);
    y += MM(3.5);
    s.TextAlign = TTextAlign::Right;
    PrintText(U("Total|Cyfanswm"), g, false, l + MM(k.TotalRight), y);
    s.TextAlign = TTextAlign::Left;
    // The total repeats the saving of the lighting measure, the only row in this table. A second
    // lower cost measure would need a real sum here.
    Centred(Format("£%0.0f", Record.*m.Saving), -1, k.Savings, y);
    y += MM(6.5);
    LineAcross(y);
    // Drawn after the rows because the bottom edge is unknown until the height of the measure name
    // has been settled.
    Borders(k, top, y, top + MM(5));
    PenBack();

    // Half the 0.4 mm width of the table lines, so that the filled box starts clear of the bottom
    // rule.
    y += MM(0.2);
    RatingBox(y, energy, RatingText(energy, RoundNonNegativeAsStr(energy)),
              EnergyEfficiencyBandColours, 3, 8, false,
              U("Potential energy efficiency rating|Cyfraddiad effeithlonrwydd ynni potensial"),
              QString(), k.Energy, g);
    y += MM(7.5);
    RatingBox(y, environment,
              RatingText(environment, QString::number(RoundNonNegative(environment))),
              EnvironmentalImpactBandColours, 1, 5, true,
              U("Potential environmental impact (CO|Cyfraddiad effaith amgylcheddol (CO"),
              U(") rating|) potensial"), k.Environment, g);
    y += MM(7.5);
  } else {
    PrintText(U("None.|Dim."), g, false, l, y);
    y += MM(5);
  }

  // 3. Further measures band.
  y += MM(12);
  HeadingBand(y,
              U("Further measures to achieve even higher standards|Mesurau pellach er mwyn "
                "cyrraedd safonau hyd yn oed yn uwch"),
              g);
  // The band is 8 mm high, which leaves 2 mm between it and the text.
  y += MM(10);
  Font({}, 10);

  // 4. Further measures.
  if (AnyFurther(Record)) {
    // The long paragraphs refer back to measures already specified, so they need the lighting
    // measure to be listed. Without it the page uses a shorter introduction with no such
    // reference, the same for every country.
    if (Record.LEL_UsefullImprovement_101) {
      const char *text = FurtherParagraph;
      if (scotland)
        text = FurtherParagraphScotland;
      else if (ni && !SAP2005)
        text = FurtherParagraphNorthernIreland;
      Paragraph(y, U(text), g);
    } else {
      PrintText(U("The measures listed below should be considered if aiming for the highest "
                  "possible standards for this home."),
                g, false, l, y);
      y += MM(4);
      double below = y;
      PrintWrappedText(below,
                       U("However you should check the conditions in any covenants, planning "
                         "conditions, warranties or sale contracts."),
                       true, l, c.BoxWidth, pfLeft);
      y = below;
    }
    const double top = y + MM(5);
    y = top;
    TablePen();
    LineAcross(top);
    // Numbering carries on from the lower cost table. With lighting, solar water heating and a
    // wind turbine listed they become 1, 2 and 3, and the explanations page arrives at the same
    // numbers.
    int number = Record.LEL_UsefullImprovement_101 ? 2 : 1;
    Font({}, 10);
    for (const TMeasure &m : FurtherMeasures) {
      // The parentheses are needed: ! binds tighter than .*, so without them it would be applied
      // to the record instead of the flag.
      if (!(Record.*m.Useful))
        continue;
      energy = Record.*m.Energy;
      environment = Record.*m.Environment;
      // The 3.5 mm here and the 6.5 mm after the figures make each row 10 mm high. Measure names
      // are printed on one line without wrapping, so a longer name would run into the next column.
      y += MM(3.5);
      PrintText(Format("%d %s", number, RecordStringToCommaList(U(m.Text), g)), -1, false,
                l + MM(3), y);
      if (!SAP2005) {
        // A wide cost range shrinks to stay inside its 30 mm column.
        FitPrintFont(Record.*m.Cost, -1, {}, 10, MM(28));
        Centred(Record.*m.Cost, -1, k.Cost, y);
        Font({}, 10);
      }
      // %d needs an integer, hence the checked conversion, which throws for a saving that does not
      // fit 32 bits.
      Centred(Format("£%d", RoundSavingToPounds(Record.*m.Saving)), -1, k.Savings, y);
      Centred(RatingText(energy, QString::number(RoundHalfAway(energy))), -1, k.Energy, y);
      Centred(RatingText(environment, QString::number(RoundHalfAway(environment))), -1,
              k.Environment, y);
      y += MM(6.5);
      LineAcross(y);
      ++number;
    }
    // Passing top twice makes the line between the rating columns run the full height, as there is
    // no heading for it to avoid.
    Borders(k, top, y, top);
    PenBack();

    y += MM(0.2);
    // After the loop energy and environment hold the figures of the last useful measure, which
    // include those listed before it.
    RatingBox(y, energy, RatingText(energy, QString::number(RoundHalfAway(energy))),
              EnergyEfficiencyBandColours, 3, 8, false,
              U("Enhanced energy efficiency rating|Cyfraddiad effeithlonrwydd ynni uwch"),
              QString(), k.Energy, g);
    y += MM(7.5);
    // Band 5 keeps black text in this box, whereas the potential environmental box above turns to
    // white from band 5 on.
    RatingBox(y, environment, RatingText(environment, QString::number(RoundHalfAway(environment))),
              EnvironmentalImpactBandColours, 1, 6, true,
              U("Enhanced environmental impact (CO|Cyfraddiad effaith amgylcheddol (CO"),
              U(") rating|) uwch"), k.Environment, g);
    y += MM(7.5);
  } else {
    PrintText(U("None.|Dim"), g, false, l, y);
  }

  // 5. Closing note.
  if (AnyMeasure(Record)) {
    Font({}, 10);
    y += MM(10);
    PrintText(U("Improvements to the energy efficiency and environmental impact ratings will "
                "usually be in step with each other.|Bydd gwelliannau i’r cyfraddiadau "
                "effeithlonrwydd ynni ac effaith amgylcheddol fel arfer yn dod yn sgil ei "
                "gilydd."),
              g, false, l, y);
    y += MM(4);
    PrintText(U("However, they can sometimes diverge because reduced energy costs are not always "
                "accompanied by a|Serch hynny, gallant weithiau ddargyfeirio gan nad yw costau "
                "ynni is bob amser yn cynhyrchu llai o allyriadau"),
              g, false, l, y);
    y += MM(4);
    // The last line of the note needs a subscript and so cannot go through PrintText like the two
    // lines before it. The three lines are broken by hand at 4 mm spacing, and a change of wording
    // means breaking them again.
    PrintTextWithSubscript(U("reduction in carbon dioxide (CO|carbon deuocsid (CO"),
                           U(") emissions.|)."), 10, l, y, 5, g);
  }

  // 6. Page header and number.
  PrintPageHeaderEW(Record, U("Recommendations|Argymhellion"), scotland, g);
  PrintPageNumberEW(Page, PageCount, g);
  s.FontColour = Qt::black;
  s.TextAlign = TTextAlign::Left;
  // Hands the end of the drawn content on through the shared page context.
  c.CursorY = y;
}

} // namespace

void PrintRecommendationsEW(EPCRecord &Record, int Page, int PageCount, int Country) {
  DrawRecommendations(Record, Page, PageCount, Country, false);
}

void PrintRecommendationsEW98(EPCRecord &Record, int Page, int PageCount, int Country) {
  DrawRecommendations(Record, Page, PageCount, Country, true);
}

// ---- About the cost effective measures ----

namespace {

// Program's own wording where the Welsh is not held; a text without "|" prints on both pages.
const char *const LowerCostExplanation =
    "These measures are relatively inexpensive to install and are worth tackling first. The "
    "indicative costs of measures included earlier in this EPC include the costs of professional "
    "installation in most cases. Some of them may be installed as DIY projects. DIY is not always "
    "straightforward, and sometimes there are health and safety risks, so take advice before "
    "carrying out DIY improvements. Ask an installer for a quotation before any work is started.";

// Broken by hand to the width of the box, because the SAP 2005 page prints them one at a time
// without wrapping. The later run wraps LowerCostExplanation instead.
const char *const LowerCostLines98[3] = {
    "These measures are relatively inexpensive to install and are worth tackling first. Some of "
    "them may be installed",
    "as DIY projects. DIY is not always straightforward, and sometimes there are health and "
    "safety risks, so take",
    "advice before carrying out DIY improvements.|peryglon iechyd a diogelwch, felly cymerwch "
    "gyngor cyn mynd ati i wneud y gwelliannau hyn eich hun."};

// Fixed lines printed without wrapping. The last one starts with the separator, so it has words on
// the Welsh page only, yet y advances past it in both languages. Northern Ireland in the SAP
// 2009/2012 run uses just the first line and then its own text.
const char *const FurtherLines[5] = {
    "Further measures that could deliver even higher standards for this home. You should check "
    "the conditions in",
    "any covenants, planning conditions, warranties or sale contracts before undertaking any of "
    "these measures. If",
    "you are a tenant, before undertaking any work you should check the terms of your lease and "
    "obtain approval",
    "from your landlord if the lease either requires it, or makes no express provision for such "
    "work.|cymeradwyaeth eich landlord os yw’r brydles yn dweud bod rhaid ichi ei chael neu os "
    "nad yw’r brydles yn",
    "|darparu’n unswydd ar gyfer gwaith o’r fath."};

// Printed for Northern Ireland only. The SAP 2005 page replaces the last line with a shorter one
// that leaves out the sentence on grants.
const char *const BuildingRegulationLines[4] = {
    "Building regulations apply to most measures. Building regulations approval and planning "
    "consent may be",
    "required for some measures. If you are a tenant, before undertaking any work you should "
    "check the terms of",
    "your lease and obtain approval from your landlord if the lease either requires it, or makes "
    "no express provision",
    "for such work. Also check with the Energy Saving Trust or your local council to see if any "
    "grants are available."};

// Keys for the title and text look-up, matched by position with the useful array in
// DrawAboutMeasures: entry n belongs to flag n.
constexpr std::array<int, 3> FurtherRecommendations{19, 34, 44};

// The advice items: a first line and its continuations ("" ends the list).
struct TAdviceItem {
  const char *First;
  // Unused places hold nullptr, which AdviceItem skips before it converts the text. An item with a
  // single line leaves both null.
  std::array<const char *, 2> More;
};

const TAdviceItem ConservatoryScotland{"If you have a conservatory or sunroom, avoid heating it in "
                                       "order to use it in cold weather and close doors ",
                                       {"between the conservatory and dwelling.", nullptr}};
const TAdviceItem Conservatory{
    "The dwelling has a conservatory with heating provided to it. Because of its high glazed "
    "area it has high",
    {"heat losses; restrict the heating of the conservatory to times when it is being used and "
     "to a reasonable|golli; peidiwch â chynhesu’r ystafell haul pan nad yw’n cael ei defnyddio "
     "a chadwch at",
     "temperature level.|dymheredd rhesymol."}};
const TAdviceItem AirConditioning{
    "The dwelling has an air conditioning system, which has not been taken into account in "
    "calculating the",
    {"energy ratings. Use it to the minimum extent needed.|Defnyddiwch gyn lleied arni ag y bydd "
     "ei angen.",
     nullptr}};
const TAdviceItem HotWater{"Make sure your hot water is not too hot - a cylinder thermostat "
                           "need not normally be higher than 60°C.",
                           {nullptr, nullptr}};
const TAdviceItem Lights{
    "Turn off lights when not needed and do not leave appliances on standby. Remember not to "
    "leave|Diffodd goleuadau pan nad oes eu hangen, a pheidio gadael peiriannau/offer ar "
    "‘standby’. Cofiwch beidio â",
    {"chargers (e.g. for mobile phones) turned on when you are not using them.|gadael gwefrydd "
     "(ee ar gyfer ffôn symudol) ymlaen pan nad ydych yn ei ddefnyddio.",
     nullptr}};
const TAdviceItem Curtains{"Close your curtains at night to reduce heat escaping through the "
                           "windows.|Cau’r llenni yn ystod y nos i leihau ar y gwres sy’n dianc "
                           "drwy’r ffenestri.",
                           {nullptr, nullptr}};
const TAdviceItem WashingEnglish{
    "If you're not filling up the washing machine, tumble dryer or dishwasher, use the half-load "
    "or economy",
    {"programme. Minimise the use of tumble dryers and dry clothes outdoors where possible.",
     nullptr}};
const TAdviceItem WashingBilingual{"If you're not filling up the washing machine, tumble dryer "
                                   "or dishwasher, use the half-load or economy",
                                   {"programme.|llwyth neu’r rhaglen ddarbodus.", nullptr}};

// One continuation line at (L + 4 mm, y); a line with nothing for the language leaves no gap.
void Continuation(const QString &Text, int Language) {
  TCertificatePageContext &c = CertificatePageContext();
  if (SelectLanguageField(Text, Language).isEmpty())
    return;
  PrintText(Text, Language, false, c.BoxLeft + MM(4), c.CursorY);
  c.CursorY += MM(4);
}

// Prints at the cursor in the page context, so CursorX, CursorY and the line height must be set
// first, as DrawAdvice does. The first line goes through PrintLZCSourcesEW, and the others follow
// with a 4 mm indent.
void AdviceItem(const TAdviceItem &Item, int Language) {
  bool first = false;
  PrintLZCSourcesEW(U(Item.First), first, Language);
  for (const char *more : Item.More)
    if (more)
      Continuation(U(more), Language);
}

// The advice section from Y [in]; the cursor ends below the last item.
void DrawAdvice(double Y, int Country, bool SAP2005, const EPCRecord &Record) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  const int g = Record.EPCLanguage_id;
  // The Scottish conservatory advice belongs to the later run. In the SAP 2005 run Scotland falls
  // through to the test on the record like the other countries.
  const bool scotland = Country == id_Scotland && !SAP2005;
  const bool englishWashing = (Country == id_Scotland || Country == id_NortherIreland) && !SAP2005;
  HeadingBand(Y, U("What can I do today?|Beth galla ei wneud heddiw?"), g);
  double y = Y + MM(11);
  Font({}, 10);
  PrintText(U("Actions that will save money and reduce the impact of your home on the environment "
              "include:|Mae’r camau a fydd yn arbed arian ac yn lleihau effaith eich cartref ar yr "
              "amgylchedd yn cynnwys:"),
            g, false, c.BoxLeft, y);
  y += MM(5);
  // The items advance by the height of their own font, whatever the page drew before.
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  c.CursorX = c.BoxLeft;
  c.CursorY = y;

  bool first = false;
  PrintLZCSourcesEW(U("Ensure that you understand the dwelling and how its energy systems are "
                      "intended to work so as to obtain"),
                    first, g);
  // This continuation contains a subscript, so it cannot use Continuation. It copies that
  // function's 4 mm indent and 4 mm advance by hand, and sets the plain size 10 font again after
  // the mixed sizes.
  PrintTextWithSubscript(U("the maximum benefit in terms of reducing energy use and CO|sicrhau’r "
                           "fantais fwyaf posibl o ran lleihau’r ynni sy’n cael ei ddefnyddio a’r "
                           "allyriannau CO"),
                         U(")  emissions. The papers you are given by|. Bydd y"), 10,
                         c.BoxLeft + MM(4), c.CursorY, 5, g);
  Font({}, 10);
  c.CursorY += MM(4);
  Continuation(U("the builder and the warranty provider will help you in this.|papurau gewch chi "
                 "gan yr adeiladwr a darparwr y gwarantiad yn eich helpu yn hyn o beth."),
               g);
  // Scotland gets the conservatory advice whatever the record says. Elsewhere it depends on a
  // separated conservatory with a fixed heater.
  if (scotland)
    AdviceItem(ConservatoryScotland, g);
  else if (Record.SeparatedConservatoryWithFixedHeater)
    AdviceItem(Conservatory, g);
  if (Record.DwellingHasFixedAirConditioning)
    AdviceItem(AirConditioning, g);
  PrintLZCSourcesEW(U("Check that your heating system thermostat is not set too high (in a home, "
                      "21°C in the living room is"),
                    first, g);
  Continuation(U("suggested) and use the timer to ensure you only heat the building when "
                 "necessary.|ystafell fyw) a defnyddio’r amserwr er mwyn sicrhau mai dim ond pan "
                 "fydd angen y byddwch yn gwresogi’r"),
               g);
  // Welsh needs one more line than English for this item.
  Continuation(U("|adeilad."), g);
  if (Record.EPCHasHotWaterTank)
    AdviceItem(HotWater, g);
  AdviceItem(Lights, g);
  AdviceItem(Curtains, g);
  AdviceItem(englishWashing ? WashingEnglish : WashingBilingual, g);
}

// Stands at a fixed height near the foot of the page, whatever was drawn above. The page height
// limit in DrawAboutMeasures is what keeps the advice from growing down into it.
void DrawFootnote(int Language) {
  TPrintState &s = PrintState();
  const TCertificatePageContext &c = CertificatePageContext();
  s.PenColour = Qt::black;
  s.PenWidth = 0;
  // Placed on the paper itself, without the printer offset.
  PrintLine(c.BoxLeft, MM(265), c.BoxLeft + c.BoxWidth, MM(265));
  Font({}, 8);
  PrintText(U("¹ For information on approved competent persons schemes enter ‘existing competent "
              "person schemes’ into an internet search engine or"),
            Language, false, c.BoxLeft, MM(267));
  const QString phone = CertificateAdviceLinePhone();
  const QString contact = QStringLiteral("contact your local Energy Saving Trust advice centre");
  // Without a telephone number the sentence closes after "centre". With one it goes on as "centre
  // on", the number and a full stop.
  PrintText(phone.isEmpty() ? contact + QStringLiteral(".")
                            : contact + QStringLiteral(" on ") + phone + QStringLiteral("."),
            -1, false, c.BoxLeft, MM(271));
}

// Draws the explanations when asked, then the advice section if enough of the page is left. The
// result says whether the advice was printed. A call with Explanations false starts the advice at
// the top of the page, where it has room, so a false result can be followed by such a call.
bool DrawAboutMeasures(EPCRecord &Record, int Page, int PageCount, bool Explanations, int Country,
                       bool SAP2005) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  const int g = Record.EPCLanguage_id;
  const bool welsh = g == 1;
  const bool scotland = Country == id_Scotland;
  const bool ni = Country == id_NortherIreland;
  const auto country = static_cast<Countries>(Country);
  const TEpcExternalDefinitions &texts = TEpcExternalDefinitions::Instance();
  const double l = c.BoxLeft;
  const double w = c.BoxWidth;
  s.FontColour = Qt::black;
  s.TextAlign = TTextAlign::Left;
  double y = YMM(31);

  // The three helpers capture y by reference and move it on, so the order of calls is the layout.
  // The text is already in the right language here, hence -1 in place of a language.
  const auto bold = [&](const QString &Text) {
    Font(TFontStyle::Bold, 10);
    PrintText(Text, -1, false, l, y);
    y += MM(5);
    Font({}, 10);
  };
  const auto wrapped = [&](const QString &Text) {
    Font({}, 10);
    PrintWrappedText(y, Text, true, l, w, pfLeft);
  };
  // Prints one line without wrapping, so its texts have to be broken to the box width beforehand.
  // An advance of 0 leaves the spacing to the caller.
  const auto line = [&](const char *Text, double AdvanceMM) {
    Font({}, 10);
    PrintText(U(Text), g, false, l, y);
    y += MM(AdvanceMM);
  };

  if (Explanations) {
    HeadingBand(y,
                U("About the cost effective measures to improve this home's performance "
                  "ratings|Ynghylch y mesurau cost effeithiol i wella ar gyfraddiadau "
                  "perfformiad y cartref hwn"),
                g);
    y = YMM(SAP2005 ? 42 : 40);
    if (Record.LEL_UsefullImprovement_101) {
      Font(TFontStyle::Bold, 10);
      PrintText(U("Lower cost measures (typically up to £500 each)|Mesurau costau is (fel arfer "
                  "hyd at £500 yr un)"),
                g, false, l, y);
      y += MM(5);
      if (SAP2005) {
        for (std::size_t n = 0; n < 3; ++n)
          line(LowerCostLines98[n], n < 2 ? 4 : 5);
      } else {
        wrapped(RecordStringToCommaList(U(LowerCostExplanation), g));
      }
      y += MM(1);
      // The key 35 fetches the title here and the matching text on the next line; the two calls
      // have to use the same one.
      bold(Format("1 %s", texts.GetEPCRecommendationTitle(country, 35, welsh)));
      wrapped(texts.GetEPCRecommendationText(country, 35, welsh));
      y += MM(2);
    } else {
      line("Not applicable|Anghymwys", 0);
      // Below the line the text takes, so that the band does not cover it.
      y += SAP2005 ? MM(6) : PrintTextHeight(QStringLiteral("Xy")) + MM(2);
    }
    HeadingBand(y,
                SAP2005 ? U("About the further measures achieve even higher standards|"
                            "Ynghylch y mesurau pellach i gyrraedd safonau hyd yn oed yn uwch")
                        : U("About the further measures to achieve even higher standards|"
                            "Ynghylch y mesurau pellach i gyrraedd safonau hyd yn oed yn uwch"),
                g);
    y += MM(10);
    const double after = SAP2005 ? 6 : 4;
    if (AnyFurther(Record)) {
      if (ni && !SAP2005) {
        line(FurtherLines[0], 4);
        // Ends the sentence at "these measures", where FurtherLines would go on to the advice for
        // tenants. That advice is part of the building regulation lines printed next and would
        // otherwise appear twice.
        line("any covenants, planning conditions, warranties or sale contracts before "
             "undertaking any of these measures.",
             6);
        for (std::size_t n = 0; n < 4; ++n)
          line(BuildingRegulationLines[n], n == 3 ? 6 : 4);
      } else {
        // Spacing after each of the five lines. The runs differ in the last value alone, which
        // gives 24 mm in all for SAP 2005 and 23 mm for the later one.
        const std::array<double, 5> advance =
            SAP2005 ? std::array<double, 5>{4, 5, 5, 5, 5} : std::array<double, 5>{4, 5, 5, 5, 4};
        for (std::size_t n = 0; n < 5; ++n)
          line(FurtherLines[n], advance.at(n));
        if (ni) {
          for (std::size_t n = 0; n < 4; ++n)
            line(n == 3 ? "for such work." : BuildingRegulationLines[n], n == 3 ? 5 : 4);
        }
      }
      // Same order as FurtherRecommendations and as the rows on the recommendations page. The
      // number grows only for useful measures, so the headings here carry the numbers of the
      // table.
      const bool useful[3] = {Record.SolarWaterHeatingUsefullImprovement_102,
                              Record.PhotovoltaicsUsefullImprovement_103,
                              Record.WindTurbineUsefullImprovement_104};
      int number = Record.LEL_UsefullImprovement_101 ? 2 : 1;
      for (std::size_t n = 0; n < 3; ++n) {
        if (!useful[n])
          continue;
        const int rec = FurtherRecommendations.at(n);
        bold(Format("%d %s", number++, texts.GetEPCRecommendationTitle(country, rec, welsh)));
        wrapped(texts.GetEPCRecommendationText(country, rec, welsh));
        y += MM(after);
      }
    } else {
      line("Not applicable|Anghymwys", 0);
      y += SAP2005 ? MM(after) : PrintTextHeight(QStringLiteral("Xy")) + MM(after);
    }
  }

  // The limit is measured on the paper itself, without the printer offset.
  const double limit = MM(ni && !SAP2005 ? 205 : 170);
  const bool advice = y <= limit;
  if (advice)
    DrawAdvice(y, Country, SAP2005, Record);
  // The footnote goes with the explanations and is drawn even when the advice did not fit. A page
  // that carries the advice alone has none.
  if (Explanations && (SAP2005 || !ni))
    DrawFootnote(g);
  // The Scottish header is drawn with language 0 even for a Welsh record, while the page number
  // keeps the record's language.
  PrintPageHeaderEW(Record, U("Recommendations|Argymhellion"), scotland, scotland ? 0 : g);
  PrintPageNumberEW(Page, PageCount, g);
  s.FontColour = Qt::black;
  s.TextAlign = TTextAlign::Left;
  return advice;
}

} // namespace

// Returns false when the explanations left too little room and the advice was not drawn.
bool PrintAboutCostEffectiveMeasuresEW(EPCRecord &Record, int Page, int PageCount,
                                       bool Explanations, int Country) {
  return DrawAboutMeasures(Record, Page, PageCount, Explanations, Country, false);
}

bool PrintAboutCostEffectiveMeasuresEW98(EPCRecord &Record, int Page, int PageCount,
                                         bool Explanations, int Country) {
  return DrawAboutMeasures(Record, Page, PageCount, Explanations, Country, true);
}

// Registers the two page printers as callbacks. They capture nothing and read the page context at
// the time of the call, so the record and the SAP2005 flag in force while printing decide which
// version is drawn.
bool InstallRecommendationPages(TCertificateLaterPages &Pages) {
  Pages.Recommendations = [](int Page, int Count, int Country) {
    const TCertificatePageContext &c = CertificatePageContext();
    if (!c.Record)
      return;
    if (c.SAP2005)
      PrintRecommendationsEW98(*c.Record, Page, Count, Country);
    else
      PrintRecommendationsEW(*c.Record, Page, Count, Country);
  };
  Pages.AboutCostEffectiveMeasures = [](int Page, int Count, bool FirstPart, int Country) {
    const TCertificatePageContext &c = CertificatePageContext();
    // With no record there is nothing to draw, and true reports the advice as dealt with, so a
    // caller that repeats the page until the advice is printed does not keep trying.
    if (!c.Record)
      return true;
    return c.SAP2005
               ? PrintAboutCostEffectiveMeasuresEW98(*c.Record, Page, Count, FirstPart, Country)
               : PrintAboutCostEffectiveMeasuresEW(*c.Record, Page, Count, FirstPart, Country);
  };
  return true;
}
