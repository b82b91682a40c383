/*
 * Edits one opaque building element: type, area, U-value, resistance of the unheated space, cost,
 * heat capacity and storey. A caller empties the controls with ClearForNewElement or loads them
 * with FillFromElement, and takes the result with CopyToElement; between these calls the controls
 * themselves hold the values. The element type drives the rest: it selects the heat capacity
 * constructions on offer and the fields shown. A U-value can be typed or come from a party wall
 * type, a project construction, an export file or the wizard. Closing runs through CanClose, which
 * asks about missing or zero entries.
 */
#include "uEditElementSAP10Dlg.h"

#include "Element.h"
#include "common.h"
#include "commonGui.h"
#include "uBuilding.h"
#include "uCalculateUvalue.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uIniFile.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uResistances.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueWizDlg.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <stdexcept>

namespace OpaqueElementTypes {

// Maps an element type to the number that starts the rows of HeatCapacityConstructions. The four
// roof types share kind 1, the basement wall uses the rows of kind 2 and the basement floor those
// of kind 3; other types are their own kind. A type without rows of its own number is offered just
// the "Other" entry.
int ConstructionKind(int ElementType) {
  switch (ElementType) {
  case id_Skillingzz:
  case id_FlatRoofz:
  case id_PitchedRoofsIntegratedInsulation:
  case id_PitchedRoofsInsuBetweenRafters:
    return 1;
  case id_BasementWallV98SAP:
    return 2;
  case id_BasementFloorV98SAP:
    return 3;
  default:
    return ElementType;
  }
}

// The item texts are stored whole in the element, so every character of a row is data.
const QStringList &HeatCapacityConstructions() {
  // Each row is kind, shown text and heat capacity, so the text must not contain a "|" itself.
  // Rewording a row breaks the exact match in FillFromElement: an element stored with the old text
  // then opens with no construction selected, though its heat capacity number still appears.
  static const QStringList rows = {
      QStringLiteral("3|Suspended timber, insulation between joists|20"),
      QStringLiteral("3|Slab on ground, screed over insulation|110"),
      QStringLiteral("3|Suspended concrete floor, carpeted|75"),
      QStringLiteral("6|Timber exposed floor, insulation between joists|20"),
      QStringLiteral("2|Solid wall: dense plaster, 200 mm dense block, insulated externally|190"),
      QStringLiteral("2|Solid wall: plasterboard on dabs or battens, 200 mm dense block, insulated "
                     "externally|150"),
      QStringLiteral("2|Solid wall: dense plaster, 210 mm brick, insulated externally|135"),
      QStringLiteral("2|Solid wall: plasterboard on dabs or battens, 210 mm brick, insulated "
                     "externally|110"),
      QStringLiteral("2|Solid wall: dense plaster, insulation, any outside structure|17"),
      QStringLiteral("2|Solid wall: plasterboard on dabs or battens, insulation, any outside "
                     "structure|9"),
      QStringLiteral("2|Cavity wall: dense plaster, dense block, filled cavity, any outside "
                     "structure|190"),
      QStringLiteral("2|Cavity wall: dense plaster, AAC block, filled cavity, any outside "
                     "structure|70"),
      QStringLiteral("2|Cavity wall: plasterboard on dabs or battens, dense block, filled cavity, "
                     "any outside structure|150"),
      QStringLiteral("2|Cavity wall: plasterboard on dabs or battens, AAC block, filled cavity, "
                     "any outside structure|60"),
      QStringLiteral("2|Timber framed wall (one layer of plasterboard)|9"),
      QStringLiteral("2|Timber framed wall (two layers of plasterboard)|18"),
      QStringLiteral("2|Steel frame wall (warm frame or hybrid construction)|14"),
      QStringLiteral("1|Plasterboard, insulated at ceiling level|9"),
      QStringLiteral("1|Plasterboard, insulated slope|9"),
      QStringLiteral("1|Plasterboard, insulated flat roof|9"),
      QStringLiteral("14|Dense plaster both sides, dense blocks, cavity (E-WM-1 or E-WM-2)*|180"),
      QStringLiteral("14|Single plasterboard on dabs on both sides, dense blocks, cavity (E-WM-3 "
                     "or E-WM-4)*|70"),
      QStringLiteral("14|Plaster on dabs and single plasterboard on both sides, dense cellular "
                     "blocks, cavity (E-WM-5)*|70"),
      QStringLiteral("14|Plasterboard on dabs mounted on cement render on both sides, AAC blocks, "
                     "cavity (E-WM-6 or E-WM-7)*|45"),
      QStringLiteral("14|Double plasterboard on both sides, twin timber frame with/without "
                     "sheathing board (E-WT-1 or E-WT-2)*|20"),
      QStringLiteral("14|Steel frame (E-WS-1 to E-WS-3)*|20"),
      QStringLiteral("15|Precast concrete planks floor, screed, carpeted (E-FC-1)*|40"),
      QStringLiteral("15|Concrete floor slab, carpeted (E-FC-2)*|80"),
      QStringLiteral("15|Precast concrete plank floor (screed laid on insulation) ,carpeted "
                     "(E-FC-3)*|40"),
      QStringLiteral(
          "15|Precast concrete plank floor (screed laid on rubber),carpeted (E-FC-4)*|70"),
      QStringLiteral("15|In-situ concrete slab supported by profiled metal deck, carpeted "
                     "(E-FS-1)*|64"),
      QStringLiteral("15|Timber I-joists, carpeted (E-FT-1)*|30"),
      QStringLiteral("16|Precast concrete planks floor, screed, carpeted (E-FC-1)*|30"),
      QStringLiteral("16|Concrete floor slab, carpeted (E-FC-2)*|100"),
      QStringLiteral("16|Precast concrete plank floor (screed laid on insulation) ,carpeted "
                     "(E-FC-3)*|30"),
      QStringLiteral(
          "16|Precast concrete plank floor (screed laid on rubber),carpeted (E-FC-4)*|30"),
      QStringLiteral("16|In-situ concrete slab supported by profiled metal deck, carpeted "
                     "(E-FS-1)*|90"),
      QStringLiteral("16|Timber I-joists, carpeted (E-FT-1)*|20"),
      QStringLiteral("17|Plasterboard on timber frame|9"),
      QStringLiteral("17|Dense block, dense plaster|100"),
      QStringLiteral("17|Dense block, plasterboard on dabs|75"),
      QStringLiteral("18|Plasterboard ceiling, carpeted chipboard floor|18"),
      QStringLiteral("19|Plasterboard ceiling, carpeted chipboard floor|9"),
  };
  return rows;
}

const QStringList &PartyWallTypes() {
  // Each row is the id stored in PartyWallTypeID, the shown text and the U-value that choosing the
  // row puts into the U-value field. Ids start at 1 because CopyToElement stores 0 when nothing is
  // selected.
  static const QStringList rows = {
      QStringLiteral("1|Solid|0.0"),
      QStringLiteral("2|Unfilled cavity with unsealed edges|0.5"),
      QStringLiteral("3|Unfilled cavity with sealed edges|0.2"),
      QStringLiteral("4|Full fill cavity with sealed edges|0.0"),
  };
  return rows;
}

} // namespace OpaqueElementTypes

using namespace OpaqueElementTypes;

namespace {

// Added at the end of the construction list for each type. Choosing it sets the heat capacity to
// 0, ready for the user's own figure; its kind -1 plays no part, as it is appended without the
// kind test.
const QString OtherConstruction = QStringLiteral("-1|Other|0");
const QString HeatCapCaption = QStringLiteral("Heat capacity (kJ/m²K)");
const QStringList StoreyNames = {"Ground floor", "1st", "2nd", "3rd", "4th", "5th", "6th", "Roof"};
// The position of "Roof" in StoreyNames. An element stores the roof as 99 and other storeys as
// their index, so a storey added to the list must come before "Roof" and this index must move with
// it.
constexpr int RoofStoreyIndex = 7;
constexpr int RoofStorey = 99;

QString Field(const QString &Item, int Index) {
  // Gives an empty string when the item has no such field. Field("2|Unfilled cavity with unsealed
  // edges|0.5", 2) gives "0.5".
  return Item.section(QLatin1Char('|'), Index, Index);
}

// "|"-separated items showing their second field; the whole item is the item's data.
void FillFieldList(QComboBox *Box, const QStringList &Items) {
  Box->clear();
  for (const QString &item : Items)
    Box->addItem(Field(item, 1), item);
  // Adding the first item to an empty, non-editable combo box selects it, so the selection is
  // removed again; otherwise the first row would look like the user's choice.
  Box->setCurrentIndex(-1);
}

// Gives the whole "|"-separated row behind the selection, not the text shown, and an empty string
// when nothing is selected.
QString ItemString(const QComboBox *Box) {
  return Box->currentIndex() < 0 ? QString() : Box->currentData().toString();
}

// The file's modification time packed as a DOS date and time, the stamp the project keeps.
std::int32_t FileStamp(const QString &FileName) {
  const QDateTime t = QFileInfo(FileName).lastModified();
  // A DOS date counts its years from 1980, so an earlier time can't be packed. A missing file has
  // no valid time and gives 0 as well.
  if (!t.isValid() || t.date().year() < 1980)
    return 0;
  const QDate d = t.date();
  const QTime h = t.time();
  // Year, month and day fill the upper 16 bits, hour, minute and half seconds the lower. 15 March
  // 2024 14:30:20 packs as 44, 3, 15, 14, 30 and 10, which makes 1483699146. Two times within the
  // same even-odd pair of seconds give the same stamp.
  return std::int32_t((quint32(d.year() - 1980) << 25) | (quint32(d.month()) << 21) |
                      (quint32(d.day()) << 16) | (quint32(h.hour()) << 11) |
                      (quint32(h.minute()) << 5) | quint32(h.second() / 2));
}

// The folder the U-value file chooser starts in: the setting until a file was chosen.
QString &LastUvalueFileFolder() {
  // Lives as long as the program and is shared by all instances of the dialog. It is returned by
  // reference so that the file chooser can store the new folder through it.
  static QString folder;
  return folder;
}

} // namespace

// Reads U-value, cost and description from the [Exports] section of an export file. It shows its
// own messages, so callers just stop on false. The results are reset first, but Description and
// CostPerM2 may be filled even when it returns false; use them only after true.
bool ReadUvalueExportFile(const QString &FileName, QString &Description, double &Uvalue,
                          double &CostPerM2) {
  Description.clear();
  Uvalue = 0;
  CostPerM2 = 0;
  if (!QFileInfo::exists(FileName)) {
    PromptError(QStringLiteral("File not found."));
    return false;
  }
  const TMemIniFile ini(FileName);
  const QString section = QStringLiteral("Exports");
  const auto read = [&](const char *key) {
    // Values are cut to 256 characters. The key spellings below are looked up in the file as
    // written, so correcting one would make its value read as empty.
    return ini.ReadString(section, QString::fromUtf8(key), QString()).left(256);
  };
  const QString uText = read("~Uvlaue~");
  Uvalue = ValFloat(uText);
  const double combined = ValFloat(read("~UvlaueCombinedMethod~"));
  // The question comes up only when the file has a positive combined figure that differs from the
  // plain one. With 0.25 and 0.28 the user is asked, and Yes returns 0.28; with 0.25 twice, or no
  // combined figure, 0.25 is returned without a question.
  if (combined > 0 && combined != Uvalue &&
      PromptQuestion(QStringLiteral("Do you want to use the Combined Method U-value?"),
                     pbYes | pbNo, pbYes) == pbYes)
    Uvalue = combined;
  CostPerM2 = ValFloat(read("~TotalRatePerSquare~"));
  Description = read("~Description~");
  // The text is tested, not the number, so a file that states a U-value of 0 is accepted while one
  // without the entry is refused.
  if (uText.isEmpty()) {
    PromptError(QStringLiteral(
        "This file contains no Uvalue, make sure your Uvalue programme is upto date."));
    return false;
  }
  return true;
}

// ---- TEffectiveThermalResistanceRuDlg ----

TEffectiveThermalResistanceRuDlg::TEffectiveThermalResistanceRuDlg(QWidget *parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Effective Thermal Resistance - Ru"));
  struct TGarage {
    const char *Type;
    const char *Between;
    const char *Inside;
    const char *Outside;
  };
  // The resistances are kept as text because the chosen one goes unchanged into the Ru field. An
  // empty string means the garage type has no value for that column.
  static const TGarage garages[] = {
      {"Single fully integral", "Side wall, end wall and floor", "0.68", "0.33"},
      {"Single fully integral", "One wall and floor", "0.54", "0.25"},
      {"Single, partially integral displaced forward", "Side wall, end wall and floor", "0.56",
       "0.26"},
      {"Double garage fully integral", "Side wall, end wall and floor", "0.59", "0.28"},
      {"Double, half integral", "Side wall, halves of the garage end wall and floor", "0.34", ""},
      {"Double, partially integral displaced forward",
       "Part of the garage side wall, end wall and some floor", "0.28", ""},
  };
  auto *main = new QVBoxLayout(this);
  auto *grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Garage type"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Elements between garage and dwelling"), this), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Inside*"), this), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Outside*"), this), 0, 3);
  // One group spans both columns and all rows, so at most one value in the whole table can be
  // checked.
  auto *group = new QButtonGroup(this);
  int row = 1;
  for (const TGarage &g : garages) {
    grid->addWidget(new QLabel(QString::fromUtf8(g.Type), this), row, 0);
    grid->addWidget(new QLabel(QString::fromUtf8(g.Between), this), row, 1);
    int column = 2;
    for (const char *value : {g.Inside, g.Outside}) {
      // A missing value gets no button, but the column still advances, which keeps the outside
      // values under their own heading.
      if (*value) {
        auto *b = new QRadioButton(QString::fromUtf8(value), this);
        group->addButton(b);
        ValueButtons.append(b);
        grid->addWidget(b, row, column);
      }
      ++column;
    }
    ++row;
  }
  main->addLayout(grid);
  main->addWidget(new QLabel(QStringLiteral("* inside garage - when the insulated envelope of the "
                                            "dwelling goes round the outside of the garage"),
                             this));
  main->addWidget(new QLabel(QStringLiteral("* outside garage - when the walls separating the "
                                            "garage from the dwelling are the external walls"),
                             this));
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  main->addWidget(buttons);
}

// Gives the text of the checked button, or an empty string when the user pressed OK without a
// choice. SelectRuBTClick then leaves its field as it was.
QString TEffectiveThermalResistanceRuDlg::CheckedValue() const {
  for (QRadioButton *b : ValueButtons)
    if (b->isChecked())
      return b->text();
  return QString();
}

// ---- TEditOpaqueElementDlg ----

TEditOpaqueElementDlg::TEditOpaqueElementDlg(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Edit Element"));
  auto *main = new QVBoxLayout(this);
  auto *grid = new QGridLayout;
  int row = 0;
  // Puts a label, its field and an optional extra widget on the next grid row. The buddy makes the
  // label's "&" letter a shortcut to the field. Widgets placed without this helper must advance
  // row themselves, or the next row would land on top of them.
  const auto addRow = [&](QLabel *label, QWidget *field, QWidget *extra = nullptr) {
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    if (extra)
      grid->addWidget(extra, row, 2);
    ++row;
  };

  ElementTypeCB = new QComboBox(this);
  ElementTypeCB->setMaxVisibleItems(30);
  // The list shows just the editable types, so an item's index is not its type number.
  // SelectedElementType finds the type again by its name, so the names in this list must differ
  // from each other.
  for (int t = 1; t <= id_InternalCeiling; ++t)
    if (IsEditableElementType(t))
      ElementTypeCB->addItem(GetElementTypeName(t));
  ElementTypeCB->setCurrentIndex(-1);
  ElementTypeCB->setMinimumWidth(380);
  auto *typeLB = new QLabel(QStringLiteral("Element &type"), this);
  typeLB->setBuddy(ElementTypeCB);
  addRow(typeLB, ElementTypeCB);

  AreaTypeReminderST = new QLabel(this);
  grid->addWidget(AreaTypeReminderST, row++, 1, 1, 2);

  ElementAreaEC = new QLineEdit(this);
  AreaST = new QLabel(QStringLiteral("&Area (excluding glazing) (m²)"), this);
  AreaST->setBuddy(ElementAreaEC);
  addRow(AreaST, ElementAreaEC);

  ElementUvalueEC = new QLineEdit(this);
  UvalueWizardBT = new QPushButton(QStringLiteral("Uvalue Wizard..."), this);
  addRow(new QLabel(QStringLiteral("&U-value (W/m²K)"), this), ElementUvalueEC, UvalueWizardBT);

  UvalueLinkCB = new QComboBox(this);
  UvalueLinkCB->setEditable(true);
  // Text typed by the user is kept as a link name but not added to the list, which should hold the
  // project's constructions alone.
  UvalueLinkCB->setInsertPolicy(QComboBox::NoInsert);
  UvalueLinkLB = new QLabel(QStringLiteral("U-value &link"), this);
  UvalueLinkLB->setBuddy(UvalueLinkCB);
  addRow(UvalueLinkLB, UvalueLinkCB);

  LoadUvalueFromFileBT = new QPushButton(QStringLiteral("Load from Uvalue file..."), this);
  // This label is also state: a non-empty text means the U-value belongs to a file, and
  // CopyToElement then stores that path instead of the link name.
  FabCalcFileNameST = new QLabel(this);
  FabCalcFileNameST->setWordWrap(true);
  grid->addWidget(LoadUvalueFromFileBT, row, 0);
  grid->addWidget(FabCalcFileNameST, row++, 1, 1, 2);

  ElementPerimeter = new QLineEdit(this);
  addRow(new QLabel(QStringLiteral("&Perimeter (m)"), this), ElementPerimeter);

  ElementUvalueFactor = new QLineEdit(this);
  Button1 = new QPushButton(QStringLiteral("Select Ru..."), this);
  RuBT = new QPushButton(QStringLiteral("?"), this);
  RuBT->setToolTip(QStringLiteral("Help"));
  auto *ruButtons = new QWidget(this);
  auto *ruLayout = new QHBoxLayout(ruButtons);
  ruLayout->setContentsMargins(0, 0, 0, 0);
  ruLayout->addWidget(Button1);
  ruLayout->addWidget(RuBT);
  addRow(new QLabel(QStringLiteral("&Ru of unheated space (m²K/W)"), this), ElementUvalueFactor,
         ruButtons);

  ElemetCostEC = new QLineEdit(this);
  addRow(new QLabel(QStringLiteral("&Cost (£/m²)"), this), ElemetCostEC);

  PartyWallTypeCB = new QComboBox(this);
  FillFieldList(PartyWallTypeCB, PartyWallTypes());
  PartyWallTypeLB = new QLabel(QStringLiteral("Party &wall type"), this);
  addRow(PartyWallTypeLB, PartyWallTypeCB);

  CurtainWallCB = new QCheckBox(QStringLiteral("Curtain wall"), this);
  grid->addWidget(CurtainWallCB, row++, 1);

  DescriptionMemo = new QPlainTextEdit(this);
  DescriptionMemo->setMaximumHeight(70);
  addRow(new QLabel(QStringLiteral("&Description"), this), DescriptionMemo);
  grid->setColumnStretch(1, 1);
  main->addLayout(grid);

  HeatCapGB = new QGroupBox(HeatCapCaption, this);
  auto *heat = new QGridLayout(HeatCapGB);
  ConstructionLB = new QLabel(QStringLiteral("Construction"), this);
  ConstructionCB = new QComboBox(this);
  ConstructionCB->setMinimumContentsLength(60);
  // The box keeps a width of about 60 characters whatever its items are, so the long construction
  // texts don't stretch the dialog.
  ConstructionCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  HeatCapEC = new QLineEdit(this);
  HeatCapBelowLB = new QLabel(QStringLiteral("Heat capacity below"), this);
  HeatCapBelowEC = new QLineEdit(this);
  heat->addWidget(ConstructionLB, 0, 0);
  heat->addWidget(ConstructionCB, 0, 1, 1, 3);
  heat->addWidget(new QLabel(QStringLiteral("Heat capacity"), this), 1, 0);
  heat->addWidget(HeatCapEC, 1, 1);
  heat->addWidget(HeatCapBelowLB, 1, 2);
  heat->addWidget(HeatCapBelowEC, 1, 3);
  heat->setColumnStretch(1, 1);
  heat->setColumnStretch(3, 1);
  main->addWidget(HeatCapGB);

  auto *storey = new QHBoxLayout;
  RelativeStoreyLB = new QLabel(QStringLiteral("&Storey"), this);
  RelativeStoreyCB = new QComboBox(this);
  RelativeStoreyCB->addItems(StoreyNames);
  RelativeStoreyCB->setCurrentIndex(-1);
  RelativeStoreyLB->setBuddy(RelativeStoreyCB);
  storey->addWidget(RelativeStoreyLB);
  storey->addWidget(RelativeStoreyCB);
  storey->addStretch(1);
  main->addLayout(storey);

  main->addStretch(1);
  auto *buttons = new QDialogButtonBox(this);
  OKBT = buttons->addButton(QDialogButtonBox::Ok);
  CancelBT = buttons->addButton(QDialogButtonBox::Cancel);
  main->addWidget(buttons);

  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Unlike the activated signals below, this one also fires when code changes the index, so
  // loading an element rebuilds the construction list too.
  ConnectContained(ElementTypeCB, &QComboBox::currentIndexChanged, this,
                   &TEditOpaqueElementDlg::ElementTypeCBChange);
  // User choices only: filling the controls from an element must not overwrite its values.
  ConnectContained(PartyWallTypeCB, &QComboBox::activated, this, [this](int index) {
    ElementUvalueEC->setText(Field(PartyWallTypeCB->itemData(index).toString(), 2));
  });
  ConnectContained(ConstructionCB, &QComboBox::activated, this, [this](int index) {
    HeatCapEC->setText(Field(ConstructionCB->itemData(index).toString(), 2));
  });
  ConnectContained(UvalueLinkCB, &QComboBox::activated, this,
                   &TEditOpaqueElementDlg::UvalueLinkCBChange);
  // textEdited reports typing but not setEditText, so restoring a stored link name doesn't
  // recalculate the U-value.
  ConnectContained(UvalueLinkCB->lineEdit(), &QLineEdit::textEdited, this,
                   &TEditOpaqueElementDlg::UvalueLinkCBChange);
  ConnectContained(LoadUvalueFromFileBT, &QPushButton::clicked, this,
                   &TEditOpaqueElementDlg::LoadUvalueFromFileBTClick);
  ConnectContained(Button1, &QPushButton::clicked, this, &TEditOpaqueElementDlg::SelectRuBTClick);
  ConnectContained(UvalueWizardBT, &QPushButton::clicked, this,
                   &TEditOpaqueElementDlg::UvalueWizardBTClick);
  ConnectContained(RuBT, &QPushButton::clicked, this, &TEditOpaqueElementDlg::RuBTClick);

  // The index was set to -1 before the signal was connected, so the list and the visible fields
  // are set up by hand for "no type selected".
  ElementTypeCBChange();
  // Off unless the caller turns it on before the dialog is shown; showEvent then opens the type
  // list once.
  DropElemetList = false;
}

// The SAP 10 dwelling decides when there is one, otherwise the current building. With neither,
// areas count as net of openings. The answer changes the wording of the labels here, not the
// number entered.
bool TEditOpaqueElementDlg::AreasAreGross() const {
  if (FSAP_10_Dwelling)
    return FSAP_10_Dwelling->ElementAreasAreGross;
  const TBuilding *b = CurrentBuilding();
  return b && b->ElementAreasAreGross;
}

void TEditOpaqueElementDlg::ClearForNewElement() {
  CurtainWallCB->setChecked(false);
  PartyWallTypeCB->setCurrentIndex(-1);
  // Ru starts as an explicit 0, while the other number fields start blank.
  ElementUvalueFactor->setText(QStringLiteral("0"));
  ElementAreaEC->clear();
  ElementUvalueEC->clear();
  ElementPerimeter->clear();
  ElemetCostEC->clear();
  ElementTypeCB->setCurrentIndex(-1);
  DescriptionMemo->clear();
  UvalueLinkCB->setCurrentIndex(-1);
  // Clearing the index alone isn't enough, because typed text can stand in the box without any
  // item being selected.
  UvalueLinkCB->setEditText(QString());
  FabCalcFileNameST->clear();
  HeatCapEC->clear();
  HeatCapBelowEC->clear();
  RelativeStoreyCB->setCurrentIndex(-1);
  // Setting the type to -1 signals only when it was something else. The direct call resets the
  // construction list and the visible fields in either case.
  ElementTypeCBChange();
}

// Loads the element into the controls. The order matters: the type comes before the construction,
// because a change of type rebuilds the construction list and drops its selection.
void TEditOpaqueElementDlg::FillFromElement(const TElement &Element) {
  PartyWallTypeCB->setCurrentIndex(-1);
  // The stored id is compared with the first field of each row, not with the index. Id 3 selects
  // "Unfilled cavity with sealed edges", which is at index 2; an id that matches no row leaves the
  // box empty.
  if (Element.PartyWallTypeID > 0)
    for (int i = 0; i < PartyWallTypeCB->count(); ++i)
      if (ValInt(Field(PartyWallTypeCB->itemData(i).toString(), 0), true) ==
          Element.PartyWallTypeID)
        PartyWallTypeCB->setCurrentIndex(i);
  CurtainWallCB->setChecked(Element.CurtainWall);
  ElementUvalueFactor->setText(Format("%0.2f", Element.getThermalResOfUnheatedSpace()));
  ElementAreaEC->setText(Format("%0.3f", Element.getUserEnteredArea()));
  ElementUvalueEC->setText(Format("%0.2f", Element.getUvalue()));
  ElementPerimeter->setText(Format("%0.2f", Element.getPerimeter()));
  ElemetCostEC->setText(Format("%0.2f", Element.CostPer));
  // A type above the last known one is not passed to GetElementTypeName. The empty text used
  // instead matches no item, so the box shows no type and CanClose asks for one.
  ElementTypeCB->setCurrentIndex(ElementTypeCB->findText(
      Element.ElementType <= id_InternalCeiling ? GetElementTypeName(Element.ElementType)
                                                : QString(),
      Qt::MatchExactly));
  DescriptionMemo->setPlainText(Element.Description);
  // UvalueFileName has two meanings, told apart by the stamp: with a non-zero stamp it is the path
  // of an export file, with 0 the name of a construction in the project. Just one of the two
  // controls is filled.
  if (Element.zDateStamp != 0) {
    FabCalcFileNameST->setText(Element.UvalueFileName);
    UvalueLinkCB->setEditText(QString());
  } else {
    UvalueLinkCB->setEditText(Element.UvalueFileName);
    FabCalcFileNameST->clear();
  }
  // Needed when the new element has the same type as the one before: the index then doesn't change
  // and no signal rebuilds the list. Selecting the construction must come after this call.
  ElementTypeCBChange();
  ConstructionCB->setCurrentIndex(
      ConstructionCB->findData(Element.ElementHeatCapConstruction, Qt::UserRole, Qt::MatchExactly));
  HeatCapEC->setText(Format("%0.2f", Element.HeatCap));
  HeatCapBelowEC->setText(Format("%0.2f", Element.HeatCapBelow));
  RelativeStoreyCB->setCurrentIndex(-1);
  // Stored 99 selects index 7, "Roof", and stored 2 selects "2nd". A value outside the list, such
  // as -1, leaves the box empty.
  if (Element.RelativeStorey == RoofStorey)
    RelativeStoreyCB->setCurrentIndex(RoofStoreyIndex);
  else if (Element.RelativeStorey >= 0 && Element.RelativeStorey < RelativeStoreyCB->count())
    RelativeStoreyCB->setCurrentIndex(Element.RelativeStorey);
}

// Writes the controls back, using the same rules as FillFromElement in reverse. It checks nothing
// itself; the questions about type, area, U-value and storey belong to CanClose.
void TEditOpaqueElementDlg::CopyToElement(TElement &Element) const {
  Element.CurtainWall = CurtainWallCB->isChecked();
  const QString partyWall = ItemString(PartyWallTypeCB);
  Element.PartyWallTypeID = partyWall.isEmpty() ? 0 : ValInt(Field(partyWall, 0), false);
  Element.SetThermalResOfUnheatedSpace(ValFloat(ElementUvalueFactor->text()));
  Element.SetArea(ValFloat(ElementAreaEC->text()));
  Element.SetUvalue(ValFloat(ElementUvalueEC->text()));
  Element.SetPerimeter(ValFloat(ElementPerimeter->text()));
  Element.CostPer = ValFloat(ElemetCostEC->text());
  Element.ElementType = ElementTypes(SelectedElementType());
  Element.Description = DescriptionMemo->toPlainText();
  // A file name wins over a link name. The file's time is read at this moment, so the stamp
  // describes the file as it is when the element is stored, not when it was loaded.
  if (!FabCalcFileNameST->text().isEmpty()) {
    Element.UvalueFileName = FabCalcFileNameST->text();
    Element.zDateStamp = FileStamp(FabCalcFileNameST->text());
  } else {
    Element.UvalueFileName = UvalueLinkCB->currentText();
    Element.zDateStamp = 0;
  }
  Element.ElementHeatCapConstruction = ItemString(ConstructionCB);
  Element.HeatCap = ValFloat(HeatCapEC->text());
  Element.HeatCapBelow = ValFloat(HeatCapBelowEC->text());
  const int storey = RelativeStoreyCB->currentIndex();
  // Index 7 is stored as 99 and the others as they are; no selection is stored as -1.
  Element.RelativeStorey = storey == RoofStoreyIndex ? RoofStorey : storey;
}

int TEditOpaqueElementDlg::SelectedElementType() const {
  if (ElementTypeCB->currentIndex() < 0)
    return id_UndefinedElementType;
  // A negative answer from the name lookup becomes 0, so callers never see a negative type.
  return std::max(0, GetElementTypeByName(ElementTypeCB->currentText()));
}

// Shows the fields that apply to the selected type. It runs after each change of type and again on
// show, so a NeedsHeatCap set after construction takes effect. CanClose relies on the storey box
// being hidden or not, so this also decides when a storey is required.
void TEditOpaqueElementDlg::UpdateTypeVisibility() {
  const int t = SelectedElementType();
  PartyWallTypeCB->setVisible(t == id_PartyWall);
  PartyWallTypeLB->setVisible(t == id_PartyWall);
  const bool storey =
      NeedsHeatCap && (t == id_ExposedFloor || t == id_PartyFloor || t == id_InternalFloor);
  RelativeStoreyCB->setVisible(storey);
  RelativeStoreyLB->setVisible(storey);
  const bool below = NeedsHeatCap && t == id_InternalFloor;
  HeatCapBelowEC->setVisible(below);
  HeatCapBelowLB->setVisible(below);
}

// Rebuilds the construction list for the type and leaves it unselected. A flat roof has kind 1 and
// gets the three plasterboard rows plus "Other". The heat capacity number already in the field is
// not touched.
void TEditOpaqueElementDlg::ElementTypeCBChange() {
  const int t = SelectedElementType();
  const int kind = ConstructionKind(t);
  QStringList rows;
  for (const QString &row : HeatCapacityConstructions())
    if (ValInt(Field(row, 0), true) == kind)
      rows.append(row);
  rows.append(OtherConstruction);
  FillFieldList(ConstructionCB, rows);
  UpdateTypeVisibility();
}

void TEditOpaqueElementDlg::showEvent(QShowEvent *Event) {
  const bool gross = AreasAreGross();
  // The doubled ampersand of the form's caption shows one: a label without a buddy shows
  // its text as it stands.
  AreaTypeReminderST->setText(
      gross ? QStringLiteral("Enter areas INCLUDING doors, windows & rooflights")
            : QStringLiteral("Enter areas EXCLUDING doors, windows & rooflights"));
  AreaST->setText(gross ? QStringLiteral("&Area (including glazing) (m²)")
                        : QStringLiteral("&Area (excluding glazing) (m²)"));
  // Clearing and refilling an editable box changes its text, as the first item added becomes
  // current. The text is saved here and put back below, so a link name survives even when no
  // construction has it.
  const QString kept = UvalueLinkCB->currentText();
  UvalueLinkCB->clear();
  // The names are read on each show, so constructions added or renamed since the last one appear.
  if (CurrentProject)
    for (int i = 0; i < CurrentProject->UvalueObjectsList.Count(); ++i)
      UvalueLinkCB->addItem(CurrentProject->UvalueObjectsList.Object(i)->ConstructionName);
  UvalueLinkCB->setCurrentIndex(-1);
  UvalueLinkCB->setEditText(kept);
  HeatCapGB->setVisible(NeedsHeatCap);
  ConstructionCB->setVisible(NeedsHeatCap);
  ConstructionLB->setVisible(NeedsHeatCap);
  UpdateTypeVisibility();
  QDialog::showEvent(Event);
  if (!FActivated) {
    FActivated = true;
    // The popup waits for the event loop, so that it opens after the dialog's own show handling.
    // With the dialog as context, the timer is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] {
      Contain(QStringLiteral("FormActivate"), [this] {
        // The dialog may have been closed before the timer fired, so its visibility is checked
        // again.
        if (DropElemetList && isVisible()) {
          DropElemetList = false;
          ElementTypeCB->showPopup();
        }
      });
    });
  }
}

void TEditOpaqueElementDlg::UvalueLinkCBChange() {
  if (!CurrentProject)
    return;
  const int i = CurrentProject->UvalueObjectsList.IndexOf(UvalueLinkCB->currentText());
  // This runs on each keystroke, and a half-typed name usually matches no construction. The
  // U-value and file name then stay as they are.
  if (i < 0)
    return;
  TConstruction &c = *CurrentProject->UvalueObjectsList.Object(i);
  // c is the project's own construction, not a copy. It is calculated before its combined method
  // U-value is read, so the field doesn't show an outdated result.
  CalculateUvalue(c, false);
  ElementUvalueEC->setText(Format("%0.2f", RoundHalfUp(false, c.getCombinedMethodUvalue())));
  if (DescriptionMemo->toPlainText().isEmpty())
    DescriptionMemo->setPlainText(c.ConstructionDescription);
  // The U-value now comes from the link. Without this, CopyToElement would still prefer the file
  // name and drop the link.
  FabCalcFileNameST->clear();
}

void TEditOpaqueElementDlg::LoadUvalueFromFileBTClick() {
  QString &folder = LastUvalueFileFolder();
  // The setting is used until a file has been chosen. Because folder is a reference, the
  // assignment after the dialog is what later calls start from; cancelling leaves it unchanged.
  if (folder.isEmpty())
    folder = QelSettings().UvalueFilePath;
  QFileDialog chooser(this, QString(), folder, QStringLiteral("QEL U-value File (*.U)"));
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  chooser.setFileMode(QFileDialog::ExistingFile);
  chooser.setDefaultSuffix(QStringLiteral("U"));
  chooser.selectFile(QStringLiteral("*.U"));
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
    return;
  const QString file = chooser.selectedFiles().constFirst();
  folder = QFileInfo(file).absolutePath();
  LoadUvalueFile(file);
}

void TEditOpaqueElementDlg::LoadUvalueFile(const QString &FileName) {
  FabCalcFileNameST->setText(QDir::toNativeSeparators(QFileInfo(FileName).absoluteFilePath()));
  QString description;
  double uvalue = 0;
  double cost = 0;
  if (!ReadUvalueExportFile(FileName, description, uvalue, cost))
    return;
  ElementUvalueEC->setText(Format("%0.3f", uvalue));
  ElemetCostEC->setText(Format("%0.3f", cost));
  // File and link exclude each other, so taking the values from a file empties the link box.
  UvalueLinkCB->setCurrentIndex(-1);
  UvalueLinkCB->setEditText(QString());
  // A description that is blank or just spaces is filled from the file; the user's own text is
  // kept.
  if (DescriptionMemo->toPlainText().trimmed().isEmpty())
    DescriptionMemo->setPlainText(description);
}

void TEditOpaqueElementDlg::SelectRuBTClick() {
  TEffectiveThermalResistanceRuDlg dlg(this);
  if (dlg.exec() != QDialog::Accepted)
    return;
  const QString value = dlg.CheckedValue();
  if (!value.isEmpty())
    ElementUvalueFactor->setText(value);
}

void TEditOpaqueElementDlg::UvalueWizardBTClick() {
  TUvalueWizDlg wizard(this);
  if (wizard.exec() != QDialog::Accepted)
    return;
  const QString uvalue = wizard.UvalueText();
  // The wizard can be accepted without a usable U-value. Both the U-value and the description then
  // stay as they were.
  if (uvalue == QStringLiteral("n/a"))
    return;
  ElementUvalueEC->setText(uvalue);
  const QString description = wizard.WallDescription();
  // Unlike the link and the file, the wizard replaces a description that is already there, unless
  // its own is empty.
  if (!description.isEmpty())
    DescriptionMemo->setPlainText(description);
}

void TEditOpaqueElementDlg::RuBTClick() {
  const QString manual = QDir(ExeFolder()).filePath(QStringLiteral("QELD10 User Manual.pdf"));
  // When the manual is not in that folder, the button does nothing and shows no message.
  if (QFileInfo::exists(manual))
    QDesktopServices::openUrl(QUrl::fromLocalFile(manual));
}

// Checks the entries in a fixed order and stops at the first one that fails, so the user deals
// with one message at a time. Missing choices refuse the close; zero numbers only need a
// confirmation.
bool TEditOpaqueElementDlg::CanClose() {
  const int t = SelectedElementType();
  if (t == id_UndefinedElementType) {
    PromptInformation(QStringLiteral("Select an Element Type."));
    ElementTypeCB->showPopup();
    return false;
  }
  // Negative values are asked about as well. Any answer other than Yes returns the user to the
  // field.
  if (ValFloat(ElementAreaEC->text()) <= 0 &&
      PromptQuestion(QStringLiteral("Are you sure the element's area is zero?")) != pbYes) {
    ElementAreaEC->setFocus();
    return false;
  }
  // Types numbered from id_PartyFloor to id_InternalCeiling may have a zero U-value without a
  // question. The test relies on the order of the type numbers, so renumbering them changes who is
  // asked.
  if (ValFloat(ElementUvalueEC->text()) <= 0 && (t < id_PartyFloor || t > id_InternalCeiling) &&
      PromptQuestion(QStringLiteral("Are you sure the element's U-value is zero?")) != pbYes) {
    ElementUvalueEC->setFocus();
    return false;
  }
  if (NeedsHeatCap && ValFloat(HeatCapEC->text()) <= 0 &&
      PromptQuestion(QStringLiteral("Are you sure the element's \"") + HeatCapGB->title() +
                     QStringLiteral("\" is zero?")) != pbYes) {
    HeatCapEC->setFocus();
    return false;
  }
  // isHidden reflects the choice made by UpdateTypeVisibility for this box alone, while isVisible
  // would also be false whenever the dialog itself isn't on screen.
  if (!RelativeStoreyCB->isHidden() && RelativeStoreyCB->currentIndex() < 0) {
    PromptInformation(QStringLiteral("Enter a storey for this element"));
    return false;
  }
  return true;
}

// OK, Cancel, Escape and the window's close button all end here, which makes it the one place to
// stop a close. When DialogMayClose says no, QDialog::done is not called and the dialog stays open
// with its entries.
void TEditOpaqueElementDlg::done(int Result) {
  if (DialogMayClose(Result, QStringLiteral("FormCloseQuery"), [this] { return CanClose(); }))
    QDialog::done(Result);
}
