// The U-value card's "Condensation risk" box shows the user's choice for every construction
// that can have a condensation risk analysis: a ground floor (or a construction with variable
// layers) shown in between clears the box only while it is shown, so the construction opened
// after it, in this session, after the project is saved and opened again, and after the program
// is started again, shows the box as the user left it (the box the report windows read for the
// condensation pages).

#include "MainWindowTestSupport.h"
#include "uConstruction.h"
#include "uframeSAP10Uvalue.h"

#include <QCheckBox>

namespace {

class CondensationRiskChoice : public TMainWindowTest {
protected:
  // Opens the construction of that name on the card.
  TframeSAP10Uvalue &Show(const QString &Name) {
    Select({Name});
    Act("actEditUvalue")->trigger();
    return *Window().UvalueFrame();
  }
  bool Ticked(const QString &Name) { return Show(Name).CondensationRiskCB->isChecked(); }
};

TEST_F(CondensationRiskChoice, AGroundFloorShownInBetweenDoesNotClearIt) {
  Window();
  FPrompts.QueueInput("Riverside Terrace");
  Act("actNew")->trigger();
  FChooser.Names << "Wall"
                 << "Ground floor";
  Act("actNewUvalue")->trigger();
  Act("actNewUvalue")->trigger();
  auto &list = CurrentProject->UvalueObjectsList;
  list.Object(list.IndexOf("Ground floor"))->ConstructionElement = id_USolidGroundFloorz;

  EXPECT_TRUE(Ticked("Wall")) << "a new construction";
  TframeSAP10Uvalue &floor = Show("Ground floor");
  EXPECT_FALSE(floor.CondensationRiskCB->isChecked());
  EXPECT_FALSE(floor.CondensationRiskCB->isEnabled());
  EXPECT_TRUE(Ticked("Wall")) << "after the ground floor";

  // Saved and opened again, the ground floor first.
  const QString file = FDir.filePath("terrace.QDP10");
  FChooser.Files << file;
  Act("actSaveAs")->trigger();
  FChooser.Files << file;
  Act("actOpen")->trigger();
  EXPECT_FALSE(Ticked("Ground floor"));
  EXPECT_TRUE(Ticked("Wall")) << "saved and opened again";

  // The program started again, the ground floor shown last before it closed.
  EXPECT_FALSE(Ticked("Ground floor"));
  FWindow.reset();
  Window();
  FChooser.Files << file;
  Act("actOpen")->trigger();
  EXPECT_TRUE(Ticked("Wall")) << "after a new start";
}

TEST_F(CondensationRiskChoice, TheUsersOwnUntickIsKept) {
  Window();
  FPrompts.QueueInput("Riverside Terrace");
  Act("actNew")->trigger();
  FChooser.Names << "Wall"
                 << "Roof"
                 << "Ground floor";
  for (int i = 0; i < 3; ++i)
    Act("actNewUvalue")->trigger();
  auto &list = CurrentProject->UvalueObjectsList;
  list.Object(list.IndexOf("Ground floor"))->ConstructionElement = id_USolidGroundFloorz;

  Show("Wall").CondensationRiskCB->click();
  EXPECT_FALSE(Ticked("Wall"));
  EXPECT_FALSE(Ticked("Ground floor"));
  EXPECT_FALSE(Ticked("Roof")) << "the user's choice holds for the next construction";
  Show("Roof").CondensationRiskCB->click();
  EXPECT_FALSE(Ticked("Ground floor"));
  EXPECT_TRUE(Ticked("Wall"));
  FWindow.reset();
  Window();
  FPrompts.QueueInput("Another");
  Act("actNew")->trigger();
  FChooser.Names << "New wall";
  Act("actNewUvalue")->trigger();
  EXPECT_TRUE(Ticked("New wall")) << "the choice kept for the next start";
}

} // namespace
