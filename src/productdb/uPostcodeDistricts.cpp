/*
 * Finds the first postcode district of the 2012 list for an outward code by a linear scan, and
 * derives from the products singleton a region, a country or a file's revision date, turning an
 * absent result into -1, an undefined country or 0.
 */
#include "uPostcodeDistricts.h"

#include "OlderProductTables.h"
#include "uDwellingInfoRules.h"
#include "uProductDatabasesSingle.h"

const TTable171PostcodeRegion2012 *FindPostcodeDistrict2012(const QString &OutwardCode) {
  TSingletonRef<TProductDatabasesSingle> products;
  // The check must come first: PostcodeRegions2012List raises EProductDatabasesError when the
  // lists have not been created.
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

const TTable171PostcodeRegion2012 *FindPostcodeRegion(const QString &Postcode) {
  return FindPostcodeDistrict2012(OutwardCode(Postcode));
}

TDateTime GetPCDBRevisionDate(int SAPVersion) {
  TSingletonRef<TProductDatabasesSingle> products;
  // Only 992 itself takes the 2012 file: 991 falls to the 2009 file and 993 to the SAP 10 file.
  const TDAT_FileInformation *file = SAPVersion > 992    ? products->PCDF10_Inf()
                                     : SAPVersion == 992 ? products->PCDF2012_Inf()
                                                         : products->PCDF2009_Inf();
  return file ? file->RevisionDate() : 0;
}

QString GetPCDBRevisionDateAsStr(int SAPVersion) {
  return DateToStr(GetPCDBRevisionDate(SAPVersion));
}
