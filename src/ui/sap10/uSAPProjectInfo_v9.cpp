/*
 * Sets up the shared dialog for project-wide data, hiding the controls that concern a single
 * dwelling. ShowAsProjectAddress narrows it further to the address, the region, the product data
 * and the company contacts. Which panels are showing also steers the closing rule: a sales rep is
 * demanded only while the product data panel is part of the dialog. Loading and saving the values
 * is left to the opener.
 */
#include "uSAPProjectInfo_v9.h"

#include "uContainment.h"
#include "uDwellingInfoRules.h"
#include "uPromptService.h"
#include "uQelSingle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TSAPProjectInfo_v9::TSAPProjectInfo_v9(QWidget *parent) : TSAPProjectInfoBase(parent) {
  setObjectName(QStringLiteral("SAPProjectInfo_v9"));
  setWindowTitle(QStringLiteral("Project Information & Options"));
  for (const char *c : {"England", "Scotland", "Wales"})
    LocationCB->addItem(QString::fromLatin1(c));
  // Undoes the automatic selection of the first item added, so an untouched list reads as no
  // choice.
  LocationCB->setCurrentIndex(-1);
  // What the dwelling dialog alone has.
  for (QWidget *w :
       {static_cast<QWidget *>(ApplicationDateDTP), static_cast<QWidget *>(lblApplicationDate),
        static_cast<QWidget *>(NoOfStoreysEC), static_cast<QWidget *>(lblNoOfStoreys),
        static_cast<QWidget *>(FlatLevelCB), static_cast<QWidget *>(lblFlatLevel),
        static_cast<QWidget *>(btnApply)})
    w->hide();
  // Follows the text rather than the index, so a name typed into the box is looked up as well as
  // one picked from the list.
  ConnectContained(BuildingRepAndProductData1EC, &QComboBox::currentTextChanged, this,
                   &TSAPProjectInfo_v9::BuildingRepAndProductData1ECChange);
}

void TSAPProjectInfo_v9::ShowAsProjectAddress() {
  setWindowTitle(QStringLiteral("Project Address"));
  for (QWidget *w :
       {static_cast<QWidget *>(UPRNEC), static_cast<QWidget *>(lblUPRN),
        static_cast<QWidget *>(UPRNBT), static_cast<QWidget *>(ClearUPRNBT),
        static_cast<QWidget *>(BuildingDetailsGB), static_cast<QWidget *>(EnterGrossAreasCB),
        static_cast<QWidget *>(SoftLowECB), static_cast<QWidget *>(IsNewBuildingCB),
        static_cast<QWidget *>(CondensingBoilerExemptCB), static_cast<QWidget *>(PreApril1st2005CB),
        static_cast<QWidget *>(SAP981CB), static_cast<QWidget *>(RelaxCountryCheckCB),
        static_cast<QWidget *>(OptionsGB), static_cast<QWidget *>(InherateFromProjectBT),
        static_cast<QWidget *>(PlotNumEC), static_cast<QWidget *>(lblPlotNum)})
    w->hide();
  // Showing pnlProductData has an effect beyond layout: from here on CloseChecksPass requires a
  // sales rep.
  for (QWidget *w :
       {static_cast<QWidget *>(lblRegion), static_cast<QWidget *>(UvalueCountryCB),
        static_cast<QWidget *>(SetAsDefaultRegionBT), static_cast<QWidget *>(pnlProductData),
        static_cast<QWidget *>(CompanyContactsGB)})
    w->show();
  FitWidthToContacts();
}

void TSAPProjectInfo_v9::showEvent(QShowEvent *Event) {
  TSAPProjectInfoBase::showEvent(Event);
  Contain(QStringLiteral("SAPProjectInfo_v9.Show"), [this] {
    // Goes by the text of the UPRN edit, not by its visibility. A UPRN still locks the address
    // when ShowAsProjectAddress has hidden the edit.
    SetAddressEnabled(UPRNEC->text().trimmed().isEmpty());
    FillRepsAndAdvisorsComboBoxes();
    FillClientssComboBoxes();
  });
}

void TSAPProjectInfo_v9::BuildingRepAndProductData1ECChange() {
  const QString chosen = BuildingRepAndProductData1EC->currentText();
  // A row is the name, a comma and the rest: choosing "Rep A" with the row "Rep A,x,y" puts "x,y"
  // in the next edit. There is no early exit, so the last of several rows with the same name wins.
  // A name without a row leaves the edit as it was.
  for (const QString &row : SalesRepsList())
    if (row.section(QLatin1Char(','), 0, 0) == chosen)
      BuildingRepAndProductData[0]->setText(row.section(QLatin1Char(','), 1));
}

bool TSAPProjectInfo_v9::CloseChecksPass() {
  // isVisibleTo asks whether the panel would show along with the dialog, so the rule also holds
  // before the dialog itself is on screen. Blanks alone count as no rep, but a name missing from
  // the list is accepted.
  if (pnlProductData->isVisibleTo(this) &&
      BuildingRepAndProductData1EC->currentText().trimmed().isEmpty()) {
    PromptInformation(QStringLiteral("Select a sales rep."));
    if (isVisible())
      BuildingRepAndProductData1EC->showPopup();
    return false;
  }
  return true;
}
