/*
 * Keeps two user-editable lists as texts with fields parted by "|": repeating thermal bridges, to
 * which fixed built-in rows are added, and mechanical-fastener corrections. The New and Edit
 * functions fill a shared dialog, run it, join its boxes back into one row, change the global list
 * in memory and write the whole list to its file. The combo fillers store the complete row as item
 * data, and that row text is also the key by which an edit finds the old entry. Callers rebuild
 * their combo when a New or Edit function returns true.
 */
#include "uStandardBridgeLists.h"

#include "common.h"
#include "uDelphiFormat.h"
#include "uEditCorrectionsForm.h"
#include "uEditStandardBridgeDlg.h"
#include "uMaterialsObjects.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uUvalueSingle.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace {

// Parts the fields of both kinds of row, for joining as well as for reading. GetField counts
// fields from 1.
const QChar kSep = QLatin1Char('|');
// Stands first in the fastener list but is never part of MechFastCorrList, so it is not saved.
// EditMechFastCorr compares with this exact text.
const QString kNone = QStringLiteral("~None");

// Reports a failure to the user itself, so callers need not show a second message.
bool SaveLines(const QString &fileName, const QStringList &lines) {
  int code = 0;
  QString text;
  if (TMaterialsLoadAndSave::WriteTextLines(fileName, lines, code, text))
    return true;
  PromptError(Format("Error %d saving %s: %s", code, QDir::toNativeSeparators(fileName), text));
  return false;
}

// Rebuilds the list without the first row equal to the given text. The removed flag limits this to
// one row, so an identical second row survives; the others keep their order of adding.
void RemoveUserBridgeRow(const QString &row) {
  const QStringList kept = UserThermalBridgesList.Items();
  UserThermalBridgesList.Clear();
  bool removed = false;
  for (const QString &s : kept) {
    if (!removed && s == row) {
      removed = true;
      continue;
    }
    UserThermalBridgesList.Add(s);
  }
}

// Writes the field order of user rows: type, material, fraction, conductivity, then the flag "1".
// ReadStandardBridgeRow depends on that flag to tell this order from the built-in one.
QString JoinBridgeBoxes(const TEditStandardBridgeDlg &dlg) {
  return QStringList{dlg.StandardBridgeFractionsEC->text(), dlg.BridgeNameEC->text(),
                     dlg.ProportionBridgedEC->text(), dlg.BridgeConductivityEC->text(),
                     QStringLiteral("1")}
      .join(kSep);
}

// The click handler is called by hand at the end because setChecked emits no clicked signal; the
// form must still react to the new state of the box.
void FillCorrectionsForm(TEditCorrectionsForm &dlg, const TMechFastCorrEntry &e) {
  dlg.DescriptionEC->setText(e.Description);
  dlg.AlphaEC->setText(e.Alpha);
  dlg.FastenerTCEC->setText(e.FastenerTC);
  dlg.FastenerpmEC->setText(e.Fastenerpm);
  dlg.FastenersxAreaEC->setText(e.xArea);
  dlg.RecessEC->setText(e.Recess);
  dlg.UsePointThermalTransmittanceCB->setChecked(e.UsePoint);
  dlg.UsePointThermalTransmittanceCBClick();
}

// Must keep the field order that ReadMechFastCorrEntry expects. An unticked box is stored as an
// empty seventh field, which reads back as false because only "on" counts as ticked.
QString JoinCorrectionsForm(const TEditCorrectionsForm &dlg) {
  return QStringList{dlg.DescriptionEC->text(),
                     dlg.AlphaEC->text(),
                     dlg.FastenerTCEC->text(),
                     dlg.FastenerpmEC->text(),
                     dlg.FastenersxAreaEC->text(),
                     dlg.RecessEC->text(),
                     dlg.UsePointThermalTransmittanceCB->isChecked() ? QStringLiteral("on")
                                                                     : QString()}
      .join(kSep);
}

} // namespace

// ---- Standard bridges ----

QStringList BuiltInStandardBridgeRows() {
  struct Row {
    const char *type, *material, *lambda, *fraction;
  };
  static const Row rows[] = {
      {"Mortar joints, 440 x 215 mm blocks, external leaf (BR 443 4.2)", "Mortar", "0.94", "0.067"},
      {"Mortar joints, 440 x 215 mm blocks, internal leaf (BR 443 4.2)", "Mortar", "0.88", "0.067"},
      {"Steel studs, 1.2 mm, 600 mm centres", "Steel", "50", "0.002"},
      {"Steel studs, 1.2 mm, 400 mm centres", "Steel", "50", "0.003"},
      {"Timber-framed wall, prefabricated panels, default fraction (BR 443 4.5.1)",
       "Prefabricated panels", "0.12", "0.150"},
      {"Timber-framed wall, prefabricated panels, lower fraction (BR 443 4.5.1)",
       "Prefabricated panels", "0.12", "0.125"},
      {"Site-formed timber-framed wall, default fraction (BR 443 4.5.1)", "Softwood", "0.13",
       "0.150"},
      {"Site-formed timber-framed wall, lower fraction (BR 443 4.5.1)", "Softwood", "0.13",
       "0.125"},
      {"Ceiling, trussed rafters 35 mm, 600 mm cc + 1% other timbers (BR 443 4.6.1)", "Softwood",
       "0.13", "0.068"},
      {"Ceiling, 50 mm joists, 400 mm cc + 1% other timbers (BR 443 4.6.1)", "Softwood", "0.13",
       "0.135"},
      {"Ceiling, default: 48 mm, 600 mm cc + 1% other timbers (BR 443 4.6.1)", "Softwood", "0.13",
       "0.090"},
      {"Timber floor, default: 38 mm, 400 mm cc + 1% other timbers (BR 443 4.6.2)", "Softwood",
       "0.13", "0.110"},
      {"Plasterboard battens, 47 mm, 600 mm cc + rails (BR 443 4.7.2", "Softwood", "0.13", "0.118"},
      {"I-beam flanges, 38 mm wide, default fraction (BR 443 4.5.2)", "Softwood", "0.13", "0.150"},
      {"I-beam flanges, 38 mm wide, lower fraction (BR 443 4.5.2)", "Softwood", "0.13", "0.125"},
      {"I-beam flanges, 48 mm wide, default fraction (BR 443 4.5.2)", "Softwood", "0.13", "0.170"},
      {"I-beam flanges, 48 mm wide, lower fraction (BR 443 4.5.2)", "Softwood", "0.13", "0.145"},
      {"I-beam web, 4 to 8 mm (BR 443 4.5.2)", "OSB", "0.13", "0.040"},
  };
  QStringList out;
  // Conductivity comes before the fraction here and the flag is "0", for example "Steel studs, 1.2
  // mm, 600 mm centres|Steel|50|0.002|0". A new table entry must follow that order.
  for (const Row &r : rows)
    out.append(QStringList{QString::fromUtf8(r.type), QString::fromUtf8(r.material),
                           QString::fromLatin1(r.lambda), QString::fromLatin1(r.fraction),
                           QStringLiteral("0")}
                   .join(kSep));
  return out;
}

QStringList StandardBridgeListRows() {
  QStringList rows{QString()};
  rows += BuiltInStandardBridgeRows();
  rows += UserThermalBridgesList.Items();
  return rows;
}

// Fields 3 and 4 change places with the flag. A built-in "...|Steel|50|0.002|0" gives a=50 and
// b=0.002, so conductivity 50 and fraction 0.002; a user row "...|Steel|0.002|50|1" gives the same
// two values with a and b swapped. A row with any flag other than "1" is read in the built-in
// order.
TStandardBridgeRow ReadStandardBridgeRow(const QString &row) {
  TStandardBridgeRow r;
  r.Type = GetField(row, kSep, 1);
  r.Material = GetField(row, kSep, 2);
  r.UserRow = GetField(row, kSep, 5) == QLatin1String("1");
  const QString a = GetField(row, kSep, 3);
  const QString b = GetField(row, kSep, 4);
  r.Conductivity = r.UserRow ? b : a;
  r.Fraction = r.UserRow ? a : b;
  return r;
}

bool SaveUserDefinedThermalBridges() {
  return SaveLines(TQelFilenames::UserDefinedThermalBridgesFileName(),
                   UserThermalBridgesList.Items());
}

// The boxes are cleared first because the shared dialog still holds the texts of its last use. On
// Cancel neither NewRow nor the list is touched. The result is true even if saving failed, since
// the list in memory has changed and the caller's combo must follow it.
bool NewStandardBridge(QString &NewRow) {
  TEditStandardBridgeDlg &dlg = TEditStandardBridgeDlg::Shared();
  for (QLineEdit *e : {dlg.StandardBridgeFractionsEC, dlg.BridgeNameEC, dlg.ProportionBridgedEC,
                       dlg.BridgeConductivityEC})
    e->clear();
  if (dlg.exec() != QDialog::Accepted)
    return false;
  NewRow = JoinBridgeBoxes(dlg);
  UserThermalBridgesList.Add(NewRow);
  SaveUserDefinedThermalBridges();
  return true;
}

bool EditStandardBridge(const QString *ChosenRow, QString &NewRow) {
  if (!ChosenRow) {
    PromptInformation(QStringLiteral("Select a type to edit."));
    return false;
  }
  // This test also refuses the empty first row of the list, which carries no flag.
  if (GetField(*ChosenRow, kSep, 5) != QLatin1String("1")) {
    PromptInformation(QStringLiteral("You can only edit items in italics."));
    return false;
  }
  const QString oldRow = *ChosenRow; // the caller's text may go with the list
  TEditStandardBridgeDlg &dlg = TEditStandardBridgeDlg::Shared();
  // The boxes take the fields in stored order without swapping, which fits because only user rows
  // get this far: field 3 is the fraction and field 4 the conductivity.
  dlg.StandardBridgeFractionsEC->setText(GetField(oldRow, kSep, 1));
  dlg.BridgeNameEC->setText(GetField(oldRow, kSep, 2));
  dlg.ProportionBridgedEC->setText(GetField(oldRow, kSep, 3));
  dlg.BridgeConductivityEC->setText(GetField(oldRow, kSep, 4));
  if (dlg.exec() != QDialog::Accepted)
    return false;
  NewRow = JoinBridgeBoxes(dlg);
  // The old row goes out only after OK, and before the new one is added, so an edit that changes
  // nothing does not remove the row just added.
  RemoveUserBridgeRow(oldRow);
  UserThermalBridgesList.Add(NewRow);
  SaveUserDefinedThermalBridges();
  return true;
}

// The combo's own signals stay blocked until return, so a caller must itself update whatever
// depends on the selection. The first row equal to SelectRow is chosen. A null SelectRow leaves
// nothing selected, while an empty but non-null text matches the empty first row.
void FillStandardBridgeCombo(QComboBox *Combo, const QString &SelectRow) {
  const QSignalBlocker blocker(Combo);
  Combo->clear();
  int select = -1;
  const QStringList rows = StandardBridgeListRows();
  for (int i = 0; i < rows.size(); ++i) {
    const TStandardBridgeRow r = ReadStandardBridgeRow(rows[i]);
    Combo->addItem(r.Type, rows[i]);
    if (r.UserRow) {
      QFont f = Combo->font();
      f.setItalic(true);
      Combo->setItemData(i, f, Qt::FontRole);
    }
    if (select < 0 && !SelectRow.isNull() && rows[i] == SelectRow)
      select = i;
  }
  Combo->view()->setMinimumWidth(400);
  // Needed even when select is -1: Qt makes the first item added to an empty combo current, and
  // this clears it again.
  Combo->setCurrentIndex(select);
}

// ---- Mechanical-fastener corrections ----

QStringList MechFastCorrListRows() {
  QStringList rows{kNone};
  rows += MechFastCorrList;
  return rows;
}

TMechFastCorrEntry ReadMechFastCorrEntry(const QString &entry) {
  TMechFastCorrEntry e;
  e.Description = GetField(entry, kSep, 1);
  e.Alpha = GetField(entry, kSep, 2);
  e.FastenerTC = GetField(entry, kSep, 3);
  e.Fastenerpm = GetField(entry, kSep, 4);
  e.xArea = GetField(entry, kSep, 5);
  e.Recess = GetField(entry, kSep, 6);
  e.UsePoint = GetField(entry, kSep, 7) == QLatin1String("on");
  return e;
}

bool SaveMechFastCorr() {
  return SaveLines(TQelFilenames::MechFastCorrFileName(), MechFastCorrList);
}

// A description of blanks alone ends the operation before the dialog opens. The dialog then starts
// with that description, alpha 0.8, the other boxes empty and the point option off. The entry is
// joined from the form afterwards, so a description changed there is the one stored.
bool NewMechFastCorr(QString &NewEntry) {
  QString description;
  if (!PromptInputQuery(QStringLiteral("New Mechanical Fastener Correction"),
                        QStringLiteral("Enter a description:"), description))
    return false;
  if (description.trimmed().isEmpty())
    return false;
  TEditCorrectionsForm &dlg = TEditCorrectionsForm::Shared();
  TMechFastCorrEntry e;
  e.Description = description;
  e.Alpha = QStringLiteral("0.8");
  FillCorrectionsForm(dlg, e);
  if (dlg.exec() != QDialog::Accepted)
    return false;
  NewEntry = JoinCorrectionsForm(dlg);
  MechFastCorrList.append(NewEntry);
  SaveMechFastCorr();
  return true;
}

// The chosen text is copied before anything changes, as the pointer may lead into data that goes
// when lists are rebuilt. The dialog opens even without a usable entry; the check after OK then
// drops the input and returns false.
bool EditMechFastCorr(const QString *ChosenEntry, QString &NewEntry) {
  const QString oldEntry = ChosenEntry ? *ChosenEntry : QString();
  TEditCorrectionsForm &dlg = TEditCorrectionsForm::Shared();
  FillCorrectionsForm(dlg, ReadMechFastCorrEntry(oldEntry));
  if (dlg.exec() != QDialog::Accepted)
    return false;
  if (!ChosenEntry || oldEntry == kNone)
    return false;
  NewEntry = JoinCorrectionsForm(dlg);
  // An entry no longer found is not an error: the edited one is appended all the same. An edited
  // entry therefore moves to the end of the list.
  const int at = MechFastCorrList.indexOf(oldEntry);
  if (at >= 0)
    MechFastCorrList.removeAt(at);
  MechFastCorrList.append(NewEntry);
  SaveMechFastCorr();
  return true;
}

// Selects by description alone, unlike the bridge combo, which compares the whole row. If two
// entries share a description, the first is chosen. A null description selects nothing.
void FillMechFastCorrCombo(QComboBox *Combo, const QString &SelectDescription) {
  const QSignalBlocker blocker(Combo);
  Combo->clear();
  int select = -1;
  const QStringList rows = MechFastCorrListRows();
  for (int i = 0; i < rows.size(); ++i) {
    const QString description = GetField(rows[i], kSep, 1);
    Combo->addItem(description, rows[i]);
    if (select < 0 && !SelectDescription.isNull() && description == SelectDescription)
      select = i;
  }
  Combo->setCurrentIndex(select);
}
