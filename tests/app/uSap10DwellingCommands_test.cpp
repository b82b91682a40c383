// The project tree's SAP 10 dwelling commands as the program has them: the main window registers
// the EPC XML writer and reader they need when it is made, so "Duplicate", "Import SAP10
// dwelling" and "Export SAP10 dwelling" are there without anything a test sets up; a dwelling
// exported and imported into another project gives the same EPC XML, and so does its duplicate;
// a new dwelling, nothing entered, comes back from the project file as it was saved.

#include "../sapmodel/Sap10ValidDwelling.h"
#include "MainWindowTestSupport.h"
#include "Sap10TablesRegistration.h"
#include "uBuilding.h"
#include "uMainWindowSeams.h"
#include "uQelSingle.h"
#include "uXML_SAP10_Generation.h"

namespace {

class Sap10DwellingCommands : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    // The program's own tables, as the program registers them at start.
    FSavedHooks = TQelSingle::SubsystemHooks();
    RegisterSapTablesWithQelSingle();
  }
  void TearDown() override {
    TMainWindowTest::TearDown();
    TQelSingle::SetSubsystemHooks(FSavedHooks);
  }
  TSAP_10_Dwelling *Dwelling(const QString &Name) {
    return dynamic_cast<TSAP_10_Dwelling *>(CurrentProject->FindBuilding(Name));
  }
  static QString XmlOf(TSAP_10_Dwelling &D) { return MainWindowSeams().BuildDwellingXml(D); }
  // The lines where A and B differ, a few of each.
  static std::string FirstDifference(const QString &A, const QString &B) {
    const QStringList a = A.split(u'\n'), b = B.split(u'\n');
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
      if (a[i] != b[i])
        return (a.mid(i, 3).join(u'\n') + u"\n----\n"_qs + b.mid(i, 3).join(u'\n')).toStdString();
    return a.size() == b.size() ? std::string() : "different line counts";
  }

  TQelSingle::TSubsystemHooks FSavedHooks;
};

TEST_F(Sap10DwellingCommands, TheEpcXmlRoadIsRegisteredWhenTheWindowIsMade) {
  EXPECT_FALSE(MainWindowSeams().HasXmlRoad()) << "nothing registered before the window";
  Window();
  EXPECT_TRUE(MainWindowSeams().HasXmlRoad());
  FChooser.Names << "Plot 1";
  Act("actNewSap10Dwelling")->trigger();
  Select({"Plot 1"});
  for (const char *name :
       {"actDuplicateDwelling", "actExportSap10Dwellling", "actImportSAP10Dwellling"})
    EXPECT_TRUE(Act(name)->isEnabled()) << name;
  FWindow.reset();
  EXPECT_FALSE(MainWindowSeams().HasXmlRoad()) << "gone with the window";
}

TEST_F(Sap10DwellingCommands, AnExportedDwellingImportedIntoAnotherProjectGivesTheSameXml) {
  Window();
  // A dwelling as a project holds it: read from its EPC XML.
  QDir().mkpath(FDir.filePath("in"));
  QDir().mkpath(FDir.filePath("out"));
  const QString source = FDir.filePath("in/Plot 1.xml");
  {
    TValidSap10Dwelling valid;
    Write(source, TXML_SAP10_Generation().Generate_10_XML(-1, EpcDevelopment, true, true, false,
                                                          false, false, 0, QString(), &valid.D()));
  }
  FChooser.Files << source;
  Act("actImportSAP10Dwellling")->trigger();
  TSAP_10_Dwelling *plot = Dwelling("Plot 1");
  ASSERT_NE(plot, nullptr) << FPrompts.Texts().join('\n').toStdString();
  EXPECT_FALSE(plot->GetElementCollection()->Count() == 0);

  // Exported, then imported into a new project.
  const QString exported = FDir.filePath("out/Plot 1.xml");
  Select({"Plot 1"});
  FChooser.Files << exported;
  Act("actExportSap10Dwellling")->trigger();
  const QString text = QString::fromUtf8(Read(exported));
  EXPECT_EQ(text, XmlOf(*plot));
  CurrentProject->SetDirty(false);
  FPrompts.QueueInput("Another project");
  Act("actNew")->trigger();
  ASSERT_EQ(Dwelling("Plot 1"), nullptr);
  FChooser.Files << exported;
  Act("actImportSAP10Dwellling")->trigger();
  TSAP_10_Dwelling *imported = Dwelling("Plot 1");
  ASSERT_NE(imported, nullptr) << FPrompts.Texts().join('\n').toStdString();
  EXPECT_TRUE(CurrentProject->Dirty());
  EXPECT_EQ(FirstDifference(XmlOf(*imported), text), "");
}

TEST_F(Sap10DwellingCommands, ADuplicateGivesTheSameXmlUnderItsOwnName) {
  Window();
  const QString source = FDir.filePath("Plot 1.xml");
  {
    TValidSap10Dwelling valid;
    Write(source, TXML_SAP10_Generation().Generate_10_XML(-1, EpcDevelopment, true, true, false,
                                                          false, false, 0, QString(), &valid.D()));
  }
  FChooser.Files << source;
  Act("actImportSAP10Dwellling")->trigger();
  TSAP_10_Dwelling *plot = Dwelling("Plot 1");
  ASSERT_NE(plot, nullptr);
  CurrentProject->SetDirty(false);

  Select({"Plot 1"});
  FChooser.Names << QString(); // the free name offered
  Act("actDuplicateDwelling")->trigger();
  ASSERT_EQ(FChooser.Offered.value(0), "Plot 1 (1)");
  TSAP_10_Dwelling *copy = Dwelling("Plot 1 (1)");
  ASSERT_NE(copy, nullptr) << FPrompts.Texts().join('\n').toStdString();
  EXPECT_NE(copy, plot);
  EXPECT_TRUE(CurrentProject->Dirty());
  EXPECT_EQ(FirstDifference(XmlOf(*copy).replace("Plot 1 (1)", "Plot 1"), XmlOf(*plot)), "");
}

// A dwelling just made by the new-dwelling command, nothing entered, is what users save most:
// saving and reopening the project must give back the same dwellings of either SAP version,
// and saving it again the same file.
TEST_F(Sap10DwellingCommands, NewDwellingsSavedAndReopenedAreTheSameDwellings) {
  Window();
  const struct {
    const char *Name;
    bool Is10_3;
  } cases[] = {{"Plot 1", false}, {"Plot 2", true}};
  QMap<QString, QString> xml, houseType;
  for (const auto &c : cases) {
    FChooser.Names << c.Name;
    FChooser.Use10_3 = c.Is10_3;
    Act("actNewSap10Dwelling")->trigger();
    TSAP_10_Dwelling *plot = Dwelling(c.Name);
    ASSERT_NE(plot, nullptr) << c.Name;
    EXPECT_EQ(plot->SAP_10_Data()->SAP10_Version, c.Is10_3 ? SAP_10_3 : SAP_10_2);
    xml[c.Name] = XmlOf(*plot);
    houseType[c.Name] = plot->HouseType();
  }

  const QString first = FDir.filePath("New.QDP10"), second = FDir.filePath("Again.QDP10");
  FChooser.Files << first;
  Act("actSaveAs")->trigger();
  ASSERT_FALSE(CurrentProject->Dirty()) << FPrompts.Texts().join('\n').toStdString();
  FChooser.Files << first;
  Act("actOpen")->trigger();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TSAP_10_Dwelling *again = Dwelling(c.Name);
    ASSERT_NE(again, nullptr) << FPrompts.Texts().join('\n').toStdString();
    EXPECT_EQ(again->HouseType(), houseType[c.Name]);
    EXPECT_EQ(FirstDifference(XmlOf(*again), xml[c.Name]), "");
  }

  FChooser.Files << second;
  Act("actSaveAs")->trigger();
  ASSERT_FALSE(CurrentProject->Dirty()) << FPrompts.Texts().join('\n').toStdString();
  EXPECT_EQ(FirstDifference(QString::fromUtf8(Read(second)), QString::fromUtf8(Read(first))), "");
}

} // namespace
