// The openings page: the tree of elements and their openings, which buttons a selection
// enables, and New, Edit, Duplicate and Delete changing the dwelling at once.

#include "Sap10OpeningsTestFixture.h"
#include "uEditGlassElementSAP10Dlg.h"
#include "uSap10OpeningsPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

using sap10openings::OpeningsTest;
using uidlgtest::WhenModal;

namespace {

// Drives the openings page over a dwelling built by the base fixture and checks what each action
// leaves in the tree model, in the dwelling's collections, in the project's changed flag and in
// the count of cancel-disabling calls. SetUp hands over the dwelling and the callback before
// TransferData(1) fills the tree, then looks up the rows of the two walls. Tests pick nodes with
// Select and press the page's own buttons or keys. Answers to prompts and actions inside the edit
// dialog have to be registered before the click that opens them.
class OpeningsPage : public OpeningsTest {
public:
  void SetUp() override {
    OpeningsTest::SetUp();
    Page = std::make_unique<TSap10OpeningsPage>(nullptr);
    Page->SetDwelling(&D());
    Page->OnDisableCancel = [this] { ++CancelDisabled; };
    Page->TransferData(1);
    WallRow = ElementPosition(D(), Wall);
    Wall2Row = ElementPosition(D(), Wall2);
  }
  void TearDown() override {
    // The page was given a pointer to the dwelling, so it is destroyed before the base fixture is
    // torn down.
    Page.reset();
    OpeningsTest::TearDown();
  }
  QStandardItemModel &M() { return *Page->OpeningsModel; }
  // A negative Opening gives the element's own node, otherwise the child under it: Node(1, 2) is
  // the third opening of the second element. A position outside the tree gives an invalid index,
  // whose data is empty.
  QModelIndex Node(int Element, int Opening = -1) {
    const QModelIndex e = M().index(Element, 0);
    return Opening < 0 ? e : M().index(Opening, 0, e);
  }
  void Select(const QList<QModelIndex> &Nodes) {
    auto *s = Page->vtOpenings->selectionModel();
    // The old selection is dropped first, because the loop only adds rows. An empty list therefore
    // leaves nothing selected.
    s->clearSelection();
    for (const QModelIndex &n : Nodes)
      s->select(n, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // Every opening node's number is its element's and its own position in the dwelling.
  void ExpectNumbersArePositions() {
    const TElementCollection *c = D().GetElementCollection();
    // The counts are asserted before the rows are read, since item(e) would be null for a missing
    // row. A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(M().rowCount(), c->Count());
    for (int e = 0; e < c->Count(); ++e) {
      const TGlassCollection *g = c->Objects(e)->GlassCollection;
      ASSERT_EQ(M().item(e)->rowCount(), g->Count());
      for (int o = 0; o < g->Count(); ++o) {
        EXPECT_EQ(Node(e, o).siblingAtColumn(1).data().toString(), Format("%d,%d", e, o));
        // The node carries the opening's address as a void pointer, so a tree with the right
        // numbers but the openings in another order fails here.
        EXPECT_EQ(Node(e, o).data(Qt::UserRole).value<void *>(), g->Objects(o));
      }
    }
  }
  // The cast is unchecked: the position must exist and the collection must hold SAP 10 openings.
  TGlassElementSap10 *OpeningAt(TElement *E, int i) {
    return static_cast<TGlassElementSap10 *>(E->GlassCollection->Objects(i));
  }

  std::unique_ptr<TSap10OpeningsPage> Page;
  int CancelDisabled = 0;
  int WallRow = -1;
  int Wall2Row = -1;
};

TEST_F(OpeningsPage, TreeListsEveryElementWithItsOpenings) {
  ExpectNumbersArePositions();
  EXPECT_EQ(Node(Wall2Row).data().toString(), "Walls, Walls (2), Rear extension");
  EXPECT_EQ(Node(ElementPosition(D(), Valid->Element("roof"))).data().toString(),
            "Pitched roofs insulated between joists, Roof (1), roof");
  EXPECT_TRUE(Page->vtOpenings->isExpanded(Node(Wall2Row)));
  // The order of the two openings in the wall is not assumed. If the first is not the kitchen
  // window the second is taken, and the text check below confirms the guess.
  int kitchen =
      PositionOf(Wall2, OpeningAt(Wall2, 0)->Description() == "Kitchen" ? OpeningAt(Wall2, 0)
                                                                        : OpeningAt(Wall2, 1));
  const QModelIndex n = Node(Wall2Row, kitchen);
  EXPECT_EQ(n.data().toString(), "Window - Double-glazed, air filled, Kitchen");
  // Area is written with three decimals and the next column with two, so the formatted texts are
  // compared rather than numbers.
  EXPECT_EQ(n.siblingAtColumn(2).data().toString(), "1.500");
  EXPECT_EQ(n.siblingAtColumn(3).data().toString(), "1.40");
  EXPECT_EQ(n.siblingAtColumn(4).data().toString(), "Back");
  EXPECT_EQ(n.siblingAtColumn(5).data().toString(), "PVC-u");
  EXPECT_EQ(n.siblingAtColumn(6).data().toString(), "16mm or more");
  EXPECT_EQ(M().headerData(2, Qt::Horizontal).toString(), "Area (m\u00b2)");
  EXPECT_FALSE(Page->SendGlasElementsToExcelBT->isEnabled());
}

TEST_F(OpeningsPage, SelectionDecidesTheButtons) {
  // Edit and Duplicate need exactly one opening. Delete takes one or more, also from different
  // elements, but a single element node in the selection turns it off.
  const struct {
    const char *What;
    std::function<QList<QModelIndex>(OpeningsPage &)> Nodes;
    bool Edit, Duplicate, Delete;
  } cases[] = {
      {"one opening", [](OpeningsPage &p) { return QList{p.Node(p.Wall2Row, 0)}; }, true, true,
       true},
      {"two openings",
       [](OpeningsPage &p) {
         return QList{p.Node(p.Wall2Row, 0), p.Node(p.WallRow, 1)};
       },
       false, false, true},
      {"an opening and an element",
       [](OpeningsPage &p) {
         return QList{p.Node(p.Wall2Row, 0), p.Node(p.WallRow)};
       },
       false, false, false},
      {"an element", [](OpeningsPage &p) { return QList{p.Node(p.WallRow)}; }, false, false, false},
      {"nothing", [](OpeningsPage &) { return QList<QModelIndex>{}; }, false, false, false},
  };
  // One page serves all the cases in turn, so the later ones also prove that buttons enabled by an
  // earlier selection go off again.
  for (const auto &c : cases) {
    Select(c.Nodes(*this));
    EXPECT_EQ(Page->EditGlassElementBT->isEnabled(), c.Edit) << c.What;
    EXPECT_EQ(Page->DuplicateGlassElementBT->isEnabled(), c.Duplicate) << c.What;
    EXPECT_EQ(Page->DeleteGlassElementBT->isEnabled(), c.Delete) << c.What;
  }
}

TEST_F(OpeningsPage, ActionsOnAnElementNodeDoNothing) {
  Select({Node(WallRow)});
  // The handlers are called directly because both buttons are disabled for an element node, and
  // click() on a disabled button does nothing.
  Page->DuplicateGlassElementBTClick();
  Page->DeleteGlassElementBTClick();
  EXPECT_EQ(Wall->GlassCollection->Count(), 2);
  EXPECT_TRUE(Prompts.Texts().isEmpty());
  EXPECT_FALSE(ProjectChanged());
}

TEST_F(OpeningsPage, DuplicatingTheThirdOpeningOfTheSecondElementAddsNodeOneThree) {
  // the second element of the collection with three openings, filed as the dialog files them
  TElement *second = D().GetElementCollection()->Objects(1);
  // The element must start empty so that the three openings added here take positions 0 to 2.
  ASSERT_EQ(second->GlassCollection->Count(), 0);
  AddOpening(second, Door, 2, id_Front, "Front door");
  AddOpening(second, Window, 1, id_Front, "Hall");
  AddOpening(second, Door, 2, id_Back, "Back door");
  // The openings went straight into the dwelling, so the tree has to be filled again before their
  // nodes exist.
  Page->FillOpeningsTree();
  ASSERT_EQ(Node(1, 2).siblingAtColumn(1).data().toString(), "1,2");
  // The pointer is kept because the copy may be sorted in ahead of the original and shift its
  // position.
  TGlassElementSap10 *third = OpeningAt(second, 2);
  Select({Node(1, 2)});
  Page->DuplicateGlassElementBT->click();
  ASSERT_EQ(second->GlassCollection->Count(), 4);
  ASSERT_EQ(M().item(1)->rowCount(), 4);
  EXPECT_EQ(Node(1, 3).siblingAtColumn(1).data().toString(), "1,3");
  // the copy is the selected node, and its number is where the sorted list put it
  const QModelIndexList selected = Page->vtOpenings->selectionModel()->selectedRows(0);
  ASSERT_EQ(selected.size(), 1);
  auto *copy =
      static_cast<TGlassElementSap10 *>(selected.first().data(Qt::UserRole).value<void *>());
  ASSERT_NE(copy, third);
  EXPECT_EQ(copy->SAP10_OpeningType(), Door);
  EXPECT_EQ(selected.first().siblingAtColumn(1).data().toString(),
            Format("1,%d", PositionOf(second, copy)));
  ExpectNumbersArePositions();
  EXPECT_TRUE(ProjectChanged());
  // Duplicating marks the project changed but leaves Cancel alone, unlike New, Edit and Delete,
  // which each report once.
  EXPECT_EQ(CancelDisabled, 0);
}

TEST_F(OpeningsPage, DeletingSeveralAsksWithTheCountAndRemovesThem) {
  Select({Node(Wall2Row, 0), Node(Wall2Row, 1), Node(WallRow, 0)});
  Prompts.QueueAnswer(pbNo);
  Page->DeleteGlassElementBT->click();
  EXPECT_EQ(Prompts.Texts().last(), "Are you sure you want to delete 3 selected openings?");
  EXPECT_EQ(Wall2->GlassCollection->Count(), 2);
  EXPECT_FALSE(ProjectChanged());

  // No new selection is made: the three nodes must still be selected after the refusal for this
  // second press to delete them.
  Prompts.QueueAnswer(pbYes);
  Page->DeleteGlassElementBT->click();
  EXPECT_EQ(Wall2->GlassCollection->Count(), 0);
  EXPECT_EQ(Wall->GlassCollection->Count(), 1);
  EXPECT_EQ(M().item(Wall2Row)->rowCount(), 0);
  EXPECT_TRUE(ProjectChanged());
  // The callback comes once for the whole batch of three, and not at all for the refused attempt.
  EXPECT_EQ(CancelDisabled, 1);
}

TEST_F(OpeningsPage, TheDeleteKeyDeletesTheOneSelectedOpening) {
  TGlassElementSap10 *stale = OpeningAt(Wall, 0);
  stale->SetMarkedForDeletion(true); // a mark left from elsewhere takes nothing with it
  Select({Node(Wall2Row, 1)});
  Prompts.QueueAnswer(pbYes);
  QTest::keyClick(Page->vtOpenings, Qt::Key_Delete);
  // A single opening gets wording without a count.
  EXPECT_EQ(Prompts.Texts().value(0), "Are you sure you want to delete the selected opening?");
  EXPECT_EQ(Wall2->GlassCollection->Count(), 1);
  EXPECT_EQ(Wall->GlassCollection->Count(), 2);
}

TEST_F(OpeningsPage, NewOnOkFilesTheOpeningAndDisablesCancel) {
  // The callback gives a zero-based list index and the page adds one, so id_S - 1 arrives in the
  // dialog as id_S.
  Page->OrientationIndex = [] { return id_S - 1; };
  int faces = -1;
  // The click below returns only after the modal dialog has closed, so what happens inside it is
  // registered first.
  WhenModal<TEditGlassElementSAP10Dlg>([&](TEditGlassElementSAP10Dlg &d) {
    faces = d.BuildingBuildingFaces;
    EXPECT_EQ(Page->FEditGlassElementSAP10Dlg, &d);
    d.SAP_OpeningTypeCB->setCurrentIndex(1); // the door type
    // The owning element is found by its address, which the list keeps as item data.
    d.BelongsToCB->setCurrentIndex(d.BelongsToCB->findData(QVariant::fromValue<void *>(Wall2)));
    d.StdWindowsCB->setCurrentIndex(8);
  });
  Page->NewGlassElementBT->click();
  EXPECT_EQ(faces, id_S);
  // The page exposes the dialog only while it is open, and the pointer is null again afterwards.
  EXPECT_EQ(Page->FEditGlassElementSAP10Dlg, nullptr);
  EXPECT_EQ(Wall2->GlassCollection->Count(), 3);
  EXPECT_EQ(M().item(Wall2Row)->rowCount(), 3);
  EXPECT_TRUE(ProjectChanged());
  EXPECT_EQ(CancelDisabled, 1);
}

TEST_F(OpeningsPage, NewCancelledChangesNothing) {
  WhenModal<TEditGlassElementSAP10Dlg>([](TEditGlassElementSAP10Dlg &) {}, QDialog::Rejected);
  Page->NewGlassElementBT->click();
  EXPECT_EQ(Wall2->GlassCollection->Count(), 2);
  EXPECT_FALSE(ProjectChanged());
  EXPECT_EQ(CancelDisabled, 0);
}

TEST_F(OpeningsPage, EditOnOkMarksTheProjectChangedAndShowsTheMove) {
  Select({Node(Wall2Row, 0)});
  TGlassElementSap10 *moved = OpeningAt(Wall2, 0);
  WhenModal<TEditGlassElementSAP10Dlg>([&](TEditGlassElementSAP10Dlg &d) {
    // OrientationIndex is not set in this test, so the facing comes from the dwelling instead of
    // the callback.
    EXPECT_EQ(d.BuildingBuildingFaces, id_N) << "the dwelling's facing without the general page";
    d.BelongsToCB->setCurrentIndex(d.BelongsToCB->findData(QVariant::fromValue<void *>(Wall)));
  });
  Page->EditGlassElementBT->click();
  // The same object must have moved, not a copy: its address is now found in the other wall, which
  // goes from 2 openings to 3 while the old one drops from 2 to 1.
  EXPECT_GE(PositionOf(Wall, moved), 0);
  EXPECT_EQ(M().item(WallRow)->rowCount(), 3);
  EXPECT_EQ(M().item(Wall2Row)->rowCount(), 1);
  ExpectNumbersArePositions();
  EXPECT_TRUE(ProjectChanged());
  EXPECT_EQ(CancelDisabled, 1);
}

TEST_F(OpeningsPage, Screenshot) {
  Screenshot(*Page, "OpeningsPage");
}

} // namespace
