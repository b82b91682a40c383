#pragma once
// Materials database: categories and products of the U-value constructions, the two
// process-wide lists that hold both the system half and the user's own half, their text
// files, list texts and value texts.

#include "uLayerTypes.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// ---- Records ----

class TUvalueCategory {
public:
  explicit TUvalueCategory(bool NewUserCategory);

  bool UserCategory = false;
  QString CategoryName;
  QString CategoryNotes; // may hold line breaks
  QString CategoryImageName;
  int Category_ID = 0; // user categories: 100000 and above
  int CategoryRegion_ID = 0;
  int zGroupID = 0;
};

// The category id with leading zeros to seven digits, so the list runs in id order.
QString CategoryKeyText(int Category_ID);

class TUvalueProduct {
public:
  explicit TUvalueProduct(bool NewUserProduct);

  // A copy of the source for a new user entry: active, a new id, no fastener or source data.
  static std::unique_ptr<TUvalueProduct> zCloneProduct(const TUvalueProduct &source);

  QString GetKeyText() const;

  // Value texts by the product's layer kind ("-" where the value does not apply).
  double GetmThickness() const { return Thickness; }
  double Getlambda() const;
  double GetResistance() const { return ThResT; }
  double GetVpResV() const { return VpResV; }
  double GetVpResT() const { return VpResT; }
  LayerTypes GetLayerType() const { return ProductType; }
  QString GetmThicknessStr() const;
  QString GetlambdaStr() const;
  QString GetResistanceStr() const;
  QString GetVpResVStr() const;
  QString GetVpResTStr() const;

  bool Active = true;
  bool UserProduct = false;
  int ProductCategory_ID = 0;
  QString Name;
  double Thickness = 0; // [mm]
  QString Shortcode;
  int Moisturesens = 1; // negative: thermal insulation
  LayerTypes ProductType = id_NormalUndefinedLayerType;
  double zThResV = 0; // thermal resistivity [mK/W]
  double ThResT = 0;  // [m2K/W]
  double VpResV = 0;  // [MNs/gm]
  double VpResT = 0;  // [MNs/g]
  double Density = 0; // [kg/m3]
  double BridgeLambda = 0;
  double BridgeThResT = 0;
  double NonBridgeWidth = 0;
  double NonBridgeHeight = 0;
  double zBridgeWidth = 0;
  int IntSurfEm = 0;
  int ExtSurfEm = 0;
  int BridgeType = 0;
  double BridgeThickness = 0;
  BridgeThicknessFlags BridgeThicknessFlag = id_BridgeThicknessFixedAtValue;
  QString BridgeName;
  double BridgeVpResV = 0;
  double BridgeVpResT = 0;
  int Pattern1 = 0;
  int Pattern2 = 0;
  int Pattern3 = 0;
  int Pattern4 = 0;
  int SecondPatternInside = 0;
  int mmSecondPatternThickness = 0;
  int mmThirdPatternThickness = 0;
  // Kept in memory only (not in the materials files).
  bool LayerHasSecondBridge = false;
  double SecondBridgeLambda = 0;
  double SecondBridgeWidth = 0;
  QString SecondBridgeName;
  double SecondBridgeThResT = 0;
  double SpecificHeatCapacity = 0;
  // Kept in memory only.
  double SpareReal4 = 0;
  double SpareReal5 = 0;
  SteelFrameAndRailLayerTypes SteelFrameAndRailLayerType = id_UndefinedSteelFrameAndRailLayerTypes;
  int SpareInt2 = 0;
  int SpareInt3 = 0;
  int SpareInt4 = 0;
  int SpareInt5 = 0;
  bool IsSecondCompressedLayer = false;
  bool SpareBool2 = false;
  bool UProduct_AustralianProductCB = false;
  double UProduct_AuzInsulationDecreasePercent = 0;
  double UProduct_InwardThermalResistance = 0;
  double UProduct_OutwardThermalResistance = 0;
  QString UProduct_AuzInsulationType;
  int UProduct_RegionIDz = 0;
  int UProduct_RequisiteProdID = 0;
  int UProduct_ProdIDz = 0;
  bool UProduct_UseUserDefinedThermalBridgeProportion = false;
  double UProduct_UserDefinedThermalBridgeProportion = 0;
  QString zUProduct_StandardThermalBridgestr; // "|"-separated, at least five fields
  QString UProduct_MechanicalFastenerCorrectionDescription;
  double UProduct_Alpha = 0;
  double UProduct_FastenerTC = 0;
  double UProduct_Fastenerpm = 0;
  double UProduct_mmsquFastenersxArea = 0;
  double UProduct_FastenersRecess = 0;
  bool UProduct_UsePointThermalTransmittancez = false;
  QString UProduct_SourceStr;
  QString UProduct_SourceIDs;
};

// ---- Sorted owning lists (keys compared without regard to case, duplicates refused) ----

template <class T> class TSortedOwningList {
public:
  int Count() const { return int(FItems.size()); }
  bool IsEmpty() const { return FItems.empty(); }
  const QString &Strings(int index) const { return FItems.at(std::size_t(index)).first; }
  T *Objects(int index) const { return FItems.at(std::size_t(index)).second.get(); }
  T *operator[](int index) const { return Objects(index); }

  // True and the index when the key is held; else false and the index it would go at.
  bool Find(const QString &key, int &index) const {
    int lo = 0, hi = Count() - 1;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      const int c = QString::compare(FItems[std::size_t(mid)].first, key, Qt::CaseInsensitive);
      if (c < 0)
        lo = mid + 1;
      else if (c > 0)
        hi = mid - 1;
      else {
        index = mid;
        return true;
      }
    }
    index = lo;
    return false;
  }
  int IndexOf(const QString &key) const {
    int i = 0;
    return Find(key, i) ? i : -1;
  }
  int IndexOfObject(const T *object) const {
    for (int i = 0; i < Count(); ++i)
      if (Objects(i) == object)
        return i;
    return -1;
  }
  // Takes the object and returns its index; a held key refuses it (returned, -1).
  int Add(const QString &key, std::unique_ptr<T> &object) {
    int index = 0;
    if (Find(key, index))
      return -1;
    FItems.insert(FItems.begin() + index, {key, std::move(object)});
    return index;
  }
  void Delete(int index) { FItems.erase(FItems.begin() + index); }
  // Hands the object at index back to the caller and removes the entry.
  std::unique_ptr<T> Extract(int index) {
    std::unique_ptr<T> out = std::move(FItems[std::size_t(index)].second);
    Delete(index);
    return out;
  }
  void Clear() { FItems.clear(); }

private:
  std::vector<std::pair<QString, std::unique_ptr<T>>> FItems;
};

using TUvalueCategoriesList = TSortedOwningList<TUvalueCategory>;
using TUvalueProductsList = TSortedOwningList<TUvalueProduct>;

// Process-wide lists; filled and emptied by the U-value singleton.
extern TUvalueCategoriesList UvalueCategoriesList;
extern TUvalueProductsList UvalueProductsList;

// Set by the loaders.
extern bool CategoriesLoaded;
extern bool ProductsLoaded;
// Set by the editing dialogs; SaveDatabase writes only when this and both flags above are set.
extern bool MaterialsDatabaseChanged;

// Largest absolute product id among the user products, 0 when none.
int HighestUserProductID();

// ---- Files ----

// A materials file that cannot be read or written.
class EMaterialsFileError : public std::runtime_error {
public:
  EMaterialsFileError(const QString &message, int errorCode);
  int ErrorCode() const { return FErrorCode; }
  QString Message() const { return QString::fromUtf8(what()); }

private:
  int FErrorCode;
};

class TMaterialsLoadAndSave {
public:
  // Raise EMaterialsFileError when the file cannot be read.
  static void LoadCategoryTable(const QString &FileToLoad, bool UserDatabase,
                                bool ClearSystemDBBeforeLoading);
  static void LoadProductTable(const QString &FileToLoad, bool UserDatabase,
                               bool ClearSystemDBBeforeLoading);
  // Writes the four files with backups when the database was loaded and changed.
  static void SaveDatabase();
  // Writes the user or the system products; raises EMaterialsFileError on failure.
  static void SaveProductTable(const QString &FileToSave, bool UserProducts);

  // One line of each file, as written.
  static QString CategoryToLine(const TUvalueCategory &category);
  static QString ProductToLine(const TUvalueProduct &product);
  // Reads one line into a new record; a user file moves small category ids up by 100000.
  static std::unique_ptr<TUvalueCategory> CategoryFromLine(const QString &line, bool UserDatabase);
  static std::unique_ptr<TUvalueProduct> ProductFromLine(const QString &line, bool UserDatabase);

  // Forgets which files failed to load (start of a new run, tests).
  static void ResetLoadFailures();

  // Shared by the side files: lines of a text file (Windows-1252 unless a byte-order mark says
  // otherwise); false with the error number when the file cannot be read.
  static bool ReadTextLines(const QString &fileName, QStringList &lines, int &errorCode);
  // Writes lines with CRLF in Windows-1252 through a temporary file renamed over the target.
  static bool WriteTextLines(const QString &fileName, const QStringList &lines, int &errorCode,
                             QString &errorText);
};

// ---- List texts of the materials dialogs ----

QString ProductListEntryText(const QString &name, int number, const QString &shortCode);
void FillProductListOfCategory(int categoryID, QStringList &target, bool activeOnly);
void FillCategoryProductList(int categoryID, QStringList &target);
int GetListEntryID(const QString &text);
bool IsUserEntry(const QString &text);
bool IsManufacturerEntry(const QString &text);
QString ProductListEntryDisplayName(const QString &text, bool withThickness);
// Nil when no product has the id.
TUvalueProduct *FindProductByProdID(int id);
// The index must lie inside the list.
TUvalueProduct *GetProductByIndex(int index);
