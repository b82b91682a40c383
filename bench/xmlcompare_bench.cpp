// Comparing the EPC XML of a large SAP 10 dwelling (four storeys, sixty walls with 240 openings)
// with itself: the comparison alone, and with the comparer window's tree built and expanded, as
// "Compare Source and Generated" does on a dwelling that has not changed.

#include "SAP10HeatingObjects.h"
#include "SAP_10_Data.h"
#include "Sap10FuelList.h"
#include "SapTablesContext.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uXMLCompare.h"
#include "uXML_SAP10_Generation.h"
#include "ufrmXmlCompare.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The repository's data folder: VUV_DATA_DIR, else found from the source or the build folder.
QString DataFolder() {
  // The order is the priority: the first folder that holds CONTROLSSAP10.TXT wins. The second
  // entry starts from this source file's own folder, and the last three depend on the working
  // directory.
  const QString candidates[] = {qEnvironmentVariable("VUV_DATA_DIR"),
                                QFileInfo(QStringLiteral(__FILE__)).dir().filePath("../data"),
                                QStringLiteral("../../data"), QStringLiteral("../data"),
                                QStringLiteral("data")};
  // An unset variable gives an empty entry, which QDir would take as the working directory, so it
  // is skipped.
  for (const QString &dir : candidates)
    if (!dir.isEmpty() && QFileInfo::exists(QDir(dir).filePath("CONTROLSSAP10.TXT")))
      return dir;
  return QString();
}

// The EPC XML of a large house with a gas combi boiler, written once.
QString LargeDwellingXml() {
  TQelSingle::SetSubsystemHooks({});
  TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
  // Declared before the heating tables and the dwelling, which both get its address, so that it is
  // destroyed after them.
  TSap10FuelList fuels;
  // The folder is set only while the heating tables are read and is cleared straight afterwards.
  SetSap10TablesFolder(DataFolder());
  auto heating = std::make_unique<TSAP10HeatingObjects>(&fuels);
  heating->ReadHeatingSAP10();
  SetSap10TablesFolder(QString());
  TSAP_10_Dwelling d(TSapTablesContext(&fuels, heating.get()));
  TSAP_Data &s = *d.SAP_Data();
  TSAP_10_Data &t = *d.SAP_10_Data();
  d.BuildingProjectStrs = {"Plot 1", "New Road", "", "Newtown", "", "AB1 2CD"};
  d.SetBuildingFaces(id_N);
  constexpr int Storeys = 4;
  // Storeys count from 0 here but their areas and heights start at index 2, so storeys 0 to 3 fill
  // entries 2 to 5.
  for (int storey = 0; storey < Storeys; ++storey) {
    s.zFloorAreaV98[2 + storey] = 120;  // [m2]
    s.zRoomHeightV98[2 + storey] = 2.5; // [m]
  }
  t.Lighting().push_back(std::make_unique<TSAP_10_Lighting>("LED", 40, 80, 12));
  // Plain pointers to types that the dwelling's own list keeps through unique_ptr. They stay good
  // when that list grows, because only the owning pointers move.
  std::vector<TSAP10_OpeningType *> types;
  for (int i = 0; i < 8; ++i) {
    auto type = std::make_unique<TSAP10_OpeningType>();
    type->SetName(QStringLiteral("Windows (%1)").arg(i + 1));
    type->SetOpeningTypeCode(i == 0 ? otcSolidDoor : otcWindow);
    type->SetDataSource(odscSaptable);
    // The U-values run from 1.2 for the door (i = 0) to 1.55 for the last window (i = 7).
    type->SetUValue(1.2 + 0.05 * i);
    t.SAP10_OpeningTypes().push_back(std::move(type));
    types.push_back(t.SAP10_OpeningTypes().back().get());
  }
  // Raised before each use, so every element has a name of its own: e1 to e60 for the walls, e61
  // for the roof and e62 for the floor.
  int key = 0;
  auto add = [&](ElementTypes Type, double U, double Area, int Storey, int Openings) {
    const QString name = QStringLiteral("e%1").arg(++key);
    auto *el = new TElement(Type, U, Area, 0, 0, name, 0, QString(), 0, 0, -1, true, false,
                            QString(), 100, 0, Storey, QString(), QString());
    el->SAP_Name = name;
    d.GetElementCollection()->AddObject(name, el);
    // Adding the key shifts the types from wall to wall: e1 takes types 1, 2, 3, 4, while e8 takes
    // 0, 1, 2, 3 and so starts with the door. The orientation codes are 1, 3, 5 and 7 on every
    // wall.
    for (int i = 0; i < Openings; ++i)
      el->GlassCollection->AddObject(
          QString::number(i),
          new TGlassElementSap10("w", types[std::size_t((key + i) % types.size())], 1.5,
                                 NewBuildingOrientations(1 + 2 * (i % 4)), "Opening", 0, 1200, 1250,
                                 2, 0, 0));
  };
  for (int storey = 0; storey < Storeys; ++storey)
    for (int wall = 0; wall < 15; ++wall)
      add(id_ExposedWall, 0.25, 20, storey, 4);
  // Storeys - 1 is the top storey, 3, as the count starts at 0.
  add(id_PitchedRoofsInsuBetweenJoist, 0.15, 120, Storeys - 1, 0);
  add(id_GroundFloor, 0.2, 120, 0, 0);
  t.HotWaterSource = id_HotWaterCombiBoiler;
  t.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
  // The groups, systems and controls chosen from here on are looked up in the tables read above,
  // so that reading has to come first.
  t.SetPrimeHeatingGroup(heating->HeatingGroups()->FindGroup(1));
  t.SetPrimeHeatingSystem(
      heating->FindHeatingSystem(104, TSAPHeatingSystemGroup::id_BoilerWithRadiatorsOrUnderFloor));
  t.SetPrimeFuel(fuels.GetFuel(1));
  t.PrimControlType = heating->ControlTypes()->List(cg_BoilerAbdMicroCHP).back();
  s.WetHeatingEmitter = id_WetEmmitterRadsz;
  s.VentType = id_V98NaturalWithIntermittentExtractFans;
  d.SetAS(1, "Default");

  TRecordingPromptService prompts;
  TScopedPromptService scoped(&prompts);
  TSingletonRef<TAnomaliesSingle> findings;
  TXML_SAP10_Generation writer;
  const QString xml = QString::fromUtf8(
      writer.Generate_10_XML(0, EpcLive, true, true, false, false, false, 0, QString(), &d));
  // Replaces the do-nothing check set at the start, which was needed only while the dwelling was
  // built and written.
  TQelSingle::SetStartupCheckHook({});
  return xml;
}

// The first call builds the dwelling and later calls return the same string. Both benchmarks call
// it before their loops, so the building is never timed.
const QString &Xml() {
  static const QString xml = LargeDwellingXml();
  return xml;
}

void BM_CompareLargeDwellingXmlWithItself(benchmark::State &state) {
  TXMLCompare compare;
  compare.SetXmlString1(Xml());
  compare.SetXmlString2(Xml());
  for (auto _ : state) {
    compare.Compare();
    benchmark::DoNotOptimize(compare.NodeItemRoot());
  }
  // Counted as UTF-8, where a character outside ASCII takes more than one byte, so this can exceed
  // the string's length.
  state.counters["bytes"] = double(Xml().toUtf8().size());
}
BENCHMARK(BM_CompareLargeDwellingXmlWithItself)->Unit(benchmark::kMillisecond);

void BM_CompareLargeDwellingXmlWithItselfTreeBuilt(benchmark::State &state) {
  TfrmXmlCompare window;
  window.resize(1280, 800);
  window.show();
  // The source side is loaded once, outside the timing; each pass loads only the generated side
  // again.
  window.LoadFile1AsString(Xml(), QStringLiteral("Source XML"));
  for (auto _ : state) {
    window.LoadFile2AsString(Xml(), QStringLiteral("Generated XML"));
    benchmark::DoNotOptimize(window.XMLCompare().NodeItemRoot());
  }
}
BENCHMARK(BM_CompareLargeDwellingXmlWithItselfTreeBuilt)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  // Must come before QApplication, which picks its platform plugin when constructed. A platform
  // already named in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
