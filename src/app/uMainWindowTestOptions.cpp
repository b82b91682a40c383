// The main window's "Test Options" card.

#include "uMainWindowTestOptions.h"

#include "uBRELists.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uMainWindowSeams.h"
#include "uProductDatabasesSingle.h"
#include "uPromptService.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uQEL_SAP10.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSingle.h"
#include "uUvalueAndSAPProject.h"
#include "udmQelLogging.h"
#include "uframeTestOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Enlarges the label's own font, for example from 9 to 15 points. This needs a font sized in
// points, since pointSize() is -1 for one sized in pixels.
QLabel *CardHeading(const QString &Text, QWidget *Parent) {
  auto *l = new QLabel(Text, Parent);
  QFont f = l->font();
  f.setPointSize(f.pointSize() + 6);
  f.setBold(true);
  l->setFont(f);
  return l;
}

// Button i gets the id i and the object name Prefix + i, so "SAP 10.3" becomes rbBreTestMode2. The
// order of the captions matters: BreTestModeClick casts the id to TBreTestMode, and
// LoadBRETestList uses it as an index into the country lists.
QButtonGroup *RadioRow(QGroupBox *Box, const QStringList &Captions, const QString &Prefix) {
  auto *group = new QButtonGroup(Box);
  auto *l = new QHBoxLayout(Box);
  for (int i = 0; i < Captions.size(); ++i) {
    auto *b = new QRadioButton(Captions[i], Box);
    b->setObjectName(Prefix + QString::number(i));
    group->addButton(b, i);
    l->addWidget(b);
  }
  l->addStretch(1);
  return group;
}

} // namespace

// Builds the card and then connects its controls, so the initial states set during building
// trigger no handler. It has to run before the card's other methods, which use FTestOptions
// unchecked. The widgets belong to their Qt parents; FTestOptions only points to them.
QWidget *TQEL_DESIGNER_10_MAIN::BuildTestOptionsCard() {
  FTestOptions = std::make_unique<TTestOptionsControls>();
  FBRELists = std::make_unique<TBRELists>();
  TTestOptionsControls &t = *FTestOptions;
  // A borrowed pointer: FBRELists keeps the ownership and must live as long as the card's controls
  // are in use.
  t.BRELists = FBRELists.get();
  auto *card = new QWidget(this);
  card->setObjectName(QStringLiteral("CardTest"));
  auto *l = new QVBoxLayout(card);
  l->addWidget(CardHeading(QStringLiteral("Test Options"), card));
  auto *back = new QToolButton(card);
  back->setDefaultAction(Action(QStringLiteral("actBackToProject")));
  back->setText(QStringLiteral("Back to project"));
  l->addWidget(back, 0, Qt::AlignLeft);
  l->addWidget(
      new QLabel(QStringLiteral("Enabled if test.ini is in Programdata/QEL/exename folder"), card));

  auto *demo = new QGroupBox(QStringLiteral("Test and Demo modes"), card);
  auto *dl = new QVBoxLayout(demo);
  dl->addWidget(
      new QLabel(QStringLiteral("Changing these values only apply to this sessions"), demo));
  t.cbShowSapTestToolbar = new QCheckBox(QStringLiteral("Show SAP test toolbar"), demo);
  t.cbShowSapTestToolbar->setObjectName(QStringLiteral("cbShowSapTestToolbar"));
  dl->addWidget(t.cbShowSapTestToolbar);
  t.btnSendErrorMessage = new QPushButton(QStringLiteral("Send Error Message"), demo);
  t.btnSendErrorMessage->setObjectName(QStringLiteral("btnSendErrorMessage"));
  dl->addWidget(t.btnSendErrorMessage, 0, Qt::AlignLeft);
  l->addWidget(demo);

  t.pnlBreTestOptions = new QGroupBox(QStringLiteral("BRE Test Options"), card);
  t.pnlBreTestOptions->setObjectName(QStringLiteral("pnlBreTestOptions"));
  auto *bl = new QVBoxLayout(t.pnlBreTestOptions);
  bl->addWidget(
      new QLabel(QStringLiteral("User defined mechanical ventilation Brand / Model undefined."),
                 t.pnlBreTestOptions));
  t.cbAddClientIfMissing =
      new QCheckBox(QStringLiteral("Add Client If Missing"), t.pnlBreTestOptions);
  t.cbAddClientIfMissing->setObjectName(QStringLiteral("cbAddClientIfMissing"));
  t.cbIgnoreAnomaly = new QCheckBox(QStringLiteral("Ignore Anonmaly "), t.pnlBreTestOptions);
  t.cbIgnoreAnomaly->setObjectName(QStringLiteral("cbIgnoreAnomaly"));
  bl->addWidget(t.cbAddClientIfMissing);
  bl->addWidget(t.cbIgnoreAnomaly);
  // Stays hidden until ShowBreTestPanels finds a BRE test mode that needs it.
  t.pnlBreTestOptions->hide();
  l->addWidget(t.pnlBreTestOptions);

  auto *advanced = new QGroupBox(QStringLiteral("Advanced Options"), card);
  auto *al = new QVBoxLayout(advanced);
  t.rgBreTestMode = new QGroupBox(QStringLiteral("BRE Test Mode"), advanced);
  t.rgBreTestMode->setObjectName(QStringLiteral("rgBreTestMode"));
  t.BreTestModeButtons =
      RadioRow(t.rgBreTestMode,
               {QStringLiteral("Off"), QStringLiteral("SAP 10"), QStringLiteral("SAP 10.3")},
               QStringLiteral("rbBreTestMode"));
  al->addWidget(t.rgBreTestMode);
  l->addWidget(advanced);

  t.gbAddBreTest = new QGroupBox(QStringLiteral("Add a BRE test"), card);
  t.gbAddBreTest->setObjectName(QStringLiteral("gbAddBreTest"));
  auto *gl = new QVBoxLayout(t.gbAddBreTest);
  // Made without a parent; addLayout below hands it to the group's layout.
  auto *row = new QHBoxLayout;
  t.cbBreTestFiles = new QComboBox(t.gbAddBreTest);
  t.cbBreTestFiles->setObjectName(QStringLiteral("cbBreTestFiles"));
  t.cbBreTestFiles->setMaxVisibleItems(25);
  t.cbBreTestFiles->setMinimumWidth(520);
  t.btnAddBreTest = new QPushButton(QStringLiteral("Add"), t.gbAddBreTest);
  t.btnAddBreTest->setObjectName(QStringLiteral("btnAddBreTest"));
  row->addWidget(t.cbBreTestFiles, 1);
  row->addWidget(t.btnAddBreTest);
  gl->addLayout(row);
  t.lblBreTestFilesMissing = new QLabel(t.gbAddBreTest);
  t.lblBreTestFilesMissing->setObjectName(QStringLiteral("lblBreTestFilesMissing"));
  t.lblBreTestFilesMissing->setStyleSheet(QStringLiteral("color: red;"));
  t.lblBreTestFilesMissing->hide();
  gl->addWidget(t.lblBreTestFilesMissing);
  auto *country = new QGroupBox(QStringLiteral("Country"), t.gbAddBreTest);
  t.CountryButtons = RadioRow(
      country, {QStringLiteral("England"), QStringLiteral("Scotland"), QStringLiteral("Wales")},
      QStringLiteral("rbCountry"));
  // England is preselected, so checkedId() has a value from the start. This does not fill the file
  // list, which LoadBRETestList does.
  t.CountryButtons->button(0)->setChecked(true);
  gl->addWidget(country);
  t.gbAddBreTest->hide();
  l->addWidget(t.gbAddBreTest);

  auto *options = new QGroupBox(QStringLiteral("Options"), card);
  auto *ol = new QVBoxLayout(options);
  t.cbUseDevCalcEndpoint = new QCheckBox(QStringLiteral("Use Dev Calc Endpoint"), options);
  t.cbUseDevCalcEndpoint->setObjectName(QStringLiteral("cbUseDevCalcEndpoint"));
  t.cbUseTestPortal = new QCheckBox(QStringLiteral("Use Test Portal"), options);
  t.cbUseTestPortal->setObjectName(QStringLiteral("cbUseTestPortal"));
  ol->addWidget(t.cbUseDevCalcEndpoint);
  ol->addWidget(t.cbUseTestPortal);
  l->addWidget(options);
  l->addStretch(1);

  // The setting is stored first because ShowBreTestPanels reads it for the status bar. The toolbar
  // changes at once only while the SAP 10 dwelling card is in front; on other cards its visibility
  // is left alone.
  ConnectContained(t.cbShowSapTestToolbar, &QCheckBox::toggled, this, [this](bool On) {
    QelSettings().SAPManualTestMode = On;
    if (FpnlTest && FCards->currentWidget() == FCardSAP10Dwelling)
      FpnlTest->setVisible(On);
    ShowBreTestPanels();
  });
  ConnectContained(t.btnSendErrorMessage, &QPushButton::clicked, this,
                   [] { LogEvent(QStringLiteral("Test Error"), QString(), eltError); });
  // The card can exist before the application singleton, hence the null test here and in the
  // handlers below. ReadTestOptionsCard brings both sides into line later.
  ConnectContained(t.cbAddClientIfMissing, &QCheckBox::toggled, this, [this](bool On) {
    if (FQelSingle)
      FQelSingle->QelSAP10()->SetBreAddClientIfMissing(On);
  });
  ConnectContained(t.cbIgnoreAnomaly, &QCheckBox::toggled, this, [this](bool On) {
    if (FQelSingle)
      FQelSingle->QelSAP10()->SetBreIgnoreAnomalyUserDefinedMech(On);
  });
  // idClicked comes from a user's click and not from setChecked(), so ReadTestOptionsCard can
  // select the current mode without starting a reload of the product database.
  ConnectContained(t.BreTestModeButtons, &QButtonGroup::idClicked, this,
                   [this](int Id) { BreTestModeClick(Id); });
  ConnectContained(t.CountryButtons, &QButtonGroup::idClicked, this,
                   [this](int) { LoadBRETestList(); });
  ConnectContained(t.btnAddBreTest, &QPushButton::clicked, this, [this] { AddBreTestClick(); });
  // The endpoint choice takes the SAP test mode with it in both directions: ticking switches the
  // mode on, and unticking switches it off in the singleton and in the settings.
  ConnectContained(t.cbUseDevCalcEndpoint, &QCheckBox::toggled, this, [this](bool On) {
    if (!FQelSingle)
      return;
    FQelSingle->SetUseDevCalcEndpoint(On);
    FQelSingle->SetSAP_Manual_TestMode(On);
    QelSettings().SAPManualTestMode = On;
    FframeTestOptions->SetUseDevEndpoint(On);
    ShowBreTestPanels();
  });
  ConnectContained(t.cbUseTestPortal, &QCheckBox::toggled, this, [this](bool On) {
    if (!FQelSingle)
      return;
    FQelSingle->SetUseTestPortal(On);
    FTestPortalPanel->setVisible(On);
  });
  return card;
}

// The card follows the settings once the application singleton is there.
void TQEL_DESIGNER_10_MAIN::ReadTestOptionsCard() {
  TTestOptionsControls &t = *FTestOptions;
  // Without the blockers setChecked() would run the toggled handlers and write back while reading.
  // A dev endpoint that is on, for example, would set SAPManualTestMode to true before its own box
  // is read from it below. The blockers end with this method.
  const QSignalBlocker b1(t.cbAddClientIfMissing), b2(t.cbIgnoreAnomaly),
      b3(t.cbUseDevCalcEndpoint), b4(t.cbUseTestPortal), b5(t.cbShowSapTestToolbar);
  // Both ticked at first, as the card shows them.
  t.cbAddClientIfMissing->setChecked(true);
  t.cbIgnoreAnomaly->setChecked(true);
  // The blocked handlers do not pass the two ticks on, so they are set here by hand. FQelSingle
  // must exist by now, as it is used unchecked.
  FQelSingle->QelSAP10()->SetBreAddClientIfMissing(true);
  FQelSingle->QelSAP10()->SetBreIgnoreAnomalyUserDefinedMech(true);
  t.cbUseDevCalcEndpoint->setChecked(FQelSingle->UseDevCalcEndpoint());
  t.cbUseTestPortal->setChecked(FQelSingle->UseTestPortal());
  t.cbShowSapTestToolbar->setChecked(QelSettings().SAPManualTestMode);
  // button() gives null for a mode without a radio button; the selection then stays as it is.
  if (QAbstractButton *b = t.BreTestModeButtons->button(int(FQelSingle->BreTestMode())))
    b->setChecked(true);
  // Needed because the blocked handlers have not refreshed the panels.
  ShowBreTestPanels();
}

// Fills the file box for the chosen country. One marker file stands for the whole set: when it is
// missing, the message appears, Add is disabled and the box keeps its present entries.
void TQEL_DESIGNER_10_MAIN::LoadBRETestList() {
  TTestOptionsControls &t = *FTestOptions;
  if (!QFileInfo(QDir(FBREXmlDir).filePath(QString::fromLatin1(BreTestMarkerFile))).isFile()) {
    t.lblBreTestFilesMissing->setText(
        QStringLiteral("Cannot find test files. Please run a full install."));
    t.lblBreTestFilesMissing->show();
    t.btnAddBreTest->setEnabled(false);
    return;
  }
  t.lblBreTestFilesMissing->hide();
  t.btnAddBreTest->setEnabled(true);
  const QStringList *lists[] = {&FBRELists->FEngland, &FBRELists->FScotland, &FBRELists->FWales};
  // checkedId() is -1 when no button is checked, which becomes 0, England. The lower bound here
  // and the upper bound of 2 below keep the index inside the three lists.
  const int country = std::max(0, t.CountryButtons->checkedId());
  t.cbBreTestFiles->clear();
  t.cbBreTestFiles->addItems(*lists[std::min(country, 2)]);
  if (t.cbBreTestFiles->count() > 0)
    t.cbBreTestFiles->setCurrentIndex(0);
}

// Brings the panels and the status bar in line with the current mode, so it has to follow each
// change of the mode or of the SAP test flag. SAP 10 shows both BRE panels, SAP 10.3 only the
// options, and Off or a missing singleton neither.
void TQEL_DESIGNER_10_MAIN::ShowBreTestPanels() {
  const TBreTestMode mode = FQelSingle ? FQelSingle->BreTestMode() : btmOff;
  FTestOptions->gbAddBreTest->setVisible(mode == btmSap_10);
  FTestOptions->pnlBreTestOptions->setVisible(mode == btmSap_10 || mode == btmSap_10_3);
  if (!FStatusPanels.isEmpty())
    FStatusPanels.last()->setText(mode != btmOff
                                      ? QStringLiteral("<font color=red>BRE TEST MODE</font>")
                                      : TQelFilenames::UserDataDirectory());
  // With exactly two status panels, index 1 is also the last one and this text replaces the one
  // just set; both show only from three panels on.
  if (FStatusPanels.size() > 1)
    FStatusPanels[1]->setText(QelSettings().SAPManualTestMode
                                  ? QStringLiteral("<font color=red>SAP Test</font>")
                                  : QString());
}

// Ids outside 0 to 2 are dropped before the cast to TBreTestMode, which would not check them.
void TQEL_DESIGNER_10_MAIN::BreTestModeClick(int Index) {
  if (!FQelSingle || Index < 0 || Index > 2)
    return;
  // The mode is stored before the reload below, so that the product database is loaded with the
  // new mode in force.
  FQelSingle->SetBreTestMode(TBreTestMode(Index));
  QGroupBox *group = FTestOptions->rgBreTestMode;
  group->setEnabled(false);
  // Enables the group again however the method is left, also when the reload throws; a plain call
  // at the end would then be skipped and leave the radio buttons dead.
  struct TEnableAgain {
    QGroupBox *g;
    ~TEnableAgain() { g->setEnabled(true); }
  } again{group};
  if (FProductDatabasesSingle)
    FProductDatabasesSingle->LoadProductsDatabase();
  ShowBreTestPanels();
}

// Works on the singleton's current dwelling and not on an argument, so AddBreTestClick has to make
// the new dwelling current first. Without one it does nothing.
void TQEL_DESIGNER_10_MAIN::AddTestClientIfMissing() {
  TSAP_10_Dwelling *d = FQelSingle->QelSAP10()->Current_SAP_10_Dwelling();
  if (!d)
    return;
  const std::pair<int, const char *> defaults[] = {
      {0, "Test Client"}, {1, "Test Address"}, {5, "XX1 1XX"}};
  // Only blank lines are filled, and trimming makes a line of spaces count as blank. A client name
  // that came with the file stays. BuildingClient must reach at least index 5.
  for (const auto &[line, text] : defaults)
    if (d->BuildingClient[size_t(line)].trimmed().isEmpty())
      d->BuildingClient[size_t(line)] = QString::fromLatin1(text);
  // Validates after the filling, so that the stored finding count includes the added client lines.
  if (MainWindowSeams().ValidateDwelling)
    MainWindowSeams().ValidateDwelling(*d);
}

// Imports the chosen file into a new dwelling and adds it to the project only when reading and
// import both succeed. An empty choice, a missing importer or a name already in the project ends
// the call without a message.
void TQEL_DESIGNER_10_MAIN::AddBreTestClick() {
  const QString fileName = FTestOptions->cbBreTestFiles->currentText();
  if (fileName.isEmpty() || !MainWindowSeams().ImportDwellingXml)
    return;
  // Only the last suffix is cut off, so "a.b.xml" gives "a.b". The same name is given to the
  // dwelling below, so the duplicate test covers the name that is really stored.
  const QString name = QFileInfo(fileName).completeBaseName();
  if (CurrentProject->FindBuilding(name))
    return;
  QString error;
  QFile file(QDir(FBREXmlDir).filePath(fileName));
  QByteArray bytes;
  // The size is tested before any byte is read; a file of exactly 16777216 bytes still passes. A
  // missing file has size 0 and is reported by the failed open.
  if (file.size() > MaxBreTestFileBytes)
    error = QStringLiteral("%1 is too large for a test dwelling").arg(fileName);
  else if (!file.open(QIODevice::ReadOnly))
    error = QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString());
  else
    bytes = file.readAll();
  auto dwelling = std::make_unique<TSAP_10_Dwelling>();
  TQelSAP10 *sap10 = FQelSingle->QelSAP10();
  // The singleton and the validation hold plain pointers to a dwelling that this method still
  // owns. They must be cleared before a failed dwelling is destroyed, or they would dangle.
  const auto forget = [&] {
    sap10->SetCurrent_SAP_10_Dwelling(nullptr);
    if (MainWindowSeams().SetValidationDwelling)
      MainWindowSeams().SetValidationDwelling(nullptr);
  };
  if (error.isEmpty()) {
    // Made current before the import, because AddTestClientIfMissing finds its dwelling only this
    // way.
    sap10->SetCurrent_SAP_10_Dwelling(dwelling.get());
    if (MainWindowSeams().SetValidationDwelling)
      MainWindowSeams().SetValidationDwelling(dwelling.get());
    try {
      error = MainWindowSeams().ImportDwellingXml(QString::fromUtf8(bytes), *dwelling);
      if (error.isEmpty() && sap10->BreAddClientIfMissing())
        AddTestClientIfMissing();
    } catch (...) {
      // Runs before the rethrow, as unwinding destroys the dwelling.
      forget();
      throw;
    }
  }
  if (!error.isEmpty()) {
    // Clears the pointers before the prompt opens. A read error comes here too, so after any
    // reported error no dwelling is current; the earlier one is not brought back.
    forget();
    PromptService().Show(TPromptKind::Plain, error, QString());
    return;
  }
  // Has to come before the move, which leaves the local pointer null. Moving the unique_ptr does
  // not move the dwelling itself, so the pointers registered above stay valid once the project
  // owns it.
  dwelling->BuildingDescription = name;
  CurrentProject->AddBuilding(std::move(dwelling));
  MarkChanged();
  RebuildProjectTree();
  ShowProjectCard();
}
