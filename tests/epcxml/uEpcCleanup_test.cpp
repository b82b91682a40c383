/*
 * Checks the step that turns the writer's document into one for the register. Each test writes a
 * document from its own fresh fixture, passes the text to the TEpcCleanup constructor, which
 * already does the checking and throws on bad input, and reads the result with GetUpdatedXML().
 */
#include "EpcFixtureDwellings.h"
#include "uEpcCleanup.h"

namespace {

class EpcCleanupTest : public ::testing::Test {
protected:
  TEpcFixture F;
};

TEST_F(EpcCleanupTest, RemovesEveryOwnElementAndTheOwnKindsWhole) {
  F.AddElement("ceiling", id_InternalCeiling, "Ceiling", 0, 20);
  F.AddElement("exposed", id_ExposedFloor, "Exposed", 0.2, 10, 1);
  // The cost is what brings a <QEL_Cost> element into the raw document.
  F.AddElement("wall", id_ExposedWall, "Walls (1)", 0.25, 100)->CostPer = 12;
  F.Sap10().SetKnownThermalBridgeDetails(true);
  // One thermal bridge as fields between bars, closed by the character 0x00AC. Its first field,
  // E2, is the bridge type expected after cleaning.
  F.D().SetAS(2, QString("E2|Lintel|10|0.3|0|1") + QChar(0x00AC));
  const QString raw = F.Text();
  // These three assertions prove that the own elements are there to begin with; without them the
  // checks after cleaning could pass on a document that never had any.
  ASSERT_TRUE(raw.contains("QEL-SAP-Roof-Internal-Ceiling"));
  ASSERT_TRUE(raw.contains("<QEL_Cost>"));
  ASSERT_TRUE(raw.contains("<QEL-JunctionType>"));
  const QString cleaned = TEpcCleanup(raw).GetUpdatedXML();
  // The open prefix catches names with a hyphen as well as those with an underscore.
  EXPECT_FALSE(cleaned.contains("<QEL")) << qPrintable(cleaned);
  EXPECT_FALSE(cleaned.contains("Calc-Results"));
  EXPECT_TRUE(cleaned.contains("<SAP-Roof>"));
  EXPECT_TRUE(cleaned.contains("<Thermal-Bridge-Type>E2</Thermal-Bridge-Type>"));
  // the lights and openings lose their names and descriptions
  EXPECT_FALSE(cleaned.contains("<Name>LED</Name>"));
  EXPECT_FALSE(cleaned.contains("An opening"));
}

TEST_F(EpcCleanupTest, ASecondCleanUpChangesNothing) {
  const QString once = TEpcCleanup(F.Text()).GetUpdatedXML();
  EXPECT_EQ(TEpcCleanup(once).GetUpdatedXML(), once);
}

TEST_F(EpcCleanupTest, ADwellingWithoutFixedLightsIsCleaned) {
  F.Sap10().Lighting().clear();
  const QString raw = F.Text();
  // Confirms that an empty light list really leaves the whole block out of the raw document.
  ASSERT_FALSE(raw.contains("SAP-Lighting"));
  EXPECT_NO_THROW(TEpcCleanup{raw});
}

TEST_F(EpcCleanupTest, ScotlandsEmptyInsuranceBlockIsDropped) {
  F.D().Country = id_Scotland;
  EXPECT_FALSE(TEpcCleanup(F.Text()).GetUpdatedXML().contains("Insurance-Details"));
  F.D().Country = id_England;
  EXPECT_TRUE(TEpcCleanup(F.Text()).GetUpdatedXML().contains("<Insurer>"));
}

TEST_F(EpcCleanupTest, MissingRequiredElementsAndBrokenXmlAreErrors) {
  const QString raw = F.Text();
  // Renaming the opening and closing tags together keeps the XML well formed, so the missing
  // element is what gets reported. The last case cuts the text in half; its null message means
  // that only the exception type is checked.
  const struct {
    QString Xml;
    const char *Message;
  } cases[] = {
      {QString(raw).replace("<SAP-Openings>", "<X>").replace("</SAP-Openings>", "</X>"),
       "Element SAP-Openings not found in SAP-Building-Part"},
      {QString(raw).replace("SAP-Ventilation>", "X>"),
       "Element SAP-Ventilation not found in SAP-Property-Details"},
      {"<SAP-Report></SAP-Report>", "Element SAP10-Data not found in SAP-Report"},
      {raw.left(raw.size() / 2), nullptr},
  };
  for (const auto &c : cases) {
    try {
      TEpcCleanup cleanup(c.Xml);
      ADD_FAILURE() << "no error for " << (c.Message ? c.Message : "broken XML");
    } catch (const EEpcCleanup &e) {
      if (c.Message) {
        EXPECT_STREQ(e.what(), c.Message);
      }
    }
  }
}

} // namespace
