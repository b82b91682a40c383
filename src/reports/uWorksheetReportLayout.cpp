/*
 * Builds the fixed band layout of the SAP 10 worksheet, whose values are lines of text already set
 * in columns and printed in a fixed-pitch font. Most of the code therefore decides where such a
 * line starts or ends: a TValuePlace is worked out once per kind of section and handed to both the
 * headings and the data band, so their columns agree. MakeLayout joins titles, headings and rows
 * into groups by section code. WorksheetReportLayout builds the result on first use and hands out
 * the same object from then on.
 */
#include "uWorksheetReportLayout.h"

#include "uWorksheetText.h"

namespace {

const QString Proportional = QStringLiteral("Arial");
const QString FixedPitch = QStringLiteral("Courier New");

constexpr int ValueSize = 8;                        // [pt]
// A character of this font is 0.6 of its size wide: 8 * 0.6 / 72 = 0.0667. Another font or size
// changes every left edge that LeftAlignedFor works out.
constexpr double MonoChar = ValueSize * 0.6 / 72.0; // [in] advance of one fixed-pitch character
// Leaves 0.1 before the box numbers at BoxLeft.
constexpr double ValueRight = 9.8;                  // [in] right edge of right-aligned values
constexpr double BoxLeft = 9.9;                     // [in]
constexpr double BoxWidth = 1.0;                    // [in] to the right margin
// Seven columns of 12 make 84 characters, or 5.6 inches. The count must match the width of the
// lines in the dataset, as must the two below, 69 and 42 characters.
constexpr int ElementTableChars = 7 * 12;           // "3a" and "6b" tables [characters]
constexpr int VentilationChars = 4 * 15 + 9;        // "2" with the dwelling's counts
constexpr int FactorChars = 3 * 12 + 6;             // "12" and "13": energy x factor = result

// Where a section's values stand: right-aligned at ValueRight, or left-aligned from a column
// wide enough for the section's fixed-width lines.
struct TValuePlace {
  TCellAlign Align = TCellAlign::Right;
  double Left = 2.0; // [in]
};
// The defaults of TValuePlace: the text ends at ValueRight and its cell reaches back to 2.0, so
// lines of different lengths share their right edge.
TValuePlace RightAligned() {
  return {};
}
// Counts back from the right edge, with 0.05 to spare: 84 characters start at 9.8 - 5.6 - 0.05 =
// 4.15, and 69 at 9.8 - 4.6 - 0.05 = 5.15. A line longer than Characters would not fit its cell.
TValuePlace LeftAlignedFor(int Characters) {
  return {TCellAlign::Left, ValueRight - Characters * MonoChar - 0.05};
}

// The cell runs from Place.Left to ValueRight whichever way it is aligned, so a heading and a data
// row given the same place cover the same strip.
TBandCell ValueCell(const QString &Template, TValuePlace Place, bool Bold = false) {
  return BandText(Template, Place.Left, 0, ValueRight - Place.Left,
                  BandFont(FixedPitch, ValueSize, Bold), Place.Align);
}

// Title, value and box number of one DataLines row of a section code; the title keeps clear of
// the value's text.
TBand DataLinesBand(const QString &Code, TValuePlace Place) {
  TBand b;
  b.Name = QStringLiteral("DataLines%1").arg(Code);
  b.Dataset = QStringLiteral("DataLines");
  b.FilterField = QStringLiteral("Section");
  b.FilterValue = Code;
  TBandCell title = BandText(QStringLiteral("[Title]"), 0, 0, 6.5,
                             BandFont(Proportional, ValueSize), TCellAlign::Left, true);
  // Refers to the value cell, which has index 1 because it is pushed next; putting another cell
  // between them would make the title yield to the wrong one. The title's 6.5 overlaps a value
  // cell starting at 2.0, and MinWidth keeps at least 1.8 for it.
  title.YieldTo = 1;
  title.MinWidth = 1.8;
  b.Cells.push_back(title);
  b.Cells.push_back(ValueCell(QStringLiteral("[Value]"), Place));
  // "(1a) (2a) (3a)" wraps at its blanks rather than running off the page.
  b.Cells.push_back(BandText(QStringLiteral("[BoxNo]"), BoxLeft, 0, BoxWidth,
                             BandFont(FixedPitch, ValueSize), TCellAlign::Left, true));
  b.MinHeight = 0.02;
  return b;
}

// Column headings that come from the dataset, against the fixed ones TitleBand takes. KeepWithNext
// holds them to the rows below. PadTo, when not 0, brings a heading to the full line length, so
// that right alignment does not shift its columns against the rows.
TBand HeadingsBand(const QString &Code, TValuePlace Place, int PadTo = 0) {
  TBand b;
  b.Name = QStringLiteral("Headings%1").arg(Code);
  b.Dataset = QStringLiteral("Headings");
  b.FilterField = QStringLiteral("Section");
  b.FilterValue = Code;
  TBandCell value = ValueCell(QStringLiteral("[Value]"), Place, true);
  value.PadTo = PadTo;
  b.Cells.push_back(value);
  b.KeepWithNext = true;
  return b;
}

// A section title, with fixed column headings beneath it where the layout has them.
TBand TitleBand(const QString &Title, const QStringList &Headings = {},
                TValuePlace Place = RightAligned(), int PadTo = 0) {
  TBand b;
  b.Name = QStringLiteral("Title ") + Title;
  b.SpaceBefore = 0.12;
  b.Cells.push_back(BandText(Title, 0, 0, 8.0, BandFont(Proportional, 10, true)));
  // Headings start at 0.2 and follow every 0.13; the height grows with them, from 0.22 without
  // headings to 0.48 with two.
  double top = 0.2;
  for (const QString &h : Headings) {
    TBandCell c = ValueCell(h, Place, true);
    c.Top = top;
    c.PadTo = PadTo;
    b.Cells.push_back(c);
    top += 0.13;
  }
  b.MinHeight = top + 0.02;
  return b;
}

TBandGroup Group(std::optional<TBand> Title, std::vector<TBand> Bands) {
  TBandGroup g;
  g.Title = std::move(Title);
  g.Bands = std::move(Bands);
  return g;
}

TBand PageHeader(double BodyWidth) {
  TBand b;
  b.Name = QStringLiteral("PageHeader");
  b.Cells.push_back(BandText(QStringLiteral("[Header.Title]"), 0, 0, 6.8,
                             BandFont(Proportional, 16, true), TCellAlign::Left, true));
  b.Cells.push_back(
      BandText(QStringLiteral("Date [Date]"), 0, 0.42, 3.0, BandFont(Proportional, 9)));
  b.Cells.push_back(BandText(QStringLiteral("[CompanyDetails.CompanyName]"), 7.0, 0, 2.3,
                             BandFont(Proportional, 10, true), TCellAlign::Left, true));
  // Five address fields, at 0.19 to 0.71, stay clear of the rule at 0.92. The number matches the
  // five lines ReportCompanyAddressLines returns, padded with empty ones.
  for (int n = 1; n <= 5; ++n)
    b.Cells.push_back(BandText(QStringLiteral("[CompanyDetails.CompanyAddress%1]").arg(n), 7.0,
                               0.06 + 0.13 * n, 2.3, BandFont(Proportional, 8)));
  // Takes the width left between 9.45 and the right margin, so it follows the body width while the
  // company texts stay at 7.0.
  TBandCell logo;
  logo.Kind = TCellKind::Picture;
  logo.Text = QStringLiteral("[CompanyDetails.Logo]");
  logo.Left = 9.45;
  logo.Top = 0;
  logo.Width = BodyWidth - 9.45;
  logo.Height = 0.8;
  b.Cells.push_back(logo);
  b.Cells.push_back(BandText(QStringLiteral("[Header.WaterMark]"), 3.5, 0.42, 3.0,
                             BandFont(Proportional, 14, true), TCellAlign::Centre));
  b.Cells.push_back(BandRule(0, 0.92, BodyWidth));
  b.MinHeight = 0.98;
  return b;
}

// Reads the Header dataset as its own, so the fields need no table name here, unlike
// "[Header.Title]" in the page header.
TBand PropertyBand() {
  TBand b;
  b.Name = QStringLiteral("Property");
  b.Dataset = QStringLiteral("Header");
  const TBandFont label = BandFont(Proportional, 8, true);
  const TBandFont value = BandFont(Proportional, 8);
  b.Cells.push_back(
      BandText(QStringLiteral("Property"), 0, 0, 3.0, BandFont(Proportional, 10, true)));
  b.Cells.push_back(BandText(QStringLiteral("UPRN"), 0, 0.2, 0.9, label));
  b.Cells.push_back(BandText(QStringLiteral("[UPRN]"), 1.0, 0.2, 3.8, value));
  b.Cells.push_back(BandText(QStringLiteral("Property Type"), 5.2, 0.2, 1.1, label));
  b.Cells.push_back(BandText(QStringLiteral("[ProjectType]"), 6.4, 0.2, 4.4, value));
  b.Cells.push_back(BandText(QStringLiteral("Address"), 0, 0.34, 0.9, label));
  b.Cells.push_back(
      BandText(QStringLiteral("[Address]"), 1.0, 0.34, 4.0, value, TCellAlign::Left, true));
  b.Cells.push_back(BandText(QStringLiteral("Dwelling Type"), 5.2, 0.34, 1.1, label));
  b.Cells.push_back(
      BandText(QStringLiteral("[DwellingType]"), 6.4, 0.34, 4.4, value, TCellAlign::Left, true));
  b.MinHeight = 0.5;
  return b;
}

TBand PageFooter(double BodyWidth) {
  TBand b;
  b.Name = QStringLiteral("PageFooter");
  // Rule and page number follow BodyWidth; the software texts end at 3.3 and the disclaimer covers
  // 3.5 to 9.8.
  b.Cells.push_back(BandRule(0, 0.03, BodyWidth));
  b.Cells.push_back(
      BandText(QStringLiteral("[Header.CalcSoftwareName] [Header.CalcSoftwareVersion]"), 0, 0.08,
               3.3, BandFont(Proportional, 7), TCellAlign::Left, true));
  TBandCell program = BandText(QStringLiteral("[Header.QelSoftwareVersion]"), 0, 0.3, 3.3,
                               BandFont(Proportional, 7));
  b.Cells.push_back(program);
  b.Cells.push_back(BandText(QStringLiteral("[CompanyDetails.SAPDisclaimer]"), 3.5, 0.08, 6.3,
                             BandFont(Proportional, 6), TCellAlign::Left, true));
  b.Cells.push_back(BandText(QStringLiteral("Page [Page#]"), BodyWidth - 0.9, 0.08, 0.9,
                             BandFont(Proportional, 8), TCellAlign::Right));
  b.MinHeight = 0.45;
  return b;
}

TBandLayout MakeLayout() {
  TBandLayout l;
  l.Name = QStringLiteral("SAP 10 Worksheet");
  // Taken from the page size and margins a new TBandLayout starts with; if these are ever set
  // here, it has to be done before this line.
  const double body = l.BodyWidth();
  l.PageHeader = PageHeader(body);
  l.PageFooter = PageFooter(body);

  const TValuePlace right = RightAligned();
  const TValuePlace ventilation = LeftAlignedFor(VentilationChars);
  const TValuePlace openings = LeftAlignedFor(ElementTableChars);
  const auto data = [](const char *Code, TValuePlace Place) {
    return DataLinesBand(QString::fromLatin1(Code), Place);
  };
  const auto headings = [](const char *Code, TValuePlace Place, int PadTo = 0) {
    return HeadingsBand(QString::fromLatin1(Code), Place, PadTo);
  };

  auto &g = l.Groups;
  g.push_back(Group(std::nullopt, {PropertyBand()}));
  g.push_back(
      Group(TitleBand(QStringLiteral("1 Overall dwelling dimensions")), {data("1", right)}));
  g.push_back(Group(TitleBand(QStringLiteral("2 Ventilation rate")),
                    {headings("2", ventilation), data("2", ventilation)}));
  g.push_back(Group(std::nullopt, {headings("2a", right), data("2a", right)}));
  // The column headings have the code "3a1", not "3a", and are padded to 84 characters to stand
  // over the element table. "3b" follows in the same group without headings of its own.
  g.push_back(
      Group(TitleBand(QStringLiteral("3. Heat losses and heat loss parameter")),
            {headings("3a1", right, ElementTableChars), data("3a", right), data("3b", right)}));
  g.push_back(Group(std::nullopt, {headings("3c", right), data("3c", right)}));
  g.push_back(Group(TitleBand(QStringLiteral("4. Water heating energy requirements")),
                    {headings("4", right), data("4", right)}));
  g.push_back(Group(TitleBand(QStringLiteral("5. Internal gains")),
                    {headings("5", right), data("5", right)}));
  // The details in "6b" come before "6a". Their heading is fixed text and uses the same
  // left-aligned place as the rows, so it needs no padding.
  g.push_back(
      Group(TitleBand(QStringLiteral("6. Solar gains"), {SolarGainsDetailsHeading()}, openings),
            {data("6b", openings)}));
  g.push_back(Group(std::nullopt, {headings("6a", right), data("6a", right)}));
  g.push_back(Group(TitleBand(QStringLiteral("7. Mean internal temperature")),
                    {headings("7", right), data("7", right)}));
  g.push_back(Group(TitleBand(QStringLiteral("8. Space heated requirement")),
                    {headings("8", right), data("8", right), data("8c", right)}));
  g.push_back(Group(TitleBand(QStringLiteral("9. Energy requirements")), {data("9", right)}));
  g.push_back(Group(std::nullopt, {headings("9a", right), data("9a", right)}));
  g.push_back(Group(TitleBand(QStringLiteral("10. Fuel costs")), {data("10", right)}));
  g.push_back(Group(TitleBand(QStringLiteral("11. Sap rating")), {data("11", right)}));
  // Both heading lines are 38 characters long, counting the blanks at the end of the second, so
  // padding to 42 moves them equally and the unit stays under its caption. Trimming those blanks
  // would break that.
  g.push_back(Group(TitleBand(QStringLiteral("12. Carbon dioxide emmissions"),
                              {QStringLiteral("Energy         Emission      Emissions"),
                               QStringLiteral("kWh/year       factor        kg/year  ")},
                              right, FactorChars),
                    {data("12", right)}));
  g.push_back(Group(TitleBand(QStringLiteral("13. Primary energy"),
                              {QStringLiteral("Energy         Primary       Emissions"),
                               QStringLiteral("kWh/year       factor        kg/year  ")},
                              right, FactorChars),
                    {data("13", right)}));
  return l;
}

} // namespace

// Six names in columns of 12 put "Gains" at character 72, and the whole heading is 77 long, within
// the 84 of ElementTableChars. The empty name keeps the place of a column that has no caption.
QString SolarGainsDetailsHeading() {
  QString heading;
  for (const char *name : {"Area", "Flux", "g", "", "FF", "Shading"})
    heading += PadRight(QString::fromLatin1(name), 12);
  return heading + QStringLiteral("Gains");
}

// The layout depends on no dwelling, so one object serves every caller and lives until the program
// ends; hence the const reference. It must not be called while static objects are still being set
// up, as MakeLayout needs the font names above.
const TBandLayout &WorksheetReportLayout() {
  static const TBandLayout layout = MakeLayout();
  return layout;
}
