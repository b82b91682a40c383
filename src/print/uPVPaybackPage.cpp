/*
 * Prints a three-page report on what a dwelling's solar panels and wind turbines yield and earn,
 * as text tables and two charts. PrintPVPaybackPage is the entry: it prints the header, fetches
 * the dwelling, fixes font, line height and column 0, then runs the blocks of the page asked for.
 * The blocks share the global print state, above all the current y and the column positions, so
 * the tables set their columns before printing rows. A chart takes two steps: a builder turns
 * dwelling figures into a TChart, and PlaceChart scales its drawing onto the page.
 */
#include "uPVPaybackPage.h"

#include "SAP_Data.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uQelSingle.h"
#include "uSAPPageParts.h"
#include "uSAPPrintRun.h"
#include "uUvalueReportItems.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

const char *const NotePV =
    "The performance of solar PV systems is impossible to predict with certainty due to the "
    "variability in the amount of solar radiation (sunlight) from location to location and from "
    "year to year. This estimate is based upon the standard SAP methodology and is given as "
    "guidance only. It should not be considered as a guarantee of performance. The figures "
    "assume that panels are clean and unshaded.";
const char *const NoteWind =
    "This energy performance estimate is based upon a standardised method using publicly "
    "available information. Actual performance depends on the wind speed at the turbine, which "
    "varies with the height of the hub, the terrain and nearby buildings, trees and other "
    "obstructions. The estimate is given as guidance only and should not be considered as a "
    "guarantee of performance.";
const char *const NoteMonitoring =
    "For a greater level of certainty, it is recommended that on-site wind speed monitoring is "
    "undertaken over a period of at least twelve months before a turbine is installed, and that "
    "the turbine supplier is asked for an estimate of the output based on the measured wind "
    "speeds at the proposed hub height.";

QString Money(double v) {
  return Format("£%0.2f", v);
}

QString Output(double v) {
  return Format("%0.1f kWh/year", v);
}

// Texts at columns 0, 1, 2 ... of the page, then one line down.
void Cells(std::initializer_list<QString> Texts) {
  TPrintState &s = PrintState();
  int n = 0;
  for (const QString &t : Texts) {
    // An empty text prints nothing but still uses up its column, so a row starting with "" begins
    // at column 1.
    if (!t.isEmpty())
      PrintText(t, -1, false, SAPColumn(n), s.PrintY);
    ++n;
  }
  AdvancePrintLine(1);
}

// Each column starts where the one before it ends, its width being the printed width of a sample
// text padded with X's. Column 0 and the font must be set already, so ReportFont has to run first.
// Four widths place columns 1 to 4, enough for rows of five cells.
void SetColumns(std::initializer_list<QString> Widths) {
  int n = 1;
  for (const QString &w : Widths) {
    SAPColumn(n) = SAPColumn(n - 1) + PrintTextWidth(w);
    ++n;
  }
}

void Heading(const QString &Text) {
  PrintHorizontalRule(0.5);
  AdvancePrintLine(-1);
  PrintSectionHeading(Text);
  AdvancePrintLine(0.25);
}

// Gives the blocks a known start: SetColumns adds its widths up from the column 0 set here, and
// Cells relies on the left alignment.
void ReportFont() {
  TPrintState &s = PrintState();
  SetPrintFont(PrintFont());
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  s.TextAlign = TTextAlign::Left;
  s.PrintX = SAPColumn(0) = LeftMarginInches(false);
}

void SystemSummary(const TSAP_V99_Dwelling &D) {
  // Rows hold two pairs of label and value, so the sample labels at columns 0 and 2 are the
  // longest of their side and no label runs into its value.
  SetColumns({"Installed cost of system:XXX", "XXXXXX.XkWh/yearXXX",
              "Year 1 exported electricity income:XXX", "XXXXXX.XkWh/yearXXX"});
  Heading(QStringLiteral("System Summary"));
  Cells({"Wind output:", Output(D.TotalSystemOutputWind),
         "Year 1 Feed-in Tariff income:", Money(D.Year1FeedinTarrif)});
  Cells({"PV output:", Output(D.TotalSystemOutputPV),
         "Year 1 exported electricity income:", Money(D.Year1ExportIncome)});
  Cells({"Total system output:", Output(D.TotalSystemOutput),
         "Year 1 electricity saving:", Money(D.Year1CostOfEnergySaved)});
  Cells({"Installed cost of system:", Money(D.getAR(AR_InstallationCost)),
         "Year 1 total benefit:", Money(D.Year1TotalBenefit)});
  Cells({"Payback period:", PaybackPeriodText(D.PaybackPeriod), "CO² saved over 25 years",
         Format("%0.2f kg", D.SavedCO2Over25Years)});
}

void InputData(const TSAP_V99_Dwelling &D) {
  // The dwelling must have both data objects, as they are bound to references before anything is
  // printed.
  const TSAP_Data &data = *D.GetSAP_Data();
  const TSAP_V9x_Data &data9x = *D.GetSAP_V9x_Data();
  Heading(QStringLiteral("Input Data"));

  SetColumns({"XX", "Peak kwXXX", "XXDegreesXXX", "OvershadingXXX"});
  PrintWorksheetLine(QStringLiteral("Photovoltaics"), {}, {}, {}, {}, false, {});
  Cells({"", "Peak kw", "Pitch", "Direction", "Overshading"});
  // An array without peak power gets no row, though the title and column heads still print. The
  // number belongs to the array, not to the row: with only the second array present the table
  // shows a single row "2".
  if (data.PhotovoltaicsPeakkW > 0)
    Cells({"1", Format("%0.2f", data.PhotovoltaicsPeakkW), PVPitchText(data.PVPitch),
           PVDirectionText(data9x.PVDirection), PVOvershadingText(data.PVOvershading)});
  if (D.getAR(AR_PVArray2PeakPower) > 0)
    Cells({"2", Format("%0.2f", D.getAR(AR_PVArray2PeakPower)),
           PVPitchText(D.getAI(AI_PVArray2Pitch)), PVDirectionText(D.getAI(AI_PVArray2Orientation)),
           PVOvershadingText(D.getAI(AI_PVArray2OvershadingCode))});
  AdvancePrintLine(0.5);

  SetColumns({"XX", "Number of turbinesXX", "Rotor diameter (m)XX",
              "Height of turbine hub above ridge of roof (m)XX"});
  PrintWorksheetLine(QStringLiteral("Micro wind turbines on the building or within its curtilage"),
                     {}, {}, {}, {}, false, {});
  Cells({"", "Number of turbines", "Rotor diameter (m)",
         "Height of turbine hub above ridge of roof (m)", "Terrain type"});
  Cells({"", Format("%d", data9x.WindTurbines_NumberOfTurbines),
         Format("%0.3f", data9x.WindTurbines_m_TurbineRotorDiameter),
         Format("%0.3f", data9x.WindTurbines_m_TurbineAboveRidge),
         WindTerrainText(data9x.WindTurbineTerrainType)});
  AdvancePrintLine(0.5);

  // The cost rows use columns 0 and 1 only; the first width is taken from a long label so that the
  // values line up clear of the texts.
  SetColumns({"% of generation used with-in the dwelling:XXX", "XXX", "XXX", "XXX"});
  PrintWorksheetLine(QStringLiteral("Costs"), {}, {}, {}, {}, false, {});
  // Reads a real input by its index and shows three decimals, so 4.5 prints as 4.500.
  const auto value = [&](int n) { return Format("%0.3f", D.getAR(n)); };
  // The currency format of a UK system: pound sign and thousands separators.
  Cells({"Total installed costs of system:", "£" + Format("%n", D.getAR(AR_InstallationCost))});
  Cells({"Interest rate on loan (%):", value(AR_PaybackInterestRate)});
  Cells({"Interest added:", D.getAI(AI_PaybackInterestCharging) != 0 ? "Monthly" : "Yearly"});
  Cells({"Assessment period (years):", Format("%0.1f", D.getAR(AR_AssesmentPeriodYears))});
  Cells({"Unit price of electricity (p/Kw.h):", value(AR_UnitElectrictyCost)});
  Cells({"Export tariff (p/Kw.h):", value(AR_UnitSoldBackElectrictyCost)});
  Cells({"Feed-in tariff (p/Kw.h):", value(AR_FeedinTarrif)});
  Cells({"% of generation used with-in the dwelling:", value(AR_BeteForHome)});
  Cells({"% of generation exported:", value(AR_PercentGenerationExported)});
  Cells({"Panel degradation over 30 years (%):", value(AR_Year30PanelDegredationPercent)});
  Cells({"System losses (%):", value(AR_SystemLossPercent)});
  Cells({"Inflation rate (%):", value(AR_RPI)});
  Cells({"Energy inflation rate (%):", value(AR_AnnualEnergyInflation)});
  Cells({"Saved elec. emmisions kg CO²/kWh:", value(AR_CO2FactorUsedInDwelling)});
  Cells({"Sold-back elec. emmisions kg CO²/kWh:", value(AR_CO2FactorExported)});
}

void Notes() {
  TPrintState &s = PrintState();
  PrintHorizontalRule(0.5);
  AdvancePrintLine(3);
  // The notes are set in 8 point, so the font in force is kept here and put back at the end
  // together with its line height.
  const TPrintFontSpec font = PrintFont();
  // Leaves the regular 8 point font and its line height in force, which the note texts rely on, so
  // a title must come before the first note.
  const auto title = [&](const char *Text) {
    SetPrintFont(font.Name, TFontStyle::Bold, 8);
    s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
    PrintText(QString::fromUtf8(Text), -1, false, SAPColumn(0), s.PrintY);
    AdvancePrintLine(1);
    SetPrintFont(font.Name, {}, 8);
  };
  const auto note = [&](const char *Text) {
    PrintWrappedText(s.PrintY, QString::fromUtf8(Text), true, LeftMarginInches(false), 0, pfLeft);
    AdvancePrintLine(0.5);
  };
  title("PV Systems");
  note(NotePV);
  title("Wind & Turbine Systems");
  note(NoteWind);
  note(NoteMonitoring);
  SetPrintFont(font);
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
}

void Summary(const TSAP_V99_Dwelling &D) {
  // Page 3 does not run SystemSummary, so column 1 has to be placed here, measured from the
  // longest label of this block.
  SAPColumn(1) =
      SAPColumn(0) + PrintTextWidth(QStringLiteral("Year 1 exported electricity income:XXX"));
  Heading(QStringLiteral("Summary"));
  Cells({"Year 1 Feed-in Tariff income:", Money(D.Year1FeedinTarrif)});
  Cells({"Year 1 exported electricity income:", Money(D.Year1ExportIncome)});
  Cells({"Year 1 electricity saving:", Money(D.Year1CostOfEnergySaved)});
  Cells({"Year 1 total benefit:", Money(D.Year1TotalBenefit)});
  Cells({"Payback period:", PaybackPeriodText(D.PaybackPeriod)});
  PrintHorizontalRule(0.5);
}

// ---- Charts ----

constexpr int ChartPixels = 500;     // the recording canvas is 500 by 500 pixels
constexpr int ChartResolution = 100; // ... at 100 pixels per inch: a 5 inch square

// A step of 1, 2 or 5 times a power of ten giving about five intervals.
double NiceStep(double Range) {
  // Written as a negated comparison so that NaN is caught along with zero and negative ranges; the
  // logarithm below needs a positive, finite number.
  if (!(Range > 0) || !std::isfinite(Range))
    return 1;
  // A range of 1234 gives raw 246.8 and power 100; 100 and 200 are too small, so the step is 500.
  const double raw = Range / 5;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double f : {1.0, 2.0, 5.0})
    if (raw <= f * power)
      return f * power;
  // raw is from 1 up to 10 times power, so anything above 5 moves to the next power of ten: a
  // range of 40 gives raw 8 and a step of 10.
  return 10 * power;
}

// The decimals follow the step and not the value, so all labels of one axis look alike: a step of
// 0.5 shows 1.5, a step of 0.05 shows 0.15.
QString AxisText(double v, double Step) {
  return Step >= 1 ? Format("%0.0f", v) : Step >= 0.1 ? Format("%0.1f", v) : Format("%0.2f", v);
}

// Draws the chart in the 5 inch square from (0, 0) of the current canvas.
void DrawChart(const TChart &Chart) {
  TPrintState &s = PrintState();
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font.Name, {}, 9);
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  // Positions below are inches within the square. The caller must have set the print state to
  // ChartResolution and moved the origin, or the drawing will not fill its 500 pixels.
  const double size = double(ChartPixels) / ChartResolution;
  // The borders leave room for the value labels, the legend and the category labels with their
  // title; the plot itself is 4.05 by 3.85 inches.
  const double left = 0.8, right = size - 0.15, top = 0.45, bottom = size - 0.7;

  // Both ends start at zero, so the scale always includes the zero line from which the bars grow.
  // Infinite and NaN values do not stretch it.
  double lo = 0, hi = 0;
  for (const TChartSeries &series : Chart.Series)
    for (double v : series.Values)
      if (std::isfinite(v)) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
  if (hi <= lo)
    hi = lo + 1;
  const double step = NiceStep(hi - lo);
  // Both ends move outwards to whole steps: values from 0 to 1234 with a step of 500 give an axis
  // from 0 to 1500.
  lo = std::floor(lo / step) * step;
  hi = std::ceil(hi / step) * step;
  // Canvas y grows downwards, so larger values get a smaller y. hi is above lo by now, which keeps
  // the division valid. On an axis from 0 to 1500 the value 750 lies at 4.3 - 0.5 * 3.85 = 2.375
  // inches.
  const auto yOf = [&](double v) { return bottom - (v - lo) / (hi - lo) * (bottom - top); };

  // Grid and value axis.
  s.TextAlign = TTextAlign::Right;
  // The half step of slack keeps the top grid line when repeated addition ends slightly above hi.
  for (double v = lo; v <= hi + step / 2; v += step) {
    s.PenColour = QColor(210, 210, 210);
    PrintLine(left, yOf(v), right, yOf(v));
    s.PenColour = Qt::black;
    PrintText(AxisText(v, step), -1, false, left - 0.05, yOf(v) - s.LineHeight / 2);
  }
  PrintLine(left, top, left, bottom);
  PrintLine(left, yOf(std::clamp(0.0, lo, hi)), right, yOf(std::clamp(0.0, lo, hi)));

  // Categories.
  const int n = std::max<int>(1, int(Chart.Categories.size()));
  const double width = (right - left) / n;
  // n / 13 rounded up, which limits the axis to 13 labels: 12 months are all named, while 26
  // categories give (26 + 12) / 13 = 2, every second one.
  const int every = std::max(1, (n + 12) / 13);
  s.TextAlign = TTextAlign::Centre;
  for (int c = 0; c < int(Chart.Categories.size()); ++c)
    if (c % every == 0)
      PrintText(Chart.Categories[c], -1, false, left + (c + 0.5) * width, bottom + 0.05);

  int bars = 0;
  for (const TChartSeries &series : Chart.Series)
    bars += series.Bars ? 1 : 0;
  int bar = 0;
  for (const TChartSeries &series : Chart.Series) {
    // A series may be shorter than the categories, and values beyond the last category are not
    // drawn.
    const int count = std::min<int>(n, int(series.Values.size()));
    if (series.Bars) {
      // The bars of one category share 80 % of its width, with 10 % free on each side. With two
      // bar series each bar takes 40 %, starting at 10 % and 50 %.
      const double w = width * 0.8 / bars;
      for (int c = 0; c < count; ++c) {
        const double x = left + c * width + width * 0.1 + bar * w;
        const double y0 = yOf(0), y1 = yOf(series.Values[c]);
        PrintFilledRect(series.Colour, x, std::min(y0, y1), x + w, std::max(y0, y1));
      }
      ++bar;
    } else {
      s.PenColour = series.Colour;
      // Points sit at the middle of their category, and each pass joins point c to the one before
      // it; a series with a single value therefore draws no line.
      for (int c = 1; c < count; ++c)
        PrintLine(left + (c - 0.5) * width, yOf(series.Values[c - 1]), left + (c + 0.5) * width,
                  yOf(series.Values[c]));
      s.PenColour = Qt::black;
    }
  }

  // Titles and the legend above the plot.
  PrintText(Chart.XTitle, -1, false, (left + right) / 2, bottom + 0.1 + s.LineHeight);
  PrintRotatedText(90, Chart.YTitle, 0.05, (top + bottom) / 2);
  s.TextAlign = TTextAlign::Left;
  double x = left;
  for (const TChartSeries &series : Chart.Series) {
    PrintFilledRect(series.Colour, x, 0.12, x + 0.15, 0.12 + 0.12);
    PrintText(series.Name, -1, false, x + 0.2, 0.1);
    // Swatch 0.15, gap 0.05, the name at its printed width, then 0.2 before the next entry.
    x += 0.4 + PrintTextWidth(series.Name);
  }
  s.PenColour = Qt::black;
}

} // namespace

QString PaybackPeriodText(int Months) {
  if (Months < 1)
    return QStringLiteral("n/a");
  // Whole years and the months left over: 30 gives "2y 6m".
  return Format("%dy %dm", Months / 12, Months % 12);
}

QString PVPitchText(int Pitch) {
  static const char *const texts[] = {"Horizontal", "30 degrees", "45 degrees", "60 degrees",
                                      "Vertical"};
  return Pitch >= 1 && Pitch <= 5 ? QString::fromUtf8(texts[Pitch - 1]) : QString();
}

QString PVDirectionText(int Direction) {
  static const char *const texts[] = {"South", "SE/SW", "East/West", "NE/NW", "North"};
  return Direction >= 1 && Direction <= 5 ? QString::fromUtf8(texts[Direction - 1]) : QString();
}

// This code counts from 0, unlike pitch and direction, which count from 1, so 0 is a real choice
// here and not a blank.
QString PVOvershadingText(int Overshading) {
  static const char *const texts[] = {
      "Heavy (>80 % sky blocked)", "Significant (>60-80 % sky blocked)",
      "Modest (20-60 % sky blocked)", "None or very little  (<20 % sky blocked)"};
  return Overshading >= 0 && Overshading <= 3 ? QString::fromUtf8(texts[Overshading]) : QString();
}

QString WindTerrainText(int Terrain) {
  if (Terrain == 1)
    return QStringLiteral("Low rise urban / suburan");
  if (Terrain == 2)
    return QStringLiteral("Rural");
  return QStringLiteral("n/a");
}

TChart PVGenerationChart(const TSAP_V99_Dwelling &D) {
  TChart chart{QStringLiteral("Month"), QStringLiteral("kWh"), {}, {}};
  TChartSeries pv{QStringLiteral("PV"), QColor(230, 160, 0), {}, true};
  TChartSeries wind{QStringLiteral("Wind"), QColor(40, 110, 200), {}, true};
  static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int m = 1; m <= 12; ++m) {
    chart.Categories << QString::fromUtf8(months[m - 1]);
    // The dwelling's months are indexed from 1, the name table from 0.
    pv.Values.push_back(D.EnergyGeneratedForMonth[m]);
    wind.Values.push_back(D.TotalSystemOutputWind / 12);
  }
  chart.Series = {pv, wind};
  return chart;
}

TChart PVPaybackChart(const TSAP_V99_Dwelling &D) {
  TChart chart{QStringLiteral("Years"), QStringLiteral("£"), {}, {}};
  TChartSeries benefit{QStringLiteral("Total benefit"), QColor(0, 140, 60), {}, false};
  TChartSeries cost{QStringLiteral("Installed cost"), QColor(200, 30, 30), {}, false};
  // Monthly benefits are summed from index 1, so the last usable month is the size less one. An
  // empty list gives -1, hence no years and a chart with year 0 only.
  const int months = std::min<int>(D.AssesmentPeriodMonths, int(D.TotalBenefit.size()) - 1);
  // A started year counts as a whole one: 30 months give (30 + 11) / 12 = 3 years, the third
  // summing months 25 to 30 only.
  const int years = months > 0 ? (months + 11) / 12 : 0;
  double sum = 0;
  for (int y = 0; y <= years; ++y) {
    if (y > 0)
      for (int i = (y - 1) * 12 + 1; i <= std::min(y * 12, months); ++i)
        sum += D.TotalBenefit[std::size_t(i)];
    chart.Categories << QString::number(y);
    benefit.Values.push_back(sum);
    cost.Values.push_back(D.getAR(AR_InstallationCost));
  }
  chart.Series = {benefit, cost};
  return chart;
}

void PlaceChart(const TChart &Chart) {
  TPrintState &s = PrintState();
  const double widthPixels = MMToInches(135) * s.PixelsPerInchX;
  const double heightPixels = ChartPixels * widthPixels / ChartPixels; // a square
  // While counting, or without a canvas, nothing is drawn, yet y still moves below, so both passes
  // lay the page out alike.
  if (QPainter *canvas = s.CountingOnly ? nullptr : s.PrintCanvas) {
    // The chart is drawn in its own 500 pixel square, mapped onto its place on the page.
    const TPrintState kept = s;
    canvas->save();
    // The origin must be converted while the print state still holds the page's resolution, before
    // the chart's own 100 pixels per inch replace it.
    canvas->translate(XToPixels(SAPColumn(0)), YToPixels(s.PrintY));
    canvas->scale(widthPixels / ChartPixels, heightPixels / ChartPixels);
    s.PixelsPerInchX = s.PixelsPerInchY = ChartResolution;
    s.RotationAngle = 0;
    DrawChart(Chart);
    canvas->restore();
    // Undoes the chart's resolution, line height, colours and alignment; the y step below needs
    // the page's resolution again.
    s = kept;
  }
  s.PrintY = (YToPixels(s.PrintY) + heightPixels) / s.PixelsPerInchY;
}

void PrintPVPaybackPage(int Page) {
  if (QelSettings().PrintHeader)
    PrintCompanyDetails();
  PrintProjectInformationHeader(false, 9);
  const TSAP_V99_Dwelling *D = GetPrintDwelling();
  // The header is already out at this point, so a missing dwelling leaves a page with the header
  // alone.
  if (!D || Page < 1 || Page > 3)
    return;
  ReportFont();
  switch (Page) {
  case 1:
    SystemSummary(*D);
    InputData(*D);
    Notes();
    break;
  case 2:
    Heading(QStringLiteral("Electricity Generation"));
    PlaceChart(PVGenerationChart(*D));
    break;
  case 3:
    Heading(QStringLiteral("Payback"));
    PlaceChart(PVPaybackChart(*D));
    // PlaceChart leaves y exactly at the chart's bottom edge, so a line of space is added before
    // the summary.
    AdvancePrintLine(1);
    Summary(*D);
    break;
  }
}

void RegisterPVPaybackPage() {
  SetPVPaybackPageRoutine(PrintPVPaybackPage);
}

void UnregisterPVPaybackPage() {
  SetPVPaybackPageRoutine({});
}
