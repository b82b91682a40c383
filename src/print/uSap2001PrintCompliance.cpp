// Sections 19 to 24 of the SAP 2001 print: the Part L check and the Part L1 (2002) compliance
// report of the current dwelling for its country.

#include "Element.h"
#include "OlderCalcHelpers.h"
#include "OlderGlassElements.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uCalculationRefusal.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uQelSingle.h"
#include "uSAPPageParts.h"
#include "uSAPRowKeys.h"
#include "uSap2001Print.h"
#include "uUvalueReportItems.h"

#include <cmath>

using namespace sap2001print;

namespace {

// Prints the compliance part of the SAP 2001 report: how the dwelling compares with its country's
// limits by the elemental, target U-value and carbon index methods, then the heating controls and
// a final verdict. Limits, figures and fail flags are read from the dwelling, while the printed
// verdicts are worked out here on rounded values. Wording comes from one table by country, so
// these enumerators must stay in the order of its rows. Column positions are shared state, set by
// the two elemental sections. The target method can run over several pages and keeps its progress
// in the print state between calls.
enum TCountryText {
  ctElementalTitle,
  ctTargetTitle,
  ctCarbonIndexTitle,
  ctFailureIntroduction,
  ctAssessment,
  ctRegulationsClause,
  ctPurpose,
  ctRegulationsName,
  ctRequirement,
  ctElementalRequirement,
  ctElementalConformity,
  ctTargetRequirement,
  ctTargetLimit,
  ctCarbonIndexRequirement,
  ctCarbonIndexLimit,
  ctVerdict1,
  ctVerdict2,
  ctCount
};

// England, Scotland, Northern Ireland, Southern Ireland, Jersey, Wales; null repeats England.
constexpr const char *CountryTexts[ctCount][6] = {
    {"Elemental method", "Elemental method", "Elemental method for dwellings",
     "Elemental Heat Loss method", "Elemental method", "Elemental method"},
    {"Target U-value method", "Target U-value method", "Target U-value method for dwellings",
     "Overall Heat Loss method", nullptr, nullptr},
    {"Carbon Index method", "Carbon Index method", "Carbon Index method - not applicable to NI",
     "Heat Energy Rating method", nullptr, nullptr},
    {"This building will fail Part L of the Building Regulations on the following grounds:-",
     "This building will fail Section 6 of the Building Handbooks on the following grounds:-",
     "This building will fail Part F of the Building Regulations on the following grounds:-",
     nullptr,
     "This building will fail Part 11 of the The Building Bye-Laws (Jersey) on the following "
     "grounds:-",
     nullptr},
    {"The dwelling specified below has been assessed for compliance with Requirement L1",
     "The dwelling specified below has been assessed for compliance with Section 6 of the "
     "Building Handbooks",
     "The dwelling specified below has been assessed for compliance with Requirement F2", nullptr,
     "The dwelling specified below has been assessed for compliance with Part 11", nullptr},
    {"of The Building Regulations (Amendment) Regulations as follows:-",
     "of The Building (Scotland) 2004 Regulations as follows:-",
     "of The Building Regulations (Northern Ireland) as follows:-",
     "of The Building Regulations (Southern Ireland) as follows:-",
     "of The Building Bye-Laws (Jersey) as follows:-", nullptr},
    {"For the purposes of assessing compliance with Requirement L1, ",
     "For the purposes of assessing compliance with Building Handbooks Section 6, ",
     "For the purposes of assessing compliance with Requirement F2, ", nullptr,
     "For the purposes of assessing compliance with Part 11, ", nullptr},
    {"The Building Regulations", "The Building (Scotland) Regulations",
     "The Building Regulations (Northern Ireland)", "The Building Regulations (Southern Ireland)",
     "The Building Bye-Laws (Jersey)", "The Building Regulations"},
    {"The Requirement: Conservation of fuel and power", nullptr, nullptr, nullptr, nullptr,
     nullptr},
    {"ADL 1.2 to ADL 1.9 The requirement will be met if the thermal performances of the "
     "construction elements",
     "The requirement will be met if the thermal performances of the construction elements",
     "ADF 1.12 to ADF 1.15  The requirement will be met if the thermal performances of the",
     "ADL 1.2 The requirement will be met if the thermal performances of the construction "
     "elements",
     nullptr, nullptr},
    {"conform with Table 1 and the area of glazing and doors does not exceeding 25% of the total "
     "floor area.",
     nullptr, "construction elements conform with Tables 1.1, 1.2 & 1.3.",
     "conform with Table 1 and the area of glazing and doors conform to Table 2.", nullptr,
     nullptr},
    {"ADL 1.16 to ADL 1.26 The requirement will be met if the calculated average U-value",
     "The requirement will be met if the calculated average U-value",
     "ADF 1.16 to ADF 1.23 The requirement will be met if the calculated average U-value",
     "ADL 1.3 The requirement will be met if the calculated average U-value", nullptr, nullptr},
    {"does not exceed the appropriate calculated target U-value.", nullptr, nullptr,
     "does not exceed the value in Table 3.", nullptr, nullptr},
    {"ADL 1.27 The requirement will be met if the Carbon Index for the dwelling",
     "Under this method the SAP energy rating of a dwelling must not be less", "",
     "ADL 1.4 The requirement will be met if the Heat Energy Rating for the dwelling", nullptr,
     nullptr},
    {"is not less than 8.", "is not less than 8.", "", "does not exceed the value in Table 4.",
     nullptr, nullptr},
    {"Compliance with Requirement L1 of the Building Regulations",
     "Compliance with Section 6 of the Building (Scotland)",
     "Compliance with Requirement F2 of the Building Regulations", nullptr,
     "Compliance with Part 11 of the The Building Bye-Laws", nullptr},
    {"(Amendment) Regulations is therefore satisfied.", "Regulations 2004 is therefore satisfied.",
     "(Northern Ireland) is therefore satisfied.", "(Southern Ireland) is therefore satisfied.",
     "(Jersey) is therefore satisfied.", nullptr},
};

// A country outside the six takes the texts of England.
QString CountryText(TCountryText Text) {
  const int c = Dwelling().Country;
  // The range test comes before the table is read, so an unknown country number never indexes past
  // the six columns. A null entry falls back to England: Jersey (4) has null for the target title
  // and prints "Target U-value method". An empty string is not null, so Northern Ireland's carbon
  // index requirement prints as an empty row and does not fall back.
  const char *t = c >= 0 && c < 6 ? CountryTexts[Text][c] : nullptr;
  return QString::fromUtf8(t ? t : CountryTexts[Text][0]);
}

Countries Country() {
  return Dwelling().Country;
}

// Rounds to whole hundredths, the precision F2 prints, so that a verdict agrees with the two
// figures shown beside it. An achieved 0.254 against a limit of 0.25 gives 25 and 25, although the
// raw value is higher. The integer result also keeps floating point noise out of the comparison.
long long Hundredths(double v) {
  return static_cast<long long>(std::nearbyint(v * 100));
}

// The same idea at one decimal, for the carbon index: 7.96 becomes 80 and equals a required 8.0,
// while 7.94 becomes 79 and falls short.
long long Tenths(double v) {
  return static_cast<long long>(std::nearbyint(v * 10));
}

// For figures where lower is better, such as U-values and areas; equal after rounding passes. With
// a limit of 0.25, an achieved 0.254 passes and 0.256 (26 against 25) fails. The carbon index
// outside Southern Ireland runs the other way and must not use this.
QString Verdict(double Achieved, double Required) {
  return Hundredths(Achieved) > Hundredths(Required) ? QStringLiteral("Fail")
                                                     : QStringLiteral("Pass");
}

// Both branches start from the report font, not from the font in force, so switching off returns
// to the plain report font and does not restore whatever a caller had set before.
void Bold(bool On) {
  const TPrintFontSpec font = PrintFont();
  if (On)
    SetPrintFont(font.Name, font.Style | TFontStyle::Bold, font.Size);
  else
    SetPrintFont(font);
}

// Columns 2 to 5 are chained from column 0, at 3.5, 5.0, 6.5 and 7.5 from it, so the assignments
// have to stay in this order and moving one shifts those after it. Column 1, the indent of second
// texts, comes from a text width, which is why the callers set the report font first.
void ComplianceColumns() {
  SAPColumn(1) = SAPColumn(0) + PrintTextWidth(QStringLiteral("House type   "));
  SAPColumn(2) = SAPColumn(0) + 3.5;
  SAPColumn(3) = SAPColumn(2) + 1.5;
  SAPColumn(4) = SAPColumn(3) + 1.5;
  SAPColumn(5) = SAPColumn(4) + 1.0;
}

// Indexed by print row less one. The order has to match what MapPrintOrder and
// GetElementTypeInPrintOrder return for rows 1 to 8, because the label, the figures and the
// element type of a row are looked up separately and nothing checks that they agree.
constexpr const char *ElementalLabels[] = {"Pitched roofs insulated between joists",
                                           "Pitched roofs insulated between rafters",
                                           "Pitched roofs with integrated insulation",
                                           "Flat roofs",
                                           "Sloping walls, skillings, cambceils",
                                           "Walls",
                                           "Floors",
                                           "Ground floors"};

// One elemental row: the label, required, achieved ("n/a" for 0) and the verdict.
void ElementalRow(const QString &Label, bool SecondText, double Required, double Achieved) {
  const QString achieved = Achieved == 0 ? QStringLiteral("n/a") : F2(Achieved);
  // The verdict needs an achieved value above zero. A zero means there is nothing to judge, so the
  // row shows its requirement and "n/a" with the verdict left blank.
  const QString verdict = Achieved > 0 ? Verdict(Achieved, Required) : QString();
  if (SecondText)
    Row2(Label, F2(Required), achieved, verdict);
  else
    Row(Label, F2(Required), achieved, verdict);
}

// Index 9 of the element arrays holds an area in m², not a U-value. The text shows it both ways:
// with a floor area of 80, a limit of 20 prints as "25.00% (20.00m²)".
void FloorAreaRow(bool SecondText) {
  const TDwelling &d = Dwelling();
  const auto text = [&](double area) {
    return Format("%0.2f%% (%0.2fm²)", Over(area, d.TotalFloorArea) * 100, area);
  };
  const double achieved = d.AchievedElementsV1[9];
  const QString label = QStringLiteral("    Max % of floor area");
  const QString a = achieved == 0 ? QStringLiteral("n/a") : text(achieved);
  // The areas are compared, not the percentages, again to the hundredth: 20.004 against 20 passes
  // and 20.01 fails.
  const QString v = achieved > 0 ? Verdict(achieved, d.RequiredElementsV1[9]) : QString();
  if (SecondText)
    Row2(label, text(d.RequiredElementsV1[9]), a, v);
  else
    Row(label, text(d.RequiredElementsV1[9]), a, v);
}

void ElementalHeaders() {
  Row({}, QStringLiteral("Required"), QStringLiteral("Achieved"));
  Row({}, QStringLiteral("U-value"), QStringLiteral("U-value"));
  Row({}, QStringLiteral("(W/m²K)"), QStringLiteral("(W/m²K)"));
}

// The Carbon Index (Heat Energy Rating in Southern Ireland) verdict.
QString CarbonIndexVerdict(TDwelling &d) {
  // The two ratings run in opposite directions. The Irish heat energy rating is a maximum,
  // compared to the hundredth, so a higher rating fails. The carbon index is a minimum, compared
  // to the tenth, so a required 8.0 fails a rating of 7.94 but not one of 7.96. Equal values pass
  // in both cases.
  const double rating = d.getCarbonIndexRating();
  if (Country() == id_SoutherIreland)
    return Hundredths(rating) > Hundredths(d.getRequiredCI()) ? QStringLiteral("Fail")
                                                              : QStringLiteral("Pass");
  return Tenths(d.getRequiredCI()) > Tenths(rating) ? QStringLiteral("Fail")
                                                    : QStringLiteral("Pass");
}

// One element over its own limit is enough to rule out the target U-value and carbon index
// methods, whatever the averages say. Sections 22, 23 and 24 rely on this test, so a new limit
// flag belongs here.
bool AnyElementTooHigh(const TDwelling &d) {
  return d.RoofToHigh || d.ExpWallToHigh || d.GroundFloorToHigh || d.ExpFloorToHigh;
}

// Decides whether the grounds about primary pipework, cylinder thermostat and cylinder insulation
// apply at all. Instant hot water is tested first and counts as having no cylinder, whatever
// volume is stored.
bool HasCylinder(const TDwelling &d) {
  return !IsInstantHotWater(d.HotWaterSource) &&
         !IsWithoutHotWaterCylinder(d.HotWaterSource, d.CombiBoilerType, 0, d.TankVolumeReal, 0);
}

} // namespace

// Section 19: required against achieved for every method's key figures, then the grounds on which
// the dwelling fails. It is printed whether the elemental method is met or not, unlike section 21,
// which shows the same rows only when it is.
bool PrintElementalMethod2001() {
  TDwelling &d = Dwelling();
  PrintProjectInformationHeader(false, 0);
  SetPrintFont(PrintFont());
  ComplianceColumns();
  PrintSectionHeading(CountryText(ctElementalTitle));
  ElementalHeaders();
  for (int row = 1; row <= 8; ++row) {
    // The row number counts in print order, while the dwelling's arrays have their own order, so k
    // is used for the figures and row for the label. Index 8, the average of windows, doors and
    // rooflights, and index 9, their area, are printed apart below.
    const int k = MapPrintOrder(row);
    ElementalRow(QString::fromUtf8(ElementalLabels[row - 1]), false, d.RequiredElementsV1[k],
                 d.AchievedElementsV1[k]);
  }
  Row(QStringLiteral("Windows, doors and rooflights"));
  ElementalRow(QStringLiteral("    Average U-value"), false, d.RequiredElementsV1[8],
               d.AchievedElementsV1[8]);
  const bool irish = Country() == id_SoutherIreland;
  // Southern Ireland has no percentage row; its conformity text refers to Table 2 where the others
  // name 25% of the floor area.
  if (!irish)
    FloorAreaRow(false);
  AdvancePrintLine(1);
  PrintSectionHeading(CountryText(ctCarbonIndexTitle));
  if (irish) {
    Row({}, QStringLiteral("Max Heat"), QStringLiteral("Actual Heat"));
    Row({}, QStringLiteral("Energy Rating"), QStringLiteral("Energy Rating"));
  } else {
    Row({}, QStringLiteral("Target"), QStringLiteral("Average"));
    Row({}, QStringLiteral("Carbon Index"), QStringLiteral("Carbon Index"));
  }
  // A rating of zero or below gets no verdict, so a dwelling without a calculated rating does not
  // read as a failure.
  Row({}, d.getRequiredCIAsString(), d.getCarbonIndexRatingAsStr(),
      d.getCarbonIndexRating() > 0 ? CarbonIndexVerdict(d) : QString());
  AdvancePrintLine(2);
  // OtherFail opens the whole list and the single flags only choose the lines inside it. A new
  // ground printed here therefore shows up only if the calculation also sets OtherFail. Section 24
  // relies on the same flag to refer back to this list.
  if (d.OtherFail) {
    Row(CountryText(ctFailureIntroduction));
    if (irish) {
      if (d.RoofToHigh)
        Row(QStringLiteral("· The U-value of one or more roof elements is greater then 0.25W/m²K"));
      if (d.ExpWallToHigh)
        Row(QStringLiteral(
            "· The U-value of one or more exposed wall elements is greater then 0.37W/m²K"));
      if (d.ExpFloorToHigh)
        Row(QStringLiteral(
            "· The U-value of one or more exposed floor elements is greater then 0.37W/m²K"));
      if (d.GroundFloorToHigh)
        Row(QStringLiteral(
            "· The U-value of one or more ground floor elements is greater then 0.37W/m²K"));
    } else {
      if (d.RoofToHigh)
        Row(Entry(240));
      if (d.ExpWallToHigh)
        Row(Entry(241));
      if (d.ExpFloorToHigh)
        Row(Entry(245));
      if (d.GroundFloorToHigh)
        Row(Entry(246));
      if (d.BoilerFail)
        Row(QStringLiteral("The Boiler is not condensing and/or has an efficiency below 86%."));
    }
    if (d.VentValues[6] < 100)
      Row(Entry(247));
    // Without a cylinder these flags have no meaning and would print false grounds. The insulation
    // limits are strict: foam of 35 and a jacket of 112 are enough, 34 and 111 are not.
    // CylinderInsulated tests the same limits for section 24, so the two must change together.
    if (HasCylinder(d)) {
      if (!d.InsulatedPrimary)
        Row(Entry(248));
      if (!d.zCylinderStat)
        Row(Entry(249));
      if (d.InsulationType == id_Foam && d.InsulationThickness < 35)
        Row(Entry(250));
      if (d.InsulationType == id_Jacket && d.InsulationThickness < 112)
        Row(Entry(251));
    }
    if (d.PrimeUnAcceptable)
      Row(Entry(252));
    // A secondary system that supplies no share of the heat is not judged, whatever its flag says.
    if (d.SecondFraction != 0 && d.SecondUnAcceptable)
      Row(Entry(253));
    // The note appears only where the elemental method is the one way left to comply: the target
    // and carbon index methods fail and the elemental one does not. In that case the type of
    // heating decides the outcome.
    if (d.HeatingNotSuitableForElemetelMethod && d.CIFail && d.TargetFail && !d.ElFail) {
      Row(QStringLiteral("The heating system with the Elemental Method must use an efficient oil "
                         "or gas boiler, "));
      Row(QStringLiteral("heat pump, community heating with CHP, biogas or biomass fuel."));
    }
  }
  // controls the installed table cannot judge are said so, not failed
  if (d.PrimeUnAcceptableNotAssessed)
    Row(QStringLiteral("Unacceptable main heating controls: ") +
        QString::fromLatin1(ControlsEfficiencyNotAssessedText));
  // This and the line for the main heating stand outside the OtherFail block, so they are printed
  // even for a dwelling with no failed grounds.
  if (d.SecondFraction != 0 && d.SecondUnAcceptableNotAssessed)
    Row(QStringLiteral("Unacceptable secondary heating controls: ") +
        QString::fromLatin1(ControlsEfficiencyNotAssessedText));
  AdvancePrintLine(1);
  // The answer depends only on whether the section began the page, not on how much room is left.
  return PrintState().FirstOnPage;
}

// Section 20, the opening page of the compliance report. It sets the print position to the top
// margin itself, so it has to begin a page; anything already drawn there would be printed over.
bool PrintComplianceIntroduction2001(int Page) {
  TPrintState &s = PrintState();
  // Company details are drawn on the first page only, and not while pages are merely being
  // counted. The next line sets the position absolutely, so leaving them out does not change the
  // layout that is measured.
  if (QelSettings().PrintHeader && !s.CountingOnly && Page == 1)
    PrintCompanyDetails();
  s.PrintY = TopMarginInches(false);
  Row(CountryText(ctAssessment));
  Row(CountryText(ctRegulationsClause));
  AdvancePrintLine(1);
  PrintProjectInformationHeader(false, 0);
  SetPrintFont(PrintFont());
  // The line height is measured again once the report font is back in force, because the rows
  // below and AdvancePrintLine step by it.
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  s.TextAlign = TTextAlign::Left;
  Row(CountryText(ctPurpose));
  AdvancePrintLine(1);
  Row(QStringLiteral("In accordance with:-"));
  AdvancePrintLine(1);
  Row(CountryText(ctRegulationsName));
  AdvancePrintLine(1);
  Row(CountryText(ctRequirement));
  AdvancePrintLine(1);
  if (Country() == id_Scotland) {
    Row2(QStringLiteral(
        "A building in purpose group 1 must have provision for conservation of fuel and power"));
    Row2(QStringLiteral(
        "in accordance with the Elemental Method, Target U-value Method or Carbon Index Method"));
  } else {
    Row(QStringLiteral(
        "L1.  Reasonable provision shall be made for the conservation of fuel and power in "
        "buildings by:"));
    AdvancePrintLine(1);
    Row(QStringLiteral("L1 (a)  limiting the heat loss through the fabric of the building"));
    AdvancePrintLine(1);
    Row2(
        QStringLiteral("Approved Document L1     Dwellings     Insulation of the building fabric"));
    AdvancePrintLine(1);
    Row2(QStringLiteral(
        "ADL 1.1  Methods are shown for demonstrating how heat loss through the building fabric"));
    Row2(QStringLiteral("should be limited:"));
  }
  AdvancePrintLine(1);
  return s.FirstOnPage;
}

// Section 21: the statement that the elemental method is met. When it is not met nothing is drawn,
// but the font and columns are still set.
bool PrintElementalRequirements2001() {
  TDwelling &d = Dwelling();
  SetPrintFont(PrintFont());
  ComplianceColumns();
  if (!d.ElFail) {
    BoldRow(CountryText(ctElementalTitle), true);
    AdvancePrintLine(1);
    Row2(CountryText(ctElementalRequirement));
    Row2(CountryText(ctElementalConformity));
    AdvancePrintLine(1);
    ElementalHeaders();
    const TElementCollection &elements = *d.GetElementCollection();
    for (int row = 1; row <= 8; ++row) {
      const int k = MapPrintOrder(row);
      ElementalRow(QString::fromUtf8(ElementalLabels[row - 1]), true, d.RequiredElementsV1[k],
                   d.AchievedElementsV1[k]);
      const int type = GetElementTypeInPrintOrder(row);
      for (int e = 0; e < elements.Count(); ++e) {
        const TElement &el = *elements.Objects(e);
        // The comparison is exact, with no tolerance, so the descriptions name the elements whose
        // own U-value is the achieved figure. With walls of 0.25 and 0.22 and an achieved 0.25,
        // only the first is described; two walls at 0.25 are both described. Elements without a
        // description are passed over.
        if (int(el.ElementType) == type && el.getFactoredUvalue() == d.AchievedElementsV1[k] &&
            !el.Description.isEmpty()) {
          TPrintState &s = PrintState();
          PrintWrappedText(s.PrintY, el.Description, true, SAPColumn(1) + 0.1, SAPColumn(2),
                           pfLeft);
        }
      }
    }
    Row2(QStringLiteral("Windows, doors and rooflights"));
    ElementalRow(QStringLiteral("    Average U-value"), true, d.RequiredElementsV1[8],
                 d.AchievedElementsV1[8]);
    if (Country() != id_SoutherIreland)
      FloorAreaRow(true);
    AdvancePrintLine(1);
  }
  return FitsOrFirst();
}

namespace {

void TargetElementHeader() {
  BoldRow(QStringLiteral("Construction elements"));
  Row({}, QStringLiteral("Area"), QStringLiteral("U-value"), QStringLiteral("A x U"));
  Row({}, QStringLiteral("(m²)"), QStringLiteral("(W/m²K)"), QStringLiteral("(W/K)"));
}

// A row of the target method's table: the values, then its label wrapped beside them.
void TargetRow(const QString &Label, const QString &C2, const QString &C3, const QString &C4,
               const QString &Text) {
  TPrintState &s = PrintState();
  PrintWorksheetLine(QString(), QStringLiteral(" "), C2, C3, C4, true, QString());
  // Printing the values has moved down a line. Stepping back puts the label beside them, and as it
  // is drawn last, a label that wraps pushes the next row down. Its right edge stays 1 short of
  // column 2, clear of the figures.
  AdvancePrintLine(-1);
  PrintWrappedText(s.PrintY, Label, true, SAPColumn(0), SAPColumn(2) - 1, pfLeft);
  Description(Text);
}

// Retells the target U-value step by step in t, each correction working on the result of the one
// before. From 0.400, a boiler factor of 1.05 gives 0.420, dividing by 1.15 gives 0.365, metal
// frames give 0.376 and a south glazing allowance of 0.010 gives 0.386. The table at the end
// prints the dwelling's own target, not t, so a change to the calculation must be repeated here or
// the steps will not lead to the figure shown.
void TargetSummary(TDwelling &d) {
  const Countries c = Country();
  const auto value = [](double t) { return Format(" = %0.3f", t); };
  if (c != id_SoutherIreland) {
    AdvancePrintLine(1);
    const bool scotland = c == id_Scotland;
    // Northern Ireland gets the starting value without the formula behind it.
    if (c != id_NortherIreland) {
      Row(scotland ? QStringLiteral("Target U-value prior to adjustments = [0.30 - 0.14(Ar/At) - "
                                    "0.05(Agf/At) + 0.425(Af/At)]")
                   : QStringLiteral("Target U-value prior to adjustments = [0.35 - 0.19(Ar/At) - "
                                    "0.10(Agf/At) + 0.413(Af/At)]"));
      // The formula again with its areas filled in: roof, ground floor and total floor, each over
      // the total exposed area, so the six arguments must keep that order. For England, 50, 50 and
      // 100 over 200 come to 0.35 - 0.0475 - 0.025 + 0.2065 = 0.484. The value itself is taken
      // from the dwelling below, not worked out here.
      const QString pattern =
          scotland ? QStringLiteral("Target U-value prior to adjustments = [0.30 - "
                                    "0.14(%0.2f/%0.2f) - 0.05(%0.2f/%0.2f) + 0.425(%0.2f/%0.2f)]")
                   : QStringLiteral("Target U-value prior to adjustments = [0.35 - "
                                    "0.19(%0.2f/%0.2f) - 0.10(%0.2f/%0.2f) + 0.413(%0.2f/%0.2f)]");
      Row(Format(pattern, d.TotalRoofArea, d.TotalExposedArea, d.TotalGroundFloorArea,
                 d.TotalExposedArea, d.TotalFloorArea, d.TotalExposedArea));
    }
    double t = d.getUnmodifiedTargetUValue();
    Row(QStringLiteral("Target U-value prior to adjustments"), value(t));
    if (d.getUseBoilerEffAgainstFabric()) {
      if (scotland) {
        Row(QStringLiteral("No correction for boiler efficiency"));
      } else {
        Row(QStringLiteral("fe = Proposed boiler SEDBUK / Reference boiler SEDBUK"));
        // England and Wales use the newer reference efficiency unless the dwelling is flagged as
        // older; the other countries that reach this line take the older one. The flag affects
        // only the reference shown, since the printed ratio is the dwelling's stored factor.
        const bool older = d.PreApril1st2005z || (c != id_England && c != id_Wales);
        Row(Format("fe = %0.2f%% / %0.2f%% = %0.3f", d.SpaceHeatingUnadjustedEfficiency,
                   GetMinimumBoilerEfficiency(d.PrimeFuelName, d.HotWaterSource, older),
                   d.BoilerModifier));
      }
      t *= d.BoilerModifier;
      Row(QStringLiteral("Target U-value adjusted for boiler efficiency"), value(t));
    }
    if (d.HeatingNotSuitableForElemetelMethod) {
      Row(QStringLiteral("Because of the type of boiler and/or fuel the Target U-value is "
                         "decreased by dividing by 1.15"));
      t /= 1.15;
      Row(QStringLiteral("Target U-value adjusted for boiler and/or fuel"), value(t));
    }
    if (d.getAllFramesAreMetal()) {
      Row(QStringLiteral("Because all the windows have metal frames the Target U-value is "
                         "increased by multiplying by 1.03"));
      t *= 1.03;
      Row(QStringLiteral("Target U-value adjusted for metal window frames"), value(t));
    }
    // Added after the multiplications, so the allowance itself is not scaled by them.
    if (d.Reduction > 0) {
      Row(Format("The Target U-value is increased by %0.3f because the galzing facing south "
                 "exceeds that facing north",
                 d.Reduction));
      t += d.Reduction;
      Row(QStringLiteral("Target U-value adjusted for south facing glazing"), value(t));
    }
    AdvancePrintLine(1.5);
  }
  AdvancePrintLine(0.5);
  AdvancePrintLine(0.5);
  Row({}, QStringLiteral("Target"), QStringLiteral("Average"));
  Row({}, QStringLiteral("U-value"), QStringLiteral("U-value"));
  Row({}, QStringLiteral("(W/m²K)"), QStringLiteral("(W/m²K)"));
  // An average of exactly zero means there is no fabric to judge: "n/a" is printed and the verdict
  // stays blank.
  const double average = d.getAverageUValue();
  Row({}, F2(d.getTargetUValue()), average == 0 ? QStringLiteral("n/a") : F2(average),
      average == 0 ? QString() : Verdict(average, d.getTargetUValue()));
}

} // namespace

// Section 22: the rows of openings and elements, then the derivation of the target. It may be
// called for several pages in turn. The placed rows are kept in state list 4 and the place of the
// summary in state number 3, so each call draws just its own share.
bool PrintTargetUvalueMethod2001(int Page) {
  TPrintState &s = PrintState();
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  // The table always starts on a fresh page. Returning false before anything is drawn makes the
  // run come back with a new one.
  if (!s.FirstOnPage)
    return false;
  TDwelling &d = Dwelling();
  // A dwelling that does not meet this method gets no table, except in selector mode, where it is
  // drawn regardless.
  if ((AnyElementTooHigh(d) || d.TargetFail) && !s.SelectorMode)
    return FitTest();
  BoldRow(CountryText(ctTargetTitle));
  AdvancePrintLine(1);
  Row(CountryText(ctTargetRequirement));
  Row(CountryText(ctTargetLimit));
  AdvancePrintLine(1);
  TContinuedRows rows(s.SectionStateList(4), Page, true);
  bool drew = false;
  // The heading waits for the first row that belongs to this page, so a page holding only the
  // summary has none. The same flag later decides whether the footnote is printed.
  const auto header = [&] {
    if (!drew)
      TargetElementHeader();
    drew = true;
  };
  ForEachOpening2001([&](const TGlassElementOld &g, int kind, int type, int e, int o) {
    // The key is built from the opening's position in the walk, so the walk must give the same
    // order in every pass, counting or drawing. Each row is asked for, drawn and then recorded
    // under one key; leaving out the last step would lose track of what has been placed.
    const QString key = OpeningRowKey2001(rows.Page(), kind, type, e, o);
    if (!rows.Wanted(key))
      return;
    header();
    TargetRow(Format("%s%s%s", g.getGlassElementTypeName(), g.getzGlassElementName(true),
                     GetFootnoteMark(g.getManuDeclaredGlassUvalue())),
              F2(g.getGlassArea()), F2(g.getGlassUvalue()), F2(g.getGlassUA()), g.Description);
    rows.Placed(key);
  });
  ForEachElement2001([&](const TElement &el, int type, int e) {
    const QString key = ElementRowKey2001(rows.Page(), type, e);
    if (!rows.Wanted(key))
      return;
    header();
    TargetRow(GetElementTypeName(type), F2(el.getNetArea()), ElementUvalueText(el), F2(el.getUA()),
              el.Description);
    rows.Placed(key);
  });
  // The footnote explains the mark that a declared glass U-value adds to an opening's name. It is
  // printed on each page with rows, even if none of them carries the mark.
  if (drew) {
    AdvancePrintLine(0.5);
    Row2(QStringLiteral("¹ Manufacturer's declared U-value"));
  }
  // Room for the longest summary, as it is not split over pages. Taking one line for each row, all
  // corrections together need 20.5 lines including the closing blank, hence 21; Southern Ireland
  // prints no derivation and needs 6, within its 12. Raise these numbers when adding rows to
  // TargetSummary.
  const int lines = Country() == id_SoutherIreland ? 12 : 21;
  const bool room = s.PrintY <= s.PageBottomInches - lines * s.LineHeight && !rows.Overflowed();
  // The summary goes in once there is room and no rows are left over. If the count has not yet
  // placed it, the position is pushed below the page limit so that the fit test fails and one more
  // page is counted.
  if (BlockWanted(s.SectionStateInt(3), Page, room)) {
    TargetSummary(d);
    AdvancePrintLine(1);
  } else if (s.CountingOnly && s.SectionStateInt(3) < 0) {
    // The summary follows on the next page, after the rows not yet placed.
    s.PrintY = s.PageBottomInches + 1;
  }
  // The plain fit test is needed here. The section draws only as the first on its page, so the
  // first-on-page override would report a fit every time and the remaining rows would never get
  // their next page.
  return FitTest();
}

// Section 23: shown only when the carbon index method is met and no single element is over its
// limit. Otherwise just a blank line is added.
bool PrintCarbonIndexMethod2001() {
  TPrintState &s = PrintState();
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  TDwelling &d = Dwelling();
  if (!AnyElementTooHigh(d) && !d.CIFail) {
    AdvancePrintLine(1);
    BoldRow(CountryText(ctCarbonIndexTitle), true);
    AdvancePrintLine(1);
    Row2(CountryText(ctCarbonIndexRequirement));
    Row2(CountryText(ctCarbonIndexLimit));
    AdvancePrintLine(2);
    if (Country() == id_SoutherIreland) {
      Row({}, QStringLiteral("Max Heat"), QStringLiteral("Actual Heat"));
      Row({}, QStringLiteral("Energy Rating"), QStringLiteral("Energy Rating"));
    } else {
      Row({}, QStringLiteral("Target"), QStringLiteral("Actual"));
      Row({}, QStringLiteral("Carbon Index"), QStringLiteral("Carbon Index"));
    }
    Row({}, Format("%0.1f", d.getRequiredCI()), d.getCarbonIndexRatingAsStr(),
        CarbonIndexVerdict(d));
  }
  AdvancePrintLine(1);
  return FitsOrFirst();
}

namespace {

// A control row: what is provided and whether the dwelling has it.
// NotAssessed: the installed table cannot judge the controls (the verdict says so).
// A failed row adds the requirement it does not meet to Unmet.
void ControlRow(QStringList &Unmet, const QString &Label, const QString &Provided, bool Has,
                bool NotAssessed = false) {
  // The wording must contain " provided" for a failed row to read correctly: "cylinder thermostat
  // provided" turns into "cylinder thermostat not provided". The same text goes into the list of
  // unmet requirements.
  QString text = Provided;
  if (!Has)
    text.replace(QStringLiteral(" provided"), QStringLiteral(" not provided"));
  // A control that could not be assessed is not counted as unmet; it leaves the final verdict open
  // instead. The row below gives "Not assessed" precedence over both pass and fail.
  if (!Has && !NotAssessed)
    Unmet.append(Label.trimmed() + QStringLiteral(": ") + text);
  Row2(Label, text, {},
       NotAssessed ? QStringLiteral("Not assessed")
       : Has       ? QStringLiteral("Pass")
                   : QStringLiteral("Fail"));
}

// Only foam and jacket insulation are measured against a thickness; for any other type the answer
// is true.
bool CylinderInsulated(const TDwelling &d) {
  return !(d.InsulationType == id_Foam && d.InsulationThickness < 35) &&
         !(d.InsulationType == id_Jacket && d.InsulationThickness < 112);
}

} // namespace

// Section 24: the controls and insulation checks, then the verdict on the whole report. The rows
// are printed for wet heating systems only, in one form for Scotland and another for England,
// Jersey and Wales. The verdict follows in every case, because failed methods and earlier grounds
// count towards it even without rows.
bool PrintHeatingControls2001() {
  TPrintState &s = PrintState();
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  const TDwelling &d = Dwelling();
  const Countries c = Country();
  // The controls rows follow the dwelling: zone and timing controls from the main system's
  // controls, the interlock and the cylinder thermostat from their inputs.
  const bool controls = !d.PrimeUnAcceptable;
  const bool notAssessed = d.PrimeUnAcceptableNotAssessed;
  // the requirements the printed checks do not meet
  QStringList unmet;
  const bool tooHigh = AnyElementTooHigh(d);
  // One method is enough to comply, so this is added only when all three are out. An element over
  // its limit rules out the target and carbon index methods by itself: with ElFail set as well,
  // the dwelling fails even if TargetFail and CIFail are both false.
  if (d.ElFail && (tooHigh || d.TargetFail) && (tooHigh || d.CIFail))
    unmet.append(QStringLiteral("none of the methods is met: ") + CountryText(ctElementalTitle) +
                 QStringLiteral(", ") + CountryText(ctTargetTitle) + QStringLiteral(", ") +
                 CountryText(ctCarbonIndexTitle));
  // A single entry pointing to the list in section 19, so that its grounds are not repeated here.
  if (d.OtherFail)
    unmet.append(QStringLiteral("the grounds listed with the ") +
                 CountryText(ctElementalTitle).toLower());
  if (d.PrimeHeatingGroup == id_Wet) {
    if (c == id_Scotland) {
      BoldRow(QStringLiteral("A central heating system in a building must have:-"), true);
      AdvancePrintLine(1);
      ControlRow(unmet, QStringLiteral("a.  Temperature controls"),
                 QStringLiteral("zone controls provided"), controls, notAssessed);
      AdvancePrintLine(1);
      ControlRow(unmet, QStringLiteral("b. Timing controls"), QStringLiteral("programmer provided"),
                 controls, notAssessed);
      AdvancePrintLine(1);
      ControlRow(unmet, QStringLiteral("c.  Boiler controls"),
                 QStringLiteral("boiler off control provided"), d.BoilerInterlock);
      AdvancePrintLine(1);
      BoldRow(QStringLiteral("Controls for hot water storage vessels"), true);
      AdvancePrintLine(1);
      Row2(QStringLiteral("A storage vessel must have:-"));
      AdvancePrintLine(1);
      ControlRow(unmet, QStringLiteral("a.  Temperature controls"),
                 QStringLiteral("cylinder thermostat provided"), d.zCylinderStat);
      AdvancePrintLine(1);
      ControlRow(unmet, QStringLiteral("b. Timing controls"), QStringLiteral("programmer provided"),
                 controls, notAssessed);
      AdvancePrintLine(1);
      BoldRow(QStringLiteral("Insulation of hot water storage vessels"), true);
      AdvancePrintLine(1);
      Row2(QStringLiteral("Hot water storage vessels must be adequately insulated against heat "
                          "loss -"));
      AdvancePrintLine(1);
      ControlRow(unmet, QStringLiteral("Hot water storage vessel insulation"),
                 QStringLiteral("adequate insulation provided"), CylinderInsulated(d));
      AdvancePrintLine(1);
      BoldRow(QStringLiteral("Insulation of pipes and ducts"), true);
      AdvancePrintLine(1);
      Row2(QStringLiteral("Heating and hot water pipes and warm air ducts"));
      Row2(QStringLiteral("must be adequately insulated against heat loss -"));
      AdvancePrintLine(1);
      ControlRow(unmet, QStringLiteral("Pipework and/or duct insulation"),
                 QStringLiteral("adequate insulation provided"), d.InsulatedPrimary);
      AdvancePrintLine(2);
    } else if (c == id_England || c == id_Jersey || c == id_Wales) {
      Row(QStringLiteral(
          "L1 (b)  controlling the operation of the space heating and hot water systems"));
      AdvancePrintLine(1);
      Row(QStringLiteral("Approved Document L1   Section 1 - Dwellings    Space heating & Hot "
                         "water storage system controls"));
      AdvancePrintLine(1);
      Row(QStringLiteral(
          "ADL 1.36 to ADL 1.41  The requirement will be met by the appropriate provision of"));
      AdvancePrintLine(1);
      ControlRow(unmet, QStringLiteral("Zone controls"), QStringLiteral("room thermostat provided"),
                 controls, notAssessed);
      AdvancePrintLine(1);
      ControlRow(unmet, QStringLiteral("Timing controls"),
                 QStringLiteral("boiler programmer provided"), controls, notAssessed);
      AdvancePrintLine(1);
      ControlRow(unmet, QStringLiteral("Boiler control interlocks"),
                 QStringLiteral("boiler off control provided"), d.BoilerInterlock);
      AdvancePrintLine(1);
      ControlRow(unmet, QStringLiteral("Thermostat"),
                 QStringLiteral("cylinder thermostat provided"), d.zCylinderStat);
      AdvancePrintLine(1);
    }
    if (notAssessed) {
      Row2(QStringLiteral("Heating controls ") +
           QString::fromLatin1(ControlsEfficiencyNotAssessedText));
      AdvancePrintLine(1);
    }
  }
  // The verdict is measured as it is drawn, so the page the count gives it holds it. It says
  // satisfied only when every check printed passes; an unassessed control leaves it open.
  const bool open = notAssessed || (d.SecondFraction != 0 && d.SecondUnAcceptableNotAssessed);
  // The Scottish form prints the programmer row twice, once for heating and once for hot water
  // storage, and a failure would be listed twice. The two temperature rows have different texts,
  // so both stay.
  unmet.removeDuplicates();
  QString second = CountryText(ctVerdict2);
  // An unmet requirement outweighs an unassessed control. The replacement relies on each country's
  // text ending in "is therefore satisfied."; if the table were worded differently, nothing would
  // be replaced and a failing dwelling would be reported as satisfied.
  if (!unmet.isEmpty())
    second.replace(QStringLiteral("is therefore satisfied."), QStringLiteral("is not satisfied."));
  else if (open)
    second.replace(QStringLiteral("is therefore satisfied."),
                   QStringLiteral("cannot be confirmed."));
  Bold(true);
  s.TextAlign = TTextAlign::Centre;
  const double x = s.PageWidthInches / 3;
  if (!s.CountingOnly)
    PrintText(CountryText(ctVerdict1), -1, false, x, s.PrintY);
  // The position moves on outside the guard, so counting and drawing arrive at the same height.
  s.PrintY += s.LineHeight;
  if (!s.CountingOnly)
    PrintText(second, -1, false, x, s.PrintY);
  // Alignment and font are shared print state; without this the list below would come out centred
  // and bold.
  s.TextAlign = TTextAlign::Left;
  Bold(false);
  AdvancePrintLine(1);
  if (!unmet.isEmpty() || open)
    AdvancePrintLine(0.5);
  // Reasons are listed only when the verdict is not a plain "satisfied". If requirements are
  // unmet, the unassessed controls are left out of this list.
  if (!unmet.isEmpty()) {
    Row(QStringLiteral("Not met:"));
    for (const QString &u : unmet)
      Row(QStringLiteral("- ") + u);
  } else if (open) {
    Row(QStringLiteral("- heating controls ") +
        QString::fromLatin1(ControlsEfficiencyNotAssessedText));
  }
  return FitsOrFirst();
}
