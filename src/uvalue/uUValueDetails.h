#pragma once
// The parts of a construction's result line, the bridging text of a layer and its bridge
// fractions. The result line itself is TConstruction::getCombinedUvalueStr.

#include <QString>

class TLayer;

class TUValueDetails {
public:
  // Empties the texts and zeroes the limits and corrections; the two U-values stay.
  void Clear();

  double CombinedMethodUvalue() const { return FCombinedMethodUvalue; }
  void SetCombinedMethodUvalue(double Value) { FCombinedMethodUvalue = Value; }
  double UnmodifiedCombinedMethodUvalue() const { return FUnmodifiedCombinedMethodUvalue; }
  void SetUnmodifiedCombinedMethodUvalue(double Value) { FUnmodifiedCombinedMethodUvalue = Value; }
  // The whole result line.
  const QString &CombinedUvalueStr() const { return FCombinedUvalueStr; }
  void SetCombinedUvalueStr(const QString &Value) { FCombinedUvalueStr = Value; }
  // The value as shown (the R-value in Australia and New Zealand); empty when not calculated.
  const QString &UValue() const { return FUValue; }
  void SetUValue(const QString &Value) { FUValue = Value; }
  double LowerLimit() const { return FLowerLimit; }
  void SetLowerLimit(double Value) { FLowerLimit = Value; }
  double UpperLimit() const { return FUpperLimit; }
  void SetUpperLimit(double Value) { FUpperLimit = Value; }
  double dUf() const { return FdUf; }
  void SetdUf(double Value) { FdUf = Value; }
  double dUg() const { return FdUg; }
  void SetdUg(double Value) { FdUg = Value; }
  double dUp() const { return FdUp; }
  void SetdUp(double Value) { FdUp = Value; }
  double dUr() const { return FdUr; }
  void SetdUr(double Value) { FdUr = Value; }
  double dUrc1() const { return FdUrc1; }
  void SetdUrc1(double Value) { FdUrc1 = Value; }
  double dUrc2() const { return FdUrc2; }
  void SetdUrc2(double Value) { FdUrc2 = Value; }

private:
  double FCombinedMethodUvalue = 0;
  double FUnmodifiedCombinedMethodUvalue = 0;
  QString FCombinedUvalueStr;
  QString FUValue;
  double FLowerLimit = 0, FUpperLimit = 0;       // R'' and R' [m2K/W]
  double FdUf = 0, FdUg = 0, FdUp = 0, FdUr = 0; // [W/m2K]
  double FdUrc1 = 0, FdUrc2 = 0;                 // [W/m2K]
};

// Bridge fraction of a layer (0..1); the second bridge's fraction for bridge type 1.
double LayerBridgeFraction(const TLayer &Layer);
double LayerSecondBridgeFraction(const TLayer &Layer);

// Bridging and air-gap text of a layer for lists and reports; LongForm does not change it.
QString GetLayerBridgingDescription(const TLayer &Layer, bool LongForm);
