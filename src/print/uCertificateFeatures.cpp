// The summary-of-features certificate page of the SAP 2009/2012 and SAP 2005 print runs.

#include "uCertificateFeatures.h"

#include "SapTextCodes.h"
#include "Sap_Var.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uCertificate.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>

using namespace CertificateDrawing;

namespace {

const QColor FeaturesHeadingFill(217, 227, 239);

// Table columns [mm from the box left].
constexpr double ElementX = 3;
// Description text starts 3 mm inside the vertical rule at 39 mm and, at 78 mm wide, ends at 120
// mm, 1 mm short of the rule at 121 mm. Move these numbers together with the rules in
// DrawFeaturesTable.
constexpr double DescriptionX = 42;
constexpr double DescriptionWidth = 78;
// Middle of the 30 mm column between the rules at 121 and 151 mm. EnvironmentCentre lies the same
// 15 mm beyond the 151 mm rule.
constexpr double EnergyCentre = 136;
constexpr double EnvironmentCentre = 166;

// Index of the second main heating system in the record's Page3Table columns, after the ten named
// rows 0 to 9. Its controls follow at index 11, so those columns need twelve entries when sub-rows
// are drawn.
constexpr int SecondHeatingRow = 10;

// The order is the index order of the record's Page3Table columns, and the positions of "Main
// heating" (4) and "Main heating controls" (5) decide where sub-rows go. The text before the bar
// is English, the text after it Welsh.
const char *const ElementNames[10] = {"Walls|Waliau",
                                      "Roof|To",
                                      "Floor|Llawr",
                                      "Windows|Ffenestri",
                                      "Main heating|Prif ddull o wresogi",
                                      "Main heating controls|Prif offer rheoli gwres",
                                      "Secondary heating|Gwres eilaidd",
                                      "Hot water|Dŵr poeth",
                                      "Lighting|Goleuo",
                                      "Air tightness|Aerglosrwydd"};

const char *const SummaryHeading = "Summary of this home's energy performance related features|"
                                   "Crynodeb o nodweddion y cartref hwn sy’n gysylltiedig â’i "
                                   "berfformiad ynni";
const char *const LZCHeading =
    "Low and zero carbon energy sources|Ffynonellau ynni carbon isel a dim carbon";

// Has no Welsh half, unlike the other texts here, and is printed when the country is Northern
// Ireland.
const char *const IntroductionNI =
    "The following is an assessment of the key individual elements that have an impact on this "
    "home's performance rating. Each element is assessed by the national calculation "
    "methodology; 1 star means least efficient and 5 stars means most efficient.";
// The Welsh paragraph keeps its opening words.
const char *const Introduction99 =
    "The table below gives an assessment of the key individual elements that have an impact on "
    "this home’s energy and environmental performance. Each element is rated by the national "
    "calculation methodology from one star, the least efficient, to five stars, the most "
    "efficient, first for its energy efficiency and then for its environmental impact. A dash "
    "shows an element that is not rated. The ratings describe how each element is designed or "
    "built; they do not describe its physical condition or how well it is maintained.|"
    "Mae’r tabl isod yn rhoi asesiad o’r elfennau unigol allweddol";
const char *const Introduction98 =
    "The following is an assessment of the key individual elements that have an impact on this "
    "home's performance rating. Each element is assessed against the following scale: Compliant "
    "/ Average / Good / Very good. The description of each element is shown with its rating for "
    "energy efficiency and for environmental impact. An element rated Compliant meets the "
    "standard the building regulations set for it; no rating describes its physical condition.";

// The first two entries are one sentence split over two printed lines, in both languages, so they
// must stay adjacent. The third is printed only when DrawNotesBox is told the dwelling was air
// tested.
const char *const NoteLines[3] = {
    "Thermal transmittance is a measure of the rate of heat loss through a building fabric; the "
    "lower the value the better|Mae trawsyriannedd thermol yn fesur o gyflymder colli gwres "
    "drwy elfen mewn adeilad; isaf yn y byd y bo’r gwerth, gorau",
    "the energy performance.|yn y byd yw’r perfformiad ynni.",
    "Air permeability is a measure of the air tightness of a building; the lower the value the "
    "better the air tightness.|Mae athreiddedd aer yn fesur o ba mor aerglos yw adeilad; isaf yn "
    "y byd yw’r gwerth, gorau yn y byd yw’r aerglosrwydd."};

// Sets the shared print state for table rules. The 0.4 mm width is turned into device pixels and
// rounded up, so 600 pixels per inch gives 9.45 and thus 10. ThickLines stays off until
// DrawLZCList turns it on again.
void SetTablePen() {
  TPrintState &s = PrintState();
  s.ThickLines = false;
  s.PenWidth = RoundUp(MMToInches(0.4) * s.PixelsPerInchX);
  s.PenColour = TableLineColour;
}

// A heading band across the box with its top at Top [in].
void Band(double Top, double HeightMM, const QString &Heading, int Language) {
  TPrintState &s = PrintState();
  const TCertificatePageContext &c = CertificatePageContext();
  PrintFilledRect(CertificateColour, c.BoxLeft, Top, c.BoxLeft + c.BoxWidth, Top + MM(HeightMM));
  // The heading is fitted to the box less 2 mm on either side. The size chosen here remains in the
  // print state, so callers set their own font after a band.
  FitPrintFont(Heading, Language, {}, 12, c.BoxWidth - MM(4));
  s.FontColour = Qt::white;
  PrintText(Heading, Language, false, c.BoxLeft + MM(2), Top + MM(1));
  s.FontColour = Qt::black;
}

// Alignment goes back to Left, not to whatever was set before, so the rest of the page can count
// on left-aligned text.
void PrintCentred(const QString &Text, int Language, double X, double Y) {
  TPrintState &s = PrintState();
  s.TextAlign = TTextAlign::Centre;
  PrintText(Text, Language, false, X, Y);
  s.TextAlign = TTextAlign::Left;
}

// One rating cell of the SAP 2009/2012 table: stars, or "-".
void DrawStarCell(const QString &Rating, double Centre, double Top) {
  const int stars = FeatureCellStars(Rating);
  if (stars == 0) {
    Font({}, 10);
    PrintCentred(QStringLiteral("-"), -1, Centre, Top + MM(1.5));
    return;
  }
  // Five pictures 2.25 mm wide at a 3 mm pitch run from 7 mm left of the centre to 7.25 mm right
  // of it. With 4 stars, pictures 1 to 4 are black and the fifth is white.
  for (int i = 1; i <= 5; ++i) {
    const double x = Centre - MM(7) + (i - 1) * MM(3);
    DrawCertificatePicture(i <= stars ? TCertificatePicture::BlackStar
                                      : TCertificatePicture::WhiteStar,
                           x, Top + MM(2.25), x + MM(2.25), Top + MM(4.25));
  }
}

// One rating cell of the SAP 2005 table: the rating word, "Compliant" for the poor ones.
void DrawWordCell(const QString &Rating, int Language, double Centre, double Top) {
  // The word is translated here, so it is measured and printed with language -1 below. The 29 mm
  // limit leaves 1 mm of the 30 mm column free, and the font returns to size 10 for the next cell.
  const QString word = TranslateText(GetComplianceText(Rating), false, Language);
  FitPrintFont(word, -1, {}, 10, MM(29));
  PrintCentred(word, -1, Centre, Top + MM(1.5));
  Font({}, 10);
}

// Choices that differ between the two page layouts. The record is held by reference, so it must
// outlive the drawing call.
struct TFeaturesTable {
  const EPCRecord &Record;
  bool Stars;      // SAP 2009/2012 cells, else SAP 2005 rating words
  bool SecondRows; // the second main heating system's sub-rows may follow rows 5 and 6
};

// Description and ratings of entry n with the row top at Top; returns the row's end.
double DrawRowContent(const TFeaturesTable &Table, std::size_t n, double Top) {
  const EPCRecord &r = Table.Record;
  const TCertificatePageContext &c = CertificatePageContext();
  const int g = r.EPCLanguage_id;
  const double l = c.BoxLeft;
  // Must come before the width measurement below, because the previous cell or element name may
  // have left another font size in the print state.
  Font({}, 10);
  const QString reduced = RecordStringToCommaList(r.Page3TableCol2Strs.at(n), g);
  // Measures the whole text on one line. A text wider than the column gets at least a two-line
  // row, whatever the line count worked out below says.
  const bool wide = PrintTextWidth(reduced) > MM(DescriptionWidth);
  double y = Top + MM(1.5);
  PrintWrappedText(y, TranslateText(reduced, false, g), true, l + MM(DescriptionX),
                   MM(DescriptionWidth), pfLeft);
  // PrintWrappedText advances y, so the distance moved divided by the height of one line gives the
  // number of lines. Rounding to the nearest whole number absorbs floating-point error, since
  // truncating 1.9999 would lose a line.
  const int lines =
      static_cast<int>(std::lround((y - Top - MM(1.5)) / PrintTextHeight(QStringLiteral("Xy"))));
  // Both rating columns are drawn level with the top of the row, however many lines the
  // description takes.
  for (const auto &[column, centre] : {std::pair{&r.Page3TableCol3Strs, EnergyCentre},
                                       {&r.Page3TableCol4Strs, EnvironmentCentre}}) {
    if (Table.Stars)
      DrawStarCell(column->at(n), l + MM(centre), Top);
    else
      DrawWordCell(column->at(n), g, l + MM(centre), Top);
  }
  return Top + MM(FeatureRowHeightMM(wide, lines));
}

// The table from its top T [in]; returns the end of the last row.
double DrawFeaturesTable(const TFeaturesTable &Table, double T) {
  const EPCRecord &r = Table.Record;
  const TCertificatePageContext &c = CertificatePageContext();
  const int g = r.EPCLanguage_id;
  const double l = c.BoxLeft;
  const double w = c.BoxWidth;
  const double right = l + w;
  PrintFilledRect(FeaturesHeadingFill, l, T, right, T + MM(10));
  Font({}, 10);
  PrintText(U("Element|Elfennau"), g, false, l + MM(ElementX), T + MM(3));
  PrintText(U("Description|Disgrifiad"), g, false, l + MM(DescriptionX), T + MM(3));
  const QString current = U("Current performance|Perfformiad cyfredol");
  // The caption spans both rating columns, from 121 mm to the right edge less 1 mm, and is centred
  // on the 151 mm rule that divides them.
  FitPrintFont(current, g, {}, 10, w - MM(122));
  PrintCentred(current, g, l + MM(151), T + MM(0.5));
  const QString energy = U("Energy Efficiency|Effeithlonrwydd ynni");
  FitPrintFont(energy, g, {}, 10, MM(29));
  PrintCentred(energy, g, l + MM(EnergyCentre), T + MM(5.5));
  const QString environment = U("Environmental|Amgylcheddol");
  FitPrintFont(environment, g, {}, 10, w - MM(152));
  PrintCentred(environment, g, l + MM(EnvironmentCentre), T + MM(5.5));

  SetTablePen();
  PrintLine(l, T, right, T);
  PrintLine(l, T + MM(10), right, T + MM(10));
  // Separates the shared caption from the two column titles, so it starts at the rating columns
  // and leaves the Element and Description headings undivided.
  PrintLine(l + MM(121), T + MM(5), right, T + MM(5));

  // An empty description at index 10 means there is no second system, and then its controls at
  // index 11 are left out too.
  const bool second = Table.SecondRows && !r.Page3TableCol2Strs.at(SecondHeatingRow).isEmpty();
  double y = T + MM(10);
  for (std::size_t n = 0; n < 10; ++n) {
    const QString name = U(ElementNames[n]);
    // 42 - 3 - 4 gives 35 mm, so a name starting at 3 mm ends by 38 mm, 1 mm before the rule at 39
    // mm.
    FitPrintFont(name, g, {}, 10, MM(DescriptionX - ElementX - 4));
    PrintText(name, g, false, l + MM(ElementX), y + MM(1.5));
    // The returned row end becomes the next top. A sub-row starts 1.5 mm higher, which cancels the
    // top margin: after a one-line row ending at 6.5 mm, its text starts at 6.5 mm and it ends at
    // 11.5 mm, the same height as a two-line row.
    y = DrawRowContent(Table, n, y);
    // The second main heating system and its controls continue rows 5 and 6 without a name.
    if (second && (n == 4 || n == 5))
      y = DrawRowContent(Table, n + 6, y - MM(1.5));
    // The rule is drawn after any sub-row, so both heating systems share one cell. The pen is set
    // again because it lives in the print state shared with the drawing calls above.
    SetTablePen();
    PrintLine(l, y, right, y);
  }
  // The vertical rules come last because the table's height is known only once the rows are drawn.
  for (double x : {0.0, 39.0, 121.0})
    PrintLine(l + MM(x), T, l + MM(x), y);
  PrintLine(right, T, right, y);
  // Starts 5 mm down so that it does not cut through the caption above both rating columns.
  PrintLine(l + MM(151), T + MM(5), l + MM(151), y);
  return y;
}

// The two current-rating bands from Top [in]; returns the y below them. EIWhiteFrom is the
// first environmental band (1 = A) printed in white.
double DrawCurrentRatings(const EPCRecord &Record, double Top, int EIWhiteFrom) {
  TPrintState &s = PrintState();
  const TCertificatePageContext &c = CertificatePageContext();
  const int g = Record.EPCLanguage_id;
  const double l = c.BoxLeft;
  double y = Top;
  for (const bool energy : {true, false}) {
    const double value = energy ? Record.BaseSAPValue : Record.BaseEIValue;
    // Coloured and lettered as at most 101; the printed number is the value's own.
    const int rating = std::min(RoundNonNegative(value), 101);
    // Uses the capped rating, so a value of 104 takes its colour and letter from 101 while 104 is
    // still printed. Bands count from 1 for A, hence the band - 1 index into the colours.
    const int band = GetSAPBandNumber(rating);
    const auto &colours = energy ? EnergyEfficiencyBandColours : EnvironmentalImpactBandColours;
    PrintFilledRect(colours.at(static_cast<std::size_t>(band - 1)), l, y, l + c.BoxWidth,
                    y + MM(7.5));
    // White lettering goes on energy bands A and B, and on environmental bands from EIWhiteFrom
    // on: 5 means E and below, 6 means F and below.
    s.FontColour = (energy ? band <= 2 : band >= EIWhiteFrom) ? Qt::white : Qt::black;
    if (energy) {
      const QString label =
          U("Current energy efficiency rating|Cyfraddiad effeithlonrwydd ynni cyfredol");
      FitPrintFont(label, g, {}, 12, MM(EnergyCentre - ElementX - 2));
      PrintText(label, g, false, l + MM(ElementX), y + MM(2));
    } else {
      // Undoes the size that fitting the energy label may have left. The label comes in two parts
      // around the subscript, and each part carries its own English and Welsh halves.
      Font({}, 12);
      PrintTextWithSubscript(U("Current environmental impact (CO|Cyfraddiad effaith amgylcheddol "
                               "(CO"),
                             U(") rating|) cyfredol"), 12, l + MM(ElementX), y + MM(2), 7, g);
    }
    // The column centres serve here as left edges: the letter and number start at 136 mm in the
    // energy band and at 166 mm in the environmental one.
    Font({}, 12);
    PrintText(Format("%s %s", GetSAPBandLetter(rating), RoundNonNegativeAsStr(value)), -1, false,
              l + MM(energy ? EnergyCentre : EnvironmentCentre), y + MM(2));
    y += MM(7.5);
  }
  s.FontColour = Qt::black;
  return y;
}

// The notes box from Top [in] with two or three lines; returns the top of its last line.
double DrawNotesBox(int Language, double Top, bool AirTested) {
  const TCertificatePageContext &c = CertificatePageContext();
  const double l = c.BoxLeft;
  const double right = l + c.BoxWidth;
  // A 1 mm margin plus 4 mm a line: 9 mm for two lines, 13 mm for three.
  const double height = MM(AirTested ? 13 : 9);
  SetTablePen();
  PrintLine(l, Top, right, Top);
  PrintLine(l, Top + height, right, Top + height);
  PrintLine(l, Top, l, Top + height);
  PrintLine(right, Top, right, Top + height);
  PrintState().FontColour = Qt::black;
  const int lines = AirTested ? 3 : 2;
  double y = Top + MM(1);
  for (int n = 0; n < lines; ++n) {
    if (n > 0)
      y += MM(4);
    const QString line = U(NoteLines[n]);
    FitPrintFont(line, Language, {}, 9, c.BoxWidth - MM(ElementX + 1));
    PrintText(line, Language, false, l + MM(ElementX), y);
  }
  // With two lines this is Top + 5 mm, with three Top + 9 mm. Callers add 8 mm for the next band,
  // which leaves a 4 mm gap below the box in either case.
  return y;
}

// The list of low or zero carbon sources at (box left, Top) [in], Arial 10.
void DrawLZCList(const EPCRecord &Record, double Top) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  Font({}, 10);
  s.FontColour = Qt::black;
  // Taken after the font is set, so the spacing belongs to size 10 and not to an earlier font.
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  // The list printer is given no position, so the starting point is handed over through the page
  // context's cursor.
  c.CursorX = c.BoxLeft;
  c.CursorY = Top;
  PrintLZCSourceListEW(Record.zLowOrZeroCarbonEnergySources, Record.EPCLanguage_id);
  s.ThickLines = true;
}

// The day of printing, as in "5 March 2024". The explicit locale keeps the month name English
// whatever the system's language.
QString EnglishDate() {
  return QLocale(QLocale::English, QLocale::UnitedKingdom)
      .toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
}

} // namespace

int FeatureCellStars(const QString &RatingText) {
  const int stars = StarTextToStars(RatingText);
  return stars >= 3 ? stars : 0;
}

// The first line takes 6.5 mm and each further one 5 mm, so one line gives 6.5, two give 11.5 and
// three give 16.5. A text wider than the column counts as two even if one printed line was
// reported.
double FeatureRowHeightMM(bool WiderThanColumn, int PrintedLines) {
  const int lines = std::max(WiderThanColumn ? 2 : 1, PrintedLines);
  return 6.5 + 5.0 * (lines - 1);
}

void PrintFeaturesSummaryEW(const EPCRecord &Record, int Page, int PageCount, int Country) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  // Comes before the box edges are copied into l and w below, since the copies would not follow a
  // later change.
  SetBox();
  const int g = Record.EPCLanguage_id;
  const double l = c.BoxLeft;
  const double w = c.BoxWidth;
  const bool ni = Country == static_cast<int>(id_NortherIreland);
  s.TextAlign = TTextAlign::Left;

  // Downward shift in mm of everything from the summary heading on. The Northern Ireland block
  // with its band, address and date sets it to 44, which moves the heading from 31 to 75 mm.
  double d = 0;
  if (ni) {
    Band(YMM(31), 17,
         U("Recommended measurers to improve this home's energy performance|Y mesurau a "
           "argymhellir i wella perfformiad ynni’r cartref hwn"),
         g);
    Font({}, 10);
    // The address lines step by the height of their own font.
    s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
    double y = YMM(50);
    for (const QString &line : Record.BuildingProjectStrs) {
      if (line.isEmpty())
        continue;
      PrintText(line, -1, false, l, y);
      y += s.LineHeight;
    }
    PrintText(EnglishDate(), -1, false, l + MM(115), YMM(50));
    // Uses the address block's line height, so the reference number sits level with the second
    // printed address line.
    PrintText(Record.EPCReferenceNumber, -1, false, l + MM(115), YMM(50) + s.LineHeight);
    d = 44;
  }

  Band(YMM(31 + d), 7.5, U(SummaryHeading), g);
  Font({}, 10);
  s.FontColour = Qt::black;
  double y = YMM(41 + d);
  // Moves y past the paragraph, so the table below follows the text's real length.
  PrintWrappedText(y, ni ? U(IntroductionNI) : RecordStringToCommaList(U(Introduction99), g), true,
                   l, w, pfLeft);

  y = DrawFeaturesTable({Record, true, true}, y + MM(3));
  // The 0.2 mm is half the table pen's width, keeping the coloured band off the table's bottom
  // rule. Everything further down is placed from returned positions, so a taller table pushes it
  // all down.
  y = DrawCurrentRatings(Record, y + MM(0.2), 5);
  const double lastNote = DrawNotesBox(g, y, Record.AirTested);
  const double band = lastNote + MM(8);
  Band(band, 7.5, U(LZCHeading), g);
  DrawLZCList(Record, band + MM(8));

  PrintPageHeaderEW(Record, U("Energy Report|Adroddiad Ynni "),
                    Country == static_cast<int>(id_Scotland), g);
  PrintPageNumberEW(Page, PageCount, g);
  s.FontColour = Qt::black;
  s.TextAlign = TTextAlign::Left;
}

void PrintFeaturesSummaryEW98(const EPCRecord &Record, int Page, int PageCount) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  SetBox();
  const int g = Record.EPCLanguage_id;
  const double l = c.BoxLeft;
  const double w = c.BoxWidth;
  s.TextAlign = TTextAlign::Left;

  Band(YMM(31), 17,
       U("Recommended measures to improve this home's energy performance|Y mesurau a argymhellir "
         "i wella perfformiad ynni’r cartref hwn"),
       g);
  Band(YMM(74), 7.5, U(SummaryHeading), g);

  Font({}, 10);
  s.FontColour = Qt::black;
  double y = YMM(84);
  PrintWrappedText(y, RecordStringToCommaList(U(Introduction98), g), true, l, w, pfLeft);
  // The table starts below the paragraph when that runs past its place.
  const double tableTop = std::max(YMM(95), y + MM(3));

  Font({}, 11);
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  const auto &a = Record.BuildingProjectStrs;
  QStringList address;
  // The first four lines are packed without gaps. The fifth and sixth are joined on one line, as
  // in "Town, AB1 2CD", or whichever is filled stands alone, so the address never exceeds five
  // lines.
  for (std::size_t n = 0; n < 4; ++n)
    if (!a.at(n).isEmpty())
      address << a.at(n);
  // The postcode (sixth line) stays when the fifth line is empty.
  const QString last = a.at(4).isEmpty()   ? a.at(5)
                       : a.at(5).isEmpty() ? a.at(4)
                                           : a.at(4) + QStringLiteral(", ") + a.at(5);
  if (!last.isEmpty())
    address << last;
  y = YMM(49);
  for (const QString &line : address) {
    PrintText(line, -1, false, l, y);
    y += s.LineHeight;
  }
  y = YMM(49);
  for (const QString &label :
       {U("Date of certificate:|Dyddiad y dystysgrif:"), U("Reference number:|Cyfeirnod:")}) {
    // Labels start at 80 mm and may take 39 mm, ending 1 mm before the values at 120 mm. Stepping
    // by the same line height keeps each label level with its value.
    FitPrintFont(label, g, {}, 11, MM(39));
    PrintText(label, g, false, l + MM(80), y);
    y += s.LineHeight;
  }
  // Fitting the labels may have changed the size, so it is set back before the values are printed.
  Font({}, 11);
  PrintText(CertificateDateText(g), -1, false, l + MM(120), YMM(49));
  PrintText(Record.EPCReferenceNumber, -1, false, l + MM(120), YMM(49) + s.LineHeight);

  // This layout prints rating words and leaves out the second heating system even when the record
  // has one.
  y = DrawFeaturesTable({Record, false, false}, tableTop);
  y = DrawCurrentRatings(Record, y + MM(0.2), 6);
  // The air permeability note is printed here whatever the record's AirTested says, so the box has
  // three lines.
  const double lastNote = DrawNotesBox(g, y, true);
  // The band keeps its place unless the table has grown into it.
  const double band = std::max(YMM(209), lastNote + MM(8));
  Band(band, 7.5, U(LZCHeading), g);
  DrawLZCList(Record, band + MM(10));

  PrintPageNumberEW(Page, PageCount, g);
  s.FontColour = Qt::black;
  s.TextAlign = TTextAlign::Left;
}

// Picks the layout from the page context and prints nothing when no record is set. Country has no
// effect on the SAP 2005 page.
void PrintFeaturesSummaryPage(int Page, int PageCount, int Country) {
  const TCertificatePageContext &c = CertificatePageContext();
  if (!c.Record)
    return;
  if (c.SAP2005)
    PrintFeaturesSummaryEW98(*c.Record, Page, PageCount);
  else
    PrintFeaturesSummaryEW(*c.Record, Page, PageCount, Country);
}
