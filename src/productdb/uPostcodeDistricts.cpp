#include "uPostcodeDistricts.h"

#include "OlderProductTables.h"
#include "uDwellingInfoRules.h"
#include "uProductDatabasesSingle.h"

const TTable171PostcodeRegion2012 *FindPostcodeDistrict2012(const QString &OutwardCode) {
  TSingletonRef<TProductDatabasesSingle> products;
  if (!products->PCDBListsCreated())
    return nullptr;
  const TProductList &table = products->PostcodeRegions2012List();
  for (int i = 0; i < table.Count(); ++i)
    if (const auto *d = table.ItemAs<TTable171PostcodeRegion2012>(i);
        d && d->OutwardCode() == OutwardCode)
      return d;
  return nullptr;
}

int GetPostcodeRegionIndex(const QString &OutwardCode) {
  const TTable171PostcodeRegion2012 *d = FindPostcodeDistrict2012(OutwardCode);
  return d ? d->Region : -1;
}

Countries GetPostcodeRegionCountry(const QString &OutwardCode) {
  const TTable171PostcodeRegion2012 *d = FindPostcodeDistrict2012(OutwardCode);
  return d ? PCDBCountryToCountry(d->Country) : id_UndefinedCountry;
}
