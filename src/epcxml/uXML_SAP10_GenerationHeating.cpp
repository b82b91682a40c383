// SAP-Heating: the order of the section, community heating, the main heating systems and the
// secondary heating.

#include "CommunityHeatingSystem.h"
#include "SAP10HeatingObjects.h"
#include "Sap10FuelList.h"
#include "Sap10ProductRecords.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uBuilding.h"
#include "uXML_SAP10_Generation.h"

namespace {

using G = TSAPHeatingSystemGroup;

// A missing group counts as 0. Callers that write a category add 1 to the result, so "no heating"
// comes out as category 1 rather than failing on a null pointer.
int GroupOf(const TSAP10HeatingGroup *Group) {
  return Group ? int(Group->HeatingSystemGroup()) : 0;
}

// The dwelling must already hold its SAP 10 data, because the pointer is followed without a test.
// Only the group behind it may be null.
int MainGroup(const TSAP_10_Base_Dwelling &D) {
  return GroupOf(D.SAP_10_Data()->PrimeHeatingGroup());
}

// Decides whether the emitter block and the heat pump distribution element are written. The limits
// are raw values of the group enumeration, so renumbering that enumeration changes which systems
// count as wet.
bool IsWetGroup(int Group) {
  return Group >= 1 && Group <= 3;
}

// Groups whose systems have a pump, an interlock and a burner.
bool HasCirculation(int Group) {
  // This is a list of exclusions, so a group newly added to the enumeration counts as circulating
  // until it is named here. Group 0, the result for a missing group, is shut out explicitly.
  return Group != 0 && Group != int(G::id_ElectricStorage) &&
         Group != int(G::id_ElectricUnderFloor) && Group != int(G::id_Other);
}

// Turns the stored zero-based choice into the text of the Test-Method element, for both main room
// heaters and secondary heaters.
QString TestMethodText(int Index) {
  static const char *const methods[5] = {"BS EN 13229", "BS EN 13240", "BS EN 14785", "BS EN 13278",
                                         "OFS A102"};
  // The upper limit must follow the size of the table. Index 4 gives "OFS A102", while -1 or 5
  // falls through to "not specified" instead of reading outside the array.
  if (Index >= 0 && Index <= 4)
    return QString::fromLatin1(methods[Index]);
  return QStringLiteral("not specified");
}

// Takes a pointer to a const member function, so one loop can ask different yes/no questions of
// both community slots. An empty slot is skipped, and the first system that answers yes ends the
// search.
bool AnyCommunitySystem(const TSAP_10_Data &D, bool (TCommunityHeatingSystem::*Test)() const) {
  for (const TCommunityHeatingSystem *c :
       {D.CommunityHeatingSystem_1or3.get(), D.CommunityHeatingSystem_2Only.get()})
    if (c && (c->*Test)())
      return true;
  return false;
}

} // namespace

// Elements come out in the order of the calls, so moving a call moves its elements within
// SAP-Heating. Each Open needs its matching Close with the same name, including around the calls
// to the other writers.
void TXML_SAP10_Generation::WriteHeating() {
  TSAP_10_Dwelling &d = D();
  const TSAP_10_Data &t = D10();
  const TSAP_Data &s = DS();
  // May be null when there is no second main system, which is why both uses below test it first.
  const TSAP_10_Base_Dwelling *second = d.SecondMainHeatingSAP_10_Dwelling();

  Open(u"SAP-Heating"_qs);
  if (!t.ShowerOutlets().empty())
    WriteShowerOutlets();
  // Community systems are needed if the community supplies only the hot water, or if either main
  // system is a community one. The second system is asked even when the first is of another kind.
  if (t.HotWaterSource == id_HotWaterCommunityDHWOnly ||
      MainGroup(d) == int(G::id_CommunityHeating) ||
      (second && MainGroup(*second) == int(G::id_CommunityHeating)))
    WriteCommunityHeatingSystems();

  Open(u"Main-Heating-Details"_qs);
  // The first system gets the stored share and the second gets what is left, so the two fractions
  // add up to 1. A share of 0.7 gives 0.7 for system 1 and 0.3 for system 2.
  WriteMainHeating(1, d, d.getAR(AR_FirstMainSystemShare));
  // Both the flag and the dwelling are required: the flag says the second system is in use, and
  // the dwelling supplies the data that WriteMainHeating reads.
  if (d.getAB(AB_SecondMainHeatingSystem) && second)
    WriteMainHeating(2, *second, 1 - d.getAR(AR_FirstMainSystemShare));
  Close(u"Main-Heating-Details"_qs);

  const int secondaryGroup = GroupOf(t.SecondHeatingGroup());
  // The category is the group number plus one, so a dwelling without secondary heating writes 1
  // and skips WriteSecondaryHeating below.
  Element(u"Secondary-Heating-Category"_qs, secondaryGroup + 1);
  Element(u"Secondary-Heating-Efficiency"_qs, s.SecondHeatingDeclaredSEDBUK, 2);
  if (secondaryGroup != 0)
    WriteSecondaryHeating();
  BoolElement(u"Has-Fixed-Air-Conditioning"_qs, s.DwellingHasFixedAirConditioning);
  // Water heating is written in two halves so that the secondary HETAS element can stand between
  // them.
  WriteWaterHeatingUpToBaths();
  // The secondary fuel can be null, so it is tested before its group is read. For other fuels the
  // element is left out rather than written as false.
  if (t.SecondaryFuel() && t.SecondaryFuel()->FuelGroup() == id_Solid)
    BoolElement(u"Is-Secondary-Heating-HETAS-Approved"_qs, s.isHETASSecondSolidFuelRoomHeater);
  WriteWaterHeatingFromThermalStore();
  Close(u"SAP-Heating"_qs);
}

// Called only when there is a secondary heating group. A declared efficiency gives data source 2
// and a block of declared values; otherwise the source is 3 and the system is identified by its
// code.
void TXML_SAP10_Generation::WriteSecondaryHeating() {
  const TSAP_10_Data &t = D10();
  const TSAP_Data &s = DS();
  const bool declared = s.SecondHeatingUseManuSEDBUK;
  Element(u"Secondary-Heating-Data-Source"_qs, declared ? 2 : 3);
  // The code is read straight through the system pointer, so a secondary system must be selected
  // whenever the efficiency is not declared.
  if (!declared)
    Element(u"Secondary-Heating-Code"_qs, int(t.GetSecondHeatingSystem()->XMLSystemCode()));
  // Without a fuel the element is still written, with code 0.
  Element(u"Secondary-Fuel-Type"_qs, t.SecondaryFuel() ? int(t.SecondaryFuel()->Code()) : 0);
  if (declared) {
    Element(u"Secondary-Heating-Flue-Type"_qs, 5);
    Open(u"Secondary-Heating-Declared-Values"_qs);
    Element(u"Efficiency"_qs, s.SecondHeatingDeclaredSEDBUK, 2);
    Element(u"Make-Model"_qs,
            Format("%s %s", s.SecondHeatingBoilerMake, s.SecondHeatingBoilerModel));
    Element(u"Test-Method"_qs, TestMethodText(s.SecondHeaterTestMethod));
    Close(u"Secondary-Heating-Declared-Values"_qs);
  }
}

// The dwelling has two community slots, and either may be empty or inactive. The surrounding
// element is written in any case, so it stays empty if neither slot qualifies.
void TXML_SAP10_Generation::WriteCommunityHeatingSystems() {
  const TSAP_10_Data &t = D10();
  Open(u"SAP-Community-Heating-Systems"_qs);
  for (const TCommunityHeatingSystem *c :
       {t.CommunityHeatingSystem_1or3.get(), t.CommunityHeatingSystem_2Only.get()})
    if (c && c->Active())
      WriteCommunityHeatingSystem(*c);
  Close(u"SAP-Community-Heating-Systems"_qs);
}

// Writes one community system. Most values come from the system passed in, but the country and the
// SAP 10.3 values come from the dwelling and are therefore the same for both systems.
void TXML_SAP10_Generation::WriteCommunityHeatingSystem(const TCommunityHeatingSystem &c) {
  const TSAP_10_Data &t = D10();
  Open(u"SAP-Community-Heating-System"_qs);
  if (c.CommunityHeatingUse() != chuNotSet)
    Element(u"Community-Heating-Use"_qs, int(c.CommunityHeatingUse()));
  BoolElement(u"Is-Community-Heating-Cylinder-In-Dwelling"_qs,
              c.IsCommunityHeatingCylinderInDwelling());
  Element(u"Community-Heating-Distribution-Type"_qs, int(c.HeatDistributionTypeCode()));
  BoolElement(u"Heat-Network-Existing"_qs, c.HeatNetworkExisting());
  // The question is put only for an existing network in England; in other cases the element is
  // absent, not false.
  if (c.HeatNetworkExisting() && D().Country == id_England)
    BoolElement(u"Heat-Network-Assessed-As-New"_qs, c.HeatNetworkAssessedAsNew());
  // These elements belong to the 10.3 output only. The first is written as true or false, while
  // the second appears only when it is true.
  if (WrittenVersion() == SAP_10_3) {
    BoolElement(u"Heat-Network-Sleeved"_qs, t.SAP_10_3_Data.HeatNetworkSleeved);
    if (t.SAP_10_3_Data.HeatNetworkCommunityHeating)
      Element(u"Heat-Network-Community-Heating"_qs, u"true"_qs);
  }
  Element(u"Community-Heating-Distribution-Loss-Factor"_qs, c.HeatingDistributionLossFactor(), 2);
  if (c.CommunityHeatingUse() == chuWaterHeatingOnly)
    BoolElement(u"Charging-Linked-To-Heat-Use"_qs, c.ChargingLinkedToHeatUse());
  // A sub-network is identified by its parent's index and its own name, and its heat sources are
  // not listed. Only a system without a sub-network writes the full list. A sub-network with no
  // parent writes index 0.
  if (const TSubHeatNetwork *sub = c.SubHeatNetwork()) {
    Element(u"Heat-Network-Index-Number"_qs, sub->Parent() ? int(sub->Parent()->Index) : 0);
    Element(u"Sub-Network-Name"_qs, sub->SubNetworkName());
  } else {
    Open(u"Community-Heat-Sources"_qs);
    for (const auto &h : c.HeatSources()) {
      Open(u"Community-Heat-Source"_qs);
      Element(u"Heat-Source-Type"_qs, int(h->HeatSourceTypeCode()));
      if (!h->Description().isEmpty())
        Element(u"Description"_qs, h->Description());
      Element(u"Heat-Fraction"_qs, h->HeatFraction(), 2);
      Element(u"Fuel-Type"_qs, int(h->FuelTypeCode()));
      Element(u"Heat-Efficiency"_qs, h->HeatEfficiency(), 2);
      // An index of zero or below means there is no database fuel to refer to, so the element is
      // left out.
      if (h->PCDFFuelIndex() > 0)
        Element(u"PCDF-Fuel-Index"_qs, int(h->PCDFFuelIndex()));
      if (h->HeatSourceTypeCode() == 1) { // CHP
        Element(u"CHP-Electricity-Generation"_qs, int(h->CHPElectricityGenerationCode()));
        Element(u"Power-Efficiency"_qs, h->PowerEfficiency(), 2);
      }
      Close(u"Community-Heat-Source"_qs);
    }
    Close(u"Community-Heat-Sources"_qs);
  }
  Close(u"SAP-Community-Heating-System"_qs);
}

// Writes one main system from the data of D_, which is the dwelling itself for system 1 and the
// second main heating dwelling for system 2. Local t and s therefore refer to D_, not to D(). The
// heating system and its subgroup must exist, because both are read at once without a test.
void TXML_SAP10_Generation::WriteMainHeating(int Number, const TSAP_10_Base_Dwelling &D_,
                                             double Fraction) {
  const TSAP_10_Data &t = *D_.SAP_10_Data();
  const TSAP_Data &s = *D_.SAP_Data();
  const TSAP10HeatingSystem *system = t.GetPrimeHeatingSystem();
  const int group = MainGroup(D_);
  const bool community = group == int(G::id_CommunityHeating);
  const SourceOfBoilerEffs source = t.SourceOfBoilerEff;
  const bool heatPump = t.IsHeatPump();
  const QString subGroupName = system->SubGroup()->SubGroupName().toUpper();
  // Without a fuel the group becomes the undefined one, so the gas and oil test further down
  // simply fails.
  const FuelGroups mainFuelGroup =
      t.PrimeFuel() ? t.PrimeFuel()->FuelGroup() : id_UndefinedFuelGroup;

  Open(u"Main-Heating"_qs);
  Element(u"Main-Heating-Number"_qs, Number);
  Element(u"Main-Heating-Category"_qs, group + 1);
  Element(u"Main-Heating-Fraction"_qs, Fraction, 2);
  // Community heating writes 2 whatever boiler efficiency source is stored in the data.
  Element(u"Main-Heating-Data-Source"_qs, community ? 2 : t.SourceOfBoilerEffsToXML());

  // A heat pump takes its index from the heat pump record, other systems from the boiler record.
  // Electric storage leaves the text empty here. Both an empty text and "0", the result of a
  // missing record, suppress the element.
  if (source == id_FromDatabaseSourceOfBoilerEffs) {
    QString index;
    if (heatPump)
      index = QString::number(D_.HeatPump() ? D_.HeatPump()->Index : 0);
    else if (group != int(G::id_ElectricStorage))
      index = QString::number(D_.Boiler ? D_.Boiler->Index : 0);
    if (!index.isEmpty() && index != u"0")
      Element(u"Main-Heating-Index-Number"_qs, index);
  }

  if (source == id_SourceOfBoilerEffsDefault || source == id_SourceOfBoilerEffsSEDBUK ||
      source == id_FromDatabaseSourceOfBoilerEffs) {
    // Either the system name or the declared flag is enough. The name test is case-sensitive,
    // unlike the subgroup tests below, which work on upper-case text.
    const bool condensing =
        system->SystemName().contains(u"Condensing") || s.DeclaredSEDBUKBoilerIsCondensing;
    if (!heatPump)
      BoolElement(u"Is-Condensing-Boiler"_qs, condensing);
    // At most one of the two distribution elements is written, both from the same stored value.
    // Condensing is tested first, so the heat pump element needs a non-condensing wet system.
    if (condensing)
      Element(u"Condensing-Boiler-Heat-Distribution"_qs, int(t.HeatDistribution));
    else if (heatPump && IsWetGroup(group))
      Element(u"Heat-Pump-Heat-Distribution"_qs, int(t.HeatDistribution));
    if (mainFuelGroup == id_Gas || mainFuelGroup == id_Oil) {
      // The order of the tests sets the precedence: CPSU, then combi, then range, with 1 as the
      // ordinary boiler. A range subgroup whose hot water comes from a combi therefore writes 2,
      // not 4.
      QString type = u"1"_qs;
      if (subGroupName.contains(u"CPSU"))
        type = u"3"_qs;
      else if (t.HotWaterSource == id_HotWaterCombiBoiler)
        type = u"2"_qs;
      else if (subGroupName.contains(u"RANGE"))
        type = u"4"_qs;
      Element(u"Gas-Or-Oil-Boiler-Type"_qs, type);
    }
    if (t.HotWaterSource == id_HotWaterCombiBoiler) {
      const bool electric = s.SEDBUKKeepHotFuel == id_KeepHotElec;
      // A keep-hot facility overrides the stored combi type. Timed gives 8 if electric and 6 if
      // not; untimed gives 7 or 5. Without keep-hot the stored type stands, and a value of zero or
      // less is not written.
      int combiType = int(s.CombiBoilerType());
      if (s.SEDBUKKeepHot == id_KeepHotTimed)
        combiType = electric ? 8 : 6;
      else if (s.SEDBUKKeepHot == id_KeepHotUnTimed)
        combiType = electric ? 7 : 5;
      if (combiType > 0)
        Element(u"Combi-Boiler-Type"_qs, combiType);
    } else if (t.HotWaterSource == id_HotWaterCPSU) {
      Element(u"Combi-Boiler-Type"_qs, u"4"_qs);
    }
    if (t.isSolidFuelBoiler() || system->isRangeCookerBoiler()) {
      Element(u"Case-Heat-Emission"_qs, s.RangeCookerEmissionFactor, 3);
      Element(u"Heat-Transfer-To-Water"_qs, s.RangeCookerHeatTransferToWater, 3);
      Element(u"Solid-Fuel-Boiler-Type"_qs, system->SolidFuelBoilerTypeToXML());
    }
  }

  if (group == int(G::id_RoomHeaters) && t.PrimaryRoomHeatingUseManuSEDBUK) {
    Open(u"Main-Heating-Declared-Values"_qs);
    Element(u"Make-Model"_qs,
            Format("%s %s", s.PrimaryRoomHeatingBoilerMake, s.PrimaryRoomHeatingBoilerModel));
    Element(u"Test-Method"_qs, TestMethodText(s.PrimaryRoomHeaterTestMethod));
    Element(u"Efficiency"_qs, s.PrimaryRoomHeatingDeclaredSEDBUK, 2);
    Close(u"Main-Heating-Declared-Values"_qs);
  }

  // The code is written for these efficiency sources, and also for community, storage and room
  // heater groups whatever their source.
  if (source == id_UndefinedSourceOfBoilerEffs || source == id_SourceOfBoilerEffsDefault ||
      source == id_NotNeededSourceOfBoilerEffs || community ||
      group == int(G::id_ElectricStorage) || group == int(G::id_RoomHeaters)) {
    if (community) {
      // Starts from 301 and is raised by what the community systems contain. Heat pumps are tested
      // before CHP, so a scheme with both writes 304, not 302.
      int code = 301;
      if (AnyCommunitySystem(t, &TCommunityHeatingSystem::IncludesHeatPumps))
        code = 304;
      else if (AnyCommunitySystem(t, &TCommunityHeatingSystem::IncludesCHP))
        code = 302;
      Element(u"Main-Heating-Code"_qs, code);
    } else if (system->XMLSystemCode() != -1) {
      Element(u"Main-Heating-Code"_qs, int(system->XMLSystemCode()));
    }
  }
  // Community heating has no fuel of its own here; fuel is written with the heat sources in
  // WriteCommunityHeatingSystem.
  if (!community)
    Element(u"Main-Fuel-Type"_qs, t.PrimeFuel() ? int(t.PrimeFuel()->Code()) : 0);
  if (t.PrimControlType && t.PrimControlType->ControlGroup() != cg_None)
    Element(u"Main-Heating-Control"_qs, int(t.PrimControlType->XMLSystemCode()));

  if (IsWetGroup(group)) {
    // Two values come from one stored emitter: the general type and, for underfloor heating, the
    // kind of floor. An emitter not listed keeps 0 for both, which writes type 0 and no underfloor
    // element.
    int emitter = 0, underfloor = 0;
    switch (s.WetHeatingEmitter) {
    case id_WetEmmitterRadsz:
      emitter = 1;
      break;
    case id_WetUnderConcrete:
      emitter = 2;
      underfloor = 1;
      break;
    case id_WetUnderChipBoardz:
      emitter = 2;
      underfloor = 3;
      break;
    case id_WetUnderScreed:
      emitter = 2;
      underfloor = 2;
      break;
    case id_FanCoilUnitsHeatEmmiters:
      emitter = 4;
      break;
    default:
      break;
    }
    // Underfloor heating with radiators as well becomes type 3, but the floor kind is kept. Screed
    // with radiators thus writes emitter 3 and underfloor type 2.
    if (emitter == 2 && D_.getAB(AB_UnderfloorAlsoHasRadiators))
      emitter = 3;
    Element(u"Heat-Emitter-Type"_qs, emitter);
    // A heat pump taken from the database omits the pump age. Otherwise the value is 2 when the
    // 2013 flag is set and 0 when it is not.
    if (!(heatPump && source == id_FromDatabaseSourceOfBoilerEffs))
      Element(u"Central-Heating-Pump-Age"_qs, D_.getAB(AB_CentralHeatingPump2013) ? 2 : 0);
    if (heatPump)
      BoolElement(u"MCS-Installed-Heat-Pump"_qs, D_.getAB(AB_MCSInstalledHeatPump));
    if (D_.HeatingControlPCDF && D_.HeatingControlPCDF->Index() > 0)
      Element(u"Control-Index-Number"_qs, int(D_.HeatingControlPCDF->Index()));
    if (underfloor > 0)
      Element(u"Underfloor-Heat-Emitter-Type"_qs, underfloor);
  }
  if (group == int(G::id_HeatPumpWithWarmAir))
    Element(u"Heat-Emitter-Type"_qs, u"4"_qs);
  if (!D_.getAS(AS_DesignFlowTemperature).isEmpty())
    Element(u"Emitter-Temperature"_qs, D_.getAS(AS_DesignFlowTemperature));
  if (!D_.getAS(AS_StorageHeaters).isEmpty()) {
    Open(u"Storage-Heaters"_qs);
    QString rest = D_.getAS(AS_StorageHeaters);
    // Heaters are packed in one string, with entries separated by character U+00AC and fields by a
    // vertical bar. The loop ends only because TakeField shortens the remaining text on each pass;
    // blank text left at the end does not produce a heater.
    while (!rest.trimmed().isEmpty()) {
      const QString entry = TakeField(rest, QChar(0x00AC));
      Open(u"Storage-Heater"_qs);
      Element(u"Number-Of-Heaters"_qs, GetField(entry, u'|', 1));
      Element(u"Index-Number"_qs, GetField(entry, u'|', 2));
      Element(u"High-Heat-Retention"_qs, GetField(entry, u'|', 3));
      Close(u"Storage-Heater"_qs);
    }
    Close(u"Storage-Heaters"_qs);
  }
  // Flue details are limited to four groups. Micro-CHP and electric boilers are left out, and a
  // heat pump qualifies only if it has a fanned flue.
  if ((group == 1 || group == 3 || group == 4 || group == 8) && !t.isMicroCHP() &&
      !t.isElectricBoilers() && !(heatPump && !s.SEDBUKFannedFlue)) {
    const int flue = s.zFlueTypeV98 == id_OpenFlueType         ? 1
                     : s.zFlueTypeV98 == id_RoomSealedFlueType ? 2
                                                               : 5;
    Element(u"Main-Heating-Flue-Type"_qs, flue);
    BoolElement(u"Is-Flue-Fan-Present"_qs, s.SEDBUKFannedFlue);
  }
  if (HasCirculation(group)) {
    BoolElement(u"Is-Central-Heating-Pump-In-Heated-Space"_qs, s.PumpInHeatedSpace);
    // This looks at the fuel group of the heating system, not at the chosen main fuel used for the
    // boiler type above.
    if (system->FuelGroup() == id_Oil)
      BoolElement(u"Is-Oil-Pump-In-Heated-Space"_qs, s.OilPumpInHeatedSpace);
    BoolElement(u"Is-Interlocked-System"_qs, s.BoilerInterlock);
    // The control may be null, in which case delayed start is written as false.
    BoolElement(u"Has-Separate-Delayed-Start"_qs,
                t.PrimControlType && t.PrimControlType->HasDelayedStartThermostat());
  }
  if (t.isSolidFuelBoiler()) {
    const QString name = system->SystemName().toUpper();
    // The feed is read from the upper-cased system name. Gravity is tested first, so it wins if
    // both words occur, and a name with neither gives 4.
    Element(u"Boiler-Fuel-Feed"_qs, name.contains(u"GRAVITY")  ? 1
                                    : name.contains(u"MANUAL") ? 2
                                                               : 4);
  }
  BoolElement(u"Is-Main-Heating-HETAS-Approved"_qs, s.isHETASPrimSolidFuelRoomHeater);
  if (t.HotWaterSource == id_HotWaterCPSU &&
      !IsWithoutHotWaterCylinder(t.HotWaterSource, s.CombiBoilerType(), 0,
                                 s.TankVolumeRealUserEntered, 0))
    Element(u"Electric-CPSU-Operating-Temperature"_qs, int(s.CPSUOpTemp));
  if (HasCirculation(group) && D_.getAB(AB_MainHeatingSystemInput1))
    Element(u"Burner-Control"_qs, u"3"_qs);
  if (source == id_SourceOfBoilerEffsSEDBUK) {
    // Type 1 is the default. Only a gas or oil boiler can change it: input choice 1 gives type 2
    // and choice 2 gives type 3.
    QString type = u"1"_qs;
    if (t.isGasOrOilerBoiler() && D_.getAI(AI_MainHeatingSystemInput) == 1)
      type = u"2"_qs;
    else if (t.isGasOrOilerBoiler() && D_.getAI(AI_MainHeatingSystemInput) == 2)
      type = u"3"_qs;
    Element(u"Efficiency-Type"_qs, type);
  }

  // The flue gas heat recovery always comes from the dwelling being written.
  TSAP_10_Dwelling &d = D();
  BoolElement(u"Has-FGHRS"_qs, d.getAB(AB_FGHRSFitted));
  if (d.getAB(AB_FGHRSFitted)) {
    const TFGHR *fghr = d.GetFGHRSystem();
    // A fitted system without a product record gives index 0, which is still written; only a
    // negative index is left out.
    const int index = fghr ? fghr->Index : 0;
    if (index >= 0)
      Element(u"FGHRS-Index-Number"_qs, index);
    Open(u"FGHRS-Energy-Source"_qs);
    // The array is written only when the product record says it has a photovoltaic module. The
    // energy source element and its tariff are written either way.
    if (fghr && fghr->PhotovoltaicModule == 1) {
      Open(u"PV-Arrays"_qs);
      WritePVArray(d.getAR(AR_FGHRSPVPeakPower), D10().FGHRS_PVDirection, d.getAI(AI_FGHRSPVPitch),
                   d.getAI(AI_FGHRSPVOvershading));
      Close(u"PV-Arrays"_qs);
    }
    Element(u"Electricity-Tariff"_qs, u"ND"_qs);
    Close(u"FGHRS-Energy-Source"_qs);
  }
  if (source == id_SourceOfBoilerEffsSEDBUK) {
    Open(u"Main-Heating-Declared-Values"_qs);
    Element(u"Efficiency"_qs, s.DeclaredSEDBUK, 2);
    Element(u"Make-Model"_qs, Format("%s %s", s.BoilerMake, s.BoilerModel));
    Element(u"Test-Method"_qs, QString());
    Close(u"Main-Heating-Declared-Values"_qs);
  }
  Close(u"Main-Heating"_qs);
}
