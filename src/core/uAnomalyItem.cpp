/*
 * Builds a finding from four values; the class has getters, no setters.
 */
#include "uAnomalyItem.h"

TAnomalyItem::TAnomalyItem(TAnomalySectionType Section, const QString &Title,
                           TAnomalyType AnomalyType, TAnomalyKey AnomalyKey)
    : FTitle(Title), FAnomalyType(AnomalyType), FSection(Section), FAnomalyKey(AnomalyKey) {}
