// The tapered areas dialog: filling from and writing back to the construction, the defaults
// and totals that follow typing, the d0 adjustment, the diagrams setting, and the import of
// taper-design board schedules, well-formed and not.

#include "TestSupport.h"
#include "UvalueDialogTestHelpers.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uEditTaperLayerForm.h"
#include "uLayer.h"
#include "uSelectSubsetDlg.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

using uidlgtest::DialogTest;
using uidlgtest::TypeInCell;
using uidlgtest::WhenModalShows;

namespace {

// Replaces the text through key events, so that handlers for typing run as they do for a user. An
// empty Text sends no keys and leaves the old text in place.
void TypeInEdit(QLineEdit *Edit, const QString &Text) {
  Edit->selectAll();
  QTest::keyClicks(Edit, Text);
}

// Type is a plain int so that a test can also build an area of an unknown kind, such as 7.
// Thicknesses are in mm and the area in m².
TTaperedArea Area(int Type, const QString &Name, double t, double A, double d0, double lambda) {
  TTaperedArea a;
  a.TaperType = TaperTypes(Type);
  a.TaperDescription = Name;
  a.mmTaperThickness = t;
  a.TaperArea = A;
  a.mmTaperMinThickness = d0;
  a.TaperLambda = lambda;
  return a;
}

// Gives each test a flat roof with one tapered layer. Tests of the whole round trip call
// EditTaperedLayer on FRoof and FLayer, which makes its own dialog; tests of single handlers use
// the form that Shown() keeps in FForm. Row and FilledRows read FForm, so they need Shown() first.
class TaperForm : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    FRoof = std::make_unique<TConstruction>("Roof", "Flat roof");
    FRoof->ConstructionElement = id_UFlatRoof;
    TLayerParams p;
    p.NewName = "Tapered PIR";
    p.NewLayerType = id_TapperedLayer;
    // This thickness and the lambda below come back as the dialog's "25.0" and "0.022" in the
    // first test.
    p.NewThickness = 25;
    p.Newlambda = 0.022;
    p.NewMoistSens = 3;
    p.NewBridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
    FRoof->AddLayer(1, false, new TLayer(p), true);
    // Fetched back from the construction and not deleted by the fixture, so it is to be used only
    // while FRoof lives.
    FLayer = FRoof->getTaperedLayer();
  }
  // Runs in the reverse order of SetUp: the form goes first, then the roof, then what the base
  // class set up.
  void TearDown() override {
    FForm.reset();
    FRoof.reset();
    DialogTest::TearDown();
  }
  // Stores a copy under its description, which is the key the tests later pass to IndexOf.
  void AddArea(const TTaperedArea &a) {
    FRoof->TaperedAreas.Add(a.TaperDescription, std::make_unique<TTaperedArea>(a));
  }
  // A dialog shown without its modal loop, for the handlers that need visible controls.
  TEditTaperLayerForm &Shown() {
    // Replaces the form of an earlier call, so a reference returned before is dangling afterwards.
    // Tests that call this in a loop take a new reference each time.
    FForm = std::make_unique<TEditTaperLayerForm>();
    // Values above zero let OK close the form. The 50 differs from the thin ends in the import
    // files, which shows whether an import changed the field.
    FForm->MinimumThicknessEC->setText("50");
    FForm->LambdaEC->setText("0.022");
    FForm->show();
    return *FForm;
  }
  // The file is closed when f goes out of scope, so the bytes are on disk before the caller opens
  // it. EXPECT is used because ASSERT cannot return from a function with a result.
  QString WriteFile(const QString &name, const QByteArray &bytes) {
    const QString path = Path(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // Picks the subset line Line in the subset dialog once it shows.
  static void ChooseSubset(const QString &Line, QStringList *Listed = nullptr) {
    // Has to be called before the import, which blocks while the subset dialog is open. Line is
    // captured by value since this function has returned by then; Listed must outlive the dialog.
    // A line that is not listed gives row -1, which is no choice.
    WhenModalShows<TSelectSubsetDlg>([Line, Listed](TSelectSubsetDlg &dlg) {
      QStringList lines;
      for (int i = 0; i < dlg.SubsetLB->count(); ++i)
        lines << dlg.SubsetLB->item(i)->text();
      if (Listed)
        *Listed = lines;
      dlg.SubsetLB->setCurrentRow(int(lines.indexOf(Line)));
    });
  }
  // Returns the texts of one grid row in column order: description, thickness, area, d0, lambda.
  // Hidden columns are included.
  QStringList Row(int Type, int R) const {
    QStringList cells;
    for (int c = 0; c < TEditTaperLayerForm::GridColCount; ++c)
      cells << FForm->Cell(Type, R, c);
    return cells;
  }
  // Counts rows with text in at least one cell, so a row holding just "0" counts as filled.
  int FilledRows(int Type) const {
    int n = 0;
    for (int r = 0; r < TEditTaperLayerForm::GridRowCount; ++r)
      n += Row(Type, r).join("").isEmpty() ? 0 : 1;
    return n;
  }

  std::unique_ptr<TConstruction> FRoof;
  TLayer *FLayer = nullptr;
  std::unique_ptr<TEditTaperLayerForm> FForm;
};

// ---- Filling, writing back, Cancel ----

TEST_F(TaperForm, EveryAreaShowsInTheGridOfItsKindAndCancelChangesNothing) {
  // The five areas cover the four grids and one unknown kind. They are added out of order of
  // description for the first grid's later neighbour, "Odd kind", to be placed by the list and not
  // by this code.
  AddArea(Area(0, "Main falls", 100, 42.5, 25, 0.022));
  AddArea(Area(1, "Hip", 80, 6.25, 30, 0.022));
  AddArea(Area(2, "Valley", 80, 5.125, 25, 0.025));
  AddArea(Area(3, "Sump", 60, 2.4, 0, 0.022));
  AddArea(Area(7, "Odd kind", 10, 1, 5, 0.03)); // an unknown kind shows as rectangular
  // Without this flag the test could pass although the dialog did not open, since its checks sit
  // in the callback.
  bool shown = false;
  uidlgtest::WhenModal<TEditTaperLayerForm>(
      [&](TEditTaperLayerForm &dlg) {
        shown = true;
        EXPECT_EQ(dlg.windowTitle(), "Tapered Areas");
        EXPECT_EQ(dlg.DescriptionEC->text(), "Tapered PIR");
        EXPECT_EQ(dlg.MinimumThicknessEC->text(), "25.0");
        EXPECT_EQ(dlg.LambdaEC->text(), "0.022");
        // The fixture's Row cannot serve here: FForm is null, as EditTaperedLayer makes the dialog
        // itself.
        auto row = [&](int t, int r) {
          QStringList cells;
          for (int c = 0; c < 5; ++c)
            cells << dlg.Cell(t, r, c);
          return cells;
        };
        // The list is kept in order of description.
        EXPECT_EQ(row(0, 0), QStringList({"Main falls", "100.0", "42.50", "25.0", "0.022"}));
        EXPECT_EQ(row(0, 1), QStringList({"Odd kind", "10.0", "1.00", "5.0", "0.030"}));
        EXPECT_EQ(row(1, 0), QStringList({"Hip", "80.0", "6.25", "30.0", "0.022"}));
        // 5.125 is exact in binary, so "5.13" shows that a half is rounded up; rounding half to
        // even would give 5.12.
        EXPECT_EQ(row(2, 0), QStringList({"Valley", "80.0", "5.13", "25.0", "0.025"}));
        EXPECT_EQ(row(3, 0), QStringList({"Sump", "60.0", "2.40", "0.0", "0.022"}));
        // Column 3 is d0, which is hidden for the flat kind though its cell still holds a value.
        EXPECT_TRUE(dlg.C4SG->isColumnHidden(3));
        // The areas as shown add up to this: 42.50 + 1.00 + 6.25 + 5.13 + 2.40 = 57.28.
        EXPECT_EQ(dlg.TotalAreaST->text(), "Total area: 57.28m²");
        // Edits made before Cancel go nowhere.
        dlg.DescriptionEC->setText("Changed");
        dlg.SetCell(0, 0, 2, "99");
        dlg.ClearAllBTClick();
      },
      QDialog::Rejected);
  EXPECT_FALSE(EditTaperedLayer(nullptr, *FRoof, *FLayer));
  ASSERT_TRUE(shown);
  EXPECT_EQ(FLayer->LayerName, "Tapered PIR");
  ASSERT_EQ(FRoof->TaperedAreas.Count(), 5);
  // Found by key because the position depends on the sort order.
  EXPECT_DOUBLE_EQ(FRoof->TaperedAreas.Object(FRoof->TaperedAreas.IndexOf("Main falls"))->TaperArea,
                   42.5);
  // The unknown kind appears in the rectangular grid, but cancelling must leave the stored 7 as it
  // was.
  EXPECT_EQ(FRoof->TaperedAreas.Object(FRoof->TaperedAreas.IndexOf("Odd kind"))->TaperType, 7);
}

// A number is read from the start of the text and the rest is ignored: "30 mm" gives 30, "0.04abc"
// gives 0.04 and "1e2" gives 100. Text with no number at its start, such as "-", "x" or "abc",
// gives 0 and is not refused.
TEST_F(TaperForm, OkRebuildsTheAreasFromTheGridsReadingNumbersLeniently) {
  AddArea(Area(0, "Old area", 100, 10, 25, 0.022));
  uidlgtest::WhenModal<TEditTaperLayerForm>([](TEditTaperLayerForm &dlg) {
    TypeInEdit(dlg.DescriptionEC, "Tapered EPS");
    TypeInEdit(dlg.MinimumThicknessEC, "30 mm");
    TypeInEdit(dlg.LambdaEC, "0.035W/mK");
    // Empties the grids, which is why "Old area" is missing from the expected list after OK.
    QTest::mouseClick(dlg.ClearAllBT, Qt::LeftButton);
    const struct {
      int Type, Row;
      QStringList Cells; // typed from left to right; empty cells are left alone
    } rows[] = {
        {0, 0, {"  Falls A  ", "120mm", "40.5 m2", "30", "0.035"}},
        {0, 1, {"", "", "", "30", "0.035"}}, // nothing in the first three cells: skipped
        {0, 3, {"", "", "abc", "", ""}},     // an area that is no number still makes a row
        {1, 0, {"Hip", "1e2", "-", "x", "0.04abc"}},
        {3, 199, {"Sump", "60", "2.4", "", "0.022"}}, // the last row of a grid counts
    };
    // The cells are typed and not set with SetCell, because the defaults are filled in by the
    // typing handlers. The Sump row relies on that for its d0.
    for (const auto &r : rows)
      for (int c = 0; c < 5; ++c)
        if (!r.Cells[c].isEmpty())
          TypeInCell(dlg.Grid(r.Type), r.Row, c, r.Cells[c]);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
  });
  // The callback above has to be in place first, as this call blocks until the dialog is closed.
  ASSERT_TRUE(EditTaperedLayer(nullptr, *FRoof, *FLayer));
  EXPECT_EQ(FLayer->LayerName, "Tapered EPS");
  // The dialog's minimum thickness is written back as the thickness of the layer itself.
  EXPECT_DOUBLE_EQ(FLayer->GetmmThickness(), 30);
  EXPECT_DOUBLE_EQ(FLayer->lambda, 0.035);
  // The order is that of the descriptions and not of the grids. The spaces around "Falls A" are
  // trimmed, and the row with "abc" becomes an area of zeros because an area that is not positive
  // takes no defaults.
  const struct {
    int Type;
    const char *Name;
    double t, A, d0, lambda;
  } expected[] = {
      {0, "", 0, 0, 0, 0}, // sorted by description: the empty one first
      {0, "Falls A", 120, 40.5, 30, 0.035},
      {1, "Hip", 100, 0, 0, 0.04},
      {3, "Sump", 60, 2.4, 30, 0.022}, // the hidden d0 took the default
  };
  // Five rows were typed and one is skipped. The assertion also guards the indexing in the loop.
  ASSERT_EQ(FRoof->TaperedAreas.Count(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TTaperedArea &a = *FRoof->TaperedAreas.Object(i);
    EXPECT_EQ(a.TaperType, expected[i].Type);
    EXPECT_EQ(a.TaperDescription, expected[i].Name);
    // Key and description must agree, since areas are looked up by key.
    EXPECT_EQ(FRoof->TaperedAreas.Key(i), expected[i].Name);
    EXPECT_DOUBLE_EQ(a.mmTaperThickness, expected[i].t);
    EXPECT_DOUBLE_EQ(a.TaperArea, expected[i].A);
    EXPECT_DOUBLE_EQ(a.mmTaperMinThickness, expected[i].d0);
    EXPECT_DOUBLE_EQ(a.TaperLambda, expected[i].lambda);
  }
}

TEST_F(TaperForm, AGridHoldsAtMost200AreasAndTheUserIsToldOfTheRest) {
  // The numbers are padded to three digits so that the order of text is the order of numbers: 000
  // to 199 fit the grid, and 200 to 204 are the ones left out.
  for (int i = 0; i < 205; ++i)
    AddArea(Area(0, Format("Area %0.3d", i), 50, 1, 25, 0.022));
  AddArea(Area(3, "Sump", 60, 2, 0, 0.022));
  int rows = -1;
  uidlgtest::WhenModal<TEditTaperLayerForm>([&](TEditTaperLayerForm &dlg) {
    rows = dlg.C1SG->rowCount();
    EXPECT_EQ(dlg.Cell(0, 199, 0), "Area 199");
    // 200 areas of 1 m² in the first grid and the sump's 2 m²; the five that did not fit are not
    // counted.
    EXPECT_EQ(dlg.TotalAreaST->text(), "Total area: 202.00m²");
  });
  ASSERT_TRUE(EditTaperedLayer(nullptr, *FRoof, *FLayer));
  EXPECT_EQ(rows, 200);
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_EQ(FPrompts.Entries()[0].kind, TPromptKind::Warning);
  EXPECT_TRUE(FPrompts.Texts()[0].contains("more than 200 areas"))
      << FPrompts.Texts()[0].toStdString();
  // OK rebuilds the list from the grids, so the areas that did not fit are gone from the
  // construction: 200 and the sump remain. This is why the user has to be warned.
  ASSERT_EQ(FRoof->TaperedAreas.Count(), 201);
  EXPECT_EQ(FRoof->TaperedAreas.Object(199)->TaperDescription, "Area 199");
  EXPECT_EQ(FRoof->TaperedAreas.Object(200)->TaperDescription, "Sump");
}

// Both values must be above zero, and the thickness is checked first: "abc" with a lambda of "0"
// gives just the message about the thickness. Units after the number are accepted, as the last row
// shows.
TEST_F(TaperForm, ClosingRefusesLayerDefaultsThatAreNotPositive) {
  const struct {
    const char *d0, *lambda, *message; // null: the dialog closes
    bool d0Focused;
  } cases[] = {
      {"", "0.022", "Enter a \"Minimum tapered layer thickness (mm)\" greater than zero.", true},
      {"0", "0.022", "Enter a \"Minimum tapered layer thickness (mm)\" greater than zero.", true},
      {"-5", "0.022", "Enter a \"Minimum tapered layer thickness (mm)\" greater than zero.", true},
      {"abc", "0", "Enter a \"Minimum tapered layer thickness (mm)\" greater than zero.", true},
      {"25", "0", "Enter a \"lambda\" greater than zero.", false},
      {"25", "", "Enter a \"lambda\" greater than zero.", false},
      {"25mm", "0.022 W/mK", nullptr, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.d0) + " / " + c.lambda);
    FPrompts.Clear();
    TEditTaperLayerForm &form = Shown();
    form.MinimumThicknessEC->setText(c.d0);
    form.LambdaEC->setText(c.lambda);
    // Focus is moved away from both edits first, so that finding it in one of them later proves
    // that the refusal put it there.
    form.OKBtn->setFocus();
    QTest::mouseClick(form.OKBtn, Qt::LeftButton);
    if (!c.message) {
      EXPECT_FALSE(form.isVisible());
      EXPECT_EQ(form.result(), QDialog::Accepted);
      EXPECT_TRUE(FPrompts.Texts().isEmpty());
      // The form has closed by now, so there is no Cancel button left to press.
      continue;
    }
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(FPrompts.Texts(), QStringList({c.message}));
    // Asks the form for its focus child, which does not depend on the window being active on the
    // test machine.
    EXPECT_EQ(form.focusWidget(), c.d0Focused ? form.MinimumThicknessEC : form.LambdaEC);
    // Cancel is never refused.
    QTest::mouseClick(form.CancelBtn, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
  }
}

// ---- Typing, totals, defaults ----

TEST_F(TaperForm, TypingAnAreaFillsTheRowsDefaultsAndTheTotalsAtTheKeyRelease) {
  TEditTaperLayerForm &form = Shown();
  EXPECT_EQ(form.TotalAreaST->text(), "Total area: 0.00m²");
  EXPECT_EQ(form.SectionSummary(0), "");

  TypeInCell(form.C1SG, 0, 0, "Falls A");
  EXPECT_EQ(Row(0, 0), QStringList({"Falls A", "", "", "", ""})) << "no area, no defaults";
  TypeInCell(form.C1SG, 0, 2, "12.5");
  // The defaults are copied as they stand in the edits, "50" and not "50.0", once the row has an
  // area.
  EXPECT_EQ(Row(0, 0), QStringList({"Falls A", "", "12.5", "50", "0.022"}));
  EXPECT_EQ(form.TotalAreaST->text(), "Total area: 12.50m²");
  EXPECT_EQ(form.SectionSummary(0), "1 area, 12.50 m²");

  // A later layer-wide value reaches only the rows still without one.
  TypeInEdit(form.MinimumThicknessEC, "60");
  // The first row was given 50 when its area was typed and keeps it; the new 60 goes to the next
  // row that gains an area.
  EXPECT_EQ(form.Cell(0, 0, 3), "50");
  TypeInCell(form.C1SG, 1, 2, "7.5");
  EXPECT_EQ(Row(0, 1), QStringList({"", "", "7.5", "60", "0.022"}));
  // 12.5 + 7.5 = 20.
  EXPECT_EQ(form.SectionSummary(0), "2 areas, 20.00 m²");

  // An own value is kept; an area of 0 takes no defaults but other grids add to the total.
  TypeInCell(form.C4SG, 0, 4, "0.030");
  TypeInCell(form.C4SG, 0, 2, "3.25");
  // d0 is filled in although this grid hides its column; the write-back reads it from there.
  EXPECT_EQ(Row(3, 0), QStringList({"", "", "3.25", "60", "0.030"}));
  TypeInCell(form.C2SG, 0, 2, "0");
  EXPECT_EQ(Row(1, 0), QStringList({"", "", "0", "", ""}));
  // 20 from the first grid, 3.25 from the fourth and 0 from the second.
  EXPECT_EQ(form.TotalAreaST->text(), "Total area: 23.25m²");
  // A row whose area is 0 is not counted as an area, so the section has no summary.
  EXPECT_EQ(form.SectionSummary(1), "");
  EXPECT_EQ(form.SectionSummary(3), "1 area, 3.25 m²");

  form.ClearAllBTClick();
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(FilledRows(t), 0);
  EXPECT_EQ(form.TotalAreaST->text(), "Total area: 0.00m²");
}

TEST_F(TaperForm, AdjustingD0AddsTheAnswerAndWritesWholeNumbers) {
  // The answer is added first and the sum then rounded, halves upwards: 12.5 + 5 = 17.5 gives 18,
  // and 20.4 - 2.5 = 17.9 gives 18. A cancelled question adds nothing but still rounds, so 12.5
  // becomes 13 and 20.4 becomes 20. An empty d0 stays empty.
  const struct {
    const char *Answer; // null: the question is cancelled
    QStringList d0Rect, d0Hip, FlatThickness;
  } cases[] = {
      {"5", {"18", "", "25"}, {"15"}, {"55"}},
      {"-2.5mm", {"10", "", "18"}, {"8"}, {"48"}},
      {nullptr, {"13", "", "20"}, {"10"}, {"50"}}, // cancelled: still rewritten
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Answer ? c.Answer : "cancelled");
    FPrompts.Clear();
    TEditTaperLayerForm &form = Shown();
    // SetCell fills in no defaults, so the second row has an area but an empty d0, which must not
    // turn into a number.
    form.SetCell(0, 0, 3, "12.5");
    form.SetCell(0, 1, 2, "4");
    form.SetCell(0, 2, 3, "20.4");
    form.SetCell(1, 0, 3, "10");
    form.SetCell(3, 0, 1, "50");
    form.SetCell(3, 0, 2, "2.5");
    if (c.Answer)
      FPrompts.QueueInput(c.Answer);
    QTest::mouseClick(form.AdjustThicknesses_d0BT, Qt::LeftButton);
    ASSERT_EQ(FPrompts.Entries().size(), 1);
    EXPECT_EQ(FPrompts.Entries()[0].caption, "Adjust thicknesses d0");
    EXPECT_EQ(FPrompts.Entries()[0].text, "Enter a value to increase/decrease d0 by");
    EXPECT_EQ(QStringList({form.Cell(0, 0, 3), form.Cell(0, 1, 3), form.Cell(0, 2, 3)}), c.d0Rect);
    EXPECT_EQ(QStringList({form.Cell(1, 0, 3)}), c.d0Hip);
    // The flat kind has no visible d0, so its thickness in column 1 is adjusted instead: 50 + 5 =
    // 55.
    EXPECT_EQ(QStringList({form.Cell(3, 0, 1)}), c.FlatThickness);
    EXPECT_EQ(form.Cell(3, 0, 2), "2.5") << "areas stay";
    EXPECT_EQ(form.Cell(0, 1, 2), "4");
  }
}

TEST_F(TaperForm, TheDiagramsChoicePersistsToTheNextDialog) {
  {
    // Expects the setting to be on at the start. The inner block ends the life of this reference
    // before Shown() replaces the form it refers to.
    TEditTaperLayerForm &form = Shown();
    EXPECT_TRUE(form.NewDiagramsCB->isChecked());
    EXPECT_TRUE(form.C1SkPaintBox->isVisible());
    EXPECT_FALSE(form.C1Image->isVisible());
    QTest::mouseClick(form.NewDiagramsCB, Qt::LeftButton);
    // Each kind has a picture and a drawn diagram, and the check box must switch all four pairs,
    // one of each pair being visible.
    for (QWidget *w : {form.C1Image, form.C2Image, form.C3Image, form.C4Image})
      EXPECT_TRUE(w->isVisible());
    for (QWidget *w : {form.C1SkPaintBox, form.C2SkPaintBox, form.C3SkPaintBox, form.C4SkPaintBox})
      EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(form.C4Image->pixmap().isNull());
    EXPECT_TRUE(form.grab().save(vuvtest::ScreenshotDir() + "/tapered_areas_plain_pictures.png"));
  }
  TEditTaperLayerForm &again = Shown();
  EXPECT_FALSE(again.NewDiagramsCB->isChecked());
  EXPECT_TRUE(again.C2Image->isVisible());
  EXPECT_FALSE(again.C2SkPaintBox->isVisible());
  // Switches the setting back on, which tests the other direction as well. The next Shown()
  // destroys this form, so again must not be used after it.
  QTest::mouseClick(again.NewDiagramsCB, Qt::LeftButton);
  EXPECT_TRUE(Shown().C3SkPaintBox->isVisible());
}

// ---- Board-schedule import ----

const QByteArray kTwoSchedules = "Taper export,Roof project\r\n"
                                 "SUBSET,Roof A\r\n"
                                 "Name,Code,Length,Width,Thin,Thick,Qty,Ref,Area\r\n"
                                 "Board A1,A1,1200,600,30,80,3,x,2.20\r\n"
                                 "Valley board V1,V1,1200,1200,30,110,1,x,1.44\r\n"
                                 "Hip infill,H1,1200,1200,50,90.9,2,x,2.88\r\n"
                                 "Flat board F1,F1,1200,600,50,50,4,x,2.88\r\n"
                                 "SUBSET,Roof B\r\n"
                                 "Name,Code,Length,Width,Thin,Thick,Qty,Ref,Area\r\n"
                                 "Board B1,B1,600,600,25,75,1,x,0.40\r\n";

// Boards named as hip or valley go to their own grids, and one with equal ends goes to the flat
// grid with its full thickness and no d0. For the others the thickness is the thick end less the
// thin end, cut to a whole number: 80 - 30 = 50, and 90.9 - 50 gives 40.
TEST_F(TaperForm, ImportingOneOfTwoSchedulesStopsAtTheNextAndSortsBoardsByKind) {
  // The import asks its questions while it runs, so the answers and the subset choice below are
  // arranged before it is called.
  const QString file = WriteFile("roof.csv", kTwoSchedules);
  TEditTaperLayerForm &form = Shown();
  FPrompts.QueueAnswer(pbNo); // calculate the areas
  QStringList listed;
  ChooseSubset("SUBSET,Roof A", &listed);
  form.ImportBoardSchedule(file);
  EXPECT_EQ(listed, QStringList({"SUBSET,Roof A", "SUBSET,Roof B"}));

  // The area is worked out as 1.2 m x 0.6 m x 3 boards = 2.16 m². The file says 2.20 on purpose,
  // to tell the two sources apart.
  EXPECT_EQ(Row(0, 0), QStringList({"Board A1", "50", "2.16", "30", "0.022"}));
  EXPECT_EQ(Row(1, 0), QStringList({"Hip infill", "40", "2.88", "50", "0.022"}));
  EXPECT_EQ(Row(2, 0), QStringList({"Valley board V1", "80", "1.44", "30", "0.022"}));
  EXPECT_EQ(Row(3, 0), QStringList({"Flat board F1", "50", "2.88", "", "0.022"}));
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(FilledRows(t), 1) << "kind " << t << ": Roof B is not imported";
  // The smallest thin end of the schedule, here 30 out of 30, 30, 50 and 50, becomes the layer's
  // minimum thickness.
  EXPECT_EQ(form.MinimumThicknessEC->text(), "30");
  // No input was queued for the lambda question, so the value already in the edit stays and is
  // used for the rows.
  EXPECT_EQ(form.LambdaEC->text(), "0.022");
  // 2.16 + 2.88 + 1.44 + 2.88 = 9.36.
  EXPECT_EQ(form.TotalAreaST->text(), "Total area: 9.36m²");
  const QStringList texts = FPrompts.Texts();
  // The order is fixed: the source of the areas, the lambda, then the closing message.
  ASSERT_EQ(texts.size(), 3) << texts.join(" / ").toStdString();
  EXPECT_EQ(texts[0], "Select yes to use the area from the import file, else calculate");
  EXPECT_EQ(FPrompts.Entries()[0].kind, TPromptKind::Information);
  EXPECT_EQ(FPrompts.Entries()[1].caption, "Default Lambda Value");
  EXPECT_EQ(texts[1], "Enter the default lambda value");
  EXPECT_EQ(texts[2], Format("Finished importing \"%s\"", file));

  // The second schedule runs to the end of the file, with the file's own areas.
  FPrompts.Clear();
  FPrompts.QueueAnswer(pbYes);
  FPrompts.QueueInput("0.025");
  ChooseSubset("SUBSET,Roof B");
  form.ImportBoardSchedule(file);
  // 0.40 is the file's figure; the dimensions would give 0.6 x 0.6 = 0.36. The lambda that was
  // entered replaces the old one in the rows and in the edit.
  EXPECT_EQ(Row(0, 0), QStringList({"Board B1", "50", "0.40", "25", "0.025"}));
  EXPECT_EQ(FilledRows(0), 1);
  for (int t = 1; t < 4; ++t)
    EXPECT_EQ(FilledRows(t), 0) << "the grids were cleared first";
  EXPECT_EQ(form.MinimumThicknessEC->text(), "25");
  EXPECT_EQ(form.LambdaEC->text(), "0.025");
}

TEST_F(TaperForm, ABoardScheduleWithOnlyThinEndsOfZeroLeavesD0ToTheUser) {
  // With thin ends of 0 the smallest is 0, which is no valid minimum thickness. The rows keep
  // their "0", but the layer's field is emptied.
  const QString file = WriteFile("zero.txt", "SUBSET,Only\n"
                                             "Name,Code,Length,Width,Thin,Thick,Qty\n"
                                             "Board 1,1,1000,1000,0,60,1\n"
                                             "Board 2,2,1000,500,0,40,2\n");
  TEditTaperLayerForm &form = Shown();
  // Exactly one schedule: it is chosen already, OK takes it.
  WhenModalShows<TSelectSubsetDlg>([](TSelectSubsetDlg &dlg) {
    ASSERT_EQ(dlg.SubsetLB->count(), 1);
    EXPECT_EQ(dlg.SubsetLB->currentRow(), 0);
  });
  FPrompts.QueueAnswer(pbNo);
  form.ImportBoardSchedule(file);
  // 1.0 m x 0.5 m x 2 boards = 1.00 m², and the thickness is 40 - 0.
  EXPECT_EQ(Row(0, 1), QStringList({"Board 2", "40", "1.00", "0", "0.022"}));
  // The earlier 50 must not survive, or OK would accept a thickness that has nothing to do with
  // the schedule.
  EXPECT_EQ(form.MinimumThicknessEC->text(), "");
  FPrompts.Clear();
  QTest::mouseClick(form.OKBtn, Qt::LeftButton);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(FPrompts.Texts(),
            QStringList({"Enter a \"Minimum tapered layer thickness (mm)\" greater than zero."}));
}

TEST_F(TaperForm, RaggedShortAndEmptyRowsImportWithoutHarm) {
  // Missing or unreadable fields count as 0 and extra columns are ignored, while rows with nothing
  // in them are skipped. The line after the subset line is taken as a heading and makes no board.
  const QString file = WriteFile("ragged.csv", "SUBSET,R\r" // a lone CR ends a line too
                                               "heading\n"
                                               "Short row,x,1000\n" // no thicknesses at all
                                               ",,,,,,,,\n"         // a spreadsheet's empty row
                                               "   \n"
                                               "Board,x,1000,1000,20,60,1,,,,,,extra\n"
                                               "Quoted \"name\",x,abc,,20,35.5mm,2\n");
  TEditTaperLayerForm &form = Shown();
  ChooseSubset("SUBSET,R");
  FPrompts.QueueAnswer(pbNo);
  form.ImportBoardSchedule(file);
  // Both ends are missing and so equal at 0, which puts the row in the flat grid. With no width
  // its area is 0.
  EXPECT_EQ(Row(3, 0), QStringList({"Short row", "0", "0.00", "", "0.022"}));
  EXPECT_EQ(Row(0, 0), QStringList({"Board", "40", "1.00", "20", "0.022"}));
  // "abc" as a length makes the area 0, and 35.5 - 20 = 15.5 is cut to 15.
  EXPECT_EQ(Row(0, 1), QStringList({"Quoted \"name\"", "15", "0.00", "20", "0.022"}));
  EXPECT_EQ(FilledRows(0), 2);
  EXPECT_EQ(FilledRows(3), 1);
  EXPECT_EQ(form.MinimumThicknessEC->text(), ""); // the short row's thin end is 0
}

// A dimension that is not finite, negative or beyond any roof (an area of 1e308 m², a thickness
// of -5 mm) once went into the grids as it came, and a NUL cut the board's name short. Such a
// row is refused with its row (its line of the file), and nothing of the schedule is imported.
TEST_F(TaperForm, ARowWithAnAbsurdValueOrANulIsRefusedWithItsRowAndNothingIsImported) {
  const QByteArray head = "SUBSET,Roof\r\nName,Code,Length,Width,Thin,Thick,Qty,Ref,Area\r\n"
                          "Board 1,B1,1200,600,30,80,3,x,2.16\r\n";
  // AreaFromFile selects which area is used, so that each case reaches the check it is meant for.
  // In the worked-out case each field is within its own limit, but 100 m x 100 m x 100 boards =
  // 1000000 m². The NUL is appended as a single character because a QByteArray made from a literal
  // would end there.
  const struct {
    const char *What;
    QByteArray Row;
    bool AreaFromFile;
    QString Reason;
  } cases[] = {
      {"area of 1e308", "Board 2,B2,1200,600,30,80,1,x,1e308", true,
       "the area \"1e308\" is not a number from 0 to 100000 m²"},
      {"negative area", "Board 2,B2,1200,600,30,80,1,x,-2.5", true,
       "the area \"-2.5\" is not a number from 0 to 100000 m²"},
      {"negative thin end", "Board 2,B2,1200,600,-5,80,1,x,1", true,
       "the thickness at the thin end \"-5\" is not a number from 0 to 1000 mm"},
      {"infinite thick end", "Board 2,B2,1200,600,30,1e999,1,x,1", false,
       "the thickness at the thick end \"1e999\" is not a number from 0 to 1000 mm"},
      {"absurd plan dimension", "Huge,x,1e300,600,20,60,3", false,
       "the first plan dimension \"1e300\" is not a number from 0 to 100000 mm"},
      {"second plan dimension beyond an integer", "Huge,x,600,99999999999,20,60,3", false,
       "the second plan dimension \"99999999999\" is not a number from 0 to 100000 mm"},
      {"negative count", "Board 2,B2,1200,600,30,80,-3", false,
       "the number of boards \"-3\" is not a number from 0 to 100000"},
      {"area worked out beyond any roof", "Board 2,B2,100000,100000,30,80,100", false,
       "its area worked out from the dimensions, 1000000.00 m², is more than 100000 m²"},
      {"thick end thinner than the thin end", "Board 2,B2,1200,600,80,30,1,x,1", true,
       "the thick end (30 mm) is thinner than the thin end (80 mm)"},
      {"NUL in the board name", QByteArray("Board") + '\0' + " 2,B2,1200,600,30,80,1,x,1", true,
       "the board name holds a NUL character"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    // A good board follows the bad one as well, so an import that merely skipped the bad row would
    // be noticed.
    const QString file =
        WriteFile("absurd.csv", head + c.Row + "\r\nBoard 3,B3,600,600,30,80,1,x,0.36\r\n");
    FPrompts.Clear();
    TEditTaperLayerForm &form = Shown();
    // Marks the grid, to show that a refused import does not clear what the user had entered.
    form.SetCell(0, 0, 0, "Kept");
    form.SetCell(0, 0, 2, "5");
    ChooseSubset("SUBSET,Roof");
    FPrompts.QueueAnswer(c.AreaFromFile ? pbYes : pbNo);
    form.ImportBoardSchedule(file);
    const QStringList texts = FPrompts.Texts();
    // The two questions are asked before the refusal appears, which makes the refusal the third
    // text and replaces the closing message.
    ASSERT_EQ(texts.size(), 3) << texts.join(" / ").toStdString();
    EXPECT_EQ(texts[2], Format("Row 4 cannot be imported: %s.\n\nNothing has been imported from "
                               "\"%s\".",
                               c.Reason, file));
    // d0 and lambda stay empty too: the refused import does not even fill in defaults.
    EXPECT_EQ(Row(0, 0), QStringList({"Kept", "", "5", "", ""}));
    EXPECT_EQ(FilledRows(0), 1);
    EXPECT_EQ(form.MinimumThicknessEC->text(), "50");
    EXPECT_EQ(form.TotalAreaST->text(), "Total area: 5.00m²");
  }
}

TEST_F(TaperForm, ImportKeeps200BoardsOfAKindButTakesD0FromEveryRow) {
  QByteArray csv = "SUBSET,Big\nheading\n";
  // Boards 0 to 199 fill the grid exactly, and the board added below is the first that finds no
  // room.
  for (int i = 0; i < 200; ++i)
    csv += "Board " + QByteArray::number(i) + ",x,1000,1000,40,90,1\n";
  csv += "Board 200,x,1000,1000,15,90,1\n"; // not kept, but the thinnest
  csv += "Flat,x,1000,1000,60,60,1\n";
  const QString file = WriteFile("big.csv", csv);
  TEditTaperLayerForm &form = Shown();
  ChooseSubset("SUBSET,Big");
  FPrompts.QueueAnswer(pbNo);
  form.ImportBoardSchedule(file);
  EXPECT_EQ(FilledRows(0), 200);
  EXPECT_EQ(form.Cell(0, 199, 0), "Board 199");
  EXPECT_EQ(Row(3, 0), QStringList({"Flat", "60", "1.00", "", "0.022"}));
  // The thinnest board was not kept, but its thin end of 15 still sets the minimum thickness; from
  // the kept rows alone it would be 40.
  EXPECT_EQ(form.MinimumThicknessEC->text(), "15");
  // 200 boards of 1 m² and the flat one; the board without a row is not counted.
  EXPECT_EQ(form.TotalAreaST->text(), "Total area: 201.00m²");
}

TEST_F(TaperForm, AnImportThatCannotGoOnSaysWhyAndLeavesTheGrids) {
  const QString noSchedule = WriteFile("plain.csv", "Name,Length\nBoard,1200\n");
  // One byte more than the largest size accepted.
  const QString large =
      WriteFile("large.csv", QByteArray(int(TEditTaperLayerForm::MaxScheduleFileSize) + 1, 'x'));
  // The subset line comes on top of the full number of line ends, which takes the file just over
  // the limit on lines.
  const QString manyLines = WriteFile(
      "lines.csv", "SUBSET,A\n" + QByteArray(TEditTaperLayerForm::MaxScheduleLines, '\n'));
  const QString missing = Path("missing.csv");
  const QString twoSchedules = WriteFile("two.csv", kTwoSchedules);
  const QString wrongCase =
      WriteFile("case.csv", "subset,lower case\nheading\nBoard,x,1,1,1,2,1\n");
  // The question about the areas comes before the file is opened, so it heads each list. The
  // lambda question is missing because it is asked after a schedule has been chosen. Arrange runs
  // just before the import, so that a wait for the subset dialog is set up in the one case that
  // opens it.
  const struct {
    const char *What;
    QString File;
    std::function<void()> Arrange;
    QStringList Texts;
  } cases[] = {
      {"missing file",
       missing,
       [] {},
       {"Select yes to use the area from the import file, else calculate",
        Format("Error 2 opening \"%s\"", missing)}},
      {"no subset line",
       noSchedule,
       [] {},
       {"Select yes to use the area from the import file, else calculate",
        "No board schedule  found in file."}},
      {"file too large",
       large,
       [] {},
       {"Select yes to use the area from the import file, else calculate",
        Format("\"%s\" is too large to be a board schedule.", large)}},
      {"too many lines",
       manyLines,
       [] {},
       {"Select yes to use the area from the import file, else calculate",
        Format("\"%s\" is too large to be a board schedule.", manyLines)}},
      {"subset choice cancelled",
       twoSchedules,
       [] { WhenModalShows<TSelectSubsetDlg>([](TSelectSubsetDlg &) {}, QDialog::Rejected); },
       {"Select yes to use the area from the import file, else calculate"}},
      {"directory",
       Path(""),
       [] {},
       {"Select yes to use the area from the import file, else calculate",
        Format("Error 5 opening \"%s\"", QFileInfo(Path("")).absoluteFilePath())}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    FPrompts.Clear();
    TEditTaperLayerForm &form = Shown();
    form.SetCell(0, 0, 0, "Kept");
    form.SetCell(0, 0, 2, "5");
    c.Arrange();
    form.ImportBoardSchedule(c.File);
    // Comparing the whole list also proves that no closing message followed the failure.
    EXPECT_EQ(FPrompts.Texts(), c.Texts);
    EXPECT_EQ(form.Cell(0, 0, 0), "Kept");
    EXPECT_EQ(form.MinimumThicknessEC->text(), "50");
  }

  // A subset line is found in any case, but the schedule itself is looked up exactly.
  FPrompts.Clear();
  TEditTaperLayerForm &form = Shown();
  ChooseSubset("subset,lower case");
  FPrompts.QueueAnswer(pbNo);
  form.ImportBoardSchedule(wrongCase);
  // 2 - 1 = 1 for the thickness, and a board of 1 mm by 1 mm has an area that shows as 0.00.
  EXPECT_EQ(Row(0, 0), QStringList({"Board", "1", "0.00", "1", "0.022"}));
}

TEST_F(TaperForm, TheSubsetDialogWantsALineChosen) {
  // The dialog is one shared instance that may still hold the lines of an earlier import, so the
  // list is cleared and refilled here.
  TSelectSubsetDlg &dlg = TSelectSubsetDlg::Shared();
  EXPECT_EQ(dlg.windowTitle(), "Subset Selection");
  dlg.SubsetLB->clear();
  dlg.SubsetLB->addItems({"SUBSET,Roof A", "SUBSET,Roof B"});
  // Row -1 means that no line is chosen, the state OK has to refuse.
  dlg.SubsetLB->setCurrentRow(-1);
  dlg.show();
  QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(FPrompts.Texts(), QStringList({"Select a subset."}));
  dlg.SubsetLB->setCurrentRow(1);
  EXPECT_TRUE(dlg.grab().save(vuvtest::ScreenshotDir() + "/subset_selection.png"));
  QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(&TSelectSubsetDlg::Shared(), &dlg) << "one instance for the run";
}

TEST_F(TaperForm, TheImportButtonAsksForTheFileAndAScreenshotShowsTheSchedule) {
  // The extension is in capitals to cover file names that are not in lower case.
  const QString file = WriteFile("schedule.CSV", kTwoSchedules);
  TEditTaperLayerForm &form = Shown();
  QTest::keyClicks(form.DescriptionEC, "Tapered PIR to falls");
  FPrompts.QueueAnswer(pbYes);
  FPrompts.QueueInput("0.022");
  // The subset dialog opens once the file dialog has closed, so the wait for it is set up from
  // inside this callback.
  WhenModalShows<QFileDialog>([file](QFileDialog &dlg) {
    EXPECT_TRUE(dlg.nameFilters().join(";").startsWith("Taper export files"))
        << dlg.nameFilters().join(";").toStdString();
    dlg.selectFile(file);
    ChooseSubset("SUBSET,Roof A");
  });
  QTest::mouseClick(form.ImportGradientFileBT, Qt::LeftButton);
  // The area is the file's 2.20, as the question was answered with yes.
  EXPECT_EQ(Row(0, 0), QStringList({"Board A1", "50", "2.20", "30", "0.022"}));
  EXPECT_EQ(FilledRows(3), 1);

  // Cancelling the file choice does nothing at all.
  FPrompts.Clear();
  WhenModalShows<QFileDialog>([](QFileDialog &) {}, QDialog::Rejected);
  QTest::mouseClick(form.ImportGradientFileBT, Qt::LeftButton);
  // The file is chosen before the first question, so a cancelled choice must leave no text, and
  // the boards imported above stay.
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
  EXPECT_EQ(FilledRows(0), 1);

  form.FillDefaults();
  // Lets pending layout and paint events run, so that the picture shows the finished state of the
  // form.
  QApplication::processEvents();
  EXPECT_EQ(form.SectionSummary(0), "1 area, 2.20 m²");
  const QImage shot = form.grab().toImage();
  // Guards against saving a picture of a form that was not laid out to its proper width.
  EXPECT_GT(shot.width(), 800);
  EXPECT_TRUE(shot.save(vuvtest::ScreenshotDir() + "/tapered_areas.png"));
}

} // namespace
