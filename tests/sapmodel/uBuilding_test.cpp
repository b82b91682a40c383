/*
 * Exercises the SAP 10 dwelling from construction through its numbered value store, cloning,
 * naming, thermal bridges and product queries. The fixture registers functions that create and
 * free two small record classes, and the dwelling obtains those records through them. A shared
 * counter follows each creation and release, and it must be back at zero once the test's own
 * dwellings have gone out of scope. A recording prompt service takes the messages, so a test can
 * compare their text or show that there were none. Two descendants log the setter calls made
 * during construction, which shows that the defaults pass through virtual overrides.
 */
#include "uBuilding.h"
#include "uPromptService.h"
#include "uQelSingle.h"

#include <gtest/gtest.h>
#include <memory>

// Stand-ins for records that no module of this library defines yet (the calculation result
// and the older waste-water record), registered through the seams.
class TCalcItem {
public:
  // Raised by the registered Clear function, so the clone test can tell how often a result was
  // cleared.
  int Clears = 0;
};
class TWWHR {
public:
  // Holds the two arguments of CreateFrom unchanged, which lets a test see what the dwelling
  // passed when it rebuilt a record.
  QString Table, Line;
};

namespace {

// Goes up in the registered create functions and down in Free. A record deleted directly would
// leave it too high and fail the check in TearDown.
int LiveRecords = 0;

template <class T> void RegisterRecord() {
  auto &seam = TObjectSeam<T>::Get();
  seam.CreateBlank = [] {
    ++LiveRecords;
    return new T;
  };
  seam.Free = [](T *p) {
    --LiveRecords;
    delete p;
  };
}

// Adds creation from a table and a line to the blank creation and release set up by
// RegisterRecord. Both ways of creating count, because the same Free releases either kind.
template <class T> void RegisterProduct() {
  RegisterRecord<T>();
  auto &seam = TObjectSeam<T>::Get();
  seam.CreateFrom = [](const QString &table, const QString &line) {
    ++LiveRecords;
    auto *p = new T;
    p->Table = table;
    p->Line = line;
    return p;
  };
}

class DwellingTest : public ::testing::Test {
protected:
  void SetUp() override {
    LiveRecords = 0;
    RegisterRecord<TCalcItem>();
    TObjectSeam<TCalcItem>::Get().Clear = [](TCalcItem *item) { ++item->Clears; };
    RegisterProduct<TWWHR>();
  }
  // Runs after the test body has destroyed its local dwellings, so a count other than zero means a
  // record was leaked or freed twice. The seams are emptied afterwards because they are shared by
  // the whole process.
  void TearDown() override {
    EXPECT_EQ(LiveRecords, 0) << "every record made through a seam is freed";
    TObjectSeam<TCalcItem>::Get() = {};
    TObjectSeam<TWWHR>::Get() = {};
  }

  // Must come before the scoped object, which holds its address: it is then built first and
  // destroyed last.
  TRecordingPromptService prompts;
  TScopedPromptService scoped{&prompts};
};

TEST_F(DwellingTest, NewSap10DwellingDefaults) {
  TSAP_10_Dwelling d;
  // The number is the version times one hundred, so 1000 matches the text "10.00".
  EXPECT_EQ(d.getSAPVersion(), 1000);
  EXPECT_EQ(d.getSAPVersionStr(), "10.00");
  EXPECT_EQ(d.getSAPVersionStr1(), "10.00");
  EXPECT_EQ(d.EPCReferenceNumber, "0000-0000-0000-0000-0000");
  EXPECT_EQ(d.BuildingType, id_SAP_10_Dwelling);
  EXPECT_TRUE(d.SAP_981);
  ASSERT_NE(d.SecondMainHeatingSAP_10_Dwelling(), nullptr);
  EXPECT_EQ(d.SecondMainHeatingSAP_10_Dwelling()->BuildingDescription, " (Second main heating)");
  EXPECT_EQ(d.SecondMainHeatingSAP_10_Dwelling()->EPCReferenceNumber, "0000-0000-0000-0000-0000");

  const struct {
    int n;
    double value;
  } reals[] = {{0, 1.0}, {1, 0},  {10, 43.3}, {11, 11.46}, {12, 3.1}, {13, 50}, {14, 25},
               {15, 4},  {16, 9}, {17, 20},   {19, 20},    {27, 50},  {33, 0}};
  for (const auto &r : reals)
    EXPECT_DOUBLE_EQ(d.getAR(r.n), r.value) << "A_R " << r.n;
  const struct {
    int n;
    int value;
  } integers[] = {{11, 0}, {13, 3}, {22, 3}, {55, 2}, {67, 1}, {68, 1}, {70, 0}, {72, 3}, {73, 1}};
  for (const auto &r : integers)
    EXPECT_EQ(d.getAI(r.n), r.value) << "A_I " << r.n;
  const struct {
    int n;
    bool value;
  } booleans[] = {{3, false}, {5, false}, {24, true}, {29, true}};
  for (const auto &r : booleans)
    EXPECT_EQ(d.getAB(r.n), r.value) << "A_B " << r.n;
  EXPECT_EQ(d.getAS(10), "");

  const TSAP_Data &s = *d.SAP_Data();
  EXPECT_EQ(s.NumberOfStoreys, 1);
  EXPECT_EQ(s.PercentDraughtStripped, 100);
  EXPECT_EQ(s.L50Value, 10);
  EXPECT_EQ(s.ThermalBridgingYvalue, 0.08);
  EXPECT_EQ(s.ConstructionType, id_TimberFrame);
  EXPECT_EQ(s.HotWaterOnlyBoiler_id(), -1);
  EXPECT_EQ(s.PrimaryRoomHeatingBoilerMake, "Unspecified make");
  EXPECT_EQ(s.OverheatingWindowOpening, -1);
  EXPECT_TRUE(s.GroundFloorArea1IsHeatlossFloor);
  EXPECT_FALSE(s.FirstFloorAreaIsHeatlossFloor);
  EXPECT_EQ(s.SortFall_GroundFloorU, 0.25);
  EXPECT_EQ(s.Boiler1HeatFraction, 1.0);
  const TSAP_10_Data &t = *d.SAP_10_Data();
  EXPECT_EQ(t.NoOfStoreysInBlock, 1);
  EXPECT_EQ(t.TerrainType, -1);
  EXPECT_EQ(t.HeatDistribution, 80);
  EXPECT_EQ(t.ColdWaterSource, 1);
  EXPECT_EQ(t.MechanicalVentDuctPlacement, 1);
  EXPECT_TRUE(t.PressTest()->AsDesigned());
  EXPECT_EQ(t.PressTest()->PressureCode(), qecNone);
  EXPECT_TRUE(t.LowestStoreyAreSameAsGroundFloor);
  EXPECT_EQ(d.BuildingFaces(), id_UndefinedOrientation);
  EXPECT_FALSE(d.BuildingProjectDate.isEmpty());
  // Building a dwelling must not raise a message, even though it writes many numbered values.
  EXPECT_TRUE(prompts.Texts().isEmpty());
}

// Each kind of state is changed first: elements, building parts, opening types, numbered values,
// plain fields and the second main heating object. Initialize has to empty the lists and restore
// the values, including those of the nested object.
TEST_F(DwellingTest, InitializeStartsAgainFromTheDefaults) {
  TSAP_10_Dwelling d;
  d.GetElementCollection()->AddObject("w", TElement::NewUndefinedElement(false));
  d.rdSAPBuildingParts.Add("part 1");
  d.SAP_10_Data()->SAP10_OpeningTypes().push_back(std::make_unique<TSAP10_OpeningType>());
  d.SetAI(55, 4);
  d.EPCReferenceNumber = "1234-5678-9012-3456-7890";
  d.SecondMainHeatingSAP_10_Dwelling()->SetAI(55, 4);
  d.Initialize();
  EXPECT_EQ(d.GetElementCollection()->Count(), 0);
  EXPECT_EQ(d.rdSAPBuildingParts.Count(), 0);
  EXPECT_TRUE(d.SAP_10_Data()->SAP10_OpeningTypes().empty());
  EXPECT_EQ(d.getAI(55), 2);
  EXPECT_EQ(d.EPCReferenceNumber, "0000-0000-0000-0000-0000");
  EXPECT_EQ(d.SecondMainHeatingSAP_10_Dwelling()->getAI(55), 2);
}

TEST_F(DwellingTest, NewDwellingTakesSettings) {
  TQelSettings saved = QelSettings();
  QelSettings().Default_r_RPI = 7.5;
  QelSettings().NewElementAreasAreGross = true;
  QelSettings().DefaultOverheatingWindowOpening = 2;
  QelSettings().Assessor.DefaultAssessorCompanyRelatedPartDisclosure = "None";
  TSAP_10_Dwelling d;
  // The global settings go back before the checks, so the values seen below are those the dwelling
  // took over while it was being constructed.
  QelSettings() = saved;
  EXPECT_DOUBLE_EQ(d.getAR(15), 7.5);
  EXPECT_TRUE(d.ElementAreasAreGross);
  EXPECT_EQ(d.SAP_Data()->OverheatingWindowOpening, 2);
  EXPECT_EQ(d.ProjectAssessorCompanyRelatedPartDisclosure(), "None");
}

// Reading outside the store returns zero, false or an empty text and does not enlarge it. Writing
// beyond the end enlarges it to the number plus one.
TEST_F(DwellingTest, NumberedStoreReadsPastTheEndAndGrows) {
  TSAP_10_Base_Dwelling d;
  d.SetAR(4, 2.0);
  // Writing number 4 leaves the length alone, because construction has already written number 27
  // and so made 28 entries.
  ASSERT_EQ(d.LengthAR(), 28); // the payback defaults reach 27
  TSAP_10_Base_Dwelling small;
  EXPECT_EQ(small.getAI(5), 0);
  EXPECT_EQ(small.getAS(99), "");
  EXPECT_FALSE(small.getAB(1000));
  EXPECT_EQ(small.getAR(-1), 0);
  EXPECT_EQ(small.getAR(28), 0);
  small.SetAI(4, 9);
  EXPECT_EQ(small.LengthAI(), 5);
  EXPECT_EQ(small.getAI(5), 0);
  // Going from 5 to 41 entries creates a gap at 5 to 39, which must read as zero and not as
  // leftover memory.
  small.SetAI(40, 1);
  EXPECT_EQ(small.LengthAI(), 41);
  for (int n = 5; n < 40; ++n)
    EXPECT_EQ(small.getAI(n), 0);
  small.SetAR(40, 1.5);
  EXPECT_EQ(small.LengthAR(), 41);
  EXPECT_EQ(small.getAR(40), 1.5);
  EXPECT_EQ(small.getAR(39), 0);
  small.SetAS(3, "x");
  small.SetAB(2, true);
  EXPECT_EQ(small.getAS(3), "x");
  EXPECT_EQ(small.LengthAS(), 4);
  EXPECT_TRUE(small.getAB(2));
  EXPECT_TRUE(prompts.Texts().isEmpty());
}

// A negative number and a huge one are both refused with a message, and the store keeps its
// length. Without an upper limit, 1 << 30 would ask for more than a thousand million entries.
TEST_F(DwellingTest, StoreRefusesNumbersOutOfRange) {
  TSAP_10_Base_Dwelling d;
  const int lengthBefore = d.LengthAR();
  d.SetAR(-1, 5);
  d.SetAB(1 << 30, true);
  EXPECT_EQ(d.LengthAR(), lengthBefore);
  // Construction sets boolean 29, which accounts for the 30 entries; the refused write added none.
  EXPECT_EQ(d.LengthAB(), 30);
  EXPECT_EQ(prompts.Texts(),
            QStringList({"Input number -1 is out of range; the value was not stored.",
                         "Input number 1073741824 is out of range; the value was not stored."}));
}

// Gives a test a store of a chosen length.
struct TStoreProbe : TSAP_10_Base_Dwelling {
  // Replaces the whole content, so the entries made by the construction defaults are gone and each
  // remaining one is 1.0.
  void ResizeReals(int n) { A_R.assign(static_cast<std::size_t>(n), 1.0); }
};

TEST_F(DwellingTest, SetAR40OnAStoreOfFive) {
  TStoreProbe d;
  d.ResizeReals(5);
  EXPECT_EQ(d.getAR(4), 1.0);
  EXPECT_EQ(d.getAR(5), 0);
  // Writing through the interface must reach the same store as the direct calls: entry 40 is set,
  // 5 to 39 are zero and the old entry 4 survives.
  ISAP_V99_Dwelling &store = d;
  store.SetAR(40, 1.5);
  EXPECT_EQ(d.LengthAR(), 41);
  for (int n = 5; n < 40; ++n)
    EXPECT_EQ(store.getAR(n), 0) << n;
  EXPECT_EQ(store.getAR(40), 1.5);
  EXPECT_EQ(store.getAR(4), 1.0);
}

// A descendant in the way the older engines' dwellings derive: its overrides of the store's
// setters and of Initialize receive the construction defaults.
class TRecordingDwelling : public TSAP_10_Dwelling {
public:
  // A virtual call made inside a base constructor does not reach this class's overrides. The
  // deferring constructor therefore leaves the defaults out, and AfterConstruction applies them
  // once the recording members exist.
  TRecordingDwelling() : TSAP_10_Dwelling(TDeferDefaults{}, TSapTablesContext()) {
    AfterConstruction();
  }
  void SetAR(int VarToSet, double NewValue) override {
    RealsSet.push_back(VarToSet);
    TSAP_10_Dwelling::SetAR(VarToSet, NewValue);
  }
  void SetAB(int VarToSet, bool NewValue) override {
    BooleansSet.push_back(VarToSet);
    TSAP_10_Dwelling::SetAB(VarToSet, NewValue);
  }
  void Initialize() override {
    ++Initializations;
    TSAP_10_Dwelling::Initialize();
  }
  std::vector<int> RealsSet, BooleansSet;
  int Initializations = 0;
};

class TRecordingBaseDwelling : public TSAP_10_Base_Dwelling {
public:
  // Uses InitialiseDefaults, the base dwelling's own step. It writes the payback values but runs
  // no Initialize, so the log holds just those.
  TRecordingBaseDwelling() : TSAP_10_Base_Dwelling(TDeferDefaults{}, TSapTablesContext()) {
    InitialiseDefaults();
  }
  void SetAR(int VarToSet, double NewValue) override {
    RealsSet.push_back(VarToSet);
    TSAP_10_Base_Dwelling::SetAR(VarToSet, NewValue);
  }
  std::vector<int> RealsSet;
};

// The order of the log matters as well as its content: the ten payback numbers come first, then
// the 0, 1 and 33 written by Initialize.
TEST_F(DwellingTest, ConstructionDefaultsReachTheOverridesOfADescendant) {
  const std::vector<int> payback = {10, 11, 12, 13, 14, 15, 16, 17, 19, 27};
  TRecordingBaseDwelling base;
  EXPECT_EQ(base.RealsSet, payback);
  EXPECT_DOUBLE_EQ(base.getAR(10), 43.3);

  TRecordingDwelling d;
  // Guards the iterator arithmetic below, which would run past the end of a log with fewer than
  // ten entries.
  ASSERT_GE(d.RealsSet.size(), payback.size());
  EXPECT_EQ(std::vector<int>(d.RealsSet.begin(), d.RealsSet.begin() + 10), payback);
  EXPECT_EQ(d.BooleansSet.front(), 29);
  // Initialize ran once, through the override, after the construction defaults.
  EXPECT_EQ(d.Initializations, 1);
  const std::vector<int> initialized(d.RealsSet.begin() + 10, d.RealsSet.end());
  EXPECT_EQ(initialized, std::vector<int>({0, 1, 33}));
  EXPECT_EQ(d.getAR(0), 1.0);
  EXPECT_EQ(d.getAI(55), 2);
  ASSERT_NE(d.SecondMainHeatingSAP_10_Dwelling(), nullptr);
  EXPECT_EQ(d.SecondMainHeatingSAP_10_Dwelling()->getAI(55), 2);
}

// QueryInterface hands back an untyped pointer, so the cast must name exactly the interface whose
// identifier was asked for. An unknown identifier returns the error code and sets the pointer to
// null.
TEST_F(DwellingTest, InterfacesAnswerThroughQueryInterface) {
  TSAP_10_Dwelling d;
  void *obj = nullptr;
  EXPECT_EQ(d.QueryInterface(ISAP_V99_Dwelling::IID, &obj), 0);
  auto *v99 = static_cast<ISAP_V99_Dwelling *>(obj);
  EXPECT_EQ(v99->getSAPVersion(), 1000);
  EXPECT_EQ(v99->GetSAP_Data(), d.SAP_Data());
  v99->SetBuildingFaces(id_W);
  EXPECT_EQ(d.BuildingFaces(), id_W);
  EXPECT_EQ(d.QueryInterface(ISAP_V98_Dwelling::IID, &obj), 0);
  EXPECT_EQ(static_cast<ISAP_V98_Dwelling *>(obj)->getSAPVersionStr(), "10.00");
  EXPECT_EQ(d.QueryInterface(QUuid::createUuid(), &obj), TinterfaceBaseNoRefCount::E_NOINTERFACE);
  EXPECT_EQ(obj, nullptr);
  // Both calls answer -1 because references are not counted. Holding an interface does not keep
  // the dwelling alive, which suits an object on the stack.
  EXPECT_EQ(d._AddRef(), -1);
  EXPECT_EQ(d._Release(), -1);
}

// Source and target start with different values, so the checks can separate what is copied from
// what stays. Real 25 stays at the target's 12, while real 30 arrives from the source as 3.
TEST_F(DwellingTest, CloneNonGeometryDataKeepsGeometryAndClearsResult) {
  TSAP_10_Dwelling source;
  TSAP_10_Dwelling target;
  source.SetAR(25, 7);
  source.SetAR(30, 3);
  source.SetAI(31, 2);
  // The text stored under 4 comes back below as the line of the first waste-water record.
  source.SetAS(4, "1,2,3");
  source.SetAS(6, "");
  // These flags stay with the target even though the source has them set. Flag 20 lies between
  // them in number but is copied, so the kept entries are not one continuous range.
  for (int n : {17, 18, 19, 21, 26})
    source.SetAB(n, true);
  source.SetAB(20, true);
  source.Country = id_Wales;
  source.IsNewBuilding = true;
  source.SetBuildingFaces(id_S);
  source.XMLSAPDataTypeInt = 5;
  source.SAP_Data()->L50Value = 4.5;
  source.SAP_Data()->zFloorAreaV98[2] = 80;
  source.SAP_10_Data()->HeatDistribution = 3;
  source.SAP_10_Data()->OpenFlues = 2;
  source.SAP_10_Data()->OpenChimneys = 4;
  source.SAP_10_Data()->Lighting().push_back(std::make_unique<TSAP_10_Lighting>("LED", 5, 80, 3));
  source.SAP_10_Data()->PressTest()->SetSapPressureTestCode(sptcYesMeasuredValueLowPressurePulse);
  source.SecondMainHeatingSAP_10_Dwelling()->SetAI(5, 42);

  target.SetAR(25, 12);
  target.SetAB(18, true);
  target.GetElementCollection()->AddObject("w", TElement::NewUndefinedElement(false));
  target.SAP_Data()->zFloorAreaV98[2] = 50;
  target.BuildingDescription = "Plot 2";
  // Read just before the clone, so clears made during construction do not disturb the count. The
  // copied inputs make the old result stale, and exactly one more clear is expected.
  const int clearsBefore = target.SAP_10_Data()->CalcItem()->Clears;

  target.CloneNonGeometryData(&source);

  EXPECT_EQ(target.getAR(25), 12);
  for (int n : {17, 19, 21, 26})
    EXPECT_FALSE(target.getAB(n)) << n;
  EXPECT_TRUE(target.getAB(18));
  EXPECT_TRUE(target.getAB(20));
  EXPECT_EQ(target.getAR(30), 3);
  EXPECT_EQ(target.getAI(31), 2);
  EXPECT_TRUE(target.IsFlatOrMaisonette());
  // The target's arrays end up as long as the source's, although some of their entries keep the
  // target's own values.
  EXPECT_EQ(target.LengthAR(), source.LengthAR());
  EXPECT_EQ(target.LengthAI(), source.LengthAI());
  EXPECT_EQ(target.GetElementCollection()->Count(), 1);
  EXPECT_EQ(target.SAP_Data()->zFloorAreaV98[2], 50);
  EXPECT_EQ(target.BuildingDescription, "Plot 2");
  EXPECT_EQ(target.SAP_10_Data()->CalcItem()->Clears, clearsBefore + 1);

  EXPECT_EQ(target.Country, id_Wales);
  EXPECT_TRUE(target.IsNewBuilding);
  EXPECT_EQ(target.BuildingFaces(), id_S);
  EXPECT_EQ(target.XMLSAPDataTypeInt, 5);
  EXPECT_EQ(target.SAP_Data()->L50Value, 4.5);
  EXPECT_EQ(target.SAP_10_Data()->HeatDistribution, 3);
  EXPECT_EQ(target.SAP_10_Data()->OpenFlues, 2);
  EXPECT_EQ(target.SAP_10_Data()->OpenChimneys, 0); // the other flue counts are left alone
  ASSERT_EQ(target.SAP_10_Data()->Lighting().size(), 1u);
  // A different address shows that the lighting entry was duplicated. A shared one would be freed
  // by both dwellings.
  EXPECT_NE(target.SAP_10_Data()->Lighting()[0].get(), source.SAP_10_Data()->Lighting()[0].get());
  // The pressure code follows from the copied test code: a measured low pressure pulse result
  // reads as the Q4 kind.
  EXPECT_EQ(target.SAP_10_Data()->PressTest()->PressureCode(), qecQ4);

  // the waste-water records are rebuilt from the stored lines; an empty line gives a blank one
  ASSERT_NE(target.WWHRSystem1(), nullptr);
  // The record repeats the arguments it was created with, so this pins the table text the clone
  // passes along with the stored line.
  EXPECT_EQ(target.WWHRSystem1()->Table, "$353,454");
  EXPECT_EQ(target.WWHRSystem1()->Line, "1,2,3");
  ASSERT_NE(target.WWHRSystem2(), nullptr);
  EXPECT_EQ(target.WWHRSystem2()->Line, "");

  // the second main heating object is copied from the source's
  EXPECT_EQ(target.SecondMainHeatingSAP_10_Dwelling()->getAI(5), 42);
}

// Cloning a dwelling onto itself, or from null, must leave the stored value in place; a null
// source is accepted and does not crash.
TEST_F(DwellingTest, CloneFromItselfOrNothingChangesNothing) {
  TSAP_10_Dwelling d;
  d.SetAR(25, 3);
  d.CloneNonGeometryData(&d);
  d.CloneNonGeometryData(nullptr);
  EXPECT_EQ(d.getAR(25), 3);
}

TEST_F(DwellingTest, OpeningTypeNames) {
  TSAP_10_Dwelling d;
  auto &types = d.SAP_10_Data()->SAP10_OpeningTypes();
  for (TSAP10_OpeningTypeCode code :
       {otcSolidDoor, otcWindow, otcSemiGlazedDoor, otcRoofLight, otcNone, otcRoofWindow}) {
    types.push_back(std::make_unique<TSAP10_OpeningType>());
    types.back()->SetOpeningTypeCode(code);
    types.back()->SetName("keep");
  }
  // Numbers are counted per name and not per code. Solid and semi-glazed doors share one count, as
  // do roof lights and roof windows, so the semi-glazed door becomes "Doors (2)". The untyped
  // entry keeps its name and uses up no number.
  d.UpdateOpeningTypeNames();
  const char *expected[] = {"Doors (1)",        "Windows (1)", "Doors (2)",
                            "Roof windows (1)", "keep",        "Roof windows (2)"};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(types[i]->Name(), expected[i]) << i;
}

// Exposed and basement walls share one count, and so do flat and pitched roofs, which makes the
// last row "Roof (2)". Party walls and ceilings get a name without a number, and the ground floor
// keeps the one it had.
TEST_F(DwellingTest, OpaqueElementNames) {
  TSAP_10_Dwelling d;
  const struct {
    const char *key;
    ElementTypes type;
    const char *name;
  } rows[] = {
      {"a", id_ExposedWall, "Walls (1)"},
      {"b", id_FlatRoofz, "Roof (1)"},
      {"c", id_BasementWallV98SAP, "Walls (2)"},
      {"d", id_PartyWall, "Party wall"},
      {"e", id_InternalWall, "Internal wall (1)"},
      {"f", id_PartyCeiling, "Party ceiling"},
      {"g", id_GroundFloor, "mine"},
      {"h", id_PitchedRoofsInsuBetweenJoist, "Roof (2)"},
  };
  for (const auto &r : rows) {
    auto *element = TElement::NewUndefinedElement(false);
    element->ElementType = r.type;
    element->SAP_Name = "mine";
    d.GetElementCollection()->AddObject(r.key, element);
  }
  d.UpdateOpaqueElementNames();
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(d.GetElementCollection()->Objects(i)->SAP_Name, rows[i].name) << i;
}

// The expected code falls as shading rises: an average of 0 gives 4, 1 gives 3, 1.5 gives 2, and
// both 2.5 and 4 give 1. An element without windows answers like one with a shade of 0.
TEST_F(DwellingTest, AverageGlassOvershading) {
  const struct {
    std::vector<int> windows;
    int expected;
  } rows[] = {
      {{}, 4}, {{2, 3}, 1}, {{1}, 3}, {{0, 0}, 4}, {{4, 4}, 1}, {{1, 2}, 2},
  };
  for (const auto &r : rows) {
    TSAP_10_Dwelling d;
    TSAP10_OpeningType window;
    window.SetOpeningTypeCode(otcWindow);
    TSAP10_OpeningType door;
    door.SetOpeningTypeCode(otcSolidDoor);
    auto *element = TElement::NewUndefinedElement(false);
    for (int shade : r.windows)
      element->GlassCollection->AddObject(
          "", new TGlassElementSap10("w", &window, 1, id_Front, "", 0, 0, 0, shade, 0, 0));
    // The door must stay out of the average. If its 0 counted, the row {1, 2} would average 1 and
    // give 3, where 2 is expected.
    element->GlassCollection->AddObject(
        "", new TGlassElementSap10("d", &door, 1, id_Front, "", 0, 0, 0, 0, 0, 0));
    d.GetElementCollection()->AddObject("e", element);
    EXPECT_EQ(d.getAverageGlassOvershadingXML(), r.expected) << r.windows.size();
    d.GetElementCollection()->Clear(); // the types die before the dwelling
  }
}

TEST_F(DwellingTest, MarkedOpeningsAreDeletedInOrder) {
  TSAP_10_Dwelling d;
  auto *element = TElement::NewUndefinedElement(false);
  for (const char *name : {"a", "b", "c", "d"})
    element->GlassCollection->AddObject(
        name, new TGlassElementSap10(name, nullptr, 1, id_Front, "", 0, 0, 0, 2, 0, 0));
  d.GetElementCollection()->AddObject("e", element);
  // Looks the opening up afresh on each call, so an index refers to the positions left after a
  // deletion. Index 1 is "b" at first and "c" later.
  auto opening = [&](int i) {
    return static_cast<TGlassElementSap10 *>(element->GlassCollection->Objects(i));
  };
  opening(1)->SetMarkedForDeletion(true);
  opening(3)->SetMarkedForDeletion(true);
  // Removing "b" shifts "c" and "d" down by one, so the deletion has to allow for moving positions
  // to take "d" and still leave "c".
  d.DeleteAllGlassElementMarkedForDeletion();
  ASSERT_EQ(element->GlassCollection->Count(), 2);
  EXPECT_EQ(opening(0)->Name(), "a");
  EXPECT_EQ(opening(1)->Name(), "c");
  opening(0)->SetMarkedForDeletion(true);
  // Clearing the flags cancels the mark just set on "a", so the next deletion removes nothing.
  d.ClearAllGlassElementMarkForDeletionFlags();
  d.DeleteAllGlassElementMarkedForDeletion();
  EXPECT_EQ(element->GlassCollection->Count(), 2);
  EXPECT_EQ(d.getElementByGUID(element->GUID), element);
  // The GUID is compared as exact text, so a lower-case copy does not match.
  EXPECT_EQ(d.getElementByGUID(element->GUID.toLower()), nullptr);
}

TEST_F(DwellingTest, ThermalBridges) {
  TSAP_10_Dwelling d;
  EXPECT_EQ(d.getNumberOfThermalBridges(), 0);
  const QChar sep(0x00AC);
  // Each bridge is a run of fields split by bars, with the length third and the psi value fourth;
  // the lookup's parameters take psi before length. The closing separator does not count as a
  // fifth bridge.
  d.SetAS(2, QString("E1|Lintel|4.5|0.5|0|1") + sep + "E5|Floor|10|0.16|2|1" + sep +
                 "E2|Other|3|0.3|-1|2" + sep + "E3|Sill|2|0.04|7|1" + sep);
  EXPECT_EQ(d.getNumberOfThermalBridges(), 4);

  const struct {
    int n;
    const char *id;
    double length;
    double psi;
    int source;
    int xmlSource;
  } rows[] = {{1, "E1", 4.5, 0.5, 0, 2},
              {2, "E5", 10, 0.16, 2, 1},
              {3, "E2", 3, 0.3, -1, 4},
              {4, "E3", 2, 0.04, 7, 4}};
  for (const auto &r : rows) {
    QString id, description;
    // Starting at -1 makes an output that the lookup never writes stand out, since no expected
    // length or psi value is negative.
    double psi = -1, length = -1;
    int type = -1, xmlSource = -1, source = -1;
    EXPECT_EQ(d.getNthThermalBridge(r.n, id, psi, length, description, type, xmlSource, source),
              r.id);
    EXPECT_EQ(id, r.id);
    EXPECT_DOUBLE_EQ(length, r.length);
    EXPECT_DOUBLE_EQ(psi, r.psi);
    EXPECT_EQ(source, r.source);
    EXPECT_EQ(xmlSource, r.xmlSource);
  }
  EXPECT_TRUE(prompts.Texts().isEmpty());

  QString id, description;
  double psi, length;
  int type, xmlSource, source;
  // Bridges are numbered from 1, so with four stored both 0 and 5 are outside the range. Each
  // returns an empty identifier and raises its own message.
  EXPECT_EQ(d.getNthThermalBridge(0, id, psi, length, description, type, xmlSource, source), "");
  EXPECT_EQ(d.getNthThermalBridge(5, id, psi, length, description, type, xmlSource, source), "");
  EXPECT_EQ(prompts.Texts(),
            QStringList({"Error finding junction number 0", "Error finding junction number 5"}));
  // counting stops at the first empty item
  d.SetAS(2, QString("E1|a|1|0.5|0|1") + sep + sep + "E2|b|1|0.3|0|1");
  EXPECT_EQ(d.getNumberOfThermalBridges(), 1);
}

TEST_F(DwellingTest, CondensingXmlCodes) {
  TSAP_10_Dwelling d;
  // The loop covers the codes around and between the condensing ones, so neighbours such as 103
  // and 105 must answer false.
  for (int code = 90; code <= 150; ++code) {
    const bool expected = code == 102 || code == 104 || code == 106 || code == 108 || code == 113 ||
                          code == 114 || code == 121 || code == 123 || code == 127 || code == 130;
    EXPECT_EQ(d.isCondensing(code), expected) << code;
  }
}

TEST_F(DwellingTest, ProductSummariesWithoutRecordsAreEmpty) {
  TSAP_10_Dwelling d;
  EXPECT_EQ(d.getBoilerSummaryStr(true), "");
  EXPECT_EQ(d.getHeatPumpSummaryStr(), "");
  EXPECT_EQ(d.getMechVentSummaryStr(3), "");
  EXPECT_EQ(d.getSap10BoilerFromIndex(1), nullptr);
  // Setting the flag is not enough: with no product record behind it the answer is still false.
  // The same holds for flag 6 and the two storage questions below.
  d.SetAB(35, true);
  EXPECT_FALSE(d.getDuctFromDatabase());
  d.SetAB(6, true);
  EXPECT_FALSE(d.isStorageWWHRS());
  EXPECT_FALSE(d.isCombinedStorageWWHRS());
}

TEST_F(DwellingTest, StorageWWHRSThroughTheProductReaders) {
  // Reports 2 for a record whose line says "storage" and 1 for others, so a test picks the kind by
  // editing the line.
  ProductFieldSeams().WWHRInstantaneousOrStorage = [](const TWWHR *w) {
    return w->Line == "storage" ? 2 : 1;
  };
  ProductFieldSeams().WWHRStorageType = [](const TWWHR *) { return QString("1"); };
  TSAP_10_Dwelling d;
  // Only the second record is of the storage kind, so one of the two is enough for a true answer
  // once flag 6 says that a system is present.
  d.WWHRSystem2()->Line = "storage";
  EXPECT_FALSE(d.isStorageWWHRS()); // no WWHRS present
  d.SetAB(6, true);
  EXPECT_TRUE(d.isStorageWWHRS());
  EXPECT_TRUE(d.isCombinedStorageWWHRS());
  // These reader functions are global and TearDown does not reset them, so the test empties them
  // itself.
  ProductFieldSeams() = {};
}

// A fixed in-use factor of 1.5 makes the results easy to follow: for the balanced system, 0.8 *
// 1.5 = 1.2.
TEST_F(DwellingTest, SpecificFanPowerFromUserData) {
  ProductFieldSeams().MVInUseFactorSFP = [](int, int, bool, bool, int, bool) { return 1.5; };
  TSAP_10_Dwelling d;
  TSAP_Data &s = *d.SAP_Data();
  s.VentType = id_V98BalancedMechWithRecover;
  s.MechVentUserDefinedSPF = 0.8;
  EXPECT_NEAR(d.getSPFFromUserDefinedData(), 1.2, 1e-12);
  s.VentType = id_V98DecentralizedWholeHouseExtracrVentilation;
  // With no fans entered the total flow is zero, so the result must be 0 and not a division by
  // zero.
  EXPECT_EQ(d.getSPFFromUserDefinedData(), 0); // no fans
  s.Kit_Room_SPF = 0.2;
  s.Kit_Room_Num = 1;
  s.Other_Wall_SPF = 0.4;
  s.Other_Wall_Num = 2;
  // The mean is weighted by flow: one kitchen fan counts 13 and two other fans count 8 each, 16
  // together. That gives (2.6 + 6.4) / 29, about 0.310, and about 0.466 after the factor.
  EXPECT_NEAR(d.getSPFFromUserDefinedData(), 1.5 * (0.2 * 13 + 0.4 * 16) / 29, 1e-12);
  ProductFieldSeams() = {};
}

// Without application state each lookup answers null, or -1 for the version. The first five do so
// silently, while the next four each add a message, recorded in the order of the calls.
TEST_F(DwellingTest, CurrentObjectsWithoutApplicationState) {
  EXPECT_EQ(CurrentSAP10Building(), nullptr);
  EXPECT_EQ(CurrentSAP10Dwelling(), nullptr);
  EXPECT_EQ(CurrentSapVersion(), -1);
  EXPECT_EQ(CurrentV99DwellingIntf(0), nullptr);
  EXPECT_EQ(CurrentV9xDwellingPart(0), nullptr);
  EXPECT_TRUE(prompts.Texts().isEmpty()); // the quiet ones say nothing
  EXPECT_EQ(CurrentDwelling(), nullptr);
  EXPECT_EQ(CurrentBuilding(), nullptr);
  EXPECT_EQ(CurrentV98DwellingPart(1), nullptr);
  EXPECT_EQ(CurrentV99DwellingPart(3), nullptr);
  EXPECT_EQ(prompts.Texts(), QStringList({"Error finding dwelling.", "Error finding building.",
                                          "Error finding SAP Version 9.8 dwelling.",
                                          "Error finding SAP dwelling."}));
  EXPECT_EQ(SelectedPsiValueCalculation(), nullptr);
}

} // namespace
