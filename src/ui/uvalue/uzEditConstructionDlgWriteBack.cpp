// The checks of the construction properties dialog's OK and the writing back.

#include "common.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uLayer.h"
#include "uPromptService.h"
#include "uzEditConstructionDlg.h"
#include "uzzGroundFloorDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <vector>

namespace {

// One row of the table that gives a loft space layer its name and thermal resistance.
// InsertLoftSpace takes the first row whose Element matches and whose RoofConstruction is 0 or
// matches too.
struct TLoftSpaceRow {
  int Element;
  int RoofConstruction; // 0 for any
  const char *Name;
  double Resistance; // [m2K/W]
};
const TLoftSpaceRow kLoftSpaces[] = {
    {10, 1, "Tiled roof with no felt, boards or similar", 0.06},
    {10, 2, "Sheeted roof, or tiled roof with felt or boards or similar under the tiles", 0.2},
    {10, 3,
     "Sheeted roof, or tiled roof with aluminium cladding or other low emissivity surface at "
     "underside of roof",
     0.3},
    {10, 4, "Roof lined with boards and felt", 0.3},
    {4, 0, "Loft space", 0.18},
    {11, 0, "Loft space", 0.16},
};

// FormClose asks this of the old element, to clear its loft space, and of the new one, to insert
// another.
bool HasLoftSpace(int element) {
  return element == id_UPitchedRoofz || element == id_BRE443PitchedRoofInsulationAtCeilingz ||
         element == id_BRE443PitchedRoofInsulationAtRafterFlatCeilingz;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Closing

bool TzEditConstructionDlg::RequireLayer(QComboBox *list, const QString &text) {
  // Shows the message, drops the list open so the user lands on the missing choice, and returns
  // false so that FormCloseQuery can pass the result straight on as its refusal.
  PromptInformation(text);
  if (list->isVisible())
    list->showPopup();
  return false;
}

// Checks the controls without assigning to the construction. It stops at the first thing that is
// missing; the rail and fastener ranges are the exception, as they are gathered and reported
// together.
bool TzEditConstructionDlg::FormCloseQuery() {
  // With nothing selected currentData is invalid and toInt gives 0, so an empty choice is refused
  // as well as a stored 0.
  if (!RoofConstructionCB->isHidden() && RoofConstructionCB->currentData().toInt() <= 0)
    return RequireLayer(RoofConstructionCB,
                        QStringLiteral("You must select the the roof construction"));
  const bool p312 = isSCI_P312CB->isChecked();
  // The compression tick counts only with SCI P312, so the questions about the second layer and
  // the sheet profile are skipped when P312 is off.
  const bool compressed = p312 && isInsulationCompressedCB->isChecked();
  if (p312 && !LayerOfItem(LayerBridgedByRailCB))
    return RequireLayer(LayerBridgedByRailCB,
                        QStringLiteral("You must select the layer the rails bridge"));
  // The second layer is optional: No goes on with the checks, Yes keeps the dialog open with the
  // list dropped down.
  if (compressed && !LayerOfItem(SecondCompressedLayerCB) &&
      PromptQuestion(QStringLiteral("You have not select a \"Second insulation layer not bridged "
                                    "by rail\". Do you want to review this?"),
                     pbYes | pbNo, pbYes) == pbYes) {
    if (SecondCompressedLayerCB->isVisible())
      SecondCompressedLayerCB->showPopup();
    return false;
  }
  if (p312 && (BoxValue(AlphaEC) <= 0 || BoxValue(FastenerTCEC) <= 0 ||
               BoxValue(FastenerpmEC) <= 0 || BoxValue(FastenersxAreaEC) <= 0)) {
    PromptInformation(
        QStringLiteral("Enter \"Alpha\", \"Fastener lambda\", \"Fasteners per square metre\" and "
                       "\"Fasteners cross- sectional area\""));
    return false;
  }
  if (ChosenElement() == id_UFlatRoof && InvertedFlatRoofCB->isChecked()) {
    bool any = false;
    for (int i = 0; i < XPSLayerCB->count(); ++i)
      any = any || XPSLayerCB->item(i)->checkState() == Qt::Checked;
    if (!any) {
      PromptInformation(QStringLiteral("Select a \"Ext. insulation layers\""));
      return false;
    }
  }
  if (p312) {
    bool ok = true;
    // Reports a refused range and remembers it in ok, without returning, so a width of 45 and a
    // depth of 50 give two messages in one go before the dialog refuses.
    auto check = [&ok](bool refused, const char *text) {
      if (refused) {
        PromptInformation(QString::fromLatin1(text));
        ok = false;
      }
    };
    const double width = BoxValue(RailWidthEC), depth = BoxValue(RailDepthEC);
    const double perM2 = BoxValue(FastenerpmEC);
    check(BoxValue(RailSpacingEC) < 1200, "Rail spacing must be > 1200");
    check(width <= 0 || width > 40, "Rail width must be > 0 and <= 40");
    check(depth <= 0 || depth > 40, "Rail depth must be > 0 and <= 40");
    check(perM2 <= 0 || perM2 > 1.3, "Fasteners per square metre must be > 0 and <= 1.3");
    if (!ok)
      return false;
  }
  if (compressed) {
    if (BoxValue(SheetProfileWidthEC) <= 0 || BoxValue(SheetProfileDepthEC) <= 0 ||
        BoxValue(SheetProfileCentresEC) <= 0) {
      PromptInformation(QStringLiteral("Enter \"Sheet profile width\", \"Sheet profile depth\" "
                                       "and \"Sheet profile seperation\""));
      return false;
    }
    if (BoxValue(SheetProfileDepthEC) > 25) {
      PromptInformation(QStringLiteral(
          "For profiles deeper than 25mm, un-check \"Insulation is compressed by inner or outer "
          "sheet\" and use the compressed insulation thickness in the main calculation."));
      return false;
    }
  }
  return true;
}

// Both OK and Cancel end here. Only an accepted close with a construction attached is checked and
// written; the two flags start as false, so the dialog stays open unless the step inside Contain
// ran through and agreed.
void TzEditConstructionDlg::done(int r) {
  if (r == QDialog::Accepted && Construction) {
    bool mayClose = false;
    Contain(QStringLiteral("FormCloseQuery"), [&] { mayClose = FormCloseQuery(); });
    if (!mayClose)
      return;
    bool written = false;
    Contain(QStringLiteral("FormClose"), [&] { written = FormClose(); });
    if (!written)
      return;
  }
  QDialog::done(r);
}

void TzEditConstructionDlg::InsertLoftSpace(int Element, int RoofConstruction) {
  TConstruction &c = *Construction;
  TLayerParams p;
  // This name survives when no row of kLoftSpaces fits, and NewResistance then keeps its default.
  p.NewName = QStringLiteral("Roof construction error");
  for (const TLoftSpaceRow &row : kLoftSpaces)
    if (row.Element == Element &&
        (row.RoofConstruction == 0 || row.RoofConstruction == RoofConstruction)) {
      p.NewName = QString::fromLatin1(row.Name);
      p.NewResistance = row.Resistance;
      break;
    }
  p.NewLayerType = id_LoftSpace;
  p.NewMoistSens = 1;
  p.NewBridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  int index = 1; // just inside the outside surface
  if (Element != id_BRE443PitchedRoofInsulationAtCeilingz) {
    // Just below the layer selected on the card (row 0 of its grid shows layer 0).
    int r = UvalueSG ? UvalueSG->currentRow() + 1 : 0;
    // No selected row gives -1 + 1 = 0, which falls back to 1. With 5 layers, row 2 gives index 3,
    // while row 4 gives 5, past the last layer, and also falls back to 1.
    if (r < 1 || r >= c.LayerCount())
      r = 1;
    index = r;
  }
  c.AddLayer(index, false, std::make_unique<TLayer>(p));
}

// Writes the dialog into the construction. The order matters: the chosen layers are taken as
// pointers, then the ground floor dialogs run, as they are the one step that can still refuse, and
// only then are the element, the layers and the remaining values changed.
bool TzEditConstructionDlg::FormClose() {
  TConstruction &c = *Construction;
  const int old = c.ConstructionElement;
  const int oldRoof = c.RoofConstruction;
  const int e = ChosenElement();

  // The lists name layers by index; the loft space inserted below moves the indexes, so the
  // layers are taken now.
  TLayer *const railLayer = LayerOfItem(LayerBridgedByRailCB);
  TLayer *const fastenerLayer = LayerOfItem(LightSteelFrameCB);
  TLayer *const secondLayer = LayerOfItem(SecondCompressedLayerCB);
  std::vector<std::pair<TLayer *, bool>> xpsLayers;
  for (int i = 0; i < XPSLayerCB->count(); ++i) {
    const QListWidgetItem *item = XPSLayerCB->item(i);
    const int index = item->data(Qt::UserRole).toInt();
    if (index >= 0 && index < c.LayerCount())
      xpsLayers.emplace_back(c.Layer(index), item->checkState() == Qt::Checked);
  }

  // The ground floor dialogs come first: cancelling them leaves the construction as it was.
  int groundFloor = 0;
  if (ElementIsGroundFloor(e)) {
    const double keptHeight = c.MeterFloorHeightAboveExtGround;
    // The default depth is set only on a change into a basement wall, so a construction that
    // already is one keeps its height. A cancelled ground floor dialog (negative result) puts the
    // kept height back.
    if (e == id_BasementWall && old != id_BasementWall)
      c.MeterFloorHeightAboveExtGround = 2.5; // the depth of a typical basement [m]
    groundFloor = EditGroundFloorForConstruction(this, &c, e);
    if (groundFloor < 0) {
      c.MeterFloorHeightAboveExtGround = keptHeight;
      return false;
    }
  }
  // A tick left in a hidden group would be stored as rainscreen cladding further down.
  if (RainscreenCladdingGB->isHidden())
    RainscreenCladdingCB->setChecked(false);

  c.RoofPitch = BoxValue(RoofPitchEC);
  c.ConstructionElement = UElementTypes(e);
  const int roof =
      RoofConstructionCB->currentIndex() < 0 ? 0 : RoofConstructionCB->currentData().toInt();
  c.RoofConstruction = RoofConstructionTypes(roof);
  // With element and roof unchanged the layers are left alone, so a loft space already there stays
  // as it is. Otherwise the old one is cleared before the new one goes in, so changing just the
  // roof replaces the layer instead of adding a second.
  if (e != old || roof != oldRoof) {
    if (HasLoftSpace(old))
      c.ClearLoftSpace();
    if (HasLoftSpace(e))
      InsertLoftSpace(e, roof);
    // The Australian dialog has just put a new air film in when the floor stays suspended.
    if (old == id_USuspendedGroundFloor && e != id_USuspendedGroundFloor)
      c.ClearAuzSubFloorAirFilm();
  }

  c.zExposure = id_NormalExp;
  // When neither button of a pair is checked, the stored emissivity is kept.
  if (ExternalHighEmissivityRB->isChecked() || ExternalLowEmissivityRB->isChecked())
    c.ExternalEmis = ExternalHighEmissivityRB->isChecked() ? HighEmmissivity : LowEmmissivity;
  if (InternalHighEmissivityRB->isChecked() || InternalLowEmissivityRB->isChecked())
    c.InternalEmis = InternalHighEmissivityRB->isChecked() ? HighEmmissivity : LowEmmissivity;

  // After the Australian dialog the ground keeps the resistances it was given there.
  if (groundFloor == 2)
    c.SetSurfRes(-1, BoxValue(ExternalSurfaceResistanceEC), -1,
                 BoxValue(InwardExternalSurfaceResistanceEC));
  else
    c.SetSurfRes(BoxValue(InternalSurfaceResistanceEC), BoxValue(ExternalSurfaceResistanceEC),
                 BoxValue(InwardInternalSurfaceResistanceEC),
                 BoxValue(InwardExternalSurfaceResistanceEC));

  c.LoftHatchInsulation = LoftHatchInsulationTypes(
      LoftHatchInsulationCB->currentIndex() < 0 ? 0 : LoftHatchInsulationCB->currentData().toInt());
  c.Alpha = BoxValue(AlphaEC);
  c.FastenerTC = BoxValue(FastenerTCEC);
  c.UsePointThermalTransmittance = UsePointThermalTransmittanceCB->isChecked();
  c.Fastenerpm = BoxValue(FastenerpmEC);
  c.mmsquFastenersxArea = BoxValue(FastenersxAreaEC);
  c.FastenersRecess = BoxValue(RecessEC);
  c.A_Internal = BoxValue(A_InternalEC);
  c.A_Externalz = BoxValue(A_ExternalzEC);
  // The box offers the older method and the field records the newer one, hence the negation. With
  // the newer method the A_Externalz just read from its box is reset to 0.
  c.Use6946Post2007 = !UsePre2007MethodCB->isChecked();
  if (c.Use6946Post2007)
    c.A_Externalz = 0;
  c.VentilationRate = BoxValue(VentilationRateEC);
  c.VolumeOfUnheatedSpace = BoxValue(VolumeOfUnheatedSpaceEC);
  c.WindpostLengthMeter = BoxValue(WindpostLengthMeterEC);
  c.WindpostArea = BoxValue(WindpostAreaEC);
  c.WindpostPsiz = BoxValue(WindpostPsiEC);
  c.HasWindpost = WindpostsCB->isChecked();

  // Rebuilt from the grid, which must have items in columns 1 and 2 of each row. Values of 1.5 and
  // 0.25 are stored as "1.500|0.250".
  c.ExternalElements.clear();
  for (int r = 0; r < ExternalElementsSG->rowCount(); ++r)
    c.ExternalElements.append(
        Format("%0.3f%s%0.3f", ValFloat(ExternalElementsSG->item(r, 1)->text().trimmed()), "|",
               ValFloat(ExternalElementsSG->item(r, 2)->text().trimmed())));

  c.zMechanicalFastenerCorrectionCBIndex = MechanicalFastenerCorrectionCB->currentIndex();
  c.ConstructionDescription = ConstructionDescriptionCB->currentText();
  c.ConstructionSteelFlangeWidth =
      Flange50mmRB->isChecked() ? id_SteelFlangNotLessThan50mm : id_SteelFlangNotLessThan80mm;
  if (ColdHybridSteelFrameRB->isChecked())
    c.ConstructionSteelFrameType = id_ColdOrHybridSteelFrame;
  else if (WarmSteelFrameRB->isChecked())
    c.ConstructionSteelFrameType = id_WarmSteelFrame;
  else if (NotSteelFrameRB->isChecked())
    c.ConstructionSteelFrameType = id_NotSteelFrame;
  c.mmConstructionSteelStudDepth = BoxValue(StudDepthEC);
  c.mmConstructionSteelStudSpacing = BoxValue(StudSpacingEC);
  c.isInsulationCompressed = isInsulationCompressedCB->isChecked();
  c.isSCI_P312 = isSCI_P312CB->isChecked();
  c.P312_mm_RailSpacing_s = BoxValue(RailSpacingEC);
  c.P312_mm_RailWidth_w = BoxValue(RailWidthEC);
  c.P312_mm_RailDepth_d = BoxValue(RailDepthEC);
  c.P312_mm_Dp_WidthOfProfile = BoxValue(SheetProfileWidthEC);
  c.P312_mm_Dp_DepthOfProfile = BoxValue(SheetProfileDepthEC);
  c.P312_mm_Dr_DistanceBetweenRibs = BoxValue(SheetProfileCentresEC);

  // The marks are cleared on all layers first, so a layer that was chosen earlier and no longer is
  // loses its mark.
  for (int i = 0; i < c.LayerCount(); ++i) {
    c.Layer(i)->SteelFrameAndRailLayerType = id_UndefinedSteelFrameAndRailLayerTypes;
    c.Layer(i)->IsSecondCompressedLayer = false;
  }
  if (railLayer)
    railLayer->SteelFrameAndRailLayerType = id_BridgedByRail;
  // If the rail and the fasteners name the same layer, this later assignment is the one that
  // stays.
  if (fastenerLayer)
    fastenerLayer->SteelFrameAndRailLayerType =
        id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners;
  if (secondLayer)
    secondLayer->IsSecondCompressedLayer = true;
  for (const auto &[layer, ticked] : xpsLayers)
    layer->IsXPSLayer = ticked;

  c.isInvertedRoof = InvertedFlatRoofCB->isChecked();
  c.InvertedRoof_fx = BoxValue(InvertedRoof_fxEC);
  c.InvertedRoof_p = BoxValue(InvertedRoof_pEC);
  c.isRainscreenCladding = RainscreenCladdingCB->isChecked();
  c.RainAndBrackectSystem1 =
      RailAndBracketTypes(std::max(RainAndBrackectSystem1CB->currentIndex(), 0));
  c.RainAndBrackectSystem2 =
      RailAndBracketTypes(std::max(RainAndBrackectSystem2CB->currentIndex(), 0));
  c.RainAndBrackectDescription1 = RainAndBrackectDescription1EC->text();
  c.RainAndBrackectDescription2 = RainAndBrackectDescription2EC->text();
  c.RainscreenCladding_XorL_1 = BoxValue(RainscreenCladding_XorL_1EC);
  c.RainscreenCladding_NorA_1 = BoxValue(RainscreenCladding_NorA_1EC);
  c.RainscreenCladding_Psi_1 = BoxValue(RainscreenCladding_Psi_1EC);
  c.RainscreenCladding_XorL_2 = BoxValue(RainscreenCladding_XorL_2EC);
  c.RainscreenCladding_NorA_2 = BoxValue(RainscreenCladding_NorA_2EC);
  c.RainscreenCladding_Psi_2 = BoxValue(RainscreenCladding_Psi_2EC);

  c.SetSurfaceNames();
  // Line breaks become "|", so the notes are kept as one line: two lines A and B give "A|B".
  // Windows breaks are replaced first, as the second replacement alone would leave their carriage
  // returns behind.
  QString notes = UvalueReportNotesMemo->toPlainText().trimmed();
  notes.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
  notes.replace(QLatin1Char('\n'), QLatin1Char('|'));
  c.UvalueReportNotes = notes;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Entry point

bool EditConstructionProperties(QWidget *Parent, TConstruction &Construction,
                                QTableWidget *LayerGrid, QTableWidget *VarLayerGrid) {
  // The dialog works on the caller's construction through a pointer. By the time exec returns
  // Accepted, done has already run FormClose, so the caller has nothing left to copy.
  TzEditConstructionDlg dlg(Parent);
  dlg.Construction = &Construction;
  dlg.UvalueSG = LayerGrid;
  dlg.UvalueVarLayerSG = VarLayerGrid;
  return dlg.exec() == QDialog::Accepted;
}
