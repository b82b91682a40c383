/*
 * Supplies the pieces that worksheet pages are built from: the project header, label and value
 * lines, month rows, the title text, the footer and a draft overlay. They work on the shared
 * PrintState(), reading the current line from PrintY and the columns through SAPColumn, and most
 * move PrintY on for the next piece. The header comes first on a page because it also sets the
 * columns that the later lines use. Worksheet lines and month rows are copied to a spreadsheet
 * mirror when one is active. The footer and the overlay draw at fixed places and leave PrintY
 * alone.
 */
#include "uSAPPageParts.h"

#include "PsivalueCalculation.h"
#include "common.h"
#include "uBuilding.h"
#include "uCompanyDetails.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uSAPPrintContext.h"
#include "uSAPWorksheetLabels.h"
#include "uUvalueAndSAPProject.h"

#include <algorithm>
#include <iterator>

namespace {

// The static is created on first use, so a routine can be registered during start-up whatever the
// order of initialisation. The reference lets the setter and the reader share one slot.
TSAP2001RatingText &RatingTextRoutine() {
  static TSAP2001RatingText routine;
  return routine;
}

// The format holds the column letter and leaves the row open, as in "A%d". The row moves on
// separately, so several cells can share it.
void MirrorCell(const char *CellFormat, const QString &Text) {
  if (PrintState().ExcelMirror)
    WriteExcelMirrorCell(CellFormat, Text);
}

void MirrorNextRow() {
  if (PrintState().ExcelMirror)
    ++PrintState().ExcelRow;
}

// The fields the header reads, from a building or a Psi value calculation.
struct THeaderSource {
  QString HouseType, PlotNumber, Reference, Date, Tel, Fax, Email;
  std::array<QString, 6> Client, Project;
};

// Copies the fields into one shape so the header need not know where they came from. With no
// calculation or building selected they stay empty. A Psi calculation supplies no house type or
// plot number.
THeaderSource ReadHeaderSource(int Source) {
  THeaderSource h;
  if (Source == 13) {
    if (const TPsivalueCalculation *psi = SAPPrintContext().PsiValueCalculation) {
      h.Client = psi->PsiClient;
      h.Project = psi->PsiProjectStrs;
      h.Date = psi->PsiProjectDate;
      h.Reference = psi->PsiProjectRef;
      h.Tel = psi->PsiClientTel;
      h.Fax = psi->PsiClientFax;
      h.Email = psi->PsiClientEmail;
    }
  } else if (const TBuilding *b = SAPPrintContext().Building()) {
    h.Client = b->BuildingClient;
    h.Project = b->BuildingProjectStrs;
    h.Date = b->BuildingProjectDate;
    h.Reference = b->BuildingProjectRef;
    h.Tel = b->ClientTel;
    h.Fax = b->ClientFax;
    h.Email = b->ClientEmail;
    h.HouseType = b->HouseType();
    h.PlotNumber = b->PlotNumber;
  }
  return h;
}

// The rating line of a SAP 2001 header; empty when there is none.
QString SAP2001RatingLine() {
  // The dwelling is checked before the routine, so a project without a SAP 2001 dwelling gives an
  // empty line and no error prompt.
  TDwelling *dwelling = SAPPrintContext().SAP2001Dwelling();
  if (!dwelling)
    return {};
  const bool irish = dwelling->Country == id_SoutherIreland;
  if (!RatingTextRoutine()) {
    PromptError(QStringLiteral("The SAP 2001 rating is not available."));
    return {};
  }
  const QString rating = RatingTextRoutine()(*dwelling, irish);
  return Format(irish ? "HER Rating = %s" : "SAP Rating = %s", rating);
}

QString EngineVersionText(const TSAP_V98_Dwelling &Dwelling) {
  // The V99 test comes first because such an object is also accepted as a V98 one here. Version
  // 990 gives 5.04x and any other V99 version 6.03x. The SAP_981 flag decides only for the rest.
  if (const auto *v99 = dynamic_cast<const TSAP_V99_Dwelling *>(&Dwelling))
    return static_cast<const ISAP_V99_Dwelling *>(v99)->getSAPVersion() == 990
               ? QStringLiteral("5.04x")
               : QStringLiteral("6.03x");
  return Dwelling.SAP_981 ? QStringLiteral("4.04x") : QStringLiteral("4.02x");
}

QString BuildingReference() {
  const TBuilding *b = SAPPrintContext().Building();
  return b ? b->BuildingProjectRef : QString();
}

const char *const MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// February is given as 28 days, with no leap year case.
const int MonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const char *const MonthCells[12] = {"A%d", "B%d", "C%d", "D%d", "E%d", "F%d",
                                    "G%d", "H%d", "I%d", "J%d", "K%d", "L%d"};

// The twelve cells of a month row at the current y, each 13 mm wide and 5 mm high. A row whose
// widest value does not fit inside its cell's margins is printed in a smaller font, so no value
// runs into the next cell or is cut at the box edge.
void PrintMonthCells(const std::array<QString, 12> &Texts) {
  // Leaves PrintY at the top of the row. The callers move it on afterwards, so they can still
  // print a box number level with the cells.
  TPrintState &s = PrintState();
  const double width = MMToInches(13);
  // 13 - 1.5 leaves 11.5 mm. PrintTextInBox starts bordered text 1 mm in, and the other 0.5 mm is
  // for the border.
  const double room = width - MMToInches(1.5); // the text's margin and the border
  const TPrintFontSpec font = PrintFont();
  const auto widest = [&] {
    double w = 0;
    for (const QString &t : Texts)
      w = std::max(w, PrintTextWidth(t));
    return w;
  };
  int size = font.Size;
  // The font shrinks a point at a time and is measured again, down to 4 points at the least. One
  // size serves the whole row, so a single long value makes all twelve cells smaller.
  while (size > 4 && widest() > room)
    SetPrintFont(font.Name, font.Style, --size);
  // Twelve cells of 13 mm make the row 156 mm wide, the last starting 143 mm from column 0.
  const double top = s.PrintY;
  for (int m = 0; m < 12; ++m) {
    const double x = SAPColumn(0) + m * width;
    PrintTextInBox(Texts[static_cast<std::size_t>(m)], true, pfLeft, x, top, width,
                   top + MMToInches(5), true);
    MirrorCell(MonthCells[m], Texts[static_cast<std::size_t>(m)]);
  }
  if (size != font.Size)
    SetPrintFont(font);
}

} // namespace

// Columns count from 0 here and from 1 in PrintState(). The result is a reference, so assigning to
// SAPColumn(2) writes ColumnX(3).
double &SAPColumn(int n) {
  return PrintState().ColumnX(n + 1);
}

TSAP_V99_Dwelling *GetPrintDwelling() {
  return SAPPrintContext().V99Part(PrintState().WorksheetState);
}

QString GetIESiSAPSuffix() {
  return {};
}

// Passing an empty routine brings back the error prompt of SAP2001RatingLine.
void SetSAP2001RatingText(TSAP2001RatingText Routine) {
  RatingTextRoutine() = std::move(Routine);
}

QString OpeningFrameName(int Frame) {
  static constexpr const char *Names[] = {"n/a",
                                          "Wood",
                                          "PVC-u",
                                          "Metal, no thermal break",
                                          "Metal 4mm thermal break",
                                          "Metal 8mm thermal break",
                                          "Metal 12mm thermal break",
                                          "Metal 20mm thermal break",
                                          "Metal 32mm thermal break"};
  // Frame 0 gives "n/a", and anything outside 0 to 8 gives an empty string.
  return Frame >= 0 && Frame < int(std::size(Names)) ? QString::fromUtf8(Names[Frame]) : QString();
}

void ExtendColumnForText(double &Column, const QString &Text, double X) {
  // The column only ever moves right. With the column at 2.0, a text from 1.0 that measures 1.5
  // with its gap moves it to 2.5, and a shorter text leaves it there. An empty text still counts
  // its gap.
  Column = std::max(Column, X + PrintTextWidth(Text + QStringLiteral("XXX")));
}

void PrintProjectInformationHeader(bool ShowRating, int Source) {
  // The caller's alignment is put back at the end, but the font, line height, PrintX and columns
  // are not. With ShowRating set, the bold 13 point font stays in force, so the caller sets its
  // own font before it prints on.
  TPrintState &s = PrintState();
  const TTextAlign align = s.TextAlign;
  s.TextAlign = TTextAlign::Left;
  SetPrintFont(PrintFont());
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  s.PrintX = LeftMarginInches(false);
  SAPColumn(0) = s.PrintX;
  SAPColumn(1) = SAPColumn(0) + PrintTextWidth(QStringLiteral("ReferenceXXX"));
  // Columns 2 and 3 start at the left edge, because ExtendColumnForText can only push column 2 to
  // the right.
  SAPColumn(2) = SAPColumn(0);
  SAPColumn(3) = SAPColumn(0);

  PrintSectionHeading(QStringLiteral("Project Information"));
  const THeaderSource h = ReadHeaderSource(Source);
  if (Source == 0 || Source == 9) {
    if (!h.HouseType.isEmpty()) {
      PrintText(QStringLiteral("Building type"), -1, false, SAPColumn(0), s.PrintY);
      PrintText(h.HouseType, -1, false, SAPColumn(1), s.PrintY);
      AdvancePrintLine(1.5);
    }
    if (!h.PlotNumber.isEmpty()) {
      PrintText(QStringLiteral("Plot number"), -1, false, SAPColumn(0), s.PrintY);
      // No AdvancePrintLine is needed after this, since the call writes the bottom of the wrapped
      // text back into PrintY.
      PrintWrappedText(s.PrintY, h.PlotNumber, true, SAPColumn(1),
                       s.PageWidthInches - 0.75 - SAPColumn(1), pfLeft);
    }
  }
  PrintWorksheetLine(QStringLiteral("Reference"), h.Reference, {}, {}, {}, false, {});
  PrintWorksheetLine(QStringLiteral("Date"), h.Date, {}, {}, {}, false, {});

  // Client block, and beside it (or in its place) the project block, from the same top.
  const double blockTop = s.PrintY;
  // Does two jobs: it limits the "Client" label to the first filled line, and it later decides
  // where the project block goes.
  bool clientPrinted = false;
  for (const QString &line : h.Client) {
    if (line.isEmpty())
      continue;
    PrintWorksheetLine(clientPrinted ? QString() : QStringLiteral("Client"), line, {}, {}, {},
                       false, {});
    ExtendColumnForText(SAPColumn(2), line, SAPColumn(1));
    clientPrinted = true;
  }
  const std::pair<const char *, const QString *> contacts[] = {
      {"Tel:", &h.Tel}, {"Fax:", &h.Fax}, {"Email:", &h.Email}};
  for (const auto &[label, text] : contacts) {
    if (!text->isEmpty()) {
      PrintWorksheetLine(QString::fromLatin1(label), *text, {}, {}, {}, false, {});
      clientPrinted = true;
    }
    // Widens the column for the contacts too, so that a long email address does not run into the
    // project block beside it.
    ExtendColumnForText(SAPColumn(2), *text, SAPColumn(1));
  }
  // Where the client block ends. PrintY then goes back up to draw the project block alongside.
  const double clientBottom = s.PrintY;

  s.PrintY = blockTop;
  SAPColumn(3) = SAPColumn(2) + PrintTextWidth(QStringLiteral("ProjectXXX"));
  // With nothing printed for the client, the project block moves into the empty place at the left.
  const double labelX = clientPrinted ? SAPColumn(2) : SAPColumn(0);
  const double lineX = clientPrinted ? SAPColumn(3) : SAPColumn(1);
  bool projectPrinted = false;
  for (const QString &line : h.Project) {
    if (line.isEmpty())
      continue;
    if (!projectPrinted)
      PrintText(QStringLiteral("Project"), -1, false, labelX, s.PrintY);
    PrintText(line, -1, false, lineX, s.PrintY);
    AdvancePrintLine(1);
    projectPrinted = true;
  }
  // Printing goes on below the longer block: with five client lines and three project lines, below
  // the fifth.
  s.PrintY = std::max(s.PrintY, clientBottom);
  AdvancePrintLine(1);

  if (ShowRating && (Source == 0 || Source == 9)) {
    SetPrintFont(PrintFont().Name, TFontStyle::Bold, 13);
    s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
    AdvancePrintLine(1);
    // Source 9 prints no rating, yet the line advances around it still apply, so the space is
    // kept.
    const QString rating = Source == 0 ? SAP2001RatingLine() : QString();
    if (!rating.isEmpty()) {
      // Alignment is Left here, so the text is centred by its measured width.
      PrintText(rating, -1, false, (s.PageWidthInches - PrintTextWidth(rating)) / 2, s.PrintY);
      if (!s.CountingOnly) {
        const double boxWidth = PrintTextWidth(Format("XXX %s XXX", rating));
        const double left = s.PageWidthInches / 2 - boxWidth / 2;
        // The box starts half a line above the text and is two lines high, which leaves half a
        // line below it as well.
        const double top = s.PrintY - s.LineHeight / 2;
        // An outline only: the page's solid brush would paint over the rating.
        const TBrushKind brush = s.BrushKind;
        s.BrushKind = TBrushKind::Clear;
        PrintRectangle(left, top, left + boxWidth, top + 2 * s.LineHeight);
        s.BrushKind = brush;
      }
    }
    AdvancePrintLine(2);
  }

  s.TextAlign = align;
  // Fixed columns for the worksheet lines that follow. They replace the measured ones, so this
  // must come after the project block is drawn.
  SAPColumn(2) = SAPColumn(0) + 3.5;
  SAPColumn(3) = SAPColumn(0) + 4.5;
  SAPColumn(4) = SAPColumn(0) + 5.5;
  SAPColumn(5) = SAPColumn(0) + 6.5;
}

void DrawDraftWatermark() {
  // Colour, alignment and font are not put back to the caller's values: on return they are black,
  // Left and Arial 9.
  TPrintState &s = PrintState();
  const TPrintFontSpec font = PrintFont();
  s.FontColour = QColor(192, 192, 192); // silver
  SetPrintFont(font.Name, TFontStyle::Bold, 80);
  s.TextAlign = TTextAlign::Centre;
  PrintRotatedText(450, QStringLiteral("DRAFT"),
                   s.PageWidthInches / 2 - PrintTextHeight(QStringLiteral("Xy")) / 2,
                   s.PageHeightInches / 2);
  s.FontColour = Qt::black;
  SetPrintFont(QStringLiteral("Arial"), {}, 9);
  // The middle of the area between the margins. With Centre alignment the text spreads evenly to
  // both sides of it.
  const double x = LeftMarginInches(false) +
                   (s.PageWidthInches - RightMarginInches(true) - LeftMarginInches(true)) / 2;
  // On an A4 page 297 mm high, these are 10 mm from the top and 11 mm from the bottom.
  for (const double mm : {10.0, 286.0})
    PrintText(QStringLiteral("PREVIEW - NOT FOR ISSUE"), -1, false, x,
              MMToInches(mm) - GetPrinterOffsetX());
  s.TextAlign = TTextAlign::Left;
}

void PrintSAPWorksheetLine(const QString &Label, const QString &Text1, const QString &Value2,
                           const QString &Value3, const QString &Value4, bool Bold,
                           const QString &BoxNo) {
  // The parameter changes nothing, as the label and values are set in bold either way.
  Q_UNUSED(Bold);
  // A line with no label or value takes up no height and no mirror row, even when it has a box
  // number.
  if (Label.isEmpty() && Text1.isEmpty() && Value2.isEmpty() && Value3.isEmpty() &&
      Value4.isEmpty())
    return;
  TPrintState &s = PrintState();
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font.Name, font.Style | TFontStyle::Bold, font.Size);
  if (!Label.isEmpty())
    PrintText(Label, -1, false, SAPColumn(0), s.PrintY);
  if (!Text1.isEmpty())
    PrintText(Text1, -1, false, SAPColumn(1), s.PrintY);
  const QString values[] = {Value2, Value3, Value4};
  for (int k = 0; k < 3; ++k) {
    const QString &v = values[k];
    if (v.isEmpty())
      continue;
    const double column = SAPColumn(k + 2);
    // Numbers end half an inch right of their column so that their last digits line up, while
    // words start at the column. A single character in the third value column is treated as a
    // number. Alignment goes back to Left each time, since the text branch and the box number
    // count on it.
    if (IsNumeric(v) || (k == 2 && v.size() == 1)) {
      s.TextAlign = TTextAlign::Right;
      PrintText(v, -1, false, column + 0.5, s.PrintY);
      s.TextAlign = TTextAlign::Left;
    } else {
      PrintText(v, -1, false, column, s.PrintY);
    }
  }
  // The box number is printed in the caller's own style, without the added bold.
  SetPrintFont(font);
  if (!BoxNo.isEmpty())
    PrintText(QStringLiteral("(%1)").arg(BoxNo), -1, false, SAPColumn(4) + 0.75, s.PrintY);
  AdvancePrintLine(1);
  // The spreadsheet gets empty texts as well, each in its own column, and the row moves on once
  // after all six.
  MirrorCell("A%d", Label);
  MirrorCell("F%d", Text1);
  MirrorCell("G%d", Value2);
  MirrorCell("H%d", Value3);
  MirrorCell("I%d", Value4);
  MirrorCell("J%d", BoxNo);
  MirrorNextRow();
}

void PrintMonthHeaderRow(bool NoClosingGap, bool Days) {
  TPrintState &s = PrintState();
  s.PrintY += MMToInches(1);
  std::array<QString, 12> texts;
  for (int m = 0; m < 12; ++m)
    texts[static_cast<std::size_t>(m)] =
        Days ? QString::number(MonthDays[m]) : QString::fromLatin1(MonthNames[m]);
  PrintMonthCells(texts);
  // Skipping this gap brings the next row 1 mm closer.
  if (!NoClosingGap)
    s.PrintY += MMToInches(1);
  AdvancePrintLine(1);
  MirrorNextRow();
}

bool MonthShown(int M, int FirstMonth, int LastMonth) {
  // Months count from 1, and a first month later than the last means the period runs over the year
  // end. For 10 to 5, month 7 is hidden because 5 < 7 < 10, while 12 and 3 are shown.
  if (FirstMonth <= LastMonth)
    return FirstMonth <= M && M <= LastMonth;
  return !(LastMonth < M && M < FirstMonth);
}

QString MonthlyValueText(double Value) {
  // Both limits are exclusive: 1999.5 prints as "1999.50" and 2000 as "2000.0". Large values give
  // up a decimal, which keeps them short for the narrow month cells.
  return Value > -2000 && Value < 2000 ? Format("%0.2f", Value) : Format("%0.1f", Value);
}

void PrintMonthlyRow(const std::array<double, 12> &Values, const QString &BoxNo, int FirstMonth,
                     int LastMonth) {
  TPrintState &s = PrintState();
  s.PrintY += MMToInches(1);
  std::array<QString, 12> texts;
  // m is the month from 1, as MonthShown expects, so the arrays are read at m - 1.
  for (int m = 1; m <= 12; ++m)
    texts[static_cast<std::size_t>(m - 1)] =
        MonthShown(m, FirstMonth, LastMonth)
            ? MonthlyValueText(Values[static_cast<std::size_t>(m - 1)])
            : QStringLiteral("-");
  PrintMonthCells(texts);
  // PrintY is still the top of the row here, so the number stands beside the cells. Unlike
  // PrintSAPWorksheetLine, this row honours the setting that omits box numbers.
  if (!BoxNo.isEmpty() && !OmitSAPWorksheetBoxNumbers())
    PrintText(QStringLiteral("(%1)").arg(BoxNo), -1, false, SAPColumn(4) + 0.75, s.PrintY);
  s.PrintY += MMToInches(1);
  AdvancePrintLine(1);
  MirrorNextRow();
}

QString SAPProjectTypeText(int XMLSAPDataTypeInt) {
  static const char *const names[6] = {"New dwelling as designed",
                                       "New dwelling as built",
                                       "New extension to existing dwelling",
                                       "New dwelling created by change of use",
                                       "Existing dwelling",
                                       "Other"};
  // Types count from 1, so 0 or 7 gives an empty text instead of reading past the table.
  if (XMLSAPDataTypeInt < 1 || XMLSAPDataTypeInt > 6)
    return {};
  return QString::fromLatin1(names[XMLSAPDataTypeInt - 1]);
}

void PrintWorksheetTitle(int WorksheetKind, QString &Title) {
  // Nothing is drawn; the text is handed back in Title. Without a dwelling the version stays 0,
  // which gives 2012, as does any version but 990.
  int version = 0;
  if (TSAP_V99_Dwelling *dwelling = SAPPrintContext().V99Part(0))
    version = static_cast<ISAP_V99_Dwelling *>(dwelling)->getSAPVersion();
  const int year = version == 990 ? 2009 : 2012;
  const QString base = Format("SAP %d worksheet for ", year);
  // Looked up only for the kinds that name the project type, and taken from part 2, while the
  // version comes from part 0.
  const auto projectType = [] {
    const TSAP_V99_Dwelling *ratings = SAPPrintContext().V99Part(2);
    return ratings ? SAPProjectTypeText(ratings->XMLSAPDataTypeInt) : QString();
  };
  switch (WorksheetKind) {
  case 0:
    Title = base + projectType() + QStringLiteral(" - calculation of dwelling emissions");
    break;
  case 1:
    Title = base + QStringLiteral("notional dwelling - calculation of target emissions");
    break;
  case 2:
    Title = base + projectType() + QStringLiteral(" - calculation of energy ratings");
    break;
  case 3:
    Title = base + QStringLiteral(" - calculation of fabric energy efficiency");
    break;
  case 5:
    Title = base + QStringLiteral(" - CSH Ene 7 standard case");
    break;
  case 7:
    Title = base + QStringLiteral(" - calculation of Heat Demand");
    break;
  case 8:
    Title = base + QStringLiteral(" - calculation of EPC Costs, Emissions And Primary Energy");
    break;
  case 9:
    Title = base + projectType() +
            QStringLiteral(" - calculation of energy ratings for improved dwelling");
    break;
  case 10:
    Title = base +
            QStringLiteral(
                " - calculation of EPC Costs, Emissions And Primary Energy for improved dwelling");
    break;
  default:
    // Clears any title left from an earlier call, for example for kind 4 or 6.
    Title.clear();
    break;
  }
}

QString SAPApprovalText() {
  return Format("%s %s %s %s", "Approval of", ProgramTitle(),
                "by BRE applies only to the software, data is not subject to quality control "
                "procedures,",
                "users are themselves responsible for the accuracy of the data. The results of "
                "the calculation should not be accepted without first checking the input data.");
}

void PrintSAPPageFooter(int Page, int ReportKind, bool PVPaybackPage) {
  TPrintState &s = PrintState();
  // Position and alignment are saved so that the footer can be drawn without moving the body's
  // current line. The font size and LineHeight are not put back and stay at the footer's 8 points.
  const double x = s.PrintX;
  const double y = s.PrintY;
  const TTextAlign align = s.TextAlign;
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font.Name, {}, 8);
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  s.TextAlign = TTextAlign::Left;
  const double left = LeftMarginInches(false);
  // The footer starts one line below the bottom margin, outside the body's area.
  const double y0 = s.PageHeightInches - BottomMarginInches(false) + s.LineHeight;

  QString version;
  QString reference;
  switch (ReportKind) {
  case 0:
    version = Format("%sVersion %s, SAP Version %s", ProgramTitle(), "6.04", "9.70");
    reference = BuildingReference();
    break;
  case 9:
    // Without a SAP 2005 or 2009/2012 dwelling there is no version to state.
    if (const TSAP_V98_Dwelling *d = SAPPrintContext().V9xPart(0)) {
      version = Format("%sVersion %s %s%s, SAP Version %s", ProgramTitle(), EngineVersionText(*d),
                       QString(), GetIESiSAPSuffix(),
                       static_cast<const ISAP_V98_Dwelling *>(d)->getSAPVersionStr());
    }
    reference = BuildingReference();
    break;
  case 13:
    version = Format("%sVersion %s", ProgramTitle(), "6.04");
    if (const TPsivalueCalculation *psi = SAPPrintContext().PsiValueCalculation)
      reference = psi->PsiCalculationName;
    break;
  case 14:
    version = Format("%sVersion %s %s", ProgramTitle(), "6.04", "105");
    reference = BuildingReference();
    break;
  default:
    // Other kinds get no version line or reference, but still a page number.
    break;
  }
  if (!version.isEmpty())
    PrintText(version, -1, false, left, y0);

  s.TextAlign = TTextAlign::Centre;
  const double centre =
      left + (s.PageWidthInches - RightMarginInches(true) - LeftMarginInches(true)) / 2;
  SetPrintFont(font.Name, TFontStyle::Bold, 8);
  PrintText(Format("Page %d of %d", Page, s.PageCount), -1, false, centre, y0 - s.LineHeight / 2);
  SetPrintFont(font.Name, font.Style, 8);

  s.PrintY = y0 + 2 * s.LineHeight;
  s.TextAlign = TTextAlign::Left;
  if (!QelSettings().OmitFilenameOnPrintout) {
    // Without an open project the name is empty, and a reference is still printed.
    QString name = CurrentProject ? CurrentProject->ProjectFileName : QString();
    if (!reference.isEmpty())
      name += QLatin1Char(' ') + reference;
    PrintText(name, -1, false, left, s.PrintY);
  }
  AdvancePrintLine(1);

  const QString disclaimer = SelectedCompanyDetails().DisclaimerSAPText;
  if ((ReportKind == 0 || ReportKind == 9 || ReportKind == 14) && !PVPaybackPage) {
    // A width of 0 makes the text run to the right margin. PrintY is passed by reference, so the
    // disclaimer starts where the approval text ended. An empty disclaimer draws nothing. Lines
    // are centred within the widest line, not across the page.
    PrintWrappedText(s.PrintY, SAPApprovalText(), true, left, 0, pfCentre);
    PrintWrappedText(s.PrintY, disclaimer, true, left, 0, pfCentre);
  } else if (ReportKind == 5) {
    PrintWrappedText(s.PrintY, disclaimer, true, left, 0, pfCentre);
  }

  s.TextAlign = align;
  s.PrintX = x;
  s.PrintY = y;
}

void PrintCylinderDetailRows(const TCylinderDetails &C,
                             const std::function<void(const QString &, const QString &)> &Row) {
  // Worked out before the cylinder test because the off-peak row at the end needs it too.
  const bool boilerFed = C.TankHeater == id_BoilerFeedz || C.TankHeater == id_HotWaterOnlyBoiler;
  if (C.HasCylinder) {
    // Each row goes to the caller's callback, so this function sets the choice and order of the
    // rows and the caller decides how they appear. Rows that just state a fact pass an empty
    // value.
    Row(SAPWorksheetLabel(216), Format("%0.2f", C.InsulationThickness));
    if (C.InsulationType == id_Foam)
      Row(SAPWorksheetLabel(190), {});
    else if (C.InsulationType == id_Jacket)
      Row(SAPWorksheetLabel(191), {});
    if (C.TankHeater == id_SingleElecImmersion) {
      Row(SAPWorksheetLabel(192), {});
    } else if (C.TankHeater == id_DualElecImmersion) {
      Row(SAPWorksheetLabel(193), {});
    } else if (boilerFed) {
      Row(SAPWorksheetLabel(194), {});
      if (C.InsulatedPrimary)
        Row(SAPWorksheetLabel(195), {});
      if (C.CylinderStat)
        Row(SAPWorksheetLabel(196), {});
    }
  }
  // Does not depend on HasCylinder: an off-peak immersion without a cylinder gives this row alone.
  // A boiler-fed heater suppresses it.
  if (C.OffPeakImmersion && !boilerFed)
    Row(SAPWorksheetLabel(197), {});
}
