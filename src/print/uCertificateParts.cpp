// The drawing parts the certificate pages share: chart constants, the rating pointer, the
// company address line, the energy-use table, the pictures and the printed settings.

#include "SapTextCodes.h"
#include "Sap_Var.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uCalculationRefusal.h"
#include "uCertificate.h"
#include "uDelphiFormat.h"
#include "uEpcDatabase.h"
#include "uIniFile.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSAPPrintContext.h"

#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

// Eight limits enclose seven bands: band i covers limit i+1 up to one below limit i, so C (i = 2)
// is 69 to 80. The chart labels and RatingPointerY both rely on this descending order.
const std::array<int, 8> CertificateBandLimits{101, 92, 81, 69, 55, 39, 21, 1};
// Ordered from A to G and indexed by the band number minus one, like the environmental colours
// below.
const std::array<QColor, 7> EnergyEfficiencyBandColours{
    QColor(0, 128, 62),   QColor(42, 161, 38),  QColor(157, 203, 60), QColor(254, 242, 0),
    QColor(249, 174, 31), QColor(237, 104, 33), QColor(227, 28, 36)};
const std::array<QColor, 7> EnvironmentalImpactBandColours{
    QColor(207, 226, 246), QColor(151, 192, 237), QColor(114, 162, 214), QColor(80, 132, 196),
    QColor(169, 169, 169), QColor(134, 134, 134), QColor(104, 104, 104)};
const QColor CertificateColour(178, 0, 49);
const QColor ChartTitleBandColour(0, 115, 186);
const QColor TableHeaderFillColour(218, 228, 239);
const QColor TableLineColour(32, 28, 103);

// There is one context for the whole program, and pages use it to hand box, cursor and band
// geometry to the shared parts. Bind the result to a reference; changes made to a copy would not
// reach the other functions.
TCertificatePageContext &CertificatePageContext() {
  static TCertificatePageContext context;
  return context;
}

// ---- Settings ----

namespace {

// The settings file is opened again on each call, so an edited value is picked up at the next
// print. The default covers a missing key. Trimming turns a value of blanks into an empty string.
QString CertificateSetting(const char *Key, const QString &Default) {
  const TMemIniFile ini(TQelFilenames::IniFileName());
  return ini
      .ReadString(QString::fromLatin1(CertificateSettingsSection), QString::fromLatin1(Key),
                  Default)
      .trimmed();
}

} // namespace

// The default is empty, and an empty result makes the Northern Ireland energy report leave out the
// "call" part of its advice sentence.
QString CertificateAdviceLinePhone() {
  return CertificateSetting(CertificateKey::AdviceLinePhone, QString());
}

QString CertificateAdviceWebAddress() {
  return CertificateSetting(CertificateKey::AdviceWebAddress,
                            QStringLiteral("www.gov.uk/improve-energy-efficiency"));
}

QString CertificateEpcWebAddress() {
  return CertificateSetting(CertificateKey::EpcWebAddress,
                            QStringLiteral("www.gov.uk/buy-sell-your-home"));
}

QString CertificateProducerName() {
  return GetAssessorFullName().trimmed();
}

// Gives the date of printing, not a date from the record. The fixed UK locale keeps the month name
// English on any system, so TranslateText receives English text as it does elsewhere.
QString CertificateDateText(int Language) {
  const QString date = QLocale(QLocale::English, QLocale::UnitedKingdom)
                           .toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
  return TranslateText(date, true, Language);
}

// ---- Rating pointer ----

double RatingPointerY(int Rating) {
  const TCertificatePageContext &c = CertificatePageContext();
  // Ratings above 101 share the position of 101, so the pointer cannot climb further above the A
  // band.
  const int r = std::min(Rating, 101);
  const int i = GetSAPBandNumber(r) - 1;
  const auto at = [](int n) { return CertificateBandLimits.at(static_cast<std::size_t>(n)); };
  const int span = at(i) - at(i + 1) - 1;
  // Places the rating within its band, then adds the bands and gaps above it. For 72 in band C (i
  // = 2) the fraction is (81 - 72 - 1) / 11 = 8/11. With 10.6 mm bands and 2.4 mm gaps that is 7.7
  // mm plus 26 mm, or 33.7 mm below the first band's top. A rating of 80 gives the band's top edge
  // and 69 its bottom edge.
  return Over(at(i) - r - 1, span) * c.BandHeight + i * (c.BandHeight + c.BandGap) + c.FirstBandTop;
}

// Lowers the size one step at a time until the text in the chosen language fits Width. The font it
// settles on stays selected, so the caller can print at once.
int FitPrintFont(const QString &Text, int Language, TFontStyles Style, int Size, double Width) {
  const QString shown = SelectLanguageField(Text, Language);
  int size = Size;
  for (;;) {
    SetPrintFont(QStringLiteral("Arial"), Style, size);
    // Size 4 is the lower limit: there the loop ends even if the text is still too wide, so a
    // caller cannot count on a fit.
    if (size <= 4 || PrintTextWidth(shown) <= Width)
      return size;
    --size;
  }
}

void PrintOutlinedText(const QString &Text, double X, double Y) {
  TPrintState &s = PrintState();
  // In a counting pass, or with no canvas, there is nothing to paint on. No print position is
  // changed here, so leaving early does not affect the layout.
  if (s.CountingOnly || !s.PrintCanvas)
    return;
  QPainter &p = *s.PrintCanvas;
  const QFont font = CanvasQFont();
  const QFontMetrics fm(font);
  QPainterPath path;
  // A painter path places text by its baseline, while Y is the top of the text as for the other
  // print calls; adding the ascent converts one to the other. The font is the one currently
  // selected, so callers must set it first.
  path.addText(QPointF(XToPixels(X), YToPixels(Y) + fm.ascent()), font, Text);
  // Saving and restoring keeps the outline pen and white brush from leaking into later drawing on
  // the same canvas.
  p.save();
  QPen pen(Qt::black);
  pen.setWidth(2);
  p.setPen(pen);
  p.setBrush(Qt::white);
  p.drawPath(path);
  p.restore();
}

void PrintRatingPointer(int Rating, const QString &RatingText,
                        const std::array<QColor, 7> &BandColours, double Left, double Right,
                        double FixedY, double Height) {
  TPrintState &s = PrintState();
  const TCertificatePageContext &c = CertificatePageContext();
  SetPrintFont(QStringLiteral("Arial"), TFontStyle::Bold, 15);
  const double h = PrintTextHeight(QStringLiteral("88"));
  // Only the position and colour use the capped value. RatingText is printed as given, so a rating
  // of 105 shows "105" at the place of 101.
  const int r = std::min(Rating, 101);
  const int i = GetSAPBandNumber(r) - 1;
  double y = RatingPointerY(r);
  // A positive FixedY replaces the computed height. With 0 the result depends on the band geometry
  // in the page context, so the chart must have been drawn first.
  if (FixedY > 0)
    y = FixedY;
  // y is the middle of the pointer, not its top: a height of 7 mm reaches 3.5 mm to either side.
  const double bottom = y + Height / 2;
  const double top = bottom - Height;
  const double m05 = MMToInches(0.5);
  const double m35 = MMToInches(3.5);
  // The five points form an arrow pointing left: its tip is at y, 0.5 mm inside the column, and
  // the body begins 3.5 mm in. The number starts 1 mm after that and is centred by its measured
  // height.
  PrintFilledPolygon({QPointF(Left + m05, y), QPointF(Left + m35, top), QPointF(Right - m05, top),
                      QPointF(Right - m05, bottom), QPointF(Left + m35, bottom)},
                     BandColours.at(static_cast<std::size_t>(i)));
  PrintOutlinedText(RatingText, Left + MMToInches(4.5), top + (Height - h) / 2);
  s.FontColour = Qt::black;
  // The print position moves down by one band and gap on each call, also when the height was
  // fixed.
  s.PrintY += c.BandHeight + c.BandGap;
}

void PrintRatingPointer98(int Rating, const QString &RatingText,
                          const std::array<QColor, 7> &BandColours, double Left, double Right,
                          double FixedY, double Height) {
  PrintRatingPointer(Rating, RatingText, BandColours, Left, Right, FixedY, Height);
}

// ---- Company address ----

void PrintRefusedCalculation(const TBuilding &Dwelling) {
  TPrintState &s = PrintState();
  const TCertificatePageContext &c = CertificatePageContext();
  SetPrintFont(QStringLiteral("Arial"), TFontStyle::Bold, 11);
  // Starts at the current print position but not above the top margin. The wrapped text moves y
  // down, and storing it back lets whatever prints next follow below. The box must already be set
  // in the page context.
  double y = std::max(s.PrintY, TopMarginInches(false));
  PrintWrappedText(y, RefusedCalculationText(Dwelling), true, c.BoxLeft, c.BoxWidth, pfLeft);
  s.PrintY = y;
}

// Joins the four address lines and the postcode with commas, leaving out blank ones: "1 High
// Street", "", "Town" gives "1 High Street, Town". If all are blank the result is empty, which the
// Northern Ireland page tests for.
QString GetAssessorCompanyAddress() {
  const TAssessorRecord &a = QelSettings().Assessor;
  QString text;
  for (const QString &part :
       {a.AssessorCompanyAddress1, a.AssessorCompanyAddress2, a.AssessorCompanyAddress3,
        a.AssessorCompanyAddress4, a.AssessorCompanyPostcode}) {
    const QString trimmed = part.trimmed();
    if (trimmed.isEmpty())
      continue;
    // The separator goes in front of each part after the first one kept, so skipped parts leave no
    // stray commas.
    if (!text.isEmpty())
      text += QStringLiteral(", ");
    text += trimmed;
  }
  return text;
}

QString GetAssessorCompanyAddress98() {
  return GetAssessorCompanyAddress();
}

// ---- Energy-use table ----

// The explanatory paragraph below the SAP 2009/2012 table: English line|Welsh line.
extern const char *const EnergyUseParagraph99[7];
// A const array is private to its source file by default; the extern declaration above it makes it
// usable from the Northern Ireland pages. Each entry is one printed line, and the count of 7 is
// repeated where those pages draw the table.
const char *const EnergyUseParagraph99[7] = {
    "The figures in the table above have been provided to enable prospective buyers and tenants "
    "to compare the fuel|Darparwyd ffigurau’r tabl uchod i alluogi",
    "costs and carbon emissions of one home with another. To enable this comparison the figures "
    "have been|",
    "calculated using standardised assumptions about occupancy, heating patterns and geographical "
    "location.|",
    "The energy use includes the energy used in producing and delivering the fuels to the "
    "property. The fuel|",
    "costs only take into account the cost of fuel and not any associated service, maintenance "
    "or safety|",
    "inspection. The costs have been provided for guidance only as it is unlikely they will "
    "match actual costs for|",
    "any particular household.|",
};

// The same below the SAP 2005 table.
extern const char *const EnergyUseParagraph98[6];
const char *const EnergyUseParagraph98[6] = {
    "Based on standardised assumptions about occupancy, heating patterns and geographical "
    "location, the above|Mae’r tabl uchod, sy’n seiliedig ar dybiaethau",
    "table provides an indication of how much it will cost to provide lighting, heating and hot "
    "water to this home.|",
    "The fuel costs only take into account the cost of fuel and not any associated service, "
    "maintenance or|",
    "safety inspection. This certificate has been provided for comparative purposes only and "
    "enables one home|",
    "to be compared with another. Always check the date the certificate was issued, because "
    "fuel prices can|",
    "increase over time and energy saving recommendations will evolve.|",
};

// The caller sets CursorY to the table's top edge, and gets it back at the top of the paragraph's
// last line. Cursor, box width, pen and line height are shared state that this function
// overwrites.
void DrawEnergyUseTableAt(const EPCRecord &Record, double CurrentEnergy, double CurrentCO2,
                          const char *const *Paragraph, int ParagraphLines, int Language,
                          double CentreOffsetMM, double ParagraphGapMM) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  const int g = Language;
  const double l = c.BoxLeft;
  double y = c.CursorY;
  s.ThickLines = false;
  s.PenWidth = RoundUp(s.PixelsPerInchX * 0.01);
  s.PenColour = TableLineColour;
  // This changes the shared box width, so anything that reads it after the table gets the page
  // width less 30 mm.
  c.BoxWidth = s.PageWidthInches - MMToInches(30);
  c.CursorX = l;
  const double w = c.BoxWidth;
  const auto mm = [](double v) { return MMToInches(v); };
  // The header fill comes before the lines, or it would hide the grid around the first row.
  PrintFilledRect(TableHeaderFillColour, l, y, l + w, y + mm(5));
  s.PenWidth = RoundUp(s.PixelsPerInchX * 0.01);
  s.PenColour = TableLineColour;
  for (int k = 0; k <= 6; ++k)
    PrintLine(l, y + mm(5 * k), l + w, y + mm(5 * k));
  for (double x : {l, l + mm(60), l + mm(120), l + w})
    PrintLine(x, y, x, y + mm(30));
  s.PenColour = Qt::black;
  s.PenWidth = 0;
  SetPrintFont(QStringLiteral("Arial"), {}, 10);
  y += mm(0.5);
  s.TextAlign = TTextAlign::Centre;
  PrintText(TranslateText(QStringLiteral("Current"), false, g), -1, false,
            l + mm(90 + CentreOffsetMM), y);
  PrintText(TranslateText(QStringLiteral("Potential"), false, g), -1, false,
            l + mm(150 + CentreOffsetMM), y);
  const auto rows = EnergyUseTableTexts(Record, CurrentEnergy, CurrentCO2, g);
  // Values are centred at 90 and 150 mm, the middles of the 60 to 120 mm column and, on a 210 mm
  // wide page, of the 120 to 180 mm column. CentreOffsetMM shifts both along with their headings.
  for (const auto &row : rows) {
    y += mm(5);
    s.TextAlign = TTextAlign::Left;
    PrintText(row[0], -1, false, l + mm(2), y);
    s.TextAlign = TTextAlign::Centre;
    PrintText(row[1], -1, false, l + mm(90 + CentreOffsetMM), y);
    PrintText(row[2], -1, false, l + mm(150 + CentreOffsetMM), y);
  }
  s.TextAlign = TTextAlign::Left;
  c.CursorX = l;
  // The gap counts from the top of the last row's text, which is 25.5 mm below the table's top. A
  // gap of 5 mm starts the paragraph 0.5 mm under the grid, 7.5 mm starts it 3 mm under.
  y += mm(ParagraphGapMM);
  SetPrintFont(QStringLiteral("Arial"), {}, 10);
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  for (int n = 0; n < ParagraphLines; ++n) {
    if (n > 0)
      y += s.LineHeight;
    PrintText(QString::fromUtf8(Paragraph[n]), g, false, l, y);
  }
  c.CursorY = y;
}

std::array<std::array<QString, 3>, 5> EnergyUseTableTexts(const EPCRecord &Record,
                                                          double CurrentEnergy, double CurrentCO2,
                                                          int Language) {
  // Figures are put into the English text first and the whole phrase is then translated, so
  // TranslateText receives the numbers as well.
  const auto t = [Language](const QString &Text) { return TranslateText(Text, true, Language); };
  const auto label = [Language](const char *Text) {
    return SelectLanguageField(QString::fromUtf8(Text), Language);
  };
  const QString energy = QStringLiteral("%0.0f kWh/m² per year");
  const QString co2 = QStringLiteral("%0.1f tonnes per year");
  const QString cost = QStringLiteral("£%0.0f per year");
  // a calculation without improvements gives no potential figures
  const bool given = Record.PotentialGiven;
  const auto potential = [&](const QString &Text) {
    return given ? t(Text) : QStringLiteral("n/a");
  };
  // Each row is label, current and potential text, in the order they are printed. The potential
  // heating cost is rounded to an integer first, while the other costs are rounded by their
  // format. The "n/a" text is not translated.
  return {{
      {label("Energy use|Defnydd o ynni"), t(Format(energy, CurrentEnergy)),
       potential(Format(energy, Record.PotentailAnnualEnergyUse_101))},
      {label("Carbon dioxide emissions|Allyriadau carbon deuocsid"), t(Format(co2, CurrentCO2)),
       potential(Format(co2, Record.PotentailCO2AnnualEmmisions_101))},
      {label("Lighting|Golau"), t(Format(cost, Record.AnnualLightingCostCurrent)),
       potential(Format(cost, Record.AnnualLightingCostPotential_101))},
      {label("Heating|Gwres"), t(Format(cost, Record.AnnualHeatingCostCurrent)),
       potential(Format(QStringLiteral("£%d per year"),
                        RoundHalfAway(Record.AnnualHeatingCostPotential_101)))},
      {label("Hot water|Dŵr poeth"), t(Format(cost, Record.AnnualHotWaterCostCurrent)),
       potential(Format(cost, Record.AnnualHotWaterCostPotential_101))},
  }};
}

// The unnamed flag is ignored; it gives this function the same parameters as the SAP 2005 one,
// which uses it.
void PrintEnergyUseTable(const EPCRecord &Record, bool) {
  DrawEnergyUseTableAt(Record, Record.BaseTotalPrimaryEnergyPerm2, Record.BaseTonnesOfCO2PerYear,
                       EnergyUseParagraph99, static_cast<int>(std::size(EnergyUseParagraph99)),
                       Record.EPCLanguage_id, 0, 5);
}

void PrintEnergyUseTable98(const EPCRecord &Record, bool FromRatingsDwelling) {
  double energy = Record.TotalPrimaryEnergyPerm2;
  double co2 = Record.TonnesOfCO2PerYear;
  // Only the energy and CO2 figures of the current rating are taken from the ratings dwelling;
  // costs and potential values still come from the record. If either the dwelling or its ratings
  // dwelling is absent, the record's figures stay in use.
  if (FromRatingsDwelling) {
    TSAP_V98_Dwelling *d = SAPPrintContext().V98Part(PrintState().WorksheetState);
    if (d && d->RattingsSAP_V98_Dwelling) {
      const TSAP_Data *data = d->RattingsSAP_V98_Dwelling->GetSAP_Data();
      energy = data->TotalPrimaryEnergyPerm2;
      co2 = data->TonnesOfCO2PerYear;
    }
  }
  DrawEnergyUseTableAt(Record, energy, co2, EnergyUseParagraph98,
                       static_cast<int>(std::size(EnergyUseParagraph98)), Record.EPCLanguage_id, 0,
                       5);
}

// ---- Pictures ----

namespace {

QImage MakePicture(TCertificatePicture Which) {
  // The sizes are indexed by the enum's value, so they must follow its order, as must the picture
  // array below.
  static const QSize sizes[] = {{84, 57}, {209, 205}, {212, 137}, {60, 59}, {60, 59}};
  const QSize size = sizes[static_cast<int>(Which)];
  // The format has no transparency, so the area around a shape stays white and shows as a white
  // rectangle on a coloured band. A new QImage holds undefined pixels, hence the fill.
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, size.width(), size.height());
  switch (Which) {
  case TCertificatePicture::EULogo: // a plain framed panel
    p.setPen(QPen(QColor(90, 90, 90), 3));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(r.adjusted(2, 2, -2, -2));
    p.setPen(QPen(QColor(90, 90, 90), 2));
    for (int k = 1; k <= 3; ++k)
      p.drawLine(QPointF(14, 14.25 * k), QPointF(70, 14.25 * k));
    break;
  case TCertificatePicture::EnergySavingLogo: // a light disc with a lamp-like mark
    p.setPen(QPen(QColor(0, 115, 186), 8));
    p.setBrush(QColor(230, 240, 250));
    p.drawEllipse(r.adjusted(8, 8, -8, -8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 62));
    p.drawEllipse(QPointF(104, 90), 40, 40);
    p.fillRect(QRectF(88, 132, 32, 30), QColor(0, 128, 62));
    break;
  case TCertificatePicture::SAPCrownLogo: { // the letters SAP, white on the certificate colour
    p.fillRect(r, CertificateColour);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    // A size in pixels keeps the letters in proportion to the image whatever the screen
    // resolution.
    font.setPixelSize(70);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("SAP"));
    break;
  }
  case TCertificatePicture::WhiteStar:
  case TCertificatePicture::BlackStar: {
    QPolygonF star;
    // Ten corners lie 36 degrees apart, starting straight up, with radius 27 for the tips and 11
    // for the notches between them. The first corner is at (30, 4).
    for (int k = 0; k < 10; ++k) {
      const double a = -M_PI / 2 + k * M_PI / 5;
      const double radius = k % 2 ? 11.0 : 27.0;
      star << QPointF(30 + radius * std::cos(a), 31 + radius * std::sin(a));
    }
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Which == TCertificatePicture::BlackStar ? QBrush(Qt::black) : QBrush(Qt::white));
    p.drawPolygon(star);
    break;
  }
  }
  return image;
}

} // namespace

const QImage &CertificateImages::Picture(TCertificatePicture Which) {
  // The pictures are made once, at the first call, and kept until the program ends, so the
  // returned reference stays valid. One of them draws text, so the application object must exist
  // by then.
  static const std::array<QImage, 5> pictures{
      MakePicture(TCertificatePicture::EULogo), MakePicture(TCertificatePicture::EnergySavingLogo),
      MakePicture(TCertificatePicture::SAPCrownLogo), MakePicture(TCertificatePicture::WhiteStar),
      MakePicture(TCertificatePicture::BlackStar)};
  return pictures.at(static_cast<std::size_t>(Which));
}

void DrawCertificatePicture(TCertificatePicture Which, double Left, double Top, double Right,
                            double Bottom) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  const auto px = [](double v, int ppi) { return static_cast<int>(std::lround(v * ppi)); };
  // Inches become pixels with each axis's own resolution. The rectangle is stored before the
  // canvas check, so it is also up to date after a counting pass. A QRect built from two points
  // includes both: 100 to 200 is 101 pixels wide.
  c.PictureRect = QRect(QPoint(px(Left, s.PixelsPerInchX), px(Top, s.PixelsPerInchY)),
                        QPoint(px(Right, s.PixelsPerInchX), px(Bottom, s.PixelsPerInchY)));
  if (s.CountingOnly || !s.PrintCanvas)
    return;
  const QImage &picture = CertificateImages::Picture(Which);
  if (picture.isNull())
    return;
  s.PrintCanvas->drawImage(c.PictureRect, picture);
}
