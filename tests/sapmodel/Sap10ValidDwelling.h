/*
 * Builds one complete TSAP_10_Dwelling together with the fuel list and heating tables it points
 * to, and fills the shared assessor record to match. The constructor does all of it in a fixed
 * order: tables first, then the dwelling, then its values, because the boiler and its control are
 * looked up in the loaded tables. A test then reaches the parts through the accessors and changes
 * or adds what it needs. The assessor lives in QelSettings(), outside the object, so the
 * destructor puts the earlier record back, and two objects alive at once would share that record.
 */
#pragma once
// A SAP 10 dwelling that passes every validation check: a two-storey house with a gas combi
// boiler, one window and one door, and an assessor with complete details. Tests take one
// value away at a time and look for the one finding it causes.

#include "SAP10HeatingObjects.h"
#include "SAP_10_Data.h"
#include "Sap10DwellingBuilders.h"
#include "Sap10FuelList.h"
#include "SapTablesContext.h"
#include "TestSupport.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uQelSingle.h"

#include <gtest/gtest.h>
#include <memory>

class TValidSap10Dwelling {
public:
  TValidSap10Dwelling() {
    // The folder is set outside this object and is needed here only while ReadHeatingSAP10 runs,
    // so it is reset straight afterwards and does not carry over into later tests.
    SetSap10TablesFolder(vuvtest::DataDir());
    Heating = std::make_unique<TSAP10HeatingObjects>(&Fuels);
    Heating->ReadHeatingSAP10();
    SetSap10TablesFolder(QString());
    Dwelling = std::make_unique<TSAP_10_Dwelling>(TSapTablesContext(&Fuels, Heating.get()));
    // Must come before FillAssessor, which overwrites the record that the destructor restores.
    SavedAssessor = QelSettings().Assessor;
    FillDwelling();
    FillAssessor();
  }
  ~TValidSap10Dwelling() { QelSettings().Assessor = SavedAssessor; }
  // A copy would restore the assessor a second time, when its own lifetime ends.
  TValidSap10Dwelling(const TValidSap10Dwelling &) = delete;
  TValidSap10Dwelling &operator=(const TValidSap10Dwelling &) = delete;

  TSAP_10_Dwelling &D() { return *Dwelling; }
  TSAP_Data &Sap() { return *Dwelling->SAP_Data(); }
  TSAP_10_Data &Sap10() { return *Dwelling->SAP_10_Data(); }
  // Linear search by exact key that returns the first match, or nullptr when no element has the
  // key. FillDwelling uses the keys "wall", "roof", "ground" and "first".
  TElement *Element(const QString &key) {
    TElementCollection *c = Dwelling->GetElementCollection();
    for (int i = 0; i < c->Count(); ++i)
      if (c->Strings(i) == key)
        return c->Objects(i);
    return nullptr;
  }
  TSAP10_OpeningType *OpeningType(int i) {
    return Sap10().SAP10_OpeningTypes().at(std::size_t(i)).get();
  }

  TElement *AddElement(const QString &key, ElementTypes type, const QString &name, double u,
                       double area, int storey = 0) {
    return AddSap10Element(*Dwelling, key, type, name, u, area, storey, false);
  }
  TSAP10_OpeningType *AddOpeningType(const QString &name, TSAP10_OpeningTypeCode code, double u,
                                     TSAP10_GlazingType glazing) {
    return AddSap10OpeningType(*Dwelling, name, code, u, glazing);
  }
  // The opening takes its name from its type, both as its key in the collection and as its own
  // name, so the type must exist first.
  static void AddOpening(TElement *e, TSAP10_OpeningType *type, double area) {
    e->GlassCollection->AddObject(
        type->Name(),
        new TGlassElementSap10(type->Name(), type, area, id_Front, QString(), 0, 0, 0, 2, 0, 0));
  }

  // Members are destroyed in reverse order, so the dwelling goes before the heating tables and the
  // fuel list whose raw pointers it was given. Keep this declaration order.
  TSap10FuelList Fuels;
  std::unique_ptr<TSAP10HeatingObjects> Heating;
  std::unique_ptr<TSAP_10_Dwelling> Dwelling;
  TAssessorRecord SavedAssessor;

private:
  void FillDwelling() {
    TSAP_10_Dwelling &d = *Dwelling;
    TSAP_Data &s = Sap();
    TSAP_10_Data &t = Sap10();
    d.Country = id_England;
    d.BuildingClient = {"A Client", "1 High Street", "", "", "", "AB1 2CD"};
    d.BuildingProjectStrs = {"Plot 1", "", "", "", "", "AB1 2CD"};
    d.LocationInCountry = 1;
    d.SetProjectAssessorCompanyRelatedPartDisclosure("No related party");
    d.EPCLanguage_id = 0;
    d.XMLSAPDataTypeInt = 1;
    d.SetAI(32, 1);
    d.SetBuildingFaces(id_N);
    d.EPCReferenceNumber = "1234-5678-9012-3456-7890";

    t.TerrainType = 1;
    t.ConservatoryType = 1;
    // Index 2 holds the ground floor and index 5 the first floor. Two storeys of 50 by 2.5 high
    // give a floor area of 100 and a volume of 250, and the living area of 20 below fits inside
    // that.
    s.zFloorAreaV98[2] = 50; // ground floor (1)
    s.zRoomHeightV98[2] = 2.5;
    s.zFloorAreaV98[5] = 50; // first floor
    s.zRoomHeightV98[5] = 2.5;
    s.LivingArea = 20;
    s.LowEnergyLightingFraction = 1;
    s.NumberOfShelteredSides = 2;
    t.Lighting().push_back(std::make_unique<TSAP_10_Lighting>("LED", 10, 80, 12));
    d.SetAB(2, false);

    s.VentType = id_V98NaturalWithIntermittentExtractFans;
    t.PressTest()->SetPressTestType(id_PressTestSourceOfQ50);
    s.L50Value = 5;
    s.PercentDraughtStripped = 100;

    TSAP10_OpeningType *window = AddOpeningType("Windows (1)", otcWindow, 1.4, sgtDouble);
    TSAP10_OpeningType *door = AddOpeningType("Doors (1)", otcSolidDoor, 1.8, sgtNotApplicable);
    TElement *wall = AddElement("wall", id_ExposedWall, "Walls (1)", 0.25, 100);
    AddOpening(wall, window, 10);
    AddOpening(wall, door, 2);
    // Roof, ground floor and first floor each have area 50, matching the storey areas above; a
    // test that changes one may need to change the others.
    AddElement("roof", id_PitchedRoofsInsuBetweenJoist, "Roof (1)", 0.15, 50);
    AddElement("ground", id_GroundFloor, "Ground floor", 0.2, 50);
    AddElement("first", id_InternalFloor, "First floor", 0, 50, 1)->HeatCapBelow = 18;

    t.HotWaterSource = id_HotWaterCombiBoiler;
    s.SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
    t.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
    // Group 1, system 104 and fuel 1 are looked up by number, so this works only after
    // ReadHeatingSAP10 has filled Heating.
    t.SetPrimeHeatingGroup(Heating->HeatingGroups()->FindGroup(1));
    t.SetPrimeHeatingSystem(Heating->FindHeatingSystem(
        104, TSAPHeatingSystemGroup::id_BoilerWithRadiatorsOrUnderFloor));
    t.SetPrimeFuel(Fuels.GetFuel(1));
    // front() needs a non-empty list, so the control types for this group must be present.
    t.PrimControlType = Heating->ControlTypes()->List(cg_BoilerAbdMicroCHP).front();
    s.WetHeatingEmitter = id_WetEmmitterRadsz;
    s.DraughtTypeV98 = id_FannedDraughtType;
  }

  void FillAssessor() {
    TAssessorRecord &a = QelSettings().Assessor;
    // Starts from an empty record so that no value from earlier settings can hide a missing field.
    a = TAssessorRecord{};
    a.zAssessorInsuranceCompany = "Insurers Ltd";
    a.zAssessorInsurancePolicyNumber = "P-1";
    a.zAssessorInsurancePolicyPIlimit = "1000000";
    // Now() counts in days, so the policy runs out a year after the test runs and does not expire
    // with a fixed date.
    a.AssessorInsurancePolicyExpiryDate = Now() + 365;
    a.AssessorFirstName = "Ann";
    a.AssessorLastName = "Assessor";
    a.AssessorCompanyName = "Assessors Ltd";
    a.AssessorCompanyAddress1 = "2 Low Road";
    a.AssessorCompanyAddress4 = "Town";
    a.AssessorCompanyPostcode = "AB1 2CD";
    a.AssessorAccreditationNumber = "ABCD123456";
    a.AssessorCompanyEmail = "ann@example.com";
    a.AssessorCompanyPhone = "01234 567890";
    a.AssessorCompanyFax = "01234 567891";
    a.AssessorCompanyURL = "https://www.example.com";
  }
};
