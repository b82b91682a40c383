/*
 * Gives a test empty materials lists and fills them with objects built in memory, so nothing is
 * loaded from a database. SetUp() takes a reference to TUvalueSingle that keeps the lists alive
 * until TearDown() lets it go. Tests add categories and products, then drive the window's list
 * boxes by their text. The pointers the add methods return are not owning and last only as long as
 * the list keeps the object.
 */
#pragma once
// Categories and products put straight into the materials lists, for the materials-database
// window tests.

#include "UvalueDialogTestHelpers.h"
#include "uPromptService.h"
#include "uSingle.h"

#include <QListWidget>
#include <memory>
#include <optional>

namespace matdbtest {

class MaterialsDatabaseTest : public uidlgtest::DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Held for the test: the last reference to go empties the lists.
    FUvalueSingle.emplace();
    MaterialsDatabaseChanged = false;
  }
  void TearDown() override {
    MaterialsDatabaseChanged = false;
    // Cleared along with the lists, so the next test does not take them for loaded.
    CategoriesLoaded = false;
    ProductsLoaded = false;
    FUvalueSingle.reset();
    DialogTest::TearDown();
  }
  static TUvalueCategory *AddCategory(int id, const QString &name, bool user = false, int group = 0,
                                      int region = 0) {
    auto c = std::make_unique<TUvalueCategory>(user);
    c->Category_ID = id;
    c->CategoryName = name;
    c->zGroupID = group;
    c->CategoryRegion_ID = region;
    TUvalueCategory *raw = c.get();
    EXPECT_GE(UvalueCategoriesList.Add(CategoryKeyText(id), c), 0);
    return raw;
  }
  static TUvalueProduct *AddProduct(int category, const QString &name, double mm = 10,
                                    bool active = true, const QString &code = QString()) {
    // The flag follows from the category number: 99999 passes false, 100000 passes true.
    auto p = std::make_unique<TUvalueProduct>(category > 99999);
    p->ProductCategory_ID = category;
    p->Name = name;
    p->Thickness = mm;
    p->Shortcode = code;
    p->ProductType = id_Normal;
    p->zThResV = 5;
    p->Active = active;
    TUvalueProduct *raw = p.get();
    EXPECT_GE(UvalueProductsList.Add(p->GetKeyText(), p), 0);
    return raw;
  }
  static int ProductsOf(int category) {
    int n = 0;
    for (int i = 0; i < UvalueProductsList.Count(); ++i)
      n += UvalueProductsList[i]->ProductCategory_ID == category;
    return n;
  }
  static QStringList Texts(const QListWidget *lb) {
    QStringList out;
    for (int i = 0; i < lb->count(); ++i)
      out << lb->item(i)->text();
    return out;
  }
  // Gives the first exact match, or -1, which Choose() turns into false without touching the
  // selection.
  static int RowOf(const QListWidget *lb, const QString &text) {
    for (int i = 0; i < lb->count(); ++i)
      if (lb->item(i)->text() == text)
        return i;
    return -1;
  }
  static bool Choose(QListWidget *lb, const QString &text) {
    const int row = RowOf(lb, text);
    if (row < 0)
      return false;
    lb->setCurrentRow(row);
    return true;
  }

  std::optional<TSingletonRef<TUvalueSingle>> FUvalueSingle;
  TRecordingPromptService FPrompts;
  TScopedPromptService FPromptScope{&FPrompts};
};

} // namespace matdbtest
