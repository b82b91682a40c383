// The reader's frame: entry points, element look-up and conversions, the version and namespace
// tests, the order of the sections, the report header and the own section QEL-SAP-Project.

#include "uXML_SAP10_Reading.h"

#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uEpcExternalDefinitions.h"
#include "uEpcOwnInputs.h"
#include "uEpcXmlFields.h"
#include "uExceptions.h"
#include "uOutsideXml.h"
#include "uProductDatabasesSingle.h"

#include <QDate>
#include <QFile>
#include <QStringDecoder>
#include <QUuid>

// The set is created on the first call and shared by the whole program. Callers get a reference,
// so a hook assigned through it holds for later imports too.
TEpcXmlReadSeams &EpcXmlReadSeams() {
  static TEpcXmlReadSeams seams;
  return seams;
}

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
const char16_t Cp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Tries three readings in order: a byte order mark if there is one, then UTF-8, then Windows-1252.
// UTF-8 has to come before the last, because the byte-by-byte reading accepts any input and would
// turn valid UTF-8 into wrong letters without an error.
QString DecodeFileText(const QByteArray &Bytes) {
  if (auto bom = QStringConverter::encodingForData(Bytes)) {
    QStringDecoder decoder(*bom);
    return decoder.decode(Bytes);
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(Bytes);
  // The decoder learns of bad bytes while decoding, so hasError means something only after the
  // decode call above.
  if (!utf8.hasError())
    return text;
  QString ansi;
  ansi.reserve(Bytes.size());
  for (const char c : Bytes) {
    // Plain char may be signed, in which case byte 0x80 would be negative and fail the range test
    // below.
    const auto b = static_cast<unsigned char>(c);
    // Byte 0x80 takes entry 0 of the table, U+20AC. Byte 0xE9 lies outside the range and becomes
    // U+00E9 directly.
    ansi.append(b >= 0x80 && b < 0xA0 ? QChar(Cp1252High[b - 0x80]) : QChar(b));
  }
  return ansi;
}

// The name of an element without its prefix.
QString LocalName(const QDomElement &E) {
  // Qt leaves localName empty for nodes made without namespace processing. The tag name is then
  // cut at its first colon, so "a:Name" gives "Name" and "Name" stays whole.
  const QString local = E.localName();
  if (!local.isEmpty())
    return local;
  const QString tag = E.tagName();
  const int colon = int(tag.indexOf(u':'));
  return colon < 0 ? tag : tag.mid(colon + 1);
}

// The namespace of the element or, when it has none, of its nearest ancestor that has one.
QString NamespaceOf(const QDomElement &E) {
  // Climbs from the element through its parents. The document node at the top is not an element
  // and is passed over, so a tree without namespaces ends in an empty string.
  for (QDomNode n = E; !n.isNull(); n = n.parentNode())
    if (n.isElement() && !n.namespaceURI().isEmpty())
      return n.namespaceURI();
  return QString();
}

int ParseStrictInt(const QString &Text, const QString &Name) {
  return epcrd::StrictInteger(Text, Name);
}

} // namespace

TXML_SAP10_Import::TXML_SAP10_Import()
    : FProductDatabasesSingle(TSingleton::Create<TProductDatabasesSingle>()) {}

// Gives back the database object obtained in the constructor; the two calls have to stay paired.
TXML_SAP10_Import::~TXML_SAP10_Import() {
  if (FProductDatabasesSingle)
    FProductDatabasesSingle->Free();
}

// Follows the dwelling pointer without a test. Import sets that pointer, so D10, DS and Tables may
// be used only while a dwelling is being read.
TSAP_10_Data &TXML_SAP10_Import::D10() const {
  return *FSAP_10_Dwelling->SAP_10_Data();
}

TSAP_Data &TXML_SAP10_Import::DS() const {
  return *FSAP_10_Dwelling->SAP_Data();
}

// Having the database object is not enough: its lists must have been created as well.
bool TXML_SAP10_Import::ProductsLoaded() const {
  return FProductDatabasesSingle && FProductDatabasesSingle->PCDBListsCreated();
}

const TSapTablesContext &TXML_SAP10_Import::Tables() const {
  return FSAP_10_Dwelling->Tables();
}

// ---- Entry points ----

QString DecodeEpcXmlFile(const QByteArray &Bytes) {
  return DecodeFileText(Bytes);
}

// An empty Result means success; a failure leaves a text in it. The size is checked twice, first
// as the file system reports it and then on the bytes really read, since the file can change in
// between.
void TXML_SAP10_Import::Import_SAP10_XML(const QString &FileName, TSAP_10_Dwelling *Dwelling,
                                         QString &Result) {
  Result.clear();
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) {
    Result = QStringLiteral("Error, Exception : Cannot open file \"%1\". %2")
                 .arg(FileName, file.errorString());
    return;
  }
  // Not even read when it is too large; one byte past the limit shows a file that grew.
  TOutsideXmlCheck size = CheckOutsideXmlSize(file.size(), OutsideXmlEpcLimits);
  QByteArray bytes;
  if (size.Accepted()) {
    bytes = file.read(OutsideXmlEpcLimits.MaxSize + 1);
    size = CheckOutsideXmlSize(bytes.size(), OutsideXmlEpcLimits);
  }
  if (!size.Accepted()) {
    Result = QStringLiteral("Error, Exception : ") + size.Text();
    return;
  }
  Import_SAP10_XML_FromString(DecodeFileText(bytes), Dwelling, Result);
}

// The checks run from cheap to costly: limits first, then the parser, then the import. A failure
// in the first two returns before the dwelling is touched.
void TXML_SAP10_Import::Import_SAP10_XML_FromString(const QString &Xml, TSAP_10_Dwelling *Dwelling,
                                                    QString &Result) {
  Result.clear();
  // The limits of outside XML hold before any tree is built.
  if (const TOutsideXmlCheck check = CheckOutsideXml(Xml, true, OutsideXmlEpcLimits);
      !check.Accepted()) {
    Result = QStringLiteral("Error, Exception : ") + check.Text();
    return;
  }
  QDomDocument document;
  QString error;
  int line = 0, column = 0;
  // The argument true turns on namespace processing, which the element look-up needs to tell the
  // sections of the document apart.
  if (!document.setContent(Xml, true, &error, &line, &column)) {
    Result = QStringLiteral("Error, Exception : %1 (line %2, column %3)")
                 .arg(error)
                 .arg(line)
                 .arg(column);
    return;
  }
  Import(document, Dwelling, Result);
}

// Clears what an earlier document left in the reader, so one reader can be used for several
// documents, then checks the version and reads the sections.
void TXML_SAP10_Import::Import(const QDomDocument &Document, TSAP_10_Dwelling *Dwelling,
                               QString &Result) {
  Result.clear();
  FBuildingFaceSetToNorth = false;
  FTotalFloorArea = 0;
  FOpeningTypeRenameNeeded = false;
  FGHRSEnergySourceNode = QDomElement();
  FStorageWWHRSRecord = 0;
  // The value -2 marks that the document gave no hot-water-only boiler of its own.
  // ReadSectionSapProject replaces both values together when it finds the element.
  FOwnHotWaterOnlyBoiler = FOwnHotWaterOnlyBoilerFuel = -2;
  FOwnDocument = false;
  FSAP_10_Dwelling = Dwelling;
  if (!Dwelling) {
    Result = QStringLiteral("Error, Exception : no dwelling to read into");
    return;
  }
  const QDomElement root = Document.documentElement();
  // The section readers report a bad document by throwing, at any depth; the exception is turned
  // into the Result text here. A refused version takes the other way out, with the text already
  // set by CheckVersion.
  try {
    if (!CheckVersion(root, Result))
      return;
    ReadSapReport(root);
  } catch (const std::exception &e) {
    Result = QStringLiteral("Error, Exception : ") + QString::fromUtf8(e.what());
    // Nothing half read stays in the dwelling as if it had been read.
    Dwelling->Initialize();
  }
  // Lets go of the element kept from this document, so nothing of it is carried into the next
  // import.
  FGHRSEnergySourceNode = QDomElement();
  FSAP_10_Dwelling = nullptr;
}

// Gives the caller either a complete dwelling that it owns or a null pointer with the reason in
// Result, never a partly read dwelling.
std::unique_ptr<TSAP_10_Dwelling>
ReadSap10DwellingFromXml(const QString &Xml, const TSapTablesContext &Tables, QString &Result) {
  auto dwelling = std::make_unique<TSAP_10_Dwelling>(Tables);
  TXML_SAP10_Import reader;
  reader.Import_SAP10_XML_FromString(Xml, dwelling.get(), Result);
  if (!Result.isEmpty())
    return nullptr;
  return dwelling;
}

// ---- Elements and conversions ----

QDomElement TXML_SAP10_Import::ChildInNamespace(const QDomElement &Parent, const QString &Name,
                                                const QString &NameSpace) const {
  // A null parent gives a null child, so look-ups can be chained: a missing section shows up as
  // missing children instead of needing a test at each level.
  if (Parent.isNull())
    return QDomElement();
  // Looks at direct children and returns the first match. Names are compared without their prefix,
  // so the prefix a document chose does not matter.
  for (QDomElement c = Parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
    if (LocalName(c) != Name)
      continue;
    // An empty NameSpace accepts an element from any namespace. Otherwise the comparison ignores
    // case and uses the inherited namespace, so a child without one of its own matches through its
    // parent.
    if (NameSpace.isEmpty() || NamespaceOf(c).compare(NameSpace, Qt::CaseInsensitive) == 0)
      return c;
  }
  return QDomElement();
}

// Uses the namespace that CheckVersion settled on, so it gives meaningful results only from that
// point on.
QDomElement TXML_SAP10_Import::Child(const QDomElement &Parent, const QString &Name) const {
  return ChildInNamespace(Parent, Name, FNameSpace);
}

// For the own section, whose elements follow the namespace of their parent and not necessarily the
// one chosen by CheckVersion.
QDomElement TXML_SAP10_Import::ChildInParentNamespace(const QDomElement &Parent,
                                                      const QString &Name) const {
  return Parent.isNull() ? QDomElement() : ChildInNamespace(Parent, Name, NamespaceOf(Parent));
}

QString TXML_SAP10_Import::ReadNodeTextIn(const QDomElement &Parent, const QString &NameSpace,
                                          const QString &Name, bool Required) const {
  // This test comes before Required is looked at: with a null parent even a required element reads
  // as empty text. A caller that needs the parent has to test for it first.
  if (Parent.isNull())
    return QString();
  const QDomElement c = ChildInNamespace(Parent, Name, NameSpace);
  if (c.isNull()) {
    if (Required)
      throw EEpcXmlRead(QStringLiteral("Element %1 not found in %2").arg(Name, LocalName(Parent)));
    return QString();
  }
  // QDomElement::text joins the text of all nested elements, so without this test a structured
  // element would be read as one run-together value.
  if (!c.firstChildElement().isNull())
    throw EEpcXmlRead(QStringLiteral("Element %1 holds elements, not a value").arg(Name));
  return c.text();
}

QString TXML_SAP10_Import::ReadNodeText(const QDomElement &Parent, const QString &Name,
                                        bool Required) const {
  return ReadNodeTextIn(Parent, FNameSpace, Name, Required);
}

int TXML_SAP10_Import::FlagInt(const QDomElement &Parent, const QString &Name,
                               bool Required) const {
  return ValInt(ReadNodeText(Parent, Name, Required), true);
}

// Required decides only whether a missing element throws during the look-up. An optional one that
// is missing still sends empty text to the strict conversion.
int TXML_SAP10_Import::StrictInt(const QDomElement &Parent, const QString &Name,
                                 bool Required) const {
  return ParseStrictInt(ReadNodeText(Parent, Name, Required), Name);
}

double TXML_SAP10_Import::Real(const QDomElement &Parent, const QString &Name,
                               bool Required) const {
  return ValFloat(ReadNodeText(Parent, Name, Required));
}

bool TXML_SAP10_Import::True(const QDomElement &Parent, const QString &Name) const {
  return epcfields::IsXmlTrue(ReadNodeText(Parent, Name));
}

// Only "Y" or "y" counts as yes. A missing element gives false just as "N" does, so callers that
// must tell them apart test for the element separately.
bool TXML_SAP10_Import::Yes(const QDomElement &Parent, const QString &Name) const {
  return ReadNodeText(Parent, Name).toUpper() == u"Y";
}

int TXML_SAP10_Import::Truncated(const QDomElement &Parent, const QString &Name,
                                 int Fallback) const {
  return epcrd::TruncatedInteger(ReadNodeText(Parent, Name), Fallback);
}

// ---- The document ----

bool TXML_SAP10_Import::CheckVersion(const QDomElement &Root, QString &Result) {
  // Finds the version element and, on the way, sets FNameSpace for the rest of the import. Two
  // layouts are accepted: a Content element holding EPC-Data or SAP-EPC-Data, or the version
  // directly under the root.
  QDomElement data;
  const QDomElement content = ChildInNamespace(Root, u"Content"_qs, NamespaceOf(Root));
  if (!content.isNull()) {
    data = ChildInNamespace(content, u"EPC-Data"_qs, QString());
    if (data.isNull())
      data = ChildInNamespace(content, u"SAP-EPC-Data"_qs, QString());
  }
  QDomElement version;
  if (!data.isNull()) {
    // Child searches in FNameSpace, so it is set before each try. The first namespace that yields
    // a version ends the loop and stays in force.
    for (const char *ns : {"DCLG-SAP", "DCLG-HIP", "DCLG-SAP09"}) {
      FNameSpace = QString::fromLatin1(ns);
      version = Child(data, u"SAP-Version"_qs);
      if (!version.isNull())
        break;
    }
  } else {
    // With the namespace empty, Child accepts elements from any namespace in this layout.
    FNameSpace.clear();
    version = Child(Root, u"SAP-Version"_qs);
  }
  if (version.isNull()) {
    Result = u"XML file is not a valid SAP Dwelling"_qs;
    return false;
  }
  const QString text = version.text();
  // The text is compared as it stands, not as a number: "10.2" is accepted but "10.20" is refused.
  if (text != u"10.2" && text != u"10.3") {
    Result = Format("%s not supported. Only V10.2", text);
    return false;
  }
  // The dwelling is emptied only after the version has been accepted, so a refused document leaves
  // its contents alone. The values below are set after this call so that they are not cleared
  // again.
  D().Initialize();
  if (text == u"10.3")
    D10().SAP10_Version = SAP_10_3;
  // The product database revision beside the version, kept to be written back as read.
  const QDomElement header = version.parentNode().toElement();
  // The revision can go by either of two element names, looked for beside the version. If both are
  // missing, the stored revision is empty.
  QDomElement revision = Child(header, u"PCDF-Revision-Number"_qs);
  if (revision.isNull())
    revision = Child(header, u"BEDF-Revision-Number"_qs);
  D10().PCDFRevisionNumber = revision.text().trimmed();
  // A default for documents that do not say; ReadSectionSapProject overrides it when the own
  // section has Element-Areas-Are-Gross.
  D().ElementAreasAreGross = true;
  return true;
}

// Runs the section readers in a fixed order, because later ones use what earlier ones stored. The
// derived values come after the sections, and the own inputs come last so that they win.
void TXML_SAP10_Import::ReadSapReport(const QDomElement &Root) {
  const QDomElement header = Child(Root, u"Report-Header"_qs);
  ReadReportHeader(header);
  // Needs the report type that ReadReportHeader has just stored, as it decides whether the
  // reduced-data building parts are read from the own section.
  ReadSectionSapProject(Root);
  ReadPropertyAddress(header);

  const QDomElement assessment = Child(Root, u"Energy-Assessment"_qs);
  if (assessment.isNull())
    throw EEpcXmlRead(u"Element Energy-Assessment not found"_qs);
  const QDomElement addendum = Child(assessment, u"Addendum"_qs);
  QString addenda;
  // Puts a bar after every number, the last included: 3 and 7 are stored as "3|7|", and no addenda
  // as an empty string.
  for (QDomElement a = Child(addendum, u"Addendum-Number"_qs); !a.isNull();
       a = a.nextSiblingElement())
    addenda += a.text() + u'|';
  D().SetAS(AS_Addenda, addenda);
  // The ratings of the last calculation, through the writer's field table.
  if (TEnergyUse *use = D().EnergyUse()) {
    const QDomElement energyUse = Child(assessment, u"Energy-Use"_qs);
    for (const auto &row : EnergyUseFields()) {
      const QString text = ReadNodeText(energyUse, QString::fromLatin1(row.Element));
      // A rating missing from the document leaves its field as it was instead of overwriting it.
      if (!text.isEmpty())
        row.Read(*use, text);
    }
  }

  const QDomElement data = Child(Root, u"SAP10-Data"_qs);
  if (data.isNull())
    throw EEpcXmlRead(u"Element SAP10-Data not found"_qs);
  D().XMLSAPDataTypeInt = FlagInt(data, u"Data-Type"_qs, true);
  const QDomElement details = Child(data, u"SAP-Property-Details"_qs);
  if (details.isNull())
    throw EEpcXmlRead(u"Element SAP-Property-Details not found in SAP10-Data"_qs);

  ReadPropertyDetailsScalars(details);
  ReadFlatDetails(details);
  // This element is read in two halves, one before the special features and one after the
  // ventilation, so it is looked up once and kept. It may be missing; the readers then receive a
  // null element.
  const QDomElement source = Child(details, u"SAP-Energy-Source"_qs);
  ReadEnergySourceFirst(source);
  ReadSpecialFeatures(details);
  ReadPropertyDetailsAfterFeatures(details);

  const QDomElement heating = Child(details, u"SAP-Heating"_qs);
  if (heating.isNull())
    throw EEpcXmlRead(u"Element SAP-Heating not found in SAP-Property-Details"_qs);
  ReadShowerOutlets(heating);
  ReadSolarHeating(heating);
  ReadWaterHeatingFirst(heating);
  ReadSecondaryHeating(heating);
  ReadWaterHeatingSecond(heating);
  ReadSectionCommunityHeating(heating);
  ReadWWHRS(heating);
  ReadCylinder(heating);
  ReadMainHeatingDetails(heating);
  ReadCooling(details, heating);
  ReadOpeningTypes(details);
  ReadLighting(details);
  ReadBuildingParts(details);
  ReadVentilation(details);
  ReadEnergySourceSecond(source);

  // Derived values.
  D().SetHouseType(GetHouseTypeFromXMLCodes(D().getAI(AI_PropertyType),
                                            D().getAI(AI_rdSAPBuiltForm), D10().FlatLevel()));
  // Applied to the first main system and then to the second, if there is one, after all sections
  // that describe them have been read.
  SetHeatingSystemFromProduct(D());
  if (TSAP_10_Base_Dwelling *second = D().SecondMainHeatingSAP_10_Dwelling())
    SetHeatingSystemFromProduct(*second);
  // A system the document has no code for, before the hot water is derived from it.
  ReadOwnInputs(Root, {"Heating-System"});
  // Has to follow the early pass of ReadOwnInputs above, which may have changed the heating
  // system.
  DeriveHotWater();
  AdjustDatabaseBoiler();
  // Renaming waits until the opening types and the building parts have been read.
  if (FOpeningTypeRenameNeeded)
    D().UpdateOpeningTypeNames();
  // Compares two floating-point areas for exact equality, so both must have been read by now, and
  // a tiny difference counts as not the same.
  D10().LowestStoreyAreSameAsGroundFloor = DS().zFloorAreaV98[2] == D10().LowestStoreyArea;
  // Last: what the national elements could not carry, as it was entered.
  ReadOwnInputs(Root, {});
}

// Only limits the pass to the named elements, and an empty list lets all of them through.
// ReadSapReport calls it twice: early for Heating-System alone, then at the end for everything,
// Heating-System included.
void TXML_SAP10_Import::ReadOwnInputs(const QDomElement &Root, const QStringList &Only) {
  const QDomElement project = ChildInNamespace(Root, u"QEL-SAP-Project"_qs, NamespaceOf(Root));
  const QDomElement inputs = ChildInNamespace(project, u"Inputs"_qs, QString());
  if (inputs.isNull())
    return;
  // Walks one field table over one parent element and one system. An input missing from the
  // document leaves the value from the national elements in place, while one that is present but
  // empty is still handed to the row.
  const auto apply = [&](const QDomElement &Parent, auto Rows, TSAP_10_Base_Dwelling &Into) {
    for (const auto &row : Rows) {
      const QString name = QString::fromLatin1(row.Element);
      if (!Only.isEmpty() && !Only.contains(name))
        continue;
      if (!ChildInNamespace(Parent, name, QString()).isNull())
        row.Read(Into, ReadNodeTextIn(Parent, QString(), name, false));
    }
  };
  apply(inputs, OwnDwellingInputFields(), D());
  apply(ChildInNamespace(inputs, u"Main-Heating-1"_qs, QString()), OwnMainHeatingInputFields(),
        D());
  const QDomElement second = ChildInNamespace(inputs, u"Main-Heating-2"_qs, QString());
  // Inputs for a second system are applied only if the dwelling already has one by now; they do
  // not create it.
  if (TSAP_10_Base_Dwelling *system = D().SecondMainHeatingSAP_10_Dwelling(); system)
    apply(second, OwnMainHeatingInputFields(), *system);
}

// The header is mandatory. A missing header, reference number or date, or a date that cannot be
// read, throws and so ends the whole import.
void TXML_SAP10_Import::ReadReportHeader(const QDomElement &Header) {
  if (Header.isNull())
    throw EEpcXmlRead(u"Element Report-Header not found"_qs);
  D().EPCReferenceNumber = ReadNodeText(Header, u"RRN"_qs, true);
  const QString date = ReadNodeText(Header, u"Inspection-Date"_qs, true);
  const QStringList parts = date.split(u'-');
  bool okY = false, okM = false, okD = false;
  // Three numeric parts are not enough: day 30 of month 2 converts without trouble and is stopped
  // by isValid. If the text does not split into three parts, the ok flags stay false and it is
  // refused as well.
  const QDate d = parts.size() == 3
                      ? QDate(parts[0].toInt(&okY), parts[1].toInt(&okM), parts[2].toInt(&okD))
                      : QDate();
  if (!okY || !okM || !okD || !d.isValid())
    throw EEpcXmlRead(QStringLiteral("'%1' is not a valid date").arg(date));
  DS().ApplicationDate = EncodeDate(d.year(), d.month(), d.day());
  D().SetAI(AI_ReportType, StrictInt(Header, u"Report-Type"_qs));
  // The document counts languages from 1 and the dwelling from 0: 2 becomes 1, and any other
  // number becomes 0.
  D().EPCLanguage_id = StrictInt(Header, u"Language-Code"_qs) == 2 ? 1 : 0;
  D().SetAI(AI_TransactionType, StrictInt(Header, u"Transaction-Type"_qs));
  D().SetAB(AB_SellerCommissionReport, Yes(Header, u"Seller-Commission-Report"_qs));
  // Yes returns false for a missing element, so its absence has to be tested here to be refused.
  if (Child(Header, u"Seller-Commission-Report"_qs).isNull())
    throw EEpcXmlRead(u"Element Seller-Commission-Report not found in Report-Header"_qs);
  D().SetAI(AI_PropertyType, StrictInt(Header, u"Property-Type"_qs));
}

// Property must be there, but Address may be missing, in which case its lines are stored as empty
// text. Region, country and related party are children of the header, not of the property.
void TXML_SAP10_Import::ReadPropertyAddress(const QDomElement &Header) {
  const QDomElement property = Child(Header, u"Property"_qs);
  if (property.isNull())
    throw EEpcXmlRead(u"Element Property not found in Report-Header"_qs);
  D().UPRN = ReadNodeText(property, u"UPRN"_qs);
  const QDomElement address = Child(property, u"Address"_qs);
  auto &p = D().BuildingProjectStrs;
  p[0] = ReadNodeText(address, u"Address-Line-1"_qs);
  p[1] = ReadNodeText(address, u"Address-Line-2"_qs);
  p[2] = ReadNodeText(address, u"Address-Line-3"_qs);
  p[3] = ReadNodeText(address, u"Post-Town"_qs);
  p[5] = ReadNodeText(address, u"Postcode"_qs);

  // Looked up as optional, but the region must be there.
  D().LocationInCountry =
      ParseStrictInt(ReadNodeText(Header, u"Region-Code"_qs), u"Region-Code"_qs);
  const QString country = ReadNodeText(Header, u"Country-Code"_qs);
  // EAW and ENG are both taken as England. A code that is not in this chain leaves the country as
  // it was.
  if (country == u"EAW" || country == u"ENG")
    D().Country = id_England;
  else if (country == u"SCT")
    D().Country = id_Scotland;
  else if (country == u"NIR")
    D().Country = id_NortherIreland;
  else if (country == u"WLS")
    D().Country = id_Wales;

  const QString number = ReadNodeText(Child(Header, u"Related-Party-Disclosure"_qs),
                                      u"Related-Party-Disclosure-Number"_qs);
  // The list of disclosures is shared and loaded when it is found empty, so later imports can use
  // it without loading it again.
  TEpcExternalDefinitions &definitions = TEpcExternalDefinitions::Instance();
  if (definitions.XMLRelatedPartyDisclosureStrings.isEmpty())
    definitions.LoadRelatedPartyDisclosures();
  // Cleared first, so that a number not found in the list leaves no disclosure behind. If several
  // records carry the number, the last one stays.
  D().SetProjectAssessorCompanyRelatedPartDisclosure(QString());
  for (const QString &record : definitions.XMLRelatedPartyDisclosureStrings)
    if (GetField(record, u'|', 1) == number)
      D().SetProjectAssessorCompanyRelatedPartDisclosure(record);
}

// Reads the program's own section, which a document may lack; that is no error and leaves
// FOwnDocument false. Once the section exists, its Client element is required.
void TXML_SAP10_Import::ReadSectionSapProject(const QDomElement &Root) {
  const QDomElement project = ChildInNamespace(Root, u"QEL-SAP-Project"_qs, NamespaceOf(Root));
  if (project.isNull())
    return;
  FOwnDocument = true;
  TSAP_Data &s = DS();
  // Reads a value by name from any namespace, since the empty string passed on turns the namespace
  // test off.
  auto own = [&](const QDomElement &parent, const QString &name, bool required) {
    return ReadNodeTextIn(parent, QString(), name, required);
  };
  // Before the building parts, whose elements take it.
  if (!ChildInNamespace(project, u"Element-Areas-Are-Gross"_qs, QString()).isNull())
    D().ElementAreasAreGross = own(project, u"Element-Areas-Are-Gross"_qs, false).toUpper() == u"Y";
  D().SetAI(AI_FourthAndOtherPartyStorey,
            ValInt(own(project, u"FourthAndOtherPartyStory"_qs, false), false));
  // The element is tested first because Yes cannot tell a missing element from "N"; when missing,
  // the stored flag keeps its value.
  if (!Child(project, u"MEV_MVHRPartOfExhaustAirHeatPump"_qs).isNull())
    D().SetAB(AB_MEVPartOfExhaustAirHeatPump, Yes(project, u"MEV_MVHRPartOfExhaustAirHeatPump"_qs));
  s.OffPeakElecImmers = Yes(project, u"OffPeakElecImmers"_qs);
  const QString results = own(project, u"Calc-Results"_qs, false);
  // The results are handed over only when the hook is set and the dwelling has a calculation item;
  // otherwise they are dropped without an error.
  if (const auto &set = EpcXmlReadSeams().SetCalcResults; set && D10().CalcItem())
    set(D10().CalcItem(), results);

  const QDomElement client = ChildInParentNamespace(project, u"Client"_qs);
  if (client.isNull())
    throw EEpcXmlRead(u"Element Client not found in QEL-SAP-Project"_qs);
  auto &c = D().BuildingClient;
  c[0] = own(client, u"Client-Name"_qs, true);
  c[0] = own(client, u"Client-Company"_qs, true);
  const QDomElement address = ChildInParentNamespace(client, u"Client-Address"_qs);
  // A group such as the address, building or dimensions may be missing as a whole, but once it is
  // there the elements read from it are required. The same pattern is used for all three below.
  const bool hasAddress = !address.isNull();
  c[1] = own(address, u"Address-Line-1"_qs, hasAddress);
  c[2] = own(address, u"Address-Line-2"_qs, hasAddress);
  c[3] = own(address, u"Address-Line-3"_qs, hasAddress);
  c[4] = own(address, u"Post-Town"_qs, hasAddress);
  c[5] = own(address, u"Postcode"_qs, hasAddress);

  const QDomElement building = ChildInParentNamespace(project, u"Building"_qs);
  D().BuildingProjectRef = own(building, u"Plot-Reference"_qs, !building.isNull());
  D().PlotNumber = own(building, u"Site-Reference"_qs, !building.isNull());

  const QDomElement dims = ChildInParentNamespace(project, u"Dimensions"_qs);
  const bool hasDims = !dims.isNull();
  // Storeys 1 to 7 go to the same index in the arrays, and index 0 is not touched. Without a
  // Dimensions element the loop still runs and stores the conversion of empty text for every
  // storey.
  for (int i = 1; i <= 7; ++i) {
    s.zFloorAreaV98[i] = ValFloat(own(dims, Format("Area-%d", i), hasDims));
    s.zRoomHeightV98[i] = ValFloat(own(dims, Format("Average-Story-%d", i), hasDims));
    s.zVolumeV98[i] = ValFloat(own(dims, Format("Volume-%d", i), hasDims));
  }
  // The eighth storey has fields of its own outside the arrays. Its area and height are each
  // optional, even when Dimensions is present.
  if (hasDims) {
    if (!ChildInNamespace(dims, u"Area-8"_qs, QString()).isNull())
      D().SetAR(AR_ExtraStoreyFloorArea, ValFloat(own(dims, u"Area-8"_qs, false)));
    if (!ChildInNamespace(dims, u"Average-Story-8"_qs, QString()).isNull())
      D().SetAR(AR_ExtraStoreyRoomHeight, ValFloat(own(dims, u"Average-Story-8"_qs, false)));
  }

  // What the national elements cannot carry back.
  const QString storage = own(project, u"WWHRS-Storage-Record"_qs, false);
  FStorageWWHRSRecord = ValInt(storage, false);
  // The presence of the boiler element decides for both values: a fuel without a boiler is not
  // read, and both then keep the -2 set by Import.
  if (!ChildInNamespace(project, u"Hot-Water-Only-Boiler"_qs, QString()).isNull()) {
    FOwnHotWaterOnlyBoiler = ValInt(own(project, u"Hot-Water-Only-Boiler"_qs, false), true);
    FOwnHotWaterOnlyBoilerFuel =
        ValInt(own(project, u"Hot-Water-Only-Boiler-Fuel"_qs, false), true);
  }
  // The reduced-data building parts of the dwelling, which a report of type 3 has no place for;
  // a report of type 2 carries them in its own building parts.
  if (D().getAI(AI_ReportType) != 2) {
    // Takes every child of the group as a building part, whatever its name. A missing group gives
    // a null first child, and the loop does not run.
    const QDomElement parts = ChildInParentNamespace(project, u"RdSAP-Building-Parts"_qs);
    for (QDomElement p = parts.firstChildElement(); !p.isNull(); p = p.nextSiblingElement())
      ReadSectionRdSAPBuildingPart(p);
  }
}

// Reads into a dwelling the caller already has and returns the error text, empty on success. After
// an error the dwelling may be unchanged, if the document was refused early, or emptied, if
// reading failed part way.
QString ReadSap10DwellingXml(const QString &Xml, TSAP_10_Dwelling &Dwelling) {
  TXML_SAP10_Import reader;
  QString result;
  reader.Import_SAP10_XML_FromString(Xml, &Dwelling, result);
  return result;
}
