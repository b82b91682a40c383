/*
 * Runs the dialog that edits a material, either as a layer of a construction or as a database
 * product. A caller fills it from one of the two objects, shows it, and after OK has the boxes
 * copied back, as closing does not copy. While Showing is true the links between boxes rest, apart
 * from the bridge proportion; FormShow settles the derived values and starts them. Then thickness,
 * conductivity, resistance, widths and proportions follow each other, with FromTheBack stopping an
 * answer from setting off the next. Numbers filled from a layer are kept unrounded for boxes left
 * untouched.
 */
#include "uzEditMaterial.h"

#include "common.h"
#include "commonGui.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uLayer.h"
#include "uMaterialsObjects.h"
#include "uPromptService.h"
#include "uSmallAirspaceResistanceDlg.h"
#include "uStandardBridgeLists.h"
#include "uUvalueDatabaseDialog.h"
#include "uUvalueHelpDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The position in this array is the pattern number stored in layers and products, so entries must
// keep their place. The array has 13 entries; the loop that fills the pattern lists and the clamps
// to 0..12 depend on that count.
const char *const PatternNames[] = {"Undefined",
                                    "Rigid Insulation",
                                    "Quilt Insulation",
                                    "Render",
                                    "Plasterboard or similar",
                                    "Plywood/Chipboard",
                                    "Roofing membrane or similar",
                                    "Brick",
                                    "Block",
                                    "Aircrete Block",
                                    "Concrete",
                                    "Solid black",
                                    "Stud/Joist"};

// Offered in both bridge name lists. Picking a name sets a conductivity only when the same text
// stands in the presets of BridgeNameCBChange, so the two lists have to agree. The names hold a
// superscript three and are therefore read as UTF-8.
const char *const BridgeMaterials[] = {
    "Timber",      "Softwood (~500kg/m³)", "Hardwood (~700kg/m³)",
    "Mortar ext.", "Mortar int.",          "Steel studs"};

// The part before the bar is the id that is stored, the part after it the title on show.
// SelectedSourceIDs joins the ids with hyphens, so an id must not contain one.
const char *const SourceRows[] = {"1|BS EN ISO 10456:2007", "2|BS 5250:2011", "3|CIBSE guide A",
                                  "4|BR 443:2006", "5|BS EN ISO 6946:2007"};

const QString SteelMessage = QStringLiteral(
    "You should review \"Light steel-frame Construction Type\" in the Edit|Construction type...");

QString F(const char *pattern, double v) {
  return Format(QString::fromLatin1(pattern), v);
}

// Fields count from 1: field 2 of "3|CIBSE guide A" is "CIBSE guide A".
QString FieldOf(const QString &row, int n) {
  return GetField(row, QLatin1Char('|'), n);
}

// Air-gap level of a ΔU'' [W/m2K] and the value each level writes back.
int AirGapLevel(double dU) {
  // The limits lie halfway between the values in AirGapValues, so the nearest level is chosen:
  // 0.005 between 0 and 0.01, 0.025 between 0.01 and 0.04. A stored 0.02 is shown as level 1 and
  // written back as 0.01.
  if (dU < 0.005)
    return 0;
  if (dU < 0.025)
    return 1;
  return 2;
}
// Indexed by the selected row of AirGapDeltaULB, whose three rows must keep this order.
const double AirGapValues[] = {0, 0.01, 0.04};

} // namespace

TzEditMaterial::TzEditMaterial(QWidget *parent) : QDialog(parent) {
  // FormCreate
  setWindowTitle(QStringLiteral("Edit Material"));
  // Set before the handlers exist: filling the boxes changes their text, and most handlers do
  // nothing while this is true. It stays true through the caller's fill and is cleared by
  // FormShow.
  Showing = true;
  FromTheBack = false;
  BuildControls();
  ConnectHandlers();
  // The lists are filled after the controls are built, as both calls work on combo boxes that
  // BuildControls creates.
  FillStandardBridgeList(QString());
  FillMechanicalFastenerList(QString());
  PageControl->setCurrentIndex(0);
  // AfterConstruction
  lblCategory->clear();
}

TzEditMaterial::~TzEditMaterial() = default;

// ---------------------------------------------------------------------------------------------
// Controls

void TzEditMaterial::BuildControls() {
  // Builds the four pages and the buttons. The order of the addRow and addWidget calls is the
  // order on screen. Apart from the upper-casing of the code and the two dialog buttons, nothing
  // is connected here; the links between boxes belong to ConnectHandlers.
  auto *main = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  main->addWidget(PageControl);

  // Creates an edit box with its caption and hands it back through the reference to the member
  // pointer. The label is recorded in FLabels, which is what lets SetShown hide a box together
  // with its caption; a control added without this helper has to register its label itself, as
  // BridgeNameCB does.
  auto box = [this](QFormLayout *form, const QString &caption, QLineEdit *&edit, const char *name) {
    edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    auto *label = new QLabel(caption);
    form->addRow(label, edit);
    FLabels.insert(edit, label);
    return label;
  };
  auto radio = [](const QString &caption, QRadioButton *&rb, const char *name) {
    rb = new QRadioButton(caption);
    rb->setObjectName(QString::fromLatin1(name));
    return rb;
  };

  // ---- General ----
  auto *general = new QWidget;
  PageControl->addTab(general, QStringLiteral("General"));
  auto *gl = new QHBoxLayout(general);
  auto *left = new QFormLayout;
  gl->addLayout(left, 3);
  box(left, QStringLiteral("Description"), DescriptionEC, "DescriptionEC");
  box(left, QStringLiteral("Code"), ShortCodeEC, "ShortCodeEC");
  // setText moves the cursor to the end, so the position is put back after the upper-casing.
  // textEdited is not emitted for setText, so the handler does not call itself.
  ConnectContained(ShortCodeEC, &QLineEdit::textEdited, this, [this](const QString &t) {
    if (t != t.toUpper()) {
      const int pos = ShortCodeEC->cursorPosition();
      ShortCodeEC->setText(t.toUpper());
      ShortCodeEC->setCursorPosition(pos);
    }
  });
  box(left, QStringLiteral("Thickness (mm)"), ThicknessEC, "ThicknessEC");
  // Created here but laid out on the Thermal bridge page, next to the "Follows material thickness"
  // choice.
  BridgeThicknessLB = new QLabel;
  BridgeThicknessLB->setObjectName(QStringLiteral("BridgeThicknessLB"));
  box(left, QStringLiteral("Thermal conductivity (W/mK)"), ThermalConductivityEC,
      "ThermalConductivityEC");
  box(left, QStringLiteral("Thermal resistance (m²K/W)"), ThermalResistanceEC,
      "ThermalResistanceEC");
  SmallAirSpaceResistanceBT = new QPushButton(QStringLiteral("Small airspace resistance..."));
  left->addRow(QString(), SmallAirSpaceResistanceBT);
  box(left, QStringLiteral("Vapour resistivity (MNs/gm)"), VapourResistivityEC,
      "VapourResistivityEC");
  box(left, QStringLiteral("Vapour resistance (MNs/g)"), VapourResistanceEC, "VapourResistanceEC");
  box(left, QStringLiteral("Density (kg/m³)"), DensityEC, "DensityEC");
  box(left, QStringLiteral("Specific heat capacity (J/kg.K)"), SpecificHeatCapacityEC,
      "SpecificHeatCapacityEC");
  box(left, QStringLiteral("Slightly vented cavity opening area (mm²/m)"),
      VentedCavityOpeningAreaEC, "VentedCavityOpeningAreaEC");
  SlighlyVentedCavityDetailsBT = new QPushButton(QStringLiteral("Cavity details..."));
  left->addRow(QString(), SlighlyVentedCavityDetailsBT);
  zIsThermalInsulationCB = new QCheckBox(QStringLiteral("Is thermal insulation"));
  zIsThermalInsulationCB->setToolTip(
      QStringLiteral("This is required to round thermal resistances in-line with ISO standards"));
  left->addRow(QString(), zIsThermalInsulationCB);
  cbActive = new QCheckBox(QStringLiteral("Active"));
  left->addRow(QString(), cbActive);
  CategoryGB = new QGroupBox(QStringLiteral("Category"));
  auto *cl = new QVBoxLayout(CategoryGB);
  lblCategory = new QLabel;
  cl->addWidget(lblCategory);
  left->addRow(CategoryGB);
  RequisiteLayerST = new QLabel(QStringLiteral("Requisite layer"));
  RequisiteLayerCB = new QComboBox;
  left->addRow(RequisiteLayerST, RequisiteLayerCB);

  auto *right = new QVBoxLayout;
  gl->addLayout(right, 2);
  TypeGB = new QGroupBox(QStringLiteral("Type"));
  auto *tl = new QVBoxLayout(TypeGB);
  // One group for the nine types, so checking one unchecks the others and a single buttonClicked
  // signal reports a change.
  TypeGroup = new QButtonGroup(this);
  // Holds addresses of the member pointers, since the loop below first creates each button and
  // stores it in its member. A new type also needs an entry in CheckedLayerType and in
  // CheckLayerType.
  const std::pair<QRadioButton **, std::pair<const char *, const char *>> types[] = {
      {&NormalRB, {"Normal", "NormalRB"}},
      {&CompositeRB, {"Composite", "CompositeRB"}},
      {&MembraneCB, {"Membrane", "MembraneCB"}},
      {&ClearCavityCB, {"Clear Cavity", "ClearCavityCB"}},
      {&BridgedCavityCB, {"Bridged Cavity", "BridgedCavityCB"}},
      {&VentedCavityCB, {"Vented Cavity", "VentedCavityCB"}},
      {&FixedVPResRB, {"Fixed Vapour Resistance", "FixedVPResRB"}},
      {&VentedCavity6946_2007CB, {"Well Vented Cavity - ISO 6946 2007", "VentedCavity6946_2007CB"}},
      {&SlightlyVentedCavity6946_2007CB,
       {"Slightly Vented Cavity - ISO 6946 2007", "SlightlyVentedCavity6946_2007CB"}},
  };
  for (const auto &t : types) {
    tl->addWidget(radio(QString::fromUtf8(t.second.first), *t.first, t.second.second));
    TypeGroup->addButton(*t.first);
  }
  VentedCavity6946_2007CB->setToolTip(
      QStringLiteral("Sets the thermal resistance of the cavity and layers outside the cavity to "
                     "zero, and the external surface resistance to the internal surface "
                     "resistance."));
  right->addWidget(TypeGB);
  auto *airGap = new QGroupBox(QStringLiteral(" Air gap correction "));
  auto *al = new QVBoxLayout(airGap);
  al->addWidget(new QLabel(QStringLiteral("delta U\"")));
  AirGapDeltaULB = new QListWidget;
  AirGapDeltaULB->setObjectName(QStringLiteral("AirGapDeltaULB"));
  AirGapDeltaULB->addItems({QStringLiteral("Level 0 (Delta U\" = 0.00 W/m²K)"),
                            QStringLiteral("Level 1 (Delta U\" = 0.01 W/m²K)"),
                            QStringLiteral("Level 2 (Delta U\" = 0.04 W/m²K)")});
  AirGapDeltaULB->setMaximumHeight(70);
  al->addWidget(AirGapDeltaULB);
  DeltaUHelpBT = new QPushButton(QStringLiteral("Help..."));
  al->addWidget(DeltaUHelpBT);
  right->addWidget(airGap);
  right->addStretch();

  // ---- Thermal bridge ----
  auto *bridge = new QWidget;
  PageControl->addTab(bridge, QStringLiteral("Thermal bridge"));
  auto *bl = new QVBoxLayout(bridge);
  BridgeTypeRG = new QGroupBox(QStringLiteral(" Thermal bridge type "));
  BridgeTypeRG->setToolTip(QStringLiteral("1D = eg timber studs\n2D = eg mortar joints in "
                                          "light-weight blockwork"));
  auto *btl = new QHBoxLayout(BridgeTypeRG);
  BridgeTypeGroup = new QButtonGroup(this);
  const char *const bridgeTypes[] = {"None", "1 dimensional", "2 dimensional"};
  // The id given to each button is the bridge type number: 0 none, 1 one-dimensional, 2
  // two-dimensional. BridgeTypeIndex returns it and the formulas in BridgeChange switch on it.
  for (int i = 0; i < 3; ++i) {
    auto *rb = new QRadioButton(QString::fromLatin1(bridgeTypes[i]));
    BridgeTypeGroup->addButton(rb, i);
    btl->addWidget(rb);
  }
  BridgeHelpBT = new QPushButton(QStringLiteral("?"));
  btl->addWidget(BridgeHelpBT);
  bl->addWidget(BridgeTypeRG);

  BridgeDetailsGB = new QGroupBox(QStringLiteral("Bridge details"));
  auto *bd = new QHBoxLayout(BridgeDetailsGB);
  auto *bf = new QFormLayout;
  bd->addLayout(bf);
  BridgeNameCB = new QComboBox;
  BridgeNameCB->setEditable(true);
  for (const char *m : BridgeMaterials)
    BridgeNameCB->addItem(QString::fromUtf8(m));
  auto *bnl = new QLabel(QStringLiteral("Material"));
  bf->addRow(bnl, BridgeNameCB);
  FLabels.insert(BridgeNameCB, bnl);
  box(bf, QStringLiteral("Bridge thermal conductivity (W/mK)"), BridgeConductivityEC,
      "BridgeConductivityEC");
  box(bf, QStringLiteral("Bridge thermal resistance (m²K/W)"), BridgeResistanceEC,
      "BridgeResistanceEC");
  box(bf, QStringLiteral("Bridge width (mm) X1"), BridgeWidthEC, "BridgeWidthEC");
  box(bf, QStringLiteral("Non-bridge width (mm) X2"), NonBridgeWidthEC, "NonBridgeWidthEC");
  box(bf, QStringLiteral("Non-bridge height (mm) Y"), NonBridgeHeightEC, "NonBridgeHeightEC");
  UserDefinedProportionCB = new QCheckBox(QStringLiteral("Specify proportion"));
  bf->addRow(QString(), UserDefinedProportionCB);
  box(bf, QStringLiteral("Proportion bridged"), ProportionBridgedEC, "ProportionBridgedEC");
  StandardBridgeFractionsCB = new QComboBox;
  StandardBridgeFractionsCB->setObjectName(QStringLiteral("StandardBridgeFractionsCB"));
  StandardBridgeFractionsCB->view()->setMinimumWidth(400);
  // The rows are long: sized to their width the list pushed the dialog past a 1280-pixel
  // screen, which cut the labels. The drop-down shows them whole.
  StandardBridgeFractionsCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  StandardBridgeFractionsCB->setMinimumContentsLength(20);
  auto *sbl = new QHBoxLayout;
  sbl->addWidget(StandardBridgeFractionsCB, 1);
  NewStandardBridgeBT = new QPushButton(QStringLiteral("New..."));
  EditStandardBridgeEC = new QPushButton(QStringLiteral("Edit..."));
  sbl->addWidget(NewStandardBridgeBT);
  sbl->addWidget(EditStandardBridgeEC);
  bf->addRow(QStringLiteral("Standard bridges"), sbl);
  auto *bd2 = new QVBoxLayout;
  bd->addLayout(bd2);
  BridgeThicknessGB = new QGroupBox(QStringLiteral(" Bridge thickness Z "));
  auto *bzl = new QGridLayout(BridgeThicknessGB);
  VariableBridgeThicknessRB = new QRadioButton(QStringLiteral("Follows material thickness"));
  FixedBridgeThicknessRB = new QRadioButton(QStringLiteral("Fixed at..."));
  BridgeThicknessEC = new QLineEdit;
  bzl->addWidget(VariableBridgeThicknessRB, 0, 0);
  bzl->addWidget(BridgeThicknessLB, 0, 1);
  bzl->addWidget(FixedBridgeThicknessRB, 1, 0);
  bzl->addWidget(BridgeThicknessEC, 1, 1);
  bzl->addWidget(new QLabel(QStringLiteral("mm")), 1, 2);
  bd2->addWidget(BridgeThicknessGB);
  auto *angleForm = new QFormLayout;
  AngleEC = new QComboBox;
  AngleEC->setEditable(true);
  AngleEC->addItems({QStringLiteral("90"), QStringLiteral("45"), QStringLiteral("0")});
  angleForm->addRow(QStringLiteral("Angle"), AngleEC);
  bd2->addLayout(angleForm);
  SecondBridgeCB = new QCheckBox(QStringLiteral("Second bridge"));
  bd2->addWidget(SecondBridgeCB);
  SecondBridgeGB = new QGroupBox(QStringLiteral("Second bridge"));
  auto *sf = new QFormLayout(SecondBridgeGB);
  SecondBridgeNameCB = new QComboBox;
  SecondBridgeNameCB->setEditable(true);
  for (const char *m : BridgeMaterials)
    SecondBridgeNameCB->addItem(QString::fromUtf8(m));
  sf->addRow(QStringLiteral("Bridge description"), SecondBridgeNameCB);
  box(sf, QStringLiteral("Bridge width (mm)"), SecondBridgeWidthEC, "SecondBridgeWidthEC");
  box(sf, QStringLiteral("Bridge thermal conductivity (W/mK)"), SecondBridgeConductivityEC,
      "SecondBridgeConductivityEC");
  box(sf, QStringLiteral("Bridge thermal resistance (m²K/W)"), SecondBridgeResistanceEC,
      "SecondBridgeResistanceEC");
  SmallAirSpaceResistanceForSecondBridgeBT =
      new QPushButton(QStringLiteral("Small airspace resistance..."));
  sf->addRow(QString(), SmallAirSpaceResistanceForSecondBridgeBT);
  box(sf, QStringLiteral("Proportion bridged"), SecondProportionBridgedEC,
      "SecondProportionBridgedEC");
  bd2->addWidget(SecondBridgeGB);
  bd2->addStretch();
  bl->addWidget(BridgeDetailsGB);
  bl->addStretch();

  // ---- Mechanical fasteners ----
  auto *fasteners = new QWidget;
  PageControl->addTab(fasteners, QStringLiteral("Mechanical fasteners"));
  auto *fl = new QVBoxLayout(fasteners);
  // Takes the place of the fastener group when ShowFastenerNote is given a reason; hidden until
  // then.
  FastenerNoteST = new QLabel;
  FastenerNoteST->setWordWrap(true);
  FastenerNoteST->hide();
  fl->addWidget(FastenerNoteST);
  MechanicalFastenersGB = new QGroupBox(QStringLiteral(" Mechanical fasteners "));
  auto *mf = new QFormLayout(MechanicalFastenersGB);
  MechanicalFastenerCorrectionCB = new QComboBox;
  MechanicalFastenerCorrectionCB->setObjectName(QStringLiteral("MechanicalFastenerCorrectionCB"));
  MechanicalFastenerCorrectionCB->setSizeAdjustPolicy(
      QComboBox::AdjustToMinimumContentsLengthWithIcon);
  MechanicalFastenerCorrectionCB->setMinimumContentsLength(20);
  MechanicalFastenerCorrectionCB->view()->setMinimumWidth(400);
  auto *mfl = new QHBoxLayout;
  mfl->addWidget(MechanicalFastenerCorrectionCB, 1);
  NewMechCorrBT = new QPushButton(QStringLiteral("New..."));
  EditDatabaseEC = new QPushButton(QStringLiteral("Edit..."));
  mfl->addWidget(NewMechCorrBT);
  mfl->addWidget(EditDatabaseEC);
  mf->addRow(QStringLiteral("Corrections"), mfl);
  box(mf, QStringLiteral("Description"), MechanicalFastenerCorrectionEC,
      "MechanicalFastenerCorrectionEC");
  box(mf, QStringLiteral("Alpha (m¯¹)"), AlphaEC, "AlphaEC");
  // Laid out without the box helper because the caption and the unit are needed as members:
  // UsePointThermalTransmittanceClick rewrites both.
  FastenerTCEC = new QLineEdit;
  FastenerTCST = new QLabel(QStringLiteral("Fastener lambda"));
  FastenerTCSTU = new QLabel(QStringLiteral(" W/mK "));
  auto *tcl = new QHBoxLayout;
  tcl->addWidget(FastenerTCEC);
  tcl->addWidget(FastenerTCSTU);
  mf->addRow(FastenerTCST, tcl);
  box(mf, QStringLiteral("No. per m²"), FastenerpmEC, "FastenerpmEC");
  box(mf, QStringLiteral("Cross- section (mm²)"), FastenersxAreaEC, "FastenersxAreaEC");
  box(mf, QStringLiteral("Recess (mm)"), RecessEC, "RecessEC");
  UsePointThermalTransmittanceCB = new QCheckBox(QStringLiteral("Use point thermal transmittance"));
  mf->addRow(QString(), UsePointThermalTransmittanceCB);
  BitBtn2 = new QPushButton(QStringLiteral("Help..."));
  mf->addRow(QString(), BitBtn2);
  fl->addWidget(MechanicalFastenersGB);
  fl->addStretch();

  // ---- Other ----
  auto *other = new QWidget;
  PageControl->addTab(other, QStringLiteral("Other"));
  auto *ol = new QHBoxLayout(other);
  auto *of = new QFormLayout;
  ol->addLayout(of);
  PatternGB = new QGroupBox(QStringLiteral("Patterns"));
  auto *pf = new QFormLayout(PatternGB);
  Pattern1CB = new QComboBox;
  Pattern2CB = new QComboBox;
  for (QComboBox *cb : {Pattern1CB, Pattern2CB}) {
    // Sorted by name; each item keeps "name|index".
    QStringList items;
    // Each entry is built as "Brick|7": the name leads, so sorting goes by name, and the number
    // after the bar keeps the link to the stored pattern. The whole text is also the item's data,
    // which is how the fill methods find an entry with findData.
    for (int i = 0; i < 13; ++i)
      items << QString::fromLatin1(PatternNames[i]) + QStringLiteral("|") + QString::number(i);
    items.sort(Qt::CaseInsensitive);
    for (const QString &item : items)
      cb->addItem(FieldOf(item, 1), item);
  }
  pf->addRow(QStringLiteral("Pattern 1"), Pattern1CB);
  pf->addRow(QStringLiteral("Pattern 2"), Pattern2CB);
  box(pf, QStringLiteral("Pattern 2 thickness (mm)"), Pattern2ThicknessEC, "Pattern2ThicknessEC");
  of->addRow(PatternGB);
  AustralianProductCB = new QCheckBox(QStringLiteral("2 directional heat-flow product"));
  of->addRow(QString(), AustralianProductCB);
  box(of, QStringLiteral("Thermal resistance In"), InwardThermalResistanceEC,
      "InwardThermalResistanceEC");
  SmallAirSpaceResistanceInBT = new QPushButton(QStringLiteral("Small airspace resistance..."));
  of->addRow(QString(), SmallAirSpaceResistanceInBT);
  box(of, QStringLiteral("Thermal resistance Out"), OutwardThermalResistanceEC,
      "OutwardThermalResistanceEC");
  SmallAirSpaceResistanceOutBT = new QPushButton(QStringLiteral("Small airspace resistance..."));
  of->addRow(QString(), SmallAirSpaceResistanceOutBT);
  AuzInsulationTypesCB = new QComboBox;
  for (const QString &name : AuzInsulationTypeNames)
    AuzInsulationTypesCB->addItem(name);
  of->addRow(QStringLiteral("Insulation type"), AuzInsulationTypesCB);
  box(of, QStringLiteral("Resistance decrease per K above 23°C (%)"),
      AuzInsulationDecreasePercentEC, "AuzInsulationDecreasePercentEC");
  auto *of2 = new QFormLayout;
  ol->addLayout(of2);
  box(of2, QStringLiteral("ID"), TLayer_ProdIDEC, "TLayer_ProdIDEC");
  // The id is shown but cannot be typed over; GetControls still reads it back from this box.
  TLayer_ProdIDEC->setEnabled(false);
  box(of2, QStringLiteral("Requisite ID"), TLayer_RequisiteProdIDEC, "TLayer_RequisiteProdIDEC");
  box(of2, QStringLiteral("Source description"), SourceStrEC, "SourceStrEC");
  SourceIDLB = new QListWidget;
  SourceIDLB->setSelectionMode(QAbstractItemView::MultiSelection);
  for (const char *row : SourceRows) {
    const QString r = QString::fromLatin1(row);
    auto *item = new QListWidgetItem(FieldOf(r, 2));
    // The whole row is kept as data because the list shows just the title, while SelectedSourceIDs
    // and SelectSourceIDs need the id in field 1.
    item->setData(Qt::UserRole, r);
    SourceIDLB->addItem(item);
  }
  of2->addRow(new QLabel(
      QStringLiteral("Sources - select all that apply (hold down Ctrl for multiple items)")));
  of2->addRow(SourceIDLB);
  LayerCreationStringEC = new QLineEdit;
  LayerCreationStringEC->hide();
  of2->addRow(LayerCreationStringEC);

  // ---- Buttons ----
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBT = new QPushButton(QStringLiteral("OK"));
  OKBT->setDefault(true);
  CancelBT = new QPushButton(QStringLiteral("Cancel"));
  buttons->addWidget(OKBT);
  buttons->addWidget(CancelBT);
  main->addLayout(buttons);
  // accept and reject both lead to done, where the closing check is asked for.
  ConnectContained(OKBT, &QPushButton::clicked, this, &QDialog::accept);
  ConnectContained(CancelBT, &QPushButton::clicked, this, &QDialog::reject);

  // A label exactly as wide as its text loses its last letters where the text is drawn a
  // little wider than it measures (scaled displays): every caption gets a letter to spare.
  for (QLabel *label : findChildren<QLabel *>())
    if (!label->wordWrap() && !label->text().isEmpty())
      label->setMinimumWidth(label->sizeHint().width() + label->fontMetrics().averageCharWidth());
}

// Two kinds of signal meet here. textChanged and currentTextChanged also fire when code sets a
// value, so their handlers test Showing, FromTheBack or both. clicked, buttonClicked, activated
// and textEdited fire for the user's own actions, so code that ticks a box or selects a row has to
// call the matching handler itself, as MechanicalFastenerChosen does.
void TzEditMaterial::ConnectHandlers() {
  ConnectContained(ThicknessEC, &QLineEdit::textChanged, this, [this] { ThicknessECChange(); });
  ConnectContained(ThermalConductivityEC, &QLineEdit::textChanged, this,
                   [this] { ConductivityChange(); });
  ConnectContained(ThermalResistanceEC, &QLineEdit::textChanged, this,
                   [this] { ResistanceChange(); });
  ConnectContained(ThermalResistanceEC, &QLineEdit::textEdited, this, [this] {
    // A typed resistance is no longer the airspace calculator's result.
    if (LayerForDialogue)
      LayerForDialogue->SmallAirSpace_HeatFlowDirection = -1;
  });
  ConnectContained(VapourResistivityEC, &QLineEdit::textChanged, this,
                   [this] { VapourResistivityChange(); });
  ConnectContained(VapourResistanceEC, &QLineEdit::textChanged, this,
                   [this] { VapourResistanceChange(); });
  ConnectContained(BridgeConductivityEC, &QLineEdit::textChanged, this,
                   [this] { BridgeConductivityChange(false); });
  ConnectContained(BridgeResistanceEC, &QLineEdit::textChanged, this,
                   [this] { BridgeResistanceChange(false); });
  ConnectContained(SecondBridgeConductivityEC, &QLineEdit::textChanged, this,
                   [this] { BridgeConductivityChange(true); });
  ConnectContained(SecondBridgeResistanceEC, &QLineEdit::textChanged, this,
                   [this] { BridgeResistanceChange(true); });
  for (QLineEdit *w : {BridgeWidthEC, NonBridgeWidthEC, NonBridgeHeightEC})
    ConnectContained(w, &QLineEdit::textChanged, this, [this] { BridgeChange(); });
  ConnectContained(ProportionBridgedEC, &QLineEdit::textChanged, this,
                   [this] { ProportionBridgedECChange(); });
  ConnectContained(SecondBridgeWidthEC, &QLineEdit::textChanged, this,
                   [this] { SecondBridgeWidthChange(); });
  ConnectContained(SecondProportionBridgedEC, &QLineEdit::textChanged, this,
                   [this] { SecondProportionBridgedECChange(); });
  ConnectContained(TypeGroup, &QButtonGroup::buttonClicked, this, [this] { MaterialTypeChange(); });
  ConnectContained(BridgeTypeGroup, &QButtonGroup::buttonClicked, this,
                   [this] { BridgeTypeClick(); });
  ConnectContained(SecondBridgeCB, &QCheckBox::clicked, this, [this] { SecondBridgeClick(); });
  ConnectContained(UserDefinedProportionCB, &QCheckBox::clicked, this,
                   [this] { UserDefinedProportionClick(); });
  ConnectContained(UsePointThermalTransmittanceCB, &QCheckBox::clicked, this,
                   [this] { UsePointThermalTransmittanceClick(); });
  ConnectContained(BridgeNameCB, &QComboBox::currentTextChanged, this,
                   [this] { BridgeNameCBChange(false); });
  ConnectContained(SecondBridgeNameCB, &QComboBox::currentTextChanged, this,
                   [this] { BridgeNameCBChange(true); });
  ConnectContained(StandardBridgeFractionsCB, &QComboBox::activated, this,
                   [this](int i) { StandardBridgeChosen(i); });
  ConnectContained(MechanicalFastenerCorrectionCB, &QComboBox::activated, this,
                   [this](int i) { MechanicalFastenerChosen(i); });
  ConnectContained(AuzInsulationTypesCB, &QComboBox::activated, this,
                   [this] { AuzInsulationTypeChosen(); });
  // Either choice changes the thickness that BridgeThicknessMetres returns, so the bridge
  // resistance has to be worked out again.
  for (QRadioButton *rb : {VariableBridgeThicknessRB, FixedBridgeThicknessRB})
    ConnectContained(rb, &QRadioButton::clicked, this, [this] { RecomputeBridgeResistance(); });
  // textEdited, not textChanged: filling this box from a layer or product must not switch the
  // choice to a fixed thickness. Checking the button from code emits no clicked, so the resistance
  // is recomputed here.
  ConnectContained(BridgeThicknessEC, &QLineEdit::textEdited, this, [this] {
    FixedBridgeThicknessRB->setChecked(true);
    RecomputeBridgeResistance();
  });
  ConnectContained(SmallAirSpaceResistanceBT, &QPushButton::clicked, this,
                   [this] { RunAirspaceCalculator(ThermalResistanceEC); });
  ConnectContained(SmallAirSpaceResistanceInBT, &QPushButton::clicked, this,
                   [this] { RunAirspaceCalculator(InwardThermalResistanceEC); });
  ConnectContained(SmallAirSpaceResistanceOutBT, &QPushButton::clicked, this,
                   [this] { RunAirspaceCalculator(OutwardThermalResistanceEC); });
  ConnectContained(SmallAirSpaceResistanceForSecondBridgeBT, &QPushButton::clicked, this,
                   [this] { RunAirspaceCalculator(SecondBridgeResistanceEC); });
  // Without a target the calculator still stores the cavity figures in the layer, but its
  // resistance goes to no box.
  ConnectContained(SlighlyVentedCavityDetailsBT, &QPushButton::clicked, this,
                   [this] { RunAirspaceCalculator(nullptr); });
  ConnectContained(BridgeHelpBT, &QPushButton::clicked, this, [this] { ShowBridgeHelp(); });
  ConnectContained(BitBtn2, &QPushButton::clicked, this, [this] {
    TMechFastersHelpDlg help(this);
    help.exec();
  });
  ConnectContained(DeltaUHelpBT, &QPushButton::clicked, this, [this] {
    TGapHelpDlg help(this);
    help.exec();
  });
  ConnectContained(NewStandardBridgeBT, &QPushButton::clicked, this,
                   [this] { NewStandardBridgeClick(); });
  ConnectContained(EditStandardBridgeEC, &QPushButton::clicked, this,
                   [this] { EditStandardBridgeClick(); });
  ConnectContained(NewMechCorrBT, &QPushButton::clicked, this, [this] { NewMechCorrClick(); });
  ConnectContained(EditDatabaseEC, &QPushButton::clicked, this, [this] { EditMechCorrClick(); });
}

// Shows or hides a control together with the caption that FLabels knows for it. A control without
// a recorded caption is switched alone, and a null one is ignored.
void TzEditMaterial::SetShown(QWidget *w, bool shown) {
  if (!w)
    return;
  w->setVisible(shown);
  if (QLabel *label = FLabels.value(w))
    label->setVisible(shown);
}

// isHidden asks about the control's own state, whereas isVisible would also be false while the
// control sits on a page that is not selected. The checks on closing and the linked boxes need the
// first meaning.
bool TzEditMaterial::IsShown(const QWidget *w) const {
  return w && !w->isHidden();
}

// Writes a box without letting its linked handlers answer. The earlier value of FromTheBack is put
// back instead of false, so a call made inside a guarded stretch does not end the guard early.
void TzEditMaterial::SetGuarded(QLineEdit *box, const QString &text) {
  const bool was = FromTheBack;
  FromTheBack = true;
  box->setText(text);
  FromTheBack = was;
}

// Shows a rounded text but remembers the exact value beside it. A conductivity of 0.0352 is shown
// as "0.035", and BoxValue returns 0.0352 for as long as the text stays "0.035".
void TzEditMaterial::FillNumber(QLineEdit *box, const QString &text, double value) {
  // Recorded first: the box's change handlers may read it.
  FFilled.insert(box, {text, value});
  box->setText(text);
}

// The comparison is by text, so retyping the filled text counts as untouched. A box that
// FillNumber did not fill counts as edited; that holds for the whole product variant, which clears
// FFilled and uses setText.
bool TzEditMaterial::Edited(const QLineEdit *box) const {
  const auto it = FFilled.constFind(box);
  return it == FFilled.cend() || it->first != box->text();
}

// The exact value for an untouched box, otherwise the number parsed from its text. Code that
// parsed the text directly would carry the rounding to the shown decimals into the stored values.
double TzEditMaterial::BoxValue(const QLineEdit *box) const {
  if (!Edited(box))
    return FFilled.value(box).second;
  return ValFloat(box->text().trimmed());
}

// Converts the box's millimetres to metres, since conductivity is in W/mK and resistance in m²K/W:
// 100 mm gives 0.1.
double TzEditMaterial::ThicknessMetres() const {
  return BoxValue(ThicknessEC) / 1000;
}

// Takes the fixed thickness when that choice is checked and the material's own thickness
// otherwise, in metres for the bridge formulas.
double TzEditMaterial::BridgeThicknessMetres() const {
  return (FixedBridgeThicknessRB->isChecked() ? BoxValue(BridgeThicknessEC)
                                              : BoxValue(ThicknessEC)) /
         1000;
}

// Translates the checked button into its layer type code, or -1 when none is checked.
// FormCloseQuery refuses -1, and the two methods that write back leave the stored type alone on
// it.
int TzEditMaterial::CheckedLayerType() const {
  const std::pair<QRadioButton *, int> order[] = {
      {NormalRB, id_Normal},
      {CompositeRB, id_Composite},
      {MembraneCB, id_Membrane},
      {FixedVPResRB, id_FixedVPRes},
      {ClearCavityCB, id_UnVentedClearCavityz},
      {BridgedCavityCB, id_BridgedCavity},
      {VentedCavityCB, id_VentedClearCavityz},
      {VentedCavity6946_2007CB, id_VentedClearCavity6946_2007},
      {SlightlyVentedCavity6946_2007CB, id_SlightlyVentedCavity6946_2007},
  };
  for (const auto &o : order)
    if (o.first->isChecked())
      return o.second;
  return -1;
}

// The reverse of CheckedLayerType; the two must cover the same codes or a type would be lost
// between filling and writing back. setChecked emits no buttonClicked, so the caller still has to
// run MaterialTypeChange.
void TzEditMaterial::CheckLayerType(int LayerType) {
  QRadioButton *rb = nullptr;
  switch (LayerType) {
  case id_Normal:
    rb = NormalRB;
    break;
  case id_Composite:
    rb = CompositeRB;
    break;
  case id_Membrane:
    rb = MembraneCB;
    break;
  case id_UnVentedClearCavityz:
    rb = ClearCavityCB;
    break;
  case id_BridgedCavity:
    rb = BridgedCavityCB;
    break;
  case id_VentedClearCavityz:
    rb = VentedCavityCB;
    break;
  case id_FixedVPRes:
    rb = FixedVPResRB;
    break;
  case id_VentedClearCavity6946_2007:
    rb = VentedCavity6946_2007CB;
    break;
  case id_SlightlyVentedCavity6946_2007:
    rb = SlightlyVentedCavity6946_2007CB;
    break;
  default:
    break;
  }
  if (rb) {
    rb->setChecked(true);
    return;
  }
  // A code the buttons do not stand for checks none.
  TypeGroup->setExclusive(false);
  // Works only with exclusivity off, as an exclusive group does not let its checked button be
  // unchecked by itself.
  for (QAbstractButton *b : TypeGroup->buttons())
    b->setChecked(false);
  TypeGroup->setExclusive(true);
}

// checkedId is -1 while no button is checked, which counts here as 0, no bridge.
int TzEditMaterial::BridgeTypeIndex() const {
  return std::max(BridgeTypeGroup->checkedId(), 0);
}

// Values outside 0..2 are pulled to the nearest end, so 5 checks the two-dimensional button.
// BridgeTypeClick does not run from here, and visibility is up to the caller.
void TzEditMaterial::SetBridgeTypeIndex(int Index) {
  if (QAbstractButton *b = BridgeTypeGroup->button(std::clamp(Index, 0, 2)))
    b->setChecked(true);
}

// ---------------------------------------------------------------------------------------------
// Linked boxes

void TzEditMaterial::ThicknessECChange() {
  // Lets the thermal and the vapour pair follow a new thickness, and then the bridge resistance.
  // Nothing happens while the dialog is being filled or when another handler made the change.
  if (Showing || FromTheBack)
    return;
  // Raised by hand for the whole stretch because several boxes are written; otherwise each setText
  // would start the handler of its own pair.
  FromTheBack = true;
  BridgeThicknessLB->setText(ThicknessEC->text() + QStringLiteral("mm"));
  const double d = ThicknessMetres();
  // For types that hide the conductivity, such as cavities, a new thickness leaves the resistance
  // alone.
  if (IsShown(ThermalConductivityEC) && IsShown(ThermalResistanceEC)) {
    // A known conductivity leads: 100 mm at 0.04 gives 0.1 / 0.04 = 2.500. With a conductivity of
    // 0 the resistance leads instead, and 100 mm with 2.5 gives 0.1 / 2.5 = 0.040.
    if (BoxValue(ThermalConductivityEC) == 0)
      ThermalConductivityEC->setText(F("%0.3f", Over(d, BoxValue(ThermalResistanceEC))));
    else
      ThermalResistanceEC->setText(F("%0.3f", Over(d, BoxValue(ThermalConductivityEC))));
  }
  if (IsShown(VapourResistivityEC) && IsShown(VapourResistanceEC)) {
    // Vapour resistance is resistivity times thickness, so 50 MNs/gm over 0.1 m gives 5.000; with
    // a resistivity of 0 it is derived backwards from the resistance.
    if (BoxValue(VapourResistivityEC) == 0)
      VapourResistivityEC->setText(F("%0.3f", Over(BoxValue(VapourResistanceEC), d)));
    else
      VapourResistanceEC->setText(F("%0.3f", BoxValue(VapourResistivityEC) * d));
  }
  // Lowered before the next call, because RecomputeBridgeResistance returns at once while the
  // guard is up.
  FromTheBack = false;
  RecomputeBridgeResistance();
}

// Conductivity leads and resistance follows: 0.025 at 50 mm gives 0.05 / 0.025 = 2.000. Both boxes
// must be in use for the type. The guarded write keeps ResistanceChange from deriving the
// conductivity back from a rounded figure.
void TzEditMaterial::ConductivityChange() {
  if (Showing || FromTheBack || !IsShown(ThermalConductivityEC) || !IsShown(ThermalResistanceEC))
    return;
  SetGuarded(ThermalResistanceEC,
             F("%0.3f", Over(ThicknessMetres(), BoxValue(ThermalConductivityEC))));
}

// The opposite direction: a typed 2.0 at 50 mm gives a conductivity of 0.05 / 2.0 = 0.025.
void TzEditMaterial::ResistanceChange() {
  if (Showing || FromTheBack || !IsShown(ThermalConductivityEC) || !IsShown(ThermalResistanceEC))
    return;
  SetGuarded(ThermalConductivityEC,
             F("%0.3f", Over(ThicknessMetres(), BoxValue(ThermalResistanceEC))));
}

void TzEditMaterial::VapourResistivityChange() {
  if (Showing || FromTheBack || !IsShown(ThermalConductivityEC) || !IsShown(ThermalResistanceEC))
    return;
  SetGuarded(VapourResistanceEC, F("%0.3f", BoxValue(VapourResistivityEC) * ThicknessMetres()));
}

void TzEditMaterial::VapourResistanceChange() {
  if (Showing || FromTheBack || !IsShown(ThermalConductivityEC) || !IsShown(ThermalResistanceEC))
    return;
  SetGuarded(VapourResistivityEC,
             F("%0.3f", Over(BoxValue(VapourResistanceEC), ThicknessMetres())));
}

// Serves both bridges; Second picks the pair of boxes, and the same bridge thickness applies to
// either. At 100 mm a conductivity of 0.13 gives 0.1 / 0.13 = 0.76923.
void TzEditMaterial::BridgeConductivityChange(bool Second) {
  if (Showing || FromTheBack)
    return;
  QLineEdit *lambda = Second ? SecondBridgeConductivityEC : BridgeConductivityEC;
  QLineEdit *res = Second ? SecondBridgeResistanceEC : BridgeResistanceEC;
  SetGuarded(res, F("%0.5f", Over(BridgeThicknessMetres(), BoxValue(lambda))));
}

// The way back from resistance to conductivity: 0.1 m with 0.76923 gives 0.13000.
void TzEditMaterial::BridgeResistanceChange(bool Second) {
  if (Showing || FromTheBack)
    return;
  QLineEdit *lambda = Second ? SecondBridgeConductivityEC : BridgeConductivityEC;
  QLineEdit *res = Second ? SecondBridgeResistanceEC : BridgeResistanceEC;
  SetGuarded(lambda, F("%0.5f", Over(BridgeThicknessMetres(), BoxValue(res))));
}

// Does not test Showing, because FormShow calls it while Showing is still true, so the first view
// has a bridge resistance that fits the filled thickness and conductivity.
void TzEditMaterial::RecomputeBridgeResistance() {
  if (FromTheBack)
    return;
  SetGuarded(BridgeResistanceEC,
             F("%0.5f", Over(BridgeThicknessMetres(), BoxValue(BridgeConductivityEC))));
}

// Works out the proportion bridged from the widths. It stands back when the user specifies the
// proportion, as the widths are then hidden and the typed figure counts.
void TzEditMaterial::BridgeChange() {
  // Runs while filling too: the shown proportion always follows the widths.
  if (FromTheBack || UserDefinedProportionCB->isChecked())
    return;
  const double x1 = BoxValue(BridgeWidthEC), x2 = BoxValue(NonBridgeWidthEC),
               y = BoxValue(NonBridgeHeightEC);
  // A second bridge width counts only while its box is ticked; a leftover figure is ignored.
  const double x1b = SecondBridgeCB->isChecked() ? BoxValue(SecondBridgeWidthEC) : 0;
  double p = 0;
  switch (BridgeTypeIndex()) {
  // One-dimensional: the bridge's share of the repeating width. 50 mm studs with 550 mm between
  // them give 50 / 600 = 0.08333; with a second bridge its width joins the total.
  case 1:
    p = SecondBridgeCB->isChecked() ? Over(x1, x2 + x1 + x1b) : 1 - Over(x2, x2 + x1);
    break;
  // Two-dimensional: the bridge width X1 is added in both directions of a cell, and the share is
  // what the non-bridge area leaves over. X1 = 10, X2 = 440 and Y = 215 give 1 - 94600 / 101250 =
  // 0.06568.
  case 2:
    p = 1 - Over(x2 * y, (x2 + x1) * (y + x1));
    break;
  default:
    break;
  }
  // Guarded, or the rounded proportion would be solved back into a slightly different bridge
  // width.
  SetGuarded(ProportionBridgedEC, F("%0.5f", p));
}

// Solves BridgeChange backwards for the bridge width, keeping the other dimensions. With "Specify
// proportion" ticked it does nothing, so a typed proportion stands by itself.
void TzEditMaterial::ProportionBridgedECChange() {
  if (Showing || FromTheBack || UserDefinedProportionCB->isChecked())
    return;
  const double p = BoxValue(ProportionBridgedEC);
  const double x2 = BoxValue(NonBridgeWidthEC), y = BoxValue(NonBridgeHeightEC);
  const double x1b = SecondBridgeCB->isChecked() ? BoxValue(SecondBridgeWidthEC) : 0;
  double x1 = 0;
  switch (BridgeTypeIndex()) {
  // X1 = X2 / (1 - p) - X2: p = 0.1 with 540 mm gives 600 - 540 = 60. With a second bridge the
  // width kept is X2 plus the second width, so 0.1 with 500 and 40 also gives 60.
  case 1:
    x1 = SecondBridgeCB->isChecked() ? Over(p * (x2 + x1b), 1 - p) : Over(x2, 1 - p) - x2;
    break;
  // Setting the two-dimensional share equal to p leads to X1² + (X2 + Y) X1 - k = 0. For 440, 215
  // and p = 0.06568, k is about 6650, the root about 675, and X1 = (675 - 655) / 2 = 10, the width
  // from which BridgeChange gets that p.
  case 2: {
    const double k = Over(x2 * y * p, 1 - p);
    const double D = (x2 + y) * (x2 + y) + 4 * k;
    // A p above 1 makes k negative and can push D below zero, so it is held at 0 before the square
    // root.
    const double root = std::sqrt(std::max(D, 0.0));
    x1 = (-(x2 + y) + root) / 2;
    if (x1 <= 0)
      x1 = (-(x2 + y) - root) / 2;
    break;
  }
  default:
    return; // no bridge: the width stays
  }
  // Guarded so that BridgeChange does not answer with a recomputed proportion while the user is
  // typing one.
  SetGuarded(BridgeWidthEC, F("%0.3f", x1));
}

// The second bridge's share of the repeating width, defined for one-dimensional bridges and 0 for
// the other types. Widths of 60, 500 and 40 give 40 / 600 = 0.06667.
void TzEditMaterial::SecondBridgeWidthChange() {
  if (Showing || FromTheBack)
    return;
  const double x1 = BoxValue(BridgeWidthEC), x2 = BoxValue(NonBridgeWidthEC),
               x1b = BoxValue(SecondBridgeWidthEC);
  const double p2 = BridgeTypeIndex() == 1 ? Over(x1b, x2 + x1 + x1b) : 0;
  SetGuarded(SecondProportionBridgedEC, F("%0.5f", p2));
}

// The reverse of SecondBridgeWidthChange: 0.06667 with 500 and 60 gives 0.06667 * 560 / 0.93333,
// about 40 mm. Nothing is solved while the proportion is specified by the user.
void TzEditMaterial::SecondProportionBridgedECChange() {
  if (Showing || FromTheBack || UserDefinedProportionCB->isChecked())
    return;
  const double p2 = BoxValue(SecondProportionBridgedEC);
  const double x1 = BoxValue(BridgeWidthEC), x2 = BoxValue(NonBridgeWidthEC);
  SetGuarded(SecondBridgeWidthEC, F("%0.3f", Over(p2 * (x2 + x1), 1 - p2)));
}

// ---------------------------------------------------------------------------------------------
// Visibility

void TzEditMaterial::MaterialTypeChange() {
  // Shows what the checked type uses and hides the rest. Hidden boxes keep their contents and are
  // still read when the values are written back. It runs at the end of both fill methods and on a
  // click on a type.
  const int t = CheckedLayerType();
  const bool membrane = t == id_Membrane;
  SetShown(ThicknessEC, !membrane);
  SetShown(ThermalConductivityEC, t == id_Normal || t == id_FixedVPRes);
  SetShown(ThermalResistanceEC, !membrane && t != id_SlightlyVentedCavity6946_2007);
  SetShown(VapourResistivityEC, t == id_Normal);
  // These types take no bridge. The bridge type goes to None before the group is hidden, so the
  // write-back stores no bridge type the user can no longer see.
  const bool noBridge = t == id_UnVentedClearCavityz || t == id_VentedClearCavityz || membrane ||
                        t == id_VentedClearCavity6946_2007;
  if (noBridge)
    SetBridgeTypeIndex(0);
  BridgeTypeRG->setVisible(!noBridge);
  BridgeHelpBT->setVisible(!noBridge);
  // Evaluated after the steps above, since it depends on both the bridge type and the visibility
  // of its group.
  BridgeDetailsGB->setVisible(BridgeTypeIndex() > 0 && IsShown(BridgeTypeRG));
  // The airspace calculator is offered for the clear and the bridged cavity, next to each of the
  // three resistance boxes.
  const bool airspace = t == id_UnVentedClearCavityz || t == id_BridgedCavity;
  SmallAirSpaceResistanceBT->setVisible(airspace);
  SmallAirSpaceResistanceInBT->setVisible(airspace);
  SmallAirSpaceResistanceOutBT->setVisible(airspace);
  // For this type an opening area stands in place of a resistance. FormCloseQuery checks the
  // area's range just when this box is shown.
  const bool slightly = t == id_SlightlyVentedCavity6946_2007;
  SetShown(VentedCavityOpeningAreaEC, slightly);
  SlighlyVentedCavityDetailsBT->setVisible(slightly);
}

// Fits the bridge page to the chosen type: the height belongs to two-dimensional bridges and the
// second bridge to one-dimensional ones, and neither is offered with a specified proportion.
// BridgeChange comes last because the formula depends on the type.
void TzEditMaterial::BridgeTypeClick() {
  const int type = BridgeTypeIndex();
  BridgeDetailsGB->setVisible(type > 0);
  SetShown(NonBridgeHeightEC, type == 2 && !UserDefinedProportionCB->isChecked());
  SecondBridgeCB->setVisible(type == 1 && !UserDefinedProportionCB->isChecked());
  SecondBridgeGB->setVisible(SecondBridgeCB->isChecked());
  BridgeChange();
}

void TzEditMaterial::SecondBridgeClick() {
  SecondBridgeGB->setVisible(SecondBridgeCB->isChecked());
}

// Switches between widths and a directly given proportion. Besides the click it is called by
// FormShow and StandardBridgeChosen, because setting the tick from code emits no clicked.
void TzEditMaterial::UserDefinedProportionClick() {
  const bool user = UserDefinedProportionCB->isChecked();
  SetShown(BridgeWidthEC, !user);
  SetShown(NonBridgeWidthEC, !user);
  SetShown(NonBridgeHeightEC, !user && BridgeTypeIndex() == 2);
  SecondBridgeCB->setVisible(!user && BridgeTypeIndex() == 1);
  // When a second bridge is not on offer its numbers and tick are cleared, so the write-back does
  // not store figures the user cannot see. The writes are guarded to keep the linked boxes from
  // answering.
  if (!IsShown(SecondBridgeCB)) {
    for (QLineEdit *w : {SecondBridgeWidthEC, SecondProportionBridgedEC, SecondBridgeConductivityEC,
                         SecondBridgeResistanceEC})
      SetGuarded(w, QStringLiteral("0"));
    SecondBridgeCB->setChecked(false);
  }
  SecondBridgeGB->setVisible(SecondBridgeCB->isChecked());
}

// One box serves two quantities: the fastener's conductivity in W/mK, or a point transmittance in
// W/K. For the latter the alpha, area and recess boxes are greyed out but keep their values.
void TzEditMaterial::UsePointThermalTransmittanceClick() {
  const bool point = UsePointThermalTransmittanceCB->isChecked();
  FastenerTCST->setText(point ? QStringLiteral("Point thermal transmittance")
                              : QStringLiteral("Fastener lambda"));
  FastenerTCSTU->setText(point ? QStringLiteral(" W/K ") : QStringLiteral(" W/mK "));
  AlphaEC->setEnabled(!point);
  FastenersxAreaEC->setEnabled(!point);
  RecessEC->setEnabled(!point);
}

// Shows either the fastener group or a note that says why it is missing. FormCloseQuery tests the
// group's visibility, so behind a note the fastener description is not asked for.
void TzEditMaterial::ShowFastenerNote(TFastenerNote Note) {
  MechanicalFastenersGB->setVisible(Note == fnNone);
  FastenerNoteST->setVisible(Note != fnNone);
  if (Note == fnControlledByConstruction)
    FastenerNoteST->setText(
        QStringLiteral("This layer is selected as being bridged by mechanical fasteners in the "
                       "Construction dialogue. You can edit the fastener values there."));
  else if (Note == fnNotForSteelFrame)
    FastenerNoteST->setText(QStringLiteral(
        "Per-layer mechanical fasteners are not available for SCI P312 or light steel frame "
        "constructions."));
}

// ---------------------------------------------------------------------------------------------
// Presets and lists

void TzEditMaterial::BridgeNameCBChange(bool Second) {
  // Filling the name must not replace the stored conductivity by the preset, so the handler rests
  // while Showing or FromTheBack is set; currentTextChanged fires for code as well as for the
  // user.
  if (Showing || FromTheBack)
    return;
  const QString name = (Second ? SecondBridgeNameCB : BridgeNameCB)->currentText();
  // The name has to match in full, ignoring case: "timber" sets 0.13, while a name of the user's
  // own leaves the conductivity as it is.
  static const std::pair<const char *, double> presets[] = {
      {"Mortar int.", 0.88},          {"Mortar ext.", 0.94},          {"Timber", 0.13},
      {"Softwood (~500kg/m³)", 0.13}, {"Hardwood (~700kg/m³)", 0.18}, {"Steel studs", 50}};
  for (const auto &p : presets) {
    if (QString::compare(name, QString::fromUtf8(p.first), Qt::CaseInsensitive) != 0)
      continue;
    // Through the conductivity box, so its resistance follows.
    (Second ? SecondBridgeConductivityEC : BridgeConductivityEC)->setText(FloatToStr(p.second));
    // Compares equal because the value is the literal from the table, in which steel alone has 50.
    if (p.second == 50)
      PromptInformation(SteelMessage);
    return;
  }
}

void TzEditMaterial::FillStandardBridgeList(const QString &SelectText) {
  FillStandardBridgeCombo(StandardBridgeFractionsCB, SelectText);
}

void TzEditMaterial::FillMechanicalFastenerList(const QString &SelectDescription) {
  FillMechFastCorrCombo(MechanicalFastenerCorrectionCB, SelectDescription);
}

void TzEditMaterial::StandardBridgeChosen(int Index) {
  if (Index < 0 || Index >= StandardBridgeFractionsCB->count())
    return;
  // Lets GetControls tell a list the user has worked with from one that merely lacks the layer's
  // row.
  FStandardBridgeChanged = true;
  {
    QSignalBlocker block(StandardBridgeFractionsCB);
    StandardBridgeFractionsCB->setCurrentIndex(Index);
  }
  const QString row = StandardBridgeFractionsCB->itemData(Index).toString();
  // Rows marked 1 in field 5 hold the fraction in field 3 and the conductivity in field 4; in the
  // other rows the two are the other way round.
  const bool userRow = FieldOf(row, 5) == QStringLiteral("1");
  const QString conductivity = FieldOf(row, userRow ? 4 : 3);
  const QString fraction = FieldOf(row, userRow ? 3 : 4);
  const QString material = FieldOf(row, 2);
  // "Specify proportion" first, so the fraction written below is not solved into widths.
  UserDefinedProportionCB->setChecked(true);
  // setChecked emits no clicked, so the switch to a specified proportion is completed by hand.
  UserDefinedProportionClick();
  // Written without the guard, so BridgeConductivityChange answers and the bridge resistance
  // follows.
  BridgeConductivityEC->setText(conductivity);
  ProportionBridgedEC->setText(fraction);
  {
    const bool was = FromTheBack;
    FromTheBack = true; // the material's own preset must not replace the row's conductivity
    BridgeNameCB->setCurrentText(material);
    FromTheBack = was;
  }
  if (material.contains(QStringLiteral("STEEL"), Qt::CaseInsensitive))
    PromptInformation(SteelMessage);
}

void TzEditMaterial::MechanicalFastenerChosen(int Index) {
  if (Index <= 0 || Index >= MechanicalFastenerCorrectionCB->count())
    return; // "~None" carries no values
  {
    QSignalBlocker block(MechanicalFastenerCorrectionCB);
    MechanicalFastenerCorrectionCB->setCurrentIndex(Index);
  }
  const QString entry = MechanicalFastenerCorrectionCB->itemData(Index).toString();
  // The order of this array is the order of fields 1 to 6 in a list entry; field 7 holds "on" when
  // the third value is a point transmittance.
  QLineEdit *boxes[] = {MechanicalFastenerCorrectionEC,
                        AlphaEC,
                        FastenerTCEC,
                        FastenerpmEC,
                        FastenersxAreaEC,
                        RecessEC};
  for (int i = 0; i < 6; ++i)
    boxes[i]->setText(FieldOf(entry, i + 1));
  UsePointThermalTransmittanceCB->setChecked(FieldOf(entry, 7) == QStringLiteral("on"));
  UsePointThermalTransmittanceClick();
}

// Picking a type overwrites the percentage with that type's factor; the box can be changed
// afterwards.
void TzEditMaterial::AuzInsulationTypeChosen() {
  AuzInsulationDecreasePercentEC->setText(
      F("%0.3f", AuzInsulationTypeFactor(AuzInsulationTypesCB->currentText())));
}

// Joins the ids of the selected rows in list order, so the first and third rows give "1-3";
// nothing selected gives an empty string.
QString TzEditMaterial::SelectedSourceIDs() const {
  QStringList ids;
  for (int i = 0; i < SourceIDLB->count(); ++i)
    if (SourceIDLB->item(i)->isSelected())
      ids << FieldOf(SourceIDLB->item(i)->data(Qt::UserRole).toString(), 1);
  return ids.join(QLatin1Char('-'));
}

// Splits such a string and sets each row to selected or not, which also clears what an earlier
// fill left. Ids are compared whole, so 1 does not match 10.
void TzEditMaterial::SelectSourceIDs(const QString &ids) {
  const QStringList wanted = ids.split(QLatin1Char('-'), Qt::SkipEmptyParts);
  for (int i = 0; i < SourceIDLB->count(); ++i)
    SourceIDLB->item(i)->setSelected(
        wanted.contains(FieldOf(SourceIDLB->item(i)->data(Qt::UserRole).toString(), 1)));
}

// ---------------------------------------------------------------------------------------------
// Layer variant

void TzEditMaterial::FillControls(TLayer *Layer) {
  // Fills the dialog from a layer of a construction, to be called before the dialog is shown,
  // while the links rest. A null layer leaves things as they were.
  if (!Layer)
    return;
  FProductVariant = false;
  LayerForDialogue = Layer;
  // Entries left from an earlier object would make BoxValue return that object's numbers for boxes
  // whose text happens to agree.
  FFilled.clear();
  FStandardBridgeChanged = false;
  // The requisite layer list, the active tick and the category are offered for products, not for
  // layers.
  RequisiteLayerST->hide();
  RequisiteLayerCB->hide();
  cbActive->hide();
  CategoryGB->hide();
  SlightlyVentedCavity6946_2007CB->show();
  ShortCodeEC->setEnabled(false);

  CheckLayerType(Layer->LayerType);
  DescriptionEC->setText(Layer->GetName(false, false, nullptr, -1, id_ReturnUK));
  FillNumber(ThicknessEC, Layer->GetmmThicknessStr(), Layer->mmThickness);
  FillNumber(ThermalConductivityEC, F("%0.3f", Layer->lambda), Layer->lambda);
  // The box shows three decimals, but the unrounded resistance is remembered behind it, so an
  // untouched box loses no digits.
  const double resistance = Layer->GetUNRoundedThermalResistance(id_ReturnUK);
  FillNumber(ThermalResistanceEC, F("%0.3f", resistance), resistance);
  FillNumber(VapourResistivityEC, F("%0.3f", Layer->VpResV), Layer->VpResV);
  FillNumber(VapourResistanceEC, F("%0.3f", Layer->VpResT), Layer->VpResT);
  FillNumber(DensityEC, F("%0.1f", Layer->Density), Layer->Density);
  FillNumber(SpecificHeatCapacityEC, F("%0.1f", Layer->SpecificHeatCapacity),
             Layer->SpecificHeatCapacity);
  VentedCavityOpeningAreaEC->setText(QString::number(Layer->VentedCavityOpening));
  // The sign of this code carries the insulation flag: negative means insulation. GetControls
  // keeps the magnitude and sets the sign.
  zIsThermalInsulationCB->setChecked(Layer->MoistSensAndPatCode < 0);
  Pattern1CB->setCurrentIndex(
      Pattern1CB->findData(QString::fromLatin1(PatternNames[std::clamp(Layer->Pattern, 0, 12)]) +
                           QStringLiteral("|") + QString::number(Layer->Pattern)));
  Pattern2CB->setCurrentIndex(Pattern2CB->findData(
      QString::fromLatin1(PatternNames[std::clamp(Layer->SecondPattern, 0, 12)]) +
      QStringLiteral("|") + QString::number(Layer->SecondPattern)));
  Pattern2ThicknessEC->setText(QString::number(Layer->mmSecondPatternThickness));
  AustralianProductCB->setChecked(Layer->TLayer_AustralianProductCB);
  FillNumber(InwardThermalResistanceEC, F("%0.3f", Layer->TLayer_InwardThermalResistance),
             Layer->TLayer_InwardThermalResistance);
  FillNumber(OutwardThermalResistanceEC, F("%0.3f", Layer->TLayer_OutwardThermalResistance),
             Layer->TLayer_OutwardThermalResistance);
  int auz = AuzInsulationTypesCB->findText(Layer->TLayer_AuzInsulationTypez);
  if (auz < 0) {
    // A type this list does not know stays as it was.
    AuzInsulationTypesCB->addItem(Layer->TLayer_AuzInsulationTypez);
    auz = AuzInsulationTypesCB->count() - 1;
  }
  AuzInsulationTypesCB->setCurrentIndex(auz);
  FillNumber(AuzInsulationDecreasePercentEC, F("%0.3f", Layer->TLayer_AuzInsulationDecreasePercent),
             Layer->TLayer_AuzInsulationDecreasePercent);
  TLayer_ProdIDEC->setText(QString::number(Layer->TLayer_ProdIDz));
  TLayer_RequisiteProdIDEC->setText(QString::number(Layer->TLayer_RequisiteProdID));
  SourceStrEC->setText(Layer->TLayer_SourceStr);
  SelectSourceIDs(Layer->TLayer_SourceIDs);
  // Set before the widths, since a width filled below can set off BridgeChange, which picks its
  // formula by the bridge type.
  SetBridgeTypeIndex(Layer->getBridgeType());
  BridgeNameCB->setCurrentText(Layer->GetBridgeName());
  FillNumber(BridgeConductivityEC, F("%0.5f", Layer->BridgeLambda), Layer->BridgeLambda);
  FillNumber(BridgeResistanceEC, F("%0.5f", Layer->BridgeThResT), Layer->BridgeThResT);
  FillNumber(BridgeWidthEC, F("%0.1f", Layer->zBridgeWidth), Layer->zBridgeWidth);
  FillNumber(NonBridgeWidthEC, F("%0.1f", Layer->zNonBridgeWidth), Layer->zNonBridgeWidth);
  FillNumber(NonBridgeHeightEC, F("%0.1f", Layer->zNonBridgeHeight), Layer->zNonBridgeHeight);
  UserDefinedProportionCB->setChecked(Layer->TLayer_UseUserDefinedThermalBridgeProportion);
  // Replaces the proportion that BridgeChange may have put there; when it is not user-specified,
  // FormShow works it out from the widths again.
  FillNumber(ProportionBridgedEC, F("%0.5f", Layer->TLayer_UserDefinedThermalBridgeProportion),
             Layer->TLayer_UserDefinedThermalBridgeProportion);
  FillStandardBridgeList(Layer->TLayer_StandardThermalBridgestr);
  const bool follows = Layer->BridgeThicknessFlag == id_BridgeThicknessFollowsMaterial;
  VariableBridgeThicknessRB->setChecked(follows);
  FixedBridgeThicknessRB->setChecked(!follows);
  FillNumber(BridgeThicknessEC, F("%0.1f", Layer->BridgeThickness), Layer->BridgeThickness);
  // ThicknessECChange, which otherwise keeps this label, does nothing during the fill.
  BridgeThicknessLB->setText(ThicknessEC->text() + QStringLiteral("mm"));
  AngleEC->setCurrentText(QString::number(Layer->Angle));
  SecondBridgeCB->setChecked(Layer->LayerHasSecondBridge);
  SecondBridgeNameCB->setCurrentText(Layer->SecondBridgeName);
  FillNumber(SecondBridgeWidthEC, F("%0.1f", Layer->SecondBridgeWidth), Layer->SecondBridgeWidth);
  FillNumber(SecondBridgeConductivityEC, F("%0.5f", Layer->SecondBridgeLambda),
             Layer->SecondBridgeLambda);
  FillNumber(SecondBridgeResistanceEC, F("%0.5f", Layer->SecondBridgeThResT),
             Layer->SecondBridgeThResT);
  MechanicalFastenerCorrectionEC->setText(Layer->TLayer_MechanicalFastenerCorrectionDescription);
  FillMechanicalFastenerList(Layer->TLayer_MechanicalFastenerCorrectionDescription);
  FillNumber(AlphaEC, F("%0.1f", Layer->TLayer_Alpha), Layer->TLayer_Alpha);
  FillNumber(FastenerTCEC, F("%0.4f", Layer->TLayer_FastenerTC), Layer->TLayer_FastenerTC);
  FillNumber(FastenerpmEC, F("%0.2f", Layer->TLayer_Fastenerpm), Layer->TLayer_Fastenerpm);
  FillNumber(FastenersxAreaEC, F("%0.3f", Layer->TLayer_mmsquFastenersxArea),
             Layer->TLayer_mmsquFastenersxArea);
  FillNumber(RecessEC, F("%0.1f", Layer->TLayer_FastenersRecess), Layer->TLayer_FastenersRecess);
  UsePointThermalTransmittanceCB->setChecked(Layer->TLayer_UsePointThermalTransmittancez);
  UsePointThermalTransmittanceClick();
  AirGapDeltaULB->setCurrentRow(AirGapLevel(Layer->AirGapDeltaU));
  LayerCreationStringEC->setText(Layer->CreationString);
  // Last, because visibility depends on the type checked above, and a type without bridges has to
  // override the bridge type just filled.
  MaterialTypeChange();
}

// Copies the controls, hidden ones included, into the layer. Untouched numbers come back exact
// through BoxValue. The layer need not be the one the dialog was filled from; for another one the
// resistance is written even if the box was not touched.
void TzEditMaterial::GetControls(TLayer *Layer) {
  if (!Layer)
    return;
  const int type = CheckedLayerType();
  if (type >= 0)
    Layer->LayerType = LayerTypes(type);
  Layer->ChangeName(DescriptionEC->text());
  Layer->SetmmThickness(BoxValue(ThicknessEC));
  Layer->lambda = BoxValue(ThermalConductivityEC);
  // The box shows 0 for layers in or outside a well-ventilated cavity: an untouched box keeps
  // the stored resistance, so switching the cavity type back restores it.
  if (Edited(ThermalResistanceEC) || Layer != LayerForDialogue)
    Layer->SetThermalResistance(BoxValue(ThermalResistanceEC), id_ReturnUK);
  Layer->VpResV = BoxValue(VapourResistivityEC);
  Layer->VpResT = BoxValue(VapourResistanceEC);
  Layer->Density = BoxValue(DensityEC);
  Layer->SpecificHeatCapacity = BoxValue(SpecificHeatCapacityEC);
  Layer->VentedCavityOpening =
      int(ValIntViaFloat(VentedCavityOpeningAreaEC->text().trimmed(), false));
  // The magnitude survives and the tick decides the sign: 5 becomes -5 when ticked, and -5 becomes
  // 5 when not.
  const int code = std::abs(Layer->MoistSensAndPatCode);
  Layer->MoistSensAndPatCode = zIsThermalInsulationCB->isChecked() ? -code : code;
  // Field 2 of the item's data is the pattern number, so "Brick|7" gives 7.
  Layer->Pattern = GetFieldAsInt(Pattern1CB->currentData().toString(), QLatin1Char('|'), 2);
  Layer->SecondPattern = GetFieldAsInt(Pattern2CB->currentData().toString(), QLatin1Char('|'), 2);
  Layer->mmSecondPatternThickness =
      int(ValIntViaFloat(Pattern2ThicknessEC->text().trimmed(), false));
  Layer->TLayer_AustralianProductCB = AustralianProductCB->isChecked();
  Layer->TLayer_InwardThermalResistance = BoxValue(InwardThermalResistanceEC);
  Layer->TLayer_OutwardThermalResistance = BoxValue(OutwardThermalResistanceEC);
  Layer->TLayer_AuzInsulationTypez = AuzInsulationTypesCB->currentText();
  Layer->TLayer_AuzInsulationDecreasePercent = BoxValue(AuzInsulationDecreasePercentEC);
  Layer->TLayer_ProdIDz = ValInt(TLayer_ProdIDEC->text().trimmed(), true);
  Layer->TLayer_RequisiteProdID = ValInt(TLayer_RequisiteProdIDEC->text().trimmed(), true);
  Layer->TLayer_SourceStr = SourceStrEC->text();
  Layer->TLayer_SourceIDs = SelectedSourceIDs();
  Layer->SetBridgeType(BridgeTypeIndex());
  Layer->ChangeBridgeName(BridgeNameCB->currentText());
  Layer->BridgeLambda = BoxValue(BridgeConductivityEC);
  Layer->SetBridgeThResT(BoxValue(BridgeResistanceEC));
  Layer->zBridgeWidth = BoxValue(BridgeWidthEC);
  Layer->zNonBridgeWidth = BoxValue(NonBridgeWidthEC);
  Layer->zNonBridgeHeight = BoxValue(NonBridgeHeightEC);
  Layer->TLayer_UseUserDefinedThermalBridgeProportion = UserDefinedProportionCB->isChecked();
  Layer->TLayer_UserDefinedThermalBridgeProportion = BoxValue(ProportionBridgedEC);
  // A row this list does not hold (another user's, or one since removed) stays as it was
  // until a row is chosen.
  if (StandardBridgeFractionsCB->currentIndex() >= 0)
    Layer->TLayer_StandardThermalBridgestr = StandardBridgeFractionsCB->currentData().toString();
  else if (FStandardBridgeChanged)
    Layer->TLayer_StandardThermalBridgestr = QString();
  const bool follows = VariableBridgeThicknessRB->isChecked();
  Layer->BridgeThicknessFlag =
      follows ? id_BridgeThicknessFollowsMaterial : id_BridgeThicknessFixedAtValue;
  // A bridge that follows the material takes the layer's thickness, which SetmmThickness has
  // already updated above; this line must stay after it.
  Layer->BridgeThickness = follows ? Layer->GetmmThickness() : BoxValue(BridgeThicknessEC);
  Layer->Angle = ValInt(AngleEC->currentText().trimmed(), true);
  Layer->LayerHasSecondBridge = SecondBridgeCB->isChecked();
  Layer->SecondBridgeName = SecondBridgeNameCB->currentText();
  Layer->SecondBridgeWidth = BoxValue(SecondBridgeWidthEC);
  Layer->SecondBridgeLambda = BoxValue(SecondBridgeConductivityEC);
  Layer->SecondBridgeThResT = BoxValue(SecondBridgeResistanceEC);
  Layer->TLayer_MechanicalFastenerCorrectionDescription = MechanicalFastenerCorrectionEC->text();
  Layer->TLayer_Alpha = BoxValue(AlphaEC);
  Layer->TLayer_FastenerTC = BoxValue(FastenerTCEC);
  Layer->TLayer_Fastenerpm = BoxValue(FastenerpmEC);
  Layer->TLayer_mmsquFastenersxArea = BoxValue(FastenersxAreaEC);
  Layer->TLayer_FastenersRecess = BoxValue(RecessEC);
  Layer->TLayer_UsePointThermalTransmittancez = UsePointThermalTransmittanceCB->isChecked();
  // Without a selected row currentRow is -1 and the correction is stored as 0; the bounds test
  // keeps such an index away from the array.
  const int level = AirGapDeltaULB->currentRow();
  Layer->AirGapDeltaU = level >= 0 && level <= 2 ? AirGapValues[level] : 0;
}

// ---------------------------------------------------------------------------------------------
// Product variant

void TzEditMaterial::FillControlsFromProduct(TUvalueProduct *Product) {
  // The product counterpart of FillControls. LayerForDialogue is null here, so the airspace
  // calculator neither starts from stored cavity figures nor saves them, and since the boxes are
  // filled with setText, BoxValue later parses what they show.
  if (!Product)
    return;
  FProductVariant = true;
  LayerForDialogue = nullptr;
  FFilled.clear();
  FStandardBridgeChanged = false;
  // Products are not offered this type, and FormCloseQuery asks for cavity details only while its
  // button is shown.
  SlightlyVentedCavity6946_2007CB->hide();
  cbActive->show();
  CategoryGB->show();
  ShortCodeEC->setEnabled(true);

  CheckLayerType(Product->ProductType);
  DescriptionEC->setText(Product->Name);
  ShortCodeEC->setText(Product->Shortcode.toUpper());
  ThicknessEC->setText(Product->GetmThicknessStr());
  ThermalConductivityEC->setText(Product->GetlambdaStr());
  ThermalResistanceEC->setText(Product->GetResistanceStr());
  VapourResistivityEC->setText(Product->GetVpResVStr());
  VapourResistanceEC->setText(Product->GetVpResTStr());
  DensityEC->setText(F("%0.1f", Product->Density));
  SpecificHeatCapacityEC->setText(F("%0.1f", Product->SpecificHeatCapacity));
  zIsThermalInsulationCB->setChecked(Product->Moisturesens < 0);
  // An unknown pattern number is pulled into 0..12, so both lists find an entry: 20 becomes 12,
  // "Stud/Joist".
  const int p1 = std::clamp(Product->Pattern1, 0, 12), p2 = std::clamp(Product->Pattern2, 0, 12);
  Pattern1CB->setCurrentIndex(Pattern1CB->findData(QString::fromLatin1(PatternNames[p1]) +
                                                   QStringLiteral("|") + QString::number(p1)));
  Pattern2CB->setCurrentIndex(Pattern2CB->findData(QString::fromLatin1(PatternNames[p2]) +
                                                   QStringLiteral("|") + QString::number(p2)));
  Pattern2ThicknessEC->setText(QString::number(Product->mmSecondPatternThickness));
  AustralianProductCB->setChecked(Product->UProduct_AustralianProductCB);
  InwardThermalResistanceEC->setText(F("%0.3f", Product->UProduct_InwardThermalResistance));
  OutwardThermalResistanceEC->setText(F("%0.3f", Product->UProduct_OutwardThermalResistance));
  int auz = AuzInsulationTypesCB->findText(Product->UProduct_AuzInsulationType);
  // A type name missing from the list is added, so it can be shown and written back unchanged.
  if (auz < 0) {
    AuzInsulationTypesCB->addItem(Product->UProduct_AuzInsulationType);
    auz = AuzInsulationTypesCB->count() - 1;
  }
  AuzInsulationTypesCB->setCurrentIndex(auz);
  AuzInsulationDecreasePercentEC->setText(
      F("%0.3f", Product->UProduct_AuzInsulationDecreasePercent));
  SourceStrEC->setText(Product->UProduct_SourceStr);
  SelectSourceIDs(Product->UProduct_SourceIDs);
  SetBridgeTypeIndex(Product->BridgeType);
  BridgeNameCB->setCurrentText(Product->BridgeName);
  BridgeConductivityEC->setText(F("%0.5f", Product->BridgeLambda));
  BridgeResistanceEC->setText(F("%0.5f", Product->BridgeThResT));
  BridgeWidthEC->setText(F("%0.1f", Product->zBridgeWidth));
  NonBridgeWidthEC->setText(F("%0.1f", Product->NonBridgeWidth));
  NonBridgeHeightEC->setText(F("%0.1f", Product->NonBridgeHeight));
  UserDefinedProportionCB->setChecked(Product->UProduct_UseUserDefinedThermalBridgeProportion);
  // Otherwise the proportion is left to BridgeChange, which works it out from the widths.
  if (Product->UProduct_UseUserDefinedThermalBridgeProportion)
    ProportionBridgedEC->setText(F("%0.5f", Product->UProduct_UserDefinedThermalBridgeProportion));
  FillStandardBridgeList(Product->zUProduct_StandardThermalBridgestr);
  const bool follows = Product->BridgeThicknessFlag == id_BridgeThicknessFollowsMaterial;
  VariableBridgeThicknessRB->setChecked(follows);
  FixedBridgeThicknessRB->setChecked(!follows);
  BridgeThicknessEC->setText(F("%0.1f", Product->BridgeThickness));
  BridgeThicknessLB->setText(ThicknessEC->text() + QStringLiteral("mm"));
  SecondBridgeCB->setChecked(Product->LayerHasSecondBridge);
  SecondBridgeNameCB->setCurrentText(Product->SecondBridgeName);
  SecondBridgeWidthEC->setText(F("%0.1f", Product->SecondBridgeWidth));
  SecondBridgeConductivityEC->setText(F("%0.5f", Product->SecondBridgeLambda));
  SecondBridgeResistanceEC->setText(F("%0.5f", Product->SecondBridgeThResT));
  cbActive->setChecked(Product->Active);
  lblCategory->clear();
  // A category that is not found leaves the label blank.
  const int ci = UvalueCategoriesList.IndexOf(CategoryKeyText(Product->ProductCategory_ID));
  if (ci >= 0)
    lblCategory->setText(
        ProductListEntryDisplayName(UvalueCategoriesList[ci]->CategoryName, false));
  FillRequisiteLayerList(*Product);
  MaterialTypeChange();
}

// Builds the list of products that may be named as requisite, for user products only; for others
// the list is hidden and empty. Category headings and products are mixed in one list, and three
// leading spaces in the item data mark a product.
void TzEditMaterial::FillRequisiteLayerList(const TUvalueProduct &Product) {
  RequisiteLayerCB->clear();
  const bool user = Product.UserProduct;
  RequisiteLayerST->setVisible(user);
  RequisiteLayerCB->setVisible(user);
  if (!user)
    return;
  // The shown text is trimmed, while the data keeps its leading spaces for GetControlsFromProduct
  // to test.
  auto addRow = [this](const QString &text) {
    RequisiteLayerCB->addItem(ProductListEntryDisplayName(text.trimmed(), false), text);
  };
  addRow(ProductListEntryText(QStringLiteral("None"), -1, QString()));
  QList<TUvalueCategory *> categories = CategoriesSuitingRegion(
      CurrentRegion, [](const TUvalueCategory &c) { return c.Category_ID > 99999; });
  // A stable sort keeps categories whose names differ at most in case in their earlier order.
  std::stable_sort(categories.begin(), categories.end(), [](auto *a, auto *b) {
    return QString::compare(a->CategoryName, b->CategoryName, Qt::CaseInsensitive) < 0;
  });
  int selected = -1;
  for (TUvalueCategory *c : categories) {
    addRow(ProductListEntryText(c->CategoryName, c->Category_ID, QString()));
    for (int i = 0; i < UvalueProductsList.Count(); ++i) {
      TUvalueProduct *p = UvalueProductsList[i];
      if (p->ProductCategory_ID != c->Category_ID)
        continue;
      addRow(QStringLiteral("   ") + ProductListEntryText(p->Name, p->UProduct_ProdIDz, QString()));
      // The row just added is the last one, hence the count minus one. Without a match selected
      // stays -1 and the list shows no choice.
      if (p->UProduct_ProdIDz == Product.UProduct_RequisiteProdID)
        selected = RequisiteLayerCB->count() - 1;
    }
  }
  RequisiteLayerCB->setCurrentIndex(selected);
}

// The product counterpart of GetControls. It reads hidden controls as well, except the requisite
// list, which counts only when it is on show.
void TzEditMaterial::GetControlsFromProduct(TUvalueProduct *Product) {
  if (!Product)
    return;
  const int type = CheckedLayerType();
  if (type >= 0)
    Product->ProductType = LayerTypes(type);
  Product->Name = DescriptionEC->text();
  Product->Shortcode = ShortCodeEC->text().toUpper();
  Product->Thickness = BoxValue(ThicknessEC);
  const double lambda = BoxValue(ThermalConductivityEC);
  // The product stores resistivity, the reciprocal of the conductivity in the box: 0.04 is stored
  // as 25. A conductivity of 0 is stored as 0 instead of being divided by.
  Product->zThResV = lambda == 0 ? 0 : 1 / lambda;
  Product->ThResT = BoxValue(ThermalResistanceEC);
  Product->VpResV = BoxValue(VapourResistivityEC);
  Product->VpResT = BoxValue(VapourResistanceEC);
  Product->Density = BoxValue(DensityEC);
  Product->SpecificHeatCapacity = BoxValue(SpecificHeatCapacityEC);
  const int code = std::abs(Product->Moisturesens);
  Product->Moisturesens = zIsThermalInsulationCB->isChecked() ? -code : code;
  Product->Pattern1 = GetFieldAsInt(Pattern1CB->currentData().toString(), QLatin1Char('|'), 2);
  Product->Pattern2 = GetFieldAsInt(Pattern2CB->currentData().toString(), QLatin1Char('|'), 2);
  Product->mmSecondPatternThickness =
      int(ValIntViaFloat(Pattern2ThicknessEC->text().trimmed(), false));
  Product->UProduct_AustralianProductCB = AustralianProductCB->isChecked();
  Product->UProduct_InwardThermalResistance = BoxValue(InwardThermalResistanceEC);
  Product->UProduct_OutwardThermalResistance = BoxValue(OutwardThermalResistanceEC);
  Product->UProduct_AuzInsulationType = AuzInsulationTypesCB->currentText();
  Product->UProduct_AuzInsulationDecreasePercent = BoxValue(AuzInsulationDecreasePercentEC);
  Product->UProduct_SourceStr = SourceStrEC->text();
  Product->UProduct_SourceIDs = SelectedSourceIDs();
  Product->BridgeType = BridgeTypeIndex();
  Product->BridgeName = BridgeNameCB->currentText();
  Product->BridgeLambda = BoxValue(BridgeConductivityEC);
  Product->BridgeThResT = BoxValue(BridgeResistanceEC);
  Product->zBridgeWidth = BoxValue(BridgeWidthEC);
  Product->NonBridgeWidth = BoxValue(NonBridgeWidthEC);
  Product->NonBridgeHeight = BoxValue(NonBridgeHeightEC);
  Product->UProduct_UseUserDefinedThermalBridgeProportion = UserDefinedProportionCB->isChecked();
  Product->UProduct_UserDefinedThermalBridgeProportion = BoxValue(ProportionBridgedEC);
  Product->zUProduct_StandardThermalBridgestr =
      StandardBridgeFractionsCB->currentIndex() >= 0
          ? StandardBridgeFractionsCB->currentData().toString()
          : QString();
  const bool follows = VariableBridgeThicknessRB->isChecked();
  Product->BridgeThicknessFlag =
      follows ? id_BridgeThicknessFollowsMaterial : id_BridgeThicknessFixedAtValue;
  // Uses the thickness written near the top of this method, so Product->Thickness has to be set
  // first.
  Product->BridgeThickness = follows ? Product->Thickness : BoxValue(BridgeThicknessEC);
  Product->LayerHasSecondBridge = SecondBridgeCB->isChecked();
  Product->SecondBridgeName = SecondBridgeNameCB->currentText();
  Product->SecondBridgeWidth = BoxValue(SecondBridgeWidthEC);
  Product->SecondBridgeLambda = BoxValue(SecondBridgeConductivityEC);
  Product->SecondBridgeThResT = BoxValue(SecondBridgeResistanceEC);
  // The three leading spaces tell product rows from category headings; the id is read from the
  // trimmed text.
  const QString requisite = RequisiteLayerCB->currentData().toString();
  if (RequisiteLayerCB->isVisibleTo(this) && requisite.startsWith(QStringLiteral("   ")))
    Product->UProduct_RequisiteProdID = GetListEntryID(requisite.trimmed());
  Product->Active = cbActive->isChecked();
}

// ---------------------------------------------------------------------------------------------
// Showing and closing

void TzEditMaterial::showEvent(QShowEvent *event) {
  // FormShow clears Showing, so it runs on the first showing and not again when the window is
  // hidden and restored.
  QDialog::showEvent(event);
  if (Showing)
    Contain(QStringLiteral("FormShow"), [this] { FormShow(); });
}

// Runs after the caller's fill. The handlers are called directly because ticks and choices set
// from code emit no clicked, and they bring visibility, proportion and bridge resistance in line
// with what was filled.
void TzEditMaterial::FormShow() {
  LayerCreationStringEC->hide();
  if (!FThermalBridgeDlg)
    FThermalBridgeDlg = new TThermalBridgeDlg(this);
  BridgeTypeClick();
  RecomputeBridgeResistance();
  UserDefinedProportionClick();
  PatternGB->show();
  // From here on the linked boxes answer to changes; during the settling above they were still at
  // rest.
  Showing = false;
  CavityDetailsCompleted = false;
  // Remembered so that FormCloseQuery asks for cavity details just when the type was switched to
  // slightly vented since the dialog opened, not when it already was.
  SlightlyVentedCavity = SlightlyVentedCavity6946_2007CB->isChecked();
}

// Checks run in order and stop at the first failure, which keeps the dialog open with one message.
// The checks on the opening area, the cavity details and the fasteners test whether the control is
// shown, so a hidden one cannot block OK.
bool TzEditMaterial::FormCloseQuery() {
  if (CheckedLayerType() < 0) {
    PromptInformation(QStringLiteral("Please select a material Type."));
    return false;
  }
  auto plain = [](const QString &text) {
    PromptService().Show(TPromptKind::Plain, text, QString());
  };
  if (IsShown(VentedCavityOpeningAreaEC)) {
    const int64_t area = ValIntViaFloat(VentedCavityOpeningAreaEC->text().trimmed(), false);
    // Both limits are accepted: 500 and 1500 pass, 499 and 1501 do not.
    if (area < 500 || area > 1500) {
      plain(QStringLiteral("\"Vented cavity opening area (mm²/m)\" must be between 500 and 1500"));
      return false;
    }
  }
  // A cavity newly made slightly vented needs one accepted run of the calculator, which sets
  // CavityDetailsCompleted. The calculator opens from here, but this attempt to close still ends
  // in a refusal, so the user presses OK again afterwards.
  if (SlightlyVentedCavity6946_2007CB->isChecked() && IsShown(SlightlyVentedCavity6946_2007CB) &&
      !SlightlyVentedCavity && !CavityDetailsCompleted) {
    plain(QStringLiteral("You need to complete the details of the cavity."));
    RunAirspaceCalculator(nullptr);
    return false;
  }
  if (AustralianProductCB->isChecked()) {
    // With an insulation type named, its percentage must be above 0 and the two resistances are
    // not checked. Without one, both the inward and the outward resistance must be above 0.
    if (!AuzInsulationTypesCB->currentText().isEmpty()) {
      if (BoxValue(AuzInsulationDecreasePercentEC) <= 0) {
        plain(QStringLiteral("Enter a \"Resistance decrease per K above 23°C\" percentage."));
        return false;
      }
    } else if (BoxValue(InwardThermalResistanceEC) <= 0 ||
               BoxValue(OutwardThermalResistanceEC) <= 0) {
      plain(QStringLiteral(
          "Enter \"in\" and \"out\" thermal resistances for 2 directional heat-flow product."));
      return false;
    }
  }
  if (IsShown(MechanicalFastenersGB) &&
      MechanicalFastenerCorrectionEC->text().trimmed().isEmpty()) {
    // One positive figure is enough to require a description; with all five at 0 the fasteners
    // count as unused.
    for (QLineEdit *w : {FastenerpmEC, FastenerTCEC, AlphaEC, FastenersxAreaEC, RecessEC})
      if (BoxValue(w) > 0) {
        plain(QStringLiteral("Enter a description for the mechanical fasteners."));
        return false;
      }
  }
  return true;
}

// The end point of OK, Cancel and closing the window. Nothing is copied to the layer or product
// here; that is left to GetControls or GetControlsFromProduct.
void TzEditMaterial::done(int r) {
  if (!DialogMayClose(r, QStringLiteral("FormCloseQuery"), [this] { return FormCloseQuery(); }))
    return;
  // FormClose: the picture window goes with the dialog's showing.
  delete FThermalBridgeDlg.data();
  QDialog::done(r);
}

// Runs the shared airspace calculator and returns whether it was accepted. For a layer its stored
// cavity figures are the starting point and are updated on acceptance; for a product there is no
// layer and just the resistance is passed on. Target may be null when no box takes the resistance.
bool TzEditMaterial::RunAirspaceCalculator(QLineEdit *Target) {
  TSmallAirspaceResistanceDlg &calc = TSmallAirspaceResistanceDlg::Shared();
  if (TLayer *layer = LayerForDialogue) {
    double d = layer->SmallAirSpace_mm_d;
    // A layer without a stored cavity depth starts from its thickness: with 0 stored and 50 in the
    // box the calculator opens at 50.0.
    if (d <= 0 && BoxValue(ThicknessEC) != 0)
      d = BoxValue(ThicknessEC);
    calc.dEC->setText(F("%0.1f", d));
    calc.bEC->setText(F("%0.1f", layer->SmallAirSpace_mm_b));
    calc.hroEC->setText(F("%0.3f", layer->SmallAirSpace_hro));
    calc.E1EC->setText(F("%0.3f", layer->SmallAirSpace_E1));
    calc.E2EC->setText(F("%0.3f", layer->SmallAirSpace_E2));
    calc.SetHeatFlowDirection(layer->SmallAirSpace_HeatFlowDirection);
  }
  calc.ControlsChange();
  if (calc.exec() != QDialog::Accepted)
    return false;
  // setText emits textChanged but not textEdited, so the linked boxes follow while the handler
  // that resets the heat-flow direction stays out of it.
  if (Target)
    Target->setText(calc.CalculatedResistanceST->text());
  if (TLayer *layer = LayerForDialogue) {
    layer->SmallAirSpace_mm_d = ValFloat(calc.dEC->text().trimmed());
    layer->SmallAirSpace_mm_b = ValFloat(calc.bEC->text().trimmed());
    layer->SmallAirSpace_hro = ValFloat(calc.hroEC->text().trimmed());
    layer->SmallAirSpace_E1 = ValFloat(calc.E1EC->text().trimmed());
    layer->SmallAirSpace_E2 = ValFloat(calc.E2EC->text().trimmed());
    layer->SmallAirSpace_HeatFlowDirection = calc.HeatFlowDirection();
    // The calculator's depth becomes the layer's thickness. Cavity types hide the conductivity, so
    // ThicknessECChange then leaves the resistance just received as it is.
    ThicknessEC->setText(calc.dEC->text());
    CavityDetailsCompleted = true;
  }
  return true;
}

// The window is created in FormShow and left open beside this dialog. Changing a window flag hides
// a window in Qt, so show has to come after it.
void TzEditMaterial::ShowBridgeHelp() {
  if (!FThermalBridgeDlg)
    return;
  FThermalBridgeDlg->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  FThermalBridgeDlg->resize(515, 330);
  FThermalBridgeDlg->move(pos() + QPoint(5, 5));
  FThermalBridgeDlg->show();
}

// On a new entry the list is read again with the row that was selected before, so adding a bridge
// does not choose it.
void TzEditMaterial::NewStandardBridgeClick() {
  FStandardBridgeChanged = true;
  QString row;
  if (NewStandardBridge(row))
    FillStandardBridgeList(StandardBridgeFractionsCB->currentData().toString());
}

// Passes the selected row, or null when there is none, and asks for the edited row when the list
// is read again. Its values do not reach the bridge boxes from here; that happens when the user
// picks a row and StandardBridgeChosen runs.
void TzEditMaterial::EditStandardBridgeClick() {
  FStandardBridgeChanged = true;
  const int i = StandardBridgeFractionsCB->currentIndex();
  const QString chosen = i >= 0 ? StandardBridgeFractionsCB->itemData(i).toString() : QString();
  QString row;
  if (EditStandardBridge(i >= 0 ? &chosen : nullptr, row))
    FillStandardBridgeList(row);
}

// Keeps the current selection by its text after a correction has been added.
void TzEditMaterial::NewMechCorrClick() {
  QString entry;
  if (NewMechFastCorr(entry))
    FillMechanicalFastenerList(MechanicalFastenerCorrectionCB->currentText());
}

// The list is selected by description, field 1 of the entry, so the edited one is looked up under
// its new name.
void TzEditMaterial::EditMechCorrClick() {
  const int i = MechanicalFastenerCorrectionCB->currentIndex();
  const QString chosen =
      i >= 0 ? MechanicalFastenerCorrectionCB->itemData(i).toString() : QString();
  QString entry;
  if (EditMechFastCorr(i >= 0 ? &chosen : nullptr, entry))
    FillMechanicalFastenerList(FieldOf(entry, 1));
}
