// An opening of an older dwelling answers for the dwelling it belongs to, whatever dwelling
// the user has selected: the flux of a dwelling facing south while the selected one faces north.

#include "OlderGlassElements.h"
#include "SapTextHelpers.h"
#include "uBuilding.h"
#include "uIniFile.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class OpeningOwnerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FRoot.isValid());
    FinalizeSingletons();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FRoot.filePath("common"));
    TRegistryIniFile::SetStorageFolderOverride(FRoot.filePath("registry"));
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    FQel = std::make_unique<TSingletonRef<TQelSingle>>();
  }
  void TearDown() override {
    (*FQel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(nullptr);
    FQel.reset();
    FinalizeSingletons();
    TQelSingle::SetStartupCheckHook({});
    TRegistryIniFile::SetStorageFolderOverride(QString());
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
  }

  QTemporaryDir FRoot;
  std::unique_ptr<TSingletonRef<TQelSingle>> FQel;
  TRecordingPromptService FPrompts;
  TScopedPromptService FScoped{&FPrompts};
};

} // namespace

TEST_F(OpeningOwnerTest, TheFluxOfTheDwellingTheOpeningBelongsTo) {
  TSAP_10_Dwelling selected;
  selected.SetBuildingFaces(id_N);
  (*FQel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(&selected);
  ASSERT_EQ(CurrentSAP10Building(), &selected);

  TSAP_V99_Dwelling south(ActualDER_V98SAPTypes);
  south.SetSAPVersion(991);
  south.SetBuildingFaces(id_S);
  const TOpeningOwner owner = south.OpeningOwner();
  const TGlassElementV98 front(id_DblAir, 2.8, 2, 0, id_Front, id_Wood, id_12mm, "", "", 0, 0, 0, 0,
                               2, id_Table6e_SourceOfGlassUvalue, id_Window, 0, 0, 0, 0, 0, 0,
                               false, 0, 30);
  const TGlassElementV98 rooflight(id_DblAir, 2.8, 2, 0, id_Back, id_Wood, id_12mm, "", "", 0, 0, 0,
                                   0, 2, id_Table6e_SourceOfGlassUvalue, id_RLightDblUnder70, 0, 0,
                                   0, 0, 0, 0, false, 0, 30);

  // the compass point and the SAP 2005 flux of the front face: south
  EXPECT_EQ(front.getGlassElementCompasPointFaces(owner), "South");
  EXPECT_DOUBLE_EQ(front.GetFlux(id_HeatingFluxSeason, owner), 72);
  EXPECT_DOUBLE_EQ(front.GetFlux(id_SummerFluxSeason, owner), 107);

  // the summer table and the cooling season turn the face by the owner's front, even when the
  // faces given are the selected dwelling's
  EXPECT_DOUBLE_EQ(front.getFluxV99(id_SummerFluxSeason, 7, 17, id_N, 991, ActualDER_V98SAPTypes,
                                    nullptr, owner),
                   107);
  const double coolingSouth = front.getFluxV99(id_CoolingFluxSeason, 7, 17, id_S, 991,
                                               ActualDER_V98SAPTypes, nullptr, owner);
  EXPECT_DOUBLE_EQ(front.getFluxV99(id_CoolingFluxSeason, 7, 17, id_N, 991, ActualDER_V98SAPTypes,
                                    nullptr, owner),
                   coolingSouth);
  TOpeningOwner north = owner;
  north.BuildingFaces = id_N;
  EXPECT_LT(front.getFluxV99(id_CoolingFluxSeason, 7, 17, id_N, 991, ActualDER_V98SAPTypes, nullptr,
                             north),
            coolingSouth);
  // the heating season turns it by the faces given
  EXPECT_LT(front.getFluxV99(id_HeatingFluxSeason, 1, 17, id_N, 991, ActualDER_V98SAPTypes, nullptr,
                             owner),
            front.getFluxV99(id_HeatingFluxSeason, 1, 17, id_S, 991, ActualDER_V98SAPTypes, nullptr,
                             owner));

  // a rooflight on the back of a dwelling facing south faces north: no sky rule
  EXPECT_EQ(rooflight.getGlassElementCompasPointFaces(owner), "North");
  EXPECT_DOUBLE_EQ(rooflight.GetFlux(id_HeatingFluxSeason, owner), 29);
  EXPECT_NE(rooflight.getFluxV99(id_CoolingFluxSeason, 7, 17, id_N, 991, ActualDER_V98SAPTypes,
                                 nullptr, owner),
            204); // not the regional horizontal radiation of July (Thames)
  EXPECT_DOUBLE_EQ(rooflight.getFluxV99(id_CoolingFluxSeason, 7, 17, id_N, 991,
                                        ActualDER_V98SAPTypes, nullptr, north),
                   204); // the same rooflight on a dwelling facing north faces south

  // the Scottish ratings rule reads the owner's country and version
  TSAP_V99_Dwelling scottish(Ratings_V98SAPTypes);
  scottish.Country = id_Scotland;
  scottish.SetSAPVersion(991);
  TGlassElementV98 heavy = front;
  heavy.Overshading = 0;
  EXPECT_DOUBLE_EQ(heavy.getGlassSolarAccessFactorV98(id_SolarAccessFactorTypes, false, false,
                                                      Ratings_V98SAPTypes, scottish.OpeningOwner()),
                   0.77);
  EXPECT_DOUBLE_EQ(heavy.getGlassSolarAccessFactorV98(id_SolarAccessFactorTypes, false, false,
                                                      Ratings_V98SAPTypes, owner),
                   0.3);
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
}
