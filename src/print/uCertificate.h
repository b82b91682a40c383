#pragma once
// The certificate section of the SAP 2005 (section 66) and SAP 2009/2012 (section 69) print
// runs: the dispatcher that lays the certificate pages out in the counting pass and draws them in
// the page pass, the one-page Predicted Energy Assessment, the drawing parts the certificate
// pages share (rating chart constants, rating pointer, company address, energy-use table,
// pictures) and the England and Wales bilingual pages.
//
// Positions are laid out in millimetres from a box left of 15 mm less the printer's horizontal
// offset; the pages take the same offset off their vertical positions. Bilingual texts hold the
// English and the Welsh wording joined by "|" and are chosen by the record's EPCLanguage_id.
// Everything draws through the primitives of uPrinting.h, so the counting pass only measures.

#include "uPrintGeometry.h"
#include "uPrinting.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <functional>

struct EPCRecord;
class TBuilding;
class TSAP_V98_Dwelling;

// ---- Rating chart constants ----
// Band limits 101, 92, 81, 69, 55, 39, 21, 1: band i covers limit i+1 to limit i less 1.
extern const std::array<int, 8> CertificateBandLimits;
extern const std::array<QColor, 7> EnergyEfficiencyBandColours;
extern const std::array<QColor, 7> EnvironmentalImpactBandColours;
extern const QColor CertificateColour;     // title and heading bands
extern const QColor ChartTitleBandColour;  // chart title bands
extern const QColor TableHeaderFillColour; // energy-use table header row
extern const QColor TableLineColour;       // energy-use table lines

// The drawing state of one dispatcher call, shared by every certificate page it draws.
struct TCertificatePageContext {
  double CursorX = 0;  // [in]
  double CursorY = 0;  // [in]
  double BoxLeft = 0;  // [in] 15 mm less the printer's horizontal offset
  double BoxWidth = 0; // [in] page width less 30 mm
  QRect PictureRect;   // [device pixels]
  // Chart geometry of the A-G chart being drawn [in].
  double FirstBandTop = 0;
  double BandHeight = 0;
  double BandGap = 0;
  TSAP_V98_Dwelling *Dwelling = nullptr; // the dwelling being printed
  EPCRecord *Record = nullptr;           // the certificate record of the call
  bool SAP2005 = false;                  // drawn for the SAP 2005 run
};
TCertificatePageContext &CertificatePageContext();

// What every certificate page draws with.
namespace CertificateDrawing {
inline double MM(double v) {
  return MMToInches(v);
}
// A vertical position: v mm less the printer's horizontal offset.
inline double YMM(double v) {
  return MMToInches(v) - GetPrinterOffsetX();
}
inline void Font(TFontStyles Style, int Size) {
  SetPrintFont(QStringLiteral("Arial"), Style, Size);
}
inline QString U(const char *Text) {
  return QString::fromUtf8(Text);
}
// The page's frame: 15 mm in from either side.
inline void SetBox() {
  TCertificatePageContext &c = CertificatePageContext();
  c.BoxLeft = MMToInches(15) - GetPrinterOffsetX();
  c.BoxWidth = PrintState().PageWidthInches - MMToInches(30);
}
} // namespace CertificateDrawing

// ---- The dispatcher ----
// The certificate section of the SAP 2009/2012 run (section 69) and of the SAP 2005 run (section
// 66); Page is the page the run is drawing. Answers whether the section is complete on the
// current page. Sets the footer-suppression flag.
bool PrintCertificatePage99(EPCRecord &Record, int Page);
bool PrintCertificatePage98(EPCRecord &Record, int Page);

// The certificate pages drawn elsewhere (the features, recommendations and measures pages, the
// Scottish and the Northern Ireland pages); an empty routine draws nothing and an empty measures
// routine always fits. Page is the printed page number, Count the certificate page count.
struct TCertificateLaterPages {
  std::function<void(int Page, int Count, int Country)> FeaturesSummary;
  std::function<void(int Page, int Count, int Country)> Recommendations;
  // Answers whether its content fitted on one page (while counting it only measures).
  std::function<bool(int Page, int Count, bool FirstPart, int Country)> AboutCostEffectiveMeasures;
  std::function<void(int Index, int Count)> ScottishPage;        // indexes 0 to 2
  std::function<void(int Index, int Count)> NorthernIrelandPage; // indexes 0 to 2
};
TCertificateLaterPages &CertificateLaterPages();

// The Predicted Energy Assessment page of the dwelling in the context.
void PrintPredictedEnergyAssessment(EPCRecord &Record);

// ---- Settings of the printed advice line and web addresses (main ini file, [Certificate]) ----
inline constexpr const char *CertificateSettingsSection = "Certificate";
namespace CertificateKey {
inline constexpr const char *AdviceLinePhone = "AdviceLinePhone";   // empty: no "call" part
inline constexpr const char *AdviceWebAddress = "AdviceWebAddress"; // energy advice web site
inline constexpr const char *EpcWebAddress = "EpcWebAddress";       // government EPC pages
} // namespace CertificateKey
QString CertificateAdviceLinePhone();
QString CertificateAdviceWebAddress();
QString CertificateEpcWebAddress();
// The producing user named after "Produced by": the assessor of the settings.
QString CertificateProducerName();

// ---- Drawing parts ----
// The reason a dwelling could not be calculated, from the print state's y (at least the top
// margin) across the context's box: what a certificate page of a refused dwelling shows in
// place of every figure.
void PrintRefusedCalculation(const TBuilding &Dwelling);
// The y [in] of the pointer's centre for Rating on the context's chart (placed by value).
double RatingPointerY(int Rating);
// The value arrow of one chart column between Left and Right [in], in the colour of the
// rating's band, with RatingText in outlined letters. FixedY > 0 centres it there. Advances the
// print state's y by band height + band gap.
void PrintRatingPointer(int Rating, const QString &RatingText,
                        const std::array<QColor, 7> &BandColours, double Left, double Right,
                        double FixedY, double Height);
void PrintRatingPointer98(int Rating, const QString &RatingText,
                          const std::array<QColor, 7> &BandColours, double Left, double Right,
                          double FixedY, double Height);
// Sets the Arial font of Style at the largest size from Size down to 4 points at which Text (its
// field for Language) is at most Width [in] wide, and returns that size. Fixed texts keep their
// size where they fit; longer ones (Welsh wording mostly) shrink to stay inside their place.
int FitPrintFont(const QString &Text, int Language, TFontStyles Style, int Size, double Width);
// Text drawn as white letters with a black outline at (X, Y) [in].
void PrintOutlinedText(const QString &Text, double X, double Y);
// The assessor company's address as one line, the trimmed non-empty parts joined by ", ".
QString GetAssessorCompanyAddress();
QString GetAssessorCompanyAddress98();
// The energy-use table and its paragraph at the context's cursor y.
void PrintEnergyUseTable(const EPCRecord &Record, bool FromRatingsDwelling);
void PrintEnergyUseTable98(const EPCRecord &Record, bool FromRatingsDwelling);
// The stored bilingual lines of the paragraph below the table (SAP 2009/2012 and SAP 2005).
extern const char *const EnergyUseParagraph99[7];
extern const char *const EnergyUseParagraph98[6];
// The table and Paragraph at the context's cursor y in Language, the value columns centred
// CentreOffsetMM right of their usual places, the paragraph ParagraphGapMM below the last row.
void DrawEnergyUseTableAt(const EPCRecord &Record, double CurrentEnergy, double CurrentCO2,
                          const char *const *Paragraph, int ParagraphLines, int Language,
                          double CentreOffsetMM, double ParagraphGapMM);
// The cell texts of the energy-use table, [row][0 label, 1 current, 2 potential], for a language.
std::array<std::array<QString, 3>, 5>
EnergyUseTableTexts(const EPCRecord &Record, double CurrentEnergy, double CurrentCO2, int Language);

// The five certificate pictures, drawn by the program itself (no organisation's mark).
enum class TCertificatePicture { EULogo, EnergySavingLogo, SAPCrownLogo, WhiteStar, BlackStar };
class CertificateImages {
public:
  static const QImage &Picture(TCertificatePicture Which);
};
// Stretches a picture into the rectangle [in] (drawing pass only); a null picture leaves the
// rectangle empty.
void DrawCertificatePicture(TCertificatePicture Which, double Left, double Top, double Right,
                            double Bottom);

// ---- England and Wales bilingual pages ----
// One bulleted item (header first while First is set).
void PrintLZCSourcesEW(const QString &Text, bool &First, int Language);
void PrintLZCSourcesEW98(const QString &Text, bool &First, int Language);
// The list of low or zero carbon energy sources ("¬"-separated) at the cursor; "None" without
// items.
void PrintLZCSourceListEW(const QString &List, int Language);
// Page frame: heading band (height in mm), page header lines and page number.
void PrintHeadingBandEW(double TopMM, double HeightMM, const QString &Heading, int Language);
void PrintPageHeaderEW(const EPCRecord &Record, const QString &Title, bool ReferenceNA,
                       int Language);
// "<program>Version 6.04 105, SAP Version <the dwelling's version>" at the foot of the page.
void PrintCertificateVersionLine();
void PrintPageNumberEW(int Page, int PageCount, int Language);
// Today's date "d mmmm yyyy" translated word by word.
QString CertificateDateText(int Language);

// English paragraphs the England and Wales and the Northern Ireland pages share. The ratings
// paragraph takes the region, the average band and its rating; the scheme paragraph the
// scheme's web address, the occupancy paragraph the government's EPC web address.
extern const char *const SchemeParagraphEnglish;
extern const char *const RatingsParagraphEnglish;
extern const char *const OccupancyParagraphEnglish;
extern const char *const EfficiencyParagraphEnglish;
extern const char *const GlobalWarmingParagraphEnglish;
extern const char *const HouseholdParagraphEnglish;

void PrintCertificatePage1EW(EPCRecord &Record);
void PrintCertificatePage1EW98(EPCRecord &Record);
void PrintAboutThisDocumentEW(EPCRecord &Record, int SAPVersion);
void PrintAboutThisDocumentEW98(EPCRecord &Record);

// ---- Northern Ireland pages 1 to 3 ----
void PrintCertificatePage1NI(EPCRecord &Record);
void PrintCertificatePage1NI98(EPCRecord &Record);
void PrintEnergyReportNI(EPCRecord &Record);
void PrintEnergyReportNI98(EPCRecord &Record);
void PrintEnvironmentalImpactNI(EPCRecord &Record);
void PrintEnvironmentalImpactNI98(EPCRecord &Record);
// The emissions per square metre of page 1: Tonnes / FloorArea x 1000, 0 for no floor area.
double NIEmissionsPerM2(double Tonnes, double FloorArea);
