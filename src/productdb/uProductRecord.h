#pragma once
// One entry of a product list: the product as its table text and raw line, with the few fields
// the lists and lookups need (index, model, maker name), and the record the line becomes. The
// record of the SAP data model's class is built when the entry is made, so a line that its
// class refuses never enters a list; RecordClass says which class that is. Every class has its
// record, the makers, the SAP 2001 boiler, the tariff, climate and cost tables included.

#include "OlderProductRecords.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>

// Raised for a line the product's record class refuses; the text says why.
class EProductLineError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The record class a list entry stands for.
enum class TProductRecordClass : std::uint8_t {
  TBoilerMaker,
  TBoilerMaker2005,
  TBoiler,
  TBoiler2005,
  TBoiler2009,
  TBoilerSap10,
  TCentralMEV_MVHR,
  TCentralMEV_MVHR_2009,
  TCentralMEV_MVHR_SAP10,
  TDeCentralMEV,
  TDeCentralMEV_2009,
  TDeCentralMEV_SAP10,
  TMVHRDuct_2012,
  TMVInUseFactor,
  TFGHR,
  TWWHR,
  THeatPump2009,
  THeatPumpSAP10,
  THeatingControl,
  THeatingControlSAP10,
  TComHeatingNetwork,
  TComHeatingNetwork_DB_SAP10,
  TTable191Fuel2005,
  TTable181Cost,
  TTable171PostcodeRegion,
  TTable171PostcodeRegion2012,
};

// "TBoiler2009" for TProductRecordClass::TBoiler2009 and so on.
QString ProductRecordClassName(TProductRecordClass RecordClass);

class TProductRecord {
public:
  // Table is the code and format joined by a comma ("$105,210"), empty for the classes built
  // from the line alone. Builds the record of the class and takes Index, Model and Name from it
  // (0, empty, empty where the class has none). Raises EProductLineError when the class
  // refuses the line.
  TProductRecord(TProductRecordClass RecordClass, const QString &Table, const QString &Line);
  // The same entry, made with its record in one allocation instead of two: what a load makes
  // for each of its thousands of lines. Raises as the constructor does.
  static std::unique_ptr<TProductRecord> Make(TProductRecordClass RecordClass, const QString &Table,
                                              const QString &Line);
  virtual ~TProductRecord();
  TProductRecord(const TProductRecord &) = delete;
  TProductRecord &operator=(const TProductRecord &) = delete;

  TProductRecordClass RecordClass() const { return FRecordClass; }
  const QString &TableStr() const { return *FTable; }
  const QString &OriginalStr() const { return *FOriginal; }
  // Product (or manufacturer) index; -1 when the field does not read as a whole number.
  int Index() const { return FIndex; }
  // Model name; empty for the classes without one.
  const QString &Model() const { return *FModelText; }
  // Manufacturer name of the maker records; empty otherwise.
  const QString &Name() const { return FName; }

  // The record of the line, owned by this entry; never null.
  TProductLineRecord *Record() const { return FRecord; }
  // The record as its class (or a base of it); null when it is not one.
  template <class T> T *As() const { return dynamic_cast<T *>(FRecord); }

protected:
  // For an entry that holds its record itself; Attach then points the entry at it.
  explicit TProductRecord(TProductRecordClass RecordClass) : FRecordClass(RecordClass) {}
  template <class T> void Attach(T &Record, const QString &Table);

private:
  TProductRecordClass FRecordClass;
  int FIndex = 0;
  // The texts a record does not keep. A record keeps its table header, line and model itself,
  // and the accessors give those (they point into the record) rather than copies.
  QString FTableStr;
  QString FOriginalStr;
  QString FModel;
  QString FName;
  const QString *FTable = &FTableStr;
  const QString *FOriginal = &FOriginalStr;
  const QString *FModelText = &FModel;
  TProductLineRecord *FRecord = nullptr;
  // The record when it was allocated on its own; null when it lives in the entry (Make).
  std::unique_ptr<TProductLineRecord> FOwnedRecord;
};
