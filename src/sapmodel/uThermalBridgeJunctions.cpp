/*
 * Keeps a dwelling's thermal bridge junctions as text and computes their heat loss. A row is six
 * fields joined by "|", and a stored list is rows each closed by a separator character. Editing
 * code splits the stored string, works on the row texts, parsing one whenever a field is needed,
 * and joins them again. Rows can also be generated from the standard codes or from the dwelling's
 * openings; the latter carry an origin mark by which they are later found and removed.
 */
#include "uThermalBridgeJunctions.h"

#include "Element.h"
#include "GlassElementSap10.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"

#include <algorithm>

namespace {

const QChar Separator(JunctionRowSeparator);

// Both delimiters must go from free text, or a description such as "a|b" would shift the length
// and all later fields by one.
QString CleanText(QString Text) {
  Text.remove(QLatin1Char('|'));
  Text.remove(Separator);
  return Text;
}

// A number written with either decimal separator.
double ReadNumber(const QString &Text) {
  QString t = Text.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return ValFloat(t);
}

int ReadWhole(const QString &Text) {
  return ValInt(Text.trimmed(), false);
}

// As the grid shows it: "%0.3f" read back.
double Round3(double x) {
  return ValFloat(Format("%0.3f", x));
}

// Origin is what RemoveImportedJunctions and HasImportedJunctions look for; without it a repeated
// import could not replace its earlier rows.
TJunctionRow ImportedRow(const QString &Code, const QString &Description, double Length) {
  TJunctionRow r;
  r.Code = Code;
  r.Description = Description;
  r.Length = Length;
  r.Psi = GetJunctionPsiValue(Code, 1);
  r.Source = jsGovernmentApproved;
  r.Origin = JunctionOriginOpenings;
  return r;
}

} // namespace

QString TJunctionRow::Text() const {
  return Format("%s|%s|%0.4f|%0.4f|%d|%d", CleanText(Code), CleanText(Description), Length, Psi,
                Source, Origin);
}

// Fields are read by position, in the order Text writes them. A shorter row reads its absent
// fields as empty text, and fields after the sixth are ignored.
TJunctionRow TJunctionRow::Parse(const QString &RowText) {
  const QStringList f = RowText.split(QLatin1Char('|'));
  const auto at = [&f](int i) { return i < f.size() ? f.at(i) : QString(); };
  TJunctionRow r;
  r.Code = at(0);
  r.Description = at(1);
  r.Length = ReadNumber(at(2));
  r.Psi = ReadNumber(at(3));
  r.Source = ReadWhole(at(4));
  r.Origin = ReadWhole(at(5));
  return r;
}

// The first empty piece ends the list. JoinJunctionList closes even the last row with a separator,
// so a normal list ends in one such piece.
QStringList SplitJunctionList(const QString &Stored) {
  QStringList rows;
  for (const QString &piece : Stored.split(Separator)) {
    if (piece.isEmpty())
      break;
    rows.append(piece);
  }
  return rows;
}

QString JoinJunctionList(const QStringList &Rows) {
  QString out;
  for (const QString &r : Rows)
    out += r + Separator;
  return out;
}

QStringList DefaultJunctionRows() {
  QStringList rows;
  for (int n = 1; n <= JunctionTableLineCount; ++n) {
    const QString code = GetJunctionCode(n);
    if (code.isEmpty() || !IsStandardJunctionCode(code))
      continue;
    TJunctionRow r;
    r.Code = code;
    r.Description = code;
    r.Psi = GetJunctionPsiValue(code, 2);
    r.Source = jsSuitableExpertise;
    rows.append(r.Text());
  }
  return rows;
}

// An empty store means defaults only while the edited flag is unset; once it is set, a list the
// user emptied stays empty.
QStringList JunctionRowsToEdit(const TSAP_10_Base_Dwelling &Dwelling) {
  const QString stored = Dwelling.getAS(AS_ThermalJunctions);
  if (stored.trimmed().isEmpty() && !Dwelling.getAB(AB_JunctionListEdited))
    return DefaultJunctionRows();
  return SplitJunctionList(stored);
}

QString JunctionSourceMarker(int Source) {
  switch (Source) {
  case jsSapDefault:
    return QStringLiteral("[D]");
  case jsGovernmentApproved:
    return QStringLiteral("[GA]");
  case jsNonGovernmentApproved:
    return QStringLiteral("[NGA]");
  case jsSuitableExpertise:
    return QStringLiteral("[C]");
  default:
    return QStringLiteral("[?]");
  }
}

double JunctionRowHeatLoss(const TJunctionRow &Row) {
  return Round3(Round3(Row.Psi) * Round3(Row.Length));
}

double JunctionListHtb(const QStringList &Rows) {
  double total = 0;
  for (const QString &r : Rows)
    total += JunctionRowHeatLoss(TJunctionRow::Parse(r));
  return total;
}

// The exact comparison works on stored text with four decimals, so a length of 0.00004 was written
// as 0.0000 and is removed too.
void RemoveZeroLengthJunctions(QStringList &Rows) {
  Rows.erase(std::remove_if(Rows.begin(), Rows.end(),
                            [](const QString &r) { return TJunctionRow::Parse(r).Length == 0; }),
             Rows.end());
}

int RemoveImportedJunctions(QStringList &Rows) {
  const qsizetype before = Rows.size();
  Rows.erase(std::remove_if(Rows.begin(), Rows.end(),
                            [](const QString &r) {
                              return TJunctionRow::Parse(r).Origin == JunctionOriginOpenings;
                            }),
             Rows.end());
  return int(before - Rows.size());
}

bool HasImportedJunctions(const QStringList &Rows) {
  return std::any_of(Rows.begin(), Rows.end(), [](const QString &r) {
    return TJunctionRow::Parse(r).Origin == JunctionOriginOpenings;
  });
}

QStringList JunctionRowsFromOpenings(const TSAP_10_Base_Dwelling &Dwelling,
                                     const QString &LintelCode, bool Combine) {
  const QString sill = QStringLiteral("E3");
  const QString jamb = QStringLiteral("E4");
  QStringList rows;
  double widths = 0; // [m]
  double jambs = 0;  // [m]
  const TElementCollection *elements = Dwelling.GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TElement *e = elements->Objects(i);
    for (int j = 0; e && e->GlassCollection && j < e->GlassCollection->Count(); ++j) {
      const auto *o = dynamic_cast<const TGlassElementSap10 *>(e->GlassCollection->Objects(j));
      if (!o)
        continue;
      // Millimetres become metres, and the height counts twice for the two jambs: an opening 1200
      // wide and 1500 high gives 1.2 for sill and lintel and 3.0 for jambs.
      const double w = o->mmWide() / 1000.0;
      const double h2 = 2.0 * o->zmmHeigh() / 1000.0;
      if (Combine) {
        widths += w;
        jambs += h2;
        continue;
      }
      QString text =
          o->SAP10_OpeningType() ? o->SAP10_OpeningType()->OpeningTypeCodeName() : QString();
      text += o->getzGlassElementName(true, true);
      if (!o->Description().trimmed().isEmpty())
        text += QStringLiteral(", ") + o->Description();
      rows.append(ImportedRow(sill, text, w).Text());
      rows.append(ImportedRow(LintelCode, text, w).Text());
      rows.append(ImportedRow(jamb, text, h2).Text());
    }
  }
  // Combining gives three rows even without openings; their lengths are then 0, which
  // RemoveZeroLengthJunctions takes out.
  if (Combine) {
    rows.append(ImportedRow(sill, QStringLiteral("Openings sills"), widths).Text());
    rows.append(ImportedRow(LintelCode, QStringLiteral("Openings lintels"), widths).Text());
    rows.append(ImportedRow(jamb, QStringLiteral("Openings jambs"), jambs).Text());
  }
  return rows;
}
