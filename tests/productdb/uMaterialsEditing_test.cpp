/*
 * Checks the editing operations on the global category and product lists: choosing new ids,
 * cloning, deleting a category with its products, and filing a product under a changed key. The
 * fixture empties both lists before and after each test. Its helpers build an entry, hand it to
 * the list under its key text and return a plain pointer, through which the tests then read or
 * change the stored entry.
 */
#include "uMaterialsEditing.h"
#include "uMaterialsObjects.h"
#include "uQelSingle.h"

#include <gtest/gtest.h>
#include <set>

namespace {

class MaterialsEditingTest : public ::testing::Test {
protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Also called within a test, where a table of cases needs empty lists for each row.
  static void Reset() {
    UvalueProductsList.Clear();
    UvalueCategoriesList.Clear();
    QelSettings().SortOnShortCode = false;
  }
  static TUvalueCategory *AddCategory(int id, bool user, const QString &name = "Cat") {
    auto c = std::make_unique<TUvalueCategory>(user);
    c->Category_ID = id;
    c->CategoryName = name;
    // Taken before Add, which receives the unique_ptr itself and may empty it. The list then owns
    // the object, so the pointer is good only while the entry stays there.
    TUvalueCategory *raw = c.get();
    EXPECT_GE(UvalueCategoriesList.Add(CategoryKeyText(id), c), 0);
    return raw;
  }
  static TUvalueProduct *AddProduct(int category, const QString &name, double mm = 0, int id = 0) {
    // The user flag follows from the category id: 100000 and above counts as the user's.
    auto p = std::make_unique<TUvalueProduct>(category > 99999);
    p->ProductCategory_ID = category;
    p->Name = name;
    p->Thickness = mm;
    p->UProduct_ProdIDz = id;
    TUvalueProduct *raw = p.get();
    // The key is built from the fields, so they must be set before this line. A negative result
    // would mean that the list refused the entry.
    EXPECT_GE(UvalueProductsList.Add(p->GetKeyText(), p), 0);
    return raw;
  }
  static int CountOf(int category) {
    int n = 0;
    for (int i = 0; i < UvalueProductsList.Count(); ++i)
      n += UvalueProductsList[i]->ProductCategory_ID == category;
    return n;
  }
};

// A new id is one above the highest held of its kind: 100007 gives 100008 and 2450 gives 2451.
// Without any of that kind, numbering starts at 100001 for the user and at 1 for the system.
TEST_F(MaterialsEditingTest, NewCategoryIDsByKind) {
  struct Case {
    std::vector<std::pair<int, bool>> held;
    int user, system;
  };
  const Case cases[] = {
      {{{12, false}, {2450, false}, {100001, true}, {100007, true}}, 100008, 2451},
      {{{12, false}, {2450, false}}, 100001, 2451},
      {{}, 100001, 1},
      // A user-flagged category below 100000 does not count towards the system ids.
      {{{5000, true}, {300, false}}, 100001, 301},
  };
  for (const Case &c : cases) {
    Reset();
    for (const auto &[id, user] : c.held)
      AddCategory(id, user);
    EXPECT_EQ(NewCategoryID(true), c.user);
    EXPECT_EQ(NewCategoryID(false), c.system);
  }
}

TEST_F(MaterialsEditingTest, CloneNamesTakeTheSmallestFreeNumber) {
  AddCategory(100001, true);
  const TUvalueProduct *board = AddProduct(100001, "Board", 12.5);
  const TUvalueProduct *first = CloneProductInList(*board);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name, "Copy (1) of Board");
  const TUvalueProduct *second = CloneProductInList(*board);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Name, "Copy (2) of Board");
  // The prefix goes before the whole name, so cloning a clone nests it instead of counting on to
  // "Copy (3)".
  const TUvalueProduct *third = CloneProductInList(*first);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->Name, "Copy (1) of Copy (1) of Board");
  // The number is free per key: the same name at another thickness does not take it.
  const TUvalueProduct *thick = AddProduct(100001, "Board", 15);
  EXPECT_EQ(CloneProductInList(*thick)->Name, "Copy (1) of Board");
  // Clones are the user's new entries with ids of their own.
  EXPECT_TRUE(first->Active);
  // Clone ids are negative, which keeps them apart from the positive ids of the shipped products.
  EXPECT_LT(first->UProduct_ProdIDz, 0);
  EXPECT_NE(first->UProduct_ProdIDz, second->UProduct_ProdIDz);
}

TEST_F(MaterialsEditingTest, DeletingACategoryTakesItsProductsOnly) {
  AddCategory(100001, true);
  AddCategory(100002, true);
  // Twelve neighbouring entries: a loop that skipped the next one after each removal would leave
  // some behind.
  for (int i = 0; i < 12; ++i)
    AddProduct(100001, QString("P%1").arg(i));
  AddProduct(100002, "Kept");
  // The result counts the products removed, without the category itself; an id that is not held
  // gives -1, as checked at the end.
  EXPECT_EQ(DeleteCategoryWithProducts(100001), 12);
  EXPECT_EQ(UvalueCategoriesList.IndexOf(CategoryKeyText(100001)), -1);
  EXPECT_EQ(UvalueProductsList.Count(), 1);
  EXPECT_EQ(UvalueProductsList[0]->Name, "Kept");
  EXPECT_EQ(DeleteCategoryWithProducts(4242), -1);
}

TEST_F(MaterialsEditingTest, CloningACategoryClonesEveryProductUnderTheNewId) {
  TUvalueCategory *source = AddCategory(100003, true, "Mine");
  source->CategoryNotes = "line 1\nline 2";
  source->CategoryImageName = "logo.jpg";
  source->zGroupID = 3;
  // Holds the highest user id, so the clone must get 100010 and not 100004, the number after its
  // source.
  AddCategory(100009, true);
  AddProduct(100003, "Alpha", 10, -1);
  AddProduct(100003, "Beta", 20, -2);
  AddProduct(100009, "Other", 5, -3);
  TUvalueCategory *clone = CloneCategoryWithProducts(*source, " Copy ", 2);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Category_ID, 100010);
  EXPECT_EQ(clone->CategoryName, " Copy "); // untrimmed, as typed
  EXPECT_EQ(clone->CategoryRegion_ID, 2);
  // The group is reset, while notes and image name are carried over from the source.
  EXPECT_EQ(clone->zGroupID, 0);
  EXPECT_TRUE(clone->UserCategory);
  EXPECT_EQ(clone->CategoryNotes, "line 1\nline 2");
  EXPECT_EQ(clone->CategoryImageName, "logo.jpg");
  EXPECT_EQ(CountOf(100003), 2);
  EXPECT_EQ(CountOf(100010), 2);
  std::set<int> ids;
  for (int i = 0; i < UvalueProductsList.Count(); ++i)
    ids.insert(UvalueProductsList[i]->UProduct_ProdIDz);
  // Three originals with ids -1 to -3 and two clones; a copied id would leave fewer than five in
  // the set.
  EXPECT_EQ(ids.size(), 5u) << "every clone needs an id of its own";
}

TEST_F(MaterialsEditingTest, RekeyKeepsTheListInKeyOrderAndRefusesAHeldKey) {
  AddCategory(100001, true);
  TUvalueProduct *a = AddProduct(100001, "Aaa", 10);
  AddProduct(100001, "Mmm", 10);
  // Changing the name does not move the entry: the list still files it under the old key until
  // RekeyProduct runs.
  a->Name = "Zzz";
  ASSERT_TRUE(RekeyProduct(a));
  EXPECT_EQ(UvalueProductsList.IndexOfObject(a), 1);
  EXPECT_EQ(UvalueProductsList.IndexOf(a->GetKeyText()), 1);
  a->Name = "Mmm";
  // The second argument leaves the product itself out of the search, so only another holder of the
  // key counts.
  EXPECT_TRUE(ProductKeyHeldByOther(a->GetKeyText(), a));
  EXPECT_FALSE(RekeyProduct(a));
  // A refused rekey must not drop the product from the list.
  EXPECT_EQ(UvalueProductsList.Count(), 2);
}

} // namespace
