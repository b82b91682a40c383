// The public sample documents of the EPC register, read with the reader, written back with the
// writer and cleaned for the register: every element lost or changed on the way is one of the
// explained differences below (calculation output, product data the tests do not have, values
// the writer fixes), and no other.

#include "EpcFixtureDwellings.h"
#include "EpcSchemaValidation.h"
#include "uEpcCleanup.h"
#include "uXML_SAP10_Reading.h"

#include <QDomDocument>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <iostream>

namespace {

// The local name of an element, without its prefix.
QString LocalNameOf(const QDomElement &E) {
  const QString local = E.localName();
  return local.isEmpty() ? E.tagName().section(u':', -1) : local;
}

// The value of a leaf in a form that two writers of the same number share.
QString Canonical(const QString &Text) {
  const QString t = Text.trimmed();
  static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
  if (number.match(t).hasMatch())
    return QString::number(t.toDouble(), 'g', 12);
  return t;
}

// Every leaf element under E as "path=value", the path made of the local names from E down.
void Leaves(const QDomElement &E, const QString &Path, QStringList &Out) {
  bool hasChild = false;
  for (QDomElement c = E.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
    hasChild = true;
    Leaves(c, Path + u'/' + LocalNameOf(c), Out);
  }
  if (!hasChild)
    Out << Path + u'=' + Canonical(E.text());
}

QDomElement SapReportOf(const QDomDocument &Document) {
  QDomElement root = Document.documentElement();
  if (LocalNameOf(root) == u"SAP-Report")
    return root;
  for (QDomElement c = root.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
    if (LocalNameOf(c) == u"SAP-Report")
      return c;
  return QDomElement();
}

QStringList LeavesOf(const QString &Xml) {
  QDomDocument document;
  if (!document.setContent(Xml, true))
    return {};
  QStringList leaves;
  const QDomElement report = SapReportOf(document);
  if (!report.isNull())
    Leaves(report, QStringLiteral("SAP-Report"), leaves);
  leaves.sort();
  return leaves;
}

// "- leaf" for what Before has and After lacks, "+ leaf" for the other way, counting repeats.
QStringList Difference(const QStringList &Before, const QStringList &After) {
  QMap<QString, int> count;
  for (const QString &l : Before)
    ++count[l];
  for (const QString &l : After)
    --count[l];
  QStringList diff;
  for (auto it = count.cbegin(); it != count.cend(); ++it)
    for (int n = 0; n < std::abs(it.value()); ++n)
      diff << (it.value() > 0 ? u"- "_qs : u"+ "_qs) + it.key();
  return diff;
}

// The SAP-Report of a sample under anchors/epc-schema: the reader takes a SAP-Report, and a
// compliance report carries one inside, with the namespace declared on its own tag. Empty when
// the file cannot be read.
QString SampleReport(const QString &File) {
  QFile file(vuvtest::SharedDir() + "/anchors/epc-schema/" + File);
  if (!file.open(QIODevice::ReadOnly))
    return QString();
  const QString text = QString::fromUtf8(file.readAll());
  const qsizetype from = text.indexOf(u"<SAP-Report");
  const qsizetype to = text.lastIndexOf(u"</SAP-Report>");
  return from >= 0 && to > from ? text.mid(from, to - from + 13) : QString();
}

// The samples: code, file under anchors/epc-schema.
struct TSample {
  const char *Code;
  const char *File;
  const char *Schema; // what the cleaned document written back validates against
};
const TSample Samples[] = {
    {"E0", "SAP-Schema-19.0.0/samples/epc.xml", "SAP-Schema-19.0.0"},
    {"C0", "SAP-Schema-19.0.0/samples/compliance-report.xml", "SAP-Schema-19.0.0"},
    {"E1", "SAP-Schema-19.1.0/samples/epc.xml", "SAP-Schema-19.1.0"},
    {"E2", "SAP-Schema-19.2.0/samples/epc.xml", "SAP-Schema-19.2.0"},
    {"S0", "SAP-Schema-S-19.0.0/samples/epc.xml", "SAP-Schema-S-19.0.0"},
    {"SX", "SAP-Schema-S-19.0.0/examples/SAP-S-19.0.0.xml", "SAP-Schema-S-19.0.0"},
};

// Why an element is lost or changed: the samples where it happens (each must show it), the
// differing lines ("- " what the sample has, "+ " what comes back; PD/ and BP/ stand for the
// property details and the building part) and the reason.
struct TExplained {
  const char *Samples;
  const char *Lines;
  const char *Why;
};
const TExplained Explained[] = {
    // Calculation output.
    {"E0 C0 E1 E2 S0 SX",
     "^[-+] SAP-Report/Energy-Assessment/(Energy-Use|Property-Summary|Suggested-Improvements|"
     "Renewable-Heat-Incentive|LZC-Energy-Sources)/",
     "calculation output: ratings, costs, the feature table and summary, improvements, renewable "
     "heat and energy sources come from the calculation service and this system's validation"},
    // Product data absent.
    {"E0 C0 E1 E2 S0 SX", "^[-+] PD/SAP-Ventilation/Mechanical-Vent-System-Index-Number=",
     "product data absent: the ventilation product is not in the product database, so its "
     "index is written as 0"},
    {"E0 C0 E1 E2", "^- PD/SAP-Heating/Instantaneous-WWHRS/WWHRS-Index-Number1=",
     "product data absent: the waste-water heat recovery product is not found"},
    {"C0 S0 SX", "^- PD/SAP-Heating/Main-Heating-Details/Main-Heating/Main-Heating-Index-Number=",
     "product data absent: the boiler is not found"},
    {"C0", "^- PD/SAP-Heating/Main-Heating-Details/Main-Heating/Control-Index-Number=",
     "product data absent: the heating control is not found"},
    {"S0", "^- PD/SAP-Heating/Main-Heating-Details/Main-Heating/Main-Heating-Code=",
     "product data absent: a boiler from the database writes no code, and the boiler is not "
     "found"},
    // The writer's own values and forms.
    {"E0 C0 E1 E2 S0 SX",
     "^[-+] SAP-Report/(Calculation-Software-(Name|Version)|User-Interface-(Name|Version)|"
     "ExternalDefinitions-Revision-Number)=",
     "the writer's fixed value: this system's software and definitions revision"},
    {"E1 E2", "^[-+] SAP-Report/Schema-Version-Original=",
     "the writer's fixed value: the schema version of this system's documents"},
    {"C0 S0 SX", "^[-+] SAP-Report/PCDF-Revision-Number=",
     "the writer's fixed value: the revision of the loaded product database"},
    {"E0 C0 E1 E2 S0 SX", "^[-+] SAP-Report/Report-Header/(Completion|Registration)-Date=",
     "the writer's fixed value: the day the document is written"},
    {"E0 C0 E1 E2 S0 SX", "^[-+] SAP-Report/(Insurance-Details|Report-Header/Home-Inspector)/",
     "the writer's fixed value: the assessor and insurance of this system's settings"},
    {"E0 E1 E2", "^[-+] SAP-Report/Report-Header/(Tenure|Transaction-Type)=",
     "the writer's fixed value: Tenure ND, the transaction type from the data type"},
    {"C0 S0 SX", "^[-+] SAP-Report/Energy-Assessment/Assessment-Date=",
     "the writer's fixed value: the inspection date"},
    {"S0 SX", "^- SAP-Report/Report-Header/Property/Address/Address-Line-3=$",
     "the writer's form: an empty address line is left out"},
    {"E0", "^- SAP-Report/Energy-Assessment/Addendum/",
     "the writer's form: it writes no addendum, and the reader keeps only Addendum-Number"},
    {"E0 C0 E1 E2 S0 SX",
     "^[-+] BP/Construction-Year=", "the writer's fixed value: the current year"},
    {"C0 S0 SX", "^[-+] BP/SAP-Openings/SAP-Opening/Name=",
     "the writer's form: openings are named by their number"},
    {"C0 S0 SX", "^[-+] BP/SAP-Openings/SAP-Opening/(Width|Height)=",
     "the writer's form: whole millimetres written as metres with two decimals"},
    {"C0",
     "^[-+] (PD/(Living-Area|Lowest-Storey-Area)|BP/(SAP-Floor-Dimensions/SAP-Floor-Dimension/"
     "(Heat-Loss-Area|Total-Floor-Area)|SAP-Roofs/SAP-Roof/Total-Roof-Area|SAP-Walls/SAP-Wall/"
     "Total-Wall-Area|SAP-Thermal-Bridges/SAP-Thermal-Bridge/Length))=",
     "the writer's form: areas and lengths with two decimals"},
    {"S0 SX", "^[-+] PD/SAP-Lighting/Fixed-Lights/Fixed-Light/Lighting-Efficacy=",
     "the writer's form: two decimals"},
    {"C0", "^[-+] BP/SAP-Floor-Dimensions/SAP-Floor-Dimension/Storey=",
     "the writer's form: a ground floor is storey 0"},
    {"E0 E1 E2 S0 SX", "^\\+ BP/SAP-Floor-Dimensions/SAP-Floor-Dimension/Description=$",
     "the writer's form: a storey record always has a description"},
    {"E2", "^- PD/Part-O-Cooling-Required=1$|^\\+ PD/Part-O-Cooling-Required=true$",
     "the writer's form: the xs:boolean 1 is written true"},
    {"E0 C0 E1 E2 S0 SX", "^- PD/SAP-Heating/Is-Heat-Pump-Assisted-By-Immersion=",
     "the writer's form: written for heat pumps only"},
    {"E0 C0 E1 E2 S0 SX",
     "^- PD/SAP-Heating/Main-Heating-Details/Main-Heating/Is-Oil-Pump-In-Heated-Space=",
     "the writer's form: written for an oil main heating only"},
    {"S0 SX", "^- PD/Battery-Capacity=0$", "the writer's form: written only above 0"},
    {"C0", "^- PD/SAP-Flat-Details/",
     "the writer's form: written for flats and maisonettes only (the sample is a bungalow)"},
    {"E1 E2", "^- PD/SAP-Heating/SAP-Community-Heating-Systems/",
     "the writer's form: written only when the main heating or the hot water is a heat network "
     "(the sample's main heating is a boiler; its sub-network is not in the product data)"},
    {"C0", "^- PD/SAP-Heating/Hot-Water-Store-Heat-Loss-Source=",
     "the writer's form: the store block is written only with a cylinder (a combi here)"},
    {"C0", "^- PD/SAP-Opening-Types/SAP-Opening-Type/(Frame-Factor|Solar-Transmittance)=",
     "the writer's form: written for windows and roof lights only (a door here)"},
    {"C0",
     "^- PD/SAP-Ventilation/Mechanical-Vent-(Specific-Fan-Power|Heat-Recovery-Efficiency|"
     "System-Make-Model)=",
     "the writer's form: user-defined ventilation values, written only when they are the data "
     "source (the sample's source is the product database)"},
    {"C0",
     "^- PD/(SAP-Heating/Instantaneous-WWHRS/WWHRS-(Efficiency1|Manufacturer1|Model1)|"
     "SAP-Energy-Source/PV-Arrays/PV-Array/PV-Panel-Manufacturer-Name)=",
     "the writer's form: product texts are not written, products go by their index"},
    {"C0",
     "^- (BP/SAP-Thermal-Bridges/SAP-Thermal-Bridge/Psi-Value-Calculation-Reference|"
     "BP/SAP-Floor-Dimensions/SAP-Floor-Dimension/Name|PD/SAP-Energy-Source/"
     "Hydro-Electric-Certificate|PD/SAP-Heating/Hot-Water-Controls-(Manufacturer|Model)|"
     "PD/SAP-Heating/Main-Heating-Details/Main-Heating/(Main-Heating-(Manufacturer|Model|"
     "Efficiency|System-Type|Commissioning-Certificate|Installation-Engineer)|"
     "Heating-Controller-(Function|Ecodesign-Class|Manufacturer|Model))|PD/SAP-Ventilation/"
     "(Mechanical-Vent-Commissioning-Certificate-Number|Mechanical-Vent-Installation-Engineer|"
     "Pressure-Test-Certificate-Number))=",
     "compliance items: this system's compliance document adds them itself"},
    {"E0 C0 E1 E2 S0 SX", "^\\+ PD/SAP-Heating/Secondary-Heating-Efficiency=0$",
     "the writer's form: always written"},
    {"E0 C0 E1 E2 S0 SX", "^\\+ PD/SAP-Ventilation/Mechanical-Vent-Measured-Installation=false$",
     "the writer's form: always written for a ventilation system from the database"},
    {"C0 S0 SX", "^\\+ PD/SAP-Ventilation/Kitchen-Wall-Fans-Specific-Power=0$",
     "the writer's form: written for decentralised extract ventilation"},
    {"E0 E1 E2", "^\\+ PD/SAP-Ventilation/Mechanical-Vent-Duct-Insulation=",
     "the writer's form: always written for ducted ventilation"},
    {"E0 E1 E2",
     "^\\+ PD/SAP-Heating/(Is-Cylinder-In-Heated-Space|Is-Thermal-Store-Or-CPSU-In-Airing-"
     "Cupboard|Primary-Pipework-Insulation)=",
     "the writer's form: always written with a hot-water store"},
    {"C0",
     "^\\+ PD/SAP-Heating/Main-Heating-Details/Main-Heating/"
     "Condensing-Boiler-Heat-Distribution=",
     "the writer's form: always written for a condensing boiler"},
    {"C0", "^\\+ PD/SAP-Heating/SAP-Heating-Design-Water-Use=1$",
     "the writer's form: the design water use is written in SAP-Heating too"},
    {"E2", "^[-+] PD/SAP-Heating/Water-Fuel-Type=",
     "the writer's form: from the main system the water fuel is the main fuel (the stand-in 3)"},
    {"C0 E2", "^\\+ PD/SAP-Heating/Main-Heating-Details/Main-Heating/Gas-Or-Oil-Boiler-Type=",
     "the writer's form: written for a gas or oil main fuel"},
    // The reader's own rules.
    {"E0 E1 E2", "^- PD/Orientation=0$|^\\+ PD/Orientation=1$",
     "the reader's rule: an undetermined facing becomes north with the import's option"},
    {"S0 SX", "^[-+] PD/SAP-Ventilation/Has-Draught-Lobby=",
     "the reader's rule: read only without a pressure test (the schema: only if no pressure "
     "test)"},
};

QString Expanded(const char *Pattern) {
  return QString::fromLatin1(Pattern)
      .replace(u"PD/"_qs, u"SAP-Report/SAP10-Data/SAP-Property-Details/"_qs)
      .replace(u"BP/"_qs, u"SAP-Report/SAP10-Data/SAP-Property-Details/SAP-Building-Parts/"
                          "SAP-Building-Part/"_qs);
}

class EpcPublicSamples : public ::testing::Test {
protected:
  TSapTablesContext Tables() { return TSapTablesContext(&F.Fuels, F.Heating.get()); }
  TEpcFixture F;
};

TEST_F(EpcPublicSamples, ReadWriteAndCleanLoseOnlyTheExplainedElements) {
  VUV_REQUIRE_SHARED("anchors/epc-schema");
  std::vector<QRegularExpression> patterns;
  for (const TExplained &e : Explained) {
    patterns.emplace_back(Expanded(e.Lines));
    ASSERT_TRUE(patterns.back().isValid()) << e.Lines;
  }
  for (const TSample &sample : Samples) {
    SCOPED_TRACE(sample.File);
    QString report = SampleReport(QString::fromLatin1(sample.File));
    ASSERT_FALSE(report.isEmpty());
    const QString code = QString::fromLatin1(sample.Code);

    TSAP_10_Dwelling d(Tables());
    TXML_SAP10_Import reader;
    reader.SetDefaultBuildingFaceToNorth(true);
    QString result;
    TRecordingPromptService prompts;
    TScopedPromptService scoped(&prompts);
    if (code == u"E2") {
      // The SAP 10 fuel table has no code 5 (SAP 10.3's bottled LPG for secondary heating) and
      // the reader stops on a fuel it does not hold; the rest is read with bottled LPG (3).
      reader.Import_SAP10_XML_FromString(report, &d, result);
      EXPECT_EQ(result, "Error, Exception : Cannot find SAP10 fuel with code of 5");
      report.replace("<Main-Fuel-Type>5</Main-Fuel-Type>", "<Main-Fuel-Type>3</Main-Fuel-Type>");
    }
    reader.Import_SAP10_XML_FromString(report, &d, result);
    ASSERT_EQ(result, "");
    // The stars of the feature table come with a calculation, which an imported dwelling has
    // not had; without them the register refuses the ratings of -1.
    for (int i = 0; i < 10; ++i) {
      d.SAP_Data()->Page3TableCol3Strs[i] = GetStarText(3);
      d.SAP_Data()->Page3TableCol4Strs[i] = GetStarText(3);
    }
    TXML_SAP10_Generation writer;
    const QString written = QString::fromUtf8(
        writer.Generate_10_XML(0, EpcLive, true, true, false, false, false, 0, QString(), &d));
    const QString cleaned = TEpcCleanup(written).GetUpdatedXML();
    if (vuvtest::EpcSchemaSkipReason(sample.Schema).isEmpty()) {
      EXPECT_EQ(vuvtest::EpcSchemaErrors(cleaned, sample.Schema, code), QString());
    }
    const QStringList diff = Difference(LeavesOf(report), LeavesOf(cleaned));
    ASSERT_FALSE(diff.isEmpty());

    std::vector<int> used(std::size(Explained), 0);
    for (const QString &line : diff) {
      bool explained = false;
      for (std::size_t i = 0; i < std::size(Explained) && !explained; ++i)
        if (QString::fromLatin1(Explained[i].Samples).split(u' ').contains(code) &&
            patterns[i].match(line).hasMatch()) {
          explained = true;
          ++used[i];
        }
      EXPECT_TRUE(explained) << "unexplained: " << qPrintable(line);
    }
    std::cout << sample.Code << " " << sample.File << ": " << diff.size()
              << " lines lost, changed or added\n";
    for (std::size_t i = 0; i < std::size(Explained); ++i) {
      if (!QString::fromLatin1(Explained[i].Samples).split(u' ').contains(code))
        continue;
      EXPECT_GT(used[i], 0) << "no longer happens: " << Explained[i].Lines;
      std::cout << "  " << used[i] << "  " << Explained[i].Why << "\n";
    }
  }
}

// What the samples carry that this system keeps: the control with its separate delayed start,
// and the age band of the building part.
TEST_F(EpcPublicSamples, ControlsWithADelayedStartAndTheAgeBandComeBack) {
  VUV_REQUIRE_SHARED("anchors/epc-schema");
  const struct {
    const char *File;
    int Control;
    bool Delayed;
    const char *AgeBand;
  } cases[] = {
      {"SAP-Schema-19.0.0/samples/epc.xml", 2106, true, "A"},
      {"SAP-Schema-19.1.0/samples/epc.xml", 2106, true, "A"},
      {"SAP-Schema-19.0.0/samples/compliance-report.xml", 2106, false, "A"},
      {"SAP-Schema-S-19.0.0/samples/epc.xml", 2110, true, "<absent>"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.File);
    const QString report = SampleReport(QString::fromLatin1(c.File));
    ASSERT_FALSE(report.isEmpty());
    TSAP_10_Dwelling d(Tables());
    TXML_SAP10_Import reader;
    QString result;
    TRecordingPromptService prompts;
    TScopedPromptService scoped(&prompts);
    reader.Import_SAP10_XML_FromString(report, &d, result);
    ASSERT_EQ(result, "");
    const TSAP10ControlType *control = d.SAP_10_Data()->PrimControlType;
    ASSERT_TRUE(control);
    EXPECT_EQ(control->XMLSystemCode(), c.Control);
    EXPECT_EQ(control->HasDelayedStartThermostat(), c.Delayed);
    TXML_SAP10_Generation writer;
    const QString written = QString::fromUtf8(
        writer.Generate_10_XML(0, EpcLive, true, true, false, false, false, 0, QString(), &d));
    EXPECT_EQ(FirstValue(written, "Main-Heating-Control"), QString::number(c.Control));
    EXPECT_EQ(FirstValue(written, "Has-Separate-Delayed-Start"), c.Delayed ? "true" : "false");
    EXPECT_EQ(FirstValue(written, "Construction-Age-Band"), c.AgeBand);
    // The project file and a duplicate read the document back: nothing doubles.
    TSAP_10_Dwelling again(Tables());
    reader.Import_SAP10_XML_FromString(written, &again, result);
    ASSERT_EQ(result, "");
    EXPECT_EQ(again.rdSAPBuildingParts.Count(), d.rdSAPBuildingParts.Count());
    const QString rewritten = QString::fromUtf8(
        writer.Generate_10_XML(0, EpcLive, true, true, false, false, false, 0, QString(), &again));
    // (the summary is the validation's, which sees the waste-water heat recovery of a product
    // the tests do not have only in the first document)
    QStringList changed = Difference(LeavesOf(written), LeavesOf(rewritten));
    changed.removeIf([](const QString &l) {
      return l.mid(2).startsWith(u"SAP-Report/Energy-Assessment/Property-Summary/");
    });
    EXPECT_EQ(changed, QStringList());
  }
}

} // namespace
