/*
 * Builds boiler records from a table tag and one comma-separated line, then checks the fields and
 * efficiencies read from them. The tag selects the layout, so the same cell position means
 * different things under different tags, and the lines here are padded until the cell of interest
 * falls in its place. The last test goes one step further: a boiler names a flue gas heat recovery
 * record, which is fetched through a hook shared by the whole process and therefore has to be
 * reset afterwards.
 */
#include "Sap10ProductRecords.h"
#include "uBoiler2009.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

TEST(TBoiler2009, SolidFuelEfficiencyFromTestPowers) {
  // PrivEfficiency 0, full power 10 in, 6 to water, 1 to room, no part-power data.
  const TBoiler2009 b(u"$121,227"_qs,
                      u"1,2,2012/01/01,M,B,Mo,Q,ID,2000,,15,1,1,1,1,5,10,2,A,0,1,10,6,1,,,,1,1"_qs);
  EXPECT_DOUBLE_EQ(b.PrivEfficiency, 0);
  // Water and room together take 6 + 1 of the 10 put in, or 70 percent; the expected 68.25 is
  // 0.975 times that.
  EXPECT_DOUBLE_EQ(b.getSpaceEfficiency(id_Winter), 68.25);
  // This layout has a status cell in third place, which moves the later cells along by one. Its
  // efficiency is stated in the line and is returned as it stands.
  const TBoiler2009 withPriv(u"$122,224"_qs,
                             u"1,2,0,2012/01/01,M,B,Mo,Q,ID,2000,,15,1,1,1,1,5,10,2,A,72.5"_qs);
  EXPECT_EQ(withPriv.Boiler2009Status, 0);
  EXPECT_DOUBLE_EQ(withPriv.getSpaceEfficiency(id_Summer), 72.5);
}

TEST(TBoiler2009, WarmAirAnswersWinterInEverySeason) {
  QStringList f = {u"1"_qs, u"2"_qs,  u"0"_qs, u"u"_qs,    u"M"_qs,
                   u"B"_qs, u"Mo"_qs, u"Q"_qs, u"2000"_qs, u""_qs};
  // Ten cells and 21 zeros put 77.5 at index 31, the only efficiency in the line that isn't zero.
  for (int i = 0; i < 21; ++i)
    f << u"0"_qs;
  f << u"77.5"_qs;
  const TBoiler2009 b(u"$381,481"_qs, f.join(u','));
  EXPECT_DOUBLE_EQ(b.SAPWinterSeasonalEfficiency, 77.5);
  EXPECT_DOUBLE_EQ(b.getSpaceEfficiency(id_Summer), 77.5);
}

TEST(TBoiler2009, GasBoilerFieldsAndKeepHotPower) {
  QStringList f = {u"10"_qs, u"20"_qs, u"u"_qs,    u"M"_qs, u"B"_qs, u"Mo"_qs,
                   u"Q"_qs,  u"ID"_qs, u"2000"_qs, u""_qs,  u"1"_qs}; // "$104,208": Fuel at 10
  // Pads indexes 11 to 56, so the cell appended next is index 57, the keep-hot power.
  while (f.size() < 57)
    f << u"1"_qs;
  f << u""_qs;
  TBoiler2009 empty(u"$104,208"_qs, f.join(u','));
  EXPECT_EQ(empty.Fuel, 1);
  // A blank power reads as -1, which keeps "not given" distinct from a real 0.
  EXPECT_DOUBLE_EQ(empty.khPower, -1);
  f.last() = u"30"_qs;
  TBoiler2009 thirty(u"$104,208"_qs, f.join(u','));
  EXPECT_DOUBLE_EQ(thirty.khPower, 30);
  EXPECT_EQ(thirty.Boiler2009Status, 0);
}

TEST(TBoiler2009, CogenArraysStartAtOne) {
  // Ends in a comma so that the number of plant size entries can follow as the next cell, with
  // three values for each entry.
  const QString head = u"1,2,0,u,amp,M,B,Mo,Q,2000,,1,1,1,1,0,A,1,1,1,1,1,1,24,0,"_qs;
  const TBoiler2009 two(u"$143,243"_qs, head + u"2,0.5,80,0.1,1.5,85,0.2"_qs);
  EXPECT_EQ(two.AMPVersionNumber, "amp");
  // Two entries make three elements: index 0 is a zero filler and the entries sit at 1 and 2, so
  // 85 from the second group is found at [2]. With a count of 0 the array is empty and lacks even
  // the filler.
  ASSERT_EQ(two.CogenPlantSizeRations.size(), 3u);
  EXPECT_DOUBLE_EQ(two.CogenPlantSizeRations[0], 0);
  EXPECT_DOUBLE_EQ(two.CogenSpaceHeatingEffs[2], 85);
  const TBoiler2009 none(u"$143,243"_qs, head + u"0"_qs);
  EXPECT_TRUE(none.CogenPlantSizeRations.empty());
  const TBoiler2009 storage(u"$391,491"_qs, u"1,2,0,u,M,B,Mo,Q,2000,,1,2,3,4,1"_qs);
  EXPECT_EQ(storage.Fuel, 0);
  EXPECT_EQ(storage.StorageHeaters_HighHeatRetention, 1);
}

TEST(TBoiler2009, IntegralFlueGasHeatRecovery) {
  // Fifteen fixed cells put type, table and index at 15, 16 and 17. Each call makes a new boiler
  // that is gone at the end of its statement.
  auto boiler = [](const char *type, const char *table, const char *index) {
    QStringList f = {u"1"_qs,  u"2"_qs,    u"0"_qs, u"u"_qs, u"M"_qs, u"B"_qs, u"Mo"_qs, u"Q"_qs,
                     u"ID"_qs, u"2000"_qs, u""_qs,  u"1"_qs, u"1"_qs, u"1"_qs, u"1"_qs};
    f << QString::fromLatin1(type) << QString::fromLatin1(table) << QString::fromLatin1(index);
    return std::make_unique<TBoiler2009>(u"$105,210"_qs, f.join(u','));
  };
  EXPECT_TRUE(boiler("1", "313", "7")->zgetHasIntegralFGHRInDatabaseWithSubsiduary());
  // The type is matched as text: " 1" and "01" both denote one, yet neither counts.
  EXPECT_FALSE(boiler(" 1", "313", "7")->getHasIntegralFGHRInDatabase());
  EXPECT_FALSE(boiler("01", "313", "7")->getHasIntegralFGHRInDatabase());
  EXPECT_FALSE(boiler("1", "", "7")->zgetHasIntegralFGHRInDatabaseWithSubsiduary());

  QString asked;
  // The hook captures a local by reference, so it must be removed before this test returns. It
  // answers for index 7 alone; false means no such record.
  SetFindFGHR2009LineHook([&](int index, const QString &table, QString &line) {
    asked = QStringLiteral("%1 %2").arg(table).arg(index);
    if (index != 7)
      return false;
    line = u"7,8,1,2012/01/01,M,Recoup,R7,Q"_qs;
    return true;
  });
  // The index "7.0" reaches the hook as 7, and table "313" as the full tag "$313,413". The caller
  // owns the returned record.
  std::unique_ptr<TFGHR> found(boiler("1", "313", "7.0")->getIntegralFGHRInDatabase());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(asked, "$313,413 7");
  EXPECT_EQ(found->TableStr, "$313,413");
  EXPECT_EQ(found->Model, "R7");
  EXPECT_EQ(boiler("1", "313", "8")->getIntegralFGHRInDatabase(), nullptr);
  // Cleared so that an empty string afterwards proves table 314 was turned down without calling
  // the hook.
  asked.clear();
  EXPECT_EQ(boiler("1", "314", "7")->getIntegralFGHRInDatabase(), nullptr);
  EXPECT_TRUE(asked.isEmpty());
  SetFindFGHR2009LineHook(nullptr);
  EXPECT_EQ(boiler("1", "313", "7")->getIntegralFGHRInDatabase(), nullptr);
}
