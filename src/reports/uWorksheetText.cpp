/*
 * Pads, aligns and takes apart single lines of worksheet text, keeping no state beyond one
 * compiled pattern. The padding functions lengthen a text but do not shorten it, so a value wider
 * than its column pushes the rest of the line to the right.
 */
#include "uWorksheetText.h"

#include <QRegularExpression>

QString CollapseBlanks(const QString &Text) {
  static const QRegularExpression runs(QStringLiteral(" {2,}"));
  QString out = Text;
  return out.replace(runs, QStringLiteral(" "));
}

QString PadRight(const QString &Text, int Width) {
  return Text.size() >= Width ? Text : Text + QString(Width - Text.size(), QLatin1Char(' '));
}

// The separator counts towards the width: "ab" with ":" and width 5 gives "ab:" and two blanks.
QString PadJoin(const QString &Text, const QString &Separator, int Width) {
  return PadRight(Text + Separator, Width);
}

QString RightAlign(const QString &Text, int Width) {
  return Text.size() >= Width ? Text : QString(Width - Text.size(), QLatin1Char(' ')) + Text;
}

TBoxSplit SplitBox(const QString &Text) {
  const qsizetype open = Text.indexOf(QLatin1Char('('));
  if (open < 0)
    return {Text, QString()};
  return {Text.left(open).trimmed(), Text.mid(open).trimmed()};
}

QStringList CommaTokens(const QString &Text) {
  QStringList tokens;
  const qsizetype n = Text.size();
  qsizetype p = 0;
  const auto blank = [&](qsizetype i) { return i < n && Text[i].unicode() <= u' '; };
  while (blank(p))
    ++p;
  while (p < n) {
    QString token;
    if (Text[p] == QLatin1Char('"')) {
      ++p;
      while (p < n) {
        if (Text[p] == QLatin1Char('"')) {
          if (p + 1 < n && Text[p + 1] == QLatin1Char('"')) {
            token += QLatin1Char('"');
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        token += Text[p++];
      }
    } else {
      const qsizetype start = p;
      while (p < n && Text[p].unicode() > u' ' && Text[p] != QLatin1Char(','))
        ++p;
      token = Text.mid(start, p - start);
    }
    tokens << token;
    while (blank(p))
      ++p;
    if (p < n && Text[p] == QLatin1Char(',')) {
      // A comma as the very last character adds an empty token, so "a," gives two tokens. In
      // "a,,b" the loop itself yields the empty middle one.
      if (p + 1 == n)
        tokens << QString();
      do
        ++p;
      while (blank(p));
    }
  }
  return tokens;
}

TDetailSplit SplitDetail(const QString &Text) {
  const qsizetype colon = Text.indexOf(QLatin1Char(':'));
  // A colon wins even when three blanks come before it, and the rest keeps its leading blank:
  // "Area: 5" gives "Area:" and " 5".
  if (colon >= 0)
    return {Text.left(colon + 1).trimmed(), Text.mid(colon + 1)};
  const qsizetype blanks = Text.indexOf(QLatin1String("   "));
  if (blanks >= 0)
    return {Text.left(blanks).trimmed(), Text.mid(blanks + 3).trimmed()};
  return {};
}
