// The compliance document: what it takes from the EPC XML and the current dwelling, what it
// leaves out (the system's own section), and the errors for a missing element. Every value is
// escaped exactly once, so a reader of the finished document sees the texts as entered.

#include "../epcxml/EpcFixtureDwellings.h"
#include "Sap10ProductRecords.h"
#include "Sap10TablesRegistration.h"
#include "uComplianceXML.h"
#include "uIniFile.h"
#include "uPlatformFolders.h"
#include "uQEL_SAP10.h"
#include "uSingle.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An EPC XML with every element the compliance document edits; Floors are the children of
// SAP-Floor-Dimensions.
QString MinimalEpcXml(const QString &Floors, bool WithFax = true) {
  // The fax marker %2 stands before %1 in the text, but arg fills by number: Floors goes to %1 and
  // the fax element to %2. Passing both in one call also keeps a percent sign inside Floors from
  // being taken for a marker. Without WithFax the element is missing altogether, not empty.
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
             "<SAP-Report xmlns=\"https://epbr.digital.communities.gov.uk/xsd/sap\">"
             "<Report-Header><Home-Inspector><E-Mail/><Name/><Notify-Lodgement/>"
             "<Contact-Address><Address-Line-1/><Post-Town/><Postcode/></Contact-Address>"
             "<Web-Site/>%2<Telephone/><Company-Name/><Scheme-Name/><Scheme-Web-Site/>"
             "<Identification-Number><Certificate-Number/></Identification-Number>"
             "</Home-Inspector><Property><Address/></Property></Report-Header>"
             "<SAP10-Data><SAP-Property-Details><SAP-Heating><Main-Heating-Details>"
             "<Main-Heating><Main-Heating-Number>1</Main-Heating-Number></Main-Heating>"
             "<Main-Heating><Main-Heating-Number>2</Main-Heating-Number></Main-Heating>"
             "</Main-Heating-Details></SAP-Heating><SAP-Energy-Source/>"
             "<SAP-Building-Parts><SAP-Building-Part><SAP-Floor-Dimensions>%1"
             "</SAP-Floor-Dimensions><SAP-Thermal-Bridges><SAP-Thermal-Bridge/>"
             "<SAP-Thermal-Bridge/></SAP-Thermal-Bridges></SAP-Building-Part>"
             "</SAP-Building-Parts><SAP-Ventilation/></SAP-Property-Details></SAP10-Data>"
             "<QEL-SAP-Project><Calc-Results/></QEL-SAP-Project></SAP-Report>\r\n")
      .arg(Floors, WithFax ? QStringLiteral("<Fax/>") : QString());
}

// The middle child has another tag name than its neighbours. That shows whether floors are
// numbered by their place among all children or only among those with the usual tag.
const QString ThreeFloors = QStringLiteral(
    "<SAP-Floor-Dimension><Storey>0</Storey></SAP-Floor-Dimension>"
    "<QEL-EXPOSED-SAP-Floor-Dimension><Storey>1</Storey></QEL-EXPOSED-SAP-Floor-Dimension>"
    "<SAP-Floor-Dimension><Storey>1</Storey></SAP-Floor-Dimension>");

// Names start below the root element, and each step takes the first child of that name. A step
// that is not found gives a null element, and going on from there stays null, so a wrong path does
// not crash. Its text is then empty as well, so isNull is needed to tell a missing element from an
// empty one.
QDomElement Path(const QDomDocument &Doc, std::initializer_list<const char *> Names) {
  QDomElement e = Doc.documentElement();
  for (const char *n : Names)
    e = e.firstChildElement(QString::fromLatin1(n));
  return e;
}

// Each test gets its own folders, fixture dwelling and application singleton, with that dwelling
// made current. The document is built from the XML text passed in and from the current dwelling,
// so a test may change the dwelling after SetUp as long as it does so before calling Build.
class ComplianceXmlTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { RegisterSapTableSeams(); }
  void SetUp() override {
    ASSERT_TRUE(FRoot.isValid());
    // The folders are redirected before the singleton is created, so that settings are looked up
    // in the temporary folder and not in those of the machine.
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FRoot.filePath("common"));
    TRegistryIniFile::SetStorageFolderOverride(FRoot.filePath("registry"));
    FFixture = std::make_unique<TEpcFixture>();
    FQel = std::make_unique<TSingletonRef<TQelSingle>>();
    (*FQel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(&F().D());
  }
  // The order matters. The current dwelling is unset while the fixture still exists, so no pointer
  // to a destroyed dwelling remains; the reference is released before the singletons are
  // finalized; and the folder overrides go last, so that anything written while shutting down
  // still lands in the temporary folder.
  void TearDown() override {
    (*FQel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(nullptr);
    FQel.reset();
    FFixture.reset();
    FinalizeSingletons();
    TRegistryIniFile::SetStorageFolderOverride(QString());
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
  }
  TEpcFixture &F() { return *FFixture; }
  // A function that returns a value cannot use ASSERT_TRUE, so a text that does not parse is
  // reported here and the test runs on. Namespaces are not processed, which keeps xmlns readable
  // as an ordinary attribute.
  static QDomDocument Parse(const QString &Xml) {
    QDomDocument doc;
    EXPECT_TRUE(bool(doc.setContent(Xml))) << Xml.toStdString();
    return doc;
  }
  // The work is done in the constructor, which also raises the errors; GetComplianceXML then hands
  // out the finished text.
  static QString Build(const QString &EpcXml) { return TComplianceXML(EpcXml).GetComplianceXML(); }

  QTemporaryDir FRoot;
  std::unique_ptr<TEpcFixture> FFixture;
  std::unique_ptr<TSingletonRef<TQelSingle>> FQel;
  TRecordingPromptService FPrompts;
  // Declared after FPrompts and so destroyed before it: the prompt service is uninstalled while
  // the object it points to still exists.
  TScopedPromptService FScoped{&FPrompts};
};

TEST_F(ComplianceXmlTest, WrapsTheReportWithoutTheOwnSectionAndAddsTheEmptyComplianceItems) {
  const QDomDocument doc = Parse(Build(MinimalEpcXml(ThreeFloors)));
  EXPECT_EQ(doc.documentElement().tagName(), "SAP-Compliance-Report");
  EXPECT_EQ(doc.documentElement().attribute("xmlns"),
            "https://epbr.digital.communities.gov.uk/xsd/sap");
  const QDomElement report = Path(doc, {"SAP-Report"});
  ASSERT_FALSE(report.isNull());
  EXPECT_TRUE(report.firstChildElement("QEL-SAP-Project").isNull());
  const QDomElement details = Path(doc, {"SAP-Report", "SAP10-Data", "SAP-Property-Details"});
  const QDomElement heating = details.firstChildElement("SAP-Heating");
  for (const char *name :
       {"Secondary-Heating-Commisioning-Certificate", "Secondary-Heating-Installation-Engineer",
        "Hot-Water-Controls-Manufacturer", "Hot-Water-Controls-Model"}) {
    // Both checks are needed, because the text of a missing element is empty too.
    EXPECT_FALSE(heating.firstChildElement(name).isNull()) << name;
    EXPECT_TRUE(heating.firstChildElement(name).text().isEmpty()) << name;
  }
  EXPECT_FALSE(details.firstChildElement("SAP-Ventilation")
                   .firstChildElement("Pressure-Test-Certificate-Number")
                   .isNull());
  EXPECT_FALSE(details.firstChildElement("SAP-Energy-Source")
                   .firstChildElement("Hydro-Electric-Certificate")
                   .isNull());
  const QDomElement bridges =
      Path(doc, {"SAP-Report", "SAP10-Data", "SAP-Property-Details", "SAP-Building-Parts",
                 "SAP-Building-Part", "SAP-Thermal-Bridges"});
  int withReference = 0;
  // Comparing with false or true adds 0 or 1 for each bridge. The input has two bridges, so 2
  // means that every one got the reference and not just the first.
  for (QDomElement b = bridges.firstChildElement(); !b.isNull(); b = b.nextSiblingElement())
    withReference += !b.firstChildElement("Psi-Value-Calculation-Reference").isNull();
  EXPECT_EQ(withReference, 2);
  // Only the first main heating takes the products.
  const QDomElement second = Path(doc, {"SAP-Report", "SAP10-Data", "SAP-Property-Details",
                                        "SAP-Heating", "Main-Heating-Details"})
                                 .lastChildElement("Main-Heating");
  // The last main heating is number 2 of the input, and it must come through without a
  // manufacturer.
  EXPECT_TRUE(second.firstChildElement("Main-Heating-Manufacturer").isNull());
}

TEST_F(ComplianceXmlTest, FloorNamesCountEveryChildOfTheFloorDimensions) {
  const QDomDocument doc = Parse(Build(MinimalEpcXml(ThreeFloors)));
  const QDomElement floors =
      Path(doc, {"SAP-Report", "SAP10-Data", "SAP-Property-Details", "SAP-Building-Parts",
                 "SAP-Building-Part", "SAP-Floor-Dimensions"});
  QStringList names;
  for (QDomElement f = floors.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
    names << f.tagName() + "=" + f.firstChildElement("Name").text();
  // The exposed floor gets no name but still uses up a number, so the floor after it is "Name 3"
  // and not "Name 2".
  EXPECT_EQ(names, QStringList({"SAP-Floor-Dimension=Name 1",
                                "QEL-EXPOSED-SAP-Floor-Dimension=", "SAP-Floor-Dimension=Name 3"}));
}

TEST_F(ComplianceXmlTest, ClientAndAssessorTextsAreEscapedOnceAndWelshLettersSurvive) {
  // The entries go by position: the first is the client's name, the next ones are address lines,
  // the fifth is the post town and the sixth the postcode. The postcode is given in small letters
  // to show that it comes out in capitals.
  F().D().BuildingClient = {
      QStringLiteral("Siôn Llŷr & Ŵyn"), "1 Heol y Bont", "", "", "Tref & Dref", "cf10 1aa"};
  F().D().PlotNumber = QStringLiteral("Plot <7>");
  QelSettings().Assessor.AssessorCompanyName = QStringLiteral("Jones & Daughters");
  const QString xml = Build(MinimalEpcXml(ThreeFloors));
  // Escaping "&" once gives "&amp;", and escaping that again gives "&amp;amp;". The raw text is
  // searched because it shows the double step directly.
  EXPECT_FALSE(xml.contains("&amp;amp;")) << "escaped twice";
  EXPECT_TRUE(xml.contains(QStringLiteral("Siôn Llŷr &amp; Ŵyn")));
  // The text goes through UTF-8 and back, as it would when sent, so a letter lost in the encoding
  // shows up in the names compared below.
  const QDomDocument doc = Parse(QString::fromUtf8(xml.toUtf8()));
  EXPECT_EQ(Path(doc, {"Client-Name"}).text(), QStringLiteral("Siôn Llŷr & Ŵyn"));
  EXPECT_EQ(Path(doc, {"Client-Address", "Post-Town"}).text(), "Tref & Dref");
  EXPECT_EQ(Path(doc, {"Client-Address", "Postcode"}).text(), "CF10 1AA");
  EXPECT_EQ(Path(doc, {"Client-Address", "Address-Line-2"}).text(), "");
  EXPECT_EQ(Path(doc, {"SAP-Report", "Report-Header", "Property", "Site-Reference"}).text(),
            "Plot <7>");
  const QDomElement inspector = Path(doc, {"SAP-Report", "Report-Header", "Home-Inspector"});
  EXPECT_EQ(inspector.firstChildElement("Company-Name").text(), "Jones & Daughters");
  EXPECT_EQ(inspector.firstChildElement("Notify-Lodgement").text(), "Y");
  const TAssessorRecord &a = QelSettings().Assessor;
  // The four parts are joined by single spaces whether or not they are filled, so an empty prefix
  // leaves its space at the front. The expected text is built the same way.
  EXPECT_EQ(inspector.firstChildElement("Name").text(),
            QStringLiteral("%1 %2 %3 %4")
                .arg(a.AssessorPrefix, a.AssessorFirstName, a.AssessorLastName, a.AssessorSuffix));
  // In the input the number has its own element inside this one. The text of an element includes
  // that of its children, so the comparison works on the outer element.
  EXPECT_EQ(inspector.firstChildElement("Identification-Number").text(),
            a.AssessorAccreditationNumber);
}

TEST_F(ComplianceXmlTest, ADatabaseBoilerGivesItsProductTextsAsEntered) {
  // The dwelling holds its boiler by a plain pointer, so the old one is deleted by hand before the
  // new one takes its place. The test does not delete the new one.
  delete F().D().Boiler;
  auto *boiler = new TBoilerSap10();
  boiler->Manu = QStringLiteral("Smith & Sons");
  boiler->Model = QStringLiteral("Combi <30>");
  boiler->BoilerClass = QStringLiteral("A");
  F().D().Boiler = boiler;
  // Product texts are used only when the efficiency comes from the database, so setting the boiler
  // alone would not be enough.
  F().Sap10().SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  const QString xml = Build(MinimalEpcXml(ThreeFloors));
  const QDomElement main =
      Path(Parse(xml), {"SAP-Report", "SAP10-Data", "SAP-Property-Details", "SAP-Heating",
                        "Main-Heating-Details", "Main-Heating"});
  EXPECT_EQ(main.firstChildElement("Main-Heating-Manufacturer").text(), "Smith & Sons");
  EXPECT_EQ(main.firstChildElement("Main-Heating-Model").text(), "Combi <30>");
  EXPECT_EQ(main.firstChildElement("Main-Heating-Efficiency").text(), "A");
  EXPECT_EQ(main.firstChildElement("Main-Heating-System-Type").text(),
            F().Sap10().GetPrimeHeatingSystem()->SystemName());
  // The parsed checks above show the text as entered; this one shows that the document itself
  // holds it escaped.
  EXPECT_TRUE(xml.contains("Smith &amp; Sons"));
  // No heating control product: its four items are there and empty.
  for (const char *name : {"Main-Heating-Commissioning-Certificate", "Heating-Controller-Function",
                           "Heating-Controller-Ecodesign-Class", "Heating-Controller-Model"}) {
    EXPECT_FALSE(main.firstChildElement(name).isNull()) << name;
    EXPECT_TRUE(main.firstChildElement(name).text().isEmpty()) << name;
  }
}

TEST_F(ComplianceXmlTest, AHeatPumpTakesItsProductOnlyFromTheDatabase) {
  F().SetHeatingFamily(THeatingFamily::HeatPump);
  THeatPumpSAP10 pump;
  pump.Manu = QStringLiteral("Pumps Ltd");
  pump.Model = QStringLiteral("HP 8");
  pump.EnergyEfficiencyClass = QStringLiteral("A++");
  // The pump stays in the dwelling for both cases and only the source changes. With the SEDBUK
  // source manufacturer and efficiency are empty, with the database source they are "Pumps Ltd"
  // and "A++", while the system type element is there either way.
  F().D().SetHeatPump(&pump);
  struct TCase {
    SourceOfBoilerEffs Source;
    const char *Manufacturer;
    const char *Efficiency;
  } cases[] = {{id_SourceOfBoilerEffsSEDBUK, "", ""},
               {id_FromDatabaseSourceOfBoilerEffs, "Pumps Ltd", "A++"}};
  for (const TCase &c : cases) {
    F().Sap10().SourceOfBoilerEff = c.Source;
    const QDomElement main = Path(Parse(Build(MinimalEpcXml(ThreeFloors))),
                                  {"SAP-Report", "SAP10-Data", "SAP-Property-Details",
                                   "SAP-Heating", "Main-Heating-Details", "Main-Heating"});
    EXPECT_EQ(main.firstChildElement("Main-Heating-Manufacturer").text(), c.Manufacturer);
    EXPECT_EQ(main.firstChildElement("Main-Heating-Efficiency").text(), c.Efficiency);
    EXPECT_FALSE(main.firstChildElement("Main-Heating-System-Type").isNull());
  }
  // The pump is a local variable of this test, so it is taken out of the dwelling before it goes
  // out of scope; the dwelling lives on until TearDown.
  F().D().SetHeatPump(nullptr);
}

TEST_F(ComplianceXmlTest, MissingElementsAndMissingDwellingRaiseTheirMessages) {
  // Each case takes away one thing and expects the message that names it. Renaming the heating
  // details searches for the name with its closing bracket, which matches the opening and the
  // closing tag alike, so the document stays well formed and only the element is missing.
  struct TCase {
    const char *What;
    QString Xml;
    bool WithDwelling;
    const char *Message;
  } cases[] = {
      {"no fax", MinimalEpcXml(ThreeFloors, false), true,
       "Element Fax not found in Home-Inspector"},
      {"no main heating",
       QString(MinimalEpcXml(ThreeFloors)).replace("Main-Heating-Details>", "Other-Details>"), true,
       "Element Main-Heating-Details not found in SAP-Heating"},
      {"no dwelling", MinimalEpcXml(ThreeFloors), false,
       "FSAP_10_Dwelling not set in TComplianceXML.Generate"},
  };
  for (const TCase &c : cases) {
    (*FQel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(c.WithDwelling ? &F().D() : nullptr);
    try {
      // Creating the object is enough to raise the error, so the result is not asked for.
      TComplianceXML x(c.Xml);
      ADD_FAILURE() << c.What << ": nothing raised";
    } catch (const EComplianceXML &e) {
      EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromLatin1(c.Message)) << c.What;
    }
  }
  // A root element that is never closed raises the same exception type as a missing element, so
  // callers need to catch only one. The wording is not checked here.
  EXPECT_THROW(TComplianceXML(QStringLiteral("<SAP-Report>")), EComplianceXML);
}

// The document the writer makes for the fixture dwelling goes through whole.
TEST_F(ComplianceXmlTest, TheWritersDocumentGoesThrough) {
  F().D().BuildingClient[0] = QStringLiteral("Gŵyn ap Rhys");
  const QString epc = F().Text();
  // Makes sure the writer's document really has the section; otherwise the check below that it is
  // gone would prove nothing.
  ASSERT_TRUE(epc.contains("<QEL-SAP-Project>"));
  const QString xml = Build(epc);
  const QDomDocument doc = Parse(xml);
  EXPECT_TRUE(Path(doc, {"SAP-Report", "QEL-SAP-Project"}).isNull());
  EXPECT_EQ(Path(doc, {"Client-Name"}).text(), QStringLiteral("Gŵyn ap Rhys"));
  EXPECT_FALSE(Path(doc, {"SAP-Report", "SAP10-Data", "SAP-Property-Details", "SAP-Heating",
                          "Main-Heating-Details", "Main-Heating", "Main-Heating-Manufacturer"})
                   .isNull());
  EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

} // namespace
