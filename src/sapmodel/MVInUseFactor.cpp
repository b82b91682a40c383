/*
 * Reads in-use factors for mechanical ventilation from comma-separated records and looks up the
 * one for fan power (SFP) or heat recovery (HR). Both public lookups share LookUp, which picks the
 * record by system type and falls back to 1.0, leaving a multiplied value unchanged. The default
 * factors at the end use no records.
 */
#include "MVInUseFactor.h"

#include "common.h"

namespace {

// Maps a ventilation type to the SystemType of the records. Type 5 moves from 2 to 5 at SAPVersion
// 992.
int InUseSystemType(int VentType, int SAPVersion) {
  switch (VentType) {
  case 3:
  case 4:
    return 3;
  case 5:
    return SAPVersion < 992 ? 2 : 5;
  case 7:
    return 1;
  case 8:
    return 2;
  default:
    return 10;
  }
}

struct TFactors {
  double SFP = 1.0;
  double HR = 1.0;
};

TFactors LookUp(const TMVInUseFactorList &Factors, int VentType, int DuctKind, bool Approved,
                bool InsulatedDucts, int SAPVersion, bool DuctFromDatabase) {
  TFactors f;
  const int systemType = InUseSystemType(VentType, SAPVersion);
  const TMVInUseFactor *record = nullptr;
  // The whole list is scanned and null entries are skipped.
  for (const TMVInUseFactor *v : Factors)
    if (v && v->SystemType == systemType)
      record = v; // the last one counts
  if (!record)
    return f;
  // Matters for unapproved systems, where kind 4 has no branch and would leave SFP at 1.0.
  if (DuctFromDatabase && (VentType == 3 || VentType == 4) && DuctKind == 4)
    DuctKind = 1;
  if (Approved) {
    if (DuctKind == 0)
      f.SFP = record->App_SFPFlexDuctAdg;
    else if (DuctKind == 1 || DuctKind == 4)
      f.SFP = record->App_SFPRidgedDuctAdg;
    else if (DuctKind == 2)
      f.SFP = record->App_SFPNoDuctAdg;
    // Heat recovery depends on duct insulation, not on the duct kind.
    f.HR = InsulatedDucts ? record->App_MVHREffAdgForInsulatedDucting
                          : record->App_MVHREffAdgForUninsulatedDucting;
  } else {
    if (DuctKind == 0)
      f.SFP = record->SFPFlexDuctAdg;
    else if (DuctKind == 1)
      f.SFP = record->SFPRidgedDuctAdg;
    else if (DuctKind == 2)
      f.SFP = record->SFPNoDuctAdg;
    f.HR = InsulatedDucts ? record->MVHREffAdgForInsulatedDucting
                          : record->MVHREffAdgForUninsulatedDucting;
  }
  // A negative entry counts as no factor; 0 is kept.
  if (f.SFP < 0)
    f.SFP = 1.0;
  if (f.HR < 0)
    f.HR = 1.0;
  return f;
}

} // namespace

TMVInUseFactor::TMVInUseFactor(const QString &StringToParse) {
  OriginalStr = StringToParse;
  QString s = StringToParse;
  SystemType = TakeIntField(s, ',', true);
  // The order is that of the fields in the record; swapping two entries would silently exchange
  // factors.
  double *reals[] = {&SFPFlexDuctAdg,
                     &SFPRidgedDuctAdg,
                     &SFPNoDuctAdg,
                     &MVHREffAdgForUninsulatedDucting,
                     &MVHREffAdgForInsulatedDucting,
                     &App_SFPFlexDuctAdg,
                     &App_SFPRidgedDuctAdg,
                     &App_SFPNoDuctAdg,
                     &App_MVHREffAdgForUninsulatedDucting,
                     &App_MVHREffAdgForInsulatedDucting};
  for (double *r : reals)
    *r = TakeFloatField(s, ',', true);
  Updated = TakeField(s, ',');
}

double GetMVInUseFactorSFP(const TMVInUseFactorList &Factors, int VentType, int DuctKind,
                           bool Approved, bool InsulatedDucts, int SAPVersion,
                           bool DuctFromDatabase) {
  return LookUp(Factors, VentType, DuctKind, Approved, InsulatedDucts, SAPVersion, DuctFromDatabase)
      .SFP;
}

double GetMVInUseFactorHR(const TMVInUseFactorList &Factors, int VentType, int DuctKind,
                          bool Approved, bool InsulatedDucts, int SAPVersion) {
  // The database flag alters only the duct kind, which HR does not use, so false is passed.
  return LookUp(Factors, VentType, DuctKind, Approved, InsulatedDucts, SAPVersion, false).HR;
}

// Type 8 has its own figures: duct kind 1 gives 1.3 for it and 1.4 for other types.
double GetDefaultMVInUseFactor(int VentType, int DuctKind) {
  const bool decentralised = VentType == 8;
  switch (DuctKind) {
  case 0:
    return decentralised ? 1.45 : 1.7;
  case 1:
    return decentralised ? 1.3 : 1.4;
  case 2:
    return decentralised ? 1.15 : 1.0;
  default:
    return 1.0;
  }
}
