// The opening types page and its dialog: the default U-value rules and solar transmittances,
// the visibility that follows the choices, the closing checks, writing back, and the page's
// tree with New, Edit and Delete changing the dwelling at once.

#include "Sap10OpeningsTestFixture.h"
#include "uSap10OpeningTypesPage.h"
#include "ufrmEditOpeningTypesSAP10.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

using sap10openings::OpeningsTest;
using uidlgtest::WhenModal;
using Dlg = TfrmEditOpeningTypesSAP10;

namespace {

// One call of GetDefaultUvalue and its result. What names the rule and is printed when the case
// fails.
struct DefaultCase {
  const char *What;
  TSAP10_OpeningTypeCode Code;
  TSAP_10_GlazingTypeFull Glazing;
  // Counted from 1 for the gaps, so 2 is 12mm and 3 is 16mm, with 0 where there is no gap. The
  // dialog's gap buttons count from 0, so the same 12mm is button 1 there.
  int Gap;
  TSAP10_FrameType Frame;
  // 0 stands for "no default value", not for a real U-value.
  double Expected; // [W/m2K]
};

// Most cases share double glazing with a 12mm gap, for which the table gives 2.8 for wood or PVC-u
// and 3.4 for metal. The frame and the kind of opening then adjust that: a metal window without a
// break is 3.4 + 0.3 = 3.7, the same as a roof window 3.4 + 0.7 = 4.1. A semi-glazed metal door
// takes the plain 3.4, giving (3 + 3.4) / 2 = 3.2. An adjustment is applied only to a value that
// exists.
const DefaultCase DefaultCases[] = {
    {"window, double, 12mm, PVC-u: table", otcWindow, sgtfDouble, 2, ft_PVCU, 2.8},
    {"window, metal no break: metal table + 0.3", otcWindow, sgtfDouble, 2, ft_MetalNoBreak, 3.7},
    {"window, metal 4mm break: metal table", otcWindow, sgtfDouble, 2, ft_Metal4mmBreak, 3.4},
    {"window, metal 8mm break: - 0.1", otcWindow, sgtfDouble, 2, ft_Metal8mmBreak, 3.3},
    {"window, metal 12mm break: - 0.2", otcWindow, sgtfDouble, 2, ft_Metal12mmBreak, 3.2},
    {"window, metal 20mm break: - 0.3", otcWindow, sgtfDouble, 2, ft_Metal20mmBreak, 3.1},
    {"window, metal 32mm break: - 0.4", otcWindow, sgtfDouble, 2, ft_Metal32mmBreak, 3.0},
    {"roof window, wood: table + 0.2", otcRoofWindow, sgtfDouble, 2, ft_Wood, 3.0},
    {"roof window, metal no break: + 0.7", otcRoofWindow, sgtfDouble, 2, ft_MetalNoBreak, 4.1},
    {"roof window, metal 4mm break: + 0.3", otcRoofWindow, sgtfDouble, 2, ft_Metal4mmBreak, 3.7},
    {"roof window, metal 8mm break: + 0.2", otcRoofWindow, sgtfDouble, 2, ft_Metal8mmBreak, 3.6},
    {"rooflight, metal 12mm break: + 0.1", otcRoofLight, sgtfDouble, 2, ft_Metal12mmBreak, 3.5},
    {"roof window, metal 20mm break: table", otcRoofWindow, sgtfDouble, 2, ft_Metal20mmBreak, 3.4},
    {"rooflight, metal 32mm break: - 0.1", otcRoofLight, sgtfDouble, 2, ft_Metal32mmBreak, 3.3},
    {"semi-glazed door: (3 + U) / 2", otcSemiGlazedDoor, sgtfDouble, 2, ft_PVCU, 2.9},
    {"semi-glazed door, metal: no adjustment", otcSemiGlazedDoor, sgtfDouble, 2, ft_MetalNoBreak,
     3.2},
    {"door to corridor: the glazing's value", otcDoorToCorridor, sgtfDouble, 2, ft_PVCU, 2.8},
    {"solid door", otcSolidDoor, sgtfNotApplicable, 0, ft_Wood, 3.0},
    {"single glazing, wood window", otcWindow, sgtfSingle, 0, ft_Wood, 4.8},
    {"single glazing, metal window + 0.3", otcWindow, sgtfSingle, 0, ft_MetalNoBreak, 6.0},
    {"single glazing, wood roof window + 0.3", otcRoofWindow, sgtfSingle, 0, ft_Wood, 5.1},
    {"secondary glazing", otcWindow, sgtfSecondary_glazing, 1, ft_PVCU, 2.4},
    {"triple argon low-E 0.05, 16mm, wood", otcWindow, sgtfTriple_Argon_low_E_soft_0_05, 3, ft_Wood,
     1.3},
    // No table value: the frame adjustment or roof addition alone is no U-value.
    {"krypton 12mm has no value: none even with metal", otcWindow, sgtfDouble_Krypton, 2,
     ft_MetalNoBreak, 0},
    {"roof window without a frame: none", otcRoofWindow, sgtfDouble, 2, ft_UndefinedWindowFrame, 0},
    {"single glazing roof window of unknown frame: none", otcRoofWindow, sgtfSingle, 0, ft_Unknown,
     0},
    {"semi-glazed door without glazing: none", otcSemiGlazedDoor, sgtfNotApplicable, 1, ft_PVCU, 0},
};

// The rules are in a static function, so no dialog or dwelling is needed. The small tolerance
// allows for sums such as 3.4 + 0.3, which are not exact in binary.
TEST(OpeningTypeDefaultUvalue, FollowsTheDefaultWindowRules) {
  for (const DefaultCase &c : DefaultCases)
    EXPECT_NEAR(Dlg::GetDefaultUvalue(c.Code, c.Glazing, c.Gap, c.Frame), c.Expected, 1e-9)
        << c.What;
}

// Runs the dialog directly on a type of its own, without the page or its tree. Tests set the
// controls, call done where closing matters, and then look at both the controls and the type
// behind them.
class OpeningTypeDialog : public OpeningsTest {
protected:
  // Chooses like a user: kind, source, glazing (by its full name), gap and frame.
  static void Choose(Dlg &d, const char *Kind, int Source, const QString &Glazing, int Gap,
                     const char *Frame) {
    // findText gives -1 for a text that is not in the list, which clears the choice without any
    // error, so the names passed in must match the list exactly.
    d.GlazingElementTypeCB->setCurrentIndex(d.GlazingElementTypeCB->findText(Kind));
    d.SourceGroup->button(Source)->click();
    // The glazing comes before the gap, because it decides whether the gap buttons are shown at
    // all.
    d.GlazingTypeCB->setCurrentIndex(d.GlazingTypeCB->findText(Glazing));
    // A gap of -1 leaves the buttons alone, and so does glazing that hides them, such as single
    // glazing.
    if (Gap >= 0 && !d.rgAirGap->isHidden())
      d.AirGapGroup->button(Gap)->click();
    // A null frame leaves the frame as it is.
    if (Frame)
      d.FrameTypeCB->setCurrentIndex(d.FrameTypeCB->findText(Frame));
  }
  // Takes the text from the glazing type itself, so the tests find the entry in the combo box
  // without repeating the long names.
  static QString Name(TSAP_10_GlazingTypeFull t) {
    TSAP10_GlazingTypeObject o;
    o.SetSAP10_GlazingTypeFull(t);
    return o.FullName();
  }
  // The type under edit. GoogleTest builds a new fixture for each test, so it starts out unset
  // every time.
  TSAP10_OpeningType Type;
};

// Both halves use the same glazing, gap and frame, so the difference comes from the kind alone:
// the door to a corridor takes the glazing's 2.80 without the mean.
TEST_F(OpeningTypeDialog, SemiGlazedDoorShowsTheMeanOfThreeAndTheGlazingDefault) {
  Dlg d(nullptr, &Type);
  Choose(d, "Semi-glazed door", 0, Name(sgtfDouble), 1, "PVC-u");
  EXPECT_EQ(d.ElementUvalueEC->text(), "2.90"); // (3 + 2.8) / 2
  Choose(d, "Door to corridor", 0, Name(sgtfDouble), 1, "PVC-u");
  EXPECT_EQ(d.ElementUvalueEC->text(), "2.80");
}

TEST_F(OpeningTypeDialog, MetalFramesAdjustTheDefault) {
  Dlg d(nullptr, &Type);
  Choose(d, "Window", 0, Name(sgtfDouble), 1, "PVC-u");
  EXPECT_EQ(d.ElementUvalueEC->text(), "2.80");
  d.FrameTypeCB->setCurrentIndex(d.FrameTypeCB->findText("Metal, no thermalbreak"));
  EXPECT_EQ(d.ElementUvalueEC->text(), "3.70");
  Choose(d, "Roof window", 0, Name(sgtfDouble), 1, "Wood");
  EXPECT_EQ(d.ElementUvalueEC->text(), "3.00");
  d.FrameTypeCB->setCurrentIndex(d.FrameTypeCB->findText("Metal, 20mm thermal break"));
  EXPECT_EQ(d.ElementUvalueEC->text(), "3.40");
}

TEST_F(OpeningTypeDialog, SolarTransmittanceFollowsTheGlazingNotItsGas) {
  const struct {
    TSAP_10_GlazingTypeFull Glazing;
    const char *Expected;
  } cases[] = {
      {sgtfSingle, "0.85"},
      {sgtfDouble, "0.76"},
      {sgtfDouble_Argon, "0.76"},
      {sgtfSecondary_glazing, "0.76"},
      {sgtfDouble_low_Ehard_0_2, "0.72"},
      {sgtfDouble_Krypton_low_E_hard_0_15, "0.72"},
      {sgtfDouble_low_E_soft_0_1, "0.63"},
      {sgtfDouble_Argon_low_E_soft_0_05, "0.63"},
      {sgtfTriple, "0.68"},
      {sgtfTriple_low_E_hard_0_2, "0.64"},
      {sgtfTriple_Argon_low_E_hard_0_15, "0.64"},
      {sgtfTriple_low_E_soft_0_1, "0.57"},
      {sgtfTriple_Krypton_low_E_soft_0_05, "0.57"},
      {sgtfNotApplicable, ""},
  };
  // One dialog serves all the cases, so each choice has to replace the value before it. The last
  // one, without glazing, has to clear the 0.57 left in the edit.
  Dlg d(nullptr, &Type);
  for (const auto &c : cases) {
    Choose(d, "Window", 0, Name(c.Glazing), -1, "Wood");
    EXPECT_EQ(d.BFRC_GWindowEC->text(), c.Expected) << qPrintable(Name(c.Glazing));
  }
}

TEST_F(OpeningTypeDialog, SingleGlazingHidesTheGapAndLeavesTheUvalueToTheUser) {
  Dlg d(nullptr, &Type);
  Choose(d, "Window", 0, Name(sgtfDouble), 1, "Wood");
  ASSERT_EQ(d.ElementUvalueEC->text(), "2.80");
  d.GlazingTypeCB->setCurrentIndex(d.GlazingTypeCB->findText(Name(sgtfSingle)));
  EXPECT_TRUE(d.rgAirGap->isHidden());
  EXPECT_EQ(Dlg::RadioIndex(d.AirGapGroup), -1);
  // The edit is emptied and not left at 2.80, which belonged to the double glazing. The static
  // rule does know 4.8 for a wood window with single glazing, but the dialog does not fill it in.
  EXPECT_EQ(d.ElementUvalueEC->text(), "");
  // glazing again: the gap shows with the smallest gap chosen and the default comes back
  d.GlazingTypeCB->setCurrentIndex(d.GlazingTypeCB->findText(Name(sgtfDouble)));
  EXPECT_FALSE(d.rgAirGap->isHidden());
  EXPECT_EQ(Dlg::RadioIndex(d.AirGapGroup), 0);
  // 3.10 and not the earlier 2.80, because the gap is now the smallest one and no longer 12mm.
  EXPECT_EQ(d.ElementUvalueEC->text(), "3.10");
}

// The kind is set by its code here, which relies on the combo box listing the kinds in the order
// of the enum.
TEST_F(OpeningTypeDialog, SolidDoorHidesGlazingGapAndFrame) {
  Dlg d(nullptr, &Type);
  Choose(d, "Window", 0, Name(sgtfDouble), 1, "Wood");
  d.GlazingElementTypeCB->setCurrentIndex(otcSolidDoor);
  EXPECT_TRUE(d.GlazingTypeCB->isHidden());
  EXPECT_TRUE(d.rgAirGap->isHidden());
  EXPECT_TRUE(d.FrameTypeCB->isHidden());
  // The glazing is dropped and not just hidden, so no old choice stays behind for a door that has
  // none.
  EXPECT_EQ(d.GlazingTypeCB->currentIndex(), -1);
}

// With the table as source the dialog works out the U-value; with the manufacturer as source the
// user's figure counts. Switching must therefore keep the typed 1.33, and so must the later choice
// of another glazing.
TEST_F(OpeningTypeDialog, ManufacturerSourceCutsTheListAndKeepsTheTypedValue) {
  Dlg d(nullptr, &Type);
  Choose(d, "Window", 0, Name(sgtfDouble_Argon), 1, "Wood");
  EXPECT_EQ(d.GlazingTypeCB->count(), 33);
  d.ElementUvalueEC->setText("1.33");
  d.SourceGroup->button(1)->click();
  EXPECT_EQ(d.GlazingTypeCB->count(), 4);
  EXPECT_TRUE(d.FrameTypeCB->isHidden());
  EXPECT_TRUE(d.rgAirGap->isHidden());
  EXPECT_EQ(d.ElementUvalueEC->text(), "1.33");
  // argon is not among the four: nothing chosen, and OK asks for one
  EXPECT_EQ(d.GlazingTypeCB->currentIndex(), -1);
  d.done(QDialog::Accepted);
  // value(0) gives an empty text when there was no prompt, so the check fails cleanly where an
  // index would run out of range.
  EXPECT_EQ(Prompts.Texts().value(0), "Select a \"Glazing\".");
  d.GlazingTypeCB->setCurrentIndex(d.GlazingTypeCB->findText(Name(sgtfDouble)));
  EXPECT_EQ(d.ElementUvalueEC->text(), "1.33");
  d.done(QDialog::Accepted);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // The frame and the gap are hidden for this source, so the wood and the 12mm chosen earlier must
  // not be stored.
  EXPECT_EQ(Type.FrameType(), ft_Unknown);
  EXPECT_EQ(Type.DataSource(), odscManufacturerDeclaration);
  EXPECT_EQ(Type.GlazingGapType(), ggtNone);
  EXPECT_EQ(Type.SAP10_GlazingTypeObject()->SAP10_GlazingTypeFull(), sgtfDouble);
  EXPECT_DOUBLE_EQ(Type.UValue(), 1.33);
}

// Each case starts from a dialog that would be accepted and spoils one entry, so exactly one
// message is expected. An empty U-value is refused as invalid, while a plain 0 is a valid number
// and gets a message of its own.
TEST_F(OpeningTypeDialog, ClosingChecksRefuseAndLeaveTheTypeAsItWas) {
  const struct {
    const char *What;
    std::function<void(Dlg &)> Spoil;
    const char *Message;
  } cases[] = {
      {"no kind", [](Dlg &d) { d.GlazingElementTypeCB->setCurrentIndex(0); },
       "Select an \"Opening type\"."},
      {"no glazing", [](Dlg &d) { d.GlazingTypeCB->setCurrentIndex(-1); }, "Select a \"Glazing\"."},
      {"no source", [](Dlg &d) { Dlg::SetRadioIndex(d.SourceGroup, -1); },
       "Select a \"Source of U-value\"."},
      {"U-value not a number", [](Dlg &d) { d.ElementUvalueEC->setText("1,4"); },
       "U-value is invalid."},
      {"U-value empty", [](Dlg &d) { d.ElementUvalueEC->clear(); }, "U-value is invalid."},
      {"transmittance not a number", [](Dlg &d) { d.BFRC_GWindowEC->setText("x"); },
       "Solar Transmittance is invalid."},
      {"frame factor not a number", [](Dlg &d) { d.FrameFactorEC->setText("0.7a"); },
       "Frame Factor is invalid."},
      {"U-value zero", [](Dlg &d) { d.ElementUvalueEC->setText("0"); },
       "Enter a U-value for the glazing."},
  };
  for (const auto &c : cases) {
    // A fresh type for each case, so an earlier case cannot hide a write by a later one.
    TSAP10_OpeningType type;
    Dlg d(nullptr, &type);
    Choose(d, "Window", 0, Name(sgtfDouble), 1, "Wood");
    c.Spoil(d);
    // The prompts are collected for the whole test, so they are cleared before each close.
    Prompts.Clear();
    d.done(QDialog::Accepted);
    EXPECT_EQ(Prompts.Texts(), QStringList{c.Message}) << c.What;
    // The dialog showed a window with a U-value by now, but a refused close must not have written
    // any of it to the type.
    EXPECT_EQ(type.OpeningTypeCode(), otcNone) << c.What;
    EXPECT_EQ(type.UValue(), 0) << c.What;
  }
}

// Opening and accepting a stored type must not swap its values for defaults. The numbers do pass
// through edits with two decimals, so 1.234 is stored back as 1.23, 0.666 as 0.67 and 0.6345 as
// 0.63.
TEST_F(OpeningTypeDialog, OkWithoutChangesStoresWhatIsShown) {
  Type.SetOpeningTypeCode(otcWindow);
  Type.SetDataSource(odscSaptable);
  Type.SetFrameType(ft_PVCU);
  Type.SetGlazingGapType(ggt12mm);
  Type.SAP10_GlazingTypeObject()->SetSAP10_GlazingTypeFull(sgtfDouble_Argon_low_E_soft_0_1);
  Type.SetUValue(1.234);
  Type.SetUserdefinedFrameFactor(0.666);
  Type.SetSolarTransmittance(0.6345);
  Type.SetDescription("Living room");
  Dlg d(nullptr, &Type);
  EXPECT_EQ(d.ElementUvalueEC->text(), "1.23"); // as stored, not the default
  d.done(QDialog::Accepted);
  // On failure the prompts are printed, which tells which check refused the close.
  ASSERT_EQ(d.result(), QDialog::Accepted) << qPrintable(Prompts.Texts().join('|'));
  EXPECT_DOUBLE_EQ(Type.UValue(), 1.23);
  EXPECT_DOUBLE_EQ(Type.UserdefinedFrameFactor(), 0.67);
  EXPECT_DOUBLE_EQ(Type.SolarTransmittance(), 0.63);
  EXPECT_EQ(Type.SAP10_GlazingTypeObject()->SAP10_GlazingTypeFull(),
            sgtfDouble_Argon_low_E_soft_0_1);
  EXPECT_EQ(Type.GlazingGapType(), ggt12mm);
  EXPECT_EQ(Type.FrameType(), ft_PVCU);
  EXPECT_EQ(Type.DataSource(), odscSaptable);
  EXPECT_EQ(Type.Description(), "Living room");
}

// These two may be left empty and then count as 0, unlike the U-value, which is required and keeps
// its default of 2.8 here.
TEST_F(OpeningTypeDialog, EmptyTransmittanceAndFrameFactorStoreZero) {
  Dlg d(nullptr, &Type);
  Choose(d, "Window", 0, Name(sgtfDouble), 1, "Wood");
  d.BFRC_GWindowEC->clear();
  d.FrameFactorEC->clear();
  d.done(QDialog::Accepted);
  ASSERT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(Type.SolarTransmittance(), 0);
  EXPECT_EQ(Type.UserdefinedFrameFactor(), 0);
  EXPECT_DOUBLE_EQ(Type.UValue(), 2.8);
}

// Cancelling runs no checks, so there is no prompt either.
TEST_F(OpeningTypeDialog, CancelWritesNothing) {
  Dlg d(nullptr, &Type);
  Choose(d, "Window", 0, Name(sgtfDouble), 1, "Wood");
  d.done(QDialog::Rejected);
  EXPECT_EQ(Type.OpeningTypeCode(), otcNone);
  EXPECT_TRUE(Prompts.Texts().isEmpty());
}

TEST_F(OpeningTypeDialog, Screenshot) {
  Dlg d(nullptr, Window);
  Screenshot(d, "OpeningTypeDialog");
}

// Here the page works on the fixture's dwelling, and its tree has two levels: a category for each
// kind of opening, with the types below it. Changes reach the dwelling at once, so the tests check
// the tree, the dwelling's list and the counted callbacks together.
class OpeningTypesPage : public OpeningsTest {
protected:
  // The tree is filled last, when the page has its dwelling and its callbacks.
  void SetUp() override {
    OpeningsTest::SetUp();
    Page = std::make_unique<TSap10OpeningTypesPage>(nullptr);
    Page->SetDwelling(&D());
    Page->OnDisableCancel = [this] { ++CancelDisabled; };
    Page->OnDwellingChanged = [this] { ++DwellingChanged; };
    Page->TransferData(1);
  }
  // The page is destroyed while the dwelling it points to still exists.
  void TearDown() override {
    Page.reset();
    OpeningsTest::TearDown();
  }
  QStandardItemModel &M() { return *Page->OpeningTypesModel; }
  // Goes through the selection model, replacing the old selection with the whole row, so the page
  // gets the same change signal as from a click.
  void Select(const QModelIndex &i) {
    Page->vtOpeningTypes->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
  }
  // Row counts within the category, so TypeNode(2, 0) is the first type of the third category.
  // Category and row follow the order in the tree, not the enum.
  QModelIndex TypeNode(int Category, int Row) { return M().index(Row, 0, M().index(Category, 0)); }

  std::unique_ptr<TSap10OpeningTypesPage> Page;
  // Counts requests to disable Cancel. Among the changes tested, deleting makes one, while New and
  // Edit leave it at 0.
  int CancelDisabled = 0;
  int DwellingChanged = 0;
};

// The second window type joins the existing category, so there are still two categories, with two
// types and one.
TEST_F(OpeningTypesPage, CategoriesFollowTheFirstTypeOfEachKind) {
  Valid->AddOpeningType("Windows (2)", otcWindow, 1.2, sgtTriple);
  // The type was added behind the page's back, so the tree has to be filled again.
  Page->TransferData(1);
  ASSERT_EQ(M().rowCount(), 2);
  EXPECT_EQ(M().item(0)->text(), "Window");
  EXPECT_EQ(M().item(1)->text(), "Solid door");
  EXPECT_EQ(M().item(0)->rowCount(), 2);
  EXPECT_EQ(M().item(1)->rowCount(), 1);
  EXPECT_TRUE(Page->vtOpeningTypes->isExpanded(M().index(0, 0)));
  EXPECT_TRUE(Page->vtOpeningTypes->isExpanded(M().index(1, 0)));
  const QModelIndex first = TypeNode(0, 0);
  EXPECT_EQ(first.data().toString(), "Windows (1)");
  // The name is in column 0, the U-value in 1, the gap in 3 and the description in 6.
  EXPECT_EQ(first.siblingAtColumn(1).data().toString(), "1.4");
  EXPECT_EQ(first.siblingAtColumn(3).data().toString(), "16mm or more");
  EXPECT_EQ(first.siblingAtColumn(6).data().toString(), "Double glazed PVC-u");
  EXPECT_EQ(M().headerData(0, Qt::Horizontal).toString(), "Name");
  EXPECT_EQ(M().headerData(6, Qt::Horizontal).toString(), "Description");
}

TEST_F(OpeningTypesPage, OnlyATypeNodeEnablesEditAndDelete) {
  EXPECT_FALSE(Page->EditOpeningTypeBTN->isEnabled());
  Select(TypeNode(0, 0));
  EXPECT_TRUE(Page->EditOpeningTypeBTN->isEnabled());
  EXPECT_TRUE(Page->DeleteOpeningTypeBTN->isEnabled());
  Select(M().index(0, 0));
  EXPECT_FALSE(Page->EditOpeningTypeBTN->isEnabled());
  EXPECT_FALSE(Page->DeleteOpeningTypeBTN->isEnabled());
  // a category selected: Edit does nothing and opens no dialog
  Page->EditOpeningTypeBTNClick();
  // The handler was called directly, because click() does nothing on a disabled button and would
  // not have tested it.
  EXPECT_FALSE(ProjectChanged());
}

TEST_F(OpeningTypesPage, NewOnOkAddsNamesAndMarksTheProjectChangedWithCancelLeftEnabled) {
  WhenModal<Dlg>([](Dlg &d) {
    d.GlazingElementTypeCB->setCurrentIndex(otcWindow);
    // Choosing the glazing also picks the smallest gap, so the test sets none.
    d.GlazingTypeCB->setCurrentIndex(2); // double, air
    d.FrameTypeCB->setCurrentIndex(ft_Wood);
  });
  Page->NewOpeningTypeBTN->click();
  const auto &types = D().SAP_10_Data()->SAP10_OpeningTypes();
  ASSERT_EQ(types.size(), 3u);
  // The name is made up by the page: the dwelling already has "Windows (1)", so the new type gets
  // the next number.
  EXPECT_EQ(types.back()->Name(), "Windows (2)");
  // The default for double glazing in wood with the smallest gap.
  EXPECT_DOUBLE_EQ(types.back()->UValue(), 3.1);
  EXPECT_EQ(M().item(0)->rowCount(), 2);
  EXPECT_TRUE(ProjectChanged());
  EXPECT_EQ(DwellingChanged, 1);
  EXPECT_EQ(CancelDisabled, 0);
}

// A cancelled dialog leaves no half-made type in the list and reports no change.
TEST_F(OpeningTypesPage, NewCancelledAddsNothing) {
  WhenModal<Dlg>([](Dlg &) {}, QDialog::Rejected);
  Page->NewOpeningTypeBTN->click();
  EXPECT_EQ(D().SAP_10_Data()->SAP10_OpeningTypes().size(), 2u);
  EXPECT_FALSE(ProjectChanged());
  EXPECT_EQ(DwellingChanged, 0);
}

TEST_F(OpeningTypesPage, EditOnOkMarksTheProjectChangedAndShowsTheNewValue) {
  Select(TypeNode(0, 0));
  WhenModal<Dlg>([](Dlg &d) { d.ElementUvalueEC->setText("1.1"); });
  Page->EditOpeningTypeBTN->click();
  EXPECT_DOUBLE_EQ(Window->UValue(), 1.1);
  // The index is asked for again and not kept from before the click, as an old one may no longer
  // be valid once the tree has changed.
  EXPECT_EQ(TypeNode(0, 0).siblingAtColumn(1).data().toString(), "1.1");
  EXPECT_TRUE(ProjectChanged());
  EXPECT_EQ(CancelDisabled, 0);
}

TEST_F(OpeningTypesPage, ATypeInUseIsNotDeletedAndItsUsersAreListed) {
  Select(TypeNode(0, 0));
  Page->DeleteOpeningTypeBTN->click();
  // One prompt only: the page tells the user why and does not go on to ask about deleting.
  ASSERT_EQ(Prompts.Texts().size(), 1);
  const QString message = Prompts.Texts().first();
  EXPECT_TRUE(message.startsWith("Opening type is used by: \n\n")) << qPrintable(message);
  QStringList users = message.mid(QString("Opening type is used by: \n\n").size()).split('\n');
  // Sorted so that the test does not depend on the order in which the page lists the users.
  users.sort();
  // the openings without a description end without a comma
  EXPECT_EQ(users,
            QStringList({"Window - Double-glazed, air filled", "Window - Double-glazed, air filled",
                         "Window - Double-glazed, air filled, Kitchen"}));
  EXPECT_EQ(D().SAP_10_Data()->SAP10_OpeningTypes().size(), 2u);
  EXPECT_FALSE(ProjectChanged());
}

TEST_F(OpeningTypesPage, DeletingAnUnusedTypeAsksFirst) {
  TSAP10_OpeningType *unused =
      Valid->AddOpeningType("Roof windows (1)", otcRoofWindow, 1.5, sgtDouble);
  Page->TransferData(1);
  // No comes first and must leave everything in place, so that the second pass finds the same type
  // and can delete it with Yes.
  for (int answer : {int(pbNo), int(pbYes)}) {
    // The roof window is the third kind in the list, so its category has index 2.
    Select(TypeNode(2, 0));
    ASSERT_EQ(Page->SelectedOpeningType(), unused);
    Prompts.QueueAnswer(answer);
    Page->DeleteOpeningTypeBTN->click();
    EXPECT_EQ(Prompts.Texts().last(), "Are you sure you want to delete the selected opening type?");
  }
  EXPECT_EQ(D().SAP_10_Data()->SAP10_OpeningTypes().size(), 2u);
  // The category goes with its last type, which leaves the window and the solid door.
  EXPECT_EQ(M().rowCount(), 2);
  // Counted once for the two passes, so the answer No did not disable Cancel.
  EXPECT_EQ(CancelDisabled, 1);
  EXPECT_TRUE(ProjectChanged());
}

TEST_F(OpeningTypesPage, Screenshot) {
  Screenshot(*Page, "OpeningTypesPage");
}

} // namespace
