/*
 * Builds comma-separated product lines by hand and checks that each record constructor puts the
 * fields where they belong. The header text, such as "$103,206", selects the layout, so similar
 * lines under different headers show how an added field shifts those after it. Many values are
 * numbered by position, so a reader that is off by one gives a visibly wrong number. Missing,
 * empty and unreadable fields are covered as well, since they turn into 0, -1 or empty text
 * depending on the field. The tests read no files and share no state.
 */
#include "OlderProductRecords.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// There is no comma at the end, so a caller adds its own before the next field.
QString Ones(int n) {
  return QStringList(n, u"1"_qs).join(u',');
}

} // namespace

TEST(TBoiler2005, LayoutByTable) {
  // "$103,206": 29 fields between Fuel and Updated.
  QStringList f = {u"10641"_qs, u"1"_qs,  u"Alpha Therm"_qs, u"Alpha"_qs, u"CD32C"_qs,
                   u"Q"_qs,     u"ID"_qs, u"2003"_qs,        u""_qs,      u"2"_qs};
  // Each field after Fuel holds its position counted from 1: Mounting is the 1st, Temp the 25th
  // and khPower the 29th. The two indexes replaced below count from 0, so f[10 + 8] is the 9th.
  for (int i = 0; i < 29; ++i)
    f << QString::number(i + 1);
  f[10 + 8] = u"B"_qs; // Band
  f[10 + 10] = u"92.0"_qs;
  f << u"2011/Sep/06 13:11"_qs;
  const TBoiler2005 gas(u"$103,206"_qs, f.join(u','));
  EXPECT_EQ(gas.Manu, "Alpha Therm");
  EXPECT_EQ(gas.ID, "ID");
  EXPECT_EQ(gas.Fuel, 2);
  EXPECT_EQ(gas.Mounting, 1);
  EXPECT_EQ(gas.Band, "B");
  EXPECT_DOUBLE_EQ(gas.getEfficiencyz(), 92);
  EXPECT_DOUBLE_EQ(gas.Temp, 25);
  EXPECT_DOUBLE_EQ(gas.khPower, 29);
  EXPECT_EQ(gas.Updated, "2011/Sep/06 13:11");

  // A solid-fuel boiler without a seasonal efficiency or part-power outputs: (1 + 0.95) / 2 of
  // the full-power efficiency, 7 / 10.
  const TBoiler2005 solid(u"$121,221"_qs,
                          u"1,2,M,B,Mo,Q,,2007,,20,2,1,1,4.7,4.7,,,,0,2,10,6,1,,,,0,1,0,0,,u"_qs);
  // That comes to 68.25 %.
  EXPECT_DOUBLE_EQ(solid.getEfficiencyz(), 0.7 * 0.975 * 100);
  EXPECT_EQ(solid.Updated, "u");

  // Any other header: the eleventh field is Updated.
  const TBoiler2005 other(u"$999,999"_qs, Ones(10) + u",updated"_qs);
  EXPECT_EQ(other.Updated, "updated");
  // In the gas layout Mounting directly follows Fuel; here that place holds Updated, so Mounting
  // stays 0.
  EXPECT_EQ(other.Mounting, 0);
}

TEST(TBoiler2005, CogenGroupsAToD) {
  QStringList f = {u"40001"_qs, u"5"_qs, u"Baxi"_qs, u"Baxi"_qs, u"Ecogen"_qs, u""_qs,  u""_qs,
                   u"2009"_qs,  u""_qs,  u"1"_qs,    u""_qs,     u"2"_qs,      u"2"_qs, u"24"_qs,
                   u"24"_qs,    u""_qs,  u""_qs,     u"2"_qs,    u"2"_qs,      u"2"_qs};
  // After the 20 leading fields come four groups of eleven, each value being 100 times the group
  // plus the place, both from 0. So 107 is the eighth field of group B and 310 the last of group
  // D; a wrong group start or length would change both.
  for (int g = 0; g < 4; ++g)
    for (int i = 0; i < 11; ++i)
      f << QString::number(g * 100 + i);
  f << u"2014/Dec/10"_qs;
  const TBoiler2005 b(u"$141,241"_qs, f.join(u','));
  // The line contains no -1, so this is the reader's mark for a missing value.
  EXPECT_EQ(b.Maintype, -1);
  EXPECT_DOUBLE_EQ(b.CogenPackagePowerTop, 24);
  EXPECT_EQ(b.CogenSeperateCirculator, 2);
  EXPECT_DOUBLE_EQ(b.A_.CogenPlantSizeRatio, 0);
  EXPECT_DOUBLE_EQ(b.B_.CogenSummerSeasonElecConsumed, 107);
  EXPECT_EQ(b.D_.CogenDaysOfExcessHeating24_16hrs, 310);
  EXPECT_EQ(b.Updated, "2014/Dec/10");
}

TEST(THeatingControl, Table371Format471) {
  const THeatingControl c(u"$371,471"_qs,
                          u"200001,020088,0,2015/Jun/15,Vokera,Vokera,711,ErP V,2014,current,"
                          u"1,2,1,0015,x,,2"_qs);
  EXPECT_EQ(c.Index(), 200001);
  EXPECT_EQ(c.ManuRef(), 20088);
  EXPECT_EQ(c.Model(), "711");
  EXPECT_EQ(c.ControllerType(), 1);
  // The field "0015" is read as hexadecimal, giving 21 and not 15.
  EXPECT_EQ(c.getHeatGeneratorControlRequirementsAsInt(), 0x15);
  EXPECT_DOUBLE_EQ(c.EfficiencyAdjustmentForBoiler(), 0) << "0 on error";
  // An empty field gives -1 here, unlike the unreadable "x" above, which gives 0.
  EXPECT_DOUBLE_EQ(c.HoursHeatingOff(), -1);
  EXPECT_EQ(c.DelayedStart(), 2);
  EXPECT_EQ(c.getSummaryStr(), "Vokera 711 ErP V");
}

TEST(THeatPump2009, PlantSizeBlockRateByRate) {
  // "$361,462": no status and no control capabilities; 32 fields before the air-flow rates.
  const auto line = [](const QString &rates, const QString &block) {
    // Three empty fields follow the rates, then the number of plant size ratios, 2, and then the
    // block, with four fields to each ratio.
    return Ones(32) + u',' + rates + u",,,,2,"_qs + block;
  };
  const THeatPump2009 one(u"$361,462"_qs, line(u"0"_qs, u"0.2,443,0,1500,0.5,386,0,1400"_qs));
  EXPECT_EQ(one.Number_of_plant_size_ratios, 2);
  ASSERT_EQ(one.HeatPumpPlantSizeRatios.size(), 2u) << "0 air-flow rates read as one";
  // Both index levels count from 1 and leave element 0 unused, so two ratios need a size of 3 and
  // one rate a size of 2.
  ASSERT_EQ(one.HeatPumpPlantSizeRatios[1].size(), 3u);
  EXPECT_DOUBLE_EQ(one.HeatPumpSpaceHeatingEffs[1][2], 386);
  EXPECT_DOUBLE_EQ(one.HeatPumpRunningHours[1][1], 1500);
  EXPECT_EQ(one.PlantSizeData, "0.2,443,0,1500,0.5,386,0,1400");

  // Three rates with two ratios each make six entries, numbered in file order. Rate 2, ratio 1 is
  // the third entry, and rate 3, ratio 2 the sixth, whose running hours are 600.
  QStringList block;
  for (int i = 1; i <= 6; ++i)
    block << QString::number(i) << u"300"_qs << u"0"_qs << QString::number(i * 100);
  const THeatPump2009 three(u"$361,462"_qs, line(u"3"_qs, block.join(u',')));
  ASSERT_EQ(three.HeatPumpPlantSizeRatios.size(), 4u);
  EXPECT_DOUBLE_EQ(three.HeatPumpPlantSizeRatios[2][1], 3) << "ratio within rate";
  EXPECT_DOUBLE_EQ(three.HeatPumpRunningHours[3][2], 600);

  // The real files drop the empty last field: it reads as -1.
  const THeatPump2009 shortBlock(u"$361,462"_qs, line(u"1"_qs, u"0.2,443,0,1500,0.5,386,0"_qs));
  EXPECT_DOUBLE_EQ(shortBlock.HeatPumpRunningHours[1][2], -1);

  // "$362,464" adds the status after ManuRef and the control capabilities.
  const THeatPump2009 h464(u"$362,464"_qs, u"100011,020045,7,u,1.01,M,B,Mo"_qs);
  // The line stops at the model, so the constructor must also cope with all later fields being
  // absent.
  EXPECT_EQ(h464.Status, 7);
  EXPECT_EQ(h464.Model, "Mo");
}

TEST(MechanicalVentilation, OlderLayouts) {
  const TCentralMEV_MVHR_2009 t425(u"$321,425"_qs,
                                   u"500002,20002,u,Vent Axia Ltd,Vent Axia,MVDC,,,2012,1,0,2,1,,3,"
                                   u"1,21,H,0.24,,2,29,H,0.18,,3,37,H,0.21"_qs);
  // This layout has no status field, so the flag is 0; under "$323,426" the status stands third
  // and moves the names one place on.
  EXPECT_EQ(t425.CentralMEV_StatusFlag, 0);
  EXPECT_EQ(t425.ManuName, "Vent Axia Ltd");
  EXPECT_EQ(t425.SummerByPass, -1);
  EXPECT_EQ(t425.ExhaustConfigsTested, 3);
  // The count is directly followed by the first configuration. "$323,426" puts the flow rate basis
  // between them, which is why the basis is empty here.
  EXPECT_EQ(t425.TestFlowRatesBasis, "");

  const TCentralMEV_MVHR_2009 t426(u"$323,426"_qs,
                                   u"500002,20002,4,u,M,B,MVDC,,,2012,1,0,2,1,,1,basis,1,21"_qs);
  EXPECT_EQ(t426.CentralMEV_StatusFlag, 4);
  EXPECT_EQ(t426.Model, "MVDC");
  EXPECT_EQ(t426.TestFlowRatesBasis, "basis");

  const TCentralMEV_MVHR t421(u"$321,421"_qs,
                              u"500003,20003,M,B,ES MEV,,2006,2007,1,2,1,1,x,0.3"_qs);
  EXPECT_EQ(t421.DuctingType, 2);
  EXPECT_EQ(t421.ExhaustConfigsTested, 1);

  const TDeCentralMEV_2009 d427(u"$322,427"_qs, u"500017,20004,5,u,M,B,Unity,,2007,,2,2,6"_qs);
  EXPECT_EQ(d427.DeCentralMEV_StatusFlag, 5);
  EXPECT_EQ(d427.ConfigsTested, 6);
  // The same unit without the status field: everything from Updated on stands one place earlier,
  // and the count must still be 6.
  const TDeCentralMEV_2009 d424(u"$322,424"_qs, u"500017,20004,u,M,B,Unity,,2007,,2,2,6"_qs);
  EXPECT_EQ(d424.DeCentralMEV_StatusFlag, 0);
  EXPECT_EQ(d424.Updated, "u");
  EXPECT_EQ(d424.ConfigsTested, 6);
  // This record takes no header, and its line has neither status nor Updated, so the maker comes
  // third.
  const TDeCentralMEV d422(u"500017,20004,M,B,Unity,,2007,,2,1,6"_qs);
  EXPECT_EQ(d422.Model, "Unity");
  EXPECT_EQ(d422.DuctingType, 1);
  EXPECT_EQ(d422.ConfigsTested, 6);
}
