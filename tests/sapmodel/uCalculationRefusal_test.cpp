// The texts of a refused calculation of an older dwelling and the handling of a refusal at the
// dwelling's own recalculation: kept once, told once, logged, passed on from a companion.

#include "common.h"
#include "uBuilding.h"
#include "uCalculationRefusal.h"
#include "uMessages.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "udmQelLogging.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

// Every case runs with its own temporary application data folder, its own logging instance and a
// prompt service that records instead of showing. FLog collects the saved events and FPrompts the
// messages, so a case can check both what was logged and what was told.
class CalculationRefusalTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FDir.path());
    // The folder override has to be set before this line, because the logs folder is asked for
    // here and the logging instance is created right after it.
    ASSERT_TRUE(QDir().mkpath(TdmQelLoggingSingle::LogsFolder()));
    FLogging.emplace();
    // The message only signals that an event was saved; its title and detail are read back from
    // the logging instance and kept as "title|detail". The lambda holds this fixture and
    // dereferences FLogging, so it must be unsubscribed before either goes.
    FListener = TMessageManager::DefaultManager().SubscribeToMessage<TEventLogMessageSaved>(
        [this](const TEventLogMessageSaved &) {
          const TLogEvent &e = (*FLogging)->dmQelLogging()->LastLogEvent();
          FLog << e.Title() + "|" + e.Detail();
        });
    SetPromptService(&FPrompts);
  }
  // Takes things down against the order of SetUp: the listener goes before FLogging, which it
  // reads, and the folder override goes last. QuietMode is reset here as well, since it outlives
  // the fixture and a case that ends early could leave it on.
  void TearDown() override {
    QuietMode = false;
    SetPromptService(nullptr);
    TMessageManager::DefaultManager().Unsubscribe<TEventLogMessageSaved>(FListener);
    FLogging.reset();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
  }

  static HeatingSystemRecord Boiler() {
    HeatingSystemRecord r;
    r.GroupCode = 1;
    r.SubGroupCode = 5;
    r.SystemCode = 124;
    r.zSystemName = QStringLiteral("Standard oil boiler pre-1985");
    r.FuelGroup = id_Oil;
    return r;
  }

  QTemporaryDir FDir;
  // Optional so that the reference is taken in SetUp after the folder override, not when the
  // fixture is constructed, and can be released in TearDown before the override is removed.
  std::optional<TSingletonRef<TdmQelLoggingSingle>> FLogging;
  int FListener = 0;
  QStringList FLog;
  TRecordingPromptService FPrompts;
};

TEST_F(CalculationRefusalTest, TheSubjectIsTheDwellingAsTheTreeNamesItAndACompanionByItsOwner) {
  TSAP_V99_Dwelling owner(ActualDER_V98SAPTypes);
  owner.BuildingDescription = QStringLiteral("Plot 12");
  EXPECT_EQ(RefusalDwellingSubject(owner), "the dwelling \"Plot 12\"");
  // The companions are held by pointers that are dereferenced next, so a null one must end the
  // case here; EXPECT would carry on into it.
  ASSERT_TRUE(owner.TargetSAP_V99_Dwelling2);
  EXPECT_EQ(RefusalDwellingSubject(*owner.TargetSAP_V99_Dwelling2),
            "the target reference dwelling of \"Plot 12\"");
  // the standard case owns a second-main-heating companion of its own
  ASSERT_TRUE(owner.CSHStandardCaseActual_V99_Dwelling);
  TSAP_V99_Dwelling &standard = *owner.CSHStandardCaseActual_V99_Dwelling;
  ASSERT_TRUE(standard.SecondMainHeatingSAP_V99_Dwelling);
  // Only the owner was given a description. The subject therefore has to climb two levels, from
  // the second main heating dwelling to the standard case and on to the owner, and name each step
  // on the way.
  EXPECT_EQ(RefusalDwellingSubject(*standard.SecondMainHeatingSAP_V99_Dwelling),
            "the second main heating dwelling of the Code for Sustainable Homes standard case "
            "of \"Plot 12\"");
  TSAP_V98_Dwelling sap2005(ActualDER_V98SAPTypes);
  // The blanks around the name must not reach the text: "  House B " is quoted as "House B".
  sap2005.BuildingDescription = QStringLiteral("  House B ");
  EXPECT_EQ(RefusalDwellingSubject(*sap2005.RattingsSAP_V98_Dwelling),
            "the ratings dwelling of \"House B\"");
  TDwelling unnamed;
  EXPECT_EQ(RefusalDwellingSubject(unnamed), "the dwelling (no name)");
}

TEST_F(CalculationRefusalTest, TextsNameTheDwellingTheSystemItsCodeAndTheMissingValue) {
  TDwelling d;
  d.BuildingDescription = QStringLiteral("Plot 3");
  const TOlderHeatingRefusals sap2005(d, TOlderHeatingTables::Sap2005And2009);
  HeatingSystemRecord boiler = Boiler();
  // MissingFields is a bit mask. Require refuses only when the bit of the field asked for is set,
  // so this record still passes for hsfTable4HeatingType and is refused for the two fields set
  // here.
  boiler.MissingFields = hsfResponsiveness | hsfNumberOfBoilers;
  EXPECT_NO_THROW(sap2005.Require(boiler, THeatingRole::MainSystem, hsfTable4HeatingType));
  const struct {
    THeatingSystemField Field;
    const char *Missing;
  } fields[] = {{hsfResponsiveness, "no responsiveness"},
                {hsfNumberOfBoilers, "no number of boilers"}};
  for (const auto &f : fields) {
    try {
      sap2005.Require(boiler, THeatingRole::MainSystem, f.Field);
      // Reached only if Require returned without throwing; the same holds for the other
      // ADD_FAILURE calls in this case.
      ADD_FAILURE() << f.Missing;
    } catch (const ESAPCalculationRefused &e) {
      // The record holds group 1 and sub-group 5 as plain codes, but the text must give their
      // names too: "1 wet systems" and "Oil boilers". Only the %1 part changes with the field.
      EXPECT_EQ(e.Text(), QStringLiteral("The dwelling \"Plot 3\" cannot be calculated: its main "
                                         "heating system \"Standard oil boiler pre-1985\" (group "
                                         "1 wet systems, sub-group \"Oil boilers\", code 124) has "
                                         "%1 in the installed SAP 2005 and 2009 heating table.")
                              .arg(QLatin1String(f.Missing)));
    }
  }

  // Here the tables are chosen by a version number; the texts expected from sap2012 show that 992
  // leads to the SAP 2012 tables.
  const TOlderHeatingRefusals sap2012(d, OlderHeatingTablesOf(992));
  try {
    // No record was found, so there is no code to quote. The text is made from what was searched
    // for, the group, sub-group and name, and opens with an extra sentence that Require does not
    // add.
    sap2012.SystemNotFound(THeatingRole::SecondarySystem, id_Room, QStringLiteral("Gas"),
                           QStringLiteral("No such fire"));
    ADD_FAILURE();
  } catch (const ESAPCalculationRefused &e) {
    EXPECT_EQ(e.Text(), "Error finding heating system. The dwelling \"Plot 3\" cannot be "
                        "calculated: its secondary heating system \"No such fire\" (group 4 room "
                        "heaters, sub-group \"Gas\") is not found in the installed SAP 2012 "
                        "heating table.");
  }
  const TOlderHeatingRefusals sap2001(d, TOlderHeatingTables::Sap2001);
  try {
    sap2001.ControlsNotFound(THeatingRole::MainControls, id_Wet, QStringLiteral("Programmer"));
    ADD_FAILURE();
  } catch (const ESAPCalculationRefused &e) {
    EXPECT_EQ(e.Text(), "Error finding heating controls. The dwelling \"Plot 3\" cannot be "
                        "calculated: its main heating controls \"Programmer\" (group 1 wet "
                        "systems) are not found in the installed SAP 2001 controls table.");
  }
  HeatingControlsRecord controls;
  controls.GroupCode = 1;
  controls.ControlsName = QStringLiteral("Programmer");
  // This is the code that the controls text quotes as "code 2102". Controls also take the plural,
  // "have no", where a system takes "has no".
  controls.XMLSystemCode = 2102;
  controls.MissingFields = hcfTempAdj;
  try {
    sap2012.Require(controls, THeatingRole::MainControls, hcfTempAdj);
    ADD_FAILURE();
  } catch (const ESAPCalculationRefused &e) {
    EXPECT_EQ(e.Text(), "The dwelling \"Plot 3\" cannot be calculated: its main heating controls "
                        "\"Programmer\" (group 1 wet systems, code 2102) have no temperature "
                        "adjustment in the installed SAP 2012 controls table.");
  }
}

TEST_F(CalculationRefusalTest, EveryFieldHasItsOwnMissingText) {
  QStringList texts;
  // Walks the fields by doubling one bit, so the flags must follow each other without gaps. A
  // field added after hsfEfficiency2009Summer is covered only if the upper bound and the count of
  // 17 change with it.
  for (std::uint32_t bit = hsfSpaceEfficiency; bit <= hsfEfficiency2009Summer; bit <<= 1)
    texts << MissingSystemFieldText(THeatingSystemField(bit));
  EXPECT_EQ(texts.size(), 17);
  // removeDuplicates returns how many entries it removed, so 0 means that no two fields share a
  // text.
  EXPECT_EQ(texts.removeDuplicates(), 0);
  EXPECT_FALSE(texts.contains("a value missing"));
  EXPECT_EQ(MissingSystemFieldText(hsfHeatPumpWaterHeatingEff), "no heat-pump water efficiency");
  EXPECT_EQ(MissingSystemFieldText(hsfSpaceEfficiency), "no space efficiency");
  EXPECT_EQ(MissingControlsFieldText(hcfEfficiency), "no control efficiency");
}

// The outermost recalculation keeps the reason, puts the results back, stops the getters from
// asking again, logs and tells once; the next run starts without the old reason.
TEST_F(CalculationRefusalTest, TheOutermostRecalculationKeepsTellsAndLogsTheReasonOnce) {
  TDwelling d;
  // Set beforehand so that the later check proves something: a refused run must clear the flag, or
  // the next getter would start the same calculation again.
  d.NeedsRecalc = true;
  QString putBack;
  const QString reason = QStringLiteral("The dwelling (no name) cannot be calculated: why.");
  // Takes the dwelling, the calculation and a callback that puts the results back. The callback
  // receives the reason, and at the outermost level the exception does not leave this call.
  RunRefusableCalculation(
      d, [&] { throw ESAPCalculationRefused(reason); },
      [&](const QString &Reason) { putBack = Reason; });
  EXPECT_EQ(putBack, reason);
  EXPECT_EQ(d.CalculationRefusal, reason);
  EXPECT_TRUE(d.isCalculationRefused());
  EXPECT_FALSE(d.NeedsRecalc);
  // Must stop the case when it fails, because the next lines index the first entry.
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_EQ(FPrompts.Entries()[0].kind, TPromptKind::Error);
  EXPECT_EQ(FPrompts.Entries()[0].text, reason);
  EXPECT_EQ(FLog, QStringList{"Calculation refused|" + reason});

  // a run that completes clears the reason
  RunRefusableCalculation(d, [] {}, {});
  EXPECT_FALSE(d.isCalculationRefused());

  // quietly: kept and logged, not told
  FPrompts.Clear();
  const QString other = QStringLiteral("The dwelling (no name) cannot be calculated: another.");
  QuietMode = true;
  // The callback may be empty even when the calculation is refused.
  RunRefusableCalculation(d, [&] { throw ESAPCalculationRefused(other); }, {});
  QuietMode = false;
  EXPECT_EQ(d.CalculationRefusal, other);
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
  // The log still holds the first refusal of this case, so only its last entry belongs to the
  // quiet run.
  EXPECT_EQ(FLog.last(), "Calculation refused|" + other);
}

TEST_F(CalculationRefusalTest, ARecalculationInsideAnotherPassesTheRefusalOnToIt) {
  TSAP_V98_Dwelling owner(ActualDER_V98SAPTypes);
  TSAP_V98_Dwelling &target = *owner.TargetSAP_V98_Dwelling2;
  const QString reason = QStringLiteral("the target's reason");
  RunRefusableCalculation(
      owner,
      [&] {
        // The target's run is nested in the owner's, so the refusal must come out of it as an
        // exception, without calling the target's own callback and without marking the target.
        EXPECT_THROW(RunRefusableCalculation(
                         target, [&] { throw ESAPCalculationRefused(reason); },
                         [](const QString &) { ADD_FAILURE() << "the companion put back"; }),
                     ESAPCalculationRefused);
        EXPECT_FALSE(target.isCalculationRefused()); // the owner keeps it
        // EXPECT_THROW has swallowed the inner exception. Throwing it again does what a real
        // calculation does by letting it through, and so makes the owner's run end in a refusal.
        throw ESAPCalculationRefused(reason);
      },
      [&](const QString &Reason) { owner.ClearCalculationResults(Reason); });
  EXPECT_EQ(owner.CalculationRefusal, reason);
  // The target had no reason inside the run, so it received this one while the owner's refusal was
  // being handled. Both dwellings keep the reason, yet it is told once.
  EXPECT_EQ(target.CalculationRefusal, reason);
  EXPECT_EQ(FPrompts.Texts(), QStringList{reason});

  // inside an engine's own run too
  {
    // The scope object alone makes a run count as nested: no outer RunRefusableCalculation exists
    // here, and the refusal is still passed on.
    const TOlderCalculationScope run;
    EXPECT_TRUE(run.Outermost());
    EXPECT_THROW(RunRefusableCalculation(target, [&] { throw ESAPCalculationRefused(reason); }, {}),
                 ESAPCalculationRefused);
  }
  // Outermost again, which shows that the nesting ended properly although exceptions had passed
  // through the runs above.
  const TOlderCalculationScope after;
  EXPECT_TRUE(after.Outermost());
}

// Only ESAPCalculationRefused is turned into a kept reason. Another exception leaves even the
// outermost run, with nothing stored on the dwelling and nothing told to the user.
TEST_F(CalculationRefusalTest, OtherFailuresAreNotRefusals) {
  TDwelling d;
  EXPECT_THROW(RunRefusableCalculation(d, [] { throw std::logic_error("no engine"); }, {}),
               std::logic_error);
  EXPECT_FALSE(d.isCalculationRefused());
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
}

} // namespace
