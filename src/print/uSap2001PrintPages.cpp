// Sections 13 to 18 of the SAP 2001 print: the inputs behind the worksheet.

#include "Element.h"
#include "OlderGlassElements.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uBoilerMakerRecord.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPostcodeDistricts.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uSAPPageParts.h"
#include "uSAPRowKeys.h"
#include "uSap2001Print.h"
#include "uSap2005ListingNames.h"

#include <array>

using namespace sap2001print;

namespace {

QString D(int v) {
  return Format("%d", v);
}

// An index outside 0 to Size - 1 gives a null string instead of a read past the table, so callers
// can pass an enum or stored code without checking it first.
QString TextAt(const char *const *Table, int Size, int Index) {
  return Index >= 0 && Index < Size ? QString::fromUtf8(Table[Index]) : QString();
}

// Indexed directly by the numeric value of an opening's Orientation, so the order here must match
// that enum. The eleven entries cover 0 to 10: 1 is North, 9 is East/West, and both ends read
// "n/a".
constexpr const char *OrientationNames[] = {"n/a",       "North",     "NorthEast", "East",
                                            "SouthEast", "South",     "SouthWest", "West",
                                            "NorthWest", "East/West", "n/a"};
// The empty entry at 0 lets the stored codes 1 to 4 index the table without an offset.
constexpr const char *IrishSystems[] = {
    "",
    "Standard gas or oil-fired radiator or warm air system; gas, oil or direct electric room "
    "heater system.",
    "Solid-fuel fired radiator based system with boiler external to heated space; Electricaire or "
    "equivalent warm-air system.",
    "Solid-fuel based systems with boiler within heated space. Fan-assisted electric storage "
    "heaters.",
    "Electric storage heater systems (other than fan-assisted); under floor heating."};
constexpr const char *IrishControls[] = {
    "", "Basic controls e.g. single room thermostat plus timer.",
    "Thermostatic radiator valve control or similar.",
    "Full time and temperature zone control (at least two zones)."};

// Outside their tables the Southern Ireland codes read as not given.
QString IrishText(const char *const *Table, int Size, int Index) {
  // Code 0 is turned away before the lookup, and a code past the end comes back empty from TextAt,
  // so both end as "not given". With the five entries of IrishSystems, 4 is the last code that
  // gives a description and 5 gives "not given".
  const QString text = Index >= 1 ? TextAt(Table, Size, Index) : QString();
  return text.isEmpty() ? QStringLiteral("not given") : text;
}

// Either test alone is enough to rule a cylinder out: an instant water source, or a source, combi
// type and tank volume that the second helper classes as having none.
bool HasCylinder(const TDwelling &d) {
  return !IsInstantHotWater(d.HotWaterSource) &&
         !IsWithoutHotWaterCylinder(d.HotWaterSource, d.CombiBoilerType, 0, d.TankVolumeReal, 0);
}

} // namespace

// The result is FirstOnPage itself, not a measure of the room left, so this section reports a fit
// only when it starts a page, however short it is.
bool PrintConstructionElements2001() {
  PrintSectionHeading(QStringLiteral("Additional information"));
  PrintSectionHeading(QStringLiteral("Construction elements"));
  Row({}, QStringLiteral("Area"), QStringLiteral("U-value"), QStringLiteral("Perimeter, P/A"));
  Row({}, QStringLiteral("(m²)"), QStringLiteral("(W/m²K)"), QStringLiteral("(m)"));
  ForEachElement2001([](const TElement &el, int type, int) {
    // The last column holds the perimeter and its ratio to net area, and stays blank when there is
    // no perimeter. A perimeter of 20 on a net area of 50 prints "20.00, 0.40".
    const double p = el.getPerimeter();
    Row(GetElementTypeName(type), F2(el.getNetArea()), ElementUvalueText(el),
        p > 0 ? Format("%0.2f, %0.2f", p, Over(p, el.getNetArea())) : QString());
    Description(el.Description);
  });
  AdvancePrintLine(1);
  return PrintState().FirstOnPage;
}

bool PrintDimensionsDetails2001() {
  PrintSectionHeading(QStringLiteral("Dimensions"));
  Row(Entry(215), F2(Dwelling().LivingArea));
  AdvancePrintLine(1);
  return FitsOrFirst();
}

bool PrintWaterHeatingDetails2001() {
  const TDwelling &d = Dwelling();
  PrintSectionHeading(QStringLiteral("Water heating energy requirements"));
  // The braced values are matched by position, so their order must follow the fields
  // PrintCylinderDetailRows expects. The callback places each label and value through Row, which
  // keeps them on this print's columns.
  PrintCylinderDetailRows({HasCylinder(d), d.InsulationThickness, d.InsulationType, d.TankHeater,
                           d.InsulatedPrimary, d.zCylinderStat, d.OffPeakElecImmers},
                          [](const QString &Label, const QString &Value) { Row(Label, Value); });
  AdvancePrintLine(1);
  return FitsOrFirst();
}

// Lists the openings under a column layout of its own and can carry the list over several pages.
// Unless the section starts a page or is in selector mode, it draws nothing and returns false.
bool PrintOpenings2001(int Page) {
  TPrintState &s = PrintState();
  // The columns are shared print state. RunSection resets columns 1 to 5 for each section but not
  // column 0, so without the restore at the end the left edge set here would carry over into later
  // sections.
  const std::array<double, 19> saved = s.Columns;
  SAPColumn(0) = LeftMarginInches(false);
  // The font has to be set before the columns are placed, because the widths below are measured
  // from sample text in the current font.
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  const double right = s.PageWidthInches - RightMarginInches(false);
  // The table is placed from the right margin: the full sample row, with x's as padding, is
  // measured back from it, and each later column adds the width of its own part of that sample.
  // Columns 1 and 2 coincide because the rows leave the second text empty.
  SAPColumn(1) = SAPColumn(2) =
      right - PrintTextWidth(QStringLiteral("South/WestxxMetal 12mm thermal breakxxAir "
                                            "GapmmxxUvaluexxXXX"));
  SAPColumn(3) = SAPColumn(2) + PrintTextWidth(QStringLiteral("South/Westxx"));
  SAPColumn(4) = SAPColumn(3) + PrintTextWidth(QStringLiteral("Metal 12mm thermal breakxx"));
  SAPColumn(5) = SAPColumn(4) + PrintTextWidth(QStringLiteral("Air Gapxx"));
  bool fits = false;
  if (s.FirstOnPage || s.SelectorMode) {
    PrintSectionHeading(QStringLiteral("Windows, doors and rooflights"));
    PrintWorksheetValueLine({}, {}, QStringLiteral("Orientation"), QStringLiteral("Frame type"),
                            QStringLiteral("Air gap"), QStringLiteral("U-value"), false, true, {});
    PrintWorksheetValueLine({}, {}, {}, {}, {}, QStringLiteral("(W/m²K)"), false, true, {});
    AdvancePrintLine(1);
    TContinuedRows rows(s.SectionStateList(3), Page);
    ForEachOpening2001([&](const TGlassElementOld &g, int kind, int type, int e, int o) {
      // The key is built from the opening's kind, type and collection positions, so it identifies
      // the same opening each time the list is walked. ForEachOpening2001 must therefore keep its
      // order and indices stable between pages.
      const QString key = OpeningRowKey2001(rows.Page(), kind, type, e, o);
      if (!rows.Wanted(key))
        return;
      PrintWorksheetValueLine(
          Format("%s%s", g.getGlassElementTypeName(), g.getzGlassElementName(true)), {},
          TextAt(OrientationNames, int(std::size(OrientationNames)), int(g.Orientation)),
          OpeningFrameName(int(g.Frame)), g.getAirGapDescription(), F2(g.getGlassUvalue()), true,
          false, {});
      Description(g.Description);
      // Marked as placed only after the description has been drawn, so the row and its description
      // count as one unit.
      rows.Placed(key);
    });
    // Being first on the page is not accepted as a fit here, unlike in FitsOrFirst, so a list that
    // runs past the bottom reports false.
    fits = FitTest();
  }
  s.Columns = saved;
  return fits;
}

// Southern Ireland dwellings take a short route with two coded descriptions and return early. The
// others get group and fuel, the source of the efficiency, and then the worksheet entries.
bool PrintPrimaryHeatingDetails2001() {
  TPrintState &s = PrintState();
  const TDwelling &d = Dwelling();
  PrintSectionHeading(QStringLiteral("Primary space heating"));
  if (SouthernIreland()) {
    Row(Format("Heating system : %s",
               IrishText(IrishSystems, int(std::size(IrishSystems)), d.SI_HeatingSystem)));
    Row(Format("Heating controls : %s",
               IrishText(IrishControls, int(std::size(IrishControls)), d.SI_HeatingControls)));
    AdvancePrintLine(1);
    return FitsOrFirst();
  }
  // Community schemes have no sub-group or system rows, and their efficiency row comes from box 76
  // instead of box 77.
  const bool community = d.PrimeHeatingGroup == id_zCommunityHeatingscheme;
  Row(Format("Group : %s", HeatingGroupName(d.PrimeHeatingGroup)));
  Row(Format("Fuel : %s", d.PrimeFuelName));
  if (community && d.FractionHeatFromCHP != 0)
    Row(Format("CHP Fuel : %s", d.CHPFuelName));
  if (!community) {
    Row(Format("Sub-group : %s", d.PrimeSubGroupName));
    Row(Format("System : %s", d.PrimeTypeName));
  }
  // Each source of the boiler efficiency prints its own evidence. A source not listed prints none,
  // and the efficiency rows below still follow.
  switch (d.SourceOfBoilerEff) {
  case id_SourceOfBoilerEffsSEDBUK:
    Row(QStringLiteral("Boiler efficiency based on manufacturer's declared SEDBUK value."));
    Row(Format("Boiler Make : %s", d.BoilerMake));
    Row(Format("Boiler Model : %s", d.BoilerModel));
    Row(Format("Declared SEDBUK : %0.2f", d.DeclaredSEDBUK));
    break;
  case id_FromDatabaseSourceOfBoilerEffs:
    // Both records are dereferenced in this block, so if either is null all the database rows are
    // left out, including the date.
    if (d.Boiler && d.BoilerMaker) {
      Row(Format("Boiler efficiency based on BRE Boiler Database, date %s.",
                 GetPCDBRevisionDateAsStr(970)));
      const TDateTime revision = GetPCDBRevisionDate(970);
      if (revision > 0) {
        // Whole months between the database's date and now, shown once a year has passed.
        const int months =
            WholeMonthsBetween(DateTimeToQDateTime(revision).date(), Sap2001PrintNow().date());
        // For a database dated 15 March 2004, a print on 14 March 2005 counts 11 months and shows
        // no warning, while one on 15 March counts 12 and does. A revision of zero or less never
        // gets this far.
        if (months >= 12) {
          BoldRow(Format("The BRE Boiler Database is %d months out of data.", months));
        }
      }
      Row(Format("Index : %d", d.Boiler->Index));
      Row(Format("Manufacturer : %s / %s", d.BoilerMaker->Name, d.Boiler->Manu));
      Row(Format("Model : %s / %s", d.Boiler->Model, d.Boiler->Quaifier));
    }
    break;
  case id_SourceOfBoilerEffsDefault:
    Row(QStringLiteral("Boiler efficiency taken from values in Table 4."));
    break;
  default:
    break;
  }
  if (community)
    Row(Entry(254), F2(BoxValue(76)));
  else
    Row(QStringLiteral("Space heating efficiency (%)"), F2(BoxValue(77)));
  Row(QStringLiteral("Water heating efficiency (%)"), F2(d.PrimeWaterEff));
  Row(Entry(206), D(d.PrimTable4HeatingType));
  Row(Entry(207), F2(d.PrimeResponc));
  Row(Entry(208), D(d.PrimeNumberOfPumps));
  // This row is a label with no value: its presence is the whole message, so it is dropped when
  // there is no fan.
  if (d.PrimeFanAssisted)
    Row(Entry(210));
  Row(Format("%s%s", Entry(211), d.PrimeControlsName));
  Row(Entry(212), D(d.PrimeControl));
  Row(Entry(213), F2(d.PrimeControlEff));
  Row(Entry(214), F2(d.PrimeControlTemp));
  AdvancePrintLine(1);
  (void)s;
  return FitsOrFirst();
}

bool PrintSecondaryHeatingDetails2001() {
  const TDwelling &d = Dwelling();
  // With no secondary share, nothing is drawn and the unchanged position is judged as it stands.
  // The comparison is exact, so even a tiny fraction prints the whole section.
  if (d.SecondFraction == 0)
    return FitsOrFirst();
  PrintSectionHeading(QStringLiteral("Secondary space heating"));
  Row(Format("Group : %s", HeatingGroupName(d.SecondHeatingGroup)));
  Row(Format("Fuel : %s", d.SecondFuelName));
  Row(Format("Sub-group : %s", d.SecondSubGroupName));
  Row(Format("System : %s", d.SecondTypeName));
  Row(QStringLiteral("Space heating efficiency (%)"), F2(BoxValue(78)));
  Row(Entry(206), D(d.SecondTable4HeatingType));
  Row(Entry(207), F2(d.SecondResponc));
  Row(Entry(208), D(d.SecondNumberOfPumps));
  Row(Entry(209), D(d.SecondNumberOfBoilers));
  if (d.SecondFanAssisted)
    Row(Entry(210));
  Row(Format("%s%s", Entry(211), d.SecondControlsName));
  Row(Entry(212), D(d.SecondControl));
  Row(Entry(213), F2(d.SecondControlEff));
  Row(Entry(214), F2(d.SecondControlTemp));
  AdvancePrintLine(1);
  return FitsOrFirst();
}
