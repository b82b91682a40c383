/*
 * Moves the data of one SAP 10 dwelling, and the contacts of the current project, between the
 * model and the dialog's controls. LoadProject and UpdateProject mirror one another in index
 * offsets and list orders, so a change in one needs its counterpart in the other. Both throw while
 * FSAP_10_Dwelling is null, whereas a null CurrentProject just leaves the contacts out.
 * CloseChecksPass judges what the controls hold; the anomaly check is handed the dwelling, so it
 * sees edits only once UpdateProject has run. The anomalies list is refreshed on show and on
 * Apply, and hidden on close and on destruction.
 */
#include "uSAPProjectInfo_v10.h"

#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "Sap_VarLookups.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uDetailsAnomalyCheck.h"
#include "uDwellingInfoRules.h"
#include "uEpcExternalDefinitions.h"
#include "uMessages.h"
#include "uProductDatabasesSingle.h"
#include "uPromptService.h"
#include "uUvalueAndSAPProject.h"
#include "uXML_Base_Generation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Must stay the role that addItem gives its user data by default, Qt::UserRole: the disclosure
// rows are added without naming a role but searched and read back through this one.
constexpr int RowRole = Qt::UserRole;
// The country list of a SAP 10 dwelling, by the Countries enumeration.
const Countries Sap10Countries[] = {id_England, id_Scotland, id_Wales};

// The 2012 postcode-district record of an outward code: its region and country; false when
// the table has none.
bool FindPostcodeDistrict(const QString &Outward, int &Region, Countries &Country) {
  // Scans the table in order and stops at the first readable row whose code equals Outward
  // exactly, case included. On false neither output is touched, so the caller's preset values
  // stand.
  TSingletonRef<TProductDatabasesSingle> products;
  if (!products->PCDBListsCreated())
    return false;
  const TProductList &table = products->PostcodeRegions2012List();
  for (int i = 0; i < table.Count(); ++i) {
    QString code;
    int region = 0, country = 0;
    if (ReadPostcodeDistrict2012(table.Items(i)->OriginalStr(), code, region, country) &&
        code == Outward) {
      Region = region;
      // The table holds its own country number, which has to be mapped before it can be compared
      // with a Countries value; the region number is passed on as it is.
      Country = PCDBCountryToCountry(country);
      return true;
    }
  }
  return false;
}

// True also when the product lists were not created at all, so the caller needs no separate test
// for that.
bool OlderPostcodeTableEmpty() {
  TSingletonRef<TProductDatabasesSingle> products;
  return !products->PCDBListsCreated() || products->PostcodeRegions2009List().Count() == 0;
}

// The storeys count as typed; an empty or unreadable text counts as none.
int StoreysInBlock(const QLineEdit *Edit) {
  // toInt rejects the whole text if any part is not a number: " 4 " gives 4 and "4a" gives 0. A
  // negative number is returned as typed, which is why the close check tests for <= 0.
  bool ok = false;
  const int n = Edit->text().trimmed().toInt(&ok);
  return ok ? n : 0;
}

} // namespace

TSAPProjectInfo_v10::TSAPProjectInfo_v10(QWidget *parent) : TSAPProjectInfoBase(parent) {
  setObjectName(QStringLiteral("SAPProjectInfo_v10"));
  setWindowTitle(QStringLiteral("Dwelling Information & Options"));
  for (Countries c : Sap10Countries)
    LocationCB->addItem(CountryDisplayName(c));
  // Adding the first item to an empty combo box selects it, so the selection is cleared to keep
  // England from passing as the user's choice.
  LocationCB->setCurrentIndex(-1);
  ConnectContained(btnApply, &QPushButton::clicked, this, &TSAPProjectInfo_v10::btnApplyClick);
  ConnectContained(PropertyTypeCB, &QComboBox::currentIndexChanged, this,
                   &TSAPProjectInfo_v10::PropertyTypeCBChange);
}

TSAPProjectInfo_v10::~TSAPProjectInfo_v10() {
  // Covers a dialog destroyed without passing through done.
  HideAnomaliesList(this);
}

void TSAPProjectInfo_v10::LoadProject() {
  if (!FSAP_10_Dwelling)
    throw std::runtime_error("FSAP_10_Dwelling not set in TSAPProjectInfo_v10.LoadProject");
  TSAP_10_Dwelling &d = *FSAP_10_Dwelling;
  // The related-party disclosures, loaded on first use.
  TEpcExternalDefinitions &definitions = TEpcExternalDefinitions::Instance();
  if (definitions.XMLRelatedPartyDisclosureStrings.isEmpty())
    definitions.LoadRelatedPartyDisclosures();
  {
    // clear and the first addItem both change the current index. Blocking the signals keeps
    // connected handlers from running on a half-filled list; the inner braces end the block before
    // the real selection is made further down.
    const QSignalBlocker block(AssessorCompanyRelatedPartDisclosureCB);
    AssessorCompanyRelatedPartDisclosureCB->clear();
    // The item shows field 2 of the row but carries the whole row as data, because the dwelling's
    // stored disclosure is matched against the whole row.
    for (const QString &entry : definitions.XMLRelatedPartyDisclosureStrings)
      AssessorCompanyRelatedPartDisclosureCB->addItem(ListRowField(entry, 2), entry);
  }
  // UPRN controls, storeys in the block and the flat level.
  for (QWidget *w : {static_cast<QWidget *>(UPRNEC), static_cast<QWidget *>(lblUPRN),
                     static_cast<QWidget *>(UPRNBT), static_cast<QWidget *>(ClearUPRNBT),
                     static_cast<QWidget *>(RelaxCountryCheckCB)})
    w->show();
  // Left as text without a range check here; only the close check for a flat insists on a positive
  // count.
  NoOfStoreysEC->setText(QString::number(d.SAP_10_Data()->NoOfStoreysInBlock));
  // The level is used directly as the list index. One outside the list shows as no selection, and
  // saving then writes -1 to the dwelling.
  FlatLevelCB->setCurrentIndex(d.SAP_10_Data()->FlatLevel() >= 0 &&
                                       d.SAP_10_Data()->FlatLevel() < FlatLevelCB->count()
                                   ? d.SAP_10_Data()->FlatLevel()
                                   : -1);
  // FromTheBack holds to the end of the load; building details shown, region hidden.
  FromTheBack = true;
  // The destructor resets the flag on whichever path the load ends, including an exception, so the
  // dialog cannot stay in its loading state.
  struct TClear {
    bool &Flag;
    ~TClear() { Flag = false; }
  } clear{FromTheBack};
  BuildingDetailsGB->show();
  lblRegion->hide();
  UvalueCountryCB->hide();
  SetAsDefaultRegionBT->hide();
  // Gross areas only while there are no elements; new building only for Southern Ireland.
  EnterGrossAreasCB->show();
  // A missing collection counts as an empty one.
  EnterGrossAreasCB->setEnabled(!d.ElementCollection() || d.ElementCollection()->Count() == 0);
  SoftLowECB->show();
  IsNewBuildingCB->setVisible(d.Country == id_SoutherIreland);
  InherateFromProjectBT->show();
  // Country, climate region, project type and related-party disclosure.
  LocationCB->setCurrentIndex(LocationCB->findText(CountryDisplayName(d.Country)));
  const QString location = GetClimateRegionName(d.LocationInCountry);
  LocationInCountryCB->setCurrentIndex(
      d.LocationInCountry >= 1 ? LocationInCountryCB->findText(location) : -1);
  // Types 1 to 6 sit at indexes 0 to 5, so type 3 selects index 2 and UpdateProject turns it back
  // into 3. With nothing selected, -1 + 1 stores 0, which loads as no selection again.
  ProjectTypeCB->setCurrentIndex(
      d.XMLSAPDataTypeInt >= 1 && d.XMLSAPDataTypeInt <= 6 ? d.XMLSAPDataTypeInt - 1 : -1);
  AssessorCompanyRelatedPartDisclosureCB->setCurrentIndex(
      AssessorCompanyRelatedPartDisclosureCB->findData(
          d.ProjectAssessorCompanyRelatedPartDisclosure(), RowRole));
  // Client, project, UPRN, date and certificate reference.
  for (int i = 0; i < 6; ++i) {
    Client[size_t(i)]->setText(d.BuildingClient[size_t(i)]);
    Project[size_t(i)]->setText(d.BuildingProjectStrs[size_t(i)]);
  }
  UPRNEC->setText(d.UPRN);
  DateEdit->setText(d.BuildingProjectDate);
  CertEC->setText(d.BuildingProjectRef);
  LocationCBChange();
  // Plot, application date (today when none), the flags, language and client contacts.
  PlotNumEC->setText(d.PlotNumber);
  const double inspected = d.GetSAP_Data()->ApplicationDate;
  // Today's date is only a display default at this point, but UpdateProject stores whatever the
  // control shows, so a dwelling without a date receives this one on OK or Apply.
  ApplicationDateDTP->setDate(inspected > 0 ? DateTimeToQDateTime(inspected).date()
                                            : QDate::currentDate());
  EnterGrossAreasCB->setChecked(d.ElementAreasAreGross);
  SoftLowECB->setChecked(d.SoftLowE);
  IsNewBuildingCB->setChecked(d.IsNewBuilding);
  EPCLanguageCB->setCurrentIndex(d.EPCLanguage_id >= 0 && d.EPCLanguage_id <= 1 ? d.EPCLanguage_id
                                                                                : -1);
  pnlProductData->hide();
  ClientPhoneEC->setText(d.ClientTel);
  ClientFaxEC->setText(d.ClientFax);
  ClientEmailEC->setText(d.ClientEmail);
  // Company contacts from the current project.
  CompanyContactsGB->show();
  if (CurrentProject) {
    const TUvalueAndSAPProject &p = *CurrentProject;
    // Entry 0 belongs to the combo box and entries 1 to 5 to the line edits, hence the i + 1
    // below. The panel is hidden here, yet UpdateProject still writes these controls to the
    // project, so skipping the load would overwrite its data.
    BuildingRepAndProductData1EC->setEditText(p.ProjectRepAndProductData[0]);
    for (int i = 0; i < 5; ++i)
      BuildingRepAndProductData[size_t(i)]->setText(p.ProjectRepAndProductData[size_t(i + 1)]);
    const QString advisor[] = {p.TechAdvisorPrefix, p.TechAdvisorName, p.TechAdvisorPhone,
                               p.TechAdvisorFax, p.TechAdvisorEmail};
    QLineEdit *advisorEdits[] = {TechAdvisorPrefixEC, TechAdvisorNameEC, TechAdvisorPhoneEC,
                                 TechAdvisorFaxEC, TechAdvisorEmailEC};
    for (int i = 0; i < 5; ++i)
      advisorEdits[i]->setText(advisor[i]);
    // The order must match the LocalRep edits and the pointer list in UpdateProject. Index 6, for
    // example, is the post code in all three; moving one entry alone would store values in the
    // wrong fields.
    const QString rep[] = {
        p.LocalRepName,  p.LocalRepTitle,    p.LocalRepAdd1,    p.LocalRepAdd2, p.LocalRepAdd3,
        p.LocalRepAdd4,  p.LocalRepPostCode, p.LocalRepPhone,   p.LocalRepFax,  p.LocalRepMobile,
        p.LocalRepEmail, p.LocalRepProduct,  p.LocalRepQuantity};
    for (int i = 0; i < 13; ++i)
      LocalRep[size_t(i)]->setText(rep[i]);
  }
  // Condensing boiler exemption; the older SAP flags are loaded but hidden.
  CondensingBoilerExemptCB->show();
  CondensingBoilerExemptCB->setChecked(d.CondensingBoilerExempt);
  // Hidden or not, these two boxes are written back by UpdateProject, so they have to carry the
  // dwelling's values through the dialog unchanged.
  SAP981CB->setChecked(d.SAP_981);
  PreApril1st2005CB->setChecked(d.PreApril1st2005z);
  SAP981CB->hide();
  PreApril1st2005CB->hide();
  // Building form and property type.
  for (QWidget *w :
       {static_cast<QWidget *>(BuildingFormCB), static_cast<QWidget *>(lblBuildingForm),
        static_cast<QWidget *>(PropertyTypeCB), static_cast<QWidget *>(lblPropertyType)})
    w->show();
  // The two codes count differently: built form runs from 1, so form 4 selects index 3, while
  // property type runs from 0 and is its own index.
  const int form = d.getAI(AI_rdSAPBuiltForm);
  BuildingFormCB->setCurrentIndex(form >= 1 && form <= 6 ? form - 1 : -1);
  const int type = d.getAI(AI_PropertyType);
  PropertyTypeCB->setCurrentIndex(type >= 0 && type <= 3 ? type : -1);
  // Called directly because a combo box signals only a changed index; loading a dwelling of the
  // same type as the one already selected would otherwise not run the handler.
  PropertyTypeCBChange();
  HouseTypeCB->hide();
  lblHouseType->hide();
  FitWidthToContacts();
}

void TSAPProjectInfo_v10::UpdateProject() {
  if (!FSAP_10_Dwelling)
    throw std::runtime_error("FSAP_10_Dwelling not set in TSAPProjectInfo_v10.UpdateProject");
  TSAP_10_Dwelling &d = *FSAP_10_Dwelling;
  for (int i = 0; i < 6; ++i) {
    d.BuildingProjectStrs[size_t(i)] = Project[size_t(i)]->text();
    d.BuildingClient[size_t(i)] = Client[size_t(i)]->text();
  }
  d.UPRN = UPRNEC->text().trimmed();
  d.ClientTel = ClientPhoneEC->text();
  d.ClientFax = ClientFaxEC->text();
  d.ClientEmail = ClientEmailEC->text();
  d.BuildingProjectRef = CertEC->text();
  d.BuildingProjectDate = DateEdit->text();
  d.PlotNumber = PlotNumEC->text();
  // An invalid QTime combined with a valid date means midnight, so the stored value is a whole
  // day.
  d.GetSAP_Data()->ApplicationDate =
      QDateTimeToDateTime(QDateTime(ApplicationDateDTP->date(), QTime()));
  d.Country = Countries(GetCountryFromName(LocationCB->currentText()));
  d.LocationInCountry = GetClimateRegionIndex(LocationInCountryCB->currentText());
  d.XMLSAPDataTypeInt = ProjectTypeCB->currentIndex() + 1;
  // No selection is saved as language 0, unlike the property type below, which keeps -1 for none.
  d.EPCLanguage_id = std::max(0, EPCLanguageCB->currentIndex());
  d.SetProjectAssessorCompanyRelatedPartDisclosure(
      AssessorCompanyRelatedPartDisclosureCB->currentIndex() < 0
          ? QString()
          : AssessorCompanyRelatedPartDisclosureCB->currentData(RowRole).toString().trimmed());
  // Has to precede SetHouseType, which derives the house type from the property type, built form
  // and flat level read back from the dwelling. Run earlier, it would use the previous codes.
  d.SetAI(AI_PropertyType, PropertyTypeCB->currentIndex());
  d.SetAI(AI_rdSAPBuiltForm, BuildingFormCB->currentIndex() + 1);
  d.SAP_10_Data()->SetFlatLevel(FlatLevelCB->currentIndex());
  d.SAP_10_Data()->NoOfStoreysInBlock = StoreysInBlock(NoOfStoreysEC);
  d.ElementAreasAreGross = EnterGrossAreasCB->isChecked();
  d.SoftLowE = SoftLowECB->isChecked();
  d.IsNewBuilding = IsNewBuildingCB->isChecked();
  d.CondensingBoilerExempt = CondensingBoilerExemptCB->isChecked();
  d.SAP_981 = SAP981CB->isChecked();
  d.PreApril1st2005z = PreApril1st2005CB->isChecked();
  // The transaction type (AI[29]) has no control here: what the dwelling holds stays.
  d.SetHouseType(GetHouseTypeFromXMLCodes(d.getAI(AI_PropertyType), d.getAI(AI_rdSAPBuiltForm),
                                          d.SAP_10_Data()->FlatLevel()));
  // These values belong to the project rather than the dwelling, so an edit made here also shows
  // when another dwelling of the same project is opened.
  if (CurrentProject) {
    TUvalueAndSAPProject &p = *CurrentProject;
    p.ProjectRepAndProductData[0] = BuildingRepAndProductData1EC->currentText();
    for (int i = 0; i < 5; ++i)
      p.ProjectRepAndProductData[size_t(i + 1)] = BuildingRepAndProductData[size_t(i)]->text();
    p.TechAdvisorPrefix = TechAdvisorPrefixEC->text();
    p.TechAdvisorName = TechAdvisorNameEC->text();
    p.TechAdvisorPhone = TechAdvisorPhoneEC->text();
    p.TechAdvisorFax = TechAdvisorFaxEC->text();
    p.TechAdvisorEmail = TechAdvisorEmailEC->text();
    QString *rep[] = {&p.LocalRepName,     &p.LocalRepTitle, &p.LocalRepAdd1,
                      &p.LocalRepAdd2,     &p.LocalRepAdd3,  &p.LocalRepAdd4,
                      &p.LocalRepPostCode, &p.LocalRepPhone, &p.LocalRepFax,
                      &p.LocalRepMobile,   &p.LocalRepEmail, &p.LocalRepProduct,
                      &p.LocalRepQuantity};
    for (int i = 0; i < 13; ++i)
      *rep[i] = LocalRep[size_t(i)]->text();
  }
}

void TSAPProjectInfo_v10::CheckAnomalies() {
  CheckSectionAnomalies(*FAnomaliesSingle, FSAP_10_Dwelling, id_DwellingInfoDlg, altProjectInf,
                        this);
}

void TSAPProjectInfo_v10::btnApplyClick() {
  // The write comes first because both the anomaly check and the calculation request concern the
  // model, not the controls.
  UpdateProject();
  if (CurrentProject)
    CurrentProject->SetDirty(true);
  CheckAnomalies();
  TMessageManager::DefaultManager().SendMessage(
      TCalculateMessage(0, QString(), QString(), cmsCalcNeeded, QString()));
}

void TSAPProjectInfo_v10::showEvent(QShowEvent *Event) {
  TSAPProjectInfoBase::showEvent(Event);
  Contain(QStringLiteral("SAPProjectInfo_v10.Show"), [this] {
    // The two ways of setting the location exclude each other: with rows in the 2009 table the
    // lookup button is enabled and the list locked, without them the list is opened for choosing
    // by hand.
    const bool noTable = OlderPostcodeTableEmpty();
    LocationInCountryCB->setEnabled(noTable);
    LookupLocationBT->setEnabled(!noTable);
    SetAddressEnabled(AddressEditable());
    FillRepsAndAdvisorsComboBoxes();
    FillClientssComboBoxes();
    CheckAnomalies();
  });
}

bool TSAPProjectInfo_v10::CloseChecksPass() {
  // Returns false every time, so a failed check can report and leave in a single statement.
  const auto refuse = [](const char *Text) {
    PromptInformation(QString::fromLatin1(Text));
    return false;
  };
  // The dwelling's texts are kept in its EPC XML, which cannot carry every control character.
  QList<QLineEdit *> texts = {UPRNEC,        CertEC,      DateEdit,     PlotNumEC,
                              ClientPhoneEC, ClientFaxEC, ClientEmailEC};
  for (int i = 0; i < 6; ++i)
    texts << Project[size_t(i)] << Client[size_t(i)];
  // Stops at the first text with such a character and puts the focus there, so several bad fields
  // are reported one attempt at a time.
  for (QLineEdit *e : texts)
    if (const QString what = XmlUncarriedCharacter(e->text()); !what.isEmpty()) {
      PromptInformation(
          Format("\"%s\" holds %s, which the dwelling's EPC XML cannot carry: remove it.",
                 e->text(), what));
      e->setFocus();
      return false;
    }
  if (LocationCB->currentIndex() < 0) {
    refuse("Select a building location.");
    // The list is dropped down only on a visible dialog, since the checks can also run while it is
    // not shown.
    if (isVisible())
      LocationCB->showPopup();
    return false;
  }
  if (LocationInCountryCB->currentIndex() < 0)
    return refuse("Select a location within the country.");
  if (ProjectTypeCB->currentIndex() < 0) {
    refuse("Select a project type.");
    if (isVisible())
      ProjectTypeCB->showPopup();
    return false;
  }
  // Index 2 is the flat; other property types close without a storeys count.
  if (PropertyTypeCB->currentIndex() == 2 && StoreysInBlock(NoOfStoreysEC) <= 0)
    return refuse("Select no. of storeys for flat.");
  if (!RelaxCountryCheckCB->isChecked()) {
    // These presets survive when the post code's district is not found. The comparison is then
    // made against the undefined country, and region -1 is no border region.
    int region = -1;
    Countries country = id_UndefinedCountry;
    FindPostcodeDistrict(OutwardCode(Project[5]->text()), region, country);
    // For regions 5 to 9 the district's country does not decide: region 7 accepts whichever
    // country is selected, while region 4 needs a match.
    const bool borderRegion = region >= 5 && region <= 9;
    if (GetCountryFromName(LocationCB->currentText()) != int(country) && !borderRegion)
      return refuse("The selected \"Country\" and \"Location\" don't match.");
  }
  return true;
}

void TSAPProjectInfo_v10::done(int Result) {
  // The base may refuse to close. Testing visibility afterwards keeps the anomalies list on screen
  // while the dialog stays open.
  TSAPProjectInfoBase::done(Result);
  if (!isVisible())
    Contain(QStringLiteral("SAPProjectInfo_v10.Close"), [this] { HideAnomaliesList(this); });
}
