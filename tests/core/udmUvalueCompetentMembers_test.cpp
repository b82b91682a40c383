// The competent-members database and settings, and the portal's member check on a loopback
// portal.

#include "LoopbackPortalTest.h"
#include "uCheckForInternet.h"
#include "uIniFile.h"
#include "uPortalApi.h"
#include "uPromptService.h"
#include "uSecretStore.h"
#include "udmUvalueCompetentMembers.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using vuvtest::TCannedReply;

// Adds to the loopback portal a secret store in memory that already holds the portal key, and a
// prompt service that records questions instead of showing them.
class CompetentMembersTest : public TLoopbackPortalTest {
protected:
  void SetUp() override {
    TLoopbackPortalTest::SetUp();
    FSecrets.Write(SecretKeyPortalApiKey, "portal-key");
    // The question is offered once until it is reset, so without this an earlier test could use up
    // the offer that the offline test counts.
    ResetAskToRunInternetCheck();
  }
  QString Folder() const { return FDir.filePath("common"); }
  // Each call builds a new object over the same folder, which is how the tests imitate a program
  // restart.
  std::unique_ptr<TdmUvalueCompetentMembers> Open() {
    QDir().mkpath(Folder());
    return std::make_unique<TdmUvalueCompetentMembers>(Folder());
  }
  // Counts in the table itself, independently of the object's list; -1 means that the query gave
  // no row. The inner block ends the query and the handle before removeDatabase, which needs them
  // gone.
  int RowCount() {
    int n = -1;
    {
      auto db = QSqlDatabase::addDatabase("QSQLITE", "ucm-count");
      db.setDatabaseName(QDir(Folder()).filePath("UCM.sqlite"));
      EXPECT_TRUE(db.open());
      QSqlQuery q("select count(*) from UCM", db);
      if (q.next())
        n = q.value(0).toInt();
      db.close();
    }
    QSqlDatabase::removeDatabase("ucm-count");
    return n;
  }
  // Clears the placeholder along with the rest. SaveAndCheck puts it back at the front, so three
  // members give three table rows but a list of four. The ids are out of order, so picking a
  // member by position would show up.
  static void AddThree(TdmUvalueCompetentMembers &m) {
    m.FUvalueComnpetentMemberList.clear();
    m.FUvalueComnpetentMemberList.push_back(
        std::make_unique<TUvalueComnpetentMember>(12, "CM-012", "Ann Smith"));
    m.FUvalueComnpetentMemberList.push_back(
        std::make_unique<TUvalueComnpetentMember>(7, "CM-007", "Bob Jones"));
    m.FUvalueComnpetentMemberList.push_back(
        std::make_unique<TUvalueComnpetentMember>(30, "CM-030", "Cy Patel"));
    m.SaveAndCheck();
  }
  static TCannedReply Json(int Status, const QByteArray &Body) {
    TCannedReply r;
    r.Status = Status;
    r.Body = Body;
    r.ContentType = "application/json";
    return r;
  }

  TMemorySecretStore FSecrets;
  // Declared after the store it points to and therefore destroyed before it; the prompt scope
  // below follows the same rule.
  TScopedSecretStore FSecretScope{&FSecrets};
  TRecordingPromptService FPrompts;
  TScopedPromptService FPromptScope{&FPrompts};
};

TEST_F(CompetentMembersTest, AFreshInstallationHoldsThePlaceholderAlone) {
  auto m = Open();
  ASSERT_EQ(m->FUvalueComnpetentMemberList.size(), 1u);
  EXPECT_EQ(m->FUCM_ID, -1);
  const TUvalueComnpetentMember *selected = m->GetSelectedMember();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->FId, -1);
  EXPECT_TRUE(selected->FName.isEmpty());
  EXPECT_TRUE(selected->FMembershipNumber.isEmpty());
  // The selected id and the placeholder's id are both -1, yet that match must not count as a real
  // member.
  EXPECT_FALSE(m->CheckUCM_IdInList());
  EXPECT_TRUE(QFile::exists(QDir(Folder()).filePath("UCM.sqlite")));
}

TEST_F(CompetentMembersTest, SaveAndCheckWritesTheMembersAndAReopenedDatabaseFindsThem) {
  {
    auto m = Open();
    AddThree(*m);
    EXPECT_EQ(RowCount(), 3);
    ASSERT_EQ(m->FUvalueComnpetentMemberList.size(), 4u);
    EXPECT_EQ(m->FUvalueComnpetentMemberList[0]->FId, -1);
    m->SetUCM_ID(7);
  }
  auto again = Open();
  ASSERT_EQ(again->FUvalueComnpetentMemberList.size(), 4u);
  EXPECT_EQ(again->FUCM_ID, 7);
  EXPECT_TRUE(again->CheckUCM_IdInList());
  EXPECT_EQ(again->GetSelectedMember()->FName, "Bob Jones");
  EXPECT_EQ(again->GetSelectedMember()->FMembershipNumber, "CM-007");
  // A second save replaces the rows rather than adding to them.
  AddThree(*again);
  EXPECT_EQ(RowCount(), 3);
}

TEST_F(CompetentMembersTest, AStoredIdNoLongerInTheListGivesThePlaceholder) {
  // Plants the id where the class reads it on opening. It matches none of 12, 7 and 30, and saving
  // does not correct it: FUCM_ID stays 99 and only the selection falls back to the placeholder.
  TRegistryIniFile().WriteInteger("QEL Common", "UCMID", 99);
  auto m = Open();
  AddThree(*m);
  EXPECT_EQ(m->FUCM_ID, 99);
  EXPECT_EQ(m->GetSelectedMember()->FId, -1);
  EXPECT_FALSE(m->CheckUCM_IdInList());
}

TEST_F(CompetentMembersTest, TheKeyLivesInTheCredentialStoreAndAnOldClearKeyMovesThere) {
  {
    TRegistryIniFile reg;
    reg.WriteString("QEL Common", "UCMAPIKEY", "old-clear-key");
  }
  {
    auto m = Open();
    EXPECT_EQ(m->API_Key(), "old-clear-key");
    EXPECT_EQ(FSecrets.Values().at(SecretKeyUvalueCompetentMemberApiKey), "old-clear-key");
    EXPECT_FALSE(TRegistryIniFile().ValueExists("QEL Common", "UCMAPIKEY"));
    m->SetAPI_Key("new-key");
    EXPECT_FALSE(TRegistryIniFile().ValueExists("QEL Common", "UCMAPIKEY"));
    EXPECT_EQ(FSecrets.Values().at(SecretKeyUvalueCompetentMemberApiKey), "new-key");
    // An empty key removes the entry from the store instead of saving an empty value.
    m->SetAPI_Key(QString());
    EXPECT_EQ(FSecrets.Values().count(SecretKeyUvalueCompetentMemberApiKey), 0u);
  }
  // Without a working store the clear key stays where it is rather than being lost.
  TRegistryIniFile().WriteString("QEL Common", "UCMAPIKEY", "kept");
  // Switched off before Open, so the clear key has nowhere to move to and has to be served from
  // the registry.
  FSecrets.SetAvailable(false);
  auto m = Open();
  EXPECT_EQ(m->API_Key(), "kept");
  EXPECT_TRUE(TRegistryIniFile().ValueExists("QEL Common", "UCMAPIKEY"));
}

TEST_F(CompetentMembersTest, TheCheckPostsIdAndKeyAndReadsOk) {
  if (!StartPortal())
    GTEST_SKIP() << "no TLS";
  // The connection test is passed in, so the result does not depend on the network of the machine
  // running the tests.
  const auto online = [] { return true; };
  FServer.Enqueue(Json(200, R"({"ok":true})"));
  FServer.Enqueue(Json(200, R"({"ok":false})"));
  EXPECT_TRUE(TQEL_Portal_Validate_Uvalue_Competetent_Member("12", "K", online).FOK);
  const TQEL_Portal_Validate_Uvalue_Competetent_Member refused("12", "K", online);
  EXPECT_FALSE(refused.FOK);
  // The refusal came with status 200, so the verdict is taken from "ok" in the body.
  EXPECT_EQ(refused.FResponseCode, 200);
  ASSERT_EQ(FServer.Requests().size(), 2);
  EXPECT_EQ(FServer.Requests()[0].Path, "/api/uvaluecompetentmembercheck");
  // The id travels as a JSON string, and comparing the exact text fixes the order of the fields
  // too.
  EXPECT_EQ(FServer.Requests()[0].Body, R"({"id":"12","apikey":"K"})");
  EXPECT_EQ(FServer.Requests()[0].Headers.value("x-api-key"), "portal-key");
  // The quotes are part of the search: they match the key as it stands in the body, while a bare K
  // would hit ordinary words.
  for (const QString &line : FLog)
    EXPECT_FALSE(line.contains("\"K\"")) << qPrintable(line);
}

TEST_F(CompetentMembersTest, RepliesThatAreNotAJsonObjectRaise) {
  if (!StartPortal())
    GTEST_SKIP() << "no TLS";
  const auto online = [] { return true; };
  // Text that is no JSON, valid JSON that is an array, and a plain error page. Two of them arrive
  // with status 200, so a good status does not excuse a bad body.
  for (const auto &reply : {Json(200, "not json"), Json(200, "[true]"), Json(500, "oops")}) {
    FServer.Enqueue(reply);
    EXPECT_THROW(TQEL_Portal_Validate_Uvalue_Competetent_Member("12", "K", online),
                 EPortalReplyError)
        << reply.Body.constData();
  }
  // An error page that is a JSON object decides as its "ok" says.
  FServer.Enqueue(Json(500, R"({"ok":false})"));
  EXPECT_FALSE(TQEL_Portal_Validate_Uvalue_Competetent_Member("12", "K", online).FOK);
}

TEST_F(CompetentMembersTest, OfflineTheCheckOffersTheInternetCheckOnceAndSendsNothing) {
  if (!StartPortal())
    GTEST_SKIP() << "no TLS";
  const auto offline = [] { return false; };
  EXPECT_FALSE(TQEL_Portal_Validate_Uvalue_Competetent_Member("12", "K", offline).FOK);
  EXPECT_FALSE(TQEL_Portal_Validate_Uvalue_Competetent_Member("12", "K", offline).FOK);
  // The portal is running here, so an empty list proves that nothing was sent rather than that
  // nobody was listening.
  EXPECT_TRUE(FServer.Requests().isEmpty());
  EXPECT_EQ(FPrompts.Texts().count(
                "QEL cannot access the internet, do you want to run an internet check?"),
            1);
}

} // namespace
