/*
 * Checks the texts in which products and categories appear in lists, how those texts are read
 * back, and how a product's values are shown for each layer type. A list text can carry a short
 * code in front and a number in braces at the end, and that number is a list index or a product id
 * depending on the function that filled the list. The fixture resets the global product list and
 * the short code setting around each test. The value texts need neither, as they come from
 * separate product objects.
 */
#include "uMaterialsObjects.h"
#include "uQelSingle.h"

#include <gtest/gtest.h>

namespace {

class MaterialsListTextsTest : public ::testing::Test {
protected:
  void SetUp() override {
    UvalueProductsList.Clear();
    QelSettings().SortOnShortCode = false;
  }
  void TearDown() override {
    UvalueProductsList.Clear();
    QelSettings().SortOnShortCode = false;
  }
  TUvalueProduct *Add(int category, const QString &name, double thickness, int id,
                      bool active = true) {
    auto p = std::make_unique<TUvalueProduct>(category > 99999);
    p->ProductCategory_ID = category;
    p->Name = name;
    p->Thickness = thickness;
    p->UProduct_ProdIDz = id;
    p->Active = active;
    TUvalueProduct *raw = p.get();
    // The key is taken while p still owns the product, because Add receives the unique_ptr and may
    // empty it.
    const QString key = p->GetKeyText();
    EXPECT_GE(UvalueProductsList.Add(key, p), 0);
    return raw;
  }
};

TEST_F(MaterialsListTextsTest, ShortCodeListTextAndDisplayName) {
  QelSettings().SortOnShortCode = true;
  // The short code is written only while sorting by it is switched on; with the setting off the
  // same call gives "Board{12}".
  EXPECT_EQ(ProductListEntryText("Board", 12, "B7"), "|B7|Board{12}");
  EXPECT_EQ(ProductListEntryDisplayName("|B7|Board{12}", false), "Board");
  QelSettings().SortOnShortCode = false;
  EXPECT_EQ(ProductListEntryText("Board", 12, "B7"), "Board{12}");
}

TEST_F(MaterialsListTextsTest, DisplayNameWithThicknessUsesTheListIndex) {
  for (int i = 0; i < 13; ++i)
    Add(1, QString("P%1").arg(i, 2, 10, QChar('0')), i == 12 ? 25 : 0, i);
  // The padded names P00 to P12 keep key order equal to insertion order; unpadded, P10 would sort
  // before P2. This confirms that the thick product really is at index 12.
  ASSERT_EQ(UvalueProductsList[12]->Thickness, 25);
  // The 12 in braces selects the product whose thickness is added. The name comes from the text,
  // so it stays "Board" although that product is called P12.
  EXPECT_EQ(ProductListEntryDisplayName("|B7|Board{12}", true), "Board 25.00mm");
  EXPECT_EQ(ProductListEntryDisplayName("Board{3}", true), "Board");  // thickness 0
  EXPECT_EQ(ProductListEntryDisplayName("Board{99}", true), "Board"); // no such index
}

struct TDisplayCase {
  const char *text;
  const char *display;
  int id;
  bool user;
  bool manufacturer;
};

// A leading '$' marks a manufacturer and is not displayed, but after a short code it is ordinary
// text. An id above 99999 marks a user entry. Leading digits in the braces are enough, so "12ab"
// reads as 12, while "x1" and a number too large for an int read as 0.
TEST_F(MaterialsListTextsTest, ReadersOfTheListTexts) {
  const TDisplayCase cases[] = {
      {"$Acme Insulation{100004}", "Acme Insulation", 100004, true, true},
      {"Generic{99999}", "Generic", 99999, false, false},
      {"No braces", "No braces", 0, false, false},
      {"{12}Leading brace", "{12}Leading brace", 12, false, false},
      {"#AB1#Coded name{5}", "Coded name", 5, false, false},
      {"#AB1Not coded{5}", "#AB1Not coded", 5, false, false},
      {"|Z9|$Odd{7}", "$Odd", 7, false, false},
      {"|unclosed code{7}", "unclosed code", 7, false, false},
      {"Mine{-8}", "Mine", -8, false, false},
      {"Bad{x1}", "Bad", 0, false, false},
      {"Digits{12ab}", "Digits", 12, false, false},
      {"Reversed}{3", "Reversed}", 0, false, false},
      {"Huge{99999999999}", "Huge", 0, false, false},
  };
  for (const TDisplayCase &c : cases) {
    EXPECT_EQ(ProductListEntryDisplayName(c.text, false), c.display) << c.text;
    EXPECT_EQ(GetListEntryID(c.text), c.id) << c.text;
    EXPECT_EQ(IsUserEntry(c.text), c.user) << c.text;
    EXPECT_EQ(IsManufacturerEntry(c.text), c.manufacturer) << c.text;
  }
}

TEST_F(MaterialsListTextsTest, FillListsOfACategory) {
  // Keys sort by category first, so "Other" gets index 0 although it is added second, and Alpha
  // and Beta follow at 1 and 2.
  Add(2, "Alpha", 10, 31);
  Add(1, "Other", 10, 32);
  Add(2, "Beta", 10, 33, false);
  // The old content shows that filling replaces the target instead of appending to it.
  QStringList target{"stale"};
  FillProductListOfCategory(2, target, false);
  EXPECT_EQ(target, (QStringList{"Alpha{1}", "Beta{2}"})); // list indexes
  FillProductListOfCategory(2, target, true);
  EXPECT_EQ(target, QStringList{"Alpha{1}"});
  // This variant has no active filter, so Beta is listed although it is inactive.
  FillCategoryProductList(2, target);
  EXPECT_EQ(target, (QStringList{"Alpha{31}", "Beta{33}"})); // product ids
  EXPECT_EQ(FindProductByProdID(33)->Name, "Beta");
  EXPECT_EQ(FindProductByProdID(34), nullptr);
  EXPECT_EQ(GetProductByIndex(0)->Name, "Other");
  // Index 3 is one past the last product and gives null, as an unknown product id does above.
  EXPECT_EQ(GetProductByIndex(3), nullptr);
}

struct TValueTextCase {
  LayerTypes type;
  double thickness, resistivity, resistance, vpResV, vpResT;
  const char *thicknessStr, *lambdaStr, *resistanceStr, *vpResVStr, *vpResTStr;
};

// A dash stands for a value that is not shown for the layer type, even if one is set: the membrane
// hides its 0.2 thickness. A composite shows its thickness only when it is not zero. Vapour values
// of 150000 and 250000 appear without decimals, while 99999.5 still has two.
TEST(MaterialsValueTexts, ByLayerKind) {
  const TValueTextCase cases[] = {
      {id_Normal, 100, 25, 0, 12.345, 150000, "100.0", "0.040", "0.000", "12.35", "150000"},
      {id_Normal, 0, 0, 2.5, 250000, 99999.5, "0.0", "0.000", "2.500", "250000", "99999.50"},
      {id_IntAirSurface, 0, 0, 0.13, 0, 0, "-", "-", "0.130", "-", "-"},
      {id_IntAirSurface, 0, 0, 0, 0, 0, "-", "-", "-", "-", "-"},
      {id_ExtAirSurface, 0, 0, 0.04, 0, 0, "-", "-", "0.040", "-", "-"},
      {id_Membrane, 0.2, 0, 0, 0, 250, "-", "-", "-", "-", "250.00"},
      {id_Composite, 0, 0, 0.5, 0, 1, "-", "-", "0.500", "-", "1.00"},
      {id_Composite, 20, 0, 0.5, 0, 1, "20.0", "-", "0.500", "-", "1.00"},
      {id_LoftSpace, 0, 0, 0.2, 0, 0, "-", "-", "0.200", "-", "-"},
      {id_VariableLayer, 50, 10, 1, 1, 1, "-", "-", "-", "-", "-"},
      {id_BridgedFloorSlab, 0, 0, 0.1, 0, 0, "0.0", "-", "0.100", "-", "-"},
      {id_BridgedFloorSlabScreed, 65, 1 / 1.15, 0.057, 100, 6.5, "65.0", "1.150", "0.057", "-",
       "-"},
      {id_FixedVPRes, 5, 5, 0.001, 0, 50, "5.0", "0.200", "0.001", "-", "50.00"},
      {id_LayerList, 5, 5, 1, 1, 1, "-", "-", "-", "-", "-"},
      {id_TapperedLayer, 5, 5, 1, 1, 1, "-", "-", "-", "-", "-"},
      {id_SlightlyVentedCavity6946_2007, 25, 0, 0.09, 0, 0.1, "25.0", "-", "0.090", "-", "0.10"},
      {id_AuzSubfloorAirFilm, 0, 0, 0.18, 0, 0, "-", "-", "0.180", "-", "-"},
  };
  for (const TValueTextCase &c : cases) {
    // A new product for each row, so no value carries over from the layer type before.
    TUvalueProduct p(false);
    p.ProductType = c.type;
    p.Thickness = c.thickness;
    // The conductivity text is the reciprocal of this value: 25 gives "0.040" and 1 / 1.15 gives
    // "1.150". For a normal layer 0 gives "0.000", so zero must not be divided by.
    p.zThResV = c.resistivity;
    p.ThResT = c.resistance;
    p.VpResV = c.vpResV;
    p.VpResT = c.vpResT;
    EXPECT_EQ(p.GetmThicknessStr(), c.thicknessStr) << int(c.type);
    EXPECT_EQ(p.GetlambdaStr(), c.lambdaStr) << int(c.type);
    EXPECT_EQ(p.GetResistanceStr(), c.resistanceStr) << int(c.type);
    EXPECT_EQ(p.GetVpResVStr(), c.vpResVStr) << int(c.type);
    EXPECT_EQ(p.GetVpResTStr(), c.vpResTStr) << int(c.type);
    EXPECT_EQ(p.GetLayerType(), c.type);
  }
}

} // namespace
