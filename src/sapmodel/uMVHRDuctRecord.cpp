/*
 * Fills a duct record from one product line: a field cursor walks the line while a constant table
 * names the member that takes each field, in line order.
 */
#include "uMVHRDuctRecord.h"

#include "ProductRecordFields.h"

namespace {

using namespace productfields;
using MD = TMVHRDuct_2012;

constexpr TFieldRow<MD> DuctFields[] = {
    IndexAndManuRef<MD>,  {fkInt, &MD::MVHR_StatusFlag}, {fkText, &MD::Updated},
    ManuNameAndModel<MD>, {fkInt, &MD::DuctType},
};

} // namespace

TMVHRDuct_2012::TMVHRDuct_2012(const QString &Table, const QString &PassedStringToParse) {
  TableStr = Table;
  OriginalStr = PassedStringToParse;
  // Table name and line are already stored here; the remaining fields keep their defaults.
  if (PassedStringToParse.isEmpty())
    return;
  TFieldCursor f(PassedStringToParse);
  ReadFields(f, DuctFields, *this);
}
