/*
 * Keeps the section choice behind a private pointer; a second create call returns the same object,
 * its settings intact.
 */
#include "uUSectionsToPrint.h"

namespace {
std::unique_ptr<TUSectionsToPrint> gSectionsToPrint;
}

TUSectionsToPrint *SectionsToPrint() {
  return gSectionsToPrint.get();
}

TUSectionsToPrint &CreateSectionsToPrint() {
  if (!gSectionsToPrint)
    gSectionsToPrint = std::make_unique<TUSectionsToPrint>();
  return *gSectionsToPrint;
}

void FreeSectionsToPrint() {
  gSectionsToPrint.reset();
}
