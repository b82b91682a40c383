/*
 * Reads a comma-separated product line into a waste water heat recovery record and hands the model
 * functions that make, copy, free and query such records. The table name decides which fields the
 * line holds, so Update walks the fields strictly in order. RegisterWWHRSeams fills the shared
 * seam objects and has to run before the model uses them.
 */
#include "WWHR.h"

#include "common.h"
#include "uDelphiFormat.h"
#include "uSapModelSeams.h"

#include <QStringList>

namespace {

bool IsSap2012Or10(const QString &Table) {
  return Table == u"$353,453" || Table == u"$353,454";
}

} // namespace

// Resetting the record first keeps values of an earlier line out of fields that the new table
// lacks or a blank line leaves unread.
void TWWHR::Update(const QString &Table, const QString &TestLine) {
  *this = TWWHR();
  TableStr = Table;
  OriginalStr = TestLine;
  if (TestLine.trimmed().isEmpty())
    return;
  const QStringList f = TestLine.split(QLatin1Char(','));
  int at = 0;
  // Takes the next field and moves on; past the end it gives an empty text, so a short line is
  // read without an index error.
  auto text = [&]() { return at < f.size() ? f.at(at++).trimmed() : (++at, QString()); };
  auto whole = [&]() { return ValInt(text(), true); };
  auto real = [&](double Bad) { return StrToFloatDef(text(), Bad); };

  Index = whole();
  ManuRef = whole();
  const bool newer = IsSap2012Or10(Table);
  if (newer)
    WWHR_StatusFlag = whole();
  Updated = text();
  Manu = text();
  Brand = text();
  Model = text();
  Quaifier = text();
  Firstyear = text();
  Lastyear = text();
  // This table has one more field here; it is read and dropped to keep the later fields aligned.
  if (Table == u"$353,454")
    text();
  if (newer) {
    WWHRInstantaneousOrStorage = whole();
    WWHRSystemType = text();
    WWHRStorageType = text();
  } else {
    // The older layout does not give the kind, and -1 makes both IsInstantaneous and IsStorage
    // false.
    WWHRInstantaneousOrStorage = -1;
  }
  MixerShowerEfficiency = real(-1);
  MixerShowerUtilisationFactor = real(-1);
  if (Table == u"$353,453")
    WWHRWasteWaterFraction = real(-1);
  if (newer) {
    WWHRTestDedicatedVolume = text();
    WWHRLowDedicatedVolume = text();
    WWHRHighDedicatedVolume = text();
    WWHRElectricityConsumption = real(0);
  }
}

QString TWWHR::getSummaryStr() const {
  if (OriginalStr.isEmpty())
    return QString();
  return Format("%s %s %s %0.2f %0.2f", Brand, Model, Quaifier, MixerShowerEfficiency,
                MixerShowerUtilisationFactor);
}

void RegisterWWHRSeams() {
  auto &seam = TObjectSeam<TWWHR>::Get();
  seam.CreateBlank = [] { return new TWWHR(); };
  seam.CreateFrom = [](const QString &Table, const QString &Line) {
    return new TWWHR(Table, Line);
  };
  seam.Free = [](TWWHR *p) { delete p; };
  seam.TableStr = [](const TWWHR *p) { return p->TableStr; };
  seam.OriginalStr = [](const TWWHR *p) { return p->OriginalStr; };
  seam.Clone = [](TWWHR *Target, const TWWHR *Source) { *Target = *Source; };
  seam.Clear = [](TWWHR *p) { *p = TWWHR(); };
  ProductFieldSeams().WWHRInstantaneousOrStorage = [](const TWWHR *p) {
    return p->WWHRInstantaneousOrStorage;
  };
  ProductFieldSeams().WWHRStorageType = [](const TWWHR *p) { return p->WWHRStorageType; };
}
