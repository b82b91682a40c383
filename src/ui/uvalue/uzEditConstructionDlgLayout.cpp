// The controls of the construction properties dialog: its three pages and their handlers.

#include "UvalueObjects.h"
#include "uContainment.h"
#include "uStandardBridgeLists.h"
#include "uUvalueHelpDialogs.h"
#include "uzEditConstructionDlg.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Offered in the drop-down in this order. The box they go into is editable, so they are starting
// points and not a closed set; a description does not have to match one of them.
const QStringList kDescriptionSuggestions = {
    QStringLiteral("Brick and block cavity wall, partial fill"),
    QStringLiteral("Brick and block cavity wall, full fill"),
    QStringLiteral("Brick and block cavity wall, clear cavity"),
    QStringLiteral("Solid block wall"),
    QStringLiteral("Timber framed wall"),
    QStringLiteral("Internal dry lining"),
    QStringLiteral("External wall insulation"),
    QStringLiteral("Cold pitched roof"),
    QStringLiteral("Warm pitched roof"),
    QStringLiteral("Cold flat roof"),
    QStringLiteral("Conventional warm flat roof"),
    QStringLiteral("Inverted warm flat roof"),
    QStringLiteral("Protected membrane flat roof"),
    QStringLiteral("Solid ground floor"),
    QStringLiteral("Suspended ground floor"),
    QStringLiteral("Suspended block and beam ground floor")};

// "number|text" items of the element list, in the order offered.
const char *const kElementItems[] = {"1|Flat roof",
                                     "2|Wall",
                                     "3|Floor other than ground floor",
                                     "4|Pitch roof, horizontal ceiling",
                                     "5|Pitch roof ceiling at rafter line",
                                     "10|BRE443 Pitched roof - insulation at ceiling level",
                                     "11|BRE443 Pitched roof - insulation at rafter level, flat "
                                     "ceiling",
                                     "6|Suspended ground floor",
                                     "7|Solid ground floor",
                                     "8|Basement Wall",
                                     "9|Basement Floor"};

} // namespace

// ---------------------------------------------------------------------------------------------
// Standard phrase

TStandardPhraseDlg::TStandardPhraseDlg(QWidget *parent) : QDialog(parent) {
  // The dialog stores nothing itself. PhraseMemo is public so that the opener can put a text in
  // before exec() and read it back afterwards, using the result code to tell OK from Cancel.
  setWindowTitle(QStringLiteral("Standard Phrase"));
  auto *main = new QVBoxLayout(this);
  PhraseMemo = new QPlainTextEdit(this);
  main->addWidget(PhraseMemo);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  main->addWidget(buttons);
  resize(420, 240);
}

// ---------------------------------------------------------------------------------------------
// Creation

TzEditConstructionDlg::TzEditConstructionDlg(QWidget *parent) : TfrmQelBase(parent) {
  // The order matters: the handlers are connected to control pointers that BuildControls sets.
  // Connecting after building also keeps the first addItem() calls, which move a combo box from
  // index -1 to 0, from running ElementChange while Construction is still null.
  setWindowTitle(QStringLiteral("U-value Construction"));
  BuildControls();
  ConnectHandlers();
  // FormCreate
  ConstructionDescriptionCB->addItems(kDescriptionSuggestions);
  // This runs with the handlers connected, but selecting index 0 from code sends only
  // currentIndexChanged, not activated. So the Edit button is updated while
  // MechanicalFastenerChosen is not run.
  FillMechanicalFastenerList();
  MechanicalFastenerCorrectionCB->setCurrentIndex(0);
  PageControl->setCurrentIndex(0);
}

// The controls belong to Qt's parent tree and go with the dialog. Construction and the two grids
// are borrowed pointers and must not be deleted here.
TzEditConstructionDlg::~TzEditConstructionDlg() = default;

// Puts a caption at col, a narrow edit box at col + 1 and, if a unit is given, a unit label at col
// + 2, so a caller must leave those columns free. The caption and unit are also recorded under the
// box in FLabels and FUnits, which lets other methods find them from the box alone. The object
// name is the member's name.
QLineEdit *TzEditConstructionDlg::Box(QGridLayout *grid, int row, int col, const QString &caption,
                                      const char *name, const QString &unit) {
  // The new widgets are children of the widget the grid lies in. The grid must therefore already
  // be installed on a widget, or added to a layout that is, before Box is called.
  QWidget *parent = grid->parentWidget();
  auto *label = new QLabel(caption, parent);
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaximumWidth(90);
  grid->addWidget(label, row, col);
  grid->addWidget(edit, row, col + 1);
  FLabels.insert(edit, label);
  // The test is for null, not for empty: leaving the argument out gives a null string and no
  // label, while an empty but non-null unit would still get a label and an entry in FUnits.
  if (!unit.isNull()) {
    auto *u = new QLabel(unit, parent);
    grid->addWidget(u, row, col + 2);
    FUnits.insert(edit, u);
  }
  return edit;
}

// Each page is built without a parent and handed to the tab widget, which takes ownership in
// addTab(). The order of the calls fixes the tab indexes; the constructor selects index 0, the
// element page.
void TzEditConstructionDlg::BuildControls() {
  auto *main = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  main->addWidget(PageControl);
  PageControl->addTab(BuildElementPage(), QStringLiteral("Element Details"));
  PageControl->addTab(BuildUnheatedPage(), QStringLiteral("Unheated Spaces"));
  PageControl->addTab(BuildNotesPage(), QStringLiteral("Print Report Notes"));
  // Both accept() and reject() end in the virtual done(), which this class overrides, so OK,
  // Cancel and the Escape key all pass through that one place before the dialog closes.
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  main->addWidget(buttons);
}

// Lays the page out in three columns with widths in the ratio 4:3:3: description and element on
// the left, surfaces and steel frame in the middle, fasteners and metal cladding on the right.
// Lists that depend on a construction's layers stay empty here, because Construction is set only
// after the dialog has been created.
QWidget *TzEditConstructionDlg::BuildElementPage() {
  auto *page = new QWidget;
  auto *columns = new QHBoxLayout(page);
  auto *col1 = new QVBoxLayout;
  auto *col2 = new QVBoxLayout;
  auto *col3 = new QVBoxLayout;
  columns->addLayout(col1, 4);
  columns->addLayout(col2, 3);
  columns->addLayout(col3, 3);

  // ---- Description and element ----
  auto *dl = new QHBoxLayout;
  dl->addWidget(new QLabel(QStringLiteral("Element description"), page));
  ConstructionDescriptionCB = new QComboBox(page);
  // Editable with NoInsert: the user may type any description, and pressing Enter does not add it
  // to the list of suggestions.
  ConstructionDescriptionCB->setEditable(true);
  ConstructionDescriptionCB->setInsertPolicy(QComboBox::NoInsert);
  dl->addWidget(ConstructionDescriptionCB, 1);
  col1->addLayout(dl);

  ElementTypeGB = new QGroupBox(QStringLiteral("Element Type"), page);
  auto *el = new QGridLayout(ElementTypeGB);
  ElementTypeCB = new QComboBox(ElementTypeGB);
  // Splits each entry at the first bar: the part before it becomes the item's data and the rest
  // its text. The data is needed because list position and element number differ: index 5 holds
  // number 10 and index 7 holds number 6. Code must look an element up by its data, not by its
  // index.
  for (const char *item : kElementItems) {
    const QString s = QString::fromLatin1(item);
    QString text = s.section(QLatin1Char('|'), 1);
    const int number = s.section(QLatin1Char('|'), 0, 0).toInt();
    // The suffix changes the shown text only; the number stored with the item stays the same, so
    // selecting the element by number is not affected.
    if (number == id_UPitchedRoofz)
      text += QStringLiteral(" (legacy)");
    ElementTypeCB->addItem(text, number);
  }
  el->addWidget(ElementTypeCB, 0, 0, 1, 3);
  RoofPitchEC = Box(el, 1, 0, QStringLiteral("Roof pitch (º)"), "RoofPitchEC");
  RoofConstructionST = new QLabel(QStringLiteral("Roof construction"), ElementTypeGB);
  RoofConstructionCB = new QComboBox(ElementTypeGB);
  // A blank first item with data 0 stands for no choice. It shifts the real kinds by one, which is
  // why the loop below stores i + 1: the first roof text sits at index 1 with data 1, the last at
  // index 4 with data 4.
  RoofConstructionCB->addItem(QString(), 0);
  const char *const roofs[] = {
      "Tiled roof with no felt, boards or similar",
      "Sheeted roof, or tiled roof with felt or boards or similar under the tiles",
      "Sheeted roof, or tiled roof with aluminium cladding or other low emissivity surface at "
      "underside of roof",
      "Roof lined with boards and felt"};
  for (int i = 0; i < 4; ++i)
    RoofConstructionCB->addItem(QString::fromLatin1(roofs[i]), i + 1);
  // The roof texts are long. The box itself is sized for about 20 characters so that it does not
  // stretch the column, and the opened list gets its own minimum width so that the texts can be
  // read.
  RoofConstructionCB->view()->setMinimumWidth(400);
  RoofConstructionCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  RoofConstructionCB->setMinimumContentsLength(20);
  el->addWidget(RoofConstructionST, 2, 0);
  el->addWidget(RoofConstructionCB, 2, 1, 1, 2);
  LoftHatchInsulationST = new QLabel(QStringLiteral("Loft hatch insulation"), ElementTypeGB);
  LoftHatchInsulationCB = new QComboBox(ElementTypeGB);
  const char *const hatches[] = {"No loft hatch", "Uninsulated loft hatch",
                                 "25mm loft hatch insulation", "50mm loft hatch insulation"};
  // Here data and index are equal, 0 to 3. Unlike the roof list there is no blank entry, as 0 is
  // already a real answer: no loft hatch.
  for (int i = 0; i < 4; ++i)
    LoftHatchInsulationCB->addItem(QString::fromLatin1(hatches[i]), i);
  el->addWidget(LoftHatchInsulationST, 3, 0);
  el->addWidget(LoftHatchInsulationCB, 3, 1, 1, 2);

  InvertedFlatRoofCB = new QCheckBox(QStringLiteral("Inverted"), ElementTypeGB);
  el->addWidget(InvertedFlatRoofCB, 4, 0, 1, 3);
  // The group has no title of its own, as the tick box above it serves as one. Keeping the fields
  // in one group lets the tick box's handler show or hide them with a single call.
  InvertedRoofGB = new QGroupBox(ElementTypeGB);
  auto *il = new QGridLayout(InvertedRoofGB);
  InvertedRoof_fxEC = Box(il, 0, 0, QStringLiteral("f.x"), "InvertedRoof_fxEC");
  InvertedRoof_fxEC->setToolTip(
      QStringLiteral("f = drainage factor giving the fraction of p reaching the waterproofing "
                     "membrane. x = factor for increased heat loss caused by rainwater flowing "
                     "on the membrane, (W.day)/(m².K.mm)."));
  InvertedRoof_pEC = Box(il, 1, 0, QStringLiteral("p"), "InvertedRoof_pEC");
  InvertedRoof_pEC->setToolTip(QStringLiteral("average rate of rain during the heating season, "
                                              "based upon data relevant for the location, "
                                              "(mm/day)."));
  il->addWidget(new QLabel(QStringLiteral("Ext. insulation layers"), InvertedRoofGB), 0, 2);
  // Stays empty until a construction is known, since its entries stand for that construction's
  // layers.
  XPSLayerCB = new QListWidget(InvertedRoofGB);
  XPSLayerCB->setMaximumHeight(70);
  il->addWidget(XPSLayerCB, 1, 2, 2, 1);
  el->addWidget(InvertedRoofGB, 5, 0, 1, 3);

  RainscreenCladdingCB = new QCheckBox(QStringLiteral("Bracket systems"), ElementTypeGB);
  el->addWidget(RainscreenCladdingCB, 6, 0, 1, 3);
  RainscreenCladdingGB = new QGroupBox(ElementTypeGB);
  auto *rl = new QGridLayout(RainscreenCladdingGB);
  // These tables hold the addresses of the member pointers, so that the loop below can create both
  // systems' controls and still set the named members. The entries of values and valueNames must
  // stay in the same order, or a box would carry another box's object name.
  QComboBox **kinds[2] = {&RainAndBrackectSystem1CB, &RainAndBrackectSystem2CB};
  QLineEdit **descriptions[2] = {&RainAndBrackectDescription1EC, &RainAndBrackectDescription2EC};
  QLineEdit **values[2][3] = {
      {&RainscreenCladding_XorL_1EC, &RainscreenCladding_NorA_1EC, &RainscreenCladding_Psi_1EC},
      {&RainscreenCladding_XorL_2EC, &RainscreenCladding_NorA_2EC, &RainscreenCladding_Psi_2EC}};
  const char *const valueNames[2][3] = {
      {"RainscreenCladding_XorL_1EC", "RainscreenCladding_NorA_1EC", "RainscreenCladding_Psi_1EC"},
      {"RainscreenCladding_XorL_2EC", "RainscreenCladding_NorA_2EC", "RainscreenCladding_Psi_2EC"}};
  // Each system takes five grid rows: kind at r, description at r + 1 and values at r + 2 to r +
  // 4. System 1 fills rows 0 to 4 and system 2 rows 5 to 9; a further value row would need a
  // larger step than 5.
  for (int s = 0; s < 2; ++s) {
    // One block of rows per system: its kind, its description and up to three values.
    const int r = s * 5;
    rl->addWidget(
        new QLabel(s == 0 ? QStringLiteral("Fixing system 1:") : QStringLiteral("Fixing system 2:"),
                   RainscreenCladdingGB),
        r, 0);
    *kinds[s] = new QComboBox(RainscreenCladdingGB);
    (*kinds[s])->addItems(
        {QStringLiteral("None"), QStringLiteral("Bracket"), QStringLiteral("Rail")});
    // The kinds carry no item data, so the index identifies them: None is 0, Bracket 1 and Rail 2.
    // Reordering the texts would change what an index means.
    rl->addWidget(*kinds[s], r, 1, 1, 2);
    rl->addWidget(new QLabel(QStringLiteral("Description"), RainscreenCladdingGB), r + 1, 0);
    *descriptions[s] = new QLineEdit(RainscreenCladdingGB);
    rl->addWidget(*descriptions[s], r + 1, 1, 1, 2);
    for (int v = 0; v < 3; ++v) {
      // The value rows are made by hand instead of with Box, so their captions and units are not
      // in FLabels or FUnits. They are reached through the FRain arrays by system and row, and
      // start without text.
      FRainLabels[s][v] = new QLabel(RainscreenCladdingGB);
      FRainBoxes[s][v] = new QLineEdit(RainscreenCladdingGB);
      FRainBoxes[s][v]->setObjectName(QString::fromLatin1(valueNames[s][v]));
      FRainBoxes[s][v]->setMaximumWidth(90);
      FRainUnits[s][v] = new QLabel(RainscreenCladdingGB);
      *values[s][v] = FRainBoxes[s][v];
      rl->addWidget(FRainLabels[s][v], r + 2 + v, 0);
      rl->addWidget(FRainBoxes[s][v], r + 2 + v, 1);
      rl->addWidget(FRainUnits[s][v], r + 2 + v, 2);
    }
  }
  rl->setColumnStretch(2, 1);
  el->addWidget(RainscreenCladdingGB, 7, 0, 1, 3);

  WindpostsCB =
      new QCheckBox(QStringLiteral("Windposts penetrate an insulation layer"), ElementTypeGB);
  el->addWidget(WindpostsCB, 8, 0, 1, 3);
  WindpostsGB = new QGroupBox(ElementTypeGB);
  auto *wl = new QGridLayout(WindpostsGB);
  WindpostLengthMeterEC = Box(wl, 0, 0, QStringLiteral("L (m)"), "WindpostLengthMeterEC");
  WindpostAreaEC = Box(wl, 1, 0, QStringLiteral("A (m²)"), "WindpostAreaEC");
  WindpostPsiEC = Box(wl, 2, 0, QStringLiteral("Psi Value  (W/mK)"), "WindpostPsiEC");
  el->addWidget(WindpostsGB, 9, 0, 1, 3);
  el->setColumnStretch(2, 1);
  col1->addWidget(ElementTypeGB);
  col1->addStretch();

  // ---- Surfaces ----
  auto surface = [this, page](QGroupBox *&gb, const QString &caption, QButtonGroup *&group,
                              QRadioButton *&high, QRadioButton *&low, QLineEdit *&outward,
                              QLineEdit *&inward, const QString &prefix) {
    // The control parameters are references to member pointers, so each call of this lambda fills
    // in the members for one surface. The same code thus builds both groups, and they cannot drift
    // apart in layout.
    gb = new QGroupBox(caption, page);
    auto *g = new QGridLayout(gb);
    g->addWidget(new QLabel(QStringLiteral("Emissivity"), gb), 0, 0);
    high = new QRadioButton(QStringLiteral("High"), gb);
    low = new QRadioButton(QStringLiteral("Low"), gb);
    high->setObjectName(prefix + QStringLiteral("HighEmissivityRB"));
    low->setObjectName(prefix + QStringLiteral("LowEmissivityRB"));
    g->addWidget(high, 0, 1);
    g->addWidget(low, 0, 2);
    // The button group makes High and Low exclude each other. It is owned by the dialog, not by
    // the group box, and is kept in a member so that the pair can be handled together.
    group = new QButtonGroup(this);
    group->addButton(high);
    group->addButton(low);
    g->addWidget(new QLabel(QStringLiteral("Surface Resistance (m²K/W)"), gb), 1, 0, 1, 3);
    // The object names are put together from the prefix: "External" gives
    // ExternalSurfaceResistanceEC and InwardExternalSurfaceResistanceEC, the same as the member
    // names. The byte arrays are named locals so that the character data stays valid while Box
    // reads it.
    const QByteArray outName = (prefix + QStringLiteral("SurfaceResistanceEC")).toLatin1();
    const QByteArray inName =
        (QStringLiteral("Inward") + prefix + QStringLiteral("SurfaceResistanceEC")).toLatin1();
    outward = Box(g, 2, 0, QStringLiteral("Outward"), outName.constData());
    inward = Box(g, 3, 0, QStringLiteral("Inward"), inName.constData());
  };
  surface(ExternalSurfaceGB, QStringLiteral("External Surface"), FExternalEmissivityGroup,
          ExternalHighEmissivityRB, ExternalLowEmissivityRB, ExternalSurfaceResistanceEC,
          InwardExternalSurfaceResistanceEC, QStringLiteral("External"));
  surface(InternalSurfaceGB, QStringLiteral("Internal Surface"), FInternalEmissivityGroup,
          InternalHighEmissivityRB, InternalLowEmissivityRB, InternalSurfaceResistanceEC,
          InwardInternalSurfaceResistanceEC, QStringLiteral("Internal"));
  col2->addWidget(ExternalSurfaceGB);
  col2->addWidget(InternalSurfaceGB);

  // ---- Light steel frame ----
  SteelFrameGB =
      new QGroupBox(QStringLiteral("Light steel-frame Construction Type (BRE Digest 465)"), page);
  auto *sl = new QGridLayout(SteelFrameGB);
  ColdHybridSteelFrameRB = new QRadioButton(QStringLiteral("Cold/Hybrid"), SteelFrameGB);
  ColdHybridSteelFrameRB->setToolTip(
      QStringLiteral("Some or all of the insulation is between the studs."));
  WarmSteelFrameRB = new QRadioButton(QStringLiteral("Warm Frame"), SteelFrameGB);
  WarmSteelFrameRB->setToolTip(QStringLiteral("All of the insulation is outside the steel frame."));
  NotSteelFrameRB =
      new QRadioButton(QStringLiteral("Not a light steel-frame Construction"), SteelFrameGB);
  FSteelFrameGroup = new QButtonGroup(this);
  // Running row number: the three radio buttons take rows 0 to 2, stud spacing row 3, stud depth
  // row 4 and the flange group row 5. A control inserted in between moves the later ones down by
  // itself.
  int row = 0;
  for (QRadioButton *b : {ColdHybridSteelFrameRB, WarmSteelFrameRB, NotSteelFrameRB}) {
    FSteelFrameGroup->addButton(b);
    sl->addWidget(b, row++, 0, 1, 3);
  }
  StudSpacingEC = Box(sl, row++, 0, QStringLiteral("Stud spacing, s (mm)"), "StudSpacingEC");
  StudDepthEC = Box(sl, row++, 0, QStringLiteral("Stud depth, d (mm)"), "StudDepthEC");
  FlangeWidthGB = new QGroupBox(QStringLiteral("Flange width"), SteelFrameGB);
  auto *fl = new QVBoxLayout(FlangeWidthGB);
  Flange50mmRB = new QRadioButton(QStringLiteral("not exceeding 50mm"), FlangeWidthGB);
  Flange80mmRB = new QRadioButton(QStringLiteral("not exceeding 80mm"), FlangeWidthGB);
  fl->addWidget(Flange50mmRB);
  fl->addWidget(Flange80mmRB);
  // The flange buttons have a button group of their own, so choosing a flange width does not clear
  // the choice of frame type.
  FFlangeGroup = new QButtonGroup(this);
  FFlangeGroup->addButton(Flange50mmRB);
  FFlangeGroup->addButton(Flange80mmRB);
  sl->addWidget(FlangeWidthGB, row++, 0, 1, 3);
  col2->addWidget(SteelFrameGB);
  col2->addStretch();

  // ---- Mechanical fasteners ----
  MechanicalFastenersGB = new QGroupBox(QStringLiteral("Mechanical fasteners"), page);
  auto *ml = new QGridLayout(MechanicalFastenersGB);
  MechanicalFastenerCorrectionCB = new QComboBox(MechanicalFastenersGB);
  MechanicalFastenerCorrectionCB->setMaxVisibleItems(30);
  MechanicalFastenerCorrectionCB->setSizeAdjustPolicy(
      QComboBox::AdjustToMinimumContentsLengthWithIcon);
  MechanicalFastenerCorrectionCB->setMinimumContentsLength(16);
  MechanicalFastenerCorrectionCB->view()->setMinimumWidth(400);
  ml->addWidget(MechanicalFastenerCorrectionCB, 0, 0, 1, 3);
  auto *mb = new QHBoxLayout;
  NewMechCorrBT = new QPushButton(QStringLiteral("New..."), MechanicalFastenersGB);
  EditMechCorrBT = new QPushButton(QStringLiteral("Edit..."), MechanicalFastenersGB);
  MechFastHelpBT = new QPushButton(QStringLiteral("Help..."), MechanicalFastenersGB);
  mb->addWidget(NewMechCorrBT);
  mb->addWidget(EditMechCorrBT);
  mb->addWidget(MechFastHelpBT);
  mb->addStretch();
  ml->addLayout(mb, 1, 0, 1, 3);
  AlphaEC = Box(ml, 2, 0, QStringLiteral("Alpha"), "AlphaEC", QStringLiteral("m¯¹"));
  FastenerTCEC =
      Box(ml, 3, 0, QStringLiteral("Fastener lambda"), "FastenerTCEC", QStringLiteral("W/mK"));
  // The caption and unit that Box made for this box are kept in members because the box has two
  // meanings: a conductivity in W/mK or a point transmittance in W/K. The lookup has to follow the
  // Box call, and the unit must be passed to it, or FUnits would return a null pointer here.
  FastenerTCST = FLabels.value(FastenerTCEC);
  FastenerTCSTU = FUnits.value(FastenerTCEC);
  FastenerpmEC = Box(ml, 4, 0, QStringLiteral("No. per m²"), "FastenerpmEC", QString(""));
  FastenersxAreaEC =
      Box(ml, 5, 0, QStringLiteral("Cross- section"), "FastenersxAreaEC", QStringLiteral("mm²"));
  RecessEC = Box(ml, 6, 0, QStringLiteral("Recess"), "RecessEC", QStringLiteral("mm"));
  UsePointThermalTransmittanceCB =
      new QCheckBox(QStringLiteral("Use point thermal transmittance"), MechanicalFastenersGB);
  ml->addWidget(UsePointThermalTransmittanceCB, 7, 0, 1, 3);
  LightSteelFrameST =
      new QLabel(QStringLiteral("Layer bridged by mechanical fasteners"), MechanicalFastenersGB);
  // Despite its name, this list belongs to the fasteners: as its caption says, it picks the layer
  // they bridge. It is created empty because the layers are not known yet.
  LightSteelFrameCB = new QComboBox(MechanicalFastenersGB);
  ml->addWidget(LightSteelFrameST, 8, 0, 1, 3);
  ml->addWidget(LightSteelFrameCB, 9, 0, 1, 3);
  ml->setColumnStretch(2, 1);
  col3->addWidget(MechanicalFastenersGB);

  // ---- SCI P312 ----
  SCI_P312GB = new QGroupBox(
      QStringLiteral("Built-up metal roof/wall cladding using rail && bracket spacer (SCI P312)"),
      page);
  auto *pl = new QVBoxLayout(SCI_P312GB);
  isSCI_P312CB = new QCheckBox(QStringLiteral("Built-up metal roof/wall"), SCI_P312GB);
  pl->addWidget(isSCI_P312CB);
  // Everything that depends on the tick box above sits in this one panel, so it can be shown or
  // hidden as a whole. The zero margins keep its contents in line with the tick box.
  P312Panel = new QWidget(SCI_P312GB);
  auto *ppl = new QGridLayout(P312Panel);
  ppl->setContentsMargins(0, 0, 0, 0);
  RailSpacingEC = Box(ppl, 0, 0, QStringLiteral("Rail spacing (mm)"), "RailSpacingEC");
  // Width and depth share one row and one caption. The depth box is therefore made by hand and put
  // in column 2, where Box would have placed a unit, and it has no entry in FLabels or FUnits.
  RailWidthEC = Box(ppl, 1, 0, QStringLiteral("Rail width & depth (mm)"), "RailWidthEC");
  RailDepthEC = new QLineEdit(P312Panel);
  RailDepthEC->setObjectName(QStringLiteral("RailDepthEC"));
  RailDepthEC->setMaximumWidth(90);
  ppl->addWidget(RailDepthEC, 1, 2);
  ppl->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), 0, 3);
  ppl->addWidget(new QLabel(QStringLiteral("Layer bridged by rail"), P312Panel), 2, 0, 1, 3);
  LayerBridgedByRailCB = new QComboBox(P312Panel);
  ppl->addWidget(LayerBridgedByRailCB, 3, 0, 1, 3);
  isInsulationCompressedCB =
      new QCheckBox(QStringLiteral("Insulation is compressed by inner or outer sheet"), P312Panel);
  ppl->addWidget(isInsulationCompressedCB, 4, 0, 1, 3);
  // Nested in P312Panel, so hiding that panel hides these fields too, whatever the state of the
  // compression tick box.
  CompressedPanel = new QWidget(P312Panel);
  auto *cpl = new QGridLayout(CompressedPanel);
  cpl->setContentsMargins(0, 0, 0, 0);
  SheetProfileWidthEC =
      Box(cpl, 0, 0, QStringLiteral("Sheet profile width (mm)"), "SheetProfileWidthEC");
  SheetProfileDepthEC =
      Box(cpl, 1, 0, QStringLiteral("Sheet profile depth (mm)"), "SheetProfileDepthEC");
  SheetProfileCentresEC =
      Box(cpl, 2, 0, QStringLiteral("Sheet profile centres (mm)"), "SheetProfileCentresEC");
  cpl->addWidget(
      new QLabel(QStringLiteral("Second insulation layer not bridged by rail"), CompressedPanel), 3,
      0, 1, 2);
  SecondCompressedLayerCB = new QComboBox(CompressedPanel);
  cpl->addWidget(SecondCompressedLayerCB, 4, 0, 1, 2);
  ppl->addWidget(CompressedPanel, 5, 0, 1, 3);
  // Column 3 holds only the spacer and takes all the spare width, which keeps the boxes close to
  // their captions.
  ppl->setColumnStretch(3, 1);
  pl->addWidget(P312Panel);
  col3->addWidget(SCI_P312GB);
  col3->addStretch();
  return page;
}

// Builds the page as one group: the four numbers, the method tick box and the explanatory notes on
// the left, and the table of external elements on the right.
QWidget *TzEditConstructionDlg::BuildUnheatedPage() {
  auto *page = new QWidget;
  auto *main = new QVBoxLayout(page);
  auto *gb = new QGroupBox(QStringLiteral(" Elements separating heated and small unheated spaces "
                                          "(see ISO 6946 sec. 5.4) "),
                           page);
  main->addWidget(gb);
  auto *l = new QHBoxLayout(gb);
  auto *left = new QVBoxLayout;
  l->addLayout(left, 3);
  auto *g = new QGridLayout;
  // The grid has to be added to the layout before the Box calls below, because Box finds the
  // parent for its widgets through the grid.
  left->addLayout(g);
  A_InternalEC = Box(g, 0, 0,
                     QStringLiteral("Total area of all elements between the internal environment "
                                    "and the unheated space, Ai"),
                     "A_InternalEC", QStringLiteral("m²"));
  VentilationRateEC = Box(g, 1, 0, QStringLiteral("Ventilation rate of the unheated space, n"),
                          "VentilationRateEC", QStringLiteral("air changes per hour"));
  VolumeOfUnheatedSpaceEC = Box(g, 2, 0, QStringLiteral("Volume of the unheated space, V"),
                                "VolumeOfUnheatedSpaceEC", QStringLiteral("m³"));
  A_ExternalzEC = Box(g, 3, 0, QStringLiteral("Ae for BS6946 Pre 2007 method"), "A_ExternalzEC",
                      QStringLiteral("m²"));
  UsePre2007MethodCB = new QCheckBox(QStringLiteral("Use BS6946 Pre 2007 method"), gb);
  left->addWidget(UsePre2007MethodCB);
  const char *const notes[] = {
      "Ae,k is the area of element k between the unheated space and the external environment in "
      "m²",
      "Ue,k is the thermal transmittance of element k between the unheated space and the "
      "external environment in W/(m².K)",
      "k is the element number",
      "The summation is done over all elements between the unheated space and the external "
      "environment except for ground any floor.",
      "Where the details of the construction of the external elements of the unheated space are "
      "not known, the values of Ue,k = 2 W/(m².K) and n = 3 air changes per hour are "
      "recommended."};
  // These notes contain characters outside ASCII, such as the superscript 2, so they are read as
  // UTF-8; fromLatin1, used for the plain lists on the element page, would garble them. Word wrap
  // keeps the long sentences from setting the width of the page.
  for (const char *n : notes) {
    auto *label = new QLabel(QString::fromUtf8(n), gb);
    label->setWordWrap(true);
    left->addWidget(label);
  }
  left->addStretch();

  auto *right = new QVBoxLayout;
  l->addLayout(right, 2);
  right->addWidget(new QLabel(QStringLiteral("External elements"), gb));
  // The table has a fixed 50 rows. Row r stands for element k = r, so k runs from 0 to 49.
  ExternalElementsSG = new QTableWidget(50, 3, gb);
  ExternalElementsSG->setHorizontalHeaderLabels(
      {QStringLiteral("k"), QStringLiteral("Ae,k"), QStringLiteral("Ue,k")});
  // The built-in row header counts from 1 and would stand beside a k column that counts from 0.
  ExternalElementsSG->verticalHeader()->hide();
  ExternalElementsSG->setColumnWidth(0, 40);
  for (int r = 0; r < 50; ++r) {
    auto *k = new QTableWidgetItem(QString::number(r));
    // The element number is only a label for its row, so it is made read-only; the area and
    // transmittance cells stay editable.
    k->setFlags(k->flags() & ~Qt::ItemIsEditable);
    ExternalElementsSG->setItem(r, 0, k);
    // QTableWidget returns a null pointer for a cell that was never given an item. Creating empty
    // items up front lets other code use item(r, 1) and item(r, 2) for each row from the start.
    ExternalElementsSG->setItem(r, 1, new QTableWidgetItem);
    ExternalElementsSG->setItem(r, 2, new QTableWidgetItem);
  }
  right->addWidget(ExternalElementsSG);
  return page;
}

// Builds the notes memo with the phrase list and its two buttons below it. The list is left empty
// here; FillPhrases fills it.
QWidget *TzEditConstructionDlg::BuildNotesPage() {
  auto *page = new QWidget;
  auto *main = new QVBoxLayout(page);
  UvalueReportNotesMemo = new QPlainTextEdit(page);
  main->addWidget(UvalueReportNotesMemo);
  auto *row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Standard phrases"), page));
  StandardUvaluePhrasesCB = new QComboBox(page);
  // Phrases can be long, so the box is not sized to its contents; otherwise the longest phrase
  // could widen the whole dialog.
  StandardUvaluePhrasesCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  row->addWidget(StandardUvaluePhrasesCB, 1);
  EditPhraseBT = new QPushButton(QStringLiteral("Edit..."), page);
  NewPhraseBT = new QPushButton(QStringLiteral("New..."), page);
  row->addWidget(EditPhraseBT);
  row->addWidget(NewPhraseBT);
  main->addLayout(row);
  return page;
}

// The choice of signal matters throughout. clicked and activated come from the user alone, while
// currentIndexChanged and toggled are also sent when code changes a control. The first pair is
// used where a handler must not run during filling, the second where the display has to follow the
// value however it was set.
void TzEditConstructionDlg::ConnectHandlers() {
  // This signal is also sent when code selects an element, so setting FromTheBack to true around
  // such a selection keeps ElementChange from running.
  ConnectContained(ElementTypeCB, &QComboBox::currentIndexChanged, this, [this] {
    if (!FromTheBack)
      ElementChange();
  });
  // Using clicked means that setting a button from code does not recalculate the resistances.
  // Clicking a button that is already selected does run the calculation again.
  for (QRadioButton *b : {ExternalHighEmissivityRB, ExternalLowEmissivityRB,
                          InternalHighEmissivityRB, InternalLowEmissivityRB})
    ConnectContained(b, &QRadioButton::clicked, this, [this] { CalcSurfacesResistances(); });
  for (QRadioButton *b : {ColdHybridSteelFrameRB, WarmSteelFrameRB, NotSteelFrameRB})
    ConnectContained(b, &QRadioButton::clicked, this, [this] { SteelFrameTypeClick(); });
  ConnectContained(isSCI_P312CB, &QCheckBox::clicked, this, [this] { isSCI_P312Click(); });
  // toggled is sent only when the state really changes: clearing a box that is already clear
  // leaves the panel as it was.
  ConnectContained(isInsulationCompressedCB, &QCheckBox::toggled, this,
                   [this](bool on) { CompressedPanel->setVisible(on); });
  ConnectContained(UsePointThermalTransmittanceCB, &QCheckBox::clicked, this,
                   [this] { UsePointThermalTransmittanceClick(); });
  // activated is sent for a pick by the user, even of the item already selected, so choosing the
  // same fastener again runs the handler again.
  ConnectContained(MechanicalFastenerCorrectionCB, &QComboBox::activated, this,
                   [this](int index) { MechanicalFastenerChosen(index); });
  // Follows each change of index, including those made from code. The Edit button is off for the
  // first entry and for -1, the index of an emptied list, and on from index 1 upwards.
  ConnectContained(MechanicalFastenerCorrectionCB, &QComboBox::currentIndexChanged, this,
                   [this](int index) { EditMechCorrBT->setEnabled(index > 0); });
  ConnectContained(NewMechCorrBT, &QPushButton::clicked, this, [this] { NewMechCorrClick(); });
  ConnectContained(EditMechCorrBT, &QPushButton::clicked, this, [this] { EditMechCorrClick(); });
  ConnectContained(MechFastHelpBT, &QPushButton::clicked, this, [this] {
    TMechFastersHelpDlg help(this);
    help.exec();
  });
  // The group is shown only if its tick box is both ticked and not hidden itself, so a tick left
  // in a hidden box does not bring the fields up. isVisible() would not do here, as it is also
  // false while another tab is in front. Hiding the tick box sends no signal, so code that does
  // this has to update the group as well. The next two handlers keep the same rule.
  ConnectContained(InvertedFlatRoofCB, &QCheckBox::toggled, this, [this] {
    InvertedRoofGB->setVisible(!InvertedFlatRoofCB->isHidden() && InvertedFlatRoofCB->isChecked());
  });
  ConnectContained(RainscreenCladdingCB, &QCheckBox::toggled, this, [this] {
    RainscreenCladdingGB->setVisible(!RainscreenCladdingCB->isHidden() &&
                                     RainscreenCladdingCB->isChecked());
  });
  ConnectContained(WindpostsCB, &QCheckBox::toggled, this, [this] {
    WindpostsGB->setVisible(!WindpostsCB->isHidden() && WindpostsCB->isChecked());
  });
  // The handler counts the systems from 1, whereas the layout loop and the FRain arrays count from
  // 0. It also runs when code selects a kind, but not when the index set is already the current
  // one.
  ConnectContained(RainAndBrackectSystem1CB, &QComboBox::currentIndexChanged, this,
                   [this] { RainAndBracketSystemChange(1); });
  ConnectContained(RainAndBrackectSystem2CB, &QComboBox::currentIndexChanged, this,
                   [this] { RainAndBracketSystemChange(2); });
  // With activated, refilling the list does not count as choosing a phrase, and the user can pick
  // the same phrase twice in a row.
  ConnectContained(StandardUvaluePhrasesCB, &QComboBox::activated, this,
                   [this](int index) { StandardPhraseChosen(index); });
  ConnectContained(NewPhraseBT, &QPushButton::clicked, this, [this] { NewPhraseClick(); });
  ConnectContained(EditPhraseBT, &QPushButton::clicked, this, [this] { EditPhraseClick(); });
}
