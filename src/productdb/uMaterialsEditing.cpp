/*
 * Changes the two process-wide lists on behalf of the dialogs, keeping stored keys in step with
 * the records. A product's key is built from its own fields, so a clone gets its final name and
 * category before it is added, and an edited product goes through RekeyProduct. Add takes
 * ownership on success alone; the raw pointers handed out stay valid while the list holds the
 * record.
 */
#include "uMaterialsEditing.h"

#include "uDelphiFormat.h"
#include "uMaterialsObjects.h"

#include <algorithm>
#include <memory>

int NewCategoryID(bool UserCategory) {
  if (UserCategory) {
    // The list runs in id order, so its last category holds the highest id.
    const int last = UvalueCategoriesList.IsEmpty()
                         ? 0
                         : UvalueCategoriesList[UvalueCategoriesList.Count() - 1]->Category_ID;
    // A last id of 45 gives 100001, and a last id of 100007 gives 100008.
    return last < 100000 ? 100001 : last + 1;
  }
  int highest = 0;
  for (int i = 0; i < UvalueCategoriesList.Count(); ++i) {
    const TUvalueCategory *c = UvalueCategoriesList[i];
    if (!c->UserCategory)
      highest = std::max(highest, c->Category_ID);
  }
  return highest + 1;
}

int DeleteCategoryWithProducts(int Category_ID) {
  const int ci = UvalueCategoriesList.IndexOf(CategoryKeyText(Category_ID));
  if (ci < 0)
    return -1;
  int removed = 0;
  // Runs backwards, so that a deletion does not shift the entries still to be looked at.
  for (int i = UvalueProductsList.Count() - 1; i >= 0; --i)
    if (UvalueProductsList[i]->ProductCategory_ID == Category_ID) {
      UvalueProductsList.Delete(i);
      ++removed;
    }
  UvalueCategoriesList.Delete(ci);
  return removed;
}

TUvalueCategory *CloneCategoryWithProducts(const TUvalueCategory &Source, const QString &Name,
                                           int Region) {
  const int sourceID = Source.Category_ID;
  auto c = std::make_unique<TUvalueCategory>(Source.UserCategory);
  c->Category_ID = NewCategoryID(Source.UserCategory);
  c->CategoryName = Name;
  c->CategoryRegion_ID = Region;
  c->zGroupID = 0;
  c->CategoryNotes = Source.CategoryNotes;
  c->CategoryImageName = Source.CategoryImageName;
  const int newID = c->Category_ID;
  TUvalueCategory *raw = c.get();
  // Add empties c on success, which is why raw was taken before; on refusal c still owns the
  // category and frees it.
  if (UvalueCategoriesList.Add(CategoryKeyText(newID), c) < 0)
    return nullptr;

  // Collect first: adding the clones moves the sources within the list.
  std::vector<const TUvalueProduct *> sources;
  for (int i = 0; i < UvalueProductsList.Count(); ++i)
    if (UvalueProductsList[i]->ProductCategory_ID == sourceID)
      sources.push_back(UvalueProductsList[i]);
  // Each clone is added before the next is made, so that each takes the next free id.
  for (const TUvalueProduct *p : sources) {
    auto clone = TUvalueProduct::zCloneProduct(*p);
    clone->ProductCategory_ID = newID;
    // The key begins with the category id, so it is built after the clone has its new one.
    const QString key = clone->GetKeyText();
    UvalueProductsList.Add(key, clone);
  }
  return raw;
}

QString FreeCopyName(const TUvalueProduct &Source) {
  // A whole copy is probed because category, thickness and perhaps short code are in the key too:
  // "Copy (1) of Brick" may be free at 100 mm but taken at 50 mm.
  TUvalueProduct probe = Source;
  for (int n = 1;; ++n) {
    probe.Name = Format("Copy (%d) of %s", n, Source.Name);
    if (UvalueProductsList.IndexOf(probe.GetKeyText()) < 0)
      return probe.Name;
  }
}

TUvalueProduct *CloneProductInList(const TUvalueProduct &Source) {
  auto clone = TUvalueProduct::zCloneProduct(Source);
  clone->Name = FreeCopyName(Source);
  TUvalueProduct *raw = clone.get();
  if (UvalueProductsList.Add(clone->GetKeyText(), clone) < 0)
    return nullptr;
  return raw;
}

bool ProductKeyHeldByOther(const QString &Key, const TUvalueProduct *Self) {
  const int i = UvalueProductsList.IndexOf(Key);
  return i >= 0 && UvalueProductsList[i] != Self;
}

bool RekeyProduct(TUvalueProduct *Product) {
  const int at = UvalueProductsList.IndexOfObject(Product);
  if (at < 0)
    return false;
  const QString key = Product->GetKeyText();
  // The list keeps the key the product was added under, which shows whether an edit changed it.
  // This test sees case, while the lookup does not: "brick" renamed "Brick" passes on, finds
  // itself, and is stored again under the new spelling.
  if (UvalueProductsList.Strings(at) == key)
    return true;
  if (ProductKeyHeldByOther(key, Product))
    return false;
  // Taken out and added again, since the list is searched by halving and needs its keys in order.
  // The check above comes first because a refused Add would destroy the extracted product here.
  std::unique_ptr<TUvalueProduct> held = UvalueProductsList.Extract(at);
  return UvalueProductsList.Add(key, held) >= 0;
}
