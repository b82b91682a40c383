// Every result of CalculateUvalue for a varied set of constructions, held against a golden file
// written with full precision, so that a change in the last digit of any result fails. Covers
// the construction's and every layer's fields, the heat-flow elements and paths, the fastener
// lines, the prompts and the result texts. VUV_REGENERATE_GOLDEN rewrites the golden file from
// the code as it is.

#include "TestSupport.h"
#include "UvalueTestHelpers.h"
#include "uCalculateUvalue.h"
#include "uDelphiFormat.h"
#include "uDynamicProperties.h"
#include "uPromptService.h"
#include "uResistances.h"
#include "uUValueDetails.h"

#include <QCryptographicHash>
#include <QFile>
#include <cstdio>
#include <functional>
#include <type_traits>

using namespace uvtest;

namespace {

// Collects the results as lines of text, "name value", which the tests compare one by one. The
// order of the calls is therefore part of the golden file: moving, adding or renaming a field
// changes it even when no result does.
class TDump {
public:
  // Goes either to the lines or, between BeginDigest and EndDigest, to the bytes to be hashed. The
  // indent is left out of the digest, so changing the layout alone does not change it.
  void Line(const QString &s) {
    if (FDigesting)
      FDigest += s.toUtf8() + '\n';
    else
      FLines << FIndent + s;
  }
  // The lines up to EndDigest go into one line with their digest: values that the
  // calculation does not write, checked without filling the file.
  void BeginDigest() {
    // Digests do not nest: beginning a second one would throw away what the first has gathered.
    FDigesting = true;
    FDigest.clear();
  }
  void EndDigest(const char *name) {
    // Switched off first, for otherwise the line with the digest would itself be added to the
    // digest. The first 20 of the 40 hex digits are kept. That is enough to notice a change, but
    // it does not tell which field caused it.
    FDigesting = false;
    Line(QString::fromLatin1(name) + u' ' +
         QString::fromLatin1(
             QCryptographicHash::hash(FDigest, QCryptographicHash::Sha1).toHex().left(20)));
  }
  // The member's own type picks the overload, so changing a field from double to int changes how
  // it is written as well.
  void Field(const char *name, double v) { Line(QString::fromLatin1(name) + u' ' + Num(v)); }
  void Field(const char *name, int v) {
    Line(QString::fromLatin1(name) + u' ' + QString::number(v));
  }
  // Without this overload a bool would be promoted to int and written as 0 or 1.
  void Field(const char *name, bool v) {
    Line(QString::fromLatin1(name) + (v ? QStringLiteral(" true") : QStringLiteral(" false")));
  }
  void Field(const char *name, const QString &v) {
    Line(QString::fromLatin1(name) + QStringLiteral(" \"") + Escaped(v) + u'"');
  }
  // The count comes first, so an empty list still leaves a line and a lost entry shows twice.
  void Field(const char *name, const QStringList &v) {
    Line(QString::fromLatin1(name) + u' ' + QString::number(v.size()));
    for (const QString &s : v)
      Line(QStringLiteral("  \"") + Escaped(s) + u'"');
  }
  // Restricted to enums, which are written as numbers. Renaming an enumerator leaves the golden
  // file alone, while inserting one in the middle shifts the values after it.
  template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
  void Field(const char *name, E v) {
    Field(name, int(v));
  }
  template <size_t N> void Field(const char *name, const std::array<double, N> &v) {
    QString s = QString::fromLatin1(name);
    for (double x : v)
      s += u' ' + Num(x);
    Line(s);
  }
  // The real and imaginary parts of m11, m12, m21 and m22, in that order, on one line.
  void Field(const char *name, const ComplexMatrix &m) {
    Line(QString::fromLatin1(name) + u' ' + Num(m.m11.re) + u' ' + Num(m.m11.im) + u' ' +
         Num(m.m12.re) + u' ' + Num(m.m12.im) + u' ' + Num(m.m21.re) + u' ' + Num(m.m21.im) + u' ' +
         Num(m.m22.re) + u' ' + Num(m.m22.im));
  }
  // One level only: a second Indent(true) does not go deeper, and one Indent(false) goes all the
  // way back.
  void Indent(bool in) { FIndent = in ? QStringLiteral("  ") : QString(); }
  const QStringList &Lines() const { return FLines; }

  // Seventeen significant digits are enough to tell any two doubles apart, so a change in the last
  // bit is seen. 0.1 is written as 0.10000000000000001. The longest result, with sign, point and
  // exponent, has 24 characters and fits the buffer.
  static QString Num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return QString::fromLatin1(buf);
  }
  // Keeps a text with line breaks on one line, since the golden file is compared line by line.
  // Backslashes are doubled first. Done last, that step would double the ones just written for the
  // line breaks as well.
  static QString Escaped(QString s) {
    return s.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\n', QStringLiteral("\\n"));
  }

private:
  QStringList FLines;
  QString FIndent;
  bool FDigesting = false;
  QByteArray FDigest;
};

// The member's name becomes the label, so label and value cannot drift apart. It relies on a TDump
// called d being in scope.
#define F(obj, f) d.Field(#f, (obj).f)

// Results stand in the clear and the inputs go into one digest. Interface temperatures, pressures
// and build-ups can thus be read straight from a failure, while a file with many layers stays
// readable.
void DumpLayer(TDump &d, const TLayer &l) {
  F(l, LayerType);
  F(l, VarLayerCombinedMethodUvalue);
  F(l, VarLayerUvalue);
  F(l, InterfaceTempAbove);
  F(l, InterfaceTempBelow);
  F(l, DewTempAbove);
  F(l, DewTempBelow);
  F(l, VPAbove);
  F(l, VPBelow);
  F(l, SVPAbove);
  F(l, SVPBelow);
  F(l, OutsideVentedCavity6946_2007);
  F(l, OutsideVentedCavity);
  F(l, SumInterfaceTempAbove);
  F(l, SumInterfaceTempBelow);
  F(l, SumDewTempAbove);
  F(l, SumDewTempBelow);
  F(l, SumVPAbove);
  F(l, SumVPBelow);
  F(l, SumSVPAbove);
  F(l, SumSVPBelow);
  F(l, StartingMonth);
  F(l, WaterBuildup);
  F(l, CumlativeBuildup);
  F(l, PeakBuildup);
  F(l, CumlativePeakBuildup);
  F(l, PeakMonth);
  F(l, CumlativePeakMonth);
  F(l, SteelFrameAndRailLayerType);
  F(l, IsSecondCompressedLayer);
  F(l, MvaluesMatrix);
  F(l, SavedResWhenFullyVented);
  F(l, SavedResWhenUnVented);
  F(l, DisplaySilghtlyVentedValues);
  F(l, TLayer_InwardThermalResistance);
  F(l, TLayer_OutwardThermalResistance);
  F(l, HeatCapacity);
  F(l, ThicknessBelow100mm);
  F(l, BridgeThResT);
  F(l, Resistance);
  F(l, WinterBuildupAbove);
  F(l, WinterBuildupBelow);
  F(l, SummerBuildupAbove);
  F(l, SummerBuildupBelow);
  F(l, BridgedThermalResistance);
  // When the line "inputs" differs, some field from here to EndDigest has changed. To find it,
  // write the fields outside the digest for a while and compare two runs.
  d.BeginDigest();
  F(l, LayerName);
  F(l, BridgeName);
  F(l, CreationString);
  F(l, AirGapDeltaU);
  F(l, lambda);
  F(l, Density);
  F(l, BridgeLambda);
  F(l, zNonBridgeWidth);
  F(l, zNonBridgeHeight);
  F(l, zBridgeWidth);
  F(l, IntSurfEm);
  F(l, ExtSurfEm);
  F(l, BridgeThickness);
  F(l, BridgeThicknessFlag);
  F(l, Pattern);
  F(l, SecondPattern);
  F(l, ThirdPattern);
  F(l, SecondPatternInside);
  F(l, mmSecondPatternThickness);
  F(l, mmThirdPatternThickness);
  F(l, LayerHasSecondBridge);
  F(l, SecondBridgeLambda);
  F(l, SecondBridgeWidth);
  F(l, SecondBridgeName);
  F(l, SecondBridgeThResT);
  F(l, SpecificHeatCapacity);
  F(l, SpareReal4);
  F(l, SpareReal5);
  F(l, SpareInt2);
  F(l, SpareInt3);
  F(l, SpareInt4);
  F(l, SpareInt5);
  F(l, IsXPSLayer);
  F(l, SmallAirSpace_mm_d);
  F(l, SmallAirSpace_mm_b);
  F(l, SmallAirSpace_hro);
  F(l, SmallAirSpace_E1);
  F(l, SmallAirSpace_E2);
  F(l, VentedCavityOpening);
  F(l, SmallAirSpace_HeatFlowDirection);
  F(l, ListOfLayersNotToUseWithThisOne);
  F(l, ListOfThicknesses);
  F(l, LayerHoldsConstructionMechFastenerDetails);
  F(l, Layer_ConstructionSteelFlangeWidth);
  F(l, Layer_ConstructionSteelFrameType);
  F(l, Layer_mmConstructionSteelStudSpacing);
  F(l, Layer_mmConstructionSteelStudDepth);
  F(l, TLayer_Alpha);
  F(l, TLayer_FastenerTC);
  F(l, TLayer_Fastenerpm);
  F(l, TLayer_mmsquFastenersxArea);
  F(l, TLayer_FastenersRecess);
  F(l, TLayer_MechanicalFastenerCorrectionDescription);
  F(l, TLayer_UsePointThermalTransmittancez);
  F(l, TLayer_SourceStr);
  F(l, TLayer_SourceIDs);
  F(l, Linked);
  F(l, Angle);
  F(l, TLayer_AustralianProductCB);
  F(l, TLayer_AuzInsulationDecreasePercent);
  F(l, TLayer_AuzInsulationTypez);
  F(l, TLayer_RequisiteProdID);
  F(l, TLayer_ProdIDz);
  F(l, TLayer_UseUserDefinedThermalBridgeProportion);
  F(l, TLayer_UserDefinedThermalBridgeProportion);
  F(l, TLayer_StandardThermalBridgestr);
  F(l, BridgeType);
  F(l, mmThickness);
  F(l, VpResT);
  F(l, VpResV);
  F(l, MoistSensAndPatCode);
  d.EndDigest("inputs");
}

// Calculated values and the inputs they came from stand side by side here, so a differing result
// can be traced without opening the case.
void DumpConstructionFields(TDump &d, const TConstruction &c) {
  F(c, UvalueCalcState);
  F(c, OldUvalue);
  F(c, CombinedMethodUvalue);
  F(c, UnmodifiedCombinedMethodUvalue);
  F(c, CombinedMethodUvalueOutward);
  F(c, CombinedMethodUvalueInward);
  F(c, FUse2003CondensationMethod);
  F(c, LightSteelFrame_p);
  F(c, ConstructionSteelFlangeWidth);
  F(c, ConstructionSteelFrameType);
  F(c, mmConstructionSteelStudSpacing);
  F(c, mmConstructionSteelStudDepth);
  F(c, ExtConditions);
  F(c, IntConditions);
  F(c, ISOInternalTemperature);
  F(c, RiskLevel);
  F(c, UsePointThermalTransmittance);
  F(c, CalculatedFloorDeckResistance);
  F(c, ConstructionProjectRegion);
  F(c, Alpha);
  F(c, FastenerTC);
  F(c, Fastenerpm);
  F(c, mmsquFastenersxArea);
  F(c, zMechanicalFastenerCorrectionCBIndex);
  F(c, FastenersRecess);
  F(c, ThermalResistanceOffInsulationLayer);
  F(c, ThicknessOffInsulationLayer);
  F(c, RoofPitch);
  F(c, zExposure);
  F(c, ConstructionElement);
  F(c, InternalEmis);
  F(c, ExternalEmis);
  F(c, InternalWntTemp);
  F(c, ExternalWntTemp);
  F(c, InternalWntPress);
  F(c, ExternalWntPress);
  F(c, InternalWntRH);
  F(c, ExternalWntRH);
  F(c, InternalSumTemp);
  F(c, ExternalSumTemp);
  F(c, InternalSumPress);
  F(c, ExternalSumPress);
  F(c, InternalSumRH);
  F(c, ExternalSumRH);
  F(c, BS5250);
  F(c, PLRunningSum);
  F(c, EnvelopeArea);
  F(c, Yvalue);
  F(c, GroundFloorCalcMethod);
  F(c, GroundFloorType);
  F(c, EdgeInsulationType);
  F(c, zDeckResistance);
  F(c, DeckThickness);
  F(c, FloorPOverA);
  F(c, GroundFloor_BDashz);
  F(c, GroundFloor_dg);
  F(c, GroundFloor_Ug);
  F(c, GroundFloor_Ux);
  F(c, GroundFloor_dt);
  F(c, GroundFloor_ddash);
  F(c, GroundFloor_GroundFloorUvalue);
  F(c, GroundFloor_EdgeReductionFactor);
  F(c, ConstructionActualPerms);
  // Whole arrays, the unused places included, so values left over from an earlier calculation
  // change the digest.
  d.BeginDigest();
  F(c, ConstructionPathRes.Values);
  F(c, ConstructionPathFrac.Values);
  F(c, ConstructionMatRes.Values);
  F(c, ConstructionMatFrac.Values);
  d.EndDigest("ConstructionPathsAndMaterials");
  F(c, ColdestMonth);
  F(c, WarmestMonth);
  F(c, AnualTotal);
  F(c, AnualTotalInterface);
  F(c, OverallPeakMonth);
  F(c, OverallPeakBuildup);
  F(c, OverallPeakCumlative);
  F(c, OverallPeakLayer);
  F(c, OverallPeakCumlativeLayer);
  F(c, CondensationOccuring);
  F(c, BuildUpPeriod);
  F(c, LowerLimit);
  F(c, UpperLimit);
  F(c, calculated_P312_m_Tp_InsulationThicknessWhenCompressed);
  F(c, calculated_P312_m_Tr_InsulationThicknessUsedInCalculation);
  F(c, calculated_P312_p);
  F(c, DecrementFactor);
  F(c, DecrementDelay);
  F(c, Admitance);
  F(c, Kappam);
  F(c, TaperTotalA);
  F(c, TaperTotalUA);
  F(c, TaperAverageUvalue);
  F(c, mmTapperedLayerAverageThickness);
  F(c, KappaMLimitingCondition);
  F(c, AuzOutwardSubfloorAirfilmResistance);
  F(c, AuzInwardSubfloorAirfilmResistance);
  F(c, AuzOutwardGroundResistance);
  F(c, AuzIntwardGroundResistance);
}

#undef F

// Path values of all 1024 entries through the accessors: the unused ones must keep their
// defaults whatever an earlier calculation wrote there.
QString PathDigest(const TUvalueElement &e, bool fractions) {
  QByteArray text;
  // Paths are numbered from 1. The blank after each number keeps neighbours apart, for without it
  // 1 followed by 23 would hash like 12 followed by 3.
  for (int p = 1; p <= 1024; ++p)
    text +=
        TDump::Num(fractions ? e.GetHeatPathFraction(p) : e.NewGetPathResistance(p)).toLatin1() +
        ' ';
  return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
}

// Dumps one block per element: counts, resistances, the materials of ten bridged layers and then
// the paths.
void DumpElements(TDump &d, const TConstruction &c) {
  d.Field("zElements", c.zElements.Count());
  for (int i = 0; i < c.zElements.Count(); ++i) {
    const TUvalueElement &e = *c.zElements.Object(i);
    d.Line(QStringLiteral("element \"%1\"").arg(c.zElements.Key(i)));
    d.Indent(true);
    d.Field("LayersBridged", e.GetLayersBridged());
    d.Field("TotalBridgesOff", e.GetTotalLayersBridged());
    d.Field("TotalHeatFlowPaths", e.GetHeatFlowPaths());
    d.Field("LayersUnbridged", e.GetLayersUnbridged());
    d.Field("ElementResistance", e.GetElementResistance());
    d.Field("NonBridgedResistance", e.GetNonBridgedResistance());
    // Ten layers with two materials each, flattened in pairs. Layer s counts from 1 and m is 0 or
    // 1, so s = 1, m = 0 goes to index 0 and s = 10, m = 1 to index 19.
    std::array<double, 20> materialResistances{}, materialFractions{};
    for (int s = 1; s <= 10; ++s)
      for (int m = 0; m <= 1; ++m) {
        materialResistances[size_t((s - 1) * 2 + m)] = e.MaterialResistances(s, m);
        materialFractions[size_t((s - 1) * 2 + m)] = e.GetMaterialFraction(s, m);
      }
    d.Field("MaterialResistances", materialResistances);
    d.Field("MaterialFractions", materialFractions);
    // At most 32 paths are written out, to keep the file small. With four paths all four appear;
    // with 1024 the first 32 do, and the two digests below cover the others.
    const int shown = std::min(e.GetHeatFlowPaths(), 32);
    for (int p = 1; p <= shown; ++p)
      d.Line(QStringLiteral("path %1 %2 %3")
                 .arg(p)
                 .arg(TDump::Num(e.NewGetPathResistance(p)), TDump::Num(e.GetHeatPathFraction(p))));
    d.Field("PathResistances", PathDigest(e, false));
    d.Field("HeatPathFractions", PathDigest(e, true));
    d.Indent(false);
  }
}

// Writes the first 40 paths in the clear and hashes the whole list when it is longer, so a change
// in a later path still fails.
void DumpHeatPaths(TDump &d, const TConstruction &c) {
  const int n = c.HeatPathList.Count();
  d.Field("HeatPathList", n);
  QByteArray all;
  for (int i = 0; i < n; ++i) {
    const THeatPathObject &p = *c.HeatPathList.Object(i);
    const QString line =
        QStringLiteral("heatpath \"%1\" %2 %3 %4 \"%5\"")
            .arg(c.HeatPathList.Key(i), TDump::Num(p.Fraction), TDump::Num(p.Resistance))
            .arg(p.NumberOfPaths)
            .arg(TDump::Escaped(p.PathDescription));
    if (i < 40)
      d.Line(line);
    // Takes the shown lines too, so the digest stands for the complete list and its order.
    all += line.toUtf8() + '\n';
  }
  // With 40 paths or fewer each one is already in the file and a digest would add nothing.
  if (n > 40)
    d.Field("HeatPathListDigest",
            QString::fromLatin1(QCryptographicHash::hash(all, QCryptographicHash::Sha1).toHex()));
}

// The texts the card, the reports and the lists show of a calculated construction.
void DumpTexts(TDump &d, TConstruction &c) {
  // id_ReturnUK has to stay first. Its pass fills firstDirection, and the later passes index into
  // that list by variant.
  const int dirs[] = {id_ReturnUK, id_Outwardz, id_Inwardz};
  QStringList firstDirection; // the lines of direction 0; the others show only what differs
  for (int dir : dirs) {
    // Puts the limits, the corrections and both U-values in full precision on one line, so that
    // the variants can be compared as text.
    auto detailsText = [](const TUValueDetails &x) {
      return QStringList{TDump::Num(x.LowerLimit()),
                         TDump::Num(x.UpperLimit()),
                         TDump::Num(x.dUf()),
                         TDump::Num(x.dUg()),
                         TDump::Num(x.dUp()),
                         TDump::Num(x.dUr()),
                         TDump::Num(x.dUrc1()),
                         TDump::Num(x.dUrc2()),
                         TDump::Num(x.CombinedMethodUvalue()),
                         TDump::Num(x.UnmodifiedCombinedMethodUvalue())}
          .join(u' ');
    };
    QStringList details16;
    // The four lowest bits are the four switches, so 0 to 15 covers each combination. Variant 6 is
    // binary 0110: three and forPrint are on, longForm and roundUp are off.
    for (int variant = 0; variant < 16; ++variant) {
      const bool longForm = variant & 1, three = variant & 2, forPrint = variant & 4,
                 roundUp = variant & 8;
      // New for each variant, so that no value from the variant before can pass for a fresh one.
      TUValueDetails details;
      const QString line = c.getCombinedUvalueStr(longForm, three, forPrint, dir, forPrint && three,
                                                  &details, roundUp);
      // A star at the end marks a variant where the text kept in details is not the text that was
      // returned.
      const QString text =
          QStringLiteral("\"%1\" \"%2\"").arg(details.UValue(), TDump::Escaped(line)) +
          (details.CombinedUvalueStr() == line ? QString() : QStringLiteral(" *"));
      if (dir == id_ReturnUK)
        firstDirection << text;
      // The other directions add a line only where they differ from the first one in the same
      // variant. A text that comes out the same in all three directions is written once.
      if (dir == id_ReturnUK || text != firstDirection[variant])
        d.Line(QStringLiteral("combined %1 %2 %3").arg(dir).arg(variant).arg(text));
      details16 << detailsText(details);
    }
    // The limits and corrections are the same in every variant: shown once, all 16 in the digest.
    d.Line(QStringLiteral("details %1 %2 ").arg(dir).arg(details16.front()) +
           QString::fromLatin1(
               QCryptographicHash::hash(details16.join(u'\n').toUtf8(), QCryptographicHash::Sha1)
                   .toHex()
                   .left(20)));
    // These lists belong to the program and not to the construction. Dumping them after each
    // direction shows whether the texts of that direction have changed them.
    d.Field("FastenerReportLines", FastenerReportLines);
    d.Field("FastenerResultLines", FastenerResultLines);
  }
  d.Field("NoBridgeUvalueStr", c.getNoBridgeUvalueStr());
  d.Field("AdmittanceStr", getAdmittanceStr(c));
  d.Field("KappamStr", getKappamStr(c));
  d.Field("InvertedRoofDetails", c.getInvertedRoofDetails(c.zgetDeltaUr(id_ReturnUK)));
  d.Field("RainScreenCladdingDetails1", c.getRainScreenCladdingDetails(1));
  d.Field("RainScreenCladdingDetails2", c.getRainScreenCladdingDetails(2));
  d.Field("InsulationResistanceRoundedDown", InsulationResistanceRoundedDown(c));
  // The texts of each layer, taken with its position, since GetName is given the construction and
  // the index as well as the layer.
  for (int i = 0; i < c.LayerCount(); ++i) {
    const TLayer &l = *c.Layer(i);
    d.Line(QStringLiteral("layer texts %1").arg(i));
    d.Indent(true);
    for (int dir : dirs)
      d.Field("ResistanceStr", l.GetResistanceStr(dir));
    d.Field("Name", l.GetName(true, true, &c, i, id_ReturnUK));
    d.Field("BridgingDescription", GetLayerBridgingDescription(l, true));
    d.Field("WinterBuildupBelowRounded", l.GetWinterBuildupBelowRounded());
    d.Field("SummerBuildupBelowRounded", l.GetSummerBuildupBelowRounded());
    d.Indent(false);
  }
}

// The fields are dumped before the texts, because DumpTexts needs a construction it may change.
// The prompts are written before the texts too, so they are the ones raised up to that point.
void DumpConstruction(TDump &d, TConstruction &c, const TRecordingPromptService &prompts) {
  DumpConstructionFields(d, c);
  d.Field("VarLayerIndex", c.getVarLayerIndex());
  for (int i = 0; i < c.LayerCount(); ++i) {
    // Index and key are both written, so a layer stored under a wrong key shows even when the
    // order is right.
    d.Line(QStringLiteral("layer %1 \"%2\"").arg(i).arg(c.ConstructionLayers.Key(i)));
    d.Indent(true);
    DumpLayer(d, *c.Layer(i));
    d.Indent(false);
  }
  for (int i = 0; i < c.VarLayerCollection.Count(); ++i) {
    d.Line(QStringLiteral("varlayer %1 \"%2\"").arg(i).arg(c.VarLayerCollection.Key(i)));
    d.Indent(true);
    DumpLayer(d, *c.VarLayerCollection.Object(i));
    d.Indent(false);
  }
  for (int i = 0; i < c.TaperedAreas.Count(); ++i) {
    const TTaperedArea &a = *c.TaperedAreas.Object(i);
    d.Line(
        QStringLiteral("taper %1 %2 %3").arg(i).arg(TDump::Num(a.TaperUvalue), TDump::Num(a.UA)));
  }
  DumpElements(d, c);
  DumpHeatPaths(d, c);
  // The kind is written as a number next to the text, so a warning that turns into a question is
  // noticed.
  for (const auto &e : prompts.Entries())
    d.Line(QStringLiteral("prompt %1 \"%2\"").arg(int(e.kind)).arg(TDump::Escaped(e.text)));
  DumpTexts(d, c);
}

// ---- Builders ----

TLayer *Add(TConstruction &c, const TLayerParams &p) {
  // Inserts just before the last layer, the inside surface, so calls in a row build the
  // construction from outside to inside. The first call lands at index 1, behind the outside
  // surface. The returned layer is the one in the construction: the cases go on to set its fields,
  // and the pointer is good until that layer is removed.
  return c.AddLayer(c.LayerCount() - 1, false, new TLayer(p), true);
}

// Gives thickness and conductivity and leaves the resistance to be derived. For example, 100 mm at
// 0.04 is 0.1 / 0.04 = 2.5.
TLayerParams Material(const QString &name, double mm, double lambda, double vapourResistivity,
                      double density, double heat, int moist = 1) {
  TLayerParams p = Params(name, id_Normal, mm, lambda);
  p.NewVpResV = vapourResistivity;
  p.NewDensity = density;
  p.NewSpecificHeatCapacity = heat;
  p.NewMoistSens = moist;
  return p;
}

// Has a thickness but no conductivity, so the resistance is given outright. The vapour value is
// the resistance of the whole layer, not one per metre.
TLayerParams Cavity(const QString &name, LayerTypes type, double mm, double R, double vapour = 0) {
  TLayerParams p = Params(name, type, mm, 0, R);
  p.NewVpResT = vapour;
  return p;
}

// A bridged layer with a user-defined proportion and a fixed bridge resistance.
TLayer *AddBridged(TConstruction &c, const QString &name, double R, double Rb, double fb) {
  TLayer *l = Add(c, Fixed(name, id_Normal, R));
  l->BridgeName = name + QStringLiteral(" stud");
  l->BridgeType = 1;
  // The fraction is used as given and not worked out from widths. AddBridged(c, "A", 2.0, 0.5,
  // 0.15) describes a layer with 0.15 of its area at resistance 0.5 and 0.85 at 2.0.
  l->TLayer_UseUserDefinedThermalBridgeProportion = true;
  l->TLayer_UserDefinedThermalBridgeProportion = fb;
  l->SetBridgeThResT(Rb);
  l->SetVpResT(2);
  return l;
}

// Studs of a material through an insulation layer, by widths.
TLayer *AddStuds(TConstruction &c, const TLayerParams &p, const QString &bridge,
                 double bridgeLambda, double w, double b) {
  // The widths say how much is bridged: 510 clear and 90 of stud make a module of 600, of which 90
  // / 600 = 0.15 is stud. The bridge follows the thickness of the material, so only its
  // conductivity is given.
  TLayer *l = Add(c, p);
  l->BridgeType = 1;
  l->BridgeName = bridge;
  l->BridgeLambda = bridgeLambda;
  l->BridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  l->zNonBridgeWidth = w;
  l->zBridgeWidth = b;
  return l;
}

// Fills both condition arrays for twelve months: temperatures at indices 0 to 11, humidities at 12
// to 23.
void UkClimate(TConstruction &c) {
  const double outside[12] = {4, 4.5, 6, 8, 11, 14, 16, 17, 14.5, 11, 7, 5};
  for (int m = 0; m < 12; ++m) {
    c.ExtConditions[size_t(m)] = outside[m];
    c.ExtConditions[size_t(m + 12)] = 85;
    c.IntConditions[size_t(m)] = 20;
    c.IntConditions[size_t(m + 12)] = 55;
  }
}

// Cold and humid enough to condense behind a tight outer layer for several months.
void HarshClimate(TConstruction &c) {
  const double outside[12] = {-2, -1, 2, 6, 10, 14, 16, 15, 12, 8, 3, 0};
  for (int m = 0; m < 12; ++m) {
    c.ExtConditions[size_t(m)] = outside[m];
    // The humid half covers the indices 0, 1, 2, 10 and 11, which get 92. The seven months from 3
    // to 9 get 75.
    c.ExtConditions[size_t(m + 12)] = m < 3 || m > 9 ? 92 : 75;
    c.IntConditions[size_t(m)] = 20;
    c.IntConditions[size_t(m + 12)] = 65;
  }
}

// Other cases count on these positions: outside surface 0, brick 1, cavity 2, sheathing 3, wool 4,
// plasterboard 5. Inserting a layer here would make the recalculation cases alter or remove the
// wrong one.
void BuildTimberFrameWall(TConstruction &c) {
  Add(c, Material("Brick outer leaf", 102.5, 0.77, 0, 1700, 800))->SetVpResT(5.1);
  Add(c, Cavity("Cavity", id_UnVentedClearCavityz, 50, 0.18));
  Add(c, Material("OSB sheathing", 9, 0.13, 0, 650, 1700))->SetVpResT(1.8);
  TLayer *wool = Add(c, Material("Mineral wool", 140, 0.035, 0, 30, 1030, -1));
  wool->SetVpResT(0.7);
  wool->BridgeType = 1;
  wool->BridgeName = QStringLiteral("Softwood");
  wool->BridgeLambda = 0.13;
  wool->BridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  wool->TLayer_UseUserDefinedThermalBridgeProportion = true;
  wool->TLayer_UserDefinedThermalBridgeProportion = 0.15;
  Add(c, Material("Plasterboard", 12.5, 0.21, 0, 700, 1000))->SetVpResT(0.6);
}

// A wall without bridges. The PIR gives 0.09 / 0.022 = 4.09 of the resistance and carries most of
// it, with two heavy layers on its room side.
void BuildMassCavityWall(TConstruction &c) {
  Add(c, Material("Brick", 102.5, 0.77, 50, 1700, 800));
  Add(c, Cavity("Cavity", id_UnVentedClearCavityz, 50, 0.18));
  Add(c, Material("PIR", 90, 0.022, 300, 30, 1400, -1));
  Add(c, Material("Dense block", 100, 1.13, 50, 2000, 1000));
  Add(c, Material("Plaster", 13, 0.5, 6, 1200, 1000));
}

// Outside 0.04 | cladding R 0.1, Z 50 | insulation R 2.5, Z 1 | plaster R 0.05, Z 1 | inside 0.13
void BuildCondensingWall(TConstruction &c) {
  // The cladding has 50 of the 52 units of vapour resistance but lies outside the insulation. The
  // plane behind it is therefore cold and still humid. Resistances add up to 2.82, of which 0.14
  // lies outside that plane: at -2 outside and 20 inside it is at -2 + 22 x 0.14 / 2.82 = -0.9
  // degrees.
  c.SetSurfRes(0.13, 0.04, 0, 0);
  Add(c, Fixed("Cladding", id_Normal, 0.1))->SetVpResT(50);
  Add(c, Fixed("Insulation", id_Normal, 2.5))->SetVpResT(1);
  Add(c, Fixed("Plaster", id_Normal, 0.05))->SetVpResT(1);
}

// One construction with the way to calculate it. The name becomes the heading of its section in
// the golden file, so renaming, reordering or adding a case means writing that file again. It is a
// plain pointer and has to point to a literal.
struct TGoldenCase {
  const char *name;
  std::function<void(TConstruction &)> build;
  // Runs the calculation; by default CalculateUvalue with warnings.
  std::function<void(TConstruction &)> run = {};
  // Runs before the construction is created, so that the case's settings already hold while it is
  // built. The tests go back to the defaults before the next case.
  std::function<void()> settings = {};
};

// Common start of the floor and basement cases: element, surface resistances and the ratio for the
// floor. The callers add their layers after it.
void ArealFloor(TConstruction &c, UElementTypes element) {
  c.ConstructionElement = element;
  c.SetSurfRes(0.04, 0.17, -1, -1);
  c.FloorPOverA = 0.5;
}

// Builds the list of cases; nothing is calculated here. The lambdas run after the loops below have
// ended, so they capture the loop variables by value. A reference would be dangling by then.
std::vector<TGoldenCase> Cases() {
  std::vector<TGoldenCase> cases;
  // The simplest case, with fixed resistances: 0.12 + 0.18 + 0.5 + 0.05 = 0.85 between the
  // surfaces.
  cases.push_back({"unbridged cavity wall", [](TConstruction &c) {
                     Add(c, Fixed("Brick", id_Normal, 0.12));
                     Add(c, Fixed("Cavity", id_UnVentedClearCavityz, 0.18));
                     Add(c, Fixed("Block", id_Normal, 0.5));
                     Add(c, Fixed("Plaster", id_Normal, 0.05));
                   }});
  cases.push_back({"insulated cavity wall, monthly climate", [](TConstruction &c) {
                     BuildMassCavityWall(c);
                     UkClimate(c);
                   }});
  cases.push_back({"insulated cavity wall, harsh climate, two seasons", [](TConstruction &c) {
                     BuildMassCavityWall(c);
                     HarshClimate(c);
                     // Leaves the 2003 method, so that the winter and summer values set below get
                     // their turn. The monthly climate is set as well.
                     c.SetUse2003CondensationMethod(false);
                     c.ExternalWntTemp = -3;
                     c.ExternalWntRH = 95;
                     c.InternalWntTemp = 20;
                     c.InternalWntRH = 60;
                     c.ExternalSumTemp = 18;
                     c.ExternalSumRH = 70;
                     c.InternalSumTemp = 22;
                     c.InternalSumRH = 55;
                   }});
  cases.push_back({"timber frame wall, monthly climate", [](TConstruction &c) {
                     BuildTimberFrameWall(c);
                     UkClimate(c);
                   }});
  cases.push_back({"timber frame wall, harsh climate", [](TConstruction &c) {
                     BuildTimberFrameWall(c);
                     HarshClimate(c);
                   }});
  cases.push_back({"condensing wall", [](TConstruction &c) {
                     BuildCondensingWall(c);
                     HarshClimate(c);
                   }});
  // The same cold conditions in each month leave no warm season in which moisture could dry out,
  // so the search for a starting month finds no dry one.
  cases.push_back({"condensing wall, all months", [](TConstruction &c) {
                     BuildCondensingWall(c);
                     for (int m = 0; m < 12; ++m) {
                       c.ExtConditions[size_t(m)] = 0;
                       c.ExtConditions[size_t(m + 12)] = 90;
                       c.IntConditions[size_t(m)] = 20;
                       c.IntConditions[size_t(m + 12)] = 60;
                     }
                   }});
  cases.push_back({"stud wall by widths", [](TConstruction &c) {
                     Add(c, Material("Board", 12.5, 0.21, 30, 700, 1000));
                     AddStuds(c, Material("Wool", 100, 0.04, 5, 20, 1000, -1), "Timber", 0.13, 510,
                              90);
                     Add(c, Material("Plasterboard", 12.5, 0.21, 40, 700, 1000));
                     UkClimate(c);
                   }});
  // This case and the next differ only in the fraction of layer B, 0.15 here and 0.10 there.
  // Comparing their sections shows what equal bridging in both layers changes.
  cases.push_back({"two bridged layers, same bridging", [](TConstruction &c) {
                     AddBridged(c, "A", 2.0, 0.5, 0.15);
                     AddBridged(c, "B", 1.0, 0.25, 0.15);
                   }});
  cases.push_back({"two bridged layers, other bridging", [](TConstruction &c) {
                     AddBridged(c, "A", 2.0, 0.5, 0.15);
                     AddBridged(c, "B", 1.0, 0.25, 0.10);
                   }});
  // Three bridged layers with a different fraction each and an unbridged cavity between them. Two
  // materials in each of the three give up to 2 x 2 x 2 = 8 combinations.
  cases.push_back({"three bridged layers across a cavity", [](TConstruction &c) {
                     AddBridged(c, "Battens", 0.3, 0.1, 0.08);
                     Add(c, Cavity("Gap", id_UnVentedClearCavityz, 25, 0.17));
                     AddBridged(c, "Studs", 2.2, 0.9, 0.15);
                     AddBridged(c, "Service zone", 0.6, 0.3, 0.12);
                   }});
  cases.push_back({"second bridge and block bridging", [](TConstruction &c) {
                     TLayer *ins = AddStuds(c, Material("Insulation", 120, 0.035, 5, 25, 1000, -1),
                                            "Timber", 0.13, 550, 38);
                     // A second bridge in the same layer, with its resistance given directly,
                     // while that of the timber follows from conductivity and thickness.
                     ins->LayerHasSecondBridge = true;
                     ins->SecondBridgeName = QStringLiteral("Steel straps");
                     ins->SecondBridgeWidth = 12;
                     ins->SecondBridgeThResT = 0.002;
                     TLayer *block = Add(c, Material("Blockwork", 100, 0.15, 50, 600, 1000));
                     // Bridging by mortar around blocks needs a height as well as a width. Blocks
                     // of 440 by 215 with joints of 10 leave 1 - (440 x 215) / (450 x 225) = 0.066
                     // of the area to mortar.
                     block->BridgeType = 2;
                     block->BridgeName = QStringLiteral("Mortar");
                     block->BridgeLambda = 0.88;
                     block->BridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
                     block->zNonBridgeWidth = 440;
                     block->zNonBridgeHeight = 215;
                     block->zBridgeWidth = 10;
                     Add(c, Material("Plaster", 13, 0.5, 6, 1200, 1000));
                     UkClimate(c);
                   }});
  // The linked layers have different fractions, 0.2 and 0.1, so it shows which of them the
  // calculation goes by.
  cases.push_back({"linked layers", [](TConstruction &c) {
                     AddBridged(c, "A", 2.0, 0.5, 0.2)->Linked = true;
                     AddBridged(c, "B", 1.0, 0.25, 0.1)->Linked = true;
                   }});
  // An unlinked bridged layer comes first, so the linked ones do not start at the first bridged
  // place. Layer C repeats the fraction of A.
  cases.push_back({"linked layers after a bridged layer", [](TConstruction &c) {
                     AddBridged(c, "Battens", 0.4, 0.15, 0.1);
                     AddBridged(c, "A", 2.0, 0.5, 0.2)->Linked = true;
                     AddBridged(c, "B", 1.0, 0.25, 0.1)->Linked = true;
                     AddBridged(c, "C", 0.8, 0.2, 0.2)->Linked = true;
                     Add(c, Fixed("Board", id_Normal, 0.06))->SetVpResT(3);
                   }});
  // Three sizes of opening for the same wall, so that a change in how the opening weighs shows as
  // a changed step between the sections.
  for (int A : {1500, 1000, 600}) {
    cases.push_back({A == 1500   ? "slightly ventilated cavity 1500"
                     : A == 1000 ? "slightly ventilated cavity 1000"
                                 : "slightly ventilated cavity 600",
                     [A](TConstruction &c) {
                       Add(c, Material("Brick", 102.5, 0.77, 50, 1700, 800));
                       TLayer *cavity =
                           Add(c, Cavity("Cavity", id_SlightlyVentedCavity6946_2007, 50, 0.18));
                       cavity->VentedCavityOpening = A;
                       Add(c, Material("PIR", 90, 0.022, 300, 30, 1400, -1));
                       Add(c, Material("Block", 100, 1.13, 50, 2000, 1000));
                       UkClimate(c);
                     }});
  }
  // The same construction is calculated twice and only SetAllToZero differs. The empty braces
  // leave run unset, so the default calculation is used and the last lambda ends up in settings.
  for (bool zero : {false, true}) {
    cases.push_back({zero ? "vented cavities, set all to zero" : "vented cavities",
                     [](TConstruction &c) {
                       Add(c, Material("Tiles", 12, 1.0, 200, 2000, 800));
                       Add(c, Cavity("Batten space", id_VentedClearCavityz, 25, 0.0));
                       // Bridged layers stand on both sides of the inner vented cavity, so leaving
                       // out what lies outside it affects the bridging too.
                       AddBridged(c, "Outer studs", 0.5, 0.2, 0.1);
                       Add(c, Cavity("Drained gap", id_VentedClearCavity6946_2007, 20, 0.0));
                       AddBridged(c, "Studs", 2.5, 0.9, 0.15);
                       Add(c, Material("Plasterboard", 12.5, 0.21, 40, 700, 1000));
                       HarshClimate(c);
                     },
                     {},
                     [zero] { QelSettings().SetAllToZero = zero; }});
  }
  // Both sides of the limit at which corrections start to count. With a U-value of 1 / 2.0 = 0.5,
  // three percent is 0.015: 0.0145 is just below and 0.015 exactly on it.
  for (double gap : {0.0145, 0.015}) {
    cases.push_back({gap < 0.015 ? "three percent rule, below" : "three percent rule, at",
                     [gap](TConstruction &c) {
                       // No surface resistances, so that the total is exactly 2.0 and the limit
                       // falls where the case needs it.
                       c.SetSurfRes(0, 0, -1, -1);
                       Add(c, Fixed("Insulation", id_Normal, 2.0))->AirGapDeltaU = gap;
                     }});
  }
  cases.push_back({"wind posts and rainscreen cladding", [](TConstruction &c) {
                     BuildMassCavityWall(c);
                     // The posts amount to 12 x 0.02 = 0.24 spread over an area of 40, which is
                     // 0.006 on the U-value. Of the cladding, the first system gets only a
                     // description and the second one values as well.
                     c.HasWindpost = true;
                     c.WindpostLengthMeter = 12;
                     c.WindpostPsiz = 0.02;
                     c.WindpostArea = 40;
                     c.isRainscreenCladding = true;
                     c.RainAndBrackectDescription1 = QStringLiteral("Brackets");
                     c.RainAndBrackectSystem2 = id_RailType;
                     c.RainAndBrackectDescription2 = QStringLiteral("Rails");
                     c.RainscreenCladding_XorL_2 = 2.0;
                     c.RainscreenCladding_NorA_2 = 5.0;
                     c.RainscreenCladding_Psi_2 = 0.01;
                   }});
  // The lower quilt is cut by joists, 47 in 600 or about 0.078, and the upper one runs over them
  // unbridged. The hatch setting is added on top of the layers.
  cases.push_back({"pitched roof with loft space and hatch", [](TConstruction &c) {
                     c.ConstructionElement = id_UPitchedRoofz;
                     c.RoofPitch = 35;
                     c.SetSurfRes(0.1, 0.04, -1, -1);
                     Add(c, Material("Tiles", 12, 1.0, 200, 2000, 800));
                     Add(c, Cavity("Roof space", id_LoftSpace, 0, 0.2));
                     AddStuds(c, Material("Quilt", 100, 0.044, 5, 12, 1030, -1), "Joists", 0.13,
                              553, 47);
                     Add(c, Material("Quilt over joists", 170, 0.044, 5, 12, 1030, -1));
                     Add(c, Material("Plasterboard", 12.5, 0.21, 40, 700, 1000));
                     c.LoftHatchInsulation = id_25mmLoftHatchInsulation;
                     UkClimate(c);
                   }});
  // The rafters take 50 of 600, about 0.083, and the second insulation layer passes under them, so
  // they do not reach the room side.
  cases.push_back({"rafter-level pitched roof", [](TConstruction &c) {
                     c.ConstructionElement = id_BRE443PitchedRoofInsulationAtRafterFlatCeilingz;
                     c.RoofPitch = 40;
                     c.SetSurfRes(0.1, 0.04, -1, -1);
                     Add(c, Material("Slates", 10, 2.2, 500, 2700, 1000));
                     Add(c, Cavity("Batten space", id_UnVentedClearCavityz, 25, 0.16));
                     AddStuds(c, Material("PIR between rafters", 120, 0.022, 300, 30, 1400, -1),
                              "Rafters", 0.13, 550, 50);
                     Add(c, Material("PIR under rafters", 50, 0.022, 300, 30, 1400, -1));
                     Add(c, Material("Plasterboard", 12.5, 0.21, 40, 700, 1000));
                     UkClimate(c);
                   }});
  // The layer in the construction only marks the place, and the entries in VarLayerCollection take
  // turns there. With 0.1 + 0.1 + 0.8 around them, the entries 1.0, 2.0 and 3.0 make totals of 2,
  // 3 and 4.
  cases.push_back({"variable layer entries", [](TConstruction &c) {
                     c.SetSurfRes(0.1, 0.1, -1, -1);
                     Add(c, Fixed("Block", id_Normal, 0.8))->SetVpResT(10);
                     Add(c, Fixed("Insulation", id_VariableLayer, 1.0))->SetVpResT(2);
                     for (double R : {1.0, 2.0, 3.0}) {
                       // The second argument, true, sends the layer to the list of entries and not
                       // among the layers of the construction. Count as the position appends it.
                       TLayer *e = c.AddLayer(
                           c.VarLayerCollection.Count(), true,
                           new TLayer(Fixed(Format("Ins %0.1f", R), id_Normal, R)), true);
                       e->SetVpResT(R);
                       // Only the middle entry has a correction. If it stayed in effect for the
                       // next entry, the third result would change.
                       e->AirGapDeltaU = R == 2.0 ? 0.04 : 0;
                     }
                   }});
  // Entries of a variable layer combined with the ground floor calculation, which has to be
  // repeated for each of them.
  cases.push_back({"ground floor with variable layer", [](TConstruction &c) {
                     ArealFloor(c, id_USolidGroundFloorz);
                     Add(c, Fixed("Screed", id_Normal, 0.05))->SetVpResT(5);
                     Add(c, Fixed("Insulation", id_VariableLayer, 1.0))->SetVpResT(2);
                     for (double R : {1.5, 2.5})
                       c.AddLayer(c.VarLayerCollection.Count(), true,
                                  new TLayer(Fixed(Format("Ins %0.1f", R), id_Normal, R)), true);
                     Add(c, Fixed("Slab", id_Normal, 0.1))->SetVpResT(20);
                   }});
  cases.push_back({"New Zealand wall in and out",
                   [](TConstruction &c) {
                     // Four different surface resistances, one pair for each direction of heat
                     // flow, so a mix-up of the pairs changes a result. Most cases pass -1 for the
                     // second pair.
                     c.SetSurfRes(0.10, 0.03, 0.16, 0.04);
                     Add(c, Fixed("Block", id_Normal, 2.0))->SetVpResT(5);
                     UkClimate(c);
                   },
                   {},
                   [] { QelSettings().DefaultUvalueRegionID = id_NewZealand_UvalueRegion; }});
  // One roof under both values of TwoDirectionTreatment, which is the only difference between the
  // two cases.
  for (int treatment : {1, 2}) {
    cases.push_back(
        {treatment == 1 ? "Australian roof, treatment 1" : "Australian roof, treatment 2",
         [](TConstruction &c) {
           c.ConstructionElement = id_UCathRoof;
           c.SetSurfRes(0.11, 0.03, 0.16, 0.04);
           Add(c, Material("Steel deck", 0.5, 50, 0, 7800, 450));
           TLayer *blanket = Add(c, Material("Blanket", 90, 0.04, 5, 12, 1000, -1));
           blanket->TLayer_AustralianProductCB = true;
           // Three values compete for this layer: 0.09 / 0.04 = 2.25 from its thickness, 2.3
           // outward and 2.1 inward. As they all differ, the result tells which one was taken.
           blanket->TLayer_OutwardThermalResistance = 2.3;
           blanket->TLayer_InwardThermalResistance = 2.1;
           blanket->TLayer_AuzInsulationDecreasePercent = 0.65;
           Add(c, Cavity("Roof space", id_LoftSpace, 0, 0.3))->TLayer_OutwardThermalResistance =
               0.25;
           Add(c, Material("Plasterboard", 10, 0.17, 40, 700, 1000));
           UkClimate(c);
         },
         {},
         [treatment] {
           QelSettings().DefaultUvalueRegionID = id_Australia_UvalueRegion;
           QelSettings().TwoDirectionTreatment = treatment;
         }});
  }
  // Covers the sub-floor air film, which has its own layer type, and the outward and inward
  // sub-floor fields of the construction.
  cases.push_back({"Australian suspended floor with sub-floor air film",
                   [](TConstruction &c) {
                     c.ConstructionElement = id_USuspendedGroundFloor;
                     c.SetSurfRes(0.15, 0.16, 0.15, 0.11);
                     Add(c, Material("Timber floor", 19, 0.16, 0, 500, 1600));
                     Add(c, Material("Foil batts", 90, 0.04, 5, 12, 1000, -1));
                     Add(c, Cavity("Sub-floor air film", id_AuzSubfloorAirFilm, 0, 0.4));
                   },
                   {},
                   [] { QelSettings().DefaultUvalueRegionID = id_Australia_UvalueRegion; }});
  // The same wall as in the insulated cavity cases, with another region and no climate set.
  cases.push_back({"Middle East wall",
                   [](TConstruction &c) { BuildMassCavityWall(c); },
                   {},
                   [] { QelSettings().DefaultUvalueRegionID = id_MiddleEast_UvalueRegionz; }});
  // Extreme inputs push p out of the range 0 to 1, above it in one case and below it in the other,
  // so that both ends are covered.
  for (bool sci : {false, true}) {
    cases.push_back(
        {sci ? "SCI P312 p above 1" : "cold steel frame p below 0", [sci](TConstruction &c) {
           AddBridged(c, "Insulation", 2.5, sci ? 2.0 : 0.01, 0.1);
           if (sci) {
             c.isSCI_P312 = true;
             c.P312_mm_RailWidth_w = 0;
             c.P312_mm_RailSpacing_s = 1e9;
           } else {
             c.ConstructionSteelFrameType = id_ColdOrHybridSteelFrame;
             c.mmConstructionSteelStudSpacing = 100;
           }
         }});
  }
  // The insulation is spread over three layers with different roles, 180 + 20 + 40 = 240 mm before
  // compression. Two of them have their own air gap correction, 0.01 and 0.04, so using the wrong
  // one is noticed.
  cases.push_back(
      {"SCI P312 roof with brackets and compressed insulation", [](TConstruction &c) {
         c.ConstructionElement = id_UFlatRoof;
         c.SetSurfRes(0.1, 0.04, -1, -1);
         Add(c, Material("Outer sheet", 0.7, 50, 0, 7800, 450));
         TLayer *rail = Add(c, Material("Rail insulation", 180, 0.037, 5, 12, 1000, -1));
         rail->SteelFrameAndRailLayerType = id_BridgedByRail;
         rail->AirGapDeltaU = 0.01;
         TLayer *brackets = Add(c, Material("Bracket zone", 20, 0.037, 5, 12, 1000, -1));
         brackets->SteelFrameAndRailLayerType =
             id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners;
         brackets->AirGapDeltaU = 0.04;
         Add(c, Material("Second layer", 40, 0.037, 5, 12, 1000, -1))->IsSecondCompressedLayer =
             true;
         Add(c, Material("Liner", 0.4, 50, 0, 7800, 450))->SetVpResT(1000);
         c.isSCI_P312 = true;
         c.isInsulationCompressed = true;
         c.P312_mm_RailDepth_d = 30;
         c.Alpha = 0.8;
         c.FastenerTC = 50;
         c.Fastenerpm = 1.2;
         c.mmsquFastenersxArea = 250;
       }});
  // Insulation outside the frame is crossed by fasteners and the zone behind it by steel studs of
  // 1.2 in a spacing of 591.2. The correction list is program-wide, so the tests empty it before
  // each case.
  cases.push_back({"warm steel frame with fasteners",
                   [](TConstruction &c) {
                     Add(c, Material("Render board", 12, 0.25, 20, 1000, 1000));
                     TLayer *ins = Add(c, Material("Insulation", 100, 0.025, 5, 30, 1400, -1));
                     ins->SteelFrameAndRailLayerType =
                         id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners;
                     AddStuds(c, Material("Stud zone", 100, 0.035, 5, 20, 1000, -1), "Steel", 50,
                              590, 1.2);
                     Add(c, Material("Plasterboard", 12.5, 0.21, 40, 700, 1000));
                     c.ConstructionSteelFrameType = id_WarmSteelFrame;
                     c.FastenerTC = 17;
                     c.Fastenerpm = 4;
                     c.mmsquFastenersxArea = 12.6;
                     c.zMechanicalFastenerCorrectionCBIndex = 1;
                   },
                   {},
                   [] { MechFastCorrList = {QStringLiteral("Stainless steel fixings|0.8|17")}; }});
  // Three ways of giving fasteners in one construction. The board has its own values, the
  // insulation is of the type that goes with the construction's values, and the clips have a
  // transmittance per point: 2 x 0.004 = 0.008. The two cases differ only in the setting for the
  // method.
  for (bool to2007 : {true, false}) {
    cases.push_back({to2007 ? "fasteners 2007 method" : "fasteners older method",
                     [](TConstruction &c) {
                       TLayer *board = Add(c, Material("Board", 50, 0.025, 5, 30, 1400, -1));
                       board->TLayer_MechanicalFastenerCorrectionDescription =
                           QStringLiteral("Screws");
                       board->TLayer_Alpha = 0.8;
                       board->TLayer_FastenerTC = 17;
                       board->TLayer_Fastenerpm = 6;
                       board->TLayer_mmsquFastenersxArea = 12.6;
                       board->TLayer_FastenersRecess = 10;
                       TLayer *ins = Add(c, Material("Insulation", 100, 0.025, 5, 30, 1400, -1));
                       ins->SteelFrameAndRailLayerType =
                           id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners;
                       TLayer *point = Add(c, Material("Clip zone", 20, 0.2, 5, 500, 1000));
                       point->TLayer_MechanicalFastenerCorrectionDescription =
                           QStringLiteral("Clips");
                       point->TLayer_UsePointThermalTransmittancez = true;
                       point->TLayer_FastenerTC = 0.004;
                       point->TLayer_Fastenerpm = 2;
                       c.Alpha = 0.8;
                       c.FastenerTC = 17;
                       c.Fastenerpm = 4;
                       c.mmsquFastenersxArea = 12.6;
                       c.FastenersRecess = 20;
                     },
                     {},
                     [to2007] { QelSettings().FastenersTo2007_6946 = to2007; }});
  }
  // The insulation lies above the membrane, and the layer is marked as XPS so that the correction
  // for an inverted roof has something to work on.
  cases.push_back({"inverted flat roof", [](TConstruction &c) {
                     c.ConstructionElement = id_UFlatRoof;
                     c.SetSurfRes(0.1, 0.04, -1, -1);
                     c.isInvertedRoof = true;
                     Add(c, Material("Ballast", 50, 2.0, 0, 2000, 1000));
                     Add(c, Material("XPS", 150, 0.034, 150, 35, 1450, -1))->IsXPSLayer = true;
                     Add(c, Fixed("Membrane", id_Membrane, 0))->SetVpResT(500);
                     Add(c, Material("Concrete deck", 150, 2.0, 100, 2400, 1000));
                     UkClimate(c);
                   }});
  // Insulation below the whole floor and a vertical strip at its edge, so the edge reduction comes
  // on top of an already insulated floor.
  cases.push_back({"solid ground floor with edge insulation", [](TConstruction &c) {
                     ArealFloor(c, id_USolidGroundFloorz);
                     Add(c, Material("Screed", 65, 1.15, 50, 2000, 1000));
                     Add(c, Material("PIR", 100, 0.022, 300, 30, 1400, -1));
                     Add(c, Material("Slab", 150, 2.0, 100, 2400, 1000));
                     c.EdgeInsulationType = id_VertEdgeInsulation;
                     c.EIInsulationThickness = 50;
                     c.EIInsulationConductivity = 0.035;
                     c.EIInsulationWidthDepth = 600;
                   }});
  // The same floor in two types. The resistance on the ground is given only for the beam and block
  // type and is zero for the other.
  for (GroundFloorTypes type : {id_SupendedFloor, id_BeamAndBlockFloor}) {
    cases.push_back(
        {type == id_SupendedFloor ? "suspended timber ground floor" : "beam and block ground floor",
         [type](TConstruction &c) {
           ArealFloor(c, id_USuspendedGroundFloor);
           Add(c, Material("Chipboard", 22, 0.13, 50, 650, 1700));
           AddStuds(c, Material("Wool", 150, 0.04, 5, 20, 1000, -1), "Joists", 0.13, 400, 47);
           Add(c, Cavity("Void", id_UnVentedClearCavityz, 200, 0.2));
           c.GroundFloorType = type;
           c.ResistanceOfInsulationOnGroundRg = type == id_BeamAndBlockFloor ? 0.5 : 0;
         }});
  }
  // The wall and the floor of a basement get the same layers and dimensions, so their results
  // differ through the element alone.
  for (UElementTypes element : {id_BasementWall, id_BasementFloor}) {
    cases.push_back({element == id_BasementWall ? "basement wall" : "basement floor",
                     [element](TConstruction &c) {
                       ArealFloor(c, element);
                       c.MeterFloorHeightAboveExtGround = 2.0;
                       c.EIInsulationThickness = 60;
                       c.EIInsulationConductivity = 0.035;
                       Add(c, Material("Concrete", 200, 2.0, 100, 2400, 1000));
                       Add(c, Material("XPS", 80, 0.034, 150, 35, 1450, -1));
                     }});
  }
  cases.push_back({"floor over outside air", [](TConstruction &c) {
                     c.ConstructionElement = id_UFloor;
                     c.SetSurfRes(0.04, 0.17, -1, -1);
                     Add(c, Material("Floor boards", 22, 0.13, 50, 500, 1600));
                     AddStuds(c, Material("Wool", 200, 0.04, 5, 20, 1000, -1), "Joists", 0.13, 400,
                              47);
                     Add(c, Material("Soffit board", 12, 0.25, 20, 1000, 1000));
                     HarshClimate(c);
                   }});
  // Plaster and block on the room side are 13 + 100 = 113 mm thick, so a limit of 100 mm falls
  // inside the block and before the insulation.
  cases.push_back({"kappa m wall", [](TConstruction &c) {
                     Add(c, Material("Brick", 102, 0.77, 50, 1700, 800));
                     Add(c, Material("PIR", 100, 0.022, 300, 30, 1400, -1));
                     Add(c, Material("Block", 100, 1.13, 50, 2000, 1000));
                     Add(c, Material("Plaster", 13, 0.5, 6, 1200, 1000));
                     UkClimate(c);
                   }});
  // Each layer lacks something a formula may divide or multiply by: conductivity, density, heat
  // capacity, or any resistance at all for the foil.
  cases.push_back({"layers without heat capacity or conductivity", [](TConstruction &c) {
                     Add(c, Params("Board known by R", id_Normal, 50, 0, 0.05))->SetVpResT(3);
                     Add(c, Params("Massless insulation", id_Normal, 80, 0.03))->SetVpResT(1);
                     Add(c, Fixed("Foil", id_Membrane, 0))->SetVpResT(0);
                     Add(c, Params("Bridged cavity", id_BridgedCavity, 25, 0, 0.15));
                     UkClimate(c);
                   }});
  // The timber frame wall again with GlobalRoundDownThermalResistance switched off, so rounding is
  // the only thing this case changes besides the climate.
  cases.push_back({"rounding off",
                   [](TConstruction &c) { BuildTimberFrameWall(c); },
                   {},
                   [] { QelSettings().GlobalRoundDownThermalResistance = false; }});
  // One unheated space with two values of Use6946Post2007. The elements are texts of two numbers
  // joined by a bar.
  for (bool post2007 : {true, false}) {
    cases.push_back({post2007 ? "unheated space, ISO 6946 2007" : "unheated space, older",
                     [post2007](TConstruction &c) {
                       BuildMassCavityWall(c);
                       c.Use6946Post2007 = post2007;
                       c.A_Internal = 12;
                       c.A_Externalz = 20;
                       c.ExternalElements = {QStringLiteral("10|0.3"), QStringLiteral("8|1.4")};
                       c.VentilationRate = 3;
                       c.VolumeOfUnheatedSpace = 30;
                     }});
  }
  // A tapered layer with no entry in TaperedAreas, so the totals over the areas have nothing to
  // add up.
  cases.push_back({"tapered roof without areas", [](TConstruction &c) {
                     c.ConstructionElement = id_UFlatRoof;
                     c.SetSurfRes(0.1, 0.04, -1, -1);
                     Add(c, Material("Deck", 150, 2.0, 100, 2400, 1000));
                     Add(c, Params("Taper", id_TapperedLayer, 100, 0.025));
                   }});
  cases.push_back({"tapered roof with areas", [](TConstruction &c) {
                     c.ConstructionElement = id_UFlatRoof;
                     c.SetSurfRes(0.1, 0.04, -1, -1);
                     Add(c, Material("Deck", 150, 2.0, 100, 2400, 1000));
                     Add(c, Params("Taper", id_TapperedLayer, 100, 0.025));
                     const TaperTypes types[] = {id_RectArea, id_TriangThickAtApex,
                                                 id_TriangThinAtApexz, id_SumpGullyFlatArea};
                     // One area of each shape, with thickness, minimum and size all different: 120
                     // to 180, 40 to 55, and 10 + 13 + 16 + 19 = 58 in total. Swapping two areas
                     // therefore changes the result.
                     for (int i = 0; i < 4; ++i) {
                       auto area = std::make_unique<TTaperedArea>();
                       area->TaperType = types[i];
                       area->TaperDescription = Format("Area %d", i);
                       area->mmTaperThickness = 120 + 20 * i;
                       area->mmTaperMinThickness = 40 + 5 * i;
                       area->TaperLambda = 0.025;
                       area->TaperArea = 10 + 3 * i;
                       // Copied out before the area is moved. Reading the description in the same
                       // call as the move could go through a pointer that is already empty, since
                       // the order of the arguments is not fixed.
                       const QString key = area->TaperDescription;
                       c.TaperedAreas.Add(key, std::move(area));
                     }
                   }});
  // Ten layers with two materials each give 2^10 = 1024 combinations, as many as PathDigest reads.
  // Eleven would need 2048, so the second case shows what happens beyond that.
  for (int layers : {10, 11}) {
    cases.push_back(
        {layers == 10 ? "ten bridged layers" : "eleven bridged layers", [layers](TConstruction &c) {
           // Even layers get 0.2 and odd ones 0.1, so no two neighbours have the same fraction.
           for (int i = 0; i < layers; ++i)
             AddBridged(c, Format("L%d", i), 0.5, 0.1, i % 2 ? 0.1 : 0.2);
         }});
  }
  // Too many bridged layers again, this time in quiet mode, so the prompts written for this case
  // can be set against those of the one above.
  cases.push_back({"eleven bridged layers, quiet",
                   [](TConstruction &c) {
                     for (int i = 0; i < 11; ++i)
                       AddBridged(c, Format("L%d", i), 0.5, 0.1, 0.15);
                   },
                   {},
                   [] { QuietMode = true; }});
  // The foil is left without vapour resistance while brick and block have 5. The warning itself is
  // caught as a prompt line.
  cases.push_back(
      {"zero vapour resistance warning", [](TConstruction &c) {
         Add(c, Fixed("Brick", id_Normal, 0.12))->SetVpResT(5);
         Add(c, Fixed("Cavity", id_SlightlyVentedCavity6946_2007, 0.18))->VentedCavityOpening =
             1000;
         Add(c, Fixed("Foil", id_Membrane, 0));
         Add(c, Fixed("Block", id_Normal, 0.5))->SetVpResT(5);
       }});
  // Two tight layers, 60 and 40, each lie outside an insulation layer, so moisture can gather in
  // two places at once.
  cases.push_back({"two condensation planes, room warmer in summer", [](TConstruction &c) {
                     c.SetSurfRes(0.13, 0.04, 0, 0);
                     Add(c, Fixed("Cladding", id_Normal, 0.1))->SetVpResT(60);
                     Add(c, Fixed("Outer insulation", id_Normal, 1.2))->SetVpResT(1);
                     Add(c, Fixed("Foil-faced board", id_Normal, 0.2))->SetVpResT(40);
                     Add(c, Fixed("Inner insulation", id_Normal, 1.3))->SetVpResT(1);
                     Add(c, Fixed("Plaster", id_Normal, 0.05))->SetVpResT(0.5);
                     HarshClimate(c);
                     for (int m = 0; m < 12; ++m) {
                       // The months 4 to 8 get 23 and the others 20, so the inside temperature is
                       // not constant over the year as it is in the other climates.
                       c.IntConditions[size_t(m)] = m >= 4 && m <= 8 ? 23 : 20;
                       c.IntConditions[size_t(m + 12)] = 70;
                     }
                   }});
  // LayerCount as the position puts the lining behind the inside surface, which is then no longer
  // the last layer. Add could not do this, for it inserts before the last one.
  cases.push_back({"layer after the inside surface", [](TConstruction &c) {
                     BuildCondensingWall(c);
                     HarshClimate(c);
                     c.AddLayer(c.LayerCount(), false, new TLayer(Fixed("Lining", id_Normal, 0.1)),
                                true)
                         ->SetVpResT(3);
                   }});
  // Position 0 puts the screed in front of the surface layer that normally comes first. The other
  // layers follow in the usual way.
  cases.push_back(
      {"floor layer before the outside surface", [](TConstruction &c) {
         c.ConstructionElement = id_UFloor;
         c.SetSurfRes(0.04, 0.17, -1, -1);
         c.AddLayer(0, false, new TLayer(Fixed("Screed", id_Normal, 0.05)), true)->SetVpResT(10);
         Add(c, Fixed("Insulation", id_Normal, 2.0))->SetVpResT(1);
         Add(c, Fixed("Soffit", id_Normal, 0.1))->SetVpResT(60);
         HarshClimate(c);
       }});
  // The bridging changes from entry to entry, 0.15, then none, then 0.1, between two bridged
  // layers that stay. If the paths were not set up anew for each entry, the middle one would
  // inherit the studs of the first.
  cases.push_back({"bridged variable layer entries", [](TConstruction &c) {
                     AddBridged(c, "Battens", 0.3, 0.1, 0.08);
                     Add(c, Fixed("Insulation", id_VariableLayer, 1.0))->SetVpResT(2);
                     const double fractions[] = {0.15, 0, 0.1};
                     for (int i = 0; i < 3; ++i) {
                       TLayer *e = c.AddLayer(
                           c.VarLayerCollection.Count(), true,
                           new TLayer(Fixed(Format("Entry %d", i), id_Normal, 1.5 + i)), true);
                       e->SetVpResT(1 + i);
                       if (fractions[i] > 0) {
                         e->BridgeName = QStringLiteral("Studs");
                         e->BridgeType = 1;
                         e->TLayer_UseUserDefinedThermalBridgeProportion = true;
                         e->TLayer_UserDefinedThermalBridgeProportion = fractions[i];
                         e->SetBridgeThResT(0.6 + i);
                       }
                     }
                     AddBridged(c, "Service battens", 0.2, 0.08, 0.1);
                     UkClimate(c);
                   }});
  // Recalculations: what a calculation leaves behind must not reach the next one.
  cases.push_back({"recalculated after removing bridged layers",
                   [](TConstruction &c) {
                     for (int i = 0; i < 10; ++i)
                       AddBridged(c, Format("L%d", i), 0.5, 0.1, i % 2 ? 0.1 : 0.2);
                   },
                   [](TConstruction &c) {
                     CalculateUvalue(c, true);
                     // Index 1 each time, because the later layers move up. From twelve layers the
                     // loop goes down to four: the two surfaces with L8 and L9.
                     while (c.LayerCount() > 4)
                       c.ClearLayer(1, false, true, false);
                     CalculateUvalue(c, true);
                   }});
  cases.push_back({"recalculated after removing the cavity",
                   [](TConstruction &c) {
                     BuildTimberFrameWall(c);
                     UkClimate(c);
                   },
                   [](TConstruction &c) {
                     CalculateUvalue(c, true);
                     // Index 2 is the cavity of the timber frame wall. The two calculations that
                     // follow must not add to each other, so sums that are not reset show up here.
                     c.ClearLayer(2, false, true, false);
                     CalculateUvalue(c, true);
                     CalculateUvalue(c, true);
                   }});
  cases.push_back({"recalculated with another stud fraction",
                   [](TConstruction &c) {
                     BuildTimberFrameWall(c);
                     UkClimate(c);
                   },
                   [](TConstruction &c) {
                     CalculateUvalue(c, true);
                     // Layer 4 is the wool, whose studs go from 0.15 to 0.125, and layer 1 is the
                     // brick, whose vapour resistance goes from 5.1 to 50. Anything kept from the
                     // first run would still reflect the old values.
                     c.Layer(4)->TLayer_UserDefinedThermalBridgeProportion = 0.125;
                     c.Layer(1)->SetVpResT(50);
                     CalculateUvalue(c, true);
                   }});
  return cases;
}

// All cases share this one file, each as a section of its own.
QString GoldenPath() {
  return vuvtest::TestsDir() + QStringLiteral("/uvalue/golden/calculate_uvalue.txt");
}

// QuietMode and the two fastener lists are globals that the base fixture does not reset, so this
// one does, both before and after, to keep other tests out of the results.
class CalculateUvalueGoldenTest : public UvalueTest {
protected:
  void SetUp() override {
    UvalueTest::SetUp();
    QuietMode = false;
    FastenerReportLines.clear();
    FastenerResultLines.clear();
  }
  void TearDown() override {
    QuietMode = false;
    FastenerReportLines.clear();
    FastenerResultLines.clear();
    UvalueTest::TearDown();
  }
};

} // namespace

TEST_F(CalculateUvalueGoldenTest, EveryResultToTheLastDigit) {
  TDump d;
  for (const TGoldenCase &k : Cases()) {
    // Back to the defaults for each case, then the case's own settings, and only then the
    // construction. A setting left over from the case before would otherwise end up in the
    // results.
    QelSettings() = TQelSettings();
    MechFastCorrList.clear();
    QuietMode = false;
    if (k.settings)
      k.settings();
    // Declared before the scope that installs it, so it is destroyed after the scope has ended and
    // is never in use when it goes.
    TRecordingPromptService prompts;
    TScopedPromptService scope(&prompts);
    TConstruction c(QString::fromLatin1(k.name), QString());
    k.build(c);
    // A case without its own run leaves the function empty, which tests as false.
    if (k.run)
      k.run(c);
    else
      CalculateUvalue(c, true);
    // Set back before the dump, so that a quiet case is quiet only while it calculates and its
    // texts are made like those of the others.
    QuietMode = false;
    // The bracket at the start of the line is what the comparison below looks for to name the case
    // of a difference.
    d.Line(QStringLiteral("[%1]").arg(QString::fromLatin1(k.name)));
    DumpConstruction(d, c, prompts);
  }

  const QString golden = GoldenPath();
  const QByteArray text = d.Lines().join(u'\n').toUtf8() + '\n';
  // After writing, the test goes on and reads the file back, so such a run compares the results
  // with themselves and passes. Look through the changes in the golden file before keeping them.
  // The file is closed at the end of this block, which is needed before it can be read below.
  if (qEnvironmentVariableIsSet("VUV_REGENERATE_GOLDEN")) {
    QFile out(golden);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << qPrintable(golden);
    out.write(text);
  }
  // Read without text translation, so the golden file has to keep plain line feeds. A carriage
  // return at the end of a line would make it differ.
  QFile in(golden);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "missing golden file " << qPrintable(golden);
  const QStringList expected = QString::fromUtf8(in.readAll()).split(u'\n');
  // Split from the same bytes that would be written, so both sides have been through the same
  // encoding and end with the same empty piece.
  const QStringList actual = QString::fromUtf8(text).split(u'\n');
  // Every differing line with the case it belongs to, up to a readable number.
  QString section;
  int reported = 0;
  // Runs to the end of the longer side, and the shorter one counts as "<missing>" there. One line
  // added or lost shifts all that follow, so look at the first difference and not at the number of
  // them.
  for (qsizetype i = 0; i < std::max(expected.size(), actual.size()) && reported < 40; ++i) {
    const QString e = i < expected.size() ? expected[i] : QStringLiteral("<missing>");
    const QString a = i < actual.size() ? actual[i] : QStringLiteral("<missing>");
    if (a.startsWith(u'['))
      section = a;
    if (e != a) {
      ADD_FAILURE() << qPrintable(section) << " line " << i + 1 << "\n  expected: " << qPrintable(e)
                    << "\n  actual:   " << qPrintable(a);
      ++reported;
    }
  }
  // Still reports a difference in length when the loop stopped at 40 failures before reaching the
  // end.
  EXPECT_EQ(expected.size(), actual.size());
}

// A calculation reads its settings once and hands them to every layer: changing the program's
// settings under a calculation that was given the case's own changes no result.
TEST_F(CalculateUvalueGoldenTest, EveryRunTakesTheSettingsItWasGiven) {
  for (const TGoldenCase &k : Cases()) {
    // Cases with their own run call CalculateUvalue without passing settings, so they cannot take
    // part here.
    if (k.run)
      continue;
    // Used at the start of each run and again before the texts are made, so it has to bring back
    // the complete state and not just undo the changes.
    auto caseSettings = [&] {
      QelSettings() = TQelSettings();
      MechFastCorrList.clear();
      QuietMode = false;
      if (k.settings)
        k.settings();
    };
    // Calculates the case from scratch and returns its dump. With true, the program's settings are
    // altered between building and calculating, and the ones taken beforehand are passed along.
    auto calculated = [&](bool underOtherSettings) {
      caseSettings();
      TRecordingPromptService prompts;
      TScopedPromptService scope(&prompts);
      TConstruction c(QString::fromLatin1(k.name), QString());
      k.build(c);
      if (underOtherSettings) {
        // Taken as a value before anything is altered. The line below holds a reference to the
        // live settings, so the order of the two steps matters.
        const TLayerCalcSettings given = TLayerCalcSettings::Current();
        TQelSettings &s = QelSettings();
        s.GlobalRoundDownThermalResistance = !s.GlobalRoundDownThermalResistance;
        s.SetAllToZero = !s.SetAllToZero;
        // Gives a different value whatever it was: 1 becomes 2, and 2 or anything else becomes 1.
        s.TwoDirectionTreatment = s.TwoDirectionTreatment == 1 ? 2 : 1;
        s.FastenersTo2007_6946 = !s.FastenersTo2007_6946;
        CalculateUvalue(c, true, given);
        caseSettings(); // the texts read the settings as they stand
      } else {
        CalculateUvalue(c, true);
      }
      QuietMode = false;
      TDump d;
      DumpConstruction(d, c, prompts);
      return d.Lines();
    };
    const QStringList expected = calculated(false);
    const QStringList actual = calculated(true);
    // Fatal, because the loop below uses one index for both lists. It also ends the test, so the
    // remaining cases are not tried after it.
    ASSERT_EQ(expected.size(), actual.size()) << k.name;
    for (qsizetype i = 0; i < expected.size(); ++i)
      if (expected[i] != actual[i]) {
        ADD_FAILURE() << k.name << "\n  expected: " << qPrintable(expected[i])
                      << "\n  actual:   " << qPrintable(actual[i]);
        // Only the first difference of a case is reported, for later ones mostly follow from it.
        // The next case is still checked.
        break;
      }
  }
}
