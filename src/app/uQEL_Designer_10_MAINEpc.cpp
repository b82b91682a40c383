// The main window's EPC actions: the lodgement of the dwelling selected in the project tree and
// the EPC manager, both through the SAP 10 card.

#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uFrameSAP10Controls.h"
#include "uPromptService.h"
#include "uQEL_Designer_10_MAIN.h"

#include <QAction>

// Connects the two EPC actions and starts a lodgement for the first selected dwelling. Each action
// has its waiting property cleared and its rule set again before it is connected. A lodgement
// selects the dwelling first and goes on to the SAP 10 card only when the validator holds no
// findings.
void TQEL_DESIGNER_10_MAIN::ConnectEpcActions() {
  for (const char *name : {"actEpcRequest", "actEpcRequestManagement"}) {
    QAction *a = Action(QString::fromLatin1(name));
    a->setProperty("waiting", false);
    SetRule(a, RuleEnabled(a));
  }
  ConnectContained(Action("actEpcRequest"), &QAction::triggered, this,
                   &TQEL_DESIGNER_10_MAIN::actEpcRequestExecute, QStringLiteral("actEpcRequest"));
  // The frame is tested when the action is triggered, not when it is connected, so a frame created
  // later is still found.
  ConnectContained(
      Action("actEpcRequestManagement"), &QAction::triggered, this,
      [this] {
        if (FframeSAP10Controls)
          FframeSAP10Controls->ShowEpcManagementForm();
      },
      QStringLiteral("actEpcRequestManagement"));
}

void TQEL_DESIGNER_10_MAIN::actEpcRequestExecute() {
  const TProjectTreeNode *node = FirstSelectedNode();
  if (!node || !node->Dwelling || !FframeSAP10Controls)
    return;
  // Selected before the count is read, because the count comes from the shared validator and not
  // from the tree node.
  SelectDwelling(node->Dwelling);
  if (FAnomaliesSingle && FAnomaliesSingle->AnomaliesCount() == 0)
    FframeSAP10Controls->sbEpcRequestClick();
  else
    PromptInformation(QStringLiteral("Dwelling has anomalies"));
}
