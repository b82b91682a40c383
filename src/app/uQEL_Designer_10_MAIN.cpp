#include "uQEL_Designer_10_MAIN.h"

#include "MVInUseFactor.h"
#include "ProgressDlg.h"
#include "SAP_10_Data.h"
#include "Sap2001Run.h"
#include "Sap2005Run.h"
#include "SapHelpDocuments.h"
#include "Sap_VarLookups.h"
#include "WWHR.h"
#include "WyAppVerInfo.h"
#include "common.h"
#include "frameShowLogStatus.h"
#include "frmSplashSAP10.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uCalcItem.h"
#include "uCalculateUvalue.h"
#include "uCheckForInternet.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uDataUpdater.h"
#include "uDelphiFormat.h"
#include "uFirstRunDataFiles.h"
#include "uFrameSAP10Controls.h"
#include "uLogEvent.h"
#include "uMVHRDuctDlg.h"
#include "uMainWindowSap2005Lines.h"
#include "uMainWindowSeams.h"
#include "uMainWindowSupport.h"
#include "uMechVentDB_SAP10_Dlg.h"
#include "uMessages.h"
#include "uPVPaybackPage.h"
#include "uPagePreview.h"
#include "uPortalApi.h"
#include "uPostcodeDistricts.h"
#include "uPrintReport.h"
#include "uProductDatabasesSingle.h"
#include "uProjectFileLock.h"
#include "uProjectTree.h"
#include "uPromptService.h"
#include "uPsiValuePage.h"
#include "uQEL_SAP10.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uRecalcV99.h"
#include "uReportSectionsDlg.h"
#include "uResistances.h"
#include "uSap10ServiceRegistration.h"
#include "uSap2001Print.h"
#include "uSap2005Print.h"
#include "uSap2009PrintRegistration.h"
#include "uSap2009PrintResults.h"
#include "uSapModelSeams.h"
#include "uSchemeService.h"
#include "uStartupMessages.h"
#include "uUSectionsToPrint.h"
#include "uUserDefinedMechVentDetailsForm.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReport.h"
#include "uUvalueReportApiWindow.h"
#include "uUvalueReportJson.h"
#include "uUvalueReportPortal.h"
#include "uUvalueReportWindow.h"
#include "uUvalueSingle.h"
#include "uV99CodeForSustainableHomes.h"
#include "uV99FuelFactor.h"
#include "uV99Improvements.h"
#include "uV99InputDataLines.h"
#include "uV99Rating.h"
#include "uV99Results.h"
#include "uV99ScottishReference.h"
#include "uXML_SAP10_Generation.h"
#include "uXML_SAP10_Reading.h"
#include "udmQelLogging.h"
#include "uframeSAP10Uvalue.h"
#include "uframeTestOptions.h"
#include "ufrmCheckInternet.h"
#include "ufrmIdentityOptions.h"
#include "ufrmProductUpdate.h"
#include "ufrmSap10AnomaliesList.h"
#include "ufrmSelectThermalBridgeHeadDetail.h"
#include "ufrmSeriousError.h"
#include "ufrmServiceCallWait.h"
#include "ufrmWorksheets.h"
#include "uzFGHRDlg.h"
#include "uzWHRRDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>
#ifdef Q_OS_UNIX
#include <sys/file.h>
#endif

// A named mutex, as the installer looks for: a lock on a file of that name in the temporary
// folder, held while the program runs and dropped by the system however the program ends.
// Nothing is written to the file, so nothing waits for the disk.
class TNamedMutex {
public:
  explicit TNamedMutex(const QString &Name)
      : FFile(QDir::temp().filePath(Name + QStringLiteral(".lock"))) {
    FHeld = FFile.open(QIODevice::ReadWrite);
#ifdef Q_OS_UNIX
    FHeld = FHeld && ::flock(FFile.handle(), LOCK_EX | LOCK_NB) == 0;
#endif
  }
  ~TNamedMutex() {
    if (FHeld)
      FFile.remove();
  }
  TNamedMutex(const TNamedMutex &) = delete;
  TNamedMutex &operator=(const TNamedMutex &) = delete;

private:
  QFile FFile;
  bool FHeld = false;
};

namespace {

TProgressDlg *gProgressDlg = nullptr;
QStringList gStartupArguments;

void Splash(const QString &text) {
  TMessageManager::DefaultManager().SendMessage(TSplashMessage(text));
}

// The five process-wide text lists live from start-up to shut-down of the main window.
void ClearSharedTextLists() {
  for (QStringList *list :
       {&ClientsList(), &AdvisorsList(), &RepresentativesList(), &SalesRepsList(), &ProductsList()})
    list->clear();
}

} // namespace

void TQEL_DESIGNER_10_MAIN::SetStartupArguments(const QStringList &args) {
  gStartupArguments = args;
}

QString ProductCaption() {
  return QStringLiteral("QEL Vuvazavi 10");
}

TProgressDlg *ProgressDlg() {
  return gProgressDlg;
}

TQEL_DESIGNER_10_MAIN::TQEL_DESIGNER_10_MAIN(QWidget *parent)
    : QMainWindow(parent), FStartupFolder(QDir::currentPath()) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setObjectName(QStringLiteral("QEL_DESIGNER_10_MAIN"));
  setWindowTitle(ProductCaption());
  // The older product files are read on threads of their own while the window is built; the
  // product data step takes what they read.
  TProductDatabasesSingle::ReadOlderFilesAhead();
  // So are the test toolbar's tiles drawn, loading the first font on the way; a window that
  // fails while it is built waits for them, since drawing needs the application.
  TframeTestOptions::DrawTilesAhead();
  struct TTilesAheadGuard {
    ~TTilesAheadGuard() { TframeTestOptions::FinishTilesAhead(); }
  } tilesAheadGuard;
  // The card frames take the application singleton while they are built, so the internet check
  // it holds must be known before them.
  RegisterCheckInternetWindow();
  // Support requests, the crash report's offer and the competent members (before the
  // application singleton is made).
  RegisterSupportRequests([this] { return static_cast<QWidget *>(this); });
  // The dwelling commands' EPC XML road: the actions that need it are enabled as they are built.
  RegisterDwellingXmlRoad();
  // The application singleton is made now, while the tiles' thread loads the font database:
  // it needs no fonts, and the cards that do then find the database ready. This reference
  // goes with the constructor; the frames and AfterConstruction take their own.
  struct TQelSingleAhead {
    TQelSingle *Single = TSingleton::Create<TQelSingle>();
    ~TQelSingleAhead() { Single->Free(); }
  } qelSingleAhead;
  BuildControls();
  FormCreate();
  AfterConstruction();
}

TQEL_DESIGNER_10_MAIN::~TQEL_DESIGNER_10_MAIN() {
  // A window closed before it was ever shown still says what start-up found.
  FinishStartup(false);
  BeforeDestruction();
}

void TQEL_DESIGNER_10_MAIN::FormCreate() {
  CloseSidePanel();
  ShowProjectCard();
}

void TQEL_DESIGNER_10_MAIN::AfterConstruction() {
  // What start-up has to say waits for the window and comes as one message (FinishStartup).
  FStartupMessages = std::make_unique<TStartupMessages>();

  // The WWHRS product class for the model and the EPC XML writer; apart from the table seams,
  // which some tests register with stand-ins of their own.
  RegisterWWHRSeams();
  EpcXmlSeams().WWHRIndex = [](const TWWHR *p) { return p->Index; };

  // The named mutex of the installer; its result is not examined.
  FNamedMutex = std::make_unique<TNamedMutex>(QStringLiteral("QEL_Designer_10_2"));

  // Dates are day first throughout: DateToStr's form is fixed as "dd/mm/yyyy".

  // The font file beside the program, for the life of the process.
  FVeltraneFontName =
      QDir(ExeFolder()).filePath(QStringLiteral("JosefinSans-VariableFont_wght.ttf"));
  if (QFileInfo::exists(FVeltraneFontName))
    FVeltraneFontId = QFontDatabase::addApplicationFont(FVeltraneFontName);

  // The U-value shared dialogs, then the splash, which splashGuard closes on every way out.
  CreateUvalueSharedDialogs();
  FSplash = new TfrmSplashSAP10(this);
  struct TSplashGuard {
    TQEL_DESIGNER_10_MAIN *w;
    ~TSplashGuard() {
      if (w->FSplash) {
        w->FSplashLines = w->FSplash->ProgressLines();
        delete w->FSplash;
        w->FSplash = nullptr;
      }
    }
  } splashGuard{this};

  // The splash, repainted at once.
  FSplash->show();
  QCoreApplication::processEvents();
  Splash(QStringLiteral("initializing.."));

  // The test-case folder beside the program; no project opened yet.
  FBREXmlDir = QDir(ExeFolder()).filePath(QStringLiteral("XML"));
  FProjectOpened = false;

  // The shared progress dialog.
  if (!gProgressDlg)
    gProgressDlg = new TProgressDlg(this);

  // The release labels of the About card.
  try {
    TVersionInfo info(nullptr, ProgramFileName());
    FlblProduct->setText(QStringLiteral("%1 %2.%3")
                             .arg(info.GetByIndex(8))
                             .arg(info.GetFileVersionPart(0))
                             .arg(info.GetFileVersionPart(1)));
    FlblVersion->setText(QStringLiteral("Release %1 build %2")
                             .arg(info.GetFileVersionPart(2))
                             .arg(info.GetFileVersionPart(3)));
  } catch (const EVersionInfoError &) {
    // No version record: the labels stay empty.
  }

  // The BRE test cases (the card says so when they are not installed).
  LoadBRETestList();

  // The five shared text lists start empty.
  ClearSharedTextLists();

  // The application singleton (holding the internet check), then the settings in their
  // fixed order.
  FQelSingle = TSingleton::Create<TQelSingle>();
  FQelSingle->ReadAssessorInformationFromINI();
  FQelSingle->ReadDefaultsFromINI();
  FQelSingle->ReadRegIninFile();
  FQelSingle->ReadTextFiles();
  // The data folder may be another than the one the reading ahead assumed.
  TProductDatabasesSingle::ReadOlderFilesAhead();
  // A first start on a new machine: the data folders, the generic materials and the user's own
  // side files, before anything reads or checks them.
  const QStringList prepared = PrepareFirstRunDataFiles(TQelFilenames::ProgramDirectory());
  if (!prepared.isEmpty())
    LogEventQuietly(QStringLiteral("Data files prepared for a first start"),
                    prepared.join(QLatin1Char('\n')), eltInformation);

  // The U-value singleton: the user's materials.
  LoadUvalueMaterials();

  // Internet status for the banner; every online call asks the check first.
  TQelSingle *qel = FQelSingle;
  SetInternetCheckHooks({[qel] {
                           TCheckForInternet *check = qel->CheckForInternet();
                           return check ? check->Check() : true;
                         },
                         [] { AskToRunInternetCheck(); }});
  // A service call on this thread waits under a modal window with Cancel.
  SetServiceCallWaitFactory([this](const QString &ServiceName, std::atomic<bool> &Cancel) {
    return MakeServiceCallWait(this, ServiceName, Cancel);
  });
  FInternetConnectedMessageID =
      TMessageManager::DefaultManager().SubscribeToMessage<TInternetConnected>(
          [this](const TInternetConnected &m) { InternetStatusMessageListener(m.Connected()); });
  // A newer release announced by the product check shows its window over this one.
  RegisterProductUpdateWindow([this] { return static_cast<QWidget *>(this); });

  // The status line and the tree follow every recalculation of a construction, wherever it
  // was changed (the card announces each one).
  FUvalueUpdatedMessageID =
      TMessageManager::DefaultManager().SubscribeToMessage<TUpdateUvalueReportFormsMessage>(
          [this](const TUpdateUvalueReportFormsMessage &m) {
            if (m.MessageType() == uurfmConstructionUpdated && m.Construction())
              ConstructionRecalculated(m.Construction());
          });

  // The data files are there and writable (problems join the start-up message).
  CheckDataFilesOnStart();

  // User thermal bridges and fastener corrections.
  LoadUvalueSideFiles();
  RegisterValidationHooks();

  // The portal's base address is shown in the caption by the portal subsystem.
  FTestPortalPanel->setVisible(FQelSingle->UseTestPortal());

  // Test Options only with the test ini.
  if (FQelSingle->TestIniFileFound())
    FTestOptionsButton->setVisible(true);
  else {
    FTestOptionsButton->setParent(nullptr);
    delete FTestOptionsButton;
    FTestOptionsButton = nullptr;
  }

  // The SAP manual-test-mode flag starts from the test ini until the Test Options card sets it;
  // the test toolbar shows the endpoint the calculation uses.
  QelSettings().SAPManualTestMode = FQelSingle->SAP_Manual_TestMode();
  FframeTestOptions->SetUseDevEndpoint(FQelSingle->UseDevCalcEndpoint());

  // The product-databases singleton, and pcdb10.dat copied into the user's data folder; a
  // failed copy is logged and start-up goes on.
  CreateProductDatabases();
  try {
    FQelSingle->CheckUserDirectoryForSAP10Files();
  } catch (const std::exception &e) {
    LogEventQuietly(QStringLiteral("Error copying pcdb10.dat"), QString::fromLocal8Bit(e.what()),
                    eltError);
  }

  // Online checks; a failure is reported and start-up goes on with the local files.
  if (InternetReachable()) {
    try {
      RunOnlineChecks();
    } catch (const std::exception &e) {
      PromptService().Show(TPromptKind::Plain, QStringLiteral("Error occurred doing online checks"),
                           QString());
      LogEvent(QString::fromLocal8Bit(e.what()), QString(), eltException);
    }
  }

  // The window's polish and layout, which its first show would do after the product files,
  // are done while those are still being read ahead (it is not shown yet).
  ensurePolished();
  if (QLayout *windowLayout = layout())
    windowLayout->activate();

  // The product data files and the materials.
  LoadProductData();

  // The settings shown on the Settings card.
  FcbAutoCalculate->setChecked(FQelSingle->QelSAP10()->AutoCalculate());
  FedtRecentFilesCount->setText(QString::number(FQelSingle->QelSAP10()->RecentFilesListMaxSaved()));
  ReadTestOptionsCard();

  CreateCurrentProject();

  // The local PDF manual's entry, only when the manual is there.
  FPdfHelpfile = QDir(ExeFolder()).filePath(QStringLiteral("QELD10 User Manual.pdf"));
  FLocalHelpButton->setVisible(QFileInfo::exists(FPdfHelpfile));

  // The SAP 10 editor's shared dialogs.
  CreateSharedDialogs();

  // Listeners of the dirty flag.
  FDirtyFlagChangedMessageID =
      TMessageManager::DefaultManager().SubscribeToMessage<TDirtyFlagChangedMessage>(
          [this](const TDirtyFlagChangedMessage &m) {
            DirtyFlagChangedMessageListener(m.IsDirty());
          });
  // The calculation road's listeners.
  auto &bus = TMessageManager::DefaultManager();
  FCalcMessageID = bus.SubscribeToMessage<TCalculateMessage>(
      [this](const TCalculateMessage &m) { CalculateUpdateMessageListener(m); });
  FSettingChangedMessageID =
      bus.SubscribeToMessage<TSettingChangedMessage>([this](const TSettingChangedMessage &m) {
        if (m.SettingChanged() == scAutoCalculate)
          SettingChangedMessageListener();
      });
  FRunActionMessageID = bus.SubscribeToMessage<TRunActionMessage>(
      [this](const TRunActionMessage &m) { RunActionMessageListener(int(m.ActionToRun())); });

  FillRecentFilesList();
  // The splash closes as splashGuard goes out of scope.
}

void TQEL_DESIGNER_10_MAIN::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  if (!FShownOnce) {
    FShownOnce = true;
    Contain(QStringLiteral("FormShow"), [this] { FormShow(); });
  }
}

void TQEL_DESIGNER_10_MAIN::FormShow() {
  CreateReportWindows();
  QString file;
  const QStringList args =
      gStartupArguments.isEmpty() ? QCoreApplication::arguments() : gStartupArguments;
  bool opened = false;
  if (args.size() > 1 && !args.at(1).isEmpty()) {
    // A project the user named is opened or reported; another file is never opened in its
    // place, where the user would take it for the one asked for. A relative name is from the
    // folder the program was started in.
    const QString named = QDir::cleanPath(QDir(FStartupFolder).absoluteFilePath(args.at(1)));
    if (QFileInfo(named).isFile())
      file = named;
    else if (OfferLeftoverOfMissingProject(named))
      opened = true;
    else
      PromptError(QStringLiteral("The project file \"%1\" could not be found. A new project has "
                                 "been started.")
                      .arg(QDir::toNativeSeparators(named)));
  } else {
    const QString last = FQelSingle->QelSAP10()->LastOpenedFile();
    if (!last.isEmpty() && QFileInfo(last).isFile())
      file = last;
    else if (!last.isEmpty() && OfferLeftoverOfMissingProject(last))
      opened = true;
  }
  if (!file.isEmpty())
    opened = OpenProject(file, false);
  // A file that did not read has left a new project (OpenProject started it).
  if (opened || (!file.isEmpty() && FProjectOpened)) {
    if (opened && !FIsBackup)
      FQelSingle->QelSAP10()->AddFileToRecentFilesList(CurrentProject->ProjectFileName);
    FillRecentFilesList();
    CloseSidePanel();
    ShowProjectCard();
    UpdateActionStates();
  } else {
    NewProject(QStringLiteral("New project"));
    ShowProjectCard();
    UpdateActionStates();
  }
  FinishStartup(true);
}

void TQEL_DESIGNER_10_MAIN::FinishStartup(bool mayAct) {
  if (!FStartupMessages)
    return;
  const int answer = FStartupMessages->Finish();
  const QString question = FStartupMessages->Question();
  FStartupMessages.reset();
  // The one question start-up asks: whether to fetch the missing product database now.
  if (mayAct && answer == pbYes &&
      question.startsWith(QLatin1String("No Boiler Database could be found")))
    QDesktopServices::openUrl(QUrl(TProductDatabasesSingle::PCDBWebSiteAddress()));
}

void TQEL_DESIGNER_10_MAIN::closeEvent(QCloseEvent *event) {
  // FormCloseQuery; a failure while asking keeps the window open with the project as it was.
  bool mayClose = false;
  Contain(QStringLiteral("FormCloseQuery"), [&] { mayClose = AskToSaveChanges(); });
  if (mayClose) {
    StopReportWorkers();
    event->accept();
  } else
    event->ignore();
}

void TQEL_DESIGNER_10_MAIN::BeforeDestruction() {
  // A window that never loaded the product data leaves nothing reading.
  TProductDatabasesSingle::DropOlderFilesReadAhead();
  UnregisterSupportRequests();
  StopReportWorkers();
  SetInternetCheckHooks({});
  SetServiceCallWaitFactory({});
  SetDataUpdaterInternetCheck({});
  CheckInternetSeams().PortalGreeting = nullptr;
  UvaluePortalOnlineCheck() = nullptr;
  UvalueReportWindowHooks() = {};
  TfrmUValueReportAPI::DefaultReportJson() = nullptr;
  delete FfrmUValueReportLegacy;
  delete FfrmApiUValueReport;
  FreeUSectionsToPrintFrm();
  // The editor's shared pickers live for the run.
  FreeMechVentDB_SAP10_Dlg();
  FreeMVHRDuctDlg();
  FreeUserDefinedMechVentDetailsForm();
  FreeSelectThermalBridgeHeadDetailDlg();
  FreezWHRRDlg();
  FreezFGHRDlg();
  // The card frame listens to the bus and reads the current dwelling: it goes first.
  delete FframeSAP10Controls;
  FframeSAP10Controls = nullptr;
  ClearSharedTextLists();
  // Remove the font added at start-up.
  if (FVeltraneFontId >= 0)
    QFontDatabase::removeApplicationFont(FVeltraneFontId);
  // Free the product lists, then the U-value and product-databases singletons.
  if (FProductDatabasesSingle)
    FProductDatabasesSingle->DestroyPCDBLists();
  if (FUvalueSingle) {
    FreeSectionsToPrint();
    FUvalueSingle->Free();
    FUvalueSingle = nullptr;
  }
  if (FProductDatabasesSingle) {
    FProductDatabasesSingle->Free();
    FProductDatabasesSingle = nullptr;
  }
  // Nothing may point into the project once it is freed.
  ReplaceCurrentProject(nullptr);
  FreeAnomaliesListForm();
  // The validation goes after the project: letting go of the project clears its dwelling.
  MainWindowSeams().SetValidationDwelling = nullptr;
  MainWindowSeams().ValidateDwelling = nullptr;
  MainWindowSeams().BuildDwellingXml = nullptr;
  MainWindowSeams().ImportDwellingXml = nullptr;
  SetSAP10ProjectXmlHooks({});
  TDwelling::RegisterSap2001Engine({});
  UnregisterSap2001Print();
  UnregisterSap2005Print();
  UnregisterSap2005PrintLines();
  UnregisterSap2009PrintWithEngine();
  AnomaliesSeams().ConstructionUvalue = nullptr;
  V99CalcServices() = TV99CalcServices();
  V99ReferenceProducts() = TV99ReferenceProducts();
  RegisterV99InputDataLister({});
  V99ImprovementServices() = TV99ImprovementServices();
  MainWindowSeams().AnomalyCount = nullptr;
  MainWindowSeams().ResultsValid = nullptr;
  MainWindowSeams().SAPRatingDisplay = nullptr;
  MainWindowSeams().SAPRatingColor = nullptr;
  ClearSap10ServiceHooks();
  SetUvaluePageRoutine(nullptr);
  SetHelpDocumentOpener(nullptr);
  // No dwelling is left to free a WWHRS product through them.
  EpcXmlSeams().WWHRIndex = nullptr;
  TObjectSeam<TWWHR>::Get() = {};
  ProductFieldSeams().WWHRInstantaneousOrStorage = nullptr;
  ProductFieldSeams().WWHRStorageType = nullptr;
  if (FAnomaliesSingle) {
    FAnomaliesSingle->SetSAP_10_Dwelling(nullptr);
    FAnomaliesSingle->Free();
    FAnomaliesSingle = nullptr;
  }
  // The application singleton's tear-down writes "Application Finish".
  if (FQelSingle) {
    FQelSingle->Free();
    FQelSingle = nullptr;
  }
  // Leave the message bus.
  auto &bus = TMessageManager::DefaultManager();
  bus.Unsubscribe<TInternetConnected>(FInternetConnectedMessageID);
  UnregisterProductUpdateWindow();
  bus.Unsubscribe<TDirtyFlagChangedMessage>(FDirtyFlagChangedMessageID);
  bus.Unsubscribe<TUpdateUvalueReportFormsMessage>(FUvalueUpdatedMessageID);
  bus.Unsubscribe<TCalculateMessage>(FCalcMessageID);
  bus.Unsubscribe<TSettingChangedMessage>(FSettingChangedMessageID);
  bus.Unsubscribe<TRunActionMessage>(FRunActionMessageID);
  // Owned windows go with the main window.
  gProgressDlg = nullptr;
}

void TQEL_DESIGNER_10_MAIN::LoadUvalueMaterials() {
  FUvalueSingle = TSingleton::Create<TUvalueSingle>();
  CreateSectionsToPrint(); // the report sections live as long as the materials
  FUvalueSingle->LoadUserCategoryAndProductTables();
  FUvalueSingle->ReadControlFiles();
}

void TQEL_DESIGNER_10_MAIN::LoadUvalueSideFiles() {
  FUvalueSingle->LoadUserDefinedThermalBridges();
  FUvalueSingle->LoadMechFastCorr();
}

namespace {

// The dwelling's EPC XML as the project file and the calculation service take it.
QString DwellingXml(TSAP_10_Dwelling &Dwelling) {
  TXML_SAP10_Generation writer;
  const int scheme = GetAccreditationSchemeID(QelSettings().Assessor.AssessorSchemeName);
  return QString::fromUtf8(writer.Generate_10_XML(-1, EpcDevelopment, true, true, false, false,
                                                  false, scheme, QString(), &Dwelling));
}

} // namespace

void RegisterDwellingXmlRoad() {
  MainWindowSeams().BuildDwellingXml = DwellingXml;
  MainWindowSeams().ImportDwellingXml = [](const QString &Xml, TSAP_10_Dwelling &Dwelling) {
    TXML_SAP10_Import reader;
    reader.SetDefaultBuildingFaceToNorth(true);
    QString result;
    reader.Import_SAP10_XML_FromString(Xml, &Dwelling, result);
    return result;
  };
}

// The SAP 2009/2012 engine reads the open project's constructions as the validation does, the
// in-use factors of the product database and its postcode districts.
void TQEL_DESIGNER_10_MAIN::RegisterV99CalcServices() {
  RegisterV99Engine();
  TV99CalcServices &services = V99CalcServices();
  services.ConstructionUvalue = AnomaliesSeams().ConstructionUvalue;
  services.PostcodeRegion = [](const QString &Postcode) { return FindPostcodeRegion(Postcode); };
  auto factors = [this] {
    TMVInUseFactorList list;
    if (FProductDatabasesSingle)
      for (const auto &record : FProductDatabasesSingle->MVInUseFactorsList())
        list.push_back(record->As<TMVInUseFactor>());
    return list;
  };
  services.MVInUseFactorSFP = [factors](int VentType, int DuctType, bool Approved,
                                        bool DuctFromDatabase, int SAPVersion, bool Insulated) {
    return GetMVInUseFactorSFP(factors(), VentType, DuctType, Approved, Insulated, SAPVersion,
                               DuctFromDatabase);
  };
  services.MVInUseFactorHR = [factors](int VentType, int DuctType, bool Approved, int SAPVersion,
                                       bool Insulated) {
    return GetMVInUseFactorHR(factors(), VentType, DuctType, Approved, Insulated, SAPVersion);
  };
  // The Scottish notional boilers and waste-water systems are lines of the product database.
  V99ReferenceProducts().ProductLine = [this](const QString &Table, int Index) -> QString {
    if (!FProductDatabasesSingle || !FProductDatabasesSingle->PCDBListsCreated())
      return QString();
    if (Table.startsWith(QLatin1String("$35"))) {
      const TProductRecord *r = FProductDatabasesSingle->GetWWHR(Index, Table);
      return r ? r->OriginalStr() : QString();
    }
    for (const auto &r : FProductDatabasesSingle->Boilers2009List())
      if (r->Index() == Index && r->TableStr() == Table)
        return r->OriginalStr();
    return QString();
  };
  // The input data listing dates its certificate today and names the loaded databases.
  RegisterV99InputDataLines([this] {
    TV99InputDataContext context;
    context.Today = Date();
    if (FProductDatabasesSingle) {
      context.PCDF2009Revision = FProductDatabasesSingle->PCDF2009RevisionText();
      context.PCDF2012Revision = FProductDatabasesSingle->PCDF2012RevisionText();
    }
    return context;
  });
  // The EPC improvement evaluation shows its progress on a progress window of its own.
  V99ImprovementServices().Progress = std::make_shared<TProgressBarFormProgress>(this);
}

void TQEL_DESIGNER_10_MAIN::RegisterValidationHooks() {
  // SAP 10 dwellings are kept in the project file as their EPC XML; a text it cannot carry
  // stops the save with a message.
  SetSAP10ProjectXmlHooks({ProjectFileDwellingXml, ReadSap10DwellingXml});
  // Every dwelling owns a calculation result record, kept in the project file with it.
  RegisterSap10ServiceHooks();
  // The print dispatcher draws U-value reports through the report's page routine.
  RegisterUvaluePageRoutine();
  // The help documents of the documentation site open in the desktop's browser.
  SetHelpDocumentOpener([](const QUrl &Url) { return QDesktopServices::openUrl(Url) ? 1 : 0; });
  // The report windows: the portal renders the report JSON of the sections chosen in the shared
  // sections dialog; every online call asks the internet check first.
  TfrmUValueReportAPI::DefaultReportJson() = [](TConstruction &c, const TReportTemplate &t) {
    return UvalueReportJson(c, t, *SectionsToPrint(), SelectedCompetentMember());
  };
  UvaluePortalOnlineCheck() = [] {
    TSingletonRef<TQelSingle> qel;
    TCheckForInternet *check = qel->CheckForInternet();
    return check ? check->Check() : true;
  };
  UvalueReportWindowHooks() = {
      [](TConstruction *c, bool risk) { USectionsToPrintFrm().Setup(c, risk); },
      [](QWidget *, TConstruction *c, bool risk, bool templates) {
        TUSectionsToPrintFrm &d = USectionsToPrintFrm();
        d.Setup(c, risk);
        d.pnlTemplates->setVisible(templates);
        d.exec();
        d.pnlTemplates->hide();
      },
      [] { return USectionsToPrintFrm().GetSelectedReportTemplate(); }};
  CheckInternetSeams().PortalGreeting = [] { return PortalGreeting(); };
  SetDataUpdaterInternetCheck(UvaluePortalOnlineCheck());

  FAnomaliesSingle = TSingleton::Create<TAnomaliesSingle>();
  TAnomaliesSingle *anomalies = FAnomaliesSingle;
  MainWindowSeams().SetValidationDwelling = [anomalies](TSAP_10_Dwelling *Dwelling) {
    anomalies->SetSAP_10_Dwelling(Dwelling);
  };
  MainWindowSeams().ValidateDwelling = [anomalies](TSAP_10_Dwelling &Dwelling) {
    TSAP_10_Dwelling *before = anomalies->SAP_10_Dwelling();
    anomalies->SetSAP_10_Dwelling(&Dwelling);
    anomalies->Validate();
    const int count = anomalies->AnomaliesCount();
    anomalies->SetSAP_10_Dwelling(before); // never left pointing at a dwelling not chosen
    if (TCalcItem *item = Dwelling.SAP_10_Data()->CalcItem())
      item->SetAnomalies(count);
    // The findings shown on the card are the chosen dwelling's again.
    if (before && before != &Dwelling)
      anomalies->Validate();
    return count;
  };
  // The project tree shows each dwelling's findings and rating from its result record.
  MainWindowSeams().AnomalyCount = [](const TSAP_10_Dwelling &Dwelling) {
    const TCalcItem *item = Dwelling.SAP_10_Data()->CalcItem();
    return item ? item->Anomalies() : 0;
  };
  MainWindowSeams().ResultsValid = [](const TSAP_10_Dwelling &Dwelling) {
    const TCalcItem *item = Dwelling.SAP_10_Data()->CalcItem();
    return item && item->IsValid();
  };
  MainWindowSeams().SAPRatingDisplay = [](const TSAP_10_Dwelling &Dwelling) {
    const TCalcItem *item = Dwelling.SAP_10_Data()->CalcItem();
    return item ? item->SAPRatingDisplay() : QString();
  };
  MainWindowSeams().SAPRatingColor = [](const TSAP_10_Dwelling &Dwelling) {
    const TCalcItem *item = Dwelling.SAP_10_Data()->CalcItem();
    const TRatingColour c = item ? item->SAPRatingColor() : TCalcItem::BandColour(QString());
    return QColor(c.Red, c.Green, c.Blue);
  };
  // An element linked to a construction of the open project takes its U-value, recalculated.
  AnomaliesSeams().ConstructionUvalue = [](const QString &UvalueFileName, double &Uvalue) {
    if (!CurrentProject)
      return false;
    const auto &list = CurrentProject->UvalueObjectsList;
    const int i = list.IndexOf(UvalueFileName);
    if (i < 0)
      return false;
    TConstruction &c = *list.Object(i);
    CalculateUvalue(c, false);
    Uvalue = RoundHalfUp(false, c.getCombinedMethodUvalue());
    return true;
  };
  RegisterV99CalcServices();
  // The SAP 2005 engine reads the same constructions for its linked elements.
  RegisterSap2005Engine([](const QString &Name) -> std::optional<double> {
    double uvalue = 0;
    const auto &lookup = AnomaliesSeams().ConstructionUvalue;
    if (!lookup || !lookup(Name, uvalue))
      return std::nullopt;
    return uvalue;
  });
  // The SAP 2001 engine too, with the combined-method U-value as calculated (not rounded).
  RegisterSap2001Engine([](const QString &Name) -> std::optional<double> {
    TUvalueAndSAPProject *project = CurrentProject;
    const int i = project ? project->UvalueObjectsList.IndexOf(Name) : -1;
    if (i < 0)
      return std::nullopt;
    TConstruction &construction = *project->UvalueObjectsList.Object(i);
    CalculateUvalue(construction, false);
    return construction.getCombinedMethodUvalue();
  });
  RegisterSap2001Print();
  RegisterSap2005Print();
  RegisterSap2005PrintLines();
  RegisterSap2009PrintWithEngine();
  RegisterPsiValuePage();
  RegisterPVPaybackPage();
  SetCSHPrintFiguresRoutine([](TSAP_V99_Dwelling &D) {
    TCSHPrintFigures f;
    f.TER = getTCERAsStr(D);
    f.DER = getDCERAsStr(D);
    f.Reduction = getCSHReductionStr(D, true);
    f.Credits = getCSHCredits(D);
    f.Level = getCSHLevelStr(D, true);
    f.FEE = getFEEAsStr(D);
    f.TargetFEE = getTargetFEE(D);
    f.FEECredits = getCSHFEECredits(D);
    f.LowCarbonSource = getCHSLowCarbonEnergySource(D);
    f.LowCarbonReduction = getCHSLowCarbonEnergySourceReduction(D);
    f.LowCarbonReductionText = getCHSLowCarbonEnergySourceReductionStr(D);
    f.LowCarbonCredits = getCHSLowCarbonEnergySourceReductionCredits(D);
    return f;
  });
  TSap2009RatingFigures rating;
  rating.SAPValue = [](TSAP_V99_Dwelling &D) { return getV99SAPvalue(D); };
  rating.SAPRatingText = [](TSAP_V99_Dwelling &D) { return getV99SAPratingAsStr(D, false); };
  rating.SAPBand = [](TSAP_V99_Dwelling &D) { return getSAPBand(D); };
  rating.TERAsStr = [](TSAP_V99_Dwelling &D) { return getTCERAsStr(D); };
  rating.DER = [](TSAP_V99_Dwelling &D) { return getDCER(D); };
  rating.EIValue = [](TSAP_V99_Dwelling &D) { return getEIValue(D); };
  rating.EIRating = [](TSAP_V99_Dwelling &D) { return getEIRating(D); };
  rating.EIBand = [](TSAP_V99_Dwelling &D) { return getEIBand(D); };
  rating.FuelFactor = [](TSAP_V99_Dwelling &D) {
    TSAP_V99_Dwelling *objectToUse = nullptr;
    return getFuelFactor(D, objectToUse);
  };
  rating.EFAH = [](TSAP_V99_Dwelling &D) { return getEFAH(D); };
  rating.EFAL = [] { return getEFAL(); };
  SetSap2009RatingFigures(std::move(rating));
  SetPCDF2012RevisionRoutine([] {
    // Looked up on each print: the routine outlives no product database.
    const auto *databases = static_cast<TProductDatabasesSingle *>(
        TSingleton::FindInstance(typeid(TProductDatabasesSingle)));
    const TDAT_FileInformation *info = databases ? databases->PCDF2012_Inf() : nullptr;
    return info ? info->RevisionNo() : QString();
  });
}

void TQEL_DESIGNER_10_MAIN::CreateProductDatabases() {
  FProductDatabasesSingle = TSingleton::Create<TProductDatabasesSingle>();
}

void TQEL_DESIGNER_10_MAIN::LoadProductData() {
  FProductDatabasesSingle->CreatePCDBLists();
  FProductDatabasesSingle->LoadProductsDatabase();
  FProductDatabasesSingle->LoadMaterials();
}

bool TQEL_DESIGNER_10_MAIN::InternetReachable() {
  TCheckForInternet *check = FQelSingle->CheckForInternet();
  return check && check->Check();
}
// A step whose site is not set is skipped with one log line: a new installation starts without
// an error box, and the log says what to set.
void TQEL_DESIGNER_10_MAIN::RunOnlineChecks() {
  QStringList skipped;
  if (PcdbSiteConfigured())
    ::CheckForPCDBUpdates(*FProductDatabasesSingle);
  else
    skipped << QStringLiteral("PCDB files ([%1] %2)")
                   .arg(QString::fromLatin1(HostsSection), QString::fromLatin1(HostKey::PcdbSite));
  if (MaterialsSiteConfigured())
    ::CheckForMaterialsUpdates();
  else
    skipped << QStringLiteral("materials files ([%1] %2)")
                   .arg(QString::fromLatin1(HostsSection),
                        QString::fromLatin1(HostKey::DownloadSite));
  if (PortalApiConfigured())
    TQEL_Portal_Product_Check().DoDailyProductCheck();
  else
    skipped << QStringLiteral("daily product check ([%1] %2 and the portal API key)")
                   .arg(QString::fromLatin1(HostsSection), QString::fromLatin1(HostKey::Portal));
  if (!skipped.isEmpty())
    LogEventQuietly(QStringLiteral("Online checks skipped: not configured"),
                    skipped.join(QLatin1Char('\n')), eltInformation);
}

// Start-up steps whose services belong to subsystems not yet in this build. Each is filled by
// the subsystem named; until then it does nothing and pretends nothing.

// U-value editing dialogs: tapered areas, airspace calculator, fastener corrections.
void TQEL_DESIGNER_10_MAIN::CreateUvalueSharedDialogs() {}
// SAP 10 dwelling editor: its shared dialogs.
void TQEL_DESIGNER_10_MAIN::CreateSharedDialogs() {}
// SAP 10 reports: the worksheets window (the compliance and input-data windows come with their
// subsystems).
void TQEL_DESIGNER_10_MAIN::CreateReportWindows() {
  CreateComplianceWindow();
  CreateInputDataReportWindow();
  if (FfrmWorksheets)
    return;
  FfrmWorksheets = new TfrmWorksheets(this);
  FfrmWorksheets->GetPreviewForm = [this] { return IdentityPreviewForm(); };
}

void TQEL_DESIGNER_10_MAIN::ShowWorksheets() {
  CreateReportWindows();
  FfrmWorksheets->show();
  FfrmWorksheets->raise();
  FfrmWorksheets->activateWindow();
}

TfrmUValueReport *TQEL_DESIGNER_10_MAIN::IdentityPreviewForm() {
  return LegacyUvalueReportWindow(FfrmUValueReportLegacy, this, FUvalueFrame->CondensationRiskCB);
}

void TQEL_DESIGNER_10_MAIN::EditIdentities() {
  TfrmIdentityOptions dialog(this);
  dialog.SetPreviewForm(IdentityPreviewForm());
  dialog.exec();
}
