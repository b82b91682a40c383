// The layer editor as a user meets it: opened on a layer and closed with OK without touching
// anything, it gives the layer back as it was, although its boxes show the values rounded; and
// at its default size it shows every caption whole on the main window's 1280 x 800 screen.

#include "UvalueDialogTestHelpers.h"
#include "uDelphiFormat.h"
#include "uLayer.h"
#include "uzEditMaterial.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QVariant>
#include <functional>

using uidlgtest::DialogTest;

namespace {

// Every field the editor fills from a layer and writes back.
struct TField {
  // Used only in failure messages; values are matched by their position in the table, not by this
  // name.
  const char *Name;
  std::function<QVariant(const TLayer &)> Get;
};

// Turns a member name into a table entry: #f gives the text for Name and the lambda reads the same
// member, so the two can't drift apart. The two entries written out by hand cast to int first, so
// that those values compare and print as plain numbers.
#define FIELD(f)                                                                                   \
  TField {                                                                                         \
#f, [](const TLayer &l) { return QVariant::fromValue(l.f); }                                   \
  }

// Snapshot follows this order and the round-trip test indexes both its lists and this table with
// the same i. A field left out here can be lost by the editor without a test failing.
const TField Fields[] = {
    FIELD(LayerName),
    {"LayerType", [](const TLayer &l) { return QVariant(int(l.LayerType)); }},
    FIELD(mmThickness),
    FIELD(lambda),
    FIELD(Resistance),
    FIELD(VpResV),
    FIELD(VpResT),
    FIELD(Density),
    FIELD(SpecificHeatCapacity),
    FIELD(VentedCavityOpening),
    FIELD(MoistSensAndPatCode),
    FIELD(Pattern),
    FIELD(SecondPattern),
    FIELD(mmSecondPatternThickness),
    FIELD(TLayer_AustralianProductCB),
    FIELD(TLayer_InwardThermalResistance),
    FIELD(TLayer_OutwardThermalResistance),
    FIELD(TLayer_AuzInsulationTypez),
    FIELD(TLayer_AuzInsulationDecreasePercent),
    FIELD(TLayer_ProdIDz),
    FIELD(TLayer_RequisiteProdID),
    FIELD(TLayer_SourceStr),
    FIELD(TLayer_SourceIDs),
    FIELD(BridgeType),
    FIELD(BridgeName),
    FIELD(BridgeLambda),
    FIELD(BridgeThResT),
    FIELD(zBridgeWidth),
    FIELD(zNonBridgeWidth),
    FIELD(zNonBridgeHeight),
    FIELD(TLayer_UseUserDefinedThermalBridgeProportion),
    FIELD(TLayer_UserDefinedThermalBridgeProportion),
    FIELD(TLayer_StandardThermalBridgestr),
    {"BridgeThicknessFlag", [](const TLayer &l) { return QVariant(int(l.BridgeThicknessFlag)); }},
    FIELD(BridgeThickness),
    FIELD(Angle),
    FIELD(LayerHasSecondBridge),
    FIELD(SecondBridgeName),
    FIELD(SecondBridgeWidth),
    FIELD(SecondBridgeLambda),
    FIELD(SecondBridgeThResT),
    FIELD(TLayer_MechanicalFastenerCorrectionDescription),
    FIELD(TLayer_Alpha),
    FIELD(TLayer_FastenerTC),
    FIELD(TLayer_Fastenerpm),
    FIELD(TLayer_mmsquFastenersxArea),
    FIELD(TLayer_FastenersRecess),
    FIELD(TLayer_UsePointThermalTransmittancez),
    FIELD(AirGapDeltaU),
};

#undef FIELD

// Copies the values out of the layer, so a list taken before the dialog runs stays as it was when
// GetControls later writes into the same layer.
QList<QVariant> Snapshot(const TLayer &l) {
  QList<QVariant> out;
  for (const TField &f : Fields)
    out << f.Get(l);
  return out;
}

// A layer whose every number carries more digits than its box shows.
std::unique_ptr<TLayer> DetailedLayer(LayerTypes type, double mm) {
  TLayerParams p;
  p.NewName = "Layer with digits";
  p.NewLayerType = type;
  p.NewThickness = mm;
  // Conductivity and resistance don't match the thickness: 0.10254321 m / 0.0223456789 is about
  // 4.58895, not 4.5876543. An editor that recalculated the resistance on the way through would
  // therefore be caught.
  p.Newlambda = 0.0223456789;
  p.NewResistance = 4.5876543;
  p.NewVpResV = 123.456789;
  p.NewVpResT = 12.3456789;
  p.NewDensity = 32.123456;
  // The sign carries the insulation check box and the 3 is the code itself; both have to come
  // back.
  p.NewMoistSens = -3; // insulation
  p.NewBridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  auto l = std::make_unique<TLayer>(p);
  l->SpecificHeatCapacity = 1030.456;
  l->VentedCavityOpening = 777;
  l->Pattern = 2;
  l->SecondPattern = 7;
  l->mmSecondPatternThickness = 12;
  // With this on, closing can ask for a decrease percentage or for "in" and "out" resistances. The
  // non-zero values below keep those checks quiet, since a prompt fails the round-trip test.
  l->TLayer_AustralianProductCB = true;
  l->TLayer_InwardThermalResistance = 2.3456789;
  l->TLayer_OutwardThermalResistance = 2.4567891;
  l->TLayer_AuzInsulationTypez = "Brantholm";
  l->TLayer_AuzInsulationDecreasePercent = 0.3912345;
  l->TLayer_ProdIDz = 4321;
  l->TLayer_RequisiteProdID = 99;
  l->TLayer_SourceStr = "Maker's data sheet";
  l->TLayer_SourceIDs = "1-4";
  // The tests here add no such row to the user's list, so the text has to come back without
  // relying on a matching row in the combo box.
  l->TLayer_StandardThermalBridgestr = "A row of another user's list|Timber|0.13|0.125|1";
  l->Angle = 45;
  // Needed because TLayer_Alpha is set below: a fastener correction with a blank description is
  // refused on closing.
  l->TLayer_MechanicalFastenerCorrectionDescription = "Wall ties";
  l->TLayer_Alpha = 0.84321;
  l->TLayer_FastenerTC = 0.0173456;
  l->TLayer_Fastenerpm = 4.12345;
  l->TLayer_mmsquFastenersxArea = 12.566371;
  l->TLayer_FastenersRecess = 2.0456;
  l->AirGapDeltaU = 0.04; // the levels hold exact values only
  return l;
}

// Adds the open-and-OK step to the common dialog fixture. Each call builds its own dialog, so
// nothing typed or remembered for one layer reaches the next.
class LayerEditorFirstUse : public DialogTest {
protected:
  // Opens the editor on the layer as the card does and presses OK without touching anything.
  bool OpenAndPressOK(TLayer &layer) {
    TzEditMaterial dlg;
    dlg.FillControls(&layer);
    // exec() blocks in its own event loop, so the click has to be arranged before it is called.
    uidlgtest::WhenModal<TzEditMaterial>(
        [](TzEditMaterial &d) { QTest::mouseClick(d.OKBT, Qt::LeftButton); });
    if (dlg.exec() != QDialog::Accepted)
      return false;
    // Reached only after OK. It writes into the layer the dialog was filled from, so the caller
    // needs its snapshot before this call.
    dlg.GetControls(&layer);
    return true;
  }
};

TEST_F(LayerEditorFirstUse, AnUntouchedOKGivesEveryFieldBack) {
  struct Case {
    const char *What;
    std::function<std::unique_ptr<TLayer>()> Make;
  } cases[] = {
      {"one-dimensional bridge with a second bridge, bridge thickness fixed",
       [] {
         auto l = DetailedLayer(id_Normal, 102.54321);
         l->BridgeType = 1;
         l->BridgeName = "Softwood studs";
         l->BridgeLambda = 0.1312345;
         // With the second bridge of 19.96 the widths total 561.96 + 38.04 + 19.96 = 619.96, which
         // gives a proportion of about 0.0614.
         l->zBridgeWidth = 38.04;
         l->zNonBridgeWidth = 561.96;
         // Replaces the "follows the material" flag from DetailedLayer. At 140.04 the bridge is
         // thicker than the 102.54321 mm material, so taking one thickness for the other would
         // show.
         l->BridgeThicknessFlag = id_BridgeThicknessFixedAtValue;
         l->BridgeThickness = 140.04;
         // Millimetres become metres first: 0.14004 / 0.1312345 is about 1.0671.
         l->BridgeThResT = Over(l->BridgeThickness / 1000, l->BridgeLambda);
         l->LayerHasSecondBridge = true;
         l->SecondBridgeName = "Noggings";
         l->SecondBridgeWidth = 19.96;
         l->SecondBridgeLambda = 0.05123456;
         // Not a thickness over the conductivity: 0.14004 / 0.05123456 would be about 2.73, so a
         // recalculated value would not compare equal.
         l->SecondBridgeThResT = 0.987654321;
         // The proportion the widths give, as the editor shows it when it is not specified.
         l->TLayer_UserDefinedThermalBridgeProportion =
             l->zBridgeWidth / (l->zNonBridgeWidth + l->zBridgeWidth + l->SecondBridgeWidth);
         return l;
       }},
      {"two-dimensional bridge with a specified proportion, bridge follows the material",
       [] {
         auto l = DetailedLayer(id_Normal, 100.04);
         l->BridgeType = 2;
         l->BridgeName = "Mortar";
         l->BridgeLambda = 0.8812345;
         l->BridgeThResT = Over(l->mmThickness / 1000, l->BridgeLambda);
         l->BridgeThickness = l->mmThickness;
         l->zBridgeWidth = 10.04;
         l->zNonBridgeWidth = 440.04;
         l->zNonBridgeHeight = 215.04;
         l->TLayer_UseUserDefinedThermalBridgeProportion = true;
         // The widths alone would give 1 - (440.04 * 215.04) / (450.08 * 225.08), about 0.0659.
         // Recalculating from them would overwrite the specified 0.0671234567.
         l->TLayer_UserDefinedThermalBridgeProportion = 0.0671234567;
         return l;
       }},
      {"0.2 mm membrane (its thickness box shows \"-\")",
       [] {
         // A "-" can't be read back as a number, so the 0.2 has to come from the layer and not
         // from the box.
         auto l = DetailedLayer(id_Membrane, 0.2);
         l->VpResT = 0.1234567;
         return l;
       }},
      {"0.25 mm layer shown with one decimal", [] { return DetailedLayer(id_Normal, 0.25); }},
      {"composite layer", [] { return DetailedLayer(id_Composite, 25.05); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.What);
    std::unique_ptr<TLayer> layer = c.Make();
    // Has to be taken before the dialog runs, because the same layer is filled from and written
    // to.
    const QList<QVariant> before = Snapshot(*layer);
    // If the editor doesn't close with OK, the prompts it raised are printed, which names the
    // check that refused.
    ASSERT_TRUE(OpenAndPressOK(*layer)) << FPrompts.Texts().join(" / ").toStdString();
    const QList<QVariant> after = Snapshot(*layer);
    for (int i = 0; i < before.size(); ++i)
      EXPECT_EQ(after[i], before[i]) << Fields[i].Name << ": " << before[i].toString().toStdString()
                                     << " came back as " << after[i].toString().toStdString();
  }
  // The prompts are not cleared between cases, so this covers all five layers at once.
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << FPrompts.Texts().join(" / ").toStdString();
}

// The counterpart of the test above: keeping stored digits for untouched boxes must not swallow a
// real change. Density 32.123456 has to become 45, and the thickness has to be read although its
// box showed "-" when the dialog opened.
TEST_F(LayerEditorFirstUse, AnEditedBoxIsStillReadFromItsText) {
  std::unique_ptr<TLayer> layer = DetailedLayer(id_Membrane, 0.2);
  TzEditMaterial dlg;
  dlg.FillControls(layer.get());
  uidlgtest::WhenModal<TzEditMaterial>([](TzEditMaterial &d) {
    // setText emits textChanged but not textEdited, so the editor has to notice the change without
    // keystrokes.
    d.DensityEC->setText("45");
    d.NormalRB->click();           // the thickness box shows "-" ...
    d.ThicknessEC->setText("0.3"); // ... until the user types a thickness
    QTest::mouseClick(d.OKBT, Qt::LeftButton);
  });
  ASSERT_EQ(dlg.exec(), QDialog::Accepted);
  dlg.GetControls(layer.get());
  EXPECT_EQ(layer->Density, 45);
  EXPECT_DOUBLE_EQ(layer->mmThickness, 0.3);
  EXPECT_EQ(layer->LayerType, id_Normal);
}

// Every caption on every page keeps the width it asks for, and the dialog fits the screen the
// main window is laid out for: a wider dialog is cut at the screen's edge or squeezed by it.
TEST_F(LayerEditorFirstUse, EveryCaptionIsWholeAtTheDefaultSize) {
  // The combinations differ in which boxes and captions are on show, and so in how much room the
  // pages need.
  struct Case {
    const char *What;
    LayerTypes Type;
    int BridgeType;
    bool SecondBridge, Specified;
  } cases[] = {
      {"unbridged normal layer", id_Normal, 0, false, false},
      {"one-dimensional bridge", id_Normal, 1, false, false},
      {"one-dimensional bridge with a second bridge", id_Normal, 1, true, false},
      {"two-dimensional bridge", id_Normal, 2, false, false},
      {"specified proportion", id_Normal, 1, false, true},
      {"slightly vented cavity with a bridge", id_SlightlyVentedCavity6946_2007, 1, true, false},
      {"membrane", id_Membrane, 0, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.What);
    std::unique_ptr<TLayer> layer = DetailedLayer(c.Type, 100);
    layer->BridgeType = c.BridgeType;
    layer->LayerHasSecondBridge = c.SecondBridge;
    layer->TLayer_UseUserDefinedThermalBridgeProportion = c.Specified;
    TzEditMaterial dlg;
    dlg.FillControls(layer.get());
    dlg.show();
    // Sizes mean something only once the window is up and its layouts have run. The frame measured
    // below also belongs to the shown window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QCoreApplication::processEvents();
    EXPECT_LE(dlg.frameGeometry().width(), 1280);
    EXPECT_LE(dlg.frameGeometry().height(), 800);
    for (int page = 0; page < dlg.PageControl->count(); ++page) {
      // Widgets on a page that isn't current are not visible and would be skipped below, so each
      // page is brought to the front in turn.
      dlg.PageControl->setCurrentIndex(page);
      QCoreApplication::processEvents(); // the page's layout
      const QString tab = dlg.PageControl->tabText(page);
      for (QLabel *l : dlg.findChildren<QLabel *>()) {
        if (!l->isVisible() || l->text().isEmpty())
          continue;
        // A wrapping label may be narrower than its text, so what counts is whether it is tall
        // enough for the lines it needs at its present width.
        if (l->wordWrap())
          EXPECT_GE(l->height(), l->heightForWidth(l->width()))
              << tab.toStdString() << ": " << l->text().toStdString();
        else
          EXPECT_GE(l->width(), l->sizeHint().width())
              << tab.toStdString() << ": " << l->text().toStdString();
      }
      // The base class takes in push buttons, check boxes and radio buttons alike.
      for (QAbstractButton *b : dlg.findChildren<QAbstractButton *>())
        if (b->isVisible() && !b->text().isEmpty()) {
          EXPECT_GE(b->width(), b->sizeHint().width())
              << tab.toStdString() << ": " << b->text().toStdString();
        }
    }
    if (c.Type == id_Normal && c.BridgeType == 1 && c.SecondBridge) {
      const QString folder = qEnvironmentVariable("VUV_SCREENSHOT_DIR");
      // Pictures are written only when the environment variable names a folder; otherwise the loop
      // body doesn't run. Pages 0 and 1 become page1 and page2.
      for (int page = 0; page < 2 && !folder.isEmpty(); ++page) {
        dlg.PageControl->setCurrentIndex(page);
        dlg.grab().save(QDir(folder).filePath(QString("layer-editor-page%1.png").arg(page + 1)));
      }
    }
    // Closes the window that show() left open; the layer isn't written, as GetControls isn't
    // called here.
    dlg.reject();
  }
}

} // namespace
