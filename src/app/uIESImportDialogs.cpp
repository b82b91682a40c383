/*
 * Builds the two modal dialogs of the import in code and turns the user's choice into a number.
 * The first ends with a result code for each button, and the second is accepted or rejected and
 * then asked for its checked option. The dwelling list starts empty, so it has to be filled
 * through List() before the dialog is shown.
 */
#include "uIESImportDialogs.h"

#include "uContainment.h"
#include "uPromptService.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TSelectBuildingToRefreshForm::TSelectBuildingToRefreshForm(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SelectBuildingToRefreshForm"));
  setWindowTitle(QStringLiteral("Import IES File"));
  auto *lay = new QVBoxLayout(this);
  FLabel = new QLabel(QStringLiteral("SAP 10 dwellings within the current project :-"), this);
  lay->addWidget(FLabel);
  FList = new QListWidget(this);
  FList->setObjectName(QStringLiteral("lbBuildings"));
  lay->addWidget(FList);
  auto *buttons = new QHBoxLayout;
  FNew = new QPushButton(QStringLiteral("Create a new dwelling to import the data into"), this);
  FCancel = new QPushButton(QStringLiteral("Cancel"), this);
  FRetry = new QPushButton(QStringLiteral("Re-import the data into the selected dwelling "), this);
  for (QPushButton *b : {FNew, FCancel, FRetry})
    buttons->addWidget(b);
  lay->addLayout(buttons);
  ConnectContained(FNew, &QPushButton::clicked, this, [this] { done(mrOK); });
  // The button gives 2, while Escape or the window's close box goes through QDialog's reject and
  // gives 0 (mrNone), so a caller has to treat both as cancelled.
  ConnectContained(FCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ConnectContained(FRetry, &QPushButton::clicked, this, [this] {
    // A list can have a current item that is not selected, for example after the selection is
    // cleared, so both are tested before the choice counts.
    if (!FList->currentItem() || !FList->currentItem()->isSelected()) {
      PromptService().Show(TPromptKind::Plain,
                           QStringLiteral("Please select a dwelling to import into / refresh."),
                           QString());
      // Returning without done() keeps the dialog open for another try.
      return;
    }
    done(mrRetry);
  });
}

TIESImportOptionsDlg::TIESImportOptionsDlg(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("IESImportOptionsDlg"));
  setWindowTitle(QStringLiteral("IES Import Options"));
  auto *lay = new QVBoxLayout(this);
  // This program imports into SAP 10 dwellings only: the version choice stays hidden.
  FSAPVersionGroup = new QGroupBox(this);
  FSAPVersionGroup->setObjectName(QStringLiteral("rgSAPVersion"));
  // Hidden but still created, so SAPVersionGroup() returns a real widget.
  FSAPVersionGroup->hide();
  lay->addWidget(FSAPVersionGroup);
  FConsolidationGroup = new QGroupBox(QStringLiteral("Consolidation options "), this);
  FConsolidationGroup->setObjectName(QStringLiteral("rgConsolidation"));
  auto *items = new QVBoxLayout(FConsolidationGroup);
  FItems = new QButtonGroup(this);
  int id = 0;
  for (const char *text : {"Do not consolidate any elements ", "Consolidate elements within rooms",
                           "Consolidate elements within dwelling "}) {
    auto *r = new QRadioButton(QString::fromLatin1(text), FConsolidationGroup);
    // Ids run from 0 in the order of the texts, and ItemIndex() returns them unchanged: checking
    // the third button gives 2. Reordering the texts would change the meaning of the result.
    FItems->addButton(r, id++);
    items->addWidget(r);
  }
  // Starts on "within rooms", so accepting the dialog untouched gives 1.
  FItems->button(1)->setChecked(true);
  lay->addWidget(FConsolidationGroup);
  auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  FOK = box->button(QDialogButtonBox::Ok);
  lay->addWidget(box);
  ConnectContained(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int TIESImportOptionsDlg::ItemIndex() const {
  return FItems->checkedId();
}

// Gives null for an index outside 0 to 2, since the group has no button with that id.
QRadioButton *TIESImportOptionsDlg::Item(int index) const {
  return qobject_cast<QRadioButton *>(FItems->button(index));
}
