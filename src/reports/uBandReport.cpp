/*
 * Lays out banded reports on pages and draws them. Prepare expands and measures the bands without
 * drawing, breaks them into pages and stores the placed cells in a part; DrawPage replays the
 * stored cells of one page. Page headers and footers are laid out again at drawing, when the page
 * number and the total are known. Measuring and drawing share one global print state, so
 * BeginPrintPage has to run before any band is laid out, and each text cell sets its own font
 * before it is measured or drawn.
 */
#include "uBandReport.h"

#include "uPrinting.h"

#include <QFileInfo>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr double YieldGap = 0.15; // [in] between a yielding cell and the text it keeps clear of
constexpr double BoxInset = 0.04; // [in] between a boxed cell's edge and its text

// A cell with its fields filled in. Y is relative to the band, so a laid band can go anywhere on a
// page by its top alone.
struct TPlacedCell {
  TCellKind Kind = TCellKind::Text;
  double X = 0; // [in] from the page's left edge
  double Y = 0; // [in] from the band's top
  double Width = 0;
  double Height = 0;
  QString Text;
  TBandFont Font;
  TCellAlign Align = TCellAlign::Left;
  bool Wrap = false;
  QColor Fill;
  QColor TextColour;
  bool Framed = false;
  bool HideWhenEmpty = false;
  double MinHeight = 0; // [in] boxed cells

  bool Boxed() const { return Framed || Fill.isValid(); }
  bool Hidden() const { return HideWhenEmpty && Text.isEmpty(); }
};

struct TLaidBand {
  double Height = 0; // [in]
  std::vector<TPlacedCell> Cells;
};

struct TPlacedBand {
  TLaidBand Band;
  double Y = 0; // [in] top on the page
};

// What a field name can refer to. Own and Row are set only while a band with a dataset is laid
// out; with Row at -1 only the page fields, the date and "dataset.column" names resolve.
struct TExpandContext {
  const TReportData *Data = nullptr;
  const TReportDataset *Own = nullptr;
  int Row = -1;
  int Page = 1;
  int TotalPages = 1;
  QDate Date;
};

// Tries the page fields, then "dataset.column" on that dataset's first row, then a column of the
// band's own row. Found is separate from the value because a known column may be empty: with no
// rows in the named dataset the result is an empty text that still counts as found.
QString FieldValue(const QString &Name, const TExpandContext &C, bool &Found) {
  Found = true;
  if (Name == QLatin1String("Page#"))
    return QString::number(C.Page);
  if (Name == QLatin1String("TotalPages#"))
    return QString::number(C.TotalPages);
  if (Name == QLatin1String("Date"))
    return C.Date.toString(QStringLiteral("dd/MM/yyyy"));
  const qsizetype dot = Name.indexOf(QLatin1Char('.'));
  if (dot > 0 && C.Data) {
    const TReportDataset *set = C.Data->Find(Name.left(dot));
    const QString column = Name.mid(dot + 1);
    if (set && set->ColumnIndex(column) >= 0)
      return set->Rows.empty() ? QString() : set->Value(0, column);
  }
  if (C.Own && C.Row >= 0 && C.Own->ColumnIndex(Name) >= 0)
    return C.Own->Value(C.Row, Name);
  Found = false;
  return QString();
}

// One pass over the template: a value put in is never looked at again.
QString Expand(const QString &Template, const TExpandContext &C) {
  QString out;
  qsizetype i = 0;
  while (i < Template.size()) {
    const qsizetype open = Template.indexOf(QLatin1Char('['), i);
    if (open < 0) {
      out += Template.mid(i);
      break;
    }
    // An opening bracket that is never closed is ordinary text, so the rest is copied as it
    // stands.
    const qsizetype close = Template.indexOf(QLatin1Char(']'), open + 1);
    if (close < 0) {
      out += Template.mid(i);
      break;
    }
    out += Template.mid(i, open - i);
    bool found = false;
    const QString value = FieldValue(Template.mid(open + 1, close - open - 1), C, found);
    // An unknown name keeps its brackets: on page 2, "[Page#] of [Other]" becomes "2 of [Other]"
    // when nothing is called Other.
    out += found ? value : Template.mid(open, close - open + 1);
    i = close + 1;
  }
  return out;
}

void UseFont(const TBandFont &F) {
  TFontStyles style;
  if (F.Bold)
    style |= TFontStyle::Bold;
  if (F.Italic)
    style |= TFontStyle::Italic;
  SetPrintFont(F.Family, style, F.Size);
}

// Dropping the carriage returns makes both line-ending styles split alike. An empty text gives one
// empty line, not none.
QStringList TextLines(const QString &Text) {
  QString t = Text;
  t.remove(QLatin1Char('\r'));
  return t.split(QLatin1Char('\n'));
}

// A fixed sample with a tall and a descending letter, so the line height depends on the font and
// not on the text printed.
double LineHeightOf(const TBandFont &F) {
  UseFont(F);
  return PrintTextHeight(QStringLiteral("Xy"));
}

double TextWidthOf(const TPlacedCell &C) {
  UseFont(C.Font);
  double w = 0;
  for (const QString &line : TextLines(C.Text))
    w = std::max(w, PrintTextWidth(line));
  return w;
}

int WrapFormat(TCellAlign A) {
  return A == TCellAlign::Right ? pfRight : A == TCellAlign::Centre ? pfCentre : pfLeft;
}

double MeasureTextHeight(const TPlacedCell &C);

double MeasureHeight(const TPlacedCell &C) {
  if (C.Kind == TCellKind::Text && C.Hidden())
    return 0;
  if (C.Kind == TCellKind::Text && C.Boxed()) {
    TPlacedCell inner = C;
    inner.X += BoxInset;
    inner.Width = std::max(0.0, C.Width - 2 * BoxInset);
    return std::max(C.MinHeight, MeasureTextHeight(inner) + 2 * BoxInset);
  }
  return MeasureTextHeight(C);
}

double MeasureTextHeight(const TPlacedCell &C) {
  switch (C.Kind) {
  case TCellKind::Line:
    return 0;
  case TCellKind::Picture:
  case TCellKind::Diamond:
    return C.Height;
  case TCellKind::Text:
    break;
  }
  // An empty text that is not hidden still holds one line of space.
  if (C.Text.isEmpty())
    return LineHeightOf(C.Font);
  if (C.Wrap) {
    UseFont(C.Font);
    double y = 0;
    // With false the text is only measured; y starts at zero and is moved down by the call, so it
    // ends as the height.
    PrintWrappedTextLeading(y, C.Text, false, C.X, C.Width, WrapFormat(C.Align));
    return y;
  }
  return LineHeightOf(C.Font) * TextLines(C.Text).size();
}

// The left edge of a cell's printed text [in].
double TextLeft(const TPlacedCell &C) {
  // Wrapped text counts as starting at the cell's left edge whatever its alignment. For one-line
  // text 0.5 wide in a cell at 4.0 with width 2.0, the result is 5.5 aligned right and 4.75
  // centred.
  if (C.Kind != TCellKind::Text || C.Wrap)
    return C.X;
  const double w = TextWidthOf(C);
  if (C.Align == TCellAlign::Right)
    return C.X + C.Width - w;
  if (C.Align == TCellAlign::Centre)
    return C.X + (C.Width - w) / 2;
  return C.X;
}

// Turns a band into placed cells for one row or page: first each cell is filled in, then the
// yielding cells are settled, and the height is taken last. The laid cells keep the order of
// Band.Cells, because YieldTo is an index used on both lists.
TLaidBand LayOutBand(const TBand &Band, const TBandLayout &Layout, const TExpandContext &C) {
  TLaidBand laid;
  laid.Cells.reserve(Band.Cells.size());
  for (const TBandCell &cell : Band.Cells) {
    TPlacedCell p;
    p.Kind = cell.Kind;
    p.X = Layout.MarginLeft + cell.Left;
    p.Y = Band.SpaceBefore + cell.Top;
    p.Width = cell.Width;
    p.Height = cell.Height;
    p.Text = cell.Kind == TCellKind::Line || cell.Kind == TCellKind::Diamond ? QString()
                                                                             : Expand(cell.Text, C);
    // Pads each line on the right and never cuts one: with PadTo at 5, a line of 2 characters
    // gains 3 spaces and one of 7 stays as it is.
    if (cell.PadTo > 0) {
      QStringList lines = TextLines(p.Text);
      for (QString &line : lines)
        if (line.size() < cell.PadTo)
          line += QString(cell.PadTo - line.size(), QLatin1Char(' '));
      p.Text = lines.join(QLatin1Char('\n'));
    }
    p.Font = cell.Font;
    p.Align = cell.Align;
    p.Wrap = cell.Wrap;
    p.Fill = cell.Fill;
    // Compared with the text after expansion and padding, so an entry for a padded cell must
    // contain the spaces too. If several entries match, the last one wins.
    for (const auto &[text, colour] : cell.FillByText)
      if (p.Text == text)
        p.Fill = colour;
    p.TextColour = cell.TextColour;
    p.Framed = cell.Framed;
    p.HideWhenEmpty = cell.HideWhenEmpty;
    // The template height of a text cell matters only as the least height of its box; an unboxed
    // text is as high as its lines.
    p.MinHeight = cell.Kind == TCellKind::Text ? cell.Height : 0;
    laid.Cells.push_back(std::move(p));
  }
  // Cells that keep clear of another one narrow to the gap before its text, or push it below.
  for (std::size_t i = 0; i < Band.Cells.size(); ++i) {
    const int other = Band.Cells[i].YieldTo;
    if (other < 0 || std::size_t(other) >= laid.Cells.size() || std::size_t(other) == i)
      continue;
    TPlacedCell &self = laid.Cells[i];
    TPlacedCell &target = laid.Cells[std::size_t(other)];
    // A target with nothing to show needs no clearance.
    if (target.Text.trimmed().isEmpty())
      continue;
    // Measured to the target's text, not its cell, so a short right-aligned value leaves more
    // room. With self at 1.0 and the text starting at 5.5 the room is 4.35: a MinWidth of 2 caps
    // the width at 4.35, while a MinWidth of 5 keeps the width and moves the target below.
    const double room = TextLeft(target) - YieldGap - self.X;
    if (room >= Band.Cells[i].MinWidth) {
      self.Width = std::min(self.Width, room);
    } else {
      target.Y = std::max(target.Y, self.Y + MeasureHeight(self));
    }
  }
  // Taken after the yielding step, since a narrowed cell may wrap to more lines and a pushed
  // target stands lower.
  double bottom = Band.SpaceBefore + Band.MinHeight;
  for (const TPlacedCell &p : laid.Cells)
    bottom = std::max(bottom, p.Y + MeasureHeight(p));
  laid.Height = bottom;
  return laid;
}

// The cell's text is the path of the image file. A missing or unreadable picture leaves its space
// blank, as the layout has already reserved the cell's height.
void DrawPicture(const TPlacedCell &C, double Top) {
  QPainter *p = PrintState().PrintCanvas;
  if (!p || PrintState().CountingOnly || C.Text.isEmpty() || !QFileInfo::exists(C.Text))
    return;
  const QImage picture(C.Text);
  if (picture.isNull() || C.Width <= 0 || C.Height <= 0)
    return;
  const QSize box(XToPixels(C.Width), YToPixels(C.Height));
  // Fits the picture inside the box without distortion, from the top left corner: 400 by 200
  // pixels in a box of 300 by 300 become 300 by 150.
  const QSize fitted = picture.size().scaled(box, Qt::KeepAspectRatio);
  p->drawImage(QRect(QPoint(XToPixels(C.X), YToPixels(Top)), fitted), picture);
}

void DrawTextCell(const TPlacedCell &C, double Top);

void DrawCell(const TPlacedCell &C, double BandTop) {
  const double top = BandTop + C.Y;
  if (C.Kind == TCellKind::Text && C.Hidden())
    return;
  if (C.Kind == TCellKind::Text && C.Boxed()) {
    // Measured again with the same function as in the layout, so the box ends where the band's
    // height allowed for it. The fill is painted first, then the frame and the text over it.
    const double bottom = top + MeasureHeight(C);
    if (C.Fill.isValid())
      PrintFilledRect(C.Fill, C.X, top, C.X + C.Width, bottom);
    if (C.Framed) {
      TPrintState &s = PrintState();
      // The pen colour belongs to the shared print state, so it is put back after the frame for
      // whatever is drawn next.
      const QColor pen = s.PenColour;
      s.PenColour = QColor(120, 120, 120);
      PrintLine(C.X, top, C.X + C.Width, top);
      PrintLine(C.X + C.Width, top, C.X + C.Width, bottom);
      PrintLine(C.X + C.Width, bottom, C.X, bottom);
      PrintLine(C.X, bottom, C.X, top);
      s.PenColour = pen;
    }
    TPlacedCell inner = C;
    inner.X += BoxInset;
    inner.Width = std::max(0.0, C.Width - 2 * BoxInset);
    // Goes straight to DrawTextCell because the copy still counts as boxed; DrawCell would draw a
    // second box inside the first.
    DrawTextCell(inner, top + BoxInset);
    return;
  }
  DrawTextCell(C, top);
}

// Draws nothing without a valid fill colour, as the shape has no outline of its own. The first
// corner is repeated to close the polygon.
void DrawDiamond(const TPlacedCell &C, double Top) {
  if (!C.Fill.isValid() || C.Width <= 0 || C.Height <= 0)
    return;
  const double midX = C.X + C.Width / 2, midY = Top + C.Height / 2;
  PrintFilledPolygon({QPointF(C.X, midY), QPointF(midX, Top), QPointF(C.X + C.Width, midY),
                      QPointF(midX, Top + C.Height), QPointF(C.X, midY)},
                     C.Fill);
}

void DrawTextCell(const TPlacedCell &C, double top) {
  switch (C.Kind) {
  case TCellKind::Line:
    PrintLine(C.X, top, C.X + C.Width, top);
    return;
  case TCellKind::Picture:
    DrawPicture(C, top);
    return;
  case TCellKind::Diamond:
    DrawDiamond(C, top);
    return;
  case TCellKind::Text:
    break;
  }
  if (C.Text.isEmpty())
    return;
  UseFont(C.Font);
  TPrintState &s = PrintState();
  const QColor fontColour = s.FontColour;
  // Puts the shared font colour back on every way out, including the early return for wrapped
  // text.
  struct TRestoreColour {
    TPrintState &S;
    QColor Colour;
    ~TRestoreColour() { S.FontColour = Colour; }
  } restore{s, fontColour};
  if (C.TextColour.isValid())
    s.FontColour = C.TextColour;
  if (C.Wrap) {
    double y = top;
    PrintWrappedTextLeading(y, C.Text, true, C.X, C.Width, WrapFormat(C.Align));
    return;
  }
  double x = C.X;
  // The alignment decides what x means to PrintTextOut: the left edge, the right edge or the
  // middle of the cell. It is set back to left after the last line because it is shared state.
  s.TextAlign = TTextAlign::Left;
  if (C.Align == TCellAlign::Right) {
    s.TextAlign = TTextAlign::Right;
    x = C.X + C.Width;
  } else if (C.Align == TCellAlign::Centre) {
    s.TextAlign = TTextAlign::Centre;
    x = C.X + C.Width / 2;
  }
  // The same sample height as in LineHeightOf, so the lines drawn fill exactly the height the
  // layout measured.
  const double step = PrintTextHeight(QStringLiteral("Xy"));
  double y = top;
  for (const QString &line : TextLines(C.Text)) {
    PrintTextOut(line, x, y);
    y += step;
  }
  s.TextAlign = TTextAlign::Left;
}

void DrawLaid(const TLaidBand &B, double Top) {
  for (const TPlacedCell &c : B.Cells)
    DrawCell(c, Top);
}

// Lists the dataset rows a band prints. A band without a dataset gets the single row -1 and so
// prints once, while an unknown dataset or filter column gives no rows and the band is left out.
// Set is null unless a dataset was found.
std::vector<int> RowsOf(const TBand &Band, const TReportData &Data, const TReportDataset *&Set) {
  std::vector<int> rows;
  Set = nullptr;
  if (Band.Dataset.isEmpty()) {
    rows.push_back(-1);
    return rows;
  }
  Set = Data.Find(Band.Dataset);
  if (!Set)
    return rows;
  const int filter = Band.FilterField.isEmpty() ? -1 : Set->ColumnIndex(Band.FilterField);
  if (!Band.FilterField.isEmpty() && filter < 0)
    return rows;
  for (int r = 0; r < int(Set->Rows.size()); ++r) {
    const QStringList &row = Set->Rows[std::size_t(r)];
    // A row too short to reach the filter column does not match. The value must agree in letter
    // case, unlike dataset and column names.
    if (filter < 0 || (filter < row.size() && row[filter] == Band.FilterValue))
      rows.push_back(r);
  }
  return rows;
}

} // namespace

// ---- data ----

TBandFont BandFont(const QString &Family, int Size, bool Bold, bool Italic) {
  TBandFont f;
  f.Family = Family;
  f.Size = Size;
  f.Bold = Bold;
  f.Italic = Italic;
  return f;
}

TBandCell BandText(const QString &Template, double Left, double Top, double Width, TBandFont F,
                   TCellAlign Align, bool Wrap) {
  TBandCell c;
  c.Text = Template;
  c.Left = Left;
  c.Top = Top;
  c.Width = Width;
  c.Font = F;
  c.Align = Align;
  c.Wrap = Wrap;
  return c;
}

TBandCell BandRule(double Left, double Top, double Width) {
  TBandCell c;
  c.Kind = TCellKind::Line;
  c.Left = Left;
  c.Top = Top;
  c.Width = Width;
  return c;
}

int TReportDataset::ColumnIndex(const QString &Column) const {
  for (int i = 0; i < Columns.size(); ++i)
    if (Columns[i].compare(Column, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

// Gives an empty text for an unknown column, a row out of range or a row with fewer values than
// there are columns.
QString TReportDataset::Value(int Row, const QString &Column) const {
  const int c = ColumnIndex(Column);
  if (Row < 0 || Row >= int(Rows.size()) || c < 0)
    return QString();
  const QStringList &row = Rows[std::size_t(Row)];
  return c < row.size() ? row[c] : QString();
}

const TReportDataset *TReportData::Find(const QString &Name) const {
  for (const TReportDataset &d : Datasets)
    if (d.Name.compare(Name, Qt::CaseInsensitive) == 0)
      return &d;
  return nullptr;
}

// ---- prepared report ----

struct TPreparedReport::TPart {
  // Copies, so the pages can be drawn after the caller's layout and data are gone.
  TBandLayout Layout;
  TReportData Data;
  // The same for each page of the part, as the footer's height is measured once in Prepare.
  double FooterTop = 0; // [in]
  std::vector<std::vector<TPlacedBand>> Pages;
};

// Defined here, where TPart is complete, because destroying the owned parts needs its full type.
TPreparedReport::TPreparedReport() = default;
TPreparedReport::~TPreparedReport() = default;

void TPreparedReport::Clear() {
  FParts.clear();
  FPages.clear();
}

int TPreparedReport::PageCount() const {
  return int(FPages.size());
}

// Returns the number of pages added. With Append the earlier parts stay and page numbers run on
// across them; without it the report starts afresh.
int TPreparedReport::Prepare(const TBandLayout &Layout, const TReportData &Data, bool Append,
                             int Resolution) {
  if (!Append)
    Clear();
  auto part = std::make_unique<TPart>();
  part->Layout = Layout;
  part->Data = Data;
  // From here on the part's own copies are used, so the blocks' band pointers do not refer to the
  // caller's objects.
  const TBandLayout &L = part->Layout;
  const TReportData &D = part->Data;

  // The counting run: everything is measured, nothing drawn.
  BeginPrintPage(nullptr, -1, Resolution, Resolution, L.PageWidth, L.PageHeight);
  // Page 1 of 1 stands in during the layout; DrawPage lays out the header and footer again with
  // the real numbers.
  TExpandContext context{&D, nullptr, -1,
                         1,  1,       FReportDate.isValid() ? FReportDate : QDate::currentDate()};
  const double headerHeight = LayOutBand(L.PageHeader, L, context).Height;
  const double footerHeight = LayOutBand(L.PageFooter, L, context).Height;
  // With a page 11.69 high, margins of 0.5, a header of 0.8 and a footer of 0.4, the body runs
  // from 1.3 to 10.79 and is 9.49 high.
  const double bodyTop = L.MarginTop + headerHeight;
  const double bodyBottom = L.PageHeight - L.MarginBottom - footerHeight;
  const double bodyHeight = bodyBottom - bodyTop;
  part->FooterTop = bodyBottom;

  // A part has at least one page, even if no band prints anything.
  part->Pages.emplace_back();
  double y = bodyTop;
  const auto newPageUnlessEmpty = [&](double Needed) {
    // The small tolerance keeps rounding from pushing out a band that fits exactly. Nothing is
    // gained by breaking at the top of a page, so a band taller than the body is placed there and
    // runs past its end.
    if (y + Needed > bodyBottom + 1e-9 && y > bodyTop + 1e-9) {
      part->Pages.emplace_back();
      y = bodyTop;
    }
  };
  const auto place = [&](TLaidBand &&B) {
    // Read before the band is moved away.
    const double h = B.Height;
    part->Pages.back().push_back(TPlacedBand{std::move(B), y});
    y += h;
  };

  struct TBlock {
    const TBand *Band = nullptr;
    std::vector<TLaidBand> Rows;
    double Height = 0;
  };
  for (const TBandGroup &group : L.Groups) {
    std::vector<TBlock> blocks;
    bool titled = false;
    // The rows of all bands are found before any is laid out, because the title and the
    // HeaderOfNext bands depend on whether other bands have rows.
    std::vector<std::vector<int>> rowsOfBand;
    std::vector<const TReportDataset *> setOfBand;
    rowsOfBand.reserve(group.Bands.size());
    for (const TBand &band : group.Bands) {
      const TReportDataset *set = nullptr;
      rowsOfBand.push_back(RowsOf(band, D, set));
      setOfBand.push_back(set);
    }
    if (group.Title) {
      // Normally the first band decides whether the title prints. With TitleOnAnyBand any band
      // with a dataset and rows will do; a band without a dataset does not count, as it always has
      // its one row.
      if (!group.TitleOnAnyBand)
        titled = !group.Bands.empty() && !rowsOfBand.front().empty();
      else
        for (std::size_t bi = 0; bi < group.Bands.size(); ++bi)
          if (!group.Bands[bi].Dataset.isEmpty() && !rowsOfBand[bi].empty())
            titled = true;
    }
    for (std::size_t bi = 0; bi < group.Bands.size(); ++bi) {
      const TBand &band = group.Bands[bi];
      const TReportDataset *set = setOfBand[bi];
      const std::vector<int> &rows = rowsOfBand[bi];
      if (rows.empty())
        continue;
      // A heading band is dropped when the band it introduces is absent or has no rows.
      if (band.HeaderOfNext && (bi + 1 >= group.Bands.size() || rowsOfBand[bi + 1].empty()))
        continue;
      TBlock block;
      block.Band = &band;
      block.Rows.reserve(rows.size());
      for (const int r : rows) {
        context.Own = set;
        context.Row = r;
        block.Rows.push_back(LayOutBand(band, L, context));
        block.Height += block.Rows.back().Height;
      }
      // The context is shared by the whole run, so the row is taken out again; otherwise the group
      // title could pick up values from the last row laid out.
      context.Own = nullptr;
      context.Row = -1;
      blocks.push_back(std::move(block));
    }
    // What must share a page with whatever stands above it: the whole block when it is kept
    // together and fits, else its first row.
    const auto together = [&](const TBlock &B, double Above) {
      return B.Band->KeepTogether && Above + B.Height <= bodyHeight;
    };
    const auto lead = [&](const TBlock &B) {
      return together(B, 0) ? B.Height : B.Rows.front().Height;
    };
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      TBlock &b = blocks[i];
      std::optional<TLaidBand> title;
      // The title goes with the first block that prints, which need not be the group's first band.
      if (i == 0 && titled)
        title = LayOutBand(*group.Title, L, context);
      const double titleHeight = title ? title->Height : 0;
      const bool whole = together(b, titleHeight);
      double need = titleHeight + (whole ? b.Height : b.Rows.front().Height);
      // Adds the next block's lead only if both fit on one page. With a body of 9, a title of 0.4
      // and a block of 3, a lead of 2 makes the need 5.4, while a lead of 6 would make 9.4 and is
      // left out.
      if (whole && (b.Band->KeepWithNext || b.Band->HeaderOfNext) && i + 1 < blocks.size() &&
          need + lead(blocks[i + 1]) <= bodyHeight)
        need += lead(blocks[i + 1]);
      newPageUnlessEmpty(need);
      if (title)
        place(std::move(*title));
      for (std::size_t r = 0; r < b.Rows.size(); ++r) {
        // The first row's space was secured together with the title, so only later rows of a split
        // block may start a new page.
        if (!whole && r > 0)
          newPageUnlessEmpty(b.Rows[r].Height);
        place(std::move(b.Rows[r]));
      }
    }
  }

  // Taken before the part is added, so it is the index the part will have. Each page reference
  // joins it with the page's position inside the part.
  const int partIndex = int(FParts.size());
  const int added = int(part->Pages.size());
  for (int p = 0; p < added; ++p)
    FPages.push_back(TPageRef{partIndex, p});
  FParts.push_back(std::move(part));
  return added;
}

// Pages count from 1 over the whole report, and each part may have its own page size. An unknown
// page gives an invalid size.
QSizeF TPreparedReport::PageSizeInches(int Page) const {
  if (Page < 1 || Page > PageCount())
    return {};
  const TBandLayout &L = FParts[std::size_t(FPages[std::size_t(Page - 1)].Part)]->Layout;
  return {L.PageWidth, L.PageHeight};
}

void TPreparedReport::DrawPage(QPainter &Canvas, int Page, int Resolution) const {
  if (Page < 1 || Page > PageCount())
    return;
  const TPageRef ref = FPages[std::size_t(Page - 1)];
  const TPart &part = *FParts[std::size_t(ref.Part)];
  const TBandLayout &L = part.Layout;
  BeginPrintPage(&Canvas, Page, Resolution, Resolution, L.PageWidth, L.PageHeight);
  // Page and total count over all parts, so the numbering is right even when parts were appended
  // after this one was prepared.
  const TExpandContext context{
      &part.Data, nullptr,     -1,
      Page,       PageCount(), FReportDate.isValid() ? FReportDate : QDate::currentDate()};
  DrawLaid(LayOutBand(L.PageHeader, L, context), L.MarginTop);
  for (const TPlacedBand &b : part.Pages[std::size_t(ref.PageInPart)])
    DrawLaid(b.Band, b.Y);
  DrawLaid(LayOutBand(L.PageFooter, L, context), part.FooterTop);
}

bool TPreparedReport::DrawAll(QPainter &Canvas, QPagedPaintDevice &Device, int Resolution) const {
  for (int page = 1; page <= PageCount(); ++page) {
    // The device already stands on its first page, so a new one is asked for only from the second
    // on. If the device refuses, drawing stops there with false.
    if (page > 1 && !Device.newPage())
      return false;
    DrawPage(Canvas, page, Resolution);
  }
  return true;
}

// Returns the texts of the body bands in drawing order; the page header and footer are not stored
// with the page and so are not included.
QStringList TPreparedReport::PageTexts(int Page) const {
  QStringList texts;
  if (Page < 1 || Page > PageCount())
    return texts;
  const TPageRef ref = FPages[std::size_t(Page - 1)];
  const TPart &part = *FParts[std::size_t(ref.Part)];
  for (const TPlacedBand &b : part.Pages[std::size_t(ref.PageInPart)])
    for (const TPlacedCell &c : b.Band.Cells)
      if (c.Kind == TCellKind::Text && !c.Text.isEmpty())
        texts << c.Text;
  return texts;
}
