/*
 * Works out what is added to a construction's U-value for air gaps, fasteners or brackets,
 * compressed insulation, rain on inverted roofs, rainscreen systems, wind posts and loft hatches,
 * and builds text that reports some of these. The routines return the amount, 0 where a correction
 * does not apply, and leave the adding to their caller. Several scale a base value by (R1 / RT)²,
 * the squared share of the total resistance that lies in the affected layers. RT mostly comes from
 * a stored U-value such as OldUvalue, which must be set first. zgetDeltaUf also refills two shared
 * lists of report lines.
 */
#include "uCorrections.h"

#include "common.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"
#include "uUvalueSingle.h"

namespace {

const QString FastenerHeading = QStringLiteral("Mechanical fasteners :-");

// af is printed in mm² as stored; the formulas below divide it by 1e6 to work in m².
QString AlphaLine(double alpha, double lambdaF, double nf, double af) {
  return Format("   Alpha : %0.2f per m  lambda f : %0.4fW/mK   nf : %0.3f per m²  Af : %0.3fmm²",
                alpha, lambdaF, nf, af);
}

QString AlphaRecessLine(double alpha, double lambdaF, double nf, double af, double recess) {
  return Format("   Alpha : %0.2f per m  lambda f : %0.4fW/mK   nf : %0.3f per m²  Af : "
                "%0.3fmm²  Recess : %0.1fmm",
                alpha, lambdaF, nf, af, recess);
}

// chi is in W/K per fastener, so chi times nf is already a U-value correction and no area or
// conductivity is shown.
QString PointLine(double chi, double nf) {
  return Format("   Point thermal transmittance : %0.4fW/K   nf : %0.3f per m²  ", chi, nf);
}

QString DeltaUfForLine(const QString &name, double dUf) {
  return Format("   Delta Uf for %s : %0.4f", name, dUf);
}

// Both fastener lists get the line.
void AddFastenerLine(const QString &line) {
  FastenerReportLines.append(line);
  FastenerResultLines.append(line);
}

// ISO 6946 Annex F with the fastener recessed: only the part d1 of the layer is penetrated.
double RecessedFastenerDeltaUf(double lambdaF, double nf, double mm2Af, double recess, double d0,
                               double R1, double RT) {
  // The recess comes in mm and d0 in m: a recess of 20 in a layer of 0.1 leaves d1 = 0.08.
  double d1 = d0 - recess / 1000;
  if (d1 < 0)
    d1 = d0;
  // d0 / R1 is the layer's conductivity, so this is the resistance of the penetrated depth alone:
  // with d0 = 0.1, d1 = 0.08 and R1 = 2.5 it is 2.0.
  const double R1dash = Over(d1, Over(d0, R1));
  const double ratio = Over(R1dash, RT);
  // The share d1 / d0 counts three times, once in the 0.8 coefficient and twice through the
  // squared ratio. A share of 0.8 therefore gives 0.8 x 0.8 x 0.8 = 0.512 of the correction
  // without a recess.
  return Over(0.8 * Over(d1, d0) * lambdaF * nf * mm2Af / 1e6 * ratio * ratio, d0);
}

} // namespace

// The limits lie midway between 0, 0.01 and 0.04, so a value that is slightly off still finds its
// level: 0.01 gives 1 and 0.04 gives 2. A value exactly on a limit takes the higher level.
int AirGapCorrectionLevel(double AirGapDeltaU) {
  if (AirGapDeltaU < 0.005)
    return 0;
  if (AirGapDeltaU < 0.025)
    return 1;
  return 2;
}

double TConstruction::getTotalDeltaUg(TLayer *VarLayerToLookAt, int direction) {
  return getTotalDeltaUg(VarLayerToLookAt, direction, TLayerCalcSettings::Current());
}

// VarLayerToLookAt is the variant of the variable layer being examined; null means that the
// construction is taken as it stands, with VarLayer counted like the other inner layers. OldUvalue
// must be set before the call, except where a floor deck resistance replaces it outside the P312
// method.
double TConstruction::getTotalDeltaUg(TLayer *VarLayerToLookAt, int direction,
                                      const TLayerCalcSettings &settings) {
  // An entry without an air gap adds nothing, but the placeholder is still skipped by inner().
  const bool entryCounts = VarLayerToLookAt && VarLayerToLookAt->AirGapDeltaU != 0;
  auto inner = [&](int i) -> TLayer * {
    TLayer *l = Layer(i);
    // The entry stands in for the variable layer; the placeholder itself is not counted.
    return (VarLayerToLookAt && l == VarLayer) ? nullptr : l;
  };
  // P312 treats the gapped layers as one: their resistances are summed first and a single delta U
  // is applied to the sum. Squaring each layer's share separately, as the general method below
  // does, would give a smaller result.
  if (isSCI_P312) {
    double R1 = 0;
    double used = 0;
    bool found = false;
    for (int i = 1; i <= LayerCount() - 2; ++i) {
      TLayer *l = inner(i);
      if (!l || l->AirGapDeltaU == 0)
        continue;
      R1 += l->GetUNRoundedThermalResistance(direction, settings);
      // The first gapped layer from the start of the list fixes the value. Later layers that
      // differ still add their resistance, and the user is told unless QuietMode is set.
      if (!found) {
        used = l->AirGapDeltaU;
        found = true;
      } else if (l->AirGapDeltaU != used && !QuietMode) {
        PromptError(Format("All air gap delta U values must be the same for layers where the "
                           "value is greater than zero. The value %0.3f will be used in this "
                           "calculation.",
                           used));
      }
    }
    // The entry is added after the loop, so its own delta U is used only when no other layer
    // supplied one.
    if (entryCounts) {
      R1 += VarLayerToLookAt->GetUNRoundedThermalResistance(direction, settings);
      if (!found)
        used = VarLayerToLookAt->AirGapDeltaU;
    }
    // 1 / OldUvalue is the total resistance. With R1 = 4 and a U-value of 0.2 the ratio is 4 / 5 =
    // 0.8, and a delta U of 0.01 becomes 0.0064.
    const double ratio = Over(R1, Over(1, OldUvalue));
    return used * ratio * ratio;
  }
  // A ground floor compares with its deck resistance and the layers' bridged resistances.
  const bool deck = CalculatedFloorDeckResistance != 0;
  const double RT = deck ? CalculatedFloorDeckResistance : Over(1, OldUvalue);
  auto term = [&](const TLayer *l) {
    // The layer resistance has to be of the same kind as RT, or the ratio would not be a share of
    // the total: bridged with the deck resistance, otherwise unrounded as in the U-value
    // calculation.
    const double Ri = deck ? l->getBridgedThermalResistance()
                           : l->GetUNRoundedThermalResistance(direction, settings);
    const double ratio = Over(Ri, RT);
    return l->AirGapDeltaU * ratio * ratio;
  };
  double sum = 0;
  for (int i = 1; i <= LayerCount() - 2; ++i) {
    const TLayer *l = inner(i);
    if (l && l->AirGapDeltaU != 0)
      sum += term(l);
  }
  if (entryCounts)
    sum += term(VarLayerToLookAt);
  return sum;
}

double TConstruction::zgetDeltaUf(double UnmodifiedUvalue, int direction) {
  return zgetDeltaUf(UnmodifiedUvalue, direction, TLayerCalcSettings::Current());
}

// Picks one of three methods: P312 brackets, light steel frame, or ordinary fasteners summed over
// the layers. The lines for the report are written along the way, so each call replaces those of
// the call before.
double TConstruction::zgetDeltaUf(double UnmodifiedUvalue, int direction,
                                  const TLayerCalcSettings &settings) {
  FastenerReportLines.clear();
  FastenerResultLines.clear();
  const double R1 = ThermalResistanceOffInsulationLayer;
  const double d0 = ThicknessOffInsulationLayer / 1000; // [m]
  const double af = mmsquFastenersxArea / 1e6;          // [m2]
  double dUf = 0;
  // A negative index means that no layer has this role, as in getDeltaUp; the layer loop below
  // starts at 1 and then does not match it.
  const int role3 = getSteelFrameAndRailLayerTypesLayerIndex(
      id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners);
  const QString correction = getConstructionMechanicalFastenerCorrectionStr();

  if (isSCI_P312) {
    AddFastenerLine(QStringLiteral("Brackets :-"));
    AddFastenerLine(QStringLiteral(
        "   Built-up metal roof/wall cladding using rail & bracket spacer (SCI P312)"));
    AddFastenerLine(AlphaLine(Alpha, FastenerTC, Fastenerpm, mmsquFastenersxArea));
    AddFastenerLine(Format("   Layer bridged by brackets : %s",
                           getNameOfSteelFrameAndRailLayer(
                               id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners)));
    // The bracket formula takes its coefficient from the Alpha field and RT from OldUvalue, while
    // the steel frame branch fixes its own coefficient and takes RT from the UnmodifiedUvalue
    // argument.
    const double ratio = Over(R1, Over(1, OldUvalue));
    dUf = Over(Alpha * FastenerTC * Fastenerpm * af * ratio * ratio, d0);
    AddFastenerLine(Format("   Delta Uf = %0.4f", dUf));
  } else if (R1 * d0 != 0 && ConstructionSteelFrameType != id_NotSteelFrame) {
    AddFastenerLine(FastenerHeading);
    // The coefficient depends on the frame alone; the Alpha field is not read in this branch.
    const double alpha = ConstructionSteelFrameType == id_WarmSteelFrame ? 0.8 : 1.6;
    const double RT = Over(1, UnmodifiedUvalue);
    if (UsePointThermalTransmittance) {
      AddFastenerLine(PointLine(FastenerTC, Fastenerpm));
      // In this mode FastenerTC holds the point transmittance in W/K, not a conductivity: 5
      // fasteners per m² of 0.002 give 0.01, with no resistance ratio.
      dUf = Fastenerpm * FastenerTC;
    } else {
      AddFastenerLine(AlphaLine(alpha, FastenerTC, Fastenerpm, mmsquFastenersxArea));
      const double ratio = Over(R1, RT);
      // For example 0.8 x 17 W/mK x 10 per m² x 0.000012 m² = 0.001632; a ratio of 0.8 brings it
      // to 0.00104, and dividing by d0 = 0.1 m gives 0.0104.
      dUf = Over(alpha * FastenerTC * Fastenerpm * af * ratio * ratio, d0);
    }
    if (!correction.isEmpty())
      AddFastenerLine(QStringLiteral("   ") + correction);
    AddFastenerLine(
        DeltaUfForLine(getNameOfSteelFrameAndRailLayer(
                           id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners),
                       dUf));
  } else {
    AddFastenerLine(FastenerHeading);
    if (settings.FastenersTo2007_6946) {
      FastenerResultLines.append(QStringLiteral("Calculations to BS EN ISO 6946:2017"));
      const double RT = Over(1, OldUvalue);
      for (int i = 1; i <= LayerCount() - 2; ++i) {
        const TLayer *l = Layer(i);
        double dUfi = 0;
        // The layer with the fastener role takes its data from the construction's own fields.
        // Other bridged layers carry their own set in the TLayer fields, and the role test comes
        // first so that one layer is not counted from both.
        if (i == role3) {
          if (UsePointThermalTransmittance) {
            AddFastenerLine(PointLine(FastenerTC, Fastenerpm));
            dUfi = Fastenerpm * FastenerTC;
          } else {
            AddFastenerLine(AlphaRecessLine(Alpha, FastenerTC, Fastenerpm, mmsquFastenersxArea,
                                            FastenersRecess));
            dUfi = RecessedFastenerDeltaUf(FastenerTC, Fastenerpm, mmsquFastenersxArea,
                                           FastenersRecess, d0, R1, RT);
          }
          if (!correction.isEmpty())
            AddFastenerLine(QStringLiteral("   ") + correction);
        } else if (l->isBridgedByMechanicalFasteners()) {
          AddFastenerLine(QStringLiteral("   ") +
                          l->TLayer_MechanicalFastenerCorrectionDescription);
          if (l->TLayer_UsePointThermalTransmittancez)
            AddFastenerLine(PointLine(l->TLayer_FastenerTC, l->TLayer_Fastenerpm));
          else
            AddFastenerLine(AlphaRecessLine(l->TLayer_Alpha, l->TLayer_FastenerTC,
                                            l->TLayer_Fastenerpm, l->TLayer_mmsquFastenersxArea,
                                            l->TLayer_FastenersRecess));
          dUfi = l->getLayerDeltaUf(direction, OldUvalue, true, settings);
        } else {
          // Layers without fasteners get neither a report line nor a share of the sum.
          continue;
        }
        AddFastenerLine(DeltaUfForLine(l->LayerName, dUfi));
        dUf += dUfi;
      }
    } else {
      // This method uses no resistance ratio and no thickness, as Alpha is per metre here. The
      // other layers' shares come from getLayerDeltaUf, and no detail lines are written.
      dUf = Alpha * FastenerTC * Fastenerpm * af;
      for (int i = 1; i <= LayerCount() - 2; ++i)
        dUf += Layer(i)->getLayerDeltaUf(direction, OldUvalue, false, settings);
    }
  }
  const QString legend =
      QStringLiteral("   nf = fasteners per m²   Af = fasteners cross-sectional area");
  // A count of 1 is the heading alone, which needs no legend. The two lists are tested separately
  // because the result list can hold a line more.
  if (FastenerReportLines.count() > 1)
    FastenerReportLines.append(legend);
  if (FastenerResultLines.count() > 1)
    FastenerResultLines.append(legend);
  return dUf;
}

// The gain in heat flow where the profile squeezes the insulation: the U-value of the thinner
// insulation minus that of the full thickness, weighted by the profile's share of the area.
double TConstruction::getDeltaUp() {
  if (!isSCI_P312 || !isInsulationCompressed)
    return 0;
  const int rail = getSteelFrameAndRailLayerTypesLayerIndex(id_BridgedByRail);
  const int second = getSteelFrameAndRailLayerTypesLayerIndex(id_NewIsSecondCompressedLayer);
  // The full thickness is that of the rail layer plus the second compressed layer, if there is
  // one. Both are in mm; the division by 1000 comes later.
  double t = rail >= 0 ? Layer(rail)->mmThickness : 0; // [mm]
  if (second >= 0)
    t += Layer(second)->mmThickness;
  // The rail layer's conductivity stands for both layers.
  const double lambdaI = rail >= 0 ? Layer(rail)->Getlambda() : 0;
  const double wp = P312_mm_Dp_WidthOfProfile / 1000;
  const double D = P312_mm_Dr_DistanceBetweenRibs / 1000;
  const double tp = (t - P312_mm_Dp_DepthOfProfile) / 1000; // compressed over the ribs [m]
  // With t = 180 mm, a profile 30 mm deep, 100 mm wide at 400 mm spacing and lambda 0.04: 0.25 x
  // (0.04 / 0.15 - 0.04 / 0.18) = 0.0111.
  return Over(wp, D) * Over(lambdaI, tp) - Over(wp, D) * Over(lambdaI, t / 1000);
}

double TConstruction::zgetDeltaUr(int direction) const {
  return zgetDeltaUr(direction, TLayerCalcSettings::Current());
}

// Sums the rounded resistances of the XPS layers, so several boards act as one insulation.
double TConstruction::zgetDeltaUr(int direction, const TLayerCalcSettings &settings) const {
  if (ConstructionElement != id_UFlatRoof || !isInvertedRoof)
    return 0;
  double R1 = 0;
  for (int i = 1; i <= LayerCount() - 2; ++i)
    if (Layer(i)->IsXPSLayer)
      R1 += Layer(i)->GetRoundedThermalResistance(direction, settings);
  // This one uses UnmodifiedCombinedMethodUvalue, not OldUvalue, so that field must be set before
  // the call.
  const double ratio = Over(R1, Over(1, UnmodifiedCombinedMethodUvalue));
  return InvertedRoof_p * InvertedRoof_fx * ratio * ratio;
}

// Handles one system per call, 1 or 2; other numbers give 0. XorL and NorA change meaning with the
// type: point transmittance and brackets per m² for brackets, rail length and wall area for rails.
double TConstruction::getDeltaUrc(int SystemToReturn) const {
  if (!isRainscreenCladding ||
      (ConstructionElement != id_UWall && ConstructionElement != id_UFloor))
    return 0;
  RailAndBracketTypes type;
  double XorL, NorA, Psi;
  if (SystemToReturn == 1) {
    type = RainAndBrackectSystem1;
    XorL = RainscreenCladding_XorL_1;
    NorA = RainscreenCladding_NorA_1;
    Psi = RainscreenCladding_Psi_1;
  } else if (SystemToReturn == 2) {
    type = RainAndBrackectSystem2;
    XorL = RainscreenCladding_XorL_2;
    NorA = RainscreenCladding_NorA_2;
    Psi = RainscreenCladding_Psi_2;
  } else {
    return 0;
  }
  if (type == id_BracketType)
    return XorL * NorA; // chi x n
  // For example 12 m of rail at 0.05 W/mK over 10 m² gives 0.06 W/m²K.
  if (type == id_RailType)
    return Over(XorL * Psi, NorA); // L x psi / A
  return 0;
}

// Spreads the post's linear loss, length times psi, over the wall area: 3 m at 0.1 W/mK over 15 m²
// gives 0.02.
double TConstruction::getDeltaUWindPost() const {
  if (ConstructionElement != id_UWall || !HasWindpost)
    return 0;
  return Over(WindpostLengthMeter * WindpostPsiz, WindpostArea);
}

// A fixed allowance that falls as the hatch insulation gets thicker; it does not depend on the
// roof's own U-value.
double TConstruction::zgetDeltaULoftHatch() const {
  if (ConstructionElement != id_UPitchedRoofz &&
      ConstructionElement != id_BRE443PitchedRoofInsulationAtCeilingz)
    return 0;
  switch (LoftHatchInsulation) {
  case id_UninsulatedLoftHatch:
    return 0.015;
  case id_25mmLoftHatchInsulation:
    return 0.006;
  case id_50mmLoftHatchInsulation:
    return 0.003;
  default:
    return 0;
  }
}

// Names the same XPS layers that zgetDeltaUr sums. dUr is passed in and printed as given, so the
// caller must pass the value that belongs to this construction.
QString TConstruction::getInvertedRoofDetails(double dUr) const {
  QStringList names;
  for (int i = 1; i <= LayerCount() - 2; ++i)
    if (Layer(i)->IsXPSLayer)
      names.append(Layer(i)->LayerName);
  return Format("Rainwater cooling\r\nf.x : %0.3f(W.day)/(m².K.mm)\r\np : %0.3fmm/day\r\n"
                "Insulation Layer(s) : %s\r\nDelta Ur: %0.4f W/m².K",
                InvertedRoof_fx, InvertedRoof_p, names.join(QStringLiteral(", ")), dUr);
}

// Selects its fields as getDeltaUrc does, and the two must stay in step. It does not test the
// element or isRainscreenCladding, so text can come back where getDeltaUrc returns 0.
QString TConstruction::getRainScreenCladdingDetails(int SystemToReturn) const {
  RailAndBracketTypes type;
  QString description;
  double XorL, NorA, Psi;
  if (SystemToReturn == 1) {
    type = RainAndBrackectSystem1;
    description = RainAndBrackectDescription1;
    XorL = RainscreenCladding_XorL_1;
    NorA = RainscreenCladding_NorA_1;
    Psi = RainscreenCladding_Psi_1;
  } else if (SystemToReturn == 2) {
    type = RainAndBrackectSystem2;
    description = RainAndBrackectDescription2;
    XorL = RainscreenCladding_XorL_2;
    NorA = RainscreenCladding_NorA_2;
    Psi = RainscreenCladding_Psi_2;
  } else {
    return QString();
  }
  if (type == id_BracketType)
    return Format("Rainscreen cladding bracket system %d: %s X : %0.3f W/K  n : %0.3f per m²",
                  SystemToReturn, description, XorL, NorA);
  if (type == id_RailType)
    return Format(
        "Rainscreen cladding rail system %d: %s L : %0.3f m  A : %0.3f m² Psi :  %0.3f W/mK",
        SystemToReturn, description, XorL, NorA, Psi);
  return QString();
}
