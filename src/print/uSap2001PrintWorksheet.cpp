// Sections 1 to 12 of the SAP 2001 print: the worksheet with its Southern Ireland variants.

#include "Element.h"
#include "OlderFuelTable.h"
#include "OlderGlassElements.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPrinting.h"
#include "uQelSingle.h"
#include "uSAPPageParts.h"
#include "uSAPRowKeys.h"
#include "uSap2001Print.h"
#include "uUvalueReportItems.h"

using namespace sap2001print;

namespace {

// Boxes are numbered worksheet results worked out before printing. The printers read them through
// this short name and do little arithmetic beyond the products shown in the energy columns.
double B(int n) {
  return BoxValue(n);
}

QString F0(double v) {
  return Format("%0.0f", v);
}

QString F1(double v) {
  return Format("%0.1f", v);
}

QString D(int v) {
  return Format("%d", v);
}

// Community schemes number the boxes from 76 upwards differently from individual heating, so
// sections 9, 10 and 12 all branch on this test before they read those boxes.
bool Community(const TDwelling &d) {
  return d.PrimeHeatingGroup == id_zCommunityHeatingscheme;
}

// The zeros fill the arguments this print has no value for. The water heating and fuel cost
// sections both ask here, so they agree on whether storage rows and storage tariffs apply.
bool NoCylinder(const TDwelling &d) {
  return IsWithoutHotWaterCylinder(d.HotWaterSource, d.CombiBoilerType, 0, d.TankVolumeReal, 0);
}

// Takes the country from the current dwelling, not from an argument, so it matches the callers
// only while they print that same dwelling.
double Price(int Fuel) {
  return GetOldFuelUnitPrice(Fuel, Dwelling().Country);
}

// The heading is drawn only when the setting asks for it, on page 1 of a real page pass. Counting
// passes and the selector mode leave it out.
void CompanyDetailsOnPageOne(int Page) {
  const TPrintState &s = PrintState();
  if (QelSettings().PrintHeader && !s.CountingOnly && !s.SelectorMode && Page == 1)
    PrintCompanyDetails();
}

// A summary under a continued table that must not split from its last rows: laid out once,
// on the first page with room, which is also the page a page pass draws it on.
bool SummaryWanted(int StateInt, int Page, bool RoomLeft) {
  // The state integer remembers where the summary went. The sections below read a negative value
  // after this call as "not laid out on any page yet".
  return BlockWanted(PrintState().SectionStateInt(StateInt), Page, RoomLeft);
}

// Gives the lowest start position from which the given number of lines still ends above the page
// bottom. With a bottom at 11 inches and lines of 0.2 inches, 4 lines must start at 10.2 or
// higher.
double RoomBelow(int Lines) {
  const TPrintState &s = PrintState();
  return s.PageBottomInches - Lines * s.LineHeight;
}

} // namespace

// Besides its table, this printer sets up the report: page heading, font and line height.
// RoomBelow works with that line height, so the later continued sections depend on it. In selector
// mode the heading is skipped and the font and line height stay as they were.
bool PrintOverallDimensions2001(int Page) {
  TPrintState &s = PrintState();
  const TDwelling &d = Dwelling();
  if (!s.SelectorMode) {
    CompanyDetailsOnPageOne(Page);
    PrintProjectInformationHeader(true, 0);
    // The font must be set before the text is measured, or the line height would belong to
    // whichever font was active before.
    SetPrintFont(PrintFont());
    s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  }
  PrintSectionHeading(QStringLiteral("1. Overall dwelling dimensions"));
  Row({}, QStringLiteral("Area"), QStringLiteral("Av. Storey"), QStringLiteral("Volume"));
  Row({}, QStringLiteral("(m²)"), QStringLiteral("height (m)"), QStringLiteral("(m³)"));
  // Storeys count from 1, so storey 3 takes label 103 and index 3 of the arrays. Unused storeys
  // are still printed, with whatever their values hold.
  for (int n = 1; n <= 4; ++n)
    Row(Entry(100 + n), F2(d.FloorArea[n]), F2(d.RoomHeight[n]), F2(d.Volume[n]));
  Row(Entry(105), F2(d.TotalFloorArea));
  Row(Entry(106), {}, {}, F2(d.DwellingVolume));
  AdvancePrintLine(1);
  return FitsOrFirst();
}

namespace {

// Prints the openings in m³ per hour first, then the air change rate. Counts come from the
// ventilation inputs, and the products come from the boxes, not from multiplying here.
void VentilationOtherCountries(const TDwelling &d) {
  PrintSectionHeading(QStringLiteral("2. Ventilation rate"));
  Row({}, {}, {}, QStringLiteral("m³ per hour"));
  Row(Entry(107), F0(d.VentValues[1]), QStringLiteral("x  40"), F2(B(1)));
  Row(Entry(108), F0(d.VentValues[2]), QStringLiteral("x  20"), F2(B(2)));
  Row(Entry(109), F0(d.VentValues[3]), QStringLiteral("x  10"), F2(B(3)));
  Row(QStringLiteral("Other"), {}, QStringLiteral("x  10"), F2(B(137)));
  AdvancePrintLine(1);
  Row({}, {}, {}, QStringLiteral("Air changes per hour"));
  Row(Entry(110), {}, {}, F2(B(4)));
  // A pressure test result replaces the whole estimate built from storeys, construction, floor,
  // lobby and draught stripping. The rows for boxes 5 to 11 therefore appear only without a test,
  // and box 13 follows in both cases.
  if (d.PressTest == id_PressTest) {
    Row(Entry(111), {}, {}, F2(d.VentValues[7]));
  } else {
    Row(Entry(113), F0(B(5)));
    Row(Entry(114), {}, {}, F2(B(6)));
    Row(Entry(d.ConstructionType == id_Masonry ? 116 : 115), {}, {}, F2(B(7)));
    // A floor that is not timber adds no infiltration row at all, while the two timber kinds
    // differ only in their label.
    if (d.FloorType != id_NonTimber) {
      // An undefined floor type has no label of its own: the row keeps its value.
      const QString label = d.FloorType == id_UnsealedTimber ? Entry(117)
                            : d.FloorType == id_SealedTimber ? Entry(118)
                                                             : QStringLiteral("Floor");
      Row(label, {}, {}, F2(B(8)));
    }
    Row(Entry(d.DraughtLobby == id_DraughtLobby ? 189 : 119), {}, {}, F2(B(9)));
    Row(Entry(120), {}, F2(B(10)));
    Row(Entry(121), {}, {}, F2(B(11)));
  }
  Row(Entry(112), {}, {}, F2(B(13)));
  Row(Entry(122), F2(B(14)));
  Row(Entry(123), F2(B(15)));
  // The type of ventilation is printed as a label without a value. An unknown type gets a plain
  // text, so the gap shows on the page and the rows after it still print.
  switch (d.VentType) {
  case id_Natural:
    Row(Entry(126));
    break;
  case id_MechNoRecover:
    Row(Entry(125));
    break;
  case id_MechWithRecover:
    Row(Entry(124));
    break;
  default:
    Row(QStringLiteral("Ventilation type not given"));
    break;
  }
  // Box 17 belongs to natural ventilation only, whereas box 19 below closes the section for every
  // type.
  if (d.VentType == id_Natural)
    Row(Entry(188), {}, {}, F2(B(17)));
  Row(Entry(127), {}, {}, F2(B(19)));
}

// Carries number 3 because the Irish worksheet puts fabric losses at number 2. Most values come
// from the separate SI fields, but the height effect and the two shelter rows share boxes 6, 14
// and 15 with the other countries.
void VentilationSouthernIreland(const TDwelling &d) {
  PrintSectionHeading(QStringLiteral("3. Rate of heat losses due to ventilation"));
  AdvancePrintLine(0.5);
  Row(QStringLiteral("a) Basic air change rate"));
  // Any other construction type leaves the word out. The row and its value are still printed, so
  // the total below can be followed.
  const QString construction = d.ConstructionType == id_Masonry       ? QStringLiteral("Standard")
                               : d.ConstructionType == id_TimberFrame ? QStringLiteral("\"Sealed\"")
                                                                      : QString();
  Row(QStringLiteral("i) effect of type of construction ") + construction, {}, {}, F2(d.SI_Box32));
  // The value comes ready from box 6. By the formula in the label, a three-storey dwelling gives
  // (3 - 1) x 0.1 = 0.20.
  Row(QStringLiteral("ii) effect of height ((no. of storeys - 1) x 0.1) ach"), {}, {}, F2(B(6)));
  Row(QStringLiteral("iii) suspended timber floor:- (0.1/no. of storeys) ach"), {}, {},
      F2(d.SI_Box34));
  Row(QStringLiteral("Total basic air change rate"), {}, {}, F2(d.SI_Box35));
  AdvancePrintLine(0.5);
  Row(QStringLiteral("b) Effect of flues, vents, fans etc."), {}, {},
      QStringLiteral("m³ per hour"));
  Row(QStringLiteral("Number of large flues/chimneys"), F0(d.VentValues[1]), QStringLiteral("x 40"),
      F2(d.SI_Box36));
  Row(QStringLiteral("Number of small flues"), F0(d.VentValues[2]), QStringLiteral("x 20"),
      F2(d.SI_Box37));
  Row(QStringLiteral("Number of permanent vents"));
  Row(QStringLiteral("Large (opening > 5000mm²)"), D(d.SI_NumberOfLargePermanentVents),
      QStringLiteral("x 15"), F2(d.SI_Box38));
  Row(QStringLiteral("Small (opening < 5000mm²)"), D(d.SI_NumberOfSmallPermanentVents),
      QStringLiteral("x 8"), F2(d.SI_Box39));
  Row(QStringLiteral("Number of passive vents"), F0(d.VentValues[3]), QStringLiteral("x 10"),
      F2(d.SI_Box40));
  Row(QStringLiteral("Number of fans"), D(d.SI_NumberOfFans), QStringLiteral("x 10"),
      F2(d.SI_Box41));
  Row(QStringLiteral("No. of ext. doors without draught lobby"),
      D(d.SI_NumberOfExtDoorsWithoutDraughtLobbies), QStringLiteral("x 10"), F2(d.SI_Box42));
  Row(QStringLiteral("Total air change rate due to chimneys, flues, vents, fans, etc. (ach)"), {},
      {}, F2(d.SI_Box43));
  AdvancePrintLine(0.5);
  Row(QStringLiteral("Gross air change rate"), {}, {}, F2(d.SI_Box44));
  Row(QStringLiteral("Adjustment for degree of shelter"));
  Row(QStringLiteral("No. of sides sheltered"), {}, {}, F2(B(14)));
  Row(QStringLiteral("Shelter factor"), {}, {}, F2(B(15)));
  Row(QStringLiteral("Adjusted air change rate"), {}, {}, F2(d.SI_Box47));
  Row(QStringLiteral("Effective air change rate (allowing for occupant controlled ventilation)"),
      {}, {}, F2(d.SI_Box48));
  Row(QStringLiteral("Rate of heat loss due to ventilation"), {}, {}, F2(d.SI_Box49));
  Row(QStringLiteral("Specific heat loss - fabric and infiltration"), {}, {}, F2(d.SI_Box50));
}

} // namespace

bool PrintVentilationRate2001() {
  const TDwelling &d = Dwelling();
  if (SouthernIreland())
    VentilationSouthernIreland(d);
  else
    VentilationOtherCountries(d);
  AdvancePrintLine(1);
  return FitsOrFirst();
}

// Prints one row per opening and element, continued over as many pages as needed, then a summary
// that must stay in one piece. Row keys and the state integer carry the progress from one call to
// the next, so the function is called again for each page.
bool PrintHeatLosses2001(int Page) {
  TPrintState &s = PrintState();
  // The table has to begin its page. Returning false before anything is drawn asks for a new page,
  // and selector mode, which has no such paging, skips the test.
  if (!s.FirstOnPage && !s.SelectorMode)
    return false;
  const TDwelling &d = Dwelling();
  const bool irish = SouthernIreland();
  PrintSectionHeading(irish ? QStringLiteral("2. Rate of heat losses through the building fabric")
                            : QStringLiteral("3. Heat losses and heat loss parameter"));
  Row({}, QStringLiteral("Area"), QStringLiteral("U-value"), QStringLiteral("A x U"));
  Row({}, QStringLiteral("(m²)"), QStringLiteral("(W/m²K)"), QStringLiteral("(W/K)"));
  // State list 1 holds the keys of the rows already given a page. The solar gains section uses
  // list 2, so the two tables continue independently of each other.
  TContinuedRows rows(s.SectionStateList(1), Page);
  ForEachOpening2001([&](const TGlassElementOld &g, int kind, int type, int e, int o) {
    // The key is built from the page and the position of the opening in the walk. Changing the
    // walk order between the counting and the page pass would put rows on the wrong page.
    const QString key = OpeningRowKey2001(rows.Page(), kind, type, e, o);
    if (!rows.Wanted(key))
      return;
    // Glazing outside Southern Ireland gets the 0.9 factor in both the U-value text and the
    // product, so the row still adds up. A window with a U-value of 2.00 and a product of 20.00
    // shows "0.9 x 2.00" and 18.00; in Southern Ireland it shows 2.00 and 20.00.
    QString u = F2(g.getGlassFactoredUvalue());
    double factor = 1;
    const bool glazing =
        kind == id_Window || kind == id_RLightDblUnder70 || kind == id_RLightDblOver70;
    if (glazing && !irish) {
      u = Format("0.9 x %s", u);
      factor = 0.9;
    }
    PrintWorksheetValueLine(
        Format("%s%s", g.getGlassElementTypeName(), g.getzGlassElementName(true)), QString(),
        F2(g.getGlassArea()), u, F2(g.getGlassFactoredUA() * factor), QString(), true, true,
        QString());
    Description(g.Description);
    // Recorded only after the description is drawn, so that the row and its description count as
    // one unit.
    rows.Placed(key);
  });
  // Opaque elements use the same row list as the openings, so they carry on directly below them
  // and an overflow in either walk holds back the summary.
  ForEachElement2001([&](const TElement &el, int type, int e) {
    const QString key = ElementRowKey2001(rows.Page(), type, e);
    if (!rows.Wanted(key))
      return;
    Row(GetElementTypeName(type), F2(el.getNetArea()), ElementUvalueText(el),
        F2(el.getFactoredUA()));
    Description(el.Description);
    rows.Placed(key);
  });
  // The summary goes with the last rows: where they leave too little room it waits for the next
  // page, and the section says it does not fit so that the run gives it one.
  const bool room = s.PrintY <= RoomBelow(4) && !rows.Overflowed();
  if (SummaryWanted(1, Page, room)) {
    AdvancePrintLine(1);
    if (irish) {
      Row(QStringLiteral("Area of Exposed and Semi-exposed Elements (At)"), {}, {}, F2(d.SI_Box29));
      Row(QStringLiteral("Rate of heat loss through the fabric"), {}, {}, F2(d.SI_Box30));
      Row(QStringLiteral("Rate of heat loss due to Thermal Bridging"), {}, {}, F2(d.SI_Box31));
    } else {
      Row(Entry(128), {}, {}, F2(B(30)));
      Row(Entry(129), {}, {}, F2(B(31)));
      Row(Entry(130), {}, {}, F2(B(32)));
    }
    // During counting, a summary without a page means the section is unfinished, even if all rows
    // have been placed. Returning false brings another page, where it can be laid out.
    AdvancePrintLine(1);
  } else if (s.CountingOnly && s.SectionStateInt(1) < 0) {
    return false;
  }
  return FitTest();
}

// Each way of making hot water removes a group of loss rows. Instantaneous heating drops
// distribution and storage, a system without a cylinder drops only storage, and a cylinder prints
// both.
bool PrintWaterHeatingRequirements2001() {
  const TDwelling &d = Dwelling();
  const bool instant = d.HotWaterSource == id_HotWaterInstantAtPointOfUse;
  const bool noCylinder = NoCylinder(d);
  if (SouthernIreland()) {
    PrintSectionHeading(QStringLiteral("4. Water heating"));
    Row(Entry(131), {}, {}, F2(B(33)));
    if (instant) {
      Row(Entry(132));
    } else {
      Row(QStringLiteral("Allowance for losses"));
      Row(QStringLiteral("Distribution losses"), {}, {}, F2(B(34)));
      if (noCylinder) {
        // A community scheme without a cylinder in the dwelling still shows box 37, which
        // otherwise belongs to the storage rows.
        if (Community(d))
          Row(Entry(137), {}, {}, F2(B(37)));
        Row(Entry(134));
      } else {
        Row(QStringLiteral("Storage losses"));
        Row(QStringLiteral("Tank volume"), {}, {}, F2(B(35)));
        Row(QStringLiteral("Tank loss factor"), {}, {}, F2(B(36)));
        Row(QStringLiteral("Tank losses"), {}, {}, F2(B(37)));
      }
    }
    Row(QStringLiteral("Primary circuit losses"), {}, {}, F2(B(42)));
    Row(QStringLiteral("Total losses"), {}, {}, F2(B(43)));
    Row(QStringLiteral("Energy for water heating"), {}, {}, F2(B(45)));
    return FitsOrFirst();
  }
  PrintSectionHeading(QStringLiteral("4. Water heating energy requirements"));
  Row({}, {}, {}, QStringLiteral("GJ/year"));
  Row(Entry(131), {}, {}, F2(B(33)));
  if (instant) {
    Row(Entry(132));
  } else {
    Row(Entry(133), {}, {}, F2(B(34)));
    if (noCylinder) {
      if (Community(d))
        Row(Entry(137), {}, {}, F2(B(37)));
      Row(Entry(134));
    } else {
      Row(Entry(135), F2(B(35)));
      Row(QStringLiteral("Volume factor"), F2(B(138)));
      // The loss factor needs four decimals because it is small: 0.0152 would shrink to 0.02 with
      // two.
      Row(Entry(136), Format("%0.4f", B(36)));
      Row(Entry(137), {}, {}, F2(B(37)));
      // A zero in box 38 prints a single label. Any other value opens the three indented rows for
      // boxes 39 to 41, which explain it.
      if (B(38) != 0) {
        Row(Entry(139), F2(B(38)));
        Row2(Entry(140), F2(B(39)));
        Row2(Entry(141), F2(B(40)));
        Row2(Entry(142), F2(B(41)));
      } else {
        Row(Entry(138));
      }
    }
  }
  Row(Entry(143), {}, {}, F2(B(42)));
  Row(Entry(144), {}, {}, F2(B(43)));
  // Here -1 marks the box as not applicable and removes the row. A real zero is a result and
  // prints as 0.00.
  if (B(44) != -1)
    Row(Entry(145), F2(B(44)));
  Row(Entry(146), {}, {}, F2(B(45)));
  Row(Entry(147), {}, {}, F2(B(46)));
  AdvancePrintLine(1);
  return FitsOrFirst();
}

// Southern Ireland has no section of its own for these gains. Boxes 47, 134 and 49 appear under
// "Other gains" in the solar section instead, so this call draws nothing and only reports the fit.
bool PrintInternalGains2001() {
  if (SouthernIreland())
    return FitsOrFirst();
  PrintSectionHeading(QStringLiteral("5. Internal gains"));
  Row({}, {}, {}, QStringLiteral("GJ/year"));
  Row({}, {}, {}, QStringLiteral("Watts"));
  Row(Entry(148), {}, {}, F2(B(47)));
  Row(Entry(217), {}, {}, F2(B(134)));
  Row(Entry(149), {}, {}, F2(B(48)));
  Row(Entry(150), {}, {}, F2(B(49)));
  AdvancePrintLine(1);
  return FitsOrFirst();
}

// Follows the same page scheme as the heat losses: it begins a page, continues rows by key and
// keeps the summary whole. It walks only the openings, since opaque elements have no solar rows
// here.
bool PrintSolarGains2001(int Page) {
  TPrintState &s = PrintState();
  if (!s.FirstOnPage && !s.SelectorMode)
    return false;
  const TDwelling &d = Dwelling();
  const bool irish = SouthernIreland();
  if (irish) {
    PrintSectionHeading(QStringLiteral("5. Solar and other energy gains"));
    Row(QStringLiteral("a) Solar gains"));
  } else {
    PrintSectionHeading(QStringLiteral("6. Solar gains"));
  }
  Row({}, QStringLiteral("Access factor"), QStringLiteral("Flux"), QStringLiteral("Gains"));
  Row({}, QStringLiteral("& Area (m²)"), QStringLiteral("(W/m²)"), QStringLiteral("(W)"));
  // The openings need the building faces, country and version to work out flux and gains. These
  // are the same for every opening, so they are filled in once before the walk.
  TOpeningOwner owner;
  owner.BuildingFaces = d.GetBuildingFaces();
  owner.Country = d.Country;
  owner.SAPVersion = 970;
  TContinuedRows rows(s.SectionStateList(2), Page);
  ForEachOpening2001([&](const TGlassElementOld &g, int kind, int type, int e, int o) {
    const QString key = OpeningRowKey2001(rows.Page(), kind, type, e, o);
    if (!rows.Wanted(key))
      return;
    // The access factor is applied to the gain here, on top of what the opening returns. A gain of
    // 200 W with a factor of 0.77 prints as 154.00, next to the factor and area that explain it.
    PrintWorksheetValueLine(
        Format("%s%s", g.getGlassElementTypeName(), g.getzGlassElementName(true)), QString(),
        Format("%0.2f x %0.2f ", g.getGlassSolarAccessFactor(), g.getGlassArea()),
        F1(g.getFlux(owner)), F2(g.getGains(owner) * g.getGlassSolarAccessFactor()), QString(),
        true, true, QString());
    Description(g.Description);
    rows.Placed(key);
  });
  // Fourteen lines are reserved because the Irish summary is long; the shorter one for other
  // countries uses the same limit. Selector mode counts as having room whatever the position.
  const bool room = (s.PrintY <= RoomBelow(14) && !rows.Overflowed()) || s.SelectorMode;
  if (SummaryWanted(2, Page, room)) {
    AdvancePrintLine(1);
    if (irish) {
      Row(QStringLiteral("a) Other gains"));
      Row({}, {}, {}, QStringLiteral("Gains"));
      Row({}, {}, {}, QStringLiteral("(W)"));
      Row(QStringLiteral("i) Water heating"), {}, {}, F2(B(46)));
      Row(QStringLiteral("ii) Lights, appliances, cooking, occupants, etc."), {}, {}, F2(B(47)));
      Row(QStringLiteral("Table 36 Note2 additional gains"), {}, {}, F2(B(134)));
      Row(QStringLiteral("Total other gains"), {}, {}, F2(B(49)));
      Row(QStringLiteral("Total gains"), {}, {}, F2(B(60)));
      Row(QStringLiteral("Gain/Loss ratio"), {}, {}, F2(B(61)));
      Row(QStringLiteral("Utilisation factor"), {}, {}, F2(B(62)));
      Row(QStringLiteral("Useful gains"), {}, {}, F2(B(63)));
      Row(QStringLiteral("Temperature rise from gains"), {}, {}, F2(d.SI_Box76));
    } else {
      // Labels and boxes advance together, from label 152 with box 59 to label 156 with box 63.
      for (int n = 0; n < 5; ++n)
        Row(Entry(152 + n), {}, {}, F2(B(59 + n)));
    }
    // Without this check a counting pass could end the section with its rows placed and the
    // summary still waiting for a page.
    AdvancePrintLine(1);
  } else if (s.CountingOnly && s.SectionStateInt(2) < 0) {
    return false;
  }
  return FitTest();
}

// Prints the same rows for every country. The Irish worksheet states its mean temperature in the
// space heating section, from its own fields.
bool PrintMeanInternalTemperature2001() {
  PrintSectionHeading(QStringLiteral("7. Mean internal temperature"));
  Row({}, {}, {}, QStringLiteral("ºC"));
  Row(Entry(157), {}, {}, F2(B(64)));
  Row(QStringLiteral("Temperature adjustment from Table 4e, where appropriate"), {}, {}, F2(B(65)));
  // Six rows pair labels 158 to 163 with boxes 66 to 71, so a new row in the middle would shift
  // every pair after it.
  for (int n = 0; n < 6; ++n)
    Row(Entry(158 + n), {}, {}, F2(B(66 + n)));
  AdvancePrintLine(1);
  return FitsOrFirst();
}

bool PrintDegreeDays2001() {
  PrintSectionHeading(QStringLiteral("8. Degree-days"));
  for (int n = 0; n < 3; ++n)
    Row(Entry(164 + n), {}, {}, F2(B(72 + n)));
  AdvancePrintLine(1);
  return FitsOrFirst();
}

// Three layouts share this section, and boxes 76 to 82 change meaning between the community and
// individual ones. Box 79, for example, is a factor for community schemes but the main heating
// energy for individual ones. The fuel cost and emission sections must read the boxes by the same
// split.
bool PrintSpaceHeatingRequirement2001() {
  const TDwelling &d = Dwelling();
  if (SouthernIreland()) {
    PrintSectionHeading(QStringLiteral("6. Space Heating"));
    Row(QStringLiteral("Mean internal temperature"), {}, {}, F2(d.SI_Box77));
    Row(QStringLiteral("Base temperature (K)"), {}, {}, F2(d.SI_Box78));
    Row(QStringLiteral("Degree days"), {}, {}, F2(d.SI_Box79));
    Row(QStringLiteral("Energy to meet space heating demands"), {}, {}, F2(d.SI_Box80));
    Row(QStringLiteral("Allowance for losses"));
    Row(QStringLiteral("Distribution losses (kWh/yr)"), {}, {}, F2(d.SI_Box81));
    Row(QStringLiteral("Equipment energy use (kWh/yr)"), {}, {}, F2(d.SI_Box82));
    Row(QStringLiteral("Energy for space heating (kWh/yr)"), {}, {}, F2(d.SI_Box83));
  } else {
    PrintSectionHeading(QStringLiteral("9. Space heating requirement"));
    Row({}, {}, {}, QStringLiteral("GJ/year"));
    Row(Entry(167), {}, {}, F2(B(75)));
    if (Community(d)) {
      AdvancePrintLine(1);
      Row(Entry(254), {}, {}, F2(B(76)));
      Row(Entry(255), {}, {}, F2(B(77)));
      Row(Entry(256), {}, {}, F2(B(78)));
      Row(Entry(257), {}, F2(B(79)));
      Row({}, {}, {}, QStringLiteral("GJ/year"));
      Row(Entry(258), {}, {}, F2(B(80)));
      Row(Entry(259), {}, {}, F2(B(81)));
      Row(Entry(173), {}, {}, F2(B(82)));
    } else {
      // With no secondary system the rows for boxes 76, 78 and 80 disappear, and one line of text
      // says why. Boxes 77, 79 and 81 print either way.
      const bool secondary = d.SecondFraction != 0;
      if (secondary)
        Row(Entry(168), {}, F2(B(76)));
      else
        Row(QStringLiteral("No secondary heating system selected"));
      Row(Entry(169), {}, F2(B(77)));
      if (secondary)
        Row(Entry(170), {}, F2(B(78)));
      Row(Entry(171), {}, {}, F2(B(79)));
      if (secondary)
        Row(Entry(172), {}, {}, F2(B(80)));
      Row(Entry(173), {}, {}, F2(B(81)));
    }
  }
  AdvancePrintLine(1);
  return FitsOrFirst();
}

namespace {

// Translates the heater's fuel choice into the fuel number of the price table. A choice outside
// the four listed gives 0, which prints as a price of 0.00 and does not stop the report.
double InstantWaterHeaterPrice(const TDwelling &d) {
  switch (d.InstWaterHeaterFuel) {
  case id_MainsGasInstHotWaterFuel:
    return Price(1);
  case id_LPGInstHotWaterFuel:
    return Price(2);
  case id_PropaneInstHotWaterFuel:
    return Price(3);
  case id_StdTarrifElecInstHotWaterFuel:
    return Price(12);
  default:
    return 0;
  }
}

// Takes its prices from the dwelling's seven community costs, not from the fuel table. The boxes
// follow the community numbering of section 9, so box 80 here is heat from the scheme and not
// secondary heating.
void CommunityFuelCosts(const TDwelling &d) {
  Row(Entry(260), F2(B(80)), F2(d.CommHeatFuelCosts[1]), F2(B(83)));
  Row(Entry(261), F2(B(81)), F2(d.CommHeatFuelCosts[2]), F2(B(84)));
  Row(Entry(175));
  // The water heating energy is split between two heat sources and scaled by box 79. With 10 GJ in
  // box 45, a share of 0.4 and a factor of 1.05, the row shows 4.20.
  Row(Entry(262), F2(B(77) * B(45) * B(79)), F2(d.CommHeatFuelCosts[3]), F2(B(85)));
  Row(Entry(263), F2(B(78) * B(45) * B(79)), F2(d.CommHeatFuelCosts[4]), F2(B(86)));
  if (d.HotWaterSource == id_HotWaterTank) {
    // Cost 5 serves two cases: the full water energy at one price, or the first part of an
    // off-peak split, where cost 6 prices the second. Boxes 87 and 135 are percentages, so 12 GJ
    // at 60 shows 7.20.
    if (d.OffPeakElecImmers) {
      Row2(Entry(176), F2(B(87)));
      Row2(Entry(177), F2(B(135)));
      Row2(Entry(178), F2(B(45) * B(87) / 100), F2(d.CommHeatFuelCosts[5]), F2(B(88)));
      Row2(Entry(179), F2(B(45) * B(135) / 100), F2(d.CommHeatFuelCosts[6]), F2(B(136)));
    } else {
      Row2(Entry(180), F2(B(45)), F2(d.CommHeatFuelCosts[5]), F2(B(88)));
    }
  }
  Row(Entry(265), F2(B(82)), F2(d.CommHeatFuelCosts[7]), F2(B(89)));
  Row(Entry(182), {}, {}, F2(B(90)));
  Row(Entry(183), {}, {}, F2(B(91)));
}

// Section 9's individual numbering applies: box 79 is main, box 80 secondary and box 81 pumps and
// fans. The long choice in the middle only decides how the water heating energy is priced.
void IndividualFuelCosts(const TDwelling &d) {
  const int mainFuel = GetFuelNumberByName(d.PrimeFuelName, true);
  const double mainPrice = Price(mainFuel);
  Row(Entry(174), F2(B(79)), F2(mainPrice), F2(B(82)));
  if (d.SecondFraction != 0)
    Row(Entry(187), F2(B(80)), F2(Price(GetFuelNumberByName(d.SecondFuelName, false))), F2(B(83)));
  Row(Entry(175));
  // The cases with a single tariff differ only in price, so they share this row. The off-peak case
  // needs four rows and writes them itself.
  const auto water = [&](double price) { Row2(Entry(180), F2(B(45)), F2(price), F2(B(88))); };
  const bool boilerFed = d.TankHeater == id_BoilerFeedz || d.TankHeater == id_HotWaterOnlyBoiler;
  const bool offPeakMain = mainFuel == 11 || mainFuel == 14;
  // The order of these tests matters. Instantaneous heaters and systems without a cylinder are
  // settled first, so the tests on the tank heater below apply only where there is a cylinder.
  if (d.HotWaterSource == id_HotWaterInstantAtPointOfUse) {
    water(InstantWaterHeaterPrice(d));
  } else if (NoCylinder(d)) {
    water(mainPrice);
  } else if (boilerFed && !offPeakMain && !d.isHeatPump()) {
    water(mainPrice);
  } else if (d.OffPeakElecImmers || (d.TankHeater == id_BoilerFeedz && offPeakMain) ||
             d.isHeatPump()) {
    // Boxes 84 and 85 are percentages of the water energy in box 45. With 10 GJ and shares of 20
    // and 80, the rows show 2.00 at the on-peak price and 8.00 at the off-peak price.
    Row2(Entry(176), F2(B(84)));
    Row2(Entry(177), F2(B(85)));
    Row2(Entry(178), F2(B(45) * B(84) / 100), F2(d.OnPeakElecCost), F2(B(86)));
    Row2(Entry(179), F2(B(45) * B(85) / 100), F2(d.OffPeakElecCost), F2(B(87)));
  } else if (mainFuel == 15) {
    water(Price(15));
  } else {
    water(Price(12));
  }
  Row(Entry(181), F2(B(81)), F2(d.PumpFanEnergyCost), F2(B(89)));
  Row(Entry(182), {}, {}, F2(B(90)));
  Row(Entry(183), {}, {}, F2(B(91)));
}

} // namespace

bool PrintFuelCosts2001() {
  const TDwelling &d = Dwelling();
  PrintSectionHeading(QStringLiteral("10. Fuel costs"));
  Row({}, QStringLiteral("GJ/year"), QStringLiteral("Fuel price"), QStringLiteral("£/year"));
  if (Community(d))
    CommunityFuelCosts(d);
  else
    IndividualFuelCosts(d);
  AdvancePrintLine(1);
  return FitsOrFirst();
}

// The Irish rating compares a result with a permitted maximum and comes wholly from the SI fields.
// The other countries show two boxes and then ask the dwelling for the SAP value and the rating
// text.
bool PrintSAPRating2001() {
  TDwelling &d = Dwelling();
  // Both names refer to the same dwelling: the read-only one serves the stored fields, the other
  // the two getters.
  const TDwelling &c = d;
  if (SouthernIreland()) {
    PrintSectionHeading(QStringLiteral("7. Heat Energy Rating (HER)"));
    Row(QStringLiteral("Energy for space and water heating"), {}, {}, F2(c.SI_Box84));
    Row(QStringLiteral("Heat energy rating"), {}, {}, F2(c.SI_Box85));
    Row(QStringLiteral("At/V"), {}, {}, F2(c.SI_Box86));
    Row(QStringLiteral("Maximum permitted heat energy rating"), {}, {}, F2(c.SI_Box87));
  } else {
    PrintSectionHeading(QStringLiteral("11. SAP rating"));
    Row(Entry(184), {}, {}, F2(B(92)));
    Row(Entry(185), {}, {}, F2(B(93)));
    AdvancePrintLine(1);
    Row(QStringLiteral("SAP value"), {}, {}, F2(d.getSAPvalue()));
    BoldRow(Entry(186), false, d.getSAPratingAsStr());
  }
  AdvancePrintLine(1);
  return FitsOrFirst();
}

// Combined heat and power gets its own long layout, with totals in boxes 108 to 110. Everything
// else, including community schemes without it, uses the short table with totals in boxes 99 to
// 101. Box 101 therefore means an emission factor in one layout and the Carbon Index in the other.
bool PrintCO2Emissions2001() {
  const TDwelling &d = Dwelling();
  PrintSectionHeading(QStringLiteral("12. Carbon dioxide emissions"));
  if (Community(d) && d.FractionHeatFromCHP != 0) {
    Row({}, {}, QStringLiteral("Emission"), QStringLiteral("Annual emissions"));
    Row({}, {}, QStringLiteral("factor"), QStringLiteral("kg/year"));
    // Fuel 21 leaves out the rows that derive the factor from boxes 95 to 100. The factor itself,
    // box 101, is printed in either case because the rows below multiply by it.
    if (GetFuelNumberByName(d.CHPFuelName, true) != 21) {
      Row(Entry(266), F2(B(95)));
      Row(Entry(267), F2(B(96)));
      Row(Entry(268), {}, F2(B(97)));
      Row(Entry(269), {}, F2(B(98)));
      Row(Entry(270), F2(B(99)));
      Row(Entry(271), F2(B(100)));
    }
    Row(Entry(272), {}, F1(B(101)));
    Row({}, QStringLiteral("GJ/year"));
    Row(Entry(273), F2(B(45) * B(77) * B(79)), F2(B(101)), F2(B(102)));
    // Only the second heat source is divided by 0.75; the row above uses its energy as it stands.
    // With 10 GJ, a share of 0.3 and a factor of 1, the row shows 3 / 0.75 = 4.00.
    Row(Entry(274), F2(B(45) * B(78) * B(79) / 0.75), F2(d.CO2emmFactors[1]), F2(B(103)));
    if (d.TankHeater == id_SingleElecImmersion || d.TankHeater == id_DualElecImmersion)
      Row(Entry(275), F2(B(45)), F2(d.CO2emmFactors[1]), F2(B(104)));
    Row(Entry(260), F2(B(80)), F2(B(101)), F2(B(105)));
    Row(Entry(261), F2(B(81) / 0.75), F2(d.CO2emmFactors[1]), F2(B(106)));
    Row(Entry(221), F2(B(82)), F2(d.CO2emmFactors[4]), F2(B(107)));
    Row(Entry(222), {}, {}, F1(B(108)));
    Row(QStringLiteral("Carbon Factor (CF)"), {}, {}, F1(B(109)));
    Row(QStringLiteral("Carbon Index (CI)"), {}, {}, F1(B(110)));
  } else {
    Row({}, QStringLiteral("Energy"), QStringLiteral("Emission"),
        QStringLiteral("Annual emissions"));
    Row({}, QStringLiteral("GJ/year"), QStringLiteral("factor"), QStringLiteral("kg/year"));
    const bool community = Community(d);
    // The four energies are water, main, secondary, and pumps and fans, read by the box numbering
    // of the heating type. A community scheme puts 0 for secondary because its box 80 holds
    // something else. Its water energy of 10 GJ with a factor of 1.05 becomes 10.5 / 0.75 = 14.00.
    const double energy[4] = {community ? B(45) * B(79) / 0.75 : B(45),
                              community ? B(81) / 0.75 : B(79), community ? 0 : B(80),
                              community ? B(82) : B(81)};
    // One index drives all columns: row 3 takes label 221, energy 3, emission factor 4 and box 98.
    // The factors count from 1, hence the shift.
    for (int n = 0; n < 4; ++n)
      Row(Entry(218 + n), F2(energy[n]), F0(d.CO2emmFactors[n + 1]), F0(B(95 + n)));
    Row(Entry(222), {}, {}, F1(B(99)));
    Row(QStringLiteral("Carbon Factor (CF)"), {}, {}, F1(B(100)));
    Row(QStringLiteral("Carbon Index (CI)"), {}, {}, F1(B(101)));
  }
  AdvancePrintLine(1);
  return FitsOrFirst();
}
