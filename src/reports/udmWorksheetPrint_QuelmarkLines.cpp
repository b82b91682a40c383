// The worksheet lines of the print module: each section's members as DataLines rows, rebuilt
// into fixed-width columns where the layout prints them as a table, and the moves and column
// alignment that run once every section is in.

#include "Element.h"
#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uJsonParse.h"
#include "uWorksheetText.h"
#include "udmWorksheetPrint_Quelmark.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace {

constexpr int CountColumn = 15;    // ventilation count columns [characters]
constexpr int ServiceColumn = 9;   // ventilation service value [characters]
constexpr int DetailColumn = 12;   // element and opening table columns [characters]
constexpr int FactorColumn = 12;   // energy x factor = result columns [characters]
constexpr int LongEnergyLine = 21; // "9" values this long are monthly lines [characters]

// The order matters, because AlignSectionColumns writes these names from left to right above the
// values of a row.
const char *const MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Ventilation boxes without a current dwelling: the factor of "%s x %d = %s".
int VentilationFactor(const QString &BoxNo) {
  struct TFactor {
    const char *Box;
    int Factor;
  };
  // The factor only goes into the printed text; the result beside it comes from the service and is
  // not recalculated.
  constexpr TFactor factors[] = {{"(6a)", 80}, {"(6b)", 20}, {"(6c)", 10},
                                 {"(6d)", 20}, {"(6e)", 35}, {"(6f)", 20},
                                 {"(7a)", 10}, {"(7b)", 10}, {"(7c)", 40}};
  for (const TFactor &f : factors)
    if (BoxNo == QLatin1String(f.Box))
      return f.Factor;
  // A box outside the table gets 0, which AddVentilationLines would print as " x 0 = " for a
  // two-token value.
  return 0;
}

// The common form in which the Add methods handle a member before it becomes a DataLines row.
struct TMember {
  QString Title;
  QString Value;
  QString BoxNo;
};

// Title, value and box number of a section member: quotes off, blanks collapsed, box split off.
TMember ReadMember(const TJSONItem &Member) {
  // Blanks are collapsed first, so the box number is split off a value that is already normalised.
  const TBoxSplit split = SplitBox(CollapseBlanks(Member.ValueText()));
  return {StripQuotes(Member.PairName()), split.Value, split.BoxNo};
}

// The separator is joined to its token inside one column, so the operator sign moves with the
// number to its left.
QString Col(const QString &Token, const char *Separator) {
  return PadJoin(Token, QString::fromLatin1(Separator), DetailColumn);
}
// Stands in for a value the line does not have, so that the columns to its right keep their
// position.
QString BlankCol() {
  return QString(DetailColumn, QLatin1Char(' '));
}
// Marks the last column of a line that brings no value for it, again at full column width.
QString KappaCol() {
  return PadRight(QStringLiteral("  _"), DetailColumn);
}

// Compares the whole text and its case, so "(29)" does not match "(29a)".
bool OneOf(const QString &Box, std::initializer_list<const char *> Boxes) {
  return std::any_of(Boxes.begin(), Boxes.end(),
                     [&](const char *b) { return Box == QLatin1String(b); });
}

// The element of a five-token wall or roof line: the first of a type that suits the box whose
// net area as "%.4f" is the line's first token.
const TElement *MatchingElement(const TSAP_10_Dwelling &Dwelling, const QString &Box,
                                const QString &NetArea) {
  // A dwelling without an element collection gives null, the same as no match; HeatLossColumns
  // then prints the line without the gross area.
  const TElementCollection *elements = Dwelling.ElementCollection();
  if (!elements)
    return nullptr;
  // Any box other than "(29)" and "(29a)" is taken as a roof. That holds because HeatLossColumns
  // asks only for these two and "(30)".
  const auto suits = [&](ElementTypes t) {
    if (Box == QLatin1String("(29)"))
      return t == id_BasementWallV98SAP;
    if (Box == QLatin1String("(29a)"))
      return t == id_ExposedWall || t == id_Skillingzz;
    return t == id_PitchedRoofsInsuBetweenJoist || t == id_PitchedRoofsIntegratedInsulation ||
           t == id_PitchedRoofsInsuBetweenRafters;
  };
  for (int i = 0; i < elements->Count(); ++i) {
    const TElement *e = elements->Objects(i);
    // The areas are compared as text with four decimals, so a net area of 12.34567 matches the
    // token "12.3457", while a token "12.5" would not match "12.5000". With two elements of equal
    // type and area, the first in the collection wins.
    if (e && suits(e->ElementType) && Format(QStringLiteral("%.4f"), e->getNetArea()) == NetArea)
      return e;
  }
  return nullptr;
}

// The element table's columns for a box and its tokens; false keeps the collapsed value.
bool HeatLossColumns(const QString &Box, const QStringList &t, const TSAP_10_Dwelling *Dwelling,
                     QString &Title, QString &Value) {
  const qsizetype n = t.size();
  // Overwrites Value and returns true, so each case below can build its columns and report success
  // in one return. Title is left to the case itself.
  const auto cols = [&](std::initializer_list<QString> Parts) {
    Value.clear();
    for (const QString &p : Parts)
      Value += p;
    return true;
  };
  // Openings fill five columns. Two tokens leave the third and fourth blank; from three tokens on,
  // only the first three are printed.
  if (OneOf(Box, {"(26)", "(26a)", "(27)", "(27a)"})) {
    if (n == 2)
      return cols({Col(t[0], " x "), Col(t[1], " "), BlankCol(), BlankCol(), KappaCol()});
    if (n >= 3)
      return cols({Col(t[0], " x "), Col(t[1], " = "), Col(t[2], "   "), BlankCol(), KappaCol()});
    return false;
  }
  if (Box == QLatin1String("(32)")) {
    // With three tokens the second one moves to the fourth column and the third to the fifth; the
    // two blanks keep them below the same columns of a four-token line.
    if (n == 3)
      return cols({Col(t[0], "   "), BlankCol(), BlankCol(), Col(t[1], "   "), Col(t[2], "")});
    if (n == 4)
      return cols(
          {Col(t[0], " x "), Col(t[1], " = "), Col(t[2], "   "), Col(t[3], "   "), KappaCol()});
    return false;
  }
  if (OneOf(Box, {"(32a)", "(32b)", "(32c)", "(32d)", "(32e)"})) {
    // Every accepted token count ends in five columns. For example, two tokens go to columns one
    // and four, with blanks between them and the placeholder in column five.
    switch (n) {
    case 5:
      return cols(
          {Col(t[0], "   "), Col(t[1], "   "), Col(t[2], "   "), Col(t[3], "   "), Col(t[4], "")});
    case 4:
      return cols(
          {Col(t[0], "   "), Col(t[1], "   "), Col(t[2], "   "), Col(t[3], "   "), KappaCol()});
    case 3:
      return cols({Col(t[0], "   "), BlankCol(), BlankCol(), Col(t[1], "   "), Col(t[2], "")});
    case 2:
      return cols({Col(t[0], "   "), BlankCol(), BlankCol(), Col(t[1], "   "), KappaCol()});
    default:
      return false;
    }
  }
  if (OneOf(Box, {"(28)", "(28a)", "(28b)"})) {
    if (n == 5)
      return cols(
          {Col(t[0], " x "), Col(t[1], " = "), Col(t[2], "   "), Col(t[3], "   "), Col(t[4], "")});
    return false;
  }
  if (OneOf(Box, {"(29)", "(29a)", "(30)"})) {
    // Seven tokens already hold gross area, openings and net area, so they are only spaced out and
    // the dwelling is not needed.
    if (n == 7)
      return cols({Col(t[0], " x "), Col(t[1], " = "), Col(t[2], " x "), Col(t[3], " = "),
                   Col(t[4], "   "), Col(t[5], "   "), Col(t[6], "")});
    // A five-token line starts at the net area. The two columns before it are taken from the
    // dwelling's element: gross 50 and openings 10 with the token "40.0000" give "50.0000 -
    // 10.0000 = 40.0000 x" and so on. Without a dwelling the function returns false and the caller
    // keeps the collapsed value.
    if (n == 5 && Dwelling) {
      const TElement *e = MatchingElement(*Dwelling, Box, t[0]);
      if (e && e->getGrossArea() > 0) {
        // The user's name for the element replaces the title of the service; this is the only case
        // that changes Title.
        Title = e->SAP_Name;
        return cols({Col(Format(QStringLiteral("%.4f"), e->getGrossArea()), " - "),
                     Col(Format(QStringLiteral("%.4f"), e->GetOwnedGlazedArea()), " = "),
                     Col(t[0], " x "), Col(t[1], " = "), Col(t[2], "   "), Col(t[3], "   "),
                     Col(t[4], "")});
      }
      // No matching element, or one without a gross area: the line is printed from its own five
      // tokens, without the two leading columns.
      return cols(
          {Col(t[0], " x "), Col(t[1], " = "), Col(t[2], "   "), Col(t[3], "   "), Col(t[4], "")});
    }
    return false;
  }
  return false;
}

// A copy of one DataLines row, detached from the query, so rows can be updated while the copies
// are being walked.
struct TLineRow {
  int Id = 0;
  QString Title;
  QString Value;
  QString BoxNo;
};

// The order by ID is part of the contract: MoveVentilationLossLines acts on everything that
// follows a certain row.
const QString SelectSection = QStringLiteral(
    "select ID, Title, Value, BoxNo from DataLines where Section = :Section order by ID");
const QString UpdateSection =
    QStringLiteral("update DataLines set Section = :Value where ID = :ID");
const QString UpdateValue = QStringLiteral("update DataLines set Value = :Value where ID = :ID");

// Reads the whole section into memory before returning. The callers change Section or Value of the
// same rows, which must not happen under a select that is still stepping through them.
std::vector<TLineRow> RowsOfSection(QSqlQuery &Q, const QString &Code) {
  Q.bindValue(QStringLiteral(":Section"), Code);
  if (!Q.exec())
    throw EWorksheetPrint(Q.lastError().text().toStdString());
  std::vector<TLineRow> rows;
  while (Q.next())
    rows.push_back(
        {Q.value(0).toInt(), Q.value(1).toString(), Q.value(2).toString(), Q.value(3).toString()});
  // Ends the select, so it is no longer active on the table when the callers start their updates.
  Q.finish();
  return rows;
}

// Serves both update statements, since each names its parameters :Value and :ID. A database error
// is raised as EWorksheetPrint with the driver's text.
void Update(QSqlQuery &Q, int Id, const QString &Value) {
  Q.bindValue(QStringLiteral(":Value"), Value);
  Q.bindValue(QStringLiteral(":ID"), Id);
  if (!Q.exec())
    throw EWorksheetPrint(Q.lastError().text().toStdString());
}

} // namespace

void TdmWorksheetPrint_Quelmark::AddSectionLines(const QString &Code, TJSONItem &Section,
                                                 bool FromSecond) {
  const auto &members = Section.Items();
  // FromSecond leaves out the first member. An empty section adds no lines in either case, because
  // the start index is then not below the size.
  for (std::size_t i = FromSecond ? 1 : 0; i < members.size(); ++i) {
    const TMember m = ReadMember(*members[i]);
    AddDataLine(Code, m.Title, m.BoxNo, m.Value);
  }
}

void TdmWorksheetPrint_Quelmark::AddVentilationLines(TJSONItem &Section) {
  for (const auto &member : Section.Items()) {
    TMember m = ReadMember(*member);
    // Only a value of exactly two tokens, count and result, is rebuilt: "3" and "30.0000" in box
    // "(7a)" become "3 x 10 = 30.0000" with both numbers right-aligned. Other values pass
    // unchanged.
    const QStringList t = CommaTokens(m.Value);
    if (t.size() == 2)
      m.Value = QStringLiteral("%1 x %2 = %3")
                    .arg(RightAlign(t[0], 3))
                    .arg(VentilationFactor(m.BoxNo))
                    .arg(RightAlign(t[1], 8));
    AddDataLine(QStringLiteral("2"), m.Title, m.BoxNo, m.Value);
  }
}

void TdmWorksheetPrint_Quelmark::AddVentilationLinesFromDwelling(TJSONItem &Section,
                                                                 const TSAP_10_Dwelling &Dwelling) {
  // Both data objects must exist, as they are dereferenced before any line is read.
  const TSAP_10_Data &v = *Dwelling.SAP_10_Data();
  const TSAP_Data &s = *Dwelling.SAP_Data();
  struct TThreePart {
    const char *Box;
    int Main, Secondary, Other;
    const char *Factor;
  };
  // The counts are read from the dwelling once per call, before the loop over the members.
  const TThreePart threePart[] = {
      {"(6a)", v.OpenChimneys, v.OpenChimneysSecondary, v.OpenChimneysOther, "  x 80 = "},
      {"(6b)", v.OpenFlues, v.OpenFluesSecondary, v.OpenFluesOther, "  x 20 = "},
      {"(6c)", v.ChimneysFluesClosed, v.ChimneysFluesClosedSecondary, v.ChimneysFluesClosedOther,
       "  x 10 = "},
      {"(6d)", v.FluesToSolidFuelBoiler, v.FluesToSolidFuelBoilerSecondary,
       v.FluesToSolidFuelBoilerOther, "  x 20 = "},
      {"(6e)", v.FluesToOtherHeater, v.FluesToOtherHeaterSecondary, v.FluesToOtherHeaterOther,
       "  x 35 = "},
  };
  struct TSingle {
    const char *Box;
    int Count;
    const char *Factor;
  };
  const TSingle single[] = {
      {"(6f)", v.BlockedChimneys, "  x 20 = "},
      {"(7a)", s.NumberOfFans, "  x 10 = "},
      {"(7b)", Dwelling.getAI(AI_NumberOfPassiveVents), "  x 10 = "}, // passive vents (PSV-Count)
      {"(7c)", s.NumberOfFluelessGasFires, "  x 40 = "},
  };
  const auto count = [](int N, const char *Separator) {
    return PadJoin(QString::number(N), QString::fromLatin1(Separator), CountColumn);
  };
  for (const auto &member : Section.Items()) {
    TMember m = ReadMember(*member);
    // Kept before m.Value is overwritten: the counts come from the dwelling, but the last column
    // still shows the service's figure.
    const QString service = PadRight(m.Value, ServiceColumn);
    // The total is the sum of the three counts, so 1, 0 and 1 in box "(6a)" print as 1 + 0 + 1 = 2
    // x 80 = and then the service value. All texts go into one arg call, so a percent sign in a
    // value is not taken for a place marker.
    for (const TThreePart &p : threePart)
      if (m.BoxNo == QLatin1String(p.Box))
        m.Value =
            QStringLiteral("%1%2%3%4%5")
                .arg(count(p.Main, "  + "), count(p.Secondary, "  + "), count(p.Other, "  = "),
                     count(p.Main + p.Secondary + p.Other, p.Factor), service);
    // No box stands in both tables, so at most one entry rewrites the value; a member with any
    // other box keeps its text.
    for (const TSingle &p : single)
      if (m.BoxNo == QLatin1String(p.Box))
        m.Value = QStringLiteral("%1%2").arg(count(p.Count, p.Factor), service);
    AddDataLine(QStringLiteral("2"), m.Title, m.BoxNo, m.Value);
  }
}

void TdmWorksheetPrint_Quelmark::AddHeatLossDetails(TJSONItem &Details) {
  const TSAP_10_Dwelling *dwelling = FDwelling;
  for (const auto &element : Details.Items()) {
    // The title is split off first and the box number is then taken from the rest.
    const TDetailSplit detail = SplitDetail(element->ValueText());
    const TBoxSplit box = SplitBox(detail.Rest);
    QString title = detail.Title;
    QString value = CollapseBlanks(box.Value);
    QString columns;
    // The title is passed by reference because a matched wall or roof takes the element's name.
    // The columns replace the value only on true, so an unexpected token count still prints the
    // plain line.
    if (HeatLossColumns(box.BoxNo, CommaTokens(value), dwelling, title, columns))
      value = columns;
    AddDataLine(QStringLiteral("3a"), title, box.BoxNo, value);
  }
}

void TdmWorksheetPrint_Quelmark::AddSolarGainsDetails(TJSONItem &Details) {
  for (const auto &element : Details.Items()) {
    const TDetailSplit detail = SplitDetail(element->ValueText());
    const TBoxSplit box = SplitBox(detail.Rest);
    QString value = box.Value;
    const QStringList t = CommaTokens(value);
    // Seven tokens are six factors and their result: five columns end in " x ", the sixth in " = "
    // and the last has no sign. Any other count leaves the value as it was split.
    if (t.size() == 7) {
      value.clear();
      for (int i = 0; i < 5; ++i)
        value += Col(t[i], " x ");
      value += Col(t[5], " = ") + Col(t[6], "");
    }
    AddDataLine(QStringLiteral("6b"), detail.Title, box.BoxNo, value);
  }
}

void TdmWorksheetPrint_Quelmark::AddEnergyFactorLines(const QString &Code, TJSONItem &Section) {
  for (const auto &member : Section.Items()) {
    TMember m = ReadMember(*member);
    const QStringList t = CommaTokens(m.Value);
    // Three tokens are read as energy, factor and result. Equal widths keep the signs of
    // successive lines below each other.
    if (t.size() == 3)
      m.Value = QStringLiteral("%1 x %2 = %3")
                    .arg(RightAlign(t[0], FactorColumn), RightAlign(t[1], FactorColumn),
                         RightAlign(t[2], FactorColumn));
    AddDataLine(Code, m.Title, m.BoxNo, m.Value);
  }
}

void TdmWorksheetPrint_Quelmark::MoveMonthlyVentilationLines() {
  // The monthly boxes leave section "2" for "2a". The rows must already be in the table, and a
  // second run finds nothing more to move.
  for (const TLineRow &r : RowsOfSection(Statement(SelectSection), QStringLiteral("2")))
    if (OneOf(r.BoxNo, {"(22)", "(22a)", "(22b)", "(23a)", "(23b)", "(23c)", "(24a)", "(24b)",
                        "(24c)", "(24d)", "(25)"}))
      Update(Statement(UpdateSection), r.Id, QStringLiteral("2a"));
}

void TdmWorksheetPrint_Quelmark::MoveVentilationLossLines() {
  bool moving = false;
  for (const TLineRow &r : RowsOfSection(Statement(SelectSection), QStringLiteral("3b"))) {
    // Once the "Vent loss" title is met the flag stays set, so that row and all later ones of "3b"
    // move to "3c". Without such a title nothing moves.
    moving = moving || r.Title.trimmed() == QLatin1String("Vent loss");
    if (moving)
      Update(Statement(UpdateSection), r.Id, QStringLiteral("3c"));
  }
}

void TdmWorksheetPrint_Quelmark::MoveLongEnergyLines() {
  for (const TLineRow &r : RowsOfSection(Statement(SelectSection), QStringLiteral("9")))
    if (r.Value.size() >= LongEnergyLine)
      Update(Statement(UpdateSection), r.Id, QStringLiteral("9a"));
}

// Works in two passes, because the width of the widest token must be known before the first row
// can be written. With "7.5" and "12.25" the widest has 5 characters, so every token is
// right-aligned to 6.
void TdmWorksheetPrint_Quelmark::AlignSectionColumns(const QString &Code) {
  const std::vector<TLineRow> rows = RowsOfSection(Statement(SelectSection), Code);
  std::vector<QStringList> tokens;
  tokens.reserve(rows.size());
  qsizetype w = 0;
  for (const TLineRow &r : rows) {
    tokens.push_back(CommaTokens(r.Value));
    for (const QString &t : tokens.back())
      w = std::max(w, t.size());
  }
  // The extra character keeps a blank in front of the widest token, so neighbouring values do not
  // run together.
  const int column = int(w) + 1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    QString aligned;
    for (const QString &t : tokens[i])
      aligned += RightAlign(t, column);
    // The tokens are stored joined by padding alone, so anything that needs the separated tokens
    // must run before this.
    Update(Statement(UpdateValue), rows[i].Id, aligned);
  }
  // A section without rows or without any text gets no month heading.
  if (w > 0) {
    QString heading;
    for (const char *month : MonthNames)
      heading += RightAlign(QString::fromLatin1(month), column);
    // Trimming takes off the padding before "Jan"; the distances between the months stay at the
    // column width.
    AddHeading(heading.trimmed(), Code);
  }
}
