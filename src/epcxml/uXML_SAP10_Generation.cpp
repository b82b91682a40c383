/*
 * Writes one dwelling as an EPC XML document, line by line through the base class. Generate_10_XML
 * validates the dwelling, then WriteDocument clears what the last document left, sets the current
 * dwelling, writes the root tag, chooses the header section by country and joins the lines into
 * UTF-8. The header sections call the report, assessment and data sections in turn; these reach
 * the dwelling's data through accessors that need the current dwelling to be set. Elements go out
 * in call order, so reordering statements reorders the document. ProjectFileDwellingXml wraps all
 * this for project files and throws when a text cannot be carried.
 */
#include "uXML_SAP10_Generation.h"

#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "Sap_VarLookups.h"
#include "WyAppVerInfo.h"
#include "common.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uEpcXmlFields.h"
#include "uProductDatabasesSingle.h"
#include "uQelSingle.h"

#include <QRegularExpression>
#include <algorithm>
#include <exception>

// One instance for the whole program, built on the first call. The reference is mutable, so a
// change made through it is seen by every later caller.
TEpcXmlSeams &EpcXmlSeams() {
  static TEpcXmlSeams seams;
  return seams;
}

namespace {

// Stands in the document both for a dwelling without a reference number and for one whose number
// is to be hidden.
const QString BlankRRN = QStringLiteral("0000-0000-0000-0000-0000");

// Rounded by adding 0.49999 away from zero and truncating: an exact half goes toward zero.
int RoundAwayBelowHalf(double x) {
  // 2.5 becomes 2.99999 and truncates to 2, while 2.6 becomes 3.09999 and gives 3. For negative
  // values the sign is mirrored, so -2.5 gives -2.
  return int(x > 0 ? Trunc(x + 0.49999) : Trunc(x - 0.49999));
}

// Nearest integer, halves to even, never below 0.
int NonNegativeRating(double x) {
  // 64.5 gives 64, 65.5 gives 66, and -3.2 is raised to 0.
  const int64_t r = Round(x);
  return r < 0 ? 0 : int(r);
}

// Any version but SAP_10_3 is written as 10.2, so a further version would need its own case here.
QString VersionText(const TSAP_10_Data &Data) {
  return Data.SAP10_Version == SAP_10_3 ? QStringLiteral("10.3") : QStringLiteral("10.2");
}

// The loaded product database file's revision; without one, the revision the dwelling was read
// with, as read.
QString PcdbRevision(const TProductDatabasesSingle *Single, const TSAP_10_Data &Data) {
  // Three cases end in the dwelling's own revision: no database object, no file information, and
  // an empty revision number.
  const TDAT_FileInformation *inf = Single ? Single->PCDF10_Inf() : nullptr;
  const QString loaded = inf ? inf->RevisionNo() : QString();
  return loaded.isEmpty() ? Data.PCDFRevisionNumber : loaded;
}

// The Welsh house-type names carry their y-circumflex as a character reference, in the case it
// was typed in.
void ReplaceWelshHouseTypes(QString &Text) {
  static const char16_t *const names[] = {
      u"T\u0177 ar wah\u00e2n",
      u"T\u0177 p\u00e2r",
      u"T\u0177 canol teras",
      u"T\u0177 pen teras",
  };
  // A text without the letter in either case (nearly every document) holds none of the names.
  if (!Text.contains(QChar(0x0177)) && !Text.contains(QChar(0x0176)))
    return;
  // The match starts at the T, so the letter to replace is at the next position, and its case is
  // looked up before it is overwritten. Once replaced, the name no longer matches there, so the
  // search can go on one character further. The other accented letters of the names stay as they
  // are.
  for (const char16_t *name : names) {
    const QString n = QString::fromUtf16(name);
    for (qsizetype at = Text.indexOf(n, 0, Qt::CaseInsensitive); at >= 0;
         at = Text.indexOf(n, at + 1, Qt::CaseInsensitive))
      Text.replace(at + 1, 1,
                   Text[at + 1] == QChar(0x0176) ? QStringLiteral("&#374;")
                                                 : QStringLiteral("&#375;"));
  }
}

} // namespace

// The dwelling is not const because generating its document validates it, which may change it. The
// document is complete before the check for lost characters, and is thrown away if there were any,
// so a project file is not saved with text silently shortened.
QString ProjectFileDwellingXml(TSAP_10_Dwelling &Dwelling) {
  TXML_SAP10_Generation writer;
  const int scheme = GetAccreditationSchemeID(QelSettings().Assessor.AssessorSchemeName);
  // HideRRN is false so that the dwelling keeps its reference number in the project file.
  const QByteArray xml = writer.Generate_10_XML(-1, EpcDevelopment, true, true, false, false, false,
                                                scheme, QString(), &Dwelling);
  if (writer.UncarriedTexts().isEmpty())
    return QString::fromUtf8(xml);
  // Names the first offending character of each value with its element. Repeats are removed, since
  // the same text can be written under one element name in several places.
  QStringList where;
  for (const auto &t : writer.UncarriedTexts())
    where << QStringLiteral("%1 in %2").arg(XmlUncarriedCharacter(t.Value), t.Element);
  where.removeDuplicates();
  throw EEpcXmlUncarriedText(
      QStringLiteral("the dwelling \"%1\" holds %2, which its EPC XML cannot carry; retype "
                     "that text without it")
          .arg(Dwelling.BuildingDescription, where.join(QStringLiteral(", ")))
          .toStdString());
}

TXML_SAP10_Generation::TXML_SAP10_Generation()
    : FProductDatabasesSingle(TSingleton::Create<TProductDatabasesSingle>()) {}

TXML_SAP10_Generation::~TXML_SAP10_Generation() {
  // Gives back what the constructor obtained. The base class forbids copying, so one writer
  // releases it just once.
  if (FProductDatabasesSingle)
    FProductDatabasesSingle->Free();
}

// Scotland gets 10.2 whatever version the dwelling holds, in step with the fixed texts of
// WriteSectionHeaderScotland; the two must change together.
TSAP10_Version TXML_SAP10_Generation::WrittenVersion() const {
  return D().Country == id_Scotland ? SAP_10_2 : D10().SAP10_Version;
}

// Needs a current dwelling: WriteDocument sets it before any section runs, and neither this nor DS
// tests the pointer.
TSAP_10_Data &TXML_SAP10_Generation::D10() const {
  return *FCurrentSAP_10_Dwelling->SAP_10_Data();
}

TSAP_Data &TXML_SAP10_Generation::DS() const {
  return *FCurrentSAP_10_Dwelling->SAP_Data();
}

QByteArray TXML_SAP10_Generation::Generate_10_XML(
    int EPC_DB_id, TEPC_API_Selection aEPC_API_Selection, bool IncludeEPCPDF,
    bool IncludeInputDataPDF, bool IsDraftEPC, bool HideRRN, bool OverrideSchemaAndAssessor,
    int LocalAcreditationSchemeID, const QString &LongAddress, TSAP_10_Dwelling *aSAP_10_Dwelling) {
  // Validation may change the dwelling (a stale result is cleared), and the document shows
  // the dwelling as it is afterwards; findings do not stop the writer.
  {
    TSingletonRef<TAnomaliesSingle> anomalies;
    // The findings shown (the card's lights, the limiting values) stay those of the dwelling
    // they belong to: after another dwelling's run that dwelling is validated again.
    TSAP_10_Dwelling *shown = anomalies->SAP_10_Dwelling();
    // The destructor does the restoring, so the earlier dwelling is put back even when Validate
    // throws. It is declared after the anomalies reference and is therefore destroyed first, while
    // that reference is still held.
    struct TShowAgain {
      TAnomaliesSingle &Anomalies;
      TSAP_10_Dwelling *Shown, *Written;
      ~TShowAgain() {
        Anomalies.SetSAP_10_Dwelling(Shown);
        // Nothing is run again when no dwelling was shown, or when the written one is the shown
        // one, whose findings are then already those of the run just made.
        if (Shown && Shown != Written) {
          // A destructor is noexcept by default, so an exception leaving it would end the program.
          try {
            Anomalies.Validate();
          } catch (const std::exception &) {
            // The shown dwelling's own run reports its failure where it is shown.
          }
        }
      }
    } showAgain{*anomalies, shown, aSAP_10_Dwelling};
    anomalies->SetSAP_10_Dwelling(aSAP_10_Dwelling);
    anomalies->Validate();
  }
  // Stands outside the block, so the shown dwelling is restored and validated again before the
  // first line is written.
  return WriteDocument(HideRRN, aSAP_10_Dwelling);
}

QByteArray TXML_SAP10_Generation::WriteDocument(bool HideRRN, TSAP_10_Dwelling *aSAP_10_Dwelling) {
  // One writer can produce several documents. Without these resets, lines, lost texts and the
  // openings count of the previous one would carry over.
  FXML.clear();
  FUncarried.clear();
  FSapOpeningsCount = 0;
  FCurrentSAP_10_Dwelling = aSAP_10_Dwelling;

  // Stored in the dwelling itself and not just in the document, so the caller's object holds the
  // blank number afterwards.
  if (HideRRN)
    D().EPCReferenceNumber = BlankRRN;

  const QString host = QString::fromLatin1(EpcRegisterSchemaHost);
  const QString ns = host + QStringLiteral("/xsd/sap");
  const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
  // Every document is UTF-8 and says so, the Scottish one included.
  FXML.append(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  // The two root tags differ in attribute order and in the schema location, which is a relative
  // path for Northern Ireland and starts with the register host elsewhere.
  if (D().Country == id_NortherIreland)
    FXML.append(QStringLiteral("<SAP-Report xmlns=\"%1\" xmlns:xsi=\"%2\" xsi:schemaLocation=\"%1 "
                               "../SAP-Schema-NI-18.0.0/SAP/Templates/SAP-Report.xsd\">")
                    .arg(ns, xsi));
  else
    FXML.append(QStringLiteral("<SAP-Report xmlns:xsi=\"%1\" xmlns=\"%2\" xsi:schemaLocation=\"%2 "
                               "%3/xsd/SAP/Templates/SAP-Report.xsd\">")
                    .arg(xsi, ns, host));

  if (D().Country == id_Scotland)
    WriteSectionHeaderScotland();
  else
    WriteSectionHeader();
  // Common to all countries and written as the last child of the root, after the national
  // sections.
  WriteSectionQelProject();
  Close(u"SAP-Report"_qs);

  // Every line ended by CR LF, in one allocation.
  qsizetype size = 0;
  for (const QString &line : FXML)
    size += line.size() + 2;
  QString text(size, Qt::Uninitialized);
  QChar *out = text.data();
  for (const QString &line : FXML) {
    out = std::copy(line.begin(), line.end(), out);
    *out++ = u'\r';
    *out++ = u'\n';
  }
  // Has to run on the finished text: inside a value, XmlEscape would turn the "&" of the character
  // reference into "&amp;" and the reference would be lost.
  ReplaceWelshHouseTypes(text);
  return text.toUtf8();
}

void TXML_SAP10_Generation::WriteSectionHeader() {
  const TSAP_10_Data &d10 = D10();
  const bool ni = D().Country == id_NortherIreland;
  const QString version = VersionText(d10);
  // The two schema texts are not formed alike, one a bare number and the other with a name in
  // front, so they cannot be built from the version text.
  if (!ni)
    Element(u"Schema-Version-Original"_qs, d10.SAP10_Version == SAP_10_3
                                               ? QStringLiteral("19.2.0")
                                               : QStringLiteral("SAP-Schema-19.0.0"));
  Element(u"SAP-Version"_qs, version);
  if (!ni)
    Element(u"SAP-Data-Version"_qs, version);
  Element(ni ? u"BEDF-Revision-Number"_qs : u"PCDF-Revision-Number"_qs,
          PcdbRevision(FProductDatabasesSingle, d10));
  Element(u"Calculation-Software-Name"_qs, Format("BRE SAP %s", version));
  Element(u"Calculation-Software-Version"_qs, u"1.0.1-alpha"_qs);
  const TVersionInfo info(nullptr, ProgramFileName(), ProgramVersionBlock());
  Element(u"User-Interface-Name"_qs, info.GetByIndex(8));
  Element(u"User-Interface-Version"_qs, info.GetByIndex(3));
  WriteSectionReportHeader();
  WriteSectionEnergyAssessment();
  WriteSectionSAP10Data();
  WriteSectionInsuranceDetails();
  Element(u"ExternalDefinitions-Revision-Number"_qs,
          QelSettings().Assessor.ExternalDefinitionsRevisionNumber);
}

// The versions are fixed texts here, so a dwelling set to 10.3 is still written as 10.2.
void TXML_SAP10_Generation::WriteSectionHeaderScotland() {
  Element(u"Schema-Version-Original"_qs, u"SAP-Schema-19.0.0"_qs);
  Element(u"SAP-Version"_qs, u"10.2"_qs);
  Element(u"SAP-Data-Version"_qs, u"10.2"_qs);
  Element(u"PCDF-Revision-Number"_qs, PcdbRevision(FProductDatabasesSingle, D10()));
  Element(u"Calculation-Software-Name"_qs, u"BRE SAP 10.2"_qs);
  Element(u"Calculation-Software-Version"_qs, u"1.0.1-alpha"_qs);
  const TVersionInfo info(nullptr, ProgramFileName(), ProgramVersionBlock());
  Element(u"User-Interface-Name"_qs, info.GetByIndex(8));
  Element(u"User-Interface-Version"_qs, info.GetByIndex(3));
  WriteSectionReportHeader();
  WriteSectionEnergyAssessment();
  WriteSectionSAP10Data();
  // The element stays in place but empty: the assessor's insurance details do not go into a
  // Scottish document.
  WriteEmptyElement(QString(), u"Insurance-Details"_qs);
  Element(u"ExternalDefinitions-Revision-Number"_qs,
          QelSettings().Assessor.ExternalDefinitionsRevisionNumber);
}

void TXML_SAP10_Generation::WriteSectionInsuranceDetails() {
  const TAssessorRecord &a = QelSettings().Assessor;
  Open(u"Insurance-Details"_qs);
  Element(u"Insurer"_qs, a.zAssessorInsuranceCompany);
  Element(u"Policy-No"_qs, a.zAssessorInsurancePolicyNumber);
  Element(u"Effective-Date"_qs, XmlDate(a.AssessorInsurancePolicyEffectiveDate));
  Element(u"Expiry-Date"_qs, XmlDate(a.AssessorInsurancePolicyExpiryDate));
  // A limit of blanks only counts as missing. Without this test it would become an empty element
  // instead of "0.0".
  const QString limit = a.zAssessorInsurancePolicyPIlimit.trimmed();
  Element(u"PI-Limit"_qs, limit.isEmpty() ? u"0.0"_qs : limit);
  Close(u"Insurance-Details"_qs);
}

void TXML_SAP10_Generation::WriteSectionReportHeader() {
  TSAP_10_Dwelling &d = D();
  const TAssessorRecord &a = QelSettings().Assessor;
  const bool ni = d.Country == id_NortherIreland;
  // Taken once, so the completion and registration dates agree even when midnight passes during
  // the run.
  const QString today = XmlDate(Date());

  Open(u"Report-Header"_qs);
  Element(u"RRN"_qs, d.EPCReferenceNumber.isEmpty() ? BlankRRN : d.EPCReferenceNumber);
  Element(u"Inspection-Date"_qs, XmlDate(DS().ApplicationDate));
  Element(u"Report-Type"_qs, u"3"_qs);
  Element(u"Completion-Date"_qs, today);
  Element(u"Registration-Date"_qs, today);
  Element(u"Status"_qs, u"entered"_qs);
  Element(u"Language-Code"_qs, d.EPCLanguage_id > 0 ? 2 : 1);
  // Tenure has the same value for all countries but not the same place: it precedes
  // Transaction-Type in general and follows it for Northern Ireland, where Restricted-Access comes
  // first. The two tests on ni therefore cannot be merged.
  if (ni)
    Element(u"Restricted-Access"_qs, u"0"_qs);
  else
    Element(u"Tenure"_qs, u"ND"_qs);
  // The limit is strict: a data type of 4 gives 6, and 5 gives 1.
  Element(u"Transaction-Type"_qs, d.XMLSAPDataTypeInt > 4 ? 1 : 6);
  if (ni)
    Element(u"Tenure"_qs, u"ND"_qs);
  Element(u"Seller-Commission-Report"_qs, XmlYesNo(d.getAB(AB_SellerCommissionReport)));
  Element(u"Property-Type"_qs, d.getAI(AI_PropertyType));

  Open(u"Home-Inspector"_qs);
  Element(u"E-Mail"_qs, a.AssessorCompanyEmail);
  Element(u"Name"_qs, Format("%s %s %s %s", a.AssessorPrefix, a.AssessorFirstName,
                             a.AssessorLastName, a.AssessorSuffix)
                          .trimmed());
  Element(u"Notify-Lodgement"_qs, u"Y"_qs);
  Open(u"Contact-Address"_qs);
  Element(u"Address-Line-1"_qs, a.AssessorCompanyAddress1);
  if (!a.AssessorCompanyAddress2.isEmpty())
    Element(u"Address-Line-2"_qs, a.AssessorCompanyAddress2);
  if (!a.AssessorCompanyAddress3.isEmpty())
    Element(u"Address-Line-3"_qs, a.AssessorCompanyAddress3);
  Element(u"Post-Town"_qs, a.AssessorCompanyAddress4);
  Element(u"Postcode"_qs, a.AssessorCompanyPostcode.toUpper());
  Close(u"Contact-Address"_qs);
  Element(u"Web-Site"_qs, a.AssessorCompanyURL);
  Element(u"Fax"_qs, a.AssessorCompanyFax);
  Element(u"Telephone"_qs, a.AssessorCompanyPhone);
  Element(u"Company-Name"_qs, a.AssessorCompanyName);
  Element(u"Scheme-Name"_qs, a.AssessorSchemeName);
  Element(u"Scheme-Web-Site"_qs, a.AssessorCertificationSchemeURL);
  Open(u"Identification-Number"_qs);
  Element(u"Certificate-Number"_qs, a.AssessorAccreditationNumber);
  Close(u"Identification-Number"_qs);
  Close(u"Home-Inspector"_qs);

  Open(u"Property"_qs);
  Open(u"Address"_qs);
  // The town is at index 3 and the postcode at index 5; index 4 is not written here.
  const auto &p = d.BuildingProjectStrs;
  Element(u"Address-Line-1"_qs, p[0]);
  if (!p[1].isEmpty())
    Element(u"Address-Line-2"_qs, p[1]);
  if (!p[2].isEmpty())
    Element(u"Address-Line-3"_qs, p[2]);
  Element(u"Post-Town"_qs, p[3]);
  Element(u"Postcode"_qs, p[5].toUpper());
  Close(u"Address"_qs);
  // A number containing "NPRN-" is treated like a missing one, and both give the all-zero UPRN.
  const bool noUprn = d.UPRN.isEmpty() || d.UPRN.contains(u"NPRN-");
  Element(u"UPRN"_qs, noUprn ? u"UPRN-0000000000"_qs : d.UPRN);
  Close(u"Property"_qs);

  Element(u"Region-Code"_qs, int(d.LocationInCountry));
  QString country;
  switch (d.Country) {
  case id_England:
    country = u"ENG"_qs;
    break;
  case id_Scotland:
    country = u"SCT"_qs;
    break;
  case id_NortherIreland:
    country = u"NIR"_qs;
    break;
  case id_Wales:
    country = u"WLS"_qs;
    break;
  default:
    country = u"EAW"_qs;
  }
  Element(u"Country-Code"_qs, country);

  Open(u"Related-Party-Disclosure"_qs);
  const QString first =
      GetField(d.ProjectAssessorCompanyRelatedPartDisclosure(), u'|', 1).trimmed();
  // At most nine digits are accepted, so the largest value, 999999999, fits an int. Signs,
  // letters, longer numbers and an empty field give -1, and the test for values below 1 turns 0
  // into -1 as well.
  static const QRegularExpression wholeNumber(u"^[0-9]{1,9}$"_qs);
  int code = wholeNumber.match(first).hasMatch() ? first.toInt() : -1;
  if (code < 1)
    code = -1;
  Element(u"Related-Party-Disclosure-Number"_qs, code);
  Close(u"Related-Party-Disclosure"_qs);
  Close(u"Report-Header"_qs);
}

void TXML_SAP10_Generation::WriteSectionEnergyAssessment() {
  Open(u"Energy-Assessment"_qs);
  // The same source as Inspection-Date in the report header, so the two dates agree.
  Element(u"Assessment-Date"_qs, XmlDate(DS().ApplicationDate));
  WritePropertySummary();
  WriteEnergyUse();
  WriteSuggestedImprovements();
  WriteLZCEnergySources();
  Close(u"Energy-Assessment"_qs);
}

void TXML_SAP10_Generation::WritePropertySummary() {
  const TSAP_Data &s = DS();
  const bool welsh = D().EPCLanguage_id == 1;
  static const char *const rows[10] = {"Walls",
                                       "Roof",
                                       "Floor",
                                       "Windows",
                                       "Main-Heating",
                                       "Main-Heating-Controls",
                                       "Secondary-Heating",
                                       "Hot-Water",
                                       "Lighting",
                                       "Air-Tightness"};
  // One index reads three parallel columns: the description from column 2 and the two star ratings
  // from columns 3 and 4.
  auto row = [&](const char *name, int i) {
    const QString element = QString::fromLatin1(name);
    Open(element);
    Element(u"Description"_qs, RecordStringToCommaList(s.Page3TableCol2Strs[i], welsh ? 1 : 0));
    Element(u"Energy-Efficiency-Rating"_qs, StarTextToRating(s.Page3TableCol3Strs[i]));
    Element(u"Environmental-Efficiency-Rating"_qs, StarTextToRating(s.Page3TableCol4Strs[i]));
    Close(element);
  };
  // Entries 10 and 11 belong to a second main heating system, and a filled environmental rating at
  // 10 is the sign that there is one.
  const bool secondMain = !s.Page3TableCol4Strs[10].isEmpty();
  Open(u"Property-Summary"_qs);
  // The second system's rows go directly after the first's, so elements of one name stay together:
  // indexes 4, 10, 5, 11 and then 6 onwards. The second controls row is written only when its
  // description differs from the first.
  for (int i = 0; i < 10; ++i) {
    row(rows[i], i);
    if (secondMain && i == 4)
      row("Main-Heating", 10);
    if (secondMain && i == 5 && s.Page3TableCol2Strs[11] != s.Page3TableCol2Strs[5])
      row("Main-Heating-Controls", 11);
  }
  BoolElement(u"Has-Fixed-Air-Conditioning"_qs, s.DwellingHasFixedAirConditioning);
  BoolElement(u"Has-Hot-Water-Cylinder"_qs, s.EPCHasHotWaterTank);
  BoolElement(u"Has-Heated-Separate-Conservatory"_qs, s.SeparatedConservatoryWithFixedHeater);
  Element(u"Dwelling-Type"_qs, welsh ? WelshHouseType(D().HouseType()) : D().HouseType());
  Element(u"Total-Floor-Area"_qs, RoundAwayBelowHalf(s.TotalFloorArea()));
  // Outside Northern Ireland the share is the complement of the single-glazed one: 12.3
  // single-glazed leaves 87.7, written as 88.
  if (D().Country == id_NortherIreland)
    Element(u"Is-Zero-Carbon-Home"_qs, u"false"_qs);
  else
    Element(u"Multiple-Glazed-Percentage"_qs,
            RoundAwayBelowHalf(100 - s.WindowsPercentSingleGlazed));
  Close(u"Property-Summary"_qs);
}

void TXML_SAP10_Generation::WriteEnergyUse() {
  Open(u"Energy-Use"_qs);
  switch (D().Country) {
  case id_England:
  case id_Wales:
    Element(u"Energy-Rating-Average"_qs, u"60"_qs);
    break;
  case id_Scotland:
    Element(u"Energy-Rating-Average"_qs, u"61"_qs);
    break;
  case id_NortherIreland:
    Element(u"Energy-Rating-Average"_qs, u"57"_qs);
    break;
  // A dwelling of any other country gets no average element.
  default:
    break;
  }
  // Stands in when the dwelling has no energy results, so that the section still holds every row
  // of the table.
  static const TEnergyUse blank;
  const TEnergyUse &e = D().EnergyUse() ? *D().EnergyUse() : blank;
  for (const auto &row : EnergyUseFields())
    Element(QString::fromLatin1(row.Element), row.Write(e));
  Close(u"Energy-Use"_qs);
}

void TXML_SAP10_Generation::WriteSuggestedImprovements() {
  const TSAP_Data &s = DS();
  const struct {
    bool Flag;
    int Number;
    const char *Type;
    double Saving, SAPValue, EIValue;
  } improvements[] = {
      {s.LEL_UsefullImprovement_101, 35, "E", s.AnnualCostSaving_101, s.ImprovedSAPValue_101,
       s.ImprovedEIValue_101},
      {s.SolarWaterHeatingUsefullImprovement_102, 19, "N", s.AnnualCostSaving_102,
       s.ImprovedSAPValue_102, s.ImprovedEIValue_102},
      {s.PhotovoltaicsUsefullImprovement_103, 34, "U", s.AnnualCostSaving_103,
       s.ImprovedSAPValue_103, s.ImprovedEIValue_103},
      {s.WindTurbineUsefullImprovement_104, 44, "V2", s.AnnualCostSaving_104,
       s.ImprovedSAPValue_104, s.ImprovedEIValue_104},
  };
  // Counts the improvements written and also tells whether the section is open. With only the
  // second and fourth flagged, they are numbered 1 and 2.
  int sequence = 0;
  for (const auto &i : improvements) {
    if (!i.Flag)
      continue;
    // Tested before the sequence is raised below, so the section opens at the first flagged
    // improvement only. With none flagged, neither its opening nor its closing tag is written.
    if (sequence == 0)
      Open(u"Suggested-Improvements"_qs);
    Open(u"Improvement"_qs);
    Element(u"Sequence"_qs, ++sequence);
    Element(u"Improvement-Category"_qs, u"5"_qs);
    Element(u"Green-Deal-Category"_qs, u"NI"_qs);
    Element(u"Improvement-Type"_qs, QString::fromLatin1(i.Type));
    Open(u"Improvement-Details"_qs);
    Element(u"Improvement-Number"_qs, i.Number);
    Close(u"Improvement-Details"_qs);
    Element(u"Typical-Saving"_qs, i.Saving, 0);
    // The empty text makes this an empty element, which keeps its place between the saving and the
    // ratings.
    Element(u"Indicative-Cost"_qs, QString());
    Element(u"Energy-Performance-Rating"_qs, NonNegativeRating(i.SAPValue));
    Element(u"Environmental-Impact-Rating"_qs, NonNegativeRating(i.EIValue));
    Close(u"Improvement"_qs);
  }
  if (sequence > 0)
    Close(u"Suggested-Improvements"_qs);
}

void TXML_SAP10_Generation::WriteLZCEnergySources() {
  // A working copy, because the loop ends only as TakeField shortens it entry by entry.
  QString rest = DS().zLowOrZeroCarbonEnergySources;
  if (rest.trimmed().isEmpty())
    return;
  Open(u"LZC-Energy-Sources"_qs);
  while (!rest.trimmed().isEmpty()) {
    // The separator is given by its code, U+00AC, which does not depend on the encoding of the
    // source. The second argument is fixed at 0, while WritePropertySummary passes 1 for a Welsh
    // document.
    const QString entry = RecordStringToCommaList(TakeField(rest, QChar(0x00AC)), 0);
    Element(u"LZC-Energy-Source"_qs, GetField(entry, u'^', 2));
  }
  Close(u"LZC-Energy-Sources"_qs);
}
