// The main window registers the SAP 2009/2012 engine and the services it reads of the program:
// a dwelling's element linked to a construction of the open project takes its U-value. The
// SAP 2005 engine reads the same constructions.

#include "Element.h"
#include "MainWindowTestSupport.h"
#include "Sap2005Run.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uBuilding.h"
#include "uConstruction.h"
#include "uPromptService.h"
#include "uRecalcV99.h"
#include "uReportLines.h"

namespace {

// Checks that both calculation engines read the open project's constructions through services that
// are there while the main window lives. Two tests create a project and a construction by
// triggering menu actions with queued answers, read the construction's U-value through
// V99CalcServices, then recalculate a dwelling whose wall is linked to that construction by name.
// The last test lists a dwelling's input lines, destroys the window and asks again. Each test
// calls Window() before it touches an engine.
class V99EngineRegistration : public TMainWindowTest {};

TEST_F(V99EngineRegistration, LinkedElementTakesTheConstructionsUvalue) {
  Window();
  // The answer is queued before the trigger, because the action asks for it while trigger() is
  // still running.
  FPrompts.QueueInput("Riverside Terrace");
  Act("actNew")->trigger();
  FChooser.Names << "Cavity wall";
  Act("actNewUvalue")->trigger();
  ASSERT_GE(CurrentProject->UvalueObjectsList.IndexOf("Cavity wall"), 0);
  EXPECT_TRUE(V99CalcServices().ConstructionUvalue);
  EXPECT_TRUE(V99CalcServices().PostcodeRegion);
  EXPECT_TRUE(V99CalcServices().MVInUseFactorHR);
  double expected = -1;
  ASSERT_TRUE(V99CalcServices().ConstructionUvalue("Cavity wall", expected));

  TSAP_V99_Dwelling d{ActualDER_V98SAPTypes};
  auto *wall = new TElement(id_ExposedWall, 9.99, 20, 0, 0, "Wall", 0, "Cavity wall", 0, 0, -1,
                            false, false, "", 0, 0, 0, "", "");
  d.GetElementCollection()->AddObject(GetElementTypeLetter(wall->ElementType, wall->GUID), wall);
  d.RecalcV99(false, false, false, false, false, false, 0);
  // The service hands back the unrounded figure, so it goes through Round2DP before it is compared
  // with the wall's value.
  EXPECT_DOUBLE_EQ(wall->getUvalue(), Round2DP(expected));
  EXPECT_FALSE(d.NeedsRecalc);
}

TEST_F(V99EngineRegistration, Sap2005LinkedElementTakesTheConstructionsUvalue) {
  Window();
  FPrompts.QueueInput("Riverside Terrace");
  Act("actNew")->trigger();
  FChooser.Names << "Cavity wall";
  Act("actNewUvalue")->trigger();
  double expected = -1;
  ASSERT_TRUE(V99CalcServices().ConstructionUvalue("Cavity wall", expected));

  TSAP_V98_Dwelling d{ActualDER_V98SAPTypes};
  auto *wall = new TElement(id_ExposedWall, 9.99, 20, 0, 0, "Wall", 0, "Cavity wall", 0, 0, -1,
                            false, false, "", 0, 0, 0, "", "");
  d.GetElementCollection()->AddObject(GetElementTypeLetter(wall->ElementType, wall->GUID), wall);
  QuietMode = true; // the empty dwelling has no heating records
  d.RecalcV98(false, false, false);
  // Put back straight after the call, so that later prompts are not silenced by this test.
  QuietMode = false;
  EXPECT_DOUBLE_EQ(wall->getUvalue(), Round2DP(expected));
  EXPECT_FALSE(d.NeedsRecalc);
}

TEST_F(V99EngineRegistration, DwellingsListTheirInputsWhileTheWindowLives) {
  Window();
  TSAP_V99_Dwelling d{ActualDER_V98SAPTypes};
  TOwnedStringList<TInputDataLine> lines;
  ASSERT_TRUE(d.getInputDataLines(lines));
  QString certificate;
  for (int i = 0; i < lines.Count(); ++i)
    if (lines.Objects(i)->Col0Text == "Date of certificate:")
      certificate = lines.Objects(i)->Col1Text;
  EXPECT_EQ(certificate, QDate::currentDate().toString("yyyy-MM-dd"));
  // The same dwelling listed its lines a moment ago, so the throw below can only come from the
  // window being gone.
  FWindow.reset();
  EXPECT_THROW(d.getInputDataLines(lines), std::logic_error);
}

} // namespace
