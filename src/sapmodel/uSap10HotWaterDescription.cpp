/*
 * Works out the hot-water row of the certificate. GetWaterHeatingPointerAndNoteSAP10 turns the
 * hot-water source, tank heater and fittings into a table index, an XML code and bilingual notes.
 * CalcSap10WaterHeatingDescriptionAndStars joins these into the description, then sets the
 * cylinder flag, the cost and emission values, the texts showing how they arose, and the stars.
 * The results go into the dwelling's TSAP_Data, which also supplies most inputs. For community
 * heating it copies the space-heating band values, so those must already be set.
 */
#include "uSap10HotWaterDescription.h"

#include "SAP10HeatingObjects.h"
#include "Sap10ProductRecords.h"
#include "SapTextHelpers.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"

#include <array>

namespace {

// The position is the pointer that GetWaterHeatingPointerAndNoteSAP10 assigns as a bare number, so
// inserting or moving an entry means changing those numbers too. With fewer than 17 initialisers
// the remaining entries would silently become null pointers.
constexpr std::array<const char16_t *, 17> EnglishDescriptions{
    u"Error",
    u"From main system",
    u"From secondary system",
    u"Electric immersion, off-peak",
    u"Electric immersion, standard tariff",
    u"Gas multipoint",
    u"Gas instantaneous at point of use",
    u"Electric instantaneous at point of use",
    u"Gas boiler/circulator",
    u"Oil boiler/circulator",
    u"Solid fuel boiler/circulator",
    u"Gas range cooker",
    u"Oil range cooker",
    u"Solid fuel range cooker",
    u"Community scheme",
    u"Community scheme with CHP",
    u"Community heat pump",
};

constexpr std::array<const char16_t *, 17> WelshDescriptions{
    u"Error",
    u"O'r brif system",
    u"O\u2019r brif system, gydag ynni\u2019r haul",
    u"Twymwr tanddwr, an-frig",
    u"Twymwr tanddwr, tarriff safonol",
    u"Nwy wrth fwy nag un pwynt",
    u"Nwy ar unwaith yn y fan lle mae'n cael ei ddefnyddio",
    u"Trydan ar unwaith yn y fan lle mae'n cael ei ddefnyddio",
    u"Bwyler/cylchredydd nwy",
    u"Bwyler/cylchredydd\u00a0olew",
    u"Bwyler/cylchredydd\u00a0tanwydd solet",
    u"Popty estynedig nwy",
    u"Popty estynedig olew",
    u"Popty estynedig tanwydd solet",
    u"Cynllun cymunedol",
    u"O gynllun CHP cymunedol",
    u"O bwmp gwres cymunedol",
};

int PrimaryGroupOf(const TSAP_10_Data &s) {
  // Without a primary group the result is 0, which the thermostat penalty below treats as a reason
  // not to apply.
  return s.PrimeHeatingGroup() ? int(s.PrimeHeatingGroup()->HeatingSystemGroup()) : 0;
}

bool IsImmersion(HotWaterHeatings h) {
  return h == id_SingleElecImmersion || h == id_DualElecImmersion;
}

bool IsBoilerFed(HotWaterHeatings h) {
  return h == id_BoilerFeedz || h == id_HotWaterOnlyBoiler;
}

// The dwelling's flue-gas heat recovery when one is chosen and switched on.
const TFGHR *SelectedFGHRS(const TSAP_10_Base_Dwelling &d) {
  // The product may be absent, and one whose text is blank or only spaces counts as not chosen.
  // Callers therefore have to test for null.
  const TFGHR *f = d.GetFGHRSystem();
  return d.getAB(AB_FGHRSFitted) && f && !f->OriginalStr.trimmed().isEmpty() ? f : nullptr;
}

bool HasFGHRSWithHeatStore(const TSAP_10_Base_Dwelling &d) {
  const TFGHR *f = SelectedFGHRS(d);
  return f && f->HeatStore > 1;
}

bool IsInstantaneousWWHRS(const TWWHR *w) {
  // The test comes from a replaceable product-database function. While none is installed every
  // unit counts as not instantaneous, and the star bonus then has to come from elsewhere.
  const auto &kind = ProductFieldSeams().WWHRInstantaneousOrStorage;
  return w && kind && kind(w) == 1;
}

// The heat-pump vessel tests of the older engine: a database heat pump that heats the water
// (source 8) through its own vessel.
bool isDBHeatPumpHotWaterVessel(const TSAP_10_Base_Dwelling &d, bool Type1Only) {
  const TSAP_10_Data &s = *d.SAP_10_Data();
  const THeatPumpSAP10 *hp = d.HeatPump();
  if (!s.IsHeatPump() || s.SourceOfBoilerEff != id_FromDatabaseSourceOfBoilerEffs || !hp)
    return false;
  if (s.HotWaterSource != id_HotWaterFromMicroCHPOrDBHeatPump)
    return false;
  // Vessel kind 1 passes either way; kind 2 passes only when Type1Only is false.
  return Type1Only ? hp->HWVessel == 1 : (hp->HWVessel == 1 || hp->HWVessel == 2);
}

double BoxOf(const TSAP_Data &d, int n) {
  return d.Box[n];
}

} // namespace

QString WaterHeatingDescription(int Pointer, int SAPVersion) {
  // The bounds test runs on signed ints before the cast to size_t, because a negative pointer
  // would become a huge index.
  if (Pointer < 0 || Pointer >= int(EnglishDescriptions.size()))
    return QStringLiteral("Error");
  // Before version 992 the two specific community entries did not get their own wording, so 15 and
  // 16 fall back to the text of entry 14.
  if (SAPVersion < 992 && (Pointer == 15 || Pointer == 16))
    return QStringLiteral("Community scheme");
  return QString::fromUtf16(EnglishDescriptions[std::size_t(Pointer)]);
}

QString WaterHeatingDescriptionWelsh(int Pointer) {
  if (Pointer < 0 || Pointer >= int(WelshDescriptions.size()))
    return QStringLiteral("Error");
  return QString::fromUtf16(WelshDescriptions[std::size_t(Pointer)]);
}

// Clears all four outputs first, lets the source choose pointer and code, then appends notes that
// do not depend on the source. A combination that matches no case keeps pointer 0 and code 0,
// which reads as "Error". Every note starts with a comma so that notes can be chained.
void GetWaterHeatingPointerAndNoteSAP10(const TSAP_10_Base_Dwelling &Dwelling,
                                        int &WaterHeatingPointer, int &XMLWaterHeatingsystemCode,
                                        int /*XMLHeatingSystemSystemCode*/, QString &WelshNoteStr,
                                        QString &NoteStr) {
  const TSAP_Data &d = *Dwelling.SAP_Data();
  const TSAP_10_Data &s = *Dwelling.SAP_10_Data();
  int &pointer = WaterHeatingPointer;
  int &code = XMLWaterHeatingsystemCode;
  pointer = 0;
  code = 0;
  NoteStr.clear();
  WelshNoteStr.clear();

  // Shared by both cylinder cases. The tank heater holds a single value, so this never competes
  // with the boiler-fed branch that runs before it.
  const auto immersionRule = [&] {
    if (IsImmersion(d.TankHeater)) {
      pointer = d.OffPeakElecImmers ? 3 : 4;
      code = 903;
    }
  };

  const HotWaterSources source = s.HotWaterSource;
  switch (source) {
  case id_HotWaterInstantAtPointOfUse:
    // The range test relies on the gas fuels lying next to each other in the enum, from mains gas
    // to propane. A fuel outside it that is not standard-tariff electricity leaves the pointer at
    // 0.
    if (d.InstWaterHeaterFuel >= id_MainsGasInstHotWaterFuel &&
        d.InstWaterHeaterFuel <= id_PropaneInstHotWaterFuel) {
      pointer = 6;
      code = 907;
    } else if (d.InstWaterHeaterFuel == id_StdTarrifElecInstHotWaterFuel) {
      pointer = 7;
      code = 909;
    }
    break;
  case id_HotWaterCombiBoiler:
  case id_HotWaterFromMicroCHPOrDBHeatPump:
    pointer = 1;
    code = 901;
    break;
  case id_HotWaterMultiPoint:
    pointer = 5;
    code = 908;
    break;
  case id_HotWaterCommunityDHWOnly:
    if (IsBoilerFed(d.TankHeater)) {
      // The CHP flag is tested first, so it wins over a heat-pump fuel. CHP and the fallback share
      // pointer 14 and differ only in the code, 951 against 950.
      if (d.DHWOnlyComunityHeatIsCHPz) {
        pointer = 14;
        code = 951;
      } else if (GetV98FuelIDByName(d.DHWOnlyComunityHeatFuelz, true) ==
                 id_HeatFromHeatPump_V98FuelID) {
        pointer = 16;
        code = 952;
      } else {
        pointer = 14;
        code = 950;
      }
      // Reported here only for a boiler-fed cylinder, while the tank sources below report a
      // missing thermostat whatever heats the tank.
      if (!d.zCylinderStat) {
        NoteStr = QStringLiteral(", no cylinderstat");
        WelshNoteStr = QStringLiteral(", dim thermostat ar y silindr");
      }
    }
    immersionRule();
    break;
  case id_UndefinedHotWaterSource:
    break;
  case id_HotWaterTank:
  case id_HotWaterCommunityHeating:
  case id_HotWaterBoilerWithThermalStore:
  case id_HotWaterCPSU:
    if (IsBoilerFed(d.TankHeater)) {
      pointer = 1;
      // Later tests overwrite earlier ones. With community heating as the primary group and water
      // from the secondary system, the pointer goes 1, 2, 14 and finally back to 2 in the last
      // test, with code 902.
      if (Dwelling.getAB(AB_HotWaterFromSecondary))
        pointer = 2;
      if (PrimaryGroupOf(s) == int(TSAPHeatingSystemGroup::id_CommunityHeating))
        pointer = 14;
      // Code 914 needs all three conditions: water from the second main system, such a system
      // being present, and a cylinder fed by the boiler. A separate hot-water-only boiler never
      // gets it.
      code = Dwelling.getAB(AB_WaterFromSecondMainSystem) &&
                     Dwelling.getAB(AB_SecondMainHeatingSystem) && d.TankHeater == id_BoilerFeedz
                 ? 914
                 : 901;
      const int b = d.HotWaterOnlyBoiler_id();
      if (d.TankHeater == id_HotWaterOnlyBoiler) {
        if (b == 0)
          pointer = 8;
        else if (b == 1)
          pointer = 9;
        else if (b == 2)
          pointer = 10;
        else if (b >= 3 && b <= 8)
          pointer = 11;
        else if (b >= 9 && b <= 11)
          pointer = 12;
        else if (b == 12 || b == 13)
          pointer = 13;
        else if (b == 14)
          pointer = 2;
        // The codes form two runs: ids 0 to 2 give 911 to 913, and ids 3 to 13 give 921 to 931. Id
        // 14 would give 932 but is replaced by 902 just below.
        code = b <= 2 ? 911 + b : 918 + b;
      }
      if (Dwelling.getAB(AB_HotWaterFromSecondary) ||
          (d.TankHeater == id_HotWaterOnlyBoiler && b == 14)) {
        code = 902;
        pointer = 2;
      }
    }
    // Assignment is enough here because the note is still empty; the solar and recovery notes
    // further down must append.
    if (source != id_HotWaterCPSU && source != id_HotWaterCommunityHeating && !d.zCylinderStat) {
      NoteStr = QStringLiteral(", no cylinder thermostat");
      WelshNoteStr = QStringLiteral(", dim thermostat ar y silindr");
    }
    immersionRule();
    break;
  default: // codes above 9
    break;
  }

  if (d.SolarPannelArea > 0) {
    NoteStr += QStringLiteral(", plus solar");
    WelshNoteStr += QString::fromUtf16(u", gydag ynni\u2019r haul");
  }
  // Recovery notes start at version 992, whereas the star bonus already counts recovery at 991.
  if (Dwelling.getSAPVersion() >= 992) {
    if (HasFGHRSWithHeatStore(Dwelling)) {
      NoteStr += QStringLiteral(", flue gas heat recovery");
      WelshNoteStr += QStringLiteral(", adfer gwres nwyon ffliw");
    }
    if (Dwelling.getAB(AB_WWHRSPresent)) {
      NoteStr += QStringLiteral(", waste water heat recovery");
      WelshNoteStr += QString::fromUtf16(u", adfer gwres d\u0175r gwastraff");
    }
  }
}

int HotWaterCostStars(double V, int SAPVersion) {
  if (SAPVersion < 992) {
    if (V <= 3.4)
      return 5;
    if (V <= 4.7)
      return 4;
    if (V <= 6.6)
      return 3;
    if (V <= 9.5)
      return 2;
    return 1;
  }
  // From 992 on the comparison goes through a helper instead of a plain <=, so values close to a
  // limit can fall differently from the older branch.
  if (IsLessOrEqual2DP(V, 3.82))
    return 5;
  if (IsLessOrEqual2DP(V, 5.28))
    return 4;
  if (IsLessOrEqual2DP(V, 7.41))
    return 3;
  if (IsLessOrEqual2DP(V, 10.66))
    return 2;
  return 1;
}

int HotWaterEmissionStars(double W, int SAPVersion) {
  // Both scales have the same shape, with the later limits a tenth higher: 0.32 gives 4 stars from
  // 992 and 3 stars before.
  const bool later = SAPVersion >= 992;
  if (W <= (later ? 0.22 : 0.2))
    return 5;
  if (W <= (later ? 0.33 : 0.3))
    return 4;
  if (W <= (later ? 0.44 : 0.4))
    return 3;
  if (W <= (later ? 0.55 : 0.5))
    return 2;
  return 1;
}

// The order matters: the cylinder flag feeds the thermostat penalty, the band values feed the
// stars, and the star texts are read back when the explanatory strings are completed at the end.
void CalcSap10WaterHeatingDescriptionAndStars(TSAP_10_Base_Dwelling &Dwelling) {
  TSAP_Data &d = *Dwelling.SAP_Data();
  const TSAP_10_Data &s = *Dwelling.SAP_10_Data();
  const int version = Dwelling.getSAPVersion();
  const HotWaterSources source = s.HotWaterSource;
  const int group = PrimaryGroupOf(s);
  const int community = int(TSAPHeatingSystemGroup::id_CommunityHeating);

  int pointer = 0;
  int code = 0;
  QString welshNote;
  QString note;
  GetWaterHeatingPointerAndNoteSAP10(Dwelling, pointer, code, 0, welshNote, note);
  QString description = WaterHeatingDescription(pointer, version) + " " + note + "|" +
                        WaterHeatingDescriptionWelsh(pointer) + welshNote;
  // Closes the gap left by joining with a space, so "From main system , plus solar" becomes "From
  // main system, plus solar". With an empty note the space before the bar remains. The bar
  // separates English from Welsh.
  description.replace(QStringLiteral(" ,"), QStringLiteral(","), Qt::CaseInsensitive);
  d.Page3TableCol2Strs[ftrHotWater] = description;

  // Cylinder on the certificate.
  bool tank = !IsWithoutHotWaterCylinder(source, d.CombiBoilerType(), 0,
                                         d.TankVolumeRealToUseInCalculation, 0);
  // A combi with its own primary or secondary store is not shown as having a cylinder, whatever
  // the general test said.
  if (source == id_HotWaterCombiBoiler &&
      (d.CombiBoilerType() == id_CombiBoilerTypeStorageCombiPrim ||
       d.CombiBoilerType() == id_CombiBoilerTypeStorageCombiSecond))
    tank = false;
  if (s.IsHeatPump() && s.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs &&
      source != id_HotWaterInstantAtPointOfUse) {
    if (isDBHeatPumpHotWaterVessel(Dwelling, false))
      tank = false;
    tank = !isDBHeatPumpHotWaterVessel(Dwelling, true);
  }
  // Runs last so that, for community sources, the answer entered for the dwelling overrides every
  // earlier rule.
  if (source == id_HotWaterCommunityHeating || source == id_HotWaterCommunityDHWOnly)
    tank = d.ComunityHeatHotWaterCylInHousez;
  d.EPCHasHotWaterTank = tank;

  // The star is lost only for a shown cylinder without a thermostat, and not when an immersion
  // heater serves an ordinary tank, when the source is a CPSU or combi, or when the primary group
  // is one of the four listed.
  const bool penalty = group != 0 && group != 6 && group != 7 && group != 10 &&
                       source != id_HotWaterCPSU && source != id_HotWaterCombiBoiler && tank &&
                       !(source == id_HotWaterTank && IsImmersion(d.TankHeater)) &&
                       !d.zCylinderStat;

  // Rated values; every quotient by the divisor is 0 while it is 0.
  d.ObjectHotWaterCostBand = 0;
  d.ObjectHotWaterEmmBand = 0;
  d.WaterHeatingCostBandEquStr.clear();
  d.WaterHeatingEmmBandEquStr.clear();
  double divisor = 0;
  // Heat and hot water come from the same community supply here, so the values of the
  // space-heating row are reused as they are.
  if (group == community && source == id_HotWaterCommunityHeating) {
    d.ObjectHotWaterCostBand = d.ObjectHeatingCostBand;
    d.ObjectHotWaterEmmBand = d.ObjectHeatingEmmBand;
    d.WaterHeatingCostBandEquStr = Format("%0.2f", d.ObjectHotWaterCostBand);
    d.WaterHeatingEmmBandEquStr = Format("%0.2f", d.ObjectHotWaterEmmBand);
  } else {
    if (group != community) {
      double cost = 0;
      QString text;
      if (d.SummerImmersionHeater) {
        cost = Over(d.WaterHeatingCostBoiler, d.WaterHeatingFuelBoiler * d.WaterHeatingEff);
        text = Format("%0.2f / (%0.4f * %0.4f)", d.WaterHeatingCostBoiler, d.WaterHeatingFuelBoiler,
                      d.WaterHeatingEff);
      } else if (source == id_HotWaterFromMicroCHPOrDBHeatPump && d.MicroCHPHasSummerImmersion) {
        cost = Over(d.WaterHeatingUnitCostBoiler / 100, divisor);
        text = Format("%0.2f / %0.4f", d.WaterHeatingUnitCostBoiler, divisor);
      } else if (d.HeatPumpWaterEff > 0) {
        const double fuel = d.HeatPumpWaterEff * d.WaterHeatingFuelBoiler +
                            d.WaterHeatingFuelImmersion + BoxOf(d, 210) * divisor;
        cost = Over(d.AnnualHotwaterCost, fuel);
        text = Format("%0.2f / %0.4f", d.AnnualHotwaterCost, fuel);
      } else {
        const double g = Over(BoxOf(d, 210), BoxOf(d, 234) + BoxOf(d, 235) + BoxOf(d, 236));
        cost = Over(g, divisor);
        text = Format("%0.2f / %0.4f", g * 100, divisor);
      }
      // A consumption of -1 means there is no figure, and the term is then left out. The cost is
      // held at a hundredth of the band's unit until the final multiplication by 100, hence the
      // division here.
      if (s.isMicroCHP() && d.MicroCHPSummerSeasonElecConsumed != -1) {
        cost += d.MicroCHPSummerSeasonElecConsumed * d.MicroCHPFuelSoldBackUnitCost / 100;
        text = Format("%s + (%0.4f * %0.4f)", text, d.MicroCHPSummerSeasonElecConsumed,
                      d.MicroCHPFuelSoldBackUnitCost / 100);
      }
      d.ObjectHotWaterCostBand = cost * 100;
      d.WaterHeatingCostBandEquStr = text;
    } else {
      d.WaterHeatingCostBandEquStr =
          Format("%0.2f / %0.4f", d.AnnualHotwaterCost, d.ComunityWaterHeatingEnergyRequirement);
      if (version > 991 && IsImmersion(d.TankHeater)) {
        divisor = 1;
        const double cost = d.OffPeakElecImmers ? d.OnPeakElecCost * BoxOf(d, 232) / 100 +
                                                      d.OffPeakElecCost * BoxOf(d, 233) / 100
                                                : Over(BoxOf(d, 236), BoxOf(d, 298)) * 100;
        d.ObjectHotWaterCostBand = cost;
        d.WaterHeatingCostBandEquStr = Format("%0.2f / %0.3f", cost, divisor);
      }
    }

    if (group == community) {
      double w = d.CO2emmFactors[1];
      d.ObjectHotWaterEmmBand = w;
      d.WaterHeatingEmmBandEquStr = Format("%0.2f", w);
      if (version > 991 && IsImmersion(d.TankHeater)) {
        divisor = 1;
        w = Over(BoxOf(d, 358), BoxOf(d, 298));
        d.ObjectHotWaterEmmBand = w;
        d.WaterHeatingEmmBandEquStr = Format("%0.3f / %0.4f", w, divisor);
      }
    } else if (source == id_HotWaterFromMicroCHPOrDBHeatPump) {
      d.ObjectHotWaterEmmBand = Over(d.microCHPWinterEmmFactor, divisor);
      d.WaterHeatingEmmBandEquStr = Format("%0.2f / ", d.microCHPWinterEmmFactor);
      if (d.MicroCHPSummerSeasonElecConsumed != -1) {
        d.ObjectHotWaterEmmBand += d.MicroCHPSummerSeasonElecConsumed * d.MicroCHPFuelSoldBackEmm;
        d.WaterHeatingEmmBandEquStr =
            Format("%s + (%0.2f x %0.2f)", d.WaterHeatingEmmBandEquStr,
                   d.MicroCHPSummerSeasonElecConsumed, d.MicroCHPFuelSoldBackEmm);
      }
    } else {
      d.ObjectHotWaterEmmBand = Over(d.CO2emmFactors[2], divisor);
      d.WaterHeatingEmmBandEquStr = Format("%0.4f / %0.4f", d.CO2emmFactors[2], divisor);
    }

    if (source == id_HotWaterCommunityDHWOnly) {
      d.ObjectHotWaterCostBand = 0;
      d.ObjectHotWaterEmmBand = 0;
      d.WaterHeatingCostBandEquStr.clear();
      d.WaterHeatingEmmBandEquStr.clear();
    }
  }

  // Stars.
  int costStars = HotWaterCostStars(d.ObjectHotWaterCostBand, version);
  int emmStars = HotWaterEmissionStars(d.ObjectHotWaterEmmBand, version);
  // The penalty is applied before the bonus and each is clamped to 1 to 5. Five stars with both go
  // to 4 and back to 5; one star with both skips the penalty and ends at 2.
  const auto adjust = [&](int stars) {
    if (penalty && stars > 1)
      --stars;
    bool bonus = false;
    if (version > 990) {
      if (Dwelling.getAB(AB_WWHRSPresent) && (IsInstantaneousWWHRS(Dwelling.WWHRSystem1()) ||
                                              IsInstantaneousWWHRS(Dwelling.WWHRSystem2())))
        bonus = true;
      else if (HasFGHRSWithHeatStore(Dwelling) || d.SolarPannelArea > 0)
        bonus = true;
    } else {
      bonus = d.SolarPannelArea > 0;
    }
    if (bonus && stars < 5)
      ++stars;
    return stars;
  };
  costStars = adjust(costStars);
  emmStars = adjust(emmStars);
  d.Page3TableCol3Strs[ftrHotWater] = GetStarText(costStars);
  d.Page3TableCol4Strs[ftrHotWater] = GetStarText(emmStars);

  QString recovery;
  // The fitted flag alone adds the FGHRS mark, while the bonus also needs a heat store, so the
  // mark can appear without an extra star.
  if (version > 990) {
    if (Dwelling.getAB(AB_WWHRSPresent))
      recovery += QStringLiteral(" (WWHRS)");
    if (Dwelling.getAB(AB_FGHRSFitted))
      recovery += QStringLiteral(" (FGHRS)");
  }
  // The star count is converted back from the table text, so column 3 must be written first. The
  // string is also its own input: the formula built above becomes the left side of the equation.
  d.WaterHeatingCostBandEquStr =
      Format("%s = %0.4f, stars = %d", d.WaterHeatingCostBandEquStr, d.ObjectHotWaterCostBand,
             StarTextToStars(d.Page3TableCol3Strs[ftrHotWater])) +
      recovery;
  d.WaterHeatingEmmBandEquStr =
      Format("%s = %0.4f, stars = %d", d.WaterHeatingEmmBandEquStr, d.ObjectHotWaterEmmBand,
             StarTextToStars(d.Page3TableCol4Strs[ftrHotWater])) +
      recovery;
}
