// The project as the dwelling side sees it: buildings, groups, SAP 10 blocks, water-efficiency
// and psi-value calculations and their sections of the project file.

#include "ProjectTestEnv.h"
#include "PsivalueCalculation.h"
#include "WaterCalculation.h"
#include "uBuilding.h"
#include "uBuildingMultipleDwelling.h"
#include "uDelphiFormat.h"
#include "uIniFile.h"
#include "uMessages.h"
#include "uProjectFileParts.h"
#include "uQelFilenames.h"
#include "uUvalueAndSAPProject.h"

#include <QRegularExpression>

namespace {

// ---- Water-efficiency and psi-value calculations ----

TPlumbingItem *AddItem(TWaterCalculation &c, int type, double usage, int quantity,
                       const QString &room = QString()) {
  // The list receives this raw pointer and nothing here deletes it. The caller gets the same
  // pointer back to fill in further fields.
  auto *item = new TPlumbingItem;
  item->PlumbingType = PlumbingTypes(type);
  item->PlumbingWaterUsage = usage;
  item->PlumbingWaterQuatity = quantity;
  item->PlumbingRoom = room;
  item->PlumbingMake = QStringLiteral("Make");
  item->PlumbingModel = QStringLiteral("M%1").arg(type);
  // The sort key is worked out once, here, from type, room, make and model. Those must be set
  // before this line; the description and the reference are not part of the key and may be changed
  // afterwards.
  c.PlumbingItems.AddObject(item->getSortationString(), item);
  // The item goes straight into the list, so the calculation has to be told that its result is out
  // of date. Otherwise a total worked out earlier, as in the result rows test, could be returned
  // again.
  c.NeedsWaterRecalc = true;
  return item;
}

TEST(WaterCalculation, UsageAndPass) {
  struct Case {
    const char *name;
    std::vector<std::tuple<int, double, int>> items;
    int usage;
    bool pass;
  } cases[] = {
      {"no items", {}, 0, true},
      // 1.58 x 6 x 2 + 1.58 = 20.54
      {"two taps", {{3, 6, 2}}, 21, true},
      // 4.42 x 28.3937... would not be exact; a water softener adds its usage per person.
      {"125.5 rounds to 126 and fails", {{12, 125.5, 1}}, 126, false},
      {"124.5 rounds to 124 and passes", {{12, 124.5, 1}}, 124, true},
      {"125 passes", {{12, 125, 1}}, 125, true},
  };
  // The two halves pin the rounding to the nearest even number: 125.5 goes up to 126 and 124.5
  // down to 124. The limit itself, 125, still passes.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TWaterCalculation w(QStringLiteral("W"), QStringLiteral("D"));
    for (auto [type, usage, quantity] : c.items)
      AddItem(w, type, usage, quantity);
    EXPECT_EQ(w.getWaterUsage(), c.usage);
    EXPECT_EQ(w.getWaterUsagePass(), c.pass);
  }
  TWaterCalculation taps(QStringLiteral("T"), QString());
  // 1.58 x 6 x 2 = 18.96, plus 1.58 gives 20.54. The tolerance is there because binary doubles do
  // not hold these decimals exactly. The calculation's own total is rounded to 21.
  EXPECT_NEAR(AddItem(taps, 3, 6, 2)->getInstallationWaterUsage(), 20.54, 1e-12);
  EXPECT_EQ(taps.getWaterUsageStr(true), QStringLiteral("21 litres/person/day"));
  EXPECT_EQ(taps.getWaterUsageStr(false), QStringLiteral("21"));
}

TEST(WaterCalculation, ResultRowsGroupTypesAndRooms) {
  TWaterCalculation w(QStringLiteral("W"), QString());
  // Reading the rows here builds them once for an empty list, so the items added below also test
  // that the rows are built again.
  EXPECT_EQ(w.getCalculationResultStringsCount(), 2); // heading and total only
  EXPECT_EQ(w.CalculationResultStrings[0],
            QStringLiteral("|1¬Installation type|1¬Unit of measure|1¬Capacity / flow rate|1¬Use "
                           "factor|1¬Fixed use (litrers / person / day)|1¬Litres per person / "
                           "day|"));
  AddItem(w, 3, 6, 1, QStringLiteral("Bathroom"));
  AddItem(w, 3, 5, 1, QStringLiteral("En-suite"));
  AddItem(w, 3, 4, 1, QStringLiteral("Bathroom"));
  AddItem(w, 8, 8, 1, QStringLiteral("Bathroom"));
  // heading, tap group, 3 x (room, item), shower group, item, total
  ASSERT_EQ(w.getCalculationResultStringsCount(), 11);
  EXPECT_EQ(w.CalculationResultStrings[1],
            QStringLiteral("|1¬Tap (excluding kitchen or utility room)|1¬|1¬|1¬|1¬|1¬|"));
  // Each tap brings a room row of its own, even though two of the three are in the bathroom. The
  // shower group goes from its heading straight to the item, which puts the total at index 10.
  EXPECT_EQ(w.CalculationResultStrings[2], QStringLiteral("|2¬Room - Bathroom|0¬|0¬|0¬|0¬|0¬|"));
  // The last cell is the use of this one item: 1.58 x 6 + 1.58 = 11.06.
  EXPECT_EQ(w.CalculationResultStrings[3],
            QStringLiteral("0|3¬Make - M3,   |0¬Flow rate (litres/min)|0¬6.00|0¬1.58|0¬1|1¬"
                           "11.06|"));
  EXPECT_EQ(w.CalculationResultStrings[8], QStringLiteral("|1¬Shower only|1¬|1¬|1¬|1¬|1¬|"));
  // The taps use 11.06, 9.48 and 7.90, together 28.44; the shower makes up the rest. The total is
  // shown in whole litres, while the item rows keep two decimals.
  EXPECT_EQ(w.CalculationResultStrings[10],
            QStringLiteral("|1¬|1¬|1¬|1¬|1¬Total calculated use (litrers / person / day)|1¬"
                           "73|"));
}

TEST(WaterCalculation, SortKeyAndDescription) {
  TPlumbingItem item;
  item.PlumbingType = id_Dishwasher_PlumbingType;
  item.PlumbingRoom = QStringLiteral("Kitchen");
  item.PlumbingMake = QStringLiteral("Acme");
  item.PlumbingModel = QStringLiteral("D1");
  item.PlumbingDescription = QStringLiteral("Dishwasher");
  item.PlumbingRef = QStringLiteral("R7");
  // The type is padded to three digits so that sorting as text follows the number: "003" comes
  // before "010", where "3" would come after "10".
  EXPECT_EQ(item.getSortationString(), QStringLiteral("010|Kitchen|Acme|D1"));
  // The blank at the end is part of the text. Type and room do not appear in it.
  EXPECT_EQ(item.getFullDescription(), QStringLiteral("Acme - D1, Dishwasher R7 "));
}

TEST(PsivalueCalculation, Value) {
  TPsivalueCalculation psi(QStringLiteral("Junction"));
  // A new calculation has all its inputs at zero, and the text still shows three decimals and the
  // unit.
  EXPECT_EQ(psi.getPsiValueAsStr(), QStringLiteral("0.000 W/mK"));
  psi.TotalLengthOf2Dmodel = 2000;
  psi.UvalueFactor = 0.5;
  psi.Length1 = 1000;
  psi.UvalueOfElement1 = 0.3;
  psi.Length2 = 500;
  psi.UvalueOfElement2 = 0.2;
  // Lengths are in millimetres and the result is per metre: 2000 x 0.5 / 1000 = 1.0, less 1000 x
  // 0.3 / 1000 = 0.3 and 500 x 0.2 / 1000 = 0.1, leaves 0.6.
  EXPECT_NEAR(psi.getPsiValue(), 1.0 - 0.3 - 0.1, 1e-12);
  EXPECT_EQ(psi.getPsiValueAsStr(), QStringLiteral("0.600 W/mK"));
}

// ---- The project ----

class ProjectBuildings : public TProjectTestEnv {
protected:
  // The hooks belong to the process, not to a project. Clearing them keeps a fake reader or writer
  // from reaching the next test.
  void TearDown() override {
    SetSAP10ProjectXmlHooks({});
    TProjectTestEnv::TearDown();
  }

  // Stand-ins for the EPC XML writer and reader: the description travels in one element.
  static void RegisterFakeXml() {
    TSAP10ProjectXmlHooks hooks;
    // The text mixes line ends on purpose of the framing: a bare LF, CRLF, an empty line and a
    // bare CR before the closing tag. The round trip test counts the lines that come out of it in
    // the file.
    hooks.Generate = [](TSAP_10_Dwelling &d) {
      return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SAP-Report>\r\n"
                            "  <Description>%1</Description>\r\n\r\n  <Plot>%2</Plot>\r"
                            "</SAP-Report>\r\n")
          .arg(d.BuildingDescription, d.PlotNumber);
    };
    hooks.Import = [](const QString &xml, TSAP_10_Dwelling &d) {
      // The dot does not match a line break by default, so the greedy group stays within the line
      // of its element.
      static const QRegularExpression desc(QStringLiteral("<Description>(.*)</Description>"));
      static const QRegularExpression plot(QStringLiteral("<Plot>(.*)</Plot>"));
      d.BuildingDescription = desc.match(xml).captured(1);
      d.PlotNumber = plot.match(xml).captured(1);
      // An empty string reports success. Text returned here is taken as the reason why the
      // dwelling could not be read.
      return QString();
    };
    SetSAP10ProjectXmlHooks(hooks);
  }

  // The description is set before the dwelling is added, because the project orders its buildings
  // by it. The project owns the dwelling afterwards, and the returned pointer lasts as long as the
  // project keeps it.
  static TSAP_10_Dwelling *AddDwelling(TUvalueAndSAPProject &p, const QString &description) {
    auto d = std::make_unique<TSAP_10_Dwelling>();
    d->BuildingDescription = description;
    d->PlotNumber = QStringLiteral("Plot of ") + description;
    return static_cast<TSAP_10_Dwelling *>(p.AddBuilding(std::move(d)));
  }

  static TSAP10MultipleDwelling *AddGroup(TUvalueAndSAPProject &p, const QString &description,
                                          std::vector<TBuilding *> members = {}) {
    auto g = std::make_unique<TSAP10MultipleDwelling>();
    g->BuildingDescription = description;
    // The lines all differ, so one that is lost or swapped in the file shows up after loading.
    for (int i = 0; i < 6; ++i) {
      g->BuildingClient[size_t(i)] = QStringLiteral("Group client %1").arg(i + 1);
      g->BuildingProjectStrs[size_t(i)] = QStringLiteral("Group project %1").arg(i + 1);
    }
    g->BuildingProjectDate = QStringLiteral("5 June 2024");
    g->BuildingProjectRef = QStringLiteral("G-REF");
    g->SetHouseType(QStringLiteral("Flat"));
    g->PlotNumber = QStringLiteral("Plots 1-9");
    // Members are plain pointers to buildings that the project already owns. Add the dwellings to
    // the project first and pass their pointers here.
    g->DwellingsCollection() = std::move(members);
    return static_cast<TSAP10MultipleDwelling *>(p.AddBuilding(std::move(g)));
  }

  static void AddCalculations(TUvalueAndSAPProject &p) {
    // The first water calculation has no plumbing items and the second has two, so the saved file
    // covers both an empty and a filled item list.
    for (int n = 1; n <= 2; ++n) {
      auto w = std::make_unique<TWaterCalculation>(QStringLiteral("Water %1").arg(n),
                                                   QStringLiteral("Water description %1").arg(n));
      for (int i = 0; i < 6; ++i) {
        w->WaterClient[size_t(i)] = QStringLiteral("W client %1").arg(i + 1);
        w->WaterProjectStrs[size_t(i)] = QStringLiteral("W project %1").arg(i + 1);
      }
      w->WaterProjectDate = QStringLiteral("7 July 2024");
      w->WaterProjectRef = QStringLiteral("WR");
      w->WaterClientTel = QStringLiteral("tel");
      w->WaterClientFax = QStringLiteral("fax");
      w->WaterClientEmail = QStringLiteral("mail");
      w->NumberOfOcupants = 3;
      w->m2RainCollectionArea = 40;
      w->RainYieldCoef = 0.8;
      w->RainFallRate = 600;
      w->DailyRainCollection = 1.25;
      w->UserEnteredDailyRainCollection = 2.5;
      if (n == 2) {
        // AddItem has already built the sort key, and neither the reference nor the description
        // set here is part of it, so the order in the list stays right.
        AddItem(*w, 1, 6, 1, QStringLiteral("WC"))->PlumbingRef = QStringLiteral("ref");
        AddItem(*w, 3, 6, 2, QStringLiteral("Bathroom"))->PlumbingDescription =
            QStringLiteral("Basin tap");
      }
      // Copied first because the order in which arguments are evaluated is not fixed: reading the
      // name in the same call that moves the pointer could read through an empty one.
      const QString waterName = w->WaterCalculationName;
      p.WaterCalculationsObjectsList.Add(waterName, std::move(w));
      auto psi = std::make_unique<TPsivalueCalculation>(QStringLiteral("Psi %1").arg(n));
      psi->UvalueOfElement1 = 0.18;
      psi->UvalueOfElement2 = 0.25;
      psi->UvalueFactor = 0.3;
      psi->TotalLengthOf2Dmodel = 2500;
      psi->Length1 = 1200;
      psi->Length2 = 1300;
      psi->DescriptionOfElement1 = QStringLiteral("Wall");
      psi->DescriptionOfElement2 = QStringLiteral("Floor");
      psi->Construction1UvalueName = QStringLiteral("Wall 1");
      psi->Construction2UvalueName = QStringLiteral("Wall 2");
      for (int i = 0; i < 6; ++i) {
        psi->PsiClient[size_t(i)] = QStringLiteral("P client %1").arg(i + 1);
        psi->PsiProjectStrs[size_t(i)] = QStringLiteral("P project %1").arg(i + 1);
      }
      psi->PsiProjectDate = QStringLiteral("8 August 2024");
      psi->PsiProjectRef = QStringLiteral("PR");
      psi->PsiClientTel = QStringLiteral("ptel");
      psi->PsiClientFax = QStringLiteral("pfax");
      psi->PsiClientEmail = QStringLiteral("pmail");
      // Taken before the move for the same reason as the water calculation's name.
      const QString psiName = psi->PsiCalculationName;
      p.PsiValueCalculationsObjectsList.Add(psiName, std::move(psi));
    }
  }

  // Returns the bytes of the written file so that tests can compare whole files. If saving fails,
  // the texts of the prompts go into the failure message.
  QByteArray Save(TUvalueAndSAPProject &p, const QString &name) {
    EXPECT_EQ(p.saveProjectFile(Path(name)), 0) << Prompts.Texts().join("\n").toStdString();
    return ReadBytes(Path(name));
  }
  // Without merging, a load replaces what the project held; with merging, the buildings of the
  // file are added to those already there.
  int Load(TUvalueAndSAPProject &p, const QString &path, bool merging = false) {
    return p.loadProjectFile(path, merging, QString(), false);
  }

  // A project file of the version with no buildings, constructions or lists.
  static QByteArray EmptyFile(int version, const QList<QByteArray> &buildings = {"0"}) {
    // The first line carries the version in at least two digits, such as "A.07" or "A.36". The
    // conditions below add the lines that came with each version, so their thresholds must match
    // those of the loader.
    QList<QByteArray> l{QByteArray("A.") + QByteArray::number(version).rightJustified(2, '0'),
                        "QELDESA.01"};
    if (version >= 7)
      for (int i = 0; i < 21; ++i)
        l << "";
    l << "Empty";
    for (int i = 0; i < 20; ++i)
      l << "";
    if (version >= 33) {
      l << "0";
      for (int i = 0; i < 155; ++i)
        l << "";
    }
    // For version 33 and later, 2 + 21 + 1 + 20 + 156 = 200 lines come before this one, so the
    // building count is at index 200, the figure other tests use. The argument holds the count
    // followed by the building records; the "0" after it is the count of the constructions.
    l << buildings << "0";
    if (version >= 18)
      l << "0";
    if (version >= 20)
      l << "0";
    if (version >= 26)
      l << "WaterCalculationsObjectsList.Count"
        << "0";
    if (version >= 35)
      l << "PsiValueCalculationsObjectsList.Count"
        << "0";
    // The final line end is added apart, since join puts one just between the lines.
    return l.join("\r\n") + "\r\n";
  }
};

TEST_F(ProjectBuildings, FindAndSortBuildings) {
  TUvalueAndSAPProject p;
  EXPECT_EQ(p.FindBuildingIndex(QStringLiteral("Kitchen")), -1);
  // Added out of order, so the indices below show the sorting: "apple", "Banana", "Kitchen".
  // Sorting ignores case, as capitals would otherwise come first, while looking a name up does
  // not.
  AddGroup(p, QStringLiteral("Kitchen"));
  AddGroup(p, QStringLiteral("Banana"));
  AddGroup(p, QStringLiteral("apple"));
  EXPECT_EQ(p.FindBuilding(QStringLiteral("kitchen")), nullptr);
  ASSERT_NE(p.FindBuilding(QStringLiteral("Kitchen")), nullptr);
  EXPECT_EQ(p.BuildingDescriptionOf(0), QStringLiteral("apple"));
  EXPECT_EQ(p.BuildingDescriptionOf(1), QStringLiteral("Banana"));
  EXPECT_EQ(p.FindBuildingIndex(QStringLiteral("Kitchen")), 2);
  EXPECT_EQ(p.BuildingTypeOf(2), int(id_MultipleDwellingBuilding));
}

TEST_F(ProjectBuildings, DuplicateNamesRaiseAndAddNothing) {
  TUvalueAndSAPProject p;
  AddCalculations(p);
  // Names in this list clash regardless of case: "WATER 1" is refused because "Water 1" is there.
  // Buildings differ in this, as they are looked up by exact case.
  EXPECT_THROW(p.WaterCalculationsObjectsList.Add(
                   QStringLiteral("WATER 1"),
                   std::make_unique<TWaterCalculation>(QStringLiteral("WATER 1"), QString())),
               EProjectListDuplicate);
  EXPECT_THROW(p.PsiValueCalculationsObjectsList.Add(
                   QStringLiteral("Psi 2"), std::make_unique<TPsivalueCalculation>("Psi 2")),
               EProjectListDuplicate);
  // The counts are unchanged, so the check for a duplicate comes before the insertion.
  EXPECT_EQ(p.WaterCalculationsObjectsList.Count(), 2);
  EXPECT_EQ(p.PsiValueCalculationsObjectsList.Count(), 2);
}

TEST_F(ProjectBuildings, SetDirtyAlwaysAnnounces) {
  TUvalueAndSAPProject p;
  QList<bool> heard;
  auto &bus = TMessageManager::DefaultManager();
  const int id = bus.SubscribeToMessage<TDirtyFlagChangedMessage>(
      [&](const TDirtyFlagChangedMessage &m) { heard << m.IsDirty(); });
  EXPECT_FALSE(p.Dirty());
  // The project is already clean, so this call changes nothing and must still send a message.
  p.SetDirty(false);
  p.SetDirty(true);
  // The handler holds a reference to a local list and has to be removed before that list goes out
  // of scope.
  bus.Unsubscribe<TDirtyFlagChangedMessage>(id);
  EXPECT_EQ(heard, (QList<bool>{false, true}));
  EXPECT_TRUE(p.Dirty());
}

TEST_F(ProjectBuildings, NewProjectDefaultsAndAdvisorPrefix) {
  TMemIniFile ini(TQelFilenames::IniFileName());
  ini.WriteString(QStringLiteral("SAP_2"), QStringLiteral("AdvisorPrefix"), QStringLiteral("TA-"));
  // Written to disk before the project is constructed, because the constructor reads the prefix.
  // The default region has to be set beforehand for the same reason.
  ini.UpdateFile();
  QelSettings().DefaultUvalueRegionID = id_Europe_UvalueRegion;
  TUvalueAndSAPProject p;
  EXPECT_EQ(p.ProjectDescription, QStringLiteral("A blank project"));
  EXPECT_EQ(p.ProjectRegion, id_Europe_UvalueRegion);
  EXPECT_EQ(p.TechAdvisorPrefix, QStringLiteral("TA-"));
  // Filling in the defaults does not count as a change by the user.
  EXPECT_FALSE(p.Dirty());
  EXPECT_FALSE(p.IsNewFile);
  EXPECT_EQ(p.ProjectDate, ProjectDateToday());
  p.TechAdvisorName = QStringLiteral("Name");
  p.ProjectDescription = QStringLiteral("Kept");
  // Clears the adviser's name, but the prefix from the settings is there again afterwards and the
  // project description is left alone.
  p.ClearProjectInfo();
  EXPECT_EQ(p.TechAdvisorPrefix, QStringLiteral("TA-"));
  EXPECT_TRUE(p.TechAdvisorName.isEmpty());
  EXPECT_EQ(p.ProjectDescription, QStringLiteral("Kept"));
}

TEST_F(ProjectBuildings, FullGoldenFile) {
  TUvalueAndSAPProject p;
  ASSERT_EQ(Load(p, Fixture("golden_uvalue.QDP10")), 0);
  AddGroup(p, QStringLiteral("Group B"));
  AddGroup(p, QStringLiteral("Group A"));
  AddCalculations(p);
  const QByteArray bytes = Save(p, "full.QDP10");
  const QString golden = Fixture("golden_full.QDP10");
  // With this variable set, the golden file is overwritten with the output just produced and the
  // comparison below holds by itself. Look at the difference in the golden file before keeping it.
  if (qEnvironmentVariableIsSet("VUV_REGENERATE_GOLDEN"))
    WriteBytes(golden, bytes);
  EXPECT_TRUE(bytes == ReadBytes(golden));
  const QList<QByteArray> lines = Lines(bytes);
  // The building count. The two groups take one line each after it, which is why the count of the
  // constructions follows directly at index 203.
  EXPECT_EQ(lines[200], "2");
  EXPECT_EQ(lines[201], "3");
  EXPECT_EQ(lines[202], "3");
  EXPECT_EQ(lines[203], "3"); // the constructions count

  TUvalueAndSAPProject q;
  ASSERT_EQ(Load(q, golden), 0);
  ASSERT_EQ(q.BuildingCount(), 2);
  const auto *g = dynamic_cast<TSAP10MultipleDwelling *>(q.Building(0));
  ASSERT_NE(g, nullptr);
  // Group A comes first although it was added second: buildings are saved and loaded in sorted
  // order.
  EXPECT_EQ(g->BuildingDescription, QStringLiteral("Group A"));
  EXPECT_EQ(g->HouseType(), QStringLiteral("Flat"));
  EXPECT_EQ(g->BuildingProjectStrs[5], QStringLiteral("Group project 6"));
  ASSERT_EQ(q.WaterCalculationsObjectsList.Count(), 2);
  // Index 1 is the second calculation, the one that has plumbing items.
  TWaterCalculation &w = *q.WaterCalculationsObjectsList.Object(1);
  EXPECT_EQ(w.WaterCalculationDescription, QStringLiteral("Water description 2"));
  ASSERT_EQ(w.PlumbingItems.Count(), 2);
  EXPECT_EQ(w.PlumbingItems.Strings(1), QStringLiteral("003|Bathroom|Make|M3"));
  EXPECT_EQ(w.PlumbingItems.Objects(1)->PlumbingDescription, QStringLiteral("Basin tap"));
  EXPECT_EQ(w.getWaterUsage(), 47); // 4.42 x 6 + (1.58 x 6 x 2 + 1.58) = 47.06
  const TPsivalueCalculation &psi = *q.PsiValueCalculationsObjectsList.Object(0);
  EXPECT_EQ(psi.PsiCalculationName, QStringLiteral("Psi 1"));
  EXPECT_EQ(psi.Construction2UvalueName, QStringLiteral("Wall 2"));
  EXPECT_EQ(psi.PsiClient[5], QStringLiteral("P client 6"));
  // Saving what was just loaded must give the same bytes, which covers fields that the checks
  // above do not read.
  EXPECT_TRUE(Save(q, "again.QDP10") == bytes);
}

TEST_F(ProjectBuildings, SAP10DwellingsAndGroupsRoundTrip) {
  RegisterFakeXml();
  TUvalueAndSAPProject p;
  // Flat 2 is created first and listed first in the group. The project sorts its own list, so the
  // two orders differ and can be told apart after loading.
  TBuilding *a = AddDwelling(p, QStringLiteral("Flat 2"));
  TBuilding *b = AddDwelling(p, QStringLiteral("Flat 1"));
  AddGroup(p, QStringLiteral("Block"), {a, b});
  const QByteArray bytes = Save(p, "s.QDP10");
  const QList<QByteArray> lines = Lines(bytes);
  const int start = int(lines.indexOf("SAP10_DWELLING_Start"));
  ASSERT_GT(start, 0);
  // The type of the building stands on the line before the start marker.
  EXPECT_EQ(lines[start - 1], "5");
  EXPECT_EQ(lines[start + 1], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  EXPECT_EQ(lines[start + 4], "");
  // Six lines of XML lie between the markers: declaration, opening tag, description, the empty
  // line, plot and closing tag. The bare CR therefore counts as a line break, and the line end
  // after the closing tag adds no empty line.
  EXPECT_EQ(lines[start + 7], "SAP10_DWELLING_END");

  TUvalueAndSAPProject q;
  ASSERT_EQ(Load(q, Path("s.QDP10")), 0) << Prompts.Texts().join("\n").toStdString();
  ASSERT_EQ(q.BuildingCount(), 3);
  EXPECT_EQ(q.BuildingDescriptionOf(0), QStringLiteral("Block"));
  EXPECT_EQ(q.Building(1)->PlotNumber, QStringLiteral("Plot of Flat 1"));
  const auto *g = dynamic_cast<TSAP10MultipleDwelling *>(q.Building(0));
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->DwellingsCollection().size(), 2u);
  // Compares pointers: the group refers to the dwellings the project loaded, not to copies, and
  // keeps its own order of members.
  EXPECT_EQ(g->DwellingsCollection()[0], q.FindBuilding(QStringLiteral("Flat 2")));
  EXPECT_TRUE(Save(q, "s2.QDP10") == bytes);

  // Merged SAP 10 dwellings keep their names.
  ASSERT_EQ(Load(q, Path("s.QDP10"), true), 0);
  // Three buildings are added to the three of the same names, so descriptions of buildings may
  // repeat.
  EXPECT_EQ(q.BuildingCount(), 6);
  EXPECT_EQ(q.FindBuildingIndex(QStringLiteral("Merged in - 1 Flat 1")), -1);
}

TEST_F(ProjectBuildings, AGroupListingAGroupLosesOnlyThatMemberWithAMessage) {
  RegisterFakeXml();
  TUvalueAndSAPProject p;
  TBuilding *flat = AddDwelling(p, QStringLiteral("Flat 1"));
  TBuilding *inner = AddGroup(p, QStringLiteral("Block A"), {flat});
  // Saving accepts a group as a member; it is the load that sorts it out. Block A itself must
  // survive as a building of the project.
  AddGroup(p, QStringLiteral("Block B"), {flat, inner});
  Save(p, "g.QDP10");

  TUvalueAndSAPProject q;
  ASSERT_EQ(Load(q, Path("g.QDP10")), 0);
  ASSERT_EQ(q.BuildingCount(), 3);
  const auto *a = dynamic_cast<TSAP10MultipleDwelling *>(q.FindBuilding(QStringLiteral("Block A")));
  const auto *b = dynamic_cast<TSAP10MultipleDwelling *>(q.FindBuilding(QStringLiteral("Block B")));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->DwellingsCollection(), std::vector<TBuilding *>{q.FindBuilding("Flat 1")});
  EXPECT_EQ(b->DwellingsCollection(), std::vector<TBuilding *>{q.FindBuilding("Flat 1")});
  // Exactly one warning: the shared flat, a member of both groups, raises none.
  ASSERT_EQ(Prompts.Entries().size(), 1);
  EXPECT_EQ(Prompts.Entries()[0].kind, TPromptKind::Warning);
  EXPECT_EQ(Prompts.Entries()[0].text,
            "The multiple dwelling \"Block B\" lists \"Block A\" as a member, but that is not a "
            "SAP 10 dwelling of this project. It has been left out of the group; the rest of the "
            "project was read.");
}

TEST_F(ProjectBuildings, SAP10DwellingsThatCannotBeReadAreNeverDroppedSilently) {
  RegisterFakeXml();
  TUvalueAndSAPProject p;
  AddDwelling(p, QStringLiteral("Flat 1"));
  const QByteArray bytes = Save(p, "k.QDP10");
  // Taken away after saving, so the file holds a dwelling that can no longer be read or written.
  SetSAP10ProjectXmlHooks({});

  TUvalueAndSAPProject q;
  // The load still succeeds. The dwelling is counted as unread instead of being added, and that
  // count is what makes the later save refuse.
  ASSERT_EQ(Load(q, Path("k.QDP10")), 0);
  EXPECT_EQ(q.BuildingCount(), 0);
  EXPECT_EQ(q.UnreadDwellingCount(), 1);
  ASSERT_EQ(Prompts.Entries().size(), 1);
  EXPECT_TRUE(Prompts.Entries().first().text.startsWith(
      QStringLiteral("This project file holds 1 SAP 10 dwelling(s) that this version cannot")));
  Prompts.Clear();
  EXPECT_EQ(q.saveProjectFile(Path("k.QDP10")), spDwellingsNotWritable);
  ASSERT_EQ(Prompts.Entries().size(), 1);
  EXPECT_EQ(Prompts.Entries().first().kind, TPromptKind::Error);
  EXPECT_TRUE(Prompts.Entries().first().text.contains(QStringLiteral("cannot be saved")));
  // The refusal comes before the file is opened for writing, so the bytes on disk are the same as
  // before.
  EXPECT_TRUE(ReadBytes(Path("k.QDP10")) == bytes);

  // A dwelling held in memory without a writer is refused as well.
  TUvalueAndSAPProject r;
  AddDwelling(r, QStringLiteral("New flat"));
  Prompts.Clear();
  EXPECT_EQ(r.saveProjectFile(Path("r.QDP10")), spDwellingsNotWritable);
  EXPECT_TRUE(Prompts.Entries().first().text.contains(QStringLiteral("New flat (SAP 10)")));
  // Nothing is created for a refused save, not even an empty file.
  EXPECT_FALSE(QFileInfo::exists(Path("r.QDP10")));
}

// A dwelling whose XML the reader refuses is reported and left out, not added half read; the
// project then refuses to save over the file that still holds it.
TEST_F(ProjectBuildings, ADwellingTheReaderRefusesIsReportedAndNotAdded) {
  TSAP10ProjectXmlHooks hooks;
  hooks.Generate = [](TSAP_10_Dwelling &) { return QStringLiteral("<SAP-Report />"); };
  hooks.Import = [](const QString &xml, TSAP_10_Dwelling &d) {
    // Set before the error is returned, so a refused dwelling already holds data. It must be
    // discarded whole and not appear under this name.
    d.BuildingDescription = QStringLiteral("half read");
    return xml.contains(QStringLiteral("bad")) ? QStringLiteral("Error, Exception : no version")
                                               : QString();
  };
  SetSAP10ProjectXmlHooks(hooks);
  const QList<QByteArray> good{"5", "SAP10_DWELLING_Start", "<SAP-Report/>", "SAP10_DWELLING_END"};
  const QList<QByteArray> bad{"5", "SAP10_DWELLING_Start", "<bad", "SAP10_DWELLING_END"};
  // The count of 2 covers a readable and a refused block. The refused one comes last, and the
  // sections after it must still be found.
  WriteBytes(Path("c.QDP10"), EmptyFile(36, QList<QByteArray>{"2"} + good + bad));
  TUvalueAndSAPProject p;
  ASSERT_EQ(Load(p, Path("c.QDP10")), 0);
  // One refused dwelling does not cost the others: the good one is kept and the load returns 0.
  EXPECT_EQ(p.BuildingCount(), 1);
  EXPECT_EQ(p.UnreadDwellingCount(), 1);
  ASSERT_EQ(Prompts.Entries().size(), 1) << Prompts.Texts().join("\n").toStdString();
  EXPECT_TRUE(Prompts.Entries().first().text.startsWith(
      QStringLiteral("1 SAP 10 dwelling(s) of this project file could not be read")));
  EXPECT_TRUE(Prompts.Entries().first().text.contains(QStringLiteral("no version")));
  Prompts.Clear();
  EXPECT_EQ(p.saveProjectFile(Path("c.QDP10")), spDwellingsNotWritable);
  SetSAP10ProjectXmlHooks({});
}

TEST_F(ProjectBuildings, SAP10BlockFraming) {
  RegisterFakeXml();
  // The fifth line looks like the end marker but has a blank after it. The marker has to match the
  // whole line, so this one is part of the XML.
  const QList<QByteArray> dwelling{"5",
                                   "SAP10_DWELLING_Start",
                                   "<SAP-Report>",
                                   "<Description>D</Description>",
                                   "SAP10_DWELLING_END ",
                                   "</SAP-Report>",
                                   "SAP10_DWELLING_END"};
  {
    SCOPED_TRACE("end marker with a trailing blank does not end the block");
    WriteBytes(Path("a.QDP10"), EmptyFile(36, QList<QByteArray>{"1"} + dwelling));
    TUvalueAndSAPProject p;
    ASSERT_EQ(Load(p, Path("a.QDP10")), 0) << Prompts.Texts().join("\n").toStdString();
    ASSERT_EQ(p.BuildingCount(), 1);
    EXPECT_EQ(p.BuildingDescriptionOf(0), QStringLiteral("D"));
  }
  {
    SCOPED_TRACE("missing end marker");
    Prompts.Clear();
    // Keeps the 200 lines before the building count. Splitting at LF leaves the CR on each line,
    // and joining adds no LF after the last, so the text that follows begins with one. The file
    // then ends inside the block.
    WriteBytes(Path("b.QDP10"),
               QList<QByteArray>(EmptyFile(36).split('\n').mid(0, 200)).join('\n') +
                   "\n1\r\n5\r\nSAP10_DWELLING_Start\r\n<SAP-Report>\r\n");
    TUvalueAndSAPProject p;
    // A block without an end gives an error code and a plain message, whereas a missing start
    // marker, tested below, raises an exception.
    EXPECT_EQ(Load(p, Path("b.QDP10")), lpSAP10BlockUnterminated);
    EXPECT_EQ(Prompts.Texts(), QStringList{"Project File is invalid"});
    EXPECT_EQ(Prompts.Entries().first().kind, TPromptKind::Plain);
    EXPECT_EQ(p.BuildingCount(), 0);
  }
  {
    SCOPED_TRACE("missing start marker");
    WriteBytes(Path("c.QDP10"), EmptyFile(36, {"1", "5", "<SAP-Report>"}));
    TUvalueAndSAPProject p;
    // A try block is used instead of EXPECT_THROW because the text of the exception is checked
    // too.
    try {
      Load(p, Path("c.QDP10"));
      ADD_FAILURE() << "no assertion raised";
    } catch (const EProjectFileAssertion &e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
          QStringLiteral("Expected string \"SAP10_DWELLING_Start\" not found")));
    }
  }
  {
    SCOPED_TRACE("version 35 reads nothing for a building of type 5");
    Prompts.Clear();
    // In this version the type line has no block after it. The next "0" must be read as the count
    // of the constructions and not as the start of a dwelling.
    WriteBytes(Path("d.QDP10"), EmptyFile(35, {"1", "5"}));
    TUvalueAndSAPProject p;
    EXPECT_EQ(Load(p, Path("d.QDP10")), 0) << Prompts.Texts().join("\n").toStdString();
    EXPECT_EQ(p.BuildingCount(), 0);
  }
}

// A dwelling record of an older SAP version that the file cannot hold to its end is left out,
// the load ends with its error and the project is not saved over the file.
TEST_F(ProjectBuildings, OlderDwellingRecordsThatDoNotReadAreLeftOut) {
  // The file holds one line of a record, "record", where the dwelling needs more. The load stops
  // there with error 100, and the dwelling is counted as unread, so saving over the file is
  // refused.
  for (const char *type : {"0", "2", "4"}) {
    SCOPED_TRACE(type);
    Prompts.Clear();
    WriteBytes(Path("o.QDP10"), EmptyFile(36, {"1", type, "record"}));
    TUvalueAndSAPProject p;
    EXPECT_EQ(Load(p, Path("o.QDP10")), 100);
    EXPECT_EQ(p.BuildingCount(), 0);
    EXPECT_EQ(p.UnreadDwellingCount(), 1);
    EXPECT_EQ(Prompts.Texts(), QStringList{Format(MsgLoadError, 100)});
    Prompts.Clear();
    EXPECT_EQ(p.saveProjectFile(Path("o.QDP10")), spDwellingsNotWritable);
  }
}

TEST_F(ProjectBuildings, SectionsMissingFromOlderVersionsLeaveEmptyLists) {
  // Version 25 has neither section; version 34 has the one for water but not the one for
  // psi-values, which starts at 35.
  for (int version : {25, 34}) {
    SCOPED_TRACE(version);
    TUvalueAndSAPProject p;
    // Gives the project calculations before the load. Skipping an absent section is not enough:
    // the lists must be emptied, or these would be taken for content of the file.
    AddCalculations(p);
    WriteBytes(Path("v.QDP10"), EmptyFile(version));
    ASSERT_EQ(Load(p, Path("v.QDP10")), 0) << Prompts.Texts().join("\n").toStdString();
    EXPECT_EQ(p.WaterCalculationsObjectsList.Count(), 0);
    EXPECT_EQ(p.PsiValueCalculationsObjectsList.Count(), 0);
  }
}

TEST_F(ProjectBuildings, EmptyProjectWritesEveryCountLine) {
  TUvalueAndSAPProject p;
  const QList<QByteArray> lines = Lines(Save(p, "empty.QDP10"));
  // 200 lines of project information, four counts, and a label with a count for each of the two
  // calculation lists: 200 + 4 + 4 = 208. EmptyFile builds the same layout for version 36.
  ASSERT_EQ(lines.size(), 208);
  EXPECT_EQ(lines.mid(200),
            (QList<QByteArray>{"0", "0", "0", "0", "WaterCalculationsObjectsList.Count", "0",
                               "PsiValueCalculationsObjectsList.Count", "0"}))
      << lines.mid(200).join("|").toStdString();
}

} // namespace
