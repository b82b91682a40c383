// The main window's controls: side menu, the nine cards, the project card's toolbar, tree and
// panels, the status bar and banners, and every action with its caption.

#include "frameShowLogStatus.h"
#include "frmQEL_Zezivuru10_Options.h"
#include "frmQelEventLogViewer.h"
#include "frmSystemInformation.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDataUpdater.h"
#include "uFlowLayout.h"
#include "uFrameSAP10Controls.h"
#include "uHelpFiles.h"
#include "uMainWindowSeams.h"
#include "uMessages.h"
#include "uPortalApi.h"
#include "uProjectTree.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uQEL_SAP10.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uReportSectionsDlg.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReportApiWindow.h"
#include "uUvalueReportWindow.h"
#include "uframeCheckRegion.h"
#include "uframeSAP10Uvalue.h"
#include "uframeTestOptions.h"
#include "ufrmCheckInternet.h"
#include "uzUvalueEditDatabaseDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Where the About and Help cards point; the maker's choice.
const char *const MakerWebSite = "https://www.quelmark.co.uk";
const char *const Sap102Document = "https://www.gov.uk/guidance/standard-assessment-procedure";

// Actions that start a feature of a subsystem not yet in this build: they follow their
// enabling rules but stay disabled until that subsystem connects them.
const char *const WaitingActions[] = {
    "actPrintSapReports", "actEpcRequest",      "actEpcRequestManagement",
    "actShowCompliance",  "actInputDataReport",
};
// These need the EPC XML writer and reader of a SAP 10 dwelling.
const char *const XmlRoadActions[] = {"actDuplicateDwelling", "actImportSAP10Dwellling",
                                      "actExportSap10Dwellling"};

// Returns a bold label six points larger than the parent's default font. It changes a copy of the
// label's own font, so the family still follows the application. The label belongs to parent, and
// the caller still has to put it in a layout.
QLabel *Heading(const QString &text, QWidget *parent) {
  auto *l = new QLabel(text, parent);
  QFont f = l->font();
  f.setPointSize(f.pointSize() + 6);
  f.setBold(true);
  l->setFont(f);
  return l;
}

// Builds a full-width button bound to a with setDefaultAction, so its text, tooltip and enabled
// state come from the action and follow it. Change an action through SetRule and these buttons
// need no update of their own. The action must not be null, and parent owns the button.
QToolButton *ActionButton(QAction *a, QWidget *parent, bool textBeside = true) {
  auto *b = new QToolButton(parent);
  b->setDefaultAction(a);
  b->setToolButtonStyle(textBeside ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextOnly);
  b->setMinimumHeight(30);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return b;
}

// Gives a click to widgets that have no clicked signal, such as the failure label and the log
// status panel. Install it with installEventFilter; the parent passed in owns the filter and
// decides how long it lives.
class TClickFilter : public QObject {
public:
  // Takes the callback by value and moves it into the filter. Whatever the callback captures must
  // live as long as the filter does.
  TClickFilter(QObject *parent, std::function<void()> onClick)
      : QObject(parent), FOnClick(std::move(onClick)) {}
  // Runs the callback when the left button is released over the watched widget. The event type is
  // tested first because the cast to QMouseEvent is valid only for mouse events. The callback runs
  // inside Contain under the watched widget's object name, so set that name before clicks can
  // arrive.
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
      Contain(watched->objectName(), FOnClick);
    // Hands back the base class result, which is false, so the widget still receives the release
    // after the callback has run.
    return QObject::eventFilter(watched, event);
  }

private:
  // Called with no arguments for each left release; it is not tested for being empty, so give the
  // filter a real function.
  std::function<void()> FOnClick;
};

} // namespace

// Creates an action owned by the window and stores name as its object name, the key by which
// Action finds it later. With a null handler nothing is connected here, and the caller has to
// connect the action itself. The tooltip is the caption without mnemonic marks and dots: "Update
// Project Name..." gives "Update Project Name", and "Su&pport" gives "Support".
QAction *TQEL_DESIGNER_10_MAIN::MakeAction(const QString &name, const QString &caption,
                                           void (TQEL_DESIGNER_10_MAIN::*handler)()) {
  auto *a = new QAction(caption, this);
  a->setObjectName(name);
  QString hint = caption;
  hint.remove(QLatin1Char('&'));
  hint.remove(QStringLiteral("..."));
  a->setToolTip(hint);
  // The rule property remembers whether the program's rules allow the action, apart from whether
  // it is enabled. The two differ for a waiting action, which may be allowed and still be
  // disabled.
  a->setProperty("rule", true);
  if (handler)
    ConnectContained(a, &QAction::triggered, this, handler, name);
  return a;
}

// Looks an action up by object name among the window's direct children only, so actions owned by a
// menu or a list are not found. The match is exact, including spellings such as
// actImportSAP10Dwellling. An unknown name gives null, and most callers here use the result
// without a test.
QAction *TQEL_DESIGNER_10_MAIN::Action(const QString &name) const {
  return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

// Tells what the rules last said about the action, not whether it can be clicked now: a waiting
// action whose rule is on gives true here while isEnabled gives false. A null action gives false.
bool TQEL_DESIGNER_10_MAIN::RuleEnabled(const QAction *action) {
  return action && action->property("rule").toBool();
}

// The way to switch an action on or off. It stores the wanted state and then enables the action
// only if it is not waiting. For a waiting action, SetRule(a, true) leaves rule true and enabled
// false. Calling setEnabled directly would leave the rule property out of date and could wake a
// waiting action.
void TQEL_DESIGNER_10_MAIN::SetRule(QAction *action, bool enabled) {
  action->setProperty("rule", enabled);
  action->setEnabled(enabled && !action->property("waiting").toBool());
}

// Creates the window's actions and then sets their starting states. The steps after creation are
// ordered: waiting marks first, then every rule on, then the few that start off. Handlers that
// need a card or frame read the member when they run, because none of those widgets exists yet at
// this point.
void TQEL_DESIGNER_10_MAIN::CreateActions() {
  using M = TQEL_DESIGNER_10_MAIN;
  MakeAction("actHome", "&Home", nullptr);
  MakeAction("actSettings", "&Settings", nullptr);
  MakeAction("actAbout", "&About", nullptr);
  MakeAction("actSupport", "Su&pport", nullptr);
  MakeAction("actHelpCard", "Help", nullptr);
  MakeAction("actTestOptions", "Test Options", nullptr)->setVisible(false);
  // The caption is only the object name, so the tooltip is replaced here and each button that
  // shows this action sets its own text after binding to it.
  MakeAction("actBackToProject", "actBackToProject", &M::ShowProjectCard)
      ->setToolTip(QStringLiteral("Back to project"));
  // The platform's own keys for the file commands; the window holds the actions so the keys
  // work whichever card shows.
  auto keyed = [this](QAction *a, QKeySequence::StandardKey key) {
    // setShortcuts installs all the bindings the platform has for the command, which may be more
    // than one key.
    a->setShortcuts(key);
    a->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the window is what makes the key live, since a shortcut works only for
    // an action that some widget holds. While a rule keeps the action disabled, its key does
    // nothing either.
    addAction(a);
  };
  keyed(MakeAction("actNew", "&New", &M::actNewExecute), QKeySequence::New);
  keyed(MakeAction("actOpen", "&Open", &M::actOpenExecute), QKeySequence::Open);
  MakeAction("actOpenBackup", "Open Backup", &M::actOpenBackupExecute);
  keyed(MakeAction("actSave", "&Save", &M::actSaveExecute), QKeySequence::Save);
  keyed(MakeAction("actSaveAs", "Sa&ve As", &M::actSaveAsExecute), QKeySequence::SaveAs);
  // No command of the program quits; the platform's quit key closes the window, which asks
  // to save a changed project first.
  auto *quit = new QAction(QStringLiteral("Quit"), this);
  quit->setObjectName(QStringLiteral("actQuitKey"));
  keyed(quit, QKeySequence::Quit);
  // Going through close() sends the normal close event, so the key and the window's own close
  // button take the same path.
  ConnectContained(
      quit, &QAction::triggered, this, [this] { close(); }, QStringLiteral("Quit"));
  // Escape leaves the File page (the side menu and its cards) for the project.
  FEscapeSidePanel = new QAction(QStringLiteral("Back"), this);
  FEscapeSidePanel->setObjectName(QStringLiteral("actEscapeSidePanel"));
  FEscapeSidePanel->setShortcut(QKeySequence(Qt::Key_Escape));
  FEscapeSidePanel->setShortcutContext(Qt::WindowShortcut);
  FEscapeSidePanel->setEnabled(false);
  addAction(FEscapeSidePanel);
  // Both calls are needed: CloseSidePanel hides only the menu, and without ShowProjectCard the
  // Home or Settings card would stay in view with no menu beside it.
  ConnectContained(FEscapeSidePanel, &QAction::triggered, this, [this] {
    CloseSidePanel();
    ShowProjectCard();
  });
  MakeAction("actUpdateProjectName", "Update Project Name...", &M::actUpdateProjectNameExecute);
  MakeAction("actEditProjectSettings", "Edit Project Settings...",
             &M::actEditProjectSettingsExecute);
  MakeAction("actNewSap10Dwelling", "New SAP 10 Dwelling...", &M::actNewSap10DwellingExecute);
  MakeAction("actEditSapDwelling", "Edit SAP dwelling...", &M::OpenSelectedDwelling);
  MakeAction("actDuplicateDwelling", "Duplicate dwelling", &M::actDuplicateDwellingExecute);
  MakeAction("actRenameSAP10Dwelling", "Rename SAP10 dwelling...",
             &M::actRenameSAP10DwellingExecute);
  MakeAction("actEditSap10Version", "Edit Sap 10 Version", &M::actEditSap10VersionExecute);
  MakeAction("actDeleteSap10Dwelling", "Delete SAP 10 Dwelling", &M::actDeleteSap10DwellingExecute);
  MakeAction("actCopyNonGeometryDetailsToOtherDwellings",
             "Copy Non Geometry Details To Other Dwellings", &M::actCopyNonGeometryDetailsExecute);
  MakeAction("actImportSAP10Dwellling", "Import SAP 10 Dwellling",
             &M::actImportSAP10DwelllingExecute);
  MakeAction("actExportSap10Dwellling", "Export SAP10 dwellling",
             &M::actExportSap10DwelllingExecute);
  MakeAction("actImportIES", "Import from IES", &M::actImportIESExecute);
  MakeAction("actInsertMultipleDwelling", "Insert building with multiple dwellings",
             &M::actInsertMultipleDwellingExecute);
  MakeAction("actMultipleRemoveDwelling", "Remove Dwelling", &M::actMultipleRemoveDwellingExecute);
  MakeAction("actMultipleDwellingProjectInfo", "Multiple Dwelling Project Info",
             &M::actMultipleDwellingProjectInfoExecute);
  MakeAction("actMultipleDwellingPrint", "Print", &M::actMultipleDwellingPrintExecute);
  MakeAction("actPrintSapReports", "Print SAP Reports");
  MakeAction("actPrintOtherSapDwelling", "Print SAP Dwelling...",
             &M::actPrintOtherSapDwellingExecute);
  MakeAction("actEpcRequest", "EPC Request");
  MakeAction("actEpcRequestManagement", "EPC Request Management");
  MakeAction("actCalculate", "Calculate", &M::Calculate);
  // Connected through a lambda because a MakeAction handler takes no arguments, while
  // OpenEditWorksheet needs a page index. Index 0 opens the first page; the dwelling card's frame
  // passes other indexes through OnOpenEditWorksheet.
  ConnectContained(MakeAction("actEdit", "Edit"), &QAction::triggered, this,
                   [this] { OpenEditWorksheet(0); });
  MakeAction("actEditDwellingDetails", "Edit Dwelling Details...",
             &M::actEditDwellingDetailsExecute);
  MakeAction("actEnergyAssessorAccreditation", "Energy Assessor Accreditation",
             &M::actEnergyAssessorAccreditationExecute);
  MakeAction("actInsuranceAndAssessmentDetails", "Insurance And Assessment Details",
             &M::actInsuranceAndAssessmentDetailsExecute);
  ConnectContained(MakeAction("actShowWorksheets", "Worksheets"), &QAction::triggered, this,
                   [this] { ShowWorksheets(); });
  MakeAction("actShowCompliance", "Show Compliance");
  MakeAction("actInputDataReport", "Input Data Report");
  MakeAction("actNewUvalue", "New U-value", &M::NewUvalue);
  MakeAction("actEditUvalue", "Edit U-value", &M::OpenSelectedUvalue);
  MakeAction("actDuplicateUvalue", "Duplicate U-value", &M::actDuplicateUvalueExecute);
  MakeAction("actRenameUvalue", "Rename U-value", &M::actRenameUvalueExecute);
  MakeAction("actDeleteUvalue", "Delete U-value", &M::actDeleteUvalueExecute);
  MakeAction("actImportUvalue", "Import U-value", &M::actImportUvalueExecute);
  MakeAction("actExportUvalueToJson", "Export U-value To Json", &M::actExportUvalueToJsonExecute);
  MakeAction("actImportUvalueFromJson", "Import U-value From Json",
             &M::actImportUvalueFromJsonExecute);
  MakeAction("actImportFromUvalueTemplate", "Import From U-value Template",
             &M::actImportFromUvalueTemplateExecute);
  // CurrentProject is tested at the moment of the click, as there may be no project open while the
  // action exists.
  ConnectContained(MakeAction("actPrintAllUvalues", "Print All U-values"), &QAction::triggered,
                   this, [] {
                     if (CurrentProject)
                       USectionsToPrintFrm().PrintAllUvaluesForCurrentProject(*CurrentProject);
                   });
  ConnectContained(
      MakeAction("actPrintAllUvaluesNew", "Print All U-values (new)"), &QAction::triggered, this,
      [] {
        // Leaves before the report window is built, so a project with no U-values does not cause
        // the templates to be fetched for nothing.
        if (!CurrentProject || CurrentProject->UvalueObjectsList.IsEmpty())
          return;
        // A window that is never shown: its creation fetches the templates, and it
        // renders each report.
        TfrmUValueReportAPI portal(nullptr);
        // AllOK is read once, after construction, and handed over as a plain value. The callback
        // turns one construction and one template into PDF bytes, and reports failure through its
        // return value and the error text.
        USectionsToPrintFrm().PrintAllUvaluesForCurrentProjectAPI(
            *CurrentProject, portal.AllOK(),
            [&portal](TConstruction &c, const TReportTemplate &t, QByteArray &pdf, QString &error) {
              // The callback holds portal by reference, and portal is a local that ends with this
              // handler. It may be called only while PrintAllUvaluesForCurrentProjectAPI is
              // running and must not be kept for later.
              return portal.DownloadReportPdf(&c, &t, error, pdf);
            });
      });
  // The dialog is a local run with exec, so each use starts with a new one and it is gone when the
  // handler returns. View Log and View System Information work the same way.
  ConnectContained(MakeAction("actQELOptions", "QEL Options..."), &QAction::triggered, this,
                   [this] {
                     TfrmQEL_Zezivuru10_Options d(this);
                     d.exec();
                   });
  ConnectContained(MakeAction("actEditIdentities", "Edit Identities"), &QAction::triggered, this,
                   [this] { EditIdentities(); });
  MakeAction("actSelectUvalueCompetentMember", "Select U-value Competent Member",
             &TQEL_DESIGNER_10_MAIN::actSelectUvalueCompetentMemberExecute);
  ConnectContained(MakeAction("actUpdateMaterialsFromServer", "Update Materials From Server"),
                   &QAction::triggered, this, [] { actUpdateMaterialsFromServer(); });
  // FUvalueFrame is created later, by BuildUvalueCard. Capturing this and reading the member on
  // the click is what makes that order work; copying the pointer here would copy it before it is
  // set.
  ConnectContained(MakeAction("actEditMaterials", "Edit Materials"), &QAction::triggered, this,
                   [this] { ShowEditDatabaseDialog(this, FUvalueFrame->Construction()); });
  ConnectContained(MakeAction("actViewLog", "View Log..."), &QAction::triggered, this, [this] {
    TfrmQelEventLogViewer w(this);
    w.exec();
  });
  ConnectContained(MakeAction("actViewSystemInformation", "View System Information"),
                   &QAction::triggered, this, [this] {
                     TfrmSystemInformation w(this);
                     w.exec();
                   });
  MakeAction("actSendSupportRequest", "Send Support Request",
             &TQEL_DESIGNER_10_MAIN::actSendSupportRequestExecute);
  ConnectContained(MakeAction("actProductCheck", "Product Check"), &QAction::triggered, this,
                   [] { TQEL_Portal_Product_Check().DoProductCheck(); });
  ConnectContained(MakeAction("actCheckInternetConnectivity", "Check Internet Connectivity"),
                   &QAction::triggered, this, [] { ShowCheckInternetWindow(); });

  // The waiting marks have to be in place before the loop that calls SetRule, because SetRule
  // reads them. With actEpcRequest marked, SetRule(a, true) stores a true rule and keeps the
  // action disabled.
  for (const char *name : WaitingActions)
    Action(QString::fromLatin1(name))->setProperty("waiting", true);
  // Asked once, while the actions are created, so the seam must be installed before the window
  // builds its controls. With an XML road the three actions get waiting = false and obey their
  // rules like the rest.
  const bool xmlRoad = MainWindowSeams().HasXmlRoad();
  for (const char *name : XmlRoadActions)
    Action(QString::fromLatin1(name))->setProperty("waiting", !xmlRoad);
  // Gives each action created so far a true rule and the matching enabled state. Actions that must
  // start disabled by rule have to be switched off after this loop, or it would switch them on
  // again.
  for (QAction *a : findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
    SetRule(a, true);
  // Save and Save As start disabled; a hidden QAction could not be run from its buttons, so
  // they stay visible (no menu lists them).
  for (const char *name : {"actSave", "actSaveAs"})
    SetRule(Action(name), false);
  // Both delete commands start off by rule, since nothing is selected yet.
  // UpdateMultipleRemoveAction is run on selection changes in the multiple-dwelling list.
  SetRule(Action("actDeleteSap10Dwelling"), false);
  SetRule(Action("actMultipleRemoveDwelling"), false);
  ConnectEpcActions();

  // The side menu actions are connected here rather than in MakeAction because each needs its own
  // card. The card members are still unset now, so the lambdas read them only when the action is
  // triggered.
  ConnectContained(Action("actHome"), &QAction::triggered, this,
                   [this] { OpenSidePanelOn(FCardHome); });
  ConnectContained(Action("actSettings"), &QAction::triggered, this,
                   [this] { OpenSidePanelOn(FCardSettings); });
  ConnectContained(Action("actAbout"), &QAction::triggered, this,
                   [this] { OpenSidePanelOn(FCardAbout); });
  ConnectContained(Action("actSupport"), &QAction::triggered, this,
                   [this] { OpenSidePanelOn(FCardSupport); });
  ConnectContained(Action("actHelpCard"), &QAction::triggered, this,
                   [this] { OpenSidePanelOn(FCardHelp); });
  ConnectContained(Action("actTestOptions"), &QAction::triggered, this,
                   [this] { OpenSidePanelOn(FCardTest); });
}

// Builds the whole window once: actions, menu bar, side menu, cards, banners, status bar. The
// central widget stacks the body over the banners, and the body puts the side menu to the left of
// the cards. Only the body has a stretch factor, so it takes the spare height while the banners
// keep their own.
void TQEL_DESIGNER_10_MAIN::BuildControls() {
  // Must come first. The cards and the side menu fetch actions by name and use them at once, and
  // before this call Action would return null for each of them.
  CreateActions();

  // "&File" has no items: its click toggles the side menu.
  menuBar()->addAction(QStringLiteral("&File"), this,
                       Contained("ToggleSidePanel", [this] { ToggleSidePanel(); }));
  // The Debug menu exists but is hidden; hiding a menu in the menu bar is done through its
  // menuAction.
  menuBar()->addMenu(QStringLiteral("Debug"))->menuAction()->setVisible(false);

  auto *central = new QWidget(this);
  auto *outer = new QVBoxLayout(central);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto *body = new QWidget(central);
  auto *lay = new QHBoxLayout(body);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);

  FSidePanel = new QWidget(body);
  // The style sheet below selects by this object name, so renaming the panel without changing the
  // sheet would lose its colours.
  FSidePanel->setObjectName(QStringLiteral("SideMenu"));
  FSidePanel->setFixedWidth(200);
  FSidePanel->setAutoFillBackground(true);
  FSidePanel->setStyleSheet(QStringLiteral(
      "#SideMenu { background: #3c4a5c; } #SideMenu QToolButton { color: white; border: none; "
      "text-align: left; padding-left: 12px; } #SideMenu QToolButton:hover { background: "
      "#52647a; }"));
  auto *side = new QVBoxLayout(FSidePanel);
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(0);
  auto *toggle = new QToolButton(FSidePanel);
  toggle->setObjectName(QStringLiteral("btnToggle"));
  toggle->setText(QStringLiteral("\u2630"));
  toggle->setFixedHeight(40);
  toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // This button sits on the side panel itself, so it can be clicked only while the panel is open.
  // It therefore needs just the closing half of ToggleSidePanel.
  ConnectContained(toggle, &QToolButton::clicked, this, [this] {
    CloseSidePanel();
    ShowProjectCard();
  });
  side->addWidget(toggle);
  // The order of the names is the order of the menu from top to bottom. Each tool button takes its
  // caption and click from its action.
  for (const char *name :
       {"actHome", "actSettings", "actSupport", "actTestOptions", "actHelpCard", "actAbout"}) {
    auto *b = new QToolButton(FSidePanel);
    b->setDefaultAction(Action(name));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFixedHeight(40);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    side->addWidget(b);
    if (QLatin1String(name) == QLatin1String("actTestOptions")) {
      // Kept as a push button for the start-up rule that removes it.
      b->setParent(nullptr);
      // Detaching and deleting the tool button takes it out of the side layout too, so the push
      // button added next fills its place between Support and Help.
      delete b;
      FTestOptionsButton = new QPushButton(QStringLiteral("Test Options"), FSidePanel);
      FTestOptionsButton->setObjectName(QStringLiteral("btnTestOptions"));
      FTestOptionsButton->setFlat(true);
      FTestOptionsButton->setFixedHeight(40);
      ConnectContained(FTestOptionsButton, &QPushButton::clicked, Action(name), &QAction::trigger);
      side->addWidget(FTestOptionsButton);
    }
  }
  side->addStretch();

  FCards = new QStackedWidget(body);
  FCards->setObjectName(QStringLiteral("Main"));
  // Each builder makes its card with the window as parent; addWidget below moves it into the
  // stack. Every card must be built before the signal connection further down, whose handler uses
  // a panel from the dwelling card.
  FCardHome = BuildHomeCard();
  FCardSettings = BuildSettingsCard();
  FCardAbout = BuildAboutCard();
  FCardSAP10Dwelling = BuildSAP10DwellingCard();
  FCardSupport = BuildSupportCard();
  FCardHelp = BuildHelpCard();
  FCardProject = BuildProjectCard();
  FCardTest = BuildTestOptionsCard();
  FCardUValue = BuildUvalueCard();
  // A stacked widget makes the first page added its current one, so at the end of this loop the
  // Home card is current.
  for (QWidget *card : {FCardHome, FCardSettings, FCardAbout, FCardSAP10Dwelling, FCardSupport,
                        FCardHelp, FCardProject, FCardTest, FCardUValue})
    FCards->addWidget(card);
  // Connected after the cards were added, so the change to the first page during the loop does not
  // reach the handler. The manual test flag is read again each time the dwelling card becomes
  // current; a change made while that card is showing appears here on the next entry.
  ConnectContained(FCards, &QStackedWidget::currentChanged, this, [this](int) {
    // Entering or leaving a card: the SAP 10 and U-value cards' frames detach here.
    if (FCards->currentWidget() == FCardSAP10Dwelling)
      FpnlTest->setVisible(QelSettings().SAPManualTestMode);
  });

  // The cards take the room the window has: opening the side menu must not widen the window
  // to the widest card's own minimum (the U-value card's rows are wider than 1080 pixels).
  FCards->setMinimumSize(640, 400);
  lay->addWidget(FSidePanel);
  lay->addWidget(FCards, 1);
  outer->addWidget(body, 1);

  // Bottom banners.
  FNoInternetPanel = new QWidget(central);
  FNoInternetPanel->setObjectName(QStringLiteral("pnlNoInternet"));
  FNoInternetPanel->setStyleSheet(QStringLiteral("background: #c0392b; color: white;"));
  auto *nil = new QHBoxLayout(FNoInternetPanel);
  nil->addWidget(new QLabel(QStringLiteral("Not connected to internet"), FNoInternetPanel), 1);
  auto *check = new QToolButton(FNoInternetPanel);
  check->setText(QStringLiteral("Check"));
  // Runs the same action as the button on the Support card, so both open the same check.
  ConnectContained(check, &QToolButton::clicked, Action("actCheckInternetConnectivity"),
                   &QAction::trigger);
  nil->addWidget(check);
  FNoInternetPanel->hide();
  outer->addWidget(FNoInternetPanel);
  FTestPortalPanel = new QWidget(central);
  FTestPortalPanel->setObjectName(QStringLiteral("pnlUsingTestPortal"));
  FTestPortalPanel->setStyleSheet(QStringLiteral("background: aqua;"));
  auto *tpl = new QHBoxLayout(FTestPortalPanel);
  FTestPortalLabel = new QLabel(QStringLiteral("Using Test Portal"), FTestPortalPanel);
  tpl->addWidget(FTestPortalLabel);
  FTestPortalPanel->hide();
  outer->addWidget(FTestPortalPanel);
  FstatusDetails = new QLabel(central);
  FstatusDetails->setObjectName(QStringLiteral("statusDetails"));
  FstatusDetails->setContentsMargins(10, 2, 10, 2);
  FstatusDetails->hide();
  outer->addWidget(FstatusDetails);

  setCentralWidget(central);
  BuildStatusBar();
  resize(1280, 800);
}

// Adds five labels with minimum widths and keeps them in FStatusPanels from left to right, so the
// index is the position: index 0 is 250 pixels wide, index 1 is 100, index 2 is 250. Changing the
// order of the widths would shift what each index refers to. The region check is added as a
// permanent widget, which the status bar keeps at its right end.
void TQEL_DESIGNER_10_MAIN::BuildStatusBar() {
  for (int width : {250, 100, 250, 100, 100}) {
    auto *l = new QLabel(this);
    l->setMinimumWidth(width);
    l->setContentsMargins(10, 0, 0, 0);
    statusBar()->addWidget(l, width == 250 ? 0 : 0);
    FStatusPanels << l;
  }
  statusBar()->addPermanentWidget(new TframeCheckRegion(this));
}

// Wraps the U-value frame in a card and joins it to the window: the back and save buttons run the
// window's actions, and three of the frame's handlers are replaced. The actions must already
// exist.
QWidget *TQEL_DESIGNER_10_MAIN::BuildUvalueCard() {
  auto *card = new QWidget(this);
  card->setObjectName(QStringLiteral("CardUValue"));
  auto *l = new QVBoxLayout(card);
  l->setContentsMargins(0, 0, 0, 0);
  FUvalueFrame = new TframeSAP10Uvalue(card);
  FUvalueFrame->BackBT->setDefaultAction(Action("actBackToProject"));
  // setDefaultAction copies the action's text onto the button, so the text has to be cleared after
  // it and not before.
  FUvalueFrame->BackBT->setText(QString());
  FUvalueFrame->SaveBT->setDefaultAction(Action("actSave"));
  FUvalueFrame->SaveBT->setText(QString());
  // The card opens its own dialogs; the program options belong to this window.
  TframeSAP10Uvalue::TCardHandlers handlers = FUvalueFrame->Handlers();
  handlers.ShowOptions = [this] {
    TfrmQEL_Zezivuru10_Options d(this);
    d.exec();
  };
  // The report drawn here, and the one the maker's portal renders from the report JSON.
  handlers.ViewReportLegacy = [this](TConstruction &Construction) {
    ShowUvalueReportLegacy(FfrmUValueReportLegacy, this, FUvalueFrame->CondensationRiskCB,
                           &Construction);
  };
  handlers.ViewReportNew = [this](TConstruction &Construction) {
    ShowUvalueReportApi(FfrmApiUValueReport, this, FUvalueFrame->CondensationRiskCB, &Construction);
  };
  FUvalueFrame->SetHandlers(handlers);
  l->addWidget(FUvalueFrame);
  return card;
}

// Builds the dwelling card from top to bottom: the controls frame, the values frame, the test
// toolbar, then the row with the calculate button and the failure label. The toolbar, button and
// label are created hidden and only take room when shown.
QWidget *TQEL_DESIGNER_10_MAIN::BuildSAP10DwellingCard() {
  auto *card = new QWidget(this);
  card->setObjectName(QStringLiteral("CardSAP10Dwelling"));
  auto *l = new QVBoxLayout(card);
  l->setContentsMargins(0, 0, 0, 0);
  FframeSAP10Controls = new TframeSAP10Controls(card);
  FframeSAP10Controls->sbBackToProject->setDefaultAction(Action("actBackToProject"));
  FframeSAP10Controls->sbBackToProject->setText(QStringLiteral("Back to project"));
  FframeSAP10Controls->sbSave->setDefaultAction(Action("actSave"));
  // The frame's own captions stay; the buttons run and follow the window's actions.
  auto follow = [this](QToolButton *Button, const char *Name) {
    QAction *a = Action(QString::fromLatin1(Name));
    Button->setEnabled(a->isEnabled());
    // The button is the receiver, so the connection ends with it and the lambda cannot run on a
    // deleted button.
    ConnectContained(a, &QAction::changed, Button,
                     [a, Button] { Button->setEnabled(a->isEnabled()); });
    ConnectContained(Button, &QToolButton::clicked, a, [a] { a->trigger(); });
  };
  follow(FframeSAP10Controls->DwellingInfoButton, "actEditDwellingDetails");
  follow(FframeSAP10Controls->sbAssessment, "actInsuranceAndAssessmentDetails");
  FframeSAP10Controls->OnOpenEditWorksheet = [this](int PageIndex) {
    OpenEditWorksheet(PageIndex);
  };
  ConnectContained(FframeSAP10Controls->sbWorksheets, &QToolButton::clicked, this,
                   [this] { ShowWorksheets(); });
  // The frame gets a function rather than a form, so the preview form is asked for only when the
  // frame needs one.
  FframeSAP10Controls->GetPreviewForm = [this] { return IdentityPreviewForm(); };
  l->addWidget(FframeSAP10Controls);
  AddSAP10ValuesFrame(card, l);
  ConnectPrintSapReports();

  // The SAP test toolbar, listening from the start, shown while the manual-test-mode flag is on.
  FpnlTest = new QWidget(card);
  FpnlTest->setObjectName(QStringLiteral("pnlTest"));
  auto *testLayout = new QVBoxLayout(FpnlTest);
  testLayout->setContentsMargins(0, 0, 0, 0);
  FframeTestOptions = new TframeTestOptions(FpnlTest);
  // The card's dwelling is the one the user has open.
  FframeTestOptions->SetDwellingSource([] { return CurrentSAP10Dwelling(); });
  testLayout->addWidget(FframeTestOptions);
  FpnlTest->hide();
  l->addWidget(FpnlTest);

  // The calculate and failure panels below the frame.
  auto *row = new QHBoxLayout();
  row->setContentsMargins(8, 0, 8, 8);
  auto *calculate = new QPushButton(QStringLiteral("Calculate"), card);
  calculate->setObjectName(QStringLiteral("pnlCalculateBtn"));
  calculate->setMinimumHeight(34);
  // The click goes through pnlCalculateBtnClick instead of the Calculate action, so the action's
  // rule does not govern this button.
  ConnectContained(
      calculate, &QPushButton::clicked, this, [this] { pnlCalculateBtnClick(); },
      QStringLiteral("pnlCalculateBtn"));
  calculate->hide();
  FpnlCalculateBtn = calculate;
  FpnlCalcFailed = new QLabel(card);
  FpnlCalcFailed->setObjectName(QStringLiteral("pnlCalcFailed"));
  FpnlCalcFailed->setStyleSheet(
      QStringLiteral("background: #f4c7c3; color: #8b0000; padding: 6px 14px; font-weight: bold;"));
  FpnlCalcFailed->hide();
  // A click runs the support request; until that request is in the build the panel is
  // disabled and says so.
  FpnlCalcFailed->installEventFilter(
      new TClickFilter(FpnlCalcFailed, [this] { pnlCalcFailedClick(); }));
  QAction *support = Action(QStringLiteral("actSendSupportRequest"));
  // Copies the support action's state to the failure label. While the action is enabled the label
  // shows the action's tooltip, and otherwise the hint that the request is not available.
  const auto followSupport = [this, support] {
    FpnlCalcFailed->setEnabled(support->isEnabled());
    FpnlCalcFailed->setToolTip(support->isEnabled()
                                   ? support->toolTip()
                                   : QString::fromLatin1(SupportRequestNotAvailableHint));
  };
  // Called once by hand for the starting state, because the changed signal reports only later
  // changes.
  followSupport();
  ConnectContained(support, &QAction::changed, FpnlCalcFailed, followSupport);
  row->addWidget(calculate);
  row->addWidget(FpnlCalcFailed);
  row->addStretch(1);
  l->addLayout(row);
  l->addStretch(1);
  return card;
}

// Makes a card holding only an optional heading and a button back to the project. An empty heading
// adds no label, so the button moves to the top.
QWidget *TQEL_DESIGNER_10_MAIN::BuildPlainCard(const QString &name, const QString &heading) {
  auto *card = new QWidget(this);
  card->setObjectName(name);
  auto *l = new QVBoxLayout(card);
  if (!heading.isEmpty())
    l->addWidget(Heading(heading, card));
  auto *back = new QToolButton(card);
  back->setDefaultAction(Action("actBackToProject"));
  // Set after the default action, which had put the bare action name on the button.
  back->setText(QStringLiteral("Back to project"));
  l->addWidget(back, 0, Qt::AlignLeft);
  l->addStretch();
  return card;
}

// Builds the Home card with a column for buttons on the left and the recent files list on the
// right. The button column is left empty here; FHomeButtonsLayout is kept so that buttons can be
// added to it later.
QWidget *TQEL_DESIGNER_10_MAIN::BuildHomeCard() {
  auto *card = new QWidget(this);
  card->setObjectName(QStringLiteral("CardHome"));
  auto *l = new QVBoxLayout(card);
  l->addWidget(Heading(QStringLiteral("Home"), card));
  auto *row = new QHBoxLayout();
  FHomeButtons = new QWidget(card);
  FHomeButtons->setObjectName(QStringLiteral("pnlHomeButtons"));
  FHomeButtons->setFixedWidth(220);
  FHomeButtonsLayout = new QVBoxLayout(FHomeButtons);
  FHomeButtonsLayout->setContentsMargins(0, 0, 0, 0);
  row->addWidget(FHomeButtons, 0, Qt::AlignTop);
  auto *recent = new QVBoxLayout();
  recent->addWidget(new QLabel(QStringLiteral("Recent Files"), card));
  FlbRecentFiles = new QListWidget(card);
  FlbRecentFiles->setObjectName(QStringLiteral("lbRecentFiles"));
  FlbRecentFiles->setContextMenuPolicy(Qt::CustomContextMenu);
  recent->addWidget(FlbRecentFiles, 1);
  row->addLayout(recent, 1);
  l->addLayout(row, 1);

  // The menu belongs to the list and is reused for each right click. Its commands take no
  // arguments, so the methods behind them have to find the file from the list itself.
  FRecentFilesMenu = new QMenu(FlbRecentFiles);
  FRecentFilesMenu->addAction(QStringLiteral("Open"), this,
                              Contained("RecentFilesOpen", [this] { RecentFilesOpen(); }));
  FRecentFilesMenu->addAction(
      QStringLiteral("Show in folder"), this,
      Contained("RecentFilesShowInFolder", [this] { RecentFilesShowInFolder(); }));
  FRecentFilesMenu->addAction(QStringLiteral("Remove from list"), this,
                              Contained("RecentFilesRemove", [this] { RecentFilesRemove(); }));
  FRecentFilesMenu->addAction(
      QStringLiteral("Remove all missing files from list"), this,
      Contained("RecentFilesRemoveMissing", [this] { RecentFilesRemoveMissing(); }));
  ConnectContained(
      FlbRecentFiles, &QListWidget::customContextMenuRequested, this,
      [this](const QPoint &p) { FRecentFilesMenu->popup(FlbRecentFiles->mapToGlobal(p)); });
  // The clicked item is not passed on; a double click runs the same method as the menu's Open.
  ConnectContained(FlbRecentFiles, &QListWidget::itemDoubleClicked, this,
                   [this](QListWidgetItem *) { RecentFilesOpen(); });
  return card;
}

// Builds the Settings card in two equal columns: the option commands on the left, the editable
// settings and the log button on the right. The two input fields are not filled here, so they show
// no stored values until other code loads them.
QWidget *TQEL_DESIGNER_10_MAIN::BuildSettingsCard() {
  auto *card = new QWidget(this);
  card->setObjectName(QStringLiteral("CardSettings"));
  auto *l = new QVBoxLayout(card);
  l->addWidget(Heading(QStringLiteral("Settings"), card));
  auto *options = new QGroupBox(QStringLiteral("Options"), card);
  auto *ol = new QVBoxLayout(options);
  for (const char *name :
       {"actQELOptions", "actEditIdentities", "actEpcRequestManagement",
        "actEnergyAssessorAccreditation", "actInsuranceAndAssessmentDetails",
        "actSelectUvalueCompetentMember", "actUpdateMaterialsFromServer", "actEditMaterials"})
    ol->addWidget(ActionButton(Action(name), options));
  auto *more = new QGroupBox(QStringLiteral("More Options"), card);
  auto *ml = new QHBoxLayout(more);
  ml->addWidget(new QLabel(QStringLiteral("Number of recent files to save"), more));
  FedtRecentFilesCount = new QLineEdit(more);
  FedtRecentFilesCount->setObjectName(QStringLiteral("edtRecentFilesCount"));
  // The pattern accepts an empty field and any number of digits, so RecentFilesCountEdited can be
  // reached with no text or with more digits than an int can hold.
  FedtRecentFilesCount->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), more));
  FedtRecentFilesCount->setMaximumWidth(60);
  ConnectContained(FedtRecentFilesCount, &QLineEdit::editingFinished, this,
                   [this] { RecentFilesCountEdited(); });
  ml->addWidget(FedtRecentFilesCount);
  FcbAutoCalculate = new QCheckBox(QStringLiteral("Auto Calculate"), more);
  FcbAutoCalculate->setObjectName(QStringLiteral("cbAutoCalculate"));
  // The toggled signal fires when code changes the box as well as when the user does, so loading
  // the stored setting into it can pass through here too.
  ConnectContained(FcbAutoCalculate, &QCheckBox::toggled, this, [this](bool on) {
    // Before FQelSingle is set there is nowhere to store the value, so the change is neither saved
    // nor announced.
    if (!FQelSingle)
      return;
    FQelSingle->QelSAP10()->SetAutoCalculate(on);
    // Sent after the value is stored, so a listener that reads the setting on this message gets
    // the new one.
    TMessageManager::DefaultManager().SendMessage(TSettingChangedMessage(scAutoCalculate));
  });
  ml->addWidget(FcbAutoCalculate);
  ml->addStretch();
  auto *logs = new QGroupBox(QStringLiteral("Logs"), card);
  auto *ll = new QVBoxLayout(logs);
  ll->addWidget(ActionButton(Action("actViewLog"), logs));
  auto *cols = new QHBoxLayout();
  cols->addWidget(options, 1);
  auto *right = new QVBoxLayout();
  right->addWidget(more);
  right->addWidget(logs);
  right->addStretch();
  cols->addLayout(right, 1);
  l->addLayout(cols);
  l->addStretch();
  return card;
}

// Lists the support commands as buttons of limited width. View Log also appears on the Settings
// card; both buttons share one action and so have the same state.
QWidget *TQEL_DESIGNER_10_MAIN::BuildSupportCard() {
  auto *card = new QWidget(this);
  card->setObjectName(QStringLiteral("CardSupport"));
  auto *l = new QVBoxLayout(card);
  l->addWidget(Heading(QStringLiteral("Support Options"), card));
  for (const char *name : {"actViewSystemInformation", "actSendSupportRequest", "actProductCheck",
                           "actViewLog", "actOpenBackup", "actCheckInternetConnectivity"}) {
    auto *b = ActionButton(Action(name), card);
    b->setMaximumWidth(320);
    l->addWidget(b);
  }
  l->addStretch();
  return card;
}

QWidget *TQEL_DESIGNER_10_MAIN::BuildHelpCard() {
  auto *card = new QWidget(this);
  card->setObjectName(QStringLiteral("CardHelp"));
  auto *l = new QVBoxLayout(card);
  // Adds one line with a caption and an Open button, and returns the line and the button as a pair
  // so the caller can name, hide or disable them. The function passed in is copied into the
  // connection, so a temporary lambda is fine as an argument.
  auto row = [card, l](const QString &caption, const std::function<void()> &open) {
    auto *w = new QWidget(card);
    auto *h = new QHBoxLayout(w);
    auto *label = new QLabel(caption, w);
    label->setMinimumWidth(200);
    h->addWidget(label);
    auto *b = new QPushButton(QStringLiteral("Open"), w);
    ConnectContained(b, &QPushButton::clicked, w, open);
    h->addWidget(b);
    h->addStretch();
    l->addWidget(w);
    return std::make_pair(w, b);
  };
  row(QStringLiteral("SAP 10.2"),
      [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(Sap102Document))); });
  // A help file that is not there, or that nothing opens, is told in a message.
  auto pdf = row(QStringLiteral("Local Help (PDF)"), [this] { OpenHelpFile(FPdfHelpfile); });
  FLocalHelpRow = pdf.first;
  FLocalHelpButton = pdf.second;
  FLocalHelpButton->setObjectName(QStringLiteral("btnLocalHelpPdf"));
  auto winHelp = row(QStringLiteral("Local Help (Winhelp)"),
                     [] { OpenHelpFile(HelpFilePath(WinHelpFileName)); });
  winHelp.second->setObjectName(QStringLiteral("btnLocalHelpWinhelp"));
  l->addStretch();
  return card;
}

QWidget *TQEL_DESIGNER_10_MAIN::BuildAboutCard() {
  auto *card = new QWidget(this);
  card->setObjectName(QStringLiteral("CardAbout"));
  auto *l = new QVBoxLayout(card);
  l->addWidget(Heading(QStringLiteral("About"), card));
  // The product and version labels are created empty; their text has to be set after the card is
  // built.
  FlblProduct = new QLabel(card);
  FlblProduct->setObjectName(QStringLiteral("lblProduct"));
  FlblVersion = new QLabel(card);
  FlblVersion->setObjectName(QStringLiteral("lblVersion"));
  l->addWidget(FlblProduct);
  l->addWidget(FlblVersion);
  auto *link =
      new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(QLatin1String(MakerWebSite)), card);
  // Makes the label open the link in the system's browser; without it a QLabel only emits a signal
  // when its link is clicked.
  link->setOpenExternalLinks(true);
  l->addWidget(link);
  l->addStretch();
  return card;
}

// Builds the project card: titles and banners on top, then the toolbar, then the tree with the
// multiple-dwelling panel beside it, and the log status at the bottom. The middle row has the only
// stretch factor, so the tree gets the spare height. The tree's menu is built last because it
// needs the tree.
QWidget *TQEL_DESIGNER_10_MAIN::BuildProjectCard() {
  auto *card = new QWidget(this);
  card->setObjectName(QStringLiteral("CardProject"));
  auto *l = new QVBoxLayout(card);
  l->setContentsMargins(8, 8, 8, 8);

  // Top panel: backup banner and the two title labels.
  auto *top = new QHBoxLayout();
  // The backup and read-only banners are separate hidden labels to the right of the titles, so
  // they can be shown one at a time or together.
  FBackupPanel = new QLabel(QStringLiteral("Backup Project"), card);
  FBackupPanel->setObjectName(QStringLiteral("pnlBackupProject"));
  FBackupPanel->setStyleSheet(
      QStringLiteral("background: skyblue; padding: 6px 14px; font-weight: bold;"));
  FBackupPanel->hide();
  FReadOnlyPanel = new QLabel(QStringLiteral("Read-only Project"), card);
  FReadOnlyPanel->setObjectName(QStringLiteral("pnlReadOnlyProject"));
  FReadOnlyPanel->setStyleSheet(
      QStringLiteral("background: khaki; padding: 6px 14px; font-weight: bold;"));
  FReadOnlyPanel->hide();
  auto *titles = new QVBoxLayout();
  FlblDirectory = new QLabel(QStringLiteral("New"), card);
  FlblDirectory->setObjectName(QStringLiteral("lblDirectory"));
  FlblDirectory->setStyleSheet(QStringLiteral("color: #555;"));
  FlblProjectName = new QLabel(card);
  FlblProjectName->setObjectName(QStringLiteral("lblProjectName"));
  QFont tf = FlblProjectName->font();
  tf.setPointSize(tf.pointSize() + 5);
  tf.setBold(true);
  FlblProjectName->setFont(tf);
  titles->addWidget(FlblDirectory);
  titles->addWidget(FlblProjectName);
  top->addLayout(titles, 1);
  top->addWidget(FBackupPanel, 0, Qt::AlignTop);
  top->addWidget(FReadOnlyPanel, 0, Qt::AlignTop);
  l->addLayout(top);

  // Toolbar of four groups. Its buttons wrap onto further rows rather than hide in an overflow
  // menu, so every command stays one click away at any window width.
  auto *bar = new QWidget(card);
  bar->setObjectName(QStringLiteral("tbProject"));
  auto *flow = new TFlowLayout(bar);
  flow->setContentsMargins(4, 2, 4, 2);
  auto separator = [bar, flow] {
    auto *line = new QFrame(bar);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedSize(6, 24);
    flow->addWidget(line);
  };
  // Adds a caption, one button for each action name, and a closing separator. separatorAfter is a
  // zero-based button index for one extra separator inside the group. The window is passed in as w
  // because the lambda does not capture this.
  auto group = [bar, flow, &separator](const QString &caption,
                                       std::initializer_list<const char *> names,
                                       TQEL_DESIGNER_10_MAIN *w, int separatorAfter = -1) {
    auto *label = new QLabel(QStringLiteral(" %1: ").arg(caption), bar);
    label->setStyleSheet(QStringLiteral("color: #555; font-weight: bold;"));
    label->setFixedHeight(24);
    flow->addWidget(label);
    int i = 0;
    for (const char *name : names) {
      QAction *a = w->Action(QString::fromLatin1(name));
      auto *b = new QToolButton(bar);
      b->setDefaultAction(a);
      b->setToolButtonStyle(Qt::ToolButtonTextOnly);
      b->setAutoRaise(true);
      b->setFixedHeight(24);
      // Drops the "act" prefix to form the button's name, so actImportIES gives btnImportIES. An
      // action whose name lacks the three-letter prefix would lose part of its real name.
      b->setObjectName(QStringLiteral("btn") + a->objectName().mid(3));
      if (a->objectName() == QLatin1String("actSave")) {
        // The Save button shows although the action is hidden from the menus.
        b->setObjectName(QStringLiteral("btnProjectSave"));
        // Save buttons are collected in FSaveButtons so that other methods of the window can reach
        // them without searching.
        w->FSaveButtons << b;
      }
      flow->addWidget(b);
      // The index is compared before it is raised. With separatorAfter 2, i runs 0, 1, 2 and the
      // extra line follows the third button, which is actDeleteSap10Dwelling in the SAP-Dwelling
      // group and actDeleteUvalue in the U-value group. The default of -1 matches no button.
      if (i++ == separatorAfter)
        separator();
    }
    separator();
  };
  group(QStringLiteral("IES"), {"actImportIES"}, this);
  group(QStringLiteral("Project"), {"actSave", "actUpdateProjectName", "actEditProjectSettings"},
        this);
  group(QStringLiteral("SAP-Dwelling"),
        {"actNewSap10Dwelling", "actEditSapDwelling", "actDeleteSap10Dwelling",
         "actImportSAP10Dwellling", "actInsertMultipleDwelling", "actPrintSapReports",
         "actEpcRequestManagement"},
        this, 2);
  group(QStringLiteral("U-value"),
        {"actNewUvalue", "actEditUvalue", "actDeleteUvalue", "actImportUvalue",
         "actPrintAllUvalues", "actPrintAllUvaluesNew", "actImportFromUvalueTemplate"},
        this, 2);
  l->addWidget(bar);

  auto *middle = new QHBoxLayout();
  FProjectTree = new TProjectTree(this, card);
  middle->addWidget(FProjectTree, 1);

  // Multiple-dwelling panel.
  FMultipleDwellingPanel = new QWidget(card);
  FMultipleDwellingPanel->setObjectName(QStringLiteral("pnlMultipleDwelling"));
  FMultipleDwellingPanel->setFixedWidth(300);
  auto *ml = new QVBoxLayout(FMultipleDwellingPanel);
  ml->addWidget(Heading(QStringLiteral("Dwellings"), FMultipleDwellingPanel));
  FlbMultipleDwellings = new QListWidget(FMultipleDwellingPanel);
  FlbMultipleDwellings->setObjectName(QStringLiteral("lbMultipleDwellings"));
  // With this policy the list shows its own actions as the context menu, in the order they are
  // added below. No menu object or signal is needed.
  FlbMultipleDwellings->setContextMenuPolicy(Qt::ActionsContextMenu);
  FlbMultipleDwellings->addAction(Action("actMultipleDwellingPrint"));
  FlbMultipleDwellings->addAction(Action("actMultipleDwellingProjectInfo"));
  // The separator belongs to the list and not to the window, so Action does not find it and it
  // carries no rule.
  auto *sep = new QAction(FlbMultipleDwellings);
  sep->setSeparator(true);
  FlbMultipleDwellings->addAction(sep);
  FlbMultipleDwellings->addAction(Action("actMultipleRemoveDwelling"));
  ConnectContained(FlbMultipleDwellings, &QListWidget::itemSelectionChanged, this,
                   [this] { UpdateMultipleRemoveAction(); });
  ml->addWidget(FlbMultipleDwellings, 1);
  FpnlTotalFloorArea = new QWidget(FMultipleDwellingPanel);
  auto *tfa = new QHBoxLayout(FpnlTotalFloorArea);
  tfa->addWidget(new QLabel(QStringLiteral("Total Floor Area"), FpnlTotalFloorArea));
  FlblTotalFloorArea = new QLabel(FpnlTotalFloorArea);
  tfa->addWidget(FlblTotalFloorArea);
  ml->addWidget(FpnlTotalFloorArea);
  FpnlMultipleDwellingsNotValid = new QLabel(QStringLiteral("Dwellings not valid"), card);
  FpnlMultipleDwellingsNotValid->setObjectName(QStringLiteral("pnlMultipleDwellingsNotValid"));
  FpnlMultipleCountiesMismatch =
      new QLabel(QStringLiteral("All dwellings must be the same country"), card);
  FpnlMultipleCountiesMismatch->setObjectName(QStringLiteral("pnlMultipleCountiesMismatch"));
  // The two warning labels were made with the card as parent, and adding them to this layout moves
  // them into the panel. They therefore disappear with the panel, whatever their own visibility.
  for (QLabel *p : {FpnlMultipleDwellingsNotValid, FpnlMultipleCountiesMismatch}) {
    p->setStyleSheet(QStringLiteral("background: gold; padding: 4px;"));
    p->setWordWrap(true);
    ml->addWidget(p);
  }
  FpnlAverages = new QGroupBox(QStringLiteral("Averages"), FMultipleDwellingPanel);
  auto *avg = new QHBoxLayout(FpnlAverages);
  // Makes a caption with a value label under it. The value label is returned through the
  // reference, which sets the member, and the enclosing widget is the return value. FboxDFEE and
  // FboxTFEE keep that widget so caption and value can be hidden together; for DER and TER it is
  // not kept.
  auto box = [this, avg](const QString &caption, QLabel *&value) {
    auto *w = new QWidget(FpnlAverages);
    auto *v = new QVBoxLayout(w);
    v->addWidget(new QLabel(caption, w));
    value = new QLabel(w);
    v->addWidget(value);
    avg->addWidget(w);
    return w;
  };
  box(QStringLiteral("DER"), FlblDER);
  FboxDFEE = box(QStringLiteral("DFEE"), FlblDFEE);
  box(QStringLiteral("TER"), FlblTER);
  FboxTFEE = box(QStringLiteral("TFEE"), FlblTFEE);
  ml->addWidget(FpnlAverages);
  auto *speed = new QHBoxLayout();
  for (const char *name :
       {"actMultipleDwellingProjectInfo", "actMultipleRemoveDwelling", "actMultipleDwellingPrint"})
    speed->addWidget(ActionButton(Action(name), FMultipleDwellingPanel));
  ml->addLayout(speed);
  FMultipleDwellingPanel->hide();
  middle->addWidget(FMultipleDwellingPanel);
  l->addLayout(middle, 1);

  FframeShowLogStatus = new TframeShowLogStatus(card);
  // Uses the window as the filter's parent and triggers the action by name on each click. Since
  // trigger does nothing on a disabled action, the panel obeys the same rule as the View Log
  // buttons.
  FframeShowLogStatus->pnlStatus()->installEventFilter(
      new TClickFilter(this, [this] { Action("actViewLog")->trigger(); }));
  l->addWidget(FframeShowLogStatus);

  BuildProjectTreeMenu();
  return card;
}

// Fills the tree's context menu. Entries that keep the action's caption use the window's action
// itself, and entries with another caption get a stand-alone menu action that follows it. Needs
// FProjectTree and all the named actions to exist.
void TQEL_DESIGNER_10_MAIN::BuildProjectTreeMenu() {
  FTreeMenu = new QMenu(FProjectTree);
  // Without a caption the action itself goes into the menu. With one, a separate entry is needed,
  // because changing the action's text would also change it on the toolbar and elsewhere.
  auto add = [this](const char *name, const char *caption = nullptr) {
    QAction *a = Action(QString::fromLatin1(name));
    if (!caption) {
      FTreeMenu->addAction(a);
      return;
    }
    // A menu entry with its own caption that follows the action.
    auto *proxy = FTreeMenu->addAction(QString::fromLatin1(caption));
    // The full action name is kept after the prefix, so actEditSapDwelling gives
    // mnuactEditSapDwelling.
    proxy->setObjectName(QStringLiteral("mnu") + QString::fromLatin1(name));
    proxy->setEnabled(a->isEnabled());
    // Only the enabled state is carried over. A later change to the action's text or visibility
    // would not show in this entry.
    ConnectContained(a, &QAction::changed, proxy,
                     [a, proxy] { proxy->setEnabled(a->isEnabled()); });
    // Triggering the original action keeps one handler for both, so the command behaves the same
    // from the menu and from the toolbar.
    ConnectContained(proxy, &QAction::triggered, a, &QAction::trigger);
  };
  add("actUpdateProjectName");
  FTreeMenu->addSeparator();
  add("actNewSap10Dwelling");
  add("actEditSapDwelling", "Edit SAP10 dwelling...");
  add("actDuplicateDwelling", "Duplicate dwelling...");
  add("actRenameSAP10Dwelling");
  add("actEditSap10Version", "Edit Sap 10 Version...");
  add("actPrintSapReports");
  add("actPrintOtherSapDwelling");
  add("actExportSap10Dwellling");
  add("actInsertMultipleDwelling");
  add("actDeleteSap10Dwelling", "Delete SAP10 Dwelling");
  add("actCopyNonGeometryDetailsToOtherDwellings");
  add("actEpcRequest");
  FTreeMenu->addSeparator();
  for (const char *name : {"actNewUvalue", "actEditUvalue", "actDuplicateUvalue", "actRenameUvalue",
                           "actImportFromUvalueTemplate", "actDeleteUvalue",
                           "actExportUvalueToJson", "actImportUvalueFromJson"})
    add(name);
  ConnectContained(FProjectTree, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint &p) {
                     // Has to come before the popup, so the entries are enabled or greyed for the
                     // row selected now and not for an earlier one.
                     UpdateSelectionActions();
                     // The position arrives in the coordinates of the tree's viewport, so the
                     // viewport does the mapping; the tree's own mapping would ignore its header
                     // and frame. popup returns at once and does not wait for a choice.
                     FTreeMenu->popup(FProjectTree->viewport()->mapToGlobal(p));
                   });
}

// Gives callers the tree as a plain QTreeWidget, so they need not know its own class. The window
// keeps ownership.
QTreeWidget *TQEL_DESIGNER_10_MAIN::ProjectTree() const {
  return FProjectTree;
}

// The stack emits currentChanged only if the card really changes, so showing the current card
// again does not refresh the test toolbar. The card must be one of those added in BuildControls.
void TQEL_DESIGNER_10_MAIN::ShowCard(QWidget *card) {
  FCards->setCurrentWidget(card);
}

// Changes only the card. If the side menu is open it stays open, so callers that leave the File
// page also call CloseSidePanel.
void TQEL_DESIGNER_10_MAIN::ShowProjectCard() {
  ShowCard(FCardProject);
}

// Hides the side menu and leaves the current card as it is; each caller here also shows the
// project card.
void TQEL_DESIGNER_10_MAIN::CloseSidePanel() {
  FSidePanel->setVisible(false);
  // While enabled, this window-wide shortcut claims the Escape key, so it is turned off together
  // with the menu.
  FEscapeSidePanel->setEnabled(false);
}

// Opens the side menu and shows card beside it. It can be called with the menu already open, which
// then only changes the card; the side menu's own buttons use it that way.
void TQEL_DESIGNER_10_MAIN::OpenSidePanelOn(QWidget *card) {
  FSidePanel->setVisible(true);
  FEscapeSidePanel->setEnabled(true);
  ShowCard(card);
}

// Run by the File entry in the menu bar. With the menu open it goes back to the project card and
// closes the menu; otherwise it opens the menu on Home, whichever card was showing.
void TQEL_DESIGNER_10_MAIN::ToggleSidePanel() {
  // isVisible is also false while the window itself is not shown, so a call made before then takes
  // the opening branch.
  if (FSidePanel->isVisible()) {
    ShowProjectCard();
    CloseSidePanel();
  } else
    OpenSidePanelOn(FCardHome);
}
