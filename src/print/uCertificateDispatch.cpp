// The certificate section dispatcher of the SAP 2005 and SAP 2009/2012 print runs, and the
// Predicted Energy Assessment page it draws itself.

#include "Sap_Var.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uCertificate.h"
#include "uCertificateFeatures.h"
#include "uCertificateRecommendations.h"
#include "uCertificateScotland.h"
#include "uDelphiFormat.h"
#include "uEpcExternalDefinitions.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uSAPPageParts.h"
#include "uSAPPrintContext.h"
#include "uSAPPrintOptions.h"
#include "uV99Rating.h"
#include "uV99Results.h"

#include <QDate>
#include <QLocale>
#include <algorithm>

// Picks and draws the certificate page that belongs to a page number, and draws the Predicted
// Energy Assessment itself. Two entry points, which differ in their dwelling and SAP 2005 flag,
// feed one dispatcher that refills the shared page context before a page reads it. A counting pass
// stores the first certificate page and the size of the set in the print state. The drawing pass
// subtracts that first page from the page number to get an index, so counting has to come first.
// Shared later pages are reached through a table of callbacks, and empty entries are skipped.
TCertificateLaterPages &CertificateLaterPages() {
  // The lambda runs on the first call and its result is kept for the life of the program. Callers
  // get a reference to that one object, so an entry changed through it takes effect at the
  // dispatcher's next lookup.
  static TCertificateLaterPages pages = [] {
    TCertificateLaterPages p;
    p.FeaturesSummary = PrintFeaturesSummaryPage;
    InstallRecommendationPages(p);
    p.ScottishPage = ScottishCertificatePages();
    return p;
  }();
  return pages;
}

using namespace CertificateDrawing;

namespace {

// The countries for which Dispatch has a set to count and draw. Another country ends the section
// early, unless the Predicted Energy Assessment is selected, which does not depend on the country.
bool HasCertificateSet(Countries Country) {
  return Country == id_England || Country == id_Scotland || Country == id_NortherIreland ||
         Country == id_Wales;
}

// Runs the first part of the measures page in counting mode and uses its result to decide whether
// the set needs a continuation page. With no callback registered the answer is true, so no extra
// page is counted.
bool MeasuresFit(int Country) {
  const auto &measure = CertificateLaterPages().AboutCostEffectiveMeasures;
  if (!measure)
    return true;
  TPrintState &s = PrintState();
  // The mode is saved and put back, not simply cleared: Dispatch calls this in the middle of a
  // counting pass, which must still be counting afterwards.
  const bool counting = s.CountingOnly;
  s.CountingOnly = true;
  const bool fits = measure(0, 0, true, Country);
  s.CountingOnly = counting;
  return fits;
}

// Calling an empty std::function throws, so a page that has not been registered is passed over and
// leaves its place in the set blank.
void Call(const std::function<void(int, int, int)> &Page, int Number, int Count, int Country) {
  if (Page)
    Page(Number, Count, Country);
}

// The measures callback takes one more argument than the other pages and returns whether it
// fitted. That result is dropped here, because the counting pass has already decided on the
// continuation page.
void CallMeasures(int Number, int Count, bool FirstPart, int Country) {
  if (const auto &measure = CertificateLaterPages().AboutCostEffectiveMeasures)
    measure(Number, Count, FirstPart, Country);
}

// Serves both passes. When a certificate set is counted, the result turns true once the page list
// has reached the last page of the set; when drawing, it is the FirstOnPage flag as it stood
// before the page was drawn.
bool Dispatch(EPCRecord &Record, int Page, TSAP_V98_Dwelling *Dwelling, bool SAP2005) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  // The context is shared by the page functions, so values from the previous page are wiped first.
  // SetBox has to follow, since the box position and width are kept in the same context.
  c = {};
  c.Dwelling = Dwelling;
  c.Record = &Record;
  c.SAP2005 = SAP2005;
  SetBox();
  s.FooterSuppressed = true;
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  TEpcExternalDefinitions::Instance().LoadEPCRecommendationsXML();
  if (!Dwelling)
    return true;
  // a dwelling that could not be calculated has no certificate figures: its section says why
  if (Dwelling->isCalculationRefused()) {
    // The message is drawn in the drawing pass alone, but both passes return true, so a refused
    // dwelling never reaches the page count or the certificate pages.
    if (!s.CountingOnly)
      PrintRefusedCalculation(*Dwelling);
    return true;
  }
  const TSAPSectionsToPrint &options = SAPPrintOptions().Sections;
  const Countries country = Dwelling->Country;
  const int countryCode = static_cast<int>(country);
  // A country without a certificate set gets no certificate page.
  if (!options.PEA_EPC_CB && !HasCertificateSet(country))
    return true;

  // Certificate sets are counted in this branch. The Predicted Energy Assessment passes it by and
  // leaves the first page and page count untouched.
  if (s.CountingOnly && !options.PEA_EPC_CB) {
    ++s.CertificateCountingCalls; // the run sees each call lay out a page of its own
    // A negative value means that the start of the set has not been recorded yet, so this block
    // handles the first counting call.
    if (s.FirstCertificatePage < 0) {
      // With one page in the list the set starts at page 1; with four pages already there it
      // starts at page 5.
      int first = static_cast<int>(s.PageList.size());
      if (first > 1)
        ++first;
      s.FirstCertificatePage = first;
      // Without the full report the Scottish set is a single page. If it also starts the document,
      // the first call completes the count; otherwise the next call does so below.
      if (country == id_Scotland && !options.FullEnergyReportCB && first == 1) {
        s.CertificatePageCount = 1;
        return true;
      }
      return false;
    }
    // Counted as the drawing pass picks the set: England and Wales without SAP_981 take the
    // Northern Ireland set.
    const bool ewSet = (country == id_England || country == id_Wales) && Dwelling->SAP_981;
    // Scotland is the one country left when both flags are false, so the last arm of the switch
    // expression below yields Scotland and the default case is the Northern Ireland set.
    const bool niSet = !ewSet && country != id_Scotland;
    switch (ewSet ? id_England : niSet ? id_NortherIreland : country) {
    case id_England:
      // Five pages, or six when the measures text does not fit on one. The sixth corresponds to
      // index 5 in the drawing switch.
      s.CertificatePageCount = 5 + (MeasuresFit(countryCode) ? 0 : 1);
      break;
    case id_Scotland:
      // The full Scottish report stays at five pages for SAP 2005, which has no continuation page
      // for the measures.
      if (options.FullEnergyReportCB)
        s.CertificatePageCount = SAP2005 ? 5 : 5 + (MeasuresFit(countryCode) ? 0 : 1);
      else
        s.CertificatePageCount = 1;
      break;
    default:
      s.CertificatePageCount = 6;
      break;
    }
    // For a set of 6 pages starting at page 5, this becomes true when the list holds 10 pages: 10
    // - 5 + 1 = 6.
    return static_cast<int>(s.PageList.size()) - s.FirstCertificatePage + 1 >=
           s.CertificatePageCount;
  }

  const bool result = s.FirstOnPage;
  if (s.CountingOnly)
    return result;
  // Zero-based place in the set: page 7 of a set that starts at page 5 gives index 2, the third
  // page. An index outside the set falls to the default case and draws nothing.
  const int index = Page - s.FirstCertificatePage;
  const int count = s.CertificatePageCount;
  const TCertificateLaterPages &later = CertificateLaterPages();
  // Tested ahead of the country branches because this page is not part of a counted set, so index
  // and count have no meaning for it.
  if (options.PEA_EPC_CB) {
    PrintPredictedEnergyAssessment(Record);
    return result;
  }
  // ScottishPage receives the zero-based index, whereas the shared pages in this switch receive
  // the one-based number. Keep the two apart when moving a page.
  if (country == id_Scotland) {
    switch (index) {
    case 0:
    case 1:
    case 2:
      if (later.ScottishPage)
        later.ScottishPage(index, count);
      break;
    case 3:
      Call(later.Recommendations, 4, count, countryCode);
      break;
    case 4:
      CallMeasures(5, count, true, countryCode);
      break;
    case 5:
      if (!SAP2005)
        CallMeasures(6, count, false, countryCode);
      break;
    default:
      break;
    }
    return result;
  }
  // The range test keeps the watermark off page numbers for which the switches below draw nothing.
  const bool draft =
      !s.SelectorMode && !SAPPrintOptions().FinalIssue && index >= 0 && index < count;
  // Scotland has already returned, so this selects England and Wales dwellings with SAP_981, the
  // same choice the counting pass makes with ewSet. If one test changes, the other must too, or
  // the count will not match the pages drawn.
  if (Dwelling->SAP_981 && country != id_NortherIreland) {
    // The watermark goes down before the page, so the page's own content is painted over it.
    if (draft)
      DrawDraftWatermark();
    switch (index) {
    case 0:
      if (SAP2005)
        PrintCertificatePage1EW98(Record);
      else
        PrintCertificatePage1EW(Record);
      break;
    case 1:
      if (SAP2005)
        PrintAboutThisDocumentEW98(Record);
      else
        PrintAboutThisDocumentEW(Record, Dwelling->getSAPVersion());
      break;
    case 2:
      // The two versions swap pages 3 and 4: SAP 2005 puts the features summary before the
      // recommendations, the later set puts it after them.
      Call(SAP2005 ? later.FeaturesSummary : later.Recommendations, 3, count, countryCode);
      break;
    case 3:
      Call(SAP2005 ? later.Recommendations : later.FeaturesSummary, 4, count, countryCode);
      break;
    case 4:
      CallMeasures(5, count, true, countryCode);
      break;
    case 5:
      // The continuation of page 5, asked for with FirstPart false. It is counted when MeasuresFit
      // has returned false.
      CallMeasures(6, count, false, countryCode);
      break;
    default:
      break;
    }
    return result;
  }
  if (draft)
    DrawDraftWatermark();
  switch (index) {
  case 0:
    if (SAP2005)
      PrintCertificatePage1NI98(Record);
    else
      PrintCertificatePage1NI(Record);
    break;
  case 1:
    if (SAP2005)
      PrintEnergyReportNI98(Record);
    else
      PrintEnergyReportNI(Record);
    break;
  case 2:
    if (SAP2005)
      PrintEnvironmentalImpactNI98(Record);
    else
      PrintEnvironmentalImpactNI(Record);
    break;
  case 3:
    Call(later.FeaturesSummary, 4, count, countryCode);
    break;
  case 4:
    Call(later.Recommendations, 5, count, countryCode);
    break;
  case 5:
    // In this set the measures are the sixth page and have no continuation, which is why the count
    // is a fixed 6.
    CallMeasures(6, count, true, countryCode);
    break;
  default:
    break;
  }
  return result;
}

// ---- Predicted Energy Assessment ----

const char *const PEAParagraph99[] = {
    "This is a Predicted Energy Assessment for a property which is not yet complete. It includes "
    "a predicted energy",
    "rating which might not represent the final energy rating of the property on completion. "
    "Once the property is",
    "completed, an Energy Performance Certificate is required providing information about the "
    "energy performance",
    "of the completed property.",
};

// Stored as ready-broken lines, not as one text to wrap. A reworded line must still fit the box
// width, or it pulls the font size of the whole paragraph down.
const char *const PEAParagraph98[] = {
    "This document is a Predicted Energy Assessment required to be included in a Home "
    "Information Pack for",
    "a property which is not yet complete. It includes a predicted energy rating which might not "
    "represent the",
    "final energy rating of the property on completion. Once the property is completed, an "
    "Energy Performance",
    "Certificate is required providing information about the energy performance of the "
    "completed property.",
};

// What differs between the two charts on the page; the rest of the layout is shared. Left is
// already in page units, and the chart extends 82.5 mm to the right of it.
struct TPEAChart {
  double Left;
  bool Energy; // the energy efficiency chart, else the environmental impact one
  int Rating;
  QString RatingText;
};

// Top and ExplanationTop are separate page positions. The frame is 5 + 56.5 + 8 = 69.5 mm high, so
// the explanation must start at least that far below Top.
void DrawPEAChart(const TPEAChart &Chart, double Top, double ExplanationTop) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  const double xc = Chart.Left;
  const double xb = xc + MM(56.5);
  // This position gets no line of its own. It is a step towards the right edge, at 56.5 + 13.5 +
  // 12.5 = 82.5 mm, and the chart has a single rating column.
  const double xd = xb + MM(13.5);
  const double xe = xd + MM(12.5);
  const double yt = Top;
  const double yh = yt + MM(5);
  const double yf = yh + MM(56.5);
  const double ye = yf + MM(8);
  s.ThickLines = false;
  s.PenWidth = RoundUp(s.PixelsPerInchX * 0.01);
  s.PenColour = Qt::black;
  for (double y : {yt, yh, yf, ye})
    PrintLine(xc, y, xe, y);
  PrintLine(xc, yt, xc, ye);
  PrintLine(xb, yt, xb, yf);
  PrintLine(xe, yt, xe, ye);
  s.PenWidth = 0;
  SetPrintFont(QStringLiteral("Arial"), TFontStyle::Bold | TFontStyle::Italic, 6);
  if (Chart.Energy) {
    PrintText(QStringLiteral("Very energy efficient - lower running costs"), -1, false,
              xc + MM(1.5), yh + MM(0.5));
    PrintText(QStringLiteral("Not energy efficient - higher running costs"), -1, false,
              xc + MM(1.5), yf - MM(3.5));
  } else {
    PrintTextWithSubscript(QStringLiteral("Very environmentally friendly - lower CO"),
                           QStringLiteral(" emissions"), 6, xc + MM(1.5), yh + MM(0.5), 3, -1);
    // Selected again so that the second label does not depend on the font the subscript helper
    // leaves behind.
    SetPrintFont(QStringLiteral("Arial"), TFontStyle::Bold | TFontStyle::Italic, 6);
    PrintTextWithSubscript(QStringLiteral("Not environmentally friendly - higher CO"),
                           QStringLiteral(" emissions"), 6, xc + MM(1.5), yf - MM(3.5), 3, -1);
  }
  const std::array<QColor, 7> &colours =
      Chart.Energy ? EnergyEfficiencyBandColours : EnvironmentalImpactBandColours;
  // The band geometry sits in the shared context and describes the chart being drawn, so it is set
  // again for each chart before the rating pointer is placed.
  c.FirstBandTop = yh + MM(4);
  c.BandHeight = MM(6);
  c.BandGap = MM(1.05);
  double top = c.FirstBandTop;
  for (int i = 0; i < 7; ++i) {
    const auto n = static_cast<std::size_t>(i);
    // Bands grow by 5.75 mm a step, from 19 mm for A to 19 + 6 * 5.75 = 53.5 mm for G, which stays
    // inside the 56.5 mm column.
    const double xr = xc + MM(19 + 5.75 * i);
    PrintFilledRect(colours.at(n), xc + 0.005, top, xr, top + MM(6));
    SetPrintFont(QStringLiteral("Arial"), TFontStyle::Bold, 7);
    s.FontColour = i < 2 ? Qt::white : Qt::black;
    // A band runs from its own lower limit to one below the limit of the band above. Neighbouring
    // limits of 81 and 69, for instance, give "(69-80)". Seven bands therefore need eight limits.
    PrintText(Format("(%d-%d)", CertificateBandLimits.at(n + 1), CertificateBandLimits.at(n) - 1),
              -1, false, xc + MM(2), top + MM(2));
    s.FontColour = Qt::black;
    SetPrintFont(QStringLiteral("Arial"), TFontStyle::Bold, 14);
    PrintOutlinedText(QString(QChar(u'A' + i)), xr - MM(6), top + MM(0.1));
    // The step must equal BandHeight plus BandGap above. The last band ends 4 + 6 * 7.05 + 6 =
    // 52.3 mm below the header line, just clear of the lower label at 53 mm.
    top += MM(6 + 1.05);
  }
  // The pointer is 13 mm wide and stands in the middle of the 26 mm rating column.
  PrintRatingPointer(Chart.Rating, Chart.RatingText, colours, xb + MM(6.75), xe - MM(6.25), 0,
                     MM(6));
  SetPrintFont(QStringLiteral("Arial"), TFontStyle::Bold, 13);
  PrintText(QStringLiteral("England & Wales"), -1, false, xc + MM(2), yf + MM(1.5));
  SetPrintFont(QStringLiteral("Arial"), {}, 8);
  PrintText(QStringLiteral("EU Directive"), -1, false, xc + MM(54), yf + MM(1));
  PrintText(QStringLiteral("2002/91/EC"), -1, false, xc + MM(54), yf + MM(4.5));
  DrawCertificatePicture(TCertificatePicture::EULogo, xc + MM(72), yf + MM(0.5), xc + MM(81.5),
                         ye - MM(0.5));
  SetPrintFont(QStringLiteral("Arial"), {}, 11);
  const double h = PrintTextHeight(QStringLiteral("Xyg"));
  double y = ExplanationTop;
  if (Chart.Energy) {
    for (const char *line : {"The energy efficiency rating is a measure of the",
                             "overall efficiency of a home. The higher the rating",
                             "the more energy efficient the home is and the",
                             "lower the fuel bills are likely to be."}) {
      PrintText(QString::fromUtf8(line), -1, false, xc, y);
      y += h;
    }
  } else {
    PrintText(QStringLiteral("The environmental impact rating is a measure of a"), -1, false, xc,
              y);
    y += h;
    PrintText(QStringLiteral("home's impact on the environment in terms of"), -1, false, xc, y);
    y += h;
    PrintTextWithSubscript(QStringLiteral("carbon dioxide (CO"),
                           QStringLiteral(") emissions. The higher the"), 11, xc, y, 6, -1);
    y += h;
    SetPrintFont(QStringLiteral("Arial"), {}, 11);
    PrintText(QStringLiteral("rating the less impact it has on the environment."), -1, false, xc,
              y);
  }
}

} // namespace

// Takes the current print dwelling and the rules of the later SAP versions. Dispatch deals with a
// null dwelling.
bool PrintCertificatePage99(EPCRecord &Record, int Page) {
  return Dispatch(Record, Page, GetPrintDwelling(), false);
}

// Takes the dwelling part that belongs to the current worksheet state and sets the SAP 2005 flag.
bool PrintCertificatePage98(EPCRecord &Record, int Page) {
  return Dispatch(Record, Page, SAPPrintContext().V98Part(PrintState().WorksheetState), true);
}

// Works from the dwelling and SAP 2005 flag in the page context, not from the record, so the
// context must be filled before the call. Without a dwelling it draws nothing.
void PrintPredictedEnergyAssessment(EPCRecord &) {
  TPrintState &s = PrintState();
  TCertificatePageContext &c = CertificatePageContext();
  TSAP_V98_Dwelling *d = c.Dwelling;
  if (!d)
    return;
  if (d->isCalculationRefused()) {
    if (!s.CountingOnly)
      PrintRefusedCalculation(*d);
    return;
  }
  const bool sap2005 = c.SAP2005;
  // The SAP 2005 page places everything from the chart title bands on 10 mm higher.
  const double up = sap2005 ? 10 : 0;
  SetBox();
  const double l = c.BoxLeft;
  const double w = c.BoxWidth;
  const bool omitCost = SAPPrintOptions().Sections.OmitCostRatingCB;

  TPEAChart energy{l, true, 0, {}};
  // Side by side, the second chart starts 93 mm in. When the cost chart is omitted, 47 mm puts the
  // remaining one near the middle of the space for two.
  TPEAChart environment{l + MM(omitCost ? 47 : 93), false, 0, {}};
  if (sap2005) {
    energy.RatingText = d->getV98SAPratingAsStr(false);
    energy.Rating = d->getV98SAPrating();
    environment.Rating = d->getEIRating();
  } else {
    // A separate ratings dwelling, where there is one, takes precedence over the dwelling itself.
    // If the cast fails, ratings is null and both numbers stay at 0.
    auto *v99 = dynamic_cast<TSAP_V99_Dwelling *>(d);
    TSAP_V99_Dwelling *ratings =
        v99 && v99->RattingsSAP_V99_Dwelling ? v99->RattingsSAP_V99_Dwelling.get() : v99;
    if (ratings) {
      energy.Rating = getV99SAPrating(*ratings);
      energy.RatingText = getV99SAPratingAsStr(*ratings, false);
      environment.Rating = getEIRating(*ratings);
    }
  }
  // Has to follow both branches, because the text is made from the number they set.
  environment.RatingText = Format("%d", environment.Rating);

  // Title band.
  SetPrintFont(QStringLiteral("Arial"), {}, 16);
  s.FontColour = Qt::white;
  PrintFilledRect(CertificateColour, l, YMM(15), l + w, YMM(32));
  PrintText(QStringLiteral("Predicted Energy Assessment"), -1, false, l + MM(2), YMM(17));

  // Chart title bands.
  SetPrintFont(QStringLiteral("Arial"), {}, 12);
  const double bandTop = YMM(114 - up);
  const double textTop = bandTop + MM(sap2005 ? 1 : 0.5);
  if (!omitCost) {
    PrintFilledRect(ChartTitleBandColour, l, bandTop, l + MM(83), bandTop + MM(6.5));
    PrintText(QStringLiteral("Energy Efficiency Rating"), -1, false, l + MM(2), textTop);
  }
  const double el = environment.Left;
  PrintFilledRect(ChartTitleBandColour, el, bandTop, el + MM(83), bandTop + MM(6.5));
  PrintTextWithSubscript(QStringLiteral("Environmental Impact (CO"), QStringLiteral(") Rating"), 12,
                         el + MM(2), textTop, 7, -1);
  s.FontColour = Qt::black;

  // Address and details.
  SetPrintFont(QStringLiteral("Arial"), {}, 11);
  // Measured at 11 points and used as the row step for the rest of the page, including the
  // paragraphs that may be printed smaller.
  const double h = PrintTextHeight(QStringLiteral("Xy"));
  double y = YMM(40);
  for (const QString &line : d->BuildingProjectStrs) {
    if (line.isEmpty())
      continue;
    PrintText(line, -1, false, l, y);
    y += h;
  }
  if (!d->BuildingProjectRef.trimmed().isEmpty())
    PrintText(QStringLiteral("Ref: ") + d->BuildingProjectRef, -1, false, l, y);
  y = YMM(40);
  for (const char *label :
       {"Dwelling type:", "Date of assessment:", "Produced by", "Total floor area:"}) {
    PrintText(QString::fromLatin1(label), -1, false, l + MM(60), y);
    y += h;
  }
  y = YMM(40);
  const QString today = QLocale(QLocale::English, QLocale::UnitedKingdom)
                            .toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
  // These values pair with the labels by position, so both lists must keep the same order and
  // length.
  for (const QString &value : {d->HouseType(), today, CertificateProducerName(),
                               Format("%0.0f m²", d->GetSAP_Data()->TotalFloorArea())}) {
    PrintText(value, -1, false, l + MM(112), y);
    y += h;
  }

  // Paragraph and methodology, all in one size: the largest up to 11 points at which every
  // stored line stays inside the box.
  QStringList paragraph;
  for (const char *line : sap2005 ? PEAParagraph98 : PEAParagraph99)
    paragraph << QString::fromUtf8(line);
  const QStringList methodology =
      sap2005 ? QStringList{QStringLiteral("Energy performance has been assessed using the SAP "
                                           "2005 methodology and is rated in terms of the"),
                            QStringLiteral("energy use per square metre of floor area, energy "
                                           "efficiency based on fuel costs and environmental "
                                           "impact")}
              : QStringList{Format("Energy performance has been assessed using the SAP %d "
                                   "methodology and is rated in terms of the energy",
                                   SAPVersionToYear(d->getSAPVersion())),
                            QStringLiteral("use per square metre of floor area, energy efficiency "
                                           "based on fuel costs and environmental impact based "
                                           "on")};
  int size = 11;
  for (const QString &line : paragraph + methodology)
    size = std::min(size, FitPrintFont(line, -1, {}, 11, w));
  // FitPrintFont leaves the font at the size of the last line it measured, which need not be the
  // smallest, so the common size is set here.
  SetPrintFont(QStringLiteral("Arial"), {}, size);
  y = YMM(75 - up);
  for (const QString &line : paragraph) {
    PrintText(line, -1, false, l, y);
    y += h;
  }
  y = YMM(95 - up);
  for (const QString &line : methodology) {
    PrintText(line, -1, false, l, y);
    y += h;
  }
  // Completes the methodology sentence. The SAP 2005 lines stop before "based on" and the later
  // ones include it, hence the two beginnings.
  PrintTextWithSubscript(sap2005 ? QStringLiteral("based on carbon dioxide (CO")
                                 : QStringLiteral("carbon dioxide (CO"),
                         QStringLiteral(") emissions."), size, l, y, 5, -1);

  // Charts.
  const double chartTop = YMM(121.5 - up);
  // The charts end 121.5 + 69.5 = 191 mm down, which leaves 1 mm above the explanation. Both
  // positions move up together for SAP 2005.
  const double explanationTop = YMM(192 - up);
  if (!omitCost)
    DrawPEAChart(energy, chartTop, explanationTop);
  DrawPEAChart(environment, chartTop, explanationTop);
  s.TextAlign = TTextAlign::Left;
  s.FontColour = Qt::black;
}
