#pragma once
// "Community Heating Network Database": picks a heat network and one of its sub-networks from
// the SAP 10 product database (table "$501,602"). The opener sets the use it picks for (space
// and water heating, or water heating only) before showing it, and reads the chosen
// sub-network after OK; OK is enabled only while a sub-network is selected.

#include "Sap10ProductRecords.h"
#include "frmQelBase.h"

#include <stdexcept>

class QLabel;
class QPushButton;
class QTreeWidget;
class TProductDatabasesSingle;

// The picker was asked for a use it cannot list: a fault of its opener.
class ECommunityHeatingNetworkUse : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

class TCommunityHeatingNetworkSAP10Dlg : public TfrmQelBase {
  Q_OBJECT
public:
  explicit TCommunityHeatingNetworkSAP10Dlg(QWidget *parent = nullptr);
  ~TCommunityHeatingNetworkSAP10Dlg() override;

  TCommunityHeatingUse CommunityHeatingUse() const { return FCommunityHeatingUse; }
  // Stores the use and fills the tree. Raises ECommunityHeatingNetworkUse for chuNotSet
  // ("Invalid Use") and chuSpaceHeatingOnly ("Do not use space heating only").
  void SetCommunityHeatingUse(TCommunityHeatingUse Value);
  // The sub-network of the selected node; null when nothing or a network is selected.
  TSubHeatNetwork *SelectedSubHeatNetwork() const;

  // Refills the tree from the product database; raises ECommunityHeatingNetworkUse ("Set
  // CommunityHeatingUse property") while the use is not set.
  void FillTree();
  void vtItemsClick();
  void FormShow();

  QTreeWidget *vtItems = nullptr;
  QLabel *DataBaseVersionNumberST = nullptr;
  QLabel *DataBaseVersion = nullptr;
  QLabel *zTableFormatST = nullptr;
  QLabel *SavedSystemST = nullptr;
  QPushButton *OKBT = nullptr;
  QPushButton *CancelBT = nullptr;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  TProductDatabasesSingle *FProductDatabasesSingle = nullptr; // counted reference
  TCommunityHeatingUse FCommunityHeatingUse = chuNotSet;
};

// "(%d) %s %s %s": reference, name, update date and use text of a network.
QString HeatNetworkText(const TComHeatingNetwork_DB_SAP10 &Network);
// "%s Dist loss factor %f": name and distribution loss factor of a sub-network.
QString SubHeatNetworkText(const TSubHeatNetwork &SubNetwork);
