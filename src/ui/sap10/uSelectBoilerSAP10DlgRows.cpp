// Grid headings and row texts of the SAP 10 boiler, heat pump and storage heater picker.
#include "Sap10FuelList.h"
#include "Sap10ProductRecords.h"
#include "uDelphiFormat.h"
#include "uSelectBoilerSAP10Dlg.h"

#include <array>
#include <initializer_list>

namespace {

// Decodes the literals as UTF-8, which matters for the dash in one of the heat-pump data quality
// texts; a Latin-1 conversion would garble it. The order given is kept, and callers depend on it,
// since a text's position is either a code or a grid column.
QStringList List(std::initializer_list<const char *> Texts) {
  QStringList out;
  for (const char *t : Texts)
    out << QString::fromUtf8(t);
  return out;
}

// Code tables: entry 0 stands for code -1 ("Unspecified"), entry c + 1 for code c.
QString Coded(int Code, std::initializer_list<const char *> Texts) {
  // The texts passed in start at code 0; "Unspecified" is not among them but is supplied by the
  // test for -1 below.
  const QStringList texts = List(Texts);
  if (Code == -1)
    return QStringLiteral("Unspecified");
  // Code 0 takes the first text, so Mounting(2) gives "Wall" and Mounting(4) "Back Boiler".
  // Mounting(5), or a code below -1, gives an empty text instead of reading outside the list.
  return Code >= 0 && Code < texts.size() ? texts[Code] : QString();
}

// The heat-pump tables show "n/a" for code -1.
QString HeatPumpCoded(int Code, std::initializer_list<const char *> Texts) {
  // This test has to come before the call, because Coded would turn -1 into "Unspecified". Codes
  // from 0 up, and those beyond the list, behave as in Coded.
  if (Code == -1)
    return QStringLiteral("n/a");
  return Coded(Code, Texts);
}

// In this and the following tables the position of a text is its code. A new text belongs at the
// end, as one inserted earlier would relabel the codes after it.
QString Mounting(int c) {
  return Coded(c, {"Undefined", "Floor", "Wall", "Floor or Wall", "Back Boiler"});
}
QString Exposure(int c) {
  return Coded(c, {"Undefined", "Indoor Only", "Outdoor"});
}
QString BoilerType(int c) {
  return Coded(c, {"Unknown", "Regular", "Combi", "CPSU"});
}
// The code is not a boolean: 0 is "Unknown", 1 is "No" and 2 is "Yes". A 0/1 flag passed here
// would read "Unknown" or "No", which is why the keep-hot timer and high heat retention are worded
// by their own tests.
QString NoYes(int c) {
  return Coded(c, {"Unknown", "No", "Yes"});
}
// Shared by the boiler, micro-cogeneration and heat-pump rows. The heat-pump row passes its code
// less one, so a change to this order moves the heat-pump flue texts too.
QString Flue(int c) {
  return Coded(c, {"Unknown", "Open", "Room-sealed", "Open or Room-sealed", "Open chimney"});
}
QString EfficiencyCategory(int c) {
  return Coded(c, {"Unknown", "SEDBUK", "Table 4b", "Estimated"});
}
QString TestGasForLPG(int c) {
  return Coded(c, {"Unknown", "LPG", "Natural Gas"});
}
QString BurnerControl(int c) {
  return Coded(c, {"Unknown", "on-off", "Variable"});
}
// Code 0 reads "n/a" here while -1 still reads "Unspecified", so the two stay distinguishable in
// the grid.
QString StoreType(int c) {
  return Coded(c, {"n/a", "Mainly primary ", "Mainly Secondary", "CPSU"});
}
// Code 1 means the loss was excluded and 2 that it was included, the same negative-first order as
// in NoYes.
QString StoreLossInTest(int c) {
  return Coded(c, {"Unknown", "Excluded", "Included"});
}
QString InsulationType(int c) {
  return Coded(c, {"Unknown", "rock wool", "PU foam", "glass wool", "Closes to rock wool",
                   "Closes to PU foam", "Closest to glass wool"});
}
// Used at the code itself: -1 has no text.
QString SeparateDHWTests(int c) {
  // Coded is bypassed because it would show "Unspecified" for -1. With the direct lookup, -1 and
  // codes above 3 both give an empty text, while code 0 gives "None or n/a".
  const QStringList texts = List({"None or n/a", "1 test, using schedule 2",
                                  "2 tests, using schedule 2", "2 tests, using schedules 2 & 1."});
  return c >= 0 && c < texts.size() ? texts[c] : QString();
}
// Unlike most of these tables, code 0 is a definite answer here, "None", and not an unknown; a
// missing value has to arrive as -1 to read "Unspecified".
QString KeepHotFacility(int c) {
  return Coded(c, {"None", "Gas/Oil", "Electricity", "Gas & Electricity"});
}

// Units are part of the pattern, and a doubled percent sign prints one: 88.5 with "%0.1f%%" reads
// "88.5%". There is no test for a missing value, so -1 with "%0.1f" shows as "-1.0"; use Given or
// OrNa where -1 means absent.
QString Real(const char *Pattern, double Value) {
  return Format(Pattern, Value);
}
// A value the line leaves out reads as -1: shown empty.
QString Given(const char *Pattern, double Value) {
  // The exact comparison works because -1 is represented exactly in a double. It matches the
  // stored marker itself, not a calculated value that merely comes close to -1.
  return Value == -1 ? QString() : Format(Pattern, Value);
}
// Prints the number as it stands, with no marker for a missing value: -1 appears as "-1".
QString Whole(int Value) {
  return Format("%d", Value);
}
// Differs from Given in showing "n/a" instead of an empty cell for -1, and in its fixed single
// decimal.
QString OrNa(double Value) {
  return Value == -1 ? QStringLiteral("n/a") : Format("%0.1f", Value);
}

// The SAP 10 fuel's name of the code, quietly (an unknown code has none).
QString FuelName(const TSap10FuelList *Fuels, int Code) {
  // The fuel list may be null, in which case the name is empty and the rest of the row is still
  // built. The search is linear and runs once per row; if two entries had the same code, the first
  // would win.
  if (Fuels)
    for (const auto &f : Fuels->Items())
      if (f->Code() == Code)
        return f->Name();
  return QString();
}

// Drops a text whose column lies beyond the row, so a row is never widened past its headings. A
// row of width 0, as for an unknown table, therefore stays empty. Negative columns are not tested;
// callers count up from 0, 7 or 25.
void Put(QStringList &Row, int Column, const QString &Text) {
  if (Column < Row.size())
    Row[Column] = Text;
}

QStringList GasOilRow(const TBoilerSap10 &b, const QString &Table, const TSap10FuelList *Fuels,
                      int Columns) {
  // Creates one empty text per column, so cells that nothing is written to stay blank. Columns 0
  // to 6 are left for SelectBoilerRowTexts to fill.
  QStringList r(Columns);
  // The type is held as text, so it is compared with "0" and "1" as strings. Anything else,
  // including an empty value, gives an empty cell.
  const QString subsidiary = b.SubsiduaryType == QLatin1String("0")   ? QStringLiteral("normal")
                             : b.SubsiduaryType == QLatin1String("1") ? "with integral PFGHRD"
                                                                      : QString();
  // The order is that of the "$105,211" headings from the winter efficiency on. Two values are
  // special: a negative FanAssist shows "n/a" where NoYes would give "Unspecified" for -1, and an
  // upper power of exactly 99 is a marker shown as ">70kW". An ordinary upper power of 24.5 reads
  // "24.50kW".
  const QStringList head = {Real("%0.1f%%", b.SAPWinterSeasonalEfficiency),
                            Real("%0.1f%%", b.SAPSummerSeasonalEfficiency),
                            b.Firstyear,
                            b.Lastyear,
                            FuelName(Fuels, b.Fuel),
                            Mounting(b.Mounting),
                            Exposure(b.Exposure),
                            BoilerType(b.Maintype),
                            subsidiary,
                            b.SubsiduaryTypeTable,
                            b.SubsiduaryTypeIndex,
                            NoYes(b.Condensing),
                            Flue(b.FlueType),
                            b.FanAssist < 0 ? QStringLiteral("n/a") : NoYes(b.FanAssist),
                            Real("%0.2fkW", b.OutputLo),
                            b.OutputHi == 99 ? QStringLiteral(">70kW")
                                             : Real("%0.2fkW", b.OutputHi),
                            b.Band,
                            b.BoilerClass};
  // The 18 texts go to columns 7 to 24, from the winter efficiency to the efficiency class. Adding
  // or removing one also shifts the start of the tail, which is written as 25 below.
  for (int i = 0; i < head.size(); ++i)
    Put(r, 7 + i, head[i]);
  if (Table == QLatin1String("$131,234"))
    return r;
  // Continues the "$105,211" headings from "Efficiency Category" to "DB Entry Date". Store
  // temperature and heat loss use OrNa, so -1 reads "n/a" there, while the neighbouring volumes
  // print their number as it is. The keep-hot timer is coded 0 for "No" and 1 for "Yes", so NoYes
  // cannot be used; any other value leaves the cell empty.
  const QStringList tail = {EfficiencyCategory(b.Category),
                            TestGasForLPG(b.TestGasForLPG),
                            Real("%0.0f", b.Equation),
                            Whole(b.Ignition),
                            BurnerControl(b.Burner),
                            Real("%0.1f", b.Elect1),
                            Real("%0.1f", b.Elect2),
                            StoreType(b.StoreType),
                            StoreLossInTest(b.LossInTest),
                            NoYes(b.SepStore),
                            Real("%0.3f", b.StoreVol),
                            Real("%0.3f", b.StoreSolarVol),
                            Real("%0.1f", b.InsThick),
                            InsulationType(b.InsType),
                            OrNa(b.Temp),
                            OrNa(b.StoreLoss),
                            SeparateDHWTests(b.SeparateDHWTests),
                            Real("%0.3f", b.RejectedEnergy_R1_inHWTest1),
                            Real("%0.3f", b.StorageLossFactor_F1),
                            Real("%0.3f", b.RejectedEnergy_R2_inHWTest2),
                            Real("%0.3f", b.StorageLossFactorF2),
                            Real("%0.3f", b.StorageLossFactorF3),
                            KeepHotFacility(b.KeepHot),
                            b.khTimer == 0   ? QStringLiteral("No")
                            : b.khTimer == 1 ? QStringLiteral("Yes")
                                             : QString(),
                            b.khPowerAsStr,
                            b.Updated};
  // The 26 texts fill columns 25 to 50, which is exactly the end of the 51 headings of "$105,211".
  for (int i = 0; i < tail.size(); ++i)
    Put(r, 25 + i, tail[i]);
  return r;
}

// Writes columns 7 to 20 in the order of the "$143,244" headings; the caller adds columns 0 to 6.
QStringList CogenRow(const TBoilerSap10 &b, const TSap10FuelList *Fuels, int Columns) {
  QStringList r(Columns);
  // The empty text in fourth place holds column 10, "Type". Without it "Condensing" and everything
  // after it would move one column to the left. The three service, store and circulator values are
  // shown as bare code numbers, not words.
  const QStringList texts = {b.Firstyear,
                             b.Lastyear,
                             FuelName(Fuels, b.Fuel),
                             QString(),
                             NoYes(b.Condensing),
                             Flue(b.FlueType),
                             Real("%0.3f", b.CogenPackagePowerBottom),
                             Real("%0.3f", b.CogenPackagePowerTop),
                             b.Band,
                             b.BoilerClass,
                             Whole(b.CogenDHWService),
                             Whole(b.CogenSeperateDHWStore),
                             Whole(b.CogenSeperateCirculator),
                             b.Updated};
  for (int i = 0; i < texts.size(); ++i)
    Put(r, 7 + i, texts[i]);
  return r;
}

// Fills the whole row from column 0 itself, because this table has the entry date in column 4,
// ahead of the model, and no "ID" column. The identification columns shared by the boiler layouts
// would not fit it.
QStringList StorageHeaterRow(const TBoilerSap10 &b, int Columns) {
  QStringList r(Columns);
  // The reference must stay first, since SelectedReference reads column 0. Capacity is printed
  // even when it is -1, whereas output power and boost output go through Given and are blank then.
  // High heat retention reads "Yes" for 1 and "No" for every other value, a missing one included.
  const QStringList texts = {Whole(b.Index),
                             Whole(b.ManuRef),
                             b.Manu,
                             b.Brand,
                             b.Updated,
                             b.Model,
                             b.Quaifier,
                             b.Firstyear,
                             b.Lastyear,
                             Real("%0.2f", b.StorageHeaters_StorageCapacity),
                             Given("%0.2f", b.StorageHeaters_OutputPower),
                             Given("%0.2f", b.StorageHeaters_BoostOutput),
                             Real("%0.0f", b.StorageHeaters_HeatRetention),
                             b.StorageHeaters_HighHeatRetention == 1 ? QStringLiteral("Yes")
                                                                     : QStringLiteral("No")};
  for (int i = 0; i < texts.size(); ++i)
    Put(r, i, texts[i]);
  return r;
}

} // namespace

// Besides naming the columns, the number of headings sets the width of the rows made by
// SelectBoilerRowTexts. The table is matched by its exact text. Headings and row texts are tied by
// position alone, so inserting, removing or moving a heading needs the same change in the function
// that builds the row.
QStringList SelectBoilerHeadings(const QString &Table) {
  if (Table == QLatin1String("$105,211"))
    return List({"Ref.",
                 "Manufacturer id",
                 "Manufacturer",
                 "Brand",
                 "Model",
                 "Qualifier",
                 "ID",
                 "SAP winter seasonal efficiency",
                 "SAP summer seasonal efficiency",
                 "1st Year Made",
                 "Final Year Made",
                 "Fuel",
                 "Mounting",
                 "Exposure",
                 "Type",
                 "Subsidiary type",
                 "Subsidiary type table",
                 "Subsidiary type index",
                 "Condensing",
                 "Flue",
                 "Fanned Flue",
                 "Lower Power",
                 "Upper Power",
                 "Efficiency Band",
                 "Efficiency Class",
                 "Efficiency Category",
                 "Test Gas for LPG",
                 "SAP Equation Used",
                 "Ignition",
                 "Burner Control",
                 "Electrical Power, Fired",
                 "Electrical Power, not Fired",
                 "Store Type",
                 "Store Loss in Test",
                 "Separate Store",
                 "Store Volume",
                 "Store solar volume",
                 "Store Insulation Thickness",
                 "Store Insulation Type",
                 "Store Temperature",
                 "Store Heat Loss",
                 "Separate DHW tests",
                 "Rejected energy r1 in HW test 1",
                 "Storage loss factor F1",
                 "Rejected energy r2 in HW test 2",
                 "Storage loss factor F2",
                 "Storage loss factor F3",
                 "\"Keep-hot\" Facility",
                 "\"Keep-hot\" Timer",
                 "\"Keep-hot\" Electric Heater",
                 "DB Entry Date"});
  if (Table == QLatin1String("$381,482"))
    return List({"Ref.",
                 "Manufacturer id",
                 "Manufacturer",
                 "Brand",
                 "Model",
                 "Qualifier",
                 "Seasonal heating efficiency",
                 "1st Year Made",
                 "Final Year Made",
                 "Fuel",
                 "Mounting",
                 "Condensing",
                 "Flue",
                 "Fanned Flue",
                 "Fan position",
                 "Flow direction",
                 "Output power (top of range)",
                 "Efficiency Class",
                 "Integral warm air distribution fan",
                 "Specific fan power",
                 "Water pump",
                 "Pump electricity",
                 "Hot water service",
                 "Store loss factor",
                 "Water heating efficiency",
                 "Separate DHW tests",
                 "Rejected energy r1 in HW test 1",
                 "Storage loss factor F1",
                 "Storage loss factor F2",
                 "Rejected energy r3",
                 "DB Entry Date"});
  // 14 headings in the order StorageHeaterRow writes them, with the entry date between brand and
  // model.
  if (Table == QLatin1String("$391,491"))
    return List({"Ref.", "Manufacturer id", "Manufacturer", "Brand", "DB entry date", "Model",
                 "Qualifier", "1st Year Made", "Final Year Made", "Storage capacity",
                 "Output power", "Boost output", "Heat retention", "High heat retention"});
  if (Table == QLatin1String("$122,225"))
    return List({"Ref.",
                 "Manufacturer id",
                 "Manufacturer",
                 "Brand",
                 "Model",
                 "Qualifier",
                 "ID",
                 "SAP Efficiency",
                 "1st Year Made",
                 "Final Year Made",
                 "Fuel",
                 "Type",
                 "Flue",
                 "Fanned Flue",
                 "Fuel feed",
                 "Lower Power",
                 "Upper Power",
                 "Power @ min burn rate",
                 "Efficiency Band",
                 "Efficiency Class",
                 "Efficiency Category",
                 "Measured fuel in @ full power",
                 "Measured heat to water @ full power",
                 "Measured heat to room @ full power",
                 "Measured fuel in @ part power",
                 "Measured heat to water @ part power",
                 "Measured heat to room @ part power",
                 "Ple test method",
                 "Burner Control",
                 "Electrical Power, Fired",
                 "Electrical Power, not Fired",
                 "Additional ventilation rate",
                 "DB Entry Date"});
  if (Table == QLatin1String("$131,234"))
    return List({"Ref.",
                 "Manufacturer id",
                 "Manufacturer",
                 "Brand",
                 "Model",
                 "Qualifier",
                 "ID",
                 "SAP Efficiency",
                 "1st Year Made",
                 "Final Year Made",
                 "Fuel",
                 "Type",
                 "Condensing",
                 "Flue",
                 "Fanned Flue",
                 "Lower Power",
                 "Upper Power",
                 "Case loss @ full output",
                 "Full output power",
                 "Efficiency Band",
                 "Efficiency Class",
                 "Annual Seasonal Efficiency",
                 "SAP Winter Seasonal Efficiency",
                 "SAP Summer Seasonal Efficiency",
                 "Water Heating Efficiency",
                 "SAP 2005 Seasonal Efficiency",
                 "Efficiency Category",
                 "Test Gas for LPG",
                 "SAP Equation Used",
                 "Ignition",
                 "Burner Control",
                 "Electrical Power, Fired",
                 "Electrical Power, not Fired",
                 "DB Entry Date"});
  if (Table == QLatin1String("$143,244") || Table == QLatin1String("$143,243"))
    return List({"Ref.",
                 "Manufacturer id",
                 "Manufacturer",
                 "Brand",
                 "Model",
                 "Qualifier",
                 "ID",
                 "1st Year Made",
                 "Final Year Made",
                 "Fuel",
                 "Type",
                 "Condensing",
                 "Flue",
                 "Cogen package power (bottom of range)",
                 "Cogen package power (top of range)",
                 "Efficiency Band",
                 "Efficiency Class",
                 "DHW service",
                 "Separate DHW store",
                 "Separate circulator",
                 "DB Entry Date"});
  if (Table == QLatin1String("$362,465")) {
    // These 37 fixed headings, columns 0 to 36, match the list that SelectHeatPumpRowTexts starts
    // from. That function does not consult the headings, so nothing cuts or pads a row if the two
    // get out of step.
    QStringList h = List({"Ref.",
                          "Manufacturer id",
                          "Manufacturer",
                          "Brand",
                          "DB Entry Date",
                          "Model",
                          "Qualifier",
                          "1st Year Made",
                          "Final Year Made",
                          "APM version number",
                          "Data quality",
                          "Fuel",
                          "Emitter type",
                          "Flue",
                          "Heat source",
                          "Service provision",
                          "HW vessel",
                          "Vessel volume",
                          "Vessel heat loss",
                          "Vessel heat exchanger",
                          "Energy efficiency class",
                          "Water heating efficiency (sch.2)",
                          "Net specific electricity consumed (sch.2)",
                          "Water heating efficiency (sch.3)",
                          "Net specific electricity consumed (sch.3)",
                          "Reversible",
                          "EER",
                          "Maximum output",
                          "Heating duration",
                          "MEV or MVHR product index",
                          "Compensator effect",
                          "Separate circulator",
                          "Number of air flow rates",
                          "Air flow rate 1",
                          "Air flow rate 2",
                          "Air flow rate 3",
                          "Number of plant size ratios"});
    // Adds four headings for each letter from A to G, 28 in all, giving 65 columns. Group A takes
    // columns 37 to 40, B 41 to 44, and G ends at 64 with "G: Running hours". The order of the
    // four names must follow the order of the values in PlantSizeData, which are placed by
    // position.
    for (char letter = 'A'; letter <= 'G'; ++letter)
      for (const char *name : {"Plant size ratio", "space heating efficiency",
                               "specific electricityconsumed (space heating)", "Running hours"})
        h << QStringLiteral("%1: %2").arg(QChar(letter)).arg(QString::fromLatin1(name));
    return h;
  }
  return {};
}

// Picks the row layout by table, then adds the identification columns that the boiler layouts have
// in common. Heat pumps have a record type of their own and go through SelectHeatPumpRowTexts.
QStringList SelectBoilerRowTexts(const TBoilerSap10 &b, const QString &Table,
                                 const TSap10FuelList *FuelList) {
  // The headings are built here just to be counted, once for each row. For a table without
  // headings the count is 0, Put then discards every text, and the result is an empty list.
  const int columns = int(SelectBoilerHeadings(Table).size());
  if (Table == QLatin1String("$391,491"))
    return StorageHeaterRow(b, columns);
  // This call creates the row at its full width, so it has to come before the loop below. The
  // layouts write from column 7 on and the loop writes 0 to 6, so neither overwrites the other.
  QStringList r = Table == QLatin1String("$143,244") ? CogenRow(b, FuelList, columns)
                                                     : GasOilRow(b, Table, FuelList, columns);
  // The record's index goes to column 0, "Ref.", where SelectedReference looks for the chosen
  // product. Storage heaters have returned by now, as their column 4 is the entry date and not the
  // model.
  const QStringList head = {Whole(b.Index), Whole(b.ManuRef), b.Manu, b.Brand,
                            b.Model,        b.Quaifier,       b.ID};
  for (int i = 0; i < head.size(); ++i)
    Put(r, i, head[i]);
  return r;
}

// Builds the row by appending, without Put or a column count, so the order below is all that ties
// a text to its heading. One text too many or too few would shift every later cell.
QStringList SelectHeatPumpRowTexts(const THeatPumpSAP10 &h, const TSap10FuelList *FuelList) {
  // Numbers inside the coded texts equal their codes: data quality 3 reads "3 MCS accredited
  // before 1 Nov 2009". The flue code is lowered by one for the shared table, so 2 reads "Open"
  // and 5 "Open chimney"; -1 is caught first, as it would otherwise become -2 and show nothing.
  // Reversible has 1 for "No" and 2 for "Yes", but the compensator effect has 1 for "yes" and 2
  // for "no".
  QStringList r = {
      Whole(h.Index), Whole(h.ManuRef), h.Manu, h.Brand, h.Updated, h.Model, h.Quaifier,
      h.Firstyear, h.Lastyear, h.APMVersionNumber,
      HeatPumpCoded(h.DataQuality,
                    {"undefined", "1 UKAS or equivalent", "2 MCS accredited on or after 1 Nov 2009",
                     "3 MCS accredited before 1 Nov 2009",
                     "4 Manufacturer test data via declaration – laboratory MCS011 "
                     "or equivalent approved",
                     "5 Heat Pump KEYMARK certificate submitted for all data within "
                     "application",
                     "6 Unknown"}),
      FuelName(FuelList, h.Fuel),
      HeatPumpCoded(h.EmitterType, {"undefined", "1 radiators", "2 fan coil units", "3 underfloor",
                                    "4 warm air", "5 ", "6 ", "7 "}),
      // The flue table read at the code itself: 0 "Unspecified", 1 "Unknown".
      h.FlueType == -1 ? QStringLiteral("n/a") : Flue(h.FlueType - 1),
      HeatPumpCoded(h.HeatSource, {"undefined", "1 ground", "2 water", "3 air", "4 exhaust air MEV",
                                   "5 exhaust air MVHR", "6 mixed exhaust air MEV and outside air",
                                   "7 ground water", "8 surface water", "9 solar assisted"}),
      HeatPumpCoded(h.ServiceProvision, {"0 unknown", "1 space and water heating all year",
                                         "2 space and water heating during heating season only",
                                         "3 space heating only", "4 water heating only."}),
      HeatPumpCoded(h.HWVessel, {"undefined", "1 integral", "2 separate and specified vessel",
                                 "3 separate but unspecified vessel", "4 none"}),
      Real("%0.3f", h.VesselVolume), Real("%0.3f", h.VesselHeatLoss),
      Real("%0.3f", h.VesselHeatExchangerArea), h.EnergyEfficiencyClass,
      Real("%0.3f", h.zWaterHeatingEfficiency_Schedule2),
      Real("%0.3f", h.NetSpecificElectricityConsumed_Schedule2),
      Real("%0.3f", h.WaterHeatingEfficiency_Schedule3),
      Real("%0.3f", h.NetSpecificElectricityConsumed_Schedule3),
      HeatPumpCoded(h.Reversible, {"Unknown", "No", "Yes"}), Real("%0.3f", h.EER),
      Real("%0.3f", h.MaximumOutput), h.FHeatingDuration, h.MEV_or_MVHR_ProductIndex,
      HeatPumpCoded(h.CompensatorEffect, {"unspecified", "yes", "no"}),
      HeatPumpCoded(h.SeparateCirculator, {"unknown", "1 within", "2 separate"}),
      Whole(h.NumberOfAirFlowRates), Real("%0.3f", h.Air_flow_rate_1),
      Real("%0.3f", h.Air_flow_rate_2), Real("%0.3f", h.Air_flow_rate_3),
      Whole(h.Number_of_plant_size_ratios)};
  // Splitting keeps empty parts, so a blank value between two commas still holds its place and
  // later values stay under their headings. An empty string splits into one empty part, which
  // leaves the whole group blank.
  const QStringList plant = h.PlantSizeData.split(u',');
  // 28 is seven ratios, A to G, times four values, and must agree with the loop that makes the
  // headings. Missing values are padded and surplus ones ignored: with 8 values, groups A and B
  // are filled and C to G stay blank. The values are shown as stored, without rounding, and the
  // number of ratios printed in column 36 plays no part here.
  for (int i = 0; i < 28; ++i)
    r << (i < plant.size() ? plant[i] : QString());
  return r;
}
