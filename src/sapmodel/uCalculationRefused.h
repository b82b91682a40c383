#pragma once
// A calculation that cannot go on because a value it needs is neither installed nor entered.
// The older engines raise it with a text naming the dwelling, the system or input and the missing
// value; the dwelling's own recalculation catches it, stores no result and keeps the text, so
// that every print, listing and certificate of the dwelling can say why it was not calculated.

#include <QString>
#include <stdexcept>

class ESAPCalculationRefused : public std::runtime_error {
public:
  explicit ESAPCalculationRefused(const QString &Text)
      : std::runtime_error(Text.toStdString()), FText(Text) {}
  const QString &Text() const { return FText; }

private:
  QString FText;
};
