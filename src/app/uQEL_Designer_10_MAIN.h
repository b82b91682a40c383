#pragma once
// The one main window: creates every application-wide service in a fixed order at start-up,
// opens the first project when first shown, and releases the services in order at shut-down.

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QLabel;
class QLockFile;
class QPushButton;
class QStackedWidget;
class QWidget;
class TfrmSplashSAP10;
class TProgressDlg;
class TQelSingle;
class TUvalueSingle;
class TProductDatabasesSingle;

// The shared progress dialog (owned by the main window; null outside its lifetime).
TProgressDlg *ProgressDlg();

class TQEL_DESIGNER_10_MAIN : public QMainWindow {
  Q_OBJECT
public:
  // Runs the whole construction sequence; the splash is gone when it returns.
  explicit TQEL_DESIGNER_10_MAIN(QWidget *parent = nullptr);
  ~TQEL_DESIGNER_10_MAIN() override;

  // Asks to save a changed project; true when the window may close.
  bool AskToSaveChanges();

  // Lines the splash showed during construction (for diagnostics and tests).
  const QStringList &SplashLines() const { return FSplashLines; }
  bool ProjectOpened() const { return FProjectOpened; }
  QStackedWidget *Cards() const { return FCards; }
  QWidget *ProjectCard() const { return FProjectCard; }
  QPushButton *TestOptionsButton() const { return FTestOptionsButton; }

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  void FormCreate();
  void AfterConstruction();
  void FormShow();
  void BeforeDestruction();

  void BuildControls();
  void ShowProjectCard();
  void CloseSidePanel();
  void NewProject(const QString &name);
  void OpenProject(const QString &fileName, bool asBackup);
  void UpdateActionStates();
  void FillRecentFilesList();
  void InternetStatusMessageListener(bool connected);

  // Services of later subsystems, each filled by the subsystem that owns it.
  void CreateUvalueSharedDialogs();  // tapered areas, airspace calculator, fastener corrections
  void LoadBRETestList();            // BRE test cases of the "XML" folder
  void LoadUvalueMaterials();        // U-value singleton: user materials and side files
  void LoadUvalueSideFiles();        // user thermal bridges and fastener corrections
  void CreateProductDatabases();     // product-databases singleton
  bool InternetReachable();          // the reachability check
  void RunOnlineChecks();            // PCDB and materials refresh, daily product check
  void LoadProductData();            // PCDB lists, products database, materials
  void CreateCurrentProject();       // the empty current project
  void CreateSharedDialogs();        // the SAP 10 editor's shared dialogs
  void CreateReportWindows();        // worksheets, compliance, input data (first show)

  TQelSingle *FQelSingle = nullptr;
  TUvalueSingle *FUvalueSingle = nullptr;
  TProductDatabasesSingle *FProductDatabasesSingle = nullptr;
  std::unique_ptr<QLockFile> FNamedMutex;
  TfrmSplashSAP10 *FSplash = nullptr;
  QStringList FSplashLines;
  QString FBREXmlDir;
  QString FPdfHelpfile;
  QString FVeltraneFontName;
  int FVeltraneFontId = -1;
  bool FProjectOpened = false;
  bool FShownOnce = false;
  QString FCurrentProjectName;
  bool FProjectDirty = false;

  int FInternetConnectedMessageID = 0;
  int FProductUpdateFoundMessageID = 0;
  int FCalcMessageID = 0;
  int FRunActionMessageID = 0;
  int FSettingChangedMessageID = 0;
  int FDirtyFlagChangedMessageID = 0;

  QStackedWidget *FCards = nullptr;
  QWidget *FSidePanel = nullptr;
  QWidget *FProjectCard = nullptr;
  QWidget *FAboutCard = nullptr;
  QWidget *FHelpCard = nullptr;
  QWidget *FTestCard = nullptr;
  QLabel *FlblProduct = nullptr;
  QLabel *FlblVersion = nullptr;
  QLabel *FlblProjectName = nullptr;
  QPushButton *FLocalHelpButton = nullptr;
  QPushButton *FTestOptionsButton = nullptr;
  QWidget *FTestPortalPanel = nullptr;
  QLabel *FTestPortalLabel = nullptr;
};
