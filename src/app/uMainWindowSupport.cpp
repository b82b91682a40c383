// The main window's support request and competent-member choice, and what the program
// registers for the support requests of the other windows.

#include "uMainWindowSupport.h"

#include "SendToMantis.h"
#include "uBuilding.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uQEL_SAP10.h"
#include "uQelMadexceptSupportFile.h"
#include "uQelSingle.h"
#include "uSingle.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReportItems.h"
#include "udmUvalueCompetentMembers.h"
#include "ufrmCheckInternet.h"
#include "ufrmCompliance.h"
#include "ufrmMantisSupportRequest.h"
#include "ufrmUvalueCompetentMemberSelection.h"
#include "ufrmWorksheets.h"

#include <QAction>

namespace {

// Passes on the null of FindInstance while there is no application singleton, so callers check the
// result before they use it.
TdmUvalueCompetentMembers *LiveCompetentMembers() {
  auto *qel = static_cast<TQelSingle *>(TSingleton::FindInstance(typeid(TQelSingle)));
  return qel ? qel->UvalueCompetentMembers() : nullptr;
}

} // namespace

// Installs callbacks that look their data up when called and not now, so the singleton need not
// exist yet. UnregisterSupportRequests is the counterpart.
void RegisterSupportRequests(std::function<QWidget *()> Parent) {
  RegisterCompetentMembersHooks();
  // The selection is looked up anew at each call, so a report follows a later choice. No singleton
  // and no selected member both give nullopt.
  SetSelectedCompetentMemberAccessor([]() -> std::optional<TReportCompetentMember> {
    TdmUvalueCompetentMembers *members = LiveCompetentMembers();
    const TUvalueComnpetentMember *m = members ? members->GetSelectedMember() : nullptr;
    if (!m)
      return std::nullopt;
    return TReportCompetentMember{m->FId, m->FMembershipNumber, m->FName};
  });
  // Parent is moved into the hook here, so nothing below may use it.
  RegisterCrashReportHook(std::move(Parent));
  // The main window's fields of every crash report.
  CrashReportAdditionalFields() = {{QStringLiteral("Test Item"), QStringLiteral("Test Value")},
                                   {QStringLiteral("Test Item1"), QStringLiteral("Test Value1")}};
  // The inner lambda captures Messages by reference and is therefore usable only while this call
  // runs; it must not be stored for later.
  CheckInternetSeams().SendSupportRequest = [](QWidget *Owner, const QStringList &Messages) {
    RunSupportRequest(Owner, QStringLiteral("SAP10 Support Request - Internet Check"), QString(),
                      [&Messages](TMantisSend &Send) {
                        Send.AddTextFileFromStringList(QStringLiteral("CheckInternetMessages.txt"),
                                                       Messages);
                      });
  };
}

// The crash report hook holds the Parent function given at registration, so this has to run while
// whatever that function refers to still exists.
void UnregisterSupportRequests() {
  CheckInternetSeams().SendSupportRequest = nullptr;
  UnregisterCrashReportHook();
  CrashReportAdditionalFields().clear();
  SetSelectedCompetentMemberAccessor(nullptr);
}

// The lambda collects the attachments from the window's state at the time it is called. Each block
// adds its part only when there is something to send, so a request made with nothing calculated or
// opened carries no empty files.
void TQEL_DESIGNER_10_MAIN::actSendSupportRequestExecute() {
  RunSupportRequest(
      this, QStringLiteral("SAP10 Support Request"), QString(), [this](TMantisSend &s) {
        if (!FCalcResults.isEmpty()) {
          s.AddTextFileFromString(QStringLiteral("ReceivedFromCalcAPI.xml"), FCalcResults);
          s.FDetails << QStringLiteral("Calc API Response Code %1").arg(FCalcResponseCode);
        }
        if (!FExceptionMsg.isEmpty())
          s.AddTextFileFromString(QStringLiteral("ReceivedFromCalcExceptionMsg.txt"),
                                  FExceptionMsg);
        // Codes 0 and 200 add nothing. A 500, for example, attaches the XML sent and the answer
        // received, and notes the code in the details. The null test comes first because the
        // worksheet window may not exist.
        if (FfrmWorksheets && FfrmWorksheets->ApiResponseCode() != 0 &&
            FfrmWorksheets->ApiResponseCode() != 200) {
          s.AddTextFileFromString(QStringLiteral("SentToWorkSheetAPI.xml"),
                                  FfrmWorksheets->XMLSent());
          s.AddTextFileFromString(QStringLiteral("ReceivedFromWorkSheetAPI.xml"),
                                  FfrmWorksheets->WorksheetJsonApiResults());
          s.FDetails << QStringLiteral("Worksheet API Response Code %1")
                            .arg(FfrmWorksheets->ApiResponseCode());
        }
        // The same rule as for the worksheet: only a code other than 0 and 200 attaches files.
        if (FfrmCompliance && FfrmCompliance->ApiResponseCode() != 0 &&
            FfrmCompliance->ApiResponseCode() != 200) {
          s.AddTextFileFromString(QStringLiteral("SentToComplianceAPI.xml"),
                                  FfrmCompliance->CalcResults());
          s.AddTextFileFromString(QStringLiteral("ReceivedFromComoplianceError.txt"),
                                  FfrmCompliance->ReceivedFromComplianceError());
          s.FDetails << QStringLiteral("Compliance API Response Code %1")
                            .arg(FfrmCompliance->ApiResponseCode());
        }
        if (!FCurrentDwelling.isEmpty()) {
          // The XML is attached only for a project with unsaved changes and a current dwelling.
          // BuildDwellingXml here fills its argument, unlike the seam of the same name, which
          // takes a dwelling and returns the text.
          if (CurrentProject && CurrentProject->Dirty() && FQelSingle &&
              FQelSingle->QelSAP10()->Current_SAP_10_Dwelling()) {
            QString xml;
            BuildDwellingXml(xml);
            s.AddTextFileFromString(QStringLiteral("Edited.xml"), xml);
          }
          // Stands outside the inner condition, so the dwelling is named even when no XML goes
          // with it.
          s.FDetails << QStringLiteral("Current Dwelling - %1").arg(FCurrentDwelling);
        }
        if (!FCurrentConstruction.isEmpty())
          s.FDetails << QStringLiteral("Current Construction - %1").arg(FCurrentConstruction);
      });
}

void TQEL_DESIGNER_10_MAIN::actSelectUvalueCompetentMemberExecute() {
  TfrmUvalueCompetentMemberSelection dialog(this);
  dialog.exec();
}
