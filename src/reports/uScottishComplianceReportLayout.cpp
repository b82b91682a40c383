/*
 * Builds, as plain data, the band layout that the compliance report and the input data report are
 * printed from. No dwelling value is read here: names in square brackets are field references,
 * filled when the layout is printed. The small builders stack up: Font and Cell feed Boxed and
 * Bar, these feed the heading and data bands, and Group ties a title to its bands. ReportLayout
 * appends the groups in report order, and its InputData flag picks the variant. The section codes
 * given to the bands must match those in the dataset rows, or a row finds no band to print it.
 */
#include "uScottishComplianceReportLayout.h"

#include <algorithm>

namespace {

const QString Family = QStringLiteral("Arial");
const QColor HeadingFill(31, 58, 95);
const QColor SubHeadingFill(86, 116, 152);
const QColor LabelFill(228, 234, 242);
// Serves both as the text colour on dark bars and as the fill of value boxes, so a change made for
// one use shows in the other.
const QColor White(255, 255, 255);

// The paper width less two margins: 8.2677 - 0.7874 = 7.4803. ReportLayout repeats 8.2677 as
// PageWidth, so a change of paper has to be made in both places.
constexpr double BodyWidth = 8.2677 - 2 * 0.3937; // [in]
constexpr double RowHeight = 0.21;                // [in]
constexpr double StatusWidth = 0.7;               // [in]
// 7.4803 - 0.7 = 6.7803. Value columns stop here in rows with a status cell and run on to
// BodyWidth in rows without one.
constexpr double StatusLeft = BodyWidth - StatusWidth;
// Shared by the headings and rows of the input data tables. The last opening column takes what
// this leaves, 7.4803 - 1.9 - 3.95 = 1.6303, so widening the title narrows the description.
constexpr double InputDataTitleWidth = 1.9; // [in]
// The openings' area, U-value, overshading and description columns [in].
constexpr double OpeningColumns[] = {0.9, 0.7, 2.35, BodyWidth - InputDataTitleWidth - 3.95};

TBandFont Font(int Size, bool Bold = false, bool Italic = false) {
  TBandFont f;
  f.Family = Family;
  f.Size = Size;
  f.Bold = Bold;
  f.Italic = Italic;
  return f;
}

// Leaves fill, frame and height at the defaults of TBandCell; Boxed, Bar and StatusCell set them
// on the result.
TBandCell Cell(const QString &Text, double Left, double Top, double Width, TBandFont F,
               TCellAlign Align = TCellAlign::Left) {
  TBandCell c;
  c.Text = Text;
  c.Left = Left;
  c.Top = Top;
  c.Width = Width;
  c.Font = F;
  c.Align = Align;
  return c;
}

// Height is passed just for captions of two text lines; the boxes of one row need the same Height
// or their frames end at different levels.
TBandCell Boxed(const QString &Text, double Left, double Top, double Width, const QColor &Fill,
                TBandFont F, double Height = RowHeight) {
  TBandCell c = Cell(Text, Left, Top, Width, F);
  c.Fill = Fill;
  c.Framed = true;
  c.Height = Height;
  return c;
}

TBandCell Bar(const QString &Text, double Top, const QColor &Fill, int Size, double Left = 0,
              double Width = BodyWidth) {
  TBandCell c = Cell(Text, Left, Top, Width, Font(Size, true));
  c.Fill = Fill;
  c.TextColour = White;
  c.Height = RowHeight + 0.03;
  return c;
}

// The bar sits at Top 0 and leaves the space below it free: callers append caption boxes, a
// message or a second bar to the returned band before it goes into a group.
TBand Heading(const QString &Name, const QString &Text) {
  TBand b;
  b.Name = Name;
  b.SpaceBefore = 0.1;
  b.Cells.push_back(Bar(Text, 0, HeadingFill, 10));
  return b;
}

// HeaderOfNext is for a sub-heading standing among the bands of a group, where it belongs to the
// data band pushed right after it. A sub-heading used as the title of a group passes false, since
// the group already makes that tie.
TBand SubHeading(const QString &Name, const QString &Text, bool HeaderOfNext) {
  TBand b;
  b.Name = Name;
  b.SpaceBefore = 0.04;
  b.Cells.push_back(Bar(Text, 0, SubHeadingFill, 9));
  b.HeaderOfNext = HeaderOfNext;
  return b;
}

// The text is white and gets its background from FillByText, so the dataset has to spell a status
// "Pass" or "Fail", or leave it empty, in which case the box is not drawn.
TBandCell StatusCell() {
  TBandCell c = Cell(QStringLiteral("[Status]"), StatusLeft, 0, StatusWidth, Font(8, true),
                     TCellAlign::Centre);
  c.Framed = true;
  c.Height = RowHeight;
  c.TextColour = White;
  c.FillByText = {{QStringLiteral("Pass"), CompliancePassColour},
                  {QStringLiteral("Fail"), ComplianceFailColour}};
  c.HideWhenEmpty = true;
  return c;
}

// The title is 3.2 wide in all three forms, and the values share the rest: 4.2803 for TitleValue,
// 3.5803 for TitleValueStatus and 1.79 for each value of TitleTwoValuesStatus.
enum class TColumns { TitleValue, TitleValueStatus, TitleTwoValuesStatus };

// One row of a section's data lines; Unit1, Unit2 follow the values in their cells.
TBand Data(const QString &Name, const QString &Section, TColumns Columns, bool Italic = false,
           const QString &Unit1 = {}, const QString &Unit2 = {}) {
  TBand b;
  b.Name = Name;
  b.Dataset = QStringLiteral("DataLines");
  // Many bands read the one DataLines dataset; the filter on Section is what gives each band its
  // own rows and keeps a row from printing under a foreign heading.
  b.FilterField = QStringLiteral("Section");
  b.FilterValue = Section;
  b.KeepTogether = false;
  // The unit becomes part of the cell's template and brings its own leading blank: " lm/W" gives
  // "[Value1] lm/W". v2 is used by the two-value form alone.
  const QString v1 = QStringLiteral("[Value1]") + Unit1;
  const QString v2 = QStringLiteral("[Value2]") + Unit2;
  switch (Columns) {
  case TColumns::TitleValue:
    b.Cells.push_back(
        Boxed(QStringLiteral("[Title]"), 0, 0, 3.2, LabelFill, Font(8, false, Italic)));
    b.Cells.push_back(Boxed(v1, 3.2, 0, BodyWidth - 3.2, White, Font(8)));
    break;
  case TColumns::TitleValueStatus:
    b.Cells.push_back(
        Boxed(QStringLiteral("[Title]"), 0, 0, 3.2, LabelFill, Font(8, false, Italic)));
    b.Cells.push_back(Boxed(v1, 3.2, 0, StatusLeft - 3.2, White, Font(8)));
    b.Cells.push_back(StatusCell());
    break;
  // The second value starts at 3.2 + 1.79 = 4.99. ReportLayout works out the same split as
  // valueWidth for the captions of sections 2 and 7, so both places must change together.
  case TColumns::TitleTwoValuesStatus:
    b.Cells.push_back(
        Boxed(QStringLiteral("[Title]"), 0, 0, 3.2, LabelFill, Font(8, false, Italic)));
    b.Cells.push_back(Boxed(v1, 3.2, 0, (StatusLeft - 3.2) / 2, White, Font(8)));
    b.Cells.push_back(
        Boxed(v2, 3.2 + (StatusLeft - 3.2) / 2, 0, (StatusLeft - 3.2) / 2, White, Font(8)));
    b.Cells.push_back(StatusCell());
    break;
  }
  b.MinHeight = RowHeight;
  return b;
}

// By default a title depends on the first band of its group; TitleOnAny lets it print when a later
// band has rows and the first has none.
TBandGroup Group(std::optional<TBand> Title, std::vector<TBand> Bands, bool TitleOnAny = false) {
  TBandGroup g;
  g.Title = std::move(Title);
  g.Bands = std::move(Bands);
  g.TitleOnAnyBand = TitleOnAny;
  return g;
}

// The band has no Dataset of its own, so its fields name their table, as in "[RunTime.MemoTitle]",
// where a band with a Dataset writes the bare field name. Leaving out the subtitle and the notice
// moves no other cell, as every position is absolute.
TBand PageHeader(bool InputData) {
  TBand b;
  b.Name = QStringLiteral("PageHeader1");
  // The logo's place (top right) stays empty: no picture is supplied.
  TBandCell title = Cell(QStringLiteral("[RunTime.MemoTitle]"), 0, 0, 5.8, Font(14, true));
  title.Wrap = true;
  b.Cells.push_back(title);
  if (!InputData)
    b.Cells.push_back(Cell(QStringLiteral("Domestic Technical Handbook Section 6, 2025 Edition."),
                           0, 0.3, 5.8, Font(9)));
  TBandCell watermark = Cell(QStringLiteral("[Header.WaterMark]"), 0, 0.5, 3.0, Font(12, true));
  watermark.TextColour = ComplianceFailColour;
  b.Cells.push_back(watermark);
  if (!InputData) {
    TBandCell notice = Cell(QStringLiteral("[RunTime.MemoNotForBuildingControlSubmission]"), 3.0,
                            0.5, 3.6, Font(10, true));
    notice.TextColour = ComplianceFailColour;
    b.Cells.push_back(notice);
  }
  b.Cells.push_back(
      Cell(QStringLiteral("Date [Date]"), BodyWidth - 1.6, 0.5, 1.6, Font(9), TCellAlign::Right));
  // Reserves the same height in both variants, even when the subtitle is left out or the watermark
  // text is empty.
  b.MinHeight = 0.8;
  return b;
}

TBand PageFooter(bool InputData) {
  TBand b;
  b.Name = QStringLiteral("PageFooter1");
  // The disclaimer ends at BodyWidth - 1.0 and the page number starts at BodyWidth - 0.9, which
  // keeps 0.1 between them however the text wraps.
  if (!InputData) {
    TBandCell disclaimer =
        Cell(QStringLiteral("This report covers items included within the SAP calculations. It "
                            "is not a complete report of regulations compliance;"),
             0, 0.05, BodyWidth - 1.0, Font(7, false, true));
    disclaimer.Wrap = true;
    b.Cells.push_back(disclaimer);
  }
  b.Cells.push_back(
      Cell(QStringLiteral("Page [Page#]"), BodyWidth - 0.9, 0.05, 0.9, Font(8), TCellAlign::Right));
  TBandCell calculated = Cell(QStringLiteral("Calculated by [Header.CalcSoftwareName] "
                                             "[Header.CalcSoftwareVersion] "
                                             "[Header.QelSoftwareVersion]"),
                              0, 0.25, BodyWidth, Font(7));
  calculated.Wrap = true;
  b.Cells.push_back(calculated);
  b.MinHeight = 0.45;
  return b;
}

// One tall band built from the top down. The local top is the running position that the lambdas
// share by reference, so the order of the calls below is the order on the page, and a row is added
// by adding a call.
TBand ProjectInformationBand(bool InputData) {
  TBand b;
  b.Name = QStringLiteral("MasterData1");
  b.Dataset = QStringLiteral("ProjectInformation");
  const TBandFont label = Font(8, true);
  const TBandFont value = Font(8);
  const double half = BodyWidth / 2;
  const double labelWidth = 1.55;
  double top = 0;
  // Advances by 0.26, the bar's 0.24 and a gap of 0.02.
  const auto heading = [&](const QString &Text) {
    b.Cells.push_back(Bar(Text, top, HeadingFill, 10));
    top += RowHeight + 0.05;
  };
  // Does not move top, so that two pairs can stand side by side on one row; two and full advance
  // it once their row is complete.
  const auto pair = [&](const QString &Label, const QString &Value, double Left, double Width) {
    b.Cells.push_back(Boxed(Label, Left, top, labelWidth, LabelFill, label));
    b.Cells.push_back(Boxed(Value, Left + labelWidth, top, Width - labelWidth, White, value));
  };
  const auto two = [&](const char *L1, const char *V1, const char *L2, const char *V2) {
    pair(QString::fromUtf8(L1), QString::fromUtf8(V1), 0, half);
    pair(QString::fromUtf8(L2), QString::fromUtf8(V2), half, half);
    top += RowHeight;
  };
  const auto full = [&](const char *L, const char *V) {
    pair(QString::fromUtf8(L), QString::fromUtf8(V), 0, BodyWidth);
    top += RowHeight;
  };
  heading(QStringLiteral("Project Information"));
  two("Assessed By", "[AssessedBy]", "Building Type", "[BuildingType]");
  two("OCDEA Registration", "[OcdeaRegistration]", "Assessment Date", "[AssessmentDate]");
  full("Related  Party Disclosure", "[RelatedPartyDisclosure]");
  top += 0.08;
  heading(QStringLiteral("Building Details"));
  two("Assessment Type", "[AssessmentType]", "Total Floor Area", "[TotalFloorArea] m\u00B2");
  two("Site Reference", "[SiteReference]", "Plot Reference", "[PlotReference]");
  two("UPRN", "[UPRN]", "RRN", "[RRN]");
  full("Address", "[Address]");
  top += 0.08;
  heading(QStringLiteral("Client Details"));
  full("Name", "[ClientName]");
  full("Company", "[ClientCompany]");
  full("Address", "[ClientAddress]");
  top += 0.08;
  // In the compliance report this bar closes the project block and so does not depend on section 1
  // having rows. The input data report has other tables in between and gives the bar to the group
  // of section 1 instead.
  if (!InputData)
    heading(QStringLiteral("1. Regulatory Compliance Checks"));
  // Taken from the finished layout: 3.12 for the input data report, and 3.38 with the extra bar of
  // the compliance report.
  b.MinHeight = top;
  return b;
}

// A heading with column captions below it: the first over the title, the others over equal
// value columns after TitleWidth.
TBand CaptionedHeading(const QString &Name, const QString &Text, double TitleWidth,
                       const QStringList &Captions) {
  TBand b = Heading(Name, Text);
  const double top = RowHeight + 0.05;
  // Columns divides the width by the same formula, so captions stand over their values only if
  // both get the same TitleWidth and the same number of columns. Four captions after 1.9 are
  // (7.4803 - 1.9) / 4 = 1.395 wide each.
  const double width = (BodyWidth - TitleWidth) / Captions.size();
  b.Cells.push_back(Boxed(QString(), 0, top, TitleWidth, LabelFill, Font(8, true)));
  for (int i = 0; i < Captions.size(); ++i)
    b.Cells.push_back(
        Boxed(Captions[i], TitleWidth + i * width, top, width, LabelFill, Font(8, true)));
  return b;
}

// Rows of a dataset: the title over TitleWidth (when TitleField is given), then Fields in equal
// columns; cells wrap so long descriptions stay inside.
TBand Columns(const QString &Name, const QString &Dataset, const QString &Section,
              const QString &TitleField, double TitleWidth, const QStringList &Fields) {
  TBand b;
  b.Name = Name;
  b.Dataset = Dataset;
  // With an empty Section the filter stays unset and the band takes the rows of the dataset as
  // they are.
  if (!Section.isEmpty()) {
    b.FilterField = QStringLiteral("Section");
    b.FilterValue = Section;
  }
  b.KeepTogether = false;
  // Without a TitleField the box is still drawn, blank and white, so the value columns keep their
  // place.
  TBandCell title = Boxed(TitleField.isEmpty() ? QString() : QLatin1Char('[') + TitleField + ']', 0,
                          0, TitleWidth, TitleField.isEmpty() ? White : LabelFill, Font(8));
  title.Wrap = true;
  b.Cells.push_back(title);
  const double width = (BodyWidth - TitleWidth) / Fields.size();
  for (int i = 0; i < Fields.size(); ++i) {
    TBandCell c =
        Boxed(QLatin1Char('[') + Fields[i] + ']', TitleWidth + i * width, 0, width, White, Font(8));
    c.Wrap = true;
    b.Cells.push_back(c);
  }
  b.MinHeight = RowHeight;
  return b;
}

// The openings, one band over the Openings dataset: a group row (the element, GroupTitle over
// the full width) wherever the element changes, then its openings indented.
TBand OpeningRows() {
  TBand b;
  b.Name = QStringLiteral("DetailData1");
  b.Dataset = QStringLiteral("Openings");
  b.KeepTogether = false;
  // This cell and the value cells below all start at Top 0 and overlap. That works because a
  // dataset row fills either GroupTitle or the values, and HideWhenEmpty removes the cells of the
  // other kind.
  TBandCell group =
      Boxed(QStringLiteral("[GroupTitle]"), 0, 0, BodyWidth, LabelFill, Font(8, true));
  group.HideWhenEmpty = true;
  b.Cells.push_back(group);
  const double indent = 0.3; // [in]
  TBandCell first =
      Boxed(QStringLiteral("[Value1]"), indent, 0, InputDataTitleWidth - indent, White, Font(8));
  first.HideWhenEmpty = true;
  first.Wrap = true;
  b.Cells.push_back(first);
  double left = InputDataTitleWidth;
  // Column i shows Value(i + 2), since Value1 is the indented cell before: i = 0 is the area in
  // Value2, i = 3 the description in Value5.
  for (int i = 0; i < 4; ++i) {
    TBandCell c =
        Boxed(QStringLiteral("[Value%1]").arg(i + 2), left, 0, OpeningColumns[i], White, Font(8));
    c.HideWhenEmpty = true;
    c.Wrap = true;
    b.Cells.push_back(c);
    left += OpeningColumns[i];
  }
  b.MinHeight = RowHeight;
  return b;
}

// Each group pairs a heading with rows of the same title width and column count: 1.9 and four for
// property details and opening types, 3.2 and three for thermal bridges.
void AddInputDataBlocks(std::vector<TBandGroup> &G) {
  const double w = InputDataTitleWidth;
  const QStringList four{QStringLiteral("Value1"), QStringLiteral("Value2"),
                         QStringLiteral("Value3"), QStringLiteral("Value4")};
  G.push_back(
      Group(CaptionedHeading(QStringLiteral("HeaderPropertyDetails"),
                             QStringLiteral("Property Details"), w,
                             {QStringLiteral("Area"), QStringLiteral("U-Value"),
                              QStringLiteral("Storey height"), QStringLiteral("Description")}),
            {Columns(QStringLiteral("DataPropertyDetails"), QStringLiteral("DataLines"),
                     QStringLiteral("PropertyDetails"), QStringLiteral("Title"), w, four)}));
  G.push_back(Group(
      CaptionedHeading(QStringLiteral("HeaderOpeningTypes"), QStringLiteral("Opening Types"), w,
                       {QStringLiteral("Frame Type"), QStringLiteral("Glazing Gap"),
                        QStringLiteral("Opening Type"), QStringLiteral("Description")}),
      {Columns(QStringLiteral("DataOpeningTypes"), QStringLiteral("DataLines"),
               QStringLiteral("PropertyDetailsOpeningTypes"), QStringLiteral("Title"), w, four)}));
  // The captions over the openings' columns: type, area, U-value, overshading, description.
  TBand openings = Heading(QStringLiteral("HeaderOpenings"), QStringLiteral("Openings"));
  {
    // Captions are placed one by one because the columns of this table differ in width. The loop
    // walks OpeningColumns from w just as OpeningRows does, which keeps caption and value aligned.
    const double top = RowHeight + 0.05;
    openings.Cells.push_back(Boxed(QString(), 0, top, w, LabelFill, Font(8, true)));
    const char *const captions[] = {"Area", "U-Value", "Overshading", "Description"};
    double left = w;
    for (int i = 0; i < 4; ++i) {
      openings.Cells.push_back(Boxed(QString::fromLatin1(captions[i]), left, top, OpeningColumns[i],
                                     LabelFill, Font(8, true)));
      left += OpeningColumns[i];
    }
  }
  G.push_back(Group(openings, {OpeningRows()}));
  G.push_back(Group(
      CaptionedHeading(
          QStringLiteral("HeaderThermalBridges"), QStringLiteral("Thermal Bridges"), 3.2,
          {QStringLiteral("Psi Value"), QStringLiteral("Length"), QStringLiteral("Source")}),
      {Columns(QStringLiteral("DataThermalBridges"), QStringLiteral("DataLines"),
               QStringLiteral("ThermalBridges"), QStringLiteral("Title"), 3.2,
               {QStringLiteral("Value1"), QStringLiteral("Value2"), QStringLiteral("Value3")})}));
}

// Both counts matter to section 4 alone. InputData changes the name, the page header and footer,
// and everything up to section 1; from 1a on the two reports are built by the same statements.
TBandLayout ReportLayout(int HeatNetworks, int MainHeatingSystems, bool InputData) {
  TBandLayout l;
  l.Name = InputData ? QStringLiteral("SAP Input Data") : QStringLiteral("Compliance Report");
  l.PageWidth = 8.2677;
  l.PageHeight = 11.6929;
  l.PageHeader = PageHeader(InputData);
  l.PageFooter = PageFooter(InputData);
  using C = TColumns;
  const QString kg = QStringLiteral(" kgCO2/m\u00B2/yr");
  const QString kwh = QStringLiteral(" kWh/m\u00B2/yr");
  auto &g = l.Groups;
  g.push_back(Group(std::nullopt, {ProjectInformationBand(InputData)}));
  if (InputData) {
    AddInputDataBlocks(g);
    g.push_back(Group(Heading(QStringLiteral("HeaderSection1"),
                              QStringLiteral("1. Regulatory Compliance Checks")),
                      {Data(QStringLiteral("MasterData2"), QStringLiteral("1"), C::TitleValue)}));
  } else {
    // No title here, since the project information band has just ended with the bar for this
    // section.
    g.push_back(Group(std::nullopt,
                      {Data(QStringLiteral("MasterData2"), QStringLiteral("1"), C::TitleValue)}));
  }

  // The no-direct-emissions message sits on the right half of the 1a heading; the heading also
  // prints above a DER line that has no TER line.
  TBand header1 = Heading(QStringLiteral("Header1"),
                          QStringLiteral("1a. Target emissions rate and dwelling delivered rate"));
  TBandCell message =
      Cell(QStringLiteral("[ProjectInformation.NoDirectEmmissionsMessage]"), BodyWidth / 2, 0,
           BodyWidth / 2 - 0.05, Font(9, true), TCellAlign::Right);
  message.TextColour = White;
  // Replaces the Top of 0 given above, to set the smaller text a little lower within the bar; it
  // is white because it lies on the dark fill.
  message.Top = 0.03;
  header1.Cells.push_back(message);
  // The target line comes first, in italics, and the dwelling's own line second. 1b and 1c follow
  // the same pattern, with headings taken from the RunTime table.
  g.push_back(Group(
      header1,
      {Data(QStringLiteral("MasterData3"), QStringLiteral("1aT"), C::TitleValueStatus, true, kg),
       Data(QStringLiteral("MasterData19"), QStringLiteral("1aD"), C::TitleValueStatus, false, kg)},
      true));
  g.push_back(Group(
      Heading(QStringLiteral("Header2"), QStringLiteral("[RunTime.Memo1b]")),
      {Data(QStringLiteral("MasterData20"), QStringLiteral("1bT"), C::TitleValueStatus, true, kwh),
       Data(QStringLiteral("MasterData4"), QStringLiteral("1bD"), C::TitleValueStatus, false, kwh)},
      true));
  g.push_back(Group(
      Heading(QStringLiteral("Header3"), QStringLiteral("[RunTime.Memo1c]")),
      {Data(QStringLiteral("MasterData21"), QStringLiteral("1cI"), C::TitleValueStatus, true, kwh),
       Data(QStringLiteral("MasterData5"), QStringLiteral("1cD"), C::TitleValueStatus, false, kwh)},
      true));

  TBand header4 = Heading(QStringLiteral("Header4"), QStringLiteral("2. Fabric U-Value analysis"));
  // Used again for the captions of section 7, as is valueWidth, so an adjustment made for section
  // 2 moves both tables.
  const double colTop = RowHeight + 0.05;
  const double valueWidth = (StatusLeft - 3.2) / 2;
  // All three captions are 2 * RowHeight = 0.42 high because two of them hold a line break;
  // "Element" gets the same height to keep the row even. The status column has no caption.
  header4.Cells.push_back(
      Boxed(QStringLiteral("Element"), 0, colTop, 3.2, LabelFill, Font(8, true), 2 * RowHeight));
  header4.Cells.push_back(Boxed(QStringLiteral("Max permitted \naverage U-Value (W/m\u00B2K)"), 3.2,
                                colTop, valueWidth, LabelFill, Font(8, true), 2 * RowHeight));
  header4.Cells.push_back(Boxed(QStringLiteral("Dwelling average \nU-Value (W/m\u00B2K)"),
                                3.2 + valueWidth, colTop, valueWidth, LabelFill, Font(8, true),
                                2 * RowHeight));
  g.push_back(Group(header4, {Data(QStringLiteral("MasterData6"), QStringLiteral("2"),
                                   C::TitleTwoValuesStatus)}));

  g.push_back(Group(Heading(QStringLiteral("Header6"), QStringLiteral("3. Air permeability")),
                    {Data(QStringLiteral("MasterData8"), QStringLiteral("3"), C::TitleValue, false,
                          QStringLiteral(" m\u00B3/hr/m\u00B2"))}));

  // Section 4: its heading above any of its blocks, each block under its own sub-heading.
  std::vector<TBand> heating;
  // The count is raised to two but never cut: 0 or 1 gives two blocks, 3 gives three. A block
  // without rows prints nothing, so the spare one does not show.
  const int networks = std::max(2, HeatNetworks);
  for (int k = 1; k <= networks; ++k) {
    heating.push_back(SubHeading(QStringLiteral("HeaderCHS%1").arg(k),
                                 k == 1 ? QStringLiteral("Community heating")
                                        : QStringLiteral("Community heating %1").arg(k),
                                 true));
    // The number is part of the section code, so the second network reads the rows "4-CHS2". The
    // data band must directly follow its sub-heading, which refers to the next band.
    heating.push_back(Data(QStringLiteral("DataCHS%1").arg(k), QStringLiteral("4-CHS%1").arg(k),
                           C::TitleValueStatus));
  }
  // Same rule as for the networks, but the codes are plain "4-1", "4-2" and so on.
  const int systems = std::max(2, MainHeatingSystems);
  for (int n = 1; n <= systems; ++n) {
    heating.push_back(SubHeading(QStringLiteral("HeaderMHS%1").arg(n),
                                 n == 1 ? QStringLiteral("Main heating system")
                                        : QStringLiteral("Main heating system %1").arg(n),
                                 true));
    heating.push_back(Data(QStringLiteral("DataMHS%1").arg(n), QStringLiteral("4-%1").arg(n),
                           C::TitleValueStatus));
  }
  heating.push_back(
      SubHeading(QStringLiteral("Header23"), QStringLiteral("Secondary heating system"), true));
  heating.push_back(
      Data(QStringLiteral("MasterData28"), QStringLiteral("4-SEC"), C::TitleValueStatus));
  // The title has to print on any band because the first blocks are the heat networks, and a
  // dwelling with just its own heating system has no rows there.
  g.push_back(Group(Heading(QStringLiteral("Footer1"), QStringLiteral("4. Space heating")),
                    std::move(heating), true));

  // The heat recovery systems have section codes of their own, so the heading is allowed to print
  // for them even when "5" has no row.
  g.push_back(
      Group(Heading(QStringLiteral("Header24"), QStringLiteral("5. Hot water")),
            {Data(QStringLiteral("MasterData13"), QStringLiteral("5"), C::TitleValue),
             SubHeading(QStringLiteral("Header12"),
                        QStringLiteral("Waste water heat recovery system 1"), true),
             Data(QStringLiteral("MasterData14"), QStringLiteral("5-WWHRS1"), C::TitleValue),
             SubHeading(QStringLiteral("Header13"),
                        QStringLiteral("Waste water heat recovery system 2"), true),
             Data(QStringLiteral("MasterData15"), QStringLiteral("5-WWHRS2"), C::TitleValue)},
            true));
  g.push_back(Group(Heading(QStringLiteral("Header14"), QStringLiteral("6. Controls")),
                    {Data(QStringLiteral("MasterData16"), QStringLiteral("6"), C::TitleValue)}));

  TBand header15 = Heading(QStringLiteral("Header15"), QStringLiteral("7. Low energy lighting"));
  header15.Cells.push_back(Boxed(QString(), 0, colTop, 3.2, LabelFill, Font(8, true)));
  header15.Cells.push_back(Boxed(QStringLiteral("Lowest light fitting efficacy"), 3.2, colTop,
                                 valueWidth, LabelFill, Font(8, true)));
  header15.Cells.push_back(Boxed(QStringLiteral("Minimum permitted efficacy"), 3.2 + valueWidth,
                                 colTop, valueWidth, LabelFill, Font(8, true)));
  g.push_back(Group(
      header15, {Data(QStringLiteral("MasterData17"), QStringLiteral("7"), C::TitleTwoValuesStatus,
                      false, QStringLiteral(" lm/W"), QStringLiteral(" lm/W"))}));
  g.push_back(
      Group(Heading(QStringLiteral("Header16"), QStringLiteral("8. Dwelling ventilation")),
            {Data(QStringLiteral("MasterData18"), QStringLiteral("8"), C::TitleValueStatus)}));

  TBand header17 = Heading(QStringLiteral("Header17"), QStringLiteral("9. Renewables"));
  // The second bar starts at 0.28, which leaves 0.04 under the first, the same space a SubHeading
  // puts before itself. Both bars are in one title and print together with the rows of "9a".
  TBandCell solar =
      Bar(QStringLiteral("Solar thermal heating"), RowHeight + 0.07, SubHeadingFill, 9);
  header17.Cells.push_back(solar);
  g.push_back(
      Group(header17, {Data(QStringLiteral("MasterData22"), QStringLiteral("9a"), C::TitleValue)}));
  // The remaining renewables differ just in names and section code, so another block of this kind
  // needs one more entry here. The texts are read as Latin-1 and should stay plain ASCII.
  struct TSub {
    const char *Header, *Caption, *Band, *Section;
  };
  constexpr TSub subs[] = {
      {"Header18", "Photovoltaic power generation", "MasterData23", "9b"},
      {"Header19", "Wind power generation", "MasterData24", "9c"},
      {"Header20", "Hydro power generation", "MasterData25", "9d"},
      {"Header21", "Battery storage", "MasterData26", "9e"},
      {"Header22", "PV diverter", "MasterData27", "9f"},
  };
  for (const TSub &s : subs)
    g.push_back(Group(
        SubHeading(QString::fromLatin1(s.Header), QString::fromLatin1(s.Caption), false),
        {Data(QString::fromLatin1(s.Band), QString::fromLatin1(s.Section), C::TitleValueStatus)}));
  return l;
}

} // namespace

// Builds a new layout on each call, because the number of heating blocks depends on the dwelling.
TBandLayout ScottishComplianceReportLayout(int HeatNetworks, int MainHeatingSystems) {
  return ReportLayout(HeatNetworks, MainHeatingSystems, false);
}

// Takes the same counts as the compliance layout, since section 4 is printed here as well.
TBandLayout InputDataReportLayout(int HeatNetworks, int MainHeatingSystems) {
  return ReportLayout(HeatNetworks, MainHeatingSystems, true);
}
