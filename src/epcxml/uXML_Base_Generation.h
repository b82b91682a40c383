#pragma once
// The line writer of the EPC XML documents: one tag or element a line, every value trimmed and
// escaped, an empty element for an empty value, and the number, Boolean and date texts of the
// documents (a full stop as decimal point whatever the locale). Never a DOM: the documents
// must come out in exactly the order and forms the register and the reader expect.

#include "uDelphiFormat.h"

#include <QString>
#include <QStringList>

// "&" first so that the entities of the later steps stay intact; then ">", "<", "'" and the
// double quote. A carriage return is written as "&#13;": a reader turns a bare one, or one
// before a line feed, into a line feed. Characters XML 1.0 cannot carry at all (controls other
// than tab, line feed and carriage return, lone surrogates, U+FFFE, U+FFFF) are dropped, so no
// input can make the document unreadable; XmlCarries says whether a text holds any. Every
// other character stays as it is: the documents are UTF-8.
QString XmlEscape(const QString &Text);
bool XmlCarries(const QString &Text);
// The first character of the text that XML cannot carry, in words ("the control character
// U+0001"); empty when it carries them all.
QString XmlUncarriedCharacter(const QString &Text);

// Leading and trailing blanks and control characters removed (Delphi's Trim).
QString XmlTrim(const QString &Text);

// Fixed notation with Decimals decimals ("%0.<Decimals>f"); a value that rounds to zero has no
// minus sign.
QString XmlReal(double Value, int Decimals);
// "true" / "false".
QString XmlBool(bool Value);
// "Y" / "N".
QString XmlYesNo(bool Value);
// "yyyy-mm-dd".
QString XmlDate(TDateTime Value);
// The shortest text with up to fifteen significant digits ("1.5", "12").
QString XmlGeneralNumber(double Value);

class TXML_Base_Generation {
public:
  TXML_Base_Generation() = default;
  virtual ~TXML_Base_Generation() = default;
  TXML_Base_Generation(const TXML_Base_Generation &) = delete;
  TXML_Base_Generation &operator=(const TXML_Base_Generation &) = delete;

  // The document so far, one entry a line.
  const QStringList &Xml() const { return FXML; }

  // A value written without characters that XML cannot carry: the element and the value.
  struct TUncarriedText {
    QString Element;
    QString Value;
  };
  // The values of the document so far that lost characters; cleared with the document.
  const QList<TUncarriedText> &UncarriedTexts() const { return FUncarried; }

  // Each appends exactly one line; Prefix is written directly before the name.
  void WriteOpenTag(const QString &Prefix, const QString &Name);
  void WriteCloseTag(const QString &Prefix, const QString &Name);
  void WriteEmptyElement(const QString &Prefix, const QString &Name);
  // The empty element when the value is empty after trimming (when Trim) and escaping.
  void WriteElement(const QString &Prefix, const QString &Name, const QString &Value, bool Trim);

protected:
  // The forms every section uses: no prefix, always trimmed.
  void Open(const QString &Name) { WriteOpenTag(QString(), Name); }
  void Close(const QString &Name) { WriteCloseTag(QString(), Name); }
  void Element(const QString &Name, const QString &Value) {
    WriteElement(QString(), Name, Value, true);
  }
  void Element(const QString &Name, int Value) { Element(Name, QString::number(Value)); }
  void Element(const QString &Name, double Value, int Decimals) {
    Element(Name, XmlReal(Value, Decimals));
  }
  void BoolElement(const QString &Name, bool Value) { Element(Name, XmlBool(Value)); }

  QStringList FXML;
  QList<TUncarriedText> FUncarried;
};
