/*
 * Prints a Predicted Energy Assessment on one A4 portrait layout with two rating charts. The
 * layout is built once per report object, with bars and pointers still uncoloured, and the cell
 * indices needed later are noted in a table shared by the whole source file. For each print,
 * PrintReport checks its input, recreates and fills the two tables, and lets the pre-print step
 * write colours, pointer positions and ratings into the layout. Only then are layout and tables
 * combined into the prepared report, which is exported or shown. Bars, colours and pointers all
 * use the same index, 0 for band A to 6 for band G.
 */
#include "udmPredictiveEnergyAssessmentReport.h"

#include "Sap_VarLookups.h"
#include "uBuilding.h"
#include "uCalcItem.h"
#include "uCompanyDetails.h"
#include "uDelphiFormat.h"
#include "uDwellingInfoRules.h"
#include "uQelSingle.h"
#include "udmUniqueFrxExport.h"
#include "udmWorksheetPrint_Quelmark.h"

#include <QFileInfo>

namespace {

const char *const Text255 = ReportText255;

// Built on first use and kept for the whole run, so the pointer handed to FTables stays valid. The
// column order must match the list of values in SetupHeader, which are matched by position and not
// by name.
const TReportTableDef &HeaderTable() {
  static const TReportTableDef t{"Header", {{"Title", Text255},
                                            {"CalcSoftwareName", Text255},
                                            {"CalcSoftwareVersion", Text255},
                                            {"Reference", Text255},
                                            {"ReferenceDate", Text255},
                                            {"ClientName", Text255},
                                            {"ClientAddress1", Text255},
                                            {"ClientAddress2", Text255},
                                            {"ClientAddress3", Text255},
                                            {"ClientAddress4", Text255},
                                            {"ClientAddress5", Text255},
                                            {"ProjectName", Text255},
                                            {"ProjectAddress1", Text255},
                                            {"ProjectAddress2", Text255},
                                            {"ProjectAddress3", Text255},
                                            {"ProjectAddress4", Text255},
                                            {"ProjectAddress5", Text255},
                                            {"AssessorName", Text255},
                                            {"VeltNo", Text255},
                                            {"DwellingType", Text255},
                                            {"FloorArea", Text255},
                                            {"ApplicationDate", Text255}}};
  return t;
}

// As with the header, values are matched by position, here in both InsertRow calls of
// SetupCompanyDetails. The disclaimer and the logo's file name get wider columns than the other
// texts.
const TReportTableDef &CompanyDetailsTable() {
  static const TReportTableDef t{"CompanyDetails",
                                 {{"CompanyName", Text255},
                                  {"CompanyAddress1", Text255},
                                  {"CompanyAddress2", Text255},
                                  {"CompanyAddress3", Text255},
                                  {"CompanyAddress4", Text255},
                                  {"CompanyAddress5", Text255},
                                  {"Disclaimer", "VARCHAR[2048]"},
                                  {"Logo", "VARCHAR[512]"}}};
  return t;
}

const QColor TitleBlue(0x1B, 0x70, 0xB8);
const QString Family = QStringLiteral("Arial");

// The position of a letter is its row in the chart and its index in both colour arrays, so all of
// them must keep the order A to G.
constexpr const char *BandLetters[7] = {"A", "B", "C", "D", "E", "F", "G"};
// The band E range follows the band rule (up to 38 is F).
constexpr const char *BandRanges[7] = {"(92+)",   "(81-91)", "(69-80)", "(55-68)",
                                       "(39-54)", "(21-38)", "(1-20)"};

// Bars start at 240 units and repeat every 40, which is 2.5 in and about 0.417 in. With a
// RowHeight of 0.36 in, a gap of about 0.06 in remains between two bars.
constexpr double Units = 96.0;      // layout units of the pointer rows [1/in]
constexpr double RowHeight = 0.36;  // [in] of a bar and its pointer
// Two charts and the gap take 7.48 in of the 8.2677 in page, which leaves about 0.79 in for both
// side margins together.
constexpr double ChartWidth = 3.64; // [in]
constexpr double ChartGap = 0.2;    // [in] between the two charts
// The longest bar ends 2.73 in from the chart's left edge, so a pointer starting at 2.95 in clears
// it. With its width it ends at 3.57 in, still inside the chart.
constexpr double PointerLeft = 2.95;
constexpr double PointerWidth = 0.62;
// Must equal the number of cells AddChart adds per bar, in that order, because the pre-print step
// steps through the band with it.
constexpr int CellsPerBar = 3; // the bar, its range and its letter

// Entries 1 to 5 of an address, non-empty ones moved up over empty ones; five texts.
QStringList MovedUp(const std::array<QString, 6> &Strs) {
  QStringList lines;
  // Starts at 1 because entry 0 is the name, which SetupHeader prints in a column of its own. "",
  // "12 Elm Road", "", "Leeds", "" becomes "12 Elm Road", "Leeds" and three empty texts.
  for (std::size_t i = 1; i < Strs.size(); ++i)
    if (!Strs[i].isEmpty())
      lines << Strs[i];
  // Callers read indices 0 to 4 without asking for the size, so there must be five entries even
  // for an empty address.
  while (lines.size() < 5)
    lines << QString();
  return lines;
}

// Cells of the summary band the pre-print step changes, per chart.
struct TChartCells {
  // Indices are stored instead of pointers because the cell list still grows while the band is
  // built, and the band is then handed on into the layout.
  int FirstBar = 0;
  int Country = 0;
  int Pointer = 0;
  int Number = 0;
};
// Written by AddChart while a layout is built and read by frxPEA_ReportBeforePrint. It is shared
// by all report objects, which works because every layout is built by the same steps and so yields
// the same indices.
std::array<TChartCells, 2> ChartCellsOf;

TBand PageHeader(double Body) {
  TBand b;
  b.Name = QStringLiteral("PageHeader");
  TBandCell title = BandText(QStringLiteral("  Predicted Energy Assessment"), 0, 0, Body,
                             BandFont(Family, 14, true));
  title.Fill = TitleBlue;
  title.TextColour = Qt::white;
  title.Height = 0.32;
  b.Cells.push_back(title);
  for (int n = 1; n <= 5; ++n)
    b.Cells.push_back(BandText(QStringLiteral("[CompanyDetails.CompanyAddress%1]").arg(n), 0,
                               0.42 + 0.14 * (n - 1), 3.6, BandFont(Family, 8)));
  // The scheme's logo is not supplied with the program: its place at the top right stays empty.
  const double top = 1.2, step = 0.18;
  // The project name and its five address lines form one cell with line breaks, unlike the company
  // address above, which has a cell for each line.
  QString address = QStringLiteral("[Header.ProjectName]");
  for (int n = 1; n <= 5; ++n)
    address += QStringLiteral("\n[Header.ProjectAddress%1]").arg(n);
  b.Cells.push_back(BandText(address, 0, top, 3.6, BandFont(Family, 9)));
  const struct {
    const char *Label;
    const char *Value;
  } facts[] = {{"Dwelling type:", "[Header.DwellingType]"},
               {"Date of assessment:", "[Header.ApplicationDate]"},
               {"Produced by:", "[Header.AssessorName]"},
               {"Total floor area:", "[Header.FloorArea] m2"}};
  // Label and value share the same top, so each pair reads as one row; the four rows run from 1.2
  // to 1.74 in, above the rule at 2.2 in.
  for (std::size_t i = 0; i < std::size(facts); ++i) {
    b.Cells.push_back(BandText(QString::fromLatin1(facts[i].Label), 3.9, top + step * double(i),
                               1.45, BandFont(Family, 9, true)));
    b.Cells.push_back(BandText(QString::fromLatin1(facts[i].Value), 5.4, top + step * double(i),
                               Body - 5.4, BandFont(Family, 9), TCellAlign::Left, true));
  }
  b.Cells.push_back(BandRule(0, 2.2, Body));
  b.MinHeight = 2.3;
  return b;
}

// Adds one chart to the band and records where its changeable cells are. Chart is 0 for energy
// efficiency and 1 for environmental impact, the same numbering the pre-print step uses. Moving or
// adding a cell inside the bar loop also means changing CellsPerBar and the offsets used there.
void AddChart(TBand &B, int Chart, double Left, const QString &Heading, const QString &Top,
              const QString &Bottom) {
  TBandCell heading =
      BandText(Heading, Left, 1.95, ChartWidth, BandFont(Family, 10, true), TCellAlign::Centre);
  heading.Fill = TitleBlue;
  heading.TextColour = Qt::white;
  heading.Height = 0.28;
  B.Cells.push_back(heading);
  B.Cells.push_back(BandText(Top, Left, 2.3, ChartWidth, BandFont(Family, 7)));
  TChartCells &cells = ChartCellsOf[std::size_t(Chart)];
  // Taken before the first bar is added, so it is the index that bar is about to get. Country,
  // Pointer and Number below follow the same pattern.
  cells.FirstBar = int(B.Cells.size());
  for (int i = 0; i < 7; ++i) {
    // Row 0 lies at 240 / 96 = 2.5 in and row 6 at 480 / 96 = 5 in. PointerTopOfBand uses the same
    // numbers, which is what puts a pointer level with its bar.
    const double top = (240 + 40 * i) / Units;
    // Each bar is 0.28 in longer than the one above, from 1.0 in for A to 2.68 in for G. It has no
    // fill yet; the pre-print step sets it from the chart's colours.
    TBandCell bar = BandText(QString(), Left + 0.05, top, 1.0 + 0.28 * i, BandFont(Family, 7));
    bar.Height = RowHeight;
    B.Cells.push_back(bar);
    B.Cells.push_back(BandText(QString::fromLatin1(BandRanges[i]), Left + 0.1, top + 0.12, 0.7,
                               BandFont(Family, 7, true)));
    // Right-aligned in a width 0.05 in shorter than the bar, so the letter stands just inside the
    // bar's right end whatever its length.
    TBandCell letter = BandText(QString::fromLatin1(BandLetters[i]), Left + 0.05, top + 0.04,
                                0.95 + 0.28 * i, BandFont(Family, 13, true), TCellAlign::Right);
    letter.TextColour = Qt::white;
    B.Cells.push_back(letter);
  }
  B.Cells.push_back(
      BandText(Bottom, Left, (240 + 40 * 7) / Units + 0.04, ChartWidth, BandFont(Family, 7)));
  cells.Country = int(B.Cells.size());
  B.Cells.push_back(BandText(QString(), Left, (240 + 40 * 7) / Units + 0.26, ChartWidth,
                             BandFont(Family, 9, true), TCellAlign::Right));
  TBandCell pointer;
  pointer.Kind = TCellKind::Diamond;
  pointer.Left = Left + PointerLeft;
  pointer.Width = PointerWidth;
  pointer.Height = RowHeight;
  // The row of band G serves as a starting place only; the pre-print step moves the pointer and
  // its number for each print.
  pointer.Top = 480 / Units;
  cells.Pointer = int(B.Cells.size());
  B.Cells.push_back(pointer);
  TBandCell number = BandText(QString(), Left + PointerLeft, 480 / Units + 0.07, PointerWidth,
                              BandFont(Family, 10, true), TCellAlign::Centre);
  number.TextColour = Qt::white;
  cells.Number = int(B.Cells.size());
  B.Cells.push_back(number);
}

TBand ReportSummary(double Body) {
  TBand b;
  b.Name = QStringLiteral("ReportSummary");
  b.Cells.push_back(BandText(
      QStringLiteral(
          "This is a Predicted Energy Assessment for a property which is not yet complete. It "
          "includes a predicted energy rating which might not represent the final energy rating "
          "of the property on completion. Once the property is completed, an Energy Performance "
          "Certificate is required providing information about the energy performance of the "
          "completed property."),
      0, 0.1, Body, BandFont(Family, 9), TCellAlign::Left, true));
  b.Cells.push_back(BandText(
      QStringLiteral(
          "The energy performance has been assessed using the Government approved SAP 10 "
          "methodology and is rated in terms of the energy use per square meter of floor area; "
          "the energy efficiency is based on fuel costs and the environmental impact is based on "
          "carbon dioxide (CO\u2082) emissions."),
      0, 0.85, Body, BandFont(Family, 9), TCellAlign::Left, true));
  AddChart(b, 0, 0, QStringLiteral("Energy Efficiency Rating"),
           QStringLiteral("Very energy efficient - lower running costs"),
           QStringLiteral("Not energy efficient - higher running costs"));
  // Starts at 3.64 + 0.2 = 3.84 in, to the right of the first chart and its gap.
  AddChart(b, 1, ChartWidth + ChartGap, QStringLiteral("Environmental Impact (CO2) Rating"),
           QStringLiteral("Very enviromentally friendly - lower CO2 emissions"),
           QStringLiteral("Not enviromentally friendly - higher CO2 emissions"));
  // The seven rows end at about 5.42 in and the country line sits 0.26 in below that, so an offset
  // of 0.65 in puts the closing paragraphs clear of both charts.
  const double below = (240 + 40 * 7) / Units + 0.65;
  b.Cells.push_back(BandText(
      QStringLiteral("The energy efficiency rating is a measure of the overall efficiency of a "
                     "home. The higher the rating the more energy efficient the home is and the "
                     "lower the fuel bills are likely to be."),
      0, below, Body, BandFont(Family, 9), TCellAlign::Left, true));
  b.Cells.push_back(BandText(
      QStringLiteral("The environmental impact rating is a measure of a home's impact on the "
                     "environment in terms of carbon dioxide (CO2) emissions. The higher the "
                     "rating the less impact it has on the environment."),
      0, below + 0.55, Body, BandFont(Family, 9), TCellAlign::Left, true));
  return b;
}

TBand PageFooter(double Body) {
  TBand b;
  b.Name = QStringLiteral("PageFooter");
  // The disclaimer ends at 4.9 in and the program texts start at 5.0 in, so the two columns of the
  // footer do not meet.
  b.Cells.push_back(BandText(QStringLiteral("[CompanyDetails.Disclaimer]"), 0, 0.05, 4.9,
                             BandFont(Family, 7, false, true), TCellAlign::Left, true));
  b.Cells.push_back(BandText(QStringLiteral("[Header.CalcSoftwareName]"), 5.0, 0.05, Body - 5.0,
                             BandFont(Family, 7), TCellAlign::Right));
  b.Cells.push_back(BandText(QStringLiteral("[Header.CalcSoftwareVersion]"), 5.0, 0.2, Body - 5.0,
                             BandFont(Family, 7), TCellAlign::Right));
  b.MinHeight = 0.5;
  return b;
}

TBandLayout MakeLayout() {
  TBandLayout l;
  l.Name = QStringLiteral("frxPEA_Report");
  l.PageWidth = 8.2677; // A4 portrait [in]
  l.PageHeight = 11.6929;
  // Read after the page size is set, since the header, summary and footer are all laid out to this
  // width.
  const double body = l.BodyWidth();
  l.PageHeader = PageHeader(body);
  l.PageFooter = PageFooter(body);
  TBandGroup group;
  // The pre-print step reaches this band as the first band of the first group, so it must stay in
  // that place.
  group.Bands.push_back(ReportSummary(body));
  l.Groups.push_back(std::move(group));
  return l;
}

} // namespace

const QString &TdmPredictiveEnergyAssessmentReport::PEADisclaimer() {
  static const QString text = QStringLiteral(
      "Approval of QEL Vuvazavi by BRE applies only to the software, data is not subject to "
      "quality control procedures, users are themselves responsible for the accuracy of the "
      "data. The results of the calculation should not be accepted without first checking the "
      "input data.");
  return text;
}

// Index 0 is band A. The pointer takes its colour from the same array as the bars, so it matches
// the bar it stands beside.
const std::array<QColor, 7> &TdmPredictiveEnergyAssessmentReport::EnergyEfficiencyColours() {
  static const std::array<QColor, 7> c{QColor(0x00, 0xC7, 0x81), QColor(0x19, 0xB4, 0x59),
                                       QColor(0x8D, 0xCE, 0x46), QColor(0xFF, 0xD5, 0x00),
                                       QColor(0xFC, 0xAA, 0x65), QColor(0xEF, 0x80, 0x23),
                                       QColor(0xE9, 0x15, 0x3B)};
  return c;
}

const std::array<QColor, 7> &TdmPredictiveEnergyAssessmentReport::EnvironmentalImpactColours() {
  static const std::array<QColor, 7> c{QColor(0xD0, 0xE1, 0xF5), QColor(0x9C, 0xC0, 0xED),
                                       QColor(0x7A, 0xA1, 0xD4), QColor(0x58, 0x84, 0xC3),
                                       QColor(0xA8, 0xA8, 0xA8), QColor(0x85, 0x85, 0x85),
                                       QColor(0x68, 0x68, 0x68)};
  return c;
}

// Gives the pointer's top in layout units: "C" has index 2 and gives 320. An unknown band gives
// 480, the same as "G", so a caller that must tell the two apart has to look at the band itself.
int TdmPredictiveEnergyAssessmentReport::PointerTopOfBand(const QString &Band) {
  for (int i = 0; i < 7; ++i)
    if (Band == QLatin1String(BandLetters[i]))
      return 240 + 40 * i;
  return 480;
}

TdmPredictiveEnergyAssessmentReport::TdmPredictiveEnergyAssessmentReport()
    : FProgramNameAndVersion(ReportProgramNameAndVersion()),
      FTables(QStringLiteral("PEA_Report"), {&HeaderTable(), &CompanyDetailsTable()}),
      FLayout(MakeLayout()) {}

TdmPredictiveEnergyAssessmentReport::~TdmPredictiveEnergyAssessmentReport() = default;

void TdmPredictiveEnergyAssessmentReport::SetupCompanyDetails(int aCompanyIndex) {
  // Cleared first, so that a print without a usable logo does not keep the file name of the one
  // before.
  FLogoFileName.clear();
  FTables.DeleteRows(CompanyDetailsTable());
  // Sets are numbered from 1. An index outside the range still gets a row, with the company fields
  // empty, so that the footer has its disclaimer.
  if (aCompanyIndex < 1 || aCompanyIndex > CompanyDetailsSetCount) {
    FTables.InsertRow(CompanyDetailsTable(), 1,
                      {QString(), QString(), QString(), QString(), QString(), QString(),
                       PEADisclaimer(), QString()});
    return;
  }
  const CompanyDetailsForPrintRecord &set = CompanyDetailsArray()[aCompanyIndex];
  // Must yield at least five entries, as indices 0 to 4 are read below.
  const QStringList lines = ReportCompanyAddressLines(set);
  // The PEA always carries the fixed disclaimer, not the set's own SAP disclaimer.
  if (!set.LogoFileName.isEmpty() && QFileInfo::exists(set.LogoFileName))
    FLogoFileName = set.LogoFileName;
  FTables.InsertRow(CompanyDetailsTable(), 1,
                    {set.CompanyName, lines[0], lines[1], lines[2], lines[3], lines[4],
                     PEADisclaimer(), FLogoFileName});
}

// Reads the dwelling through FSAP_10_Dwelling without a null check, so PrintReport has to set it
// first. The old row is deleted before the new one goes in, which keeps the table at one row.
void TdmPredictiveEnergyAssessmentReport::SetupHeader() {
  FTables.DeleteRows(HeaderTable());
  const TSAP_10_Dwelling &d = *FSAP_10_Dwelling;
  const QStringList client = MovedUp(d.BuildingClient);
  const QStringList project = MovedUp(d.BuildingProjectStrs);
  const TAssessorRecord &a = QelSettings().Assessor;
  const QString assessor = a.AssessorFirstName + QLatin1Char(' ') + a.AssessorLastName;
  const QString veltNo = a.AssessorAccreditationNumber;
  // A dwelling without SAP data still prints: its floor area reads "0" and its application date
  // stays empty.
  const TSAP_Data *data = d.SAP_Data();
  const QString floorArea = data ? QString::number(RoundHalfAway(data->TotalFloorArea())) : "0";
  const QString applicationDate = data ? DateToStr(data->ApplicationDate) : QString();
  // Without SAP 10 data the version text falls back to "SAP 10.2".
  const QString version = d.SAP_10_Data() ? d.SAP_10_Data()->GetSAP10Version() : "SAP 10.2";
  // The 22 values follow the column order of HeaderTable. Client and project each give their entry
  // 0 as the name, followed by the five moved-up address lines.
  FTables.InsertRow(HeaderTable(), 1,
                    {d.BuildingDescription,
                     QStringLiteral("Calculated by Veltrane Calculation Engine %1").arg(version),
                     FProgramNameAndVersion,
                     d.BuildingProjectRef,
                     d.BuildingProjectDate,
                     d.BuildingClient[0],
                     client[0],
                     client[1],
                     client[2],
                     client[3],
                     client[4],
                     d.BuildingProjectStrs[0],
                     project[0],
                     project[1],
                     project[2],
                     project[3],
                     project[4],
                     assessor,
                     veltNo,
                     d.HouseType(),
                     floorArea,
                     applicationDate});
}

// Writes the values of the current dwelling and calculation into the layout itself. The layout is
// kept between prints, so every cell changed here is set again on each run, and the step must come
// before FPrepared.Prepare.
void TdmPredictiveEnergyAssessmentReport::frxPEA_ReportBeforePrint() {
  TBand &summary = FLayout.Groups.front().Bands.front();
  const QString country =
      FSAP_10_Dwelling ? CountryDisplayName(int(FSAP_10_Dwelling->Country)) : QString();
  // Without a calculation both ratings become -1 and the bands are those of rating -1.
  const int ratings[2] = {FCalcItem ? FCalcItem->EnergyRatingCurrent() : -1,
                          FCalcItem ? FCalcItem->EnvironmentalImpactCurrent() : -1};
  const QString bands[2] = {FCalcItem ? FCalcItem->GetSAPRating() : TCalcItem::RatingBand(-1),
                            FCalcItem ? FCalcItem->GetEnvironmentalImpactRating()
                                      : TCalcItem::RatingBand(-1)};
  for (std::size_t chart = 0; chart < 2; ++chart) {
    const TChartCells &cells = ChartCellsOf[chart];
    const std::array<QColor, 7> &colours =
        chart == 0 ? EnergyEfficiencyColours() : EnvironmentalImpactColours();
    for (int i = 0; i < 7; ++i) {
      // The first of the three cells of bar i; its range and letter follow at +1 and +2. Bar C,
      // for example, starts 3 * 2 = 6 cells after FirstBar.
      const std::size_t row = std::size_t(cells.FirstBar + CellsPerBar * i);
      summary.Cells[row].Fill = colours[std::size_t(i)];
      // The lightest bars take dark text.
      const QColor text = colours[std::size_t(i)].lightness() > 190 ? Qt::black : Qt::white;
      // QColor's lightness is the mean of the largest and smallest colour component. Only
      // environmental bars A (about 226) and B (about 196) exceed 190 and get black text; the
      // lightest energy bar, E, reaches about 176.
      summary.Cells[row + 1].TextColour = text;
      summary.Cells[row + 2].TextColour = text;
    }
    summary.Cells[std::size_t(cells.Country)].Text = country;

    TPEAPointer &p = FPointers[chart];
    p.Number = QString::number(ratings[chart]);
    p.Top = PointerTopOfBand(bands[chart]);
    // Turns the top back into a bar index: band C has top 320, so row is 2 and the pointer takes
    // the third colour.
    const int row = (p.Top - 240) / 40;
    // A top of 480 stands for band G or for an unknown band, so the band text decides. An unknown
    // one gets a black pointer in the bottom row.
    const bool known = p.Top != 480 || bands[chart] == QLatin1String("G");
    p.Colour = known ? colours[std::size_t(row)] : QColor(Qt::black);
    TBandCell &pointer = summary.Cells[std::size_t(cells.Pointer)];
    pointer.Top = p.Top / Units;
    pointer.Fill = p.Colour;
    TBandCell &number = summary.Cells[std::size_t(cells.Number)];
    // The same 0.07 in offset as in AddChart, which keeps the number inside the moved pointer.
    number.Top = p.Top / Units + 0.07;
    number.Text = p.Number;
  }
}

// A null item counts as not calculated, so callers may ask before there is any calculation.
bool TdmPredictiveEnergyAssessmentReport::IsCalculated(const TCalcItem *aCalcItem) {
  return aCalcItem && aCalcItem->IsValid();
}

QString
TdmPredictiveEnergyAssessmentReport::NotCalculatedText(const TSAP_10_Dwelling &aSAP_10_Dwelling) {
  return QStringLiteral("The dwelling \"%1\" has not been calculated: run Calculate, and its "
                        "Predicted Energy Assessment shows the ratings of the calculation.")
      .arg(aSAP_10_Dwelling.BuildingDescription);
}

void TdmPredictiveEnergyAssessmentReport::PrintReport(TSAP_10_Dwelling *aSAP_10_Dwelling,
                                                      TCalcItem *aCalcItem, int aCompanyIndex,
                                                      const QString &aFilename) {
  // Both checks come before any field or table changes, so a refused call leaves the previously
  // prepared report as it was.
  if (!aSAP_10_Dwelling)
    throw EPredictiveEnergyAssessmentReport("No dwelling to print the PEA of.");
  if (!IsCalculated(aCalcItem))
    throw EPredictiveEnergyAssessmentReport(NotCalculatedText(*aSAP_10_Dwelling).toStdString());
  // The pointers stay in these fields after the call, and the setup steps below read them from
  // there.
  FSAP_10_Dwelling = aSAP_10_Dwelling;
  FCalcItem = aCalcItem;
  // Tables first, then their rows, then the layout: Prepare reads all of them, so a value set
  // after it would not reach the output.
  FTables.Recreate();
  SetupCompanyDetails(aCompanyIndex);
  SetupHeader();
  frxPEA_ReportBeforePrint();
  FPrepared.Prepare(FLayout, FTables.ReportData(), false);
  if (!aFilename.isEmpty()) {
    QString error;
    if (!dmUniqueFrxExport().ExportToFile(FPrepared, aFilename, error))
      throw EPredictiveEnergyAssessmentReport(error.toStdString());
    // An export ends here, so a call with a file name opens no preview.
    return;
  }
  // A bound preview takes precedence over the general hook. With neither set nothing is shown, and
  // the result just stays in FPrepared.
  if (BoundPreview)
    BoundPreview(FPrepared);
  else if (ReportPreviewHook())
    ReportPreviewHook()(FPrepared, QStringLiteral("Predicted Energy Assessment"));
}
