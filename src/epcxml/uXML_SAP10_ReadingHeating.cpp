// Reading the space heating of SAP-Heating: the main heating systems with their products,
// secondary heating and community heating, and the system codes derived from the products.

#include "CommunityHeatingSystem.h"
#include "SAP10HeatingObjects.h"
#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "Sap10FuelList.h"
#include "Sap10ProductRecords.h"
#include "SapTablesContext.h"
#include "common.h"
#include "uBuilding.h"
#include "uProductDatabasesSingle.h"
#include "uXML_SAP10_Reading.h"
#include "uXML_SAP10_ReadingSupport.h"

namespace {

using G = TSAPHeatingSystemGroup;

// The position in this table is the value stored as the room heater test method, so reordering the
// entries or inserting one changes the meaning of the stored numbers.
const char *const TestMethods[5] = {"BS EN 13229", "BS EN 13240", "BS EN 14785", "BS EN 13278",
                                    "OFS A102"};

// Compares the whole text exactly, case included: "BS EN 14785" gives 2, while an empty or unknown
// text gives -1. Callers store the result only when it is not negative, so an unrecognised method
// keeps the earlier value.
int TestMethodIndex(const QString &Text) {
  for (int i = 0; i < 5; ++i)
    if (Text == QLatin1String(TestMethods[i]))
      return i;
  return -1;
}

// Gives 0 when the dwelling has no main heating group, so callers can compare the number without a
// null check.
int GroupOf(const TSAP_10_Base_Dwelling &D) {
  const TSAP10HeatingGroup *g = D.SAP_10_Data()->PrimeHeatingGroup();
  return g ? int(g->HeatingSystemGroup()) : 0;
}

FuelGroups MainFuelGroup(const TSAP_10_Base_Dwelling &D) {
  const TSap10Fuel *f = D.SAP_10_Data()->PrimeFuel();
  return f ? f->FuelGroup() : id_UndefinedFuelGroup;
}

// Frees the dwelling's own flue-gas heat-recovery record (never the blank one it hands out when
// it has none) and gives it Made.
void ReplaceOwnFGHR(TSAP_10_Base_Dwelling &D, TFGHR *Made) {
  TFGHR *current = D.GetFGHRSystem();
  D.SetFGHRSystem(nullptr);
  // With nothing set, the getter hands out the blank record. If it still returns the same pointer
  // as before, that pointer was the blank one and must not be freed.
  const bool own = current && D.GetFGHRSystem() != current;
  // The comparison with Made stops the record that is about to be installed from being freed
  // first.
  if (own && current != Made) {
    auto &seam = TObjectSeam<TFGHR>::Get();
    if (seam.Free)
      seam.Free(current);
    else
      delete current;
  }
  D.SetFGHRSystem(Made);
}

} // namespace

// Never returns null: a missing fuel table and an unknown code both throw, so callers pass the
// result straight to a setter.
TSap10Fuel *TXML_SAP10_Import::FuelOrRaise(int Code) const {
  if (!Tables().FuelList())
    throw EEpcXmlRead(QStringLiteral("No fuel table for the fuel code %1").arg(Code));
  TSap10Fuel *fuel = Tables().FuelByCode(Code);
  if (!fuel)
    throw EEpcXmlRead(QStringLiteral("Cannot find SAP10 fuel with code of %1").arg(Code));
  return fuel;
}

// The code is looked up within the main heating group already set on Target, so the group has to
// be set first. Without heating tables, or when the lookup finds nothing, the current system stays
// as it is.
void TXML_SAP10_Import::SelectSystem(TSAP_10_Base_Dwelling &Target, int Code) {
  if (!Tables().HasHeatingTables())
    return;
  TSAP_10_Data &t = *Target.SAP_10_Data();
  if (TSAP10HeatingSystem *system = Tables().HeatingSystemByCode(t.PrimeHeatingGroup(), Code))
    t.SetPrimeHeatingSystem(system);
}

// Fills the secondary heating in an order that matters: the group comes before the system code
// that is looked up in it, and the flat elements come before the declared values that override
// them.
void TXML_SAP10_Import::ReadSecondaryHeating(const QDomElement &Heating) {
  TSAP_10_Data &t = D10();
  TSAP_Data &s = DS();
  const QString category = ReadNodeText(Heating, u"Secondary-Heating-Category"_qs);
  const TSAP10HeatingGroups *groups =
      Tables().HasHeatingTables() ? Tables().HeatingObjects()->HeatingGroups() : nullptr;
  if (!category.isEmpty()) {
    // Categories in the XML count from 1 and FindGroup is given a number counting from 0, so
    // category 1 asks for group 0.
    const int n = StrictInt(Heating, u"Secondary-Heating-Category"_qs, false);
    t.SetSecondHeatingGroup(groups ? groups->FindGroup(n - 1) : Tables().UndefinedHeatingGroup());
  } else {
    t.SetSecondHeatingGroup(Tables().UndefinedHeatingGroup());
  }
  D().SetAI(AI_SecondaryHeatingDataSource, FlagInt(Heating, u"Secondary-Heating-Data-Source"_qs));
  // The search uses the group set just above. A code that is not found there raises no error and
  // leaves the system unchanged.
  if (!ReadNodeText(Heating, u"Secondary-Heating-Code"_qs).isEmpty()) {
    const int code = StrictInt(Heating, u"Secondary-Heating-Code"_qs, false);
    if (Tables().HasHeatingTables())
      if (TSAP10HeatingSystem *system = Tables().HeatingSystemByCode(t.SecondHeatingGroup(), code))
        t.SetSecondHeatingSystem(system);
  }
  const int fuel = FlagInt(Heating, u"Secondary-Fuel-Type"_qs);
  D().SetAI(AI_SecondaryFuelType, fuel);
  // The raw number is stored in any case, but a negative one sets no fuel. A number from 0 upwards
  // must exist in the fuel table or the read stops with an exception.
  if (fuel >= 0)
    t.SetSecondaryFuel(FuelOrRaise(fuel));
  s.SecondHeatingDeclaredSEDBUK = Real(Heating, u"Secondary-Heating-Efficiency"_qs);
  s.SecondHeatingBoilerMake = ReadNodeText(Heating, u"Secondary-Heating-Make-Model"_qs);
  s.SecondHeatingBoilerModel = ReadNodeText(Heating, u"Secondary-Heating-Test-Method"_qs);
  D().SetAI(AI_SecondaryHeatingFlueType, FlagInt(Heating, u"Secondary-Heating-Flue-Type"_qs));
  s.isHETASSecondSolidFuelRoomHeater = True(Heating, u"Is-Secondary-Heating-HETAS-Approved"_qs);
  const QDomElement declared = Child(Heating, u"Secondary-Heating-Declared-Values"_qs);
  // Declared values replace the make and efficiency taken from the flat elements above, so this
  // block has to follow them. Make and model arrive as one text, which goes into the make while
  // the model is emptied.
  if (!declared.isNull()) {
    s.SecondHeatingBoilerMake = ReadNodeText(declared, u"Make-Model"_qs);
    s.SecondHeatingBoilerModel.clear();
    const int method = TestMethodIndex(ReadNodeText(declared, u"Test-Method"_qs));
    if (method >= 0)
      s.SecondHeaterTestMethod = method;
    s.SecondHeatingDeclaredSEDBUK = Real(declared, u"Efficiency"_qs);
  }
  D().SetAB(AB_BothMainSystemsHeatWholeHouse,
            ReadNodeText(Heating, u"Main-Heating-Systems-Interaction"_qs) == u"1");
  D().SetAI(AI_SecondaryHeatingType, FlagInt(Heating, u"Secondary-Heating-Type"_qs));
}

// Hands every child element to ReadSectionMainHeating whatever its tag, and throws when the
// container itself is absent.
void TXML_SAP10_Import::ReadMainHeatingDetails(const QDomElement &Heating) {
  const QDomElement details = Child(Heating, u"Main-Heating-Details"_qs);
  if (details.isNull())
    throw EEpcXmlRead(u"Element Main-Heating-Details not found in SAP-Heating"_qs);
  for (QDomElement m = details.firstChildElement(); !m.isNull(); m = m.nextSiblingElement())
    ReadSectionMainHeating(m);
  // Uses the data source number stored by ReadSecondaryHeating, which therefore has to run before
  // this method.
  DS().SecondHeatingUseManuSEDBUK = D().getAI(AI_SecondaryHeatingDataSource) == 2;
}

// Main-Heating-Number picks the dwelling that receives the data: 1 is the dwelling itself, any
// other number its second main heating dwelling. T, t and s then refer to the chosen one, so the
// same code serves both systems, while whatever is written through D() lands on the main dwelling
// regardless of the number.
void TXML_SAP10_Import::ReadSectionMainHeating(const QDomElement &M) {
  const int number = StrictInt(M, u"Main-Heating-Number"_qs);
  TSAP_10_Base_Dwelling *target = &D();
  // The flag is set before the second dwelling is requested. A null result stops the read, because
  // everything below dereferences the target.
  if (number != 1) {
    D().SetAB(AB_SecondMainHeatingSystem, true);
    D().SetAB(AB_SecondMainUsesFirstPump, false);
    target = D().SecondMainHeatingSAP_10_Dwelling();
    if (!target)
      throw EEpcXmlRead(u"The dwelling has no second main heating"_qs);
    target->SetAI(AI_SAPVersion, 1000);
  }
  TSAP_10_Base_Dwelling &T = *target;
  TSAP_10_Data &t = *T.SAP_10_Data();
  TSAP_Data &s = *T.SAP_Data();

  const int category = StrictInt(M, u"Main-Heating-Category"_qs);
  const TSAP10HeatingGroups *groups =
      Tables().HasHeatingTables() ? Tables().HeatingObjects()->HeatingGroups() : nullptr;
  // Must come before SelectSystem further down, which searches inside this group. As with
  // secondary heating, category 1 becomes group 0.
  t.SetPrimeHeatingGroup(groups ? groups->FindGroup(category - 1)
                                : Tables().UndefinedHeatingGroup());

  // The boiler element wins over the heat pump one. The name of the element that had text is
  // remembered so that StrictInt reads the same one.
  QString distribution = ReadNodeText(M, u"Condensing-Boiler-Heat-Distribution"_qs);
  QString distributionName = u"Condensing-Boiler-Heat-Distribution"_qs;
  if (distribution.isEmpty()) {
    distribution = ReadNodeText(M, u"Heat-Pump-Heat-Distribution"_qs);
    distributionName = u"Heat-Pump-Heat-Distribution"_qs;
  }
  if (!distribution.isEmpty())
    t.HeatDistribution = StrictInt(M, distributionName, false);

  // The source decides where the efficiency comes from: 1 is the product database, 2 is SEDBUK,
  // and anything else, including an absent element, falls back to the default. Only source 1 looks
  // up a product.
  const QString source = ReadNodeText(M, u"Main-Heating-Data-Source"_qs);
  if (source == u"1") {
    t.SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
    QString index = ReadNodeText(M, u"Boiler-Index-Number"_qs);
    if (index.isEmpty())
      index = ReadNodeText(M, u"Main-Heating-Index-Number"_qs);
    if (!index.isEmpty()) {
      const int i = ValInt(index, true);
      // Both lookups return 0 on success, so the heat pump list is searched only after the boiler
      // lookup fails, and the message appears only when both do. An index found among the boilers
      // never reaches the heat pumps. Reading goes on after the message.
      if (GetBoilerByIndex(T, i) != 0 && GetHeatPumpByIndex(T, i) != 0)
        ShowMsg(Format("Boiler or heat pump \"%s\" not found", index));
    }
  } else if (source == u"2") {
    t.SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  } else {
    t.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
  }

  // Tests that the element exists, not that it has text, so an empty element still clears the make
  // and model, while an absent one leaves them alone.
  if (!Child(M, u"Main-Heating-Make-Model"_qs).isNull()) {
    s.BoilerMake = s.PrimaryRoomHeatingBoilerMake = ReadNodeText(M, u"Main-Heating-Make-Model"_qs);
    s.BoilerModel.clear();
    s.PrimaryRoomHeatingBoilerModel.clear();
  }
  const int method = TestMethodIndex(ReadNodeText(M, u"Main-Heating-Test-Method"_qs));
  if (method >= 0)
    s.PrimaryRoomHeaterTestMethod = method;
  if (!Child(M, u"Main-Heating-Efficiency"_qs).isNull())
    s.PrimaryRoomHeatingDeclaredSEDBUK = s.DeclaredSEDBUK = Real(M, u"Main-Heating-Efficiency"_qs);
  const QDomElement declared = Child(M, u"Main-Heating-Declared-Values"_qs);
  // Comes after the flat elements so that the declared make, test method and efficiency take
  // precedence over them.
  if (!declared.isNull()) {
    s.BoilerMake = ReadNodeText(declared, u"Make-Model"_qs);
    s.BoilerModel.clear();
    const int m = TestMethodIndex(ReadNodeText(declared, u"Test-Method"_qs));
    if (m >= 0)
      s.PrimaryRoomHeaterTestMethod = m;
    s.DeclaredSEDBUK = Real(declared, u"Efficiency"_qs);
  }
  s.DeclaredSEDBUKBoilerIsCondensing = True(M, u"Is-Condensing-Boiler"_qs);
  T.SetAI(AI_GasOrOilBoilerType, FlagInt(M, u"Gas-Or-Oil-Boiler-Type"_qs));
  // One code drives several separate settings. Codes 1 to 3 choose the combi type, 4 changes the
  // hot water source instead, and 5 to 8 combine untimed or timed keep-hot with main fuel or
  // electricity: 7 gives untimed on electricity, 6 gives timed on main fuel. Any other value
  // changes nothing.
  switch (FlagInt(M, u"Combi-Boiler-Type"_qs)) {
  case 0:
    s.SetCombiBoilerType(id_UndefinedCombiBoilerType);
    break;
  case 1:
    s.SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
    s.SeperateTimerForDHW = true;
    break;
  case 2:
    s.SetCombiBoilerType(id_CombiBoilerTypeStorageCombiPrim);
    s.CylinderInHeatedSpace = true;
    break;
  case 3:
    s.SetCombiBoilerType(id_CombiBoilerTypeStorageCombiSecond);
    break;
  case 4:
    t.HotWaterSource = id_HotWaterCPSU;
    break;
  case 5:
    s.SEDBUKKeepHot = id_KeepHotUnTimed;
    s.SEDBUKKeepHotFuel = id_KeepHotMainFuel;
    break;
  case 6:
    s.SEDBUKKeepHot = id_KeepHotTimed;
    s.SEDBUKKeepHotFuel = id_KeepHotMainFuel;
    break;
  case 7:
    s.SEDBUKKeepHot = id_KeepHotUnTimed;
    s.SEDBUKKeepHotFuel = id_KeepHotElec;
    break;
  case 8:
    s.SEDBUKKeepHot = id_KeepHotTimed;
    s.SEDBUKKeepHotFuel = id_KeepHotElec;
    break;
  default:
    break;
  }
  s.RangeCookerEmissionFactor = Real(M, u"Case-Heat-Emission"_qs);
  s.RangeCookerHeatTransferToWater = Real(M, u"Heat-Transfer-To-Water"_qs);
  T.SetAI(AI_SolidFuelBoilerType, FlagInt(M, u"Solid-Fuel-Boiler-Type"_qs));

  // SAP-Main-Heating-Code is preferred, and Main-Heating-Code is used only when the first has no
  // text. If both are empty, the system is left unset here.
  QString codeName = u"SAP-Main-Heating-Code"_qs;
  if (ReadNodeText(M, codeName).isEmpty())
    codeName = u"Main-Heating-Code"_qs;
  if (!ReadNodeText(M, codeName).isEmpty())
    SelectSystem(T, StrictInt(M, codeName, false));

  const QDomElement heaters = Child(M, u"Storage-Heaters"_qs);
  if (!heaters.isNull()) {
    QStringList records;
    // Each heater becomes "number|index|retention" and the records are joined with the character
    // U+00AC. Two heaters of index 123 with the text "true" give "2|123|true". Code that splits
    // this text depends on both separators and on the field order.
    for (QDomElement h = heaters.firstChildElement(); !h.isNull(); h = h.nextSiblingElement())
      records << Format("%d|%s|%s", FlagInt(h, u"Number-Of-Heaters"_qs),
                        ReadNodeText(h, u"Index-Number"_qs),
                        ReadNodeText(h, u"High-Heat-Retention"_qs));
    T.SetAS(AS_StorageHeaters, records.join(QChar(0x00AC)));
  }
  if (!ReadNodeText(M, u"Main-Fuel-Type"_qs).isEmpty())
    t.SetPrimeFuel(FuelOrRaise(StrictInt(M, u"Main-Fuel-Type"_qs, false)));

  // A control type is found by its code together with the delayed start flag, so both take part in
  // the match. When none is found, the previous control type stays.
  if (Tables().HasHeatingTables())
    if (TSAP10ControlType *control = Tables().HeatingObjects()->ControlTypes()->FindControl(
            FlagInt(M, u"Main-Heating-Control"_qs), True(M, u"Has-Separate-Delayed-Start"_qs)))
      t.PrimControlType = control;
  const int control = FlagInt(M, u"Control-Index-Number"_qs);
  if (control > 0)
    getTTZCorCompensatingSystemFromIndex(T, control);

  const int e = FlagInt(M, u"Heat-Emitter-Type"_qs);
  const int u = FlagInt(M, u"Underfloor-Heat-Emitter-Type"_qs);
  // Emitter types 2 and 3 are both underfloor, and the underfloor type then picks the
  // construction: e = 3 with u = 2 gives screed plus the flag for additional radiators, e = 2 with
  // u = 2 gives screed with the flag off. An underfloor type outside 1 to 3 leaves the emitter
  // unchanged.
  switch (e) {
  case 0:
    s.WetHeatingEmitter = id_WetEmmitterUndefined;
    break;
  case 1:
    s.WetHeatingEmitter = id_WetEmmitterRadsz;
    break;
  case 2:
  case 3:
    if (u == 1)
      s.WetHeatingEmitter = id_WetUnderConcrete;
    else if (u == 2)
      s.WetHeatingEmitter = id_WetUnderScreed;
    else if (u == 3)
      s.WetHeatingEmitter = id_WetUnderChipBoardz;
    T.SetAB(AB_UnderfloorAlsoHasRadiators, e == 3);
    break;
  case 4:
    s.WetHeatingEmitter = id_FanCoilUnitsHeatEmmiters;
    break;
  default:
    break;
  }
  T.SetAB(AB_CentralHeatingPump2013, FlagInt(M, u"Central-Heating-Pump-Age"_qs) == 2);
  T.SetAB(AB_MCSInstalledHeatPump, True(M, u"MCS-Installed-Heat-Pump"_qs));
  T.SetAS(AS_DesignFlowTemperature, ReadNodeText(M, u"Emitter-Temperature"_qs));
  // Only codes 1, 2 and 5 map to a flue type; other values keep the one already set.
  switch (FlagInt(M, u"Main-Heating-Flue-Type"_qs)) {
  case 1:
    s.zFlueTypeV98 = id_OpenFlueType;
    break;
  case 2:
    s.zFlueTypeV98 = id_RoomSealedFlueType;
    break;
  case 5:
    s.zFlueTypeV98 = id_UnknownFlueType;
    break;
  default:
    break;
  }
  s.SEDBUKFannedFlue = True(M, u"Is-Flue-Fan-Present"_qs);
  s.PumpInHeatedSpace = True(M, u"Is-Central-Heating-Pump-In-Heated-Space"_qs);
  s.OilPumpInHeatedSpace = True(M, u"Is-Oil-Pump-In-Heated-Space"_qs);
  s.BoilerInterlock = True(M, u"Is-Interlocked-System"_qs);
  T.SetAI(AI_BoilerFuelFeed, FlagInt(M, u"Boiler-Fuel-Feed"_qs));
  s.isHETASPrimSolidFuelRoomHeater = True(M, u"Is-Main-Heating-HETAS-Approved"_qs);
  s.CPSUOpTemp = FlagInt(M, u"Electric-CPSU-Operating-Temperature"_qs);
  T.SetAB(AB_MainHeatingSystemInput1, ReadNodeText(M, u"Burner-Control"_qs) == u"3");
  // The stored input is one less than the XML value: 2 becomes 1 and 3 becomes 2. Other values
  // leave it untouched.
  const int efficiency = FlagInt(M, u"Efficiency-Type"_qs);
  if (efficiency == 2)
    T.SetAI(AI_MainHeatingSystemInput, 1);
  else if (efficiency == 3)
    T.SetAI(AI_MainHeatingSystemInput, 2);

  const bool fghrs = True(M, u"Has-FGHRS"_qs);
  T.SetAB(AB_FGHRSFitted, fghrs);
  if (fghrs) {
    const QString index = ReadNodeText(M, u"FGHRS-Index-Number"_qs);
    // An index of "-1" is treated like an absent one, so neither starts a product search or shows
    // its not-found message.
    if (!index.isEmpty() && index != u"-1")
      GetFGRHFromIndex(ValInt(index, true));
    FGHRSEnergySourceNode = Child(M, u"FGHRS-Energy-Source"_qs);
    const QDomElement arrays = Child(FGHRSEnergySourceNode, u"PV-Arrays"_qs);
    // Only the first array is used; further ones are ignored, and with no array the stored PV
    // values remain.
    const QDomElement first = arrays.firstChildElement();
    if (!first.isNull()) {
      double peak = 0;
      // Pitch and overshading start from the stored values, so whatever ReadPVArray leaves alone
      // is written back unchanged below.
      int orientation = 0, pitch = D().getAI(AI_FGHRSPVPitch),
          overshading = D().getAI(AI_FGHRSPVOvershading);
      ReadPVArray(first, peak, orientation, pitch, overshading);
      D().SetAR(AR_FGHRSPVPeakPower, peak);
      // The range check comes before the cast: 0 to 9 are converted to a direction, and a number
      // such as -1 or 10 becomes std_None.
      D10().FGHRS_PVDirection =
          orientation >= 0 && orientation < 10 ? TSAP10SolarTankDirections(orientation) : std_None;
      D().SetAI(AI_FGHRSPVPitch, pitch);
      D().SetAI(AI_FGHRSPVOvershading, overshading);
    }
  }
  if (number == 1)
    D().SetAR(AR_FirstMainSystemShare, Real(M, u"Main-Heating-Fraction"_qs, true));
}

// Returns 0 when the boiler is found and -1 when it is not or when no product databases are
// loaded. The caller reads any non-zero result as a cue to try the heat pumps.
int TXML_SAP10_Import::GetBoilerByIndex(TSAP_10_Base_Dwelling &Target, int Index) {
  if (!ProductsLoaded())
    return -1;
  const TProductRecord *r = FindProduct(FProductDatabasesSingle->BoilersSAP10List(), Index, {});
  if (!r)
    return -1;
  // Without the product-record seams the dwelling could not free a record made here.
  ReplaceSeamRecord(Target.Boiler, r->TableStr(), r->OriginalStr());
  Target.SetAS(AS_BoilerLine, r->OriginalStr());
  Target.SetAS(AS_BoilerTableHeader, r->TableStr());
  // Its maker, which the product's summary on the primary heating page is made of.
  const QString maker = MakerLineOf(FProductDatabasesSingle, *r);
  // Without a maker line, the maker record from before is kept.
  if (!maker.isEmpty())
    ReplaceSeamRecord(Target.BoilerMaker, QString(), maker);
  return 0;
}

// Follows the same return convention as GetBoilerByIndex, but the record must also be a
// THeatPumpSAP10; one of another type counts as not found. Nothing on Target changes on failure.
int TXML_SAP10_Import::GetHeatPumpByIndex(TSAP_10_Base_Dwelling &Target, int Index) {
  if (!ProductsLoaded())
    return -1;
  const TProductList &list = FProductDatabasesSingle->HeatPumpsSAP10List();
  const TProductRecord *r = FindProduct(list, Index, {});
  if (!r || !r->As<THeatPumpSAP10>())
    return -1;
  Target.SetHeatPump(r->As<THeatPumpSAP10>());
  Target.SetAS(AS_HeatPumpLine, r->OriginalStr());
  const QString maker = MakerLineOf(FProductDatabasesSingle, *r);
  if (!maker.isEmpty())
    ReplaceSeamRecord(Target.BoilerMaker, QString(), maker);
  return 0;
}

// Builds a heat-recovery record from the product's text line and gives it to the main dwelling,
// but only in place of a record the dwelling owns. A failed search shows a message and changes
// nothing.
void TXML_SAP10_Import::GetFGRHFromIndex(int Index) {
  const QString table = u"$313,414"_qs;
  const TProductRecord *r =
      ProductsLoaded() ? FindProduct(FProductDatabasesSingle->FGHRSAP10List(), Index, table)
                       : nullptr;
  if (!r) {
    ShowMsg(u"FGHR not found in \"TXML_SAP10_Import.GetFGRHFromIndex\""_qs);
    return;
  }
  if (TFGHR *made = TSeamPtr<TFGHR>::NewFromLine(table, r->OriginalStr())) {
    // The blank record a dwelling without one of its own hands out is not replaced.
    TFGHR *current = D().GetFGHRSystem();
    // The same probe as in ReplaceOwnFGHR: clear, ask again, and compare to tell an owned record
    // from the blank one.
    D().SetFGHRSystem(nullptr);
    const bool own = current && D().GetFGHRSystem() != current;
    // The record has to be put back before ReplaceOwnFGHR runs, since that repeats the probe. Left
    // cleared, it would see only the blank record and the old one would never be freed.
    D().SetFGHRSystem(current);
    if (own)
      ReplaceOwnFGHR(D(), made);
    else if (auto &seam = TObjectSeam<TFGHR>::Get(); seam.Free)
      seam.Free(made);
  }
  // The product line is kept as text even when no record was replaced.
  D().SetAS(AS_FGHRSLine, r->OriginalStr());
}

void TXML_SAP10_Import::getTTZCorCompensatingSystemFromIndex(TSAP_10_Base_Dwelling &Target,
                                                             int Index) {
  // Cleared before the search so that a failed lookup leaves an empty text and not the line of an
  // earlier control.
  D().HeatingControlOrginalStr.clear();
  const TProductRecord *r =
      ProductsLoaded() ? FindProduct(FProductDatabasesSingle->HeatingControlsSAP10List(), Index, {})
                       : nullptr;
  if (!r) {
    ShowMsg(u"Heating control not found in "
            u"\"TXML_SAP10_Import.getTTZCorCompensatingSystemFromIndex\""_qs);
    return;
  }
  ReplaceSeamRecord(Target.HeatingControlPCDF, u"$371,473"_qs, r->OriginalStr());
  D().HeatingControlOrginalStr = r->OriginalStr();
}

// Fills up to two community systems, one for space heating with or without water and one for water
// only. Both are cleared before the check for the XML element, so a dwelling without community
// heating ends up with no leftovers from an earlier read.
void TXML_SAP10_Import::ReadSectionCommunityHeating(const QDomElement &Heating) {
  TSAP_10_Data &t = D10();
  TCommunityHeatingSystem *spaceSystem = t.CommunityHeatingSystem_1or3.get();
  TCommunityHeatingSystem *waterSystem = t.CommunityHeatingSystem_2Only.get();
  if (spaceSystem)
    spaceSystem->Clear();
  if (waterSystem)
    waterSystem->Clear();
  const QDomElement systems = Child(Heating, u"SAP-Community-Heating-Systems"_qs);
  if (systems.isNull())
    return;
  // Copies the hot water tank flag, which must already have its final value when this method runs.
  DS().ComunityHeatHotWaterCylInHousez = DS().EPCHasHotWaterTank;
  for (QDomElement c = systems.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
    int use = FlagInt(c, u"Community-Heating-Use"_qs);
    if (use < 1 || use > 3) {
      ShowMsg(Format("Invalid Community-Heating-Use %d setting to 1", use));
      use = 1;
    }
    // Use 2 goes to the water system, while 1 and 3 share the space system. An invalid use such as
    // 7 has already become 1 and so lands there too.
    TCommunityHeatingSystem *system = use == 2 ? waterSystem : spaceSystem;
    if (!system)
      continue;
    system->SetCommunityHeatingUse(use == 1   ? chuSpaceHeatingOnly
                                   : use == 3 ? chuSpaceAndWaterHeating
                                              : chuWaterHeatingOnly);
    system->SetActive(true);
    system->SetHeatDistributionTypeCode(FlagInt(c, u"Community-Heating-Distribution-Type"_qs));
    system->SetHeatingDistributionLossFactor(
        Real(c, u"Community-Heating-Distribution-Loss-Factor"_qs));
    system->SetChargingLinkedToHeatUse(True(c, u"Charging-Linked-To-Heat-Use"_qs));
    system->SetHeatNetworkExisting(True(c, u"Heat-Network-Existing"_qs));
    // These two network flags are held once for the dwelling and not per system, so with several
    // systems the last one read decides.
    t.SAP_10_3_Data.HeatNetworkSleeved = True(c, u"Heat-Network-Sleeved"_qs);
    t.SAP_10_3_Data.HeatNetworkCommunityHeating = True(c, u"Heat-Network-Community-Heating"_qs);
    system->SetHeatNetworkAssessedAsNew(True(c, u"Heat-Network-Assessed-As-New"_qs));
    const int network = FlagInt(c, u"Heat-Network-Index-Number"_qs);
    const QString subName = ReadNodeText(c, u"Sub-Network-Name"_qs);
    // A network index alone does not identify a sub-network. With the index but no name, a message
    // is shown and none is set.
    if (network > 0 && subName.isEmpty()) {
      ShowMsg(Format("Missing Sub-Network-Name - Heat Network Code %d", network));
    } else if (network > 0) {
      TSubHeatNetwork *found = nullptr;
      if (const TProductList *networks =
              ProductsLoaded() ? FProductDatabasesSingle->ComHeatingNetworkCollectionSAP10()
                               : nullptr)
        for (const auto &r : *networks) {
          // Records of another type give null here and are skipped. Both the network index and the
          // exact sub-network name must match.
          const auto *n = r ? r->As<TComHeatingNetwork_DB_SAP10>() : nullptr;
          if (!n || n->Index != network)
            continue;
          for (const auto &sub : n->SubHeatNetworkList())
            if (sub->SubNetworkName() == subName)
              found = sub.get();
        }
      if (found)
        system->SetSubHeatNetwork(found);
      else
        ShowMsg(Format("Can't find Sub Network Name - %d %s", network, subName));
    }
    system->SetIsCommunityHeatingCylinderInDwelling(
        True(c, u"Is-Community-Heating-Cylinder-In-Dwelling"_qs));
    // Heat sources are read only when no network index is given, and then their container is
    // mandatory. With an index, any sources in the XML are not read, even if the sub-network was
    // not found.
    if (network < 1) {
      const QDomElement sources = Child(c, u"Community-Heat-Sources"_qs);
      if (sources.isNull())
        throw EEpcXmlRead(u"Element Community-Heat-Sources not found"_qs);
      for (QDomElement h = sources.firstChildElement(); !h.isNull(); h = h.nextSiblingElement()) {
        auto source = std::make_unique<TCommunityHeatSource>();
        source->SetFuelTypeCode(FlagInt(h, u"Fuel-Type"_qs));
        source->SetHeatEfficiency(Real(h, u"Heat-Efficiency"_qs));
        source->SetHeatFraction(Real(h, u"Heat-Fraction"_qs));
        source->SetCHPElectricityGenerationCode(FlagInt(h, u"CHP-Electricity-Generation"_qs));
        source->SetHeatSourceTypeCode(FlagInt(h, u"Heat-Source-Type"_qs));
        source->SetPowerEfficiency(Real(h, u"Power-Efficiency"_qs));
        source->SetDescription(ReadNodeText(h, u"Description"_qs));
        source->SetPCDFFuelIndex(FlagInt(h, u"PCDF-Fuel-Index"_qs));
        // Ownership of the finished source moves into the system's list, so it must not be used
        // after this line.
        system->HeatSources().push_back(std::move(source));
      }
    }
  }
}

// Derives the system code from the product chosen earlier, so the product, heating group and
// efficiency source must be set before the call. A heat pump takes precedence and ends the method;
// otherwise a boiler may set fuel, heat recovery and code, and the warm air rule comes last and
// can override the boiler's code.
void TXML_SAP10_Import::SetHeatingSystemFromProduct(TSAP_10_Base_Dwelling &T) {
  TSAP_10_Data &t = *T.SAP_10_Data();
  const int group = GroupOf(T);
  if (const THeatPumpSAP10 *hp = T.HeatPump()) {
    int code = 0;
    const bool warmAir = group == int(G::id_HeatPumpWithWarmAir);
    // The code is this base plus an offset from fuel and heat source. Fuel 39 with heat source 7
    // gives 221 + 2 = 223, or 523 for warm air. Another fuel with heat source 1 gives 225.
    const int base = warmAir ? 521 : 221;
    if (hp->Fuel == 39)
      code = hp->HeatSource == 1                          ? base
             : hp->HeatSource == 7 || hp->HeatSource == 8 ? base + 2
                                                          : base + 3;
    else
      code = hp->HeatSource == 1                          ? base + 4
             : hp->HeatSource == 7 || hp->HeatSource == 8 ? base + 5
                                                          : base + 6;
    // Emitter type 3 moves the code down by ten, so 223 becomes 213. Warm air codes are never
    // shifted.
    if (!warmAir && hp->EmitterType == 3)
      code -= 10;
    SelectSystem(T, code);
    return;
  }
  // A boiler record with an empty table header counts as no boiler.
  if (const TBoilerSap10 *b = T.Boiler; b && !b->TableStr.isEmpty()) {
    const TSap10Fuel *fuel = t.PrimeFuel();
    // The product's fuel fills in only for a missing fuel or one of undefined group. Fuel code 99
    // is kept even when its group is undefined.
    if ((!fuel || fuel->FuelGroup() == id_UndefinedFuelGroup) && (!fuel || fuel->Code() != 99))
      t.SetPrimeFuel(FuelOrRaise(b->Fuel));
    if (b->zgetHasIntegralFGHRInDatabaseWithSubsiduary()) {
      TFGHR *found = b->getIntegralFGHRInDatabase();
      // When the boiler has an integral unit but its record is not found, a new empty record
      // replaces the dwelling's own. The line and the fitted flag are set only for a record that
      // was found.
      ReplaceOwnFGHR(T, found ? found : new TFGHR());
      if (found) {
        T.SetAS(AS_FGHRSLine, found->OriginalStr);
        T.SetAB(AB_FGHRSFitted, true);
      }
    }
    const int f = b->Fuel;
    const int m = b->Maintype;
    int code = 0;
    // Fuel picks the family and main type the code within it: fuel 2 with type 2 gives 104, fuel
    // 73 with type 1 gives 127. In the first two families an unlisted type gives 0, which keeps
    // the current system; the third falls back to 151, as does its type 3.
    if ((f >= 1 && f <= 3) || f == 7 || f == 9)
      code = m == 1 ? 102 : m == 2 ? 104 : m == 3 ? 121 : 0;
    else if (f == 4 || f == 71 || (f >= 73 && f <= 76))
      code = m == 1 ? 127 : m == 2 ? 130 : 0;
    else if ((f >= 10 && f <= 12) || f == 15 || (f >= 20 && f <= 23))
      code = m == 1 ? 156 : m == 2 ? 158 : 151;
    if (code)
      SelectSystem(T, code);
  }
  if (group == int(G::id_WarmAirNotHeatPump) &&
      t.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs) {
    // The fuel group is read afresh because the boiler branch may just have set the fuel. Gas also
    // depends on the fanned flue flag: 501 with a fan, 507 without. Other fuel groups keep the
    // current system.
    switch (MainFuelGroup(T)) {
    case id_Gas:
      SelectSystem(T, T.SAP_Data()->SEDBUKFannedFlue ? 501 : 507);
      break;
    case id_Oil:
      SelectSystem(T, 512);
      break;
    case id_Electric:
      SelectSystem(T, 515);
      break;
    default:
      break;
    }
  }
}

// Applies to the main dwelling only, and only to a boiler taken from the product database. The
// table header of the boiler's record decides which adjustment is made, and the fuel group then
// picks the code, so the main fuel has to be settled first.
void TXML_SAP10_Import::AdjustDatabaseBoiler() {
  TSAP_10_Data &t = D10();
  TSAP_Data &s = DS();
  const TBoilerSap10 *b = D().Boiler;
  if (t.SourceOfBoilerEff != id_FromDatabaseSourceOfBoilerEffs || !b)
    return;
  const FuelGroups fuel = MainFuelGroup(D());
  if (b->TableStr == u"$143,244" || b->TableStr == u"$143,243") {
    // The hot water source follows the product only when the water heating code is 901, so that
    // code must have been read by now.
    if (D().getAI(AI_WaterHeatingCode) == 901)
      t.HotWaterSource = id_HotWaterFromMicroCHPOrDBHeatPump;
    if (fuel == id_Gas)
      SelectSystem(D(), 9901);
    else if (fuel == id_Oil)
      SelectSystem(D(), 9902);
    else if (fuel == id_Electric)
      SelectSystem(D(), 9903);
  } else if (b->TableStr == u"$131,234") {
    // The product's figures replace those ReadSectionMainHeating took from the XML, so this has to
    // run after it. Run earlier, it would have its values overwritten.
    s.RangeCookerEmissionFactor = b->CaseLossAtFullOutput;
    s.RangeCookerHeatTransferToWater = b->FullOutputPower;
    if (fuel == id_Gas)
      SelectSystem(D(), 134);
    else if (fuel == id_Oil)
      SelectSystem(D(), 139);
  }
}
