#pragma once
// A worksheet reply built section by section, so that a test states only the lines it is
// about: every section the print module needs is there (empty unless given), sections 3 and 6
// with their "Details".

#include <QMap>
#include <QString>
#include <QStringList>

namespace reportstest {

inline const QStringList &WorksheetSectionNames() {
  static const QStringList names = {
      "1.0 Overall dwelling dimensions",
      "2.0 Ventilation rate",
      "3. Heat losses and heat loss parameter",
      "4. Water heating energy requirements ",
      "5. Internal gains",
      "6. Solar gains",
      "7. Mean internal temperature",
      "8. Space heating requirement",
      "8c. Space cooling requirement",
      "9. Energy requirements",
      "10. Fuel costs",
      "11. SAP rating",
      "12. Carbon dioxide emissions",
      "13. Primary Energy",
  };
  return names;
}

inline QString JsonString(const QString &Text) {
  QString t = Text;
  t.replace(QLatin1String("\\"), QLatin1String("\\\\"));
  t.replace(QLatin1String("\""), QLatin1String("\\\""));
  return QLatin1Char('"') + t + QLatin1Char('"');
}

// Member lines of one section object: title, value text.
using TLines = QList<QPair<QString, QString>>;

inline QString SectionObject(const TLines &Lines, const QStringList *Details) {
  QStringList members;
  if (Details) {
    QStringList elements;
    for (const QString &d : *Details)
      elements << JsonString(d);
    members << QStringLiteral("\"Details\":[%1]").arg(elements.join(','));
  }
  for (const auto &l : Lines)
    members << JsonString(l.first) + ':' + JsonString(l.second);
  return '{' + members.join(',') + '}';
}

struct TWorksheetBuilder {
  QMap<QString, TLines> Lines; // by section name
  QStringList HeatLossDetails; // "3. Heat losses ..." Details
  QStringList SolarDetails;    // "6. Solar gains" Details
  QStringList Missing;         // sections left out
  bool NoHeatLossDetails = false;
  bool NoSolarDetails = false;
  QMap<QString, QString> Header{{"Title", "Test worksheet"},
                                {"Date", "01/02/2024"},
                                {"UPRN", "123"},
                                {"RRN", "0000"},
                                {"Address", "From the service"},
                                {"DwellingType", "Detached"},
                                {"PropertyType", "Existing"}};

  QString Worksheet() const {
    QStringList members;
    for (auto it = Header.begin(); it != Header.end(); ++it)
      members << JsonString(it.key()) + ':' + JsonString(it.value());
    for (const QString &name : WorksheetSectionNames()) {
      if (Missing.contains(name))
        continue;
      const QStringList *details = nullptr;
      if (name.startsWith("3.") && !NoHeatLossDetails)
        details = &HeatLossDetails;
      if (name.startsWith("6.") && !NoSolarDetails)
        details = &SolarDetails;
      members << JsonString(name) + ':' + SectionObject(Lines.value(name), details);
    }
    return '{' + members.join(',') + '}';
  }
  // A reply with the worksheet under each kind given.
  QString Reply(const QStringList &Kinds = {"DER"}) const {
    QStringList members;
    for (const QString &k : Kinds)
      members << JsonString(k) + ':' + Worksheet();
    return '{' + members.join(',') + '}';
  }
};

} // namespace reportstest
