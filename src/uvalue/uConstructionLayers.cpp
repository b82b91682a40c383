// Layer list editing: copies in, cuts and copies out, the special layers, layers from
// materials products, the loft-space prompts and the steel-frame, fastener and rail roles.

#include "common.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uMaterialsObjects.h"
#include "uUvalueSingle.h"

#include <algorithm>
#include <charconv>

namespace {

// True when the key is already PadWithZeros(i, 4), so that it need not be made again.
bool HasPositionKey(const QString &key, int i) {
  // Sixteen characters hold the sign and digits of a 32-bit int, so to_chars cannot run out of
  // room and its error code is not looked at.
  char digits[16];
  const int n = int(std::to_chars(digits, digits + sizeof digits, i).ptr - digits);
  // Numbers of up to four digits are filled up to five characters and longer ones stay as they
  // are: 7 has n = 1 and zeros = 4, giving "00007", while 12345 gets no zeros.
  const int zeros = n > 4 ? 0 : 5 - n;
  // The length test comes first so that the loop below cannot read past the end of a shorter key.
  if (key.size() != zeros + n)
    return false;
  for (int k = 0; k < zeros; ++k)
    if (key[k] != QLatin1Char('0'))
      return false;
  return QStringView(key).mid(zeros) == QLatin1String(digits, n);
}

// PadWithZeros(i, 4) for i of 0 or more, made in one piece.
QString PositionKey(int i) {
  // The width rule here must stay the same as in HasPositionKey, or InsertAtPosition would rewrite
  // keys that are already right.
  char digits[16];
  const int n = int(std::to_chars(digits, digits + sizeof digits, i).ptr - digits);
  const int zeros = n > 4 ? 0 : 5 - n;
  QString key(zeros + n, QLatin1Char('0'));
  for (int k = 0; k < n; ++k)
    key[zeros + k] = QLatin1Char(digits[k]);
  return key;
}

// Positions below this have five-digit keys, which sort as their numbers do.
constexpr int kFiveDigitPositions = 100000;

// Inserts at the position and gives every entry the key of its position, so the keys stay
// "00000", "00001", ... whatever gaps deletions left. The keys are unique five-digit numbers in
// ascending order, so when the entry before the position holds its own position, so does every
// entry before it: then only the entries from the position on are looked at, and appending (as
// the readers do) costs the same whatever the length of the list.
TLayer *InsertAtPosition(TOwnedKeyedList<TLayer> &list, int position,
                         std::unique_ptr<TLayer> layer) {
  // A negative position means the front and one past the end means append, so callers need not
  // check the range.
  const int pos = std::clamp(position, 0, list.Count());
  // The one taken off leaves room for the entry about to be added, so that every position after
  // the insertion still has five digits. In a longer list the whole list is looked at and the new
  // entry goes in by key.
  const bool fiveDigits = list.Count() < kFiveDigitPositions - 1;
  const bool headInPlace = fiveDigits && (pos == 0 || HasPositionKey(list.Key(pos - 1), pos - 1));
  // Going from the end down lets a shifted entry take a number its successor has already left.
  // With keys 0, 1, 2 and position 1, key 2 becomes 3, then 1 becomes 2, and 1 is free. After a
  // deletion, keys 0, 2, 3 with position 1 already fit and nothing is rewritten.
  for (int i = list.Count() - 1; i >= (headInPlace ? pos : 0); --i) {
    const int key = i >= pos ? i + 1 : i;
    if (!HasPositionKey(list.Key(i), key))
      list.SetKey(i, PositionKey(key));
  }
  // The address is taken before the move, which leaves the unique_ptr empty.
  TLayer *added = layer.get();
  // Every entry now holds its position, so the new one's place is its position.
  if (fiveDigits)
    list.Insert(pos, PositionKey(pos), std::move(layer));
  else
    list.Add(PositionKey(pos), std::move(layer));
  return added;
}

// ClearLayer refuses these types with code 4. The loft space is not among them because it has a
// code of its own, 3.
bool IsProtectedFloorLayer(int type) {
  return type == id_BridgedFloorSlab || type == id_BridgedFloorSlabScreed ||
         type == id_TimberFloorDeck || type == id_AuzSubfloorAirFilm;
}

} // namespace

// The layer is built from its creation parameters first, then CopyExtraFrom adds to the finished
// object. AddLayer sets the owner of its copy itself afterwards.
std::unique_ptr<TLayer> TConstruction::CopyLayer(const TLayer &source) const {
  auto copy = std::make_unique<TLayer>(source.CreateParams());
  copy->CopyExtraFrom(source);
  return copy;
}

TLayer *TConstruction::AddLayer(int Index, bool VarList, std::unique_ptr<TLayer> NewLayer) {
  if (!NewLayer)
    return nullptr;
  NewLayer->RecordCreationString();
  NewLayer->OwnerConstruction = this;
  TLayer *added = InsertAtPosition(VarList ? VarLayerCollection : ConstructionLayers, Index,
                                   std::move(NewLayer));
  // VarLayer only points at the layer; the list owns it. A variable layer added later replaces the
  // one referenced before.
  if (added->LayerType == id_VariableLayer)
    VarLayer = added;
  return added;
}

// NewLayer is only read, so the caller keeps it unless FreeNewLayer is set. In that case it must
// have been made with new, must have no other owner than the clipboard, and must not be used after
// the call.
TLayer *TConstruction::AddLayer(int Index, bool VarList, TLayer *NewLayer, bool FreeNewLayer) {
  if (!NewLayer)
    return nullptr;
  std::unique_ptr<TLayer> copy = CopyLayer(*NewLayer);
  copy->OwnerConstruction = this;
  TLayer *added =
      InsertAtPosition(VarList ? VarLayerCollection : ConstructionLayers, Index, std::move(copy));
  if (added->LayerType == id_VariableLayer)
    VarLayer = added;
  if (FreeNewLayer) {
    // The copy is already in the list here, so the source can go. The clipboard's own layer is
    // released through the clipboard, since a plain delete would leave the clipboard pointing at
    // freed memory.
    if (NewLayer == LayerClipboard())
      SetLayerClipboard(nullptr);
    else
      delete NewLayer;
  }
  return added;
}

// With Cut and SaveToClipboard both false nothing is changed, and the result only tells whether
// the layer may be removed.
int TConstruction::ClearLayer(int Index, bool VarList, bool Cut, bool SaveToClipboard) {
  TOwnedKeyedList<TLayer> &list = VarList ? VarLayerCollection : ConstructionLayers;
  if (VarList) {
    if (list.IsEmpty())
      return -1;
  } else {
    // The first and last entries of the layer list are the surfaces: of five layers, 0 and 4 are
    // refused and 1 to 3 go on. The variable-layer list has no surfaces, so its end entries may be
    // cut.
    if (Index == 0)
      return 1;
    if (Index == list.Count() - 1)
      return 2;
    if (list.IsEmpty())
      return -1;
  }
  if (Index < 0 || Index >= list.Count())
    return -1;
  TLayer *layer = list.Object(Index);
  if (layer->LayerType == id_LoftSpace)
    return 3;
  if (IsProtectedFloorLayer(layer->LayerType))
    return 4;
  // A cut variable layer must not stay referenced.
  if (Cut && (layer->LayerType == id_VariableLayer || layer == VarLayer))
    VarLayer = nullptr;
  // The clipboard gets its own copy, made before the cut, so it does not depend on the entry that
  // Delete removes.
  if (SaveToClipboard)
    SetLayerClipboard(CopyLayer(*layer));
  // The keys of the later entries are not closed up here; InsertAtPosition does that at the next
  // insertion.
  if (Cut)
    list.Delete(Index);
  return 0;
}

// Returns the index the layer had before removal, or -1 when the type is not found. It bypasses
// the refusals of ClearLayer, which is how the special layers can be removed at all, and it does
// not touch the clipboard.
int TConstruction::ClearFirstLayerOfType(LayerTypes type) {
  for (int i = 0; i < LayerCount(); ++i)
    if (Layer(i)->LayerType == type) {
      // The reference is dropped while the layer still exists, so that VarLayer never points at a
      // deleted one.
      if (Layer(i) == VarLayer)
        VarLayer = nullptr;
      ConstructionLayers.Delete(i);
      return i;
    }
  return -1;
}

int TConstruction::ClearLoftSpace() {
  return ClearFirstLayerOfType(id_LoftSpace);
}

int TConstruction::ClearAuzSubFloorAirFilm() {
  return ClearFirstLayerOfType(id_AuzSubfloorAirFilm);
}

int TConstruction::zClearTimberFloorDeck() {
  return ClearFirstLayerOfType(id_TimberFloorDeck);
}

// The result is the former index of the slab alone; a screed layer is looked for and removed
// whether or not there was a slab.
int TConstruction::zClearBridgedFloorDeck() {
  const int slab = ClearFirstLayerOfType(id_BridgedFloorSlab);
  ClearFirstLayerOfType(id_BridgedFloorSlabScreed);
  return slab;
}

// Counts the unbroken run of Linked layers from LayerIndex on. If layers 2 and 3 are linked and 4
// is not, index 2 gives 2, index 3 gives 1 and index 4 gives 0. A negative index starts at the
// first layer.
int TConstruction::LayerAreLinked(int LayerIndex) const {
  int count = 0;
  for (int i = std::max(LayerIndex, 0); i < LayerCount() && Layer(i)->Linked; ++i)
    ++count;
  return count;
}

// This lookup can change layers, which is why it is not const. The surfaces at both ends are never
// considered.
int TConstruction::getSteelFrameAndRailLayerTypesLayerIndex(int role) {
  int found = -1;
  for (int i = 1; i <= LayerCount() - 2; ++i) {
    TLayer *l = Layer(i);
    // The second compressed layer is a flag apart from the role field, so one layer can hold it
    // together with another role.
    const bool holds = role == id_NewIsSecondCompressedLayer
                           ? l->IsSecondCompressedLayer
                           : l->SteelFrameAndRailLayerType == role;
    if (!holds)
      continue;
    // The lowest index wins: with the same role on layers 2 and 4, the result is 2 and layer 4 is
    // reset.
    if (found < 0) {
      found = i;
    } else if (role == id_NewIsSecondCompressedLayer) {
      l->IsSecondCompressedLayer = false; // each role belongs to one layer at most
    } else {
      l->SteelFrameAndRailLayerType = id_UndefinedSteelFrameAndRailLayerTypes;
    }
  }
  return found;
}

QString TConstruction::getNameOfSteelFrameAndRailLayer(int role) {
  // The name lookup also takes the role away from later holders, as the index lookup does.
  const int i = getSteelFrameAndRailLayerTypesLayerIndex(role);
  if (i < 0)
    return QStringLiteral("None.");
  return Layer(i)->GetName(false, false, nullptr, -1, id_ReturnUK);
}

int MechFastCorrCount() {
  return MechFastCorrList.count();
}

QString TConstruction::getConstructionMechanicalFastenerCorrectionStr() const {
  // The stored entry counts from 1, so 1 reads list position 0. Both -1 and 0 become negative and
  // give an empty text.
  const int entry = zMechanicalFastenerCorrectionCBIndex - 1;
  if (entry < 0 || entry >= MechFastCorrList.count())
    return QString();
  // Only the part before the first bar is returned, or the whole entry when it has none.
  return MechFastCorrList.at(entry).section(QLatin1Char('|'), 0, 0);
}

TLayer *InsertLayerFromProduct(TOwnedKeyedList<TLayer> &List, const TUvalueProduct &Product,
                               int Position, TConstruction *Construction) {
  TLayerParams p;
  p.NewName = ProductListEntryDisplayName(Product.Name, false);
  p.NewBridgeName = Product.BridgeName;
  p.NewThickness = Product.Thickness;
  // The product stores resistivity and the layer takes conductivity, its reciprocal: 25 gives
  // 0.04.
  p.Newlambda = Over(1, Product.zThResV);
  p.NewResistance = Product.ThResT;
  p.NewVpResV = Product.VpResV;
  p.NewVpResT = Product.VpResT;
  p.NewDensity = Product.Density;
  p.NewBridgeLambda = Product.BridgeLambda;
  p.NewBridgeThResT = Product.BridgeThResT;
  p.NewNonBridgeWidth = Product.NonBridgeWidth;
  p.NewNonBridgeHeight = Product.NonBridgeHeight;
  p.NewBridgeWidth = Product.zBridgeWidth;
  p.NewIntSurfEm = Product.IntSurfEm;
  p.NewExtSurfEm = Product.ExtSurfEm;
  p.NewBridgeType = Product.BridgeType;
  p.NewBridgeThickness = Product.BridgeThickness;
  p.NewBridgeThicknessFlag = Product.BridgeThicknessFlag;
  p.NewLayerType = Product.ProductType;
  p.NewMoistSens = Product.Moisturesens;
  p.NewAirGapDeltaU = 0;
  p.NewPattern = Product.Pattern1;
  p.NewSecondPattern = Product.Pattern2;
  p.NewThirdPattern = Product.Pattern3;
  p.NewSecondPatternInside = Product.SecondPatternInside;
  p.NewmmSecondPatternThickness = Product.mmSecondPatternThickness;
  p.NewmmThirdPatternThickness = Product.mmThirdPatternThickness;
  p.NewLayerHasSecondBridge = Product.LayerHasSecondBridge;
  p.NewSecondBridgeLambda = Product.SecondBridgeLambda;
  p.NewSecondBridgeWidth = Product.SecondBridgeWidth;
  p.NewSecondBridgeName = Product.SecondBridgeName;
  p.NewSecondBridgeThResT = Product.SecondBridgeThResT;
  p.NewSpecificHeatCapacity = Product.SpecificHeatCapacity;
  p.NewSpareReal4 = Product.SpareReal4;
  p.NewSpareReal5 = Product.SpareReal5;
  // The role comes along with the product, so two layers can hold it after the insertion, until
  // getSteelFrameAndRailLayerTypesLayerIndex is asked for that role.
  p.NewSteelFrameAndRailLayerType = Product.SteelFrameAndRailLayerType;
  p.NewSpareInt2 = Product.SpareInt2;
  p.NewSpareInt3 = Product.SpareInt3;
  p.NewSpareInt4 = Product.SpareInt4;
  p.NewSpareInt5 = Product.SpareInt5;
  p.NewIsSecondCompressedLayer = Product.IsSecondCompressedLayer;
  // The product record keeps this flag in SpareBool2, so that field cannot be put to another use
  // without changing this line.
  p.NewIsXPSLayer = Product.SpareBool2;

  auto layer = std::make_unique<TLayer>(p);
  layer->TLayer_AustralianProductCB = Product.UProduct_AustralianProductCB;
  layer->TLayer_AuzInsulationDecreasePercent = Product.UProduct_AuzInsulationDecreasePercent;
  layer->TLayer_InwardThermalResistance = Product.UProduct_InwardThermalResistance;
  layer->TLayer_OutwardThermalResistance = Product.UProduct_OutwardThermalResistance;
  layer->TLayer_AuzInsulationTypez = Product.UProduct_AuzInsulationType;
  layer->TLayer_RequisiteProdID = Product.UProduct_RequisiteProdID;
  layer->TLayer_ProdIDz = Product.UProduct_ProdIDz;
  layer->TLayer_MechanicalFastenerCorrectionDescription =
      Product.UProduct_MechanicalFastenerCorrectionDescription;
  layer->TLayer_Alpha = Product.UProduct_Alpha;
  layer->TLayer_FastenerTC = Product.UProduct_FastenerTC;
  layer->TLayer_Fastenerpm = Product.UProduct_Fastenerpm;
  layer->TLayer_mmsquFastenersxArea = Product.UProduct_mmsquFastenersxArea;
  layer->TLayer_FastenersRecess = Product.UProduct_FastenersRecess;
  layer->TLayer_UsePointThermalTransmittancez = Product.UProduct_UsePointThermalTransmittancez;
  layer->TLayer_SourceStr = Product.UProduct_SourceStr;
  layer->TLayer_SourceIDs = Product.UProduct_SourceIDs;
  layer->TLayer_UseUserDefinedThermalBridgeProportion =
      Product.UProduct_UseUserDefinedThermalBridgeProportion;
  layer->TLayer_UserDefinedThermalBridgeProportion =
      Product.UProduct_UserDefinedThermalBridgeProportion;
  layer->TLayer_StandardThermalBridgestr = Product.zUProduct_StandardThermalBridgestr;
  layer->OwnerConstruction = Construction;

  TLayer *added = InsertAtPosition(List, std::max(Position, 0), std::move(layer));
  // Construction may be null, in which case the layer is inserted without an owner and no VarLayer
  // is set.
  if (Construction && added->LayerType == id_VariableLayer)
    Construction->VarLayer = added;
  return added;
}

// Each prompt stands alone: cancelling one leaves that value as it was and the next prompt still
// appears, while values already confirmed stay changed.
void EditLoftSpaceLayer(TConstruction *Owner, TLayer *Layer, const TInputQueryFunc &InputQuery) {
  if (!Owner || !Layer || !InputQuery)
    return;
  const QString caption = QStringLiteral("Edit Loft Space");
  QString value = Layer->GetmmThicknessStr();
  if (InputQuery(caption, QStringLiteral("Enter loft thickness (mm):"), value))
    Layer->mmThickness = ValFloat(value.trimmed());
  if (RegionUsesInwardOutward(Owner->ConstructionProjectRegion)) {
    // The text is padded to six characters, so 0.1234 is shown as " 0.123", and the answer is
    // trimmed before it is read. Confirming without editing stores the three decimals shown,
    // 0.123.
    value = Format("%6.3f", Layer->GetUNRoundedThermalResistance(id_Outwardz));
    if (InputQuery(caption, QStringLiteral("Enter loft outward thermal resistance (W/m²K):"),
                   value))
      Layer->SetThermalResistance(ValFloat(value.trimmed()), id_Outwardz);
    value = Format("%6.3f", Layer->GetUNRoundedThermalResistance(id_Inwardz));
    if (InputQuery(caption, QStringLiteral("Enter loft inward thermal resistance (W/m²K):"), value))
      Layer->SetThermalResistance(ValFloat(value.trimmed()), id_Inwardz);
  } else {
    value = Format("%6.3f", Layer->GetUNRoundedThermalResistance(id_ReturnUK));
    if (InputQuery(caption, QStringLiteral("Enter loft thermal resistance (W/m²K):"), value))
      Layer->SetThermalResistance(ValFloat(value.trimmed()), id_ReturnUK);
  }
}

bool ProductSuitsRegion(int RecordRegion, int ProjectRegion, bool ShowAllSetting,
                        bool NotManufacturer) {
  // The show-all setting lifts the region test only when NotManufacturer is also true; otherwise
  // the regions are still compared.
  if (ShowAllSetting && NotManufacturer)
    return true;
  // Only Australian against not Australian counts: both sides must be Australian or neither, so
  // records of any other region suit projects of any other region.
  return (RecordRegion == id_Australia_UvalueRegion) ==
         (ProjectRegion == id_Australia_UvalueRegion);
}
