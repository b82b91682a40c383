#pragma once
// The band printer of the SAP report data modules: a report layout is a page header, a page
// footer and a body of band groups; a data band prints once per row of one dataset whose filter
// column holds the band's filter value (a section code). Prepare lays the bands out over a
// snapshot of the data (the counting run of the shared drawing state, so measuring and drawing
// agree) and appends the pages to the prepared document; DrawPage draws one prepared page.
//
// Rules of the layout:
//   - a group's title band prints only when the group's first band has at least one row, and
//     it stays on the page of the first row below it;
//   - the rows of one band stay together on one page when they fit on a page (a band marked
//     KeepTogether); longer ones run on over pages;
//   - a band marked KeepWithNext (column headings) stays with the first row of the next band;
//   - the page header and footer print on every page.
//
// Cell texts are templates: "[Table.Column]" takes the column of the first row of that table,
// "[Column]" the column of the band's own row, "[Page#]" the page number in the prepared
// document, "[TotalPages#]" its page count, "[Date]" today as dd/mm/yyyy. Substitution is one
// pass: what a value holds is drawn as plain text and never read as a field or as mark-up.
//
// GUI thread only (the drawing state is shared).

#include <QColor>
#include <QDate>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QPagedPaintDevice;

// One table of the report data: column names and rows of texts.
struct TReportDataset {
  QString Name;
  QStringList Columns;
  std::vector<QStringList> Rows;

  int ColumnIndex(const QString &Column) const; // -1 when none (case-insensitive)
  QString Value(int Row, const QString &Column) const;
};

struct TReportData {
  std::vector<TReportDataset> Datasets;
  const TReportDataset *Find(const QString &Name) const; // case-insensitive
};

struct TBandFont {
  QString Family = QStringLiteral("Arial");
  int Size = 8; // [pt]
  bool Bold = false;
  bool Italic = false;
};

enum class TCellAlign { Left, Centre, Right };
// Diamond: a filled diamond in the cell's box (a rating chart's pointer), in Fill.
enum class TCellKind { Text, Picture, Line, Diamond };

struct TBandCell {
  TCellKind Kind = TCellKind::Text;
  double Left = 0;   // [in] from the left margin
  double Top = 0;    // [in] from the band's top
  double Width = 0;  // [in]
  double Height = 0; // [in] pictures: the box the picture is fitted into
  QString Text;      // template; for a picture, the template of its file name
  TBandFont Font;
  TCellAlign Align = TCellAlign::Left;
  // Word-wrapped within the width (the band grows); otherwise one line per text line.
  bool Wrap = false;
  // Index of a cell of the same band whose printed text this cell keeps clear of: the cell
  // narrows to end a gap before it, and when it would become narrower than MinWidth the other
  // cell moves below this one instead.
  int YieldTo = -1;
  double MinWidth = 1.0; // [in]
  // Each line of the text padded with blanks to this many characters (a column of a fixed-pitch
  // table that must line up with padded values when aligned right); 0 leaves it.
  int PadTo = 0;
  // Boxed cells: a fill behind the text and a thin frame round it, the text inset from the edge;
  // the cell is at least Height high. Text in TextColour (black when not set).
  QColor Fill;
  QColor TextColour;
  bool Framed = false;
  // The fill chosen by the printed text ("Pass" green, "Fail" red); a text not listed keeps Fill.
  std::vector<std::pair<QString, QColor>> FillByText;
  // A cell whose printed text is empty draws nothing at all, no fill and no frame.
  bool HideWhenEmpty = false;
};

struct TBand {
  QString Name;
  QString Dataset;     // empty: printed once, with no row of its own
  QString FilterField; // with FilterValue: only the rows whose column holds that text
  QString FilterValue;
  std::vector<TBandCell> Cells;
  double MinHeight = 0;   // [in]
  double SpaceBefore = 0; // [in] above every printing of the band
  bool KeepTogether = true;
  // The band's rows stay on the page of the next band's first row (column headings).
  bool KeepWithNext = false;
  // A band with no dataset that prints only when the next band of its group prints a row (the
  // sub-heading of that band); it stays with that row.
  bool HeaderOfNext = false;
};

struct TBandGroup {
  std::optional<TBand> Title;
  std::vector<TBand> Bands;
  // The title prints when any data band of the group prints a row, not only the first.
  bool TitleOnAnyBand = false;
};

struct TBandLayout {
  QString Name;
  double PageWidth = 11.6929; // [in] A4 landscape
  double PageHeight = 8.2677; // [in]
  double MarginLeft = 0.3937, MarginTop = 0.3937, MarginRight = 0.3937, MarginBottom = 0.3937;
  TBand PageHeader;
  TBand PageFooter;
  std::vector<TBandGroup> Groups;

  double BodyWidth() const { return PageWidth - MarginLeft - MarginRight; }
};

// Building blocks of the layouts.
TBandFont BandFont(const QString &Family, int Size, bool Bold = false, bool Italic = false);
TBandCell BandText(const QString &Template, double Left, double Top, double Width, TBandFont F,
                   TCellAlign Align = TCellAlign::Left, bool Wrap = false);
TBandCell BandRule(double Left, double Top, double Width);

// The pages of one or more prepared reports, in order.
class TPreparedReport {
public:
  TPreparedReport();
  ~TPreparedReport();
  TPreparedReport(const TPreparedReport &) = delete;
  TPreparedReport &operator=(const TPreparedReport &) = delete;

  // Lays Layout out over Data at Resolution [px/in]; Append false clears the pages first.
  // Returns the number of pages this report added.
  int Prepare(const TBandLayout &Layout, const TReportData &Data, bool Append,
              int Resolution = 600);
  void Clear();
  int PageCount() const;
  bool IsEmpty() const { return PageCount() == 0; }
  // Page size [in] of page Page (1-based).
  QSizeF PageSizeInches(int Page) const;
  // Draws page Page (1-based) on Canvas, whose device has Resolution px/in.
  void DrawPage(QPainter &Canvas, int Page, int Resolution) const;
  // Draws every page on Device (a new device page between them); false when a page could
  // not be started.
  bool DrawAll(QPainter &Canvas, QPagedPaintDevice &Device, int Resolution) const;
  // Every text placed on the prepared pages, page by page (for the windows' checks and the
  // tests, without rendering).
  QStringList PageTexts(int Page) const;
  // The date the fields "[Date]" print (today unless set).
  void SetReportDate(const QDate &Date) { FReportDate = Date; }

private:
  struct TPart;
  struct TPageRef {
    int Part = 0;
    int PageInPart = 0;
  };
  std::vector<std::unique_ptr<TPart>> FParts;
  std::vector<TPageRef> FPages;
  QDate FReportDate;
};
