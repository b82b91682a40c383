#pragma once
// "Calculate Htb": the dwelling's thermal-bridge junctions in a grid, with Add, Edit, Delete,
// Flush and the import of sill, lintel and jamb lengths from the openings. The rows live in the
// dialog while it is open and are stored as string input 2 only on OK; Flush alone writes at
// once (it records, in boolean input 34, that the defaults are not to come back).

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class TNewJunctionForm;
class TSAP_10_Dwelling;

class TCalculateHtbSAP10Form : public QDialog {
  Q_OBJECT

public:
  // The dwelling is not owned.
  TCalculateHtbSAP10Form(QWidget *parent, TSAP_10_Dwelling &Dwelling);

  // The Table K1 default psi of a code [W/mK]; 0 when the product database has none.
  static double TableK1Default(const QString &Code);

  void FillGrid();
  void AddBTClick();
  void EditBTClick();
  void DeleteBTClick();
  void FlushBTClick();
  void ImportFromOpeningsBTClick();

  // The total as shown, "%0.4f" [W/K]; what the editor copies into its Htb field.
  QString TotalText() const;
  const QStringList &Rows() const { return PrivateJunctionCollection; }
  TNewJunctionForm *NewJunctionForm() const { return FNewJunctionForm; }

  // Set by the opener: Flush changed the dwelling at once.
  std::function<void()> OnDwellingChanged;

  QTableWidget *JunctionsSG = nullptr;
  QLabel *TotalST = nullptr;
  QPushButton *AddBT = nullptr;
  QPushButton *EditBT = nullptr;
  QPushButton *DeleteBT = nullptr;
  QPushButton *FlushBT = nullptr;
  QPushButton *ImportFromOpeningsBT = nullptr;

public slots:
  // OK stores the rows as string input 2.
  void done(int Result) override;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  void FormShow();
  // The list row of the selected grid row; -1 when no data row is selected.
  int SelectedRow() const;
  // A row from the junction form; Origin kept from the row it replaces.
  bool RowFromForm(int Origin, QString &Row);

  TSAP_10_Dwelling &FDwelling; // not owned
  QStringList PrivateJunctionCollection;
  TNewJunctionForm *FNewJunctionForm = nullptr; // owned by the dialog
};

// What "Calculate it..." of the walls page runs: shows the table modally for the dwelling; true
// on OK with the text of its total. DwellingChanged (optional) runs when Flush writes at once.
bool CalculateHtb(QWidget *Parent, TSAP_10_Dwelling &Dwelling, QString &TotalText,
                  const std::function<void()> &DwellingChanged = {});
