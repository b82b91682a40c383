/*
 * Fills the main heating, controls and hot-water rows of a certificate: a text of English and
 * Welsh parts joined by "|", a cost and an emission value, their stars and the equation behind
 * them. SetEPCHeatingRows describes and rates the main system of Source and writes into Target;
 * SetEPCHotWaterRow rates the water heating of D with the monthly efficiencies of Source. A
 * dwelling's heating rows must be set before its hot-water row, because community hot water reuses
 * the heating cost value they store. Texts are kept in thread-local caches whose keys must cover
 * everything they depend on.
 */
#include "uV99EPCRatings.h"

#include "OlderCommunityHeatSources.h"
#include "OlderDwellingRoutines.h"
#include "OlderFuelPrices.h"
#include "OlderFuelTable.h"
#include "OlderHeatingLookups.h"
#include "OlderProductRecords.h"
#include "Sap10ProductRecords.h"
#include "SapTextHelpers.h"
#include "Sap_VarFields.h"
#include "Sap_VarLookups.h"
#include "WWHR.h"
#include "common.h"
#include "uBoiler2009.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"
#include "uSap10HotWaterDescription.h"
#include "uV99Emissions.h"
#include "uV99FeatureText.h"

#include <QRegularExpression>
#include <array>
#include <string_view>
#include <tuple>
#include <utility>

namespace {

// ---- Heating systems ----

bool IsHeatPumpRecord(const HeatingSystemRecord &r) {
  return (r.GroupCode == 1 && r.SubGroupCode == 8) || (r.GroupCode == 3 && r.SubGroupCode == 5);
}

bool IsMicroCogenerationRecord(const HeatingSystemRecord &r) {
  return r.GroupCode == 1 && r.SubGroupCode == 11;
}

// The source of the efficiencies is tested before the names of the heat pump's system.
bool MicroCHPOrHeatPumpFromDatabase(const TSAP_V9x_Data &x, bool MicroCHP) {
  // A micro-CHP counts whatever the source of its efficiency; a heat pump counts only when its
  // efficiency comes from the database. The result makes IndividualHeatingValues take the
  // heating-season efficiency in place of the system's own and switches off the radiator factor.
  return MicroCHP || (x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs && x.isHeatPump());
}

// The id of the main fuel's name: the description and the heating values both need it.
int MainFuelIdOf(const TSAP_V99_Dwelling &D) {
  return GetV98FuelIDByName(D.GetSAP_V9x_Data()->PrimeFuelName(), false);
}

// Other stands for any code the two tables below do not list. What is then written is up to the
// text functions: HeatPumpText returns the caller's substitute, WarmAirHeatPumpText an empty
// piece.
enum class THeatPumpKind { Ground, Water, Air, Other };

// Reads the small SystemCode numbering, 1 to 7. It shares no number with the XML codes below, so
// an XML code passed here ends as Other.
THeatPumpKind KindBySystemCode(int Code) {
  switch (Code) {
  case 1:
  case 2:
  case 5:
    return THeatPumpKind::Ground;
  case 3:
  case 7:
    return THeatPumpKind::Water;
  case 4:
  case 6:
    return THeatPumpKind::Air;
  default:
    return THeatPumpKind::Other;
  }
}

// Reads the three-digit XMLSystemCode numbering. Numbers inside the range that are not listed,
// such as 212 or 222, give Other as well.
THeatPumpKind KindByXMLCode(int Code) {
  switch (Code) {
  case 211:
  case 215:
  case 221:
  case 225:
    return THeatPumpKind::Ground;
  case 213:
  case 216:
  case 223:
  case 226:
    return THeatPumpKind::Water;
  case 214:
  case 217:
  case 224:
  case 227:
    return THeatPumpKind::Air;
  default:
    return THeatPumpKind::Other;
  }
}

// The heat-pump texts of wet systems; OtherText for a kind without one.
std::u16string_view HeatPumpText(THeatPumpKind Kind, std::u16string_view OtherText) {
  switch (Kind) {
  case THeatPumpKind::Ground:
    return u"Ground source heat pump, |Pwmp gwres sy'n tarddu yn y ddaear, ";
  case THeatPumpKind::Water:
    return u"Water source heat pump, |Pwmp gwres sy'n tarddu mewn d\u0175r, ";
  case THeatPumpKind::Air:
    return u"Air source heat pump, |Pwmp gwres sy'n tarddu yn yr awyr, ";
  default:
    return OtherText;
  }
}

std::u16string_view WarmAirHeatPumpText(THeatPumpKind Kind) {
  switch (Kind) {
  case THeatPumpKind::Ground:
    return u"Ground source heat pump, warm air, |Pwmp gwres sy'n tarddu yn y ddaear, awyr gynnes, ";
  case THeatPumpKind::Water:
    return u"Water source heat pump, warm air, |Pwmp gwres sy'n tarddu mewn d\u0175r, awyr "
           u"gynnes, ";
  case THeatPumpKind::Air:
    return u"Air source heat pump, warm air, |Pwmp gwres sy'n tarddu yn yr awyr, awyr gynnes, ";
  default:
    return {};
  }
}

// Lets the pieces above be streamed without building a QString. The views point into string
// literals, which live as long as the program, so handing them back from a function leaves nothing
// dangling.
TFeatureText &operator<<(TFeatureText &Text, std::u16string_view Piece) {
  return Text << QStringView(Piece.data(), qsizetype(Piece.size()));
}

// The descriptions write their fixed words and the fuel's name into Text and return the
// fuel, if they wrote its name.
const V98FuelsRecord *WetDescription(TFeatureText &Text, const TSAP_V99_Dwelling &D,
                                     bool &RadiatorFlag, int MainFuelId) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const HeatingSystemRecord &r = D.GetSAP_V9x_Data()->GlobalPrimeHeatingSystem;
  // A heat pump's text grows in pairs of an English and a Welsh part: the kind, then the emitter,
  // then the fuel. An air source pump with radiators starts "Air source heat pump, |Pwmp gwres
  // sy'n tarddu yn yr awyr, |, radiators, |, rheiddiaduron, |" and the fuel's name follows. A new
  // piece has to keep this alternation, or the languages change places from there on.
  if (IsHeatPumpRecord(r)) {
    std::u16string_view kind = D.getSAPVersion() < 992
                                   ? HeatPumpText(KindBySystemCode(r.SystemCode), {})
                                   : HeatPumpText(KindByXMLCode(r.XMLSystemCode), u"Heat pump");
    // The record's heat source overrides the kind found from the system code, so this test has to
    // come after the code lookup and before the text is written.
    if (D.HeatPump2009 && D.HeatPump2009->HeatSource == 9)
      kind = u"Solar assisted heat pump, |Pwmp gwres \u00e2 chymorth yr haul, ";
    Text << kind;
    if (d.WetHeatingEmitter == id_WetEmmitterRadsz)
      Text << u"|, radiators, |, rheiddiaduron, ";
    else if (d.WetHeatingEmitter == id_FanCoilUnitsHeatEmmiters)
      Text << u"|, fan coil units, |, unedau coil gwyntyll, ";
    else
      Text << u"|, underfloor, |, dan y llawr, ";
    // This is the one place that can raise the flag; boilers and micro-cogeneration leave it as
    // the caller set it. It is also raised for an underfloor system that has radiators as well,
    // although the text then says underfloor.
    RadiatorFlag =
        d.WetHeatingEmitter == id_WetEmmitterRadsz || D.getAB(AB_UnderfloorAlsoHasRadiators);
  } else if (IsMicroCogenerationRecord(r)) {
    Text << u"Micro-cogeneration, |Meicrogydgynhyrchu, ";
  } else if (d.WetHeatingEmitter == id_WetEmmitterRadsz ||
             d.WetHeatingEmitter == id_FanCoilUnitsHeatEmmiters) {
    Text << u"Boiler and radiators, |Bwyler a rheiddiaduron, ";
  } else {
    Text << u"Boiler and underfloor heating, |Bwyler a gwres dan y llawr, ";
  }
  const V98FuelsRecord &fuel = V98FuelsRecordOfId(MainFuelId);
  Text << u"|" << fuel.EWEPCFuelName;
  return &fuel;
}

const V98FuelsRecord *WarmAirDescription(TFeatureText &Text, const TSAP_V99_Dwelling &D,
                                         int MainFuelId) {
  const HeatingSystemRecord &r = D.GetSAP_V9x_Data()->GlobalPrimeHeatingSystem;
  const bool heatPump = IsHeatPumpRecord(r);
  if (!heatPump)
    Text << u"Warm air, |Awyr gynnes, ";
  else if (D.getSAPVersion() < 992)
    Text << HeatPumpText(KindByXMLCode(r.XMLSystemCode), u"Heat pump");
  else
    Text << WarmAirHeatPumpText(KindBySystemCode(r.SystemCode));
  const V98FuelsRecord &fuel = V98FuelsRecordOfId(MainFuelId);
  if (fuel.FuelGroup != id_Electric) {
    Text << u"|" << fuel.EWEPCFuelName;
    return &fuel;
  }
  // An electric system gets fixed words in place of the fuel's name. Returning null tells the
  // caller that no name was written, so it skips the search for a blank before a comma.
  if (heatPump)
    Text << u"|electric|trydan";
  else
    Text << u"|Electricaire|Electricaire";
  return nullptr;
}

// ---- Controls ----

struct TWelshControl {
  // An initializer_list does not own its numbers. They stay alive here because the rows are
  // brace-initialised inside an array of static lifetime; a row built from a temporary list at run
  // time would be left pointing at dead memory.
  std::initializer_list<int> Codes;
  const char16_t *Welsh;
};

// No code stands in two rows, so the order of the rows does not matter to the search. Codes 2100
// and 2699 have stars in V99HeatingControlsStars but no row here, so their English text is shown
// for Welsh too.
const TWelshControl WelshControls[] = {
    {{2101, 2201, 2501}, u"Dim rheolaeth amser na rheolaeth thermostatig ar dymheredd yr ystafell"},
    {{2102, 2202, 2502, 2702}, u"Rhaglennydd, dim thermostat ystafell"},
    {{2103, 2203, 2503, 2703}, u"Thermostat ystafell yn unig"},
    {{2104, 2204, 2504, 2704}, u"Rhaglennydd a thermostat ystafell"},
    {{2105, 2205, 2505}, u"Rhaglennydd ac o leiaf ddau thermostat ystafell"},
    {{2106}, u"Rhaglennydd, thermostat ystafell a TRVs"},
    {{2107, 2206}, u"Rhaglennydd, TRVs a falf osgoi"},
    {{2108}, u"Rhaglennydd, TRVs a swits llif"},
    {{2109}, u"Rhaglennydd, TRVs a rheolydd ynni ar y bwyler"},
    {{2110, 2112, 2207, 2208, 2506, 2706}, u"Rheolaeth amser a rheolaeth parthau tymheredd"},
    {{2111}, u"TRVs a falf osgoi"},
    {{2301}, u"dim rheolaeth thermostatig ar dymheredd yr ystafell"},
    {{2302}, u"T\u00e2l un gyfradd, rhaglennydd, dim thermostat ystafell"},
    {{2303}, u"T\u00e2l un gyfradd, thermostat ystafell yn unig"},
    {{2304}, u"T\u00e2l un gyfradd, rhaglennydd a thermostat ystafell"},
    {{2305}, u"T\u00e2l un gyfradd, rhaglennydd a TRVs"},
    {{2306},
     u"System dalu wedi\u2019i chysylltu \u00e2 defnyddio gwres cymunedol, rhaglennydd a "
     u"TRVs"},
    {{2307}, u"T\u00e2l un gyfradd, TRVs"},
    {{2308},
     u"System dalu wedi\u2019i chysylltu \u00e2 defnyddio gwres cymunedol, thermostat "
     u"ystafell yn unig"},
    {{2309},
     u"System dalu wedi\u2019i chysylltu \u00e2 defnyddio gwres cymunedol, rhaglennydd a "
     u"thermostat ystafell"},
    {{2310}, u"System dalu wedi\u2019i chysylltu \u00e2 defnyddio gwres cymunedol, TRVs"},
    {{2311}, u"T\u00e2l un gyfradd, rhaglennydd ac o leiaf ddau thermostat ystafell"},
    {{2312},
     u"System dalu wedi\u2019i chysylltu \u00e2 defnyddio gwres cymunedol, rhaglennydd ac o "
     u"leiaf ddau thermostat ystafell"},
    {{2401}, u"Rheoli'r t\u00e2l \u00e2 llaw"},
    {{2402}, u"Rheoli gwefr drydanol yn awtomatig"},
    {{2403}, u"Rheolaeth Celect"},
    {{2404}, u"Rheolyddion i wresogyddion storio sy\u2019n cadw llawer o wres"},
    {{2601, 2701}, u"Dim rheolaeth thermostatig ar dymheredd yr ystafell"},
    {{2602}, u"Thermostatau ar y cyfarpar"},
    {{2603}, u"Rhaglennydd a thermostatau ar y cyfarpar"},
    {{2604}, u"Thermostatau ystafell yn unig"},
    {{2605}, u"Rhaglennydd a thermostatau ystafell"},
    {{2705}, u"Rheolaeth parthau tymheredd"},
};

bool CodeIn(int Code, std::initializer_list<int> Codes) {
  for (int c : Codes)
    if (c == Code)
      return true;
  return false;
}

// Stars of the n of codes 2100 to 2108 and 2301 to 2307.
int StarsOfN(int n) {
  if (CodeIn(n, {3, 11, 12}))
    return 2;
  if (CodeIn(n, {4, 7, 8, 13, 15}))
    return 3;
  if (CodeIn(n, {5, 6, 14}))
    return 4;
  // What is left of 0 to 15 is 0, 1, 2, 9 and 10, that is codes 2100, 2101, 2102, 2301 and 2302.
  // Any other n would get one star too, so the caller must keep to its two code ranges.
  return 1;
}

// The controls record of Source's main system.
HeatingControlsRecord ControlsOf(const TSAP_V99_Dwelling &Source, int SAPVersion) {
  const TSAP_V9x_Data &x = *Source.GetSAP_V9x_Data();
  HeatingControlsRecord r;
  GetHeatingControlsRecord(r, x.PrimeHeatingGroup, x.PrimeControlsName, x.PrimeSubGroupName,
                           x.PrimeTypeName(), true, SAPVersion);
  return r;
}

bool IsCondensingBoiler(const TSAP_V99_Dwelling &D) {
  // Either the declaration or the boiler's own record is enough. The pointer is tested first
  // because a dwelling may have no boiler record.
  return D.GetSAP_Data()->DeclaredSEDBUKBoilerIsCondensing ||
         (D.Boiler && D.Boiler->Condensing == 2);
}

int ControlsStarsOf(const TSAP_V99_Dwelling &Source, int G) {
  const TSAP_Data &d = *Source.GetSAP_Data();
  const TSAP_V9x_Data &x = *Source.GetSAP_V9x_Data();
  // Just wet systems without a heat pump can gain stars for compensation; other systems keep the
  // stars of their control code.
  if (x.PrimeHeatingGroup != id_Wet || IsHeatPumpRecord(x.GlobalPrimeHeatingSystem))
    return G;
  int h = G;
  const THeatingControl *compensating = Source.CompensatingHeatingControl.get();
  // The two increases are independent and each is capped at 5: three stars become five when both
  // apply, four become five with either one or both. The second test looks at h, not G, so that it
  // sees the first increase.
  if (compensating && compensating->Index() > 0 && Source.EffIncreasedByTable4c && G < 5 &&
      !Source.DontIncreaseStartForCompensator)
    ++h;
  const bool compensator = d.CombiWithLoadCompensator || d.CombiWithWeatherCompensator;
  if (compensator && IsCondensingBoiler(Source) && h < 5 && Source.IncrementControlStar)
    ++h;
  return h;
}

QString ControlsDescriptionOf(const QString &NameForEPC, int XMLSystemCode) {
  QString name = NameForEPC;
  // Example: "Delayed start programmer and room thermostat" loses its first words and the blank
  // after them and becomes "Programmer and room thermostat"; with code 2104 the Welsh "Rhaglennydd
  // a thermostat ystafell" follows the "|". The capital is restored because the removal can leave
  // a lower-case word in front, and the empty test keeps name[0] from reading past an empty name.
  name.remove(QStringLiteral("Delayed start"), Qt::CaseInsensitive);
  name = name.trimmed();
  if (!name.isEmpty())
    name[0] = name[0].toUpper();
  return GetControlsEnglishWelsh(name, XMLSystemCode);
}

// Every worksheet of a family asks for the text of the same controls.
const QString &ControlsDescription(const HeatingControlsRecord &r) {
  // The key holds both values the lambda reads; a further input to the text would have to join it,
  // or a stale text would be returned. The reference leads into this thread's cache, so the caller
  // should copy the text before asking for another one.
  thread_local TLastFeatureText<std::pair<QString, int>> last;
  return last.Get({r.ControlsNameForEPC, r.XMLSystemCode},
                  [&] { return ControlsDescriptionOf(r.ControlsNameForEPC, r.XMLSystemCode); });
}

// ---- Heating values ----

struct TRatedValues {
  double Cost = 0;
  double Emission = 0;
  TFeatureText CostText;
  TFeatureText EmissionText;
};

TRatedValues CommunityHeatingValues(const TSAP_V99_Dwelling &Target,
                                    const TSAP_V99_Dwelling &Source) {
  TRatedValues v;
  // The distribution loss factor is taken from Target while the heat sources come from Source, so
  // the two dwellings are not interchangeable here. An empty list leaves both values at 0.
  const double loss = Target.GetSAP_Data()->Box[306];
  const auto &list = Source.CommunityHeatingHeatSourceCollection;
  for (int i = 0; i < list.Count(); ++i) {
    const QString &line = list.Strings(i);
    const double f = GetHeatSourceField3(line);
    // Each source adds its share times the loss factor times its cost per unit, times 100. A share
    // of 0.6, a loss of 1.05 and a cost of 30 for 1000 units give 0.6 x 1.05 x 0.03 x 100 = 1.89.
    v.Cost += f * loss * Over(GetHeatSourceField12(line), GetHeatSourceField10(line)) * 100;
    // Sources with 4 in this field have a credit taken off before the division by their
    // efficiency. With a quotient of 0.25, field 14 at 30 and field 15 at 50 this is (0.25 - 0.3 x
    // 0.529) / 0.5 = 0.1826, then multiplied by share and loss. The other sources divide by the
    // percentage in field 2 without a credit.
    if (GetFieldAsInt(line, u'|', 4) == 4)
      v.Emission += loss * f *
                    Over(Over(GetHeatSourceField17(line), GetHeatSourceField16(line)) -
                             GetHeatSourceField14(line) / 100 * 0.529,
                         GetHeatSourceField15(line) / 100);
    else
      v.Emission += loss * f *
                    Over(Over(GetHeatSourceField29(line), GetHeatSourceField28(line)),
                         GetHeatSourceField2(line) / 100);
  }
  return v;
}

TRatedValues IndividualHeatingValues(const TSAP_V99_Dwelling &Source, int SAPVersion,
                                     bool RadiatorFlag, bool FromDatabase, bool MicroCHP,
                                     int MainFuelId) {
  const TSAP_Data &d = *Source.GetSAP_Data();
  const TSAP_V9x_Data &x = *Source.GetSAP_V9x_Data();
  // e is a percentage and is divided by 100 where it is used. The database figure below replaces
  // either choice, for heat pumps as well as for micro-CHP.
  double e = SAPVersion < 992 ? x.GlobalPrimeHeatingSystem.SpaceEfficiency
                              : Source.PrimeHeatEffWithoutTable4cAnyAdj;
  if (FromDatabase)
    e = d.MicroCHPHeatingSeasonThermEff;
  const double oneLessR = 1 - x.GlobalPrimeHeatingSystem.Responsiveness;
  // "(factor / e) x (1 + (0.29 x 1-R))", the radiator factor, the electricity sold back and the
  // value, written part by part: a pattern read costs more than the numbers it writes. The
  // cost and the emission show the same e and 1-R, and the worksheets of a family mostly the
  // same price, factor, e, 1-R and values: the text of each figure is kept for the next one.
  thread_local TFixedDigits efficiency, responsiveness, factors[2], values[2];
  // Computes one value and writes its equation alongside, so a change to the arithmetic needs the
  // same change in the text. Rated picks the digit caches: 0 for cost, 1 for emission.
  const auto rate = [&](int Rated, double Factor, int FactorDecimals, double SoldBack,
                        double &Value, TFeatureText &Text) {
    Value = Over(Factor, e / 100);
    // Worked through: a price of 4.00, e of 80 and a responsiveness of 0.75 give 4 / 0.8 = 5,
    // times 1 + 0.29 x 0.25 = 5.3625. Before version 992 a heat pump with radiators divides this
    // by 0.7 and gets 7.6607, which V99HeatingCostStars rates at 2 stars.
    Value *= 1 + 0.29 * oneLessR;
    Text << u"(" << factors[Rated].Of(Factor, FactorDecimals) << u" / " << efficiency.Of(e / 100, 4)
         << u") x (1 + (0.29 x " << responsiveness.Of(oneLessR, 2) << u"))";
    if (RadiatorFlag && SAPVersion < 992) {
      Value /= 0.7;
      Text << u" / 0.7";
    }
    if (MicroCHP) {
      // The product is added with its own sign, so it lowers the value only when one of the two
      // figures is negative.
      Value += SoldBack * d.MicroCHPHeatingSeasonElecConsumed;
      Text << u" + (";
      Text.Fixed(SoldBack, 4) << u" x ";
      Text.Fixed(d.MicroCHPHeatingSeasonElecConsumed, 4) << u")";
    }
    Text << u" = " << values[Rated].Of(Value, 4);
  };
  TRatedValues v;
  // The fuel table has no columns of its own for 991: it reads 990's, as the worksheet does.
  const int column = V99FactorColumnVersion(SAPVersion);
  // A unit price above 0 held by the dwelling wins over the fuel table. The table lookup asks for
  // the fuel id with true, whereas MainFuelId was found with false, so the id already at hand is
  // not a substitute for this call.
  const double price =
      d.HeatPumpUnitPrice > 0
          ? d.HeatPumpUnitPrice
          : GetFuelUnitPriceV99ByFuelID(GetV98FuelIDByName(x.PrimeFuelName(), true), false, column);
  rate(0, price, 2, d.MicroCHPFuelSoldBackUnitCost, v.Cost, v.CostText);
  const double co2 = GetFuelEmissionFactorByVersion(MainFuelId, column, 0);
  rate(1, co2, 4, d.MicroCHPFuelSoldBackEmm, v.Emission, v.EmissionText);
  return v;
}

// ", stars = n" after an equation.
TFeatureText &AppendStars(TFeatureText &Text, int Stars) {
  return (Text << u", stars = ").Int(Stars);
}

// ---- Hot water ----

// "<numerator> / <denominator>", the denominator to 4 decimals.
void AppendQuotient(TFeatureText &Text, double Numerator, int NumeratorDecimals, double Denominator,
                    TFixedDigits &Numerators, TFixedDigits &Denominators) {
  // The caller passes the caches because a cache is useful only while the same figure keeps
  // returning. Cost and emission have numerator caches of their own but share the one for
  // denominators, as both mostly divide by the same efficiency.
  Text << Numerators.Of(Numerator, NumeratorDecimals) << u" / " << Denominators.Of(Denominator, 4);
}

bool IsImmersion(HotWaterHeatings h) {
  return h == id_SingleElecImmersion || h == id_DualElecImmersion;
}

bool IsCommunityWater(HotWaterSources s) {
  return s == id_HotWaterCommunityHeating || s == id_HotWaterCommunityDHWOnly;
}

// The first matching rule decides, so their order matters: community water follows the dwelling's
// own cylinder flag before anything else is looked at, and a database heat pump is settled before
// the combi types. The general rule at the end sees just what the earlier ones let through. The
// answer is stored on the dwelling and also decides whether a missing cylinder thermostat can cost
// a star.
bool HasHotWaterTank(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  const HotWaterSources s = x.HotWaterSource;
  if (IsCommunityWater(s))
    return d.ComunityHeatHotWaterCylInHousez;
  if (s == id_HotWaterBoilerWithThermalStore || s == id_HotWaterCPSU)
    return false;
  if (x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs && x.isHeatPump() &&
      s != id_HotWaterInstantAtPointOfUse)
    return !(D.HeatPump2009 && D.HeatPump2009->HWVessel == 1 &&
             s == id_HotWaterFromMicroCHPOrDBHeatPump);
  const CombiBoilerTypes combi = d.CombiBoilerType();
  if (s == id_HotWaterCombiBoiler && (combi == id_CombiBoilerTypeStorageCombiPrim ||
                                      combi == id_CombiBoilerTypeStorageCombiSecond))
    return false;
  return !IsWithoutHotWaterCylinder(s, combi, D.getAB(AB_NoSeparateCylinder) ? 1 : 0,
                                    d.TankVolumeRealUserEntered, 0);
}

// The mean of the monthly water efficiencies above 0, as a fraction.
double MeanWaterEfficiency(const TSAP_V99_Dwelling &D, const TSAP_V99_Dwelling &Source) {
  // Months without a figure are left out instead of pulling the mean down: with 80 in six months,
  // 84 in six others the mean is 82, and with 80 in one month and 0 in eleven it is 80. The table
  // 4c increase then adds five percentage points, 82 becoming 87, and the result is 0.87. The
  // efficiencies are Source's, but the increase is decided by D.
  double sum = 0;
  int n = 0;
  for (int m = 1; m <= 12; ++m)
    if (Source.Box217[m] > 0) {
      sum += Source.Box217[m];
      ++n;
    }
  double s = n > 0 ? sum / n : 0;
  if (D.WaterEffIncreasedByTable4c && !D.GetSAP_V9x_Data()->isMicroCHP())
    s += 5;
  return s / 100;
}

// Tells whether one star is added; several qualifying devices still add just one. Before version
// 991 solar panels alone count. From 991 on, an instantaneous unit in either waste water position
// or a flue gas system with a HeatStore above 1 is enough too. The recovery systems are read only
// when their flag says they are present.
bool HotWaterRecoveryStar(const TSAP_V99_Dwelling &D, int SAPVersion) {
  const double solar = D.GetSAP_Data()->SolarPannelArea;
  if (SAPVersion < 991)
    return solar > 0;
  const auto instantaneous = [](const TWWHR *w) { return w && w->IsInstantaneous(); };
  if (D.getAB(AB_WWHRSPresent) &&
      (instantaneous(D.WWHRSystem1.get()) || instantaneous(D.WWHRSystem2.get())))
    return true;
  if (D.getAB(AB_FGHRSFitted) && D.GetFGHRSystem()->HeatStore > 1)
    return true;
  return solar > 0;
}

// The commas are found by the library's search, which reads many characters at a time.
bool HasBlankBeforeComma(QStringView Text) {
  // The search starts at 1 because a comma in first place has no character before it. The loop
  // ends when indexOf finds nothing and returns -1.
  for (qsizetype i = Text.indexOf(QChar(u','), 1); i > 0; i = Text.indexOf(QChar(u','), i + 1))
    if (Text[i - 1] == u' ')
      return true;
  return false;
}

} // namespace

int V99HeatingCostStars(double Value, int SAPVersion) {
  // The value is scaled to a whole number before it is compared, so values close to a bound are
  // settled by rounding. From version 992 on, 3.8204 becomes 3820 and still earns 5 stars, while
  // 3.8206 becomes 3821 and earns 4. The bounds belong to the better band, and anything above the
  // last one gets 1 star.
  const int v = RoundHalfAway(Value * 1000);
  const std::array<int, 4> b = SAPVersion < 992 ? std::array<int, 4>{3400, 4700, 6600, 9500}
                                                : std::array<int, 4>{3820, 5280, 7410, 10660};
  for (int i = 0; i < 4; ++i)
    if (v <= b[std::size_t(i)])
      return 5 - i;
  return 1;
}

int V99HeatingEmissionStars(double Value, int SAPVersion) {
  // Works like the cost bands but with four decimals kept. A value of 0.21 becomes 2100, which is
  // 4 stars before version 992 and 5 stars from then on.
  const int v = RoundHalfAway(Value * 10000);
  const std::array<int, 4> b = SAPVersion < 992 ? std::array<int, 4>{2000, 3000, 4000, 5000}
                                                : std::array<int, 4>{2200, 3300, 4400, 5500};
  for (int i = 0; i < 4; ++i)
    if (v <= b[std::size_t(i)])
      return 5 - i;
  return 1;
}

int V99HeatingControlsStars(int Code) {
  if (Code >= 2100 && Code <= 2108)
    return StarsOfN(Code - 2100);
  // Shifts codes 2301 to 2307 to n = 9 to 15, directly behind the 0 to 8 of the range above, so
  // that one function serves both. Code 2304 becomes 12 and gets 2 stars.
  if (Code >= 2301 && Code <= 2307)
    return StarsOfN(Code - 2292);
  if (CodeIn(Code, {2109, 2205, 2310, 2312, 2403, 2404, 2505, 2602, 2603, 2604, 2605, 2705}))
    return 4;
  if (CodeIn(Code, {2110, 2112, 2207, 2208, 2506, 2706}))
    return 5;
  if (CodeIn(Code, {2111, 2204, 2206, 2309, 2311, 2402, 2504, 2704}))
    return 3;
  if (CodeIn(Code, {2201, 2202, 2501, 2502, 2699, 2701, 2702}))
    return 1;
  if (CodeIn(Code, {2203, 2308, 2401, 2503, 2601, 2703}))
    return 2;
  // 0 is no rating but marks an unknown code; SetEPCHeatingRows turns it into "Error".
  return 0;
}

namespace {

// Whether a fuel's EPC name holds " ,": tested once for each row of the fuel table.
bool FuelNameHasBlankBeforeComma(const V98FuelsRecord &Fuel) {
  const auto &table = V98FuelsTable();
  // The table is scanned on the first call and the answers are kept for the rest of the run, so
  // the names in the table must not change after that.
  static const std::array<bool, V98FuelsRowCount> blank = [&table] {
    std::array<bool, V98FuelsRowCount> b{};
    for (std::size_t row = 0; row < b.size(); ++row)
      b[row] = HasBlankBeforeComma(table[row].EWEPCFuelName);
    return b;
  }();
  // The row number is worked out from the address of the record. That works only for a reference
  // into the table itself; a copy of a row falls through to the direct search.
  if (&Fuel >= table.data() && &Fuel < table.data() + table.size())
    return blank[std::size_t(&Fuel - table.data())];
  return HasBlankBeforeComma(Fuel.EWEPCFuelName); // not a row of the table
}

// ", ," holds " ,": a text without " ," has neither.
void WithoutBlankBeforeComma(QString &Text) {
  // The longer pattern has to go first. "heat pump, , electric" becomes "heat pump, electric";
  // with the order reversed it would become "heat pump,, electric", which neither replacement
  // mends.
  Text.replace(QStringLiteral(", ,"), QStringLiteral(","));
  Text.replace(QStringLiteral(" ,"), QStringLiteral(","));
}

// The description of D's main system into Target. MainFuelId is read only for wet, warm-air
// and room heating.
void SetMainHeatingDescription(QString &Target, const TSAP_V99_Dwelling &D, bool &RadiatorFlag,
                               int MainFuelId) {
  // Reset for every group, since just a wet heat pump sets it later; a value left over from an
  // earlier call would otherwise bring in the radiator factor.
  RadiatorFlag = false;
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  if (x.PrimeHeatingGroup == id_zOtherHeatingSystemGroup) {
    QString text = x.PrimeTypeName();
    if (HasBlankBeforeComma(text))
      WithoutBlankBeforeComma(text);
    Target = std::move(text);
    return;
  }
  TFeatureText text;
  const V98FuelsRecord *fuel = nullptr;
  switch (x.PrimeHeatingGroup) {
  case id_Wet:
    fuel = WetDescription(text, D, RadiatorFlag, MainFuelId);
    break;
  case id_Storage:
    text << u"Electric storage heaters|St\u00f4r wresogyddion trydan";
    break;
  case id_WarmAir:
    fuel = WarmAirDescription(text, D, MainFuelId);
    break;
  case id_Room:
    fuel = &V98FuelsRecordOfId(MainFuelId);
    text << u"Room heaters, |Gwresogyddion ystafell, |" << fuel->EWEPCFuelName;
    break;
  case id_zCommunityHeatingscheme:
    text << u"Community scheme|Cynllun cymunedol";
    break;
  case id_ElectricUnderfloorHeating:
    text << u"Electric underfloor heating";
    break;
  default:
    text << u"Error finding heating system (drawpage EPC)";
    break;
  }
  // The fixed words hold no " ,", nor do they make one where they meet each other or the
  // fuel's name (which follows a "|"): only the name can hold one.
  if (fuel && FuelNameHasBlankBeforeComma(*fuel)) {
    QString whole = text.Text();
    WithoutBlankBeforeComma(whole);
    Target = std::move(whole);
    return;
  }
  text.AssignTo(Target);
}

QString MainHeatingDescription(const TSAP_V99_Dwelling &D, bool &RadiatorFlag, int MainFuelId) {
  QString text;
  SetMainHeatingDescription(text, D, RadiatorFlag, MainFuelId);
  return text;
}

} // namespace

QString GetMainHeatingDescriptionV99(const TSAP_V99_Dwelling &D, bool &RadiatorFlag) {
  const HeatingSystemGroups group = D.GetSAP_V9x_Data()->PrimeHeatingGroup;
  // Storage, community and underfloor heating have fixed texts without a fuel, so the lookup by
  // name is skipped and 0 is passed, which is not read.
  const bool fuelNamed = group == id_Wet || group == id_WarmAir || group == id_Room;
  return MainHeatingDescription(D, RadiatorFlag, fuelNamed ? MainFuelIdOf(D) : 0);
}

QString GetControlsEnglishWelsh(const QString &English, int ControlCode) {
  for (const TWelshControl &row : WelshControls)
    if (CodeIn(ControlCode, row.Codes))
      return English + u'|' + QString::fromUtf16(row.Welsh);
  // The English text is repeated when the code has no Welsh row, so that the Welsh side of the "|"
  // is never missing.
  return English + u'|' + English;
}

QString V99HotWaterDescriptionEnglish(int Index, int SAPVersion) {
  if (Index == 15 && SAPVersion >= 992)
    return QStringLiteral("Community scheme");
  return WaterHeatingDescription(Index, 992); // the whole table
}

QString V99HotWaterDescriptionWelsh(int Index) {
  return WaterHeatingDescriptionWelsh(Index);
}

void SetEPCHeatingRows(int RowOffset, TSAP_V99_Dwelling &Target, const TSAP_V99_Dwelling &Source,
                       int SAPVersion) {
  const bool community = Source.GetSAP_V9x_Data()->PrimeHeatingGroup == id_zCommunityHeatingscheme;
  // Only a community scheme can do without the fuel. Storage heating names no fuel in its text,
  // yet its emission value still needs the id, so the shorter group list of
  // GetMainHeatingDescriptionV99 would not do here.
  SetEPCHeatingRows(RowOffset, Target, Source, SAPVersion, community ? 0 : MainFuelIdOf(Source));
}

void SetEPCHeatingRows(int RowOffset, TSAP_V99_Dwelling &Target, const TSAP_V99_Dwelling &Source,
                       int SAPVersion, int MainFuelId) {
  TSAP_Data &t = *Target.GetSAP_Data();
  const TSAP_V9x_Data &x = *Source.GetSAP_V9x_Data();
  const std::size_t row = std::size_t(ftrMainHeating + RowOffset);
  const std::size_t controlsRow = std::size_t(ftrMainHeatingControls + RowOffset);
  // 1. and 2. The equations are written over last time's, in their own buffers: a failure
  // before they are written leaves none.
  struct TClearUnlessWritten {
    TSAP_Data &Data;
    bool Written = false;
    // Runs on every way out, by exception too. A community scheme never sets Written, and this is
    // what empties the equations an earlier run may have left for it.
    ~TClearUnlessWritten() {
      if (!Written) {
        Data.HeatingCostBandEquStr.clear();
        Data.HeatingEmmBandEquStr.clear();
      }
    }
  } equations{t};
  const bool community = x.PrimeHeatingGroup == id_zCommunityHeatingscheme;
  const int mainFuelId = community ? 0 : MainFuelId;
  bool radiators = false;
  SetMainHeatingDescription(t.Page3TableCol2Strs.at(row), Source, radiators, mainFuelId);
  const bool microCHP = x.isMicroCHP(); // asked once: it reads the system's names
  const bool fromDatabase = MicroCHPOrHeatPumpFromDatabase(x, microCHP);
  // Must come before the values are computed, or a system with a database efficiency would still
  // be divided by 0.7 before version 992.
  if (fromDatabase)
    radiators = false;
  // 3. to 5.
  TRatedValues v = community ? CommunityHeatingValues(Target, Source)
                             : IndividualHeatingValues(Source, SAPVersion, radiators, fromDatabase,
                                                       microCHP, mainFuelId);
  // Kept on Target for later use: SetEPCHotWaterRow takes this cost as its own when both heating
  // and hot water come from the community scheme.
  t.ObjectHeatingCostBand = v.Cost;
  t.ObjectHeatingEmmBand = v.Emission;
  // 6.
  const int costStars = V99HeatingCostStars(v.Cost, SAPVersion);
  const int emissionStars = V99HeatingEmissionStars(v.Emission, SAPVersion);
  AssignShared(t.Page3TableCol3Strs.at(row), StarTextOf(costStars));
  AssignShared(t.Page3TableCol4Strs.at(row), StarTextOf(emissionStars));
  if (!community) { // a community scheme shows no equation
    AppendStars(v.CostText, costStars).AssignTo(t.HeatingCostBandEquStr);
    AppendStars(v.EmissionText, emissionStars).AssignTo(t.HeatingEmmBandEquStr);
    equations.Written = true;
  }
  // 7. and 8.
  const HeatingControlsRecord controls = ControlsOf(Source, SAPVersion);
  const int stars = ControlsStarsOf(Source, V99HeatingControlsStars(controls.XMLSystemCode));
  // An unknown control code does not stop the work: both star columns show "Error" and the
  // description is still written. The message appears only outside quiet mode and for a code other
  // than 0.
  if (stars < 1) {
    if (!QuietMode && controls.XMLSystemCode != 0)
      PromptError(QStringLiteral("Error finding heating control band."));
    const QString error = QStringLiteral("Error");
    t.Page3TableCol3Strs.at(controlsRow) = error;
    t.Page3TableCol4Strs.at(controlsRow) = error;
  } else {
    AssignShared(t.Page3TableCol3Strs.at(controlsRow), StarTextOf(stars));
    AssignShared(t.Page3TableCol4Strs.at(controlsRow), StarTextOf(stars));
  }
  AssignShared(t.Page3TableCol2Strs.at(controlsRow), ControlsDescription(controls));
}

void SetEPCHotWaterRow(TSAP_V99_Dwelling &D, const TSAP_V99_Dwelling &Source) {
  TSAP_Data &d = *D.GetSAP_Data();
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  const int version = D.getSAPVersion();
  const HotWaterSources source = x.HotWaterSource;
  const HeatingSystemGroups group = x.PrimeHeatingGroup;
  const bool communityHeating = group == id_zCommunityHeatingscheme;
  const bool laterImmersion = version >= 992 && IsImmersion(d.TankHeater);
  // 1. to 3.
  d.EPCHasHotWaterTank = HasHotWaterTank(D);
  double s = MeanWaterEfficiency(D, Source);
  // Costs a star when there is a cylinder but no thermostat on it. The groups and sources named
  // here are exempt, as is a tank heated by immersion. It reads EPCHasHotWaterTank, which
  // therefore has to be set first.
  const bool noCylinderStat = group != id_UndefinedHeatingSystemGroup && group != id_Storage &&
                              group != id_zOtherHeatingSystemGroup &&
                              group != id_ElectricUnderfloorHeating && source != id_HotWaterCPSU &&
                              source != id_HotWaterCombiBoiler &&
                              !(source == id_HotWaterTank && IsImmersion(d.TankHeater)) &&
                              d.EPCHasHotWaterTank && !d.zCylinderStat;

  // 4. The cost value [p/kWh of hot water]. Its text and the emission's are written part by
  // part, in the buffers their equations end in; both mostly divide by the mean efficiency,
  // and the worksheets of a family mostly show the same figures: each figure's text is kept.
  thread_local TFixedDigits denominators, costNumerators, emissionNumerators, costValues,
      emissionValues;
  double cost = 0;
  TFeatureText costText;
  if (communityHeating && source == id_HotWaterCommunityHeating) {
    // Reads the value SetEPCHeatingRows stored on this same dwelling; without that call it would
    // rate whatever was there before.
    cost = d.ObjectHeatingCostBand;
    costText.Fixed(cost, 2);
  } else if (communityHeating) {
    AppendQuotient(costText, d.AnnualHotwaterCost, 2, d.ComunityWaterHeatingEnergyRequirement,
                   costNumerators, denominators);
    // the value the text shows, where it would otherwise stay 0 and rate 5 stars
    cost = Over(d.AnnualHotwaterCost, d.ComunityWaterHeatingEnergyRequirement) * 100;
    if (laterImmersion) {
      // The 1 is for the shown quotient. The emission of community heating below does not read s,
      // so the change has no effect outside the cost.
      s = 1;
      cost = d.OffPeakElecImmers
                 ? d.OnPeakElecCost * d.Box[243] / 100 + d.OffPeakElecCost * d.Box[244] / 100
                 : Over(d.Box[247], d.Box[312]) * 100;
      costText.Clear();
      costText.Fixed(cost, 2) << u" / ";
      costText.Fixed(s, 3);
      cost *= 100;
    }
  } else {
    // The first matching case decides, so a summer immersion heater takes precedence over the
    // micro-CHP and heat-pump cases.
    if (d.SummerImmersionHeater) {
      cost = Over(d.WaterHeatingCostBoiler, d.WaterHeatingFuelBoiler * d.WaterHeatingEff);
      costText.Fixed(d.WaterHeatingCostBoiler, 2) << u" / (";
      costText.Fixed(d.WaterHeatingFuelBoiler, 4) << u" * ";
      costText.Fixed(d.WaterHeatingEff, 4) << u")";
    } else if (source == id_HotWaterFromMicroCHPOrDBHeatPump && d.MicroCHPHasSummerImmersion) {
      cost = Over(d.WaterHeatingUnitCostBoiler / 100, s);
      AppendQuotient(costText, d.WaterHeatingUnitCostBoiler, 2, s, costNumerators, denominators);
    } else if (d.HeatPumpWaterEff > 0) {
      // Despite its name this is the heat delivered: each amount of fuel times its own efficiency,
      // the immersion heater counting as 1. With Box[219] = 200, s = 0.9, a heat-pump efficiency
      // of 2.5 on 800 and 100 by immersion it is 180 + 2000 + 100 = 2280.
      const double fuel = d.Box[219] * s + d.HeatPumpWaterEff * d.WaterHeatingFuelBoiler +
                          d.WaterHeatingFuelImmersion;
      cost = Over(d.AnnualHotwaterCost, fuel);
      AppendQuotient(costText, d.AnnualHotwaterCost, 2, fuel, costNumerators, denominators);
    } else {
      const double perKWh = Over(d.Box[245] + d.Box[246] + d.Box[247], d.Box[219]);
      cost = Over(perKWh, s);
      AppendQuotient(costText, perKWh, 2, s, costNumerators, denominators);
    }
    // -1 marks a missing figure, so the comparison is exact and a true 0 still adds its term to
    // the text.
    if (x.isMicroCHP() && d.MicroCHPSummerSeasonElecConsumed != -1) {
      cost += d.MicroCHPSummerSeasonElecConsumed * d.MicroCHPFuelSoldBackUnitCost / 100;
      costText << u" + (";
      costText.Fixed(d.MicroCHPSummerSeasonElecConsumed, 4) << u" * ";
      costText.Fixed(d.MicroCHPFuelSoldBackUnitCost / 100, 4) << u")";
    }
    // Turns the quotients of all the cases above into pence at once. Costs of 90 for a Box[219] of
    // 3000 give 0.03, divided by an efficiency of 0.8 this is 0.0375, and here 3.75.
    cost *= 100;
  }

  // 5. The emission value [kg CO2/kWh of hot water].
  double emission = 0;
  TFeatureText emissionText;
  if (communityHeating) {
    emission = d.CO2emmFactors[1];
    emissionText.Fixed(emission, 2);
  } else if (source == id_HotWaterFromMicroCHPOrDBHeatPump) {
    emission = Over(d.microCHPWinterEmmFactor, s);
    emissionText.Fixed(d.microCHPWinterEmmFactor, 2) << u" / ";
    if (d.MicroCHPSummerSeasonElecConsumed != -1) {
      emission += d.MicroCHPSummerSeasonElecConsumed * d.MicroCHPFuelSoldBackEmm;
      emissionText << u" + (";
      emissionText.Fixed(d.MicroCHPSummerSeasonElecConsumed, 2) << u" x ";
      emissionText.Fixed(d.MicroCHPFuelSoldBackEmm, 2) << u")";
    }
  } else {
    emission = Over(d.CO2emmFactors[2], s);
    AppendQuotient(emissionText, d.CO2emmFactors[2], 4, s, emissionNumerators, denominators);
  }

  // 6. Hot water from a community scheme of its own.
  if (source == id_HotWaterCommunityDHWOnly) {
    cost = emission = 0;
    costText.Clear();
    emissionText.Clear();
    const double loss = d.Box[400];
    const auto &list = D.DHWOnlyCommunityHeatingHeatSourceCollection;
    for (int i = 0; i < list.Count(); ++i) {
      const QString &line = list.Strings(i);
      const double f = GetHeatSourceField3(line);
      const double c =
          f * loss * Over(GetHeatSourceField13(line), GetHeatSourceField11(line)) * 100;
      cost += c;
      costText << u" + ";
      costText.Fixed(c, 4) << u")";
      const double w = GetFieldAsInt(line, u'|', 4) == 4
                           ? loss * f *
                                 Over(Over(GetHeatSourceField23(line), GetHeatSourceField22(line)) -
                                          GetHeatSourceField14(line) / 100 * 0.529,
                                      GetHeatSourceField15(line) / 100)
                           : loss * f *
                                 Over(Over(GetHeatSourceField29(line), GetHeatSourceField28(line)),
                                      GetHeatSourceField2(line) / 100);
      emission += w;
      emissionText << u" + ";
      emissionText.Fixed(w, 2);
    }
  }
  d.ObjectHotWaterCostBand = cost;
  d.ObjectHotWaterEmmBand = emission;

  // 7. The description.
  const THotWaterDescription h = GetHotWaterDescriptionV99(D);
  // The key repeats all that the text is built from, version included, since description 15
  // changes at 992.
  thread_local TLastFeatureText<std::tuple<int, int, QString, QString>> lastDescription;
  AssignShared(d.Page3TableCol2Strs[ftrHotWater],
               lastDescription.Get({h.Number, version, h.English, h.Welsh}, [&] {
                 QString description =
                     (TFeatureText()
                      << V99HotWaterDescriptionEnglish(h.Number, version) << u" " << h.English
                      << u"|" << V99HotWaterDescriptionWelsh(h.Number) << h.Welsh)
                         .Text();
                 // The English part is joined with a blank, so an addition that begins with a
                 // comma would read " ,". The Welsh part is joined without one.
                 if (HasBlankBeforeComma(description))
                   description.replace(QStringLiteral(" ,"), QStringLiteral(","));
                 return description;
               }));

  // 8. The stars.
  const bool extraStar = HotWaterRecoveryStar(D, version);
  // The deduction comes before the extra star, and the order shows at both ends: 5 stars go to 4
  // and back to 5, and 1 star stays at 1 and rises to 2. The other way round they would end at 4
  // and 1.
  const auto adjust = [&](int stars) {
    if (noCylinderStat && stars > 1)
      --stars;
    if (extraStar && stars < 5)
      ++stars;
    return stars;
  };
  const int costStars = adjust(HotWaterCostStars(cost, version));
  const int emissionStars = adjust(HotWaterEmissionStars(emission, version));
  AssignShared(d.Page3TableCol3Strs[ftrHotWater], StarTextOf(costStars));
  AssignShared(d.Page3TableCol4Strs[ftrHotWater], StarTextOf(emissionStars));
  QString recovery;
  // Names the devices that are fitted, whether or not they earned the extra star; a flue gas
  // system with a HeatStore of 1 is named but adds none.
  if (version >= 991) {
    if (D.getAB(AB_WWHRSPresent))
      recovery += QStringLiteral(" (WWHRS)");
    if (D.getAB(AB_FGHRSFitted))
      recovery += QStringLiteral(" (FGHRS)");
  }
  // "<equation> = <value>, stars = <n>" and the heat recovery
  const auto equation = [&](TFeatureText &Text, double Value, TFixedDigits &Values, int Stars,
                            QString &Equation) {
    // Adds to the buffer that already holds the left side, so it may run once for each text and
    // only after the stars are known.
    Text << u" = " << Values.Of(Value, 4);
    (AppendStars(Text, Stars) << recovery).AssignTo(Equation);
  };
  equation(costText, cost, costValues, costStars, d.WaterHeatingCostBandEquStr);
  equation(emissionText, emission, emissionValues, emissionStars, d.WaterHeatingEmmBandEquStr);
}
