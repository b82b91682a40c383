// Checks of the pages "Dwelling information", "Dwelling dimensions" and "Ventilation".

#include "SAP_10_Data.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"

#include <array>

namespace {

// Leading and trailing blanks and control characters removed.
bool IsBlank(const QString &text) {
  // The first character above U+0020 decides the answer. Text made only of spaces, tabs and line
  // breaks counts as blank, and so does an empty string, for which the loop body never runs.
  for (const QChar c : text)
    if (c > u' ')
      return false;
  return true;
}

// Kinds 3, 4, 7 and 8 are the ones whose fan data the ventilation checks below ask for. Every
// other value, including the undefined 0, skips those checks.
bool IsMechanicalWithFans(int VentType) {
  return VentType == 3 || VentType == 4 || VentType == 7 || VentType == 8;
}

// Walks the dwelling's elements in collection order and hands each one to f by reference. A null
// collection gives no calls and null entries are passed over, so f needs no null test of its own.
template <class F> void ForEachElement(const TSAP_10_Base_Dwelling &d, F f) {
  const TElementCollection *elements = d.GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i)
    if (const TElement *e = elements->Objects(i))
      f(*e);
}

} // namespace

// Every check passes the condition that must hold, and the message belongs to the case where it is
// false. That is why calls inside an if that has already found the problem pass a plain false. The
// checks do not stop at the first problem, so one pass covers all three pages. The dwelling and
// both of its data blocks are dereferenced without a test and must exist before the call.
void TAnomaliesSingle::CheckDwellingInformationDimensionsAndVentilation() {
  TSAP_10_Dwelling &dw = *FSAP_10_Dwelling;
  const TSAP_Data &d = *dw.SAP_Data();
  const TSAP_10_Data &s = *dw.SAP_10_Data();
  using namespace AnomalyPatterns;

  // Client and project.
  AddDiscrepancy(id_DwellingInfoDlg, !IsBlank(dw.BuildingClient[0]), "Add client name",
                 akClientError);
  AddDiscrepancy(id_DwellingInfoDlg, !IsBlank(dw.BuildingClient[1]), "Add client address",
                 akClientError);
  // Phone, fax and email are optional: an empty field is skipped and only a filled one has its
  // form tested. Name and address above are required, and there a field of blanks counts as
  // missing too.
  if (!dw.ClientTel.isEmpty())
    AddDiscrepancy(id_DwellingInfoDlg, IsPhone(dw.ClientTel), "Client phone invalid",
                   akClientError);
  if (!dw.ClientFax.isEmpty())
    AddDiscrepancy(id_DwellingInfoDlg, IsPhone(dw.ClientFax), "Client fax invalid", akClientError);
  if (!dw.ClientEmail.isEmpty())
    AddDiscrepancy(id_DwellingInfoDlg, IsEmail(dw.ClientEmail), "Client email invalid",
                   akClientError);
  // The client postcode has no test for empty in front of it and goes straight to the pattern
  // check. The project postcode below only has to be non-blank; its form is not examined here.
  AddDiscrepancy(id_DwellingInfoDlg, HasPostcode(dw.BuildingClient[5]), "Client postcode invalid",
                 akClientError);
  AddDiscrepancy(id_DwellingInfoDlg, !IsBlank(dw.BuildingProjectStrs[5]),
                 "Project postcode is missing");
  AddDiscrepancy(id_DwellingInfoDlg, dw.LocationInCountry > 0, "Undefined location in country");
  AddDiscrepancy(id_DwellingInfoDlg, !dw.ProjectAssessorCompanyRelatedPartDisclosure().isEmpty(),
                 "Undefined related party disclosure");
  // Zero is a valid language here and only a negative id means undefined, unlike the neighbouring
  // fields, where zero itself is the undefined value.
  AddDiscrepancy(id_DwellingInfoDlg, dw.EPCLanguage_id >= 0, "Undefined EPC language");
  AddDiscrepancy(id_DwellingInfoDlg, dw.XMLSAPDataTypeInt > 0, "Undefined project type");
  AddDiscrepancy(id_DwellingInfoDlg, dw.getAI(AI_rdSAPBuiltForm) > 0, "Undefined building form");

  // Dimensions.
  AddDiscrepancy(id_DlgDimensions, s.TerrainType > 0, "Undefined terrain type");
  AddDiscrepancy(id_DlgDimensions, s.ConservatoryType > 0, "Undefined conservatory type");
  AddDiscrepancy(id_DlgDimensions, d.TotalFloorArea() > 0, "Total floor area must be > zero");
  AddDiscrepancy(id_DlgDimensions, d.DwellingVolume > 0, "Dwelling volume must be > zero");
  AddDiscrepancy(id_DlgDimensions, d.LivingArea > 0, "Living area must be > zero");
  AddDiscrepancy(id_DlgDimensions, dw.GetBuildingFaces() != id_UndefinedOrientation,
                 "Undefined building facing direction");
  // A fraction, not a percentage: 0.75 passes and 75 is reported. Both ends, 0 and 1, are allowed.
  AddAnomaly(id_DlgDimensions, d.LowEnergyLightingFraction >= 0 && d.LowEnergyLightingFraction <= 1,
             "Fraction of low energy lighting must be between 0 and 1");
  AddAnomaly(id_DlgDimensions, !s.Lighting().empty(), "Add fixed lighting");
  // Both conditions must be met: the reference pattern and the length limit. The limit of 24 is
  // the length of the model in the message, five groups of four digits plus four dashes.
  if (!HasReportReference(dw.EPCReferenceNumber) || dw.EPCReferenceNumber.length() > 24)
    AddDiscrepancy(id_DlgDimensions, false,
                   Format("RRN (%s) has invalid format, should be %s ", dw.EPCReferenceNumber,
                          "0000-0000-0000-0000-0000"));
  AddAnomaly(id_DlgDimensions, d.NumberOfShelteredSides >= 0,
             "Sheltered sides cannot be a negative number.");

  // Party floors against the party-floor inputs.
  if (!dw.getAB(AB_OverheatingTMPUserEntered)) {
    bool other = false;
    // Only presence is kept per storey, so several party floors on one storey count the same as
    // one. Storeys above 4 share the last slot: storey 6 sets entry 4. Negative storeys have no
    // slot and set the other flag instead.
    std::array<bool, 5> atStorey{}; // ground, first, second, third, fourth and above
    ForEachElement(dw, [&](const TElement &e) {
      if (e.ElementType != id_PartyFloor)
        return;
      if (e.RelativeStorey < 0)
        other = true;
      else
        atStorey[std::size_t(std::min(e.RelativeStorey, 4))] = true;
    });
    // The order must match atStorey and both message tables below, because one index i addresses
    // all four.
    const std::array<bool, 5> isParty{
        dw.getAB(AB_GroundFloorIsParty), dw.getAB(AB_FirstFloorIsParty),
        dw.getAB(AB_SecondFloorIsParty), dw.getAB(AB_ThirdFloorIsParty),
        dw.getAB(AB_FourthAndOtherFloorsAreParty)};
    AddAnomaly(id_DlgDimensions, !other, "A party floor has a story other than 1, 2 or 3");
    const char *missing[] = {"There is no ground floor party floor element defined",
                             "There is no 1st floor party floor element defined",
                             "There is no 2nd floor party floor element defined",
                             "There is no 3rd floor party floor element defined",
                             "There is no 4th or above floor party floor element defined"};
    const char *unexpected[] = {
        "There is a story 1 party floor element defined but the ground floor is not a party "
        "floor",
        "There is a story 2 party floor element defined but the first floor is not a party floor",
        "There is a story 3 party floor element defined but the second floor is not a party "
        "floor",
        "There is a story 4 party floor element defined but the third floor is not a party floor",
        "There is a story 5 or above party floor element defined but the 4th or above floor is "
        "not a party floor"};
    // The two loops report opposite mismatches: first an input that says party floor with no such
    // element, then an element whose input is not set. With isParty[1] true and atStorey[1] false,
    // the first loop reports the missing 1st floor element and the second stays silent for that
    // storey.
    for (std::size_t i = 0; i < 5; ++i)
      if (isParty[i] && !atStorey[i])
        AddAnomaly(id_DlgDimensions, false, missing[i]);
    for (std::size_t i = 0; i < 5; ++i)
      if (!isParty[i] && atStorey[i])
        AddAnomaly(id_DlgDimensions, false, unexpected[i]);
  }

  // Ventilation.
  const int vent = d.VentType;
  // Without a pressure test record the type is the undefined one, so neither the q50 check nor the
  // three checks for a calculated q50 are made.
  const PressTestsV98 testType =
      s.PressTest() ? s.PressTest()->PressTestType() : id_UndefinedSourceOfQ50;
  AddDiscrepancy(id_DlgVentilation, vent != 0, "Undefined ventilation type");
  if (testType == id_PressTestSourceOfQ50)
    AddAnomaly(id_DlgVentilation, d.L50Value > 0, "q50 must be > zero");
  if (testType == id_CalculatedSourceOfQ50) {
    AddDiscrepancy(id_DlgVentilation, d.ConstructionType != 0, "Undefined construction type");
    AddDiscrepancy(id_DlgVentilation, d.DraughtLobby != 0, "Undefined lobby type");
    AddDiscrepancy(id_DlgVentilation, d.FloorType != 0, "Undefined floor type");
  }
  // The margin of 0.0001 absorbs rounding in the stored percentage: 100.00005 passes, 100.01 is
  // reported.
  if (d.PercentDraughtStripped - 100 > 0.0001)
    AddDiscrepancy(id_DlgVentilation, false,
                   "% of windows & doors draught stripped should be <= 100%");
  if (IsMechanicalWithFans(vent) && d.SourceOfMechVentParams == 1) {
    // The ignore flag waives only the brand and model check; duct type and fan data are still
    // tested. If the owner or its state object is null the flag counts as not set, and the brand
    // check is made.
    const TQelSAP10 *state = FQelSingle ? FQelSingle->QelSAP10() : nullptr;
    if (!(state && state->BreIgnoreAnomalyUserDefinedMech()))
      AddDiscrepancy(id_DlgVentilation, !d.UserDefinedMechVentBrandModel.isEmpty(),
                     "User defined mechanical ventilation Brand / Model undefined.");
    // Duct type 0 is a real choice; only a negative value means that nothing was selected.
    AddDiscrepancy(id_DlgVentilation, d.zMechVentDuctType >= 0,
                   "User defined mechanical ventilation duct type undefined");
    AddDiscrepancy(id_DlgVentilation, dw.getSPFFromUserDefinedData() > 0,
                   "User defined mechanical ventilation data incomplete");
  }
  if (IsMechanicalWithFans(vent) && d.SourceOfMechVentParams == 2) {
    const QString summary = dw.getMechVentSummaryStr(vent);
    // The summary text shows whether the database lookup gave a product: empty and "-1" both mean
    // none. The two checks share a message but cannot both fail, since an empty text differs from
    // "-1".
    AddDiscrepancy(id_DlgVentilation, !summary.isEmpty(),
                   "Mechanical ventilation from database undefined");
    AddDiscrepancy(id_DlgVentilation, summary.trimmed() != u"-1",
                   "Mechanical ventilation from database undefined");
    // Kind 8 also needs at least one fan. The six counts are added up, so a single fan in any one
    // position is enough.
    if (vent == 8)
      AddDiscrepancy(id_DlgVentilation,
                     d.Kit_Room_Num + d.Kit_Duct_Num + d.Kit_Wall_Num + d.Other_Room_Num +
                             d.Other_Duct_Num + d.Other_Wall_Num >
                         0,
                     "No fans selected for mechanical ventilation from database");
  }
  if (dw.getAB(AB_MVHRDuctFromDatabase)) {
    const auto &ductIndex = ProductFieldSeams().DuctIndex;
    // Index 0 stands for no duct. It results when the dwelling has no duct object or no lookup
    // function is installed, and in both cases the missing selection is reported, as for any index
    // below 1.
    const int index = dw.MVHRDuct && ductIndex ? ductIndex(dw.MVHRDuct) : 0;
    if (index < 1)
      AddDiscrepancy(id_DlgVentilation, false, "No duct from database selected.");
  }
  if (vent == 4)
    AddDiscrepancy(id_DlgVentilation, s.MechanicalVentDuctPlacement > 0,
                   "Select MV Duct Placement.");
  // Cooling efficiency comes from one of two sources, and only the one in use is checked: the
  // entered ratio when the user-defined flag is set, otherwise the energy label.
  if (d.DwellingHasFixedAirConditioning) {
    if (dw.getAB(AB_UserDefinedEER))
      AddAnomaly(id_DlgVentilation, dw.getAR(AR_UserDefinedEER) > 0,
                 "Energy Efficiency Ratio not set");
    else
      AddAnomaly(id_DlgVentilation, !s.CoolingSystemClass.isEmpty(), "Energy label not set");
  }
}

// Compares floor elements with the floor areas entered per level, in both directions. One walk
// over the elements fills a count for each of eight levels and a list of the floors. The checks
// then look for floors without an area and for areas without a floor. The level number indexes
// both counts and levelNames, so the two must keep the same order.
void TAnomaliesSingle::CheckFloorsAndStoreyAreas() {
  TSAP_10_Dwelling &dw = *FSAP_10_Dwelling;
  const TSAP_Data &d = *dw.SAP_Data();
  static const char *levelNames[] = {
      "Basement floor", "Ground floor (1)", "Ground floor (2)", "Exposed floor",
      "First floor",    "Second floor",     "Third floor",      "Fourth and other floors"};
  std::array<int, 8> counts{};
  const auto count = [&](int level) {
    if (level >= 0 && level < 8) // storeys outside the eight levels are not counted here
      ++counts[std::size_t(level)];
  };
  std::vector<const TElement *> floors;
  ForEachElement(dw, [&](const TElement &e) {
    switch (e.ElementType) {
    case id_BasementFloorV98SAP:
      count(0);
      break;
    case id_GroundFloor:
      count(1);
      break;
    case id_ExposedFloor:
      count(3);
      break;
    case id_PartyFloor:
      // Storey 0 belongs to level 1, "Ground floor (1)". Upper storeys are shifted by 3 to pass
      // the basement, ground and exposed entries: storey 1 gives level 4, "First floor", and
      // storey 4 gives level 7.
      count(e.RelativeStorey == 0 ? 1 : 3 + e.RelativeStorey);
      break;
    case id_InternalFloor:
      count(3 + e.RelativeStorey);
      break;
    default:
      // This leaves the lambda, not just the switch, so elements that are not floors never reach
      // the list below.
      return;
    }
    // The pointers still belong to the element collection, which must not change until the loop
    // below has run. A floor whose level was not counted is listed as well, so its own area is
    // still checked.
    floors.push_back(&e);
  });

  for (const TElement *e : floors)
    AddAnomaly(id_DlgDimensions, e->getGrossArea() > 0,
               Format("Set area for floor %s storey %d", e->SAP_Name, e->RelativeStorey));
  // The area array is offset by one from the levels: level 0 reads entry 1 and level 6 reads entry
  // 7. Level 3, the exposed floor, is exempt in this direction only; the reverse loop below does
  // include it.
  for (int level = 0; level <= 6; ++level)
    if (level != 3 && counts[std::size_t(level)] > 0)
      AddAnomaly(id_DlgDimensions, d.zFloorAreaV98[level + 1] > 0,
                 Format("Area missing for %s ", levelNames[level]));
  // Level 7 is handled apart from the loops because its area is kept in a separate dwelling value,
  // not in the area array.
  if (counts[7] > 0)
    AddAnomaly(id_DlgDimensions, dw.getAR(AR_ExtraStoreyFloorArea) > 0,
               Format("Area missing for %s ", "Fourth and other floors"));
  // The reverse direction: with 40 in entry 5 and no element counted at level 4, the message is
  // "Floor missing for First floor".
  for (int level = 0; level <= 6; ++level)
    if (d.zFloorAreaV98[level + 1] > 0)
      AddAnomaly(id_DlgDimensions, counts[std::size_t(level)] > 0,
                 Format("Floor missing for %s ", levelNames[level]));
  if (dw.getAR(AR_ExtraStoreyFloorArea) > 0)
    AddAnomaly(id_DlgDimensions, counts[7] > 0,
               Format("Floor(s) missing for %s ", "Fourth and other floors"));
}

// Does not test which SAP edition applies, so the caller must choose when to run it; any dwelling
// outside England is reported at once.
void TAnomaliesSingle::CheckSap10_3() {
  TSAP_10_Dwelling &dw = *FSAP_10_Dwelling;
  if (dw.Country != id_England)
    AddDiscrepancy(id_DwellingInfoDlg, false, "SAP 10.3 is for England only");
  // Works one way only: required cooling needs fixed air conditioning, but air conditioning
  // without the requirement is not reported.
  if (dw.SAP_10_Data()->SAP_10_3_Data.PartOCoolingRequired)
    AddDiscrepancy(id_DlgVentilation, dw.SAP_Data()->DwellingHasFixedAirConditioning,
                   "If Part O cooling required, dwelling must have fixed air conditioning");
}
