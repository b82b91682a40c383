#pragma once
// "WWHR Database": picks up to two instantaneous waste water heat recovery systems or one
// storage system from the product database, with the counts of rooms and fittings they serve.
// The opener sets the table, the revision text, the counts and the systems already chosen
// (their summaries and product lines) before showing it, and reads the saved lines and counts
// after OK; the dialog changes no dwelling. One shared instance keeps its last state.

#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TProductList;
class TWWHR;

class TzWHRRDlg : public QDialog {
  Q_OBJECT
public:
  explicit TzWHRRDlg(QWidget *Parent = nullptr);

  static constexpr int Columns = 11;
  enum TSystemSlot { ssSystem1, ssSystem2, ssStorage };

  // Set by the opener.
  QString zTableStringToLookup; // "$353,454"; any other table lists the older products
  bool IsSAP10Dwelling = true;  // instantaneous system 2 must then be a "System B"

  // The table's products; null when the lists are not there.
  TProductList *ProductList() const;
  // Grid heading, and the table's brands in the manufacturer list (sorted, no duplicates).
  void FillLists();
  // Selects the brand (when listed) and runs the manufacturer change.
  void SelectManufacturer(const QString &Brand);
  void WWHRManufacturersCBChange();
  void WWHRSGClick();
  // "Select as instantaneous system 1/2", "Select as storage system": false, with a message
  // where one was due, when the product of the selected row is refused.
  bool SelectSystem(TSystemSlot Slot);
  void ClearSystem(TSystemSlot Slot);
  // Puts a system's summary and line into its labels.
  void SetSystem(TSystemSlot Slot, const QString &Summary, const QString &Line);

  QComboBox *WWHRManufacturersCB = nullptr;
  QListWidget *BoilerMakerAddressLB = nullptr;
  QTableWidget *WWHRSG = nullptr;
  QLabel *DataBaseVersion = nullptr;
  QLabel *DataBaseVersionNumberST = nullptr;
  QLabel *zTableFormatST = nullptr;
  QLabel *System1ST = nullptr;
  QLabel *System2ST = nullptr;
  QLabel *StorageSystemST = nullptr;
  QLabel *SavedSystem1ST = nullptr; // hidden: the chosen products' lines
  QLabel *SavedSystem2ST = nullptr;
  QLabel *SavedStorageSystemST = nullptr;
  QSpinBox *WWHR_TotalBatherroomsEC = nullptr;
  QSpinBox *WWHR_ShowersWithBath1EC = nullptr;
  QSpinBox *WWHR_ShowersWithOUTBath1EC = nullptr;
  QSpinBox *WWHR_ShowersWithBath2EC = nullptr;
  QSpinBox *WWHR_ShowersWithOUTBath2EC = nullptr;
  QSpinBox *WWHRTotalShowersAndBathsSP = nullptr;
  QSpinBox *WWHR_BathsAndShowersToWWHRSSP = nullptr;
  QLineEdit *WWHRDedicatedStorageVolumeEC = nullptr;
  QGroupBox *StorageGB = nullptr;
  QPushButton *SelectSystem1BT = nullptr;
  QPushButton *SelectSystem2BT = nullptr;
  QPushButton *SelectStorageBT = nullptr;
  QPushButton *ClearSystem1BT = nullptr;
  QPushButton *ClearSystem2BT = nullptr;
  QPushButton *ClearStorageBT = nullptr;

public slots:
  void done(int Result) override;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  void FormShow();
};

// The program's one picker, made on first use; FreezWHRRDlg destroys it.
TzWHRRDlg &zWHRRDlg();
void FreezWHRRDlg();
