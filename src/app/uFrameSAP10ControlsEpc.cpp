// The SAP 10 card's EPC buttons: the lodgement of the current dwelling and the EPC manager.

#include "uContainment.h"
#include "uEPCManagmentForm.h"
#include "uEnergyAssessorAccreditationDetailsDlg.h"
#include "uFrameSAP10Controls.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "ufrmLodge_EPC_SAP10.h"

#include <QToolButton>

void TframeSAP10Controls::ConnectEpcButtons() {
  for (QToolButton *b : {sbEpcRequest, sbEpcRequestManagement}) {
    // Clears the waiting mark first, then passes the button's own stored rule back through
    // SetRule, so its enabled state is worked out again with the mark gone.
    b->setProperty("waiting", false);
    SetRule(b, RuleEnabled(b));
  }
  ConnectContained(sbEpcRequest, &QToolButton::clicked, this,
                   &TframeSAP10Controls::sbEpcRequestClick, QStringLiteral("sbEpcRequest"));
  ConnectContained(sbEpcRequestManagement, &QToolButton::clicked, this,
                   &TframeSAP10Controls::sbEpcRequestManagementClick,
                   QStringLiteral("sbEpcRequestManagement"));
}

void TframeSAP10Controls::sbEpcRequestClick() {
  const TAssessorRecord &a = QelSettings().Assessor;
  // Trimming makes a number or email of spaces count as missing; either one missing stops the
  // lodgement.
  if (a.AssessorAccreditationNumber.trimmed().isEmpty() ||
      a.AssessorCompanyEmail.trimmed().isEmpty()) {
    PromptInformation(QStringLiteral("Enter Accreditation details."));
    if (!FAccreditationDlg)
      FAccreditationDlg = new TEnergyAssessorAccreditationDetailsDlg(this);
    FAccreditationDlg->exec();
    // The click ends here even if the details were just filled in; the next click reads the
    // settings again.
    return;
  }
  bool lodged = false;
  {
    // The inner block destroys the lodgement form before the manager opens, so its outcome is
    // copied to lodged first.
    TfrmLodge_EPC_SAP10 form(window(), FCalcResults);
    form.exec();
    lodged = form.Lodged();
  }
  if (lodged)
    ShowEpcManagementForm();
}

void TframeSAP10Controls::sbEpcRequestManagementClick() {
  ShowEpcManagementForm();
}

void TframeSAP10Controls::ShowEpcManagementForm() {
  TEPCManagmentForm form(window());
  form.exec();
}
