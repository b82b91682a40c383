/*
 * Writes the result line of a construction, as a U-value or an R-value by region, and the bridging
 * text of a layer. getCombinedUvalueStr picks the precision, leaves early when there is no single
 * number to show, and otherwise formats the stored U-value with its corrections. The optional
 * TUValueDetails receives the same figures separately.
 */
#include "uUValueDetails.h"

#include "common.h"
#include "uConstruction.h"
#include "uCorrections.h"
#include "uDelphiFormat.h"
#include "uQelSingle.h"
#include "uResistances.h"

void TUValueDetails::Clear() {
  FCombinedUvalueStr.clear();
  FUValue.clear();
  FLowerLimit = FUpperLimit = 0;
  FdUf = FdUg = FdUp = FdUr = FdUrc1 = FdUrc2 = 0;
}

// A user-defined proportion takes precedence over the geometry. Type 1 is a share of width: 38
// beside 562 gives 38 / 600 = 0.063. Type 2 takes away the clear rectangle: 400 by 400 with 100
// wide bridges gives 1 - 160000 / 250000 = 0.36.
double LayerBridgeFraction(const TLayer &Layer) {
  const double w = Layer.zNonBridgeWidth, h = Layer.zNonBridgeHeight, b = Layer.zBridgeWidth;
  const double b2 = Layer.SecondBridgeWidth;
  if (Layer.TLayer_UseUserDefinedThermalBridgeProportion)
    return Layer.BridgeType > 0 ? Layer.TLayer_UserDefinedThermalBridgeProportion : 0;
  if (Layer.BridgeType == 1)
    return Over(b, w + b + b2);
  if (Layer.BridgeType == 2)
    return 1 - Over(w * h, (w + b) * (b + h));
  return 0;
}

// Uses the same total width as LayerBridgeFraction, so for type 1 the two shares from widths can
// be added.
double LayerSecondBridgeFraction(const TLayer &Layer) {
  if (Layer.BridgeType != 1)
    return 0;
  return Over(Layer.SecondBridgeWidth,
              Layer.zNonBridgeWidth + Layer.zBridgeWidth + Layer.SecondBridgeWidth);
}

QString GetLayerBridgingDescription(const TLayer &Layer, bool /*LongForm*/) {
  QString bridging;
  if (Layer.BridgeType > 0) {
    bridging = Format("%0.3f%% %s", LayerBridgeFraction(Layer) * 100, Layer.BridgeName);
    if (Layer.LayerHasSecondBridge)
      bridging = Format("%s %0.3f%% %s", bridging, LayerSecondBridgeFraction(Layer) * 100,
                        Layer.SecondBridgeName);
    // The thickness is appended once, after the second bridge if there is one.
    bridging = Format("%s (%0.1fmm)", bridging, Layer.BridgeThickness);
  }
  QString airGap;
  // An insulation layer shows its air gap level even when the correction is 0, other layers only
  // when it is positive. The text brings its own line break, so it can also stand without a
  // bridge.
  if (Layer.IsInsulationLayer() || Layer.AirGapDeltaU > 0)
    airGap = Format("%sL:%d %0.3fW/m²K", QStringLiteral("\r\n"),
                    AirGapCorrectionLevel(Layer.AirGapDeltaU), Layer.AirGapDeltaU);
  return bridging + airGap;
}

QString TConstruction::getCombinedUvalueStr(bool LongForm, bool zdps3, bool ForPrint, int direction,
                                            bool Add2dpVersion, TUValueDetails *UValueDetails,
                                            bool roundUp) {
  // Cleared before the early returns below, so that a reused object does not keep the previous
  // text, limits or corrections.
  if (UValueDetails)
    UValueDetails->Clear();
  const TQelSettings &settings = QelSettings();
  const QString unitGap = settings.AddSpaceBetweenValueAndUnit ? QStringLiteral(" ") : QString();
  // The print setting overrides zdps3, except when Add2dpVersion asks for both precisions in one
  // line.
  const bool threeDecimals =
      (ForPrint && settings.PrintCombinedUvalueTo2DPs && !Add2dpVersion) ? false : zdps3;
  const QString pattern = threeDecimals ? QStringLiteral("%0.3f") : QStringLiteral("%0.2f");

  // The details stay cleared on this path.
  if (ContainsVarLayer())
    return QStringLiteral("For U-values see variable layer list.");

  auto rounded = [roundUp](bool three, double u) {
    return roundUp ? RoundUpDecimal(three, u) : RoundHalfUp(three, u);
  };
  const bool inOut = RegionUsesInwardOutward(ConstructionProjectRegion);
  const bool rValue = RegionIsAustralasia(ConstructionProjectRegion);
  const QString label = rValue ? QStringLiteral("R") : QStringLiteral("U");
  const QString method =
      isSCI_P312 ? QStringLiteral("SCI P312") : QStringLiteral("Combined Method");

  if (!UvalueCalculated()) {
    // No number at all: a partial or zero result must not be read as a U-value.
    const QString line = inOut ? Format("%s-value : not calculated", label)
                               : Format("U-value, %s  : not calculated", method);
    // The details get the line and the raw method values here, while the displayed value, limits
    // and corrections stay cleared.
    if (UValueDetails) {
      UValueDetails->SetCombinedUvalueStr(line);
      UValueDetails->SetCombinedMethodUvalue(CombinedMethodUvalue);
      UValueDetails->SetUnmodifiedCombinedMethodUvalue(UnmodifiedCombinedMethodUvalue);
    }
    return line;
  }

  // These corrections are reported next to the result; the number shown comes from the stored
  // U-values and is not changed by them here.
  const double dUf = zgetDeltaUf(UnmodifiedCombinedMethodUvalue, direction);
  const double dUg = getTotalDeltaUg(nullptr, direction);
  const double dUp = getDeltaUp();
  const double dUr = zgetDeltaUr(direction);
  const double dUrc1 = getDeltaUrc(1);
  const double dUrc2 = getDeltaUrc(2);

  QString value;
  QString line;
  if (inOut) {
    // A direction that is neither outward nor inward shows the general value.
    double u = CombinedMethodUvalue;
    if (direction == id_Outwardz)
      u = CombinedMethodUvalueOutward;
    else if (direction == id_Inwardz)
      u = CombinedMethodUvalueInward;
    // An R-value is 1 / U of the unrounded U, rounded once: inverting a rounded U moves a
    // large R by more than its last digit. Rounded up, the R-value is rounded down.
    const double r = Over(1, u);
    // Negating before and after turns rounding up into rounding down: r = 4.327 at two decimals
    // becomes -432.7, then -432, and shows 4.32.
    value = rValue ? Format(pattern, roundUp ? -RoundUpDecimal(threeDecimals, -r)
                                             : RoundHalfUp(threeDecimals, r))
                   : Format(pattern, rounded(threeDecimals, u));
    const QString unit = rValue ? QStringLiteral("m²K/W") : QStringLiteral("W/m²K");
    if (LongForm)
      line = Format("%s%s-value : %s%s%s%s(upper/lower limit %0.3f / %0.3fm²K/W, dUf %0.4f, "
                    "dUg %0.4f, dUp%0.4f, dUr%0.4f, dUrc1 %0.4f, dUrc2 %0.4f)",
                    QString(), label, value, unit, QString(), QStringLiteral(" "), UpperLimit,
                    LowerLimit, dUf, dUg, dUp, dUr, dUrc1, dUrc2);
    else
      line = Format("%s%s-value : %s%s%s%s(dUf %0.4f, dUg %0.4f, dUp%0.4f, dUr%0.4f, dUrc1 "
                    "%0.4f, dUrc2 %0.4f)",
                    QString(), label, value, unit, QString(), QStringLiteral(" "), dUf, dUg, dUp,
                    dUr, dUrc1, dUrc2);
  } else {
    value = Format(pattern, rounded(threeDecimals, CombinedMethodUvalue));
    QString shown = value;
    // Rounds the stored U-value again instead of the text already rounded: 0.2449 shows 0.245
    // (0.24), whereas 0.245 rounded once more would give 0.25.
    if (Add2dpVersion)
      shown += QStringLiteral(" (") + Format("%0.2f", rounded(false, CombinedMethodUvalue)) +
               QStringLiteral(") ");
    if (LongForm)
      line = Format("%s%s-value, %s  : %s%sW/m²K%s%s(upper/lower limit %0.3f / %0.3fm²K/W, dUf "
                    "%0.4f, dUg %0.4f, dUp%0.4f, dUr%0.4f, dUrc1 %0.4f, dUrc2 %0.4f)",
                    QString(), QStringLiteral("U"), method, shown, unitGap, QString(),
                    QStringLiteral(" "), UpperLimit, LowerLimit, dUf, dUg, dUp, dUr, dUrc1, dUrc2);
    else
      line = Format("%s%s-value, %s  : %s%sW/m²K%s%s(dUf %0.4f, dUg %0.4f, dUp%0.4f, dUr%0.4f, "
                    "dUrc1 %0.4f, dUrc2 %0.4f)",
                    QString(), QStringLiteral("U"), method, shown, unitGap, QString(),
                    QStringLiteral(" "), dUf, dUg, dUp, dUr, dUrc1, dUrc2);
  }

  if (UValueDetails) {
    UValueDetails->SetCombinedUvalueStr(line);
    // Holds the bare number, without unit or the added two-decimal version.
    UValueDetails->SetUValue(value);
    UValueDetails->SetUpperLimit(UpperLimit);
    UValueDetails->SetLowerLimit(LowerLimit);
    UValueDetails->SetdUf(dUf);
    UValueDetails->SetdUg(dUg);
    UValueDetails->SetdUp(dUp);
    UValueDetails->SetdUr(dUr);
    UValueDetails->SetdUrc1(dUrc1);
    UValueDetails->SetdUrc2(dUrc2);
    UValueDetails->SetCombinedMethodUvalue(CombinedMethodUvalue);
    UValueDetails->SetUnmodifiedCombinedMethodUvalue(UnmodifiedCombinedMethodUvalue);
  }
  return line;
}

// Uses three decimals whatever the print settings, and returns an empty text for a construction
// with a variable layer.
QString TConstruction::getNoBridgeUvalueStr() const {
  if (ContainsVarLayer())
    return QString();
  return Format("U-value (discounting thermal bridges) : %0.3f W/m²K", OldUvalue);
}
