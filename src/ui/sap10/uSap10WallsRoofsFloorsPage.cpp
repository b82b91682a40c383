/*
 * Lists a dwelling's opaque elements in a grid and lets the user add, edit, duplicate, delete and
 * export them, beside the thermal mass and thermal bridging inputs. The element operations work
 * directly on the dwelling's element collection and then go through ElementsChanged, which
 * refreshes names, grid and openings tree before the project is marked as changed. The other
 * inputs stay in the widgets until TransferData writes them. Filling the grid also sums the heat
 * capacity, from which the thermal mass parameter is calculated unless the user enters one.
 */
#include "uSap10WallsRoofsFloorsPage.h"

#include "Element.h"
#include "GlassElementSap10.h"
#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "common.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uEditElementSAP10Dlg.h"
#include "uGridAndFileHelpers.h"
#include "uPromptService.h"
#include "uUvalueAndSAPProject.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace OpaqueElementTypes;

namespace {

// The two heading lines are ordinary table rows, so the element at collection position p sits in
// grid row p + 2. Code that turns a row into a position or back has to use this constant.
constexpr int FixedRows = 2;
constexpr int GridColumns = 8;

const char *const HeadingRow0[GridColumns] = {"No.",   "Element type", "Net Area",    "U-value",
                                              "A x U", "Factored UA",  "kappa-value", "A x K"};
const char *const HeadingRow1[GridColumns] = {"",      "",      "(m²)",     "(W/m²K)",
                                              "(W/K)", "(W/K)", "(kJ/m²K)", "(kJ/K)"};

// Joins the parts that are not empty with ", ": the name "Wall 1" with no SAP_Name and the
// description "Brick" gives "Wall 1, Brick". The type's own name stands in for a missing element
// name, but only for types up to id_InternalCeiling.
QString ElementTypeText(const TElement &e) {
  QString name = e.getElementName();
  if (name.isEmpty() && e.ElementType <= id_InternalCeiling)
    name = GetElementTypeName(e.ElementType);
  if (!e.SAP_Name.isEmpty())
    name += QStringLiteral(", ") + e.SAP_Name;
  if (!e.Description.isEmpty())
    name += QStringLiteral(", ") + e.Description;
  return name;
}

} // namespace

TSap10WallsRoofsFloorsPage::TSap10WallsRoofsFloorsPage(QWidget *parent) : TSap10EditorPage(parent) {
  auto *main = new QVBoxLayout(this);

  RoofWallFloorSG = new QTableWidget(this);
  RoofWallFloorSG->setColumnCount(GridColumns);
  // The table's own headers are hidden because the headings are written into the first two rows,
  // which also puts them into the Excel export.
  RoofWallFloorSG->horizontalHeader()->hide();
  RoofWallFloorSG->verticalHeader()->hide();
  RoofWallFloorSG->verticalHeader()->setDefaultSectionSize(20);
  // One whole row at a time matches SelectedPosition, which reads a single current row. Cells
  // cannot be edited in place; changes go through the element dialog.
  RoofWallFloorSG->setSelectionBehavior(QAbstractItemView::SelectRows);
  RoofWallFloorSG->setSelectionMode(QAbstractItemView::SingleSelection);
  RoofWallFloorSG->setEditTriggers(QAbstractItemView::NoEditTriggers);
  RoofWallFloorSG->setColumnWidth(0, 40);
  RoofWallFloorSG->setColumnWidth(1, 420);
  RoofWallFloorSG->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  for (int c = 2; c < GridColumns; ++c)
    RoofWallFloorSG->setColumnWidth(c, 95);
  main->addWidget(RoofWallFloorSG, 1);

  auto *buttons = new QHBoxLayout;
  NewElementBT = new QPushButton(QStringLiteral("New..."), this);
  EditElementBT = new QPushButton(QStringLiteral("Edit..."), this);
  DuplicateElementBT = new QPushButton(QStringLiteral("Duplicate"), this);
  DeleteElementBT = new QPushButton(QStringLiteral("Delete..."), this);
  SendOpaqueElementsToExcelBT = new QPushButton(QStringLiteral("Send to Excel..."), this);
  for (QPushButton *b : {NewElementBT, EditElementBT, DuplicateElementBT, DeleteElementBT,
                         SendOpaqueElementsToExcelBT})
    buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(new QLabel(QStringLiteral("Total heat capacity:"), this));
  TotalHeatCapacityST = new QLabel(QStringLiteral("0.00"), this);
  TotalHeatCapacityST->setMinimumWidth(80);
  buttons->addWidget(TotalHeatCapacityST);
  main->addLayout(buttons);

  auto *lower = new QHBoxLayout;
  auto *tmpGB = new QGroupBox(QStringLiteral("Thermal mass"), this);
  auto *tmp = new QGridLayout(tmpGB);
  UserDefinedTMPCB = new QCheckBox(QStringLiteral("User defined Thermal Mass Parameter"), this);
  TMP_EC = new QLineEdit(this);
  TMP_EC->setMaximumWidth(100);
  tmp->addWidget(UserDefinedTMPCB, 0, 0, 1, 2);
  tmp->addWidget(new QLabel(QStringLiteral("TMP"), this), 1, 0);
  tmp->addWidget(TMP_EC, 1, 1);
  tmp->setColumnStretch(2, 1);
  lower->addWidget(tmpGB);

  auto *bridgeGB = new QGroupBox(QStringLiteral("Thermal bridging"), this);
  auto *bridge = new QVBoxLayout(bridgeGB);
  KnownThermalBridgeDetailsRB =
      new QRadioButton(QStringLiteral("Known thermal bridge details"), this);
  UnknownThermalBridgeDetailsRB =
      new QRadioButton(QStringLiteral("Unknown thermal bridge details"), this);
  bridge->addWidget(KnownThermalBridgeDetailsRB);
  bridge->addWidget(UnknownThermalBridgeDetailsRB);
  HtbPanel = new QWidget(this);
  auto *htb = new QHBoxLayout(HtbPanel);
  htb->setContentsMargins(0, 0, 0, 0);
  htbec = new QLineEdit(this);
  // Read-only, so the user can change Htb only through "Calculate it...".
  htbec->setReadOnly(true);
  htbec->setMaximumWidth(120);
  CalculateHtbBT = new QPushButton(QStringLiteral("Calculate it..."), this);
  htb->addWidget(new QLabel(QStringLiteral("Htb"), this));
  htb->addWidget(htbec);
  htb->addWidget(CalculateHtbBT);
  htb->addStretch(1);
  bridge->addWidget(HtbPanel);
  lower->addWidget(bridgeGB);

  gb_Y_Value = new QGroupBox(QStringLiteral("Y-Value"), this);
  auto *y = new QGridLayout(gb_Y_Value);
  EnterThermalBridgingYvalueCB = new QCheckBox(QStringLiteral("Enter y value manually"), this);
  ThermalBridgingYvalueEC = new QLineEdit(this);
  zImportedSAPForEPCIssueOnlyManualYValueCB =
      new QCheckBox(QStringLiteral("Imported SAP 9.81/9.90/9.92 for EPC issue only"), this);
  UserDefinedYCalcRefEC = new QLineEdit(this);
  y->addWidget(EnterThermalBridgingYvalueCB, 0, 0, 1, 2);
  y->addWidget(new QLabel(QStringLiteral("y"), this), 1, 0);
  y->addWidget(ThermalBridgingYvalueEC, 1, 1);
  y->addWidget(zImportedSAPForEPCIssueOnlyManualYValueCB, 2, 0, 1, 2);
  y->addWidget(new QLabel(QStringLiteral("Calc Ref"), this), 3, 0);
  y->addWidget(UserDefinedYCalcRefEC, 3, 1);
  lower->addWidget(gb_Y_Value);
  // Kept for the transfer only: the y-value has no visible behaviour.
  gb_Y_Value->hide();
  lower->addStretch(1);
  main->addLayout(lower);

  // Checked before the signals are connected, so no handler runs here; the calls at the end of the
  // constructor bring the dependent widgets into line.
  KnownThermalBridgeDetailsRB->setChecked(true);

  ConnectContained(NewElementBT, &QPushButton::clicked, this,
                   &TSap10WallsRoofsFloorsPage::NewElementBTClick);
  ConnectContained(EditElementBT, &QPushButton::clicked, this,
                   &TSap10WallsRoofsFloorsPage::EditElementBTClick);
  // A double click edits the current row, just as the button does. On a heading row it leads to
  // the prompt to select an element.
  ConnectContained(RoofWallFloorSG, &QTableWidget::cellDoubleClicked, this,
                   &TSap10WallsRoofsFloorsPage::EditElementBTClick);
  ConnectContained(DuplicateElementBT, &QPushButton::clicked, this,
                   &TSap10WallsRoofsFloorsPage::DuplicateElementBTClick);
  ConnectContained(DeleteElementBT, &QPushButton::clicked, this,
                   &TSap10WallsRoofsFloorsPage::DeleteElementBTClick);
  ConnectContained(SendOpaqueElementsToExcelBT, &QPushButton::clicked, this,
                   &TSap10WallsRoofsFloorsPage::SendOpaqueElementsToExcelBTClick);
  ConnectContained(CalculateHtbBT, &QPushButton::clicked, this,
                   &TSap10WallsRoofsFloorsPage::CalculateHtbBTClick);
  // One connection is enough for the pair: the two radio buttons share a parent and exclude each
  // other, so choosing either one toggles this one.
  ConnectContained(KnownThermalBridgeDetailsRB, &QRadioButton::toggled, this,
                   &TSap10WallsRoofsFloorsPage::ThermalBridgeDetailsRBClick);
  ConnectContained(UserDefinedTMPCB, &QCheckBox::toggled, this,
                   &TSap10WallsRoofsFloorsPage::UserDefinedTMPCBClick);

  ThermalBridgeDetailsRBClick();
  UserDefinedTMPCBClick();
  FillElementGrid();
}

// The constructor does not set the callback, so the button's state is worked out afresh each time
// the page is shown.
void TSap10WallsRoofsFloorsPage::showEvent(QShowEvent *Event) {
  // Without the junction table of the editor there is nothing to calculate with.
  CalculateHtbBT->setEnabled(bool(OnCalculateHtb));
  TSap10EditorPage::showEvent(Event);
}

// ---- Transfer ----

void TSap10WallsRoofsFloorsPage::TransferData(int Direction) {
  // Direction 1 loads the widgets from the dwelling, any other value writes them back. Without a
  // dwelling neither happens. The elements are not part of the transfer, apart from the grid being
  // refilled on loading.
  TSAP_10_Dwelling *d = Dwelling();
  if (!d)
    return;
  TSAP_Data &sap = *d->SAP_Data();
  TSAP_10_Data &sap10 = *d->SAP_10_Data();
  if (Direction == 1) {
    // Stays true for the whole load, including the handlers that run when the widgets are set, and
    // has to be cleared before the return.
    FromTheBack = true;
    KnownThermalBridgeDetailsRB->setChecked(sap10.KnownThermalBridgeDetails());
    // Both buttons have to be set. Qt ignores unchecking the checked button of an exclusive group,
    // so when the details are unknown it is this line, by checking the other button, that clears
    // the first one.
    UnknownThermalBridgeDetailsRB->setChecked(!sap10.KnownThermalBridgeDetails());
    // Called directly because toggled is not emitted when the loaded state equals the one already
    // shown.
    ThermalBridgeDetailsRBClick();
    EnterThermalBridgingYvalueCB->setChecked(sap.EnterThermalBridgingYvalue);
    ThermalBridgingYvalueEC->setText(Format("%0.4f", sap.ThermalBridgingYvalue));
    zImportedSAPForEPCIssueOnlyManualYValueCB->setChecked(d->getAB(AB_EpcOnlyManualYValue));
    UserDefinedYCalcRefEC->setText(sap.UserDefinedYCalcRef);
    htbec->setText(Format("%0.4f", sap.UserSpecifiedHtbValue));
    FillElementGrid();
    // The grid has just been filled while this box still held its earlier state, so the parameter
    // may have been skipped or calculated on the wrong footing. The handler call after it puts
    // that right even if the box does not toggle.
    UserDefinedTMPCB->setChecked(d->getAB(AB_OverheatingTMPUserEntered));
    UserDefinedTMPCBClick();
    // Only a value entered by the user is taken from the dwelling. Otherwise the field keeps the
    // figure just calculated from the grid's total.
    if (UserDefinedTMPCB->isChecked())
      TMP_EC->setText(Format("%0.2f", sap.OverheatingTMP));
    FromTheBack = false;
    return;
  }
  // Set on every write, whether or not an input differs from what the dwelling held.
  d->NeedsRecalc = true;
  sap10.SetKnownThermalBridgeDetails(KnownThermalBridgeDetailsRB->isChecked());
  // The value comes back from the text in the field, so it has the four decimals shown there:
  // 12.34567 is loaded as "12.3457" and written as 12.3457.
  sap.UserSpecifiedHtbValue = ValFloat(htbec->text());
  sap.EnterThermalBridgingYvalue = EnterThermalBridgingYvalueCB->isChecked();
  sap.ThermalBridgingYvalue = ValFloat(ThermalBridgingYvalueEC->text());
  d->SetAB(AB_EpcOnlyManualYValue, zImportedSAPForEPCIssueOnlyManualYValueCB->isChecked());
  sap.UserDefinedYCalcRef = UserDefinedYCalcRefEC->text();
  d->SetAB(AB_OverheatingTMPUserEntered, UserDefinedTMPCB->isChecked());
  // Stores whatever the field shows, so a calculated parameter is written too, not just one the
  // user entered.
  sap.OverheatingTMP = ValFloat(TMP_EC->text());
}

// ---- Grid ----

void TSap10WallsRoofsFloorsPage::FillElementGrid() {
  QTableWidget *g = RoofWallFloorSG;
  // Read before the rows are cut down, because removing the current row makes the table move its
  // current cell.
  const int remembered = g->currentRow();
  g->clearContents();
  // There is always one row more than needed: three rows at the start, and one more after each
  // element. Row i + 2 therefore exists when element i is written, and an empty row is left at the
  // end, so 4 elements give 7 rows.
  g->setRowCount(FixedRows + 1);
  const auto put = [g](int row, int column, const QString &text, bool heading) {
    auto *item = new QTableWidgetItem(text);
    if (heading) {
      // Enabled but not selectable: a heading is never highlighted as a selection, yet a click can
      // still make it the current cell, which is why SelectedPosition checks for it.
      item->setFlags(Qt::ItemIsEnabled);
      item->setBackground(g->palette().button());
      QFont f = item->font();
      f.setBold(true);
      item->setFont(f);
    } else {
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    if (column >= 2)
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(row, column, item);
  };
  for (int c = 0; c < GridColumns; ++c) {
    // The units contain characters such as "²", so the bytes are decoded as UTF-8 explicitly.
    put(0, c, QString::fromUtf8(HeadingRow0[c]), true);
    put(1, c, QString::fromUtf8(HeadingRow1[c]), true);
  }
  double total = 0;
  const TElementCollection *elements = Dwelling() ? Dwelling()->GetElementCollection() : nullptr;
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TElement &e = *elements->Objects(i);
    const int row = i + FixedRows;
    // The number shown is the position in the collection, counted from 0.
    put(row, 0, Format("%d", i), false);
    put(row, 1, ElementTypeText(e), false);
    put(row, 2, Format("%0.3f", e.getNetArea()), false);
    put(row, 3, Format("%0.3f", e.getUvalue()), false);
    put(row, 4, Format("%0.3f", e.getUA()), false);
    put(row, 5, Format("%0.3f", e.getFactoredUA()), false);
    put(row, 6, Format("%0.2f", e.HeatCap), false);
    put(row, 7, Format("%0.2f", e.getHeatCapA()), false);
    g->setRowCount(g->rowCount() + 1);
    total += e.getHeatCapA();
  }
  // As in a grid whose selection never rests on its heading rows.
  if (remembered >= FixedRows && remembered < g->rowCount())
    g->setCurrentCell(remembered, 0);
  else if (elements && elements->Count() > 0)
    g->setCurrentCell(FixedRows, 0);
  FTotalHeatCapacity = total;
  // The label has to be set before the next call, which reads the total back from its text.
  TotalHeatCapacityST->setText(Format("%0.2f", total));
  UpdateThermalMassParameter();
}

// Divides the total heat capacity by the floor area, so 18000.00 kJ/K over 90 m² gives 200.00. The
// total is taken from the label and is therefore rounded to two decimals. A parameter entered by
// the user is left alone.
void TSap10WallsRoofsFloorsPage::UpdateThermalMassParameter() {
  if (UserDefinedTMPCB->isChecked())
    return;
  // An area passed to TotalFloorAreaChanged takes precedence over the one stored in the dwelling,
  // so the figure can follow an area the dwelling does not hold yet.
  double floorArea = FTotalFloorArea;
  if (!FHasTotalFloorArea)
    floorArea = Dwelling() ? Dwelling()->SAP_Data()->TotalFloorArea() : 0;
  TMP_EC->setText(Format("%0.2f", Over(ValFloat(TotalHeatCapacityST->text()), floorArea)));
}

// Only the parameter depends on the floor area, so the grid is not refilled; the total already on
// the label is used again.
void TSap10WallsRoofsFloorsPage::TotalFloorAreaChanged(double TotalFloorArea) {
  FTotalFloorArea = TotalFloorArea;
  FHasTotalFloorArea = true;
  UpdateThermalMassParameter();
}

// Ticking the box leaves the calculated figure in the field as a starting point for editing.
// Clearing it replaces whatever was typed with the calculated figure and locks the field.
void TSap10WallsRoofsFloorsPage::UserDefinedTMPCBClick() {
  if (!UserDefinedTMPCB->isChecked())
    UpdateThermalMassParameter();
  TMP_EC->setEnabled(UserDefinedTMPCB->isChecked());
}

void TSap10WallsRoofsFloorsPage::ThermalBridgeDetailsRBClick() {
  HtbPanel->setVisible(KnownThermalBridgeDetailsRB->isChecked());
}

// ---- Element operations ----

int TSap10WallsRoofsFloorsPage::SelectedPosition() const {
  const TElementCollection *elements = Dwelling() ? Dwelling()->GetElementCollection() : nullptr;
  // Row 2 is position 0. A heading row gives -2 or -1, no current cell gives -3, and the empty
  // last row gives the element count. All of these end up as -1, so callers need only test for a
  // negative result.
  const int position = RoofWallFloorSG->currentRow() - FixedRows;
  if (!elements || position < 0 || position >= elements->Count())
    return -1;
  return position;
}

// The page's own change notice goes out even when no project is current.
void TSap10WallsRoofsFloorsPage::MarkProjectChanged() {
  if (CurrentProject)
    CurrentProject->SetDirty(true);
  Changed();
}

void TSap10WallsRoofsFloorsPage::DisableCancel() {
  if (OnDisableCancel)
    OnDisableCancel();
}

// Also called after a cancelled dialog, with DwellingChanged false: the display is refreshed but
// the project is not marked. Names are updated before the grid is filled because its type column
// reads them.
void TSap10WallsRoofsFloorsPage::ElementsChanged(bool DwellingChanged) {
  if (Dwelling())
    Dwelling()->UpdateOpaqueElementNames();
  FillElementGrid();
  // The openings tree refers to the elements' openings: rebuilt before anyone hears of it.
  if (OnRebuildOpeningsTree)
    OnRebuildOpeningsTree();
  if (DwellingChanged)
    MarkProjectChanged();
}

// Copies the accepted dialog into the element and refiles it if its type changed. Position is -1
// for an element that is not in the collection yet; the caller then adds it. Needs a dwelling.
void TSap10WallsRoofsFloorsPage::ReadElementFromDialog(const TEditOpaqueElementDlg &Dialog,
                                                       TElement &Element, int Position) {
  // Remembered before the copy overwrites it, as the collection's key depends on the type.
  const ElementTypes before = Element.ElementType;
  Dialog.CopyToElement(Element);
  TElementCollection *elements = Dwelling()->GetElementCollection();
  // The same object is taken out and added again, so the caller's reference to it stays valid. Its
  // position may be a different one afterwards, so Position must not be used again.
  if (Position >= 0 && Element.ElementType != before) {
    // The sorted collection files the element under its new key.
    TElement *moved = elements->Extract(Position);
    elements->AddObject(GetElementTypeLetter(moved->ElementType, moved->GUID), moved);
  }
  DisableCancel();
}

void TSap10WallsRoofsFloorsPage::NewElementBTClick() {
  TSAP_10_Dwelling *d = Dwelling();
  if (!d)
    return;
  TEditOpaqueElementDlg dlg(this);
  dlg.NeedsHeatCap = true;
  dlg.setWindowTitle(QStringLiteral("New Element"));
  dlg.ClearForNewElement();
  dlg.DropElemetList = true;
  dlg.SetSAP_10_Dwelling(d);
  bool accepted = false;
  if (dlg.exec() == QDialog::Accepted) {
    // The element is created only after OK, so a cancelled dialog leaves nothing to remove. The
    // pointer owns it until the collection takes it over.
    auto element =
        std::unique_ptr<TElement>(TElement::NewUndefinedElement(d->ElementAreasAreGross));
    ReadElementFromDialog(dlg, *element, -1);
    // The key is worked out in a statement of its own because the pointer is empty once release()
    // has run.
    const QString key = GetElementTypeLetter(element->ElementType, element->GUID);
    d->GetElementCollection()->AddObject(key, element.release());
    accepted = true;
  }
  ElementsChanged(accepted);
}

void TSap10WallsRoofsFloorsPage::EditElementBTClick() {
  const int position = SelectedPosition();
  if (position < 0) {
    PromptInformation(QStringLiteral("Select an element to edit."));
    return;
  }
  EditElementAt(position);
}

// Callers must make sure that there is a dwelling and that the position is valid; neither is
// checked here.
void TSap10WallsRoofsFloorsPage::EditElementAt(int Position) {
  TSAP_10_Dwelling *d = Dwelling();
  TElement &element = *d->GetElementCollection()->Objects(Position);
  TEditOpaqueElementDlg dlg(this);
  dlg.NeedsHeatCap = true;
  dlg.setWindowTitle(QStringLiteral("Edit Element"));
  dlg.SetSAP_10_Dwelling(d);
  dlg.FillFromElement(element);
  const bool accepted = dlg.exec() == QDialog::Accepted;
  if (accepted)
    ReadElementFromDialog(dlg, element, Position);
  ElementsChanged(accepted);
}

// Looks for the first element that has both an undefined type and a U-value of 0 and opens it for
// editing. True means that one was found, not that it was completed: cancelling the dialog returns
// true as well. Each call deals with one element at most.
bool TSap10WallsRoofsFloorsPage::EditIncompleteElement() {
  const TElementCollection *elements = Dwelling() ? Dwelling()->GetElementCollection() : nullptr;
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TElement &e = *elements->Objects(i);
    if (e.ElementType == id_UndefinedElementType && e.getUvalue() == 0) {
      // Selects the element's row first, so that the user sees which one the dialog is about and
      // the refill afterwards keeps that row current.
      RoofWallFloorSG->setCurrentCell(i + FixedRows, 0);
      EditElementAt(i);
      return true;
    }
  }
  return false;
}

void TSap10WallsRoofsFloorsPage::DuplicateElementBTClick() {
  const int position = SelectedPosition();
  if (position < 0) {
    PromptInformation(QStringLiteral("Select an element to duplicate."));
    return;
  }
  TSAP_10_Dwelling *d = Dwelling();
  const TElement &source = *d->GetElementCollection()->Objects(position);
  auto copy = std::make_unique<TElement>(
      source.ElementType, source.getUvalue(), source.getUserEnteredArea(),
      source.getThermalResOfUnheatedSpace(), source.getPerimeter(), source.Description,
      source.CostPer, source.UvalueFileName, source.zDateStamp, 0, -1, d->ElementAreasAreGross,
      source.CurtainWall, source.ElementHeatCapConstruction, source.HeatCap, source.PartyWallTypeID,
      source.RelativeStorey, QString(), source.LinkedGUID);
  // An internal floor's copy would otherwise lose the heat capacity below it.
  copy->HeatCapBelow = source.HeatCapBelow;
  // The question is asked only when there are openings. Answering no gives a copy without them.
  const TGlassCollection *openings = source.GlassCollection;
  if (openings && openings->Count() > 0 &&
      PromptQuestion(QStringLiteral("Do you want to duplicate the windows, doors and/or roof "
                                    "lights for this element too?"),
                     pbYes | pbNo, pbYes) == pbYes) {
    for (int i = 0; i < openings->Count(); ++i) {
      // Openings of any other class are passed over, so the copy can have fewer than the source.
      const auto *opening = dynamic_cast<const TGlassElementSap10 *>(openings->Objects(i));
      if (!opening)
        continue;
      const TSAP10_OpeningType *type = opening->SAP10_OpeningType();
      // An opening with a type is filed under its glazing type's full name; one without a type
      // keeps the key it has in the source.
      const QString key = type ? type->SAP10_GlazingTypeObject()->FullName() : openings->Strings(i);
      copy->GlassCollection->AddObject(key, new TGlassElementSap10(*opening));
    }
  }
  const QString key = GetElementTypeLetter(copy->ElementType, copy->GUID);
  d->GetElementCollection()->AddObject(key, copy.release());
  // The dwelling has changed even though "Cancel" stays available.
  ElementsChanged(true);
}

void TSap10WallsRoofsFloorsPage::DeleteElementBTClick() {
  const int position = SelectedPosition();
  if (position < 0) {
    PromptInformation(QStringLiteral("Select an element to delete."));
    return;
  }
  TElementCollection *elements = Dwelling()->GetElementCollection();
  const TElement &element = *elements->Objects(position);
  // Counted for the warning before anything is removed. With 3 openings the question starts with
  // "This element contains 3 doors, windows or rooflights"; with none it is asked without that
  // sentence.
  const int openings = element.GlassCollection ? element.GlassCollection->Count() : 0;
  const QString start = openings >= 1
                            ? Format("This element contains %d doors, windows or rooflights that "
                                     "will also be deleted if you delete this element. ",
                                     openings)
                            : QString();
  if (PromptQuestion(Format("%sAre you sure you want to delete this element?", start), pbYes | pbNo,
                     pbYes) != pbYes)
    return;
  DisableCancel();
  // The reference to the element must not be used after this line. The refill that follows keeps
  // the same row current, which now shows the next element, or the empty row if the last one was
  // deleted.
  elements->Delete(position);
  ElementsChanged(true);
}

void TSap10WallsRoofsFloorsPage::SendOpaqueElementsToExcelBTClick() {
  // Every cell, headings included, into a new workbook opened with the desktop's program.
  ExportGridToExcel(RoofWallFloorSG);
}

void TSap10WallsRoofsFloorsPage::CalculateHtbBTClick() {
  if (!OnCalculateHtb)
    return;
  // The callback fills in the text and reports whether it is to be used. On false the field and
  // the project stay as they were.
  QString total;
  if (!OnCalculateHtb(total))
    return;
  // Only the field is set here; UserSpecifiedHtbValue receives the figure when TransferData next
  // writes the page.
  htbec->setText(total);
  MarkProjectChanged();
}
