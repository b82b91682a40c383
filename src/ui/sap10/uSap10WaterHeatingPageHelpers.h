#pragma once
// The fixed lists, numbered inputs and small helpers shared by the two source files of the
// water heating page; not for use elsewhere.

#include "SAP_10_Data.h"

#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <initializer_list>

namespace sap10water {

// Items of the hot water source list; index + 1 is the stored HotWaterSources code.
inline constexpr const char *HotWaterSourceNames[] = {
    "Hot water storage tank",
    "Instantaneous water heating at point of use",
    "Combination boiler",
    "Community heating scheme",
    "Multi-point gas water heater or heat exchange built into a gas warm air system",
    "Boiler with a thermal store",
    "Combined primary storage unit (CPSU)",
    "MicroCHP or Heat Pump",
    "Community heating scheme - domestic hot water only"};
inline constexpr int CombiSourceIndex = 2;
inline constexpr int CPSUSourceIndex = 6;
inline constexpr int CommunityDHWOnlySourceIndex = 8;

// Kinds of hot-water-only boiler; the stored id is the index.
inline constexpr const char *HotWaterOnlyBoilerNames[] = {
    "Gas boiler/circulator",
    "Oil boiler/circulator",
    "Solid fuel boiler/circulator",
    "Range cooker boiler - gas, single burner with permanent pilot",
    "Range cooker boiler - gas, single burner with automatic ignition",
    "Range cooker boiler - gas, twin burner with permanent pilot pre 1998",
    "Range cooker boiler - gas, twin burner with automatic ignition pre 1998",
    "Range cooker boiler - gas, twin burner with permanent pilot 1998 or later",
    "Range cooker boiler - gas, twin burner with automatic ignition 1998 or later",
    "Range cooker boiler - oil, single burner",
    "Range cooker boiler - oil, twin burner pre 1998",
    "Range cooker boiler - oil, twin burner 1998 or later",
    "Range cooker boiler - solid fuel, integral oven and boiler",
    "Range cooker boiler - solid fuel, independent oven and boiler",
    "From secondary system - Back boiler (hot water only), gas"};

// Fuels of the hot-water-only boiler: mains gas, the fuel table's records 4 to 12, then
// records 2 and 3. The stored id is the index, not a fuel code.
inline constexpr const char *HotWaterOnlyBoilerFuelNames[] = {
    "Gas (mains)",
    "Bottled LPG",
    "LPG subject to Special Condition 18",
    "Heating oil",
    "Biodiesel from from used cooking oil",
    "Biodiesel from animal/vegetable oils",
    "Appliances able to use mineral oil or liquid biofuel",
    "B30K",
    "Bioethanol from any biomass source",
    "House coal",
    "LNG",
    "Bulk LPG"};

// Integer input 54, the index of this list.
inline constexpr const char *PrimaryInsulationNames[] = {
    "Uninsulated primary pipework", "Fully insulated primary pipework",
    "First 1m from cylinder insulated", "All accessible pipework insulated"};

// A heat pump of this service provision heats water only.
inline constexpr int WaterHeatingOnlyProvision = 4;

inline QString ShowerOutletTypeName(TShowerOutletType Type) {
  static const char *const names[] = {"None",
                                      "Vented hot water system",
                                      "Vented hot water system + pump",
                                      "Unvented hot water system",
                                      "Instantaneous electric shower",
                                      "Part G 2015 compliant"};
  return int(Type) < 6 ? QString::fromLatin1(names[int(Type)]) : QString();
}

inline QString ConnectedToWWHRSName(TConnectedToWWHRS Connection) {
  static const char *const names[] = {"None", "Instantaneous WWHRS 1", "Instantaneous WWHRS 2",
                                      "Storage WWHRS"};
  return int(Connection) < 4 ? QString::fromLatin1(names[int(Connection)]) : QString();
}

// The widget's own visibility, whatever its parents show.
inline bool Shown(const QWidget *W) {
  return !W->isHidden();
}

// Checks or unchecks one radio without touching the others' exclusivity rule.
inline void SetRadioChecked(QRadioButton *Radio, bool Checked) {
  if (Checked) {
    Radio->setChecked(true);
    return;
  }
  Radio->setAutoExclusive(false);
  Radio->setChecked(false);
  Radio->setAutoExclusive(true);
}

inline void UncheckAll(std::initializer_list<QRadioButton *> Radios) {
  for (QRadioButton *r : Radios)
    SetRadioChecked(r, false);
}

// The code of the checked radio, Codes[i] for Radios[i]; 0 when none is checked.
inline int CheckedCode(std::initializer_list<QRadioButton *> Radios,
                       std::initializer_list<int> Codes) {
  auto code = Codes.begin();
  for (QRadioButton *r : Radios) {
    if (r->isChecked())
      return *code;
    ++code;
  }
  return 0;
}

// Unchecks every radio, then checks the one of Code.
inline void CheckCode(std::initializer_list<QRadioButton *> Radios,
                      std::initializer_list<int> Codes, int Code) {
  UncheckAll(Radios);
  auto code = Codes.begin();
  for (QRadioButton *r : Radios) {
    if (*code == Code)
      r->setChecked(true);
    ++code;
  }
}

} // namespace sap10water
