// The main window registers the SAP 2001 engine: a SAP 2001 dwelling calculates on demand, and
// an element that names a construction of the open project takes its combined-method U-value.

#include "Element.h"
#include "MainWindowTestSupport.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uBuilding.h"
#include "uCalculateUvalue.h"
#include "uConstruction.h"

namespace {

class Sap2001EngineRegistration : public TMainWindowTest {};

TEST_F(Sap2001EngineRegistration, LinkedElementTakesTheConstructionsUvalue) {
  Window();
  FPrompts.QueueInput("Riverside Terrace");
  Act("actNew")->trigger();
  FChooser.Names << "Cavity wall";
  Act("actNewUvalue")->trigger();
  const int i = CurrentProject->UvalueObjectsList.IndexOf("Cavity wall");
  ASSERT_GE(i, 0);
  TConstruction &construction = *CurrentProject->UvalueObjectsList.Object(i);
  CalculateUvalue(construction, false);
  const double expected = construction.getCombinedMethodUvalue();
  ASSERT_GT(expected, 0);

  TDwelling d;
  d.FloorArea[1] = 50;
  d.RoomHeight[1] = 2.5;
  auto *wall = new TElement(id_ExposedWall, 9.99, 20, 0, 0, "Wall", 0, "Cavity wall", 0, 0, -1,
                            false, false, "", 0, 0, 0, "", "");
  d.GetElementCollection()->AddObject(GetElementTypeLetter(wall->ElementType, wall->GUID), wall);
  d.getSAPvalue(); // runs the registered engine
  EXPECT_FALSE(d.NeedsRecalc);
  EXPECT_DOUBLE_EQ(wall->getUvalue(), expected);
  EXPECT_GT(d.Box[37], 0);
}

} // namespace
