// Every field of every record the loaders build from the real data files (and the SAP 10
// fixture), held against a golden file: for each list, and for each field, a digest of that
// field over all the list's records in list order. A second part builds records from lines
// changed one field at a time (cut short there, emptied, or given a text of the wrong kind),
// so that what each field is read as, and which lines a class refuses, cannot drift either.
// VUV_REGENERATE_GOLDEN rewrites the golden file from the code as it is.

#include "MVInUseFactor.h"
#include "OlderProductTables.h"
#include "Sap10ProductRecords.h"
#include "TestSupport.h"
#include "WWHR.h"
#include "uBoiler2009.h"
#include "uBoilerMakerRecord.h"
#include "uMVHRDuctRecord.h"
#include "uPlatformFolders.h"
#include "uProductDatabasesSingle.h"
#include "uPromptService.h"
#include "udmQelLogging.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

using C = TProductRecordClass;

// One digest per field name; each value goes in with the record's position, so records that
// lack a field cannot shift the others.
class TColumns {
public:
  // Appends one line, "position=value" and a newline, to the column's pending text, so value 40 of
  // record 7 goes in as "7=40". An empty value still leaves "7=", which keeps an empty field apart
  // from one the record did not name. A name used twice for one record adds two lines with the
  // same position, in call order. The value is copied here, so a caller may pass a view of a stack
  // buffer.
  void Add(const char *Name, int Record, std::string_view Value) {
    TColumn &c = Find(Name);
    char number[16];
    c.Text.append(number, std::to_chars(number, number + sizeof number, Record).ptr);
    c.Text += '=';
    c.Text += Value;
    c.Text += '\n';
    // Long lists are hashed in pieces once more than 65,536 bytes are pending, which bounds the
    // memory held per column. The digest depends only on the bytes in sequence, so this threshold
    // can change without touching the golden file.
    if (c.Text.size() > 1 << 16)
      c.Flush();
  }
  // Ends the collection: hashes what is still pending and gives "name digest" per column, sorted
  // by name. Because of the sort, the order in which fields were first met does not reach the
  // golden file, so moving calls to differently named fields around in TDump changes nothing
  // there. Reordering calls that share one name does change that column's digest.
  QStringList Lines() {
    std::vector<TColumn *> sorted;
    for (TColumn &c : FColumns)
      sorted.push_back(&c);
    // Pointers are sorted rather than the columns themselves, so FColumns keeps its first-met
    // order, which FNext depends on.
    std::sort(sorted.begin(), sorted.end(),
              [](const TColumn *a, const TColumn *b) { return a->Name < b->Name; });
    QStringList out;
    for (TColumn *c : sorted) {
      c->Flush();
      // Only the first 16 hex digits, 8 of the 20 bytes of the SHA-1, are kept. That is enough to
      // notice a change, but it cannot tell what the old value was, so a failure names the field
      // and not the record.
      out << QString::fromStdString(c->Name) + u' ' +
                 QString::fromLatin1(c->Hash->result().toHex().left(16));
    }
    return out;
  }

private:
  struct TColumn {
    std::string Name;
    std::string Text;
    // Held by pointer because QCryptographicHash cannot be copied, while TColumn has to be movable
    // for the vector to grow.
    std::unique_ptr<QCryptographicHash> Hash =
        std::make_unique<QCryptographicHash>(QCryptographicHash::Sha1);
    // Moves the pending text into the running hash. It must run before the result is read, or the
    // tail of the column would be left out of the digest.
    void Flush() {
      Hash->addData(QByteArrayView(Text.data(), qsizetype(Text.size())));
      Text.clear();
    }
  };
  // Records of one kind name their fields in the same order: the next column is tried first.
  TColumn &Find(const char *Name) {
    // After a record with fields a, b and c, FNext is 3, past the end. The next record's a is then
    // found by the scan at 0, which sets FNext to 1, and b and c match here at once with one
    // comparison each. The bounds check comes first because FNext may equal the size.
    if (FNext < FColumns.size() && std::strcmp(FColumns[FNext].Name.c_str(), Name) == 0)
      return FColumns[FNext++];
    for (std::size_t i = 0; i < FColumns.size(); ++i)
      if (std::strcmp(FColumns[i].Name.c_str(), Name) == 0) {
        // Picks up the sequence from the column just found, so after a skipped, repeated or
        // optional field the following names go back to the quick match.
        FNext = i + 1;
        return FColumns[i];
      }
    // A name seen for the first time gets its own column. The push may move the existing columns,
    // so a reference returned by Find holds only until the next call; Add uses it up before
    // returning.
    FColumns.push_back(TColumn{Name, {}});
    FNext = FColumns.size();
    return FColumns.back();
  }

  // Columns stand in the order their names were first met, one per distinct name.
  std::vector<TColumn> FColumns;
  // Where the next lookup looks first. It is only a hint: a wrong value costs a scan but cannot
  // choose a wrong column, since the name is compared before use.
  std::size_t FNext = 0;
};

// std::to_chars without a precision gives the shortest text that reads back as the same double,
// whatever the locale. Two different finite values therefore never share a text, and a change in
// the last bit of a field shows in its digest. The longest such text is 24 characters, within the
// 32 reserved.
std::string Real(double v) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

std::string Text(const QString &v) {
  return v.toStdString();
}

// Each number is closed by a semicolon, so {1, 2.5} gives "1;2.5;" and an empty vector gives an
// empty text. Without the closing mark {1, 25} and {12, 5} would read the same.
std::string Reals(const std::vector<double> &v) {
  std::string out;
  for (double x : v)
    out += Real(x) + ';';
  return out;
}

// A bar closes each row, so the row boundaries count as well: {{1, 2}, {}} gives "1;2;||", while
// {{1}, {2}} gives "1;|2;|". The same numbers split differently over the rows are thus seen as a
// change.
std::string Reals2(const std::vector<std::vector<double>> &v) {
  std::string out;
  for (const auto &row : v)
    out += Reals(row) + '|';
  return out;
}

// Writes the fields of one record, by name, into the columns.
class TDump {
public:
  // Keeps a reference to the columns, which must outlive the dump. Record is the position written
  // before each value, and the callers take it from the group's running count, so it is unique
  // within the group.
  TDump(TColumns &Columns, int Record) : FColumns(Columns), FRecord(Record) {}
  void T(const char *Name, const QString &v) { FColumns.Add(Name, FRecord, Text(v)); }
  // Takes the integer, boolean and enumeration-like fields alike, widened to 64 bits. The longest
  // 64-bit value takes 20 characters with its sign, so the 24 reserved cannot run out.
  void I(const char *Name, std::int64_t v) {
    char text[24];
    FColumns.Add(Name, FRecord, {text, std::size_t(std::to_chars(text, text + 24, v).ptr - text)});
  }
  // Writes the same text Real would give, but from a stack buffer, without building a string for
  // each of the many real fields.
  void R(const char *Name, double v) {
    char text[32];
    FColumns.Add(Name, FRecord, {text, std::size_t(std::to_chars(text, text + 32, v).ptr - text)});
  }
  void V(const char *Name, const std::vector<double> &v) { FColumns.Add(Name, FRecord, Reals(v)); }
  void M(const char *Name, const std::vector<std::vector<double>> &v) {
    FColumns.Add(Name, FRecord, Reals2(v));
  }

  // The fields shared by the record classes that have TProductRecordHead as base. Classes without
  // that base write their own OriginalStr and Index under the same names. A list's columns are its
  // own, so the shared names do not mix between lists.
  void Head(const TProductRecordHead &r) {
    T("OriginalStr", r.OriginalStr);
    I("Index", r.Index);
    I("ManuRef", r.ManuRef);
    T("Brand", r.Brand);
    T("Model", r.Model);
    T("Quaifier", r.Quaifier);
    T("Firstyear", r.Firstyear);
    T("Lastyear", r.Lastyear);
    T("Updated", r.Updated);
  }

  // The four plant-size groups: "A_CogenPlantSizeRatio" and so on.
  void Cogen(int Group, const TBoiler2005::TCogenGroup &g) {
    // The order here has to match the numbers 0 to 10 given to name() further down. If one side is
    // reordered alone, values land under another field's name and the golden comparison reports
    // both fields.
    static const char *const fields[] = {"CogenPlantSizeRatio",
                                         "CogenAnnualHeatGeneratedForSpaceHeating",
                                         "CogenAnnualHeatGeneratedForDHW",
                                         "CogenAuxHeatRequired",
                                         "CogenHeatingSeasonThermalEff",
                                         "CogenSummerSeasonThermalEff",
                                         "CogenHeatingSeasonElecConsumed",
                                         "CogenSummerSeasonElecConsumed",
                                         "CogenDaysOfExcessHeating16_9hrs",
                                         "CogenDaysOfExcessHeating24_9hrs",
                                         "CogenDaysOfExcessHeating24_16hrs"};
    // Builds the 44 full names once, 4 groups of 11, and keeps them for the life of the program,
    // so that the pointers handed out by c_str() stay valid and no string is made per record.
    static const auto names = [] {
      std::vector<std::string> out;
      for (const char *group : {"A_", "B_", "C_", "D_"})
        for (const char *field : fields)
          out.push_back(std::string(group) + field);
      return out;
    }();
    // Group picks a run of 11 names. For the third group, Group is 2, so field 8 is entry 2 * 11 +
    // 8 = 30, "C_CogenDaysOfExcessHeating16_9hrs". Group must be 0 to 3, as nothing checks the
    // index.
    const auto name = [&](int field) { return names[std::size_t(Group * 11 + field)].c_str(); };
    R(name(0), g.CogenPlantSizeRatio);
    R(name(1), g.CogenAnnualHeatGeneratedForSpaceHeating);
    R(name(2), g.CogenAnnualHeatGeneratedForDHW);
    R(name(3), g.CogenAuxHeatRequired);
    R(name(4), g.CogenHeatingSeasonThermalEff);
    R(name(5), g.CogenSummerSeasonThermalEff);
    R(name(6), g.CogenHeatingSeasonElecConsumed);
    R(name(7), g.CogenSummerSeasonElecConsumed);
    I(name(8), g.CogenDaysOfExcessHeating16_9hrs);
    I(name(9), g.CogenDaysOfExcessHeating24_9hrs);
    I(name(10), g.CogenDaysOfExcessHeating24_16hrs);
  }

  // Also the first part of Boiler2009, so a field added here appears as new in the groups of both
  // classes, and the golden file then has to be rewritten for both.
  void Boiler2005(const TBoiler2005 &r) {
    Head(r);
    T("TableStr", r.TableStr);
    T("Manu", r.Manu);
    T("ID", r.ID);
    I("Fuel", r.Fuel);
    I("Mounting", r.Mounting);
    I("Exposure", r.Exposure);
    I("Maintype", r.Maintype);
    I("Condensing", r.Condensing);
    I("FlueType", r.FlueType);
    I("FanAssist", r.FanAssist);
    R("OutputLo", r.OutputLo);
    R("OutputHi", r.OutputHi);
    T("Band", r.Band);
    T("BoilerClass", r.BoilerClass);
    I("Category", r.Category);
    I("TestGasForLPG", r.TestGasForLPG);
    R("Equation", r.Equation);
    I("Ignition", r.Ignition);
    I("Burner", r.Burner);
    R("Elect1", r.Elect1);
    R("Elect2", r.Elect2);
    I("StoreType", r.StoreType);
    I("LossInTest", r.LossInTest);
    I("SepStore", r.SepStore);
    R("StoreVol", r.StoreVol);
    R("InsThick", r.InsThick);
    I("InsType", r.InsType);
    R("Temp", r.Temp);
    R("StoreLoss", r.StoreLoss);
    I("KeepHot", r.KeepHot);
    I("khTimer", r.khTimer);
    R("khPower", r.khPower);
    R("AdditionalVentilationRate", r.AdditionalVentilationRate);
    R("BoilerPowerAtMinBurnRate", r.BoilerPowerAtMinBurnRate);
    R("FuelInAtFullPower", r.FuelInAtFullPower);
    R("HeatToWaterAtFullPower", r.HeatToWaterAtFullPower);
    R("HeatToRoomAtFullPower", r.HeatToRoomAtFullPower);
    R("FuelInAtPartPower", r.FuelInAtPartPower);
    R("HeatToWaterAtPartPower", r.HeatToWaterAtPartPower);
    R("HeatToRoomAtPartPower", r.HeatToRoomAtPartPower);
    I("PLETestMethod", r.PLETestMethod);
    R("CaseLossAtFullOutput", r.CaseLossAtFullOutput);
    R("FullOutputPower", r.FullOutputPower);
    R("CogenPackagePowerBottom", r.CogenPackagePowerBottom);
    R("CogenPackagePowerTop", r.CogenPackagePowerTop);
    I("CogenDHWService", r.CogenDHWService);
    I("CogenSeperateDHWStore", r.CogenSeperateDHWStore);
    I("CogenSeperateCirculator", r.CogenSeperateCirculator);
    // The group number must go with the member passed: 0 with A_, up to 3 with D_, since the
    // number alone decides the prefix of the names.
    Cogen(0, r.A_);
    Cogen(1, r.B_);
    Cogen(2, r.C_);
    Cogen(3, r.D_);
    I("WA_FanPosition", r.WA_FanPosition);
    I("WA_IntegralWarmAirDistributionFan", r.WA_IntegralWarmAirDistributionFan);
    I("WA_WaterPump", r.WA_WaterPump);
    I("WA_HotWaterService", r.WA_HotWaterService);
    I("WA_HotWaterServiceType", r.WA_HotWaterServiceType);
    I("WA_FlowDirection", r.WA_FlowDirection);
    I("WA_HeatExchangerType", r.WA_HeatExchangerType);
    R("WA_SpecificFanPower", r.WA_SpecificFanPower);
    R("WA_PumpElectrcity", r.WA_PumpElectrcity);
    R("WA_StoreLossFactor", r.WA_StoreLossFactor);
    R("WA_WaterHeatingEff", r.WA_WaterHeatingEff);
    R("PrivEfficiency", r.PrivEfficiency);
  }

  // Writes the TBoiler2005 part first and then what the 2009 class adds. A name already used by
  // Boiler2005 must not be used again here, or both values would go into one column and a failure
  // could not tell them apart.
  void Boiler2009(const TBoiler2009 &r) {
    Boiler2005(r);
    I("Boiler2009Status", r.Boiler2009Status);
    T("ControlCapabilities", r.ControlCapabilities);
    R("HotWaterEfficiency2", r.HotWaterEfficiency2);
    R("StorageHeaters_StorageCapacity", r.StorageHeaters_StorageCapacity);
    R("StorageHeaters_OutputPower", r.StorageHeaters_OutputPower);
    R("StorageHeaters_BoostOutput", r.StorageHeaters_BoostOutput);
    R("StorageHeaters_HeatRetention", r.StorageHeaters_HeatRetention);
    I("StorageHeaters_HighHeatRetention", r.StorageHeaters_HighHeatRetention);
    T("SubsiduaryType", r.SubsiduaryType);
    T("SubsiduaryTypeTable", r.SubsiduaryTypeTable);
    T("SubsiduaryTypeIndex", r.SubsiduaryTypeIndex);
    T("khPowerAsStr", r.khPowerAsStr);
    R("AnnualSeasonalEfficiency", r.AnnualSeasonalEfficiency);
    R("SAPWinterSeasonalEfficiency", r.SAPWinterSeasonalEfficiency);
    R("SAPSummerSeasonalEfficiency", r.SAPSummerSeasonalEfficiency);
    R("HotWaterEfficiency", r.HotWaterEfficiency);
    R("SAP2005SeasonalEfficiency", r.SAP2005SeasonalEfficiency);
    R("StoreSolarVol", r.StoreSolarVol);
    R("FuelEnergyForHWTest1", r.FuelEnergyForHWTest1);
    R("ElectricalEnergyForHWTest1", r.ElectricalEnergyForHWTest1);
    R("RejectedEnergy_R1_inHWTest1", r.RejectedEnergy_R1_inHWTest1);
    R("StorageLossFactor_F1", r.StorageLossFactor_F1);
    R("FuelEnergyForHWTest2", r.FuelEnergyForHWTest2);
    R("ElectricalEnergyForHWTest2", r.ElectricalEnergyForHWTest2);
    R("RejectedEnergy_R2_inHWTest2", r.RejectedEnergy_R2_inHWTest2);
    R("StorageLossFactorF2", r.StorageLossFactorF2);
    R("StorageLossFactorF3", r.StorageLossFactorF3);
    R("WaterHeatingEfficiency", r.WaterHeatingEfficiency);
    I("FuelFeed", r.FuelFeed);
    I("TestCorrectionForLPG", r.TestCorrectionForLPG);
    I("SeparateDHWTests", r.SeparateDHWTests);
    T("EnergyEffClass", r.EnergyEffClass);
    T("HeatingDuration", r.HeatingDuration);
    T("AMPVersionNumber", r.AMPVersionNumber);
    I("ServiceProvision", r.ServiceProvision);
    I("HWVessel", r.HWVessel);
    I("NumberOfPlantSizes", r.NumberOfPlantSizes);
    R("WaterHeatingEffSch2", r.WaterHeatingEffSch2);
    R("WaterHeatingEffSch3", r.WaterHeatingEffSch3);
    R("NetSpecificEllecConsumedSch2", r.NetSpecificEllecConsumedSch2);
    R("NetSpecificEllecConsumedSch3", r.NetSpecificEllecConsumedSch3);
    // The three vectors go in whole, so a value gained, lost or moved changes the digest as much
    // as an altered one does.
    V("CogenPlantSizeRations", r.CogenPlantSizeRations);
    V("CogenSpaceHeatingEffs", r.CogenSpaceHeatingEffs);
    V("CogenNetSpecificEllecConsumedSpaceHeating", r.CogenNetSpecificEllecConsumedSpaceHeating);
  }

  // This class is read through accessor methods, so what is held fixed is what the methods return.
  // It also does not go through Head and names the common fields itself.
  void HeatingControl(const THeatingControl &r) {
    T("Brand", r.Brand());
    I("ControllerType", r.ControllerType());
    I("DelayedStart", r.DelayedStart());
    R("EfficiencyAdjustmentForBoiler", r.EfficiencyAdjustmentForBoiler());
    T("Firstyear", r.Firstyear());
    I("Fuel", r.Fuel());
    T("HeatGeneratorControlRequirements", r.HeatGeneratorControlRequirements());
    I("HeatingControlStatus", r.HeatingControlStatus());
    I("HeatingSystemCategory", r.HeatingSystemCategory());
    R("HoursHeatingOff", r.HoursHeatingOff());
    I("Index", r.Index());
    T("Lastyear", r.Lastyear());
    T("Manu", r.Manu());
    I("ManuRef", r.ManuRef());
    T("Model", r.Model());
    T("OriginalStr", r.OriginalStr());
    T("Quaifier", r.Quaifier());
    T("TableStr", r.TableStr());
    T("Updated", r.Updated());
    // The SAP 10 fields are written only when the object really is of that class. In a list
    // holding both kinds, the plain records leave no line in these columns, and the position in
    // front of each value keeps the others in place.
    if (const auto *s = dynamic_cast<const THeatingControlSAP10 *>(&r)) {
      R("AdditionalHoursHeatingOffZone1", s->AdditionalHoursHeatingOffZone1());
      R("AdditionalHoursHeatingOffZone2", s->AdditionalHoursHeatingOffZone2());
      I("EcodesignCategory", s->EcodesignCategory());
      I("HeatingControlType", s->HeatingControlType());
      I("IndexNumberOfFuel", s->IndexNumberOfFuel());
      I("IndexNumberOfMasterModel", s->IndexNumberOfMasterModel());
      R("TemperatureReductionZone1", s->TemperatureReductionZone1());
      R("TemperatureReductionZone2", s->TemperatureReductionZone2());
    }
  }

  void HeatPump(const THeatPump2009 &r) {
    Head(r);
    T("FHeatingDuration", r.FHeatingDuration);
    T("ControlCapabilities", r.ControlCapabilities);
    T("TableStr", r.TableStr);
    I("Status", r.Status);
    T("APMVersionNumber", r.APMVersionNumber);
    T("Manu", r.Manu);
    I("DataQuality", r.DataQuality);
    I("Fuel", r.Fuel);
    I("EmitterType", r.EmitterType);
    I("FlueType", r.FlueType);
    I("HeatSource", r.HeatSource);
    I("ServiceProvision", r.ServiceProvision);
    I("HWVessel", r.HWVessel);
    R("VesselVolume", r.VesselVolume);
    R("VesselHeatLoss", r.VesselHeatLoss);
    R("VesselHeatExchangerArea", r.VesselHeatExchangerArea);
    T("EnergyEfficiencyClass", r.EnergyEfficiencyClass);
    R("zWaterHeatingEfficiency_Schedule2", r.zWaterHeatingEfficiency_Schedule2);
    R("NetSpecificElectricityConsumed_Schedule2", r.NetSpecificElectricityConsumed_Schedule2);
    R("WaterHeatingEfficiency_Schedule3", r.WaterHeatingEfficiency_Schedule3);
    R("NetSpecificElectricityConsumed_Schedule3", r.NetSpecificElectricityConsumed_Schedule3);
    I("Reversible", r.Reversible);
    R("EER", r.EER);
    R("MaximumOutput", r.MaximumOutput);
    T("MEV_or_MVHR_ProductIndex", r.MEV_or_MVHR_ProductIndex);
    I("CompensatorEffect", r.CompensatorEffect);
    I("SeparateCirculator", r.SeparateCirculator);
    I("NumberOfAirFlowRates", r.NumberOfAirFlowRates);
    R("Air_flow_rate_1", r.Air_flow_rate_1);
    R("Air_flow_rate_2", r.Air_flow_rate_2);
    R("Air_flow_rate_3", r.Air_flow_rate_3);
    I("Number_of_plant_size_ratios", r.Number_of_plant_size_ratios);
    T("PlantSizeData", r.PlantSizeData);
    // Tables of numbers are written row by row through Reals2, so both the values and the shape of
    // each table are held fixed.
    M("HeatPumpPlantSizeRatios", r.HeatPumpPlantSizeRatios);
    M("HeatPumpSpaceHeatingEffs", r.HeatPumpSpaceHeatingEffs);
    M("HeatPumpNetSpecificEllecConsumedSpaceHeating",
      r.HeatPumpNetSpecificEllecConsumedSpaceHeating);
    M("HeatPumpRunningHours", r.HeatPumpRunningHours);
    if (const auto *s = dynamic_cast<const THeatPumpSAP10 *>(&r)) {
      I("CombinedElecHeatPumpBoilerPackage", s->CombinedElecHeatPumpBoilerPackage());
      I("IndexNumberOfBoilerWithinCombined", s->IndexNumberOfBoilerWithinCombined());
      I("IndexNumberOfFuel", s->IndexNumberOfFuel());
      I("IndexNumberOfMasterModel", s->IndexNumberOfMasterModel());
      T("WeatherCompensationControl", s->WeatherCompensationControl());
    }
  }

  void CentralMEV(const TCentralMEV_MVHR &r) {
    Head(r);
    T("TableStr", r.TableStr);
    T("ManuName", r.ManuName);
    I("MainType", r.MainType);
    I("DuctingType", r.DuctingType);
    I("ExhaustConfigsTested", r.ExhaustConfigsTested);
    // The two casts are tested one after the other and not as alternatives, so an object that
    // answers to both classes gets the fields of both.
    if (const auto *m = dynamic_cast<const TCentralMEV_MVHR_2009 *>(&r)) {
      I("IntegralOnly", m->IntegralOnly);
      I("TestDuctSize", m->TestDuctSize);
      I("SummerByPass", m->SummerByPass);
      T("TestFlowRatesBasis", m->TestFlowRatesBasis);
      I("CentralMEV_StatusFlag", m->CentralMEV_StatusFlag);
    }
    if (const auto *s = dynamic_cast<const TCentralMEV_MVHR_SAP10 *>(&r)) {
      I("IndexNumberOfMasterModel", s->IndexNumberOfMasterModel());
      // The tested configurations become one text, four values each, closed by a bar: values 0,
      // 21, 0.5 and 90 give "0;21;0.5;90|". The column is written even when the list is empty, so
      // losing all configurations changes the digest instead of removing a line.
      std::string configs;
      for (const auto &c : s->ExhaustConfigsTestedList())
        configs += std::to_string(c->NumAdditionalWetRooms()) + ';' + Real(c->NominalTestFlow()) +
                   ';' + Real(c->SpecificFanPower()) + ';' + Real(c->HeatExchangerEfficiency()) +
                   '|';
      FColumns.Add("ExhaustConfigsTestedList", FRecord, configs);
    }
  }

  void DeCentralMEV(const TDeCentralMEV &r) {
    Head(r);
    T("ManuName", r.ManuName);
    I("MainType", r.MainType);
    I("DuctingType", r.DuctingType);
    I("ConfigsTested", r.ConfigsTested);
    if (const auto *m = dynamic_cast<const TDeCentralMEV_2009 *>(&r)) {
      T("TableStr", m->TableStr);
      I("DeCentralMEV_StatusFlag", m->DeCentralMEV_StatusFlag);
    }
    // Independent of the 2009 test above it, so a record that passes both writes both sets of
    // fields.
    if (const auto *s = dynamic_cast<const TDeCentralMEV_SAP10 *>(&r))
      I("IndexNumberOfMasterModel", s->IndexNumberOfMasterModel());
  }

  void FGHR(const TFGHR &r) {
    Head(r);
    T("TableStr", r.TableStr);
    T("Manu", r.Manu);
    T("ApplicableBoilerTypes", r.ApplicableBoilerTypes);
    I("ApplicableFuel", r.ApplicableFuel);
    I("TestFuel", r.TestFuel);
    I("IntegralOnly", r.IntegralOnly);
    I("HeatStore", r.HeatStore);
    R("HeatStoreTotalVolume", r.HeatStoreTotalVolume);
    R("HeatStoreRecaputuredVolume", r.HeatStoreRecaputuredVolume);
    R("HeatStoreLossRate", r.HeatStoreLossRate);
    R("DirectTotalHeatTecovered", r.DirectTotalHeatTecovered);
    R("DirectUsefulHeatRecovered", r.DirectUsefulHeatRecovered);
    R("PowerConsumption", r.PowerConsumption);
    I("PhotovoltaicModule", r.PhotovoltaicModule);
    R("CableLoss", r.CableLoss);
    I("NumberOfEquations", r.NumberOfEquations);
    V("Coefficients", r.Coefficients);
    I("FGHR_StatusFlag", r.FGHR_StatusFlag);
  }

  void HeatNetwork(const TComHeatingNetwork_DB_SAP10 &r) {
    I("OffsetToGroups", r.OffsetToGroups);
    I("GroupsFieldCount", r.GroupsFieldCount);
    T("TableStr", r.TableStr);
    T("OriginalStr", r.OriginalStr);
    T("Year", r.Year);
    T("ValidityEndDate", r.ValidityEndDate);
    T("CommunityHeatNetworkVersionNumber", r.CommunityHeatNetworkVersionNumber);
    T("Updated", r.Updated);
    T("Description", r.Description);
    I("Index", r.Index);
    I("ServiceProvision", r.ServiceProvision);
    I("ProvisionalOrActualData", r.ProvisionalOrActualData);
    T("CommunityHeatNetworkName", r.CommunityHeatNetworkName);
    T("Postcode", r.Postcode);
    T("Locality", r.Locality);
    I("Status", r.Status());
    // Besides name and loss factor, each sub-network records whether its parent pointer leads back
    // to this very record. The pointer goes in as the word "own" or "other", because an address
    // would differ from run to run and the digest with it.
    std::string subs;
    for (const auto &s : r.SubHeatNetworkList())
      subs += Text(s->SubNetworkName()) + ';' + Real(s->DistributionLossFactor()) +
              (s->Parent() == &r ? ";own|" : ";other|");
    FColumns.Add("SubHeatNetworkList", FRecord, subs);
  }

  // The eight address lines share the column "addr", eight entries per record under one position,
  // in order from addr1 to addr8. Swapping two different lines still changes the digest, but a
  // failure says only "addr".
  void Maker(const TBoilerMaker &r) {
    T("OriginalStr", r.OriginalStr);
    I("Index", r.Index);
    T("Name", r.Name);
    for (const QString *a :
         {&r.addr1, &r.addr2, &r.addr3, &r.addr4, &r.addr5, &r.addr6, &r.addr7, &r.addr8})
      T("addr", *a);
    T("tel", r.tel);
    T("URL", r.URL);
  }

  // Written apart from Maker because it takes a different record type, although the fields are the
  // same but for AmmendDate. A change to the common names belongs in both methods.
  void Maker2005(const TBoilerMaker2005 &r) {
    T("OriginalStr", r.OriginalStr);
    I("Index", r.Index);
    T("Name", r.Name);
    for (const QString *a :
         {&r.addr1, &r.addr2, &r.addr3, &r.addr4, &r.addr5, &r.addr6, &r.addr7, &r.addr8})
      T("addr", *a);
    T("tel", r.tel);
    T("URL", r.URL);
    T("AmmendDate", r.AmmendDate);
  }

  void Boiler2001(const TBoiler &r) {
    T("OriginalStr", r.OriginalStr);
    I("Index", r.Index);
    I("ManuRef", r.ManuRef);
    T("Manu", r.Manu);
    T("Model", r.Model);
    T("Quaifier", r.Quaifier);
    T("ID", r.ID);
    T("Firstyear", r.Firstyear);
    T("Lastyear", r.Lastyear);
    // 17 integers go into one column and, further down, 11 reals into another. The order within
    // the braces is part of the digest, so reordering or inserting a member changes it even when
    // the records read the same.
    for (std::int32_t v : {r.Fuel, r.Mounting, r.Exposure, r.Maintype, r.Condensing, r.FlueType,
                           r.FanAssist, r.Category, r.TestGas, r.Ignition, r.Burner, r.StoreType,
                           r.LossInTest, r.SepStore, r.InsType, r.KeepHot, r.khTimer})
      I("integers", v);
    for (double v : {r.OutputLo, r.OutputHi, r.Efficiency, r.Equation, r.Elect1, r.Elect2,
                     r.StoreVol, r.InsThick, r.Temp, r.StoreLoss, r.khPower})
      R("reals", v);
    T("Band", r.Band);
    T("BoilerClass", r.BoilerClass);
    T("Updated", r.Updated);
  }

  void WWHR(const TWWHR &r) {
    Head(r);
    T("TableStr", r.TableStr);
    T("Manu", r.Manu);
    R("MixerShowerEfficiency", r.MixerShowerEfficiency);
    R("MixerShowerUtilisationFactor", r.MixerShowerUtilisationFactor);
    I("WWHRInstantaneousOrStorage", r.WWHRInstantaneousOrStorage);
    R("WWHRWasteWaterFraction", r.WWHRWasteWaterFraction);
    T("WWHRSystemType", r.WWHRSystemType);
    T("WWHRStorageType", r.WWHRStorageType);
    T("WWHRTestDedicatedVolume", r.WWHRTestDedicatedVolume);
    T("WWHRLowDedicatedVolume", r.WWHRLowDedicatedVolume);
    T("WWHRHighDedicatedVolume", r.WWHRHighDedicatedVolume);
    R("WWHRElectricityConsumption", r.WWHRElectricityConsumption);
    I("WWHR_StatusFlag", r.WWHR_StatusFlag);
  }

  void Duct(const TMVHRDuct_2012 &r) {
    Head(r);
    T("TableStr", r.TableStr);
    I("MVHR_StatusFlag", r.MVHR_StatusFlag);
    T("ManuName", r.ManuName);
    I("DuctType", r.DuctType);
  }

  // The ten factors share one column in the order given, so a factor read into a neighbouring
  // member is noticed as long as the two values differ.
  void InUseFactor(const TMVInUseFactor &r) {
    T("OriginalStr", r.OriginalStr);
    I("SystemType", r.SystemType);
    for (double v : {r.SFPFlexDuctAdg, r.SFPRidgedDuctAdg, r.SFPNoDuctAdg,
                     r.MVHREffAdgForUninsulatedDucting, r.MVHREffAdgForInsulatedDucting,
                     r.App_SFPFlexDuctAdg, r.App_SFPRidgedDuctAdg, r.App_SFPNoDuctAdg,
                     r.App_MVHREffAdgForUninsulatedDucting, r.App_MVHREffAdgForInsulatedDucting})
      R("factors", v);
    T("Updated", r.Updated);
  }

  void HeatNetwork2012(const TComHeatingNetwork &r) {
    T("TableStr", r.TableStr);
    T("OriginalStr", r.OriginalStr);
    T("GroupValuesStr", r.GroupValuesStr);
    I("Index", r.Index);
    // 15 texts share the column "texts". Their order in the braces must stay as it is, because two
    // texts that change places in it alter the digest as a real reading error would.
    for (const QString *t :
         {&r.CommunityHeatNetworkVersionNumber, &r.Updated, &r.Description, &r.ValidityEndDate,
          &r.CommunityHeatNetworkName, &r.Postcode, &r.Locality, &r.Town, &r.AdministrativeArea,
          &r.DateOfInitialOperation, &r.TotalNumberOfDwellingsIncluded, &r.NumberOfFlats,
          &r.NondomesticFloorAreaConnected, &r.TotalNumberOfExistingDwellings, &r.Year})
      T("texts", *t);
    I("ServiceProvision", r.ServiceProvision);
    I("ProvisionalOrActualData", r.ProvisionalOrActualData);
    R("DistributionLossFactor", r.DistributionLossFactor);
    R("PumpingElectricalEnergyPerDwelling", r.PumpingElectricalEnergyPerDwelling);
    I("NumberOfHeatSources", r.NumberOfHeatSources);
  }

  void FuelPrice(const TTable191Fuel2005 &r) {
    T("OriginalStr", r.OriginalStr);
    I("Table191Fuel2005FuelCategory", r.Table191Fuel2005FuelCategory);
    I("Table191Fuel2005Fuel", r.Table191Fuel2005Fuel);
    I("Table191Fuel2005AdditionalPoundsStandingCharge",
      r.Table191Fuel2005AdditionalPoundsStandingCharge);
    R("Table191Fuel2005FuelPricePencePerKW", r.Table191Fuel2005FuelPricePencePerKW);
    T("AmmendDate", r.AmmendDate);
  }

  // Integers and reals are pooled as for Boiler2001: three lines per record under "integers" and
  // four under "reals".
  void Cost(const TTable181Cost &r) {
    T("TableStr", r.TableStr);
    T("OriginalStr", r.OriginalStr);
    T("Item", r.Item);
    for (std::int32_t v : {r.Rec, r.Range, r.CostType})
      I("integers", v);
    for (double v : {r.Alow, r.Blow, r.Ahigh, r.Bhigh})
      R("reals", v);
    T("AmmendDate", r.AmmendDate);
  }

  void Postcode2009(const TTable171PostcodeRegion &r) {
    T("OriginalStr", r.OriginalStr);
    T("AreaCode", r.AreaCode);
    T("District", r.District);
    I("ClimateRegionCode", r.ClimateRegionCode);
    I("CountryCode", r.CountryCode);
    I("HeightAboveSea", r.HeightAboveSea);
    R("WindSpeed", r.WindSpeed);
    T("AmmendDate", r.AmmendDate);
  }

  void Postcode2012(const TTable171PostcodeRegion2012 &r) {
    T("OriginalStr", r.OriginalStr);
    T("Area", r.Area);
    T("District", r.District);
    T("Updated", r.Updated);
    I("Region", r.Region);
    I("Country", r.Country);
    I("AreaValues", r.AreaValues);
    R("Height", r.Height);
    R("Latitude", r.Latitude);
    R("Longitude", r.Longitude);
    // The three arrays are read from subscript 1 to 12; element 0 is not dumped, so a change there
    // would go unseen. Each column receives twelve lines per record, in rising order of the
    // subscript.
    for (int m = 1; m <= 12; ++m) {
      R("ExternalTemperaturers", r.ExternalTemperaturers[m]);
      R("WindSpeeds", r.WindSpeeds[m]);
      R("SolarRadiations", r.SolarRadiations[m]);
    }
  }

  // The list entry and its typed record.
  void Entry(const TProductRecord &e) {
    // The "entry." prefix keeps what the list entry reports apart from the record's own fields.
    // Without it, entry.Index and Index would fall into one column, and a disagreement between
    // entry and record would be harder to place.
    T("entry.RecordClass", ProductRecordClassName(e.RecordClass()));
    T("entry.TableStr", e.TableStr());
    T("entry.OriginalStr", e.OriginalStr());
    I("entry.Index", e.Index());
    T("entry.Model", e.Model());
    T("entry.Name", e.Name());
    I("entry.HasRecord", e.Record() != nullptr);
    // The first class that answers decides how the record is dumped. TBoiler2009 is asked for
    // before TBoiler2005, whose part it shares, so that its additional fields are written; when a
    // class derived from another in this chain is added, it belongs ahead of it. The SAP 10
    // variants of controls, heat pumps and ventilation units need no branch here, because the
    // methods for their base classes look for them.
    if (const auto *b = e.As<TBoiler2009>())
      Boiler2009(*b);
    else if (const auto *b2005 = e.As<TBoiler2005>())
      Boiler2005(*b2005);
    else if (const auto *c = e.As<THeatingControl>())
      HeatingControl(*c);
    else if (const auto *h = e.As<THeatPump2009>())
      HeatPump(*h);
    else if (const auto *m = e.As<TCentralMEV_MVHR>())
      CentralMEV(*m);
    else if (const auto *d = e.As<TDeCentralMEV>())
      DeCentralMEV(*d);
    else if (const auto *f = e.As<TFGHR>())
      FGHR(*f);
    else if (const auto *n = e.As<TComHeatingNetwork_DB_SAP10>())
      HeatNetwork(*n);
    else if (const auto *m1 = e.As<TBoilerMaker>())
      Maker(*m1);
    else if (const auto *m2 = e.As<TBoilerMaker2005>())
      Maker2005(*m2);
    else if (const auto *b2001 = e.As<TBoiler>())
      Boiler2001(*b2001);
    else if (const auto *w = e.As<TWWHR>())
      WWHR(*w);
    else if (const auto *duct = e.As<TMVHRDuct_2012>())
      Duct(*duct);
    else if (const auto *u = e.As<TMVInUseFactor>())
      InUseFactor(*u);
    else if (const auto *n2012 = e.As<TComHeatingNetwork>())
      HeatNetwork2012(*n2012);
    else if (const auto *fp = e.As<TTable191Fuel2005>())
      FuelPrice(*fp);
    else if (const auto *cost = e.As<TTable181Cost>())
      Cost(*cost);
    else if (const auto *p9 = e.As<TTable171PostcodeRegion>())
      Postcode2009(*p9);
    else if (const auto *p12 = e.As<TTable171PostcodeRegion2012>())
      Postcode2012(*p12);
    else {
      // Reached when none of the classes above answers, which includes an entry without a record.
      // The failure does not stop the dump: the entry fields written so far stay in and the next
      // record follows. A new record class needs a method in TDump and a branch in this chain.
      ADD_FAILURE() << "a record class the dump does not know";
    }
  }

private:
  TColumns &FColumns;
  int FRecord;
};

// The digests of one list or of one set of variants. Count serves both as the position of the next
// record, starting at 0, and at the end as the number of records in the heading.
struct TGroup {
  QString Name;
  int Count = 0;
  TColumns Columns;
};

// Gives the heading and then the field lines, for example "[bedf2005.dat/Boilers2005List] 12" for
// a list of 12 records. The test takes this layout apart again: the count must follow the last
// blank, and field lines must not begin with a bracket.
QStringList GroupLines(TGroup &g) {
  QStringList out{QStringLiteral("[%1] %2").arg(g.Name).arg(g.Count)};
  out << g.Columns.Lines();
  return out;
}

// The line changed at field k: cut before it, emptied, or given another text.
QStringList Variants(const QString &Line) {
  // Empty fields are kept by the split, so joining the pieces gives the line back exactly and only
  // field k differs in a changed copy.
  const QStringList fields = Line.split(u',');
  QStringList out;
  for (int k = 0; k < fields.size(); ++k) {
    // Keeps the first k fields. For "a,b,c" the cuts are the empty line, "a" and "a,b"; the whole
    // line is not among them.
    out << QStringList(fields.mid(0, k)).join(u',');
    // Seven texts and one cut make eight variants per field, so a line of 12 fields gives 96.
    // Adding, dropping or reordering a text here shifts the positions of the records and so
    // changes the digests of all variant groups.
    for (const char *text : {"", "x", "1.5", "-3", "40", ">70kW", "V"}) {
      QStringList changed = fields;
      changed[k] = QString::fromLatin1(text);
      out << changed.join(u',');
    }
  }
  return out;
}

} // namespace

class ProductRecordsGolden : public ::testing::Test {
protected:
  // The folder override is set before the log folder is asked for and before the two singletons
  // are taken, so that a lookup of the common data folder during the test is answered with the
  // temporary directory. Logging is taken before the database so that it is there while the lists
  // are created and loaded.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FDir.path());
    ASSERT_TRUE(QDir().mkpath(TdmQelLoggingSingle::LogsFolder()));
    FLogging.emplace();
    FDb.emplace();
    Db().CreatePCDBLists();
  }
  // Undoes SetUp in reverse: the lists while the database is still held, then the database, then
  // logging, and the folder override last, once neither singleton is held by the fixture any more.
  void TearDown() override {
    Db().DestroyPCDBLists();
    FDb.reset();
    FLogging.reset();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
  }

  // The first star opens the optional and the second the singleton reference. It may be called
  // only between SetUp and TearDown, while FDb holds a value.
  TProductDatabasesSingle &Db() { return **FDb; }

  struct TNamedList {
    const char *Name;
    const TProductList *List;
  };
  // Pairs each list with the name its group gets in the golden file. Changing a name here makes
  // the comparison report the old group as no longer read and the new one as not in the golden
  // file. The pointers are fetched afresh for every dump, so none has to survive a reset of the
  // database.
  std::vector<TNamedList> Lists() {
    return {
        {"BoilerMakersList", &Db().BoilerMakersList()},
        {"BoilerMakers2005List", &Db().BoilerMakers2005List()},
        {"BoilerMakers2009List", &Db().BoilerMakers2009List()},
        {"BoilerMakers2012List", &Db().BoilerMakers2012List()},
        {"Boilers2001List", &Db().Boilers2001List()},
        {"Boilers2005List", &Db().Boilers2005List()},
        {"Boilers2009List", &Db().Boilers2009List()},
        {"BoilersSAP10List", &Db().BoilersSAP10List()},
        {"CentralMEV2005List", &Db().CentralMEV2005List()},
        {"CentralMEV2009List", &Db().CentralMEV2009List()},
        {"CentralMEVSAP10List", &Db().CentralMEVSAP10List()},
        {"DeCentralMEV2005List", &Db().DeCentralMEV2005List()},
        {"DeCentralMEV2009List", &Db().DeCentralMEV2009List()},
        {"DeCentralMEVSAP10List", &Db().DeCentralMEVSAP10List()},
        {"MVHRDuct2012List", &Db().MVHRDuct2012List()},
        {"MVHRDuctSAP10List", &Db().MVHRDuctSAP10List()},
        {"MVInUseFactorsList", &Db().MVInUseFactorsList()},
        {"FGHR2009List", &Db().FGHR2009List()},
        {"FGHRSAP10List", &Db().FGHRSAP10List()},
        {"WWHR2009List", &Db().WWHR2009List()},
        {"WWHRSAP10List", &Db().WWHRSAP10List()},
        {"HeatPumps2009List", &Db().HeatPumps2009List()},
        {"HeatPumpsSAP10List", &Db().HeatPumpsSAP10List()},
        {"HeatingControls2012List", &Db().HeatingControls2012List()},
        {"HeatingControlsSAP10List", &Db().HeatingControlsSAP10List()},
        {"HeatNetworks2012List", &Db().HeatNetworks2012List()},
        {"FuelPrices2005List", &Db().FuelPrices2005List()},
        {"FuelPrices2009List", &Db().FuelPrices2009List()},
        {"FuelPrices2012List", &Db().FuelPrices2012List()},
        {"IndicativeCostsList", &Db().IndicativeCostsList()},
        {"PostcodeRegions2009List", &Db().PostcodeRegions2009List()},
        {"PostcodeRegions2012List", &Db().PostcodeRegions2012List()},
        {"ComHeatingNetworkCollectionSAP10", Db().ComHeatingNetworkCollectionSAP10()},
    };
  }

  // Every non-empty list as one group; the first two lines of each record class and table
  // are kept for the variants.
  void DumpLists(const QString &Source) {
    for (const TNamedList &l : Lists()) {
      // Empty lists leave no group at all. A list that stops being filled is therefore reported as
      // a missing group, and one that begins to be filled as an unexpected group.
      if (l.List->Count() == 0)
        continue;
      TGroup g;
      g.Name = Source + u'/' + QString::fromLatin1(l.Name);
      for (const auto &e : *l.List) {
        TDump(g.Columns, g.Count++).Entry(*e);
        // The samples build up over all the files, since FSamples is not cleared between dumps. If
        // the first file supplies two lines for a class and table, later files add none, so the
        // order in which the test loads the files decides which lines the variants are made from.
        QStringList &kept = FSamples[{e->RecordClass(), e->TableStr()}];
        if (kept.size() < 2)
          kept << e->OriginalStr();
      }
      FLines << GroupLines(g);
    }
  }

  void DumpVariants() {
    // The map is ordered by class and then by table text, so the variant groups come in the same
    // order on every run, however the samples were gathered.
    for (const auto &[key, lines] : FSamples) {
      TGroup g;
      g.Name = QStringLiteral("variants/%1/%2").arg(ProductRecordClassName(key.first), key.second);
      for (const QString &line : lines)
        for (const QString &variant : Variants(line)) {
          // The position is taken before the record is built, so a refused line uses one up as
          // well, and the count in the heading is the number of variants tried.
          TDump dump(g.Columns, g.Count++);
          try {
            const TProductRecord e(key.first, key.second, variant);
            // An accepted line writes an empty "refused" entry and a refused one writes the
            // message. The column therefore has a line for every variant, and a line that goes
            // from accepted to refused, or is refused with another wording, changes its digest.
            dump.T("refused", QString());
            dump.Entry(e);
          } catch (const EProductLineError &err) {
            dump.T("refused", QString::fromUtf8(err.what()));
            // Entry was not reached for this variant, so its text is written here under the name
            // Entry would have used. Every line tried is thus part of the digest, refused or not.
            dump.T("entry.OriginalStr", variant);
          }
        }
      FLines << GroupLines(g);
    }
  }

  QTemporaryDir FDir;
  std::optional<TSingletonRef<TdmQelLoggingSingle>> FLogging;
  std::optional<TSingletonRef<TProductDatabasesSingle>> FDb;
  TRecordingPromptService FPrompts;
  // Declared after FPrompts, whose address it takes, so it is built later and destroyed earlier.
  // The prompts are thus recorded for the whole life of the fixture, SetUp included.
  TScopedPromptService FScopedPrompts{&FPrompts};
  // Sample lines by record class and table text. They are copies of the text and stay usable after
  // the lists they came from are emptied.
  std::map<std::pair<C, QString>, QStringList> FSamples;
  // The new content of the golden file, one entry per line, gathered by DumpLists and DumpVariants
  // in call order.
  QStringList FLines;
};

TEST_F(ProductRecordsGolden, EveryFieldOfEveryRecordReadsAsBefore) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  const QString anchors = vuvtest::SharedDir() + "/anchors/pcdb/";

  // The database is reset before each load because DumpLists takes whatever lists are not empty.
  // Records left from the previous file would otherwise be dumped a second time under the next
  // file's name.
  Db().ResetForLoading();
  Db().PCDF2012_Inf()->SetFilename(anchors + "pcdf2012.dat");
  Db().LoadPCDF2012();
  DumpLists("pcdf2012.dat");

  // The older files and the SAP 10 fixture feed the other record classes and formats.
  const QString older[] = {anchors + "pcdf2009.dat", anchors + "bedf2005.dat"};
  // Checked before loading, so a missing older file stops the test with its path and does not
  // surface later as a row of groups that are no longer read.
  for (const QString &path : older)
    ASSERT_TRUE(QFileInfo::exists(path)) << qPrintable(path);
  Db().ResetForLoading();
  Db().PCDF2009_Inf()->SetFilename(older[0]);
  Db().LoadPCDF2009();
  DumpLists("pcdf2009.dat");
  Db().ResetForLoading();
  Db().BEDF2005_Inf()->SetFilename(older[1]);
  Db().LoadBEDF2005();
  DumpLists("bedf2005.dat");
  Db().ResetForLoading();
  Db().PCDF10_Inf()->SetFilename(vuvtest::TestsDir() + "/productdb/fixtures/pcdb10.dat");
  Db().LoadPCDB10();
  DumpLists("pcdb10.dat fixture");
  // Covers all four loads: a message the loaders sent to the prompt service is recorded instead of
  // shown, and it fails the test here together with its text.
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << qPrintable(FPrompts.Texts().join("\n"));

  // Classes that no file above feeds, from lines of their layouts.
  FSamples[{C::TBoiler, QString()}] << u"1234,56,Maker,Model X,Q,ID,1990,1999,1,1,1,1"_qs;
  // Twelve fields: a number, the name, eight address places of which six are empty, telephone and
  // URL, the same sequence in which Maker dumps them. Variants makes 96 lines of it, and the empty
  // places are tried with each text too.
  FSamples[{C::TBoilerMaker, QString()}] << u"000056,Maker Ltd,Street,Town,,,,,,,0123,url"_qs;
  // This line has 25 fields and gives 200 variants. These samples are appended, so a key that
  // already held lines from the files would get this one in addition.
  FSamples[{C::TCentralMEV_MVHR_SAP10, u"$323,429"_qs}]
      << u"32301,4,0,2020/01/01,M,B,Mo,Q,2010,,,1,0,1,1,1,2,0,21,0.5,90,1,29,0.61,88"_qs;
  // Has to come after all loads and the hand-written samples, since it works through FSamples as
  // it stands at this point.
  DumpVariants();

  const QString golden = vuvtest::TestsDir() + "/productdb/golden/product_records.txt";
  const QByteArray text = FLines.join(u'\n').toUtf8() + '\n';
  // The file stream lives only inside this block, so it is closed and its content written out
  // before the same path is opened for reading. After a rewrite the comparison still runs, against
  // the file just written.
  if (qEnvironmentVariableIsSet("VUV_REGENERATE_GOLDEN")) {
    QFile out(golden);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << qPrintable(golden);
    out.write(text);
  }
  QFile in(golden);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "missing golden file " << qPrintable(golden);
  const auto groups = [](const QStringList &lines) {
    // Lines ahead of the first heading go into a group with an empty name, which exists on both
    // sides and so does not count as a difference. The pointer to the current group stays good
    // while groups are added, because a std::map does not move its elements.
    std::map<QString, std::map<QString, QString>> out; // group line -> field -> digest
    auto *group = &out[QString()];
    for (const QString &line : lines)
      if (line.startsWith(u'[')) {
        // The last blank separates the count, because a group name may itself contain one, as in
        // "pcdb10.dat fixture". The count is stored as a field called "(records)", so a list with
        // more or fewer records is reported by that name among the fields.
        const qsizetype blank = line.lastIndexOf(u' ');
        group = &out[line.left(blank)];
        (*group)[u"(records)"_qs] = line.mid(blank + 1);
      } else if (!line.isEmpty())
        (*group)[line.section(u' ', 0, 0)] = line.section(u' ', 1);
    return out;
  };
  // Both sides go through the same parsing, so the order of groups and fields in the file does not
  // matter, and the empty piece after the final newline is passed over.
  const auto expected = groups(QString::fromUtf8(in.readAll()).split(u'\n'));
  const auto actual = groups(FLines);
  // One failure per group that differs, naming the fields that do.
  for (const auto &[name, fields] : expected) {
    const auto at = actual.find(name);
    if (at == actual.end()) {
      // Noted without ending the test, so that one run reports all the groups that differ.
      ADD_FAILURE() << "no longer read: " << qPrintable(name);
      continue;
    }
    QStringList differing;
    // A field counts as differing when its digest has changed or when no record writes it any
    // more; both are listed under the plain name.
    for (const auto &[field, digest] : fields)
      if (at->second.count(field) == 0 || at->second.at(field) != digest)
        differing << field;
    // Fields the code now writes but the golden file does not know. Adding a field to TDump leads
    // here until the file is rewritten, while the digests of the other fields stay as they were.
    for (const auto &[field, digest] : at->second)
      if (fields.count(field) == 0)
        differing << field + u" (new)"_qs;
    EXPECT_TRUE(differing.isEmpty())
        << qPrintable(name) << ": " << qPrintable(differing.join(", "));
  }
  // The other direction: the loop over the golden groups cannot see a group that exists only in
  // this run, such as a newly filled list or a new table of variants.
  for (const auto &[name, fields] : actual)
    EXPECT_TRUE(expected.count(name)) << "not in the golden file: " << qPrintable(name);
}
