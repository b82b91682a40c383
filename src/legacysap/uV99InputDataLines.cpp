/*
 * Turns one dwelling's inputs into a listing of lines with four text columns. GetV99InputDataLines
 * clears the list and then writes either the single line of a refusal or a sequence of blocks,
 * each appended by its own helper, so the order of the calls is the order of the listing. The
 * helpers read the dwelling, its TSAP_Data and its TSAP_V9x_Data without changing them, turn
 * stored codes into text through the tables at the top, and share the caller's list as their one
 * output. Dates and database revisions come from the context. RegisterV99InputDataLines hands the
 * whole as a lister to the registry, fetching a context for each listing.
 */
#include "uV99InputDataLines.h"

#include "OlderFuelTable.h"
#include "OlderGlassElements.h"
#include "OlderProductRecords.h"
#include "Sap10ProductRecords.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "Sap_VarFields.h"
#include "Sap_VarLookups.h"
#include "WWHR.h"
#include "common.h"
#include "uBoiler2009.h"
#include "uBuilding.h"
#include "uCalculationRefusal.h"
#include "uSap2005ListingNames.h"
#include "uV99Results.h"

#include <array>
#include <memory>

namespace {

// Stored lists have two levels: this character parts the rows, and '|' parts the fields inside a
// row, which GetField then reads by number.
const QChar RowSeparator = QChar(0x00AC); // "¬"

using TLines = TOwnedStringList<TInputDataLine>;

// The text lives in the attached object and its columns, while the list's own string stays empty.
// The new object is handed to the list and no pointer to it is kept here.
void AddInputDataLine(TLines &Lines, const QString &c0, const QString &c1 = {},
                      const QString &c2 = {}, const QString &c3 = {}) {
  Lines.AddObject(QString(), new TInputDataLine(c0, c1, c2, c3));
}
// A line whose four columns are all empty, used to part the blocks.
void AddBlankInputDataLine(TLines &Lines) {
  AddInputDataLine(Lines, {});
}
// A line with its text in column 1 alone.
void AddValueLine(TLines &Lines, const QString &c1) {
  // Adds the line even when the text is empty, so a caller that wants no line for a missing value
  // has to test it first.
  AddInputDataLine(Lines, {}, c1);
}

// The text of code n of a table starting at First; empty outside it.
template <std::size_t N>
QString TextOf(const std::array<const char *, N> &Names, int n, int First = 0) {
  // With First = 1, code 1 reads index 0 and code 0 gives -1, hence an empty text. Tables differ
  // in where they start, so a call must pass the First that fits its code; a wrong one shifts the
  // texts by one without any error.
  const int i = n - First;
  if (i < 0 || i >= int(N))
    return {};
  // Some tables hold characters beyond ASCII, such as the degree sign of the flow temperatures,
  // and would come out garbled if decoded as Latin-1.
  return QString::fromUtf8(Names[std::size_t(i)]);
}

// GetYesNoStr works on a number, so the flag is passed as 1 for true and 0 for false.
QString YesNo(bool Value) {
  return GetYesNoStr(Value ? 1 : 0);
}

// Read from code 0. AddLocationLines overrides the text of id_England from version 992 on.
const std::array<const char *, 6> CountryNames = {
    "England or Wales", "Scotland", "Northern Ireland", "Southern Ireland", "Jersey", "Wales"};

// Read from code 1, so an unset 0 leaves the assessment type blank.
const std::array<const char *, 6> AssessmentTypeNames = {"New dwelling as designed",
                                                         "New dwelling as built",
                                                         "New extension to existing dwelling",
                                                         "New dwelling created by change of use",
                                                         "Existing dwelling",
                                                         "Other"};

// Read from code 1, in step with the storey slots 1 to 7 that AddPropertyLines walks.
const std::array<const char *, 7> StoreyNames = {
    "Basement floor", "Ground floor (1)", "Ground floor (2)",      "Exposed floor",
    "First floor",    "Second floor",     "Third and other floors"};

// Read from code 0, which is a real entry here: an unset orientation prints "n/a" and not an empty
// text.
const std::array<const char *, 10> OrientationNames = {"n/a",       "North",    "NorthEast", "East",
                                                       "SouthEast", "South",    "SouthWest", "West",
                                                       "NorthWest", "East/West"};

// Read from code 0. It runs from most to least shaded like the solar table below, but with other
// wording, so the two can't stand in for each other.
const std::array<const char *, 4> WindowOvershadingNames = {
    "Heavy (>80 % sky blocked)", "More than average (60-80 % sky blocked)",
    "Average or unknown (20-60 % sky blocked)", "Very little  (<20 % sky blocked)"};

// Read from code 0, although the pitch and direction tables printed next to it start at 1. The
// solar collector and the photovoltaic arrays share it.
const std::array<const char *, 4> SolarOvershadingNames = {
    "Heavy (>80 % sky blocked)", "Significant (>60-80 % sky blocked)",
    "Modest (20-60 % sky blocked)", "None or very little  (<20 % sky blocked)"};

// Codes 1 to 5.
const std::array<const char *, 5> PitchNames = {"Horizontal", "30 degrees", "45 degrees",
                                                "60 degrees", "Vertical"};
// Codes 1 to 5, shared by the solar collector and the photovoltaic arrays. Directions that mirror
// each other about the south share a code, for example 2 for both SE and SW.
const std::array<const char *, 5> DirectionNames = {"South", "SE/SW", "East/West", "NE/NW",
                                                    "North"};
// Codes 1 to 3.
const std::array<const char *, 3> CollectorTypeNames = {"Evacuated tube collector",
                                                        "Flat plate collector", "Unglazed"};

// Read from code 1. The code is also compared with named constants in AddVentilationLines, so the
// order here has to stay in step with them.
const std::array<const char *, 8> VentilationNames = {
    "Natural ventilation with intermittent extract fans",
    "Natural ventilation with passive stack ventilators",
    "Balanced whole house mechanical ventilation without heat recovery",
    "Balanced whole house mechanical ventilation with heat recovery",
    "Positive input ventilation from outside",
    "Positive input ventilation from loft",
    "Mechanical whole house extract ventilation",
    "Decentralised mechanical whole house extract ventilation"};

// Read from code 0, for the main community heating as well as for the community scheme that gives
// hot water alone.
const std::array<const char *, 6> DistributionNames = {
    "Piping <= 1990, not pre-insulated, medium/high temp, full flow",
    "Piping <= 1990, pre-insulated, low temp, full flow",
    "Piping >= 1991, pre-insulated, medium temp, variable flow",
    "Piping >= 1991, pre-insulated, low temp, variable flow",
    "Unknown",
    "Calculated"};

// Indexed directly by the value of HotWaterSources, so a change in that enumeration's order needs
// the same change here.
const std::array<const char *, 10> HotWaterSourceNames = {
    "Undefined hot water source",
    "Hot water storage tank",
    "Instantaneous water heating at point of use",
    "Combination boiler",
    "Community heating scheme",
    "Multi-point gas water heater or heat exchange built into a gas warm air system",
    "Boiler with a thermal store",
    "Combined primary storage unit (CPSU)",
    "MicroCHP or Heat Pump",
    "Community heating scheme - domestic hot water only"};

// Read from code 0 with HotWaterOnlyBoiler_id(). AddCylinderLines puts the fuel after the text, in
// addition to any fuel the text names itself.
const std::array<const char *, 15> HotWaterOnlyBoilerNames = {
    "Gas boiler/circulator",
    "Oil boiler/circulator",
    "Solid fuel boiler/circulator",
    "Range cooker boiler - gas, single burner with permanent pilot",
    "Range cooker boiler - gas, single burner with automatic ignition",
    "Range cooker boiler - gas, twin burner with permanent pilot pre 1998",
    "Range cooker boiler - gas, twin burner with automatic ignition pre 1998",
    "Range cooker boiler - gas, twin burner with permanent pilot 1998 or later",
    "Range cooker boiler - gas, twin burner with automatic ignition 1998 or later",
    "Range cooker boiler - oil, single burner",
    "Range cooker boiler - oil, twin burner pre 1998",
    "Range cooker boiler - oil, twin burner 1998 or later",
    "Range cooker boiler - solid fuel, integral oven and boiler",
    "Range cooker boiler - solid fuel, independent oven and boiler",
    "From secondary system - Back boiler (hot water only), gas"};

// Read from code 0.
const std::array<const char *, 5> TestMethodNames = {"BS EN 13229", "BS EN 13240", "BS EN 14785",
                                                     "BS EN 13278", "OFS A102"};

// Codes 1 to 5. A code outside them leads to no emitter line at all, since the caller tests for an
// empty text.
const std::array<const char *, 5> EmitterNames = {"Radiators", "Underfloor, pipes in concrete slab",
                                                  "Underfloor, pipes in insulated timber floor",
                                                  "Underfloor, pipes in screed above insulation",
                                                  "Fan coil units"};

// Read from code 0. The last entry, 4, is the kind for which AddHeatSourceInputLines adds the heat
// to power ratio.
const std::array<const char *, 5> HeatSourceKindNames = {"Boilers", "Heat pumps", "Waste heat",
                                                         "Geothermal", "CHP"};

// Read from code 0.
const std::array<const char *, 3> TerrainNames = {"Dense urban", "Low rise urban / suburan",
                                                  "Rural"};

// The rows of a "¬"-joined list, empty rows left out.
QStringList Rows(const QString &Joined) {
  // An empty string gives no rows, so loops over the result simply don't run; "a¬¬b¬" gives the
  // two rows "a" and "b".
  return Joined.split(RowSeparator, Qt::SkipEmptyParts);
}

// The smoke-control statement of a fuel, with the hint for a dwelling that may be in a Smoke
// Control Area; a blank statement gives no line.
void AddSmokeControlLine(TLines &Lines, const QString &FuelName, int SmokelessArea) {
  // Area code 0 is the unspecified one, shown as "Not specified" by AddCoolingLines, and calls for
  // the conditional wording.
  QString text = GetSmokeControlText(FuelName, false, SmokelessArea);
  // The blank test has to come before the hint is appended. Otherwise a fuel without a statement
  // would end up with the hint alone, which then passes the test below as a text of its own.
  if (SmokelessArea == 0 && !text.trimmed().isEmpty())
    text += QStringLiteral(" if the dwelling is in a Smoke Control Area.");
  if (!text.trimmed().isEmpty())
    AddValueLine(Lines, text);
}

// Shared by the secondary heating and by a main room heater. It adds six lines in each case; a
// test method code outside the table leaves the text after the colon empty.
void AddManufacturerDeclaredLines(TLines &Lines, const QString &Heading, const QString &Make,
                                  const QString &Model, double Declared, int TestMethod) {
  AddValueLine(Lines, Heading);
  AddValueLine(Lines, QStringLiteral("Manufacturer's data"));
  AddValueLine(Lines, Format("Boiler Make : %s", Make));
  AddValueLine(Lines, Format("Boiler Model : %s", Model));
  AddValueLine(Lines, Format("Declared efficiency : %0.2f", Declared));
  AddValueLine(Lines, Format("BS Test Method : %s", TextOf(TestMethodNames, TestMethod)));
}

// ---- The blocks of the listing, in their order ----

void AddLocationLines(const TSAP_V99_Dwelling &D, TLines &Lines,
                      const TV99InputDataContext &Context) {
  // The version is used in two ways below: from 992 upwards for the country, and exactly 992 for
  // the database revision.
  const int version = D.getSAPVersion();
  QString country = TextOf(CountryNames, D.Country);
  if (version >= 992 && D.Country == id_England)
    country = QStringLiteral("England");
  AddInputDataLine(Lines, QStringLiteral("Located in:"), country);
  AddInputDataLine(Lines, QStringLiteral("Region:"), GetClimateRegionName(D.LocationInCountry));
  // The same string is also among the project strings that GetV99InputDataLines prints at the
  // head, so a postcode that is filled in shows twice.
  AddInputDataLine(Lines, QStringLiteral("Postcode:"), D.BuildingProjectStrs[5]);
  AddInputDataLine(Lines, QStringLiteral("UPRN:"), D.UPRN);
  AddInputDataLine(Lines, QStringLiteral("Date of assessment:"),
                   FormatDateTime(QStringLiteral("yyyy-mm-dd"), D.GetSAP_Data()->ApplicationDate));
  // This date comes from the caller's context and not from a clock read here, so the same inputs
  // and context give the same listing.
  AddInputDataLine(Lines, QStringLiteral("Date of certificate:"),
                   FormatDateTime(QStringLiteral("yyyy-mm-dd"), Context.Today));
  AddInputDataLine(Lines, QStringLiteral("Assessment type:"),
                   TextOf(AssessmentTypeNames, D.XMLSAPDataTypeInt, 1));
  // This and the next line are fixed texts, independent of the dwelling's data.
  AddInputDataLine(Lines, QStringLiteral("Tenure:"), QStringLiteral("Unknown"));
  AddInputDataLine(Lines, QStringLiteral("Transaction type:"), QStringLiteral("New dwelling"));
  // The stored disclosure is a text with '|' between its fields, and its second field is the part
  // to show.
  AddInputDataLine(Lines, QStringLiteral("Related party disclosure:"),
                   GetField(D.ProjectAssessorCompanyRelatedPartDisclosure(), u'|', 2));
  // Other versions get no revision line here. The ventilation and flue gas blocks name a revision
  // for them where a database product is used.
  if (version == 992)
    AddInputDataLine(Lines, QStringLiteral("PCDF revision number:"), Context.PCDF2012Revision);
  AddBlankInputDataLine(Lines);
}

void AddPropertyLines(const TSAP_V99_Dwelling &D, TLines &Lines) {
  const TSAP_Data &d = *D.GetSAP_Data();
  AddInputDataLine(Lines, QStringLiteral("Property description"));
  AddInputDataLine(Lines, QStringLiteral("Dwelling type:"), D.HouseType());
  // Storeys are numbered from 1 in both arrays; slot 0 is not listed.
  for (int storey = 1; storey <= 7; ++storey) {
    const double area = d.zFloorAreaV98[storey];
    const double height = d.zRoomHeightV98[storey];
    // One positive figure is enough. A storey with 40 m² and no height is listed as "area =
    // 40.00m²" and "storey height = 0.00m", so a half-filled entry stays visible.
    if (area > 0 || height > 0)
      AddInputDataLine(Lines, TextOf(StoreyNames, storey, 1), Format("area = %0.2fm²", area),
                       Format("storey height = %0.2fm", height));
  }
  AddBlankInputDataLine(Lines);
  // A living area of 20 m² in a dwelling of 80 m² reads "20.00 (fraction 0.250)".
  AddInputDataLine(
      Lines, QStringLiteral("Living area:"),
      Format("%0.2f (fraction %0.3f)", d.LivingArea, Over(d.LivingArea, d.TotalFloorArea())));
  AddBlankInputDataLine(Lines);
  AddInputDataLine(Lines, QStringLiteral("Front of dwelling faces:"),
                   TextOf(OrientationNames, D.GetBuildingFaces()));
  AddBlankInputDataLine(Lines);
}

// Every opening of that kind, over all elements in collection order, that loses heat.
template <class F> void ForEachOpening(const TSAP_V99_Dwelling &D, int Kind, F &&Visit) {
  // A null collection, a null element or an element without glazing just gives no visits. The
  // function makes one full walk for a single kind, so calling it kind after kind groups the lines
  // by kind and keeps the collection's order within each.
  const TElementCollection *elements = D.GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TElement *e = elements->Objects(i);
    for (int j = 0; e && e->GlassCollection && j < e->GlassCollection->Count(); ++j) {
      // The collection hands out a more general type. An object that is not a TGlassElementV98
      // gives null here and is passed over by the next test.
      const auto *g = dynamic_cast<const TGlassElementV98 *>(e->GlassCollection->Objects(j));
      if (g && g->WindowRooflightDoorElement == Kind && g->getGlassUA(true) != 0)
        Visit(*g);
    }
  }
}

// Doors, windows and rooflights come in this order whatever their order in the collection, because
// each kind is gathered by its own walk.
void AddOpeningLines(const TSAP_V99_Dwelling &D, TLines &Lines) {
  // Worked out once and used for the names of all openings below.
  const TOpeningOwner owner = D.OpeningOwner();
  // The line shared by doors and glazing: type, area, U-value and name fill the four columns. The
  // leading spaces indent it under the heading.
  auto openingLine = [&](const TGlassElementV98 &g) {
    AddInputDataLine(Lines, QStringLiteral("  ") + g.getGlassElementTypeName(),
                     Format("area = %0.2f", g.getGlassArea()),
                     Format("U = %0.2f", g.getGlassUvalue()),
                     g.getzGlassElementName(false, true, owner));
  };
  // Windows and rooflights get their overshading and a blank line on top of the common line; doors
  // use openingLine alone.
  auto glazingLines = [&](const TGlassElementV98 &g) {
    openingLine(g);
    AddInputDataLine(Lines, QStringLiteral("    Overshading:"),
                     TextOf(WindowOvershadingNames, g.Overshading));
    AddBlankInputDataLine(Lines);
  };
  AddInputDataLine(Lines, QStringLiteral("Doors"));
  for (const int kind : {id_SolidDoor, id_HalfGlazedDoor, id_FullGlazedDoor})
    ForEachOpening(D, kind, openingLine);
  AddBlankInputDataLine(Lines);
  AddInputDataLine(Lines, QStringLiteral("Windows"));
  // Each window brings its own closing blank line, so none is added after the loop. Without
  // windows the next heading follows directly.
  ForEachOpening(D, id_Window, glazingLines);
  AddInputDataLine(Lines, QStringLiteral("Rooflights"));
  for (const int kind : {id_RLightDblUnder70, id_RLightDblOver70})
    ForEachOpening(D, kind, glazingLines);
  AddBlankInputDataLine(Lines);
}

void AddOpaqueElementLines(const TSAP_V99_Dwelling &D, TLines &Lines) {
  AddInputDataLine(Lines, QStringLiteral("Opaque Elements"));
  const TElementCollection *elements = D.GetElementCollection();
  // The outer loop over the type sorts the lines by element type while keeping the collection's
  // order within a type. An element with a type outside 1 to 19 is not listed.
  for (int type = 1; type <= 19; ++type)
    for (int i = 0; elements && i < elements->Count(); ++i) {
      const TElement *e = elements->Objects(i);
      // An element without heat loss is left out, just as ForEachOpening leaves out such an
      // opening.
      if (!e || e->ElementType != type || e->getUA() == 0)
        continue;
      // The factored U-value is shown. When an unheated space adds resistance, that figure follows
      // in brackets, as in "0.21 (Ru=0.50)".
      QString u = Format("%0.2f", e->getFactoredUvalue());
      if (const double ru = e->getThermalResOfUnheatedSpace(); ru != 0)
        u = Format("%0.2f (Ru=%0.2f)", e->getFactoredUvalue(), ru);
      // The third column holds two figures, the U text built above and the heat capacity k; the
      // element's own description takes the fourth.
      AddInputDataLine(Lines, GetElementGroupName(type), Format("area = %0.2f", e->getNetArea()),
                       Format("U = %s,  k = %0.1f", u, e->HeatCap), e->Description);
    }
  AddBlankInputDataLine(Lines);
}

// The tag goes into the first column of a junction line. The value -1 is also what
// AddThermalBridgeLines passes when the stored source can't be read as a number.
QString JunctionSourceTag(int Source) {
  switch (Source) {
  case -1:
    return QStringLiteral("[T]");
  case 0:
    return QStringLiteral("[A]");
  case 1:
    return QStringLiteral("[N]");
  case 2:
    return QStringLiteral("[D]");
  default:
    return QStringLiteral("[?]");
  }
}

// Says where the thermal bridging figure comes from and, for a specified Htb, lists the junctions
// too.
void AddThermalBridgeLines(const TSAP_V99_Dwelling &D, TLines &Lines) {
  const TSAP_Data &d = *D.GetSAP_Data();
  QString text;
  // The order of the tests is a ranking: a specified Htb hides both y-value cases, and the
  // non-accredited case hides an entered y. If none applies, the heading stands with an empty
  // text.
  if (d.UserSpecifiedHtb)
    text = Format("Htb = %0.2f", d.UserSpecifiedHtbValue);
  else if (d.AllDetailsAreRobust == id_AllDetailsAreNOTRobust)
    text = Format("NOT Accredited Construction Details (y = %0.4f)", d.ThermalBridgingYvalue);
  else if (d.EnterThermalBridgingYvalue)
    text = Format("User entered y value (y = %0.4f) Reference: %s", d.ThermalBridgingYvalue,
                  d.UserDefinedYCalcRef);
  AddInputDataLine(Lines, QStringLiteral("Thermal bridges:"), text);
  if (d.UserSpecifiedHtb) {
    // sorted by their first column, duplicates kept
    TLines sorted(true, TDuplicates::dupAccept);
    // The row's fields are used as follows: 1 is the junction code, 2 a text shown at the end of
    // the first column, 3 and 4 are figures, and 5 is the source.
    for (const QString &row : Rows(D.getAS(AS_ThermalJunctions))) {
      const QString code = GetField(row, u'|', 1);
      bool ok = false;
      // toInt gives 0 for an empty or unreadable field, and 0 has a tag of its own, "[A]". Without
      // the reset to -1 below, a row with no source would be shown with that tag.
      int source = GetField(row, u'|', 5).trimmed().toInt(&ok);
      if (!ok)
        source = -1;
      // This text is both the first column and the sort key, so rows order by code first, then by
      // what follows it.
      const QString c0 = code + u' ' + GetJunctionDescription(code) + u' ' +
                         JunctionSourceTag(source) + u' ' + GetField(row, u'|', 2);
      // Field 4 is put before field 3. The psi-value in the second column is looked up from the
      // code and is not read from the row.
      sorted.AddObject(c0, new TInputDataLine(c0, Format("%0.3f", GetJunctionPsiValue(code, 1)),
                                              Format("%0.3f", GetFieldAsFloat(row, u'|', 4)),
                                              Format("%0.3f", GetFieldAsFloat(row, u'|', 3))));
    }
    // Extract takes the first line out of the sorted list and passes it on, so the object ends up
    // in one list and not in two. It also shrinks the count, which is what ends the loop.
    while (sorted.Count() > 0)
      Lines.AddObject(QString(), sorted.Extract(0));
  }
  AddBlankInputDataLine(Lines);
  // The flag decides, not the stored number: without it the fixed text is shown even if a figure
  // is present. No blank line follows, so the ventilation block runs straight on.
  AddInputDataLine(Lines, QStringLiteral("Thermal mass:"),
                   D.getAB(AB_OverheatingTMPUserEntered)
                       ? Format("User defined - %0.2f ", d.OverheatingTMP)
                       : QStringLiteral("Calculated from k values"));
}

// The pressure test comes first, then the mechanical system's details if it has any, then the
// counts of openings and fans.
void AddVentilationLines(const TSAP_V99_Dwelling &D, TLines &Lines,
                         const TV99InputDataContext &Context) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &v = *D.GetSAP_V9x_Data();
  // Stays empty for a source of q50 that none of the three cases below covers; the line is written
  // all the same.
  QString tested;
  if (v.PressTest == id_PressTestSourceOfQ50)
    tested = QStringLiteral("Yes");
  else if (v.PressTest == id_CalculatedSourceOfQ50 || v.PressTest == id_AssumedSourceOfQ50)
    tested = QStringLiteral("No");
  // The q50 here is the one the calculation uses, while the last line of this block prints the
  // stored L50Value, so the two can differ. The flag says that an allowance is added to a design
  // value, so its negation answers whether this dwelling was measured.
  AddInputDataLine(Lines, QStringLiteral("Pressure test:"),
                   Format("%s (q50 - %0.2f) : measured in this dwelling : %s", tested,
                          d.L50ToUseInCalculation,
                          YesNo(!D.getAB(AB_AddTwoToDesignAirPermeability))));
  AddInputDataLine(Lines, QStringLiteral("Ventilation:"), TextOf(VentilationNames, d.VentType, 1));
  // Decides two things below: such a system has no single fan power line, and it gets the count
  // and power of its six fan groups instead.
  const bool decentralised = d.VentType == id_V98DecentralizedWholeHouseExtracrVentilation;
  // Source 1 is data entered by the user and 2 a database product. With another value the whole
  // block is skipped and the listing goes on with the chimneys.
  if (d.SourceOfMechVentParams == 1 || d.SourceOfMechVentParams == 2) {
    if (d.SourceOfMechVentParams == 1) {
      AddInputDataLine(Lines, QStringLiteral("User defined:"));
      AddInputDataLine(Lines, QStringLiteral("Brand / Model:"), d.UserDefinedMechVentBrandModel);
      // For a decentralised system the powers are listed per fan group further down.
      if (!decentralised)
        AddInputDataLine(Lines, QStringLiteral("SFP:"), Format("%0.3f", d.MechVentUserDefinedSPF));
    }
    AddInputDataLine(Lines, QStringLiteral("Approved Installer:"),
                     YesNo(D.getAB(AB_MVInUseFactorApproved)));
    // The revision printed depends on the version: 992 takes the 2012 one, any other version the
    // 2009 one.
    if (d.SourceOfMechVentParams == 2) {
      AddInputDataLine(Lines, QStringLiteral("From database:"));
      AddInputDataLine(Lines, QStringLiteral("Database revision:"),
                       D.getSAPVersion() == 992 ? Context.PCDF2012Revision
                                                : Context.PCDF2009Revision);
    }
    // Asked for balanced ventilation with heat recovery alone; the type of duct below is shown for
    // the other systems as well.
    if (d.VentType == id_V98BalancedMechWithRecover)
      AddInputDataLine(Lines, QStringLiteral("Duct:"),
                       d.MechVentInsulatedDuct ? QStringLiteral("Insulated")
                                               : QStringLiteral("Uninsulated"));
    static const std::array<const char *, 4> ductTypes = {"Flexible", "Rigid", "None",
                                                          "Semi-rigid"};
    // The codes start at 0. A code outside 0 to 3 prints "error" so that it stands out, unlike
    // most tables here, where it leaves a blank.
    QString ductType = TextOf(ductTypes, d.zMechVentDuctType);
    if (ductType.isEmpty())
      ductType = QStringLiteral("error");
    AddInputDataLine(Lines, QStringLiteral("Duct type:"), ductType);
    AddInputDataLine(Lines, QStringLiteral("Wet room count:"),
                     Format("%d (ex. kitchens)", d.MechVentNumberOfWetRooms));
    // Shown for an efficiency the user entered; with a database product this line is left out. The
    // doubled percent sign prints one.
    if (d.SourceOfMechVentParams == 1 && d.VentType == id_V98BalancedMechWithRecover)
      AddInputDataLine(Lines, QStringLiteral("Heat recovery eff.:"),
                       Format("%0.3f%%", d.MechVentUserDefinedEfficiency));
    if (decentralised) {
      // Pairs each caption with its count and power so that the loop can write two lines per
      // group, twelve in total. Groups with a count of 0 are listed too.
      const struct {
        const char *Name;
        int Count;
        double Power;
      } fans[] = {{"Kitchen Room Fans", d.Kit_Room_Num, d.Kit_Room_SPF},
                  {"Non Kitchen Room Fans", d.Other_Room_Num, d.Other_Room_SPF},
                  {"Kitchen Duct Fans", d.Kit_Duct_Num, d.Kit_Duct_SPF},
                  {"Non Kitchen Duct Fans", d.Other_Duct_Num, d.Other_Duct_SPF},
                  {"Kitchen Wall Fans", d.Kit_Wall_Num, d.Kit_Wall_SPF},
                  {"Non Kitchen Wall Fans", d.Other_Wall_Num, d.Other_Wall_SPF}};
      for (const auto &fan : fans) {
        const QString name = QString::fromLatin1(fan.Name);
        AddInputDataLine(Lines, name + QStringLiteral(" Count:"), Format("%d", fan.Count));
        AddInputDataLine(Lines, name + QStringLiteral(" Specific Power:"),
                         Format("%0.3f", fan.Power));
      }
    }
  }
  // The total of the main count and the two further ones: 1 + 2 + 0 prints as 3. The flues below
  // are summed in the same way.
  AddInputDataLine(Lines, QStringLiteral("Number of chimneys:"),
                   Format("%d", D.getAI(AI_FurtherChimneys1) + v.NumberOfChimneys +
                                    D.getAI(AI_FurtherChimneys2)));
  AddInputDataLine(
      Lines, QStringLiteral("Number of open flues:"),
      Format("%d", D.getAI(AI_FurtherFlues1) + v.NumberOfFlues + D.getAI(AI_FurtherFlues2)));
  AddInputDataLine(Lines, QStringLiteral("Number of intermittent fans:"),
                   Format("%d", d.NumberOfFans));
  AddInputDataLine(Lines, QStringLiteral("Number of passive stacks:"),
                   Format("%d", D.getAI(AI_NumberOfPassiveVents)));
  // Printed with two decimals, unlike the counts around it: 2 sides read "2.00".
  AddInputDataLine(Lines, QStringLiteral("Number of sides sheltered:"),
                   Format("%0.2f", d.NumberOfShelteredSides));
  AddInputDataLine(Lines, QStringLiteral("Measured/design q50:"), Format("%0.2f", d.L50Value));
  AddBlankInputDataLine(Lines);
}

// Lists the first main system, the second if there is one, and then the secondary heating.
void AddHeatingLines(const TSAP_V99_Dwelling &D, TLines &Lines) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &v = *D.GetSAP_V9x_Data();
  AddInputDataLine(Lines, QStringLiteral("Main heating system:"),
                   HeatingGroupName(v.PrimeHeatingGroup));
  // The same function describes the second main system below. The compensator and interlock lines
  // that follow here are added for the first system alone.
  AddMainHeatingInputLines(D, Lines);
  if (v.PrimeHeatingGroup == id_Wet) {
    AddInputDataLine(Lines, QStringLiteral("Boiler has load compensator:"),
                     YesNo(d.CombiWithLoadCompensator));
    AddInputDataLine(Lines, QStringLiteral("Boiler has weather compensator:"),
                     YesNo(d.CombiWithWeatherCompensator));
    AddInputDataLine(Lines, QStringLiteral("Boiler has emhanced load compensator:"),
                     YesNo(D.getAB(AB_MainHeatingSystemInput4)));
    AddInputDataLine(Lines, QStringLiteral("Boiler interlock:"), YesNo(d.BoilerInterlock));
  }
  // Both the flag and the pointer are needed: the flag says the system is in use, and the pointer
  // must be set before it is dereferenced.
  if (D.getAB(AB_SecondMainHeatingSystem) && D.SecondMainHeatingSAP_V99_Dwelling) {
    // The second system is held as a dwelling of its own, whose prime heating fields describe it.
    // That is why its prime group is read and not a second set of fields.
    const TSAP_V99_Dwelling &second = *D.SecondMainHeatingSAP_V99_Dwelling;
    AddInputDataLine(Lines, QStringLiteral("Second main heating system:"),
                     HeatingGroupName(second.GetSAP_V9x_Data()->PrimeHeatingGroup));
    AddMainHeatingInputLines(second, Lines);
  }
  AddBlankInputDataLine(Lines);

  AddInputDataLine(Lines, QStringLiteral("Secondary heating system:"),
                   HeatingGroupName(v.SecondHeatingGroup));
  // This and the next two names are added without a test, so an empty one leaves an empty line.
  AddValueLine(Lines, v.SecondSubGroupName);
  AddValueLine(Lines, v.SecondTypeName);
  AddValueLine(Lines, v.SecondFuelName);
  AddSmokeControlLine(Lines, v.SecondFuelName, v.IntSmokelessArea);
  AddValueLine(Lines, v.SecondControlsName);
  // The fuel is stored by name, so its group is found in two steps, from the name to the fuel id
  // and from there to the record.
  if (GetV98FuelsRecord(GetV98FuelIDByName(v.SecondFuelName, true)).FuelGroup == id_Solid)
    AddValueLine(Lines, Format("Solid fuel room heater is HETAS approved: %s",
                               YesNo(d.isHETASSecondSolidFuelRoomHeater)));
  // The declared figures are listed when the flag says they are used; otherwise nothing marks
  // their absence.
  if (d.SecondHeatingUseManuSEDBUK)
    AddManufacturerDeclaredLines(
        Lines, QStringLiteral("Secondary heating system : manufacturer's declared efficiency"),
        d.SecondHeatingBoilerMake, d.SecondHeatingBoilerModel, d.SecondHeatingDeclaredSEDBUK,
        d.SecondHeaterTestMethod);
  AddBlankInputDataLine(Lines);
}

// Reached from AddWaterHeatingLines once the sources without a cylinder have been ruled out.
void AddCylinderLines(const TSAP_V99_Dwelling &D, TLines &Lines) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &v = *D.GetSAP_V9x_Data();
  const HotWaterSources source = v.HotWaterSource;
  // A declared loss factor is an extra line; the insulation type and thickness are listed whether
  // it is there or not.
  if (d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation > 0)
    AddValueLine(Lines, Format("Manufacturer's declared cylinder loss factor (kWh/day) %0.2f",
                               d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation));
  AddValueLine(Lines, Format("Cylinder volume : %0.2f", d.TankVolumeRealToUseInCalculation));
  // Kept for an insulation type that is neither foam nor jacket.
  QString insulation = QStringLiteral("n/a");
  if (d.HotWaterTankInsulationType == id_Foam)
    insulation = QStringLiteral("Factory");
  else if (d.HotWaterTankInsulationType == id_Jacket)
    insulation = QStringLiteral("Jacket");
  AddValueLine(Lines, Format("Insulation type : %s", insulation));
  AddValueLine(Lines, Format("Insulation thickness : %0.2f", d.HotWaterTankInsulationThickness));
  QString heater = QStringLiteral("n/a");
  switch (d.TankHeater) {
  case id_SingleElecImmersion:
    heater = QStringLiteral("Single electric immersion heater");
    break;
  case id_DualElecImmersion:
    heater = QStringLiteral("Dual electric immersion heater");
    break;
  case id_BoilerFeedz:
    heater = QStringLiteral("Boiler feed");
    break;
  case id_HotWaterOnlyBoiler: {
    // The same stored boiler fuel maps to a fuel id through one table from version 992 on and
    // through another before it. The name is then looked up from the id in the same way for both.
    const int fuel = D.getSAPVersion() >= 992
                         ? HotWaterOnlyBoilerFuelToV99FuelID(d.HotWaterOnlyBoilerFuel_id())
                         : HotWaterOnlyBoilerFuelToV98FuelID(d.HotWaterOnlyBoilerFuel_id());
    heater = TextOf(HotWaterOnlyBoilerNames, d.HotWaterOnlyBoiler_id()) +
             QStringLiteral(" Fuel : ") + GetV98FuelName(fuel);
    break;
  }
  default:
    break;
  }
  AddValueLine(Lines, Format("Cylinder heater : %s", heater));
  // The off-peak question concerns an immersion heater as the cylinder's heater, whether single or
  // dual.
  if (d.TankHeater == id_SingleElecImmersion || d.TankHeater == id_DualElecImmersion)
    AddValueLine(Lines,
                 Format("Off peak electricity immersion heaters: %s", YesNo(d.OffPeakElecImmers)));
  // The two questions for a boiler feed are tested apart from each other, so a system may get both
  // lines, one or none.
  if (d.TankHeater == id_BoilerFeedz) {
    if (IsHeatingSystemInList(v.GlobalPrimeHeatingSystem))
      AddValueLine(Lines, Format("Summer immersion heater: %s", YesNo(d.SummerImmersionHeater)));
    if (v.isHeatPump())
      AddValueLine(Lines, Format("Supplemented by immersion heater: %s",
                                 YesNo(d.HeatPumpSupplementedByImmersion)));
  }
  AddValueLine(Lines, Format("Cylinder in heated space: %s", YesNo(d.CylinderInHeatedSpace)));
  AddValueLine(Lines, Format("Insulated primary: %s", YesNo(d.InsulatedPrimary)));
  AddValueLine(Lines, Format("Cylinder thermostat: %s", YesNo(d.zCylinderStat)));
  AddValueLine(Lines,
               Format("Separate timer for domestic hot water: %s", YesNo(d.SeperateTimerForDHW)));
  // The store's type and coupling belong to this source alone; what it has in common with a CPSU
  // follows after both blocks.
  if (source == id_HotWaterBoilerWithThermalStore) {
    QString store = QStringLiteral("n/a");
    if (d.ThermalStoreType == id_HotWaterOnlyThermalStoreType)
      store = QStringLiteral("Hot water only");
    else if (d.ThermalStoreType == id_IntegratedThermalStoreType)
      store = QStringLiteral("Integrated");
    AddValueLine(Lines, Format("Thermal store type: %s", store));
    // Any coupling other than the close one reads as "No", an unset one included.
    AddValueLine(Lines, Format("Thermal Store close coupled: %s",
                               YesNo(d.ThermalStoreCoupling == id_CloseCoupledThermalStore)));
  }
  if (source == id_HotWaterCPSU) {
    AddValueLine(Lines, Format("CPSU Winter operating temperature: %d", d.CPSUOpTemp));
    AddValueLine(Lines, Format("CPSU Cylinder size: %d", d.CPSUCylSize));
  }
  // These two settings are shared by thermal stores and CPSUs, hence the second test of both
  // sources.
  if (source == id_HotWaterBoilerWithThermalStore || source == id_HotWaterCPSU) {
    AddValueLine(Lines, Format("Thermal store or CPSU has seperate timer for heating store: %s",
                               YesNo(d.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore)));
    AddValueLine(Lines, Format("CPSU/Thermal store in airing cupboard: %s",
                               YesNo(d.ThermalStoreOrCPSUInAiringCupboard)));
  }
}

// Picks one description by the source of the hot water: point of use, community scheme, no
// cylinder, or cylinder. The first two are tested by name first, since they have lines of their
// own that the general test for a missing cylinder would pass over.
void AddWaterHeatingLines(const TSAP_V99_Dwelling &D, TLines &Lines) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &v = *D.GetSAP_V9x_Data();
  const HotWaterSources source = v.HotWaterSource;
  AddInputDataLine(Lines, QStringLiteral("Water heating:"), TextOf(HotWaterSourceNames, source));
  AddInputDataLine(Lines, QStringLiteral("From 2nd main heating system"),
                   YesNo(D.getAB(AB_WaterFromSecondMainSystem)));
  AddInputDataLine(Lines, QStringLiteral("From secondary heating system"),
                   YesNo(D.getAB(AB_HotWaterFromSecondary)));
  if (source == id_HotWaterInstantAtPointOfUse) {
    static const std::array<const char *, 4> fuels = {"mains gas", "LPG", "Propane", "Electricity"};
    // Fuel codes start at 1, so an unset 0 leaves the text after the colon empty.
    AddValueLine(Lines, Format("Fuel : %s", TextOf(fuels, d.InstWaterHeaterFuel, 1)));
  } else if (source == id_HotWaterCommunityDHWOnly) {
    AddInputDataLine(Lines, QStringLiteral("Cylinder In Dwelling"),
                     YesNo(d.ComunityHeatHotWaterCylInHousez));
    AddInputDataLine(Lines, QStringLiteral("CHP Heat distribution system"),
                     TextOf(DistributionNames, d.DHWOnlyComunityHeatDistSystem));
    // Charging is stored as a code and 2 is the one that means linked; any other value prints
    // "No".
    AddInputDataLine(Lines, QStringLiteral("Charging Linked To Heat Use"),
                     YesNo(D.getAI(AI_DHWOnlyCommunityCharging) == 2));
    AddHeatSourceInputLines(D.getAS(AS_DHWOnlyCommunityHeatSources), Lines);
  } else if (IsWithoutHotWaterCylinder(source, d.CombiBoilerType(), 0,
                                       d.TankVolumeRealToUseInCalculation, 0)) {
    // Of the sources that reach this branch, the combination boiler is the one with something to
    // add; the others end with the lines already written.
    if (source == id_HotWaterCombiBoiler) {
      static const std::array<const char *, 3> combis = {
          "Instantaneous", "Storage with a primary store", "Storage with secondary store"};
      AddValueLine(Lines,
                   Format("Combination boiler type : %s", TextOf(combis, d.CombiBoilerType(), 1)));
    }
  } else {
    // What remains has a cylinder or store, and its details follow.
    AddCylinderLines(D, Lines);
  }
}

void AddHeatRecoveryLines(const TSAP_V99_Dwelling &D, TLines &Lines,
                          const TV99InputDataContext &Context) {
  // A missing system is still listed, with index 0 and an empty summary, so the two systems keep
  // their places in the listing.
  auto product = [&](const TWWHR *System) {
    AddInputDataLine(Lines, Format("  Product index %d, %s", System ? System->Index : 0,
                                   System ? System->getSummaryStr() : QString()));
  };
  // Both systems and their shower counts are written as soon as the flag is set, even if just one
  // of them is chosen.
  if (D.getAB(AB_WWHRSPresent)) {
    AddInputDataLine(Lines, QStringLiteral("Waste Water Heat Recovery System:"));
    AddInputDataLine(Lines, QStringLiteral("  Total rooms with shower and/or bath: ") +
                                QString::number(D.getAI(AI_WWHRSRoomsWithBathOrShower)));
    product(D.WWHRSystem1.get());
    AddInputDataLine(Lines, QStringLiteral("    Showers in rooms with a bath: ") +
                                QString::number(D.getAI(AI_WWHRS1ShowersWithBath)));
    AddInputDataLine(Lines, QStringLiteral("    Showers in rooms without a bath: ") +
                                QString::number(D.getAI(AI_WWHRS1ShowersWithoutBath)));
    product(D.WWHRSystem2.get());
    AddInputDataLine(Lines, QStringLiteral("    Showers in rooms with a bath:") +
                                QString::number(D.getAI(AI_WWHRS2ShowersWithBath)));
    AddInputDataLine(Lines, QStringLiteral("    Showers in rooms without a bath:") +
                                QString::number(D.getAI(AI_WWHRS2ShowersWithoutBath)));
  }
  if (D.getAB(AB_FGHRSFitted)) {
    const TFGHR *fghrs = D.GetFGHRSystem();
    AddInputDataLine(Lines, QStringLiteral("Flue Gas Heat Recovery System:"));
    AddInputDataLine(Lines, QStringLiteral("  Database revision: ") +
                                (D.getSAPVersion() == 992 ? Context.PCDF2012Revision
                                                          : Context.PCDF2009Revision));
    AddInputDataLine(Lines, Format("  %d %s", fghrs->Index, fghrs->getSummaryStr()));
  }
}

void AddSolarWaterHeatingLines(const TSAP_V99_Dwelling &D, TLines &Lines) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &v = *D.GetSAP_V9x_Data();
  // An area of 0 or less stands for no panel: one line says so, and the remaining solar fields are
  // not looked at.
  if (d.SolarPannelArea <= 0) {
    AddValueLine(Lines, QStringLiteral("Solar panel: no"));
    return;
  }
  AddValueLine(
      Lines, Format("Solar panel aperture area of collector (net) (m²): %0.2f", d.SolarPannelArea));
  AddValueLine(Lines, Format("Zero-loss collector efficiency: %0.2f", d.SolarZeroLossEff));
  AddValueLine(Lines,
               Format("Collector heat loss coefficient: %0.2f", d.SolarCollectorHeatLossCoef));
  // Five decimals because the figure is small: 0.0042 prints as 0.00420, where two decimals would
  // show 0.00.
  if (D.getSAPVersion() == 992)
    AddValueLine(Lines, Format("Second order heat loss coefficient: %0.5f",
                               D.getAR(AR_SolarSecondOrderCoefficient)));
  AddValueLine(Lines, Format("Dedicated solar storage (litres): %0.2f", d.SolarTankVolume));
  AddValueLine(Lines, Format("Separate solar cylinder: %s", YesNo(d.SeparateSolarCylinder)));
  AddValueLine(Lines, Format("Solar powered pump: %s", YesNo(d.SolarPoweredPump)));
  AddValueLine(Lines, Format("Solar collector type: %s",
                             TextOf(CollectorTypeNames, d.SolarCollectorType, 1)));
  // Pitch and direction count from 1 and the overshading below from 0. The direction comes from
  // the V9x data, while the other two are fields of TSAP_Data.
  AddValueLine(Lines, Format("Pitch: %s", TextOf(PitchNames, d.SolarPannelPitch, 1)));
  AddValueLine(Lines, Format("Direction: %s", TextOf(DirectionNames, v.SolarTankDirection, 1)));
  AddValueLine(Lines,
               Format("Overshading: %s", TextOf(SolarOvershadingNames, d.SolarPannelsOvershading)));
}

// The caption and peak power are written in each case; the pitch, direction and overshading follow
// when WithDetails is set. A caption with 0.00 kW therefore stands for an array that isn't there.
void AddArrayLines(TLines &Lines, const QString &Caption, double PeakPower, bool WithDetails,
                   int Pitch, int Direction, int Overshading) {
  AddInputDataLine(Lines, Caption, Format("Peak kW: %0.2f", PeakPower));
  if (!WithDetails)
    return;
  AddValueLine(Lines, TextOf(PitchNames, Pitch, 1));
  AddValueLine(Lines, TextOf(DirectionNames, Direction, 1));
  AddValueLine(Lines, TextOf(SolarOvershadingNames, Overshading));
}

void AddLightingAndRenewablesLines(const TSAP_V99_Dwelling &D, TLines &Lines) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &v = *D.GetSAP_V9x_Data();
  AddInputDataLine(Lines, QStringLiteral("Water use <= 125 litres/person/day:"),
                   YesNo(D.getAB(AB_WaterUseTarget)));
  AddBlankInputDataLine(Lines);
  // The fraction is stored from 0 to 1, so 0.75 is shown as 75.0%.
  AddInputDataLine(Lines, QStringLiteral("Low energy lights:"),
                   Format("%0.1f%% of fixed lighting outlets", d.LowEnergyLightingFraction * 100));
  AddInputDataLine(Lines, QStringLiteral("Total fixed lighting outlets:"),
                   Format("%d", D.getAI(AI_FixedLightingOutlets)));
  // The stored word "Default" is shown under the tariff's readable name; any other stored text is
  // printed as it is.
  QString tariff = D.getAS(AS_ElectricityTariff);
  if (tariff == QLatin1String("Default"))
    tariff = QStringLiteral("Standard tariff");
  AddInputDataLine(Lines, QStringLiteral("Electricity tariff:"), tariff);
  // the details of arrays 2 and 3 follow array 1's peak power
  const bool details = d.PhotovoltaicsPeakkW > 0;
  AddArrayLines(Lines, QStringLiteral("Photovoltaics 1:"), d.PhotovoltaicsPeakkW, details,
                d.PVPitch, v.PVDirection, d.PVOvershading);
  AddArrayLines(Lines, QStringLiteral("Photovoltaics 2:"), D.getAR(AR_PVArray2PeakPower), details,
                D.getAI(AI_PVArray2Pitch), D.getAI(AI_PVArray2Orientation),
                D.getAI(AI_PVArray2OvershadingCode));
  AddArrayLines(Lines, QStringLiteral("Photovoltaics 3:"), D.getAR(AR_PVArray3PeakPower), details,
                D.getAI(AI_PVArray3Pitch), D.getAI(AI_PVArray3Orientation),
                D.getAI(AI_PVArray3OvershadingCode));
  // Unlike the three arrays above, this module is left out altogether without a peak power. Inside
  // the test the details are therefore asked for with a plain true.
  if (D.getAR(AR_FGHRSPVPeakPower) > 0)
    AddArrayLines(Lines, QStringLiteral("FGHRS PV Module:"), D.getAR(AR_FGHRSPVPeakPower), true,
                  D.getAI(AI_FGHRSPVPitch), D.getAI(AI_FGHRSPVDirection),
                  D.getAI(AI_FGHRSPVOvershading));
}

// Besides cooling, this block covers the conservatory and the smoke control area, which are listed
// with or without air conditioning.
void AddCoolingLines(const TSAP_V99_Dwelling &D, TLines &Lines) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &v = *D.GetSAP_V9x_Data();
  AddInputDataLine(Lines, QStringLiteral("Conservatory:"),
                   YesNo(d.SeparatedConservatoryWithFixedHeater));
  AddInputDataLine(Lines, QStringLiteral("Fixed air conditioning:"),
                   YesNo(d.DwellingHasFixedAirConditioning));
  if (d.DwellingHasFixedAirConditioning) {
    AddInputDataLine(Lines, QStringLiteral("Cooled fraction:"),
                     Format("%0.4f", D.getAR(AR_CooledFraction)));
    // class 1 is "A"; no class chosen gives no letter
    const int label = D.getAI(AI_CoolingEnergyLabel);
    // 64 is the character before "A", so class 7 gives 71, which is "G". The limits 1 and 26 keep
    // the result within the letters.
    AddInputDataLine(Lines, QStringLiteral("Energy label class:"),
                     label >= 1 && label <= 26 ? QString(QChar(64 + label)) : QString());
    static const std::array<const char *, 2> systems = {"Split or multi-split", "Packaged"};
    AddInputDataLine(Lines, QStringLiteral("System type:"),
                     TextOf(systems, D.getAI(AI_CoolingSystemType), 1));
    static const std::array<const char *, 2> compressors = {"On/off", "Modulating"};
    AddInputDataLine(Lines, QStringLiteral("Compressor control:"),
                     TextOf(compressors, D.getAI(AI_CoolingCompressorControl), 1));
    // Without a user's ratio the energy label above is what describes the efficiency.
    if (D.getAB(AB_UserDefinedEER))
      AddInputDataLine(Lines, QStringLiteral("User defined Energy Efficiency Ratio:"),
                       Format("%0.2f", D.getAR(AR_UserDefinedEER)));
  }
  // Stays for a code other than 1 and 2. AddSmokeControlLine words its statement with an "if" when
  // the same code is 0.
  QString smoke = QStringLiteral("Not specified");
  if (v.IntSmokelessArea == 1)
    smoke = QStringLiteral("No");
  else if (v.IntSmokelessArea == 2)
    smoke = QStringLiteral("Yes");
  AddInputDataLine(Lines, QStringLiteral("Smoke Control Area:"), smoke);
}

// Features come from two places: the single set of AltTech fields and the stored list of Appendix
// Q items, which may hold several.
void AddSpecialFeatureLines(const TSAP_V99_Dwelling &D, TLines &Lines) {
  const QString items = D.getAS(AS_AppendixQItems);
  // Either source opens the heading and the AltTech lines, so these are also written when there
  // are items but no description.
  if (!D.AltTechDescription.isEmpty() || !items.isEmpty()) {
    AddInputDataLine(Lines, QStringLiteral("Special features / new energy-saving technologies"));
    AddValueLine(Lines, D.AltTechDescription);
    AddValueLine(Lines, Format("Energy saved (kWh/year) : %0.4f", D.AltTechEnergySaved));
    AddValueLine(Lines, Format("Fuel saved : %s", GetV98FuelName(D.AltTechFuelTypeSaved)));
    AddValueLine(Lines, Format("Energy used (kWh/year) : %0.4f", D.AltTechEnergyUsed));
    AddValueLine(Lines, Format("Fuel used : %s", GetV98FuelName(D.AltTechFuelTypeUsed)));
  }
  for (const QString &stored : Rows(items)) {
    // items of the older layout read as the calculation reads them
    const QString item = PadRecordString18(stored);
    AddValueLine(Lines, GetField(item, u'|', 1));
    AddValueLine(Lines, Format("Energy saved (kWh/year) : %0.4f", GetAppendixQField2(item)));
    AddValueLine(Lines, Format("Fuel saved : %s", GetV98FuelName(GetAppendixQField3(item))));
    AddValueLine(Lines, Format("Energy used (kWh/year) : %0.4f", GetAppendixQField4(item)));
    AddValueLine(Lines, Format("Fuel used : %s", GetV98FuelName(GetAppendixQField5(item))));
    // -1 marks an item without monthly values, and the rest of the loop is skipped for it. Other
    // kinds get a label line and a line of twelve figures.
    const int kind = GetAppendixQField8(item);
    if (kind == -1)
      continue;
    // only air change rates (kind 0) have a label; any other kind shows its number
    const QString label = kind == 0 ? QStringLiteral("0|Air change rates") : QString::number(kind);
    AddValueLine(Lines, Format("Monthly values : %s", label));
    // The twelve months go into one column, each followed by a space, in the order January to
    // December.
    QString values;
    for (int m = 1; m <= 12; ++m)
      values += Format("%0.4f ", GetAppendixQMonthValue(item, m));
    AddValueLine(Lines, Format("Values : %s", values));
  }
}

void AddWindAndGenerationLines(const TSAP_V99_Dwelling &D, TLines &Lines) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &v = *D.GetSAP_V9x_Data();
  // Without a turbine the block leaves no trace, not even a heading.
  if (v.WindTurbines_NumberOfTurbines > 0) {
    AddInputDataLine(Lines,
                     QStringLiteral("Micro wind turbines on the building or within its curtilage"));
    AddValueLine(Lines,
                 Format("Terrain type : %s", TextOf(TerrainNames, v.WindTurbineTerrainType)));
    AddValueLine(Lines, Format("Number of turbines : %d", v.WindTurbines_NumberOfTurbines));
    AddValueLine(Lines, Format("Rotor diameter : %0.2fm", v.WindTurbines_m_TurbineRotorDiameter));
    AddValueLine(Lines, Format("Height of turbine hub above ridge of roof : %0.2fm",
                               v.WindTurbines_m_TurbineAboveRidge));
  }
  AddInputDataLine(
      Lines, Format("Additional allowable electricity generation : %0.2fkg/m²/year", d.ZCBox6));
  // Hydro generation is listed if positive, whereas the additional generation above is printed
  // even at zero.
  if (const double hydro = D.getAR(AR_HydroGeneration); hydro > 0)
    AddInputDataLine(Lines,
                     Format("Hydro-electric generation (kWh/year) : %0.2fkg/m²/year", hydro));
}

} // namespace

// Writes one group of lines per stored heat source. It serves the main community heating and the
// community hot water scheme alike, and an empty list writes nothing.
void AddHeatSourceInputLines(const QString &HeatSources, TLines &Lines) {
  for (const QString &line : Rows(HeatSources)) {
    const int kind = GetHeatSourceKind(line);
    AddInputDataLine(Lines, QStringLiteral("Source:"), TextOf(HeatSourceKindNames, kind));
    AddInputDataLine(Lines, QStringLiteral("Fuel:"), GetV98FuelName(GetHeatSourceFuelID(line)));
    // The fields are not printed in their stored order: field 3 is the heat fraction, field 2 the
    // efficiency and field 1 the heat to power ratio.
    AddInputDataLine(Lines, QStringLiteral("Heat fraction:"),
                     Format("%0.4f", GetHeatSourceField3(line)));
    AddInputDataLine(Lines, QStringLiteral("Efficiency:"),
                     Format("%0.4f%%", GetHeatSourceField2(line)));
    // Kind 4 is "CHP" in HeatSourceKindNames; the ratio has no meaning for the other sources.
    if (kind == 4)
      AddInputDataLine(Lines, QStringLiteral("CHP heat to power ratio:"),
                       Format("%0.4f", GetHeatSourceField1(line)));
  }
}

// Describes the prime heating of the dwelling passed in. AddHeatingLines calls it for the dwelling
// and again for the companion that holds the second main system, so everything must be read
// through D.
void AddMainHeatingInputLines(const TSAP_V99_Dwelling &D, TLines &Lines) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &v = *D.GetSAP_V9x_Data();
  // The id is found from the fuel's name and serves the oil pump and solid fuel tests further
  // down.
  const V98FuelIDs fuel = GetV98FuelIDByName(v.PrimeFuelName(), true);
  // 1. the system
  if (v.PrimeHeatingGroup == id_zCommunityHeatingscheme) {
    // A community scheme is described by its distribution and heat sources; the sub-group and type
    // names are written for the other groups.
    AddInputDataLine(Lines, QStringLiteral("CHP Heat distribution system"),
                     TextOf(DistributionNames, d.ComunityHeatDistSystem));
    AddInputDataLine(Lines, QStringLiteral("Cylinder In Dwelling"),
                     YesNo(d.ComunityHeatHotWaterCylInHousez));
    AddHeatSourceInputLines(D.getAS(AS_CommunityHeatSources), Lines);
  } else {
    AddValueLine(Lines, v.PrimeSubGroupName);
    AddValueLine(Lines, v.PrimeTypeName());
  }
  // 2. its efficiency
  switch (v.SourceOfBoilerEff) {
  case id_SourceOfBoilerEffsSEDBUK: {
    AddValueLine(Lines, QStringLiteral("Manufacturer's data"));
    AddValueLine(Lines, Format("Boiler Make : %s", d.BoilerMake));
    AddValueLine(Lines, Format("Boiler Model : %s", d.BoilerModel));
    if (v.isGasOrOilerBoiler()) {
      // The input holds which edition the declared figure follows: 1 for 2005, 2 for 2009. Another
      // value leaves the edition out of the brackets.
      const int year = D.getAI(AI_MainHeatingSystemInput);
      const QString edition = year == 1   ? QStringLiteral("2005")
                              : year == 2 ? QStringLiteral("2009")
                                          : QString();
      AddValueLine(Lines, Format("Declared SEDBUK : %0.2f (SEDBUK %s)", d.DeclaredSEDBUK, edition));
    }
    // Both keep-hot tables count from 1, so an unset 0 leaves their texts empty.
    static const std::array<const char *, 3> keepHot = {"None", "Timed", "Un-timed"};
    AddValueLine(Lines, Format("Keep-hot facility : %s", TextOf(keepHot, d.SEDBUKKeepHot, 1)));
    static const std::array<const char *, 2> keepHotFuel = {"Main fuel", "Electricity"};
    AddValueLine(Lines, Format("Keep-hot fuel : %s", TextOf(keepHotFuel, d.SEDBUKKeepHotFuel, 1)));
    break;
  }
  case id_FromDatabaseSourceOfBoilerEffs:
    // Heat pumps are tested first because their record is HeatPump2009 and not Boiler. Storage
    // heating gets its summary without an index line. A record that is missing prints index 0.
    if (v.isHeatPump()) {
      AddValueLine(Lines, Format("Index : %d", D.HeatPump2009 ? D.HeatPump2009->Index : 0));
      AddValueLine(Lines, getHeatPumpSummaryStr(D));
    } else if (v.PrimeHeatingGroup == id_Storage) {
      AddValueLine(Lines, getBoilerSummaryStr(D, true));
    } else {
      AddValueLine(Lines, Format("Index : %d", D.Boiler ? D.Boiler->Index : 0));
      AddValueLine(Lines, getBoilerSummaryStr(D, true));
      // The pointer is tested again because the lines above are also written when there is no
      // boiler record.
      if (D.Boiler && D.Boiler->getHasIntegralFGHRInDatabase())
        AddValueLine(Lines, Format("(has integral PFGHRD, index %d)",
                                   int(ValIntViaFloat(D.Boiler->SubsiduaryTypeIndex, false))));
    }
    break;
  case id_SourceOfBoilerEffsDefault:
    AddValueLine(Lines, QStringLiteral("Boiler efficiency taken from values in Table 4."));
    break;
  // With no source defined, a room heater using the manufacturer's figure still has something to
  // declare; any other system gets no efficiency lines here.
  case id_UndefinedSourceOfBoilerEffs:
    if (v.PrimeHeatingGroup == id_Room && v.PrimaryRoomHeatingUseManuSEDBUK)
      AddManufacturerDeclaredLines(
          Lines, QStringLiteral("Primary heating system : manufacturer's declared efficiency"),
          d.PrimaryRoomHeatingBoilerMake, d.PrimaryRoomHeatingBoilerModel,
          d.PrimaryRoomHeatingDeclaredSEDBUK, d.PrimaryRoomHeaterTestMethod);
    break;
  default:
    break;
  }
  // 3. flue and draught
  if (v.SourceOfBoilerEff == id_SourceOfBoilerEffsDefault ||
      v.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK) {
    // Reached for default and declared efficiencies; systems from the database get no flue or
    // draught lines. Code 0 reads "Unknown", and the fanned mark is added whatever the type.
    static const std::array<const char *, 3> flues = {"Unknown", "Open", "Room sealed"};
    QString flue = TextOf(flues, d.zFlueTypeV98);
    if (d.SEDBUKFannedFlue)
      flue += QStringLiteral(" - Fanned");
    AddValueLine(Lines, Format("Flue : %s", flue));
    static const std::array<const char *, 3> draughts = {"Unknown", "Natural", "Fanned"};
    AddValueLine(Lines, Format("Draught : %s", TextOf(draughts, d.DraughtTypeV98)));
    // -1 stands for no range cooker adjustment, so 0 already counts as one and brings both lines.
    if (d.RangeCookerAdj > -1) {
      AddValueLine(Lines,
                   Format("Range cooker emission factor : %0.2f", d.RangeCookerEmissionFactor));
      AddValueLine(Lines, Format("Range cooker heat transfer to water : %0.2f",
                                 d.RangeCookerHeatTransferToWater));
    }
  }
  // 4. wet systems
  if (v.PrimeHeatingGroup == id_Wet) {
    if (const QString emitter = TextOf(EmitterNames, d.WetHeatingEmitter, 1); !emitter.isEmpty())
      AddValueLine(Lines, emitter);
    AddValueLine(Lines, Format("Pump in heated space: %s", YesNo(d.PumpInHeatedSpace)));
    if (fuel == id_HeatingOil_V98FuelID)
      AddValueLine(Lines, Format("Oil Pump in heated space: %s", YesNo(d.OilPumpInHeatedSpace)));
    // Qt's contains minds upper and lower case, so a type name with "condensing" in small letters
    // doesn't match. The two compensators are merged into one answer here.
    if (v.PrimeTypeName().contains(QLatin1String("Condensing")) || v.isHeatPump())
      AddValueLine(Lines,
                   Format("Boiler has load or weather compensator: %s",
                          YesNo(d.CombiWithLoadCompensator || d.CombiWithWeatherCompensator)));
    AddValueLine(Lines, Format("Boiler Interlock: %s", YesNo(d.BoilerInterlock)));
    static const std::array<const char *, 4> flows = {"> 45°C", "> 35°C", "> 35°C & <= 45°C",
                                                      "<= 35°C"};
    // The temperature is stored as text holding a code from 1: "3" becomes index 2 and prints ">
    // 35°C & <= 45°C". Text that gives no valid code ends as "Unknown".
    QString flow = TextOf(flows, int(ValIntViaFloat(D.getAS(AS_DesignFlowTemperature), false)), 1);
    if (flow.isEmpty())
      flow = QStringLiteral("Unknown");
    AddValueLine(Lines, Format("Design flow temperature : %s", flow));
    AddValueLine(Lines, D.getAB(AB_CentralHeatingPump2013)
                            ? QStringLiteral("Central heating pump 2013 or later")
                            : QStringLiteral("Central heating pump pre-2013"));
  }
  // 5. heat pumps
  if (v.isHeatPump())
    AddValueLine(Lines, D.getAB(AB_MCSInstalledHeatPump)
                            ? QStringLiteral("MCS Approved Installer")
                            : QStringLiteral("Not MCS Approved Installer"));
  // 6. solid fuel
  if (GetV98FuelsRecord(fuel).FuelGroup == id_Solid)
    AddValueLine(Lines, Format("Solid fuel room heater is HETAS approved: %s",
                               YesNo(d.isHETASPrimSolidFuelRoomHeater)));
  // 7. the fuel
  AddValueLine(Lines, v.PrimeFuelName());
  // The smoke control area is taken from the dwelling passed in, so for a second main system it is
  // the companion's own setting.
  AddSmokeControlLine(Lines, v.PrimeFuelName(), v.IntSmokelessArea);
  // 8. the controls
  AddInputDataLine(Lines, QStringLiteral("Main heating controls:"), v.PrimeControlsName);
}

// Returns 1 for a refusal as well as for a full listing, so the result can't be used to tell them
// apart.
int GetV99InputDataLines(const TSAP_V99_Dwelling &D, TLines &Lines,
                         const TV99InputDataContext &Context) {
  // Clearing comes before the refusal test, so that neither path leaves lines of an earlier
  // dwelling in a reused list.
  Lines.Clear();
  // a refused dwelling has no figures to list: the listing is the one line of the reason
  if (D.isCalculationRefused()) {
    AddInputDataLine(Lines, RefusedCalculationText(D));
    return 1;
  }
  // The project strings head the listing without captions, and empty ones are skipped so that they
  // leave no gaps.
  for (const QString &text : D.BuildingProjectStrs)
    if (!text.isEmpty())
      AddInputDataLine(Lines, text);
  AddBlankInputDataLine(Lines);
  AddLocationLines(D, Lines, Context);
  AddPropertyLines(D, Lines);
  AddOpeningLines(D, Lines);
  AddOpaqueElementLines(D, Lines);
  AddThermalBridgeLines(D, Lines);
  AddVentilationLines(D, Lines, Context);
  AddHeatingLines(D, Lines);
  AddWaterHeatingLines(D, Lines);
  AddHeatRecoveryLines(D, Lines, Context);
  AddSolarWaterHeatingLines(D, Lines);
  AddLightingAndRenewablesLines(D, Lines);
  AddCoolingLines(D, Lines);
  AddSpecialFeatureLines(D, Lines);
  AddWindAndGenerationLines(D, Lines);
  return 1;
}

// Connects the listing to whoever asks for it through the registered lister.
void RegisterV99InputDataLines(std::function<TV99InputDataContext()> ContextOf) {
  // The provider is moved into the lambda, which keeps it for as long as the lister is registered.
  RegisterV99InputDataLister(
      [ContextOf = std::move(ContextOf)](const TSAP_V99_Dwelling &D, TLines &Lines) {
        // The provider is asked anew for each listing, so the date and revisions are those of that
        // moment. An empty provider gives a default context and is not called, since calling an
        // empty std::function throws.
        GetV99InputDataLines(D, Lines, ContextOf ? ContextOf() : TV99InputDataContext());
      });
}
