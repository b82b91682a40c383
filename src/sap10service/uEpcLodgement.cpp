/*
 * Decides whether a SAP 10 dwelling may be lodged, then runs the lodgement as one sequence.
 * LodgeEPC wraps Lodge: the steps set FEpcId and FMayBeLodged, and the wrapper reads both
 * afterwards to decide whether the dwelling's RRN goes back to blank. The number is held by the
 * dwelling and by its static and dynamic EPC records, which must agree once it is assigned. The
 * database record is updated as the steps proceed, so it shows how far an attempt came.
 * LodgementCheckOnShow stands apart: Lodge does not repeat its date, country, anomaly and
 * unsaved-change checks.
 */
#include "uEpcLodgement.h"

#include "OlderCalcHelpers.h"
#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "Sap_VarFileSize.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uEpcCleanup.h"
#include "uEpcDatabase.h"
#include "uEpcExternalDefinitions.h"
#include "uGenerateRRN.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSap10CalcClient.h"
#include "uSchemeService.h"
#include "uXML_SAP10_Generation.h"

#include <QCoreApplication>

namespace {

const char *const CountryNotAvailable =
    "EPC submissions are not available for your selected country.";
const char *const ScotlandBlankUPRN = "UPRN-0000000000";
const char *const CalcFailedText = "EPC Calc request failed. Send support request.";
// GenerateRRN appends this as text, so it has to stay a single digit for the RRN to keep its
// length.
constexpr int LodgementReportType = 3;
// 730.5 days; a TDateTime counts in days, so it can be subtracted from Now() directly.
constexpr double DaysInTwoYears = 2 * 365.25;

// A stored value outside the enum falls back to live, which is also the selection that asks the
// user to confirm the charge.
int CurrentSelection() {
  const int s = QelSettings().EPC_API_Selection;
  return s >= 0 && s < SapEnumCount<TEPC_API_Selection> ? s : int(EpcLive);
}

bool SchemeIsVeltrane() {
  return GetAccreditationSchemeID(QelSettings().Assessor.AssessorSchemeName) == id_Veltrane;
}

// The code of a disclosure "code|English|Welsh"; 0 when it has none.
int DisclosureCode(const QString &Disclosure) {
  // "3|English|Welsh" gives "3" and so 3. Text without a bar is taken whole, and text that is not
  // a number gives 0, which the caller treats as no disclosure.
  bool ok = false;
  const int code = Disclosure.section(QLatin1Char('|'), 0, 0).trimmed().toInt(&ok);
  return ok ? code : 0;
}

} // namespace

QStringList LodgementCheckOnShow(const TEpcLodgementContext &Context) {
  QStringList errors;
  const TSAP_10_Dwelling *d = Context.Dwelling;
  // Returns at once because every later check reads the dwelling; from there on the checks add up,
  // so the user sees all the reasons together.
  if (!d) {
    errors << QStringLiteral("There is no SAP 10 dwelling to lodge.");
    return errors;
  }
  const double application = d->SAP_Data()->ApplicationDate;
  // Read once, so both date checks compare with the same moment. An application date exactly 730.5
  // days old is already refused.
  const double now = Now();
  if (application > now)
    errors << QStringLiteral("The application date cannot be in the future.");
  if (application <= now - DaysInTwoYears)
    errors << QStringLiteral("The application date cannot be more than 2 years ago.");
  // The two country tests are chained so that the same message appears at most once. Scotland
  // passes only when the assessor belongs to the one scheme tested here.
  if (d->Country != id_England && d->Country != id_Scotland && d->Country != id_Wales)
    errors << QString::fromLatin1(CountryNotAvailable);
  else if (d->Country == id_Scotland && !SchemeIsVeltrane())
    errors << QString::fromLatin1(CountryNotAvailable);
  // Only the value 1 is refused here; a project type that was never chosen (below 1) is caught by
  // LodgementCheckBeforeLodging.
  if (d->XMLSAPDataTypeInt == 1)
    errors << QStringLiteral("Lodgements cannot be made for \"New dwelling as designed\"; change "
                             "the Project Type in the Project Information dialogue.");
  if (Context.AnomaliesCount > 0)
    errors << QStringLiteral(
        "There is one or more anomaly, which need to be corrected before submission.");
  if (Context.ProjectChanged)
    errors << QStringLiteral("You need to save the project before requesting an EPC.");
  return errors;
}

bool LodgementCheckBeforeLodging(const TSAP_10_Dwelling &Dwelling, QStringList *Failures) {
  QStringList failed;
  const QString disclosure = Dwelling.ProjectAssessorCompanyRelatedPartDisclosure();
  // Two conditions share one message: a missing or non-positive disclosure code, and an empty
  // revision number of the external definitions in the assessor's settings.
  if (DisclosureCode(disclosure) <= 0 ||
      QelSettings().Assessor.ExternalDefinitionsRevisionNumber.trimmed().isEmpty())
    failed << QStringLiteral(
        "You need to selet a \"Related party disclosure\" under \"Project Information\"");
  const QString uprn = Dwelling.UPRN.trimmed();
  if (uprn.isEmpty() ||
      (Dwelling.Country == id_Scotland && uprn == QLatin1String(ScotlandBlankUPRN)))
    failed << QStringLiteral(
        "You need to obtain a UPRN for this dwelling in the \"Project Information\" dialog");
  if (Dwelling.LocationInCountry < 1)
    failed << QStringLiteral("Please select a \"Location\" on the Project Information dialogue.");
  if (Dwelling.XMLSAPDataTypeInt < 1)
    failed << QStringLiteral(
        "Please select a \"Project type\" on the Project Information dialogue.");
  if (!IsLocationInCountry(Dwelling.Country, Dwelling.LocationInCountry))
    failed << QStringLiteral(
        "Your building country and location (in \"Project Information\") do not match.");
  // QuietMode silences the messages; the checks themselves always decide.
  if (!QuietMode)
    for (const QString &text : failed)
      PromptInformation(text);
  // The caller's list is replaced, not extended, and it is filled in QuietMode too. Null is
  // allowed when only the verdict is wanted.
  if (Failures)
    *Failures = failed;
  return failed.isEmpty();
}

QString CleanXML(const QString &Xml) {
  return TEpcCleanup(Xml).GetUpdatedXML();
}

TEpcLodgement::TEpcLodgement(TEpcLodgementContext Context) : FContext(std::move(Context)) {}

void TEpcLodgement::Progress(const QString &Title, const QString &Text) const {
  if (FContext.AddProgress)
    FContext.AddProgress(Title, Text);
}

// Needs a dwelling, which LodgeEPC has checked before it can get here. All three copies are reset
// together, so none still shows a number that the others have lost.
void TEpcLodgement::RestoreBlankRRN() {
  TSAP_10_Dwelling &d = *FContext.Dwelling;
  TSAP_Data &s = *d.SAP_Data();
  d.EPCReferenceNumber = QString::fromLatin1(BlankRRN);
  s.StaticEPCRecord.EPCReferenceNumber = d.EPCReferenceNumber;
  s.DynamicEPCRecord.EPCReferenceNumber = d.EPCReferenceNumber;
}

bool TEpcLodgement::LodgeEPC() {
  // Both fields are cleared for each run, since the clean-up below relies on them. FEpcId stays 0
  // until a record is appended, so a declined question or a failed check leaves the dwelling's
  // earlier RRN untouched.
  FEpcId = 0;
  FMayBeLodged = false;
  if (!FContext.Dwelling)
    return false;
  bool lodged = false;
  try {
    lodged = Lodge();
  } catch (...) {
    // A number only stands in the dwelling once it was lodged.
    if (FEpcId != 0)
      RestoreBlankRRN();
    throw;
  }
  // A refused or abandoned attempt blanks the number, except when the upload went out unanswered:
  // there FMayBeLodged keeps it in place.
  if (!lodged && FEpcId != 0 && !FMayBeLodged)
    RestoreBlankRRN();
  return lodged;
}

bool TEpcLodgement::Lodge() {
  TSAP_10_Dwelling &d = *FContext.Dwelling;
  TSAP_Data &s = *d.SAP_Data();
  // Read once, so the question, the generated document and the upload all use the same selection
  // even if the setting changes meanwhile.
  const auto selection = TEPC_API_Selection(CurrentSelection());

  // 1. Only the live selection costs the assessor money.
  if (selection == EpcLive &&
      PromptQuestion(QStringLiteral("Submitting a request for an EPC will cause your account to be "
                                    "charged. Are you sure you want to continue?"),
                     pbYes | pbNo, pbNo) != pbYes)
    return false;

  // 2. The checks.
  TEpcExternalDefinitions::Instance().LoadRelatedPartyDisclosures();
  // No record exists yet, so leaving here needs no clean-up.
  if (!LodgementCheckBeforeLodging(d))
    return false;

  // 3.-4. The database of the selection in force.
  const QString databaseFile = TQelFilenames::EPCDatabaseFileName();
  CheckEPCDatabaseSize(databaseFile);
  const QString dbTitle = QStringLiteral("EPC Database");
  Progress(dbTitle, QStringLiteral("Connecting to EPC database..."));
  TEpcDatabase db(databaseFile);
  Progress(dbTitle, QStringLiteral("Connected."));
  Progress(dbTitle, QStringLiteral("Table opened."));

  // 5.-6. The record of this attempt.
  const int scheme = GetAccreditationSchemeID(QelSettings().Assessor.AssessorSchemeName);
  // Blanked before EPCRecordColumns reads the dwelling, so that a number from an earlier lodgement
  // is not there to be picked up for the new attempt.
  d.EPCReferenceNumber = QString::fromLatin1(BlankRRN);
  TEpcColumnValues values = {{"UPRN", d.UPRN},
                             {"DwellingNameWithinQDPProject", d.BuildingDescription},
                             {"QEL_QDPFileName", FContext.ProjectFileName},
                             {"ApprovalCompanyID", scheme}};
  values += EPCRecordColumns(d);
  Progress(dbTitle, QStringLiteral("Record added."));
  Progress(dbTitle, QStringLiteral("Posting data..."));
  // From here on FEpcId is not 0, and any failure makes LodgeEPC restore the blank RRN.
  FEpcId = db.AppendRecord(values);
  Progress(dbTitle, QStringLiteral("Data posted."));

  // 7. The certificate as recorded.
  s.StaticEPCRecord = EPCRecord{};
  db.LoadEPCRecord(FEpcId, s.StaticEPCRecord);
  s.StaticEPCRecord.EPCRecordAssessorCompanyRelatedPartDisclosure =
      d.ProjectAssessorCompanyRelatedPartDisclosure();
  s.DynamicEPCRecord.EPCRecordAssessorCompanyRelatedPartDisclosure =
      d.ProjectAssessorCompanyRelatedPartDisclosure();

  // 8. The report reference number.
  Progress(dbTitle, QStringLiteral("Obtaining RRN..."));
  QString rrn;
  // Stays -1 when the assessor's scheme is not the one served here; 0 in the message means the
  // generator ran but gave no number.
  int rrnError = -1;
  if (scheme == id_Veltrane) {
    // The UPRN is trimmed because the generator counts characters and refuses blanks. The -1 asks
    // for a random part to be drawn.
    TGenerateRRN::GenerateRRN(d.UPRN.trimmed(), LodgementReportType, s.ApplicationDate, -1, rrn);
    rrnError = 0;
  }
  if (scheme != id_Veltrane || rrn.trimmed().isEmpty()) {
    PromptError(QStringLiteral("An error (%1) occured obtaining the RRN").arg(rrnError));
    // 15. Nothing to track without a number.
    Progress(dbTitle, QStringLiteral("Deleting record...."));
    // FEpcId keeps the deleted record's number, and being non-zero it still makes LodgeEPC blank
    // the dwelling.
    db.DeleteRecord(FEpcId);
    Progress(QStringLiteral("Finished"), QStringLiteral("All done."));
    return false;
  }

  // 9.-10. The number in the dwelling, its records and the database.
  d.EPCReferenceNumber = rrn;
  // All copies are set before the XML is generated, as the writer is handed this dwelling.
  s.StaticEPCRecord.EPCReferenceNumber = rrn;
  s.DynamicEPCRecord.EPCReferenceNumber = rrn;
  Progress(dbTitle, QStringLiteral("RRN OK. ") + rrn);
  Progress(dbTitle, QStringLiteral("Storing..."));
  // Stored before the calculation and the upload, so the record keeps the number whatever becomes
  // of them.
  db.UpdateRecord(FEpcId, {{"EPCReferenceNumber", rrn}});

  // 11. The document, with the number just assigned.
  Progress(dbTitle, QStringLiteral("Building XML submission..."));
  TXML_SAP10_Generation writer;
  const QByteArray document = writer.Generate_10_XML(FEpcId, selection, false, false, false, false,
                                                     false, scheme, QString(), &d);

  // 12. The service calculates the ratings of the cleaned document.
  Progress(QStringLiteral("EPC Request"), QStringLiteral("Retrieving EPC XML..."));
  // Mode 1 selects the ratings calculation. The reply is empty when there is no internet or the
  // service answers with an HTTP error; a service that cannot be reached raises instead and leaves
  // through LodgeEPC.
  const QString calculated = CallCalculationApiAndWait(CleanXML(QString::fromUtf8(document)), 1);
  const QString submission = QStringLiteral("XML Submission");
  if (calculated.isEmpty()) {
    Progress(QStringLiteral("EPC Calc Request Failed"), QStringLiteral("Check Log..."));
    db.UpdateRecord(FEpcId, {{"UploadResultText", QString::fromLatin1(CalcFailedText)}});
    Progress(submission, QStringLiteral("Uploading XML..."));
    PromptError(QString::fromLatin1(CalcFailedText));
    return false;
  }
  Progress(submission, QStringLiteral("Saving final XML..."));
  // Saved before the upload, so the record holds exactly the text that is sent.
  db.UpdateRecord(FEpcId, {{"SAP05-ReportXML", calculated}});

  // 13. The upload.
  Progress(submission, QStringLiteral("Uploading XML..."));
  Progress(submission, QStringLiteral("Posting XML..."));
  // Lets the progress lines be painted before the upload. User input is held back, so a click
  // cannot start something else in the middle of the sequence.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  QString reply;
  int status = 0;
  try {
    status = DirectLodgeSAP10EPC(calculated, selection, reply);
  } catch (const EServiceCallNoReply &) {
    // The register may have taken it: the number stays with the dwelling and the record, so the
    // assessor can look it up, and is not lodged a second time unawares.
    FMayBeLodged = true;
    const QString text =
        QStringLiteral("The EPC with RRN %1 was sent to Veltrane, but the connection closed "
                       "before Veltrane answered. It may have reached the register: check the "
                       "register for RRN %1 before lodging again.")
            .arg(rrn);
    // No UploadResultID is written, because no status came back. The record is updated before the
    // message box opens.
    db.UpdateRecord(FEpcId, {{"Status", EpcStatusUploadFailed}, {"UploadResultText", text}});
    Progress(submission, QStringLiteral("Result - No reply"));
    // Marks the project as needing a save, so the number that may be on the register is not lost
    // on closing.
    if (FContext.MarkProjectChanged)
      FContext.MarkProjectChanged();
    PromptError(text);
    return false;
  }

  // 14. The outcome.
  const bool accepted = IsHttpOK(status) && reply.contains(QLatin1String("200:"));
  db.UpdateRecord(FEpcId, {{"Status", accepted ? EpcStatusLodged : EpcStatusUploadFailed},
                           {"UploadResultID", status},
                           {"UploadResultText", reply.isEmpty() ? QStringLiteral("None") : reply}});
  if (accepted) {
    Progress(submission, QStringLiteral("Result - OK"));
    s.FileHasBeenSubmittedForEPC = true;
    if (FContext.MarkProjectChanged)
      FContext.MarkProjectChanged();
    PromptInformation(QString::fromUtf8(
        "Your EPC has been submitted to Veltrane successfully. You can track it\u2019s progress "
        "from the EPC Manager."));
    return true;
  }
  Progress(submission, QStringLiteral("Result - Failed"));
  PromptError(QStringLiteral("Upload to Veltrane failed - Code was %1 Messsage was %2")
                  .arg(status)
                  .arg(reply));
  // LodgeEPC now blanks the dwelling's number, while the database record keeps the RRN, the status
  // and the reply.
  return false;
}
