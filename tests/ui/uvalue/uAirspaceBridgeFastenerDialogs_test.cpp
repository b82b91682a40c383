/*
 * Drives the airspace calculator, the bridge details dialog, the fastener corrections form and the
 * help dialogs directly, without a modal loop. A test fills the edits, calls done() as a button
 * would, and reads back the labels, the visibility and the messages recorded in FPrompts. An
 * accepted dialog closes, while a refused one stays visible and leaves one message, so dialogs are
 * shown before done(). FPrompts gathers messages across steps and has to be cleared before the
 * next expectation.
 */
#include "UvalueDialogTestHelpers.h"
#include "common.h"
#include "uEditCorrectionsForm.h"
#include "uEditStandardBridgeDlg.h"
#include "uResistances.h"
#include "uSmallAirspaceResistanceDlg.h"
#include "uUvalueHelpDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using uidlgtest::DialogTest;

namespace {

class AirspaceDialogs : public DialogTest {};

// Thickness and width are in millimetres. The 5.7 and the two 0.9 values are repeated in the call
// of SmallAirspaceResistance below, so they must change together.
void FillCalculator(TSmallAirspaceResistanceDlg &dlg, const QString &d, const QString &b,
                    int direction) {
  dlg.dEC->setText(d);
  dlg.bEC->setText(b);
  dlg.hroEC->setText("5.7");
  dlg.E1EC->setText("0.9");
  dlg.E2EC->setText("0.9");
  dlg.SetHeatFlowDirection(direction);
}

} // namespace

// With d = 25 mm the limit lies at ten times the thickness: 249 mm warns, while exactly 250 mm
// does not.
TEST_F(AirspaceDialogs, CalculatorWarnsOnlyForASmallAirspace) {
  struct Case {
    const char *b;
    bool warning;
  } cases[] = {{"300", false}, {"200", true}, {"249", true}, {"250", false}};
  TSmallAirspaceResistanceDlg dlg;
  for (const Case &c : cases) {
    FillCalculator(dlg, "25", c.b, 0);
    bool small = false;
    // The function takes metres, so 25 mm is passed as 0.025 and the typed width is divided by
    // 1000.
    const double r = SmallAirspaceResistance(0, small, 0.025, ValFloat(c.b) / 1000, 0.9, 0.9, 5.7);
    EXPECT_EQ(dlg.CalculatedResistanceST->text(), QString::number(r, 'f', 3)) << c.b;
    // The dialog is not shown here, so isVisible() would be false either way; isHidden() tells
    // whether the label itself was hidden.
    EXPECT_EQ(!dlg.WarningST->isHidden(), c.warning) << c.b;
  }
}

TEST_F(AirspaceDialogs, CalculatorShowsNaWithoutADirection) {
  TSmallAirspaceResistanceDlg dlg;
  FillCalculator(dlg, "25", "200", 1);
  // A real number must stand here first, or the later "n/a" could be a label that was not
  // calculated at all.
  ASSERT_NE(dlg.CalculatedResistanceST->text(), "n/a");
  dlg.SetHeatFlowDirection(-1);
  EXPECT_EQ(dlg.HeatFlowDirection(), -1);
  EXPECT_EQ(dlg.CalculatedResistanceST->text(), "n/a");
  EXPECT_TRUE(dlg.WarningST->isHidden());
  // Typing with no direction keeps it so.
  dlg.dEC->setText("30");
  EXPECT_EQ(dlg.CalculatedResistanceST->text(), "n/a");
}

TEST_F(AirspaceDialogs, CalculatorRefusesAZeroWidth) {
  TSmallAirspaceResistanceDlg dlg;
  FillCalculator(dlg, "25", "0", 0);
  dlg.show();
  dlg.done(QDialog::Accepted);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Enter a value for \"Airspace width, b (mm)\""});
  // Cancel is never checked.
  dlg.done(QDialog::Rejected);
  EXPECT_FALSE(dlg.isVisible());
  FPrompts.Clear();
  FillCalculator(dlg, "25", "300", 0);
  dlg.show();
  dlg.done(QDialog::Accepted);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
}

TEST_F(AirspaceDialogs, SharedCalculatorKeepsItsValues) {
  TSmallAirspaceResistanceDlg &a = TSmallAirspaceResistanceDlg::Shared();
  a.dEC->setText("42");
  EXPECT_EQ(&a, &TSmallAirspaceResistanceDlg::Shared());
  EXPECT_EQ(TSmallAirspaceResistanceDlg::Shared().dEC->text(), "42");
}

// Checks run as type, material, proportion, conductivity, and stop at the first failure: the first
// row has four empty fields but yields one message. A null message marks the row that must be
// accepted.
TEST_F(AirspaceDialogs, BridgeDetailsChecksInOrder) {
  struct Case {
    const char *type, *material, *proportion, *conductivity, *message;
  } cases[] = {
      {"", "", "", "", "Enter a \"Type\""},
      {"T", "", "0.1", "0.13", "Enter a \"Material\""},
      // The proportion comes first even when the conductivity is empty too.
      {"T", "Softwood", "0", "", "Enter a \"Proportion bridged\""},
      {"T", "Softwood", "abc", "0.13", "Enter a \"Proportion bridged\""},
      {"T", "Softwood", "0.1", "", "Enter a \"Bridge thermal conductivity (W/mK)\""},
      {"T", "Softwood", "0.1", "-1", "Enter a \"Bridge thermal conductivity (W/mK)\""},
      {"T", "Softwood", "0.1", "0.13", nullptr},
  };
  TEditStandardBridgeDlg dlg;
  for (const Case &c : cases) {
    FPrompts.Clear();
    dlg.StandardBridgeFractionsEC->setText(c.type);
    dlg.BridgeNameEC->setText(c.material);
    dlg.ProportionBridgedEC->setText(c.proportion);
    dlg.BridgeConductivityEC->setText(c.conductivity);
    dlg.show();
    dlg.done(QDialog::Accepted);
    if (c.message) {
      EXPECT_TRUE(dlg.isVisible()) << c.message;
      EXPECT_EQ(FPrompts.Texts(), QStringList{c.message});
      // The refused dialog is still open and is reused, so it is closed without checks before the
      // next row.
      dlg.reject();
    } else {
      EXPECT_FALSE(dlg.isVisible());
      EXPECT_TRUE(FPrompts.Texts().isEmpty());
    }
  }
}

TEST_F(AirspaceDialogs, FastenerCorrectionNeedsADescription) {
  TEditCorrectionsForm dlg;
  // A description of spaces counts as empty.
  for (const char *blank : {"", "   "}) {
    FPrompts.Clear();
    dlg.DescriptionEC->setText(blank);
    dlg.show();
    dlg.done(QDialog::Accepted);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(FPrompts.Texts(), QStringList{"Enter a description."});
  }
  dlg.DescriptionEC->setText("Ties");
  dlg.done(QDialog::Accepted);
  EXPECT_FALSE(dlg.isVisible());
}

TEST_F(AirspaceDialogs, PointTransmittanceSwitchesLabelsAndBoxes) {
  TEditCorrectionsForm dlg;
  dlg.show();
  // The click goes near the left edge, on the box itself; the middle of a wide check box can lie
  // outside the area that reacts to the mouse.
  QTest::mouseClick(dlg.UsePointThermalTransmittanceCB, Qt::LeftButton, {},
                    QPoint(5, dlg.UsePointThermalTransmittanceCB->height() / 2));
  ASSERT_TRUE(dlg.UsePointThermalTransmittanceCB->isChecked());
  EXPECT_EQ(dlg.FastenerTCST->text(), "Point thermal transmittance");
  EXPECT_EQ(dlg.FastenerTCSTU->text(), "W/K");
  EXPECT_FALSE(dlg.AlphaEC->isEnabled());
  EXPECT_FALSE(dlg.FastenersxAreaEC->isEnabled());
  EXPECT_FALSE(dlg.RecessEC->isEnabled());
  EXPECT_TRUE(dlg.FastenerpmEC->isEnabled());
  // Set from code, as the layer editor does, then the click handler.
  dlg.UsePointThermalTransmittanceCB->setChecked(false);
  // setChecked() emits no clicked signal, so the handler has to be called by hand for the labels
  // and edits to follow.
  dlg.UsePointThermalTransmittanceCBClick();
  EXPECT_EQ(dlg.FastenerTCST->text(), "Fastener lambda");
  EXPECT_EQ(dlg.FastenerTCSTU->text(), "W/mK");
  EXPECT_TRUE(dlg.AlphaEC->isEnabled());
  dlg.reject();
}

TEST_F(AirspaceDialogs, AirGapHelpEndsEachLevelWithItsDeltaU) {
  const QStringList lines = TGapHelpDlg::HelpLines();
  // Asserted because the lines below index the list directly.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].endsWith("delta U\" = 0."));
  EXPECT_TRUE(lines[1].endsWith("delta U\" = 0.01 W/m²K."));
  EXPECT_TRUE(lines[2].endsWith("delta U\" = 0.04 W/m²K."));
  TGapHelpDlg gap;
  EXPECT_EQ(gap.windowTitle(), "Air Gap Correction");
  TMechFastersHelpDlg fasteners;
  EXPECT_EQ(fasteners.windowTitle(), "Correction for mechanical fasteners");
  EXPECT_EQ(TMechFastersHelpDlg::HelpLines().size(), 8);
  TThermalBridgeDlg bridges;
  // A null pixmap would mean that the picture failed to load.
  EXPECT_FALSE(bridges.PictureImage->pixmap().isNull());
}
