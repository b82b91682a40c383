/*
 * Tests a building element: the areas it derives from its openings, the products and U-values
 * based on them, its classification by type, and the sorted string list. MakeElement fixes the
 * constructor arguments that do not matter here, and AddOpening puts a glazed opening in the
 * element's GlassCollection. The net area, and with it heat loss, heat capacity and cost, is
 * worked out from that collection when asked for, so adding or clearing openings changes the
 * results at once.
 */
#include "Element.h"
#include "uPromptService.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

std::unique_ptr<TElement> MakeElement(ElementTypes type, double u, double area, double ru,
                                      bool gross, const QString &guid = QString()) {
  return std::make_unique<TElement>(type, u, area, ru, 0, "wall", 9, "", 0, 0, -1, gross, false, "",
                                    0, 0, 0, guid, "");
}

void AddOpening(TElement &element, double area) {
  element.GlassCollection->AddObject(
      "", new TGlassElementSap10("o", nullptr, area, id_Front, "", 0, 0, 0, 2, 0, 0));
}

TEST(ElementAreas, NetAndGross) {
  // The flag says what the entered area means. With two openings of 1.5, an entered 20 is either
  // gross, giving net 20 - 3 = 17, or net, giving gross 20 + 3 = 23.
  const struct {
    bool gross;
    double entered;
    int openings;
    double net;
    double grossArea;
  } rows[] = {
      {true, 20, 2, 17, 20},
      {false, 20, 2, 20, 23},
      {true, 20, 0, 20, 20},
      {false, 0, 1, 0, 1.5},
  };
  for (const auto &r : rows) {
    auto element = MakeElement(id_ExposedWall, 0.3, r.entered, 0, r.gross);
    for (int i = 0; i < r.openings; ++i)
      AddOpening(*element, 1.5);
    EXPECT_DOUBLE_EQ(element->getNetArea(), r.net) << r.gross << " " << r.entered;
    EXPECT_DOUBLE_EQ(element->getGrossArea(), r.grossArea);
    EXPECT_DOUBLE_EQ(element->GetOwnedGlazedArea(), 1.5 * r.openings);
  }
}

TEST(ElementAreas, ProductsUseTheNetArea) {
  auto element = MakeElement(id_ExposedWall, 0.3, 20, 0, true);
  element->HeatCap = 100;
  element->CostPer = 2;
  AddOpening(*element, 1.5);
  AddOpening(*element, 1.5);
  // Net area is 20 - 2 x 1.5 = 17, so the products are 0.3 x 17 = 5.1, 100 x 17 = 1700 and 2 x 17
  // = 34.
  EXPECT_NEAR(element->getUA(), 0.3 * 17, 1e-12);
  EXPECT_NEAR(element->getHeatCapA(), 1700, 1e-9);
  EXPECT_NEAR(element->getTotalCost(), 34, 1e-12);
  element->ClearGlassElements();
  // Clearing empties the collection but keeps it, whereas FreeGlassElements below also sets the
  // pointer to null.
  EXPECT_EQ(element->GlassCollection->Count(), 0);
  EXPECT_DOUBLE_EQ(element->getNetArea(), 20);
  element->FreeGlassElements();
  EXPECT_EQ(element->GlassCollection, nullptr);
  EXPECT_DOUBLE_EQ(element->getNetArea(), 20); // no list: nothing to subtract, no crash
  // Clearing must also be harmless once the collection is gone.
  element->ClearGlassElements();
}

TEST(ElementUvalue, FactoredAndZeroForNonLossElements) {
  // The extra resistance ru is added to 1/U before inverting: 1 / (1/0.3 + 0.5) = 0.261. A U-value
  // of 0 must give 0 without that division, and party floors, party ceilings and internal elements
  // read as 0 whatever was entered. A party wall keeps its value.
  const struct {
    ElementTypes type;
    double u;
    double ru;
    double uRead;
    double factored;
  } rows[] = {
      {id_ExposedWall, 0.3, 0.5, 0.3, 1 / (1 / 0.3 + 0.5)},
      {id_ExposedWall, 0, 0, 0, 0},
      {id_ExposedWall, 0, 0.5, 0, 0},
      {id_PartyFloor, 0.5, 0, 0, 0},
      {id_PartyCeiling, 0.5, 0, 0, 0},
      {id_InternalWall, 0.5, 0, 0, 0},
      {id_InternalCeiling, 0.5, 0, 0, 0},
      {id_PartyWall, 0.5, 0, 0.5, 0.5},
      {id_PartyFloor, 0.5, 0.5, 0, 0}, // no loss through a party floor whatever its Ru
  };
  for (const auto &r : rows) {
    auto element = MakeElement(r.type, r.u, 10, r.ru, false);
    EXPECT_DOUBLE_EQ(element->getUvalue(), r.uRead) << int(r.type);
    EXPECT_NEAR(element->getFactoredUvalue(), r.factored, 1e-12) << int(r.type);
  }
  EXPECT_NEAR(MakeElement(id_ExposedWall, 0.3, 10, 0.5, false)->getFactoredUvalue(), 0.261, 1e-3);
}

TEST(ElementGuid, BlankGetsNewGuidOtherwiseKeptAsPassed) {
  const auto blank = MakeElement(id_ExposedWall, 0, 0, 0, false, "   ");
  EXPECT_TRUE(blank->GUID.startsWith('{') && blank->GUID.endsWith('}'));
  // 36 characters of hexadecimal digits and hyphens plus the two braces.
  EXPECT_EQ(blank->GUID.size(), 38);
  EXPECT_NE(blank->GUID, MakeElement(id_ExposedWall, 0, 0, 0, false)->GUID);
  // Blanks matter only in deciding whether a GUID was given; one that was is stored with its
  // surrounding blanks.
  EXPECT_EQ(MakeElement(id_ExposedWall, 0, 0, 0, false, " {A} ")->GUID, " {A} ");
}

TEST(ElementAreas, NegativeAreaIsRefused) {
  TRecordingPromptService prompts;
  TScopedPromptService scoped(&prompts);
  auto element = MakeElement(id_ExposedWall, 0.3, 20, 0, false);
  // A refused value leaves the previous 20 in place and causes the single prompt checked below; 0
  // is accepted silently.
  element->SetArea(-3);
  EXPECT_EQ(element->getUserEnteredArea(), 20);
  element->SetArea(0);
  EXPECT_EQ(element->getUserEnteredArea(), 0);
  EXPECT_EQ(
      prompts.Texts(),
      QStringList({"The element area cannot be negative (-3 m2); the value was not changed."}));
}

TEST(ElementUndefined, Defaults) {
  // The caller owns the returned pointer, hence the unique_ptr.
  std::unique_ptr<TElement> element(TElement::NewUndefinedElement(true));
  EXPECT_EQ(element->ElementType, id_UndefinedElementType);
  EXPECT_EQ(element->SortFall_id, -1);
  EXPECT_EQ(element->CostPer, 9.0);
  EXPECT_TRUE(element->ElementAreasAreGross);
  EXPECT_FALSE(element->GUID.isEmpty());
  EXPECT_EQ(element->HeatCapBelow, 0);
  ASSERT_NE(element->GlassCollection, nullptr);
}

TEST(ElementKinds, BoxNumbersAndPropertyNumbers) {
  // In each row exactly one of party, internal and exposed is true, and -1 means that the type has
  // no property number.
  const struct {
    int type;
    const char *box;
    int prop;
    bool party;
    bool internal;
    bool exposed;
  } rows[] = {
      {0, "", -1, false, false, true},   {1, "30", 1, false, false, true},
      {2, "29", 4, false, false, true},  {3, "28", 5, false, false, true},
      {4, "29", -1, false, false, true}, {5, "29", -1, false, false, true},
      {6, "28", 6, false, false, true},  {7, "30", 8, false, false, true},
      {8, "30", 7, false, false, true},  {9, "30", 2, false, false, true},
      {10, "30", 3, false, false, true}, {11, "", 9, false, false, true},
      {12, "", -1, false, false, true},  {14, "", -1, true, false, false},
      {16, "", -1, true, false, false},  {17, "", -1, false, true, false},
      {19, "", -1, false, true, false},
  };
  for (const auto &r : rows) {
    auto element = MakeElement(static_cast<ElementTypes>(r.type), 0, 0, 0, false);
    EXPECT_EQ(element->getBoxNumber(), r.box) << r.type;
    EXPECT_EQ(element->GetPropNotiNum(), r.prop) << r.type;
    EXPECT_EQ(element->isPartyElement(), r.party) << r.type;
    EXPECT_EQ(element->isInternalElement(), r.internal) << r.type;
    EXPECT_EQ(element->isExposedSurfaceElement(), r.exposed) << r.type;
  }
}

TEST(ElementChecklist, KeyFeatures) {
  // The older check takes no version or country; the newer one depends on both. A wall at 0.17
  // under 992 counts in Wales but not in England, and under 991 in England 0.19 counts while 0.25
  // does not. A party wall can count in the newer check alone.
  const struct {
    ElementTypes type;
    double u;
    int version;
    Countries country;
    bool v98;
    bool v99;
  } rows[] = {
      {id_ExposedWall, 0.17, 992, id_Wales, true, true},
      {id_ExposedWall, 0.17, 992, id_England, true, false},
      {id_ExposedWall, 0.19, 991, id_England, true, true},
      {id_ExposedWall, 0.25, 991, id_England, true, false},
      {id_GroundFloor, 0.12, 992, id_England, true, true},
      {id_GroundFloor, 0.15, 992, id_England, true, false},
      {id_FlatRoofz, 0.12, 990, id_Scotland, true, true},
      {id_FlatRoofz, 0.15, 990, id_Scotland, true, false},
      {id_FlatRoofz, 0.17, 990, id_Scotland, false, false},
      {id_PartyWall, 0.1, 992, id_England, false, true},
      {id_PartyWall, 0, 992, id_England, false, false}, // 992 needs a U-value above 0
      {id_ExposedWall, 0, 991, id_England, true, true},
  };
  for (const auto &r : rows) {
    auto element = MakeElement(r.type, r.u, 10, 0, false);
    EXPECT_EQ(element->IsChecklistKeyFeature(), r.v98) << int(r.type) << " " << r.u;
    EXPECT_EQ(element->IsChecklistKeyFeature99(r.version, r.country), r.v99)
        << int(r.type) << " " << r.u << " " << r.version;
  }
}

TEST(OwnedStringList, SortedDuplicatesRules) {
  // Sorting and comparison ignore case, so b and B are duplicates, and what happens to the second
  // depends on the rule given here.
  TOwnedStringList<TNoObject> accept(true, TDuplicates::dupAccept);
  for (const char *s : {"b", "a", "B", "c"})
    accept.Add(s);
  ASSERT_EQ(accept.Count(), 4);
  EXPECT_EQ(accept.Strings(0), "a");
  EXPECT_EQ(accept.Strings(1), "B"); // an equal text goes in front of the existing one
  EXPECT_EQ(accept.Strings(2), "b");
  EXPECT_EQ(accept.Strings(3), "c");

  // texts added in order: each after the last, but one equal to the last in front of it
  TOwnedStringList<TNoObject> inOrder(true, TDuplicates::dupAccept);
  for (const char *s : {"a", "b", "c"}) {
    const int index = inOrder.Add(s);
    EXPECT_EQ(index, inOrder.Count() - 1) << s;
  }
  // Equal to the last entry c at index 2, so it takes that place and pushes c to 3; d then goes to
  // index 4.
  EXPECT_EQ(inOrder.Add("C"), 2);
  EXPECT_EQ(inOrder.Add("d"), 4);
  EXPECT_EQ(inOrder.Strings(3), "c");

  TOwnedStringList<TNoObject> ignore(true, TDuplicates::dupIgnore);
  EXPECT_EQ(ignore.Add("x"), 0);
  // A duplicate that is ignored returns -1, so a caller must not use the result of Add as an index
  // unchecked.
  EXPECT_EQ(ignore.Add("X"), -1);
  EXPECT_EQ(ignore.Count(), 1);

  TOwnedStringList<TNoObject> error(true, TDuplicates::dupError);
  error.Add("x");
  // The error is raised before the list changes, so the count stays at 1.
  EXPECT_THROW(error.Add("x"), std::runtime_error);
  EXPECT_EQ(error.Count(), 1);
  EXPECT_THROW(error.Strings(5), std::out_of_range);
  EXPECT_THROW(error.Delete(-1), std::out_of_range);
}

} // namespace
