#pragma once
// The ready-made lists of the layer editor: standard repeating thermal bridges (built-in rows
// and the user's rows of "UserDefinedThermalBridges.txt") and mechanical-fastener corrections
// ("MechFastCorr.txt"), with the New and Edit operations of their buttons. Both user files are
// written whole after every change.

#include <QString>
#include <QStringList>

class QComboBox;

// ---- Standard bridges ----

// "Type|Material|conductivity|fraction|0", the 18 BR 443 rows.
QStringList BuiltInStandardBridgeRows();
// The layer editor's list: one empty row, the built-in rows, then the user's rows.
QStringList StandardBridgeListRows();

// One row read by its flag: built-in rows hold conductivity then fraction, the user's rows
// ("1") fraction then conductivity. Values stay texts as stored.
struct TStandardBridgeRow {
  QString Type;
  QString Material;
  QString Conductivity; // [W/mK]
  QString Fraction;
  bool UserRow = false;
};
TStandardBridgeRow ReadStandardBridgeRow(const QString &row);

// Writes the user's rows to "UserDefinedThermalBridges.txt"; false after an error message.
bool SaveUserDefinedThermalBridges();

// "New..." beside the standard bridges: the bridge-details dialog with empty boxes; on OK the
// row is added to the user's list, which is saved. True when the caller must rebuild its list;
// NewRow is the row added.
bool NewStandardBridge(QString &NewRow);
// "Edit...": ChosenRow is null when no row is chosen. Refuses the empty and built-in rows; on
// OK the old row makes way for the edited one and the list is saved. True when the caller must
// rebuild its list and select NewRow.
bool EditStandardBridge(const QString *ChosenRow, QString &NewRow);

// Fills a combo with StandardBridgeListRows: the Type shown, the whole row as Qt::UserRole,
// the user's rows in italics, a drop-down 400 pixels wide; selects SelectRow when present.
// Signals are blocked while it fills.
void FillStandardBridgeCombo(QComboBox *Combo, const QString &SelectRow);

// ---- Mechanical-fastener corrections ----

// "~None", then every entry of MechFastCorrList.
QStringList MechFastCorrListRows();

// description|alpha|lambda or point transmittance|per m2|cross-section|recess|"on"
struct TMechFastCorrEntry {
  QString Description;
  QString Alpha;      // [1/m]
  QString FastenerTC; // [W/mK], or [W/K] with UsePoint
  QString Fastenerpm;
  QString xArea;  // [mm2]
  QString Recess; // [mm]
  bool UsePoint = false;
};
TMechFastCorrEntry ReadMechFastCorrEntry(const QString &entry);

// Writes every entry to "MechFastCorr.txt"; false after an error message.
bool SaveMechFastCorr();

// "New..." beside the fastener corrections: asks for a description, then the fastener dialog;
// on OK the entry is appended and the list saved. True when the caller must rebuild its list.
bool NewMechFastCorr(QString &NewEntry);
// "Edit...": ChosenEntry null when none is chosen; OK on "~None" or no entry changes nothing.
bool EditMechFastCorr(const QString *ChosenEntry, QString &NewEntry);

// Fills a combo with MechFastCorrListRows: the description shown, the whole entry as
// Qt::UserRole; selects the entry whose description is SelectDescription. Signals blocked.
void FillMechFastCorrCombo(QComboBox *Combo, const QString &SelectDescription);
