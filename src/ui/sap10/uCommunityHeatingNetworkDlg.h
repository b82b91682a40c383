#pragma once
// "Community Heating Network Database": lists the community heat networks of the older product
// database in a grid, one heading row and one row per network with one empty row after the
// last, and shows the description of the network clicked. Closing has no checks.

#include "frmQelBase.h"

#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TComHeatingNetwork;

class TCommunityHeatingNetworkDlg : public TfrmQelBase {
  Q_OBJECT
public:
  explicit TCommunityHeatingNetworkDlg(QWidget *parent = nullptr);
  ~TCommunityHeatingNetworkDlg() override;

  // Fills the grid from the networks of the loaded 2012 product database (none while it is
  // not loaded).
  void FillListAndClearTable();
  // Fills the grid from these networks, which must outlive the dialog's use of them.
  void FillListAndClearTable(const std::vector<const TComHeatingNetwork *> &Networks);
  // Empties the memo, then lists the descriptions of the networks of the current row's "Ref.".
  void NetworkSGClick();

  QTableWidget *NetworkSG = nullptr;
  QPlainTextEdit *NetworkDescriptionMemo = nullptr;
  QLabel *DataBaseVersionNumberST = nullptr;
  QLabel *DataBaseVersion = nullptr;
  QLabel *zTableFormatST = nullptr;
  QLabel *SavedSystemST = nullptr;
  QPushButton *OKBT = nullptr;
  QPushButton *CancelBT = nullptr;

private:
  std::vector<const TComHeatingNetwork *> FNetworks; // not owned
};

// The texts of the grid's "Service provision" and "Provisional or actual data" columns.
QString ServiceProvisionText(int ServiceProvision);
QString ProvisionalOrActualDataText(int ProvisionalOrActualData);
