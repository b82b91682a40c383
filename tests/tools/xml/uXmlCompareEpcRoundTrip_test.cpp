// The comparer on the EPC XML the program writes: a fixture dwelling written, read back and
// written again shows no difference outside the asymmetries the writer and reader keep (the
// dates of writing; the openings, which come back in the order of the keys the reader gives
// them; the efficiency source of the main heating, which reads back from the document's data
// source; the results below Energy-Assessment, which are never counted). Once read, a dwelling
// writes the same document every time but for the dates.

#include "../../epcxml/EpcFixtureDwellings.h"
#include "Sap10TablesRegistration.h"
#include "uXMLCompare.h"
#include "uXML_SAP10_Reading.h"
#include "uXmlToolSupport.h"

#include <algorithm>

namespace {

// Every differing pair, "path: status", for the failure message.
void CollectDifferences(const TXMLNodeObject *Pair, const QString &Path, QStringList &Out) {
  const QString path = Path + u'/' + Pair->Name();
  switch (Pair->Status()) {
  case vcDifferent:
  case vcNumberSame:
  case vcFile1Missing:
  case vcFile2Missing:
    Out << QStringLiteral("%1 [%2] [%3]")
               .arg(path, TextOfTextElement(Pair->XmlFile1Node()),
                    TextOfTextElement(Pair->XmlFile2Node()));
    break;
  default:
    break;
  }
  for (const auto &c : Pair->Children())
    CollectDifferences(c.get(), path, Out);
}

class XmlCompareEpcRoundTrip : public ::testing::TestWithParam<THeatingFamily> {
protected:
  static void SetUpTestSuite() { RegisterSapTableSeams(); }
  QString Write(TSAP_10_Dwelling &D) {
    TRecordingPromptService prompts;
    TScopedPromptService scoped(&prompts);
    TXML_SAP10_Generation writer;
    return QString::fromUtf8(
        writer.Generate_10_XML(0, EpcLive, true, true, false, false, false, 0, QString(), &D));
  }
  std::unique_ptr<TSAP_10_Dwelling> Read(const QString &Xml) {
    TRecordingPromptService prompts;
    TScopedPromptService scoped(&prompts);
    QString result;
    auto d = ReadSap10DwellingFromXml(Xml, TSapTablesContext(&F.Fuels, F.Heating.get()), result);
    EXPECT_EQ(result, "");
    return d;
  }
  static QStringList Differences(const QString &A, const QString &B) {
    TXMLCompare compare;
    compare.SetXmlString1(A);
    compare.SetXmlString2(B);
    compare.Compare();
    QStringList differences;
    CollectDifferences(compare.NodeItemRoot(), QString(), differences);
    return differences;
  }
  TEpcFixture F;
};

} // namespace

TEST_P(XmlCompareEpcRoundTrip, AWrittenAndReReadDwellingDiffersOnlyWhereTheFormatSaysSo) {
  F.SetHeatingFamily(GetParam());
  const QString first = F.Text();
  std::unique_ptr<TSAP_10_Dwelling> once = Read(first);
  ASSERT_TRUE(once);
  const QString second = Write(*once);
  std::unique_ptr<TSAP_10_Dwelling> twice = Read(second);
  ASSERT_TRUE(twice);
  const QString third = Write(*twice);

  // Where a difference between what was written and what the re-read dwelling writes may lie.
  const char *const asymmetries[] = {"/Completion-Date ",
                                     "/Registration-Date ",
                                     "/SAP-Openings/SAP-Opening/",
                                     "/Main-Heating/Is-Condensing-Boiler ",
                                     "/Main-Heating/Efficiency-Type ",
                                     "/Main-Heating/Main-Heating-Declared-Values",
                                     "/Main-Heating/Gas-Or-Oil-Boiler-Type "};
  QStringList unexpected;
  for (const QString &d : Differences(first, second))
    if (std::none_of(std::begin(asymmetries), std::end(asymmetries),
                     [&](const char *a) { return d.contains(QLatin1String(a)); }))
      unexpected << d;
  EXPECT_EQ(unexpected.join('\n').toStdString(), "");

  QStringList steady;
  for (const QString &d : Differences(second, third))
    if (!d.contains(u"/Completion-Date ") && !d.contains(u"/Registration-Date "))
      steady << d;
  EXPECT_EQ(steady.join('\n').toStdString(), "");
  EXPECT_EQ(Differences(first, first).join('\n').toStdString(), "");
}

std::string FamilyName(const ::testing::TestParamInfo<THeatingFamily> &Info) {
  const char *const names[] = {"GasCombi", "HeatPump", "Community", "StorageHeaters",
                               "RoomHeaters"};
  return names[int(Info.param)];
}

INSTANTIATE_TEST_SUITE_P(Fixtures, XmlCompareEpcRoundTrip,
                         ::testing::Values(THeatingFamily::GasCombi, THeatingFamily::HeatPump,
                                           THeatingFamily::Community,
                                           THeatingFamily::StorageHeaters,
                                           THeatingFamily::RoomHeaters),
                         FamilyName);
