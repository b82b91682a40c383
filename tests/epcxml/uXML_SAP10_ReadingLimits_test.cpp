// The roads by which outside XML reaches the EPC XML reader (an EPC file the user imports, a
// text such as a duplicated dwelling, a dwelling block inside a project file) refuse documents
// beyond the limits of outside XML with the limit's message before any tree is built, and
// leave the dwelling and the project as they were.

#include "EpcFixtureDwellings.h"
#include "EpcFixtureProject.h"
#include "Sap10TablesRegistration.h"
#include "uOutsideXml.h"
#include "uUvalueAndSAPProject.h"
#include "uXML_SAP10_Reading.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Prefix = QStringLiteral("Error, Exception : ");

struct THostile {
  const char *What;
  QString Message; // the limit's message, without the position
};

const THostile HostileKinds[] = {
    {"entity blow-up",
     "The XML document has a DOCTYPE declaration, which is not accepted in this document"},
    {"nesting", "The XML document nests elements more than 256 deep"},
    {"attributes", "An element of the XML document has more than 1000 attributes"},
    {"size", "The XML document is larger than 1 MB (1,048,576 bytes)"},
    {"nodes", "The XML document holds more than 12,000 elements, attributes and texts"},
};

class EpcReaderLimits : public ::testing::Test {
protected:
  static void SetUpTestSuite() { RegisterSapTableSeams(); }

  // The fixture's document made hostile in the way Kind names.
  QString Hostile(const QString &Kind) {
    QString x = F.Text();
    const int root = int(x.indexOf(QStringLiteral("<SAP-Report ")));
    const int rootEnd = int(x.indexOf(u'>', root)) + 1;
    if (Kind == u"entity blow-up") {
      x.insert(root, QStringLiteral("<!DOCTYPE SAP-Report [<!ENTITY e \"") + QString(4000, u'x') +
                         QStringLiteral("\">]>\r\n"));
      const QString rrn = QStringLiteral("<RRN>");
      x.insert(int(x.indexOf(rrn)) + int(rrn.size()), QStringLiteral("&e;").repeated(100000));
    } else if (Kind == u"nesting") {
      x.insert(rootEnd, QStringLiteral("<x>").repeated(300) + QStringLiteral("</x>").repeated(300));
    } else if (Kind == u"attributes") {
      QString a;
      for (int i = 0; i < 1001; ++i)
        a += QStringLiteral(" a%1=\"\"").arg(i);
      x.insert(root + 11, a);
    } else if (Kind == u"nodes") {
      // 48 KB of empty elements, twelve times the nodes of the largest real document.
      x.insert(rootEnd, QStringLiteral("<x/>").repeated(OutsideXmlEpcLimits.MaxNodes));
    } else {
      x.insert(rootEnd, QStringLiteral("<Pad>") + QString(OutsideXmlEpcLimits.MaxSize, u'x') +
                            QStringLiteral("</Pad>"));
    }
    return x;
  }
  static void ExpectRefusal(const QString &Result, const THostile &Kind) {
    EXPECT_TRUE(Result.startsWith(Prefix + Kind.Message)) << qPrintable(Result.left(300));
    // A position, except for the size, which is the whole document's.
    EXPECT_EQ(Result.contains(QStringLiteral(" (line ")), !Kind.Message.contains(u" bytes)"))
        << qPrintable(Result.left(300));
  }

  TSapTablesContext Tables() { return TSapTablesContext(&F.Fuels, F.Heating.get()); }

  TEpcFixture F;
};

TEST_F(EpcReaderLimits, AHostileTextIsRefusedAndTheDwellingIsUntouched) {
  for (const THostile &kind : HostileKinds) {
    SCOPED_TRACE(kind.What);
    TSAP_10_Dwelling into(Tables());
    into.BuildingDescription = QStringLiteral("Kept");
    TXML_SAP10_Import reader;
    QString result;
    reader.Import_SAP10_XML_FromString(Hostile(kind.What), &into, result);
    ExpectRefusal(result, kind);
    EXPECT_EQ(into.BuildingDescription, "Kept");
  }
  // The same document within the limits reads.
  QString result;
  EXPECT_NE(ReadSap10DwellingFromXml(F.Text(), Tables(), result), nullptr);
  EXPECT_EQ(result, "");
}

TEST_F(EpcReaderLimits, AHostileFileIsRefusedAndTheDwellingIsUntouched) {
  QTemporaryDir dir;
  for (const THostile &kind : HostileKinds) {
    SCOPED_TRACE(kind.What);
    const QString name = dir.filePath(QStringLiteral("hostile.xml"));
    {
      QFile out(name);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
      out.write(Hostile(kind.What).toUtf8());
    }
    TSAP_10_Dwelling into(Tables());
    into.BuildingDescription = QStringLiteral("Kept");
    TXML_SAP10_Import reader;
    QString result;
    reader.Import_SAP10_XML(name, &into, result);
    ExpectRefusal(result, kind);
    EXPECT_EQ(into.BuildingDescription, "Kept");
  }
}

// The project keeps its dwellings as their EPC XML; a block that breaks a limit is left out
// with its message (so the project is not saved over it), and the file reads on.
TEST_F(EpcReaderLimits, AHostileDwellingInsideAProjectFileIsLeftOutWithItsMessage) {
  const TEpcFixtureProjectTables tables(F);
  TRecordingPromptService prompts;
  TScopedPromptService scoped(&prompts);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("hostile.QDP10"));
  const QString valid = F.Text();
  for (const THostile &kind : HostileKinds) {
    SCOPED_TRACE(kind.What);
    // Written with the hostile block first and a sound dwelling after it.
    const QString hostile = Hostile(kind.What);
    SetSAP10ProjectXmlHooks(
        {[&](TSAP_10_Dwelling &d) { return d.BuildingDescription == u"A" ? hostile : valid; },
         ReadSap10DwellingXml});
    {
      TUvalueAndSAPProject saved;
      for (const char *name : {"A", "B"}) {
        auto d = std::make_unique<TSAP_10_Dwelling>();
        d->BuildingDescription = QString::fromLatin1(name);
        saved.AddBuilding(std::move(d));
      }
      ASSERT_EQ(saved.saveProjectFile(file), 0);
    }
    prompts.Clear();
    TUvalueAndSAPProject project;
    EXPECT_EQ(project.loadProjectFile(file, false, QString(), false), 0);
    EXPECT_EQ(project.UnreadDwellingCount(), 1);
    ASSERT_EQ(project.BuildingCount(), 1);
    EXPECT_EQ(project.BuildingDescriptionOf(0), F.D().BuildingDescription);
    const QString shown = prompts.Texts().join(u'\n');
    EXPECT_TRUE(shown.contains(Prefix + kind.Message)) << qPrintable(shown.left(400));
    EXPECT_FALSE(project.UnsavableReason().isEmpty());
  }
}

// The limits hold for the file too: blocks each within its own limits are counted together, and
// those past the file's limit are left out with its message, so the project is not saved over
// them.
TEST_F(EpcReaderLimits, TheDwellingsOfAProjectFileAreCountedTogether) {
  const TEpcFixtureProjectTables tables(F);
  TRecordingPromptService prompts;
  TScopedPromptService scoped(&prompts);
  // Blocks just within the node limit of one document: 125 of them fit the file's limit.
  const qint64 perBlock = OutsideXmlEpcLimits.MaxNodes - 1;
  const QString block = QStringLiteral("<r>") + QStringLiteral("<x/>").repeated(perBlock - 1) +
                        QStringLiteral("</r>");
  ASSERT_EQ(CheckOutsideXml(block, true, OutsideXmlEpcLimits).Nodes, perBlock);
  const int fitting = int(OutsideXmlProjectLimits.MaxNodes / perBlock);
  ASSERT_EQ(fitting, 125);
  int imported = 0;
  // Only the limits are under test: the importer takes whatever reaches it.
  SetSAP10ProjectXmlHooks({[&](TSAP_10_Dwelling &) { return block; },
                           [&](const QString &, TSAP_10_Dwelling &) {
                             ++imported;
                             return QString();
                           }});
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("many.QDP10"));
  {
    TUvalueAndSAPProject saved;
    for (int i = 0; i < fitting + 2; ++i) {
      auto d = std::make_unique<TSAP_10_Dwelling>();
      d->BuildingDescription = QStringLiteral("D%1").arg(i);
      saved.AddBuilding(std::move(d));
    }
    ASSERT_EQ(saved.saveProjectFile(file), 0);
  }
  TUvalueAndSAPProject project;
  EXPECT_EQ(project.loadProjectFile(file, false, QString(), false), 0);
  EXPECT_EQ(imported, fitting);
  EXPECT_EQ(project.UnreadDwellingCount(), 2);
  EXPECT_FALSE(project.UnsavableReason().isEmpty());
  const QString shown = prompts.Texts().join(u'\n');
  EXPECT_TRUE(shown.contains(Prefix + "The dwellings of this project file hold more than "
                                      "1,500,000 elements, attributes and texts together"))
      << qPrintable(shown.left(400));

  // Read again, the file counts from nothing.
  imported = 0;
  TUvalueAndSAPProject again;
  EXPECT_EQ(again.loadProjectFile(file, false, QString(), false), 0);
  EXPECT_EQ(imported, fitting);
}

} // namespace
