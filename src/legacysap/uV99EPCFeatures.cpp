/*
 * Fills the feature table of the energy certificate, with a description in English and Welsh and a
 * star text per building element, and lists the low and zero carbon sources. BuildEPCFeatureTable
 * drives it: fabric, windows, lighting and air tightness go into columns 2 and 3, column 3 is
 * copied to column 4, and only then are the heating and hot water rows written. The star functions
 * are plain banding rules over a value. Descriptions that depend on a number are remembered per
 * thread, so a repeated value need not be formatted again. The results are stored on the
 * dwelling's data.
 */
#include "uV99EPCFeatures.h"

#include "OlderCommunityHeatSources.h"
#include "OlderFuelTable.h"
#include "OlderProductRecords.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uV99EPCRatings.h"
#include "uV99FeatureText.h"

#include <utility>

namespace {

QString FabricDescription(double RoundedU) {
  char u[FixedCharsCapacity];
  // The view points into the local buffer, so both uses of it must be written to the text before
  // the function returns.
  const QLatin1String value(u, FixedChars(RoundedU, 2, u));
  TFeatureText text;
  text << u"Average thermal transmittance " << value
       << u" W/m\u00b2K|Trawsyriannedd thermol cyfartalog " << value << u" W/m\u00b2K";
  return text.Text();
}

QStringList ToStringList(const TOwnedStringList<TNoObject> &List) {
  QStringList texts;
  for (int i = 0; i < List.Count(); ++i)
    texts.append(List.Strings(i));
  return texts;
}

bool IsHeatPumpRecord(const HeatingSystemRecord &r) {
  // Two pairs count as a heat pump: group 1 with sub-group 8, and group 3 with sub-group 5. The
  // same sub-group number under another group does not.
  return (r.GroupCode == 1 && r.SubGroupCode == 8) || (r.GroupCode == 3 && r.SubGroupCode == 5);
}

bool IsBiomassFuelId(int FuelId) {
  switch (FuelId) {
  case id_BiodieselFromBiomass_V98FuelID:
  case id_BiodieselCookingOil_V98FuelID:
  case id_RapeseedOil_V98FuelID:
  case id_BioethanolFromBiomass_V98FuelID:
  case id_WoodChipAnthraciteBriquette_V98FuelID:
  case id_WoodPelletsInBags_V98FuelID:
  case id_BulkWoodPellets_V98FuelID:
  case id_WoodChips_V98FuelID:
    return true;
  default:
    return false;
  }
}

bool IsBiomassFuel(const QString &FuelName) {
  return IsBiomassFuelId(GetV98FuelIDByName(FuelName, false));
}

bool IsWoodFuel(const QString &FuelName) {
  // most dwellings name no secondary fuel: the empty name's id is looked up once
  static const int emptyNameId = GetV98FuelIDByName(QString(), false);
  const int id = FuelName.isEmpty() ? emptyNameId : GetV98FuelIDByName(FuelName, false);
  // Relies on the wood fuels having consecutive ids: a new fuel numbered between these two would
  // count as wood. The liquid biofuels accepted by IsBiomassFuelId are named separately there and
  // are not tested here.
  return id >= id_WoodChipAnthraciteBriquette_V98FuelID && id <= id_WoodChips_V98FuelID;
}

// ---- Rows ----

// The fabric text of one row (walls, roof or floor), kept for the next worksheet.
const QString &FabricDescriptionOfRow(int Row, double RoundedU) {
  // One slot per row keeps the wall, roof and floor values of a dwelling from displacing each
  // other, and thread-local storage lets parallel calculations do without a lock. Row must be 0, 1
  // or 2.
  thread_local TLastFeatureText<double> last[3];
  return last[Row].Get(RoundedU, [&] { return FabricDescription(RoundedU); });
}

void FabricRows(TSAP_Data &d) {
  // Rounded once and used for both the text and the stars, so the two agree. A wall of 0.249
  // prints as 0.25 and rates 4 stars; unrounded it would band as 0.2 and rate 5.
  const double walls = Round2DP(d.WallAndCurtainWallAreaWeightedUvalue);
  AssignShared(d.Page3TableCol2Strs[ftrWalls], FabricDescriptionOfRow(0, walls));
  AssignShared(d.Page3TableCol3Strs[ftrWalls], StarTextOf(V99WallStars(walls)));
  // No roof area means there is nothing to rate, so the row names the premises above and takes the
  // text for 0 stars. Floors are handled the same way.
  if (d.RoofsTotalArea > 0) {
    const double roofs = Round2DP(d.RoofsAreaWeightedUvalue);
    AssignShared(d.Page3TableCol2Strs[ftrRoof], FabricDescriptionOfRow(1, roofs));
    AssignShared(d.Page3TableCol3Strs[ftrRoof], StarTextOf(V99RoofStars(roofs)));
  } else {
    d.Page3TableCol2Strs[ftrRoof] = QStringLiteral("(other premises above)|(eiddo arall uwchben)");
    AssignShared(d.Page3TableCol3Strs[ftrRoof], StarTextOf(0));
  }
  if (d.FloorsTotalArea > 0) {
    const double floors = Round2DP(d.FloorsAreaWeightedUvalue);
    AssignShared(d.Page3TableCol2Strs[ftrFloor], FabricDescriptionOfRow(2, floors));
    AssignShared(d.Page3TableCol3Strs[ftrFloor], StarTextOf(V99FloorStars(floors)));
  } else {
    d.Page3TableCol2Strs[ftrFloor] = QStringLiteral("(other premises below)|(eiddo arall islaw)");
    AssignShared(d.Page3TableCol3Strs[ftrFloor], StarTextOf(0));
  }
}

void AirTightnessRow(TSAP_V99_Dwelling &D) {
  TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  // Without a pressure test as the source of q50 no figure is shown, and the dash put in column 3
  // later reaches column 4 through the copy in BuildEPCFeatureTable.
  if (x.PressTest != id_PressTestSourceOfQ50) {
    D.AirTested = false;
    d.Page3TableCol2Strs[ftrAirTightness] = QStringLiteral("(not tested)|(heb ei brofi)");
    d.Page3TableCol3Strs[ftrAirTightness] = QStringLiteral("-");
    return;
  }
  D.AirTested = true;
  const bool assessedAverage = D.getAB(AB_AddTwoToDesignAirPermeability);
  struct TSuffix {
    const char16_t *English, *Welsh;
  };
  // The order must match the numbers given to kind below. The first two rows carry no Welsh
  // suffix, though the Welsh sentence itself is still written.
  static constexpr TSuffix suffixes[] = {{u" (assumed)", u""}, // Scotland
                                         {u" (as tested)", u""},
                                         {u" (assumed)", u" (rhagdybiaeth)"},
                                         {u" (assessed average)", u" (cyfartaledd wedi'i asesu)"},
                                         {u" (as tested)", u" (wedi'i brofi)"}};
  // Scotland looks only at the assessed average. Elsewhere a design-stage dwelling is marked as
  // assumed before the assessed average is considered.
  const int kind = D.Country == id_Scotland ? (assessedAverage ? 0 : 1)
                   : x.AsDesigned           ? 2
                   : assessedAverage        ? 3
                                            : 4;
  const double l50 = d.L50ToUseInCalculation;
  AssignShared(d.Page3TableCol3Strs[ftrAirTightness], StarTextOf(V99AirPermeabilityStars(l50)));
  // The key holds the value and the kind together, since a change in either changes the text;
  // keyed on the value alone, a tested 5.0 could show the suffix of an assumed 5.0.
  thread_local TLastFeatureText<std::pair<double, int>> last;
  AssignShared(d.Page3TableCol2Strs[ftrAirTightness], last.Get({l50, kind}, [&] {
    char v[FixedCharsCapacity];
    const QLatin1String value(v, FixedChars(l50, 1, v));
    const TSuffix &suffix = suffixes[kind];
    TFeatureText text;
    text << u"Air permeability " << value << u" m\u00b3/h.m\u00b2" << QStringView(suffix.English)
         << u"|Athreiddedd aer " << value << u" m\u00b3/h.m\u00b2" << QStringView(suffix.Welsh);
    return text.Text();
  }));
}

// The first heating system keeps its values and equations on the dwelling; the second
// system's equations go to its own companion.
void SecondMainHeatingRows(TSAP_V99_Dwelling &D, int Version) {
  TSAP_V99_Dwelling *second = D.SecondMainHeatingSAP_V99_Dwelling.get();
  // The second system gets its rows only if it exists, is switched on and the first system's share
  // is not above 0.9. The null test comes first because the companion is used below.
  if (!second || !D.getAB(AB_SecondMainHeatingSystem) || D.getAR(AR_FirstMainSystemShare) > 0.9)
    return;
  TSAP_Data &d = *D.GetSAP_Data();
  // SetEPCHeatingRows works on D for the second system too, so the first system's equations and
  // bands are saved here and put back after the second's equations have been moved to its
  // companion.
  const QString costText = d.HeatingCostBandEquStr, emissionText = d.HeatingEmmBandEquStr;
  const double cost = d.ObjectHeatingCostBand, emission = d.ObjectHeatingEmmBand;
  // The first argument is a row offset: it shifts the output from the main heating rows to those
  // of the second system.
  SetEPCHeatingRows(ftrSecondMainHeating - ftrMainHeating, D, *second, Version);
  TSAP_Data &s = *second->GetSAP_Data();
  s.HeatingCostBandEquStr = d.HeatingCostBandEquStr;
  s.HeatingEmmBandEquStr = d.HeatingEmmBandEquStr;
  d.HeatingCostBandEquStr = costText;
  d.HeatingEmmBandEquStr = emissionText;
  d.ObjectHeatingCostBand = cost;
  d.ObjectHeatingEmmBand = emission;
}

void SecondaryHeatingRow(TSAP_V99_Dwelling &D) {
  TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  QString &text = d.Page3TableCol2Strs[ftrSecondaryHeating];
  if (x.SecondaryHeatingIsFixed(x.GlobalSecondSystem.XMLSystemCode)) {
    text = QStringLiteral("Room heaters, |Gwresogyddion ystafell, |") +
           V98FuelsRecordOfId(GetV98FuelIDByName(x.SecondFuelName, false)).EWEPCFuelName;
  } else {
    // the share the EPC-cost companion of the family gives to secondary heating
    const TSAP_V99_Dwelling *owner = D.ParentSAP_V99_Dwelling ? D.ParentSAP_V99_Dwelling : &D;
    // Falls back to the owner when there is no EPC-cost companion, so a fraction can be read
    // either way.
    const TSAP_V99_Dwelling *costs = owner->zEPCCostEmmAndPrimEnergySAP_V99_Dwelling
                                         ? owner->zEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get()
                                         : owner;
    // The comparison is strict: a fraction of exactly 0.1 gives the text for no secondary heating,
    // a larger one gives portable electric heaters.
    if (costs->GetSAP_Data()->SecondFraction > 0.1)
      text = x.isMicroCHPOrHeatPumpFromDatabase()
                 ? QStringLiteral("Portable electric heaters (assumed)|Gwresogyddion trydan "
                                  "cludadwy rhagdybiaeth")
                 : QStringLiteral("Portable electric heaters|Gwresogyddion trydan cludadwy");
    else
      text = QStringLiteral("None|Dim");
  }
  // Both columns are set here because the copy from column 3 to column 4 has already been made
  // when this row is written.
  AssignShared(d.Page3TableCol3Strs[ftrSecondaryHeating], StarTextOf(0));
  AssignShared(d.Page3TableCol4Strs[ftrSecondaryHeating], StarTextOf(0));
}

// ---- Low and zero carbon sources ----

QString HeatPumpSourceEntry(const TSAP_V99_Dwelling &D) {
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  const QString ground =
      QStringLiteral("Ground source heat pump^7|Pwmp gwres sy'n tarddu yn y ddaear^7");
  const QString water =
      QString::fromUtf16(u"Water source heat pump^8|Pwmp gwres sy'n tarddu mewn d\u0175r^8");
  // The database record decides when there is one. Without it the pump is classed by its system
  // code further down.
  if (x.isHeatPumpFromDatabase() && D.HeatPump2009) {
    switch (D.HeatPump2009->HeatSource) {
    case 1:
      return ground;
    case 3:
    case 4:
    case 5:
    case 6:
      return QString::fromUtf16(u"Air source heat pump^9|Pwmp gwres sy\u2019n tarddu yn yr awyr^9");
    case 7:
    case 8:
      return water;
    case 9:
      return QString::fromUtf16(
          u"Solar-assisted heat pump^17|Pwmp gwres \u00e2 chymorth yr haul^17");
    // Any heat source number not listed above ends here, 2 included, so a new kind needs its own
    // case to avoid being named as exhaust air.
    default:
      return QString::fromUtf16(u"Exhaust air heat pump^16|Pwmp gwres aer gwac\u00e1u^16");
    }
  }
  // Codes are grouped by where the heat comes from, not by number: 211 is ground, 213 water and
  // 214 air. A code outside the groups gets the general name.
  switch (x.GlobalPrimeHeatingSystem.XMLSystemCode) {
  case 211:
  case 215:
  case 221:
  case 225:
  case 521:
  case 525:
    return ground;
  case 214:
  case 217:
  case 224:
  case 227:
  case 524:
  case 527:
    return QStringLiteral("Air source heat pump^9|Pwmp gwres sy'n tarddu yn yr awyr^9");
  case 213:
  case 216:
  case 223:
  case 226:
  case 523:
  case 526:
    return water;
  default:
    return QStringLiteral("Heat pump");
  }
}

// MainFuelId: the id of D's main fuel as named, not read for a community scheme.
void LowCarbonSources(TSAP_V99_Dwelling &D, int MainFuelId) {
  TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  // AddLowCarbonSource only appends, so without this a repeated calculation would keep sources the
  // dwelling no longer has. The order of the calls below is the order of the list.
  d.zLowOrZeroCarbonEnergySources.clear();
  const bool community = x.PrimeHeatingGroup == id_zCommunityHeatingscheme;
  const bool waterOnly = x.HotWaterSource == id_HotWaterCommunityDHWOnly;
  const QStringList main = ToStringList(D.CommunityHeatingHeatSourceCollection);
  const QStringList dhw = ToStringList(D.DHWOnlyCommunityHeatingHeatSourceCollection);
  // CHP and biofuel: the scheme that heats the dwelling, else the one that heats its water
  const auto schemeHas = [&](bool (*Has)(const QStringList &)) {
    // Each scheme is searched only if it is in use: CHP in the hot-water list is ignored unless
    // the water comes from that scheme.
    return (community && Has(main)) || (waterOnly && Has(dhw));
  };
  // heat pumps and geothermal sources: the hot-water-only scheme also without a main one
  const auto anySchemeHas = [&](bool (*Has)(const QStringList &)) {
    // With community main heating the hot-water list counts only when it supplies the water. With
    // other main heating it is searched whatever the hot water source is.
    if (community)
      return Has(main) || (waterOnly && Has(dhw));
    return Has(dhw);
  };

  const TSAP_V99_Dwelling *second = D.SecondMainHeatingSAP_V99_Dwelling.get();
  // The flag and the companion are tested before the fuel name is read, so a switched-off second
  // system adds nothing and a missing one is not dereferenced.
  const bool secondBiomass = D.getAB(AB_SecondMainHeatingSystem) && second &&
                             IsBiomassFuel(second->GetSAP_V9x_Data()->PrimeFuelName());
  // The community test also keeps MainFuelId from being used where it is only a filler of 0. A
  // biomass second system is enough even when the first burns another fuel.
  if (!community && (IsBiomassFuelId(MainFuelId) || secondBiomass))
    AddLowCarbonSource(D, QStringLiteral("Biomas main heating^1|Prif wres biomas^1"));
  if (schemeHas(HeatSourceListHasKind4))
    AddLowCarbonSource(D,
                       QString::fromUtf16(u"Combined heat and power^6|Gwres a ph\u0175er cyfun^6"));
  if (schemeHas(HeatSourceListHasBiofuel))
    AddLowCarbonSource(D, QStringLiteral("Biomass community heating for some of heat generation^3|"
                                         "Gwres cymunedol biomas ar gyfer peth o'r gwres^3"));
  if (anySchemeHas(HeatSourceListHasKind1))
    AddLowCarbonSource(D, QStringLiteral("Community heat pump^13|Pwmp gwres cymunedol^13"));
  if (anySchemeHas(HeatSourceListHasKind3))
    AddLowCarbonSource(D, QStringLiteral("Geothermal heat source^5|Ffynhonnell wres geothermol^5"));
  if (IsWoodFuel(x.SecondFuelName))
    AddLowCarbonSource(D, QStringLiteral("Biofuel secondary heating^4|Gwres eilaidd biomas^4"));
  if ((x.PrimeHeatingGroup == id_Wet || x.PrimeHeatingGroup == id_WarmAir) &&
      IsHeatPumpRecord(x.GlobalPrimeHeatingSystem))
    AddLowCarbonSource(D, HeatPumpSourceEntry(D));
  if (d.SolarPannelArea > 0)
    AddLowCarbonSource(D, QStringLiteral("Solar water heating^10|Gwresogi drwy ynni'r haul^10"));
  if (d.PhotovoltaicsPeakkW > 0)
    AddLowCarbonSource(
        D, QString::fromUtf16(u"Solar photovoltaics^11|Ffotofolt\u00e4eg ynni'r haul^11"));
  if (x.WindTurbines_NumberOfTurbines >= 1)
    AddLowCarbonSource(D, QStringLiteral("Wind turbine^12|Tyrbin gwynt^12"));
  if (D.getAR(AR_HydroGeneration) > 0)
    AddLowCarbonSource(D,
                       QStringLiteral("Hydro-electric generation^14|Hydro-electric generation^14"));
  // This entry ends in a different number from the community one for combined heat and power, so
  // the two are distinct and can both be listed.
  if (x.isMicroCHP())
    AddLowCarbonSource(
        D, QString::fromUtf16(u"Combined heat and power^15|Gwres a ph\u0175er cyfun^15"));
}

} // namespace

int V99WallStars(double Uvalue) {
  // Bands work on tenths, so the second decimal matters only through rounding: 0.64 becomes 6 and
  // rates 4 stars, 0.66 becomes 7 and rates 3.
  const int c = RoundHalfAway(Uvalue * 10);
  if (c < 3)
    return 5;
  if (c <= 6)
    return 4;
  if (c <= 10)
    return 3;
  return c <= 16 ? 2 : 1;
}

// Above 0.50 W/m2K a roof rates 1 star: the bands give no 2-star range.
int V99RoofStars(double Uvalue) {
  // Bands work on hundredths here. The top band excludes its limit: 0.14 rates 5 stars and 0.15
  // rates 4.
  const int c = RoundHalfAway(Uvalue * 100);
  if (c < 15)
    return 5;
  if (c <= 30)
    return 4;
  return c <= 50 ? 3 : 1;
}

int V99FloorStars(double Uvalue) {
  // Unlike the roof's, the top band includes its limit: 0.20 rates 5 stars and 0.21 rates 4.
  const int c = RoundHalfAway(Uvalue * 100);
  if (c <= 20)
    return 5;
  if (c <= 30)
    return 4;
  if (c <= 45)
    return 3;
  return c <= 70 ? 2 : 1;
}

int V99WindowStars(double Uvalue) {
  // The extra 0.001 on these limits keeps a value such as 1.7 in the better band when the
  // floating-point result lands slightly above it.
  if (Uvalue < 1.701)
    return 5;
  if (Uvalue <= 2.501)
    return 4;
  if (Uvalue <= 3.301)
    return 3;
  return Uvalue <= 4.401 ? 2 : 1;
}

int V99LightingStars(double F) {
  // The top limit is 0.69 with a strict comparison, so a fraction of 0.70 rates 5 stars even with
  // rounding noise, and 0.69 rates 4.
  if (F > 0.69)
    return 5;
  if (F >= 0.45)
    return 4;
  if (F >= 0.25)
    return 3;
  return F >= 0.1 ? 2 : 1;
}

int V99AirPermeabilityStars(double L50) {
  // Limits belong to the poorer band: exactly 3 rates 4 stars and exactly 7 rates 3.
  if (L50 < 3)
    return 5;
  if (L50 < 7)
    return 4;
  if (L50 < 13)
    return 3;
  return L50 < 20 ? 2 : 1;
}

QString V99WindowsDescription(double S, double D, double T, double E, double Uvalue) {
  QString text;
  // Full coverage by one kind is settled first, so the branches after it deal with mixtures only.
  // The four shares are percentages.
  if (S >= 100) {
    text = QStringLiteral("Single glazed|Gwydrau sengl");
  } else if (D >= 100) {
    text = QStringLiteral("Fully double glazed|Gwydrau dwbl llawn");
  } else if (T >= 100) {
    text = QStringLiteral("Fully triple glazed|Gwydrau triphlyg llawn");
  } else if (E >= 100) {
    text = QStringLiteral("Full secondary glazing|Gwydrau eilaidd llawn");
  } else if (S > 0) {
    struct TKind {
      const char *English, *Welsh;
    };
    // A kind is named only if it and the single glazing make up the whole. With 30 % single, 40 %
    // double and 30 % triple no pair reaches 100, so the text says multiple.
    const TKind kind = S + D >= 100   ? TKind{"double", "dwbl"}
                       : S + T >= 100 ? TKind{"triple", "triphlyg"}
                       : S + E >= 100 ? TKind{"secondary", "eilaidd"}
                                      : TKind{"multiple", "lluosog"};
    // The wording follows the single-glazed share: 70 or more gives some, 21 to below 70 partial,
    // less mostly. Thus 30 % single and 70 % double reads as partial double glazing.
    if (S >= 70)
      text = Format("Some %s glazing|Rhai gwydrau %s", kind.English, kind.Welsh);
    else if (S >= 21)
      text = Format("Partial %s glazing|Gwydrau %s rhannol", kind.English, kind.Welsh);
    else
      text = Format("Mostly %s glazing|Gwydrau %s gan mwyaf", kind.English, kind.Welsh);
  } else {
    text = QStringLiteral("Multiple glazing throughout|Gwydrau lluosog ym mhobman");
  }
  // Must stay last, as it replaces the text chosen above. It needs glazing without a single-glazed
  // part as well as a U-value below 1.7.
  if (D + T + E >= 100 && IsLessThan2DP(Uvalue, 1.7))
    text = QStringLiteral("High performance glazing|Ffenestri perfformiad uchel");
  return text;
}

namespace {

QString LightingDescriptionOf(double F) {
  char p[FixedCharsCapacity];
  const QLatin1String share(p, FixedChars(F * 100, 0, p));
  // Reading the number back from the text keeps the wording in step with it: 0.996 prints as 100
  // and is described as all outlets, and 0.004 prints as 0 and is described as none.
  const int percent = share.toInt(); // the share as printed
  if (percent < 1)
    return QStringLiteral("No low energy lighting|Dim goleuadau ynni-isel");
  if (percent >= 100)
    return QStringLiteral("Low energy lighting in all fixed outlets|Goleuadau ynni-isel ym mhob "
                          "un o'r mannau gosod");
  TFeatureText text;
  text << u"Low energy lighting in " << share << u"% of fixed outlets|Goleuadau ynni-isel mewn "
       << share << u"% o'r mannau gosod";
  return text.Text();
}

const QString &LightingDescription(double F) {
  thread_local TLastFeatureText<double> last;
  return last.Get(F, [F] { return LightingDescriptionOf(F); });
}

} // namespace

QString V99LightingDescription(double F) {
  // Returns a copy, so the caller's text does not change when the remembered one is replaced.
  return LightingDescription(F);
}

void AddLowCarbonSource(TSAP_V99_Dwelling &D, const QString &Entry) {
  QString &list = D.GetSAP_Data()->zLowOrZeroCarbonEnergySources;
  // Compares whole entries, so two that differ only in their closing number are both kept. An
  // Entry must not contain the separator itself, or it would be split and never be recognised as
  // present.
  if (list.split(u'¬', Qt::SkipEmptyParts).contains(Entry))
    return;
  list += Entry + u'¬';
}

void BuildEPCFeatureTable(TSAP_V99_Dwelling &D) {
  TSAP_Data &d = *D.GetSAP_Data();
  const int version = D.getSAPVersion();
  FabricRows(d);
  // Passed on unrounded, unlike the fabric U-values; the window limits allow for small deviations
  // themselves.
  const double windows = d.WindowsAreaWeightedUvalueForEPC;
  AssignShared(d.Page3TableCol3Strs[ftrWindows], StarTextOf(V99WindowStars(windows)));
  d.Page3TableCol2Strs[ftrWindows] = V99WindowsDescription(
      d.WindowsPercentSingleGlazed, d.WindowsPercentDoubleGlazed, d.WindowsPercentTrippleGlazed,
      d.WindowsPercentSecondaryGlazed, windows);
  AssignShared(d.Page3TableCol3Strs[ftrLighting],
               StarTextOf(V99LightingStars(d.LowEnergyLightingFraction)));
  AssignShared(d.Page3TableCol2Strs[ftrLighting], LightingDescription(d.LowEnergyLightingFraction));
  AirTightnessRow(D);
  // Has to come before the heating rows: run later, it would overwrite their column 4 with column
  // 3.
  for (std::size_t i = 0; i < d.Page3TableCol3Strs.size(); ++i)
    AssignShared(d.Page3TableCol4Strs[i], d.Page3TableCol3Strs[i]);
  // the main fuel's id, asked once for the heating rows and the low-carbon sources
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  const int mainFuelId = x.PrimeHeatingGroup == id_zCommunityHeatingscheme
                             ? 0
                             : GetV98FuelIDByName(x.PrimeFuelName(), false);
  // D is passed twice because the first system's data sit on the dwelling itself; the second
  // system's call passes its companion instead.
  SetEPCHeatingRows(0, D, D, version, mainFuelId);
  SecondMainHeatingRows(D, version);
  SecondaryHeatingRow(D);
  SetEPCHotWaterRow(D, D);
  LowCarbonSources(D, mainFuelId);
}
