// The calculation road of the main window: after an accepted edit the dwelling is validated and
// marked as needing a calculation (or calculated at once with automatic calculation on); the
// calculation builds the XML, hands it to the calculation client, and the listener stores the
// reply in the dwelling's result record and shows the calculate and failure panels.

#include "SAP_10_Data.h"
#include "Sap_VarLookups.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uCalcItem.h"
#include "uComplianceXML.h"
#include "uContainment.h"
#include "uEpcCleanup.h"
#include "uFrameSAP10Controls.h"
#include "uFrameSAP10Values.h"
#include "uMessages.h"
#include "uPromptService.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uSap10CalcClient.h"
#include "uUvalueAndSAPProject.h"
#include "uXML_SAP10_Generation.h"
#include "udmQelLogging.h"
#include "uframeTestOptions.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTreeWidgetItemIterator>
#include <exception>

namespace {

// Turns the open dwelling into calculation XML, sends it off and reflects each calculation message
// in the window. After an edit, ValidateCurrentDwelling and then RecalculateStep run; the latter's
// cmsCalcNeeded message marks the old result as outdated. Calculate does the sending, and
// CalculateUpdateMessageListener handles start, success and failure. The finding count in
// FAnomaliesSingle gates both the automatic and the button route, so validation has to come before
// RecalculateStep. FCalcAwaitingEnd links the listener with Calculate, which reads it to learn
// whether a started call has had its end message.
TCalcItem *CalcItemOf(TSAP_10_Dwelling *Dwelling) {
  return Dwelling ? Dwelling->SAP_10_Data()->CalcItem() : nullptr;
}

const char *const CalculateNeededStyle = "background: lime; font-weight: bold; padding: 6px 18px;";
const char *const CalculateIdleStyle = "font-weight: bold; padding: 6px 18px;";

} // namespace

// Returns the number of findings and also stores it in the dwelling's calc item. Without an open
// dwelling or a validator it returns 0, so 0 can also mean that nothing was checked.
int TQEL_DESIGNER_10_MAIN::ValidateCurrentDwelling() {
  TSAP_10_Dwelling *d = FQelSingle ? FQelSingle->QelSAP10()->Current_SAP_10_Dwelling() : nullptr;
  if (!d || !FAnomaliesSingle)
    return 0;
  // The validator is shared between dwellings, so it is pointed at the current one before it runs
  // and before its count is read.
  FAnomaliesSingle->SetSAP_10_Dwelling(d);
  FAnomaliesSingle->Validate();
  const int count = FAnomaliesSingle->AnomaliesCount();
  if (TCalcItem *item = CalcItemOf(d))
    item->SetAnomalies(count);
  return count;
}

// Uses the count left by the last validation and does not validate again. The message is sent even
// when findings remain or no dwelling is open.
void TQEL_DESIGNER_10_MAIN::RecalculateStep() {
  TSAP_10_Dwelling *d = FQelSingle ? FQelSingle->QelSAP10()->Current_SAP_10_Dwelling() : nullptr;
  const int findings = FAnomaliesSingle ? FAnomaliesSingle->AnomaliesCount() : 0;
  if (TCalcItem *item = CalcItemOf(d))
    item->SetAnomalies(findings);
  TMessageManager::DefaultManager().SendMessage(
      TCalculateMessage(0, QString(), QString(), cmsCalcNeeded, QString()));
  // With automatic calculation on, 0 findings lead straight to a calculation; with 2 findings only
  // the message above goes out.
  if (d && FQelSingle->QelSAP10()->AutoCalculate() && findings == 0)
    pnlCalculateBtnClick();
}

// Stricter than RecalculateStep about a missing validator: there it counts as 0 findings, here it
// stops the calculation.
void TQEL_DESIGNER_10_MAIN::pnlCalculateBtnClick() {
  if (FAnomaliesSingle && FAnomaliesSingle->AnomaliesCount() == 0)
    Calculate();
}

void TQEL_DESIGNER_10_MAIN::pnlCalcFailedClick() {
  QAction *support = Action(QStringLiteral("actSendSupportRequest"));
  if (support && support->isEnabled())
    support->trigger();
}

// Throws when no dwelling is open and leaves Xml untouched. FQelSingle must already exist;
// Calculate checks both before it comes here.
void TQEL_DESIGNER_10_MAIN::BuildDwellingXml(QString &Xml) {
  TSAP_10_Dwelling *d = FQelSingle->QelSAP10()->Current_SAP_10_Dwelling();
  if (!d)
    throw std::runtime_error("No SAP 10 dwelling is open");
  TXML_SAP10_Generation writer;
  const int scheme = GetAccreditationSchemeID(QelSettings().Assessor.AssessorSchemeName);
  Xml = QString::fromUtf8(writer.Generate_10_XML(-1, EpcDevelopment, true, true, false, false,
                                                 false, scheme, QString(), d));
}

QString TQEL_DESIGNER_10_MAIN::ToComplianceXml(const QString &Xml) {
  return TComplianceXML(Xml).GetComplianceXML();
}

QString TQEL_DESIGNER_10_MAIN::ToCleanEpcXml(const QString &Xml) {
  return TEpcCleanup(Xml).GetUpdatedXML();
}

// A cancelled call ends here with a prompt, while any other standard exception is passed on to the
// caller.
void TQEL_DESIGNER_10_MAIN::Calculate() {
  TSAP_10_Dwelling *d = FQelSingle ? FQelSingle->QelSAP10()->Current_SAP_10_Dwelling() : nullptr;
  if (!d)
    return;
  // Lets waiting repaints and other events run before the long work starts. Clicks and key presses
  // stay queued, so they cannot start another command at this point.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The destructor runs on every way out, including a cancelled call and an exception from
  // building the XML. Qt stacks override cursors, so one missed restore would leave the wait
  // cursor on.
  struct TRestore {
    TQEL_DESIGNER_10_MAIN *W;
    ~TRestore() {
      QApplication::restoreOverrideCursor();
      W->UpdateActionStates();
    }
  } restore{this};

  QString xml;
  BuildDwellingXml(xml);
  // A Scottish SAP 10.2 dwelling is calculated as the limiting-values frame's choice shows.
  const bool scottishCompliance = FFrameSAP10Values && FFrameSAP10Values->IsScottishCompliance();
  quint8 mode = 0;
  // A SAP 10.2 dwelling in Scotland without the compliance choice gets the cleaned EPC XML and
  // mode 1. The same dwelling as SAP 10.3, or one in another country, gets the compliance XML and
  // keeps mode 0.
  if (d->SAP_10_Data()->SAP10_Version == SAP_10_3 || d->Country != id_Scotland ||
      scottishCompliance)
    xml = ToComplianceXml(xml);
  else {
    xml = ToCleanEpcXml(xml);
    mode = 1;
  }
  // Cleared before the call so that a value left by an earlier one cannot cause a failure message
  // below.
  FCalcAwaitingEnd = false;
  try {
    // Waits under the modal wait window (uSchemeService.h): nothing can be edited meanwhile.
    CallCalculationApi(xml, mode);
  } catch (const EServiceCallCancelled &) {
    // The client has put every window back to the dwelling as it was.
    PromptInformation(QStringLiteral("The calculation was cancelled; the dwelling and its "
                                     "results are as they were."));
    return;
  } catch (const std::exception &e) {
    // No window may stay "Calculating..." after a call that ended without a verdict.
    if (FCalcAwaitingEnd)
      TMessageManager::DefaultManager().SendMessage(
          TCalculateMessage(0, QString(), xml, cmsFinishedFailed, QString::fromUtf8(e.what())));
    // The failure message above is skipped when no start was announced or an end message has
    // already arrived. The exception goes on to the caller in either case.
    throw;
  }
}

void TQEL_DESIGNER_10_MAIN::MarkCalculationNeeded() {
  FpnlCalculateBtn->setStyleSheet(QString::fromLatin1(CalculateNeededStyle));
  FpnlCalcFailed->hide();
}

// Each message first resets the panels, both result actions and the exception text, and its status
// then turns on what applies. Nothing shown for the previous calculation can linger that way.
void TQEL_DESIGNER_10_MAIN::CalculateUpdateMessageListener(const TCalculateMessage &Message) {
  FpnlCalculateBtn->hide();
  FpnlCalcFailed->hide();
  SetRule(Action("actShowWorksheets"), false);
  SetRule(Action("actShowCompliance"), false);
  FExceptionMsg.clear();
  FCalcResponseCode = Message.ApiResponseCode();
  FCalcResults = Message.CalcResults();
  // Only a start message sets the flag; any other status clears it.
  FCalcAwaitingEnd = Message.CalcMessageStatus() == cmsCalcStarted;

  TSAP_10_Dwelling *d = FQelSingle ? FQelSingle->QelSAP10()->Current_SAP_10_Dwelling() : nullptr;
  TCalcItem *item = CalcItemOf(d);
  const bool autoCalculate = FQelSingle && FQelSingle->QelSAP10()->AutoCalculate();
  // Shared by a reported failure and an unreadable reply. Clearing the item keeps an older result
  // from standing beside the failure panel.
  auto showFailure = [this, item](const QString &Text) {
    FpnlCalculateBtn->setStyleSheet(QString::fromLatin1(CalculateIdleStyle));
    FpnlCalcFailed->setText(Text);
    FpnlCalcFailed->show();
    if (item)
      item->Clear();
  };
  switch (Message.CalcMessageStatus()) {
  case cmsCalcNeeded:
    if (!FAnomaliesSingle || FAnomaliesSingle->AnomaliesCount() == 0) {
      MarkCalculationNeeded();
      // With automatic calculation on the button stays hidden, since RecalculateStep starts the
      // calculation itself.
      FpnlCalculateBtn->setVisible(!autoCalculate);
      if (QelSettings().SAPManualTestMode && FCards->currentWidget() == FCardSAP10Dwelling)
        Contain(QStringLiteral("RefreshCompare"), [this] { FframeTestOptions->RefreshCompare(); });
    }
    if (item) {
      item->SetAnomalies(FAnomaliesSingle ? FAnomaliesSingle->AnomaliesCount() : 0);
      item->Clear();
    }
    // The last finding cleared in the editor makes Calculate available at once.
    SetRule(Action("actCalculate"), !FAnomaliesSingle || FAnomaliesSingle->AnomaliesCount() == 0);
    break;
  case cmsCalcStarted:
    break;
  case cmsFinishedOK:
    FpnlCalculateBtn->setVisible(!autoCalculate);
    FpnlCalculateBtn->setStyleSheet(QString::fromLatin1(CalculateIdleStyle));
    SetRule(Action("actShowWorksheets"), true);
    SetRule(Action("actShowCompliance"), true);
    if (item) {
      try {
        item->SetCalcResults(Message.CalcResults());
      } catch (const ECalcResultsParse &e) {
        // A reply that is not XML is a failed calculation, not a result.
        FExceptionMsg = QString::fromUtf8(e.what());
        LogEvent(QStringLiteral("Calculation reply not readable"), FExceptionMsg, eltError);
        showFailure(QStringLiteral("Calc Failed - send support request"));
        // Leaves the switch, not the method: the Scottish EPC check is skipped, but the tree below
        // is still refreshed for the cleared item.
        break;
      }
    }
    if (FframeSAP10Controls)
      FframeSAP10Controls->CheckForScotlandEPC();
    break;
  case cmsFinishedFailed:
    FExceptionMsg = Message.ExceptionMsg();
    // One error code has a text of its own because the user can act on it; the others point to
    // support.
    showFailure(Message.CalcMessageErrorCode() == msecERROR_PLANT_SIZE_RATIO
                    ? QStringLiteral("CHP device data are invalid for this property. Refer to "
                                     "SAP Convention 6.01")
                    : QStringLiteral("Calc Failed - send support request"));
    break;
  }
  // The project tree shows the rating of the dwelling's result record.
  if (d && ProjectTree())
    for (QTreeWidgetItemIterator it(ProjectTree()); *it; ++it)
      if (const TProjectTreeNode *node = NodeOf(*it); node && node->Dwelling == d)
        ApplyNodeTexts(*it);
}

// Without FQelSingle the button is hidden, just as with automatic calculation on.
void TQEL_DESIGNER_10_MAIN::SettingChangedMessageListener() {
  FpnlCalculateBtn->setVisible(FQelSingle && !FQelSingle->QelSAP10()->AutoCalculate());
}

void TQEL_DESIGNER_10_MAIN::RunActionMessageListener(int ActionToRun) {
  switch (TActionToRun(ActionToRun)) {
  case arSendSupport:
    Action("actSendSupportRequest")->trigger();
    break;
  case arEditAccreditation:
    Action("actEnergyAssessorAccreditation")->trigger();
    break;
  }
}

void TQEL_DESIGNER_10_MAIN::InternetStatusMessageListener(bool connected) {
  if (connected) {
    FNoInternetPanel->hide();
    LogEvent(QStringLiteral("Internet restored"), QString(), eltInformation);
  } else {
    LogEvent(QStringLiteral("No internet connection"), QString(), eltWarning);
    FNoInternetPanel->show();
  }
}
