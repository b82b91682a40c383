/*
 * Fills a two-level tree with the heat networks of the product database that suit the use set by
 * the opener, and hands back the sub-network picked in it. SetCommunityHeatingUse stores the use
 * and calls FillTree, which hangs record pointers on the nodes as item data.
 * SelectedSubHeatNetwork reads them back, and vtItemsClick turns its answer into the state of the
 * OK button. Showing the dialog fills in only the labels and the button state, so the use has to
 * be set separately for the tree to have content.
 */
#include "uCommunityHeatingNetworkSAP10Dlg.h"

#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uProductDatabasesSingle.h"
#include "uProductList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Node data: the network of the node, and its sub-network for a sub-network node.
constexpr int NetworkRole = Qt::UserRole;
constexpr int SubNetworkRole = Qt::UserRole + 1;

// The match is not symmetric: a picker for space and water heating also lists networks that give
// space heating only, while a water heating picker takes water-only networks alone. A picker use
// outside these two lists nothing.
bool Listed(TCommunityHeatingUse PickerUse, TCommunityHeatingUse NetworkUse) {
  if (PickerUse == chuSpaceAndWaterHeating)
    return NetworkUse == chuSpaceHeatingOnly || NetworkUse == chuSpaceAndWaterHeating;
  if (PickerUse == chuWaterHeatingOnly)
    return NetworkUse == chuWaterHeatingOnly;
  return false;
}

} // namespace

QString HeatNetworkText(const TComHeatingNetwork_DB_SAP10 &Network) {
  return Format("(%d) %s %s %s", Network.Index, Network.CommunityHeatNetworkName, Network.Updated,
                Network.GetCommunityHeatingUseDescription());
}

QString SubHeatNetworkText(const TSubHeatNetwork &SubNetwork) {
  return Format("%s Dist loss factor %f", SubNetwork.SubNetworkName(),
                SubNetwork.DistributionLossFactor());
}

TCommunityHeatingNetworkSAP10Dlg::TCommunityHeatingNetworkSAP10Dlg(QWidget *parent)
    : TfrmQelBase(parent) {
  // The reference taken here is given back by Free in the destructor, so the two must stay paired.
  FProductDatabasesSingle = TSingleton::Create<TProductDatabasesSingle>();
  setObjectName(QStringLiteral("CommunityHeatingNetworkSAP10Dlg"));
  setWindowTitle(QStringLiteral("Community Heating Network Database"));
  auto *main = new QVBoxLayout(this);
  auto *labels = new QHBoxLayout;
  auto named = [](auto *W, const char *Name) {
    W->setObjectName(QString::fromLatin1(Name));
    return W;
  };
  DataBaseVersionNumberST = named(new QLabel(this), "DataBaseVersionNumberST");
  DataBaseVersion = named(new QLabel(this), "DataBaseVersion");
  zTableFormatST = named(new QLabel(this), "zTableFormatST");
  labels->addWidget(DataBaseVersionNumberST);
  labels->addSpacing(20);
  labels->addWidget(DataBaseVersion);
  labels->addSpacing(20);
  labels->addWidget(new QLabel(QStringLiteral("Table:"), this));
  labels->addWidget(zTableFormatST);
  labels->addStretch();
  main->addLayout(labels);
  vtItems = named(new QTreeWidget(this), "vtItems");
  vtItems->setHeaderHidden(true);
  vtItems->setColumnCount(1);
  vtItems->setSelectionMode(QAbstractItemView::SingleSelection);
  main->addWidget(vtItems, 1);
  SavedSystemST = named(new QLabel(this), "SavedSystemST");
  main->addWidget(SavedSystemST);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBT = named(new QPushButton(QStringLiteral("OK"), this), "OKBT");
  CancelBT = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBT");
  // Nothing can be selected in the empty tree yet; from here on vtItemsClick decides the state.
  OKBT->setEnabled(false);
  buttons->addWidget(OKBT);
  buttons->addWidget(CancelBT);
  main->addLayout(buttons);

  using D = TCommunityHeatingNetworkSAP10Dlg;
  ConnectContained(vtItems, &QTreeWidget::currentItemChanged, this, &D::vtItemsClick);
  ConnectContained(OKBT, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  ConnectContained(CancelBT, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  resize(760, 460);
}

TCommunityHeatingNetworkSAP10Dlg::~TCommunityHeatingNetworkSAP10Dlg() {
  FProductDatabasesSingle->Free();
}

// Both checks come before the store, so a refused value leaves the earlier use and the tree as
// they were.
void TCommunityHeatingNetworkSAP10Dlg::SetCommunityHeatingUse(TCommunityHeatingUse Value) {
  if (Value == chuNotSet)
    throw ECommunityHeatingNetworkUse("Invalid Use");
  if (Value == chuSpaceHeatingOnly)
    throw ECommunityHeatingNetworkUse("Do not use space heating only");
  FCommunityHeatingUse = Value;
  FillTree();
}

void TCommunityHeatingNetworkSAP10Dlg::FillTree() {
  // Checked before the tree is touched, so a call made too early does not empty it.
  if (FCommunityHeatingUse == chuNotSet)
    throw ECommunityHeatingNetworkUse("Set CommunityHeatingUse property");
  vtItems->setUpdatesEnabled(false);
  vtItems->clear();
  // Without a collection the tree just stays empty.
  if (TProductList *list = FProductDatabasesSingle->ComHeatingNetworkCollectionSAP10())
    for (int i = 0; i < list->Count(); ++i) {
      auto *network = list->ItemAs<TComHeatingNetwork_DB_SAP10>(i);
      if (!network || !Listed(FCommunityHeatingUse, network->GetCommunityHeatingUse()))
        continue;
      auto *node = new QTreeWidgetItem(vtItems, QStringList(HeatNetworkText(*network)));
      // The node holds a plain pointer and owns nothing: it is good only as long as the database
      // keeps the record. A network node gets no SubNetworkRole, and that is what tells it from a
      // sub-network node.
      node->setData(0, NetworkRole, QVariant::fromValue(static_cast<void *>(network)));
      for (const auto &sub : network->SubHeatNetworkList()) {
        auto *child = new QTreeWidgetItem(node, QStringList(SubHeatNetworkText(*sub)));
        child->setData(0, NetworkRole, QVariant::fromValue(static_cast<void *>(network)));
        child->setData(0, SubNetworkRole, QVariant::fromValue(static_cast<void *>(sub.get())));
      }
    }
  vtItems->expandAll();
  vtItems->setUpdatesEnabled(true);
  // Clearing the tree dropped the current item, so the OK button has to be worked out again.
  vtItemsClick();
}

TSubHeatNetwork *TCommunityHeatingNetworkSAP10Dlg::SelectedSubHeatNetwork() const {
  const QTreeWidgetItem *item = vtItems->currentItem();
  // An item can be current without being selected, for example after Ctrl+click has deselected it,
  // so both are asked.
  if (!item || !item->isSelected())
    return nullptr;
  // On a network node the role was never set; the invalid QVariant then converts to a null
  // pointer, which callers read as no sub-network.
  return static_cast<TSubHeatNetwork *>(item->data(0, SubNetworkRole).value<void *>());
}

void TCommunityHeatingNetworkSAP10Dlg::vtItemsClick() {
  OKBT->setEnabled(SelectedSubHeatNetwork() != nullptr);
}

void TCommunityHeatingNetworkSAP10Dlg::showEvent(QShowEvent *Event) {
  TfrmQelBase::showEvent(Event);
  Contain(QStringLiteral("CommunityHeatingNetworkSAP10Dlg.FormShow"), [this] { FormShow(); });
}

void TCommunityHeatingNetworkSAP10Dlg::FormShow() {
  zTableFormatST->setText(QStringLiteral("$501,602"));
  const TDAT_FileInformation *info = FProductDatabasesSingle->PCDF10_Inf();
  DataBaseVersionNumberST->setText(
      Format("Database revision %s", info ? info->RevisionNo() : QString()));
  // A missing file information record or a date of 0 leaves the part after "Database date" blank
  // instead of printing a meaningless day.
  DataBaseVersion->setText(
      Format("Database date %s", info && info->RevisionDate() > 0
                                     ? FormatDateTime("dd/mm/yyyy", info->RevisionDate())
                                     : QString()));
  vtItemsClick();
}
