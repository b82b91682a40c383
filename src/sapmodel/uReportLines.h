#pragma once
// The line records of the printed reports of the older SAP versions: a line of the input-data
// listing (four columns) and a line of the compliance check list (six columns, each with its
// font style). The listing builders make them; the list they are returned in owns them.

#include "OwnedStringList.h"

#include <QString>
#include <cstdint>

class TInputDataLine {
public:
  TInputDataLine(const QString &NewCol0Text, const QString &NewCol1Text, const QString &NewCol2Text,
                 const QString &NewCol3Text)
      : Col0Text(NewCol0Text), Col1Text(NewCol1Text), Col2Text(NewCol2Text), Col3Text(NewCol3Text) {
  }

  // True when all four texts are empty.
  bool isBlankLine() const {
    return Col0Text.isEmpty() && Col1Text.isEmpty() && Col2Text.isEmpty() && Col3Text.isEmpty();
  }

  QString Col0Text;
  QString Col1Text;
  QString Col2Text;
  QString Col3Text;
};

// The font styles of a column, as a set of these bits.
enum TFontStyle : std::uint8_t {
  fsBold = 1,
  fsItalic = 2,
  fsUnderline = 4,
  fsStrikeOut = 8,
};
using TFontStyles = std::uint8_t;

class TCheckListLine {
public:
  TCheckListLine(const QString &NewCol0Text, const QString &NewCol1Text, const QString &NewCol2Text,
                 const QString &NewCol3Text, const QString &NewCol4Text, const QString &NewCol5Text,
                 TFontStyles NewCol0Style, TFontStyles NewCol1Style, TFontStyles NewCol2Style,
                 TFontStyles NewCol3Style, TFontStyles NewCol4Style, TFontStyles NewCol5Style)
      : Col0Text(NewCol0Text), Col1Text(NewCol1Text), Col2Text(NewCol2Text), Col3Text(NewCol3Text),
        Col4Text(NewCol4Text), Col5Text(NewCol5Text), Col0Style(NewCol0Style),
        Col1Style(NewCol1Style), Col2Style(NewCol2Style), Col3Style(NewCol3Style),
        Col4Style(NewCol4Style), Col5Style(NewCol5Style) {}

  QString Col0Text;
  QString Col1Text;
  QString Col2Text;
  QString Col3Text;
  QString Col4Text;
  QString Col5Text;
  TFontStyles Col0Style = 0;
  TFontStyles Col1Style = 0;
  TFontStyles Col2Style = 0;
  TFontStyles Col3Style = 0;
  TFontStyles Col4Style = 0;
  TFontStyles Col5Style = 0;
};

// The lists the listing builders fill; each entry's object is a line, owned by the list.
using TInputDataLines = TOwnedStringList<TInputDataLine>;
using TCheckListLines = TOwnedStringList<TCheckListLine>;
