/*
 * Loads the heating tables, lists them as tree rows and turns the current row into label and value
 * lines in a grid. Tree rows hold plain addresses of objects owned by the tables, and formatted
 * grid cells hold addresses of objects in FGridObjects, so rows and cells have to go before what
 * they point to. Reload replaces the tables and calls BuildTree, which also runs when another list
 * entry is chosen. A click or a change of current row leads through ShowDetails to ShowItem, which
 * reads the row's kind to know the type behind its address.
 */
#include "ufrmViewHeatingObjects.h"

#include "SAP10HeatingObjects.h"
#include "Sap10FuelList.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uToolTreeSupport.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QSplitter>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The first two roles are used on column 0 of tree rows and the third on grid cells. KindRole and
// GridObjectRole share one number, which does no harm as they belong to different widgets.
constexpr int KindRole = Qt::UserRole;
constexpr int ObjectRole = Qt::UserRole + 1;
constexpr int GridObjectRole = Qt::UserRole;

// The address is stored as a bare number, so Kind is the sole record of the object's type and has
// to match what is passed. The row has no parent yet; the caller hands it to a tree or to another
// row, which then owns it.
QTreeWidgetItem *NewRow(THeatingRowKind Kind, const void *Object, const QString &First,
                        const QString &Second) {
  auto *item = new QTreeWidgetItem(QStringList{First, Second});
  item->setData(0, KindRole, int(Kind));
  item->setData(0, ObjectRole, QVariant::fromValue(quintptr(Object)));
  return item;
}

// Both columns get the same caption. The null object is never read, because ShowItem returns on
// this kind before it asks for one.
QTreeWidgetItem *GroupRow(QTreeWidget *Tree, const QString &Name) {
  const QString caption = Name.left(HeatingGroupCaptionLength);
  auto *row = NewRow(hrGroupCaption, nullptr, caption, caption);
  Tree->addTopLevelItem(row);
  return row;
}

// Consecutive items of one group share a group row; the first group row is group 0's.
template <class T, class GroupOf, class RowOf>
void AddGroupedRows(QTreeWidget *Tree, const std::vector<const T *> &Items, GroupOf Group,
                    QString (*GroupName)(int), RowOf Row) {
  // Items in groups 0, 0, 2, 0 give the group rows 0, 2, 0 with two, one and one children. The
  // list is not sorted here, so its order decides the rows. When the first item is in group 1, or
  // the list is empty, the row of group 0 stays without children.
  int current = 0;
  QTreeWidgetItem *groupRow = GroupRow(Tree, GroupName(current));
  for (const T *item : Items) {
    if (Group(*item) != current) {
      current = Group(*item);
      groupRow = GroupRow(Tree, GroupName(current));
    }
    groupRow->addChild(Row(*item));
  }
}

// The cast checks nothing: T must be the type that goes with the row's kind, and the table owning
// the object must still be alive.
template <class T> const T *ObjectOf(const QTreeWidgetItem *Item) {
  return reinterpret_cast<const T *>(Item->data(0, ObjectRole).value<quintptr>());
}

QString TrueFalse(bool Value) {
  return Value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QString FuelGroupName(int FuelGroup) {
  static const char *const names[] = {"Undefined",     "Gas",
                                      "liquid",        "Solid fuel",
                                      "Electric",      "Community Heat source",
                                      "Air Heat Pump", "Water ground heat pump",
                                      "Heat pump"};
  // The group number is the position in the array, so the order of the names matters. The test for
  // 0 comes first, and a number such as -1 or 9 gives a null string instead of a read outside the
  // array.
  return FuelGroup >= 0 && FuelGroup < int(std::size(names)) ? QLatin1String(names[FuelGroup])
                                                             : QString();
}

QString ControlGroupName(int ControlGroup) {
  static const char *const names[] = {
      "NO HEATING SYSTEM PRESENT",
      "BOILER SYSTEMS WITH RADIATORS OR UNDERFLOOR HEATING (and micro-CHP)",
      "HEAT PUMPS WITH RADIATORS OR UNDERFLOOR HEATING",
      "COMMUNITY HEAT NETWORKS",
      "ELECTRIC STORAGE SYSTEMS",
      "WARM AIR SYSTEMS (including heat pumps with warm air distribution)",
      "ROOM HEATER SYSTEMS",
      "OTHER SYSTEMS"};
  return ControlGroup >= 0 && ControlGroup < int(std::size(names))
             ? QLatin1String(names[ControlGroup])
             : QString();
}

void AddFuelRows(QTreeWidget *Tree, const std::vector<const TSap10Fuel *> &Fuels) {
  // The row function takes the fuel by reference, so the stored address is that of the table's own
  // object. Taken by value, it would be the address of a copy that is gone when the function
  // returns.
  AddGroupedRows(
      Tree, Fuels, [](const TSap10Fuel &f) { return int(f.FuelGroup()); }, FuelGroupName,
      [](const TSap10Fuel &f) {
        return NewRow(hrFuel, &f, f.FuelNameWithCode(),
                      Format(QStringLiteral("Fuel group - %s"), FuelGroupName(f.FuelGroup())));
      });
}

void AddControlRows(QTreeWidget *Tree, const std::vector<const TSAP10ControlType *> &Controls) {
  AddGroupedRows(
      Tree, Controls, [](const TSAP10ControlType &c) { return c.ControlGroupNumber(); },
      ControlGroupName,
      [](const TSAP10ControlType &c) {
        // The second column shows the XML code, while the grouping goes by the control group
        // number; ShowItem lists the control code separately.
        return NewRow(hrControl, &c, c.ControlsName(),
                      Format(QStringLiteral("Code - %d"), c.XMLSystemCode()));
      });
}

// ---- TGridObjectDelegate ----

void TGridObjectDelegate::paint(QPainter *Painter, const QStyleOptionViewItem &Option,
                                const QModelIndex &Index) const {
  // The base class is not called, so a selected or focused cell looks like any other. Everything
  // visible in the cell comes from the fills and the text below.
  const QPalette &palette = Option.palette;
  QFont font = Option.font;
  // Weight is decided by the grid object alone, whatever the font of the view.
  font.setBold(false);
  QColor textColour = palette.color(QPalette::WindowText);
  Painter->save();
  Painter->fillRect(Option.rect, palette.color(QPalette::Window));
  QString text = Index.data(Qt::DisplayRole).toString();
  // A cell without a grid object returns an invalid variant, which converts to 0 and so to a null
  // pointer; it keeps its display text in the normal weight.
  if (const auto *object =
          reinterpret_cast<const TGridObject *>(Index.data(GridObjectRole).value<quintptr>())) {
    text = object->Title();
    switch (object->GridObjectFormat()) {
    case goNormal:
      break;
    case goBold:
      font.setBold(true);
      break;
    case goHeader:
      font.setBold(true);
      textColour = Qt::white;
      // This paints over the window colour filled in above. Both cells of a header row carry the
      // same object, so the bar spans the row, and clearing the text outside column 0 keeps the
      // title from appearing twice.
      Painter->fillRect(Option.rect, palette.color(QPalette::Highlight));
      if (Index.column() != 0)
        text.clear();
      break;
    }
  }
  Painter->setFont(font);
  Painter->setPen(textColour);
  // The text starts 2 pixels right of and 4 below the cell's corner: a cell at 200, 30 has its
  // text at 202, 34.
  Painter->drawText(Option.rect.adjusted(2, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
  // The painter is shared with the other cells, so the font and pen set here must not outlast this
  // cell.
  Painter->restore();
}

// ---- TfrmViewHeatingObjects ----

TfrmViewHeatingObjects::TfrmViewHeatingObjects(QWidget *Parent)
    : QDialog(Parent), FSap10FuelList(std::make_unique<TSap10FuelList>()) {
  setObjectName(QStringLiteral("frmViewHeatingObjects"));
  setWindowTitle(QStringLiteral("View Heating Objects"));
  // The controls have to exist before the first Reload, which clears and fills the tree, the grid
  // and the description.
  BuildControls();
  // The window opens whatever the files hold; what cannot be read is reported.
  Contain(QStringLiteral("ViewHeatingObjectsRead"), [this] { Reload(); });
}

// Members are destroyed before the base class deletes the child widgets, so without this step the
// tree would outlive the tables its rows point to.
TfrmViewHeatingObjects::~TfrmViewHeatingObjects() {
  // The rows refer to the tables: they go first.
  FTree->clear();
}

// The signals are connected at the end, after all the widgets they lead to have been created.
void TfrmViewHeatingObjects::BuildControls() {
  auto *outer = new QVBoxLayout(this);
  auto *bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  actReload = new QAction(QStringLiteral("Reload"), this);
  actReload->setObjectName(QStringLiteral("actReload"));
  actReload->setToolTip(QStringLiteral("Reload Files"));
  ConnectContained(
      actReload, &QAction::triggered, this, [this] { Reload(); }, QStringLiteral("actReload"));
  bar->addAction(actReload);
  outer->addWidget(bar);

  auto *body = new QHBoxLayout;
  FlbObjects = new QListWidget(this);
  FlbObjects->setObjectName(QStringLiteral("lbObjects"));
  FlbObjects->addItems(
      {QStringLiteral("Heat Objects"), QStringLiteral("Fuel"), QStringLiteral("Control Types")});
  // List rows are compared with TEntry in BuildTree, so the captions above must keep the order of
  // that enum. Selecting the row before the signal is connected matters too: BuildTree would
  // otherwise run while the label, grid and tree pointers are still null.
  FlbObjects->setCurrentRow(eHeatObjects);
  FlbObjects->setFixedWidth(140);
  body->addWidget(FlbObjects);
  FSplitter = new QSplitter(this);
  FTree = new QTreeWidget(FSplitter);
  FTree->setObjectName(QStringLiteral("tvObjects"));
  FTree->setColumnCount(2);
  FTree->setHeaderHidden(true);
  // The hidden header still governs the column widths.
  FTree->header()->resizeSection(0, 420);
  FDetailsPanel = new QFrame(FSplitter);
  FDetailsPanel->setObjectName(QStringLiteral("pnlDetails"));
  auto *details = new QVBoxLayout(FDetailsPanel);
  FlblDescription = new QLabel(FDetailsPanel);
  FlblDescription->setObjectName(QStringLiteral("lblDescription"));
  QFont bold = FlblDescription->font();
  bold.setBold(true);
  FlblDescription->setFont(bold);
  details->addWidget(FlblDescription);
  FGrid = new QTableWidget(0, 2, FDetailsPanel);
  FGrid->setObjectName(QStringLiteral("sgDetails"));
  FGrid->horizontalHeader()->hide();
  FGrid->verticalHeader()->hide();
  FGrid->setColumnWidth(0, 200);
  FGrid->setColumnWidth(1, 1000);
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A view does not take ownership of its delegate; the grid as parent is what deletes it.
  FGrid->setItemDelegate(new TGridObjectDelegate(FGrid));
  details->addWidget(FGrid, 1);
  FDetailsPanel->hide();
  FSplitter->setStretchFactor(0, 3);
  FSplitter->setStretchFactor(1, 2);
  body->addWidget(FSplitter, 1);
  outer->addLayout(body, 1);

  ConnectContained(FlbObjects, &QListWidget::currentRowChanged, this, [this] { BuildTree(); });
  // A click on the row that is already current changes no current item, so the click signal is
  // needed to show its details again. A click on another row can raise both signals, which is
  // harmless because ShowDetails starts from an empty grid.
  ConnectContained(FTree, &QTreeWidget::itemClicked, this, [this] { ShowDetails(); });
  ConnectContained(FTree, &QTreeWidget::currentItemChanged, this, [this] { ShowDetails(); });
  resize(1200, 720);
}

void TfrmViewHeatingObjects::Reload() {
  // Both files are read into new tables first: a failed read leaves everything as it was,
  // and no system of an earlier reading is listed again.
  auto objects = std::make_unique<TSAP10HeatingObjects>(FSap10FuelList.get());
  objects->ReadHeatingSAP10();
  // The old rows go before the assignment below frees the objects they point to.
  FTree->clear();
  ClearDetails();
  FSAP10HeatingObjects = std::move(objects);
  BuildTree();
}

void TfrmViewHeatingObjects::BuildTree() {
  ClearDetails();
  FTree->clear();
  // The tables are null until a first read succeeds. The test comes before the switch, so the fuel
  // entry stays empty as well, although the fuel list itself exists from the start.
  if (!FSAP10HeatingObjects)
    return;
  switch (FlbObjects->currentRow()) {
  case eHeatObjects:
    // Three levels are built, group, sub-group and system, each row holding the address of its
    // object. The fuel group appears on the system rows only.
    for (const auto &group : FSAP10HeatingObjects->HeatingGroups()->Groups()) {
      auto *groupRow = NewRow(hrHeatingGroup, group.get(), group->HeatingGroupName(), QString());
      FTree->addTopLevelItem(groupRow);
      for (const TSAP10HeatingSubGroup *sub : group->SubGroups()) {
        auto *subRow = NewRow(hrSubGroup, sub, sub->SubGroupName(), QString());
        groupRow->addChild(subRow);
        for (const TSAP10HeatingSystem *system : sub->HeatingSystems())
          subRow->addChild(NewRow(
              hrHeatingSystem, system, system->SystemNameWithCode(),
              Format(QStringLiteral("Fuel group - %s"), FuelGroupName(system->FuelGroup()))));
      }
    }
    break;
  case eFuel: {
    // The vector is just a list of addresses for the call below. The rows keep the addresses of
    // the fuels and not of the vector's elements, so it can go at the end of the case.
    std::vector<const TSap10Fuel *> fuels;
    for (const auto &fuel : FSap10FuelList->Items())
      fuels.push_back(fuel.get());
    AddFuelRows(FTree, fuels);
    break;
  }
  case eControlTypes: {
    std::vector<const TSAP10ControlType *> controls;
    for (const auto &control : FSAP10HeatingObjects->ControlTypes()->Items())
      controls.push_back(control.get());
    AddControlRows(FTree, controls);
    break;
  }
  // With no list entry selected the current row is -1, and the tree stays empty.
  default:
    break;
  }
  FTree->expandAll();
}

// The cells are removed before FGridObjects is emptied, since formatted cells hold addresses into
// it. Afterwards LastRow gives -1, the mark for an empty grid.
void TfrmViewHeatingObjects::ClearDetails() {
  FlblDescription->clear();
  FGrid->clearContents();
  FGrid->setRowCount(0);
  FRow = -1;
  FGridObjects.clear();
  FDetailsPanel->hide();
}

void TfrmViewHeatingObjects::AddRow(const QString &Label, const QString &Value,
                                    TGridObjectFormat Format) {
  // The count before the insertion is the index of the new row: with 3 rows present the new one is
  // row 3.
  FRow = FGrid->rowCount();
  FGrid->insertRow(FRow);
  auto *label = new QTableWidgetItem(Label);
  auto *value = new QTableWidgetItem(Value);
  if (Format != goNormal) {
    // Each object is allocated on its own, so the address put into the cell stays valid when the
    // vector grows and moves its pointers. A bold row marks only its label cell, which leaves the
    // value in normal weight.
    FGridObjects.push_back(std::make_unique<TGridObject>(Label, Format));
    const auto object = QVariant::fromValue(quintptr(FGridObjects.back().get()));
    label->setData(GridObjectRole, object);
    // A header fills the whole row.
    if (Format == goHeader)
      value->setData(GridObjectRole, object);
  }
  FGrid->setItem(FRow, 0, label);
  FGrid->setItem(FRow, 1, value);
}

void TfrmViewHeatingObjects::AddHeader(const QString &Title) {
  AddRow(Title, QString(), goHeader);
}

// The value cell of a bold row counts as plain here and gives null, as does a position outside the
// grid.
const TGridObject *TfrmViewHeatingObjects::GridObjectAt(int Row, int Column) const {
  const QTableWidgetItem *item = FGrid->item(Row, Column);
  return item ? reinterpret_cast<const TGridObject *>(item->data(GridObjectRole).value<quintptr>())
              : nullptr;
}

void TfrmViewHeatingObjects::ShowDetails() {
  ClearDetails();
  // Details follow the tree's current item, whichever signal led here. Clearing the tree leaves no
  // current item, and then the panel stays hidden.
  const QTreeWidgetItem *item = FTree->currentItem();
  if (!item || !FSAP10HeatingObjects)
    return;
  ShowItem(item);
}

// Expects the grid to have been emptied, as ShowDetails does, because rows are only appended. Each
// case must ask ObjectOf for the type that BuildTree or the row functions stored under that kind.
void TfrmViewHeatingObjects::ShowItem(const QTreeWidgetItem *Item) {
  auto number = [](int Value) { return QString::number(Value); };
  const QString className = QStringLiteral("Class");
  switch (THeatingRowKind(Item->data(0, KindRole).toInt())) {
  case hrGroupCaption:
    // Returning here skips the call at the end, so the panel hidden by ClearDetails stays hidden
    // for a caption row.
    return;
  case hrHeatingSystem: {
    const auto *system = ObjectOf<TSAP10HeatingSystem>(Item);
    FlblDescription->setText(QStringLiteral("Heating systems"));
    AddHeader(QStringLiteral("General"));
    AddRow(className, QStringLiteral("TSAP10HeatingSystem"), goBold);
    AddRow(QStringLiteral("XML Element"), QStringLiteral("Main-Heating-Code"), goBold);
    AddRow(QStringLiteral("XML Element"), QStringLiteral("Secondary-Heating-Code"), goBold);
    AddRow(QStringLiteral("Source"), QStringLiteral("HEATINGSAP10.txt"), goBold);
    AddRow(QStringLiteral("SAP Doc Ref"), QStringLiteral("Table 4b"), goBold);
    AddRow(QStringLiteral("PCDB Table String"), system->TableString(), goBold);
    AddHeader(QStringLiteral("Properties"));
    AddRow(QStringLiteral("XML Code"), number(system->XMLSystemCode()), goNormal);
    AddRow(QStringLiteral("GroupCode"), number(system->SubGroup()->SubGroupCode()), goNormal);
    AddRow(QStringLiteral("Sort order"), number(system->SortOrder()), goNormal);
    AddRow(QStringLiteral("SystemName"), system->SystemName(), goNormal);
    break;
  }
  case hrHeatingGroup: {
    const auto *group = ObjectOf<TSAP10HeatingGroup>(Item);
    FlblDescription->setText(QStringLiteral("Heating Group"));
    AddHeader(QStringLiteral("General"));
    AddRow(className, QStringLiteral("TSAP10HeatingGroup"), goBold);
    AddRow(QStringLiteral("XML Element"), QStringLiteral("Main-Heating-Category"), goBold);
    // The category in the text is the enum value plus one: value 0 reads "Table 4a category 1".
    // The control group further down is printed without such a shift.
    AddRow(QStringLiteral("SAP Doc Ref"),
           Format(QStringLiteral("Table 4a category %d"), int(group->HeatingSystemGroup()) + 1),
           goBold);
    AddHeader(QStringLiteral("Properties"));
    break;
  }
  case hrFuel: {
    const auto *fuel = ObjectOf<TSap10Fuel>(Item);
    FlblDescription->setText(QStringLiteral("Fuel categories"));
    AddHeader(QStringLiteral("General"));
    AddRow(className, QStringLiteral("TSap10Fuel"), goBold);
    AddRow(QStringLiteral("XML Element"), QStringLiteral("Main-Fuel-Type"), goBold);
    AddHeader(QStringLiteral("Properties"));
    AddRow(QStringLiteral("Code"), number(fuel->Code()), goNormal);
    AddRow(QStringLiteral("Name"), fuel->Name(), goNormal);
    AddRow(QStringLiteral("Short name"), fuel->ShortName(), goNormal);
    break;
  }
  case hrControl: {
    const auto *control = ObjectOf<TSAP10ControlType>(Item);
    FlblDescription->setText(QStringLiteral("Controls"));
    AddHeader(QStringLiteral("General"));
    AddRow(className, QStringLiteral("TSAP10ControlType"), goBold);
    AddRow(QStringLiteral("XML Element"), QStringLiteral("Main-Heating-Control"), goBold);
    AddRow(QStringLiteral("SAP Doc Ref"),
           Format(QStringLiteral("Table 4e group %d"), control->ControlGroupNumber()), goBold);
    AddRow(QStringLiteral("Source"), QStringLiteral("CONTROLSSAP10.txt"), goBold);
    AddHeader(QStringLiteral("Properties"));
    AddRow(QStringLiteral("Code"), number(control->ControlCode()), goNormal);
    AddRow(QStringLiteral("XML Code"), number(control->XMLSystemCode()), goNormal);
    AddRow(QStringLiteral("Name"), control->ControlsName(), goNormal);
    AddRow(QStringLiteral("Name for EPC"), control->ControlsNameForEPC(), goNormal);
    AddRow(QStringLiteral("Name with code"), control->ControlNameWithCode(), goNormal);
    AddRow(QStringLiteral("HasDelayedStartThermostat"),
           TrueFalse(control->HasDelayedStartThermostat()), goNormal);
    break;
  }
  case hrSubGroup: {
    const auto *sub = ObjectOf<TSAP10HeatingSubGroup>(Item);
    FlblDescription->setText(QStringLiteral("Heating sub group"));
    AddHeader(QStringLiteral("General"));
    AddRow(className, QStringLiteral("TSAP10HeatingSubGroup"), goBold);
    AddHeader(QStringLiteral("Properties"));
    AddRow(QStringLiteral("Code"), number(sub->SubGroupCode()), goNormal);
    AddRow(QStringLiteral("Name"), sub->SubGroupName(), goNormal);
    // The header appears even when the sub-group has no fuels; otherwise one row per fuel follows,
    // with the name as label and the code as value.
    AddHeader(QStringLiteral("Fuels"));
    for (const TSap10Fuel *fuel : sub->Fuels())
      AddRow(fuel->Name(), number(fuel->Code()), goNormal);
    break;
  }
  }
  ShowDetailsPanel(FSplitter, FDetailsPanel);
}
