// The Northern Ireland certificate: page 1 (ratings chart, technical information and
// benchmarks), the energy report and the environmental impact page. The pages print in English;
// only the main heating text and the bullet items of page 3 follow the record's language.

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

using namespace CertificateDrawing;

namespace {

// The vertical edges come before the horizontal ones here, while PrintFilledRect takes left, top,
// right, bottom. All values are doubles, so a call with the order mixed up still compiles and
// fills the wrong area. Draw a band before its text, or the fill covers the letters.
void Band(double Top, double Bottom, double Left, double Right) {
  PrintFilledRect(CertificateColour, Left, Top, Right, Bottom);
}

// The A-G chart of the Northern Ireland pages from chart top Top [in].
// Potential is drawn only when the calculation gave it (PotentialGiven).
void DrawChartNI(double Top, bool Energy, double Current, double Potential, bool PotentialGiven,
                 bool SAP2005) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  // The frame starts 2 mm inside the box. The bars take the 77 mm from xg to xi, the current
  // rating the 18 mm from xi to xk, and the potential rating the 18 mm from xk to xh. The heading
  // row is 6 mm high and the chart body below it 103 mm.
  const double xg = c.BoxLeft + MM(2);
  const double xi = xg + MM(77);
  const double xk = xi + MM(18);
  const double xh = xk + MM(18);
  const double yp = Top;
  const double yq = yp + MM(6);
  const double yr = yq + MM(103);
  s.ThickLines = false;
  s.PenColour = Qt::black;
  for (double y : {yp, yq, yr}) {
    // The line width is 0.01 inch turned into device pixels, for example 6 pixels at 600 pixels
    // per inch.
    s.PenWidth = RoundUp(s.PixelsPerInchX * 0.01);
    PrintLine(xg, y, xh, y);
  }
  for (double x : {xg, xi, xk, xh}) {
    s.PenWidth = RoundUp(s.PixelsPerInchX * 0.01);
    PrintLine(x, yp, x, yr);
  }
  s.PenWidth = 0;
  Font(TFontStyle::Bold, 8);
  PrintText(QStringLiteral("Current"), -1, false, xi + MM(3), yp + MM(1));
  PrintText(QStringLiteral("Potential"), -1, false, xk + MM(2.5), yp + MM(1));
  if (Energy) {
    Font(TFontStyle::Bold | TFontStyle::Italic, 8);
    PrintText(QStringLiteral("Very energy efficient - lower running costs"), -1, false, xg + MM(2),
              yq + MM(2));
    PrintText(QStringLiteral("Not energy efficient - higher running costs"), -1, false, xg + MM(2),
              yr - MM(5));
  } else {
    Font(TFontStyle::Italic, 8);
    PrintTextWithSubscript(QStringLiteral("Very environmentally friendly - lower CO"),
                           QStringLiteral(" emissions"), 8, xg + MM(2), yq + MM(2), 4, -1);
    // The font is set again before each subscripted text, so the second one does not depend on
    // what the first call left selected.
    Font(TFontStyle::Italic, 8);
    PrintTextWithSubscript(QStringLiteral("Not environmentally friendly - higher CO"),
                           QStringLiteral(" emissions"), 8, xg + MM(2), yr - MM(5), 4, -1);
  }
  const std::array<QColor, 7> &colours =
      Energy ? EnergyEfficiencyBandColours : EnvironmentalImpactBandColours;
  // RatingPointerY reads these three values from the shared page context, so they must be set
  // before the pointers are drawn at the end. Seven bars of 10.6 mm and six gaps of 2.4 mm make
  // 88.6 mm; started 7 mm below yq they end at 95.6 mm, above the lower caption at 98 mm.
  c.FirstBandTop = yq + MM(7);
  c.BandHeight = MM(10.6);
  c.BandGap = MM(2.4);
  double top = c.FirstBandTop;
  for (int i = 0; i < 7; ++i) {
    const auto n = static_cast<std::size_t>(i);
    // Each bar reaches 7 mm further right than the one above: the right edge is at 32 mm for A and
    // 74 mm for G, still inside the 77 mm column.
    PrintFilledRect(colours.at(n), xg + MM(1), top, xg + MM(32 + 7 * i), top + MM(10.6));
    Font(TFontStyle::Bold, 14);
    // A band runs from the next limit up to one below its own limit. For B (i = 1) that is limits
    // 81 and 92, printed as "81-91"; G gives "1-20". A has no printed upper end and reads "92
    // plus".
    PrintOutlinedText(
        i == 0 ? Format("%d plus", CertificateBandLimits[1])
               : Format("%d-%d", CertificateBandLimits.at(n + 1), CertificateBandLimits.at(n) - 1),
        xg + MM(10), top + MM(3.5));
    Font(TFontStyle::Bold, 24);
    PrintOutlinedText(QString(QChar(u'A' + i)), xg + MM(2), top + MM(0.5));
    top += MM(10.6 + 2.4);
  }
  const auto pointer = SAP2005 ? PrintRatingPointer98 : PrintRatingPointer;
  // A fixed height of 0 makes the pointer work out its own position from the rating and the band
  // geometry stored above. The text is rounded the same way as the number that places the pointer,
  // so the two agree.
  pointer(RoundNonNegative(Current), RoundNonNegativeAsStr(Current), colours, xi, xk, 0, MM(7));
  if (PotentialGiven)
    pointer(RoundNonNegative(Potential), RoundNonNegativeAsStr(Potential), colours, xk, xh, 0,
            MM(7));
}

// Pages 2 and 3 call this as their last step; page 1 draws its own heading and page number. It
// leaves left alignment and black text behind. The total of 6 is part of the text and does not
// follow the number of pages actually printed.
void HeaderAndFooterNI(const EPCRecord &Record, int Page) {
  TPrintState &s = PrintState();
  const TCertificatePageContext &c = CertificatePageContext();
  PrintPageHeaderEW(Record, QStringLiteral("Energy Performance Certificate"), false, 0);
  PrintCertificateVersionLine();
  s.TextAlign = TTextAlign::Right;
  PrintText(Format("Page %d of 6", Page), -1, false, c.BoxLeft + c.BoxWidth, YMM(280));
  s.TextAlign = TTextAlign::Left;
  s.FontColour = Qt::black;
}

// Each entry is one printed line, broken by hand, and continues the sentence that DrawPage1NI
// starts with the CO2 subscript line. Neighbouring string literals join, so a lost comma between
// entries would merge two lines into one.
const char *const BenchmarkNoteLines[] = {
    "heating, ventilation, hot water and lighting systems. The rating can be compared to two "
    "benchmarks: one that",
    "is typical of a new dwelling built to current building regulations and one that is the "
    "average for dwellings",
    "in Northern Ireland. The ratings are calculated with standard assumptions about occupancy, "
    "heating patterns",
    "and geographical location, and so may differ from the energy actually used by any "
    "particular household",
    "in Northern Ireland.",
};

// Draws the page from top to bottom. The employer address can wrap, and its extra height d is
// added to the position of everything below the details block except the page number, so a long
// address moves the chart, benchmarks and notes down together.
void DrawPage1NI(EPCRecord &Record, bool SAP2005) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  SetBox();
  const double l = c.BoxLeft;
  const double w = c.BoxWidth;
  const TAssessorRecord &a = QelSettings().Assessor;

  Font({}, 16);
  s.FontColour = Qt::white;
  Band(YMM(18), YMM(35), l, l + w);
  PrintText(QStringLiteral("Energy Performance Certificate"), -1, false, l + MM(2), YMM(24));
  s.TextAlign = TTextAlign::Right;
  PrintText(QStringLiteral("Northern Ireland"), -1, false, l + w - MM(2), YMM(24));
  s.TextAlign = TTextAlign::Left;
  s.FontColour = Qt::black;
  Font({}, 11);
  double h = PrintTextHeight(QStringLiteral("Xy"));
  s.LineHeight = h;

  double y = YMM(36);
  // Blank address lines are skipped and the rest move up. This column has no effect on the other
  // two, which both start again at 36 mm.
  for (const QString &line : Record.BuildingProjectStrs) {
    if (line.isEmpty())
      continue;
    PrintText(line, -1, false, l, y);
    y += h;
  }
  const double vx = l + MM(115);
  y = YMM(36);
  // These values must stay in the order of the labels printed further down. They are drawn first
  // because the label spacing needs d, which is known only once the address has been wrapped.
  for (const QString &value :
       {Record.BuildingProjectDate, CertificateDateText(0), Record.EPCReferenceNumber,
        a.AssessorSchemeName, GetAssessorFullName(), a.AssessorAccreditationNumber,
        a.AssessorCompanyName}) {
    PrintText(value, -1, false, vx, y);
    y += h;
  }
  const double y0 = y;
  double d = 0;
  const QString address = SAP2005 ? GetAssessorCompanyAddress98() : GetAssessorCompanyAddress();
  if (!address.isEmpty()) {
    PrintWrappedText(y, address, true, vx, w - MM(115), pfLeft); // ends at the box edge
    Font({}, 11);
    // The labels reserve two lines for the address, and d is what it needs beyond them. One line
    // gives d = 0 and y is moved down one more line; two lines give d = 0 and no move; three lines
    // give d = h. The limit of 1.9 instead of 2 keeps a rounding difference from counting two
    // lines as one.
    d = std::max(0.0, y - y0 - 2 * h);
    if ((y - y0) / h < 1.9)
      y += h;
  } else {
    // Without an address the two reserved lines stay empty, so the disclosure text still stands
    // beside its label.
    y += 2 * h;
  }
  PrintText(GetRecordTextForLanguage(Record.EPCLanguage_id,
                                     Record.EPCRecordAssessorCompanyRelatedPartDisclosure),
            -1, false, vx, y);
  y = YMM(36);
  int n = 0;
  for (const char *label :
       {"Date of assessment:", "Date of certificate:", "Reference number:", "Accreditation scheme:",
        "Assessor's name:", "Assessor's accreditation number:", "Employer/trading name:",
        "Employer/trading address:", "Related party disclosure:"}) {
    PrintText(U(label), -1, false, l + MM(53), y);
    // The eighth label is the employer address. It takes the two reserved lines plus d, which puts
    // the ninth label level with the disclosure text; the others take one line.
    y += ++n == 8 ? 2 * h + d : h;
  }

  // Chart.
  Font({}, 12);
  s.FontColour = Qt::white;
  Band(YMM(83) + d, YMM(83) + d + MM(6.5), l, l + w);
  PrintText(QStringLiteral("Energy Efficiency Rating"), -1, false, l + MM(2), YMM(84) + d);
  s.FontColour = Qt::black;
  DrawChartNI(YMM(94) + d, true, Record.BaseSAPValue, Record.ImprovedSAPValue_101,
              Record.PotentialGiven, SAP2005);

  // Technical information and benchmarks.
  const double bandTop = YMM(210) + d;
  Band(bandTop, bandTop + MM(7), l, l + MM(116));
  Band(bandTop, bandTop + MM(7), l + MM(128), s.PageWidthInches - MM(15));
  Font({}, 12);
  s.FontColour = Qt::white;
  PrintText(QStringLiteral("Technical Information"), -1, false, l + MM(2), bandTop + MM(1));
  PrintText(QStringLiteral("Benchmarks"), -1, false, l + MM(130), bandTop + MM(1));
  s.FontColour = Qt::black;
  Font(TFontStyle::Bold, 11);
  h = PrintTextHeight(QStringLiteral("Xy"));
  y = bandTop + MM(10);
  // Three plain labels, the CO2 label with its subscript and the dwelling type make five rows. The
  // value loop below starts at the same height and steps by the same h, so its five values must
  // keep this order.
  for (const char *label :
       {"Main heating type and fuel:", "Total floor area:", "Approximate energy use:"}) {
    PrintText(U(label), -1, false, l, y);
    y += h;
  }
  PrintTextWithSubscript(QStringLiteral("Approximate CO"), QStringLiteral(" emissions:"), 11, l, y,
                         5, -1);
  Font(TFontStyle::Bold, 11);
  y += h;
  PrintText(QStringLiteral("Dwelling type:"), -1, false, l, y);
  Font({}, 11);
  y = bandTop + MM(10);
  // The SAP 2005 run reads the record's plain totals, the SAP 2009/2012 run the Base totals. Both
  // figures must come from the same set, or the page would mix two calculations.
  const double energy =
      SAP2005 ? Record.TotalPrimaryEnergyPerm2 : Record.BaseTotalPrimaryEnergyPerm2;
  const double tonnes = SAP2005 ? Record.TonnesOfCO2PerYear : Record.BaseTonnesOfCO2PerYear;
  for (const QString &value :
       {RecordStringToCommaList(Record.Page3TableCol2Strs[4], Record.EPCLanguage_id),
        Format("%0.0f m²", Record.TotalFloorArea), Format("%0.0f kWh/m² per year", energy),
        Format(SAP2005 ? "%0.0f kg/m/m per year" : "%0.0f kg/m² per year",
               NIEmissionsPerM2(tonnes, Record.TotalFloorArea)),
        Record.HouseType}) {
    PrintText(value, -1, false, l + MM(59), y);
    y += h;
  }
  Font({}, 10);
  h = PrintTextHeight(QStringLiteral("Xy"));
  PrintText(QStringLiteral("Typical"), -1, false, l + MM(131), YMM(223) + d);
  PrintText(QStringLiteral("new build"), -1, false, l + MM(131), YMM(223) + d + h);
  PrintText(QStringLiteral("Average for"), -1, false, l + MM(131), YMM(234) + d);
  PrintText(QStringLiteral("Northern Ireland"), -1, false, l + MM(131), YMM(234) + d + h);
  // The SAP 2005 benchmarks are fixed at 73 and 50. In the SAP 2009/2012 run the new-build figure
  // comes from the record and the average is fixed at 57.
  const int typical = SAP2005 ? 73 : RoundNonNegative(Record.NITypicalNewBuild);
  const QString typicalText =
      SAP2005 ? QStringLiteral("73") : RoundNonNegativeAsStr(Record.NITypicalNewBuild);
  const int average = SAP2005 ? 50 : 57;
  const auto pointer = SAP2005 ? PrintRatingPointer98 : PrintRatingPointer;
  // A fixed height is passed, so the rating decides only the colour and the printed number: 73
  // falls in the C range 69 to 80, 50 in E and 57 in D. The heights set each pointer beside its
  // two-line caption and move with d as the captions do.
  pointer(typical, typicalText, EnergyEfficiencyBandColours, MM(177), MM(190), MM(226) + d, MM(7));
  pointer(average, QString::number(average), EnergyEfficiencyBandColours, MM(177), MM(190),
          MM(237) + d, MM(7));

  Font({}, 10);
  y = YMM(249) + d;
  PrintTextWithSubscript(QStringLiteral("The approximate energy use and CO"),
                         QStringLiteral(" emissions are per square metre of floor area based on "
                                        "fuel costs for the"),
                         10, l, y, 4, -1);
  Font({}, 10);
  for (const char *line : BenchmarkNoteLines) {
    // The step comes before the print because the subscript line already occupies the first line
    // at y.
    y += h;
    PrintText(U(line), -1, false, l, y);
  }
  Font({}, 9);
  s.TextAlign = TTextAlign::Right;
  PrintText(QStringLiteral("Page 1 of 6"), -1, false, l + w, YMM(280));
  s.TextAlign = TTextAlign::Left;
}

// The placeholders take the scheme name and then the methodology year, in that order. The SAP 2005
// text below has its year written in and takes the scheme name alone, so the two need different
// argument lists.
const char *const AccreditationNI99 =
    "The Energy Performance Certificate for this dwelling was produced following an energy "
    "assessment undertaken by a qualified assessor, accredited by %s, to a scheme authorised by "
    "the Government. This certificate was produced using the SAP %d assessment methodology and "
    "has been produced under the Energy Performance of Buildings (Certificates and Inspections) "
    "Regulations (Northern Ireland) 2008. A copy of this certificate has been lodged on a "
    "national register.";
const char *const AccreditationNI98 =
    "The Energy Performance Certificate for this dwelling was produced following an energy "
    "assessment undertaken by a qualified assessor, accredited by %s, to a scheme authorised by "
    "the Government. This certificate was produced using the SAP 2005 assessment methodology and "
    "has been produced under the Energy Performance of Buildings (Certificates and Inspections) "
    "Regulations (Northern Ireland) 2008. A copy of this certificate has been lodged on a "
    "national register.";

// Most blocks stand at fixed heights and do not push each other down. Only the table and, in the
// SAP 2009/2012 run, the sentence after it are placed through CursorY. Text that grows too long
// would run into the next band.
void DrawEnergyReportNI(EPCRecord &Record, bool SAP2005) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  SetBox();
  const double l = c.BoxLeft;
  const double w = c.BoxWidth;
  const TAssessorRecord &a = QelSettings().Assessor;
  const QString epcWeb = CertificateEpcWebAddress();

  Font({}, 12);
  s.FontColour = Qt::white;
  Band(YMM(31), YMM(38), l, l + w);
  PrintTextWithSubscript(QStringLiteral("Estimated energy used, carbon dioxide (CO"),
                         QStringLiteral(") emissions and fuel costs of this home"), 12, l + MM(2),
                         YMM(32), 7, -1);
  Font({}, 12);
  // Top and height are in millimetres down the page, and the heading starts 1 mm below the band's
  // top. The white text colour set above still holds for all three headings.
  const struct {
    double Top, Height;
    const char *Text;
  } bands[] = {
      {112, 8, "About this document"},
      {145, 7.5, "If you have a complaint or wish to confirm that this certificate is genuine"},
      {170, 7.5, "About the building's performance ratings"}};
  for (const auto &b : bands) {
    Band(YMM(b.Top), YMM(b.Top + b.Height), l, l + w);
    PrintText(U(b.Text), -1, false, l + MM(2), YMM(b.Top + 1));
  }
  s.FontColour = Qt::black;

  // The table in English, its value columns 2 mm right of the England and Wales table.
  c.CursorY = YMM(SAP2005 ? 45 : 40);
  // Any one of the four useful improvements is enough. The result decides only whether the
  // sentence pointing to the recommended measures is printed; the potential figures in the table
  // depend on PotentialGiven instead.
  const bool improves =
      Record.LEL_UsefullImprovement_101 || Record.SolarWaterHeatingUsefullImprovement_102 ||
      Record.PhotovoltaicsUsefullImprovement_103 || Record.WindTurbineUsefullImprovement_104;
  // DrawEnergyUseTableAt receives the paragraph as a bare pointer, so the line counts 6 and 7 must
  // match the arrays; a larger number would read past the end. Language 0 keeps the table English
  // whatever the record says.
  if (SAP2005)
    DrawEnergyUseTableAt(Record, Record.TotalPrimaryEnergyPerm2, Record.TonnesOfCO2PerYear,
                         EnergyUseParagraph98, 6, 0, 2, 7.5);
  else
    DrawEnergyUseTableAt(Record, Record.BaseTotalPrimaryEnergyPerm2, Record.BaseTonnesOfCO2PerYear,
                         EnergyUseParagraph99, 7, 0, 2, 7.5);
  if (improves) {
    Font({}, 10);
    const double h = PrintTextHeight(QStringLiteral("Xy"));
    // The table leaves CursorY at the top of the paragraph's last line, not below it. Adding 1.5
    // line heights therefore leaves half a line free. The SAP 2005 page uses a fixed height
    // instead.
    const double y = SAP2005 ? YMM(105) : c.CursorY + 1.5 * h;
    PrintText(QStringLiteral("To see how this home can achieve its potential rating please see "
                             "the recommended measures."),
              -1, false, l, y);
  }
  const auto paragraph = [&](double TopMM, const QString &Text) {
    double y = YMM(TopMM);
    Font({}, 10);
    PrintWrappedText(y, Text, true, l, w, pfLeft);
  };
  // The SAP 2009/2012 paragraph names the year of the dwelling's own version.
  const int year = c.Dwelling ? SAPVersionToYear(c.Dwelling->getSAPVersion()) : 2009;
  // The year falls back to 2009 in two cases: when the page context has no dwelling, and when the
  // version lookup gives no positive year.
  paragraph(122, SAP2005
                     ? Format(U(AccreditationNI98), a.AssessorSchemeName)
                     : Format(U(AccreditationNI99), a.AssessorSchemeName, year > 0 ? year : 2009));
  paragraph(154, Format(U(SchemeParagraphEnglish), a.AssessorCertificationSchemeURL));
  // The letter and number state the same average and must be changed together: 50 lies in band E
  // (39 to 54) and 57 in band D (55 to 68).
  paragraph(180, SAP2005 ? Format(U(RatingsParagraphEnglish), QStringLiteral("England and Wales"),
                                  QStringLiteral("E"), 50)
                         : Format(U(RatingsParagraphEnglish), QStringLiteral("England and Wales"),
                                  QStringLiteral("D"), 57));
  paragraph(201, Format(U(OccupancyParagraphEnglish), epcWeb));
  paragraph(216, U(EfficiencyParagraphEnglish));

  // Advice band.
  Font({}, 10);
  s.FontColour = Qt::white;
  const double f = YMM(250);
  Band(f, YMM(275), l, l + w);
  const double ax = l + MM(30);
  PrintText(QStringLiteral("Remember to look for the energy saving recommended logo when buying "
                           "energy-efficient"),
            -1, false, ax, f + MM(5));
  PrintText(U("products. It’s a quick and easy way to identify the most energy-efficient products "
              "on the market."),
            -1, false, ax, f + MM(9));
  PrintText(QStringLiteral("For advice on how to take action and to find out about offers "
                           "available to help make your home"),
            -1, false, ax, f + MM(14));
  // Each call moves x past the text it printed, so the normal and bold pieces join into one line.
  // With no phone number set, the "call ... or" part is left out and the sentence goes straight to
  // the web address, which is printed in both cases.
  double x = ax;
  const QString phone = CertificateAdviceLinePhone();
  if (phone.isEmpty()) {
    PrintTextAndAdvance(x, QStringLiteral("more energy efficient, visit "), -1, f + MM(18));
  } else {
    PrintTextAndAdvance(x, QStringLiteral("more energy efficient, call "), -1, f + MM(18));
    Font(TFontStyle::Bold, 10);
    PrintTextAndAdvance(x, phone, -1, f + MM(18));
    Font({}, 10);
    PrintTextAndAdvance(x, QStringLiteral(" or visit "), -1, f + MM(18));
  }
  Font(TFontStyle::Bold, 10);
  PrintTextAndAdvance(x, CertificateAdviceWebAddress(), -1, f + MM(18));
  // The logo spans 2 to 23 mm from the box edge and the advice text starts at 30 mm, so they do
  // not overlap. It is drawn after the band, which would otherwise cover it.
  DrawCertificatePicture(TCertificatePicture::EnergySavingLogo, l + MM(2), f + MM(1), l + MM(23),
                         f + MM(24));
  s.FontColour = Qt::black;
  HeaderAndFooterNI(Record, 2);
}

void DrawEnvironmentalImpactNI(EPCRecord &Record, bool SAP2005) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  SetBox();
  const double l = c.BoxLeft;
  const double w = c.BoxWidth;
  Font({}, 12);
  s.FontColour = Qt::white;
  Band(YMM(30), YMM(37.5), l, l + w);
  PrintText(QStringLiteral("About the impact of buildings on the environment"), -1, false,
            l + MM(2), YMM(31));
  Band(YMM(87.5), YMM(94), l, l + w);
  PrintTextWithSubscript(QStringLiteral("Environmental Impact (CO"), QStringLiteral(") Rating"), 12,
                         l + MM(2), YMM(88.5), 7, -1);
  s.FontColour = Qt::black;
  // Each pair is a height in millimetres and its paragraph. The height is copied into y because
  // PrintWrappedText changes the variable it is given.
  for (const auto &[top, text] : {std::pair{40.0, GlobalWarmingParagraphEnglish},
                                  std::pair{54.0, HouseholdParagraphEnglish}}) {
    double y = YMM(top);
    Font({}, 10);
    PrintWrappedText(y, U(text), true, l, w, pfLeft);
  }
  // Passing false for Energy selects the CO2 captions and the blue and grey band colours; the band
  // limits are the same as for energy. The chart ends at 102 + 6 + 103 = 211 mm, above the frame
  // that starts at 231.5 mm.
  DrawChartNI(YMM(102), false, Record.BaseEIValue, Record.ImprovedEIValue_101,
              Record.PotentialGiven, SAP2005);

  s.PenWidth = 0;
  s.PenColour = Qt::black;
  PrintLine(l, YMM(231.5), l + w, YMM(231.5));
  PrintLine(l, YMM(258), l + w, YMM(258));
  PrintLine(l, YMM(231.5), l, YMM(258));
  PrintLine(l + w, YMM(231.5), l + w, YMM(258));
  Font(TFontStyle::Bold, 9);
  s.TextAlign = TTextAlign::Centre;
  // With centred text the x position is the middle of the line, hence half the box width.
  // Alignment must go back to left before the bullets, whose positions are left edges.
  PrintText(QStringLiteral("Visit the government's website at ") + CertificateEpcWebAddress() +
                QStringLiteral(" to:"),
            -1, false, l + w / 2, YMM(234));
  s.TextAlign = TTextAlign::Left;
  Font({}, 9);
  const double h = PrintTextHeight(QStringLiteral("Xy"));
  // English stands before the bar and Welsh after it. The record's language is passed to PrintText
  // in the loop to choose the side, unlike the -1 used for the single-language texts. The loop
  // count of 4 must follow the number of items.
  const char *const items[] = {
      "Find how to confirm the authenticity of an energy performance certificate|Darganfod sut i "
      "gadarnhau dilysrwydd tystysgrif perfformiad ynni",
      "Find how to make a complaint about a certificate or the assessor who produced it|Darganfod "
      "sut i wneud cwyn am dystysgrif neu’r asesydd a’i cynhyrchodd",
      "Learn more about the national register where this certificate has been lodged|Dysgu mwy am "
      "y gofrestr genedlaethol sy’n cynnwys y dystysgrif hon",
      "Learn more about energy efficiency and reducing energy consumption|Dysgu mwy am "
      "effeithlonrwydd ynni a lleihau’r defnydd o ynni"};
  for (int k = 0; k < 4; ++k) {
    const double y = YMM(241) + k * h;
    s.FontColour = CertificateColour;
    PrintText(U("•"), -1, false, l + MM(20), y);
    s.FontColour = Qt::black;
    PrintText(U(items[k]), Record.EPCLanguage_id, false, l + MM(24), y);
  }
  HeaderAndFooterNI(Record, 3);
}

} // namespace

// Turns tonnes per year into kilograms per square metre: 2.4 tonnes over 80 m² is 0.03, times 1000
// gives 30. The division goes through Over.
double NIEmissionsPerM2(double Tonnes, double FloorArea) {
  return Over(Tonnes, FloorArea) * 1000;
}

// The paired entry points below differ only in the flag they pass: false draws the SAP 2009/2012
// page, true the SAP 2005 page. Layout changes belong in the shared drawing functions, so that
// both runs get them.
void PrintCertificatePage1NI(EPCRecord &Record) {
  DrawPage1NI(Record, false);
}

void PrintCertificatePage1NI98(EPCRecord &Record) {
  DrawPage1NI(Record, true);
}

void PrintEnergyReportNI(EPCRecord &Record) {
  DrawEnergyReportNI(Record, false);
}

void PrintEnergyReportNI98(EPCRecord &Record) {
  DrawEnergyReportNI(Record, true);
}

void PrintEnvironmentalImpactNI(EPCRecord &Record) {
  DrawEnvironmentalImpactNI(Record, false);
}

void PrintEnvironmentalImpactNI98(EPCRecord &Record) {
  DrawEnvironmentalImpactNI(Record, true);
}
