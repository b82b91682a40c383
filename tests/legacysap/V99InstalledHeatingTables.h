#pragma once
// The installed heating tables of the older engines for tests and benchmarks that calculate
// whole SAP 2009/2012 dwellings (their reference dwellings find their systems there), with the
// rows of the test dwellings' own systems in free slots. Only for programs that link the
// product-database library.

#include "V99TestDwelling.h"
#include "uCalculationRefused.h"
#include "uOlderHeatingTables.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <stdexcept>

// Reads the six tables from DataDir, then runs each maker on a scratch dwelling (a maker writes
// its system and controls rows into slot 0) and moves its rows into the last free slots; slot 0
// is put back.
inline void InstallV99HeatingTables(const QString &DataDir,
                                    std::initializer_list<void (*)(TSAP_V99_Dwelling &)> Makers) {
  TOlderHeatingTableFiles files;
  files.Heating = DataDir + QStringLiteral("/heating.txt");
  files.Controls = DataDir + QStringLiteral("/controls.txt");
  files.Heating2005 = DataDir + QStringLiteral("/heating2005.txt");
  files.Heating2012 = DataDir + QStringLiteral("/heating2012.txt");
  files.Controls2005 = DataDir + QStringLiteral("/controls2005.txt");
  files.Controls2012 = DataDir + QStringLiteral("/controls2012.txt");
  ReadOlderHeatingTables(files);
  const HeatingSystemRecord system0 = HeatingSystems2012Table[0];
  const HeatingControlsRecord controls0 = HeatingControls2012Table[0];
  auto freeSlot = [](const auto &Table) {
    std::size_t i = Table.size();
    while (i > 1 && Table[i - 1].GroupCode == 0)
      --i;
    if (i >= Table.size())
      throw std::length_error("no free slot in the installed heating table");
    return i;
  };
  TSAP_V99_Dwelling scratch{ActualDER_V98SAPTypes};
  for (auto make : Makers) {
    make(scratch);
    HeatingSystems2012Table[freeSlot(HeatingSystems2012Table)] = HeatingSystems2012Table[0];
    HeatingControls2012Table[freeSlot(HeatingControls2012Table)] = HeatingControls2012Table[0];
  }
  HeatingSystems2012Table[0] = system0;
  HeatingControls2012Table[0] = controls0;
}

// Runs Calculation (a calculation over the installed tables) in a test body. When the installed
// rows lack a value it needs, the calculation is refused naming the row and the value: the test
// then checks that the refusal is of that kind and is skipped with the reason, so that its
// figures are checked again as soon as the tables hold the value. Any other exception fails.
#define CALCULATE_OVER_INSTALLED_TABLES(Calculation)                                               \
  do {                                                                                             \
    try {                                                                                          \
      Calculation;                                                                                 \
    } catch (const ESAPCalculationRefused &refused) {                                              \
      const QString why = refused.Text();                                                          \
      ASSERT_TRUE(why.contains(QStringLiteral(" has no ")) &&                                      \
                  why.contains(QStringLiteral(" in the installed ")))                              \
          << why.toStdString();                                                                    \
      GTEST_SKIP() << "the installed tables lack a value: " << why.toStdString();                  \
    }                                                                                              \
  } while (false)
