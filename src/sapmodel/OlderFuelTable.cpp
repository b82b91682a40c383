/*
 * Loads the two built-in fuel tables on first use and answers lookups by row, id, name and code
 * from them. The SAP 2005 to 2012 rows are checked and converted once, then indexed by id and by
 * name, so that most later questions need no search. Name lookups also share a few atomic row
 * hints, which speed up repeated names without affecting the answer. The loaded tables do not
 * change afterwards, so references to their rows stay valid while the program runs. The SAP 2001
 * list is held separately and searched by number or name.
 */
#include "OlderFuelTable.h"

#include "BuiltInTables.h"

#include <QHash>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// Fields of a row of OlderFuels.txt (see its heading), the source of every line in the last.
enum TFuelField {
  // The order is the column order of the text file, since each value is used as a column index. A
  // new column needs its entry at the same place, and FuelFieldCount must stay last because it is
  // passed to Read as the number of columns.
  FRow,
  FFuelID,
  FName,
  FCategory,
  FCode,
  FEnglishName,
  FWelshName,
  FScottishName,
  FXML2005,
  FXML2009,
  FCharge2005,
  FCharge2009,
  FCharge2012,
  FPrice980,
  FPrice981,
  FPrice2009,
  FPrice2012,
  FCO2_2005,
  FPE2005,
  FCO2_2009,
  FPE2009,
  FCO2_2012,
  FPE2012,
  FTable12Type,
  FTCERType,
  FCHPList,
  FCommunityList,
  FNormalList,
  FFuelGroup,
  FScottishTCERType,
  FSource,
  FuelFieldCount
};

std::array<V98FuelsRecord, V98FuelsRowCount> LoadTable() {
  const TBuiltInTable t =
      TBuiltInTable::Read(QStringLiteral("OlderFuels.txt"), FuelFieldCount, V98FuelsRowCount);
  std::array<V98FuelsRecord, V98FuelsRowCount> table{};
  for (int row = 0; row < V98FuelsRowCount; ++row) {
    // The row number in the file must equal its position, because other code addresses rows by
    // number, as V98FuelsRow does.
    if (t.Integer(row, FRow, 0, V98FuelsRowCount - 1) != row)
      t.Fault(row, QStringLiteral("row %1 out of order").arg(row));
    V98FuelsRecord &f = table[std::size_t(row)];
    // Category and code may be -1 as well as a real key; the other integer columns start at 0.
    f.Table191Cat = t.Integer(row, FCategory, -1, 99);
    f.Table191Fuel = t.Integer(row, FCode, -1, 999);
    const QString &welsh = t.Text(row, FWelshName);
    // Both names share one field: English "A" and Welsh "B" are stored as "A|B". Without a Welsh
    // name there is no bar.
    f.EWEPCFuelName = welsh.isEmpty() ? t.Text(row, FEnglishName)
                                      : t.Text(row, FEnglishName) + QLatin1Char('|') + welsh;
    f.ScotEPCFuelName = t.Text(row, FScottishName);
    f.FuelName = t.Text(row, FName);
    f.XMLHeatingFuelTypeCode = t.Integer(row, FXML2005, 0, 999);
    f.XMLHeatingFuelTypeCodeV99 = t.Integer(row, FXML2009, 0, 999);
    // The upper bound is also the last index of RowOfId, which BuildTable indexes with this id
    // without a check of its own. Raise both together.
    f.V98FuelID = V98FuelIDs(t.Integer(row, FFuelID, 0, id_HeatFromBoilersSpecialFuel_V98FuelID));
    f.AddStandingCharge = t.Real(row, FCharge2005);
    f.zAddStandingCharge99 = t.Real(row, FCharge2009);
    f.AddStandingCharge992 = t.Real(row, FCharge2012);
    f.V980UnitPrice = t.Real(row, FPrice980);
    f.V981UnitPrice = t.Real(row, FPrice981);
    f.zV99UnitPrice = t.Real(row, FPrice2009);
    f.V992UnitPrice = t.Real(row, FPrice2012);
    f.Emissions = t.Real(row, FCO2_2005);
    f.PrimaryEnergyFactor = t.Real(row, FPE2005);
    f.zEmissionsV99 = t.Real(row, FCO2_2009);
    f.zPrimaryEnergyFactorV99 = t.Real(row, FPE2009);
    f.EmissionsV992 = t.Real(row, FCO2_2012);
    f.PrimaryEnergyFactorV992 = t.Real(row, FPE2012);
    f.Table12Type = Table12V98Types(t.Integer(row, FTable12Type, 0, id_Table12V98Type_Community));
    f.TCERFuelFactorType =
        TCERFuelFactorTypes(t.Integer(row, FTCERType, 0, id_SolidMulti_fuel_TCERFuelFactorType));
    f.IncInCHPFuelCB = t.Flag(row, FCHPList);
    f.IncInCommPrimSpaceHeatingFuelCB = t.Flag(row, FCommunityList);
    f.IncInNormalPrimSpaceHeatingFuelCB = t.Flag(row, FNormalList);
    f.FuelGroup = FuelGroups(t.Integer(row, FFuelGroup, 0, id_HP));
    f.ScotishTCERFuelFactorType = ScotishTCERFuelFactorTypes(
        t.Integer(row, FScottishTCERType, 0, id_Scotish_Pack6_Solidfuel_TCERFuelFactorType));
    t.Source(row, FSource);
  }
  return table;
}

QString OnPeakToOffPeak(QString Name) {
  // The search is case-sensitive and only the first match changes; 7 is the length of "on-peak". A
  // name without it comes back as it was.
  const int at = int(Name.indexOf(QLatin1String("on-peak")));
  if (at >= 0)
    Name.replace(at, 7, QStringLiteral("off-peak"));
  return Name;
}

// The rows and, for each fuel id and each name, its first row from 1 (0 when none): the
// calculations look fuels up many times a run.
struct TFuelTable {
  std::array<V98FuelsRecord, V98FuelsRowCount> Rows;
  // One entry for each id from 0 to the special fuel's. Zero can mean "none" because row 0 is
  // never entered here.
  std::array<int, id_HeatFromBoilersSpecialFuel_V98FuelID + 1> RowOfId{};
  QHash<QString, int> RowOfName;
  // The row of the empty name, which a dwelling without a second fuel asks many times.
  int RowOfEmptyName = 0;
  // The id that a row's name gives with OffPeak.
  std::array<V98FuelIDs, V98FuelsRowCount> OffPeakIdOfRow{};
};

// The rows of the names last found, tried before the hash: a worksheet asks the same few names
// many times. A row is only a hint, taken when its name is the one asked, so a stale or racing
// hint costs a comparison and never gives another row.
constexpr std::size_t RecentNameCount = 4;
// Zero marks an unused hint. Relaxed ordering is enough, because a hint is only a row number that
// is checked against a table that no longer changes.
std::array<std::atomic<int>, RecentNameCount> RecentRows{};
std::atomic<unsigned> RecentNext{0};
// The row of the last name found, tried first.
std::atomic<int> LastRow{0};

// Compares exact UTF-16 text. Two strings that share their data, as copies of a QString do, are
// settled by the pointer without reading the characters.
bool SameText(const QString &A, const QString &B) {
  return A.size() == B.size() &&
         (A.constData() == B.constData() ||
          std::memcmp(A.constData(), B.constData(), std::size_t(A.size()) * sizeof(QChar)) == 0);
}

// First row 1..51 with exactly that name; 0 when none.
int RowOfName(const TFuelTable &Table, const QString &Name) {
  // Answered before the hints, so empty names neither search them nor push out a useful one.
  if (Name.isEmpty())
    return Table.RowOfEmptyName;
  // Rejects the 0 of an unused hint, then proves the hint by comparing the names.
  const auto holds = [&](int Row) {
    return Row > 0 && SameText(Table.Rows[std::size_t(Row)].FuelName, Name);
  };
  if (const int row = LastRow.load(std::memory_order_relaxed); holds(row))
    return row;
  for (const std::atomic<int> &recent : RecentRows)
    if (const int row = recent.load(std::memory_order_relaxed); holds(row)) {
      // A hit here only moves to the front; the four recent rows stay as they are, so no row is
      // entered twice by being found again.
      LastRow.store(row, std::memory_order_relaxed);
      return row;
    }
  // Names that are not found leave no hint and go to the hash each time.
  const int row = Table.RowOfName.value(Name, 0);
  if (row > 0) {
    // The slots are filled in turn: counts 0 to 3 use slots 0 to 3, and count 4 overwrites slot 0.
    // When the unsigned counter wraps, the turn goes on unbroken, because its range is a multiple
    // of 4.
    RecentRows[RecentNext.fetch_add(1, std::memory_order_relaxed) % RecentNameCount].store(
        row, std::memory_order_relaxed);
    LastRow.store(row, std::memory_order_relaxed);
  }
  return row;
}

V98FuelIDs IdOfName(const TFuelTable &Table, const QString &Name) {
  const int row = RowOfName(Table, Name);
  return row > 0 ? Table.Rows[std::size_t(row)].V98FuelID : id_UnidentifiedV98FuelID;
}

const TFuelTable &BuildTable() {
  // A local static is initialised once even when several threads arrive together; the others wait
  // for it. If loading throws, the next call tries again.
  static const TFuelTable table = [] {
    TFuelTable t{LoadTable(), {}, {}};
    // Goes from the last row to the first so that the lowest row is written last and wins. For an
    // id on rows 8 and 20, 20 is stored first and then replaced by 8.
    for (int row = V98FuelsRowCount - 1; row >= 1; --row) {
      const V98FuelsRecord &fuel = t.Rows[std::size_t(row)];
      t.RowOfId[std::size_t(fuel.V98FuelID)] = row;
      t.RowOfName.insert(fuel.FuelName, row);
    }
    // Must follow the loop that fills the hash and precede the next one, whose name lookups use it
    // for empty names.
    t.RowOfEmptyName = t.RowOfName.value(QString(), 0);
    // Needs the complete hash, as the off-peak partner may be on any row. The lookup is given t
    // itself: calling BuildTable here would re-enter the initialisation of its own static. Hints
    // left by these lookups remain valid, since they are row numbers.
    for (int row = 1; row < V98FuelsRowCount; ++row)
      t.OffPeakIdOfRow[std::size_t(row)] =
          IdOfName(t, OnPeakToOffPeak(t.Rows[std::size_t(row)].FuelName));
    return t;
  }();
  return table;
}

const V98FuelsRecord *FirstWithId(int FuelID) {
  const TFuelTable &table = BuildTable();
  // Ids come from callers as plain integers, so the range is checked before indexing. An id inside
  // the range that no row has also gives null.
  if (FuelID < 0 || FuelID >= int(table.RowOfId.size()))
    return nullptr;
  const int row = table.RowOfId[std::size_t(FuelID)];
  return row > 0 ? &table.Rows[std::size_t(row)] : nullptr;
}

bool IsSapFactorVersion(int SAPVersion) {
  return SAPVersion == 990 || SAPVersion == 992 || SAPVersion == 1000;
}

// The SAP 2001 fuel list and prices by fuel number 0 to 26 (Sap2001Fuels.txt).
struct TSap2001Fuel {
  QString Name; // empty for 0
  double StandingCharge = 0, UnitPrice = 0, StandingChargeJersey = 0, UnitPriceJersey = 0;
};

const std::array<TSap2001Fuel, Sap2001FuelCount + 1> &Sap2001Fuels() {
  static const std::array<TSap2001Fuel, Sap2001FuelCount + 1> fuels = [] {
    const TBuiltInTable t =
        TBuiltInTable::Read(QStringLiteral("Sap2001Fuels.txt"), 6, Sap2001FuelCount + 1);
    std::array<TSap2001Fuel, Sap2001FuelCount + 1> list{};
    for (int n = 0; n <= Sap2001FuelCount; ++n) {
      // The list is indexed by fuel number, so each line must stand at its own number.
      if (t.Integer(n, 0, 0, Sap2001FuelCount) != n)
        t.Fault(n, QStringLiteral("fuel number %1 out of order").arg(n));
      // True for a fault of either kind: a name on number 0, or no name on a later number.
      if (t.Text(n, 1).isEmpty() != (n == 0))
        t.Fault(n, QStringLiteral("only fuel number 0 has no name"));
      // Columns 1 to 5 go into the members in the order they are declared, so reordering
      // TSap2001Fuel would mix up charges and prices.
      list[std::size_t(n)] = {t.Text(n, 1), t.Real(n, 2), t.Real(n, 3), t.Real(n, 4), t.Real(n, 5)};
    }
    return list;
  }();
  return fuels;
}

// Hot-water-only boiler fuel index 0..11 to fuel id.
constexpr int HotWaterOnlyBoilerV98[12] = {1, 6, 13, 14, 15, 16, 17, 18, 19, 20, 3, 4};
// Holds each id once, which lets V98FuelIDToHotWaterOnlyBoilerFuel invert it without ambiguity:
// index 1 gives id 4, and id 4 gives back index 1.
constexpr int HotWaterOnlyBoilerV99[12] = {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 2, 3};

} // namespace

const std::array<V98FuelsRecord, V98FuelsRowCount> &V98FuelsTable() {
  return BuildTable().Rows;
}

const V98FuelsRecord &V98FuelsRow(int Row) {
  if (Row < 0 || Row >= V98FuelsRowCount)
    throw std::out_of_range("Range check error (fuel table row " + std::to_string(Row) + ")");
  return V98FuelsTable()[Row];
}

V98FuelIDs GetV98FuelIDByName(const QString &FuelName, bool OffPeak) {
  const TFuelTable &table = BuildTable();
  // The length is compared first so that other names are mostly dismissed without a text
  // comparison.
  const bool isDefault = FuelName.size() == 7 && FuelName == QLatin1String("Default");
  const QString standard = isDefault ? QStringLiteral("Standard tariff") : QString();
  // Binds to one of two existing strings and copies neither; the string made for "Default" must
  // therefore live as long as this reference.
  const QString &name = isDefault ? standard : FuelName;
  // a name of the table: its own id, or the one its off-peak name gives, both known
  const int row = RowOfName(table, name);
  // With OffPeak, a name that has no "on-peak" in it still gives the id of its own name, because
  // its off-peak form is the same text.
  if (row > 0)
    return OffPeak ? table.OffPeakIdOfRow[std::size_t(row)]
                   : table.Rows[std::size_t(row)].V98FuelID;
  // a name without text has no on-peak part to turn into its off-peak name
  return OffPeak && !name.isEmpty() ? IdOfName(table, OnPeakToOffPeak(name))
                                    : id_UnidentifiedV98FuelID;
}

V98FuelsRecord GetV98FuelsRecord(int FuelID) {
  return V98FuelsRecordOfId(FuelID);
}

// Never fails: an unknown id gives the empty row 0, so a caller that must tell the two apart has
// to check the id of the result.
const V98FuelsRecord &V98FuelsRecordOfId(int FuelID) {
  const V98FuelsRecord *row = FirstWithId(FuelID);
  return row ? *row : V98FuelsTable()[0];
}

V98FuelsRecord GetV98FuelsRecordByXMLCode(int Code) {
  const auto &table = V98FuelsTable();
  for (int row = 1; row < V98FuelsRowCount; ++row)
    if (table[row].XMLHeatingFuelTypeCodeV99 == Code)
      return table[row];
  return table[0];
}

QString GetV98FuelName(int FuelID) {
  // Unlike the searches from row 1, this one includes row 0, so that row's own id gives that row's
  // name.
  for (const V98FuelsRecord &row : V98FuelsTable())
    if (int(row.V98FuelID) == FuelID)
      return row.FuelName;
  return QString();
}

QString GetV98FuelNameByTable191Fuel(int Code) {
  QString name;
  const auto &table = V98FuelsTable();
  // Does not stop at a match, so a later row with the same code replaces the earlier name.
  for (int row = 1; row < V98FuelsRowCount; ++row)
    if (table[row].Table191Fuel == Code)
      name = table[row].FuelName;
  return name;
}

int GetOffPeakFuelID(int FuelID) {
  switch (FuelID) {
  case 22:
    return 23;
  case 24:
    return 25;
  case 49:
    return 50;
  default:
    return FuelID;
  }
}

double GetFuelEmissionFactorByVersion(int FuelID, int SAPVersion, double Given) {
  // The version is tested before the special fuel, so at version 980 even fuel 52 gives 0 and not
  // the Given value.
  if (!IsSapFactorVersion(SAPVersion))
    return 0;
  if (FuelID == id_HeatFromBoilersSpecialFuel_V98FuelID)
    return Given;
  const V98FuelsRecord *row = FirstWithId(FuelID); // no copy: asked many times a run
  // An id without a row takes the factor of row 0.
  const V98FuelsRecord &fuel = row ? *row : V98FuelsTable()[0];
  return SAPVersion == 990 ? fuel.zEmissionsV99 : fuel.EmissionsV992;
}

double GetFuelPrimaryEnergyFactorByVersion(int FuelID, int SAPVersion, double Given) {
  // Same order of tests as for the emission factor; keep the two alike so that both factors of a
  // fuel come from the same column set.
  if (!IsSapFactorVersion(SAPVersion))
    return 0;
  if (FuelID == id_HeatFromBoilersSpecialFuel_V98FuelID)
    return Given;
  const V98FuelsRecord *row = FirstWithId(FuelID); // no copy: asked many times a run
  const V98FuelsRecord &fuel = row ? *row : V98FuelsTable()[0];
  return SAPVersion == 990 ? fuel.zPrimaryEnergyFactorV99 : fuel.PrimaryEnergyFactorV992;
}

double GetElectricityEmissionFactorV98() {
  return GetV98FuelsRecord(id_ElectricityDisplacedFromGrid_V98FuelID).Emissions;
}

double GetElectricityPrimaryEnergyFactorV98() {
  return GetV98FuelsRecord(id_ElectricityDisplacedFromGrid_V98FuelID).PrimaryEnergyFactor;
}

bool IsLowCarbonFuelCode(int Code) {
  // Contains all the biofuel codes (43, 71, 76). Of the renewable heat codes it contains 42 to 44
  // but not 55.
  return (Code >= 20 && Code <= 23) || (Code >= 42 && Code <= 46) || (Code >= 71 && Code <= 73) ||
         Code == 76;
}

bool IsBiofuelCode(int Code) {
  return Code == 43 || Code == 71 || Code == 76;
}

bool IsRenewableHeatFuelCode(int Code) {
  return Code == 42 || Code == 43 || Code == 44 || Code == 55;
}

int InstHotWaterFuelToFuelNumber(int Fuel) {
  switch (Fuel) {
  case id_MainsGasInstHotWaterFuel:
    return 1;
  case id_LPGInstHotWaterFuel:
    return 2;
  case id_PropaneInstHotWaterFuel:
    return 3;
  case id_StdTarrifElecInstHotWaterFuel:
    return 12;
  default:
    // An unknown heater fuel is -1 here but 0 in InstHotWaterFuelToV98FuelID, so the two results
    // need different tests.
    return -1;
  }
}

int InstHotWaterFuelToV98FuelID(int Fuel, int TariffFuelID, int StandardTariffFuelID) {
  switch (Fuel) {
  case id_MainsGasInstHotWaterFuel:
    return id_GasMains_V98FuelID;
  case id_LPGInstHotWaterFuel:
    return id_BulkLPGPropaneOrButane_V98FuelID;
  case id_PropaneInstHotWaterFuel:
    return id_BottledGasPropane_V98FuelID;
  case id_StdTarrifElecInstHotWaterFuel:
    // Only electricity depends on the tariff: when both ids are equal the result is the standard
    // tariff's own id, otherwise the tariff's id passes through unchanged.
    return TariffFuelID == StandardTariffFuelID ? int(id_StandardTarriff_V98FuelID) : TariffFuelID;
  default:
    return id_UnidentifiedV98FuelID;
  }
}

int HotWaterOnlyBoilerFuelToV98FuelID(int Index) {
  return Index >= 0 && Index < 12 ? HotWaterOnlyBoilerV98[Index] : 0;
}

int HotWaterOnlyBoilerFuelToV99FuelID(int Index) {
  return Index >= 0 && Index < 12 ? HotWaterOnlyBoilerV99[Index] : 0;
}

int V98FuelIDToHotWaterOnlyBoilerFuel(int FuelID, int Default) {
  // Searches the SAP 2009/2012 list only; ids made from the SAP 2005 list would give other
  // indexes. Id 13, for instance, is index 2 there but gives Default here.
  for (int index = 0; index < 12; ++index)
    if (HotWaterOnlyBoilerV99[index] == FuelID)
      return index;
  return Default;
}

QString GetOldFuelName(int FuelNumber) {
  if (FuelNumber < 1 || FuelNumber > Sap2001FuelCount)
    return QString();
  return Sap2001Fuels()[std::size_t(FuelNumber)].Name;
}

int GetFuelNumberByName(const QString &FuelName, bool OffPeak) {
  // The name is changed before the search and the original is not tried afterwards, so an on-peak
  // name without an off-peak entry gives 0.
  const QString name = OffPeak ? OnPeakToOffPeak(FuelName) : FuelName;
  for (int n = 1; n <= Sap2001FuelCount; ++n)
    if (name == Sap2001Fuels()[std::size_t(n)].Name)
      return n;
  return 0;
}

double GetOldFuelStandingCharge(int FuelNumber, Countries Country) {
  // Number 0 is accepted here, unlike in GetOldFuelName, and gives the charge stored on the
  // unnamed first line.
  if (FuelNumber < 0 || FuelNumber > Sap2001FuelCount)
    return 0;
  const TSap2001Fuel &fuel = Sap2001Fuels()[std::size_t(FuelNumber)];
  return Country == id_Jersey ? fuel.StandingChargeJersey : fuel.StandingCharge;
}

double GetOldFuelUnitPrice(int FuelNumber, Countries Country) {
  if (FuelNumber < 0 || FuelNumber > Sap2001FuelCount)
    return 0;
  const TSap2001Fuel &fuel = Sap2001Fuels()[std::size_t(FuelNumber)];
  return Country == id_Jersey ? fuel.UnitPriceJersey : fuel.UnitPrice;
}
