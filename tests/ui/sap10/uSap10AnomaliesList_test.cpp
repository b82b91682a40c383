// The anomalies list window: which sections each filter lists, the rows of a section, the
// click message of a finding row (and none for a section row or a finding that is gone), hiding
// when nothing is listed and the place beside the caller.

#include "Sap10EditorWindowTestFixture.h"
#include "uMessages.h"
#include "ufrmSap10AnomaliesList.h"

#include <QDialog>
#include <QListWidget>
#include <QScreen>
#include <QTest>

using sap10editor::EditorTest;

namespace {

class AnomaliesList : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    FAnomalies = std::make_unique<TSingletonRef<TAnomaliesSingle>>();
    A = FAnomalies->get();
    List = AnomaliesListForm();
    FClickId = TMessageManager::DefaultManager().SubscribeToMessage<TAnomalyClickedMessage>(
        [this](const TAnomalyClickedMessage &m) { Clicked << m.AnomalyItem(); });
    // One finding in each of sections 1, 3 (two), 6 and 12.
    A->AddAnomaly(id_Assessment, false, "No assessor");
    A->AddAnomaly(id_DlgVentilation, false, "Ventilation type missing");
    A->AddAnomaly(id_DlgRoofWallFloor, false, "Roof U-value missing");
    A->AddAnomaly(id_DlgRoofWallFloor, false, "Wall area missing");
    A->AddAnomaly(id_DwellingInfoDlg, false, "Client missing");
    A->AddAnomaly(id_DlgGlazing, true, "passed check");
  }
  void TearDown() override {
    TMessageManager::DefaultManager().Unsubscribe<TAnomalyClickedMessage>(FClickId);
    FreeAnomaliesListForm();
    FAnomalies.reset();
    EditorTest::TearDown();
  }
  QStringList Rows() const {
    QStringList out;
    for (int i = 0; i < List->AnomsLB->count(); ++i)
      out << List->AnomsLB->item(i)->text();
    return out;
  }
  void DoubleClickRow(int Row) {
    List->AnomsLB->setCurrentRow(Row);
    List->AnomsLBDblClick();
  }

  TAnomaliesSingle *A = nullptr;
  TAnomaliesListForm *List = nullptr;
  QList<TAnomalyItem *> Clicked;

private:
  std::unique_ptr<TSingletonRef<TAnomaliesSingle>> FAnomalies;
  int FClickId = 0;
};

TEST(AnomaliesListFilter, EachFilterPassesItsSections) {
  for (int s = id_None; s <= id_Assessment; ++s) {
    const auto section = TAnomalySectionType(s);
    SCOPED_TRACE(s);
    EXPECT_EQ(AnomalySectionPassesFilter(section, altAll), s >= 1);
    EXPECT_EQ(AnomalySectionPassesFilter(section, altProjectInf), s == 1);
    EXPECT_EQ(AnomalySectionPassesFilter(section, altEdit), s >= 2 && s <= 11);
    EXPECT_EQ(AnomalySectionPassesFilter(section, altAssessment), s == 12);
  }
}

TEST_F(AnomaliesList, ListsTheFilteredSectionsWithTheirFindings) {
  const struct {
    TAnomaliesListFilter Filter;
    QStringList Rows;
  } cases[] = {
      {altEdit,
       {AnomalySectionName(id_DlgRoofWallFloor), "   Roof U-value missing", "   Wall area missing",
        AnomalySectionName(id_DlgVentilation), "   Ventilation type missing"}},
      {altProjectInf, {AnomalySectionName(id_DwellingInfoDlg), "   Client missing"}},
      {altAssessment, {AnomalySectionName(id_Assessment), "   No assessor"}},
      {altAll,
       {AnomalySectionName(id_DwellingInfoDlg), "   Client missing",
        AnomalySectionName(id_DlgRoofWallFloor), "   Roof U-value missing", "   Wall area missing",
        AnomalySectionName(id_DlgVentilation), "   Ventilation type missing",
        AnomalySectionName(id_Assessment), "   No assessor"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(int(c.Filter));
    List->UpdateList(c.Filter, nullptr);
    EXPECT_EQ(Rows(), c.Rows);
  }
}

TEST_F(AnomaliesList, ShowingListsEverySection) {
  List->show();
  EXPECT_EQ(List->windowTitle(), "Missing data & anomalies");
  EXPECT_EQ(Rows().size(), 9);
}

TEST_F(AnomaliesList, OnlyAFindingRowSendsItsFinding) {
  List->UpdateList(altEdit, nullptr);
  DoubleClickRow(0); // section name
  EXPECT_TRUE(Clicked.isEmpty());
  DoubleClickRow(2);
  ASSERT_EQ(Clicked.size(), 1);
  EXPECT_EQ(Clicked[0]->Title(), "Wall area missing");
  EXPECT_EQ(Clicked[0]->Section(), id_DlgRoofWallFloor);

  // No row selected.
  List->AnomsLB->setCurrentRow(-1);
  List->AnomsLBDblClick();
  EXPECT_EQ(Clicked.size(), 1);

  // The findings were rebuilt since the list was: the rows no longer stand for them.
  A->Clear();
  A->AddAnomaly(id_DlgRoofWallFloor, false, "Something else");
  DoubleClickRow(2);
  DoubleClickRow(1);
  EXPECT_EQ(Clicked.size(), 1);
}

TEST_F(AnomaliesList, NothingListedHidesTheWindow) {
  List->show();
  ASSERT_TRUE(List->isVisible());
  A->Clear();
  QDialog caller;
  caller.show();
  List->UpdateList(altEdit, &caller);
  EXPECT_FALSE(List->isVisible());
  EXPECT_EQ(List->AnomsLB->count(), 0);

  // Findings only outside the filter count as nothing.
  A->AddAnomaly(id_DwellingInfoDlg, false, "Client missing");
  List->show();
  List->UpdateList(altEdit, &caller);
  EXPECT_FALSE(List->isVisible());
  List->DetachFrom(&caller);
}

TEST_F(AnomaliesList, SitsJustLeftOfTheCallerTopToTop) {
  QDialog caller;
  caller.resize(400, 300);
  caller.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&caller));
  caller.move(500, 150);
  List->show();
  List->UpdateList(altEdit, &caller);
  ASSERT_TRUE(List->isVisible());
  const int w = List->frameGeometry().width();
  EXPECT_EQ(List->frameGeometry().left(), caller.frameGeometry().left() - 20 - w);
  EXPECT_EQ(caller.frameGeometry().left(), 500);
  EXPECT_EQ(List->frameGeometry().top(), caller.frameGeometry().top());

  // The caller gives the window back before it goes; the window lives on.
  List->DetachFrom(&caller);
  EXPECT_FALSE(List->isVisible());
  EXPECT_EQ(List->parentWidget(), nullptr);
}

// The window opens large enough to show ten findings under their two section names whole.
TEST_F(AnomaliesList, OpensLargeEnoughForTenFindings) {
  A->Clear();
  for (int i = 1; i <= 10; ++i)
    A->AddAnomaly(i <= 5 ? id_DlgDimensions : id_DlgVentilation, false,
                  QStringLiteral("Finding number %1 with a fairly long title").arg(i));
  List->show();
  List->UpdateList(altEdit, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(List));
  ASSERT_EQ(List->AnomsLB->count(), 12);
  const QRect viewport = List->AnomsLB->viewport()->rect();
  for (int i = 0; i < List->AnomsLB->count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(viewport.contains(List->AnomsLB->visualItemRect(List->AnomsLB->item(i))));
  }
  Screenshot(*List, QStringLiteral("sap10_anomalies_list_ten_findings"));
}

// No room on either side of a wide caller: the window goes over the caller's right-hand edge,
// inside the screen, rather than off it.
TEST_F(AnomaliesList, StaysOnTheScreenWhenThereIsNoRoomBesideTheCaller) {
  QDialog caller;
  const QRect screen = caller.screen()->availableGeometry();
  caller.setGeometry(screen.left() + 30, screen.top() + 40, screen.width() - 60, 300);
  caller.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&caller));
  List->UpdateList(altEdit, &caller);
  List->show();
  List->UpdateList(altEdit, &caller);
  EXPECT_TRUE(screen.contains(List->frameGeometry()));
  EXPECT_EQ(List->frameGeometry().right(), screen.right());
  EXPECT_EQ(List->frameGeometry().top(), caller.frameGeometry().top());

  // Room on the right only: it goes there.
  List->DetachFrom(&caller);
  caller.setGeometry(screen.left() + 10, screen.top() + 40, 200, 200);
  List->UpdateList(altEdit, &caller);
  List->show();
  EXPECT_EQ(List->frameGeometry().left(), caller.frameGeometry().right() + 1 + 20);
  EXPECT_TRUE(screen.contains(List->frameGeometry()));
  List->DetachFrom(&caller);
}

} // namespace
