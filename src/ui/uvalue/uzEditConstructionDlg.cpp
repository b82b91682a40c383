// The construction properties dialog: showing a construction, the rules that tie its controls
// together, and the standard phrases.

#include "uzEditConstructionDlg.h"

#include "common.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uLayer.h"
#include "uMaterialsObjects.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uResistances.h"
#include "uStandardBridgeLists.h"
#include "uUvalueSingle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTableWidget>
#include <algorithm>

namespace {

// Line break inside a phrase as UvalueNotesList holds it. The memo works with a plain line feed
// instead, so MemoText and PhraseText convert between the two.
const QString kNotesBreak = QStringLiteral("\r\n");

// Only these layer types are offered in the XPS, bridged and compressed layer lists filled by
// FillEligibleLayers.
bool IsEligibleLayer(const TLayer &l) {
  return l.LayerType == id_Normal || l.LayerType == id_Composite || l.LayerType == id_FixedVPRes;
}

// The first inner layer holding the role, without clearing it on later layers (showing must
// not change the construction).
int RoleLayerIndex(const TConstruction &c, int role) {
  // The first and last layers are skipped, so a construction with two layers or fewer gives -1.
  // The second compressed layer has a flag of its own; the other roles are compared with
  // SteelFrameAndRailLayerType.
  for (int i = 1; i <= c.LayerCount() - 2; ++i) {
    const TLayer *l = c.Layer(i);
    if (role == id_NewIsSecondCompressedLayer ? l->IsSecondCompressedLayer
                                              : l->SteelFrameAndRailLayerType == role)
      return i;
  }
  return -1;
}

// An exclusive group does not let its checked button be switched off, so exclusivity is lifted
// while the buttons are set. A null button leaves the whole group unchecked, which is how an
// unknown emissivity is shown.
void CheckOnly(QButtonGroup *group, QAbstractButton *button) {
  group->setExclusive(false);
  for (QAbstractButton *b : group->buttons())
    b->setChecked(b == button);
  group->setExclusive(true);
}

void ShowPlain(const QString &text) {
  PromptService().Show(TPromptKind::Plain, text, QString());
}

// The phrases file keeps one phrase a line, its line breaks written as "¬".
void SaveUvalueNotes() {
  QStringList lines;
  // The two-character break must be replaced before the lone line feed, or a carriage return would
  // be left in front of each mark. "a\r\nb" and "a\nb" both become "a¬b", one line in the file.
  for (const QString &s : UvalueNotesList.Items()) {
    QString line = s;
    line.replace(kNotesBreak, QString(QChar(0x00AC)));
    line.replace(QLatin1Char('\n'), QChar(0x00AC));
    lines.append(line);
  }
  int code = 0;
  QString text;
  const QString fileName = TQelFilenames::UserDefinedUvalueNotesFileName();
  if (!TMaterialsLoadAndSave::WriteTextLines(fileName, lines, code, text))
    PromptError(Format("Error %d saving %s: %s", code, QDir::toNativeSeparators(fileName), text));
}

QString MemoText(const QString &phrase) {
  QString s = phrase;
  s.replace(kNotesBreak, QStringLiteral("\n"));
  return s;
}

// Existing breaks are first reduced to line feeds, so that none is expanded twice: "a\r\nb" goes
// to "a\nb" and back to "a\r\nb", not to "a\r\r\nb".
QString PhraseText(const QString &memo) {
  QString s = memo;
  s.replace(kNotesBreak, QStringLiteral("\n"));
  s.replace(QLatin1Char('\n'), kNotesBreak);
  return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Boxes and lists

void TzEditConstructionDlg::SetShown(QWidget *w, bool shown) {
  // The label and unit that belong to a box follow its visibility. A box without an entry in
  // FLabels or FUnits yields null and is shown or hidden alone.
  w->setVisible(shown);
  if (QLabel *label = FLabels.value(w))
    label->setVisible(shown);
  if (QLabel *unit = FUnits.value(w))
    unit->setVisible(shown);
}

// Remembers the unrounded value next to the text it was shown as, so that BoxValue can give it
// back. The pair is stored before setText, so it is already in place for code that reacts to the
// text change.
void TzEditConstructionDlg::FillNumber(QLineEdit *box, const char *pattern, double value) {
  const QString text = Format(QString::fromLatin1(pattern), value);
  FFilled.insert(box, {text, value});
  box->setText(text);
}

// Returns the full value behind a box as long as its text is still the one FillNumber wrote. With
// "%0.3f", 0.12345 is shown as 0.123 and read back as 0.12345; once the text is 0.124, that text
// is parsed instead. Opening and accepting the dialog therefore does not round untouched numbers.
double TzEditConstructionDlg::BoxValue(const QLineEdit *box) const {
  const auto it = FFilled.constFind(box);
  if (it != FFilled.cend() && it->first == box->text())
    return it->second;
  return ValFloat(box->text().trimmed());
}

int TzEditConstructionDlg::ChosenElement() const {
  // No selection is reported as element 0.
  return ElementTypeCB->currentIndex() < 0 ? 0 : ElementTypeCB->currentData().toInt();
}

void TzEditConstructionDlg::ChooseElement(int Element) {
  // An element missing from the list makes findData return -1, which clears the selection.
  ElementTypeCB->setCurrentIndex(ElementTypeCB->findData(Element));
}

void TzEditConstructionDlg::FillMechanicalFastenerList() {
  // Entry 0 is not an editable correction, so the edit button needs an index above 0. The refill
  // does not keep the previous selection; callers put it back themselves.
  FillMechFastCorrCombo(MechanicalFastenerCorrectionCB, QString());
  EditMechCorrBT->setEnabled(MechanicalFastenerCorrectionCB->currentIndex() > 0);
}

void TzEditConstructionDlg::FillPhrases() {
  // Signals are blocked so that clearing and refilling the list is not taken for the user choosing
  // a phrase. The item text is flattened to one line for display, while the item data keeps the
  // phrase unchanged for StandardPhraseChosen and EditPhraseClick.
  const QSignalBlocker blocker(StandardUvaluePhrasesCB);
  StandardUvaluePhrasesCB->clear();
  for (const QString &phrase : UvalueNotesList.Items()) {
    QString shown = phrase;
    shown.replace(kNotesBreak, QStringLiteral(" "));
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    StandardUvaluePhrasesCB->addItem(shown, phrase);
  }
  StandardUvaluePhrasesCB->setCurrentIndex(-1);
}

void TzEditConstructionDlg::FillSurfaceResistances() {
  // Shows the construction's own resistances, in contrast to CalcSurfacesResistances, which shows
  // the table defaults for the chosen element.
  const TConstruction &c = *Construction;
  FillNumber(InternalSurfaceResistanceEC, "%0.3f", c.getInternalSurfaceResistance(id_Outwardz));
  FillNumber(InwardInternalSurfaceResistanceEC, "%0.3f",
             c.getInternalSurfaceResistance(id_Inwardz));
  FillNumber(ExternalSurfaceResistanceEC, "%0.3f", c.zgetExternalSurfaceResistance(id_Outwardz));
  FillNumber(InwardExternalSurfaceResistanceEC, "%0.3f",
             c.zgetExternalSurfaceResistance(id_Inwardz));
}

void TzEditConstructionDlg::FillEligibleLayers() {
  const TConstruction &c = *Construction;
  // Every entry stores the layer's index in the construction, which LayerOfItem turns back into a
  // layer. The lists must be refilled when layers are added, removed or moved, or the indices
  // point to other layers.
  XPSLayerCB->clear();
  for (QComboBox *list : {LightSteelFrameCB, LayerBridgedByRailCB, SecondCompressedLayerCB})
    list->clear();
  LightSteelFrameCB->addItem(QStringLiteral("~None"), -1);
  for (int i = 1; i <= c.LayerCount() - 2; ++i) {
    const TLayer *l = c.Layer(i);
    if (!IsEligibleLayer(*l))
      continue;
    auto *item = new QListWidgetItem(l->LayerName, XPSLayerCB);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(l->IsXPSLayer ? Qt::Checked : Qt::Unchecked);
    item->setData(Qt::UserRole, i);
    // A layer already bridged by mechanical fasteners is left out of this list only; the other
    // lists still offer it.
    if (!l->isBridgedByMechanicalFasteners())
      LightSteelFrameCB->addItem(l->LayerName, i);
    LayerBridgedByRailCB->addItem(l->LayerName, i);
    SecondCompressedLayerCB->addItem(l->LayerName, i);
  }
  // RoleLayerIndex gives -1 when no layer has the role. In LightSteelFrameCB that matches the data
  // of "~None" and selects it; the other two lists have no such entry, so findData returns -1 and
  // they show no selection.
  auto select = [&c](QComboBox *list, int role) {
    list->setCurrentIndex(list->findData(RoleLayerIndex(c, role)));
  };
  select(LightSteelFrameCB, id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners);
  select(LayerBridgedByRailCB, id_BridgedByRail);
  select(SecondCompressedLayerCB, id_NewIsSecondCompressedLayer);
}

// Null stands for no selection, for "~None" with its -1, and for an index the construction no
// longer has, so callers must test the result.
TLayer *TzEditConstructionDlg::LayerOfItem(const QComboBox *list) const {
  if (list->currentIndex() < 0)
    return nullptr;
  const int i = list->currentData().toInt();
  return i >= 0 && i < Construction->LayerCount() ? Construction->Layer(i) : nullptr;
}

void TzEditConstructionDlg::SetGroupCaptions() {
  // The first layer is the inside surface of a floor.
  const bool firstIsInside = ElementIsFloor(ChosenElement());
  ExternalSurfaceGB->setTitle(firstIsInside ? QStringLiteral("Internal Surface")
                                            : QStringLiteral("External Surface"));
  InternalSurfaceGB->setTitle(firstIsInside ? QStringLiteral("External Surface")
                                            : QStringLiteral("Internal Surface"));
  // The same group serves P312 brackets and ordinary fasteners, so its title follows the P312 box.
  MechanicalFastenersGB->setTitle(isSCI_P312CB->isChecked()
                                      ? QStringLiteral("Brackets")
                                      : QStringLiteral("Mechanical fasteners"));
}

// ---------------------------------------------------------------------------------------------
// Showing

void TzEditConstructionDlg::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // A spontaneous show, such as restoring the minimised dialog, must not run FormShow again, as
  // that would overwrite the user's edits with the construction's values.
  if (event->spontaneous())
    return;
  Contain(QStringLiteral("FormShow"), [this] { FormShow(); });
  // The first size fits what this construction shows, not every optional group.
  adjustSize();
}

void TzEditConstructionDlg::FormShow() {
  FillPhrases();
  if (!Construction)
    return;
  // Copies the construction into the controls without changing it. The order matters: handlers run
  // here fill in defaults of their own, so the layers and element come before the final surface
  // resistances, and the steel frame rules run last. FromTheBack is true for the whole time and
  // returns to its former value on every exit.
  const TConstruction &c = *Construction;
  const QScopedValueRollback<bool> guard(FromTheBack, true);

  const bool inOut = RegionUsesInwardOutward(c.ConstructionProjectRegion);
  SetShown(InwardInternalSurfaceResistanceEC, inOut);
  SetShown(InwardExternalSurfaceResistanceEC, inOut);
  FillNumber(RoofPitchEC, "%0.1f", c.RoofPitch);
  ChooseElement(c.ConstructionElement);
  LoftHatchInsulationCB->setCurrentIndex(LoftHatchInsulationCB->findData(c.LoftHatchInsulation));
  // A stored roof construction that is not in the list falls back to the first entry.
  const int roof = RoofConstructionCB->findData(int(c.RoofConstruction));
  RoofConstructionCB->setCurrentIndex(roof < 0 ? 0 : roof);

  WindpostsCB->setChecked(c.HasWindpost);
  FillNumber(WindpostLengthMeterEC, "%0.3f", c.WindpostLengthMeter);
  FillNumber(WindpostAreaEC, "%0.3f", c.WindpostArea);
  FillNumber(WindpostPsiEC, "%0.3f", c.WindpostPsiz);

  CheckOnly(FExternalEmissivityGroup, c.ExternalEmis == HighEmmissivity  ? ExternalHighEmissivityRB
                                      : c.ExternalEmis == LowEmmissivity ? ExternalLowEmissivityRB
                                                                         : nullptr);
  CheckOnly(FInternalEmissivityGroup, c.InternalEmis == HighEmmissivity  ? InternalHighEmissivityRB
                                      : c.InternalEmis == LowEmmissivity ? InternalLowEmissivityRB
                                                                         : nullptr);
  FillSurfaceResistances();

  {
    // The choice is shown with signals blocked, so selecting it does not load the entry's numbers;
    // the construction's own fastener values are filled in below. An index outside the list is
    // shown as entry 0.
    const QSignalBlocker blocker(MechanicalFastenerCorrectionCB);
    const int entry = c.zMechanicalFastenerCorrectionCBIndex;
    MechanicalFastenerCorrectionCB->setCurrentIndex(
        entry >= 0 && entry < MechanicalFastenerCorrectionCB->count() ? entry : 0);
  }
  EditMechCorrBT->setEnabled(MechanicalFastenerCorrectionCB->currentIndex() > 0);
  FillNumber(AlphaEC, "%0.1f", c.Alpha);
  FillNumber(FastenerpmEC, "%0.2f", c.Fastenerpm);
  FillNumber(FastenerTCEC, "%0.4f", c.FastenerTC);
  FillNumber(FastenersxAreaEC, "%0.3f", c.mmsquFastenersxArea);
  FillNumber(RecessEC, "%0.1f", c.FastenersRecess);
  UsePointThermalTransmittanceCB->setChecked(c.UsePointThermalTransmittance);
  UsePointThermalTransmittanceClick();

  FillNumber(A_InternalEC, "%0.2f", c.A_Internal);
  FillNumber(VentilationRateEC, "%0.2f", c.VentilationRate);
  FillNumber(VolumeOfUnheatedSpaceEC, "%0.2f", c.VolumeOfUnheatedSpace);
  FillNumber(A_ExternalzEC, "%0.2f", c.A_Externalz);
  // The box states the opposite of the stored flag.
  UsePre2007MethodCB->setChecked(!c.Use6946Post2007);
  // Every row of the grid is written, including those beyond the stored list, so values of a
  // construction shown earlier do not remain. Zero and negative numbers appear as blank cells.
  for (int r = 0; r < ExternalElementsSG->rowCount(); ++r) {
    const QString line = r < c.ExternalElements.size() ? c.ExternalElements.at(r) : QString();
    for (int f = 1; f <= 2; ++f) {
      const double v = GetFieldAsFloat(line, QLatin1Char('|'), f);
      ExternalElementsSG->item(r, f)->setText(v > 0 ? FloatToStr(v) : QString());
    }
  }

  CheckOnly(FFlangeGroup, c.ConstructionSteelFlangeWidth == id_SteelFlangNotLessThan50mm
                              ? Flange50mmRB
                              : Flange80mmRB);
  CheckOnly(FSteelFrameGroup,
            c.ConstructionSteelFrameType == id_ColdOrHybridSteelFrame ? ColdHybridSteelFrameRB
            : c.ConstructionSteelFrameType == id_WarmSteelFrame       ? WarmSteelFrameRB
                                                                      : NotSteelFrameRB);
  FillNumber(StudSpacingEC, "%0.1f", c.mmConstructionSteelStudSpacing);
  FillNumber(StudDepthEC, "%0.1f", c.mmConstructionSteelStudDepth);

  isSCI_P312CB->setChecked(c.isSCI_P312);
  FillNumber(RailSpacingEC, "%0.1f", c.P312_mm_RailSpacing_s);
  FillNumber(RailWidthEC, "%0.1f", c.P312_mm_RailWidth_w);
  FillNumber(RailDepthEC, "%0.1f", c.P312_mm_RailDepth_d);
  isInsulationCompressedCB->setChecked(c.isInsulationCompressed);
  FillNumber(SheetProfileWidthEC, "%0.1f", c.P312_mm_Dp_WidthOfProfile);
  FillNumber(SheetProfileDepthEC, "%0.1f", c.P312_mm_Dp_DepthOfProfile);
  FillNumber(SheetProfileCentresEC, "%0.1f", c.P312_mm_Dr_DistanceBetweenRibs);

  // Needed before the steel frame and P312 rules run, and only after the construction's layers are
  // known.
  FillEligibleLayers();
  ElementChange();
  P312Panel->setVisible(isSCI_P312CB->isChecked());
  CompressedPanel->setVisible(isInsulationCompressedCB->isChecked());

  InvertedFlatRoofCB->setChecked(c.isInvertedRoof);
  FillNumber(InvertedRoof_fxEC, "%0.3f", c.InvertedRoof_fx);
  FillNumber(InvertedRoof_pEC, "%0.3f", c.InvertedRoof_p);
  InvertedFlatRoofCB->setVisible(c.ConstructionElement == id_UFlatRoof);
  // isHidden looks only at the box's own state, whereas isVisible would also be false while a
  // parent is not shown. A ticked box that does not apply to the element thus hides its group.
  InvertedRoofGB->setVisible(!InvertedFlatRoofCB->isHidden() && InvertedFlatRoofCB->isChecked());

  RainscreenCladdingCB->setChecked(c.isRainscreenCladding);
  RainscreenCladdingGB->setVisible(!RainscreenCladdingCB->isHidden() &&
                                   RainscreenCladdingCB->isChecked());
  // An out-of-range system is brought to the nearest entry: -1 becomes 0 and 5 becomes 2.
  RainAndBrackectSystem1CB->setCurrentIndex(std::clamp(int(c.RainAndBrackectSystem1), 0, 2));
  RainAndBrackectSystem2CB->setCurrentIndex(std::clamp(int(c.RainAndBrackectSystem2), 0, 2));
  RainAndBrackectDescription1EC->setText(c.RainAndBrackectDescription1);
  RainAndBrackectDescription2EC->setText(c.RainAndBrackectDescription2);
  FillNumber(RainscreenCladding_XorL_1EC, "%0.3f", c.RainscreenCladding_XorL_1);
  FillNumber(RainscreenCladding_NorA_1EC, "%0.3f", c.RainscreenCladding_NorA_1);
  FillNumber(RainscreenCladding_Psi_1EC, "%0.3f", c.RainscreenCladding_Psi_1);
  FillNumber(RainscreenCladding_XorL_2EC, "%0.3f", c.RainscreenCladding_XorL_2);
  FillNumber(RainscreenCladding_NorA_2EC, "%0.3f", c.RainscreenCladding_NorA_2);
  FillNumber(RainscreenCladding_Psi_2EC, "%0.3f", c.RainscreenCladding_Psi_2);
  // These set the labels, units and visible rows from the combo indexes, so they must follow the
  // two setCurrentIndex calls above.
  RainAndBracketSystemChange(1);
  RainAndBracketSystemChange(2);
  SetGroupCaptions();

  // Stored notes use "|" as their line break, which the memo needs as a line feed.
  QString notes = c.UvalueReportNotes;
  notes.replace(QLatin1Char('|'), QLatin1Char('\n'));
  UvalueReportNotesMemo->setPlainText(notes);
  ConstructionDescriptionCB->setCurrentText(c.ConstructionDescription);
  // Showing the element filled the default surfaces; the construction's own values win.
  FillSurfaceResistances();
  // With a steel frame or P312 this replaces the stored alpha in the box by the fixed one;
  // otherwise the alpha filled in above stays. If both a frame and P312 are stored, the frame wins
  // and P312 is unticked.
  SteelFrameTypeClick();
  SetGroupCaptions();
}

// ---------------------------------------------------------------------------------------------
// Change handlers

void TzEditConstructionDlg::ElementChange() {
  // Shows only the options that apply to the chosen element and then loads its default surface
  // resistances.
  const int e = ChosenElement();
  WindpostsCB->setVisible(e == id_UWall);
  // Leaving the wall element removes the windpost tick itself. The inverted roof and rainscreen
  // boxes below are only hidden and keep their ticks, which reappear when a fitting element is
  // chosen again.
  if (e != id_UWall)
    WindpostsCB->setChecked(false);
  WindpostsGB->setVisible(!WindpostsCB->isHidden() && WindpostsCB->isChecked());
  RoofConstructionCB->setVisible(e == id_BRE443PitchedRoofInsulationAtCeilingz);
  RoofConstructionST->setVisible(e == id_BRE443PitchedRoofInsulationAtCeilingz);
  const bool hatch = e == id_UPitchedRoofz || e == id_BRE443PitchedRoofInsulationAtCeilingz;
  LoftHatchInsulationCB->setVisible(hatch);
  LoftHatchInsulationST->setVisible(hatch);
  InvertedFlatRoofCB->setVisible(e == id_UFlatRoof);
  InvertedRoofGB->setVisible(!InvertedFlatRoofCB->isHidden() && InvertedFlatRoofCB->isChecked());
  RainscreenCladdingCB->setVisible(e == id_UWall || e == id_UFloor);
  RainscreenCladdingGB->setVisible(!RainscreenCladdingCB->isHidden() &&
                                   RainscreenCladdingCB->isChecked());
  SetShown(RoofPitchEC, ElementIsPitchedRoof(e));
  ExternalSurfaceGB->show();
  InternalSurfaceGB->show();
  // This overwrites the resistance boxes, including values typed by the user, each time the
  // element changes.
  CalcSurfacesResistances();
  SetGroupCaptions();
}

void TzEditConstructionDlg::CalcSurfacesResistances() {
  if (!Construction)
    return;
  // The tables are indexed by region set, element class and emissivity. Inside and outside values
  // are looked up first and then sent to the right boxes: for a floor the inside value goes to
  // ExternalSurfaceResistanceEC and the outside one to InternalSurfaceResistanceEC, for other
  // elements the other way round.
  const int e = ChosenElement();
  const int set = RegionSurfaceResistanceSet(Construction->ConstructionProjectRegion);
  const int cls = SurfaceResistanceClass(e);
  const bool firstIsInside = ElementIsFloor(e);
  // The External controls hold the first layer, the inside surface of a floor.
  QRadioButton *insideHigh = firstIsInside ? ExternalHighEmissivityRB : InternalHighEmissivityRB;
  QRadioButton *outsideHigh = firstIsInside ? InternalHighEmissivityRB : ExternalHighEmissivityRB;
  QLineEdit *insideBox = firstIsInside ? ExternalSurfaceResistanceEC : InternalSurfaceResistanceEC;
  QLineEdit *insideInward =
      firstIsInside ? InwardExternalSurfaceResistanceEC : InwardInternalSurfaceResistanceEC;
  QLineEdit *outsideBox = firstIsInside ? InternalSurfaceResistanceEC : ExternalSurfaceResistanceEC;
  QLineEdit *outsideInward =
      firstIsInside ? InwardInternalSurfaceResistanceEC : InwardExternalSurfaceResistanceEC;
  // A pair with neither button on counts as low emissivity.
  const int insideEm = insideHigh->isChecked() ? HighEmmissivity : LowEmmissivity;
  const int outsideEm = outsideHigh->isChecked() ? HighEmmissivity : LowEmmissivity;
  const double rsi = IntSurfaceResistances[set][cls][insideEm];
  const double rsiInward = IntSurfaceResistancesInward[set][cls][insideEm];
  double rse = ExtSurfaceResistances[set][cls][outsideEm];
  double rseInward = ExtSurfaceResistancesInward[set][cls][outsideEm];
  // Beyond a well-ventilated cavity the outer surface sees still air, as the inner one does.
  if (Construction->getWellVentedCavityLayer()) {
    rse = rsi;
    rseInward = rsiInward;
  }
  // Written with setText and not FillNumber, so BoxValue parses the three decimals shown unless
  // the text equals what FillNumber last put in that box.
  insideBox->setText(Format("%0.3f", rsi));
  insideInward->setText(Format("%0.3f", rsiInward));
  outsideBox->setText(Format("%0.3f", rse));
  outsideInward->setText(Format("%0.3f", rseInward));
}

void TzEditConstructionDlg::SteelFrameTypeClick() {
  // A steel frame and P312 exclude each other, and this method and isSCI_P312Click call one
  // another to keep it so. The P312 box is unticked before the call below, so that call takes the
  // branch that does not come back here.
  const bool cold = ColdHybridSteelFrameRB->isChecked();
  const bool warm = WarmSteelFrameRB->isChecked();
  if ((cold || warm) && isSCI_P312CB->isChecked()) {
    isSCI_P312CB->setChecked(false);
    isSCI_P312Click();
  }
  SetShown(StudSpacingEC, cold);
  SetShown(StudDepthEC, cold);
  FlangeWidthGB->setVisible(cold);
  // Must come after the P312 switch above, which sets alpha to 0. A warm frame gives 0.8, a cold
  // or hybrid one or P312 gives 1.6, and with none of them the text is left as it is.
  if (warm)
    AlphaEC->setText(QStringLiteral("0.8"));
  else if (cold || isSCI_P312CB->isChecked())
    AlphaEC->setText(QStringLiteral("1.6"));
  // Alpha is free only without a frame, P312 or point transmittance.
  UsePointThermalTransmittanceClick();
}

void TzEditConstructionDlg::isSCI_P312Click() {
  if (isSCI_P312CB->isChecked()) {
    MechanicalFastenersGB->setTitle(QStringLiteral("Brackets"));
    LightSteelFrameST->setText(QStringLiteral("Layer bridged by brackets"));
    // Choosing "no frame" first makes cold and warm false in SteelFrameTypeClick, so it hides the
    // stud boxes and does not untick P312 again.
    NotSteelFrameRB->setChecked(true);
    SteelFrameTypeClick();
    AlphaEC->setEnabled(false);
    AlphaEC->setText(QStringLiteral("1.6"));
    P312Panel->show();
  } else {
    MechanicalFastenersGB->setTitle(QStringLiteral("Mechanical fasteners"));
    LightSteelFrameST->setText(QStringLiteral("Layer bridged by mechanical fasteners"));
    // This is provisional: UsePointThermalTransmittanceClick at the end decides whether alpha can
    // be edited, taking the frame and the point option into account.
    AlphaEC->setEnabled(true);
    AlphaEC->setText(QStringLiteral("0"));
    P312Panel->hide();
  }
  UsePointThermalTransmittanceClick();
}

void TzEditConstructionDlg::UsePointThermalTransmittanceClick() {
  // Sets the caption, unit and enabled state of the fastener boxes from the point, P312 and frame
  // buttons together. The handlers that change one of these end by calling it, so the result does
  // not depend on which was clicked last.
  const bool point = UsePointThermalTransmittanceCB->isChecked();
  const bool p312 = isSCI_P312CB->isChecked();
  if (point) {
    FastenerTCST->setText(QStringLiteral("Point thermal transmittance"));
    FastenerTCSTU->setText(QStringLiteral("W/K"));
  } else {
    FastenerTCST->setText(p312 ? QStringLiteral("Bracket lambda")
                               : QStringLiteral("Fastener lambda"));
    FastenerTCSTU->setText(QStringLiteral("W/mK"));
  }
  // A steel frame fixes alpha as well (0.8 warm, 1.6 cold).
  AlphaEC->setEnabled(!point && !p312 && !ColdHybridSteelFrameRB->isChecked() &&
                      !WarmSteelFrameRB->isChecked());
  // With a point transmittance the area and recess are disabled, but their texts are kept.
  FastenersxAreaEC->setEnabled(!point);
  RecessEC->setEnabled(!point);
}

void TzEditConstructionDlg::MechanicalFastenerChosen(int Index) {
  // Index 0 or lower uses a default entry, so the boxes are reset to its values and do not keep
  // the previous correction's.
  const TMechFastCorrEntry entry =
      Index > 0 ? ReadMechFastCorrEntry(MechanicalFastenerCorrectionCB->itemData(Index).toString())
                : TMechFastCorrEntry();
  AlphaEC->setText(entry.Alpha);
  FastenerTCEC->setText(entry.FastenerTC);
  FastenerpmEC->setText(entry.Fastenerpm);
  FastenersxAreaEC->setText(entry.xArea);
  RecessEC->setText(entry.Recess);
  UsePointThermalTransmittanceCB->setChecked(entry.UsePoint);
  UsePointThermalTransmittanceClick();
  EditMechCorrBT->setEnabled(Index > 0);
}

void TzEditConstructionDlg::NewMechCorrClick() {
  QString entry;
  // The index is taken before the list is rebuilt and put back afterwards, so the selection
  // returns to the same position; the new entry is not selected.
  const int selected = MechanicalFastenerCorrectionCB->currentIndex();
  if (!NewMechFastCorr(entry))
    return;
  FillMechanicalFastenerList();
  MechanicalFastenerCorrectionCB->setCurrentIndex(selected);
}

void TzEditConstructionDlg::EditMechCorrClick() {
  const int selected = MechanicalFastenerCorrectionCB->currentIndex();
  if (selected <= 0)
    return;
  // The entry's text is copied out of the combo before the refill replaces its items.
  const QString chosen = MechanicalFastenerCorrectionCB->itemData(selected).toString();
  QString entry;
  if (!EditMechFastCorr(&chosen, entry))
    return;
  FillMechanicalFastenerList();
  MechanicalFastenerCorrectionCB->setCurrentIndex(selected);
}

void TzEditConstructionDlg::RainAndBracketSystemChange(int System) {
  // System is 1 or 2 and becomes the first array index, 0 or 1; other values are not checked and
  // must not be passed.
  const int s = System - 1;
  const int kind = (s == 0 ? RainAndBrackectSystem1CB : RainAndBrackectSystem2CB)->currentIndex();
  // Each row holds the symbol and unit of one input. A bracket system uses two rows, X in W/K and
  // n per m², and a rail system uses three: L, A and ψ. With any other kind all three are hidden
  // and keep their former texts.
  static const char *const bracket[3][2] = {{"X", "W/K"}, {"n", "No./m² "}, {"", ""}};
  static const char *const rail[3][2] = {{"L", "m"}, {"A", "m²"}, {"ψ", "W/m.K"}};
  for (int v = 0; v < 3; ++v) {
    const bool shown = kind == id_RailType || (kind == id_BracketType && v < 2);
    FRainLabels[s][v]->setVisible(shown);
    FRainBoxes[s][v]->setVisible(shown);
    FRainUnits[s][v]->setVisible(shown);
    if (kind == id_BracketType || kind == id_RailType) {
      const char *const *texts = kind == id_BracketType ? bracket[v] : rail[v];
      // The texts contain characters outside ASCII, such as ² and ψ, and are decoded as UTF-8.
      FRainLabels[s][v]->setText(QString::fromUtf8(texts[0]));
      FRainUnits[s][v]->setText(QString::fromUtf8(texts[1]));
    }
  }
}

void TzEditConstructionDlg::StandardPhraseChosen(int Index) {
  // -1 arrives when the selection is cleared, and must not empty the notes.
  if (Index < 0)
    return;
  const QString phrase = MemoText(StandardUvaluePhrasesCB->itemData(Index).toString());
  const QString memo = UvalueReportNotesMemo->toPlainText();
  // An empty memo takes the phrase without a question. Otherwise "Yes" appends it after a blank
  // line, and any other answer replaces the text.
  if (!memo.isEmpty() &&
      PromptQuestion(QStringLiteral("Do you want to add this phrase to the existing text? Press "
                                    "\"No\" to replace the existing text."),
                     pbYes | pbNo, pbYes) == pbYes)
    UvalueReportNotesMemo->setPlainText(memo + QStringLiteral("\n\n") + phrase);
  else
    UvalueReportNotesMemo->setPlainText(phrase);
}

void TzEditConstructionDlg::NewPhraseClick() {
  TStandardPhraseDlg dlg(this);
  if (dlg.exec() != QDialog::Accepted)
    return;
  const QString text = dlg.PhraseMemo->toPlainText();
  // A phrase of nothing but white space is not stored.
  if (text.trimmed().isEmpty())
    return;
  UvalueNotesList.Add(PhraseText(text));
  // The list is the user's: it must outlive the run.
  SaveUvalueNotes();
  FillPhrases();
}

void TzEditConstructionDlg::EditPhraseClick() {
  const int index = StandardUvaluePhrasesCB->currentIndex();
  if (index < 0) {
    ShowPlain(QStringLiteral("Select a phrase to edit."));
    return;
  }
  // The unconverted phrase is kept for the comparison below; the memo's version has other line
  // breaks and would not match the list's entry.
  const QString old = StandardUvaluePhrasesCB->itemData(index).toString();
  TStandardPhraseDlg dlg(this);
  dlg.PhraseMemo->setPlainText(MemoText(old));
  if (dlg.exec() != QDialog::Accepted)
    return;
  // The list is rebuilt from a copy taken before it is cleared. The edited phrase is left out and
  // added again at the end: editing A in A, B, C gives B, C, then the new text.
  const QStringList kept = UvalueNotesList.Items();
  UvalueNotesList.Clear();
  bool removed = false;
  for (const QString &s : kept) {
    // Only the first equal phrase is dropped, so a duplicate of it survives the edit.
    if (!removed && s == old) {
      removed = true;
      continue;
    }
    UvalueNotesList.Add(s);
  }
  const QString text = dlg.PhraseMemo->toPlainText();
  // Emptying the text in the dialog deletes the phrase, as it has already been left out above.
  if (!text.trimmed().isEmpty())
    UvalueNotesList.Add(PhraseText(text));
  SaveUvalueNotes();
  FillPhrases();
}
