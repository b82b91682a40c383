#include "uProductRecord.h"

#include "common.h"
#include "uDelphiFormat.h"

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

// Where the model name sits in the line of each class; -1 for the classes without one.
int ModelField(C RecordClass, const QString &Table) {
  switch (RecordClass) {
  case C::TBoiler:
    return 3;
  case C::TBoiler2005:
  case C::TCentralMEV_MVHR:
  case C::TDeCentralMEV:
    return 4;
  case C::TBoiler2009: {
    // Index, ManuRef, [status], Updated, [AMP version], Manu, Brand, Model
    const bool status = TableIsOneOf(
        Table, {"$105,210", "$122,224", "$131,233", "$381,481", "$143,243", "$391,491"});
    const bool amp = TableIsOneOf(Table, {"$142,242", "$143,243"});
    return 5 + (status ? 1 : 0) + (amp ? 1 : 0);
  }
  case C::TBoilerSap10:
    return Table.startsWith(QLatin1String("$143,")) ? 7 : 6;
  case C::TCentralMEV_MVHR_2009:
    return Table == QLatin1String("$323,426") ? 6 : 5;
  case C::TDeCentralMEV_2009:
    return Table == QLatin1String("$322,427") ? 6 : 5;
  case C::TFGHR:
    return TableIsOneOf(Table, {"$313,413", "$313,414"}) ? 6 : 5;
  case C::TWWHR:
    return TableIsOneOf(Table, {"$353,453", "$353,454"}) ? 6 : 5;
  case C::THeatPump2009:
    return Table == QLatin1String("$362,464") ? 7 : 6;
  case C::THeatPumpSAP10:
    return 7;
  case C::TCentralMEV_MVHR_SAP10:
  case C::TDeCentralMEV_SAP10:
  case C::TMVHRDuct_2012:
  case C::THeatingControl:
  case C::THeatingControlSAP10:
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

// The SAP 10 classes read their index as a plain integer and refuse a line where it is not one;
// the older classes read it as -1 instead.
bool IndexMustBeInteger(C RecordClass) {
  switch (RecordClass) {
  case C::TBoilerSap10:
  case C::THeatPumpSAP10:
  case C::THeatingControlSAP10:
  case C::TCentralMEV_MVHR_SAP10:
  case C::TDeCentralMEV_SAP10:
  case C::TComHeatingNetwork_DB_SAP10:
    return true;
  default:
    return false;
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
    : FRecordClass(RecordClass), FTableStr(Table), FOriginalStr(Line) {
  if (HasIndex(RecordClass)) {
    if (IndexMustBeInteger(RecordClass)) {
      const QString field = FieldAt(Line, 0);
      int32_t value = 0;
      if (!TryStrToInt(field, value))
        throw EProductLineError(
            QStringLiteral("'%1' is not a valid integer value").arg(field).toStdString());
      FIndex = value;
    } else {
      QString work = FieldAt(Line, 0);
      FIndex = TakeIntField(work, QLatin1Char(','), true);
    }
  }
  if (RecordClass == C::TBoilerMaker || RecordClass == C::TBoilerMaker2005)
    FName = FieldAt(Line, 1);
  const int model = ModelField(RecordClass, Table);
  if (model >= 0)
    FModel = FieldAt(Line, model);
}
