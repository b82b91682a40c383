// The ratings dwelling of an assessed SAP 2005 dwelling, and the steps only an assessed
// dwelling's run takes.
#include "SAP_Data.h"
#include "Sap2005Assessed.h"
#include "uBuilding.h"

namespace {

constexpr double RatingsLowEnergyLightingFraction = 0.3;

void SetSecondaryHeating(TSAP_V9x_Data &V, HeatingSystemGroups Group, const QString &SubGroup,
                         const QString &Type, const QString &Fuel) {
  V.SecondHeatingGroup = Group;
  V.SecondSubGroupName = SubGroup;
  V.SecondTypeName = Type;
  V.SecondControlsName.clear();
  V.SecondFuelName = Fuel;
}

} // namespace

void RatingsDwelling(TSap2005Run &Run, bool SecondaryHeatingSubstituted) {
  TSAP_V98_Dwelling &assessed = Run.Dwelling;
  if (!assessed.RattingsSAP_V98_Dwelling)
    return;
  TSAP_V98_Dwelling &ratings = *assessed.RattingsSAP_V98_Dwelling;
  // Rebuilt on every run, so that nothing of the previous one survives.
  ratings.ClearElements();
  ratings.Clone(&assessed, true);
  TSAP_V9x_Data &rv = *ratings.SAP_V9x_Data();
  const bool scotland = assessed.Country == id_Scotland;
  if (!scotland && Run.V.SecondHeatingGroup == id_UndefinedHeatingSystemGroup)
    SetSecondaryHeating(rv, id_Room, QStringLiteral("Electric (direct acting)"),
                        QStringLiteral("Panel, convector or radiant heaters"),
                        QStringLiteral("Standard tariff"));
  if (SecondaryHeatingSubstituted)
    SetSecondaryHeating(rv, id_UndefinedHeatingSystemGroup, QString(), QString(), QString());
  if (!scotland)
    ratings.SAP_Data()->LowEnergyLightingFraction = RatingsLowEnergyLightingFraction;
  // a ratings dwelling that cannot be calculated refuses the assessed dwelling's calculation
  ratings.RecalcV98(true, Run.PriceForEPC, false);
  Run.V.ChecklistCIFail = DerAboveTer(assessed);
}

void AssessedDwellingSteps(TSap2005Run &Run, bool SecondaryHeatingSubstituted) {
  TSAP_V98_Dwelling &assessed = Run.Dwelling;
  if (assessed.V98SAPType != ActualDER_V98SAPTypes)
    return;
  ChecklistValues(Run);
  TargetReferenceDwelling(Run);
  RatingsDwelling(Run, SecondaryHeatingSubstituted);
}

void ZeroCarbonStep(TSap2005Run &Run) {
  TSAP_V98_Dwelling &assessed = Run.Dwelling;
  if (assessed.V98SAPType != ActualDER_V98SAPTypes || !assessed.RattingsSAP_V98_Dwelling)
    return;
  ZeroCarbonAssessment(assessed, *assessed.RattingsSAP_V98_Dwelling);
}
