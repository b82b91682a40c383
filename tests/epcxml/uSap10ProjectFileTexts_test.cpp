// The texts of a SAP 10 dwelling through the project file, whatever their characters: Welsh,
// Polish, CJK, emoji, line breaks, block markers after a line break, characters XML escapes and
// 10,000 characters come back as they were typed, and the file written again from the reopened
// project is the same byte for byte. The dwelling's block holds them as XML character
// references, so the file needs no escapes of its own and earlier versions read the dwelling
// with them. Controls that XML cannot carry stop the save, naming the text, before anything is
// written.

#include "EpcFixtureDwellings.h"
#include "TestHomeFolders.h"
#include "uUvalueAndSAPProject.h"
#include "uXML_SAP10_Reading.h"

#include <QFile>
#include <QTemporaryDir>
#include <optional>

namespace {

struct TDwellingText {
  const char *Name;
  QString &(*Field)(TSAP_10_Dwelling &);
  bool Upper; // written in upper case by the EPC XML writer
};

// Every text of the dwelling information that the project file keeps.
const TDwellingText DwellingTexts[] = {
    {"BuildingDescription", [](TSAP_10_Dwelling &d) -> QString & { return d.BuildingDescription; },
     false},
    {"project address 1", [](TSAP_10_Dwelling &d) -> QString & { return d.BuildingProjectStrs[0]; },
     false},
    {"project address 2", [](TSAP_10_Dwelling &d) -> QString & { return d.BuildingProjectStrs[1]; },
     false},
    {"project address 3", [](TSAP_10_Dwelling &d) -> QString & { return d.BuildingProjectStrs[2]; },
     false},
    {"project town", [](TSAP_10_Dwelling &d) -> QString & { return d.BuildingProjectStrs[3]; },
     false},
    {"project address 5", [](TSAP_10_Dwelling &d) -> QString & { return d.BuildingProjectStrs[4]; },
     false},
    {"project postcode", [](TSAP_10_Dwelling &d) -> QString & { return d.BuildingProjectStrs[5]; },
     true},
    {"client name", [](TSAP_10_Dwelling &d) -> QString & { return d.BuildingClient[0]; }, false},
    {"client address 1", [](TSAP_10_Dwelling &d) -> QString & { return d.BuildingClient[1]; },
     false},
    {"client address 2", [](TSAP_10_Dwelling &d) -> QString & { return d.BuildingClient[2]; },
     false},
    {"client address 3", [](TSAP_10_Dwelling &d) -> QString & { return d.BuildingClient[3]; },
     false},
    {"client town", [](TSAP_10_Dwelling &d) -> QString & { return d.BuildingClient[4]; }, false},
    {"client postcode", [](TSAP_10_Dwelling &d) -> QString & { return d.BuildingClient[5]; }, true},
    {"client telephone", [](TSAP_10_Dwelling &d) -> QString & { return d.ClientTel; }, false},
    {"client fax", [](TSAP_10_Dwelling &d) -> QString & { return d.ClientFax; }, false},
    {"client e-mail", [](TSAP_10_Dwelling &d) -> QString & { return d.ClientEmail; }, false},
    {"reference", [](TSAP_10_Dwelling &d) -> QString & { return d.BuildingProjectRef; }, false},
    {"date", [](TSAP_10_Dwelling &d) -> QString & { return d.BuildingProjectDate; }, false},
    {"plot number", [](TSAP_10_Dwelling &d) -> QString & { return d.PlotNumber; }, false},
    {"UPRN", [](TSAP_10_Dwelling &d) -> QString & { return d.UPRN; }, false},
};

QString U(const char *Utf8) {
  return QString::fromUtf8(Utf8);
}

struct TTextCase {
  const char *Name;
  QString Text;
};

// Blanks and line breaks at either end are trimmed by the EPC XML writer, as the register
// wants its values: every text here has something else at both ends.
std::vector<TTextCase> TextCases() {
  QString tenThousand;
  while (tenThousand.size() < 10000)
    tenThousand += U("T\u0177 Newydd, Heol \u0141\u00f3d\u017a \u4e2d ");
  tenThousand.truncate(10000);
  tenThousand[9999] = u'z';
  return {
      {"Welsh", U("T\u0177 Newydd, Ffordd yr \u0174yl, T\u0175 p\u00e2r")},
      {"Polish", U("\u0141\u00f3d\u017a, ul. \u017b\u00f3\u0142ta")},
      {"CJK", U("\u4e2d\u6587\u5730\u5740 \u6771\u4eac")},
      {"emoji", U("Flat \U0001F600 2 \U0001F3E0")},
      {"line breaks", "Flat 2\r\nFirst floor\nrear\rside"},
      {"block markers after line breaks", "a\nSAP10_DWELLING_END\nSAP10_DWELLING_Start\nb"},
      {"tab, and controls that XML carries",
       QString("a\tb") + QChar(0x7F) + QChar(0x80) + QChar(0x9F) + "c"},
      {"characters XML escapes", "<b>R&D</b> &#375; &amp; \"q\" 'a'"},
      {"Windows letters", U("\u20ac5 \u2013 \u2018quoted\u2019 \u0152uvre")},
      {"10,000 characters", tenThousand},
  };
}

class Sap10ProjectFileTexts : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    tables.NewFuelList = [this] { return &F.Fuels; };
    tables.FreeFuelList = [](TSap10FuelList *) {};
    tables.NewHeatingObjects = [this] { return F.Heating.get(); };
    tables.FreeHeatingObjects = [](TSAP10HeatingObjects *) {};
    TQelSingle::SetSubsystemHooks(tables);
    Qel.emplace();
    SetSAP10ProjectXmlHooks({ProjectFileDwellingXml, ReadSap10DwellingXml});
    // The dwelling as a project holds it once read: the fixture's own order of openings and
    // its hand-filled rating features are not what the reader makes, and would make the second
    // file differ for no text of the dwelling.
    auto read = std::make_unique<TSAP_10_Dwelling>();
    ASSERT_EQ(ReadSap10DwellingXml(ProjectFileDwellingXml(F.D()), *read), "");
    F.Dwelling = std::move(read);
  }
  void TearDown() override {
    SetSAP10ProjectXmlHooks({});
    Qel.reset();
    TQelSingle::SetSubsystemHooks({});
  }

  static QByteArray ReadBytes(const QString &Path) {
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  std::string Told() const { return Prompts.Texts().join("\n").toStdString(); }
  // The first line where two files differ, to read in a failure.
  static std::string FirstDifference(const QByteArray &A, const QByteArray &B) {
    const QList<QByteArray> a = A.split('\n'), b = B.split('\n');
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
      ++i;
    return "line " + std::to_string(i + 1) + ":\n  " +
           (i < a.size() ? a[i].left(200).toStdString() : "<end>") + "\n  " +
           (i < b.size() ? b[i].left(200).toStdString() : "<end>");
  }

  // Saves the project, reopens it and returns the reopened dwelling (null on failure).
  TSAP_10_Dwelling *SaveAndReopen(TUvalueAndSAPProject &Saved, const QString &File,
                                  TUvalueAndSAPProject &Reopened) {
    EXPECT_EQ(Saved.saveProjectFile(File), 0) << Told();
    EXPECT_EQ(Reopened.loadProjectFile(File, false, QString(), false), 0) << Told();
    EXPECT_EQ(Reopened.BuildingCount(), 1) << Told();
    return Reopened.BuildingCount() == 1 ? dynamic_cast<TSAP_10_Dwelling *>(Reopened.Building(0))
                                         : nullptr;
  }

  QTemporaryDir Dir;
  TTestHomeFolders Home{Dir.filePath("home")};
  TEpcFixture F;
  TQelSingle::TSubsystemHooks tables;
  std::optional<TSingletonRef<TQelSingle>> Qel; // made once the tables are hooked in
  TRecordingPromptService Prompts;
  TScopedPromptService Scoped{&Prompts};
};

TEST_F(Sap10ProjectFileTexts, EveryTextComesBackAndTheFileIsWrittenAgainByteForByte) {
  int n = 0;
  for (const TTextCase &c : TextCases()) {
    SCOPED_TRACE(c.Name);
    // Each field its own text, so that two fields swapped are seen.
    for (size_t i = 0; i < std::size(DwellingTexts); ++i)
      DwellingTexts[i].Field(F.D()) = QString::number(i) + c.Text;
    const QString first = Dir.filePath(QString("first%1.QDP10").arg(n));
    const QString again = Dir.filePath(QString("again%1.QDP10").arg(n++));
    TUvalueAndSAPProject saved;
    saved.AddBuilding(std::move(F.Dwelling));
    TUvalueAndSAPProject reopened;
    TSAP_10_Dwelling *back = SaveAndReopen(saved, first, reopened);
    F.Dwelling.reset(
        static_cast<TSAP_10_Dwelling *>(saved.ExtractBuilding(saved.Building(0)).release()));
    ASSERT_NE(back, nullptr);
    for (size_t i = 0; i < std::size(DwellingTexts); ++i) {
      const TDwellingText &t = DwellingTexts[i];
      const QString typed = QString::number(i) + c.Text;
      EXPECT_EQ(t.Field(*back), t.Upper ? typed.toUpper() : typed) << t.Name;
    }
    ASSERT_EQ(reopened.saveProjectFile(again), 0) << Told();
    const QByteArray bytes = ReadBytes(first);
    EXPECT_TRUE(ReadBytes(again) == bytes) << FirstDifference(bytes, ReadBytes(again));

    // The block carries every character as XML does: the file itself needs no escapes, holds
    // no control but tab and its line ends, and only its own two block markers.
    const QList<QByteArray> lines = bytes.split('\n');
    EXPECT_EQ(lines.first(), "A.36\r");
    EXPECT_EQ(lines.count("SAP10_DWELLING_Start\r"), 1);
    EXPECT_EQ(lines.count("SAP10_DWELLING_END\r"), 1);
    for (const QByteArray &line : lines)
      for (qsizetype k = 0; k + 1 < line.size(); ++k)
        ASSERT_FALSE(uchar(line[k]) < 0x20 && line[k] != '\t')
            << "control " << int(line[k]) << " in " << line.left(80).toStdString();
  }
  EXPECT_TRUE(Prompts.Entries().isEmpty()) << Told();
}

TEST_F(Sap10ProjectFileTexts, AnEpcDocumentWithWelshLettersImportsAndSavesWithThem) {
  const QString welsh = U("T\u0177 Newydd");
  F.D().BuildingProjectStrs[0] = welsh;
  const QString document = Dir.filePath("welsh.xml");
  {
    TXML_SAP10_Generation writer;
    QFile f(document);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(writer.Generate_10_XML(-1, EpcDevelopment, true, true, false, false, false, 0,
                                   QString(), &F.D()));
  }
  auto imported = std::make_unique<TSAP_10_Dwelling>();
  TXML_SAP10_Import reader;
  QString result;
  reader.Import_SAP10_XML(document, imported.get(), result);
  ASSERT_EQ(result, "");
  ASSERT_EQ(imported->BuildingProjectStrs[0], welsh);
  TUvalueAndSAPProject saved;
  saved.AddBuilding(std::move(imported));
  TUvalueAndSAPProject reopened;
  TSAP_10_Dwelling *back = SaveAndReopen(saved, Dir.filePath("welsh.QDP10"), reopened);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->BuildingProjectStrs[0], welsh);
  EXPECT_TRUE(ReadBytes(Dir.filePath("welsh.QDP10")).contains("T&#375; Newydd"));
}

TEST_F(Sap10ProjectFileTexts, ControlsXmlCannotCarryStopTheSaveNamingTheText) {
  const QString file = Dir.filePath("controls.QDP10");
  TUvalueAndSAPProject saved;
  TSAP_10_Dwelling &d = F.D();
  saved.AddBuilding(std::move(F.Dwelling));
  ASSERT_EQ(saved.saveProjectFile(file), 0) << Told();
  const QByteArray before = ReadBytes(file);
  const struct {
    const char *Name;
    QString &(*Field)(TSAP_10_Dwelling &);
    QString Text;
    const char *Words;
  } cases[] = {
      {"inside", [](TSAP_10_Dwelling &x) -> QString & { return x.BuildingProjectStrs[0]; },
       QString("1") + QChar(1) + "High Street", "the control character U+0001 in Address-Line-1"},
      {"at the end, where trimming would drop it",
       [](TSAP_10_Dwelling &x) -> QString & { return x.ClientEmail; },
       QString("a@b.c") + QChar(0x1A), "the control character U+001A in Client-Email"},
      {"half of a character", [](TSAP_10_Dwelling &x) -> QString & { return x.PlotNumber; },
       QString("7") + QChar(0xD83D), "half of a character (U+D83D) in Site-Reference"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    QString &field = c.Field(d);
    const QString kept = field;
    field = c.Text;
    try {
      saved.saveProjectFile(file);
      ADD_FAILURE() << "saved";
    } catch (const EEpcXmlUncarriedText &e) {
      const QString why = QString::fromUtf8(e.what());
      EXPECT_TRUE(why.contains(c.Words)) << why.toStdString();
      EXPECT_TRUE(why.contains("\"House type A\"")) << why.toStdString();
    }
    EXPECT_TRUE(ReadBytes(file) == before) << "the file on disk was changed";
    field = kept;
  }
  EXPECT_EQ(saved.saveProjectFile(file), 0) << Told();
}

} // namespace
