// Reading the scalar property details, flat details, special features, cooling, lighting and
// ventilation, with the mechanical-ventilation product look-ups.

#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "Sap10ProductRecords.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uEpcXmlFields.h"
#include "uProductDatabasesSingle.h"
#include "uXML_SAP10_Reading.h"
#include "uXML_SAP10_ReadingSupport.h"

namespace {

// Copies the dwelling's own details from the XML document into the model objects reached through
// D(), DS() and D10(). The Read methods find their elements below the one they are given, convert
// the texts with shared helpers and store the results at once, so the model itself carries state
// from one step to the next. Order therefore matters: the flat reader tests the property type
// stored by the scalar reader, and ventilation settles its type and data source before any product
// detail. A product index leads to the loaded product lists, from whose text line the model's
// record is rebuilt.
const char *const MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The maker of a ventilation product found by the reader; an empty record when no file has it,
// so that the dwelling still tells its product.
void SetMechVentMaker(TSAP_Data &S, const TProductDatabasesSingle *Products,
                      const TProductRecord &Product) {
  // The replacement is tried even with an empty line, so that, as long as the seam can build a
  // record, the maker of an earlier product does not stay beside the new one.
  ReplaceSeamRecord(S.MechVentMaker, QString(), MakerLineOf(Products, Product));
}

} // namespace

// The fields set by name here take the converted value whether or not the document has the
// element; PV-Connection is the exception and is stored only when its number is not negative.
void TXML_SAP10_Import::ReadPropertyDetailsScalars(const QDomElement &Details) {
  TSAP_10_Data &t = D10();
  TSAP_Data &s = DS();
  t.PvDiverterPresent = True(Details, u"PV-Diverter"_qs);
  t.BatteryCapacity = Real(Details, u"Battery-Capacity"_qs);
  t.SAP_10_3_Data.PartOCoolingRequired = True(Details, u"Part-O-Cooling-Required"_qs);
  // Written only for a dwelling with PV; without it the dwelling keeps "not connected".
  if (const int connection = FlagInt(Details, u"PV-Connection"_qs); connection >= 0)
    t.PVConnectedToGrid = connection != 1;
  s.OverheatingTMP = Real(Details, u"Thermal-Mass-Parameter"_qs);
  // A mass parameter above zero counts as entered by the user: 250 sets the flag, 0 clears it.
  D().SetAB(AB_OverheatingTMPUserEntered, s.OverheatingTMP > 0);
  const int cold = FlagInt(Details, u"Cold-Water-Source"_qs);
  // A result of -1 becomes source 1; other numbers, 0 included, go in unchanged.
  t.ColdWaterSource = cold == -1 ? 1 : cold;
  // Export capability, smart meters and terrain: the writer's field table.
  for (const auto &row : PropertyDetailsFields()) {
    // Terrain-Type is kept out of the rows' own conversion and goes through ValInt. The other rows
    // store their text themselves, so a row added to the table is read here without a change to
    // the loop.
    const QString name = QString::fromLatin1(row.Element);
    const QString text = ReadNodeText(Details, name);
    if (name == u"Terrain-Type")
      t.TerrainType = ValInt(text, true);
    else
      row.Read(t, text);
  }
  // From here on the numbers are stored as FlagInt returns them, negative results included, so
  // code that uses these counts has to allow for them.
  D().SetAI(AI_rdSAPBuiltForm, FlagInt(Details, u"Built-Form"_qs));
  D().SetAI(AI_MultipleGlazedProportion, FlagInt(Details, u"Multiple-Glazed-Proportion"_qs));
  D().SetAS(AS_MultipleGlazingType, ReadNodeText(Details, u"Multiple-Glazing-Type"_qs));
  D().SetAI(AI_ExtensionsCount, FlagInt(Details, u"Extensions-Count"_qs));
  D().SetAS(AS_GlazedArea, ReadNodeText(Details, u"Glazed-Area"_qs));
  D().SetAI(AI_DoorCount, FlagInt(Details, u"Door-Count"_qs));
  D().SetAI(AI_InsulatedDoorCount, FlagInt(Details, u"Insulated-Door-Count"_qs));
  D().SetAR(AR_InsulatedDoorUValue, Real(Details, u"Insulated-Door-U-Value"_qs));
  D().SetAR(AR_WindowsUValue, Real(Details, u"Windows-U-Value"_qs));
  D().SetAR(AR_SolarTransmittance, Real(Details, u"Solar-Transmittance"_qs));
  D().SetAI(AI_WindowsDataSource, FlagInt(Details, u"Windows-Data-Source"_qs));
  D().SetAI(AI_HabitableRoomCount, FlagInt(Details, u"Habitable-Room-Count"_qs));
  D().SetAI(AI_HeatedRoomCount, FlagInt(Details, u"Heated-Room-Count"_qs));
  D().SetAI(AI_LowEnergyLighting, FlagInt(Details, u"Low-Energy-Lighting"_qs));
  D().SetAI(AI_rdSAPDimensionKind, FlagInt(Details, u"Measurement-Type"_qs));
  D().SetAI(AI_OpenFireplacesCount, FlagInt(Details, u"Open-Fireplaces-Count"_qs));
  // ReadFlatDetails tests this value to decide whether to take the storey count, so it has to be
  // stored first.
  D().SetAI(AI_PropertyType, FlagInt(Details, u"Property-Type"_qs));
  // The text is upper-cased before the comparison, so "y" and "Y" both set the flag and other text
  // clears it.
  D().SetAB(AB_SolarWaterHeating,
            ReadNodeText(Details, u"Solar-Water-Heating"_qs).toUpper() == u"Y");
  D().SetAI(AI_MechanicalVentilation, FlagInt(Details, u"Mechanical-Ventilation"_qs));
  t.ConservatoryType = FlagInt(Details, u"Conservatory-Type"_qs);
}

void TXML_SAP10_Import::ReadFlatDetails(const QDomElement &Details) {
  const QDomElement flat = Child(Details, u"SAP-Flat-Details"_qs);
  // Without a flat section both counts are zeroed explicitly; a mere return would leave whatever
  // the model held before.
  if (flat.isNull()) {
    D().SetAI(AI_DwellingsBelow, 0);
    D().SetAI(AI_DwellingsAbove, 0);
    return;
  }
  D10().SetFlatLevel(FlagInt(flat, u"Level"_qs));
  // The storey count is taken only for property types 2 and 3 and only when the element exists.
  // For another type it is ignored even if the document gives it.
  const int type = D().getAI(AI_PropertyType);
  if (!Child(flat, u"Storeys"_qs).isNull() && (type == 2 || type == 3))
    D10().NoOfStoreysInBlock = StrictInt(flat, u"Storeys"_qs);
}

// Adds one feature for each child element, whatever its tag. The list is not cleared here as
// ReadLighting does with its own, so the items already in it stay.
void TXML_SAP10_Import::ReadSpecialFeatures(const QDomElement &Details) {
  const QDomElement features = Child(Details, u"SAP-Special-Features"_qs);
  // The model may have no feature list at all; the section is then skipped, because the list is
  // dereferenced at the end of the loop.
  if (features.isNull() || !D10().SpecialFeatures())
    return;
  for (QDomElement f = features.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
    auto feature = std::make_unique<TSpecialFeature>();
    feature->SetDescription(ReadNodeText(f, u"Description"_qs));
    const QDomElement energy = Child(f, u"Energy-Feature"_qs);
    // The energy and emissions parts are independent: a feature may carry both, one or neither,
    // and still enters the list with its description.
    if (!energy.isNull()) {
      feature->SetEnergySaved(Real(energy, u"Energy-Saved-Or-Generated"_qs));
      feature->SetFuelTypeSaved(FlagInt(energy, u"Saved-Or-Generated-Fuel"_qs));
      feature->SetEnergyUsed(Real(energy, u"Energy-Used"_qs));
      feature->SetFuelTypeUsed(FlagInt(energy, u"Energy-Used-Fuel"_qs));
      const QDomElement rates = Child(energy, u"Air-Change-Rates"_qs);
      // The flag follows the presence of the rates element, not its content, so an element without
      // months still sets it. When the element is missing, the loop below has no children to
      // visit.
      feature->SetAirChangeRatesUsed(!rates.isNull());
      for (QDomElement r = rates.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        const QString month = ReadNodeText(r, u"Air-Change-Rate-Month"_qs);
        // The month must match its three-letter text exactly, case included, and the setter counts
        // from 1: "Mar" is found at m = 2 and stored as month 3. Text that matches no month is
        // dropped.
        for (int m = 0; m < 12; ++m)
          if (month == QLatin1String(MonthNames[m]))
            feature->SetAirChangeRate(m + 1, Real(r, u"Air-Change-Rate-Value"_qs));
      }
    }
    const QDomElement emissions = Child(f, u"Emissions-Feature"_qs);
    if (!emissions.isNull()) {
      feature->SetEmissionsSaved(Real(emissions, u"Emissions-Saved"_qs));
      feature->SetEmissionsCreated(Real(emissions, u"Emissions-Created"_qs));
    }
    // Ownership passes to the list here and the local pointer is empty afterwards, so the setters
    // have to come before this line.
    D10().SpecialFeatures()->Items().push_back(std::move(feature));
  }
}

void TXML_SAP10_Import::ReadPropertyDetailsAfterFeatures(const QDomElement &Details) {
  TSAP_Data &s = DS();
  s.LivingArea = Real(Details, u"Living-Area"_qs);
  D10().LowestStoreyArea = Real(Details, u"Lowest-Storey-Area"_qs);
  // The document's code is translated first; the tests below work on the model's orientation
  // values, not on the number in the document.
  const int faces = XMLOrientationToOrientation(FlagInt(Details, u"Orientation"_qs));
  D().SetBuildingFaces(Orientations(faces));
  // Cleared on each read, so that a true value means that this very document needed the north
  // default.
  FBuildingFaceSetToNorth = false;
  // The range test relies on the compass values lying together from id_N to id_NW. A value added
  // between them would count as a direction, and id_Horizontal is accepted by its own test.
  const bool compassOrFlat = (faces >= id_N && faces <= id_NW) || faces == id_Horizontal;
  // North replaces only a value that is neither a compass point nor horizontal. With the option
  // off, the value stored above stays as it was read.
  if (FDefaultBuildingFaceToNorth && !compassOrFlat) {
    D().SetBuildingFaces(id_N);
    FBuildingFaceSetToNorth = true;
  }
  D().SetAI(AI_WindowsOvershading, FlagInt(Details, u"Windows-Overshading"_qs, true));
  const QString smoke = ReadNodeText(Details, u"Is-In-Smoke-Control-Area"_qs);
  // Three states are kept apart: 1 for "false", 2 for "true" and 0 for no clear answer. The match
  // is exact, so "True" gives 0.
  s.IntSmokelessArea = smoke == u"false" ? 1 : smoke == u"true" ? 2 : 0;
  D().SetAB(AB_WaterUseTarget, ReadNodeText(Details, u"Design-Water-Use"_qs) == u"1");
}

void TXML_SAP10_Import::ReadCooling(const QDomElement &Details, const QDomElement &Heating) {
  TSAP_Data &s = DS();
  // Air conditioning can be announced in two places. The answer under the heating element is
  // stored first, and a cooling section then overrules it, since its presence is enough to set the
  // flag.
  s.DwellingHasFixedAirConditioning = Yes(Heating, u"Has-Fixed-Air-Conditioning"_qs);
  const QDomElement cooling = Child(Details, u"SAP-Cooling"_qs);
  if (cooling.isNull())
    return;
  s.DwellingHasFixedAirConditioning = true;
  D().SetAR(AR_CooledArea, Real(cooling, u"Cooled-Area"_qs));
  D().SetAR(AR_UserDefinedEER, Real(cooling, u"System-Energy-Efficiency-Ratio"_qs));
  D10().CoolingSystemClass = ReadNodeText(cooling, u"Cooling-System-Class"_qs);
  const int source = FlagInt(cooling, u"Cooling-System-Data-Source"_qs);
  // Without a data source of 1 or more, the origin of the efficiency ratio is inferred: no system
  // class means that the user entered it, a class means that it follows from the class. Otherwise
  // source 2 alone sets the flag.
  if (source < 1)
    D().SetAB(AB_UserDefinedEER, D10().CoolingSystemClass.isEmpty());
  else
    D().SetAB(AB_UserDefinedEER, source == 2);
}

void TXML_SAP10_Import::ReadLighting(const QDomElement &Details) {
  // The result of the inner look-up goes straight into the outer one, so a single test below
  // covers a missing SAP-Lighting and a missing Fixed-Lights.
  const QDomElement fixed = Child(Child(Details, u"SAP-Lighting"_qs), u"Fixed-Lights"_qs);
  if (fixed.isNull())
    return;
  auto &lights = D10().Lighting();
  // Emptied only once Fixed-Lights has been found: a document without the element keeps the
  // present lights, while an empty element removes them.
  lights.clear();
  for (QDomElement l = fixed.firstChildElement(); !l.isNull(); l = l.nextSiblingElement())
    lights.push_back(std::make_unique<TSAP_10_Lighting>(
        ReadNodeText(l, u"Name"_qs), FlagInt(l, u"Lighting-Power"_qs),
        Real(l, u"Lighting-Efficacy"_qs), FlagInt(l, u"Lighting-Outlets"_qs)));
}

// The steps depend on each other: fan and passive vent counts are stored before the ventilation
// type that may be chosen from them, and the type before the mechanical details that it calls for.
void TXML_SAP10_Import::ReadVentilation(const QDomElement &Details) {
  const QDomElement v = Child(Details, u"SAP-Ventilation"_qs);
  // Ventilation is mandatory, so its absence ends the read with an exception, where the flat,
  // cooling and lighting readers just return.
  if (v.isNull())
    throw EEpcXmlRead(u"Element SAP-Ventilation not found in SAP-Property-Details"_qs);
  TSAP_10_Data &t = D10();
  TSAP_Data &s = DS();
  s.NumberOfFluelessGasFires = FlagInt(v, u"Flueless-Gas-Fires-Count"_qs, true);
  t.BlockedChimneys = FlagInt(v, u"Blocked-Chimneys-Count"_qs, true);
  // This one element decides for the whole group: either the split counts of the table are read or
  // the five plain totals, not a mixture of both.
  if (!ChildInParentNamespace(v, u"QEL-Open-Chimneys-Count"_qs).isNull()) {
    // The writer's own counts per heating system; the closed, boiler and other flue counts of
    // every group are required.
    for (const auto &row : VentilationSplitCountFields()) {
      const QString name = QString::fromLatin1(row.Element);
      const bool required = !name.startsWith(u"QEL-Open-");
      const int value = FlagInt(v, name, required);
      // The rows take text, so the number is turned back into a string; passing through FlagInt
      // first is what applies the required test.
      row.Read(t, QString::number(value));
    }
  } else {
    t.OpenChimneys = FlagInt(v, u"Open-Chimneys-Count"_qs);
    t.OpenFlues = FlagInt(v, u"Open-Flues-Count"_qs);
    t.ChimneysFluesClosed = FlagInt(v, u"Closed-Flues-Count"_qs, true);
    t.FluesToSolidFuelBoiler = FlagInt(v, u"Boilers-Flues-Count"_qs, true);
    t.FluesToOtherHeater = FlagInt(v, u"Other-Flues-Count"_qs, true);
  }
  s.NumberOfFans = FlagInt(v, u"Extract-Fans-Count"_qs);
  D().SetAI(AI_NumberOfPassiveVents, FlagInt(v, u"PSV-Count"_qs, true));
  t.MechanicalVentDuctPlacement = FlagInt(v, u"Mechanical-Vent-Duct-Placement"_qs);
  const int storeys = FlagInt(v, u"QEL-No-Of-Storeys"_qs);
  // The dwelling has at least one storey: 0 or a negative result becomes 1, while 3 stays 3.
  s.NumberOfStoreys = storeys < 1 ? 1 : storeys;
  t.MechanicalVentMeasuredInstallation = True(v, u"Mechanical-Vent-Measured-Installation"_qs);
  // The measured fan power shares its element with the user-defined one read in
  // ReadMechanicalVentilation; it is taken here only for a measured installation.
  if (t.MechanicalVentMeasuredInstallation)
    t.MechVentMeasuredSPF = Real(v, u"Mechanical-Vent-Specific-Fan-Power"_qs);
  if (TPressureTest *test = t.PressTest()) {
    const int code = FlagInt(v, u"Pressure-Test"_qs);
    // The number is cast only when it lies inside the enumeration; any other code leaves the
    // test's present setting alone.
    if (code >= 0 && code < SapEnumCount<TSapPressureTestCode>)
      test->SetSapPressureTestCode(TSapPressureTestCode(code));
  }
  s.L50Value = Real(v, u"Air-Permeability"_qs);
  s.NumberOfShelteredSides = FlagInt(v, u"Sheltered-Sides-Count"_qs);
  // The document's type number selects the model's ventilation type. A number without a case
  // leaves the type as it was.
  switch (FlagInt(v, u"Ventilation-Type"_qs)) {
  case 1:
    s.VentType = id_V98NaturalWithIntermittentExtractFans;
    break;
  case 2:
    s.VentType = id_V98NaturalWithPassiveStack;
    break;
  case 3:
    s.VentType = id_PositiveInputFromLoft;
    break;
  case 4:
    s.VentType = id_PositiveInputFromOutside;
    break;
  case 5:
    s.VentType = id_zV98WholeHouseExtracrVentilation;
    break;
  case 6:
    s.VentType = id_V98DecentralizedWholeHouseExtracrVentilation;
    break;
  case 7:
    s.VentType = id_V98BalancedMechNoRecover;
    break;
  case 8:
    s.VentType = id_V98BalancedMechWithRecover;
    break;
  case 9:
  case 10:
    // Types 9 and 10 name no system, so the counts read above decide. Passive vents are tested
    // last and win: 2 fans with 1 vent give the passive stack, and with neither the type is left
    // unchanged.
    if (s.NumberOfFans > 0)
      s.VentType = id_V98NaturalWithIntermittentExtractFans;
    if (D().getAI(AI_NumberOfPassiveVents) > 0)
      s.VentType = id_V98NaturalWithPassiveStack;
    break;
  default:
    break;
  }
  s.ConstructionType = id_UndefinedConstructionType;
  const int wall = FlagInt(v, u"Wall-Type"_qs);
  s.ConstructionType = wall == 1   ? id_TimberFrame
                       : wall == 2 ? id_Masonry
                                   : id_UndefinedConstructionType;

  // Floor, lobby and draught-stripping details serve a calculated q50 only; with another source
  // they are ignored even when present.
  if (t.PressTest() && t.PressTest()->PressTestType() == id_CalculatedSourceOfQ50) {
    switch (FlagInt(v, u"Ground-Floor-Type"_qs)) {
    case 1:
      s.FloorType = id_NonTimber;
      break;
    case 2:
      s.FloorType = id_SealedTimber;
      break;
    case 3:
      s.FloorType = id_UnsealedTimber;
      break;
    default:
      break;
    }
    s.DraughtLobby = True(v, u"Has-Draught-Lobby"_qs) ? id_DraughtLobby : id_NoDraughtLobby;
    s.PercentDraughtStripped = Real(v, u"DraughtStripping"_qs);
  }
  // Positive input from the loft is not listed, so ventilation type 3 takes no data source, duct
  // or product details.
  switch (s.VentType) {
  case id_V98BalancedMechNoRecover:
  case id_V98BalancedMechWithRecover:
  case id_PositiveInputFromOutside:
  case id_zV98WholeHouseExtracrVentilation:
  case id_V98DecentralizedWholeHouseExtracrVentilation:
    ReadMechanicalVentilation(v);
    break;
  default:
    break;
  }
}

// Expects the SAP-Ventilation element itself, with VentType already set. The data source is
// settled first and governs what follows: a product index for model source 2, typed-in values for
// 1, and neither for 0.
void TXML_SAP10_Import::ReadMechanicalVentilation(const QDomElement &V) {
  TSAP_Data &s = DS();
  TSAP_10_Data &t = D10();
  // The model numbers the sources the other way round, as 3 minus the document's code: 1 becomes
  // 2, 2 becomes 1 and 3 becomes 0. The tests below use the model's numbers.
  switch (FlagInt(V, u"Mechanical-Ventilation-Data-Source"_qs)) {
  case 1:
    s.SourceOfMechVentParams = 2;
    break;
  case 2:
    s.SourceOfMechVentParams = 1;
    break;
  case 3:
    s.SourceOfMechVentParams = 0;
    break;
  default:
    break;
  }
  D().SetAB(AB_MVInUseFactorApproved, True(V, u"Is-Mechanical-Vent-Approved-Installer-Scheme"_qs));
  const int source = s.SourceOfMechVentParams;
  const bool known = source == 1 || source == 2;
  const bool decentral = s.VentType == id_V98DecentralizedWholeHouseExtracrVentilation;
  if (known && s.VentType == id_V98BalancedMechWithRecover) {
    // Only code 2 means insulated; every other result gives false.
    s.MechVentInsulatedDuct = FlagInt(V, u"Mechanical-Vent-Duct-Insulation"_qs) == 2;
    t.MechVentInsulatedDuctLevel = FlagInt(V, u"Mechanical-Vent-Duct-Insulation-Level"_qs);
  }
  // The duct product does not depend on the data source, so it is read outside the tests on it; an
  // index has to be above zero to count.
  const int duct = FlagInt(V, u"Mechanical-Vent-Ducts-Index-Number"_qs);
  if (duct > 0) {
    D().SetAB(AB_MVHRDuctFromDatabase, true);
    getMVHRDuctFromIndex(duct);
  }
  if (known) {
    const int type = FlagInt(V, u"Mechanical-Vent-Duct-Type"_qs);
    // Types 1, 2 and 3 become 0, 1 and 4; any other code falls back to 1, the value for type 2.
    s.zMechVentDuctType = type == 1 ? 0 : type == 2 ? 1 : type == 3 ? 4 : 1;
    s.MechVentNumberOfWetRooms = FlagInt(V, u"Wet-Rooms-Count"_qs);
  }
  // A decentralised system has its own product list, and its record also fills the six fan powers;
  // the other types share the central list.
  if (source == 2) {
    const int index = FlagInt(V, u"Mechanical-Vent-System-Index-Number"_qs);
    if (decentral)
      getDeCentralMEVFromIndex(index);
    else
      getCentralMEVFromIndex(index);
  }
  if (source == 1)
    s.UserDefinedMechVentBrandModel = ReadNodeText(V, u"Mechanical-Vent-System-Make-Model"_qs);
  // A decentralised system has no single fan power here; its powers are read below for each fan
  // position.
  if (source == 1 && !decentral)
    s.MechVentUserDefinedSPF = Real(V, u"Mechanical-Vent-Specific-Fan-Power"_qs);
  if (source == 1 && s.VentType == id_V98BalancedMechWithRecover)
    s.MechVentUserDefinedEfficiency = Real(V, u"Mechanical-Vent-Heat-Recovery-Efficiency"_qs);
  if (known && decentral) {
    s.Kit_Room_Num = FlagInt(V, u"Kitchen-Room-Fans-Count"_qs);
    s.Other_Room_Num = FlagInt(V, u"Non-Kitchen-Room-Fans-Count"_qs);
    s.Kit_Duct_Num = FlagInt(V, u"Kitchen-Duct-Fans-Count"_qs);
    s.Other_Duct_Num = FlagInt(V, u"Non-Kitchen-Duct-Fans-Count"_qs);
    s.Kit_Wall_Num = FlagInt(V, u"Kitchen-Wall-Fans-Count"_qs);
    s.Other_Wall_Num = FlagInt(V, u"Non-Kitchen-Wall-Fans-Count"_qs);
    // Fan counts belong to the installation and are read for both sources, but the powers only for
    // source 1. For source 2 getDeCentralMEVFromIndex has already filled these same fields from
    // the product, and reading them here would overwrite its values.
    if (source == 1) {
      s.Kit_Room_SPF = Real(V, u"Kitchen-Room-Fans-Specific-Power"_qs);
      s.Other_Room_SPF = Real(V, u"Non-Kitchen-Room-Fans-Specific-Power"_qs);
      s.Kit_Duct_SPF = Real(V, u"Kitchen-Duct-Fans-Specific-Power"_qs);
      s.Other_Duct_SPF = Real(V, u"Non-Kitchen-Duct-Fans-Specific-Power"_qs);
      s.Kit_Wall_SPF = Real(V, u"Kitchen-Wall-Fans-Specific-Power"_qs);
      s.Other_Wall_SPF = Real(V, u"Non-Kitchen-Wall-Fans-Specific-Power"_qs);
    }
  }
}

void TXML_SAP10_Import::getCentralMEVFromIndex(int Index) {
  const QString table = u"$323,431"_qs;
  const TProductRecord *r =
      ProductsLoaded() ? FindProduct(FProductDatabasesSingle->CentralMEVSAP10List(), Index, table)
                       : nullptr;
  // An index that is not found, or lists that are not loaded, ends in a message and leaves the
  // present record, text line and maker untouched.
  if (!r) {
    ShowMsg(Format("MEV (%d) not found in \"TXML_SAP10_Import.getCentralMEVFromIndex\"", Index));
    return;
  }
  // The text line follows only when the record was really replaced, so that the two keep
  // describing the same product.
  if (ReplaceSeamRecord(D().CentralMEV_MVHR_SAP10, table, r->OriginalStr()))
    D().CentralMEV_SAP10_String = r->OriginalStr();
  SetMechVentMaker(DS(), ProductsLoaded() ? FProductDatabasesSingle : nullptr, *r);
}

// Besides the record, this spreads the product's six fan powers over the same DS() fields that
// hand-entered powers use.
void TXML_SAP10_Import::getDeCentralMEVFromIndex(int Index) {
  const QString table = u"$322,428"_qs;
  const TProductRecord *r =
      ProductsLoaded() ? FindProduct(FProductDatabasesSingle->DeCentralMEVSAP10List(), Index, table)
                       : nullptr;
  if (!r) {
    ShowMsg(Format("MEV (%d) not found in \"TXML_SAP10_Import.getDeCentralMEVFromIndex\"", Index));
    return;
  }
  ReplaceSeamRecord(D().DeCentralMEV_SAP10, table, r->OriginalStr());
  D().DeCentralMEV_SAP10_String = r->OriginalStr();
  TSAP_Data &s = DS();
  const QString line = r->OriginalStr();
  // The order here must match the order of the powers in the product line: room, duct, wall, each
  // with kitchen first. For i = 2, field 25 goes into Kit_Duct_SPF.
  double *powers[6] = {&s.Kit_Room_SPF,   &s.Other_Room_SPF, &s.Kit_Duct_SPF,
                       &s.Other_Duct_SPF, &s.Kit_Wall_SPF,   &s.Other_Wall_SPF};
  // The powers stand in fields 16, 20, ... 36 counted from 0 (after each configuration's
  // number, flow and label, as the picker reads them); GetField counts from 1.
  for (int i = 0; i < 6; ++i)
    *powers[i] = ValFloat(GetField(line, u',', 17 + 4 * i).trimmed());
  SetMechVentMaker(DS(), ProductsLoaded() ? FProductDatabasesSingle : nullptr, *r);
}

void TXML_SAP10_Import::getMVHRDuctFromIndex(int Index) {
  const QString table = u"$341,442"_qs;
  const TProductRecord *r =
      ProductsLoaded() ? FindProduct(FProductDatabasesSingle->MVHRDuctSAP10List(), Index, table)
                       : nullptr;
  if (!r) {
    ShowMsg(u"MVHR duct not found in \"TXML_SAP10_Import.getMVHRDuctFromIndex\""_qs);
    return;
  }
  // The list keeps ownership of r; the model gets a record of its own, rebuilt from the text line.
  ReplaceSeamRecord(D().MVHRDuct, table, r->OriginalStr());
  D().SetAS(AS_MVHRDuctLine, r->OriginalStr());
}
