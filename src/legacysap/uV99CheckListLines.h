#pragma once
// The lines of the regulation compliance report of a calculated SAP 2009/2012 dwelling, one
// section at a time, and the printed number of each section by country. The printing code asks
// for the sections in its own order and draws the six columns of each line.
//
// Every line goes to the end of the caller's list (never cleared) under the section identifier
// as "%d"; the list owns it. Only the dwelling's stored results are read: nothing here
// recalculates but the DER and DFEE readings, which run the calculation when NeedsRecalc is set.
// A dwelling whose calculation was refused has one line, the reason, in its header section and
// no other lines.

#include "OwnedStringList.h"
#include "uReportLines.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>

class TSAP_V99_Dwelling;

using TCheckListLines = TOwnedStringList<TCheckListLine>;

// Where "printed on %s at %s" takes today from: the clock (the system's when empty) and the
// short date and time formats of the locale.
struct TCheckListClock {
  std::function<QDateTime()> Now;
  QLocale Locale;
};

// Section identifiers, in the order the number table is searched.
enum TCheckListSection : int {
  clsHeader = 0,
  clsTERAndDER = 1,
  clsFabricUvalues = 2,
  clsAirPermeability = 3,
  clsHeatingEfficiency = 4,
  clsCylinderInsulation = 5,
  clsControls = 6,
  clsLowEnergyLights = 7,
  clsMechanicalVentilation = 8,
  clsSummertimeTemperature = 9,
  clsKeyFeatures = 10,
  clsTFEEAndDFEE = 11,
  clsThermalBridging = 12,
  clsNoSection = 99,
};

// The printed number of the section in the dwelling's country ("1b", "2", empty for none);
// "Error (getCheckListSectionNumber > country)." outside England, Wales, Scotland and Northern
// Ireland. An identifier that is not in the table raises std::range_error.
QString getCheckListSectionNumber(const TSAP_V99_Dwelling &Dwelling, int SectionToReturn);

// Appends the lines of section 0 to 12 and returns true; any other identifier appends nothing
// and returns false.
bool getCheckListSectionLines(TSAP_V99_Dwelling &Dwelling, int SectionToReturn,
                              TCheckListLines &SectionLines,
                              const TCheckListClock &Clock = TCheckListClock());

// A line of six empty texts under the section identifier.
void AddBlankCheckListLine(TCheckListLines &SectionLines, int SectionToReturn);

// Whether the key feature of thermal bridging holds and its value: the y-value (36) / (31)
// [W/m2K] below 0.04 (box (36) alone is a heat loss in W/K); false without exposed area.
bool IsThermalBridgingKeyFeature(const TSAP_V99_Dwelling &Dwelling, double &Yvalue);
