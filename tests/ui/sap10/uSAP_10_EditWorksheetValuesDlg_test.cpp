// The SAP 10 editor window: its pages, the navigation buttons, the page of a clicked finding,
// what Apply, OK, Cancel and the close box write, the all-or-nothing write when a field is
// refused, and the anomalies list it shows beside itself.

#include "LayoutChecks.h"
#include "Sap10EditorWindowTestFixture.h"
#include "uExceptions.h"
#include "uMessages.h"
#include "uSAP_10_EditWorksheetValuesDlg.h"
#include "uSap10GeneralPage.h"
#include "uSap10VentilationPage.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

using sap10editor::EditorTest;
using sap10editor::Snapshot;

namespace {

// A page with one field read strictly, as the water heating page reads the number of baths.
class TStrictPage : public TSap10EditorPage {
public:
  explicit TStrictPage(QWidget *parent) : TSap10EditorPage(parent) { Baths = new QLineEdit(this); }
  void TransferData(int Direction) override {
    if (Direction == 1)
      Baths->setText(QString::number(Dwelling()->getAI(90)));
    else
      Dwelling()->SetAI(90, StrToInt(Baths->text()));
  }
  void CheckFields() override { StrToInt(Baths->text()); }
  QLineEdit *Baths = nullptr;
};

class Editor : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    FCalcId = TMessageManager::DefaultManager().SubscribeToMessage<TCalculateMessage>(
        [this](const TCalculateMessage &m) {
          ++CalcMessages;
          EXPECT_EQ(m.CalcMessageStatus(), cmsCalcNeeded);
        });
  }
  void TearDown() override {
    TMessageManager::DefaultManager().Unsubscribe<TCalculateMessage>(FCalcId);
    Dlg.reset();
    EditorTest::TearDown();
  }
  TSAP_10_EditWorksheetValuesDlg &Open(int Page = 0) {
    Dlg = std::make_unique<TSAP_10_EditWorksheetValuesDlg>(nullptr, D());
    Dlg->SetPageIndex(Page);
    Dlg->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Dlg.get()));
    return *Dlg;
  }
  TStrictPage *AddStrictPage() {
    auto *page = new TStrictPage(nullptr);
    Dlg->SetPage(7, page);
    page->TransferData(1);
    return page;
  }
  static void Type(QLineEdit *e, const QString &text) {
    e->selectAll();
    e->del();
    QTest::keyClicks(e, text);
  }
  static void Click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
  void SendClick(TAnomalySectionType Section) {
    TAnomalyItem item(Section, "finding", atAnomoly, akNone);
    TMessageManager::DefaultManager().SendMessage(TAnomalyClickedMessage(&item));
  }

  std::unique_ptr<TSAP_10_EditWorksheetValuesDlg> Dlg;
  int CalcMessages = 0;

private:
  int FCalcId = 0;
};

TEST(EditorPages, ASectionTurnsToItsPage) {
  const struct {
    TAnomalySectionType Section;
    int Page;
  } cases[] = {
      {id_None, -1},
      {id_DwellingInfoDlg, -1},
      {id_DlgDimensions, 0},
      {id_DlgRoofWallFloor, 1},
      {id_DlgOpeningTypes, 2},
      {id_DlgGlazing, 3},
      {id_DlgVentilation, 4},
      {id_DlgPrimeHeating, 5},
      {id_DlgSecondHeating, 6},
      {id_DlgHotWater, 7},
      {id_DlgOverheating, 8},
      {id_DlgAltTechnologies, 9},
      {id_Assessment, -1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(AnomalySectionToPageIndex(c.Section), c.Page) << int(c.Section);
}

TEST_F(Editor, HasTenPagesWithTheirCaptions) {
  Open();
  const char *captions[] = {"&General",           "W&alls, roofs && floors",
                            "Opening Types",      "&Openings",
                            "&Ventilation",       "P&rimary heating",
                            "S&econdary heating", "&Water heating",
                            "Renewable HWS",      "Renewables"};
  const int help[] = {1, 3, 0, 3, 2, 6, 6, 4, 0, 0};
  ASSERT_EQ(Dlg->TabbedNotebook->count(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Dlg->TabbedNotebook->tabText(i), captions[i]);
    EXPECT_EQ(TSAP_10_EditWorksheetValuesDlg::PageHelpContext(i), help[i]) << i;
  }
  EXPECT_EQ(Dlg->windowTitle(), "SAP 10 Worksheet Values");
  EXPECT_EQ(Dlg->Page(0), Dlg->GeneralPage());
  EXPECT_EQ(Dlg->GeneralPage()->GroundFloorArea1EC->text(), "50.00");
  EXPECT_TRUE(Dlg->CancelBT->isEnabled());
}

TEST_F(Editor, NavigationButtonsFollowThePage) {
  const struct {
    int Page;
    bool Last;
    bool Next;
  } cases[] = {{0, false, true}, {4, true, true}, {9, true, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Page);
    Open(c.Page);
    EXPECT_EQ(Dlg->PageIndex(), c.Page);
    EXPECT_EQ(Dlg->LastBT->isEnabled(), c.Last);
    EXPECT_EQ(Dlg->NextBT->isEnabled(), c.Next);
  }

  Open(0);
  Click(Dlg->NextBT);
  EXPECT_EQ(Dlg->PageIndex(), 1);
  EXPECT_TRUE(Dlg->LastBT->isEnabled());
  Click(Dlg->LastBT);
  EXPECT_EQ(Dlg->PageIndex(), 0);
  EXPECT_FALSE(Dlg->LastBT->isEnabled());
  for (int i = 0; i < 12; ++i)
    Dlg->NextBTClick();
  EXPECT_EQ(Dlg->PageIndex(), 9);
  EXPECT_FALSE(Dlg->NextBT->isEnabled());
  // A page chosen on the tabs sets the buttons as well.
  Dlg->TabbedNotebook->setCurrentIndex(0);
  EXPECT_FALSE(Dlg->LastBT->isEnabled());
  EXPECT_TRUE(Dlg->NextBT->isEnabled());
}

TEST_F(Editor, AClickedFindingTurnsAShownEditorToItsPage) {
  Open(0);
  SendClick(id_DlgOverheating);
  EXPECT_EQ(Dlg->PageIndex(), 8);
  EXPECT_EQ(Dlg->TabbedNotebook->tabText(8), "Renewable HWS");

  Dlg->SetPageIndex(0);
  SendClick(id_DlgPrimeHeating);
  EXPECT_EQ(Dlg->PageIndex(), 5);
  EXPECT_TRUE(Dlg->LastBT->isEnabled());

  for (TAnomalySectionType other : {id_DwellingInfoDlg, id_Assessment}) {
    SendClick(other);
    EXPECT_EQ(Dlg->PageIndex(), 5);
  }

  Dlg->hide();
  SendClick(id_DlgDimensions);
  EXPECT_EQ(Dlg->PageIndex(), 5);

  // A closed editor no longer listens.
  Dlg.reset();
  SendClick(id_DlgDimensions);
}

TEST_F(Editor, ApplyWritesMarksTheProjectAsksForACalculationAndDisablesCancel) {
  Open();
  Type(Dlg->GeneralPage()->LivingAreaEC, "33");
  D().NeedsRecalc = false;
  Click(Dlg->ApplyBT);
  EXPECT_DOUBLE_EQ(Valid->Sap().LivingArea, 33);
  EXPECT_TRUE(D().NeedsRecalc);
  EXPECT_TRUE(ProjectChanged());
  EXPECT_EQ(CalcMessages, 1);
  EXPECT_FALSE(Dlg->CancelBT->isEnabled());
  EXPECT_TRUE(Errors().isEmpty()) << Errors().join("\n").toStdString();
  EXPECT_TRUE(Dlg->isVisible());

  // Closing with the close box after Apply writes nothing more.
  Type(Dlg->GeneralPage()->LivingAreaEC, "44");
  Dlg->close();
  EXPECT_EQ(Dlg->result(), QDialog::Rejected);
  EXPECT_DOUBLE_EQ(Valid->Sap().LivingArea, 33);
}

TEST_F(Editor, ARefusedFieldOnApplyLeavesTheDwellingAsItWasAndStartsNothing) {
  Open();
  TStrictPage *strict = AddStrictPage();
  D().NeedsRecalc = false;
  const QStringList before = Snapshot(D());
  // Changes on every page the editor has, written before the strict page if it were not checked
  // first.
  Type(Dlg->GeneralPage()->GroundFloorArea1EC, "75");
  Type(Dlg->GeneralPage()->LivingAreaEC, "40");
  Type(Dlg->GeneralPage()->FourthAndOtherPartyStoryEC, "2");
  Dlg->GeneralPage()->GroundFloorIsPartyCB->setChecked(true);
  Type(strict->Baths, "");

  Click(Dlg->ApplyBT);

  EXPECT_EQ(Errors(), QStringList{"'' is not a valid integer value"});
  EXPECT_EQ(Snapshot(D()), before);
  EXPECT_FALSE(D().NeedsRecalc);
  EXPECT_FALSE(ProjectChanged());
  EXPECT_EQ(CalcMessages, 0);
  EXPECT_TRUE(Dlg->CancelBT->isEnabled()); // nothing was written that Cancel could not undo
  EXPECT_TRUE(Dlg->isVisible());

  // Mended, the same Apply writes every page.
  Type(strict->Baths, "2");
  Click(Dlg->ApplyBT);
  EXPECT_DOUBLE_EQ(Valid->Sap().zFloorAreaV98[2], 75);
  EXPECT_DOUBLE_EQ(Valid->Sap().LivingArea, 40);
  EXPECT_EQ(D().getAI(90), 2);
  EXPECT_EQ(CalcMessages, 1);
}

TEST_F(Editor, ARefusedFieldOnOKKeepsTheEditorOpenAndTheDwellingAsItWas) {
  Open();
  TStrictPage *strict = AddStrictPage();
  const QStringList before = Snapshot(D());
  Type(Dlg->GeneralPage()->LivingAreaEC, "40");
  Type(strict->Baths, "two");
  Click(Dlg->OKBT);
  EXPECT_TRUE(Dlg->isVisible());
  EXPECT_EQ(Errors(), QStringList{"'two' is not a valid integer value"});
  EXPECT_EQ(Snapshot(D()), before);

  Type(strict->Baths, "1");
  Click(Dlg->OKBT);
  EXPECT_FALSE(Dlg->isVisible());
  EXPECT_EQ(Dlg->result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(Valid->Sap().LivingArea, 40);
  EXPECT_TRUE(D().NeedsRecalc);
  EXPECT_EQ(CalcMessages, 0); // the main window asks for the calculation after OK
}

TEST_F(Editor, CancelAndTheCloseBoxWriteNothing) {
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Cancel");
    Open();
    const QStringList before = Snapshot(D());
    Type(Dlg->GeneralPage()->LivingAreaEC, "40");
    Type(Dlg->GeneralPage()->SecondFloorAreaEC, "12");
    if (closeBox)
      Dlg->close();
    else
      Click(Dlg->CancelBT);
    EXPECT_FALSE(Dlg->isVisible());
    EXPECT_EQ(Dlg->result(), QDialog::Rejected);
    EXPECT_EQ(Snapshot(D()), before);
    EXPECT_FALSE(ProjectChanged());
  }
}

TEST_F(Editor, ASecondEditorShowsWhatTheFirstWroteOnOK) {
  Open();
  Type(Dlg->GeneralPage()->GroundFloorHeight1EC, "2.456");
  Type(Dlg->GeneralPage()->LivingAreaEC, "27.5");
  Click(Dlg->OKBT);
  ASSERT_EQ(Dlg->result(), QDialog::Accepted);
  Open();
  EXPECT_EQ(Dlg->GeneralPage()->GroundFloorHeight1EC->text(), "2.46");
  EXPECT_EQ(Dlg->GeneralPage()->LivingAreaEC->text(), "27.50");
  EXPECT_TRUE(Dlg->CancelBT->isEnabled());
}

TEST_F(Editor, OpenEditWorksheetShowsThePageAndReturnsTheModalResult) {
  for (int result : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
    int shownPage = -1;
    uidlgtest::WhenModal<TSAP_10_EditWorksheetValuesDlg>(
        [&](TSAP_10_EditWorksheetValuesDlg &dlg) {
          shownPage = dlg.PageIndex();
          Type(dlg.GeneralPage()->LivingAreaEC, result == QDialog::Accepted ? "22" : "99");
        },
        result);
    EXPECT_EQ(OpenEditWorksheet(nullptr, D(), 3), result);
    EXPECT_EQ(shownPage, 3);
    EXPECT_DOUBLE_EQ(Valid->Sap().LivingArea, 22);
  }
}

TEST_F(Editor, TheAnomaliesListShowsTheEditorsFindingsBesideItOrHides) {
  // The valid dwelling has no findings: the list stays hidden.
  Open();
  EXPECT_TRUE(!ExistingAnomaliesListForm() || !ExistingAnomaliesListForm()->isVisible());
  Dlg->close();

  Valid->Sap().zRoomHeightV98[5] = 0; // first floor without its height
  Open();
  Dlg->move(700, 120);
  Dlg->RefreshAnomalies();
  TAnomaliesListForm *list = ExistingAnomaliesListForm();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  ASSERT_GE(list->AnomsLB->count(), 2);
  EXPECT_EQ(list->AnomsLB->item(0)->text(), "Dwelling dimensions");
  EXPECT_TRUE(list->AnomsLB->item(1)->text().startsWith("   Missing first floor storey height"));
  EXPECT_EQ(list->frameGeometry().top(), Dlg->frameGeometry().top());
  EXPECT_EQ(list->frameGeometry().left(),
            Dlg->frameGeometry().left() - list->frameGeometry().width() - 20);

  // Double-clicking the finding turns the editor to the dimensions page.
  Dlg->SetPageIndex(6);
  list->AnomsLB->setCurrentRow(1);
  list->AnomsLBDblClick();
  EXPECT_EQ(Dlg->PageIndex(), 0);

  // Mended and applied, the list hides.
  Type(Dlg->GeneralPage()->FirstFloorHeightEC, "2.5");
  Click(Dlg->ApplyBT);
  EXPECT_FALSE(list->isVisible());

  // The list outlives the editor.
  Valid->Sap().zRoomHeightV98[5] = 0;
  Dlg->RefreshAnomalies();
  EXPECT_TRUE(list->isVisible());
  Dlg->close(); // Cancel is disabled since Apply
  EXPECT_FALSE(list->isVisible());
  Dlg.reset();
  EXPECT_EQ(ExistingAnomaliesListForm(), list);
}

// An editor at the left of the screen leaves no room beside it: the list still opens on the
// screen, whole. Moved by the user, it stays where it was put when Apply rebuilds it.
TEST_F(Editor, TheAnomaliesListOpensOnTheScreenAndStaysPutAfterApply) {
  Valid->Sap().zRoomHeightV98[5] = 0; // first floor without its height
  Open();
  const QRect screen = Dlg->screen()->availableGeometry();
  Dlg->move(screen.left() + 40, screen.top() + 30);
  Dlg->RefreshAnomalies();
  TAnomaliesListForm *list = ExistingAnomaliesListForm();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isVisible());
  EXPECT_TRUE(screen.contains(list->frameGeometry()))
      << list->frameGeometry().x() << "," << list->frameGeometry().y();
  EXPECT_EQ(list->frameGeometry().top(), Dlg->frameGeometry().top());
  // The screen as the user sees it, the list over the editor.
  QImage desktop(screen.size(), QImage::Format_RGB32);
  desktop.fill(Qt::darkCyan);
  {
    QPainter p(&desktop);
    p.drawPixmap(Dlg->geometry().topLeft() - screen.topLeft(), Dlg->grab());
    p.drawPixmap(list->geometry().topLeft() - screen.topLeft(), list->grab());
  }
  EXPECT_TRUE(desktop.save(vuvtest::ScreenshotDir() + "/sap10_anomalies_list_on_screen.png"));

  const QPoint put(screen.left() + 110, screen.top() + 90);
  list->move(put);
  const int rows = list->AnomsLB->count();
  for (int i = 0; i < 2; ++i) {
    Click(Dlg->ApplyBT);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->pos(), put);
    EXPECT_EQ(list->AnomsLB->count(), rows);
  }
  Screenshot(*list, QStringLiteral("sap10_anomalies_list_after_apply"));

  // Once mended the list goes; a new finding brings it back beside the editor.
  Type(Dlg->GeneralPage()->FirstFloorHeightEC, "2.5");
  Click(Dlg->ApplyBT);
  EXPECT_FALSE(list->isVisible());
  Valid->Sap().zRoomHeightV98[5] = 0;
  Dlg->RefreshAnomalies();
  ASSERT_TRUE(list->isVisible());
  EXPECT_NE(list->pos(), put);
  EXPECT_TRUE(screen.contains(list->frameGeometry()));
}

// The ventilation page in the editor, before a q50 source is chosen and after each choice: no
// two controls overlap, none is squeezed below the height its text needs, and the source radios
// stay under the cursor.
TEST_F(Editor, TheVentilationPageFitsWhateverTheQ50Source) {
  D().SAP_10_Data()->PressTest()->SetPressTestType(id_UndefinedSourceOfQ50);
  D().SAP_Data()->VentType = BuildingVentilationsV98(4); // with the source group and duct
  Open(4);
  auto *page = qobject_cast<TSap10VentilationPage *>(Dlg->Page(4));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->MechVentSourceGB->isVisible());
  QCoreApplication::processEvents();
  Screenshot(*Dlg, QStringLiteral("sap10_editor_ventilation_no_source"));
  EXPECT_EQ(layoutcheck::Overlaps(page), QStringList());
  EXPECT_EQ(layoutcheck::Squeezed(page), QStringList());
  EXPECT_FALSE(page->ConstructionGB->isVisible()) << "the construction goes with \"Calculated\"";

  page->PermeabilityQ50RB->click(); // the source group takes clicks
  ASSERT_TRUE(page->zCalculatedSourceOfQ50RB->isVisible());
  const auto before = layoutcheck::Places(page);
  for (QRadioButton *source :
       {page->zCalculatedSourceOfQ50RB, page->AssumedSourceOfQ50RB, page->PressTestSourceOfQ50RB}) {
    SCOPED_TRACE(qPrintable(source->text()));
    source->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->ConstructionGB->isVisible(), source == page->zCalculatedSourceOfQ50RB);
    EXPECT_EQ(layoutcheck::Overlaps(page), QStringList());
    EXPECT_EQ(layoutcheck::Squeezed(page), QStringList());
    EXPECT_EQ(layoutcheck::RectIn(page, source), before.value(source));
    Screenshot(*Dlg, QStringLiteral("sap10_editor_ventilation_%1").arg(source->text().trimmed()));
  }
}

TEST_F(Editor, Screenshots) {
  Valid->Sap().zRoomHeightV98[5] = 0;
  for (int page = 0; page < 4; ++page) {
    Open(page);
    Screenshot(*Dlg, QStringLiteral("sap10_editor_page_%1").arg(page));
  }
  if (TAnomaliesListForm *list = ExistingAnomaliesListForm())
    Screenshot(*list, QStringLiteral("sap10_anomalies_list"));
}

} // namespace
