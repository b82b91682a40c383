// The England and Wales bilingual certificate: the bulleted list routine, the page frame, page 1
// and the "about this document" page.

#include "SapTextCodes.h"
#include "Sap_Var.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uCertificate.h"
#include "uDelphiFormat.h"
#include "uEpcDatabase.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uQelSingle.h"
#include "uSAPPrintOptions.h"

using namespace CertificateDrawing;

namespace {

// Sets and returns the fitted size of a text with a lowered "2" between Label and Rest.
int FitSubscript(const QString &Label, const QString &Rest, int Language, TFontStyles Style,
                 int Size, double Width) {
  // Measures the sentence in one language as a single string, with the "2" at full size. The -1
  // marks text whose language has already been chosen, so it is not split again.
  return FitPrintFont(SelectLanguageField(Label, Language) + QStringLiteral("2") +
                          SelectLanguageField(Rest, Language),
                      -1, Style, Size, Width);
}

} // namespace

// ---- Bulleted items ----

void PrintLZCSourcesEW(const QString &Text, bool &First, int Language) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  // The heading is printed once, ahead of the first item. First belongs to the caller, who can
  // tell from it afterwards whether an item was printed. The line height must already be set for
  // the current font, as it is not measured here.
  if (First) {
    PrintText(U("The following low or zero carbon energy sources are provided for this home:|"
                "Darperir y ffynonellau carbon isel neu’r ffynonellau dim carbon canlynol ar gyfer "
                "y cartref hwn:"),
              Language, false, c.CursorX, c.CursorY);
    c.CursorY += s.LineHeight;
    First = false;
  }
  s.FontColour = CertificateColour;
  PrintText(U("•"), -1, false, c.CursorX, c.CursorY);
  s.FontColour = Qt::black;
  const QString reduced = RecordStringToCommaList(Text, Language);
  // Keeps the part before the first "^": "a^b" prints as "a", and a text without the mark prints
  // whole.
  const QString item = reduced.section(QLatin1Char('^'), 0, 0);
  PrintText(item, Language, false, c.CursorX + MM(4), c.CursorY);
  c.CursorY += s.LineHeight;
}

// The SAP 2005 list has the same look, so it shares the routine and the meaning of First.
void PrintLZCSourcesEW98(const QString &Text, bool &First, int Language) {
  PrintLZCSourcesEW(Text, First, Language);
}

// Splits the list at "¬" and prints one bullet per piece, moving the shared cursor down as it
// goes. For "a¬b" the heading comes first, then two bullets.
void PrintLZCSourceListEW(const QString &List, int Language) {
  TCertificatePageContext &c = CertificatePageContext();
  bool first = true;
  QString rest = List;
  // Testing the trimmed remainder means that an empty list, or blanks after a closing separator,
  // produces no bullet.
  while (!rest.trimmed().isEmpty()) {
    const qsizetype at = rest.indexOf(u'¬');
    const QString item = at < 0 ? rest : rest.left(at);
    // With no separator left, the remainder is emptied, which is what ends the loop after the last
    // piece.
    rest = at < 0 ? QString() : rest.mid(at + 1);
    PrintLZCSourcesEW(item, first, Language);
  }
  // Still true when no item was printed, so the word "None" stands in for the list. The wrapping
  // routine updates y, and the cursor then continues from there.
  if (first) {
    double y = c.CursorY;
    PrintWrappedText(y, TranslateText(QStringLiteral("None"), false, Language), true, c.CursorX,
                     c.BoxWidth, pfLeft);
    c.CursorY = y;
  }
}

// ---- Page frame ----

void PrintHeadingBandEW(double TopMM, double HeightMM, const QString &Heading, int Language) {
  TPrintState &s = PrintState();
  const TCertificatePageContext &c = CertificatePageContext();
  PrintFilledRect(CertificateColour, c.BoxLeft, YMM(TopMM), c.BoxLeft + c.BoxWidth,
                  YMM(TopMM + HeightMM));
  // The band leaves the 12-point font selected, so callers must choose their own font before
  // printing body text. The colour, by contrast, is put back to black.
  Font({}, 12);
  s.FontColour = Qt::white;
  PrintText(Heading, Language, false, c.BoxLeft + MM(2), YMM(TopMM + 1));
  s.FontColour = Qt::black;
}

// Prints the first address line with the date and reference on the left, and the title on the
// right. The record must have a first address line, even if it is empty, since element 0 is read
// without a check.
void PrintPageHeaderEW(const EPCRecord &Record, const QString &Title, bool ReferenceNA,
                       int Language) {
  TPrintState &s = PrintState();
  const TCertificatePageContext &c = CertificatePageContext();
  const int g = Language;
  Font({}, 9);
  s.FontColour = Qt::black;
  s.TextAlign = TTextAlign::Left;
  PrintText(Record.BuildingProjectStrs[0], -1, false, c.BoxLeft, YMM(19));
  // Already put together in one language, so it is printed with -1. ReferenceNA replaces the
  // reference with "N/A" for pages that must not show one.
  PrintText(CertificateDateText(g) + QStringLiteral("  RRN: ") +
                (ReferenceNA ? QStringLiteral("N/A") : Record.EPCReferenceNumber),
            -1, false, c.BoxLeft, YMM(22.5));
  // With right alignment the x position is where the text ends, so the box's right edge is passed.
  // Alignment is shared state and has to go back to left, or later text would run off to the wrong
  // side.
  s.TextAlign = TTextAlign::Right;
  PrintText(Title, g, false, c.BoxLeft + c.BoxWidth, YMM(19));
  s.TextAlign = TTextAlign::Left;
}

// The sentence is composed in English with its numbers and then translated whole. It stands at 280
// mm, on the same line as the version text, which starts from the left.
void PrintPageNumberEW(int Page, int PageCount, int Language) {
  TPrintState &s = PrintState();
  const TCertificatePageContext &c = CertificatePageContext();
  Font({}, 9);
  s.TextAlign = TTextAlign::Right;
  PrintText(TranslateText(Format("Page %d of %d", Page, PageCount), true, Language), -1, false,
            c.BoxLeft + c.BoxWidth, YMM(280));
  s.TextAlign = TTextAlign::Left;
}

// Takes the SAP version from the dwelling in the page context. Without a dwelling the line is
// still printed, with the version left blank.
void PrintCertificateVersionLine() {
  const TCertificatePageContext &c = CertificatePageContext();
  Font({}, 9);
  const QString version = c.Dwelling ? c.Dwelling->getSAPVersionStr() : QString();
  PrintText(Format("%sVersion %s %s, SAP Version %s", ProgramTitle(), QStringLiteral("6.04"),
                   QStringLiteral("105"), version),
            -1, false, c.BoxLeft, YMM(280));
}

// ---- Page 1 ----

namespace {

// Draws one rating chart and the explanation beneath it. CL is the left edge in page units. H11 is
// the height of an 11-point line, and the chart moves down by two of them, in step with the title
// bands and explanation on the same page.
void DrawChartEW(const EPCRecord &Record, double CL, bool Energy, double H11, bool SAP2005) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  const int g = Record.EPCLanguage_id;
  // Rows of 5, 56.5 and 8 mm hold the column headings, the bands and the foot. The frame ends 77.5
  // + 69.5 = 147 mm down plus the shift, 2 mm above the explanation at 149.
  const double r0 = YMM(77.5) + 2 * H11;
  const double r1 = r0 + MM(5);
  const double r2 = r1 + MM(56.5);
  const double r3 = r2 + MM(8);
  s.ThickLines = false;
  s.PenWidth = RoundUp(0.01 * s.PixelsPerInchX);
  for (double y : {r0, r1, r2, r3})
    PrintLine(CL, y, CL + MM(82.5), y);
  s.PenWidth = RoundUp(0.01 * s.PixelsPerInchX);
  PrintLine(CL, r0, CL, r3);
  PrintLine(CL + MM(82.5), r0, CL + MM(82.5), r3);
  // The two column lines stop at the foot row, which is left undivided for the country name, the
  // directive text and the logo.
  PrintLine(CL + MM(56.5), r0, CL + MM(56.5), r2);
  PrintLine(CL + MM(70), r0, CL + MM(70), r2);
  s.PenWidth = 0;
  const QString currentWord = TranslateText(QStringLiteral("Current"), false, g);
  const QString potentialWord = TranslateText(QStringLiteral("Potential"), false, g);
  // The translated word may be longer than the English one, so it is fitted to 11 mm, starting at
  // 7 points, and printed at the size the fitting leaves selected.
  FitPrintFont(currentWord, -1, TFontStyle::Bold, 7, MM(11));
  PrintText(currentWord, -1, false, CL + MM(58.5), r0 + MM(1));
  FitPrintFont(potentialWord, -1, TFontStyle::Bold, 7, MM(11));
  PrintText(potentialWord, -1, false, CL + MM(71), r0 + MM(1));
  const TFontStyles endStyle = TFontStyle::Bold | TFontStyle::Italic;
  // Labels start 1.5 mm in, so 54 mm ends them at 55.5 mm, inside the first column line at 56.5.
  const double endWidth = MM(54);
  if (Energy) {
    const QString top = U("Very energy efficient - lower running costs|Effeithlon iawn o ran "
                          "ynni - costau rhedeg is");
    const QString bottom = U("Not energy efficient - higher running costs|Ddim yn effeithlon o "
                             "ran ynni - costau rhedeg uwch");
    FitPrintFont(top, g, endStyle, 6, endWidth);
    PrintText(top, g, false, CL + MM(1.5), r1 + MM(0.5));
    FitPrintFont(bottom, g, endStyle, 6, endWidth);
    PrintText(bottom, g, false, CL + MM(1.5), r2 - MM(3.5));
  } else {
    const QString top = U("Very environmentally friendly - lower CO|Amgylcheddol gyfeillgar iawn "
                          "- allyriadau CO");
    const QString bottom = U("Not environmentally friendly - higher CO|Ddim yn amgylcheddol "
                             "gyfeillgar - allyriadau CO");
    // The fitted size is passed on to the printing call, so both must be given the same label and
    // rest. The second label is fitted afresh, as its length differs.
    int size = FitSubscript(top, U(" emissions| is"), g, endStyle, 6, endWidth);
    PrintTextWithSubscript(top, U(" emissions| is"), size, CL + MM(1.5), r1 + MM(0.5), 3, g);
    size = FitSubscript(bottom, U(" emissions| uwch"), g, endStyle, 6, endWidth);
    PrintTextWithSubscript(bottom, U(" emissions| uwch"), size, CL + MM(1.5), r2 - MM(3.5), 3, g);
  }
  const std::array<QColor, 7> &colours =
      Energy ? EnergyEfficiencyBandColours : EnvironmentalImpactBandColours;
  // Overwritten for each chart. The bands below take their top from here, so the context and the
  // drawn bands agree.
  c.FirstBandTop = r1 + MM(4);
  c.BandHeight = MM(6);
  c.BandGap = MM(1.05);
  for (int i = 0; i < 7; ++i) {
    const auto n = static_cast<std::size_t>(i);
    // The step of 7.05 mm is the band height of 6 plus the gap of 1.05. If either changes, this
    // figure has to change with it.
    const double top = c.FirstBandTop + i * MM(7.05);
    const double right = CL + MM(19 + 5.75 * i);
    PrintFilledRect(colours.at(n), CL + 0.005, top, right, top + MM(6));
    Font(TFontStyle::Bold, 7);
    // Range text is white on the first two bands of the energy chart and on the last three, E to
    // G, of the environmental chart. The remaining bands have black text.
    const bool white = Energy ? i < 2 : i > 3;
    s.FontColour = white ? Qt::white : Qt::black;
    // The top band is open-ended and shows its lower limit alone; a limit of 92 gives "(92 plus)".
    // The other bands end one below the limit of the band above.
    const QString range = i == 0 ? Format("(%d plus)", CertificateBandLimits[1])
                                 : Format("(%d-%d)", CertificateBandLimits.at(n + 1),
                                          CertificateBandLimits.at(n) - 1);
    PrintText(range, -1, false, CL + MM(2), top + MM(2));
    s.FontColour = Qt::black;
    Font(TFontStyle::Bold, 14);
    PrintOutlinedText(QString(QChar(u'A' + i)), right - MM(6), top + MM(0.1));
  }
  const double current = Energy ? Record.BaseSAPValue : Record.BaseEIValue;
  const double potential = Energy ? Record.ImprovedSAPValue_101 : Record.ImprovedEIValue_101;
  // Both pointer functions are called through one variable, so they have to keep the same
  // signature.
  const auto pointer = SAP2005 ? PrintRatingPointer98 : PrintRatingPointer;
  // The position and the printed text are rounded from the same value, so the pointer cannot stand
  // at one rating and show another.
  pointer(RoundNonNegative(current), RoundNonNegativeAsStr(current), colours, CL + MM(56.5),
          CL + MM(70), 0, MM(6));
  // Without a potential rating the last column stays empty, instead of showing a pointer for a
  // value that was not given.
  if (Record.PotentialGiven)
    pointer(RoundNonNegative(potential), RoundNonNegativeAsStr(potential), colours, CL + MM(70),
            CL + MM(82.5), 0, MM(6));
  Font(TFontStyle::Bold, 13);
  PrintText(U("England & Wales|Cymru a Lloegr"), g, false, CL + MM(2), r2 + MM(1.5));
  Font({}, 8);
  // Right-aligned at 70 mm so that the text ends 2 mm before the logo, whatever its length in
  // either language.
  s.TextAlign = TTextAlign::Right;
  PrintText(U("EU Directive|Cyfarwyddeb 2002/91/EC"), g, false, CL + MM(70), r2 + MM(1));
  PrintText(U("2002/91/EC|yr Undeb Ewropeaidd"), g, false, CL + MM(70), r2 + MM(4.5));
  s.TextAlign = TTextAlign::Left;
  DrawCertificatePicture(TCertificatePicture::EULogo, CL + MM(72), r2 + MM(0.5), CL + MM(81.5),
                         r3 - MM(0.5));
  // Explanation below the chart.
  Font({}, 11);
  // The energy chart sets the line height for both explanations. When that chart is left out, the
  // environmental one uses the height DrawPage1EW measured for the address block, so one of the
  // two must have been set first.
  if (Energy)
    s.LineHeight = PrintTextHeight(QStringLiteral("Xyg"));
  double y = YMM(149) + 2 * H11;
  if (Energy) {
    for (const char *line :
         {"The energy efficiency rating is a measure of the|Mae’r cyfraddiad effeithlonrwydd ynni "
          "yn fesur o",
          "overall efficiency of a home. The higher the rating|effeithlonrwydd cyffredinol y "
          "cartref. Po uchaf yw’r",
          "the more energy efficient the home is and the|cyfraddiad, y mwyaf effeithlon yw’r "
          "cartref o ran ynni,",
          "lower the fuel bills are likely to be.|a’r isaf y mae’r biliau tanwydd yn debyg o "
          "fod."}) {
      // Lines are fitted one by one, so a long Welsh line can shrink without affecting its
      // neighbours. The 90 mm limit keeps them clear of the second chart, 93 mm to the right.
      FitPrintFont(U(line), g, {}, 11, MM(90));
      PrintText(U(line), g, false, CL, y);
      y += s.LineHeight;
    }
    // The rest of the function is the text of the environmental chart.
    return;
  }
  const double width = MM(90);
  for (const char *line : {"The environmental impact rating is a measure of|Mae’r cyfraddiad "
                           "effaith amgylcheddol yn fesur o",
                           "a home's impact on the environment in terms of|effaith y cartref yn "
                           "nhermau allyriadau carbon"}) {
    FitPrintFont(U(line), g, {}, 11, width);
    PrintText(U(line), g, false, CL, y);
    y += s.LineHeight;
  }
  const QString label = U("Carbon dioxide (CO|deuocsid (CO");
  const QString rest = U(") emissions. The higher the|). Po uchaf yw’r cyfraddiad, y lleiaf o");
  // The fitting call is an argument, so it is evaluated before the text is printed and supplies
  // the size for it.
  PrintTextWithSubscript(label, rest, FitSubscript(label, rest, g, {}, 11, width), CL, y, 6, g);
  y += s.LineHeight;
  const QString last = U("Rating the less impact it has on the environment.|effaith y mae’n ei "
                         "gael ar yr amgylchedd.");
  // Fitting also selects the plain 11-point font again, after the subscript line may have changed
  // it.
  FitPrintFont(last, g, {}, 11, width);
  PrintText(last, g, false, CL, y);
}

// Draws page 1 for both versions. Positions below the address block are a millimetre value plus
// one or two 11-point line heights, so the parts keep their distance from one another when the
// font height changes. Change an offset and those below it need checking.
void DrawPage1EW(EPCRecord &Record, bool SAP2005) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  SetBox();
  const double l = c.BoxLeft;
  const double w = c.BoxWidth;
  const int g = Record.EPCLanguage_id;
  Font({}, 11);
  // Must be measured while the 11-point font is selected, before the title switches to 16 points.
  const double h11 = PrintTextHeight(QStringLiteral("Xy"));

  // Title band.
  Font({}, 16);
  s.FontColour = Qt::white;
  PrintFilledRect(CertificateColour, l, YMM(18), l + w, YMM(35));
  PrintText(U("Energy Performance Certificate|Tystysgrif Perfformiad Ynni"), g, false, l + MM(2),
            YMM(20));
  DrawCertificatePicture(TCertificatePicture::SAPCrownLogo, l + MM(156), YMM(18), l + w - MM(1),
                         YMM(34));

  // Advice band at the foot.
  Font({}, 9);
  s.FontColour = Qt::white;
  // The band is 25 mm high and so ends one line height below 275 mm. The page number at 280 mm has
  // to stay clear of it.
  const double f = YMM(250) + h11;
  PrintFilledRect(CertificateColour, l, f, l + w, f + MM(25));
  const double ax = l + MM(25);
  // Fits and prints one line of advice beside the logo. Text starts 25 mm in, and a width of w -
  // 27 mm leaves 2 mm free at the right. The fitted size stays selected after the call.
  const auto AdviceLine = [&](const QString &Line, double Y) {
    FitPrintFont(Line, g, {}, 9, w - MM(27));
    PrintText(Line, g, false, ax, Y);
  };
  AdviceLine(SAP2005
                 ? U("Remember to look for the energy saving recommended logo when buying "
                     "energy-efficient|Cofiwch edrych am y logo argymell arbed ynni wrth brynu "
                     "cynhyrchion effeithlon o ran ynni. Mae’n")
                 : U("Remember to look for the Energy Saving Trust Recommended logo when buying "
                     "energy-efficient|Cofiwch edrych am y logo sy’n dangos eu bod wedi’u "
                     "hargymell gan yr Ymddiriedolaeth Arbed Ynni wrth brynu cynhyrchion"),
             f + MM(5));
  AdviceLine(SAP2005
                 ? U("products. It’s a quick and easy way to identify the most energy-efficient "
                     "products on the market.|ffordd gyflym a hawdd o adnabod y cynhyrchion "
                     "mwyaf effeithlon sydd ar y farchnad.")
                 : U("products. It’s a quick and easy way to identify the most energy-efficient "
                     "products on the market.|effeithlon o ran ynni. Mae’n ffordd gyflym a hawdd "
                     "o adnabod y cynhyrchion mwyaf effeithlon sydd ar y farchnad."),
             f + MM(9));
  AdviceLine(U("For advice on how to take action and to find out about offers available to help "
               "make your home|Am gyngor ar sut i weithredu a dod i wybod am gynigion sydd ar gael "
               "i helpu gwneud eich cartref yn"),
             f + MM(14));
  // The last sentence is made of runs in different fonts. The helper moves x past each run, so
  // they must be printed in reading order.
  double x = ax;
  const QString phone = CertificateAdviceLinePhone();
  // Without a phone number the sentence goes straight to the web address; with one, the number in
  // bold and "or visit" come in between. Both paths leave x where the address begins.
  if (phone.isEmpty()) {
    PrintTextAndAdvance(x,
                        U("more energy efficient, visit |fwy effeithlon o ran ynni, ewch i’r "
                          "wefan "),
                        g, f + MM(18));
  } else {
    PrintTextAndAdvance(x, U("more energy efficient, call |fwy effeithlon o ran ynni, ffoniwch "),
                        g, f + MM(18));
    Font(TFontStyle::Bold, 10);
    PrintTextAndAdvance(x, phone, -1, f + MM(18));
    Font({}, 10);
    PrintTextAndAdvance(x, U(" or visit | neu ewch i’r wefan "), g, f + MM(18));
  }
  Font(TFontStyle::Bold, 10);
  PrintTextAndAdvance(x, CertificateAdviceWebAddress(), -1, f + MM(18));
  DrawCertificatePicture(TCertificatePicture::EnergySavingLogo, l + MM(2), f + MM(1), l + MM(23),
                         f + MM(24));

  // Energy-use heading band.
  Font({}, 12);
  s.FontColour = Qt::white;
  // The band is 7 mm high and ends at 176 mm plus the shift, 2 mm above the point where the
  // energy-use table starts.
  const double e = YMM(169) + 2 * h11;
  PrintFilledRect(CertificateColour, l, e, l + w, e + MM(7));
  {
    const QString label = U("Estimated energy use, carbon dioxide (CO|Amcangyfrif o ddefnydd "
                            "ynni, allyriadau carbon deuocsid (CO");
    const QString rest = U(") emissions and fuel costs of this home|) a chostau tanwydd y "
                           "cartref hwn");
    // The text begins 2 mm inside the band, and fitting it to w - 4 mm keeps the same margin on
    // the right.
    PrintTextWithSubscript(label, rest, FitSubscript(label, rest, g, {}, 12, w - MM(4)), l + MM(2),
                           e + MM(1), 7, g);
  }

  // Chart title bands.
  Font({}, 12);
  s.FontColour = Qt::white;
  // Title bands end 76.5 mm down plus the shift, 1 mm above the chart frames. They are 83 mm wide
  // at offsets 0 and 93, to match the two chart positions.
  const double t = YMM(70) + 2 * h11;
  PrintFilledRect(ChartTitleBandColour, l, t, l + MM(83), t + MM(6.5));
  PrintFilledRect(ChartTitleBandColour, l + MM(93), t, l + MM(176), t + MM(6.5));
  PrintText(U("Energy Efficiency Rating|Cyfraddiad Effeithlonrwydd Ynni"), g, false, l + MM(2),
            t + MM(0.5));
  PrintTextWithSubscript(U("Environmental Impact (CO|Cyfraddiad Effaith Amgylcheddol (CO"),
                         U(") Rating|)"), 12, l + MM(95), t + MM(0.5), 7, g);
  s.FontColour = Qt::black;

  // Address and key data.
  Font({}, 11);
  // Used as the row step for the address, labels and values, and also by the environmental
  // explanation when the energy chart is omitted.
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  double y = YMM(36);
  for (const QString &line : Record.BuildingProjectStrs) {
    // Empty address lines are skipped without moving down, so the address closes up and leaves no
    // gap.
    if (line.isEmpty())
      continue;
    PrintText(line, -1, false, l, y);
    y += s.LineHeight;
  }
  // The assessment type row is left out on the English SAP 2005 page alone. The same flag controls
  // the label and the value; testing them separately could put later values beside the wrong
  // labels.
  const bool typeLine = !SAP2005 || g == 1;
  QStringList labels{
      U("Dwelling type:|Math o annedd:"), U("Date of assessment:|Dyddiad yr asesiad:"),
      U("Date of certificate:|Dyddiad y dystysgrif:"), U("Reference number:|Cyfeirnod:")};
  // Holds one entry fewer than the labels, because the dwelling type in the first row is printed
  // on its own below.
  QStringList values{TranslateText(Record.BuildingProjectDate, true, g), CertificateDateText(g),
                     Record.EPCReferenceNumber};
  if (typeLine) {
    labels << (g == 1 ? U("Math o asesiad:") : U("Type of assessment:"));
    values << (g == 1 ? U("SAP, annedd newydd") : U("SAP, new dwelling"));
  }
  labels << U("Total floor area:|Cyfanswm yr arwynebedd llawr:");
  values << Format("%0.0f m²", Record.TotalFloorArea);
  y = YMM(36);
  for (const QString &label : labels) {
    // Labels start at 75 mm and the values at 130, so a limit of 54 mm leaves 1 mm between the
    // columns.
    FitPrintFont(label, g, {}, 11, MM(54));
    PrintText(label, g, false, l + MM(75), y);
    y += s.LineHeight;
  }
  // The last label may have been fitted to a smaller size, so the values need the full size
  // selected again.
  Font({}, 11);
  y = YMM(36);
  PrintText(TranslateText(Record.HouseType, false, g), g, true, l + MM(130), y);
  for (const QString &value : values) {
    // Moves down before printing, because the first row already holds the dwelling type. The date
    // of assessment therefore lands in the second row, beside its label.
    y += s.LineHeight;
    PrintText(value, -1, false, l + MM(130), y);
  }

  // Rating explanation.
  y = YMM(60) + h11;
  // Selects the size at which the line fits. The text printed next must stay identical to this
  // one, or the size will belong to a different line.
  FitPrintFont(U("This home's performance is rated in terms of the energy use per square metre of "
                 "floor area, energy|Mae perfformiad y cartref hwn wedi’i raddio yn nhermau’r "
                 "defnydd o ynni fesul metr sgwâr o’r arwynebedd"),
               g, {}, 11, w);
  PrintText(U("This home's performance is rated in terms of the energy use per square metre of "
              "floor area, energy|Mae perfformiad y cartref hwn wedi’i raddio yn nhermau’r defnydd "
              "o ynni fesul metr sgwâr o’r arwynebedd"),
            g, false, l, y);
  y += s.LineHeight;
  PrintTextWithSubscript(U("efficiency based on fuel costs and environmental impact based on "
                           "carbon dioxide (CO|llawr, effeithlonrwydd ynni yn seiliedig ar gostau "
                           "tanwydd ac effaith amgylcheddol yn seiliedig ar"),
                         U(") emissions.|"), 11, l, y, 5, g);
  Font({}, 11);
  y += s.LineHeight;
  // The Welsh sentence breaks in other places and runs on to a third line. The text before the
  // bar, the English half, is therefore empty.
  PrintTextWithSubscript(U("|allyriadau carbon deuocsid (CO"), U("|)."), 11, l, y, 5, g);
  Font({}, 11);

  // Charts.
  const bool omitCost = SAPPrintOptions().Sections.OmitCostRatingCB;
  // The energy chart goes first because it sets the line height that the other chart's explanation
  // then uses.
  if (!omitCost)
    DrawChartEW(Record, l, true, h11, SAP2005);
  // At 93 mm the chart stands beside the first one; alone, at 47 mm, it comes near the middle of
  // the box.
  DrawChartEW(Record, l + MM(omitCost ? 47 : 93), false, h11, SAP2005);

  // Energy-use table.
  s.FontColour = Qt::black;
  // The starting height reaches the table routines through the shared cursor, so it has to be set
  // before either is called.
  c.CursorY = YMM(178) + 2 * h11;
  if (SAP2005)
    PrintEnergyUseTable98(Record, false);
  else
    PrintEnergyUseTable(Record, false);
  // The SAP 2005 page points to the recommended measures when at least one of these four
  // improvements is marked useful. The line sits 10 mm above the advice band.
  if (SAP2005 &&
      (Record.LEL_UsefullImprovement_101 || Record.SolarWaterHeatingUsefullImprovement_102 ||
       Record.PhotovoltaicsUsefullImprovement_103 || Record.WindTurbineUsefullImprovement_104)) {
    Font({}, 10);
    s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
    PrintText(U("To see how this home can achieve its potential rating please see the recommended "
                "measures.|I weld sut all y cartref hwn gyflawni ei gyfraddiad potensial, gweler y "
                "mesurau a argymhellir."),
              g, false, l, YMM(240) + h11);
  }
  // The total comes from the counting pass, which must have finished before this page is drawn.
  PrintPageNumberEW(1, PrintState().CertificatePageCount, g);
  s.FontColour = Qt::black;
}

} // namespace

void PrintCertificatePage1EW(EPCRecord &Record) {
  DrawPage1EW(Record, false);
}

// The flag changes the advice wording, the assessment type row, the pointer routine, the
// energy-use table and the closing hint. The layout is otherwise shared, so a position changed for
// one version moves in both.
void PrintCertificatePage1EW98(EPCRecord &Record) {
  DrawPage1EW(Record, true);
}

// ---- Page 2: about this document ----

const char *const SchemeParagraphEnglish =
    "Details of the assessor and the relevant accreditation scheme are as above. You can get "
    "contact details of the accreditation scheme from their website at %s together with details "
    "of their procedures for confirming authenticity of a certificate and for making a complaint.";
// The placeholders take the country, the band letter and the rating, in that order, and the last
// must be an integer.
const char *const RatingsParagraphEnglish =
    "The ratings on the certificate proved a measure of the building's overall energy efficiency "
    "and its environmental impact, calculated in accordance with a national methodology that "
    "takes into account factors such as insulation, heating and hot water systems, ventilation "
    "and fuels used. The average Energy Efficiency Rating for a dwelling in %s is band %s (rating "
    "%d).";
// The one placeholder takes the web address where the details can be found.
const char *const OccupancyParagraphEnglish =
    "Not all buildings are used in the same way, so energy ratings use 'standard occupancy' "
    "assumptions which may be different from the specific way you use your home. Different "
    "methods of calculation are used for homes and for other buildings. Details can be found at "
    "%s.";
// Has no placeholders and is printed as it stands, without passing through Format.
const char *const EfficiencyParagraphEnglish =
    "Buildings that are more energy efficient use less energy, save money and help protect the "
    "environment. A building with a rating of 100 would cost almost nothing to heat and light and "
    "would cause almost no carbon emissions. The potential ratings on the certificate describe how "
    "close this building could get to 100 if all the cost effective recommended improvements were "
    "implemented.";
const char *const GlobalWarmingParagraphEnglish =
    "One of the biggest contributors to global warming is carbon dioxide. The energy we use for "
    "heating, lighting and power in homes produces over a quarter of the UK's carbon dioxide "
    "emissions. Different fuels produce different amounts of carbon dioxide for every kilowatt "
    "hour (kWh) of energy used.";
const char *const HouseholdParagraphEnglish =
    "The average household causes about 6 tonnes of carbon dioxide every year. Adopting the "
    "recommendations in this certificate can reduce emissions and protect the environment. The "
    "environmental impact rating shows how this home compares, and the potential rating shows "
    "what it could reach if the recommended improvements were made. You could reduce emissions "
    "even more by switching to renewable energy sources.";

namespace {

// The English paragraphs of page 2; the Welsh ones keep their opening sentence.
const char *const AccreditationEnglish99 =
    "The Energy Performance Certificate for this dwelling was produed following an energy "
    "assessment undertaken by a qualified assessor, accredited by %s, to a scheme authorised by "
    "the Government. This certificate was produced using the SAP %d assessment methodology and "
    "has been produced under the Energy Performance of Buildings (Certificates and Inspections) "
    "(England and Wales) Regulations 2007 as amended. A copy of this certificate has been lodged "
    "on a national register.";
// The year is part of the text, so the scheme name is the one value to supply. The text for later
// versions takes the year as a second value.
const char *const AccreditationEnglish98 =
    "The Energy Performance Certificate for this dwelling was produced following an energy "
    "assessment undertaken by a qualified assessor, accredited by %s, to a scheme authorised by "
    "the Government. This certificate was produced using the SAP 2005 assessment methodology and "
    "has been produced under the Energy Performance of Buildings (Certificates and Inspections) "
    "(England and Wales) Regulations 2007 as amended. A copy of this certificate has been lodged "
    "on a national register.";
// Serves both versions: the scheme name comes first, then the year, which is 2005 or derived from
// the SAP version.
const char *const AccreditationWelsh =
    "Cynhyrchwyd y Dystysgrif Perfformiad Ynni ar gyfer yr annedd hon yn dilyn asesiad ynni gan "
    "asesydd cymwys, sydd wedi’i achredu gan %s (SAP %d).";

// Draws page 2 for both versions and languages. Headings, paragraphs and the notice box stand at
// fixed heights and do not follow the length of the text above them, so a longer paragraph can run
// into the next heading.
void DrawAboutThisDocumentEW(EPCRecord &Record, int SAPVersion, bool SAP2005) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  SetBox();
  const double l = c.BoxLeft;
  const double w = c.BoxWidth;
  const int g = Record.EPCLanguage_id;
  // A language id above 0 selects the Welsh paragraphs. The paired texts are chosen separately, by
  // passing the id to the print routines.
  const bool welsh = g > 0;
  // Assessor details come from the program settings, except for the related party disclosure,
  // which is read from the record.
  const TAssessorRecord &a = QelSettings().Assessor;
  const QString epcWeb = CertificateEpcWebAddress();

  PrintHeadingBandEW(31, 8, U("About this document|Ynghylch y ddogfen hon"), g);
  PrintHeadingBandEW(101, 7.5,
                     U("If you have a complaint or wish to confirm that this certificate is "
                       "genuine|Os oes cwyn gennych neu os ydych yn dymuno cadarnhau bod y "
                       "dystysgrif yn ddilys"),
                     g);
  PrintHeadingBandEW(124, 7.5,
                     U("About the building's performance ratings|Ynghylch cyfraddiadau perfformiad "
                       "yr adeilad"),
                     g);
  PrintHeadingBandEW(
      188, 7.5,
      U("About the impact of buildings on the environment|Ynghylch effaith adeiladau "
        "ar yr amgylchedd"),
      g);
  s.FontColour = Qt::black;
  Font({}, 10);
  // The SAP 2005 caller passes 0 as the version, so its year has to be fixed here and not derived
  // from the version number.
  const int year = SAP2005 ? 2005 : SAPVersionToYear(SAPVersion);
  // Prints a wrapped paragraph at a fixed height. The end position stays in the local y and is
  // dropped. The font is set on each call, because other parts of the page change it in between.
  const auto paragraph = [&](double TopMM, const QString &Text) {
    double y = YMM(TopMM);
    Font({}, 10);
    PrintWrappedText(y, Text, true, l, w, pfLeft);
  };
  if (welsh)
    paragraph(40, Format(U(AccreditationWelsh), a.AssessorSchemeName, year));
  else if (SAP2005)
    paragraph(40, Format(U(AccreditationEnglish98), a.AssessorSchemeName));
  else
    paragraph(40, Format(U(AccreditationEnglish99), a.AssessorSchemeName, year));

  // Assessor details.
  Font({}, 10);
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  // Kept in a local so that labels and values use the same step for the whole block, although the
  // shared line height is set again further down.
  const double lh = s.LineHeight;
  double y = YMM(63);
  // The empty fifth label reserves a second row for the address. Phone therefore stands in the
  // sixth row, and the values below rely on that spacing.
  for (const char *label :
       {"Assessor's accreditation number:|Rhif Achrediad yr Asesydd:",
        "Assessor's name:|Enw’r Asesydd:", "Company name/trading name:|Enw’r cwmni/enw masnachu:",
        "Address:|Cyfeiriad:", "",
        "Phone number:|Rhif ffôn:", "Fax number:|Rhif ffacs:", "E-mail address:|Cyfeiriad e-bost:",
        "Related party disclosure:|Dadleniad partïon perthnasol:"}) {
    PrintText(U(label), g, false, l, y);
    y += lh;
  }
  const double vx = l + MM(60);
  y = YMM(63);
  PrintText(a.AssessorAccreditationNumber, -1, false, vx, y);
  y += lh;
  PrintText(GetAssessorFullName(), -1, false, vx, y);
  y += lh;
  PrintText(a.AssessorCompanyName, -1, false, vx, y);
  y += lh;
  const double addressTop = y;
  // The address wraps from a copy, so the number of lines it takes does not move the rows that
  // follow.
  double wrapped = y;
  PrintWrappedText(wrapped, SAP2005 ? GetAssessorCompanyAddress98() : GetAssessorCompanyAddress(),
                   true, vx, w - (vx - l), pfLeft);
  Font({}, 10);
  // Two rows down from the address, whatever its length, which is the row of the phone label. An
  // address of more than two lines would reach into it.
  y = addressTop + 2 * lh;
  // Four values for the last four labels, in the same order. An empty value still takes up its
  // row, so the others stay in line.
  for (const QString &value :
       {a.AssessorCompanyPhone, a.AssessorCompanyFax, a.AssessorCompanyEmail,
        GetRecordTextForLanguage(g, Record.EPCRecordAssessorCompanyRelatedPartDisclosure)}) {
    PrintText(value, -1, false, vx, y);
    y += lh;
  }

  paragraph(110, welsh ? U("Mae manylion yr asesydd a’r cynllun achredu perthnasol fel uchod.")
                       : Format(U(SchemeParagraphEnglish), a.AssessorCertificationSchemeURL));
  // The average for England and Wales is fixed in the call: band E, rating 46. Band and number
  // must be changed together.
  paragraph(133, welsh ? U("Mae’r cyfraddiadau ar y dystysgrif yn darparu mesur")
                       : Format(U(RatingsParagraphEnglish), QStringLiteral("England and Wales"),
                                QStringLiteral("E"), 46));
  paragraph(152, welsh ? U("Ni chaiff pob adeilad ei ddefnyddio yn yr un ffordd. ") + epcWeb
                       : Format(U(OccupancyParagraphEnglish), epcWeb));
  paragraph(171, welsh ? U("Mae adeiladau sy’n fwy effeithlon o ran ynni")
                       : U(EfficiencyParagraphEnglish));
  // On the Welsh page the household paragraph, the notice box and its contents move down by 5 mm.
  // The paragraph at 198 mm stays in place, which gives it that much more room.
  const double d = welsh ? 5 : 0;
  paragraph(198, welsh ? U("Un o’r cyfranwyr mwyaf at gynhesu byd eang yw carbon deuocsid.")
                       : U(GlobalWarmingParagraphEnglish));
  paragraph(212 + d,
            welsh ? U("Mae’r cartref cyffredin yn cynhyrchu tua 6 thunnell o garbon deuocsid bob "
                      "blwyddyn.")
                  : U(HouseholdParagraphEnglish));

  // Notice box and web-site list.
  const double boxBottom = SAP2005 ? 263 : 268;
  s.PenWidth = 0;
  s.PenColour = Qt::black;
  // The box is drawn as four separate lines. Top and bottom both include the Welsh shift, so its
  // height depends on the version alone: 26.5 mm for SAP 2005 and 31.5 mm for the later one, whose
  // list is a line longer.
  PrintLine(l, YMM(236.5 + d), l + w, YMM(236.5 + d));
  PrintLine(l, YMM(boxBottom + d), l + w, YMM(boxBottom + d));
  PrintLine(l, YMM(236.5 + d), l, YMM(boxBottom + d));
  PrintLine(l + w, YMM(236.5 + d), l + w, YMM(boxBottom + d));
  Font(TFontStyle::Bold, 9);
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  // While text is centred, the x position is its middle, hence l + w / 2 in the calls below. Left
  // alignment has to return before the bullets are printed.
  s.TextAlign = TTextAlign::Centre;
  if (SAP2005) {
    PrintText(welsh ? U("Ewch i wefan y Llywodraeth ar ") + epcWeb + U(" er mwyn:")
                    : U("Visit the government's website at ") + epcWeb + U(" to:"),
              -1, false, l + w / 2, YMM(240 + d));
  } else {
    PrintText(U("Visit the Department for Communities and Local Government website at|Bwriwch gip "
                "ar wefan yr Adran Cymunedau a Llywodraeth Leol yn "),
              g, false, l + w / 2, YMM(238 + d));
    // The second heading line uses the line height measured in bold 9 points just above, so that
    // measurement must come first.
    PrintText(epcWeb + (welsh ? U(":") : U(" to:")), -1, false, l + w / 2,
              YMM(238 + d) + s.LineHeight);
  }
  s.TextAlign = TTextAlign::Left;
  Font({}, 9);
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  QStringList lines{
      U("Find how to confirm the authenticity of an energy performance certificate|Darganfod sut i "
        "gadarnhau dilysrwydd tystysgrif perfformiad ynni"),
      U("Find how to make a complaint about a certificate or the assessor who produced it|"
        "Darganfod sut i wneud cwyn am dystysgrif neu’r asesydd a’i cynhyrchodd")};
  if (SAP2005) {
    lines << U("Learn more about the national register where this certificate has been lodged|"
               "Dysgu mwy am y gofrestr genedlaethol sy’n cynnwys y dystysgrif hon");
  } else {
    // One item broken by hand over two entries, at index 2 and 3. The bullet test in the loop
    // below depends on this position.
    lines << U("Learn more about the national register where this certificate has been lodged - "
               "the Department is|Dysgu mwy am y gofrestr genedlaethol sy’n cynnwys y dystysgrif "
               "hon - yr Adran sy’n")
          << U("the controller of the data on the register for Data Protection Act 1998 purposes|"
               "rheoli data’r gofrestr at ddibenion Deddf Gwarchod Data 1998");
  }
  lines << U("Learn more about energy efficiency and reducing energy consumption|Dysgu mwy am "
             "effeithlonrwydd ynni a lleihau’r defnydd o ynni");
  y = YMM(246 + d);
  for (qsizetype n = 0; n < lines.size(); ++n) {
    // In the later version the entry at index 3 continues the item before it and gets no bullet.
    // In the SAP 2005 list the same index is an item of its own. Adding a line ahead of it means
    // changing the number here.
    if (SAP2005 || n != 3) {
      s.FontColour = CertificateColour;
      PrintText(U("•"), -1, false, l + MM(20), y);
      s.FontColour = Qt::black;
    }
    PrintText(lines[n], g, false, l + MM(24), y);
    y += s.LineHeight;
  }

  // Page header and foot.
  PrintPageHeaderEW(Record, U("Energy Performance Certificate|Tystysgrif 1a Perfformiad Ynni"),
                    false, g);
  PrintCertificateVersionLine();
  // This page is second in both sets of England and Wales pages, so its number is fixed, while the
  // total comes from the counting pass.
  PrintPageNumberEW(2, s.CertificatePageCount, g);
  s.FontColour = Qt::black;
}

} // namespace

// The version number is needed for the year named in the accreditation paragraph.
void PrintAboutThisDocumentEW(EPCRecord &Record, int SAPVersion) {
  DrawAboutThisDocumentEW(Record, SAPVersion, false);
}

// Passes 0 as the version, which is not looked at when the SAP 2005 flag is set.
void PrintAboutThisDocumentEW98(EPCRecord &Record) {
  DrawAboutThisDocumentEW(Record, 0, true);
}
