// The accessors of the dwelling the user works on, read from the application's SAP 10 state.

#include "uBuilding.h"
#include "uIniFile.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each test a fresh application state whose folders and registry lie in a temporary
// directory, and records prompts instead of showing them.
class CurrentObjectsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FRoot.isValid());
    // Singletons left by an earlier test are dropped first, and the reference is taken last, so
    // the new state starts with the overrides and hooks already in place.
    FinalizeSingletons();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FRoot.filePath("common"));
    TRegistryIniFile::SetStorageFolderOverride(FRoot.filePath("registry"));
    TQelSingle::SetSubsystemHooks({});
    // A startup check that does nothing; TearDown passes an empty hook instead.
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    FQel = std::make_unique<TSingletonRef<TQelSingle>>();
  }
  void TearDown() override {
    // The reference goes before the singletons are finalized, and the folder overrides are lifted
    // only after that, so shutdown still sees the temporary folders.
    FQel.reset();
    FinalizeSingletons();
    TQelSingle::SetStartupCheckHook({});
    TRegistryIniFile::SetStorageFolderOverride(QString());
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
  }
  TQelSAP10 &State() { return *(*FQel)->QelSAP10(); }

  QTemporaryDir FRoot;
  std::unique_ptr<TSingletonRef<TQelSingle>> FQel;
  // Must stay above FScoped, which holds its address: members are destroyed in reverse order, so
  // the scope ends while the service still exists.
  TRecordingPromptService FPrompts;
  TScopedPromptService FScoped{&FPrompts};
};

TEST_F(CurrentObjectsTest, Sap10DwellingIsFoundByEveryAccessor) {
  TSAP_10_Dwelling dwelling;
  State().SetCurrent_SAP_10_Dwelling(&dwelling);
  EXPECT_EQ(CurrentSAP10Building(), &dwelling);
  EXPECT_EQ(CurrentSAP10Dwelling(), &dwelling);
  EXPECT_EQ(CurrentBuilding(), &dwelling);
  EXPECT_EQ(CurrentSapVersion(), 1000);
  // The cast is needed because an interface base can lie at another address than the dwelling
  // itself.
  EXPECT_EQ(CurrentV99DwellingIntf(0), static_cast<ISAP_V99_Dwelling *>(&dwelling));
  // Checked before the two failing lookups, each of which returns null and adds one message, in
  // call order.
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
  EXPECT_EQ(CurrentDwelling(), nullptr);
  EXPECT_EQ(CurrentV99DwellingPart(0), nullptr);
  EXPECT_EQ(FPrompts.Texts(),
            QStringList({"Error finding dwelling.", "Error finding SAP dwelling."}));
}

TEST_F(CurrentObjectsTest, MultipleDwellingComesFirstAndIsABuilding) {
  TSAP_10_Dwelling dwelling;
  TSAP10MultipleDwelling group;
  State().SetCurrent_SAP10MultipleDwelling(&group);
  EXPECT_EQ(CurrentSAP10Building(), &group);
  EXPECT_EQ(CurrentSAP10Dwelling(), nullptr);
  EXPECT_EQ(CurrentBuilding(), &group);
  // A group is a building but not a dwelling, so the version is -1 and the dwelling accessors used
  // here return null without a prompt.
  EXPECT_EQ(CurrentSapVersion(), -1);
  EXPECT_EQ(CurrentV99DwellingIntf(0), nullptr);
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
  // Setting a dwelling while the group is still in scope switches the answer to the dwelling.
  State().SetCurrent_SAP_10_Dwelling(&dwelling);
  EXPECT_EQ(CurrentSAP10Building(), &dwelling);
}

} // namespace

namespace {

TEST_F(CurrentObjectsTest, OlderVersionDwellingIsFoundWhenNothingElseIsCurrent) {
  // Unlike the SAP 10 dwelling, this one is returned by CurrentDwelling, and its version is 970
  // instead of 1000.
  TDwelling sap2001;
  State().SetCurrent_OlderSAPDwelling(&sap2001);
  EXPECT_EQ(CurrentSAP10Building(), &sap2001);
  EXPECT_EQ(CurrentDwelling(), &sap2001);
  EXPECT_EQ(CurrentBuilding(), &sap2001);
  EXPECT_EQ(CurrentSapVersion(), 970);
  EXPECT_EQ(CurrentSAP10Dwelling(), nullptr);
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
  TSAP_10_Dwelling dwelling;
  // The older dwelling is not reset here, yet the SAP 10 one is now the answer.
  State().SetCurrent_SAP_10_Dwelling(&dwelling);
  EXPECT_EQ(CurrentSAP10Building(), &dwelling);
}

} // namespace
