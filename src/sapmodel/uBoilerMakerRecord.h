#pragma once
// The manufacturer records: TBoilerMaker of the SAP 2001 boiler database (table 102 of
// bedf.dat) and TBoilerMaker2005 of the 2005 and later product databases (table 102 or 301,
// format 207). A dwelling keeps the maker of its boiler and of its mechanical ventilation
// product as such a record, rebuilt from the line alone (the tables carry no header for it).

#include "OlderProductRecords.h"

#include <QString>
#include <cstdint>

class TBoilerMaker : public TProductLineRecord {
public:
  // Never raises: an index that does not read is -1.
  explicit TBoilerMaker(const QString &StringToParse);
  // A blank record.
  TBoilerMaker() = default;

  QString OriginalStr;
  std::int32_t Index = 0;
  QString Name;
  QString addr1, addr2, addr3, addr4, addr5, addr6, addr7, addr8;
  QString tel;
  QString URL;
};

class TBoilerMaker2005 : public TProductLineRecord {
public:
  // An empty line gives an empty record. Never raises: an index that does not read is -1.
  explicit TBoilerMaker2005(const QString &StringToParse);
  TBoilerMaker2005() = default;

  QString OriginalStr;
  std::int32_t Index = 0;
  QString Name;
  QString addr1, addr2, addr3, addr4, addr5, addr6, addr7, addr8;
  QString tel;
  QString URL;
  QString AmmendDate;
};
