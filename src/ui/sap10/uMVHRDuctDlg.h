#pragma once
// "MVHR Duct": picks an MVHR duct product ("$341,442" of the SAP 10 product database; any
// other table text lists the older database's ducts). The opener sets the table and current
// duct and reads the chosen row after OK. One shared instance keeps its last state.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QTableWidget;
class TProductList;
class TProductRecord;

class TMVHRDuctDlg : public QDialog {
  Q_OBJECT

public:
  explicit TMVHRDuctDlg(QWidget *parent = nullptr);

  QString zTableStringToLookup;
  QString SelectedMechVentDuctStr; // index of the current duct, as text
  QString SelectedMechVentDuctMakerStr;

  TProductList *ProductList() const;
  const TProductRecord *SelectedProduct() const;

  void FormShow();
  void ManufacturerChange();
  void GridClick();

  QLabel *DataBaseVersion = nullptr;
  QLabel *zDataBaseVersionNumberST = nullptr;
  QLabel *zTableFormatST = nullptr;
  QLabel *NoProductsST = nullptr;
  QComboBox *ManufacturersCB = nullptr;
  QListWidget *MakerAddressLB = nullptr;
  QTableWidget *MechVentDuctSG = nullptr;

public slots:
  void done(int Result) override;

protected:
  void showEvent(QShowEvent *Event) override;
};

TMVHRDuctDlg &MVHRDuctDlg();
void FreeMVHRDuctDlg();

// Fields of a duct line: index, maker reference, status, date, maker, brand, model, qualifier,
// first and last year, duct type.
struct TDuctLine {
  int Index = -1;
  int ManuRef = -1;
  int Status = 0;
  QString ManuName, Brand, Model, Qualifier, Firstyear, Lastyear;
  int DuctType = 0;
  static TDuctLine Parse(const QString &Line);
};
