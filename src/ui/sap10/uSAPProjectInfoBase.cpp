/*
 * Builds the project information dialog in code and joins its controls to handlers that move text
 * between the edits, the contact lists, the current project and the settings. Contact lists hold
 * rows of fields parted by "|"; each list item keeps its whole row, and ListRowField takes it
 * apart when the user picks one. The constructor leaves those lists empty until the two
 * Fill...ComboBoxes methods are called. A UPRN lookup fills and locks the address and then sets
 * the location from the new post code. FromTheBack holds back prompts and automatic choices while
 * code, not the user, sets the controls. Closing goes through done, where CloseChecksPass can keep
 * the dialog open.
 */
#include "uSAPProjectInfoBase.h"

#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uConstruction.h"
#include "uContactLists.h"
#include "uContainment.h"
#include "uDwellingInfoRules.h"
#include "uEditClientsForm.h"
#include "uEditStaffDlg.h"
#include "uIniFile.h"
#include "uProductDatabasesSingle.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uUPRNAddressDlg.h"
#include "uUvalueAndSAPProject.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Must stay Qt::UserRole, because addItem stores its second argument under that role and the rows
// are read back through this name.
constexpr int RowRole = Qt::UserRole;
// Section of the ini file that takes the chosen technical advisor and the gross areas setting.
const char *const SAP2 = "SAP_2";

const char *const ProjectTypes[] = {"New dwelling as designed",
                                    "New dwelling as built",
                                    "New extension to existing dwelling",
                                    "New dwelling created by change of use",
                                    "Existing dwelling",
                                    "Other"};
// The order matters: PropertyTypeCBChange picks row 3, "Mid-Terrace", by number when the user
// chooses a flat.
const char *const BuildingForms[] = {"Detached",    "Semi-Detached",        "End-Terrace",
                                     "Mid-Terrace", "Enclosed End-Terrace", "Enclosed Mid-Terrace"};
// The order matters: PropertyTypeCBChange takes rows 2 and 3, "Flat" and "Maisonette", as the
// types that have a flat level and a storey count.
const char *const PropertyTypes[] = {"House", "Bungalow", "Flat", "Maisonette"};
const char *const FlatLevels[] = {"Basement", "Ground floor", "Mid floor", "Top floor"};
// A region's place in this array is its number, which goes into the item data and is saved as the
// default region. Moving an entry would change what a saved number means.
const char *const Regions[] = {"UK",   "Ireland",     "Australia", "New Zealand",
                               "Asia", "Middle East", "Europe"};

QLineEdit *NewEdit(QWidget *Parent, const QString &Name, int MaxLength = 255) {
  auto *e = new QLineEdit(Parent);
  e->setObjectName(Name);
  e->setMaxLength(MaxLength);
  return e;
}

// The width comes from a minimum of 18 characters and not from the longest item, so long names in
// a list do not stretch the dialog.
QComboBox *NewList(QWidget *Parent, const QString &Name, bool Editable = false) {
  auto *c = new QComboBox(Parent);
  c->setObjectName(Name);
  c->setEditable(Editable);
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(18);
  return c;
}

// Adds list rows showing field Shown of each row, the whole row kept with the item.
void FillRows(QComboBox *List, const QStringList &Rows, int Shown) {
  // Clearing and adding items would otherwise send index changes for rows the user never chose.
  const QSignalBlocker block(List);
  List->clear();
  for (const QString &row : Rows)
    List->addItem(ListRowField(row, Shown), row);
  // Qt selects the first item added to an empty list, so the selection is taken off again to show
  // that nothing has been chosen.
  List->setCurrentIndex(-1);
}

// Gives the whole stored row, not the shown text, or an empty string when nothing is selected.
QString SelectedRow(const QComboBox *List) {
  return List->currentIndex() < 0 ? QString() : List->currentData(RowRole).toString();
}

// Letters a to z typed into a post code become capitals; the cursor stays where it was.
void UpperCaseAsTyped(QLineEdit *Edit) {
  // textEdited is sent for typing and pasting but not for setText, so the setText below does not
  // call this handler again. For the same reason, a post code set by code, such as one from the
  // UPRN dialog, is not changed here.
  QObject::connect(Edit, &QLineEdit::textEdited, Edit, Contained("PostCodeCapitals", [Edit] {
                     QString t = Edit->text();
                     bool changed = false;
                     for (QChar &c : t)
                       if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
                         c = c.toUpper();
                         changed = true;
                       }
                     if (changed) {
                       // The position is read before setText, which moves the cursor to the end.
                       // Only a to z are changed, one character for one, so the old position is
                       // still valid.
                       const int at = Edit->cursorPosition();
                       Edit->setText(t);
                       Edit->setCursorPosition(at);
                     }
                   }));
}

} // namespace

// Fields are counted from 1, while section counts from 0. For "A|B|C", n = 2 asks for section 1
// and gives "B"; n = 4 is past the end and gives an empty string, so short rows simply blank the
// remaining edits.
QString ListRowField(const QString &Row, int n) {
  return Row.section(QLatin1Char('|'), n - 1, n - 1);
}

// Creates the controls first and connects them at the end, so the fixed items added on the way run
// no handlers. Object names are set on the controls as they are made, and the group boxes own the
// controls placed in them.
TSAPProjectInfoBase::TSAPProjectInfoBase(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Project Information & Options"));
  auto *main = new QVBoxLayout(this);
  auto *columns = new QHBoxLayout;
  main->addLayout(columns, 1);
  auto *col1 = new QVBoxLayout;
  auto *col2 = new QVBoxLayout;
  auto *col3 = new QVBoxLayout;
  columns->addLayout(col1, 4);
  columns->addLayout(col2, 4);
  columns->addLayout(col3, 3);

  // Project address.
  ProjectGB = new QGroupBox(QStringLiteral("Project address"), this);
  ProjectGB->setObjectName(QStringLiteral("ProjectGB"));
  auto *pf = new QFormLayout(ProjectGB);
  // Index 5 is the post code and 0 to 4 are the address lines; the lookup, paste and copy handlers
  // rely on this order.
  for (int i = 0; i < 6; ++i) {
    Project[size_t(i)] = NewEdit(ProjectGB, QStringLiteral("Project%1").arg(i + 1));
    pf->addRow(i == 5   ? QStringLiteral("Post Code:")
               : i == 0 ? QStringLiteral("Address")
                        : QString(),
               Project[size_t(i)]);
  }
  UpperCaseAsTyped(Project[5]);
  // The filter lets eventFilter see the post code gain and lose the focus without a subclass of
  // QLineEdit.
  Project[5]->installEventFilter(this);
  lblUPRN = new QLabel(QStringLiteral("UPRN"), ProjectGB);
  UPRNEC = NewEdit(ProjectGB, QStringLiteral("UPRNEC"));
  // Read-only, so in this class the number changes only through the UPRN lookup and the clear
  // button, which also lock and unlock the address edits.
  UPRNEC->setReadOnly(true);
  UPRNBT = new QPushButton(QStringLiteral("get UPRN"), ProjectGB);
  UPRNBT->setObjectName(QStringLiteral("UPRNBT"));
  ClearUPRNBT = new QPushButton(QStringLiteral("clear UPRN"), ProjectGB);
  ClearUPRNBT->setObjectName(QStringLiteral("ClearUPRNBT"));
  pf->addRow(lblUPRN, UPRNEC);
  auto *uprnRow = new QHBoxLayout;
  uprnRow->addWidget(UPRNBT);
  uprnRow->addWidget(ClearUPRNBT);
  uprnRow->addStretch(1);
  pf->addRow(QString(), uprnRow);
  CertEC = NewEdit(ProjectGB, QStringLiteral("CertEC"));
  DateEdit = NewEdit(ProjectGB, QStringLiteral("DateEdit"));
  PlotNumEC = NewEdit(ProjectGB, QStringLiteral("PlotNumEC"));
  pf->addRow(QStringLiteral("&Reference / certificate"), CertEC);
  pf->addRow(QStringLiteral("&Date"), DateEdit);
  lblPlotNum = new QLabel(QStringLiteral("Plot/drawing #"), ProjectGB);
  pf->addRow(lblPlotNum, PlotNumEC);
  lblApplicationDate = new QLabel(QStringLiteral("Inspection date"), ProjectGB);
  ApplicationDateDTP = new QDateEdit(ProjectGB);
  ApplicationDateDTP->setObjectName(QStringLiteral("ApplicationDateDTP"));
  ApplicationDateDTP->setCalendarPopup(true);
  ApplicationDateDTP->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  pf->addRow(lblApplicationDate, ApplicationDateDTP);
  InherateFromProjectBT = new QPushButton(QStringLiteral("Inherit"), ProjectGB);
  InherateFromProjectBT->setObjectName(QStringLiteral("InherateFromProjectBT"));
  PassDownBT = new QPushButton(QStringLiteral("Pass down..."), ProjectGB);
  PassDownBT->setObjectName(QStringLiteral("PassDownBT"));
  auto *passRow = new QHBoxLayout;
  passRow->addWidget(InherateFromProjectBT);
  passRow->addWidget(PassDownBT);
  passRow->addStretch(1);
  pf->addRow(passRow);
  col1->addWidget(ProjectGB);

  // Client.
  ClientGB = new QGroupBox(QStringLiteral("Client"), this);
  ClientGB->setObjectName(QStringLiteral("ClientGB"));
  auto *cf = new QFormLayout(ClientGB);
  ClientsCB = NewList(ClientGB, QStringLiteral("ClientsCB"));
  cf->addRow(QStringLiteral("Clients"), ClientsCB);
  const char *clientNames[] = {"Client1z", "Client2", "Client3", "Client4", "Client5", "Client6"};
  // These six edits match fields 1 to 6 of a client row, and phone, fax and email below match
  // fields 7 to 9. ClientsCBChange and AddClientBTClick both depend on that order.
  for (int i = 0; i < 6; ++i) {
    Client[size_t(i)] = NewEdit(ClientGB, QString::fromLatin1(clientNames[i]));
    cf->addRow(i == 0   ? QStringLiteral("Name")
               : i == 1 ? QStringLiteral("Address")
               : i == 5 ? QStringLiteral("Post Code")
                        : QString(),
               Client[size_t(i)]);
  }
  ClientPhoneEC = NewEdit(ClientGB, QStringLiteral("ClientPhoneEC"));
  ClientFaxEC = NewEdit(ClientGB, QStringLiteral("ClientFaxEC"));
  ClientEmailEC = NewEdit(ClientGB, QStringLiteral("ClientEmailEC"));
  cf->addRow(QStringLiteral("Phone"), ClientPhoneEC);
  cf->addRow(QStringLiteral("Fax"), ClientFaxEC);
  cf->addRow(QStringLiteral("Email"), ClientEmailEC);
  Button1 = new QPushButton(QStringLiteral("Paste"), ClientGB);
  Button1->setObjectName(QStringLiteral("Button1"));
  AddClientBT = new QPushButton(QStringLiteral("Add to clients"), ClientGB);
  AddClientBT->setObjectName(QStringLiteral("AddClientBT"));
  EditClientsBT = new QPushButton(QStringLiteral("Edit clients list..."), ClientGB);
  EditClientsBT->setObjectName(QStringLiteral("EditClientsBT"));
  auto *clientButtons = new QHBoxLayout;
  clientButtons->addWidget(Button1);
  clientButtons->addWidget(AddClientBT);
  clientButtons->addWidget(EditClientsBT);
  cf->addRow(clientButtons);
  col1->addWidget(ClientGB);
  col1->addStretch(1);

  // Building details.
  BuildingDetailsGB = new QGroupBox(QStringLiteral("Building details"), this);
  BuildingDetailsGB->setObjectName(QStringLiteral("BuildingDetailsGB"));
  auto *bf = new QFormLayout(BuildingDetailsGB);
  LocationCB = NewList(BuildingDetailsGB, QStringLiteral("LocationCB"));
  bf->addRow(QStringLiteral("Country"), LocationCB);
  LocationInCountryCB = NewList(BuildingDetailsGB, QStringLiteral("LocationInCountryCB"));
  // Starts at 1, so row 0 shows name 1 and row 4 shows name 5. LookupLocationBTClick takes 1 off a
  // position for this reason.
  for (int i = 1; i < ClimateRegionCount; ++i)
    LocationInCountryCB->addItem(GetClimateRegionName(i));
  LocationInCountryCB->setCurrentIndex(-1);
  LookupLocationBT = new QPushButton(QStringLiteral("Look-up..."), BuildingDetailsGB);
  LookupLocationBT->setObjectName(QStringLiteral("LookupLocationBT"));
  auto *locRow = new QHBoxLayout;
  locRow->addWidget(LocationInCountryCB, 1);
  locRow->addWidget(LookupLocationBT);
  bf->addRow(QStringLiteral("Location"), locRow);
  RelaxCountryCheckCB = new QCheckBox(QStringLiteral("Relax country check"), BuildingDetailsGB);
  RelaxCountryCheckCB->setObjectName(QStringLiteral("RelaxCountryCheckCB"));
  RelaxCountryCheckCB->setToolTip(QStringLiteral("Cross-border post code: relax country check"));
  bf->addRow(RelaxCountryCheckCB);
  ProjectTypeCB = NewList(BuildingDetailsGB, QStringLiteral("ProjectTypeCB"));
  for (const char *t : ProjectTypes)
    ProjectTypeCB->addItem(QString::fromLatin1(t));
  ProjectTypeCB->setCurrentIndex(-1);
  bf->addRow(QStringLiteral("Project type"), ProjectTypeCB);
  lblEPCLanguage = new QLabel(QStringLiteral("EPC Language"), BuildingDetailsGB);
  EPCLanguageCB = NewList(BuildingDetailsGB, QStringLiteral("EPCLanguageCB"));
  EPCLanguageCB->addItems({QStringLiteral("English"), QStringLiteral("Welsh")});
  EPCLanguageCB->setCurrentIndex(-1);
  bf->addRow(lblEPCLanguage, EPCLanguageCB);
  AssessorCompanyRelatedPartDisclosureCB =
      NewList(BuildingDetailsGB, QStringLiteral("AssessorCompanyRelatedPartDisclosureCB"));
  bf->addRow(QStringLiteral("Related party disclosure"), AssessorCompanyRelatedPartDisclosureCB);
  lblPropertyType = new QLabel(QStringLiteral("Property Type"), BuildingDetailsGB);
  PropertyTypeCB = NewList(BuildingDetailsGB, QStringLiteral("PropertyTypeCB"));
  for (const char *t : PropertyTypes)
    PropertyTypeCB->addItem(QString::fromLatin1(t));
  PropertyTypeCB->setCurrentIndex(-1);
  bf->addRow(lblPropertyType, PropertyTypeCB);
  lblBuildingForm = new QLabel(QStringLiteral("Building Form"), BuildingDetailsGB);
  BuildingFormCB = NewList(BuildingDetailsGB, QStringLiteral("BuildingFormCB"));
  for (const char *t : BuildingForms)
    BuildingFormCB->addItem(QString::fromLatin1(t));
  BuildingFormCB->setCurrentIndex(-1);
  bf->addRow(lblBuildingForm, BuildingFormCB);
  lblFlatLevel = new QLabel(QStringLiteral("Flat level"), BuildingDetailsGB);
  FlatLevelCB = NewList(BuildingDetailsGB, QStringLiteral("FlatLevelCB"));
  for (const char *t : FlatLevels)
    FlatLevelCB->addItem(QString::fromLatin1(t));
  FlatLevelCB->setCurrentIndex(-1);
  bf->addRow(lblFlatLevel, FlatLevelCB);
  lblNoOfStoreys = new QLabel(QStringLiteral("No. of storeys in block"), BuildingDetailsGB);
  NoOfStoreysEC = NewEdit(BuildingDetailsGB, QStringLiteral("NoOfStoreysEC"), 4);
  // The pattern also accepts an empty text, so the count can be left blank; with the limit of 4
  // characters the largest entry is 9999.
  NoOfStoreysEC->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), NoOfStoreysEC));
  bf->addRow(lblNoOfStoreys, NoOfStoreysEC);
  lblHouseType = new QLabel(QStringLiteral("House type"), BuildingDetailsGB);
  HouseTypeCB = NewList(BuildingDetailsGB, QStringLiteral("HouseTypeCB"));
  bf->addRow(lblHouseType, HouseTypeCB);
  rsSAPTranasctionTypeCB = NewList(BuildingDetailsGB, QStringLiteral("rsSAPTranasctionTypeCB"));
  rsSAPTranasctionTypeCB->hide();
  col2->addWidget(BuildingDetailsGB);

  OptionsGB = new QGroupBox(QStringLiteral("Options"), this);
  OptionsGB->setObjectName(QStringLiteral("OptionsGB"));
  auto *ol = new QVBoxLayout(OptionsGB);
  // Each call adds its box to the layout at once, so the order of the calls below is the order on
  // screen.
  auto box = [this, ol](const char *Name, const QString &Caption) {
    auto *b = new QCheckBox(Caption, OptionsGB);
    b->setObjectName(QString::fromLatin1(Name));
    ol->addWidget(b);
    return b;
  };
  EnterGrossAreasCB = box("EnterGrossAreasCB", QStringLiteral("En&ter gross opaque element areas"));
  SoftLowECB = box("SoftLowECB", QStringLiteral("Treat low-E glass coating as \"soft\""));
  IsNewBuildingCB = box("IsNewBuildingCB",
                        QStringLiteral("New building or Extension to existing building (ie NOT "
                                       "Alteration or Change of Use)"));
  CondensingBoilerExemptCB =
      box("CondensingBoilerExemptCB",
          QStringLiteral("Boiler comes under the exception procedure allowed in Part L"));
  SAP981CB = box("SAP981CB", QStringLiteral("SAP 9.81"));
  PreApril1st2005CB = box("PreApril1st2005CB", QStringLiteral("Pre 1st April 2005"));
  for (QCheckBox *b : {IsNewBuildingCB, CondensingBoilerExemptCB})
    b->setStyleSheet(QStringLiteral("QCheckBox { padding-right: 4px; }"));
  col2->addWidget(OptionsGB);

  auto *regionRow = new QHBoxLayout;
  lblRegion = new QLabel(QStringLiteral("U-value region"), this);
  UvalueCountryCB = NewList(this, QStringLiteral("UvalueCountryCB"));
  // The item data holds the number before the name, for example "1|Ireland" for row 1.
  // SelectedRegion and SelectRegion read field 1 of it and so do not depend on the shown text.
  for (int i = 0; i < int(std::size(Regions)); ++i)
    UvalueCountryCB->addItem(QString::fromLatin1(Regions[i]),
                             QStringLiteral("%1|%2").arg(i).arg(QString::fromLatin1(Regions[i])));
  UvalueCountryCB->setCurrentIndex(-1);
  SetAsDefaultRegionBT = new QPushButton(QStringLiteral("Set as default"), this);
  SetAsDefaultRegionBT->setObjectName(QStringLiteral("SetAsDefaultRegionBT"));
  regionRow->addWidget(lblRegion);
  regionRow->addWidget(UvalueCountryCB, 1);
  regionRow->addWidget(SetAsDefaultRegionBT);
  col2->addLayout(regionRow);
  col2->addStretch(1);

  // Company contacts.
  CompanyContactsGB = new QGroupBox(QStringLiteral("Company contacts"), this);
  CompanyContactsGB->setObjectName(QStringLiteral("CompanyContactsGB"));
  auto *kf = new QFormLayout(CompanyContactsGB);
  TechAdvisorsCB = NewList(CompanyContactsGB, QStringLiteral("TechAdvisorsCB"));
  EditAdvisorsBT = new QPushButton(QStringLiteral("Edit..."), CompanyContactsGB);
  EditAdvisorsBT->setObjectName(QStringLiteral("EditAdvisorsBT"));
  auto *advRow = new QHBoxLayout;
  advRow->addWidget(TechAdvisorsCB, 1);
  advRow->addWidget(EditAdvisorsBT);
  kf->addRow(QStringLiteral("Technical advisor"), advRow);
  TechAdvisorPrefixEC = NewEdit(CompanyContactsGB, QStringLiteral("TechAdvisorPrefixEC"));
  TechAdvisorNameEC = NewEdit(CompanyContactsGB, QStringLiteral("TechAdvisorNameEC"));
  TechAdvisorPhoneEC = NewEdit(CompanyContactsGB, QStringLiteral("TechAdvisorPhoneEC"));
  TechAdvisorFaxEC = NewEdit(CompanyContactsGB, QStringLiteral("TechAdvisorFaxEC"));
  TechAdvisorEmailEC = NewEdit(CompanyContactsGB, QStringLiteral("TechAdvisorEmailEC"));
  kf->addRow(QStringLiteral("Prefix"), TechAdvisorPrefixEC);
  kf->addRow(QStringLiteral("Name"), TechAdvisorNameEC);
  kf->addRow(QStringLiteral("Phone"), TechAdvisorPhoneEC);
  kf->addRow(QStringLiteral("Fax"), TechAdvisorFaxEC);
  kf->addRow(QStringLiteral("Email"), TechAdvisorEmailEC);
  LocalRepsCB = NewList(CompanyContactsGB, QStringLiteral("LocalRepsCB"));
  EditRepsBT = new QPushButton(QStringLiteral("Edit..."), CompanyContactsGB);
  EditRepsBT->setObjectName(QStringLiteral("EditRepsBT"));
  auto *repRow = new QHBoxLayout;
  repRow->addWidget(LocalRepsCB, 1);
  repRow->addWidget(EditRepsBT);
  kf->addRow(QStringLiteral("Local representative"), repRow);
  const char *repLabels[] = {"Name",  "Title",     "Address", "",    "",
                             "",      "Post Code", "Phone",   "Fax", "Mobile",
                             "Email", "Product",   "Quantity"};
  // The order follows the fields of a representative row: LocalRepsCBChange puts field 1 in the
  // first edit, and so on to field 11, the email. The labels above run in step with these names.
  const char *repNames[] = {"LocalRepNameEC",     "LocalRepTitleEC", "LocalRepAdd1EC",
                            "LocalRepAdd2EC",     "LocalRepAdd3EC",  "LocalRepAdd4EC",
                            "LocalRepPostCodeEC", "LocalRepPhoneEC", "LocalRepFaxEC",
                            "LocalRepMobileEC",   "LocalRepEmailEC", "LocalRepProductEC",
                            "LocalRepQuantityEC"};
  for (int i = 0; i < 13; ++i) {
    LocalRep[size_t(i)] = NewEdit(CompanyContactsGB, QString::fromLatin1(repNames[i]));
    if (i < 11)
      kf->addRow(QString::fromLatin1(repLabels[i]), LocalRep[size_t(i)]);
    else
      LocalRep[size_t(i)]->hide(); // product and quantity are kept, not shown
  }
  col3->addWidget(CompanyContactsGB);

  pnlProductData = new QGroupBox(QStringLiteral("Product data"), this);
  pnlProductData->setObjectName(QStringLiteral("pnlProductData"));
  auto *df = new QFormLayout(pnlProductData);
  // The only list here that can be typed into, so a sales rep who is not among its items can still
  // be entered.
  BuildingRepAndProductData1EC =
      NewList(pnlProductData, QStringLiteral("BuildingRepAndProductData1EC"), true);
  df->addRow(QStringLiteral("Sales rep"), BuildingRepAndProductData1EC);
  const char *dataLabels[] = {"Email", "Products", "Measure", "Area", "Comments"};
  // Names run from 2 to 6 because number 1 is the list above. Index 1 of the array is therefore
  // BuildingRepAndProductData3EC, the "Products" edit that done reads.
  for (int i = 0; i < 5; ++i) {
    BuildingRepAndProductData[size_t(i)] =
        NewEdit(pnlProductData, QStringLiteral("BuildingRepAndProductData%1EC").arg(i + 2));
    df->addRow(QString::fromLatin1(dataLabels[i]), BuildingRepAndProductData[size_t(i)]);
  }
  col3->addWidget(pnlProductData);
  col3->addStretch(1);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  btnApply = new QPushButton(QStringLiteral("Apply"), this);
  btnApply->setObjectName(QStringLiteral("btnApply"));
  for (QPushButton *b : {OKBtn, CancelBtn, btnApply})
    buttons->addWidget(b);
  main->addLayout(buttons);
  // Push buttons in a dialog are auto-default unless told otherwise, and one that gained the focus
  // would take the default mark from OK. The loop has to come after the last button is created,
  // because findChildren sees only those that exist already.
  for (QPushButton *b : findChildren<QPushButton *>())
    if (b != OKBtn)
      b->setAutoDefault(false);

  ConnectContained(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  ConnectContained(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  ConnectContained(UPRNBT, &QPushButton::clicked, this, &TSAPProjectInfoBase::UPRNBTClick);
  ConnectContained(ClearUPRNBT, &QPushButton::clicked, this,
                   &TSAPProjectInfoBase::ClearUPRNBTClick);
  ConnectContained(LookupLocationBT, &QPushButton::clicked, this,
                   &TSAPProjectInfoBase::LookupLocationBTClick);
  // currentIndexChanged is also sent when code sets the country, so the controls that depend on it
  // follow a loaded value as well as the user's choice.
  ConnectContained(LocationCB, &QComboBox::currentIndexChanged, this,
                   &TSAPProjectInfoBase::LocationCBChange);
  ConnectContained(EnterGrossAreasCB, &QCheckBox::clicked, this,
                   &TSAPProjectInfoBase::EnterGrossAreasCBClick);
  ConnectContained(InherateFromProjectBT, &QPushButton::clicked, this,
                   &TSAPProjectInfoBase::InherateFromProjectBTClick);
  ConnectContained(PassDownBT, &QPushButton::clicked, this, &TSAPProjectInfoBase::PassDownBTClick);
  ConnectContained(Button1, &QPushButton::clicked, this, &TSAPProjectInfoBase::Button1Click);
  // activated is sent only for a choice by the user, here and for the advisor and representative
  // lists, so refilling or selecting by code does not overwrite the edits.
  ConnectContained(ClientsCB, &QComboBox::activated, this, &TSAPProjectInfoBase::ClientsCBChange);
  ConnectContained(AddClientBT, &QPushButton::clicked, this,
                   &TSAPProjectInfoBase::AddClientBTClick);
  ConnectContained(EditClientsBT, &QPushButton::clicked, this,
                   &TSAPProjectInfoBase::EditClientsBTClick);
  ConnectContained(TechAdvisorsCB, &QComboBox::activated, this,
                   &TSAPProjectInfoBase::TechAdvisorsCBChange);
  ConnectContained(LocalRepsCB, &QComboBox::activated, this,
                   &TSAPProjectInfoBase::LocalRepsCBChange);
  ConnectContained(EditAdvisorsBT, &QPushButton::clicked, this, &TSAPProjectInfoBase::EditDatabase);
  ConnectContained(EditRepsBT, &QPushButton::clicked, this, &TSAPProjectInfoBase::EditDatabase);
  ConnectContained(SetAsDefaultRegionBT, &QPushButton::clicked, this,
                   &TSAPProjectInfoBase::SetAsDefaultRegionBTClick);
}

TSAPProjectInfoBase::~TSAPProjectInfoBase() = default;

// The address may be edited when there is no UPRN, or when the edit holds the one fixed text
// below, which counts as none. Spaces alone also count as none because the text is trimmed first.
bool TSAPProjectInfoBase::AddressEditable() const {
  const QString uprn = UPRNEC->text().trimmed();
  return uprn.isEmpty() || uprn == QLatin1String("UPRN-0000000000");
}

// Switches all six edits together, which lets InherateFromProjectBTClick test just the first one
// to learn whether the address is locked.
void TSAPProjectInfoBase::SetAddressEnabled(bool Enabled) {
  for (QLineEdit *e : Project)
    e->setEnabled(Enabled);
}

// adjustSize runs first so that the layout gives the contacts box its final place. In Qt right()
// is x + width - 1, so 1 is added: a box at x = 600 that is 300 wide gives 899, then 900, and the
// dialog becomes 908 wide. If the box is not visible, the size from adjustSize stands.
void TSAPProjectInfoBase::FitWidthToContacts() {
  adjustSize();
  const int right = CompanyContactsGB->geometry().right() + 1;
  if (CompanyContactsGB->isVisible() && right > 0)
    resize(right + 8, height());
}

// Representatives are shown by field 1, their name. Advisor rows start with a prefix, so their
// name is field 2. Both lists end up with nothing selected, and the edits keep their text.
void TSAPProjectInfoBase::FillRepsAndAdvisorsComboBoxes() {
  FillRows(LocalRepsCB, RepresentativesList(), 1);
  FillRows(TechAdvisorsCB, AdvisorsList(), 2);
}

void TSAPProjectInfoBase::FillClientssComboBoxes() {
  FillRows(ClientsCB, ClientsList(), 1);
}

void TSAPProjectInfoBase::Button1Click() {
  PasteClient(QGuiApplication::clipboard()->text());
}

// The post code edit is set even when the parse found none, which blanks it. The other edits are
// filled from the top, and those past the last field found keep their old text.
void TSAPProjectInfoBase::PasteClient(const QString &Text) {
  const TClientPaste paste = ParseClientPaste(Text);
  Client[5]->setText(paste.PostCode);
  for (int i = 0; i < int(paste.Fields.size()); ++i)
    Client[size_t(i)]->setText(paste.Fields[i]);
}

void TSAPProjectInfoBase::ClientsCBChange() {
  const QString row = SelectedRow(ClientsCB);
  if (ClientsCB->currentIndex() < 0)
    return;
  // Field numbers start at 1 and array places at 0, hence i + 1. A row of "A|B" fills the name and
  // first address line and blanks the rest, phone, fax and email included.
  for (int i = 0; i < 6; ++i)
    Client[size_t(i)]->setText(ListRowField(row, i + 1));
  ClientPhoneEC->setText(ListRowField(row, 7));
  ClientFaxEC->setText(ListRowField(row, 8));
  ClientEmailEC->setText(ListRowField(row, 9));
}

// Writes the nine fields in the order in which ClientsCBChange reads them back: six name and
// address lines, then phone, fax and email. Empty edits still take their place, so later fields do
// not shift. There is no check for a duplicate, so a second press adds the same row again.
void TSAPProjectInfoBase::AddClientBTClick() {
  QStringList f;
  for (QLineEdit *e : Client)
    f << e->text();
  f << ClientPhoneEC->text() << ClientFaxEC->text() << ClientEmailEC->text();
  ClientsList().append(f.join(QLatin1Char('|')));
  // The list control holds copies of the rows, so it is rebuilt to show the new one; this also
  // clears its selection.
  FillClientssComboBoxes();
  SaveClientsList();
}

// Cancelling the editor leaves the list control as it was and saves nothing. After OK the list is
// refilled and saved, but client text already in this dialog stays, even if its row was changed.
void TSAPProjectInfoBase::EditClientsBTClick() {
  TEditClientsForm d(this);
  if (d.exec() != QDialog::Accepted)
    return;
  FillClientssComboBoxes();
  SaveClientsList();
}

// Besides filling the edits, this writes the advisor to the ini file straight away. Cancelling the
// project dialog afterwards does not take that back.
void TSAPProjectInfoBase::TechAdvisorsCBChange() {
  if (TechAdvisorsCB->currentIndex() < 0)
    return;
  const QString row = SelectedRow(TechAdvisorsCB);
  QLineEdit *edits[] = {TechAdvisorPrefixEC, TechAdvisorNameEC, TechAdvisorPhoneEC,
                        TechAdvisorFaxEC, TechAdvisorEmailEC};
  // One key for each edit above, in the same order, which is also the order of fields 1 to 5 in
  // the row.
  const char *keys[] = {"AdvisorPrefix", "TechAdvisorName", "TechAdvisorPhone", "TechAdvisorFax",
                        "TechAdvisorEmail"};
  TMemIniFile ini(TQelFilenames::IniFileName());
  for (int i = 0; i < 5; ++i) {
    edits[i]->setText(ListRowField(row, i + 1));
    ini.WriteString(QLatin1String(SAP2), QLatin1String(keys[i]), edits[i]->text());
  }
  ini.UpdateFile();
}

void TSAPProjectInfoBase::LocalRepsCBChange() {
  if (LocalRepsCB->currentIndex() < 0)
    return;
  const QString row = SelectedRow(LocalRepsCB);
  // Stops at 11, the edits that are shown. The hidden product and quantity edits keep what they
  // held when another representative is picked.
  for (int i = 0; i < 11; ++i)
    LocalRep[size_t(i)]->setText(ListRowField(row, i + 1));
}

// Serves both the advisor and the representative edit buttons, so both lists are refilled after OK
// whichever button was pressed.
void TSAPProjectInfoBase::EditDatabase() {
  TEditStaffDlg d(this);
  if (d.exec() == QDialog::Accepted)
    FillRepsAndAdvisorsComboBoxes();
}

// Copies what the edits show now, whether or not the dialog has been accepted, and a later Cancel
// does not undo it. No is the default answer, and any reply other than Yes stops before anything
// is written.
void TSAPProjectInfoBase::PassDownBTClick() {
  if (PromptQuestion(QStringLiteral("Are you sure you want to copy this project information to "
                                    "all the SAP & U-value calculations in the current project?"),
                     pbYes | pbNo, pbNo) != pbYes)
    return;
  if (CurrentProject) {
    for (const auto &b : CurrentProject->Buildings()) {
      // Empty edits are copied too, so a blank line here replaces whatever the building held.
      for (int i = 0; i < 6; ++i) {
        b->BuildingClient[size_t(i)] = Client[size_t(i)]->text();
        b->BuildingProjectStrs[size_t(i)] = Project[size_t(i)]->text();
      }
      b->BuildingProjectDate = DateEdit->text();
      b->BuildingProjectRef = CertEC->text();
      b->ClientTel = ClientPhoneEC->text();
      b->ClientFax = ClientFaxEC->text();
      b->ClientEmail = ClientEmailEC->text();
    }
    // Constructions take the same set of values as buildings under their own field names, so a
    // value added to one loop normally belongs in the other.
    for (int n = 0; n < CurrentProject->UvalueObjectsList.Count(); ++n) {
      TConstruction *c = CurrentProject->UvalueObjectsList.Object(n);
      for (int i = 0; i < 6; ++i) {
        c->ConstructionClient[size_t(i)] = Client[size_t(i)]->text();
        c->ConstructionProjectStrs[size_t(i)] = Project[size_t(i)]->text();
      }
      c->ConstructionProjectDate = DateEdit->text();
      c->ConstructionProjectRef = CertEC->text();
      c->ClientTel = ClientPhoneEC->text();
      c->ClientFax = ClientFaxEC->text();
      c->ClientEmail = ClientEmailEC->text();
    }
    // Marks the project as changed once both loops have run, since the copies were written
    // straight into its objects.
    CurrentProject->SetDirty(true);
  }
  PromptInformation(QStringLiteral("All done."));
}

// Gives the number stored with the item, or -1 when no region is selected. The -1 keeps "none"
// apart from region 0, "UK".
int TSAPProjectInfoBase::SelectedRegion() const {
  if (UvalueCountryCB->currentIndex() < 0)
    return -1;
  return ListRowField(UvalueCountryCB->currentData(RowRole).toString(), 1).toInt();
}

// Clears the selection first, so a number that matches no item leaves nothing selected instead of
// the earlier region. For 3 the loop stops changing the selection at the item whose data is "3|New
// Zealand".
void TSAPProjectInfoBase::SelectRegion(int Region) {
  UvalueCountryCB->setCurrentIndex(-1);
  for (int i = 0; i < UvalueCountryCB->count() && i < 8; ++i)
    if (ListRowField(UvalueCountryCB->itemData(i, RowRole).toString(), 1).toInt() == Region)
      UvalueCountryCB->setCurrentIndex(i);
}

void TSAPProjectInfoBase::SetAsDefaultRegionBTClick() {
  // With no region selected there is nothing to store, so the earlier default is kept and no
  // message appears.
  const int region = SelectedRegion();
  if (region < 0)
    return;
  QelSettings().DefaultUvalueRegionID = region;
  PromptInformation(
      QStringLiteral("Default region set to \"%1\"").arg(UvalueCountryCB->currentText()));
}

// The address dialog is created on first use and then kept for later presses; its post code and
// country are set again each time so that it starts from what is shown here. If it is cancelled,
// the address, UPRN and location stay as they were.
void TSAPProjectInfoBase::UPRNBTClick() {
  if (!FUPRNAddressDlg)
    FUPRNAddressDlg = new TUPRNAddressDlg(this);
  TUPRNAddressDlg &d = *FUPRNAddressDlg;
  d.UserEnteredPostCodeEC->setText(Project[5]->text());
  d.Country = Countries(GetCountryFromName(LocationCB->currentText()));
  if (d.exec() != QDialog::Accepted)
    return;
  Project[0]->setText(d.Add1EC->text());
  Project[1]->setText(d.Add2EC->text());
  Project[2]->setText(d.Add3EC->text());
  Project[3]->setText(d.Add4EC->text());
  // The address dialog gives four lines and this one has five, so the fifth is cleared; otherwise
  // a line of the earlier address would remain under the new one.
  Project[4]->clear();
  Project[5]->setText(d.PostCodeEC->text());
  // Locks the address so that it cannot be edited apart from the UPRN it came with.
  // ClearUPRNBTClick unlocks it.
  SetAddressEnabled(false);
  UPRNEC->setText(d.UPRNEC->text());
  // Has to come after the post code is set, because the lookup reads it from the edit.
  LookupLocationBTClick();
}

// Removes only the number. The address text stays and can be edited again.
void TSAPProjectInfoBase::ClearUPRNBTClick() {
  UPRNEC->clear();
  SetAddressEnabled(true);
}

// Finds the climate region for the post code by comparing its outward code, such as "SW1A" in
// "SW1A 1AA", with the district table. If the product lists are not created or no district
// matches, the location already chosen is left alone.
void TSAPProjectInfoBase::LookupLocationBTClick() {
  const QString outward = OutwardCode(Project[5]->text());
  TSingletonRef<TProductDatabasesSingle> products;
  if (!products->PCDBListsCreated())
    return;
  const TProductList &table = products->PostcodeRegions2009List();
  int region = -1;
  // The loop does not stop at a match, so if a code appears more than once the last row counts.
  // Rows that ReadOlderPostcodeDistrict does not accept are passed over.
  for (int i = 0; i < table.Count(); ++i) {
    QString code;
    int climate = 0;
    if (ReadOlderPostcodeDistrict(table.Items(i)->OriginalStr(), code, climate) && code == outward)
      region = climate;
  }
  if (region < 0)
    return;
  // A region that was found but has no position in the list clears the location, unlike a post
  // code that was not found. Position 5, for example, selects row 4.
  const int position = SAPRegionToLocationIndex(region);
  // The list shows positions 1 to 21 at rows 0 to 20.
  LocationInCountryCB->setCurrentIndex(position >= 1 ? position - 1 : -1);
}

// Brings the controls that depend on the country into line with it: the new building box, the
// house types and the certificate language.
void TSAPProjectInfoBase::LocationCBChange() {
  const int country = GetCountryFromName(LocationCB->currentText());
  IsNewBuildingCB->setVisible(country == id_SoutherIreland);
  // Kept as text because clearing the list loses the selection. If the text is not among the new
  // names, findText gives -1 and nothing is selected.
  const QString previous = HouseTypeCB->currentText();
  {
    // Holds back the index changes caused by emptying and refilling; the inner braces end the
    // block as soon as the old choice is restored.
    const QSignalBlocker block(HouseTypeCB);
    HouseTypeCB->clear();
    for (int i = 0; i < 14; ++i)
      HouseTypeCB->addItem(GetHouseTypeName(i));
    HouseTypeCB->setCurrentIndex(HouseTypeCB->findText(previous));
  }
  // For Scotland the language list is hidden and set to row 0, "English", so that a Welsh choice
  // made earlier does not stay behind out of sight. Changing to another country shows the list
  // again with English still selected.
  const bool scotland = country == id_Scotland;
  EPCLanguageCB->setVisible(!scotland);
  lblEPCLanguage->setVisible(!scotland);
  if (scotland)
    EPCLanguageCB->setCurrentIndex(0);
}

// Rows 2 and 3 are "Flat" and "Maisonette"; any other row, or no selection, hides the storey count
// and flat level. Hiding does not clear them, so their values return if the type is changed back.
void TSAPProjectInfoBase::PropertyTypeCBChange() {
  const int type = PropertyTypeCB->currentIndex();
  const bool flat = type == 2 || type == 3;
  NoOfStoreysEC->setVisible(flat);
  lblNoOfStoreys->setVisible(flat);
  FlatLevelCB->setVisible(flat);
  lblFlatLevel->setVisible(flat);
  if (!flat)
    return;
  // A flat needs a level, so the first one is chosen if there is none; a level already set is
  // kept.
  if (FlatLevelCB->currentIndex() < 0)
    FlatLevelCB->setCurrentIndex(0);
  // Only the user's choice of a flat sets the built form: loading a flat keeps the stored one.
  if (!FromTheBack)
    BuildingFormCB->setCurrentIndex(3);
}

// Ticking the box takes effect in this dialog whatever the answer; the question only decides
// whether new projects start the same way. The state stored is the one after the click, so
// clearing the box can become the default too. FromTheBack stops the question when the change does
// not come from the user.
void TSAPProjectInfoBase::EnterGrossAreasCBClick() {
  if (FromTheBack)
    return;
  if (PromptQuestion(QStringLiteral("Do you want to use this setting for gross areas on all future "
                                    "new projects?"),
                     pbYes | pbNo, pbYes) != pbYes)
    return;
  TMemIniFile ini(TQelFilenames::IniFileName());
  ini.WriteBool(QLatin1String(SAP2), QStringLiteral("NewElementAreasAreGross"),
                EnterGrossAreasCB->isChecked());
  ini.UpdateFile();
  // The ini file keeps the choice for later and this updates the settings already in memory, so
  // both must be given the same value.
  QelSettings().NewElementAreasAreGross = EnterGrossAreasCB->isChecked();
}

// Fills the edits from the current project and replaces what was typed, blank values included. It
// only reads the project, and does nothing when there is none.
void TSAPProjectInfoBase::InherateFromProjectBTClick() {
  if (!CurrentProject)
    return;
  const TUvalueAndSAPProject &p = *CurrentProject;
  for (int i = 0; i < 6; ++i)
    Client[size_t(i)]->setText(p.Client[size_t(i)]);
  // The first edit stands for all six, since SetAddressEnabled switches them together. An address
  // locked by a UPRN is kept, while the client, date and reference are still inherited.
  if (Project[0]->isEnabled())
    for (int i = 0; i < 6; ++i)
      Project[size_t(i)]->setText(p.ProjectStrs[size_t(i)]);
  DateEdit->setText(p.ProjectDate);
  CertEC->setText(p.ProjectRef);
  ClientPhoneEC->setText(p.ClientPhone);
  ClientFaxEC->setText(p.ClientFax);
  ClientEmailEC->setText(p.ClientEmail);
}

void TSAPProjectInfoBase::keyPressEvent(QKeyEvent *Event) {
  // Enter moves to the next control instead of closing the dialog.
  if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
    QWidget *focus = focusWidget();
    // The cast also gives null when no control has the focus, so Enter then moves on as well. With
    // a push button focused, the key goes to QDialog for its usual handling.
    if (!qobject_cast<QPushButton *>(focus)) {
      Contain(QStringLiteral("ProjectInfo.Enter"), [this] { focusNextChild(); });
      return;
    }
  }
  QDialog::keyPressEvent(Event);
}

// Watches only the post code edit and hands each event on to the base class, so the edit still
// does its own focus work.
bool TSAPProjectInfoBase::eventFilter(QObject *Watched, QEvent *Event) {
  if (Watched == Project[5] &&
      (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut)) {
    const bool in = Event->type() == QEvent::FocusIn;
    Contain(QStringLiteral("ProjectInfo.PostCodeFocus"), [this, in] {
      // While the post code has the focus, Enter asks for its UPRN.
      OKBtn->setDefault(!in);
      // The button takes the default mark only while it is visible, and gives it up when the post
      // code loses the focus, as OK takes it back.
      UPRNBT->setDefault(in && UPRNBT->isVisible());
    });
  }
  return QDialog::eventFilter(Watched, Event);
}

// accept and reject both end here, so this one place covers OK, Cancel and closing the window.
// Only a result other than Rejected has to pass the checks; returning before QDialog::done keeps
// the dialog open with its text intact.
void TSAPProjectInfoBase::done(int Result) {
  bool close = true;
  if (Result != QDialog::Rejected)
    Contain(QStringLiteral("ProjectInfo.CloseQuery"), [&] {
      // Set to false before the call, so if CloseChecksPass ends in an exception and gives no
      // answer, the dialog does not close as if the checks had passed.
      close = false;
      close = CloseChecksPass();
    });
  if (!close)
    return;
  // Runs for Cancel too, once closing is certain. It adds the text of the "Products" edit to the
  // product list, leaving out an empty text and one the list already has.
  Contain(QStringLiteral("ProjectInfo.Close"), [this] {
    const QString product = BuildingRepAndProductData[1]->text();
    if (!product.isEmpty() && !ProductsList().contains(product))
      ProductsList().append(product);
  });
  QDialog::done(Result);
}
