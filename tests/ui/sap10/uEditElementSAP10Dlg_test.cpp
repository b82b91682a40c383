// The opaque element dialog: its type and construction lists, the visibility rules by type,
// the U-value sources (a construction of the project, an export file, the wall wizard), the
// closing checks and the copy between element and controls.

#include "../uvalue/UvalueDialogTestHelpers.h"
#include "Element.h"
#include "TestSupport.h"
#include "uBuilding.h"
#include "uCalculateUvalue.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uEditElementSAP10Dlg.h"
#include "uLayer.h"
#include "uQelSingle.h"
#include "uResistances.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueWizDlg.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using uidlgtest::DialogTest;
using uidlgtest::WhenModal;

namespace {

// Only name, thickness in millimetres and lambda differ between the layers; the type and the
// remaining value are the same for each.
TLayerParams Material(const QString &name, double mm, double lambda) {
  TLayerParams p;
  p.NewName = name;
  p.NewLayerType = id_Normal;
  p.NewThickness = mm;
  p.Newlambda = lambda;
  p.NewVpResV = 5;
  return p;
}

// Each construction gets the same three layers, and only the insulation thickness differs. That
// difference alone gives the project's two constructions different U-values, which the link box
// test depends on.
std::unique_ptr<TConstruction> Construction(const QString &name, const QString &description,
                                            double insulationMm) {
  auto c = std::make_unique<TConstruction>(name, description);
  c->ConstructionElement = id_UWall;
  // The braced list of layers lives until the loop ends, so the references into it stay valid.
  for (const TLayerParams &p :
       {Material("Brick outer leaf", 102.5, 0.77),
        Material("Mineral wool batt", insulationMm, 0.037), Material("Aircrete block", 100, 0.15)})
    c->AddLayer(c->LayerCount() - 1, false, new TLayer(p), true);
  return c;
}

QStringList Items(const QComboBox *box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i)
    items.append(box->itemText(i));
  return items;
}

// Reads the stored strings, which hold three fields split by bars, where Items reads the shown
// names.
QStringList ItemData(const QComboBox *box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i)
    items.append(box->itemData(i).toString());
  return items;
}

// A choice as the user makes it: the list moves to the item and reports it activated.
void Choose(QComboBox *box, const QString &text) {
  // In Qt, setCurrentIndex does not send activated, so Choose sends it by hand; otherwise whatever
  // the dialog does on that signal would be skipped. An unknown text ends the helper before the
  // list is moved.
  const int i = box->findText(text, Qt::MatchExactly);
  ASSERT_GE(i, 0) << qPrintable(text);
  box->setCurrentIndex(i);
  emit box->activated(i);
}

class OpaqueElementDialog : public DialogTest {
protected:
  // CurrentProject is global, so the old value is saved and the fixture's project is put in place
  // before the dialog is built. The dwelling is handed over by address, and a test may change
  // FDwelling afterwards and see the change at the next showing.
  void SetUp() override {
    DialogTest::SetUp();
    FPrevious = CurrentProject;
    CurrentProject = &FProject;
    // "Timber wall" is added first on purpose: the tests expect "Cavity wall" at index 0, so the
    // list has to be in order of name and not of adding.
    FProject.UvalueObjectsList.Add("Timber wall", Construction("Timber wall", "", 140));
    FProject.UvalueObjectsList.Add("Cavity wall",
                                   Construction("Cavity wall", "Brick and block", 100));
    Dlg = std::make_unique<TEditOpaqueElementDlg>();
    Dlg->NeedsHeatCap = true;
    Dlg->SetSAP_10_Dwelling(&FDwelling);
    Dlg->ClearForNewElement();
  }
  void TearDown() override {
    // The dialog goes first, while the project and the dwelling it was given still exist; then the
    // global pointer is put back for other tests.
    Dlg.reset();
    CurrentProject = FPrevious;
    DialogTest::TearDown();
  }
  void Show() {
    Dlg->show();
    // Waits for the window to be on screen, because the visibility checks on its controls are
    // false as long as the dialog is not shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Dlg.get()));
  }
  // Fills a complete wall that passes every check.
  void FillWall() {
    // The type is chosen before the fields are filled, since choosing it changes the controls and
    // the construction list. A wall needs no storey, so these four values are enough.
    Choose(Dlg->ElementTypeCB, "Walls");
    Dlg->ElementAreaEC->setText("20");
    Dlg->ElementUvalueEC->setText("0.25");
    Dlg->HeatCapEC->setText("60");
  }
  // Presses OK; true when the dialog closed.
  bool PressOK() {
    // The answer rests on visibility alone, so the dialog must be shown before this call; for one
    // never shown the result would be true without any check having passed.
    Dlg->OKBT->click();
    return !Dlg->isVisible();
  }

  TUvalueAndSAPProject FProject;
  TUvalueAndSAPProject *FPrevious = nullptr;
  TSAP_10_Dwelling FDwelling;
  // Held by pointer so that a test can put a new dialog in its place and TearDown can end it
  // before the project.
  std::unique_ptr<TEditOpaqueElementDlg> Dlg;
};

TEST_F(OpaqueElementDialog, TypeListOffersTheEditableTypesInOrder) {
  EXPECT_EQ(Items(Dlg->ElementTypeCB),
            QStringList({"Pitched roofs insulated between joists", "Walls", "Ground floors",
                         "Exposed floors", "Sloping walls, Skillings, Cambceils", "Flat roofs",
                         "Pitched roofs with integrated insulation",
                         "Pitched roofs insulated between rafters", "Basement walls",
                         "Basement floors", "Party wall", "Party floor", "Party ceiling",
                         "Internal wall", "Internal floor"}));
  // A new element starts with no type chosen, which the closing checks then report.
  EXPECT_EQ(Dlg->ElementTypeCB->currentIndex(), -1);
  EXPECT_EQ(Dlg->ElementTypeCB->maxVisibleItems(), 30);
}

TEST_F(OpaqueElementDialog, EachTypeOffersItsConstructionsThenOther) {
  const QString other = "-1|Other|0";
  // Stored as number, name and heat capacity, so "3|Slab on ground, screed over insulation|110"
  // stands for 110. The number need not differ between types: ground floors and basement floors
  // offer the same rows marked 3.
  const QString groundFloors[] = {"3|Suspended timber, insulation between joists|20",
                                  "3|Slab on ground, screed over insulation|110",
                                  "3|Suspended concrete floor, carpeted|75"};
  const QString roofs[] = {"1|Plasterboard, insulated at ceiling level|9",
                           "1|Plasterboard, insulated slope|9",
                           "1|Plasterboard, insulated flat roof|9"};
  struct Case {
    const char *type;
    QStringList items;
  } cases[] = {
      {"Flat roofs", {roofs[0], roofs[1], roofs[2], other}},
      {"Sloping walls, Skillings, Cambceils", {roofs[0], roofs[1], roofs[2], other}},
      {"Pitched roofs insulated between joists", {roofs[0], roofs[1], roofs[2], other}},
      {"Basement floors", {groundFloors[0], groundFloors[1], groundFloors[2], other}},
      {"Ground floors", {groundFloors[0], groundFloors[1], groundFloors[2], other}},
      {"Exposed floors", {"6|Timber exposed floor, insulation between joists|20", other}},
      {"Party floor",
       {"15|Precast concrete planks floor, screed, carpeted (E-FC-1)*|40",
        "15|Concrete floor slab, carpeted (E-FC-2)*|80",
        "15|Precast concrete plank floor (screed laid on insulation) ,carpeted (E-FC-3)*|40",
        "15|Precast concrete plank floor (screed laid on rubber),carpeted (E-FC-4)*|70",
        "15|In-situ concrete slab supported by profiled metal deck, carpeted (E-FS-1)*|64",
        "15|Timber I-joists, carpeted (E-FT-1)*|30", other}},
      {"Internal floor", {"18|Plasterboard ceiling, carpeted chipboard floor|18", other}},
  };
  // One dialog goes through all the types, so each choice has to replace the previous list
  // completely and leave no construction selected. The three roof types here share one list.
  for (const Case &c : cases) {
    Choose(Dlg->ElementTypeCB, c.type);
    EXPECT_EQ(ItemData(Dlg->ConstructionCB), c.items) << c.type;
    EXPECT_EQ(Dlg->ConstructionCB->currentIndex(), -1) << c.type;
  }
  Choose(Dlg->ElementTypeCB, "Walls");
  EXPECT_EQ(Dlg->ConstructionCB->count(), 14);
  EXPECT_EQ(Dlg->ConstructionCB->itemText(0),
            "Solid wall: dense plaster, 200 mm dense block, insulated externally");
  // Choosing a construction copies its heat capacity.
  Choose(Dlg->ConstructionCB, "Timber framed wall (two layers of plasterboard)");
  // The 18 comes out of the last field of the entry's stored string.
  EXPECT_EQ(Dlg->HeatCapEC->text(), "18");
}

TEST_F(OpaqueElementDialog, ControlsShowForTheTypesTheyBelongTo) {
  // The dialog is shown first, since a control in a hidden window is never visible and the true
  // cases would fail.
  Show();
  struct Case {
    const char *type;
    bool partyWall, storey, heatCapBelow;
  } cases[] = {
      {"Walls", false, false, false},         {"Party wall", true, false, false},
      {"Exposed floors", false, true, false}, {"Party floor", false, true, false},
      {"Internal floor", false, true, true},  {"Ground floors", false, false, false},
      {"Internal wall", false, false, false},
  };
  // The order matters, because the dialog is reused. "Exposed floors" after "Party wall" shows
  // that the party wall list goes away again, and "Ground floors" after "Internal floor" shows the
  // same for the storey and the second heat capacity.
  for (const Case &c : cases) {
    Choose(Dlg->ElementTypeCB, c.type);
    EXPECT_EQ(Dlg->PartyWallTypeCB->isVisible(), c.partyWall) << c.type;
    EXPECT_EQ(Dlg->PartyWallTypeLB->isVisible(), c.partyWall) << c.type;
    EXPECT_EQ(Dlg->RelativeStoreyCB->isVisible(), c.storey) << c.type;
    EXPECT_EQ(Dlg->HeatCapBelowEC->isVisible(), c.heatCapBelow) << c.type;
  }
  EXPECT_TRUE(Dlg->HeatCapGB->isVisible());
}

TEST_F(OpaqueElementDialog, WithoutHeatCapacityNeitherTheGroupNorTheStoreyShows) {
  // Set before the dialog is shown. "Internal floor" is the telling type, because with heat
  // capacity switched on it shows both the storey and the second heat capacity field.
  Dlg->NeedsHeatCap = false;
  Show();
  Choose(Dlg->ElementTypeCB, "Internal floor");
  EXPECT_FALSE(Dlg->HeatCapGB->isVisible());
  EXPECT_FALSE(Dlg->RelativeStoreyCB->isVisible());
  EXPECT_FALSE(Dlg->HeatCapBelowEC->isVisible());
}

TEST_F(OpaqueElementDialog, AreaReminderFollowsTheDwellingsGrossAreas) {
  for (bool gross : {false, true}) {
    // Changed after the dialog was given the dwelling, so the labels have to be worked out at each
    // showing. The hide at the end of the round makes the next Show a real one.
    FDwelling.ElementAreasAreGross = gross;
    Show();
    EXPECT_EQ(Dlg->AreaTypeReminderST->text(),
              gross ? "Enter areas INCLUDING doors, windows & rooflights"
                    : "Enter areas EXCLUDING doors, windows & rooflights");
    // The ampersand is Qt's mark for the shortcut letter and is part of the label's text.
    EXPECT_EQ(Dlg->AreaST->text(),
              gross ? "&Area (including glazing) (m²)" : "&Area (excluding glazing) (m²)");
    Dlg->hide();
  }
}

TEST_F(OpaqueElementDialog, PartyWallTypeSetsTheUvalueAndIsStoredByNumber) {
  Show();
  Choose(Dlg->ElementTypeCB, "Party wall");
  EXPECT_EQ(
      Items(Dlg->PartyWallTypeCB),
      QStringList({"Solid", "Unfilled cavity with unsealed edges",
                   "Unfilled cavity with sealed edges", "Full fill cavity with sealed edges"}));
  Choose(Dlg->PartyWallTypeCB, "Unfilled cavity with sealed edges");
  EXPECT_EQ(Dlg->ElementUvalueEC->text(), "0.2");

  // The element starts without a type and with zeros, so what is read back can only have come from
  // the dialog.
  TElement e(id_UndefinedElementType, 0, 0, 0, 0, "", 0, "", 0, 0, -1, false, false, "", 0, 0, 0,
             "", "");
  Dlg->CopyToElement(e);
  EXPECT_EQ(e.ElementType, id_PartyWall);
  // The chosen entry is third in the list, at index 2, and is stored as 3: the stored numbers
  // start at 1.
  EXPECT_EQ(e.PartyWallTypeID, 3);
  EXPECT_DOUBLE_EQ(e.getUvalue(), 0.2);

  TEditOpaqueElementDlg again;
  // A second dialog filled from the element shows that the number leads back to the same text, so
  // storing and reading agree.
  again.FillFromElement(e);
  EXPECT_EQ(again.PartyWallTypeCB->currentText(), "Unfilled cavity with sealed edges");
}

TEST_F(OpaqueElementDialog, RoofStoreyIsStoredAs99AndSelectedAgain) {
  Show();
  Choose(Dlg->ElementTypeCB, "Exposed floors");
  // Eight entries, indexes 0 to 7. The floors are stored by their index, but "Roof", at index 7,
  // is stored as 99.
  EXPECT_EQ(Items(Dlg->RelativeStoreyCB),
            QStringList({"Ground floor", "1st", "2nd", "3rd", "4th", "5th", "6th", "Roof"}));
  Choose(Dlg->RelativeStoreyCB, "Roof");
  TElement e(id_UndefinedElementType, 0, 0, 0, 0, "", 0, "", 0, 0, -1, false, false, "", 0, 0, 0,
             "", "");
  Dlg->CopyToElement(e);
  EXPECT_EQ(e.RelativeStorey, 99);

  struct Case {
    int storey;
    int index;
  } cases[] = {{99, 7}, {0, 0}, {3, 3}, {-1, -1}, {12, -1}};
  // Storey 3 selects index 3 and 99 selects index 7. Both -1 and 12, which match no entry, leave
  // nothing selected instead of picking a wrong storey.
  for (const Case &c : cases) {
    e.RelativeStorey = c.storey;
    TEditOpaqueElementDlg again;
    again.FillFromElement(e);
    EXPECT_EQ(again.RelativeStoreyCB->currentIndex(), c.index) << c.storey;
  }
  // No storey chosen is stored as none.
  Dlg->RelativeStoreyCB->setCurrentIndex(-1);
  Dlg->CopyToElement(e);
  EXPECT_EQ(e.RelativeStorey, -1);
}

TEST_F(OpaqueElementDialog, LinkBoxListsTheProjectsConstructionsAndTakesTheirUvalue) {
  // Typed before the first showing: filling the list with constructions when the dialog appears
  // must not replace the text.
  Dlg->UvalueLinkCB->setEditText("typed before");
  Show();
  EXPECT_EQ(Items(Dlg->UvalueLinkCB), QStringList({"Cavity wall", "Timber wall"}));
  EXPECT_EQ(Dlg->UvalueLinkCB->currentText(), "typed before");

  // A file name and a U-value of 9 are put in first, so the choice has to clear the one and
  // overwrite the other. A construction and an export file are two sources that exclude each
  // other.
  Dlg->FabCalcFileNameST->setText("C:/old.U");
  Dlg->ElementUvalueEC->setText("9");
  Choose(Dlg->UvalueLinkCB, "Cavity wall");
  // Index 0 is "Cavity wall", although it was added second.
  TConstruction &wall = *FProject.UvalueObjectsList.Object(0);
  const double u = wall.getCombinedMethodUvalue();
  // Makes sure the construction yields a believable wall value first; otherwise two zeros could
  // match in the next comparison.
  ASSERT_GT(u, 0.1);
  ASSERT_LT(u, 1.0);
  EXPECT_EQ(Dlg->ElementUvalueEC->text(), Format("%0.2f", RoundHalfUp(false, u)));
  EXPECT_EQ(Dlg->DescriptionMemo->toPlainText(), "Brick and block");
  EXPECT_TRUE(Dlg->FabCalcFileNameST->text().isEmpty());

  // A description already there is kept.
  Choose(Dlg->UvalueLinkCB, "Timber wall");
  EXPECT_EQ(Dlg->DescriptionMemo->toPlainText(), "Brick and block");
  // This wall has 140 mm of insulation instead of 100 mm, so its U-value is lower and the shown
  // text has to change while the description stays.
  EXPECT_NE(Dlg->ElementUvalueEC->text(), Format("%0.2f", RoundHalfUp(false, u)));
}

TEST_F(OpaqueElementDialog, TypedNameOutsideTheProjectChangesNothingAndIsStored) {
  Show();
  FillWall();
  Dlg->UvalueLinkCB->setFocus();
  // Emptied so that the keys typed next make up the whole name. They arrive one at a time, so the
  // dialog also sees each partial name, and none of them may change the U-value.
  Dlg->UvalueLinkCB->lineEdit()->clear();
  QTest::keyClicks(Dlg->UvalueLinkCB->lineEdit(), "Not in project");
  EXPECT_EQ(Dlg->ElementUvalueEC->text(), "0.25");
  TElement e(id_ExposedWall, 0, 0, 0, 0, "", 0, "", 7, 0, -1, false, false, "", 0, 0, 0, "", "");
  Dlg->CopyToElement(e);
  EXPECT_EQ(e.UvalueFileName, "Not in project");
  // A stamp of 0 goes with a typed or chosen name; a loaded export file gives a stamp other than
  // 0.
  EXPECT_EQ(e.zDateStamp, 0);
}

class UvalueExportFile : public OpaqueElementDialog {
protected:
  // The file chooser keeps done() to itself: it is closed through its dialog base.
  static void WhenFileDialog(std::function<void(QFileDialog &)> Act,
                             int Result = QDialog::Accepted) {
    // Queued before the button is clicked, because the click does not return until the chooser
    // closes. The timer then fires inside the chooser's own event loop. Act and Result are
    // captured by value, since this function has returned by then.
    QTimer::singleShot(0, [Act, Result] {
      // Finds the chooser only if it is a Qt widget; a chooser drawn by the platform would not be
      // the active modal widget.
      auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
      if (!d) {
        ADD_FAILURE() << "no file chooser";
        return;
      }
      Act(*d);
      QDialog &dialog = *d;
      dialog.done(Result);
      // A chooser that did not accept the result stays open and would block the test for good, so
      // it is rejected.
      if (dialog.isVisible())
        dialog.reject();
    });
  }
  // Each call writes the same "wall.U" and truncates it, so nothing of an earlier text remains.
  // The file is closed when f goes out of scope, so its contents are on disk before the dialog
  // reads them.
  QString Write(const QByteArray &text) {
    const QString path = Path("wall.U");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    return path;
  }
};

TEST_F(UvalueExportFile, LoadedFileGivesUvalueCostAndItsPathWithAStamp) {
  // The keys have to be spelled exactly as here for the dialog to find them. Values from a file
  // are shown with three decimals: 0.2346 becomes "0.235" and 12.5 becomes "12.500".
  const QString path = Write("[Exports]\r\n~Uvlaue~ = 0.2346\r\n~TotalRatePerSquare~ = 12.5\r\n"
                             "~Description~ = Exported wall\r\n");
  Show();
  FillWall();
  // A construction name is put in first to show that loading a file clears it.
  Dlg->UvalueLinkCB->setEditText("Cavity wall");
  Dlg->LoadUvalueFile(path);
  EXPECT_EQ(Dlg->ElementUvalueEC->text(), "0.235");
  EXPECT_EQ(Dlg->ElemetCostEC->text(), "12.500");
  EXPECT_TRUE(Dlg->UvalueLinkCB->currentText().isEmpty());
  EXPECT_EQ(Dlg->DescriptionMemo->toPlainText(), "Exported wall");
  // Compared as QFileInfo, so two spellings of the same path count as equal.
  EXPECT_EQ(QFileInfo(Dlg->FabCalcFileNameST->text()), QFileInfo(path));

  TElement e(id_UndefinedElementType, 0, 0, 0, 0, "", 0, "", 0, 0, -1, false, false, "", 0, 0, 0,
             "", "");
  Dlg->CopyToElement(e);
  EXPECT_EQ(QFileInfo(e.UvalueFileName), QFileInfo(path));
  EXPECT_NE(e.zDateStamp, 0);

  TEditOpaqueElementDlg again;
  // The element has a single field for both sources. With a stamp other than 0 its name goes to
  // the file label and the link box stays empty; with 0, as in the pass-through test further down,
  // it goes to the link box.
  again.FillFromElement(e);
  EXPECT_EQ(again.FabCalcFileNameST->text(), e.UvalueFileName);
  EXPECT_TRUE(again.UvalueLinkCB->currentText().isEmpty());
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
}

TEST_F(UvalueExportFile, ChooserStartsInTheSettingsFolderThenInTheLastOnesFolder) {
  const QString first = Path("exports");
  const QString second = Path("exports/older");
  ASSERT_TRUE(QDir().mkpath(second));
  // The settings folder differs from the folder the file will be in, so the first and second
  // starting folders can be told apart.
  QelSettings().UvalueFilePath = first;
  const QString wallFile = Write("[Exports]\r\n~Uvlaue~ = 0.31\r\n");
  const QString moved = second + "/wall.U";
  // Write puts the file in the test's own folder, so it is moved to the deeper one before it is
  // chosen.
  ASSERT_TRUE(QFile::rename(wallFile, moved));
  Show();
  QString started;
  // Has to be queued before the click. The references are still valid when it runs, because the
  // click returns only after the chooser has closed.
  WhenFileDialog([&](QFileDialog &d) {
    started = d.directory().absolutePath();
    EXPECT_TRUE(d.nameFilters().join(";").contains("*.U"));
    d.selectFile(moved);
  });
  Dlg->LoadUvalueFromFileBT->click();
  EXPECT_EQ(started, QDir(first).absolutePath());
  EXPECT_EQ(Dlg->ElementUvalueEC->text(), "0.310");
  EXPECT_EQ(QFileInfo(Dlg->FabCalcFileNameST->text()), QFileInfo(moved));

  // The next choice starts where the last file was; cancelling changes nothing.
  WhenFileDialog([&](QFileDialog &d) { started = d.directory().absolutePath(); },
                 QDialog::Rejected);
  Dlg->LoadUvalueFromFileBT->click();
  EXPECT_EQ(started, QDir(second).absolutePath());
  EXPECT_EQ(Dlg->ElementUvalueEC->text(), "0.310");
}

TEST_F(UvalueExportFile, CombinedMethodValueIsTakenOnlyAfterYes) {
  const QString path =
      Write("[Exports]\r\n~Uvlaue~ = 0\r\n~UvlaueCombinedMethod~ = 0.281\r\n~Description~ = x\r\n");
  // The file holds a U-value of 0 and a combined value of 0.281, which brings up the question.
  // "No" keeps the zero, shown as "0.000", and "Yes" takes "0.281". Old prompts are cleared, so
  // each round has to ask again.
  for (int answer : {pbNo, pbYes}) {
    FPrompts.Clear();
    FPrompts.QueueAnswer(answer);
    Dlg->LoadUvalueFile(path);
    ASSERT_EQ(FPrompts.Texts(), QStringList({"Do you want to use the Combined Method U-value?"}));
    EXPECT_EQ(Dlg->ElementUvalueEC->text(), answer == pbYes ? "0.281" : "0.000");
  }
}

TEST_F(UvalueExportFile, UnreadableFileShowsItsMessageAndKeepsTheValues) {
  struct Case {
    const char *what;
    bool create;
    QByteArray text;
    const char *message;
  } cases[] = {
      {"missing", false, "", "File not found."},
      {"no U-value", true, "[Exports]\r\n~Description~ = x\r\n",
       "This file contains no Uvalue, make sure your Uvalue programme is upto date."},
      {"another section", true, "[Other]\r\n~Uvlaue~ = 0.3\r\n",
       "This file contains no Uvalue, make sure your Uvalue programme is upto date."},
  };
  for (const Case &c : cases) {
    // "absent.U" is never written, so that case really has no file. The third case has the right
    // key under another heading, which must not count: the key is read only from [Exports].
    const QString path = c.create ? Write(c.text) : Path("absent.U");
    // Set again for each case, so an unchanged value proves that the failed load left it alone.
    Dlg->ElementUvalueEC->setText("0.30");
    Dlg->ElemetCostEC->setText("4");
    FPrompts.Clear();
    Dlg->LoadUvalueFile(path);
    EXPECT_EQ(FPrompts.Texts(), QStringList({c.message})) << c.what;
    EXPECT_EQ(Dlg->ElementUvalueEC->text(), "0.30") << c.what;
    EXPECT_EQ(Dlg->ElemetCostEC->text(), "4") << c.what;
    // The label takes the name of the chosen file even when the load fails, while the U-value and
    // the cost stay.
    EXPECT_EQ(QFileInfo(Dlg->FabCalcFileNameST->text()).fileName(), QFileInfo(path).fileName())
        << c.what;
  }
}

TEST_F(OpaqueElementDialog, WizardValueAndDescriptionAreTakenUnlessNotApplicable) {
  Show();
  Dlg->ElementUvalueEC->setText("0.99");
  Dlg->DescriptionMemo->setPlainText("kept");
  // An incomplete choice reads "n/a": nothing is taken.
  WhenModal<TUvalueWizDlg>([](TUvalueWizDlg &w) {
    w.WallTypeRG->Button(2)->click();
    EXPECT_EQ(w.UvalueText(), "n/a");
    w.UseBtn->click();
  });
  Dlg->UvalueWizardBT->click();
  EXPECT_EQ(Dlg->ElementUvalueEC->text(), "0.99");
  EXPECT_EQ(Dlg->DescriptionMemo->toPlainText(), "kept");

  QString shown, description;
  // The texts are copied out while the wizard is open, because it is no longer at hand after the
  // click returns.
  WhenModal<TUvalueWizDlg>([&](TUvalueWizDlg &w) {
    w.WallTypeRG->Button(3)->click();
    w.OptionRG->Button(0)->click(); // the single thickness is chosen at once
    w.CorbeltRG->Button(0)->click();
    shown = w.UvalueText();
    description = w.WallDescription();
    w.UseBtn->click();
  });
  Dlg->UvalueWizardBT->click();
  ASSERT_NE(shown, "n/a");
  // The table value is divided by 100, so an entry of 150 would read "1.50". The arguments are the
  // wall type button 3 and zeros for the first choices.
  EXPECT_EQ(shown, Format("%0.2f", UvalueWiz::LookupUvalue(3, 0, 0, 0) / 100.0));
  EXPECT_EQ(Dlg->ElementUvalueEC->text(), shown);
  EXPECT_TRUE(description.startsWith("Corbelt Wall Specification : "));
  EXPECT_EQ(Dlg->DescriptionMemo->toPlainText(), description);

  // Cancelling the wizard takes nothing either.
  Dlg->ElementUvalueEC->setText("0.50");
  // The same complete choices as before, so a value is ready to be taken and the rejected result
  // is the only difference.
  WhenModal<TUvalueWizDlg>(
      [](TUvalueWizDlg &w) {
        w.WallTypeRG->Button(3)->click();
        w.OptionRG->Button(0)->click();
        w.CorbeltRG->Button(0)->click();
      },
      QDialog::Rejected);
  Dlg->UvalueWizardBT->click();
  EXPECT_EQ(Dlg->ElementUvalueEC->text(), "0.50");
}

TEST_F(OpaqueElementDialog, SelectRuTakesTheCheckedGarageValue) {
  Show();
  WhenModal<TEffectiveThermalResistanceRuDlg>([](TEffectiveThermalResistanceRuDlg &d) {
    EXPECT_EQ(d.windowTitle(), "Effective Thermal Resistance - Ru");
    QStringList values;
    // Reads the buttons in order, so index 2 below is "0.54". "0.28" occurs at indexes 7 and 9, so
    // a value alone does not tell which button was used.
    for (QRadioButton *b : d.ValueButtons)
      values.append(b->text());
    EXPECT_EQ(values, QStringList({"0.68", "0.33", "0.54", "0.25", "0.56", "0.26", "0.59", "0.28",
                                   "0.34", "0.28"}));
    d.ValueButtons[2]->click();
  });
  Dlg->Button1->click();
  EXPECT_EQ(Dlg->ElementUvalueFactor->text(), "0.54");

  // OK without a checked value leaves Ru alone.
  WhenModal<TEffectiveThermalResistanceRuDlg>([](TEffectiveThermalResistanceRuDlg &) {});
  Dlg->Button1->click();
  EXPECT_EQ(Dlg->ElementUvalueFactor->text(), "0.54");
}

TEST_F(OpaqueElementDialog, ClosingChecksRunInOrderAndKeepTheDialogOpen) {
  const QString heatCapQuestion =
      QStringLiteral("Are you sure the element's \"Heat capacity (kJ/m²K)\" is zero?");
  // One row per closing attempt: the entries, the answers queued for the questions, the prompts
  // expected in order, and whether the dialog closes. The last row gives the order of area,
  // U-value and heat capacity; a "No" stops the run at that question.
  struct Case {
    const char *what;
    const char *type; // empty: none chosen
    const char *area, *uvalue, *heatCap;
    // An index in the storey list, not a stored storey: -1 is none chosen, and 0 is "Ground
    // floor", which counts as an answer.
    int storey;
    QList<int> answers;
    QStringList prompts;
    bool closes;
  } cases[] = {
      {"no type", "", "20", "0.25", "60", -1, {}, {"Select an Element Type."}, false},
      {"zero area, No",
       "Walls",
       "0",
       "0.25",
       "60",
       -1,
       {pbNo},
       {"Are you sure the element's area is zero?"},
       false},
      {"zero area, Yes",
       "Walls",
       "",
       "0.25",
       "60",
       -1,
       {pbYes},
       {"Are you sure the element's area is zero?"},
       true},
      {"zero U-value on a wall",
       "Walls",
       "20",
       "0",
       "60",
       -1,
       {pbNo},
       {"Are you sure the element's U-value is zero?"},
       false},
      {"zero U-value on an internal wall", "Internal wall", "20", "0", "60", -1, {}, {}, true},
      {"zero U-value on a party floor", "Party floor", "20", "", "60", 1, {}, {}, true},
      {"zero heat capacity", "Walls", "20", "0.25", "0", -1, {pbNo}, {heatCapQuestion}, false},
      {"floor without storey",
       "Exposed floors",
       "20",
       "0.25",
       "60",
       -1,
       {},
       {"Enter a storey for this element"},
       false},
      {"floor with storey", "Exposed floors", "20", "0.25", "60", 0, {}, {}, true},
      {"everything zero, all Yes",
       "Walls",
       "0",
       "0",
       "0",
       -1,
       {pbYes, pbYes, pbYes},
       {"Are you sure the element's area is zero?", "Are you sure the element's U-value is zero?",
        heatCapQuestion},
       true},
  };
  for (const Case &c : cases) {
    // A new dialog for each case, so no type, storey or text is carried over from the one before.
    Dlg = std::make_unique<TEditOpaqueElementDlg>();
    Dlg->NeedsHeatCap = true;
    Dlg->ClearForNewElement();
    Show();
    // The type comes before the other entries, because choosing it changes the controls and the
    // construction list.
    if (*c.type)
      Choose(Dlg->ElementTypeCB, c.type);
    Dlg->ElementAreaEC->setText(c.area);
    Dlg->ElementUvalueEC->setText(c.uvalue);
    Dlg->HeatCapEC->setText(c.heatCap);
    Dlg->RelativeStoreyCB->setCurrentIndex(c.storey);
    FPrompts.Clear();
    for (int a : c.answers)
      FPrompts.QueueAnswer(a);
    // OK is pressed before the prompts are read, since the click is what produces them.
    EXPECT_EQ(PressOK(), c.closes) << c.what;
    EXPECT_EQ(FPrompts.Texts(), c.prompts) << c.what;
    // With no type chosen the type list also drops open, so the user can pick one straight away.
    if (!c.closes && !*c.type) {
      EXPECT_TRUE(Dlg->ElementTypeCB->view()->isVisible()) << c.what;
    }
    // An open list is a window of its own, so it is closed before the next case replaces the
    // dialog.
    Dlg->ElementTypeCB->hidePopup();
  }
  // Cancel closes without any check.
  Dlg = std::make_unique<TEditOpaqueElementDlg>();
  // This dialog has no type chosen, so OK would have complained; the absence of prompts shows that
  // Cancel skips the checks.
  Show();
  FPrompts.Clear();
  Dlg->CancelBT->click();
  EXPECT_FALSE(Dlg->isVisible());
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
}

TEST_F(OpaqueElementDialog, TypeListDropsOpenOnFirstShowingOfANewElement) {
  // Set before the first showing, which uses the flag up: it is false afterwards, so a later
  // showing does not open the list again.
  Dlg->DropElemetList = true;
  Show();
  // Retries for a while instead of checking once, because the list may open a moment after the
  // dialog appears.
  QTRY_VERIFY(Dlg->ElementTypeCB->view()->isVisible());
  EXPECT_FALSE(Dlg->DropElemetList);
  Dlg->ElementTypeCB->hidePopup();
}

TEST_F(OpaqueElementDialog, ElementPassesThroughUnchangedAsShown) {
  const QString construction = "2|Timber framed wall (one layer of plasterboard)|9";
  // The values have more decimals than the fields show, so the copy back returns the rounded ones:
  // area 12.34567 shows as "12.346", U-value 0.2567 as "0.26", cost 15.456 as "15.46". A heat
  // capacity of 9.004 comes back as 9.
  TElement e(id_ExposedWall, 0.2567, 12.34567, 0.335, 7.891, "North wall", 15.456, "Cavity wall", 0,
             0, -1, false, true, construction, 9.004, 0, 2, "", "");
  // The field for this value belongs to internal floors and is hidden for a wall, yet the value
  // has to pass through, rounded to 3.33.
  e.HeatCapBelow = 3.333;
  Dlg->FillFromElement(e);
  EXPECT_EQ(Dlg->ElementTypeCB->currentText(), "Walls");
  EXPECT_EQ(Dlg->ElementAreaEC->text(), "12.346");
  EXPECT_EQ(Dlg->ElementUvalueEC->text(), "0.26");
  EXPECT_EQ(Dlg->ElementPerimeter->text(), "7.89");
  EXPECT_EQ(Dlg->ElementUvalueFactor->text(), "0.34");
  EXPECT_EQ(Dlg->ElemetCostEC->text(), "15.46");
  EXPECT_EQ(Dlg->UvalueLinkCB->currentText(), "Cavity wall");
  EXPECT_TRUE(Dlg->FabCalcFileNameST->text().isEmpty());
  EXPECT_EQ(Dlg->ConstructionCB->currentData().toString(), construction);
  EXPECT_TRUE(Dlg->CurtainWallCB->isChecked());

  Show();
  // Showing the dialog fills the link list again, and the stored name has to survive that.
  EXPECT_EQ(Dlg->UvalueLinkCB->currentText(), "Cavity wall");
  EXPECT_TRUE(PressOK());
  Dlg->CopyToElement(e);
  EXPECT_EQ(e.ElementType, id_ExposedWall);
  EXPECT_DOUBLE_EQ(e.getUserEnteredArea(), 12.346);
  EXPECT_DOUBLE_EQ(e.getUvalue(), 0.26);
  EXPECT_DOUBLE_EQ(e.getPerimeter(), 7.89);
  EXPECT_DOUBLE_EQ(e.getThermalResOfUnheatedSpace(), 0.34);
  EXPECT_DOUBLE_EQ(e.CostPer, 15.46);
  EXPECT_DOUBLE_EQ(e.HeatCap, 9.0);
  EXPECT_DOUBLE_EQ(e.HeatCapBelow, 3.33);
  EXPECT_EQ(e.Description, "North wall");
  EXPECT_EQ(e.UvalueFileName, "Cavity wall");
  // The name came from the link box and no file was loaded, so the stamp stays 0.
  EXPECT_EQ(e.zDateStamp, 0);
  EXPECT_EQ(e.ElementHeatCapConstruction, construction);
  EXPECT_TRUE(e.CurtainWall);
  EXPECT_EQ(e.PartyWallTypeID, 0);
  EXPECT_EQ(e.RelativeStorey, 2);
}

TEST(OpaqueElementTypeNames, NamesLettersAndKeys) {
  using namespace OpaqueElementTypes;
  EXPECT_EQ(GetElementTypeName(0), "Undefined element");
  EXPECT_EQ(GetElementTypeName(19), "Internal ceiling");
  // The names run from 0 to 19, and 20 is the first number outside the range.
  EXPECT_THROW(GetElementTypeName(20), std::out_of_range);
  EXPECT_EQ(GetElementTypeByName("Flat roofs"), 8);
  // Type 0 has a name, but looking that name up gives -1. The lookup also minds capitals, so
  // "walls" is not found although "Walls" is a listed type.
  EXPECT_EQ(GetElementTypeByName("Undefined element"), -1);
  EXPECT_EQ(GetElementTypeByName("walls"), -1);
  struct Case {
    int type;
    const char *key;
  } cases[] = {{0, "|G"},  {1, "a|G"}, {2, "c|G"}, {3, "g|G"},  {4, "|G"},   {6, "e|G"},
               {7, "b|G"}, {8, "|G"},  {9, "a|G"}, {14, "o|G"}, {19, "t|G"}, {20, "|G"}};
  // The key is the type's letter, a bar and the given text. Types without a letter, such as 4 and
  // 8, give "|G", and so does 20: unlike the name lookup, this one does not throw beyond the last
  // type. Types 1 and 9 share the letter a.
  for (const Case &c : cases)
    EXPECT_EQ(GetElementTypeLetter(c.type, "G"), c.key) << c.type;
}

TEST_F(OpaqueElementDialog, Screenshot) {
  Dlg->setWindowTitle("Edit Element");
  // The link name is one of the fixture's constructions and the construction string is of the
  // stored kind with 190 at its end, so the picture shows a filled-in wall.
  TElement e(id_ExposedWall, 0.28, 45.5, 0, 0, "Cavity wall, full fill", 12, "Cavity wall", 0, 0,
             -1, false, false,
             "2|Cavity wall: dense plaster, dense block, filled cavity, any "
             "outside structure|190",
             190, 0, 0, "", "");
  Dlg->FillFromElement(e);
  Dlg->resize(1280, 800);
  Show();
  QCoreApplication::processEvents(); // pending layouts, before the picture
  EXPECT_TRUE(Dlg->grab().save(vuvtest::ScreenshotDir() + "/opaque_element_dialog.png"));
}

} // namespace
