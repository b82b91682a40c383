/*
 * Checks the lists of standard thermal bridges and mechanical fasteners, whose entries are text
 * rows with fields split by "|". Built-in bridge rows are joined with the user's own, which can be
 * created and edited through a dialog and are saved to a file. Fastener entries are loaded,
 * created and edited in much the same way, but built-in and new ones share one list and one file.
 * The tests compare the returned row, the list in memory and the lines on disk, since a change has
 * to reach all three.
 */
#include "UvalueDialogTestHelpers.h"
#include "uEditCorrectionsForm.h"
#include "uEditStandardBridgeDlg.h"
#include "uStandardBridgeLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

using uidlgtest::DialogTest;
using uidlgtest::WhenModal;

namespace {

QStringList FileLines(const QString &fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  // The text ends with a line break, so the split leaves one empty string at the end: "a\r\nb\r\n"
  // gives a, b and "". Just that one is dropped; blank lines elsewhere stay and would fail a
  // comparison. A file that can't be opened gives the same result as an empty one.
  QStringList lines = QString::fromLatin1(f.readAll()).split("\r\n");
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

// The arguments follow the field order of a user row, proportion before conductivity, which is the
// reverse of a built-in row.
void FillBridge(TEditStandardBridgeDlg &dlg, const QString &type, const QString &material,
                const QString &proportion, const QString &conductivity) {
  dlg.StandardBridgeFractionsEC->setText(type);
  dlg.BridgeNameEC->setText(material);
  dlg.ProportionBridgedEC->setText(proportion);
  dlg.BridgeConductivityEC->setText(conductivity);
}

class BridgeLists : public DialogTest {};

} // namespace

TEST_F(BridgeLists, BridgeListIsTheEmptyRowAndEighteenBuiltInRows) {
  const QStringList rows = StandardBridgeListRows();
  ASSERT_EQ(rows.size(), 19);
  EXPECT_EQ(rows[0], QString());
  EXPECT_EQ(rows[1], "Mortar joints, 440 x 215 mm blocks, external leaf (BR 443 4.2)|Mortar|0.94|"
                     "0.067|0");
  EXPECT_EQ(rows[18], "I-beam web, 4 to 8 mm (BR 443 4.5.2)|OSB|0.13|0.040|0");
  // Built-in rows hold the conductivity in field 3 and the fraction in field 4, and the last
  // field, 0 here, marks them as not the user's.
  const TStandardBridgeRow mortar = ReadStandardBridgeRow(rows[1]);
  EXPECT_EQ(mortar.Conductivity, "0.94");
  EXPECT_EQ(mortar.Fraction, "0.067");
  EXPECT_FALSE(mortar.UserRow);

  UserThermalBridgesList.Add("My studs|Softwood|0.1|0.13|1");
  // The rows are asked for again after the addition: 1 empty + 18 built-in + 1 user row = 20, with
  // the user's row last.
  const QStringList withUser = StandardBridgeListRows();
  ASSERT_EQ(withUser.size(), 20);
  const TStandardBridgeRow mine = ReadStandardBridgeRow(withUser.last());
  // The user's rows hold the fraction in field 3 and the conductivity in field 4.
  EXPECT_EQ(mine.Fraction, "0.1");
  EXPECT_EQ(mine.Conductivity, "0.13");
  EXPECT_TRUE(mine.UserRow);

  QComboBox combo;
  // The row to select is given as its full text. Combo positions match the list, so row 19 is the
  // user's and is in italics, while built-in items carry no font at all.
  FillStandardBridgeCombo(&combo, withUser.last());
  ASSERT_EQ(combo.count(), 20);
  EXPECT_EQ(combo.currentIndex(), 19);
  EXPECT_EQ(combo.itemText(19), "My studs");
  EXPECT_TRUE(combo.itemData(19, Qt::FontRole).value<QFont>().italic());
  EXPECT_FALSE(combo.itemData(1, Qt::FontRole).isValid());
}

TEST_F(BridgeLists, EditRefusesNoRowTheEmptyRowAndBuiltInRows) {
  QString row;
  // A null pointer means no row is chosen and has its own message; the empty row counts as a
  // built-in one.
  EXPECT_FALSE(EditStandardBridge(nullptr, row));
  const QString empty;
  EXPECT_FALSE(EditStandardBridge(&empty, row));
  const QString builtIn = BuiltInStandardBridgeRows().first();
  EXPECT_FALSE(EditStandardBridge(&builtIn, row));
  EXPECT_EQ(FPrompts.Texts(),
            (QStringList{"Select a type to edit.", "You can only edit items in italics.",
                         "You can only edit items in italics."}));
  EXPECT_EQ(UserThermalBridgesList.Count(), 0);
  EXPECT_FALSE(QFile::exists(TQelFilenames::UserDefinedThermalBridgesFileName()));
}

TEST_F(BridgeLists, NewAndEditedUserRowsAreSaved) {
  const QString file = TQelFilenames::UserDefinedThermalBridgesFileName();
  QString row;
  WhenModal<TEditStandardBridgeDlg>([](TEditStandardBridgeDlg &dlg) {
    EXPECT_TRUE(dlg.StandardBridgeFractionsEC->text().isEmpty());
    FillBridge(dlg, "Battens 25x50", "Softwood", "0.1", "0.13");
  });
  // The dialog supplies four fields; the closing 1 that marks a user row is added on saving. The
  // file holds the user's rows without the built-in ones.
  ASSERT_TRUE(NewStandardBridge(row));
  EXPECT_EQ(row, "Battens 25x50|Softwood|0.1|0.13|1");
  EXPECT_EQ(FileLines(file), QStringList{row});

  // The dialog opens filled from the row; the edited row takes the old one's place.
  QString edited;
  WhenModal<TEditStandardBridgeDlg>([](TEditStandardBridgeDlg &dlg) {
    EXPECT_EQ(dlg.StandardBridgeFractionsEC->text(), "Battens 25x50");
    EXPECT_EQ(dlg.BridgeNameEC->text(), "Softwood");
    EXPECT_EQ(dlg.ProportionBridgedEC->text(), "0.1");
    EXPECT_EQ(dlg.BridgeConductivityEC->text(), "0.13");
    dlg.ProportionBridgedEC->setText("0.12");
  });
  ASSERT_TRUE(EditStandardBridge(&row, edited));
  EXPECT_EQ(edited, "Battens 25x50|Softwood|0.12|0.13|1");
  EXPECT_EQ(UserThermalBridgesList.Items(), QStringList{edited});
  EXPECT_EQ(FileLines(file), QStringList{edited});

  // Cancel changes nothing.
  QString unused;
  // The field is changed before the dialog is rejected, so an edit that ignored the result would
  // show up in the file.
  WhenModal<TEditStandardBridgeDlg>(
      [](TEditStandardBridgeDlg &dlg) { dlg.BridgeNameEC->setText("X"); }, QDialog::Rejected);
  EXPECT_FALSE(EditStandardBridge(&edited, unused));
  EXPECT_EQ(FileLines(file), QStringList{edited});
}

TEST_F(BridgeLists, MissingFastenerFileWritesTheBuiltInEntriesAndTheNewOne) {
  const QString file = TQelFilenames::MechFastCorrFileName();
  ASSERT_FALSE(QFile::exists(file));
  TSingletonRef<TUvalueSingle> single; // its end empties the lists
  single->LoadMechFastCorr();
  // With no file to read, loading falls back on the seven built-in entries. "~None" is put in
  // front for display and is not part of this list.
  ASSERT_EQ(MechFastCorrList.size(), 7);
  EXPECT_EQ(MechFastCorrListRows().first(), "~None");

  // The description is asked for in a prompt before the form opens, so the answer must be queued
  // first.
  FPrompts.QueueInput("Timber frame ties");
  QString entry;
  WhenModal<TEditCorrectionsForm>([](TEditCorrectionsForm &dlg) {
    EXPECT_EQ(dlg.DescriptionEC->text(), "Timber frame ties");
    EXPECT_EQ(dlg.AlphaEC->text(), "0.8");
    EXPECT_TRUE(dlg.FastenerTCEC->text().isEmpty());
    EXPECT_FALSE(dlg.UsePointThermalTransmittanceCB->isChecked());
    EXPECT_EQ(dlg.FastenerTCST->text(), "Fastener lambda");
    dlg.FastenerTCEC->setText("17");
    dlg.FastenerpmEC->setText("4");
    dlg.FastenersxAreaEC->setText("12.5");
  });
  ASSERT_TRUE(NewMechFastCorr(entry));
  // An entry has seven fields; the last is empty here and holds "on" when the point transmittance
  // box is ticked.
  EXPECT_EQ(entry, "Timber frame ties|0.8|17|4|12.5||");
  const QStringList written = FileLines(file);
  ASSERT_EQ(written.size(), 8);
  EXPECT_EQ(written.mid(0, 7), TUvalueSingle::BuiltInMechFastCorrLines());
  EXPECT_EQ(written[7], entry);

  // What was written reads back the same.
  single->LoadMechFastCorr();
  EXPECT_EQ(MechFastCorrList, written);
}

TEST_F(BridgeLists, NewFastenerStopsOnABlankOrCancelledDescription) {
  MechFastCorrList = TUvalueSingle::BuiltInMechFastCorrLines();
  QString entry;
  FPrompts.QueueInput("   ");
  EXPECT_FALSE(NewMechFastCorr(entry));
  EXPECT_FALSE(NewMechFastCorr(entry)); // empty input queue: cancelled
  EXPECT_EQ(MechFastCorrList.size(), 7);
  EXPECT_FALSE(QFile::exists(TQelFilenames::MechFastCorrFileName()));
}

TEST_F(BridgeLists, EditedFastenerMovesToTheEndAndNoneChangesNothing) {
  MechFastCorrList =
      QStringList{"A|0.8|17|2.5|12.5||", "Point|0.8|0.002|3|||on", "C|0.8|60|2.5|80||"};
  // A copy is taken because the edit removes the entry from the list while it is being pointed to.
  const QString point = MechFastCorrList[1];
  QString edited;
  WhenModal<TEditCorrectionsForm>([](TEditCorrectionsForm &dlg) {
    EXPECT_EQ(dlg.DescriptionEC->text(), "Point");
    EXPECT_TRUE(dlg.UsePointThermalTransmittanceCB->isChecked());
    EXPECT_EQ(dlg.FastenerTCSTU->text(), "W/K");
    EXPECT_FALSE(dlg.AlphaEC->isEnabled());
    dlg.FastenerpmEC->setText("4");
  });
  ASSERT_TRUE(EditMechFastCorr(&point, edited));
  // Alpha is disabled for a point entry, yet its 0.8 is kept in the saved row.
  EXPECT_EQ(edited, "Point|0.8|0.002|4|||on");
  EXPECT_EQ(MechFastCorrList,
            (QStringList{"A|0.8|17|2.5|12.5||", "C|0.8|60|2.5|80||", "Point|0.8|0.002|4|||on"}));
  EXPECT_EQ(FileLines(TQelFilenames::MechFastCorrFileName()), MechFastCorrList);

  const QStringList before = MechFastCorrList;
  const QString none = "~None";
  // The cast gives both elements the same pointer type, without which the loop's list would not
  // compile.
  for (const QString *chosen : {&none, static_cast<const QString *>(nullptr)}) {
    WhenModal<TEditCorrectionsForm>(
        [](TEditCorrectionsForm &dlg) { dlg.DescriptionEC->setText("Z"); });
    EXPECT_FALSE(EditMechFastCorr(chosen, edited));
    EXPECT_EQ(MechFastCorrList, before);
  }

  QComboBox combo;
  // Unlike the bridge combo, this one selects by description. After the move the order is ~None,
  // A, C, Point, so C is at index 2, and the item data carries the full entry.
  FillMechFastCorrCombo(&combo, "C");
  ASSERT_EQ(combo.count(), 4);
  EXPECT_EQ(combo.itemText(0), "~None");
  EXPECT_EQ(combo.currentIndex(), 2);
  EXPECT_EQ(combo.itemData(2).toString(), "C|0.8|60|2.5|80||");
}
