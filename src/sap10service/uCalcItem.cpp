/*
 * Turns the text of a calculation reply into the figures, band letters and colours that are
 * displayed. SetCalcResults stores the text and then either clears the record or parses it: limits
 * check first, then the DOM tree, then the fields below Energy-Use. Old values are cleared before
 * anything can throw, so a refused text leaves no stale figures. Bands and colours are worked out
 * from the two ratings on request and are not stored.
 */
#include "uCalcItem.h"

#include "uOutsideXml.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

// A missing child yields a null element whose text is empty, so absent and empty fields look the
// same to the caller.
QString ChildText(const QDomElement &Parent, const QString &Name) {
  return Parent.firstChildElement(Name).text();
}

// Returns -1 for a missing or non-integer child, which RatingBand shows as "Invalid". " 75 " gives
// 75, "75.5" gives -1.
int ChildInt(const QDomElement &Parent, const QString &Name) {
  const QDomElement e = Parent.firstChildElement(Name);
  if (e.isNull())
    return -1;
  bool ok = false;
  const int value = e.text().trimmed().toInt(&ok);
  return ok ? value : -1;
}

} // namespace

void TCalcItem::SetCalcResults(const QString &Value) {
  FCalcResults = Value;
  if (FCalcResults.isEmpty())
    Clear();
  else
    ParseCalcResults();
}

void TCalcItem::Clear() {
  FCalcResults.clear();
  ClearValues();
}

void TCalcItem::ClearValues() {
  // A text field added to the table in ParseCalcResults must be listed here too, or it would keep
  // the value of an earlier reply.
  for (QString *s : {&FDER, &FDFEE, &FDPER, &FDDER, &FTER, &FTFEE, &FTPER, &FTDER, &FISHD, &FDSHD})
    s->clear();
  FEnergyRatingCurrent = -1;
  FEnvironmentalImpactCurrent = -1;
}

void TCalcItem::ParseCalcResults() {
  // Values of an earlier result never stand beside a new text.
  ClearValues();
  // The reply passes the limits of outside XML before its tree is built.
  if (const TOutsideXmlCheck check =
          CheckOutsideXml(FCalcResults, false, OutsideXmlCalcReplyLimits);
      !check.Accepted())
    throw ECalcResultsParse(
        check.Line > 0 ? QStringLiteral("Invalid calculation result (line %1, column %2): %3")
                             .arg(check.Line)
                             .arg(check.Column)
                             .arg(check.Message)
                       : QStringLiteral("Invalid calculation result: %1").arg(check.Message));
  QDomDocument doc;
  QString error;
  int line = 0;
  int column = 0;
  if (!doc.setContent(FCalcResults, &error, &line, &column))
    throw ECalcResultsParse(QStringLiteral("Invalid calculation result (line %1, column %2): %3")
                                .arg(line)
                                .arg(column)
                                .arg(error));
  const QDomElement root = doc.documentElement();
  // A compliance report holds the SAP-Report; the ratings endpoint answers with it bare.
  const QDomElement report = root.firstChildElement(QStringLiteral("SAP-Report"));
  const QDomElement assessment =
      (report.isNull() ? root : report).firstChildElement(QStringLiteral("Energy-Assessment"));
  const QDomElement use = assessment.firstChildElement(QStringLiteral("Energy-Use"));
  // Searching below a null element gives null again, so one test covers a gap at any level. Such a
  // reply is no error; its values just stay cleared.
  if (use.isNull())
    return;
  struct TTextField {
    const char *Name;
    QString TCalcItem::*Field;
  };
  // Pairs each element name with the member that receives it, so one loop fills all the texts.
  static constexpr TTextField Fields[] = {{"TER", &TCalcItem::FTER},   {"DER", &TCalcItem::FDER},
                                          {"TFEE", &TCalcItem::FTFEE}, {"DFEE", &TCalcItem::FDFEE},
                                          {"TPER", &TCalcItem::FTPER}, {"DPER", &TCalcItem::FDPER},
                                          {"TDER", &TCalcItem::FTDER}, {"DDER", &TCalcItem::FDDER},
                                          {"ISHD", &TCalcItem::FISHD}, {"DSHD", &TCalcItem::FDSHD}};
  for (const TTextField &f : Fields)
    this->*f.Field = ChildText(use, QString::fromLatin1(f.Name));
  FEnergyRatingCurrent = ChildInt(use, QStringLiteral("Energy-Rating-Current"));
  FEnvironmentalImpactCurrent = ChildInt(use, QStringLiteral("Environmental-Impact-Current"));
}

QString TCalcItem::GetSAPRatingDisplay() const {
  // Validity only means that a text is held, so a reply without a rating shows "Invalid (-1)".
  if (!GetIsValid())
    return QString();
  return QStringLiteral("%1 (%2)").arg(GetSAPRating()).arg(FEnergyRatingCurrent);
}

// Each limit belongs to the lower band: 80 is still "C", 81 is "B", and from 92 on the result is
// "A".
QString TCalcItem::RatingBand(int Rating) {
  if (Rating < 0)
    return QStringLiteral("Invalid");
  if (Rating <= 20)
    return QStringLiteral("G");
  if (Rating <= 38)
    return QStringLiteral("F");
  if (Rating <= 54)
    return QStringLiteral("E");
  if (Rating <= 68)
    return QStringLiteral("D");
  if (Rating <= 80)
    return QStringLiteral("C");
  if (Rating <= 91)
    return QStringLiteral("B");
  return QStringLiteral("A");
}

TRatingColour TCalcItem::BandColour(const QString &Band) {
  struct TBandColour {
    char Band;
    TRatingColour Colour;
  };
  static constexpr TBandColour Colours[] = {
      {'A', {0, 199, 129}},   {'B', {25, 180, 89}},  {'C', {141, 206, 70}}, {'D', {255, 213, 0}},
      {'E', {252, 170, 101}}, {'F', {239, 128, 35}}, {'G', {233, 21, 59}}};
  if (Band.size() == 1)
    for (const TBandColour &c : Colours)
      if (Band.at(0) == QLatin1Char(c.Band))
        return c.Colour;
  return {255, 0, 0};
}
