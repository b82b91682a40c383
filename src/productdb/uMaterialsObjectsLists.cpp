// List texts of the materials dialogs: "name{number}" so that a chosen line leads back to
// its record.

#include "uDelphiFormat.h"
#include "uMaterialsObjects.h"
#include "uQelSingle.h"

#include <limits>

// With SortOnShortCode on, the code goes in front between bars, so sorting the texts sorts by it:
// name "Brick", number 12, code "BR" give "|BR|Brick{12}", otherwise "Brick{12}".
QString ProductListEntryText(const QString &name, int number, const QString &shortCode) {
  const QString prefix =
      QelSettings().SortOnShortCode ? QLatin1Char('|') + shortCode + QLatin1Char('|') : QString();
  return Format("%s%s%s%d%s", prefix, name, "{", number, "}");
}

// The number in braces is the position in UvalueProductsList, not a product id, so a line must be
// resolved with GetProductByIndex while the list keeps its order.
void FillProductListOfCategory(int categoryID, QStringList &target, bool activeOnly) {
  target.clear();
  for (int i = 0; i < UvalueProductsList.Count(); ++i) {
    const TUvalueProduct *p = UvalueProductsList[i];
    if (p->ProductCategory_ID == categoryID && (!activeOnly || p->Active))
      target.append(ProductListEntryText(p->Name, i, p->Shortcode));
  }
}

// Here the braces hold UProduct_ProdIDz, so a line leads back through FindProductByProdID.
// Inactive products are listed too.
void FillCategoryProductList(int categoryID, QStringList &target) {
  target.clear();
  for (int i = 0; i < UvalueProductsList.Count(); ++i) {
    const TUvalueProduct *p = UvalueProductsList[i];
    if (p->ProductCategory_ID == categoryID)
      target.append(ProductListEntryText(p->Name, p->UProduct_ProdIDz, p->Shortcode));
  }
}

// "Brick{-12}" gives -12. Missing or reversed braces and a text without leading digits give 0;
// reading stops at the first non-digit.
int GetListEntryID(const QString &text) {
  const int open = text.indexOf(QLatin1Char('{'));
  const int close = text.indexOf(QLatin1Char('}'));
  if (open < 0 || close <= open)
    return 0;
  const QString inner = text.mid(open + 1, close - open - 1);
  int i = 0;
  bool negative = false;
  if (i < inner.size() && inner[i] == QLatin1Char('-')) { // user product ids are negative
    negative = true;
    ++i;
  }
  // The wider type lets the limit check see the overflow before narrowing: 2147483648 returns 0.
  qint64 value = 0;
  for (; i < inner.size() && inner[i].isDigit() && inner[i].unicode() < 128; ++i) {
    value = value * 10 + (inner[i].unicode() - '0');
    if (value > std::numeric_limits<int>::max())
      return 0;
  }
  return int(negative ? -value : value);
}

bool IsUserEntry(const QString &text) {
  return GetListEntryID(text) > 99999;
}

bool IsManufacturerEntry(const QString &text) {
  return text.startsWith(QLatin1Char('$'));
}

// The decorations come off in the order they stand: "$|BR|#123#Brick{4}" becomes "Brick".
QString ProductListEntryDisplayName(const QString &text, bool withThickness) {
  QString s = text;
  const int brace = s.indexOf(QLatin1Char('{'));
  if (brace >= 1)
    s = s.left(brace);
  if (s.startsWith(QLatin1Char('$')))
    s.remove(0, 1);
  if (s.startsWith(QLatin1Char('|'))) {
    s.remove(0, 1);
    const int bar = s.indexOf(QLatin1Char('|'));
    if (bar >= 0)
      s.remove(0, bar + 1);
  }
  if (s.startsWith(QLatin1Char('#')) && s.size() >= 5 && s[4] == QLatin1Char('#'))
    s.remove(0, 5);
  if (withThickness) {
    // The number is used as a list position, so withThickness suits lines from
    // FillProductListOfCategory, not those carrying product ids.
    const int index = GetListEntryID(text);
    if (index >= 0 && index < UvalueProductsList.Count()) {
      const double thickness = UvalueProductsList[index]->Thickness;
      if (thickness != 0)
        s = Format("%s %0.2fmm", s, thickness);
    }
  }
  return s;
}

// A linear search: the first match wins, and an unknown id gives nullptr.
TUvalueProduct *FindProductByProdID(int id) {
  for (int i = 0; i < UvalueProductsList.Count(); ++i)
    if (UvalueProductsList[i]->UProduct_ProdIDz == id)
      return UvalueProductsList[i];
  return nullptr;
}

TUvalueProduct *GetProductByIndex(int index) {
  if (index < 0 || index >= UvalueProductsList.Count())
    return nullptr; // a caller's error; nil rather than a crash
  return UvalueProductsList[index];
}
