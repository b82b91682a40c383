// A dwelling whose main heating is chosen through the primary heating page writes EPC XML that
// validates against its national schema after clean-up: one case per heating family, the
// products of the two families "from the product database" taken from the SAP 10 test
// fixture through the model (the product picker comes later).

#include "../../epcxml/EpcFixtureDwellings.h"
#include "../../epcxml/EpcSchemaValidation.h"
#include "Sap10ProductRecords.h"
#include "Sap10TablesRegistration.h"
#include "uEpcCleanup.h"
#include "uProductsDatabaseParser.h"
#include "uSap10PrimaryHeatingPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

enum class TFamily {
  GasCombiFromDatabase,
  OilRegular,
  ElectricStorage,
  HeatPumpFromDatabase,
  Community
};

struct TFamilyCase {
  const char *Name;
  TFamily Family;
  const char *Group;
  const char *SubGroup; // empty: the group's only sub-group, or none shown
  const char *System;   // empty: none shown
  int FuelCode;         // -1: no fuel list
  const char *Category; // Main-Heating-Category written
  const char *Element;  // an element of Main-Heating that names the choice, and its value
  const char *Value;
};

const TFamilyCase Cases[] = {
    {"GasCombiFromDatabase", TFamily::GasCombiFromDatabase,
     "Boiler systems with radiators or underfloor heating",
     "Gas boilers (including LPG) 1998 or later", "Condensing combi with automatic ignition", 1,
     "2", "Main-Heating-Index-Number", "710001"},
    {"OilRegular", TFamily::OilRegular, "Boiler systems with radiators or underfloor heating",
     "Liquid fuel boilers", "Condensing", 4, "2", "Main-Heating-Code", "127"},
    {"ElectricStorage", TFamily::ElectricStorage, "Electric storage heaters", "Off-peak tariff",
     "Slimline storage heaters", 39, "7", "Main-Heating-Code", "402"},
    {"HeatPumpFromDatabase", TFamily::HeatPumpFromDatabase,
     "Heat pumps with radiators or underfloor heating", "Electric",
     "Air source heat pump in other cases", 39, "4", "Main-Heating-Index-Number", "721001"},
    {"Community", TFamily::Community, "Community heating systems", "", "", -1, "6",
     "Main-Heating-Code", "302"},
};

void Choose(QComboBox *Combo, const QString &Text) {
  const int i = Combo->findText(Text, Qt::MatchExactly);
  ASSERT_GE(i, 0) << qPrintable(Text) << " not in " << qPrintable(Combo->objectName());
  Combo->setCurrentIndex(i);
  emit Combo->activated(i);
}

void ChooseFuel(QComboBox *Combo, int Code) {
  for (int i = 0; i < Combo->count(); ++i)
    if (static_cast<TSap10Fuel *>(Combo->itemData(i).value<void *>())->Code() == Code) {
      Combo->setCurrentIndex(i);
      emit Combo->activated(i);
      return;
    }
  ADD_FAILURE() << "no fuel of code " << Code << " in " << qPrintable(Combo->objectName());
}

// The line of the product in the SAP 10 product file fixture, under its table header.
QString FixtureLine(const QString &Table, const QString &Reference) {
  const QStringList lines =
      ReadPcdFileLines(vuvtest::TestsDir() + "/productdb/fixtures/pcdb10.dat");
  bool inTable = false;
  for (const QString &line : lines) {
    if (line.startsWith('$'))
      inTable = line.section(',', 0, 1) == Table;
    else if (inTable && line.startsWith(Reference + ','))
      return line;
  }
  ADD_FAILURE() << "no product " << qPrintable(Reference) << " in " << qPrintable(Table);
  return QString();
}

class PrimaryHeatingEpcXml : public ::testing::TestWithParam<TFamilyCase> {
protected:
  void SetUp() override { RegisterSapTableSeams(); }
};

TEST_P(PrimaryHeatingEpcXml, ChosenOnThePageValidates) {
  const TFamilyCase &c = GetParam();
  VUV_REQUIRE_EPC_SCHEMA("SAP-Schema-19.1.0");

  TRecordingPromptService prompts;
  TScopedPromptService scoped(&prompts);
  TEpcFixture f;
  TSAP_10_Data &t = f.Sap10();
  TSAP_Data &s = f.Sap();
  // Hot water and the rest of the family as the EPC fixture sets them; the main heating is
  // then emptied and chosen again on the page.
  switch (c.Family) {
  case TFamily::GasCombiFromDatabase:
    break;
  case TFamily::OilRegular:
  case TFamily::HeatPumpFromDatabase:
    f.SetHeatingFamily(THeatingFamily::HeatPump);
    break;
  case TFamily::ElectricStorage:
    f.SetHeatingFamily(THeatingFamily::StorageHeaters);
    break;
  case TFamily::Community:
    f.SetHeatingFamily(THeatingFamily::Community);
    break;
  }
  t.SetPrimeHeatingGroup(nullptr);
  t.SetPrimeHeatingSystem(nullptr);
  t.SetPrimeFuel(nullptr);
  t.PrimControlType = nullptr;

  TSap10PrimaryHeatingPage page(nullptr);
  page.SetDwelling(&f.D());
  page.TransferData(1);
  Choose(page.PrimSpaceHeatingGroupCB, c.Group);
  if (*c.SubGroup)
    Choose(page.PrimSpaceHeatingSubGroupCB, c.SubGroup);
  if (*c.System)
    Choose(page.PrimSpaceHeatingSystemCB, c.System);
  if (c.FuelCode >= 0)
    ChooseFuel(page.PrimSpaceHeatingFuelCB, c.FuelCode);
  if (page.PrimSpaceHeatingComtrolsCB->count() > 0)
    Choose(page.PrimSpaceHeatingComtrolsCB,
           page.PrimSpaceHeatingComtrolsCB->itemText(page.PrimSpaceHeatingComtrolsCB->count() - 1));

  std::unique_ptr<THeatPumpSAP10> heatPump;
  switch (c.Family) {
  case TFamily::GasCombiFromDatabase: {
    page.zSelectBoilerRB->click();
    // The product the picker would have chosen, through the model.
    const QString line = FixtureLine("$105,211", "710001");
    delete f.D().Boiler;
    f.D().Boiler = new TBoilerSap10("$105,211", line);
    f.D().SetAS(3, line);
    f.D().SetAS(9, "$105,211");
    page.RadiatorsRB->click();
    page.HeatDistributionEC->setText("1");
    break;
  }
  case TFamily::OilRegular:
    page.UseDefaultSEDBUKRB->click();
    page.FlueRoomSealedRB->click();
    page.DraughtFannedRB->click();
    page.RadiatorsRB->click();
    page.HeatDistributionEC->setText("1");
    break;
  case TFamily::HeatPumpFromDatabase: {
    page.zSelectBoilerRB->click();
    heatPump = std::make_unique<THeatPumpSAP10>("$362,465", FixtureLine("$362,465", "721001"));
    f.D().SetHeatPump(heatPump.get());
    f.D().SetAS(13, heatPump->OriginalStr);
    page.UnderfloorScreedRB->click();
    page.HeatDistributionEC->setText("1");
    break;
  }
  case TFamily::ElectricStorage:
  case TFamily::Community:
    break;
  }
  page.CheckFields();
  page.TransferData(2);

  ASSERT_NE(t.PrimeHeatingGroup(), nullptr);
  EXPECT_EQ(t.PrimeHeatingGroup()->HeatingGroupName(), c.Group);
  if (*c.System) {
    EXPECT_EQ(t.GetPrimeHeatingSystem()->SystemName(), c.System);
  }
  if (c.FuelCode >= 0) {
    EXPECT_EQ(t.PrimeFuel()->Code(), c.FuelCode);
  }
  if (c.Family == TFamily::GasCombiFromDatabase || c.Family == TFamily::HeatPumpFromDatabase) {
    EXPECT_EQ(t.SourceOfBoilerEff, id_FromDatabaseSourceOfBoilerEffs);
  }
  if (c.Family == TFamily::OilRegular) {
    EXPECT_EQ(s.zFlueTypeV98, id_RoomSealedFlueType);
  }

  const QString xml = f.Text();
  const QString &section = xml; // main heating 1 comes first
  EXPECT_EQ(FirstValue(section, "Main-Heating-Category"), c.Category);
  EXPECT_EQ(FirstValue(section, c.Element), c.Value);
  if (c.FuelCode >= 0) {
    EXPECT_EQ(FirstValue(section, "Main-Fuel-Type"), QString::number(c.FuelCode));
  }
  const QString cleaned = TEpcCleanup(xml).GetUpdatedXML();
  f.D().SetHeatPump(nullptr);
  EXPECT_EQ(vuvtest::EpcSchemaErrors(cleaned, "SAP-Schema-19.1.0", c.Name), QString());
}

INSTANTIATE_TEST_SUITE_P(Families, PrimaryHeatingEpcXml, ::testing::ValuesIn(Cases),
                         [](const auto &Info) { return std::string(Info.param.Name); });

} // namespace
