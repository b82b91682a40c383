/*
 * Lists a dwelling's building elements in a two-level tree, with glazings as child rows, and shows
 * the details of the clicked row in two grids beside it. The model stores only positions, filled
 * in by Rebuild; every later read goes from an index to a position, then to the object in the
 * dwelling the source returns at that moment. Bus messages drive the window: a calculation
 * rebuilds the rows, a new file name or opened item empties them. The filter list also triggers a
 * rebuild, and each rebuild or clearing hides the details until a row is clicked again.
 */
#include "ufrmShowElements.h"

#include "Element.h"
#include "GlassElementSap10.h"
#include "SAP_Data.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uMessages.h"
#include "uToolTreeSupport.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <array>

namespace {

// Indexed by the numeric value of ElementTypes, so the order must follow that enumeration: 2 gives
// "id_ExposedWall". The strings reach the user as they stand, in the Type column and the details
// grid.
constexpr const char *ElementTypeNames[] = {"id_UndefinedElementType",
                                            "id_PitchedRoofsInsuBetweenJoist",
                                            "id_ExposedWall",
                                            "id_GroundFloor",
                                            "id_OldSemiExposedWall",
                                            "id_OldSemiExposedFloor",
                                            "id_ExposedFloor",
                                            "id_Skillingzz",
                                            "id_FlatRoofz",
                                            "id_PitchedRoofsIntegratedInsulation",
                                            "id_PitchedRoofsInsuBetweenRafters",
                                            "id_VehicelDoorsz",
                                            "id_BasementWallV98SAP",
                                            "id_BasementFloorV98SAP",
                                            "id_PartyWall",
                                            "id_PartyFloor",
                                            "id_PartyCeiling",
                                            "id_InternalWall",
                                            "id_InternalFloor",
                                            "id_InternalCeiling"};
// Ties the table's length to the enumeration, so adding a type without a name stops the build. It
// can't notice two names in the wrong order.
static_assert(std::size(ElementTypeNames) == SapEnumCount<ElementTypes>);

// Indexed by the value of TSAP_10_GlazingTypeFull in the same way: 6 gives
// "sgtfDouble_low_E_soft_0_05".
constexpr const char *GlazingTypeFullNames[] = {"sgtfNotApplicable",
                                                "sgtfSingle",
                                                "sgtfDouble",
                                                "sgtfDouble_low_Ehard_0_2",
                                                "sgtfDouble_low_E_hard_0_15",
                                                "sgtfDouble_low_E_soft_0_1",
                                                "sgtfDouble_low_E_soft_0_05",
                                                "sgtfDouble_Argon",
                                                "sgtfDouble_Argon_low_Ehard_0_2",
                                                "sgtfDouble_Argon_low_E_hard_0_15",
                                                "sgtfDouble_Argon_low_E_soft_0_1",
                                                "sgtfDouble_Argon_low_E_soft_0_05",
                                                "sgtfDouble_Krypton",
                                                "sgtfDouble_Krypton_low_Ehard_0_2",
                                                "sgtfDouble_Krypton_low_E_hard_0_15",
                                                "sgtfDouble_Krypton_low_E_soft_0_1",
                                                "sgtfDouble_Krypton_low_E_soft_0_05",
                                                "sgtfTriple",
                                                "sgtfTriple_low_E_hard_0_2",
                                                "sgtfTriple_low_E_hard_0_15",
                                                "sgtfTriple_low_E_soft_0_1",
                                                "sgtfTriple_low_E_soft_0_05",
                                                "sgtfTriple_Argon",
                                                "sgtfTriple_Argon_low_E_hard_0_2",
                                                "sgtfTriple_Argon_low_E_hard_0_15",
                                                "sgtfTriple_Argon_low_E_soft_0_1",
                                                "sgtfTriple_Argon_low_E_soft_0_05",
                                                "sgtfTriple_Krypton",
                                                "sgtfTriple_Krypton_low_E_hard_0_2",
                                                "sgtfTriple_Krypton_low_E_hard_0_15",
                                                "sgtfTriple_Krypton_low_E_soft_0_1",
                                                "sgtfTriple_Krypton_low_E_soft_0_05",
                                                "sgtfSecondary_glazing"};
static_assert(std::size(GlazingTypeFullNames) == SapEnumCount<TSAP_10_GlazingTypeFull>);

// N is deduced from the array itself, so the range check follows the table's length. With the 20
// element type names, 19 gives the last one, while 20 or -1 gives an empty string instead of
// reading outside the array.
template <std::size_t N> QString NameOf(const char *const (&Names)[N], int Value) {
  return Value >= 0 && Value < int(N) ? QLatin1String(Names[Value]) : QString();
}

// A missing dwelling becomes a null collection here, so callers have one null to test.
TElementCollection *ElementsOf(TSAP_10_Dwelling *Dwelling) {
  return Dwelling ? Dwelling->GetElementCollection() : nullptr;
}

// The position is checked against the collection as it is now, because it was stored at the last
// rebuild and elements may have gone since. An outdated position past the end gives null.
TElement *ElementAt(TSAP_10_Dwelling *Dwelling, int Position) {
  TElementCollection *elements = ElementsOf(Dwelling);
  return elements && Position >= 0 && Position < elements->Count() ? elements->Objects(Position)
                                                                   : nullptr;
}

// Checks the position against the current glass collection, as ElementAt does for elements. The
// cast gives null for an object of another class, and the row then shows empty cells.
TGlassElementSap10 *GlazingAt(const TElement *Element, int Position) {
  if (!Element || !Element->GlassCollection || Position < 0 ||
      Position >= Element->GlassCollection->Count())
    return nullptr;
  return dynamic_cast<TGlassElementSap10 *>(Element->GlassCollection->Objects(Position));
}

// The full glazing type sits two links away, behind the opening type and its glazing type object.
// If either link is missing the text is empty, and the details row still appears with its label.
QString GlazingTypeFullOf(const TGlassElementSap10 &Glazing) {
  const TSAP10_OpeningType *type = Glazing.SAP10_OpeningType();
  if (!type || !type->SAP10_GlazingTypeObject())
    return QString();
  return GlazingTypeFullIdentifier(type->SAP10_GlazingTypeObject()->SAP10_GlazingTypeFull());
}

} // namespace

QString ElementTypeIdentifier(int ElementType) {
  return NameOf(ElementTypeNames, ElementType);
}

QString GlazingTypeFullIdentifier(int GlazingTypeFull) {
  return NameOf(GlazingTypeFullNames, GlazingTypeFull);
}

// Decides three things at once: which elements the floor filter keeps, which rows have a Story
// text, and when the details list the storey areas. id_PartyFloor and id_OldSemiExposedFloor do
// not count as floors here.
bool IsFloorElementType(int ElementType) {
  return ElementType == id_GroundFloor || ElementType == id_ExposedFloor ||
         ElementType == id_BasementFloorV98SAP || ElementType == id_InternalFloor;
}

// ---- TShowElementsModel ----

void TShowElementsModel::Rebuild(bool FloorsOnly) {
  // The rows change only between the begin and end calls, which make attached views drop their
  // indexes and read the model afresh. Without a dwelling the result is an empty list.
  beginResetModel();
  FRows.clear();
  if (TElementCollection *elements = ElementsOf(Dwelling()))
    for (int i = 0; i < elements->Count(); ++i) {
      const TElement *e = elements->Objects(i);
      if (FloorsOnly && !IsFloorElementType(e->ElementType))
        continue;
      // The glazing count is fixed here until the next rebuild. The floor list is flat, so its
      // elements get no child rows even when they have glazings.
      const int glazings = FloorsOnly || !e->GlassCollection ? 0 : e->GlassCollection->Count();
      // Stores the position in the full collection, not the row number: if the first floor is
      // element 4, row 0 of the floor list holds 4.
      FRows.push_back({i, glazings});
    }
  endResetModel();
}

// Does not ask the source for the dwelling, so it works while that dwelling is being replaced or
// is already gone.
void TShowElementsModel::Clear() {
  beginResetModel();
  FRows.clear();
  endResetModel();
}

// For a glazing row this is the element that owns it. An index with id 3 belongs to element row 2,
// whatever its own row number; FRows then turns that row into a collection position.
TElement *TShowElementsModel::ElementOf(const QModelIndex &Index) const {
  if (!Index.isValid())
    return nullptr;
  const int row = Index.internalId() == 0 ? Index.row() : int(Index.internalId()) - 1;
  // An index kept from before a clearing or a shorter rebuild can point past the rows, hence the
  // size test before FRows is read.
  return row < int(FRows.size()) ? ElementAt(Dwelling(), FRows[std::size_t(row)].Element) : nullptr;
}

TGlassElementSap10 *TShowElementsModel::GlazingOf(const QModelIndex &Index) const {
  if (!Index.isValid() || Index.internalId() == 0)
    return nullptr;
  // Rebuild counts glazings without skipping any, so the child row number is also the position in
  // the glass collection.
  return GlazingAt(ElementOf(Index), Index.row());
}

// Relies on rowCount for the tree's shape: it gives 0 below a glazing row or a column other than
// the first, so no index can be made there and the tree stays two levels deep.
QModelIndex TShowElementsModel::index(int Row, int Column, const QModelIndex &Parent) const {
  if (Row < 0 || Column < 0 || Column >= ColumnCount || Row >= rowCount(Parent))
    return QModelIndex();
  // The owner's row goes into the id with 1 added, because 0 already marks an element row.
  // Glazings under element row 0 get id 1, those under row 2 get id 3.
  return createIndex(Row, Column, Parent.isValid() ? quintptr(Parent.row() + 1) : quintptr(0));
}

QModelIndex TShowElementsModel::parent(const QModelIndex &Child) const {
  if (!Child.isValid() || Child.internalId() == 0)
    return QModelIndex();
  // Reverses the encoding of index: id 3 leads to element row 2. The parent is given in column 0,
  // the only column in which rowCount reports children.
  return createIndex(int(Child.internalId()) - 1, 0, quintptr(0));
}

int TShowElementsModel::rowCount(const QModelIndex &Parent) const {
  if (!Parent.isValid())
    return int(FRows.size());
  if (Parent.internalId() != 0 || Parent.column() != 0)
    return 0;
  // Answers from the stored count, not from the dwelling, so the number of rows cannot change
  // between two resets even if the dwelling does.
  return FRows[std::size_t(Parent.row())].Glazings;
}

int TShowElementsModel::columnCount(const QModelIndex &) const {
  return ColumnCount;
}

// The objects are looked up again for each cell. When the element or glazing is no longer there,
// the cell is an empty string and the row stays until the next rebuild.
QVariant TShowElementsModel::data(const QModelIndex &Index, int Role) const {
  if (Role != Qt::DisplayRole || !Index.isValid())
    return QVariant();
  const TElement *element = ElementOf(Index);
  if (!element)
    return QString();
  const bool glazingRow = Index.internalId() != 0;
  const TGlassElementSap10 *glazing = glazingRow ? GlazingOf(Index) : nullptr;
  // Without this test a glazing row whose glazing is gone would fall through to the element's own
  // type and description.
  if (glazingRow && !glazing)
    return QString();
  switch (Index.column()) {
  case colType:
    // A non-null glazing means a glazing row from here on, since the lookup is made for those rows
    // alone.
    if (glazing)
      return glazing->SAP10_OpeningType() ? glazing->SAP10_OpeningType()->Name() : QString();
    return ElementTypeIdentifier(element->ElementType);
  case colStory:
    return IsFloorElementType(element->ElementType) ? QString::number(element->RelativeStorey)
                                                    : QString();
  case colNetArea:
    return Format(QStringLiteral("%0.2f"), element->getNetArea());
  default:
    return glazing ? glazing->Description() : element->Description;
  }
}

QVariant TShowElementsModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole)
    return QVariant();
  // In the order of TColumn; a new column needs its caption at the same place.
  static const char *const captions[] = {"Type", "Story", "Net Area", "Description"};
  return Section >= 0 && Section < ColumnCount ? QLatin1String(captions[Section]) : QString();
}

// ---- TfrmShowElements ----

TfrmShowElements::TfrmShowElements(QWidget *Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("frmShowElements"));
  setWindowTitle(QStringLiteral("Show Elements"));
  // The controls come before the subscriptions, since the message handlers use the model, the list
  // and the details panel.
  BuildControls();
  auto &bus = TMessageManager::DefaultManager();
  FSAP10FileNameChangedMessageID = bus.SubscribeToMessage<TSAP10FileNameChanged>(
      [this](const TSAP10FileNameChanged &) { Clear(); });
  FOpenSap10ItemMessageID = bus.SubscribeToMessage<TOpenSap10ItemMessage>(
      [this](const TOpenSap10ItemMessage &) { Clear(); });
  // A test tool must never break the calculation road that sends this.
  FCalcMessageID = bus.SubscribeToMessage<TCalculateMessage>([this](const TCalculateMessage &) {
    Contain(QStringLiteral("ShowElementsRefresh"), [this] { Refresh(); });
  });
}

// The handlers capture this window, so they have to leave the bus before it is gone; a later
// message would otherwise call into a destroyed object. Each id is returned under the message type
// it was given for.
TfrmShowElements::~TfrmShowElements() {
  auto &bus = TMessageManager::DefaultManager();
  bus.Unsubscribe<TSAP10FileNameChanged>(FSAP10FileNameChangedMessageID);
  bus.Unsubscribe<TOpenSap10ItemMessage>(FOpenSap10ItemMessageID);
  bus.Unsubscribe<TCalculateMessage>(FCalcMessageID);
}

void TfrmShowElements::BuildControls() {
  auto *outer = new QVBoxLayout(this);
  FlbFilter = new QListWidget(this);
  FlbFilter->setObjectName(QStringLiteral("lbFilter"));
  // In the order of TFilter: Refresh compares the current row with fFloors, so row 1 has to be the
  // floors entry.
  FlbFilter->addItems({QStringLiteral("Items"), QStringLiteral("Floors")});
  // Selected before the change signal is connected further down, so this does not start a Refresh
  // while the model does not exist yet.
  FlbFilter->setCurrentRow(fItems);
  FlbFilter->setFlow(QListView::LeftToRight);
  // Measures the first entry, so the entries must already be added.
  FlbFilter->setFixedHeight(FlbFilter->sizeHintForRow(0) + 8);
  FlbFilter->setSpacing(2);
  outer->addWidget(FlbFilter);

  FSplitter = new QSplitter(this);
  FList = new QTreeView(FSplitter);
  FList->setObjectName(QStringLiteral("tvElements"));
  FModel = new TShowElementsModel(this);
  FList->setModel(FModel);
  FList->setUniformRowHeights(true);
  // The widths are set after the model, because the header has no sections to resize until a model
  // supplies the columns.
  FList->header()->resizeSection(TShowElementsModel::colType, 260);
  FList->header()->resizeSection(TShowElementsModel::colStory, 50);
  FList->header()->resizeSection(TShowElementsModel::colNetArea, 60);

  FDetailsPanel = new QFrame(FSplitter);
  FDetailsPanel->setObjectName(QStringLiteral("pnlDetails"));
  auto *details = new QVBoxLayout(FDetailsPanel);
  auto heading = [](QWidget *Parent, const char *Name, const char *Text) {
    auto *l = new QLabel(QLatin1String(Text), Parent);
    l->setObjectName(QLatin1String(Name));
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
  };
  auto grid = [](QWidget *Parent, const char *Name) {
    auto *g = new QTableWidget(0, 2, Parent);
    g->setObjectName(QLatin1String(Name));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setColumnWidth(0, 180);
    g->setColumnWidth(1, 1000);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
  };
  FlblUpper = heading(FDetailsPanel, "lblUpper", "Details");
  FUpperGrid = grid(FDetailsPanel, "sgUpper");
  details->addWidget(FlblUpper);
  details->addWidget(FUpperGrid, 1);
  FLowerPart = new QWidget(FDetailsPanel);
  FLowerPart->setObjectName(QStringLiteral("pnlLower"));
  auto *lower = new QVBoxLayout(FLowerPart);
  lower->setContentsMargins(0, 0, 0, 0);
  FlblLower = heading(FLowerPart, "lblLower", "Glass Element");
  FLowerGrid = grid(FLowerPart, "sgLower");
  lower->addWidget(FlblLower);
  lower->addWidget(FLowerGrid, 1);
  details->addWidget(FLowerPart, 2);
  // Hidden until ShowDetails finds an element for the current row.
  FDetailsPanel->hide();
  FSplitter->setStretchFactor(0, 3);
  FSplitter->setStretchFactor(1, 2);
  outer->addWidget(FSplitter, 1);

  ConnectContained(FlbFilter, &QListWidget::currentRowChanged, this, [this] { Refresh(); });
  // The signal comes from mouse clicks. Code that moves the current row itself has to call
  // ShowDetails to bring the panel up to date.
  ConnectContained(FList, &QTreeView::clicked, this, [this] { ShowDetails(); });
  resize(1100, 600);
}

// Existing rows are kept, and being mere positions they are looked up in the new source's dwelling
// until Refresh replaces them.
void TfrmShowElements::SetDwellingSource(TSAP10DwellingSource Source) {
  FModel->SetDwellingSource(std::move(Source));
}

void TfrmShowElements::Refresh() {
  // The reset that follows drops the current row, so the panel would describe a row that is no
  // longer selected.
  FDetailsPanel->hide();
  FModel->Rebuild(FlbFilter->currentRow() == fFloors);
  // A model reset also collapses the tree, so it is expanded again after each rebuild to show the
  // glazings.
  FList->expandAll();
}

void TfrmShowElements::Clear() {
  FDetailsPanel->hide();
  FModel->Clear();
}

// Row receives the number of the line just added, so after several calls it holds the last one:
// three calls on an empty grid leave 2. The grid takes ownership of the items.
void TfrmShowElements::AddRow(QTableWidget *Grid, int &Row, const QString &Label,
                              const QString &Value) {
  Row = Grid->rowCount();
  Grid->insertRow(Row);
  Grid->setItem(Row, 0, new QTableWidgetItem(Label));
  Grid->setItem(Row, 1, new QTableWidgetItem(Value));
}

// Starts from a hidden panel, empty grids and row numbers of -1, and leaves them so when the
// current row has no element. Otherwise the upper grid describes the element, and the lower one
// its glazing or the storeys, or is hidden.
void TfrmShowElements::ShowDetails() {
  FDetailsPanel->hide();
  for (QTableWidget *g : {FUpperGrid, FLowerGrid})
    g->setRowCount(0);
  FElementRow = -1;
  FDetailsBottomRow = -1;
  const QModelIndex index = FList->currentIndex();
  // For a glazing row this is the owning element, which is why the upper heading becomes "Parent
  // Element" in that case.
  const TElement *element = FModel->ElementOf(index);
  if (!element)
    return;
  AddRow(FUpperGrid, FElementRow, QStringLiteral("Element Type"),
         ElementTypeIdentifier(element->ElementType));
  AddRow(FUpperGrid, FElementRow, QStringLiteral("SAP Name"), element->SAP_Name);
  AddRow(FUpperGrid, FElementRow, QStringLiteral("Description"), element->Description);
  const TSAP_10_Dwelling *dwelling = FModel->Dwelling();
  // Tested before the floor case, so a glazing that belongs to a floor element shows its own
  // details and not the storey list.
  if (const TGlassElementSap10 *glazing = FModel->GlazingOf(index)) {
    FlblUpper->setText(QStringLiteral("Parent Element"));
    FlblLower->setText(QStringLiteral("Glass element"));
    AddRow(FLowerGrid, FDetailsBottomRow, QStringLiteral("Glazing Type Full"),
           GlazingTypeFullOf(*glazing));
    AddRow(FLowerGrid, FDetailsBottomRow, QStringLiteral("Name"), glazing->Name());
    AddRow(FLowerGrid, FDetailsBottomRow, QStringLiteral("Description"), glazing->Description());
    FLowerPart->show();
  } else if (IsFloorElementType(element->ElementType) && dwelling) {
    FlblUpper->setText(QStringLiteral("Element"));
    FlblLower->setText(QStringLiteral("Floor Dimension Areas"));
    const TSAP_Data &sapData = *dwelling->GetSAP_Data();
    // The seven storey records, then the fourth and further floors of the numbered inputs.
    const struct {
      const char *Label;
      int Storey;    // entry of the storey records (from 1); 0: the numbered inputs
      int PartyFlag; // Boolean input; 0: never a party floor
    } rows[] = {{"Basement floor", 1, 0},
                {"Ground floor (1)", 2, AB_GroundFloorIsParty},
                {"Ground floor (2)", 3, 0},
                {"Exposed floor", 4, 0},
                {"First floor", 5, AB_FirstFloorIsParty},
                {"Second floor", 6, AB_SecondFloorIsParty},
                {"Third floor", 7, AB_ThirdFloorIsParty},
                {"Fourth and other floors", 0, AB_FourthAndOtherFloorsAreParty}};
    // The list covers the whole dwelling, whichever floor was clicked. "Second floor" reads entry
    // 6 of the area and height records; "Fourth and other floors" has storey 0 and reads the two
    // extra-storey inputs. The eight lines leave FDetailsBottomRow at 7.
    for (const auto &r : rows) {
      const double area =
          r.Storey ? sapData.zFloorAreaV98[r.Storey] : dwelling->getAR(AR_ExtraStoreyFloorArea);
      const double height =
          r.Storey ? sapData.zRoomHeightV98[r.Storey] : dwelling->getAR(AR_ExtraStoreyRoomHeight);
      QString label = QLatin1String(r.Label);
      // A flag of 0 ends the test before getAB is called, so rows without a party input never ask
      // for one.
      if (r.PartyFlag && dwelling->getAB(r.PartyFlag))
        label += QStringLiteral(" PARTY");
      AddRow(FLowerGrid, FDetailsBottomRow, label, Format(QStringLiteral("%f - %f"), area, height));
    }
    FLowerPart->show();
  } else {
    FlblUpper->setText(QStringLiteral("Element"));
    FLowerPart->hide();
  }
  // Comes last, when the headings and both grids are already filled for the new row.
  ShowDetailsPanel(FSplitter, FDetailsPanel);
}
