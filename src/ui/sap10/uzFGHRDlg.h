#pragma once
// "FGHRS Database": picks one flue gas heat recovery system from the product database. The
// opener sets the table, the revision text and the line of the product already chosen, fills
// the lists and selects that product; after OK SavedSystemST holds the chosen product's line.
// The dialog changes no dwelling. One shared instance keeps its last state.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QTableWidget;
class TFGHR;
class TProductList;

class TzFGHRDlg : public QDialog {
  Q_OBJECT
public:
  explicit TzFGHRDlg(QWidget *Parent = nullptr);

  static constexpr int FixedColumns = 23;

  QString zTableStringToLookup; // "$313,414"; any other table lists the older products

  TProductList *ProductList() const;
  void FillLists();
  void SelectManufacturer(const QString &Brand);
  // Selects the row of the product with that index (and shows its manufacturer).
  void SelectProduct(int Index);
  void FGHRManufacturersCBChange();
  void FGHRSGClick();
  // The product of the selected row; null when the row holds none.
  const TFGHR *SelectedProduct() const;

  QComboBox *FGHRManufacturersCB = nullptr;
  QListWidget *BoilerMakerAddressLB = nullptr;
  QTableWidget *FGHRSG = nullptr;
  QLabel *DataBaseVersionNumberST = nullptr;
  QLabel *zTableFormatST = nullptr;
  QLabel *SavedSystemST = nullptr; // hidden: the chosen product's line

public slots:
  // OK takes the selected product when its status allows; a refused one keeps the dialog open.
  void done(int Result) override;

private:
  bool CloseQuery();
};

TzFGHRDlg &zFGHRDlg();
void FreezFGHRDlg();
