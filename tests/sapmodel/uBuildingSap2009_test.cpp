// The SAP 2009/2012 dwelling as an object: its version, numbered store and defaults, its family
// of companions, cloning with the rebuilt product records, user-defined fan power, WWHRS and
// duct tests, and the gains of a cloned dwelling.

#include "OlderProductTables.h"
#include "Sap10ProductRecords.h"
#include "SapTextHelpers.h"
#include "ScopedSeam.h"
#include "WWHR.h"
#include "uBoiler2009.h"
#include "uBuilding.h"
#include "uMVHRDuctRecord.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Gives the companions that exist, as borrowed pointers that stay owned by the dwelling. An empty
// result means that the dwelling has none, and the size tells how many it made, which is what the
// family test asks.
std::vector<TSAP_V99_Dwelling *> Companions(const TSAP_V99_Dwelling &d) {
  std::vector<TSAP_V99_Dwelling *> out;
  for (TSAP_V99_Dwelling *c :
       {d.TargetSAP_V99_Dwelling2.get(), d.RattingsSAP_V99_Dwelling.get(),
        d.FabricSAP_V99_Dwelling.get(), d.SecondMainHeatingSAP_V99_Dwelling.get(),
        d.CSHStandardCaseActual_V99_Dwelling.get(), d.TargetFEESAP_V99_Dwelling.get(),
        d.zHeatDemandSAP_V99_Dwelling.get(), d.zEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get(),
        d.ImprovedDwellingSAP_V99_Dwelling.get(),
        d.ImprovedEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get()})
    if (c)
      out.push_back(c);
  return out;
}

// A wall of the dwelling with windows facing the given faces.
void AddWallWithWindows(TSAP_V99_Dwelling &d, std::initializer_list<NewBuildingOrientations> Faces,
                        GlassElementTypesNew Glazing = id_DblArgonLowESoft) {
  // The list takes this wall over at the end of the function. Until then nothing owns it.
  auto *wall = new TElement(id_ExposedWall, 0.28, 40, 0, 0, "Wall", 0, "", 0, 0, -1, true, false,
                            "", 60, 0, 0, "", "");
  // The count gives each window of the wall a different value: 1.2, 1.3 and 1.4 for three faces.
  // Gains would then change if a clone mixed up the windows and their faces. It starts again at
  // 1.2 for the next wall.
  int n = 0;
  for (NewBuildingOrientations face : Faces) {
    auto *window = new TGlassElementV98(Glazing, 1.4, 1.2 + 0.1 * n++, 0, face, id_PVCU, id_16mm,
                                        "Window", "", 0, 0, 0, 0, 2, id_Table6e_SourceOfGlassUvalue,
                                        id_Window, 0, 0, 0, 0, 0, 0, false, 0, 30);
    wall->GlassCollection->AddObject(GetOpeningTypeLetter(Glazing, id_Window), window);
  }
  d.GetElementCollection()->AddObject(GetElementTypeLetter(wall->ElementType, wall->GUID), wall);
}

// The January heating gains of every window of the dwelling, each for its owner [W].
double JanuaryGains(const TSAP_V99_Dwelling &d) {
  // Region, faces, version and kind are read from the dwelling itself, so two dwellings give the
  // same sum just when a clone has carried over what the gains depend on.
  double total = 0;
  const TOpeningOwner owner = d.OpeningOwner();
  const TElementCollection *elements = d.GetElementCollection();
  for (int i = 0; i < elements->Count(); ++i) {
    const TGlassCollection *openings = elements->Objects(i)->GlassCollection;
    for (int j = 0; j < openings->Count(); ++j) {
      // The cast is used without a check, so this helper is for dwellings whose openings are
      // TGlassElementV98, which is what AddWallWithWindows makes.
      const auto *o = dynamic_cast<const TGlassElementV98 *>(openings->Objects(j));
      total +=
          o->GetMonthTotalGainsV99(false, true, d.V98SAPType, 1, d.LocationInCountry,
                                   id_HeatingFluxSeason, d.GetBuildingFaces(), d.getSAPVersion(),
                                   d.ATable171PostcodeRegion2012, id_SolarAccessFactorTypes, owner);
    }
  }
  return total;
}

} // namespace

// The version lives in the numbered integer store, so SetSAPVersion and SetAI on AI_SAPVersion
// change the same value. A stored number that is no known version, such as 500, is read as 990.
TEST(Sap2009Dwelling, VersionAndStore) {
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  EXPECT_EQ(d.getSAPVersion(), 990);
  EXPECT_EQ(d.getSAPVersionStr(), "9.90");
  d.SetSAPVersion(992);
  EXPECT_EQ(d.getSAPVersion(), 992);
  EXPECT_EQ(d.getSAPVersionStr(), "9.92");
  EXPECT_EQ(d.getAI(AI_SAPVersion), 992);
  d.SetAI(AI_SAPVersion, 500);
  EXPECT_EQ(d.getSAPVersion(), 990);
  // through the interfaces the same
  const ISAP_V99_Dwelling &v99 = d;
  // Going through the SAP 2005 base must still give the SAP 2009 version, so the call has to reach
  // the derived class.
  const ISAP_V98_Dwelling &v98 = static_cast<const TSAP_V98_Dwelling &>(d);
  EXPECT_EQ(v99.getSAPVersion(), 990);
  EXPECT_EQ(v99.getSAPVersionStr(), "9.90");
  EXPECT_EQ(v98.getSAPVersionStr(), "9.90");
  EXPECT_EQ(static_cast<const TSAP_V98_Dwelling &>(d).getSAPVersionStr(), "9.90");

  TSAP_V99_Dwelling fresh(TargetTER_V98_SAPTypes);
  // Reading a number that was not stored gives zero, blank or false and is not an error, so
  // callers need not ask for the length first.
  EXPECT_EQ(fresh.getAR(50), 0);
  EXPECT_EQ(fresh.getAS(50), "");
  EXPECT_FALSE(fresh.getAB(50));
  EXPECT_EQ(fresh.getAI(50), 0);
  fresh.SetAR(50, 1.25);
  // Numbers start at 0, so storing number 50 makes the array 51 long and fills the gap with zeros.
  // The arrays grow separately: the texts below reach a length of 4 from number 3.
  EXPECT_EQ(fresh.LengthAR(), 51);
  EXPECT_EQ(fresh.getAR(49), 0);
  EXPECT_EQ(fresh.getAR(50), 1.25);
  fresh.SetAS(3, "line");
  EXPECT_EQ(fresh.LengthAS(), 4);
  // a negative number is the caller's error
  EXPECT_THROW(fresh.getAR(-1), ENumberedInputRangeError);
  EXPECT_THROW(fresh.getAB(-2), ENumberedInputRangeError);
  EXPECT_THROW(fresh.SetAI(-1, 3), ENumberedInputRangeError);
  // Above MaxInputNumber a write raises, while the read on the next line gives 0. A negative
  // number raises both ways.
  EXPECT_THROW(fresh.SetAS(TNumberedInputStore::MaxInputNumber + 1, "x"), ENumberedInputRangeError);
  EXPECT_EQ(fresh.getAR(TNumberedInputStore::MaxInputNumber + 1), 0);
}

TEST(Sap2009Dwelling, CreationDefaults) {
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  // These numbers are stored by the constructor, so a new dwelling's store is not empty, and the
  // checks on unset numbers in the test above pick one that no default uses.
  const struct {
    int n;
    double value;
  } payback[] = {{AR_FeedinTarrif, 43.3},
                 {AR_UnitElectrictyCost, 11.46},
                 {AR_UnitSoldBackElectrictyCost, 3.1},
                 {AR_BeteForHome, 50},
                 {AR_AssesmentPeriodYears, 25},
                 {AR_RPI, 4},
                 {AR_AnnualEnergyInflation, 9},
                 {AR_Year30PanelDegredationPercent, 20},
                 {AR_SystemLossPercent, 20},
                 {AR_PercentGenerationExported, 50}};
  for (const auto &p : payback)
    EXPECT_DOUBLE_EQ(d.getAR(p.n), p.value) << p.n;
  EXPECT_EQ(d.getAR(18), 0);
  EXPECT_TRUE(d.getAB(AB_JunctionRowsConverted));
  EXPECT_TRUE(d.SAP_981);
  EXPECT_TRUE(d.CreateCSHObjects);
  EXPECT_EQ(d.BuildingType, id_SAP_V99_Dwelling);
  EXPECT_FALSE(d.NeedsRecalc);
  // blank product records, a null boiler and heat pump
  EXPECT_EQ(d.Boiler, nullptr);
  EXPECT_EQ(d.HeatPump2009, nullptr);
  // The records have unrelated classes, so their addresses are compared as plain pointers to let
  // one loop check them.
  for (const void *record : {static_cast<const void *>(d.WWHRSystem1.get()),
                             static_cast<const void *>(d.WWHRSystem2.get()),
                             static_cast<const void *>(d.DHWOnlyHeatNetwork.get()),
                             static_cast<const void *>(d.HeatNetwork.get()),
                             static_cast<const void *>(d.CompensatingHeatingControl.get()),
                             static_cast<const void *>(d.TTZCHeatingControl.get()),
                             static_cast<const void *>(d.zCentralMEV_MVHR_2009.get()),
                             static_cast<const void *>(d.DeCentralMEV_2009.get()),
                             static_cast<const void *>(d.MVHRDuct.get())})
    EXPECT_NE(record, nullptr);
  EXPECT_EQ(d.WWHRSystem1->OriginalStr, "");
  EXPECT_EQ(d.MVHRDuct->Index, 0);
  // the SAP 2005 part: its data records and its own two companions, unused here
  EXPECT_NE(d.GetSAP_Data(), nullptr);
  EXPECT_NE(d.GetSAP_V9x_Data(), nullptr);
  // The SAP 2005 base still makes its own target companion, and it is a plain SAP 2005 dwelling,
  // not a SAP 2009 one.
  EXPECT_NE(d.TargetSAP_V98_Dwelling2, nullptr);
  EXPECT_EQ(d.TargetSAP_V98_Dwelling2->BuildingType, id_SAP_V98_Dwellingz);
  EXPECT_DOUBLE_EQ(d.GetSAP_Data()->NumberOfShelteredSides, 2.0);
  EXPECT_TRUE(d.AdditionalStandingChargesCollection.Sorted());
  // The three lists treat an entry that is already there differently: the first ignores it, the
  // second accepts it and the third raises an error.
  EXPECT_EQ(d.AdditionalStandingChargesCollection.Duplicates(), TDuplicates::dupIgnore);
  EXPECT_EQ(d.AppendixQCollection.Duplicates(), TDuplicates::dupAccept);
  EXPECT_EQ(d.rdSAPBuildingParts.Duplicates(), TDuplicates::dupError);
}

// An actual dwelling makes ten companions, each of its own kind and each with the actual dwelling
// as its parent. Apart from the standard case, they have no companions themselves, which keeps the
// family from growing without end.
TEST(Sap2009Dwelling, FamilyByKind) {
  TSAP_V99_Dwelling actual(ActualDER_V98SAPTypes);
  EXPECT_EQ(actual.ParentSAP_V99_Dwelling, &actual);
  const struct {
    const TSAP_V99_Dwelling *companion;
    V98SAPTypes kind;
  } family[] = {
      {actual.TargetSAP_V99_Dwelling2.get(), TargetTER_V98_SAPTypes},
      {actual.RattingsSAP_V99_Dwelling.get(), Ratings_V98SAPTypes},
      {actual.FabricSAP_V99_Dwelling.get(), zFabricEnergyEfficiency_V98SAPTypes},
      {actual.SecondMainHeatingSAP_V99_Dwelling.get(), SecondMainHeating_V98SAPTypes},
      {actual.CSHStandardCaseActual_V99_Dwelling.get(), StandardCase_V98SAPTypes},
      {actual.TargetFEESAP_V99_Dwelling.get(), zTER_FEE_V98_SAPTypes},
      {actual.zHeatDemandSAP_V99_Dwelling.get(), HeatDemand_V98_SAPTypes},
      {actual.zEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get(), EPCCostEmmAndPrimEnergy_V98_SAPType},
      {actual.ImprovedDwellingSAP_V99_Dwelling.get(), ImprovedDwelling_V98SAPType},
      {actual.ImprovedEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get(),
       ImprovedEPCCostEmmAndPrimEnergy_V98SAPType},
  };
  // The set drops equal pointers, so a size of 10 at the end shows that no object serves as two
  // companions.
  std::set<const TSAP_V99_Dwelling *> distinct;
  for (const auto &f : family) {
    ASSERT_NE(f.companion, nullptr) << int(f.kind);
    EXPECT_EQ(f.companion->V98SAPType, f.kind);
    EXPECT_EQ(f.companion->ParentSAP_V99_Dwelling, &actual) << int(f.kind);
    distinct.insert(f.companion);
    if (f.kind == StandardCase_V98SAPTypes) {
      // the standard case carries its own second main heating companion
      const auto &own = f.companion->SecondMainHeatingSAP_V99_Dwelling;
      // The parent of this companion is the standard case and not the actual dwelling, and it is
      // another object than the actual dwelling's own second heating companion.
      ASSERT_NE(own, nullptr);
      EXPECT_EQ(own->V98SAPType, SecondMainHeating_V98SAPTypes);
      EXPECT_EQ(own->ParentSAP_V99_Dwelling, f.companion);
      EXPECT_NE(own.get(), actual.SecondMainHeatingSAP_V99_Dwelling.get());
      EXPECT_TRUE(Companions(*own).empty());
      EXPECT_EQ(Companions(*f.companion).size(), 1u);
    } else {
      EXPECT_TRUE(Companions(*f.companion).empty()) << int(f.kind);
    }
    // companions have the SAP 2005 part's data but no SAP 2005 sub-dwellings
    EXPECT_EQ(f.companion->TargetSAP_V98_Dwelling2, nullptr);
  }
  EXPECT_EQ(distinct.size(), 10u);
  // the second main heating companion was given the version of its maker at creation
  EXPECT_EQ(actual.SecondMainHeatingSAP_V99_Dwelling->getAI(AI_SAPVersion), 990);

  // a companion made alone has no parent until its maker sets one
  TSAP_V99_Dwelling alone(Ratings_V98SAPTypes);
  // Code that goes to the parent of a dwelling made this way finds null.
  EXPECT_EQ(alone.ParentSAP_V99_Dwelling, nullptr);
  EXPECT_TRUE(Companions(alone).empty());
  // freeing the actual dwelling frees its family (checked by the sanitizer)
}

// Both kinds of clone copy the numbered store. They differ in the extra storey's floor area, which
// a plain clone leaves as the target had it because it belongs to the geometry.
TEST(Sap2009Dwelling, PlainAndFullCloneOfTheStore) {
  TSAP_V99_Dwelling source(ActualDER_V98SAPTypes);
  // Floor area and room height are set together to show the difference: a plain clone takes the
  // height of 2.4 but not the area of 40.
  source.SetAR(AR_ExtraStoreyFloorArea, 40);
  source.SetAR(AR_ExtraStoreyRoomHeight, 2.4);
  source.SetAI(AI_SAPVersion, 991);
  source.SetAB(AB_WWHRSPresent, true);
  source.A_13.resize(2);
  source.A_13[1][13] = 7.5;
  source.GetSAP_Data()->DeclaredSEDBUKBoilerIsCondensing = true;

  TSAP_V99_Dwelling plain(Ratings_V98SAPTypes);
  plain.Clone(&source, false);
  EXPECT_EQ(plain.getAR(AR_ExtraStoreyFloorArea), 0) << "a plain clone keeps its own";
  EXPECT_EQ(plain.getAR(AR_ExtraStoreyRoomHeight), 2.4);
  // The lengths agree although one number was held back, so that number is kept in place rather
  // than cut out.
  EXPECT_EQ(plain.LengthAR(), source.LengthAR());
  EXPECT_EQ(plain.getSAPVersion(), 991);
  EXPECT_TRUE(plain.getAB(AB_WWHRSPresent));
  ASSERT_EQ(plain.A_13.size(), 2u);
  EXPECT_EQ(plain.A_13[1][13], 7.5);
  EXPECT_TRUE(plain.GetSAP_Data()->DeclaredSEDBUKBoilerIsCondensing);

  TSAP_V99_Dwelling full(Ratings_V98SAPTypes);
  full.Clone(&source, true);
  EXPECT_EQ(full.getAR(AR_ExtraStoreyFloorArea), 40);

  // a plain clone into a dwelling with its own extra storey keeps that storey
  TSAP_V99_Dwelling own(Ratings_V98SAPTypes);
  // The target's own 12 has to survive although the source's store with its 40 is copied over the
  // target's.
  own.SetAR(AR_ExtraStoreyFloorArea, 12);
  own.Clone(&source, false);
  EXPECT_EQ(own.getAR(AR_ExtraStoreyFloorArea), 12);
  // the store is a copy, not shared
  source.SetAR(AR_ExtraStoreyRoomHeight, 3);
  // The source's height was changed to 3 after the clone, and the copy still has 2.4.
  EXPECT_EQ(own.getAR(AR_ExtraStoreyRoomHeight), 2.4);
}

TEST(Sap2009Dwelling, CloneRebuildsTheProductRecordsWithTheHeadersOfTheVersion) {
  // The headers depend on the version: 990 and 991 share one set and 992 has another. A record
  // reads its line by its header, so a wrong header would put the fields in the wrong places.
  const struct {
    int version;
    const char *boiler, *wwhr, *fghr, *central, *decentral, *pump;
  } cases[] = {
      {992, "$105,210", "$353,453", "$313,413", "$323,426", "$322,427", "$362,464"},
      {990, "$104,208", "$351,451", "$312,412", "$321,425", "$322,424", "$361,462"},
      {991, "$104,208", "$351,451", "$312,412", "$321,425", "$322,424", "$361,462"},
  };
  for (const auto &c : cases) {
    TSAP_V99_Dwelling source(ActualDER_V98SAPTypes);
    source.SetSAPVersion(c.version);
    // Every line starts with 700000 plus its own number in the store. The Index of a rebuilt
    // record then tells which line it was made from, so two lines that were mixed up, such as
    // those of the two WWHR systems, would be noticed.
    for (int n : {AS_BoilerLine, AS_WWHRSystem1Line, AS_WWHRSystem2Line, AS_FGHRSLine,
                  AS_CentralMEVLine, AS_DeCentralMEVLine, AS_HeatPumpLine,
                  AS_TTZCHeatingControlLine, AS_CompensatingHeatingControlLine,
                  AS_DHWOnlyHeatNetworkLine, AS_HeatNetworkLine, AS_MVHRDuctLine})
      source.SetAS(n, QString("%1,20001,0,u,Maker").arg(700000 + n));

    TSAP_V99_Dwelling target(ActualDER_V98SAPTypes);
    target.Clone(&source, false);
    ASSERT_NE(target.Boiler, nullptr);
    EXPECT_EQ(target.Boiler->TableStr, c.boiler);
    EXPECT_EQ(target.Boiler->Index, 700000 + AS_BoilerLine);
    // The header that was used is also written into the target's store, so line and header stay
    // together there.
    EXPECT_EQ(target.getAS(AS_BoilerTableHeader), c.boiler);
    EXPECT_EQ(target.WWHRSystem1->TableStr, c.wwhr);
    EXPECT_EQ(target.WWHRSystem2->Index, 700000 + AS_WWHRSystem2Line);
    EXPECT_EQ(target.GetFGHRSystem()->TableStr, c.fghr);
    EXPECT_EQ(target.GetFGHRSystem()->Index, 700000 + AS_FGHRSLine);
    EXPECT_EQ(target.zCentralMEV_MVHR_2009->TableStr, c.central);
    EXPECT_EQ(target.DeCentralMEV_2009->TableStr, c.decentral);
    ASSERT_NE(target.HeatPump2009, nullptr);
    EXPECT_EQ(target.HeatPump2009->TableStr, c.pump);
    // The headers of this control, the heat network and the duct are the same for the three
    // versions, so they are not in the table.
    EXPECT_EQ(target.TTZCHeatingControl->TableStr(), "$371,471");
    EXPECT_EQ(target.CompensatingHeatingControl->Index(),
              700000 + AS_CompensatingHeatingControlLine);
    EXPECT_EQ(target.HeatNetwork->TableStr, "$501,601");
    EXPECT_EQ(target.DHWOnlyHeatNetwork->Index, 700000 + AS_DHWOnlyHeatNetworkLine);
    EXPECT_EQ(target.MVHRDuct->TableStr, "$341,441");
    EXPECT_EQ(target.MVHRDuct->Index, 700000 + AS_MVHRDuctLine);

    // records are the target's own
    EXPECT_NE(target.WWHRSystem1.get(), source.WWHRSystem1.get());
    // the source's own boiler header wins over the version's default
    source.Boiler = std::make_unique<TBoiler2009>("$131,233", source.getAS(AS_BoilerLine));
    // This time the source has a boiler object whose header differs from the version's. Its line
    // is the stored one, so the header is the sole difference, and it must reach both the record
    // and the store.
    TSAP_V99_Dwelling second(Ratings_V98SAPTypes);
    second.Clone(&source, false);
    EXPECT_EQ(second.Boiler->TableStr, "$131,233");
    EXPECT_EQ(second.getAS(AS_BoilerTableHeader), "$131,233");
  }
}

// What a clone does with a missing line depends on the product. The boiler is kept, the heat pump
// is removed and the remaining records become blank.
TEST(Sap2009Dwelling, CloneWithoutProductLines) {
  TSAP_V99_Dwelling target(ActualDER_V98SAPTypes);
  target.SetAS(AS_BoilerLine, "000098,000005,1");
  target.SetAS(AS_BoilerTableHeader, "$105,210");
  target.SetAS(AS_HeatPumpLine, "100011,020045");
  TSAP_V99_Dwelling withLines(ActualDER_V98SAPTypes);
  // The first clone gives the dwelling a boiler and a heat pump, so that the second one, from a
  // source without lines, has something to keep or remove.
  withLines.Clone(&target, false);
  ASSERT_NE(withLines.Boiler, nullptr);
  ASSERT_NE(withLines.HeatPump2009, nullptr);
  // The address is kept because equal contents would not show whether the boiler stayed or was
  // built again.
  const TBoiler2009 *boiler = withLines.Boiler.get();
  const QString header = withLines.getAS(AS_BoilerTableHeader);
  ASSERT_FALSE(header.isEmpty());

  TSAP_V99_Dwelling empty(ActualDER_V98SAPTypes);
  // The source has a header but no boiler line. If this header were taken, it would no longer fit
  // the boiler that stays.
  empty.SetAS(AS_BoilerTableHeader, "$999,999");
  withLines.Clone(&empty, false);
  // without a boiler line the boiler stays, and so does its header in AS[9]
  EXPECT_EQ(withLines.Boiler.get(), boiler);
  EXPECT_EQ(withLines.getAS(AS_BoilerTableHeader), header);
  // The line itself is copied as blank, so from here the dwelling has a boiler that its store does
  // not describe.
  EXPECT_EQ(withLines.getAS(AS_BoilerLine), "");
  // the heat pump goes; the other records are blank
  EXPECT_EQ(withLines.HeatPump2009, nullptr);
  EXPECT_EQ(withLines.WWHRSystem1->OriginalStr, "");
  EXPECT_EQ(withLines.zCentralMEV_MVHR_2009->OriginalStr, "");
  EXPECT_EQ(withLines.zCentralMEV_MVHR_2009->ExhaustConfigsTested, 0);
  ASSERT_NE(withLines.GetFGHRSystem(), nullptr);
  EXPECT_EQ(withLines.GetFGHRSystem()->OriginalStr, "");

  // a stored boiler line without a boiler: the header of the version
  TSAP_V99_Dwelling kept(ActualDER_V98SAPTypes);
  kept.SetAS(AS_BoilerLine, "000098,000005,1");
  kept.SetAS(AS_BoilerTableHeader, "keep me");
  TSAP_V99_Dwelling fromKept(ActualDER_V98SAPTypes);
  fromKept.Clone(&kept, true);
  // The source has a line but no boiler object, so the text in its store is passed over and the
  // default header for version 990 is used.
  EXPECT_EQ(fromKept.getAS(AS_BoilerTableHeader), "$104,208");
}

TEST(Sap2009Dwelling, FlueGasHeatRecoveryRecordIsNeverNull) {
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  // The dwelling keeps owning this record, and the pointer is held so that it can be told apart
  // from the substitute and put back later.
  TFGHR *blank = d.GetFGHRSystem();
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->OriginalStr, "");
  EXPECT_EQ(d.FGHRSystem(), blank);
  // with no record stored the dwelling gives its separate blank record
  d.SetFGHRSystem(nullptr);
  ASSERT_NE(d.GetFGHRSystem(), nullptr);
  // Setting null does not free the earlier record, so both exist at this point and their addresses
  // must differ. Callers of GetFGHRSystem can use the result without a null check.
  EXPECT_NE(d.GetFGHRSystem(), blank);
  const ISAP_V99_Dwelling &intf = d;
  EXPECT_EQ(intf.GetFGHRSystem(), d.GetFGHRSystem());
  d.SetFGHRSystem(blank); // given back: freed with the dwelling
}

TEST(Sap2009Dwelling, CloneOfTheSecondMainHeatingCompanion) {
  TSAP_V99_Dwelling source(ActualDER_V98SAPTypes);
  // The extra storey's floor area is the number that a plain clone holds back, so finding 9 in the
  // target shows that the companion was cloned fully although its owner was cloned plainly.
  source.SecondMainHeatingSAP_V99_Dwelling->SetAR(AR_ExtraStoreyFloorArea, 9);
  source.SecondMainHeatingSAP_V99_Dwelling->GetSAP_V9x_Data()->PrimeSubGroupName = "Room heaters";
  TSAP_V99_Dwelling target(ActualDER_V98SAPTypes);
  target.Clone(&source, false);
  // the kind-4 companion is cloned fully, whatever the clone of its owner
  EXPECT_EQ(target.SecondMainHeatingSAP_V99_Dwelling->getAR(AR_ExtraStoreyFloorArea), 9);
  EXPECT_EQ(target.SecondMainHeatingSAP_V99_Dwelling->GetSAP_V9x_Data()->PrimeSubGroupName,
            "Room heaters");
  // the standard case clones its own
  target.CSHStandardCaseActual_V99_Dwelling->Clone(source.CSHStandardCaseActual_V99_Dwelling.get(),
                                                   false);
  // other kinds have none to clone
  target.RattingsSAP_V99_Dwelling->Clone(&source, true);
  // The ratings companion has no second heating companion, and cloning from a source that has one
  // must not create it.
  EXPECT_EQ(target.RattingsSAP_V99_Dwelling->SecondMainHeatingSAP_V99_Dwelling, nullptr);
}

// The result is a mean over the fans: each fan's power is multiplied by its in-use factor, then
// weighted by the number of fans and by 13 for the Kit fields or 8 for the Other fields.
TEST(Sap2009Dwelling, UserDefinedFanPowerOfDecentralisedExtract) {
  // in-use factor 1.5 for ducted fans (duct kind 0), 1.2 without ducts (kind 2)
  TScopedSeam seam(ProductFieldSeams().MVInUseFactorSFP,
                   [](int vent, int duct, bool, bool, int version, bool) -> double {
                     // The checks run inside the replaced function, so they show what the dwelling
                     // asks for and not just what it makes of the answer.
                     EXPECT_EQ(vent, id_V98DecentralizedWholeHouseExtracrVentilation);
                     EXPECT_EQ(version, 992);
                     return duct == 2 ? 1.2 : 1.5;
                   });
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  d.SetSAPVersion(992);
  TSAP_Data &s = *d.GetSAP_Data();
  s.VentType = id_V98DecentralizedWholeHouseExtracrVentilation;
  s.zMechVentDuctType = 0;
  // Without fans the sum of weights is 0, and the result is 0 rather than a division by it.
  EXPECT_DOUBLE_EQ(d.getSPFFromUserDefinedData(), 0) << "no fans";

  s.Kit_Room_SPF = 0.5;
  s.Kit_Room_Num = 1;
  // With a single fan the weight of 13 cancels out and leaves 0.75.
  EXPECT_DOUBLE_EQ(d.getSPFFromUserDefinedData(), 1.5 * 0.5);
  s.Kit_Wall_SPF = 0.4;
  s.Kit_Wall_Num = 2;
  s.Other_Duct_SPF = 0.3;
  s.Other_Duct_Num = 1;
  s.Other_Wall_SPF = 0.6;
  s.Other_Wall_Num = 3;
  const double numerator =
      13 * (1.5 * 0.5 * 1 + 1.2 * 0.4 * 2) + 8 * (1.5 * 0.3 * 1 + 1.2 * 0.6 * 3);
  // 13 * (0.75 + 0.96) + 8 * (0.45 + 2.16) = 43.11 over 13 * 3 + 8 * 4 = 71 gives about 0.607. The
  // wall fans take the factor 1.2 of duct kind 2, although the dwelling's own duct kind is 0.
  const double denominator = 13 * (1 + 2) + 8 * (1 + 3);
  EXPECT_DOUBLE_EQ(d.getSPFFromUserDefinedData(), numerator / denominator);
}

TEST(Sap2009Dwelling, UserDefinedFanPowerOfOtherVentilation) {
  // The replaced function writes to these two by reference, so they are declared before the seam
  // and outlive it.
  bool approved = false, fromDatabase = false;
  TScopedSeam seam(ProductFieldSeams().MVInUseFactorSFP,
                   [&](int, int duct, bool a, bool db, int, bool) -> double {
                     approved = a;
                     fromDatabase = db;
                     // The factor of 9 for another duct kind would spoil the expected 1.4 * 0.8 =
                     // 1.12, so the test also shows that the dwelling passes its own duct kind.
                     return duct == 1 ? 1.4 : 9;
                   });
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  TSAP_Data &s = *d.GetSAP_Data();
  s.VentType = id_V98BalancedMechWithRecover;
  s.zMechVentDuctType = 1;
  s.MechVentUserDefinedSPF = 0.8;
  d.SetAB(AB_MVInUseFactorApproved, true);
  EXPECT_DOUBLE_EQ(d.getSPFFromUserDefinedData(), 1.4 * 0.8);
  EXPECT_TRUE(approved);
  EXPECT_FALSE(fromDatabase);
  // the duct from the database: AB[35] and an index above 0
  d.SetAB(AB_MVHRDuctFromDatabase, true);
  // The flag alone is not enough, because the blank duct record of a new dwelling has index 0.
  EXPECT_FALSE(d.getDuctFromDatabase());
  d.MVHRDuct = std::make_unique<TMVHRDuct_2012>(
      "$341,441", "520001,020023,0,2012/Nov/26 10:05,Ubbink (UK) Ltd,Air Excellent,AE35,,2011,"
                  "current,3");
  EXPECT_TRUE(d.getDuctFromDatabase());
  // The result is not looked at; the call is made so that the replaced function notes the database
  // flag it is given.
  d.getSPFFromUserDefinedData();
  EXPECT_TRUE(fromDatabase);
  // The duct record with its index stays, so the flag is shown to be needed too.
  d.SetAB(AB_MVHRDuctFromDatabase, false);
  EXPECT_FALSE(d.getDuctFromDatabase());
}

TEST(Sap2009Dwelling, StorageWWHRS) {
  // The rows differ in the eleventh and thirteenth fields of the lines. A 2 in the eleventh field
  // of either system makes it a storage one. In the first row, where system 1 also ends in 1, it
  // is combined as well. The last row repeats the first with the present flag off, and both
  // answers become false.
  const struct {
    bool present;
    const char *line1, *line2;
    bool storage, combined;
  } cases[] = {
      {true, "080001,1,0,u,M,B,Mo,Q,2012,current,2,A,1", "", true, true},
      {true, "080001,1,0,u,M,B,Mo,Q,2012,current,1,A,", "080002,1,0,u,M,B,Mo,Q,2012,,2,A,2", true,
       false},
      {true, "080001,1,0,u,M,B,Mo,Q,2012,current,1,A,1", "", false, false},
      {false, "080001,1,0,u,M,B,Mo,Q,2012,current,2,A,1", "", false, false},
  };
  for (const auto &c : cases) {
    TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
    // The flag is stored apart from the two records, so a dwelling can hold filled records and
    // still answer no.
    d.SetAB(AB_WWHRSPresent, c.present);
    d.WWHRSystem1 = std::make_unique<TWWHR>("$353,453", c.line1);
    d.WWHRSystem2 = std::make_unique<TWWHR>("$353,453", c.line2);
    EXPECT_EQ(d.isStorageWWHRS(), c.storage) << c.line1;
    EXPECT_EQ(d.isCombinedStorageWWHRS(), c.combined) << c.line1;
  }
}

TEST(Sap2009Dwelling, ElementsByGUIDAndOpeningsMarkedForDeletion) {
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  AddWallWithWindows(d, {id_Front, id_Back, id_Left});
  TElement *wall = d.GetElementCollection()->Objects(0);
  EXPECT_EQ(d.getElementByGUID(wall->GUID), wall);
  // An unknown GUID gives null and does not raise, so the caller has to check the result.
  EXPECT_EQ(d.getElementByGUID("{none}"), nullptr);
  // The pointer is good until the deletion two lines below frees the opening, which is why the
  // next mark is set on an opening fetched again from the list.
  auto *second = dynamic_cast<TGlassElementV98 *>(wall->GlassCollection->Objects(1));
  second->MarkedForDeletion = true;
  d.DeleteAllGlassElementMarkedForDeletion();
  EXPECT_EQ(wall->GlassCollection->Count(), 2);
  dynamic_cast<TGlassElementV98 *>(wall->GlassCollection->Objects(0))->MarkedForDeletion = true;
  // The mark is taken off before the second deletion, so the count stays at the 3 - 1 = 2 left by
  // the first.
  d.ClearAllGlassElementMarkForDeletionFlags();
  d.DeleteAllGlassElementMarkedForDeletion();
  EXPECT_EQ(wall->GlassCollection->Count(), 2);
}

// The gains depend on faces, glazing, region and version at once, so an equal sum shows in one
// number that a full clone has carried them over.
TEST(Sap2009Dwelling, FullCloneIntoTheRatingsCompanionGivesTheSameJanuaryGains) {
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  d.SetSAPVersion(992);
  d.SetBuildingFaces(id_SE);
  d.Country = id_Wales;
  AddWallWithWindows(d, {id_Front, id_Back, id_Right});
  // A second wall with other glazing and faces makes the sum depend on more than one element.
  AddWallWithWindows(d, {id_Left, id_FrontLeft}, id_TrpArgonLowEHard);
  const double gains = JanuaryGains(d);
  // Without this check the later comparison would also hold if both sums were 0.
  EXPECT_GT(gains, 0);

  TSAP_V99_Dwelling &ratings = *d.RattingsSAP_V99_Dwelling;
  // A full clone adds to the list, so it is emptied first, and the count of 2 below then holds for
  // the source's walls alone.
  ratings.ClearElements();
  ratings.Clone(&d, true);
  EXPECT_EQ(ratings.getSAPVersion(), 992);
  EXPECT_EQ(ratings.GetBuildingFaces(), id_SE);
  EXPECT_EQ(ratings.Country, id_Wales);
  ASSERT_EQ(ratings.GetElementCollection()->Count(), 2);
  EXPECT_DOUBLE_EQ(JanuaryGains(ratings), gains);

  // copies are new objects that keep the GUIDs
  for (int i = 0; i < 2; ++i) {
    // The same index can be used in both lists because they are sorted by a key of type and GUID,
    // and the clone keeps both.
    const TElement *from = d.GetElementCollection()->Objects(i);
    const TElement *to = ratings.GetElementCollection()->Objects(i);
    EXPECT_NE(from, to);
    EXPECT_EQ(from->GUID, to->GUID);
    EXPECT_NE(from->GlassCollection->Objects(0), to->GlassCollection->Objects(0));
  }
  // changing the copy leaves the source as it was
  dynamic_cast<TGlassElementV98 *>(
      ratings.GetElementCollection()->Objects(0)->GlassCollection->Objects(0))
      ->Area = 9;
  // The source's gains are worked out again after the copy's window was changed, so an opening
  // shared between the two dwellings would show here.
  EXPECT_DOUBLE_EQ(JanuaryGains(d), gains);
}
