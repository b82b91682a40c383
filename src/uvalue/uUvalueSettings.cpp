/*
 * Builds the settings record on the first call; later calls share it.
 */
#include "uUvalueSettings.h"

TUvalueSettings &UvalueSettings() {
  static TUvalueSettings settings;
  return settings;
}
