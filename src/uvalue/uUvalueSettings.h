#pragma once
// The program-wide settings the U-value model reads. The application singleton copies them
// from the main ini file (section "SAP_2") and the registry ("Vuvazavi") at start-up and the
// options dialog writes them back; the model only reads them.

#include <QString>

struct TUvalueSettings {
  // Insulation resistances rounded down to a multiple of 0.05 (BR 443).
  bool GlobalRoundDownThermalResistance = true;
  // 1 adjusts directional resistances at all temperatures, 2 drops a negative adjustment.
  int TwoDirectionTreatment = 1;
  // Layers beyond a ventilated cavity or loft space get vapour resistance 0.
  bool SetAllToZero = false;
  // Region (UValueRegions) of a new construction.
  int DefaultUvalueRegionID = 0;
  // Conductivity of the screed of a new construction's ground floor, as entered [W/mK].
  QString DefaultScreedConductivity = QStringLiteral("1.15");
  // Mechanical-fastener correction of ISO 6946:2007.
  bool FastenersTo2007_6946 = true;
  bool ShowGenericProductDataForAllRegions = false;
};

// The one settings record of the process (defaults until the application fills it).
TUvalueSettings &UvalueSettings();
