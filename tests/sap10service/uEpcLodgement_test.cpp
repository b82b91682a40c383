// The lodgement checks and sequence against the loopback servers: what each outcome leaves in
// the database record and in the dwelling, the messages shown, and that only an accepted upload
// counts as lodged.

#include "EpcLodgementEnvironment.h"
#include "OlderCalcHelpers.h"
#include "common.h"
#include "uEpcLodgement.h"
#include "uGenerateRRN.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Shared by two cases: Northern Ireland, and Scotland when the assessor's scheme is not the
// accepted one.
const QString CountryText = "EPC submissions are not available for your selected country.";

// Runs a lodgement with callbacks that only record what happened. FEpcId starts at 0 and stays 0
// when no record was made, which the tests that stop early rely on.
class EpcLodgementTest : public TEpcLodgementEnvironment {
protected:
  // The callbacks capture this fixture, so a context must not outlive the test. Tests change the
  // returned copy to set findings or unsaved changes.
  TEpcLodgementContext Context() {
    TEpcLodgementContext c;
    c.Dwelling = &D();
    c.ProjectFileName = "/projects/House.qdp";
    c.MarkProjectChanged = [this] { ++FMarkedChanged; };
    // Title and text are joined with " / ", the form in which the tests look for progress lines.
    c.AddProgress = [this](const QString &Title, const QString &Text) {
      FProgress << Title + " / " + Text;
    };
    return c;
  }
  bool Lodge() {
    TEpcLodgement lodgement(Context());
    // Copies the record id out when the scope ends, also when LodgeEPC raises, so tests that
    // expect an error can still read the record. It is declared after the lodgement and so
    // destroyed before it, which keeps the reference valid.
    struct TKeepId {
      TEpcLodgement &L;
      int &Id;
      ~TKeepId() { Id = L.EpcId(); }
    } keep{lodgement, FEpcId};
    return lodgement.LodgeEPC();
  }
  // Opens the database anew for each read, so the value comes from the file of the current
  // selection and not from an object the lodgement used.
  QVariant Field(const QString &Column) { return TEpcDatabase().Field(FEpcId, Column); }

  int FMarkedChanged = 0;
  int FEpcId = 0;
  QStringList FProgress;
};

} // namespace

TEST_F(EpcLodgementTest, CheckOnShowListsEveryReason) {
  // Read once, so that the dates of the cases are measured from the same day. Dates count in days:
  // 700 days back is about 23 months and passes, 761 is about 25 months and is refused.
  const double today = Date();
  const struct {
    const char *Case;
    std::function<void(TSAP_10_Dwelling &, TEpcLodgementContext &)> Set;
    QStringList Expected;
  } cases[] = {
      {"today", [](auto &, auto &) {}, {}},
      {"23 months ago",
       [today](TSAP_10_Dwelling &d, auto &) { d.SAP_Data()->ApplicationDate = today - 700; },
       {}},
      {"25 months ago",
       [today](TSAP_10_Dwelling &d, auto &) { d.SAP_Data()->ApplicationDate = today - 761; },
       {"The application date cannot be more than 2 years ago."}},
      {"tomorrow",
       [today](TSAP_10_Dwelling &d, auto &) { d.SAP_Data()->ApplicationDate = today + 1; },
       {"The application date cannot be in the future."}},
      {"Northern Ireland",
       [](TSAP_10_Dwelling &d, auto &) { d.Country = id_NortherIreland; },
       {CountryText}},
      {"Scotland with another scheme",
       [](TSAP_10_Dwelling &d, auto &) {
         // Scotland passes or fails on the scheme name alone; the case after this one keeps the
         // accepted scheme and expects no reason.
         d.Country = id_Scotland;
         QelSettings().Assessor.AssessorSchemeName = "Other";
       },
       {CountryText}},
      {"Scotland with Veltrane", [](TSAP_10_Dwelling &d, auto &) { d.Country = id_Scotland; }, {}},
      {"new dwelling as designed",
       [](TSAP_10_Dwelling &d, auto &) { d.XMLSAPDataTypeInt = 1; },
       {"Lodgements cannot be made for \"New dwelling as designed\"; change the Project Type in "
        "the Project Information dialogue."}},
      {"findings",
       [](auto &, TEpcLodgementContext &c) { c.AnomaliesCount = 2; },
       {"There is one or more anomaly, which need to be corrected before submission."}},
      {"unsaved",
       [](auto &, TEpcLodgementContext &c) { c.ProjectChanged = true; },
       {"You need to save the project before requesting an EPC."}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Case);
    // The cases share one dwelling and the global settings, so what an earlier case changed is set
    // back before the next one runs.
    D().Country = id_England;
    D().XMLSAPDataTypeInt = 2;
    D().SAP_Data()->ApplicationDate = today;
    QelSettings().Assessor.AssessorSchemeName = "Veltrane";
    TEpcLodgementContext context = Context();
    // Runs last, after the defaults and on a fresh context, so that each case differs from a
    // passing one in a single respect.
    c.Set(D(), context);
    EXPECT_EQ(LodgementCheckOnShow(context), c.Expected);
  }
  // With nothing filled in, not even a dwelling, the check still answers with one reason.
  TEpcLodgementContext none;
  EXPECT_EQ(LodgementCheckOnShow(none).size(), 1);
}

TEST_F(EpcLodgementTest, CheckBeforeLodgingRunsEveryTestAlsoInQuietMode) {
  const QString uprnText =
      "You need to obtain a UPRN for this dwelling in the \"Project Information\" dialog";
  // Each case breaks one rule of a complete dwelling and expects one message. Location 0 therefore
  // gives the request to select a location without the mismatch text as well.
  const struct {
    const char *Case;
    std::function<void(TSAP_10_Dwelling &)> Set;
    QStringList Expected;
  } cases[] = {
      {"complete", [](auto &) {}, {}},
      {"Scotland with the blank UPRN",
       [](TSAP_10_Dwelling &d) {
         d.Country = id_Scotland;
         // The all-zero number is refused for Scotland but accepted for England, as the next case
         // shows. A number made of blanks is refused for England too.
         d.UPRN = "UPRN-0000000000";
       },
       {uprnText}},
      {"England with the blank UPRN", [](TSAP_10_Dwelling &d) { d.UPRN = "UPRN-0000000000"; }, {}},
      {"no UPRN", [](TSAP_10_Dwelling &d) { d.UPRN = "  "; }, {uprnText}},
      {"no disclosure",
       [](TSAP_10_Dwelling &d) { d.SetProjectAssessorCompanyRelatedPartDisclosure("0|None|"); },
       {"You need to selet a \"Related party disclosure\" under \"Project Information\""}},
      {"location 0",
       [](TSAP_10_Dwelling &d) { d.LocationInCountry = 0; },
       {"Please select a \"Location\" on the Project Information dialogue."}},
      {"project type 0",
       [](TSAP_10_Dwelling &d) { d.XMLSAPDataTypeInt = 0; },
       {"Please select a \"Project type\" on the Project Information dialogue."}},
      {"location outside the country",
       [](TSAP_10_Dwelling &d) { d.LocationInCountry = 4; },
       {"Your building country and location (in \"Project Information\") do not match."}},
  };
  // Quiet mode may only suppress the prompts. The result and the list of failures have to be the
  // same in both passes.
  for (const bool quiet : {false, true}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(c.Case) + (quiet ? " (quiet)" : ""));
      D().Country = id_England;
      D().UPRN = "UPRN-0123456789";
      D().LocationInCountry = 1;
      D().XMLSAPDataTypeInt = 2;
      D().SetProjectAssessorCompanyRelatedPartDisclosure("1|No related party|");
      c.Set(D());
      FPrompts.Clear();
      QuietMode = quiet;
      QStringList failures;
      const bool passed = LodgementCheckBeforeLodging(D(), &failures);
      // QuietMode is global, so it is switched off straight after the call, before anything else
      // can depend on it.
      QuietMode = false;
      EXPECT_EQ(passed, c.Expected.isEmpty());
      EXPECT_EQ(failures, c.Expected);
      EXPECT_EQ(FPrompts.Texts(), quiet ? QStringList() : c.Expected);
    }
  }
  // Location 0 counts as inside Scotland here, although the check before lodging asks for a
  // location when it is 0.
  EXPECT_TRUE(IsLocationInCountry(id_Scotland, 0));
  EXPECT_FALSE(IsLocationInCountry(id_Scotland, 2));
  EXPECT_TRUE(IsLocationInCountry(id_NortherIreland, 10));
  EXPECT_FALSE(IsLocationInCountry(id_Jersey, 1));
}

TEST_F(EpcLodgementTest, AnAcceptedUploadIsLodged) {
  if (!UseServices())
    GTEST_SKIP() << "TLS is not available here";
  // The ampersand is there on purpose: it has to be escaped in the envelope, which is checked
  // further down.
  QelSettings().Assessor.AssessorAccreditationNumber = "VELT&001234";
  // The replies are queued first, because the loopback server needs them ready when the lodgement
  // calls it.
  EnqueueLodgement(200, "200: Lodged");
  ASSERT_TRUE(Lodge()) << FPrompts.Texts().join("\n").toStdString();

  // 11 marks a lodged record. A record whose upload was answered without lodging gets 12, and one
  // that never reached the upload stays at 1.
  EXPECT_EQ(EpcFieldInteger(Field("Status")), 11);
  EXPECT_EQ(EpcFieldInteger(Field("UploadResultID")), 200);
  EXPECT_EQ(EpcFieldText(Field("UploadResultText")), "200: Lodged");
  // The stored document is the one the calculation service returned, not the one that was sent to
  // it.
  EXPECT_EQ(EpcFieldText(Field("SAP05-ReportXML")), CalculatedXml());
  EXPECT_EQ(EpcFieldText(Field("UPRN")), "UPRN-0123456789");
  EXPECT_EQ(EpcFieldText(Field("QEL_QDPFileName")), "/projects/House.qdp");
  EXPECT_EQ(EpcFieldText(Field("DwellingNameWithinQDPProject")), D().BuildingDescription);
  EXPECT_EQ(EpcFieldInteger(Field("ApprovalCompanyID")), int(id_Veltrane));
  const QString rrn = EpcFieldText(Field("EPCReferenceNumber"));
  // The blank number is ruled out separately, so having the right form is not enough.
  EXPECT_TRUE(IsRRN(rrn) && rrn != BlankRRN) << rrn.toStdString();
  EXPECT_EQ(D().EPCReferenceNumber, rrn);
  EXPECT_EQ(D().SAP_Data()->StaticEPCRecord.EPCReferenceNumber, rrn);
  EXPECT_EQ(D().SAP_Data()->DynamicEPCRecord.EPCReferenceNumber, rrn);
  EXPECT_EQ(D().SAP_Data()->StaticEPCRecord.BuildingProjectStrs[0], D().BuildingProjectStrs[0]);
  EXPECT_EQ(D().SAP_Data()->DynamicEPCRecord.EPCRecordAssessorCompanyRelatedPartDisclosure,
            D().ProjectAssessorCompanyRelatedPartDisclosure());
  EXPECT_TRUE(D().SAP_Data()->FileHasBeenSubmittedForEPC);
  EXPECT_EQ(FMarkedChanged, 1);
  EXPECT_EQ(FPrompts.Texts(),
            QStringList{QString::fromUtf8("Your EPC has been submitted to Veltrane successfully. "
                                          "You can track it\u2019s progress from the EPC "
                                          "Manager.")});

  // What was sent: the cleaned document with the number, then the calculated one to the
  // development server, the accreditation number escaped in the envelope.
  const QList<QByteArray> calc = BodiesTo("sap-calculateratings");
  ASSERT_EQ(calc.size(), 1);
  EXPECT_FALSE(calc[0].contains("<QEL-")) << "the program's own elements are removed";
  EXPECT_FALSE(calc[0].contains("QEL-SAP-Project"));
  EXPECT_TRUE(calc[0].contains(rrn.toUtf8()));
  const QList<QByteArray> lodged = BodiesTo("/lodge-dev/");
  ASSERT_EQ(lodged.size(), 1);
  EXPECT_TRUE(lodged[0].contains("VELT&amp;001234"));
  EXPECT_FALSE(lodged[0].contains("VELT&001234"));
  // Cuts out the text between the opening and closing tag, then decodes it, so the uploaded
  // document is compared as text with the calculated one.
  const QString base64 =
      QString::fromUtf8(lodged[0]).section("<EPC_XML>", 1).section("</EPC_XML>", 0, 0);
  EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1())), CalculatedXml());
  EXPECT_TRUE(BodiesTo("/lodge-live/").isEmpty());

  EXPECT_TRUE(FProgress.contains("EPC Database / Data posted."));
  EXPECT_TRUE(FProgress.contains("EPC Database / RRN OK. " + rrn));
  EXPECT_EQ(FProgress.last(), "XML Submission / Result - OK");
}

TEST_F(EpcLodgementTest, OutcomesThatDidNotLodge) {
  if (!UseServices())
    GTEST_SKIP() << "TLS is not available here";
  // SchemeStatus 0 means that no scheme reply is queued, because the calculation fails and no
  // upload may follow. The first case shows that HTTP status 200 alone is not enough: the reply
  // text has to carry "200:" too.
  const struct {
    const char *Case;
    int CalcStatus;
    QByteArray Calc;
    int SchemeStatus;
    QByteArray Scheme;
    int Status;
    QString ReplyStored;
    QString Message;
  } cases[] = {
      {"200 without \"200:\"",
       200,
       {},
       200,
       "Accepted for checking",
       12,
       "Accepted for checking",
       "Upload to Veltrane failed - Code was 200 Messsage was Accepted for checking"},
      {"empty reply text",
       200,
       {},
       200,
       "",
       12,
       "None",
       "Upload to Veltrane failed - Code was 200 Messsage was "},
      {"refused",
       200,
       {},
       401,
       "<html><head><title>401 Unauthorized</title></head><body>no</body></html>",
       12,
       "401 Unauthorized",
       "Upload to Veltrane failed - Code was 401 Messsage was 401 Unauthorized"},
      {"empty calculation reply",
       200,
       "",
       0,
       {},
       1,
       "EPC Calc request failed. Send support request.",
       "EPC Calc request failed. Send support request."},
      {"calculation error status",
       500,
       "oops",
       0,
       {},
       1,
       "EPC Calc request failed. Send support request.",
       "EPC Calc request failed. Send support request."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Case);
    FPrompts.Clear();
    FMarkedChanged = 0;
    D().SAP_Data()->FileHasBeenSubmittedForEPC = false;
    // The server's list of requests grows through the whole loop, so each case counts from here.
    const int requestsBefore = int(FServer.Requests().size());
    // A null Calc, written {}, asks for the normal calculated document, while "" is empty but not
    // null and is sent as an empty reply. Replacing one with the other would change the case.
    FServer.Enqueue(Reply(
        c.CalcStatus, c.CalcStatus == 200 && c.Calc.isNull() ? CalculatedXml().toUtf8() : c.Calc));
    if (c.SchemeStatus)
      FServer.Enqueue(Reply(c.SchemeStatus, c.Scheme, "text/html"));
    EXPECT_FALSE(Lodge());
    EXPECT_EQ(EpcFieldInteger(Field("Status")), c.Status);
    // What is stored can differ from the raw reply: an empty one is kept as "None", and an HTML
    // page is reduced to its title.
    EXPECT_EQ(EpcFieldText(Field("UploadResultText")), c.ReplyStored);
    if (c.SchemeStatus) {
      EXPECT_EQ(EpcFieldInteger(Field("UploadResultID")), c.SchemeStatus);
    }
    // Two requests are the calculation and the upload. After a failed calculation there must be
    // just the one.
    EXPECT_EQ(FServer.Requests().size() - requestsBefore, c.SchemeStatus ? 2 : 1);
    // The record keeps its number; the dwelling never shows one that was not lodged.
    EXPECT_TRUE(IsRRN(EpcFieldText(Field("EPCReferenceNumber"))));
    EXPECT_NE(EpcFieldText(Field("EPCReferenceNumber")), BlankRRN);
    EXPECT_EQ(D().EPCReferenceNumber, BlankRRN);
    EXPECT_EQ(D().SAP_Data()->StaticEPCRecord.EPCReferenceNumber, BlankRRN);
    EXPECT_EQ(D().SAP_Data()->DynamicEPCRecord.EPCReferenceNumber, BlankRRN);
    EXPECT_FALSE(D().SAP_Data()->FileHasBeenSubmittedForEPC);
    EXPECT_EQ(FMarkedChanged, 0);
    EXPECT_EQ(FPrompts.Texts(), QStringList{c.Message});
  }
}

// The upload goes out once, and an upload the register may hold is never reported as failed.
TEST_F(EpcLodgementTest, AnUploadWhoseConnectionDroppedSaysItMayHaveReachedTheRegister) {
  if (!UseServices())
    GTEST_SKIP() << "TLS is not available here";
  // The replies are used in order: a good calculation, a dropped connection for the upload, then a
  // success that only a repeated upload would receive.
  FServer.Enqueue(Reply(200, CalculatedXml().toUtf8()));
  vuvtest::TCannedReply drop;
  drop.Kind = vuvtest::TCannedReply::DropConnection;
  FServer.Enqueue(drop);
  // A second upload would be answered as lodged.
  FServer.Enqueue(Reply(200, "200: Lodged", "text/plain"));
  EXPECT_FALSE(Lodge());
  // Keeps the event loop running for 300 ms after the call, so that a delayed second upload would
  // arrive and be counted below.
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 300)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

  ASSERT_EQ(BodiesTo("/lodge-dev/").size(), 1) << "the upload was sent again";
  const QString rrn = EpcFieldText(Field("EPCReferenceNumber"));
  ASSERT_TRUE(IsRRN(rrn) && rrn != BlankRRN) << rrn.toStdString();
  // The number appears twice in the text, and a single arg call fills both places marked %1.
  const QString message =
      QStringLiteral("The EPC with RRN %1 was sent to Veltrane, but the connection closed before "
                     "Veltrane answered. It may have reached the register: check the register "
                     "for RRN %1 before lodging again.")
          .arg(rrn);
  EXPECT_EQ(FPrompts.Texts(), QStringList{message});
  EXPECT_EQ(EpcFieldInteger(Field("Status")), 12);
  EXPECT_EQ(EpcFieldText(Field("UploadResultText")), message);
  // The number the register may hold stays where the assessor looks for it.
  EXPECT_EQ(D().EPCReferenceNumber, rrn);
  EXPECT_FALSE(D().SAP_Data()->FileHasBeenSubmittedForEPC);
  // The dwelling now holds a new number, so the project has to be saved even though it does not
  // count as submitted.
  EXPECT_EQ(FMarkedChanged, 1);
  EXPECT_EQ(FProgress.last(), "XML Submission / Result - No reply");
}

TEST_F(EpcLodgementTest, AnotherSchemeGetsNoNumberAndTheRecordIsDeleted) {
  if (!UseServices())
    GTEST_SKIP() << "TLS is not available here";
  QelSettings().Assessor.AssessorSchemeName = "Another Scheme";
  EXPECT_FALSE(Lodge());
  EXPECT_EQ(FPrompts.Texts(), QStringList{"An error (-1) occured obtaining the RRN"});
  // The id shows that a record had been made, and the next line shows that it was deleted again
  // once no number could be obtained.
  EXPECT_GT(FEpcId, 0);
  EXPECT_FALSE(TEpcDatabase().RecordExists(FEpcId));
  // The number is obtained before any service is called, so a failure there must send nothing.
  EXPECT_TRUE(FServer.Requests().isEmpty());
  EXPECT_EQ(FProgress.mid(FProgress.size() - 2),
            (QStringList{"EPC Database / Deleting record....", "Finished / All done."}));
}

TEST_F(EpcLodgementTest, AnUnusableUprnStopsWithTheGeneratorsError) {
  if (!UseServices())
    GTEST_SKIP() << "TLS is not available here";
  // The letter among the digits gets past the checks before lodging, which only look for a missing
  // or blank number, and is first refused when the reference number is generated.
  D().UPRN = "UPRN-01234X6789";
  EXPECT_THROW(Lodge(), TQEL_GenerateRRN_Exception);
  // Readable because the id is handed over even when Lodge raises. Unlike with another scheme, the
  // record stays, with its first status and the blank number.
  EXPECT_EQ(EpcFieldInteger(Field("Status")), 1);
  EXPECT_EQ(EpcFieldText(Field("EPCReferenceNumber")), BlankRRN);
  EXPECT_EQ(D().EPCReferenceNumber, BlankRRN);
  EXPECT_TRUE(FServer.Requests().isEmpty());
}

TEST_F(EpcLodgementTest, TrainingKeepsTheNumberAndXmlButHasNoLodgement) {
  if (!UseServices())
    GTEST_SKIP() << "TLS is not available here";
  QelSettings().EPC_API_Selection = EpcTraining;
  // Only the calculation gets a reply, as the training selection raises before anything is
  // uploaded.
  FServer.Enqueue(Reply(200, CalculatedXml().toUtf8()));
  // Written as try and catch so that the message can be checked too. Reaching the line after Lodge
  // counts as a failure.
  try {
    Lodge();
    ADD_FAILURE() << "no error raised";
  } catch (const EServiceCallError &e) {
    EXPECT_EQ(e.Message(), "NO SAP10 API for training");
  }
  EXPECT_TRUE(TQelFilenames::EPCDatabaseFileName().endsWith("QEL_EPCS_Test_SAP10.sqlite"));
  // The number and the document are written to the record before the upload step, so they survive
  // the error raised there, while the dwelling keeps the blank number.
  EXPECT_EQ(EpcFieldText(Field("SAP05-ReportXML")), CalculatedXml());
  EXPECT_TRUE(IsRRN(EpcFieldText(Field("EPCReferenceNumber"))));
  EXPECT_NE(EpcFieldText(Field("EPCReferenceNumber")), BlankRRN);
  EXPECT_EQ(EpcFieldInteger(Field("Status")), 1);
  EXPECT_EQ(D().EPCReferenceNumber, BlankRRN);
  EXPECT_FALSE(D().SAP_Data()->FileHasBeenSubmittedForEPC);
  EXPECT_EQ(FServer.Requests().size(), 1);
}

TEST_F(EpcLodgementTest, LiveAsksTheChargeQuestionAndNoStopsBeforeAnyRecord) {
  if (!UseServices())
    GTEST_SKIP() << "TLS is not available here";
  QelSettings().EPC_API_Selection = EpcLive;
  // The answer has to be queued before Lodge, which asks the question while it runs.
  FPrompts.QueueAnswer(pbNo);
  EXPECT_FALSE(Lodge());
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_TRUE(FPrompts.Entries()[0].question);
  EXPECT_EQ(FPrompts.Entries()[0].text,
            "Submitting a request for an EPC will cause your account to be charged. Are you sure "
            "you want to continue?");
  EXPECT_EQ(FEpcId, 0);
  // Not even an empty database file may be left behind, so the question has to come before the
  // database is opened.
  EXPECT_FALSE(QFile::exists(TQelFilenames::EPCDatabaseFileName()));
  EXPECT_TRUE(FServer.Requests().isEmpty());

  // Yes lodges with the live server, in the live file.
  FPrompts.QueueAnswer(pbYes);
  EnqueueLodgement(200, "200: Lodged");
  EXPECT_TRUE(Lodge());
  // The live selection changes both the upload address and the database file; the next line checks
  // the file.
  EXPECT_EQ(BodiesTo("/lodge-live/").size(), 1);
  EXPECT_TRUE(TQelFilenames::EPCDatabaseFileName().endsWith("QEL_EPCS_SAP10.sqlite"));
  EXPECT_EQ(EpcFieldInteger(Field("Status")), 11);
}

TEST_F(EpcLodgementTest, FailedChecksStopBeforeAnyRecord) {
  // No services are set up here, because the failed check ends the lodgement before it needs the
  // network or the database.
  D().LocationInCountry = 0;
  EXPECT_FALSE(Lodge());
  EXPECT_EQ(FPrompts.Texts(),
            QStringList{"Please select a \"Location\" on the Project Information dialogue."});
  EXPECT_EQ(FEpcId, 0);
  EXPECT_FALSE(QFile::exists(TQelFilenames::EPCDatabaseFileName()));
}
