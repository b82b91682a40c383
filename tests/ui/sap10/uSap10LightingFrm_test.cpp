// "Sap 10 Lighting" and the light fittings of the general page: the dialog's checks in their
// order, and New, Edit and Delete on the page's working list, which the dwelling gets on the
// write back.

#include "Sap10EditorWindowTestFixture.h"
#include "uSap10GeneralPage.h"
#include "uSap10LightingFrm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using sap10editor::EditorTest;
using uidlgtest::WhenModal;

namespace {

// Adds nothing to the base fixture; tests build their own dialog or page.
class LightingFrm : public EditorTest {};

TEST_F(LightingFrm, ChecksRunInOrderAndKeepTheDialogOpen) {
  // An empty Message marks the one case that is accepted. The others spoil a single entry each and
  // name the text expected for it.
  const struct {
    const char *Name, *Power, *Efficacy, *Number, *Message;
  } cases[] = {
      {" ", "10", "60", "2", "Please enter name"},
      {"LED", "10", "0", "2", "Efficacy is invalid"},
      {"LED", "10", "-5", "2", "Efficacy is invalid"},
      {"LED", "10", "abc", "2", "Efficacy is invalid"},
      {"LED", "0", "60", "2", "Please enter power"},
      {"LED", "", "60", "2", "Please enter power"},
      {"LED", "10", "60", "0", "Please enter number of fittngs"},
      {"LED", "10", "62.5", "3", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.Name) + "/" + c.Power + "/" + c.Efficacy + "/" + c.Number);
    // A new dialog for each case, so no error text is carried over from the one before.
    TSap10LightingFrm dlg;
    dlg.NameEC->setText(c.Name);
    dlg.PowerEC->setText(c.Power);
    dlg.EfficacyEC->setText(c.Efficacy);
    dlg.NumberEC->setText(c.Number);
    dlg.show();
    // Closing goes through done, where the checks run. A refused close leaves the dialog visible
    // with the message in its label.
    dlg.done(QDialog::Accepted);
    EXPECT_EQ(dlg.isVisible(), *c.Message != 0);
    if (*c.Message) {
      EXPECT_EQ(dlg.lblError->text(), c.Message);
      EXPECT_FALSE(dlg.lblError->isHidden());
    } else {
      EXPECT_EQ(dlg.result(), QDialog::Accepted);
      EXPECT_DOUBLE_EQ(dlg.Efficacy(), 62.5);
    }
  }
  // Power and fittings take digits only.
  TSap10LightingFrm dlg;
  // The letter is typed as a key press, because setText would go past a validator on the edit.
  QTest::keyClicks(dlg.PowerEC, "1a2");
  EXPECT_EQ(dlg.PowerEC->text(), "12");
  EXPECT_EQ(dlg.windowTitle(), "Sap 10 Lighting");
}

// Follows one working list through all the changes, while the dwelling's own list keeps its single
// LED fitting until the write back at the end.
TEST_F(LightingFrm, GeneralPageAddsEditsAndDeletesFittings) {
  TSap10GeneralPage page(nullptr);
  page.SetDwelling(&D());
  D().SAP_10_Data()->Lighting().clear();
  D().SAP_10_Data()->Lighting().push_back(std::make_unique<TSAP_10_Lighting>("LED", 5, 80, 10));
  page.TransferData(1);
  EXPECT_TRUE(page.NewLightingBT->isEnabled());

  // The handler has to be in place before the click, which does not return until the modal dialog
  // is closed.
  WhenModal<TSap10LightingFrm>([](TSap10LightingFrm &Dlg) {
    EXPECT_EQ(Dlg.NameEC->text(), "");
    Dlg.NameEC->setText("Halogen");
    Dlg.PowerEC->setText("35");
    Dlg.EfficacyEC->setText("12.5");
    Dlg.NumberEC->setText("3");
  });
  page.NewLightingBT->click();
  ASSERT_EQ(page.Lighting().size(), 2u);
  EXPECT_EQ(page.LightingSG->item(3, 0)->text(), "Halogen");
  EXPECT_EQ(page.LightingSG->item(3, 3)->text(), "35");

  // A heading row selects nothing to edit.
  page.LightingSG->setCurrentCell(1, 0);
  // No handler is waiting for a dialog here, because none may open.
  page.EditLightingBT->click();
  page.LightingSG->setCurrentCell(2, 0);
  WhenModal<TSap10LightingFrm>([](TSap10LightingFrm &Dlg) {
    EXPECT_EQ(Dlg.NameEC->text(), "LED");
    EXPECT_EQ(Dlg.PowerEC->text(), "5");
    EXPECT_EQ(Dlg.EfficacyEC->text(), "80");
    EXPECT_EQ(Dlg.NumberEC->text(), "10");
    Dlg.NumberEC->setText("12");
  });
  page.EditLightingBT->click();
  EXPECT_EQ(page.Lighting()[0]->NumberOfOutlets(), 12);
  // Cancel changes nothing.
  page.LightingSG->setCurrentCell(2, 0);
  // The 99 is typed and then cancelled, so the fitting must still have the 12 of the edit before.
  WhenModal<TSap10LightingFrm>([](TSap10LightingFrm &Dlg) { Dlg.NumberEC->setText("99"); },
                               QDialog::Rejected);
  page.EditLightingBT->click();
  EXPECT_EQ(page.Lighting()[0]->NumberOfOutlets(), 12);

  page.LightingSG->setCurrentCell(3, 0);
  // The answer is queued before the click, since the question is asked during it.
  Prompts.QueueAnswer(pbNo);
  page.DeleteLightingBT->click();
  EXPECT_EQ(Prompts.Texts().last(), "Are you sure you want to delete light fitting Halogen?");
  EXPECT_EQ(page.Lighting().size(), 2u);
  Prompts.QueueAnswer(pbYes);
  // No new selection is needed: the refused delete left row 3 as it was.
  page.DeleteLightingBT->click();
  ASSERT_EQ(page.Lighting().size(), 1u);

  // The dwelling has the list after the write back only.
  EXPECT_EQ(D().SAP_10_Data()->Lighting()[0]->NumberOfOutlets(), 10);
  // Up to this call the dwelling still has 10 outlets; afterwards it has the edited 12 and no
  // Halogen.
  page.TransferData(2);
  ASSERT_EQ(D().SAP_10_Data()->Lighting().size(), 1u);
  EXPECT_EQ(D().SAP_10_Data()->Lighting()[0]->NumberOfOutlets(), 12);
}

TEST_F(LightingFrm, Screenshot) {
  TSap10LightingFrm dlg;
  dlg.SetName("LED downlighter");
  dlg.SetPower(5);
  // An efficacy of 0 fails the check, so done keeps the dialog open and the picture includes the
  // error text.
  dlg.SetEfficacy(0);
  dlg.SetNumber(12);
  dlg.show();
  dlg.done(QDialog::Accepted);
  Screenshot(dlg, "Sap10LightingFrm");
}

} // namespace
