// The heat network picker: which networks each use lists, the node texts, OK only on a
// sub-network, the uses it refuses, and the database labels.

#include "Sap10HeatNetworksTestFixture.h"
#include "uCommunityHeatingNetworkSAP10Dlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using sap10networks::NetworksTest;

namespace {

// Top-level node texts, each followed by its children's texts indented.
QStringList Tree(const QTreeWidget *T) {
  QStringList out;
  // Only two levels are read, so a node below a child would not show up in the result and no
  // comparison would notice it.
  for (int i = 0; i < T->topLevelItemCount(); ++i) {
    const QTreeWidgetItem *n = T->topLevelItem(i);
    out << n->text(0);
    for (int c = 0; c < n->childCount(); ++c)
      out << "  " + n->child(c)->text(0);
  }
  return out;
}

class NetworkPicker : public NetworksTest {};

TEST_F(NetworkPicker, EachUseListsItsNetworks) {
  struct {
    TCommunityHeatingUse Use;
    // Lines as Tree returns them, so the order of networks and sub-networks counts, and a child
    // starts with two spaces.
    QStringList Expected;
  } const cases[] = {
      {chuWaterHeatingOnly,
       {"(722003) Water Network 2021/May/01 10:00 Water heating only",
        "  Riser A Dist loss factor 1.10"}},
      {chuSpaceAndWaterHeating,
       {"(722001) Fixture Heat Network 2021/Mar/01 10:00 Space and water heating",
        "  Main network Dist loss factor 1.50",
        "(722002) Space Network 2021/Apr/01 10:00 Space heating only",
        "  North block Dist loss factor 1.20", "  South block Dist loss factor 1.30"}},
  };
  for (const auto &c : cases) {
    TCommunityHeatingNetworkSAP10Dlg dlg;
    // The tree is read straight after this call and the dialog is never shown, so setting the use
    // has to be enough to fill it.
    dlg.SetCommunityHeatingUse(c.Use);
    EXPECT_EQ(Tree(dlg.vtItems), c.Expected) << int(c.Use);
    for (int i = 0; i < dlg.vtItems->topLevelItemCount(); ++i)
      EXPECT_TRUE(dlg.vtItems->topLevelItem(i)->isExpanded());
  }
}

TEST_F(NetworkPicker, OKOnlyForASubNetwork) {
  TCommunityHeatingNetworkSAP10Dlg dlg;
  dlg.SetCommunityHeatingUse(chuSpaceAndWaterHeating);
  dlg.show();
  EXPECT_FALSE(dlg.OKBT->isEnabled());
  EXPECT_EQ(dlg.SelectedSubHeatNetwork(), nullptr);
  // Top-level item 1 is network 722002, because 722001 comes first for this use; its child 1 is
  // "South block".
  QTreeWidgetItem *network = dlg.vtItems->topLevelItem(1);
  dlg.vtItems->setCurrentItem(network);
  EXPECT_FALSE(dlg.OKBT->isEnabled()) << "a network node";
  EXPECT_EQ(dlg.SelectedSubHeatNetwork(), nullptr);
  dlg.vtItems->setCurrentItem(network->child(1));
  EXPECT_TRUE(dlg.OKBT->isEnabled());
  ASSERT_NE(dlg.SelectedSubHeatNetwork(), nullptr);
  EXPECT_EQ(dlg.SelectedSubHeatNetwork()->SubNetworkName(), "South block");
  EXPECT_EQ(dlg.SelectedSubHeatNetwork()->Parent(), Network(722002));
  // Going back from a sub-network to a network node has to disable OK again, which the checks
  // before the first valid choice cannot show.
  dlg.vtItems->setCurrentItem(dlg.vtItems->topLevelItem(0));
  EXPECT_FALSE(dlg.OKBT->isEnabled());
}

TEST_F(NetworkPicker, RefusedUsesAndLabels) {
  TCommunityHeatingNetworkSAP10Dlg dlg;
  EXPECT_EQ(dlg.windowTitle(), "Community Heating Network Database");
  struct {
    TCommunityHeatingUse Use;
    const char *Message;
  } const refused[] = {{chuNotSet, "Invalid Use"},
                       {chuSpaceHeatingOnly, "Do not use space heating only"}};
  for (const auto &r : refused) {
    // The failure line is reached only when the call returns without throwing. An exception of
    // another type is not caught here and fails the test by itself.
    try {
      dlg.SetCommunityHeatingUse(r.Use);
      ADD_FAILURE() << "accepted " << r.Message;
    } catch (const ECommunityHeatingNetworkUse &e) {
      EXPECT_STREQ(e.what(), r.Message);
    }
  }
  // Both refused calls came before this one, so it also shows that a refused use is not kept:
  // FillTree still answers as for a dialog without a use.
  try {
    dlg.FillTree();
    ADD_FAILURE() << "filled without a use";
  } catch (const ECommunityHeatingNetworkUse &e) {
    EXPECT_STREQ(e.what(), "Set CommunityHeatingUse property");
  }
  dlg.SetCommunityHeatingUse(chuSpaceAndWaterHeating);
  dlg.show();
  EXPECT_EQ(dlg.zTableFormatST->text(), "$501,602");
  EXPECT_EQ(dlg.DataBaseVersionNumberST->text(), "Database revision 612");
  EXPECT_EQ(dlg.DataBaseVersion->text(), "Database date 03/02/2024");
  // "North block" is made current so that the picture shows a chosen sub-network.
  dlg.vtItems->setCurrentItem(dlg.vtItems->topLevelItem(1)->child(0));
  Screenshot(dlg, "CommunityHeatingNetworkSAP10Dlg");
}

} // namespace
