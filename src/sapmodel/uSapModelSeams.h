#pragma once
// What the dwelling model needs from modules that are built apart from it: the product
// records of the product-characteristics database, the lookups of the older engines and the
// remote calculation result. The module that provides each registers its hooks at start-up.
// Until then a hook is empty: the model holds no such object and reports nothing it cannot
// know; it never invents a value. The SAP 10 reference tables are no seam: a dwelling is given
// them (SapTablesContext.h).

#include "Sap_Var.h"

#include <QString>
#include <functional>

// Product records (one PCDB line each).
class TFGHR;
class TWWHR;
class TBoilerSap10;
class TBoilerMaker2005;
class TDeCentralMEV_SAP10;
class TMVHRDuct_2012;
class TCentralMEV_MVHR_SAP10;
class THeatingControlSAP10;
class THeatPumpSAP10;
class TTable171PostcodeRegion2012;
class TCentralMEV_MVHR;
class TDeCentralMEV;
// Result of the remote calculation.
class TCalcItem;
class TGlassElementBase;

// How objects of a class defined elsewhere are made, copied and freed.
template <class T> struct TObjectSeam {
  std::function<T *()> CreateBlank;
  // Rebuilds a product record from its table header and raw line.
  std::function<T *(const QString &tableStr, const QString &originalStr)> CreateFrom;
  std::function<void(T *)> Free;
  std::function<QString(const T *)> TableStr;
  std::function<QString(const T *)> OriginalStr;
  std::function<void(T *target, const T *source)> Clone;
  std::function<void(T *)> Clear;

  static TObjectSeam &Get() {
    static TObjectSeam seam;
    return seam;
  }
};

// Owning pointer to an object whose class is defined elsewhere; frees through the seam.
template <class T> class TSeamPtr {
public:
  TSeamPtr() = default;
  ~TSeamPtr() { reset(); }
  TSeamPtr(const TSeamPtr &) = delete;
  TSeamPtr &operator=(const TSeamPtr &) = delete;

  T *get() const { return FPtr; }
  explicit operator bool() const { return FPtr != nullptr; }
  void reset(T *p = nullptr) {
    if (FPtr && FPtr != p) {
      auto &seam = TObjectSeam<T>::Get();
      if (seam.Free)
        seam.Free(FPtr);
    }
    FPtr = p;
  }
  // Gives up ownership.
  T *release() {
    T *p = FPtr;
    FPtr = nullptr;
    return p;
  }

  // A new blank object, or nil while no module provides the class.
  static T *NewBlank() {
    auto &seam = TObjectSeam<T>::Get();
    return seam.CreateBlank ? seam.CreateBlank() : nullptr;
  }
  // A product record rebuilt from the source's table header and raw line; blank when the
  // source is nil and no providing module is present gives nil.
  static T *NewCopyOf(const T *source) {
    auto &seam = TObjectSeam<T>::Get();
    if (!source || !seam.TableStr || !seam.OriginalStr || !seam.CreateFrom)
      return NewBlank();
    return seam.CreateFrom(seam.TableStr(source), seam.OriginalStr(source));
  }
  static T *NewFromLine(const QString &tableStr, const QString &originalStr) {
    auto &seam = TObjectSeam<T>::Get();
    return seam.CreateFrom ? seam.CreateFrom(tableStr, originalStr) : nullptr;
  }

private:
  T *FPtr = nullptr;
};

// Lookups of the older engines' helpers.
struct TOlderSapSeams {
  // Compass orientation name (0 to 10).
  std::function<QString(int orientation)> OrientationName;
};
TOlderSapSeams &OlderSapSeams();

// Fields of product records that the dwelling's summaries and tests read.
struct TProductFields {
  QString Name; // maker records
  QString Manufacturer;
  QString Brand;
  QString Model;
  QString Qualifier;
  QString ID;
  int Index = 0;
  double Efficiency = 0; // [%]
};
struct TProductFieldSeams {
  std::function<TProductFields(const TBoilerSap10 *)> BoilerFields;
  std::function<TProductFields(const TBoilerMaker2005 *)> BoilerMakerFields;
  std::function<TProductFields(const THeatPumpSAP10 *)> HeatPumpFields;
  std::function<TProductFields(const TCentralMEV_MVHR_SAP10 *)> CentralMEVFields;
  std::function<TProductFields(const TDeCentralMEV_SAP10 *)> DeCentralMEVFields;
  std::function<int(const TMVHRDuct_2012 *)> DuctIndex;
  std::function<int(const TWWHR *)> WWHRInstantaneousOrStorage;
  std::function<QString(const TWWHR *)> WWHRStorageType;
  // The SAP 10 boiler of the loaded product list with that index, else nil.
  std::function<TBoilerSap10 *(int index)> Sap10BoilerByIndex;
  // In-use factor of a ventilation fan's specific fan power.
  std::function<double(int ventType, int ductType, bool approvedInstaller, bool ductFromDatabase,
                       int sapVersion, bool insulatedDuct)>
      MVInUseFactorSFP;
};
TProductFieldSeams &ProductFieldSeams();
