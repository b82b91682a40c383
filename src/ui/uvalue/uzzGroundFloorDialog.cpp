/*
 * Shows a construction's ground floor or basement inputs for editing and, on OK, writes them back
 * and brings its deck layers into line. Construction must be set before the dialog is shown,
 * because FormShow copies its fields into the boxes and hides what the element does not use.
 * FFilled remembers the exact number behind each rounded text, and FromTheBack tells the change
 * handlers that code, not the user, is filling a box. OK passes through done, which runs
 * FormCloseQuery, then FormClose, then UpdateDeckLayers; Cancel writes nothing. The entry points
 * at the end choose between this dialog and the Australasian one.
 */
#include "uzzGroundFloorDialog.h"

#include "common.h"
#include "uAuzGroundFloorDialog.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uLayer.h"
#include "uMaterialsObjects.h"
#include "uPromptService.h"
#include "uUvalueDatabaseDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString kInsertHint = QStringLiteral("Insert a material from the database");

// Leaves just the given button checked, or none at all when it is null. An exclusive QButtonGroup
// refuses to uncheck its checked button, so exclusivity is lifted during the loop and put back
// afterwards. setChecked does not emit clicked, so the handlers connected to clicked do not run
// from here.
void CheckOnly(QButtonGroup *group, QAbstractButton *button) {
  group->setExclusive(false);
  for (QAbstractButton *b : group->buttons())
    b->setChecked(b == button);
  group->setExclusive(true);
}

// Passes the index of the current last layer as the position: 2 when there are three layers, 0
// when there is one. Without the clamp an empty construction would give -1. The new layer is
// handed over to the construction through the unique_ptr.
TLayer *AddDeckLayer(TConstruction &c, const TLayerParams &p) {
  return c.AddLayer(std::max(c.LayerCount() - 1, 0), false, std::make_unique<TLayer>(p));
}

bool HasLayerOfType(const TConstruction &c, LayerTypes type) {
  for (int i = 0; i < c.LayerCount(); ++i)
    if (c.Layer(i)->LayerType == type)
      return true;
  return false;
}

} // namespace

// Only the controls are made here; their values wait for FormShow, since the opener sets
// Construction after the constructor has run.
TzzGroundFloorDialog::TzzGroundFloorDialog(QWidget *parent) : TfrmQelBase(parent) {
  setWindowTitle(QStringLiteral("Ground Floor Details"));
  BuildControls();
}

TzzGroundFloorDialog::~TzzGroundFloorDialog() = default;

// Puts the label in column 0 and the box in column 1, which leaves column 2 free for a button or
// check box beside it. The label is remembered in FLabels so that SetShown can hide caption and
// box together.
QLineEdit *TzzGroundFloorDialog::Box(QWidget *parent, QGridLayout *grid, int row,
                                     const QString &caption, const char *name) {
  auto *label = new QLabel(caption, parent);
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMinimumWidth(70);
  edit->setMaximumWidth(110);
  grid->addWidget(label, row, 0);
  grid->addWidget(edit, row, 1);
  FLabels.insert(edit, label);
  return edit;
}

// Runs once, from the constructor. The handlers are connected last, when the controls they read
// exist and no text set during the build can reach them.
void TzzGroundFloorDialog::BuildControls() {
  auto *main = new QVBoxLayout(this);
  auto *columns = new QHBoxLayout;
  main->addLayout(columns);
  auto *left = new QVBoxLayout;
  auto *right = new QVBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);

  // ---- Floor type ----
  FloorTypeRG = new QGroupBox(QStringLiteral(" Floor type "), this);
  auto *ftl = new QVBoxLayout(FloorTypeRG);
  FloorTypeGroup = new QButtonGroup(this);
  SolidFloorRB = new QRadioButton(QStringLiteral("Solid"), FloorTypeRG);
  // The doubled ampersand shows as a single one; a lone ampersand would be taken as a shortcut key
  // marker.
  BlockAndBeamFloorRB = new QRadioButton(QStringLiteral("Suspended block && beam"), FloorTypeRG);
  SuspendedFloorRB = new QRadioButton(QStringLiteral("Suspended"), FloorTypeRG);
  // The ids run 0, 1, 2 in the order of the list, one below the floor type values.
  // CheckedFloorType adds the 1 and FormShow subtracts it, so reordering the buttons would save
  // the wrong floor type.
  int id = 0;
  for (QRadioButton *b : {SolidFloorRB, BlockAndBeamFloorRB, SuspendedFloorRB}) {
    ftl->addWidget(b);
    FloorTypeGroup->addButton(b, id++);
  }
  left->addWidget(FloorTypeRG);

  // ---- Floor dimensions ----
  FloorDimensionsGB = new QGroupBox(QStringLiteral("Floor dimensions"), this);
  auto *fdl = new QGridLayout(FloorDimensionsGB);
  FloorPerimeterEC =
      Box(FloorDimensionsGB, fdl, 0, QStringLiteral("Perimeter (m)"), "FloorPerimeterEC");
  FloorAreaEC = Box(FloorDimensionsGB, fdl, 1, QStringLiteral("Area (m²)"), "FloorAreaEC");
  FloorPOverAEC = Box(FloorDimensionsGB, fdl, 2, QStringLiteral("P/A"), "FloorPOverAEC");
  PoverACalculatedCB = new QCheckBox(QStringLiteral("Calculate it"), FloorDimensionsGB);
  fdl->addWidget(PoverACalculatedCB, 2, 2);
  left->addWidget(FloorDimensionsGB);

  // ---- Edge insulation ----
  EdgeInsulationGB = new QGroupBox(QStringLiteral("Edge insulation"), this);
  auto *eil = new QVBoxLayout(EdgeInsulationGB);
  auto *eib = new QHBoxLayout;
  EdgeInsulationGroup = new QButtonGroup(this);
  HorizEdgeInsulationRB = new QRadioButton(QStringLiteral("Horizontal"), EdgeInsulationGB);
  VertEdgeInsulationRB = new QRadioButton(QStringLiteral("Vertical"), EdgeInsulationGB);
  NoneEdgeInsulationRB = new QRadioButton(QStringLiteral("None"), EdgeInsulationGB);
  // These ids are the edge insulation values themselves, with no offset, because FormShow looks a
  // button up by EdgeInsulationType and FormClose casts the checked id back. The list order must
  // therefore follow consecutive enum values.
  id = id_HorizEdgeInsulation;
  for (QRadioButton *b : {HorizEdgeInsulationRB, VertEdgeInsulationRB, NoneEdgeInsulationRB}) {
    eib->addWidget(b);
    EdgeInsulationGroup->addButton(b, id++);
  }
  eib->addStretch();
  eil->addLayout(eib);
  InsulationPanel = new QWidget(EdgeInsulationGB);
  auto *ipl = new QGridLayout(InsulationPanel);
  ipl->setContentsMargins(0, 0, 0, 0);
  InsulationNameEC =
      Box(InsulationPanel, ipl, 0, QStringLiteral("Insulation name"), "InsulationNameEC");
  // Box limits the width to suit numbers; the limit is lifted here and for the descriptions
  // because they hold free text.
  InsulationNameEC->setMaximumWidth(QWIDGETSIZE_MAX);
  InsulationNameEC->setMinimumWidth(140);
  mmInsulationThicknessEC =
      Box(InsulationPanel, ipl, 1, QStringLiteral("Insulation thickness (mm)"),
          "mmInsulationThicknessEC");
  InsulationConductivityEC =
      Box(InsulationPanel, ipl, 2, QStringLiteral("Insulation conductivity (W/mK)"),
          "InsulationConductivityEC");
  mmInsulationWidthDepthEC = Box(InsulationPanel, ipl, 3, QStringLiteral("Insulation width (mm)"),
                                 "mmInsulationWidthDepthEC");
  // The label is kept by itself because its caption changes between width and depth with the
  // chosen edge type.
  mmInsulationWidthDepthST = FLabels.value(mmInsulationWidthDepthEC);
  InsulationDescriptionEC =
      Box(InsulationPanel, ipl, 4, QStringLiteral("Description"), "InsulationDescriptionEC");
  InsulationDescriptionEC->setMaximumWidth(QWIDGETSIZE_MAX);
  EdgeInsulationDatabaseBT = new QPushButton(QStringLiteral("Database..."), InsulationPanel);
  EdgeInsulationDatabaseBT->setToolTip(kInsertHint);
  ipl->addWidget(EdgeInsulationDatabaseBT, 0, 2);
  eil->addWidget(InsulationPanel);

  // ---- Deck ----
  DeckGB = new QGroupBox(QStringLiteral(" Deck "), this);
  auto *dl = new QGridLayout(DeckGB);
  DeckResistanceEC = Box(DeckGB, dl, 0, QStringLiteral("Resistance (m²K/W)"), "DeckResistanceEC");
  DeckThicknessEC = Box(DeckGB, dl, 1, QStringLiteral("Thickness (mm)"), "DeckThicknessEC");
  DeckDescriptionEC = Box(DeckGB, dl, 2, QStringLiteral("Description"), "DeckDescriptionEC");
  DeckDescriptionEC->setMaximumWidth(QWIDGETSIZE_MAX);
  DeckDatabaseBT = new QPushButton(QStringLiteral("Database..."), DeckGB);
  DeckDatabaseBT->setToolTip(kInsertHint);
  dl->addWidget(DeckDatabaseBT, 0, 2);
  CalcDeckCB = new QCheckBox(QStringLiteral("Calculate it"), DeckGB);
  dl->addWidget(CalcDeckCB, 1, 2);
  auto *parts = new QHBoxLayout;
  // Takes the member pointer by reference, so the group box is already stored when the following
  // Box calls use it as their parent.
  auto part = [this](const QString &caption, QGroupBox *&gb) {
    gb = new QGroupBox(caption, DeckGB);
    return new QGridLayout(gb);
  };
  QGridLayout *bl = part(QStringLiteral(" Block "), BlockGB);
  mmBlockWidthEC = Box(BlockGB, bl, 0, QStringLiteral("Width (mm)"), "mmBlockWidthEC");
  mmBlockThicknessEC = Box(BlockGB, bl, 1, QStringLiteral("Thickness (mm)"), "mmBlockThicknessEC");
  BlockConductivityEC =
      Box(BlockGB, bl, 2, QStringLiteral("Conductivity (W/mK)"), "BlockConductivityEC");
  QGridLayout *bml = part(QStringLiteral(" Beam "), BeamGB);
  mmWebWidthEC = Box(BeamGB, bml, 0, QStringLiteral("Web width (mm)"), "mmWebWidthEC");
  WebConductivityEC =
      Box(BeamGB, bml, 1, QStringLiteral("Beam conductivity (W/mK)"), "WebConductivityEC");
  QGridLayout *sl = part(QStringLiteral(" Screed "), ScreedGB);
  mmScreedDepthEC = Box(ScreedGB, sl, 0, QStringLiteral("Screed depth (mm)"), "mmScreedDepthEC");
  ScreedConductivityEC =
      Box(ScreedGB, sl, 1, QStringLiteral("Screed conductivity (W/mK)"), "ScreedConductivityEC");
  // The Maximum policy and top alignment keep a group with few rows at its own height, instead of
  // stretching it to match the tallest of the three.
  for (QGroupBox *gb : {BlockGB, BeamGB, ScreedGB}) {
    gb->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    parts->addWidget(gb, 0, Qt::AlignTop);
  }
  // Spans all three columns, so the parts also use the width under the database button and the
  // check box.
  dl->addLayout(parts, 3, 0, 1, 3);
  right->addWidget(DeckGB);
  // The basement notes speak of the insulation box on the right.
  right->addWidget(EdgeInsulationGB);

  // ---- ISO 13370 details ----
  SuspendedDetailsGB =
      new QGroupBox(QStringLiteral("Suspended Ground Floor Details for ISO 13370"), this);
  auto *sdl = new QGridLayout(SuspendedDetailsGB);
  MeterFloorHeightAboveExtGroundEC =
      Box(SuspendedDetailsGB, sdl, 0, QStringLiteral("h (m)"), "MeterFloorHeightAboveExtGroundEC");
  MeterFloorHeightAboveExtGroundEC->setToolTip(
      QStringLiteral("h is the height of the floor above ground floor level for suspended ground "
                     "floors or\nthe average depth from the external ground to the basement "
                     "floor for basements."));
  UnderfloorWallUvalueEC =
      Box(SuspendedDetailsGB, sdl, 1, QStringLiteral("Uw (W/m²K)"), "UnderfloorWallUvalueEC");
  VentOpeningEC = Box(SuspendedDetailsGB, sdl, 2, QStringLiteral("E (m²/m)"), "VentOpeningEC");
  VentOpeningEC->setToolTip(QStringLiteral("Ventilation opening is normaly 0.0015 for\nBuilding "
                                           "Regulations but can also be 0.003"));
  AverageWindSpeedEC =
      Box(SuspendedDetailsGB, sdl, 3, QStringLiteral("V (m/s)"), "AverageWindSpeedEC");
  WindShieldFactorEC = Box(SuspendedDetailsGB, sdl, 4, QStringLiteral("fw"), "WindShieldFactorEC");
  zEarthConductivityEC =
      Box(SuspendedDetailsGB, sdl, 5, QStringLiteral("lambda"), "zEarthConductivityEC");
  zEarthConductivityEC->setToolTip(
      QStringLiteral("1.5 for clay or silt, 2 for sand or gravel and 3.5 for homogeneous rock"));
  mWallThicknessEC = Box(SuspendedDetailsGB, sdl, 6, QStringLiteral("w (m)"), "mWallThicknessEC");
  mWallThicknessEC->setToolTip(QStringLiteral("w is the full thickness of the walls of the "
                                              "building at ground level, including all layers."));
  SuspendedGroundFloorUndersideSurfaceResistanceEC =
      Box(SuspendedDetailsGB, sdl, 7, QStringLiteral("Deck underside surface resistance  (m²K/W)"),
          "SuspendedGroundFloorUndersideSurfaceResistanceEC");
  zSuspendedGroundFloorSubfloorGroundSurfaceResistanceEC =
      Box(SuspendedDetailsGB, sdl, 8, QStringLiteral("Subfloor ground surface resistance  (m²K/W)"),
          "zSuspendedGroundFloorSubfloorGroundSurfaceResistanceEC");
  ResistanceOfInsulationOnGroundRgEC = Box(
      SuspendedDetailsGB, sdl, 9, QStringLiteral("Resistance of insulation on ground, Rg (m²K/W)"),
      "ResistanceOfInsulationOnGroundRgEC");
  auto *sdb = new QHBoxLayout;
  DefaultBT = new QPushButton(QStringLiteral("Default"), SuspendedDetailsGB);
  ISO13370HelpBT = new QPushButton(QStringLiteral("&Help"), SuspendedDetailsGB);
  sdb->addWidget(DefaultBT);
  sdb->addWidget(ISO13370HelpBT);
  sdb->addStretch();
  sdl->addLayout(sdb, 10, 0, 1, 2);
  left->addWidget(SuspendedDetailsGB);
  left->addStretch();

  // ---- Basement notes ----
  auto note = [this, right](QLabel *&label, const QString &text) {
    label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setMinimumWidth(300);
    right->addWidget(label);
  };
  note(BasementWallNote1ST,
       QStringLiteral("When calculating basement WALL U-values, add the basement walls and any "
                      "insulation in to the main window as layers. ISO 13370 suggests you "
                      "include the masonry wall 300mm thick with a conductivity of 1.7W/(m.K)"));
  note(BasementWallNote2ST,
       QStringLiteral("Calculation of basement WALL U-values requires details of the basement "
                      "FLOOR including any insulation and the Perimeter and Area. When "
                      "calculating basement WALL U-values, add any basement FLOOR insulation in "
                      "to the box on the right."));
  note(BasementFloorNote1ST,
       QStringLiteral("Calculation of basement FLOORS is dependent on w, the full thickness of "
                      "the building's walls at ground level including all layers"));
  note(BasementFloorNote2ST,
       QStringLiteral("Add any basement FLOOR insulation in as a layer in the main window."));
  right->addStretch();

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // QDialog::accept ends in the virtual done, which is overridden below, so the checks and the
  // saving also run for an OK given with the Enter key.
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  main->addWidget(buttons);

  // ---- Handlers ----
  for (QRadioButton *b : {SolidFloorRB, BlockAndBeamFloorRB, SuspendedFloorRB})
    ConnectContained(b, &QRadioButton::clicked, this, [this] { FloorTypeClick(); });
  // Both radio groups use clicked rather than toggled, so only the user's choice runs these
  // handlers. Code that changes a button through CheckOnly has to call the handler itself where it
  // wants the effect.
  for (QRadioButton *b : {HorizEdgeInsulationRB, VertEdgeInsulationRB, NoneEdgeInsulationRB})
    ConnectContained(b, &QRadioButton::clicked, this, [this] { EdgeInsulationClick(); });
  // toggled is emitted only when the state really changes. That is why FormShow and FloorTypeClick
  // also call CalcDeckClick directly after setting the box.
  ConnectContained(CalcDeckCB, &QCheckBox::toggled, this, [this] { CalcDeckClick(); });
  for (QLineEdit *e : {mmBlockWidthEC, mmBlockThicknessEC, BlockConductivityEC, mmWebWidthEC,
                       WebConductivityEC, mmScreedDepthEC, ScreedConductivityEC})
    ConnectContained(e, &QLineEdit::textChanged, this, [this] { CalcDeckClick(); });
  // textChanged is emitted for setText as well as for typing, so FloorDimensionChange relies on
  // FromTheBack to tell the two apart. The box is captured by value to say which one changed.
  for (QLineEdit *e : {FloorPerimeterEC, FloorAreaEC, FloorPOverAEC})
    ConnectContained(e, &QLineEdit::textChanged, this, [this, e] { FloorDimensionChange(e); });
  ConnectContained(PoverACalculatedCB, &QCheckBox::toggled, this,
                   [this] { PoverACalculatedClick(); });
  ConnectContained(DefaultBT, &QPushButton::clicked, this, [this] { SetDefauktGFUDetails(); });
  ConnectContained(ISO13370HelpBT, &QPushButton::clicked, this, [this] { ShowHelp(); });
  ConnectContained(EdgeInsulationDatabaseBT, &QPushButton::clicked, this,
                   [this] { ChooseProduct(false); });
  ConnectContained(DeckDatabaseBT, &QPushButton::clicked, this, [this] { ChooseProduct(true); });
}

// ---------------------------------------------------------------------------------------------
// Boxes

void TzzGroundFloorDialog::SetShown(QWidget *w, bool shown) {
  w->setVisible(shown);
  // A widget that was not made by Box has no entry, and the lookup then gives null, so only the
  // widget itself is shown or hidden.
  if (QLabel *label = FLabels.value(w))
    label->setVisible(shown);
}

// textChanged arrives inside setText, so the flag has to be set around the call. The rollback
// restores the earlier value rather than false, which keeps the flag set when FormShow is already
// holding it.
void TzzGroundFloorDialog::SetGuarded(QLineEdit *box, const QString &text) {
  const QScopedValueRollback<bool> guard(FromTheBack, true);
  box->setText(text);
}

// Stores the text together with the full value, so that BoxValue can return the unrounded number
// as long as the text stays the same.
void TzzGroundFloorDialog::FillNumber(QLineEdit *box, const char *pattern, double value) {
  const QString text = Format(QString::fromLatin1(pattern), value);
  FFilled.insert(box, {text, value});
  SetGuarded(box, text);
}

// Returns the exact filled value while the text is unchanged, otherwise the number parsed from the
// text. A thickness of 12.34 is shown as 12.3 and still read as 12.34; after typing 12.5 it is
// 12.5. Without this, opening the dialog and pressing OK would round the construction's numbers.
double TzzGroundFloorDialog::BoxValue(const QLineEdit *box) const {
  const auto it = FFilled.constFind(box);
  if (it != FFilled.cend() && it->first == box->text())
    return it->second;
  return ValFloat(box->text().trimmed());
}

// Gives 0 when no button is checked, where the group reports -1, and otherwise 1 to 3 for ids 0 to
// 2. Callers use 0 as "not chosen yet".
int TzzGroundFloorDialog::CheckedFloorType() const {
  const int id = FloorTypeGroup->checkedId();
  return id < 0 ? 0 : id + 1;
}

bool TzzGroundFloorDialog::Suspended() const {
  const int t = CheckedFloorType();
  return t == id_BeamAndBlockFloor || t == id_SupendedFloor;
}

// ---------------------------------------------------------------------------------------------
// Showing

void TzzGroundFloorDialog::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Filling the boxes again then would throw away what the user has typed.
  if (event->spontaneous())
    return;
  Contain(QStringLiteral("FormShow"), [this] { FormShow(); });
  // The first size fits what this construction shows, not every optional group.
  adjustSize();
}

// Fills the dialog in a fixed order: visibility and titles by element, then the values, then the
// limits on the floor type, and last the handlers that settle what is shown. The later steps read
// buttons checked by the earlier ones.
void TzzGroundFloorDialog::FormShow() {
  if (!Construction)
    return;
  const TConstruction &c = *Construction;
  // Held through the whole fill so that no dimension box recalculates another from a half-filled
  // set of values.
  FromTheBack = true;
  const int e = c.ConstructionElement;
  const bool basement = e == id_BasementWall || e == id_BasementFloor;
  QLineEdit *const floorOnly[] = {VentOpeningEC, UnderfloorWallUvalueEC, WindShieldFactorEC,
                                  AverageWindSpeedEC};

  // The help text is about suspended floors, so its button is left out for basements.
  ISO13370HelpBT->setVisible(!basement);
  for (QLineEdit *box : floorOnly)
    SetShown(box, !basement);
  FloorTypeRG->setVisible(!basement);
  for (QRadioButton *b : {HorizEdgeInsulationRB, VertEdgeInsulationRB, NoneEdgeInsulationRB})
    b->setVisible(!basement);
  EdgeInsulationGB->setVisible(e != id_BasementFloor);
  BasementWallNote1ST->setVisible(e == id_BasementWall);
  BasementWallNote2ST->setVisible(e == id_BasementWall);
  BasementFloorNote1ST->setVisible(e == id_BasementFloor);
  BasementFloorNote2ST->setVisible(e == id_BasementFloor);
  if (!basement) {
    SetShown(mmInsulationWidthDepthEC, true);
    EdgeInsulationGB->setTitle(QStringLiteral("Edge insulation"));
    SuspendedDetailsGB->setTitle(QStringLiteral("Suspended Ground Floor Details for ISO 13370"));
    FloorDimensionsGB->setTitle(QStringLiteral("Floor dimensions"));
  } else {
    // With no edge button checked, FormCloseQuery does not ask for the hidden width and FormClose
    // leaves the construction's EdgeInsulationType as it was.
    CheckOnly(EdgeInsulationGroup, nullptr);
    mmInsulationWidthDepthST->setText(QStringLiteral("Insulation depth"));
    SetShown(mmInsulationWidthDepthEC, false);
    EdgeInsulationGB->setTitle(QStringLiteral("Basement floor insulation"));
    SuspendedDetailsGB->setTitle(QStringLiteral("Basement Details for ISO 13370"));
    FloorDimensionsGB->setTitle(QStringLiteral("Basement floor dimensions"));
  }

  // A basement is calculated as a slab whatever type the construction held before.
  const int type = basement ? int(id_SolidFloor) : int(c.GroundFloorType);
  // Button ids are one less than the type, so type 3 checks button 2. A stored value outside 1 to
  // 3 checks nothing, and the user has to choose before OK is accepted.
  CheckOnly(FloorTypeGroup, type >= 1 && type <= 3 ? FloorTypeGroup->button(type - 1) : nullptr);
  // The patterns fix only the decimals shown. FillNumber keeps the full value, so the number of
  // decimals can be changed without losing precision on saving.
  FillNumber(FloorPerimeterEC, "%0.2f", c.FloorPerimeter);
  FillNumber(FloorAreaEC, "%0.2f", c.FloorArea);
  FillNumber(FloorPOverAEC, "%0.5f", c.FloorPOverA);
  PoverACalculatedCB->setChecked(c.PoverACalculated);
  // The basement's insulation has no edge type: its buttons stay hidden and clear.
  if (!basement)
    CheckOnly(EdgeInsulationGroup, EdgeInsulationGroup->button(c.EdgeInsulationType));
  InsulationNameEC->setText(c.InsulationName);
  FillNumber(mmInsulationThicknessEC, "%0.1f", c.EIInsulationThickness);
  FillNumber(InsulationConductivityEC, "%0.3f", c.EIInsulationConductivity);
  FillNumber(mmInsulationWidthDepthEC, "%0.0f", c.EIInsulationWidthDepth);
  InsulationDescriptionEC->setText(c.EdgeBlockDiscription);
  FillNumber(DeckResistanceEC, "%0.3f", c.zDeckResistance);
  FillNumber(DeckThicknessEC, "%0.1f", c.DeckThickness);
  DeckDescriptionEC->setText(c.BlockAndBeamDescription);
  CalcDeckCB->setChecked(c.CalcDeck);
  FillNumber(mmBlockWidthEC, "%0.0f", c.mmBlockWidth);
  FillNumber(mmBlockThicknessEC, "%0.0f", c.mmBlockThickness);
  FillNumber(BlockConductivityEC, "%0.3f", c.BlockConductivity);
  FillNumber(mmWebWidthEC, "%0.0f", c.mmBeamWidth);
  FillNumber(WebConductivityEC, "%0.3f", c.BeamConductivity);
  FillNumber(mmScreedDepthEC, "%0.0f", c.mmScreedDepth);
  FillNumber(ScreedConductivityEC, "%0.3f", c.ScreedConductivity);
  FillNumber(MeterFloorHeightAboveExtGroundEC, "%0.3f", c.MeterFloorHeightAboveExtGround);
  FillNumber(UnderfloorWallUvalueEC, "%0.3f", c.UnderfloorWallUvalue);
  FillNumber(VentOpeningEC, "%0.4f", c.VentOpening);
  FillNumber(AverageWindSpeedEC, "%0.3f", c.AverageWindSpeed);
  FillNumber(WindShieldFactorEC, "%0.3f", c.WindShieldFactor);
  FillNumber(zEarthConductivityEC, "%0.3f", c.EarthConductivity);
  FillNumber(mWallThicknessEC, "%0.3f", c.WallThickness);
  FillNumber(SuspendedGroundFloorUndersideSurfaceResistanceEC, "%0.3f",
             c.zSuspendedGroundFloorUndersideSurfaceResistance);
  FillNumber(zSuspendedGroundFloorSubfloorGroundSurfaceResistanceEC, "%0.3f",
             c.zSuspendedGroundFloorSubfloorGroundSurfaceResistance);
  FillNumber(ResistanceOfInsulationOnGroundRgEC, "%0.3f", c.ResistanceOfInsulationOnGroundRg);

  for (QRadioButton *b : {SolidFloorRB, BlockAndBeamFloorRB, SuspendedFloorRB})
    b->setEnabled(true);
  // A suspended floor cannot be solid. If solid was stored, the choice is cleared rather than
  // replaced by a guess, and FormCloseQuery then insists on one of the two suspended kinds.
  if (e == id_USuspendedGroundFloor) {
    SolidFloorRB->setEnabled(false);
    if (SolidFloorRB->isChecked())
      CheckOnly(FloorTypeGroup, nullptr);
  } else if (e == id_USolidGroundFloorz) {
    BlockAndBeamFloorRB->setEnabled(false);
    SuspendedFloorRB->setEnabled(false);
    // Solid is the only type a solid ground floor can have.
    CheckOnly(FloorTypeGroup, SolidFloorRB);
  }

  // The insulation boxes are shown for an edge type and for the basement wall's insulation.
  InsulationPanel->setVisible(e == id_BasementWall || HorizEdgeInsulationRB->isChecked() ||
                              VertEdgeInsulationRB->isChecked());
  if (!basement)
    EdgeInsulationClick();
  // Called directly because the check boxes emit nothing when the stored state equals the one they
  // already had, and the visibility would then never be set.
  CalcDeckClick();
  PoverACalculatedClick();
  // The flag must be cleared first, since FloorTypeClick returns at once while it is set. That
  // call comes last because it has the final word on the ISO 13370 boxes shown or hidden above.
  FromTheBack = false;
  FloorTypeClick();
}

// ---------------------------------------------------------------------------------------------
// Change handlers

void TzzGroundFloorDialog::FloorTypeClick() {
  // Adjusts the deck group and the detail boxes to the checked type and to the element. The early
  // return also covers a dialog that has no construction to ask for its element.
  if (FromTheBack || !Construction)
    return;
  const int t = CheckedFloorType();
  // The deck group is for both suspended kinds. Which half of it appears, the parts or the typed
  // resistance and thickness, is settled by CalcDeckClick at the end.
  DeckGB->setVisible(Suspended());
  // Only a block and beam deck is built from its parts, and then always.
  CalcDeckCB->setChecked(t == id_BeamAndBlockFloor);
  CalcDeckCB->hide();
  const int e = Construction->ConstructionElement;
  // These boxes follow the element, not the checked floor type. A hidden box keeps its value and
  // FormClose still reads it, so hiding does not change what is saved.
  const bool suspendedElement = e == id_USuspendedGroundFloor;
  for (QLineEdit *box :
       {VentOpeningEC, UnderfloorWallUvalueEC, WindShieldFactorEC, AverageWindSpeedEC,
        SuspendedGroundFloorUndersideSurfaceResistanceEC,
        zSuspendedGroundFloorSubfloorGroundSurfaceResistanceEC, ResistanceOfInsulationOnGroundRgEC})
    SetShown(box, suspendedElement);
  // This height has a meaning for basements too, as the average depth to the basement floor, so it
  // stays visible for both basement elements.
  SetShown(MeterFloorHeightAboveExtGroundEC,
           suspendedElement || e == id_BasementWall || e == id_BasementFloor);
  // Needed even though the check box was just set: when its state did not change, no toggled
  // signal has updated the groups.
  CalcDeckClick();
}

void TzzGroundFloorDialog::EdgeInsulationClick() {
  if (HorizEdgeInsulationRB->isChecked()) {
    InsulationPanel->show();
    mmInsulationWidthDepthST->setText(QStringLiteral("Insulation width (mm)"));
  } else if (VertEdgeInsulationRB->isChecked()) {
    InsulationPanel->show();
    mmInsulationWidthDepthST->setText(QStringLiteral("Insulation depth (mm)"));
  }
}

// Swaps the deck between two ways of entry: worked out from block, beam and screed, or typed in or
// picked from the database. FormCloseQuery uses the hidden state of the resistance box set here to
// decide whether to check it.
void TzzGroundFloorDialog::CalcDeckClick() {
  const bool calc = CalcDeckCB->isChecked();
  for (QGroupBox *gb : {BlockGB, BeamGB, ScreedGB})
    gb->setVisible(calc);
  SetShown(DeckResistanceEC, !calc);
  SetShown(DeckThicknessEC, !calc);
  DeckDatabaseBT->setVisible(!calc);
}

// Keeps perimeter, area and P/A consistent, with the area never being the derived one. With the
// box ticked, a perimeter of 40 and an area of 100 give P/A 0.40000. Typing P/A, or working with
// the box unticked, goes the other way: 0.4 times 100 gives a perimeter of 40.000.
void TzzGroundFloorDialog::FloorDimensionChange(QLineEdit *Changed) {
  if (FromTheBack)
    return;
  const double area = BoxValue(FloorAreaEC);
  // The derived box keeps its exact value behind its rounded text.
  auto derive = [this](QLineEdit *box, const char *pattern, double value) {
    // FillNumber sets the text under the guard, so the derived box does not call this handler
    // again and recalculate the box being typed in. A perimeter of 10 over an area of 30 shows
    // 0.33333, but the full quotient is what gets saved.
    FillNumber(box, pattern, value);
  };
  if (PoverACalculatedCB->isChecked() && Changed != FloorPOverAEC)
    derive(FloorPOverAEC, "%0.5f", Over(BoxValue(FloorPerimeterEC), area));
  else
    derive(FloorPerimeterEC, "%0.3f", BoxValue(FloorPOverAEC) * area);
}

// With the box unticked only P/A remains to be typed; the perimeter then follows from it and the
// hidden area.
void TzzGroundFloorDialog::PoverACalculatedClick() {
  const bool calc = PoverACalculatedCB->isChecked();
  SetShown(FloorPerimeterEC, calc);
  SetShown(FloorAreaEC, calc);
}

// Puts standard values into all ten detail boxes, including those hidden for the current element.
// The construction is not touched until OK. The ventilation opening is written with four decimals
// because 0.0015 does not fit in three.
void TzzGroundFloorDialog::SetDefauktGFUDetails() {
  auto set = [](QLineEdit *e, const char *pattern, double v) {
    e->setText(Format(QString::fromLatin1(pattern), v));
  };
  set(MeterFloorHeightAboveExtGroundEC, "%0.3f", 0.225);
  set(UnderfloorWallUvalueEC, "%0.3f", 1.7);
  set(VentOpeningEC, "%0.4f", 0.0015);
  set(AverageWindSpeedEC, "%0.3f", 5.0);
  set(WindShieldFactorEC, "%0.3f", 0.05);
  set(zEarthConductivityEC, "%0.3f", 1.5);
  set(mWallThicknessEC, "%0.3f", 0.3);
  set(SuspendedGroundFloorUndersideSurfaceResistanceEC, "%0.3f", 0.17);
  set(zSuspendedGroundFloorSubfloorGroundSurfaceResistanceEC, "%0.3f", 0.17);
  set(ResistanceOfInsulationOnGroundRgEC, "%0.3f", 0);
}

// ---------------------------------------------------------------------------------------------
// Products

void TzzGroundFloorDialog::ChooseProduct(bool ForDeck) {
  // A browser supplied by the opener is preferred. Otherwise one is made on first use and kept for
  // later clicks; as a child of this dialog it is destroyed with it.
  TUvalueDatabaseDialog *dlg = ProductsDialog;
  if (!dlg) {
    if (!FOwnProductsDialog)
      FOwnProductsDialog = new TUvalueDatabaseDialog(this);
    dlg = FOwnProductsDialog;
  }
  // A shared browser goes back to inserting layers for its owner afterwards.
  TConstruction *const keptConstruction = dlg->Construction;
  // The construction, focus flag and mode are read before SetUpFloorMode, so that the browser's
  // earlier state can be handed back after the choice.
  const bool keptFocus = dlg->VarLayersListIsFocused;
  const bool wasLayerMode = !dlg->FloorMode();
  dlg->SetUpFloorMode(Construction);
  dlg->exec();
  // The product is fetched before the browser is switched back. The result of exec is not looked
  // at: a null product is what counts as no choice.
  TUvalueProduct *product = dlg->SelectedProduct();
  // Only a shared browser that came in layer mode is put back. The dialog's own browser stays in
  // floor mode, ready for the next click.
  if (wasLayerMode && dlg == ProductsDialog)
    dlg->SetUpLayerMode(keptConstruction, keptFocus);
  if (!product)
    return;
  if (ForDeck)
    UseDeckProduct(*product);
  else
    UseEdgeInsulationProduct(*product);
}

// The database holds resistivity, so the conductivity is its reciprocal: 25 gives 0.040. The text
// is set without FillNumber, so what is later saved is the number as shown, to three decimals. The
// insulation width is left for the user, as it belongs to the floor and not to the product.
void TzzGroundFloorDialog::UseEdgeInsulationProduct(const TUvalueProduct &Product) {
  InsulationNameEC->setText(ProductListEntryDisplayName(Product.Name, false));
  mmInsulationThicknessEC->setText(Format("%0.1f", Product.Thickness));
  InsulationConductivityEC->setText(Format("%0.3f", Over(1, Product.zThResV)));
}

// Takes the resistance straight from the product when that is possible, and otherwise asks for a
// thickness and works it out.
void TzzGroundFloorDialog::UseDeckProduct(const TUvalueProduct &Product) {
  DeckDescriptionEC->setText(ProductListEntryDisplayName(Product.Name, false));
  // Only these two types are calculated from a resistivity, and only they need a thickness. Any
  // other type uses the product's own resistance text even when its thickness is 0.
  const bool byResistivity =
      Product.ProductType == id_Normal || Product.ProductType == id_FixedVPRes;
  if (!byResistivity || Product.Thickness != 0) {
    DeckResistanceEC->setText(Product.GetResistanceStr());
    DeckThicknessEC->setText(Format("%0.1f", Product.Thickness));
    return;
  }
  // Reached for a resistivity product stored without a thickness. Cancelling the prompt returns
  // before the resistance and thickness boxes are changed.
  QString answer;
  if (!PromptInputQuery(QStringLiteral("Thickness"),
                        QStringLiteral("Enter the product thickness in mm"), answer))
    return;
  // Millimetres are turned into metres before multiplying by the resistivity: 20 mm at 5 gives 20
  // / 1000 * 5 = 0.100.
  DeckResistanceEC->setText(Format("%0.3f", ValFloat(answer.trimmed()) / 1000 * Product.zThResV));
  // The answer goes in just as it was typed; BoxValue trims it when the box is read.
  DeckThicknessEC->setText(answer);
}

void TzzGroundFloorDialog::ShowHelp() {
  TISO13370HelpDlg help(this);
  help.exec();
}

// ---------------------------------------------------------------------------------------------
// Closing

bool TzzGroundFloorDialog::FormCloseQuery() {
  // Each failed check shows its message, puts the focus on the box to correct and returns false,
  // which keeps the dialog open. The checks stop at the first failure, so the user sees one
  // message at a time.
  auto refuse = [](const QString &text, QWidget *focus) {
    PromptInformation(text);
    if (focus)
      focus->setFocus();
    return false;
  };
  // A suspended ground floor must say which of the two suspended kinds it is, or it would be
  // calculated without its deck.
  if (CheckedFloorType() == 0 && !FloorTypeRG->isHidden())
    return refuse(QStringLiteral("Select a floor type."), BlockAndBeamFloorRB);
  // P/A is checked for every element, basements included. BoxValue gives the unrounded ratio, so a
  // very small one that is displayed as 0.00000 still passes.
  const double pOverA = BoxValue(FloorPOverAEC);
  if (pOverA <= 0)
    return refuse(QStringLiteral("P/A must be greater than zero."), FloorPOverAEC);
  // A question rather than a refusal, since a 3 m by 3 m floor really has 12 / 9 = 1.33. Exactly 1
  // is accepted without asking. No is the default, and any answer but Yes keeps the dialog open.
  if (pOverA > 1 && PromptQuestion(QStringLiteral("Are you sure you want to use a P/A greater "
                                                  "than 1 (only VERY small floors have a P/A "
                                                  "over 1)?"),
                                   pbYes | pbNo, pbNo) != pbYes) {
    FloorPOverAEC->setFocus();
    return false;
  }
  // Never applies to a basement, whose edge buttons are clear and whose width box is hidden.
  if ((HorizEdgeInsulationRB->isChecked() || VertEdgeInsulationRB->isChecked()) &&
      BoxValue(mmInsulationWidthDepthEC) <= 0)
    return refuse(QStringLiteral("Please enter an insulation width or depth."),
                  mmInsulationWidthDepthEC);
  if (CheckedFloorType() == id_BeamAndBlockFloor && CalcDeckCB->isChecked()) {
    // The order of the list decides which missing part is reported first.
    const std::pair<QLineEdit *, const char *> parts[] = {
        {mmWebWidthEC, "The beam web width must be greater than zero."},
        {WebConductivityEC, "The beam conductivity must be greater than zero."},
        {mmBlockWidthEC, "The block width must be greater than zero."},
        {BlockConductivityEC, "The block conductivity must be greater than zero."},
        {mmBlockThicknessEC, "The block thickness must be greater than zero."}};
    for (const auto &[box, text] : parts)
      if (BoxValue(box) <= 0)
        return refuse(QString::fromLatin1(text), box);
  }
  // isHidden tells whether the box itself was hidden by CalcDeckClick, independently of its
  // parents. Suspended is tested as well because, for a solid floor, the whole deck group is
  // hidden while this box may not be.
  if (Suspended() && !DeckResistanceEC->isHidden()) {
    if (BoxValue(DeckResistanceEC) <= 0)
      return refuse(QStringLiteral("Please enter a deck resistance."), DeckResistanceEC);
    if (BoxValue(DeckThicknessEC) <= 0)
      return refuse(QStringLiteral("Please enter a deck thickness."), DeckThicknessEC);
  }
  return true;
}

// OK, Cancel and closing the window all end here. Only OK with a construction is checked and
// saved; the other ways go straight to closing.
void TzzGroundFloorDialog::done(int r) {
  if (r == QDialog::Accepted && Construction) {
    // Starts as false so that a check that does not run to its end leaves the dialog open instead
    // of letting unchecked values through.
    bool mayClose = false;
    Contain(QStringLiteral("FormCloseQuery"), [&] { mayClose = FormCloseQuery(); });
    if (!mayClose)
      return;
    // When saving reports a failure the dialog stays open, with the user's entries still in the
    // boxes.
    if (!Contain(QStringLiteral("FormClose"), [this] { FormClose(); }))
      return;
  }
  QDialog::done(r);
}

// Copies the boxes back into the construction, hidden ones included. Those still holding their
// filled text return the exact value they came with, so unseen fields are not altered by rounding.
void TzzGroundFloorDialog::FormClose() {
  TConstruction &c = *Construction;
  // Read before they are overwritten below: UpdateDeckLayers needs the earlier type and flag to
  // know whether the existing deck layers can be kept.
  const int oldType = c.GroundFloorType;
  const bool oldCalcDeck = c.CalcDeck;
  // With no type checked the stored one is kept, since 0 is not a floor type.
  if (const int t = CheckedFloorType(); t > 0)
    c.GroundFloorType = GroundFloorTypes(t);
  c.FloorPerimeter = BoxValue(FloorPerimeterEC);
  c.FloorArea = BoxValue(FloorAreaEC);
  c.FloorPOverA = BoxValue(FloorPOverAEC);
  c.PoverACalculated = PoverACalculatedCB->isChecked();
  // For a basement no button is checked and the id is -1, so the earlier edge type survives.
  if (const int edge = EdgeInsulationGroup->checkedId(); edge >= 0)
    c.EdgeInsulationType = EdgeInsulationTypes(edge);
  c.InsulationName = InsulationNameEC->text();
  c.EIInsulationThickness = BoxValue(mmInsulationThicknessEC);
  c.EIInsulationConductivity = BoxValue(InsulationConductivityEC);
  c.EIInsulationWidthDepth = BoxValue(mmInsulationWidthDepthEC);
  c.EdgeBlockDiscription = InsulationDescriptionEC->text();
  c.zDeckResistance = BoxValue(DeckResistanceEC);
  c.DeckThickness = BoxValue(DeckThicknessEC);
  c.BlockAndBeamDescription = DeckDescriptionEC->text();
  c.CalcDeck = CalcDeckCB->isChecked();
  c.mmBlockWidth = BoxValue(mmBlockWidthEC);
  c.mmBlockThickness = BoxValue(mmBlockThicknessEC);
  c.BlockConductivity = BoxValue(BlockConductivityEC);
  c.mmBeamWidth = BoxValue(mmWebWidthEC);
  c.BeamConductivity = BoxValue(WebConductivityEC);
  c.mmScreedDepth = BoxValue(mmScreedDepthEC);
  c.ScreedConductivity = BoxValue(ScreedConductivityEC);
  c.MeterFloorHeightAboveExtGround = BoxValue(MeterFloorHeightAboveExtGroundEC);
  c.UnderfloorWallUvalue = BoxValue(UnderfloorWallUvalueEC);
  c.VentOpening = BoxValue(VentOpeningEC);
  c.AverageWindSpeed = BoxValue(AverageWindSpeedEC);
  c.WindShieldFactor = BoxValue(WindShieldFactorEC);
  c.EarthConductivity = BoxValue(zEarthConductivityEC);
  c.WallThickness = BoxValue(mWallThicknessEC);
  c.zSuspendedGroundFloorUndersideSurfaceResistance =
      BoxValue(SuspendedGroundFloorUndersideSurfaceResistanceEC);
  c.zSuspendedGroundFloorSubfloorGroundSurfaceResistance =
      BoxValue(zSuspendedGroundFloorSubfloorGroundSurfaceResistanceEC);
  c.ResistanceOfInsulationOnGroundRg = BoxValue(ResistanceOfInsulationOnGroundRgEC);
  c.SetSurfaceNames();
  // Must come after all the assignments, because it takes the deck's values from the construction
  // and not from the boxes.
  UpdateDeckLayers(oldType, oldCalcDeck);
}

// Makes the deck layers match the saved floor type, first the timber deck, then the block and beam
// deck. In both halves a layer is added when it is needed and absent, and a loop then writes the
// current values, so a deck that was there before is updated in place.
void TzzGroundFloorDialog::UpdateDeckLayers(int OldFloorType, bool OldCalcDeck) {
  TConstruction &c = *Construction;
  const QString d = c.BlockAndBeamDescription;

  // Timber deck.
  if (c.GroundFloorType != id_SupendedFloor) {
    // Runs for every type but the suspended one, so changing to solid or to block and beam does
    // not leave a timber deck behind.
    c.zClearTimberFloorDeck();
  } else {
    const QString name = Format("Floor deck %s", d);
    // Also when the floor was suspended already but has lost its deck layer somehow: the
    // deck's resistance is only ever counted through that layer.
    if (OldFloorType != id_SupendedFloor || !HasLayerOfType(c, id_TimberFloorDeck)) {
      TLayerParams p;
      p.NewName = name;
      p.NewLayerType = id_TimberFloorDeck;
      p.NewResistance = c.zDeckResistance;
      p.NewThickness = c.DeckThickness;
      p.NewBridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
      p.NewMoistSens = 1;
      AddDeckLayer(c, p);
    }
    // Covers the layer just added as well as one from an earlier edit, so both end with the same
    // resistance, thickness and name.
    for (int i = 0; i < c.LayerCount(); ++i) {
      TLayer *l = c.Layer(i);
      if (l->LayerType != id_TimberFloorDeck)
        continue;
      l->SetThermalResistance(c.zDeckResistance, id_ReturnUK);
      l->mmThickness = c.DeckThickness;
      l->LayerName = name;
    }
  }

  // Block and beam deck.
  if (!(c.GroundFloorType == id_BeamAndBlockFloor && c.CalcDeck)) {
    c.zClearBridgedFloorDeck();
    return;
  }
  // The old layers are kept only if the floor was already a calculated block and beam deck and
  // still has both of them. If just the screed is gone, both are cleared and added again, which
  // also restores their order.
  const bool wasBlockAndBeam = OldFloorType == id_BeamAndBlockFloor && OldCalcDeck;
  if (!wasBlockAndBeam || !HasLayerOfType(c, id_BridgedFloorSlab) ||
      !HasLayerOfType(c, id_BridgedFloorSlabScreed)) {
    // Never two of either.
    c.zClearBridgedFloorDeck();
    TLayerParams screed;
    screed.NewName = QStringLiteral("Floor screed");
    screed.NewLayerType = id_BridgedFloorSlabScreed;
    screed.Newlambda = c.ScreedConductivity;
    screed.NewThickness = c.mmScreedDepth;
    screed.NewBridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
    screed.NewMoistSens = 1;
    // The screed goes in before the deck. AddDeckLayer works out the position from the layer count
    // on each call, so swapping the two calls would swap the layers in the construction.
    AddDeckLayer(c, screed);
    TLayerParams deck;
    deck.NewName = Format("Bridged floor deck %s", d);
    deck.NewLayerType = id_BridgedFloorSlab;
    deck.NewThickness = c.mmBlockThickness;
    deck.Newlambda = c.BlockConductivity;
    // The deck is one bridged layer: the blocks are the main material and the beams the bridge
    // through it. The web width is the bridge width and the block width the distance between
    // bridges.
    deck.NewBridgeName = QStringLiteral("Concrete beams");
    deck.NewBridgeType = 1;
    deck.NewBridgeLambda = c.BeamConductivity;
    deck.NewBridgeWidth = c.mmBeamWidth;
    deck.NewNonBridgeWidth = c.mmBlockWidth;
    // The beams are given the thickness of the blocks, so they bridge the layer over its full
    // depth.
    deck.NewBridgeThickness = c.mmBlockThickness;
    deck.NewBridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
    deck.NewMoistSens = 1;
    AddDeckLayer(c, deck);
  }
  // Writes the values into new and kept layers alike; for a kept deck this is the only place where
  // the user's edits reach the layers.
  for (int i = 0; i < c.LayerCount(); ++i) {
    TLayer *l = c.Layer(i);
    if (l->LayerType == id_BridgedFloorSlabScreed) {
      l->mmThickness = c.mmScreedDepth;
      l->lambda = c.ScreedConductivity;
      // Thickness in metres over conductivity: a 65 mm screed at 1.3 W/mK gives 0.065 / 1.3 =
      // 0.05. It has to be set along with the two fields above, or the layer would keep the
      // resistance of its earlier depth.
      l->Resistance = Over(c.mmScreedDepth / 1000, c.ScreedConductivity);
    } else if (l->LayerType == id_BridgedFloorSlab) {
      l->mmThickness = c.mmBlockThickness;
      l->lambda = c.BlockConductivity;
      // The same sum for the blocks alone: 100 mm at 0.5 W/mK gives 0.2. The beams' share is set
      // separately below, from their own conductivity.
      l->Resistance = Over(c.mmBlockThickness / 1000, c.BlockConductivity);
      l->BridgeLambda = c.BeamConductivity;
      l->zNonBridgeWidth = c.mmBlockWidth;
      l->zBridgeWidth = c.mmBeamWidth;
      l->BridgeThickness = c.mmBlockThickness;
      // The beams' resistance follows them (it is only worked out again when 0).
      l->SetBridgeThResT(Over(c.mmBlockThickness / 1000, c.BeamConductivity));
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Help

TISO13370HelpDlg::TISO13370HelpDlg(QWidget *parent) : QDialog(parent) {
  // Explains the symbols that label the detail boxes, with typical values for the shielding factor
  // and the ground. It reads nothing from the construction and changes nothing.
  setWindowTitle(QStringLiteral("ISO13370 Suspended Floor Help"));
  auto *main = new QVBoxLayout(this);
  auto *text = new QLabel(this);
  text->setWordWrap(true);
  // Set explicitly so that the tags and the table are rendered without depending on the label's
  // own detection of rich text.
  text->setTextFormat(Qt::RichText);
  text->setText(QStringLiteral(
      "<p><b>h</b> is the height of the floor surface above the outside ground level (m).</p>"
      "<p><b>Uw</b> is the U-value of the walls of the underfloor space above ground level "
      "(W/m²K). It is calculated by EN ISO 6946, if need be as a separate calculation.</p>"
      "<p><b>E</b> is the area of the ventilation openings per unit perimeter of the underfloor "
      "space (m²/m).</p>"
      "<p><b>V</b> is the average wind speed at 10 m height (m/s).</p>"
      "<p><b>fw</b> is the wind shielding factor:</p>"
      "<table border='1' cellpadding='3'>"
      "<tr><th>Location</th><th>Example</th><th>fw</th></tr>"
      "<tr><td>Sheltered</td><td>City centre</td><td>0.02</td></tr>"
      "<tr><td>Average</td><td>Suburban</td><td>0.05</td></tr>"
      "<tr><td>Exposed</td><td>Rural</td><td>0.10</td></tr></table>"
      "<p><b>lambda</b> is the thermal conductivity of the unfrozen ground (W/mK): 1.5 for clay "
      "or silt, 2.0 for sand or gravel, 3.5 for homogeneous rock.</p>"
      "<p>See the user manual for the full method.</p>"));
  main->addWidget(text);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The Close button has the reject role, so it arrives as rejected; accepted would never be
  // emitted by this button box.
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  main->addWidget(buttons);
  // The width is fixed so that the long paragraphs wrap; the height comes from the layout's size
  // hint.
  resize(480, sizeHint().height());
}

// ---------------------------------------------------------------------------------------------
// Entry points

int EditGroundFloorForConstruction(QWidget *Parent, TConstruction *Construction, int Element) {
  // Returns 0 without a construction, -1 when the user cancels, 1 when this dialog saved and 2
  // when the Australasian one did. Callers can test for a positive result to learn whether
  // anything was saved.
  if (!Construction)
    return 0;
  TConstruction &c = *Construction;
  // The Australasian dialog is used only for a suspended floor in that region. Every other element
  // there, basements and solid floors included, gets the common dialog.
  if (!RegionIsAustralasia(c.ConstructionProjectRegion) || Element != id_USuspendedGroundFloor) {
    // The dialog reads the element from the construction; it goes back afterwards.
    const QScopedValueRollback<UElementTypes> element(c.ConstructionElement,
                                                      UElementTypes(Element));
    // Declared after the rollback and so destroyed before it, which means the dialog sees the
    // requested element for its whole life. The element is restored on OK as well as on Cancel.
    TzzGroundFloorDialog dlg(Parent);
    dlg.Construction = &c;
    return dlg.exec() == QDialog::Accepted ? 1 : -1;
  }
  TAuzGroundFloorDialog dlg(Parent);
  // This dialog is filled before it is shown and written back only after OK, so a cancelled edit
  // leaves the construction alone.
  dlg.FillFrom(c);
  if (dlg.exec() != QDialog::Accepted)
    return -1;
  dlg.WriteTo(c);
  return 2;
}

// Folds the result codes into saved or not: 1 and 2 give true, -1 gives false.
bool EditGroundFloorOf(QWidget *Parent, TConstruction &Construction, int Element) {
  return EditGroundFloorForConstruction(Parent, &Construction, Element) > 0;
}
