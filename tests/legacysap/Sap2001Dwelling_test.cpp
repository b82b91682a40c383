// The SAP 2001 dwelling's copy and result getters (results set directly, engine not run).

#include "Element.h"
#include "OlderGlassElements.h"
#include "OlderProductRecords.h"
#include "uBoilerMakerRecord.h"
#include "uBuilding.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Puts results straight into a dwelling and checks what the getters make of them, then checks what
// Clone copies. Clearing NeedsRecalc makes the getters return the values set by the test; while it
// is set they call the registered engine, or throw std::logic_error when there is none. The engine
// is shared by all dwellings, so a test that registers one has to take it out again.
struct TCalculated : TDwelling {
  TCalculated() { NeedsRecalc = false; }
};

} // namespace

TEST(Sap2001Results, SapRatingLimitsAndRoundsHalvesToEven) {
  // A half goes to the even neighbour: 64.5 gives 64 but 65.5 gives 66. Zero and negative values
  // are lifted to 1.
  const struct {
    double Sap;
    int Rating;
  } cases[] = {{0, 1}, {-4, 1}, {120.5, 120}, {64.5, 64}, {65.5, 66}, {80.2, 80}};
  for (const auto &c : cases) {
    TCalculated d;
    d.ActualSAP = c.Sap;
    EXPECT_EQ(d.getSAPrating(), c.Rating) << c.Sap;
    EXPECT_EQ(d.getSAPratingAsStr(), QString::number(c.Rating)) << c.Sap;
  }
}

TEST(Sap2001Results, CarbonIndexTextsAndRequirement) {
  TCalculated d;
  d.ActualCarbonIndex = 11.3;
  // The rating stops at 10, as a number and as text. In Southern Ireland the text shows the
  // unlimited value with two decimals.
  EXPECT_EQ(d.getCarbonIndexRating(), 10);
  EXPECT_EQ(d.getCarbonIndexRatingAsStr(), "10.0");
  d.Country = id_SoutherIreland;
  EXPECT_EQ(d.getCarbonIndexRatingAsStr(), "11.30");
  d.SI_Box87 = 7.5;
  EXPECT_EQ(d.getRequiredCI(), 7.5);
  d.Country = id_Scotland;
  // The requirement depends on country and fuel: mains gas needs 8.0 in Scotland and 8.3 in
  // England, until the flag set below lowers the latter to 8.0.
  d.PrimeFuelName = QStringLiteral("Gas (mains)");
  EXPECT_EQ(d.getRequiredCIAsString(), "8.0");
  d.Country = id_England;
  EXPECT_EQ(d.getRequiredCIAsString(), "8.3");
  d.PreApril1st2005z = true;
  EXPECT_EQ(d.getRequiredCI(), 8.0);
}

TEST(Sap2001Results, OverallComplianceNeedsOneMethodAndNoOtherFailure) {
  TCalculated d;
  EXPECT_TRUE(d.getOverallCompliance());
  // Two of the three methods fail, but the carbon index still passes, and one is enough.
  d.ElFail = d.TargetFail = true;
  EXPECT_TRUE(d.getOverallCompliance());
  d.CIFail = true;
  EXPECT_FALSE(d.getOverallCompliance());
  // One method passes again, so the failure that follows comes from OtherFail alone.
  d.CIFail = false;
  d.OtherFail = true;
  EXPECT_FALSE(d.getOverallCompliance());
}

TEST(Sap2001Results, GettersRecalculateThroughTheRegisteredEngine) {
  // Takes out any engine left registered, so that the first getter must throw.
  TDwelling::RegisterSap2001Engine({});
  TDwelling d;
  EXPECT_THROW(d.getSAPvalue(), std::logic_error);
  int runs = 0;
  TDwelling::RegisterSap2001Engine([&runs](TDwelling &D, bool) {
    ++runs;
    D.ActualSAP = 70;
    // The engine itself has to clear the flag. If it stayed set, the second getter would run the
    // engine again and runs would be 2.
    D.NeedsRecalc = false;
  });
  EXPECT_EQ(d.getSAPrating(), 70);
  EXPECT_EQ(d.getSAPvalue(), 70);
  EXPECT_EQ(runs, 1);
  // The lambda refers to the local runs, so it must not stay registered after this test returns.
  TDwelling::RegisterSap2001Engine({});
}

TEST(Sap2001Results, HeatPumpAndBoilerSummary) {
  TDwelling d;
  d.PrimeTypeName = QStringLiteral("Ground source heat pump");
  // The type name alone is not enough: the same heat pump in the room group is not counted as one.
  d.PrimeHeatingGroup = id_Wet;
  EXPECT_TRUE(d.isHeatPump());
  d.PrimeHeatingGroup = id_Room;
  EXPECT_FALSE(d.isHeatPump());
  d.Boiler->Efficiency = 78;
  d.BoilerMaker->Name = QStringLiteral("Maker");
  d.Boiler->Manu = QStringLiteral("M");
  d.Boiler->Model = QStringLiteral("X");
  d.Boiler->Quaifier = QStringLiteral("Q");
  d.Boiler->ID = QStringLiteral("7");
  d.Boiler->Index = 3;
  EXPECT_EQ(d.getBoilerSummaryStr(), "Eff 78.00% Maker M X Q 7 3");
}

TEST(Sap2001Clone, CopiesAreNewObjectsWithNewGuidsAndNoResults) {
  TDwelling s;
  s.FloorArea[1] = 60;
  s.VentValues[3] = 4;
  s.PrimeFuelName = QStringLiteral("Gas (mains)");
  s.ActualSAP = 77;
  s.Country = id_Wales;
  // The pointer is kept to show that the copy holds another object.
  auto *wall = new TElement(id_ExposedWall, 0.35, 80, 0, 0, QStringLiteral("Front wall"), 0,
                            QStringLiteral("Cavity"), 0, 0, 0, true, false, QString(), 0, 0, 0,
                            QStringLiteral("G1"), QStringLiteral("L1"));
  wall->GlassCollection->AddObject(QStringLiteral("a"),
                                   new TGlassElementOld(id_DblAir, 2.8, 5, 1, id_S, id_PVCU,
                                                        id_12mm, QStringLiteral("w"), QString(), 0,
                                                        0, 1200, 1000, 0.77, true, id_Window));
  s.GetElementCollection()->AddObject(QStringLiteral("w"), wall);

  TDwelling d;
  d.Clone(s);
  EXPECT_EQ(d.FloorArea[1], 60);
  EXPECT_EQ(d.VentValues[3], 4);
  EXPECT_EQ(d.PrimeFuelName, "Gas (mains)");
  EXPECT_EQ(d.Country, id_Wales);
  // The source has 77 here; results are not copied, only inputs.
  EXPECT_EQ(d.ActualSAP, 0);
  ASSERT_EQ(d.GetElementCollection()->Count(), 1);
  const TElement &e = *d.GetElementCollection()->Objects(0);
  EXPECT_NE(&e, wall);
  // The copy gets a GUID of its own, and the link "L1" is dropped, not carried over.
  EXPECT_NE(e.GUID, "G1");
  EXPECT_FALSE(e.GUID.isEmpty());
  EXPECT_TRUE(e.LinkedGUID.isEmpty());
  EXPECT_EQ(e.Description, "Front wall");
  EXPECT_EQ(e.UvalueFileName, "Cavity");
  ASSERT_EQ(e.GlassCollection->Count(), 1);
  // The collection hands out a base pointer. The cast is null unless the copy kept the derived
  // type along with its extra fields.
  const auto *o = dynamic_cast<const TGlassElementOld *>(e.GlassCollection->Objects(0));
  ASSERT_NE(o, nullptr);
  EXPECT_NE(o, wall->GlassCollection->Objects(0));
  EXPECT_EQ(o->Orientation, id_S);
  EXPECT_EQ(o->GlassSolarAccessFactor, 0.77);
  EXPECT_TRUE(o->ManuDeclaredGlassUvalue);
}
