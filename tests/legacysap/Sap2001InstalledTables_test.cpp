// The SAP 2001 engine on the heating and control tables the program installs. No source gives
// the SAP 2001 Tables 4a, 4b and 4e, so heating.txt and controls.txt hold no row: a dwelling with
// heating cannot be calculated, and its calculation is refused with a message naming what is
// missing instead of giving figures worked out from an empty row.
//
// Disabled until the engines refuse a calculation whose heating row is missing (the exception of
// uCalculationRefused.h); today the run tells "Error finding heating system." and goes on.

#include "Sap2001Run.h"
#include "Sap2001TestDwelling.h"
#include "Sap2005WorkedDwellings.h"
#include "TestSupport.h"
#include "common.h"
#include "uCalculationRefused.h"

#include <gtest/gtest.h>

using namespace sap2001test;

namespace {

TEST(Sap2001InstalledTables, DISABLED_ADwellingWithHeatingIsRefusedWithItsMessage) {
  sap2005worked::ReadInstalledHeatingTables();
  // the installed SAP 2001 tables have no row at all
  for (const HeatingSystemRecord &r : HeatingSystemsTable)
    ASSERT_EQ(r.GroupCode, 0) << r.zSystemName.toStdString();
  for (const HeatingControlsRecord &r : HeatingControlsTable)
    ASSERT_EQ(r.GroupCode, 0) << r.ControlsName.toStdString();
  QuietMode = true;
  TDwelling d;
  MakeWorkedSemi(d);
  TSap2001Run run(d);
  try {
    RunSap2001Worksheet(run);
    ADD_FAILURE() << "a dwelling whose heating is not installed was calculated: SAP "
                  << d.ActualSAP;
  } catch (const ESAPCalculationRefused &e) {
    EXPECT_TRUE(e.Text().contains(kCondensing) || e.Text().contains(kControls))
        << e.Text().toStdString();
  }
  QuietMode = false;
  sap2005worked::ClearHeatingTables();
}

} // namespace
