/*
 * Checks the data entered for a dwelling for gaps and contradictions and passes every test, with
 * its message, to a findings list. V99Validation is the entry for a calculation run and
 * ValidateV99Dwelling the one for a dwelling alone; both end in a TV99Checks object whose Run
 * clears the list and then takes the subjects one after another. Each test states the condition
 * that must hold, so true means that the data is in order. Tests do not stop one another: one
 * mistake can produce several findings, and later sections run whatever earlier ones found.
 */
#include "uV99Validation.h"

#include "OlderFuelTable.h"
#include "OlderHeatingLookups.h"
#include "OlderProductRecords.h"
#include "Sap10ProductRecords.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "Sap_VarFields.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uAnomaliesSingle.h"
#include "uBoiler2009.h"
#include "uBoilerMakerRecord.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uMVHRDuctRecord.h"
#include "uV99CalcContext.h"
#include "uV99Gains.h"
#include "uV99Payback.h"
#include "uV99Renewables.h"
#include "uV99Results.h"
#include "uV99WaterHeating.h"

#include <array>
#include <cmath>

namespace {

// Heat fractions are typed as decimals: 0.1 + 0.2 + 0.7 is not exactly 1 in binary.
constexpr double HeatFractionTolerance = 1e-9;

constexpr int MechVentSourceUserDefined = 1;
constexpr int MechVentSourceDatabase = 2;
constexpr int HeatPumpSpaceHeatingOnly = 3;    // ServiceProvision
constexpr int HeatPumpSecondMainNoEmitter = 4; // ServiceProvision
constexpr int BoilerMaintypeCombi = 2;
// A value of AI_MainHeatingSystemInput, where anything below 1 means that no year was chosen.
constexpr int SEDBUK2009 = 2;
constexpr int XMLNewDwellingAsDesigned = 1;
constexpr int FlueLessGasFireCode = 613;
constexpr int FuelId24HourTariff = 26;
constexpr int FuelId7HourTariff = 23;
// Compared with >=, so higher HeatSource codes count as exhaust air too.
constexpr int ExhaustAirHeatPumpSource = 4; // HeatSource from which the pump takes exhaust air

// House types by their position in the house-type list.
constexpr int GroundFloorFlat = 8, MidFloorFlat = 9, TopFloorFlat = 10;
constexpr int GroundFloorMaisonette = 11, MidFloorMaisonette = 12, TopFloorMaisonette = 13;
constexpr int BasementFlat = 14, BasementMaisonette = 15;

// Copies the strings into the list type that HeatSourceFractionsAddUpToOne takes.
QStringList Lines(const TOwnedStringList<TNoObject> &List) {
  QStringList lines;
  for (int i = 0; i < List.Count(); ++i)
    lines << List.Strings(i);
  return lines;
}

// The ventilation types that need product data, either typed in or chosen from the database. For
// other types Ventilation skips both groups of product checks.
bool IsMechVentWithProduct(int VentType) {
  return VentType == id_V98BalancedMechNoRecover || VentType == id_V98BalancedMechWithRecover ||
         VentType == id_zV98WholeHouseExtracrVentilation ||
         VentType == id_V98DecentralizedWholeHouseExtracrVentilation;
}

// The checks of one run, into the findings list.
class TV99Checks {
public:
  // Binds references and dereferences both data objects at once, so the dwelling must already have
  // them and must outlive this object, as must the findings list.
  TV99Checks(TSAP_V99_Dwelling &Dwelling, TAnomaliesSingle &Findings)
      : D(Dwelling), L(Findings), d(*Dwelling.GetSAP_Data()), x(*Dwelling.GetSAP_V9x_Data()) {}

  void Run() {
    // Without this, findings from an earlier check of the same dwelling would stay in the list
    // beside the new ones.
    L.Clear();
    DwellingInformation();
    Dimensions();
    PartyFloors();
    Ventilation();
    FabricAndGlazing();
    WaterHeating();
    MainHeating();
    SecondMainHeating();
    SecondaryHeating();
    Overheating();
    Renewables();
  }

private:
  // Passes is the wanted state, not the fault. Checks written as an if with a literal false are
  // handed over only when they fail, whereas the others are handed over either way.
  void Disc(TAnomalySectionType Section, bool Passes, const QString &Message) {
    L.AddDiscrepancy(Section, Passes, Message);
  }
  // Works like Disc but files the test as an anomaly, the second of the list's two classes.
  void Anom(TAnomalySectionType Section, bool Passes, const QString &Message) {
    L.AddAnomaly(Section, Passes, Message);
  }

  void DwellingInformation() {
    const auto s = id_DwellingInfoDlg;
    Disc(s, !D.HouseType().isEmpty(), "Undefined building type");
    Disc(s, D.LocationInCountry > 0, "Undefined location in country");
    // The disclosure is asked for in the actual dwelling's DER calculation alone, not in the other
    // kinds.
    if (D.V98SAPType == ActualDER_V98SAPTypes)
      Disc(s, !D.ProjectAssessorCompanyRelatedPartDisclosure().isEmpty(),
           "Undefined related party disclosure");
    // Zero is an accepted language id, unlike the location and the project type, where it means
    // that nothing was chosen.
    Disc(s, D.EPCLanguage_id >= 0, "Undefined EPC language");
    Disc(s, D.XMLSAPDataTypeInt > 0, "Undefined project type");
  }

  void Dimensions() {
    const auto s = id_DlgDimensions;
    Disc(s, d.TotalFloorArea() > 0, "Total floor area must be > zero");
    Disc(s, d.DwellingVolume > 0, "Dwelling volume must be > zero");
    Disc(s, d.LivingArea > 0, "Living area must be > zero");
    Disc(s, D.GetBuildingFaces() != id_UndefinedOrientation, "Undefined building facing direction");
    // Both ends are allowed: a dwelling with no low energy lighting (0) or nothing else (1)
    // passes.
    Anom(s, d.LowEnergyLightingFraction >= 0 && d.LowEnergyLightingFraction <= 1,
         "Fraction of low energy lighting must be between 0 and 1");
    Anom(s, D.getAI(AI_FixedLightingOutlets) >= 1, "Total fixed lighting outlets must be > 0");
    // The neighbour counts below apply to Scotland only, so a check meant for every country has to
    // go above this return.
    if (D.Country != id_Scotland)
      return;
    const int above = D.getAI(AI_DwellingsAbove);
    const int below = D.getAI(AI_DwellingsBelow);
    // The constants are positions in the house-type list, so reordering that list would silently
    // apply the wrong rule. Index 12, a mid-floor maisonette, with 2 dwellings above and 0 below
    // fails.
    switch (GetHouseTypeIndex(D.HouseType())) {
    // The lowest dwellings need a neighbour above; the count below is not tested for them.
    case GroundFloorFlat:
    case GroundFloorMaisonette:
    case BasementFlat:
    case BasementMaisonette:
      Disc(s, above > 0, "Number of dwellings above must be > zero");
      break;
    case MidFloorFlat:
    case MidFloorMaisonette:
      Disc(s, above > 0 && below > 0, "Number of dwellings above and below must be > zero");
      break;
    case TopFloorFlat:
    case TopFloorMaisonette:
      // The one case that also demands the absence of neighbours: a top-floor flat with a dwelling
      // above contradicts its own type.
      Disc(s, above <= 0 && below > 0,
           "Number of dwellings above must be zero and below must be > zero");
      break;
    // Houses and types that are not recognised have no rule about neighbours.
    default:
      break;
    }
  }

  void PartyFloors() {
    // With a thermal mass parameter typed in by the user, the party floor flags and elements are
    // not compared at all.
    if (D.getAB(AB_OverheatingTMPUserEntered))
      return;
    // storeys 1 ground, 2 first, 3 second, 4 third, 5 fourth or above; 0 anything else
    std::array<bool, 6> storey{};
    ForEachElement([&](const TElement &e) {
      if (e.ElementType != id_PartyFloor)
        return;
      // Clamps the storey into the six slots: -1 goes to 0, 3 stays 3 and 7 goes to 5. This also
      // keeps the index inside the array.
      const int n = e.RelativeStorey;
      storey[std::size_t(n <= 0 ? 0 : n >= 5 ? 5 : n)] = true;
    });
    const auto s = id_DlgDimensions;
    Anom(s, !storey[0], "A party floor has a story other than 1, 2 or 3");
    // Each row ties a storey slot to its flag and to the messages for both directions of mismatch,
    // so the two loops below need no case of their own per storey.
    const struct {
      int Storey;
      int Flag;
      const char *Missing;
      const char *NotFlagged;
    } floors[] = {
        {1, AB_GroundFloorIsParty, "There is no ground floor party floor element defined",
         "There is a story 1 party floor element defined but the ground floor is not a party "
         "floor"},
        {2, AB_FirstFloorIsParty, "There is no 1st floor party floor element defined",
         "There is a story 2 party floor element defined but the first floor is not a party "
         "floor"},
        {3, AB_SecondFloorIsParty, "There is no 2nd floor party floor element defined",
         "There is a story 3 party floor element defined but the second floor is not a party "
         "floor"},
        {4, AB_ThirdFloorIsParty, "There is no 3rd floor party floor element defined",
         "There is a story 4 party floor element defined but the third floor is not a party "
         "floor"},
        {5, AB_FourthAndOtherFloorsAreParty,
         "There is no 4th or above floor party floor element defined",
         "There is a story 5 or above party floor element defined but the 4th or above floor is "
         "not a party floor"},
    };
    // Flags without an element come first for all storeys, then elements without a flag; merging
    // the loops would change the order of the findings.
    for (const auto &f : floors)
      if (D.getAB(f.Flag) && !storey[std::size_t(f.Storey)])
        Anom(s, false, f.Missing);
    for (const auto &f : floors)
      if (storey[std::size_t(f.Storey)] && !D.getAB(f.Flag))
        Anom(s, false, f.NotFlagged);
  }

  // The first comma-separated field of the ventilation product the dwelling uses.
  QString SelectedVentilationProductIndex() const {
    // Leads to an empty index for user-defined data, so an exhaust air heat pump that names a
    // product will not match it.
    if (d.SourceOfMechVentParams != MechVentSourceDatabase)
      return QString();
    const TProductRecordHead *product = nullptr;
    // Central and decentralised systems are kept in separate records, and the ventilation type
    // decides which one counts. A record left over from the other kind is therefore ignored.
    if (d.VentType == id_V98BalancedMechNoRecover || d.VentType == id_V98BalancedMechWithRecover ||
        d.VentType == id_zV98WholeHouseExtracrVentilation)
      product = D.zCentralMEV_MVHR_2009.get();
    else if (d.VentType == id_V98DecentralizedWholeHouseExtracrVentilation)
      product = D.DeCentralMEV_2009.get();
    return product ? GetField(product->OriginalStr, ',', 1) : QString();
  }

  void Ventilation() {
    const auto s = id_DlgVentilation;
    Disc(s, d.VentType != id_V98UndefinedBuildingVentilation, "Undefined ventilation type");
    // The air permeability is needed only when it comes from a pressure test; the calculated route
    // asks for construction, lobby and floor type instead.
    if (x.PressTest == id_PressTestSourceOfQ50)
      Anom(s, d.L50Value > 0, "q50 must be > zero");
    if (x.PressTest == id_CalculatedSourceOfQ50) {
      Disc(s, d.ConstructionType != 0, "Undefined construction type");
      Disc(s, d.DraughtLobby != 0, "Undefined lobby type");
      Disc(s, d.FloorType != 0, "Undefined floor type");
    }
    if (IsMechVentWithProduct(d.VentType) &&
        d.SourceOfMechVentParams == MechVentSourceUserDefined) {
      Disc(s, !d.UserDefinedMechVentBrandModel.isEmpty(),
           "User defined mechanical ventilation Brand / Model undefined.");
      // Zero is a valid duct type; a negative value means not chosen.
      Disc(s, d.zMechVentDuctType >= 0, "User defined mechanical ventilation duct type undefined");
      Disc(s, D.getSPFFromUserDefinedData() > 0,
           "User defined mechanical ventilation data incomplete");
    }
    if (IsMechVentWithProduct(d.VentType) && d.SourceOfMechVentParams == MechVentSourceDatabase) {
      // The summary is empty when there is no maker or no chosen product, so its text doubles as
      // the test for a selection.
      const QString summary = getMechVentSummaryStr(D, d.VentType);
      Disc(s, !summary.isEmpty(), "Mechanical ventilation from database undefined");
      // An empty summary passes this test and "-1" passes the one above, so a missing product is
      // reported once although both carry the same message.
      Disc(s, summary.trimmed() != QLatin1String("-1"),
           "Mechanical ventilation from database undefined");
    }
    // Starts from the user's flag, which is enough to fail the test. A database heat pump with at
    // least two air flow rates, an exhaust air source and a named ventilation product overrides
    // it, and then only the match of the two indexes counts. If the pump names 123 and the
    // ventilation product is 123 the test passes; with no database product selected the index is
    // empty and it fails.
    bool exhaustAir = !D.getAB(AB_MEVPartOfExhaustAirHeatPump);
    if (x.isHeatPumpFromDatabase() && D.HeatPump2009 && D.HeatPump2009->NumberOfAirFlowRates >= 2 &&
        D.HeatPump2009->HeatSource >= ExhaustAirHeatPumpSource &&
        !D.HeatPump2009->MEV_or_MVHR_ProductIndex.isEmpty())
      exhaustAir = D.HeatPump2009->MEV_or_MVHR_ProductIndex == SelectedVentilationProductIndex();
    Disc(s, exhaustAir,
         "Exhaust air heat pump MEV/MVHR product index must match MEV/MVHR product selected from "
         "the database on the ventilation tab.");
    // An index below 1 is treated like a missing duct record.
    if (D.getAB(AB_MVHRDuctFromDatabase) && (!D.MVHRDuct || D.MVHRDuct->Index < 1))
      Disc(s, false, "No duct from database selected.");
  }

  // Skips null entries and does nothing when the dwelling has no collection. Callers therefore
  // cannot tell an empty dwelling from one without matching elements and must test for that
  // themselves.
  template <class F> void ForEachElement(F &&f) const {
    const TElementCollection *elements = D.GetElementCollection();
    if (!elements)
      return;
    for (int i = 0; i < elements->Count(); ++i)
      if (const TElement *e = elements->Objects(i))
        f(*e);
  }

  void FabricAndGlazing() {
    // The faults are gathered over all elements first, so each is reported once however many
    // elements share it.
    bool opaqueZeroUA = false, glazingPresent = false, glazingZeroUA = false;
    ForEachElement([&](const TElement &e) {
      // Leaves the lambda, not the method: the walk goes on with the next element. Glazing in
      // elements that are not exposed is not counted either.
      if (!e.isExposedSurfaceElement())
        return;
      // an element wholly taken by its openings has no opaque area to test
      if (!(e.getNetArea() == 0 && e.getGrossArea() > 0) && e.getFactoredUA() <= 0)
        opaqueZeroUA = true;
      if (!e.GlassCollection)
        return;
      for (int j = 0; j < e.GlassCollection->Count(); ++j) {
        glazingPresent = true;
        // A null entry or an object of another type fails the cast and is counted as glazing with
        // zero UA instead of being skipped.
        const auto *g = dynamic_cast<const TGlassElementV98 *>(e.GlassCollection->Objects(j));
        if (!g || g->getGlassFactoredUA(true) <= 0)
          glazingZeroUA = true;
      }
    });
    const TElementCollection *elements = D.GetElementCollection();
    const auto s = id_DlgRoofWallFloor;
    Disc(s, d.TotalExposedSurfaceArea > 0, "Total exposed surface area is zero");
    // With no elements the flag could only be false and the check would pass without having tested
    // anything, so it is left out.
    if (elements && elements->Count() >= 1)
      Disc(s, !opaqueZeroUA, "Some opaque elements have zero UA");
    Disc(s, d.AllDetailsAreRobust != id_AllDetailsAreRobustUndefined,
         "Select whether the detailing is robust");
    // The value is required only while the user has chosen to enter it; the same holds for the y
    // value below, which must also name its calculation.
    if (d.UserSpecifiedHtb)
      Disc(s, d.UserSpecifiedHtbValue > 0, "Htb is undefined");
    if (d.EnterThermalBridgingYvalue) {
      Disc(s, d.ThermalBridgingYvalue > 0, "Thermal bridging \"y\" is undefined");
      Disc(s, !d.UserDefinedYCalcRef.isEmpty(), "User defined Y calculation reference is blank");
    }
    if (!d.UserSpecifiedHtb && !d.EnterThermalBridgingYvalue &&
        d.AllDetailsAreRobust != id_AllDetailsAreNOTRobust)
      Disc(s, false, "Select user defined Htb or y under thermal bridging. ");
    // Either the thermal mass parameter is typed in and must be complete, or it rests on the
    // elements, where every internal floor must be linked to an existing element. An
    // OverheatingTMP_Type of 0 is valid.
    if (D.getAB(AB_OverheatingTMPUserEntered)) {
      Disc(s, d.OverheatingTMP_Type >= 0, "Undefined construction type");
      Disc(s, d.OverheatingTMP > 0, "Undefined Thermal Mass Parameter");
    } else {
      ForEachElement([&](const TElement &e) {
        // Called from inside the walk, so each unlinked floor hands over its own finding with the
        // same text.
        if (e.ElementType == id_InternalFloor && !D.getElementByGUID(e.LinkedGUID))
          Disc(s, false, "One or more internal floors doen't have a ceiling below defined.");
      });
    }
    Disc(id_DlgGlazing, glazingPresent, "There is no glazing");
    // Asked only when there is glazing, so a dwelling without any gets the one finding above and
    // no second, meaningless pass.
    if (glazingPresent)
      Disc(id_DlgGlazing, !glazingZeroUA, "Some glazing elements have zero UA");
  }

  // The main system's heating record that supplies the water.
  const HeatingSystemRecord &WaterSystemRecord() const {
    // Falls back on the first main system when the second is flagged but has no companion
    // dwelling, so the caller always gets a valid record. The reference points into the dwelling
    // or its companion.
    if (D.getAB(AB_WaterFromSecondMainSystem) && D.SecondMainHeatingSAP_V99_Dwelling)
      return D.SecondMainHeatingSAP_V99_Dwelling->GlobalPrimHeatingSystem;
    return D.GlobalPrimHeatingSystem;
  }

  void WaterHeating() {
    const auto s = id_DlgHotWater;
    const HotWaterSources w = x.HotWaterSource;
    // The sources for which a tank heater must be named. This differs from cylinder further down,
    // which also depends on the combi type and the entered volume.
    const bool tank = w == id_HotWaterTank || w == id_HotWaterCommunityHeating ||
                      w == id_HotWaterBoilerWithThermalStore || w == id_HotWaterCPSU ||
                      w == id_HotWaterCommunityDHWOnly;
    Disc(s, w != id_UndefinedHotWaterSource, "Source of domestic hot water undefined");
    if (tank)
      Disc(s, d.TankHeater != id_UndefinedHotWaterHeating, "Hot water tank heater undefined");
    // Zero is a valid pipework answer and a negative one means not chosen. The question arises
    // only when a boiler feeds the tank.
    if (tank && d.TankHeater == id_BoilerFeedz && D.getAI(AI_PrimaryPipeworkInsulation) < 0)
      Disc(s, false, "Undefined primary pipework insulation.");
    if (D.getAB(AB_WaterFromSecondMainSystem) && !D.getAB(AB_SecondMainHeatingSystem))
      Disc(s, false,
           "Hot water cannot be supplied by second main system when no second main system is "
           "defined.");
    if (w == id_HotWaterBoilerWithThermalStore) {
      Disc(s, d.ThermalStoreCoupling != id_UndefinedThermalStoreCouplings,
           "Thermal store coupling undefined");
      // The minimum holds for integrated stores alone, and 38 itself passes.
      if (d.ThermalStoreType == id_IntegratedThermalStoreType)
        Disc(s, d.HotWaterTankInsulationThickness >= 38,
             "Tank insulation thickness must be 38mm or more");
    }
    if (w == id_HotWaterCommunityDHWOnly) {
      const QStringList sources = Lines(D.DHWOnlyCommunityHeatingHeatSourceCollection);
      Disc(s, !sources.isEmpty(), "No hot water only community heating heat sources defined");
      // An empty list adds up to 0, so it fails this test as well as the one before it.
      Disc(s, HeatSourceFractionsAddUpToOne(sources),
           "Total summed heat fraction for all hot water only community heating heat sources "
           "must be equal to 1");
      Disc(s, d.DHWOnlyComunityHeatDistSystem >= 0,
           "Heat distribution used by community scheme undefined");
      // Charging codes start at 1, while the distribution system above accepts 0.
      Disc(s, D.getAI(AI_DHWOnlyCommunityCharging) >= 1,
           "Charging used by community scheme undefined");
      // Either a volume or a declared loss factor is enough for a cylinder inside the dwelling;
      // the finding appears when both are missing.
      if (d.ComunityHeatHotWaterCylInHousez && d.TankVolumeRealUserEntered <= 0 &&
          d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation <= 0)
        Disc(s, false, "Hot water tank volumn must be greater than zero");
    }
    const bool heatPump = x.isHeatPump();
    // A heat pump from the database must also be named as the water source, unless the second main
    // system supplies the water. The next check covers the opposite case, where that water source
    // is named but the pump's efficiency is a default or a declared value.
    if (heatPump && x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs &&
        w != id_HotWaterFromMicroCHPOrDBHeatPump && !D.getAB(AB_WaterFromSecondMainSystem))
      Disc(s, false,
           "Hot water source should be \"MicroCHP or Heat Pump\" where the main heating system "
           "is a heat pump from the boiler database.");
    if (heatPump &&
        (x.SourceOfBoilerEff == id_SourceOfBoilerEffsDefault ||
         x.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK) &&
        w == id_HotWaterFromMicroCHPOrDBHeatPump)
      Disc(s, false,
           "Hot water source should not \"MicroCHP or Heat Pump\" unless the main heating system "
           "heat pump is selected from the boiler database.");
    // A matching water source is not enough: the product's own record may say that it heats space
    // only.
    if (x.isHeatPumpFromDatabase() && D.HeatPump2009 && w == id_HotWaterFromMicroCHPOrDBHeatPump &&
        D.HeatPump2009->ServiceProvision == HeatPumpSpaceHeatingOnly)
      Disc(s, false,
           "The selected heat pump is for space heating only and does not supply water heating.");
    // the keep-hot check is also made while the keep-hot facility is undefined
    if (x.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK && d.SEDBUKKeepHot != id_KeepHotNone)
      Disc(s, w == id_HotWaterCombiBoiler && d.CombiBoilerType() == id_CombiBoilerTypeInstantCombi,
           "You need to select an Instantaneous Combination Boiler for Water Heating if you are "
           "specifying a keep-hot function");
    // Community space heating can be combined with a tank, point-of-use heaters or water from a
    // community scheme, and with no other source.
    if (x.PrimeHeatingGroup == id_zCommunityHeatingscheme)
      Disc(s,
           w == id_HotWaterTank || w == id_HotWaterInstantAtPointOfUse ||
               w == id_HotWaterCommunityHeating || w == id_HotWaterCommunityDHWOnly,
           "Water heating not compatible with community space heating");
    // Left out when hot water comes from its own community scheme, since the main systems' records
    // then say nothing about it.
    if (w != id_HotWaterCommunityDHWOnly && d.TankHeater == id_BoilerFeedz)
      Disc(s, WaterSystemRecord().SuppliesHotWater,
           "The heating system does not supply boiler feed hot water");
    if (w == id_HotWaterCombiBoiler) {
      // Without its first letter the text matches both "Combi" and "combi".
      Disc(s, x.PrimeTypeName().contains(QLatin1String("ombi")),
           "Heating should be from a combi boiler if the hot water source is a combi boiler");
      Disc(s, d.CombiBoilerType() != id_UndefinedCombiBoilerType, "Undefined combi boiler type");
      // The default efficiency goes with the instantaneous type alone, so an undefined type fails
      // this test as well as the one above.
      if (x.SourceOfBoilerEff == id_SourceOfBoilerEffsDefault)
        Disc(s, d.CombiBoilerType() == id_CombiBoilerTypeInstantCombi,
             "Combination boiler type must be \"instantaneous\" with default boiler efficiency");
    }
    // the entered tank volume and no heat store
    const bool cylinder =
        !IsWithoutHotWaterCylinder(w, d.CombiBoilerType(), D.getAB(AB_NoSeparateCylinder) ? 1 : 0,
                                   d.TankVolumeRealUserEntered, 0);
    // A declared loss factor makes the thickness unnecessary here, though not in the check for
    // Ireland that follows.
    if (cylinder && !D.UseManuDeclaredHotWaterTankLossFactor)
      Disc(s, d.HotWaterTankInsulationThickness > 0,
           "Hot water tank insulation thickness must be greater than zero");
    // A thickness of 20 mm passes the test above but fails this one, which accepts 25 mm and more.
    // It applies even when a declared loss factor is used.
    if (cylinder && D.Country == id_SoutherIreland)
      Disc(s, d.HotWaterTankInsulationThickness >= 25,
           "Insulation thickness must be greater 25mm or more");
    if (cylinder)
      Disc(s, d.HotWaterTankInsulationType != 0, "Undefined storage tank insulation");
    // These three sources are let off the volume even when they count as having a cylinder.
    if (cylinder && w != id_HotWaterCommunityHeating && w != id_HotWaterMultiPoint &&
        w != id_HotWaterFromMicroCHPOrDBHeatPump)
      Disc(s, d.TankVolumeRealUserEntered > 0, "Tank volume must be greater than zero");
    // The panel area is the switch for solar water heating: with 0 none of the panel's other
    // fields is looked at.
    if (d.SolarPannelArea > 0) {
      Disc(s, x.SolarTankDirection != id_UndefinedSolarTankDirection, "Solar panel direction");
      Disc(s, d.SolarPannelPitch != id_UndefinedSolarPannelPitch, "Solar panel pitch");
      Disc(s, d.SolarCollectorType != 0, "Solar panel collector type");
      // Overshading accepts 0 as a choice, unlike the collector type above, where 0 means
      // undefined.
      Disc(s, d.SolarPannelsOvershading >= 0, "Solar panel overshading");
      Disc(s, d.SolarTankVolume > 0, "Dedicated solar storage must be > zero");
      Disc(s, d.SolarZeroLossEff > 0, "Zero-loss collector efficiency must be > zero");
      Disc(s, d.SolarCollectorHeatLossCoef > 0, "Collector heat loss coeffficient must be > zero");
    }
  }

  // The blank record GetFGHRSystem falls back on is no product.
  bool FGHRSSelected() const {
    const TFGHR *fghrs = D.GetFGHRSystem();
    return fghrs && fghrs->Index >= 1;
  }

  void MainHeating() {
    const auto s = id_DlgPrimeHeating;
    // The version decides which controls exist in the lookup below and whether a declared boiler
    // efficiency is still accepted.
    const int version = D.getSAPVersion();
    const HeatingSystemGroups group = x.PrimeHeatingGroup;
    const SourceOfBoilerEffs source = x.SourceOfBoilerEff;
    Disc(s, group != id_UndefinedHeatingSystemGroup, "Primary heating group undefined");
    if (D.getAB(AB_FGHRSFitted) && !FGHRSSelected())
      Disc(s, false, "No FGHRS system selected.");
    Disc(s, !x.PrimeSubGroupName.isEmpty(), "Primary heating sub-group undefined");
    Disc(s, !x.PrimeTypeName().isEmpty(), "Primary heating system undefined");
    Disc(s, !x.PrimeControlsName.isEmpty(), "Primary heating controles undefined");
    // Community heating is not asked for a fuel; its heat sources are checked further down
    // instead.
    if (group != id_zCommunityHeatingscheme)
      Disc(s, !x.PrimeFuelName().isEmpty(), "Primary heating fuel undefined");
    // Looks up the control together with its group, sub-group, type and version, so what is tested
    // is whether the combination has a record and not merely whether each name is filled in.
    Disc(s,
         GetHeatingControlsRecord(x.GlobalPrimHeatingControl, group, x.PrimeControlsName,
                                  x.PrimeSubGroupName, x.PrimeTypeName(), true, version),
         "Error finding heating controls");
    // The verdict comes from a flag already set on the dwelling; the ratio serves only the text,
    // where 0.4567 would read 0.457. The message is built even when the check passes.
    Disc(s, !D.HeatPumpPlantSizeRatioTooLarge,
         Format("Heat pump: Plant size ratio (%0.3f) is too large", d.MicroCHPPlantSizeRatio));
    Disc(s, !D.HeatPumpPlantSizeRatioTooSmall,
         Format("Heat pump: Plant size ratio (%0.3f) is too small for a main heating system",
                d.MicroCHPPlantSizeRatio));
    // "Not needed" and "undefined" are separate values: the first is a valid answer and skips the
    // test, the second fails it.
    if (source != id_NotNeededSourceOfBoilerEffs)
      Disc(s, source != id_UndefinedSourceOfBoilerEffs, "Undefined source of boiler efficiency");
    const bool heatPump = x.isHeatPump();
    // Which product must be present depends on the heating: a heat pump record, a storage heater
    // text or a boiler record. The order matters, since the boiler branch takes everything the
    // other two leave.
    if (source == id_FromDatabaseSourceOfBoilerEffs) {
      if (heatPump)
        Disc(s, D.HeatPump2009 && D.HeatPump2009->Index >= 0,
             "No heat pump selected form database");
      else if (group == id_Storage)
        Disc(s, !D.getAS(AS_StorageHeaters).isEmpty(), "No storage heaters selected.");
      else
        Disc(s, D.Boiler && D.Boiler->Index >= 0, "No boiler selected form database");
      // Stands apart from the branches above and compares the water source with whatever boiler
      // record the dwelling holds; a missing boiler is not reported a second time here.
      if (D.Boiler && D.Boiler->Maintype != BoilerMaintypeCombi &&
          x.HotWaterSource == id_HotWaterCombiBoiler)
        Disc(s, false, "Hot water source is combi but selected boiler is not a combi boiler.");
    }
    if (source == id_SourceOfBoilerEffsSEDBUK) {
      Disc(s, d.DeclaredSEDBUK > 0, "No boiler SEDBUK value entered");
      Disc(s, D.getAI(AI_MainHeatingSystemInput) >= 1, "No boiler SEDBUK year selected");
      // Solid fuel boilers accept the 2009 year only, so having no year chosen gives this finding
      // and the one above.
      if (x.isSolidFuelBoiler() && D.getAI(AI_MainHeatingSystemInput) != SEDBUK2009)
        Disc(s, false, "Enter 2009 SEDBUK value for solid fuel boilers");
      // From version 992 a declared gas or oil boiler value is accepted only for a new dwelling as
      // designed.
      if (version >= 992 && D.XMLSAPDataTypeInt != XMLNewDwellingAsDesigned &&
          x.isGasOrOilerBoiler())
        Disc(s, false,
             "Source of boiler efficiency cannot be manufacturer's declared value for a dwelling "
             "as built.");
    }
    // Emitters, controls and flow temperature have a meaning for wet systems alone, so other
    // groups skip them all.
    if (group == id_Wet) {
      Disc(s, d.WetHeatingEmitter != id_WetEmmitterUndefined, "Undefined heat emmiters");
      const bool underfloor = d.WetHeatingEmitter == id_WetUnderConcrete ||
                              d.WetHeatingEmitter == id_WetUnderChipBoardz ||
                              d.WetHeatingEmitter == id_WetUnderScreed;
      // The search is case-sensitive and runs over the name of the control, so renaming controls
      // in the table would affect it.
      if (underfloor && x.PrimeControlsName.contains(QLatin1String("TRVs")))
        Disc(s, false, "Controls including TRVs cannot be used with underfloor heating");
      // The flow temperature is stored as a text code. An empty one matches none of the codes
      // below and so causes no finding.
      const QString flow = D.getAS(AS_DesignFlowTemperature);
      if ((isCondensing(x.GlobalSecondSystem.XMLSystemCode) || x.isHeatPumpFromDatabase()) &&
          flow == QLatin1String("2"))
        Disc(s, false,
             "Design flow temperature should be \"> 45°C\" or \"> 35°C & <= 45°C\" or \"<= 35°C\" "
             "for database heat pumps and condensing boilers");
      // Heat pumps without a database record accept a coarser choice of flow temperatures, hence
      // the codes refused here are other ones than for database products.
      if (heatPump && !x.isHeatPumpFromDatabase() &&
          (flow == QLatin1String("1") || flow == QLatin1String("3")))
        Disc(s, false,
             "Design flow temperature should be \"> 35°C\" or \"<= 35°C\" for heat pumps from "
             "Table 4a");
    }
    // Upper case is used so that the sub-group matches in any spelling of its capitals.
    if (x.PrimeSubGroupName.toUpper().contains(QLatin1String("AUTOMATIC IGNITION")))
      Disc(s, d.DraughtTypeV98 != id_NaturalDraughtType,
           "A \"Natural Draught\" should not be used with a Auto ignition boiler because of the "
           "risk of freezing");
    const TSAP_V99_Dwelling *second = D.SecondMainHeatingSAP_V99_Dwelling.get();
    // Community heating rules out a second system whichever of the two it is. The companion may be
    // absent although the flag is set, so it is tested before its data is read.
    if (D.getAB(AB_SecondMainHeatingSystem) &&
        (group == id_zCommunityHeatingscheme ||
         (second && second->GetSAP_V9x_Data()->PrimeHeatingGroup == id_zCommunityHeatingscheme)))
      Disc(s, false, "Only one main heating system is possible with community heating.");
    if (group == id_zCommunityHeatingscheme) {
      const QStringList sources = Lines(D.CommunityHeatingHeatSourceCollection);
      Disc(s, !sources.isEmpty(), "No community heating heat sources defined");
      Disc(s, d.ComunityHeatDistSystem >= 0, "No community heat distribution system selected");
      Disc(s, HeatSourceFractionsAddUpToOne(sources),
           "Total summed heat fraction for all community heating heat sources must be equal to 1");
    }
    // Works in one direction: a CELECT heating type demands a CELECT control, but a CELECT control
    // with another type is not reported here.
    if (x.PrimeTypeName().contains(QLatin1String("CELECT")))
      Disc(s, x.PrimeControlsName.contains(QLatin1String("CELECT")),
           "Heating controls should be CELECT type with selected heating system");
  }

  void SecondMainHeating() {
    // A second system that is flagged but has no companion dwelling is passed over without a
    // finding.
    if (!D.getAB(AB_SecondMainHeatingSystem) || !D.SecondMainHeatingSAP_V99_Dwelling)
      return;
    TSAP_V99_Dwelling &second = *D.SecondMainHeatingSAP_V99_Dwelling;
    TSAP_V9x_Data &sx = *second.GetSAP_V9x_Data();
    const auto s = id_DlgPrimeHeating;
    Disc(s, sx.PrimeHeatingGroup != id_UndefinedHeatingSystemGroup,
         "2nd main system - Primary heating group undefined");
    Disc(s, !sx.PrimeSubGroupName.isEmpty(),
         "2nd main system - Primary heating sub-group undefined");
    Disc(s, !sx.PrimeTypeName().isEmpty(), "2nd main system - Primary heating system undefined");
    Disc(s, !sx.PrimeControlsName.isEmpty(),
         "2nd main system - Primary heating controles undefined");
    if (sx.PrimeHeatingGroup != id_zCommunityHeatingscheme)
      Disc(s, !sx.PrimeFuelName().isEmpty(), "2nd main system - Primary heating fuel undefined");
    // Takes the version from the main dwelling, not from the companion, so both systems are
    // checked against the same set of controls.
    Disc(s,
         GetHeatingControlsRecord(sx.GlobalPrimHeatingControl, sx.PrimeHeatingGroup,
                                  sx.PrimeControlsName, sx.PrimeSubGroupName, sx.PrimeTypeName(),
                                  true, D.getSAPVersion()),
         "Error finding heating controls");
    // A heat pump with this service provision has no emitter of its own, so a missing emitter is
    // no fault for it.
    const bool noEmitter =
        second.HeatPump2009 && second.HeatPump2009->ServiceProvision == HeatPumpSecondMainNoEmitter;
    if (sx.PrimeHeatingGroup == id_Wet && !noEmitter)
      Disc(s, second.GetSAP_Data()->WetHeatingEmitter != id_WetEmmitterUndefined,
           "2nd main system - Undefined heat emmiters");
  }

  void SecondaryHeating() {
    const auto s = id_DlgSecondHeating;
    Disc(s, true, "Secondary heating group undefined"); // counted, never reported
    // Having no secondary heating is allowed. The manufacturer's data is still checked before
    // leaving, as it depends on a switch of its own and not on the group.
    if (x.SecondHeatingGroup == id_UndefinedHeatingSystemGroup) {
      SecondaryManufacturerData();
      return;
    }
    Disc(s, !x.SecondSubGroupName.isEmpty(), "Secondary heating sub-group undefined");
    Disc(s, !x.SecondTypeName.isEmpty(), "Secondary heating system undefined");
    Disc(s, !x.SecondFuelName.isEmpty(), "Secondary heating fuel undefined");
    // The names are turned into ids so that the tariff rules below compare numbers and not texts.
    const int mainFuel = GetV98FuelIDByName(x.PrimeFuelName(), true);
    const int secondFuel = GetV98FuelIDByName(x.SecondFuelName, true);
    const HeatingSystemRecord &r = x.GlobalSecondSystem;
    // Joins the three codes into one key so that group, sub-group and system must all match,
    // besides the fuel itself being on the 24 hour tariff.
    const bool panelHeaters24Hour =
        secondFuel == FuelId24HourTariff &&
        Format("%d|%d|%d", r.GroupCode, r.SubGroupCode, r.SystemCode) == QLatin1String("4|3|1");
    // A main system on the 24 hour tariff allows exactly one kind of secondary heating, so any
    // other system or fuel gives a finding.
    if (mainFuel == FuelId24HourTariff && !panelHeaters24Hour)
      Disc(s, false,
           "The secondary heating needs to be \"Panel, convector or radiant heaters\" on a 24 hour "
           "tariff when the primary heating is on a 24 hour tariff");
    // Concerns only secondary heaters of group 4, sub-group 3; heaters of other groups may keep a
    // different fuel beside a 7 hour main tariff.
    if (mainFuel == FuelId7HourTariff && secondFuel != FuelId7HourTariff && r.GroupCode == 4 &&
        r.SubGroupCode == 3)
      Disc(s, false,
           "The secondary heating fuel needs to be 7 hour tariff when the primary heating is 7 "
           "hour tariff or off peak electricity immersion heaters are selected");
    // Compares two separate entries: the fire chosen as secondary heating must also be counted
    // among the flueless fires on the ventilation side.
    if (r.XMLSystemCode == FlueLessGasFireCode && d.NumberOfFluelessGasFires < 1)
      Disc(s, false,
           "The secondary heating is from a flueless gas fire but there are no flueless gas fires "
           "on the ventilation tab");
    SecondaryManufacturerData();
  }

  void SecondaryManufacturerData() {
    // None of these fields matters unless the user has chosen to enter a declared efficiency.
    if (!d.SecondHeatingUseManuSEDBUK)
      return;
    const auto s = id_DlgSecondHeating;
    // Test method 0 is valid; a negative value means not chosen.
    Disc(s, d.SecondHeaterTestMethod >= 0, "BS test method undefined");
    Disc(s, !d.SecondHeatingBoilerMake.isEmpty(), "Make undefined");
    Disc(s, !d.SecondHeatingBoilerModel.isEmpty(), "Model undefined");
    Disc(s, d.SecondHeatingDeclaredSEDBUK > 0, "Declared efficiency must be > 0");
  }

  void Overheating() {
    const auto s = id_DlgOverheating;
    Disc(s, d.OverheatingEnterAirChangeValue > 0, "Undefined effective air change rate");
    // The cooling fields are required only when fixed air conditioning is present.
    if (d.DwellingHasFixedAirConditioning) {
      // Together the two tests accept fractions above 0 up to and including 1: 1 passes both, 1.2
      // fails the first and 0 the second, each with its own message.
      Disc(s, D.getAR(AR_CooledFraction) <= 1, "Cooled fraction must be <= 1");
      Disc(s, D.getAR(AR_CooledFraction) > 0, "Undefined cooled fraction");
      Disc(s, D.getAI(AI_CoolingEnergyLabel) >= 1, "Undefined cooling energy label class");
      Disc(s, D.getAI(AI_CoolingSystemType) >= 1, "Undefined cooling system type");
      Disc(s, D.getAI(AI_CoolingCompressorControl) >= 1,
           "Undefined cooling system compressor control");
    }
    // Building form and window opening are needed only while the user has not typed in an air
    // change rate; 0 is a valid choice for both.
    if (!d.OverheatingEnterAirChangeUserDefined) {
      Disc(s, d.OverheatingBuildingForm >= 0, "Undefined building form");
      Disc(s, d.OverheatingWindowOpening >= 0, "Undefined window opening");
    }
  }

  void Renewables() {
    const auto s = id_DlgAltTechnologies;
    // Asked of every dwelling, with or without a turbine, so it stands outside the turbine
    // conditions below.
    Disc(s, x.WindTurbineTerrainType >= 0,
         "Undefined terrain type (needed for the EPC even if there is no wind turbine at present)");
    // The peak power acts as the switch: at 0 the array counts as absent and its pitch, direction
    // and overshading are left alone.
    if (d.PhotovoltaicsPeakkW > 0) {
      Disc(s, d.PVPitch != id_UndefinedSolarPannelPitch, "Undefined PV 1 pitch ");
      Disc(s, x.PVDirection != id_UndefinedSolarTankDirection, "Undefined PV 1 direction");
      Disc(s, d.PVOvershading >= 0, "Undefined PV 1 overshading");
    }
    // The second array is switched in the same way but stored as integer codes, where pitch and
    // orientation start at 1 and overshading at 0.
    if (D.getAR(AR_PVArray2PeakPower) > 0) {
      Disc(s, D.getAI(AI_PVArray2Pitch) >= 1, "Undefined PV 2 pitch ");
      Disc(s, D.getAI(AI_PVArray2Orientation) >= 1, "Undefined PV 2 direction");
      Disc(s, D.getAI(AI_PVArray2OvershadingCode) >= 0, "Undefined PV 2 overshading");
    }
    // A description is what marks the technology as present; both the saved and the used fuel must
    // then be named.
    if (!D.AltTechDescription.isEmpty()) {
      Disc(s, D.AltTechFuelTypeSaved != id_UnidentifiedV98FuelID, "Undefined type of fuel saved");
      Disc(s, D.AltTechFuelTypeUsed != id_UnidentifiedV98FuelID, "Undefined type of fuel used");
    }
    Anom(s, x.WindTurbines_NumberOfTurbines >= 0,
         "Number of wind turbines must be zero or greater");
    Anom(s, true, "Number of wind turbines must be a positive integer"); // a whole count
    // Sizes are needed from the first turbine on; a negative count is left to the anomaly above.
    if (x.WindTurbines_NumberOfTurbines >= 1) {
      Disc(s, x.WindTurbines_m_TurbineRotorDiameter > 0, "Undefined rotor diameter");
      Disc(s, x.WindTurbines_m_TurbineAboveRidge > 0, "Undefined height of turbine hub");
    }
    int withAirChangeRates = 0;
    // An entry counts when the ninth field of its record, split at '|', reads -1. One such entry
    // is allowed and a second one fails the check.
    for (int i = 0; i < D.AppendixQCollection.Count(); ++i)
      if (GetFieldAsInt(D.AppendixQCollection.Strings(i), '|', 9) == -1)
        ++withAirChangeRates;
    Disc(s, withAirChangeRates < 2, "Only one Special Feature can have data on air change rates.");
  }

  TSAP_V99_Dwelling &D;
  TAnomaliesSingle &L;
  TSAP_Data &d;
  TSAP_V9x_Data &x;
};

} // namespace

// Expects fractions, not percentages. 0.6 and 0.4 pass, 0.6 and 0.3 fail, and an empty list adds
// up to 0 and fails too.
bool HeatSourceFractionsAddUpToOne(const QStringList &HeatSourceLines) {
  double sum = 0;
  for (const QString &line : HeatSourceLines)
    sum += GetHeatSourceField3(line);
  return std::fabs(sum - 1.0) < HeatFractionTolerance;
}

bool isCondensing(int XMLSystemCode) {
  return IsCondensingBoilerCode(XMLSystemCode);
}

// Returns one line of maker, manufacturer, model, qualifier and index, or an empty string when no
// product is chosen. The check in Ventilation relies on that empty result.
QString getMechVentSummaryStr(const TSAP_V99_Dwelling &D, int /*VentType*/) {
  const TSAP_Data &d = *D.GetSAP_Data();
  if (!d.MechVentMaker)
    return QString();
  // Points to the part that both product kinds share. The manufacturer's name is copied in the
  // switch, where the concrete record is still at hand.
  const TProductRecordHead *product = nullptr;
  QString manu;
  switch (d.VentType) { // the dwelling's own, whatever is asked
  case id_V98BalancedMechNoRecover:
  case id_V98BalancedMechWithRecover:
  case id_zV98WholeHouseExtracrVentilation:
    // A missing record leaves product null, which the test after the switch turns into an empty
    // result.
    if (D.zCentralMEV_MVHR_2009)
      product = D.zCentralMEV_MVHR_2009.get(), manu = D.zCentralMEV_MVHR_2009->ManuName;
    break;
  case id_V98DecentralizedWholeHouseExtracrVentilation:
    if (D.DeCentralMEV_2009)
      product = D.DeCentralMEV_2009.get(), manu = D.DeCentralMEV_2009->ManuName;
    break;
  default:
    break;
  }
  // the blank record the dwelling keeps while no product is chosen is no product
  if (!product || product->OriginalStr.isEmpty())
    return QString();
  return Format("%s %s %s %s %d", d.MechVentMaker->Name, manu, product->Model, product->Quaifier,
                product->Index);
}

// Can be called without a calculation run. Whatever the list held before is cleared, so results of
// several dwellings cannot be collected in one list.
void ValidateV99Dwelling(TSAP_V99_Dwelling &D, TAnomaliesSingle &Findings) {
  TV99Checks(D, Findings).Run();
}

// Leaves the findings untouched when the run does not go as far as validation, and does nothing
// when the dwelling has no findings list.
void V99Validation(TV99CalcRun &Run) {
  if (!ReachesPaybackAndValidation(Run))
    return;
  if (TAnomaliesSingle *findings = Run.D.AnomaliesSingle())
    ValidateV99Dwelling(Run.D, *findings);
}
