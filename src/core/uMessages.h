#pragma once
// The process-wide publish/subscribe bus and every message sent on it. A message's class is
// its topic. Delivery is synchronous on the sender's thread (always the GUI thread): every
// listener of that class runs, in subscription order, before SendMessage returns.
// Listeners subscribe in their constructor and unsubscribe, by id, in their destructor.

#include "uLogEvent.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

class TConstruction; // U-value calculation object (not owned by any message)
class TAnomalyItem;  // one validation finding (uAnomalyItem.h)

enum TCalcMessageStatus : std::uint8_t {
  cmsCalcNeeded,
  cmsCalcStarted,
  cmsFinishedOK,
  cmsFinishedFailed,
};

enum TCalcMessageErrorCode : std::uint8_t {
  msecNone,
  msecERROR_PLANT_SIZE_RATIO,
};

enum TActionToRun : std::uint8_t {
  arSendSupport,
  arEditAccreditation,
};

enum TSettingChanged : std::uint8_t {
  scAutoCalculate,
};

enum TWorkSheetProgressType : std::uint8_t {
  wsptStart,
  wsptNewDwelling,
  wsptConnectToApi,
  wsptSapInputReport,
  wsptSavePDF,
  wsptFinish,
  wsptSavePEA,
  wsptSaveBREL,
};

enum TOpenSap10ItemType : std::uint8_t {
  osiSAP10Dwelling,
  osiUvalue,
};

enum TUpdateUvalueReportFormsMessageType : std::uint8_t {
  uurfmPrintOptionsChanged,
  uurfmConstructionUpdated,
  uurfmConstructionClosed,
  uurfrmConstructionSelected,
};

// The dialog page a validation finding belongs to.
enum TAnomalySectionType : std::uint8_t {
  id_None,
  id_DwellingInfoDlg,
  id_DlgDimensions,
  id_DlgRoofWallFloor,
  id_DlgOpeningTypes,
  id_DlgGlazing,
  id_DlgVentilation,
  id_DlgPrimeHeating,
  id_DlgSecondHeating,
  id_DlgHotWater,
  id_DlgOverheating,
  id_DlgAltTechnologies,
  id_Assessment,
};

enum TAnomalyType : std::uint8_t {
  atAnomoly,
  atDiscrepancy,
};

enum TAnomalyKey : std::uint8_t {
  akNone,
  akClientError,
};

// Base of every message class.
class TMessage {
public:
  virtual ~TMessage() = default;
};

class TMessageManager {
public:
  // The one manager of the process.
  static TMessageManager &DefaultManager();

  // Registers a listener for messages of class T; keep the id to unsubscribe.
  template <class T> int SubscribeToMessage(std::function<void(const T &)> Listener) {
    static_assert(std::is_base_of_v<TMessage, T>, "messages derive from TMessage");
    if (!Listener)
      return 0;
    return Add(typeid(T), [Listener = std::move(Listener)](const TMessage &Message) {
      Listener(static_cast<const T &>(Message));
    });
  }

  // Removes the listener at once, also in the middle of a broadcast (it is not called again).
  // An unknown id is ignored.
  template <class T> void Unsubscribe(int Id) { Remove(typeid(T), Id); }

  // Calls every listener of exactly class T. Listeners subscribed during the broadcast are
  // called from the next one on. An exception of a listener reaches the sender.
  template <class T> void SendMessage(const T &Message) {
    static_assert(std::is_base_of_v<TMessage, T>, "messages derive from TMessage");
    Send(typeid(T), Message);
  }

  // Number of listeners of class T (for diagnostics and tests).
  template <class T> int ListenerCount() const { return Count(typeid(T)); }

private:
  struct TSubscription {
    int Id;
    std::function<void(const TMessage &)> Listener;
    bool Active = true;
  };
  using TSubscriptions = std::vector<std::shared_ptr<TSubscription>>;

  int Add(std::type_index Topic, std::function<void(const TMessage &)> Listener);
  void Remove(std::type_index Topic, int Id);
  void Send(std::type_index Topic, const TMessage &Message);
  int Count(std::type_index Topic) const;

  std::unordered_map<std::type_index, TSubscriptions> FTopics;
  int FLastId = 0;
};

// State of the SAP 10 calculation of the current dwelling.
class TCalculateMessage : public TMessage {
public:
  // The error code is derived from ExceptionMsg.
  TCalculateMessage(int ApiResponseCode, const QString &CalcResults, const QString &SentToCalc,
                    TCalcMessageStatus CalcMessageStatus, const QString &ExceptionMsg);

  const QString &CalcResults() const { return FCalcResults; }
  TCalcMessageStatus CalcMessageStatus() const { return FCalcMessageStatus; }
  std::int32_t ApiResponseCode() const { return FApiResponseCode; }
  TCalcMessageErrorCode CalcMessageErrorCode() const { return FCalcMessageErrorCode; }
  const QString &ExceptionMsg() const { return FExceptionMsg; }
  // The XML that was sent to the calculation service.
  const QString &SentToCalc() const { return FSentToCalc; }

private:
  QString FCalcResults;
  TCalcMessageStatus FCalcMessageStatus;
  std::int32_t FApiResponseCode;
  TCalcMessageErrorCode FCalcMessageErrorCode = msecNone;
  QString FExceptionMsg;
  QString FSentToCalc;
};

// Reply of the remote worksheet call: the worksheet JSON or the error.
class TWorksheetApiMessage : public TMessage {
public:
  TWorksheetApiMessage(int ApiResponseCode, const QString &ExceptionMsg,
                       const QString &JsonApiResults)
      : FApiResponseCode(ApiResponseCode), FExceptionMsg(ExceptionMsg),
        FJsonApiResults(JsonApiResults) {}

  std::int32_t ApiResponseCode() const { return FApiResponseCode; }
  const QString &ExceptionMsg() const { return FExceptionMsg; }
  const QString &JsonApiResults() const { return FJsonApiResults; }

private:
  std::int32_t FApiResponseCode;
  QString FExceptionMsg;
  QString FJsonApiResults;
};

// Progress of the batch printing of SAP reports.
class TWorkSheetProgressMessage : public TMessage {
public:
  TWorkSheetProgressMessage(TWorkSheetProgressType ProgressType, const QString &DwellingName,
                            int DwellingCount)
      : FDwellingCount(DwellingCount), FDwellingName(DwellingName), FProgressType(ProgressType) {}

  std::int32_t DwellingCount() const { return FDwellingCount; }
  const QString &DwellingName() const { return FDwellingName; }
  TWorkSheetProgressType ProgressType() const { return FProgressType; }

private:
  std::int32_t FDwellingCount;
  QString FDwellingName;
  TWorkSheetProgressType FProgressType;
};

// A line of text for the splash window.
class TSplashMessage : public TMessage {
public:
  explicit TSplashMessage(const QString &Title) : FTitle(Title) {}
  const QString &Title() const { return FTitle; }

private:
  QString FTitle;
};

// Internet reachability changed.
class TInternetConnected : public TMessage {
public:
  explicit TInternetConnected(bool Connected) : FConnected(Connected) {}
  bool Connected() const { return FConnected; }

private:
  bool FConnected;
};

// The portal reported a newer release.
class TProductUpdateFoundMessage : public TMessage {
public:
  TProductUpdateFoundMessage(const QString &DownloadURL, const QString &PortalURL,
                             const QString &UpdateVersion)
      : FDownloadURL(DownloadURL), FPortalURL(PortalURL), FUpdateVersion(UpdateVersion) {}

  const QString &DownloadURL() const { return FDownloadURL; }
  const QString &PortalURL() const { return FPortalURL; }
  const QString &UpdateVersion() const { return FUpdateVersion; }

private:
  QString FDownloadURL;
  QString FPortalURL;
  QString FUpdateVersion;
};

// An event-log entry of this level was written.
class TEventLogMessageSaved : public TMessage {
public:
  explicit TEventLogMessageSaved(TQEL_EventLogType QEL_EventLogType)
      : FQEL_EventLogType(QEL_EventLogType) {}
  TQEL_EventLogType QEL_EventLogType() const { return FQEL_EventLogType; }

private:
  TQEL_EventLogType FQEL_EventLogType;
};

// The project's modified flag changed.
class TDirtyFlagChangedMessage : public TMessage {
public:
  explicit TDirtyFlagChangedMessage(bool IsDirty) : FIsDirty(IsDirty) {}
  bool IsDirty() const { return FIsDirty; }

private:
  bool FIsDirty;
};

// A user setting changed (automatic calculation).
class TSettingChangedMessage : public TMessage {
public:
  explicit TSettingChangedMessage(TSettingChanged SettingChanged)
      : FSettingChanged(SettingChanged) {}
  TSettingChanged SettingChanged() const { return FSettingChanged; }

private:
  TSettingChanged FSettingChanged;
};

// Asks the main window to run one of its actions.
class TRunActionMessage : public TMessage {
public:
  explicit TRunActionMessage(TActionToRun ActionToRun) : FActionToRun(ActionToRun) {}
  TActionToRun ActionToRun() const { return FActionToRun; }

private:
  TActionToRun FActionToRun;
};

// The current SAP 10 item (its name) changed.
class TSAP10FileNameChanged : public TMessage {
public:
  explicit TSAP10FileNameChanged(const QString &Filename) : FFilename(Filename) {}
  const QString &Filename() const { return FFilename; }

private:
  QString FFilename;
};

// Asks the main window to open the current SAP 10 dwelling or U-value item.
class TOpenSap10ItemMessage : public TMessage {
public:
  explicit TOpenSap10ItemMessage(TOpenSap10ItemType OpenSap10ItemType)
      : FOpenSap10ItemType(OpenSap10ItemType) {}
  TOpenSap10ItemType OpenSap10ItemType() const { return FOpenSap10ItemType; }

private:
  TOpenSap10ItemType FOpenSap10ItemType;
};

// The U-value report windows must refresh.
class TUpdateUvalueReportFormsMessage : public TMessage {
public:
  TUpdateUvalueReportFormsMessage(TUpdateUvalueReportFormsMessageType MessageType,
                                  TConstruction *Construction)
      : FConstruction(Construction), FMessageType(MessageType) {}

  // Not owned; may be null.
  TConstruction *Construction() const { return FConstruction; }
  TUpdateUvalueReportFormsMessageType MessageType() const { return FMessageType; }

private:
  TConstruction *FConstruction;
  TUpdateUvalueReportFormsMessageType FMessageType;
};

// Asks the schema browser to find an element.
class TComplexTypeFindElementMessage : public TMessage {
public:
  explicit TComplexTypeFindElementMessage(const QString &ElementToFind)
      : FElementToFind(ElementToFind) {}
  const QString &ElementToFind() const { return FElementToFind; }

private:
  QString FElementToFind;
};

// The XML that was sent to EPC lodgement.
class TSAP10SentToEpcLodgement : public TMessage {
public:
  explicit TSAP10SentToEpcLodgement(const QString &XML) : FXML(XML) {}
  const QString &XML() const { return FXML; }

private:
  QString FXML;
};

// The validation findings of the current dwelling changed.
class TAnomaliesUpDatedMessage : public TMessage {
public:
  TAnomaliesUpDatedMessage() = default;
};

// The user picked a finding in the findings list.
class TAnomalyClickedMessage : public TMessage {
public:
  explicit TAnomalyClickedMessage(TAnomalyItem *AnomalyItem) : FAnomalyItem(AnomalyItem) {}
  // Not owned; listeners must not keep it.
  TAnomalyItem *AnomalyItem() const { return FAnomalyItem; }

private:
  TAnomalyItem *FAnomalyItem;
};
