#pragma once
// What the two community heating frames of the SAP 10 editor share: the list of heat sources
// with "New...", "Edit..." and "Delete...", the distribution list, the network chosen from
// the product database in place of the list ("Database...", "Reset..."), and the "Existing"
// and "New" boxes. A frame acts on its community heating system of the dwelling at once;
// each such change is reported through OnDwellingChanged and leaves the editor's Cancel
// enabled.

#include "Sap10ProductRecords.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class TCommunityHeatSource;
class TCommunityHeatingSystem;
class TSAP_10_Dwelling;

class TCommunityHeatingFrameBase : public QWidget {
  Q_OBJECT
public:
  // The dwelling whose system the frame shows and changes (not owned).
  void SetDwelling(TSAP_10_Dwelling *Dwelling) { FSAP_10_Dwelling = Dwelling; }
  TSAP_10_Dwelling *Dwelling() const { return FSAP_10_Dwelling; }
  // The community heating system of the dwelling that the frame edits; null without one.
  virtual TCommunityHeatingSystem *System() const = 0;

  // Shows the system as the dwelling holds it; changes nothing in the dwelling.
  virtual void Refresh() = 0;
  // The heat-source lines as the list shows them, joined with "¬" (string inputs 11 and 12).
  QString HeatSourcesText() const;

  void DistributionChange();
  void NewBTClick();
  void EditBTClick();
  void DeleteBTClick();
  void ExistingHeatNetworkCBClick();
  void ResetDatabaseBTClick();
  // "Database...": the network picker; true after OK.
  virtual bool DataBaseBTClick() = 0;

  // Set by the owner: the frame changed the dwelling at once.
  std::function<void()> OnDwellingChanged;

  QWidget *pnlCustom = nullptr;
  QListWidget *HeatSourcesLB = nullptr;
  QPushButton *NewBT = nullptr;
  QPushButton *EditBT = nullptr;
  QPushButton *DeleteBT = nullptr;
  QComboBox *DistributionCB = nullptr;
  QLineEdit *DistributionCalculatedValueEC = nullptr;
  QPushButton *DataBaseBT = nullptr;
  QWidget *pnlDatabase = nullptr;
  QLabel *lblDatabase = nullptr;
  QLabel *lblSubNetwork = nullptr;
  QPushButton *ResetDatabaseBT = nullptr;
  QCheckBox *AssessedAsNewCB = nullptr;
  QCheckBox *ExistingHeatNetworkCB = nullptr;

protected:
  // Builds the shared controls; the derived frame places them (Layout: the custom panel's
  // column below the list, for the frame's own controls).
  TCommunityHeatingFrameBase(QWidget *parent, const char *ListName, const char *DistributionName,
                             const char *CalculatedValueName);

  // After "New..." was accepted and the source appended.
  virtual void HeatSourceAdded() {}
  void Changed();
  // The list and the two panels from the system.
  void RefreshListAndPanels();
  // Shows the network picker for the use; the chosen sub-network, null after Cancel.
  TSubHeatNetwork *PickNetwork(TCommunityHeatingUse Use);

  QVBoxLayout *FCustomColumn = nullptr;
  QHBoxLayout *FLossRow = nullptr; // the calculated value, right-aligned
  QVBoxLayout *FFrameLayout = nullptr;

private:
  TCommunityHeatSource *SelectedHeatSource() const;

  TSAP_10_Dwelling *FSAP_10_Dwelling = nullptr; // not owned
};

// The index of the distribution lists ("Network is compliant with Code of Practice", "... not
// compliant ...", "Calculated", "Unknown", "Two adjoining dwellings") that shows the
// calculated value.
inline constexpr int CalculatedDistributionIndex = 2;
