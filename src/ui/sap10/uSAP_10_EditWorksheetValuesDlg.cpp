/*
 * Hosts ten editor pages for one dwelling and passes effects between them through callbacks set
 * here. The constructor makes the pages in the order of the Pages table, gives each the dwelling
 * and wires them; showing the window fills the controls, and Apply or OK checks all the pages and
 * then has them write. A page that changes the dwelling by itself reports it through
 * OnDwellingChanged, which marks the project as changed, validates again and asks for a
 * calculation. The findings list is a separate window that this one attaches itself to after
 * validation and must leave before it goes away.
 */
#include "uSAP_10_EditWorksheetValuesDlg.h"

#include "SAP10HeatingObjects.h"
#include "SAP_10_Data.h"
#include "Sap10ProductRecords.h"
#include "common.h"
#include "uAnomaliesSingle.h"
#include "uAnomalyItem.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uProductDatabasesSingle.h"
#include "uQelSingle.h"
#include "uSap10EditorPage.h"
#include "uSap10GeneralPage.h"
#include "uSap10OpeningTypesPage.h"
#include "uSap10OpeningsPage.h"
#include "uSap10PrimaryHeatingPage.h"
#include "uSap10RenewableHWSPage.h"
#include "uSap10RenewablesPage.h"
#include "uSap10SecondaryHeatingPage.h"
#include "uSap10Showersfrm.h"
#include "uSap10VentilationPage.h"
#include "uSap10WallsRoofsFloorsPage.h"
#include "uSap10WaterHeatingPage.h"
#include "uSelectBoilerSAP10Dlg.h"
#include "uUvalueAndSAPProject.h"
#include "uframeCommunityHeatingSystem.h"
#include "uframeCommunityHeatngSystemWater.h"
#include "ufrmCalculateHtbSAP10.h"
#include "ufrmSap10AnomaliesList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

struct TPageInfo {
  const char *ObjectName;
  const char *Caption;
  int HelpContext; // topic of the user manual; 0: none
};

// The position in this table is the page number. FPages, the casts in the wiring functions and
// AnomalySectionToPageIndex rely on the same order, so a page moved here has to move there as
// well.
constexpr TPageInfo Pages[TSAP_10_EditWorksheetValuesDlg::PageCount] = {
    {"GeneralTS", "&General", 1},
    {"WallsRoofsFloorsTS", "W&alls, roofs && floors", 3},
    {"OpeningTypesTS", "Opening Types", 0},
    {"OpeningsTS", "&Openings", 3},
    {"VentilationTS", "&Ventilation", 2},
    {"PrimaryHeatingTS", "P&rimary heating", 6},
    {"SecondaryHeatingTS", "S&econdary heating", 6},
    {"WaterHeating", "&Water heating", 4},
    {"RenewableHWS_TS", "Renewable HWS", 0},
    {"RenewablesTS", "Renewables", 0},
};

} // namespace

QString SelectProductUnavailableText(const TProductDatabasesSingle &Databases) {
  const TDAT_FileInformation *info = Databases.PCDF10_Inf();
  const QString file = QDir::toNativeSeparators(info ? info->Filename() : QString());
  // Without a file record the name is empty, and the first test then keeps info from being
  // dereferenced in the second.
  if (file.isEmpty() || !QFileInfo::exists(info->Filename()))
    return QStringLiteral("SAP 10 products come from the SAP 10 product file %1, which was not "
                          "found. The older product files, such as pcdf2012.dat, hold none.")
        .arg(file.isEmpty() ? QStringLiteral("pcdb10.dat") : file);
  // Reached whenever the file exists; the product lists are not counted here. FormShow works that
  // out and passes this text along with its result.
  return QStringLiteral("SAP 10 products come from the SAP 10 product file %1, which holds no "
                        "boilers or heat pumps.")
      .arg(file);
}

int TSAP_10_EditWorksheetValuesDlg::PageHelpContext(int Index) {
  return Index >= 0 && Index < PageCount ? Pages[Index].HelpContext : 0;
}

int AnomalySectionToPageIndex(TAnomalySectionType Section) {
  // The subtraction holds only while the section numbers follow the order of the pages: section 7
  // gives 5, the primary heating page.
  if (Section >= id_DlgDimensions && Section <= id_DlgAltTechnologies)
    return int(Section) - 2;
  return -1;
}

TSAP_10_EditWorksheetValuesDlg::TSAP_10_EditWorksheetValuesDlg(QWidget *Owner,
                                                               TSAP_10_Dwelling &Dwelling)
    : TfrmQelBase(Owner), FSAP_10_Dwelling(Dwelling) {
  // Each Create takes a reference that the destructor gives back with Free, so the three objects
  // can be used for as long as the window lives.
  FQelSingle = TSingleton::Create<TQelSingle>();
  FAnomaliesSingle = TSingleton::Create<TAnomaliesSingle>();
  FProductDatabasesSingle = TSingleton::Create<TProductDatabasesSingle>();

  setObjectName(QStringLiteral("SAP_10_EditWorksheetValuesDlg"));
  setWindowTitle(QStringLiteral("SAP 10 Worksheet Values"));
  auto *main = new QVBoxLayout(this);
  TabbedNotebook = new QTabWidget(this);
  TabbedNotebook->setObjectName(QStringLiteral("TabbedNotebook"));
  // Every tab stays in sight; Qt's tab bar does not wrap onto rows.
  TabbedNotebook->setUsesScrollButtons(false);
  main->addWidget(TabbedNotebook);

  // Kept under its own type as well, for the wiring. SetPage refuses index 0, so this pointer
  // cannot be left on a page that was replaced.
  FGeneralPage = new TSap10GeneralPage(TabbedNotebook);
  FPages[0] = FGeneralPage;
  FPages[1] = new TSap10WallsRoofsFloorsPage(TabbedNotebook);
  FPages[2] = new TSap10OpeningTypesPage(TabbedNotebook);
  FPages[3] = new TSap10OpeningsPage(TabbedNotebook);
  FPages[4] = new TSap10VentilationPage(TabbedNotebook);
  FPages[5] = new TSap10PrimaryHeatingPage(TabbedNotebook);
  FPages[6] = new TSap10SecondaryHeatingPage(TabbedNotebook);
  FPages[7] = new TSap10WaterHeatingPage(TabbedNotebook);
  FPages[8] = new TSap10RenewableHWSPage(TabbedNotebook);
  FPages[9] = new TSap10RenewablesPage(TabbedNotebook);
  // SetPage repeats these steps for a page put in later; a step added here is needed there too.
  for (int i = 0; i < PageCount; ++i) {
    TSap10EditorPage *page = FPages[std::size_t(i)];
    page->setObjectName(QString::fromLatin1(Pages[i].ObjectName));
    page->SetDwelling(&FSAP_10_Dwelling);
    page->OnDwellingChanged = [this] { PageChangedTheDwelling(); };
    TabbedNotebook->addTab(page, QString::fromLatin1(Pages[i].Caption));
  }
  // Needs every slot of FPages filled, because the wiring finds the pages by index.
  WirePages();

  auto *buttons = new QHBoxLayout;
  LastBT = new QPushButton(QStringLiteral("<< Last"), this);
  LastBT->setObjectName(QStringLiteral("LastBT"));
  NextBT = new QPushButton(QStringLiteral("Next >>"), this);
  NextBT->setObjectName(QStringLiteral("NextBT"));
  ApplyBT = new QPushButton(QStringLiteral("Apply"), this);
  ApplyBT->setObjectName(QStringLiteral("ApplyBT"));
  OKBT = new QPushButton(QStringLiteral("&OK"), this);
  OKBT->setObjectName(QStringLiteral("OKBT"));
  CancelBT = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBT->setObjectName(QStringLiteral("CancelBT"));
  buttons->addWidget(LastBT);
  buttons->addWidget(NextBT);
  buttons->addStretch();
  // Push buttons in a QDialog are auto-default, so Enter typed in a field could click one. With
  // this off for all five, Enter in a field does not apply, close or turn the page through them.
  for (QPushButton *b : {ApplyBT, OKBT, CancelBT}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  LastBT->setAutoDefault(false);
  NextBT->setAutoDefault(false);
  main->addLayout(buttons);

  ConnectContained(LastBT, &QPushButton::clicked, this,
                   &TSAP_10_EditWorksheetValuesDlg::LastBTClick);
  ConnectContained(NextBT, &QPushButton::clicked, this,
                   &TSAP_10_EditWorksheetValuesDlg::NextBTClick);
  ConnectContained(ApplyBT, &QPushButton::clicked, this,
                   &TSAP_10_EditWorksheetValuesDlg::ApplyBTClick);
  // The write-back of OK is in done(), not here, so accepting the dialog by another route that
  // ends in done() writes as well.
  ConnectContained(OKBT, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  ConnectContained(CancelBT, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  // Connected only now because adding the first tab emits currentChanged, and SetNavigationButtons
  // would then use buttons that had not been made.
  ConnectContained(TabbedNotebook, &QTabWidget::currentChanged, this,
                   &TSAP_10_EditWorksheetValuesDlg::TabbedNotebookChange);

  // The listener captures this window, so the id is kept for the destructor to end the
  // subscription.
  FAnomalyClickedMessageID =
      TMessageManager::DefaultManager().SubscribeToMessage<TAnomalyClickedMessage>(
          [this](const TAnomalyClickedMessage &m) { AnomalyClickedMessageListener(m); });

  // A fixed-size window that fits a 1280 x 800 screen with its frame.
  setFixedSize(1200, 720);
  SetNavigationButtons();
}

TSAP_10_EditWorksheetValuesDlg::~TSAP_10_EditWorksheetValuesDlg() {
  // First of all, so that no clicked finding reaches an editor that is being taken down.
  TMessageManager::DefaultManager().Unsubscribe<TAnomalyClickedMessage>(FAnomalyClickedMessageID);
  // RefreshAnomalies gives the list a pointer to this window. Detaching here covers a window
  // destroyed without passing through done().
  if (TAnomaliesListForm *list = ExistingAnomaliesListForm())
    list->DetachFrom(this);
  FAnomaliesSingle->Free();
  FProductDatabasesSingle->Free();
  FQelSingle->Free();
}

// Sets the callbacks by which the pages reach the editor and each other. A slot that holds another
// type of page fails its cast, and the links that need it stay unset.
void TSAP_10_EditWorksheetValuesDlg::WirePages() {
  if (auto *walls = qobject_cast<TSap10WallsRoofsFloorsPage *>(FPages[1])) {
    walls->OnDisableCancel = [this] { DisableCancel(); };
    FGeneralPage->OnTotalFloorAreaChanged = [walls](double Area) {
      walls->TotalFloorAreaChanged(Area);
    };
    if (auto *openings = qobject_cast<TSap10OpeningsPage *>(FPages[3]))
      walls->OnRebuildOpeningsTree = [openings] { openings->FillOpeningsTree(); };
  }
  if (auto *types = qobject_cast<TSap10OpeningTypesPage *>(FPages[2])) {
    types->OnDisableCancel = [this] { DisableCancel(); };
    if (auto *openings = qobject_cast<TSap10OpeningsPage *>(FPages[3]))
      types->OnOpeningTypesChanged = [openings] { openings->FillOpeningsTree(); };
  }
  if (auto *vent = qobject_cast<TSap10VentilationPage *>(FPages[4])) {
    vent->OnDisableCancel = [this] { DisableCancel(); };
    FGeneralPage->OnNumberOfStoreysChanged = [vent](int n) { vent->SetNumberOfStoreys(n); };
  }
  if (auto *walls = qobject_cast<TSap10WallsRoofsFloorsPage *>(FPages[1]))
    walls->OnCalculateHtb = [this](QString &TotalText) {
      // The last argument is the same report the pages use, so running it marks the project as
      // changed, refreshes the findings and requests a calculation.
      return CalculateHtb(this, FSAP_10_Dwelling, TotalText, [this] { PageChangedTheDwelling(); });
    };
  if (auto *primary = qobject_cast<TSap10PrimaryHeatingPage *>(FPages[5])) {
    primary->OnDisableCancel = [this] { DisableCancel(); };
    // The hooks are made at each call and not stored, so they refer to the hot water pages in
    // place at that moment, even after SetPage has exchanged one.
    primary->OnSelectBoiler = [this, primary](int MainHeatingNumber) {
      SelectHeatingProduct(this, FSAP_10_Dwelling, *primary, MainHeatingNumber,
                           HeatingProductHooks());
    };
    // The two heating pages act on each other both ways: the primary page can empty the secondary
    // one, and the secondary page can have the primary page set up its efficiency source and heat
    // emitter controls again.
    if (auto *secondary = qobject_cast<TSap10SecondaryHeatingPage *>(FPages[6])) {
      primary->OnSecondaryGroupToNone = [secondary] { secondary->SetGroupToNone(); };
      primary->OnClearSecondarySystem = [secondary] { secondary->ClearSecondarySystem(); };
      secondary->OnApplyPrimaryHeatingRules = [primary] {
        primary->SetupEfficiencySourceControls();
        primary->SetupHeatEmitterControls();
      };
    }
  }
  if (auto *openings = qobject_cast<TSap10OpeningsPage *>(FPages[3])) {
    openings->OnDisableCancel = [this] { DisableCancel(); };
    // Read from the combo box at each call, so the openings page gets the orientation now shown on
    // the general page, even if it has not been written to the dwelling.
    openings->OrientationIndex = [this] { return FGeneralPage->BuildingFacesCB->currentIndex(); };
  }
  WireHotWaterPages();
}

// Must run before SetPage deletes a page: these callbacks hold plain pointers to another of the
// three pages and would otherwise call into a deleted one. Callbacks that capture only the editor
// or a widget inside their own page are left set. A new link between two of the pages in
// WireHotWaterPages needs its reset here.
void TSAP_10_EditWorksheetValuesDlg::UnwireHotWaterPages() {
  if (auto *primary = qobject_cast<TSap10PrimaryHeatingPage *>(FPages[5])) {
    primary->OnHeatPumpSupplementedByImmersionVisible = nullptr;
    primary->OnMainSystemChanged = nullptr;
    primary->CommunityHeatingFrame->IsHotWaterSourceCommunity = nullptr;
    primary->CommunityHeatingFrame->OnSetHotWaterSourceCommunity = nullptr;
  }
  if (auto *water = qobject_cast<TSap10WaterHeatingPage *>(FPages[7])) {
    water->PrimarySubGroupText = nullptr;
    water->PrimaryFuelText = nullptr;
    water->PrimarySystemName = nullptr;
    water->DwellingHasTwoMainHeatingSystems = nullptr;
    water->OnBoilerInterlockVisible = nullptr;
    water->OnHeatPumpInstalledToMisVisible = nullptr;
    water->OnUncheckBoilerInterlock = nullptr;
    water->OnSolarGroupVisible = nullptr;
    water->OnFGHRSEnabled = nullptr;
  }
  if (auto *renewable = qobject_cast<TSap10RenewableHWSPage *>(FPages[8])) {
    renewable->ShowerOutlets = nullptr;
    renewable->OnShowerOutletsChanged = nullptr;
  }
}

void TSAP_10_EditWorksheetValuesDlg::WireHotWaterPages() {
  auto *primary = qobject_cast<TSap10PrimaryHeatingPage *>(FPages[5]);
  auto *water = qobject_cast<TSap10WaterHeatingPage *>(FPages[7]);
  auto *renewable = qobject_cast<TSap10RenewableHWSPage *>(FPages[8]);
  // All three pages or no links at all. After SetPage has put a page of another type in one of
  // these slots, the callbacks cleared before stay empty.
  if (!primary || !water || !renewable)
    return;

  // The water page's rules follow what the primary page shows, written back or not.
  water->PrimarySubGroupText = [primary] {
    return primary->PrimSpaceHeatingSubGroupCB->currentText();
  };
  water->PrimaryFuelText = [primary] { return primary->PrimSpaceHeatingFuelCB->currentText(); };
  water->PrimarySystemName = [primary] { return primary->PrimSpaceHeatingSystemCB->currentText(); };
  water->DwellingHasTwoMainHeatingSystems = [primary] {
    return primary->DwellingHasTwoMainHeatingSystemsCB->isChecked();
  };
  water->OnBoilerInterlockVisible = [primary](bool Visible) {
    primary->BoilerInterlockCB->setVisible(Visible);
  };
  water->OnHeatPumpInstalledToMisVisible = [primary](bool Visible) {
    primary->HeatPumpInstalledToMisCB->setVisible(Visible);
  };
  water->OnUncheckBoilerInterlock = [primary] { primary->BoilerInterlockCB->setChecked(false); };
  primary->OnHeatPumpSupplementedByImmersionVisible = [water](bool Visible) {
    water->HeatPumpSupplementedByImmersionCB->setVisible(Visible);
  };
  primary->OnMainSystemChanged = [water] { water->MainHeatingSystemChanged(); };
  water->OnSolarGroupVisible = [renewable](bool Visible) {
    renewable->SetSolarPanelDetailsVisible(Visible);
  };
  water->OnFGHRSEnabled = [renewable](bool Enabled) {
    renewable->FlueGasHeatRecoveryCB->setEnabled(Enabled);
    renewable->FlueGassHeatRecoveryDBBT->setEnabled(Enabled);
  };
  // Returns true only when the outlet was given the dialog's values. After Cancel the outlet is
  // untouched, and for a new outlet the dialog starts with its own initial values instead of the
  // outlet's.
  water->EditShower = [this](TSAP_10_ShowerOutlet &Outlet, bool IsNew) {
    TSap10Showersfrm dlg(this);
    dlg.SetWHHRSOptions(FSAP_10_Dwelling);
    if (!IsNew) {
      dlg.SetShowerType(int(Outlet.ShowerType()));
      dlg.SetFlowRate(Outlet.FlowRate());
      dlg.SetPower(Outlet.Power());
      dlg.SetShowerWWHRS(int(Outlet.ShowerWWHRS()));
    }
    if (dlg.exec() != QDialog::Accepted)
      return false;
    Outlet.SetShowerType(TShowerOutletType(dlg.ShowerType()));
    Outlet.SetFlowRate(dlg.FlowRate());
    Outlet.SetPower(dlg.Power());
    Outlet.SetShowerWWHRS(TConnectedToWWHRS(dlg.ShowerWWHRS()));
    return true;
  };

  renewable->OnDisableCancel = [this] { DisableCancel(); };
  // The renewable page works on the water page's own list, not on a copy, so after a change it has
  // to have the water page's grid refilled through the next callback.
  renewable->ShowerOutlets = [water] { return &water->ShowerOutlets(); };
  renewable->OnShowerOutletsChanged = [water] { water->FillShowersGrid(); };

  // The hot-water-only heat network, in the water page's group.
  auto *frame = water->CommunityFrameHost->findChild<TframeCommunityHeatngSystemWater *>();
  // This wiring runs again after each SetPage, so a frame made earlier is used again. A second one
  // would share the host with the first, and the host already has its layout.
  if (!frame) {
    frame = new TframeCommunityHeatngSystemWater(water->CommunityFrameHost);
    frame->setObjectName(QStringLiteral("frameCommunityHeatngSystemWater"));
    auto *host = new QVBoxLayout(water->CommunityFrameHost);
    host->setContentsMargins(0, 0, 0, 0);
    host->addWidget(frame);
  }
  frame->SetDwelling(&FSAP_10_Dwelling);
  frame->OnDwellingChanged = [this] { PageChangedTheDwelling(); };
  water->OnCommunityFrameTransfer = [this, frame](int Direction) {
    frame->TransferData(Direction);
    // Only direction 2, the write-back, goes on to store the heat sources; filling the frame must
    // not change the dwelling.
    if (Direction != 2)
      return;
    const QString sources = frame->HeatSourcesText();
    // Compared first, so text that has not changed is not set again.
    if (FSAP_10_Dwelling.getAS(AS_DHWOnlyCommunityHeatSources) != sources)
      FSAP_10_Dwelling.SetAS(AS_DHWOnlyCommunityHeatSources, sources);
  };

  // A space and water network chosen on the primary page takes hot water to the scheme.
  TframeCommunityHeatingSystem *space = primary->CommunityHeatingFrame;
  // The combo box index is the enumeration value less one. This test and the setter below use the
  // same shift and have to change together.
  space->IsHotWaterSourceCommunity = [water] {
    return water->HotWaterSourceCB->currentIndex() == int(id_HotWaterCommunityHeating) - 1;
  };
  // False leaves the combo box with no choice, index -1; the source chosen before is not brought
  // back.
  space->OnSetHotWaterSourceCommunity = [water](bool Community) {
    water->HotWaterSourceCB->setCurrentIndex(Community ? int(id_HotWaterCommunityHeating) - 1 : -1);
    water->SetupControls(nullptr);
  };
}

int TSAP_10_EditWorksheetValuesDlg::PageIndex() const {
  return TabbedNotebook->currentIndex();
}

// An index out of range leaves the page as it is. The buttons are set in either case, since
// choosing the page already shown emits no currentChanged.
void TSAP_10_EditWorksheetValuesDlg::SetPageIndex(int Index) {
  if (Index >= 0 && Index < PageCount)
    TabbedNotebook->setCurrentIndex(Index);
  SetNavigationButtons();
}

TSap10EditorPage *TSAP_10_EditWorksheetValuesDlg::Page(int Index) const {
  return Index >= 0 && Index < PageCount ? FPages[std::size_t(Index)] : nullptr;
}

void TSAP_10_EditWorksheetValuesDlg::SetPage(int Index, TSap10EditorPage *Page) {
  // Index 0 is refused because FGeneralPage and the callbacks set on it belong to the page made in
  // the constructor. When the call is refused, Page is not taken over and stays with the caller.
  if (!Page || Index <= 0 || Index >= PageCount)
    return;
  const int current = TabbedNotebook->currentIndex();
  // Removing and inserting a tab can move the current index for a moment. Blocked until the
  // function returns, the notebook does not report these steps, and the index set at the end is
  // the one from before, so the buttons still fit.
  const QSignalBlocker block(TabbedNotebook);
  // The hot water pages refer to each other: none may keep the page that goes.
  UnwireHotWaterPages();
  TSap10EditorPage *old = FPages[std::size_t(Index)];
  // removeTab takes the page out of the notebook but does not delete it, hence the delete that
  // follows.
  TabbedNotebook->removeTab(Index);
  delete old;
  Page->setObjectName(QString::fromLatin1(Pages[Index].ObjectName));
  Page->SetDwelling(&FSAP_10_Dwelling);
  Page->OnDwellingChanged = [this] { PageChangedTheDwelling(); };
  TabbedNotebook->insertTab(Index, Page, QString::fromLatin1(Pages[Index].Caption));
  // Has to come before the wiring, which looks the pages up in FPages and would otherwise find the
  // deleted one.
  FPages[std::size_t(Index)] = Page;
  WireHotWaterPages();
  TabbedNotebook->setCurrentIndex(current);
}

void TSAP_10_EditWorksheetValuesDlg::DisableCancel() {
  CancelBT->setEnabled(false);
}

void TSAP_10_EditWorksheetValuesDlg::TransferData(int Direction) {
  // Any value other than 1 is taken as a write.
  if (Direction == 1) {
    for (TSap10EditorPage *page : FPages)
      page->TransferData(1);
    return;
  }
  CheckFields();
  // Set ahead of the first write, so the dwelling is already marked for recalculation if a page
  // throws part of the way through.
  FSAP_10_Dwelling.NeedsRecalc = true;
  for (TSap10EditorPage *page : FPages)
    page->TransferData(2);
}

void TSAP_10_EditWorksheetValuesDlg::CheckFields() {
  // Every page is checked before any writes, so a refused field leaves the dwelling as it was.
  for (TSap10EditorPage *page : FPages)
    page->CheckFields();
}

void TSAP_10_EditWorksheetValuesDlg::RefreshAnomalies() {
  // Validate works on the singleton's dwelling: point it at ours for the run only.
  TSAP_10_Dwelling *previous = FAnomaliesSingle->SAP_10_Dwelling();
  FAnomaliesSingle->SetSAP_10_Dwelling(&FSAP_10_Dwelling);
  try {
    FAnomaliesSingle->Validate();
  } catch (...) {
    FAnomaliesSingle->SetSAP_10_Dwelling(previous);
    throw;
  }
  FAnomaliesSingle->SetSAP_10_Dwelling(previous);

  // Used without a null test, unlike the result of ExistingAnomaliesListForm in done() and the
  // destructor.
  TAnomaliesListForm *list = AnomaliesListForm();
  // This is the count of the whole validation, while the list box tested below holds what was
  // listed for the editor. The count can be above zero with that box empty.
  if (FAnomaliesSingle->GetAnomaliesCount() <= 0) {
    list->DetachFrom(this);
    list->hide();
    return;
  }
  list->UpdateList(altEdit, this); // owned by the editor and placed beside it
  if (list->AnomsLB->count() == 0)
    return; // nothing of the editor's sections: the list hid itself
  list->show();
  list->UpdateList(altEdit, this); // showing listed every section
}

void TSAP_10_EditWorksheetValuesDlg::showEvent(QShowEvent *event) {
  TfrmQelBase::showEvent(event);
  // Qt calls this from its event handling, which exceptions must not pass through, so an error
  // raised while filling the pages is held by Contain.
  Contain(QStringLiteral("SAP_10_EditWorksheetValuesDlg.FormShow"), [this] { FormShow(); });
}

void TSAP_10_EditWorksheetValuesDlg::FormShow() {
  setWindowTitle(QStringLiteral("SAP 10 Worksheet Values"));
  TransferData(1);
  // Comes after the fill, so a page that called DisableCancel while loading its controls does not
  // leave the button disabled.
  CancelBT->setEnabled(true);
  // An element of undefined kind without a U-value is opened as "Edit..." does, once the
  // window is up.
  if (auto *walls = qobject_cast<TSap10WallsRoofsFloorsPage *>(FPages[1]))
    QMetaObject::invokeMethod(
        this,
        [walls] {
          // The queued call runs later from the event loop, outside the Contain of showEvent, and
          // so needs its own. With the window as its context object, Qt drops the call if the
          // window is destroyed first.
          Contain(QStringLiteral("SAP_10_EditWorksheetValuesDlg.FormShow"),
                  [walls] { walls->EditIncompleteElement(); });
        },
        Qt::QueuedConnection);
  // "Select product..." needs products to choose from.
  if (auto *primary = qobject_cast<TSap10PrimaryHeatingPage *>(FPages[5])) {
    // The lists are counted only once they have been created. A single boiler or a single heat
    // pump is enough to make the selection available.
    const bool available = FProductDatabasesSingle->PCDBListsCreated() &&
                           (FProductDatabasesSingle->BoilersSAP10List().Count() > 0 ||
                            FProductDatabasesSingle->HeatPumpsSAP10List().Count() > 0);
    primary->SetProductDatabaseAvailable(available,
                                         SelectProductUnavailableText(*FProductDatabasesSingle));
  }
  RefreshAnomalies();
  SetNavigationButtons();
}

TSap10HeatingProductHooks TSAP_10_EditWorksheetValuesDlg::HeatingProductHooks() {
  // What a chosen product changes on the hot water pages.
  TSap10HeatingProductHooks hooks;
  // A hook stays empty when a page it works on is not of the expected type.
  auto *primary = qobject_cast<TSap10PrimaryHeatingPage *>(FPages[5]);
  auto *water = qobject_cast<TSap10WaterHeatingPage *>(FPages[7]);
  auto *renewable = qobject_cast<TSap10RenewableHWSPage *>(FPages[8]);
  if (primary && water)
    hooks.WaterHeatingPage = [primary, water](const TSap10HeatingProductOutcome &Out) {
      const TSAP_10_Base_Dwelling *system = primary->MainSystemDwelling(primary->ShownNumber());
      // The boiler is passed on only if the outcome names a hot water source and the main system
      // shown has a boiler. The loss factor and the control set-up below do not depend on this.
      if (Out.HotWaterSource != id_UndefinedHotWaterSource && system && system->Boiler)
        water->BoilerProductChosen(*system->Boiler);
      // Without the flag the field keeps what it shows. With it, a factor of 1.234 is entered with
      // two decimals, as 1.23.
      if (Out.SetDeclaredLossFactor)
        water->ManuDeclaredHotWaterTankLossFactorEC->setText(
            Format("%0.2f", Out.DeclaredLossFactor));
      // Last, so that the page sets up its controls with the new boiler and loss factor in place.
      water->SetupControls(nullptr);
    };
  if (renewable)
    hooks.RenewableHWSPage = [renewable](const TSap10HeatingProductOutcome &Out) {
      // Brings the flue gas heat recovery controls in line with the chosen product; Unchanged
      // leaves them exactly as they are.
      switch (Out.FGHRS) {
      case TSap10FGHRSChange::Replaced:
        renewable->FlueGasHeatRecoveryDBST->setText(Out.FGHRSSummary);
        renewable->FGHRS_PV_GB->setVisible(Out.FGHRSHasPV);
        renewable->FlueGasHeatRecoveryCB->setChecked(true);
        break;
      case TSap10FGHRSChange::Removed:
        renewable->FlueGasHeatRecoveryCB->setChecked(false);
        // The water page may have disabled the check box and its button through OnFGHRSEnabled, so
        // removal enables both again.
        renewable->FlueGasHeatRecoveryCB->setEnabled(true);
        renewable->FlueGassHeatRecoveryDBBT->setEnabled(true);
        renewable->FGHRS_PV_GB->setVisible(false);
        renewable->FlueGasHeatRecoveryDBST->setText(QStringLiteral("..."));
        break;
      case TSap10FGHRSChange::Unchanged:
        break;
      }
    };
  return hooks;
}

void TSAP_10_EditWorksheetValuesDlg::ApplyBTClick() {
  // When a field is refused nothing else happens.
  CheckFields();
  DisableCancel();
  if (CurrentProject)
    CurrentProject->SetDirty(true);
  // Checks the fields a second time. The earlier call is still needed, because a refusal here
  // would come after Cancel was disabled and the project marked as changed.
  TransferData(2);
  RefreshAnomalies();
  // Sent after the write and the validation, so a calculation started by this message works on the
  // new values.
  TMessageManager::DefaultManager().SendMessage(
      TCalculateMessage(0, QString(), QString(), cmsCalcNeeded, QString()));
}

void TSAP_10_EditWorksheetValuesDlg::done(int Result) {
  // Any result other than Rejected counts as OK and writes. On a refusal the function returns
  // before the base class is reached, so the modal loop goes on.
  if (Result != QDialog::Rejected) {
    // A refused field keeps the editor open with the dwelling as it was.
    if (!Contain(QStringLiteral("SAP_10_EditWorksheetValuesDlg.FormClose"),
                 [this] { TransferData(2); }))
      return;
  }
  // Done for OK and Cancel alike, since the list must not stay up beside a closed editor.
  if (TAnomaliesListForm *list = ExistingAnomaliesListForm()) {
    list->DetachFrom(this);
    list->hide();
  }
  TfrmQelBase::done(Result);
}

// Goes back one page; in spite of its caption the button does not jump to the final page.
void TSAP_10_EditWorksheetValuesDlg::LastBTClick() {
  if (PageIndex() > 0)
    TabbedNotebook->setCurrentIndex(PageIndex() - 1);
  SetNavigationButtons();
}

void TSAP_10_EditWorksheetValuesDlg::NextBTClick() {
  if (PageIndex() < TabbedNotebook->count() - 1)
    TabbedNotebook->setCurrentIndex(PageIndex() + 1);
  SetNavigationButtons();
}

void TSAP_10_EditWorksheetValuesDlg::TabbedNotebookChange() {
  SetNavigationButtons();
}

// Switches off the button that has nowhere to go: at index 0 the one leading back, at index 9 the
// one leading on.
void TSAP_10_EditWorksheetValuesDlg::SetNavigationButtons() {
  LastBT->setEnabled(PageIndex() != 0);
  NextBT->setEnabled(PageIndex() != PageCount - 1);
}

void TSAP_10_EditWorksheetValuesDlg::AnomalyClickedMessageListener(
    const TAnomalyClickedMessage &Message) {
  // The subscription lasts as long as the object, not just while it is on screen, so a message
  // that arrives when the window is hidden is ignored.
  if (!isVisible() || !Message.AnomalyItem())
    return;
  const int page = AnomalySectionToPageIndex(Message.AnomalyItem()->Section());
  // A finding that belongs to another dialog leaves the current page alone.
  if (page < 0)
    return;
  TabbedNotebook->setCurrentIndex(page);
  SetNavigationButtons();
}

// Called when the dwelling has already been changed. Unlike Apply it writes no controls, so
// entries still waiting on the pages stay unwritten and the findings describe only what the
// dwelling holds.
void TSAP_10_EditWorksheetValuesDlg::PageChangedTheDwelling() {
  if (CurrentProject)
    CurrentProject->SetDirty(true);
  RefreshAnomalies();
  // The card follows the findings as they now stand, as after Apply.
  TMessageManager::DefaultManager().SendMessage(
      TCalculateMessage(0, QString(), QString(), cmsCalcNeeded, QString()));
}

int OpenEditWorksheet(QWidget *Parent, TSAP_10_Dwelling &Dwelling, int PageIndex) {
  TSAP_10_EditWorksheetValuesDlg dlg(Parent, Dwelling);
  // Chosen before the window is shown; an index out of range leaves the first page in front. The
  // dialog lives on the stack, so its subscription and references are released before the caller
  // gets the result.
  dlg.SetPageIndex(PageIndex);
  return dlg.exec();
}
