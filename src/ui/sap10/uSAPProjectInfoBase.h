#pragma once
// The controls and handlers shared by the dwelling information dialog (TSAPProjectInfo_v10) and
// the project information dialog (TSAPProjectInfo_v9): project address with its UPRN, client,
// reference and date, building details, options, product data, company contacts and the
// U-value region, with the clients, advisors and representatives lists. Each dialog shows what
// it edits; the opener fills and reads the controls.

#include <QDialog>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TUPRNAddressDlg;

class TSAPProjectInfoBase : public QDialog {
  Q_OBJECT
public:
  ~TSAPProjectInfoBase() override;

  // The list rows as the dialogs hold them: the whole row in the item's data, the name shown.
  void FillRepsAndAdvisorsComboBoxes();
  void FillClientssComboBoxes();

  // Handlers, named as the buttons and lists they serve.
  void PasteClient(const QString &Text); // "Paste" with the given clipboard text
  void Button1Click();                   // "Paste"
  void ClientsCBChange();
  void AddClientBTClick();
  void EditClientsBTClick();
  void TechAdvisorsCBChange();
  void LocalRepsCBChange();
  void EditDatabase();
  void PassDownBTClick();
  void SetAsDefaultRegionBTClick();
  void UPRNBTClick();
  void ClearUPRNBTClick();
  void LookupLocationBTClick();
  void LocationCBChange();
  void PropertyTypeCBChange();
  void EnterGrossAreasCBClick();
  void InherateFromProjectBTClick();

  // The selected region number (the field before "|"), -1 when none; selecting by number.
  int SelectedRegion() const;
  void SelectRegion(int Region);

  // Project address.
  QGroupBox *ProjectGB = nullptr;
  std::array<QLineEdit *, 6> Project{}; // Project1 .. Project6 (post code)
  QLabel *lblUPRN = nullptr;
  QLineEdit *UPRNEC = nullptr;
  QPushButton *UPRNBT = nullptr;
  QPushButton *ClearUPRNBT = nullptr;
  QPushButton *InherateFromProjectBT = nullptr;
  QPushButton *PassDownBT = nullptr;
  QLineEdit *CertEC = nullptr;
  QLineEdit *DateEdit = nullptr;
  QLabel *lblPlotNum = nullptr;
  QLineEdit *PlotNumEC = nullptr;
  QLabel *lblApplicationDate = nullptr;
  QDateEdit *ApplicationDateDTP = nullptr;

  // Client.
  QGroupBox *ClientGB = nullptr;
  QComboBox *ClientsCB = nullptr;
  std::array<QLineEdit *, 6> Client{}; // Client1z, Client2 .. Client6 (post code)
  QLineEdit *ClientPhoneEC = nullptr;
  QLineEdit *ClientFaxEC = nullptr;
  QLineEdit *ClientEmailEC = nullptr;
  QPushButton *Button1 = nullptr; // "Paste"
  QPushButton *AddClientBT = nullptr;
  QPushButton *EditClientsBT = nullptr;

  // Building details.
  QGroupBox *BuildingDetailsGB = nullptr;
  QComboBox *LocationCB = nullptr;
  QComboBox *LocationInCountryCB = nullptr;
  QPushButton *LookupLocationBT = nullptr;
  QCheckBox *RelaxCountryCheckCB = nullptr;
  QComboBox *ProjectTypeCB = nullptr;
  QLabel *lblEPCLanguage = nullptr;
  QComboBox *EPCLanguageCB = nullptr;
  QComboBox *AssessorCompanyRelatedPartDisclosureCB = nullptr;
  QLabel *lblPropertyType = nullptr;
  QComboBox *PropertyTypeCB = nullptr;
  QLabel *lblBuildingForm = nullptr;
  QComboBox *BuildingFormCB = nullptr;
  QLabel *lblFlatLevel = nullptr;
  QComboBox *FlatLevelCB = nullptr;
  QLabel *lblNoOfStoreys = nullptr;
  QLineEdit *NoOfStoreysEC = nullptr;
  QLabel *lblHouseType = nullptr;
  QComboBox *HouseTypeCB = nullptr;
  QComboBox *rsSAPTranasctionTypeCB = nullptr; // hidden, never filled

  // Options.
  QGroupBox *OptionsGB = nullptr;
  QCheckBox *EnterGrossAreasCB = nullptr;
  QCheckBox *SoftLowECB = nullptr;
  QCheckBox *IsNewBuildingCB = nullptr;
  QCheckBox *CondensingBoilerExemptCB = nullptr;
  QCheckBox *SAP981CB = nullptr;
  QCheckBox *PreApril1st2005CB = nullptr;

  // Product data: sales rep, e-mail, products, measure, area, comments.
  QGroupBox *pnlProductData = nullptr;
  QComboBox *BuildingRepAndProductData1EC = nullptr;
  std::array<QLineEdit *, 5> BuildingRepAndProductData{}; // entries 2 to 6

  // Company contacts.
  QGroupBox *CompanyContactsGB = nullptr;
  QComboBox *TechAdvisorsCB = nullptr;
  QLineEdit *TechAdvisorPrefixEC = nullptr;
  QLineEdit *TechAdvisorNameEC = nullptr;
  QLineEdit *TechAdvisorPhoneEC = nullptr;
  QLineEdit *TechAdvisorFaxEC = nullptr;
  QLineEdit *TechAdvisorEmailEC = nullptr;
  QComboBox *LocalRepsCB = nullptr;
  // Name, title, address 1-4, post code, phone, fax, mobile, e-mail, product, quantity.
  std::array<QLineEdit *, 13> LocalRep{};
  QPushButton *EditAdvisorsBT = nullptr;
  QPushButton *EditRepsBT = nullptr;

  // U-value region.
  QLabel *lblRegion = nullptr;
  QComboBox *UvalueCountryCB = nullptr;
  QPushButton *SetAsDefaultRegionBT = nullptr;

  QPushButton *OKBtn = nullptr;
  QPushButton *CancelBtn = nullptr;
  QPushButton *btnApply = nullptr;

protected:
  explicit TSAPProjectInfoBase(QWidget *parent);

  // The fields of the dialog's own close checks; true lets the dialog close.
  virtual bool CloseChecksPass() { return true; }
  // Whether the address edits may be changed (no UPRN fixes the address).
  bool AddressEditable() const;
  void SetAddressEnabled(bool Enabled);
  // Fits the width to the company contacts group (its right edge plus 8 pixels).
  void FitWidthToContacts();

  void keyPressEvent(QKeyEvent *Event) override;
  bool eventFilter(QObject *Watched, QEvent *Event) override;

public slots:
  void done(int Result) override;

protected:
  bool FromTheBack = false;
  TUPRNAddressDlg *FUPRNAddressDlg = nullptr; // made on first use, owned by the dialog
};

// Row text field n (1-based) of a "|"-separated list row.
QString ListRowField(const QString &Row, int n);
