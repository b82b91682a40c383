#pragma once
// The file names of the BRE test dwellings (SAP 10 EPC XML files installed in the program's
// "XML" folder), one list per country. The names are keys into that folder and are kept letter
// for letter, double blanks and mixed case included; the empty entries of the English list
// stand where they stand and become empty lines of the test-file list.

#include <QStringList>

class TBRELists {
public:
  TBRELists();

  // Filled at construction in this order: Wales, Scotland, England.
  QStringList FWales;
  QStringList FScotland;
  QStringList FEngland;
};
