// A flat roof gets its tapered layer on the U-value card, and its tapered areas through the
// tapered areas dialog, typed in or imported from a board schedule: the card's U-value is the
// area-weighted one of the same areas set through the model, and the project keeps them.

#include "UvalueDialogTestHelpers.h"
#include "uCalculateUvalue.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uEditTaperLayerForm.h"
#include "uLayer.h"
#include "uSelectSubsetDlg.h"
#include "uUvalueAndSAPProject.h"
#include "uframeSAP10Uvalue.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

using uidlgtest::DialogTest;
using uidlgtest::TypeInCell;
using uidlgtest::WhenModalShows;

namespace {

// Selects the current text first, so the keys replace it instead of being added to it. Real key
// presses also raise textEdited, which setText does not, so handlers that react to typing take
// part in the test.
void TypeInEdit(QLineEdit *Edit, const QString &Text) {
  Edit->selectAll();
  QTest::keyClicks(Edit, Text);
}

TLayerParams Params(const QString &name, double mm, double lambda, double vpResV) {
  TLayerParams p;
  p.NewName = name;
  p.NewLayerType = id_Normal;
  p.NewThickness = mm;
  p.Newlambda = lambda;
  p.NewVpResV = vpResV;
  p.NewMoistSens = 3;
  p.NewBridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  return p;
}

// One expected tapered area. Type picks the grid to type into, through Grid(r.Type), and is also
// cast to TaperTypes for the model, so its numbers must suit both. Name is the key ExpectAreas
// looks up, so names within one table must differ. t and d0 are in mm, A in m².
struct TAreaRow {
  int Type;
  const char *Name;
  double t, A, d0, lambda;
};

// The areas typed into the dialog; d0 and lambda of the first three come from the layer-wide
// fields, as the dialog fills them.
const TAreaRow kTyped[] = {
    {0, "Main falls", 100, 42.5, 25, 0.022},
    {1, "Hip", 80, 6.2, 30, 0.022},
    {2, "Valley", 80, 5.1, 25, 0.022},
    {3, "Sump boards", 60, 2.4, 25, 0.025},
};

// Two subsets, of which the test picks the first. Board A goes from 25 to 65 mm, so kImported
// holds it as a 40 mm taper over a d0 of 25; Board B goes from 65 to 105, again 40 but over 65.
// The Area column agrees with the sizes: 1.2 x 1.2 x 10 = 14.40.
const QByteArray kSchedule = "Taper export,Flat roof\r\n"
                             "SUBSET,Main roof\r\n"
                             "Name,Code,Length,Width,Thin,Thick,Qty,Ref,Area\r\n"
                             "Board A,A,1200,1200,25,65,10,x,14.40\r\n"
                             "Board B,B,1200,1200,65,105,8,x,11.52\r\n"
                             "Hip infill H1,H1,1200,1200,25,105,2,x,2.88\r\n"
                             "Valley board V1,V1,1200,1200,25,105,2,x,2.88\r\n"
                             "Flat board F1,F1,1200,600,25,25,4,x,2.88\r\n"
                             "SUBSET,Plant deck\r\n"
                             "Name,Code,Length,Width,Thin,Thick,Qty,Ref,Area\r\n"
                             "Board P,P,1200,1200,30,50,5,x,7.20\r\n";

// What the Main roof schedule becomes, worked out by hand (areas calculated from the sizes).
const TAreaRow kImported[] = {
    {0, "Board A", 40, 14.4, 25, 0.022},       {0, "Board B", 40, 11.52, 65, 0.022},
    {1, "Hip infill H1", 80, 2.88, 25, 0.022}, {2, "Valley board V1", 80, 2.88, 25, 0.022},
    {3, "Flat board F1", 25, 2.88, 0, 0.022},
};

class TaperedRoofThroughCard : public DialogTest {
protected:
  // The project becomes CurrentProject before the card is built, so the card starts with it in
  // place. The layer clipboard outlives a single test, hence it is emptied here and again in
  // TearDown.
  void SetUp() override {
    DialogTest::SetUp();
    SetLayerClipboard(nullptr);
    FPrevious = CurrentProject;
    CurrentProject = &FProject;
    FCard = std::make_unique<TframeSAP10Uvalue>();
    FCard->resize(1280, 800);
    TframeSAP10Uvalue::TCardHandlers h;
    // Connects the card's tapered layer command to the real editor dialog, with the card as its
    // parent. The lambda captures the fixture, which outlives the card that holds it.
    h.EditTaperedLayer = [this](TConstruction &c, TLayer &l) {
      return EditTaperedLayer(FCard.get(), c, l);
    };
    FCard->SetHandlers(h);
  }
  // Undoes SetUp in reverse: the card goes first, while CurrentProject still points to the project
  // it worked on.
  void TearDown() override {
    FCard.reset();
    CurrentProject = FPrevious;
    SetLayerClipboard(nullptr);
    DialogTest::TearDown();
  }
  // Membrane, deck and ceiling between the surfaces, in the project.
  static void AddRoofLayers(TConstruction &c) {
    c.ConstructionElement = id_UFlatRoof;
    // A new construction already has its two surfaces, so inserting at LayerCount() - 1 puts a
    // layer just before the inside one. The indexes become 0 outside surface, 1 membrane, 2 deck,
    // 3 plasterboard, 4 inside surface.
    for (const TLayerParams &p :
         {Params("Single ply membrane", 2, 0.2, 50000), Params("Plywood deck", 18, 0.13, 700),
          Params("Plasterboard", 12.5, 0.21, 45)})
      c.AddLayer(c.LayerCount() - 1, false, new TLayer(p), true);
  }
  // The project owns the roof and the caller gets a reference to entry 0, so this is meant to be
  // called once per test.
  TConstruction &Roof() {
    FProject.UvalueObjectsList.Add("Flat roof",
                                   std::make_unique<TConstruction>("Flat roof", "Tapered"));
    TConstruction &c = *FProject.UvalueObjectsList.Object(0);
    AddRoofLayers(c);
    return c;
  }
  // The same roof with the tapered layer and the areas set through the model only.
  static double ModelOnlyUvalue(const QString &LayerName, double d0, double lambda,
                                const std::vector<TAreaRow> &Areas) {
    TConstruction c("Model only", "");
    AddRoofLayers(c);
    TLayerParams p;
    p.NewName = LayerName;
    p.NewLayerType = id_TapperedLayer;
    p.NewThickness = d0;
    p.Newlambda = lambda;
    p.NewMoistSens = 3;
    p.NewBridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
    // Index 2 is the deck's place, so the tapered layer lands between membrane and deck, the same
    // spot that InsertTaperedLayer reaches through row 3.
    c.AddLayer(2, false, new TLayer(p), true); // above the deck
    for (const TAreaRow &r : Areas) {
      auto a = std::make_unique<TTaperedArea>();
      a->TaperType = TaperTypes(r.Type);
      a->TaperDescription = r.Name;
      a->mmTaperThickness = r.t;
      a->TaperArea = r.A;
      a->mmTaperMinThickness = r.d0;
      a->TaperLambda = r.lambda;
      c.TaperedAreas.Add(r.Name, std::move(a));
    }
    CalculateUvalue(c, true);
    // EXPECT rather than ASSERT, because an ASSERT macro returns without a value and would not
    // compile in a function that returns double.
    EXPECT_TRUE(c.UvalueCalculated());
    return c.getCombinedMethodUvalue();
  }
  // Inserts the tapered layer above the deck (row 3) through the card's command.
  void InsertTaperedLayer(std::function<void(TEditTaperLayerForm &)> Fill,
                          int Result = QDialog::Accepted) {
    // Grid row 0 is the header, so row 3 is layer 2, the deck. The handler for the dialog has to
    // be set up before the command runs, since the command does not return until the modal dialog
    // closes.
    FCard->FocusGrid(FCard->UvalueSG);
    FCard->SetSelectedRow(FCard->UvalueSG, 3);
    uidlgtest::WhenModal<TEditTaperLayerForm>(Fill, Result);
    FCard->actTaperedLayerExecute();
  }
  static void ExpectAreas(const TConstruction &c, const std::vector<TAreaRow> &Expected) {
    // Comparing the count first catches surplus areas, which the lookup by name below would miss.
    // The order of the areas does not matter. A failed ASSERT leaves this helper but not the test
    // that called it.
    ASSERT_EQ(c.TaperedAreas.Count(), int(Expected.size()));
    for (const TAreaRow &r : Expected) {
      SCOPED_TRACE(r.Name);
      const int i = c.TaperedAreas.IndexOf(r.Name);
      ASSERT_GE(i, 0);
      const TTaperedArea &a = *c.TaperedAreas.Object(i);
      EXPECT_EQ(a.TaperType, r.Type);
      EXPECT_DOUBLE_EQ(a.mmTaperThickness, r.t);
      EXPECT_DOUBLE_EQ(a.TaperArea, r.A);
      if (r.Type != id_SumpGullyFlatArea) { // flat boards carry no d0
        EXPECT_DOUBLE_EQ(a.mmTaperMinThickness, r.d0);
      }
      EXPECT_DOUBLE_EQ(a.TaperLambda, r.lambda);
    }
  }
  // Saves the project, opens it again and checks the roof's areas and U-value.
  void ExpectKeptBySaveAndOpen(const std::vector<TAreaRow> &Expected, double U) {
    QTemporaryDir dir;
    const QString file = dir.filePath("tapered.QDP10");
    ASSERT_EQ(FProject.saveProjectFile(file), 0) << FPrompts.Texts().join(" / ").toStdString();
    // A second, empty project, so whatever is found in it can only have come from the file.
    TUvalueAndSAPProject reopened;
    ASSERT_EQ(reopened.loadProjectFile(file, false, QString(), false), 0);
    ASSERT_EQ(reopened.UvalueObjectsList.Count(), 1);
    TConstruction &again = *reopened.UvalueObjectsList.Object(0);
    ASSERT_NE(again.getTaperedLayer(), nullptr);
    ExpectAreas(again, Expected);
    // Recalculated from the loaded data instead of trusting a stored result. EXPECT_DOUBLE_EQ
    // allows just a few units in the last place, so the inputs must come through the file
    // practically unrounded.
    CalculateUvalue(again, true);
    EXPECT_DOUBLE_EQ(again.getCombinedMethodUvalue(), U);
  }
  // The text expected on the card's result line. Call CalculateUvalue first, as this formats the
  // result the construction already holds.
  QString CardUvalueText(TConstruction &c) {
    return c.getCombinedUvalueStr(false, true, false, id_ReturnUK, true, nullptr, false);
  }

  TUvalueAndSAPProject FProject;
  TUvalueAndSAPProject *FPrevious = nullptr;
  std::unique_ptr<TframeSAP10Uvalue> FCard;
};

TEST_F(TaperedRoofThroughCard, AreasTypedInTheGridsGiveTheAreaWeightedUvalueAndAreSaved) {
  TConstruction &roof = Roof();
  FCard->OpenUvalueCard(&roof);
  bool edited = false;
  InsertTaperedLayer([&](TEditTaperLayerForm &dlg) {
    edited = true;
    EXPECT_EQ(dlg.DescriptionEC->text(), "Tapered Insulation");
    TypeInEdit(dlg.DescriptionEC, "Tapered PIR");
    // The layer-wide thickness and lambda go in before the rows, because the rows take their
    // defaults from them.
    TypeInEdit(dlg.MinimumThicknessEC, "25");
    TypeInEdit(dlg.LambdaEC, "0.022");
    for (const TAreaRow &r : kTyped) {
      // Each area in kTyped has its own type and therefore its own grid, which is why they all go
      // into row 0. Columns 0 to 4 are name, thickness, area, d0 and lambda.
      QTableWidget *grid = dlg.Grid(r.Type);
      TypeInCell(grid, 0, 0, r.Name);
      TypeInCell(grid, 0, 1, Format("%0.0f", r.t));
      // One decimal is enough for the areas in kTyped; a finer value added there would be rounded
      // here and fail ExpectAreas.
      TypeInCell(grid, 0, 2, Format("%0.1f", r.A));
    }
    TypeInCell(dlg.C2SG, 0, 3, "30");    // over the default
    TypeInCell(dlg.C4SG, 0, 4, "0.025"); // over the default
    // 42.5 + 6.2 + 5.1 + 2.4 = 56.2.
    EXPECT_EQ(dlg.TotalAreaST->text(), "Total area: 56.20m²");
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
  });
  ASSERT_TRUE(edited);
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << FPrompts.Texts().join(" / ").toStdString();
  // Two surfaces, three roof layers and the new tapered layer.
  ASSERT_EQ(roof.LayerCount(), 6);
  TLayer *tapered = roof.Layer(2);
  ASSERT_EQ(tapered, roof.getTaperedLayer());
  EXPECT_EQ(tapered->LayerName, "Tapered PIR");
  EXPECT_DOUBLE_EQ(tapered->GetmmThickness(), 25);
  EXPECT_DOUBLE_EQ(tapered->lambda, 0.022);
  const std::vector<TAreaRow> typed(std::begin(kTyped), std::end(kTyped));
  ExpectAreas(roof, typed);
  EXPECT_TRUE(FProject.Dirty());

  // Read before the test calculates anything itself, so the text is the card's own result.
  const QString shown = FCard->CombinedUvalueST->text();
  CalculateUvalue(roof, true);
  ASSERT_TRUE(roof.UvalueCalculated());
  const double u = roof.getCombinedMethodUvalue();
  EXPECT_EQ(shown, CardUvalueText(roof));
  EXPECT_NEAR(u, ModelOnlyUvalue("Tapered PIR", 25, 0.022, typed), 1e-12);
  EXPECT_NEAR(roof.TaperTotalA, 56.2, 1e-9);
  // The falls lower the U-value well below that of the roof at d0 alone.
  EXPECT_GT(u, 0.1);
  // With 25 mm of insulation alone the layers give 1.136 + 0.208 m²K/W, and with about 0.14 for
  // the surfaces a U-value near 0.67. A result below 0.5 therefore needs the tapered thickness to
  // be counted.
  EXPECT_LT(u, 0.5);

  ExpectKeptBySaveAndOpen(typed, u);
}

TEST_F(TaperedRoofThroughCard, AnImportedBoardScheduleGivesTheSameUvalueAsTheModel) {
  const QString csv = Path("main-roof.csv");
  {
    // The inner block closes the file, so its contents are written out before the dialog reads it.
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kSchedule);
  }
  TConstruction &roof = Roof();
  FCard->OpenUvalueCard(&roof);
  FPrompts.QueueAnswer(pbNo); // areas from the board sizes
  // The schedule has no lambda column, so the import asks for one; this answer is the 0.022 of all
  // the kImported rows. Both answers must be queued before the import starts.
  FPrompts.QueueInput("0.022");
  InsertTaperedLayer([&](TEditTaperLayerForm &dlg) {
    // The modal windows open one inside the other, so each handler is set up before the step that
    // opens its window: the file dialog's before the click, the subset list's before the file
    // dialog closes.
    WhenModalShows<QFileDialog>([&](QFileDialog &files) {
      files.selectFile(csv);
      WhenModalShows<TSelectSubsetDlg>([](TSelectSubsetDlg &subsets) {
        ASSERT_EQ(subsets.SubsetLB->count(), 2);
        subsets.SubsetLB->setCurrentRow(0);
      });
    });
    QTest::mouseClick(dlg.ImportGradientFileBT, Qt::LeftButton);
    EXPECT_EQ(dlg.MinimumThicknessEC->text(), "25");
    // 14.40 + 11.52 + 3 x 2.88 = 34.56. Had Plant deck been read too, its 7.20 would make it
    // 41.76.
    EXPECT_EQ(dlg.TotalAreaST->text(), "Total area: 34.56m²");
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
  });
  EXPECT_EQ(FPrompts.Texts().last(), Format("Finished importing \"%s\"", csv));
  const std::vector<TAreaRow> imported(std::begin(kImported), std::end(kImported));
  ExpectAreas(roof, imported);
  TLayer *tapered = roof.getTaperedLayer();
  ASSERT_NE(tapered, nullptr);
  EXPECT_EQ(tapered->LayerName, "Tapered Insulation");
  EXPECT_DOUBLE_EQ(tapered->GetmmThickness(), 25);
  EXPECT_DOUBLE_EQ(tapered->lambda, 0.022);

  CalculateUvalue(roof, true);
  ASSERT_TRUE(roof.UvalueCalculated());
  const double u = roof.getCombinedMethodUvalue();
  EXPECT_EQ(FCard->CombinedUvalueST->text(), CardUvalueText(roof));
  EXPECT_NEAR(u, ModelOnlyUvalue("Tapered Insulation", 25, 0.022, imported), 1e-12);
  ExpectKeptBySaveAndOpen(imported, u);
}

TEST_F(TaperedRoofThroughCard, CancelInTheEditorChangesNothing) {
  TConstruction &roof = Roof();
  FCard->OpenUvalueCard(&roof);
  InsertTaperedLayer([](TEditTaperLayerForm &dlg) {
    dlg.MinimumThicknessEC->setText("25");
    dlg.LambdaEC->setText("0.022");
    dlg.SetCell(0, 0, 0, "Main falls");
    dlg.SetCell(0, 0, 1, "100");
    dlg.SetCell(0, 0, 2, "42.5");
    // SetCell and setText involve no typing, so the defaults are filled by hand: the area gets d0
    // 25 and lambda 0.022, which ExpectAreas checks below. OK is not clicked here; the default
    // Accepted result of InsertTaperedLayer closes the dialog.
    dlg.FillDefaults();
  });
  ASSERT_EQ(roof.TaperedAreas.Count(), 1);
  CalculateUvalue(roof, true);
  const double u = roof.getCombinedMethodUvalue();
  const QString shown = FCard->CombinedUvalueST->text();
  // Inserting the layer changed the project, so the flag is cleared to let the later check speak
  // for Cancel alone.
  FProject.SetDirty(false);

  // A double click on the tapered layer opens the editor again; everything typed is dropped.
  FCard->FocusGrid(FCard->UvalueSG);
  FCard->SetSelectedRow(FCard->UvalueSG, 3);
  bool opened = false;
  uidlgtest::WhenModal<TEditTaperLayerForm>(
      [&](TEditTaperLayerForm &dlg) {
        opened = true;
        EXPECT_EQ(dlg.Cell(0, 0, 0), "Main falls");
        TypeInEdit(dlg.MinimumThicknessEC, "40");
        TypeInCell(dlg.C1SG, 0, 2, "99");
        // A row in a grid that was empty: if Cancel let it through, the roof would have a second
        // area.
        TypeInCell(dlg.C3SG, 0, 2, "12");
        QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
      },
      QDialog::Rejected);
  FCard->EditLayerClick(FCard->UvalueSG);
  ASSERT_TRUE(opened);
  EXPECT_FALSE(FProject.Dirty());
  ExpectAreas(roof, {{0, "Main falls", 100, 42.5, 25, 0.022}});
  EXPECT_DOUBLE_EQ(roof.getTaperedLayer()->GetmmThickness(), 25);
  EXPECT_EQ(FCard->CombinedUvalueST->text(), shown);
  CalculateUvalue(roof, true);
  EXPECT_DOUBLE_EQ(roof.getCombinedMethodUvalue(), u);

  // A second tapered layer is refused.
  FPrompts.Clear();
  // No dialog handler is set up this time, as the command has to refuse before it opens the
  // editor.
  FCard->actTaperedLayerExecute();
  EXPECT_EQ(FPrompts.Texts(), QStringList({"Your construction already contains a tapered layer"}));
}

} // namespace
