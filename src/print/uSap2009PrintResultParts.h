#pragma once
// What the result sections of the SAP 2009/2012 worksheet (9 to 13) share.

#include "OwnedStringList.h"
#include "SAP_Data.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"

#include <QStringList>

namespace sap2009results {

inline QString F2(double v) {
  return Format("%0.2f", v);
}
inline QString F3(double v) {
  return Format("%0.3f", v);
}
inline QString F4(double v) {
  return Format("%0.4f", v);
}

// The texts of a list, in its order.
template <class T> QStringList Lines(const TOwnedStringList<T> &List) {
  QStringList lines;
  for (int i = 0; i < List.Count(); ++i)
    lines << List.Strings(i);
  return lines;
}

// The box of the i-th line of a list (from 0): "303" -> "303a", "303b" ...
inline QString Lettered(const QString &Box, int i) {
  return Box + QChar(97 + i);
}

// Form b: the main heating belongs to a community scheme.
inline bool Community(const TSAP_V99_Dwelling &D) {
  return D.GetSAP_V9x_Data()->PrimeHeatingGroup == id_zCommunityHeatingscheme;
}

// A cylinder with a summer immersion heater, or micro-CHP hot water with one.
inline bool SummerImmersion(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  return d.SummerImmersionHeater ||
         (int(D.GetSAP_V9x_Data()->HotWaterSource) == 8 && d.MicroCHPHasSummerImmersion);
}

} // namespace sap2009results
