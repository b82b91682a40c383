/*
 * Drives the layer editor's boxes, buttons and handlers from code and checks both what the boxes
 * show and what ends up in the layer or product. The usual path is Layer() for a fresh layer,
 * changes to its fields, Open() to fill the dialog, edits, and GetControls to write back. Edits
 * take effect at once through the dialog's own signals, so a test can read a dependent box
 * straight after setting another. FormCloseQuery runs the closing checks without closing anything,
 * and their messages collect in FPrompts. The layer has to outlive the dialog's work on it,
 * because the airspace calculator writes into it before GetControls is called.
 */
#include "UvalueDialogTestHelpers.h"
#include "uConstruction.h"
#include "uLayer.h"
#include "uMaterialsObjects.h"
#include "uSmallAirspaceResistanceDlg.h"
#include "uzEditMaterial.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>

using uidlgtest::DialogTest;

namespace {

// Holds one layer and one dialog per test. Tests that loop over cases build a dialog of their own
// for each, so that hidden boxes and remembered values don't carry over.
class LayerEditor : public DialogTest {
protected:
  // Makes a 50 mm layer with conductivity 0.04 and a positive moisture code, which means not
  // insulation. Each call destroys the layer of the call before, so an earlier reference, or a
  // dialog filled from it, must no longer be used.
  TLayer &Layer(LayerTypes type = id_Normal) {
    TLayerParams p;
    p.NewName = "Insulation";
    p.NewLayerType = type;
    p.NewThickness = 50;
    p.Newlambda = 0.04;
    p.NewMoistSens = 3;
    FLayer = std::make_unique<TLayer>(p);
    return *FLayer;
  }
  // Fills and runs what showing does, without a window on screen.
  void Open(TLayer &layer) {
    FDlg->FillControls(&layer);
    FDlg->FormShow();
  }
  // Reads a decimal point whatever the locale; text that is no number gives 0.
  static double Num(const QLineEdit *e) { return e->text().toDouble(); }

  void SetUp() override {
    DialogTest::SetUp();
    FDlg = std::make_unique<TzEditMaterial>();
  }
  // The dialog holds the U-value singleton: it goes before the singletons are torn down.
  void TearDown() override {
    FDlg.reset();
    DialogTest::TearDown();
  }

  // Declared before the dialog and so destroyed after it, which keeps the layer alive for as long
  // as FDlg exists.
  std::unique_ptr<TLayer> FLayer;
  std::unique_ptr<TzEditMaterial> FDlg;
};

TEST_F(LayerEditor, ThicknessChangeWithZeroConductivityKeepsTheResistance) {
  TLayer &l = Layer();
  l.lambda = 0;
  l.Resistance = 0.5;
  l.mmThickness = 50;
  Open(l);
  ASSERT_EQ(FDlg->ThermalResistanceEC->text(), "0.500");
  // With no conductivity to divide by, the resistance is held and the conductivity is solved
  // instead: 0.100 m / 0.5 = 0.2.
  FDlg->ThicknessEC->setText("100");
  EXPECT_EQ(FDlg->ThermalConductivityEC->text(), "0.200");
  EXPECT_EQ(FDlg->ThermalResistanceEC->text(), "0.500");
  EXPECT_EQ(FDlg->BridgeThicknessLB->text(), "100mm");
  // With a conductivity the resistance follows the thickness instead.
  FDlg->ThicknessEC->setText("50");
  // Now 0.2 is known, so the resistance is worked out from it: 0.050 / 0.2 = 0.25.
  EXPECT_EQ(FDlg->ThermalResistanceEC->text(), "0.250");
  EXPECT_EQ(FDlg->ThermalConductivityEC->text(), "0.200");
}

TEST_F(LayerEditor, TwoDimensionalBridgeProportionFollowsTheWidths) {
  TLayer &l = Layer();
  l.BridgeType = 2;
  l.zBridgeWidth = 10;
  l.zNonBridgeWidth = 440;
  l.zNonBridgeHeight = 215;
  l.TLayer_UserDefinedThermalBridgeProportion = 0.3; // stale: the widths win
  Open(l);
  // The bridge surrounds the block on two sides, so its share is 1 - (440 * 215) / (450 * 225) =
  // 6650 / 101250.
  EXPECT_EQ(FDlg->ProportionBridgedEC->text(), "0.06568");
  EXPECT_FALSE(FDlg->NonBridgeHeightEC->isHidden());
  EXPECT_TRUE(FDlg->SecondBridgeCB->isHidden()); // only for one-dimensional bridges

  FDlg->ProportionBridgedEC->setText("0.067");
  // The same formula solved for the width: (440 + w) * (215 + w) = 94600 / 0.933 gives w of about
  // 10.21.
  EXPECT_NEAR(Num(FDlg->BridgeWidthEC), 10.2, 0.05);
  EXPECT_EQ(FDlg->ProportionBridgedEC->text(), "0.067"); // the solved width does not echo back
}

TEST_F(LayerEditor, OneDimensionalBridgeWithSecondBridge) {
  TLayer &l = Layer();
  l.BridgeType = 1;
  l.zBridgeWidth = 38;
  l.zNonBridgeWidth = 562;
  l.LayerHasSecondBridge = true;
  l.SecondBridgeWidth = 50;
  Open(l);
  EXPECT_EQ(FDlg->ProportionBridgedEC->text(), "0.05846"); // 38 / (562 + 38 + 50)
  FDlg->SecondBridgeWidthEC->setText("100");
  EXPECT_EQ(FDlg->SecondProportionBridgedEC->text(), "0.14286"); // 100 / 700
  // The other widths, 562 + 38 = 600, stay as they are, so the second bridge has to grow until it
  // is a fifth of the new total: 150 of 750.
  FDlg->SecondProportionBridgedEC->setText("0.2");
  EXPECT_EQ(FDlg->SecondBridgeWidthEC->text(), "150.000"); // 0.2 * 600 / 0.8
}

TEST_F(LayerEditor, StandardBridgeRowsFillBoxesAndSpecifyTheProportion) {
  TLayer &l = Layer();
  l.BridgeType = 1;
  // The second bridge starts with real values, so that the zeros expected below show that choosing
  // a row clears it.
  l.LayerHasSecondBridge = true;
  l.SecondBridgeWidth = 20;
  l.SecondBridgeLambda = 0.13;
  Open(l);
  ASSERT_EQ(FDlg->StandardBridgeFractionsCB->count(), 19);
  // Calls the handler with a row index instead of operating the combo box; index 0 is the empty
  // row.
  FDlg->StandardBridgeChosen(1); // mortar, external leaf
  EXPECT_EQ(FDlg->BridgeConductivityEC->text(), "0.94");
  EXPECT_EQ(FDlg->ProportionBridgedEC->text(), "0.067");
  EXPECT_EQ(FDlg->BridgeNameCB->currentText(), "Mortar");
  // A row brings its own proportion, so it is marked as specified and the width boxes that would
  // otherwise determine it are hidden.
  EXPECT_TRUE(FDlg->UserDefinedProportionCB->isChecked());
  for (QWidget *w : std::initializer_list<QWidget *>{FDlg->BridgeWidthEC, FDlg->NonBridgeWidthEC,
                                                     FDlg->NonBridgeHeightEC, FDlg->SecondBridgeCB})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_FALSE(FDlg->SecondBridgeCB->isChecked());
  for (QLineEdit *e : {FDlg->SecondBridgeWidthEC, FDlg->SecondProportionBridgedEC,
                       FDlg->SecondBridgeConductivityEC, FDlg->SecondBridgeResistanceEC})
    EXPECT_EQ(e->text(), "0");
  EXPECT_TRUE(FPrompts.Texts().isEmpty());

  FDlg->StandardBridgeChosen(0); // the empty row
  EXPECT_TRUE(FDlg->BridgeConductivityEC->text().isEmpty());
  EXPECT_TRUE(FDlg->ProportionBridgedEC->text().isEmpty());
  EXPECT_TRUE(FDlg->BridgeNameCB->currentText().isEmpty());
  // The empty row clears the numbers and the name but doesn't switch back to a proportion taken
  // from the widths.
  EXPECT_TRUE(FDlg->UserDefinedProportionCB->isChecked());

  FDlg->StandardBridgeChosen(3); // steel studs
  EXPECT_EQ(FDlg->BridgeConductivityEC->text(), "50");
  // The full list is compared, so this also shows that the empty row before it raised no prompt.
  EXPECT_EQ(FPrompts.Texts(),
            QStringList{"You should review \"Light steel-frame Construction Type\" in the "
                        "Edit|Construction type..."});

  // Chosen again so that the write-back has a row with a proportion and a conductivity; the row's
  // whole text is stored in the layer with them.
  FDlg->StandardBridgeChosen(1);
  FDlg->GetControls(&l);
  EXPECT_TRUE(l.TLayer_UseUserDefinedThermalBridgeProportion);
  EXPECT_DOUBLE_EQ(l.TLayer_UserDefinedThermalBridgeProportion, 0.067);
  EXPECT_DOUBLE_EQ(l.BridgeLambda, 0.94);
  EXPECT_EQ(l.TLayer_StandardThermalBridgestr, StandardThermalBridges[1]);
}

TEST_F(LayerEditor, UserBridgeRowsAreReadByTheirFlag) {
  // The dialog already exists at this point, so the row has to be picked up on opening. It follows
  // the 19 built-in rows and gets index 19.
  UserThermalBridgesList.Add("My studs|Softwood|0.1|0.13|1");
  TLayer &l = Layer();
  l.BridgeType = 1;
  Open(l);
  ASSERT_EQ(FDlg->StandardBridgeFractionsCB->count(), 20);
  FDlg->StandardBridgeChosen(19);
  // With the flag 1 at the end of the row, the third part is the proportion and the fourth the
  // conductivity.
  EXPECT_EQ(FDlg->ProportionBridgedEC->text(), "0.1");
  EXPECT_EQ(FDlg->BridgeConductivityEC->text(), "0.13");
}

// Typing a known bridge material fills in its conductivity. The odd capitals in "mortar EXT." show
// that case is ignored; a name without a preset, such as "Granite", leaves 0, and steel also
// raises a prompt.
TEST_F(LayerEditor, BridgeMaterialPresets) {
  struct Case {
    const char *material;
    const char *lambda;
    bool message;
  } cases[] = {{"Mortar int.", "0.88", false}, {"mortar EXT.", "0.94", false},
               {"Timber", "0.13", false},      {"Hardwood (~700kg/m³)", "0.18", false},
               {"Steel studs", "50", true},    {"Granite", "0", false}};
  TLayer &l = Layer();
  l.BridgeType = 1;
  l.mmThickness = 100;
  l.BridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  Open(l);
  for (const Case &c : cases) {
    FPrompts.Clear();
    // Put back to 0 so that a value left by the previous name can't pass for this one's.
    FDlg->BridgeConductivityEC->setText("0");
    FDlg->BridgeNameCB->setCurrentText(QString::fromUtf8(c.material));
    EXPECT_EQ(FDlg->BridgeConductivityEC->text(), c.lambda) << c.material;
    EXPECT_EQ(FPrompts.Texts().size(), c.message ? 1 : 0) << c.material;
  }
  // The resistance follows the preset over the material thickness.
  FDlg->BridgeNameCB->setCurrentText("Timber");
  // The bridge follows the 100 mm material: 0.1 / 0.13 = 0.76923.
  EXPECT_EQ(FDlg->BridgeResistanceEC->text(), "0.76923");
}

// The list offers three levels worth 0, 0.01 and 0.04. A stored value in between selects one of
// them, and the write-back stores that level's exact value, so 0.03 comes back as 0.04 even when
// nothing was touched. The lower switch lies above 0.004 and at or below 0.005.
TEST_F(LayerEditor, AirGapLevelsReadAndWriteExactValues) {
  struct Case {
    double stored;
    int level;
    double written;
  } cases[] = {{0, 0, 0}, {0.004, 0, 0}, {0.005, 1, 0.01}, {0.024, 1, 0.01}, {0.03, 2, 0.04}};
  for (const Case &c : cases) {
    TLayer &l = Layer();
    l.AirGapDeltaU = c.stored;
    TzEditMaterial dlg;
    dlg.FillControls(&l);
    dlg.FormShow();
    EXPECT_EQ(dlg.AirGapDeltaULB->currentRow(), c.level) << c.stored;
    dlg.GetControls(&l);
    EXPECT_EQ(l.AirGapDeltaU, c.written) << c.stored;
  }
}

// The size of the number is the code and its sign the insulation flag, so ticking the box turns 3
// into -3 and clearing it turns -3 back into 3.
TEST_F(LayerEditor, ThermalInsulationIsTheSignOfTheCode) {
  TLayer &l = Layer();
  l.MoistSensAndPatCode = 0;
  Open(l);
  EXPECT_FALSE(FDlg->zIsThermalInsulationCB->isChecked());
  FDlg->zIsThermalInsulationCB->setChecked(true);
  FDlg->GetControls(&l);
  EXPECT_EQ(l.MoistSensAndPatCode, 0); // zero has no sign to carry the flag

  l.MoistSensAndPatCode = 3;
  TzEditMaterial dlg;
  dlg.FillControls(&l);
  dlg.zIsThermalInsulationCB->setChecked(true);
  dlg.GetControls(&l);
  EXPECT_EQ(l.MoistSensAndPatCode, -3);
  // Filling the same dialog again from the written -3 checks the reading direction too.
  dlg.FillControls(&l);
  EXPECT_TRUE(dlg.zIsThermalInsulationCB->isChecked());
  dlg.zIsThermalInsulationCB->setChecked(false);
  dlg.GetControls(&l);
  EXPECT_EQ(l.MoistSensAndPatCode, 3);
}

TEST_F(LayerEditor, TypeButtonsAndVisibility) {
  // The flags say which controls each layer type leaves on show; the loop compares them one by
  // one.
  struct Case {
    LayerTypes type;
    bool thickness, conductivity, resistance, bridgeType, airspace, opening;
  } cases[] = {
      {id_Normal, true, true, true, true, false, false},
      {id_Membrane, false, false, false, false, false, false},
      {id_UnVentedClearCavityz, true, false, true, false, true, false},
      {id_BridgedCavity, true, false, true, true, true, false},
      {id_FixedVPRes, true, true, true, true, false, false},
      {id_VentedClearCavity6946_2007, true, false, true, false, false, false},
      {id_SlightlyVentedCavity6946_2007, true, false, false, true, false, true},
  };
  for (const Case &c : cases) {
    TLayer &l = Layer(c.type);
    TzEditMaterial dlg;
    dlg.FillControls(&l);
    dlg.FormShow();
    EXPECT_EQ(dlg.CheckedLayerType(), c.type);
    // isHidden() and not isVisible(): the window itself is never shown here, so isVisible() would
    // be false for every box.
    EXPECT_EQ(!dlg.ThicknessEC->isHidden(), c.thickness) << c.type;
    EXPECT_EQ(!dlg.ThermalConductivityEC->isHidden(), c.conductivity) << c.type;
    EXPECT_EQ(!dlg.ThermalResistanceEC->isHidden(), c.resistance) << c.type;
    EXPECT_EQ(!dlg.BridgeTypeRG->isHidden(), c.bridgeType) << c.type;
    EXPECT_EQ(!dlg.SmallAirSpaceResistanceBT->isHidden(), c.airspace) << c.type;
    EXPECT_EQ(!dlg.VentedCavityOpeningAreaEC->isHidden(), c.opening) << c.type;
  }
  // A code the buttons do not stand for checks none; writing back then keeps the type.
  TLayer &loft = Layer(id_LoftSpace);
  TzEditMaterial dlg;
  dlg.FillControls(&loft);
  // With no button checked the closing check refuses, but GetControls can still be called and must
  // not write -1 into the layer's type.
  EXPECT_EQ(dlg.CheckedLayerType(), -1);
  EXPECT_FALSE(dlg.FormCloseQuery());
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Please select a material Type."});
  dlg.GetControls(&loft);
  EXPECT_EQ(loft.LayerType, id_LoftSpace);
}

TEST_F(LayerEditor, OpeningAreaMustLieBetween500And1500) {
  struct Case {
    const char *area;
    bool accepted;
  } cases[] = {{"499", false}, {"500", true}, {"1500", true}, {"1501", false}, {"x", false}};
  // Both limits are allowed: 500 and 1500 pass, 499 and 1501 don't. Text that is no number is
  // refused with the same message.
  for (const Case &c : cases) {
    FPrompts.Clear();
    TLayer &l = Layer(id_SlightlyVentedCavity6946_2007); // opened as such: no details needed
    TzEditMaterial dlg;
    dlg.FillControls(&l);
    dlg.FormShow();
    dlg.VentedCavityOpeningAreaEC->setText(c.area);
    EXPECT_EQ(dlg.FormCloseQuery(), c.accepted) << c.area;
    EXPECT_EQ(FPrompts.Texts(),
              c.accepted ? QStringList()
                         : QStringList{"\"Vented cavity opening area (mm²/m)\" must be between "
                                       "500 and 1500"})
        << c.area;
  }
}

// A layer that becomes slightly vented while the editor is open needs its cavity details first,
// unlike one opened with that type. The opening area of 800 is in range, so only the missing
// details can stop the close.
TEST_F(LayerEditor, SwitchedToSlightlyVentedNeedsCavityDetails) {
  TLayer &l = Layer(id_Normal);
  Open(l);
  FDlg->SlightlyVentedCavity6946_2007CB->click();
  FDlg->VentedCavityOpeningAreaEC->setText("800");
  // The closing check opens the calculator modally, so the answer to it must be arranged
  // beforehand. Here it is cancelled, which leaves the details incomplete.
  uidlgtest::WhenModal<TSmallAirspaceResistanceDlg>([](TSmallAirspaceResistanceDlg &) {},
                                                    QDialog::Rejected);
  EXPECT_FALSE(FDlg->FormCloseQuery());
  EXPECT_EQ(FPrompts.Texts(), QStringList{"You need to complete the details of the cavity."});

  // Details confirmed with OK: the calculator's inputs go into the layer and the check passes.
  uidlgtest::WhenModal<TSmallAirspaceResistanceDlg>([](TSmallAirspaceResistanceDlg &calc) {
    calc.dEC->setText("25");
    calc.bEC->setText("300");
    calc.SetHeatFlowDirection(0);
  });
  // On OK the width and the direction go into the layer at once, without GetControls, while the d
  // of 25 goes into the thickness box.
  EXPECT_TRUE(FDlg->RunAirspaceCalculator(nullptr));
  EXPECT_TRUE(FDlg->CavityDetailsCompleted);
  EXPECT_DOUBLE_EQ(l.SmallAirSpace_mm_b, 300);
  EXPECT_EQ(l.SmallAirSpace_HeatFlowDirection, 0);
  EXPECT_EQ(FDlg->ThicknessEC->text(), "25");
  FPrompts.Clear();
  // No answer to a calculator is arranged this time: the completed details let the check pass
  // without opening it.
  EXPECT_TRUE(FDlg->FormCloseQuery());
}

TEST_F(LayerEditor, AirspaceResultGoesIntoThePressedButtonsBox) {
  TLayer &l = Layer(id_UnVentedClearCavityz);
  l.mmThickness = 25;
  Open(l);
  uidlgtest::WhenModal<TSmallAirspaceResistanceDlg>([](TSmallAirspaceResistanceDlg &calc) {
    EXPECT_EQ(calc.dEC->text(), "25.0"); // the thickness when the stored d is 0
    calc.bEC->setText("300");
    calc.SetHeatFlowDirection(0);
    // Recalculates after the inputs are set, so the result label is up to date when the calculator
    // closes.
    calc.ControlsChange();
  });
  FDlg->SmallAirSpaceResistanceBT->click();
  // Compared with the calculator's own label and not with a fixed number. The check for "n/a"
  // below rules out that both merely show no result.
  EXPECT_EQ(FDlg->ThermalResistanceEC->text(),
            TSmallAirspaceResistanceDlg::Shared().CalculatedResistanceST->text());
  EXPECT_NE(FDlg->ThermalResistanceEC->text(), "n/a");
}

// Each refused close reports one problem, the first in a fixed order: decrease percentage, then
// "in" and "out" resistances, then the fastener description. The test mends them one at a time and
// compares the whole list of messages at the end.
TEST_F(LayerEditor, ClosingChecksComeInOrder) {
  TLayer &l = Layer();
  Open(l);
  FDlg->AustralianProductCB->setChecked(true);
  FDlg->AuzInsulationTypesCB->setCurrentIndex(1);
  FDlg->AuzInsulationDecreasePercentEC->setText("0");
  FDlg->AlphaEC->setText("0.8");
  // Spaces alone count as no description.
  FDlg->MechanicalFastenerCorrectionEC->setText("  ");
  EXPECT_FALSE(FDlg->FormCloseQuery());
  // Filling in the type's 0.650 settles the percentage, so the next attempt gets as far as the
  // fastener check.
  FDlg->AuzInsulationTypeChosen();
  EXPECT_EQ(FDlg->AuzInsulationDecreasePercentEC->text(), "0.650");
  EXPECT_FALSE(FDlg->FormCloseQuery());
  // Without an insulation type the product needs its two directional resistances, and that message
  // comes before the one about the fasteners.
  FDlg->AuzInsulationTypesCB->setCurrentIndex(0);
  EXPECT_FALSE(FDlg->FormCloseQuery());
  FDlg->InwardThermalResistanceEC->setText("1");
  FDlg->OutwardThermalResistanceEC->setText("1.2");
  EXPECT_FALSE(FDlg->FormCloseQuery());
  // A construction that controls the fasteners hides the group, and the check with it.
  FDlg->ShowFastenerNote(TzEditMaterial::fnControlledByConstruction);
  EXPECT_TRUE(FDlg->FormCloseQuery());
  EXPECT_EQ(FPrompts.Texts(),
            (QStringList{"Enter a \"Resistance decrease per K above 23°C\" percentage.",
                         "Enter a description for the mechanical fasteners.",
                         "Enter \"in\" and \"out\" thermal resistances for 2 directional "
                         "heat-flow product.",
                         "Enter a description for the mechanical fasteners."}));
}

TEST_F(LayerEditor, FastenerEntryFillsItsBoxes) {
  // Parts are separated by bars: the name first, the area and the recess fifth and sixth, and a
  // last part whose "on" means a point thermal transmittance. Empty parts are allowed.
  MechFastCorrList << "Ties|0.8|17|2.5|12.5|3|"
                   << "Point|0|0.002|4|||on";
  TLayer &l = Layer();
  l.TLayer_MechanicalFastenerCorrectionDescription = "Point";
  Open(l);
  // On opening, the entry is found by the description stored in the layer.
  EXPECT_EQ(FDlg->MechanicalFastenerCorrectionCB->currentText(), "Point");
  // Index 1 is the first entry added above, so the list has a row of its own in front of them.
  FDlg->MechanicalFastenerChosen(1);
  EXPECT_EQ(FDlg->MechanicalFastenerCorrectionEC->text(), "Ties");
  EXPECT_EQ(FDlg->FastenersxAreaEC->text(), "12.5");
  EXPECT_EQ(FDlg->RecessEC->text(), "3");
  EXPECT_FALSE(FDlg->UsePointThermalTransmittanceCB->isChecked());
  FDlg->MechanicalFastenerChosen(2);
  // A point thermal transmittance gives the third part another meaning, so its caption changes,
  // and Alpha can't be edited.
  EXPECT_TRUE(FDlg->UsePointThermalTransmittanceCB->isChecked());
  EXPECT_EQ(FDlg->FastenerTCST->text(), "Point thermal transmittance");
  EXPECT_FALSE(FDlg->AlphaEC->isEnabled());
  FDlg->GetControls(&l);
  EXPECT_EQ(l.TLayer_MechanicalFastenerCorrectionDescription, "Point");
  EXPECT_DOUBLE_EQ(l.TLayer_FastenerTC, 0.002);
  EXPECT_TRUE(l.TLayer_UsePointThermalTransmittancez);
}

TEST_F(LayerEditor, WriteBackRoundTripsTheLayer) {
  TLayer &l = Layer();
  l.VpResV = 50;
  l.Density = 30;
  l.Pattern = 2;
  l.SecondPattern = 7;
  l.TLayer_SourceIDs = "1-4";
  l.Angle = 45;
  l.TLayer_ProdIDz = 1234;
  Open(l);
  // Only the name is edited; the other values have to come back as they were set.
  FDlg->DescriptionEC->setText("Renamed");
  FDlg->GetControls(&l);
  EXPECT_EQ(l.LayerName, "Renamed");
  EXPECT_DOUBLE_EQ(l.mmThickness, 50);
  EXPECT_DOUBLE_EQ(l.lambda, 0.04);
  EXPECT_DOUBLE_EQ(l.VpResV, 50);
  EXPECT_DOUBLE_EQ(l.Density, 30);
  EXPECT_EQ(l.Pattern, 2);
  EXPECT_EQ(l.SecondPattern, 7);
  EXPECT_EQ(l.TLayer_SourceIDs, "1-4");
  EXPECT_EQ(l.Angle, 45);
  EXPECT_EQ(l.TLayer_ProdIDz, 1234);
  EXPECT_EQ(l.BridgeThicknessFlag, id_BridgeThicknessFixedAtValue);
}

// For this type the box shows 0.000 while the layer holds 0.18. Writing back the untouched box
// would lose the 0.18, so its text counts only once it has changed.
TEST_F(LayerEditor, UntouchedResistanceOfAWellVentedCavityIsKept) {
  TLayer &l = Layer(id_VentedClearCavity6946_2007);
  l.Resistance = 0.18;
  Open(l);
  ASSERT_EQ(FDlg->ThermalResistanceEC->text(), "0.000"); // shown as the calculation sees it
  FDlg->GetControls(&l);
  EXPECT_DOUBLE_EQ(l.Resistance, 0.18);
  FDlg->ThermalResistanceEC->setText("0.2");
  FDlg->GetControls(&l);
  EXPECT_DOUBLE_EQ(l.Resistance, 0.2);
}

// The product column holds the reciprocal of the conductivity: 40 is shown as 1 / 40 = 0.025, and
// an entry of 0.02 is stored as 1 / 0.02 = 50. The short code is shown in capitals.
TEST_F(LayerEditor, ProductVariantWritesOnlyTheProductColumn) {
  TUvalueProduct product(false);
  product.Name = "Board";
  product.Shortcode = "brd";
  product.ProductType = id_Normal;
  product.Thickness = 25;
  product.zThResV = 1 / 0.025;
  FDlg->FillControlsFromProduct(&product);
  FDlg->FormShow();
  EXPECT_TRUE(FDlg->SlightlyVentedCavity6946_2007CB->isHidden());
  EXPECT_FALSE(FDlg->cbActive->isHidden());
  EXPECT_TRUE(FDlg->ShortCodeEC->isEnabled());
  EXPECT_EQ(FDlg->ShortCodeEC->text(), "BRD");
  EXPECT_EQ(FDlg->ThermalConductivityEC->text(), "0.025");
  FDlg->ThermalConductivityEC->setText("0.02");
  FDlg->AlphaEC->setText("0.8");
  FDlg->GetControlsFromProduct(&product);
  EXPECT_DOUBLE_EQ(product.zThResV, 50);
  EXPECT_DOUBLE_EQ(product.UProduct_Alpha, 0); // fasteners are not a product's
  // A zero conductivity has no reciprocal and is stored as 0.
  FDlg->ThermalConductivityEC->setText("0");
  FDlg->GetControlsFromProduct(&product);
  EXPECT_DOUBLE_EQ(product.zThResV, 0);
}

// Every label of the layer editor shows its whole text with a letter to spare ("Specific heat
// capacity (J/kg.K)" lost its end), on every page, for a layer of two types and for a product of
// the materials database.
TEST_F(LayerEditor, NoLabelIsCutShort) {
  TUvalueProduct product(false);
  product.Name = "Board";
  product.ProductType = id_Normal;
  product.Thickness = 25;
  const struct {
    const char *Name;
    std::function<void()> Fill;
  } cases[] = {
      {"normal layer", [&] { Open(Layer(id_Normal)); }},
      {"slightly vented cavity", [&] { Open(Layer(id_SlightlyVentedCavity6946_2007)); }},
      {"product",
       [&] {
         FDlg->FillControlsFromProduct(&product);
         FDlg->FormShow();
       }},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.Name);
    // Replaced before Fill runs, because the fill functions work on FDlg; a new dialog also starts
    // without the visibility set by the case before.
    FDlg = std::make_unique<TzEditMaterial>();
    k.Fill();
    FDlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FDlg.get()));
    for (int page = 0; page < FDlg->PageControl->count(); ++page) {
      // Only the current page is laid out and visible, so labels on the others would be skipped.
      FDlg->PageControl->setCurrentIndex(page);
      QCoreApplication::processEvents();
      for (QLabel *label : FDlg->PageControl->widget(page)->findChildren<QLabel *>()) {
        // A wrapping label spreads its text over several lines, so the one-line width below
        // doesn't apply to it.
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap())
          continue;
        // A letter to spare: text drawn a little wider than it measures keeps its end.
        const QFontMetrics m = label->fontMetrics();
        EXPECT_GE(label->width(), m.horizontalAdvance(label->text()) + m.averageCharWidth())
            << qPrintable(label->text());
        EXPECT_GE(label->height(), label->sizeHint().height()) << qPrintable(label->text());
      }
      // save() returns false when the picture can't be written, so a missing or read-only folder
      // fails the test as well. Pages count from 0 in the file names.
      EXPECT_TRUE(
          FDlg->grab().save(vuvtest::ScreenshotDir() +
                            QStringLiteral("/LayerEditor %1 %2.png").arg(k.Name).arg(page)));
    }
  }
}

} // namespace
