// "Sap 10 Showers": the shower type decides what can be entered and whether OK is possible, and
// the dwelling's WWHRS systems decide which connections can be chosen.

#include "Sap10EditorWindowTestFixture.h"
#include "WWHR.h"
#include "uSap10RadioGroup.h"
#include "uSap10Showersfrm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using sap10editor::EditorTest;

namespace {

const QString Instantaneous = QStringLiteral("717001,020900,0,2021/Mar/01 10:00,Fixture "
                                             "Products Ltd,Fixture,Shower Tray A,System A,2019,"
                                             "current,,1,A,,37.6,0.979,,,,0");
const QString Storage = QStringLiteral("717004,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,"
                                       "Fixture,Store 90,,2019,current,,2,,1,,0.9,90,60,120,12");

class Showersfrm : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    // SetSystems asks for the TWWHR seam, so the seams are registered before a test can call it.
    RegisterWWHRSeams();
  }
  // Gives the dwelling's two records the products of the lines (empty: blank).
  void SetSystems(const QString &First, const QString &Second) {
    auto &seam = TObjectSeam<TWWHR>::Get();
    seam.Free(D().WWHRSystem1());
    seam.Free(D().WWHRSystem2());
    D().SetWWHRSystem1(new TWWHR("$353,454", First));
    D().SetWWHRSystem2(new TWWHR("$353,454", Second));
  }
};

// Flow rate and electric power exclude each other: a type that uses one sets the other to "0" and
// disables it. The 9 typed before each change makes that reset visible. Without a type neither can
// be entered and OK is disabled.
TEST_F(Showersfrm, ShowerTypeEnablesFlowRateOrPower) {
  TSap10Showersfrm dlg;
  EXPECT_EQ(dlg.windowTitle(), "Sap 10 Showers");
  EXPECT_FALSE(dlg.OKBT->isEnabled());
  EXPECT_FALSE(dlg.FlowRateEC->isEnabled());
  EXPECT_FALSE(dlg.PowerEC->isEnabled());
  dlg.ShowerTypeCB->setCurrentIndex(sotVentedHotWaterSystem);
  EXPECT_TRUE(dlg.OKBT->isEnabled());
  EXPECT_TRUE(dlg.FlowRateEC->isEnabled());
  EXPECT_FALSE(dlg.PowerEC->isEnabled());
  dlg.FlowRateEC->setText("9");
  dlg.ShowerTypeCB->setCurrentIndex(sotInstantaneousElectricShower);
  EXPECT_EQ(dlg.FlowRateEC->text(), "0");
  EXPECT_FALSE(dlg.FlowRateEC->isEnabled());
  EXPECT_TRUE(dlg.PowerEC->isEnabled());
  dlg.PowerEC->setText("9");
  dlg.ShowerTypeCB->setCurrentIndex(sotUnventedHotWaterSystem);
  EXPECT_EQ(dlg.PowerEC->text(), "0");
  dlg.ShowerTypeCB->setCurrentIndex(sotNone);
  EXPECT_FALSE(dlg.OKBT->isEnabled());
  // An empty edit reads 0.
  dlg.FlowRateEC->clear();
  EXPECT_EQ(dlg.FlowRateEC->text(), "");
  // FlowRate is read just when the edit is truly empty; otherwise -1 is compared with 0 and the
  // check fails, so it cannot pass on a "0" left in the edit.
  EXPECT_EQ(dlg.FlowRateEC->text().isEmpty() ? dlg.FlowRate() : -1, 0);
}

TEST_F(Showersfrm, PropertiesSetAndReadTheControls) {
  TSap10Showersfrm dlg;
  // The type is set before the flow rate, since a change of type can set the flow rate back to 0.
  dlg.SetShowerType(sotPartG2015Compliant);
  dlg.SetFlowRate(8);
  dlg.SetShowerWWHRS(ctwStorageWWHRS);
  EXPECT_EQ(dlg.ShowerType(), sotPartG2015Compliant);
  EXPECT_EQ(dlg.FlowRate(), 8);
  EXPECT_EQ(dlg.Power(), 0);
  EXPECT_EQ(dlg.ShowerWWHRS(), ctwStorageWWHRS);
  dlg.SetShowerWWHRS(ctwNone);
  EXPECT_EQ(dlg.ShowerWWHRS(), ctwNone);
}

// The place of a system counts as well as its kind: an instantaneous product as system 1 opens the
// first connection, as system 2 the second. "None" can be chosen in each of the cases.
TEST_F(Showersfrm, ConnectionsFollowTheDwellingsSystems) {
  const struct {
    const char *Case;
    QString First, Second;
    bool Inst1, Inst2, Storage;
  } cases[] = {
      {"none", QString(), QString(), false, false, false},
      {"instantaneous 1 and 2", Instantaneous, Instantaneous, true, true, false},
      {"storage as system 1", Storage, QString(), false, false, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Case);
    SetSystems(c.First, c.Second);
    // A new dialog for each case, so that no enabled button is carried over from the case before.
    TSap10Showersfrm dlg;
    dlg.SetWHHRSOptions(D());
    TSap10RadioGroup *g = dlg.ConnectedToWWHRSRG;
    EXPECT_TRUE(g->Item(ctwNone)->isEnabled());
    EXPECT_EQ(g->Item(ctwInstantaneousWWHRS1)->isEnabled(), c.Inst1);
    EXPECT_EQ(g->Item(ctwInstantaneousWWHRS2)->isEnabled(), c.Inst2);
    EXPECT_EQ(g->Item(ctwStorageWWHRS)->isEnabled(), c.Storage);
  }
}

TEST_F(Showersfrm, Screenshot) {
  TSap10Showersfrm dlg;
  dlg.SetWHHRSOptions(D());
  dlg.SetShowerType(sotInstantaneousElectricShower);
  dlg.SetPower(9);
  dlg.show();
  Screenshot(dlg, "Sap10Showersfrm");
}

} // namespace
