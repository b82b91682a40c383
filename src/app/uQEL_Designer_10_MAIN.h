#pragma once
// The one main window: creates every application-wide service in a fixed order at start-up,
// opens the first project when first shown, and releases the services in order at shut-down.
// Between those it holds the side menu, the cards, the project tree and every action.

#include "uBRELists.h"
#include "uMainWindowTestOptions.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTreeWidgetItem>
#include <cstdint>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class TNamedMutex;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QVBoxLayout;
class QWidget;
class QPrinter;
class TBuilding;
class TfrmUValueReport;
class TConstruction;
class TfrmSplashSAP10;
class TframeShowLogStatus;
class TProgressDlg;
class TProjectFileLock;
class TProjectTree;
class TQelSingle;
class TframeSAP10Uvalue;
class TfrmUValueReportAPI;
class TfrmUValueReportLegacy;
class TfrmWorksheets;
class TfrmCompliance;
class TfrmInputDataReport;
class TFrameSAP10Values;
class TframeSAP10Controls;
class TframeTestOptions;
class TCalculateMessage;
class TEnergyAssessorAccreditationDetailsDlg;
class TSAP_10_Dwelling;
class TSAP10MultipleDwelling;
class TUvalueAndSAPProject;
class TUvalueSingle;
class TAnomaliesSingle;
class TProductDatabasesSingle;
class TStartupMessages;
enum class TPromptKind;

// The main window's caption before a file name: the product's name and major version.
QString ProductCaption();

// The shared progress dialog (owned by the main window; null outside its lifetime).
TProgressDlg *ProgressDlg();

// The record of one project-tree node. At most one reference is set; a group node has only a
// caption. The references never own their objects (the project does).
struct TProjectTreeNode {
  QString Caption; // at most 255 characters
  TSAP10MultipleDwelling *MultipleDwelling = nullptr;
  TSAP_10_Dwelling *Dwelling = nullptr;
  TConstruction *Construction = nullptr;
  // A dwelling of SAP 2001, SAP 2005 or SAP 2009/2012, under "Other SAP Dwelling".
  TBuilding *OlderDwelling = nullptr;
};

class TProjectTreeItem : public QTreeWidgetItem {
public:
  using QTreeWidgetItem::QTreeWidgetItem;
  TProjectTreeNode Node;
};

class TQEL_DESIGNER_10_MAIN : public QMainWindow {
  Q_OBJECT
public:
  // Runs the whole construction sequence; the splash is gone when it returns.
  explicit TQEL_DESIGNER_10_MAIN(QWidget *parent = nullptr);
  ~TQEL_DESIGNER_10_MAIN() override;

  // Asks to save a changed project; true when the caller may go on.
  bool AskToSaveChanges();
  void NewProject(const QString &name);
  // False when nothing was opened: the user declined a project in use, or the file did not
  // read (a new project is open then).
  bool OpenProject(const QString &fileName, bool asBackup);
  bool SaveProject();
  bool SaveProjectAs();
  void SetIsBackup(bool value);
  void OpenRecentProject(const QString &fileName);
  void FillRecentFilesList();
  void ToggleSidePanel();

  void RebuildProjectTree();
  void UpdateSelectionActions();
  void UpdateActionStates();
  // The SAP 10 editor on the current dwelling, at that page.
  void OpenEditWorksheet(int PageIndex);

  // The calculation road (uQEL_Designer_10_MAINCalculate.cpp).
  // One calculation of the current dwelling.
  void Calculate();
  // The "Calculate" panel's rule: calculates only while the validation holds no findings.
  void pnlCalculateBtnClick();
  // The failure panel's click: the support request, when it is in the build.
  void pnlCalcFailedClick();
  // The current dwelling's EPC XML as the calculation service takes it.
  void BuildDwellingXml(QString &Xml);
  static QString ToComplianceXml(const QString &Xml);
  static QString ToCleanEpcXml(const QString &Xml);
  void MarkCalculationNeeded();
  TframeSAP10Controls *SAP10Controls() const { return FframeSAP10Controls; }
  // The SAP test toolbar and its panel on the SAP 10 card (shown while the SAP manual-test-mode
  // flag is on).
  TframeTestOptions *TestOptionsFrame() const { return FframeTestOptions; }
  QWidget *TestPanel() const { return FpnlTest; }
  QWidget *CalculatePanel() const { return FpnlCalculateBtn; }
  QLabel *CalcFailedPanel() const { return FpnlCalcFailed; }
  std::int32_t CalcResponseCode() const { return FCalcResponseCode; }
  const QString &CalcResults() const { return FCalcResults; }
  const QString &ExceptionMsg() const { return FExceptionMsg; }
  void ShowMultipleDwellingDetails(QTreeWidgetItem *groupNode);
  void OpenSelectedDwelling();
  void OpenSelectedUvalue();
  // Drag and drop of a dwelling node onto a group node.
  bool CanDragNode(QTreeWidgetItem *node) const;
  void DropDwellingOnGroup(QTreeWidgetItem *dwellingNode, QTreeWidgetItem *groupNode);

  void AddMultipleDwellingBuilding();
  void NewUvalue();
  void RemoveDwellingFromGroup(TBuilding *dwelling);
  int CountSap10Dwellings() const;
  // The first of S, "S (1)", "S (2)", ... that no building (or construction) bears.
  static QString FreeBuildingName(const TUvalueAndSAPProject &project, const QString &start);
  static QString FreeUvalueName(const TUvalueAndSAPProject &project, const QString &start);
  static const TProjectTreeNode *NodeOf(const QTreeWidgetItem *item);

  // Arguments used instead of the process's own when the window is first shown (tests).
  static void SetStartupArguments(const QStringList &args);

  // Lines the splash showed during construction (for diagnostics and tests).
  const QStringList &SplashLines() const { return FSplashLines; }
  bool ProjectOpened() const { return FProjectOpened; }
  bool IsBackup() const { return FIsBackup; }
  // Opened while another program holds it: Save is refused, Save As allowed.
  bool IsReadOnly() const { return FIsReadOnly; }
  QStackedWidget *Cards() const { return FCards; }
  QWidget *ProjectCard() const { return FCardProject; }
  QWidget *HomeCard() const { return FCardHome; }
  QWidget *SAP10DwellingCard() const { return FCardSAP10Dwelling; }
  QWidget *UValueCard() const { return FCardUValue; }
  TframeSAP10Uvalue *UvalueFrame() const { return FUvalueFrame; }
  // The worksheets window, made when the window is first shown.
  TfrmWorksheets *Worksheets() const { return FfrmWorksheets; }
  // "Worksheets" and the card's "Worksheets...": shows the worksheets window.
  void ShowWorksheets();
  // "Edit Identities": the identity options, previewing on the card's U-value report window.
  void EditIdentities();
  // The card's U-value report window, on which the identity options preview.
  TfrmUValueReport *IdentityPreviewForm();
  // The compliance window and the limiting-values frame (uQEL_Designer_10_MAINCompliance.cpp).
  TfrmCompliance *Compliance() const { return FfrmCompliance; }
  TFrameSAP10Values *SAP10Values() const { return FFrameSAP10Values; }
  // "Show Compliance" and the card's "Compliance...": shows the compliance window.
  void ShowCompliance();
  // The input data report window, kept for the window's lifetime; "Input Data Report" and the
  // card's button show it, non-modal.
  TfrmInputDataReport *InputDataReport() const { return FfrmInputDataReport; }
  void ShowInputDataReport();
  // "Print SAP Reports" (uQEL_Designer_10_MAINPrintSapReports.cpp): the selected dwellings'
  // worksheets, PEA, SAP input data and compliance reports as PDF files or one zip.
  void actPrintSapReportsExecute();
  // "Print SAP Dwelling..." of one older dwelling (uQEL_Designer_10_MAINPrintOlder.cpp): calculates
  // it with its own engine, asks for the sections to print and shows the report in the preview.
  // A dwelling that cannot be calculated says why and prints nothing.
  void actPrintOtherSapDwellingExecute();
  // The print dialog's pages: 1 to the page count, all of them chosen.
  static void InitPrintDialog(QPrinter &Printer, int PageCount);
  // The printer's resolutions for the print module, and the pages to print: the range chosen
  // in the dialog, else 1 to the page count.
  static void PreparePrintRange(const QPrinter &Printer);
  QWidget *SidePanel() const { return FSidePanel; }
  QWidget *MultipleDwellingPanel() const { return FMultipleDwellingPanel; }
  QWidget *BackupPanel() const { return FBackupPanel; }
  QLabel *ReadOnlyPanel() const { return FReadOnlyPanel; }
  QPushButton *TestOptionsButton() const { return FTestOptionsButton; }
  // The controls of the "Test Options" card.
  const TTestOptionsControls &TestOptions() const { return *FTestOptions; }
  QTreeWidget *ProjectTree() const;
  QListWidget *RecentFilesListBox() const { return FlbRecentFiles; }
  QListWidget *MultipleDwellingsList() const { return FlbMultipleDwellings; }
  QLineEdit *RecentFilesCountEdit() const { return FedtRecentFilesCount; }
  QWidget *HomeButtons() const { return FHomeButtons; }
  QLabel *lblProjectName() const { return FlblProjectName; }
  QLabel *lblDirectory() const { return FlblDirectory; }
  QLabel *StatusDetails() const { return FstatusDetails; }
  QAction *Action(const QString &name) const;
  // Whether the action's enabling rule holds (it may still wait for a later subsystem).
  static bool RuleEnabled(const QAction *action);
  const QString &CurrentDwellingName() const { return FCurrentDwelling; }
  const QString &CurrentConstructionName() const { return FCurrentConstruction; }
  QTreeWidgetItem *SAP10DwellingNode() const { return FSAP10DwellingNode; }
  QTreeWidgetItem *MultipleDwellingNode() const { return FMultipleDwellingNode; }
  QTreeWidgetItem *OtherDwellingNode() const { return FOtherDwellingNode; }
  QTreeWidgetItem *UValueNode() const { return FUValueNode; }

  // Tree events (the tree widget forwards them).
  void TreeClick();
  void TreeDoubleClick();
  void TreeKeyDown(int key);

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  void FormCreate();
  void AfterConstruction();
  void FormShow();
  // Shows what start-up kept as one message; acts on its question only when mayAct.
  void FinishStartup(bool mayAct);
  void BeforeDestruction();

  // Layout (uQEL_Designer_10_MAINLayout.cpp).
  void BuildControls();
  void CreateActions();
  QAction *MakeAction(const QString &name, const QString &caption,
                      void (TQEL_DESIGNER_10_MAIN::*handler)() = nullptr);
  QWidget *BuildProjectCard();
  QWidget *BuildHomeCard();
  QWidget *BuildSettingsCard();
  QWidget *BuildSupportCard();
  QWidget *BuildHelpCard();
  QWidget *BuildAboutCard();
  QWidget *BuildPlainCard(const QString &name, const QString &heading);
  QWidget *BuildUvalueCard();
  void BuildProjectTreeMenu();
  void BuildStatusBar();
  void ShowCard(QWidget *card);
  void ShowProjectCard();
  void CloseSidePanel();
  void OpenSidePanelOn(QWidget *card);
  void SetRule(QAction *action, bool enabled);

  // Project tree (uQEL_Designer_10_MAINTree.cpp).
  QTreeWidgetItem *GroupNode(QTreeWidgetItem *&field, const QString &caption);
  QTreeWidgetItem *AddNode(QTreeWidgetItem *parent, const TProjectTreeNode &node);
  void AddDwellingNode(TSAP_10_Dwelling *dwelling);
  void AddMultipleDwellingNode(TSAP10MultipleDwelling *group);
  void AddUvalueNode(TConstruction *construction);
  void ApplyNodeTexts(QTreeWidgetItem *item);
  // The dwelling nodes' texts again, after their findings were counted anew.
  void ShowDwellingFindings();
  // A construction's U-value changed: its tree texts and, when it is the one shown, the status
  // line follow.
  void ConstructionRecalculated(TConstruction *construction);
  QList<QTreeWidgetItem *> SelectedNodes() const;
  const TProjectTreeNode *FirstSelectedNode() const;
  // The selected items' objects of one kind, in tree order; empty when an item is of another.
  template <class T> QList<T *> SelectedObjectsOf(T *TProjectTreeNode::*Kind) const;
  // Empties the tree before the objects its nodes point to are freed.
  void ClearProjectTree();
  // Asks whether to delete the one item named Name or Count items ("%d" Plural); true for Yes.
  bool ConfirmDelete(qsizetype Count, const QString &Name, const QString &Plural) const;
  void UpdateMultipleRemoveAction();
  void SelectDwelling(TSAP_10_Dwelling *dwelling);

  // Project commands (uQEL_Designer_10_MAINProject.cpp).
  void actNewExecute();
  void actOpenExecute();
  void actOpenBackupExecute();
  void actSaveExecute();
  void actSaveAsExecute();
  void actUpdateProjectNameExecute();
  void ReplaceCurrentProject(std::unique_ptr<TUvalueAndSAPProject> project);
  // Reads the file into a fresh current project; the lock (may be null) stays with it.
  bool ReadProjectFile(const QString &fileName, bool asBackup,
                       std::unique_ptr<TProjectFileLock> lock, const QString &heldBy);
  // The lock for a project about to be opened; false when the user chose not to open a project
  // in use. heldBy names the holder when the user chose to open it read-only.
  bool TakeProjectLock(const QString &fileName, std::unique_ptr<TProjectFileLock> &lock,
                       QString &heldBy);
  // A copy left by a save that did not finish which the user chose to open; empty when none.
  QString ChooseLeftoverCopy(const QString &fileName);
  // Opens what is left of a project that is missing under its name, when the user wants it.
  bool OfferLeftoverOfMissingProject(const QString &fileName);
  void SetIsReadOnly(const QString &heldBy);
  // A question about the project to open, asked at once, also while start-up keeps the rest.
  int AskAboutProject(TPromptKind kind, const QString &text, int buttons, int defaultButton);
  void ForgetCurrentItems();
  void ShowProjectTitles();
  void RecentFilesOpen();
  void RecentFilesShowInFolder();
  void RecentFilesRemove();
  void RecentFilesRemoveMissing();
  void RecentFilesCountEdited();
  void DirtyFlagChangedMessageListener(bool isDirty);

  // Item commands (uQEL_Designer_10_MAINItems.cpp).
  void actNewSap10DwellingExecute();
  void actDuplicateDwellingExecute();
  void actRenameSAP10DwellingExecute();
  void actEditSap10VersionExecute();
  void actDeleteSap10DwellingExecute();
  void actCopyNonGeometryDetailsExecute();
  void actImportSAP10DwelllingExecute();
  void actImportIESExecute(); // uQEL_Designer_10_MAINIES.cpp
  void actExportSap10DwelllingExecute();
  void actInsertMultipleDwellingExecute();
  void actMultipleRemoveDwellingExecute();
  void actDuplicateUvalueExecute();
  void actRenameUvalueExecute();
  void actDeleteUvalueExecute();
  void actImportUvalueExecute();
  void actImportFromUvalueTemplateExecute();
  void actExportUvalueToJsonExecute();
  void actImportUvalueFromJsonExecute();
  void ForgetDwelling(TBuilding *building);
  void ForgetConstruction(TConstruction *construction);
  bool UvalueLimitReached();
  void AppendConstruction(std::unique_ptr<TConstruction> construction);
  void RecalculateConstruction(TConstruction &construction);
  void MarkChanged();

  // Details dialogs (uQEL_Designer_10_MAINDetails.cpp).
  void actEditDwellingDetailsExecute();
  // EPC lodgement (uQEL_Designer_10_MAINEpc.cpp).
  void ConnectEpcActions();
  void actEpcRequestExecute();
  void actEnergyAssessorAccreditationExecute();
  void actInsuranceAndAssessmentDetailsExecute();
  void actEditProjectSettingsExecute();
  void actMultipleDwellingProjectInfoExecute();
  // The multiple-dwelling panel's print (uQEL_Designer_10_MAINPrint.cpp).
  void actMultipleDwellingPrintExecute();

  void InternetStatusMessageListener(bool connected);

  // Support requests and the competent member (uMainWindowSupport.cpp).
  void actSendSupportRequestExecute();
  void actSelectUvalueCompetentMemberExecute();
  // The "Test Options" card (uMainWindowTestOptions.cpp).
  QWidget *BuildTestOptionsCard();
  void ReadTestOptionsCard();
  void ShowBreTestPanels();
  void BreTestModeClick(int Index);
  void AddTestClientIfMissing();
  void AddBreTestClick();

  // Listeners of the calculation road (uQEL_Designer_10_MAINCalculate.cpp).
  void CalculateUpdateMessageListener(const TCalculateMessage &Message);
  void SettingChangedMessageListener();
  void RunActionMessageListener(int ActionToRun);
  // After an accepted edit: the finding count into the result record, then a calculation
  // when automatic calculation is on and nothing was found, else the calculation-needed message.
  void RecalculateStep();
  // Validates the current dwelling (storing its finding count); the count, 0 without one.
  int ValidateCurrentDwelling();
  QWidget *BuildSAP10DwellingCard();

  // Services of later subsystems, each filled by the subsystem that owns it.
  void CreateUvalueSharedDialogs(); // tapered areas, airspace calculator, fastener corrections
  void LoadBRETestList();           // BRE test cases of the "XML" folder
  void LoadUvalueMaterials();       // U-value singleton: user materials and side files
  void LoadUvalueSideFiles();       // user thermal bridges and fastener corrections
  void RegisterValidationHooks();   // what the dwelling validation reads of the project
  void RegisterV99CalcServices();   // what the SAP 2009/2012 engine reads of the program
  void CreateProductDatabases();    // product-databases singleton
  bool InternetReachable();         // the reachability check
  void RunOnlineChecks();           // PCDB and materials refresh, daily product check
  void LoadProductData();           // PCDB lists, products database, materials
  void CreateCurrentProject();      // the empty current project
  void CreateSharedDialogs();       // the SAP 10 editor's shared dialogs
  void CreateReportWindows();       // worksheets, compliance, input data (first show)
  void CreateComplianceWindow();
  void CreateInputDataReportWindow();
  // The limiting-values frame under the card's controls, with its action and button.
  void AddSAP10ValuesFrame(QWidget *Card, QVBoxLayout *Layout);
  void ConnectPrintSapReports();
  // Cancels a running compliance call and waits for its worker (closing the window).
  void StopReportWorkers();

  TQelSingle *FQelSingle = nullptr;
  TUvalueSingle *FUvalueSingle = nullptr;
  TProductDatabasesSingle *FProductDatabasesSingle = nullptr;
  TAnomaliesSingle *FAnomaliesSingle = nullptr; // the validation of SAP 10 dwellings
  // Made on first use and kept for the run; a child of the window.
  TEnergyAssessorAccreditationDetailsDlg *FAccreditationDlg = nullptr;
  std::unique_ptr<TNamedMutex> FNamedMutex;
  // The lock of the open project's file; null for a new project, a backup, a project opened
  // read-only, or a folder where no lock can be made.
  std::unique_ptr<TProjectFileLock> FProjectLock;
  // The working folder when the program started: start-up changes it before the command
  // line is read.
  QString FStartupFolder;
  TfrmSplashSAP10 *FSplash = nullptr;
  QStringList FSplashLines;
  QString FBREXmlDir;
  QString FPdfHelpfile;
  QString FVeltraneFontName;
  int FVeltraneFontId = -1;
  bool FProjectOpened = false;
  // The user answered No to saving: the changes were given up for a project about to go. An open
  // that fails keeps that project, so it is marked changed again.
  bool FChangesGivenUp = false;
  bool FShownOnce = false;
  bool FIsBackup = false;
  bool FIsReadOnly = false;
  QString FReadOnlyHeldBy; // who held the project when it was opened read-only
  bool FMultipleDwellingsInProject = false;
  QString FCurrentDwelling;
  QString FCurrentConstruction;

  int FInternetConnectedMessageID = 0;
  int FCalcMessageID = 0;
  int FRunActionMessageID = 0;
  int FSettingChangedMessageID = 0;
  int FDirtyFlagChangedMessageID = 0;
  int FUvalueUpdatedMessageID = 0;

  QStackedWidget *FCards = nullptr;
  QWidget *FSidePanel = nullptr;
  QWidget *FCardHome = nullptr;
  QWidget *FCardSettings = nullptr;
  QWidget *FCardAbout = nullptr;
  QWidget *FCardSAP10Dwelling = nullptr;
  QWidget *FCardSupport = nullptr;
  QWidget *FCardHelp = nullptr;
  QWidget *FCardProject = nullptr;
  QWidget *FCardTest = nullptr;
  QWidget *FCardUValue = nullptr;
  TframeSAP10Uvalue *FUvalueFrame = nullptr;
  // The U-value card's report windows, made on first use.
  QPointer<TfrmUValueReportLegacy> FfrmUValueReportLegacy;
  QPointer<TfrmUValueReportAPI> FfrmApiUValueReport;
  TfrmWorksheets *FfrmWorksheets = nullptr; // a child of the window
  TfrmCompliance *FfrmCompliance = nullptr; // a child of the window

  TfrmInputDataReport *FfrmInputDataReport = nullptr; // a child of the window
  TFrameSAP10Values *FFrameSAP10Values = nullptr;
  QWidget *FHomeButtons = nullptr;
  QVBoxLayout *FHomeButtonsLayout = nullptr;
  QListWidget *FlbRecentFiles = nullptr;
  QLineEdit *FedtRecentFilesCount = nullptr;
  QCheckBox *FcbAutoCalculate = nullptr;
  QLabel *FlblProduct = nullptr;
  QLabel *FlblVersion = nullptr;
  QLabel *FlblProjectName = nullptr;
  QLabel *FlblDirectory = nullptr;
  QWidget *FBackupPanel = nullptr;
  QLabel *FReadOnlyPanel = nullptr;
  QPushButton *FLocalHelpButton = nullptr;
  QWidget *FLocalHelpRow = nullptr;
  QPushButton *FTestOptionsButton = nullptr;
  QWidget *FTestPortalPanel = nullptr;
  QLabel *FTestPortalLabel = nullptr;
  QWidget *FNoInternetPanel = nullptr;
  QLabel *FstatusDetails = nullptr;
  QList<QLabel *> FStatusPanels;
  TProjectTree *FProjectTree = nullptr;
  TframeShowLogStatus *FframeShowLogStatus = nullptr;
  QMenu *FTreeMenu = nullptr;
  QMenu *FRecentFilesMenu = nullptr;
  QWidget *FMultipleDwellingPanel = nullptr;
  QListWidget *FlbMultipleDwellings = nullptr;
  QLabel *FlblTotalFloorArea = nullptr;
  QLabel *FpnlMultipleDwellingsNotValid = nullptr;
  QLabel *FpnlMultipleCountiesMismatch = nullptr;
  QWidget *FpnlAverages = nullptr;
  QWidget *FpnlTotalFloorArea = nullptr;
  QLabel *FlblDER = nullptr, *FlblDFEE = nullptr, *FlblTER = nullptr, *FlblTFEE = nullptr;
  QWidget *FboxDFEE = nullptr, *FboxTFEE = nullptr;
  QWidget *FpnlCalculateBtn = nullptr;
  QLabel *FpnlCalcFailed = nullptr;
  TframeSAP10Controls *FframeSAP10Controls = nullptr;
  QWidget *FpnlTest = nullptr;
  TframeTestOptions *FframeTestOptions = nullptr;
  std::unique_ptr<TTestOptionsControls> FTestOptions;
  std::unique_ptr<TBRELists> FBRELists;
  std::int32_t FCalcResponseCode = 0;
  QString FCalcResults;
  QString FExceptionMsg;
  bool FCalcAwaitingEnd = false; // a started calculation has not yet finished or failed
  QList<QWidget *> FSaveButtons;
  QAction *FEscapeSidePanel = nullptr;                // Escape while the side menu is open
  std::unique_ptr<TStartupMessages> FStartupMessages; // from construction until first shown

  QTreeWidgetItem *FOtherDwellingNode = nullptr;
  QTreeWidgetItem *FUValueNode = nullptr;
  QTreeWidgetItem *FSAP10DwellingNode = nullptr;
  QTreeWidgetItem *FMultipleDwellingNode = nullptr;
};

template <class T>
QList<T *> TQEL_DESIGNER_10_MAIN::SelectedObjectsOf(T *TProjectTreeNode::*Kind) const {
  QList<T *> objects;
  for (QTreeWidgetItem *item : SelectedNodes()) {
    const TProjectTreeNode *node = NodeOf(item);
    if (!node || !(node->*Kind))
      return {};
    objects << node->*Kind;
  }
  return objects;
}
