#pragma once
// The SAP test toolbar of the SAP 10 dwelling card. It keeps, for the card's dwelling, the
// texts last exchanged with the calculation and lodgement services and shows them; keeps the
// dwelling's EPC XML from when it became current and compares it with the XML generated now;
// opens the schema browser, the dwelling item list, the heating-object viewer, the PCDB browsers
// of the SAP 10 and SAP 2012 product files and the two product-file format documents; and shows
// which calculation endpoint is in use. It listens on the bus whether or not it is shown, and owns
// every window it opens (made on first use, kept, and only hidden when closed). The dwelling is
// the one its source gives (SetDwellingSource; none without a source): the card's owner says
// which, and the windows it opens show the same one.

#include "ufrmShowElements.h"

#include <QFrame>
#include <QString>
#include <memory>

class QAction;
class QLabel;
class QToolBar;
class TCalculateMessage;
class TfrmBrowsePCD;
class TfrmComplexTypes;
class TfrmViewHeatingObjects;
class TfrmXmlCompare;
class TProcess_SAP_XSD_Files;

class TframeTestOptions : public QFrame {
  Q_OBJECT
public:
  explicit TframeTestOptions(QWidget *Parent = nullptr);
  ~TframeTestOptions() override;
  // Draws the toolbar's tiles on a thread of their own, for the next frame made (the same
  // pictures as it draws itself); once in a process, for its first frame.
  static void DrawTilesAhead();
  // Waits for the tiles drawn ahead, and drops those no frame took.
  static void FinishTilesAhead();

  // The dwelling the toolbar and its windows work on, asked each time it is needed.
  void SetDwellingSource(TSAP10DwellingSource Source);
  TSAP_10_Dwelling *Dwelling() const { return FDwellingSource ? FDwellingSource() : nullptr; }

  // Called by the main window each time a SAP 10 dwelling is opened: the source of the
  // comparison is the source's dwelling's XML, generated now (empty without a dwelling).
  void LoadSourceFromCurrentProject();
  // Compares source and generated again when the comparer is open and shown; else nothing.
  void RefreshCompare();
  // Shows the development or the live endpoint of the dwelling's SAP 10 version.
  void SetUseDevEndpoint(bool Value);
  bool UseDevEndpoint() const { return FUseDevEndpoint; }

  // The XML viewer for a text that announces XML (the text window, marked "XML Invalid", when
  // it does not parse), else the text window; modal, destroyed when closed.
  void ShowXmlOrText(const QString &Text, const QString &Title);
  // "%1" and "%2" of Pattern: the project's and the dwelling's descriptions.
  QString Title(const QString &Pattern) const;
  // The SAP-Report XML of the dwelling; empty without one.
  QString GetCurrentDwellingXml() const;

  const QString &SourceXML() const { return FSourceXML; }
  const QString &SentToCalc() const { return FSentToCalc; }
  const QString &CalcResults() const { return FCalcResults; }
  const QString &CalcExceptionMsg() const { return FCalcExceptionMsg; }
  const QString &SentToEpcLodgmentXML() const { return FSentToEpcLodgmentXML; }
  const QString &SAP_PCDB_PDF() const { return FSAP_PCDB_PDF; }
  const QString &SAP10_PDF() const { return FSAP10_PDF; }
  TProcess_SAP_XSD_Files *Process_SAP_XSD_Files() const { return FProcess_SAP_XSD_Files.get(); }
  // The schema browser, hidden until its action shows it (made on first use).
  TfrmComplexTypes *frmComplexTypes();
  // Null until "Compare Source and Generated" was first used.
  TfrmXmlCompare *frmXmlCompare() const { return FfrmXmlCompare; }
  // Null until their actions were first used.
  TfrmShowElements *frmShowElements() const { return FfrmShowElements; }
  TfrmViewHeatingObjects *frmViewHeatingObjects() const { return FfrmViewHeatingObjects; }
  TfrmBrowsePCD *frmBrowseSAP10PCD() const { return FfrmBrowseSAP10PCD; }
  TfrmBrowsePCD *frmBrowseSAP2012PCD() const { return FfrmBrowseSAP2012PCD; }
  QToolBar *ToolBar() const { return FToolBar; }
  QLabel *lblEndpointTitle() const { return FlblEndpointTitle; }
  QLabel *lblEndpoint() const { return FlblEndpoint; }

  QAction *actViewCalcResults = nullptr;
  QAction *actViewSentToCalc = nullptr;
  QAction *actViewSentToEpcLodgement = nullptr;
  QAction *actViewCalcErrorMessage = nullptr;
  QAction *actCompareSourceAndGenerated = nullptr;
  QAction *actShowElements = nullptr;
  QAction *actViewHeatObjects = nullptr;
  QAction *actViewComplexTypes = nullptr;
  QAction *actBrowseSAP10PCD = nullptr;
  QAction *actBrowseSAP2012PCD = nullptr;
  QAction *actPCDBSpec = nullptr;
  QAction *actSAP10Spec = nullptr;

private:
  void BuildControls();
  void CompareSourceAndGenerated();
  void CalculateUpdateMessageListener(const TCalculateMessage &Message);
  void ShowTextWindow(const QString &Text, const QString &Title, bool XmlInvalid);
  void EnableViewActions(bool Enabled);
  void ShowElements();
  void ViewHeatObjects();
  void BrowsePCD(bool IsSAP10);

  QString FSourceXML;
  QString FSentToCalc;
  QString FCalcResults;
  QString FCalcExceptionMsg;
  QString FSentToEpcLodgmentXML;
  QString FSAP_PCDB_PDF;
  QString FSAP10_PDF;
  bool FUseDevEndpoint = false;
  TSAP10DwellingSource FDwellingSource;
  std::unique_ptr<TProcess_SAP_XSD_Files> FProcess_SAP_XSD_Files;
  TfrmComplexTypes *FfrmComplexTypes = nullptr; // child window, made on first use
  TfrmXmlCompare *FfrmXmlCompare = nullptr;     // child window, made on first use
  TfrmShowElements *FfrmShowElements = nullptr; // the same for these
  TfrmViewHeatingObjects *FfrmViewHeatingObjects = nullptr;
  TfrmBrowsePCD *FfrmBrowseSAP10PCD = nullptr;
  TfrmBrowsePCD *FfrmBrowseSAP2012PCD = nullptr;
  int FCalcMessageID = 0;
  int FSAP10FileNameChanged = 0;
  int FSAP10SentToEpcLodgementID = 0;
  int FOpenSap10ItemMessageID = 0;

  QToolBar *FToolBar = nullptr;
  QLabel *FlblEndpointTitle = nullptr;
  QLabel *FlblEndpoint = nullptr;
};
