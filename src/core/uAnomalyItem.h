#pragma once
// One finding of the validation of a SAP 10 dwelling: its text, its kind and the dialog page
// it belongs to.

#include "uMessages.h"

#include <QString>
#include <memory>
#include <vector>

class TAnomalyItem {
public:
  TAnomalyItem(TAnomalySectionType Section, const QString &Title, TAnomalyType AnomalyType,
               TAnomalyKey AnomalyKey);

  const QString &Title() const { return FTitle; }
  TAnomalyType AnomalyType() const { return FAnomalyType; }
  TAnomalySectionType Section() const { return FSection; }
  TAnomalyKey AnomalyKey() const { return FAnomalyKey; }

private:
  QString FTitle;
  TAnomalyType FAnomalyType;
  TAnomalySectionType FSection;
  TAnomalyKey FAnomalyKey;
};

// Owning list of findings.
using TAnomalyItems = std::vector<std::unique_ptr<TAnomalyItem>>;
