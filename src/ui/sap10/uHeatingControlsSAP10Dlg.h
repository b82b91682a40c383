#pragma once
// "Heating Controls Database": the picker of a SAP 10 controller product (time and
// temperature zone controls, weather or load compensators) from one table of the product
// database. The opener prepares it with the table and the product already chosen; after OK
// SavedSystemStr holds the product line of the accepted controller. The picker writes nothing
// into a dwelling. It is kept by its opener and refilled on every opening.

#include "frmQelBase.h"

#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class THeatingControl;
class TProductDatabasesSingle;

class THeatingControlsSAP10Dlg : public TfrmQelBase {
  Q_OBJECT
public:
  static constexpr int ColumnCount = 16;

  explicit THeatingControlsSAP10Dlg(QWidget *parent);
  ~THeatingControlsSAP10Dlg() override;

  // Sets the table label, the revision label and the saved product line ("..." for none),
  // fills the lists, and selects the brand and the row of the product already chosen
  // (Reference -1 and an empty brand for none).
  void Prepare(const QString &Table, const QString &SavedLine, const QString &Brand, int Reference);

  // Grid headings and manufacturer list for the table label; every data row emptied.
  void FillListAndClearTable();
  void HeatingControlsManufacturersCBChange();
  void HeatingControlsSGClick();

  // The product line of the controller accepted by OK; "..." while none.
  QString SavedSystemStr() const;
  // True when the last OK accepted a controller.
  bool HasChosenProduct() const { return FChosen; }

  QComboBox *HeatingControlsManufacturersCB = nullptr;
  QListWidget *BoilerMakerAddressLB = nullptr;
  QTableWidget *HeatingControlsSG = nullptr;
  QLabel *SavedSystemST = nullptr;
  QLabel *DataBaseVersionNumberST = nullptr;
  QLabel *DataBaseVersion = nullptr;
  QLabel *zTableFormatST = nullptr;
  QPushButton *OKBT = nullptr;
  QPushButton *CancelBT = nullptr;

public slots:
  // OK runs the closing check (status of the chosen product); a refusal keeps the picker open.
  void done(int Result) override;

private:
  QString Table() const;
  void FitColumns();
  // Raises EConvertError when the selected row's reference is not a whole number.
  bool AcceptSelectedRow();

  TProductDatabasesSingle *FProducts = nullptr; // counted reference
  bool FChosen = false;
};

// Text of a controller record's grid row, column by column.
QStringList HeatingControlRowTexts(const THeatingControl &Record);
