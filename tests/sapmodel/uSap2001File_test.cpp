// The reader of the stand-alone SAP 2001 file: hand-written files of versions 3, 11 and 12 and a
// table of damaged ones.

#include "SapTextHelpers.h"
#include "TestSupport.h"
#include "common.h"
#include "uBuilding.h"
#include "uPromptService.h"
#include "uSap2001File.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Loads fixture files, or altered copies of them, through TDwelling::loadSAPFile and checks the
// dwelling, the result and the messages. A copy is made by taking a fixture as lines of bytes,
// changing some of them and writing them to a temporary folder. Two kinds of failure are told
// apart: a file refused at its header gives a result code and a message, while damage further on
// throws ESap2001FileError with a code and a line number. Messages go to a recording prompt
// service that lives as long as the test, so tests that load several files clear it in between.
const QString MsgNotASapFile =
    "This file is not a QEL SAP file or was produced by an incompatible version.";

QString Fixture(const QString &name) {
  return vuvtest::TestsDir() + QStringLiteral("/sapmodel/fixtures/") + name;
}

// Returns the lines without their ends, as bytes, so that the file's encoding survives being
// written back. The fixture must use CR LF throughout and end with a line end: "a", CR LF, "b", CR
// LF splits into three pieces, of which the empty last one is dropped and the others lose their
// CR.
QByteArrayList FixtureLines(const QString &name) {
  QFile f(Fixture(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  QByteArrayList lines = f.readAll().split('\n');
  lines.removeLast(); // after the last line end
  for (QByteArray &l : lines)
    l.chop(1); // CR
  return lines;
}

class Sap2001FileTest : public ::testing::Test {
protected:
  // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without a folder
  // to write to.
  void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

  // The lines written as a file of their own.
  QString Write(const QByteArrayList &lines, const char *end = "\r\n") {
    // The counter gives each file of a test a new name, f1.sap, f2.sap and so on, so a later file
    // does not overwrite an earlier one.
    const QString path = FDir.filePath(QStringLiteral("f%1.sap").arg(++FCount));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The line end follows the last line as well, and an empty list gives an empty file. The QFile
    // closes when it goes out of scope, so the contents are on disk before the caller opens the
    // path.
    for (const QByteArray &l : lines)
      f.write(l + end);
    return path;
  }

  // Returns the elements in collection order. The pointers belong to the dwelling and are good
  // only while it exists.
  std::vector<TElement *> ElementsOfType(const TDwelling &d, ElementTypes type) {
    std::vector<TElement *> found;
    const TElementCollection &c = *d.GetElementCollection();
    for (int i = 0; i < c.Count(); ++i)
      if (c.Objects(i)->ElementType == type)
        found.push_back(c.Objects(i));
    return found;
  }
  // Gives null when the opening is of another class, which is why some callers assert the pointer
  // before using it.
  static TGlassElementOld *Opening(const TElement &e, int i) {
    return dynamic_cast<TGlassElementOld *>(e.GlassCollection->Objects(i));
  }

  TRecordingPromptService FPrompts;
  // Must stay declared after FPrompts: members are destroyed in reverse order, so the scope ends
  // before the service it points to is gone.
  TScopedPromptService FScoped{&FPrompts};
  QTemporaryDir FDir;
  int FCount = 0;
};

TEST_F(Sap2001FileTest, Version11PutsTheWindowsOnTheExposedWall) {
  TDwelling d;
  // Taken before loading, because code 6 is expected to leave the country alone and the test
  // should not depend on which country is the default.
  const Countries defaultCountry = d.Country;
  ASSERT_EQ(d.loadSAPFile(Fixture("sap2001_v11.sap")), 0);
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
  EXPECT_TRUE(d.NeedsRecalc);
  EXPECT_FALSE(d.ElementAreasAreGross);
  EXPECT_FALSE(d.SoftLowE);
  EXPECT_EQ(d.HotWaterSource, id_UndefinedHotWaterSource);
  EXPECT_EQ(d.lmOfTrenchBlocks, 0);
  EXPECT_EQ(d.Country, defaultCountry);                               // code 6
  EXPECT_EQ(d.TankVolumeReal, 145.5);                                 // code -1 and its line
  EXPECT_EQ(d.InstWaterHeaterFuel, id_StdTarrifElecInstHotWaterFuel); // 7
  EXPECT_EQ(d.PressTest, id_PressTest);
  EXPECT_EQ(d.DraughtLobby, id_NoDraughtLobby);
  EXPECT_EQ(d.PlotNumber, "Plot 7");
  EXPECT_TRUE(d.BuildingDescription.isEmpty());
  EXPECT_FALSE(d.OpenPlanFlat);
  EXPECT_EQ(d.HeatingSystemCosts[1], 1000);
  EXPECT_EQ(d.OneOffCostDescription, "One off");
  EXPECT_TRUE(d.PumpInHeatedSpace);

  const auto walls = ElementsOfType(d, id_ExposedWall);
  ASSERT_EQ(walls.size(), 1u);
  const TElement &wall = *walls[0];
  EXPECT_FALSE(wall.ElementAreasAreGross);
  EXPECT_EQ(wall.Description, "Cavity wall");
  EXPECT_EQ(wall.getPerimeter(), 32.5);
  EXPECT_EQ(wall.getThermalResOfUnheatedSpace(), 0);
  EXPECT_EQ(wall.UvalueFileName, "wall.uvf");
  ASSERT_EQ(wall.GlassCollection->Count(), 3);
  // Each of the three openings must have become a window of this one wall, with the same solar
  // access factor and a declared U-value.
  for (int i = 0; i < 3; ++i) {
    const TGlassElementOld *w = Opening(wall, i);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->WindowRooflightDoorElement, id_Window);
    EXPECT_EQ(w->getGlassSolarAccessFactor(), 0.77);
    EXPECT_TRUE(w->getManuDeclaredGlassUvalue());
  }
  double glazed = 0;
  for (int i = 0; i < 3; ++i)
    glazed += Opening(wall, i)->Area;
  EXPECT_DOUBLE_EQ(glazed, 3.7);
  // With the gross flag off, the 3.7 of glazing is not taken away again; doing so would give 76.3.
  EXPECT_DOUBLE_EQ(wall.getNetArea(), 80); // areas in the file are net
  // the empty description is one empty line before the end line
  EXPECT_EQ(ElementsOfType(d, id_GroundFloor).at(0)->Description, "");

  // the rooflight gets a skilling of its own
  const auto skillings = ElementsOfType(d, id_Skillingzz);
  // This skilling is there to carry the rooflight, hence its entered area of 0.
  ASSERT_EQ(skillings.size(), 1u);
  EXPECT_EQ(skillings[0]->getUserEnteredArea(), 0);
  EXPECT_EQ(skillings[0]->getUvalue(), 0.2);
  ASSERT_EQ(skillings[0]->GlassCollection->Count(), 1);
  const TGlassElementOld *rooflight = Opening(*skillings[0], 0);
  EXPECT_EQ(rooflight->WindowRooflightDoorElement, id_RLightDblUnder70);
  EXPECT_EQ(rooflight->Orientation, id_Horizontal);
  EXPECT_EQ(rooflight->getGlassSolarAccessFactor(), 0.77);
}

TEST_F(Sap2001FileTest, Version3HasNoDescriptionsFactorsOrCostsAndWarnsOfSemiExposedWalls) {
  TDwelling d;
  ASSERT_EQ(d.loadSAPFile(Fixture("sap2001_v3.sap")), 0);
  EXPECT_EQ(d.TankVolumeReal, 110); // code 1
  EXPECT_EQ(d.Country, id_Scotland);
  EXPECT_EQ(d.InstWaterHeaterFuel, id_LPGInstHotWaterFuel);
  EXPECT_EQ(d.PressTest, id_NoPressTest);
  // One message is expected for the file, and the load still succeeds with 0, so the conversion of
  // semi-exposed elements is a warning and not an error.
  ASSERT_EQ(FPrompts.Texts().size(), 1);
  EXPECT_TRUE(FPrompts.Texts()[0].startsWith("The file contained semi-exposed elements."));
  EXPECT_TRUE(ElementsOfType(d, id_OldSemiExposedWall).empty());
  const auto walls = ElementsOfType(d, id_ExposedWall);
  // The semi-exposed wall changes type but keeps its own U-value and its window, so there is one
  // exposed wall and none of the old type.
  ASSERT_EQ(walls.size(), 1u); // the semi-exposed wall, holding the window
  EXPECT_EQ(walls[0]->getUvalue(), 0.6);
  EXPECT_TRUE(walls[0]->Description.isEmpty());
  ASSERT_EQ(walls[0]->GlassCollection->Count(), 1);
  const TGlassElementOld *w = Opening(*walls[0], 0);
  EXPECT_EQ(w->NewGlassElementType, id_DblAir);
  EXPECT_EQ(w->Frame, id_Wood);
  // A factor of 1, a cost of 0 and empty descriptions are what an opening gets when the file
  // version has no rows for them.
  EXPECT_EQ(w->getGlassUvalueFactor(), 1);
  EXPECT_EQ(w->CostPer, 0);
  EXPECT_TRUE(w->Description.isEmpty());
  EXPECT_EQ(w->getGlassSolarAccessFactor(), 0.9);
}

TEST_F(Sap2001FileTest, Version12ReadsEveryRow) {
  TDwelling d;
  ASSERT_EQ(d.loadSAPFile(Fixture("sap2001_v12.sap")), 0);
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
  // The array counts from 0, so the sixth client line is at index 5.
  EXPECT_EQ(d.BuildingClient[5], "Client 6");
  EXPECT_EQ(d.BuildingProjectStrs[0], "Project 1");
  EXPECT_EQ(d.HouseType(), "Detached");
  // The file holds the accented letter in one byte, so reading it as UTF-8 would not give this
  // text.
  EXPECT_EQ(d.BuildingDescription, QString::fromUtf8("Caf\u00e9 house")); // Windows-1252
  EXPECT_TRUE(d.ElementAreasAreGross);
  EXPECT_TRUE(d.SoftLowE);
  EXPECT_EQ(d.FloorArea[2], 40);
  EXPECT_EQ(d.RoomHeight[2], 2.4);
  EXPECT_EQ(d.LivingArea, 20);
  EXPECT_EQ(d.TotalRooms, 6);
  EXPECT_EQ(d.VentValues[7], 10);
  EXPECT_EQ(d.PressTest, id_PressTest);
  EXPECT_EQ(d.DraughtLobby, id_NoDraughtLobby);
  EXPECT_EQ(d.TankVolumeReal, 210);
  EXPECT_EQ(d.InsulationType, id_Jacket);
  EXPECT_EQ(d.TankHeater, id_BoilerFeedz); // the CPSU overrides row 19's single immersion
  EXPECT_EQ(d.HotWaterSource, id_HotWaterCPSU);
  EXPECT_TRUE(d.OffPeakElecImmers);
  EXPECT_TRUE(d.ThermalStoreOrCPSUInAiringCupboard);
  EXPECT_EQ(d.ThermalStoreType, id_IntegratedThermalStoreType);
  EXPECT_EQ(d.PrimeHeatingGroup, id_Wet);
  EXPECT_EQ(d.PrimeControlsName, "Programmer + TRVs");
  EXPECT_EQ(d.SecondFraction, 0.1);
  EXPECT_EQ(d.SecondHeatingGroup, id_Room);
  EXPECT_EQ(d.SecondTypeName, "Gas fire");
  EXPECT_TRUE(d.OpenPlanFlat);
  EXPECT_EQ(d.Country, id_Wales);
  EXPECT_EQ(d.TitleForCostPrintout, "Improvements");
  EXPECT_EQ(d.lmOfTrenchBlocks, 12.5);
  EXPECT_EQ(d.SourceOfBoilerEff, id_SourceOfBoilerEffsSEDBUK);
  EXPECT_EQ(d.BoilerModel, "Model X");
  EXPECT_EQ(d.DeclaredSEDBUK, 90.5);
  EXPECT_EQ(d.WetHeatingEmitter, id_WetEmmitterRadsz);
  EXPECT_TRUE(d.SEDBUKFannedFlue);
  EXPECT_FALSE(d.PumpInHeatedSpace);
  EXPECT_TRUE(d.OilPumpInHeatedSpace);
  EXPECT_EQ(d.ComunityHeatDistSystem, 2);
  EXPECT_EQ(d.HeatEffOfCHP, 0.5);
  EXPECT_EQ(d.CHPFuelName, "Mains gas");
  EXPECT_EQ(d.ThermalStoreCoupling, id_LooseCoupledThermalStore);

  const auto walls = ElementsOfType(d, id_ExposedWall);
  ASSERT_EQ(walls.size(), 1u);
  const TElement &wall = *walls[0];
  EXPECT_TRUE(wall.ElementAreasAreGross);
  EXPECT_EQ(wall.CostPer, 15.5);
  EXPECT_EQ(wall.zDateStamp, 37000);
  ASSERT_EQ(wall.GlassCollection->Count(), 2);
  const TGlassElementOld *window = nullptr, *door = nullptr;
  // The conditional yields one of the two pointers as the target of the assignment, so the test
  // does not depend on the order of the openings. Whatever is not a window lands in door.
  for (int i = 0; i < 2; ++i)
    (Opening(wall, i)->WindowRooflightDoorElement == id_Window ? window : door) = Opening(wall, i);
  // With a count of 2, both pointers are set only if there is one window and one opening of
  // another kind; two windows would leave door null.
  ASSERT_TRUE(window && door);
  EXPECT_EQ(window->NewGlassElementType, id_DblAirLowESoft); // code 3 with SoftLowE
  EXPECT_EQ(window->Frame, id_PVCU);
  EXPECT_EQ(window->getAirGapCode(), id_OtherGlassSpace);
  EXPECT_EQ(window->getAirGapDescription(), "18mm");
  EXPECT_EQ(window->getStdWindowSize(), 2);
  EXPECT_EQ(window->getWindowHeight(), 1200);
  EXPECT_EQ(window->getWindowWidth(), 1000);
  EXPECT_EQ(window->getGlassSolarAccessFactor(), 0.83);
  EXPECT_EQ(door->WindowRooflightDoorElement, id_SolidDoor);
  EXPECT_EQ(door->NewGlassElementType, id_NewzUndefinedGlassElementType);
  const auto skillings = ElementsOfType(d, id_Skillingzz);
  ASSERT_EQ(skillings.size(), 1u);
  // Here the skilling has an area of its own, unlike the one of the version 11 file, and the
  // rooflight sits in it without a second skilling being added.
  EXPECT_EQ(skillings[0]->getUserEnteredArea(), 20);
  EXPECT_EQ(skillings[0]->GlassCollection->Count(), 1);
}

TEST_F(Sap2001FileTest, NumbersReadWithAFullStopWhateverTheLocale) {
  // A default-constructed QLocale copies the current default, which makes this the value to put
  // back.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  TDwelling d;
  const int result = d.loadSAPFile(Fixture("sap2001_v11.sap"));
  // Restored before the first ASSERT, since a failing ASSERT leaves the function at once and later
  // tests would then run under the German locale with its decimal comma.
  QLocale::setDefault(saved);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(d.TankVolumeReal, 145.5);
}

TEST_F(Sap2001FileTest, LineFeedsAloneEndLinesToo) {
  TDwelling d;
  ASSERT_EQ(d.loadSAPFile(Write(FixtureLines("sap2001_v12.sap"), "\n")), 0);
  // This field is read after the elements, so a right value here means that the lines were still
  // counted correctly far into the file.
  EXPECT_EQ(d.ThermalStoreCoupling, id_LooseCoupledThermalStore);
}

// Neither magic, an unknown version, an empty or missing file: the message, a non-zero result
// and a dwelling with its defaults.
TEST_F(Sap2001FileTest, FilesThatAreNotSapFilesAreReadNoFurther) {
  // The rest of each file stays a good version 12 file, so a refusal can only come from the two
  // header lines put in below.
  const QByteArrayList v12 = FixtureLines("sap2001_v12.sap");
  struct Case {
    const char *name;
    QByteArray line1, line2;
  } cases[] = {
      {"magic with more after it", "SA12", "QELSAPB.01x"},
      {"other magic", "SA12", "QELSAPC.01"},
      {"lower case", "SA12", "qelsapb.01"},
      {"version 13", "SA13", "QELSAPB.01"},
      {"version 0", "SA00", "QELSAPB.01"},
      {"no version", "SA", "QELSAPB.01"},
  };
  for (const Case &c : cases) {
    QByteArrayList lines = v12;
    lines[0] = c.line1;
    lines[1] = c.line2;
    // The prompt service outlives the loop, so it is emptied to let each case be compared with
    // exactly one message.
    FPrompts.Clear();
    TDwelling d;
    EXPECT_EQ(d.loadSAPFile(Write(lines)), sfNotASapFile) << c.name;
    EXPECT_EQ(FPrompts.Texts(), QStringList{MsgNotASapFile}) << c.name;
    EXPECT_EQ(d.GetElementCollection()->Count(), 0) << c.name;
    // The untouched file would give 210; 110 is the default of a new dwelling and shows that
    // reading stopped before this row.
    EXPECT_EQ(d.TankVolumeReal, 110) << c.name;
    EXPECT_TRUE(d.BuildingClient[0].isEmpty()) << c.name;
  }
  // No lines at all, and a version line without the magic after it, end the same way as a wrong
  // header.
  for (const QByteArrayList &lines : {QByteArrayList{}, QByteArrayList{"SA12"}}) {
    FPrompts.Clear();
    TDwelling d;
    EXPECT_EQ(d.loadSAPFile(Write(lines)), sfNotASapFile);
    EXPECT_EQ(FPrompts.Texts(), QStringList{MsgNotASapFile});
  }
  FPrompts.Clear();
  TDwelling d;
  // A file that cannot be opened shows the same message but returns a different code, so callers
  // can tell the two apart only by the result.
  EXPECT_EQ(d.loadSAPFile(FDir.filePath("missing.sap")), sfCannotOpen);
  EXPECT_EQ(FPrompts.Texts(), QStringList{MsgNotASapFile});

  FPrompts.Clear();
  // Quiet mode silences the message but not the result code. The version 3 file is loaded as well
  // because its semi-exposed wall would otherwise warn.
  QuietMode = true;
  EXPECT_EQ(d.loadSAPFile(FDir.filePath("missing.sap")), sfCannotOpen);
  EXPECT_EQ(TDwelling().loadSAPFile(Fixture("sap2001_v3.sap")), 0);
  // QuietMode is global, so it is cleared before the last check and does not reach later tests.
  QuietMode = false;
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
}

TEST_F(Sap2001FileTest, EveryTruncationIsAnErrorAtItsLine) {
  const QByteArrayList v12 = FixtureLines("sap2001_v12.sap");
  // Starts at 2 because with fewer lines the header itself is incomplete and the file is refused
  // without an exception. It ends one short of the full length, so at least one line is missing
  // each time.
  for (qsizetype n = 2; n < v12.size(); ++n) {
    TDwelling d;
    try {
      d.loadSAPFile(Write(v12.mid(0, n)));
      ADD_FAILURE() << "read " << n << " lines without an error";
    } catch (const ESap2001FileError &e) {
      EXPECT_EQ(e.ErrorCode, 100) << n;
      // at the missing line, or at a count the rest of the file cannot hold
      EXPECT_TRUE(e.LineNumber > 2 && e.LineNumber <= n + 1) << n << ": " << e.what();
    }
  }
}

// Damaged lines of the version 12 file (line numbers from 1) and the error each ends with.
TEST_F(Sap2001FileTest, DamagedFilesEndWithTheErrorOfTheirLine) {
  const QByteArrayList v12 = FixtureLines("sap2001_v12.sap");
  int elementCountLine = 0;
  for (int i = 0; i < v12.size(); ++i)
    if (v12[i] == "North wall")
      elementCountLine = i - 3; // count, type, U-value, area, description
  ASSERT_GT(elementCountLine, 0);
  // Each case replaces one line and names the error expected at that same line. Code 106 is for a
  // value that is no number or lies outside its list. Code 100, the one a truncated file gives, is
  // for a count that the remaining lines cannot hold, so a count of 2000000000 is reported at its
  // own line instead of at the end of the file.
  struct Case {
    const char *name;
    int line;
    QByteArray text;
    int code;
  } cases[] = {
      {"storey area not a number", 23, "forty", 106},
      {"decimal comma", 24, "2,5", 106},
      {"number glued to text", 23, "40m2", 106},
      {"pressure test code outside its list", 47, "3", 106},
      {"heating group outside its list", 71, "99", 106},
      {"negative water heater fuel", 63, "-1", 106},
      {"element count of millions", elementCountLine, "2000000000", 100},
      {"element type outside its list", elementCountLine + 1, "20", 106},
      {"opening count of millions", elementCountLine + 11, "1000000", 100},
      {"orientation outside its list", elementCountLine + 15, "11", 106},
      {"air gap outside its list", elementCountLine + 17, "-3", 106},
  };
  for (const Case &c : cases) {
    QByteArrayList lines = v12;
    // The table counts lines from 1, the list from 0.
    lines[c.line - 1] = c.text;
    TDwelling d;
    try {
      d.loadSAPFile(Write(lines));
      ADD_FAILURE() << c.name << ": no error";
    } catch (const ESap2001FileError &e) {
      EXPECT_EQ(e.ErrorCode, c.code) << c.name << ": " << e.what();
      EXPECT_EQ(e.LineNumber, c.line) << c.name << ": " << e.what();
    }
  }
  // blanks before a number and text after it are allowed
  QByteArrayList lines = v12;
  lines[22] = "  40 m2";
  TDwelling d;
  ASSERT_EQ(d.loadSAPFile(Write(lines)), 0);
  EXPECT_EQ(d.FloorArea[1], 40);
}

TEST_F(Sap2001FileTest, ADescriptionBlockKeepsAtMost255Characters) {
  QByteArrayList lines = FixtureLines("sap2001_v12.sap");
  const qsizetype at = lines.indexOf("North wall");
  ASSERT_GT(at, 0);
  // Forty lines of 20 characters are 800 in all, far beyond the limit, so the cut falls inside the
  // block.
  const QByteArrayList block(40, QByteArray(20, 'x'));
  for (const QByteArray &l : block)
    lines.insert(at + 1, l);
  TDwelling d;
  ASSERT_EQ(d.loadSAPFile(Write(lines)), 0);
  const QString description = ElementsOfType(d, id_ExposedWall).at(0)->Description;
  // Line ends count towards the limit. "North wall" and its CR LF take 12, eleven block lines with
  // theirs take 242, which makes 254, so the text ends one character into the twelfth line.
  EXPECT_EQ(description.size(), 255);
  EXPECT_TRUE(description.startsWith("North wall\r\nxxxx"));
  EXPECT_EQ(d.ThermalStoreCoupling, id_LooseCoupledThermalStore); // read on after the block

  // the end line as the first line belongs to the description
  lines = FixtureLines("sap2001_v12.sap");
  // Replaces the first line of an opening's description with the end marker. It must be kept as
  // text, and only the marker that follows it may close the block.
  lines[lines.indexOf("Kitchen")] = "{End of description}";
  TDwelling d2;
  ASSERT_EQ(d2.loadSAPFile(Write(lines)), 0);
  const TElement &wall = *ElementsOfType(d2, id_ExposedWall).at(0);
  bool found = false;
  // Looks through all openings of the wall because their order is not part of what is tested.
  for (int i = 0; i < wall.GlassCollection->Count(); ++i)
    found |= Opening(wall, i)->Description == "{End of description}";
  EXPECT_TRUE(found);
}

} // namespace

namespace {

TEST_F(Sap2001FileTest, AFileTooLargeToBeADwellingIsRefused) {
  QByteArrayList lines = FixtureLines("sap2001_v12.sap");
  // The added line alone is as long as the limit, so the file exceeds it whatever the fixture's
  // size. The lines before it are good, which leaves size as the only reason to refuse.
  lines.append(QByteArray(Sap2001FileMaxBytes, 'x'));
  TDwelling d;
  EXPECT_THROW(d.loadSAPFile(Write(lines)), ESap2001FileError);
  // No element was added, so the refusal comes before any element of the otherwise good file is
  // taken over.
  EXPECT_EQ(d.GetElementCollection()->Count(), 0);
}

} // namespace
