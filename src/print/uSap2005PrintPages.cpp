// Sections 14 to 19 of each SAP 2005 worksheet: the inputs behind it (single-document mode only).

#include "Element.h"
#include "OlderGlassElements.h"
#include "OlderProductRecords.h"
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
#include "uSap2005Print.h"

#include <array>

using namespace sap2005print;

namespace {

// Prints the inputs behind a SAP 2005 worksheet: construction elements, living area, cylinder,
// openings, and primary and secondary heating. Each printer calls StartSection, reads a dwelling
// chosen by the current worksheet state, and writes rows at the shared print position. Its bool
// result tells the driver whether the section may stay on this page. Element and opening lists
// come from StatePart, while the figures come from WorksheetDwelling, and the two can be different
// dwellings. Codes with no entry in the name tables print as empty text.
QString TextAt(const char *const *Table, int Size, int Index) {
  return Index >= 0 && Index < Size ? QString::fromUtf8(Table[Index]) : QString();
}

// The stored test method code is the index, so the order must not change: 0 gives BS EN 13229 and
// 4 gives OFS A102.
constexpr const char *TestMethods[] = {"BS EN 13229", "BS EN 13240", "BS EN 14785", "BS EN 13278",
                                       "OFS A102"};
// Indexed by the opening's FaceOfBuilding value, 0 to 10. A new face can only be added at the end
// without renaming existing ones.
constexpr const char *FaceNames[] = {"n/a",        "Front",      "Front Right", "Right",
                                     "Back Right", "Back",       "Back Left",   "Left",
                                     "Front Left", "Left/Right", "Top"};

// Takes the table size from the array itself, so added methods are picked up. Code 5 or -1 gives
// empty text, leaving the label with nothing after it.
QString TestMethodName(int Method) {
  return TextAt(TestMethods, int(std::size(TestMethods)), Method);
}

} // namespace

// Returns the first-on-page flag alone, with no fit test. Once another section has been handled on
// the page the result is false, however much room is left; at the top of a page it is true,
// however long the list.
bool PrintConstructionElements98() {
  StartSection();
  const TSAP_V98_Dwelling &d = WorksheetDwelling();
  const TSAP_Data &data = Data(d);
  PrintSectionHeading(QStringLiteral("Additional information"));
  PrintSectionHeading(QStringLiteral("Construction elements"));
  Header(QStringLiteral("Area"), QStringLiteral("U-value"), QStringLiteral("Perimeter, P/A"));
  Header(QStringLiteral("(m²)"), QStringLiteral("(W/m²K)"), QStringLiteral("(m)"));
  // ForEachElement98 supplies the elements grouped by type and leaves out those with zero UA, so
  // they get no row here.
  ForEachElement98(StatePart(), [](const TElement &el, int type, int) {
    // A perimeter of zero leaves the last column blank. A perimeter of 20 m on a net area of 50 m²
    // prints "20.00, 0.40".
    const double p = el.getPerimeter();
    Line(GetElementTypeName(type), F2(el.getNetArea()), ElementUvalueText(el),
         p > 0 ? Format("%0.2f, %0.2f", p, Over(p, el.getNetArea())) : QString());
    Description(el.Description);
  });
  AdvancePrintLine(1);
  QString source;
  // A user-entered value takes precedence, and the detailing flag is then not looked at.
  if (data.UserSpecifiedHtb) {
    source = Format("Source of HTB : user entered %0.2f", data.UserSpecifiedHtbValue);
  } else {
    // Just one setting counts as robust; any other value prints the "NOT" wording. The Scottish
    // wording depends on the main dwelling's country, not on the dwelling being printed.
    const bool robust = data.AllDetailsAreRobust == id_AllDetailsAreRobust;
    if (Scotland())
      source = robust ? QStringLiteral("Source of HTB : calculated : new dwelling with "
                                       "\"Accredited Construction Details (Scotland)\"")
                      : QStringLiteral("Source of HTB : calculated : dwelling, detailing is NOT "
                                       "\"Accredited Construction Details (Scotland)\"");
    else
      source = robust ? QStringLiteral(
                            "Source of HTB : calculated : new dwelling with \"Robust Detailing\"")
                      : QStringLiteral(
                            "Source of HTB : calculated : dwelling, detailing is NOT \"Robust\"");
  }
  Line(source);
  AdvancePrintLine(1);
  return PrintState().FirstOnPage;
}

bool PrintDimensionsDetails98() {
  StartSection();
  PrintSectionHeading(QStringLiteral("Dimensions"));
  Line(Entry(215), F2(Data(WorksheetDwelling()).LivingArea));
  return EndSection();
}

bool PrintWaterHeatingDetails98() {
  StartSection();
  const TSAP_V98_Dwelling &d = WorksheetDwelling();
  const TSAP_Data &data = Data(d);
  PrintSectionHeading(QStringLiteral("Water heating energy requirements"));
  // The first value is true only if the hot water source is not instantaneous and NoCylinder is
  // false. The shared routine composes the rows, and the callback sends them through Line so that
  // they use this section's layout.
  PrintCylinderDetailRows({!IsInstantHotWater(V9x(d).HotWaterSource) && !NoCylinder(d),
                           data.HotWaterTankInsulationThickness, data.HotWaterTankInsulationType,
                           data.TankHeater, data.InsulatedPrimary, data.zCylinderStat,
                           data.OffPeakElecImmers},
                          [](const QString &Label, const QString &Value) { Line(Label, Value); });
  return EndSection();
}

// Lists the openings on a page of their own, or in selector mode. Otherwise it prints nothing and
// returns false, because fits is never set. The row list lets a long table carry on over several
// pages.
bool PrintOpenings98(int Page) {
  TPrintState &s = PrintState();
  StartSection();
  // The columns are shared print state, so they are saved before being moved for this table and
  // put back on both paths before returning.
  const std::array<double, 19> saved = s.Columns;
  const double right = s.PageWidthInches - RightMarginInches(false);
  // Widths are measured from sample texts in the current font, working back from the right margin.
  // Columns 1 and 2 start at the same place because the first value of these rows is left empty.
  SAPColumn(1) = SAPColumn(2) =
      right - PrintTextWidth(QStringLiteral("South/WestxxMetal 12mm thermal breakxxAir "
                                            "GapmmxxUvaluexxXXX"));
  SAPColumn(3) = SAPColumn(2) + PrintTextWidth(QStringLiteral("South/Westxx"));
  SAPColumn(4) = SAPColumn(3) + PrintTextWidth(QStringLiteral("Metal 12mm thermal breakxx"));
  SAPColumn(5) = SAPColumn(4) + PrintTextWidth(QStringLiteral("Air Gapxx"));
  bool fits = false;
  if (s.FirstOnPage || s.SelectorMode) {
    const TSAP_V98_Dwelling &d = StatePart();
    const int state = s.WorksheetState;
    PrintSectionHeading(QStringLiteral("Windows, doors and rooflights"));
    PrintWorksheetValueLine({}, {}, QStringLiteral("Orientation"), QStringLiteral("Frame type"),
                            QStringLiteral("Air gap"), QStringLiteral("U-value"), false, true, {});
    PrintWorksheetValueLine({}, {}, {}, {}, {}, QStringLiteral("(W/m²K)"), false, true, {});
    AdvancePrintLine(1);
    TContinuedRows rows(s.SectionStateList(4), Page);
    ForEachOpening98(d, [&](const TGlassElementV98 &g, const TElement &, int kind, int type, int e,
                            int o) {
      // The key joins page, kind, type, element position, opening position and state, so two
      // openings with identical data still have separate keys. The return below leaves only the
      // callback, and the walk goes on to the next opening.
      const QString key = OpeningRowKey99(rows.Page(), kind, type, e, o, state);
      if (!rows.Wanted(key))
        return;
      PrintWorksheetValueLine(OpeningName(d, g), {},
                              TextAt(FaceNames, int(std::size(FaceNames)), int(g.FaceOfBuilding)),
                              OpeningFrameName(int(g.Frame)), g.getAirGapDescription(),
                              F2(g.GetGlassUvalue(true)), true, false, {});
      // The description belongs to the row, so the key is recorded only after both have been
      // printed.
      Description(g.Description);
      rows.Placed(key);
    });
    // Uses the plain fit test, not FitsOrFirst, so a table that reaches the page bottom reports
    // false even though it began the page.
    fits = FitTest();
  }
  s.Columns = saved;
  return fits;
}

// Prints the primary system, then where its efficiency came from, then the efficiencies, response
// and controls. Community schemes have no sub-group or system line, and name a CHP fuel only when
// some heat comes from CHP.
bool PrintPrimaryHeatingDetails98() {
  StartSection();
  const TSAP_V98_Dwelling &d = WorksheetDwelling();
  const TSAP_Data &data = Data(d);
  const TSAP_V9x_Data &v9x = V9x(d);
  const bool community = Community(d);
  PrintSectionHeading(QStringLiteral("Primary space heating"));
  Line(Format("Group : %s", HeatingGroupName(v9x.PrimeHeatingGroup)));
  Line(Format("Fuel : %s", v9x.PrimeFuelName()));
  if (community && data.FractionHeatFromCHP != 0)
    Line(Format("CHP Fuel : %s", data.CHPFuelName));
  if (!community) {
    Line(Format("Sub-group : %s", v9x.PrimeSubGroupName));
    Line(Format("System : %s", v9x.PrimeTypeName()));
  }
  switch (v9x.SourceOfBoilerEff) {
  case id_SourceOfBoilerEffsSEDBUK:
    Line(QStringLiteral("Boiler efficiency based on manufacturer's declared SEDBUK value."));
    Line(Format("Boiler Make : %s", data.BoilerMake));
    Line(Format("Boiler Model : %s", data.BoilerModel));
    Line(Format("Declared SEDBUK : %0.2f", data.DeclaredSEDBUK));
    break;
  case id_FromDatabaseSourceOfBoilerEffs:
    // Both records are needed because the lines below read through both pointers. If either is
    // absent, no source of efficiency is printed.
    if (d.Boiler && d.BoilerMaker) {
      Line(Format("Boiler efficiency based on BRE Boiler Database, date %s.",
                  GetPCDBRevisionDateAsStr(d.getSAPVersion())));
      // Age is measured against Sap2005PrintNow, so a clock set by SetSap2005PrintClock changes
      // the outcome. At 11 whole months nothing is added; at 12 the bold line appears. A revision
      // of zero or less skips the check.
      const TDateTime revision = GetPCDBRevisionDate(d.getSAPVersion());
      if (revision > 0) {
        // Whole months between the database's date and now, shown once a year has passed.
        const int months =
            WholeMonthsBetween(DateTimeToQDateTime(revision).date(), Sap2005PrintNow().date());
        if (months >= 12)
          BoldLine(Format("The BRE Boiler Database is %d months out of data.", months));
      }
      Line(Format("Index : %d", d.Boiler->Index));
      Line(Format("Manufacturer : %s / %s", d.BoilerMaker->Name, d.Boiler->Manu));
      Line(Format("Model : %s / %s", d.Boiler->Model, d.Boiler->Quaifier));
    }
    break;
  case id_SourceOfBoilerEffsDefault:
    Line(QStringLiteral("Boiler efficiency taken from values in Table 4."));
    break;
  default:
    // Any other source prints details only when the manufacturer's figure is in use; otherwise the
    // section goes straight on to the efficiencies.
    if (v9x.PrimaryRoomHeatingUseManuSEDBUK) {
      Line(QStringLiteral("Boiler efficiency based on manufacturer's declared efficiency."));
      Line(Format("Boiler Make : %s", data.PrimaryRoomHeatingBoilerMake));
      Line(Format("Boiler Model : %s", data.PrimaryRoomHeatingBoilerModel));
      Line(Format("Declared efficiency : %0.2f", data.PrimaryRoomHeatingDeclaredSEDBUK));
      Line(Format("BS Test Method : %s", TestMethodName(data.PrimaryRoomHeaterTestMethod)));
    }
    break;
  }
  // Community schemes show box 82 under a worksheet label; other systems show box 83 as a
  // percentage.
  if (community)
    Line(Entry(254), F2(data.Box[82]));
  else
    Line(QStringLiteral("Space heating efficiency (%)"), F2(data.Box[83]));
  Line(QStringLiteral("Water heating efficiency (%)"), F2(data.PrimeWaterEff));
  Line(Entry(206), D(data.PrimTable4HeatingType));
  Line(Entry(207), F2(data.PrimeResponc));
  Line(Entry(208), D(data.PrimeNumberOfPumps));
  // The label is the whole message, so it appears only for fan-assisted systems and has no value
  // beside it.
  if (data.PrimeFanAssisted)
    Line(Entry(210));
  Line(Format("%s%s", Entry(211), v9x.PrimeControlsName));
  Line(Entry(212), D(data.PrimeControl));
  Line(Entry(213), F2(data.PrimeControlEff));
  Line(Entry(214), F2(data.PrimeControlTemp));
  return EndSection();
}

bool PrintSecondaryHeatingDetails98() {
  StartSection();
  const TSAP_V98_Dwelling &d = WorksheetDwelling();
  const TSAP_Data &data = Data(d);
  const TSAP_V9x_Data &v9x = V9x(d);
  // With no secondary heating there is no heading and no blank line, so no space is used. The
  // driver still clears the first-on-page flag afterwards, as the section was not skipped.
  if (data.SecondFraction == 0)
    return FitsOrFirst();
  PrintSectionHeading(QStringLiteral("Secondary space heating"));
  Line(Format("Group : %s", HeatingGroupName(v9x.SecondHeatingGroup)));
  Line(Format("Fuel : %s", v9x.SecondFuelName));
  Line(Format("Sub-group : %s", v9x.SecondSubGroupName));
  Line(Format("System : %s", v9x.SecondTypeName));
  // The manufacturer's details take the place of the box 84 efficiency, so just one of the two is
  // printed.
  if (data.SecondHeatingUseManuSEDBUK) {
    Line(QStringLiteral("Boiler efficiency based on manufacturer's declared efficiency."));
    Line(Format("Boiler Make : %s", data.SecondHeatingBoilerMake));
    Line(Format("Boiler Model : %s", data.SecondHeatingBoilerModel));
    Line(Format("Declared efficiency : %0.2f", data.SecondHeatingDeclaredSEDBUK));
    Line(Format("BS Test Method : %s", TestMethodName(data.SecondHeaterTestMethod)));
  } else {
    Line(QStringLiteral("Space heating efficiency (%)"), F2(data.Box[84]));
  }
  Line(Entry(206), D(data.SecondTable4HeatingType));
  Line(Entry(207), F2(data.SecondResponc));
  Line(Entry(208), D(data.SecondNumberOfPumps));
  Line(Entry(209), D(data.SecondNumberOfBoilers));
  if (data.SecondFanAssisted)
    Line(Entry(210));
  Line(Format("%s%s", Entry(211), v9x.SecondControlsName));
  Line(Entry(212), D(data.SecondControl));
  Line(Entry(213), F2(data.SecondControlEff));
  Line(Entry(214), F2(data.SecondControlTemp));
  return EndSection();
}
