/*
 * Splits a manufacturer line into its index, name, address and contact texts. One field list, a
 * template over the record type, serves both classes, and the 2005 one adds AmmendDate at the end.
 */
#include "uBoilerMakerRecord.h"

#include "ProductRecordFields.h"

namespace {

using namespace productfields;
// Both maker layouts: the index, the name, eight address lines, telephone and web address.
template <class BM>
constexpr TFieldRow<BM> MakerNameAndAddress[] = {
    {fkInt, &BM::Index},  {fkText, &BM::Name},  {fkText, &BM::addr1}, {fkText, &BM::addr2},
    {fkText, &BM::addr3}, {fkText, &BM::addr4}, {fkText, &BM::addr5}, {fkText, &BM::addr6},
    {fkText, &BM::addr7}, {fkText, &BM::addr8}, {fkText, &BM::tel},   {fkText, &BM::URL},
};

using BM = TBoilerMaker2005;

constexpr TFieldRow<BM> MakerFields[] = {
    MakerNameAndAddress<BM>,
    {fkText, &BM::AmmendDate},
};

} // namespace

TBoilerMaker2005::TBoilerMaker2005(const QString &StringToParse) {
  OriginalStr = StringToParse;
  // Returning here keeps Index at the 0 of a blank record; an index that is parsed but does not
  // read becomes -1.
  if (StringToParse.isEmpty())
    return;
  TFieldCursor f(StringToParse);
  ReadFields(f, MakerFields, *this);
}

TBoilerMaker::TBoilerMaker(const QString &StringToParse) {
  OriginalStr = StringToParse;
  if (StringToParse.isEmpty())
    return;
  TFieldCursor f(StringToParse);
  ReadFields(f, MakerNameAndAddress<TBoilerMaker>, *this);
}
