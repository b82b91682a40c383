#pragma once
// Page 0 of the SAP 10 dwelling editor, "&General": the storeys with their areas and heights,
// the lowest storey, the living area, the party floors, the orientation of the front, the
// dwellings above and below (Scotland), shelter, terrain, conservatory and the light fittings.
// The volumes, totals and the living-area fraction follow the edits as the user types; every
// number is read leniently, so the page has nothing that can refuse a write.
//
// The living area is the stored value: a change of the dimensions only re-derives the shown
// fraction from it and never rewrites it, so a total floor area of 0 cannot wipe it.

#include "uSap10EditorPage.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TSAP_10_Lighting;

class TSap10GeneralPage : public TSap10EditorPage {
  Q_OBJECT
public:
  explicit TSap10GeneralPage(QWidget *parent);
  ~TSap10GeneralPage() override;

  void TransferData(int Direction) override;

  // Fills LightingSG from the working lighting list.
  void FillLightingGrid();
  // The working copy of the dwelling's light fittings (filled by direction 1, written back by
  // direction 2).
  std::vector<std::unique_ptr<TSAP_10_Lighting>> &Lighting() { return FLighting; }

  // Set by the editor. The number of storeys the dimensions give, for "Number of storeys" on
  // the ventilation page, which it overwrites.
  std::function<void(int NumberOfStoreys)> OnNumberOfStoreysChanged;
  // Set by the editor: the total floor area changed [m2]; the walls page re-derives its thermal
  // mass parameter from it unless that is user defined.
  std::function<void(double TotalFloorArea)> OnTotalFloorAreaChanged;

  // The storey rows, top to bottom: basement, ground, ground (2), exposed, first, second,
  // third, fourth and other floors.
  static constexpr int RowCount = 8;
  std::array<QLineEdit *, RowCount> AreaEC{};
  std::array<QLineEdit *, RowCount> HeightEC{};
  std::array<QLabel *, RowCount> VolumeST{};

  QLineEdit *BasementFloorAreaEC = nullptr;
  QLineEdit *BasementFloorHeightEC = nullptr;
  QLabel *BasementFloorVolumeST = nullptr;
  QLineEdit *GroundFloorArea1EC = nullptr;
  QLineEdit *GroundFloorHeight1EC = nullptr;
  QLabel *GroundFloorVolume1ST = nullptr;
  QLineEdit *GroundFloorArea2EC = nullptr;
  QLineEdit *GroundFloorHeight2EC = nullptr;
  QLabel *GroundFloorVolume2ST = nullptr;
  QLineEdit *ExposedFloorAreaEC = nullptr;
  QLineEdit *ExposedFloorHeightEC = nullptr;
  QLabel *ExposedFloorVolumeST = nullptr;
  QLineEdit *FirstFloorAreaEC = nullptr;
  QLineEdit *FirstFloorHeightEC = nullptr;
  QLabel *FirstFloorVolumeST = nullptr;
  QLineEdit *SecondFloorAreaEC = nullptr;
  QLineEdit *SecondFloorHeightEC = nullptr;
  QLabel *SecondFloorVolumeST = nullptr;
  QLineEdit *ThirdFloorAreaEC = nullptr;
  QLineEdit *ThirdFloorHeightEC = nullptr;
  QLabel *ThirdFloorVolumeST = nullptr;
  QLineEdit *FourthFloorAreaEC = nullptr;
  QLineEdit *FourthFloorHeightEC = nullptr;
  QLabel *FourthFloorVolumeST = nullptr;

  QLabel *TotalFloorAreaST = nullptr;
  QLabel *TotalVolumeST = nullptr;
  QLineEdit *LowestStoreyAreaEC = nullptr;
  QCheckBox *LowestStoreyAreaSameAsGroundFloorCB = nullptr;
  QLineEdit *LivingAreaEC = nullptr;
  QLineEdit *LivingAreaFractionEC = nullptr;

  QCheckBox *GroundFloorIsPartyCB = nullptr;
  QCheckBox *FirstFloorIsPartyCB = nullptr;
  QCheckBox *SecondFloorIsPartyCB = nullptr;
  QCheckBox *zThirdFloorIsPartyCB = nullptr;
  QCheckBox *FourthAndOtherFloorIsPartyCB = nullptr;
  QLineEdit *FourthAndOtherPartyStoryEC = nullptr;

  QComboBox *BuildingFacesCB = nullptr;
  QLabel *NumberOfDwellingsAboveST = nullptr;
  QLineEdit *NumberOfDwellingsAboveEC = nullptr;
  QLabel *NumberOfDwellingsBelowST = nullptr;
  QLineEdit *NumberOfDwellingsBelowEC = nullptr;
  QLineEdit *ShelteredSidesEC = nullptr;
  QComboBox *TerrainTypeCB = nullptr;
  QComboBox *ConservatoryTypeCB = nullptr;

  QTableWidget *LightingSG = nullptr;
  QPushButton *NewLightingBT = nullptr;
  QPushButton *EditLightingBT = nullptr;
  QPushButton *DeleteLightingBT = nullptr;

  // Handlers, public so that the editor and the tests can run them as a user's change does.
  void RoomSizesChange();
  void LivingAreaChange(QObject *Sender);
  void LowestStoreyAreaSameAsGroundFloorCBClick();
  // The light fittings: the dialog adds to or edits the working list; the grid is refilled.
  void NewLightingBTClick();
  void EditLightingBTClick();
  void DeleteLightingBTClick();

private:
  void BuildControls();
  // The fitting of the selected grid row; null for a heading row or one past the list.
  TSAP_10_Lighting *SelectedLighting() const;

  std::vector<std::unique_ptr<TSAP_10_Lighting>> FLighting;
};
