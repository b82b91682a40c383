// The SAP print run's pagination, driven with a fake section driver (a table of section heights,
// skip flags and fit results) so that the page lists are checked before any real worksheet
// exists; the pages are written through the dispatcher and read back from the PDF.

#include "SAPPrintTestSupport.h"
#include "common.h"
#include "uPrintGeometry.h"
#include "uSAPPageParts.h"

#include <QPaintEngine>
#include <QPdfSelection>
#include <QRegularExpression>
#include <algorithm>

using saptest::SAPPrintTest;
using saptest::TFakeSectionDriver;
using saptest::TFakeV99Dwelling;

namespace {

// Drives whole print runs with a fake section driver and checks which sections land on which page.
// Count calls PrintReport with page -1, which fills PageList and PageCount in the shared print
// state; a call with a page number then draws that page from the list. PageList holds the first
// section of each page and, after a count, ends with a marker, so it has one entry more than there
// are pages. FDriver notes the calls of both passes, so tests clear its Calls to look at one pass
// alone. A single page drawn without a selector needs a count before it.
class SAPPrintRun : public SAPPrintTest {
protected:
  void SetUp() override {
    SAPPrintTest::SetUp();
    // One fake serves all three worksheet sets, so whichever set the dwelling's version chooses,
    // the calls end up in the same record.
    SetSAPSectionDriver(TSAPWorksheetSet::SAP2009, &FDriver);
    SetSAPSectionDriver(TSAPWorksheetSet::SAP2005, &FDriver);
    SetSAPSectionDriver(TSAPWorksheetSet::SAP2001, &FDriver);
  }
  void MakeCurrent(TBuilding &Dwelling) { FContext.Dwelling = &Dwelling; }
  // The counting pass on a picture.
  void Count(int Kind, int Selector = -1) {
    QPicture picture;
    QPainter painter(&picture);
    // Page -1 asks for the count. Selector -1 means the whole report, while a selector from 0 on
    // picks a single document with a fixed list of sections.
    PrintReport(&painter, -1, 0, 0, false, 600, 600, Selector, Kind, 2, false, nullptr, &FProject,
                false, false, &FContext);
  }
  QStringList Texts(const QString &File) {
    QPdfDocument pdf;
    EXPECT_EQ(pdf.load(File), QPdfDocument::Error::None);
    QStringList pages;
    for (int p = 0; p < pdf.pageCount(); ++p)
      pages << pdf.getAllText(p).text();
    return pages;
  }
  // Picks out the calls of the counting pass. WritePdf leaves the calls of both passes in the
  // record, and in the count the page number does not tell the pages apart.
  std::vector<TFakeSectionDriver::TCall> CountingCalls() const {
    std::vector<TFakeSectionDriver::TCall> calls;
    for (const auto &c : FDriver.Calls)
      if (c.Counting)
        calls.push_back(c);
    return calls;
  }
  // Both ends are included; From greater than To gives an empty list.
  static std::vector<int> Range(int From, int To) {
    std::vector<int> r;
    for (int s = From; s <= To; ++s)
      r.push_back(s);
    return r;
  }

  TFakeSectionDriver FDriver;
  TFakeV99Dwelling F992{992};
};

// A page device that keeps the texts drawn on it (reading a PDF page without text back through
// QtPdf leaks inside the library, so the absence of text is checked here).
class TTextRecordingEngine : public QPaintEngine {
public:
  TTextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  // Must be true, or the painter would not start on the device and an empty text list would prove
  // nothing.
  bool begin(QPaintDevice *) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState &) override {}
  void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
  // The only drawing call that is recorded. Pixmaps and state changes are dropped, so Texts holds
  // what was written in the order it was drawn.
  void drawTextItem(const QPointF &, const QTextItem &Item) override { Texts << Item.text(); }
  Type type() const override { return QPaintEngine::User; }
  QStringList Texts;
};

class TTextRecordingDevice : public QPaintDevice {
public:
  QPaintEngine *paintEngine() const override { return &FEngine; }
  QStringList Texts() const { return FEngine.Texts; }

protected:
  // Describes an A4 page at 600 dots to the inch, the same resolution the tests pass to
  // PrintReport, so that layout and fonts come out as on a real page.
  int metric(PaintDeviceMetric Metric) const override {
    switch (Metric) {
    case PdmWidth:
      return int(A4WidthInches * 600);
    case PdmHeight:
      return int(A4HeightInches * 600);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return 600;
    case PdmDepth:
      return 32;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      // Qt asks for this ratio as an integer scaled by a fixed factor; the factor itself therefore
      // stands for a ratio of 1.
      return int(QPaintDevice::devicePixelRatioFScale());
    default:
      return QPaintDevice::metric(Metric);
    }
  }

private:
  // Mutable because paintEngine() is const but has to hand out an engine that can be drawn on.
  mutable TTextRecordingEngine FEngine;
};

TEST_F(SAPPrintRun, KindsWithoutAPrintDrawOneWhitePageAndNoText) {
  MakeCurrent(F992);
  // Each kind is drawn twice: into a PDF to check that the page is white, and on the recording
  // device to check that no text was written.
  for (int kind : {4, 5, 6, 8, 10, 11, 12, 15, 16, 40, 255}) {
    SCOPED_TRACE(kind);
    const QString file = Path(QStringLiteral("kind%1.pdf").arg(kind));
    {
      QPdfWriter writer(file);
      ConfigureReportPdfWriter(writer);
      QPainter painter(&writer);
      painter.fillRect(QRect(0, 0, 2000, 2000), Qt::black); // the run paints the page white
      PrintReport(&painter, 1, 0, 0, false, 600, 600, -1, kind, 2, false, nullptr, &FProject, false,
                  false, &FContext);
    }
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(printtest::InkBounds(pdf.render(0, QSize(200, 283))).isEmpty());
    TTextRecordingDevice device;
    {
      QPainter painter(&device);
      PrintReport(&painter, 1, 0, 0, false, 600, 600, -1, kind, 2, false, nullptr, &FProject, false,
                  false, &FContext);
    }
    EXPECT_TRUE(device.Texts().isEmpty()) << qPrintable(device.Texts().join(", "));
  }
  // The driver is not even asked about a section for these kinds, and the user gets no message.
  EXPECT_TRUE(FDriver.Calls.empty());
  EXPECT_TRUE(FPrompts.Entries().empty());
  // The device sees the text of a page that has some.
  Count(9);
  TTextRecordingDevice device;
  {
    QPainter painter(&device);
    // Draws page 1 from the list the count has just made. Without this check, a device that
    // recorded nothing at all would pass the loop above.
    PrintReport(&painter, 1, 0, 0, false, 600, 600, -1, 9, 2, false, nullptr, &FProject, false,
                false, &FContext);
  }
  EXPECT_TRUE(device.Texts().contains("Section 0"));
}

TEST_F(SAPPrintRun, EverySectionSkippedGivesOnePage) {
  MakeCurrent(F992);
  FDriver.Default.Skipped = true;
  Count(9);
  const TPrintState &s = PrintState();
  // The pre-pass looks for the first section that is not skipped and stops at the last one, 151.
  // That section starts the only page, and 152 is the marker.
  EXPECT_EQ(s.PageList, QStringList({"151", "152"}));
  EXPECT_EQ(s.PageCount, 1);
  // The pre-pass asks about 0 to 151 without printing, then page 1 begins with 151.
  const auto calls = CountingCalls();
  // 152 questions for sections 0 to 151, then one printing call for section 151.
  ASSERT_EQ(calls.size(), 153u);
  for (int k = 0; k <= 151; ++k) {
    EXPECT_EQ(calls[k].Section, k);
    EXPECT_FALSE(calls[k].Print);
  }
  EXPECT_EQ(calls.back().Section, 151);
  EXPECT_TRUE(calls.back().Print);
}

TEST_F(SAPPrintRun, PageListsEndWithTheirMarkerAndCountEveryPage) {
  TDwelling sap2001;
  // SAP 2009 and 2012 lay out sections 0 to 151 after a pre-pass; SAP 2001 starts printing at
  // section 1 and ends at 26. The marker is one past the last section in both.
  const struct {
    TBuilding *Dwelling;
    int Kind;
    int First; // first section laid out
    int Last;  // last section laid out
    bool PrePass;
    QString Marker;
  } cases[] = {{&F992, 9, 0, 151, true, "152"}, {&sap2001, 0, 1, 26, false, "27"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Kind);
    MakeCurrent(*c.Dwelling);
    // The cases share one driver and must not see each other's calls or heights.
    FDriver.Calls.clear();
    FDriver.Sections.clear();
    FDriver.Default = {};
    FDriver.Default.Height = 1.3; // several pages
    Count(c.Kind);
    const TPrintState &s = PrintState();
    ASSERT_GE(s.PageList.size(), 3);
    EXPECT_EQ(s.PageList.last(), c.Marker);
    EXPECT_EQ(s.PageCount, s.PageList.size() - 1);
    EXPECT_EQ(s.PageList.first(), QString::number(c.First));
    const auto calls = CountingCalls();
    // With a pre-pass the first call only asks whether the section is skipped; without one the
    // first call already lays a section out.
    EXPECT_EQ(calls.front().Print, !c.PrePass);
    // Every section is laid out with page 1, and each after the one before.
    std::vector<int> laidOut;
    for (const auto &call : calls) {
      EXPECT_EQ(call.Page, 1);
      // A section that did not fit is called again for the next page, so a repeat of the section
      // just noted is taken as the same one.
      if (call.Print && (laidOut.empty() || laidOut.back() != call.Section))
        laidOut.push_back(call.Section);
    }
    EXPECT_EQ(laidOut, Range(c.First, c.Last));
    // Each page begins with the section that did not fit on the page before.
    for (int p = 1; p < s.PageCount; ++p) {
      // The loop ends before the marker. Page starts must rise strictly here because no section is
      // continued over pages.
      const int next = s.PageList[p].toInt();
      EXPECT_GT(next, s.PageList[p - 1].toInt());
    }
  }
  EXPECT_TRUE(FPrompts.Entries().empty());
}

TEST_F(SAPPrintRun, SectionTallerThanAPageTakesAPageOfItsOwn) {
  MakeCurrent(F992);
  FDriver.Default.Skipped = true;
  for (int s = 10; s <= 13; ++s)
    FDriver.Sections[s] = {false, 1.0};
  // Section 10 fills page 1, as 11 does not fit below it. Section 11 does not fit on its empty
  // page either, but the run moves on, and 12 and 13 share page 3.
  FDriver.Sections[11].Height = 14; // taller than a page, no rows to carry over
  Count(9);
  EXPECT_EQ(PrintState().PageList, QStringList({"10", "11", "12", "152"}));
  const QString file = Path("tall.pdf");
  // Takes out the calls of the count above, so that the record holds only those of the WritePdf
  // that follows.
  FDriver.Calls.clear();
  ASSERT_EQ(WritePdf(file, 9), 3);
  EXPECT_EQ(FDriver.Drawn(), std::vector<int>({10, 11, 12, 13}));
}

TEST_F(SAPPrintRun, ContinuedSectionCarriesItsRowsOverPages) {
  MakeCurrent(F992);
  FDriver.Default.Skipped = true;
  FDriver.Sections[1] = {false, 1.0};
  // 60 rows of a quarter inch: about two pages and a half.
  FDriver.Sections[5] = {false, 15.0, true, true};
  FDriver.Sections[7] = {false, 0.5};
  Count(9);
  const QStringList list = PrintState().PageList;
  // Section 5 stands twice, because pages 2 and 3 both begin with its rows. The number of pages is
  // still one less than the number of entries.
  EXPECT_EQ(list, QStringList({"1", "5", "5", "152"}));
  const QString file = Path("continued.pdf");
  FDriver.Calls.clear();
  const int pages = WritePdf(file, 9);
  ASSERT_EQ(pages, list.size() - 1);
  // Every row once, on the page its key names, and no row below the bottom limit.
  QStringList expected;
  for (int r = 0; r < 60; ++r)
    expected << QStringLiteral("r|5|%1").arg(r);
  QStringList drawn;
  // Row keys read page, "r", section and row, as in "2|r|5|30". Without the page they must give
  // rows 0 to 59 in order, which shows that none is lost, repeated or moved.
  for (const QString &key : FDriver.RowsDrawn)
    drawn << RowKeyWithoutPage(key);
  EXPECT_EQ(drawn, expected);
  const QStringList texts = Texts(file);
  ASSERT_EQ(texts.size(), pages);
  for (const QString &key : FDriver.RowsDrawn) {
    const int page = key.section('|', 0, 0).toInt();
    const int row = key.section('|', 3, 3).toInt();
    // The word boundary keeps row 1 from matching "Row 5.10" and the other rows that begin with
    // the same digit.
    const QRegularExpression text(QStringLiteral("Row 5\\.%1\\b").arg(row));
    // Looks at every page and not just the right one, so a row that is also drawn on a second page
    // is found.
    for (int p = 1; p <= pages; ++p)
      EXPECT_EQ(texts[p - 1].contains(text), p == page)
          << qPrintable(key) << " page " << p << qPrintable(texts[p - 1]);
  }
  // The half inch of section 7 goes below the last rows and does not start a page of its own.
  EXPECT_TRUE(texts.last().contains("Section 7"));
}

TEST_F(SAPPrintRun, FollowOnSectionIsDrawnWithThePageThatEndsBeforeIt) {
  saptest::TFakeV98Dwelling v98(981);
  // Whether a section follows on depends on the version as well as the number: 16 does for the SAP
  // 2005 dwelling but not for the SAP 2012 one.
  const struct {
    TBuilding *Dwelling;
    int Section; // continued section that begins on page 1 after the sections before it
    int Before;  // sections before it on page 1
    bool FollowOn;
  } cases[] = {{&F992, 3, 2, true},   {&F992, 6, 1, true}, {&F992, 43, 2, true},
               {&F992, 16, 2, false}, {&v98, 16, 2, true}, {&v98, 22, 1, true},
               {&v98, 17, 2, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Section);
    EXPECT_EQ(IsFollowOnSection(c.Section, c.Dwelling == &v98), c.FollowOn);
    MakeCurrent(*c.Dwelling);
    FDriver.Calls.clear();
    FDriver.RowsDrawn.clear();
    FDriver.Sections.clear();
    FDriver.Default = {};
    FDriver.Default.Skipped = true;
    // The sections before take 6 inches together, as two of 3 or one of 6. With the 5 inches of
    // the continued section that is 11, more than a page holds, so its rows spill onto page 2.
    for (int k = 1; k <= c.Before; ++k)
      FDriver.Sections[c.Section - k] = {false, 6.0 / c.Before};
    FDriver.Sections[c.Section] = {false, 5.0, false, true}; // begins on page 1, ends on page 2
    // Clears the row keys of the case before, which would otherwise pass for rows placed by this
    // count.
    PrintState().SectionStateList(1).clear();
    Count(9);
    const QStringList list = PrintState().PageList;
    ASSERT_GE(list.size(), 3);
    EXPECT_EQ(list[0], QString::number(c.Section - c.Before));
    // Page 2 begins with the same section although its first rows were placed on page 1. The list
    // alone therefore does not show that page 1 holds part of it.
    EXPECT_EQ(list[1], QString::number(c.Section));
    const QStringList placed = PrintState().SectionStateList(1);
    const bool rowsOnPage1 =
        std::any_of(placed.begin(), placed.end(), [](const QString &k) { return k[0] == '1'; });
    ASSERT_TRUE(rowsOnPage1);
    // Page 1 alone.
    FDriver.Calls.clear();
    const QString file = Path(QStringLiteral("followon%1.pdf").arg(c.Section));
    {
      QPdfWriter writer(file);
      ConfigureReportPdfWriter(writer);
      QPainter painter(&writer);
      PrintReport(&painter, 1, 0, 0, false, 600, 600, -1, 9, 2, false, nullptr, &FProject, false,
                  false, &FContext);
    }
    // Page 1 runs up to the section before the entry of page 2. For a follow-on section the run
    // also draws the section of that entry, with the rows keyed to page 1.
    std::vector<int> expected = Range(c.Section - c.Before, c.Section - 1);
    if (c.FollowOn)
      expected.push_back(c.Section);
    EXPECT_EQ(FDriver.Drawn(), expected);
    EXPECT_EQ(!FDriver.RowsDrawn.isEmpty(), c.FollowOn);
    for (const QString &key : FDriver.RowsDrawn)
      EXPECT_TRUE(key.startsWith("1|")) << qPrintable(key);
  }
}

TEST_F(SAPPrintRun, LaterPagesStartAtTheHeaderBottom) {
  // Gives the later pages a top margin of their own, so that their start can be told from that of
  // page 1.
  QelSettings().MarginTPage2mm = 25;
  TDwelling sap2001;
  for (TBuilding *dwelling :
       {static_cast<TBuilding *>(&F992), static_cast<TBuilding *>(&sap2001)}) {
    MakeCurrent(*dwelling);
    const int kind = dwelling == &F992 ? 9 : 0;
    SCOPED_TRACE(kind);
    FDriver.Calls.clear();
    FDriver.Default = {};
    // Two inches for each section leaves room for only a few on a page, which gives the three
    // pages needed below.
    FDriver.Default.Height = 2.0;
    const int pages = WritePdf(Path("later.pdf"), kind);
    ASSERT_GE(pages, 3);
    const QStringList list = PrintState().PageList;
    for (const auto &call : FDriver.Calls) {
      if (!call.Print)
        continue;
      // In the drawing pass Page is the real page number, so the entry before it in the zero-based
      // list names the section that starts the page.
      const int pageStart = call.Counting ? -1 : list[call.Page - 1].toInt();
      if (call.Counting || call.Section != pageStart || !call.FirstOnPage)
        continue;
      const double top = call.Page == 1 ? TopMarginInches(false) : GetHeaderBottom(false);
      EXPECT_NEAR(call.Y, top, 1e-9) << call.Page;
      EXPECT_NEAR(call.X, LeftMarginInches(false), 1e-9);
    }
    // The counting pass lays the later pages out from the same place.
    bool firstOfPage2 = true;
    // Counting calls carry page 1 throughout, so the start of page 2 is known by its section and
    // by FirstOnPage. The same section was tried at the foot of page 1 before, and the flag leaves
    // that call out.
    for (const auto &call : FDriver.Calls)
      if (call.Counting && call.Print && call.Section == list[1].toInt() && firstOfPage2 &&
          call.FirstOnPage) {
        EXPECT_NEAR(call.Y, GetHeaderBottom(false), 1e-9);
        firstOfPage2 = false;
      }
    // Fails if no such call was found, in which case the position would never have been compared.
    EXPECT_FALSE(firstOfPage2);
  }
}

TEST_F(SAPPrintRun, FooterFollowsEverySectionDrawnUnlessSuppressed) {
  MakeCurrent(F992);
  FDriver.Default.Skipped = true;
  FDriver.Sections[1] = {false, 1.0};
  // WritePdf counts and draws by itself, so no Count is needed before it.
  ASSERT_EQ(WritePdf(Path("footer.pdf"), 9), 1);
  QStringList texts = Texts(Path("footer.pdf"));
  EXPECT_TRUE(texts[0].contains("Page 1 of 1"));
  EXPECT_TRUE(texts[0].contains("Section 1"));
  // A section that suppresses its footer and is the only one drawn leaves the page without.
  FDriver.SuppressFooterOf = 1;
  ASSERT_EQ(WritePdf(Path("nofooter.pdf"), 9), 1);
  texts = Texts(Path("nofooter.pdf"));
  EXPECT_TRUE(texts[0].contains("Section 1"));
  EXPECT_FALSE(texts[0].contains("Page 1 of"));
}

TEST_F(SAPPrintRun, SingleDocumentModeDrawsTheSelectorsStretch) {
  const QString file = Path("single.pdf");
  MakeCurrent(F992);
  {
    QPdfWriter writer(file);
    ConfigureReportPdfWriter(writer);
    QPainter painter(&writer);
    // Selector 1 takes its list from a preset, so no counting pass is needed first.
    PrintReport(&painter, 1, 0, 0, false, 600, 600, 1, 9, 2, false, nullptr, &FProject, false,
                false, &FContext);
  }
  // The second entry, 34, is where the stretch ends and is not drawn itself.
  EXPECT_EQ(FDriver.Drawn(), Range(21, 33));
  ASSERT_FALSE(FDriver.Calls.empty());
  // A single document starts at the very top, half an inch in, and not at the page margins; it has
  // no footer either.
  EXPECT_DOUBLE_EQ(FDriver.Calls.front().Y, 0);
  EXPECT_DOUBLE_EQ(FDriver.Calls.front().X, 0.5);
  EXPECT_EQ(PrintState().PageCount, 2);
  EXPECT_EQ(PrintState().PageList, QStringList({"21", "34", "138"}));
  const QStringList texts = Texts(file);
  EXPECT_TRUE(texts[0].contains("Section 21"));
  EXPECT_FALSE(texts[0].contains("Page "));
  EXPECT_FALSE(texts[0].contains("Approval"));
}

TEST_F(SAPPrintRun, SingleDocumentPresets) {
  // Some stretches move with the version: selector 3 gives 61 for 992 and 58 for 980. Lists of
  // kind 9 end with 138 even when they hold no stretch, as for selector 10 in Scotland. Kind 0 has
  // no such marker, and its selector 3 gives an empty list.
  const struct {
    int Kind, Selector, Version;
    bool Scotland;
    QStringList List;
  } cases[] = {
      {9, 0, 992, false, {"1", "15", "138"}},
      {9, 1, 992, false, {"21", "34", "138"}},
      {9, 2, 990, false, {"41", "54", "138"}},
      {9, 3, 992, false, {"61", "61", "138"}},
      {9, 3, 981, true, {"59", "59", "138"}},
      {9, 3, 980, false, {"58", "58", "138"}},
      {9, 4, 990, false, {"65", "65", "138"}},
      {9, 4, 981, false, {"62", "62", "138"}},
      {9, 5, 992, false, {"71", "81", "138"}},
      {9, 5, 992, true, {"82", "95", "138"}},
      {9, 6, 992, false, {"97", "107", "138"}},
      {9, 8, 992, false, {"108", "116", "138"}},
      {9, 9, 992, false, {"117", "132", "138"}},
      {9, 10, 992, false, {"133", "151", "138"}},
      {9, 11, 992, false, {"152", "170", "138"}},
      {9, 10, 992, true, {"138"}},
      {0, 0, 970, false, {"1", "13"}},
      {0, 1, 970, false, {"19", "20"}},
      {0, 2, 970, false, {"22", "23"}},
      {0, 3, 970, false, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(
        QStringLiteral("%1 %2 %3").arg(c.Kind).arg(c.Selector).arg(c.Scotland).toStdString());
    EXPECT_EQ(SingleDocumentPreset(c.Kind, c.Selector, c.Version, c.Scotland), c.List);
  }
}

TEST_F(SAPPrintRun, SingleDocumentScottishDwellingAndSAP2001) {
  TFakeV99Dwelling scottish(992);
  scottish.Country = id_Scotland;
  MakeCurrent(scottish);
  QImage image(100, 100, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    PrintReport(&painter, 1, 0, 0, false, 100, 100, 5, 9, 2, false, nullptr, &FProject, false,
                false, &FContext);
  }
  EXPECT_EQ(FDriver.Drawn(), Range(82, 94)); // selector 5 raised to 7

  TDwelling sap2001;
  MakeCurrent(sap2001);
  const struct {
    int Selector;
    QStringList List;
    std::vector<int> Drawn;
  } cases[] = {{0, {"1", "13"}, Range(1, 12)}, {1, {"19", "20"}, {19}}, {2, {"22", "23"}, {22}}};
  for (const auto &c : cases) {
    FDriver.Calls.clear();
    // The painter belongs to one turn of the loop, as an image can have only one active painter at
    // a time.
    QPainter painter(&image);
    PrintReport(&painter, 1, 0, 0, false, 100, 100, c.Selector, 0, 2, false, nullptr, &FProject,
                false, false, &FContext);
    EXPECT_EQ(PrintState().PageList, c.List);
    EXPECT_EQ(FDriver.Drawn(), c.Drawn);
    // SAP 2001 starts a single document 0.05 inch in, where the later versions start at 0.5.
    EXPECT_DOUBLE_EQ(FDriver.Calls.front().X, 0.05);
    EXPECT_DOUBLE_EQ(FDriver.Calls.front().Y, 0);
  }
  EXPECT_TRUE(FPrompts.Entries().empty());
}

TEST_F(SAPPrintRun, DwellingOfNoPrintableVersionGivesOneFooterPage) {
  TFakeV99Dwelling v991(991);
  MakeCurrent(v991);
  const QString file = Path("991.pdf");
  ASSERT_EQ(WritePdf(file, 9), 1);
  // The user is told once, although WritePdf makes both a count and a page.
  EXPECT_EQ(FPrompts.Texts(), QStringList({"Error printing SAP."}));
  EXPECT_TRUE(FDriver.Calls.empty());
  const QStringList texts = Texts(file);
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].contains("Page 1 of 1"));
  // The footer still names the version 9.91, even though no section can be printed for it.
  EXPECT_TRUE(texts[0].contains(ProgramTitle() + "Version 6.03x , SAP Version 9.91"));
  EXPECT_FALSE(texts[0].contains("Section"));
}

TEST_F(SAPPrintRun, UnregisteredPrintsTellTheUserAndHaveNoPages) {
  for (auto set : {TSAPWorksheetSet::SAP2001, TSAPWorksheetSet::SAP2005, TSAPWorksheetSet::SAP2009})
    SetSAPSectionDriver(set, nullptr);
  TDwelling sap2001;
  TFakeV99Dwelling pv(992);
  // This setting turns a run of kind 9 into the photovoltaic payback pages, which need a routine
  // of their own instead of a section driver.
  pv.SetAB(22, true);
  const struct {
    TBuilding *Dwelling;
    int Kind;
  } cases[] = {{&F992, 9}, {&sap2001, 0}, {&F992, 13}, {&pv, 9}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Kind);
    MakeCurrent(*c.Dwelling);
    FPrompts.Clear();
    // A count left from an earlier run. It must drop to 0, or the caller would go on to ask for
    // pages that cannot be printed.
    PrintState().PageCount = 5;
    Count(c.Kind);
    EXPECT_EQ(PrintState().PageCount, 0);
    ASSERT_EQ(FPrompts.Entries().size(), 1u);
    EXPECT_EQ(FPrompts.Entries()[0].kind, TPromptKind::Warning);
  }
}

TEST_F(SAPPrintRun, PsiAndPVPaybackPagesGetTheirFooters) {
  TFakeV99Dwelling pv(992);
  pv.SetAB(22, true);
  MakeCurrent(pv);
  // The routines note the page numbers they are called with, which shows when the run calls them
  // and for which page.
  std::vector<int> psiPages, pvPages;
  SetPsiValuePageRoutine([&](int Page) { psiPages.push_back(Page); });
  SetPVPaybackPageRoutine([&](int Page) {
    pvPages.push_back(Page);
    PrintText(QStringLiteral("PV page %1").arg(Page), -1, false, 1, 3);
  });
  PrintState().PageCount = 3; // the caller's count: the run counts no pages for these kinds
  Count(9);
  EXPECT_EQ(PrintState().PageCount, 3);
  const QString file = Path("pv.pdf");
  {
    QPdfWriter writer(file);
    ConfigureReportPdfWriter(writer);
    QPainter painter(&writer);
    PrintReport(&painter, 2, 0, 0, false, 600, 600, -1, 9, 2, false, nullptr, &FProject, false,
                false, &FContext);
  }
  // Page 1 comes from the counting call and page 2 from the drawing call: the routine runs in
  // both.
  EXPECT_EQ(pvPages, std::vector<int>({1, 2}));
  EXPECT_TRUE(FDriver.Calls.empty());
  const QStringList texts = Texts(file);
  EXPECT_TRUE(texts[0].contains("PV page 2"));
  EXPECT_TRUE(texts[0].contains("Page 2 of 3"));
  EXPECT_FALSE(texts[0].contains("Approval of")); // not on the PV payback pages
  // The psi page is called for page 1 while counting, as the payback page was.
  Count(13);
  EXPECT_EQ(psiPages, std::vector<int>({1}));
}

TEST_F(SAPPrintRun, SectionThatNeverFitsCannotHoldTheCountForEver) {
  MakeCurrent(F992);
  FDriver.Default.Skipped = true;
  FDriver.Sections[4] = {false, 1.0};
  FDriver.Sections[5] = {false, 15.0, true, true};
  FDriver.Sections[6] = {false, 1.0};
  // Rows taller than a page never fit and are never placed.
  class TStuck : public TFakeSectionDriver {
  public:
    // Section 5 reports that it did not fit and places nothing, however often it is asked. Only
    // printing calls are caught; the pre-pass question goes to the fake as usual.
    bool PrintSection(int Section, int Page, bool &Skipped, EPCRecord &R, bool Print) override {
      if (Section == 5 && Print) {
        Skipped = false;
        // Says that the page has something on it although no row was placed, so the flag gives the
        // run no sign that it is getting nowhere.
        PrintState().FirstOnPage = false;
        return false;
      }
      return TFakeSectionDriver::PrintSection(Section, Page, Skipped, R, Print);
    }
  } stuck;
  // The local driver starts with no settings of its own and takes over the heights and skip flags
  // set on FDriver.
  stuck.Default = FDriver.Default;
  stuck.Sections = FDriver.Sections;
  SetSAPSectionDriver(TSAPWorksheetSet::SAP2009, &stuck);
  Count(9);
  // Section 4 has page 1 and the stuck section gets page 2 for itself. The run then gives up on it
  // and goes on with section 6 on page 3.
  EXPECT_EQ(PrintState().PageList, QStringList({"4", "5", "6", "152"}));
}

TEST_F(SAPPrintRun, ARunStartedWhileOneRunsIsRefused) {
  MakeCurrent(F992);
  FDriver.Default.Skipped = true;
  FDriver.Sections[1] = {false, 1.0};
  class TNested : public TFakeSectionDriver {
  public:
    bool PrintSection(int Section, int Page, bool &Skipped, EPCRecord &R, bool Print) override {
      // Only the printing call starts the inner run, so it begins while the outer count is in the
      // middle of laying out page 1.
      if (Section == 1 && Print) {
        // As a handler run by the pending window messages would.
        QPicture picture;
        QPainter painter(&picture);
        // If this run were accepted it would reach section 1 too and start another, without end,
        // and it would overwrite the page list of the outer run.
        PrintReport(&painter, -1, 0, 0, false, 600, 600, -1, 9, 2, false, nullptr, nullptr, false,
                    false, &SAPPrintContext());
      }
      return TFakeSectionDriver::PrintSection(Section, Page, Skipped, R, Print);
    }
  } nested;
  nested.Default = FDriver.Default;
  nested.Sections = FDriver.Sections;
  SetSAPSectionDriver(TSAPWorksheetSet::SAP2009, &nested);
  Count(9);
  // The outer run finishes as if nothing had happened: one page that begins with section 1, then
  // the marker.
  EXPECT_EQ(PrintState().PageList, QStringList({"1", "152"}));
  // One counting pass only: the pre-pass (0 and 1) and one call of each section on page 1.
  EXPECT_EQ(nested.Calls.size(), 2u + 151u);
}

} // namespace
