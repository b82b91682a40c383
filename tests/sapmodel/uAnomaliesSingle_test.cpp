/*
 * Runs the anomaly checks on a complete dwelling and pins the findings that each defect gives. The
 * fixture holds a reference to the shared TAnomaliesSingle; a test hands it a dwelling, calls
 * Validate and reads the result as "section|title" texts. The parameterised suite breaks one thing
 * at a time and expects one finding and no other, so a check that drags a second one along also
 * fails. Hooks, seams and message subscriptions belong to the whole program, so whatever a test
 * sets is undone before it ends.
 */
#include "CommunityHeatingSystem.h"
#include "Sap10ValidDwelling.h"
#include "ScopedSeam.h"
#include "uAnomaliesSingle.h"
#include "uMessages.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

// The calculation result as the calculation module keeps it.
class TCalcItem {
public:
  // The report as XML text, from which the certificate number is checked; empty when nothing has
  // been calculated.
  QString CalcResults;
};

namespace {

// Printable in a failure message.
std::vector<std::string> S(const QStringList &list) {
  std::vector<std::string> out;
  for (const QString &t : list)
    out.push_back(t.toStdString());
  return out;
}

class AnomaliesTest : public ::testing::Test {
protected:
  // The hooks go in before the reference is taken, so that whatever it brings up meets an empty
  // startup check and no subsystem hooks.
  void SetUp() override {
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    FAnomalies = std::make_unique<TSingletonRef<TAnomaliesSingle>>();
  }
  void TearDown() override {
    // Released before the hook is removed, the reverse of SetUp.
    FAnomalies.reset();
    TQelSingle::SetStartupCheckHook({});
  }
  // The first star opens the unique_ptr, the second the singleton reference inside it.
  TAnomaliesSingle &A() { return **FAnomalies; }

  // "<section>|<title>" of every finding, in section order, then item order.
  QStringList Findings() {
    QStringList out;
    for (const auto &section : A().AnomalyGroups())
      for (const auto &item : section->Anomalies())
        out << AnomalySectionEnumName(item->Section()) + "|" + item->Title();
    return out;
  }
  // The dwelling is handed over by address, so it has to outlive the run. Calling this twice on
  // one dwelling repeats the whole validation.
  QStringList ValidateAndList(TSAP_10_Dwelling &d) {
    A().SetSAP_10_Dwelling(&d);
    A().Validate();
    return Findings();
  }

  // A pointer, so that SetUp and TearDown decide when the reference is taken and released, not the
  // fixture's constructor and destructor.
  std::unique_ptr<TSingletonRef<TAnomaliesSingle>> FAnomalies;
};

// A discrepancy raises the pass mark on each call and adds a finding only on failure: ten calls
// with one failing give mark 10, count 9 and one finding. An anomaly that passes adds nothing to
// the mark, which is why the ventilation section has mark 1 after one pass and one failure.
TEST_F(AnomaliesTest, DiscrepanciesCountTowardsTheSectionAnomaliesOnlyWhenTheyFail) {
  for (int i = 0; i < 10; ++i)
    A().AddDiscrepancy(id_DlgGlazing, i != 4, QString("check %1").arg(i));
  const TAnomalySection *s = A().GetAnomolySection(id_DlgGlazing);
  EXPECT_EQ(s->PassMark(), 10);
  EXPECT_EQ(s->PassCount(), 9);
  // 1 is a section with an open finding; 2, further down, is a section without one.
  EXPECT_EQ(s->SectionCompleteStatus(), 1);
  ASSERT_EQ(s->Anomalies().size(), 1u);
  EXPECT_EQ(s->Anomalies()[0]->Title(), "check 4");
  EXPECT_EQ(s->Anomalies()[0]->AnomalyType(), atDiscrepancy);

  A().AddAnomaly(id_DlgVentilation, true, "passes");
  EXPECT_EQ(A().GetSectionCount(id_DlgVentilation), 0);
  EXPECT_EQ(A().GetAnomolySection(id_DlgVentilation)->SectionCompleteStatus(), 2);
  A().AddAnomaly(id_DlgVentilation, false, "fails", akClientError);
  const TAnomalySection *v = A().GetAnomolySection(id_DlgVentilation);
  EXPECT_EQ(v->PassMark(), 1);
  EXPECT_EQ(v->PassCount(), 0);
  EXPECT_EQ(v->Anomalies()[0]->AnomalyType(), atAnomoly);
  EXPECT_EQ(v->Anomalies()[0]->AnomalyKey(), akClientError);
  // One failed discrepancy in glazing and one failed anomaly in ventilation; the passes are not in
  // this total.
  EXPECT_EQ(A().AnomaliesCount(), 2);
  EXPECT_EQ(v->SectionName(), "Ventilation");

  // s and v point to sections of the groups cleared here and are not read after this.
  A().Clear();
  EXPECT_TRUE(A().AnomalyGroups().empty());
  // the catalogue stays, sorted and without the repeats
  EXPECT_TRUE(A().ListErrormessages().contains("id_DlgVentilation,fails"));
  // The order ignores letter case, so the comparison has to ignore it too; a plain one could call
  // a correctly sorted list unsorted.
  EXPECT_TRUE(std::is_sorted(
      A().ListErrormessages().begin(), A().ListErrormessages().end(),
      [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; }));
}

TEST(AnomalyPatterns, TextsTheChecksAccept) {
  using namespace AnomalyPatterns;
  // IsEmail must match the whole text, so words after the address make it fail. HasPostcode
  // searches, and finds "sw1a 1aa" behind "Flat 1, " in small letters. IsPhone is content with a
  // digit anywhere.
  const struct {
    const char *what;
    // Lets the table hold the functions that take a single text; HasCertificateNumber has a second
    // argument and is tested after the loop.
    std::function<bool(const QString &)> test;
    const char *text;
    bool ok;
  } cases[] = {
      {"phone with a digit", IsPhone, "tel 0", true},
      {"phone of letters", IsPhone, "abc", false},
      {"empty phone", IsPhone, "", false},
      {"email", IsEmail, "Ann.Smith@Example.co.uk", true},
      {"email with text after", IsEmail, "ann@example.com and more", false},
      {"postcode anywhere", HasPostcode, "Flat 1, sw1a 1aa", true},
      {"no postcode", HasPostcode, "SW1A", false},
      {"web address", HasWebAddress, "http://example.com", true},
      {"not a web address", HasWebAddress, "example", false},
      {"reference number", HasReportReference, "1234-5678-9012-3456-7890", true},
      {"short reference", HasReportReference, "1234-5678-9012-3456", false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.test(QString::fromUtf8(c.text)), c.ok) << c.what;
  // The second argument accepts small letters. It does not loosen the form: two letters and eight
  // digits still fail where four letters and six digits pass.
  EXPECT_TRUE(HasCertificateNumber("abcd123456", true));
  EXPECT_FALSE(HasCertificateNumber("abcd123456", false));
  EXPECT_FALSE(HasCertificateNumber("AB12345678", true));
}

// A catalogue read from its file replaces the one built so far: a check made before the load and
// absent from the file goes in again when it is made next; a line differing only in case does
// not.
TEST_F(AnomaliesTest, CatalogueReadFromItsFileTakesTheChecksMadeAfterIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath("QelErrormessagesList.csv");
  {
    // The block closes the file before it is loaded, so the line has really been written by then.
    // The line break at the end must not become part of the catalogue entry.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("id_DlgGlazing,From the file\r\n");
  }
  // Both entries are in the catalogue built so far, which the load is to throw away.
  A().AddAnomaly(id_DlgGlazing, true, "Made before");
  A().AddDiscrepancy(id_DlgGlazing, true, "From the FILE");
  // Must precede the load, which takes no file name itself.
  A().SetQelErrormessagesListFilename(file);
  A().LoadErrorMessageList();
  EXPECT_EQ(S(A().ListErrormessages()), S({"id_DlgGlazing,From the file"}));
  // Made again after the load, this one returns to the list. The next call differs from the file's
  // line only in case and adds none, although it fails and is therefore recorded as a finding.
  A().AddAnomaly(id_DlgGlazing, true, "Made before");
  A().AddDiscrepancy(id_DlgGlazing, false, "From the FILE");
  // The section is part of a catalogue line, so the same text under ventilation is a new entry.
  A().AddAnomaly(id_DlgVentilation, true, "Made before");
  A().AddAnomaly(id_DlgGlazing, true, "MADE BEFORE");
  EXPECT_EQ(S(A().ListErrormessages()),
            S({"id_DlgGlazing,From the file", "id_DlgGlazing,Made before",
               "id_DlgVentilation,Made before"}));
  EXPECT_EQ(A().GetSectionCount(id_DlgGlazing), 1) << "the finding is recorded all the same";
}

// The compiled patterns are shared by the whole program: searches from several threads at
// once, the first ones racing to compile, give the answers of one thread alone.
TEST(AnomalyPatterns, SearchesFromSeveralThreadsAgree) {
  using namespace AnomalyPatterns;
  // Includes texts for the different patterns, one that matches none, and an empty one.
  const QStringList texts = {"tel 0",      "abc",          "ann@example.com",          "sw1a 1aa",
                             "ABCD123456", "https://x.uk", "1234-5678-9012-3456-7890", ""};
  // One character for each answer: 50 rounds of 8 texts with 7 searches make a string of 2800, so
  // a single wrong answer shows up as a difference.
  auto answers = [&] {
    std::string a;
    for (int round = 0; round < 50; ++round)
      for (const QString &t : texts)
        for (const bool found :
             {IsPhone(t), IsEmail(t), HasPostcode(t), HasReportReference(t), HasWebAddress(t),
              HasCertificateNumber(t, true), HasCertificateNumber(t, false)})
          a += found ? '1' : '0';
    return a;
  };
  // Sized before the threads start. Each thread writes only its own string and the vector does not
  // grow, so no lock is needed.
  std::vector<std::string> got(4);
  {
    std::vector<std::thread> threads;
    // i is captured by value, because the loop goes on changing it while the threads run.
    for (std::size_t i = 0; i < got.size(); ++i)
      threads.emplace_back([&, i] { got[i] = answers(); });
    // Joining comes first; until then the strings may still be written, and destroying a thread
    // that was not joined ends the program.
    for (auto &t : threads)
      t.join();
  }
  // Run after the threads, so that this call does not compile the patterns ahead of them.
  const std::string alone = answers();
  for (const std::string &g : got)
    EXPECT_EQ(g, alone);
  // The first seven characters are round one of "tel 0": a yes from IsPhone and six times no.
  EXPECT_EQ(alone.substr(0, 7), "1000000") << "tel 0 is only a phone number";
}

// Validate without a dwelling reports a diagnostic and stops before it clears anything, so older
// findings stay and no update message goes out.
TEST_F(AnomaliesTest, WithoutADwellingNothingIsValidatedOrSent) {
  QStringList diagnostics;
  // Puts a collecting function into the seam for the length of this test; the previous one returns
  // when it goes out of scope.
  TScopedSeam seam(
      AnomaliesSeams().DiagnosticMessage,
      std::function<void(const QString &)>([&](const QString &t) { diagnostics << t; }));
  int sent = 0;
  const int id = TMessageManager::DefaultManager().SubscribeToMessage<TAnomaliesUpDatedMessage>(
      [&](const TAnomaliesUpDatedMessage &) { ++sent; });
  // Gives the run something it could wrongly clear.
  A().AddAnomaly(id_DlgGlazing, false, "from before");
  A().SetSAP_10_Dwelling(nullptr);
  A().Validate();
  // The handler refers to a local counter, so it must be gone before the test returns.
  TMessageManager::DefaultManager().Unsubscribe<TAnomaliesUpDatedMessage>(id);
  EXPECT_EQ(sent, 0);
  EXPECT_EQ(diagnostics, QStringList{"FSAP_10_Dwelling not assigned in TAnomaliesSingle.Validate"});
  EXPECT_EQ(A().AnomaliesCount(), 1) << "the findings of the previous run remain";
}

TEST_F(AnomaliesTest, CompleteDwellingHasNoFindingAndRepeatsTheSame) {
  TValidSap10Dwelling fixture;
  int sent = 0;
  const int id = TMessageManager::DefaultManager().SubscribeToMessage<TAnomaliesUpDatedMessage>(
      [&](const TAnomaliesUpDatedMessage &) { ++sent; });
  EXPECT_EQ(S(ValidateAndList(fixture.D())), S(QStringList()));
  // One message for each run of Validate, even when there is nothing to report.
  EXPECT_EQ(sent, 1);
  for (const auto &section : A().AnomalyGroups())
    EXPECT_EQ(section->SectionCompleteStatus(), 2) << qPrintable(section->SectionName());
  // the secondary heating group check always counts, so that section is there
  EXPECT_EQ(A().GetAnomolySection(id_DlgSecondHeating)->PassMark(), 1);
  const int catalogue = A().ListErrormessages().size();

  // Two values that break rules in different sections; the capacity lies just over the limit of
  // 15.
  fixture.Sap().LivingArea = 0;
  fixture.Sap10().BatteryCapacity = 15.1;
  const QStringList first = ValidateAndList(fixture.D());
  // The same dwelling again: findings must replace those of the run before, not add to them.
  const QStringList second = ValidateAndList(fixture.D());
  TMessageManager::DefaultManager().Unsubscribe<TAnomaliesUpDatedMessage>(id);
  EXPECT_EQ(first.size(), 2);
  EXPECT_EQ(first, second);
  // One run on the complete dwelling and two on the faulty one.
  EXPECT_EQ(sent, 3);
  const int grown = A().ListErrormessages().size();
  // Not strictly greater, as a check enters the catalogue when it is made, whether it passes or
  // fails, and so both texts may be there already.
  EXPECT_GE(grown, catalogue);
  A().Validate();
  EXPECT_EQ(A().ListErrormessages().size(), grown) << "a repeated run adds no catalogue line";
}

// One row of the suite: a change to a complete dwelling and the single finding it must cause.
struct TRemoval {
  // Also serves to build the name of the test.
  const char *what;
  // Gets the fixture by reference and changes it in place, after it has been fully set up.
  std::function<void(TValidSap10Dwelling &)> remove;
  const char *finding;
};

// Adds the parameter to the fixture above, so each row runs as a test with its own SetUp and
// TearDown.
class RemovingOneValue : public AnomaliesTest, public ::testing::WithParamInterface<TRemoval> {};

TEST_P(RemovingOneValue, GivesExactlyItsFinding) {
  TValidSap10Dwelling fixture;
  GetParam().remove(fixture);
  // The complete list is compared, not searched, so an extra finding fails as clearly as a missing
  // one.
  EXPECT_EQ(S(ValidateAndList(fixture.D())), S(QStringList{QString::fromUtf8(GetParam().finding)}));
}

// The lambdas take auto & to keep the rows short; std::function fixes the type to the dwelling
// fixture. Some rows ignore the argument and change the assessor settings, which do not belong to
// a dwelling. The change does not have to be an empty value: a bad postcode or an expired date
// counts too.
const TRemoval Removals[] = {
    {"client name", [](auto &f) { f.D().BuildingClient[0] = " "; },
     "id_DwellingInfoDlg|Add client name"},
    {"client address", [](auto &f) { f.D().BuildingClient[1].clear(); },
     "id_DwellingInfoDlg|Add client address"},
    {"client postcode", [](auto &f) { f.D().BuildingClient[5] = "nowhere"; },
     "id_DwellingInfoDlg|Client postcode invalid"},
    {"client phone", [](auto &f) { f.D().ClientTel = "n/a"; },
     "id_DwellingInfoDlg|Client phone invalid"},
    {"project postcode", [](auto &f) { f.D().BuildingProjectStrs[5].clear(); },
     "id_DwellingInfoDlg|Project postcode is missing"},
    {"location", [](auto &f) { f.D().LocationInCountry = 0; },
     "id_DwellingInfoDlg|Undefined location in country"},
    {"disclosure", [](auto &f) { f.D().SetProjectAssessorCompanyRelatedPartDisclosure(""); },
     "id_DwellingInfoDlg|Undefined related party disclosure"},
    {"project type", [](auto &f) { f.D().XMLSAPDataTypeInt = 0; },
     "id_DwellingInfoDlg|Undefined project type"},
    {"building form", [](auto &f) { f.D().SetAI(32, 0); },
     "id_DwellingInfoDlg|Undefined building form"},
    {"terrain", [](auto &f) { f.Sap10().TerrainType = 0; },
     "id_DlgDimensions|Undefined terrain type"},
    {"conservatory", [](auto &f) { f.Sap10().ConservatoryType = 0; },
     "id_DlgDimensions|Undefined conservatory type"},
    {"living area", [](auto &f) { f.Sap().LivingArea = 0; },
     "id_DlgDimensions|Living area must be > zero"},
    {"facing", [](auto &f) { f.D().SetBuildingFaces(id_UndefinedOrientation); },
     "id_DlgDimensions|Undefined building facing direction"},
    {"lighting", [](auto &f) { f.Sap10().Lighting().clear(); },
     "id_DlgDimensions|Add fixed lighting"},
    {"report reference", [](auto &f) { f.D().EPCReferenceNumber.clear(); },
     "id_DlgDimensions|RRN () has invalid format, should be 0000-0000-0000-0000-0000 "},
    {"report reference too long",
     [](auto &f) { f.D().EPCReferenceNumber = "1234-5678-9012-3456-78901"; },
     "id_DlgDimensions|RRN (1234-5678-9012-3456-78901) has invalid format, should be "
     "0000-0000-0000-0000-0000 "},
    {"first floor height", [](auto &f) { f.Sap().zRoomHeightV98[5] = 0; },
     "id_DlgDimensions|Missing first floor storey height"},
    {"unflagged party floor",
     [](auto &f) { f.AddElement("party", id_PartyFloor, "Party floor", 0, 50, 0); },
     "id_DlgDimensions|There is a story 1 party floor element defined but the ground floor is "
     "not a party floor"},
    {"SAP 10.3 in Wales",
     [](auto &f) {
       // The finding needs the version and the country together, so this row changes both.
       f.Sap10().SAP10_Version = SAP_10_3;
       f.D().Country = id_Wales;
     },
     "id_DwellingInfoDlg|SAP 10.3 is for England only"},
    {"Part O cooling without air conditioning",
     [](auto &f) {
       // The version alone is no defect: this row sets it as well and expects only the cooling
       // finding.
       f.Sap10().SAP10_Version = SAP_10_3;
       f.Sap10().SAP_10_3_Data.PartOCoolingRequired = true;
     },
     "id_DlgVentilation|If Part O cooling required, dwelling must have fixed air conditioning"},
    {"ventilation type", [](auto &f) { f.Sap().VentType = id_V98UndefinedBuildingVentilation; },
     "id_DlgVentilation|Undefined ventilation type"},
    {"q50", [](auto &f) { f.Sap().L50Value = 0; }, "id_DlgVentilation|q50 must be > zero"},
    {"heat cap below", [](auto &f) { f.Element("first")->HeatCapBelow = 0; },
     "id_DlgRoofWallFloor|One or more internal floors doesn't have a Heat Cap below defined."},
    {"data source", [](auto &f) { f.OpeningType(0)->SetDataSource(odscNone); },
     "id_DlgOpeningTypes|Invalid datasource in Windows (1)"},
    {"door frame type", [](auto &f) { f.OpeningType(1)->SetFrameType(ft_UndefinedWindowFrame); },
     "id_DlgOpeningTypes|Invalid frame type in Doors (1)"},
    {"emitters", [](auto &f) { f.Sap().WetHeatingEmitter = id_WetEmmitterUndefined; },
     "id_DlgPrimeHeating|Undefined heat emitters"},
    {"controls", [](auto &f) { f.Sap10().PrimControlType = nullptr; },
     "id_DlgPrimeHeating|Primary heating controls undefined"},
    {"fuel", [](auto &f) { f.Sap10().SetPrimeFuel(nullptr); },
     "id_DlgPrimeHeating|Primary heating fuel undefined"},
    {"insurance company", [](auto &) { QelSettings().Assessor.zAssessorInsuranceCompany.clear(); },
     "id_Assessment|Add insurance company"},
    {"insurance expiry",
     [](auto &) { QelSettings().Assessor.AssessorInsurancePolicyExpiryDate = Now() - 1; },
     "id_Assessment|Insurance policy has expired"},
    {"assessor fax", [](auto &) { QelSettings().Assessor.AssessorCompanyFax.clear(); },
     "id_Assessment|Assessor fax invalid"},
    {"company name", [](auto &) { QelSettings().Assessor.AssessorCompanyName.clear(); },
     "id_Assessment|Add company name"},
};

INSTANTIATE_TEST_SUITE_P(Table, RemovingOneValue, ::testing::ValuesIn(Removals),
                         [](const ::testing::TestParamInfo<TRemoval> &p) {
                           // Test names may hold only letters, digits and underscores, so the
                           // descriptions with spaces have to be converted first.
                           return ReadableTestName(p.index, p.param.what);
                         });

// Tests the limits from both sides: 0.1 m2 is too small for a window while 0.26 m2 is enough for a
// door, and a battery of 15.1 is reported while exactly 15 is not.
TEST_F(AnomaliesTest, TheSizeAndCountLimitsOfTheChecks) {
  TValidSap10Dwelling fixture;
  TElement *wall = fixture.Element("wall");
  // a 0.1 m2 window is too small, a 0.26 m2 door is not
  fixture.AddOpening(wall, fixture.OpeningType(0), 0.1);
  fixture.AddOpening(wall, fixture.OpeningType(1), 0.26);
  fixture.Sap10().BatteryCapacity = 15.1;
  // The order is part of the expectation: findings are listed by section, glazing before the
  // alternative technologies.
  EXPECT_EQ(S(ValidateAndList(fixture.D())),
            S({"id_DlgGlazing|Window Double-glazed, air filled is too small",
               "id_DlgAltTechnologies|Maximum battery capacity is 15kWh"}));

  TValidSap10Dwelling nine;
  nine.Sap10().BatteryCapacity = 15;
  // Eight more internal floors join the one the fixture already has, which passes the limit. Each
  // gets a heat capacity below, because a zero there would bring a finding of its own.
  for (int i = 2; i <= 9; ++i)
    nine.AddElement(QString("floor%1").arg(i), id_InternalFloor, QString("Floor %1").arg(i), 0, 10,
                    1)
        ->HeatCapBelow = 18;
  EXPECT_EQ(S(ValidateAndList(nine.D())), S({"id_DlgRoofWallFloor|SAP10 only allows 8 floors."}));
}

TEST_F(AnomaliesTest, CommunityHeatFractionsAddUpWithATolerance) {
  const struct {
    std::vector<double> fractions;
    bool passes;
  } cases[] = {{{0.5, 0.5}, true}, {{0.7, 0.2, 0.1}, true}, {{0.999}, false}, {{}, false}};
  // The tolerance is there for sums such as 0.7 + 0.2 + 0.1, which comes out just under 1 in
  // binary. It is narrow enough that 0.999 still fails, and no sources at all add up to 0 and fail
  // too.
  for (const auto &c : cases) {
    // A new dwelling for each case, or the heat sources of the cases before would be summed as
    // well.
    TValidSap10Dwelling f;
    f.Sap10().HotWaterSource = id_HotWaterCommunityDHWOnly;
    f.Sap().TankHeater = id_BoilerFeedz;
    f.D().SetAI(54, 0);
    TCommunityHeatingSystem &system = *f.Sap10().CommunityHeatingSystem_2Only;
    for (double fraction : c.fractions) {
      auto source = std::make_unique<TCommunityHeatSource>();
      source->SetHeatFraction(fraction);
      // The system takes over the source, so the pointer is empty after this.
      system.HeatSources().push_back(std::move(source));
    }
    const QStringList findings = ValidateAndList(f.D());
    const QString g69 = "id_DlgHotWater|Total summed heat fraction for all hot water only "
                        "community heating heat sources must be equal to 1";
    // Searches for one finding only, since the sources have nothing but their fraction set and
    // other checks may object to them.
    EXPECT_EQ(!findings.contains(g69), c.passes) << c.fractions.size();
  }
}

TEST_F(AnomaliesTest, CertificateNumberOfTheStoredResult) {
  // Creation and release are set before the first dwelling is made, because the dwelling gets its
  // result object through this seam.
  TObjectSeam<TCalcItem>::Get().CreateBlank = [] { return new TCalcItem; };
  TObjectSeam<TCalcItem>::Get().Free = [](TCalcItem *p) { delete p; };
  // Reading and clearing the text go through seams as well, so the checks need not know the fields
  // of TCalcItem.
  TScopedSeam text(
      AnomaliesSeams().CalcResults,
      std::function<QString(const TCalcItem *)>([](const TCalcItem *i) { return i->CalcResults; }));
  TScopedSeam clear(AnomaliesSeams().ClearCalcResults,
                    std::function<void(TCalcItem *)>([](TCalcItem *i) { i->CalcResults.clear(); }));
  // Wraps a piece of XML in the nesting where the number is looked for; text of another shape,
  // such as "<Other/>", gives no finding.
  const auto result = [](const char *number) {
    return QString("<SAP-Compliance-Report><SAP-Report><Report-Header><Home-Inspector>"
                   "<Identification-Number>%1</Identification-Number></Home-Inspector>"
                   "</Report-Header></SAP-Report></SAP-Compliance-Report>")
        .arg(number);
  };
  {
    const struct {
      const char *what;
      QString stored;
      QStringList findings;
      // False only for the empty number element: that case is reported and the stored result is
      // cleared as well. A number of the wrong form is reported but the result stays.
      bool keptResult;
    } cases[] = {
        {"no result", "", {}, true},
        {"capitals", result("<Certificate-Number>ABCD123456</Certificate-Number>"), {}, true},
        {"small letters", result("<Certificate-Number>abcd123456</Certificate-Number>"), {}, true},
        {"wrong form",
         result("<Certificate-Number>AB12345678</Certificate-Number>"),
         {"id_Assessment|Assessor certificate number AB12345678 is invalid"},
         true},
        {"empty number",
         result("<Certificate-Number />"),
         {"id_Assessment|Assessor certificate number missing"},
         false},
        {"other shape", "<Other/>", {}, true},
    };
    for (const auto &c : cases) {
      TValidSap10Dwelling f;
      // Stops here if the seam made no object, as the next line writes through the pointer.
      ASSERT_NE(f.Sap10().CalcItem(), nullptr);
      f.Sap10().CalcItem()->CalcResults = c.stored;
      EXPECT_EQ(S(ValidateAndList(f.D())), S(c.findings)) << c.what;
      // Has to follow the validation, since that is what may clear the text.
      EXPECT_EQ(f.Sap10().CalcItem()->CalcResults == c.stored, c.keptResult) << c.what;
    }

    // XML that cannot be parsed is not turned into a finding: Validate throws, and the caller has
    // to be ready for it.
    TValidSap10Dwelling broken;
    broken.Sap10().CalcItem()->CalcResults = "<SAP-Report><unclosed>";
    A().SetSAP_10_Dwelling(&broken.D());
    EXPECT_THROW(A().Validate(), std::runtime_error);
  }
  // Emptied only after the block above has ended its dwellings, which still need the release
  // function.
  TObjectSeam<TCalcItem>::Get() = {};
}

// Stored data can hold any number, so values far outside their enumerations and ranges must end as
// findings and never as an exception. Many are set at once, to show that one bad value does not
// keep later checks from running.
TEST_F(AnomaliesTest, OutOfRangeInputIsReportedNotRaised) {
  TValidSap10Dwelling f;
  TSAP_Data &s = f.Sap();
  TSAP_10_Data &t = f.Sap10();
  f.Element("wall")->zArea = -5;
  // The roof is no longer of a roof type, hence the expected "Add SAP Roof" at the end.
  f.Element("roof")->ElementType = ElementTypes(77);
  f.Element("first")->RelativeStorey = 40;
  // Storey -7 leads to the finding about party floors outside storeys 1 to 3.
  f.AddElement("party", id_PartyFloor, "Party", 0, 10, -7);
  s.LowEnergyLightingFraction = 5;
  s.NumberOfShelteredSides = -1;
  s.LivingArea = -3;
  s.PercentDraughtStripped = 250;
  // Casts put numbers into the enumerations that no enumerator has, as a damaged file could.
  s.VentType = BuildingVentilationsV98(200);
  s.TankHeater = HotWaterHeatings(9);
  s.SetHotWaterOnlyBoiler_id(99);
  t.HotWaterSource = HotWaterSources(42);
  t.Lighting().clear();
  t.SAP10_OpeningTypes().front()->SetDataSource(TSAP10_OpeningDataSourceCode(1));
  t.BatteryCapacity = 1e9;
  f.D().EPCLanguage_id = -4;
  t.CommunityHeatingSystem_1or3->SetActive(true);
  auto source = std::make_unique<TCommunityHeatSource>();
  // A source type without a known meaning together with fuel code 48; the expected fuel text ends
  // after "for " with no source name.
  source->SetHeatSourceTypeCode(99);
  source->SetFuelTypeCode(48);
  source->SetHeatFraction(3);
  t.CommunityHeatingSystem_1or3->HeatSources().push_back(std::move(source));

  QStringList findings;
  // The assignment stands inside the macro, so the findings are kept for the checks below; an
  // exception ends the test here.
  ASSERT_NO_THROW(findings = ValidateAndList(f.D()));
  // Only these findings are required. Others may occur with so many bad values, and the full list
  // is printed if one is missing.
  for (const char *expected : {
           "id_DlgDimensions|Fraction of low energy lighting must be between 0 and 1",
           "id_DlgDimensions|Sheltered sides cannot be a negative number.",
           "id_DlgDimensions|Living area must be > zero",
           "id_DlgDimensions|Add fixed lighting",
           "id_DlgDimensions|A party floor has a story other than 1, 2 or 3",
           "id_DwellingInfoDlg|Undefined EPC language",
           "id_DlgVentilation|% of windows & doors draught stripped should be <= 100%",
           "id_DlgOpeningTypes|Invalid datasource in Windows (1)",
           "id_DlgAltTechnologies|Maximum battery capacity is 15kWh",
           "id_DlgPrimeHeating|Fuel code 48 not valid for ",
           "id_DlgRoofWallFloor|Add SAP Roof",
       })
    EXPECT_TRUE(findings.contains(QString::fromUtf8(expected)))
        << expected << "\n"
        << testing::PrintToString(S(findings));
}

} // namespace
