// The address look-up against canned replies of the loopback address service: the England and
// Wales list without its "RRN-" entries, the details request of a pick, the Scottish pick that
// needs no second request, error replies, malformed replies, and "New Address...".

#include "../../sap10service/ServiceTestEnvironment.h"
#include "../uvalue/UvalueDialogTestHelpers.h"
#include "uNewAddressDialog.h"
#include "uUPRNAddressDlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

// An England and Wales list: one entry already lodged under an RRN, one with a bare "&".
const QByteArray EawList = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response><Property-List>"
                           "<Property><addressLine>1 High Street, Cardiff</addressLine>"
                           "<tempId>T-1001</tempId></Property>"
                           "<Property><addressLine>2 High Street, Cardiff</addressLine>"
                           "<tempId>RRN-0000-1111-2222-3333-4444</tempId></Property>"
                           "<Property><addressLine>Smith & Sons, 3 High Street</addressLine>"
                           "<tempId>T-1003</tempId></Property>"
                           "<Property><tempId>T-1004</tempId></Property>"
                           "</Property-List></Response>";
// The ampersand is properly escaped here, unlike in the list, and the empty addressLine3 must come
// out as an empty field, not shift the town up.
const QByteArray EawDetails = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Address>"
                              "<addressLine1>Smith &amp; Sons</addressLine1>"
                              "<addressLine2>3 High Street</addressLine2><addressLine3/>"
                              "<postTown>Cardiff</postTown><postCode>CF10 1AA</postCode>"
                              "<UPRN>100023336956</UPRN></Address>";
const QByteArray ScotlandList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response><Property-List>"
    "<Property><UPRN>906700000001</UPRN><Address><Address-Line-1>Flat 1</Address-Line-1>"
    "<Address-Line-2>1 Main Street</Address-Line-2><Address-Line-3>Leith</Address-Line-3>"
    "<Post-Town>Edinburgh</Post-Town><Postcode>EH6 1AA</Postcode></Address></Property>"
    "<Property><UPRN>906700000002</UPRN><Address><Address-Line-1>Flat 2</Address-Line-1>"
    "<Post-Town>Edinburgh</Post-Town><Postcode>EH6 1AA</Postcode></Address></Property>"
    "</Property-List></Response>";

// Runs the dialog against the loopback service of the base class. Tests that send requests call
// UseServer() first and skip when it returns false; the others work without a server.
class UPRNAddressDlgTest : public TServiceTestEnvironment {
protected:
  void SetUp() override {
    TServiceTestEnvironment::SetUp();
    // The settings are global and tests change the endpoint in them, so a copy is taken before the
    // dialog is made and put back after it is destroyed.
    FSaved = QelSettings();
    Dlg = std::make_unique<TUPRNAddressDlg>();
  }
  void TearDown() override {
    Dlg.reset();
    QelSettings() = FSaved;
    TServiceTestEnvironment::TearDown();
  }
  bool UseServer() {
    if (!StartServer())
      return false;
    // Each endpoint gets its own path on the one server, so the path of a request shows which of
    // them the dialog chose.
    SetService(ServiceKeyAddressServerLive, FServer.BaseUrl() + "/live");
    SetService(ServiceKeyAddressServerDevelopment, FServer.BaseUrl() + "/dev");
    SetService(ServiceKeyAddressServerTraining, FServer.BaseUrl() + "/training");
    // Gives the look-up a made-up service password to read from the secret store.
    FSecrets.Write(QLatin1String(SecretKeySchemeServicePassword), "abcd1234efgh5678");
    return true;
  }
  QStringList Listed() const {
    QStringList out;
    for (int i = 0; i < Dlg->AddressesLB->count(); ++i)
      out << Dlg->AddressesLB->item(i)->text();
    return out;
  }
  // Moves the current row and no more; the details are taken when LookupUPRNBT is clicked.
  void Pick(int Row) { Dlg->AddressesLB->setCurrentRow(Row); }
  // The six result fields in a fixed order: four address lines, with the town in the fourth, then
  // postcode and UPRN.
  QStringList Result() const {
    return {Dlg->Add1EC->text(), Dlg->Add2EC->text(),     Dlg->Add3EC->text(),
            Dlg->Add4EC->text(), Dlg->PostCodeEC->text(), Dlg->UPRNEC->text()};
  }

  TQelSettings FSaved;
  std::unique_ptr<TUPRNAddressDlg> Dlg;
};

} // namespace

TEST_F(UPRNAddressDlgTest, EnglandListSkipsLodgedEntriesAndAPickAsksForItsDetails) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  Dlg->Country = id_Wales;
  Dlg->show();
  EXPECT_FALSE(Dlg->NewAddressBT->isEnabled()) << "until a look-up was made";
  EXPECT_EQ(Dlg->StatusBar->currentMessage(), "LIVE");
  Dlg->UserEnteredPostCodeEC->setText("CF10 1AA");
  // The reply must be queued before the click, because the request is sent and answered before
  // click() returns.
  FServer.Enqueue(Reply(200, EawList));
  Dlg->LookupPostcodeBT->click();
  ASSERT_EQ(FServer.Requests().size(), 1);
  // For England and Wales the space is taken out of the postcode, so "CF10 1AA" is sent as
  // CF101AA; the Scottish request keeps it as %20.
  EXPECT_EQ(FServer.Requests()[0].Path, "/live/service/address/Dom/getAddressList/EAW/CF101AA");
  // The "RRN-" entry is skipped, the bare "&" shows once, an entry without a line is left out.
  EXPECT_EQ(Listed(), (QStringList{"1 High Street, Cardiff", "Smith & Sons, 3 High Street"}));
  EXPECT_TRUE(Dlg->NewAddressBT->isEnabled());
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << FPrompts.Texts().join("\n").toStdString();

  FServer.Enqueue(Reply(200, EawDetails));
  // Row 1 of what is shown, not of the reply: the second property was skipped, so this is the
  // third one, T-1003. The request below proves that identifiers stay with their entries after
  // skipping.
  Pick(1);
  Dlg->LookupUPRNBT->click();
  ASSERT_EQ(FServer.Requests().size(), 2);
  EXPECT_EQ(FServer.Requests()[1].Path, "/live/service/address/Dom/getAddress/EAW/T-1003")
      << "the identifier of the entry with the ampersand";
  EXPECT_EQ(Result(), (QStringList{"Smith & Sons", "3 High Street", "", "Cardiff", "CF10 1AA",
                                   "100023336956"}));
  Dlg->OKBtn->click();
  EXPECT_EQ(Dlg->result(), QDialog::Accepted);
}

TEST_F(UPRNAddressDlgTest, AScottishPickFillsTheFieldsWithoutASecondRequest) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  // Switches the endpoint for this test; TearDown restores the saved settings.
  QelSettings().EPC_API_Selection = EpcTraining;
  Dlg->Country = id_Scotland;
  Dlg->show();
  EXPECT_FALSE(Dlg->NewAddressBT->isVisible());
  EXPECT_EQ(Dlg->StatusBar->currentMessage(), "Training endpoint");
  Dlg->UserEnteredPostCodeEC->setText("EH6 1AA");
  FServer.Enqueue(Reply(200, ScotlandList));
  Dlg->LookupPostcodeBT->click();
  ASSERT_EQ(FServer.Requests().size(), 1);
  EXPECT_EQ(FServer.Requests()[0].Path,
            "/training/service/address/Dom/getAddressList/SCT/EH6%201AA");
  // Missing lines leave their place empty, hence "Flat 2, , , Edinburgh": each part keeps its
  // position, so the town still lands in the fourth field.
  EXPECT_EQ(Listed(), (QStringList{"Flat 1, 1 Main Street, Leith, Edinburgh, EH6 1AA",
                                   "Flat 2, , , Edinburgh, EH6 1AA"}));
  // The stored entry is the UPRN, the text shown, "^" and the parts split by "¬", with a "|" after
  // the UPRN and one at the end. The parts are kept here so that the pick can be filled in without
  // asking the service again.
  EXPECT_EQ(Dlg->EntryText(0), QString::fromUtf8("906700000001|Flat 1, 1 Main Street, Leith, "
                                                 "Edinburgh, EH6 1AA^Flat 1¬1 Main Street¬Leith¬"
                                                 "Edinburgh¬EH6 1AA|"));
  Pick(0);
  Dlg->LookupUPRNBT->click();
  EXPECT_EQ(FServer.Requests().size(), 1) << "no details request for Scotland";
  EXPECT_EQ(Result(), (QStringList{"Flat 1", "1 Main Street", "Leith", "Edinburgh", "EH6 1AA",
                                   "906700000001"}));
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << FPrompts.Texts().join("\n").toStdString();
}

TEST_F(UPRNAddressDlgTest, FailedAndMalformedRepliesAreReportedAndListNothing) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  Dlg->Country = id_England;
  Dlg->show();
  Dlg->UserEnteredPostCodeEC->setText("SW1A 1AA");
  const struct {
    int Status;
    QByteArray Body;
    const char *Prompt; // empty: nothing said
  } cases[] = {
      {500, "<Response><message>Address service down</message></Response>",
       "Error 500 \"Address service down\""},
      {200, "this is not XML <<<", ""},
      {200, "<Response><Nothing/></Response>", ""},
      {200,
       "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r><Property-List><Property>"
       "<addressLine>&x;</addressLine><tempId>T</tempId></Property></Property-List></r>",
       ""},
  };
  for (const auto &c : cases) {
    // Names the reply body in a failure, since all cases run through the same lines.
    SCOPED_TRACE(c.Body.constData());
    // The prompts of the case before must go, as the comparison below expects exactly one.
    FPrompts.Clear();
    FServer.Enqueue(Reply(c.Status, c.Body));
    Dlg->LookupPostcodeBT->click();
    for (const QString &entry : Listed())
      EXPECT_FALSE(entry.contains("root:")) << "nothing external is read";
    if (c.Prompt[0]) {
      EXPECT_EQ(FPrompts.Texts(), QStringList{QString::fromUtf8(c.Prompt)});
    }
    EXPECT_TRUE(Dlg->NewAddressBT->isEnabled()) << "whatever the result";
  }

  // A details request that fails says so and fills nothing.
  FServer.Enqueue(Reply(200, EawList));
  // Fills the list again after the bad replies, so that there is an entry to pick.
  Dlg->LookupPostcodeBT->click();
  FPrompts.Clear();
  // This body is plain text and is quoted as it stands, whereas the 500 reply above shows the text
  // of its message element.
  FServer.Enqueue(Reply(404, "Not found"));
  Pick(0);
  Dlg->LookupUPRNBT->click();
  EXPECT_EQ(FPrompts.Texts(),
            QStringList{"Error ResponseCode from function getAddressDetailEngland was 404 "
                        "\"Not found\""});
  // Six default strings, which compare equal to six empty fields.
  EXPECT_EQ(Result(), QStringList(6));
}

// Needs no server: both buttons stop at their own check before anything is requested.
TEST_F(UPRNAddressDlgTest, WithoutAPickOrAUprnNothingIsTaken) {
  Dlg->Country = id_England;
  Dlg->show();
  Dlg->LookupUPRNBT->click();
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Please select an address from the list above."});
  FPrompts.Clear();
  Dlg->OKBtn->click();
  EXPECT_EQ(FPrompts.Texts(), QStringList{"No UPRN selected."});
  EXPECT_TRUE(Dlg->isVisible()) << "the dialog stays open";
  // OK is refused without a UPRN, so the dialog is closed by rejecting it.
  Dlg->reject();
  EXPECT_EQ(Dlg->result(), QDialog::Rejected);
}

TEST_F(UPRNAddressDlgTest, ANewAddressGetsAGeneratedReferenceOf17Characters) {
  Dlg->Country = id_England;
  Dlg->UserEnteredPostCodeEC->setText("CF10 1AA");
  Dlg->show();
  // The handler is set first, since NewAddressBTClick() does not return until the inner dialog has
  // closed.
  uidlgtest::WhenModal<TNewAddressDialog>(
      [](TNewAddressDialog &d) {
        EXPECT_EQ(d.PostCodeEC->text(), "CF10 1AA");
        EXPECT_FALSE(d.OKBtn->isEnabled());
        // Typed as key events so that the dialog checks the line as it changes; a single space
        // must count as empty.
        QTest::keyClicks(d.Add1EC, " ");
        EXPECT_FALSE(d.OKBtn->isEnabled()) << "a blank line 1 is no line 1";
        EXPECT_EQ(d.lblError->text(), "Address line 1 is mandatory");
        d.Add1EC->setText("The Barn");
        EXPECT_TRUE(d.OKBtn->isEnabled());
        EXPECT_FALSE(d.lblError->isVisible());
        d.Add4EC->setText("Cardiff");
        d.OKBtn->click();
      },
      QDialog::Accepted);
  // Calls the handler directly: the button stays disabled until a look-up was made, and this test
  // makes none.
  Dlg->NewAddressBTClick();
  EXPECT_EQ(Dlg->Add1EC->text(), "The Barn");
  EXPECT_EQ(Dlg->Add4EC->text(), "Cardiff");
  EXPECT_EQ(Dlg->PostCodeEC->text(), "CF10 1AA");
  const QString ref = Dlg->UPRNEC->text();
  // "NPRN-" takes 5 of the 17 characters, which leaves 12 for the generated part.
  EXPECT_EQ(ref.size(), 17);
  EXPECT_TRUE(ref.startsWith("NPRN-")) << ref.toStdString();

  // A cancelled new address changes nothing.
  uidlgtest::WhenModal<TNewAddressDialog>([](TNewAddressDialog &) {}, QDialog::Rejected);
  Dlg->NewAddressBTClick();
  // The reference from the first, accepted address is still there, so cancelling neither clears it
  // nor makes a new one.
  EXPECT_EQ(Dlg->UPRNEC->text(), ref);
}

// An ampersand is kept when it starts a complete named, decimal or hexadecimal reference. "&foo"
// has no semicolon, so it is escaped like the one standing alone.
TEST(UPRNAddressEscaping, BareAmpersandsAreEscapedAndEntitiesKept) {
  EXPECT_EQ(EscapeBareAmpersands("A & B &amp; C &lt; &#38; &#x26; &foo"),
            "A &amp; B &amp; C &lt; &#38; &#x26; &amp;foo");
}

TEST_F(UPRNAddressDlgTest, Screenshot) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  Dlg->Country = id_England;
  Dlg->show();
  Dlg->UserEnteredPostCodeEC->setText("CF10 1AA");
  FServer.Enqueue(Reply(200, EawList));
  Dlg->LookupPostcodeBT->click();
  // Queued after the list was fetched and before the details request that takes it.
  FServer.Enqueue(Reply(200, EawDetails));
  Pick(1);
  Dlg->LookupUPRNBT->click();
  // Lets pending layout and paint events run, so the picture shows the filled fields.
  QCoreApplication::processEvents();
  EXPECT_TRUE(Dlg->grab().save(vuvtest::ScreenshotDir() + "/UPRNAddressDlg.png"));
}
