/*
 * Holds the data of one construction layer, completes the values that follow from its thickness,
 * and turns them into the texts shown for it. A constructor takes a parameter record, and
 * CreateParams gives the same set of values back. The creation record is written from those
 * parameters by one visitor, either directly or through a memo that reuses the text of an equal
 * layer. The remaining methods work out bridge fractions, fastener corrections and vapour
 * resistances, some of them depending on the current settings. A single clipboard layer is shared
 * by the whole program.
 */
#include "uLayer.h"

#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uQelSingle.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Indexed by layer type, so the order must follow the id_ constants, and id_AuzSubfloorAirFilm
// must remain the index of the last entry for the range check in LayerTypeToLayerTypeName to hold.
const char *const LayerTypeNames[] = {
    "Normal or Undefined",
    "Normal",
    "Not Used - Reserved",
    "Membrane",
    "Composite",
    "UnVentedClearCavity",
    "Ext Air Surface",
    "Int Air Surface",
    "Loft Space",
    "Variable Layer",
    "Bridged Cavity",
    "Vented Clear Cavity",
    "Bridged Floor Slab",
    "Bridged Floor Slab Screed",
    "Timber Floor Deck",
    "Fixed Vapour Resistance",
    "Layer List",
    "Tappered Layer",
    "Vented Clear Cavity 6946:2017",
    "Slightly Vented Cavity 6946:2017",
    "Auz Sub-floor Air Film",
};

// The creation record: fields joined by ", ", texts and Booleans in double quotes, reals
// with five decimals. Built for every layer read: numbers and marks gather as Latin-1
// characters, and the text is made with one allocation at the end, the quoted texts put in.
class TCreationText {
public:
  void Quoted(const QString &s) {
    Separate();
    Put('"');
    // Only the address is kept, so the string must live until Text() has run. The position is
    // taken after the opening quote, which puts the text between the two marks.
    FTexts[FTextCount++] = {FCount, &s};
    Put('"');
  }
  void Bool(bool b) { // BoolToTrueFalse, quoted
    Separate();
    if (b)
      Put("\"TRUE\"", 6);
    else
      Put("\"FALSE\"", 7);
  }
  void Real(double x) { // Format's "%0.5f"
    Separate();
    FCount += FixedChars(x, 5, FChars + FCount);
  }
  void Int(int x) { // Format's "%d"
    Separate();
    // to_chars returns the end of what it wrote, and its distance from the start of the buffer is
    // the new count.
    FCount = int(std::to_chars(FChars + FCount, FChars + sizeof FChars, x).ptr - FChars);
  }
  QString Text() const {
    // The final length is known beforehand: the gathered characters plus the length of each quoted
    // text.
    qsizetype size = FCount;
    for (int i = 0; i < FTextCount; ++i)
      size += FTexts[i].Text->size();
    QString text(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    int from = 0;
    // One round more than there are texts, the last one copying the characters after the final
    // text. With the name Brick and an empty bridge name the texts belong at 1 and 5: the first
    // quote goes out, then Brick, then characters 1 to 4, then nothing, then the rest.
    for (int i = 0; i <= FTextCount; ++i) {
      const int to = i < FTextCount ? FTexts[i].At : FCount;
      // The cast through uchar keeps characters above 127 from turning into negative values when
      // widened.
      for (int k = from; k < to; ++k)
        *out++ = char16_t(uchar(FChars[k]));
      from = to;
      if (i < FTextCount) {
        const QString &s = *FTexts[i].Text;
        std::copy_n(reinterpret_cast<const char16_t *>(s.constData()), s.size(), out);
        out += s.size();
      }
    }
    return text;
  }

private:
  // Must match the number of calls in VisitCreationValues, as must kTexts for its Quoted calls;
  // Put and Quoted rely on these sizes and do not check the room left.
  static constexpr int kFields = 42;
  static constexpr int kTexts = 3;
  void Separate() {
    if (FFields++ > 0)
      Put(", ", 2);
  }
  void Put(char c) { FChars[FCount++] = c; }
  void Put(const char *text, int n) {
    std::memcpy(FChars + FCount, text, size_t(n));
    FCount += n;
  }
  // Where a quoted text goes among the characters.
  struct TText {
    int At;
    const QString *Text;
  };
  TText FTexts[kTexts];
  int FTextCount = 0;
  int FFields = 0;
  // Room for every field whatever its value: the longest number and a separator each.
  char FChars[kFields * (FixedCharsCapacity + 2)];
  int FCount = 0;
};

// The creation values in the order of the record, each handed to the visitor as what it is.
template <class V> void VisitCreationValues(const TLayerParams &p, V &t) {
  // Both the written record and the memo's key are fed from this sequence. A field added here
  // needs kFields raised in TCreationText and, in TCreationKey, kNumbers or kTexts; it also
  // belongs in the constructor and in CreateParams.
  t.Quoted(p.NewName);
  t.Quoted(p.NewBridgeName);
  t.Real(p.NewThickness);
  t.Real(p.Newlambda);
  t.Real(p.NewResistance);
  t.Real(p.NewVpResV);
  t.Real(p.NewVpResT);
  t.Real(p.NewDensity);
  t.Real(p.NewBridgeLambda);
  t.Real(p.NewBridgeThResT);
  t.Real(p.NewNonBridgeWidth);
  t.Real(p.NewNonBridgeHeight);
  t.Real(p.NewBridgeWidth);
  t.Int(p.NewIntSurfEm);
  t.Int(p.NewExtSurfEm);
  t.Int(p.NewBridgeType);
  t.Real(p.NewBridgeThickness);
  t.Int(p.NewBridgeThicknessFlag);
  t.Int(p.NewLayerType);
  t.Int(p.NewMoistSens);
  t.Real(p.NewAirGapDeltaU);
  t.Int(p.NewPattern);
  t.Int(p.NewSecondPattern);
  t.Int(p.NewThirdPattern);
  t.Int(p.NewSecondPatternInside);
  t.Int(p.NewmmSecondPatternThickness);
  t.Int(p.NewmmThirdPatternThickness);
  t.Bool(p.NewLayerHasSecondBridge);
  t.Real(p.NewSecondBridgeLambda);
  t.Real(p.NewSecondBridgeWidth);
  t.Quoted(p.NewSecondBridgeName);
  t.Real(p.NewSecondBridgeThResT);
  t.Real(p.NewSpecificHeatCapacity);
  t.Real(p.NewSpareReal4);
  t.Real(p.NewSpareReal5);
  t.Int(p.NewSteelFrameAndRailLayerType);
  t.Int(p.NewSpareInt2);
  t.Int(p.NewSpareInt3);
  t.Int(p.NewSpareInt4);
  t.Int(p.NewSpareInt5);
  t.Bool(p.NewIsSecondCompressedLayer);
  t.Bool(p.NewIsXPSLayer);
}

QString CreationStringOf(const TLayerParams &p) {
  TCreationText t;
  VisitCreationValues(p, t);
  return t.Text();
}

// The creation values as the record takes them: the bits of each number, and the texts.
struct TCreationKey {
  // Values past the capacity are counted but not stored, here and in Number, so that Complete can
  // tell that the key does not cover the whole record.
  void Quoted(const QString &s) {
    if (FTextCount < kTexts)
      Texts[size_t(FTextCount)] = &s;
    ++FTextCount;
  }
  void Bool(bool b) { Number(b ? 1 : 0); }
  // Comparing bits is stricter than comparing values: 0.0 and -0.0 make different keys, and a NaN
  // matches the same NaN. At worst an equal record is built twice.
  void Real(double x) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof x);
    Number(bits);
  }
  // Going through 32 unsigned bits gives each int its own number; -1 becomes 4294967295.
  void Int(int x) { Number(std::uint32_t(x)); }
  void Number(std::uint64_t n) {
    if (FCount < kNumbers)
      Numbers[size_t(FCount)] = n;
    ++FCount;
  }
  // Every value went into the key (a record of more values than it holds is never kept).
  bool Complete() const { return FCount == kNumbers && FTextCount == kTexts; }

  static constexpr int kTexts = 3;
  static constexpr int kNumbers = 39;
  std::array<std::uint64_t, kNumbers> Numbers{};
  std::array<const QString *, kTexts> Texts{};
  int FCount = 0, FTextCount = 0;
};

// Vapour values switch to whole numbers from 100000 so that the grid columns stay narrow.
QString VapourText(double v) {
  // 99999.5 still shows as 99999.50, while 100000 shows without decimals.
  return v < 100000 ? Format("%0.2f", v) : Format("%0.0f", v);
}

bool TypeIn(int type, std::initializer_list<int> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

std::unique_ptr<TLayer> &ClipboardSlot() {
  // Made at the first call and kept until the program ends. The reference lets the functions below
  // replace or empty the one slot.
  static std::unique_ptr<TLayer> clipboard;
  return clipboard;
}

} // namespace

QString LayerTypeToLayerTypeName(int layerType) {
  if (layerType < 0 || layerType > id_AuzSubfloorAirFilm)
    return QStringLiteral("Error in function LayerTypeToLayerTypeName");
  return QString::fromLatin1(LayerTypeNames[layerType]);
}

int RoundBuildupToInteger(double x) {
  // Rounds away from zero, but an excess of less than about 0.001 is dropped as calculation noise:
  // 12.3 gives 13, 12.0005 gives 12, -12.3 gives -13 and 0 stays 0.
  return x > 0 ? int(std::trunc(x + 0.999)) : int(std::trunc(x - 0.999));
}

void AddSortedUnique(QStringList &list, const QString &text) {
  auto less = [](const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  };
  // The binary search needs a list already sorted without regard to case. A text that differs from
  // an entry only in case is not added, so the first spelling stays.
  auto pos = std::lower_bound(list.begin(), list.end(), text, less);
  if (pos != list.end() && QString::compare(*pos, text, Qt::CaseInsensitive) == 0)
    return;
  list.insert(pos, text);
}

TLayer::TLayer(const TLayerParams &p) : TLayer(p, TDeferCreationString{}) {
  // A read-only record of the creation values, 42 fields.
  CreationString = CreationStringOf(p);
}

// Leaves the creation record unwritten and keeps the memo pointer for RecordCreationString, so
// that a caller can finish changing the layer first. The memo must still exist when that call
// comes.
TLayer::TLayer(const TLayerParams &p, TDeferCreationString defer) : FCreationMemo(defer.Memo) {
  // The creation values as given.
  LayerName = p.NewName;
  BridgeName = p.NewBridgeName;
  mmThickness = p.NewThickness;
  lambda = p.Newlambda;
  Resistance = p.NewResistance;
  VpResV = p.NewVpResV;
  VpResT = p.NewVpResT;
  Density = p.NewDensity;
  BridgeLambda = p.NewBridgeLambda;
  BridgeThResT = p.NewBridgeThResT;
  zNonBridgeWidth = p.NewNonBridgeWidth;
  zNonBridgeHeight = p.NewNonBridgeHeight;
  zBridgeWidth = p.NewBridgeWidth;
  LayerType = p.NewLayerType;
  IntSurfEm = p.NewIntSurfEm;
  ExtSurfEm = p.NewExtSurfEm;
  BridgeType = p.NewBridgeType;
  MoistSensAndPatCode = p.NewMoistSens;
  BridgeThickness = p.NewBridgeThickness;
  BridgeThicknessFlag = p.NewBridgeThicknessFlag;

  // Results start cleared (the member initialisers).

  // Values derived from the thickness.
  if (mmThickness != 0) {
    // A thickness of 0 skips this whole block, so such a layer keeps its resistances exactly as
    // given.
    if (BridgeThickness == 0 && BridgeThicknessFlag == id_BridgeThicknessFollowsMaterial)
      BridgeThickness = mmThickness;
    // For a bridge that follows the material this replaces even a given bridge resistance: 100 mm
    // at 0.13 gives 0.1 / 0.13, about 0.769.
    if (BridgeThickness != 0 && BridgeLambda != 0 &&
        BridgeThicknessFlag == id_BridgeThicknessFollowsMaterial)
      BridgeThResT = Over(mmThickness / 1000, BridgeLambda);
    // A vented clear cavity has no resistance of its own thickness.
    if (Resistance == 0 && LayerType != id_VentedClearCavityz)
      Resistance = Over(mmThickness / 1000, lambda);
    // The same rule for vapour: a given total stays, else the value per metre is multiplied by the
    // thickness in metres, so 50 over 100 mm gives 5.
    if (VpResT == 0)
      VpResT = VpResV * mmThickness / 1000;
  }

  // The remaining creation values: patterns, second bridge, heat capacity and flags.
  AirGapDeltaU = p.NewAirGapDeltaU;
  Pattern = p.NewPattern;
  SecondPattern = p.NewSecondPattern;
  ThirdPattern = p.NewThirdPattern;
  SecondPatternInside = p.NewSecondPatternInside;
  mmSecondPatternThickness = p.NewmmSecondPatternThickness;
  mmThirdPatternThickness = p.NewmmThirdPatternThickness;
  LayerHasSecondBridge = p.NewLayerHasSecondBridge;
  SecondBridgeLambda = p.NewSecondBridgeLambda;
  SecondBridgeWidth = p.NewSecondBridgeWidth;
  SecondBridgeName = p.NewSecondBridgeName;
  SecondBridgeThResT = p.NewSecondBridgeThResT;
  SpecificHeatCapacity = p.NewSpecificHeatCapacity;
  SpareReal4 = p.NewSpareReal4;
  SpareReal5 = p.NewSpareReal5;
  SteelFrameAndRailLayerType = p.NewSteelFrameAndRailLayerType;
  SpareInt2 = p.NewSpareInt2;
  SpareInt3 = p.NewSpareInt3;
  SpareInt4 = p.NewSpareInt4;
  SpareInt5 = p.NewSpareInt5;
  IsSecondCompressedLayer = p.NewIsSecondCompressedLayer;
  IsXPSLayer = p.NewIsXPSLayer;
}

// Gives the present values, including those derived in the constructor or changed since, with the
// stored lambda rather than the one Getlambda may work out. Fields handled by CopyExtraFrom are
// not in the record, so a full copy of the layer's input needs both.
TLayerParams TLayer::CreateParams() const {
  TLayerParams p;
  p.NewName = LayerName;
  p.NewBridgeName = BridgeName;
  p.NewThickness = mmThickness;
  p.Newlambda = lambda;
  p.NewResistance = Resistance;
  p.NewVpResV = VpResV;
  p.NewVpResT = VpResT;
  p.NewDensity = Density;
  p.NewBridgeLambda = BridgeLambda;
  p.NewBridgeThResT = BridgeThResT;
  p.NewNonBridgeWidth = zNonBridgeWidth;
  p.NewNonBridgeHeight = zNonBridgeHeight;
  p.NewBridgeWidth = zBridgeWidth;
  p.NewIntSurfEm = IntSurfEm;
  p.NewExtSurfEm = ExtSurfEm;
  p.NewBridgeType = BridgeType;
  p.NewBridgeThickness = BridgeThickness;
  p.NewBridgeThicknessFlag = BridgeThicknessFlag;
  p.NewLayerType = LayerType;
  p.NewMoistSens = MoistSensAndPatCode;
  p.NewAirGapDeltaU = AirGapDeltaU;
  p.NewPattern = Pattern;
  p.NewSecondPattern = SecondPattern;
  p.NewThirdPattern = ThirdPattern;
  p.NewSecondPatternInside = SecondPatternInside;
  p.NewmmSecondPatternThickness = mmSecondPatternThickness;
  p.NewmmThirdPatternThickness = mmThirdPatternThickness;
  p.NewLayerHasSecondBridge = LayerHasSecondBridge;
  p.NewSecondBridgeLambda = SecondBridgeLambda;
  p.NewSecondBridgeWidth = SecondBridgeWidth;
  p.NewSecondBridgeName = SecondBridgeName;
  p.NewSecondBridgeThResT = SecondBridgeThResT;
  p.NewSpecificHeatCapacity = SpecificHeatCapacity;
  p.NewSpareReal4 = SpareReal4;
  p.NewSpareReal5 = SpareReal5;
  p.NewSteelFrameAndRailLayerType = SteelFrameAndRailLayerType;
  p.NewSpareInt2 = SpareInt2;
  p.NewSpareInt3 = SpareInt3;
  p.NewSpareInt4 = SpareInt4;
  p.NewSpareInt5 = SpareInt5;
  p.NewIsSecondCompressedLayer = IsSecondCompressedLayer;
  p.NewIsXPSLayer = IsXPSLayer;
  return p;
}

void TLayer::RecordCreationString() {
  // The pointer is cleared as it is read, so the memo serves one call only and the layer does not
  // hold on to it afterwards. A later call writes the record directly.
  TCreationStringMemo *memo = std::exchange(FCreationMemo, nullptr);
  const TLayerParams p = CreateParams();
  CreationString = memo ? memo->Text(p) : CreationStringOf(p);
}

struct TCreationStringMemo::TEntry {
  // The entry owns copies of the numbers and texts, unlike TCreationKey, whose pointers are good
  // only while the parameters live.
  std::array<std::uint64_t, TCreationKey::kNumbers> Numbers{};
  std::array<QString, TCreationKey::kTexts> Texts;
  QString Text;
  int Next = -1; // the entry before it of the same hash, -1 none
};

TCreationStringMemo::TCreationStringMemo() = default;

// Constructor and destructor are defined after TEntry because handling the stored entries needs
// the complete type.
TCreationStringMemo::~TCreationStringMemo() = default;

namespace {

// An odd factor, so multiplying by it modulo 2^64 maps different values to different values.
constexpr std::uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;

// A hash of the UTF-16 units of a text, four at a time.
std::uint64_t TextHash(const QString &s, std::uint64_t h) {
  const char *d = reinterpret_cast<const char *>(s.constData());
  const size_t n = size_t(s.size()) * sizeof(char16_t);
  size_t i = 0;
  std::uint64_t w = 0;
  // memcpy reads eight bytes whatever the alignment of the text. Brick has 10 bytes: one round
  // here, and two bytes left for the tail.
  for (; i + 8 <= n; i += 8) {
    std::memcpy(&w, d + i, 8);
    h = (h ^ w) * kHashFactor;
    h ^= h >> 29;
  }
  // Cleared so that the unused bytes of the last word are zero and equal texts hash equally. The
  // length goes in at the end to tell a text from the same one followed by null characters.
  w = 0;
  if (i < n)
    std::memcpy(&w, d + i, n - i);
  return ((h ^ w) * kHashFactor) ^ n;
}

} // namespace

QString TCreationStringMemo::Text(const TLayerParams &p) {
  // Looks the values up by hash and returns the stored text of an equal layer, else writes the
  // record and stores it. The result is the same either way; the memo only saves the formatting.
  TCreationKey key;
  VisitCreationValues(p, key);
  // Must come before the texts are used, since an incomplete key may still hold null pointers.
  if (!key.Complete())
    return CreationStringOf(p);
  std::uint64_t hash = 0;
  for (const std::uint64_t n : key.Numbers) {
    hash = (hash ^ n) * kHashFactor;
    hash ^= hash >> 29;
  }
  for (const QString *t : key.Texts)
    hash = TextHash(*t, hash);
  // The same values, bit for bit, make the same record.
  const auto same = [&](const TEntry &e) {
    // The hash only finds candidates. This full comparison decides, so two layers that share a
    // hash cannot receive each other's record.
    if (e.Numbers != key.Numbers)
      return false;
    for (int i = 0; i < TCreationKey::kTexts; ++i)
      if (e.Texts[size_t(i)] != *key.Texts[size_t(i)])
        return false;
    return true;
  };
  // FFirst gives the newest entry of a hash and Next leads to the older ones. If entries 4 and 9
  // share a hash, the search goes 9, 4, -1.
  const auto found = FFirst.constFind(hash);
  const int head = found == FFirst.constEnd() ? -1 : *found;
  for (int i = head; i >= 0; i = FEntries[size_t(i)].Next)
    if (same(FEntries[size_t(i)]))
      return FEntries[size_t(i)].Text;
  QString text = CreationStringOf(p);
  // A file of more distinct layers than this keeps the first ones.
  if (FEntries.size() < kMaxEntries) {
    TEntry &e = FEntries.emplace_back();
    e.Numbers = key.Numbers;
    for (int i = 0; i < TCreationKey::kTexts; ++i)
      e.Texts[size_t(i)] = *key.Texts[size_t(i)];
    e.Text = text;
    // The former head must be linked before FFirst is pointed at the new entry, or the older
    // entries of this hash would no longer be found.
    e.Next = head;
    FFirst.insert(hash, int(FEntries.size() - 1));
  }
  return text;
}

// Copies the fields that the creation parameters do not carry. The creation record and the marks
// for lying outside a vented cavity are left as they are in this layer. A new field outside
// TLayerParams has to be added here to survive a copy.
void TLayer::CopyExtraFrom(const TLayer &s) {
  SmallAirSpace_HeatFlowDirection = s.SmallAirSpace_HeatFlowDirection;
  SmallAirSpace_mm_d = s.SmallAirSpace_mm_d;
  SmallAirSpace_mm_b = s.SmallAirSpace_mm_b;
  SmallAirSpace_hro = s.SmallAirSpace_hro;
  SmallAirSpace_E1 = s.SmallAirSpace_E1;
  SmallAirSpace_E2 = s.SmallAirSpace_E2;
  VentedCavityOpening = s.VentedCavityOpening;
  Angle = s.Angle;
  Linked = s.Linked;
  TLayer_AustralianProductCB = s.TLayer_AustralianProductCB;
  TLayer_AuzInsulationDecreasePercent = s.TLayer_AuzInsulationDecreasePercent;
  TLayer_InwardThermalResistance = s.TLayer_InwardThermalResistance;
  TLayer_OutwardThermalResistance = s.TLayer_OutwardThermalResistance;
  TLayer_AuzInsulationTypez = s.TLayer_AuzInsulationTypez;
  TLayer_RequisiteProdID = s.TLayer_RequisiteProdID;
  TLayer_ProdIDz = s.TLayer_ProdIDz;
  TLayer_StandardThermalBridgestr = s.TLayer_StandardThermalBridgestr;
  TLayer_UseUserDefinedThermalBridgeProportion = s.TLayer_UseUserDefinedThermalBridgeProportion;
  TLayer_UserDefinedThermalBridgeProportion = s.TLayer_UserDefinedThermalBridgeProportion;
  LayerHoldsConstructionMechFastenerDetails = s.LayerHoldsConstructionMechFastenerDetails;
  Layer_ConstructionSteelFlangeWidth = s.Layer_ConstructionSteelFlangeWidth;
  Layer_ConstructionSteelFrameType = s.Layer_ConstructionSteelFrameType;
  Layer_mmConstructionSteelStudSpacing = s.Layer_mmConstructionSteelStudSpacing;
  Layer_mmConstructionSteelStudDepth = s.Layer_mmConstructionSteelStudDepth;
  TLayer_Alpha = s.TLayer_Alpha;
  TLayer_FastenerTC = s.TLayer_FastenerTC;
  TLayer_Fastenerpm = s.TLayer_Fastenerpm;
  TLayer_mmsquFastenersxArea = s.TLayer_mmsquFastenersxArea;
  TLayer_FastenersRecess = s.TLayer_FastenersRecess;
  TLayer_MechanicalFastenerCorrectionDescription = s.TLayer_MechanicalFastenerCorrectionDescription;
  TLayer_UsePointThermalTransmittancez = s.TLayer_UsePointThermalTransmittancez;
  TLayer_SourceStr = s.TLayer_SourceStr;
  TLayer_SourceIDs = s.TLayer_SourceIDs;
}

double TLayer::Getlambda() const {
  // A layer given by resistance alone gets the conductivity that matches its thickness: 50 mm with
  // 0.18 gives about 0.278. Without a thickness or a resistance the result stays 0.
  if (lambda == 0) {
    const double r = GetUNRoundedThermalResistance(id_ReturnUK);
    if (mmThickness != 0 && r != 0)
      return Over(mmThickness / 1000, r);
  }
  return lambda;
}

double TLayer::getBridgeThResT() {
  // The result is stored on first use, which is why the method is not const. After a change of
  // bridge thickness or conductivity, BridgeThResT has to be set to 0 to be worked out again.
  if (BridgeThResT == 0) {
    const double thickness =
        BridgeThicknessFlag == id_BridgeThicknessFollowsMaterial ? mmThickness : BridgeThickness;
    BridgeThResT = Over(thickness / 1000, BridgeLambda);
  }
  return BridgeThResT;
}

double TLayer::getVpResV() const {
  // Layers outside a vented cavity count as having no vapour resistance when the setting asks for
  // it. The stored value is kept, so switching the setting back restores it.
  if ((OutsideVentedCavity || OutsideVentedCavity6946_2007) && QelSettings().SetAllToZero)
    return 0;
  return VpResV;
}

double TLayer::getVpResT() const {
  // Fetches the settings at each call; code that already holds a settings object can pass it to
  // getVpResTWith instead.
  return getVpResTWith(TLayerCalcSettings::Current());
}

double TLayer::getVpResTWith(const TLayerCalcSettings &settings) const {
  if ((OutsideVentedCavity || OutsideVentedCavity6946_2007) && settings.SetAllToZero)
    return 0;
  return VpResT;
}

double TLayer::getMatFractionz() const {
  const double w = zNonBridgeWidth, h = zNonBridgeHeight, b = zBridgeWidth;
  // The user's bridge proportion replaces the one from the dimensions: 0.15 leaves 0.85 for the
  // material.
  if (TLayer_UseUserDefinedThermalBridgeProportion) {
    if (BridgeType <= 0)
      return 0;
    return 1 - TLayer_UserDefinedThermalBridgeProportion;
  }
  // Type 1 has bridges in one direction: 562 mm between 38 mm bridges gives 562 / 600, about
  // 0.937. SecondBridgeWidth is added without asking LayerHasSecondBridge, so it must be 0 when
  // there is no second bridge.
  if (BridgeType == 1)
    return Over(w, w + b + SecondBridgeWidth);
  // Bridges in both directions: a clear 400 x 400 mm with 50 mm bridges gives 160000 / 202500,
  // about 0.790.
  return Over(w * h, (w + b) * (b + h));
}

double TLayer::getmmAirSpaceWidth() const {
  if (BridgeType == 1)
    return zNonBridgeWidth;
  if (BridgeType == 2)
    return std::min(zNonBridgeHeight, zNonBridgeWidth);
  return 0;
}

bool TLayer::isSmallOrDividedUnventedAirspace() const {
  // Small means narrower than ten times the depth: at 50 mm deep, 400 mm wide counts and exactly
  // 500 mm does not.
  return LayerType == id_BridgedCavity && mmThickness * 10 > getmmAirSpaceWidth();
}

bool TLayer::isBridgedByMechanicalFasteners() const {
  // A view: asked for every layer of every calculation, it copies nothing.
  const QStringView d = QStringView(TLayer_MechanicalFastenerCorrectionDescription).trimmed();
  // An empty description and the exact text ~None both mean that there are no fasteners.
  return !d.isEmpty() && d != u"~None";
}

double TLayer::getLayerDeltaUf(int direction, double OldUvalue, bool to2007) const {
  return getLayerDeltaUf(direction, OldUvalue, to2007, TLayerCalcSettings::Current());
}

double TLayer::getLayerDeltaUf(int direction, double OldUvalue, bool to2007,
                               const TLayerCalcSettings &settings) const {
  // Without fasteners there is no correction. Otherwise it comes from one of three formulas: the
  // older one with TLayer_Alpha, a point transmittance times the number of fasteners, or the one
  // based on the resistance the fasteners penetrate.
  if (!isBridgedByMechanicalFasteners())
    return 0;
  const double af = TLayer_mmsquFastenersxArea / 1e6; // [m2]
  // With alpha 0.8, conductivity 50, 5 fasteners and 12 mm² each this gives 0.8 * 50 * 5 *
  // 0.000012 = 0.0024.
  if (!to2007)
    return TLayer_Alpha * TLayer_FastenerTC * TLayer_Fastenerpm * af;
  // In this mode TLayer_FastenerTC is used as the transmittance of one fastener, so neither area
  // nor thickness comes in.
  if (TLayer_UsePointThermalTransmittancez)
    return TLayer_FastenerTC * TLayer_Fastenerpm;
  const double d0 = mmThickness / 1000;
  double d1 = d0 - TLayer_FastenersRecess / 1000;
  // A recess deeper than the layer is disregarded and the full thickness used.
  if (d1 < 0)
    d1 = d0;
  // The part of the layer's resistance that the fastener crosses: 100 mm with resistance 2.5 and a
  // 20 mm recess gives 0.08 / (0.1 / 2.5) = 2.0.
  const double r1 = Over(d1, Over(d0, GetRoundedThermalResistance(direction, settings)));
  // The total resistance comes from the U-value passed in. At 0.25 it is 4, so a penetrated 2.0
  // makes the ratio 0.5 and its square cuts the correction to a quarter.
  const double rt = Over(1, OldUvalue);
  const double ratio = Over(r1, rt);
  return Over(0.8 * Over(d1, d0) * TLayer_FastenerTC * TLayer_Fastenerpm * af * ratio * ratio, d0);
}

QString TLayer::GetmmThicknessStr() const {
  if (LayerType == id_TapperedLayer)
    return Format("d0=%0.1f", mmThickness);
  // These types show their thickness even when it is 0; the types in the next test show a dash
  // instead.
  if (TypeIn(LayerType, {id_Normal, id_BridgedFloorSlab, id_BridgedFloorSlabScreed}))
    return Format("%0.1f", mmThickness);
  if (mmThickness != 0 &&
      TypeIn(LayerType, {id_Composite, id_UnVentedClearCavityz, id_LoftSpace, id_BridgedCavity,
                         id_VentedClearCavityz, id_TimberFloorDeck, id_FixedVPRes,
                         id_VentedClearCavity6946_2007, id_SlightlyVentedCavity6946_2007}))
    return Format("%0.1f", mmThickness);
  return QStringLiteral("-");
}

QString TLayer::GetlambdaStr() const {
  if (TypeIn(LayerType, {id_Normal, id_BridgedFloorSlabScreed, id_FixedVPRes, id_TapperedLayer}))
    return Format("%0.3f", Getlambda());
  return QStringLiteral("-");
}

QString TLayer::GetResistanceStr(int direction) const {
  // A tapered layer shows the resistance of its d0 thickness, taken straight from the stored
  // values and not from the rounded result.
  if (LayerType == id_TapperedLayer)
    return Format("%0.3f", Over(mmThickness / 1000, lambda));
  // Two figures: the layer's own resistance, then the one saved for the fully vented case.
  if (LayerType == id_SlightlyVentedCavity6946_2007)
    return Format("%0.3f/%0.3f", GetRoundedThermalResistance(direction), SavedResWhenFullyVented);
  const int t = LayerType;
  // The ranges depend on the numeric order of the id_ constants, so a type inserted among them
  // changes what is shown.
  const bool shown = t == id_Normal || (t >= id_Composite && t <= id_LoftSpace) ||
                     (t >= id_BridgedCavity && t <= id_FixedVPRes) ||
                     (t >= id_VentedClearCavity6946_2007 && t <= id_AuzSubfloorAirFilm);
  if (!shown)
    return QStringLiteral("-");
  // A surface whose resistance is still 0 has no figure to show yet.
  if ((t == id_ExtAirSurface || t == id_IntAirSurface) && Resistance == 0)
    return QStringLiteral("-");
  return Format("%0.3f", GetRoundedThermalResistance(direction));
}

QString TLayer::GetResistanceStrWithUnits(int direction) const {
  const QString s = GetResistanceStr(direction);
  // The dash stands for no value and gets no unit.
  if (s == QStringLiteral("-"))
    return s;
  return s + QStringLiteral(" m²K/W");
}

QString TLayer::GetVpResVStr() const {
  if (LayerType == id_Normal)
    return VapourText(getVpResV());
  return QStringLiteral("-");
}

QString TLayer::GetVpResTStr() const {
  if (TypeIn(LayerType, {id_Normal, id_Membrane, id_Composite, id_UnVentedClearCavityz,
                         id_BridgedCavity, id_VentedClearCavityz, id_FixedVPRes,
                         id_VentedClearCavity6946_2007, id_SlightlyVentedCavity6946_2007}))
    return VapourText(getVpResT());
  return QStringLiteral("-");
}

QString TLayer::GetName(bool AddMechanicalFastenersDescription, bool /*AddCorrectionFactors*/,
                        TConstruction *Construction, int LayerIndexWithinConstruction,
                        int direction) const {
  QString result = LayerName;
  // The plain name is returned when no description is wanted or there is no construction to take
  // the fastener data from.
  if (!AddMechanicalFastenersDescription || !Construction)
    return result;
  const QString heading = QStringLiteral("\r\nMechanical fasteners : ");
  const int n = Construction->zMechanicalFastenerCorrectionCBIndex;
  if (LayerIndexWithinConstruction != -1 &&
      LayerIndexWithinConstruction ==
          Construction->getSteelFrameAndRailLayerTypesLayerIndex(
              id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners) &&
      n >= 1 && n - 1 <= MechFastCorrCount()) {
    result += heading + LayerName.section(QLatin1Char('|'), 0, 0);
  } else if (!Construction->isSCI_P312 &&
             Construction->ConstructionSteelFrameType == id_NotSteelFrame &&
             isBridgedByMechanicalFasteners()) {
    // The description goes in as an argument, so a percent sign in it is not read as a format
    // code. The figure rests on the construction's OldUvalue and is only as current as that value.
    result += Format(
        "%s%sDelta Uf : %0.3f", heading + TLayer_MechanicalFastenerCorrectionDescription,
        QStringLiteral("\r\n"),
        getLayerDeltaUf(direction, Construction->OldUvalue, QelSettings().FastenersTo2007_6946));
  }
  return result;
}

// Apart from the blank first entry, each has five fields joined by "|", beginning with the
// description, the bridge material, its conductivity and its area fraction. The fraction follows
// from the sizes: 1.2 mm studs at 600 mm give 0.002, and 48 mm joists at 600 mm plus 1% give
// 0.090.
const std::array<QString, 19> StandardThermalBridges = {
    QString(),
    QStringLiteral(
        "Mortar joints, 440 x 215 mm blocks, external leaf (BR 443 4.2)|Mortar|0.94|0.067|0"),
    QStringLiteral(
        "Mortar joints, 440 x 215 mm blocks, internal leaf (BR 443 4.2)|Mortar|0.88|0.067|0"),
    QStringLiteral("Steel studs, 1.2 mm, 600 mm centres|Steel|50|0.002|0"),
    QStringLiteral("Steel studs, 1.2 mm, 400 mm centres|Steel|50|0.003|0"),
    QStringLiteral("Timber-framed wall, prefabricated panels, default fraction (BR 443 4.5.1)|"
                   "Prefabricated panels|0.12|0.150|0"),
    QStringLiteral("Timber-framed wall, prefabricated panels, lower fraction (BR 443 4.5.1)|"
                   "Prefabricated panels|0.12|0.125|0"),
    QStringLiteral(
        "Site-formed timber-framed wall, default fraction (BR 443 4.5.1)|Softwood|0.13|0.150|0"),
    QStringLiteral(
        "Site-formed timber-framed wall, lower fraction (BR 443 4.5.1)|Softwood|0.13|0.125|0"),
    QStringLiteral("Ceiling, trussed rafters 35 mm, 600 mm cc + 1% other timbers (BR 443 4.6.1)|"
                   "Softwood|0.13|0.068|0"),
    QStringLiteral(
        "Ceiling, 50 mm joists, 400 mm cc + 1% other timbers (BR 443 4.6.1)|Softwood|0.13|0.135|0"),
    QStringLiteral("Ceiling, default: 48 mm, 600 mm cc + 1% other timbers (BR 443 4.6.1)|"
                   "Softwood|0.13|0.090|0"),
    QStringLiteral("Timber floor, default: 38 mm, 400 mm cc + 1% other timbers (BR 443 4.6.2)|"
                   "Softwood|0.13|0.110|0"),
    QStringLiteral(
        "Plasterboard battens, 47 mm, 600 mm cc + rails (BR 443 4.7.2|Softwood|0.13|0.118|0"),
    QStringLiteral(
        "I-beam flanges, 38 mm wide, default fraction (BR 443 4.5.2)|Softwood|0.13|0.150|0"),
    QStringLiteral(
        "I-beam flanges, 38 mm wide, lower fraction (BR 443 4.5.2)|Softwood|0.13|0.125|0"),
    QStringLiteral(
        "I-beam flanges, 48 mm wide, default fraction (BR 443 4.5.2)|Softwood|0.13|0.170|0"),
    QStringLiteral(
        "I-beam flanges, 48 mm wide, lower fraction (BR 443 4.5.2)|Softwood|0.13|0.145|0"),
    QStringLiteral("I-beam web, 4 to 8 mm (BR 443 4.5.2)|OSB|0.13|0.040|0"),
};

TLayer *LayerClipboard() {
  // The slot keeps ownership. The pointer is null when nothing was copied and must not be used
  // after the clipboard is set again.
  return ClipboardSlot().get();
}

void SetLayerClipboard(std::unique_ptr<TLayer> layer) {
  // Takes ownership and frees the layer held before; passing null empties the clipboard.
  ClipboardSlot() = std::move(layer);
}

std::unique_ptr<TLayer> TakeLayerClipboard() {
  // Moving out of the slot leaves it empty, so a second call returns null until a layer is set
  // again.
  return std::move(ClipboardSlot());
}

TListOfLayers::TListOfLayers(const QString &NewListDescription, const QString &NewAdditionalHelp)
    : ListDescription(NewListDescription), AdditionalHelp(NewAdditionalHelp) {}
