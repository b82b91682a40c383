/*
 * Computes how a construction responds to a daily temperature cycle and how much heat its inner
 * layers store, and writes the results into the TConstruction and its layers. CalculateAdmittance
 * gives the layers it uses a 2x2 complex matrix, multiplies these from inside to outside and reads
 * admittance, decrement factor and delay off the product; it needs OldUvalue. CalculateKappam
 * walks inwards from the room side until a depth limit or insulation stops it. The text functions
 * format the stored results, so a calculation has to run first.
 */
#include "uDynamicProperties.h"

#include "common.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uInlineOver.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double CyclePeriod = 86400; // [s], one day

// Surfaces, cavities and loft spaces act as pure resistances.
bool IsResistiveLayer(LayerTypes type) {
  switch (type) {
  case id_UnVentedClearCavityz:
  case id_ExtAirSurface:
  case id_IntAirSurface:
  case id_LoftSpace:
  case id_BridgedCavity:
  case id_VentedClearCavityz:
  case id_VentedClearCavity6946_2007:
  case id_SlightlyVentedCavity6946_2007:
    return true;
  default:
    return false;
  }
}

// ISO 13786 heat-transfer matrix of one layer.
ComplexMatrix LayerMatrix(const TLayer &layer, int direction, const TLayerCalcSettings &settings) {
  ComplexMatrix Z;
  // Without heat storage the heat flow is the same on both sides and the temperature drops by R
  // times the flow, which gives 1, -R, 0, 1.
  if (IsResistiveLayer(layer.LayerType)) {
    SetComplex(Z.m11, 1, 0);
    SetComplex(Z.m12, -layer.GetUNRoundedThermalResistance(direction, settings), 0);
    SetComplex(Z.m21, 0, 0);
    SetComplex(Z.m22, 1, 0);
    return Z;
  }
  const double d = layer.mmThickness / 1000;
  const double lambda = layer.Getlambda();
  // Thickness over the periodic penetration depth.
  const double xi = std::sqrt(InlineOver(
      std::numbers::pi * d * d * layer.Density * layer.SpecificHeatCapacity, lambda * CyclePeriod));
  if (xi < 1e-9) {
    // No heat capacity (density or specific heat not given, or no thickness): the matrix's
    // limit is that of a pure resistance; the general form would divide by xi = 0 and lose the
    // layer. A layer given by its resistance alone has no d / lambda to take.
    const double R =
        d > 0 && lambda > 0 ? d / lambda : layer.GetUNRoundedThermalResistance(direction, settings);
    SetComplex(Z.m11, 1, 0);
    SetComplex(Z.m12, -R, 0);
    SetComplex(Z.m21, 0, 0);
    SetComplex(Z.m22, 1, 0);
    return Z;
  }
  const double ep = std::exp(xi), em = std::exp(-xi);
  const double ch = (ep + em) / 2, sh = (ep - em) / 2;
  const double c = std::cos(xi), s = std::sin(xi);
  SetComplex(Z.m11, ch * c, sh * s);
  // A uniform layer looks the same from both sides, so the diagonal terms are equal.
  Z.m22 = Z.m11;
  // For small xi the bracket in the real part tends to 2 xi, so m12 tends to -d / lambda, in line
  // with the resistive case above.
  const double f12 = -InlineOver(d, 2 * lambda * xi);
  SetComplex(Z.m12, f12 * (sh * c + ch * s), f12 * (ch * s - sh * c));
  const double f21 = -InlineOver(lambda * xi, d);
  SetComplex(Z.m21, f21 * (sh * c - ch * s), f21 * (sh * c + ch * s));
  return Z;
}

} // namespace

void CalculateAdmittance(TConstruction &Con, int AustralianHeatflowInOutType) {
  CalculateAdmittance(Con, AustralianHeatflowInOutType, TLayerCalcSettings::Current());
}

void CalculateAdmittance(TConstruction &Con, int AustralianHeatflowInOutType,
                         const TLayerCalcSettings &settings) {
  // Clearing the results first means that a construction without layers reports zeros, not the
  // figures of an earlier run.
  Con.Admitance = 0;
  Con.DecrementFactor = 0;
  Con.DecrementDelay = 0;
  if (Con.LayerCount() == 0)
    return;
  int last = Con.LayerCount() - 1;
  for (int i = 0; i < Con.LayerCount(); ++i)
    if (Con.Layer(i)->LayerType == id_IntAirSurface) {
      last = i;
      break;
    }
  for (int i = 0; i <= last; ++i)
    Con.Layer(i)->MvaluesMatrix = LayerMatrix(*Con.Layer(i), AustralianHeatflowInOutType, settings);

  // From the inside surface to the outside surface. Floors list their inside surface first;
  // taking their last layer first would give the admittance of the ground side.
  ComplexMatrix M;
  if (ElementIsFloor(Con.ConstructionElement)) {
    M = Con.Layer(0)->MvaluesMatrix;
    for (int i = 1; i <= last; ++i)
      M = ComplexMatrixMultiply(M, Con.Layer(i)->MvaluesMatrix);
  } else {
    M = Con.Layer(last)->MvaluesMatrix;
    for (int i = last - 1; i >= 0; --i)
      M = ComplexMatrixMultiply(M, Con.Layer(i)->MvaluesMatrix);
  }

  // The ratio of heat flow to temperature at the inside surface while the outside temperature is
  // steady. It depends on the multiplication order: since the layers' diagonal terms are equal,
  // reversing the product would swap m11 and m22 and give the other side's admittance. m12 would
  // stay the same.
  Con.Admitance = ComplexAbs(ComplexDivide(M.m22, M.m12));
  Complex UM12;
  SetComplex(UM12, Con.OldUvalue * M.m12.re, Con.OldUvalue * M.m12.im);
  Complex minusOne;
  SetComplex(minusOne, -1, 0);
  // Compares the periodic transmittance with the steady U-value. For pure resistances m12 = -1 /
  // U, so w = 1: no damping and no delay.
  const Complex w = ComplexDivide(minusOne, UM12);
  Con.DecrementFactor = ComplexAbs(w);
  // A full turn of 2 pi is 24 hours, so a phase of -pi / 2 is stored as -6. DecrementDelayHours
  // removes the sign for display.
  Con.DecrementDelay = ComplexAngle(w) * 12 / std::numbers::pi;
}

void CalculateKappam(TConstruction &Con) {
  CalculateKappam(Con, TLayerCalcSettings::Current());
}

void CalculateKappam(TConstruction &Con, const TLayerCalcSettings &settings) {
  const int count = Con.LayerCount();
  // Layers that the walk below does not reach must show 0, not values from an earlier run.
  for (int i = 0; i < count; ++i) {
    Con.Layer(i)->HeatCapacity = 0;
    Con.Layer(i)->ThicknessBelow100mm = 0;
  }
  Con.Kappam = 0;
  Con.KappaMLimitingCondition = -1;
  double half = 0;
  for (int i = 1; i <= count - 2; ++i)
    half += Con.Layer(i)->mmThickness;
  half /= 2;

  // Inner layers from the inside: floors have their inside surface first.
  const bool floor = ElementIsFloor(Con.ConstructionElement);
  const int first = floor ? 1 : count - 2;
  const int step = floor ? 1 : -1;
  double D = 0; // depth counted so far [mm]
  bool insulationMet = false;
  for (int i = first; i >= 1 && i <= count - 2; i += step) {
    if (D >= 100 || D >= half || insulationMet)
      break;
    TLayer *layer = Con.Layer(i);
    // These layers are passed over without adding depth, though their thickness is part of half.
    if (layer->LayerType == id_Membrane || layer->LayerType == id_LoftSpace ||
        layer->LayerType == id_VariableLayer)
      continue;
    // A layer given by its resistance has no lambda, so an equivalent one is taken from its
    // thickness.
    double lambda = layer->Getlambda();
    if (lambda <= 0)
      lambda = Over(layer->mmThickness / 1000,
                    layer->GetUNRoundedThermalResistance(id_ReturnUK, settings));
    // The small margin makes a lambda of exactly 0.08 count as insulation despite rounding errors.
    if (lambda - 0.08 > 0.0001) {
      // The layer that crosses 100 mm counts in part: after 13 mm of plaster, a 100 mm block gives
      // 87 mm. D still grows by the full thickness, to 113, which ends the walk.
      layer->ThicknessBelow100mm = std::min(100 - D, layer->mmThickness);
      layer->HeatCapacity =
          layer->Density * layer->SpecificHeatCapacity * layer->ThicknessBelow100mm;
      Con.Kappam += layer->HeatCapacity;
      D += layer->mmThickness;
    } else {
      insulationMet = true;
    }
  }
  // More than one limit can hold at once; the 100 mm limit is reported first, then half the
  // thickness, then insulation.
  if (D >= 100)
    Con.KappaMLimitingCondition = 0;
  else if (D >= half)
    Con.KappaMLimitingCondition = 1;
  else if (insulationMet)
    Con.KappaMLimitingCondition = 2;
  else
    Con.KappaMLimitingCondition = -1;
  // Thickness was in mm and heat in J, a factor of 1000 each: 1000 kg/m³ x 1000 J/kgK x 100 mm
  // becomes 100 kJ/m²K.
  Con.Kappam *= 1e-6; // [kJ/m2K]
}

void CalculateDynamicProperties(TConstruction &Con, int AustralianHeatflowInOutType) {
  CalculateDynamicProperties(Con, AustralianHeatflowInOutType, TLayerCalcSettings::Current());
}

// Both parts get the same settings object, so they cannot work from different settings.
void CalculateDynamicProperties(TConstruction &Con, int AustralianHeatflowInOutType,
                                const TLayerCalcSettings &settings) {
  CalculateAdmittance(Con, AustralianHeatflowInOutType, settings);
  CalculateKappam(Con, settings);
}

double DecrementDelayHours(const TConstruction &Con) {
  return std::abs(Con.DecrementDelay);
}

QString getAdmittanceStr(const TConstruction &Con) {
  return Format(QStringLiteral("Admittance : %0.2f W/m²K    Decrement : %0.2f factor    "
                               "Decrement delay : %0.2f hours"),
                Con.Admitance, Con.DecrementFactor, DecrementDelayHours(Con));
}

QString getKappamStr(const TConstruction &Con) {
  return Format(QStringLiteral("Kappa m: %0.1f kJ/m²K"), Con.Kappam);
}
