/*
 * Builds constant tables that pair an element name with one function turning a record field into
 * text and another turning text back into that field. Each row is made from a member pointer given
 * as a template argument, so its lambdas capture nothing and convert to the plain function
 * pointers a row holds. The first three tables use the row makers of epcfields, whose integer and
 * real readers leave the field alone when the text does not read. The reduced-data tables use the
 * makers defined here, which assign a value for whatever text they get or, in the strict form,
 * throw. Row order is the order in which a walker meets the elements, so moving a row moves its
 * element.
 */
#include "uEpcXmlFields.h"

#include "common.h"
#include "uXML_SAP10_Reading.h"

using namespace epcfields;

// The two emission totals keep one decimal and the per-area figure none, so reading back gives the
// rounded number: 2.34 is written as 2.3 and returns as 2.3.
std::span<const TEpcFieldRow<TEnergyUse>> EnergyUseFields() {
  // The returned span only points at these rows and does not own them. They must outlive the call,
  // so the array has to stay static here and in the tables below.
  static const TEpcFieldRow<TEnergyUse> rows[] = {
      Integer<&TEnergyUse::EnergyRatingCurrent>("Energy-Rating-Current"),
      Integer<&TEnergyUse::EnergyRatingPotential>("Energy-Rating-Potential"),
      Integer<&TEnergyUse::EnvironmentalImpactCurrent>("Environmental-Impact-Current"),
      Integer<&TEnergyUse::EnvironmentalImpactPotential>("Environmental-Impact-Potential"),
      Integer<&TEnergyUse::EnergyConsumptionCurrent>("Energy-Consumption-Current"),
      Integer<&TEnergyUse::EnergyConsumptionPotential>("Energy-Consumption-Potential"),
      Real<&TEnergyUse::CO2EmissionsCurrent, 1>("CO2-Emissions-Current"),
      Real<&TEnergyUse::CO2EmissionsPotential, 1>("CO2-Emissions-Potential"),
      Real<&TEnergyUse::CO2EmissionsCurrentPerFloorArea, 0>("CO2-Emissions-Current-Per-Floor-Area"),
      Integer<&TEnergyUse::LightingCostCurrent>("Lighting-Cost-Current"),
      Integer<&TEnergyUse::LightingCostPotential>("Lighting-Cost-Potential"),
      Integer<&TEnergyUse::HeatingCostCurrent>("Heating-Cost-Current"),
      Integer<&TEnergyUse::HeatingCostPotential>("Heating-Cost-Potential"),
      Integer<&TEnergyUse::HotWaterCostCurrent>("Hot-Water-Cost-Current"),
      Integer<&TEnergyUse::HotWaterCostPotential>("Hot-Water-Cost-Potential"),
  };
  return rows;
}

// The Boolean rows assign on every read, so an empty text sets the field to false. The
// Terrain-Type row keeps the earlier value when its text is not an integer.
std::span<const TEpcFieldRow<TSAP_10_Data>> PropertyDetailsFields() {
  static const TEpcFieldRow<TSAP_10_Data> rows[] = {
      Boolean<&TSAP_10_Data::DwellingExportCapable>("Is-Dwelling-Export-Capable"),
      Boolean<&TSAP_10_Data::GasSmartMeterPresent>("Gas-Smart-Meter-Present"),
      Boolean<&TSAP_10_Data::ElectricSmartMeterPresent>("Electricity-Smart-Meter-Present"),
      Integer<&TSAP_10_Data::TerrainType>("Terrain-Type"),
  };
  return rows;
}

// Five kinds of opening, each with an unsuffixed, a Secondary and an Other count. A text that is
// not an integer leaves the count as it was, so the result depends on what the record held before
// the read.
std::span<const TEpcFieldRow<TSAP_10_Data>> VentilationSplitCountFields() {
  static const TEpcFieldRow<TSAP_10_Data> rows[] = {
      Integer<&TSAP_10_Data::OpenChimneys>("QEL-Open-Chimneys-Count"),
      Integer<&TSAP_10_Data::OpenChimneysSecondary>("QEL-Open-Chimneys-Count-Secondary"),
      Integer<&TSAP_10_Data::OpenChimneysOther>("QEL-Open-Chimneys-Count-Other"),
      Integer<&TSAP_10_Data::OpenFlues>("QEL-Open-Flues-Count"),
      Integer<&TSAP_10_Data::OpenFluesSecondary>("QEL-Open-Flues-Count-Secondary"),
      Integer<&TSAP_10_Data::OpenFluesOther>("QEL-Open-Flues-Count-Other"),
      Integer<&TSAP_10_Data::ChimneysFluesClosed>("QEL-Closed-Flues-Count"),
      Integer<&TSAP_10_Data::ChimneysFluesClosedSecondary>("QEL-Closed-Flues-Count-Secondary"),
      Integer<&TSAP_10_Data::ChimneysFluesClosedOther>("QEL-Closed-Flues-Count-Other"),
      Integer<&TSAP_10_Data::FluesToSolidFuelBoiler>("QEL-Boilers-Flues-Count"),
      Integer<&TSAP_10_Data::FluesToSolidFuelBoilerSecondary>("QEL-Boilers-Flues-Count-Secondary"),
      Integer<&TSAP_10_Data::FluesToSolidFuelBoilerOther>("QEL-Boilers-Flues-Count-Other"),
      Integer<&TSAP_10_Data::FluesToOtherHeater>("QEL-Other-Flues-Count"),
      Integer<&TSAP_10_Data::FluesToOtherHeaterSecondary>("QEL-Other-Flues-Count-Secondary"),
      Integer<&TSAP_10_Data::FluesToOtherHeaterOther>("QEL-Other-Flues-Count-Other"),
  };
  return rows;
}

// ---- The reduced-data building parts ----

QChar epcrd::FirstCharacter(const QString &Text) {
  // Indexing an empty QString is out of range, so the empty case has to be settled first.
  return Text.isEmpty() ? QChar(u'\0') : Text.at(0);
}

// Tries the text as one whole number first, then falls back to its leading number part. "3.9"
// gives 3, "-2.7" gives -2 and "270mm" gives 270.
int epcrd::TruncatedInteger(const QString &Text, int Fallback) {
  double v = 0;
  if (!TryStrToFloat(Text.trimmed(), v)) {
    // A text that is not a number gives its leading number part, else the fallback.
    v = ValFloat(Text);
    // ValFloat gives 0 both for a text that starts with a zero and for one without a number, so
    // the first character decides: "0mm" stays 0, while "mm" gives Fallback.
    if (v == 0 && !Text.trimmed().startsWith(u'0'))
      return Fallback;
  }
  // Converting a double outside the int range is undefined behaviour, so the range is tested
  // before the cast. The negated form also sends NaN to Fallback, since each comparison with NaN
  // is false.
  if (!(v > -2147483648.0 && v < 2147483648.0))
    return Fallback;
  return int(v);
}

// Stricter than TruncatedInteger: "3.0", an empty text and a number beyond 32 bits all throw. Name
// only serves the message, so that the reader of the error can find the element.
int epcrd::StrictInteger(const QString &Text, const QString &Name) {
  bool ok = false;
  const int v = Text.trimmed().toInt(&ok);
  if (!ok)
    throw EEpcXmlRead(QStringLiteral("'%1' is not a valid integer value (%2)").arg(Text, Name));
  return v;
}

namespace {

// Takes the record type from the member pointer, so a row for a field of another record does not
// compile into a table.
template <auto M> using TRdRow = TEpcRdRow<epcfields::TRecordOf<M>>;

template <auto M> constexpr TRdRow<M> RdText(const char *Element) {
  using R = epcfields::TRecordOf<M>;
  // The text is stored as it comes, with no trimming or checking at this level.
  return {Element, [](const R &r) { return QString(r.*M); },
          [](R &r, const QString &t, const char *) { r.*M = t; }};
}

// A letter; the writer leaves the element empty for #0.
template <auto M> constexpr TRdRow<M> RdLetter(const char *Element) {
  using R = epcfields::TRecordOf<M>;
  // A QString made from the null character would hold one character instead of being empty, so
  // that value is tested before the conversion.
  return {Element, [](const R &r) { return r.*M == QChar(u'\0') ? QString() : QString(r.*M); },
          [](R &r, const QString &t, const char *) { r.*M = epcrd::FirstCharacter(t); }};
}

// An integer of the flag form: -1 for a text that is not one.
template <auto M> constexpr TRdRow<M> RdFlagInteger(const char *Element) {
  using R = epcfields::TRecordOf<M>;
  return {Element, [](const R &r) { return QString::number(r.*M); },
          [](R &r, const QString &t, const char *) { r.*M = ValInt(t, true); }};
}

// Fallback is a template argument because a lambda that captured it could not become the function
// pointer in the row.
template <auto M, int Fallback> constexpr TRdRow<M> RdTruncated(const char *Element) {
  using R = epcfields::TRecordOf<M>;
  return {
      Element, [](const R &r) { return QString::number(r.*M); },
      [](R &r, const QString &t, const char *) { r.*M = epcrd::TruncatedInteger(t, Fallback); }};
}

template <auto M> constexpr TRdRow<M> RdStrict(const char *Element) {
  using R = epcfields::TRecordOf<M>;
  return {Element, [](const R &r) { return QString::number(r.*M); },
          [](R &r, const QString &t, const char *e) {
            // The only row form that uses the element name passed to Read: it goes into the
            // exception text.
            r.*M = epcrd::StrictInteger(t, QString::fromLatin1(e));
          }};
}

// "Y" / "N"; any other text reads as no.
template <auto M> constexpr TRdRow<M> RdYes(const char *Element) {
  using R = epcfields::TRecordOf<M>;
  return {Element, [](const R &r) { return XmlYesNo(r.*M); },
          [](R &r, const QString &t, const char *) { r.*M = t.toUpper() == u"Y"; }};
}

// A real in its shortest text, so that the own section gives back the value read.
template <auto M> constexpr TRdRow<M> RdReal(const char *Element) {
  using R = epcfields::TRecordOf<M>;
  return {Element, [](const R &r) { return FloatToStr(r.*M); },
          [](R &r, const QString &t, const char *) { r.*M = ValFloat(t); }};
}

// A U-value with its known flag: known exactly when above 0.
template <auto M, auto Known> constexpr TRdRow<M> RdUvalue(const char *Element) {
  using R = epcfields::TRecordOf<M>;
  return {Element, [](const R &r) { return FloatToStr(r.*M); },
          [](R &r, const QString &t, const char *) {
            r.*M = ValFloat(t);
            // The flag has no element of its own and is rebuilt from the value, so the value must
            // be assigned first. 0.35 sets it and 0 clears it.
            r.*Known = r.*M > 0;
          }};
}

} // namespace

// The two truncated rows fall back to -1, the same value the flag-form integers give, so code
// using the record can treat -1 alike for both.
std::span<const TEpcRdRow<TrdSAPBuildingPart>> RdSAPBuildingPartFields() {
  using P = TrdSAPBuildingPart;
  static const TEpcRdRow<P> rows[] = {
      RdLetter<&P::ConstructionAgeBand>("Construction-Age-Band"),
      RdFlagInteger<&P::BuildingPartNumber>("Building-Part-Number"),
      RdText<&P::Identifier>("Identifier"),
      RdText<&P::FlatRoofInsulationThickness>("Flat-Roof-Insulation-Thickness"),
      RdFlagInteger<&P::RoofConstruction>("Roof-Construction"),
      RdText<&P::RoofInsulationLocation>("Roof-Insulation-Location"),
      RdText<&P::RoofInsulationThickness>("Roof-Insulation-Thickness"),
      RdUvalue<&P::RoofUvalue, &P::RoofUvalueKnown>("Roof-U-Value"),
      RdFlagInteger<&P::WallConstruction>("Wall-Construction"),
      RdTruncated<&P::WallInsulationType, -1>("Wall-Insulation-Type"),
      RdYes<&P::WallThicknessMeasured>("Wall-Thickness-Measured"),
      RdTruncated<&P::mmWallThickness, -1>("Wall-Thickness"),
      RdYes<&P::WallDryLined>("Wall-Dry-Lined"),
      RdUvalue<&P::WallUvalue, &P::WallUvalueKnown>("Wall-U-Value"),
      RdText<&P::WallInsulationThickness>("Wall-Insulation-Thickness"),
      RdFlagInteger<&P::FloorHeatLoss>("Floor-Heat-Loss"),
      RdText<&P::FloorInsulationThickness>("Floor-Insulation-Thickness"),
      RdUvalue<&P::FloorUvalue, &P::FloorUvalueKnown>("Floor-U-Value"),
  };
  return rows;
}

std::span<const TEpcRdRow<TrdSAPFloorDimension>> RdSAPFloorDimensionFields() {
  using F = TrdSAPFloorDimension;
  // Floor falls back to 0, while the insulation code falls back to -1: an absent Floor element
  // therefore reads as floor 0.
  static const TEpcRdRow<F> rows[] = {
      RdTruncated<&F::Floor, 0>("Floor"),
      RdFlagInteger<&F::FloorConstruction>("Floor-Construction"),
      RdTruncated<&F::FloorInsulation, -1>("Floor-Insulation"),
      RdReal<&F::HeatLossPerimeter>("Heat-Loss-Perimeter"),
      RdReal<&F::TotalFloorArea>("Total-Floor-Area"),
      RdReal<&F::RoomHeight>("Room-Height"),
  };
  return rows;
}

std::span<const TEpcRdRow<TrdSAPRoomInRoof>> RdSAPRoomInRoofFields() {
  using R = TrdSAPRoomInRoof;
  // The two strict rows throw where the other rows settle for a value. A walker going in row order
  // has then already assigned the floor area and has not reached the later fields.
  static const TEpcRdRow<R> rows[] = {
      RdReal<&R::FloorArea>("Floor-Area"),
      RdStrict<&R::Insulation>("Insulation"),
      RdStrict<&R::RoofInsulationThickness>("Roof-Insulation-Thickness"),
      RdLetter<&R::ConstructionAgeBand>("Construction-Age-Band"),
      RdYes<&R::RoofRoomConnected>("Roof-Room-Connected"),
  };
  return rows;
}
