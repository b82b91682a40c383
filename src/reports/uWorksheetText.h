#pragma once
// The text rules the worksheet print module rewrites the service's lines with: blank-padded
// columns (printed in a fixed-pitch font, so padding lines them up), the box number split off
// a value, and the value's tokens.

#include <QString>
#include <QStringList>

// Every run of two or more blanks becomes one blank.
QString CollapseBlanks(const QString &Text);
// Blanks appended up to Width characters; a longer text unchanged.
QString PadRight(const QString &Text, int Width);
// PadRight of Text followed by Separator.
QString PadJoin(const QString &Text, const QString &Separator, int Width);
// Blanks put in front up to Width characters; a longer text unchanged.
QString RightAlign(const QString &Text, int Width);

// The box number is everything from the first "(" on, trimmed; the value what comes before it,
// trimmed. Without "(" the box number is empty and the value the whole text.
struct TBoxSplit {
  QString Value;
  QString BoxNo;
};
TBoxSplit SplitBox(const QString &Text);

// Tokens as a comma-text list reads them: separated by blanks (a run counts once) and commas,
// a double-quoted run one token ("" inside it a quote).
QStringList CommaTokens(const QString &Text);

// Title and rest of one "Details" element: up to and including the first ":" and what follows;
// else the text before and after the first three blanks (both trimmed); else both empty.
struct TDetailSplit {
  QString Title;
  QString Rest;
};
TDetailSplit SplitDetail(const QString &Text);
