#include "uProductRecord.h"

#include "Sap10ProductRecords.h"
#include "common.h"
#include "uBoiler2009.h"

namespace {

using C = TProductRecordClass;

bool TableIsOneOf(const QString &Table, std::initializer_list<const char *> Tables) {
  for (const char *t : Tables)
    if (Table == QLatin1String(t))
      return true;
  return false;
}

// Field n (from 0) of a comma-separated line; empty past the end.
QString FieldAt(const QString &Line, int n) {
  qsizetype start = 0;
  for (int i = 0; i < n; ++i) {
    const qsizetype comma = Line.indexOf(QLatin1Char(','), start);
    if (comma < 0)
      return QString();
    start = comma + 1;
  }
  const qsizetype end = Line.indexOf(QLatin1Char(','), start);
  return Line.mid(start, end < 0 ? -1 : end - start);
}

// Where the model name sits in the line of the classes kept as the entry alone; -1 for those
// without one.
int ModelField(C RecordClass, const QString &Table) {
  switch (RecordClass) {
  case C::TBoiler:
    return 3;
  case C::TWWHR:
    return TableIsOneOf(Table, {"$353,453", "$353,454"}) ? 6 : 5;
  case C::TMVHRDuct_2012:
    return 6;
  default:
    return -1;
  }
}

bool HasIndex(C RecordClass) {
  switch (RecordClass) {
  case C::TMVInUseFactor:
  case C::TTable191Fuel2005:
  case C::TTable181Cost:
  case C::TTable171PostcodeRegion:
  case C::TTable171PostcodeRegion2012:
    return false;
  default:
    return true;
  }
}

// Where a record keeps what the entry gives: its index, and its table header, line and model
// (null for a text it does not keep).
template <class T> int IndexOf(const T &Record) {
  if constexpr (requires { Record.Index(); })
    return Record.Index();
  else
    return Record.Index;
}
template <class T> const QString *TableOf(const T &Record) {
  if constexpr (requires { Record.TableStr(); })
    return &Record.TableStr();
  else if constexpr (requires { Record.TableStr; })
    return &Record.TableStr;
  else
    return nullptr;
}
template <class T> const QString *OriginalOf(const T &Record) {
  if constexpr (requires { Record.OriginalStr(); })
    return &Record.OriginalStr();
  else
    return &Record.OriginalStr;
}
template <class T> const QString *ModelOf(const T &Record) {
  if constexpr (requires { Record.Model(); })
    return &Record.Model();
  else if constexpr (requires { Record.Model; })
    return &Record.Model;
  else
    return nullptr;
}

struct TBuilt {
  std::unique_ptr<TProductLineRecord> Record;
  int Index = 0;
  const QString *Table = nullptr;
  const QString *Original = nullptr;
  const QString *Model = nullptr;
};

template <class T, class... TArgs> TBuilt Build(const TArgs &...Args) {
  auto record = std::make_unique<T>(Args...);
  TBuilt built;
  built.Index = IndexOf(*record);
  built.Table = TableOf(*record);
  built.Original = OriginalOf(*record);
  built.Model = ModelOf(*record);
  built.Record = std::move(record);
  return built;
}

// The record of the line by its class; no record for the classes kept as the entry alone.
TBuilt BuildRecord(C RecordClass, const QString &Table, const QString &Line) {
  switch (RecordClass) {
  case C::TBoiler2005:
    return Build<TBoiler2005>(Table, Line);
  case C::TBoiler2009:
    return Build<TBoiler2009>(Table, Line);
  case C::TBoilerSap10:
    return Build<TBoilerSap10>(Table, Line);
  case C::TCentralMEV_MVHR:
    return Build<TCentralMEV_MVHR>(Table, Line);
  case C::TCentralMEV_MVHR_2009:
    return Build<TCentralMEV_MVHR_2009>(Table, Line);
  case C::TCentralMEV_MVHR_SAP10:
    return Build<TCentralMEV_MVHR_SAP10>(Table, Line);
  case C::TDeCentralMEV:
    return Build<TDeCentralMEV>(Line);
  case C::TDeCentralMEV_2009:
    return Build<TDeCentralMEV_2009>(Table, Line);
  case C::TDeCentralMEV_SAP10:
    return Build<TDeCentralMEV_SAP10>(Table, Line);
  case C::TFGHR:
    return Build<TFGHR>(Table, Line);
  case C::THeatPump2009:
    return Build<THeatPump2009>(Table, Line);
  case C::THeatPumpSAP10:
    return Build<THeatPumpSAP10>(Table, Line);
  case C::THeatingControl:
    return Build<THeatingControl>(Table, Line);
  case C::THeatingControlSAP10:
    return Build<THeatingControlSAP10>(Table, Line);
  case C::TComHeatingNetwork_DB_SAP10:
    return Build<TComHeatingNetwork_DB_SAP10>(Table, Line);
  default:
    return TBuilt();
  }
}

} // namespace

QString ProductRecordClassName(TProductRecordClass RecordClass) {
  switch (RecordClass) {
  case C::TBoilerMaker:
    return QStringLiteral("TBoilerMaker");
  case C::TBoilerMaker2005:
    return QStringLiteral("TBoilerMaker2005");
  case C::TBoiler:
    return QStringLiteral("TBoiler");
  case C::TBoiler2005:
    return QStringLiteral("TBoiler2005");
  case C::TBoiler2009:
    return QStringLiteral("TBoiler2009");
  case C::TBoilerSap10:
    return QStringLiteral("TBoilerSap10");
  case C::TCentralMEV_MVHR:
    return QStringLiteral("TCentralMEV_MVHR");
  case C::TCentralMEV_MVHR_2009:
    return QStringLiteral("TCentralMEV_MVHR_2009");
  case C::TCentralMEV_MVHR_SAP10:
    return QStringLiteral("TCentralMEV_MVHR_SAP10");
  case C::TDeCentralMEV:
    return QStringLiteral("TDeCentralMEV");
  case C::TDeCentralMEV_2009:
    return QStringLiteral("TDeCentralMEV_2009");
  case C::TDeCentralMEV_SAP10:
    return QStringLiteral("TDeCentralMEV_SAP10");
  case C::TMVHRDuct_2012:
    return QStringLiteral("TMVHRDuct_2012");
  case C::TMVInUseFactor:
    return QStringLiteral("TMVInUseFactor");
  case C::TFGHR:
    return QStringLiteral("TFGHR");
  case C::TWWHR:
    return QStringLiteral("TWWHR");
  case C::THeatPump2009:
    return QStringLiteral("THeatPump2009");
  case C::THeatPumpSAP10:
    return QStringLiteral("THeatPumpSAP10");
  case C::THeatingControl:
    return QStringLiteral("THeatingControl");
  case C::THeatingControlSAP10:
    return QStringLiteral("THeatingControlSAP10");
  case C::TComHeatingNetwork:
    return QStringLiteral("TComHeatingNetwork");
  case C::TComHeatingNetwork_DB_SAP10:
    return QStringLiteral("TComHeatingNetwork_DB_SAP10");
  case C::TTable191Fuel2005:
    return QStringLiteral("TTable191Fuel2005");
  case C::TTable181Cost:
    return QStringLiteral("TTable181Cost");
  case C::TTable171PostcodeRegion:
    return QStringLiteral("TTable171PostcodeRegion");
  case C::TTable171PostcodeRegion2012:
    return QStringLiteral("TTable171PostcodeRegion2012");
  }
  return QString();
}

TProductRecord::TProductRecord(TProductRecordClass RecordClass, const QString &Table,
                               const QString &Line)
    : FRecordClass(RecordClass) {
  TBuilt built;
  try {
    built = BuildRecord(RecordClass, Table, Line);
  } catch (const std::exception &e) {
    throw EProductLineError(e.what());
  }
  if (built.Record) {
    FRecord = std::move(built.Record);
    FIndex = built.Index;
    if (built.Table)
      FTable = built.Table;
    else
      FTableStr = Table;
    FOriginal = built.Original;
    if (built.Model)
      FModelText = built.Model;
    return;
  }

  FTableStr = Table;
  FOriginalStr = Line;
  if (HasIndex(RecordClass)) {
    QString work = FieldAt(Line, 0);
    FIndex = TakeIntField(work, QLatin1Char(','), true);
  }
  if (RecordClass == C::TBoilerMaker || RecordClass == C::TBoilerMaker2005)
    FName = FieldAt(Line, 1);
  const int model = ModelField(RecordClass, Table);
  if (model >= 0)
    FModel = FieldAt(Line, model);
}

TProductRecord::~TProductRecord() = default;
