// The SAP 2001 dwelling's copy, its engine seam and the getters of its results.
#include "OlderFuelTable.h"
#include "OlderGlassElements.h"
#include "OlderProductRecords.h"
#include "SapTextHelpers.h"
#include "uBoilerMakerRecord.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Holds the one engine shared by the dwellings. Being a function-local static, it is built on the
// first call, so an engine can be registered from another unit's static initialiser whatever the
// start-up order. It starts empty, which Recalc tests for, and it is returned by reference so that
// RegisterSap2001Engine can assign to it.
TDwelling::TSap2001Engine &RegisteredEngine() {
  static TDwelling::TSap2001Engine engine;
  return engine;
}

constexpr int MainsGasFuelNumber = 1;
constexpr int BulkLPGFuelNumber = 2;

// Builds a separate element that the caller owns until a collection takes it. The scalar fields go
// through the constructor, while the openings are copied one by one, so later edits to either
// element's openings leave the other unchanged.
TElement *CopySap2001Element(const TElement &s) {
  // An empty GUID gives the copy a new one; the link to a U-value construction is the user's
  // and is kept.
  auto *copy = new TElement(s.ElementType, s.getUvalue(), s.getUserEnteredArea(),
                            s.getThermalResOfUnheatedSpace(), s.getPerimeter(), s.Description,
                            s.CostPer, s.UvalueFileName, s.zDateStamp, 0, s.SortFall_id,
                            s.ElementAreasAreGross, s.CurtainWall, s.ElementHeatCapConstruction,
                            s.HeatCap, s.PartyWallTypeID, s.RelativeStorey, QString(), QString());
  const TGlassCollection *openings = s.GlassCollection;
  for (int j = 0; openings && j < openings->Count(); ++j) {
    // An opening of another class yields null here and is passed over, so the copy can hold fewer
    // openings than the source.
    const auto *o = dynamic_cast<const TGlassElementOld *>(openings->Objects(j));
    if (!o)
      continue;
    auto *opening = new TGlassElementOld(
        o->NewGlassElementType, o->Uvalue, o->Area, o->UvalueFactor, o->Orientation, o->Frame,
        o->AirGapCode, o->Description, o->AirGapDescription, o->CostPer, o->WindowSize, o->mmWide,
        o->mmHeigh, o->GlassSolarAccessFactor, o->ManuDeclaredGlassUvalue,
        o->WindowRooflightDoorElement);
    // The key is worked out again from the glazing type and the kind of opening, not taken from
    // the source's list. The target collection is used without a null check, so it has to come
    // from the TElement constructor.
    copy->GlassCollection->AddObject(
        GetOpeningTypeLetter(o->NewGlassElementType, o->WindowRooflightDoorElement), opening);
  }
  return copy;
}

} // namespace

// Must run before the first result is asked for. The engine is shared, so a later registration
// replaces the earlier one for existing dwellings too.
void TDwelling::RegisterSap2001Engine(TSap2001Engine Engine) {
  RegisteredEngine() = std::move(Engine);
}

// Hands this dwelling to the registered engine, which works on it by reference. NeedsRecalc is not
// touched here: the getters below call again for as long as it stays set. With no engine
// registered the exception passes through those getters to their caller.
void TDwelling::Recalc(bool First) {
  const TSap2001Engine &engine = RegisteredEngine();
  if (!engine)
    throw std::logic_error("The SAP 2001 calculation engine is not registered: the dwelling "
                           "cannot be calculated");
  engine(*this, First);
}

// Puts the fields a calculation fills back to zero, false or empty, so that nothing of an earlier
// run shows through in the next. A new result field has to be added here as well, or it keeps its
// old value. NeedsRecalc is left as it is.
void TDwelling::ClearCalculationResults() {
  Volume = {};
  TotalFloorArea = DwellingVolume = TotalRoofArea = TotalGroundFloorArea = 0;
  SecondFraction = 0;
  OnPeakElecCost = OffPeakElecCost = PumpFanEnergyCost = 0;
  HeatingNotSuitableForElemetelMethod = PrimeUnAcceptable = SecondUnAcceptable = false;
  PrimeUnAcceptableNotAssessed = SecondUnAcceptableNotAssessed = false;
  SpaceHeatingUnadjustedEfficiency = 0;
  AchievedElementsV1 = {};
  RequiredElementsV1 = {};
  // The boxes are separate double members, so their addresses are listed to reset them in one
  // loop. The numbering has gaps, and a box missing from the list would not be reset.
  for (double *box :
       {&SI_Box29, &SI_Box30, &SI_Box31, &SI_Box32, &SI_Box34, &SI_Box35, &SI_Box36, &SI_Box37,
        &SI_Box38, &SI_Box39, &SI_Box40, &SI_Box41, &SI_Box42, &SI_Box43, &SI_Box44, &SI_Box47,
        &SI_Box48, &SI_Box49, &SI_Box50, &SI_Box76, &SI_Box77, &SI_Box78, &SI_Box79, &SI_Box80,
        &SI_Box81, &SI_Box82, &SI_Box83, &SI_Box84, &SI_Box85, &SI_Box86, &SI_Box87})
    *box = 0;
  TotalExposedArea = 0;
  SAPcompleted = false;
  Box = {};
  CO2emmFactors = {};
  CommHeatFuelCosts = {};
  BoilerModifier = Reduction = 0;
  PrimeWaterEff = PrimeControlEff = PrimeControlTemp = PrimeResponc = 0;
  PrimeControl = PrimTable4HeatingType = PrimeNumberOfBoilers = PrimeNumberOfPumps = 0;
  PrimeFanAssisted = false;
  SecondWaterEff = SecondControlEff = SecondControlTemp = SecondResponc = 0;
  SecondControl = SecondTable4HeatingType = SecondNumberOfBoilers = SecondNumberOfPumps = 0;
  SecondFanAssisted = false;
  CIFail = OtherFail = ElFail = TargetFail = false;
  RoofToHigh = ExpWallToHigh = ExpFloorToHigh = GroundFloorToHigh = BoilerFail = false;
  UnmodifiedTargetUValue = TargetUValue = AverageUValue = 0;
  ActualSAP = ActualCarbonIndex = 0;
  NewUseBoilerEffAgainstFabric = false;
}

// Copies the inputs field by field, adds copies of the elements and rebuilds the boiler records
// from their text. Results such as ActualSAP, TargetUValue and the fail flags are not copied. A
// new input field needs its own line here.
void TDwelling::Clone(const TDwelling &s) {
  // Besides saving work, this keeps the element loop finite: on a self-copy it would append to the
  // very collection whose Count it tests, so the end would move away with every pass.
  if (&s == this)
    return;
  BuildingClient = s.BuildingClient;
  BuildingProjectStrs = s.BuildingProjectStrs;
  BuildingProjectDate = s.BuildingProjectDate;
  BuildingProjectRef = s.BuildingProjectRef;
  SetHouseType(s.HouseType());
  PlotNumber = s.PlotNumber;
  ElementAreasAreGross = s.ElementAreasAreGross;
  CondensingBoilerExempt = s.CondensingBoilerExempt;
  SoftLowE = s.SoftLowE;
  FloorArea = s.FloorArea;
  RoomHeight = s.RoomHeight;
  Volume = s.Volume;
  TotalFloorArea = s.TotalFloorArea;
  DwellingVolume = s.DwellingVolume;
  LivingArea = s.LivingArea;
  RoomsInZone1 = s.RoomsInZone1;
  TotalRooms = s.TotalRooms;
  VentValues = s.VentValues;
  PressTest = s.PressTest;
  DraughtLobby = s.DraughtLobby;
  VentType = s.VentType;
  ConstructionType = s.ConstructionType;
  FloorType = s.FloorType;
  TankVolumeReal = s.TankVolumeReal;
  InsulationThickness = s.InsulationThickness;
  InsulationType = s.InsulationType;
  TankHeater = s.TankHeater;
  InsulatedPrimary = s.InsulatedPrimary;
  PrimaryNoMoreThan1500mmlong = s.PrimaryNoMoreThan1500mmlong;
  zCylinderStat = s.zCylinderStat;
  SolarPannelArea = s.SolarPannelArea;
  OffPeakElecImmers = s.OffPeakElecImmers;
  InstWaterHeaterFuel = s.InstWaterHeaterFuel;
  ThermalStoreOrCPSUInAiringCupboard = s.ThermalStoreOrCPSUInAiringCupboard;
  CombiBoilerType = s.CombiBoilerType;
  ThermalStoreType = s.ThermalStoreType;
  HotWaterSource = s.HotWaterSource;
  PrimeHeatingGroup = s.PrimeHeatingGroup;
  SecondHeatingGroup = s.SecondHeatingGroup;
  PrimeSubGroupName = s.PrimeSubGroupName;
  PrimeTypeName = s.PrimeTypeName;
  PrimeFuelName = s.PrimeFuelName;
  PrimeControlsName = s.PrimeControlsName;
  SecondSubGroupName = s.SecondSubGroupName;
  SecondTypeName = s.SecondTypeName;
  SecondFuelName = s.SecondFuelName;
  SecondControlsName = s.SecondControlsName;
  SecondFraction = s.SecondFraction;

  // The copies are added behind whatever the collection already holds, as nothing here empties it.
  // A caller that wants an exact copy starts from a dwelling without elements.
  TElementCollection *to = GetElementCollection();
  if (!to) {
    to = new TElementCollection(true, TDuplicates::dupAccept);
    TBuilding::SetElementCollection(to);
  }
  const TElementCollection *from = s.GetElementCollection();
  for (int i = 0; from && i < from->Count(); ++i) {
    TElement *copy = CopySap2001Element(*from->Objects(i));
    // The key uses the copy's GUID, not the source's, because the copy was given a new one and its
    // key has to match it.
    to->AddObject(GetElementTypeLetter(copy->ElementType, copy->GUID), copy);
  }

  OpenPlanFlat = s.OpenPlanFlat;
  IsNewBuilding = s.IsNewBuilding;
  SI_NumberOfLargePermanentVents = s.SI_NumberOfLargePermanentVents;
  SI_NumberOfSmallPermanentVents = s.SI_NumberOfSmallPermanentVents;
  SI_NumberOfFans = s.SI_NumberOfFans;
  SI_NumberOfExtDoorsWithoutDraughtLobbies = s.SI_NumberOfExtDoorsWithoutDraughtLobbies;
  SI_HeatingSystem = s.SI_HeatingSystem;
  SI_HeatingControls = s.SI_HeatingControls;
  Country = s.Country;
  HeatingSystemCosts = s.HeatingSystemCosts;
  OneOffCost = s.OneOffCost;
  TitleForCostPrintout = s.TitleForCostPrintout;
  OneOffCostDescription = s.OneOffCostDescription;
  PumpInHeatedSpace = s.PumpInHeatedSpace;
  OilPumpInHeatedSpace = s.OilPumpInHeatedSpace;
  lmOfTrenchBlocks = s.lmOfTrenchBlocks;
  SourceOfBoilerEff = s.SourceOfBoilerEff;
  BoilerMake = s.BoilerMake;
  BoilerModel = s.BoilerModel;
  DeclaredSEDBUK = s.DeclaredSEDBUK;
  WetHeatingEmitter = s.WetHeatingEmitter;
  SEDBUKFannedFlue = s.SEDBUKFannedFlue;
  SEDBUKKeepHot = s.SEDBUKKeepHot;
  SEDBUKKeepHotFuel = s.SEDBUKKeepHotFuel;
  CombiWithCompensatro = s.CombiWithCompensatro;
  BoilerInterlock = s.BoilerInterlock;
  CPSUOpTemp = s.CPSUOpTemp;
  CPSUCylSize = s.CPSUCylSize;
  ComunityHeatDistSystem = s.ComunityHeatDistSystem;
  FractionHeatFromCHP = s.FractionHeatFromCHP;
  ElecEffOfCHP = s.ElecEffOfCHP;
  HeatEffOfCHP = s.HeatEffOfCHP;
  CHPFuelName = s.CHPFuelName;
  ThermalStoreCoupling = s.ThermalStoreCoupling;
  // The record is parsed again from the source's original line, so the two dwellings do not share
  // one object. A missing record or an empty line gives a default record, which leaves Boiler and
  // BoilerMaker non-null after a copy.
  Boiler = s.Boiler && !s.Boiler->OriginalStr.isEmpty()
               ? std::make_unique<TBoiler>(s.Boiler->OriginalStr)
               : std::make_unique<TBoiler>();
  BoilerMaker = s.BoilerMaker && !s.BoilerMaker->OriginalStr.isEmpty()
                    ? std::make_unique<TBoilerMaker>(s.BoilerMaker->OriginalStr)
                    : std::make_unique<TBoilerMaker>();
}

// Both tests must hold: the type name contains the text, matched with case, and the main heating
// is in the wet or warm air group. The same name in another group gives false.
bool TDwelling::isHeatPump() const {
  return PrimeTypeName.contains(QLatin1String("heat pump")) &&
         (PrimeHeatingGroup == id_Wet || PrimeHeatingGroup == id_WarmAir);
}

// The value is read after the recalculation, since the engine is what brings the result fields up
// to date. The other non-const getters of results follow the same pattern.
bool TDwelling::getUseBoilerEffAgainstFabric() {
  if (NeedsRecalc)
    Recalc(false);
  return NewUseBoilerEffAgainstFabric;
}

// Turns the raw value into a whole number with a ceiling of 120. For example 130.2 gives 120, -4
// gives 1, 72.5 gives 72 and 73.5 gives 74. The rounding of halves relies on the default
// floating-point rounding mode.
int TDwelling::getSAPrating() {
  const double sap = getSAPvalue();
  const double limited = sap <= 0 ? 1 : std::min(sap, 120.0);
  return static_cast<int>(std::nearbyint(limited)); // halves to the even neighbour
}

QString TDwelling::getSAPratingAsStr() {
  return Format("%d", getSAPrating());
}

// Gives the value as calculated, neither limited nor rounded; getSAPrating applies both.
double TDwelling::getSAPvalue() {
  if (NeedsRecalc)
    Recalc(false);
  return ActualSAP;
}

double TDwelling::getCarbonIndexValue() {
  if (NeedsRecalc)
    Recalc(false);
  return ActualCarbonIndex;
}

// Limits the index to 0 to 10, so 11.3 becomes 10 and -0.4 becomes 0.
double TDwelling::getCarbonIndexRating() {
  return std::clamp(getCarbonIndexValue(), 0.0, 10.0);
}

// The first branch prints the unlimited value to two decimals, the other the limited rating to
// one. An index of 10.46 therefore reads "10.46" in the first case and "10.0" in the second.
QString TDwelling::getCarbonIndexRatingAsStr() {
  if (Country == id_SoutherIreland)
    return Format("%0.2f", getCarbonIndexValue());
  return Format("%0.1f", getCarbonIndexRating());
}

// Being const, this cannot start a recalculation. SI_Box87 is read as the last run left it, and is
// 0 after ClearCalculationResults, so a caller needing a current figure has to bring the dwelling
// up to date first.
double TDwelling::getRequiredCI() const {
  if (Country == id_SoutherIreland)
    return SI_Box87;
  const int fuel = GetFuelNumberByName(PrimeFuelName, false);
  // The higher figure needs three things together: PreApril1st2005z unset, England or Wales, and
  // fuel number 1 or 2. Wales with fuel 2 and the flag unset gives 8.3; with the flag set it gives
  // 8.0.
  if (!PreApril1st2005z && (Country == id_England || Country == id_Wales) &&
      (fuel == MainsGasFuelNumber || fuel == BulkLPGFuelNumber))
    return 8.3;
  return 8.0;
}

QString TDwelling::getRequiredCIAsString() const {
  return Format("%0.1f", getRequiredCI());
}

double TDwelling::getUnmodifiedTargetUValue() {
  if (NeedsRecalc)
    Recalc(false);
  return UnmodifiedTargetUValue;
}

double TDwelling::getTargetUValue() {
  if (NeedsRecalc)
    Recalc(false);
  return TargetUValue;
}

double TDwelling::getAverageUValue() {
  if (NeedsRecalc)
    Recalc(false);
  return AverageUValue;
}

// OtherFail decides alone. The remaining three are alternatives, so passing one of them is enough:
// ElFail and TargetFail set with CIFail clear still gives true. The flags are read as they stand,
// and cleared flags also give true, so a calculation has to come first.
bool TDwelling::getOverallCompliance() const {
  if (OtherFail)
    return false;
  return !(ElFail && TargetFail && CIFail);
}

QString TDwelling::getBoilerSummaryStr() const {
  if (!Boiler || !BoilerMaker)
    return QString();
  // The doubled percent sign prints a single one, so an efficiency of 78.5 starts the text with
  // "Eff 78.50%".
  return Format("Eff %0.2f%% %s %s %s %s %s %d", Boiler->Efficiency, BoilerMaker->Name,
                Boiler->Manu, Boiler->Model, Boiler->Quaifier, Boiler->ID, Boiler->Index);
}
