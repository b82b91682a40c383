// The competent-member dialog: its items, when OK is possible, and what a key the portal
// accepts or refuses stores.

#include "TestHomeFolders.h"
#include "TestSupport.h"
#include "uIniFile.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uSecretStore.h"
#include "uSingle.h"
#include "udmUvalueCompetentMembers.h"
#include "ufrmUvalueCompetentMemberSelection.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

// These tests drive the competent-member dialog against a temporary home folder, a secret store
// held in memory and a service that records prompts. The fixture seeds two members, and Dialog()
// swaps the two callbacks the dialog uses, one asking for a key and one checking it, for lambdas
// that log their calls in FAsked and FChecked. A test picks a row, presses OK, then compares the
// dialog's result with the stored member ID and the stored key.
class MemberSelectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FHome.emplace(FDir.path());
    // The present hooks are copied before the competent-member ones are registered, so TearDown
    // can put them back. FQel comes after the registration because Members() reaches the data
    // module through it.
    FHooks = TQelSingle::SubsystemHooks();
    RegisterCompetentMembersHooks();
    FQel.emplace();
    // Replaces whatever was loaded. The IDs 12 and 7 run against the row order, so a test that
    // mixed up row and ID would fail: row 1 is ID 12 and row 2 is ID 7.
    Members()->FUvalueComnpetentMemberList.clear();
    Members()->FUvalueComnpetentMemberList.push_back(
        std::make_unique<TUvalueComnpetentMember>(12, "CM-012", "Ann Smith"));
    Members()->FUvalueComnpetentMemberList.push_back(
        std::make_unique<TUvalueComnpetentMember>(7, "CM-007", "Bob Jones"));
    Members()->SaveAndCheck();
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the reference first, then the singletons, the hooks, and the home
    // folders last.
    FQel.reset();
    FinalizeSingletons();
    TQelSingle::SetSubsystemHooks(FHooks);
    FHome.reset();
  }
  TdmUvalueCompetentMembers *Members() { return (*FQel)->UvalueCompetentMembers(); }
  // A dialog whose key box answers Key (cancelled when empty) and whose portal accepts Accepted.
  std::unique_ptr<TfrmUvalueCompetentMemberSelection> Dialog(const QString &Key,
                                                             const QString &Accepted) {
    auto d = std::make_unique<TfrmUvalueCompetentMemberSelection>();
    // Both lambdas capture the fixture, so the dialog must not outlive the test body. A cancelled
    // box still counts in FAsked, but leaves Typed untouched.
    d->AskApiKey = [this, Key](QWidget *, QString &Typed) {
      ++FAsked;
      if (Key.isEmpty())
        return false;
      Typed = Key;
      return true;
    };
    d->CheckMember = [this, Accepted](const QString &Id, const QString &Typed) {
      FChecked << Id + ":" + Typed;
      return Typed == Accepted;
    };
    return d;
  }

  QTemporaryDir FDir;
  std::optional<TTestHomeFolders> FHome;
  TQelSingle::TSubsystemHooks FHooks;
  std::optional<TSingletonRef<TQelSingle>> FQel;
  // The store and the prompt service are each declared before the scope object that takes their
  // address, so each scope is destroyed first.
  TMemorySecretStore FSecrets;
  TScopedSecretStore FSecretScope{&FSecrets};
  TRecordingPromptService FPrompts;
  TScopedPromptService FPromptScope{&FPrompts};
  int FAsked = 0;
  QStringList FChecked;
};

TEST_F(MemberSelectionTest, ItemsAndOkFollowTheSelection) {
  auto d = Dialog("K", "K");
  EXPECT_EQ(d->windowTitle(), "U-value Competent Member Selection");
  ASSERT_EQ(d->cbMembers->count(), 3);
  EXPECT_EQ(d->cbMembers->itemText(0), "None");
  EXPECT_EQ(d->cbMembers->itemText(1), "Ann Smith (CM-012)");
  EXPECT_EQ(d->cbMembers->itemText(2), "Bob Jones (CM-007)");
  EXPECT_EQ(d->cbMembers->currentIndex(), 0);
  // Row 0 is selected from the start, yet OK stays off until the selection changes.
  EXPECT_FALSE(d->btnOK->isEnabled());
  d->cbMembers->setCurrentIndex(2);
  EXPECT_TRUE(d->btnOK->isEnabled());
}

TEST_F(MemberSelectionTest, TheStoredMemberIsSelectedAndClosesWithoutAsking) {
  Members()->SetUCM_ID(7);
  auto d = Dialog("K", "K");
  EXPECT_EQ(d->cbMembers->currentIndex(), 2);
  d->cbMembers->setCurrentIndex(1);
  d->cbMembers->setCurrentIndex(2);
  // The row was moved away and back, so the choice at OK is again ID 7, the one already stored.
  d->btnOKClick();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(FAsked, 0);
  EXPECT_TRUE(FChecked.isEmpty());
}

TEST_F(MemberSelectionTest, AnAcceptedKeyStoresIdAndKeyARefusedOneStoresNothingAndStaysOpen) {
  {
    auto d = Dialog("good", "good");
    d->show();
    d->cbMembers->setCurrentIndex(1);
    QTest::mouseClick(d->btnOK, Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(FChecked, QStringList{"12:good"});
    EXPECT_EQ(Members()->FUCM_ID, 12);
    EXPECT_EQ(TRegistryIniFile().ReadInteger("QEL Common", "UCMID", 0), 12);
    EXPECT_EQ(FSecrets.Values().at(SecretKeyUvalueCompetentMemberApiKey), "good");
    // The ID goes to the registry settings, but the key must be found in the secret store only.
    EXPECT_FALSE(TRegistryIniFile().ValueExists("QEL Common", "UCMAPIKEY"));
  }
  auto d = Dialog("bad", "good");
  d->show();
  d->cbMembers->setCurrentIndex(2);
  QTest::mouseClick(d->btnOK, Qt::LeftButton);
  EXPECT_TRUE(FPrompts.Texts().contains("API key invalid"));
  EXPECT_TRUE(d->isVisible());
  // The refusal also clears what the first dialog stored: the ID goes from 12 to -1 and the old
  // key is removed.
  EXPECT_EQ(Members()->FUCM_ID, -1);
  EXPECT_EQ(FSecrets.Values().count(SecretKeyUvalueCompetentMemberApiKey), 0u);
}

TEST_F(MemberSelectionTest, ChoosingNoneClearsTheChoiceWithoutAKey) {
  Members()->SetUCM_ID(12);
  Members()->SetAPI_Key("old");
  auto d = Dialog("K", "K");
  d->cbMembers->setCurrentIndex(0);
  d->btnOKClick();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(FAsked, 0);
  EXPECT_EQ(Members()->FUCM_ID, -1);
  EXPECT_EQ(FSecrets.Values().count(SecretKeyUvalueCompetentMemberApiKey), 0u);
}

TEST_F(MemberSelectionTest, CancellingTheKeyBoxStoresNothing) {
  Members()->SetUCM_ID(12);
  Members()->SetAPI_Key("kept");
  auto d = Dialog(QString(), "K");
  d->cbMembers->setCurrentIndex(2);
  d->btnOKClick();
  // A new QDialog already has the result Rejected, so this shows only that OK did not accept.
  // Unlike a refused key, a cancelled box leaves the earlier ID and key in place.
  EXPECT_EQ(d->result(), QDialog::Rejected);
  EXPECT_EQ(FAsked, 1);
  EXPECT_TRUE(FChecked.isEmpty());
  EXPECT_EQ(Members()->FUCM_ID, 12);
  EXPECT_EQ(FSecrets.Values().at(SecretKeyUvalueCompetentMemberApiKey), "kept");
}

TEST_F(MemberSelectionTest, TheKeyBoxIsMasked) {
  TfrmUvalueCompetentMemberSelection d; // the real key box
  d.CheckMember = [](const QString &, const QString &) { return false; };
  d.show();
  d.cbMembers->setCurrentIndex(1);
  bool masked = false;
  // The timer is queued before the click because the click does not return while the key box is
  // open. The lambda runs inside the box's event loop and must reject the box to let the click
  // finish.
  QTimer::singleShot(0, [&] {
    auto *box = d.findChild<QInputDialog *>(ApiKeyBoxName);
    ASSERT_NE(box, nullptr);
    masked = box->textEchoMode() == QLineEdit::Password;
    EXPECT_EQ(box->labelText(), "Enter API key:");
    EXPECT_EQ(box->windowTitle(), "API Key");
    EXPECT_TRUE(box->grab().save(vuvtest::ScreenshotDir() + "/api_key_box.png"));
    box->reject();
  });
  QTest::mouseClick(d.btnOK, Qt::LeftButton);
  EXPECT_TRUE(masked);
  EXPECT_TRUE(d.grab().save(vuvtest::ScreenshotDir() + "/competent_member_dialog.png"));
}

} // namespace
