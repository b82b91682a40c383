#pragma once
// The MVHR duct record of the product-characteristics database (table 341: "$341,441" of the
// 2012 database, "$341,442" of the SAP 10 one; both share one line layout). The dwelling holds
// the chosen duct as this record and its line; the EPC XML carries the duct's index.

#include "OlderProductRecords.h"

#include <QString>
#include <cstdint>

class TMVHRDuct_2012 : public TProductRecordHead {
public:
  // An empty line gives an empty record. Never raises: a number that does not read is -1.
  TMVHRDuct_2012(const QString &Table, const QString &PassedStringToParse);
  // An empty record: how a dwelling holds the absence of a duct.
  TMVHRDuct_2012() = default;

  QString TableStr;
  std::int32_t MVHR_StatusFlag = 0;
  QString ManuName;
  // 1 flexible, 2 rigid, 3 semi-rigid.
  std::int32_t DuctType = 0;
};
