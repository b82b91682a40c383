/*
 * Edits the tapered areas of a roof layer in four grids, one for each kind of area, and can fill
 * them from a board-schedule file. EditTaperedLayer() copies the construction into a form, runs it
 * and copies the result back on OK. The grid cells are the form's working data: totals, diagram
 * summaries and defaults are worked out from their text, and typing reaches them through the cell
 * delegate and the key-release filter. An import reads and checks the chosen schedule before it
 * replaces the cells. FFilling holds back the defaults while an import writes.
 */
#include "uEditTaperLayerForm.h"

#include "UvalueObjects.h"
#include "common.h"
#include "commonGui.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uIniFile.h"
#include "uLayer.h"
#include "uPromptService.h"
#include "uSelectSubsetDlg.h"
#include "uTaperDiagram.h"
#include "uUvalueGridCells.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Section and name of the stored setting that remembers which diagrams the user prefers.
const QString kSettingsSection = QStringLiteral("Tapered Areas");
const QString kUseNewDiagrams = QStringLiteral("UseNewDiagrams");

// Layout of one section of the form. A width of 0 hides that column; each row of widths below adds
// up to 500 pixels, so the four grids come out equally wide.
struct TSectionDef {
  const char *Title;
  const char *ThicknessCaption;
  std::array<int, TEditTaperLayerForm::GridColCount> Widths;
};

// In TaperTypes order.
const TSectionDef kSections[4] = {
    {"Rectangular area", "Depth t (mm)", {190, 90, 70, 70, 80}},
    {"Triangular area, thickest at apex", "Depth t (mm)", {190, 90, 70, 70, 80}},
    {"Triangular area, thinnest at apex", "Depth t (mm)", {190, 90, 70, 70, 80}},
    {"Flat boards", "Thickness (mm)", {190, 90, 70, 0, 150}},
};

// The diagram of one kind of area, with the summary of its grid.
class TTaperPaintBox : public QWidget {
public:
  // The tag is the kind of area, which picks both the shape to draw and the grid to sum up. The
  // fixed size equals that of the plain picture, so switching between them leaves the layout
  // unchanged.
  TTaperPaintBox(TEditTaperLayerForm *Form, int Tag) : QWidget(Form), FForm(Form), FTag(Tag) {
    setFixedSize(300, 116);
  }
  int Tag() const { return FTag; }

protected:
  void paintEvent(QPaintEvent *) override {
    // The summary is read from the cells at each paint, so nothing is cached here and a caller
    // only has to ask for an update after cells change.
    Contain(QStringLiteral("TaperPaintBox"), [&] {
      QPainter painter(this);
      TTaperDiagram::Draw(painter, QRectF(rect()), FTag, FForm->SectionSummary(FTag));
    });
  }

private:
  TEditTaperLayerForm *FForm;
  int FTag;
};

// The picture shown when the new diagrams are switched off: the same shape, drawn plain.
QPixmap PlainPicture(int TaperType) {
  const TTaperDiagramColors plain{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFC0C0C0,
                                  0xFFEFEFEF, 0xFF000000, 0xFF808080, 0xFF808080,
                                  0xFF000000, 0xFF000000, 0xFF000000};
  QPixmap pixmap;
  pixmap.loadFromData(TTaperDiagram::RenderToPNGBytes(TaperType, QString(), 300, 116, plain),
                      "PNG");
  return pixmap;
}

// Cell editors that hand every keystroke to the cell, so the total and the defaults follow
// typing, and whose key releases reach the form.
class TTaperCellDelegate : public QStyledItemDelegate {
public:
  TTaperCellDelegate(QObject *parent, QObject *KeyWatcher)
      : QStyledItemDelegate(parent), FKeyWatcher(KeyWatcher) {}

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override {
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
      // createEditor() is const while the commitData signal is not, hence the cast.
      auto *self = const_cast<TTaperCellDelegate *>(this);
      // Commits at each edit instead of when the editor closes. The totals read the grid's items,
      // which would otherwise hold the old text while the user types.
      QObject::connect(line, &QLineEdit::textEdited, self,
                       [self, line] { emit self->commitData(line); });
      // While a cell is being edited the key events go to its editor and not to the grid, so the
      // filter that MakeGrid() puts on the grid would miss them.
      line->installEventFilter(FKeyWatcher);
    }
    return editor;
  }

private:
  // Not owned; it is the form, which receives the key releases in eventFilter().
  QObject *FKeyWatcher;
};

QTableWidget *MakeGrid(QWidget *parent, QObject *KeyWatcher, const TSectionDef &def,
                       const QString &Name) {
  auto *grid = new QTableWidget(TEditTaperLayerForm::GridRowCount,
                                TEditTaperLayerForm::GridColCount, parent);
  grid->setObjectName(Name);
  grid->setHorizontalHeader(new TUvalueGridHeader(grid));
  grid->setHorizontalHeaderLabels(
      {QStringLiteral("Description (optional)"), QString::fromUtf8(def.ThicknessCaption),
       QStringLiteral("Area (m²)"), QStringLiteral("d0 (mm)"), QStringLiteral("Lambda (W/m.K)")});
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(18);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Each kind of trigger opens the editor, so a cell can be typed into as soon as it is current.
  grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
  grid->setItemDelegate(new TTaperCellDelegate(grid, KeyWatcher));
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  int width = 0;
  for (int c = 0; c < TEditTaperLayerForm::GridColCount; ++c) {
    // The column is hidden and not left out, so column numbers mean the same in all four grids.
    // For flat boards d0 is hidden this way, yet FillDefaults(), FillForm() and ReadForm() still
    // carry its value.
    if (def.Widths[size_t(c)] == 0) {
      grid->setColumnHidden(c, true);
      continue;
    }
    grid->setColumnWidth(c, def.Widths[size_t(c)]);
    width += def.Widths[size_t(c)];
  }
  // Exactly the visible columns, the permanent vertical scroll bar and both frame edges; the
  // horizontal scroll bar is off, so a narrower grid would cut off the last column.
  grid->setFixedWidth(width + grid->verticalScrollBar()->sizeHint().width() +
                      2 * grid->frameWidth());
  grid->setFixedHeight(126);
  grid->installEventFilter(KeyWatcher);
  return grid;
}

// The numeric start of a cell (blanks around it allowed), 0 when none.
double CellValue(const QString &text) {
  // Text without a number gives 0, so callers test for "greater than zero" to tell a usable entry
  // from a blank one.
  return ValFloat(text.trimmed());
}

// ---- Board-schedule files ----

// Error numbers of the messages, as the program has always shown them.
constexpr int kFileNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kReadError = 100;

// TooLarge is kept apart from Failed because it comes without an error number: ErrorNumber stays 0
// and the caller has to choose the message.
enum class TReadOutcome { Read, Failed, TooLarge };

// The lines of a taper export (Windows-1252; CR, LF or CR LF end a line; a last line end
// adds no empty line), bounded in bytes and lines. ErrorNumber is set when it failed.
TReadOutcome ReadScheduleLines(const QString &FileName, QStringList &Lines, int &ErrorNumber) {
  Lines.clear();
  ErrorNumber = 0;
  const QFileInfo info(FileName);
  // A missing file and a folder are tested before opening, because a failed open() below is
  // reported as access denied whatever its cause.
  if (!info.exists()) {
    ErrorNumber = kFileNotFound;
    return TReadOutcome::Failed;
  }
  if (info.isDir()) {
    ErrorNumber = kAccessDenied;
    return TReadOutcome::Failed;
  }
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) {
    ErrorNumber = kAccessDenied;
    return TReadOutcome::Failed;
  }
  // Turns away an oversized file before its content is read into memory.
  if (file.size() > TEditTaperLayerForm::MaxScheduleFileSize)
    return TReadOutcome::TooLarge;
  // Read at most one byte past the bound, in case the file grows while it is read.
  const QByteArray bytes = file.read(TEditTaperLayerForm::MaxScheduleFileSize + 1);
  if (file.error() != QFileDevice::NoError) {
    ErrorNumber = kReadError;
    return TReadOutcome::Failed;
  }
  if (bytes.size() > TEditTaperLayerForm::MaxScheduleFileSize)
    return TReadOutcome::TooLarge;
  const QString text = QStringDecoder("windows-1252")(bytes);
  // Index where the current line begins. "a\r\nb\n" gives "a" at i = 1, skips the LF and sets
  // start to 3, then gives "b" at i = 4 and sets start to 5, the length, so no empty line follows.
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
      continue;
    // Tested before appending, so Lines never grows past the limit.
    if (Lines.size() >= TEditTaperLayerForm::MaxScheduleLines)
      return TReadOutcome::TooLarge;
    Lines.append(text.mid(start, i - start));
    // Takes CR LF as one line end; otherwise each such pair would add an empty line and shift the
    // row numbers shown to the user.
    if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
      ++i;
    start = i + 1;
  }
  // Keeps a last line that has no line end.
  if (start < n) {
    if (Lines.size() >= TEditTaperLayerForm::MaxScheduleLines)
      return TReadOutcome::TooLarge;
    Lines.append(text.mid(start));
  }
  return TReadOutcome::Read;
}

bool IsSubsetLine(const QString &Line) {
  // The comma must follow the word directly, but case and position do not matter: "Roof Subset,A"
  // heads a schedule, "Subset A" does not.
  return Line.toUpper().contains(QLatin1String("SUBSET,"));
}

// A line of blanks and commas only (a spreadsheet's empty row) holds no board.
bool IsEmptyRow(const QString &Line) {
  for (QChar c : Line)
    if (c != QLatin1Char(',') && !c.isSpace())
      return false;
  return true;
}

// Field n (from 1) of the split row; empty past the end of a short row.
QString Field(const QStringList &Fields, int n) {
  // Lets rows with missing trailing fields be read as if those fields were empty.
  return n >= 1 && n <= Fields.size() ? Fields[n - 1] : QString();
}

// The numeric start of a cell as CellValue reads it; false when that number is too large for a
// real (as "1e999"), which Val reads as 0 like a cell that holds no number.
bool FiniteCellValue(const QString &Text, double &Value) {
  const QString t = Text.trimmed();
  int code = 0;
  Value = Val(t, code);
  if (code != 1)
    return true; // read whole or in part
  // Code 1 covers both "no number here" and "number too large", so the text itself decides: skip a
  // sign and a point, then look for a digit. "1e999" has one and is refused; "abc" and an empty
  // cell have none and pass as 0.
  qsizetype i = 0;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
    ++i;
  if (i < t.size() && t[i] == u'.')
    ++i;
  return !(i < t.size() && t[i] >= u'0' && t[i] <= u'9');
}

// One board row as the grids take it.
struct TBoardRow {
  QString Description;
  // In the rows that an accepted schedule yields, Thin is at least 0 and not above Thick, so their
  // difference can serve as the rise of the taper.
  qint64 Thin = 0;  // thickness at the thin end [mm]
  qint64 Thick = 0; // thickness at the thick end [mm]
  double Area = 0;  // m2
};

// Reads the board rows of the schedule whose subset line is Lines[At], up to the next subset
// line. "" when every row reads, else why the first row that does not is refused (its row is
// its line of the file).
QString ReadBoardRows(const QStringList &Lines, qsizetype At, bool AreaFromFile,
                      std::vector<TBoardRow> &Rows) {
  // After a refusal Rows still holds the boards read before the bad row, so the caller must look
  // at the returned text before using them.
  Rows.clear();
  // The line after the subset line holds the column headings.
  for (qsizetype i = At + 2; i < Lines.size(); ++i) {
    const QString &line = Lines[i];
    if (IsSubsetLine(line))
      break; // the next schedule
    if (IsEmptyRow(line))
      continue;
    // Empty parts are kept, so a blank field does not shift the numbers of those after it.
    const QStringList f = line.split(QLatin1Char(','));
    QString refusal;
    // A value that no count of millimetres or boards can be; a real number read as far as it
    // reads, so "abc" and an empty field are 0.
    const auto value = [&](int n, const char *What, double Max, const char *Unit) {
      double v = 0;
      const bool finite = FiniteCellValue(Field(f, n), v);
      // The first reason stays: once refusal is set, later fields of the row are still read but no
      // longer replace the message.
      if (refusal.isEmpty() && !(finite && v >= 0 && v <= Max))
        refusal = Format("%s \"%s\" is not a number from 0 to %s%s", What, Field(f, n).trimmed(),
                         FloatToStr(Max), Unit);
      return v;
    };
    TBoardRow row;
    row.Description = Field(f, 1).trimmed();
    if (row.Description.contains(QChar(0)))
      refusal = QStringLiteral("the board name holds a NUL character");
    double length = 0, width = 0, boards = 0;
    // With the area taken from the file these fields are not looked at, so odd text in them does
    // not refuse the row.
    if (!AreaFromFile) {
      using Form = TEditTaperLayerForm;
      length = value(3, "the first plan dimension", Form::MaxPlanDimension, " mm");
      width = value(4, "the second plan dimension", Form::MaxPlanDimension, " mm");
      boards = value(7, "the number of boards", Form::MaxBoardCount, "");
    }
    // The conversion drops fractions, so 40.7 mm is taken as 40.
    row.Thin = qint64(
        value(5, "the thickness at the thin end", TEditTaperLayerForm::MaxBoardThickness, " mm"));
    row.Thick = qint64(
        value(6, "the thickness at the thick end", TEditTaperLayerForm::MaxBoardThickness, " mm"));
    if (AreaFromFile) {
      row.Area = value(9, "the area", TEditTaperLayerForm::MaxRowArea, " m²");
    } else {
      // Whole millimetres and boards [m2].
      row.Area = double(qint64(length)) * double(qint64(width)) * double(qint64(boards)) / 1e6;
      // Dimensions within their own limits can still multiply to too large an area, so the product
      // has a check of its own. As an example, 1200 by 600 mm and 10 boards give 7,200,000 mm²,
      // which is 7.2 m².
      if (refusal.isEmpty() && row.Area > TEditTaperLayerForm::MaxRowArea)
        refusal = Format("its area worked out from the dimensions, %0.2f m², is more than %s m²",
                         row.Area, FloatToStr(TEditTaperLayerForm::MaxRowArea));
    }
    // The import stores thick minus thin for tapered boards, so a reversed pair would give a
    // negative thickness. Equal ends are allowed and mean a flat board.
    if (refusal.isEmpty() && row.Thick < row.Thin)
      refusal =
          Format("the thick end (%d mm) is thinner than the thin end (%d mm)", row.Thick, row.Thin);
    // Lines are counted from 0 and file rows from 1, so Lines[4] is reported as row 5.
    if (!refusal.isEmpty())
      return Format("Row %d cannot be imported: %s.", qint64(i + 1), refusal);
    Rows.push_back(std::move(row));
  }
  return QString();
}

} // namespace

TEditTaperLayerForm::TEditTaperLayerForm(QWidget *parent) : TfrmQelBase(parent) {
  setObjectName(QStringLiteral("EditTaperLayerForm"));
  setWindowTitle(QStringLiteral("Tapered Areas"));
  BuildControls();
}

TEditTaperLayerForm::~TEditTaperLayerForm() = default;

// Creates the widgets first and connects the signals last, so nothing set during construction runs
// a handler. Widgets have the form as their ancestor, which frees them.
void TEditTaperLayerForm::BuildControls() {
  auto *main = new QVBoxLayout(this);

  auto *top = new QGridLayout;
  top->addWidget(new QLabel(QStringLiteral("Description"), this), 0, 0);
  DescriptionEC = new QLineEdit(this);
  DescriptionEC->setObjectName(QStringLiteral("DescriptionEC"));
  top->addWidget(DescriptionEC, 0, 1, 1, 3);
  top->addWidget(new QLabel(QStringLiteral("Minimum tapered layer thickness, d0 (mm)"), this), 1,
                 0);
  MinimumThicknessEC = new QLineEdit(this);
  MinimumThicknessEC->setObjectName(QStringLiteral("MinimumThicknessEC"));
  MinimumThicknessEC->setMaximumWidth(90);
  top->addWidget(MinimumThicknessEC, 1, 1);
  top->addWidget(new QLabel(QStringLiteral("Lambda (W/m.K)"), this), 2, 0);
  LambdaEC = new QLineEdit(this);
  LambdaEC->setObjectName(QStringLiteral("LambdaEC"));
  LambdaEC->setMaximumWidth(90);
  top->addWidget(LambdaEC, 2, 1);
  ImportGradientFileBT = new QPushButton(QStringLiteral("Import..."), this);
  ImportGradientFileBT->setObjectName(QStringLiteral("ImportGradientFileBT"));
  top->addWidget(ImportGradientFileBT, 2, 3, Qt::AlignRight);
  top->setColumnStretch(2, 1);
  main->addLayout(top);

  // Addresses of the members, so one loop can create the four sections. The index s is at once the
  // kind of area, the row in kSections and the paint box's tag, so these orders must stay in step.
  QTableWidget **grids[4] = {&C1SG, &C2SG, &C3SG, &C4SG};
  QWidget **boxes[4] = {&C1SkPaintBox, &C2SkPaintBox, &C3SkPaintBox, &C4SkPaintBox};
  QLabel **images[4] = {&C1Image, &C2Image, &C3Image, &C4Image};
  for (int s = 0; s < 4; ++s) {
    const TSectionDef &def = kSections[s];
    auto *section = new QGridLayout;
    auto *title = new QLabel(QString::fromUtf8(def.Title), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    section->addWidget(title, 0, 0, 1, 2);
    *grids[s] = MakeGrid(this, this, def, QStringLiteral("C%1SG").arg(s + 1));
    section->addWidget(*grids[s], 1, 0, Qt::AlignTop | Qt::AlignLeft);
    // The paint box and the picture take the same place; one of them shows.
    *boxes[s] = new TTaperPaintBox(this, s);
    (*boxes[s])->setObjectName(QStringLiteral("C%1SkPaintBox").arg(s + 1));
    *images[s] = new QLabel(this);
    (*images[s])->setObjectName(QStringLiteral("C%1Image").arg(s + 1));
    (*images[s])->setFixedSize(300, 116);
    (*images[s])->setPixmap(PlainPicture(s));
    section->addWidget(*boxes[s], 1, 1, Qt::AlignTop);
    section->addWidget(*images[s], 1, 1, Qt::AlignTop);
    section->setColumnStretch(2, 1);
    main->addLayout(section);
  }

  auto *tools = new QHBoxLayout;
  NewDiagramsCB = new QCheckBox(QStringLiteral("Use new diagrams"), this);
  NewDiagramsCB->setObjectName(QStringLiteral("NewDiagramsCB"));
  ClearAllBT = new QPushButton(QStringLiteral("Clear all"), this);
  ClearAllBT->setObjectName(QStringLiteral("ClearAllBT"));
  AdjustThicknesses_d0BT = new QPushButton(QStringLiteral("Adjust thicknesses d0..."), this);
  AdjustThicknesses_d0BT->setObjectName(QStringLiteral("AdjustThicknesses_d0BT"));
  TotalAreaST = new QLabel(this);
  TotalAreaST->setObjectName(QStringLiteral("TotalAreaST"));
  TotalAreaST->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  TotalAreaST->setMinimumWidth(200);
  tools->addWidget(NewDiagramsCB);
  tools->addWidget(ClearAllBT);
  tools->addWidget(AdjustThicknesses_d0BT);
  tools->addStretch();
  tools->addWidget(TotalAreaST);
  main->addLayout(tools);

  auto *bottom = new QHBoxLayout;
  PitchWarningLB =
      new QLabel(QStringLiteral("Calculations apply to roof pitches not exceeding 5%"), this);
  PitchWarningLB->setObjectName(QStringLiteral("PitchWarningLB"));
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  bottom->addWidget(PitchWarningLB);
  bottom->addStretch();
  bottom->addWidget(OKBtn);
  bottom->addWidget(CancelBtn);
  main->addLayout(bottom);
  // Ties the window to the size the layout asks for; the user cannot resize it.
  main->setSizeConstraint(QLayout::SetFixedSize);

  // accept() and reject() both lead to done(), where the entries are checked.
  ConnectContained(OKBtn, &QPushButton::clicked, this, [this] { accept(); });
  ConnectContained(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
  ConnectContained(NewDiagramsCB, &QCheckBox::clicked, this, [this] { NewDiagramsCBClick(); });
  ConnectContained(ClearAllBT, &QPushButton::clicked, this, [this] { ClearAllBTClick(); });
  ConnectContained(AdjustThicknesses_d0BT, &QPushButton::clicked, this,
                   [this] { AdjustThicknesses_d0BTClick(); });
  ConnectContained(ImportGradientFileBT, &QPushButton::clicked, this,
                   [this] { ImportGradientFileBTClick(); });
  for (QLineEdit *edit : {MinimumThicknessEC, LambdaEC})
    ConnectContained(edit, &QLineEdit::textChanged, this, [this] {
      // textChanged also fires for setText(). During an import LambdaEC is set while
      // MinimumThicknessEC still holds its earlier text, and without this test that old d0 would
      // be put into the blank d0 cells of the new flat boards.
      if (!FFilling)
        FillDefaults();
    });
}

QTableWidget *TEditTaperLayerForm::Grid(int TaperType) const {
  switch (TaperType) {
  case id_TriangThickAtApex:
    return C2SG;
  case id_TriangThinAtApexz:
    return C3SG;
  case id_SumpGullyFlatArea:
    return C4SG;
  // Covers the rectangular kind and also numbers outside the known kinds, so callers get a grid in
  // each case.
  default:
    return C1SG;
  }
}

QString TEditTaperLayerForm::Cell(int TaperType, int Row, int Col) const {
  // A cell has no item until something is written to it, so a missing item reads as empty text.
  const QTableWidgetItem *item = Grid(TaperType)->item(Row, Col);
  return item ? item->text() : QString();
}

void TEditTaperLayerForm::SetCell(int TaperType, int Row, int Col, const QString &Text) {
  QTableWidget *grid = Grid(TaperType);
  // Clearing a cell that was never filled creates no item, which spares ClearGrids() up to 4000
  // needless ones (4 grids of 200 rows and 5 columns).
  if (QTableWidgetItem *item = grid->item(Row, Col))
    item->setText(Text);
  else if (!Text.isEmpty())
    grid->setItem(Row, Col, new QTableWidgetItem(Text));
}

void TEditTaperLayerForm::ClearGrids() {
  for (int t = 0; t < 4; ++t) {
    QTableWidget *grid = Grid(t);
    for (int r = 0; r < GridRowCount; ++r)
      for (int c = 0; c < GridColCount; ++c)
        SetCell(t, r, c, QString());
    // Moves the current cell back to the top without selecting it.
    grid->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
  }
}

void TEditTaperLayerForm::showEvent(QShowEvent *event) {
  TfrmQelBase::showEvent(event);
  Contain(QStringLiteral("EditTaperLayerForm"), [this] { FormShow(); });
}

void TEditTaperLayerForm::FormShow() {
  const TRegistryIniFile reg;
  // The new diagrams are used when no choice has been stored yet.
  const bool useNew = reg.ReadBool(kSettingsSection, kUseNewDiagrams, true);
  // Setting the box does not run its click handler, which would write the value back.
  NewDiagramsCB->setChecked(useNew);
  ShowDiagrams(useNew);
  // FillForm() leaves the total alone, so this gives the first one after the construction's areas
  // have been put in.
  CalculateTotalArea();
}

void TEditTaperLayerForm::ShowDiagrams(bool UseNew) {
  QWidget *boxes[4] = {C1SkPaintBox, C2SkPaintBox, C3SkPaintBox, C4SkPaintBox};
  QLabel *images[4] = {C1Image, C2Image, C3Image, C4Image};
  for (int s = 0; s < 4; ++s) {
    boxes[s]->setVisible(UseNew);
    images[s]->setVisible(!UseNew);
  }
}

// The choice is stored at once and is independent of the areas, so leaving the form with Cancel
// does not undo it.
void TEditTaperLayerForm::NewDiagramsCBClick() {
  const bool useNew = NewDiagramsCB->isChecked();
  ShowDiagrams(useNew);
  TRegistryIniFile reg;
  reg.WriteBool(kSettingsSection, kUseNewDiagrams, useNew);
}

bool TEditTaperLayerForm::eventFilter(QObject *watched, QEvent *event) {
  // Waits for the release because the editor has taken in the key and committed its text to the
  // cell by then; at the press the cell would still hold the old text. The event is passed on, so
  // the grid and the editor handle it as usual.
  if (event->type() == QEvent::KeyRelease)
    Contain(QStringLiteral("EditTaperLayerForm"), [this] { GridKeyReleased(); });
  return TfrmQelBase::eventFilter(watched, event);
}

void TEditTaperLayerForm::GridKeyReleased() {
  CalculateTotalArea();
  FillDefaults();
}

void TEditTaperLayerForm::CalculateTotalArea() {
  // Adds up the cells afresh each time, so there is no running total that could drift from what
  // the grids show.
  double total = 0;
  for (int t = 0; t < 4; ++t)
    for (int r = 0; r < GridRowCount; ++r)
      total += CellValue(Cell(t, r, colArea));
  TotalAreaST->setText(Format("Total area: %0.2fm²", total));
  // Repaints the diagrams, since their summaries come from the same area cells.
  for (QWidget *box : {C1SkPaintBox, C2SkPaintBox, C3SkPaintBox, C4SkPaintBox})
    box->update();
}

// Completes rows that have an area, and touches blank cells only, so values typed by the user are
// kept. A row once filled therefore does not follow a later change of the two header boxes.
void TEditTaperLayerForm::FillDefaults() {
  const QString d0 = MinimumThicknessEC->text();
  const QString lambda = LambdaEC->text();
  for (int t = 0; t < 4; ++t)
    for (int r = 0; r < GridRowCount; ++r) {
      if (!(CellValue(Cell(t, r, colArea)) > 0))
        continue;
      if (Cell(t, r, colMinThickness).trimmed().isEmpty())
        SetCell(t, r, colMinThickness, d0);
      if (Cell(t, r, colLambda).trimmed().isEmpty())
        SetCell(t, r, colLambda, lambda);
    }
}

// Counts just the rows with an area above zero: areas of 10, 2.5 and 0 give "2 areas, 12.50 m²".
// The paint boxes call this, so it must not change any cell.
QString TEditTaperLayerForm::SectionSummary(int TaperType) const {
  int n = 0;
  double sum = 0;
  for (int r = 0; r < GridRowCount; ++r) {
    const double a = CellValue(Cell(TaperType, r, colArea));
    if (a > 0) {
      ++n;
      sum += a;
    }
  }
  if (n == 0)
    return QString();
  if (n == 1)
    return Format("1 area, %0.2f m²", sum);
  return Format("%d areas, %0.2f m²", n, sum);
}

void TEditTaperLayerForm::ClearAllBTClick() {
  // Description, d0 and lambda above the grids stay. Cells changed by code send no key release, so
  // the total has to be recalculated explicitly.
  ClearGrids();
  CalculateTotalArea();
}

void TEditTaperLayerForm::AdjustThicknesses_d0BTClick() {
  QString answer = QStringLiteral("0");
  if (!PromptInputQuery(QStringLiteral("Adjust thicknesses d0"),
                        QStringLiteral("Enter a value to increase/decrease d0 by"), answer))
    answer = QStringLiteral("0");
  const double by = CellValue(answer);
  // Blank cells stay blank instead of becoming a number. The amount may be negative: "40" adjusted
  // by -5 becomes "35", written in whole millimetres.
  auto adjust = [&](int t, int col) {
    for (int r = 0; r < GridRowCount; ++r) {
      const QString text = Cell(t, r, col);
      if (!text.trimmed().isEmpty())
        SetCell(t, r, col, Format("%0.0f", by + CellValue(text)));
    }
  };
  for (int t = id_RectArea; t <= id_TriangThinAtApexz; ++t)
    adjust(t, colMinThickness);
  // Flat boards show no d0, so their own thickness is moved instead.
  adjust(id_SumpGullyFlatArea, colThickness);
}

// Checks the two header boxes, d0 first, and leaves the grid rows alone. ReadForm() relies on this
// for a layer thickness and lambda above zero.
bool TEditTaperLayerForm::FormCloseQuery() {
  if (!(CellValue(MinimumThicknessEC->text()) > 0)) {
    MinimumThicknessEC->setFocus();
    ShowMsg(QStringLiteral("Enter a \"Minimum tapered layer thickness (mm)\" greater than zero."));
    return false;
  }
  if (!(CellValue(LambdaEC->text()) > 0)) {
    LambdaEC->setFocus();
    ShowMsg(QStringLiteral("Enter a \"lambda\" greater than zero."));
    return false;
  }
  return true;
}

void TEditTaperLayerForm::done(int result) {
  if (DialogMayClose(result, QStringLiteral("EditTaperLayerForm"),
                     [this] { return FormCloseQuery(); }))
    TfrmQelBase::done(result);
}

void TEditTaperLayerForm::ImportGradientFileBTClick() {
  // Made on first use and kept for the life of the form, so the program folder is only the
  // starting point and not forced again on a later import.
  if (!GradientImportOpenDialog) {
    GradientImportOpenDialog = new QFileDialog(this);
    GradientImportOpenDialog->setObjectName(QStringLiteral("GradientImportOpenDialog"));
    GradientImportOpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
    GradientImportOpenDialog->setFileMode(QFileDialog::ExistingFile);
    GradientImportOpenDialog->setNameFilter(
        QStringLiteral("Taper export files (*.CSV *.TXT *.csv *.txt)"));
    GradientImportOpenDialog->setDirectory(ExeFolder());
  }
  if (GradientImportOpenDialog->exec() != QDialog::Accepted)
    return;
  const QStringList files = GradientImportOpenDialog->selectedFiles();
  if (files.isEmpty())
    return;
  ImportBoardSchedule(files.first());
}

// Asks where the areas come from, reads the file once to offer its schedules, then reads it again
// for the rows of the chosen one. Lines are dropped between the two passes, so the choice is
// carried over as the text of the subset line.
void TEditTaperLayerForm::ImportBoardSchedule(const QString &FileName) {
  const QString name = QFileInfo(FileName).absoluteFilePath();
  // An answer other than yes has ReadBoardRows() work out the area from the plan dimensions and
  // the number of boards.
  const bool areaFromFile =
      PromptService().Ask(TPromptKind::Information,
                          QStringLiteral("Select yes to use the area from the import file, "
                                         "else calculate"),
                          pbYes | pbNo, pbYes, QString()) == pbYes;

  // First pass: the subset lines that head the schedules.
  QStringList lines;
  int error = 0;
  switch (ReadScheduleLines(name, lines, error)) {
  case TReadOutcome::Failed:
    ShowMsg(Format("Error %d opening \"%s\"", error, name));
    return;
  case TReadOutcome::TooLarge:
    ShowMsg(Format("\"%s\" is too large to be a board schedule.", name));
    return;
  case TReadOutcome::Read:
    break;
  }
  TSelectSubsetDlg &subsets = TSelectSubsetDlg::Shared();
  // The selection dialog is shared, so entries from an earlier import have to go first.
  subsets.SubsetLB->clear();
  // Subset lines beyond MaxSubsets are not offered.
  for (const QString &line : lines)
    if (IsSubsetLine(line) && subsets.SubsetLB->count() < MaxSubsets)
      subsets.SubsetLB->addItem(line);
  lines.clear();
  if (subsets.SubsetLB->count() == 0) {
    ShowMsg(QStringLiteral("No board schedule  found in file."));
    return;
  }
  // With a single schedule the row is preselected, so the user only has to confirm.
  if (subsets.SubsetLB->count() == 1)
    subsets.SubsetLB->setCurrentRow(0);
  // Closing with OK but without a selected line ends the import just like Cancel, before a grid is
  // touched.
  if (subsets.exec() != QDialog::Accepted || !subsets.SubsetLB->currentItem())
    return;
  const QString chosen = subsets.SubsetLB->currentItem()->text();

  QString lambdaText = QStringLiteral("0.022");
  if (!PromptInputQuery(QStringLiteral("Default Lambda Value"),
                        QStringLiteral("Enter the default lambda value"), lambdaText))
    lambdaText = QStringLiteral("0.022");
  // Text without a number gives 0; LambdaEC then shows "0.000", and FormCloseQuery() keeps the
  // form from closing with OK until that is changed.
  const double lambda = CellValue(lambdaText);
  const QString lambdaCell = Format("%0.3f", lambda);

  // Second pass: the rows of the chosen schedule, all read before the grids are touched, so
  // that a refused row leaves them as they were.
  const TReadOutcome second = ReadScheduleLines(name, lines, error);
  // Stays -1 when the second read fails or when the chosen line is no longer in the file.
  const qsizetype at = second == TReadOutcome::Read ? lines.indexOf(chosen) : -1;
  std::vector<TBoardRow> rows;
  if (at >= 0) {
    const QString refusal = ReadBoardRows(lines, at, areaFromFile, rows);
    if (!refusal.isEmpty()) {
      ShowMsg(Format("%s\n\nNothing has been imported from \"%s\".", refusal, name));
      CalculateTotalArea();
      return;
    }
  }

  // A refused row has already returned above. A failed second read or a vanished subset line does
  // come through here, so in those cases the grids are emptied.
  ClearGrids();
  CalculateTotalArea();

  if (second != TReadOutcome::Read) {
    // TooLarge brings no number of its own, so the read error number is shown for it.
    ShowMsg(Format("Error %d importing \"%s\"",
                   second == TReadOutcome::TooLarge ? kReadError : error, name));
    CalculateTotalArea();
    return;
  }
  if (at < 0) {
    ShowMsg(Format("No subsets found in \"%s\"", name));
  } else {
    // Next free row of each grid, indexed by kind, so boards of one kind fill their grid without
    // gaps and in file order.
    std::array<int, 4> next{0, 0, 0, 0};
    bool anyRow = false;
    qint64 thinnest = 0;
    // Restores the flag however the block is left, so the defaults cannot stay switched off after
    // an exception.
    const QScopedValueRollback<bool> filling(FFilling, true);
    for (const TBoardRow &board : rows) {
      const qint64 thin = board.Thin, thick = board.Thick;
      const QString areaCell = Format("%0.2f", board.Area);
      // Taken before the grid-full test below, so a board that finds no room still counts towards
      // the minimum thickness.
      if (!anyRow || thin < thinnest)
        thinnest = thin;
      anyRow = true;
      int kind = id_RectArea;
      // The order decides: equal ends make a flat board whatever its name, so a "HIP" board of 100
      // and 100 mm is flat. Then "VALLEY" goes before "HIP", and what is left is rectangular.
      if (thick == thin)
        kind = id_SumpGullyFlatArea;
      else if (board.Description.toUpper().contains(QLatin1String("VALLEY")))
        kind = id_TriangThinAtApexz;
      else if (board.Description.toUpper().contains(QLatin1String("HIP")))
        kind = id_TriangThickAtApex;
      int &row = next[size_t(kind)];
      if (row >= GridRowCount)
        continue; // a grid holds 200 areas
      SetCell(kind, row, colDescription, board.Description);
      SetCell(kind, row, colArea, areaCell);
      SetCell(kind, row, colLambda, lambdaCell);
      // Flat boards store their full thickness. Tapered ones store the rise and the thin end
      // apart: 40 to 120 mm becomes t = 80 and d0 = 40.
      if (kind == id_SumpGullyFlatArea) {
        SetCell(kind, row, colThickness, Format("%d", thin));
      } else {
        SetCell(kind, row, colThickness, Format("%d", thick - thin));
        SetCell(kind, row, colMinThickness, Format("%d", thin));
      }
      ++row;
    }
    LambdaEC->setText(lambdaCell);
    // Left blank when there were no boards or the thinnest is 0 mm; FormCloseQuery() then makes
    // the user enter a d0 before OK.
    MinimumThicknessEC->setText(anyRow && thinnest >= 1 ? Format("%d", thinnest) : QString());
  }
  ShowMsg(Format("Finished importing \"%s\"", name));
  // Writing cells from code sends no key release, so the total and the diagrams are brought up to
  // date here.
  CalculateTotalArea();
}

// ---- The card's tapered-areas editing ----

namespace {

// Only reads the construction and the layer, so cancelling the form needs nothing undone. The
// layer's own thickness is shown as the minimum thickness d0.
void FillForm(TEditTaperLayerForm &Form, const TConstruction &Construction, const TLayer &Layer) {
  Form.DescriptionEC->setText(Layer.LayerName);
  Form.LambdaEC->setText(Format("%0.3f", Layer.lambda));
  Form.MinimumThicknessEC->setText(Format("%0.1f", Layer.GetmmThickness()));
  Form.ClearGrids();
  std::array<int, 4> next{0, 0, 0, 0};
  bool dropped = false;
  for (int i = 0; i < Construction.TaperedAreas.Count(); ++i) {
    const TTaperedArea &a = *Construction.TaperedAreas.Object(i);
    // An unexpected type is shown as rectangular, which also keeps the index into next[] within
    // its four entries.
    const int kind = a.TaperType >= id_TriangThickAtApex && a.TaperType <= id_SumpGullyFlatArea
                         ? int(a.TaperType)
                         : int(id_RectArea);
    int &row = next[size_t(kind)];
    // Goes on with the next area instead of stopping, because the grids of the other kinds may
    // still have room.
    if (row >= TEditTaperLayerForm::GridRowCount) {
      dropped = true;
      continue;
    }
    Form.SetCell(kind, row, TEditTaperLayerForm::colDescription, a.TaperDescription);
    Form.SetCell(kind, row, TEditTaperLayerForm::colThickness, Format("%0.1f", a.mmTaperThickness));
    Form.SetCell(kind, row, TEditTaperLayerForm::colArea, Format("%0.2f", a.TaperArea));
    Form.SetCell(kind, row, TEditTaperLayerForm::colMinThickness,
                 Format("%0.1f", a.mmTaperMinThickness));
    Form.SetCell(kind, row, TEditTaperLayerForm::colLambda, Format("%0.3f", a.TaperLambda));
    ++row;
  }
  if (dropped)
    PromptWarning(QStringLiteral("The construction has more than 200 areas of one kind. Only the "
                                 "first 200 of each kind are shown; the others are removed when "
                                 "you click OK."));
}

// Replaces the construction's areas with the rows of the form and writes name, d0 and lambda back
// to the layer. Areas are stored grid by grid, so their order follows the kinds.
void ReadForm(const TEditTaperLayerForm &Form, TConstruction &Construction, TLayer &Layer) {
  // The new areas are made aside, so a failure leaves the construction as it was.
  std::vector<std::unique_ptr<TTaperedArea>> areas;
  for (int t = id_RectArea; t <= id_SumpGullyFlatArea; ++t)
    for (int r = 0; r < TEditTaperLayerForm::GridRowCount; ++r) {
      auto cell = [&](int c) { return Form.Cell(t, r, c); };
      // Columns 0 to 2 are description, thickness and area. A row with nothing but d0 or lambda is
      // skipped, since those two can be mere defaults.
      if (cell(0).trimmed().isEmpty() && cell(1).trimmed().isEmpty() && cell(2).trimmed().isEmpty())
        continue;
      auto a = std::make_unique<TTaperedArea>();
      a->TaperType = TaperTypes(t);
      a->TaperDescription = cell(TEditTaperLayerForm::colDescription).trimmed();
      a->mmTaperThickness = CellValue(cell(TEditTaperLayerForm::colThickness));
      a->TaperArea = CellValue(cell(TEditTaperLayerForm::colArea));
      a->mmTaperMinThickness = CellValue(cell(TEditTaperLayerForm::colMinThickness));
      a->TaperLambda = CellValue(cell(TEditTaperLayerForm::colLambda));
      areas.push_back(std::move(a));
    }
  Layer.LayerName = Form.DescriptionEC->text();
  Layer.SetmmThickness(CellValue(Form.MinimumThicknessEC->text()));
  Layer.lambda = CellValue(Form.LambdaEC->text());
  // The old areas go only now, once the new ones and the layer's values are in place.
  Construction.TaperedAreas.Clear();
  for (auto &a : areas) {
    // Copied in a statement of its own, because the arguments of one call have no fixed order of
    // evaluation and the move could come before the description is read.
    const QString key = a->TaperDescription;
    Construction.TaperedAreas.Add(key, std::move(a));
  }
}

} // namespace

bool EditTaperedLayer(QWidget *Parent, TConstruction &Construction, TLayer &Layer) {
  // A new form for each call, so no text is left over from another layer.
  TEditTaperLayerForm form(Parent);
  FillForm(form, Construction, Layer);
  if (form.exec() != QDialog::Accepted)
    return false;
  // The closed form still holds its widgets and their text until this function returns, which is
  // why reading after exec() works.
  ReadForm(form, Construction, Layer);
  return true;
}
