#pragma once
// The drawing state shared by every hand-drawn report, and the routines that place text, lines,
// boxes and pictures on it at positions in inches from the top-left corner of the canvas's
// device space (y downwards).
//
// A page routine calls BeginPrintPage at the start of every page call; page -1 is the counting
// run: every routine measures and advances positions exactly as on a real page but puts nothing
// on the canvas, so the two runs lay out identically. Measurements never depend on the canvas
// (fonts are sized in pixels from PixelsPerInchY), so a counting run on a QPicture and a page run
// on a QPdfWriter give the same positions.
//
// One state for the whole process, GUI thread only, not re-entrant across two reports.

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <array>

class QPainter;

enum class TFontStyle : unsigned { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// The report font: name, style and size in points.
struct TPrintFontSpec {
  QString Name;
  TFontStyles Style;
  int Size = 10; // [pt]
};

// Horizontal reference of a text's x (the device text alignment).
enum class TTextAlign { Left, Centre, Right };

enum class TBrushKind { Solid, Clear };
enum class TPenKind { Solid, Clear };

// Format flags of the wrapped-text routines (combinable with nothing else).
enum : int { pfLeft = 0, pfCentre = 1, pfRight = 2 };

// A4 [in].
inline constexpr double A4WidthInches = 8.2677;
inline constexpr double A4HeightInches = 11.6929;

// The page state of one SAP print (uSAPPrintRun.h): what its counting pass lays out and its
// page passes follow. It belongs to the print (uSAPPrintContext.h): a run works on it in the
// drawing state below and hands it back at the end of the call, and every counting pass starts
// it afresh.
struct TSAPPageState {
  // First section of each page as decimal text, then the end marker ("138", or "27" for SAP
  // 2001): entry p - 1 begins page p; the page count is the number of entries less one.
  QStringList PageList;
  // The same for the multiple-dwelling summary: first dwelling index (0-based) of each page,
  // then the number of dwellings.
  QStringList MultipleDwellingPageList;
  // Rows and blocks that continue from page to page (uSAPRowKeys.h). Lists 1 to 7 serve all
  // three worksheet sets, 8 and 9 only SAP 2005 and 2009/2012; the counting pass empties them
  // (SAP 2001: lists 1 to 7) and sets the integers to -1.
  std::array<QStringList, 9> SectionStateLists;
  std::array<int, 4> SectionStateInts{-1, -1, -1, -1};
  // Entries "page,0,first row" of the SAP 2009/2012 thermal-bridge table.
  QStringList ThermalBridgePageEntries;
  int FirstCertificatePage = -1; // -1 until the certificate section is laid out
  int CertificatePageCount = 0;
  int CertificateCountingCalls = 0; // counting calls of the certificate section (progress)
  // The dwelling or sub-dwelling the worksheet sections print (GetPrintDwelling).
  int WorksheetState = 0;
  // True at the start of every page until the first section that is not skipped.
  bool FirstOnPage = true;
  // While set, no page footer follows the section just drawn.
  bool FooterSuppressed = false;

  bool operator==(const TSAPPageState &) const = default;
};

struct TPrintState : TSAPPageState {
  QPainter *PrintCanvas = nullptr; // not owned; null draws nothing
  int PixelsPerInchX = 0;
  int PixelsPerInchY = 0;
  double PageWidthInches = A4WidthInches;
  double PageHeightInches = A4HeightInches;
  double PageBottomInches = 0; // lowest y content may reach [in]
  double PrintX = 0;           // [in]
  double PrintY = 0;           // [in]
  double LineHeight = 0;       // [in]
  // Column 0 and the 18 further columns [in], ColumnX(1..19): ColumnX(n + 1) is the worksheet's
  // column n, so the worksheet columns 0 to 7 are ColumnX(1..8).
  std::array<double, 19> Columns{};
  std::array<double, 18> SavedColumnX{}; // every column but ColumnX(11)
  bool CountingOnly = false;
  bool ThickLines = false;
  int RotationAngle = 0; // whole degrees, positive turns clockwise on the page
  double RotationCentreX = 0;
  double RotationCentreY = 0;
  bool ContinuousOutput = false;
  bool Preview = false;

  // Page counting and the pages a print loop sends.
  int PageCount = 0;
  int FirstPrintPage = 1;
  int LastPrintPage = 1;

  // Printer geometry: the unprintable border [printer pixels] and the printer's resolution.
  int PrinterOffsetX = 0;
  int PrinterOffsetY = 0;
  int PrinterPixelsPerInchX = 0;
  int PrinterPixelsPerInchY = 0;

  // Spreadsheet mirror of the worksheet rows; only the legacy SAP print run switches it on.
  bool ExcelMirror = false;
  int ExcelRow = 1;

  // ---- The SAP print run (uSAPPrintRun.h) ----
  // A document selector of 0 or more was passed: single-document mode.
  bool SelectorMode = false;

  // What the canvas holds between calls (the painter is set from these before each drawing).
  TPrintFontSpec CanvasFont{QStringLiteral("Arial"), {}, 10};
  QColor FontColour = Qt::black;
  int FontEscapement = 0; // tenths of a degree, counter-clockwise
  QColor PenColour = Qt::black;
  int PenWidth = 0; // [device pixels]; 0 draws one pixel wide
  TPenKind PenKind = TPenKind::Solid;
  QColor BrushColour = Qt::white;
  TBrushKind BrushKind = TBrushKind::Solid;
  TTextAlign TextAlign = TTextAlign::Left;
  QPoint PenPos; // current pen position [device pixels]

  double &ColumnX(int n) { return Columns.at(static_cast<std::size_t>(n - 1)); }
  double ColumnX(int n) const { return Columns.at(static_cast<std::size_t>(n - 1)); }
  // Numbered 1 to 9 and 1 to 4 at the interface.
  QStringList &SectionStateList(int n) {
    return SectionStateLists.at(static_cast<std::size_t>(n - 1));
  }
  int &SectionStateInt(int n) { return SectionStateInts.at(static_cast<std::size_t>(n - 1)); }
};

TPrintState &PrintState();
// Back to a fresh state (tests; the report windows before a new report).
void ResetPrintState();

// The report font of the settings ("FaceName", "FaceSize"), regular.
TPrintFontSpec PrintFont();
// Box numbers of worksheet lines are left out (setting "OmitSAPWorksheetBoxNumbers").
bool OmitSAPWorksheetBoxNumbers();

// Puts the state in its known form for one page call and returns the page to lay out (1 for
// the counting run, page -1). The counting run leaves the canvas untouched, the white fill
// included.
int BeginPrintPage(QPainter *Canvas, int Page, int PixelsPerInchX, int PixelsPerInchY,
                   double PageWidthInches = A4WidthInches,
                   double PageHeightInches = A4HeightInches);

// ---- Device conversion (round half to even) ----
int XToPixels(double X);
int YToPixels(double Y);
// The canvas font as a Qt font sized in device pixels for the current resolution.
QFont CanvasQFont();

// ---- Fonts and measurement ----
void SetPrintFont(const QString &Name, TFontStyles Style, int Size);
void SetPrintFont(const TPrintFontSpec &Font);
double PrintTextWidth(const QString &Text);
double PrintTextHeight(const QString &Text);

// ---- Text ----
// The field of a "|"-separated text that LanguageIndex selects (0 the first; -1 all of it).
QString SelectLanguageField(const QString &Text, int LanguageIndex);
void PrintText(const QString &Text, int LanguageIndex, bool MarkCircumflex, double X, double Y);
void PrintTextOut(const QString &Text, double X, double Y);
bool PrintTextAndAdvance(double &X, const QString &Text, int LanguageIndex, double Y);
void PrintTextWithSubscript(const QString &Label, const QString &Rest, int NormalSize, double X,
                            double Y, int SmallSize, int LanguageIndex);
void PrintRotatedText(int Angle, const QString &Text, double X, double Y);

// ---- Lines and shapes ----
void PrintLine(double X1, double Y1, double X2, double Y2);
void PrintLineTo(double X, double Y);
void PrintPoint(double X, double Y);
void PrintRectangle(double X1, double Y1, double X2, double Y2);
void PrintFilledRect(const QColor &Colour, double X1, double Y1, double X2, double Y2);
void PrintFilledPolygon(const std::array<QPointF, 5> &Points, const QColor &Colour);
void PrintArc(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
              double Y4);
void PrintDashedLineVertical(double Offset, double DashA, double Gap, double DashB, double X,
                             double YStart, double YEnd);
void PrintDashedBarVertical(double Offset, double DashA, double Gap, double DashB, double X1,
                            double X2, double YStart, double YEnd);
// The watermark picture's file name for a report kind; empty when the kind has none.
QString WatermarkFileName(int Kind);
void PrintWatermarkBitmap(int Kind);

// ---- Text blocks ----
void PrintWrappedText(double &Y, const QString &Text, bool Draw, double X, double Width,
                      int Format);
void PrintWrappedTextLeading(double &Y, const QString &Text, bool Draw, double X, double Width,
                             int Format);
void PrintTextInBox(const QString &Text, bool Draw, int Format, double Left, double Top,
                    double Width, double Bottom, bool Border);
void PrintTextInBoxAt(double &Bottom, const QString &Text, bool Draw, double Left, double Top,
                      double Width, int Format, bool Border, bool ReturnBottom);

// ---- Rows and position ----
void AdvancePrintLine(double N);
void PrintHorizontalRule(double N);
void PrintSectionHeading(const QString &Text);
void PrintWorksheetLine(const QString &Label1, const QString &Label2, const QString &Value1,
                        const QString &Value2, const QString &Value3, bool Bold,
                        const QString &BoxNo);
void PrintWorksheetValueLine(const QString &Label1, const QString &Label2, const QString &Value1,
                             const QString &Value2, const QString &Value3, const QString &Value4,
                             bool Wrap, bool Bold, const QString &BoxNo);
void PrintWorksheetExtraColumns(const QString &Label1, const QString &Label2, const QString &Value1,
                                const QString &Value2, const QString &Value3, const QString &Value4,
                                const QString &Value5, const QString &Value6, bool Wrap,
                                const QString &BoxNo);
void PrintWorksheetTableRow(const QString &T1, const QString &T2, const QString &T3,
                            const QString &T4, const QString &T5, const QString &T6,
                            TFontStyles Style1, TFontStyles Style2, TFontStyles Style3,
                            TFontStyles Style4, TFontStyles Style5, TFontStyles Style6);
void SavePrintPosition();
void RestorePrintPosition();

// The spreadsheet copy of one worksheet cell ("A%d" ... "N%d" with ExcelRow). Spreadsheet
// automation is not available in this build: the cell is dropped, the row bookkeeping stays.
void WriteExcelMirrorCell(const char *CellFormat, const QString &Text);

// ---- Point rotation ----
void RotatePrintPoint(double &X, double &Y);
void RotatePointAbout(int Angle, double &X, double &Y, double CentreX, double CentreY);
