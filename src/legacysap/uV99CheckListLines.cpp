/*
 * Writes a dwelling's compliance report one section at a time, as lines of up to six text columns
 * added to a list the caller passes in. getCheckListSectionLines brings the results up to date
 * where a section needs it, answers a refused dwelling with its reason, and otherwise hands a
 * TSectionWriter to the function of that section. Those functions mostly format figures and fail
 * flags that the calculation stored on the dwelling, so changing a limit printed here does not
 * change the verdict beside it. Section numbers come from one table with a column for each country
 * group, and the cylinder and controls sections share one reading of the hot water storage case.
 */
#include "uV99CheckListLines.h"

#include "OlderCommunityHeatSources.h"
#include "OlderFuelTable.h"
#include "OlderGlassElements.h"
#include "OlderProductRecords.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uAnomaliesSingle.h"
#include "uBoiler2009.h"
#include "uBuilding.h"
#include "uCalculationRefusal.h"
#include "uDelphiFormat.h"
#include "uSap2005ListingNames.h"
#include "uV99EPCRatings.h"
#include "uV99FuelFactor.h"
#include "uV99Results.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace {

enum class TCountryGroup { EnglandWales, Scotland, NorthernIreland, Other };

// England and Wales share one set of section numbers and are told apart only in the report title.
// A country outside the four becomes Other, for which the title and the section number are error
// texts instead of an exception.
TCountryGroup GroupOf(Countries Country) {
  switch (Country) {
  case id_England:
  case id_Wales:
    return TCountryGroup::EnglandWales;
  case id_Scotland:
    return TCountryGroup::Scotland;
  case id_NortherIreland:
    return TCountryGroup::NorthernIreland;
  default:
    return TCountryGroup::Other;
  }
}

// One section with its printed number in each country group. An empty text means the section has
// no number there, and Heading then starts with the bare space of its format.
struct TNumberRow {
  int Id;
  const char *EnglandWales;
  const char *Scotland;
  const char *NorthernIreland;
};
// In the order the table is searched.
constexpr TNumberRow NumberTable[] = {
    {clsHeader, "", "", ""},
    {clsTERAndDER, "1", "1", "1"},
    {clsTFEEAndDFEE, "1b", "2", "2"},
    {clsThermalBridging, "2", "3", "3"},
    {clsFabricUvalues, "2b", "4", "4"},
    {clsAirPermeability, "3", "5", "5"},
    {clsHeatingEfficiency, "4", "6", "6"},
    {clsCylinderInsulation, "5", "7", "7"},
    {clsControls, "6", "8", "8"},
    {clsLowEnergyLights, "7", "9", "9"},
    {clsMechanicalVentilation, "8", "10", "10"},
    {clsSummertimeTemperature, "9", "", ""},
    {clsKeyFeatures, "10", "1b", "1b"},
    {clsNoSection, "", "2b", "2b"},
};

// Indexed by XMLSAPDataTypeInt less one, so the order is the mapping: code 1 is "New dwelling as
// designed" and code 5 is "Existing dwelling".
const char *const AssessmentTypes[] = {"New dwelling as designed",
                                       "New dwelling as built",
                                       "New extension to existing dwelling",
                                       "New dwelling created by change of use",
                                       "Existing dwelling",
                                       "Other"};

// By the test-method code of a room heater.
const char *const TestMethodStandards[] = {"BS EN 13229", "BS EN 13240", "BS EN 14785",
                                           "BS EN 13278", "OFS A102"};

// By TGlassElementV98::Overshading.
const char *const OvershadingTexts[] = {
    "Heavy (>80 % sky blocked)", "More than average (60-80 % sky blocked)",
    "Average or unknown (20-60 % sky blocked)", "Very little  (<20 % sky blocked)"};

// By TGlassElementV98::OverheatingBlindsCurtainsAndShutters.
const char *const BlindKinds[] = {"None",
                                  "Net curtain (covering whole window)",
                                  "Net curtain (covering half window)",
                                  "Dark-coloured curtain or roller blind",
                                  "Light-coloured curtain or roller blind",
                                  "Dark-coloured venetian blind",
                                  "Light-coloured venetian blind",
                                  "Dark-coloured external shutter, window closed",
                                  "White-coloured external shutter, window closed",
                                  "Dark-coloured external shutter, window fully open",
                                  "White-coloured external shutter, window fully open"};

// Entry i of a table of texts; empty outside it.
template <std::size_t N> QString TableText(const char *const (&Table)[N], int i) {
  // An index outside the table gives an empty text, so an unexpected code leaves a gap in the line
  // instead of reading past the end. OvershadingTexts has entries 0 to 3, and asking it for 4 or
  // -1 yields nothing.
  return i >= 0 && std::size_t(i) < N ? QString::fromUtf8(Table[i]) : QString();
}

QString Verdict(bool Fail) {
  // The stored flags say "failed" while GetOKFailStr is given 1 for a pass, hence the inversion.
  // Callers hand in the fail flag as it is.
  return GetOKFailStr(Fail ? 0 : 1);
}
QString YesNo(bool Yes) {
  return GetYesNoStr(Yes ? 1 : 0);
}

// Case-insensitive alphabetical order without duplicates.
QStringList SortedDistinct(QStringList Texts) {
  // std::unique drops only neighbours that are equal, so the sort has to come first and use the
  // same case-insensitive comparison. Texts that differ in case alone count as duplicates, and
  // which spelling survives is not fixed, because std::sort does not keep the order of equal
  // items.
  std::sort(Texts.begin(), Texts.end(), [](const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  Texts.erase(std::unique(Texts.begin(), Texts.end(),
                          [](const QString &a, const QString &b) {
                            return QString::compare(a, b, Qt::CaseInsensitive) == 0;
                          }),
              Texts.end());
  return Texts;
}

// Copies the texts alone, in their order, because the heat-source tests used below take a plain
// QStringList.
QStringList ToStringList(const TOwnedStringList<TNoObject> &List) {
  QStringList texts;
  for (int i = 0; i < List.Count(); ++i)
    texts.append(List.Strings(i));
  return texts;
}

// A dwelling whose elements were freed has none to list.
template <class F> void ForEachElement(const TSAP_V99_Dwelling &D, F &&f) {
  if (const TElementCollection *elements = D.GetElementCollection())
    for (int i = 0; i < elements->Count(); ++i)
      f(*elements->Objects(i));
}

template <class F> void ForEachOpening(const TSAP_V99_Dwelling &D, F &&f) {
  // Visits the openings element by element. An element without a glass collection is passed over,
  // and so is an opening that is not a TGlassElementV98, since the cast then gives null.
  ForEachElement(D, [&f](const TElement &e) {
    if (!e.GlassCollection)
      return;
    for (int j = 0; j < e.GlassCollection->Count(); ++j)
      if (const auto *o = dynamic_cast<const TGlassElementV98 *>(e.GlassCollection->Objects(j)))
        f(*o);
  });
}

// ---- Readings of the stored results the lines print ----

// The English part of the main heating description of the certificate.
QString MainHeatingDescription(const TSAP_V99_Dwelling &D) {
  // The call needs this flag as an argument; its value is not used here.
  bool radiators = false;
  return RecordStringToCommaList(GetMainHeatingDescriptionV99(D, radiators), 0);
}

// ---- Lines ----

class TSectionWriter {
public:
  // The key is the section id in decimal, not the printed section number, so a section's lines are
  // found under the same key in each country.
  TSectionWriter(TCheckListLines &Lines, int Id) : FLines(Lines), FKey(Format("%d", Id)) {}

  // The position of a text decides its column, so callers pass {} to skip one. Section functions
  // put a verdict in c5, and the styles s0 to s3 belong to the first four columns.
  void Line(const QString &c0, const QString &c1 = QString(), const QString &c2 = QString(),
            const QString &c3 = QString(), const QString &c4 = QString(),
            const QString &c5 = QString(), TFontStyles s0 = 0, TFontStyles s1 = 0,
            TFontStyles s2 = 0, TFontStyles s3 = 0) {
    FLines.AddObject(FKey, new TCheckListLine(c0, c1, c2, c3, c4, c5, s0, s1, s2, s3, 0, 0));
  }
  void Bold(const QString &c0) { Line(c0, {}, {}, {}, {}, {}, fsBold); }
  void Blank() { Line(QString()); }

private:
  TCheckListLines &FLines;
  QString FKey;
};

QString Heading(const TSAP_V99_Dwelling &D, int Id, const char *Title) {
  return Format("%s %s", getCheckListSectionNumber(D, Id), QString::fromUtf8(Title));
}

QString Title(const TSAP_V99_Dwelling &D) {
  const QString prefix = QStringLiteral("REGULATION COMPLIANCE REPORT - ");
  // Version 991 falls on the later side together with 992. A Welsh dwelling at 990 is titled "2010
  // Edition", and at 991 or 992 "2014 Edition, Wales". The Northern Ireland title is the same for
  // each version.
  const bool sap2009 = D.getSAPVersion() <= 990;
  switch (GroupOf(D.Country)) {
  case TCountryGroup::EnglandWales:
    if (sap2009)
      return prefix + "Approved Document L1A, 2010 Edition";
    return prefix + "Approved Document L1A, " +
           (D.Country == id_Wales ? "2014 Edition, Wales" : "2012 Edition, England");
  case TCountryGroup::Scotland:
    return prefix +
           (sap2009 ? "Domestic Handbook 2010, Section 6" : "Domestic Handbook 2015, Section 6");
  case TCountryGroup::NorthernIreland:
    return prefix + "Technical Booklet F1, October 2012 ";
  default:
    return QStringLiteral("Error (getCheckListSectionLines > country).");
  }
}

void HeaderLines(TSAP_V99_Dwelling &D, TSectionWriter &w, const TCheckListClock &Clock) {
  w.Bold(Title(D));
  // A clock supplied by the caller replaces the system time, which makes the printed line
  // repeatable. Date and time are taken from this single reading, so they cannot fall on different
  // sides of midnight.
  const QDateTime now = Clock.Now ? Clock.Now() : QDateTime::currentDateTime();
  w.Line(Format("assessed by program %s version %s, printed on %s at %s", ProgramTitle(),
                D.getSAPVersion() == 990 ? "5.04x" : "6.04",
                Clock.Locale.toString(now.date(), QLocale::ShortFormat),
                Clock.Locale.toString(now.time(), QLocale::ShortFormat)));
  w.Blank();
  // The assessment type is read from the ratings companion when there is one, else from the
  // dwelling itself. A type code of 0 becomes index -1 and leaves the bold line empty.
  const TSAP_V99_Dwelling &ratings = D.RattingsSAP_V99_Dwelling ? *D.RattingsSAP_V99_Dwelling : D;
  w.Bold(TableText(AssessmentTypes, ratings.XMLSAPDataTypeInt - 1));
}

void TERAndDERLines(TSAP_V99_Dwelling &D, TSectionWriter &w) {
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  w.Bold(Heading(D, clsTERAndDER, "TER and DER"));
  // Required by getFuelFactor as its second argument; nothing here reads it after the call.
  TSAP_V99_Dwelling *decided = nullptr;
  w.Line(Format("Fuel for main heating system: %s (fuel factor = %0.2f)",
                RemovePeakTariffSuffix(x.PrimeFuelName()), getFuelFactor(D, decided)));
  w.Line("Target Carbon Dioxide Emission Rate", {}, {}, Format("TER = %s", getTCERAsStr(D)));
  const double der = getDCER(D);
  w.Line("Dwelling Carbon Dioxide Emission Rate", {}, {}, Format("DER = %0.2f", der), {},
         Verdict(x.ChecklistCIFail));
  // The stored flag decides whether the excess is shown; the two rates are not compared again
  // here. With DER 20.00 and TER 16.00 the line reads 4.00 kg/m² and 25.0%, the percentage being
  // relative to the target.
  if (x.ChecklistCIFail) {
    const double ter = getTCER(D);
    w.Line(
        Format("Excess emissions = %0.2fkg/m² (%0.1f%%)", der - ter, Over(der - ter, ter) * 100));
  }
}

void TFEEAndDFEELines(TSAP_V99_Dwelling &D, TSectionWriter &w) {
  // The section exists for England from version 992 on. Elsewhere it writes nothing, not even a
  // heading, though getCheckListSectionLines still returns true.
  if (D.Country != id_England || D.getSAPVersion() < 992)
    return;
  // This heading is a literal and does not go through Heading, so a change to NumberTable has to
  // be repeated here.
  w.Bold("1b TFEE and DFEE");
  w.Line("Target Fabric Energy Efficiency (TFEE)", {}, {}, Format("TFEE = %0.1f", D.TFEE));
  w.Line("Dwelling Fabric Energy Efficiency (DFEE)", {}, {}, Format("DFEE = %s", getFEEAsStr(D)),
         {}, Verdict(D.GetSAP_V9x_Data()->ChecklistFEEFail));
}

void ThermalBridgingLines(const TSAP_V99_Dwelling &D, TSectionWriter &w) {
  // The number in this heading is written out too and does not follow NumberTable. The y-value of
  // 0.15 below is likewise part of the text and is not read from the calculation.
  w.Bold("2a Thermal bridging");
  w.Line({},
         D.GetSAP_Data()->UserSpecifiedHtb
             ? "Thermal bridging calculated from linear thermal transmittances for each junction"
             : "Thermal bridging calculated using default y-value of 0.15");
}

// Formats without comparing: 0.183 against 0.35 gives "0.18 (max. 0.35)". Because of the rounding,
// 0.352 also prints as 0.35, so the figures can look equal to the limit while the stored flag says
// otherwise.
QString WithLimit(double Value, double Limit) {
  return Format("%0.2f (max. %0.2f)", Value, Limit);
}

void FabricUvalueLines(const TSAP_V99_Dwelling &D, TSectionWriter &w) {
  const TSAP_Data &s = *D.GetSAP_Data();
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  // The limits on the averages vary with the dwelling and are taken from its stored set, apart
  // from the party wall's. The limits on the highest values are literals, except the curtain
  // wall's, which uses the limit for its openings.
  const TLimitingUvalues &l = s.LimitingUvalues;
  w.Bold(Heading(D, clsFabricUvalues, "Fabric U-values"));
  w.Line({}, "Element", "Average", "Highest", {}, {}, 0, fsUnderline, fsUnderline, fsUnderline);
  // Each row carries one verdict for two tests, the average and the highest U-value: either flag
  // alone is enough to print a fail.
  auto row = [&w](const char *Kind, const QString &Average, const QString &Highest, bool Fail1,
                  bool Fail2) { w.Line({}, Kind, Average, Highest, {}, Verdict(Fail1 || Fail2)); };
  row("Wall", WithLimit(s.WallsAreaWeightedUvalue, l.Walls), WithLimit(s.WallsWorstUvalue, 0.70),
      x.ChecklistWallToHighV98, x.ChecklistAverageWallToHighV98);
  // An average of zero leaves the row out, whether there is no party wall or its U-value is zero.
  // No highest value is printed for party walls, hence the dash.
  if (s.PartyWallsAreaWeightedUvalue > 0)
    row("Party Wall", WithLimit(s.PartyWallsAreaWeightedUvalue, 0.20), "-",
        x.ChecklistPartyWallToHighV98, x.ChecklistAveragePartyWallToHighV98);
  if (s.CurtainWallsAreaWeightedUvalue > 0)
    row("Curtain Wall", WithLimit(s.CurtainWallsAreaWeightedUvalue, l.CurtainWalls),
        WithLimit(s.CurtainWallsWorstUvalue, l.CurtainWallsOpenings),
        x.ChecklistCurtainWallToHighV98, x.ChecklistAverageCurtainWallToHighV98);
  row("Floor", WithLimit(s.FloorsAreaWeightedUvalue, l.Floors),
      WithLimit(s.FloorsWorstUvalue, 0.70), x.ChecklistFloorToHighV98,
      x.ChecklistAverageFloorToHighV98);
  row("Roof", WithLimit(s.RoofsAreaWeightedUvalue, l.Roofs), WithLimit(s.RoofsWorstUvalue, 0.35),
      x.ChecklistRoofToHighV98, x.ChecklistAverageRoofToHighV98);
  // Version 992 has its own area-weighted average for this report; earlier versions use the one
  // prepared for the certificate. The row has to show the figure of its own version.
  const double openings = D.getSAPVersion() == 992 ? s.WindowsAreaWeightedUvalueFor992CheckList
                                                   : s.WindowsAreaWeightedUvalueForEPC;
  row("Openings", WithLimit(openings, l.Openings), WithLimit(s.HighestWindowUvalue, 3.3),
      x.ChecklistGlassToHighV98, x.ChecklistAverageGlassToHighV98);
}

void AirPermeabilityLines(const TSAP_V99_Dwelling &D, TSectionWriter &w) {
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  w.Bold(Heading(D, clsAirPermeability, "Air permeability"));
  w.Line({}, "Air permeability at 50 pascals:", {},
         Format("%0.2f", D.GetSAP_Data()->L50ToUseInCalculation), {},
         Verdict(x.CheckListPressureTestFail));
  // The maximum of 10 is shown for England and Wales only. It is a printed constant, and the
  // verdict above is written for the other countries as well, without this line to explain it.
  if (GroupOf(D.Country) == TCountryGroup::EnglandWales)
    w.Line({}, "Maximum :", {}, Format("%0.2f", 10.0));
  if (x.SmallDevelopmentNoPressureTesting)
    w.Line({}, "(Small development - no pressure testing carried out)");
}

QString SourceOfEfficiencyText(const TSAP_V9x_Data &x) {
  switch (x.SourceOfBoilerEff) {
  case id_SourceOfBoilerEffsSEDBUK:
    return QStringLiteral("from manufacturer");
  case id_SourceOfBoilerEffsDefault:
  case id_UndefinedSourceOfBoilerEffs:
    // A room heater with the manufacturer's efficiency can still carry a default or undefined
    // boiler source, so it is recognised by its own flag before the text falls back to the SAP
    // table.
    if (x.PrimeHeatingGroup == id_Room && x.PrimaryRoomHeatingUseManuSEDBUK)
      return QStringLiteral("from manufacturer");
    return QStringLiteral("default from Table 4 of SAP document");
  case id_FromDatabaseSourceOfBoilerEffs:
    return QStringLiteral("from boiler database");
  default:
    return QStringLiteral("n/a");
  }
}

// Test method 1 ends the line with "BS EN 13240". A code outside 0 to 4 leaves the line ending
// after "BS Test Method ".
QString TestMethodLine(const QString &Make, const QString &Model, int TestMethod) {
  return Make + " " + Model + " BS Test Method " + TableText(TestMethodStandards, TestMethod);
}

// Writes one main heating system. HeatingEfficiencyLines calls it with the dwelling and again with
// the dwelling object of the second main system, so whatever it prints has to be read from the D
// it is given.
void AddHeatingEfficiencyLines(const TSAP_V99_Dwelling &D, TSectionWriter &w) {
  const TSAP_Data &s = *D.GetSAP_Data();
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  const bool heatPump = x.isHeatPump();
  w.Line({}, MainHeatingDescription(D));
  if (x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs) {
    // Stays empty for storage heaters and when the product record is absent; the line is written
    // all the same, with no text in it. Heat pumps and boilers keep their records in different
    // members, so the kind is tested first.
    QString product;
    if (x.PrimeHeatingGroup != id_Storage) {
      if (heatPump && D.HeatPump2009)
        product = D.HeatPump2009->Brand + " " + D.HeatPump2009->Model;
      else if (!heatPump && D.Boiler)
        product = D.Boiler->Brand + " " + D.Boiler->Model;
    }
    w.Line({}, product);
  }
  const QString source = SourceOfEfficiencyText(x);
  w.Line("Source of efficiency:", source);
  // Relying on the SAP default efficiency is in itself a fail for a gas or oil boiler, written as
  // a literal and independent of the comparison with the minimum further down.
  if (x.isGasOrOilerBoiler() && x.SourceOfBoilerEff == id_SourceOfBoilerEffsDefault)
    w.Line("SAP default data", source, {}, {}, {}, "Fail");
  if (x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs && !heatPump)
    w.Line({}, getBoilerSummaryStr(D, false));
  if (x.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK)
    w.Line({}, s.BoilerMake + " " + s.BoilerModel);
  if (x.PrimeHeatingGroup == id_Room && x.PrimaryRoomHeatingUseManuSEDBUK)
    w.Line({}, TestMethodLine(s.PrimaryRoomHeatingBoilerMake, s.PrimaryRoomHeatingBoilerModel,
                              s.PrimaryRoomHeaterTestMethod));
  const bool microCHP = x.isMicroCHP();
  // Heat pumps, community heating and micro-CHP are not held to the boiler minimum, so the
  // function ends here for them. Micro-CHP first gets its HPER figures, whose verdict uses the
  // same flag that the boiler minimum uses below.
  if (heatPump || x.PrimeHeatingGroup == id_zCommunityHeatingscheme ||
      x.HotWaterSource == id_HotWaterCommunityDHWOnly || microCHP) {
    if (microCHP) {
      w.Line({}, {}, Format("HPER: %0.2f ", x.ChecklistHPER));
      w.Line({}, {}, Format("Maximum: %0.2f", x.ChecklistTargetHPER), {}, {},
             Verdict(x.ChecklistPrimeBoilerFail));
    }
    return;
  }
  // Liquid biofuels and systems the calculation did not assess get no efficiency figures. A
  // missing verdict therefore means "not judged" and must not be read as a pass.
  if (!IsNotLiquidBiofuel(x.PrimeFuelName()) || !x.ChecklistPrimaryHeatingSystemAssessed)
    return;
  // Names the basis of the printed efficiency. Database products get SEDBUK2009, and manufacturer
  // figures get 2009 or 2005 according to the main heating input mode, 2009 when it is above 1.
  // Other sources leave it empty.
  QString suffix;
  if (x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs)
    suffix = QStringLiteral("SEDBUK2009");
  else if (x.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK)
    suffix = D.getAI(AI_MainHeatingSystemInput) > 1 ? QStringLiteral("SEDBUK2009")
                                                    : QStringLiteral("SEDBUK2005");
  w.Line({}, {}, Format("Efficiency: %0.1f%% ", x.ChecklistPrimeBoilerEff) + suffix);
  w.Line({}, {}, Format("Minimum: %0.1f%%", x.ChecklistPrimeMinBoilerEff), {}, {},
         Verdict(x.ChecklistPrimeBoilerFail));
}

void HeatingEfficiencyLines(const TSAP_V99_Dwelling &D, TSectionWriter &w) {
  const TSAP_Data &s = *D.GetSAP_Data();
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  w.Bold(Heading(D, clsHeatingEfficiency, "Heating efficiency"));
  w.Line("Main heating system:");
  AddHeatingEfficiencyLines(D, w);
  // Both the option and the companion dwelling are required: the companion is dereferenced below,
  // and one that is present while the option is off must not be reported.
  if (D.getAB(AB_SecondMainHeatingSystem) && D.SecondMainHeatingSAP_V99_Dwelling) {
    w.Blank();
    w.Line("Main heating system 2:");
    AddHeatingEfficiencyLines(*D.SecondMainHeatingSAP_V99_Dwelling, w);
    w.Blank();
  }
  // Printed on failure only, as is the smoke statement at the end of the section; a dwelling that
  // passes gets no line about either.
  if (x.ChecklistSingleBurinerRangeCookerFail)
    w.Line({}, {}, "Range cookers must be twin burner", {}, {}, "Fail");
  w.Line("Secondary heating system:");
  if (s.SecondHeatingUseManuSEDBUK)
    w.Line({}, TestMethodLine(s.SecondHeatingBoilerMake, s.SecondHeatingBoilerModel,
                              s.SecondHeaterTestMethod));
  // This line appears even when there is no secondary system, so the section states that case as
  // well. The type and efficiency lines below need a defined group and are left out for Scotland.
  w.Line({}, Format("%s - %s", HeatingGroupName(int(x.SecondHeatingGroup)), x.SecondSubGroupName));
  if (x.SecondHeatingGroup != id_UndefinedHeatingSystemGroup && D.Country != id_Scotland) {
    w.Line({}, x.SecondTypeName);
    if (x.ChecklistSecondaryHeatingSystemAssessed) {
      w.Line({}, {}, Format("Efficiency: %0.2f%%", x.ChecklistSecondBoilerEff));
      w.Line({}, {}, Format("Minimum: %0.2f%%", x.ChecklistSecondMinBoilerEff), {}, {},
             Verdict(x.ChecklistSecondBoilerFail));
    }
  }
  if (x.ChecklistSmokeyFail)
    w.Line(x.getSmokeyStatement(), {}, {}, {}, {}, "Fail");
}

// The storage tests of the cylinder and controls sections.
struct TCylinderCase {
  bool Instant = false;       // instantaneous at the point of use
  bool NoCylinderV99 = false; // one of the no-cylinder cases of the storage line
  bool Cylinder = false;      // the older test finds a cylinder
};

// Classifies the hot water storage once for both sections that report on it, so they work from the
// same answers. NoCylinderV99 and Cylinder come from separate tests and neither is the negation of
// the other, so callers must check NoCylinderV99 before they rely on Cylinder.
TCylinderCase CylinderCaseOf(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &s = *D.GetSAP_Data();
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  const HotWaterSources source = x.HotWaterSource;
  const CombiBoilerTypes combi = s.CombiBoilerType();
  const double volume = s.TankVolumeRealToUseInCalculation;
  TCylinderCase c;
  c.Instant = source == id_HotWaterInstantAtPointOfUse;
  const bool storageCombi =
      combi == id_CombiBoilerTypeStorageCombiPrim || combi == id_CombiBoilerTypeStorageCombiSecond;
  const bool community =
      source == id_HotWaterCommunityHeating || source == id_HotWaterCommunityDHWOnly;
  // Any one of four grounds is enough: a combi boiler taken from the database, the version 99
  // storage test, a storage combi of either type, or community hot water without a cylinder in the
  // house.
  c.NoCylinderV99 =
      (source == id_HotWaterCombiBoiler &&
       x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs) ||
      IsWithoutHotWaterCylinderV99(true, false, source, volume, combi, x.SourceOfBoilerEff,
                                   D.getAB(AB_NoSeparateCylinder), 0) ||
      storageCombi || (community && !s.ComunityHeatHotWaterCylInHousez);
  // The older test takes the same facts in another order, with the combi type before the volume
  // and the no-separate-cylinder option between them. Arguments must not be copied over from the
  // call above.
  c.Cylinder = !IsWithoutHotWaterCylinder(source, combi, D.getAB(AB_NoSeparateCylinder), volume, 0);
  return c;
}

void CylinderInsulationLines(const TSAP_V99_Dwelling &D, TSectionWriter &w) {
  const TSAP_Data &s = *D.GetSAP_Data();
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  const TCylinderCase c = CylinderCaseOf(D);
  w.Bold(Heading(D, clsCylinderInsulation, "Cylinder insulation"));
  // Records that one of the two branches below has described the storage, so that the fallback
  // after them does not add a second statement.
  bool storageWritten = false;
  if (!c.Instant) {
    if (c.NoCylinderV99) {
      w.Line("Hot water storage", "No cylinder");
      storageWritten = true;
    } else if (c.Cylinder) {
      const bool cpsu = x.HotWaterSource == id_HotWaterCPSU;
      const bool combi = x.HotWaterSource == id_HotWaterCombiBoiler;
      w.Line("Hot water storage");
      // The label follows a precedence: a declared loss factor wins over CPSU, CPSU over combi,
      // and the calculated loss is what remains. The label alone changes; the printed figure is
      // ChecklistCylinderLoss in each case.
      QString loss = QStringLiteral("Calculated cylinder loss factor (kWh/day)");
      if (s.ManuDeclaredHotWaterTankLossFactorToUseInCalculation > 0)
        loss = QStringLiteral("Manufacturer's declared cylinder loss factor (kWh/day)");
      else if (cpsu)
        loss = QStringLiteral("Nominal CPSU loss");
      else if (combi)
        loss = QStringLiteral("Nominal store loss");
      w.Line({}, loss, {}, {}, Format("%0.2f", x.ChecklistCylinderLoss));
      w.Line({}, "Permitted by DBSCG", {}, {}, Format("%0.2f", s.PermittedByDHCGCylinderLoss),
             Verdict(x.ChecklistCylinderLossFail));
      // CPSUs and secondary storage combis have no primary pipework to insulate, so no verdict is
      // given for them. For the rest, one flag supplies both the answer and the verdict, so "No"
      // and a fail appear together.
      if (cpsu || s.CombiBoilerType() == id_CombiBoilerTypeStorageCombiSecond)
        w.Line("No primary pipework");
      else
        w.Line("Primary pipework insulated", {}, YesNo(!x.CheckListInsulatedPrimaryFail), {}, {},
               Verdict(x.CheckListInsulatedPrimaryFail));
      storageWritten = true;
    }
  }
  // Catches what the block above left open: instantaneous hot water, and dwellings where neither
  // test led to a storage description. With it, each dwelling gets exactly one statement about
  // storage.
  if (!storageWritten && (!c.Cylinder || c.Instant))
    w.Line("Hot water storage", "No cylinder");
  if (s.SolarPannelArea > 0) {
    w.Blank();
    w.Line("Solar water heating");
    // The volume shown is worksheet box 13 for Scotland and box 11 elsewhere, with a label to
    // match. The minimum and its verdict come from the same stored results in both cases.
    if (D.Country == id_Scotland)
      w.Line("Effective solar storage volume", {}, Format("%0.0f litres", HBox(s, 13)));
    else
      w.Line("Dedicated solar volume", {}, Format("%0.0f litres", HBox(s, 11)));
    w.Line({}, "Minimum", Format("%0.0f litres", x.CheckListMinSolarHotWaterCylinderSize), {}, {},
           Verdict(x.CheckListSolarHotWaterCylinderTooSmallFail));
  }
}

void ControlsLines(const TSAP_V99_Dwelling &D, TSectionWriter &w) {
  const TSAP_Data &s = *D.GetSAP_Data();
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  const TCylinderCase c = CylinderCaseOf(D);
  w.Bold(Heading(D, clsControls, "Controls"));
  w.Line("(Also refer to \"Domestic Building Services Compliance Guide\" by the DCLG)");
  // controls the installed table cannot judge are said so, not failed
  w.Line("Space heating controls", {}, x.PrimeControlsName, {}, {},
         x.ChecklistPrimeControlsNotAssessed ? QString() : Verdict(x.ChecklistPrimeControlsFail));
  // Replaces the verdict left blank above with the reason for it, so the reader does not take the
  // empty column for a pass.
  if (x.ChecklistPrimeControlsNotAssessed)
    w.Line({}, {}, QString::fromLatin1(ControlsPassesNotAssessedText));
  if (x.PrimeUnAcceptableNotAssessed)
    w.Line("Unacceptable controls", {},
           QStringLiteral("Main heating controls ") +
               QString::fromLatin1(ControlsEfficiencyNotAssessedText));
  // Secondary controls matter only when the secondary system supplies part of the heat; with a
  // fraction of 0 the note is dropped.
  if (x.SecondUnAcceptableNotAssessed && s.SecondFraction != 0)
    w.Line("Unacceptable controls", {},
           QStringLiteral("Secondary heating controls ") +
               QString::fromLatin1(ControlsEfficiencyNotAssessedText));
  // Wider than the "No cylinder" choice of the storage line: any one of the three signs is enough,
  // and neither the cylinderstat nor the timer is then judged.
  if (c.Instant || c.NoCylinderV99 || !c.Cylinder) {
    w.Line("Hot water controls", {}, "No cylinder");
  } else {
    w.Line("Hot water controls", {}, "Cylinderstat - " + YesNo(!x.CheckListCylinderStatFail), {},
           {}, Verdict(x.CheckListCylinderStatFail));
    // The timer line is skipped for an electric immersion heater. For other cylinders the flag
    // again drives both the answer and the verdict.
    if (!getHotWtareIsByElectricImmersionHeater(D))
      w.Line({}, {}, "Independent timer for DHW - " + YesNo(!x.CheckListNoIndTimeerForDHWFail), {},
             {}, Verdict(x.CheckListNoIndTimeerForDHWFail));
  }
  if (x.PrimeHeatingGroup == id_Wet)
    w.Line("Boiler Interlock", {}, YesNo(s.BoilerInterlock), {}, {}, "OK");
}

void LowEnergyLightsLines(const TSAP_V99_Dwelling &D, TSectionWriter &w) {
  w.Bold(Heading(D, clsLowEnergyLights, "Low energy lights"));
  // The stored value is a fraction, so 0.8 prints as 80.0%. The 75% in the next line is text; the
  // verdict beside it is the flag set by the calculation.
  w.Line({}, {},
         Format("Percentage of fixed lights with low-energy fittings: %0.1f%%",
                D.GetSAP_Data()->LowEnergyLightingFraction * 100));
  w.Line({}, {}, Format("Minimum: %0.1f%%", 75.0), {}, {},
         Verdict(D.GetSAP_V9x_Data()->ChecklistLELFail));
}

void MechanicalVentilationLines(const TSAP_V99_Dwelling &D, TSectionWriter &w) {
  w.Bold(Heading(D, clsMechanicalVentilation, "Mechanical ventilation"));
  // An empty achieved-performance text is the sign that nothing was assessed, and the section then
  // has no verdict. Otherwise both texts are printed as the calculation composed them.
  if (D.AchivedMechVentilationStr.isEmpty()) {
    w.Line({}, {}, "Not applicable");
    return;
  }
  w.Line({}, {}, D.AchivedMechVentilationStr);
  w.Line({}, {}, D.MinMechVentilationStr, {}, {},
         Verdict(D.GetSAP_V9x_Data()->ChecklistMechVentFail));
}

// Selects the openings that the summer section lists: windows and glazed doors with a non-zero
// heat loss. Other kinds, and openings whose UA is 0, do not add their shading or blinds to the
// report.
bool IsSummerOpening(const TGlassElementV98 &o) {
  const auto kind = o.WindowRooflightDoorElement;
  return (kind == id_Window || kind == id_HalfGlazedDoor || kind == id_FullGlazedDoor) &&
         o.getGlassUA(false) != 0;
}

void SummertimeTemperatureLines(const TSAP_V99_Dwelling &D, TSectionWriter &w) {
  const TSAP_Data &s = *D.GetSAP_Data();
  const bool fail = D.GetSAP_V9x_Data()->CheckListSummerOverheatingFail;
  // The threshold temperature behind the risk wording comes from the ratings companion when there
  // is one. The thermal mass, the ventilation rate and the fail flag are the dwelling's own.
  const TSAP_V99_Dwelling &ratings = D.RattingsSAP_V99_Dwelling ? *D.RattingsSAP_V99_Dwelling : D;
  w.Bold(Heading(D, clsSummertimeTemperature, "Summertime temperature"));
  w.Line(Format("Overheating risk (%s):", GetClimateRegionName(D.LocationInCountry)), {}, {}, {},
         {}, Verdict(fail));
  w.Line({}, {}, {}, getOverheatingLikelihoodStr(false, ratings.GetSAP_Data()->Tthreshold), {},
         Verdict(fail));
  w.Line("Based on:");
  w.Line("   Thermal mass parameter :", {}, Format("%0.2f", s.OverheatingTMP));
  // One entry is collected per opening and the repeats are removed when printing. Two windows with
  // the same blind closed for a fraction of 0.5 give one line with 50.00%; with fractions of 0.5
  // and 0.6 they give two.
  QStringList overshading;
  QStringList blinds;
  ForEachOpening(D, [&](const TGlassElementV98 &o) {
    if (!IsSummerOpening(o))
      return;
    overshading.append(TableText(OvershadingTexts, o.Overshading));
    blinds.append(Format("   %s with blinds/shutters closed %0.2f%% of daylight hours",
                         TableText(BlindKinds, o.OverheatingBlindsCurtainsAndShutters),
                         o.OverheatingFractionOfDaylightHoursClosed * 100));
  });
  // Different overshading levels share one line, separated by commas. Without any qualifying
  // opening the label is still printed, with nothing beside it, and no blind lines follow.
  w.Line("   Overshading :", {}, SortedDistinct(overshading).join(QStringLiteral(", ")));
  w.Line(Format("Orientation : %s", CompassOrientationName(D.GetBuildingFaces())));
  w.Line("   Ventilation rate :", {}, Format("%0.2f", s.OverheatingEnterAirChangeValue));
  w.Line("   Blinds/curtains :");
  for (const QString &b : SortedDistinct(blinds))
    w.Line(b);
}

bool FuelIsLowCarbon(const QString &FuelName) {
  // The test is made on the Table191Fuel code of the fuel's record, not on the fuel id. The id is
  // looked up with the off-peak argument set, whatever tariff the dwelling has.
  return IsLowCarbonFuelCode(GetV98FuelsRecord(GetV98FuelIDByName(FuelName, true)).Table191Fuel);
}

// Collects the features into one list and writes them at the end, because "None" can be decided
// only when each test has run. WithHeading lets a caller take the lines without the section title.
void KeyFeatureLines(const TSAP_V99_Dwelling &D, TSectionWriter &w, bool WithHeading) {
  const TSAP_Data &s = *D.GetSAP_Data();
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  const int version = D.getSAPVersion();
  if (WithHeading)
    w.Bold(Heading(D, clsKeyFeatures, "Key features"));
  QStringList fabric;
  ForEachElement(D, [&](const TElement &e) {
    if (e.IsChecklistKeyFeature99(version, D.Country))
      fabric.append(Format("%s U-value %0.2f W/m²K", e.getElementName(), e.getFactoredUvalue()));
  });
  // Needed by getzGlassElementName below; fetched once because it is the same for each opening of
  // the dwelling.
  const TOpeningOwner owner = D.OpeningOwner();
  ForEachOpening(D, [&](const TGlassElementV98 &o) {
    if (!o.IsChecklistKeyFeature99(version, D.Country))
      return;
    // An opening with a defined new element type is named by that type; one left undefined falls
    // back to the older type name.
    const QString name = o.NewGlassElementType != id_NewzUndefinedGlassElementType
                             ? o.getzGlassElementName(false, false, owner)
                             : o.getGlassElementTypeName();
    fabric.append(Format("%s U-value %0.2f W/m²K", name, o.getGlassFactoredUvalue(false)));
  });
  // Sorting happens here, before the remaining features are added, so fabric entries are
  // alphabetical and the rest keep the order of the code below. Elements and openings with the
  // same name and the same printed U-value merge into one entry.
  QStringList features = SortedDistinct(fabric);
  // Filled in by IsThermalBridgingKeyFeature, even when it returns false; the value is printed
  // only when the test holds.
  double y = 0;
  if (IsThermalBridgingKeyFeature(D, y))
    features.append(Format("Thermal bridging (%0.2f) less than 0.04", y));
  // The limit is 4 at version 992 outside Wales and 5 otherwise, and the value must be below it. A
  // permeability of 4.5 is thus a key feature for a Welsh dwelling at 992 but not for an English
  // one.
  const double permeabilityLimit = version == 992 && D.Country != id_Wales ? 4 : 5;
  if (s.L50ToUseInCalculation < permeabilityLimit)
    features.append(Format("Design air permeability %0.1f m³/h.m²", s.L50ToUseInCalculation));
  if (s.DwellingHasFixedAirConditioning)
    features.append(QStringLiteral("Fixed cooling system"));
  // Read once, as both the low-carbon test and the CHP test look at the main system's sources.
  // They count only when the main heating is a community scheme.
  const QStringList mainSources = ToStringList(D.CommunityHeatingHeatSourceCollection);
  const bool communityMain = x.PrimeHeatingGroup == id_zCommunityHeatingscheme;
  if ((communityMain && HeatSourceListHasLowCarbonFuel(mainSources)) ||
      FuelIsLowCarbon(x.PrimeFuelName()))
    features.append(QStringLiteral("Low-carbon or renewable for main heating fuel."));
  // Adds two entries, the statement and then the fuel's name, which become two separate lines in
  // the report.
  if (FuelIsLowCarbon(x.SecondFuelName)) {
    features.append(QStringLiteral("Low-carbon or renewable for secondary heating fuel."));
    features.append(x.SecondFuelName);
  }
  // CHP can come from a scheme that supplies hot water only or from the main heating scheme. Each
  // has its own source list, and the feature is added once even if both qualify.
  if ((x.HotWaterSource == id_HotWaterCommunityDHWOnly &&
       HeatSourceListHasKind4(ToStringList(D.DHWOnlyCommunityHeatingHeatSourceCollection))) ||
      (communityMain && HeatSourceListHasKind4(mainSources)))
    features.append(QStringLiteral("CHP community heating"));
  if (x.isMicroCHP())
    features.append(QStringLiteral("micro-CHP"));
  if (s.SolarPannelArea > 0)
    features.append(QStringLiteral("Solar panel"));
  if (s.PhotovoltaicsPeakkW > 0)
    features.append(QStringLiteral("Photovoltaic array"));
  if (x.WindTurbines_NumberOfTurbines > 0)
    features.append(QStringLiteral("Wind turbine"));
  // Either an energy saving or an Appendix Q entry is enough, so the description is printed even
  // where the saving is 0.
  if (D.AltTechEnergySaved > 0 || D.AppendixQCollection.Count() > 0)
    features.append(Format("New energy-saving technology : %s", D.AltTechDescription));
  // Keeps the section from being empty: a dwelling without features says so.
  if (features.isEmpty())
    features.append(QStringLiteral("None"));
  for (const QString &f : features)
    w.Line({}, f);
}

} // namespace

// Gives the printed number of a section: clsControls is "6" in England and Wales and "8" in
// Scotland and Northern Ireland. The country is checked before the table, so an unsupported
// country returns the error text even for an unknown section id.
QString getCheckListSectionNumber(const TSAP_V99_Dwelling &Dwelling, int SectionToReturn) {
  const TCountryGroup group = GroupOf(Dwelling.Country);
  if (group == TCountryGroup::Other)
    return QStringLiteral("Error (getCheckListSectionNumber > country).");
  for (const TNumberRow &row : NumberTable) {
    if (row.Id != SectionToReturn)
      continue;
    switch (group) {
    case TCountryGroup::EnglandWales:
      return QString::fromLatin1(row.EnglandWales);
    case TCountryGroup::Scotland:
      return QString::fromLatin1(row.Scotland);
    // Stands for Northern Ireland alone, as Other has already returned above.
    default:
      return QString::fromLatin1(row.NorthernIreland);
    }
  }
  // Reached when no row has the id. A section added to the report with a heading from Heading
  // therefore needs a row in NumberTable, or writing it throws.
  throw std::range_error("Range check error: no compliance report section " +
                         std::to_string(SectionToReturn));
}

// Files an empty line under the section's key, for callers that space sections apart. The id is
// not checked here, so an unknown one simply creates lines under its own key.
void AddBlankCheckListLine(TCheckListLines &SectionLines, int SectionToReturn) {
  TSectionWriter(SectionLines, SectionToReturn).Blank();
}

bool IsThermalBridgingKeyFeature(const TSAP_V99_Dwelling &Dwelling, double &Yvalue) {
  const TSAP_Data &s = *Dwelling.GetSAP_Data();
  // The y-value is box 36 over box 31 and is handed back whatever the result. With 6 over 200 it
  // is 0.03 and counts as a feature; with 8 over 200 it is 0.04 and does not, since the limit
  // itself is excluded.
  Yvalue = Over(s.Box[36], s.Box[31]);
  // Box 31 must be above zero, otherwise a dwelling without that figure could pass on a
  // meaningless ratio.
  return s.Box[31] > 0 && Yvalue < 0.04;
}

bool getCheckListSectionLines(TSAP_V99_Dwelling &Dwelling, int SectionToReturn,
                              TCheckListLines &SectionLines, const TCheckListClock &Clock) {
  // Returns false for an id outside the range and leaves the list untouched. The test relies on
  // clsHeader being the lowest and clsThermalBridging the highest id, so a new section must be
  // numbered between them or this check moved.
  if (SectionToReturn < clsHeader || SectionToReturn > clsThermalBridging)
    return false;
  TSectionWriter w(SectionLines, SectionToReturn);
  // the emission and fabric-energy rates are calculated when the dwelling needs it; the other
  // sections read what the last calculation left
  if (Dwelling.NeedsRecalc &&
      (SectionToReturn == clsTERAndDER || SectionToReturn == clsTFEEAndDFEE))
    Dwelling.RecalcV99(false, false, false, false, false, false, 0);
  // a refused dwelling has no figures to judge: its report is the one line of the reason
  if (Dwelling.isCalculationRefused()) {
    // The reason goes into the header section alone. The other sections return true with no lines,
    // so a caller that walks through them all prints it once.
    if (SectionToReturn == clsHeader)
      w.Line(RefusedCalculationText(Dwelling));
    return true;
  }
  // There is no default branch: an id within the range but without a case writes nothing and still
  // returns true, so true means "accepted", not "lines were added".
  switch (SectionToReturn) {
  case clsHeader:
    HeaderLines(Dwelling, w, Clock);
    break;
  case clsTERAndDER:
    TERAndDERLines(Dwelling, w);
    break;
  case clsFabricUvalues:
    FabricUvalueLines(Dwelling, w);
    break;
  case clsAirPermeability:
    AirPermeabilityLines(Dwelling, w);
    break;
  case clsHeatingEfficiency:
    HeatingEfficiencyLines(Dwelling, w);
    break;
  case clsCylinderInsulation:
    CylinderInsulationLines(Dwelling, w);
    break;
  case clsControls:
    ControlsLines(Dwelling, w);
    break;
  case clsLowEnergyLights:
    LowEnergyLightsLines(Dwelling, w);
    break;
  case clsMechanicalVentilation:
    MechanicalVentilationLines(Dwelling, w);
    break;
  case clsSummertimeTemperature:
    SummertimeTemperatureLines(Dwelling, w);
    break;
  case clsKeyFeatures:
    KeyFeatureLines(Dwelling, w, true);
    break;
  case clsTFEEAndDFEE:
    TFEEAndDFEELines(Dwelling, w);
    break;
  case clsThermalBridging:
    ThermalBridgingLines(Dwelling, w);
    break;
  }
  return true;
}
