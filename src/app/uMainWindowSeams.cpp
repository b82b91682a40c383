/*
 * Holds the program's single seams record, empty until subsystems register.
 */
#include "uMainWindowSeams.h"

TMainWindowSeams &MainWindowSeams() {
  static TMainWindowSeams seams;
  return seams;
}
