// SAP 2009/2012 dwellings read from a project file and calculated whole (companions, measures
// and validation): the same results on a second calculation and after the project is saved and
// reopened. The fixture is rewritten from the dwellings below with VUV_WRITE_GOLDEN set.
#include "../legacysap/V99InstalledHeatingTables.h"
#include "../legacysap/V99WorksheetDwellings.h"
#include "ProjectTestEnv.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uRecalcV99.h"
#include "uUvalueAndSAPProject.h"
#include "uV99Rating.h"
#include "uV99Results.h"

#include <array>
#include <memory>

namespace {

// The figures compared between calculations.
struct TV99Figures {
  double SAP = 0, EI = 0, TER = 0, DER = 0, FEE = 0, TFEE = 0;
  std::array<QString, 12> Descriptions, EnergyStars, EnvironmentStars;
  // Compares the doubles exactly, with no tolerance, so a difference in the last bit already
  // counts as a changed result.
  bool operator==(const TV99Figures &) const = default;
};

// Reads the results out of a dwelling on which RecalcV99 has already run. A figure added to
// TV99Figures has to be filled here too, or it stays 0 on both sides and compares equal.
TV99Figures FiguresOf(TSAP_V99_Dwelling &D) {
  TV99Figures f;
  f.SAP = getV99SAPvalue(D);
  f.EI = getEIValue(D);
  f.TER = getTCER(D);
  f.DER = getDCER(D);
  f.FEE = D.ActualFEE;
  f.TFEE = D.TFEE;
  const TSAP_Data &r = *D.RattingsSAP_V99_Dwelling->GetSAP_Data();
  f.Descriptions = r.Page3TableCol2Strs;
  f.EnergyStars = r.Page3TableCol3Strs;
  f.EnvironmentStars = r.Page3TableCol4Strs;
  return f;
}

// Shows the figures when a comparison fails and feeds PrintToString in the test. Of the three text
// arrays only Descriptions[4] is printed, and the numbers have the stream's default six digits, so
// two unequal results can look alike in a message.
std::ostream &operator<<(std::ostream &os, const TV99Figures &f) {
  return os << "SAP " << f.SAP << " EI " << f.EI << " TER " << f.TER << " DER " << f.DER << " FEE "
            << f.FEE << " TFEE " << f.TFEE << " heating " << f.Descriptions[4].toStdString();
}

// The installed tables with the rows of the two fixture systems.
void InstallHeatingRows() {
  InstallV99HeatingTables(vuvtest::DataDir(),
                          {MakeElectricStorageFlat, MakeSemiDetachedGasCombiWithPump});
}

std::unique_ptr<TSAP_V99_Dwelling> NewDwelling(const QString &Description) {
  auto d = std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes);
  d->BuildingDescription = Description;
  // The same day as ApplicationDate below, once as text and once as a date; change them together.
  d->BuildingProjectDate = QStringLiteral("1 May 2013");
  d->GetSAP_Data()->ApplicationDate = EncodeDate(2013, 5, 1);
  d->XMLSAPDataTypeInt = 1;
  return d;
}

// The four dwellings of the fixture, in the order the project lists them.
void AddFixtureDwellings(TUvalueAndSAPProject &P) {
  auto semi = NewDwelling(QStringLiteral("A gas-combi semi"));
  MakeSemiDetachedGasCombiWithPump(*semi);
  semi->SetHouseType(QStringLiteral("Semi-detached house"));
  semi->Country = id_England;
  // Ownership passes to the project and semi is null afterwards, so the dwelling has to be
  // complete by this line.
  P.AddBuilding(std::move(semi));

  auto flat = NewDwelling(QStringLiteral("B electric-storage flat"));
  MakeElectricStorageFlat(*flat);
  flat->SetHouseType(QStringLiteral("Ground-floor flat"));
  flat->Country = id_England;
  P.AddBuilding(std::move(flat));

  // two main systems: the combi heats 60 %, storage heaters the rest
  auto scottish = NewDwelling(QStringLiteral("C Scottish house with two main systems"));
  MakeSemiDetachedGasCombiWithPump(*scottish);
  scottish->SetHouseType(QStringLiteral("Semi-detached house"));
  scottish->Country = id_Scotland;
  scottish->LocationInCountry = 4;
  scottish->SetAB(AB_SecondMainHeatingSystem, true);
  scottish->SetAR(AR_FirstMainSystemShare, 0.6);
  // The second heating system is described by a dwelling of its own, reached through the first. It
  // does not come from NewDwelling, so its country and data type are set by hand below.
  TSAP_V99_Dwelling &second = *scottish->SecondMainHeatingSAP_V99_Dwelling;
  MakeElectricStorageFlat(second);
  second.Country = id_Scotland;
  second.XMLSAPDataTypeInt = 1;
  P.AddBuilding(std::move(scottish));

  auto ni = NewDwelling(QStringLiteral("D Northern Ireland house"));
  MakeSemiDetachedGasCombiWithPump(*ni);
  ni->SetHouseType(QStringLiteral("Semi-detached house"));
  ni->Country = id_NortherIreland;
  ni->LocationInCountry = 10;
  P.AddBuilding(std::move(ni));
  InstallHeatingRows();
}

class ProjectV99Calculation : public TProjectTestEnv {
protected:
  void SetUp() override {
    TProjectTestEnv::SetUp();
    RegisterUnitInUseFactors(*Services);
    FAnomalies = std::make_unique<TSingletonRef<TAnomaliesSingle>>();
  }
  void TearDown() override {
    // The projects are locals of the test body and already destroyed here, so the pointer to the
    // last one must not outlive the test.
    CurrentProject = nullptr;
    FAnomalies.reset();
    // These tables are shared by the whole program; emptying them keeps the installed rows from
    // reaching later tests.
    HeatingSystems2012Table.fill({});
    HeatingControls2012Table.fill({});
    TProjectTestEnv::TearDown();
  }
  static TSAP_V99_Dwelling &Dwelling(TUvalueAndSAPProject &P, int i) {
    auto *d = dynamic_cast<TSAP_V99_Dwelling *>(P.Building(i));
    if (!d)
      throw std::logic_error("not a SAP 2009/2012 dwelling");
    return *d;
  }
  int Load(TUvalueAndSAPProject &P, const QString &Path) {
    CurrentProject = &P;
    return P.loadProjectFile(Path, false, QString(), false);
  }

  TV99ServicesScope Services;
  std::unique_ptr<TSingletonRef<TAnomaliesSingle>> FAnomalies;
};

TEST_F(ProjectV99Calculation, FourDwellingsCalculateAlikeAgainAndAfterSavingAndReopening) {
  const QString fixture = Fixture(QStringLiteral("sap2012_four_dwellings.QDP10"));
  // Writing the fixture does not end the test: the new file is loaded and checked in the same run.
  // The project made here dies with the block, and Load then makes p the current one.
  if (qEnvironmentVariableIsSet("VUV_WRITE_GOLDEN")) {
    TUvalueAndSAPProject made;
    CurrentProject = &made;
    AddFixtureDwellings(made);
    ASSERT_EQ(made.saveProjectFile(fixture), 0) << Prompts.Texts().join("\n").toStdString();
  }
  // Repeated here because a normal run skips the block above, and AddFixtureDwellings with it.
  InstallHeatingRows();
  TUvalueAndSAPProject p;
  ASSERT_EQ(Load(p, fixture), 0) << Prompts.Texts().join("\n").toStdString();
  ASSERT_EQ(p.BuildingCount(), 4);

  std::array<TV99Figures, 4> first;
  for (int i = 0; i < 4; ++i) {
    TSAP_V99_Dwelling &d = Dwelling(p, i);
    SCOPED_TRACE(d.BuildingDescription.toStdString());
    CALCULATE_OVER_INSTALLED_TABLES(RecalcV99(d, {}));
    first[i] = FiguresOf(d);
    RecordProperty(d.BuildingDescription.toStdString(), ::testing::PrintToString(first[i]));
    // Equality alone would also hold for results that stayed at 0 each time, so these lower limits
    // prove that something was calculated.
    EXPECT_GT(first[i].SAP, 1);
    EXPECT_GT(first[i].DER, 0);
    EXPECT_GT(first[i].FEE, 0);
    EXPECT_FALSE(first[i].Descriptions[4].isEmpty()) << "the main heating row";
    ASSERT_NO_THROW(RecalcV99(d, {}));
    EXPECT_EQ(FiguresOf(d), first[i]) << "a second calculation";
  }
  // the target rates of England and Northern Ireland and the Scottish two-system blend
  EXPECT_GT(first[0].TER, 0);
  EXPECT_GT(first[3].TER, 0);
  // Dwellings 0 and 3 are the same gas-combi semi and differ in country and location, so that is
  // where the different target comes from.
  EXPECT_NE(first[0].TER, first[3].TER) << "Northern Ireland has its own target";
  EXPECT_FALSE(Dwelling(p, 2).ComunityHeatingScotishTERBox273Lines.Count() == 0)
      << "the Scottish TER blends the targets of both main systems";

  CurrentProject = &p;
  ASSERT_EQ(p.saveProjectFile(Path(QStringLiteral("again.QDP10"))), 0);
  TUvalueAndSAPProject q;
  ASSERT_EQ(Load(q, Path(QStringLiteral("again.QDP10"))), 0);
  ASSERT_EQ(q.BuildingCount(), 4);
  for (int i = 0; i < 4; ++i) {
    TSAP_V99_Dwelling &d = Dwelling(q, i);
    SCOPED_TRACE(d.BuildingDescription.toStdString());
    // Calculated afresh from what was read back: an input that saving or loading alters is noticed
    // as soon as it moves one of the figures.
    ASSERT_NO_THROW(RecalcV99(d, {}));
    EXPECT_EQ(FiguresOf(d), first[i]) << "after saving and reopening";
  }
}

} // namespace
