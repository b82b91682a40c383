// Writing the EPC XML of a typical two-storey house with a gas combi boiler (validation
// included, as every caller gets it), and cleaning it for the lodgement. The validation alone and
// the write without it run beside the full write, so that the share of the validation is the ratio
// of two figures of the same run.

#include "SAP10HeatingObjects.h"
#include "SAP_10_Data.h"
#include "Sap10FuelList.h"
#include "SapTablesContext.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uEpcCleanup.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uXML_SAP10_Generation.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The repository's data folder: VUV_DATA_DIR, else found from the source or the build folder.
QString DataFolder() {
  // Tried in this order, and the first folder holding the marker file wins. The second candidate
  // starts from this source file's own folder, the rest from the working directory. When none
  // fits, the result is a null string.
  const QString candidates[] = {qEnvironmentVariable("VUV_DATA_DIR"),
                                QFileInfo(QStringLiteral(__FILE__)).dir().filePath("../data"),
                                QStringLiteral("../../data"), QStringLiteral("../data"),
                                QStringLiteral("data")};
  for (const QString &dir : candidates)
    if (!dir.isEmpty() && QFileInfo::exists(QDir(dir).filePath("CONTROLSSAP10.TXT")))
      return dir;
  return QString();
}

// Builds the house once for a benchmark and keeps alive all that the dwelling refers to. The hooks
// are replaced before anything else, so that no start-up check runs when the singleton is first
// needed.
struct TBenchDwelling {
  TBenchDwelling() {
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    // The folder is set just for the reading of the heating tables and put back to empty straight
    // after, so later code does not see the override.
    SetSap10TablesFolder(DataFolder());
    Heating = std::make_unique<TSAP10HeatingObjects>(&Fuels);
    Heating->ReadHeatingSAP10();
    SetSap10TablesFolder(QString());
    Dwelling = std::make_unique<TSAP_10_Dwelling>(TSapTablesContext(&Fuels, Heating.get()));
    TSAP_10_Dwelling &d = *Dwelling;
    TSAP_Data &s = *d.SAP_Data();
    TSAP_10_Data &t = *d.SAP_10_Data();
    d.BuildingProjectStrs = {"Plot 1", "New Road", "", "Newtown", "", "AB1 2CD"};
    d.SetBuildingFaces(id_N);
    // Two storeys of 50 by 2.5 give a total floor area of 100 and a volume of 250.
    s.zFloorAreaV98[2] = s.zFloorAreaV98[5] = 50;
    s.zRoomHeightV98[2] = s.zRoomHeightV98[5] = 2.5;
    t.Lighting().push_back(std::make_unique<TSAP_10_Lighting>("LED", 10, 80, 12));
    // Returns a plain pointer to a type the dwelling's list owns. It stays valid when the list
    // grows, since the list moves its unique_ptr and not the object, so the window pointer
    // survives the adding of the door.
    auto addType = [&](const char *name, TSAP10_OpeningTypeCode code) {
      auto type = std::make_unique<TSAP10_OpeningType>();
      type->SetName(name);
      type->SetOpeningTypeCode(code);
      type->SetDataSource(odscSaptable);
      type->SetUValue(1.4);
      t.SAP10_OpeningTypes().push_back(std::move(type));
      return t.SAP10_OpeningTypes().back().get();
    };
    TSAP10_OpeningType *window = addType("Windows (1)", otcWindow);
    TSAP10_OpeningType *door = addType("Doors (1)", otcSolidDoor);
    // Key serves as the element's name, its SAP name and its key in the collection, so it must
    // differ from row to row.
    const struct {
      const char *Key;
      ElementTypes Type;
      double U, Area;
      int Storey;
    } elements[] = {{"wall1", id_ExposedWall, 0.25, 60, 0},
                    {"wall2", id_ExposedWall, 0.25, 60, 1},
                    {"party", id_PartyWall, 0, 40, 0},
                    {"roof", id_PitchedRoofsInsuBetweenJoist, 0.15, 50, 1},
                    {"ground", id_GroundFloor, 0.2, 50, 0},
                    {"first", id_InternalFloor, 0, 50, 1}};
    for (const auto &e : elements) {
      auto *el = new TElement(e.Type, e.U, e.Area, 0, 0, e.Key, 0, QString(), 0, 0, -1, true, false,
                              QString(), 100, 0, e.Storey, QString(), QString());
      el->SAP_Name = e.Key;
      d.GetElementCollection()->AddObject(e.Key, el);
      // Each of the two exposed walls gets four openings, the first a door and the others windows,
      // facing orientations 1, 3, 5 and 7. That makes two doors and six windows in all. The keys 0
      // to 3 can repeat because each wall has its own collection.
      if (e.Type == id_ExposedWall)
        for (int i = 0; i < 4; ++i)
          el->GlassCollection->AddObject(QString::number(i),
                                         new TGlassElementSap10("w", i == 0 ? door : window, 1.5,
                                                                NewBuildingOrientations(1 + 2 * i),
                                                                "Opening", 0, 1200, 1250, 2, 0, 0));
    }
    t.HotWaterSource = id_HotWaterCombiBoiler;
    t.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
    // The group, the system and the control type are looked up in the tables read above, so this
    // part depends on the data folder having been found.
    t.SetPrimeHeatingGroup(Heating->HeatingGroups()->FindGroup(1));
    t.SetPrimeHeatingSystem(Heating->FindHeatingSystem(
        104, TSAPHeatingSystemGroup::id_BoilerWithRadiatorsOrUnderFloor));
    t.SetPrimeFuel(Fuels.GetFuel(1));
    // Takes the last control type listed for the group, which needs a list with at least one
    // entry.
    t.PrimControlType = Heating->ControlTypes()->List(cg_BoilerAbdMicroCHP).back();
    s.WetHeatingEmitter = id_WetEmmitterRadsz;
    s.VentType = id_V98NaturalWithIntermittentExtractFans;
    d.SetAS(1, "Default");
  }
  // Takes the constructor's do-nothing check out again, so that it does not outlast the dwelling.
  ~TBenchDwelling() { TQelSingle::SetStartupCheckHook({}); }

  // The order of these three matters: Heating is built on the address of Fuels, and Dwelling on
  // both. Members are destroyed in reverse, so the dwelling goes first and the fuels last.
  TSap10FuelList Fuels;
  std::unique_ptr<TSAP10HeatingObjects> Heating;
  std::unique_ptr<TSAP_10_Dwelling> Dwelling;
};

// The prompt recorder is installed before the dwelling is built and removed after it is gone, so a
// prompt at any point is recorded and does not wait for an answer. The writer is made once and
// serves all rounds.
void BM_GenerateEpcXml(benchmark::State &state) {
  TRecordingPromptService prompts;
  TScopedPromptService scoped(&prompts);
  TBenchDwelling b;
  // The main window keeps the findings alive for its windows; so does this loop.
  TSingletonRef<TAnomaliesSingle> findings;
  TXML_SAP10_Generation writer;
  for (auto _ : state) {
    QByteArray xml = writer.Generate_10_XML(0, EpcLive, true, true, false, false, false, 0,
                                            QString(), b.Dwelling.get());
    benchmark::DoNotOptimize(xml);
  }
}
BENCHMARK(BM_GenerateEpcXml)->Unit(benchmark::kMicrosecond);

void BM_ValidateDwelling(benchmark::State &state) {
  TRecordingPromptService prompts;
  TScopedPromptService scoped(&prompts);
  TBenchDwelling b;
  TSingletonRef<TAnomaliesSingle> findings;
  // The dwelling is handed over once, outside the loop, so the time is that of Validate alone, run
  // again and again on the same dwelling.
  findings->SetSAP_10_Dwelling(b.Dwelling.get());
  for (auto _ : state) {
    findings->Validate();
    benchmark::DoNotOptimize(findings->AnomaliesCount());
  }
}
BENCHMARK(BM_ValidateDwelling)->Unit(benchmark::kMicrosecond);

// The writer without its validation step.
class TWriterAlone : public TXML_SAP10_Generation {
public:
  using TXML_SAP10_Generation::WriteDocument;
};

// Calls WriteDocument directly, which TWriterAlone makes public through its using declaration, so
// the loop skips the checks that Generate_10_XML brings with it.
void BM_WriteEpcXmlWithoutValidation(benchmark::State &state) {
  TRecordingPromptService prompts;
  TScopedPromptService scoped(&prompts);
  TBenchDwelling b;
  TSingletonRef<TAnomaliesSingle> findings;
  // Validated once, as every write does first, so the dwelling is the one written above.
  findings->SetSAP_10_Dwelling(b.Dwelling.get());
  findings->Validate();
  TWriterAlone writer;
  for (auto _ : state) {
    QByteArray xml = writer.WriteDocument(false, b.Dwelling.get());
    benchmark::DoNotOptimize(xml);
  }
}
BENCHMARK(BM_WriteEpcXmlWithoutValidation)->Unit(benchmark::kMicrosecond);

void BM_CleanEpcXml(benchmark::State &state) {
  TRecordingPromptService prompts;
  TScopedPromptService scoped(&prompts);
  TBenchDwelling b;
  TXML_SAP10_Generation writer;
  // Written once before the timing starts. Each round builds a new TEpcCleanup from this same
  // text, so no round is given XML that an earlier one has already cleaned.
  const QString xml = QString::fromUtf8(writer.Generate_10_XML(
      0, EpcLive, true, true, false, false, false, 0, QString(), b.Dwelling.get()));
  for (auto _ : state) {
    QString cleaned = TEpcCleanup(xml).GetUpdatedXML();
    benchmark::DoNotOptimize(cleaned);
  }
}
BENCHMARK(BM_CleanEpcXml)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
