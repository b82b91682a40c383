// The regulation compliance checklist of a SAP 2005 dwelling, one section at a time, from the
// values its last calculation left: Approved Document L1A 2006 (England and Wales), the
// Domestic Handbook 2007 section 6 (Scotland), Technical Booklet F1 2006 (Northern Ireland).
#include "Element.h"
#include "OlderFuelTable.h"
#include "OlderGlassElements.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uCalculationRefusal.h"
#include "uDelphiFormat.h"
#include "uReportLines.h"
#include "uSap2005ListingNames.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace {

// Holds the one clock shared by all dwellings. It is a function-local static, made on first use
// and returned by reference, so SetCheckListClock can assign to it. An empty function means that
// no clock is set.
std::function<double()> &CheckListClock() {
  static std::function<double()> clock;
  return clock;
}

constexpr const char *ProgramVersion = "6.04";
// Shared by the U-value verdict and the thermal bridging feature. It is half a unit of the second
// decimal, the precision in which these figures are printed.
constexpr double Tolerance = 0.005;
// Multiplied by the exposed area of box (32) to give the reference heat loss, for example 0.08 *
// 200 = 16.
constexpr double ReferenceYValue = 0.08;        // [W/m2K] of the key feature of thermal bridging
constexpr double KeyFeatureAirPermeability = 7; // [m3/(h.m2) at 50 Pa]

// The id is what callers pass and also the key the lines are stored under. The three texts are
// only printed, and an empty one means the section has no number in that country.
struct TSectionNumbers {
  int Id;
  const char *EnglandWales;
  const char *Scotland;
  const char *NorthernIreland;
};

// This table decides which ids are valid: getCheckListSectionLines turns away an id without a row
// before it reaches its switch. A new section therefore needs a row here, a larger array size and
// a case there.
constexpr std::array<TSectionNumbers, 20> SectionTable = {{
    {0, "", "", ""},
    {1, "1", "1", "1-5"},
    {21, "2.1", "2.1", "6"},
    {22, "2.2", "2.2", "7"},
    {23, "2.3", "2.3", "8"},
    {24, "2.4", "2.4", "9"},
    {25, "2.5", "2.5", "10"},
    {26, "2.6", "2.6", "11"},
    {27, "2.7", "2.7", "12"},
    {31, "3.1", "3.1", "14"},
    {41, "4.1", "4.1", "15"},
    {42, "4.2", "4.2", "16"},
    {43, "4.3", "4.3", "17"},
    {44, "4.4", "4.4", "18"},
    {45, "4.5", "4.5", "19"},
    {46, "4.6", "4.6", "20"},
    {47, "4.7", "4.7", "21"},
    {50, "5.0", "5.0", ""},
    {51, "5.1", "5.1", "22 - 23"},
    {99, "", "", ""},
}};

// Returns a pointer into the static table, which stays valid for the whole run, or null for an
// unknown id. Callers must test it, because an empty number text is also found for valid ids such
// as 0 and 99.
const TSectionNumbers *FindSection(int Id) {
  for (const TSectionNumbers &s : SectionTable)
    if (s.Id == Id)
      return &s;
  return nullptr;
}

// Turns a failure flag into the printed verdict. The sense is reversed on the way: GetOKFailStr
// gets 0 for a failure and 1 for a pass.
QString Result(bool Failed) {
  return GetOKFailStr(Failed ? 0 : 1);
}

QString YesNo(bool Value) {
  return GetYesNoStr(Value ? 1 : 0);
}

// The lines of one section, each under the section id.
class TSection {
public:
  // Keeps a reference to the caller's list, so a section must not outlive it. The key text is made
  // once and used for every line.
  TSection(TCheckListLines &Lines, int Id) : FLines(Lines), FKey(QString::number(Id)) {}
  // Columns left out stay empty. Only column 0 can be given a style here, and column 5 is where
  // the verdicts stand.
  void Line(const QString &C0, const QString &C1 = {}, const QString &C2 = {},
            const QString &C3 = {}, const QString &C4 = {}, const QString &C5 = {},
            TFontStyles Col0Style = 0) {
    // The new line is handed to the list and nothing here frees it. All lines of a section share
    // one key, so their order within the section is the order of these calls.
    FLines.AddObject(FKey, new TCheckListLine(C0, C1, C2, C3, C4, C5, Col0Style, 0, 0, 0, 0, 0));
  }
  // The second text goes to column 3, not column 1, so that it lines up with figures such as the
  // TER.
  void Bold(const QString &C0, const QString &C3 = {}) { Line(C0, {}, {}, C3, {}, {}, fsBold); }
  void Blank() { Line(QString()); }
  // Columns 1 to 4 with the result in column 5.
  void Checked(const QString &C0, const QString &C1, const QString &C2, const QString &C3,
               const QString &C4, bool Failed) {
    Line(C0, C1, C2, C3, C4, Result(Failed));
  }
  // Builds the record itself because Line can only style column 0, while the table captions need
  // the underline on columns 1 to 3.
  void Underlined(const QString &C1, const QString &C2, const QString &C3) {
    FLines.AddObject(FKey, new TCheckListLine(QString(), C1, C2, C3, QString(), QString(), 0,
                                              fsUnderline, fsUnderline, fsUnderline, 0, 0));
  }

private:
  TCheckListLines &FLines;
  QString FKey;
};

// The combi type alone is not enough: it counts only while the hot water really comes from the
// combi boiler, so a type still set under another hot water source is ignored.
bool IsStorageCombi(const TSAP_Data &d, const TSAP_V9x_Data &v) {
  const CombiBoilerTypes combi = d.CombiBoilerType();
  return v.HotWaterSource == id_HotWaterCombiBoiler &&
         (combi == id_CombiBoilerTypeStorageCombiPrim ||
          combi == id_CombiBoilerTypeStorageCombiSecond);
}

// A combination boiler from the boiler database, or a storage combi: listed as without a
// cylinder of its own.
bool CombiWithoutCylinder(const TSAP_Data &d, const TSAP_V9x_Data &v) {
  // For a boiler from the database the combi type does not matter. For a storage combi the source
  // of the efficiency does not matter.
  return (v.HotWaterSource == id_HotWaterCombiBoiler &&
          v.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs) ||
         IsStorageCombi(d, v);
}

// The first test is an inclusive range, so it relies on the order of the V98FuelIDs values. A fuel
// inserted between the two ends would count as a bio-fuel too.
bool IsBioFuel(int FuelID) {
  return (FuelID >= id_WoodChipAnthraciteBriquette_V98FuelID &&
          FuelID <= id_DualFuelApplianceAnthraciteAndWood_V98FuelID) ||
         FuelID == id_HeatFromBoilersBiomass_V98FuelID ||
         FuelID == id_HeatFromBoilersBiogas_V98FuelID;
}

// Every window and glazed door that counts (its effective UA is not 0).
template <class F> void ForEachGlazedOpening(const TSAP_V98_Dwelling &D, F &&Do) {
  // The collection is null after FreeElements and an element may have no openings, so both loops
  // test the pointer in their condition and simply do nothing then.
  const TElementCollection *elements = D.GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TGlassCollection *glass = elements->Objects(i)->GlassCollection;
    for (int j = 0; glass && j < glass->Count(); ++j) {
      // Openings of another class give null here and are passed over, as are those whose UA is
      // exactly 0.
      const auto *o = dynamic_cast<const TGlassElementV98 *>(glass->Objects(j));
      if (!o || o->getGlassUA(true) == 0)
        continue;
      // Rooflights and solid doors end in the default branch, so they add nothing to the
      // overshading and blinds lists of section 31.
      switch (o->WindowRooflightDoorElement) {
      case id_Window:
      case id_HalfGlazedDoor:
      case id_FullGlazedDoor:
        Do(*o);
        break;
      default:
        break;
      }
    }
  }
}

// Sorted alphabetically (case aside), each text once.
QStringList Distinct(QStringList Texts) {
  // The order must ignore case just as the comparison below does, since that one only looks at
  // neighbours. With "wall", "Roof", "Wall" the sort puts the two walls side by side and one of
  // them is dropped. Which spelling survives is not defined.
  std::sort(Texts.begin(), Texts.end(), [](const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  QStringList result;
  for (const QString &t : Texts)
    if (result.isEmpty() || QString::compare(result.last(), t, Qt::CaseInsensitive) != 0)
      result << t;
  return result;
}

} // namespace

// Affects every dwelling, not one. An empty function goes back to Now(). The clock must return the
// same kind of date-time number as Now(), because section 0 formats either in the same way.
void TSAP_V98_Dwelling::SetCheckListClock(std::function<double()> Clock) {
  CheckListClock() = std::move(Clock);
}

// An empty result has two meanings, an unknown id or a section without a number in this country,
// so it cannot serve to test an id. For id 31 England gives "3.1" and Northern Ireland "14". An
// unsupported country gives an error text, which then shows up in the headings.
QString TSAP_V98_Dwelling::getCheckListSectionNumber(int SectionToReturn) const {
  const TSectionNumbers *s = FindSection(SectionToReturn);
  switch (Country) {
  case id_England:
  case id_Wales:
    return s ? QString::fromLatin1(s->EnglandWales) : QString();
  case id_Scotland:
    return s ? QString::fromLatin1(s->Scotland) : QString();
  case id_NortherIreland:
    return s ? QString::fromLatin1(s->NorthernIreland) : QString();
  default:
    return QStringLiteral("Error (getCheckListSectionNumber > country).");
  }
}

// The caller supplies the average, while the worst value is read from the dwelling's own record of
// the last calculation. Either one above its limit is enough to fail.
QString TSAP_V98_Dwelling::getOKFailStrForElement(double AverageUvalueToUse,
                                                  int ElementIDToUse) const {
  // Each row holds the limit for the average first and for the worst value second. Row 0 belongs
  // to element kind 1.
  static constexpr std::array<std::array<double, 2>, 10> limits = {{{0.16, 0.35},
                                                                    {0.30, 0.70},
                                                                    {0.22, 0.70},
                                                                    {0.22, 0.70},
                                                                    {0.16, 0.35},
                                                                    {0.16, 0.35},
                                                                    {0.16, 0.35},
                                                                    {1.8, 3.3},
                                                                    {-1, -1},
                                                                    {0.16, 0.35}}};
  // Kinds without a row pass, and the return comes before either array is indexed.
  if (ElementIDToUse < 1 || ElementIDToUse > int(limits.size()))
    return QStringLiteral("OK");
  const auto &limit = limits[std::size_t(ElementIDToUse - 1)];
  // This array is indexed by the kind itself, unlike the limits, which start at kind 1 and so need
  // the kind minus one.
  const double worst = SAP_Data()->AchievedElementsV1.at(std::size_t(ElementIDToUse));
  // U-values have two decimals: at the tolerance is not above it, whatever the binary rounding.
  auto above = [](double u, double l) { return u - l > Tolerance + 1e-9; };
  // The conditional applies to the whole "or". For kind 2 with its average limit of 0.30, an
  // average of 0.305 still passes and 0.31 fails, even when the worst value is within 0.70.
  return above(AverageUvalueToUse, limit[0]) || above(worst, limit[1]) ? QStringLiteral("Fail")
                                                                       : QStringLiteral("OK");
}

// Adds one section per call to whatever the list already holds, so a full checklist is made by
// asking for the ids in turn with the same list. Since most sections do not calculate, a dwelling
// with changed inputs must be calculated before they are read. The method is not const because it
// may calculate and because the key features write a box.
bool TSAP_V98_Dwelling::getCheckListSectionLines(int SectionToReturn,
                                                 TCheckListLines &SectionLines) {
  if (!FindSection(SectionToReturn))
    return false;
  // the rates and the rating are calculated when the dwelling needs it; the other sections read
  // what the last calculation left
  if (SectionToReturn == 1 || SectionToReturn == 51)
    RecalcIfNeeded();
  // Not const, unlike the second record, because keyFeatures stores box (34) through it.
  TSAP_Data &d = *SAP_Data();
  const TSAP_V9x_Data &v = *SAP_V9x_Data();
  const bool scotland = Country == id_Scotland;
  const bool northernIreland = Country == id_NortherIreland;
  TSection L(SectionLines, SectionToReturn);
  // a refused dwelling has no figures to judge: its checklist is the one line of the reason
  if (isCalculationRefused()) {
    // Tested after the possible recalculation above, so a refusal raised by that very run is seen
    // as well.
    if (SectionToReturn == 0)
      L.Line(RefusedCalculationText(*this));
    // True even when no line was added: false is reserved for ids that are not sections.
    return true;
  }
  // The text must contain exactly one %s, which receives the section number for the dwelling's
  // country.
  auto header = [&](const char *Text) {
    L.Bold(Format(QString::fromLatin1(Text), getCheckListSectionNumber(SectionToReturn)));
  };
  auto asDesignedOrBuilt = [](bool Designed) {
    return QStringLiteral("DWELLING AS ") +
           (Designed ? QStringLiteral("DESIGNED") : QStringLiteral("BUILT"));
  };

  // Shared by section 41, which wants the numbered heading, and section 99, which writes its own
  // heading first. Elements and openings come first, sorted by text, then the features of the
  // whole dwelling in a fixed order.
  auto keyFeatures = [&](bool WithHeader) {
    if (WithHeader)
      header("%s Key features");
    bool listed = false;
    // Every feature must be added through this helper, because it also sets the flag that holds
    // back the closing "None" line.
    auto item = [&](const QString &Text) {
      L.Line(QString(), Text);
      listed = true;
    };
    // The U-value texts are collected before any is printed, so that repeated ones can be merged.
    QStringList texts;
    const TOpeningOwner owner = OpeningOwner();
    const TElementCollection *elements = GetElementCollection();
    for (int i = 0; elements && i < elements->Count(); ++i) {
      const TElement &e = *elements->Objects(i);
      if (e.IsChecklistKeyFeature())
        texts << Format(u"%s U-value %0.2f W/m²K"_qs, e.getElementName(), e.getFactoredUvalue());
      const TGlassCollection *glass = e.GlassCollection;
      for (int j = 0; glass && j < glass->Count(); ++j) {
        const auto *o = dynamic_cast<const TGlassElementV98 *>(glass->Objects(j));
        if (!o || !o->IsChecklistKeyFeature())
          continue;
        // An opening without one of the newer element types is named by its older type. Otherwise
        // the name is worked out with the data of this dwelling, which is why the owner record is
        // passed.
        const QString name = o->NewGlassElementType == id_NewzUndefinedGlassElementType
                                 ? o->getGlassElementTypeName()
                                 : o->getzGlassElementName(false, false, owner);
        texts << Format(u"%s U-value %0.2f W/m²K"_qs, name, o->getGlassFactoredUvalue(false));
      }
    }
    // Merging works on the finished text, so two elements of one name with U-values 0.201 and
    // 0.204 both read 0.20 and give a single line.
    for (const QString &t : Distinct(texts))
      item(t);
    // The result is stored in the dwelling, so listing the features changes its boxes. This
    // happens for section 99 in Northern Ireland too.
    d.Box[34] = d.getEffectOfNonReopeatingThermalBridges(d.Box[32]);
    // With an exposed area of 200 the reference is 16.00: bridging of 15.99 is listed, as the gap
    // of 0.01 exceeds the tolerance, while 15.996 is not.
    if (ReferenceYValue * d.Box[32] - d.Box[34] > Tolerance)
      item(Format("Thermal bridging (%0.2f) less than 0.08 * exposed area (%0.2f)", d.Box[34],
                  d.Box[32]));
    // Exactly 7 is not a key feature. The value tested is the one the calculation used, which is a
    // different field from the design q50 printed in section 0.
    if (d.L50ToUseInCalculation < KeyFeatureAirPermeability)
      item(u"Design air permeability less than 7 m³/h.m²"_qs);
    if (d.CheckListBoilerMoreThanFourPercentBetter)
      item(QStringLiteral("Main heating efficiency more than 4% greater than compliance minimum"));
    // The record gives the main fuel by name, so the name is turned into an id before the bio-fuel
    // test.
    if (IsBioFuel(GetV98FuelIDByName(v.PrimeFuelName(), false)))
      item(QStringLiteral("Bio-fuel for main heating "));
    if (v.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump ||
        v.PrimeHeatingGroup == id_zCommunityHeatingscheme)
      item(QStringLiteral("CHP or community heating"));
    if (v.isHeatPump())
      item(QStringLiteral("Heat pump"));
    if (d.SolarPannelArea > 0)
      item(QStringLiteral("Solar panel"));
    if (d.PhotovoltaicsPeakkW > 0)
      item(QStringLiteral("Photovoltaic array"));
    if (AltTechEnergySaved > 0)
      item(Format("New energy-saving technology : %s", AltTechDescription));
    // Listed only when the default fan power is not in use and the ventilation type has a specific
    // fan power at all.
    if (!d.UseDefaultSFP && HasSpecificFanPowerV98(d.VentType))
      item(Format("Ventilation specific fan power : %0.2f", d.SpecificFanPower));
    // Independent of the test above, so one dwelling can list a fan power from both.
    if (d.SourceOfMechVentParams == 1) {
      item(Format("Balanced mechanical ventilation: Specific fan power %0.2f W/(l/s)",
                  d.MechVentUserDefinedSPF));
      item(Format("Balanced mechanical ventilation: Heat recovery efficiency %0.2f%%",
                  d.MechVentUserDefinedEfficiency));
    }
    if (!listed)
      L.Line(QString(), QStringLiteral("None"));
  };

  switch (SectionToReturn) {
  case 0: {
    switch (Country) {
    case id_England:
    case id_Wales:
      L.Bold(
          QStringLiteral("REGULATION COMPLIANCE CHECKLIST - Approved Document L1A, 2006 Edition"));
      break;
    case id_Scotland:
      L.Bold(QStringLiteral("REGULATION COMPLIANCE CHECKLIST - Domestic Handbook 2007, Section 6"));
      break;
    case id_NortherIreland:
      L.Bold(QStringLiteral("REGULATION COMPLIANCE CHECKLIST - Technical Booklet F1, August 2006"));
      break;
    default:
      L.Bold(QStringLiteral("Error (getCheckListSectionLines > country)."));
      break;
    }
    // The clock is read once, so the printed date and time belong to the same moment even around
    // midnight. It is tested first because calling an empty std::function throws.
    const double now = CheckListClock() ? CheckListClock()() : Now();
    L.Line(Format("assessed by program %s version %s, printed on %s at %s", ProgramTitle(),
                  ProgramVersion, DateToStr(now), FormatDateTime("hh:nn", now)));
    L.Blank();
    L.Bold(Format("Design q50 = %0.2f", d.L50Value));
    L.Blank();
    // Scotland takes the stage from the XML data type, where 1 means as designed; the other
    // countries use the AsDesigned flag.
    L.Bold(asDesignedOrBuilt(scotland ? XMLSAPDataTypeInt == 1 : v.AsDesigned));
    break;
  }
  case 1: {
    header("%s TER and DER");
    L.Line(Format("Fuel for main heating system: %s (fuel factor = %0.2f)",
                  RemovePeakTariffSuffix(v.PrimeFuelName()), getFuelFactor()));
    L.Line(QStringLiteral("Target Carbon Dioxide Emission Rate"), {}, {},
           Format("TER = %s", getTCERAsStr()));
    // Outside Scotland the emission rate comes from the ratings sub-dwelling when there is one. A
    // sub-dwelling has none of its own and so reports itself. getDCER may calculate the chosen
    // dwelling if it needs it, while the verdict on the line is the flag of this dwelling.
    TSAP_V98_Dwelling *derSource =
        scotland || !RattingsSAP_V98_Dwelling ? this : RattingsSAP_V98_Dwelling.get();
    L.Checked(QStringLiteral("Dwelling Carbon Dioxide Emission Rate"), {}, {},
              Format("DER = %0.2f", derSource->getDCER()), {}, v.ChecklistCIFail);
    break;
  }
  case 21: {
    header("%s Fabric U-values");
    L.Underlined(QStringLiteral("Element"), QStringLiteral("Average"), QStringLiteral("Highest"));
    // Prints one element kind with a single verdict that fails when either flag is set. The flags
    // come from the last calculation and the maxima in the texts are only wording, so changing a
    // printed maximum does not change the verdict.
    auto row = [&](const char *Kind, const QString &Average, const QString &Highest, bool TooHigh,
                   bool AverageTooHigh) {
      L.Line(QString(), QString::fromLatin1(Kind), Average, Highest, QString(),
             TooHigh || AverageTooHigh ? QStringLiteral("Fail") : QStringLiteral("OK"));
    };
    row("Wall", Format("%0.2f (max. %0.2f)", d.WallsAreaWeightedUvalue, scotland ? 0.30 : 0.35),
        Format("%0.2f (max. %0.2f)", d.WallsWorstUvalue, 0.70), v.ChecklistWallToHighV98,
        v.ChecklistAverageWallToHighV98);
    row("Party Wall", Format("%0.2f (max. 0.20)", d.PartyWallsAreaWeightedUvalue),
        Format("%0.2f (max. %0.2f)", d.zPartyWallsWorstUvalue, 0.20), v.ChecklistPartyWallToHighV98,
        v.ChecklistAveragePartyWallToHighV98);
    row("Curtain Wall", Format("%0.2f (max. 2.2)", d.CurtainWallsAreaWeightedUvalue),
        Format("%0.2f (max. 2.2)", d.CurtainWallsWorstUvalue), v.ChecklistCurtainWallToHighV98,
        v.ChecklistAverageCurtainWallToHighV98);
    row("Floor", Format("%0.2f (max. 0.25)", d.FloorsAreaWeightedUvalue),
        Format("%0.2f (max. 0.70)", d.FloorsWorstUvalue), v.ChecklistFloorToHighV98,
        v.ChecklistAverageFloorToHighV98);
    row("Roof", Format("%0.2f (max. %0.2f)", d.RoofsAreaWeightedUvalue, scotland ? 0.20 : 0.25),
        Format("%0.2f (max. %0.2f)", d.RoofsWorstUvalue, 0.35), v.ChecklistRoofToHighV98,
        v.ChecklistAverageRoofToHighV98);
    row("Openings", Format("%0.2f (max. 2.20)", d.WindowsAreaWeightedUvalue),
        Format("%0.2f (max. 3.30)", d.HighestWindowUvalue), v.ChecklistGlassToHighV98,
        v.ChecklistAverageGlassToHighV98);
    break;
  }
  case 22:
  case 26:
  case 27:
  case 42:
  case 43:
  case 44:
  case 46:
  case 47: {
    // These sections consist of a heading only. The last alternative serves every id not tested
    // before it, so an id added to the case labels above needs its own test here or it prints as
    // "Commissioning".
    const char *text = SectionToReturn == 22   ? "%s Common areas"
                       : SectionToReturn == 26 ? "%s Other provisions for heating"
                       : SectionToReturn == 27 ? "%s Fixed and external lighting"
                       : SectionToReturn == 42 ? "%s Accredited details"
                       : SectionToReturn == 43 ? "%s Non-accredited details"
                       : SectionToReturn == 44 ? "%s Site inspection checks"
                       : SectionToReturn == 46 ? "%s Sample pressure tests"
                                               : "%s Commissioning";
    L.Bold(Format(QString::fromLatin1(text), getCheckListSectionNumber(SectionToReturn)),
           QStringLiteral("(builder's submission)"));
    break;
  }
  case 23: {
    header("%s Heating efficiency");
    L.Line(QStringLiteral("Main heating system:"), HeatingGroupName(v.PrimeHeatingGroup));
    // Such a heater changes the wording of the source only when the efficiency source is undefined
    // or the default.
    const bool manufacturersRoomHeater =
        v.PrimaryRoomHeatingUseManuSEDBUK && v.PrimeHeatingGroup == id_Room;
    QString source;
    switch (v.SourceOfBoilerEff) {
    case id_UndefinedSourceOfBoilerEffs:
    case id_SourceOfBoilerEffsDefault:
      source = manufacturersRoomHeater ? QStringLiteral("from manufacturer")
                                       : QStringLiteral("default from Table 4 of SAP document");
      break;
    case id_SourceOfBoilerEffsSEDBUK:
      source = QStringLiteral("from manufacturer");
      break;
    case id_FromDatabaseSourceOfBoilerEffs:
      source = QStringLiteral("from boiler database");
      break;
    default:
      source = QStringLiteral("n/a");
      break;
    }
    L.Line(QStringLiteral("Source of efficiency:"), source);
    // The order matters: a database boiler or a declared boiler is named first, and the room
    // heater's make, model and test method are printed only when neither applies.
    if (v.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs)
      L.Line(QString(), getBoilerSummaryStr(false));
    else if (v.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK)
      L.Line(QString(), d.BoilerMake + QLatin1Char(' ') + d.BoilerModel);
    else if (manufacturersRoomHeater)
      L.Line(QString(), d.PrimaryRoomHeatingBoilerMake + QLatin1Char(' ') +
                            d.PrimaryRoomHeatingBoilerModel + QStringLiteral(" BS Test Method ") +
                            RoomHeaterTestMethodName(d.PrimaryRoomHeaterTestMethod));
    const bool community = v.PrimeHeatingGroup == id_zCommunityHeatingscheme;
    // With community heating or community hot water no efficiency figures are printed, only the
    // pointer to 2.6, but the verdict of the calculation is still shown.
    if (v.HotWaterSource == id_HotWaterCommunityDHWOnly || community) {
      L.Checked(QString(), QStringLiteral("See submission under 2.6"), {}, {}, {},
                v.ChecklistPrimeBoilerFail);
    } else {
      L.Line(QString(), QString(), Format("Efficiency: %0.2f%%", v.ChecklistPrimeBoilerEff));
      L.Checked(QString(), QString(), Format("Minimum: %0.2f%%", v.ChecklistPrimeMinBoilerEff), {},
                {}, v.ChecklistPrimeBoilerFail);
    }
    if (v.ChecklistSingleBurinerRangeCookerFail)
      L.Line(QString(), QString(), QStringLiteral("Range cookers must be twin burner"), {}, {},
             QStringLiteral("Fail"));
    L.Line(QStringLiteral("Secondary heating system:"),
           d.SecondHeatingUseManuSEDBUK
               ? d.SecondHeatingBoilerMake + QLatin1Char(' ') + d.SecondHeatingBoilerModel +
                     QStringLiteral(" BS Test Method ") +
                     RoomHeaterTestMethodName(d.SecondHeaterTestMethod)
               : QString());
    // The secondary heating as calculated (none under an electric CPSU).
    const TSecondaryHeatingV98 second =
        SecondaryHeatingAsCalculatedV98(v, v.GlobalPrimeHeatingSystem);
    // The electric room heaters are assumed only when no secondary heating was calculated and the
    // dwelling has neither community heating nor that hot water source.
    if (second.Group != id_UndefinedHeatingSystemGroup ||
        v.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump || community)
      L.Line(QString(), Format("%s - %s", HeatingGroupName(second.Group), second.SubGroupName));
    else
      L.Line(QString(), QStringLiteral("Room heaters - electric (assumed)"), {}, {}, {},
             QStringLiteral("OK"));
    // An undefined group has no type or efficiency to print, so the minimum and its verdict are
    // left out as well.
    if (second.Group != id_UndefinedHeatingSystemGroup) {
      L.Line(QString(), second.TypeName);
      L.Line(QString(), QString(), Format("Efficiency: %0.2f%%", v.ChecklistSecondBoilerEff));
      L.Checked(QString(), QString(), Format("Minimum: %0.2f%%", v.ChecklistSecondMinBoilerEff), {},
                {}, v.ChecklistSecondBoilerFail);
    }
    if (v.ChecklistSmokeyFail)
      L.Line(v.getSmokeyStatement(), {}, {}, {}, {}, QStringLiteral("Fail"));
    break;
  }
  case 24: {
    header("%s Cylinder insulation");
    // Makes sure hot water storage is always mentioned: if neither branch below writes it, the
    // fallback reports that there is no cylinder.
    bool written = false;
    if (CombiWithoutCylinder(d, v)) {
      L.Line(QStringLiteral("Hot water storage"), QStringLiteral("No cylinder"));
      written = true;
    } else if (ChecksHotWaterCylinderV98(d, v)) {
      L.Line(QStringLiteral("Hot water storage"));
      // The tests run from strongest to weakest: a declared loss factor above 0 sets the caption
      // even for a CPSU or a combi boiler.
      QString caption;
      if (d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation > 0)
        caption = QStringLiteral("Manufacturer's declared cylinder loss factor (kWh/day)");
      else if (v.HotWaterSource == id_HotWaterCPSU)
        caption = QStringLiteral("Nominal CPSU loss");
      else if (v.HotWaterSource == id_HotWaterCombiBoiler)
        caption = QStringLiteral("Nominal store loss");
      else
        caption = QStringLiteral("Calculated cylinder loss factor (kWh/day)");
      L.Line(QString(), caption, {}, {}, Format("%0.2f", v.ChecklistCylinderLoss));
      L.Checked(QString(), QStringLiteral("Permitted by DBSCG"), {}, {},
                Format("%0.2f", d.PermittedByDHCGCylinderLoss), v.ChecklistCylinderLossFail);
      if (v.HotWaterSource == id_HotWaterCPSU ||
          (v.HotWaterSource == id_HotWaterCombiBoiler &&
           d.CombiBoilerType() == id_CombiBoilerTypeStorageCombiSecond))
        L.Line(QStringLiteral("No primary pipework"));
      else
        L.Checked(QStringLiteral("Primary pipework insulated"), {},
                  YesNo(!v.CheckListInsulatedPrimaryFail), {}, {}, v.CheckListInsulatedPrimaryFail);
      written = true;
    }
    if (!written)
      L.Line(QStringLiteral("Hot water storage"), QStringLiteral("No cylinder"));
    // Separate from the cylinder lines above, so a dwelling reported without a cylinder still gets
    // its solar storage compared with the minimum.
    if (d.SolarPannelArea > 0) {
      L.Blank();
      L.Line(QStringLiteral("Solar hot water storage"), {}, Format("%0.2f", HBox(d, 13)));
      L.Checked(QString(), QStringLiteral("Minimum"),
                Format("%0.2f", v.CheckListMinSolarHotWaterCylinderSize), {}, {},
                v.CheckListSolarHotWaterCylinderTooSmallFail);
    }
    break;
  }
  case 25: {
    header("%s Controls");
    L.Line(QStringLiteral(
        "(Also refer to \"Domestic Building Services Compliance Guide\" by the DCLG)"));
    // controls the installed table cannot judge are said so, not failed
    if (v.ChecklistPrimeControlsNotAssessed) {
      // Written without a verdict in column 5, followed by a line that explains why.
      L.Line(QStringLiteral("Space heating controls"), {}, v.PrimeControlsName);
      L.Line(QString(), {}, QString::fromLatin1(ControlsPassesNotAssessedText));
    } else {
      L.Checked(QStringLiteral("Space heating controls"), {}, v.PrimeControlsName, {}, {},
                v.ChecklistPrimeControlsFail);
    }
    if (v.PrimeUnAcceptableNotAssessed)
      L.Line(QStringLiteral("Unacceptable controls"), {},
             QStringLiteral("Main heating controls ") +
                 QString::fromLatin1(ControlsEfficiencyNotAssessedText));
    // A secondary system that supplies no share of the heat is not mentioned.
    if (v.SecondUnAcceptableNotAssessed && d.SecondFraction != 0)
      L.Line(QStringLiteral("Unacceptable controls"), {},
             QStringLiteral("Secondary heating controls ") +
                 QString::fromLatin1(ControlsEfficiencyNotAssessedText));
    // Uses the same tests in the same order as section 24, so that both sections agree on whether
    // the dwelling has a cylinder. Keep them in step.
    if (CombiWithoutCylinder(d, v)) {
      L.Line(QStringLiteral("Hot water controls"), {}, QStringLiteral("No cylinder"));
    } else if (ChecksHotWaterCylinderV98(d, v)) {
      // The flag records a failure, so it is reversed for the Yes/No text and passed unchanged for
      // the verdict.
      L.Checked(QString(), {},
                QStringLiteral("Cylinderstat - ") + YesNo(!v.CheckListCylinderStatFail), {}, {},
                v.CheckListCylinderStatFail);
      L.Checked(QString(), {},
                QStringLiteral("Independent timer for DHW - ") +
                    YesNo(!v.CheckListNoIndTimeerForDHWFail),
                {}, {}, v.CheckListNoIndTimeerForDHWFail);
    } else {
      L.Line(QStringLiteral("Hot water controls"), {}, QStringLiteral("No cylinder"));
    }
    break;
  }
  case 31: {
    header("%s Summertime temperature");
    const bool fail = v.CheckListSummerOverheatingFail;
    L.Checked(Format("Overheating risk (%s):", GetClimateRegionName(LocationInCountry)), {}, {}, {},
              {}, fail);
    L.Checked(QString(), {}, {}, getOverheatingLikelihoodStr(false, d.Tthreshold), {}, fail);
    L.Line(QStringLiteral("Based on:"));
    L.Line(QStringLiteral("   Thermal mass parameter :"), {}, Format("%0.2f", d.OverheatingTMP));
    QStringList overshading, blinds;
    // One text per counted opening goes into each list and repeats are removed when they are
    // printed. The blinds text includes the closed fraction, so the same blinds closed for 50% and
    // for 100% of the day give two lines. Without glazing the overshading is left blank and no
    // blinds are listed.
    ForEachGlazedOpening(*this, [&](const TGlassElementV98 &o) {
      overshading << WindowOvershadingName(o.Overshading);
      blinds << Format("   %s with blinds/shutters closed %0.2f%% of daylight hours",
                       BlindsName(o.OverheatingBlindsCurtainsAndShutters),
                       o.OverheatingFractionOfDaylightHoursClosed);
    });
    L.Line(QStringLiteral("   Overshading :"), {},
           Distinct(overshading).join(QStringLiteral(", ")));
    L.Line(Format("Orientation : %s", FacingName(GetBuildingFaces())));
    L.Line(QStringLiteral("   Ventilation rate :"), {},
           Format("%0.2f", d.OverheatingEnterAirChangeValue));
    L.Line(QStringLiteral("   Blinds/curtains :"));
    for (const QString &b : Distinct(blinds))
      L.Line(b);
    break;
  }
  case 41:
    keyFeatures(true);
    break;
  case 45:
    header("%s Design air permeability");
    // Uses Line with a ready-made verdict because Checked cannot set the bold style of column 0.
    L.Line(QStringLiteral("Air permeability at 50 pascals:"), {}, {},
           Format("%0.2f", d.L50ToUseInCalculation), {}, Result(v.CheckListPressureTestFail),
           fsBold);
    if (v.SmallDevelopmentNoPressureTesting)
      L.Bold(QStringLiteral("(Small development - no pressure testing carried out)"));
    break;
  case 50:
    // An empty compliance text counts as a pass. Any other text only turns the result to "Fail"
    // and is not printed here.
    L.Line(QStringLiteral("Overall result:"), {}, {}, {}, {},
           v.getOverallCompliance().isEmpty() ? QStringLiteral("OK") : QStringLiteral("Fail"),
           fsBold);
    break;
  case 51: {
    // Both layouts below show the rating without its band, so the text is made once. The
    // recalculation at the top has already brought it up to date.
    const QString sap = QStringLiteral("SAP = ") + getV98SAPratingAsStr(false);
    if (northernIreland) {
      header("%s Provision of information");
      L.Line(QStringLiteral("O&M instructions"), {}, {}, QStringLiteral("(builder's submission)"));
      L.Line(QStringLiteral("SAP rating"), {}, {}, sap);
    } else {
      L.Bold(Format("%s SAP rating", getCheckListSectionNumber(SectionToReturn)), sap);
    }
    break;
  }
  case 99:
    // In the other countries this section is valid but empty: the call still returns true and adds
    // nothing.
    if (!northernIreland)
      break;
    L.Bold(QStringLiteral("IMPORTANT DESIGN FEATURES"));
    L.Blank();
    L.Bold(BuildingDescription);
    for (const QString &text : BuildingProjectStrs)
      if (!text.isEmpty())
        L.Line(text);
    L.Blank();
    L.Bold(asDesignedOrBuilt(v.AsDesigned));
    L.Blank();
    // Without the numbered heading, since this section has written its own title above.
    keyFeatures(false);
    break;
  default:
    break;
  }
  return true;
}
