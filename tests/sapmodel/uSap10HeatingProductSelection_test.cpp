// Writing a heating product chosen from the SAP 10 product database into a main heating
// system: what goes into the boiler, heat-pump and FGHRS records and AS[3], AS[6], AS[9],
// AS[13], AS[22], and the integral FGHRS rule with its message.

#include "Sap10ProductRecords.h"
#include "Sap10TablesRegistration.h"
#include "Sap10ValidDwelling.h"
#include "uPromptService.h"
#include "uSap10HeatingProductSelection.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Lines laid out as the SAP 10 product file has them (the test fixture's products, with a
// combi that has an integral FGHRS and a CPSU made from them).
const QString Combi = QStringLiteral(
    "710001,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,Fixture,Combi 30,ErP,47-000-01,2019,"
    "current,1,1,1,2,,,,1,2,1,6.0,>70kW,A,89.5,88.9,87.1,85.0,,,1,,,,,,,,0,,,,,,,,,,,,,,,,,,,0,,,"
    "0F");
// The three empty fields after the 2 become 1, 313 and 723001. The last two lead to the Fghrs
// line, which the fixture's hook serves for table "$313,414".
const QString CombiWithFGHRS = QString(Combi)
                                   .replace("710001,", "710003,")
                                   .replace("current,1,1,1,2,,,,", "current,1,1,1,2,1,313,723001,");
// QString::replace changes nothing when its text is not found and reports nothing, so a change to
// Combi has to keep the pieces searched for here. These constants also have to stay below Combi,
// since they are initialised in the order written. The added 110 and 25 come back as tank volume
// and insulation thickness.
const QString Cpsu =
    QString(Combi)
        .replace("710001,", "710004,")
        .replace("current,1,1,1,2,", "current,1,1,1,3,")
        .replace(",0,,,,,,,,,,,,,,,,,,,0,,,0F", ",0,,,110,,25,,,,,,,,,,,,,,0,,,0F");
const QString Fghrs = QStringLiteral(
    "723001,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,Fixture,FGHRS 1,,2019,current,1,1,"
    "RCSK,0,0,,,,,,,0,,3,1000,0.1,0.2,0.3,0.4,0.5,0.6,3000,1.1,1.2,1.3,1.4,1.5,1.6,5000,2.1,2.2,"
    "2.3,2.4,2.5,2.6");
const QString HeatPump = QStringLiteral(
    "721001,020900,0,2021/Mar/01 10:00,1.01,Fixture Products Ltd,Fixture,Air Source 8,,2019,"
    "current,,1,3,,,39,,1,,,,1,1,200,1.8,1.5,,,,,,,,0F,,,,,,,,,,,0,,8.0,24,,,,,,1,,,,1,0.2,,250,,"
    "0.5,,,250,");
const QString Storage = QStringLiteral("716001,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,"
                                       "Fixture,Storage 1.5,medium,2019,current,12.0,1000,,0.45,1");
// Differs from Storage in index, model, qualifier and last field, so a selection of both shows
// whether each heater gets its own product's values. AS[22] expects true for the first and false
// for this one.
const QString StorageLow = QString(Storage)
                               .replace("716001,", "716002,")
                               .replace("Storage 1.5,medium", "Storage 2.0,low")
                               .replace(",0.45,1", ",0.45,0");

// Stands in for the loaded product tables. It owns the records and hands out plain pointers, so a
// dwelling that keeps such a pointer depends on this object staying alive.
class TFakeProducts : public TSap10HeatingProducts {
public:
  TFakeProducts() {
    for (const QString &line : {Combi, CombiWithFGHRS, Cpsu})
      FBoilers.push_back(std::make_unique<TBoilerSap10>("$105,211", line));
    for (const QString &line : {Storage, StorageLow})
      FBoilers.push_back(std::make_unique<TBoilerSap10>("$391,491", line));
    FHeatPumps.push_back(std::make_unique<THeatPumpSAP10>("$362,465", HeatPump));
  }
  // An empty Table matches a boiler of either table, while the heat-pump lookup below compares the
  // table in every case. No match gives an empty list.
  std::vector<TBoilerSap10 *> Boilers(int Reference, const QString &Table) const override {
    std::vector<TBoilerSap10 *> out;
    for (const auto &b : FBoilers)
      if (b->Index == Reference && (Table.isEmpty() || b->TableStr == Table))
        out.push_back(b.get());
    return out;
  }
  std::vector<THeatPumpSAP10 *> HeatPumps(int Reference, const QString &Table) const override {
    std::vector<THeatPumpSAP10 *> out;
    for (const auto &h : FHeatPumps)
      if (h->Index == Reference && h->TableStr == Table)
        out.push_back(h.get());
    return out;
  }
  QString MakerLine(int) const override { return QString(); }

  // Public so that tests can compare addresses with the loaded records and alter a record's line.
  std::vector<std::unique_ptr<TBoilerSap10>> FBoilers;
  std::vector<std::unique_ptr<THeatPumpSAP10>> FHeatPumps;
};

const QString ReplacedMessage = QStringLiteral(
    "Your selected FGHR system has been replaced by your selected Boiler's integral FGHR system");

class HeatingProductSelection : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterSapTableSeams();
    SetPromptService(&Prompts);
    // The integral FGHRS is looked up by index and table through this hook. Other requests get
    // false, so a wrong index or table taken from the boiler line finds nothing.
    SetFindFGHR2009LineHook([](int Index, const QString &Table, QString &Line) {
      if (Index != 723001 || Table != QLatin1String("$313,414"))
        return false;
      Line = Fghrs;
      return true;
    });
  }
  void TearDown() override {
    // Hook and prompt service are set outside the fixture, and the service points at a member of
    // it, so both are cleared before that member goes.
    SetFindFGHR2009LineHook(nullptr);
    SetPromptService(nullptr);
  }
  TSap10HeatingProductOutcome Choose(const QString &Table, const QString &Reference,
                                     const QStringList &Heaters = {}) {
    return ApplyHeatingProductChoice(D(), {Table, Reference, Heaters}, Products);
  }
  // An FGHRS chosen by the user before, integral-only or not.
  void GiveOwnFGHRS(int IntegralOnly) {
    auto *own = new TFGHR("$313,414", Fghrs);
    own->IntegralOnly = IntegralOnly;
    TFGHR *old = D().GetFGHRSystem();
    // The old record is taken out first and then deleted only if the dwelling no longer returns
    // it, so a record still in use is not freed.
    D().SetFGHRSystem(nullptr);
    if (old != D().GetFGHRSystem())
      delete old;
    D().SetFGHRSystem(own);
    // AS[6] holds the line of the same unit, and it has to agree with the record because the tests
    // read both.
    D().SetAS(6, Fghrs);
  }
  // Counts exact matches of the text, so other prompts raised by a choice do not disturb the
  // result.
  int Replacements() const { return int(Prompts.Texts().count(ReplacedMessage)); }

  TSAP_10_Dwelling &D() { return Valid.D(); }
  TRecordingPromptService Prompts;
  TValidSap10Dwelling Valid;
  TFakeProducts Products;
};

TEST_F(HeatingProductSelection, StorageHeatersAreStoredAsQuantityReferenceAndRetention) {
  // A heater comes in as quantity, reference, brand and model. The second one carries "x" and "y",
  // yet the texts below show the real product, so brand and model are taken from the product found
  // by reference.
  const auto out = Choose("$391,491", "716001", {"3|716001|Fixture|Storage 1.5", "1|716002|x|y"});
  // Heaters are separated by the character 0x00AC and their fields by '|'.
  EXPECT_EQ(D().getAS(22), QString("3|716001|true") + QChar(0x00AC) + "1|716002|false");
  EXPECT_EQ(out.SelectedBoilerText, "3 x Fixture Storage 1.5 medium / 1 x Fixture Storage 2.0 low");
  EXPECT_EQ(out.SelectedBoilerHint, "3 x Fixture Storage 1.5 medium\n1 x Fixture Storage 2.0 low");
  // Read back as the picker lists them, with the brand and model of the products.
  EXPECT_EQ(StoredStorageHeaterLines(D(), Products),
            QStringList({"3|716001|Fixture|Storage 1.5", "1|716002|Fixture|Storage 2.0"}));
  // A heater whose product is no longer loaded is left out.
  D().SetAS(22, QString("2|999999|true") + QChar(0x00AC) + " " + QChar(0x00AC) + "1|716002|false");
  // The stored text also has an entry of a single space between the separators, and it adds no
  // line either.
  EXPECT_EQ(StoredStorageHeaterLines(D(), Products), QStringList({"1|716002|Fixture|Storage 2.0"}));
}

TEST_F(HeatingProductSelection, ABoilerReplacesTheHeatPumpAndTheStorageHeaters) {
  // Storage heaters and a heat pump are put in first, so that the empty AS[22] and the null heat
  // pump below show that the choice cleared them.
  D().SetAS(22, "2|716001|true");
  D().SetHeatPump(Products.FHeatPumps[0].get());
  const auto out = Choose("$105,211", "710001");
  ASSERT_NE(D().Boiler, nullptr);
  EXPECT_EQ(D().Boiler->Index, 710001);
  EXPECT_NE(D().Boiler, Products.FBoilers[0].get()) << "the dwelling owns a copy";
  EXPECT_EQ(D().getAS(3), Combi);
  EXPECT_EQ(D().getAS(9), "$105,211");
  EXPECT_EQ(D().getAS(22), "");
  EXPECT_EQ(D().HeatPump(), nullptr);
  EXPECT_TRUE(out.FromDatabase);
  EXPECT_EQ(out.HotWaterSource, id_HotWaterCombiBoiler);
  EXPECT_EQ(out.CombiType, id_CombiBoilerTypeInstantCombi);
  EXPECT_EQ(out.FGHRS, TSap10FGHRSChange::Unchanged);
  EXPECT_EQ(Replacements(), 0);
}

TEST_F(HeatingProductSelection, ACpsuSetsTheWaterPageFromItsStore) {
  const auto out = Choose("$105,211", "710004");
  EXPECT_EQ(out.HotWaterSource, id_HotWaterCPSU);
  // These are the 110 and 25 written into the Cpsu line.
  EXPECT_DOUBLE_EQ(out.TankVolume, 110);
  EXPECT_DOUBLE_EQ(out.InsulationThickness, 25);
}

TEST_F(HeatingProductSelection, AHeatPumpKeepsTheBoilerRecord) {
  Choose("$105,211", "710001");
  // The address is kept to show that choosing a heat pump leaves the very same boiler object in
  // place, not an equal copy.
  TBoilerSap10 *boiler = D().Boiler;
  const auto out = Choose("$362,465", "721001");
  // Unlike the boiler, the heat pump is not copied, so the product list has to outlive the
  // dwelling's use of it.
  EXPECT_EQ(D().HeatPump(), Products.FHeatPumps[0].get()) << "the loaded record, not a copy";
  EXPECT_EQ(D().getAS(13), HeatPump);
  EXPECT_EQ(D().Boiler, boiler);
  // Brand, model and qualifier are joined with spaces; the qualifier of this product is empty,
  // which leaves the space at the end.
  EXPECT_EQ(out.SelectedBoilerText, "Fixture Air Source 8 ");
  EXPECT_FALSE(out.FromDatabase);
  EXPECT_EQ(out.WaterHeatingOnly, Products.FHeatPumps[0]->ServiceProvision == 4);
}

TEST_F(HeatingProductSelection, AReferenceThatIsNotANumberOnlyClearsTheHeatPump) {
  D().SetHeatPump(Products.FHeatPumps[0].get());
  // Heat pump and storage heaters are both present beforehand: the empty reference clears the two
  // but does not touch the boiler.
  D().SetAS(22, "1|716001|true");
  TBoilerSap10 *boiler = D().Boiler;
  Choose("$105,211", "");
  EXPECT_EQ(D().HeatPump(), nullptr);
  EXPECT_EQ(D().Boiler, boiler);
  EXPECT_EQ(D().getAS(22), "");
}

// The integral FGHRS rule: which FGHRS the system has before, and what it has after.
struct TIntegralCase {
  const char *Name;
  // The value is applied after the Fghrs line has been read, so the user's unit has the same index
  // as the integral one and may differ from it in this field.
  int OwnFGHRS;       // -1 none, else its integral-only value
  bool FirstIntegral; // first choose the combi with the integral unit
  const char *Then;   // then this boiler
  // Counted over the whole test, so where the integral combi is chosen first, the number covers
  // both choices.
  int Messages;
  TSap10FGHRSChange Change;
  bool IntegralAfter;
};

// The message depends on what the user loses. A unit of the user's own that gives way is
// announced, an integral-only one is replaced without a word, and the removal of an integral unit
// is announced with the same text.
const TIntegralCase IntegralCases[] = {
    {"ReplacesAChosenOne", 0, false, "710003", 1, TSap10FGHRSChange::Replaced, true},
    {"ReplacesAnIntegralOnlyOneQuietly", 1, false, "710003", 0, TSap10FGHRSChange::Replaced, true},
    {"RemovedWithABoilerWithout", -1, true, "710001", 1, TSap10FGHRSChange::Removed, false},
    {"OtherBoilersLeaveItAlone", 0, false, "710001", 0, TSap10FGHRSChange::Unchanged, false},
};

class IntegralFGHRS : public HeatingProductSelection,
                      public ::testing::WithParamInterface<TIntegralCase> {};

TEST_P(IntegralFGHRS, FollowsTheBoiler) {
  const TIntegralCase &c = GetParam();
  if (c.OwnFGHRS >= 0)
    GiveOwnFGHRS(c.OwnFGHRS);
  if (c.FirstIntegral)
    Choose("$105,211", "710003");
  // The outcome is that of the last choice; an earlier choice of the integral combi only prepares
  // the state.
  const auto out = Choose("$105,211", c.Then);
  EXPECT_EQ(Replacements(), c.Messages);
  EXPECT_EQ(out.FGHRS, c.Change);
  if (c.IntegralAfter) {
    EXPECT_EQ(D().GetFGHRSystem()->Index, 723001);
    EXPECT_EQ(D().getAS(6), Fghrs);
    EXPECT_EQ(out.FGHRSSummary, D().GetFGHRSystem()->getSummaryStr());
    // The user's unit has the same index and line, so these cannot tell the two apart. In the row
    // that starts with an integral-only value of 1, the 0 here proves that the record was read
    // anew.
    EXPECT_EQ(D().GetFGHRSystem()->IntegralOnly, 0) << "the database's record, not the old one";
  } else if (c.Change == TSap10FGHRSChange::Removed) {
    ASSERT_NE(D().GetFGHRSystem(), nullptr);
    EXPECT_EQ(D().GetFGHRSystem()->Index, 0) << "the blank record";
    EXPECT_EQ(D().getAS(6), "") << "the line would bring the unit back with a copy";
  } else {
    EXPECT_EQ(D().getAS(6), Fghrs) << "the user's FGHRS stays";
  }
}

// The names become part of the test names, so they have to be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, IntegralFGHRS, ::testing::ValuesIn(IntegralCases),
                         [](const auto &Info) { return std::string(Info.param.Name); });

TEST_F(HeatingProductSelection, AProductLineThatDoesNotReadLeavesTheBoiler) {
  Choose("$105,211", "710001");
  TBoilerSap10 *boiler = D().Boiler;
  // The index in the record stays 710001, so the lookup still finds the product and the failure
  // comes from reading its line.
  Products.FBoilers[0]->OriginalStr = "710001,not a number";
  EXPECT_ANY_THROW(Choose("$105,211", "710001"));
  // The new record has to be read before the old one is given up; in the other order a failed read
  // would leave the dwelling without its boiler.
  EXPECT_EQ(D().Boiler, boiler);
  EXPECT_EQ(D().getAS(3), Combi);
}

} // namespace
