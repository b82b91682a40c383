// The heating-object viewer over the program's own heating and control tables: the three
// trees, the grouping of fuels and controls, the property grid of each kind of row, and
// "Reload" after the files changed.

#include "SAP10HeatingObjects.h"
#include "Sap10FuelList.h"
#include "TestHomeFolders.h"
#include "ToolTestSupport.h"
#include "uPromptService.h"
#include "ufrmViewHeatingObjects.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <optional>

using namespace tooltest;

namespace {

// Checks how fuels, controls and heating systems become tree rows, first with hand-made objects
// and then in the viewer window. The window works on copies of the two table files in a temporary
// folder, and that folder has to be set before the window is made, because the tables are already
// read when SetUp ends. Choosing an entry in the object list fills the tree, and selecting a tree
// row fills the property grid, which GridRows flattens into marked strings. Expected texts are
// largely taken from the objects the window itself holds, so they follow the tables when those
// change.
QStringList TopCaptions(const QTreeWidget &Tree, int Column = 0) {
  QStringList texts;
  for (int i = 0; i < Tree.topLevelItemCount(); ++i)
    texts << Tree.topLevelItem(i)->text(Column);
  return texts;
}

TEST(HeatingObjectTrees, FuelsAndControlsShareAGroupRowOnlyWhileTheirGroupLasts) {
  // The second gas fuel comes after the electric one on purpose. Rows are grouped by runs in the
  // given order, so it opens another "Gas" row instead of joining the first.
  const TSap10Fuel gas1(1, id_Gas, "mains gas", "gas"),
      electric(39, id_Electric, "electricity", "elec"), gas2(2, id_Gas, "bulk LPG", "lpg");
  QTreeWidget fuels;
  AddFuelRows(&fuels, {&gas1, &electric, &gas2});
  EXPECT_EQ(TopCaptions(fuels), (QStringList{"Undefined", "Gas", "Electric", "Gas"}));
  EXPECT_EQ(TopCaptions(fuels, 1), TopCaptions(fuels));
  // The "Undefined" row comes from the builder itself and has no children; each of the three runs
  // holds one fuel.
  const int children[] = {0, 1, 1, 1};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(fuels.topLevelItem(i)->childCount(), children[i]);
  EXPECT_EQ(fuels.topLevelItem(2)->child(0)->text(0), "electricity (39)");
  EXPECT_EQ(fuels.topLevelItem(2)->child(0)->text(1), "Fuel group - Electric");

  // With no fuels the builder still adds its fixed first row.
  QTreeWidget empty;
  AddFuelRows(&empty, {});
  EXPECT_EQ(TopCaptions(empty), QStringList{"Undefined"});

  // ControlGroup|OrderCode|HasDelayedStartThermostat|ControlsName|ControlCode|NameForEPC|XMLCode
  const TSAP10ControlType none("0|1|F|No heating|2699||2699"),
      boiler1("1|1|F|Programmer and room thermostat|2106||2106"),
      boiler2("1|2|F|Time and temperature zone control|2110||2110"),
      community("3|1|F|Flat rate charging|2301||2301");
  QTreeWidget controls;
  // The control without heating is passed last. The builder's own first row has the same caption,
  // yet the control gets a new row at the end, since the boiler and community groups have come
  // between.
  AddControlRows(&controls, {&boiler1, &boiler2, &community, &none});
  EXPECT_EQ(TopCaptions(controls),
            (QStringList{"NO HEATING SYSTEM PRESENT",
                         "BOILER SYSTEMS WITH RADIATORS OR UNDERFLOOR HEATING (and micro-CHP)",
                         "COMMUNITY HEAT NETWORKS", "NO HEATING SYSTEM PRESENT"}));
  // Two boiler controls in a row share one group row, the counterpart to the split gas fuels
  // above.
  EXPECT_EQ(controls.topLevelItem(1)->childCount(), 2);
  EXPECT_EQ(controls.topLevelItem(1)->child(1)->text(0), "Time and temperature zone control");
  EXPECT_EQ(controls.topLevelItem(1)->child(1)->text(1), "Code - 2110");
  EXPECT_EQ(FuelGroupName(8), "Heat pump");
  // A number without a group gives an empty name and no failure.
  EXPECT_EQ(FuelGroupName(9), "");
  EXPECT_EQ(ControlGroupName(7), "OTHER SYSTEMS");
}

// Works on copies of the tables, so the reload test can append to one file and delete the other
// without touching the program's own data.
class HeatingObjectsViewer : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FHome.emplace(FDir.path());
    for (const char *name : {HeatingSap10FileName, ControlsSap10FileName})
      ASSERT_TRUE(QFile::copy(QDir(vuvtest::DataDir()).filePath(name), FDir.filePath(name)));
    // Must come before the window is made, or it would read its tables from another folder.
    SetSap10TablesFolder(FDir.path());
    W = std::make_unique<TfrmViewHeatingObjects>();
    W->show();
  }
  void TearDown() override {
    W.reset();
    SetSap10TablesFolder(QString());
    FHome.reset();
  }
  // Label and value of every grid row, with "#" before a header's and "*" before a bold label.
  QStringList GridRows() const {
    QStringList rows;
    for (int r = 0; r < W->Grid()->rowCount(); ++r) {
      // The object behind a row's first cell tells its format. A plain property has no object and
      // gets no mark, while a format other than header or bold gives "?", which no expected list
      // holds, so it shows up as a mismatch.
      const TGridObject *object = W->GridObjectAt(r, 0);
      const QString mark = !object                                  ? ""
                           : object->GridObjectFormat() == goHeader ? "#"
                           : object->GridObjectFormat() == goBold   ? "*"
                                                                    : "?";
      rows << mark + W->Grid()->item(r, 0)->text() + "=" + W->Grid()->item(r, 1)->text();
    }
    return rows;
  }
  void Select(QTreeWidgetItem *Item) {
    W->Tree()->setCurrentItem(Item);
    // Called directly, so the grid is filled even when the item was already the current one and no
    // change is signalled.
    W->ShowDetails();
  }
  QTreeWidgetItem *Top(int i) const { return W->Tree()->topLevelItem(i); }

  QTemporaryDir FDir;
  std::optional<TTestHomeFolders> FHome;
  // The recording service is in place before SetUp makes the window, so a complaint while the
  // tables are first read is caught too. The scope points to it and is therefore declared after
  // it.
  TRecordingPromptService FPrompts;
  TScopedPromptService FScope{&FPrompts};
  std::unique_ptr<TfrmViewHeatingObjects> W;
};

TEST_F(HeatingObjectsViewer, HeatingGroupsSubGroupsAndSystems) {
  // No prompt so far means that both tables were read without a complaint, which the rest of the
  // test builds on.
  ASSERT_TRUE(FPrompts.Entries().isEmpty());
  EXPECT_EQ(W->lbObjects()->currentItem()->text(), "Heat Objects");
  const auto &groups = W->HeatingObjects()->HeatingGroups()->Groups();
  ASSERT_EQ(W->Tree()->topLevelItemCount(), int(groups.size()));
  EXPECT_FALSE(W->DetailsPanel()->isVisible());
  // Every group row names its Table 4a category, from 1 for group 0.
  for (int g = 0; g < int(groups.size()); ++g) {
    EXPECT_EQ(Top(g)->text(0), groups[std::size_t(g)]->HeatingGroupName());
    EXPECT_TRUE(Top(g)->isExpanded());
    Select(Top(g));
    EXPECT_EQ(W->lblDescription()->text(), "Heating Group");
    // A heating group has general rows but nothing below "#Properties=". The category is the group
    // number plus one, so group 0 gives "category 1".
    EXPECT_EQ(
        GridRows(),
        (QStringList{"#General=", "*Class=TSAP10HeatingGroup", "*XML Element=Main-Heating-Category",
                     QString("*SAP Doc Ref=Table 4a category %1")
                         .arg(int(groups[std::size_t(g)]->HeatingSystemGroup()) + 1),
                     "#Properties="}));
    // Counted from zero: five rows, the last at 4.
    EXPECT_EQ(W->LastRow(), 4);
  }
  // The grid still shows the last group of the loop, number 10, hence category 11.
  EXPECT_EQ(GridRows()[3], "*SAP Doc Ref=Table 4a category 11");
  // A header fills its second cell too.
  EXPECT_EQ(W->GridObjectAt(0, 1), W->GridObjectAt(0, 0));
  // An ordinary row has its object in the first cell only, which is why GridRows looks there.
  EXPECT_EQ(W->GridObjectAt(1, 1), nullptr);

  // The first gas boiler of the table under its sub-group.
  QTreeWidgetItem *sub = Top(1)->child(0);
  ASSERT_NE(sub, nullptr);
  const TSAP10HeatingSubGroup *subGroup = groups[1]->SubGroups()[0];
  ASSERT_EQ(sub->childCount(), int(subGroup->HeatingSystems().size()));
  Select(sub);
  EXPECT_EQ(W->lblDescription()->text(), "Heating sub group");
  QStringList expected{"#General=",
                       "*Class=TSAP10HeatingSubGroup",
                       "#Properties=",
                       QString("Code=%1").arg(subGroup->SubGroupCode()),
                       "Name=" + subGroup->SubGroupName(),
                       "#Fuels="};
  // Fuels appear as "name=code", the name taking the place of a label.
  for (const TSap10Fuel *fuel : subGroup->Fuels())
    expected << QString("%1=%2").arg(fuel->Name()).arg(fuel->Code());
  EXPECT_EQ(GridRows(), expected);
  // Without a fuel the loop above would add nothing and the fuel rows would go unchecked.
  EXPECT_GT(subGroup->Fuels().size(), 0u);

  const TSAP10HeatingSystem *system = subGroup->HeatingSystems()[0];
  // The tree caption carries the code in brackets, while the SystemName property below holds the
  // bare name and the code has a row of its own.
  EXPECT_EQ(sub->child(0)->text(0), "Regular non-condensing with automatic ignition (101)");
  EXPECT_EQ(sub->child(0)->text(1), "Fuel group - Gas");
  Select(sub->child(0));
  EXPECT_EQ(W->lblDescription()->text(), "Heating systems");
  // "XML Element" stands here twice, as a system can be given as main or as secondary heating. The
  // rows above "#Properties=" are bold, those below are plain.
  EXPECT_EQ(
      GridRows(),
      (QStringList{"#General=", "*Class=TSAP10HeatingSystem", "*XML Element=Main-Heating-Code",
                   "*XML Element=Secondary-Heating-Code", "*Source=HEATINGSAP10.txt",
                   "*SAP Doc Ref=Table 4b", "*PCDB Table String=" + system->TableString(),
                   "#Properties=", "XML Code=101",
                   QString("GroupCode=%1").arg(subGroup->SubGroupCode()), "Sort order=1",
                   "SystemName=Regular non-condensing with automatic ignition"}));
  EXPECT_TRUE(W->DetailsPanel()->isVisible());
  EXPECT_GT(W->DetailsPanel()->width(), 100);
  SaveScreenshot(W.get(), "ViewHeatingObjects");
}

TEST_F(HeatingObjectsViewer, FuelsAndControlTypesWithTheirProperties) {
  // Changing the current entry rebuilds the tree by itself, with no further call.
  W->lbObjects()->setCurrentRow(TfrmViewHeatingObjects::eFuel);
  ASSERT_GT(W->Tree()->topLevelItemCount(), 1);
  EXPECT_EQ(Top(0)->text(0), "Undefined");
  // A group row shows nothing.
  Select(Top(1));
  // Unlike a heating group, a fuel group is just a caption without an object: the panel hides, the
  // grid empties and the last row becomes -1.
  EXPECT_FALSE(W->DetailsPanel()->isVisible());
  EXPECT_EQ(W->Grid()->rowCount(), 0);
  EXPECT_EQ(W->LastRow(), -1);
  EXPECT_EQ(W->lblDescription()->text(), "");
  const TSap10Fuel *fuel = W->FuelList()->Items().front().get();
  // The fuel is searched for by its caption, because the position of its group row depends on the
  // order of the table.
  QTreeWidgetItem *fuelRow = nullptr;
  for (int i = 0; i < W->Tree()->topLevelItemCount() && !fuelRow; ++i)
    for (int c = 0; c < Top(i)->childCount(); ++c)
      if (Top(i)->child(c)->text(0) == fuel->FuelNameWithCode())
        fuelRow = Top(i)->child(c);
  ASSERT_NE(fuelRow, nullptr);
  EXPECT_EQ(fuelRow->parent()->text(0), FuelGroupName(fuel->FuelGroup()));
  Select(fuelRow);
  EXPECT_EQ(W->lblDescription()->text(), "Fuel categories");
  EXPECT_EQ(GridRows(),
            (QStringList{"#General=", "*Class=TSap10Fuel", "*XML Element=Main-Fuel-Type",
                         "#Properties=", QString("Code=%1").arg(fuel->Code()),
                         "Name=" + fuel->Name(), "Short name=" + fuel->ShortName()}));

  W->lbObjects()->setCurrentRow(TfrmViewHeatingObjects::eControlTypes);
  // A fuel's details were showing until now. Switching lists has to hide them, as their row no
  // longer exists.
  EXPECT_FALSE(W->DetailsPanel()->isVisible());
  EXPECT_EQ(Top(0)->text(0), "NO HEATING SYSTEM PRESENT");
  QSet<int> groupsSeen;
  for (int i = 0; i < W->Tree()->topLevelItemCount(); ++i)
    for (int c = 0; c < Top(i)->childCount(); ++c) {
      QTreeWidgetItem *row = Top(i)->child(c);
      Select(row);
      // Rows are read by position: 3 is the table reference and 7 the XML code. The count of 12 is
      // asserted first, so that a shorter grid stops the test before those positions are used.
      const QStringList rows = GridRows();
      ASSERT_EQ(rows.size(), 12);
      // Each control sits under the row of its own group.
      const int group = rows[3].section("Table 4e group ", 1).toInt();
      groupsSeen << group;
      EXPECT_EQ(Top(i)->text(0), ControlGroupName(group));
      // Text after the first equals sign, so a row "XML Code=2106" has to match the caption "Code
      // - 2106".
      EXPECT_EQ(row->text(1), "Code - " + rows[7].section('=', 1));
    }
  // A set counts a group once however many controls it has, so this asks for eight different
  // groups.
  EXPECT_EQ(groupsSeen.size(), 8);
  // The last control shown, whole.
  const TSAP10ControlType *control = W->HeatingObjects()->ControlTypes()->Items().back().get();
  // The loop left the last control of the tree selected, and it is compared with the last item of
  // the list, so the tree has to keep the list's order.
  EXPECT_EQ(W->lblDescription()->text(), "Controls");
  EXPECT_EQ(GridRows(),
            (QStringList{
                "#General=", "*Class=TSAP10ControlType", "*XML Element=Main-Heating-Control",
                QString("*SAP Doc Ref=Table 4e group %1").arg(control->ControlGroupNumber()),
                "*Source=CONTROLSSAP10.txt",
                "#Properties=", QString("Code=%1").arg(control->ControlCode()),
                QString("XML Code=%1").arg(control->XMLSystemCode()),
                "Name=" + control->ControlsName(), "Name for EPC=" + control->ControlsNameForEPC(),
                "Name with code=" + control->ControlNameWithCode(),
                QString("HasDelayedStartThermostat=") +
                    (control->HasDelayedStartThermostat() ? "True" : "False")}));
}

TEST_F(HeatingObjectsViewer, ReloadShowsTheFilesAsTheyAreNowEachSystemOnce) {
  // Walks the three levels of group, sub-group and system and gathers the captions of the systems
  // only.
  auto systems = [&] {
    QStringList names;
    for (int g = 0; g < W->Tree()->topLevelItemCount(); ++g)
      for (int s = 0; s < Top(g)->childCount(); ++s)
        for (int i = 0; i < Top(g)->child(s)->childCount(); ++i)
          names << Top(g)->child(s)->child(i)->text(0);
    return names;
  };
  const QStringList before = systems();
  ASSERT_GT(before.size(), 10);
  QFile heating(FDir.filePath(HeatingSap10FileName));
  ASSERT_TRUE(heating.open(QIODevice::Append));
  // The leading line break ends a last line that may lack one; if it leaves a blank line, that
  // must not count as a system. The last field, 199, returns as the code in the caption.
  heating.write("\r\n1|1|99|A boiler added since|1|199\r\n");
  // Closing writes out the buffered line, so the reload finds it in the file.
  heating.close();
  W->actReload->trigger();
  const QStringList after = systems();
  EXPECT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(after.count("A boiler added since (199)"), 1);
  // A reload that added to the earlier objects instead of replacing them would give about twice as
  // many systems here.
  EXPECT_EQ(int(W->HeatingObjects()->HeatingSystems().size()), after.size());
  EXPECT_TRUE(FPrompts.Entries().isEmpty());

  // A file that cannot be read is reported; the tree stays as it was.
  ASSERT_TRUE(QFile::remove(FDir.filePath(ControlsSap10FileName)));
  W->actReload->trigger();
  // One missing file gives one report, although the window reads two tables.
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_TRUE(FPrompts.Entries()[0].text.contains(ControlsSap10FileName));
  EXPECT_EQ(systems(), after);
  // Switching the list builds the tree anew, so the controls shown now come from the objects kept
  // in memory and not from rows left standing.
  W->lbObjects()->setCurrentRow(TfrmViewHeatingObjects::eControlTypes);
  EXPECT_GT(W->Tree()->topLevelItemCount(), 1) << "the controls of the last reading stay";
}

} // namespace
