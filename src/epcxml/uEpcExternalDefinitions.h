#pragma once
// The EPC vocabulary kept outside the program in "ExternalDefinitions.xml": the related-party
// disclosures an assessor declares (with built-in defaults when the file cannot be read) and the
// titles and descriptions of the improvement recommendations 19, 34, 35 and 44 for the three
// country groups. The revision of the file goes to the assessor record of the settings.
//
// Invariant: XMLRelatedPartyDisclosureStrings is never empty after LoadRelatedPartyDisclosures.

#include "Sap_Var.h"

#include <QString>
#include <QStringList>

class QDomElement;

// The seven disclosures used when the file cannot be read, "code|English|Welsh", code order.
const QStringList &BuiltInRelatedPartyDisclosures();

class TEpcExternalDefinitions {
public:
  // FileName empty: "ExternalDefinitions.xml" in the program's shared data folder.
  explicit TEpcExternalDefinitions(const QString &FileName = QString());

  // The process-wide vocabulary the windows and the report printers share.
  static TEpcExternalDefinitions &Instance();

  const QString &FileName() const { return FFileName; }
  // Takes effect at the next load that still has something to do.
  void SetFileName(const QString &Value) { FFileName = Value; }

  // Fills the disclosures once per run; an unreadable file leaves the loaded mark false and
  // appends the built-in lines, and the next call tries the file again.
  void LoadRelatedPartyDisclosures();
  // Fills the recommendation texts once per run; an unreadable file keeps what was read.
  void LoadEPCRecommendationsXML();

  QString GetEPCRecommendationTitle(Countries Country, int RecommendationNumber, bool Welsh) const;
  QString GetEPCRecommendationText(Countries Country, int RecommendationNumber, bool Welsh) const;

  bool zLoadXMLRelatedPartyDisclosureXMLLoaded = false;
  bool zEPCRecommendationsxmlLoaded = false;
  QStringList XMLRelatedPartyDisclosureStrings;

  QString Rec19TitleEng, Rec19TitleWelsh, Rec19TextEng, Rec19TextWelsh;
  QString Rec19TitleNIR, Rec19TextNIR, Rec19TitleSCT, Rec19TextSCT;
  QString Rec34TitleEng, Rec34TitleWelsh, Rec34TextEng, Rec34TextWelsh;
  QString Rec34TitleNIR, Rec34TextNIR, Rec34TitleSCT, Rec34TextSCT;
  QString Rec35TitleEng, Rec35TitleWelsh, Rec35TextEng, Rec35TextWelsh;
  QString Rec35TitleNIR, Rec35TextNIR, Rec35TitleSCT, Rec35TextSCT;
  QString Rec44TitleEng, Rec44TitleWelsh, Rec44TextEng, Rec44TextWelsh;
  QString Rec44TitleNIR, Rec44TextNIR, Rec44TitleSCT, Rec44TextSCT;

private:
  // The texts of one recommendation for one country group.
  struct TRecTexts {
    QString *TitleEng, *TitleWelsh, *TextEng, *TextWelsh;
  };
  TRecTexts Texts(const QString &Group, int Number);
  const QString *Text(Countries Country, int Number, bool Welsh, bool Title) const;
  void ReadRecommendation(const QDomElement &Root, const QString &Group, int Number);
  QString ResolvedFileName() const;

  QString FFileName;
};
