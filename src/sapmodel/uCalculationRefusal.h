#pragma once
// The texts of a refused calculation of an older dwelling (SAP 2001, 2005, 2009/2012) and the
// handling of a refusal at the dwelling's own recalculation. A refusal names the dwelling as the
// project tree shows it, the heating system or control (group, sub-group, name and its EPC code,
// else its code in the table) and the value that is missing, so that the assessor can tell what
// to supply.

#include "Sap_Var.h"
#include "uCalculationRefused.h"

#include <QString>
#include <functional>

class TBuilding;

// "the dwelling "Plot 1"", or for a companion of a SAP 2005 or 2009/2012 dwelling
// "the target reference dwelling of "Plot 1"" (named by the dwelling that owns it).
QString RefusalDwellingSubject(const TBuilding &Dwelling);

// What the compliance checklists say of a test of the heating controls whose installed values
// are missing: the test is not assessed, and the controls do not fail it.
inline constexpr const char *ControlsPassesNotAssessedText =
    "not assessed: the checklist passes of the heating controls are not installed";
inline constexpr const char *ControlsEfficiencyNotAssessedText =
    "not assessed: the efficiency of the heating controls is not installed";

// What a print, listing or certificate of a refused dwelling shows in place of its figures:
// "Not calculated. " and the reason.
QString RefusedCalculationText(const TBuilding &Dwelling);

// The heating input a refusal is about.
enum class THeatingRole { MainSystem, SecondarySystem, MainControls, SecondaryControls };

// The installed heating and controls tables a lookup reads.
enum class TOlderHeatingTables { Sap2001, Sap2005And2009, Sap2012 };
// The tables of a SAP version: SAP 2012 from 992, else the SAP 2005 and 2009 ones.
TOlderHeatingTables OlderHeatingTablesOf(int SAPVersion);

// "no responsiveness", "no space efficiency", ...: the missing value as a refusal names it.
QString MissingSystemFieldText(THeatingSystemField Field);
QString MissingControlsFieldText(THeatingControlsField Field);

// Raises ESAPCalculationRefused for one dwelling and its installed tables.
class TOlderHeatingRefusals {
public:
  TOlderHeatingRefusals(const TBuilding &Dwelling, TOlderHeatingTables Tables);

  // "Error finding heating system. The dwelling "X" cannot be calculated: its main heating
  // system "Name" (group 1 wet systems, sub-group "...") is not found in the installed SAP 2012
  // heating table."
  [[noreturn]] void SystemNotFound(THeatingRole Role, int Group, const QString &SubGroupName,
                                   const QString &SystemName) const;
  // The same for controls ("Error finding heating controls.").
  [[noreturn]] void ControlsNotFound(THeatingRole Role, int Group,
                                     const QString &ControlsName) const;
  // Refuses when the row leaves Field empty.
  void Require(const HeatingSystemRecord &System, THeatingRole Role,
               THeatingSystemField Field) const;
  void Require(const HeatingControlsRecord &Controls, THeatingRole Role,
               THeatingControlsField Field) const;
  // A value the row's system needs that no installed source gives (Missing: "no water-heating
  // efficiency of the hot-water-only boiler 14").
  [[noreturn]] void Refuse(const HeatingSystemRecord &System, THeatingRole Role,
                           const QString &Missing, const QString &Opening = QString()) const;
  [[noreturn]] void Refuse(const HeatingControlsRecord &Controls, THeatingRole Role,
                           const QString &Missing) const;
  // Any other value the dwelling's calculation needs and no installed source gives; What
  // follows "... cannot be calculated: " ("its hot-water-only boiler 14 has no ...").
  [[noreturn]] void Refuse(const QString &Opening, const QString &What) const;
  // A Table 4 heating type outside the table's rows 1 to 7.
  [[noreturn]] void Table4HeatingTypeOutside(const HeatingSystemRecord &System, THeatingRole Role,
                                             int Type) const;

  // The texts the exceptions carry.
  QString SystemText(const HeatingSystemRecord &System, THeatingRole Role,
                     const QString &Missing) const;
  QString ControlsText(const HeatingControlsRecord &Controls, THeatingRole Role,
                       const QString &Missing) const;

private:
  QString Lead() const;
  QString TableName(bool Controls) const;

  const TBuilding &FDwelling;
  TOlderHeatingTables FTables;
};

// A calculation of an older dwelling in progress on this thread, for the life of the scope. The
// engines open one for every run, so that a dwelling's own recalculation started inside another
// run (a companion's inside its owner's) passes a refusal on to that run.
class TOlderCalculationScope {
public:
  TOlderCalculationScope();
  ~TOlderCalculationScope();
  TOlderCalculationScope(const TOlderCalculationScope &) = delete;
  TOlderCalculationScope &operator=(const TOlderCalculationScope &) = delete;
  // No other calculation was in progress when this one began.
  bool Outermost() const { return FOutermost; }

private:
  bool FOutermost;
};

// Runs Calculation as the dwelling's own recalculation. When it raises ESAPCalculationRefused
// and this is the outermost recalculation, PutBackResults (given the reason) returns the results
// to their not-calculated state, the reason is kept in CalculationRefusal, NeedsRecalc is cleared
// (the getters do not ask again until an input changes), the event log gets a warning and the user
// is told once (unless QuietMode). A recalculation run inside another one (a companion's inside
// its owner's) passes the refusal on, so that the owner is refused with the companion's reason.
// Every run starts by clearing the dwelling's previous reason.
void RunRefusableCalculation(TBuilding &Dwelling, const std::function<void()> &Calculation,
                             const std::function<void(const QString &Reason)> &PutBackResults);
