/*
 * Finds the heating system and controls records of a run's main and secondary systems and turns
 * them into efficiencies, responsiveness, pump counts and temperature adjustments.
 * HeatingSystemsAndEfficiencies calls SystemRecord once for each system; that looks up the
 * records, replaces the table efficiency by a declared or product one and gathers the corrections
 * in Run.Prime and Run.Second. The caller then applies the rules for emitters, fabric runs, hot
 * water vessels and Scottish targets, and only at the end joins efficiencies and corrections and
 * stores the records. Declared SEDBUK figures pass through ConvertSEDBUK, whose coefficients and
 * offsets come from two text tables that are read once and checked row by row.
 */
#include "uV99Heating.h"

#include "OlderFuelTable.h"
#include "OlderHeatingLookups.h"
#include "OlderProductRecords.h"
#include "Sap10ProductRecords.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uBoiler2009.h"
#include "uBuilding.h"
#include "uPromptService.h"
#include "uV99CalcContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The keys a row of SedbukCoefficients.txt or SedbukOffsets.txt names in words.
const char *const BoilerKindNames[] = {"regular", "instantaneous combi", "storage combi", "CPSU"};

// Returns the position in BoilerKindNames, which callers compare with and use as
// TSEDBUKBoilerKind, so the names must keep the order of that enumeration. The code relies on
// Fault not returning.
int BoilerKindOfName(const TBuiltInTable &t, int Record, int Field) {
  for (int kind = 0; kind < 4; ++kind)
    if (t.Text(Record, Field) == QLatin1String(BoilerKindNames[kind]))
      return kind;
  t.Fault(Record, QStringLiteral("no boiler type \"%1\"").arg(t.Text(Record, Field)));
}

// Rows of the gas and oil blocks of Table D2.1 in the order the conversion indexes them: the
// fuel, type, condensing and modulating words of each row are checked against that order.
template <std::size_t N>
std::array<TSEDBUKCoefficients, N> CoefficientRows(const TBuiltInTable &t, const char *Fuel) {
  std::array<TSEDBUKCoefficients, N> rows{};
  std::size_t n = 0;
  for (int r = 0; r < t.Count(); ++r) {
    if (t.Text(r, 0) != QLatin1String(Fuel))
      continue;
    // The test of n comes first and keeps a surplus row from being written past the end of the
    // array. The row's own number counts from 1 within its fuel block.
    if (n == N || t.Integer(r, 1, 1, int(N)) != int(n + 1))
      t.Fault(r, QStringLiteral("%1 row out of order").arg(QLatin1String(Fuel)));
    const bool gas = N == 14;
    const int kind = BoilerKindOfName(t, r, 2);
    const bool cpsu = kind == int(TSEDBUKBoilerKind::CPSU);
    // The position alone gives the expected keys. Gas row 6 has kind 6 / 4 = 1, the instantaneous
    // combi, remainder 2, so it is not condensing but modulating; ConvertSEDBUK reaches the same
    // row as 4 + 0 + 2. Gas rows 12 and 13 are the CPSU, told apart only by condensing. Oil has
    // two rows for each kind.
    const int expectedKind = gas ? int(n / 4) : int(n / 2);
    const bool condensing = gas && !cpsu ? (n % 4) % 2 == 1 : n % 2 == 1;
    const char *modulating = !gas ? "n/a" : cpsu ? "any" : n % 4 >= 2 ? "yes" : "no";
    if (kind != expectedKind || t.Text(r, 3) != QLatin1String(condensing ? "yes" : "no") ||
        t.Text(r, 4) != QLatin1String(modulating))
      t.Fault(r, QStringLiteral("row keys out of the conversion's order"));
    rows[n++] = {t.Real(r, 5), t.Real(r, 6), t.Real(r, 7)};
    t.Source(r, 8);
  }
  // Surplus rows are caught in the loop, so this finds a block that is too short and would leave
  // zero coefficients at its end.
  if (n != N)
    t.Fault(
        -1,
        QStringLiteral("%1 %2 rows where %3 are expected").arg(n).arg(QLatin1String(Fuel)).arg(N));
  return rows;
}

const TBuiltInTable &CoefficientsFile() {
  static const TBuiltInTable t =
      TBuiltInTable::Read(QStringLiteral("SedbukCoefficients.txt"), 9, 20);
  return t;
}

const std::array<TSEDBUKCoefficients, 14> &GasRows() {
  static const auto rows = CoefficientRows<14>(CoefficientsFile(), "gas and LPG");
  return rows;
}

const std::array<TSEDBUKCoefficients, 6> &OilRows() {
  static const auto rows = CoefficientRows<6>(CoefficientsFile(), "oil");
  return rows;
}

struct TSEDBUKOffsetPair {
  double Winter = 0, Summer = 0;
  // Set once a table row has filled the cell, so that a repeated row is found instead of replacing
  // the first.
  bool Read = false;
};
// Gas by boiler kind and modulating burner (CPSU once, under "any"); oil by the first three kinds.
struct TSEDBUKOffsetTable {
  TSEDBUKOffsetPair Gas[4][2];
  TSEDBUKOffsetPair Oil[3];
};

const TSEDBUKOffsetTable &OffsetTable() {
  static const TSEDBUKOffsetTable table = [] {
    const TBuiltInTable t = TBuiltInTable::Read(QStringLiteral("SedbukOffsets.txt"), 6, 10);
    TSEDBUKOffsetTable v;
    for (int r = 0; r < t.Count(); ++r) {
      const int kind = BoilerKindOfName(t, r, 1);
      const QString &fuel = t.Text(r, 0);
      const QString &modulating = t.Text(r, 2);
      // The cells this row fills. A CPSU row is given once for both burner types and is written to
      // both, so SEDBUKOffsets can index by Modulating without a special case for it.
      std::vector<TSEDBUKOffsetPair *> cells;
      if (fuel == QLatin1String("gas and LPG") && kind == int(TSEDBUKBoilerKind::CPSU) &&
          modulating == QLatin1String("any"))
        cells = {&v.Gas[kind][0], &v.Gas[kind][1]};
      else if (fuel == QLatin1String("gas and LPG") && kind != int(TSEDBUKBoilerKind::CPSU) &&
               (modulating == QLatin1String("no") || modulating == QLatin1String("yes")))
        cells = {&v.Gas[kind][modulating == QLatin1String("yes") ? 1 : 0]};
      else if (fuel == QLatin1String("oil") && kind != int(TSEDBUKBoilerKind::CPSU) &&
               modulating == QLatin1String("n/a"))
        cells = {&v.Oil[kind]};
      else
        t.Fault(r, QStringLiteral("no such fuel, boiler type and burner"));
      const double winter = t.Real(r, 3), summer = t.Real(r, 4);
      t.Source(r, 5);
      for (TSEDBUKOffsetPair *cell : cells) {
        if (cell->Read)
          t.Fault(r, QStringLiteral("a second row for the same boiler"));
        *cell = {winter, summer, true};
      }
    }
    return v; // ten rows, none twice: every cell is read
  }();
  return table;
}

} // namespace

const TBuiltInRows<TSEDBUKCoefficients, 14> SEDBUKGasCoefficients{&GasRows};
const TBuiltInRows<TSEDBUKCoefficients, 6> SEDBUKOilCoefficients{&OilRows};

namespace {

constexpr int FuelMainsGas = 1;
constexpr int ControlsGroupRoomHeaters = 4;
constexpr int SubGroupStorageHeatersResponsive = 8;

bool IsGasOrLPG(int f) {
  return f >= 1 && f <= 5;
}
bool IsOilFuel(int f) {
  return f >= 6 && f <= 12;
}

// Has no answer for other fuels: an id above 5 gets the oil factor, whatever it is. ConvertSEDBUK
// therefore returns before this call unless the fuel is gas, LPG or oil.
double NetToGross(int f) {
  return f <= 2 ? 0.901 : f <= 5 ? 0.921 : 0.937;
}

bool IsUnderfloor(WetHeatingEmitters e) {
  return e == id_WetUnderConcrete || e == id_WetUnderChipBoardz || e == id_WetUnderScreed;
}

// The CPSU test comes first and so wins over whatever combi type is set. Anything that is neither
// a CPSU nor one of the listed combis counts as regular.
TSEDBUKBoilerKind BoilerKindOf(const TSAP_Data &d, const TSAP_V9x_Data &x) {
  if (x.isCPSUBoiler())
    return TSEDBUKBoilerKind::CPSU;
  switch (d.CombiBoilerType()) {
  case id_CombiBoilerTypeInstantCombi:
    return TSEDBUKBoilerKind::InstantaneousCombi;
  case id_CombiBoilerTypeStorageCombiPrim:
  case id_CombiBoilerTypeStorageCombiSecond:
    return TSEDBUKBoilerKind::StorageCombi;
  default:
    return TSEDBUKBoilerKind::Regular;
  }
}

// The dwelling's own names, read and not copied: the system record does not change them.
struct TSystemInputs {
  HeatingSystemGroups Group = id_UndefinedHeatingSystemGroup;
  // These are references, so an instance must not outlive the strings it was built from; it is
  // meant for the length of one call. The callers fill it by position, so the order of the members
  // matters.
  const QString &SubGroupName, &SystemName, &ControlsName, &FuelName;
  bool Secondary = false;
};

struct TSystemOutputs {
  HeatingSystemRecord System;
  HeatingControlsRecord Controls;
  bool Found = false;
};

} // namespace

// Text.toUpper() contains (or, Whole, is) Upper, an upper-case ASCII text. An ASCII text is
// compared in place: the upper-case copy cost more than the rest of the heating step. Upper
// found in place is found in the upper-case copy too (each letter is raised on its own); only a
// text that is not ASCII and does not hold it in place needs the copy.
bool UpperHolds(const QString &Text, QLatin1StringView Upper, bool Whole) {
  const char16_t *t = reinterpret_cast<const char16_t *>(Text.utf16());
  const qsizetype n = Text.size(), m = Upper.size();
  // The slow but complete answer, kept for texts with characters outside ASCII.
  const auto upperCopy = [&] {
    return Whole ? Text.toUpper() == Upper : Text.toUpper().contains(Upper);
  };
  // Compares Upper with the text from From on and raises only the letters a to z. It does not
  // check the length itself: the callers make sure that m characters are there.
  const auto at = [&](qsizetype From) {
    for (qsizetype k = 0; k < m; ++k) {
      char16_t c = t[From + k];
      if (c >= u'a' && c <= u'z')
        c = char16_t(c - (u'a' - u'A'));
      if (c != char16_t(Upper[k].unicode()))
        return false;
    }
    return true;
  };
  // Four characters at a time: the bits of all of them, for the ASCII test, and whether one
  // of them is Upper's first letter in either case (c | 0x20 is the lower-case letter for an
  // ASCII letter and for no other character).
  constexpr std::uint64_t ones = 0x0001000100010001, highs = 0x8000800080008000;
  const char16_t first = m > 0 ? char16_t(Upper[0].unicode()) : u'\0';
  const char16_t fold = first >= u'A' && first <= u'Z' ? 0x20 : 0;
  const char16_t key = first | fold;
  const std::uint64_t foldAll = fold * ones, keyAll = key * ones;
  const auto starts = [&](qsizetype i) {
    // The length test stands before at, so nothing is read past the end of the text. The cheap
    // test of the first letter rejects most positions.
    return char16_t(t[i] | fold) == key && i + m <= n && at(i);
  };
  std::uint64_t bits = 0;
  qsizetype i = 0;
  if (Whole) {
    if (n == m && at(0))
      return true;
    // The comparison has failed by now. The loop only gathers the bits that tell whether the
    // upper-case copy could still match.
    for (; i + 4 <= n; i += 4) {
      std::uint64_t w;
      std::memcpy(&w, t + i, sizeof w);
      bits |= w;
    }
  } else {
    if (m == 0)
      return true;
    for (; i + 4 <= n; i += 4) {
      std::uint64_t w;
      std::memcpy(&w, t + i, sizeof w);
      bits |= w;
      const std::uint64_t y = (w | foldAll) ^ keyAll; // a lane of 0 holds the first letter
      // This is non-zero just when one of the four lanes of y is 0. A borrow can also mark the
      // lane above, so it does not tell which one, and all four positions are tried.
      if (((y - ones) & ~y & highs) != 0)
        for (qsizetype k = i; k < i + 4; ++k)
          if (starts(k))
            return true;
    }
  }
  // Takes the last characters, three at most, that do not fill a group of four. They need the same
  // search and must enter the ASCII test too.
  for (; i < n; ++i) {
    bits |= t[i];
    if (!Whole && starts(i))
      return true;
  }
  // A set bit means some character is 0x80 or above. Such a character can become an ASCII letter
  // when raised, as the dotless i becomes I, so only the copy can settle it. For a pure ASCII text
  // the search above was complete.
  return (bits & 0xFF80FF80FF80FF80) != 0 ? upperCopy() : false;
}

namespace {

bool IsHeatPumpSubGroup(const QString &SubGroupName) {
  return UpperHolds(SubGroupName, QLatin1StringView("HEAT PUMPS"), true);
}

bool HasNoThermostat(const HeatingControlsRecord &c) {
  return (c.GroupCode == 1 && c.OrderCode == 1) ||
         c.ControlsName == QLatin1String("No thermostatic control of room temperature");
}

// The boiler the system record reads: the dwelling's own, which for the second-main-heating
// companion and for a Scottish target of 992 is that companion's.
const TBoiler2009 *BoilerFor(const TV99CalcRun &Run) {
  return Run.D.Boiler.get();
}

// Fills Out and Adj for one system. The steps build on each other: the records are looked up
// first, the efficiency is then replaced according to its source, and the corrections come last
// because they read the fuel group, the condensing state and the controls. The corrections are
// only gathered here; the caller adds them to the efficiency.
void SystemRecord(TV99CalcRun &Run, const TSystemInputs &In, TSystemOutputs &Out,
                  TV99SystemAdjustments &Adj) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  TSAP_V99_Dwelling &D = Run.D;
  Adj = TV99SystemAdjustments();
  ClearHeatingSystemRecord(Out.System);
  ClearHeatingControlsRecord(Out.Controls);
  // A system that is not set ends here with blank records, default corrections and Found false,
  // which the caller uses to skip the demands on it.
  if (In.Group == id_UndefinedHeatingSystemGroup)
    return;
  HeatingSystemRecord &s = Out.System;
  const TOlderHeatingRefusals refuse = Run.Refusals();
  const THeatingRole role = In.Secondary ? THeatingRole::SecondarySystem : THeatingRole::MainSystem;
  Out.Found = GetHeatingSystemRecord(s, In.Group, In.SubGroupName, In.SystemName, Run.Version);
  if (!Out.Found)
    refuse.SystemNotFound(role, In.Group, In.SubGroupName, In.SystemName);
  // The secondary system's controls are not asked for in the heating dialogs: a failed lookup
  // leaves a blank record.
  if (!GetHeatingControlsRecord(Out.Controls, In.Group, In.ControlsName, In.SubGroupName,
                                In.SystemName, true, Run.Version) &&
      !In.Secondary)
    refuse.ControlsNotFound(THeatingRole::MainControls, In.Group, In.ControlsName);
  const HeatingControlsRecord &c = Out.Controls;
  const int fuel = Run.FuelID(In.FuelName, false);
  const bool hetas =
      In.Secondary ? d.isHETASSecondSolidFuelRoomHeater : d.isHETASPrimSolidFuelRoomHeater;
  if (hetas)
    TakeEfficiencyFrom(s, s.HETASSpaceEfficiency, hsfHETASSpaceEfficiency);
  // Comes after the HETAS figure and so wins where both apply to a secondary heater.
  if (In.Secondary && fuel >= 3 && fuel <= 5)
    TakeEfficiencyFrom(s, s.LPGSpaceEfficiency, hsfLPGSpaceEfficiency);

  const TBoiler2009 *boiler = BoilerFor(Run);
  const bool heatPump = IsHeatPumpSubGroup(In.SubGroupName);
  const bool fromDatabase = x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs;
  // Table 4b names three condensing boilers (106, 121, 123) in lower case: the code tells them.
  bool condensingBoiler =
      IsCondensingText(s.zSystemName) || IsCondensingBoilerCode(s.XMLSystemCode);
  // SourceOfBoilerEff is applied to the main system only, so a secondary system keeps its table,
  // HETAS or LPG figure at this point.
  if (!In.Secondary &&
      (In.Group == id_Wet || (In.Group == id_WarmAir && fromDatabase && Run.Version == 992))) {
    // the dwelling's heating group decides: a product without a table row keeps its data
    switch (x.SourceOfBoilerEff) {
    case id_SourceOfBoilerEffsDefault:
      // Both seasonal figures must be there. With only one, the table's SpaceEfficiency stays.
      if (s.Efficiency2009Winter > 0 && s.Efficiency2009Summer > 0) {
        s.SpaceEfficiency = s.Efficiency2009Winter;
        s.SpaceEfficiencySummer = s.Efficiency2009Summer;
        TakenFromElsewhere(s, hsfSpaceEfficiency);
      }
      break;
    case id_SourceOfBoilerEffsSEDBUK:
      // Above 1 the declared figure serves winter and summer as it stands; for 2 the caller adds
      // the seasonal offsets later. Otherwise ConvertSEDBUK returns figures with the offsets
      // already in them, so they must not be added again.
      if (D.getAI(AI_MainHeatingSystemInput) > 1) {
        s.SpaceEfficiency = s.SpaceEfficiencySummer = d.DeclaredSEDBUK;
      } else {
        const TSEDBUKConversion k =
            ConvertSEDBUK(fuel, d.DeclaredSEDBUK, BoilerKindOf(d, x),
                          d.DeclaredSEDBUKBoilerIsCondensing, D.getAB(AB_MainHeatingSystemInput1));
        s.SpaceEfficiency = k.Winter;
        s.SpaceEfficiencySummer = k.Summer;
      }
      s.FanAssisted = d.SEDBUKFannedFlue;
      TakenFromElsewhere(s, hsfSpaceEfficiency | hsfFanAssisted);
      break;
    case id_FromDatabaseSourceOfBoilerEffs:
      if (heatPump) {
        s.SpaceEfficiency = s.SpaceEfficiencySummer = 0; // from Appendix N
        TakenFromElsewhere(s, hsfSpaceEfficiency);
        // A value of 2 puts one pump in the record. The value 1, which means none, is handled by
        // the caller after both systems are read.
        if (D.HeatPump2009 && D.HeatPump2009->SeparateCirculator == 2) {
          s.NumberOfPumps = 1;
          TakenFromElsewhere(s, hsfNumberOfPumps);
        }
      } else if (boiler) {
        s.SpaceEfficiency = boiler->getSpaceEfficiency(id_Winter);
        s.SpaceEfficiencySummer = boiler->getSpaceEfficiency(id_Summer);
        s.FanAssisted = boiler->FanAssist == 2;
        TakenFromElsewhere(s, hsfSpaceEfficiency | hsfFanAssisted);
        // The product record can only add the condensing state. A system that its name or code
        // already marks as condensing stays so.
        condensingBoiler = condensingBoiler || boiler->Condensing == 2;
        if ((boiler->TableStr.startsWith(QLatin1String("$142,242")) ||
             boiler->TableStr.startsWith(QLatin1String("$143,243"))) &&
            boiler->CogenSeperateCirculator == 2) {
          s.NumberOfPumps = 1;
          TakenFromElsewhere(s, hsfNumberOfPumps);
        }
      }
      break;
    default:
      break;
    }
  }

  const bool fghrs = D.getAB(AB_FGHRSFitted);
  const bool mainsGas = fuel == FuelMainsGas;
  const bool knownSource = x.SourceOfBoilerEff == id_SourceOfBoilerEffsDefault ||
                           x.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK || fromDatabase;
  const bool gasOrOilBoiler = !In.Secondary && In.Group == id_Wet &&
                              (s.FuelGroup == id_Gas || s.FuelGroup == id_Oil) && !heatPump &&
                              knownSource;
  // The two rises below are independent and can add up. A mains gas boiler before 992 with a
  // weather compensator, underfloor heating without radiators and neither a combi nor a boiler-fed
  // store for hot water gets 3 + 3 = 6 points.
  if (gasOrOilBoiler && condensingBoiler) {
    if ((D.getAB(AB_MainHeatingSystemInput4) || d.CombiWithWeatherCompensator) && !fghrs) {
      Adj.SpaceEffAdj += mainsGas ? 3 : 1.5;
      // Underfloor heating gets the efficiency points for the compensator but not the step in
      // control type.
      if (!IsUnderfloor(d.WetHeatingEmitter))
        Adj.IncrementControlStar = true;
    }
    if (Run.Version < 992 && IsUnderfloor(d.WetHeatingEmitter) &&
        !D.getAB(AB_UnderfloorAlsoHasRadiators)) {
      const HotWaterSources src = x.HotWaterSource;
      const bool boilerFedStore =
          (src == id_HotWaterTank || src == id_HotWaterMultiPoint ||
           src == id_HotWaterBoilerWithThermalStore || src == id_HotWaterCPSU) &&
          (d.TankHeater == id_BoilerFeedz || d.TankHeater == id_HotWaterOnlyBoiler);
      if (src != id_HotWaterCombiBoiler && !boilerFedStore)
        Adj.SpaceEffAdj += mainsGas ? 3 : 2;
    }
  }
  // Table 4c(2): every gas or oil boiler, condensing or not.
  if (gasOrOilBoiler) {
    // Either lack costs 5 points, and both together still cost only 5. The hot water loses the
    // same unless a combi or a CPSU makes it.
    if (HasNoThermostat(c) || !d.BoilerInterlock) {
      Adj.SpaceEffAdj -= 5;
      // The search leaves out the first letter so that both Combi and combi are found.
      const bool waterExempt = s.zSystemName.contains(QLatin1String("ombi")) || x.isCPSUBoiler();
      if (!waterExempt) {
        Adj.WaterEffAdj -= 5;
        // True only when a thermostat is present and it is the interlock that is lacking.
        Adj.WaterEffIncreased = !HasNoThermostat(c);
      }
    }
  }
  refuse.Require(s, role, hsfXMLSystemCode);
  if (!In.Secondary) {
    refuse.Require(c, THeatingRole::MainControls, hcfTempAdj);
    refuse.Require(c, THeatingRole::MainControls, hcfXMLSystemCode);
  }
  if (In.Group == id_zCommunityHeatingscheme) {
    if (c.OrderCode == 1 || c.OrderCode == 2)
      Adj.SpaceEffAdj -= 10;
    else if (c.OrderCode == 3 || c.OrderCode == 4)
      Adj.SpaceEffAdj -= 5;
    else
      Adj.SpaceEffAdj += c.TempAdj;
  }

  // controls checklist and temperature adjustment
  const bool hpName = UpperHolds(s.zSystemName, QLatin1StringView("HEAT PUMP"), false) ||
                      UpperHolds(In.SubGroupName, QLatin1StringView("HEAT PUMP"), false);
  // Judged with the same area and storey rule as the test for a missing entry below, so both look
  // at the same column of the controls table.
  bool pass = ControlsChecklistPass(c, d.NumberOfStoreys, d.LivingArea, d.TotalFloorArea(), hpName);
  // a pass the table does not hold judges nothing, unless a rule below passes the controls
  bool notAssessed = c.isMissing(
      ControlsChecklistPassField(d.NumberOfStoreys, d.LivingArea, d.TotalFloorArea(), hpName));
  if ((s.FuelGroup == id_Gas || s.FuelGroup == id_Oil || s.FuelGroup == id_Solid) &&
      (c.XMLSystemCode == 2602 || c.XMLSystemCode == 2604))
    pass = true, notAssessed = false;
  if (s.FuelGroup == id_Solid && (s.XMLSystemCode == 631 || s.XMLSystemCode == 632) &&
      c.XMLSystemCode == 2601)
    pass = true, notAssessed = false;
  // Fails only when the table holds a verdict and it is negative, so a missing entry is reported
  // as not assessed and never as a failure.
  Adj.ControlsFail = !pass && !notAssessed;
  Adj.ControlsNotAssessed = notAssessed;
  Adj.ControlsEfficiencyMissing = c.isMissing(hcfEfficiency);
  Adj.ControlsTempAdj = c.TempAdj;
  // Taken off the table's adjustment, so it must follow the line that sets it. The caller puts the
  // result in the record's TemperatureAdjustment.
  if (x.HotWaterSource == id_HotWaterCPSU ||
      (x.HotWaterSource == id_HotWaterBoilerWithThermalStore &&
       d.ThermalStoreType == id_IntegratedThermalStoreType))
    Adj.ControlsTempAdj -= 0.1;

  if (!In.Secondary && heatPump && In.Group == id_Wet) {
    const bool compensator = d.CombiWithLoadCompensator || d.CombiWithWeatherCompensator;
    // The factors are percentages that the caller applies to the efficiency: a heat pump of 250
    // feeding radiators before 992 becomes 175, or 187.5 with a compensator. Underfloor heating
    // without radiators meets none of these branches and keeps the default factors.
    if (Run.Version < 992 &&
        (d.WetHeatingEmitter == id_WetEmmitterRadsz ||
         (IsUnderfloor(d.WetHeatingEmitter) && D.getAB(AB_UnderfloorAlsoHasRadiators)))) {
      Adj.SpaceEffFactor = compensator ? 75 : 70;
      if ((d.TankHeater == id_BoilerFeedz || d.TankHeater == id_HotWaterOnlyBoiler) &&
          !d.HeatPumpSupplementedByImmersion)
        Adj.WaterEffFactor = 70;
    } else if (Run.Version < 992 && d.WetHeatingEmitter == id_FanCoilUnitsHeatEmmiters) {
      Adj.SpaceEffFactor = 85;
    } else if (Run.Version == 992 && D.getAB(AB_MCSInstalledHeatPump)) {
      double sf = 100, wf = 100;
      if (HeatPumpFactors992(s.XMLSystemCode, sf, wf)) {
        Adj.SpaceEffFactor = sf;
        Adj.WaterEffFactor = wf;
      }
    }
  }
  // Stands after the choice of source because 0 means that no summer figure was given; the winter
  // figure then serves for both seasons. A database heat pump keeps 0 for both.
  if (s.SpaceEfficiencySummer == 0)
    s.SpaceEfficiencySummer = s.SpaceEfficiency;

  if (!In.Secondary && Run.Version == 992 && !fghrs) {
    // The text in AS_DesignFlowTemperature is used as the control class. A text that is not a
    // number reads as 0 and earns no bonus.
    const double bonus = ControlClassBonus992(fuel, D.getAS(AS_DesignFlowTemperature).toInt());
    // Starting from 0 means that a controller with a negative adjustment cannot lower the
    // efficiency.
    double offer = 0;
    QString text;
    for (const THeatingControl *control :
         {D.CompensatingHeatingControl.get(), D.TTZCHeatingControl.get()}) {
      if (!control || control->Index() <= 0)
        continue;
      // An incompatible controller offers nothing and gives a warning unless the run is quiet; the
      // other controller is still tried.
      if (HeatGeneratorAndControllerCompatible(boiler, control, text))
        offer = std::max(offer, control->EfficiencyAdjustmentForBoiler());
      else if (!Run.Quiet)
        PromptWarning(text);
    }
    // The larger one counts, not the sum. On mains gas class 3 earns 2.4; with a compatible
    // controller that offers 3, the efficiency rises by 3 and the flag below is false. A tie, even
    // at 0, sets the flag.
    Adj.SpaceEffAdj += std::max(bonus, offer);
    D.DontIncreaseStartForCompensator = bonus >= offer;
  }
}

} // namespace

// Both results are set to 0 first, so a fuel that is neither gas, LPG nor oil gets no offset. The
// oil table has no CPSU row, and an oil CPSU takes the regular boiler's.
void SEDBUKOffsets(int FuelID, TSEDBUKBoilerKind Kind, bool Modulating, double &Winter,
                   double &Summer) {
  Winter = Summer = 0;
  const TSEDBUKOffsetTable &table = OffsetTable();
  const TSEDBUKOffsetPair *offsets = nullptr;
  if (IsGasOrLPG(FuelID))
    offsets = &table.Gas[int(Kind)][Modulating ? 1 : 0];
  else if (IsOilFuel(FuelID))
    offsets = &table.Oil[Kind == TSEDBUKBoilerKind::InstantaneousCombi ? 1
                         : Kind == TSEDBUKBoilerKind::StorageCombi     ? 2
                                                                       : 0];
  if (offsets) {
    Winter = offsets->Winter;
    Summer = offsets->Summer;
  }
}

// Turns an annual SEDBUK figure into winter and summer efficiencies. It works back to the
// full-load and part-load efficiencies, reduces and caps them, forms the annual figure again and
// adds the seasonal offsets. The intermediate values stay in the result. For a fuel other than
// gas, LPG or oil the result is returned as constructed.
TSEDBUKConversion ConvertSEDBUK(int FuelID, double SEDBUK, TSEDBUKBoilerKind Kind, bool Condensing,
                                bool Modulating) {
  TSEDBUKConversion r;
  TSEDBUKCoefficients k{};
  if (IsGasOrLPG(FuelID)) {
    // The rows lie in blocks of four for each kind, with condensing as step 1 and modulating as
    // step 2, in the order CoefficientRows has checked. A condensing, modulating storage combi is
    // 8 + 1 + 2 = 11. The CPSU block has two rows, so the modulating step must not be added there.
    std::size_t row = 0;
    switch (Kind) {
    case TSEDBUKBoilerKind::Regular:
      row = 0;
      break;
    case TSEDBUKBoilerKind::InstantaneousCombi:
      row = 4;
      break;
    case TSEDBUKBoilerKind::StorageCombi:
      row = 8;
      break;
    case TSEDBUKBoilerKind::CPSU:
      row = 12;
      break;
    }
    if (Kind == TSEDBUKBoilerKind::CPSU)
      row += Condensing ? 1 : 0;
    else
      row += (Condensing ? 1 : 0) + (Modulating ? 2 : 0);
    k = SEDBUKGasCoefficients[row];
  } else if (IsOilFuel(FuelID)) {
    const std::size_t base = Kind == TSEDBUKBoilerKind::InstantaneousCombi ? 2
                             : Kind == TSEDBUKBoilerKind::StorageCombi     ? 4
                                                                           : 0;
    k = SEDBUKOilCoefficients[base + (Condensing ? 1 : 0)];
  } else {
    return r;
  }
  const double f = NetToGross(FuelID);
  r.FullLoad = (SEDBUK - k.k1) / f + k.k2;
  r.PartLoad = (SEDBUK - k.k1) / f - k.k2;
  // Only the part above the threshold is cut: a full load of 100 becomes 100 - 0.673 * 4.5 =
  // 96.97, and a part load of 110 becomes 110 - 0.213 * 13.4 = 107.15.
  r.FullLoadReduced = r.FullLoad > 95.5 ? r.FullLoad - 0.673 * (r.FullLoad - 95.5) : r.FullLoad;
  r.PartLoadReduced = r.PartLoad > 96.6 ? r.PartLoad - 0.213 * (r.PartLoad - 96.6) : r.PartLoad;
  double fullMax, partMax;
  if (Condensing) {
    fullMax = 98;
    partMax = FuelID <= 2 ? 108 : FuelID <= 5 ? 106 : 104;
  } else {
    fullMax = 92;
    partMax = FuelID <= 5 ? 91 : 93;
  }
  // The caps work on the reduced values, so the order matters. For a condensing boiler with fuel 1
  // the 96.97 and 107.15 above stay under 98 and 108; for fuel 3 the part load would be held at
  // 106.
  r.FullLoadLimited = std::min(r.FullLoadReduced, fullMax);
  r.PartLoadLimited = std::min(r.PartLoadReduced, partMax);
  // Rounded to one decimal before the offsets are added. In the default rounding mode an exact
  // half goes to the even digit, so 90.25 gives 90.2.
  r.Annual = std::nearbyint((0.5 * (r.FullLoadLimited + r.PartLoadLimited) * f + k.k3) * 10) / 10;
  SEDBUKOffsets(FuelID, Kind, Modulating, r.WinterOffset, r.SummerOffset);
  r.Winter = r.Annual + r.WinterOffset;
  r.Summer = r.Annual + r.SummerOffset;
  return r;
}

// The order of the tests sets the priority: a heat pump is judged by its own column whatever the
// size. A one-storey dwelling of 50 m2 with 36 m2 of living area falls under small, since 36 is
// above 35. An area of exactly 150 still counts as medium.
THeatingControlsField ControlsChecklistPassField(int NumberOfStoreys, double LivingArea,
                                                 double TotalFloorArea, bool HeatPump) {
  if (HeatPump)
    return hcfChecklistControlsHeatPumpPass;
  if (NumberOfStoreys == 1 && LivingArea >= 0.7 * TotalFloorArea)
    return hcfChecklistControlsSmallPass;
  if (TotalFloorArea <= 150)
    return hcfChecklistControlsMediumPass;
  return hcfChecklistControlsLargePass;
}

bool ControlsChecklistPass(const HeatingControlsRecord &Controls, int NumberOfStoreys,
                           double LivingArea, double TotalFloorArea, bool HeatPump) {
  switch (ControlsChecklistPassField(NumberOfStoreys, LivingArea, TotalFloorArea, HeatPump)) {
  case hcfChecklistControlsHeatPumpPass:
    return Controls.ChecklistControlsHeatPumpPass;
  case hcfChecklistControlsSmallPass:
    return Controls.ChecklistControlsSmallPass;
  case hcfChecklistControlsMediumPass:
    return Controls.ChecklistControlsMediumPass;
  default:
    return Controls.ChecklistControlsLargePass;
  }
}

// Returns false and leaves both factors untouched for a code that is not listed, so the caller's
// starting values stay in force.
bool HeatPumpFactors992(int XMLSystemCode, double &SpaceFactor, double &WaterFactor) {
  switch (XMLSystemCode) {
  case 211:
  case 213:
    SpaceFactor = 139;
    WaterFactor = 132;
    return true;
  case 214:
    SpaceFactor = 147;
    WaterFactor = 103;
    return true;
  case 221:
  case 223:
    SpaceFactor = WaterFactor = 132;
    return true;
  case 224:
    SpaceFactor = WaterFactor = 103;
    return true;
  default:
    return false;
  }
}

// Covers fewer fuels than IsGasOrLPG and IsOilFuel do: 2, 4, 5 and 12 earn nothing, and neither
// does a class other than 3 or 4.
double ControlClassBonus992(int FuelID, int ControlClass) {
  if (FuelID == FuelMainsGas)
    return ControlClass == 3 ? 2.4 : ControlClass == 4 ? 3.0 : 0;
  if (FuelID == 3 || (FuelID >= 6 && FuelID <= 11))
    return ControlClass == 3 ? 1.6 : ControlClass == 4 ? 2.0 : 0;
  return 0;
}

bool HeatGeneratorAndControllerCompatible(const TBoiler2009 *Boiler,
                                          const THeatingControl *Controller, QString &Text) {
  Text.clear();
  // Absent data never makes a pair incompatible: no boiler, no controller, a blank capability text
  // and a capability value of 0 all count as compatible.
  if (!Boiler || !Controller)
    return true;
  if (Boiler->ControlCapabilities.trimmed().isEmpty())
    return true;
  const std::int32_t offered = Boiler->getControlCompatibilitiesAsInt();
  if (offered == 0)
    return true;
  const std::int32_t needed = Controller->HeatGeneratorControlRequirements().trimmed().isEmpty()
                                  ? 0
                                  : Controller->getHeatGeneratorControlRequirementsAsInt();
  // Each bit the controller needs must be among those the boiler offers. Needs of 5 against an
  // offer of 4 leave 4, so the pair fails; needs of 0 fit any boiler.
  if ((needed & offered) != needed)
    Text = QStringLiteral("Heat generator and controller are not compatible.");
  // Comes second, so when both tests fail the text about fuels is the one that remains.
  if (Boiler->Fuel != Controller->Fuel())
    Text = QStringLiteral("Heat generator and controller are not compatible. Different fuels.");
  return Text.isEmpty();
}

double SecondaryFractionOf(int Table11Column1Group, FuelGroups MainFuelGroup) {
  double f = 0;
  switch (Table11Column1Group) {
  case 1:
    f = 0.1;
    break;
  case 2:
    f = 0.15;
    break;
  case 3:
    f = 0.2;
    break;
  default:
    break;
  }
  // Overrides the table group: a gas main system in group 3 gives 0.1, not 0.2. For other fuels an
  // unlisted group leaves 0.
  if (MainFuelGroup == id_Gas || MainFuelGroup == id_Oil || MainFuelGroup == id_Solid)
    f = 0.1;
  return f;
}

// Runs the heating step for both systems. Later blocks overwrite what earlier ones set, so their
// order is part of the rules, and the copies to the data and the dwelling must stay behind the
// changes to the records p and s.
void HeatingSystemsAndEfficiencies(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  TSAP_V99_Dwelling &D = Run.D;

  // the controls checklist reads this run's floor area, which section (1) forms later
  d.UpdateTotalFloorArea(D.getAR(AR_ExtraStoreyFloorArea));
  TSystemOutputs prime, second;
  SystemRecord(Run,
               {x.PrimeHeatingGroup, x.PrimeSubGroupName, x.PrimeTypeName(), x.PrimeControlsName,
                x.PrimeFuelName(), false},
               prime, Run.Prime);
  SystemRecord(Run,
               {x.SecondHeatingGroup, x.SecondSubGroupName, x.SecondTypeName, x.SecondControlsName,
                x.SecondFuelName, true},
               second, Run.Second);
  HeatingSystemRecord &p = prime.System;
  HeatingSystemRecord &s = second.System;

  d.PrimeControl = prime.Controls.ControlCode;
  d.PrimeControlEff = prime.Controls.Efficiency;
  d.PrimeControlTemp = prime.Controls.TempAdj;
  x.PrimeControlXMLCode = prime.Controls.XMLSystemCode;
  d.SecondControl = second.Controls.ControlCode;
  d.SecondControlEff = second.Controls.Efficiency;
  d.SecondControlTemp = second.Controls.TempAdj;
  x.SecondControlXMLCode = second.Controls.XMLSystemCode;
  x.GlobalPrimHeatingControl = prime.Controls;
  // Without a system record a verdict on its controls would mean nothing, so it counts only when
  // the system was found.
  x.ChecklistPrimeControlsFail = Run.Prime.ControlsFail && prime.Found;
  x.ChecklistSecondControlsFail = Run.Second.ControlsFail && second.Found;
  x.ChecklistPrimeControlsNotAssessed = Run.Prime.ControlsNotAssessed && prime.Found;
  x.ChecklistSecondControlsNotAssessed = Run.Second.ControlsNotAssessed && second.Found;

  const TOlderHeatingRefusals refuse = Run.Refusals();
  // Stays 0 when there is no secondary system or the main one is a community scheme.
  d.SecondFraction = 0;
  if (second.Found && x.PrimeHeatingGroup != id_zCommunityHeatingscheme) {
    // a gas, oil or solid-fuel main system gives 0.1 whatever its Table 11 group
    if (prime.Found && p.FuelGroup != id_Gas && p.FuelGroup != id_Oil && p.FuelGroup != id_Solid)
      refuse.Require(p, THeatingRole::MainSystem, hsfTable11Column1Group);
    d.SecondFraction = SecondaryFractionOf(p.Table11Column1Group, p.FuelGroup);
  }

  // Applied after SystemRecord, so the declared figure wins over the table, HETAS and LPG ones.
  if (d.SecondHeatingUseManuSEDBUK) {
    s.SpaceEfficiency = d.SecondHeatingDeclaredSEDBUK;
    TakenFromElsewhere(s, hsfSpaceEfficiency);
  }
  if (prime.Controls.GroupCode == ControlsGroupRoomHeaters && x.PrimaryRoomHeatingUseManuSEDBUK) {
    p.SpaceEfficiency = d.PrimaryRoomHeatingDeclaredSEDBUK;
    TakenFromElsewhere(p, hsfSpaceEfficiency);
  }

  // The emitter decides before the heater's own group: a system under concrete or screed keeps the
  // floor's slower response even if its sub-group would give 1.0.
  if (x.PrimeHeatingGroup == id_Wet) {
    if (d.WetHeatingEmitter == id_WetUnderConcrete) {
      p.Responsiveness = 0.25;
      p.Table4HeatingType = 4;
      TakenFromElsewhere(p, hsfResponsiveness | hsfTable4HeatingType);
    } else if (d.WetHeatingEmitter == id_WetUnderScreed) {
      p.Responsiveness = 0.75;
      p.Table4HeatingType = 2;
      TakenFromElsewhere(p, hsfResponsiveness | hsfTable4HeatingType);
    } else if (p.SubGroupCode == SubGroupStorageHeatersResponsive &&
               !(Run.Version == 992 && p.XMLSystemCode == 192)) {
      p.Responsiveness = 1.0;
      p.Table4HeatingType = 1;
      TakenFromElsewhere(p, hsfResponsiveness | hsfTable4HeatingType);
    }
  }
  // These runs take a fixed response, control type and temperature adjustment. The block must
  // follow the emitter rules, which could otherwise put 0.25 back, and come before the values are
  // copied below.
  if (Run.Kind == zFabricEnergyEfficiency_V98SAPTypes || Run.Kind == zTER_FEE_V98_SAPTypes) {
    TakenFromElsewhere(p, hsfResponsiveness);
    p.Responsiveness = 1.0;
    d.PrimeControl = 2;
    d.PrimeControlTemp = 0;
    Run.Prime.ControlsTempAdj = 0;
    // Changes the record stored in the companion dwelling. That must have been calculated already,
    // since a later pass of its own through this function would write the record anew.
    if (D.getAB(AB_SecondMainHeatingSystem) && D.SecondMainHeatingSAP_V99_Dwelling)
      D.SecondMainHeatingSAP_V99_Dwelling->GlobalPrimHeatingSystem.TemperatureAdjustment = 0;
  }
  // Meant for a declared figure of input kind 2, which SystemRecord took over without offsets.
  // They are kept in Run.Prime and added when the final efficiencies are formed.
  if (x.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK && D.getAI(AI_MainHeatingSystemInput) == 2)
    SEDBUKOffsets(Run.FuelID(x.PrimeFuelName(), false), BoilerKindOf(d, x),
                  D.getAB(AB_MainHeatingSystemInput1), Run.Prime.WinterOffset,
                  Run.Prime.SummerOffset);

  // vessels of database heat pumps, micro-CHP and flue-gas heat stores
  const THeatPump2009 *vessel = nullptr;
  // The dwelling's own heat pump comes first. The companion's vessel counts only when the hot
  // water is drawn from the second main system as a boiler feed. The pointer is borrowed from the
  // dwelling that owns the record.
  if (D.HeatPump2009 && x.isHeatPumpFromDatabase() &&
      x.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump)
    vessel = D.HeatPump2009.get();
  else if (D.getAB(AB_WaterFromSecondMainSystem) && D.getAB(AB_SecondMainHeatingSystem) &&
           d.TankHeater == id_BoilerFeedz && D.SecondMainHeatingSAP_V99_Dwelling)
    vessel = D.SecondMainHeatingSAP_V99_Dwelling->HeatPump2009.get();
  if (vessel && (vessel->HWVessel == 1 || vessel->HWVessel == 2)) {
    const THeatPump2009 &hp = *vessel;
    d.TankVolumeRealToUseInCalculation = hp.VesselVolume;
    // A declared loss factor above 0 is kept; the product's figure only fills the gap. The volume,
    // by contrast, is always replaced.
    if (!(d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation > 0))
      d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation = hp.VesselHeatLoss;
    d.HotWaterTankInsulationType = id_Foam;
    D.SetAR(AR_CylinderHeatExchangerArea, hp.VesselHeatExchangerArea);
    if (hp.HWVessel == 1) {
      d.CylinderInHeatedSpace = false;
      D.SetAB(AB_NoSeparateCylinder, true);
    }
    d.PumpInHeatedSpace = false;
  }
  if (D.HeatPump2009 && x.isHeatPumpFromDatabase() && D.HeatPump2009->SeparateCirculator == 1)
    p.NumberOfPumps = 0;
  const TFGHR *fghr = D.GetFGHRSystem();
  // Follows the heat pump vessel and replaces its volume and loss factor, including a declared
  // one.
  if (D.getAB(AB_FGHRSFitted) && fghr && fghr->HeatStore >= 2 && fghr->HeatStoreTotalVolume > 0 &&
      Run.Kind != HeatDemand_V98_SAPTypes) {
    d.TankVolumeRealToUseInCalculation = fghr->HeatStoreTotalVolume;
    d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation = fghr->HeatStoreLossRate;
    d.HotWaterTankInsulationType = id_Foam;
  }
  if (x.isMicroCHP() && D.Boiler) {
    // Stands last of the vessel rules, so here the volume ends at 0 even if a flue-gas store has
    // set one.
    if (D.Boiler->HWVessel == 1) {
      d.TankVolumeRealToUseInCalculation = 0;
      d.CylinderInHeatedSpace = false;
      D.SetAB(AB_NoSeparateCylinder, true);
    }
    if (D.Boiler->CogenSeperateCirculator == 1)
      p.NumberOfPumps = 0;
  }
  const bool storageCombi = d.CombiBoilerType() == id_CombiBoilerTypeStorageCombiPrim ||
                            d.CombiBoilerType() == id_CombiBoilerTypeStorageCombiSecond;
  // Must follow the vessel rules above, which can change both the loss factor and the volume it
  // tests.
  D.UseManuDeclaredHotWaterTankLossFactor =
      d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation > 0 &&
      !IsWithoutHotWaterCylinder(x.HotWaterSource, d.CombiBoilerType(), 0,
                                 d.TankVolumeRealToUseInCalculation, 0) &&
      !(storageCombi && (x.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK ||
                         x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs));

  // What the later steps read of the systems in every run: the mean internal temperature the
  // responsiveness and control type, the pumps and fans the pumps and the fan-assisted flue,
  // the energy requirements the space efficiencies.
  if (prime.Found) {
    for (THeatingSystemField f : {hsfSpaceEfficiency, hsfResponsiveness, hsfNumberOfPumps})
      refuse.Require(p, THeatingRole::MainSystem, f);
    refuse.Require(prime.Controls, THeatingRole::MainControls, hcfControlCode);
    // The flue flag is joined to the record's value by an or below, so when it is set the record's
    // own entry cannot change the result and is not demanded.
    if (!d.SEDBUKFannedFlue)
      refuse.Require(p, THeatingRole::MainSystem, hsfFanAssisted);
  }
  if (second.Found)
    refuse.Require(s, THeatingRole::SecondarySystem, hsfSpaceEfficiency);

  d.PrimTable4HeatingType = p.Table4HeatingType;
  d.PrimeResponc = p.Responsiveness;
  d.PrimeNumberOfPumps = p.NumberOfPumps;
  d.PrimeFanAssisted = p.FanAssisted || d.SEDBUKFannedFlue;
  d.SecondTable4HeatingType = s.Table4HeatingType;
  d.SecondResponc = s.Responsiveness;
  d.SecondNumberOfPumps = s.NumberOfPumps;
  d.SecondFanAssisted = s.FanAssisted;
  // Still without corrections or offsets: the main record keeps this plain figure, and the
  // corrected one goes to GlobalPrimeHeatEff.
  d.SpaceHeatingUnadjustedEfficiency = p.SpaceEfficiency;
  D.EffIncreasedByTable4c = Run.Prime.SpaceEffAdj > 0;
  D.IncrementControlStar = Run.Prime.IncrementControlStar;
  D.SecondIncrementControlStar = Run.Second.IncrementControlStar;
  D.WaterEffIncreasedByTable4c = Run.Prime.WaterEffIncreased;
  D.SecondWaterEffIncreasedByTable4c = Run.Second.WaterEffIncreased;
  d.PrimSpaceEffPercentAdj = Run.Prime.SpaceEffFactor;
  d.PrimWaterEffPercentAdj = Run.Prime.WaterEffFactor;
  d.SecondSpaceEffPercentAdj = Run.Second.SpaceEffFactor;
  d.SecondWaterEffPercentAdj = Run.Second.WaterEffFactor;

  // Scottish fuel package (the main fuel's factor at 992; before it the higher of the two mains)
  d.ScotishPackage = 0;
  Run.ScottishPackageFromMainSystem = false;
  if (D.Country == id_Scotland && Run.Kind < Ratings_V98SAPTypes) {
    // The emission factor has a separate field at 992, so the comparison of the two mains must
    // read the one for the run's version.
    auto factorOf = [&](const V98FuelsRecord &f) {
      return Run.Version == 992 ? f.EmissionsV992 : f.zEmissionsV99;
    };
    int mainFuel = Run.FuelID(x.PrimeFuelName(), false);
    V98FuelsRecord chosen = GetV98FuelsRecord(mainFuel);
    Run.ScottishPackageFromMainSystem = true;
    if (Run.Version < 992 && D.getAB(AB_SecondMainHeatingSystem) &&
        D.SecondMainHeatingSAP_V99_Dwelling) {
      const V98FuelsRecord other = GetV98FuelsRecord(Run.FuelID(
          D.SecondMainHeatingSAP_V99_Dwelling->GetSAP_V9x_Data()->PrimeFuelName(), false));
      // The first main system keeps its place on a tie. The flag records whether the package still
      // comes from it.
      if (factorOf(other) > factorOf(chosen)) {
        chosen = other;
        Run.ScottishPackageFromMainSystem = false;
      }
    } else if (Run.Version == 992 && (mainFuel == 7 || mainFuel == 8 || mainFuel == 9 ||
                                      mainFuel == 12 || mainFuel == 44)) {
      // These fuels share the package type of fuel 8 at 992.
      chosen = GetV98FuelsRecord(8);
    }
    d.ScotishPackage = chosen.ScotishTCERFuelFactorType;
    if (Run.Kind == TargetTER_V98_SAPTypes && Run.Version < 992) {
      // Done before the tests below so that type 6 also gets the offsets of type 3.
      if (d.ScotishPackage == 6)
        d.ScotishPackage = 3;
      if (d.ScotishPackage == 1 || d.ScotishPackage == 2) {
        // Replaces an offset set earlier for a declared figure instead of adding to it. A plain 90
        // then gives 91 in winter and 80.3 in summer before other corrections.
        Run.Prime.WinterOffset = 1.0;
        Run.Prime.SummerOffset = -9.7;
      } else if (d.ScotishPackage == 3) {
        Run.Prime.WinterOffset = 1.1;
        Run.Prime.SummerOffset = -10.6;
      }
    }
  }

  // The percentage scales only the plain efficiency, not the points added after it. With 90, a
  // factor of 100, an adjustment of 3 and an offset of 1 the result is 94, and both figures
  // without the adjustment are 91. With an adjustment of -5 the result is 86; the first of them is
  // still 91, but the second stays 86 because only rises are taken out.
  const double mainEff = Run.Prime.SpaceEffFactor / 100 * p.SpaceEfficiency +
                         Run.Prime.SpaceEffAdj + Run.Prime.WinterOffset;
  D.GlobalPrimeHeatEff = mainEff;
  D.PrimeHeatEffWithoutTable4cAnyAdj = mainEff - Run.Prime.SpaceEffAdj;
  D.PrimeHeatEffWithoutTable4cIncrementAdj =
      Run.Prime.SpaceEffAdj > 0 ? mainEff - Run.Prime.SpaceEffAdj : mainEff;
  // Unlike the main record, the secondary one is changed in place, so the copy stored below
  // already holds the corrected efficiency.
  s.SpaceEfficiency = s.SpaceEfficiency + Run.Second.SpaceEffAdj;
  // an annual SEDBUK figure (entered as seasonal, or the Scottish target's) takes its summer offset
  d.PrimeWaterEff = p.SpaceEfficiencySummer + Run.Prime.SummerOffset + Run.Prime.WaterEffAdj;
  d.SecondWaterEff = s.SpaceEfficiencySummer + Run.Second.WaterEffAdj;
  p.TemperatureAdjustment = Run.Prime.ControlsTempAdj;
  s.TemperatureAdjustment = Run.Second.ControlsTempAdj;
  // The records are copied last so that they carry the overrides made above, including the
  // temperature adjustments just set.
  x.GlobalPrimeHeatingSystem = p;
  x.GlobalSecondSystem = s;
  D.GlobalPrimHeatingSystem = p;
}
