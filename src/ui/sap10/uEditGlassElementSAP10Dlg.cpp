/*
 * Edits one door, window or rooflight of a dwelling. The constructor fills the controls from the
 * opening before it connects their signals; after that the chosen opening type decides which
 * building elements are offered, and type and element together decide which groups show. Width and
 * height drive the read-only area, whether typed or taken from the standard-size list. Closing
 * runs through done, which hands Validate and WriteBack to DialogMayClose; WriteBack relies on the
 * type and element that Validate insists on. FFilling holds back the type, element and size-text
 * handlers while lists are rebuilt.
 */
#include "uEditGlassElementSAP10Dlg.h"

#include "Element.h"
#include "GlassElementSap10.h"
#include "SAP_10_Data.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "commonGui.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

namespace {

struct TStandardSize {
  int Width; // [mm]
  int Height;
};
// The order is that of the "Window size" list, where entry 0 is blank, so list index n stands for
// StandardSizes[n - 1]. The count 18 is repeated in the range checks of StandardWidth,
// StandardHeight and SizeListChange and has to change with the table.
constexpr TStandardSize StandardSizes[18] = {
    {488, 750},   {915, 750},   {1342, 750},  {488, 900},   {915, 900},   {1342, 900},
    {488, 1050},  {915, 1050},  {1342, 1050}, {1770, 1050}, {488, 1200},  {915, 1200},
    {1342, 1200}, {1770, 1200}, {488, 1350},  {915, 1350},  {1342, 1350}, {1770, 1350}};

// The position of a caption is the id of its radio button and the value stored in the opening, so
// reordering these would change the meaning of saved data.
const char *const OvershadingNames[] = {
    "Heavy (>80 % sky blocked)", "More than average (60-80 % sky blocked) ",
    "Average or unknown (20-60 % sky blocked) ", "Very little  (<20 % sky blocked)"};
constexpr int VeryLittleOvershading = 3;

// Compass value 1 is the first name and 8 the last; SetHints subtracts 1 to index the table.
const char *const CompassNames[] = {"North", "NorthEast", "East", "SouthEast",
                                    "South", "SouthWest", "West", "NorthWest"};

// A range test: it holds as long as the door codes stay contiguous in the enum.
bool IsDoor(int Code) {
  return Code >= otcSolidDoor && Code <= otcDoorToCorridor;
}

// Elements that may hold an opening of this kind: walls for doors and windows, roofs and
// sloping walls for roof windows and rooflights.
bool MayHold(const TElement &Element, int Code) {
  // This range takes in the door codes and the window code, so it depends on the window following
  // the doors in the enum.
  if (Code >= otcSolidDoor && Code <= otcWindow)
    return Element.ElementType == id_ExposedWall;
  if (Code == otcRoofWindow || Code == otcRoofLight)
    return Element.ElementType == id_PitchedRoofsInsuBetweenJoist ||
           (Element.ElementType >= id_Skillingzz &&
            Element.ElementType <= id_PitchedRoofsInsuBetweenRafters);
  // A code outside both groups fits no element: the "Opening within" list stays empty and Validate
  // cannot pass.
  return false;
}

// Builds the list entries and also the text FillControls searches for to select the stored type.
// Both uses need the same wording, or the stored type is not found.
QString OpeningTypeItemText(const TSAP10_OpeningType &Type) {
  return Format("%s U-value %f", Type.Name(), Type.UValue());
}

} // namespace

TEditGlassElementSAP10Dlg::TEditGlassElementSAP10Dlg(QWidget *parent, TElement *Element,
                                                     TGlassElementSap10 *Opening,
                                                     TSAP_10_Dwelling *Dwelling)
    : TfrmQelBase(parent), FGlassElementSap10(Opening), FSavedElement(Element),
      FSAP_10_Dwelling(Dwelling ? Dwelling : CurrentSAP10Dwelling()) {
  setWindowTitle(QStringLiteral("Edit Doors, Windows & Rooflights"));
  auto *main = new QVBoxLayout(this);

  auto *lists = new QGridLayout;
  SAP_OpeningTypeCB = new QComboBox(this);
  SAP_OpeningTypeCB->setMinimumWidth(380);
  BelongsToCB = new QComboBox(this);
  lists->addWidget(new QLabel(QStringLiteral("SAP Opening type"), this), 0, 0);
  lists->addWidget(SAP_OpeningTypeCB, 0, 1);
  lists->addWidget(new QLabel(QStringLiteral("Opening within"), this), 1, 0);
  lists->addWidget(BelongsToCB, 1, 1);
  lists->setColumnStretch(1, 1);
  main->addLayout(lists);

  auto *middle = new QHBoxLayout;
  CompassRG = new QGroupBox(QStringLiteral("Opening  &Orientation "), this);
  auto *compass = new QGridLayout(CompassRG);
  const auto addOrientation = [&](QRadioButton *&Button, const char *Caption, int Row, int Col) {
    Button = new QRadioButton(QString::fromLatin1(Caption), CompassRG);
    compass->addWidget(Button, Row, Col);
  };
  // laid out as the faces lie around the dwelling, the front at the top
  addOrientation(NWRB, "Left front", 0, 0);
  addOrientation(NRB, "Front", 0, 1);
  addOrientation(NERB, "Right front", 0, 2);
  addOrientation(WRB, "Left", 1, 0);
  addOrientation(ERB, "Right", 1, 2);
  addOrientation(SWRB, "Left back", 2, 0);
  addOrientation(SRB, "Back", 2, 1);
  addOrientation(SERB, "Right back", 2, 2);
  addOrientation(UnknownOrientationRB, "Unspecified", 3, 0);
  addOrientation(TopRoof_RB, "Top (roof)", 3, 2);
  middle->addWidget(CompassRG);

  OvershadingRG = new QGroupBox(QStringLiteral("Overshading"), this);
  OvershadingGroup = new QButtonGroup(OvershadingRG);
  auto *overshading = new QVBoxLayout(OvershadingRG);
  for (int i = 0; i < 4; ++i) {
    auto *button = new QRadioButton(QString::fromLatin1(OvershadingNames[i]), OvershadingRG);
    OvershadingGroup->addButton(button, i);
    overshading->addWidget(button);
  }
  // "Average or unknown" is the default; it stays checked when the opening's stored overshading
  // matches no button id.
  OvershadingGroup->button(2)->setChecked(true);
  middle->addWidget(OvershadingRG);
  main->addLayout(middle);

  DetailsGB = new QGroupBox(QStringLiteral("Details"), this);
  auto *details = new QGridLayout(DetailsGB);
  // The area follows the size: it takes no typing and does not look as if it did.
  ElementAreaEC = new QLineEdit(DetailsGB);
  ElementAreaEC->setObjectName(QStringLiteral("ElementAreaEC"));
  ElementAreaEC->setReadOnly(true);
  ElementAreaEC->setFocusPolicy(Qt::NoFocus);
  QPalette readOnly = ElementAreaEC->palette();
  readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Window));
  ElementAreaEC->setPalette(readOnly);
  const QString areaNote = QStringLiteral("Worked out from the width and height");
  ElementAreaEC->setToolTip(areaNote);
  ElementAreaNoteST = new QLabel(areaNote, DetailsGB);
  ElementAreaNoteST->setObjectName(QStringLiteral("ElementAreaNoteST"));
  ElementAreaNoteST->setEnabled(false); // greyed, as a note
  StdWindowsCB = new QComboBox(DetailsGB);
  WindowWidthEC = new QLineEdit(DetailsGB);
  WindowHeightEC = new QLineEdit(DetailsGB);
  // digits only, and few enough that width x height stays a sound integer product
  const QRegularExpression digits(QStringLiteral("[0-9]{0,6}"));
  // The largest product is 999999 x 999999, just under 10^12, which fits the qint64 arithmetic in
  // WidthHeightChange.
  WindowWidthEC->setValidator(new QRegularExpressionValidator(digits, WindowWidthEC));
  WindowHeightEC->setValidator(new QRegularExpressionValidator(digits, WindowHeightEC));
  ElementPitchEC = new QLineEdit(DetailsGB);
  ElementPitchST = new QLabel(QStringLiteral("Pitch"), DetailsGB);
  auto *areaST = new QLabel(QStringLiteral("&Area (m\u00b2)"), DetailsGB);
  areaST->setBuddy(WindowWidthEC); // the area is given through the width and height
  details->addWidget(areaST, 0, 0);
  details->addWidget(ElementAreaEC, 0, 1);
  details->addWidget(new QLabel(QStringLiteral("Window size"), DetailsGB), 0, 2);
  details->addWidget(StdWindowsCB, 0, 3);
  details->addWidget(new QLabel(QStringLiteral("Width (mm)"), DetailsGB), 1, 0);
  details->addWidget(WindowWidthEC, 1, 1);
  details->addWidget(new QLabel(QStringLiteral("Height (mm)"), DetailsGB), 1, 2);
  details->addWidget(WindowHeightEC, 1, 3);
  details->addWidget(ElementAreaNoteST, 2, 0, 1, 4);
  details->addWidget(ElementPitchST, 3, 0);
  details->addWidget(ElementPitchEC, 3, 1);
  main->addWidget(DetailsGB);

  DescriptionGB = new QGroupBox(QStringLiteral("Description"), this);
  DescriptionMemo = new QPlainTextEdit(DescriptionGB);
  DescriptionMemo->setMinimumHeight(60);
  (new QVBoxLayout(DescriptionGB))->addWidget(DescriptionMemo);
  main->addWidget(DescriptionGB);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  main->addWidget(buttons);

  // Comes before the connections below, so filling sets off no handlers by signal; FillControls
  // calls the ones it needs itself.
  FillControls();

  ConnectContained(SAP_OpeningTypeCB, &QComboBox::currentIndexChanged, this, [this] {
    if (!FFilling)
      OpeningTypeChange();
  });
  ConnectContained(BelongsToCB, &QComboBox::currentIndexChanged, this, [this] {
    if (!FFilling)
      ControlUpdate();
  });
  ConnectContained(StdWindowsCB, &QComboBox::currentIndexChanged, this,
                   &TEditGlassElementSAP10Dlg::SizeListChange);
  ConnectContained(WindowWidthEC, &QLineEdit::textChanged, this,
                   &TEditGlassElementSAP10Dlg::WidthHeightChange);
  ConnectContained(WindowHeightEC, &QLineEdit::textChanged, this,
                   &TEditGlassElementSAP10Dlg::WidthHeightChange);
}

// No is the list index, counted from 1: 1 gives 488 and 18 gives 1770. Numbers outside the table
// give 0.
int TEditGlassElementSAP10Dlg::StandardWidth(int No) {
  return No >= 1 && No <= 18 ? StandardSizes[No - 1].Width : 0;
}

int TEditGlassElementSAP10Dlg::StandardHeight(int No) {
  return No >= 1 && No <= 18 ? StandardSizes[No - 1].Height : 0;
}

// A button's index plus 1 is its stored value: NRB is 1, SRB is 5, TopRoof_RB is 10. Values 1 to 8
// run clockwise from the front. FillControls, SetHints and WriteBack all rely on this order, which
// differs from the order in which the constructor lays the buttons out.
std::array<QRadioButton *, 10> TEditGlassElementSAP10Dlg::OrientationButtons() const {
  return {NRB, NERB, ERB, SERB, SRB, SWRB, WRB, NWRB, UnknownOrientationRB, TopRoof_RB};
}

// The entries carry their object as a plain void pointer, so it must be read back as void * and
// then cast to the type it was stored from. With nothing selected the data is empty and the result
// is null.
TSAP10_OpeningType *TEditGlassElementSAP10Dlg::ChosenOpeningType() const {
  return static_cast<TSAP10_OpeningType *>(SAP_OpeningTypeCB->currentData().value<void *>());
}

TElement *TEditGlassElementSAP10Dlg::ChosenElement() const {
  return static_cast<TElement *>(BelongsToCB->currentData().value<void *>());
}

// Runs once, from the constructor. The order matters: the type list has to exist before the stored
// type is selected, the type before the element list can be built, and the size before the stored
// area is shown.
void TEditGlassElementSAP10Dlg::FillControls() {
  const QScopedValueRollback<bool> filling(FFilling, true);
  StdWindowsCB->addItem(QString());
  for (const TStandardSize &size : StandardSizes)
    StdWindowsCB->addItem(Format("%d x %d", size.Width, size.Height));
  if (FSAP_10_Dwelling)
    for (const auto &type : FSAP_10_Dwelling->SAP_10_Data()->SAP10_OpeningTypes())
      SAP_OpeningTypeCB->addItem(OpeningTypeItemText(*type),
                                 QVariant::fromValue<void *>(type.get()));
  // A combo box selects its first entry as soon as one is added; this undoes that, so a new
  // opening starts with no type chosen.
  SAP_OpeningTypeCB->setCurrentIndex(-1);

  const TGlassElementSap10 &o = *FGlassElementSap10;
  ElementPitchEC->setText(Format("%0.2f", o.RooflightPitch()));
  DescriptionMemo->setPlainText(o.Description());
  // Stored values count from 1, so face 3 checks button 2, ERB. Values that are neither a face
  // from 1 to 8 nor the roof fall back to "Unspecified", which WriteBack then stores as 9.
  const int face = o.FaceOfBuilding();
  if ((face >= 1 && face <= 8) || face == id_Top)
    OrientationButtons()[std::size_t(face - 1)]->setChecked(true);
  else
    UnknownOrientationRB->setChecked(true);
  if (o.SAP10_OpeningType())
    SAP_OpeningTypeCB->setCurrentIndex(
        SAP_OpeningTypeCB->findText(OpeningTypeItemText(*o.SAP10_OpeningType())));
  // The signals are not connected yet, so the element list is built by a direct call before the
  // holding element is looked up in it by address. For a new opening the list stays empty until a
  // type is chosen.
  if (FSavedElement) {
    OpeningTypeChange();
    for (int i = 0; i < BelongsToCB->count(); ++i)
      if (BelongsToCB->itemData(i).value<void *>() == FSavedElement)
        BelongsToCB->setCurrentIndex(i);
  }
  FFilling = false; // the size and area below follow the same path as the user's typing
  StdWindowsCB->setCurrentIndex(0);
  WindowWidthEC->setText(Format("%d", o.mmWide()));
  WindowHeightEC->setText(Format("%d", o.zmmHeigh()));
  WidthHeightChange();
  // The stored area replaces the one just worked out from the size, so opening the dialog and
  // pressing OK does not swap it for the two-decimal product.
  ElementAreaEC->setText(Format("%0.3f", o.Area()));
  if (QAbstractButton *button = OvershadingGroup->button(o.Overshading()))
    button->setChecked(true);
  // Comes after the stored overshading and orientation are set, so that the rules for roof
  // openings override them.
  ControlUpdate();
}

// Rebuilds the "Opening within" list with the elements that may hold the chosen type. The earlier
// element choice is dropped; a sole candidate is selected at once, otherwise the user has to
// choose. Without a type the list is left as it is.
void TEditGlassElementSAP10Dlg::OpeningTypeChange() {
  const TSAP10_OpeningType *type = ChosenOpeningType();
  if (!type)
    return;
  {
    // Clearing and adding entries change the current index, which would run ControlUpdate on a
    // half-built list. The flag holds that back, and one call at the end does the work.
    const QScopedValueRollback<bool> filling(FFilling, true);
    BelongsToCB->clear();
    if (const TElementCollection *elements =
            FSAP_10_Dwelling ? FSAP_10_Dwelling->GetElementCollection() : nullptr)
      for (int i = 0; i < elements->Count(); ++i) {
        TElement *e = elements->Objects(i);
        // The position in the collection leads the caption, which keeps elements with the same
        // name and description apart.
        if (MayHold(*e, type->OpeningTypeCode()))
          BelongsToCB->addItem(
              Format("%d|%s", i, Format("%s, %s", e->getElementName(), e->Description)),
              QVariant::fromValue<void *>(e));
      }
    BelongsToCB->setCurrentIndex(BelongsToCB->count() == 1 ? 0 : -1);
  }
  ControlUpdate();
}

// Brings visibility and the roof rules in line with the current choice; it can be repeated at any
// time. The detail groups stay hidden until both a type and an element are chosen.
void TEditGlassElementSAP10Dlg::ControlUpdate() {
  const TSAP10_OpeningType *type = ChosenOpeningType();
  const bool both = type && ChosenElement();
  const QList<QWidget *> parts = {CompassRG, OvershadingRG, DescriptionGB, DetailsGB};
  for (QWidget *w : parts)
    w->setVisible(both);
  if (!both) {
    ElementPitchEC->hide();
    ElementPitchST->hide();
    return;
  }
  const int code = type->OpeningTypeCode();
  ElementPitchEC->setVisible(code == otcRoofWindow);
  ElementPitchST->setVisible(code == otcRoofWindow);
  const bool roof = code == otcRoofWindow || code == otcRoofLight;
  // Openings in a roof count as having very little overshading: the choice is set and then locked.
  // Going back to a wall opening unlocks the group but leaves that button checked.
  if (roof)
    OvershadingGroup->button(VeryLittleOvershading)->setChecked(true);
  OvershadingRG->setEnabled(!roof);
  if (code == otcRoofWindow)
    TopRoof_RB->setChecked(true);
}

// Copies the chosen standard size into the fields. The blank entry 0 changes nothing, so a typed
// size survives it.
void TEditGlassElementSAP10Dlg::SizeListChange() {
  const int no = StdWindowsCB->currentIndex();
  if (no < 1 || no > 18)
    return;
  const TStandardSize &size = StandardSizes[no - 1];
  WindowWidthEC->setText(Format("%d", size.Width));
  WindowHeightEC->setText(Format("%d", size.Height));
  // Has to come last: each setText above runs WidthHeightChange, which writes the area with two
  // decimals. For 488 x 750 that gives 0.37, and this line replaces it with 0.366.
  ElementAreaEC->setText(Format("%0.3f", double(size.Width) * size.Height / 1000000.0));
}

void TEditGlassElementSAP10Dlg::WidthHeightChange() {
  if (FFilling)
    return;
  // The 64-bit type is needed because the product is formed before the division; 1342 x 1200 gives
  // 1610400 and so an area of 1.61. A product of zero leaves the area already shown.
  const qint64 width = ValInt(WindowWidthEC->text(), false);
  const qint64 height = ValInt(WindowHeightEC->text(), false);
  const double area = double(width * height) / 1000000.0;
  if (area > 0)
    ElementAreaEC->setText(Format("%0.2f", area));
}

// Gives the eight face buttons the compass direction they have for this dwelling as a tooltip. A
// result outside 1 to 8 shows "East/West" instead.
void TEditGlassElementSAP10Dlg::SetHints() {
  const auto buttons = OrientationButtons();
  for (int face = 1; face <= 8; ++face) {
    const int compass = RotateOrientation(face, BuildingBuildingFaces);
    buttons[std::size_t(face - 1)]->setToolTip(compass >= 1 && compass <= 8
                                                   ? QString::fromLatin1(CompassNames[compass - 1])
                                                   : QStringLiteral("East/West"));
  }
}

void TEditGlassElementSAP10Dlg::showEvent(QShowEvent *event) {
  TfrmQelBase::showEvent(event);
  // Done on showing and not in the constructor, because the opener sets BuildingBuildingFaces
  // after the dialog is built.
  SetHints();
  ControlUpdate();
  if (FShown)
    return;
  FShown = true;
  if (DropElementList) {
    DropElementList = false;
    // The popup waits for the event loop, so the dialog has finished showing before the list
    // drops. By then it may have been closed again, hence the visibility test.
    QTimer::singleShot(0, this, [this] {
      if (isVisible())
        SAP_OpeningTypeCB->showPopup();
    });
  }
}

bool TEditGlassElementSAP10Dlg::Validate() {
  // Validate is public and may run without the dialog on screen; a list is dropped open only when
  // there is a window to show it in.
  const auto dropOpen = [this](QComboBox *List) {
    if (isVisible())
      List->showPopup();
  };
  const TSAP10_OpeningType *type = ChosenOpeningType();
  if (!type) {
    PromptInformation(QStringLiteral("Select a \"SAP opening type\""));
    dropOpen(SAP_OpeningTypeCB);
    return false;
  }
  if (!ChosenElement()) {
    PromptInformation(QStringLiteral("Select an \"Opening within\""));
    dropOpen(BelongsToCB);
    return false;
  }
  // The area is read from the displayed text, so the limits below apply to the rounded figure.
  const double area = ValFloat(ElementAreaEC->text());
  if (area <= 0) {
    // Which fields give the size, and which of them is still empty.
    const bool width = ValInt(WindowWidthEC->text(), false) > 0;
    const bool height = ValInt(WindowHeightEC->text(), false) > 0;
    QString fill = QStringLiteral(
        "Choose a \"Window size\" or enter the \"Width (mm)\" and the \"Height (mm)\".");
    if (width && !height)
      fill = QStringLiteral("Enter the \"Height (mm)\" or choose a \"Window size\".");
    else if (height && !width)
      fill = QStringLiteral("Enter the \"Width (mm)\" or choose a \"Window size\".");
    PromptInformation(QStringLiteral("Enter window size.\n") + fill);
    StdWindowsCB->setFocus();
    return false;
  }
  const int code = type->OpeningTypeCode();
  // A door of 400 x 600 mm has 0.24 and is turned down; 500 x 500 mm gives exactly 0.25 and
  // passes.
  if (IsDoor(code) && area < 0.25) {
    PromptInformation(QStringLiteral("Door size too small."));
    StdWindowsCB->setFocus();
    return false;
  }
  if (code >= otcWindow && code <= otcRoofLight && area < 0.1) {
    PromptInformation(QStringLiteral("Window size too small."));
    StdWindowsCB->setFocus();
    return false;
  }
  bool oriented = false;
  for (QRadioButton *b : OrientationButtons())
    oriented = oriented || b->isChecked();
  if (!oriented) {
    PromptInformation(QStringLiteral("Select an \"Opening Orientation\"."));
    return false;
  }
  return true;
}

// Needs a chosen type and element, since both are dereferenced without a test. The opening's own
// values are stored first, then its place among the elements is settled.
void TEditGlassElementSAP10Dlg::WriteBack() {
  TGlassElementSap10 &o = *FGlassElementSap10;
  o.SetArea(ValFloat(ElementAreaEC->text()));
  o.SetRooflightPitch(ValFloat(ElementPitchEC->text()));
  const auto buttons = OrientationButtons();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]->isChecked())
      o.SetFaceOfBuilding(static_cast<NewBuildingOrientations>(i + 1));
  o.SetDescription(DescriptionMemo->toPlainText());
  o.SetmmWide(ValInt(WindowWidthEC->text(), false));
  o.SetzmmHeigh(ValInt(WindowHeightEC->text(), false));
  // Stored counting from 0, so the first standard size is 0 and the blank entry is -1.
  o.SetWindowSize(StdWindowsCB->currentIndex() - 1);
  o.SetOvershading(OvershadingGroup->checkedId());
  TSAP10_OpeningType *type = ChosenOpeningType();
  o.SetSAP10_OpeningType(type);

  TElement *target = ChosenElement();
  // An opening that stays with its element keeps its place in that collection.
  if (target == FSavedElement)
    return;
  const QString key = type->SAP10_GlazingTypeObject()->FullName();
  if (FSavedElement) {
    // an existing opening moved to another element leaves the one that held it
    TGlassCollection *held = FSavedElement->GlassCollection;
    // The opening is found by address. Extract takes it out and the same object goes to the new
    // element; the loop stops there because the removal changes the collection it walks.
    for (int i = 0; held && i < held->Count(); ++i)
      if (held->Objects(i) == &o) {
        target->GlassCollection->AddObject(key, held->Extract(i));
        break;
      }
    FSavedElement = target;
  } else {
    target->GlassCollection->AddObject(key, &o);
  }
}

// QDialog's accept and reject both end here, so OK, Cancel and the Escape key pass through the
// same gate.
void TEditGlassElementSAP10Dlg::done(int result) {
  if (DialogMayClose(
          result, QStringLiteral("Validate"), [this] { return Validate(); },
          [this] { WriteBack(); }))
    QDialog::done(result);
}
