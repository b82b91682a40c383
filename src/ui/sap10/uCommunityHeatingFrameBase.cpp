/*
 * Edits the heat sources and distribution choice of a community heating system and swaps between
 * two panels: one for a custom system, one for a network taken from the database. The system owns
 * the heat sources, while each list row only borrows a raw pointer to its source, so rows and
 * model must change together. New, Edit and Delete act on the model and the list, then report
 * through Changed; RefreshListAndPanels rebuilds the rows and picks the panel from whether a
 * sub-network is set. System() may return null, which the handlers check before using it.
 */
#include "uCommunityHeatingFrameBase.h"

#include "CommunityHeatingSystem.h"
#include "SapTablesContext.h"
#include "uBuilding.h"
#include "uCommunityHeatingHeatSourceSAP10DLG.h"
#include "uCommunityHeatingNetworkSAP10Dlg.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

// The order matters: each text's position becomes its combo box index, and DistributionChange
// compares that index with CalculatedDistributionIndex. "Calculated" is at index 2, counting from
// 0, so moving or inserting entries means checking that constant too.
const char *const Distributions[] = {"Network is compliant with Code of Practice",
                                     "Network is not compliant with Code of Practice", "Calculated",
                                     "Unknown", "Two adjoining dwellings"};

// The pointer goes into the row as a void pointer, and SelectedHeatSource casts it back to the
// same type. The row does not own the source, and its text is a snapshot, so this must be called
// again after the source is edited.
void SetItemSource(QListWidgetItem *Item, TCommunityHeatSource *Source) {
  Item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(Source)));
  Item->setText(Source->DisplayString());
}

} // namespace

TCommunityHeatingFrameBase::TCommunityHeatingFrameBase(QWidget *parent, const char *ListName,
                                                       const char *DistributionName,
                                                       const char *CalculatedValueName)
    : QWidget(parent) {
  // Hands back the same pointer with its own type, so a widget can be created, named and assigned
  // in one expression.
  auto named = [](auto *W, const char *Name) {
    W->setObjectName(QString::fromLatin1(Name));
    return W;
  };
  FFrameLayout = new QVBoxLayout(this);
  FFrameLayout->setContentsMargins(0, 0, 0, 0);

  pnlCustom = named(new QWidget(this), "pnlCustom");
  auto *custom = new QHBoxLayout(pnlCustom);
  custom->setContentsMargins(0, 0, 0, 0);
  FCustomColumn = new QVBoxLayout;
  FCustomColumn->addWidget(new QLabel(QStringLiteral("Heat sources"), pnlCustom));
  HeatSourcesLB = named(new QListWidget(pnlCustom), ListName);
  HeatSourcesLB->setMinimumHeight(70);
  FCustomColumn->addWidget(HeatSourcesLB, 1);
  DistributionCB = named(new QComboBox(pnlCustom), DistributionName);
  for (const char *d : Distributions)
    DistributionCB->addItem(QString::fromLatin1(d));
  // Adding the first entry to an empty combo box selects it, so -1 is needed to get back to
  // "nothing chosen".
  DistributionCB->setCurrentIndex(-1);
  FCustomColumn->addWidget(DistributionCB);
  DistributionCalculatedValueEC = named(new QLineEdit(pnlCustom), CalculatedValueName);
  DistributionCalculatedValueEC->setToolTip(QStringLiteral("Calculated Value"));
  DistributionCalculatedValueEC->setFixedWidth(90);
  FLossRow = new QHBoxLayout;
  FLossRow->addStretch();
  FLossRow->addWidget(DistributionCalculatedValueEC);
  FCustomColumn->addLayout(FLossRow);
  custom->addLayout(FCustomColumn, 1);
  auto *buttons = new QVBoxLayout;
  NewBT = named(new QPushButton(QStringLiteral("New..."), pnlCustom), "NewBT");
  EditBT = named(new QPushButton(QStringLiteral("Edit..."), pnlCustom), "EditBT");
  DeleteBT = named(new QPushButton(QStringLiteral("Delete..."), pnlCustom), "DeleteBT");
  DataBaseBT = named(new QPushButton(QStringLiteral("Database..."), pnlCustom), "DataBaseBT");
  for (QPushButton *b : {NewBT, EditBT, DeleteBT, DataBaseBT}) {
    // In a dialog, push buttons are auto-default, so pressing Enter in a field could otherwise
    // trigger one of these.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  custom->addLayout(buttons);
  FFrameLayout->addWidget(pnlCustom, 1);

  pnlDatabase = named(new QWidget(this), "pnlDatabase");
  auto *database = new QVBoxLayout(pnlDatabase);
  database->setContentsMargins(0, 0, 0, 0);
  lblDatabase = named(new QLabel(pnlDatabase), "lblDatabase");
  lblSubNetwork = named(new QLabel(pnlDatabase), "lblSubNetwork");
  lblDatabase->setWordWrap(true);
  lblSubNetwork->setWordWrap(true);
  ResetDatabaseBT =
      named(new QPushButton(QStringLiteral("Reset..."), pnlDatabase), "ResetDatabaseBT");
  ResetDatabaseBT->setAutoDefault(false);
  database->addWidget(lblDatabase);
  database->addWidget(lblSubNetwork);
  auto *reset = new QHBoxLayout;
  reset->addWidget(ResetDatabaseBT);
  reset->addStretch();
  database->addLayout(reset);
  database->addStretch();
  FFrameLayout->addWidget(pnlDatabase, 1);
  pnlDatabase->hide();

  // Both check boxes are only parented to the frame here and join no layout, so they need to be
  // placed separately.
  AssessedAsNewCB = named(new QCheckBox(QStringLiteral("New"), this), "AssessedAsNewCB");
  AssessedAsNewCB->setToolTip(QStringLiteral("Heat network assessed as new"));
  ExistingHeatNetworkCB =
      named(new QCheckBox(QStringLiteral("Existing"), this), "ExistingHeatNetworkCB");
  AssessedAsNewCB->hide();

  using F = TCommunityHeatingFrameBase;
  ConnectContained(DistributionCB, &QComboBox::currentIndexChanged, this, &F::DistributionChange);
  ConnectContained(NewBT, &QPushButton::clicked, this, &F::NewBTClick);
  ConnectContained(EditBT, &QPushButton::clicked, this, &F::EditBTClick);
  ConnectContained(DeleteBT, &QPushButton::clicked, this, &F::DeleteBTClick);
  ConnectContained(ExistingHeatNetworkCB, &QCheckBox::toggled, this,
                   &F::ExistingHeatNetworkCBClick);
  ConnectContained(ResetDatabaseBT, &QPushButton::clicked, this, &F::ResetDatabaseBTClick);
  ConnectContained(DataBaseBT, &QPushButton::clicked, this, [this] { DataBaseBTClick(); });
  // The signals were connected after the combo box was filled and reset, so none has fired yet;
  // this call sets the value field's first visibility. With index -1 the field is hidden unless
  // the constant matches.
  DistributionChange();
}

void TCommunityHeatingFrameBase::Changed() {
  if (OnDwellingChanged)
    OnDwellingChanged();
}

// Rows are joined in list order with the character U+00AC and no trailing separator: rows "A" and
// "B" give "A¬B", and an empty list gives an empty string.
QString TCommunityHeatingFrameBase::HeatSourcesText() const {
  QStringList lines;
  for (int i = 0; i < HeatSourcesLB->count(); ++i)
    lines << HeatSourcesLB->item(i)->text();
  return lines.join(QChar(0x00AC));
}

void TCommunityHeatingFrameBase::DistributionChange() {
  DistributionCalculatedValueEC->setVisible(DistributionCB->currentIndex() ==
                                            CalculatedDistributionIndex);
}

TCommunityHeatSource *TCommunityHeatingFrameBase::SelectedHeatSource() const {
  const QListWidgetItem *item = HeatSourcesLB->currentItem();
  // Qt keeps a current item even when it is not selected, so both are checked; otherwise Edit or
  // Delete could act on a row that is not highlighted.
  if (!item || !item->isSelected())
    return nullptr;
  return static_cast<TCommunityHeatSource *>(item->data(Qt::UserRole).value<void *>());
}

void TCommunityHeatingFrameBase::NewBTClick() {
  TCommunityHeatingSystem *system = System();
  if (!system)
    return;
  auto source = std::make_unique<TCommunityHeatSource>();
  TCommunityHeatingHeatSourceSAP10DLG dlg(this, Dwelling()->Tables().FuelList());
  dlg.SetCommunityHeatSource(source.get());
  if (dlg.exec() != QDialog::Accepted)
    return; // the new source is freed
  // Taken before the move, which leaves the unique pointer null. The address stays valid
  // afterwards because the system's list holds smart pointers, so its growth does not move the
  // sources themselves.
  TCommunityHeatSource *added = source.get();
  system->HeatSources().push_back(std::move(source));
  SetItemSource(new QListWidgetItem(HeatSourcesLB), added);
  HeatSourceAdded();
  Changed();
}

void TCommunityHeatingFrameBase::EditBTClick() {
  TCommunityHeatSource *source = SelectedHeatSource();
  if (!source) {
    PromptInformation(QStringLiteral("Select an item to edit"));
    return;
  }
  TCommunityHeatingHeatSourceSAP10DLG dlg(this, Dwelling()->Tables().FuelList());
  dlg.SetCommunityHeatSource(source);
  if (dlg.exec() != QDialog::Accepted)
    return;
  // The pointer is unchanged; this renews the row's text from DisplayString after the edit.
  SetItemSource(HeatSourcesLB->currentItem(), source);
  Changed();
}

void TCommunityHeatingFrameBase::DeleteBTClick() {
  TCommunityHeatSource *source = SelectedHeatSource();
  if (!source) {
    PromptInformation(QStringLiteral("Select an item to delete"));
    return;
  }
  if (PromptQuestion(QStringLiteral("Are you sure you want to delete this item?"),
                     pbYes | pbNo | pbCancel, pbYes) != pbYes)
    return;
  // takeItem gives up ownership of the row, so it is deleted here. The row goes before its source,
  // so no row is left pointing to a freed object; from then on the local pointer is only compared,
  // not dereferenced.
  delete HeatSourcesLB->takeItem(HeatSourcesLB->currentRow());
  if (TCommunityHeatingSystem *system = System()) {
    auto &sources = system->HeatSources();
    sources.erase(std::remove_if(sources.begin(), sources.end(),
                                 [source](const auto &s) { return s.get() == source; }),
                  sources.end());
  }
  Changed();
}

void TCommunityHeatingFrameBase::ExistingHeatNetworkCBClick() {
  // The box shows only when the network is existing and the dwelling is in England; the null check
  // must precede reading Country. Hiding the box leaves its checked state as it was.
  AssessedAsNewCB->setVisible(ExistingHeatNetworkCB->isChecked() && Dwelling() &&
                              Dwelling()->Country == id_England);
}

void TCommunityHeatingFrameBase::ResetDatabaseBTClick() {
  if (TCommunityHeatingSystem *system = System()) {
    system->SetSubHeatNetwork(nullptr);
    Changed();
  }
  Refresh();
}

// Null means the dialog was cancelled or gave no selection. The dialog is destroyed on return, so
// the result must not depend on its lifetime.
TSubHeatNetwork *TCommunityHeatingFrameBase::PickNetwork(TCommunityHeatingUse Use) {
  TCommunityHeatingNetworkSAP10Dlg dlg(this);
  dlg.SetCommunityHeatingUse(Use);
  if (dlg.exec() != QDialog::Accepted)
    return nullptr;
  return dlg.SelectedSubHeatNetwork();
}

// Rebuilding the rows drops the selection. Without a system the list stays empty and the custom
// panel shows; with a sub-network the database panel replaces it, and a sub-network without a
// parent leaves the upper label empty.
void TCommunityHeatingFrameBase::RefreshListAndPanels() {
  HeatSourcesLB->clear();
  const TCommunityHeatingSystem *system = System();
  if (system)
    for (const auto &source : system->HeatSources())
      SetItemSource(new QListWidgetItem(HeatSourcesLB), source.get());
  const TSubHeatNetwork *sub = system ? system->SubHeatNetwork() : nullptr;
  pnlCustom->setVisible(!sub);
  pnlDatabase->setVisible(sub != nullptr);
  if (sub) {
    lblDatabase->setText(sub->Parent() ? HeatNetworkText(*sub->Parent()) : QString());
    lblSubNetwork->setText(SubHeatNetworkText(*sub));
  } else {
    lblDatabase->clear();
    lblSubNetwork->clear();
  }
}
