/*
 * Turns a missing or unusable heating value into an exception whose text names the dwelling, the
 * system or control, the gap and the installed table, and handles that exception where a
 * recalculation began. The lookups of TOlderHeatingRefusals build the sentence from the helpers
 * below and throw ESAPCalculationRefused. It unwinds through nested calculations to the outermost
 * RunRefusableCalculation, which stores the reason on its dwelling. A depth counter per thread,
 * kept by TOlderCalculationScope, decides which run is outermost, so a scope must be open for as
 * long as its calculation runs.
 */
#include "uCalculationRefusal.h"

#include "OlderCalcHelpers.h"
#include "OlderHeatingLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uPromptService.h"
#include "udmQelLogging.h"

namespace {

// Calculations in progress on this thread: only the outermost one handles a refusal.
thread_local int gCalculationDepth = 0;

QString CompanionName(V98SAPTypes Kind) {
  switch (Kind) {
  case TargetTER_V98_SAPTypes:
    return QStringLiteral("target reference dwelling");
  case Ratings_V98SAPTypes:
    return QStringLiteral("ratings dwelling");
  case zFabricEnergyEfficiency_V98SAPTypes:
    return QStringLiteral("fabric energy efficiency dwelling");
  case SecondMainHeating_V98SAPTypes:
    return QStringLiteral("second main heating dwelling");
  case StandardCase_V98SAPTypes:
    return QStringLiteral("Code for Sustainable Homes standard case");
  case zTER_FEE_V98_SAPTypes:
    return QStringLiteral("target fabric energy efficiency dwelling");
  case HeatDemand_V98_SAPTypes:
    return QStringLiteral("heat demand dwelling");
  case EPCCostEmmAndPrimEnergy_V98_SAPType:
    return QStringLiteral("EPC costs dwelling");
  case ImprovedDwelling_V98SAPType:
    return QStringLiteral("improved dwelling");
  case ImprovedEPCCostEmmAndPrimEnergy_V98SAPType:
    return QStringLiteral("improved EPC costs dwelling");
  // Has no companion wording of its own, so it shares the general phrase below with values outside
  // the enumeration.
  case ActualDER_V98SAPTypes:
    break;
  }
  return QStringLiteral("companion dwelling");
}

// The dwelling that owns a companion; null for a dwelling of its own.
const TBuilding *OwnerOf(const TBuilding &D, V98SAPTypes &Kind) {
  // Kind is written as soon as a cast succeeds, even if null is then returned. Callers may read it
  // only after a non-null result, or must preset it.
  if (const auto *v99 = dynamic_cast<const TSAP_V99_Dwelling *>(&D)) {
    Kind = v99->V98SAPType;
    const TSAP_V99_Dwelling *owner = v99->ParentSAP_V99_Dwelling;
    // A dwelling recorded as its own parent counts as having no owner. Without this test the walk
    // up the owners in RefusalDwellingSubject would never end.
    return owner && owner != v99 ? owner : nullptr;
  }
  if (const auto *v98 = dynamic_cast<const TSAP_V98_Dwelling *>(&D)) {
    Kind = v98->V98SAPType;
    const TSAP_V98_Dwelling *owner = v98->ParentSAP_V98_Dwelling;
    return owner && owner != v98 ? owner : nullptr;
  }
  return nullptr;
}

QString QuotedName(const TBuilding &D) {
  const QString name = D.BuildingDescription.trimmed();
  return name.isEmpty() ? QStringLiteral("(no name)") : QStringLiteral("\"%1\"").arg(name);
}

QString GroupText(int Group) {
  // The empty first entry lets the group number serve directly as the index: group 1 reads "wet
  // systems".
  static const char *const names[] = {"",
                                      "wet systems",
                                      "storage heaters",
                                      "warm air",
                                      "room heaters",
                                      "other systems",
                                      "community heating",
                                      "electric underfloor heating"};
  // Keeps the index inside the array. Any other number, such as 0 or 8, is printed without a name.
  if (Group >= 1 && Group <= 7)
    return QStringLiteral("group %1 %2").arg(Group).arg(QLatin1String(names[Group]));
  return QStringLiteral("group %1").arg(Group);
}

QString RoleText(THeatingRole Role) {
  switch (Role) {
  case THeatingRole::MainSystem:
    return QStringLiteral("main heating system");
  case THeatingRole::SecondarySystem:
    return QStringLiteral("secondary heating system");
  case THeatingRole::MainControls:
    return QStringLiteral("main heating controls");
  case THeatingRole::SecondaryControls:
    return QStringLiteral("secondary heating controls");
  }
  return QString();
}

// Group 1, sub-group "B", name "A" and code 102 give: "A" (group 1 wet systems, sub-group "B",
// code 102). Name and group go into one arg call, and later parts are formatted separately before
// being appended, so a percent sign typed in a name is not taken for a placeholder.
QString SystemIdentity(int Group, const QString &SubGroupName, const QString &Name, int Code) {
  QString text = QStringLiteral("\"%1\" (%2").arg(Name.trimmed(), GroupText(Group));
  if (!SubGroupName.isEmpty())
    text += QStringLiteral(", sub-group \"%1\"").arg(SubGroupName);
  // Zero stands for no code; the not-found refusals pass it because they have no table row to take
  // a code from.
  if (Code != 0)
    text += QStringLiteral(", code %1").arg(Code);
  return text + QLatin1Char(')');
}

} // namespace

// For a second main heating dwelling owned by a standard case owned by "Plot 1", the result is:
// the second main heating dwelling of the Code for Sustainable Homes standard case of "Plot 1".
// Only the topmost dwelling's own name is shown.
QString RefusalDwellingSubject(const TBuilding &Dwelling) {
  V98SAPTypes kind = ActualDER_V98SAPTypes;
  const TBuilding *owner = OwnerOf(Dwelling, kind);
  if (!owner)
    return QStringLiteral("the dwelling %1").arg(QuotedName(Dwelling));
  // a companion's companion (the standard case's second main heating) is named down from the top
  QString chain = CompanionName(kind);
  const TBuilding *top = owner;
  V98SAPTypes ownerKind = ActualDER_V98SAPTypes;
  // Each pass asks whether the current top is itself a companion. OwnerOf sets ownerKind before
  // the body uses it, and the first dwelling without an owner ends the walk and supplies the name.
  while (const TBuilding *next = OwnerOf(*top, ownerKind)) {
    chain += QStringLiteral(" of the ") + CompanionName(ownerKind);
    top = next;
  }
  return QStringLiteral("the %1 of %2").arg(chain, QuotedName(*top));
}

// Does not test whether there is a reason, so it is meaningful only while CalculationRefusal is
// filled.
QString RefusedCalculationText(const TBuilding &Dwelling) {
  return QStringLiteral("Not calculated. ") + Dwelling.CalculationRefusal;
}

// 991 gives the SAP 2005 and 2009 tables, 992 the SAP 2012 ones. Sap2001 is never returned, so a
// caller working with those tables has to name them itself.
TOlderHeatingTables OlderHeatingTablesOf(int SAPVersion) {
  return SAPVersion >= 992 ? TOlderHeatingTables::Sap2012 : TOlderHeatingTables::Sap2005And2009;
}

// Each phrase must read on after "has" and before "in the installed ... table", so it carries no
// capital or full stop.
QString MissingSystemFieldText(THeatingSystemField Field) {
  switch (Field) {
  case hsfSpaceEfficiency:
    return QStringLiteral("no space efficiency");
  case hsfLPGSpaceEfficiency:
    return QStringLiteral("no LPG space efficiency");
  case hsfHETASSpaceEfficiency:
    return QStringLiteral("no HETAS space efficiency");
  case hsfTable4HeatingType:
    return QStringLiteral("no Table 4 heating type");
  case hsfResponsiveness:
    return QStringLiteral("no responsiveness");
  case hsfFanAssisted:
    return QStringLiteral("no fan-assisted flue entry");
  case hsfTable11Column1Group:
    return QStringLiteral("no Table 11 group");
  case hsfTable11Column2Group:
    return QStringLiteral("no Table 11 secondary group");
  case hsfNumberOfPumps:
    return QStringLiteral("no number of pumps");
  case hsfNumberOfBoilers:
    return QStringLiteral("no number of boilers");
  case hsfNHERsystem:
    return QStringLiteral("no NHER system code");
  case hsfHeatPumpWaterHeatingEff:
    return QStringLiteral("no heat-pump water efficiency");
  case hsfSuppliesHotWater:
    return QStringLiteral("no hot-water supply entry");
  case hsfV98Table11MainHeatingGroup:
    return QStringLiteral("no main Table 11 group");
  case hsfXMLSystemCode:
    return QStringLiteral("no EPC code");
  case hsfEfficiency2009Winter:
    return QStringLiteral("no SAP 2009 winter efficiency");
  case hsfEfficiency2009Summer:
    return QStringLiteral("no SAP 2009 summer efficiency");
  }
  return QStringLiteral("a value missing");
}

QString MissingControlsFieldText(THeatingControlsField Field) {
  switch (Field) {
  case hcfControlCode:
    return QStringLiteral("no control type");
  case hcfEfficiency:
    return QStringLiteral("no control efficiency");
  case hcfTempAdj:
    return QStringLiteral("no temperature adjustment");
  case hcfHasThermostat:
    return QStringLiteral("no room thermostat entry");
  // The four checklist passes share one phrase, so the text does not tell which of them is empty.
  case hcfChecklistControlsSmallPass:
  case hcfChecklistControlsMediumPass:
  case hcfChecklistControlsLargePass:
  case hcfChecklistControlsHeatPumpPass:
    return QStringLiteral("no controls checklist pass");
  case hcfHasDelayedStartThermostat:
    return QStringLiteral("no delayed-start thermostat entry");
  case hcfXMLSystemCode:
    return QStringLiteral("no EPC code");
  }
  return QStringLiteral("a value missing");
}

// The dwelling is held by reference and must outlive this object. Its name is read only when a
// text is built.
TOlderHeatingRefusals::TOlderHeatingRefusals(const TBuilding &Dwelling, TOlderHeatingTables Tables)
    : FDwelling(Dwelling), FTables(Tables) {}

QString TOlderHeatingRefusals::Lead() const {
  QString subject = RefusalDwellingSubject(FDwelling);
  // The subject always begins with "the", so there is a first character to capitalise.
  subject[0] = subject[0].toUpper();
  return subject + QStringLiteral(" cannot be calculated: ");
}

QString TOlderHeatingRefusals::TableName(bool Controls) const {
  const char *edition = FTables == TOlderHeatingTables::Sap2001   ? "SAP 2001"
                        : FTables == TOlderHeatingTables::Sap2012 ? "SAP 2012"
                                                                  : "SAP 2005 and 2009";
  return QStringLiteral("the installed %1 %2 table")
      .arg(QLatin1String(edition),
           Controls ? QStringLiteral("controls") : QStringLiteral("heating"));
}

// The EPC code is preferred and the table's own code is used when that is 0: an EPC code of 0 with
// a system code of 102 prints "code 102". Only the part after Lead() is formatted, so the
// dwelling's name is never searched for placeholders.
QString TOlderHeatingRefusals::SystemText(const HeatingSystemRecord &System, THeatingRole Role,
                                          const QString &Missing) const {
  return Lead() +
         QStringLiteral("its %1 %2 has %3 in %4.")
             .arg(RoleText(Role),
                  SystemIdentity(System.GroupCode,
                                 GetHeatingSubGroupName(System.GroupCode, System.SubGroupCode),
                                 System.zSystemName,
                                 System.XMLSystemCode != 0 ? System.XMLSystemCode
                                                           : System.SystemCode),
                  Missing, TableName(false));
}

// Unlike a system, controls have no sub-group here and no second code to fall back on; with an EPC
// code of 0 the text shows none.
QString TOlderHeatingRefusals::ControlsText(const HeatingControlsRecord &Controls,
                                            THeatingRole Role, const QString &Missing) const {
  return Lead() + QStringLiteral("its %1 %2 have %3 in %4.")
                      .arg(RoleText(Role),
                           SystemIdentity(Controls.GroupCode, QString(), Controls.ControlsName,
                                          Controls.XMLSystemCode),
                           Missing, TableName(true));
}

// Takes the group and names that were searched for, since no row exists to describe.
void TOlderHeatingRefusals::SystemNotFound(THeatingRole Role, int Group,
                                           const QString &SubGroupName,
                                           const QString &SystemName) const {
  throw ESAPCalculationRefused(QStringLiteral("Error finding heating system. ") + Lead() +
                               QStringLiteral("its %1 %2 is not found in %3.")
                                   .arg(RoleText(Role),
                                        SystemIdentity(Group, SubGroupName, SystemName, 0),
                                        TableName(false)));
}

void TOlderHeatingRefusals::ControlsNotFound(THeatingRole Role, int Group,
                                             const QString &ControlsName) const {
  throw ESAPCalculationRefused(
      QStringLiteral("Error finding heating controls. ") + Lead() +
      QStringLiteral("its %1 %2 are not found in %3.")
          .arg(RoleText(Role), SystemIdentity(Group, QString(), ControlsName, 0), TableName(true)));
}

// Returns normally when the value is present, so call it before using the field; code after the
// call can rely on the row holding it.
void TOlderHeatingRefusals::Require(const HeatingSystemRecord &System, THeatingRole Role,
                                    THeatingSystemField Field) const {
  if (System.isMissing(Field))
    Refuse(System, Role, MissingSystemFieldText(Field));
}

void TOlderHeatingRefusals::Require(const HeatingControlsRecord &Controls, THeatingRole Role,
                                    THeatingControlsField Field) const {
  if (Controls.isMissing(Field))
    Refuse(Controls, Role, MissingControlsFieldText(Field));
}

// Opening is a complete sentence placed before the refusal with one space between. When it is
// empty, the text starts with the dwelling.
void TOlderHeatingRefusals::Refuse(const HeatingSystemRecord &System, THeatingRole Role,
                                   const QString &Missing, const QString &Opening) const {
  const QString text = SystemText(System, Role, Missing);
  throw ESAPCalculationRefused(Opening.isEmpty() ? text : Opening + QLatin1Char(' ') + text);
}

void TOlderHeatingRefusals::Refuse(const HeatingControlsRecord &Controls, THeatingRole Role,
                                   const QString &Missing) const {
  throw ESAPCalculationRefused(ControlsText(Controls, Role, Missing));
}

// What must bring its own full stop, as nothing is added after it.
void TOlderHeatingRefusals::Refuse(const QString &Opening, const QString &What) const {
  const QString text = Lead() + What;
  throw ESAPCalculationRefused(Opening.isEmpty() ? text : Opening + QLatin1Char(' ') + text);
}

// Does not check Type; the caller has already found it outside the rows.
void TOlderHeatingRefusals::Table4HeatingTypeOutside(const HeatingSystemRecord &System,
                                                     THeatingRole Role, int Type) const {
  Refuse(System, Role,
         QStringLiteral("a Table 4 heating type (%1) that Table 4 has no row for").arg(Type));
}

// The depth is read before it is raised, so only a run starting from zero counts as outermost.
// Nested runs skip ForgetUtilisationFactors and leave the factors of the run around them alone.
TOlderCalculationScope::TOlderCalculationScope() : FOutermost(gCalculationDepth == 0) {
  if (FOutermost)
    ForgetUtilisationFactors();
  ++gCalculationDepth;
}

TOlderCalculationScope::~TOlderCalculationScope() {
  // Also runs while an exception unwinds, so a refusal leaves the count balanced for the next
  // calculation.
  --gCalculationDepth;
}

void RunRefusableCalculation(TBuilding &Dwelling, const std::function<void()> &Calculation,
                             const std::function<void(const QString &Reason)> &PutBackResults) {
  // Declared outside the try block, so the depth is still raised while the handler below runs: a
  // recalculation started by PutBackResults counts as nested.
  const TOlderCalculationScope depth;
  Dwelling.CalculationRefusal.clear();
  // A nested run has no handler, so the refusal leaves this function and the nested dwelling keeps
  // an empty reason; the text is stored on the outermost one.
  if (!depth.Outermost()) {
    Calculation();
    return;
  }
  try {
    Calculation();
  } catch (const ESAPCalculationRefused &refusal) {
    // An empty callback is allowed; calling one would throw.
    if (PutBackResults)
      PutBackResults(refusal.Text());
    // Set after PutBackResults, so the reason and the cleared flag stand even if the callback
    // touches either.
    Dwelling.CalculationRefusal = refusal.Text();
    Dwelling.NeedsRecalc = false;
    LogEventQuietly(QStringLiteral("Calculation refused"), refusal.Text(), eltWarning);
    if (!QuietMode)
      PromptError(refusal.Text());
  }
}
