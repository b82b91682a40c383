// A dwelling's element that takes its U-value from a construction of the project keeps that
// link when the construction is renamed, in the project and in the file saved after; deleting a
// construction that elements take their U-value from asks first and names the dwellings.

#include "../sapmodel/Sap10ValidDwelling.h"
#include "Element.h"
#include "MainWindowTestSupport.h"
#include "Sap10TablesRegistration.h"
#include "uBuilding.h"
#include "uConstruction.h"
#include "uPromptService.h"
#include "uQelSingle.h"

namespace {

class ConstructionLinks : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    FSavedHooks = TQelSingle::SubsystemHooks();
    RegisterSapTablesWithQelSingle();
    Window();
    FPrompts.QueueInput("Riverside Terrace");
    Act("actNew")->trigger();
    FChooser.Names << "Pitched roof"
                   << "Cavity wall";
    Act("actNewUvalue")->trigger();
    Act("actNewUvalue")->trigger();
    // Plot 1's roof takes its U-value from "Pitched roof"; its wall from a U-value file that
    // happens to bear the same name; Plot 2's wall from "Cavity wall".
    for (const char *name : {"Plot 1", "Plot 2"}) {
      TValidSap10Dwelling &valid = *FValid.emplace_back(std::make_unique<TValidSap10Dwelling>());
      valid.D().BuildingDescription = QString::fromLatin1(name);
      const bool first = QString::fromLatin1(name) == u"Plot 1";
      if (first) {
        valid.Element("roof")->UvalueFileName = "Pitched roof";
        valid.Element("wall")->UvalueFileName = "Pitched roof";
        valid.Element("wall")->zDateStamp = 1234;
      } else {
        valid.Element("wall")->UvalueFileName = "Cavity wall";
      }
      CurrentProject->AddBuilding(std::move(valid.Dwelling));
    }
    Window().RebuildProjectTree();
  }
  void TearDown() override {
    TMainWindowTest::TearDown();
    TQelSingle::SetSubsystemHooks(FSavedHooks);
  }
  // The U-value links of the dwelling's elements, by element type, in collection order.
  QStringList Links(const QString &Dwelling) {
    QStringList out;
    auto *d = dynamic_cast<TSAP_10_Dwelling *>(CurrentProject->FindBuilding(Dwelling));
    EXPECT_NE(d, nullptr) << qPrintable(Dwelling);
    if (!d)
      return out;
    for (int i = 0; i < d->GetElementCollection()->Count(); ++i) {
      const TElement *e = d->GetElementCollection()->Objects(i);
      if (!e->UvalueFileName.isEmpty())
        out << QStringLiteral("%1:%2:%3")
                   .arg(int(e->ElementType))
                   .arg(e->UvalueFileName)
                   .arg(e->zDateStamp);
    }
    return out;
  }

  TQelSingle::TSubsystemHooks FSavedHooks;
  // The dwellings' own tables live as long as the test.
  std::vector<std::unique_ptr<TValidSap10Dwelling>> FValid;
};

TEST_F(ConstructionLinks, ARenameCarriesTheLinksIntoTheSavedFile) {
  const QStringList before = Links("Plot 1");
  ASSERT_EQ(before.size(), 2);
  Select({"Pitched roof"});
  FChooser.Names << "Pitched roof 270mm";
  Act("actRenameUvalue")->trigger();
  ASSERT_NE(CurrentProject->UvalueObjectsList.IndexOf("Pitched roof 270mm"), -1);
  const QString roof = QStringLiteral("%1:").arg(int(id_PitchedRoofsInsuBetweenJoist));
  const QString wall = QStringLiteral("%1:").arg(int(id_ExposedWall));
  const QStringList renamed = Links("Plot 1");
  EXPECT_TRUE(renamed.contains(roof + "Pitched roof 270mm:0")) << renamed.join(' ').toStdString();
  EXPECT_TRUE(renamed.contains(wall + "Pitched roof:1234")) << "a U-value file is no link";
  EXPECT_EQ(Links("Plot 2"), QStringList{wall + "Cavity wall:0"});
  EXPECT_TRUE(CurrentProject->Dirty());

  const QString file = FDir.filePath("terrace.QDP10");
  FChooser.Files << file;
  Act("actSaveAs")->trigger();
  ASSERT_FALSE(CurrentProject->Dirty()) << FPrompts.Texts().join('\n').toStdString();
  FChooser.Files << file;
  Act("actOpen")->trigger();
  EXPECT_EQ(Links("Plot 1"), renamed);
  EXPECT_EQ(Links("Plot 2"), QStringList{wall + "Cavity wall:0"});
}

TEST_F(ConstructionLinks, DeletingALinkedConstructionAsksNamingTheDwellings) {
  Select({"Pitched roof"});
  FPrompts.Clear();
  FPrompts.QueueAnswer(pbNo);
  Act("actDeleteUvalue")->trigger();
  ASSERT_EQ(FPrompts.Texts().size(), 1);
  const QString question = FPrompts.Texts().first();
  EXPECT_EQ(question, "\"Pitched roof\" is linked to elements of these dwellings:\n\nPlot 1\n\n"
                      "Are you sure you want to delete \"Pitched roof\"?");
  EXPECT_NE(CurrentProject->UvalueObjectsList.IndexOf("Pitched roof"), -1) << "No keeps it";

  // Both selected: every dwelling that uses one of them is named.
  Select({"Pitched roof", "Cavity wall"});
  FPrompts.Clear();
  FPrompts.QueueAnswer(pbYes);
  Act("actDeleteUvalue")->trigger();
  ASSERT_EQ(FPrompts.Texts().size(), 1);
  EXPECT_EQ(FPrompts.Texts().first(),
            "Some of these U-values are linked to elements of these dwellings:\n\nPlot 1\nPlot 2"
            "\n\nAre you sure you want to delete \"2\" U-values?");
  EXPECT_EQ(CurrentProject->UvalueObjectsList.Count(), 0);

  // A construction no element takes its U-value from gets the plain question.
  FChooser.Names << "Flat roof";
  Act("actNewUvalue")->trigger();
  Select({"Flat roof"});
  FPrompts.Clear();
  FPrompts.QueueAnswer(pbYes);
  Act("actDeleteUvalue")->trigger();
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Are you sure you want to delete \"Flat roof\"?"});
}

} // namespace
