// SAP10-Data, the dwelling-wide elements of SAP-Property-Details, flat details, lighting,
// ventilation, special features and cooling.

#include "Sap10ProductRecords.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uEpcXmlFields.h"
#include "uXML_SAP10_Generation.h"

namespace {

// The array is zero-based while months are counted from 1, so month m is read as MonthNames[m -
// 1].
const char *const MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The order of the tests decides the result. The small development exemption comes first, so such
// a dwelling writes 4 even if it also has a measured q4 result.
int PressureTestCode(const TPressureTest &Test, bool AB12) {
  if (Test.SmallDevelopmentNoPressureTesting())
    return 4;
  // A measured q4 is the register's low-pressure pulse result, not a q50 one.
  if (Test.PressureCode() == qecQ4 && Test.PressTestType() != id_CalculatedSourceOfQ50)
    return 7;
  switch (Test.PressTestType()) {
  case id_CalculatedSourceOfQ50:
    // Shares code 4 with the exemption above. WriteVentilation therefore asks for the test type
    // again instead of relying on the code when it chooses the following elements.
    return 4;
  case id_PressTestSourceOfQ50:
    // A design value gives 2 before the flag is looked at, so AB12 only separates 5 from 1 for a
    // test that was not as designed.
    if (Test.AsDesigned())
      return 2;
    return AB12 ? 5 : 1;
  default:
    return 3;
  }
}

// For the two natural types, the fans and vents actually present outrank the stored type. A
// passive stack dwelling with fans but no vents gives 1, and one with both gives 10.
int VentilationCode(BuildingVentilationsV98 VentType, bool Fans, bool Vents) {
  switch (VentType) {
  case id_V98NaturalWithIntermittentExtractFans:
  case id_V98NaturalWithPassiveStack:
    if (Fans && Vents)
      return 10;
    if (Fans)
      return 1;
    if (Vents)
      return 2;
    // With neither fans nor vents counted, the stored type is all there is to go on.
    return VentType == id_V98NaturalWithIntermittentExtractFans ? 1 : 2;
  case id_V98BalancedMechNoRecover:
    return 7;
  case id_V98BalancedMechWithRecover:
    return 8;
  case id_PositiveInputFromOutside:
    return 4;
  case id_PositiveInputFromLoft:
    return 3;
  case id_zV98WholeHouseExtracrVentilation:
    return 5;
  case id_V98DecentralizedWholeHouseExtracrVentilation:
    return 6;
  default:
    return 1;
  }
}

// Lets a missing product record pass as index 0, which the caller then reports to the user.
int ProductIndex(const TProductRecordHead *Product) {
  return Product ? Product->Index : 0;
}

} // namespace

// Writes the whole section by calling the other section writers in document order, so the order of
// these statements is the order of the elements. Optional parts are tested here, before the call,
// which keeps empty wrapper elements out of the output.
void TXML_SAP10_Generation::WriteSectionSAP10Data() {
  TSAP_10_Dwelling &d = D();
  const TSAP_10_Data &d10 = D10();
  const TSAP_Data &s = DS();

  Open(u"SAP10-Data"_qs);
  Element(u"Data-Type"_qs, int(d.XMLSAPDataTypeInt));
  Open(u"SAP-Property-Details"_qs);
  if (d10.BatteryCapacity > 0)
    Element(u"Battery-Capacity"_qs, d10.BatteryCapacity, 2);
  if (d10.PvDiverterPresent)
    Element(u"PV-Diverter"_qs, u"true"_qs);
  // Any one of the three arrays with a peak power is enough. The connection is 2 when connected to
  // the grid and 1 when not; with no array the element is absent.
  if (s.PhotovoltaicsPeakkW > 0 || d.getAR(AR_PVArray2PeakPower) > 0 ||
      d.getAR(AR_PVArray3PeakPower) > 0)
    Element(u"PV-Connection"_qs, d10.PVConnectedToGrid ? u"2"_qs : u"1"_qs);
  if (WrittenVersion() == SAP_10_3)
    BoolElement(u"Part-O-Cooling-Required"_qs, d10.SAP_10_3_Data.PartOCoolingRequired);
  if (d.getAB(AB_OverheatingTMPUserEntered))
    Element(u"Thermal-Mass-Parameter"_qs, s.OverheatingTMP, 2);
  Element(u"Property-Type"_qs, d.getAI(AI_PropertyType));
  // These elements are driven by a table in which each row supplies an element name and a function
  // that produces its value. Their order in the output is the order of the rows.
  for (const auto &row : PropertyDetailsFields())
    Element(QString::fromLatin1(row.Element), row.Write(d10));
  // A negative value means no built form is set, so the element is left out; 0 is written.
  if (d.getAI(AI_rdSAPBuiltForm) >= 0)
    Element(u"Built-Form"_qs, d.getAI(AI_rdSAPBuiltForm));
  Element(u"Living-Area"_qs, s.LivingArea, 2);
  Element(u"Orientation"_qs, OrientationToXMLOrientation(d.BuildingFaces()));
  // Uses entry 2 of the floor areas when the lowest storey is marked as the same as the ground
  // floor, and the separately stored area otherwise.
  Element(u"Lowest-Storey-Area"_qs,
          d10.LowestStoreyAreSameAsGroundFloor ? s.zFloorAreaV98[2] : d10.LowestStoreyArea, 2);
  Element(u"Conservatory-Type"_qs, int(d10.ConservatoryType));
  Element(u"Cold-Water-Source"_qs, int(d10.ColdWaterSource));
  Element(u"Windows-Overshading"_qs, d.getAI(AI_WindowsOvershading));
  // The stored choice has three states: 1 is false, 2 is true and anything else is unknown. It
  // must not be treated as a plain boolean.
  Element(u"Is-In-Smoke-Control-Area"_qs, s.IntSmokelessArea == 1   ? u"false"_qs
                                          : s.IntSmokelessArea == 2 ? u"true"_qs
                                                                    : u"unknown"_qs);
  // Only property types 2 and 3 have flat details.
  if (d.getAI(AI_PropertyType) == 2 || d.getAI(AI_PropertyType) == 3)
    WriteFlatDetails();
  WriteHeating();
  WriteEnergySource();
  WriteBuildingParts();
  WriteOpeningTypes();
  if (!d10.Lighting().empty())
    WriteLighting();
  WriteVentilation();
  if (d10.SpecialFeatures() && !d10.SpecialFeatures()->Items().empty())
    WriteSpecialFeatures();
  if (d.getAB(AB_WaterUseTarget))
    Element(u"Design-Water-Use"_qs, u"1"_qs);
  // The same flag is written as Has-Fixed-Air-Conditioning in WriteHeating, so the cooling section
  // is present exactly when that element says true.
  if (s.DwellingHasFixedAirConditioning)
    WriteCooling();
  Close(u"SAP-Property-Details"_qs);
  Close(u"SAP10-Data"_qs);
}

void TXML_SAP10_Generation::WriteFlatDetails() {
  Open(u"SAP-Flat-Details"_qs);
  // The number of storeys is left out when it is not positive, while the level is written in
  // either case.
  if (D10().NoOfStoreysInBlock > 0)
    Element(u"Storeys"_qs, int(D10().NoOfStoreysInBlock));
  Element(u"Level"_qs, D10().FlatLevel());
  Close(u"SAP-Flat-Details"_qs);
}

// Called only when there is at least one light, so Fixed-Lights has at least one entry. An unnamed
// light simply lacks its Name element.
void TXML_SAP10_Generation::WriteLighting() {
  Open(u"SAP-Lighting"_qs);
  Open(u"Fixed-Lights"_qs);
  for (const auto &light : D10().Lighting()) {
    Open(u"Fixed-Light"_qs);
    if (!light->Name().isEmpty())
      Element(u"Name"_qs, light->Name());
    Element(u"Lighting-Outlets"_qs, light->NumberOfOutlets());
    Element(u"Lighting-Efficacy"_qs, light->Efficacy(), 2);
    Element(u"Lighting-Power"_qs, light->Power());
    Close(u"Fixed-Light"_qs);
  }
  Close(u"Fixed-Lights"_qs);
  Close(u"SAP-Lighting"_qs);
}

void TXML_SAP10_Generation::WriteVentilation() {
  TSAP_10_Dwelling &d = D();
  const TSAP_10_Data &t = D10();
  const TSAP_Data &s = DS();
  // Stands in when the dwelling has no pressure test, so the code below can use a reference
  // without null tests. It is shared between calls and must stay unchanged.
  static const TPressureTest noTest;
  const TPressureTest &test = t.PressTest() ? *t.PressTest() : noTest;

  Open(u"SAP-Ventilation"_qs);
  // This and the next four counts each add up the main, secondary and other heating figures into
  // one total.
  Element(u"Open-Chimneys-Count"_qs,
          int(t.OpenChimneys + t.OpenChimneysSecondary + t.OpenChimneysOther));
  Element(u"Open-Flues-Count"_qs, int(t.OpenFlues + t.OpenFluesSecondary + t.OpenFluesOther));
  Element(u"Closed-Flues-Count"_qs,
          int(t.ChimneysFluesClosed + t.ChimneysFluesClosedSecondary + t.ChimneysFluesClosedOther));
  Element(u"Boilers-Flues-Count"_qs,
          int(t.FluesToSolidFuelBoiler + t.FluesToSolidFuelBoilerSecondary +
              t.FluesToSolidFuelBoilerOther));
  Element(u"Other-Flues-Count"_qs,
          int(t.FluesToOtherHeater + t.FluesToOtherHeaterSecondary + t.FluesToOtherHeaterOther));
  for (const auto &row : VentilationSplitCountFields())
    Element(QString::fromLatin1(row.Element), row.Write(t));
  Element(u"Flueless-Gas-Fires-Count"_qs, int(s.NumberOfFluelessGasFires));
  Element(u"Blocked-Chimneys-Count"_qs, int(t.BlockedChimneys));
  Element(u"QEL-No-Of-Storeys"_qs, int(s.NumberOfStoreys));
  Element(u"Extract-Fans-Count"_qs, int(s.NumberOfFans));
  Element(u"PSV-Count"_qs, d.getAI(AI_NumberOfPassiveVents));

  const int pressureCode = PressureTestCode(test, d.getAB(AB_AddTwoToDesignAirPermeability));
  // The user is only warned here. The code is not altered, so 2 is still written after the
  // message. Data type 1 and dwellings in Scotland do not raise it.
  if (pressureCode == 2 && d.XMLSAPDataTypeInt != 1 && d.Country != id_Scotland)
    ShowMsg(
        u"Error in ventilation - Project is \"as-built\" but pressure test is \"as designed\"."_qs);
  Element(u"Pressure-Test"_qs, pressureCode);
  const bool calculated = test.PressTestType() == id_CalculatedSourceOfQ50;
  // A calculated result has no permeability to report and gives floor and draught-stripping
  // details instead. A small development without testing writes neither set, unless its test type
  // is calculated.
  if (!calculated && !test.SmallDevelopmentNoPressureTesting())
    Element(u"Air-Permeability"_qs, s.L50Value, 2);
  if (calculated) {
    // The codes do not follow the order of the cases: sealed timber is 2 and unsealed timber is 3.
    // Any other floor keeps 4.
    int floorType = 4;
    switch (s.FloorType) {
    case id_NonTimber:
      floorType = 1;
      break;
    case id_UnsealedTimber:
      floorType = 3;
      break;
    case id_SealedTimber:
      floorType = 2;
      break;
    default:
      break;
    }
    Element(u"Ground-Floor-Type"_qs, floorType);
    Element(u"DraughtStripping"_qs, s.PercentDraughtStripped, 2);
  }
  BoolElement(u"Has-Draught-Lobby"_qs, s.DraughtLobby == id_DraughtLobby);
  Element(u"Wall-Type"_qs, s.ConstructionType == id_Masonry ? 2 : 1);
  // The fraction is cut off, not rounded, so 2.7 sheltered sides would be written as 2.
  Element(u"Sheltered-Sides-Count"_qs, int(Trunc(s.NumberOfShelteredSides)));
  // Holds the raw value of the stored type, which is not the code that VentilationCode writes. The
  // tests below and in WriteMechanicalVentilation compare against the raw value, so the two
  // numberings must not be mixed.
  const int ventType = s.VentType;
  Element(u"Ventilation-Type"_qs,
          VentilationCode(s.VentType, s.NumberOfFans > 0, d.getAI(AI_NumberOfPassiveVents) > 0));
  if (ventType == 3 || ventType == 4 || ventType == 5 || ventType == 7 || ventType == 8)
    WriteMechanicalVentilation(ventType);
  Close(u"SAP-Ventilation"_qs);
}

// VentType is the raw stored type. Type 4 gets the heat recovery and duct insulation elements, and
// type 8 the separate fan counts and powers.
void TXML_SAP10_Generation::WriteMechanicalVentilation(int VentType) {
  TSAP_10_Dwelling &d = D();
  const TSAP_10_Data &t = D10();
  const TSAP_Data &s = DS();
  const int source = s.SourceOfMechVentParams;
  const bool userDefined = source == 1;
  const bool fromDatabase = source == 2;

  // The stored and written numbers are swapped: stored 1, user-defined, is written as 2, and
  // stored 2, database, as 1. Any other source is written as 3.
  Element(u"Mechanical-Ventilation-Data-Source"_qs, userDefined ? 2 : fromDatabase ? 1 : 3);
  if (VentType == 4 && t.MechanicalVentDuctPlacement >= 0)
    Element(u"Mechanical-Vent-Duct-Placement"_qs, int(t.MechanicalVentDuctPlacement));
  BoolElement(u"Is-Mechanical-Vent-Approved-Installer-Scheme"_qs,
              d.getAB(AB_MVInUseFactorApproved));
  if (fromDatabase) {
    // Type 8 has its own product record; the other types share the central one.
    const int index =
        VentType == 8 ? ProductIndex(d.DeCentralMEV_SAP10) : ProductIndex(d.CentralMEV_MVHR_SAP10);
    // A missing record is reported, but writing goes on and the index is still put out as 0.
    if (index <= 0)
      ShowMsg(u"Error - Mechanical-Vent-System-Index-Number"_qs);
    Element(u"Mechanical-Vent-System-Index-Number"_qs, index);
    BoolElement(u"Mechanical-Vent-Measured-Installation"_qs, t.MechanicalVentMeasuredInstallation);
    if (t.MechanicalVentMeasuredInstallation)
      Element(u"Mechanical-Vent-Specific-Fan-Power"_qs, t.MechVentMeasuredSPF, 3);
  }
  if (userDefined) {
    Element(u"Mechanical-Vent-System-Make-Model"_qs, s.UserDefinedMechVentBrandModel);
    // Type 8 has no single fan power; its powers are written per fan position further down.
    if (VentType != 8)
      Element(u"Mechanical-Vent-Specific-Fan-Power"_qs, s.MechVentUserDefinedSPF, 3);
  }
  // With a source that is neither user-defined nor database, there is no product data, so wet
  // rooms, duct type and the fan details are skipped.
  const bool known = userDefined || fromDatabase;
  if (known && s.MechVentNumberOfWetRooms > 0)
    Element(u"Wet-Rooms-Count"_qs, int(s.MechVentNumberOfWetRooms));
  if (userDefined && VentType == 4)
    Element(u"Mechanical-Vent-Heat-Recovery-Efficiency"_qs, s.MechVentUserDefinedEfficiency, 3);
  // Stored 0 becomes 1 and stored 3 stays 3; everything else is written as 2.
  if (known)
    Element(u"Mechanical-Vent-Duct-Type"_qs, s.zMechVentDuctType == 0   ? 1
                                             : s.zMechVentDuctType == 3 ? 3
                                                                        : 2);
  if (d.getAB(AB_MVHRDuctFromDatabase)) {
    const auto &ductIndex = ProductFieldSeams().DuctIndex;
    // Needs both a duct record and a function that can read its index. If either is missing, 0 is
    // written rather than an empty function being called.
    Element(u"Mechanical-Vent-Ducts-Index-Number"_qs,
            d.MVHRDuct && ductIndex ? ductIndex(d.MVHRDuct) : 0);
  }
  if (known && VentType == 4) {
    Element(u"Mechanical-Vent-Duct-Insulation"_qs, s.MechVentInsulatedDuct ? 2 : 1);
    if (t.MechVentInsulatedDuctLevel > 0)
      Element(u"Mechanical-Vent-Duct-Insulation-Level"_qs, int(t.MechVentInsulatedDuctLevel));
  }
  if (known && VentType == 8) {
    Element(u"Kitchen-Room-Fans-Count"_qs, int(s.Kit_Room_Num));
    Element(u"Non-Kitchen-Room-Fans-Count"_qs, int(s.Other_Room_Num));
    Element(u"Kitchen-Duct-Fans-Count"_qs, int(s.Kit_Duct_Num));
    Element(u"Non-Kitchen-Duct-Fans-Count"_qs, int(s.Other_Duct_Num));
    Element(u"Kitchen-Wall-Fans-Count"_qs, int(s.Kit_Wall_Num));
    Element(u"Kitchen-Wall-Fans-Specific-Power"_qs, s.Kit_Wall_SPF, 3);
    Element(u"Non-Kitchen-Wall-Fans-Count"_qs, int(s.Other_Wall_Num));
    // These powers are written only for user-defined systems, whereas the counts above are written
    // for both known sources.
    if (userDefined) {
      Element(u"Kitchen-Room-Fans-Specific-Power"_qs, s.Kit_Room_SPF, 3);
      Element(u"Non-Kitchen-Room-Fans-Specific-Power"_qs, s.Other_Room_SPF, 3);
      Element(u"Kitchen-Duct-Fans-Specific-Power"_qs, s.Kit_Duct_SPF, 3);
      Element(u"Non-Kitchen-Duct-Fans-Specific-Power"_qs, s.Other_Duct_SPF, 3);
      Element(u"Non-Kitchen-Wall-Fans-Specific-Power"_qs, s.Other_Wall_SPF, 3);
    }
  }
}

void TXML_SAP10_Generation::WriteSpecialFeatures() {
  Open(u"SAP-Special-Features"_qs);
  for (const auto &f : D10().SpecialFeatures()->Items()) {
    Open(u"SAP-Special-Feature"_qs);
    Element(u"Description"_qs, f->Description());
    // A feature is written either as emissions or as energy, never both. One nonzero emissions
    // figure is enough to choose the first form, and the energy figures are then not written.
    if (f->EmissionsSaved() != 0 || f->EmissionsCreated() != 0) {
      Open(u"Emissions-Feature"_qs);
      Element(u"Emissions-Saved"_qs, f->EmissionsSaved(), 2);
      Element(u"Emissions-Created"_qs, f->EmissionsCreated(), 2);
      Close(u"Emissions-Feature"_qs);
    } else {
      Open(u"Energy-Feature"_qs);
      Element(u"Energy-Saved-Or-Generated"_qs, f->EnergySaved(), 2);
      Element(u"Energy-Used"_qs, f->EnergyUsed(), 2);
      // A fuel code of zero or below means none was chosen. The fuel for energy used depends on
      // the amount instead, so it is left out when nothing is used.
      if (f->FuelTypeSaved() > 0)
        Element(u"Saved-Or-Generated-Fuel"_qs, f->FuelTypeSaved());
      if (f->EnergyUsed() > 0)
        Element(u"Energy-Used-Fuel"_qs, f->FuelTypeUsed());
      if (f->AirChangeRatesUsed()) {
        Open(u"Air-Change-Rates"_qs);
        // Writes all twelve months, including those with a zero rate. AirChangeRate is asked with
        // the month number from 1, while the name table needs m - 1.
        for (int m = 1; m <= 12; ++m) {
          Open(u"Air-Change-Rate"_qs);
          Element(u"Air-Change-Rate-Month"_qs, QString::fromLatin1(MonthNames[m - 1]));
          Element(u"Air-Change-Rate-Value"_qs, f->AirChangeRate(m), 4);
          Close(u"Air-Change-Rate"_qs);
        }
        Close(u"Air-Change-Rates"_qs);
      }
      Close(u"Energy-Feature"_qs);
    }
    Close(u"SAP-Special-Feature"_qs);
  }
  Close(u"SAP-Special-Features"_qs);
}

void TXML_SAP10_Generation::WriteCooling() {
  TSAP_10_Dwelling &d = D();
  Open(u"SAP-Cooling"_qs);
  // The stored value is a fraction of the total floor area, so 0.25 of 80 is written as 20.
  Element(u"Cooled-Area"_qs, d.getAR(AR_CooledFraction) * DS().TotalFloorArea(), 2);
  // A user-defined ratio gives source 2 and the ratio itself; otherwise the source is 3 and the
  // system class is written in its place.
  Element(u"Cooling-System-Data-Source"_qs, d.getAB(AB_UserDefinedEER) ? 2 : 3);
  if (d.getAB(AB_UserDefinedEER))
    Element(u"System-Energy-Efficiency-Ratio"_qs, d.getAR(AR_UserDefinedEER), 2);
  else
    Element(u"Cooling-System-Class"_qs, D10().CoolingSystemClass);
  Close(u"SAP-Cooling"_qs);
}
