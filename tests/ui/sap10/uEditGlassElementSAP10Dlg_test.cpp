// The opening dialog: standard sizes and typed sizes, the elements offered for each kind of
// opening, the roof-window rules, the orientation hints, the closing checks, and writing the
// opening back (a new one filed under its element, a moved one filed under its new element).

#include "Sap10OpeningsTestFixture.h"
#include "uEditGlassElementSAP10Dlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

using sap10openings::OpeningsTest;
using Dlg = TEditGlassElementSAP10Dlg;

namespace {

// Each test builds the dialog on the shared dwelling, drives its widgets directly, closes it with
// done() or reject(), then compares the opening and the elements' GlassCollection lists with what
// was entered. The type has to be chosen before the element, because the elements on offer depend
// on it. The dialog gets a pointer to the opening and writes to it on an accepted OK, so tests can
// look at the same object afterwards.
class OpeningDialog : public OpeningsTest {
protected:
  // The extra elements are chosen for the filter tests: the sloping one must be offered for roof
  // openings, while the party and basement walls must be left out of the wall list.
  void SetUp() override {
    OpeningsTest::SetUp();
    Roof = Valid->Element("roof");
    RoofWindow = Valid->AddOpeningType("Roof windows (1)", otcRoofWindow, 1.6, sgtDouble);
    Rooflight = Valid->AddOpeningType("Roof windows (2)", otcRoofLight, 1.7, sgtTriple);
    Valid->AddElement("sloping", id_Skillingzz, "Sloping wall", 0.3, 5);
    Valid->AddElement("party", id_PartyWall, "Party wall", 0, 30);
    Valid->AddElement("basement", id_BasementWallV98SAP, "Basement wall", 0.3, 10);
  }
  // The combo keeps each type as a void pointer in its item data, so the lookup goes by identity
  // and not by text. A failed ASSERT here leaves this helper but not the calling test, which
  // carries on with the old selection.
  static void ChooseType(Dlg &d, const TSAP10_OpeningType *Type) {
    const int i = d.SAP_OpeningTypeCB->findData(
        QVariant::fromValue<void *>(const_cast<TSAP10_OpeningType *>(Type)));
    ASSERT_GE(i, 0);
    d.SAP_OpeningTypeCB->setCurrentIndex(i);
  }
  static void ChooseElement(Dlg &d, const TElement *Element) {
    const int i =
        d.BelongsToCB->findData(QVariant::fromValue<void *>(const_cast<TElement *>(Element)));
    ASSERT_GE(i, 0);
    d.BelongsToCB->setCurrentIndex(i);
  }
  // Reads the pointers back in combo order, so comparing with a list also checks the order.
  static QList<TElement *> Offered(const Dlg &d) {
    QList<TElement *> list;
    for (int i = 0; i < d.BelongsToCB->count(); ++i)
      list.append(static_cast<TElement *>(d.BelongsToCB->itemData(i).value<void *>()));
    return list;
  }
  // Sends real keystrokes so that the input filter and the edit signals take part, which setText()
  // would bypass. An empty string types nothing and leaves that field cleared.
  static void TypeSize(Dlg &d, const char *Width, const char *Height) {
    d.WindowWidthEC->clear();
    d.WindowHeightEC->clear();
    QTest::keyClicks(d.WindowWidthEC, Width);
    QTest::keyClicks(d.WindowHeightEC, Height);
  }

  TElement *Roof = nullptr;
  TSAP10_OpeningType *RoofWindow = nullptr;
  TSAP10_OpeningType *Rooflight = nullptr;
  // Lives in the fixture, so it must not end up filed under an element, which would then own it.
  // The tests that use it leave the dialog without an accepted OK.
  TGlassElementSap10 NewOpening;
};

// Areas are width times height in square metres: 488 x 750 gives 0.366. Two rows sit on a half:
// 1.8585 is expected as 1.859 but 2.3895 as 2.389. Neither plain half-up nor half-to-even decimal
// rounding gives both, so a change to the calculation or the formatting can flip one of them.
TEST_F(OpeningDialog, StandardSizesWriteWidthHeightAndAreaToThreeDecimals) {
  const struct {
    int No;
    const char *Width, *Height, *Area;
  } cases[] = {{1, "488", "750", "0.366"},
               {10, "1770", "1050", "1.859"},
               {13, "1342", "1200", "1.610"},
               {18, "1770", "1350", "2.389"}};
  Dlg d(nullptr, nullptr, &NewOpening, &D());
  // A blank entry comes first, then 18 sizes, so the combo index equals the size number used in
  // the table.
  ASSERT_EQ(d.StdWindowsCB->count(), 19);
  EXPECT_EQ(d.StdWindowsCB->itemText(0), "");
  EXPECT_EQ(d.StdWindowsCB->itemText(1), "488 x 750");
  for (const auto &c : cases) {
    d.StdWindowsCB->setCurrentIndex(c.No);
    EXPECT_EQ(d.WindowWidthEC->text(), c.Width) << c.No;
    EXPECT_EQ(d.WindowHeightEC->text(), c.Height) << c.No;
    EXPECT_EQ(d.ElementAreaEC->text(), c.Area) << c.No;
  }
}

TEST_F(OpeningDialog, TypedSizesGiveTheAreaToTwoDecimals) {
  Dlg d(nullptr, nullptr, &NewOpening, &D());
  TypeSize(d, "1000", "1000");
  EXPECT_EQ(d.ElementAreaEC->text(), "1.00");
  // a width alone gives no area: the last one stays
  TypeSize(d, "1200", "");
  EXPECT_EQ(d.ElementAreaEC->text(), "1.00");
  // The height is empty after the line above, so of the three keys only the digit gets through.
  QTest::keyClicks(d.WindowHeightEC, "x-1");
  EXPECT_EQ(d.WindowHeightEC->text(), "1"); // digits only
}

// The area follows the width and height: it takes no focus and no typing, looks read-only and
// says where it comes from.
TEST_F(OpeningDialog, TheAreaFollowsTheSizeAndSaysSo) {
  TGlassElementSap10 opening;
  Dlg d(nullptr, nullptr, &opening, &D());
  // The details group stays hidden until a type and an element are chosen, and isVisible() is true
  // only when the parents are shown too.
  ChooseType(d, Window);
  ChooseElement(d, Wall);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_TRUE(d.ElementAreaEC->isReadOnly());
  EXPECT_EQ(d.ElementAreaEC->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(d.ElementAreaEC->palette().color(QPalette::Base),
            d.ElementAreaEC->palette().color(QPalette::Window));
  ASSERT_NE(d.ElementAreaNoteST, nullptr);
  EXPECT_TRUE(d.ElementAreaNoteST->isVisible());
  EXPECT_EQ(d.ElementAreaNoteST->text(), "Worked out from the width and height");
  EXPECT_EQ(d.ElementAreaEC->toolTip(), d.ElementAreaNoteST->text());

  const QString before = d.ElementAreaEC->text();
  // The keys are sent straight to the field, whatever its focus policy, so this tests the
  // read-only flag.
  QTest::keyClicks(d.ElementAreaEC, "2.5");
  EXPECT_EQ(d.ElementAreaEC->text(), before) << "no typing into the area";
  TypeSize(d, "1200", "1000");
  EXPECT_EQ(d.ElementAreaEC->text(), "1.20");
  Screenshot(d, "OpeningDialog_Area");
  d.reject();
}

TEST_F(OpeningDialog, ElementsOfferedFollowTheKindOfOpening) {
  Dlg d(nullptr, nullptr, &NewOpening, &D());
  EXPECT_TRUE(d.DetailsGB->isHidden());
  ChooseType(d, Window);
  EXPECT_EQ(Offered(d), (QList<TElement *>{Wall, Wall2})) << "walls only, no party or basement";
  // With two walls to choose from, none is picked for the user.
  EXPECT_EQ(d.BelongsToCB->currentIndex(), -1);
  EXPECT_TRUE(d.DetailsGB->isHidden());
  const int wallPosition = ElementPosition(D(), Wall);
  // The text starts with the element's position in the dwelling's collection, so it is worked out
  // here and not fixed.
  EXPECT_EQ(d.BelongsToCB->itemText(0), Format("%d|Walls, wall", wallPosition));
  ChooseType(d, Rooflight);
  QList<TElement *> roofs = Offered(d);
  ASSERT_EQ(roofs.size(), 2);
  EXPECT_TRUE(roofs.contains(Roof));
  // The sloping element counts as a roof: it was missing from the window's list above and must
  // appear here once, not twice.
  EXPECT_EQ(roofs.count(Valid->Element("sloping")), 1);
}

// Deleting Wall2 leaves one element that can take a door, since the party, basement and sloping
// ones do not count. A single candidate is selected without the user's help, which in turn opens
// the details.
TEST_F(OpeningDialog, TheOnlyWallIsChosenAtOnceAndTheDetailsShow) {
  TElementCollection *c = D().GetElementCollection();
  c->Delete(ElementPosition(D(), Wall2));
  Dlg d(nullptr, nullptr, &NewOpening, &D());
  ChooseType(d, Door);
  EXPECT_EQ(d.ChosenElement(), Wall);
  EXPECT_FALSE(d.DetailsGB->isHidden());
  EXPECT_FALSE(d.CompassRG->isHidden());
  EXPECT_TRUE(d.OvershadingRG->isEnabled());
  EXPECT_TRUE(d.ElementPitchEC->isHidden());
}

// Both kinds fix overshading at button 3 and lock it. They differ in the rest: a roof window is
// set to the top of the roof and shows its pitch, while a rooflight starts with unknown
// orientation and no pitch field.
TEST_F(OpeningDialog, RoofWindowsAndRooflightsForceLittleOvershading) {
  Dlg d(nullptr, nullptr, &NewOpening, &D());
  ChooseType(d, RoofWindow);
  ChooseElement(d, Roof);
  EXPECT_EQ(d.OvershadingGroup->checkedId(), 3);
  EXPECT_FALSE(d.OvershadingRG->isEnabled());
  EXPECT_TRUE(d.TopRoof_RB->isChecked());
  EXPECT_FALSE(d.ElementPitchEC->isHidden());

  TGlassElementSap10 other;
  Dlg l(nullptr, nullptr, &other, &D());
  ChooseType(l, Rooflight);
  ChooseElement(l, Roof);
  EXPECT_EQ(l.OvershadingGroup->checkedId(), 3);
  EXPECT_FALSE(l.OvershadingRG->isEnabled());
  EXPECT_TRUE(l.UnknownOrientationRB->isChecked()) << "orientation left to the user";
  EXPECT_TRUE(l.ElementPitchEC->isHidden());
}

// The buttons are relative to the building's facing. With the building facing east each side turns
// by 90 degrees: N becomes East, E becomes South and NW becomes NorthEast. A facing of 0 gives the
// combined East/West text.
TEST_F(OpeningDialog, HintsNameTheCompassFaceOfEachSide) {
  Dlg d(nullptr, nullptr, &NewOpening, &D());
  d.BuildingBuildingFaces = id_E;
  d.show();
  EXPECT_EQ(d.NRB->toolTip(), "East");
  EXPECT_EQ(d.ERB->toolTip(), "South");
  EXPECT_EQ(d.NWRB->toolTip(), "NorthEast");
  // Hidden and shown again so that the hints are worked out from the new facing.
  d.hide();
  d.BuildingBuildingFaces = 0;
  d.show();
  EXPECT_EQ(d.NRB->toolTip(), "East/West");
  EXPECT_EQ(d.SWRB->toolTip(), "East/West");
  d.reject();
}

// The first failed check stops the closing: the row without a type also lacks an element and a
// size, yet expects one message. The sizes bracket the limits: a door fails at 0.20 and passes at
// 0.25, a window fails at 0.09 and passes at 0.20. The row without an element relies on the
// dwelling having two walls, as a single one would be preselected.
TEST_F(OpeningDialog, ClosingChecksRefuseInOrder) {
  const struct {
    const char *What;
    const TSAP10_OpeningType *Type;
    bool ChooseWall;
    const char *Width, *Height;
    const char *Message; // nullptr: accepted
  } cases[] = {
      {"no type", nullptr, false, "", "", "Select a \"SAP opening type\""},
      {"no element", Window, false, "1000", "1000", "Select an \"Opening within\""},
      {"no size", Window, true, "", "",
       "Enter window size.\nChoose a \"Window size\" or enter the \"Width (mm)\" and the "
       "\"Height (mm)\"."},
      {"no height", Window, true, "1000", "",
       "Enter window size.\nEnter the \"Height (mm)\" or choose a \"Window size\"."},
      {"no width", Window, true, "", "1000",
       "Enter window size.\nEnter the \"Width (mm)\" or choose a \"Window size\"."},
      {"door of 0.2 m2", Door, true, "400", "500", "Door size too small."},
      {"door of 0.25 m2", Door, true, "500", "500", nullptr},
      {"window of 0.2 m2", Window, true, "400", "500", nullptr},
      {"window of 0.09 m2", Window, true, "300", "300", "Window size too small."},
      {"rooflight of 0.09 m2", nullptr, false, "300", "300", "Window size too small."},
  };
  for (const auto &c : cases) {
    // Lives for one round only, so an accepted opening has to be taken out of the wall before the
    // round ends, or the wall would keep a pointer to a dead object.
    TGlassElementSap10 opening;
    Dlg d(nullptr, nullptr, &opening, &D());
    // The rooflight row is recognised by the start of its name and carries no type of its own.
    // Renamed, it would run with no type chosen.
    const bool rooflight = QString(c.What).startsWith("rooflight");
    if (c.Type || rooflight)
      ChooseType(d, rooflight ? Rooflight : c.Type);
    if (c.ChooseWall)
      ChooseElement(d, Wall);
    if (rooflight)
      ChooseElement(d, Roof);
    TypeSize(d, c.Width, c.Height);
    Prompts.Clear();
    d.done(QDialog::Accepted);
    if (c.Message) {
      EXPECT_EQ(Prompts.Texts(), QStringList{c.Message}) << c.What;
      EXPECT_EQ(opening.SAP10_OpeningType(), nullptr) << c.What << ": nothing written";
    } else {
      EXPECT_TRUE(Prompts.Texts().isEmpty())
          << c.What << ": " << qPrintable(Prompts.Texts().join('|'));
      EXPECT_EQ(d.result(), QDialog::Accepted) << c.What;
    }
    // an accepted new opening went to the wall, which now owns it
    if (!c.Message)
      Wall->GlassCollection->Extract(PositionOf(Wall, &opening));
  }
}

TEST_F(OpeningDialog, NewOpeningIsFiledUnderItsElementOnOk) {
  const int before = Wall2->GlassCollection->Count();
  // Allocated on the heap because the wall takes it over once OK is accepted.
  auto *opening = new TGlassElementSap10;
  Dlg d(nullptr, nullptr, opening, &D());
  ChooseType(d, Window);
  ChooseElement(d, Wall2);
  d.StdWindowsCB->setCurrentIndex(5);
  d.SRB->setChecked(true);
  d.OvershadingGroup->button(1)->setChecked(true);
  d.DescriptionMemo->setPlainText("Bedroom");
  d.done(QDialog::Accepted);
  ASSERT_EQ(d.result(), QDialog::Accepted) << qPrintable(Prompts.Texts().join('|'));
  ASSERT_EQ(Wall2->GlassCollection->Count(), before + 1);
  const int at = PositionOf(Wall2, opening);
  ASSERT_GE(at, 0);
  // The string filed beside the opening describes the glazing and not the typed description,
  // "Bedroom".
  EXPECT_EQ(Wall2->GlassCollection->Strings(at), "Double-glazed, air filled");
  EXPECT_EQ(opening->SAP10_OpeningType(), Window);
  EXPECT_DOUBLE_EQ(opening->Area(), 0.824); // 915 x 900 shown as 0.824
  EXPECT_EQ(opening->mmWide(), 915);
  EXPECT_EQ(opening->zmmHeigh(), 900);
  // The stored size counts from 0 without the blank entry, so combo index 5 becomes 4.
  EXPECT_EQ(opening->WindowSize(), 4);
  EXPECT_EQ(opening->FaceOfBuilding(), id_Back);
  EXPECT_EQ(opening->Overshading(), 1);
  EXPECT_EQ(opening->Description(), "Bedroom");
}

// The choices stay in the widgets until OK, so neither the wall's list nor the opening may change
// here.
TEST_F(OpeningDialog, CancelOnANewOpeningLeavesTheDwellingAsItWas) {
  Dlg d(nullptr, nullptr, &NewOpening, &D());
  ChooseType(d, Window);
  ChooseElement(d, Wall2);
  d.StdWindowsCB->setCurrentIndex(3);
  d.done(QDialog::Rejected);
  EXPECT_EQ(Wall2->GlassCollection->Count(), 2);
  EXPECT_EQ(NewOpening.SAP10_OpeningType(), nullptr);
  EXPECT_EQ(NewOpening.Area(), 0);
}

// The stored values are rounded to what the fields show: 1.23456 becomes 1.235 and 30.456 becomes
// 30.46. The size of 1111 x 1111 would give 1.234, so the test also proves that opening the dialog
// keeps the stored area and does not work it out again.
TEST_F(OpeningDialog, EditingWithoutChangesStoresTheAreaAndPitchAsShown) {
  auto *o = AddOpening(Roof, RoofWindow, 1.23456, id_Top, "Loft");
  o->SetRooflightPitch(30.456);
  o->SetmmWide(1111);
  o->SetzmmHeigh(1111);
  Dlg d(nullptr, Roof, o, &D());
  EXPECT_EQ(d.ChosenElement(), Roof);
  EXPECT_EQ(d.ChosenOpeningType(), RoofWindow);
  EXPECT_EQ(d.ElementAreaEC->text(), "1.235");
  EXPECT_EQ(d.WindowWidthEC->text(), "1111");
  EXPECT_TRUE(d.TopRoof_RB->isChecked());
  d.done(QDialog::Accepted);
  ASSERT_EQ(d.result(), QDialog::Accepted) << qPrintable(Prompts.Texts().join('|'));
  EXPECT_DOUBLE_EQ(o->Area(), 1.235);
  EXPECT_DOUBLE_EQ(o->RooflightPitch(), 30.46);
  // No standard size matches 1111 x 1111, which is stored as -1.
  EXPECT_EQ(o->WindowSize(), -1);
  EXPECT_EQ(PositionOf(Roof, o), 0) << "stays in its element";
  EXPECT_EQ(Roof->GlassCollection->Count(), 1);
}

// Checks both lists and both counts, so an opening that was copied, or removed without being filed
// again, would fail. No type is chosen here because the dialog takes it from the existing opening.
TEST_F(OpeningDialog, MovingAnExistingOpeningFilesItUnderTheNewElement) {
  TGlassElementSap10 *kitchen = nullptr;
  for (int i = 0; i < Wall2->GlassCollection->Count(); ++i) {
    auto *o = static_cast<TGlassElementSap10 *>(Wall2->GlassCollection->Objects(i));
    if (o->Description() == "Kitchen")
      kitchen = o;
  }
  ASSERT_NE(kitchen, nullptr);
  const int wallBefore = Wall->GlassCollection->Count();
  Dlg d(nullptr, Wall2, kitchen, &D());
  ASSERT_EQ(d.ChosenElement(), Wall2);
  ChooseElement(d, Wall);
  d.done(QDialog::Accepted);
  ASSERT_EQ(d.result(), QDialog::Accepted) << qPrintable(Prompts.Texts().join('|'));
  EXPECT_EQ(PositionOf(Wall2, kitchen), -1);
  EXPECT_GE(PositionOf(Wall, kitchen), 0);
  EXPECT_EQ(Wall->GlassCollection->Count(), wallBefore + 1);
  EXPECT_EQ(Wall2->GlassCollection->Count(), 1);
}

TEST_F(OpeningDialog, Screenshot) {
  auto *o = static_cast<TGlassElementSap10 *>(Wall2->GlassCollection->Objects(0));
  Dlg d(nullptr, Wall2, o, &D());
  d.BuildingBuildingFaces = id_N;
  Screenshot(d, "OpeningDialog");
  d.reject();
}

} // namespace
