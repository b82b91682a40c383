/*
 * Holds the two hook sets, each built empty on first use.
 */
#include "uSapModelSeams.h"

#include <utility>

TOlderSapSeams &OlderSapSeams() {
  static TOlderSapSeams seams;
  return seams;
}

TProductFieldSeams &ProductFieldSeams() {
  static TProductFieldSeams seams;
  return seams;
}
