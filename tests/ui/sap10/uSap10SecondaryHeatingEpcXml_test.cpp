// A dwelling whose secondary heater is chosen on the secondary heating page and whose heat
// network is entered through the community heating frames (heat sources through the
// heat-source dialog, or a network through the picker) has no finding in the secondary
// heating, primary heating or hot water sections, and writes EPC XML that validates against
// its national schema after clean-up.

#include "../../epcxml/EpcFixtureDwellings.h"
#include "../uvalue/UvalueDialogTestHelpers.h"
#include "Sap10HeatNetworksTestFixture.h"
#include "Sap10TablesRegistration.h"
#include "uAnomaliesSingle.h"
#include "uCommunityHeatingHeatSourceSAP10DLG.h"
#include "uCommunityHeatingNetworkSAP10Dlg.h"
#include "uEpcCleanup.h"
#include "uSap10PrimaryHeatingPage.h"
#include "uSap10SecondaryHeatingPage.h"
#include "uframeCommunityHeatingSystem.h"
#include "uframeCommunityHeatngSystemWater.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using uidlgtest::WhenModal;

namespace {

// Runs one test over three cases that pair a way of entering a heat network with a secondary room
// heater. The network lists are filled with known records, the network is entered through the
// space or the water frame, and the heater is then chosen on its page. The finished dwelling is
// validated for findings, written as EPC XML, cleaned up and checked by xmllint against the
// national schema. The choice made here decides which frame and dialog are used and which system
// of the dwelling, _1or3 or _2Only, receives the network.
enum class TNetwork { SpaceAndWaterSources, SpaceAndWaterDatabase, WaterOnlyDatabase };

// SystemCode serves twice: it finds the system name to pick in the combo, and it is the
// Secondary-Heating-Code expected in the XML. A negative FuelCode takes the first fuel offered.
struct TCase {
  const char *Name;
  TNetwork Network;
  const char *SubGroup; // of "Room heaters"
  int SystemCode;
  int FuelCode;
  bool HETAS;
};

const TCase Cases[] = {
    {"SpaceAndWaterSourcesGasFire", TNetwork::SpaceAndWaterSources, "Gas", 609, 1, false},
    {"SpaceAndWaterDatabaseStove", TNetwork::SpaceAndWaterDatabase, "Solid fuel", 633, -1, true},
    {"WaterOnlyDatabasePanelHeaters", TNetwork::WaterOnlyDatabase, "Electric (direct acting)", 691,
     39, false},
};

void Choose(QComboBox *Combo, const QString &Text) {
  const int i = Combo->findText(Text, Qt::MatchExactly);
  // The assertion leaves this helper only, not the calling test, so a missing text is reported and
  // the combo keeps its former choice.
  ASSERT_GE(i, 0) << qPrintable(Text) << " not in " << qPrintable(Combo->objectName());
  Combo->setCurrentIndex(i);
  // Setting the index from code does not emit activated, which Qt reserves for a choice by the
  // user, so it is emitted by hand.
  emit Combo->activated(i);
}

void ChooseItemOfCode(QComboBox *Combo, int Code) {
  // The item data are untyped pointers that must point to a TSap10Fuel. A negative code is tested
  // first, so the first item is then taken without looking at its data. An empty combo ends in the
  // failure below.
  for (int i = 0; i < Combo->count(); ++i)
    if (Code < 0 || static_cast<TSap10Fuel *>(Combo->itemData(i).value<void *>())->Code() == Code) {
      Combo->setCurrentIndex(i);
      emit Combo->activated(i);
      return;
    }
  ADD_FAILURE() << "no item of code " << Code << " in " << qPrintable(Combo->objectName());
}

void EnterSource(TCommunityHeatingHeatSourceSAP10DLG &Dlg, const QString &Kind, int FuelCode,
                 const QString &Fraction, const QString &Efficiency) {
  Choose(Dlg.HeatSourceCB, Kind);
  ChooseItemOfCode(Dlg.FuelCB, FuelCode);
  Dlg.zHeatFractionEC->setText(Fraction);
  Dlg.EfficiencyEC->setText(Efficiency);
  // CHP also generates electricity and so needs two more entries, the power efficiency and the
  // kind of generation. Boilers leave them alone.
  if (Kind == "CHP") {
    Dlg.PowerEfficiencyEC->setText("30");
    Choose(Dlg.CHPElecGenCB, "New CHP, standard.");
  }
}

// Looks through the children of the top-level items. The blank added to the name keeps "Riser A"
// from matching a longer name such as "Riser AB". If nothing matches, the selection stays as it
// was, and the caller's check for a chosen network fails.
void PickSubNetwork(TCommunityHeatingNetworkSAP10Dlg &Dlg, const QString &Name) {
  for (int i = 0; i < Dlg.vtItems->topLevelItemCount(); ++i)
    for (int c = 0; c < Dlg.vtItems->topLevelItem(i)->childCount(); ++c)
      if (Dlg.vtItems->topLevelItem(i)->child(c)->text(0).startsWith(Name + " "))
        Dlg.vtItems->setCurrentItem(Dlg.vtItems->topLevelItem(i)->child(c));
}

class SecondaryHeatingEpcXml : public ::testing::TestWithParam<TCase> {
protected:
  void SetUp() override { RegisterSapTableSeams(); }
};

TEST_P(SecondaryHeatingEpcXml, EnteredOnThePagesValidates) {
  const TCase &c = GetParam();
  VUV_REQUIRE_SHARED("anchors/epc-schema");
  // Looked up before any work is done: without xmllint the test is skipped, but a missing schema
  // file fails it.
  const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
  if (xmllint.isEmpty())
    GTEST_SKIP() << "xmllint not found (Debian package libxml2-utils)";
  const QString xsd = vuvtest::SharedDir() +
                      "/anchors/epc-schema/SAP-Schema-19.1.0/schema/SAP/Templates/SAP-Report.xsd";
  ASSERT_TRUE(QFileInfo::exists(xsd)) << qPrintable(xsd);

  TRecordingPromptService prompts;
  TScopedPromptService scoped(&prompts);
  TEpcFixture f;
  TSAP_10_Data &t = f.Sap10();
  TProductDatabasesSingle &db = *f.Products;
  if (!db.PCDBListsCreated())
    db.CreatePCDBLists();
  // Emptied first so that the picker offers just the three networks added below.
  db.ResetProductLists();
  for (const QString &line :
       {sap10networks::SpaceAndWater, sap10networks::SpaceOnly, sap10networks::WaterOnly})
    ASSERT_TRUE(db.AddProductRecord(*db.ComHeatingNetworkCollectionSAP10(),
                                    TProductRecordClass::TComHeatingNetwork_DB_SAP10,
                                    sap10networks::Table, line));
  // Declared after the fixture, so it runs before the fixture is destroyed, and also when an
  // assertion leaves the test early. The pointers are cleared before the lists they point into.
  struct TForget { // nothing of the dwelling points into the lists once they are emptied
    TSAP_10_Data &T;
    TProductDatabasesSingle &Db;
    ~TForget() {
      T.CommunityHeatingSystem_1or3->SetSubHeatNetwork(nullptr);
      T.CommunityHeatingSystem_2Only->SetSubHeatNetwork(nullptr);
      Db.ResetProductLists();
    }
  } forget{t, db};

  if (c.Network != TNetwork::WaterOnlyDatabase) {
    f.SetHeatingFamily(THeatingFamily::Community);
    t.CommunityHeatingSystem_1or3->Clear(); // entered again below
  } else {
    // The water heating page's part, as the EPC fixture sets a family.
    t.HotWaterSource = id_HotWaterCommunityDHWOnly;
    f.Sap().TankHeater = id_BoilerFeedz;
  }

  // The frames are created after the heating family is set, so that they load the dwelling in its
  // prepared state.
  TframeCommunityHeatingSystem space(nullptr);
  space.SetDwelling(&f.D());
  space.Refresh();
  TframeCommunityHeatngSystemWater water(nullptr);
  water.SetDwelling(&f.D());
  water.TransferData(1);
  switch (c.Network) {
  case TNetwork::SpaceAndWaterSources:
    QTest::mouseClick(space.rbSpaceAndHeating, Qt::LeftButton);
    // Queued before the click that opens the modal dialog. The CHP supplies 0.6 of the heat and
    // the boilers below 0.4, together the whole of it.
    WhenModal<TCommunityHeatingHeatSourceSAP10DLG>(
        [](TCommunityHeatingHeatSourceSAP10DLG &d) { EnterSource(d, "CHP", 51, "0.6", "50"); });
    QTest::mouseClick(space.NewBT, Qt::LeftButton);
    WhenModal<TCommunityHeatingHeatSourceSAP10DLG>(
        [](TCommunityHeatingHeatSourceSAP10DLG &d) { EnterSource(d, "Boilers", 51, "0.4", "90"); });
    QTest::mouseClick(space.NewBT, Qt::LeftButton);
    // The recorded prompts are printed on failure, since a source refused by the dialog would
    // leave the list short.
    ASSERT_EQ(t.CommunityHeatingSystem_1or3->HeatSources().size(), 2u)
        << qPrintable(prompts.Texts().join('\n'));
    space.ComunityHeatDistSystemCB->setCurrentIndex(2); // "Calculated"
    space.ComunityHeatDistSystemCalculatedValueEC->setText("1.5");
    space.PulldownDistribution(f.D());
    break;
  case TNetwork::SpaceAndWaterDatabase:
    WhenModal<TCommunityHeatingNetworkSAP10Dlg>(
        [](TCommunityHeatingNetworkSAP10Dlg &d) { PickSubNetwork(d, "Main network"); });
    QTest::mouseClick(space.DataBaseBT, Qt::LeftButton);
    ASSERT_NE(t.CommunityHeatingSystem_1or3->SubHeatNetwork(), nullptr);
    EXPECT_EQ(t.HotWaterSource, id_HotWaterCommunityHeating);
    space.ComunityHeatDistSystemCB->setCurrentIndex(0);
    space.PulldownDistribution(f.D());
    break;
  case TNetwork::WaterOnlyDatabase:
    WhenModal<TCommunityHeatingNetworkSAP10Dlg>(
        [](TCommunityHeatingNetworkSAP10Dlg &d) { PickSubNetwork(d, "Riser A"); });
    QTest::mouseClick(water.DataBaseBT, Qt::LeftButton);
    // A network for hot water only is kept in a system of its own, apart from the one the space
    // frame fills.
    ASSERT_NE(t.CommunityHeatingSystem_2Only->SubHeatNetwork(), nullptr);
    water.DHWOnlyComunityHeatDistSystemCB->setCurrentIndex(0);
    water.TransferData(2);
    break;
  }

  TSap10SecondaryHeatingPage page(nullptr);
  page.SetDwelling(&f.D());
  page.TransferData(1);
  // Chosen from the widest combo to the narrowest. Each choice is announced to the page before a
  // text is looked up in the next combo.
  Choose(page.SecondSpaceHeatingGroupCB, "Room heaters");
  Choose(page.secondSpaceHeatingSubGroupCB, c.SubGroup);
  // The display name comes from the heating table, so the case needs only the code. The code must
  // exist in the room heaters group, because the result is used without a null check.
  Choose(page.SecondSpaceHeatingSystemCB,
         f.Heating->FindHeatingSystem(c.SystemCode, TSAPHeatingSystemGroup::id_RoomHeaters)
             ->SystemName());
  ChooseItemOfCode(page.SecondSpaceHeatingFuelCB, c.FuelCode);
  if (c.HETAS)
    QTest::mouseClick(page.isHETASSecondSolidFuelRoomHeaterCB, Qt::LeftButton);
  page.TransferData(2);
  EXPECT_EQ(t.GetSecondHeatingSystem()->XMLSystemCode(), c.SystemCode);
  EXPECT_EQ(f.Sap().isHETASSecondSolidFuelRoomHeater, c.HETAS);

  TSingletonRef<TAnomaliesSingle> anomalies;
  anomalies->SetSAP_10_Dwelling(&f.D());
  anomalies->Validate();
  // The singleton outlives this test, so it must not keep the local dwelling. The findings of the
  // validation remain and are read afterwards.
  anomalies->SetSAP_10_Dwelling(nullptr);
  // Hot water findings count only if their title contains "ommunity", which matches the word with
  // a capital or a small first letter.
  QStringList findings;
  // The community checks of the hot water section; its tank checks are the water page's.
  for (const auto &section : anomalies->AnomalyGroups())
    for (const auto &item : section->Anomalies())
      if (section->Section() == id_DlgSecondHeating || section->Section() == id_DlgPrimeHeating ||
          (section->Section() == id_DlgHotWater && item->Title().contains(u"ommunity")))
        findings << section->SectionName() + ": " + item->Title();
  EXPECT_TRUE(findings.isEmpty()) << qPrintable(findings.join('\n'));

  const QString xml = f.Text();
  EXPECT_EQ(FirstValue(xml, "Secondary-Heating-Code"), QString::number(c.SystemCode));
  if (c.Network == TNetwork::SpaceAndWaterSources) {
    EXPECT_EQ(FirstValue(xml, "Community-Heating-Use"), "3");
    EXPECT_EQ(FirstValue(xml, "CHP-Electricity-Generation"), "83");
  } else {
    // The sub-network picked above decides the number: "Riser A" is 722003 and "Main network"
    // 722001.
    EXPECT_EQ(FirstValue(xml, "Heat-Network-Index-Number"),
              c.Network == TNetwork::WaterOnlyDatabase ? "722003" : "722001");
  }
  const QString cleaned = TEpcCleanup(xml).GetUpdatedXML();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QString::fromLatin1(c.Name) + ".xml");
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(cleaned.toUtf8());
  // Closing flushes the text to disk before xmllint, a separate process, opens the file.
  out.close();
  QProcess lint;
  lint.start(xmllint, {"--noout", "--schema", xsd, file});
  // Waits at most 60 seconds; this also fails if the process could not be started.
  ASSERT_TRUE(lint.waitForFinished(60000));
  const QStringList errors = QString::fromUtf8(lint.readAllStandardError()).split('\n');
  // xmllint returns 0 only for a document that matches the schema. The message is cut to the first
  // eight lines of its output.
  EXPECT_EQ(lint.exitCode(), 0) << errors.mid(0, 8).join('\n').toStdString();
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Networks, SecondaryHeatingEpcXml, ::testing::ValuesIn(Cases),
                         [](const auto &Info) { return std::string(Info.param.Name); });

} // namespace
