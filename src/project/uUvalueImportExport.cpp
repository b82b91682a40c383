/*
 * Turns one construction, with its layers and tapered areas, into a JSON text and builds a new
 * construction from such a text. Both directions walk the same constexpr tables, whose rows pair a
 * member name with a write function and a read function, so a member is described in one place.
 * Export runs through each table once in row order. Import runs through the construction and layer
 * tables in stages: plain members come before the layer lists, and a layer's creation values are
 * gathered in TLayerRead before the layer exists. Refused input ends in an exception, and the
 * half-read construction is freed with its unique_ptr.
 */
#include "uUvalueImportExport.h"

#include "common.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uProjectFileParts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

// Writer and reader build keys by the same rule and must stay in step, otherwise a member is
// written under one key and looked up under another.
QString TJsonOut::Key(const char *name) const {
  const QString base = QString::fromLatin1(name);
  // A negative number stands for an object whose members are not numbered. With Number 2,
  // "TaperArea" becomes "TaperArea2"; with a negative one it stays "TaperArea".
  return Number < 0 ? base : base + QString::number(Number);
}

QString TJsonIn::Key(const char *name) const {
  const QString base = QString::fromLatin1(name);
  return Number < 0 ? base : base + QString::number(Number);
}

namespace {

using namespace fieldtable;
using TConstructionField = TJsonField<TConstruction>;
using TLayerField = TJsonField<TLayer, TLayerRead>;
using TTaperedAreaField = TJsonField<TTaperedArea>;

// This key does two jobs on import: it is first searched for as plain text in the whole input,
// then read as a member whose value must equal Identifier.
const QString IdentifierKey = QStringLiteral("QDP_JSON_Identifier");
// Export writes the version as the quoted text "1", while import asks for it as an integer and
// refuses 0.
const QString VersionKey = QStringLiteral("QDP_JSON_Version");
const QString Identifier = QStringLiteral("QDP_JSON");

// Layers are kept under 5-character position keys ("00000" to "99999"), which sort in list
// order only up to this many entries (surface entries included).
constexpr int kMaxLayerListEntries = 100000;

// What a refused file is called in the message: its name, or the kind of text when the caller
// has none.
QString Where(const QString &fileName) {
  return fileName.isEmpty() ? QStringLiteral("QDP Json file") : fileName;
}

// ---- Single values ----

template <class V> void AddPair(TJsonOut &out, const QString &key, const V &value) {
  // The branch is picked at compile time by the exact type of the value. Whatever is not a
  // QString, bool or double, enums included, goes through int, so a new field of another type
  // needs its own branch if int cannot hold its values.
  if constexpr (std::is_same_v<V, QString>)
    out.Pairs.AddStringPair(out.Object, key, value);
  else if constexpr (std::is_same_v<V, bool>)
    out.Pairs.AddBoolPair(out.Object, key, value);
  else if constexpr (std::is_same_v<V, double>)
    out.Pairs.AddFloatPair(out.Object, key, value);
  else
    out.Pairs.AddIntegerPair(out.Object, key, int(value));
}

// Counterpart of AddPair with the same choice of types. V appears only in the return type, so
// callers have to name it. The last branch casts the integer to V without a range check; a field
// that needs one takes a setter as its Target, as the region does.
template <class V> V GetPair(const QJsonObject &o, const QString &key) {
  if constexpr (std::is_same_v<V, QString>)
    return TJsonReadWrite::GetStringPair(o, key);
  else if constexpr (std::is_same_v<V, bool>)
    return TJsonReadWrite::GetBoolPair(o, key);
  else if constexpr (std::is_same_v<V, double>)
    return TJsonReadWrite::GetFloatPair(o, key);
  else
    return V(TJsonReadWrite::GetIntegerPair(o, key));
}

// Source is a template argument rather than a run-time value, so each field gets a function of its
// own whose plain address fits in a constexpr table. It can name a data member or a free function
// such as InnerLayerCount.
template <auto Source, class T>
void WriteValue(const TJsonField<TRecord<Source>, T> &f, TJsonOut &out, TRecord<Source> &s) {
  AddPair(out, out.Key(f.Key), Get<Source>(s));
}

// The value is parsed as the type of Source, the one that was written, even when Target is a
// setter or belongs to another record. This keeps the two directions in agreement about the JSON
// type of the member.
template <auto Source, auto Target>
void ReadValue(const TJsonField<TRecord<Source>, TRecord<Target>> &f, TJsonIn &in,
               TRecord<Target> &t) {
  Set<Target>(t, GetPair<TValueOf<Source>>(in.Object, in.Key(f.Key)));
}

// A member absent from the file leaves the field as it is.
template <auto Source, auto Target>
void ReadValueWhenPresent(const TJsonField<TRecord<Source>, TRecord<Target>> &f, TJsonIn &in,
                          TRecord<Target> &t) {
  // The test comes before GetPair because a missing member would otherwise still be converted and
  // stored over the value the field already has.
  const QString key = in.Key(f.Key);
  if (in.Object.contains(key))
    Set<Target>(t, GetPair<TValueOf<Source>>(in.Object, key));
}

// A member that holds the field Source, written from it and read back through Target.
template <auto Source, auto Target = Source>
constexpr TJsonField<TRecord<Source>, TRecord<Target>>
Field(const char *key, TJsonRead stage = TJsonRead::jrMember) {
  // The kind is derived from the type of Source, so a row cannot disagree with its field. T is
  // passed to WriteValue, which does not use it for the value, because the row type names both the
  // record written from and the record read into.
  return {key, KindOf<TValueOf<Source>>(), stage, &WriteValue<Source, TRecord<Target>>,
          &ReadValue<Source, Target>};
}

// Export is the same as for Field, so the member is written in any case; the difference lies in
// the read function alone.
template <auto Source, auto Target = Source>
constexpr TJsonField<TRecord<Source>, TRecord<Target>> FieldWhenPresent(const char *key) {
  return {key, KindOf<TValueOf<Source>>(), TJsonRead::jrMember,
          &WriteValue<Source, TRecord<Target>>, &ReadValueWhenPresent<Source, Target>};
}

// Written, not taken back by the import.
template <auto Source> constexpr TJsonField<TRecord<Source>> Written(const char *key) {
  // The read function is null, which works because the staged loops never ask for jrNotRead. Such
  // a row must not go into the tapered-area table, whose reading loop calls each row without
  // looking at its stage.
  return {key, KindOf<TValueOf<Source>>(), TJsonRead::jrNotRead,
          &WriteValue<Source, TRecord<Source>>, nullptr};
}

// A layer value that the layer is created with.
template <auto Source, auto Param> constexpr TLayerField Created(const char *key) {
  // Source and Param belong to different objects: the value is written from a finished layer, but
  // on import it goes into the creation parameters, at a time when no layer exists yet.
  return Field<Source, &InParams<Param>>(key, TJsonRead::jrCreation);
}

// A field of the layer, read once the layer is made.
template <auto M>
constexpr TLayerField LayerField(const char *key, TJsonRead stage = TJsonRead::jrMember) {
  // The stage must be a later one than jrCreation, since the layer pointer in TLayerRead is not
  // set until that stage has ended.
  return Field<M, &InLayer<M>>(key, stage);
}

// ---- Counts ----

// A count of numbered members can ask for no more entries than the object has members, so a
// damaged or hostile file cannot make the reader loop or allocate beyond its own size. Below 0
// counts as none.
int CheckedCount(const TJsonIn &in, const char *countName) {
  // The check has to come before any loop over numbered members. In an object of 40 members a
  // count of 3 passes, a count of 41 throws, and -2 becomes 0, so the loop does not run.
  const int n = TJsonReadWrite::GetIntegerPair(in.Object, QString::fromLatin1(countName));
  // The size includes members of every name, the count's own among them. It is an upper limit on
  // the work and does not establish that each numbered item is present. The Element prefix tells
  // whether the message speaks of a layer or of the file.
  if (n > in.Object.size())
    throw TUvalueImportExportException(
        Format("%s: %s%s %d is more than %s holds", in.Where, in.Element, countName, n,
               in.Element.isEmpty() ? QStringLiteral("the file") : QStringLiteral("the layer"))
            .toStdString());
  return std::max(n, 0);
}

// ---- Construction groups ----

int InnerLayerCount(TConstruction &c) {
  // The first and last list entries are the surfaces. A list of 5 gives 3 inner layers, and a list
  // with fewer than two entries gives 0 rather than a negative number.
  return std::max(0, c.LayerCount() - 2);
}

// Wraps the count in a free function taking the construction, the form in which the table can use
// it as a Source.
int VarLayerCount(TConstruction &c) {
  return c.VarLayerCollection.Count();
}

// Writes one layer into an object of its own, to become one element of an array. The table is
// reached through LayerJsonFields because LayerFields is defined further down.
TJsonObject LayerObject(const TJsonReadWrite &pairs, TLayer &layer) {
  TJsonObject o;
  TJsonOut out{pairs, o};
  for (const TLayerField &f : LayerJsonFields())
    f.Write(f, out, layer);
  return o;
}

// Makes one layer from one array element by going over the same rows up to three times. The
// element text, for example "Layers[0] ", is carried along so that an error message can say which
// layer was at fault.
std::unique_ptr<TLayer> ReadLayerObject(const QJsonObject &o, const QString &where,
                                        const QString &element) {
  TJsonIn in{o, where, element};
  TLayerRead t;
  const auto fields = LayerJsonFields();
  // Runs the rows of one stage in table order and skips the rest. A row's place in the table
  // therefore matters only relative to rows of its own stage.
  auto stage = [&](TJsonRead s) {
    for (const TLayerField &f : fields)
      if (f.Stage == s)
        f.Read(f, in, t);
  };
  // All creation values must be in t.Params before the constructor below uses them. Rows of this
  // stage must not touch t.Layer, which is still null.
  stage(TJsonRead::jrCreation);
  // AddLayer records the creation values once the layer is complete.
  t.Layer = std::make_unique<TLayer>(t.Params, TLayer::TDeferCreationString{});
  // These rows write into the layer itself, so they can run no earlier than its construction.
  stage(TJsonRead::jrMember);
  // It stands between the two stages on purpose: the corrections see the members just read, and
  // they cannot overwrite the specific heat capacity, which the last stage stores afterwards.
  CorrectLayerAfterReading(*t.Layer);
  stage(TJsonRead::jrLast);
  // The explicit move is required: t.Layer is a member of a local object, not a local variable, so
  // the return would otherwise try to copy the unique_ptr.
  return std::move(t.Layer);
}

// "Layers": the inner layers, from the outside in (list positions 1 to count - 2);
// "VariableLayers": the variable-layer list.
template <bool VarList>
void WriteLayers(const TConstructionField &f, TJsonOut &out, TConstruction &c) {
  // The array index is not the list position for inner layers. With 5 list entries, positions 1, 2
  // and 3 become elements 0, 1 and 2, and the surface entries at 0 and 4 are left out; ReadLayers
  // adds the 1 back.
  std::vector<TJsonObject> layers;
  if (VarList)
    for (int i = 0; i < c.VarLayerCollection.Count(); ++i)
      layers.push_back(LayerObject(out.Pairs, *c.VarLayerCollection.Object(i)));
  else
    for (int i = 1; i <= InnerLayerCount(c); ++i)
      layers.push_back(LayerObject(out.Pairs, *c.Layer(i)));
  // This is reached with an empty vector too, so a construction without layers takes the same path
  // as any other.
  out.Object.AddArray(out.Key(f.Key), layers);
}

// Takes the number of layers from the array itself; the written NumLayers and NumVarLayers are not
// consulted.
template <bool VarList>
void ReadLayers(const TConstructionField &f, TJsonIn &in, TConstruction &c) {
  const QString key = in.Key(f.Key);
  // A missing member, or one that is not an array, gives an empty array here, so no layers are
  // added and no error is raised.
  const QJsonArray layers = in.Object.value(key).toArray();
  // The two surface entries share the list with the inner layers, so the inner layers may number
  // 99998 while the variable list may hold the full 100000.
  const int limit = VarList ? kMaxLayerListEntries : kMaxLayerListEntries - 2;
  // Checked before the first AddLayer, so an oversized array is refused without spending time on
  // its layers and before any position key could get a sixth digit.
  if (layers.size() > limit)
    throw TUvalueImportExportException(
        Format("%s: %s holds %d layers, more than a construction can hold (%d)", in.Where, key,
               int(layers.size()), limit)
            .toStdString());
  // The read layer holds only what a copy would take: it goes in itself rather than as a copy.
  for (int i = 0; i < layers.size(); ++i)
    c.AddLayer(VarList ? i : i + 1, VarList,
               ReadLayerObject(layers.at(i).toObject(), in.Where, Format("%s[%d] ", key, i)));
}

// The two directions are kept as separate values: id_ReturnUK selects the ordinary one and
// id_Inwardz the inward one. Each getter must be paired in the table with the setter that fills
// the same slot of SetSurfRes.
double InsideResistance(TConstruction &c) {
  return c.getInternalSurfaceResistance(id_ReturnUK);
}
double OutsideResistance(TConstruction &c) {
  return c.zgetExternalSurfaceResistance(id_ReturnUK);
}
double InsideResistanceInward(TConstruction &c) {
  return c.getInternalSurfaceResistance(id_Inwardz);
}
double OutsideResistanceInward(TConstruction &c) {
  return c.zgetExternalSurfaceResistance(id_Inwardz);
}
// The ordinary pair also sets the two inward values to 0; they are read later (a negative
// value leaves a resistance as it is).
void SetInsideResistance(TConstruction &c, double v) {
  // The slots are inside, outside, inside inward and outside inward. The -1 keeps the outside
  // value, so the inside and outside rows do not disturb each other.
  c.SetSurfRes(v, -1, 0, 0);
}
void SetOutsideResistance(TConstruction &c, double v) {
  c.SetSurfRes(-1, v, 0, 0);
}
void SetInsideResistanceInward(TConstruction &c, double v) {
  // The rows for inward values must stay below the ordinary pair in the table. With 0.13, 0.04,
  // 0.16 and 0.05 in the file, the ordinary rows leave 0.13, 0.04, 0, 0, and the inward rows then
  // fill in 0.16 and 0.05. In the reverse order both inward values would end as 0.
  c.SetSurfRes(-1, -1, v, -1);
}
void SetOutsideResistanceInward(TConstruction &c, double v) {
  c.SetSurfRes(-1, -1, -1, v);
}

// The conditions travel as one text member. ConditionsText and ReadConditionsText have to agree on
// its layout, so a change to one needs the matching change to the other.
QString Conditions(TConstruction &c) {
  return ConditionsText(c);
}
void SetConditions(TConstruction &c, QString text) {
  ReadConditionsText(c, text);
}

int Region(TConstruction &c) {
  return c.ConstructionProjectRegion;
}
// The number goes through a setter instead of straight into the field because GetPair does no
// range check of its own.
void SetRegion(TConstruction &c, int region) {
  c.ConstructionProjectRegion = RegionOrDefault(region);
}

// Like the conditions, the external elements are packed into a single text, and its writer and
// reader must change together.
QString ExternalElements(TConstruction &c) {
  return ExternalElementsText(c);
}
void SetExternalElements(TConstruction &c, QString text) {
  ReadExternalElementsText(c, text);
}

// "STaperedAreasCount", then the members of each area numbered from 0.
void WriteTaperedAreas(const TConstructionField &f, TJsonOut &out, TConstruction &c) {
  // The areas are not nested in an array: their members lie in the construction's own object and
  // differ by number. Two areas give a count of 2, then "TaperArea0" with the other members of
  // area 0, then "TaperArea1" with those of area 1.
  out.Pairs.AddIntegerPair(out.Object, out.Key(f.Key), c.TaperedAreas.Count());
  for (int k = 0; k < c.TaperedAreas.Count(); ++k) {
    // The same object is passed on with k as the number, which makes Key append it to each member
    // name of the area.
    TJsonOut area{out.Pairs, out.Object, k};
    for (const TTaperedAreaField &a : TaperedAreaJsonFields())
      a.Write(a, area, *c.TaperedAreas.Object(k));
  }
}

// Replaces the list instead of adding to it: whatever the construction held is cleared before the
// count is even checked.
void ReadTaperedAreas(const TConstructionField &f, TJsonIn &in, TConstruction &c) {
  c.TaperedAreas.Clear();
  const int n = CheckedCount(in, f.Key);
  for (int k = 0; k < n; ++k) {
    auto area = std::make_unique<TTaperedArea>();
    // Every row is called whatever its stage, unlike in the other two tables, so each row of
    // TaperedAreaFields needs a read function. The number k must run from 0, as it does in the
    // writer.
    TJsonIn at{in.Object, in.Where, in.Element, k};
    for (const TTaperedAreaField &a : TaperedAreaJsonFields())
      a.Read(a, at, *area);
    // The description is copied out first because the order in which arguments are evaluated is
    // not fixed: by the time the key was read, area might already have been moved away.
    const QString key = area->TaperDescription;
    c.TaperedAreas.Add(key, std::move(area));
  }
}

using C = TConstruction;

// Row order is the order of the members in the exported text and, within one stage, the order of
// reading. The key texts are the file format itself: several differ from the field name, as
// "SP312_mm_RailWidth_w" does, and changing one cuts off files already written. Numbered keys
// start at 1 where the elements start at 0, so element 0 of ConstructionClient is
// "ConstructionClient1".
constexpr TConstructionField ConstructionFields[] = {
    Field<&C::ConstructionName>("ConstructionName"),
    Field<&C::ConstructionDescription>("ConstructionDescription"),
    Field<&Element<&C::ConstructionClient, 0>>("ConstructionClient1"),
    Field<&Element<&C::ConstructionProjectStrs, 0>>("ConstructionProjectStrs1"),
    Field<&Element<&C::ConstructionClient, 1>>("ConstructionClient2"),
    Field<&Element<&C::ConstructionProjectStrs, 1>>("ConstructionProjectStrs2"),
    Field<&Element<&C::ConstructionClient, 2>>("ConstructionClient3"),
    Field<&Element<&C::ConstructionProjectStrs, 2>>("ConstructionProjectStrs3"),
    Field<&Element<&C::ConstructionClient, 3>>("ConstructionClient4"),
    Field<&Element<&C::ConstructionProjectStrs, 3>>("ConstructionProjectStrs4"),
    Field<&Element<&C::ConstructionClient, 4>>("ConstructionClient5"),
    Field<&Element<&C::ConstructionProjectStrs, 4>>("ConstructionProjectStrs5"),
    Field<&Element<&C::ConstructionClient, 5>>("ConstructionClient6"),
    Field<&Element<&C::ConstructionProjectStrs, 5>>("ConstructionProjectStrs6"),
    Field<&C::ConstructionProjectDate>("ConstructionProjectDate"),
    Field<&C::ConstructionProjectRef>("ConstructionProjectRef"),
    Field<&C::RoofPitch>("RoofPitch"),
    Field<&C::zExposure>("Exposure"),
    Field<&C::ConstructionElement>("ConstructionElement"),
    Field<&C::InternalEmis>("InternalEmis"),
    Field<&C::ExternalEmis>("ExternalEmis"),
    Written<&InnerLayerCount>("NumLayers"),
    {"Layers", TValueKind::fkGroup, TJsonRead::jrLast, &WriteLayers<false>, &ReadLayers<false>},
    Written<&VarLayerCount>("NumVarLayers"),
    {"VariableLayers", TValueKind::fkGroup, TJsonRead::jrLast, &WriteLayers<true>,
     &ReadLayers<true>},
    Field<&InsideResistance, &SetInsideResistance>("InternalSurfaceResistance"),
    Field<&OutsideResistance, &SetOutsideResistance>("ExternalSurfaceResistance"),
    Field<&C::InternalWntTemp>("InternalWntTemp"),
    Field<&C::ExternalWntTemp>("ExternalWntTemp"),
    Field<&C::InternalWntRH>("InternalWntRH"),
    Field<&C::ExternalWntRH>("ExternalWntRH"),
    Field<&C::InternalSumTemp>("InternalSumTemp"),
    Field<&C::ExternalSumTemp>("ExternalSumTemp"),
    Field<&C::InternalSumRH>("InternalSumRH"),
    Field<&C::ExternalSumRH>("ExternalSumRH"),
    Field<&C::BuildUpPeriod>("BuildUpPeriod"),
    Field<&C::BuildingUseStr>("BuildingUseStr"),
    Field<&C::PoverACalculated>("PoverACalculated"),
    Field<&C::GroundFloorCalcMethod>("GroundFloorCalcMethod"),
    Field<&C::GroundFloorType>("GroundFloorType"),
    Field<&C::EdgeInsulationType>("EdgeInsulationType"),
    Field<&C::zDeckResistance>("zDeckResistance"),
    Field<&C::FloorLength>("FloorLength"),
    Field<&C::FloorBreadth>("FloorBreadth"),
    Field<&C::FloorPerimeter>("FloorPerimeter"),
    Field<&C::FloorArea>("FloorArea"),
    Field<&C::FloorPOverA>("FloorPOverA"),
    Field<&C::EIIntSurfaceRes>("EIIntSurfaceRes"),
    Field<&C::EIExtSurfaceRes>("EIExtSurfaceRes"),
    Field<&C::EIInsulationThickness>("EIInsulationThickness"),
    Field<&C::EIInsulationConductivity>("EIInsulationConductivity"),
    Field<&C::EIInsulationWidthDepth>("EIInsulationWidthDepth"),
    Field<&C::BlockConductivity>("BlockConductivity"),
    Field<&C::mmBlockWidth>("mmBlockWidth"),
    Field<&C::BeamConductivity>("BeamConductivity"),
    Field<&C::mmBeamWidth>("mmBeamWidth"),
    Field<&C::EarthConductivity>("EarthConductivity"),
    Field<&C::WallThickness>("WallThickness"),
    Field<&C::EdgeBlockDiscription>("EdgeBlockDiscription"),
    Field<&C::BlockAndBeamDescription>("BlockAndBeamDescription"),
    Field<&C::InsulationName>("InsulationName"),
    Field<&C::CalcDeck>("CalcDeck"),
    Field<&C::TrenchBlock>("TrenchBlock"),
    Field<&C::mmScreedDepth>("mmScreedDepth"),
    Field<&C::ScreedConductivity>("ScreedConductivity"),
    Field<&C::mmBlockThickness>("mmBlockThickness"),
    Field<&C::Alpha>("Alpha"),
    Field<&C::FastenerTC>("FastenerTC"),
    Field<&C::Fastenerpm>("Fastenerpm"),
    Field<&C::mmsquFastenersxArea>("mmsquFastenersxArea"),
    Field<&C::A_Internal>("A_Internal"),
    Field<&C::A_Externalz>("A_Externalz"),
    Field<&C::FileNote1>("FileNote1"),
    Field<&C::FileNote2>("FileNote2"),
    // The description of the file leaves these five unread; taken back when present, so that an
    // import equals what was exported.
    FieldWhenPresent<&C::MeterFloorHeightAboveExtGround>("MeterFloorHeightAboveExtGround"),
    FieldWhenPresent<&C::UnderfloorWallUvalue>("UnderfloorWallUvalue"),
    FieldWhenPresent<&C::VentOpening>("VentOpening"),
    FieldWhenPresent<&C::AverageWindSpeed>("AverageWindSpeed"),
    FieldWhenPresent<&C::WindShieldFactor>("WindShieldFactor"),
    Field<&C::ConstructionSteelFlangeWidth>("ConstructionSteelFlangeWidth"),
    Field<&C::mmConstructionSteelStudSpacing>("mmConstructionSteelStudSpacing"),
    Field<&C::mmConstructionSteelStudDepth>("mmConstructionSteelStudDepth"),
    Field<&C::ConstructionSteelFrameType>("ConstructionSteelFrameType"),
    Field<&C::Use2003CondensationMethod, &C::SetUse2003CondensationMethod>(
        "Use2003CondensationMethod"),
    Field<&C::NewBuildingLocation>("NewBuildingLocation"),
    Field<&C::NewBuildingUse>("NewBuildingUse"),
    Field<&Conditions, &SetConditions>("WeatherConditions"),
    Field<&C::ISOInternalTemperature>("ISOInternalTemperature"),
    Field<&C::ThermalResistanceOffInsulationLayer>("ThermalResistanceOffInsulationLayer"),
    Field<&C::ThicknessOffInsulationLayer>("ThicknessOffInsulationLayer"),
    Field<&C::ClientTel>("ClientTel"),
    Field<&C::ClientFax>("ClientFax"),
    Field<&C::ClientEmail>("ClientEmail"),
    Field<&C::isSCI_P312>("isSCI_P312"),
    Field<&C::P312_mm_RailWidth_w>("SP312_mm_RailWidth_w"),
    Field<&C::P312_mm_RailSpacing_s>("SP312_mm_RailSpacing_s"),
    Field<&C::P312_mm_RailDepth_d>("SP312_mm_RailDepth_d"),
    Field<&C::isInsulationCompressed>("SisInsulationCompressed"),
    Field<&C::P312_mm_Dp_DepthOfProfile>("SP312_mm_Dp_DepthOfProfile"),
    Field<&C::P312_mm_Dr_DistanceBetweenRibs>("SP312_mm_Dr_DistanceBetweenRibs"),
    Field<&C::P312_mm_Dp_WidthOfProfile>("SP312_mm_Dp_WidthOfProfile"),
    Field<&C::InvertedRoof_fx>("SInvertedRoof_fx"),
    Field<&C::InvertedRoof_p>("SInvertedRoof_p"),
    Field<&C::isInvertedRoof>("SisInvertedRoof"),
    Field<&C::zMechanicalFastenerCorrectionCBIndex>("SzMechanicalFastenerCorrectionCBIndex"),
    Field<&C::isRainscreenCladding>("SisRainscreenCladding"),
    Field<&C::RainscreenCladding_XorL_1>("SRainscreenCladding_XorL_1"),
    Field<&C::RainscreenCladding_NorA_1>("SRainscreenCladding_NorA_1"),
    {"STaperedAreasCount", TValueKind::fkGroup, TJsonRead::jrMember, &WriteTaperedAreas,
     &ReadTaperedAreas},
    Field<&C::notusedmmMinimumTaperedLayerThickness>("notusedmmMinimumTaperedLayerThickness"),
    Field<&C::FastenersRecess>("FastenersRecess"),
    // A region the program does not know reads as the default region of the settings.
    Field<&Region, &SetRegion>("ConstructionProjectRegion"),
    Field<&ExternalElements, &SetExternalElements>("ExternalElements"),
    Field<&C::InternalConditionsStr>("InternalConditionsStr"),
    Field<&C::UvalueReportNotes>("UvalueReportNotes"),
    Field<&C::RainAndBrackectDescription1>("RainAndBrackectDescription1"),
    Field<&C::RainAndBrackectDescription2>("RainAndBrackectDescription2"),
    Field<&C::RiskLevel>("RiskLevel"),
    Field<&C::EnvironmentalClimat>("EnvironmentalClimat"),
    Field<&C::EnvironmentalOccupancy>("EnvironmentalOccupancy"),
    Field<&C::AuzVentedGroundFloor>("AuzVentedGroundFloor"),
    Field<&C::AuzEmmGroundFloorCavity>("AuzEmmGroundFloorCavity"),
    Field<&C::LoftHatchInsulation>("LoftHatchInsulation"),
    Field<&C::RainAndBrackectSystem1>("RainAndBrackectSystem1"),
    Field<&C::RainAndBrackectSystem2>("RainAndBrackectSystem2"),
    Field<&C::RoofConstruction>("RoofConstruction"),
    Field<&C::VentilationRate>("VentilationRate"),
    Field<&C::VolumeOfUnheatedSpace>("VolumeOfUnheatedSpace"),
    Field<&InsideResistanceInward, &SetInsideResistanceInward>("InternalSurfaceResistanceInwards"),
    Field<&OutsideResistanceInward, &SetOutsideResistanceInward>(
        "ExternalSurfaceResistanceInwards"),
    Field<&C::zSuspendedGroundFloorUndersideSurfaceResistance>(
        "SuspendedGroundFloorUndersideSurfaceResistance"),
    Field<&C::AuzOutwardSubfloorAirfilmResistance>("AuzOutwardSubfloorAirfilmResistance"),
    Field<&C::AuzInwardSubfloorAirfilmResistance>("AuzInwardSubfloorAirfilmResistance"),
    Field<&C::AuzOutwardGroundResistance>("AuzOutwardGroundResistance"),
    Field<&C::AuzIntwardGroundResistance>("AuzIntwardGroundResistance"),
    Field<&C::zSuspendedGroundFloorSubfloorGroundSurfaceResistance>(
        "SuspendedGroundFloorSubfloorGroundSurfaceResistance"),
    Field<&C::ResistanceOfInsulationOnGroundRg>("ResistanceOfInsulationOnGroundRg"),
    Field<&C::WindpostLengthMeter>("WindpostLengthMeter"),
    Field<&C::WindpostArea>("WindpostArea"),
    Field<&C::WindpostPsiz>("WindpostPsiz"),
    Field<&C::RainscreenCladding_Psi_1>("RainscreenCladding_Psi_1"),
    Field<&C::RainscreenCladding_XorL_2>("RainscreenCladding_XorL_2"),
    Field<&C::RainscreenCladding_NorA_2>("RainscreenCladding_NorA_2"),
    Field<&C::RainscreenCladding_Psi_2>("RainscreenCladding_Psi_2"),
    Field<&C::DeckThickness>("DeckThickness"),
    Field<&C::Use6946Post2007>("Use6946Post2007"),
    Field<&C::CalcIntBasedOnExt>("CalcIntBasedOnExt"),
    Field<&C::UseInternalDesignData>("UseInternalDesignData"),
    Field<&C::HasWindpost>("HasWindpost"),
    Field<&C::UsePointThermalTransmittance>("UsePointThermalTransmittance"),
};

// ---- Layer groups ----

constexpr char ThicknessItem[] = "ListOfThicknesses";
// The item names are arrays at namespace scope because a string literal cannot be a template
// argument. The matching count key is spelt differently, "ListOfLayersNotToUseWithThisCount", so
// neither name can be derived from the other.
constexpr char NotWithItem[] = "ListOfLayersNotToUseWithThisOne";

// A count, then the items numbered from 0; the lists stay sorted and without duplicates.
template <auto List, const char *Item>
void WriteList(const TLayerField &f, TJsonOut &out, TLayer &l) {
  // For the thicknesses "100" and "50" this writes a count of 2, then "ListOfThicknesses0" and
  // "ListOfThicknesses1". The list is taken by reference, so nothing is copied.
  const QStringList &list = l.*List;
  out.Pairs.AddIntegerPair(out.Object, out.Key(f.Key), int(list.size()));
  for (int k = 0; k < list.size(); ++k)
    out.Pairs.AddStringPair(out.Object, QString::fromLatin1(Item) + QString::number(k), list[k]);
}

// Items are inserted one by one through AddSortedUnique rather than appended, so the order and
// repeats in the file do not carry over: "50", "100", "50" ends as two entries.
template <auto List, const char *Item>
void ReadList(const TLayerField &f, TJsonIn &in, TLayerRead &t) {
  // An excessive count throws here, before the layer's list has been touched.
  const int n = CheckedCount(in, f.Key);
  // The raw pointer is needed because unique_ptr has no ->* operator. The layer must already
  // exist, which is why both list rows belong to the jrMember stage.
  for (int k = 0; k < n; ++k)
    AddSortedUnique(
        t.Layer.get()->*List,
        TJsonReadWrite::GetStringPair(in.Object, QString::fromLatin1(Item) + QString::number(k)));
}

using L = TLayer;
using P = TLayerParams;

// Creation rows and member rows may be mixed freely, since the stage decides when a row is read.
// VarLayerUvalue stands second here, yet it is read after all the Created rows, once the layer has
// been made. On export the stage plays no part and the members follow the order of the rows.
constexpr TLayerField LayerFields[] = {
    Created<&L::LayerName, &P::NewName>("LayerName"),
    // The description of the file leaves it unread; taken back so that an import equals what
    // was exported.
    LayerField<&L::VarLayerUvalue>("VarLayerUvalue"),
    Created<&L::BridgeName, &P::NewBridgeName>("BridgeName"),
    Created<&L::GetmmThickness, &P::NewThickness>("mmThickness"),
    Created<&L::lambda, &P::Newlambda>("lambda"),
    Created<&L::getResistance, &P::NewResistance>("Resistance"),
    Created<&L::getVpResV, &P::NewVpResV>("VpResV"),
    Created<&L::getVpResT, &P::NewVpResT>("VpResT"),
    Created<&L::Density, &P::NewDensity>("Density"),
    Created<&L::BridgeLambda, &P::NewBridgeLambda>("BridgeLambda"),
    Created<&L::getBridgeThResT, &P::NewBridgeThResT>("BridgeThResT"),
    Created<&L::zNonBridgeWidth, &P::NewNonBridgeWidth>("NonBridgeWidth"),
    Created<&L::zNonBridgeHeight, &P::NewNonBridgeHeight>("NonBridgeHeight"),
    Created<&L::zBridgeWidth, &P::NewBridgeWidth>("BridgeWidth"),
    Created<&L::LayerType, &P::NewLayerType>("LayerType"),
    Created<&L::IntSurfEm, &P::NewIntSurfEm>("IntSurfEm"),
    Created<&L::ExtSurfEm, &P::NewExtSurfEm>("ExtSurfEm"),
    Created<&L::getBridgeType, &P::NewBridgeType>("BridgeType"),
    Created<&L::BridgeThickness, &P::NewBridgeThickness>("BridgeThickness"),
    Created<&L::GetMoistSensAndPatCodez, &P::NewMoistSens>("MoistSensAndPatCode"),
    Created<&L::AirGapDeltaU, &P::NewAirGapDeltaU>("AirGapDeltaU"),
    Created<&L::BridgeThicknessFlag, &P::NewBridgeThicknessFlag>("BridgeThicknessFlag"),
    Created<&L::Pattern, &P::NewPattern>("Pattern"),
    Created<&L::SecondPattern, &P::NewSecondPattern>("SecondPattern"),
    Created<&L::ThirdPattern, &P::NewThirdPattern>("ThirdPattern"),
    Created<&L::SecondPatternInside, &P::NewSecondPatternInside>("SecondPatternInside"),
    Created<&L::mmSecondPatternThickness, &P::NewmmSecondPatternThickness>(
        "mmSecondPatternThickness"),
    Created<&L::mmThirdPatternThickness, &P::NewmmThirdPatternThickness>("mmThirdPatternThickness"),
    Created<&L::SecondBridgeLambda, &P::NewSecondBridgeLambda>("SecondBridgeLambda"),
    Created<&L::LayerHasSecondBridge, &P::NewLayerHasSecondBridge>("LayerHasSecondBridge"),
    Created<&L::SecondBridgeWidth, &P::NewSecondBridgeWidth>("SecondBridgeWidth"),
    Created<&L::SecondBridgeName, &P::NewSecondBridgeName>("SecondBridgeName"),
    Created<&L::SecondBridgeThResT, &P::NewSecondBridgeThResT>("SecondBridgeThResT"),
    // The file's rule: read last, after the corrections of the layer.
    LayerField<&L::SpecificHeatCapacity>("SpecificHeatCapacity", TJsonRead::jrLast),
    Created<&L::SteelFrameAndRailLayerType, &P::NewSteelFrameAndRailLayerType>(
        "SteelFrameAndRailLayerType"),
    Created<&L::IsSecondCompressedLayer, &P::NewIsSecondCompressedLayer>("IsSecondCompressedLayer"),
    Created<&L::IsXPSLayer, &P::NewIsXPSLayer>("IsXPSLayer"),
    {"ListOfThicknessesCount", TValueKind::fkGroup, TJsonRead::jrMember,
     &WriteList<&L::ListOfThicknesses, ThicknessItem>,
     &ReadList<&L::ListOfThicknesses, ThicknessItem>},
    {"ListOfLayersNotToUseWithThisCount", TValueKind::fkGroup, TJsonRead::jrMember,
     &WriteList<&L::ListOfLayersNotToUseWithThisOne, NotWithItem>,
     &ReadList<&L::ListOfLayersNotToUseWithThisOne, NotWithItem>},
    LayerField<&L::LayerHoldsConstructionMechFastenerDetails>(
        "LayerHoldsConstructionMechFastenerDetails"),
    LayerField<&L::Layer_ConstructionSteelFlangeWidth>("Layer_ConstructionSteelFlangeWidth"),
    LayerField<&L::Layer_ConstructionSteelFrameType>("Layer_ConstructionSteelFrameType"),
    LayerField<&L::Layer_mmConstructionSteelStudSpacing>("Layer_mmConstructionSteelStudSpacing"),
    LayerField<&L::Layer_mmConstructionSteelStudDepth>("Layer_mmConstructionSteelStudDepth"),
    LayerField<&L::TLayer_Alpha>("TLayer_Alpha"),
    LayerField<&L::TLayer_FastenerTC>("TLayer_FastenerTC"),
    LayerField<&L::TLayer_Fastenerpm>("TLayer_Fastenerpm"),
    LayerField<&L::TLayer_mmsquFastenersxArea>("TLayer_mmsquFastenersxArea"),
    LayerField<&L::Linked>("Linked"),
    LayerField<&L::TLayer_AustralianProductCB>("TLayer_AustralianProductCB"),
    LayerField<&L::TLayer_UseUserDefinedThermalBridgeProportion>(
        "TLayer_UseUserDefinedThermalBridgeProportion"),
    // Left unread by the description of the file; taken back as VarLayerUvalue is.
    LayerField<&L::TLayer_UsePointThermalTransmittancez>("TLayer_UsePointThermalTransmittance"),
    LayerField<&L::SmallAirSpace_HeatFlowDirection>("SmallAirSpace_HeatFlowDirection"),
    LayerField<&L::VentedCavityOpening>("VentedCavityOpening"),
    LayerField<&L::Angle>("Angle"),
    LayerField<&L::TLayer_RequisiteProdID>("TLayer_RequisiteProdID"),
    LayerField<&L::TLayer_ProdIDz>("TLayer_ProdID"),
    LayerField<&L::TLayer_FastenersRecess>("TLayer_FastenersRecess"),
    LayerField<&L::SmallAirSpace_mm_d>("SmallAirSpace_mm_d"),
    LayerField<&L::SmallAirSpace_mm_b>("SmallAirSpace_mm_b"),
    LayerField<&L::SmallAirSpace_hro>("SmallAirSpace_hro"),
    LayerField<&L::SmallAirSpace_E1>("SmallAirSpace_E1"),
    LayerField<&L::SmallAirSpace_E2>("SmallAirSpace_E2"),
    LayerField<&L::TLayer_InwardThermalResistance>("TLayer_InwardThermalResistance"),
    LayerField<&L::TLayer_OutwardThermalResistance>("TLayer_OutwardThermalResistance"),
    LayerField<&L::TLayer_AuzInsulationDecreasePercent>("TLayer_AuzInsulationDecreasePercent"),
    LayerField<&L::TLayer_UserDefinedThermalBridgeProportion>(
        "TLayer_UserDefinedThermalBridgeProportion"),
    LayerField<&L::TLayer_AuzInsulationTypez>("TLayer_AuzInsulationType"),
    LayerField<&L::TLayer_StandardThermalBridgestr>("TLayer_StandardThermalBridgestr"),
    LayerField<&L::TLayer_MechanicalFastenerCorrectionDescription>(
        "TLayer_MechanicalFastenerCorrectionDescription"),
    LayerField<&L::TLayer_SourceStr>("TLayer_SourceStr"),
    LayerField<&L::TLayer_SourceIDs>("TLayer_SourceIDs"),
};

using A = TTaperedArea;

// Keys end in the number of the area ("TaperArea0").
constexpr TTaperedAreaField TaperedAreaFields[] = {
    Field<&A::TaperArea>("TaperArea"),
    Field<&A::mmTaperThickness>("TaperThickness"),
    Field<&A::TaperType>("TaperType"),
    Field<&A::TaperDescription>("TaperDescription"),
    Field<&A::mmTaperMinThickness>("TaperMinThickness"),
    Field<&A::TaperLambda>("TaperLambda"),
};

} // namespace

// Returns a view, not a copy. The table has static storage, so the span stays valid for the whole
// run of the program.
std::span<const TJsonField<TConstruction>> ConstructionJsonFields() {
  return ConstructionFields;
}

// LayerObject and ReadLayerObject stand above the table and get at it through this function.
std::span<const TJsonField<TLayer, TLayerRead>> LayerJsonFields() {
  return LayerFields;
}

// Serves the two tapered-area functions in the same way, as they too come before their table.
std::span<const TJsonField<TTaperedArea>> TaperedAreaJsonFields() {
  return TaperedAreaFields;
}

// The construction must not be null, because it is dereferenced for each row. The pointer also
// stays in FConstruction after the call returns.
QString TUvalueImportExport::GetExportJSON(TConstruction *Construction) {
  FConstruction = Construction;
  // Both members are set before the first row is written, because the rows call back into this
  // object through out.Pairs.
  FWriteJsonAnyway = false;
  TJsonObject o;
  // AddRaw takes the value as finished JSON, hence the quoting beforehand. The two header members
  // bypass the typed pair functions and come first in the text.
  o.AddRaw(IdentifierKey, JsonQuote(Identifier));
  o.AddRaw(VersionKey, JsonQuote(QStringLiteral("1")));
  TJsonOut out{*this, o};
  for (const TConstructionField &f : ConstructionFields)
    f.Write(f, out, *Construction);
  return o.ToJson();
}

// Checks run from cheap to costly: the key as plain text, the JSON syntax, the identifier, the
// version, and then the members. The caller receives either a complete new construction or an
// exception.
std::unique_ptr<TConstruction>
TUvalueImportExport::ReadConstructionFromJson(const QString &JsonText, const QString &FileName) {
  const QString where = Where(FileName);
  // 1 to 4
  if (!JsonText.contains(IdentifierKey))
    throw TUvalueImportExportException("Invalid QDP Json file");
  // A text that does not parse gives a null document, so syntax errors and a top-level array both
  // end at the check below. That error is a plain std::runtime_error, which a handler for
  // TUvalueImportExportException alone does not catch.
  const QJsonDocument doc = QJsonDocument::fromJson(JsonText.toUtf8());
  if (!doc.isObject())
    throw std::runtime_error("Invalid JSON");
  const QJsonObject o = doc.object();
  // The text search above also succeeds when the key occurs inside some value or a nested object,
  // so the member itself still has to be compared.
  const QString identifier = GetStringPair(o, IdentifierKey);
  if (identifier != Identifier)
    throw TUvalueImportExportException((Format("Expecting %s getting ", Identifier) +
                                        QLatin1Char('"') + identifier + QLatin1Char('"'))
                                           .toStdString());
  // Zero is the one value refused. Any other number, 2 for example, is read through the same rows
  // as version 1.
  if (GetIntegerPair(o, VersionKey) == 0)
    throw TUvalueImportExportException("Version missing");
  // 5 to 8: the members, then the two layer lists.
  auto c = std::make_unique<TConstruction>(QString(), QString());
  // The element text is empty at this level, which makes CheckedCount word its message about the
  // file instead of a layer.
  TJsonIn in{o, where, QString()};
  // Two passes put the plain members in place before any AddLayer call. The creation stage is not
  // among them, so a jrCreation row in ConstructionFields would be exported but not read back.
  for (const TJsonRead stage : {TJsonRead::jrMember, TJsonRead::jrLast})
    for (const TConstructionField &f : ConstructionFields)
      if (f.Stage == stage)
        f.Read(f, in, *c);
  return c;
}
