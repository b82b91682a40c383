/*
 * Reads two vocabularies from one definitions file, the related-party disclosures and the
 * recommendation texts, and answers lookups for the latter. Each has its own load method and its
 * own loaded flag, and each load opens, checks and parses the file for itself. Both catch their
 * exceptions, so a caller learns of a failure only from the flag, which stays false and lets a
 * later call try again. Texts maps a country group and a number to the member strings;
 * ReadRecommendation writes through that map and Text reads through it. The lookups never start a
 * load, so LoadEPCRecommendationsXML has to run first.
 */
#include "uEpcExternalDefinitions.h"

#include "uOutsideXml.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <stdexcept>

namespace {

const char *const ExternalDefinitionsFileName = "ExternalDefinitions.xml";

// Every failure is thrown as a runtime_error, which the two load methods catch. The size is tested
// before reading and the content before parsing, so the parser only gets bytes that passed both.
QDomDocument OpenDefinitions(const QString &FileName) {
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("cannot open the external definitions");
  // The file comes from the shared folder: it passes the limits of outside XML first.
  if (!CheckOutsideXmlSize(file.size()).Accepted())
    throw std::runtime_error("the external definitions are too large");
  // Reading stops one byte past the limit. This bounds the memory even if the file grows after the
  // size test, and an overlong file yields more than OutsideXmlMaxSize bytes instead of being cut
  // to a length that looks allowed.
  const QByteArray bytes = file.read(OutsideXmlMaxSize + 1);
  if (const TOutsideXmlCheck check = CheckOutsideXml(bytes); !check.Accepted())
    throw std::runtime_error("the external definitions are not accepted: " +
                             check.Text().toStdString());
  QDomDocument doc;
  if (!doc.setContent(bytes))
    throw std::runtime_error("the external definitions are not well-formed");
  return doc;
}

// Turns a missing element into a failed load; otherwise its text would read as empty and give a
// disclosure line without a code or an English text.
QDomElement RequiredChild(const QDomElement &Parent, const QString &Name) {
  const QDomElement child = Parent.firstChildElement(Name);
  if (child.isNull())
    throw std::runtime_error("a required element of the external definitions is missing");
  return child;
}

} // namespace

// The lines have the same three parts as those built from the file, so users of the list can treat
// both alike.
const QStringList &BuiltInRelatedPartyDisclosures() {
  static const QStringList lines = {
      u"1|No related party|Dim parti perthnasol"_qs,
      u"2|Relative of homeowner or occupier of the property|Perthynas i berchennog y cartref neu ddeiliad yr eiddo"_qs,
      u"3|Residing at the property|Yn byw yn yr eiddo"_qs,
      u"4|Financial interest in the property|Buddiant ariannol yn yr eiddo"_qs,
      u"5|Owner or Director of the organisation dealing with the property transaction|Perchennog neu Gyfarwyddwr y corff sy\u2019n delio \u00e2\u2019r trafodyn eiddo"_qs,
      u"6|Employed by the professional dealing with the property transaction|Wedi\u2019i gyflogi gan y person proffesiynol sy\u2019n delio \u00e2\u2019r trafodyn eiddo"_qs,
      u"7|Relative of the professional dealing with the property transaction|Perthynas i\u2019r person proffesiynol sy\u2019n delio \u00e2\u2019r trafodyn eiddo"_qs,
  };
  return lines;
}

TEpcExternalDefinitions::TEpcExternalDefinitions(const QString &FileName) : FFileName(FileName) {}

TEpcExternalDefinitions &TEpcExternalDefinitions::Instance() {
  static TEpcExternalDefinitions definitions;
  return definitions;
}

// Worked out at each load and not in the constructor, so a name given later through SetFileName
// still counts.
QString TEpcExternalDefinitions::ResolvedFileName() const {
  if (!FFileName.isEmpty())
    return FFileName;
  return TQelFilenames::JoinPath(TQelFilenames::SharedDirectory(), ExternalDefinitionsFileName);
}

void TEpcExternalDefinitions::LoadRelatedPartyDisclosures() {
  if (zLoadXMLRelatedPartyDisclosureXMLLoaded)
    return;
  // A failed earlier call leaves the built-in lines in the list; without this the next try would
  // add the file's lines after them.
  XMLRelatedPartyDisclosureStrings.clear();
  try {
    const QDomDocument doc = OpenDefinitions(ResolvedFileName());
    const QDomElement root = doc.documentElement();
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
      if (e.tagName() == u"Revision-Number") {
        QelSettings().Assessor.ExternalDefinitionsRevisionNumber = e.text();
      } else if (e.tagName() == u"Related-Party-Disclosure") {
        const QString code = RequiredChild(e, u"Disclosure-Code"_qs).text();
        const QDomElement english = RequiredChild(e, u"Disclosure-Text"_qs);
        // The Welsh text is found by position, as the element right after the first
        // Disclosure-Text. Code 1 with "No related party" and "Dim parti perthnasol" becomes "1|No
        // related party|Dim parti perthnasol".
        const QDomElement welsh = english.nextSiblingElement();
        if (welsh.isNull())
          throw std::runtime_error("a disclosure has no Welsh text");
        XMLRelatedPartyDisclosureStrings.append(code + u'|' + english.text() + u'|' + welsh.text());
      }
    }
    // Set last, so an exception anywhere above leaves it false.
    zLoadXMLRelatedPartyDisclosureXMLLoaded = true;
  } catch (const std::exception &) {
    // No message: the built-in list serves until the file can be read.
    XMLRelatedPartyDisclosureStrings.append(BuiltInRelatedPartyDisclosures());
  }
}

// Gives pointers to the member strings, not copies, so that one table serves both filling and
// lookup. Groups other than EAW have one language: their text sits in the English slots and the
// Welsh slots are null. For "NIR" and 34 the result is Rec34TitleNIR, null, Rec34TextNIR, null.
TEpcExternalDefinitions::TRecTexts TEpcExternalDefinitions::Texts(const QString &Group,
                                                                  int Number) {
  const bool eaw = Group == u"EAW";
  const bool nir = Group == u"NIR";
  // All eight parameters have the same type, so the compiler would not notice two swapped
  // arguments in the calls below; the texts would simply land under the wrong language or country.
  auto pick = [&](QString &titleEng, QString &titleWelsh, QString &textEng, QString &textWelsh,
                  QString &titleNir, QString &textNir, QString &titleSct,
                  QString &textSct) -> TRecTexts {
    if (eaw)
      return {&titleEng, &titleWelsh, &textEng, &textWelsh};
    if (nir)
      return {&titleNir, nullptr, &textNir, nullptr};
    return {&titleSct, nullptr, &textSct, nullptr};
  };
  switch (Number) {
  case 19:
    return pick(Rec19TitleEng, Rec19TitleWelsh, Rec19TextEng, Rec19TextWelsh, Rec19TitleNIR,
                Rec19TextNIR, Rec19TitleSCT, Rec19TextSCT);
  case 34:
    return pick(Rec34TitleEng, Rec34TitleWelsh, Rec34TextEng, Rec34TextWelsh, Rec34TitleNIR,
                Rec34TextNIR, Rec34TitleSCT, Rec34TextSCT);
  case 35:
    return pick(Rec35TitleEng, Rec35TitleWelsh, Rec35TextEng, Rec35TextWelsh, Rec35TitleNIR,
                Rec35TextNIR, Rec35TitleSCT, Rec35TextSCT);
  // Stands for 44. Both callers pass only 19, 34, 35 or 44, so no other number arrives here.
  default:
    return pick(Rec44TitleEng, Rec44TitleWelsh, Rec44TextEng, Rec44TextWelsh, Rec44TitleNIR,
                Rec44TextNIR, Rec44TitleSCT, Rec44TextSCT);
  }
}

void TEpcExternalDefinitions::ReadRecommendation(const QDomElement &Root, const QString &Group,
                                                 int Number) {
  const TRecTexts texts = Texts(Group, Number);
  // Clearing first means that a recommendation the file does not contain ends up empty and does
  // not keep an earlier text. The null Welsh slots are skipped.
  for (QString *t : {texts.TitleEng, texts.TitleWelsh, texts.TextEng, texts.TextWelsh})
    if (t)
      t->clear();
  const bool bothLanguages = Group == u"EAW";
  // One element and, for England and Wales, its other-language sibling, each into the text of
  // its language.
  auto take = [&](const QDomElement &First, QString *English, QString *Welsh) {
    QDomElement e = First;
    for (int i = 0; i < (bothLanguages ? 2 : 1) && !e.isNull(); ++i, e = e.nextSiblingElement()) {
      // The attribute decides the language, not the order: for EAW an element marked "2" that
      // comes first still goes to the Welsh text. Where the Welsh slot is null, such an element is
      // ignored.
      const QString language = e.attribute(u"language"_qs);
      if (language == u"1" && English)
        *English = e.text();
      else if (language == u"2" && Welsh)
        *Welsh = e.text();
    }
  };
  bool found = false;
  // A country entry with the right code but without this recommendation does not end the search; a
  // later entry with the same code is tried as well.
  for (QDomElement country = Root.firstChildElement(u"Country"_qs); !country.isNull() && !found;
       country = country.nextSiblingElement(u"Country"_qs)) {
    if (country.firstChildElement(u"Country-Code"_qs).text() != Group)
      continue;
    for (QDomElement rec = country.firstChildElement(u"Recommendation"_qs); !rec.isNull();
         rec = rec.nextSiblingElement()) {
      // The numbers are compared as text, so "035" or " 35" in the file would not match 35.
      if (rec.firstChildElement(u"Improvement-Number"_qs).text() != QString::number(Number))
        continue;
      found = true;
      take(rec.firstChildElement(u"Improvement-Heading"_qs), texts.TitleEng, texts.TitleWelsh);
      take(rec.firstChildElement(u"Improvement-Description"_qs), texts.TextEng, texts.TextWelsh);
    }
  }
}

void TEpcExternalDefinitions::LoadEPCRecommendationsXML() {
  if (zEPCRecommendationsxmlLoaded)
    return;
  try {
    const QDomDocument doc = OpenDefinitions(ResolvedFileName());
    const QDomElement root = doc.documentElement();
    // Three groups times four numbers make 12 searches over the one parsed document. Their order
    // has no effect, as each fills its own strings.
    for (const char *group : {"EAW", "NIR", "SCT"})
      for (int number : {35, 19, 34, 44})
        ReadRecommendation(root, QString::fromLatin1(group), number);
    zEPCRecommendationsxmlLoaded = true;
  } catch (const std::exception &) {
    // No message: the lookups answer empty texts.
  }
}

// Returns null for a number or country without recommendation texts. That differs from a pointer
// to an empty string, which means that the text is known here but was not loaded or not found.
const QString *TEpcExternalDefinitions::Text(Countries Country, int Number, bool Welsh,
                                             bool Title) const {
  if (Number != 19 && Number != 34 && Number != 35 && Number != 44)
    return nullptr;
  QString group;
  switch (Country) {
  case id_Scotland:
    group = u"SCT"_qs;
    break;
  case id_NortherIreland:
    group = u"NIR"_qs;
    break;
  case id_England:
  case id_SoutherIreland:
  case id_Jersey:
  case id_Wales:
    group = u"EAW"_qs;
    break;
  default:
    return nullptr;
  }
  // Texts is not const because the loader writes through its pointers; here they are only read.
  const TRecTexts texts = const_cast<TEpcExternalDefinitions *>(this)->Texts(group, Number);
  // Welsh counts for the EAW group only. Scotland, 19, with Welsh and Title both true, gives
  // Rec19TitleSCT. A missing Welsh text comes back empty, with no fallback to English.
  if (group == u"EAW" && Welsh)
    return Title ? texts.TitleWelsh : texts.TextWelsh;
  return Title ? texts.TitleEng : texts.TextEng;
}

// An unsupported number or country and a text not loaded both give an empty string, so the caller
// cannot tell them apart.
QString TEpcExternalDefinitions::GetEPCRecommendationTitle(Countries Country,
                                                           int RecommendationNumber,
                                                           bool Welsh) const {
  const QString *t = Text(Country, RecommendationNumber, Welsh, true);
  return t ? *t : QString();
}

QString TEpcExternalDefinitions::GetEPCRecommendationText(Countries Country,
                                                          int RecommendationNumber,
                                                          bool Welsh) const {
  const QString *t = Text(Country, RecommendationNumber, Welsh, false);
  return t ? *t : QString();
}
