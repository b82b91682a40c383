/*
 * Lets the user edit one opening type through combo boxes, radio groups and edits, and copies the
 * result back on OK. FillControls loads the record before the signals are connected; after that,
 * changes to kind, glazing, frame, gap or source run ControlChange, which sets visibility and lets
 * SetUvalue propose values. Closing goes through done, with Validate as the check and WriteBack as
 * the store. Both of these read whether a combo is hidden to tell if glazing or frame applies, so
 * visibility is part of the data. FItemsForGlazingList runs parallel to the glazing combo and must
 * be rebuilt with it.
 */
#include "ufrmEditOpeningTypesSAP10.h"

#include "commonGui.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The position in this list is the TSAP10_OpeningTypeCode: FillControls selects by code and
// WriteBack casts the combo index back, so moving a name changes what gets stored.
const char *const OpeningTypeNames[] = {
    "None",   "Solid door",  "Semi-glazed door", "Door to corridor",
    "Window", "Roof window", "Rooflight"};
// Positions are TSAP10_FrameType values in the same way. The six metal entries also match, in
// order, the six values of each adjustment array in GetDefaultUvalue.
const char *const FrameTypeNames[] = {"n/a",
                                      "Wood",
                                      "PVC-u",
                                      "Metal, no thermalbreak",
                                      "Metal, 4mm thermal break",
                                      "Metal, 8mm thermal break",
                                      "Metal, 12mm thermal break",
                                      "Metal, 20mm thermal break",
                                      "Metal, 32mm thermal break",
                                      "Unknown"};

// Treats the metal frames as one unbroken enum range; GetDefaultUvalue needs this test to pass
// before it uses Frame - ft_MetalNoBreak as an array index.
bool IsMetalFrame(TSAP10_FrameType Frame) {
  return Frame >= ft_MetalNoBreak && Frame <= ft_Metal32mmBreak;
}

// Each button gets its caption's position as id, which is what RadioIndex returns. The grid fills
// row by row: with 3 columns, caption 2 lands in row 0, column 2.
QButtonGroup *AddRadioItems(QGroupBox *Box, const QStringList &Captions, int Columns) {
  auto *group = new QButtonGroup(Box);
  auto *grid = new QGridLayout(Box);
  for (int i = 0; i < Captions.size(); ++i) {
    auto *button = new QRadioButton(Captions[i], Box);
    group->addButton(button, i);
    grid->addWidget(button, i / Columns, i % Columns);
  }
  return group;
}

} // namespace

// OpeningType must not be null and must outlive the dialog: FillControls dereferences it at once
// and WriteBack does so again on OK.
TfrmEditOpeningTypesSAP10::TfrmEditOpeningTypesSAP10(QWidget *parent,
                                                     TSAP10_OpeningType *OpeningType)
    : TfrmQelBase(parent), FSAP10_OpeningType(OpeningType) {
  setWindowTitle(QStringLiteral("Opening Type"));
  auto *main = new QVBoxLayout(this);

  auto *lists = new QGridLayout;
  GlazingElementTypeCB = new QComboBox(this);
  GlazingTypeCB = new QComboBox(this);
  GlazingTypeCB->setMinimumWidth(360);
  FrameTypeCB = new QComboBox(this);
  GlazingTypeST = new QLabel(QStringLiteral("Glazing"), this);
  FrameTypeST = new QLabel(QStringLiteral("Frame type"), this);
  lists->addWidget(new QLabel(QStringLiteral("Opening type"), this), 0, 0);
  lists->addWidget(GlazingElementTypeCB, 0, 1);
  lists->addWidget(GlazingTypeST, 1, 0);
  lists->addWidget(GlazingTypeCB, 1, 1);
  lists->addWidget(FrameTypeST, 2, 0);
  lists->addWidget(FrameTypeCB, 2, 1);
  main->addLayout(lists);

  rgAirGap = new QGroupBox(QStringLiteral("Double-glazing air gap"), this);
  // the gap names without their first entry, "n/a"
  AirGapGroup = AddRadioItems(
      rgAirGap, {QStringLiteral("6mm"), QStringLiteral("12mm"), QStringLiteral("16mm or more")}, 3);
  main->addWidget(rgAirGap);

  rgSourceOfUvalue = new QGroupBox(QStringLiteral("Source of U-value"), this);
  SourceGroup = AddRadioItems(
      rgSourceOfUvalue,
      {QStringLiteral("Default"), QStringLiteral("Manufacturer"), QStringLiteral("BRFC Data")}, 3);
  main->addWidget(rgSourceOfUvalue);

  auto *values = new QHBoxLayout;
  auto *uvalueBox = new QGroupBox(QStringLiteral("&U-value (W/m\u00b2K)"), this);
  ElementUvalueEC = new QLineEdit(uvalueBox);
  (new QVBoxLayout(uvalueBox))->addWidget(ElementUvalueEC);
  values->addWidget(uvalueBox);
  auto *frameFactorBox = new QGroupBox(QStringLiteral("user-defined frame factor"), this);
  FrameFactorEC = new QLineEdit(frameFactorBox);
  UserdefinedFrameFactorCB =
      new QCheckBox(QStringLiteral("Use user-defined frame factor"), frameFactorBox);
  auto *frameFactorLayout = new QVBoxLayout(frameFactorBox);
  frameFactorLayout->addWidget(FrameFactorEC);
  frameFactorLayout->addWidget(UserdefinedFrameFactorCB);
  values->addWidget(frameFactorBox);
  main->addLayout(values);

  auto *solarBox = new QGroupBox(QStringLiteral("Solar Transmittance"), this);
  BFRC_GWindowEC = new QLineEdit(solarBox);
  auto *note = new QLabel(QStringLiteral("Light transmittance is determined by glazing type "
                                         "(single, double or triple) so make sure you select the "
                                         "correct glazing type."),
                          solarBox);
  note->setWordWrap(true);
  auto *solarLayout = new QVBoxLayout(solarBox);
  solarLayout->addWidget(BFRC_GWindowEC);
  solarLayout->addWidget(note);
  main->addWidget(solarBox);

  auto *descriptionBox = new QGroupBox(QStringLiteral("Description"), this);
  memDescription = new QPlainTextEdit(descriptionBox);
  memDescription->setMinimumHeight(60);
  (new QVBoxLayout(descriptionBox))->addWidget(memDescription);
  main->addWidget(descriptionBox);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  main->addWidget(buttons);

  // Runs before the connections below, so loading the combos does not fire ControlChange on
  // half-filled controls; FillControls calls it once itself at its end.
  FillControls();

  const auto change = [this] { ControlChange(TSender::Other); };
  ConnectContained(GlazingElementTypeCB, &QComboBox::currentIndexChanged, this, change);
  ConnectContained(GlazingTypeCB, &QComboBox::currentIndexChanged, this, change);
  ConnectContained(FrameTypeCB, &QComboBox::currentIndexChanged, this, change);
  // The clicked signals report user actions, so SetRadioIndex can change a group from code without
  // coming back here. currentIndexChanged also fires for changes from code, which is why
  // ControlChange needs FInChange.
  ConnectContained(AirGapGroup, &QButtonGroup::idClicked, this, change);
  ConnectContained(UserdefinedFrameFactorCB, &QCheckBox::clicked, this, change);
  // The source has its own sender value because it decides which glazing items are offered, so the
  // list must be rebuilt.
  ConnectContained(SourceGroup, &QButtonGroup::idClicked, this,
                   [this] { ControlChange(TSender::Source); });
}

TfrmEditOpeningTypesSAP10::~TfrmEditOpeningTypesSAP10() = default;

int TfrmEditOpeningTypesSAP10::RadioIndex(const QButtonGroup *Group) {
  return Group->checkedId();
}

// An Index without a button, such as -1, clears the whole group; ControlChange uses this when no
// gap applies.
void TfrmEditOpeningTypesSAP10::SetRadioIndex(QButtonGroup *Group, int Index) {
  if (QAbstractButton *button = Group->button(Index)) {
    button->setChecked(true);
    return;
  }
  // an exclusive group keeps one button checked: clearing needs it off for a moment
  Group->setExclusive(false);
  for (QAbstractButton *button : Group->buttons())
    button->setChecked(false);
  Group->setExclusive(true);
}

void TfrmEditOpeningTypesSAP10::FillControls() {
  // While FFilling is set, ControlChange leaves out SetUvalue; otherwise opening the dialog would
  // replace the stored U-value and solar transmittance with defaults.
  const QScopedValueRollback<bool> filling(FFilling, true);
  for (const char *name : OpeningTypeNames)
    GlazingElementTypeCB->addItem(QString::fromLatin1(name));
  for (const char *name : FrameTypeNames)
    FrameTypeCB->addItem(QString::fromLatin1(name));

  const TSAP10_OpeningType &t = *FSAP10_OpeningType;
  GlazingElementTypeCB->setCurrentIndex(t.OpeningTypeCode());
  FrameTypeCB->setCurrentIndex(t.FrameType());
  UserdefinedFrameFactorCB->setChecked(t.UseUserdefinedFrameFactor());
  memDescription->setPlainText(t.Description());
  ElementUvalueEC->setText(t.UValue() > 0 ? Format("%0.2f", t.UValue()) : QString());
  FrameFactorEC->setText(Format("%0.2f", t.UserdefinedFrameFactor()));
  BFRC_GWindowEC->setText(Format("%0.2f", t.SolarTransmittance()));

  switch (t.DataSource()) {
  case odscManufacturerDeclaration:
    SetRadioIndex(SourceGroup, 1);
    break;
  case odscBrfcData:
    SetRadioIndex(SourceGroup, 2);
    break;
  // A source without a button of its own shows as Default, and OK then stores it as odscSaptable.
  default:
    SetRadioIndex(SourceGroup, 0);
    break;
  }
  switch (t.GlazingGapType()) {
  case ggt12mm:
    SetRadioIndex(AirGapGroup, 1);
    break;
  case ggt16mmOrMore:
    SetRadioIndex(AirGapGroup, 2);
    break;
  default:
    SetRadioIndex(AirGapGroup, 0);
    break;
  }

  // The source button must be set by now, because it decides which items the glazing list
  // contains.
  RebuildGlazingList();
  const TSAP_10_GlazingTypeFull stored = t.SAP10_GlazingTypeObject()->SAP10_GlazingTypeFull();
  int match = GlazingTypeCB->count() - 1;
  for (int i = 0; i < GlazingTypeCB->count(); ++i)
    if (FItemsForGlazingList[std::size_t(i)]->SAP10_GlazingTypeFull() == stored) {
      match = i;
      break;
    }
  GlazingTypeCB->setCurrentIndex(match);

  // visibility as the source and gap were set; the stored values stay as they are
  ControlChange(TSender::Other);
}

// The choice is kept by its text, since row numbers differ between the long and the short list. If
// the text is gone, findText gives -1 and nothing is selected, as for secondary glazing after a
// switch from Default to Manufacturer.
void TfrmEditOpeningTypesSAP10::RebuildGlazingList() {
  // Without the blocker, clearing and adding would emit currentIndexChanged while the combo and
  // FItemsForGlazingList are out of step.
  const QSignalBlocker blocker(GlazingTypeCB);
  const QString previous = GlazingTypeCB->currentText();
  GlazingTypeCB->clear();
  FItemsForGlazingList.clear();
  std::vector<int> codes;
  if (RadioIndex(SourceGroup) == 0) {
    for (int i = sgtfNotApplicable; i <= sgtfSecondary_glazing; ++i)
      codes.push_back(i);
  } else {
    codes = {sgtfNotApplicable, sgtfSingle, sgtfDouble, sgtfTriple};
  }
  for (int code : codes) {
    auto item = std::make_unique<TSAP10_GlazingTypeObject>();
    item->SetSAP10_GlazingTypeFull(code);
    GlazingTypeCB->addItem(item->FullName());
    FItemsForGlazingList.push_back(std::move(item));
  }
  GlazingTypeCB->setCurrentIndex(GlazingTypeCB->findText(previous));
}

// The object stays owned by FItemsForGlazingList and is destroyed by the next RebuildGlazingList,
// so use the pointer at once and do not keep it.
const TSAP10_GlazingTypeObject *TfrmEditOpeningTypesSAP10::ChosenGlazing() const {
  const int i = GlazingTypeCB->currentIndex();
  return i >= 0 && i < int(FItemsForGlazingList.size()) ? FItemsForGlazingList[std::size_t(i)].get()
                                                        : nullptr;
}

bool TfrmEditOpeningTypesSAP10::SourceIsDefaultOrNone() const {
  const int source = RadioIndex(SourceGroup);
  return source == 0 || source < 0;
}

// Works in a fixed order: visibility by opening type, then gap and proposed values by glazing,
// then the glazing list if the source changed.
void TfrmEditOpeningTypesSAP10::ControlChange(TSender Sender) {
  if (FInChange) // the rebuilds below change the lists again
    return;
  const QScopedValueRollback<bool> guard(FInChange, true);
  // isHidden reports an explicit hide, so it also works in the constructor, where isVisible would
  // be false for each control because the dialog is not on screen yet.
  const bool gapWasShown = !rgAirGap->isHidden();

  const int kind = GlazingElementTypeCB->currentIndex();
  // Index 0 is "None" and 1 is "Solid door"; the kinds from 2 on have glazing.
  if (kind > 1) {
    GlazingTypeCB->show();
    GlazingTypeST->show();
    rgAirGap->show();
    // The frame feeds the default U-value, so it is asked for with the Default source alone. A
    // hidden frame combo makes WriteBack store ft_Unknown.
    const bool byDefault = RadioIndex(SourceGroup) == 0;
    FrameTypeCB->setVisible(byDefault);
    FrameTypeST->setVisible(byDefault);
  } else if (kind >= 0) {
    // With no item chosen, ChosenGlazing() returns null and the glazing block below is skipped.
    GlazingTypeCB->setCurrentIndex(-1);
    GlazingTypeCB->hide();
    GlazingTypeST->hide();
    rgAirGap->hide();
    FrameTypeCB->hide();
    FrameTypeST->hide();
  }

  if (const TSAP10_GlazingTypeObject *glazing = ChosenGlazing()) {
    const int source = RadioIndex(SourceGroup);
    if (glazing->SAP10_GlazingType() == sgtSingle || source == 1 || source == 2) {
      rgAirGap->hide();
      // Clearing the buttons, not just hiding the box, is what makes WriteBack store ggtNone.
      SetRadioIndex(AirGapGroup, -1);
    } else {
      rgAirGap->show();
      // a gap group that shows again offers the smallest gap
      if (!gapWasShown || RadioIndex(AirGapGroup) < 0)
        SetRadioIndex(AirGapGroup, 0);
    }
    FrameTypeCB->setEnabled(true);
    if (!FFilling)
      SetUvalue();
  }
  // Covers a glazed kind for which no glazing is chosen yet: the block above was skipped, but the
  // gap box is showing and needs a checked button.
  if (!rgAirGap->isHidden() && (!gapWasShown || RadioIndex(AirGapGroup) < 0))
    SetRadioIndex(AirGapGroup, 0);

  // Comes last because the block above works with a pointer into the list that the rebuild
  // empties.
  if (Sender == TSender::Source)
    RebuildGlazingList();
}

void TfrmEditOpeningTypesSAP10::SetUvalue() {
  const int kind = GlazingElementTypeCB->currentIndex();
  if (kind < 0)
    return;
  const TSAP10_GlazingTypeObject *glazing = ChosenGlazing();
  if (kind == otcNone || !glazing) {
    BFRC_GWindowEC->clear();
  } else {
    // A negative default leaves the edit empty, which Validate accepts and WriteBack stores as 0.
    const double transmittance = DefaultSolarTransmittance(glazing->SAP10_GlazingType());
    BFRC_GWindowEC->setText(transmittance >= 0 ? Format("%0.2f", transmittance) : QString());
  }
  if (!SourceIsDefaultOrNone())
    return; // the manufacturer's or BFRC value is the user's to enter
  double u = 0;
  const int frame = FrameTypeCB->currentIndex();
  // Button ids start at 0 while GetDefaultUvalue counts gaps from 1, hence gap + 1 below: the 12mm
  // button has id 1 and is passed as 2.
  const int gap = RadioIndex(AirGapGroup);
  if (frame >= 0 && kind != otcNone && gap >= 0)
    u = GetDefaultUvalue(static_cast<TSAP10_OpeningTypeCode>(kind),
                         glazing ? glazing->SAP10_GlazingTypeFull() : sgtfNotApplicable, gap + 1,
                         static_cast<TSAP10_FrameType>(frame));
  // An empty edit stands for "no default"; Validate refuses it, so the user has to enter a value.
  ElementUvalueEC->setText(u > 0 ? Format("%0.2f", u) : QString());
}

// Picks a base value by door, glazing and frame, then adds the metal adjustment or the roof
// addition, and finally averages for a semi-glazed door. Single glazing in a wooden rooflight
// gives 4.8 + 0.3 = 5.1; in a metal roof window without thermal break it gives 5.7 + 0.7 = 6.4.
double TfrmEditOpeningTypesSAP10::GetDefaultUvalue(TSAP10_OpeningTypeCode OpeningCode,
                                                   TSAP_10_GlazingTypeFull Glazing, int Gap,
                                                   TSAP10_FrameType Frame) {
  const bool metal = IsMetalFrame(Frame);
  const bool roof = OpeningCode == otcRoofWindow || OpeningCode == otcRoofLight;
  // frame adjustment, metal frames only: window column, roof window and rooflight column
  static const double WindowAdjustment[] = {0.3, 0, -0.1, -0.2, -0.3, -0.4};
  static const double RoofAdjustment[] = {0.7, 0.3, 0.2, 0.1, 0, -0.1};
  double a = 0;
  // The 32mm break has offset 5, so a single-glazed window with that frame gets 5.7 - 0.4 = 5.3.
  // Doors keep an adjustment of 0 even with a metal frame.
  if (metal && OpeningCode == otcWindow)
    a = WindowAdjustment[Frame - ft_MetalNoBreak];
  else if (metal && roof)
    a = RoofAdjustment[Frame - ft_MetalNoBreak];

  double u = 0;
  double r = 0; // roof addition
  // Tested first, so a solid door is 3.0 whatever glazing, gap or frame is passed in.
  if (OpeningCode == otcSolidDoor) {
    u = 3.0;
  } else if (Glazing == sgtfSingle) {
    r = 0.3;
    if (Frame == ft_Wood || Frame == ft_PVCU)
      u = 4.8;
    else if (metal)
      u = 5.7;
  } else if (Glazing == sgtfSecondary_glazing) {
    // The roof addition stays 0 here: a wooden roof window keeps 2.4, while a metal one without
    // thermal break still becomes 2.4 + 0.7 = 3.1.
    u = 2.4;
  } else {
    r = 0.2;
    if (Glazing != sgtfNotApplicable && Gap >= 1 && Gap <= 3 &&
        (Frame == ft_Wood || Frame == ft_PVCU || metal)) {
      static const TSAP10_GetDefaultUvalue Table;
      // The table distinguishes just metal from non-metal; the width of the thermal break enters
      // through the adjustment.
      u = Table.GetDefaultUvalue(Glazing, metal, static_cast<TSAP10_GlazingGapType>(Gap));
    }
  }
  // No table value (no glazing, no frame, a gap the gas fill has no value for): the
  // adjustments alone are not a U-value.
  if (u <= 0)
    return 0;
  u += a;
  // Metal frames already had their roof correction from RoofAdjustment, so adding r as well would
  // count the roof twice.
  if (roof && !metal)
    u += r;
  // Half the door counts as solid at 3.0: single glazing in wood gives (3 + 4.8) / 2 = 3.9.
  if (OpeningCode == otcSemiGlazedDoor)
    u = (3 + u) / 2;
  return u;
}

bool TfrmEditOpeningTypesSAP10::Validate() {
  const auto fail = [](const QString &Message, QWidget *Focus) {
    PromptInformation(Message);
    if (Focus && Focus->isEnabled())
      Focus->setFocus();
    return false;
  };
  // A popup needs a window on screen, so the list is not opened when Validate runs on a dialog
  // that is not visible.
  const auto dropOpen = [this](QComboBox *List) {
    if (isVisible())
      List->showPopup();
  };
  // Rejects both an empty choice (-1) and the entry "None" (0).
  if (GlazingElementTypeCB->currentIndex() <= 0) {
    PromptInformation(QStringLiteral("Select an \"Opening type\"."));
    dropOpen(GlazingElementTypeCB);
    return false;
  }
  // The hidden test lets a solid door pass, for which ControlChange has removed the glazing
  // choice.
  if (!GlazingTypeCB->isHidden() && GlazingTypeCB->currentIndex() < 0) {
    PromptInformation(QStringLiteral("Select a \"Glazing\"."));
    dropOpen(GlazingTypeCB);
    return false;
  }
  if (RadioIndex(SourceGroup) < 0)
    return fail(QStringLiteral("Select a \"Source of U-value\"."), nullptr);
  double u = 0;
  if (!TryStrToFloat(ElementUvalueEC->text(), u))
    return fail(QStringLiteral("U-value is invalid."), ElementUvalueEC);
  double value = 0;
  // Transmittance and frame factor may stay empty; WriteBack turns that into 0.
  if (!BFRC_GWindowEC->text().isEmpty() && !TryStrToFloat(BFRC_GWindowEC->text(), value))
    return fail(QStringLiteral("Solar Transmittance is invalid."), BFRC_GWindowEC);
  if (!FrameFactorEC->text().isEmpty() && !TryStrToFloat(FrameFactorEC->text(), value))
    return fail(QStringLiteral("Frame Factor is invalid."), FrameFactorEC);
  if (u <= 0)
    return fail(QStringLiteral("Enter a U-value for the glazing."), ElementUvalueEC);
  return true;
}

// Expects Validate to have passed: the texts are converted without a further test, and the opening
// type index is cast as it stands.
void TfrmEditOpeningTypesSAP10::WriteBack() {
  TSAP10_OpeningType &t = *FSAP10_OpeningType;
  t.SetOpeningTypeCode(static_cast<TSAP10_OpeningTypeCode>(GlazingElementTypeCB->currentIndex()));
  if (const TSAP10_GlazingTypeObject *glazing = ChosenGlazing())
    t.SAP10_GlazingTypeObject()->SetSAP10_GlazingTypeFull(glazing->SAP10_GlazingTypeFull());
  else
    t.SAP10_GlazingTypeObject()->SetSAP10_GlazingType(sgtNotApplicable);
  // qMax maps "nothing chosen" (-1) to entry 0, "n/a", so no negative value reaches the enum.
  if (FrameTypeCB->isHidden())
    t.SetFrameType(ft_Unknown);
  else
    t.SetFrameType(static_cast<TSAP10_FrameType>(qMax(0, FrameTypeCB->currentIndex())));
  t.SetDescription(memDescription->toPlainText());
  t.SetUValue(StrToFloat(ElementUvalueEC->text()));
  t.SetUserdefinedFrameFactor(FrameFactorEC->text().isEmpty() ? 0
                                                              : StrToFloat(FrameFactorEC->text()));
  t.SetUseUserdefinedFrameFactor(UserdefinedFrameFactorCB->isChecked());
  t.SetSolarTransmittance(BFRC_GWindowEC->text().isEmpty() ? 0
                                                           : StrToFloat(BFRC_GWindowEC->text()));
  // The order follows the ids of the source buttons and must change together with the captions in
  // the constructor.
  static const TSAP10_OpeningDataSourceCode Sources[] = {odscSaptable, odscManufacturerDeclaration,
                                                         odscBrfcData};
  const int source = RadioIndex(SourceGroup);
  t.SetDataSource(source >= 0 && source < 3 ? Sources[source] : odscNone);
  const int gap = RadioIndex(AirGapGroup);
  // Counts on consecutive gap values: id 1 gives ggt6mm + 1, which is ggt12mm. With no button
  // checked, ggtNone is stored.
  t.SetGlazingGapType(gap >= 0 && gap < 3 ? static_cast<TSAP10_GlazingGapType>(ggt6mm + gap)
                                          : ggtNone);
}

// QDialog's accept and reject both end here, so OK and Cancel, as well as closing by keyboard,
// pass the same gate. Without the call to QDialog::done the dialog stays open.
void TfrmEditOpeningTypesSAP10::done(int result) {
  if (DialogMayClose(
          result, QStringLiteral("Validate"), [this] { return Validate(); },
          [this] { WriteBack(); }))
    QDialog::done(result);
}
