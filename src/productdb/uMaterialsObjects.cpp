/*
 * Holds the shared lists and flags of the materials database, builds the keys the lists are sorted
 * by, and turns product values into display text according to layer kind. Loaders and editing code
 * use the same key functions, so an entry is found again only under a key built the same way.
 * Cloning depends on the ids already in the product list.
 */
#include "uMaterialsObjects.h"

#include "common.h"
#include "uDelphiFormat.h"
#include "uQelSingle.h"

#include <algorithm>
#include <limits>

TUvalueCategoriesList UvalueCategoriesList;
TUvalueProductsList UvalueProductsList;

bool CategoriesLoaded = false;
bool ProductsLoaded = false;
bool MaterialsDatabaseChanged = false;

TUvalueCategory::TUvalueCategory(bool NewUserCategory) : UserCategory(NewUserCategory) {}

QString CategoryKeyText(int Category_ID) {
  if (Category_ID < 0)
    return QString::number(Category_ID);
  // 42 becomes "0000042" and 100001 becomes "0100001"; without the zeros, text order would put
  // 100001 before 42. Negative ids stay unpadded and sort ahead of the others, as "-" comes before
  // the digits.
  return QString::number(Category_ID).rightJustified(7, QLatin1Char('0'));
}

TUvalueProduct::TUvalueProduct(bool NewUserProduct) : UserProduct(NewUserProduct) {}

std::unique_ptr<TUvalueProduct> TUvalueProduct::zCloneProduct(const TUvalueProduct &source) {
  // Copies every field, the user flag included, so a field added to the class is carried into
  // clones unless it is reset below.
  auto p = std::make_unique<TUvalueProduct>(source);
  p->Active = true;
  // With 12 as the highest user id the clone gets -13. The id is worked out from the list, so a
  // second clone made before this one is added would get the same number.
  p->UProduct_ProdIDz = -(HighestUserProductID() + 1);
  p->UProduct_MechanicalFastenerCorrectionDescription.clear();
  p->UProduct_Alpha = 0;
  p->UProduct_FastenerTC = 0;
  p->UProduct_Fastenerpm = 0;
  p->UProduct_mmsquFastenersxArea = 0;
  p->UProduct_FastenersRecess = 0;
  p->UProduct_UsePointThermalTransmittancez = false;
  p->UProduct_SourceStr.clear();
  p->UProduct_SourceIDs.clear();
  return p;
}

QString TUvalueProduct::GetKeyText() const {
  const QString code = QelSettings().SortOnShortCode ? Shortcode + QLatin1Char('|') : QString();
  // Gives "100001|Brick|102.500", or "100001|B1|Brick|102.500" when sorting on short code. Keys
  // made under one setting do not match entries stored under the other.
  return Format("%d|%s%s|%0.3f", ProductCategory_ID, code, Name, Thickness);
}

double TUvalueProduct::Getlambda() const {
  // Conductivity is the reciprocal of the stored resistivity: 25 mK/W gives 0.040.
  return Over(1.0, zThResV);
}

namespace {

const QString kHyphen = QStringLiteral("-");

bool IsOneOf(LayerTypes t, std::initializer_list<LayerTypes> kinds) {
  for (LayerTypes k : kinds)
    if (k == t)
      return true;
  return false;
}

// Large vapour values read better without decimals.
QString VapourText(double v) {
  return v < 100000 ? Format("%0.2f", v) : Format("%0.0f", v);
}

} // namespace

QString TUvalueProduct::GetmThicknessStr() const {
  const LayerTypes t = ProductType;
  // These kinds show a zero thickness as "0.0"; the kinds in the next test show a hyphen for it.
  if (IsOneOf(t, {id_Normal, id_BridgedFloorSlab, id_BridgedFloorSlabScreed}))
    return Format("%0.1f", GetmThickness());
  if (GetmThickness() != 0 &&
      IsOneOf(t, {id_Composite, id_UnVentedClearCavityz, id_LoftSpace, id_BridgedCavity,
                  id_VentedClearCavityz, id_TimberFloorDeck, id_FixedVPRes,
                  id_VentedClearCavity6946_2007, id_SlightlyVentedCavity6946_2007,
                  id_AuzSubfloorAirFilm}))
    return Format("%0.1f", GetmThickness());
  return kHyphen;
}

QString TUvalueProduct::GetlambdaStr() const {
  if (IsOneOf(ProductType, {id_Normal, id_BridgedFloorSlabScreed, id_FixedVPRes}))
    return Format("%0.3f", Getlambda());
  return kHyphen;
}

QString TUvalueProduct::GetResistanceStr() const {
  const int t = ProductType;
  if (t == id_ExtAirSurface || t == id_IntAirSurface)
    return GetResistance() != 0 ? Format("%0.3f", GetResistance()) : kHyphen;
  // The ranges follow the numbers in LayerTypes. Kinds 6 and 7 lie inside the first range but have
  // already returned above, where a zero gives a hyphen instead of "0.000".
  const bool shown = t == id_Normal || (t >= id_Composite && t <= id_LoftSpace) ||
                     (t >= id_BridgedCavity && t <= id_FixedVPRes) ||
                     (t >= id_VentedClearCavity6946_2007 && t <= id_AuzSubfloorAirFilm);
  return shown ? Format("%0.3f", GetResistance()) : kHyphen;
}

QString TUvalueProduct::GetVpResVStr() const {
  return ProductType == id_Normal ? VapourText(GetVpResV()) : kHyphen;
}

QString TUvalueProduct::GetVpResTStr() const {
  if (IsOneOf(ProductType, {id_Normal, id_Membrane, id_Composite, id_UnVentedClearCavityz,
                            id_BridgedCavity, id_VentedClearCavityz, id_FixedVPRes,
                            id_VentedClearCavity6946_2007, id_SlightlyVentedCavity6946_2007}))
    return VapourText(GetVpResT());
  return kHyphen;
}

int HighestUserProductID() {
  qint64 highest = 0;
  for (int i = 0; i < UvalueProductsList.Count(); ++i) {
    const TUvalueProduct *p = UvalueProductsList[i];
    // Widened before taking the absolute value, because the lowest 32-bit number has no positive
    // 32-bit counterpart.
    if (p->UserProduct)
      highest = std::max(highest, qAbs(qint64(p->UProduct_ProdIDz)));
  }
  // Kept one short of the top so that the next id can still be negated.
  return int(std::min<qint64>(highest, std::numeric_limits<int>::max() - 1));
}
