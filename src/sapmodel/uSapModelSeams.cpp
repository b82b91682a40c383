#include "uSapModelSeams.h"

#include <utility>

TSap10TableSeams &Sap10TableSeams() {
  static TSap10TableSeams seams;
  return seams;
}

TOlderSapSeams &OlderSapSeams() {
  static TOlderSapSeams seams;
  return seams;
}

TProductFieldSeams &ProductFieldSeams() {
  static TProductFieldSeams seams;
  return seams;
}
