// Two SAP 2012 dwellings from outside the program, calculated whole and compared box by box:
// Dummy1 and Dummy2 of the National Household Model's system test (BEIS/CSE; "Contains public
// sector information licensed under the Open Government Licence v3.0 (National Household
// Model, BEIS/CSE)"), kept with their README in shared/data/sap2012/reference-dwellings.
//
// Each dwelling is built through the dwelling's own inputs from the survey JSON and the README's
// facts, calculated with its companions on the installed heating tables, and every column of the
// expectations file has a row below: compared at 0.5 % (counts and the rating exactly), a known
// difference with its reason and its own correction or tolerance, or not comparable with its
// reason. The source's figures are those of a SAP rating, so they are compared with the ratings
// companion's worksheet: the actual dwelling's own worksheet takes the reduced internal gains of
// the emission rate.
#include "OlderHeatingLookups.h"
#include "Sap_VarLookups.h"
#include "TestSupport.h"
#include "V99InstalledHeatingTables.h"
#include "V99TestDwelling.h"
#include "uAppendixU2012.h"
#include "uBoiler2009.h"
#include "uDwellingInfoRules.h"
#include "uRecalcV99.h"
#include "uV99Gains.h"
#include "uV99Rating.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <optional>
#include <set>

namespace {

const char *const RefFolder = "data/sap2012/reference-dwellings";

QString RefFile(const char *Name) {
  return vuvtest::SharedDir() + '/' + RefFolder + '/' + Name;
}

// ---- The outside figures ----

// One dwelling's row of expectations_dummy1_dummy2.tab: column -> value, empty for "NA".
using TExpectations = std::map<QString, std::optional<double>>;

TExpectations ReadExpectations(const QString &Property) {
  TExpectations e;
  QFile f(RefFile("expectations_dummy1_dummy2.tab"));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
    return e;
  auto unquote = [](QString s) { return s.trimmed().remove(u'"'); };
  f.readLine(); // "property" "variable" "expectation"
  while (!f.atEnd()) {
    const QStringList p = QString::fromUtf8(f.readLine()).split(u'\t');
    if (p.size() != 3 || unquote(p[0]) != Property)
      continue;
    bool ok = false;
    const double v = unquote(p[2]).toDouble(&ok);
    e[unquote(p[1])] = ok ? std::optional<double>(v) : std::nullopt;
  }
  return e;
}

// The survey case whose aacode ends in "-<Property>".
QJsonObject ReadSurveyCase(const QString &Property) {
  QFile f(RefFile("inputs_dummy1_dummy2.jsonl"));
  if (!f.open(QIODevice::ReadOnly))
    return {};
  while (!f.atEnd()) {
    const QJsonObject o = QJsonDocument::fromJson(f.readLine()).object();
    if (o["basicAttributes"].toObject()["aacode"].toString().endsWith(u'-' + Property))
      return o;
  }
  return {};
}

// ---- The dwelling built from them ----

// Facts the JSON does not show (README "Facts about these inputs").
struct TReadmeFacts {
  double ThermalMassParameter = 0; // [kJ/m2K]: 250 Dummy1, 450 Dummy2
};
constexpr double WindowUBeforeCurtain = 3.1; // [W/m2K]: the JSON's 2.758 has the curtain in it
constexpr double RoofU = 0.17;               // [W/m2K]: from (30) over the roof area
constexpr int AverageOvershading = 2;        // README: overshading average

// The SAP climate region of the JSON's regionType.
int LocationOf(const QString &RegionType) {
  static const std::map<QString, QString> regions = {{"EastMidlands", "Midlands"}};
  const auto r = regions.find(RegionType);
  return r == regions.end() ? -1 : GetClimateRegionIndex(r->second);
}

// The compass point of an elevation's angle from north [rad], clockwise.
Orientations CompassOf(double AngleFromNorth) {
  const int eighth = int(std::lround(AngleFromNorth / (std::numbers::pi / 4)));
  return Orientations((eighth % 8 + 8) % 8 + 1);
}

// Lengths of the sides of a storey's plan [m].
std::vector<double> SideLengths(const QJsonArray &Segments) {
  std::vector<double> sides;
  for (int i = 0; i < Segments.size(); ++i) {
    const QJsonObject a = Segments[i].toObject(),
                      b = Segments[(i + 1) % Segments.size()].toObject();
    sides.push_back(
        std::hypot(b["x"].toDouble() - a["x"].toDouble(), b["y"].toDouble() - a["y"].toDouble()));
  }
  return sides;
}

double PlanArea(const QJsonArray &Segments) {
  double twice = 0;
  for (int i = 0; i < Segments.size(); ++i) {
    const QJsonObject a = Segments[i].toObject(),
                      b = Segments[(i + 1) % Segments.size()].toObject();
    twice += a["x"].toDouble() * b["y"].toDouble() - b["x"].toDouble() * a["y"].toDouble();
  }
  return std::abs(twice) / 2;
}

TGlassElementV98 *AddOpeningTo(TElement &Wall, WindowRooflightDoorElements Kind,
                               GlassElementTypesNew Glazing, GlassSpaces Gap, double U, double Area,
                               NewBuildingOrientations Face) {
  auto *g = new TGlassElementV98(Glazing, U, Area, 1.0, Face, id_PVCU, Gap, "", "", 0, 0, 0, 0,
                                 AverageOvershading, id_Table6e_SourceOfGlassUvalue, Kind, 0, 0, 0,
                                 0, 0, 0, false, 0, 0);
  Wall.GlassCollection->AddObject(GetOpeningTypeLetter(Glazing, Kind), g);
  return g;
}

// The manufacturer-declared combi as a record of the SAP 2012 product database ("$105,210"):
// the JSON's fuel, type, flue and winter and summer efficiencies; no store, no keep-hot, no
// test results. The annual efficiency and outputs are not given and stay empty.
std::unique_ptr<TBoiler2009> DeclaredCombi(const QJsonObject &Source, QString &Line) {
  enum Field {
    Index,
    Status = 2,
    Manu = 4,
    Brand,
    Model,
    Fuel = 11,
    Maintype = 14,
    Condensing = 18,
    FlueType,
    FanAssist,
    Winter = 25,
    Summer,
    StoreType = 38,
    StoreVol = 41,
    SeparateDHWTests = 47,
    KeepHot = 57,
    Fields = 61
  };
  QStringList f(Fields);
  f[Index] = "1"; // no product list is loaded: any index
  f[Status] = "0";
  f[Manu] = f[Brand] = "NHM";
  f[Model] = Source["___eclass___"].toString();
  f[Fuel] = Source["fuel"].toString() == "MAINS_GAS" ? "1" : "";
  f[Maintype] = Source["___eclass___"].toString() == "InstantaneousCombiBoiler" ? "2" : "";
  f[Condensing] = Source["condensing"].toString() == "true" ? "2" : "1";
  f[FlueType] = Source["flueType"].toString().contains("Balanced") ? "2" : "1"; // room-sealed
  f[FanAssist] = Source["flueType"].toString().startsWith("FanAssisted") ? "2" : "1";
  f[Winter] = QString::number(100 * Source["winterEfficiency"].toString().toDouble());
  f[Summer] = QString::number(100 * Source["summerEfficiency"].toString().toDouble());
  f[StoreType] = f[StoreVol] = f[SeparateDHWTests] = f[KeepHot] = "0";
  Line = f.join(u',');
  return std::make_unique<TBoiler2009>("$105,210", Line);
}

void BuildDwelling(TSAP_V99_Dwelling &D, const QJsonObject &Case, const TReadmeFacts &Facts) {
  const QJsonObject structure = Case["structure"].toObject();
  const QJsonObject tech = Case["technologies"].toObject();
  TSAP_Data &s = *D.GetSAP_Data();
  TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  D.SetSAPVersion(992);
  D.Country = id_England; // "country"
  D.LocationInCountry = LocationOf(Case["basicAttributes"].toObject()["regionType"].toString());
  ASSERT_EQ(LocationIndexToSAPRegion(D.LocationInCountry), 6) << "East Midlands: region 6";
  D.SetHouseType("Detached house"); // structure.builtFormType

  // (1): structure.storeys, GROUND and FIRST_FLOOR
  const QJsonArray storeys = structure["storeys"].toArray();
  ASSERT_EQ(storeys.size(), 2);
  const QJsonObject ground = storeys[0].toObject(), first = storeys[1].toObject();
  ASSERT_EQ(ground["floorLocationType"].toString(), "GROUND");
  ASSERT_EQ(first["floorLocationType"].toString(), "FIRST_FLOOR");
  const QJsonArray plan = ground["segments"].toArray();
  ASSERT_EQ(PlanArea(first["segments"].toArray()), PlanArea(plan));
  s.zFloorAreaV98[2] = PlanArea(plan);
  s.zRoomHeightV98[2] = ground["height"].toDouble();
  s.zFloorAreaV98[5] = PlanArea(first["segments"].toArray());
  s.zRoomHeightV98[5] = first["height"].toDouble();
  s.NumberOfStoreys = Case["numberOfStoreys"].toInt();
  s.LivingArea = structure["livingAreaProportionOfFloorArea"].toDouble() *
                 (s.zFloorAreaV98[2] + s.zFloorAreaV98[5]);

  // (2): cavity and solid brick walls are masonry; no chimneys, flues or fans in the JSON
  s.ConstructionType = id_Masonry;
  ASSERT_EQ(structure["groundFloorConstructionType"].toString(), "SuspendedTimberSealed");
  s.FloorType = id_SealedTimber;
  s.DraughtLobby = structure["hasDraughtLobby"].toBool() ? id_DraughtLobby : id_NoDraughtLobby;
  s.PercentDraughtStripped = 100 * structure["draughtStrippedProportion"].toDouble();
  x.PressTest = id_CalculatedSourceOfQ50; // not tested: (18) is (16)
  s.NumberOfShelteredSides = structure["numberOfShelteredSides"].toInt();
  s.NumberOfFans = structure["intermittentFans"].toInt();
  D.SetAI(AI_NumberOfPassiveVents, structure["passiveVents"].toInt());
  s.VentType = id_V98NaturalWithIntermittentExtractFans;

  // (3): thermal bridging y and the README's thermal mass parameter
  s.EnterThermalBridgingYvalue = true;
  s.ThermalBridgingYvalue = structure["thermalBridgingCoefficient"].toDouble();
  D.SetAB(AB_OverheatingTMPUserEntered, true);
  s.OverheatingTMP = Facts.ThermalMassParameter;

  // The walls of both storeys as one per elevation, the front at its angle from north.
  const QJsonObject elevations = structure["elevations"].toObject();
  const Orientations front = CompassOf(elevations["FRONT"].toObject()["angleFromNorth"].toDouble());
  D.SetBuildingFaces(front);
  const double wallU = plan[0].toObject()["uValue"].toDouble();
  for (const QJsonArray &segments : {plan, first["segments"].toArray()})
    for (const auto &segment : segments)
      ASSERT_EQ(segment.toObject()["uValue"].toDouble(), wallU);
  const double wallHeight = s.zRoomHeightV98[2] + s.zRoomHeightV98[5];
  const std::vector<double> sides = SideLengths(plan);
  ASSERT_EQ(sides.size(), 4u);
  const double longSide = std::max(sides[0], sides[1]), shortSide = std::min(sides[0], sides[1]);
  // The JSON does not say which side each elevation is: front and back are taken as the long
  // sides, which gives (27) and (29a); the other way round gives windows of 20.6 m2, not 31.8.
  for (const char *name : {"FRONT", "BACK", "LEFT", "RIGHT"}) {
    const QJsonObject elevation = elevations[name].toObject();
    const bool longWall = QLatin1String(name) == "FRONT" || QLatin1String(name) == "BACK";
    const double gross = (longWall ? longSide : shortSide) * wallHeight;
    const auto face = NewBuildingOrientations(
        UnrotateOrientation(CompassOf(elevation["angleFromNorth"].toDouble()), front));
    auto *wall = new TElement(id_ExposedWall, wallU, gross, 0, 0, name, 0, "", 0, 0, -1, true,
                              false, "", 0, 0, 0, "", "");
    D.GetElementCollection()->AddObject(GetElementTypeLetter(wall->ElementType, wall->GUID), wall);
    double doors = 0;
    for (const auto &d : elevation["doors"].toArray()) {
      const QJsonObject door = d.toObject();
      ASSERT_EQ(door["doorType"].toString(), "Solid");
      AddOpeningTo(*wall, id_SolidDoor, id_NewzUndefinedGlassElementType, id_UndefinedGlasSpace,
                   door["uValue"].toDouble(), door["area"].toDouble(), face);
      doors += door["area"].toDouble();
    }
    // glazed area = opening proportion x elevation - its doors (glazedProportion 1.0)
    const QJsonArray glazings = elevation["glazings"].toArray();
    ASSERT_EQ(glazings.size(), 1);
    const QJsonObject glazing = glazings[0].toObject();
    const double area = elevation["openingProportion"].toDouble() * gross - doors;
    if (area <= 0)
      continue;
    ASSERT_EQ(glazing["glazingType"].toString(), "Double");
    ASSERT_EQ(glazing["insulationType"].toString(), "Air");
    ASSERT_EQ(glazing["windowGlazingAirGap"].toString(), "gapOf6mm");
    const TGlassElementV98 *w =
        AddOpeningTo(*wall, id_Window, id_DblAir, id_6mm, WindowUBeforeCurtain, area, face);
    // the glazing type and frame give the JSON's factors, and the curtain its U-value
    EXPECT_DOUBLE_EQ(w->getTransmittanceFactors(id_SolarTransmittanceType),
                     glazing["gainsTransmissionFactor"].toDouble());
    EXPECT_DOUBLE_EQ(w->getTransmittanceFactors(id_LightTransmittanceType),
                     glazing["lightTransmissionFactor"].toDouble());
    EXPECT_DOUBLE_EQ(w->getFrameFactor(id_SolarTransmittanceType, false, Ratings_V98SAPTypes, true),
                     glazing["frameFactor"].toDouble());
    EXPECT_NEAR(w->GetGlassUvalue(true), glazing["uValue"].toDouble(), 1e-12);
  }
  AddElement(D, id_GroundFloor, ground["floorUValue"].toDouble(), s.zFloorAreaV98[2]);
  ASSERT_TRUE(structure["hasLoft"].toBool());
  AddElement(D, id_PitchedRoofsInsuBetweenJoist, RoofU, s.zFloorAreaV98[5]);

  // Lighting: technologies.lights, a quarter low-energy; four fixed outlets, one low-energy
  // (any count in that ratio gives the same fraction).
  for (const auto &l : tech["lights"].toArray())
    if (l.toObject()["name"].toString() == "efficient")
      s.LowEnergyLightingFraction = l.toObject()["proportion"].toString().toDouble();
  ASSERT_EQ(s.LowEnergyLightingFraction, 0.25);
  D.SetAI(AI_FixedLightingOutlets, 4);
  D.SetAI(AI_LowEnergyFixedLightingOutlets, 1);

  // Heating: technologies.individualHeatSource, a condensing gas combi to radiators; the
  // README's interlock, pump in the heated space and programmer, TRVs and bypass.
  const QJsonObject boiler = tech["individualHeatSource"].toObject();
  ASSERT_EQ(boiler["efficiencySource"].toString(), "ManufacturerDeclared");
  ASSERT_EQ(tech["primarySpaceHeater"].toObject()["emitterType"].toString(), "Radiators");
  QString line;
  D.Boiler = DeclaredCombi(boiler, line);
  D.SetAS(AS_BoilerTableHeader, "$105,210");
  D.SetAS(AS_BoilerLine, line);
  x.SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  x.PrimeHeatingGroup = id_Wet;
  x.PrimeSubGroupName = "Gas boilers (including LPG) 1998 or later";
  x.SetPrimeTypeName("Condensing combi with automatic ignition");
  x.PrimeControlsName = "Programmer, TRVs and bypass";
  x.SetPrimeFuelName("Gas (mains)");
  x.HotWaterSource = id_HotWaterCombiBoiler;
  s.SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
  s.WetHeatingEmitter = id_WetEmmitterRadsz;
  s.BoilerInterlock = true;
  s.PumpInHeatedSpace = true;
  s.zFlueTypeV98 = id_RoomSealedFlueType;
}

// ---- The comparison ----

double Sum(const Double12Array &a) {
  double s = 0;
  for (int m = 1; m <= 12; ++m)
    s += a[m];
  return s;
}

// UA [W/K] of the dwelling's elements of a type, or of its openings of a kind, as the fabric
// step sums them into (33).
double ElementUA(const TSAP_V99_Dwelling &D, ElementTypes Type) {
  double ua = 0;
  const TElementCollection &c = *D.GetElementCollection();
  for (int i = 0; i < c.Count(); ++i)
    if (c.Objects(i)->ElementType == Type)
      ua += c.Objects(i)->getFactoredUA();
  return ua;
}
double OpeningUA(const TSAP_V99_Dwelling &D,
                 const std::function<bool(const TGlassElementV98 &)> &Counted) {
  double ua = 0;
  const TElementCollection &c = *D.GetElementCollection();
  for (int i = 0; i < c.Count(); ++i)
    for (int j = 0; j < c.Objects(i)->GlassCollection->Count(); ++j)
      if (const auto *g =
              dynamic_cast<const TGlassElementV98 *>(c.Objects(i)->GlassCollection->Objects(j));
          g && Counted(*g))
        ua += g->getGlassFactoredUA(true);
  return ua;
}
bool IsMetal(const TGlassElementV98 &g) {
  return g.Frame >= id_MetalNoBreak && g.Frame <= id_Metal32mmBreak;
}
bool IsRooflight(const TGlassElementV98 &g) {
  return g.WindowRooflightDoorElement == id_RLightDblUnder70 ||
         g.WindowRooflightDoorElement == id_RLightDblOver70;
}
bool IsDoor(const TGlassElementV98 &g) {
  return g.WindowRooflightDoorElement == id_SolidDoor ||
         g.WindowRooflightDoorElement == id_HalfGlazedDoor ||
         g.WindowRooflightDoorElement == id_FullGlazedDoor;
}

enum class TRule {
  Compared,      // at 0.5 % relative
  Count,         // exactly: a number of things or the rating
  Known,         // a listed difference: its correction of the source and its own tolerance
  NotComparable, // no engine box, or not applicable in the source
};

using TEngineValue = std::function<double(const TSAP_V99_Dwelling &)>;
using TCorrection = std::function<double(const TExpectations &)>;

struct TBoxCase {
  const char *Column;
  TRule Rule;
  TEngineValue Engine;
  const char *Reason = "";          // why the box differs, or why it is not comparable
  TCorrection Corrected = nullptr;  // the source's figure with the method's constants
  double RelativeTolerance = 0.005; // of the (corrected) source figure
};

double Box(const TSAP_V99_Dwelling &D, int n) {
  return D.GetSAP_Data()->Box[n];
}
TEngineValue B(int n) {
  return [n](const TSAP_V99_Dwelling &D) { return Box(D, n); };
}
TEngineValue Monthly(Double12Array TSAP_V99_Dwelling::*Field) {
  return [Field](const TSAP_V99_Dwelling &D) { return Sum(D.*Field); };
}
double E(const TExpectations &e, const char *Column) {
  const auto v = e.find(Column);
  if (v == e.end() || !v->second)
    throw std::out_of_range(std::string("no expectation ") + Column);
  return *v->second;
}

// NHM's water heating energy takes 4.19 kJ/kgK where the method takes 4.18 in (45).
constexpr double WaterHeatFactor = 4.18 / 4.19;
// NHM keeps the pump and the flue fan as powers over 8760 hours, the pump with the 1.3 of no
// room thermostat (shared/data/sap2012/table_4f_pumps_and_fans_electricity.csv, "as stored":
// 13.69 W, 1.3 and 5.1336 W). The method's: 130 kWh, whose 1.3 is for controls without a
// thermostat and without an interlock, and 45 kWh [kWh/year].
constexpr double NhmPump = 13.69 * 8.76 * 1.3, NhmFlueFan = 5.1336 * 8.76;
constexpr double MethodPump = 130, MethodFlueFan = 45;
// SAP 2012 Table 12 prices [p/kWh] (shared/data/sap2012/table_12_fuels_partial_NHM_openBEM.csv
// rows 1 and 30), which NHM's cost (255) is made of.
constexpr double GasPrice = 3.48, ElectricityPrice = 13.19;

// (62) = 0.85 (45) + (46) + (57) + (59) + (61), the part of (45) and (46) corrected.
double Water62(const TExpectations &e) {
  return E(e, "v62") - (1 - WaterHeatFactor) * (0.85 * E(e, "v45") + E(e, "v46"));
}
// (65) = 0.25 (0.85 (45) + (61)) + 0.8 ((46) + (57) + (59)), likewise.
double Water65(const TExpectations &e) {
  return E(e, "v65") - (1 - WaterHeatFactor) * (0.25 * 0.85 * E(e, "v45") + 0.8 * E(e, "v46"));
}
// To first order the fuel for water scales with the heat the boiler gives.
double Water219(const TExpectations &e) {
  return E(e, "v219") * Water62(e) / E(e, "v62");
}
double Pumps231(const TExpectations &e) {
  return E(e, "v231") - E(e, "v230c") - E(e, "v230e") + MethodPump + MethodFlueFan;
}
double Cost255(const TExpectations &e) {
  return E(e, "v255") + (Pumps231(e) - E(e, "v231")) * ElectricityPrice / 100 +
         (Water219(e) - E(e, "v219")) * GasPrice / 100;
}
// NHM's (211) is its space-heating service, which carries the pumps and fans (231).
double Space211(const TExpectations &e) {
  return E(e, "v211") - E(e, "v231");
}
// The heating-season (98) behind NHM's fuel: its (98) column sums all twelve months.
double Space98(const TExpectations &e) {
  return Space211(e) * E(e, "v206") / 100;
}

const char *const Water419 = "NHM takes 4.19 for 4.18 in (45) (README)";
const char *const PumpAndFlueFan =
    "NHM's pump 155.902 and flue fan 44.97 kWh; the method's 130 (interlock present) and 45 "
    "(README)";
const char *const LightingAndAppliances =
    "NHM's lighting and appliance energy -0.07 to -0.09 % (README); its appliance gains are "
    "the method's x 8760/8766";

// Every column of the expectations file, in its order.
const std::vector<TBoxCase> &BoxCases() {
  const auto notComparable = [](const char *Column, const char *Reason) {
    return TBoxCase{Column, TRule::NotComparable, nullptr, Reason};
  };
  const char *storey = "a storey area as entered: the engine keeps no (1a) to (1e) box";
  const char *area = "the engine keeps no party or internal areas: they enter only the heat "
                     "capacity, which the entered thermal mass parameter replaces";
  const char *na = "not applicable in the source (NA)";
  static const std::vector<TBoxCase> cases = {
      notComparable("v1a", storey),
      notComparable("v1b", storey),
      notComparable("v1c", storey),
      notComparable("v1d", storey),
      notComparable("v1e", storey),
      {"v4", TRule::Compared,
       [](const TSAP_V99_Dwelling &D) { return D.GetSAP_Data()->TotalFloorArea(); }},
      {"v5", TRule::Compared,
       [](const TSAP_V99_Dwelling &D) { return D.GetSAP_Data()->DwellingVolume; }},
      {"v6a", TRule::Compared, [](const TSAP_V99_Dwelling &D) { return D.VentilationBoxes.Box6a; }},
      {"v6b", TRule::Compared, [](const TSAP_V99_Dwelling &D) { return D.VentilationBoxes.Box6b; }},
      {"v7a", TRule::Compared, [](const TSAP_V99_Dwelling &D) { return D.VentilationBoxes.Box7a; }},
      {"v7b", TRule::Compared, [](const TSAP_V99_Dwelling &D) { return D.VentilationBoxes.Box7b; }},
      {"v7c", TRule::Compared, [](const TSAP_V99_Dwelling &D) { return D.VentilationBoxes.Box7c; }},
      {"v8", TRule::Compared, B(8)},
      {"v9", TRule::Count, B(9)},
      {"v10", TRule::Compared, B(10)},
      {"v11", TRule::Compared, B(11)},
      {"v12", TRule::Compared, B(12)},
      {"v13", TRule::Compared, B(13)},
      {"v14", TRule::Compared, B(14)},
      {"v15", TRule::Compared, B(15)},
      {"v16", TRule::Compared, B(16)},
      {"v18", TRule::Compared, B(18)},
      {"v19", TRule::Count, B(19)},
      {"v20", TRule::Compared, B(20)},
      {"v21", TRule::Compared, B(21)},
      {"v22", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box22)},
      {"v22a", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box22a)},
      {"v22b", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box22b)},
      // natural ventilation: the engine's (25) is the (24d) formula
      {"v24d", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box25)},
      {"v25", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box25)},
      {"v26", TRule::Compared, [](const TSAP_V99_Dwelling &D) { return OpeningUA(D, IsDoor); }},
      {"v27", TRule::Compared,
       [](const TSAP_V99_Dwelling &D) {
         return OpeningUA(D, [](const TGlassElementV98 &g) { return !IsDoor(g); });
       }},
      {"v27a", TRule::Compared,
       [](const TSAP_V99_Dwelling &D) {
         return OpeningUA(D, [](const TGlassElementV98 &g) { return !IsDoor(g) && IsMetal(g); });
       }},
      {"v27b", TRule::Compared,
       [](const TSAP_V99_Dwelling &D) { return OpeningUA(D, IsRooflight); }},
      {"v28", TRule::Compared,
       [](const TSAP_V99_Dwelling &D) { return ElementUA(D, id_BasementFloorV98SAP); }},
      {"v28a", TRule::Compared,
       [](const TSAP_V99_Dwelling &D) { return ElementUA(D, id_GroundFloor); }},
      {"v28b", TRule::Compared,
       [](const TSAP_V99_Dwelling &D) { return ElementUA(D, id_ExposedFloor); }},
      {"v29", TRule::Compared,
       [](const TSAP_V99_Dwelling &D) { return ElementUA(D, id_BasementWallV98SAP); }},
      {"v29a", TRule::Compared,
       [](const TSAP_V99_Dwelling &D) { return ElementUA(D, id_ExposedWall); }},
      {"v30", TRule::Compared,
       [](const TSAP_V99_Dwelling &D) { return ElementUA(D, id_PitchedRoofsInsuBetweenJoist); }},
      {"v31", TRule::Compared, B(31)},
      notComparable("v32", area),
      notComparable("v32c", area),
      notComparable("v32a", area),
      notComparable("v32b", area),
      notComparable("v32d", area),
      notComparable("v32e", area),
      {"v33", TRule::Compared, B(33)},
      {"v35", TRule::Compared, B(35)},
      {"v36", TRule::Compared, B(36)},
      {"v37", TRule::Compared, B(37)},
      {"v38", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box38)},
      {"v39", TRule::Compared, B(39)},
      {"v40", TRule::Compared, B(40)},
      notComparable("v41", "the engine keeps no (41): the days of the months are a table of it"),
      {"v42", TRule::Compared, B(42)},
      {"v43", TRule::Compared, B(43)},
      {"v44", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box44)},
      {"v45", TRule::Known, Monthly(&TSAP_V99_Dwelling::Box45), Water419,
       [](const TExpectations &e) { return E(e, "v45") * WaterHeatFactor; }, 0.0001},
      {"v46", TRule::Known, Monthly(&TSAP_V99_Dwelling::Box46), Water419,
       [](const TExpectations &e) { return E(e, "v46") * WaterHeatFactor; }, 0.0001},
      // v47 to v49 are shifted in the source: v50 is the cylinder volume (47)
      {"v50", TRule::Compared, B(47)},
      notComparable("v51", na),
      notComparable("v52", na),
      notComparable("v53", na),
      {"v54", TRule::Compared, B(54)},
      {"v55", TRule::Compared, B(55)},
      {"v56", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box56)},
      {"v57", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box57)},
      // the source's extra column 58 reports the same step as v59
      {"v58", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box59)},
      {"v59", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box59)},
      {"v61", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box61)},
      {"v62", TRule::Known, Monthly(&TSAP_V99_Dwelling::Box62), Water419, Water62, 0.0005},
      {"v63", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box63)},
      {"v64", TRule::Known, Monthly(&TSAP_V99_Dwelling::Box64), Water419, Water62, 0.0005},
      {"v65", TRule::Known, Monthly(&TSAP_V99_Dwelling::Box65), Water419, Water65, 0.0005},
      {"v66", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box66)},
      {"v67", TRule::Known, Monthly(&TSAP_V99_Dwelling::Box67), LightingAndAppliances, nullptr,
       0.001},
      {"v68", TRule::Known, Monthly(&TSAP_V99_Dwelling::Box68), LightingAndAppliances,
       [](const TExpectations &e) { return E(e, "v68") * 8766 / 8760; }, 0.00001},
      {"v69", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box69)},
      {"v70", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box70)},
      {"v71", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box71)},
      // the monthly (72) is (65) in watts: the same correction each month
      {"v72", TRule::Known, Monthly(&TSAP_V99_Dwelling::Box72), Water419,
       [](const TExpectations &e) { return E(e, "v72") * Water65(e) / E(e, "v65"); }, 0.0005},
      {"v73", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box73)},
      notComparable("v82", "the engine sums every opening into (83) and keeps no (74) to (82)"),
      {"v83", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box83)},
      {"v84", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box84)},
      {"v85", TRule::Compared, B(85)},
      {"v86", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box86)},
      {"v87", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box87)},
      {"v88", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box88)},
      {"v89", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box89)},
      {"v90", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box90)},
      {"v91", TRule::Compared, B(91)},
      {"v92", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box92)},
      {"v93", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box93)},
      {"v94", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box94)},
      {"v95", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box95)},
      {"v96", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box96)},
      {"v97", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box97)},
      {"v98", TRule::Known, B(98),
       "NHM's (98) sums all twelve months (June to September not left out); the heating season's "
       "is (v211 - v231) x v206 / 100",
       Space98},
      {"v99", TRule::Known, B(99), "as (98), over the floor area",
       [](const TExpectations &e) { return Space98(e) / E(e, "v4"); }},
      {"v201", TRule::Compared, B(201)},
      {"v202", TRule::Compared, B(202)},
      {"v203", TRule::Compared, B(203)},
      {"v204", TRule::Compared, B(204)},
      {"v205", TRule::Compared, B(205)},
      {"v206", TRule::Compared, B(206)},
      notComparable("v208", na),
      {"v211", TRule::Known, B(211),
       "NHM's space heating service carries the pumps and fans: v211 = (98) x 100 / (206) + "
       "v231 with the heating season's (98), so that v238 = v211 + v219 + v232",
       Space211},
      {"v213", TRule::Compared, B(213)},
      {"v215", TRule::Compared, B(215)},
      notComparable("v216", "not the water heater efficiency (216) (the engine's is the summer "
                            "79.5 %): the source's figure 181.561 is (64)/12, and its expression "
                            "in box-map.tsv is cut off"),
      {"v217", TRule::Compared, Monthly(&TSAP_V99_Dwelling::Box217)},
      {"v219", TRule::Known, B(219), Water419, Water219, 0.0005},
      {"v221", TRule::Compared, B(221)},
      {"v230a", TRule::Compared, [](const TSAP_V99_Dwelling &D) { return D.EnergyBoxes.Box230a; }},
      {"v230b", TRule::Compared, [](const TSAP_V99_Dwelling &D) { return D.EnergyBoxes.Box230b; }},
      {"v230c", TRule::Known, [](const TSAP_V99_Dwelling &D) { return D.EnergyBoxes.Box230c; },
       PumpAndFlueFan, [](const TExpectations &e) { return E(e, "v230c") * MethodPump / NhmPump; },
       0.00001},
      {"v230d", TRule::Compared, [](const TSAP_V99_Dwelling &D) { return D.EnergyBoxes.Box230d; }},
      {"v230e", TRule::Known, [](const TSAP_V99_Dwelling &D) { return D.EnergyBoxes.Box230e; },
       PumpAndFlueFan,
       [](const TExpectations &e) { return E(e, "v230e") * MethodFlueFan / NhmFlueFan; }, 0.00001},
      {"v230f", TRule::Compared, [](const TSAP_V99_Dwelling &D) { return D.EnergyBoxes.Box230f; }},
      {"v230g", TRule::Compared, [](const TSAP_V99_Dwelling &D) { return D.EnergyBoxes.Box230g; }},
      {"v230h", TRule::Compared, [](const TSAP_V99_Dwelling &D) { return D.EnergyBoxes.Box230h; }},
      {"v231", TRule::Known, B(231), PumpAndFlueFan, Pumps231, 0.0005},
      {"v232", TRule::Known, [](const TSAP_V99_Dwelling &D) { return D.GetSAP_Data()->El; },
       LightingAndAppliances, nullptr, 0.001},
      {"v233", TRule::Compared, B(233)},
      {"v234", TRule::Compared, [](const TSAP_V99_Dwelling &D) { return D.GetSAP_Data()->EWind; }},
      {"v235", TRule::Compared,
       [](const TSAP_V99_Dwelling &D) { return D.GetSAP_Data()->MicroCHPFuelSoldBack; }},
      {"v235a", TRule::Compared,
       [](const TSAP_V99_Dwelling &D) { return D.getAR(AR_HydroGeneration); }},
      {"v238", TRule::Known, B(238), "the pump and flue fan, and the water heating fuel of 4.19",
       [](const TExpectations &e) {
         return E(e, "v238") + Pumps231(e) - E(e, "v231") + Water219(e) - E(e, "v219");
       },
       0.0005},
      {"v255", TRule::Known, B(255),
       "the pump and flue fan (README: the cost by about 0.5 %) at 13.19 p/kWh, and the water "
       "heating fuel of 4.19 at 3.48 p/kWh",
       Cost255, 0.0005},
      {"v256", TRule::Compared, B(256)},
      {"v257", TRule::Known, B(257), "as (255)",
       [](const TExpectations &e) { return E(e, "v257") * Cost255(e) / E(e, "v255"); }, 0.0005},
      {"v258", TRule::Count, B(258)},
      notComparable("v305", na),
      notComparable("v305a", na),
      notComparable("v306", na),
  };
  return cases;
}

struct TOutsideDwelling {
  const char *Property;
  TReadmeFacts Facts;
  int Rating; // the README's SAP rating
};

void PrintTo(const TOutsideDwelling &Dwelling, std::ostream *os) {
  *os << Dwelling.Property;
}

class V99OutsideReferenceDwellings : public ::testing::TestWithParam<TOutsideDwelling> {
protected:
  void SetUp() override {
    VUV_REQUIRE_SHARED("data/sap2012/reference-dwellings/inputs_dummy1_dummy2.jsonl");
    VUV_REQUIRE_SHARED("data/sap2012/reference-dwellings/expectations_dummy1_dummy2.tab");
    RegisterUnitInUseFactors(*Services);
    InstallV99HeatingTables(vuvtest::DataDir(), {});
    Expected = ReadExpectations(GetParam().Property);
    ASSERT_FALSE(Expected.empty()) << GetParam().Property;
    const QJsonObject survey = ReadSurveyCase(GetParam().Property);
    ASSERT_FALSE(survey.isEmpty()) << GetParam().Property;
    ASSERT_NO_FATAL_FAILURE(BuildDwelling(D, survey, GetParam().Facts));
  }
  void TearDown() override {
    HeatingSystems2012Table.fill({});
    HeatingControls2012Table.fill({});
  }
  void Calculate() { D.RecalcV99(false, false, false, false, false, false, 0); }

  TV99ServicesScope Services;
  TExpectations Expected;
  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

// The system and controls come from the installed SAP 2012 tables, with every field this
// dwelling's calculation reads.
TEST_P(V99OutsideReferenceDwellings, HeatingRowsAreTheInstalledOnes) {
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  HeatingSystemRecord system;
  ASSERT_TRUE(GetHeatingSystemRecord(system, x.PrimeHeatingGroup, x.PrimeSubGroupName,
                                     x.PrimeTypeName(), 992));
  EXPECT_EQ(system.XMLSystemCode, 104);
  const std::pair<THeatingSystemField, const char *> read[] = {
      {hsfFanAssisted, "fan flue"},          {hsfNumberOfPumps, "pumps"},
      {hsfNumberOfBoilers, "boilers"},       {hsfTable4HeatingType, "Table 4d type"},
      {hsfResponsiveness, "responsiveness"},
  };
  for (const auto &[field, name] : read)
    EXPECT_FALSE(system.isMissing(field)) << "the installed row 104 has no " << name;
  HeatingControlsRecord controls;
  ASSERT_TRUE(GetHeatingControlsRecord(controls, x.PrimeHeatingGroup, x.PrimeControlsName,
                                       x.PrimeSubGroupName, x.PrimeTypeName(), true, 992));
  EXPECT_EQ(controls.XMLSystemCode, 2107);
  EXPECT_EQ(controls.ControlCode, 2); // README: control type 2, temperature adjustment 0
  EXPECT_EQ(controls.TempAdj, 0);
  EXPECT_FALSE(controls.isMissing(hcfControlCode));
  EXPECT_FALSE(controls.isMissing(hcfTempAdj));

  Calculate();
  const TSAP_V99_Dwelling &R = *D.RattingsSAP_V99_Dwelling;
  EXPECT_EQ(R.GetSAP_V9x_Data()->GlobalPrimeHeatingSystem.XMLSystemCode, 104);
  EXPECT_EQ(R.GetSAP_V9x_Data()->PrimeControlXMLCode, 2107);
  EXPECT_EQ(R.GetSAP_Data()->PrimeResponc, 1.0); // radiators
  EXPECT_TRUE(R.GetSAP_Data()->PrimeFanAssisted);
}

// Every column of the source has its row, and every comparable box agrees.
TEST_P(V99OutsideReferenceDwellings, EveryBoxAgreesWithTheSource) {
  Calculate();
  const TSAP_V99_Dwelling &R = *D.RattingsSAP_V99_Dwelling;
  ASSERT_EQ(R.V98SAPType, Ratings_V98SAPTypes);
  std::set<QString> listed;
  int compared = 0, passed = 0, known = 0, knownPassed = 0, notComparable = 0;
  for (const TBoxCase &c : BoxCases()) {
    SCOPED_TRACE(c.Column);
    EXPECT_TRUE(listed.insert(c.Column).second) << "listed twice";
    const auto e = Expected.find(c.Column);
    ASSERT_NE(e, Expected.end()) << "a row for a column the source does not have";
    if (c.Rule == TRule::NotComparable) {
      ++notComparable;
      EXPECT_TRUE(*c.Reason);
      continue;
    }
    ASSERT_TRUE(e->second.has_value()) << "the source has no figure";
    ++compared;
    known += c.Rule == TRule::Known;
    const double engine = c.Engine(R);
    const double expected = c.Corrected ? c.Corrected(Expected) : *e->second;
    bool ok;
    if (c.Rule == TRule::Count) {
      ok = engine == expected;
      EXPECT_EQ(engine, expected);
    } else {
      // a zero of the source is good to its last decimal
      const double tolerance = expected == 0 ? 0.0005 : std::abs(expected) * c.RelativeTolerance;
      ok = std::abs(engine - expected) <= tolerance;
      EXPECT_NEAR(engine, expected, tolerance)
          << "source " << *e->second << (c.Corrected ? " corrected" : "") << "; " << c.Reason;
    }
    passed += ok;
    knownPassed += ok && c.Rule == TRule::Known;
  }
  for (const auto &[column, value] : Expected)
    EXPECT_TRUE(listed.count(column)) << qPrintable(column) << " has no row";
  std::printf("%s: %d boxes compared, %d passed; %d of them known differences with their "
              "reasons, %d within their own tolerance; %d not comparable\n",
              GetParam().Property, compared, passed, known, knownPassed, notComparable);
  EXPECT_EQ(getV99SAPrating(*D.RattingsSAP_V99_Dwelling), GetParam().Rating);
}

// The departures of the source that its README does not name, checked on its own figures and
// on the engine's monthly boxes.
TEST_P(V99OutsideReferenceDwellings, TheSourcesOwnDeparturesHold) {
  const TExpectations &e = Expected;
  // (211) carries the pumps and fans: the total and the cost add up only so
  EXPECT_NEAR(E(e, "v238"), E(e, "v211") + E(e, "v219") + E(e, "v232"), 0.002);
  EXPECT_NEAR(E(e, "v255"),
              GasPrice / 100 * (E(e, "v211") - E(e, "v231") + E(e, "v219")) +
                  ElectricityPrice / 100 * (E(e, "v231") + E(e, "v232")) +
                  120, // the gas standing charge [pounds], the same CSV's row 1
              0.002);
  EXPECT_NEAR(E(e, "v230c"), NhmPump, 0.0005);
  EXPECT_NEAR(E(e, "v230e"), NhmFlueFan, 0.0005);
  EXPECT_NEAR(E(e, "v231"), E(e, "v230c") + E(e, "v230e"), 0.001);
  // (98) sums all twelve months of ((97) - (95)) x 0.024 x days, June to September included
  Calculate();
  const TSAP_V99_Dwelling &R = *D.RattingsSAP_V99_Dwelling;
  double twelveMonths = 0;
  for (int m = 1; m <= 12; ++m) {
    if (m >= 6 && m <= 9) {
      EXPECT_EQ(R.Box98[m], 0) << m;
    }
    twelveMonths += std::max(0.0, (R.Box97[m] - R.Box95[m]) * 0.024 * DaysInMonth(m));
  }
  EXPECT_NEAR(twelveMonths, E(e, "v98"), E(e, "v98") * 0.0005);
}

INSTANTIATE_TEST_SUITE_P(NationalHouseholdModel, V99OutsideReferenceDwellings,
                         ::testing::Values(TOutsideDwelling{"Dummy1", {250}, 70},
                                           TOutsideDwelling{"Dummy2", {450}, 67}),
                         [](const auto &Info) { return std::string(Info.param.Property); });

} // namespace
