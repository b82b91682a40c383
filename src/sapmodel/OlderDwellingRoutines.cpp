/*
 * Derives hot-water results from a dwelling's settings, with the hot-water source as the main
 * switch. The description routine picks a number and code by source and tank heater, then adds
 * text suffixes in a fixed order. The two storage factor routines first try the shared store and
 * CPSU rule and turn to their own switch when it does not apply. The loss routines take the
 * boiler's database record when that is the source of its efficiency. Apart from the V98 loss
 * routine, which writes the electric part of the loss into the dwelling, these routines leave the
 * dwelling unchanged.
 */
#include "OlderDwellingRoutines.h"

#include "OlderFuelTable.h"
#include "OlderProductRecords.h"
#include "Sap10ProductRecords.h"
#include "SapTextHelpers.h"
#include "uBoiler2009.h"
#include "uBuilding.h"

namespace {

const QString kNoCylStatEn = QStringLiteral(", no cylinder thermostat");
const QString kNoCylStatCy = QStringLiteral(", dim thermostat ar y silindr");

bool IsImmersion(HotWaterHeatings Heater) {
  return Heater == id_SingleElecImmersion || Heater == id_DualElecImmersion;
}

bool FromBoiler(HotWaterHeatings Heater) {
  return Heater == id_BoilerFeedz || Heater == id_HotWaterOnlyBoiler;
}

// Leaves R as it is for a heater that is not an immersion, so it can be called after the boiler
// cases without undoing them.
void Immersion(const TSAP_Data &D, THotWaterDescription &R) {
  if (IsImmersion(D.TankHeater)) {
    R.Number = D.OffPeakElecImmers ? 3 : 4;
    R.Code = 903;
  }
}

// A V99 dwelling handed in through the V98 type is recognised by the cast, and its own Boiler
// comes first when set. The pointer stays owned by the dwelling and is null when no boiler is set,
// which the caller has to test.
const TBoiler2005 *DatabaseBoiler(const TSAP_V98_Dwelling &D) {
  if (const auto *v99 = dynamic_cast<const TSAP_V99_Dwelling *>(&D); v99 && v99->Boiler)
    return v99->Boiler.get();
  return D.Boiler.get();
}

// "base" of Table 2b: cylinder thermostat, and a separate timer for water from a boiler.
double BaseFactor(const TSAP_Data &D) {
  // With a cylinder thermostat and a separate timer this is 0.6 x 0.9 = 0.54, and without the
  // thermostat 0.78 x 0.9 = 0.702. A timer makes no difference for an immersion heater.
  const double base = D.zCylinderStat ? 0.6 : 0.78;
  return D.SeperateTimerForDHW && !IsImmersion(D.TankHeater) ? base * 0.9 : base;
}

// Thermal stores, and CPSUs by their fuel; false when the case is none of them.
bool StoreFactor(bool Declared, const HeatingSystemRecord &System, const TSAP_Data &D,
                 HotWaterSources Source, double &Factor) {
  const bool gasCPSU = Source == id_HotWaterCPSU && System.FuelGroup == id_Gas;
  if (Source == id_HotWaterBoilerWithThermalStore || gasCPSU) {
    const bool timer = D.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore;
    // The timer values are the others x 0.81: 0.89 becomes 0.7209 and 1.08 becomes 0.8748. A store
    // outside the airing cupboard then takes 10 % more, for example 1.08 x 1.1 = 1.188.
    Factor = Declared ? (timer ? 0.7209 : 0.89) : (timer ? 0.8748 : 1.08);
    if (!D.ThermalStoreOrCPSUInAiringCupboard)
      Factor *= 1.1;
    return true;
  }
  if (Source == id_HotWaterCPSU && System.FuelGroup == id_Electric) {
    // 85 C 1.09, 90 C 1.15, 95 C 1.21: one line through them.
    Factor = Declared ? 1.09 + (D.CPSUOpTemp - 85) * 0.012 : 1.0;
    return true;
  }
  // Factor is untouched here. A CPSU that is neither gas nor electric also ends up here, and the
  // callers' default case then gives it 1.0.
  return false;
}

// The factor rises for each litre the store falls short of 115 and is flat from there on. At 100
// litres a primary store gets 2.54 + 0.00682 x 15 = 2.6423 from version 992, or 0.82 + 0.0022 x 15
// = 0.853 before it. Any other combi type gets 1.0.
double StorageCombiFactor(CombiBoilerTypes Type, double V, bool From992) {
  const double short115 = V >= 115 ? 0 : 115 - V;
  if (Type == id_CombiBoilerTypeStorageCombiPrim)
    return From992 ? 2.54 + 0.00682 * short115 : 0.82 + 0.0022 * short115;
  if (Type == id_CombiBoilerTypeStorageCombiSecond)
    return From992 ? 1.86 + 0.00496 * short115 : 0.6 + 0.0016 * short115;
  return 1.0;
}

} // namespace

THotWaterDescription GetHotWaterDescriptionV99(const TSAP_V99_Dwelling &W) {
  THotWaterDescription r;
  const TSAP_Data &d = *W.GetSAP_Data();
  const TSAP_V9x_Data &x = *W.GetSAP_V9x_Data();
  const auto noCylinderStat = [&r] {
    r.English += kNoCylStatEn;
    r.Welsh += kNoCylStatCy;
  };
  switch (x.HotWaterSource) {
  case id_HotWaterInstantAtPointOfUse:
    if (d.InstWaterHeaterFuel == id_StdTarrifElecInstHotWaterFuel) {
      r.Number = 7;
      r.Code = 909;
    } else if (d.InstWaterHeaterFuel != id_UndefinedInstHotWaterFuel) {
      r.Number = 6;
      r.Code = 907;
    }
    break;
  case id_HotWaterCombiBoiler:
  case id_HotWaterFromMicroCHPOrDBHeatPump:
    r.Number = 1;
    r.Code = 901;
    break;
  case id_HotWaterMultiPoint:
    // A multipoint heater with a tank volume is described like a boiler supply, with the code
    // depending on the system's name; without one it has a number and code of its own.
    if (d.TankVolumeRealToUseInCalculation > 0) {
      r.Number = 1;
      r.Code =
          x.GlobalPrimeHeatingSystem.zSystemName.contains(QLatin1String("pre 1998")) ? 905 : 906;
    } else {
      r.Number = 5;
      r.Code = 908;
    }
    break;
  case id_HotWaterCommunityDHWOnly:
    if (FromBoiler(d.TankHeater)) {
      if (d.DHWOnlyComunityHeatIsCHPz) {
        r.Number = 14;
        r.Code = 951;
      } else if (GetV98FuelIDByName(d.DHWOnlyComunityHeatFuelz, true) == V98FuelIDs(39)) {
        r.Number = 16;
        r.Code = 952;
      } else {
        r.Number = 14;
        r.Code = 950;
      }
      if (!d.zCylinderStat) {
        r.English += QStringLiteral(", no cylinderstat");
        r.Welsh += kNoCylStatCy;
      }
    }
    // Heater kinds exclude each other, so this fills in the result only where the boiler branch
    // above was not taken.
    Immersion(d, r);
    break;
  case id_HotWaterTank:
  case id_HotWaterCommunityHeating:
  case id_HotWaterBoilerWithThermalStore:
  case id_HotWaterCPSU: {
    if (FromBoiler(d.TankHeater)) {
      r.Number = W.getAB(AB_HotWaterFromSecondary)                   ? 2
                 : x.PrimeHeatingGroup == id_zCommunityHeatingscheme ? 14
                                                                     : 1;
      r.Code = W.getAB(AB_WaterFromSecondMainSystem) && W.getAB(AB_SecondMainHeatingSystem) &&
                       d.TankHeater == id_BoilerFeedz
                   ? 914
                   : 901;
      // Stays -1 for a heater fed by the main boiler, so the test for 14 further down cannot match
      // by accident.
      int b = -1;
      if (d.TankHeater == id_HotWaterOnlyBoiler) {
        b = d.HotWaterOnlyBoiler_id();
        if (b == 0)
          r.Number = 8;
        else if (b == 1)
          r.Number = 9;
        else if (b == 2)
          r.Number = 10;
        else if (b >= 3 && b <= 8)
          r.Number = 11;
        else if (b >= 9 && b <= 11)
          r.Number = 12;
        else if (b == 12 || b == 13)
          r.Number = 13;
        else if (b == 14)
          r.Number = 2;
        // The codes run in two blocks: 0 to 2 give 911 to 913, and 3 onwards starts at 921.
        r.Code = b < 3 ? 911 + b : 918 + b;
      }
      // Has to come after the choice by b, which may have overwritten the number and code for
      // water from the secondary system.
      if (W.getAB(AB_HotWaterFromSecondary) || b == 14) {
        r.Number = 2;
        r.Code = 902;
      }
    }
    // Applies to a plain tank and a boiler with thermal store, whatever heats them; CPSUs and
    // community heating get no thermostat suffix.
    if (x.HotWaterSource != id_HotWaterCPSU && x.HotWaterSource != id_HotWaterCommunityHeating &&
        !d.zCylinderStat)
      noCylinderStat();
    Immersion(d, r);
    break;
  }
  // Returns at once, so a source not listed above has number and code 0 and no suffixes, not even
  // the solar one.
  default:
    return r;
  }
  if (d.SolarPannelArea > 0) {
    r.English += QStringLiteral(", plus solar");
    r.Welsh += QStringLiteral(", gydag ynni\u2019r haul");
  }
  // The recovery suffixes exist from version 992 on, and flue gas recovery needs a fitted system
  // whose record is found and has a HeatStore above 1.
  if (W.getSAPVersion() >= 992) {
    const TFGHR *fghrs = W.GetFGHRSystem();
    if (W.getAB(AB_FGHRSFitted) && fghrs && fghrs->HeatStore > 1) {
      r.English += QStringLiteral(", flue gas heat recovery");
      r.Welsh += QStringLiteral(", adfer gwres nwyon ffliw");
    }
    if (W.getAB(AB_WWHRSPresent)) {
      r.English += QStringLiteral(", waste water heat recovery");
      r.Welsh += QStringLiteral(", adfer gwres d\u0175r gwastraff");
    }
  }
  return r;
}

double CalcCombiLossFromDatabase(const TDwelling &D, bool KeepHotDefault, bool &KeepHotElectric) {
  const TBoiler *b = D.Boiler.get();
  // Written as a negated "less than", so that a store volume that is not a number also ends in no
  // loss.
  if (D.SourceOfBoilerEff != id_FromDatabaseSourceOfBoilerEffs || !b ||
      (b->Fuel != 1 && b->Fuel != 2) || !(b->StoreVol < 70))
    return 0;
  if (b->KeepHot == 2 || b->KeepHot == 3)
    KeepHotElectric = true;
  // A timer gives a flat 0.8; without one the loss follows the keep-hot power, and a power of 25
  // gives the same 0.8.
  if (b->KeepHot >= 1)
    return b->khTimer >= 1 ? 0.8 : 0.032 * b->khPower;
  return KeepHotDefault ? 0.8 : 0;
}

double CalcCombiLossFromDatabaseV98(TSAP_V98_Dwelling &Dwelling, double Vd, bool &KeepHotElectric) {
  TSAP_Data &d = *Dwelling.GetSAP_Data();
  const TSAP_V9x_Data &x = *Dwelling.GetSAP_V9x_Data();
  // Cleared first, because just one branch below sets it and a value from an earlier calculation
  // would otherwise remain.
  d.ElectPartOfCombiLoss = 0;
  // Falls in a straight line from 600 at 15 litres to 0 at 55, and is reduced in proportion when
  // Vd is below 100. A 35 litre store gives 300, and 240 at a Vd of 80.
  const auto scaled = [Vd](double vs) {
    const double loss = 600 - (vs - 15) * 15;
    return Vd < 100 ? loss * Vd / 100 : loss;
  };
  double loss = 0;
  if (x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs) {
    const TBoiler2005 *b = DatabaseBoiler(Dwelling);
    if (b && (b->Fuel == 1 || b->Fuel == 2)) {
      const double vs = b->StoreVol;
      if (vs < 15) {
        loss = 600;
        if (b->KeepHot > 0) {
          loss = b->khTimer <= 0 ? 900 : 600;
          // 8.76 is the 8760 hours of a year divided by 1000, turning watts into kWh a year: 100
          // gives 876.
          if (b->khPower > 0)
            d.ElectPartOfCombiLoss = b->khPower * 8.76;
          if (b->KeepHot == 2 || b->KeepHot == 3)
            KeepHotElectric = true;
        }
      } else if (vs <= 55) {
        loss = scaled(vs);
      }
    }
  } else {
    const double v = d.TankVolumeRealToUseInCalculation;
    if (v < 15)
      loss = d.SEDBUKKeepHot == 1 || d.SEDBUKKeepHot == 2 ? 600 : d.SEDBUKKeepHot == 3 ? 900 : 0;
    else if (v < 55)
      loss = scaled(v);
  }
  // Between 15 and 55 litres the formula is not negative by itself, so this floor acts only on a
  // negative Vd. Stores above 55 litres keep the initial 0.
  return loss < 0 ? 0 : loss;
}

double GetStorageTemperatureFactorV98(bool Declared, const HeatingSystemRecord &System,
                                      const TSAP_V98_Dwelling &Dwelling) {
  const TSAP_Data &d = *Dwelling.GetSAP_Data();
  const HotWaterSources s = Dwelling.GetSAP_V9x_Data()->HotWaterSource;
  const double v = d.TankVolumeRealToUseInCalculation;
  double f = 1.0;
  if (StoreFactor(Declared, System, d, s, f))
    return f;
  switch (s) {
  case id_HotWaterTank:
    return BaseFactor(d);
  case id_HotWaterMultiPoint:
    // A declared loss with no tank volume needs no correction; otherwise the heater is treated
    // like a cylinder.
    return Declared && !(v > 0) ? 1.0 : BaseFactor(d);
  case id_HotWaterCommunityHeating:
  case id_HotWaterCommunityDHWOnly:
    return 0.6;
  case id_HotWaterFromMicroCHPOrDBHeatPump:
    if (Declared)
      return 1.0;
    return d.SeperateTimerForDHW && !IsImmersion(d.TankHeater) ? 0.54 : 0.6;
  case id_HotWaterCombiBoiler:
    // A combi without a storage type also gets 1.0 here, from the helper's last line.
    return Declared ? 1.0 : StorageCombiFactor(d.CombiBoilerType(), v, false);
  default:
    return 1.0;
  }
}

double GetStorageTemperatureFactorV99(bool Declared, const HeatingSystemRecord &System,
                                      const TSAP_V99_Dwelling &Dwelling, int SAPVersion) {
  const TSAP_Data &d = *Dwelling.GetSAP_Data();
  const HotWaterSources s = Dwelling.GetSAP_V9x_Data()->HotWaterSource;
  const double v = d.TankVolumeRealToUseInCalculation;
  const bool from992 = SAPVersion >= 992;
  double f = 1.0;
  if (StoreFactor(Declared, System, d, s, f))
    return f;
  switch (s) {
  case id_HotWaterTank:
    return BaseFactor(d);
  case id_HotWaterMultiPoint:
    return Declared && !(v > 0) ? 1.0 : BaseFactor(d);
  case id_HotWaterCommunityHeating:
  case id_HotWaterCommunityDHWOnly:
    // The plate heat exchanger counts from version 992 on; before that the setting is ignored and
    // the factor is 0.6.
    return from992 && Dwelling.getAB(AB_CommunityPlateHeatExchanger) ? 1.0 : 0.6;
  case id_HotWaterFromMicroCHPOrDBHeatPump:
    // Unlike the V98 routine, a declared loss with a tank volume takes the cylinder factor, so the
    // thermostat and timer matter here.
    if (Declared)
      return v > 0 ? BaseFactor(d) : 1.0;
    return d.SeperateTimerForDHW ? 0.54 : 0.6;
  case id_HotWaterCombiBoiler:
    // An instant combi has no row of its own: the store of a flue-gas heat recovery system
    // below applies to it.
    if (d.CombiBoilerType() == id_CombiBoilerTypeStorageCombiPrim ||
        d.CombiBoilerType() == id_CombiBoilerTypeStorageCombiSecond)
      return Declared ? 1.0 : StorageCombiFactor(d.CombiBoilerType(), v, from992);
    [[fallthrough]];
  default:
    // Reached by instant combis and by sources without a case. Just a declared loss together with
    // a fitted recovery system that has a store with volume departs from 1.0.
    if (Declared) {
      const TFGHR *fghrs = Dwelling.GetFGHRSystem();
      if (Dwelling.getAB(AB_FGHRSFitted) && fghrs && fghrs->HeatStore > 1 &&
          fghrs->HeatStoreTotalVolume > 0)
        return d.SeperateTimerForDHW ? 0.54 : 0.6;
    }
    return 1.0;
  }
}
