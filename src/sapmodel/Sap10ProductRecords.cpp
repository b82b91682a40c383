/*
 * Turns one text line of a product table into a filled record and answers a few queries on the
 * result. Each constructor that takes a line first keeps the header and the raw text, then moves a
 * field cursor along the line while a row table, in the order of the fields, says which member
 * takes each value. Where a line ends in repeated groups, a count read earlier is checked against
 * the fields present before the groups are read. Errors leave the constructor as exceptions,
 * except within a tested ventilation configuration and in most of a heat pump line, where they are
 * logged and reading stops there.
 */
#include "Sap10ProductRecords.h"

#include "ProductRecordFields.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uDelphiFormat.h"

#include <QLoggingCategory>

// The two readers here that carry on after an error warn under this category, so Qt logging rules
// can switch their messages by this name.
Q_LOGGING_CATEGORY(lcSap10Records, "vuv.sapmodel.sap10records")

namespace {

using namespace productfields;
using FG = TFGHR;
using HN = TComHeatingNetwork_DB_SAP10;
using HC10 = THeatingControlSAP10;
using DM10 = TDeCentralMEV_SAP10;
using CM10 = TCentralMEV_MVHR_SAP10;
using HP10 = THeatPumpSAP10;

// ---- Flue-gas heat recovery ----

constexpr TFieldRow<FG> FGHRBody[] = {
    {fkText, &FG::Updated},
    MakerAndModel<FG>,
    {fkInt, &FG::ApplicableFuel},
    {fkInt, &FG::TestFuel},
    {fkText, &FG::ApplicableBoilerTypes},
    {fkInt, &FG::IntegralOnly},
    {fkInt, &FG::HeatStore},
    {fkReal, &FG::HeatStoreTotalVolume},
    {fkReal, &FG::HeatStoreRecaputuredVolume},
    {fkReal, &FG::HeatStoreLossRate},
    {fkReal, &FG::DirectTotalHeatTecovered},
    {fkReal, &FG::DirectUsefulHeatRecovered},
    {fkReal, &FG::PowerConsumption},
    {fkInt, &FG::PhotovoltaicModule},
    {fkReal, &FG::CableLoss},
    {fkInt, &FG::NumberOfEquations},
};
// "$312,412" (and any header but the two below).
constexpr TFieldRow<FG> FGHR2009Fields[] = {IndexAndManuRef<FG>, FGHRBody};
// "$313,413" and "$313,414": a status after ManuRef.
constexpr TFieldRow<FG> FGHR2012Fields[] = {
    IndexAndManuRef<FG>,
    {fkInt, &FG::FGHR_StatusFlag},
    FGHRBody,
};

} // namespace

// ---- Flue-gas heat recovery ----

TFGHR::TFGHR(const QString &Table, const QString &TestLine) : TableStr(Table) {
  // Stored even when empty, because getSummaryStr tells an empty record by this text.
  OriginalStr = TestLine;
  if (TestLine.isEmpty())
    return;
  TFieldCursor f(TestLine);
  if (Table == QLatin1String("$313,413") || Table == QLatin1String("$313,414"))
    ReadFields(f, FGHR2012Fields, *this);
  else
    ReadFields(f, FGHR2009Fields, *this);
  // The count is the last row of both tables, so the cursor now stands on the first coefficient.
  // That is why the check starts at 0 and is made against the fields left, not against the whole
  // line.
  if (NumberOfEquations > 0) {
    CheckGroupCount("Number of equations", NumberOfEquations, 7, 0, f.Left());
    // The extra element lets the numbering start at 1: two equations take 15 elements, equation 1
    // in 1 to 7 and equation 2 in 8 to 14. The count has to be checked before this, since it sets
    // the size of the allocation.
    Coefficients.assign(std::size_t(7) * NumberOfEquations + 1, 0.0);
    for (std::size_t i = 1; i < Coefficients.size(); ++i)
      Coefficients[i] = f.Real();
  }
}

// Finds the two equations whose thresholds enclose Qspm and copies out their thresholds and
// coefficients; no interpolation is done here. All eight outputs are 0 when the record has no
// equations.
void TFGHR::getCoefs(double Qspm, bool InInstCombiWithOUTKeepHot, double &a_below, double &b_below,
                     double &c_below, double &Qspm_below, double &a_above, double &b_above,
                     double &c_above, double &Qspm_above) const {
  a_below = b_below = c_below = Qspm_below = 0;
  a_above = b_above = c_above = Qspm_above = 0;
  const int n = NumberOfEquations;
  // The count and the array are separate public members, so the size is tested as well: the
  // element numbers below are worked out from the count alone.
  if (n <= 0 || Coefficients.size() < std::size_t(7 * n + 1))
    return;
  // Offset of coefficient a from its equation's threshold. For equation 2 the threshold is element
  // 8; offset 4 then puts a, b and c in elements 12, 13 and 14.
  const int k = InInstCombiWithOUTKeepHot ? 1 : 4;
  const auto &C = Coefficients;
  auto threshold = [&](int e) { return C[std::size_t(7 * (e - 1) + 1)]; }; // e from 1
  int below = 1;
  int above = 1;
  // At or beyond an end threshold the same equation is given twice, so Qspm_below equals
  // Qspm_above and their difference cannot serve as a divisor. With thresholds 1000, 2000 and
  // 4000, a demand of 4500 gives equation 3 for both.
  if (Qspm <= threshold(1)) {
    below = above = 1;
  } else if (Qspm >= threshold(n)) {
    below = above = n;
  } else {
    // Each interval leaves out its lower threshold and takes in its upper one. With thresholds
    // 1000, 2000 and 4000, a demand of 2000 gives equations 1 and 2, and 2500 gives 2 and 3.
    for (int e = 1; e < n; ++e)
      if (threshold(e) < Qspm && threshold(e + 1) >= Qspm) {
        below = e;
        above = e + 1;
        break;
      }
  }
  const auto at = [&](int e, int offset) { return C[std::size_t(7 * (e - 1) + 1 + offset)]; };
  Qspm_below = at(below, 0);
  a_below = at(below, k);
  b_below = at(below, k + 1);
  c_below = at(below, k + 2);
  Qspm_above = at(above, 0);
  a_above = at(above, k);
  b_above = at(above, k + 1);
  c_above = at(above, k + 2);
}

QString TFGHR::getSummaryStr() const {
  if (OriginalStr.isEmpty())
    return QString();
  return Format(u"%s %s %s"_qs, Brand, Model, Quaifier);
}

// ---- Heat networks ----

constexpr TFieldRow<HN> TComHeatingNetwork_DB_SAP10::LineFields[] = {
    {fkWhole, &HN::Index},
    {fkText, &HN::CommunityHeatNetworkVersionNumber},
    {fkWhole, &HN::FStatus},
    {fkText, &HN::Updated},
    {fkText, &HN::CommunityHeatNetworkName},
    {fkText, &HN::Description},
    {fkText, &HN::ValidityEndDate},
    {fkText, &HN::Postcode},
    {fkIntOrMinus1, &HN::ServiceProvision},
    {fkIntOrMinus1, &HN::ProvisionalOrActualData},
    {fkText, &HN::Year},
};

TComHeatingNetwork_DB_SAP10::TComHeatingNetwork_DB_SAP10(const QString &Table,
                                                         const QString &TestStr)
    : TableStr(Table), OriginalStr(TestStr) {
  if (TestStr.isEmpty())
    return;
  TFieldCursor f(TestStr, TFieldCursor::RaisePastEnd);
  ReadFields(f, LineFields, *this);
  // This is field 11, straight after the eleven rows of the table. With a count of 0 or less the
  // loop below does nothing.
  const int count = f.IntOrMinus1();
  // Seven fields for each sub-network, from field 12: its name and distribution loss factor.
  CheckGroupCount("Number of sub-networks", count, 7, 12, f.Count());
  for (int i = 0; i < count; ++i) {
    // Only two of the seven fields are read, so each group is found by its position and not by
    // reading on: the second one starts at field 19, not 14.
    f.SkipTo(12 + 7 * i);
    // The sub-network keeps a plain pointer to this object, which owns it in turn. The pointer
    // holds good because the network can be neither copied nor moved.
    auto sub = std::make_unique<TSubHeatNetwork>(this);
    sub->SetSubNetworkName(f.Text());
    sub->SetDistributionLossFactor(f.RealOrMinus1());
    FSubHeatNetworkList.push_back(std::move(sub));
  }
}

TCommunityHeatingUse TComHeatingNetwork_DB_SAP10::GetCommunityHeatingUse() const {
  switch (ServiceProvision) {
  case 1:
    return chuSpaceAndWaterHeating;
  case 3:
    return chuSpaceHeatingOnly;
  case 4:
    return chuWaterHeatingOnly;
  // Codes other than 1, 3 and 4 end here, among them 2 and the -1 that this field can be read as.
  default:
    return chuNotSet;
  }
}

QString CommunityHeatingUseDescription(TCommunityHeatingUse Use) {
  switch (Use) {
  case chuSpaceHeatingOnly:
    return QStringLiteral("Space heating only");
  case chuWaterHeatingOnly:
    return QStringLiteral("Water heating only");
  case chuSpaceAndWaterHeating:
    return QStringLiteral("Space and water heating");
  default:
    return QStringLiteral("Not set");
  }
}

QString TComHeatingNetwork_DB_SAP10::GetCommunityHeatingUseDescription() const {
  // The leading :: is needed: the member of the same name, which takes no argument, would
  // otherwise hide the free function.
  return ::CommunityHeatingUseDescription(GetCommunityHeatingUse());
}

// ---- Heating controls ----

THeatingControlSAP10::THeatingControlSAP10(const QString &Table,
                                           const QString &PassedStringToParse) {
  // A virtual call made in a constructor runs this class's own Update, even when a derived class
  // overrides it.
  Update(Table, PassedStringToParse);
}

// "$371,473": zone 2 comes before zone 1 in the line.
constexpr TFieldRow<HC10> THeatingControlSAP10::LineFields[] = {
    {fkWhole, &HC10::FIndex},
    {fkWhole, &HC10::FManuRef},
    {fkWhole, &HC10::FHeatingControlStatus},
    {fkText, &HC10::FUpdated},
    THeatingControl::MakerAndModelFields,
    {fkIntOrMinus1, &HC10::FIndexNumberOfMasterModel},
    {fkWhole, &HC10::FControllerType},
    {fkIntOrMinus1, &HC10::FHeatingSystemCategory},
    {fkIntOrMinus1, &HC10::FFuel},
    {fkText, &HC10::FHeatGeneratorControlRequirements},
    {fkIntOrMinus1, &HC10::FEcodesignCategory},
    {fkRealOrMinus1, &HC10::FAdditionalHoursHeatingOffZone2},
    {fkRealOrMinus1, &HC10::FTemperatureReductionZone2},
    {fkWhole, &HC10::FDelayedStart},
    {fkIntOrMinus1, &HC10::FHeatingControlType},
    {fkRealOrMinus1, &HC10::FAdditionalHoursHeatingOffZone1},
    {fkRealOrMinus1, &HC10::FTemperatureReductionZone1},
    {fkIntOrMinus1, &HC10::FIndexNumberOfFuel},
};

void THeatingControlSAP10::Update(const QString &Table, const QString &TestLine) {
  FTableStr = Table;
  FOriginalStr = TestLine;
  if (TestLine.isEmpty())
    return;
  TFieldCursor f(TestLine, TFieldCursor::RaisePastEnd);
  ReadFields(f, LineFields, *this);
}

// ---- Mechanical ventilation ----

// "$322,428".
constexpr TFieldRow<DM10> TDeCentralMEV_SAP10::LineFields[] = {
    {fkWhole, &DM10::Index},
    {fkWhole, &DM10::ManuRef},
    {fkIntOrMinus1, &DM10::DeCentralMEV_StatusFlag},
    {fkText, &DM10::Updated},
    ManuNameAndModel<DM10>,
    {fkIntOrMinus1, &DM10::FIndexNumberOfMasterModel},
    {fkIntOrMinus1, &DM10::MainType},
    {fkIntOrMinus1, &DM10::ConfigsTested},
};

TDeCentralMEV_SAP10::TDeCentralMEV_SAP10(const QString &Table, const QString &PassedStringToParse) {
  TableStr = Table;
  OriginalStr = PassedStringToParse;
  // The header decides, not the line: an empty line under a header still goes through the row
  // table.
  if (Table.isEmpty())
    return;
  TFieldCursor f(PassedStringToParse, TFieldCursor::RaisePastEnd);
  ReadFields(f, LineFields, *this);
}

// "$323,431"; the tested configurations follow from field 17.
constexpr TFieldRow<CM10> TCentralMEV_MVHR_SAP10::LineFields[] = {
    {fkWhole, &CM10::Index},
    {fkWhole, &CM10::ManuRef},
    {fkWhole, &CM10::CentralMEV_StatusFlag},
    {fkText, &CM10::Updated},
    ManuNameAndModel<CM10>,
    {fkIntOrMinus1, &CM10::FIndexNumberOfMasterModel},
    {fkIntOrMinus1, &CM10::MainType},
    {fkIntOrMinus1, &CM10::IntegralOnly},
    {fkIntOrMinus1, &CM10::DuctingType},
    {fkIntOrMinus1, &CM10::TestDuctSize},
    {fkIntOrMinus1, &CM10::SummerByPass},
    {fkIntOrMinus1, &CM10::ExhaustConfigsTested},
};

TCentralMEV_MVHR_SAP10::TCentralMEV_MVHR_SAP10(const QString &Table, const QString &TestStr) {
  TableStr = Table;
  OriginalStr = TestStr;
  if (Table.isEmpty())
    return;
  // Four empty fields past the end: the kept line must rebuild the same record.
  TFieldCursor f(TestStr, TFieldCursor::RaisePastEnd, 4);
  ReadFields(f, LineFields, *this);
  // Against the line as given: the padding only fills a short last group.
  CheckGroupCount("Exhaust configurations tested", ExhaustConfigsTested, 4, 17,
                  FieldCountOf(TestStr));
  // SkipTo sets the position afresh for each group, so one that fails halfway does not shift the
  // next: group 0 starts at field 17, group 1 at 21. The list can end up shorter than
  // ExhaustConfigsTested.
  for (int i = 0; i < ExhaustConfigsTested; ++i) {
    f.SkipTo(17 + 4 * i);
    try {
      // The values are read into locals one by one because C++ does not fix the order in which
      // call arguments are evaluated. It also means that nothing is added to the list unless all
      // four fields read.
      const std::int32_t wetRooms = f.IntOrMinus1();
      const double flow = f.RealOrMinus1();
      const double fanPower = f.RealOrMinus1();
      const double efficiency = f.RealOrMinus1();
      FExhaustConfigsTestedList.push_back(
          std::make_unique<TExhaustConfigTested>(wetRooms, flow, fanPower, efficiency));
    } catch (const std::exception &e) {
      qCWarning(lcSap10Records).noquote() << e.what();
    }
  }
}

// ---- Heat pumps ----

constexpr TFieldRow<HP10> THeatPumpSAP10::LineFields[] = {
    {fkWhole, &HP10::ManuRef},
    {fkIntOrMinus1, &HP10::Status},
    HeatPumpNames<HP10>,
    {fkIntOrMinus1, &HP10::FIndexNumberOfMasterModel},
    {fkIntOrMinus1, &HP10::DataQuality},
    {fkIntOrMinus1, &HP10::HeatSource},
    {fkIntOrMinus1, &HP10::FCombinedElecHeatPumpBoilerPackage},
    {fkIntOrMinus1, &HP10::FIndexNumberOfBoilerWithinCombined},
    {fkIntOrMinus1, &HP10::Fuel},
    {fkIntOrMinus1, &HP10::FIndexNumberOfFuel},
    {fkIntOrMinus1, &HP10::EmitterType},
    {fkText, &HP10::FWeatherCompensationControl},
    {fkIntOrMinus1, &HP10::FlueType},
    {fkText, &HP10::MEV_or_MVHR_ProductIndex},
    {fkIntOrMinus1, &HP10::ServiceProvision},
    {fkIntOrMinus1, &HP10::HWVessel},
    {fkRealOrMinus1, &HP10::VesselVolume},
    {fkRealOrMinus1, &HP10::VesselHeatLoss},
    {fkRealOrMinus1, &HP10::VesselHeatExchangerArea},
    {fkSkip, 7},
    {fkText, &HP10::ControlCapabilities}, // field 34
};

// Goes on with the cursor that LineFields left at field 35, so it is right only straight after
// that table. The first skip covers fields 35 to 44, and the last row is field 58, just before the
// plant-size block.
constexpr TFieldRow<HP10> THeatPumpSAP10::SpaceHeatingFields[] = {
    {fkSkip, 10},
    {fkIntOrMinus1, &HP10::Reversible}, // field 45
    {fkSkip, 1},
    {fkRealOrMinus1, &HP10::MaximumOutput},
    {fkText, &HP10::FHeatingDuration},
    {fkSkip, 5},
    {fkIntOrMinus1, &HP10::NumberOfAirFlowRates}, // field 54
    {fkRealOrMinus1, &HP10::Air_flow_rate_1},
    {fkRealOrMinus1, &HP10::Air_flow_rate_2},
    {fkRealOrMinus1, &HP10::Air_flow_rate_3},
    {fkIntOrMinus1, &HP10::Number_of_plant_size_ratios},
};

THeatPumpSAP10::THeatPumpSAP10(const QString &Table, const QString &PassedStringToParse) {
  TableStr = Table;
  OriginalStr = PassedStringToParse;
  if (PassedStringToParse.isEmpty())
    return;
  TFieldCursor f(OriginalStr, TFieldCursor::RaisePastEnd, 6);
  // A line without a readable index is no product, and a plant-size block larger than the
  // line is refused; anything else that stops the reading keeps what was read.
  Index = f.Whole();
  // The index is read before this block so that its error leaves the constructor. Inside the
  // block, rows already read stay in the record and later members keep their defaults.
  try {
    ReadFields(f, LineFields, *this);
    // A water-heating-only heat pump has no space-heating data.
    if (ServiceProvision == 4)
      return;
    ReadFields(f, SpaceHeatingFields, *this);
    PlantSizeData = OriginalStr;
    ReadPlantSizes(f);
  } catch (const EProductCountError &) {
    // Handlers are tried in order, so the count error needs its own ahead of the general one,
    // which would log it and keep the record.
    throw;
  } catch (const std::exception &e) {
    qCWarning(lcSap10Records).noquote() << e.what() << OriginalStr;
  }
}

// Needs the two counts from SpaceHeatingFields and the cursor at field 59. Arrays are indexed by
// air-flow row, then by plant size ratio, both from 1. If a value stops the reading, the elements
// not reached stay 0.
void THeatPumpSAP10::ReadPlantSizes(TFieldCursor &f) {
  const int p = Number_of_plant_size_ratios;
  int r = NumberOfAirFlowRates;
  // A line with ratios but an air-flow count of 0 or -1 still holds one row of data, so the count
  // is raised to 1.
  if ((p > 0 || r > 0) && r < 2)
    r = 1;
  if (p <= 0)
    return;
  // Nine fields for each air-flow rate and plant size ratio, from field 59.
  CheckGroupCount("Plant size block", std::int64_t(r) * p, 9, 59, FieldCountOf(OriginalStr));
  // Row 0 and column 0 are spare. Three air-flow rates and eight ratios give arrays of 4 by 9,
  // filled from 24 groups or 216 fields, which are fields 59 to 274.
  const auto rows = std::size_t(r) + 1;
  const auto cols = std::size_t(p) + 1;
  const std::vector<double> zeros(cols, 0.0);
  for (auto *a : {&HeatPumpPlantSizeRatios, &HeatPumpSpaceHeatingEffs,
                  &HeatPumpNetSpecificEllecConsumedSpaceHeating, &HeatPumpRunningHours})
    a->assign(rows, zeros);
  // "V" stands for a value the test did not give.
  const auto efficiency = [&] {
    if (f.Next().trimmed() == u"V")
      return 0.0;
    // The test for "V" has used up the field, so the cursor steps back to read the same field as a
    // number.
    f.Back();
    return f.RealOrMinus1();
  };
  // All the ratios of one air-flow rate come before the next rate. With eight ratios, row 2 starts
  // 72 fields on, at field 131. Reads and skips in the body must add up to nine fields, or later
  // groups are misplaced.
  for (std::size_t j = 1; j < rows; ++j)
    for (std::size_t k = 1; k < cols; ++k) {
      HeatPumpPlantSizeRatios[j][k] = f.RealOrMinus1();
      f.Skip(1);
      HeatPumpSpaceHeatingEffs[j][k] = efficiency();
      f.Skip(1);
      HeatPumpNetSpecificEllecConsumedSpaceHeating[j][k] = f.RealOrMinus1();
      f.Skip(2);
      // The eighth field is also an efficiency; it takes the place of the third.
      HeatPumpSpaceHeatingEffs[j][k] = efficiency();
      f.Skip(1);
    }
}

std::int32_t THeatPumpSAP10::getControlCompatibilitiesAsInt() const {
  // The text is taken as hexadecimal, so "1F" gives 31.
  return HexStrToInt(ControlCapabilities);
}
