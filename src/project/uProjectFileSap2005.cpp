// The SAP 2005 / SAP 2009-2012 dwelling record of the project file, the blocks of the numbered
// input store of a SAP 2009/2012 dwelling and the steps that follow them.

#include "OlderProductRecords.h"
#include "Sap10ProductRecords.h"
#include "Sap_VarFields.h"
#include "Sap_VarLookups.h"
#include "WWHR.h"
#include "common.h"
#include "uBoiler2009.h"
#include "uBoilerMakerRecord.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uMVHRDuctRecord.h"
#include "uProjectFileOlder.h"
#include "uProjectFileRows.h"
#include "uQelSingle.h"
#include "uThermalBridgeJunctions.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

using namespace filerows;
using D = TSAP_V98_Dwelling;
using TSap2005Line = TFileLine<D>;

// ---- Where the fields are: the dwelling, its TSAP_Data and its TSAP_V9x_Data ----

template <auto M> auto *Own(D &d) {
  // For members of the dwelling itself and of its TBuilding base. Data and V9x below do the same
  // for the two objects the dwelling hands out.
  return &(d.*M);
}
template <auto M> auto *Data(D &d) {
  // The TSAP_Data object is fetched from the dwelling on each call, so a row holds no pointer to a
  // particular dwelling and the table can be constexpr.
  return &(d.GetSAP_Data()->*M);
}
template <auto M> auto *V9x(D &d) {
  return &(d.GetSAP_V9x_Data()->*M);
}

// Finds the value type a setter takes, with const and reference removed: a setter taking const
// QString & gives QString. Only setters that return void and take one argument match; with another
// shape the row does not compile.
template <class F> struct TArgOf;
template <class R, class A> struct TArgOf<void (R::*)(A)> { using Type = std::remove_cvref_t<A>; };

// Fields behind a getter and a setter.
template <auto G> auto DataGet(D &d) {
  return (d.GetSAP_Data()->*G)();
}
// The parameter is a plain value type taken from the setter through TArgOf, so the type read from
// the file follows the setter's declaration.
template <auto S> void DataSet(D &d, typename TArgOf<decltype(S)>::Type v) {
  (d.GetSAP_Data()->*S)(v);
}
// Turns the getter's result into a plain value, so a getter that returns a const reference gives
// the row a copy to write.
template <auto G> auto V9xGet(D &d) {
  return std::remove_cvref_t<decltype((d.GetSAP_V9x_Data()->*G)())>((d.GetSAP_V9x_Data()->*G)());
}
template <auto S> void V9xSet(D &d, typename TArgOf<decltype(S)>::Type v) {
  (d.GetSAP_V9x_Data()->*S)(v);
}

// The three row makers below differ only in the object that holds the member. The from argument is
// the first file version that has the line; 0 means that no version check is needed.
template <auto M> constexpr TSap2005Line DwellingLine(const char *name, int from = 0) {
  return Line<&Own<M>>(name, from);
}
template <auto M> constexpr TSap2005Line DataLine(const char *name, int from = 0) {
  return Line<&Data<M>>(name, from);
}
template <auto M> constexpr TSap2005Line V9xLine(const char *name, int from = 0) {
  return Line<&V9x<M>>(name, from);
}

// Getter and setter pairs that a member pointer cannot express; the first of a pair serves as the
// row's Source and the second as its Target.
QString HouseTypeOf(D &d) {
  return d.HouseType();
}
void SetHouseTypeOf(D &d, QString v) {
  d.SetHouseType(v);
}
QString DisclosureOf(D &d) {
  return d.ProjectAssessorCompanyRelatedPartDisclosure();
}
void SetDisclosureOf(D &d, QString v) {
  d.SetProjectAssessorCompanyRelatedPartDisclosure(v);
}
Orientations FacesOf(D &d) {
  return d.GetBuildingFaces();
}
void SetFacesOf(D &d, Orientations v) {
  d.SetBuildingFaces(v);
}
// Stored negated.
bool SecondHeatingNotManuSEDBUK(D &d) {
  return !d.GetSAP_Data()->SecondHeatingUseManuSEDBUK;
}
// The reader's half of the negation: a true field goes out as false, and that false comes back as
// true. Changing only one of the two functions would flip the setting on each save and load.
void SetSecondHeatingNotManuSEDBUK(D &d, bool v) {
  d.GetSAP_Data()->SecondHeatingUseManuSEDBUK = !v;
}

// ---- Groups ----

void WriteProjectTexts(const TSap2005Line &, TFileOut &out, D &d) {
  // Twelve lines, a client text and a project text in turn for indexes 0 to 5. The reader depends
  // on this interleaving.
  for (int i = 0; i < 6; ++i) {
    out.W.Text(d.BuildingClient[size_t(i)]);
    out.W.Text(d.BuildingProjectStrs[size_t(i)]);
  }
}
void ReadProjectTexts(const TSap2005Line &, TFileIn &in, D &d) {
  for (int i = 0; i < 6; ++i) {
    d.BuildingClient[size_t(i)] = in.R.T();
    d.BuildingProjectStrs[size_t(i)] = in.R.T();
  }
}

// Stands after the row of BuildingDescription so that the callback gets the text just read. It
// takes no line, and does nothing without a callback.
void ShowProgress(const TSap2005Line &, TFileIn &in, D &d) {
  if (in.Older && in.Older->Progress)
    in.Older->Progress(d.BuildingDescription);
}

// Twenty-one reals: area, height and volume for each of storeys 1 to 7. Element 0 of the arrays is
// not stored.
void WriteStoreys(const TSap2005Line &, TFileOut &out, D &d) {
  const TSAP_Data &s = *d.GetSAP_Data();
  for (int i = 1; i <= 7; ++i) {
    out.W.Real(s.zFloorAreaV98[i]);
    out.W.Real(s.zRoomHeightV98[i]);
    out.W.Real(s.zVolumeV98[i]);
  }
}
// Used for files of version 11 and later; for earlier ones the group's absent routine,
// ReadOldStoreys, takes the place of this one.
void ReadStoreys(const TSap2005Line &, TFileIn &in, D &d) {
  TSAP_Data &s = *d.GetSAP_Data();
  for (int i = 1; i <= 7; ++i) {
    s.zFloorAreaV98[i] = in.R.D();
    s.zRoomHeightV98[i] = in.R.D();
    s.zVolumeV98[i] = in.R.D();
  }
}
// Before version 11 only storeys 2, 5, 6 and 7 were stored.
void ReadOldStoreys(const TSap2005Line &, TFileIn &in, D &d) {
  // Although it is the group's absent routine, it does consume lines: twelve reals, where the
  // newer layout has twenty-one.
  TSAP_Data &s = *d.GetSAP_Data();
  // All seven storeys are cleared first, so that 1, 3 and 4, which such a file does not hold, end
  // as 0 and keep nothing from before.
  for (int i = 1; i <= 7; ++i)
    s.zFloorAreaV98[i] = s.zRoomHeightV98[i] = s.zVolumeV98[i] = 0;
  // The list gives the order in the file as well as the storeys: the first three reals belong to
  // storey 2 and the last three to storey 7.
  for (int i : {2, 5, 6, 7}) {
    s.zFloorAreaV98[i] = in.R.D();
    s.zRoomHeightV98[i] = in.R.D();
    s.zVolumeV98[i] = in.R.D();
  }
}

// The true here and in ReadElements must agree; the SAP 2001 record uses false for both.
void WriteElements(const TSap2005Line &, TFileOut &out, D &d) {
  WriteElementCollection(out.W, *d.GetElementCollection(), true);
}
// Uses ElementAreasAreGross, which a row near the top of the table has already read, and the file
// version from TFileIn.
void ReadElements(const TSap2005Line &, TFileIn &in, D &d) {
  ReadElementCollection(in.R, in.Version, *d.GetElementCollection(), true, d.ElementAreasAreGross);
}

// "(including combis)" after the first character and the character after it go; a combi
// hot-water source puts "combi " in their place.
void CorrectPrimeTypeName(const TSap2005Line &, TFileIn &, D &d) {
  // Runs after the rows of PrimeTypeName and HotWaterSource and changes the name in memory, so the
  // next save stores the corrected text.
  TSAP_V9x_Data &x = *d.GetSAP_V9x_Data();
  QString name = x.PrimeTypeName();
  const qsizetype at = name.indexOf(QLatin1String("(including combis)"));
  // Covers both a name without the phrase and one that begins with it; either is left unchanged.
  if (at <= 0)
    return;
  // The phrase has 18 characters and one more goes with it, normally the space behind it. "Gas
  // boiler (including combis) 1998" has it at 11, loses 19 characters and becomes "Gas boiler
  // 1998".
  name.remove(at, qsizetype(sizeof("(including combis)") - 1) + 1);
  // The text goes in at the same position, so the example above becomes "Gas boiler combi 1998"
  // for a combi hot-water source.
  if (x.HotWaterSource == id_HotWaterCombiBoiler)
    name.insert(at, QLatin1String("combi "));
  x.SetPrimeTypeName(name);
}

// Replaces the first occurrence only, in whatever case it is written, and always with lower-case
// "tariff". A name without it is returned unchanged.
QString TariffCorrected(QString name) {
  const qsizetype at = name.indexOf(QLatin1String("TARRIFF"), 0, Qt::CaseInsensitive);
  if (at >= 0)
    name.replace(at, 7, QLatin1String("tariff"));
  return name;
}
// The main fuel name is private to its getter and setter, while the second fuel name below is a
// plain field; both get the same correction.
void CorrectPrimeFuelName(const TSap2005Line &, TFileIn &, D &d) {
  TSAP_V9x_Data &x = *d.GetSAP_V9x_Data();
  x.SetPrimeFuelName(TariffCorrected(x.PrimeFuelName()));
}
void CorrectSecondFuelName(const TSap2005Line &, TFileIn &, D &d) {
  TSAP_V9x_Data &x = *d.GetSAP_V9x_Data();
  x.SecondFuelName = TariffCorrected(x.SecondFuelName);
}

// The SAP 2005 boiler and its maker, which the record has always been written with; records
// written without them go on with TotalExposedSurfaceArea, a real, where the boiler line
// stands.
void WriteSap2005Boiler(const TSap2005Line &, TFileOut &out, D &d) {
  // Three lines are written even when there is no boiler or maker, with empty texts in their
  // place. TableStr goes along because the reader needs it to rebuild the boiler.
  out.W.Text(d.Boiler ? d.Boiler->OriginalStr : QString());
  out.W.Text(d.Boiler ? d.Boiler->TableStr : QString());
  out.W.Text(d.BoilerMaker ? d.BoilerMaker->OriginalStr : QString());
}
// Product classes that refuse a line raise; the record then cannot be read.
template <class F> auto MadeProduct(F make, const char *what) {
  // Runs make and passes its result on, whatever its type. A std::exception becomes an
  // EOlderRecordError whose text begins with the given name, as in "Boiler: ...", so the caller
  // sees one kind of error for a record that cannot be read.
  try {
    return make();
  } catch (const std::exception &e) {
    throw EOlderRecordError(ioInvalidNumeric, Format("%s: %s", QString::fromLatin1(what),
                                                     QString::fromLocal8Bit(e.what())));
  }
}
void ReadSap2005Boiler(const TSap2005Line &, TFileIn &in, D &d) {
  // Only looks ahead. When the next line is a real it is left for the TotalExposedSurfaceArea row,
  // and the dwelling's Boiler and BoilerMaker stay as they were.
  if (in.R.R.NextLineIsReal())
    return;
  // The three lines are taken together before anything is built, in the order in which
  // WriteSap2005Boiler puts them out.
  const QString line = in.R.T();
  const QString table = in.R.T();
  const QString maker = in.R.T();
  d.Boiler = MadeProduct([&] { return RebuiltProductRecord<TBoiler2005>(table, line); }, "Boiler");
  // Kept beside the product so that WriteSap2005Boiler has the table text to write again.
  d.Boiler->TableStr = table;
  d.BoilerMaker = MadeProduct(
      [&] { return RebuiltProductRecord<TBoilerMaker2005>(QString(), maker); }, "BoilerMaker");
}

// Thirty-two reals in pairs, transmittance before length. The arrays count from 0 here, so the
// row's "1 to 16" are indexes 0 to 15.
void WriteBridges(const TSap2005Line &, TFileOut &out, D &d) {
  const TSAP_Data &s = *d.GetSAP_Data();
  for (size_t i = 0; i < 16; ++i) {
    out.W.Real(s.LinearThermalTransmittance[i]);
    out.W.Real(s.TheralBridegLength[i]);
  }
}
// Runs for files of version 13 and later; the group has no absent routine, so an older file leaves
// both arrays as they are.
void ReadBridges(const TSap2005Line &, TFileIn &in, D &d) {
  TSAP_Data &s = *d.GetSAP_Data();
  for (size_t i = 0; i < 16; ++i) {
    s.LinearThermalTransmittance[i] = in.R.D();
    s.TheralBridegLength[i] = in.R.D();
  }
}

// Written day first whatever the locale, which is the form the reader converts.
void WriteApplicationDate(const TSap2005Line &, TFileOut &out, D &d) {
  out.W.Text(DateToStr(d.GetSAP_Data()->ApplicationDate));
}
void ReadApplicationDate(const TSap2005Line &, TFileIn &in, D &d) {
  QString text = in.R.T();
  TDateTime value = 0;
  // Dates written with dashes are accepted too: 01-02-2010 is converted as 01/02/2010.
  text.replace(QLatin1Char('-'), QLatin1Char('/'));
  // An empty or unreadable date becomes the moment of reading, so such a record gets a different
  // date each time it is loaded until it is saved.
  if (text.isEmpty() || !TryStrToDateTime(text, value))
    value = Now();
  d.GetSAP_Data()->ApplicationDate = value;
}

// All twelve values share one line, each closed by a bar: six fan powers with three decimals, then
// six counts. A power of 0.12345 is stored as 0.123, so more precise values do not survive a save.
void WriteExtractFans(const TSap2005Line &, TFileOut &out, D &d) {
  const TSAP_Data &s = *d.GetSAP_Data();
  out.W.Text(Format("%0.3f|%0.3f|%0.3f|%0.3f|%0.3f|%0.3f|%d|%d|%d|%d|%d|%d|", s.Kit_Room_SPF,
                    s.Kit_Duct_SPF, s.Kit_Wall_SPF, s.Other_Room_SPF, s.Other_Duct_SPF,
                    s.Other_Wall_SPF, s.Kit_Room_Num, s.Kit_Duct_Num, s.Kit_Wall_Num,
                    s.Other_Room_Num, s.Other_Duct_Num, s.Other_Wall_Num));
}
void ReadExtractFans(const TSap2005Line &, TFileIn &in, D &d) {
  TSAP_Data &s = *d.GetSAP_Data();
  QString text = in.R.T();
  // Each call takes the next field off the front of text, so the order of these lists is the order
  // in the line. It must match the argument order in WriteExtractFans, powers before counts.
  for (double *x : {&s.Kit_Room_SPF, &s.Kit_Duct_SPF, &s.Kit_Wall_SPF, &s.Other_Room_SPF,
                    &s.Other_Duct_SPF, &s.Other_Wall_SPF})
    *x = TakeFloatField(text, QLatin1Char('|'), false);
  for (std::int32_t *n : {&s.Kit_Room_Num, &s.Kit_Duct_Num, &s.Kit_Wall_Num, &s.Other_Room_Num,
                          &s.Other_Duct_Num, &s.Other_Wall_Num})
    *n = TakeIntField(text, QLatin1Char('|'), false);
}

// A text of spaces counts as empty. The default comes from the program's settings at the time of
// reading, and the next save then stores it in the record.
void DefaultDisclosure(const TSap2005Line &, TFileIn &, D &d) {
  if (d.ProjectAssessorCompanyRelatedPartDisclosure().trimmed().isEmpty())
    d.SetProjectAssessorCompanyRelatedPartDisclosure(
        QelSettings().Assessor.DefaultAssessorCompanyRelatedPartDisclosure);
}

// 0 and negative values become 2; 1 and anything above stay. The step follows the field's row
// directly and takes no line.
void CorrectCollectorDataSource(const TSap2005Line &, TFileIn &, D &d) {
  if (d.GetSAP_Data()->Solar_Panel_Collector_Data_Source < 1)
    d.GetSAP_Data()->Solar_Panel_Collector_Data_Source = 2;
}

// Three lines in the order maker, central, decentral, with an empty text for a product that is not
// there. ReadVentilationProducts relies on all three being present.
void WriteVentilationProducts(const TSap2005Line &, TFileOut &out, D &d) {
  const TSAP_Data &s = *d.GetSAP_Data();
  out.W.Text(s.MechVentMaker ? s.MechVentMaker->OriginalStr : QString());
  out.W.Text(s.CentralMEV_MVHR ? s.CentralMEV_MVHR->OriginalStr : QString());
  out.W.Text(s.DeCentralMEV ? s.DeCentralMEV->OriginalStr : QString());
}
// Built from the lines always, an empty line included.
void ReadVentilationProducts(const TSap2005Line &, TFileIn &in, D &d) {
  TSAP_Data &s = *d.GetSAP_Data();
  // The initialisers of one declaration run from left to right, so the three lines are taken in
  // file order.
  const QString maker = in.R.T(), central = in.R.T(), decentral = in.R.T();
  // These fields are owning raw pointers. Each new product is built before the old one is deleted,
  // so when a constructor throws, the field still points to a live object. Deleting first would
  // leave a dangling pointer behind the error.
  auto *newMaker = MadeProduct([&] { return new TBoilerMaker2005(maker); }, "MechVentMaker");
  delete s.MechVentMaker;
  s.MechVentMaker = newMaker;
  auto *newCentral = MadeProduct(
      [&] { return new TCentralMEV_MVHR(QStringLiteral("$321,421"), central); }, "CentralMEV_MVHR");
  delete s.CentralMEV_MVHR;
  s.CentralMEV_MVHR = newCentral;
  // If this one fails, the maker and the central unit have already been replaced; the group is not
  // undone as a whole.
  auto *newDecentral = MadeProduct([&] { return new TDeCentralMEV(decentral); }, "DeCentralMEV");
  delete s.DeCentralMEV;
  s.DeCentralMEV = newDecentral;
}

// 0 and negative values become 1. The field's row and this step both start at version 24.
void CorrectXMLSAPDataType(const TSap2005Line &, TFileIn &, D &d) {
  if (d.XMLSAPDataTypeInt < 1)
    d.XMLSAPDataTypeInt = 1;
}

// Has to follow the rows of EnterThermalBridgingYvalue, ThermalBridgingYvalue and
// AllDetailsAreRobust, since it depends on all three.
void DefaultYvalue(const TSap2005Line &, TFileIn &, D &d) {
  TSAP_Data &s = *d.GetSAP_Data();
  // Only a 0 that the user did not enter is filled in: 0.08 when the details are robust, 0.15
  // otherwise. With EnterThermalBridgingYvalue set, an entered 0 stays 0.
  if (!s.EnterThermalBridgingYvalue && s.ThermalBridgingYvalue == 0)
    s.ThermalBridgingYvalue = s.AllDetailsAreRobust == id_AllDetailsAreRobust ? 0.08 : 0.15;
}

// A cylinder outside the dwelling holds no volume of the dwelling's.
void CommunityHotWaterTank(const TSap2005Line &, TFileIn &, D &d) {
  // The step has no starting version, so it runs for files of any version, after the rows of the
  // hot-water source, the tank volume and the two cylinder flags.
  TSAP_Data &s = *d.GetSAP_Data();
  if (d.GetSAP_V9x_Data()->HotWaterSource != id_HotWaterCommunityDHWOnly)
    return;
  // Two fields say where the cylinder is, and the class of the dwelling decides which one counts:
  // a TSAP_V99_Dwelling uses the first, any other the DHWOnly one.
  const bool inDwelling = dynamic_cast<TSAP_V99_Dwelling *>(&d)
                              ? s.ComunityHeatHotWaterCylInHousez
                              : s.DHWOnlyComunityHeatHotWaterCylInHousez;
  if (!inDwelling)
    s.TankVolumeRealUserEntered = 0;
}

// ---- The numbered input store (SAP 2009/2012 dwellings) ----

template <class V, class Put>
void WriteBlock(TProjectLineWriter &w, const char *name, const std::vector<V> &values, Put put) {
  // A block is a title line, the number of entries, one line for each entry and a closing line, so
  // three reals take six lines. The put argument decides how an entry is written.
  w.Text(QStringLiteral("Size %1").arg(QLatin1String(name)));
  w.Int(qsizetype(values.size()));
  for (const V &v : values)
    put(v);
  w.Text(QStringLiteral("End Size %1").arg(QLatin1String(name)));
}

// The length of a block; beyond the lines left, or beyond what a store may hold, the record
// cannot be read.
int BlockLength(TRecordReads &r, int linesEach, const char *name) {
  // linesEach tells ReadRecordCount how many lines one entry needs, so that the count can be held
  // against what is left of the file before memory is set aside for it.
  const int n = ReadRecordCount(r, linesEach, name);
  // Entries are numbered from 0 to MaxInputNumber, which makes MaxInputNumber + 1 the largest
  // length that is accepted.
  if (n > TNumberedInputStore::MaxInputNumber + 1)
    throw EOlderRecordError(
        ioInvalidNumeric, Format("%d entries in the store block %s", n, QString::fromLatin1(name)));
  return n;
}

template <class V, class Get>
void ReadBlock(TRecordReads &r, const char *name, std::vector<V> &values, Get get) {
  // Passes over the title line. Its text is not compared with name, so blocks are told apart by
  // their order alone.
  r.S(1);
  const int n = BlockLength(r, 1, name);
  // Replaces whatever the array held, so the store has exactly the length given in the file; a
  // count of 0 leaves it empty.
  values.assign(size_t(n), V());
  for (int i = 0; i < n; ++i)
    values[size_t(i)] = get();
  // Passes over the closing line, so that the next block begins at its own title.
  r.S(1);
}

// Writes five blocks in the fixed order A_R, A_I, A_S, A_B, A_13. ReadStore must follow the same
// order.
void WriteStore(const TSap2005Line &, TFileOut &out, D &d) {
  auto *v = dynamic_cast<TSAP_V99_Dwelling *>(&d);
  if (!v)
    return; // a SAP 2005 record has no store
  TProjectLineWriter &w = out.W;
  const auto store = v->StoreArrays();
  WriteBlock(w, "A_R", store.R, [&](double x) { w.Real(x); });
  WriteBlock(w, "A_I", store.I, [&](std::int32_t x) { w.Int(x); });
  WriteBlock(w, "A_S", store.S, [&](const QString &x) { w.Text(x); });
  WriteBlock(w, "A_B", store.B, [&](bool x) { w.Bool(x); });
  // This block is written out by hand because its count is in rows while each row takes 13 lines:
  // two rows give a count of 2 followed by 26 reals. The row index runs from 1 to 13.
  w.Text(QStringLiteral("Size A_13"));
  w.Int(qsizetype(v->A_13.size()));
  for (const Reeal13Array &row : v->A_13)
    for (int k = 1; k <= 13; ++k)
      w.Real(row[k]);
  w.Text(QStringLiteral("End Size A_13"));
}

// Used from version 27 on. For a dwelling of another class it consumes nothing, just as WriteStore
// writes nothing for it.
void ReadStore(const TSap2005Line &, TFileIn &in, D &d) {
  auto *v = dynamic_cast<TSAP_V99_Dwelling *>(&d);
  if (!v)
    return;
  TRecordReads &r = in.R;
  // The members of store refer to the dwelling's own arrays, so filling store.R and the others
  // fills the dwelling although store itself is const.
  const auto store = v->StoreArrays();
  ReadBlock(r, "A_R", store.R, [&] { return r.D(); });
  ReadBlock(r, "A_I", store.I, [&] { return r.I(); });
  ReadBlock(r, "A_S", store.S, [&] { return r.T(); });
  // The boolean block has the same layout as the others: title, count, entries and closing line,
  // with the same limit on its length.
  std::vector<bool> &b = store.B;
  r.S(1);
  const int nb = BlockLength(r, 1, "A_B");
  b.assign(size_t(nb), false);
  for (int i = 0; i < nb; ++i)
    b[size_t(i)] = r.B();
  // Passes the closing line of A_B; the call after it passes the title of A_13.
  r.S(1);
  r.S(1);
  // With 13 lines for each row, a count of 2 requires 26 lines to be left in the file.
  const int rows = BlockLength(r, 13, "A_13");
  // The rows are created first, so the loop below can fill them in place, value 1 to value 13 of
  // each row in turn.
  v->A_13.assign(size_t(rows), Reeal13Array{});
  for (Reeal13Array &row : v->A_13)
    for (int k = 1; k <= 13; ++k)
      row[k] = r.D();
  r.S(1);
}

// Works on the store as a whole, so it must be the last row of the table. It has no starting
// version and thus also runs when the file is too old to hold a store block.
void AfterStore(const TSap2005Line &, TFileIn &, D &d) {
  auto *v = dynamic_cast<TSAP_V99_Dwelling *>(&d);
  if (!v)
    return;
  // Product constructors may refuse a stored line; the wrapper turns that into the same record
  // error as for the other products. The two calls after it are outside the wrapper, and their
  // exceptions pass through unchanged.
  MadeProduct(
      [&] {
        RebuildStoredProductRecords(*v);
        return 0;
      },
      "stored product records");
  ConvertStoredJunctionRows(*v);
  CompleteStoredHeatSources(*v);
}

using namespace fieldtable;

// The order of the rows is the order of the lines, for writing as well as reading, so inserting or
// moving a row breaks files already saved unless it carries a new starting version. Rows start at
// versions 0, 11, 13, 14, 16, 24 or 27. A version 10 file, for example, gives twelve storey lines
// through ReadOldStoreys, has the twelve OldLines passed over, and holds no bridges. Steps take no
// line and must stay behind the rows whose fields they use.
constexpr TSap2005Line Sap2005Lines[] = {
    Group<D>("BuildingClient, BuildingProjectStrs", 0, &WriteProjectTexts, &ReadProjectTexts),
    DwellingLine<&TBuilding::BuildingProjectDate>("BuildingProjectDate"),
    DwellingLine<&TBuilding::BuildingProjectRef>("BuildingProjectRef"),
    Line<&HouseTypeOf, &SetHouseTypeOf>("HouseType"),
    DwellingLine<&TBuilding::PlotNumber>("PlotNumber"),
    DwellingLine<&TBuilding::ElementAreasAreGross>("ElementAreasAreGross"),
    DwellingLine<&TBuilding::SoftLowE>("SoftLowE"),
    DwellingLine<&TBuilding::BuildingDescription>("BuildingDescription"),
    Step<D>("progress", &ShowProgress),
    Group<D>("storeys 1 to 7", 11, &WriteStoreys, &ReadStoreys, &ReadOldStoreys),
    DwellingLine<&TBuilding::Country>("Country"),
    DwellingLine<&TBuilding::IsNewBuilding>("IsNewBuilding"),
    Group<D>("elements", 0, &WriteElements, &ReadElements),
    DwellingLine<&TBuilding::ClientTel>("ClientTel"),
    DwellingLine<&TBuilding::ClientFax>("ClientFax"),
    DwellingLine<&TBuilding::ClientEmail>("ClientEmail"),
    DwellingLine<&TBuilding::PostPrinout>("PostPrinout"),
    DwellingLine<&TBuilding::emailPrinout>("emailPrinout"),
    DwellingLine<&TBuilding::FaxPrinout>("FaxPrinout"),
    DwellingLine<&TBuilding::CondensingBoilerExempt>("CondensingBoilerExempt"),
    OldLines<D>("lines of the versions before 11", 0, 11, 12),
    Line<&DataGet<&TSAP_Data::TotalFloorArea>, &DataSet<&TSAP_Data::SetTotalFloorArea>>(
        "TotalFloorArea"),
    DataLine<&TSAP_Data::DwellingVolume>("DwellingVolume"),
    DataLine<&TSAP_Data::LivingArea>("LivingArea"),
    DataLine<&TSAP_Data::TotalRoofArea>("TotalRoofArea"),
    DataLine<&TSAP_Data::TotalGroundFloorArea>("TotalGroundFloorArea"),
    DataLine<&TSAP_Data::OpenPlanFlat>("OpenPlanFlat"),
    V9xLine<&TSAP_V9x_Data::NumberOfChimneys>("NumberOfChimneys"),
    V9xLine<&TSAP_V9x_Data::NumberOfFlues>("NumberOfFlues"),
    DataLine<&TSAP_Data::NumberOfFans>("NumberOfFans"),
    DataLine<&TSAP_Data::NumberOfFluelessGasFires>("NumberOfFluelessGasFires"),
    DataLine<&TSAP_Data::NumberOfStoreys>("NumberOfStoreys"),
    DataLine<&TSAP_Data::PercentDraughtStripped>("PercentDraughtStripped"),
    DataLine<&TSAP_Data::NumberOfShelteredSides>("NumberOfShelteredSides"),
    DataLine<&TSAP_Data::L50Value>("L50Value"),
    DataLine<&TSAP_Data::FloorType>("FloorType"),
    DataLine<&TSAP_Data::DraughtLobby>("DraughtLobby"),
    V9xLine<&TSAP_V9x_Data::PressTest>("PressTest"),
    DataLine<&TSAP_Data::VentType>("VentType"),
    DataLine<&TSAP_Data::ConstructionType>("ConstructionType"),
    DataLine<&TSAP_Data::UserSpecifiedHtb>("UserSpecifiedHtb"),
    DataLine<&TSAP_Data::UserSpecifiedHtbValue>("UserSpecifiedHtbValue"),
    DataLine<&TSAP_Data::AllDetailsAreRobust>("AllDetailsAreRobust"),
    V9xLine<&TSAP_V9x_Data::HotWaterSource>("HotWaterSource"),
    DataLine<&TSAP_Data::SolarPannelArea>("SolarPannelArea"),
    DataLine<&TSAP_Data::CPSUCylSize>("CPSUCylSize"),
    DataLine<&TSAP_Data::CPSUOpTemp>("CPSUOpTemp"),
    DataLine<&TSAP_Data::TankVolumeRealUserEntered>("TankVolumeRealUserEntered"),
    DataLine<&TSAP_Data::HotWaterTankInsulationThickness>("HotWaterTankInsulationThickness"),
    DataLine<&TSAP_Data::HotWaterTankInsulationType>("HotWaterTankInsulationType"),
    DataLine<&TSAP_Data::InstWaterHeaterFuel>("InstWaterHeaterFuel"),
    DataLine<&TSAP_Data::TankHeater>("TankHeater"),
    DataLine<&TSAP_Data::InsulatedPrimary>("InsulatedPrimary"),
    DataLine<&TSAP_Data::PrimaryNoMoreThan1500mmlong>("PrimaryNoMoreThan1500mmlong"),
    DataLine<&TSAP_Data::OffPeakElecImmers>("OffPeakElecImmers"),
    DataLine<&TSAP_Data::zCylinderStat>("zCylinderStat"),
    DataLine<&TSAP_Data::BoilerInterlock>("BoilerInterlock"),
    DataLine<&TSAP_Data::ThermalStoreOrCPSUInAiringCupboard>("ThermalStoreOrCPSUInAiringCupboard"),
    Line<&DataGet<&TSAP_Data::CombiBoilerType>, &DataSet<&TSAP_Data::SetCombiBoilerType>>(
        "CombiBoilerType"),
    DataLine<&TSAP_Data::ThermalStoreType>("ThermalStoreType"),
    DataLine<&TSAP_Data::ThermalStoreCoupling>("ThermalStoreCoupling"),
    DataLine<&TSAP_Data::ManuDeclaredHotWaterTankLossFactorUserEntered>(
        "ManuDeclaredHotWaterTankLossFactorUserEntered"),
    DataLine<&TSAP_Data::SolarTankVolume>("SolarTankVolume"),
    DataLine<&TSAP_Data::SolarTankInsulationThickness>("SolarTankInsulationThickness"),
    V9xLine<&TSAP_V9x_Data::SolarTankDirection>("SolarTankDirection"),
    DataLine<&TSAP_Data::SolarPannelPitch>("SolarPannelPitch"),
    DataLine<&TSAP_Data::SolarCollectorType>("SolarCollectorType"),
    DataLine<&TSAP_Data::LowEnergyLightingFraction>("LowEnergyLightingFraction"),
    V9xLine<&TSAP_V9x_Data::PrimeHeatingGroup>("PrimeHeatingGroup"),
    V9xLine<&TSAP_V9x_Data::SecondHeatingGroup>("SecondHeatingGroup"),
    V9xLine<&TSAP_V9x_Data::PrimeSubGroupName>("PrimeSubGroupName"),
    Line<&V9xGet<&TSAP_V9x_Data::PrimeTypeName>, &V9xSet<&TSAP_V9x_Data::SetPrimeTypeName>>(
        "PrimeTypeName"),
    Step<D>("main heating type name corrected", &CorrectPrimeTypeName),
    V9xLine<&TSAP_V9x_Data::PrimeControlsName>("PrimeControlsName"),
    Line<&V9xGet<&TSAP_V9x_Data::PrimeFuelName>, &V9xSet<&TSAP_V9x_Data::SetPrimeFuelName>>(
        "PrimeFuelName"),
    Step<D>("main fuel name corrected", &CorrectPrimeFuelName),
    DataLine<&TSAP_Data::CHPFuelName>("CHPFuelName"),
    V9xLine<&TSAP_V9x_Data::SecondSubGroupName>("SecondSubGroupName"),
    V9xLine<&TSAP_V9x_Data::SecondTypeName>("SecondTypeName"),
    V9xLine<&TSAP_V9x_Data::SecondControlsName>("SecondControlsName"),
    V9xLine<&TSAP_V9x_Data::SecondFuelName>("SecondFuelName"),
    Step<D>("second fuel name corrected", &CorrectSecondFuelName),
    V9xLine<&TSAP_V9x_Data::SourceOfBoilerEff>("SourceOfBoilerEff"),
    DataLine<&TSAP_Data::BoilerMake>("BoilerMake"),
    DataLine<&TSAP_Data::BoilerModel>("BoilerModel"),
    DataLine<&TSAP_Data::DeclaredSEDBUK>("DeclaredSEDBUK"),
    DataLine<&TSAP_Data::WetHeatingEmitter>("WetHeatingEmitter"),
    DataLine<&TSAP_Data::ComunityHeatDistSystem>("ComunityHeatDistSystem"),
    DataLine<&TSAP_Data::FractionHeatFromCHP>("FractionHeatFromCHP"),
    DataLine<&TSAP_Data::ElecEffOfCHP>("ElecEffOfCHP"),
    DataLine<&TSAP_Data::HeatEffOfCHP>("HeatEffOfCHP"),
    DataLine<&TSAP_Data::PumpInHeatedSpace>("PumpInHeatedSpace"),
    DataLine<&TSAP_Data::OilPumpInHeatedSpace>("OilPumpInHeatedSpace"),
    DataLine<&TSAP_Data::SEDBUKFannedFlue>("SEDBUKFannedFlue"),
    DataLine<&TSAP_Data::CombiWithLoadCompensator>("CombiWithLoadCompensator"),
    DataLine<&TSAP_Data::SEDBUKKeepHot>("SEDBUKKeepHot"),
    DataLine<&TSAP_Data::SEDBUKKeepHotFuel>("SEDBUKKeepHotFuel"),
    Group<D>("Boiler line, its TableStr, BoilerMaker line", 0, &WriteSap2005Boiler,
             &ReadSap2005Boiler),
    DataLine<&TSAP_Data::TotalExposedSurfaceArea>("TotalExposedSurfaceArea"),
    DataLine<&TSAP_Data::SecondFraction>("SecondFraction"),
    DataLine<&TSAP_Data::SeperateTimerForDHW>("SeperateTimerForDHW"),
    DataLine<&TSAP_Data::ThermalStoreOrCPSUHasSeperateTimerForHeatingStore>(
        "ThermalStoreOrCPSUHasSeperateTimerForHeatingStore"),
    Group<D>("LinearThermalTransmittance, TheralBridegLength 1 to 16", 13, &WriteBridges,
             &ReadBridges),
    Reserved<D>("reserved", 20, "", 13),
    DataLine<&TSAP_Data::FirstPressureTestDate>("FirstPressureTestDate"),
    DataLine<&TSAP_Data::SecondPressureTestDate>("SecondPressureTestDate"),
    DwellingLine<&D::AltTechDescription>("AltTechDescription"),
    Group<D>("ApplicationDate", 0, &WriteApplicationDate, &ReadApplicationDate),
    DataLine<&TSAP_Data::SecondHeatingBoilerMake>("SecondHeatingBoilerMake"),
    DataLine<&TSAP_Data::SecondHeatingBoilerModel>("SecondHeatingBoilerModel"),
    DataLine<&TSAP_Data::PrimaryRoomHeatingBoilerMake>("PrimaryRoomHeatingBoilerMake"),
    DataLine<&TSAP_Data::PrimaryRoomHeatingBoilerModel>("PrimaryRoomHeatingBoilerModel"),
    Reserved<D>("Veltrane", 1, "Veltrane"),
    DwellingLine<&TBuilding::MembershipNumber>("MembershipNumber"),
    DwellingLine<&TBuilding::EPCReferenceNumber>("EPCReferenceNumber"),
    DwellingLine<&TBuilding::UPRN>("UPRN"),
    V9xLine<&TSAP_V9x_Data::PrimSpaceHeating2FuelName>("PrimSpaceHeating2FuelName"),
    DataLine<&TSAP_Data::DHWOnlyComunityHeatFuelz>("DHWOnlyComunityHeatFuelz"),
    DataLine<&TSAP_Data::UserDefinedMechVentBrandModel>("UserDefinedMechVentBrandModel"),
    Group<D>("extract fans", 0, &WriteExtractFans, &ReadExtractFans),
    DataLine<&TSAP_Data::UserDefinedYCalcRef>("UserDefinedYCalcRef"),
    Line<&DisclosureOf, &SetDisclosureOf>("ProjectAssessorCompanyRelatedPartDisclosure"),
    Step<D>("default disclosure", &DefaultDisclosure),
    Reserved<D>("reserved", 12, ""),
    DataLine<&TSAP_Data::zFlueTypeV98>("zFlueTypeV98"),
    DataLine<&TSAP_Data::DraughtTypeV98>("DraughtTypeV98"),
    DataLine<&TSAP_Data::SortFall_SEDBUKClassification>("SortFall_SEDBUKClassification"),
    DataLine<&TSAP_Data::SolarPannelsOvershading>("SolarPannelsOvershading"),
    V9xLine<&TSAP_V9x_Data::PVDirection>("PVDirection"),
    DataLine<&TSAP_Data::PVPitch>("PVPitch"),
    DataLine<&TSAP_Data::PVOvershading>("PVOvershading"),
    DwellingLine<&D::AltTechFuelTypeSaved>("AltTechFuelTypeSaved"),
    DwellingLine<&D::AltTechFuelTypeUsed>("AltTechFuelTypeUsed"),
    DataLine<&TSAP_Data::SecondGasRoomheaterBSTestStd>("SecondGasRoomheaterBSTestStd"),
    DataLine<&TSAP_Data::ScotishSimplifiedMainFuel>("ScotishSimplifiedMainFuel"),
    DataLine<&TSAP_Data::SecondHeaterTestMethod>("SecondHeaterTestMethod"),
    DataLine<&TSAP_Data::PrimaryRoomHeaterTestMethod>("PrimaryRoomHeaterTestMethod"),
    V9xLine<&TSAP_V9x_Data::WindTurbines_NumberOfTurbines>("WindTurbines_NumberOfTurbines"),
    V9xLine<&TSAP_V9x_Data::WindTurbineTerrainType>("WindTurbineTerrainType"),
    DwellingLine<&TBuilding::LocationInCountry>("LocationInCountry"),
    DataLine<&TSAP_Data::DHWOnlyComunityHeatDistSystem>("DHWOnlyComunityHeatDistSystem"),
    DataLine<&TSAP_Data::SourceOfMechVentParams>("SourceOfMechVentParams"),
    DataLine<&TSAP_Data::MechVentNumberOfWetRooms>("MechVentNumberOfWetRooms"),
    DataLine<&TSAP_Data::zMechVentDuctType>("zMechVentDuctType"),
    V9xLine<&TSAP_V9x_Data::IntSmokelessArea>("IntSmokelessArea"),
    Line<&DataGet<&TSAP_Data::HotWaterOnlyBoiler_id>,
         &DataSet<&TSAP_Data::SetHotWaterOnlyBoiler_id>>("HotWaterOnlyBoiler_id"),
    Line<&DataGet<&TSAP_Data::HotWaterOnlyBoilerFuel_id>,
         &DataSet<&TSAP_Data::SetHotWaterOnlyBoilerFuel_id>>("HotWaterOnlyBoilerFuel_id"),
    DataLine<&TSAP_Data::Solar_Panel_Collector_Data_Source>("Solar_Panel_Collector_Data_Source"),
    Step<D>("collector data source below 1 is 2", &CorrectCollectorDataSource),
    DwellingLine<&TBuilding::EPCLanguage_id>("EPCLanguage_id"),
    Reserved<D>("reserved", 5, "0"),
    DataLine<&TSAP_Data::FirstPressureTestQ50Value>("FirstPressureTestQ50Value"),
    DataLine<&TSAP_Data::SpecificFanPower>("SpecificFanPower"),
    DataLine<&TSAP_Data::SortFall_GrossWallArea2>("SortFall_GrossWallArea2"),
    DataLine<&TSAP_Data::SortFall_GrossPitchedRoofArea2>("SortFall_GrossPitchedRoofArea2"),
    DataLine<&TSAP_Data::SolarZeroLossEff>("SolarZeroLossEff"),
    DataLine<&TSAP_Data::SolarCollectorHeatLossCoef>("SolarCollectorHeatLossCoef"),
    DataLine<&TSAP_Data::SolarTotalTankVolume>("SolarTotalTankVolume"),
    DataLine<&TSAP_Data::RangeCookerEmissionFactor>("RangeCookerEmissionFactor"),
    DataLine<&TSAP_Data::RangeCookerHeatTransferToWater>("RangeCookerHeatTransferToWater"),
    DataLine<&TSAP_Data::CommunityHeatingsBoilerEfficiency>("CommunityHeatingsBoilerEfficiency"),
    DataLine<&TSAP_Data::PhotovoltaicsPeakkW>("PhotovoltaicsPeakkW"),
    DwellingLine<&D::AltTechEnergySaved>("AltTechEnergySaved"),
    DwellingLine<&D::AltTechEnergyUsed>("AltTechEnergyUsed"),
    DataLine<&TSAP_Data::SecondPressureTestQ50Value>("SecondPressureTestQ50Value"),
    DataLine<&TSAP_Data::SortFall_GroundFloorArea2>("SortFall_GroundFloorArea2"),
    DataLine<&TSAP_Data::SortFall_LivingArea>("SortFall_LivingArea"),
    DataLine<&TSAP_Data::SortFall_OtherFloorAreas>("SortFall_OtherFloorAreas"),
    DataLine<&TSAP_Data::SortFall_OpeningsAreasPercentOfFloorArea>(
        "SortFall_OpeningsAreasPercentOfFloorArea"),
    DataLine<&TSAP_Data::SortFall_SEDBUKEfficiency>("SortFall_SEDBUKEfficiency"),
    DataLine<&TSAP_Data::SecondHeatingDeclaredSEDBUK>("SecondHeatingDeclaredSEDBUK"),
    DataLine<&TSAP_Data::ScotishSimplifiedExposedWallArea>("ScotishSimplifiedExposedWallArea"),
    DataLine<&TSAP_Data::ScotishSimplifiedExposedRoofArea>("ScotishSimplifiedExposedRoofArea"),
    DataLine<&TSAP_Data::PrimaryRoomHeatingDeclaredSEDBUK>("PrimaryRoomHeatingDeclaredSEDBUK"),
    V9xLine<&TSAP_V9x_Data::WindTurbines_m_TurbineAboveRidge>("WindTurbines_m_TurbineAboveRidge"),
    V9xLine<&TSAP_V9x_Data::WindTurbines_m_TurbineRotorDiameter>(
        "WindTurbines_m_TurbineRotorDiameter"),
    DataLine<&TSAP_Data::CommunityHeatingsBoiler2Efficiency>("CommunityHeatingsBoiler2Efficiency"),
    LineZeroAs<&Data<&TSAP_Data::Boiler1HeatFraction>>("Boiler1HeatFraction", 0, 1.0),
    DataLine<&TSAP_Data::DHWOnlyComunityHeatEfficiencyz>("DHWOnlyComunityHeatEfficiencyz"),
    DataLine<&TSAP_Data::DHWOnlyComunityHeatCHPHeatToPowerRationz>(
        "DHWOnlyComunityHeatCHPHeatToPowerRationz"),
    Reserved<D>("reserved", 1, nullptr),
    DataLine<&TSAP_Data::UseDefaultSFP>("UseDefaultSFP"),
    DataLine<&TSAP_Data::SeparateSolarCylinder>("SeparateSolarCylinder"),
    DataLine<&TSAP_Data::SolarPoweredPump>("SolarPoweredPump"),
    DataLine<&TSAP_Data::CylinderInHeatedSpace>("CylinderInHeatedSpace"),
    V9xLine<&TSAP_V9x_Data::AsDesigned>("AsDesigned"),
    Line<&SecondHeatingNotManuSEDBUK, &SetSecondHeatingNotManuSEDBUK>(
        "SecondHeatingUseManuSEDBUK (negated)"),
    DataLine<&TSAP_Data::UseScotishSimplified>("UseScotishSimplified"),
    DataLine<&TSAP_Data::GroundFloorArea1IsHeatlossFloor>("GroundFloorArea1IsHeatlossFloor"),
    DataLine<&TSAP_Data::BasementFloorAreaIsHeatlossFloor>("BasementFloorAreaIsHeatlossFloor"),
    DataLine<&TSAP_Data::GroundFloorArea2IsHeatlossFloor>("GroundFloorArea2IsHeatlossFloor"),
    DataLine<&TSAP_Data::ExposedFloorAreaIsHeatlossFloor>("ExposedFloorAreaIsHeatlossFloor"),
    Reserved<D>("reserved", 19, "TRUE"),
    DataLine<&TSAP_Data::isHETASSecondSolidFuelRoomHeater>("isHETASSecondSolidFuelRoomHeater"),
    DataLine<&TSAP_Data::DwellingFailedPressureTest>("DwellingFailedPressureTest"),
    DataLine<&TSAP_Data::SummerImmersionHeater>("SummerImmersionHeater"),
    DataLine<&TSAP_Data::isHETASPrimSolidFuelRoomHeater>("isHETASPrimSolidFuelRoomHeater"),
    DataLine<&TSAP_Data::DelayedStartThermostat>("DelayedStartThermostat"),
    DataLine<&TSAP_Data::HeatPumpSupplementedByImmersion>("HeatPumpSupplementedByImmersion"),
    DataLine<&TSAP_Data::SortFall_OpenChimnyButNoHeater>("SortFall_OpenChimnyButNoHeater"),
    DataLine<&TSAP_Data::SortFall_GasPointByHarth>("SortFall_GasPointByHarth"),
    DataLine<&TSAP_Data::SortFall_SmokelessArea>("SortFall_SmokelessArea"),
    DataLine<&TSAP_Data::OpenChimnyButNoHeater>("OpenChimnyButNoHeater"),
    DataLine<&TSAP_Data::GasPointByHarth>("GasPointByHarth"),
    Reserved<D>("reserved", 1, ""),
    V9xLine<&TSAP_V9x_Data::SmallDevelopmentNoPressureTesting>("SmallDevelopmentNoPressureTesting"),
    DataLine<&TSAP_Data::SortFall_SmallDevelopmentNoPressureTesting>(
        "SortFall_SmallDevelopmentNoPressureTesting"),
    DataLine<&TSAP_Data::SortFall_isHETASPrimSolidFuelRoomHeater>(
        "SortFall_isHETASPrimSolidFuelRoomHeater"),
    DataLine<&TSAP_Data::FirstFloorAreaIsHeatlossFloor>("FirstFloorAreaIsHeatlossFloor"),
    DataLine<&TSAP_Data::SecondFloorAreaIsHeatlossFloor>("SecondFloorAreaIsHeatlossFloor"),
    DataLine<&TSAP_Data::ThirdFloorAreaIsHeatlossFloor>("ThirdFloorAreaIsHeatlossFloor"),
    V9xLine<&TSAP_V9x_Data::PrimaryRoomHeatingUseManuSEDBUK>("PrimaryRoomHeatingUseManuSEDBUK"),
    DwellingLine<&TBuilding::SAP_981>("SAP_981"),
    DataLine<&TSAP_Data::zFixedAirCon>("zFixedAirCon"),
    DataLine<&TSAP_Data::SeparatedConservatoryWithFixedHeater>(
        "SeparatedConservatoryWithFixedHeater"),
    DataLine<&TSAP_Data::MicroCHPHasSummerImmersion>("MicroCHPHasSummerImmersion"),
    DataLine<&TSAP_Data::DwellingHasFixedAirConditioning>("DwellingHasFixedAirConditioning"),
    DataLine<&TSAP_Data::FileHasBeenSubmittedForEPC>("FileHasBeenSubmittedForEPC"),
    DataLine<&TSAP_Data::DHWOnlyComunityHeatHotWaterCylInHousez>(
        "DHWOnlyComunityHeatHotWaterCylInHousez"),
    DataLine<&TSAP_Data::DHWOnlyComunityHeatIsCHPz>("DHWOnlyComunityHeatIsCHPz"),
    DataLine<&TSAP_Data::MechVentInsulatedDuct>("MechVentInsulatedDuct"),
    DataLine<&TSAP_Data::Geothermal>("Geothermal"),
    Reserved<D>("reserved", 1, "FALSE"),
    DataLine<&TSAP_Data::SortFall_NumberOfStories>("SortFall_NumberOfStories", 14),
    DataLine<&TSAP_Data::SortFall_GroundFloorArea1>("SortFall_GroundFloorArea1", 14),
    DataLine<&TSAP_Data::SortFall_GrossWallArea1>("SortFall_GrossWallArea1", 14),
    DataLine<&TSAP_Data::SortFall_AverageRoomHeight>("SortFall_AverageRoomHeight", 14),
    DataLine<&TSAP_Data::SortFall_RoofLightAreaEC>("SortFall_RoofLightAreaEC", 14),
    DataLine<&TSAP_Data::SortFall_NumberOfExternalDoors>("SortFall_NumberOfExternalDoors", 14),
    DataLine<&TSAP_Data::SortFall_WindowArea>("SortFall_WindowArea", 14),
    DataLine<&TSAP_Data::SortFall_GrossPitchedRoofArea1>("SortFall_GrossPitchedRoofArea1", 14),
    DataLine<&TSAP_Data::SortFall_GrossFlatRoofArea>("SortFall_GrossFlatRoofArea", 14),
    DataLine<&TSAP_Data::SortFall_SecondaryHeating>("SortFall_SecondaryHeating", 14),
    DataLine<&TSAP_Data::SortFall_PrimaryHeating>("SortFall_PrimaryHeating", 14),
    DataLine<&TSAP_Data::SortFall_HotWaterSourceCB>("SortFall_HotWaterSourceCB", 14),
    DataLine<&TSAP_Data::SortFall_PrimaryFuelCB>("SortFall_PrimaryFuelCB", 14),
    DataLine<&TSAP_Data::SortFall_SecondaryFuelCB>("SortFall_SecondaryFuelCB", 14),
    DataLine<&TSAP_Data::SortFall_WetHeatingEmitter>("SortFall_WetHeatingEmitter", 14),
    DataLine<&TSAP_Data::SortFall_ConstructionType>("SortFall_ConstructionType", 14),
    DataLine<&TSAP_Data::SortFall_FloorType>("SortFall_FloorType", 14),
    DataLine<&TSAP_Data::SortFall_DraughtLobbz>("SortFall_DraughtLobbz", 14),
    DataLine<&TSAP_Data::SortFall_L50Value>("SortFall_L50Value", 14),
    DataLine<&TSAP_Data::SortFall_PressTest>("SortFall_PressTest", 14),
    DataLine<&TSAP_Data::SortFall_OpenPlanFlat>("SortFall_OpenPlanFlat", 14),
    Line<&FacesOf, &SetFacesOf>("BuildingFaces", 16),
    DataLine<&TSAP_Data::OverheatingTMP_Type>("OverheatingTMP_Type", 16),
    DataLine<&TSAP_Data::OverheatingBuildingForm>("OverheatingBuildingForm", 16),
    DataLine<&TSAP_Data::OverheatingWindowOpening>("OverheatingWindowOpening", 16),
    DataLine<&TSAP_Data::OverheatingBuildingRegionz>("OverheatingBuildingRegionz", 16),
    DataLine<&TSAP_Data::OverheatingTMP>("OverheatingTMP", 16),
    DataLine<&TSAP_Data::OverheatingEnterAirChangeUserDefined>(
        "OverheatingEnterAirChangeUserDefined", 16),
    DataLine<&TSAP_Data::OverheatingEnterAirChangeValue>("OverheatingEnterAirChangeValue", 16),
    DataLine<&TSAP_Data::MechVentUserDefinedEfficiency>("MechVentUserDefinedEfficiency", 24),
    DataLine<&TSAP_Data::MechVentUserDefinedSPF>("MechVentUserDefinedSPF", 24),
    Group<D>("MechVentMaker, CentralMEV_MVHR, DeCentralMEV lines", 24, &WriteVentilationProducts,
             &ReadVentilationProducts),
    Reserved<D>("reserved", 30, "", 24),
    DwellingLine<&TBuilding::XMLSAPDataTypeInt>("XMLSAPDataTypeInt", 24),
    Step<D>("XMLSAPDataTypeInt below 1 is 1", &CorrectXMLSAPDataType, 24),
    Reserved<D>("reserved", 29, "0", 24),
    DataLine<&TSAP_Data::ThermalBridgingYvalue>("ThermalBridgingYvalue", 24),
    DataLine<&TSAP_Data::ZCBox6>("ZCBox6", 24),
    DataLine<&TSAP_Data::MechVentUnmodifiedSPFFromDB>("MechVentUnmodifiedSPFFromDB", 24),
    Reserved<D>("reserved", 27, nullptr, 24),
    Reserved<D>("reserved", 30, "TRUE", 24),
    DataLine<&TSAP_Data::EnterThermalBridgingYvalue>("EnterThermalBridgingYvalue", 24),
    DataLine<&TSAP_Data::CombiWithWeatherCompensator>("CombiWithWeatherCompensator", 24),
    DataLine<&TSAP_Data::DeclaredSEDBUKBoilerIsCondensing>("DeclaredSEDBUKBoilerIsCondensing", 24),
    DataLine<&TSAP_Data::ComunityHeatHotWaterCylInHousez>("ComunityHeatHotWaterCylInHousez", 24),
    Reserved<D>("reserved", 26, "FALSE", 24),
    Step<D>("y-value default", &DefaultYvalue, 24),
    Step<D>("community hot water outside the dwelling", &CommunityHotWaterTank),
    Group<D>("numbered input store", 27, &WriteStore, &ReadStore),
    Step<D>("product records, junction rows and heat sources of the store", &AfterStore),
};

// Separates the rows in the text of the thermal junctions and also in that of the community heat
// sources.
const QString JunctionSeparator = QString(JunctionRowSeparator);

// Rows of a stored list up to the first empty one.
QStringList RowsUpToEmpty(const QString &text) {
  QStringList rows;
  for (const QString &row : text.split(JunctionSeparator)) {
    // A list that ends with a separator splits into one more, empty piece, and the loop stops
    // there. An empty text yields no rows, and rows behind an empty one are not returned.
    if (row.isEmpty())
      break;
    rows << row;
  }
  return rows;
}

} // namespace

// The span refers to the static table itself, so it stays valid and costs no copy.
std::span<const TFileLine<TSAP_V98_Dwelling>> Sap2005FileLines() {
  return Sap2005Lines;
}

// The same table serves SAP 2005 and SAP 2009/2012 dwellings; WriteStore finds out from the
// object's class whether the store blocks are written.
void WriteSap2005Record(TProjectLineWriter &w, TSAP_V98_Dwelling &d) {
  TFileOut out{w};
  WriteLines<D, D>(Sap2005Lines, out, d);
}

// Fills d in place. An exception from a row leaves the fields read up to then in the dwelling, so
// a caller should not go on using it after an error.
void ReadSap2005Record(TRecordReads &r, int version, TSAP_V98_Dwelling &d, TOlderRead &older) {
  TBridgeWarning unused;
  TFileIn in{r, version, unused};
  // Set before ReadLines, because the progress step reaches its callback through it.
  in.Older = &older;
  ReadLines<D, D>(Sap2005Lines, in, d);
  // Called once after all rows, where the SAP 2001 reader calls Check on the underlying reader.
  r.Note();
}

// ---- Steps after the store ----

void RebuildStoredProductRecords(TSAP_V99_Dwelling &d) {
  // This is the SAP version held in the dwelling's store, not the version of the project file.
  const int version = d.getAI(AI_SAPVersion);
  // Chooses a table header by SAP version: 1000 takes the first text, 992 the second and every
  // other number the third. The comparisons are exact, so 993 also gets the third.
  auto header = [version](const char *v1000, const char *v992, const char *other) {
    return QString::fromLatin1(version == 1000 ? v1000 : version == 992 ? v992 : other);
  };
  // Builds one product from its stored line and puts it in field. An empty line leaves the field
  // as it is and does not clear it.
  const auto rebuild = [&d](int input, auto &field, const QString &table) {
    const QString line = d.getAS(input);
    if (line.isEmpty())
      return;
    using T = typename std::remove_reference_t<decltype(field)>::element_type;
    // T is the class the field's smart pointer holds, so one lambda serves all the product types.
    // The new object is complete before the old one is released, and a refused line leaves the old
    // one in place.
    field = std::make_unique<T>(table, line);
  };
  // The boiler is the one product here whose table header is kept in the store. A stored header is
  // used as it stands; an empty one is filled in for the SAP version and is then part of the
  // store.
  if (!d.getAS(AS_BoilerLine).isEmpty()) {
    if (d.getAS(AS_BoilerTableHeader).isEmpty())
      d.SetAS(AS_BoilerTableHeader, header("$105,211", "$105,210", "$104,208"));
    d.Boiler = std::make_unique<TBoiler2009>(d.getAS(AS_BoilerTableHeader), d.getAS(AS_BoilerLine));
  }
  // Both systems are read against the same header, so it is worked out once.
  const QString wwhr = header("$353,454", "$353,453", "$351,451");
  rebuild(AS_WWHRSystem1Line, d.WWHRSystem1, wwhr);
  rebuild(AS_WWHRSystem2Line, d.WWHRSystem2, wwhr);
  // This product is handed to the dwelling through ReplaceFGHRSystem, which takes over the new
  // object, so the lambda above cannot be used for it.
  if (const QString line = d.getAS(AS_FGHRSLine); !line.isEmpty())
    d.ReplaceFGHRSystem(std::make_unique<TFGHR>(header("$313,414", "$313,413", "$312,412"), line));
  // One header for both heating controls, whatever the SAP version.
  const QString control = QStringLiteral("$371,471");
  rebuild(AS_TTZCHeatingControlLine, d.TTZCHeatingControl, control);
  rebuild(AS_CompensatingHeatingControlLine, d.CompensatingHeatingControl, control);
  rebuild(AS_CentralMEVLine, d.zCentralMEV_MVHR_2009, header("$323,431", "$323,426", "$321,425"));
  rebuild(AS_MVHRDuctLine, d.MVHRDuct, QStringLiteral("$341,441"));
  rebuild(AS_DeCentralMEVLine, d.DeCentralMEV_2009, header("$322,428", "$322,427", "$322,424"));
  // Does not use header() because the middle case is a range here: versions from 992 up, other
  // than 1000, take the second text, so 993 gets "$362,464".
  rebuild(AS_HeatPumpLine, d.HeatPump2009,
          QString::fromLatin1(version == 1000  ? "$362,465"
                              : version >= 992 ? "$362,464"
                                               : "$361,462"));
  const QString network = QStringLiteral("$501,601");
  rebuild(AS_DHWOnlyHeatNetworkLine, d.DHWOnlyHeatNetwork, network);
  rebuild(AS_HeatNetworkLine, d.HeatNetwork, network);
}

void ConvertStoredJunctionRows(TSAP_V99_Dwelling &d) {
  // The rows are converted once only. A second run would take the codes already put in for
  // junction numbers and look them up again.
  if (d.getAB(AB_JunctionRowsConverted))
    return;
  QStringList rows;
  for (QString row : RowsUpToEmpty(d.getAS(AS_ThermalJunctions))) {
    // The junction number is the part before the first bar; a row without a bar is taken as a
    // number from end to end.
    const qsizetype bar = row.indexOf(QLatin1Char('|'));
    const QString number = bar < 0 ? row : row.left(bar);
    // Only the leading number is exchanged and the rest of the row stays: "5|2.4" becomes the code
    // for 5 followed by "|2.4".
    row.replace(0, number.size(), GetJunctionCodeByNumber(number));
    rows << row;
  }
  // Sorted by text, equal rows kept.
  std::stable_sort(rows.begin(), rows.end(), [](const QString &a, const QString &b) {
    // Case is ignored, so rows differing only in case count as equal and keep their stored order.
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  // Every row gets a separator behind it, the last one included; RowsUpToEmpty stops at the empty
  // piece this leaves. With no rows the stored text becomes empty.
  QString text;
  for (const QString &row : rows)
    text += row + JunctionSeparator;
  d.SetAS(AS_ThermalJunctions, text);
  // Set after the new text is stored, and also when there were no rows, so later calls return at
  // once.
  d.SetAB(AB_JunctionRowsConverted, true);
}

// Fills gaps in the community heat source rows from the heat network values held elsewhere in the
// store. Dwellings with a SAP version of 991 or lower are left alone.
void CompleteStoredHeatSources(TSAP_V99_Dwelling &d) {
  if (d.getAI(AI_SAPVersion) <= 991)
    return;
  const QString network = d.getAS(AS_HeatNetworkText);
  const double factor41 = d.getAR(AR_HeatNetworkLossFactor);
  QStringList rows = RowsUpToEmpty(d.getAS(AS_CommunityHeatSources));
  bool changed = false;
  for (QString &row : rows) {
    // A row is filled in only if its fuel is 52, its field 8 is blank and its field 6 is 0, and
    // only if the store has both a network text and a factor other than 0. Once filled, field 8 is
    // no longer blank, so a repeated call does not touch the row again.
    if (GetHeatSourceFuelID(row) == 52 && GetHeatSourceField8Str(row).trimmed().isEmpty() &&
        !network.isEmpty() && GetHeatSourceField6(row) == 0 && factor41 != 0) {
      // The row is changed in place inside the list. Numbers are stored as text with four
      // decimals, so a factor of 1.05 becomes "1.0500". Field 7 is overwritten whatever it held,
      // since the condition does not look at it.
      ReplaceField(row, QLatin1Char('|'), 8, network);
      ReplaceField(row, QLatin1Char('|'), 6, Format("%0.4f", factor41));
      ReplaceField(row, QLatin1Char('|'), 7, Format("%0.4f", d.getAR(AR_HeatNetworkField7)));
      changed = true;
    }
  }
  // The text is put back only after a change, because joining is not neutral: it leaves no
  // separator at the end and drops whatever stood behind the first empty row.
  if (changed)
    d.SetAS(AS_CommunityHeatSources, rows.join(JunctionSeparator));
}
