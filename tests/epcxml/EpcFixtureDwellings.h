/*
 * Builds one complete dwelling in memory and has the SAP 10 writer turn it into an XML document
 * that tests can search. The constructor of TEpcFixture loads the tables, then fills in a gas
 * combi house in England and its assessor. A test changes that house through D(), Sap(), Sap10()
 * or SetHeatingFamily() and then calls Text(), which writes the document afresh from the current
 * state. The assessor lives in the global QelSettings(), so the fixture borrows that record and
 * gives it back at its end. The free functions pick values out of the written text line by line,
 * or add reduced-data parts and list them as text for comparison.
 */
#pragma once
// Dwellings for the EPC XML tests: a two-storey house with a complete assessor, and the
// heating families, countries and SAP 10 versions the national schemas must accept. The
// SAP 10 tables come from the repository's data folder.

#include "../sapmodel/Sap10DwellingBuilders.h"
#include "CommunityHeatingSystem.h"
#include "SAP10HeatingObjects.h"
#include "SAP_10_Data.h"
#include "Sap10FuelList.h"
#include "SapTablesContext.h"
#include "Sap_VarLookups.h"
#include "TestSupport.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uProductDatabasesSingle.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uXML_SAP10_Generation.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

enum class THeatingFamily { GasCombi, HeatPump, Community, StorageHeaters, RoomHeaters };

// The heating objects and the dwelling are built with the addresses of this object's own Fuels and
// Heating, which is why it cannot be copied. Anything taken from it must not be used after it is
// gone.
class TEpcFixture {
public:
  TEpcFixture() {
    // Both hooks are replaced before QelSettings() is used below, so the startup check does
    // nothing while the fixture lives.
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    // The tables folder is a global setting, pointed at the test data only while the heating
    // tables are read and reset straight after. Fuels is a member and was therefore constructed
    // before this line, so it does not depend on this folder.
    SetSap10TablesFolder(vuvtest::DataDir());
    Heating = std::make_unique<TSAP10HeatingObjects>(&Fuels);
    Heating->ReadHeatingSAP10();
    SetSap10TablesFolder(QString());
    Dwelling = std::make_unique<TSAP_10_Dwelling>(TSapTablesContext(&Fuels, Heating.get()));
    // The copy must be taken before FillAssessor() overwrites the global record, or the destructor
    // would restore the test data.
    SavedAssessor = QelSettings().Assessor;
    Products->PCDF10_Inf()->SetRevisionNo("345");
    FillDwelling();
    FillAssessor();
  }
  ~TEpcFixture() {
    QelSettings().Assessor = SavedAssessor;
    TQelSingle::SetStartupCheckHook({});
  }
  TEpcFixture(const TEpcFixture &) = delete;
  TEpcFixture &operator=(const TEpcFixture &) = delete;

  TSAP_10_Dwelling &D() { return *Dwelling; }
  TSAP_Data &Sap() { return *Dwelling->SAP_Data(); }
  TSAP_10_Data &Sap10() { return *Dwelling->SAP_10_Data(); }

  // Returns the new element so that a caller can set what the parameters do not cover, as
  // FillDwelling() does with HeatCapBelow.
  TElement *AddElement(const QString &key, ElementTypes type, const QString &name, double u,
                       double area, int storey = 0) {
    return AddSap10Element(*Dwelling, key, type, name, u, area, storey, true);
  }
  TSAP10_OpeningType *AddOpeningType(const QString &name, TSAP10_OpeningTypeCode code, double u,
                                     TSAP10_GlazingType glazing) {
    return AddSap10OpeningType(*Dwelling, name, code, u, glazing);
  }
  // The key is the type's name followed by the number of openings already in the element, which
  // keeps keys apart within one wall: the house gets "Windows (1)0" and then "Doors (1)1". The
  // area is passed on as given and is not worked out from the width and height in millimetres.
  static TGlassElementSap10 *AddOpening(TElement *e, TSAP10_OpeningType *type, double area,
                                        NewBuildingOrientations face = id_Front, int mmWide = 0,
                                        int mmHigh = 0) {
    auto *o = new TGlassElementSap10(type->Name(), type, area, face, "An opening", 0, mmWide,
                                     mmHigh, 2, 0, 0);
    e->GlassCollection->AddObject(type->Name() + QString::number(e->GlassCollection->Count()), o);
    return o;
  }

  // Works on whichever dwelling is passed in, but takes the group, system, fuel and control from
  // this fixture's tables, so that dwelling must not use them after the fixture is gone. The group
  // also indexes the array below and has to be from 0 to 10.
  void SetMainHeating(TSAP_10_Base_Dwelling &d, int group, int code, int fuel) {
    TSAP_10_Data &t = *d.SAP_10_Data();
    t.SetPrimeHeatingGroup(Heating->HeatingGroups()->FindGroup(group));
    t.SetPrimeHeatingSystem(Heating->FindHeatingSystem(code, TSAPHeatingSystemGroup(group)));
    // A negative fuel code means no main fuel. Community heating uses this, because there the
    // fuels belong to the heat sources.
    t.SetPrimeFuel(fuel >= 0 ? Fuels.GetFuel(fuel) : nullptr);
    // One entry for each heating group, in group order, so the position matters: group 3 gives
    // cg_HeatPumps and group 6 gives cg_ElectricStorageSystems.
    const TSAP10ControlGroups controls[] = {cg_None,
                                            cg_BoilerAbdMicroCHP,
                                            cg_BoilerAbdMicroCHP,
                                            cg_HeatPumps,
                                            cg_HeatPumps,
                                            cg_CommunityHeatNetworks,
                                            cg_ElectricStorageSystems,
                                            cg_ElectricStorageSystems,
                                            cg_WarmAirSystems,
                                            cg_RoomHeaterSystems,
                                            cg_OtherSystems};
    // Takes the last control listed for the group, so the list must not be empty.
    t.PrimControlType = Heating->ControlTypes()->List(controls[group]).back();
  }

  // The heating of one family, with its hot water.
  void SetHeatingFamily(THeatingFamily family) {
    TSAP_10_Data &t = Sap10();
    TSAP_Data &s = Sap();
    // Each case sets only the fields it names and clears nothing. After HeatPump, for example, a
    // switch to RoomHeaters would still leave the tank volume of 180 in place, so use a new
    // fixture for each family.
    switch (family) {
    case THeatingFamily::GasCombi:
      // FillDwelling() has already set up the combi, so there is nothing to do. For the same
      // reason this case does not bring the combi back after another family was chosen.
      break;
    case THeatingFamily::HeatPump:
      SetMainHeating(D(), 3, 224, 39);
      t.HotWaterSource = id_HotWaterTank;
      s.TankHeater = id_BoilerFeedz;
      s.TankVolumeRealUserEntered = 180;
      // This cylinder is described by a declared loss factor, while the one for storage heaters
      // below is described by its insulation type and thickness.
      s.ManuDeclaredHotWaterTankLossFactorUserEntered = 1.2;
      s.zCylinderStat = true;
      s.EPCHasHotWaterTank = true;
      s.WetHeatingEmitter = id_WetUnderScreed;
      t.HeatDistribution = 1;
      D().SetAR(7, 3);
      break;
    // The braces are needed because the reference c is initialised here, and C++ does not allow a
    // jump to a later case label past an initialisation in the same scope.
    case THeatingFamily::Community: {
      SetMainHeating(D(), 5, 302, -1);
      t.HotWaterSource = id_HotWaterCommunityHeating;
      s.TankHeater = id_BoilerFeedz;
      t.SourceOfBoilerEff = id_NotNeededSourceOfBoilerEffs;
      auto &c = *t.CommunityHeatingSystem_1or3;
      c.SetActive(true);
      c.SetCommunityHeatingUse(chuSpaceAndWaterHeating);
      c.SetHeatDistributionTypeCode(5);
      c.SetHeatingDistributionLossFactor(1.5);
      // The two sources share the heat as 0.6 and 0.4, which add up to 1; keep that sum when
      // changing or adding a source. Only the first has a power efficiency above 0.
      for (int i = 0; i < 2; ++i) {
        auto h = std::make_unique<TCommunityHeatSource>();
        h->SetHeatSourceTypeCode(i == 0 ? 1 : 2);
        h->SetHeatFraction(i == 0 ? 0.6 : 0.4);
        h->SetFuelTypeCode(i == 0 ? 48 : 51);
        h->SetHeatEfficiency(i == 0 ? 50 : 90);
        h->SetCHPElectricityGenerationCode(81);
        h->SetPowerEfficiency(i == 0 ? 30 : 0);
        c.HeatSources().push_back(std::move(h));
      }
      break;
    }
    case THeatingFamily::StorageHeaters:
      SetMainHeating(D(), 6, 402, 39);
      t.HotWaterSource = id_HotWaterTank;
      s.TankHeater = id_DualElecImmersion;
      s.TankVolumeRealUserEntered = 150;
      s.HotWaterTankInsulationType = id_Foam;
      s.HotWaterTankInsulationThickness = 50;
      s.zCylinderStat = true;
      s.EPCHasHotWaterTank = true;
      t.SourceOfBoilerEff = id_NotNeededSourceOfBoilerEffs;
      D().SetAS(1, "Default");
      break;
    case THeatingFamily::RoomHeaters:
      SetMainHeating(D(), 9, 603, 1);
      // Hot water is heated where it is used, with its own fuel setting, so this case sets no
      // cylinder fields.
      t.HotWaterSource = id_HotWaterInstantAtPointOfUse;
      s.InstWaterHeaterFuel = id_StdTarrifElecInstHotWaterFuel;
      t.SourceOfBoilerEff = id_NotNeededSourceOfBoilerEffs;
      break;
    }
  }

  // Prompts raised during writing go to the recorder instead of a user. The recorder is declared
  // before the scope that points to it, so it outlives that scope. Messages is replaced on each
  // call and holds the prompts of the latest document only.
  QByteArray Generate(bool HideRRN = false) {
    TRecordingPromptService prompts;
    TScopedPromptService scoped(&prompts);
    TXML_SAP10_Generation writer;
    QByteArray xml = writer.Generate_10_XML(0, EpcLive, true, true, false, HideRRN, false, 0,
                                            QString(), Dwelling.get());
    Messages = prompts.Texts();
    return xml;
  }
  QString Text(bool HideRRN = false) { return QString::fromUtf8(Generate(HideRRN)); }

  // The order of these three members matters: they are destroyed in reverse, so the dwelling goes
  // before the heating objects it points to, and those go before the fuel list.
  TSap10FuelList Fuels;
  std::unique_ptr<TSAP10HeatingObjects> Heating;
  std::unique_ptr<TSAP_10_Dwelling> Dwelling;
  TAssessorRecord SavedAssessor;
  TSingletonRef<TProductDatabasesSingle> Products;
  QStringList Messages; // shown while the last document was written

private:
  // Needs the dwelling to exist and the heating tables to be read, since SetMainHeating() looks up
  // its entries in them. The constructor keeps that order.
  void FillDwelling() {
    TSAP_10_Dwelling &d = *Dwelling;
    TSAP_Data &s = Sap();
    TSAP_10_Data &t = Sap10();
    d.Country = id_England;
    d.BuildingDescription = "House type A";
    d.BuildingClient = {"A Client", "1 High Street", "", "", "Town", "ab1 2cd"};
    d.BuildingProjectStrs = {"Plot 1", "New Road", "", "Newtown", "", "AB1 2CD"};
    d.LocationInCountry = 1;
    // The parts between the bars are the code, the English text and the Welsh text.
    d.SetProjectAssessorCompanyRelatedPartDisclosure("1|No related party|Dim parti perthnasol");
    d.XMLSAPDataTypeInt = 1;
    d.SetHouseType("Detached house");
    d.SetAI(31, 0);
    d.SetAI(32, 1);
    d.SetAI(55, 2);
    d.SetBuildingFaces(id_N);
    d.EPCReferenceNumber = "1234-5678-9012-3456-7890";
    s.ApplicationDate = EncodeDate(2024, 3, 1);
    for (int i = 0; i < 10; ++i) {
      // QString::arg() replaces both markers with the same number, so i = 3 gives "Feature
      // 3|Nodwedd 3", the English and the Welsh text.
      s.Page3TableCol2Strs[i] = QString("Feature %1|Nodwedd %1").arg(i);
      s.Page3TableCol3Strs[i] = GetStarText(3);
      s.Page3TableCol4Strs[i] = GetStarText(4);
    }
    s.IntSmokelessArea = 1;

    t.TerrainType = 2;
    t.ConservatoryType = 1;
    t.ColdWaterSource = 1;
    // Nothing derives these figures from each other, so change them together: each storey is 50 by
    // 2.5 high, giving a volume of 125, and the two storeys make the total floor area of 100. The
    // roof, ground floor and first floor below are 50 each as well.
    s.zFloorAreaV98[2] = 50;
    s.zRoomHeightV98[2] = 2.5;
    s.zVolumeV98[2] = 125;
    s.zFloorAreaV98[5] = 50;
    s.zRoomHeightV98[5] = 2.5;
    s.zVolumeV98[5] = 125;
    s.SetTotalFloorArea(100);
    s.LivingArea = 20;
    s.NumberOfShelteredSides = 2;
    s.NumberOfFans = 2;
    s.NumberOfStoreys = 2;
    t.Lighting().push_back(std::make_unique<TSAP_10_Lighting>("LED", 10, 80, 12));

    s.VentType = id_V98NaturalWithIntermittentExtractFans;
    t.PressTest()->SetPressTestType(id_PressTestSourceOfQ50);
    s.L50Value = 5;
    s.DraughtLobby = id_NoDraughtLobby;
    s.ConstructionType = id_Masonry;

    // Opening types come first because each opening is constructed with a pointer to its type.
    TSAP10_OpeningType *window = AddOpeningType("Windows (1)", otcWindow, 1.4, sgtDouble);
    TSAP10_OpeningType *door = AddOpeningType("Doors (1)", otcSolidDoor, 1.8, sgtNotApplicable);
    TElement *wall = AddElement("wall", id_ExposedWall, "Walls (1)", 0.25, 100);
    AddOpening(wall, window, 10, id_Front, 1200, 1000);
    AddOpening(wall, door, 2, id_Back, 1000, 2000);
    AddElement("roof", id_PitchedRoofsInsuBetweenJoist, "Roof (1)", 0.15, 50);
    AddElement("ground", id_GroundFloor, "Ground floor", 0.2, 50);
    AddElement("first", id_InternalFloor, "First floor", 0, 50, 1)->HeatCapBelow = 18;

    t.HotWaterSource = id_HotWaterCombiBoiler;
    s.SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
    t.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
    SetMainHeating(d, 1, 104, 1);
    t.HeatDistribution = 1;
    s.WetHeatingEmitter = id_WetEmmitterRadsz;
    s.zFlueTypeV98 = id_RoomSealedFlueType;
    s.SEDBUKFannedFlue = true;
    d.SetAR(4, 1);
    d.SetAS(1, "Default");
  }

  void FillAssessor() {
    TAssessorRecord &a = QelSettings().Assessor;
    // Starts from an empty record, so that no value left in the global settings reaches the
    // document through a field not set below.
    a = TAssessorRecord{};
    a.zAssessorInsuranceCompany = "Insurers Ltd";
    a.zAssessorInsurancePolicyNumber = "P-1";
    a.zAssessorInsurancePolicyPIlimit = "1000000";
    a.AssessorInsurancePolicyEffectiveDate = EncodeDate(2024, 1, 1);
    a.AssessorInsurancePolicyExpiryDate = EncodeDate(2030, 1, 1);
    a.AssessorFirstName = "Ann";
    a.AssessorLastName = "Assessor";
    a.AssessorCompanyName = "Assessors Ltd";
    a.AssessorCompanyAddress1 = "2 Low Road";
    a.AssessorCompanyAddress4 = "Town";
    a.AssessorCompanyPostcode = "ab1 2cd";
    a.AssessorAccreditationNumber = "ABCD123456";
    a.AssessorCompanyEmail = "ann@example.com";
    a.AssessorCompanyPhone = "01234 567890";
    a.AssessorCompanyFax = "01234 567891";
    a.AssessorCompanyURL = "https://www.example.com";
    a.AssessorSchemeName = "Scheme Ltd";
    a.AssessorCertificationSchemeURL = "https://scheme.example.com";
    a.ExternalDefinitionsRevisionNumber = "4.6";
  }
};

// The text of every element Name on a line of its own, in document order ("" for the empty
// element).
inline QStringList ElementValues(const QString &Xml, const QString &Name) {
  // Depends on the writer's layout and does not parse XML: the element must stand on one line,
  // have no attributes, and lines must end in CR LF. "<Name>LED</Name>" gives "LED". Captured text
  // keeps its XML escapes, so an ampersand comes back as its entity.
  QStringList values;
  const QRegularExpression full(u"^\\s*<"_qs + QRegularExpression::escape(Name) + u">(.*)</"_qs +
                                QRegularExpression::escape(Name) + u">\\s*$"_qs);
  // The empty form is compared literally, including the space before the slash.
  const QString empty = u'<' + Name + QStringLiteral(" />");
  for (const QString &line : Xml.split(QStringLiteral("\r\n"))) {
    const auto m = full.match(line);
    if (m.hasMatch())
      values << m.captured(1);
    else if (line.trimmed() == empty)
      values << QString();
  }
  return values;
}

// The marker keeps a missing element apart from an empty one, which gives "".
inline QString FirstValue(const QString &Xml, const QString &Name) {
  const QStringList v = ElementValues(Xml, Name);
  return v.isEmpty() ? QStringLiteral("<absent>") : v.first();
}

// The element names of the lines between the open and close tag of Section (first occurrence).
inline QStringList LinesOf(const QString &Xml, const QString &Section) {
  // The lines come back whole, with tags and values. The section's own tags must each fill a line
  // exactly, because the list search compares complete strings; an indented tag is not found.
  const QStringList lines = Xml.split(QStringLiteral("\r\n"));
  const int from = int(lines.indexOf(u'<' + Section + u'>'));
  const int to = int(lines.indexOf(QStringLiteral("</") + Section + u'>'));
  // With the open tag at 4 and the close tag at 7, this takes the 2 lines from 5. A missing tag
  // gives index -1 and so an empty list, the same result as for a section with nothing in it.
  return from < 0 || to < from ? QStringList() : lines.mid(from + 1, to - from - 1);
}

// Two reduced-data building parts (numbers 2 and 1, the first with the age band C) with two
// storeys and a room in the roof each, every field set, texts that need escaping included.
inline void AddReducedDataBuildingParts(TSAP_10_Dwelling &D) {
  // The parts are added in descending order, as are the storeys below. Zero-padded keys such as
  // "0001" and "0002" make text order agree with number order.
  for (const int number : {2, 1}) {
    auto part = std::make_unique<TrdSAPBuildingPart>();
    part->BuildingPartNumber = number;
    part->ConstructionAgeBand = number == 1 ? QChar('C') : QChar('\0');
    part->Identifier = number == 1 ? "Main dwelling" : "Extension & <porch>";
    part->FlatRoofInsulationThickness = "ND";
    part->RoofInsulationLocation = "2";
    part->RoofInsulationThickness = "150mm";
    part->RoofConstruction = 4;
    // This value and the 1e-5 further down have more digits, or are smaller, than two decimals can
    // hold, so any rounding on the way shows up in RdSAPValues().
    part->RoofUvalue = 0.123456789;
    part->RoofUvalueKnown = true;
    part->WallConstruction = -1;
    part->WallInsulationType = 3;
    part->mmWallThickness = 280;
    part->WallThicknessMeasured = true;
    part->WallDryLined = number == 1;
    part->WallInsulationThickness = "50mm";
    part->FloorHeatLoss = 7;
    part->FloorInsulationThickness = "NI";
    part->FloorUvalue = 1e-5;
    part->FloorUvalueKnown = true;
    for (const int floor : {1, 0}) {
      auto d = std::make_unique<TrdSAPFloorDimension>();
      d->Floor = floor;
      d->FloorConstruction = 2;
      d->FloorInsulation = -1;
      // Adding the storey number makes the storeys differ, 21.3 against 22.3 here, so a mix-up
      // between them is visible.
      d->HeatLossPerimeter = 21.3 + floor;
      d->TotalFloorArea = 45.67 + floor;
      d->RoomHeight = 2.45;
      // release() gives up the pointer, so from here on the list is what holds the object.
      part->rdSAPFloorDimensions.AddObject(IntToStrZeroPad(floor, 4), d.release());
    }
    auto room = std::make_unique<TrdSAPRoomInRoof>();
    room->FloorArea = 12.5;
    room->Insulation = 2;
    room->RoofInsulationThickness = 270;
    room->ConstructionAgeBand = 'F';
    room->RoofRoomConnected = true;
    part->rdSAPRoomInRoofs.AddObject("0000", room.release());
    D.rdSAPBuildingParts.AddObject(IntToStrZeroPad(number, 4), part.release());
  }
}

// Every value of a reduced-data part as text, storeys and rooms in their list order.
inline QStringList RdSAPValues(const TSAP_10_Dwelling &D) {
  // Each part gives its key, one line of joined fields, then a line for each storey and room. The
  // two parts added above, with two storeys and one room each, give 10 entries. Numbers are
  // printed with 17 significant digits, enough to tell any two different doubles apart.
  QStringList v;
  const TrdSAPBuildingParts &parts = D.rdSAPBuildingParts;
  for (int i = 0; i < parts.Count(); ++i) {
    const TrdSAPBuildingPart &p = *parts.Objects(i);
    v << parts.Strings(i)
      << QStringList{p.ConstructionAgeBand,
                     QString::number(p.BuildingPartNumber),
                     p.Identifier,
                     p.FlatRoofInsulationThickness,
                     p.RoofInsulationLocation,
                     p.RoofInsulationThickness,
                     QString::number(p.RoofConstruction),
                     QString::number(p.RoofUvalue, 'g', 17),
                     QString::number(p.RoofUvalueKnown),
                     QString::number(p.WallConstruction),
                     QString::number(p.WallInsulationType),
                     QString::number(p.mmWallThickness),
                     QString::number(p.WallThicknessMeasured),
                     QString::number(p.WallDryLined),
                     QString::number(p.WallUvalue, 'g', 17),
                     QString::number(p.WallUvalueKnown),
                     p.WallInsulationThickness,
                     QString::number(p.FloorHeatLoss),
                     p.FloorInsulationThickness,
                     QString::number(p.FloorUvalue, 'g', 17),
                     QString::number(p.FloorUvalueKnown)}
             .join('|');
    for (int f = 0; f < p.rdSAPFloorDimensions.Count(); ++f) {
      const TrdSAPFloorDimension &d = *p.rdSAPFloorDimensions.Objects(f);
      v << QStringLiteral("floor %1: %2|%3|%4|%5|%6|%7")
               .arg(p.rdSAPFloorDimensions.Strings(f))
               .arg(d.Floor)
               .arg(d.FloorConstruction)
               .arg(d.FloorInsulation)
               .arg(d.HeatLossPerimeter, 0, 'g', 17)
               .arg(d.TotalFloorArea, 0, 'g', 17)
               .arg(d.RoomHeight, 0, 'g', 17);
    }
    for (int r = 0; r < p.rdSAPRoomInRoofs.Count(); ++r) {
      const TrdSAPRoomInRoof &room = *p.rdSAPRoomInRoofs.Objects(r);
      v << QStringLiteral("room %1: %2|%3|%4|%5|%6")
               .arg(p.rdSAPRoomInRoofs.Strings(r))
               .arg(room.FloorArea, 0, 'g', 17)
               .arg(room.Insulation)
               .arg(room.RoofInsulationThickness)
               .arg(room.ConstructionAgeBand)
               .arg(room.RoofRoomConnected);
    }
  }
  return v;
}
