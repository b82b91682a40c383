#include "uQEL_Designer_10_MAIN.h"

#include "ProgressDlg.h"
#include "WyAppVerInfo.h"
#include "common.h"
#include "frameShowLogStatus.h"
#include "frmSplashSAP10.h"
#include "uDelphiFormat.h"
#include "uLogEvent.h"
#include "uMessages.h"
#include "uProductDatabasesSingle.h"
#include "uPromptService.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uUvalueSingle.h"
#include "udmQelLogging.h"
#include "ufrmSeriousError.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>
#include <exception>

namespace {

TProgressDlg *gProgressDlg = nullptr;

void Splash(const QString &text) {
  TMessageManager::DefaultManager().SendMessage(TSplashMessage(text));
}

// The five process-wide text lists live from start-up to shut-down of the main window.
void ClearSharedTextLists() {
  for (QStringList *list :
       {&ClientsList(), &AdvisorsList(), &RepresentativesList(), &SalesRepsList(), &ProductsList()})
    list->clear();
}

QPushButton *SideButton(QWidget *parent, const QString &caption, const QString &name) {
  auto *b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setFlat(true);
  return b;
}

} // namespace

TProgressDlg *ProgressDlg() {
  return gProgressDlg;
}

TQEL_DESIGNER_10_MAIN::TQEL_DESIGNER_10_MAIN(QWidget *parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("QEL_DESIGNER_10_MAIN"));
  setWindowTitle(QStringLiteral("QEL Vuvazavi 10"));
  BuildControls();
  FormCreate();
  AfterConstruction();
}

TQEL_DESIGNER_10_MAIN::~TQEL_DESIGNER_10_MAIN() {
  BeforeDestruction();
}

void TQEL_DESIGNER_10_MAIN::BuildControls() {
  auto *central = new QWidget(this);
  auto *lay = new QHBoxLayout(central);
  lay->setContentsMargins(0, 0, 0, 0);

  FSidePanel = new QWidget(central);
  FSidePanel->setObjectName(QStringLiteral("SideMenu"));
  auto *side = new QVBoxLayout(FSidePanel);
  auto *home = SideButton(FSidePanel, QStringLiteral("Home"), QStringLiteral("btnHome"));
  auto *settings =
      SideButton(FSidePanel, QStringLiteral("Settings"), QStringLiteral("btnSettings"));
  auto *support = SideButton(FSidePanel, QStringLiteral("Support"), QStringLiteral("btnSupport"));
  auto *help = SideButton(FSidePanel, QStringLiteral("Help"), QStringLiteral("btnHelp"));
  auto *about = SideButton(FSidePanel, QStringLiteral("About"), QStringLiteral("btnAbout"));
  FTestOptionsButton =
      SideButton(FSidePanel, QStringLiteral("Test Options"), QStringLiteral("btnTestOptions"));
  for (auto *b : {home, settings, support, help, about, FTestOptionsButton})
    side->addWidget(b);
  side->addStretch();
  // Settings and Support open dialogs of the options and support subsystems.
  settings->setEnabled(false);
  support->setEnabled(false);
  FTestOptionsButton->setEnabled(false);

  FCards = new QStackedWidget(central);
  FCards->setObjectName(QStringLiteral("CardPanel"));

  FProjectCard = new QWidget(FCards);
  FProjectCard->setObjectName(QStringLiteral("cardProject"));
  auto *pl = new QVBoxLayout(FProjectCard);
  FTestPortalPanel = new QWidget(FProjectCard);
  FTestPortalPanel->setObjectName(QStringLiteral("pnlUsingTestPortal"));
  auto *tpl = new QHBoxLayout(FTestPortalPanel);
  FTestPortalLabel = new QLabel(QStringLiteral("Using Test Portal"), FTestPortalPanel);
  tpl->addWidget(FTestPortalLabel);
  FTestPortalPanel->hide();
  FlblProjectName = new QLabel(FProjectCard);
  FlblProjectName->setObjectName(QStringLiteral("lblProjectName"));
  pl->addWidget(FTestPortalPanel);
  pl->addWidget(FlblProjectName);
  pl->addStretch();
  pl->addWidget(new TframeShowLogStatus(FProjectCard));

  FHelpCard = new QWidget(FCards);
  FHelpCard->setObjectName(QStringLiteral("cardHelp"));
  auto *hl = new QVBoxLayout(FHelpCard);
  FLocalHelpButton = new QPushButton(QStringLiteral("Local Help (PDF)"), FHelpCard);
  FLocalHelpButton->setObjectName(QStringLiteral("btnLocalHelpPdf"));
  hl->addWidget(FLocalHelpButton);
  hl->addStretch();

  FAboutCard = new QWidget(FCards);
  FAboutCard->setObjectName(QStringLiteral("cardAbout"));
  auto *al = new QVBoxLayout(FAboutCard);
  FlblProduct = new QLabel(FAboutCard);
  FlblProduct->setObjectName(QStringLiteral("lblProduct"));
  FlblVersion = new QLabel(FAboutCard);
  FlblVersion->setObjectName(QStringLiteral("lblVersion"));
  al->addWidget(FlblProduct);
  al->addWidget(FlblVersion);
  al->addStretch();

  for (auto *card : {FProjectCard, FHelpCard, FAboutCard})
    FCards->addWidget(card);
  connect(home, &QPushButton::clicked, this, [this] { FCards->setCurrentWidget(FProjectCard); });
  connect(help, &QPushButton::clicked, this, [this] { FCards->setCurrentWidget(FHelpCard); });
  connect(about, &QPushButton::clicked, this, [this] { FCards->setCurrentWidget(FAboutCard); });

  lay->addWidget(FSidePanel);
  lay->addWidget(FCards, 1);
  setCentralWidget(central);
  statusBar();
  resize(1100, 720);
}

void TQEL_DESIGNER_10_MAIN::FormCreate() {
  CloseSidePanel();
  ShowProjectCard();
}

void TQEL_DESIGNER_10_MAIN::CloseSidePanel() {
  FSidePanel->setVisible(false);
}

void TQEL_DESIGNER_10_MAIN::ShowProjectCard() {
  FCards->setCurrentWidget(FProjectCard);
}

void TQEL_DESIGNER_10_MAIN::AfterConstruction() {
  // 2. The named mutex of the installer; its result is not examined.
  FNamedMutex =
      std::make_unique<QLockFile>(QDir::temp().filePath(QStringLiteral("QEL_Designer_10_2.lock")));
  FNamedMutex->setStaleLockTime(0);
  FNamedMutex->tryLock(0);

  // 3. Dates are day first throughout: DateToStr's form is fixed as "dd/mm/yyyy".

  // 4. The font file beside the program, for the life of the process.
  FVeltraneFontName =
      QDir(ExeFolder()).filePath(QStringLiteral("JosefinSans-VariableFont_wght.ttf"));
  if (QFileInfo::exists(FVeltraneFontName))
    FVeltraneFontId = QFontDatabase::addApplicationFont(FVeltraneFontName);

  // 6. Shared dialogs, then the splash.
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

  // 8.
  FSplash->show();
  QCoreApplication::processEvents();
  Splash(QStringLiteral("initializing.."));

  // 10.
  FBREXmlDir = QDir(ExeFolder()).filePath(QStringLiteral("XML"));
  FProjectOpened = false;

  // 11.
  if (!gProgressDlg)
    gProgressDlg = new TProgressDlg(this);

  // 12. The release labels of the About card.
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

  // 13.
  if (QFileInfo(FBREXmlDir).isDir())
    LoadBRETestList();

  // 14. The five shared text lists start empty.
  ClearSharedTextLists();

  // 16. The application singleton, then the settings in their fixed order.
  FQelSingle = TSingleton::Create<TQelSingle>();
  FQelSingle->ReadAssessorInformationFromINI();
  FQelSingle->ReadDefaultsFromINI();
  FQelSingle->ReadRegIninFile();
  FQelSingle->ReadTextFiles();

  // 17.
  LoadUvalueMaterials();

  // 18.
  FInternetConnectedMessageID =
      TMessageManager::DefaultManager().SubscribeToMessage<TInternetConnected>(
          [this](const TInternetConnected &m) { InternetStatusMessageListener(m.Connected()); });

  // 19.
  CheckDataFilesOnStart();

  // 20.
  LoadUvalueSideFiles();

  // 21. The portal's base address is shown in the caption by the portal subsystem.
  FTestPortalPanel->setVisible(FQelSingle->UseTestPortal());

  // 22.
  if (FQelSingle->TestIniFileFound())
    FTestOptionsButton->setVisible(true);
  else {
    FTestOptionsButton->setParent(nullptr);
    delete FTestOptionsButton;
    FTestOptionsButton = nullptr;
  }

  // 23.
  CreateProductDatabases();
  try {
    FQelSingle->CheckUserDirectoryForSAP10Files();
  } catch (const std::exception &e) {
    LogEvent(QStringLiteral("Error copying pcdb10.dat"), QString::fromLocal8Bit(e.what()),
             eltError);
  }

  // 24. Online checks; a failure is reported and start-up goes on with the local files.
  if (InternetReachable()) {
    try {
      RunOnlineChecks();
    } catch (const std::exception &e) {
      PromptService().Show(TPromptKind::Plain, QStringLiteral("Error occurred doing online checks"),
                           QString());
      LogEvent(QString::fromLocal8Bit(e.what()), QString(), eltException);
    }
  }

  // 25.
  LoadProductData();

  // 27.
  CreateCurrentProject();

  // 28.
  FPdfHelpfile = QDir(ExeFolder()).filePath(QStringLiteral("QELD10 User Manual.pdf"));
  FLocalHelpButton->setVisible(QFileInfo::exists(FPdfHelpfile));

  // 29.
  CreateSharedDialogs();

  // 32.
  FillRecentFilesList();
  // 33. The splash goes with splashGuard.
}

void TQEL_DESIGNER_10_MAIN::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  if (!FShownOnce) {
    FShownOnce = true;
    FormShow();
  }
}

void TQEL_DESIGNER_10_MAIN::FormShow() {
  CreateReportWindows();
  QString file;
  const QStringList args = QCoreApplication::arguments();
  if (args.size() > 1 && QFileInfo(args.at(1)).isFile())
    file = args.at(1);
  else {
    const QString last = FQelSingle->QelSAP10()->LastOpenedFile();
    if (!last.isEmpty() && QFileInfo(last).isFile())
      file = last;
  }
  if (!file.isEmpty()) {
    OpenProject(file, false);
    FQelSingle->QelSAP10()->AddFileToRecentFilesList(file);
    FillRecentFilesList();
    CloseSidePanel();
    ShowProjectCard();
    UpdateActionStates();
  } else {
    NewProject(QStringLiteral("New project"));
    ShowProjectCard();
    UpdateActionStates();
  }
}

void TQEL_DESIGNER_10_MAIN::closeEvent(QCloseEvent *event) {
  // FormCloseQuery
  if (AskToSaveChanges())
    event->accept();
  else
    event->ignore();
}

bool TQEL_DESIGNER_10_MAIN::AskToSaveChanges() {
  // The project model and its file arrive with the project subsystem; until then nothing
  // can have changed.
  return !FProjectDirty;
}

void TQEL_DESIGNER_10_MAIN::BeforeDestruction() {
  // 1.
  ClearSharedTextLists();
  // 2.
  if (FVeltraneFontId >= 0)
    QFontDatabase::removeApplicationFont(FVeltraneFontId);
  // 4.
  if (FProductDatabasesSingle)
    FProductDatabasesSingle->DestroyPCDBLists();
  // 5.
  if (FUvalueSingle) {
    FUvalueSingle->Free();
    FUvalueSingle = nullptr;
  }
  if (FProductDatabasesSingle) {
    FProductDatabasesSingle->Free();
    FProductDatabasesSingle = nullptr;
  }
  // 7. The application singleton's tear-down writes "Application Finish".
  if (FQelSingle) {
    FQelSingle->Free();
    FQelSingle = nullptr;
  }
  // 8.
  auto &bus = TMessageManager::DefaultManager();
  bus.Unsubscribe<TInternetConnected>(FInternetConnectedMessageID);
  // 9. Owned windows go with the main window.
  gProgressDlg = nullptr;
}

void TQEL_DESIGNER_10_MAIN::LoadUvalueMaterials() {
  FUvalueSingle = TSingleton::Create<TUvalueSingle>();
  FUvalueSingle->LoadUserCategoryAndProductTables();
  // ReadControlFiles: the heating and control tables of the older SAP engines come with them.
}

void TQEL_DESIGNER_10_MAIN::LoadUvalueSideFiles() {
  FUvalueSingle->LoadUserDefinedThermalBridges();
  FUvalueSingle->LoadMechFastCorr();
}

void TQEL_DESIGNER_10_MAIN::CreateProductDatabases() {
  FProductDatabasesSingle = TSingleton::Create<TProductDatabasesSingle>();
}

void TQEL_DESIGNER_10_MAIN::LoadProductData() {
  FProductDatabasesSingle->CreatePCDBLists();
  FProductDatabasesSingle->LoadProductsDatabase();
  FProductDatabasesSingle->LoadMaterials();
}

void TQEL_DESIGNER_10_MAIN::NewProject(const QString &name) {
  // The project itself comes with the project subsystem; the card shows its name.
  FCurrentProjectName = name;
  FProjectDirty = false;
  FProjectOpened = true;
  FlblProjectName->setText(name);
}

void TQEL_DESIGNER_10_MAIN::OpenProject(const QString &fileName, bool) {
  // Reading project files comes with the project subsystem: until it lands a named file is
  // not opened, and the user is told so rather than shown an empty project under its name.
  PromptService().Show(
      TPromptKind::Warning,
      QStringLiteral("Project files cannot be opened by this version: %1").arg(fileName),
      QString());
  NewProject(QStringLiteral("New project"));
}

void TQEL_DESIGNER_10_MAIN::UpdateActionStates() {
  // The actions and their enabling rules come with the main window's actions.
}

void TQEL_DESIGNER_10_MAIN::FillRecentFilesList() {
  // The recent-files list box comes with the project commands.
}

void TQEL_DESIGNER_10_MAIN::InternetStatusMessageListener(bool) {
  // The internet status panel comes with the reachability check.
}

// Start-up steps whose services belong to subsystems not yet in this build. Each is filled by
// the subsystem named; until then it does nothing and pretends nothing.

// U-value editing dialogs: tapered areas, airspace calculator, fastener corrections.
void TQEL_DESIGNER_10_MAIN::CreateUvalueSharedDialogs() {}
// Developer and test tools: the BRE test-case lists.
void TQEL_DESIGNER_10_MAIN::LoadBRETestList() {}
// Internet reachability check: until it exists the network is taken as unreachable, so the
// online steps are skipped and the local files are used.
bool TQEL_DESIGNER_10_MAIN::InternetReachable() {
  return false;
}
// The daily product check comes with the portal.
void TQEL_DESIGNER_10_MAIN::RunOnlineChecks() {
  FProductDatabasesSingle->CheckForPCDBUpdates();
  FProductDatabasesSingle->CheckForMaterialsUpdates();
}
// Project model: the empty CurrentProject.
void TQEL_DESIGNER_10_MAIN::CreateCurrentProject() {}
// SAP 10 dwelling editor: its shared dialogs.
void TQEL_DESIGNER_10_MAIN::CreateSharedDialogs() {}
// SAP 10 reports: worksheets, compliance and input-data windows.
void TQEL_DESIGNER_10_MAIN::CreateReportWindows() {}
