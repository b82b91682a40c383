/*
 * Checks how related-party disclosures, the definitions revision and recommendation titles are
 * loaded, with no file, an incomplete file and the published one. The two load calls are separate,
 * and titles need LoadEPCRecommendationsXML() first. Loading the disclosures of the published file
 * also writes its revision into the global assessor settings, so that test saves and restores
 * them.
 */
#include "TestSupport.h"
#include "uEpcExternalDefinitions.h"
#include "uQelSingle.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(EpcExternalDefinitions, WithoutTheFileTheSevenBuiltInDisclosuresServe) {
  TEpcExternalDefinitions d("/nonexistent/ExternalDefinitions.xml");
  d.LoadRelatedPartyDisclosures();
  ASSERT_EQ(d.XMLRelatedPartyDisclosureStrings.size(), 7);
  EXPECT_EQ(d.XMLRelatedPartyDisclosureStrings.first(), "1|No related party|Dim parti perthnasol");
  // The flag stays false when the built-in lines are used, so it tells whether the lines came from
  // a file.
  EXPECT_FALSE(d.zLoadXMLRelatedPartyDisclosureXMLLoaded);
  // a second call tries again and does not pile up lines
  d.LoadRelatedPartyDisclosures();
  EXPECT_EQ(d.XMLRelatedPartyDisclosureStrings.size(), 7);
  d.LoadEPCRecommendationsXML();
  // Without a file there are no built-in titles to fall back on, so the answer is an empty string.
  EXPECT_EQ(d.GetEPCRecommendationTitle(id_England, 19, false), "");
}

TEST(EpcExternalDefinitions, ADisclosureWithoutItsWelshTextFallsBackToTheBuiltInLines) {
  QTemporaryDir dir;
  const QString file = dir.filePath("ExternalDefinitions.xml");
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // The entry has a code and an English text but no Welsh one. It is not kept in part: all seven
  // built-in lines are expected instead of this single one.
  out.write("<Defs><Related-Party-Disclosure><Disclosure-Code>1</Disclosure-Code>"
            "<Disclosure-Text>Only English</Disclosure-Text></Related-Party-Disclosure></Defs>");
  out.close();
  TEpcExternalDefinitions d(file);
  d.LoadRelatedPartyDisclosures();
  EXPECT_EQ(d.XMLRelatedPartyDisclosureStrings.size(), 7);
  EXPECT_FALSE(d.zLoadXMLRelatedPartyDisclosureXMLLoaded);
}

TEST(EpcExternalDefinitions, ThePublishedFileGivesDisclosuresRevisionAndRecommendations) {
  VUV_REQUIRE_SHARED("anchors/epc-schema/SAP-Schema-19.0.0/schema/SAP/ExternalDefinitions.xml");
  const TAssessorRecord saved = QelSettings().Assessor;
  TEpcExternalDefinitions d(vuvtest::SharedDir() +
                            "/anchors/epc-schema/SAP-Schema-19.0.0/schema/SAP/"
                            "ExternalDefinitions.xml");
  d.LoadRelatedPartyDisclosures();
  EXPECT_TRUE(d.zLoadXMLRelatedPartyDisclosureXMLLoaded);
  EXPECT_EQ(d.XMLRelatedPartyDisclosureStrings.first(), "1|No related party|Dim parti perthnasol");
  EXPECT_EQ(QelSettings().Assessor.ExternalDefinitionsRevisionNumber, "4.6");
  d.LoadEPCRecommendationsXML();
  EXPECT_TRUE(d.zEPCRecommendationsxmlLoaded);
  // Numbers depend on the country: 19 has a title for England, Wales and Jersey, while Scotland is
  // asked for 34 and Northern Ireland for 44. An undefined country or an unlisted number, such as
  // 20 for England, must give an empty title.
  const struct {
    Countries Country;
    int Number;
    bool Welsh;
    bool Empty;
  } cases[] = {{id_England, 19, false, false},        {id_Wales, 19, true, false},
               {id_Jersey, 19, false, false},         {id_Scotland, 34, false, false},
               {id_NortherIreland, 44, false, false}, {id_UndefinedCountry, 19, false, true},
               {id_England, 20, false, true}};
  for (const auto &c : cases)
    EXPECT_EQ(d.GetEPCRecommendationTitle(c.Country, c.Number, c.Welsh).isEmpty(), c.Empty)
        << int(c.Country) << " " << c.Number;
  EXPECT_EQ(d.GetEPCRecommendationTitle(id_England, 19, false), "Solar water heating");
  // Jersey is expected to share England's titles.
  EXPECT_EQ(d.GetEPCRecommendationTitle(id_Jersey, 19, false),
            d.GetEPCRecommendationTitle(id_England, 19, false));
  EXPECT_EQ(d.GetEPCRecommendationTitle(id_Wales, 19, true),
            QString::fromUtf16(u"Gwresogi d\u0175r solar"));
  // Reached even when a check above fails, because EXPECT macros, unlike ASSERT, let the test run
  // on.
  QelSettings().Assessor = saved;
}

} // namespace
