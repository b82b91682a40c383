/*
 * Checks the EPC XML writer by changing single inputs and reading the result back out of the text.
 * The first tests take the lowest layer alone, number formatting and the writing of one element.
 * The rest share a fixture: a test alters the sample dwelling through F, generates the document
 * again, and compares elements that FirstValue, ElementValues and LinesOf pick out. Generation
 * reads the dwelling as it stands at that moment, so a change has to come before the call whose
 * text is checked. Changes also pile up within a test, which is why the table loops set their
 * inputs again for each row.
 */
#include "EpcFixtureDwellings.h"
#include "uXML_Base_Generation.h"

#include <QDomDocument>
#include <QLocale>
#include <clocale>

namespace {

// ---- Number and text forms ----

TEST(EpcXmlForms, NumbersUseAFullStopAndRoundHalvesAwayFromZeroWhateverTheLocale) {
  // setlocale returns a pointer to storage that a later call may overwrite, so the name is copied
  // into a std::string before the locale is changed.
  const char *previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  // Where this locale is not installed, setlocale returns null and changes nothing. The Qt default
  // set below is German in either case.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  // A default-constructed QLocale copies the current default, so this has to stand before
  // setDefault.
  const QLocale savedQt;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // 0.125 and 2.5 are exact in binary, so they are true halves: rounding halves to even would give
  // 0.12 and 2 in place of 0.13 and 3. The small negative values check that a result rounded to
  // zero loses its minus sign.
  const struct {
    double Value;
    int Decimals;
    const char *Text;
  } cases[] = {{0.125, 2, "0.13"},   {2.5, 0, "3"},      {-2.5, 0, "-3"},
               {-0.001, 2, "0.00"},  {0.275, 2, "0.28"}, {1234567.891, 2, "1234567.89"},
               {-0.0004, 3, "0.000"}};
  for (const auto &c : cases)
    EXPECT_EQ(XmlReal(c.Value, c.Decimals), c.Text) << c.Value << " with " << c.Decimals;
  // Both locales belong to the whole process and would reach later tests. The loop uses EXPECT and
  // not ASSERT, so a failed row still gets here to restore them.
  QLocale::setDefault(savedQt);
  std::setlocale(LC_ALL, saved.c_str());
}

// The using-declaration makes WriteElement callable from a test, so one element can be written
// without generating a document.
class TLineWriter : public TXML_Base_Generation {
public:
  using TXML_Base_Generation::WriteElement;
};

TEST(EpcXmlForms, ElementValuesAreTrimmedEscapedAndEmptyValuesGiveTheEmptyElement) {
  // Input counts as plain text, not as markup, so "&amp;" has its ampersand escaped once more and
  // becomes "&amp;amp;". Trimming works on the ends alone: dropping the two lone surrogates leaves
  // double blanks inside the text, while the proper pair for U+1F3E0 is kept.
  const struct {
    const char16_t *Value;
    const char16_t *Line;
  } cases[] = {
      {u"", u"<X />"},
      {u"   \t ", u"<X />"},
      {u" a ", u"<X>a</X>"},
      {u"&<>'\"", u"<X>&amp;&lt;&gt;&apos;&quot;</X>"},
      {u"&amp;", u"<X>&amp;amp;</X>"},
      {u"T\u0175 p\u00e2r", u"<X>T\u0175 p\u00e2r</X>"},
      {u"a\u0001b", u"<X>ab</X>"}, // a character XML cannot carry
      {u"</X><Y>", u"<X>&lt;/X&gt;&lt;Y&gt;</X>"},
      {u"plain text", u"<X>plain text</X>"},
      {u"tab\tinside", u"<X>tab\tinside</X>"},
      {u"cr\r\nlf\rcr", u"<X>cr&#13;\nlf&#13;cr</X>"}, // a reader keeps no bare CR
      {u"\x01"
       u"edge\x02",
       u"<X>edge</X>"},
      {u"pair \U0001F3E0 kept", u"<X>pair \U0001F3E0 kept</X>"},
      {u"lone \xD800 and \xDC00 dropped", u"<X>lone  and  dropped</X>"},
      {u"a\xFFFE"
       u"b\xFFFF",
       u"<X>ab</X>"},
  };
  for (const auto &c : cases) {
    // A new writer for each row, since Xml() and UncarriedTexts() collect what a writer has been
    // given and the checks below expect one line.
    TLineWriter w;
    const QString value = QString::fromUtf16(c.Value);
    w.WriteElement(QString(), "X", value, true);
    ASSERT_EQ(w.Xml().size(), 1);
    EXPECT_EQ(w.Xml().first(), QString::fromUtf16(c.Line));
    // A value that lost characters (trimmed blanks and line breaks are no loss) is reported.
    const bool lost = value.contains(QChar(1)) || value.contains(QChar(2)) ||
                      value.contains(QChar(0xD800)) || value.contains(QChar(0xFFFE));
    // The four characters tested for cover this table, because the row with U+DC00 also has U+D800
    // and the row with U+FFFF also has U+FFFE. A new row with a different unwritable character
    // needs it added to the condition.
    EXPECT_EQ(XmlCarries(value), !lost) << QString::fromUtf16(c.Value).toStdString();
    ASSERT_EQ(w.UncarriedTexts().size(), lost ? 1 : 0);
    if (lost) {
      EXPECT_EQ(w.UncarriedTexts().first().Element, "X");
      // The report holds the value as it was passed in, with the lost characters still in it, and
      // not the shortened text that was written.
      EXPECT_EQ(w.UncarriedTexts().first().Value, value);
    }
  }
}

// ---- The document ----

class EpcWriterTest : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture object for each test, so changes to this dwelling do not carry
  // over from one test to the next.
  TEpcFixture F;
};

// The country can override the chosen version: Scotland set to SAP 10.3 is still written as 10.2.
// Northern Ireland has 345 as its BEDF revision and no PCDF revision. The text "<absent>" stands
// for a missing element and cannot be mistaken for a value, since a "<" in a value is escaped.
TEST_F(EpcWriterTest, DocumentHeaderFollowsCountryAndVersion) {
  const struct {
    Countries Country;
    TSAP10_Version Version;
    const char *SchemaVersion, *SapVersion, *DataVersion, *Pcdf, *Bedf, *Software;
  } cases[] = {
      {id_England, SAP_10_2, "SAP-Schema-19.0.0", "10.2", "10.2", "345", "<absent>",
       "BRE SAP 10.2"},
      {id_England, SAP_10_3, "19.2.0", "10.3", "10.3", "345", "<absent>", "BRE SAP 10.3"},
      {id_Scotland, SAP_10_3, "SAP-Schema-19.0.0", "10.2", "10.2", "345", "<absent>",
       "BRE SAP 10.2"},
      {id_NortherIreland, SAP_10_3, "<absent>", "10.3", "<absent>", "<absent>", "345",
       "BRE SAP 10.3"},
  };
  for (const auto &c : cases) {
    F.D().Country = c.Country;
    F.Sap10().SAP10_Version = c.Version;
    // The raw bytes are kept beside the decoded text so that the declared encoding can be checked
    // against what is really output.
    const QByteArray bytes = F.Generate();
    const QString xml = QString::fromUtf8(bytes);
    SCOPED_TRACE(int(c.Country));
    EXPECT_EQ(FirstValue(xml, "Schema-Version-Original"), c.SchemaVersion);
    EXPECT_EQ(FirstValue(xml, "SAP-Version"), c.SapVersion);
    EXPECT_EQ(FirstValue(xml, "SAP-Data-Version"), c.DataVersion);
    EXPECT_EQ(FirstValue(xml, "PCDF-Revision-Number"), c.Pcdf);
    EXPECT_EQ(FirstValue(xml, "BEDF-Revision-Number"), c.Bedf);
    EXPECT_EQ(FirstValue(xml, "Calculation-Software-Name"), c.Software);
    // The declaration and the bytes agree for every country.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE(bytes.endsWith("</SAP-Report>\r\n"));
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(bytes));
  }
}

TEST_F(EpcWriterTest, ScotlandHasAnEmptyInsuranceBlockOthersTheAssessorsPolicy) {
  F.D().Country = id_Scotland;
  // The line breaks in the search text require the empty element to fill a line by itself, without
  // indentation.
  EXPECT_TRUE(F.Text().contains("\r\n<Insurance-Details />\r\n"));
  F.D().Country = id_England;
  const QString xml = F.Text();
  EXPECT_EQ(FirstValue(xml, "Insurer"), "Insurers Ltd");
  EXPECT_EQ(FirstValue(xml, "Effective-Date"), "2024-01-01");
  // A limit made of blanks counts as no limit and is written as the number 0.0, not as an empty
  // element.
  QelSettings().Assessor.zAssessorInsurancePolicyPIlimit = "  ";
  EXPECT_EQ(FirstValue(F.Text(), "PI-Limit"), "0.0");
}

TEST_F(EpcWriterTest, NorthernIrelandPutsRestrictedAccessBeforeAndTenureAfterTheTransactionType) {
  // The outer loop runs over the lines, so names are collected in document order whatever the
  // order of the inner list. Matching the full "<name>" keeps out closing tags and longer names
  // with the same beginning.
  auto order = [](const QString &xml) {
    QStringList names;
    for (const QString &line : LinesOf(xml, "Report-Header"))
      for (const char *n : {"Tenure", "Restricted-Access", "Transaction-Type"})
        if (line.startsWith(QString("<%1>").arg(n)))
          names << n;
    return names.join(',');
  };
  EXPECT_EQ(order(F.Text()), "Tenure,Transaction-Type");
  F.D().Country = id_NortherIreland;
  EXPECT_EQ(order(F.Text()), "Restricted-Access,Transaction-Type,Tenure");
}

// The names are "T\u0177 ..." with a y-circumflex; a w-circumflex is another letter, kept.
TEST_F(EpcWriterTest, WelshHouseTypesGetTheirYCircumflexAsACharacterReference) {
  // The reference is the decimal code of the character: U+0177 is 375 and U+0176 is 374. The
  // circumflexed a and w stay as plain characters in the same strings.
  const struct {
    const char16_t *Text, *Written;
  } cases[] = {
      {u"t\u0177 p\u00e2r", u"t&#375; p\u00e2r"},
      {u"T\u0176 P\u00c2R", u"T&#374; P\u00c2R"},
      {u"Flat 1, T\u0177 pen teras", u"Flat 1, T&#375; pen teras"},
      {u"T\u0175 p\u00e2r", u"T\u0175 p\u00e2r"},
  };
  for (const auto &c : cases) {
    F.D().BuildingDescription = QString::fromUtf16(c.Text);
    const QString xml = F.Text();
    EXPECT_EQ(FirstValue(xml, "Identifier"), QString::fromUtf16(c.Written));
    EXPECT_FALSE(xml.contains(QChar(0x0177)));
    EXPECT_FALSE(xml.contains(QChar(0x0176)));
  }
}

TEST_F(EpcWriterTest, OutsideTextCannotChangeTheDocumentStructure) {
  F.D().BuildingDescription = "</Identifier><Evil/>";
  F.D().BuildingClient[0] = "A & B <Ltd>";
  QDomDocument doc;
  // Unescaped, the description would close Identifier early and leave a second closing tag without
  // a partner, so parsing would already fail here. The checks below then show that a parser gives
  // back the original text.
  ASSERT_TRUE(doc.setContent(F.Generate()));
  EXPECT_TRUE(doc.elementsByTagName("Evil").isEmpty());
  EXPECT_EQ(doc.elementsByTagName("Identifier").at(0).toElement().text(), "</Identifier><Evil/>");
  EXPECT_EQ(doc.elementsByTagName("Client-Name").at(0).toElement().text(), "A & B <Ltd>");
}

TEST_F(EpcWriterTest, HideRRNBlanksTheReferenceAndTheDwellingKeepsIt) {
  // The order matters: generating with the flag set overwrites the dwelling's own
  // EPCReferenceNumber, so the real number has to be read first.
  EXPECT_EQ(FirstValue(F.Text(), "RRN"), "1234-5678-9012-3456-7890");
  EXPECT_EQ(FirstValue(F.Text(true), "RRN"), "0000-0000-0000-0000-0000");
  EXPECT_EQ(F.D().EPCReferenceNumber, "0000-0000-0000-0000-0000");
}

TEST_F(EpcWriterTest, ReportHeaderCodes) {
  F.D().UPRN = "NPRN-000000000123";
  // Of the text parted by bars, the piece before the first bar is written, here 3. An empty text
  // gives -1, as checked further down.
  F.D().SetProjectAssessorCompanyRelatedPartDisclosure("3|Residing at the property|Yn byw");
  F.D().XMLSAPDataTypeInt = 4;
  QString xml = F.Text();
  EXPECT_EQ(FirstValue(xml, "UPRN"), "UPRN-0000000000");
  EXPECT_EQ(FirstValue(xml, "Related-Party-Disclosure-Number"), "3");
  EXPECT_EQ(FirstValue(xml, "Transaction-Type"), "6");
  EXPECT_EQ(ElementValues(xml, "Name").first(), "Ann Assessor");
  EXPECT_EQ(ElementValues(xml, "Postcode").first(), "AB1 2CD");
  F.D().SetProjectAssessorCompanyRelatedPartDisclosure(QString());
  F.D().XMLSAPDataTypeInt = 5;
  F.D().Country = id_Jersey;
  xml = F.Text();
  EXPECT_EQ(FirstValue(xml, "Related-Party-Disclosure-Number"), "-1");
  EXPECT_EQ(FirstValue(xml, "Transaction-Type"), "1");
  EXPECT_EQ(FirstValue(xml, "Country-Code"), "EAW");
}

TEST_F(EpcWriterTest, EnergyRatingAverageByCountry) {
  const struct {
    Countries Country;
    const char *Average;
  } cases[] = {{id_England, "60"},
               {id_Wales, "60"},
               {id_Scotland, "61"},
               {id_NortherIreland, "57"},
               {id_Jersey, "<absent>"}};
  for (const auto &c : cases) {
    F.D().Country = c.Country;
    EXPECT_EQ(FirstValue(F.Text(), "Energy-Rating-Average"), c.Average) << int(c.Country);
  }
}

TEST_F(EpcWriterTest, ImprovementsAreNumberedInTheirFixedOrder) {
  EXPECT_FALSE(F.Text().contains("<Suggested-Improvements>"));
  TSAP_Data &s = F.Sap();
  s.LEL_UsefullImprovement_101 = s.SolarWaterHeatingUsefullImprovement_102 =
      s.PhotovoltaicsUsefullImprovement_103 = s.WindTurbineUsefullImprovement_104 = true;
  // A negative rating is written as 0 and 72.5 comes out as 72. The list goes by improvement 101,
  // 102, 103, 104, so the result is 72,0,0,0, whatever the order of these assignments.
  s.ImprovedSAPValue_103 = -4;
  s.ImprovedSAPValue_101 = 72.5;
  const QString xml = F.Text();
  EXPECT_EQ(ElementValues(xml, "Improvement-Number").join(','), "35,19,34,44");
  EXPECT_EQ(ElementValues(xml, "Sequence").join(','), "1,2,3,4");
  EXPECT_EQ(ElementValues(xml, "Energy-Performance-Rating").join(','), "72,0,0,0");
}

// The validation fills the hot-water row of the feature table; the summary shows it under
// Hot-Water and leaves Lighting its own row.
TEST_F(EpcWriterTest, HotWaterDescriptionGoesUnderHotWater) {
  const QString xml = F.Text();
  // Description occurs in several sections, so the search is first narrowed to the lines of one
  // section.
  EXPECT_EQ(FirstValue(LinesOf(xml, "Hot-Water").join("\r\n"), "Description"), "From main system");
  EXPECT_EQ(FirstValue(LinesOf(xml, "Lighting").join("\r\n"), "Description"), "Feature 8");
}

TEST_F(EpcWriterTest, FloorAreaRoundsAnExactHalfTowardZero) {
  // This differs from XmlReal, which takes halves away from zero: 72.5 gives 72 here, while 72.6
  // still gives 73.
  for (const auto &[area, text] : {std::pair{72.5, "72"}, std::pair{72.6, "73"}}) {
    F.Sap().SetTotalFloorArea(area);
    // the validation recomputes the total from the storeys
    F.Sap().zFloorAreaV98[2] = area / 2;
    // The two halves add up to the area under test, 36.25 and 36.25 for 72.5.
    F.Sap().zFloorAreaV98[5] = area / 2;
    EXPECT_EQ(FirstValue(F.Text(), "Total-Floor-Area"), text) << area;
  }
}

TEST_F(EpcWriterTest, VentilationTypeFromFansAndVents) {
  const struct {
    BuildingVentilationsV98 VentType;
    int Fans, Vents;
    const char *Code;
  } cases[] = {{id_V98NaturalWithIntermittentExtractFans, 2, 0, "1"},
               {id_V98NaturalWithIntermittentExtractFans, 2, 1, "10"},
               {id_V98NaturalWithPassiveStack, 0, 0, "2"},
               {id_PositiveInputFromLoft, 2, 0, "3"},
               {id_V98DecentralizedWholeHouseExtracrVentilation, 0, 0, "6"}};
  for (const auto &c : cases) {
    F.Sap().VentType = c.VentType;
    F.Sap().NumberOfFans = c.Fans;
    F.D().SetAI(0, c.Vents);
    const QString xml = F.Text();
    EXPECT_EQ(FirstValue(xml, "Ventilation-Type"), c.Code) << int(c.VentType);
    EXPECT_EQ(xml.contains("<Mechanical-Ventilation-Data-Source>"),
              c.VentType == id_V98DecentralizedWholeHouseExtracrVentilation);
  }
}

TEST_F(EpcWriterTest, CalculatedAirPermeabilityWritesFloorTypeAndDraughtStripping) {
  F.Sap10().PressTest()->SetPressTestType(id_CalculatedSourceOfQ50);
  F.Sap().PercentDraughtStripped = 80;
  F.Sap().FloorType = id_SealedTimber;
  F.Sap10().OpenFlues = 1;
  F.Sap10().OpenFluesOther = 2;
  const QString xml = F.Text();
  EXPECT_EQ(FirstValue(xml, "Pressure-Test"), "4");
  EXPECT_EQ(FirstValue(xml, "Air-Permeability"), "<absent>");
  EXPECT_EQ(FirstValue(xml, "Ground-Floor-Type"), "2");
  F.Sap().FloorType = id_UnsealedTimber;
  EXPECT_EQ(FirstValue(F.Text(), "Ground-Floor-Type"), "3");
  F.Sap().FloorType = id_UndefinedFloorType;
  EXPECT_EQ(FirstValue(F.Text(), "Ground-Floor-Type"), "4");
  // These last three checks read the first document, generated with the sealed timber floor. The
  // open flue count is the sum 1 + 2 = 3, and the QEL element repeats the other flues alone.
  EXPECT_EQ(FirstValue(xml, "DraughtStripping"), "80.00");
  EXPECT_EQ(FirstValue(xml, "Open-Flues-Count"), "3");
  EXPECT_EQ(FirstValue(xml, "QEL-Open-Flues-Count-Other"), "2");
}

TEST_F(EpcWriterTest, OpeningsTakeTheirCompassOrientationAndSizeInMetres) {
  F.D().SetBuildingFaces(id_E);
  const QString xml = F.Text();
  // The door (first in the wall's list) is on the back, the window on the front.
  EXPECT_EQ(ElementValues(xml, "Orientation").mid(1, 2).join(','), "7,3");
  EXPECT_EQ(ElementValues(LinesOf(xml, "SAP-Openings").join("\r\n"), "Width").join(','),
            "1.00,1.20");
  EXPECT_EQ(ElementValues(LinesOf(xml, "SAP-Openings").join("\r\n"), "Name").join(','), "1,2");
}

TEST_F(EpcWriterTest, StoreyRecordsTakeTheExposedFloorsOfTheirStorey) {
  F.AddElement("exposed1", id_ExposedFloor, "Exposed 1", 0.2, 10, 1);
  F.AddElement("exposed2", id_ExposedFloor, "Exposed 2", 0.3, 30, 1);
  F.AddElement("party", id_PartyFloor, "Party", 0, 40, 1);
  const QString xml = F.Text();
  const QString floors = LinesOf(xml, "SAP-Floor-Dimensions").join("\r\n");
  // the two exposed floors and the ground floor, then the internal and the party floor records
  EXPECT_EQ(ElementValues(floors, "Heat-Loss-Area").join(','), "10.00,30.00,50.00,40.00,40.00");
  // The party floor was added with a U-value of 0 but is written with 0.28, the same as the
  // internal floor.
  EXPECT_EQ(ElementValues(floors, "U-Value").join(','), "0.20,0.30,0.20,0.28,0.28");
  EXPECT_EQ(ElementValues(xml, "Floor-Type").join(','), "3,3,2,3,4");
  EXPECT_TRUE(xml.contains("<QEL-EXPOSED-SAP-Floor-Dimension>"));
}

TEST_F(EpcWriterTest, WaterHeatingCodes) {
  const struct {
    const char *Case;
    HotWaterSources Source;
    HotWaterHeatings Heater;
    int BoilerType;
    InstHotWaterFuels InstFuel;
    bool CHP;
    const char *Code, *Fuel;
  } cases[] = {
      {"combi", id_HotWaterCombiBoiler, id_UndefinedHotWaterHeating, 0, {}, false, "901", "1"},
      {"hot-water-only boiler type 5",
       id_HotWaterTank,
       id_HotWaterOnlyBoiler,
       5,
       {},
       false,
       "923",
       "7"},
      {"hot-water-only boiler type 2",
       id_HotWaterTank,
       id_HotWaterOnlyBoiler,
       2,
       {},
       false,
       "913",
       "7"},
      {"hot-water-only boiler type 14",
       id_HotWaterTank,
       id_HotWaterOnlyBoiler,
       14,
       {},
       false,
       "902",
       "7"},
      {"dual immersion", id_HotWaterTank, id_DualElecImmersion, 0, {}, false, "903", "39"},
      {"instantaneous electric", id_HotWaterInstantAtPointOfUse, id_UndefinedHotWaterHeating, 0,
       id_StdTarrifElecInstHotWaterFuel, false, "909", "39"},
      {"community hot water from CHP",
       id_HotWaterCommunityDHWOnly,
       id_BoilerFeedz,
       0,
       {},
       true,
       "951",
       "<absent>"},
  };
  // A fixed answer of 7 replaces the fuel lookup, so the hot-water-only boiler rows test the
  // heating code and the passing on of the fuel, not the contents of a boiler table.
  EpcXmlSeams().HotWaterOnlyBoilerFuelCode = [](int) { return 7; };
  for (const auto &c : cases) {
    F.Sap10().HotWaterSource = c.Source;
    F.Sap().TankHeater = c.Heater;
    F.Sap().SetHotWaterOnlyBoiler_id(c.BoilerType);
    F.Sap().InstWaterHeaterFuel = c.InstFuel;
    F.Sap().DHWOnlyComunityHeatIsCHPz = c.CHP;
    F.Sap().TankVolumeRealUserEntered = 150;
    const QString xml = F.Text();
    EXPECT_EQ(FirstValue(xml, "Water-Heating-Code"), c.Code) << c.Case;
    EXPECT_EQ(FirstValue(xml, "Water-Fuel-Type"), c.Fuel) << c.Case;
  }
  // The seam lies outside the fixture and would outlast this test, so it is cleared by hand. The
  // checks in the loop are EXPECTs, so a failed row does not skip this.
  EpcXmlSeams().HotWaterOnlyBoilerFuelCode = nullptr;
  // Relies on the last row of the table, which leaves the instantaneous heater fuel at its zero
  // value.
  EXPECT_EQ(FirstValue(F.Text(), "QEL-InstWaterHeaterFuel"), "<absent>");
}

TEST_F(EpcWriterTest, CombiTypeFollowsTheKeepHotFacility) {
  EXPECT_EQ(FirstValue(F.Text(), "Combi-Boiler-Type"), "1");
  F.Sap().SEDBUKKeepHot = id_KeepHotUnTimed;
  F.Sap().SEDBUKKeepHotFuel = id_KeepHotElec;
  EXPECT_EQ(FirstValue(F.Text(), "Combi-Boiler-Type"), "7");
  F.Sap().SEDBUKKeepHot = id_KeepHotTimed;
  F.Sap().SEDBUKKeepHotFuel = id_KeepHotMainFuel;
  EXPECT_EQ(FirstValue(F.Text(), "Combi-Boiler-Type"), "6");
}

TEST_F(EpcWriterTest, CommunityHeatingWithCHPHasCode302AndNoMainFuel) {
  F.SetHeatingFamily(THeatingFamily::Community);
  const QString xml = F.Text();
  const QString main = LinesOf(xml, "Main-Heating-Details").join("\r\n");
  EXPECT_EQ(FirstValue(main, "Main-Heating-Code"), "302");
  EXPECT_EQ(FirstValue(main, "Main-Heating-Data-Source"), "2");
  EXPECT_EQ(FirstValue(main, "Main-Fuel-Type"), "<absent>");
  EXPECT_EQ(ElementValues(xml, "Heat-Fraction").join(','), "0.60,0.40");
  EXPECT_EQ(FirstValue(xml, "Power-Efficiency"), "30.00");
}

TEST_F(EpcWriterTest, SecondMainSystemTakesTheRestOfTheHeat) {
  F.D().SetAB(3, true);
  F.D().SetAR(4, 0.7);
  F.SetMainHeating(*F.D().SecondMainHeatingSAP_10_Dwelling(), 9, 603, 1);
  const QString xml = F.Text();
  // The second fraction is what the first leaves over: 1 - 0.7 = 0.30.
  EXPECT_EQ(ElementValues(xml, "Main-Heating-Fraction").join(','), "0.70,0.30");
  EXPECT_EQ(ElementValues(xml, "Main-Heating-Number").join(','), "1,2");
  EXPECT_EQ(FirstValue(xml, "Main-Heating-Systems-Interaction"), "2");
}

TEST_F(EpcWriterTest, UnderfloorHeatPumpWithoutFannedFlue) {
  F.SetHeatingFamily(THeatingFamily::HeatPump);
  F.Sap().SEDBUKFannedFlue = false;
  F.D().SetAB(5, true);
  const QString xml = F.Text();
  EXPECT_EQ(FirstValue(xml, "Heat-Emitter-Type"), "3");
  EXPECT_EQ(FirstValue(xml, "Underfloor-Heat-Emitter-Type"), "2");
  EXPECT_EQ(FirstValue(xml, "Main-Heating-Flue-Type"), "<absent>");
  EXPECT_EQ(FirstValue(xml, "Hot-Water-Store-Heat-Loss"), "1.20");
  EXPECT_EQ(FirstValue(xml, "Hot-Water-Store-Insulation-Type"), "<absent>");
}

TEST_F(EpcWriterTest, OwnSectionCarriesClientAndDimensions) {
  for (int i = 1; i <= 7; ++i)
    F.Sap().zFloorAreaV98[i] = F.Sap().zRoomHeightV98[i] = F.Sap().zVolumeV98[i] = 0;
  const QString xml = F.Text();
  const QStringList dims = LinesOf(xml, "Dimensions");
  // Zero storeys are still written, as 0.00, so the block keeps its 23 lines. The ASSERT also
  // stops the loop below from passing on an empty list.
  ASSERT_EQ(dims.size(), 23);
  for (const QString &line : dims)
    EXPECT_TRUE(line.contains(">0.00</")) << qPrintable(line);
  EXPECT_EQ(FirstValue(xml, "Client-Name"), "A Client");
  EXPECT_EQ(FirstValue(xml, "Client-Company"), "A Client");
  // An empty string means that the element is there without content, unlike "<absent>".
  EXPECT_EQ(FirstValue(xml, "Calc-Results"), "");
  EXPECT_EQ(FirstValue(xml, "MEV_MVHRPartOfExhaustAirHeatPump"), "N");
}

TEST_F(EpcWriterTest, OneWriterServesSeveralDwellings) {
  TEpcFixture other;
  other.D().Country = id_Scotland;
  TXML_SAP10_Generation writer;
  const QByteArray a =
      writer.Generate_10_XML(0, EpcLive, true, true, false, false, false, 0, QString(), &F.D());
  const QByteArray b =
      writer.Generate_10_XML(0, EpcLive, true, true, false, false, false, 0, QString(), &other.D());
  // The count would be 2 in the second document if the writer kept lines from the first. The blank
  // after the name limits the match to the opening tag with its attributes.
  EXPECT_EQ(a.count("<SAP-Report "), 1);
  EXPECT_EQ(b.count("<SAP-Report "), 1);
  EXPECT_TRUE(b.contains("<Country-Code>SCT</Country-Code>"));
  // The opening numbers start again at 1 in the second document; mid(1, 2) steps over the
  // assessor's Name, which comes first.
  EXPECT_EQ(ElementValues(QString::fromUtf8(b), "Name").mid(1, 2).join(','), "1,2");
}

} // namespace
