#pragma once
// "BRE Boilers Database SAP10": the picker of the main heating system's product from the
// SAP 10 product database, one table at a time (gas and oil boilers, solid fuel, range
// cookers, micro-cogeneration, warm air, heat pumps, or up to four electric storage heaters).
// The opener sets the table and what to preselect, calls FillListAndClearTable and shows it;
// after OK it reads SelectedReference() or the storage-heater lines. The picker writes nothing
// into a dwelling.
//
// SelectHeatingProduct is "Select product..." of the primary heating page: it prepares the
// picker from the page and the dwelling, shows it, and writes the chosen product into the main
// heating system shown (see uSap10HeatingProductSelection.h).

#include "frmQelBase.h"
#include "uSap10HeatingProductSelection.h"

#include <QComboBox>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;
class TBoilerSap10;
class THeatPumpSAP10;
class TProductDatabasesSingle;
class TSAP10HeatingGroup;
class TSAP10HeatingSystem;
class TSAP_10_Dwelling;
class TSap10Fuel;
class TSap10FuelList;
class TSap10PrimaryHeatingPage;

// A list whose entries are drawn cut before a "{" that follows the first character.
class TSap10MakerComboBox : public QComboBox {
  Q_OBJECT
public:
  explicit TSap10MakerComboBox(QWidget *parent);
  static QString DisplayText(const QString &Entry);

protected:
  void paintEvent(QPaintEvent *event) override;
};

class TSelectBoilerSAP10Dlg : public TfrmQelBase {
  Q_OBJECT
public:
  // The page's system, group and fuel (not owned); the fuel table is the fuel's dwelling's.
  TSelectBoilerSAP10Dlg(QWidget *parent, TSAP10HeatingSystem *HeatingSystem,
                        TSAP10HeatingGroup *HeatingGroup, TSap10Fuel *Fuel,
                        const TSap10FuelList *FuelList);
  ~TSelectBoilerSAP10Dlg() override;

  // Columns for the table, the manufacturer list, the preselected manufacturer and row.
  void FillListAndClearTable();
  // Rows of the chosen manufacturer that pass the filters.
  void BoilerManufacturersCBChange();
  // Details of the selected row's manufacturer.
  void BoilersSGClick();
  void FilterCBClick();
  void AddStorageHeaterBTClick();
  void DeleteStorageHeaterBTClick();
  // Selects the manufacturer entry equal to Brand (none when absent), refills the rows and
  // selects the row of Reference.
  void SelectManufacturerAndRow(const QString &Brand, const QString &Reference);

  // The SAP 10 boiler-like record of that reference (any table), or null.
  TBoilerSap10 *getBoilerFromIndex(int Reference) const;
  // Column 0 of the selected row; empty when none.
  QString SelectedReference() const;
  QStringList StorageHeaterLines() const;
  void SetStorageHeaterLines(const QStringList &Lines);

  QString TableStringToLookup;
  QString SelectedBoilerStr;
  QString SelectedBoilerMakerStr;
  bool FStorageHeaterDeleted = false;

  QLabel *DataBaseVersion = nullptr;
  QLabel *DataBaseVersionNumberST = nullptr;
  QLabel *zTableFormatST = nullptr;
  TSap10MakerComboBox *BoilerManufacturersCB = nullptr;
  QListWidget *BoilerMakerAddressLB = nullptr;
  QTableWidget *BoilersSG = nullptr;
  QWidget *pnlFilters = nullptr;
  QLineEdit *MinSAPWinterSeasonalEfficiencyEC = nullptr;
  QCheckBox *FilterCB = nullptr;
  QComboBox *MountingPositionCB = nullptr;
  QPushButton *FiltersOKBT = nullptr;
  QPushButton *FiltersCancelBT = nullptr;
  QWidget *pnlStorageHeaters = nullptr;
  QListWidget *StorageHeatersLB = nullptr;
  QPushButton *AddStorageHeaterBT = nullptr;
  QPushButton *DeleteStorageHeaterBT = nullptr;
  QPushButton *StorageHeatersOKBT = nullptr;
  QPushButton *StorageHeatersCancelBT = nullptr;
  QWidget *pnlBottom = nullptr;
  QPushButton *BottomOKBT = nullptr;
  QPushButton *BottomCancelBT = nullptr;

public slots:
  // OK runs the closing check; a refusal keeps the picker open.
  void done(int Result) override;

protected:
  void showEvent(QShowEvent *event) override;

private:
  bool FuelGroupMatches(int FuelCode, bool &Stop) const;
  bool ListedInManufacturers(const TBoilerSap10 &Boiler, bool &Stop) const;
  bool PassesRowFilters(const TBoilerSap10 &Boiler, bool &Stop) const;
  void AddRow(const QStringList &Texts);
  void FitColumns();
  bool CloseAccepted();
  // Asks the status question; true when the product may be used.
  static bool StatusAccepts(int Status, const QString &StatusText, bool ShowRefusal);
  void ShowPanels();

  TSAP10HeatingSystem *FHeatingSystem; // not owned
  TSAP10HeatingGroup *FHeatingGroup;   // not owned
  TSap10Fuel *FFuel;                   // not owned
  const TSap10FuelList *FFuelList;     // not owned
  TProductDatabasesSingle *FProducts;  // counted reference
  bool FFilling = false;
};

// Grid headings of a product table ("Ref.", ...); empty for a table the picker does not know.
QStringList SelectBoilerHeadings(const QString &Table);
// Texts of a record's grid row by the layout of the table (as many as the table has columns).
QStringList SelectBoilerRowTexts(const TBoilerSap10 &Boiler, const QString &Table,
                                 const TSap10FuelList *FuelList);
QStringList SelectHeatPumpRowTexts(const THeatPumpSAP10 &HeatPump, const TSap10FuelList *FuelList);

// What the primary heating page's consequences reach beyond the page; each may be empty.
struct TSap10HeatingProductHooks {
  // Water heating page: the combi / CPSU settings, the declared loss factor, then its
  // visibility rules.
  std::function<void(const TSap10HeatingProductOutcome &)> WaterHeatingPage;
  // Renewable hot water page: the FGHRS box, its "Lookup...", summary label and PV group.
  std::function<void(const TSap10HeatingProductOutcome &)> RenewableHWSPage;
};

// "Select product..." for main heating system MainHeatingNumber of the dwelling, from the
// page's selections. True when a product choice was written (OK); false after Cancel or when
// no product database is loaded (which it says).
bool SelectHeatingProduct(QWidget *Parent, TSAP_10_Dwelling &Dwelling,
                          TSap10PrimaryHeatingPage &Page, int MainHeatingNumber,
                          const TSap10HeatingProductHooks &Hooks = {});

// The loaded product lists as the selection reads them.
class TSap10LoadedHeatingProducts : public TSap10HeatingProducts {
public:
  explicit TSap10LoadedHeatingProducts(const TProductDatabasesSingle &Products)
      : FProducts(Products) {}
  std::vector<TBoilerSap10 *> Boilers(int Reference, const QString &Table) const override;
  std::vector<THeatPumpSAP10 *> HeatPumps(int Reference, const QString &Table) const override;
  QString MakerLine(int Reference) const override;

private:
  const TProductDatabasesSingle &FProducts;
};
