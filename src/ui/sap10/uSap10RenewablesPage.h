#pragma once
// Page 9 of the SAP 10 dwelling editor, "Renewables": three photovoltaic arrays, hydro-electric
// generation with its monthly figures, battery storage, micro wind turbines and the special
// features of Appendix Q. The wind turbines live in the page's working list until the editor
// writes them back; the special features change the dwelling at once (and leave Cancel
// enabled). The hydro month cells are the page's strict fields.

#include "uSap10EditorPage.h"

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class TNewEditAppendixQItem;
class TSap10RadioGroup;
class TSapWindTurbine;
class TSpecialFeature;

class TSap10RenewablesPage : public TSap10EditorPage {
  Q_OBJECT
public:
  explicit TSap10RenewablesPage(QWidget *parent);
  ~TSap10RenewablesPage() override;

  void TransferData(int Direction) override;
  void CheckFields() override;

  void FillWindTurbineList();
  // Trimmed, blanks removed, "%0.f" of the number it reads as, else "0.0".
  static QString NormaliseHydroCellText(const QString &Text);
  // Normalises the twelve month cells except the column given (-1: none skipped).
  void NormaliseHydroMonthCells(int SkipColumn);
  void ReadSpecialFeatureFromDialog(TSpecialFeature &Feature) const;

  void NewWindTurbineBTClick();
  void EditWindTurbineBTClick();
  void DeleteWindTurbineBTClick();
  void NewAppendixQBTClick();
  void EditAppendixQBTClick();
  void DeleteAppendixQBTClick();

  std::vector<std::unique_ptr<TSapWindTurbine>> &WindTurbines() { return FWindTurbines; }
  TNewEditAppendixQItem &NewEditAppendixQItem() const { return *FNewEditAppendixQItem; }

  struct TPVArray {
    QLineEdit *PeakkWEC = nullptr;
    TSap10RadioGroup *PitchRG = nullptr;
    TSap10RadioGroup *DirectionRG = nullptr;
    TSap10RadioGroup *OvershadingRG = nullptr;
  };
  std::array<TPVArray, 3> PV{};
  QLineEdit *PhotovoltaicsPeakkWEC = nullptr;
  TSap10RadioGroup *PVPitchRG = nullptr;
  TSap10RadioGroup *PVDirectionRG = nullptr;
  TSap10RadioGroup *PVOvershadingRG = nullptr;
  QCheckBox *PVConnectionCB = nullptr;
  QLineEdit *HydroElectricGenerationEC = nullptr;
  QCheckBox *HydroConnectedToElectricMeterCB = nullptr;
  QTableWidget *HydroElecGenMonthsSG = nullptr;
  QLineEdit *BatteryCapacityEC = nullptr;
  QCheckBox *WindTurbineConnectedToElectricMeterCB = nullptr;
  QListWidget *WindTurbinesLB = nullptr;
  QPushButton *NewWindTurbineBT = nullptr;
  QPushButton *EditWindTurbineBT = nullptr;
  QPushButton *DeleteWindTurbineBT = nullptr;
  QListWidget *AppendixQTechListLB = nullptr;
  QPushButton *NewAppendixQBT = nullptr;
  QPushButton *EditAppendixQBT = nullptr;
  QPushButton *DeleteAppendixQBT = nullptr;

private:
  void BuildControls();
  void AddSpecialFeatureItem(TSpecialFeature *Feature);
  TSapWindTurbine *SelectedWindTurbine() const;

  std::vector<std::unique_ptr<TSapWindTurbine>> FWindTurbines;
  TNewEditAppendixQItem *FNewEditAppendixQItem = nullptr; // owned through Qt
};
