// The main window's details dialogs: the dwelling information, the project address of the
// project and of a group of dwellings, the assessor's accreditation and the compliance
// assessment details.

#include "uBuilding.h"
#include "uBuildingMultipleDwelling.h"
#include "uEnergyAssessorAccreditationDetailsDlg.h"
#include "uProjInfo_SAP10_MultipleDwellings.h"
#include "uProjectTree.h"
#include "uPromptService.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uSAPProjectInfo_v10.h"
#include "uSAPProjectInfo_v9.h"
#include "uUvalueAndSAPProject.h"
#include "ufrmComplianceAssessentDetailsEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

// Runs the details dialogs: each is filled from the dwelling, the project or the group, shown
// modally, and its values are copied back after it is accepted. Changes that touch the open
// dwelling are followed by ValidateCurrentDwelling and, for the dwelling and accreditation
// dialogs, by RecalculateStep, which depends on the fresh finding count. The two address dialogs
// only move text between edits and stored strings, so they run neither.
void TQEL_DESIGNER_10_MAIN::actEditDwellingDetailsExecute() {
  TSAP_10_Dwelling *dwelling = FQelSingle->QelSAP10()->Current_SAP_10_Dwelling();
  if (!dwelling)
    return;
  TSAPProjectInfo_v10 d(this);
  // The dialog has to know its dwelling before LoadProject is called.
  d.FSAP_10_Dwelling = dwelling;
  d.LoadProject();
  if (d.exec() != QDialog::Accepted)
    return;
  // Reached only after acceptance, so a cancelled dialog never calls UpdateProject.
  d.UpdateProject();
  MarkChanged();
  ValidateCurrentDwelling();
  RecalculateStep();
}

// The dialog is created on first use and then kept, with the main window as its parent.
// Accreditation can be edited with no dwelling open; validation and the recalculation step are
// then left out.
void TQEL_DESIGNER_10_MAIN::actEnergyAssessorAccreditationExecute() {
  if (!FAccreditationDlg)
    FAccreditationDlg = new TEnergyAssessorAccreditationDetailsDlg(this);
  if (FAccreditationDlg->exec() != QDialog::Accepted)
    return;
  MarkChanged();
  if (FQelSingle->QelSAP10()->Current_SAP_10_Dwelling()) {
    ValidateCurrentDwelling();
    RecalculateStep();
  }
}

// The inner block destroys the dialog before validation starts. Validation runs whatever the
// dialog returned, and the actions are updated after it.
void TQEL_DESIGNER_10_MAIN::actInsuranceAndAssessmentDetailsExecute() {
  {
    TfrmComplianceAssessentDetailsEdit d(this);
    d.exec();
  }
  ValidateCurrentDwelling();
  UpdateActionStates();
}

void TQEL_DESIGNER_10_MAIN::actEditProjectSettingsExecute() {
  if (!CurrentProject)
    return;
  // The reference is held while the modal dialog is open, which is why the project is compared
  // again before anything is written back.
  TUvalueAndSAPProject &p = *CurrentProject;
  TSAPProjectInfo_v9 d(this);
  d.ShowAsProjectAddress();
  d.SelectRegion(int(p.ProjectRegion));
  for (int i = 0; i < 6; ++i) {
    d.Client[size_t(i)]->setText(p.Client[size_t(i)]);
    d.Project[size_t(i)]->setText(p.ProjectStrs[size_t(i)]);
  }
  d.DateEdit->setText(p.ProjectDate);
  d.CertEC->setText(p.ProjectRef);
  // Entry 0 belongs to the editable combo box and entries 1 to 5 to the line edits, hence the
  // shift by one below: edit 0 shows entry 1 and edit 4 shows entry 5.
  d.BuildingRepAndProductData1EC->setEditText(p.ProjectRepAndProductData[0]);
  for (int i = 0; i < 5; ++i)
    d.BuildingRepAndProductData[size_t(i)]->setText(p.ProjectRepAndProductData[size_t(i + 1)]);
  d.ClientPhoneEC->setText(p.ClientPhone);
  d.ClientFaxEC->setText(p.ClientFax);
  d.ClientEmailEC->setText(p.ClientEmail);
  // These pointer arrays pair each stored string with its edit by position, and the same pairs
  // serve for loading and for writing back. A new field must go into both arrays at the same
  // place, and the loop bounds 5 and 13 must follow.
  QString *advisor[] = {&p.TechAdvisorPrefix, &p.TechAdvisorName, &p.TechAdvisorPhone,
                        &p.TechAdvisorFax, &p.TechAdvisorEmail};
  QLineEdit *advisorEdits[] = {d.TechAdvisorPrefixEC, d.TechAdvisorNameEC, d.TechAdvisorPhoneEC,
                               d.TechAdvisorFaxEC, d.TechAdvisorEmailEC};
  QString *rep[] = {&p.LocalRepName,    &p.LocalRepTitle,  &p.LocalRepAdd1,     &p.LocalRepAdd2,
                    &p.LocalRepAdd3,    &p.LocalRepAdd4,   &p.LocalRepPostCode, &p.LocalRepPhone,
                    &p.LocalRepFax,     &p.LocalRepMobile, &p.LocalRepEmail,    &p.LocalRepProduct,
                    &p.LocalRepQuantity};
  for (int i = 0; i < 5; ++i)
    advisorEdits[i]->setText(*advisor[i]);
  for (int i = 0; i < 13; ++i)
    d.LocalRep[size_t(i)]->setText(*rep[i]);
  const bool ok = d.exec() == QDialog::Accepted;
  // Writes back only if the same project is still current after the dialog, as p would otherwise
  // refer to a project that is no longer the open one.
  if (ok && CurrentProject == &p) {
    for (int i = 0; i < 6; ++i) {
      p.Client[size_t(i)] = d.Client[size_t(i)]->text();
      p.ProjectStrs[size_t(i)] = d.Project[size_t(i)]->text();
    }
    p.ProjectDate = d.DateEdit->text();
    p.ProjectRef = d.CertEC->text();
    p.ProjectRepAndProductData[0] = d.BuildingRepAndProductData1EC->currentText();
    for (int i = 0; i < 5; ++i)
      p.ProjectRepAndProductData[size_t(i + 1)] = d.BuildingRepAndProductData[size_t(i)]->text();
    p.ClientPhone = d.ClientPhoneEC->text();
    p.ClientFax = d.ClientFaxEC->text();
    p.ClientEmail = d.ClientEmailEC->text();
    for (int i = 0; i < 5; ++i)
      *advisor[i] = advisorEdits[i]->text();
    for (int i = 0; i < 13; ++i)
      *rep[i] = d.LocalRep[size_t(i)]->text();
    // A negative value means that no region is selected; the stored region is then kept.
    if (const int region = d.SelectedRegion(); region >= 0)
      p.ProjectRegion = UValueRegions(region);
  }
  MarkChanged();
}

// Works on the first selected node, which must be a group. Anything else, an empty selection
// included, throws before the dialog is built.
void TQEL_DESIGNER_10_MAIN::actMultipleDwellingProjectInfoExecute() {
  const QList<QTreeWidgetItem *> nodes = SelectedNodes();
  const TProjectTreeNode *first = nodes.isEmpty() ? nullptr : NodeOf(nodes.first());
  if (!first || !first->MultipleDwelling)
    throw std::runtime_error("Selected node is not multiple dwelling");
  TBuilding &group = *first->MultipleDwelling;
  TProjInfo_SAP10_MultipleDwellings d(this);
  d.setWindowTitle(QStringLiteral("Project Address"));
  for (int i = 0; i < 6; ++i)
    d.Project[size_t(i)]->setText(group.BuildingProjectStrs[size_t(i)]);
  // The six lines are written to the group itself; the addresses of its member dwellings are not
  // touched here.
  if (d.exec() == QDialog::Accepted)
    for (int i = 0; i < 6; ++i)
      group.BuildingProjectStrs[size_t(i)] = d.Project[size_t(i)]->text();
  MarkChanged();
}
