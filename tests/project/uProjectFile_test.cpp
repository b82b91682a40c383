// The project file as the U-value side sees it: golden file, round trips, versions,
// constructions and layers, merging, saving safely, and damaged input.

#include "ProjectTestConstructions.h"
#include "ProjectTestEnv.h"
#include "ScopedSeam.h"
#include "uDelphiFormat.h"
#include "uIniFile.h"
#include "uProjectFileParts.h"
#include "uProjectFileSave.h"
#include "uQelFilenames.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueTemplateReader.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <iterator>

namespace {

// Checks project files by building a project in memory, saving it to disk, loading the result into
// a second project and comparing fields or whole files. FillProject supplies the shared content,
// Save insists on a zero result and hands back the bytes on disk, and Load returns the reader's
// code untouched so that tests of bad input can check it. Messages to the user are collected in
// Prompts, which tests clear between cases and then read to see what was reported. Other tests
// start from fixture files of older versions, or cut and alter the lines of a good file before
// loading it.
class ProjectFile : public TProjectTestEnv {
protected:
  // A project with fixed information, three constructions and one layer list.
  static void FillProject(TUvalueProject &p) {
    p.ProjectDescription = QStringLiteral("Golden project");
    p.ProjectDate = QStringLiteral("1 February 2024");
    p.ProjectRef = QStringLiteral("P-1");
    // The texts count from 1 while the arrays count from 0, so Client[0] is "Client 1" and
    // ProjectRepAndProductData[5] is "Rep 6". The saved-files test relies on this numbering.
    for (int i = 0; i < 6; ++i) {
      p.Client[size_t(i)] = QStringLiteral("Client %1").arg(i + 1);
      p.ProjectStrs[size_t(i)] = QStringLiteral("Site %1").arg(i + 1);
      p.ProjectRepAndProductData[size_t(i)] = QStringLiteral("Rep %1").arg(i + 1);
    }
    p.ClientPhone = QStringLiteral("01");
    // The last character is U+00E9, outside ASCII, so the written bytes show the encoding:
    // Windows-1252 gives the single byte E9, where UTF-8 would give two bytes.
    p.TechAdvisorName = QStringLiteral("Adviser \xe9").replace(QChar(0xe9), QChar(0x00e9));
    p.LocalRepQuantity = QStringLiteral("12 m2");
    p.ProjectRegion = id_NewZealand_UvalueRegion;
    for (int i = 0; i < 3; ++i) {
      auto c = MakeTestConstruction(QStringLiteral("Wall %1").arg(i + 1), i * 3);
      // One construction gets a real number with a known written form: the golden test looks for
      // 1.5 as " 1.50000000000000E+0000", with its leading blank and four-digit exponent.
      if (i == 2)
        c->RoofPitch = 1.5;
      // The name is copied out before the call, because the order in which arguments are evaluated
      // is not fixed: c could already have been moved from when its name is read.
      const QString name = c->ConstructionName;
      p.UvalueObjectsList.Add(name, std::move(c));
    }
    auto list =
        std::make_unique<TListOfLayers>(QStringLiteral("Insulants"), QStringLiteral("Help"));
    // The spare fields get values of their own so that they show up in the golden bytes. The two
    // flags are set against what their names say, and the layer-list test expects them back as
    // false and true.
    list->AdditionalHelp = QStringLiteral("Help text");
    list->NoUsedText3 = QStringLiteral("spare");
    list->NoUsedReal2 = 2.5;
    list->NoUsedInt4 = 4;
    list->NoUsedBoolTrue2 = false;
    list->NoUsedBoolFalse5 = true;
    // PIR goes in before EPS on purpose: the list orders its keys itself, and a later test expects
    // "EPS 50" at position 0.
    list->LayersInThisList.Add(QStringLiteral("PIR 100"), MakeTestLayer(QStringLiteral("PIR"), 7));
    list->LayersInThisList.Add(QStringLiteral("EPS 50"), MakeTestLayer(QStringLiteral("EPS"), 8));
    p.LayerLists.Add(QStringLiteral("Insulants"), std::move(list));
  }

  // Saves, fails the test on a non-zero result, and returns the bytes.
  QByteArray Save(TUvalueAndSAPProject &p, const QString &name) {
    const QString path = Path(name);
    // EXPECT is used because a fatal ASSERT needs a function that returns void. After a failed
    // save the test therefore goes on, with whatever the path holds.
    EXPECT_EQ(p.saveProjectFile(path), 0) << Prompts.Texts().join("\n").toStdString();
    return ReadBytes(path);
  }

  // A thin pass-through: it checks nothing itself, so a caller that needs a good load must assert
  // on 0. With merging set, search limits the load to the construction of that name.
  int Load(TUvalueAndSAPProject &p, const QString &path, bool merging = false,
           const QString &search = QString()) {
    return p.loadProjectFile(path, merging, search, false);
  }

  // Compares with the golden file, or rewrites it when VUV_REGENERATE_GOLDEN is set.
  static void ExpectGolden(const QByteArray &bytes, const QString &name) {
    const QString path = Fixture(name);
    // In regeneration mode the file is written first and then compared with itself, so such a run
    // says nothing about the format. The new golden file has to be compared with the old one by
    // hand.
    if (qEnvironmentVariableIsSet("VUV_REGENERATE_GOLDEN"))
      WriteBytes(path, bytes);
    const QByteArray golden = ReadBytes(path);
    // A fatal assertion leaves this helper only; the calling test continues with its own checks.
    // An empty read counts as a missing golden file, so two empty byte arrays cannot pass as
    // equal.
    ASSERT_FALSE(golden.isEmpty()) << "missing golden file " << path.toStdString();
    EXPECT_TRUE(bytes == golden) << "differs from " << path.toStdString();
  }
};

TEST_F(ProjectFile, GoldenFileIsWrittenAndReadBackByteForByte) {
  TUvalueAndSAPProject p;
  FillProject(p);
  const QByteArray first = Save(p, "golden.QDP10");
  ExpectGolden(first, "golden_uvalue.QDP10");

  const QList<QByteArray> lines = Lines(first);
  // Guards the fixed indexes below, the highest of which is 201, against reading past the end of a
  // short file.
  ASSERT_GT(lines.size(), 210);
  EXPECT_EQ(lines[0], "A.36");
  EXPECT_EQ(lines[1], "QELDESA.01");
  // Indexes count from 0 and are spelled out as sums of the parts before them: two header lines
  // and 21 more put the description at 23. The region follows at 2 + 21 + 1 + 18 + 2 = 44.
  EXPECT_EQ(lines[2 + 21], "Golden project");
  EXPECT_EQ(lines[2 + 21 + 1 + 18 + 2], "3"); // the region ordinal
  // The reserved run covers indexes 45 to 199, which is what puts the building count at 200.
  // ASSERT stops at the first filled line, since one shifted line could otherwise report up to 155
  // failures.
  for (int i = 0; i < 155; ++i)
    ASSERT_TRUE(lines[2 + 21 + 1 + 18 + 3 + i].isEmpty()) << "reserved line " << i;
  EXPECT_EQ(lines[200], "0"); // no buildings
  EXPECT_EQ(lines[201], "3"); // then directly the constructions
  EXPECT_TRUE(lines.contains(" 1.50000000000000E+0000"));
  EXPECT_TRUE(first.contains("Adviser \xe9\r\n")) << "texts are written in Windows-1252";
  // A section without entries still writes its heading and a count of 0, so the file closes with
  // these two lines even though this project has no psi calculations.
  EXPECT_TRUE(first.endsWith("PsiValueCalculationsObjectsList.Count\r\n0\r\n"));

  TUvalueAndSAPProject q;
  ASSERT_EQ(Load(q, Path("golden.QDP10")), 0);
  // Saving what was read and comparing bytes covers each written field at once, without naming
  // them. It cannot show a field that is missing from the writer, which is why some fields are
  // also compared directly.
  EXPECT_TRUE(Save(q, "again.QDP10") == first);
  EXPECT_EQ(q.TechAdvisorName, p.TechAdvisorName);
  EXPECT_EQ(q.ProjectRegion, id_NewZealand_UvalueRegion);
  // Loading fills the project through the same fields a user edits, yet it must end up unchanged
  // and no longer new, or closing a file just opened would look like closing unsaved work.
  EXPECT_FALSE(q.Dirty());
  EXPECT_FALSE(q.IsNewFile);
  EXPECT_TRUE(Prompts.Entries().isEmpty()) << Prompts.Texts().join("\n").toStdString();
}

TEST_F(ProjectFile, FullGoldenFileWithDwellingSideSectionsRoundTrips) {
  // Written by the dwelling-side test from golden_uvalue: groups, water and psi values.
  TUvalueAndSAPProject p;
  ASSERT_EQ(Load(p, Fixture("golden_full.QDP10")), 0);
  // Byte equality is the whole check here: a dwelling-side value that was dropped, reordered or
  // formatted differently on the way through would change the file.
  EXPECT_TRUE(Save(p, "full.QDP10") == ReadBytes(Fixture("golden_full.QDP10")));
}

TEST_F(ProjectFile, ConstructionFieldsSurviveTheRoundTrip) {
  TUvalueAndSAPProject p;
  FillProject(p);
  Save(p, "a.QDP10");
  TUvalueAndSAPProject q;
  ASSERT_EQ(Load(q, Path("a.QDP10")), 0);
  ASSERT_EQ(q.UvalueObjectsList.Count(), 3);
  // Position 1 is "Wall 2", made with 1 * 3 = 3. A middle construction also shows that the reader
  // stopped at the right line of the one before it and began this one correctly.
  const TConstruction &a = *p.UvalueObjectsList.Object(1);
  const TConstruction &b = *q.UvalueObjectsList.Object(1);
  EXPECT_EQ(b.ConstructionName, a.ConstructionName);
  // Five layers are the two surfaces plus three inner ones. Layer 0 is the outside surface and the
  // last is the inside one, so inner layers have indexes 1 to LayerCount() - 2.
  EXPECT_EQ(b.LayerCount(), 5);
  EXPECT_EQ(b.VarLayerCollection.Count(), 1);
  EXPECT_EQ(b.Layer(2)->LayerName, QStringLiteral("Layer 2"));
  EXPECT_EQ(b.Layer(2)->ListOfThicknesses, a.Layer(2)->ListOfThicknesses);
  EXPECT_DOUBLE_EQ(b.Layer(2)->Layer_mmConstructionSteelStudSpacing, 600);
  EXPECT_EQ(b.IntConditions, a.IntConditions);
  EXPECT_EQ(b.ExtConditions, a.ExtConditions);
  EXPECT_EQ(b.ExternalElements, a.ExternalElements);
  EXPECT_EQ(b.TaperedAreas.Count(), 2);
  // Literal expected values are mixed with comparisons against a, because comparing the two
  // objects alone would pass if both held the same wrong default.
  EXPECT_DOUBLE_EQ(b.getInternalSurfaceResistance(id_ReturnUK), 0.13);
  EXPECT_FALSE(b.Use2003CondensationMethod());
  EXPECT_EQ(b.RainAndBrackectSystem1, id_RailType);
  EXPECT_EQ(b.Layer(0)->LayerName, QStringLiteral("Outside surface resistance"));
  // The exports block is not read back.
  EXPECT_FALSE(b.VodorizoAutoCreatedFile);
}

// The reader shares the creation strings of equal layers: each layer read must still hold the
// record a layer of its own values gets, for layers equal, nearly equal (one value in its fifth
// decimal, a name in its case) and equal to a layer of another construction.
TEST_F(ProjectFile, ReadLayersHoldTheirOwnCreationStrings) {
  TUvalueAndSAPProject p;
  for (int i = 0; i < 6; ++i) {
    const QString name = QStringLiteral("Wall %1").arg(i);
    // i % 2 makes two groups of equal constructions: 0, 2 and 4, and 1, 3 and 5. Wall 4 then
    // departs from its group in one lambda and Wall 5 in the case of one name, so each has an
    // almost equal partner read earlier.
    auto c = MakeTestConstruction(name, i % 2, 3);
    if (i == 4)
      c->Layer(2)->lambda += 0.00001; // the fifth decimal of the record
    if (i == 5)
      c->Layer(1)->LayerName = c->Layer(1)->LayerName.toUpper();
    p.UvalueObjectsList.Add(name, std::move(c));
  }
  Save(p, "shared.QDP10");
  TUvalueAndSAPProject q;
  ASSERT_EQ(Load(q, Path("shared.QDP10")), 0);
  ASSERT_EQ(q.UvalueObjectsList.Count(), 6);
  // A construction without inner layers serves as the reference for the surfaces. It has two
  // layers, so its Layer(1) is the counterpart of the last layer of a longer construction.
  const TConstruction fresh(QString(), QString(), TConstruction::TNoProjectDate{});
  for (int i = 0; i < 6; ++i) {
    const TConstruction &c = *q.UvalueObjectsList.Object(i);
    // The surfaces keep the record they were made with, before the file's resistances.
    EXPECT_EQ(c.Layer(0)->CreationString, fresh.Layer(0)->CreationString);
    EXPECT_EQ(c.Layer(c.LayerCount() - 1)->CreationString, fresh.Layer(1)->CreationString);
    // Only inner layers are rebuilt from their own parameters. The constructor makes the record
    // for those values afresh, so a string wrongly taken over from a similar layer shows as a
    // difference.
    for (int j = 1; j < c.LayerCount() - 1; ++j)
      EXPECT_EQ(c.Layer(j)->CreationString, TLayer(c.Layer(j)->CreateParams()).CreationString)
          << "construction " << i << " layer " << j;
    const TLayer &v = *c.VarLayerCollection.Object(0);
    EXPECT_EQ(v.CreationString, TLayer(v.CreateParams()).CreationString) << "construction " << i;
  }
  // Makes sure the two small changes do reach the record. If 0.00001 were rounded away or the case
  // ignored, the strings would be equal and the loop above could not tell a layer's own string
  // from a shared one.
  EXPECT_NE(q.UvalueObjectsList.Object(4)->Layer(2)->CreationString,
            q.UvalueObjectsList.Object(0)->Layer(2)->CreationString);
  EXPECT_NE(q.UvalueObjectsList.Object(5)->Layer(1)->CreationString,
            q.UvalueObjectsList.Object(1)->Layer(1)->CreationString);
}

// Equal carried lists of consecutive layers are shared by the reader: each layer must still
// read back its own list, sorted and without duplicates, however it differs from the one
// before it (not at all, in one item, in length, in order or only in case).
TEST_F(ProjectFile, CarriedListsReadBackAsTheirOwn) {
  const QStringList lists[] = {
      {"100", "120"}, {"100", "120"},  {"100", "130"}, {"100"},    {"100", "120"},
      {"120", "100"}, {"a", "A", "b"}, {"a", "b"},     {"A", "b"}, {},
      {"100", "120"}, {"x", "y", "x"}, {"x", "y"},
  };
  const int n = int(std::size(lists));
  TUvalueAndSAPProject p;
  // Two constructions with the same lists also cover the step from the last layer of one, holding
  // {"x", "y"}, to the first of the next, holding {"100", "120"}.
  for (int k = 0; k < 2; ++k) {
    const QString name = QStringLiteral("Lists %1").arg(k);
    auto c = std::make_unique<TConstruction>(name, QString());
    for (int i = 0; i < n; ++i) {
      TLayer *l = c->AddLayer(i + 1, false, MakeTestLayer(QStringLiteral("L%1").arg(i), i));
      // Lists are assigned unsorted and with repeats, as they stand in the table. The second field
      // takes the table backwards, so layer i pairs lists[i] with lists[12 - i] and the two fields
      // change at different layers.
      l->ListOfThicknesses = lists[i];
      l->ListOfLayersNotToUseWithThisOne = lists[n - 1 - i];
    }
    p.UvalueObjectsList.Add(name, std::move(c));
  }
  Save(p, "lists.QDP10");
  TUvalueAndSAPProject q;
  ASSERT_EQ(Load(q, Path("lists.QDP10")), 0);
  // Builds the expected list item by item with the program's own helper, so {"120", "100"} becomes
  // {"100", "120"} and {"x", "y", "x"} becomes {"x", "y"}. Comparing with the raw table would fail
  // for such rows.
  const auto sortedUnique = [](const QStringList &items) {
    QStringList out;
    for (const QString &s : items)
      AddSortedUnique(out, s);
    return out;
  };
  for (int k = 0; k < 2; ++k) {
    const TConstruction &c = *q.UvalueObjectsList.Object(k);
    // The 13 inner layers plus the two surfaces make 15, which also keeps the indexes i + 1 below
    // in range.
    ASSERT_EQ(c.LayerCount(), n + 2);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(c.Layer(i + 1)->ListOfThicknesses, sortedUnique(lists[i])) << k << " " << i;
      EXPECT_EQ(c.Layer(i + 1)->ListOfLayersNotToUseWithThisOne, sortedUnique(lists[n - 1 - i]))
          << k << " " << i;
    }
  }
  // A shared list is still the layer's own to change.
  TLayer *first = q.UvalueObjectsList.Object(0)->Layer(1);
  TLayer *second = q.UvalueObjectsList.Object(0)->Layer(2);
  // Layers 1 and 2 were given equal lists, so this is where sharing would show. A QStringList
  // copies its data when written to, so the append must leave the second layer's list alone.
  first->ListOfThicknesses.append(QStringLiteral("999"));
  EXPECT_EQ(second->ListOfThicknesses, sortedUnique(lists[1]));
}

// Constructions of one climate share the reader's values of their conditions line: each must
// still read back its own, when a line differs from the one before it and when it returns.
TEST_F(ProjectFile, MonthlyConditionsReadBackAsEachConstructionsOwn) {
  TUvalueAndSAPProject p;
  // Each entry says what differs from the common climate: -1 nothing, 0 to 23 an index into
  // IntConditions, 24 and up an index into ExtConditions after taking off 24. So 5 sets
  // IntConditions[5] to -3.25, and 30 adds 0.01 to ExtConditions[6]. The order covers a repeated
  // line, a change, a return to the common line, and a changed line that is itself repeated.
  const int changed[] = {-1, -1, 5, -1, 30, 30, -1};
  for (int i = 0; i < int(std::size(changed)); ++i) {
    const QString name = QStringLiteral("Climate %1").arg(i);
    auto c = MakeTestConstruction(name, 1, 1);
    if (changed[i] >= 24)
      c->ExtConditions[size_t(changed[i] - 24)] += 0.01;
    else if (changed[i] >= 0)
      c->IntConditions[size_t(changed[i])] = -3.25;
    p.UvalueObjectsList.Add(name, std::move(c));
  }
  Save(p, "climate.QDP10");
  TUvalueAndSAPProject q;
  ASSERT_EQ(Load(q, Path("climate.QDP10")), 0);
  ASSERT_EQ(q.UvalueObjectsList.Count(), int(std::size(changed)));
  // Comparing by position is valid because both lists order their keys alike, "Climate 0" to
  // "Climate 6", so index i is the same construction in p and q.
  for (int i = 0; i < q.UvalueObjectsList.Count(); ++i) {
    EXPECT_EQ(q.UvalueObjectsList.Object(i)->IntConditions,
              p.UvalueObjectsList.Object(i)->IntConditions)
        << i;
    EXPECT_EQ(q.UvalueObjectsList.Object(i)->ExtConditions,
              p.UvalueObjectsList.Object(i)->ExtConditions)
        << i;
  }
}

// The project lists order keys as Qt's case-blind comparison does, with the same values, and
// whether the keys come in order (as from a file) or not.
TEST(ProjectObjectList, KeysCompareAndSortAsQtCompares) {
  // The keys include characters whose place depends on how case is folded. "_" (5F) and "[" (5B)
  // lie between "Z" (5A) and "a" (61), so "_roof" comes before "Wall" when letters are folded down
  // but after it when folded up. An empty and a null string, a key that begins another, and
  // letters outside ASCII are here too.
  const QString keys[] = {QStringLiteral("Wall"),
                          QStringLiteral("wall"),
                          QStringLiteral("WALL 2"),
                          QStringLiteral("Wall 10"),
                          QStringLiteral("wal"),
                          QStringLiteral(""),
                          QString(),
                          QStringLiteral("[Roof]"),
                          QStringLiteral("_roof"),
                          QStringLiteral("@"),
                          QStringLiteral("Zinc"),
                          QStringLiteral("zINC~"),
                          QString::fromUtf8("\xc3\x84rmel"),
                          QString::fromUtf8("\xc3\xa4rmel"),
                          QString::fromUtf8("Ar\xc3\x9f"),
                          QString::fromUtf8("Wall \xc3\xa9"),
                          QString::fromUtf8("Wall \xc3\x89"),
                          QString::fromUtf8("\xce\xa9mega")};
  // Runs through 18 * 18 = 324 ordered pairs, so both directions and each key against itself are
  // covered. The exact return value must match Qt's, not just its sign.
  for (const QString &a : keys)
    for (const QString &b : keys)
      EXPECT_EQ(CompareIgnoringCase(a, b), QString::compare(a, b, Qt::CaseInsensitive))
          << a.toStdString() << " | " << b.toStdString();

  struct TItem {};
  const QStringList names = {QStringLiteral("b"),       QStringLiteral("Wall 2"),
                             QStringLiteral("a"),       QString::fromUtf8("\xc3\x84rmel"),
                             QStringLiteral("Wall 10"), QStringLiteral("C")};
  QStringList sorted = names;
  std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  // The sorted order adds each key at the end, while the other order forces insertions in the
  // middle. Both must give a, b, C, Wall 10, Wall 2, Ärmel; "Wall 10" precedes "Wall 2" because
  // characters are compared, not numbers.
  for (const QStringList &order : {names, sorted}) {
    TProjectObjectList<TItem> list;
    for (const QString &n : order)
      list.Add(n, std::make_unique<TItem>());
    ASSERT_EQ(list.Count(), names.size());
    for (int i = 0; i < list.Count(); ++i) {
      EXPECT_EQ(list.Key(i), sorted[i]);
      // The upper-case form must find the same entry, since lookups ignore case just as the
      // ordering does.
      EXPECT_EQ(list.IndexOf(sorted[i].toUpper()), i);
    }
    // "zz" would belong between "Wall 2" and "Ärmel" and "0" before the first key. In both places
    // a search lands on an existing neighbour, which must not be returned as a match.
    EXPECT_EQ(list.IndexOf(QStringLiteral("zz")), -1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("0")), -1);
    // Keys that differ only in case count as duplicates, inside ASCII and outside it. Add throws
    // instead of replacing the entry, so callers must find a free name first, as merging does.
    EXPECT_THROW(list.Add(QStringLiteral("WALL 10"), std::make_unique<TItem>()),
                 EProjectListDuplicate);
    EXPECT_THROW(list.Add(QString::fromUtf8("\xc3\xa4RMEL"), std::make_unique<TItem>()),
                 EProjectListDuplicate);
  }
}

TEST_F(ProjectFile, ExportsBlocksAreNumberedFromZero) {
  TUvalueAndSAPProject p;
  FillProject(p);
  p.UvalueObjectsList.Object(0)->SetCombinedMethodUvalue(0.2346);
  p.UvalueObjectsList.Object(0)->VodorizoAutoCreatedFile = true;
  const QList<QByteArray> lines = Lines(Save(p, "e.QDP10"));
  const int first = int(lines.indexOf("[Exports0]"));
  // indexOf gives -1 when the heading is absent, so this must stop the test before the lines after
  // it are indexed.
  ASSERT_GE(first, 0);
  EXPECT_EQ(lines[first + 1], "~Uvlaue~ = 0");
  EXPECT_EQ(lines[first + 2], "~TotalRatePerSquare~ =  0.00000000000000E+0000");
  EXPECT_EQ(lines[first + 3], "~Description~ = Description of Wall 1");
  EXPECT_EQ(lines[first + 4], "TRUE");
  // This value is written with three decimals, so 0.2346 becomes 0.235. The exports block
  // therefore holds a rounded copy and not the stored number.
  EXPECT_EQ(lines[first + 5], "~UvlaueCombinedMethod~ = 0.235");
  EXPECT_TRUE(lines.contains("[Exports1]"));
  EXPECT_TRUE(lines.contains("[Exports2]"));
}

TEST_F(ProjectFile, ConstructionWithoutInnerLayersReadsBackWithItsSurfacesOnly) {
  TUvalueAndSAPProject p;
  p.UvalueObjectsList.Add(QStringLiteral("Bare"),
                          std::make_unique<TConstruction>(QStringLiteral("Bare"), QString()));
  const QList<QByteArray> lines = Lines(Save(p, "bare.QDP10"));
  // The sum is 225. The first construction starts at index 202, right after the count at 201, so
  // this line is 23 lines into its record. It holds 0 although the construction comes back with
  // its two surfaces.
  EXPECT_EQ(lines[202 + 2 + 12 + 2 + 1 + 4 + 2], "0"); // row 7
  TUvalueAndSAPProject q;
  ASSERT_EQ(Load(q, Path("bare.QDP10")), 0);
  EXPECT_EQ(q.UvalueObjectsList.Object(0)->LayerCount(), 2);
}

// The reader starts each construction without today's date, since its record holds one: the
// start must otherwise be the one a user gets, and the date must still be today's for a user.
TEST_F(ProjectFile, ReadersConstructionStartsAsAUsersButForTheDate) {
  const auto today = [] { return QLocale::c().toString(QDate::currentDate(), "d MMMM yyyy"); };
  for (const int region : {int(id_UK_UvalueRegion), int(id_NewZealand_UvalueRegion)}) {
    // The starting values are compared under two default regions, so a start that depends on the
    // region is covered for more than one of them.
    QelSettings().DefaultUvalueRegionID = region;
    // The date is taken before and after the construction is made, so a run that crosses midnight
    // still matches one of the two.
    const QString before = today();
    TConstruction users(QStringLiteral("Wall"), QStringLiteral("desc"));
    const QString after = today();
    TConstruction readers(QStringLiteral("Wall"), QStringLiteral("desc"),
                          TConstruction::TNoProjectDate{});
    EXPECT_TRUE(users.ConstructionProjectDate == before || users.ConstructionProjectDate == after)
        << users.ConstructionProjectDate.toStdString();
    EXPECT_TRUE(readers.ConstructionProjectDate.isEmpty());

    // Evens out the one permitted difference, so the written records can be compared byte for byte
    // and any other difference in starting values shows.
    readers.ConstructionProjectDate = users.ConstructionProjectDate;
    TProjectLineWriter a, b;
    WriteConstructionRecord(a, users, 0);
    WriteConstructionRecord(b, readers, 0);
    EXPECT_TRUE(a.Bytes() == b.Bytes()) << "region " << region;
    ASSERT_EQ(readers.LayerCount(), 2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(readers.Layer(i)->CreationString, users.Layer(i)->CreationString);
      // A layer keeps a pointer to its construction. The surfaces made by the dateless constructor
      // must point to that very object, which comparing written records would not reveal.
      EXPECT_EQ(readers.Layer(i)->OwnerConstruction, &readers);
    }
  }

  // A file's date is what the construction gets.
  TUvalueAndSAPProject p;
  FillProject(p);
  Save(p, "date.QDP10");
  TUvalueAndSAPProject q;
  ASSERT_EQ(Load(q, Path("date.QDP10")), 0);
  // This is the construction's own date, not the project's "1 February 2024" and not today's, so
  // the reader has filled in the date its constructor left empty.
  EXPECT_EQ(q.UvalueObjectsList.Object(0)->ConstructionProjectDate, "3 March 2024");
}

TEST_F(ProjectFile, HeaderReadingAndResults) {
  TUvalueAndSAPProject p;
  FillProject(p);
  const QByteArray good = Save(p, "g.QDP10");
  // The 12 skipped characters are the 10 of "QELDESA.01" and its line end. The cases that use this
  // sound remainder differ from a good file in the header alone, so the header must decide the
  // result.
  const QByteArray rest = good.mid(good.indexOf("QELDESA.01\r\n") + 12);
  // The second line is checked as a whole, so a trailing blank or extra characters make the file
  // foreign. That check outranks the version: "A.37" gives -2 when the second line is right, but
  // -1 when it is wrong.
  struct Case {
    const char *name;
    QByteArray bytes;
    int result;
    QString message;
  } cases[] = {
      {"newer version", "A.37\r\nQELDESA.01\r\n" + rest, -2, MsgNewerProjectFile},
      {"blank after magic", "A.37\r\nQELDESA.01 \r\n" + rest, -1, MsgNotAProjectFile},
      {"newer and wrong magic", "A.37\r\nQELDESA.02\r\n" + rest, -1, MsgNotAProjectFile},
      {"long magic line", "A.36\r\nQELDESA.01xxxxxxxx\r\n" + rest, -1, MsgNotAProjectFile},
      {"empty file", "", -1, MsgNotAProjectFile},
      {"garbage version", "Hello\r\nQELDESA.01\r\n" + rest, -1, MsgNotAProjectFile},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Prompts.Clear();
    WriteBytes(Path("h.QDP10"), c.bytes);
    TUvalueAndSAPProject q;
    EXPECT_EQ(Load(q, Path("h.QDP10")), c.result);
    ASSERT_FALSE(Prompts.Entries().isEmpty());
    EXPECT_EQ(Prompts.Entries().first().text, c.message);
  }
}

TEST_F(ProjectFile, FileThatCannotBeOpenedIsReportedAsSuch) {
  TUvalueAndSAPProject p;
  // The code is the same -1 that a foreign file gives, so only the message tells the user whether
  // the file could not be opened or is not a project.
  EXPECT_EQ(Load(p, Path("missing.QDP10")), -1);
  ASSERT_EQ(Prompts.Entries().size(), 1);
  EXPECT_EQ(Prompts.Entries().first().kind, TPromptKind::Error);
  // Only the start is compared, because the text after the colon gives the reason for the failure,
  // which can differ between systems.
  EXPECT_TRUE(Prompts.Entries().first().text.startsWith(
      QStringLiteral("The project file \"%1\" could not be opened for reading: ")
          .arg(QDir::toNativeSeparators(Path("missing.QDP10")))));
  EXPECT_NE(Prompts.Entries().first().text, MsgNotAProjectFile);
}

TEST_F(ProjectFile, OldVersionsReadByTheirThresholds) {
  struct Case {
    const char *file;
    QString description;
    bool contacts;
  } cases[] = {
      {"v04_header.QDP", "Old project 4", false}, {"v06_header.QDP", "Old project 6", false},
      {"v17_header.QDP", "Old project 17", true}, {"v19_header.QDP", "Old project 19", true},
      {"v32_header.QDP", "Old project 32", true},
  };
  // The region expected for all five files is this default, set to a value different from the New
  // Zealand one the other tests use.
  QelSettings().DefaultUvalueRegionID = id_Australia_UvalueRegion;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    Prompts.Clear();
    TUvalueAndSAPProject p;
    EXPECT_EQ(Load(p, Fixture(c.file)), 0) << Prompts.Texts().join("\n").toStdString();
    EXPECT_EQ(p.ProjectDescription, c.description);
    // The contact lines are expected from version 17 on and not in versions 4 and 6, where the
    // phone must stay empty. The fields checked after it would be shifted if the reader took lines
    // that are not there.
    EXPECT_EQ(p.ClientPhone, c.contacts ? QStringLiteral("contact 1") : QString());
    EXPECT_EQ(p.Client[0], QStringLiteral("client 1"));
    EXPECT_EQ(p.ProjectRepAndProductData[5], QStringLiteral("rep 6"));
    EXPECT_EQ(p.ProjectRef, QStringLiteral("REF"));
    EXPECT_EQ(p.ProjectRegion, id_Australia_UvalueRegion);
    EXPECT_TRUE(Prompts.Entries().isEmpty());
  }
}

// Version 4 has no building-type lines: the building is a SAP 2001 dwelling, here one whose
// record the file does not hold.
TEST_F(ProjectFile, Version4BuildingIsReadAsASap2001Dwelling) {
  TUvalueAndSAPProject p;
  // The file ends where the dwelling's record should begin, which gives 100, the code for running
  // out of input. The building is counted as unread and not added half filled.
  EXPECT_EQ(Load(p, Fixture("v04_dwelling.QDP")), 100);
  EXPECT_EQ(p.BuildingCount(), 0);
  EXPECT_EQ(p.UnreadDwellingCount(), 1);
  EXPECT_EQ(Prompts.Texts(), QStringList{Format(MsgLoadError, 100)});
}

TEST_F(ProjectFile, AbsentRowsOfVersionOneTakeTheirDefaults) {
  TUvalueAndSAPProject p;
  ASSERT_EQ(Load(p, Fixture("v01_construction.QDP")), 0)
      << Prompts.Texts().join("\n").toStdString();
  ASSERT_EQ(p.UvalueObjectsList.Count(), 1);
  const TConstruction &c = *p.UvalueObjectsList.Object(0);
  // The defaults are written out as plain numbers to pin them: changing one in the program would
  // change what old files mean when they are opened, and this test would then fail.
  EXPECT_DOUBLE_EQ(c.MeterFloorHeightAboveExtGround, 0.225);
  EXPECT_DOUBLE_EQ(c.UnderfloorWallUvalue, 1.7);
  EXPECT_DOUBLE_EQ(c.VentOpening, 0.0015);
  EXPECT_DOUBLE_EQ(c.AverageWindSpeed, 5.0);
  EXPECT_DOUBLE_EQ(c.WindShieldFactor, 0.05);
  EXPECT_EQ(c.ConstructionSteelFlangeWidth, id_SteelFlangNotLessThan80mm);
  EXPECT_DOUBLE_EQ(c.mmConstructionSteelStudSpacing, 400);
  EXPECT_DOUBLE_EQ(c.mmConstructionSteelStudDepth, 150);
  EXPECT_FALSE(c.Use2003CondensationMethod());
  EXPECT_DOUBLE_EQ(c.P312_mm_RailSpacing_s, 1200);
  EXPECT_DOUBLE_EQ(c.P312_mm_Dp_DepthOfProfile, 20);
  EXPECT_DOUBLE_EQ(c.InvertedRoof_p, 3);
  EXPECT_EQ(c.zMechanicalFastenerCorrectionCBIndex, -1);
  EXPECT_DOUBLE_EQ(c.RainscreenCladding_NorA_1, 2.77);
  EXPECT_EQ(c.TaperedAreas.Count(), 0);
  EXPECT_FALSE(c.Use6946Post2007);
  EXPECT_EQ(c.RiskLevel, 0);
  // Version 1 layer: row 6 holds 1, so the bridge thickness follows the material.
  const TLayer &l = *c.Layer(1);
  EXPECT_EQ(l.LayerName, QStringLiteral("Brick"));
  EXPECT_EQ(l.BridgeThicknessFlag, id_BridgeThicknessFollowsMaterial);
  EXPECT_DOUBLE_EQ(l.BridgeThickness, 102);
  EXPECT_DOUBLE_EQ(l.SmallAirSpace_hro, 5.1);
}

TEST_F(ProjectFile, BridgedLayerWithoutDetailsIsFilledInAndReported) {
  TUvalueAndSAPProject p;
  ASSERT_EQ(Load(p, Fixture("v24_bridged.QDP")), 0);
  const TConstruction &c = *p.UvalueObjectsList.Object(0);
  const TLayer &l = *c.Layer(1);
  EXPECT_DOUBLE_EQ(l.BridgeThickness, 90);
  EXPECT_EQ(l.BridgeThicknessFlag, id_BridgeThicknessFollowsMaterial);
  // Resistance is thickness in metres over conductivity: 90 mm is 0.09, and 0.09 / 0.13 is about
  // 0.692. The tolerance allows for a different order of rounding.
  EXPECT_NEAR(l.BridgeThResT, 0.09 / 0.13, 1e-12);
  EXPECT_DOUBLE_EQ(l.SmallAirSpace_hro, 5.1);
  EXPECT_DOUBLE_EQ(l.SmallAirSpace_E1, 0.9);
  EXPECT_EQ(l.TLayer_StandardThermalBridgestr, QStringLiteral("a|b|c|d|0"));
  EXPECT_EQ(c.TaperedAreas.Count(), 0); // no tapered-area lines before version 25
  // The conditions line was written with decimal commas.
  EXPECT_DOUBLE_EQ(c.IntConditions[23], 1.5);
  EXPECT_DOUBLE_EQ(c.ExtConditions[0], 1.5);
  // Filling in the bridge details does not fail the load, which still returns 0. The flag and a
  // single warning that names construction and layer are what tell the user that values were
  // supplied.
  EXPECT_TRUE(p.ChangedBridgeDeatilsWarningFlag);
  ASSERT_EQ(Prompts.Entries().size(), 1);
  EXPECT_EQ(Prompts.Entries().first().text,
            Format(MsgBridgeWarning, QStringLiteral(" Timber wall - Insulation")));
}

TEST_F(ProjectFile, EmptyStandardBridgeTextStaysEmptyOverRepeatedSaves) {
  TUvalueAndSAPProject p;
  auto c = MakeTestConstruction(QStringLiteral("W"), 1, 1);
  // An empty text must be kept as it is. If the reader put a default in its place, the second save
  // would differ from the first and the file would change merely by being opened and saved.
  c->Layer(1)->TLayer_StandardThermalBridgestr.clear();
  p.UvalueObjectsList.Add(QStringLiteral("W"), std::move(c));
  const QByteArray first = Save(p, "s1.QDP10");
  TUvalueAndSAPProject q;
  ASSERT_EQ(Load(q, Path("s1.QDP10")), 0);
  EXPECT_TRUE(q.UvalueObjectsList.Object(0)->Layer(1)->TLayer_StandardThermalBridgestr.isEmpty());
  EXPECT_TRUE(Save(q, "s2.QDP10") == first);
}

TEST_F(ProjectFile, MergingMakesConstructionNamesUnique) {
  TUvalueAndSAPProject source;
  source.UvalueObjectsList.Add(QStringLiteral("Flat 1"), MakeTestConstruction("Flat 1", 1, 1));
  source.UvalueObjectsList.Add(QStringLiteral("Roof"), MakeTestConstruction("Roof", 2, 1));
  Save(source, "src.QDP10");

  TUvalueAndSAPProject p;
  p.UvalueObjectsList.Add(QStringLiteral("Flat 1"), MakeTestConstruction("Flat 1", 3, 1));
  p.ProjectDescription = QStringLiteral("Mine");
  // The search name is compared after renaming: "Flat 1" is taken in p, so the incoming one
  // becomes "Merged in - 1 Flat 1" and matches. "Roof" does not match and is left out, which is
  // why the count is 2.
  ASSERT_EQ(Load(p, Path("src.QDP10"), true, QStringLiteral("Merged in - 1 Flat 1")), 0);
  EXPECT_EQ(p.ProjectDescription, QStringLiteral("Mine")); // not replaced when merging
  ASSERT_EQ(p.UvalueObjectsList.Count(), 2);
  EXPECT_EQ(p.UvalueObjectsList.Key(1), QStringLiteral("Merged in - 1 Flat 1"));
  // Without a search name both constructions are taken. Number 1 is now in use, so "Flat 1"
  // becomes "Merged in - 2 Flat 1", while "Roof" meets no namesake and keeps its name.
  ASSERT_EQ(Load(p, Path("src.QDP10"), true), 0);
  EXPECT_GE(p.UvalueObjectsList.IndexOf(QStringLiteral("Merged in - 2 Flat 1")), 0);
  EXPECT_GE(p.UvalueObjectsList.IndexOf(QStringLiteral("Roof")), 0);
  // The new name must be in the object as well as in the list's key; otherwise the next save would
  // write the old name and bring the clash back.
  EXPECT_EQ(p.UvalueObjectsList.Object(p.UvalueObjectsList.IndexOf("Merged in - 2 Flat 1"))
                ->ConstructionName,
            QStringLiteral("Merged in - 2 Flat 1"));
}

TEST_F(ProjectFile, LayerListDescriptionAlwaysEqualsItsName) {
  TUvalueAndSAPProject p;
  FillProject(p);
  // The description differs from the list's name in memory, but after saving and loading it equals
  // the name. The text set here is not expected to survive.
  p.LayerLists.Object(0)->ListDescription = QStringLiteral("Something else");
  Save(p, "l.QDP10");
  TUvalueAndSAPProject q;
  ASSERT_EQ(Load(q, Path("l.QDP10")), 0);
  ASSERT_EQ(q.LayerLists.Count(), 1);
  const TListOfLayers &l = *q.LayerLists.Object(0);
  EXPECT_EQ(l.ListDescription, QStringLiteral("Insulants"));
  EXPECT_EQ(l.AdditionalHelp, QStringLiteral("Help text"));
  EXPECT_FALSE(l.NoUsedBoolTrue2);
  EXPECT_TRUE(l.NoUsedBoolFalse5);
  ASSERT_EQ(l.LayersInThisList.Count(), 2);
  EXPECT_EQ(l.LayersInThisList.Key(0), QStringLiteral("EPS 50"));
}

TEST_F(ProjectFile, SavedFilesLineOnlyWithRepresentativeEntryTwo) {
  TUvalueAndSAPProject p;
  FillProject(p);
  // Entry two has index 1. The first save must come while it is empty, so that the absence of the
  // saved-files list can be checked before a later save creates it.
  p.ProjectRepAndProductData[1].clear();
  Save(p, "n.QDP10");
  EXPECT_FALSE(QFileInfo::exists(TQelFilenames::SavedFilesFileName()));
  p.ProjectRepAndProductData[1] = QStringLiteral("Rep 2");
  Save(p, "n.QDP10");
  Save(p, "n.QDP10");
  const QList<QByteArray> lines = Lines(ReadBytes(TQelFilenames::SavedFilesFileName()));
  // Two saves of the same project give two lines: the list grows by one line per save and does not
  // look for an earlier entry of the same path.
  ASSERT_EQ(lines.size(), 2);
  const QList<QByteArray> fields = lines[0].split('|');
  // The 22 fields are four leading ones, then the six clients from 4, the six site lines from 10
  // and the six representative entries from 16 to 21.
  ASSERT_EQ(fields.size(), 22);
  EXPECT_EQ(fields[0], Path("n.QDP10").toLocal8Bit());
  EXPECT_EQ(fields[1], "Golden project");
  EXPECT_EQ(fields[4], "Client 1");
  EXPECT_EQ(fields[10], "Site 1");
  EXPECT_EQ(fields[21], "Rep 6");
}

TEST_F(ProjectFile, ReplacedFileBecomesTheNewestBackupAndNoBakIsMade) {
  // The rotating backups stand in for the ".BAK" copy, whatever its setting says.
  TUvalueAndSAPProject p;
  FillProject(p);
  const QByteArray first = Save(p, "b.QDP10");
  EXPECT_FALSE(QFileInfo::exists(Path("b.QDP10.bak1"))); // nothing to keep yet
  p.ProjectDescription = QStringLiteral("Second");
  const QByteArray second = Save(p, "b.QDP10");
  EXPECT_TRUE(ReadBytes(Path("b.QDP10.bak1")) == first);
  // Switched off before the third save to show that the setting does not stop the rotation: the
  // second file moves to bak1 and the first from bak1 to bak2.
  QelSettings().makeBackupsOfProjectFiles = false;
  p.ProjectDescription = QStringLiteral("Third");
  const QByteArray third = Save(p, "b.QDP10");
  EXPECT_TRUE(ReadBytes(Path("b.QDP10.bak1")) == second);
  EXPECT_TRUE(ReadBytes(Path("b.QDP10.bak2")) == first);
  EXPECT_TRUE(ReadBytes(Path("b.QDP10")) == third);
  // The complete listing also shows that no ".BAK" copy and no temporary file starting with "b."
  // is left behind.
  EXPECT_EQ(QDir(Dir.path()).entryList({"b.*"}, QDir::Files),
            (QStringList{"b.QDP10", "b.QDP10.bak1", "b.QDP10.bak2"}));
}

TEST_F(ProjectFile, FailedSaveKeepsTheLastGoodFile) {
  TUvalueAndSAPProject p;
  FillProject(p);
  const QByteArray good = Save(p, "f.QDP10");
  p.ProjectDescription = QStringLiteral("Changed");
  // Set by hand so that the check after the failed save means something: the project must still
  // count as changed, because its contents did not reach the disk.
  p.SetDirty(true);
  Prompts.Clear();
  {
    // The simulated full disk strikes once the temporary file has been flushed, before it replaces
    // the real one. The block limits the hook's lifetime, so the later save in this test meets a
    // real error instead.
    TScopedSeam fail(ProjectSaveHooks().FailAt, [](TProjectSaveStep step) {
      return step == TProjectSaveStep::pssTempFlushed ? TProjectSaveFailure::psfDiskFull
                                                      : TProjectSaveFailure::psfNone;
    });
    EXPECT_EQ(p.saveProjectFile(Path("f.QDP10")), int(QFileDevice::WriteError));
  }
  EXPECT_EQ(Prompts.Texts(), QStringList{Format(MsgSaveError, QStringLiteral("The disk is full"),
                                                QDir::toNativeSeparators(Path("f.QDP10")))});
  EXPECT_TRUE(ReadBytes(Path("f.QDP10")) == good);
  EXPECT_TRUE(p.Dirty());
  // Besides the good file nothing starting with "f" may remain: the temporary file is removed, and
  // no backup is made when nothing was replaced.
  EXPECT_EQ(QDir(Dir.path()).entryList({"f*"}, QDir::Files), QStringList{"f.QDP10"});
  TUvalueAndSAPProject q;
  EXPECT_EQ(Load(q, Path("f.QDP10")), 0);

  Prompts.Clear();
  const QString missing = Path("no such folder/x.QDP10");
  const int code = p.saveProjectFile(missing);
  // The number for a missing folder is left open; callers may rely on it being non-zero and on the
  // message, which names both the folder and the target file.
  EXPECT_NE(code, 0);
  EXPECT_EQ(Prompts.Texts(),
            QStringList{Format(MsgSaveError,
                               Format("The folder \"%s\" does not exist",
                                      QDir::toNativeSeparators(Path("no such folder"))),
                               QDir::toNativeSeparators(missing))});
}

TEST_F(ProjectFile, UvalueOnlyFileIsReadByTheFullReaderAndBack) {
  TUvalueProject base;
  FillProject(base);
  // Removes "Wall 3", leaving two constructions, so the counts below cannot be mistaken for those
  // of the usual filling.
  base.UvalueObjectsList.Delete(2);
  ASSERT_EQ(base.saveProjectFile(Path("u.QDP10")), 0);
  EXPECT_FALSE(QFileInfo::exists(Path("u.BAK")));
  TUvalueAndSAPProject full;
  ASSERT_EQ(Load(full, Path("u.QDP10")), 0);
  EXPECT_EQ(full.BuildingCount(), 0);
  EXPECT_EQ(full.UvalueObjectsList.Count(), 2);
  EXPECT_EQ(full.LayerLists.Count(), 1);
  const QByteArray fullBytes = Save(full, "full.QDP10");
  // The U-value project and the full project must write the same bytes when there are no
  // buildings. That is what lets each of them open files saved by the other.
  EXPECT_TRUE(fullBytes == ReadBytes(Path("u.QDP10")));

  TUvalueProject back;
  ASSERT_EQ(back.loadProjectFile(Path("full.QDP10"), false, QString(), false), 0);
  EXPECT_EQ(back.UvalueObjectsList.Count(), 2);
  EXPECT_EQ(back.ProjectDescription, QStringLiteral("Golden project"));
}

TEST_F(ProjectFile, TemplateReaderListsConstructions) {
  TUvalueAndSAPProject p;
  FillProject(p);
  Save(p, "t.QTF");
  TUvalueTemplateContents contents;
  ASSERT_TRUE(ReadUvalueTemplateFile(Path("t.QTF"), contents));
  EXPECT_EQ(contents.ProjectDescription, QStringLiteral("Golden project"));
  ASSERT_EQ(contents.Constructions.size(), 3);
  EXPECT_EQ(contents.Constructions[2].ConstructionName, QStringLiteral("Wall 3"));
  EXPECT_EQ(contents.Constructions[2].ElementTypeName, UElementTypeNames[id_UWall]);
  EXPECT_TRUE(contents.Buildings.isEmpty());
  // The reader reports a foreign file by returning false. The contents object is reused here and
  // is not checked afterwards, so callers should go by the result.
  WriteBytes(Path("bad.QTF"), "not a project\r\n");
  EXPECT_FALSE(ReadUvalueTemplateFile(Path("bad.QTF"), contents));
}

// Damaged files: every case ends with the result or the error the reader names, never a crash.
// From version 20 on, a failure still pending when the checked layer-list section begins is
// raised to the caller; older files report it at the end of the load.
TEST_F(ProjectFile, CorruptInputTable) {
  TUvalueAndSAPProject p;
  FillProject(p);
  const QByteArray good = Save(p, "c.QDP10");
  const QList<QByteArray> lines = Lines(good);
  const QList<QByteArray> v19 = Lines(ReadBytes(Fixture("v19_header.QDP")));
  // The list's name also serves as its description, so its text occurs twice and the last match is
  // the description line. Two lines back is the name, and one line after that is the layer count
  // which a case below spoils.
  const int firstLayerList = int(lines.lastIndexOf("Insulants")) - 2; // name, count, description
  auto join = [](const QList<QByteArray> &l) { return l.join("\r\n") + "\r\n"; };
  // The list is taken by value, so each case damages a copy of its own and the good lines stay
  // intact for the next one.
  auto replaced = [](QList<QByteArray> l, int index, const QByteArray &value) {
    l[index] = value;
    return l.join("\r\n") + "\r\n";
  };
  enum Outcome { Result, Raises };
  // Code 100 means the input ended too soon and 106 that a number could not be read. A huge count
  // gives 100: the reader must simply run out of lines, without setting aside room for 999999999
  // entries beforehand.
  struct Case {
    const char *name;
    QByteArray bytes;
    Outcome outcome;
    int code;
  } cases[] = {
      {"magic only", "A.36\r\nQELDESA.01\r\n", Raises, 100},
      {"truncated in the project section", join(lines.mid(0, 30)), Raises, 100},
      {"truncated in the reserved lines", join(lines.mid(0, 120)), Raises, 100},
      {"truncated in a construction", join(lines.mid(0, 600)), Raises, 100},
      {"truncated in the layer lists", join(lines.mid(0, firstLayerList + 30)), Raises, 100},
      {"truncated before the water section", join(lines.mid(0, lines.size() - 4)), Raises, 100},
      {"garbage building count", replaced(lines, 200, "many"), Raises, 106},
      {"huge construction count", replaced(lines, 201, "999999999"), Raises, 100},
      {"malformed real in a construction", replaced(lines, 202 + 16, "1.5.5"), Raises, 106},
      {"garbage layer count in a layer list", replaced(lines, firstLayerList + 1, "x"), Raises,
       106},
      {"binary garbage", QByteArray("A.36\r\nQELDESA.01\r\n\x01\x02\xff\xfe\r\n\x80\x81", 24),
       Raises, 100},
      {"version 19 truncated", join(v19.mid(0, 20)), Result, 100},
      {"version 19 garbage group count", replaced(v19, int(v19.size()) - 1, "?"), Result, 106},
      {"version 19 huge construction count", replaced(v19, int(v19.size()) - 2, "2147483647"),
       Result, 100},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Prompts.Clear();
    WriteBytes(Path("bad.QDP10"), c.bytes);
    TUvalueAndSAPProject q;
    if (c.outcome == Raises) {
      // A try block is used since EXPECT_THROW would check the type but not the code. An exception
      // of another type is not caught here and so fails the test as well.
      try {
        Load(q, Path("bad.QDP10"));
        ADD_FAILURE() << "no error raised";
      } catch (const EProjectInOutError &e) {
        EXPECT_EQ(e.ErrorCode, c.code);
      }
    } else {
      // On this path the code comes back as the result and the same number must appear in exactly
      // one message.
      EXPECT_EQ(Load(q, Path("bad.QDP10")), c.code);
      EXPECT_EQ(Prompts.Texts(), QStringList{Format(MsgLoadError, c.code)});
    }
  }
}

// Found by fuzzing: each construction of a name already read searched the "Merged in" names from
// 1 again, so a file of many constructions of one name cost the square of their number.
TEST_F(ProjectFile, ManyConstructionsOfOneNameReadInLinearTime) {
  TUvalueAndSAPProject one;
  one.UvalueObjectsList.Add("Wall", std::make_unique<TConstruction>("Wall", "d"));
  const QList<QByteArray> lines = Lines(Save(one, "one.QDP10"));
  const int first = int(lines.indexOf("Wall"));
  // Finds the end of the record, from the name to the line that closes its exports block, so the
  // whole stretch can be copied as one construction.
  int last = first;
  while (!lines[last].startsWith("~UvlaueCombinedMethod~"))
    ++last;
  // Confirms that the first "Wall" is the name at the head of the record and not a later text,
  // since the line before it must be the count that is replaced below.
  ASSERT_EQ(lines[first - 1], "1") << "the construction count";
  const int n = 4000;
  QList<QByteArray> many = lines.mid(0, first - 1);
  many.append(QByteArray::number(n));
  // The copies all carry the exports number of the original. That does no harm because the exports
  // block is not read back.
  for (int i = 0; i < n; ++i)
    many.append(lines.mid(first, last - first + 1));
  many.append(lines.mid(last + 1));
  WriteBytes(Path("many.QDP10"), many.join("\r\n") + "\r\n");

  QElapsedTimer timer;
  timer.start();
  TUvalueAndSAPProject p;
  ASSERT_EQ(Load(p, Path("many.QDP10")), 0);
  // The limit of 30 seconds is wide so that slow machines pass. Searching from 1 each time would
  // take about 3999 * 4000 / 2, or 8 million, name lookups.
  EXPECT_LT(timer.elapsed(), 30000);
  ASSERT_EQ(p.UvalueObjectsList.Count(), n);
  // The first construction keeps "Wall" and the other 3999 get the numbers 1 to 3999 without gaps,
  // so number 4000 must not exist.
  for (const int k : {1, 2, 1000, n - 1})
    EXPECT_GE(p.UvalueObjectsList.IndexOf(Format("Merged in - %d Wall", k)), 0) << k;
  EXPECT_LT(p.UvalueObjectsList.IndexOf(Format("Merged in - %d Wall", n)), 0);
}

// A template read for one construction keeps the numbering of names it passes over.
TEST_F(ProjectFile, MergedInNumberingWithASearchedName) {
  TUvalueAndSAPProject file;
  for (const char *name : {"Wall", "Roof"})
    file.UvalueObjectsList.Add(name, std::make_unique<TConstruction>(name, "d"));
  Save(file, "t.QDP10");
  // With number 1 searched, the first pass adds "Merged in - 1 Wall"; the second renames to 2,
  // which does not match. With number 2 searched, the first pass renames to 1 and passes it over,
  // so 1 is still free in the second pass and 2 is not reached.
  const struct {
    const char *search;
    QStringList names;
  } cases[] = {
      {"Merged in - 1 Wall", {"Merged in - 1 Wall", "Wall"}},
      {"Merged in - 2 Wall", {"Wall"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.search);
    TUvalueAndSAPProject p;
    p.UvalueObjectsList.Add("Wall", std::make_unique<TConstruction>("Wall", "mine"));
    // Merging the same file twice: both passes rename "Wall" to the first free number.
    Load(p, Path("t.QDP10"), true, c.search);
    Load(p, Path("t.QDP10"), true, c.search);
    QStringList names;
    // The names come out in key order, "Merged in - 1 Wall" before "Wall", which is the order the
    // expected lists use.
    for (int i = 0; i < p.UvalueObjectsList.Count(); ++i)
      names << p.UvalueObjectsList.Object(i)->ConstructionName;
    EXPECT_EQ(names, c.names);
  }
}

} // namespace
